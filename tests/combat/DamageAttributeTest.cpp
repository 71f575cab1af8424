/*
 * Tests the offensive, retaliation and defensive combat attributes, the stores that group them,
 * and racial bonuses. The damage fixture loads one attribute at a time into a shared store.
 * Scripted generators and rigged accumulators then record each range asked for, return chosen
 * values, or force a chance roll to pass or fail. Each test follows the same order: load from
 * record text, optionally call AddJitter or ScaleAttribute, then add to an accumulator and read
 * back values, draws and types. Protection tests start a game engine with a given absorption
 * before building armour, and the character test changes the game difficulty.
 */
#include "combat/CombatAttributeAbsDamage_ManaBurn.h"
#include "combat/DamageAttributeKinds.h"

#include "combat/CombatAttributeAbsDamage_PercentLife.h"
#include "combat/CombatAttributeAccumulator.h"
#include "combat/CombatAttributeDamage.h"
#include "combat/CombatAttributeDamage_BasePhysical.h"
#include "combat/CombatAttributeDamage_BonusPhysical.h"
#include "combat/CombatAttributeDefense_AbsorptionProtection.h"
#include "combat/CombatAttributeInfluenceDamage.h"
#include "combat/CombatAttributeMod.h"
#include "combat/CombatAttributeType.h"
#include "combat/DamageAttributeAbs.h"
#include "combat/DamageAttributeAbs_ManaBurn.h"
#include "combat/DamageAttributeDur.h"
#include "combat/DamageAttributeStore.h"
#include "combat/DamageAttributeStore_Equipment.h"
#include "combat/DamageAttributeStore_Skill.h"
#include "combat/DamageAttribute_BasePhysical.h"
#include "combat/DamageAttribute_Physical.h"
#include "combat/DefenseAttributeAbs.h"
#include "combat/DefenseAttributeAbsMod.h"
#include "combat/DefenseAttributeDur.h"
#include "combat/DefenseAttributeDurMod.h"
#include "combat/DefenseAttributeStore_Character.h"
#include "combat/DefenseAttributeStore_Equipment.h"
#include "combat/DefenseAttributeStore_Skill.h"
#include "combat/DefenseAttribute_BaseProtectionAbsorption.h"
#include "combat/DefenseAttribute_SkillProtectionAbsorption.h"
#include "combat/RacialBonus.h"
#include "combat/RetaliationAttributeKinds.h"
#include "combat/RetaliationAttributeStore_Equipment.h"
#include "combat/RetaliationAttributeStore_Skill.h"
#include "core/RandomUniform.h"
#include "engine/LoadTable.h"
#include "items/CostInfo_DamageAttributes.h"
#include "items/CostInfo_DefenseAttributes.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Must.h"
#include "tests/support/Records.h"
#include "tests/support/RiggedAccumulator.h"
#include "tests/support/ScriptedAccumulator.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace GAME::Test {
namespace {

using Calls = std::vector<std::pair<float, float>>;
using IntCalls = std::vector<std::pair<int, int>>;

// Each test gets a fresh store, accumulator and scripted generator, so counts of groups, draws and
// damages only accumulate within one test.
class DamageAttributeFixture : public ::testing::Test {
protected:
    // LoadInto takes ownership of the new attribute and returns it as the base type, or null when
    // the record is refused. The static_cast restores T for the test. The attribute lands in the
    // store's groups, which later tests count.
    template <typename T> T* Load(const std::string& text)
    {
        return static_cast<T*>(
            DamageAttribute::LoadInto(std::make_unique<T>(), store, Record(text)));
    }

    // For records that must load: a refusal ends the test there rather than at a null.
    template <typename T> T* Loaded(const std::string& text) { return Must(Load<T>(text)); }

