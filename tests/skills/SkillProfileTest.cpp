/*
 * Exercises how skill records load into SkillProfile and how skill attribute values roll, scale,
 * cost and gather into stores. Each test builds a record from text lines with Record, loads it
 * into a profile, a modifier level, an attribute, a store or an AttributePak, and compares getters
 * against worked numbers. ScriptedRandom hands out fixed draws and logs each requested range, so
 * tests can check both results and call counts. Where a seeded RandomUniform is used instead, its
 * state after a known number of draws shows how often the code rolled. Fixture tests call Start
 * before loading any profile.
 */
#include "skills/SkillProfile.h"

#include "characters/AttributePak.h"
#include "items/CostInfo_SkillAttributes.h"
#include "skills/SkillAttributeAccumulator.h"
#include "skills/SkillAttributeMod.h"
#include "skills/SkillAttributeStore_Equipment.h"
#include "skills/SkillAttributeStore_Skill.h"
#include "skills/SkillAttributeVal.h"
#include "skills/SkillProfile_Modifiers.h"
#include "tests/support/PlacedOwnerFixture.h"
#include "tests/support/Records.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/SeededRandom.h"
#include "tests/support/SkillsFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <tuple>

namespace GAME::Test {

namespace {

class SkillProfileTest : public GameEngineFixture {
protected:
    // Each call loads a fresh profile from one record, so a test sees only the keys it passes in.
    SkillProfile Loaded(const std::string& text)
    {
        SkillProfile profile;
        profile.LoadProfile(Record(text));
        return profile;
    }
};

TEST_F(SkillProfileTest, LevelsAndPerLevelLookup)
{
    // Mastery tiers 1;10;20 with skillTier = 2 select the second entry, so the requirement checked
    // below is 10.
    Start({"skillMasteryTierLevel = 1;10;20"});
    const SkillProfile tenLevels =
        Loaded("skillMaxLevel = 10\nskillTier = 2\nskillManaCost = 1;2;3;4;5;6;7;8;9;10;11");
    // No skillUltimateLevel is given, and the ultimate level comes out equal to the max level of
    // 10.
    EXPECT_EQ(tenLevels.GetMaxLevel(), 10u);
    EXPECT_EQ(tenLevels.GetUltimateLevel(), 10u);
    EXPECT_EQ(tenLevels.GetMasteryLevelRequirement(), 10u);
    // Level 10 reads the tenth mana entry. Level 11 gets the same data because only ten levels are
    // loaded, and level 0 gets zeroed data.
    EXPECT_FLOAT_EQ(tenLevels.GetSkillModifierData(10).GetManaCost(), 10.0f);
    EXPECT_FLOAT_EQ(tenLevels.GetSkillModifierData(11).GetManaCost(), 10.0f)
        << "ten records: the eleventh entry is never read";
    EXPECT_FLOAT_EQ(tenLevels.GetSkillModifierData(0).GetManaCost(), 0.0f);

    // With max level 0, every level, even 300, resolves to the same level-0 entry with a chance
    // weight of 0; the address comparison proves it is one shared object.
    const SkillProfile none = Loaded("skillMaxLevel = 0\nskillUltimateLevel = 0");
    for (const uint32_t level : {0u, 1u, 5u, 300u}) {
        EXPECT_EQ(none.GetChanceWeight(level), 0u);
        EXPECT_EQ(&none.GetSkillModifierData(level), &none.GetSkillModifierData(0));
    }

    // No max level is set here, yet three per-level values load: levels past the list repeat the
    // last entry (7 gives 3 and "c"), and level 0 gives 0.
    const SkillProfile three = Loaded("skillLifeBonus = 1;2;3\nspawnObjects = a;b;c");
    for (const auto& [level, bonus] : {std::pair{1u, 1.0f}, {3u, 3.0f}, {7u, 3.0f}, {0u, 0.0f}})
        EXPECT_FLOAT_EQ(three.GetLifeBonus(level), bonus) << level;
    EXPECT_EQ(three.GetSpawnObject(7), "c");
}

TEST_F(SkillProfileTest, WeaponAndDamageQualifiers)
{
    Start();
    // With no qualifier in the record every damage type qualifies; once one is set, only the
    // listed types do.
    EXPECT_TRUE(Loaded("").IsQualifyingDamage(CombatAttributeType_Poison)) << "none: all qualify";
    const SkillProfile fire = Loaded("fireDamageQualifier = 1");
    EXPECT_TRUE(fire.IsQualifyingDamage(CombatAttributeType_Fire));
    EXPECT_FALSE(fire.IsQualifyingDamage(CombatAttributeType_Cold));

    // The elemental qualifier lets lightning through even though only fire is named on its own.
    const SkillProfile both = Loaded("elementalDamageQualifier = 1\nfireDamageQualifier = 1");
    EXPECT_TRUE(both.IsQualifyingDamage(CombatAttributeType_Lightning));
}

TEST_F(SkillProfileTest, RecordCountsStayInBounds)
{
    Start();
    // The log is cleared so the checks below see only lines written by these loads.
    log.Clear();
    const SkillProfile negative =
        Loaded("skillMaxLevel = -4\nskillUltimateLevel = -1\nskillChanceWeight = -5;7\n"
               "petLimit = -2\nskillProjectileNumber = -3\nallSkillEnhancement = -1");
    // Negative counts clamp to 0 per field and per list entry (-5;7 gives 0 then 7), while the
    // projectile count never drops below one, even for 0. None of these clamps writes to the log.
    EXPECT_EQ(negative.GetMaxLevel(), 0u);
    EXPECT_EQ(negative.GetUltimateLevel(), 0u);
    EXPECT_EQ(negative.GetChanceWeight(1), 0u);
    EXPECT_EQ(negative.GetChanceWeight(2), 7u);
    EXPECT_EQ(negative.GetPetLimit(1), 0u);
    EXPECT_EQ(negative.GetNumberOfProjectiles(), 1u);
    EXPECT_EQ(Loaded("skillProjectileNumber = 0").GetNumberOfProjectiles(), 1u) << "still one shot";
    EXPECT_FLOAT_EQ(negative.GetSkillEnhancement(1), 0.0f);
    EXPECT_TRUE(log.GetLines().empty());

    const SkillProfile huge =
        Loaded("skillMaxLevel = 300\nskillUltimateLevel = 40\nskillProjectileNumber = 1000");
    // 300 is cut to 255, and the ultimate level of 40 rises to that max; projectiles stop at 256
    // and a huge time to live saturates at INT32_MAX.
    EXPECT_EQ(huge.GetMaxLevel(), 255u);
    EXPECT_EQ(huge.GetUltimateLevel(), 255u);
    EXPECT_EQ(huge.GetNumberOfProjectiles(), 256u);
    EXPECT_EQ(Loaded("spawnObjectsTimeToLive = 1e30").GetSpawnObjectTimeToLive(1), INT32_MAX);
    // Only the max level cut produces this exact message, and only once.
    EXPECT_EQ(1u,
              log.Count(Engine::LogData,
                        "SkillProfile: 'skillMaxLevel' of record 'test.dbr' is 300, cut to 255"));
}

// Reads one level of modifiers: the vector is sized to one entry and that entry is returned by
// value.
template <class Modifiers> Modifiers Level(const std::string& text)
{
    std::vector<Modifiers> levels(1);
    Modifiers::LoadLevels(Record(text), levels);
    return levels.front();
}

TEST(SkillProfileModifiers, SumsAddAndIntegersStopAtTheirRange)
{
    // The first operand carries integers close to the 32-bit limits so the sum below can overflow
    // them.
    auto sum = Level<SkillProfile_Modifiers>("skillManaCost = 1.5\nskillTargetNumber = 2147483000\n"
                                             "projectileLaunchNumber = -2147483000\n"
                                             "skillCooldownTime = 1\n");
    sum += Level<SkillProfile_Modifiers>(
        "skillManaCost = 2\nskillTargetNumber = 1000\nprojectileLaunchNumber = -1000\n"
        "skillCooldownTime = 2\nprojectileLaunchRotation = 15\n");
    // Floats add plainly, and rotation goes from 0 to 15. 2147483000 + 1000 passes 2147483647 and
    // stops at INT32_MAX; -2147483000 - 1000 stops at INT32_MIN.
    EXPECT_EQ(sum.GetManaCost(), 3.5f);
    EXPECT_EQ(sum.GetCooldownTime(), 3.0f);
    EXPECT_EQ(sum.GetProjectileLaunchRotation(), 15.0f);
    EXPECT_EQ(sum.GetTargetNumber(), INT32_MAX);
    EXPECT_EQ(sum.GetProjectileLaunchNumber(), INT32_MIN);
}

using SkillLevelListsTest = PlacedOwnerFixture;

TEST_F(SkillLevelListsTest, CostAndCooldownWrittenOnceServeEveryLevel)
{
    const struct {
        const char* lines;
        float mana[3];
        int32_t cooldownMs[3];
    } rows[] = {{"skillManaCost = 7\nskillCooldownTime = 2", {7, 7, 7}, {2000, 2000, 2000}},
                {"skillManaCost = 5;6\nskillCooldownTime = 1;1.5", {5, 6, 6}, {1000, 1500, 1500}}};
    for (const auto& row : rows) {
        auto* skill = Owned<Skill>({"Class = Skill", row.lines});
        for (uint32_t level = 1; level <= 3; ++level) {
            SCOPED_TRACE(std::string(row.lines) + " at level " + std::to_string(level));
            skill->SetSkillLevel(level);
            EXPECT_FLOAT_EQ(skill->GetManaCost(), row.mana[level - 1]);
            // Ending the running cooldown first makes the total read back belong to the level just
            // set.
            skill->EndCooldown();
            skill->StartCooldown();
            EXPECT_EQ(skill->GetCooldownTotal(), row.cooldownMs[level - 1]);
        }
    }
}

using IntCalls = std::vector<std::pair<int, int>>;

// Collects GetValue for levels 1 through levels, in order.
std::vector<float> Values(const SkillAttribute& attribute, uint32_t levels)
{
    std::vector<float> values;
    for (uint32_t level = 1; level <= levels; ++level)
        values.push_back(attribute.GetValue(level));
    return values;
}

TEST(SkillAttribute, JitterRollsWholeUnitsNeverWipesAValueOutIsLimitedToHalfAndSaturates)
{
    SkillAttributeVal_CooldownReduction attribute;
    attribute.LoadBaseTable(Record("skillCooldownReduction = 3;3;3;1;1;0\n"));
    attribute.LoadPrefixTable(Record("skillCooldownReduction = 5\n"), nullptr);
    ScriptedRandom random;
    random.ints = {-1, 0, 1, -1, 1};
    attribute.AddJitter(10.0f, &random);
    // Three by ten percent is less than one whole unit: the range is one either way.
    EXPECT_EQ(Values(attribute, 6), (std::vector<float>{2, 3, 4, 1, 2, 0}));
    EXPECT_EQ(random.intCalls, (IntCalls(5, {-1, 1})));
    EXPECT_EQ(attribute.GetPrefixValue(), 5.0f);

    // A percentage of zero or below, or a null generator, draws nothing, so the call count stays
    // at five.
    for (const float percent : {0.0f, -5.0f}) {
        attribute.AddJitter(percent, &random);
        attribute.AddJitter(10.0f, nullptr);
    }
    EXPECT_EQ(random.intCalls.size(), 5u);

    SkillAttributeVal_CooldownReduction huge;
    huge.LoadBaseTable(Record("skillCooldownReduction = 100;-31;1e10;-1e10\n"));
    ScriptedRandom half;
    half.ints = {49, 0, 0, 0};
    // 80 % is limited to half. For 100 the draw of 49 gives 149; -31 gives bounds 15 then -15
    // (half of 31 truncated); ±1e10 saturates the bounds at ±INT_MAX.
    huge.AddJitter(80.0f, &half);
    EXPECT_EQ(huge.GetValue(1), 149.0f);
    // 50 x 0.01f x 100 is 49.9999989 and truncates to 49, as the character attributes roll.
    EXPECT_EQ(half.intCalls,
              (IntCalls{{-49, 49}, {15, -15}, {-INT_MAX, INT_MAX}, {INT_MAX, -INT_MAX}}));
}

TEST(SkillAttribute, ScaleAddsWholeUnitsToEveryValue)
{
    SkillAttributeMod_CooldownReduction attribute;
    attribute.LoadBaseTable(Record("skillCooldownReductionModifier = 7;-7;1e10\n"));
    attribute.LoadPrefixTable(Record("skillCooldownReductionModifier = 4\n"), nullptr);
    attribute.LoadSuffixTable(Record("skillCooldownReductionModifier = 1\n"), nullptr);

    // Scaling by 0 leaves every value as loaded.
    attribute.ScaleAttribute(0.0f);
    EXPECT_EQ(Values(attribute, 3), (std::vector<float>{7, -7, 1e10f}));

    // 50 % of 7 is 3.5, so 3 whole units are added away from zero (10, -10); 1e10 gains INT_MAX.
    // The suffix of 1 gains 0.5, which truncates to 0.
    attribute.ScaleAttribute(50.0f);
    EXPECT_EQ(Values(attribute, 3),
              (std::vector<float>{10, -10, 1e10f + static_cast<float>(INT_MAX)}));
    // 50 x 0.01f x 4 is 1.99999996 and truncates to 1.
    EXPECT_EQ(attribute.GetPrefixValue(), 5.0f);
    EXPECT_EQ(attribute.GetSuffixValue(), 1.0f);
}

TEST(SkillAttribute, TotalRollsLevelPrefixAndSuffixInThatOrderThreeDrawsAlways)
{
    SkillAttributeVal_ProjectileSpeedModifier attribute;
    attribute.LoadBaseTable(
        Record("skillProjectileSpeedModifier = 10;20\nskillProjectileSpeedModifierChance = 50\n"));
    attribute.LoadPrefixTable(
        Record("skillProjectileSpeedModifier = 5\nskillProjectileSpeedModifierChance = 30\n"),
        nullptr);
    attribute.LoadSuffixTable(Record("skillProjectileSpeedModifier = 2\n"), nullptr);

    ScriptedRandom random;
    // Each GetTotalValue call takes three draws in order: level, prefix, suffix. Level 1: 50.5
    // misses chance 50, 30.5 misses 30, and the suffix has no chance and applies, giving 2. Level
    // 3: 50 and 30 hit, giving 20+5+2 = 27. Level 0 adds nothing from the level but still draws,
    // giving 5+2.
    random.floats = {50.5f, 30.5f, 99.0f, 50.0f, 30.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(attribute.GetTotalValue(random, 1), 2.0f);
    EXPECT_EQ(attribute.GetTotalValue(random, 3), 27.0f);
    EXPECT_EQ(attribute.GetTotalValue(random, 0), 7.0f);
    EXPECT_EQ(random.floatCalls, (std::vector<std::pair<float, float>>(9, {0.0f, 100.0f})));
}

TEST(SkillAttribute, CostCountsTheItemsValueAndThePositiveAffixes)
{
    SkillAttributeVal_CooldownReduction value;
    value.LoadBaseTable(Record("skillCooldownReduction = 10;20\n"));
    value.LoadPrefixTable(Record("skillCooldownReduction = 5\n"), nullptr);
    value.LoadSuffixTable(Record("skillCooldownReduction = -3\n"), nullptr);
    CostInfo_SkillAttributes info;
    value.GetCostInfo(info);
    // Base is the first level's 10. Only the positive prefix of 5 counts as bonus; the -3 suffix
    // is left out, so the count is 1.
    EXPECT_EQ(std::make_tuple(info.base, info.bonus, info.bonusCount),
              std::make_tuple(10.0f, 5.0f, 1));
}

// Labels each stored attribute Mod or Val, by whether it is a SkillAttributeMod, followed by its
// type number in store order.
std::vector<std::string> Kinds(const SkillAttributeStore& store)
{
    std::vector<std::string> kinds;
    for (const auto& attribute : store.GetAttributes()) {
        const bool modifier = dynamic_cast<const SkillAttributeMod*>(attribute.get()) != nullptr;
        kinds.push_back((modifier ? "Mod" : "Val") + std::to_string(attribute->GetType()));
    }
    return kinds;
}

// Generator state after seeding and drawing the given number of floats; tests compare states to
// count the draws made elsewhere.
uint32_t StateAfter(uint32_t seed, int draws)
{
    RandomUniform random = Seeded(seed);
    for (int i = 0; i < draws; ++i)
        random.FGenerate(0.0f, 100.0f);
    return random.GetState();
}

TEST(SkillAttributeStore, LoadsItsKindsInTheirOrderAndDropsALoneZero)
{
    SkillAttributeStore_Skill store;
    store.Load(Record("skillManaCostReductionModifier = 1\nskillProjectileSpeedModifier = 1\n"
                      "skillCooldownReductionModifier = 1\nskillManaCostReduction = 1\n"
                      "skillCooldownReduction = 1\n"));
    // The order depends on kind and type, not on record order: value attributes by type first,
    // then modifiers.
    EXPECT_EQ(Kinds(store), (std::vector<std::string>{"Val1", "Val2", "Val3", "Mod1", "Mod2"}));

    // Loading again replaces the earlier contents. Going by the equipment test, where cooldown is
    // Val1 and mana cost Val2, the lone zero is dropped, the 0;0 list stays, and a chance with no
    // value adds nothing.
    store.Load(Record("skillCooldownReduction = 0\nskillManaCostReduction = 0;0\n"
                      "skillProjectileSpeedModifierChance = 50\n"));
    EXPECT_EQ(Kinds(store), std::vector<std::string>{"Val2"});
}

TEST(SkillAttributeStore, EquipmentRollsItsAffixesOnTheStoresGenerator)
{
    const LoadTable record = Record("skillCooldownReduction = 10\n");
    const LoadTable prefix = Record("skillManaCostReduction = 20\nlootRandomizerJitter = 10\n"
                                    "skillManaCostReductionChance = 30\n");
    const LoadTable suffix = Record("skillCooldownReductionModifier = 40\n");

    SkillAttributeStore_Equipment store;
    // Without the roll flag, nothing draws; the record value comes first, then the prefix and
    // suffix kinds.
    store.Load(record, &prefix, &suffix, false);
    EXPECT_EQ(Kinds(store), (std::vector<std::string>{"Val1", "Val2", "Mod1"}));

    // Only the two affix values roll; an affix without a jitter percentage still moves a unit.
    RandomUniform random = Seeded(5);
    store.SetRandomGen(&random);
    store.Load(record, &prefix, &suffix, true);
    RandomUniform expected = Seeded(5);
    // Replays the same seed: the prefix rolls first, then the suffix, each within -1..1, and the
    // matching state shows no other draw.
    const float prefixValue = 20.0f + static_cast<float>(expected.IGenerate(-1, 1));
    const float suffixValue = 40.0f + static_cast<float>(expected.IGenerate(-1, 1));
    EXPECT_EQ(random.GetState(), expected.GetState());

    EXPECT_EQ(store.GetAttributes()[1]->GetPrefixValue(), prefixValue);
    EXPECT_EQ(store.GetAttributes()[2]->GetSuffixValue(), suffixValue);

    CostInfo_SkillAttributes info;
    store.GetCostInfo(info);
    // The bonus holds the prefix value alone, while both affixes are counted.
    EXPECT_EQ(info.base, 10.0f);
    EXPECT_EQ(info.bonus, prefixValue);
    EXPECT_EQ(info.bonusCount, 2);
}

TEST(SkillAttributeStore, KeepsItsLentGeneratorPastLoadingForTheJitterButCopiesGoWithout)
{
    RandomUniform random = Seeded(5);
    SkillAttributeStore_Equipment item;
    item.SetRandomGen(&random);
    item.Load(Record("skillCooldownReduction = 10\n"), nullptr, nullptr, false);
    // The lent generator stays after Load, because the item jitters later.
    EXPECT_EQ(item.GetRandomGen(), &random) << "the item jitters after loading";

    SkillAttributeStore_Equipment copy(item);
    SkillAttributeStore_Equipment assigned;
    assigned.SetRandomGen(&random);
    // Assignment drops the generator even though the target had one of its own, just as copy
    // construction does.
    assigned = item;
    for (SkillAttributeStore* store : {&copy, &assigned}) {
        EXPECT_EQ(store->GetRandomGen(), nullptr);
        store->AddJitter(20.0f);
    }
    EXPECT_EQ(random.GetState(), Seeded(5).GetState()) << "a copy has nothing to roll with";
    // The copy holds its own attribute objects, not the item's.
    EXPECT_NE(copy.GetAttributes()[0].get(), item.GetAttributes()[0].get());

    item.AddJitter(20.0f);
    // The item still rolls once on the lent generator.
    EXPECT_EQ(random.GetState(), StateAfter(5, 1));
}

TEST(SkillAttributePak, AddsEveryKindRollingThreeTimesEachOnTheAccumulatorsGenerator)
{
    AttributePak pak;
    pak.LoadFromTable(
        Record("skillCooldownReduction = 5;8\nskillCooldownReductionModifier = 20;40\n"
               "skillManaCostReduction = 10\nskillManaCostReductionModifier = -50\n"
               "skillProjectileSpeedModifier = 30;35;40\n"));
    SkillAttributeAccumulator accumulator;
    accumulator.SetSeed(77);
    // Level 2 picks the second entries: cooldown 8 raised by the 40 % modifier is 11.2, mana cost
    // 10 cut by -50 % is 5, and projectile speed is 35.
    pak.GetSkillAttributes(accumulator, 2);
    EXPECT_EQ(accumulator.GetValue(SkillAttribute_CooldownReduction), 11.2f);
    EXPECT_EQ(accumulator.GetValue(SkillAttribute_ManaCostReduction), 5.0f);
    EXPECT_EQ(accumulator.GetValue(SkillAttribute_ProjectileSpeedModifier), 35.0f);
    // Fifteen draws are five attributes with three rolls each.
    EXPECT_EQ(accumulator.GetRandomGen().GetState(), StateAfter(77, 15));
}

} // namespace

} // namespace GAME::Test