    // Every Load in a test adds to this one store, so group sizes checked later include all
    // earlier loads in the same test.
    DamageAttributeStore store;
    // Tests seed this accumulator's own generator and compare its state before and after, to prove
    // that no chance roll was made.
    CombatAttributeAccumulator accumulator;
    // Records the range of every float and int request in floatCalls and intCalls, and returns the
    // scripted floats and ints in order.
    ScriptedRandom random;
};

// Flattens the seven cost fields in a fixed order, with the count converted to float, so one
// EXPECT_EQ compares them all.
std::vector<float> CostFields(const CostInfo_DamageAttributes& info)
{
    return {info.avgBase, info.avgPierceRatio,           info.avgBonus, info.avgOverTime, info.mod,
            info.modDur,  static_cast<float>(info.count)};
}

// The using-declaration makes the base store's protected GetGlobalChance public, so tests can read
// the chance per level on any store type.
template <typename Store> class Exposed : public Store {
public:
    using DamageAttributeStore::GetGlobalChance;
};

// Keeps the accumulator's order, so comparisons check both which attributes were added and in what
// sequence.
std::vector<CombatAttributeType> Types(const CombatAttributeAccumulator::AttributeList& list)
{
    std::vector<CombatAttributeType> types;
    for (const auto& attribute : list)
        types.push_back(attribute->GetType());
    return types;
}

using Pairs = std::vector<std::pair<int32_t, float>>;

// One (type, defense) pair per defense entry, in the order the accumulator holds them.
Pairs DefensesOf(const CombatAttributeAccumulator& accumulator)
{
    Pairs result;
    for (const auto& defense : accumulator.GetDefenses())
        result.emplace_back(defense->GetType(), defense->GetDefense());
    return result;
}

using DamageAttributeTest = DamageAttributeFixture;

// Min and max are separate per-level lists. A level past a list's end uses its last entry, and the
// max is raised to the min when it falls below it.
TEST_F(DamageAttributeTest, PairsTakeTheLastMaximumAndNeverGoBelowTheMinimum)
{
    auto* cold = Loaded<DamageAttributeAbs_Cold>("offensiveColdMin = 5;8;12;30\n"
                                                 "offensiveColdMax = 7;20\n");
    // Row 0 is level 0, with nothing. Row 2 has only two max entries, so 20 carries on. Row 3
    // keeps max 20 beside min 12. Row 4 probes level 7: min 30 is the last entry, and max 20 is
    // lifted to 30.
    const float expected[][2] = {{0, 0}, {5, 7}, {8, 20}, {12, 20}, {30, 30}};
    for (uint32_t level = 0; level < 5; ++level) {
        // The last row asks for level 7 rather than 4, to go past both lists.
        EXPECT_EQ(cold->GetValueMin(level == 4 ? 7 : level), expected[level][0]) << level;
        EXPECT_EQ(cold->GetValueMax(level == 4 ? 7 : level), expected[level][1]) << level;
    }

    // With no maximum key, the maximum equals the minimum.
    EXPECT_EQ(Loaded<DamageAttributeAbs_Fire>("offensiveFireMin = 10\n")->GetValueMax(1), 10.0f);
}

// Each kind needs its own required key to hold something other than a single 0. Duration kinds
// need a duration, and mana burn needs a drain.
TEST_F(DamageAttributeTest, AbsentOrLoneZeroRecordsLoadNothing)
{
    EXPECT_EQ(Load<DamageAttributeAbs_Cold>("offensiveColdMin = 0\noffensiveColdMax = 9\n"),
              nullptr);
    // No minimum at all: no pairs, and nothing read past the empty list.
    EXPECT_EQ(Load<DamageAttributeAbs_Cold>("offensiveColdMax = 9\n"), nullptr);
    // A modifier of exactly 0 is refused.
    EXPECT_EQ(Load<DamageAttributeAbsMod_Cold>("offensiveColdModifier = 0\n"), nullptr);
    // A duration kind with a value but no duration key is refused.
    EXPECT_EQ(Load<DamageAttributeDur_Cold>("offensiveSlowColdMin = 4\n"), nullptr);
    // A damage ratio alone does not make a mana burn.
    EXPECT_EQ(Load<DamageAttributeAbs_ManaBurn>("offensiveManaBurnDamageRatio = 20\n"), nullptr);

    // Only a single 0 counts as absent; the chance keeps its 0.
    EXPECT_NE(Load<DamageAttributeAbs_Cold>("offensiveColdMin = 0;0\n"), nullptr);
    // A zero modifier still loads when its duration modifier is nonzero.
    EXPECT_NE(Load<DamageAttributeDurMod_Cold>("offensiveSlowColdModifier = 0\n"
                                               "offensiveSlowColdDurationModifier = 5\n"),
              nullptr);
    // A chance of 0 is treated as no chance at all: the damage goes in unconditionally.
    auto* chance = Loaded<DamageAttributeAbs_Poison>("offensivePoisonChance = 0\n"
                                                     "offensivePoisonMin = 3\n");
    accumulator.SetSeed(5);
    // The generator's state is taken after seeding, so any chance roll would change it.
    const uint32_t before = accumulator.GetRandomGen().GetState();
    chance->AddDamageToAccumulator(accumulator, 1, random, false);
    // An unchanged state shows that no roll was made, yet the damage below was still added.
    EXPECT_EQ(accumulator.GetRandomGen().GetState(), before);
    EXPECT_EQ(accumulator.GetDamage().size(), 1u);
}

// Both the modifier kind and the reflex kind read the same stem's Global and XOR keys, so both
// land in the same group.
TEST_F(DamageAttributeTest, GlobalAndXorKeysOfAStemChooseTheGroupOfBothKinds)
{
    const std::string stun = "offensiveStunModifier = 10\noffensiveStunMin = 2\n";
    Loaded<DamageAttributeAbsMod_Stun>(stun + "offensiveStunGlobal = 1\n");
    Loaded<DamageAttributeReflex_Stun>(stun + "offensiveStunGlobal = 1\n");
    // Global without XOR puts each kind in the all-of group: two entries.
    EXPECT_EQ(store.GetGlobalAndAttributes().size(), 2u);

    const std::string xorGroup = stun + "offensiveStunGlobal = 1\noffensiveStunXOR = 1\n";
    Loaded<DamageAttributeAbsMod_Stun>(xorGroup);
    Loaded<DamageAttributeReflex_Stun>(xorGroup);
    // Global plus XOR moves them to the one-of group, while the earlier two stay where they were.
    EXPECT_EQ(store.GetGlobalXorAttributes().size(), 2u);

    // The XOR key counts only inside a global group.
    Loaded<DamageAttributeReflex_Stun>(stun + "offensiveStunXOR = 1\n");
    // These five loads came before it in the global groups, so this XOR-only reflex is the only
    // entry in the plain group.
    EXPECT_EQ(store.GetAttributes().size(), 1u);
}

// The rigged accumulator counts chance rolls and answers them with its pass flag.
TEST_F(DamageAttributeTest, ChanceIsRolledOnlyWhenNotForcedAndAFailedRollDrawsNothing)
{
    auto* cold =
        Loaded<DamageAttributeAbs_Cold>("offensiveColdChance = 25\noffensiveColdMin = 10\n");
    RiggedAccumulator attack;
    attack.pass = false;
    // Forced: the 25 percent chance is never rolled, and the damage is added even though pass is
    // false.
    cold->AddDamageToAccumulator(attack, 1, random, true);
    EXPECT_EQ(attack.rolls, 0);
    EXPECT_EQ(attack.GetDamage().size(), 1u);
    // Not forced: one roll, which fails, so no damage is added and no value is drawn. The damage
    // count stays at 1.
    cold->AddDamageToAccumulator(attack, 1, random, false);
    EXPECT_EQ(attack.rolls, 1);
    EXPECT_EQ(attack.GetDamage().size(), 1u);
    // There is no maximum key, so the range is 10 to 10.
    EXPECT_EQ(random.floatCalls, (Calls{{10.0f, 10.0f}})) << "only the forced value is drawn";
}

// The value is drawn before the duration, and the accumulator's multiplier applies to the value
// only.
TEST_F(DamageAttributeTest, DurationKindsDrawValueThenDurationAndWeighOnlyTheValue)
{
    auto* cold = Loaded<DamageAttributeDur_Cold>(
        "offensiveSlowColdMin = 5\noffensiveSlowColdMax = 9\noffensiveSlowColdDurationMin = 3\n");
    // The scripted draws return 7 for the value and 3 for the duration.
    random.floats = {7.0f, 3.0f};
    RiggedAccumulator doubling;
    doubling.multiplier = 2.0f;
    cold->AddDamageToAccumulator(doubling, 1, random, false);
    EXPECT_EQ(random.floatCalls, (Calls{{5.0f, 9.0f}, {3.0f, 3.0f}}));
    ASSERT_EQ(doubling.GetDamage().size(), 1u);
    const auto& damage = *doubling.GetDamage()[0];
    EXPECT_EQ(typeid(damage), typeid(CombatAttributeDurDamageElemental));
    const auto& dur = static_cast<const CombatAttributeDurDamage&>(damage);
    // The drawn 7 is doubled to 14 by the multiplier, while the duration stays at 3.
    EXPECT_EQ(dur.GetValue(), 14.0f);
    EXPECT_EQ(dur.GetDuration(), 3.0f);
}

// The test expects one draw that is split three ways, and one modifier that is copied whole to
// each element.
TEST_F(DamageAttributeTest, ElementalDamageSplitsOneDrawWhereItsModifierGoesWholeToEachElement)
{
    auto* elemental = Loaded<DamageAttributeAbs_ElementalDamage>("offensiveElementalMin = 30\n");
    elemental->AddDamageToAccumulator(accumulator, 1, random, false);
    // A single draw over 30 to 30 feeds all three shares.
    EXPECT_EQ(random.floatCalls, (Calls{{30.0f, 30.0f}}));

    const CombatAttributeType order[] = {CombatAttributeType_Cold, CombatAttributeType_Fire,
                                         CombatAttributeType_Lightning};
    ASSERT_EQ(accumulator.GetDamage().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto& share = *accumulator.GetDamage()[i];
        EXPECT_EQ(typeid(share), typeid(CombatAttributeAbsDamage));
        EXPECT_EQ(share.GetType(), order[i]);
        // Each share is the draw times the single-precision third, compared exactly.
        EXPECT_EQ(static_cast<const CombatAttributeAbsDamage&>(share).GetValue(),
                  30.0f * 0.33333334f);
    }

    auto* modifier = Loaded<DamageAttributeAbsMod_Elemental>("offensiveElementalModifier = 20\n");
    modifier->AddDamageToAccumulator(accumulator, 1, random, false);
    // AddDamageToAccumulator on a modifier kind adds nothing; only AddModifierToAccumulator does.
    EXPECT_EQ(accumulator.GetDamage().size(), 3u) << "the modifier adds no damage";
    modifier->AddModifierToAccumulator(accumulator, 1, random, false);
    ASSERT_EQ(accumulator.GetDamageModifiers().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Each modifier is run against a fresh 100-point target of its own element, and must set
        // the full 20.
        CombatAttributeAbsDamage target(order[i], 100.0f);
        accumulator.GetDamageModifiers()[i]->Execute(&target, CombatAttributeRegion_Unprotected);
        EXPECT_EQ(target.GetModifier(), 20.0f) << i;
    }
}

// One value draw and one duration draw feed three fixed-duration slows, whose types follow one
// another starting from AttackSpeed.
TEST_F(DamageAttributeTest, TotalSpeedSlowsAttackSpellCastAndRunSpeedAlike)
{
    auto* speed = Loaded<DamageAttributeDur_TotalSpeed>("offensiveSlowTotalSpeedMin = 10\n"
                                                        "offensiveSlowTotalSpeedMax = 20\n"
                                                        "offensiveSlowTotalSpeedDurationMin = 2\n");
    // Value 12 and duration 2 are scripted, and the test expects all three slows to carry exactly
    // these.
    random.floats = {12.0f, 2.0f};
    speed->AddDamageToAccumulator(accumulator, 1, random, false);
    ASSERT_EQ(accumulator.GetDamage().size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        const auto& slow = *accumulator.GetDamage()[i];
        EXPECT_EQ(typeid(slow), typeid(CombatAttributeDurFixedDamage));
        // The expected type is computed as AttackSpeed plus the index, which relies on the three
        // types being consecutive in the enum.
        EXPECT_EQ(slow.GetType(), CombatAttributeType_AttackSpeed + i);
        EXPECT_EQ(static_cast<const CombatAttributeDurDamage&>(slow).GetValue(), 12.0f);
        EXPECT_EQ(static_cast<const CombatAttributeDurDamage&>(slow).GetDuration(), 2.0f);
    }
}

// Retaliation kinds are built by name and added in order. The elemental split still happens, but
// every share and the duration damage use the plain damage classes, not the elemental ones.
TEST_F(DamageAttributeTest, RetaliationAddsPlainDamageWhereOffenseAddsElemental)
{
    const std::pair<const char*, const char*> records[] = {
        {"RetaliationAttributeAbs_ElementalDamage", "retaliationElementalMin = 30\n"},
        {"RetaliationAttributeAbs_Fire", "retaliationFireMin = 20\n"},
        {"RetaliationAttributeDur_Lightning",
         "retaliationSlowLightningMin = 4\nretaliationSlowLightningDurationMin = 3\n"}};
    for (const auto& [kind, keys] : records)
        DamageAttribute::LoadInto(CreateRetaliationAttribute(kind), store, Record(keys))
            ->AddDamageToAccumulator(accumulator, 1, random, false);
    using Added = std::pair<std::type_index, CombatAttributeType>;
    // Pairs of dynamic type and combat type, to check the exact class as well as the element.
    std::vector<Added> added;
    for (const auto& damage : accumulator.GetDamage()) {
        const CombatAttribute& held = *damage;
        added.emplace_back(typeid(held), held.GetType());
    }
    // The elemental equation is for the character's own blows only.
    const std::type_index plain = typeid(CombatAttributeAbsDamage);
    EXPECT_EQ(added, (std::vector<Added>{
                         {plain, CombatAttributeType_Cold},
                         {plain, CombatAttributeType_Fire},
                         {plain, CombatAttributeType_Lightning},
                         {plain, CombatAttributeType_Fire},
                         {typeid(CombatAttributeDurDamage), CombatAttributeType_Lightning}}));
}

// Adding a percentage step to a value near or beyond the int range must not wrap.
TEST_F(DamageAttributeTest, ExtremeValuesSaturateWhenScaledOrJitteredInsteadOfOverflowing)
{
    auto& flat = dynamic_cast<DamageAttributeAbs&>(*DamageAttribute::LoadInto(
        CreateRetaliationAttribute("RetaliationAttributeAbs_Physical"), store,
        Record("retaliationPhysicalMin = 1e12\nretaliationPhysicalMax = 1e12\n")));
    // 10 percent of 1e12 is about 1e11, well past INT32_MAX, so the step is held at INT32_MAX and
    // added in float.
    flat.ScaleAttribute(10.0f);
    EXPECT_EQ(flat.GetValueMin(1), 1e12f + static_cast<float>(INT32_MAX));
    RandomUniform generator;
    // A real generator at 50 percent on such a value must still leave a finite minimum.
    flat.AddJitter(50.0f, &generator);
    EXPECT_TRUE(std::isfinite(flat.GetValueMin(1)));

    auto* huge = Loaded<DamageAttributeDurMod_Fire>("offensiveSlowFireModifier = 3e38\n"
                                                    "offensiveSlowFireDurationModifier = -3e38\n");
    // Both scripted ints are the largest possible, to push each step to the edge.
    random.ints = {INT32_MAX, INT32_MAX};
    huge->AddJitter(50.0f, &random);
    huge->ScaleAttribute(50.0f);
    // The requested range is itself held to plus or minus INT32_MAX instead of the half of 3e38.
    EXPECT_EQ(random.intCalls.front(), std::make_pair(-INT32_MAX, INT32_MAX));
    // A step of at most INT32_MAX is lost in float rounding at 3e38, so the FLOAT_EQ checks show
    // that neither value overflowed.
    EXPECT_FLOAT_EQ(huge->GetModifierValue(1), 3e38f);
    EXPECT_FLOAT_EQ(huge->GetDurationModifierValue(1), -3e38f);
}

// Percent steps are computed in single precision and truncated to whole units.
TEST_F(DamageAttributeTest, ScalingTruncatesTheSinglePrecisionPercent)
{
    auto* modifier = Loaded<DamageAttributeAbsMod_Fire>("offensiveFireModifier = 100\n");
    auto* flat = Loaded<DamageAttributeAbs_Fire>("offensiveFireMin = 10\noffensiveFireMax = 14\n");
    auto* dur = Loaded<DamageAttributeDur_Fire>("offensiveSlowFireMin = 10\n"
                                                "offensiveSlowFireDurationMin = 4\n");
    // Zero percent leaves the value alone.
    modifier->ScaleAttribute(0.0f);
    modifier->ScaleAttribute(10.0f);
    // 10 percent of 100 comes out just under 10 in single precision and truncates to 9, giving
    // 109.
    EXPECT_EQ(modifier->GetModifierValue(1), 109.0f);
    flat->ScaleAttribute(50.0f);
    // 50 percent of 10 lands just short of 5, so the minimum gains 4. The maximum moves by the
    // same 4, keeping the 4-point spread: 14 and 18.
    EXPECT_EQ(std::make_pair(flat->GetValueMin(1), flat->GetValueMax(1)),
              std::make_pair(14.0f, 18.0f));
    dur->ScaleAttribute(50.0f);
    EXPECT_EQ(dur->GetValueMin(1), 14.0f);
    // Scaling reaches the value of a duration kind but not its duration.
    EXPECT_EQ(dur->GetDurationMin(1), 4.0f);
}

// The jitter percent is clamped, the spread is jittered apart from the minimum, and base kinds and
// durations are left alone.
TEST_F(DamageAttributeTest, JitterIsClampedToFiftyPercentAndSparesBaseKindsAndDurations)
{
    auto* clamped =
        Loaded<DamageAttributeAbs_Cold>("offensiveColdMin = 100\noffensiveColdMax = 150\n");
    random.ints = {3, -2};
    clamped->AddJitter(80.0f, &random);
    // 80 percent rolls as 50: 100 and its spread 50 move by whole steps of at most 49 and 24.
    EXPECT_EQ(random.intCalls, (IntCalls{{-49, 49}, {-24, 24}}));
    // The scripted 3 moves the minimum from 100 to 103. The -2 cuts the spread from 50 to 48, so
    // the maximum is 103 + 48 = 151.
    EXPECT_EQ(clamped->GetValueMin(1), 103.0f);
    EXPECT_EQ(clamped->GetValueMax(1), 151.0f);

    // A zero percent or a null generator returns early: no value changes and no draw is made, so
    // the call count stays at 2.
    clamped->AddJitter(0.0f, &random);
    clamped->AddJitter(20.0f, nullptr);
    EXPECT_EQ(clamped->GetValueMin(1), 103.0f);
    EXPECT_EQ(random.intCalls.size(), 2u);

    // A result below 1 in magnitude keeps the value, but the draw is spent.
    auto* small = Loaded<DamageAttributeAbsMod_Cold>("offensiveColdModifier = 0.5\n");
    random.ints = {-1};
    small->AddJitter(10.0f, &random);
    EXPECT_EQ(small->GetModifierValue(1), 0.5f);
    // 10 percent of 0.5 is far below one unit, yet the range asked for is still -1 to 1.
    EXPECT_EQ(random.intCalls.back(), std::make_pair(-1, 1));

    auto* base = Loaded<DamageAttributeAbsBase_Cold>("offensiveBaseColdMin = 100\n");
    auto* dur = Loaded<DamageAttributeDur_Poison>("offensiveSlowPoisonMin = 100\n"
                                                  "offensiveSlowPoisonDurationMin = 100\n");
    // A separate generator, so that any draw by the base kind or the duration would show up here.
    ScriptedRandom spare;
    spare.ints = {7, 7};
    base->AddJitter(50.0f, &spare);
    EXPECT_EQ(base->GetValueMin(1), 100.0f);
    // Base kinds make no draw at all.
    EXPECT_TRUE(spare.intCalls.empty());
    dur->AddJitter(50.0f, &spare);
    // The duration kind's value may draw, but its duration must stay at 100.
    EXPECT_EQ(dur->GetDurationMin(1), 100.0f);
}

// Every attribute in the store adds its level-one figures to one cost record, and each load adds
// one to the count.
TEST_F(DamageAttributeTest, PricesCountLevelOneWeighedByItsChance)
{
    Loaded<DamageAttributeAbs_Cold>("offensiveColdChance = 50\noffensiveColdMin = 10\n"
                                    "offensiveColdMax = 20\n");
    Loaded<DamageAttributeAbsBase_Fire>("offensiveBaseFireMin = 0;4\noffensiveBaseFireMax = 6\n");
    Loaded<DamageAttributeDur_Poison>("offensiveSlowPoisonMin = 4\noffensiveSlowPoisonMax = 6\n"
                                      "offensiveSlowPoisonDurationMin = 2\n");
    Loaded<DamageAttributeDurMod_Cold>("offensiveSlowColdModifier = 10\n"
                                       "offensiveSlowColdDurationModifier = 30\n");
    // The -5 fire modifier is counted among the five, but leaves the mod field at the duration
    // modifier's 10.
    Loaded<DamageAttributeAbsMod_Fire>("offensiveFireModifier = -5\n");
    CostInfo_DamageAttributes info;
    for (const auto& attribute : store.GetAttributes())
        attribute->GetCostInfo(info);
    // A range from 0 is not halved: a base of 6.
    EXPECT_EQ(CostFields(info), (std::vector<float>{6.0f, 0.0f, 7.5f, 10.0f, 10.0f, 30.0f, 5}));
}

// Adds a check that exactly one damage was added. The reference dynamic_cast throws std::bad_cast
// if that damage is not base physical.
class DamageAttributePhysicalTest : public DamageAttributeFixture {
protected:
    const CombatAttributeDamage_BasePhysical& OnlyPhysical() const
    {
        EXPECT_EQ(accumulator.GetDamage().size(), 1u);
        return dynamic_cast<const CombatAttributeDamage_BasePhysical&>(*accumulator.GetDamage()[0]);
    }
};

// A record with only the global key still gets a base physical attribute, whose blow carries 0
// physical damage.
TEST_F(DamageAttributePhysicalTest, WeaponWithoutPhysicalKeysStillStrikesForNothing)
{
    DamageAttribute_BasePhysical::Create_BasePhysical(store,
                                                      Record("offensivePhysicalGlobal = 1\n"));
    ASSERT_EQ(store.GetAttributes().size(), 1u);
    const DamageAttribute& base = *store.GetAttributes()[0];
    base.AddDamageToAccumulator(accumulator, 1, random, false);
    EXPECT_EQ(OnlyPhysical().GetPhysical(), 0.0f);
}

// Weapon damage ignores its chance key and its level, is never jittered, and does take scaling.
TEST_F(DamageAttributePhysicalTest, WeaponDamageRollsNoChanceAndIsScaledButNeverJittered)
{
    auto* base = Loaded<DamageAttribute_BasePhysical>("offensivePhysicalMin = 4\n"
                                                      "offensivePhysicalMax = 6\n"
                                                      "offensivePierceRatioMin = 10\n"
                                                      "offensivePhysicalChance = 50\n");
    accumulator.SetSeed(12);
    // The seeded state is taken so that any roll of the 50 percent chance would show up.
    const uint32_t chanceState = accumulator.GetRandomGen().GetState();
    random.floats = {5.5f};
    // Level 0 still draws the weapon range, since base physical does not read per-level lists.
    base->AddDamageToAccumulator(accumulator, 0, random, false);
    EXPECT_EQ(accumulator.GetRandomGen().GetState(), chanceState);
    EXPECT_EQ(random.floatCalls, (Calls{{4.0f, 6.0f}}));
    EXPECT_EQ(OnlyPhysical().GetPhysical(), 5.5f);
    EXPECT_EQ(OnlyPhysical().GetPierceRatio(), 10.0f);

    base->AddJitter(50.0f, &random);
    EXPECT_EQ(base->GetMinimum(), 4.0f);
    // Jitter is refused before any int is requested.
    EXPECT_TRUE(random.intCalls.empty());
    // 50 percent of 4 is 1.99999996, one whole point.
    base->ScaleAttribute(50.0f);
    EXPECT_EQ(base->GetMinimum(), 5.0f);
    // The spread of 2 is unchanged by scaling, so the maximum moves with the minimum.
    EXPECT_EQ(base->GetSpread(), 2.0f);
}

// Per-level physical damage stores each level as a minimum plus a whole-number spread.
TEST_F(DamageAttributePhysicalTest, PerLevelSpreadHoldsWholeUnits)
{
    auto* physical = Loaded<DamageAttribute_Physical>("offensivePhysicalMin = 3.5;1\n"
                                                      "offensivePhysicalMax = 7.2;1e30\n"
                                                      "offensivePierceRatio = 0\n");
    // The spread 7.2 - 3.5 = 3.7 is held as 3, so the maximum reads 3.5 + 3 = 6.5.
    EXPECT_EQ(physical->GetValueMax(1), 6.5f);
    // An absurd maximum saturates rather than overflowing the whole number.
    EXPECT_EQ(physical->GetValueMax(2), 1.0f + 4294967295.0f);

    // Forced, so no chance is rolled, and the value is drawn from 3.5 to 6.5.
    physical->AddDamageToAccumulator(accumulator, 1, random, true);
    EXPECT_EQ(random.floatCalls, (Calls{{3.5f, 6.5f}}));
    // With a pierce ratio key present, even at 0, the damage is typed as pierce.
    EXPECT_EQ(OnlyPhysical().GetType(), CombatAttributeType_PhysicalPierce);
    // A pierce ratio without a minimum is refused.
    EXPECT_EQ(Load<DamageAttribute_Physical>("offensivePierceRatio = 20\n"), nullptr);
}

// Jitter requests the minimum, then the spread, then the pierce ratio, each at the given percent.
TEST_F(DamageAttributePhysicalTest, PerLevelJitterTruncatesTheSpreadAndMovesThePierceRatio)
{
    auto* physical = Loaded<DamageAttribute_Physical>("offensivePhysicalMin = 10\n"
                                                      "offensivePhysicalMax = 20\n"
                                                      "offensivePierceRatio = 30\n");
    random.ints = {1, -1, 2};
    physical->AddJitter(10.0f, &random);
    // 10 percent of 10 gives a range of 1. 10 percent of 30 falls just under 3, giving a range of
    // 2.
    EXPECT_EQ(random.intCalls, (IntCalls{{-1, 1}, {-1, 1}, {-2, 2}}));
    EXPECT_EQ(physical->GetValueMin(1), 11.0f);
    EXPECT_EQ(physical->GetValueMax(1), 20.0f);
    // The draws 1, -1 and 2 give a minimum of 11, a spread of 9 (so the maximum is 11 + 9 = 20),
    // and a pierce ratio of 32.
    EXPECT_EQ(physical->GetPierceRatio(1), 32.0f);
}

TEST_F(DamageAttributePhysicalTest, PriceWeighsLevelOneByItsChanceWithItsPierceRatio)
{
    auto* physical = Loaded<DamageAttribute_Physical>("offensivePhysicalChance = 20\n"
                                                      "offensivePhysicalMin = 4;5;6\n"
                                                      "offensivePierceRatio = 10;15;12\n");
    CostInfo_DamageAttributes info;
    physical->GetCostInfo(info);
    // (4 + 4) / 2 at a chance of 20 percent.
    EXPECT_FLOAT_EQ(info.avgBonus, 0.8f);
    // The level-one pierce ratio is taken as it stands, without weighing by the chance.
    EXPECT_EQ(info.avgPierceRatio, 10.0f);
}

// Mana burn reads its drain and damage ratio per level, and passes both to the damage it adds.
TEST_F(DamageAttributePhysicalTest, ManaBurnCarriesItsRatioIntoTheAttack)
{
    auto* burn = Loaded<DamageAttributeAbs_ManaBurn>("offensiveManaBurnDrainMin = 0;5\n"
                                                     "offensiveManaBurnDamageRatio = 20;20;25\n");
    // Level 3 is past the drain list, so it takes the last drain of 5, and the third ratio of 25.
    burn->AddDamageToAccumulator(accumulator, 3, random, false);
    ASSERT_EQ(accumulator.GetDamage().size(), 1u);
    const auto& drain =
        dynamic_cast<const CombatAttributeAbsDamage_ManaBurn&>(*accumulator.GetDamage()[0]);
    EXPECT_EQ(drain.GetValue(), 5.0f);
    EXPECT_EQ(drain.GetRatio(), 25.0f);

    burn->AddJitter(50.0f, &random);
    burn->ScaleAttribute(50.0f);
    // Neither jitter nor scaling touches the damage ratio.
    EXPECT_EQ(burn->GetDamageRatio(3), 25.0f);
}

using ExposedStore = Exposed<DamageAttributeStore_Equipment>;

// Reads the level-one minimum. The reference cast throws if the attribute is not an absolute
// damage kind.
float ValueMin(const std::unique_ptr<DamageAttribute>& attribute)
{
    return dynamic_cast<const DamageAttributeAbs&>(*attribute).GetValueMin(1);
}

// The suffix chance wins over the prefix, and the prefix wins over the record, but only at level
// 1. Other levels come from the record's own list.
TEST(DamageAttributeStoreGlobalChance, SuffixThenPrefixOverrideTheFirstLevelOnly)
{
    const LoadTable record = Record("offensiveGlobalChance = 70;80\n");
    const LoadTable prefix = Record("offensiveGlobalChance = 50\n");
    const LoadTable suffix = Record("offensiveGlobalChance = 30\n");
    ExposedStore store;
    store.Load(record, &prefix, &suffix, false);
    // Level 0 has no global chance.
    EXPECT_EQ(store.GetGlobalChance(0), 0.0f);
    EXPECT_EQ(store.GetGlobalChance(1), 30.0f);
    // Level 9 is past the list, so it takes the record's last entry, 80.
    EXPECT_EQ(store.GetGlobalChance(9), 80.0f);

    ExposedStore prefixOnly;
    prefixOnly.Load(record, &prefix, nullptr, false);
    // With no suffix, the prefix's 50 sets level 1.
    EXPECT_EQ(prefixOnly.GetGlobalChance(1), 50.0f);

    // A second load keeps the first record's levels.
    prefixOnly.Load(Record("offensiveGlobalChance = 5\n"), nullptr, nullptr, false);
    // Level 2 still reads 80, so the second load did not replace the list.
    EXPECT_EQ(prefixOnly.GetGlobalChance(2), 80.0f);
}

// Chances of 10, 30 and 60 make running sums of 10, 40 and 100. A pick equal to a sum still falls
// in that entry.
TEST(DamageAttributeStoreGlobalChance, OneOfGroupPicksByRunningSumOfChances)
{
    const LoadTable record = Record("offensiveGlobalChance = 100\n"
                                    "offensiveFireMin = 1\noffensiveFireChance = 10\n"
                                    "offensiveFireGlobal = 1\noffensiveFireXOR = 1\n"
                                    "offensiveColdMin = 2\noffensiveColdChance = 30\n"
                                    "offensiveColdGlobal = 1\noffensiveColdXOR = 1\n"
                                    "offensiveLightningMin = 3\noffensiveLightningChance = 60\n"
                                    "offensiveLightningGlobal = 1\noffensiveLightningXOR = 1\n");
    DamageAttributeStore_Skill store;
    store.Load(record);

    // 10 is exactly fire's sum, so fire is picked. 10.5 passes it, so cold is picked. 40 is cold's
    // edge, and 40.5 goes to lightning.
    const std::pair<float, CombatAttributeType> cases[] = {{10.0f, CombatAttributeType_Fire},
                                                           {10.5f, CombatAttributeType_Cold},
                                                           {40.0f, CombatAttributeType_Cold},
                                                           {40.5f, CombatAttributeType_Lightning}};
    for (const auto& [draw, type] : cases) {
        ScriptedAccumulator accumulator;
        // The first float answers the group's chance roll. The second is the pick.
        accumulator.random.floats = {100.0f, draw};
        store.AddDamageToAccumulator(accumulator, 1);
        EXPECT_EQ(Types(accumulator.GetDamage()), std::vector<CombatAttributeType>{type}) << draw;
        // Three float calls: the group roll, the pick, and the chosen attribute's value.
        ASSERT_EQ(accumulator.random.floatCalls.size(), 3u);
        // The pick is drawn over 0 to the total of the chances.
        EXPECT_EQ(accumulator.random.floatCalls[1], std::make_pair(0.0f, 100.0f));
    }
}

// The plain poison attribute draws its value first. The group then rolls against the global
// chance, and a roll equal to the chance still lets the life damage in.
TEST(DamageAttributeStoreGlobalChance, AllOfGroupTakesPartWhenTheRollReachesTheChance)
{
    const LoadTable record = Record("offensiveGlobalChance = 40\noffensivePoisonMin = 3\n"
                                    "offensiveLifeMin = 4\noffensiveLifeGlobal = 1\n");
    DamageAttributeStore_Skill store;
    store.Load(record);

    ScriptedAccumulator passes;
    // The 3 is poison's value, and 40 is the group roll that exactly meets the 40 percent chance.
    passes.random.floats = {3.0f, 40.0f};
    store.AddDamageToAccumulator(passes, 1);
    EXPECT_EQ(
        Types(passes.GetDamage()),
        (std::vector<CombatAttributeType>{CombatAttributeType_Poison, CombatAttributeType_Life}));

    ScriptedAccumulator fails;
    fails.random.floats = {3.0f, 40.5f};
    store.AddDamageToAccumulator(fails, 1);
    EXPECT_EQ(Types(fails.GetDamage()),
              std::vector<CombatAttributeType>{CombatAttributeType_Poison});
    // Only poison's draw and the failed group roll were made: life drew nothing.
    EXPECT_EQ(fails.random.floatCalls.size(), 2u);

    // Level 0 has no chance at all: the groups draw nothing.
    ScriptedAccumulator levelZero;
    store.AddDamageToAccumulator(levelZero, 0);
    // At level 0 only poison's value is drawn.
    EXPECT_EQ(levelZero.random.floatCalls.size(), 1u);
}

// The record, prefix and suffix each become their own attribute. The lent generator jitters the
// record at the store's own rate, skips the prefix, and jitters the suffix at the rate its record
// names. `first` is the index of the record's attribute.
template <typename Store> void ExpectAffixesJitteredOnTheirOwn(const std::string& key, size_t first)
{
    SCOPED_TRACE(key);
    const LoadTable record = Record(key + " = 10\n");
    const LoadTable prefix = Record(key + " = 20\n");
    const LoadTable suffix = Record(key + " = 30\nlootRandomizerJitter = 10\n");
    ScriptedRandom random;
    // The +1 goes to the record and the -2 to the suffix, since the prefix makes no draw.
    random.ints = {1, -2};
    Store store;
    store.SetRandomGen(&random);
    store.Load(record, &prefix, &suffix, false);

    // The item's own record rolls 20 percent, the prefix nothing, the suffix its 10 percent.
    const auto& attributes = store.GetAttributes();
    // The record's attribute is followed by the prefix and suffix attributes.
    ASSERT_EQ(attributes.size(), first + 3);
    EXPECT_EQ(ValueMin(attributes[first]), 11.0f);
    EXPECT_EQ(ValueMin(attributes[first + 1]), 20.0f);
    // 20 percent of 10 gives a range of 1, and the +1 gives 11. 10 percent of 30 falls just under
    // 3, giving a range of 2, and the -2 gives 28.
    EXPECT_EQ(ValueMin(attributes[first + 2]), 28.0f);
    EXPECT_EQ(random.intCalls, (std::vector<std::pair<int, int>>{{-1, 1}, {-2, 2}}));
    EXPECT_EQ(store.GetRandomGen(), nullptr) << "the lent generator is gone after loading";
}

TEST(DamageAttributeStoreLoad, BasePrefixAndSuffixEachGiveAnAttributeJitteredOnItsOwn)
{
    // The weapon's base physical damage comes first.
    ExpectAffixesJitteredOnTheirOwn<DamageAttributeStore_Equipment>("offensiveFireMin", 1);
    ExpectAffixesJitteredOnTheirOwn<RetaliationAttributeStore_Equipment>("retaliationFireMin", 0);
}

// Cost and scaling go through the store to every group, including the one-of group.
TEST(DamageAttributeStoreLoad, CostAndScaleReachEveryGroup)
{
    const LoadTable record = Record("offensivePhysicalMin = 5\noffensivePhysicalMax = 9\n"
                                    "offensiveFireMin = 10\noffensiveFireMax = 20\n"
                                    "offensiveFireGlobal = 1\noffensiveFireXOR = 1\n");
    DamageAttributeStore_Equipment store;
    store.Load(record, nullptr, nullptr, false);
    CostInfo_DamageAttributes cost;
    store.GetCostInfo(cost);
    // The physical range 5 to 9 prices a base of 7, the fire range 10 to 20 a bonus of 15, and the
    // count is 2.
    EXPECT_EQ(CostFields(cost), (std::vector<float>{7.0f, 0, 15.0f, 0, 0, 0, 2}));

    store.ScaleAttributes(50.0f);
    // 50 percent of 10 falls just short of 5, so the fire minimum in the one-of group becomes 14.
    EXPECT_EQ(ValueMin(store.GetGlobalXorAttributes()[0]), 14.0f);
}

// Copy construction, assignment and self-assignment must each give a store whose attributes are
// its own objects and whose generator is null. The source is destroyed before the copies are used.
template <typename Store>
void ExpectDeepCopies(const std::string& text, const std::vector<CombatAttributeType>& added)
{
    RandomUniform random;
    auto source = std::make_unique<Store>();
    source->Load(Record(text));
    // A generator is lent after loading, to check that copies do not carry it over.
    source->SetRandomGen(&random);

    Store copy(*source);
    Store assigned;
    // The store is loaded first, so the assignment must replace these cold entries: they are
    // absent from the expected types.
    assigned.Load(Record("offensiveColdMin = 1\nretaliationColdMin = 1\n"));
    assigned = *source;
    const Store& itself = assigned;
    assigned = itself;
    // Distinct pointers show that the copy holds its own attribute objects.
    EXPECT_NE(copy.GetAttributes()[0].get(), source->GetAttributes()[0].get());
    source.reset();

    for (const Store* store : {&copy, &assigned}) {
        EXPECT_EQ(store->GetRandomGen(), nullptr);
        CombatAttributeAccumulator accumulator;
        store->AddDamageToAccumulator(accumulator, 1);
        // Damage comes out in group order: plain, then the all-of group, then the one-of group.
        EXPECT_EQ(Types(accumulator.GetDamage()), added);
    }
}

TEST(DamageAttributeStoreCopy, CopiesOwnTheirAttributesAndNoGenerator)
{
    ExpectDeepCopies<DamageAttributeStore_Skill>(
        "offensiveGlobalChance = 100\noffensivePoisonMin = 3\n"
        "offensiveLifeMin = 4\noffensiveLifeGlobal = 1\n"
        "offensiveFireMin = 5\noffensiveFireGlobal = 1\noffensiveFireXOR = 1\n",
        {CombatAttributeType_Poison, CombatAttributeType_Life, CombatAttributeType_Fire});
    // The retaliation elemental damage splits into cold, fire and lightning before the life damage
    // of the global group.
    ExpectDeepCopies<RetaliationAttributeStore_Skill>(
        "retaliationGlobalChance = 100\nretaliationElementalMin = 30\n"
        "retaliationLifeMin = 4\nretaliationLifeGlobal = 1\n",
        {CombatAttributeType_Cold, CombatAttributeType_Fire, CombatAttributeType_Lightning,
         CombatAttributeType_Life});
}

using ExposedRetaliationStore = Exposed<RetaliationAttributeStore_Equipment>;

// Retaliation stores read only retaliation keys. An offensive record loaded as record, prefix and
// suffix leaves every group empty.
TEST(RetaliationAttributeStoreLoad, OffensiveKeysLeaveTheStoreEmpty)
{
    const LoadTable record =
        Record("offensiveGlobalChance = 100\noffensivePhysicalMin = 5\n"
               "offensiveFireMin = 3\noffensiveFireGlobal = 1\n"
               "offensiveSlowPoisonMin = 2\noffensiveSlowPoisonDurationMin = 1\n"
               "offensiveStunModifier = 10\n");
    ExposedRetaliationStore item;
    item.Load(record, &record, &record, false);
    RetaliationAttributeStore_Skill skill;
    skill.Load(record);
    for (const DamageAttributeStore* store :
         {static_cast<DamageAttributeStore*>(&item), static_cast<DamageAttributeStore*>(&skill)}) {
        EXPECT_TRUE(store->GetAttributes().empty());
        EXPECT_TRUE(store->GetGlobalAndAttributes().empty());
        EXPECT_TRUE(store->GetGlobalXorAttributes().empty());
    }
    EXPECT_EQ(item.GetGlobalChance(1), 0.0f) << "the offensive chance is not retaliation's";
}

// Two races, damage lists of three and one entries, and defense lists where the percent is a lone
// 0.
const char* const kUndeadAndBeasts = "racialBonusRace = Undead;Beast\n"
                                     "racialBonusPercentDamage = 10;20;30\n"
                                     "racialBonusAbsoluteDamage = 5\n"
                                     "racialBonusPercentDefense = 0\n"
                                     "racialBonusAbsoluteDefense = 4;2\n";

// Each value is read per level, taking the last entry past the end. Matching any listed race adds
// the bonus once, however many races match.
TEST(RacialBonusTest, LevelsHoldTheLastEntryAndSumsAddOnceWhenAnyRaceMatches)
{
    const auto bonus = RacialBonus::Create(Record(kUndeadAndBeasts));
    EXPECT_EQ(bonus->GetPercentDamage(0), 0.0f);
    EXPECT_EQ(bonus->GetPercentDamage(2), 20.0f);
    EXPECT_EQ(bonus->GetPercentDamage(5), 30.0f);

    RacialBonus_Damage damage{1.0f, 1.0f};
    bonus->GetDamage({"Beast", "Undead"}, damage, 1);
    // Both races match, yet only one bonus is added: 1 + 10 and 1 + 5.
    EXPECT_EQ(std::make_pair(damage.percent, damage.absolute), std::make_pair(11.0f, 6.0f));
    bonus->GetDamage({"undead", "Human"}, damage, 1);
    // "undead" in lower case does not match, so nothing more is added.
    EXPECT_EQ(damage.percent, 11.0f);

    RacialBonus_Defense defense;
    bonus->GetDefense({"Human", "Undead"}, defense, 2);
    bonus->GetDefense({"Beast"}, defense, 9);
    // Level 2 adds the second absolute entry, 2. Level 9 takes the last entry, another 2, for a
    // total of 4. The percent stays 0.
    EXPECT_EQ(std::make_pair(defense.percent, defense.absolute), std::make_pair(0.0f, 4.0f));
}

class RacialBonusFile : public EngineFixture {};

// A bonus needs either a race or a nonzero value. CreateFromFile returns null for an empty path or
// a record that does not exist.
TEST_F(RacialBonusFile, CreateNeedsARaceOrAValueFromARecordThatExists)
{
    EXPECT_EQ(RacialBonus::Create(Record("offensivePhysicalMin = 3\n")), nullptr);
    EXPECT_EQ(RacialBonus::Create(Record("racialBonusPercentDamage = 0\n")), nullptr);
    EXPECT_NE(RacialBonus::Create(Record("racialBonusRace = Undead\n")), nullptr);

    // The record is written to the fixture's database so that CreateFromFile can find it by path.
    database.WriteRecord("records/bonus/undead.dbr",
                         {"racialBonusRace = Undead", "racialBonusAbsoluteDamage = 7"});
    EXPECT_EQ(RacialBonus::CreateFromFile(""), nullptr);
    EXPECT_EQ(RacialBonus::CreateFromFile("records/bonus/missing.dbr"), nullptr);
    EXPECT_EQ(RacialBonus::CreateFromFile("records/bonus/undead.dbr")->GetAbsoluteDamage(1), 7.0f);
}

// Unlike the fixture's Load, this returns an owned defense attribute, or null when loading refuses
// the record. keepEmpty lets a lone 0 or a missing key load anyway.
template <typename T> std::unique_ptr<T> Loaded(const std::string& text, bool keepEmpty = false)
{
    auto attribute = std::make_unique<T>();
    if (!attribute->LoadFromTable(Record(text), keepEmpty))
        return nullptr;
    return attribute;
}

// Uses a fresh accumulator each call and does not force chance rolls.
Pairs Defenses(const DefenseAttribute& attribute, uint32_t level)
{
    CombatAttributeAccumulator accumulator;
    attribute.AddToAccumulator(accumulator, level, false);
    return DefensesOf(accumulator);
}

// A lone 0 or a chance alone loads nothing, unless kept empty. Level lookups return 0 at level 0
// and take the last entry past the end.
TEST(DefenseAttribute, ALoneZeroIsNoValueUnlessKeptEmptyAndLevelsClampToTheList)
{
    EXPECT_EQ(Loaded<DefenseAttributeAbs_Fire>("defensiveFire = 0\n"), nullptr);
    EXPECT_EQ(Loaded<DefenseAttributeAbs_Fire>("defensiveFireChance = 50\n"), nullptr);
    const auto kept = Loaded<DefenseAttributeAbs_Fire>("defensiveFire = 0\n", true);
    // A kept-empty attribute still adds an entry of 0.
    EXPECT_EQ(Defenses(*kept, 3), (Pairs{{CombatAttributeType_Fire, 0.0f}}));

    const auto fire = Loaded<DefenseAttributeAbs_Fire>("defensiveFire = 10;20;30\n");
    EXPECT_EQ(Defenses(*fire, 2), (Pairs{{CombatAttributeType_Fire, 20.0f}}));
    EXPECT_EQ(Defenses(*fire, 5), (Pairs{{CombatAttributeType_Fire, 30.0f}}));
    EXPECT_EQ(Defenses(*fire, 0), (Pairs{{CombatAttributeType_Fire, 0.0f}}));
}

// One chance roll decides all three entries together: either all three are added or none are.
TEST(DefenseAttribute, ElementalResistanceRollsOnceForColdFireAndLightning)
{
    const auto elemental = Loaded<DefenseAttributeAbs_ElementalResistance>(
        "defensiveElementalResistance = 12\ndefensiveElementalResistanceChance = 50\n");
    for (const bool pass : {true, false}) {
        RiggedAccumulator accumulator;
        accumulator.pass = pass;
        elemental->AddToAccumulator(accumulator, 1, false);
        EXPECT_EQ(accumulator.rolls, 1);
        EXPECT_EQ(DefensesOf(accumulator),
                  pass ? (Pairs{{5, 12.0f}, {6, 12.0f}, {8, 12.0f}}) : Pairs{});
    }
}

// Jitter never leaves a value of 0 behind, and makes no draw when the value is already 0.
TEST(DefenseAttribute, JitterNeverWipesAValueOutAndDrawsOnlyForValues)
{
    auto one = Loaded<DefenseAttributeAbs_Physical>("defensivePhysical = 1;1\n");
    ScriptedRandom random;
    random.ints = {-1, 1};
    one->AddJitter(20.0f, &random);
    // Each level of 1 asks for a range of -1 to 1.
    EXPECT_EQ(random.intCalls, (std::vector<std::pair<int, int>>{{-1, 1}, {-1, 1}}));
    EXPECT_EQ(Defenses(*one, 1)[0].second, 1.0f) << "a candidate of 0 keeps the 1";
    // Level 2 draws +1, which gives 2.
    EXPECT_EQ(Defenses(*one, 2)[0].second, 2.0f);

    Loaded<DefenseAttributeAbs_Physical>("", true)->AddJitter(20.0f, &random);
    EXPECT_EQ(random.intCalls.size(), 2u) << "a value of 0 draws nothing";

    Loaded<DefenseAttributeAbs_Physical>("defensivePhysical = 100\n")->AddJitter(80.0f, &random);
    // 80 percent is clamped to 50, and 50 percent of 100 falls just short of 50.
    EXPECT_EQ(random.intCalls.back(), std::make_pair(-49, 49));
}

// A percent step is added as a whole number truncated toward zero, and steps beyond the int range
// are held at its edge.
TEST(DefenseAttribute, ScalingAddsWholeUnitsTruncatedTowardZero)
{
    auto physical = Loaded<DefenseAttributeAbs_Physical>("defensivePhysical = 15;-15;3e10\n");
    physical->ScaleAttribute(0.0f);
    EXPECT_EQ(Defenses(*physical, 1)[0].second, 15.0f);
    physical->ScaleAttribute(10.0f);
    // 10 percent of 15 is 1.5, which truncates to 1.
    EXPECT_EQ(Defenses(*physical, 1)[0].second, 16.0f);
    // For -15 the step is -1.5, which truncates toward zero to -1.
    EXPECT_EQ(Defenses(*physical, 2)[0].second, -16.0f);
    // A step beyond the integers saturates instead of wrapping to a negative one.
    EXPECT_EQ(Defenses(*physical, 3)[0].second, 3e10f + 2147483648.0f);
}

// Each family adds its level-one value, weighed by its chance, to its own field. The count goes up
// only for nonzero values.
TEST(DefenseAttribute, CostWeighsTheLevelOneValueByItsChanceIntoTheFamilysField)
{
    CostInfo_DefenseAttributes info;
    Loaded<DefenseAttributeAbs_Fire>("defensiveFire = 40;90\ndefensiveFireChance = 30\n")
        ->GetCostInfo(info);
    // 40 at a 30 percent chance prices 12.
    EXPECT_EQ(std::tie(info.base, info.count), std::make_tuple(12.0f, 1));

    Loaded<DefenseAttributeDur_Fire>("defensiveFireDuration = 5\n")->GetCostInfo(info);
    Loaded<DefenseAttributeAbsMod_Fire>("defensiveFireModifier = 6\n")->GetCostInfo(info);
    Loaded<DefenseAttributeDurMod_Fire>("defensiveFireDurationModifier = 7\n")->GetCostInfo(info);
    Loaded<DefenseAttributeAbs_Fire>("", true)->GetCostInfo(info);
    EXPECT_EQ(std::tie(info.baseDuration, info.mod, info.modDuration, info.count),
              std::make_tuple(5.0f, 6.0f, 7.0f, 4))
        << "a value of 0 is not counted";
}

// Protection needs the game's absorption, so these tests run a game engine.
class DefenseAttributeProtectionTest : public GameEngineFixture {
protected:
    // Armour of 100 with a prefix of 20 on the legs.
    static CombatAttributeAccumulator Armour()
    {
        // The armour is loaded into the legs region with a 20 prefix, and the accumulator is
        // returned by value so each test reads a fresh one.
        DefenseAttributeStore_Equipment store;
        const LoadTable prefix = Record("defensiveProtection = 20\n");
        store.Load(Record("defensiveProtection = 100\n"), &prefix, nullptr, true,
                   CombatAttributeRegion_Legs);
        CombatAttributeAccumulator accumulator;
        store.AddToAccumulator(accumulator, 1);
        return accumulator;
    }
};

// With the game's absorption at 0, armour adds no defense at all.
TEST_F(DefenseAttributeProtectionTest, WithoutAbsorptionArmourAddsNothing)
{
    Start({"armorDefensiveAbsorption = 0"});
    EXPECT_TRUE(Armour().GetDefenses().empty());
}

// The record's 100 and the prefix's 20 are merged into one absorption-protection defense of 120.
TEST_F(DefenseAttributeProtectionTest, ArmourAddsItsTotalProtectionForItsRegion)
{
    Start({"armorDefensiveAbsorption = 70"});
    const CombatAttributeAccumulator accumulator = Armour();
    ASSERT_EQ(accumulator.GetDefenses().size(), 1u);
    auto& armour =
        dynamic_cast<CombatAttributeDefense_AbsorptionProtection&>(*accumulator.GetDefenses()[0]);
    EXPECT_EQ(std::make_pair(armour.GetAbsorption(), armour.GetProtection()),
              std::make_pair(70.0f, 120.0f));
    // 70 % of 120 is absorbed from a hit on the legs, where the store put it.
    CombatAttributeAbsDamage legs(CombatAttributeType_AbsorptionProtection, 100.0f);
    armour.Execute(&legs, CombatAttributeRegion_Legs);
    // 100 damage less the 84 absorbed leaves 16.
    EXPECT_FLOAT_EQ(legs.GetValue(), 16.0f);
}

// Scaling applies only to the armour's own list, and jitter only to the prefix and suffix
// protections.
TEST_F(DefenseAttributeProtectionTest, ArmourScalesItsOwnListAndRollsOnlyItsAffixes)
{
    Start({"armorDefensiveAbsorption = 70"});
    const LoadTable prefix = Record("defensiveProtection = 20\n");
    const LoadTable suffix = Record("defensiveProtection = 10\n");
    DefenseAttribute_BaseProtectionAbsorption armour;
    ASSERT_TRUE(
        armour.LoadFromTable(Record("defensiveProtection = 100;200\n"), &prefix, &suffix, false));
    // 10 percent of 100 truncates to 9, giving 109.
    armour.ScaleAttribute(10.0f);
    CostInfo_DefenseAttributes info;
    armour.GetCostInfo(info);
    // Armour 139 = 109 + 20 + 10: the affixes were not scaled.
    EXPECT_EQ(info.armor, 139.0f);

    ScriptedRandom random;
    random.ints = {2, -1};
    armour.AddJitter(20.0f, &random);
    // 20 percent of the prefix's 20 falls just under 4, giving a range of 3. 20 percent of the
    // suffix's 10 falls just under 2, giving a range of 1.
    EXPECT_EQ(random.intCalls, (std::vector<std::pair<int, int>>{{-3, 3}, {-1, 1}}));
    CombatAttributeAccumulator accumulator;
    armour.AddToAccumulator(accumulator, 1, false);
    EXPECT_EQ(accumulator.GetTotalDefenseType(CombatAttributeType_AbsorptionProtection),
              109.0f + 22.0f + 9.0f);
}

using Names = std::vector<std::string>;

// Each attribute by its value key; a skill's protection by its own name.
Names KindsOf(const DefenseAttributeStore& store)
{
    Names names;
    for (const auto& attribute : store.GetAttributes()) {
        // A skill protection is labelled by name. Every other attribute is taken to be
        // DefenseAttribute_Typical and read by its value key.
        if (dynamic_cast<const DefenseAttribute_SkillProtectionAbsorption*>(attribute.get()))
            names.push_back("skill protection");
        else
            names.push_back(static_cast<const DefenseAttribute_Typical&>(*attribute).GetValueKey());
    }
    return names;
}

// The store variant of Defenses, with a fresh accumulator and the given level.
Pairs Defenses(const DefenseAttributeStore& store, uint32_t level)
{
    CombatAttributeAccumulator accumulator;
    store.AddToAccumulator(accumulator, level);
    return DefensesOf(accumulator);
}

// The prefix's jitter key of 0 leaves it unrolled, and the suffix adds a fire attribute of its
// own.
TEST(DefenseAttributeStore, AffixesAddAttributesOfTheirOwnThatTheAttackMerges)
{
    const LoadTable prefix = Record("defensivePhysical = 5\nlootRandomizerJitter = 0\n");
    const LoadTable suffix = Record("defensiveFire = 8\n");
    ScriptedRandom random;
    random.ints = {1};
    DefenseAttributeStore_Equipment item;
    item.SetRandomGen(&random);
    item.Load(Record("defensivePhysical = 10\n"), &prefix, &suffix, false,
              CombatAttributeRegion_Arms);
    EXPECT_EQ(item.GetRandomGen(), nullptr) << "loading ends the loan";
    EXPECT_EQ(KindsOf(item), (Names{"defensivePhysical", "defensivePhysical", "defensiveFire"}));
    EXPECT_EQ(random.intCalls, (std::vector<std::pair<int, int>>{{-1, 1}}))
        << "only the item's own value is rolled";
    // The record's 10 rolled +1 to 11, which the prefix's 5 joins into one physical entry of 16.
    EXPECT_EQ(Defenses(item, 1),
              (Pairs{{CombatAttributeType_Physical, 16.0f}, {CombatAttributeType_Fire, 8.0f}}));

    CostInfo_DefenseAttributes info;
    item.GetCostInfo(info);
    // The count covers all three attributes, including both physical ones.
    EXPECT_EQ(info.count, 3);

    // A second Load replaces the earlier attributes: only the new fire remains.
    item.Load(Record("defensiveFire = 3\n"), nullptr, nullptr, false, CombatAttributeRegion_Head);
    EXPECT_EQ(KindsOf(item), Names{"defensiveFire"});
    DefenseAttributeStore_Skill skills;
    skills.Load(Record("defensiveFire = 3\n"));
    // The skill store's second load replaces the fire with an empty record, which still yields a
    // skill protection.
    skills.Load(Record(""));
    EXPECT_EQ(KindsOf(skills), Names{"skill protection"});
    EXPECT_TRUE(Defenses(skills, 1).empty()) << "a protection of 0 adds nothing";
}

using DefenseAttributeStoreCharacterTest = CombatGameFixture;

// The character store always reports all twelve resistances, at a level set by the game
// difficulty.
TEST_F(DefenseAttributeStoreCharacterTest, TwelveResistancesAtDifficultyPlusOne)
{
    DefenseAttributeStore_Character character;
    // Normal difficulty maps to level 1.
    EXPECT_EQ(DefenseAttributeStore_Character::GetDifficultyLevel(), 1u) << "normal difficulty";
    character.Load(Record("defensiveFire = 10;20;30\ndefensiveStun = 0\n"));

    Game().SetGameDifficulty(GameDifficulty_Epic);
    const uint32_t level = DefenseAttributeStore_Character::GetDifficultyLevel();
    const Pairs defenses = Defenses(character, level);
    ASSERT_EQ(defenses.size(), 12u);
    for (const auto& [type, value] : defenses)
        EXPECT_EQ(value, type == CombatAttributeType_Fire ? 20.0f : 0.0f) << type;
}

} // namespace
} // namespace GAME::Test
