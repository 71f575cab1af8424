/*
 * Unit tests for the combat attributes and the systems around them. Most tests build an attribute,
 * change it through Modify, Reduce or another attribute's Execute, and then call Process. Process
 * takes a character and four numbers: a percent scale where 0 means none, a flat amount, a percent
 * reduction and a flat reduction. Execute then applies the result to a defender. Further tests
 * cover the CombatAttributeAccumulator that holds damage, defenses and modifiers with its own
 * random generator, and ParametersCombat. Last come the tenth-second tick tracks of
 * DurationDamageTrack, the per-attacker tracks in DurationDamageManager, and how those ticks are
 * written, read and rebuilt from net packets.
 */
#include "combat/CombatAttributeAccumulator.h"
#include "combat/ParametersCombat.h"

#include "characters/Character.h"
#include "combat/CombatAttributeAbsDamage_Disruption.h"
#include "combat/CombatAttributeAbsDamage_LifeLeech.h"
#include "combat/CombatAttributeAbsDamage_ManaBurn.h"
#include "combat/CombatAttributeAbsDamage_PercentLife.h"
#include "combat/CombatAttributeDamage.h"
#include "combat/CombatAttributeDamage_BasePhysical.h"
#include "combat/CombatAttributeDamage_BonusPhysical.h"
#include "combat/CombatAttributeDefense.h"
#include "combat/CombatAttributeDefense_AbsorptionProtection.h"
#include "combat/CombatAttributeInfluenceDamage.h"
#include "combat/CombatAttributeMod.h"
#include "combat/CombatFilter.h"
#include "combat/CombatManager.h"
#include "combat/DurationDamageManager.h"
#include "combat/DurationDamageReplication.h"
#include "combat/DurationDamageTrack.h"
#include "core/PlayStatsDamageType.h"
#include "core/RandomUniform.h"
#include "engine/NetPacket.h"
#include "engine/NetPacketInBuffer.h"
#include "engine/NetPacketOutBuffer.h"
#include "engine/ObjectManager.h"
#include "tests/support/BareCarrier.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/MadeObjects.h"
#include "tests/support/Records.h"
#include "tests/support/SeededRandom.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace GAME {
namespace {

TEST(CombatAttributeNames, TypeAndRegionNamesNeverReadPastTheirTables)
{
    // 46 and −1 fall outside the type table and get the fallback name; 6 and −1 do the same for
    // regions.
    EXPECT_STREQ(GetCombatAttributeTypeName(46), "Unknown");
    EXPECT_STREQ(GetCombatAttributeTypeName(-1), "Unknown");
    EXPECT_STREQ(GetCombatAttributeRegionName(static_cast<CombatAttributeRegion>(6)),
                 "Unknown Region");
    EXPECT_STREQ(GetCombatAttributeRegionName(static_cast<CombatAttributeRegion>(-1)),
                 "Unknown Region");
}

TEST(CombatAttributeArmour, GuardsOnlyItsRegionUnlessEitherIsFullyProtected)
{
    // Head armour with absorption 50 and protection 40.
    CombatAttributeDefense_AbsorptionProtection head(50.0f, 40.0f, CombatAttributeRegion_Head);
    CombatAttributeAbsDamage fire(CombatAttributeType_Fire, 10.0f);
    // Fire damage is not changed by armour, and a null attribute is ignored.
    head.Execute(&fire, CombatAttributeRegion_Head);
    head.Execute(nullptr, CombatAttributeRegion_Head);
    EXPECT_FLOAT_EQ(fire.GetValue(), 10.0f);

    CombatAttributeAbsDamage protection(CombatAttributeType_Protection, 100.0f);
    // A hit on the legs passes the head piece untouched; FullyProtected and Head both apply it, so
    // 100 → 100 × 0.6 = 60 → 60 × 0.6 = 36.
    head.Execute(&protection, CombatAttributeRegion_Legs);
    EXPECT_FLOAT_EQ(protection.GetValue(), 100.0f);
    head.Execute(&protection, CombatAttributeRegion_FullyProtected);
    EXPECT_FLOAT_EQ(protection.GetValue(), 60.0f);
    head.Execute(&protection, CombatAttributeRegion_Head);
    EXPECT_FLOAT_EQ(protection.GetValue(), 36.0f);
}

TEST(CombatAttributeArmour, ProcessStaysNegativeAndModifiesByType)
{
    Character defender;
    CombatAttributeDefense_AbsorptionProtection armour(20.0f, 10.0f, CombatAttributeRegion_Torso);
    // Absorption rises by 50 %, from 20 to 30; protection rises by 100 %, from 10 to 20.
    armour.ModifyAbsoluteDefense(CombatAttributeType_Absorption, 50.0f);
    armour.ModifyAbsoluteDefense(CombatAttributeType_Protection, 100.0f);
    // The flat 30 takes protection from 20 to −10, with no floor at zero.
    armour.Process(defender, 0.0f, 30.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(armour.GetAbsorption(), 30.0f);
    EXPECT_FLOAT_EQ(armour.GetProtection(), -10.0f);
    armour.Process(defender, -50.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(armour.GetProtection(), -10.0f) << "modifiers are spent, no negative scale";
}

TEST(CombatAttributeDuration, ModifierReductionAndResistance)
{
    Character attacker;
    CombatAttributeDurDamage poison(CombatAttributeType_Poison, 10.0f, 4.0f);
    // The matching modifier raises poison by 50 % to 15 and cuts its duration by 25 % to 3; the
    // fire modifier does nothing to poison.
    CombatAttributeDurDamageMod(CombatAttributeType_Poison, 50.0f, -25.0f)
        .Execute(&poison, CombatAttributeRegion_Torso);
    CombatAttributeDurDamageMod(CombatAttributeType_Fire, 900.0f, 900.0f)
        .Execute(&poison, CombatAttributeRegion_Torso);
    // A scale of 200 % makes 15 into 30 and leaves the duration alone.
    poison.Process(attacker, 200.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(poison.GetValue(), 30.0f);
    EXPECT_FLOAT_EQ(poison.GetDuration(), 3.0f);

    CombatAttributeDurDefense resistance(CombatAttributeType_Poison, 50.0f);
    // Resistance of 50 % halves the duration from 3 to 1.5; a reduction of 0 changes nothing, and
    // one of 300 % stops at 0.
    resistance.Execute(&poison, CombatAttributeRegion_Torso);
    EXPECT_FLOAT_EQ(poison.GetDuration(), 1.5f);
    poison.ReduceDurationDamage(CombatAttributeType_Poison, 0.0f);
    poison.ReduceDurationDamage(CombatAttributeType_Poison, 300.0f);
    EXPECT_FLOAT_EQ(poison.GetDuration(), 0.0f);
}

TEST(CombatAttributeMisc, ReflectTotalHasNoFloorAndNeverMerges)
{
    Character defender;
    CombatAttributeDefenseMisc reflect(CombatAttributeType_Reflect, 20.0f);
    CombatAttributeDefenseMisc other(CombatAttributeType_Reflect, 5.0f);
    EXPECT_FALSE(reflect.MergeDefense(&other));
    // Reflect rises by 50 % to 30; Process halves it to 15 and takes the flat 40, leaving −25.
    reflect.ModifyAbsoluteDefense(CombatAttributeType_Reflect, 50.0f);
    reflect.Process(defender, 0.0f, 0.0f, 50.0f, 40.0f);
    float absolute = 0.0f, overTime = 0.0f;
    reflect.GetTotalDefense(absolute, overTime);
    EXPECT_FLOAT_EQ(absolute, -25.0f);
}

// Stands in as a defender whose defense cap the test sets and which records each influence call,
// in order, as text.
class RecordingDefender : public Character {
public:
    float cap = 0.0f;
    std::vector<std::string> calls;

    float GetDefenseAttributeCap() const override { return cap; }
    void CombatAddCooldownDamage(int32_t ms) override { Record("cooldown", ms); }
    void CombatExertInfluenceTaunt(float amount) override { Record("taunt", amount); }
    void CombatExertInfluenceFear(int32_t ms) override { Record("fear", ms); }
    void CombatExertInfluenceConfusion(int32_t ms) override { Record("confusion", ms); }
    void JoinMe(uint32_t casterId, int32_t ms, bool converted) override
    {
        Record("join " + std::to_string(casterId) + (converted ? " converted" : ""), ms);
    }

private:
    // std::to_string of a double prints six decimals, so a call with 2500 ms is recorded as
    // "cooldown 2500.000000".
    void Record(const std::string& what, double amount)
    {
        calls.push_back(what + " " + std::to_string(amount));
    }
};

// Loaded from its record, with its pools as full as its first update leaves them.
void Ready(Character& character, const std::string& record)
{
    // The bio update of 0 ms fills the pools from the loaded record's values.
    character.Load(GAME::Test::Record(record));
    character.GetCharacterBio().Update(character, 0);
}

// Spent mana drains from the pool at the bio's next update; without a rate, all of it.
void Drain(Character& character)
{
    character.GetCharacterBio().Update(character, 1);
}

// Returns the absolute total first and the over-time total second.
template <typename T> std::pair<float, float> Totals(T&& held)
{
    std::pair<float, float> totals{0.0f, 0.0f};
    held.GetTotalDamage(totals.first, totals.second);
    return totals;
}

// Damage taken is registered with the hub, and characters load with it.
using GAME::Test::Seeded;
using CombatAttributeBasePhysical = GAME::Test::CombatGameFixture;
using CombatAttributeKinds = GAME::Test::CombatGameFixture;

TEST_F(CombatAttributeBasePhysical, PierceSplitsOffAndRatioClampsAtHundred)
{
    Character attacker;
    CombatAttributeDamage_BasePhysical weapon(CombatAttributeType_Physical, 100.0f, 30.0f, true);
    EXPECT_EQ(weapon.GetType(), CombatAttributeType_PhysicalPierce);
    // The constructor's true flag makes the type PhysicalPierce; a pierce ratio of 30 splits 100
    // into 70 physical and 30 pierce.
    weapon.Process(attacker, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(weapon.GetPhysical(), 70.0f);
    EXPECT_FLOAT_EQ(weapon.GetPierce(), 30.0f);

    CombatAttributeDamage_BasePhysical piercing(CombatAttributeType_Physical, 100.0f, 80.0f, false);
    // A ratio of 80 raised by 50 % gives 120, which is held at 100, so all damage becomes pierce.
    piercing.ModifyAbsoluteDamage(CombatAttributeType_PierceRatio, 50.0f); // 120 -> 100
    piercing.Process(attacker, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(piercing.GetPhysical(), 0.0f);
    EXPECT_FLOAT_EQ(piercing.GetPierce(), 100.0f);
}

TEST_F(CombatAttributeBasePhysical, ModifiersScaleFlatAndReductionsInOrder)
{
    Character attacker;
    CombatAttributeDamage_BasePhysical weapon(CombatAttributeType_Physical, 100.0f, 50.0f, false);
    weapon.ModifyAbsoluteDamage(CombatAttributeType_Physical, 20.0f); // 120
    weapon.ModifyAbsoluteDamage(CombatAttributeType_Pierce, 50.0f);   // pierce 60 -> 90
    weapon.ModifyAbsoluteDamage(CombatAttributeType_Fire, 1000.0f);
    // 60 and 90, scaled by 50 % to 30 and 45, minus flat 5, minus 10 % and 2.
    weapon.Process(attacker, 50.0f, 5.0f, 10.0f, 2.0f);
    // Physical: 60 × 50 % = 30, minus 5 gives 25, minus 10 % gives 22.5, minus 2 gives 20.5;
    // pierce goes 45 → 40 → 36 → 34 the same way.
    EXPECT_FLOAT_EQ(weapon.GetPhysical(), 25.0f - 2.5f - 2.0f);
    EXPECT_FLOAT_EQ(Totals(weapon).first, 20.5f + 34.0f);

    // Reductions by part; armour only gathers its numbers for execution.
    weapon.ReduceAbsoluteDamage(CombatAttributeType_Physical, 50.0f);
    // 50 % halves only the physical part; 200 % on PhysicalPierce takes both parts to 0 and no
    // lower.
    weapon.ReduceAbsoluteDamage(CombatAttributeType_PhysicalPierce, 200.0f);
    EXPECT_FLOAT_EQ(weapon.GetPhysical(), 0.0f);
    EXPECT_FLOAT_EQ(weapon.GetPierce(), 0.0f);
    weapon.ReduceAbsoluteDamage(CombatAttributeType_AbsorptionProtection, 7.0f);
    weapon.ReduceAbsoluteDamage(CombatAttributeType_AbsorptionProtection, 5.0f);
    weapon.ReduceAbsoluteDamage(CombatAttributeType_Protection, 30.0f);
    // Absorption reductions add up (7 + 5), while protection is only stored.
    EXPECT_FLOAT_EQ(weapon.GetAbsorbed(), 12.0f);
    EXPECT_FLOAT_EQ(weapon.GetProtection(), 30.0f);
}

TEST_F(CombatAttributeBasePhysical, ExecuteDealsPhysicalAndPierceAndBluntScalesBoth)
{
    Character attacker, defender;
    Ready(defender, "characterLife = 500");
    CombatAttributeDamage_BasePhysical weapon(CombatAttributeType_Physical, 100.0f, 30.0f, true);
    weapon.Process(attacker, 0.0f, 0.0f, 0.0f, 0.0f);
    // Half of 70 physical is 35; pierce is halved too, to 15, so Execute takes 35 + 15 = 50 of the
    // defender's 500 life.
    EXPECT_FLOAT_EQ(weapon.ProcessBluntDamageModifier(0.5f), 35.0f);
    EXPECT_FLOAT_EQ(weapon.GetPierce(), 15.0f);
    weapon.Execute(defender);
    EXPECT_FLOAT_EQ(defender.GetCurrentLife(), 450.0f);
}

TEST(CombatAttributeBonusPhysical, IgnoresScalingModifiersAndReductions)
{
    Character attacker;
    CombatAttributeDamage_BonusPhysical bonus(CombatAttributeType_Physical, 40.0f);
    bonus.ModifyAbsoluteDamage(CombatAttributeType_Physical, 100.0f);
    // Bonus physical ignores both the 100 % modifier and every argument of Process, and keeps 40.
    bonus.Process(attacker, 50.0f, 10.0f, 50.0f, 10.0f);
    EXPECT_FLOAT_EQ(bonus.GetValue(), 40.0f);
    // Scaling by 50 % gives 20, and reducing by 50 % gives 10.
    bonus.ScaleDamage(50.0f);
    bonus.ReduceAbsoluteDamage(CombatAttributeType_Physical, 50.0f);
    EXPECT_FLOAT_EQ(bonus.GetValue(), 10.0f);
}

TEST(CombatAttributeDefenseCap, ResistancesAreCutToThePositiveCap)
{
    RecordingDefender defender;
    defender.cap = 50.0f;
    // With a cap of 50, a fire resistance of 80 is cut to 50.
    CombatAttributeAbsDefense fire(CombatAttributeType_Fire, 80.0f);
    fire.Process(defender, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(fire.GetDefense(), 50.0f);
    // Reduced below zero stays negative: it then adds to the damage.
    CombatAttributeAbsDefense cold(CombatAttributeType_Cold, 20.0f);
    // 20 halved is 10, and minus 25 it is −15.
    cold.Process(defender, 0.0f, 0.0f, 50.0f, 25.0f);
    EXPECT_FLOAT_EQ(cold.GetDefense(), -15.0f);
    // Status resistances ignore the attacker's reductions but not the cap.
    CombatAttributeAbsDefenseRestricted stun(CombatAttributeType_Stun, 70.0f);
    // The reductions are ignored, so 70 stays 70 until the cap cuts it to 50.
    stun.Process(defender, 0.0f, 10.0f, 50.0f, 25.0f);
    EXPECT_FLOAT_EQ(stun.GetDefense(), 50.0f);
    defender.cap = 0.0f;
    CombatAttributeAbsDefenseRestricted trap(CombatAttributeType_Trap, 70.0f);
    trap.Process(defender, 0.0f, 10.0f, 50.0f, 25.0f);
    EXPECT_FLOAT_EQ(trap.GetDefense(), 70.0f) << "a cap of 0 is no cap";
    // −200 % of 30 is −60, which would leave −30; resistance over time stops at 0 instead.
    CombatAttributeDurDefense poison(CombatAttributeType_Poison, 30.0f);
    poison.ModifyDurationDefense(CombatAttributeType_Poison, -200.0f);
    poison.Process(defender, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(poison.GetDefense(), 0.0f);
}

TEST_F(CombatAttributeKinds, AManaBurnDrainsUpToTheManaAndDealsTheRatio)
{
    Character defender;
    Ready(defender, "characterLife = 100\ncharacterMana = 200");
    defender.SetCurrentMana(50.0f);
    // Drains 20 % of maximum mana and deals 50 % of what it drained as damage.
    CombatAttributeAbsDamage_ManaBurn burn(CombatAttributeType_ManaBurn, 20.0f, 50.0f);
    burn.Execute(defender); // 20 % of 200 = 40 drained, 20 damage
    Drain(defender);
    EXPECT_FLOAT_EQ(defender.GetCurrentMana(), 10.0f);
    EXPECT_FLOAT_EQ(defender.GetCurrentLife(), 80.0f);
    burn.Execute(defender); // only 10 left to drain
    Drain(defender);
    EXPECT_FLOAT_EQ(defender.GetCurrentMana(), 0.0f);
    EXPECT_FLOAT_EQ(defender.GetCurrentLife(), 75.0f);

    EXPECT_FLOAT_EQ(Totals(burn).first, 0.0f);
    // The ratio rises by a flat 10, from 50 to 60, and the drain percent stays 20.
    burn.ModifyAbsoluteDamage(CombatAttributeType_ManaBurn, 10.0f);
    EXPECT_FLOAT_EQ(burn.GetRatio(), 60.0f);
    EXPECT_FLOAT_EQ(burn.GetValue(), 20.0f);
    // ManaLeach takes 25 % off the drain (20 → 15); the nameless type 46 halves the ratio to 30
    // and, at 300 %, takes it to 0.
    burn.ReduceAbsoluteDamage(CombatAttributeType_ManaLeach, 25.0f);
    burn.ReduceAbsoluteDamage(static_cast<CombatAttributeType>(46), 50.0f);
    EXPECT_FLOAT_EQ(burn.GetValue(), 15.0f);
    EXPECT_FLOAT_EQ(burn.GetRatio(), 30.0f);
    burn.ReduceAbsoluteDamage(static_cast<CombatAttributeType>(46), 300.0f);
    EXPECT_FLOAT_EQ(burn.GetRatio(), 0.0f);
}

TEST_F(CombatAttributeKinds, PercentLifeDisruptionLeechAndInfluences)
{
    RecordingDefender defender;
    Ready(defender, "characterLife = 200");
    // Life reduced by 50 % turns 20 % of current life into 10 %, which is 20 of 200.
    CombatAttributeAbsDamage_PercentLife percent(CombatAttributeType_PercentCurrentLife, 20.0f);
    percent.ReduceAbsoluteDamage(CombatAttributeType_Life, 50.0f);
    percent.Execute(defender);
    EXPECT_FLOAT_EQ(defender.GetCurrentLife(), 180.0f);

    // 2.5 seconds becomes 2500 ms of cooldown; 1.2345 seconds becomes 1234 ms of fear, truncated;
    // a confusion of 0 makes no call at all.
    CombatAttributeAbsDamage_Disruption(CombatAttributeType_Disruption, 2.5f).Execute(defender);
    CombatAttributeInfluenceDamage_Taunt(CombatAttributeType_Taunt, 3.0f).Execute(defender);
    CombatAttributeInfluenceDamage_Fear(CombatAttributeType_Fear, 1.2345f).Execute(defender);
    CombatAttributeInfluenceDamage_Confusion(CombatAttributeType_Confusion, 0.0f).Execute(defender);
    EXPECT_EQ(defender.calls, (std::vector<std::string>{"cooldown 2500.000000", "taunt 3.000000",
                                                        "fear 1234.000000"}));

    // Life leech percents from separate hits add up: 15 + 5 = 20.
    CombatAttributeAbsDamage_LifeLeech(CombatAttributeType_LifeLeach, 15.0f).Execute(defender);
    CombatAttributeAbsDamage_LifeLeech(CombatAttributeType_LifeLeach, 5.0f).Execute(defender);
    EXPECT_FLOAT_EQ(defender.GetCombatManager().GetLifeLeechPercent(), 20.0f);
}

TEST_F(CombatAttributeKinds, AConversionTakesOnlyWithinFiveLevelsOfALivingCaster)
{
    auto* caster = GAME::Test::New<Character>();
    caster->Load(GAME::Test::Record("charLevel = 5"));
    // Process with the caster is what records the caster for the later joins.
    CombatAttributeInfluenceDamage_Convert convert(CombatAttributeType_Convert, 2.0f);
    convert.Process(*caster, 0.0f, 0.0f, 0.0f, 0.0f);

    // Level 11 is 6 above the caster's level 5, one more than is allowed, so nothing is called.
    RecordingDefender tooHigh;
    tooHigh.Load(GAME::Test::Record("charLevel = 11"));
    convert.Execute(tooHigh);
    EXPECT_TRUE(tooHigh.calls.empty());
    RecordingDefender defender;
    defender.Load(GAME::Test::Record("charLevel = 10"));
    // Level 10 is exactly 5 above; the defender joins the caster, converted, for 2 seconds as 2000
    // ms.
    convert.Execute(defender);
    ASSERT_EQ(defender.calls.size(), 1u);
    EXPECT_EQ(defender.calls[0],
              "join " + std::to_string(caster->GetObjectId()) + " converted 2000.000000");

    ObjectManager::Instance().DestroyObjectEx(caster, "test", 1);
    ObjectManager::Instance().ProcessDestroyedObjects();
    convert.Execute(defender);
    EXPECT_EQ(defender.calls.size(), 1u) << "a caster that is gone converts nobody";
}

TEST(CombatAttributeOverTime, DurationFixedAndReflexGoToTheDefendersTracks)
{
    Character defender;
    // 10 per second for 2 seconds makes 20 ticks of 1; the run-speed level and the 1.5-second stun
    // (15 ticks) go to fixed tracks; a freeze of 0 seconds makes no track.
    CombatAttributeDurDamage(CombatAttributeType_Poison, 10.0f, 2.0f).Execute(defender);
    CombatAttributeDurFixedDamage(CombatAttributeType_RunSpeed, 30.0f, 0.5f).Execute(defender);
    CombatAttributeReflexDamage(CombatAttributeType_Stun, 1.5f).Execute(defender);
    CombatAttributeReflexDamage(CombatAttributeType_Freeze, 0.0f).Execute(defender);
    DurationDamageManager& overTime = defender.GetDurationDamageMgr();
    overTime.EndAttack();
    ASSERT_EQ(overTime.GetTracks().size(), 1u);
    EXPECT_EQ(overTime.GetTracks()[0].GetActiveTicks(), std::vector<float>(20, 1.0f));
    EXPECT_FLOAT_EQ(overTime.GetFixedDamage(CombatAttributeType_RunSpeed), 30.0f);
    ASSERT_EQ(overTime.GetFixedTracks().size(), 2u);
    EXPECT_EQ(overTime.GetFixedTracks()[1].GetActiveTicks(), std::vector<float>(15, 1.0f));
    EXPECT_FLOAT_EQ(overTime.GetFixedDamage(CombatAttributeType_Freeze), 0.0f);

    // Fixed damage over time adds nothing to either total.
    EXPECT_EQ(Totals(CombatAttributeDurFixedDamage(CombatAttributeType_RunSpeed, 30.0f, 1.0f)),
              std::make_pair(0.0f, 0.0f));
}

std::unique_ptr<CombatAttribute> Damage(CombatAttributeType type, float value)
{
    return std::make_unique<CombatAttributeAbsDamage>(type, value);
}

std::unique_ptr<CombatAttribute> Resistance(CombatAttributeType type, float value)
{
    return std::make_unique<CombatAttributeAbsDefense>(type, value);
}

std::unique_ptr<CombatAttribute> Armour(float protection, CombatAttributeRegion region)
{
    return std::make_unique<CombatAttributeDefense_AbsorptionProtection>(50.0f, protection, region);
}

// A chance of 0 always succeeds and leaves the generator's state untouched.
TEST(CombatAttributeAccumulatorChance, ZeroSkipsTheDrawOthersRollOnTheAttackSequence)
{
    CombatAttributeAccumulator accumulator;
    accumulator.SetSeed(1234);
    RandomUniform reference;
    reference.Seed(1234);
    EXPECT_TRUE(accumulator.EvaluateChance(0.0f));
    EXPECT_EQ(accumulator.GetRandomGen().GetState(), reference.GetState());

    // Any other chance draws one IGenerate(0, 100) and succeeds when the roll is not above the
    // chance, so the roll itself passes and a roll minus 0.5 fails.
    const int roll = reference.IGenerate(0, 100);
    EXPECT_TRUE(accumulator.EvaluateChance(static_cast<float>(roll)));
    EXPECT_TRUE(accumulator.EvaluateChance(100.0f));
    reference.IGenerate(0, 100);
    const int third = reference.IGenerate(0, 100);
    EXPECT_FALSE(accumulator.EvaluateChance(static_cast<float>(third) - 0.5f));
    EXPECT_FALSE(accumulator.EvaluateChance(-5.0f));
    reference.IGenerate(0, 100);
    EXPECT_EQ(accumulator.GetRandomGen().GetState(), reference.GetState()) << "-5 still draws";
}

TEST(CombatAttributeAccumulatorDefense, ResistancesOfOneTypeMergeArmourPiecesStayApartNoneIsDamage)
{
    CombatAttributeAccumulator accumulator;
    // The two fire resistances merge into one entry of 25; null attributes are skipped, and
    // defenses alone leave the accumulator empty.
    accumulator.AddDefense(Resistance(CombatAttributeType_Fire, 10.0f));
    accumulator.AddDefense(Resistance(CombatAttributeType_Cold, 5.0f));
    accumulator.AddDefense(Resistance(CombatAttributeType_Fire, 15.0f));
    accumulator.AddDefense(nullptr);
    accumulator.AddDamage(nullptr);
    EXPECT_TRUE(accumulator.IsEmpty()) << "defenses are no damage";
    // Each armour piece stays its own entry, so five defenses are held: fire, cold, two armour
    // pieces and poison.
    accumulator.AddDefense(Armour(20.0f, CombatAttributeRegion_Head));
    accumulator.AddDefense(Armour(30.0f, CombatAttributeRegion_Legs));
    accumulator.AddDefense(
        std::make_unique<CombatAttributeDurDefense>(CombatAttributeType_Poison, 40.0f));
    EXPECT_EQ(accumulator.GetDefenses().size(), 5u);
    EXPECT_FLOAT_EQ(accumulator.GetTotalDefenseType(CombatAttributeType_Fire), 25.0f);
    EXPECT_FLOAT_EQ(accumulator.GetTotalDefenseType(CombatAttributeType_AbsorptionProtection),
                    50.0f);
    // Resistance over time counts nothing towards the total.
    EXPECT_FLOAT_EQ(accumulator.GetTotalDefenseType(CombatAttributeType_Poison), 0.0f);
}

TEST(CombatAttributeAccumulatorDefense, ExecuteDefenseReducesDamageAndIsSpent)
{
    CombatAttributeAccumulator accumulator;
    accumulator.AddDamage(Damage(CombatAttributeType_Fire, 200.0f));
    accumulator.AddDamage(Damage(CombatAttributeType_Cold, 100.0f));
    accumulator.AddDefense(Resistance(CombatAttributeType_Fire, 25.0f));
    // The 25 % fire resistance turns 200 into 150 and leaves cold alone; the defenses are used up.
    accumulator.ExecuteDefense();
    EXPECT_TRUE(accumulator.GetDefenses().empty());
    EXPECT_FLOAT_EQ(Totals(accumulator).first, 150.0f + 100.0f);
}

TEST(CombatAttributeAccumulatorProcess, ModifierActsOnceScaleZeroIsNoneAndFlatIsNotForElements)
{
    Character who;
    CombatAttributeAccumulator accumulator;
    accumulator.AddDamage(Damage(CombatAttributeType_Fire, 10.0f));
    accumulator.AddDamageModifier(
        std::make_unique<CombatAttributeAbsDamageMod>(CombatAttributeType_Fire, 50.0f));
    accumulator.AddDamageModifier(
        std::make_unique<CombatAttributeAbsDamageMod>(CombatAttributeType_Cold, 300.0f));
    // The modifier lifts fire to 15 and is then reset, so the second Process adds nothing.
    accumulator.ProcessDamage(who, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Totals(accumulator).first, 15.0f);
    accumulator.ProcessDamage(who, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Totals(accumulator).first, 15.0f) << "the modifier was reset";
    // Scales are percents of the value: 15 × 200 % = 30, and the flat 7 is not added to fire.
    accumulator.ProcessDamage(who, 200.0f, 7.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Totals(accumulator).first, 30.0f);
    // 30 × 50 % = 15, minus 10 % gives 13.5, minus 5 gives 8.5.
    accumulator.ProcessDamage(who, 50.0f, 0.0f, 10.0f, 5.0f);
    EXPECT_FLOAT_EQ(Totals(accumulator).first, 8.5f);
    // A negative scale drives the value below zero, and it stops at 0.
    accumulator.ProcessDamage(who, -50.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Totals(accumulator).first, 0.0f);
}

TEST(CombatAttributeAccumulatorDamage, ScaleReduceAndFilterKeepingOrder)
{
    CombatAttributeAccumulator accumulator;
    accumulator.AddDamage(Damage(CombatAttributeType_Fire, 80.0f));
    accumulator.AddDamage(
        std::make_unique<CombatAttributeReflexDamage>(CombatAttributeType_Poison, 9.0f));
    accumulator.AddDamage(
        std::make_unique<CombatAttributeDurDamage>(CombatAttributeType_Poison, 20.0f, 3.0f));
    // A scale of 0 or −50 is ignored; 50 halves, then 25 % comes off: fire 80 → 40 → 30 and poison
    // 20 → 10 → 7.5, while the reflex damage counts toward neither total.
    accumulator.ScaleDamage(0.0f);
    accumulator.ScaleDamage(-50.0f);
    accumulator.ScaleDamage(50.0f);
    accumulator.ReduceDamage(25.0f);
    EXPECT_EQ(Totals(accumulator), std::make_pair(30.0f, 7.5f));

    // Only the reflex damage is removed, and the order of the rest is kept, so poison over time
    // moves to the second place.
    accumulator.FilterReflectDamage();
    ASSERT_EQ(accumulator.GetDamage().size(), 2u);
    EXPECT_EQ(accumulator.GetDamage()[1]->GetType(), CombatAttributeType_Poison);
    EXPECT_FLOAT_EQ(accumulator.ProcessBluntDamageModifier(2.0f), 0.0f);
}

TEST(CombatAttributeAccumulatorCopy, ClonesEveryListReplacesTheTargetAndSurvivesItself)
{
    CombatAttributeAccumulator source;
    source.SetSeed(99);
    source.AddDamage(Damage(CombatAttributeType_Fire, 60.0f));
    source.AddDamageModifier(
        std::make_unique<CombatAttributeAbsDamageMod>(CombatAttributeType_Fire, 10.0f));
    source.AddDefense(Resistance(CombatAttributeType_Fire, 5.0f));
    source.AddDefenseModifier(
        std::make_unique<CombatAttributeAbsDefenseMod>(CombatAttributeType_Fire, 10.0f));
    // This draw moves the source's generator past its first roll before the copy is made.
    const int firstRoll = source.GetRandomGen().IGenerate(0, 100);

    CombatAttributeAccumulator copy;
    copy.AddDamage(Damage(CombatAttributeType_Cold, 1.0f));
    // Assignment replaces the copy's own cold damage rather than adding to it.
    copy = source;
    const CombatAttributeAccumulator& alias = copy;
    // Assigning the copy to itself through a reference must leave its lists whole.
    copy = alias;
    // The copy draws the roll the source drew first, so its generator starts again from the seed
    // rather than from the source's current state.
    EXPECT_EQ(copy.GetRandomGen().IGenerate(0, 100), firstRoll);
    ASSERT_EQ(copy.GetDamage().size(), 1u);
    EXPECT_NE(copy.GetDamage()[0].get(), source.GetDamage()[0].get());
    EXPECT_EQ(std::make_tuple(copy.GetDamageModifiers().size(), copy.GetDefenses().size(),
                              copy.GetDefenseModifiers().size()),
              std::make_tuple(1u, 1u, 1u));

    // Scaling the source leaves the copy at 60, so the copy holds its own attributes.
    source.ScaleDamage(50.0f);
    EXPECT_FLOAT_EQ(Totals(copy).first, 60.0f);
    const CombatAttributeAccumulator constructed(copy);
    EXPECT_EQ(constructed.GetDamage().size(), 1u);
}

TEST(ParametersCombatTest, DrawsSevenValuesAdvancesTheCallerBySevenAndSeedsWithTheFirst)
{
    // The seven expected values and the final state all follow from the seed 12345.
    RandomUniform generator = Seeded(12345);
    ParametersCombat parameters(generator);

    const AttackRandoms& r = parameters.randoms;
    EXPECT_EQ((std::vector<uint32_t>{r.r0, r.r1, r.r2, r.r3, r.r4, r.r5, r.r6}),
              (std::vector<uint32_t>{27326, 30635, 18738, 21726, 16265, 14079, 21291}));
    EXPECT_EQ(generator.GetState(), 1395453353u);

    // The accumulator's seed is the first drawn value.
    EXPECT_EQ(parameters.attributes.GetSeed(), 27326u);
}

TEST(DurationDamageTrack, DurationMakesTruncatedTickCountOfATenthPerSecondWithinTheCap)
{
    DurationDamageTrack shortTrack(1, CombatAttributeType_Fire);
    // 0.7f × 10 is just under 7, so truncation leaves 6 ticks of 10 / 10 = 1.
    shortTrack.AddDamage({10.0f, 0.7f});
    EXPECT_EQ(shortTrack.GetPendingTicks(), std::vector<float>(6, 1.0f)) << "0.7f is 0.69999999";

    DurationDamageTrack twoSeconds(1, CombatAttributeType_Fire);
    twoSeconds.AddDamage({10.0f, 2.0f});
    twoSeconds.AddDamage({5.0f, 0.05f});
    EXPECT_EQ(twoSeconds.GetPendingTicks(), std::vector<float>(20, 1.0f))
        << "under a tenth of a second adds nothing";

    // Fixed tracks repeat the amount on every tick instead of spreading it out: 3 ticks of 30 plus
    // 2 of 20 give 50, 50, 30.
    FixedDurationDamageTrack slow(CombatAttributeType_RunSpeed);
    slow.AddDamage({30.0f, 0.3f});
    slow.AddDamage({20.0f, 0.2f});
    EXPECT_EQ(slow.GetPendingTicks(), std::vector<float>({50.0f, 50.0f, 30.0f}))
        << "fixed levels add whole";

    DurationDamageTrack huge(1, CombatAttributeType_Poison);
    // Both adds are cut to kMaxTicks, and their ticks add to 2 on every one of them.
    huge.AddDamage({10.0f, 1.0e30f});
    EXPECT_EQ(huge.GetPendingTicks().size(), size_t(DurationDamageTrack::kMaxTicks));
    huge.AddDamage({10.0f, std::numeric_limits<float>::infinity()});
    EXPECT_EQ(huge.GetPendingTicks().size(), size_t(DurationDamageTrack::kMaxTicks));
    EXPECT_FLOAT_EQ(huge.GetPendingTicks().back(), 2.0f);

    DurationDamageTrack none(1, CombatAttributeType_Poison);
    // A NaN or negative duration adds no ticks.
    none.AddDamage({10.0f, std::numeric_limits<float>::quiet_NaN()});
    none.AddDamage({10.0f, -3.0f});
    EXPECT_TRUE(none.GetPendingTicks().empty());
}

TEST(DurationDamageTrack, ALaterCommitKeepsTheLargerOfEachTick)
{
    DurationDamageTrack track(1, CombatAttributeType_Poison);
    // Four ticks of 2 become active.
    track.AddDamage({20.0f, 0.4f});
    track.CommitPending();
    track.AddDamage({50.0f, 0.3f});
    track.AddDamage({10.0f, 0.6f});
    track.CommitPending();
    // The pending 5, 5, 5 plus six 1s give 6, 6, 6, 1, 1, 1; against the active 2s the larger
    // wins, and where there was no active tick the pending value stands.
    EXPECT_EQ(track.GetActiveTicks(), std::vector<float>({6.0f, 6.0f, 6.0f, 2.0f, 1.0f, 1.0f}));
}

TEST(DurationDamageTrack, ATickNeedsMoreThanAHundredMillisecondsAndLongFramesMakeSeveral)
{
    DurationDamageTrack track(1, CombatAttributeType_Poison);
    track.AddDamage({10.0f, 1.0f});
    track.CommitPending();

    // Exactly 100 ms makes no tick; one more millisecond makes one and keeps 1 ms.
    track.AdvanceTime(100);
    EXPECT_FLOAT_EQ(track.GetDamage(), 0.0f);
    track.ConsumeDueTicks();
    track.AdvanceTime(1);
    EXPECT_FLOAT_EQ(track.GetDamage(), 1.0f);
    track.ConsumeDueTicks();

    track.AdvanceTime(349); // 1 + 349: three ticks, 50 ms kept
    EXPECT_FLOAT_EQ(track.GetDamage(), 3.0f);
    track.ConsumeDueTicks();
    track.AdvanceTime(50);
    EXPECT_FLOAT_EQ(track.GetDamage(), 0.0f) << "50 kept + 50 is not more than 100";
    track.AdvanceTime(51);
    EXPECT_FLOAT_EQ(track.GetDamage(), 1.0f);

    // 10 ticks in all, 4 consumed and one already due, so the rest of the track comes due at once:
    // 6.
    track.AdvanceTime(std::numeric_limits<int32_t>::max());
    EXPECT_FLOAT_EQ(track.GetDamage(), 6.0f) << "more due than left deals what is left";
    track.ConsumeDueTicks();
    EXPECT_TRUE(track.IsFinished());
}

TEST(DurationDamageTrack, AppendTicksTakesFiniteRunsWithinTheCapOnly)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    DurationDamageTrack track(1, CombatAttributeType_Fire);
    // NaN or infinite amounts, a negative or NaN count, and counts above 36000 are all refused and
    // append nothing.
    EXPECT_FALSE(track.AppendTicks(nan, 3.0f));
    EXPECT_FALSE(track.AppendTicks(inf, 3.0f));
    EXPECT_FALSE(track.AppendTicks(2.0f, -1.0f));
    EXPECT_FALSE(track.AppendTicks(2.0f, 36001.0f));
    EXPECT_FALSE(track.AppendTicks(2.0f, nan));
    EXPECT_TRUE(track.GetActiveTicks().empty());

    // The count is truncated, so 2.9 appends two ticks; a count of 0 still succeeds and appends
    // none.
    EXPECT_TRUE(track.AppendTicks(2.0f, 2.9f));
    EXPECT_TRUE(track.AppendTicks(7.0f, 0.0f));
    EXPECT_EQ(track.GetActiveTicks(), std::vector<float>({2.0f, 2.0f}));
    // Two full runs of 36000 still leave only kMaxTicks ticks.
    EXPECT_TRUE(track.AppendTicks(3.0f, 36000.0f));
    EXPECT_TRUE(track.AppendTicks(3.0f, 36000.0f));
    EXPECT_EQ(track.GetActiveTicks().size(), size_t(DurationDamageTrack::kMaxTicks));
}

TEST(DurationDamageTrack, ReplicaRunsCutAtEachChangeAndLeaveOutNothing)
{
    DurationDamageTrack track(1, CombatAttributeType_Fire);
    // Each value goes in as a run of one tick.
    for (const float tick : {0.0f, 0.0f, 5.0f, 5.0f, 5.0f, 2.0f, 0.0f, -1.0f, 2.0f})
        track.AppendTicks(tick, 1.0f);
    EXPECT_EQ(track.GetReplicaRuns(),
              (std::vector<DurationDamageInfo>{{5.0f, 3.0f}, {2.0f, 1.0f}, {2.0f, 1.0f}}));
    // Equal neighbours join into one run, the two 2s with other values between them stay separate
    // runs, and the zeros and the −1 give no run of their own; an empty track gives no runs.
    EXPECT_TRUE(DurationDamageTrack(1, CombatAttributeType_Fire).GetReplicaRuns().empty());
}

class DurationDamageManagerTest : public GAME::Test::CombatGameFixture {
protected:
    void SetUp() override
    {
        CombatGameFixture::SetUp();
        // The victim gets 100 life and 200 mana; the attacker is only an id, never loaded.
        victim = MakeCharacter(true);
        attacker = MakeCharacter()->GetObjectId();
    }

    static Character* MakeCharacter(bool ready = false)
    {
        auto* character = GAME::Test::New<Character>();
        if (ready)
            Ready(*character, "characterLife = 100\ncharacterMana = 200");
        return character;
    }

    DurationDamageManager& Dot() { return victim->GetDurationDamageMgr(); }

    struct Hit {
        CombatAttributeType type;
        float amount, seconds;
        bool fixed = false;
    };

    void Attack(uint32_t by, std::initializer_list<Hit> hits)
    {
        // The attacker is set first because the victim's combat manager keys each new track by it.
        victim->GetCombatManager().SetAttacker(by);
        for (const Hit& hit : hits) {
            if (hit.fixed)
                Dot().AddFixedDamage(hit.type, hit.amount, hit.seconds);
            else
                Dot().AddDamage(hit.type, hit.amount, hit.seconds);
        }
        // EndAttack is what moves the added ticks onto the tracks.
        Dot().EndAttack();
    }

    float CreditedTo(uint32_t id) const
    {
        // Damage the game engine has credited to this attacker against the victim.
        return gGameEngine->GetDamageByAttacker(id, victim->GetObjectId());
    }

    Character* victim = nullptr;
    uint32_t attacker = 0;
};

TEST_F(DurationDamageManagerTest, PoisonDealsTwentyTicksOfOneAndPoisonsUntilTheLast)
{
    // After 1000 ms ten ticks are left; the next 1000 ms deals the last of 20 ticks of 1, removes
    // the track and ends the poison.
    Attack(attacker, {{CombatAttributeType_Poison, 10.0f, 2.0f}});
    Dot().Update(1000);
    EXPECT_TRUE(Dot().IsPoisoned());
    Dot().Update(1000);
    EXPECT_FLOAT_EQ(victim->GetCurrentLife(), 80.0f);
    EXPECT_FALSE(Dot().IsPoisoned());
    EXPECT_TRUE(Dot().GetTracks().empty());
    EXPECT_FLOAT_EQ(CreditedTo(attacker), 20.0f);
}

TEST_F(DurationDamageManagerTest, EachAttackerHasItsOwnTrackAndIsCreditedWithItsTicks)
{
    const uint32_t second = MakeCharacter()->GetObjectId();
    // The second attacker's 5 per second for 1 second gives 10 ticks of 0.5 on its own track.
    Attack(attacker, {{CombatAttributeType_Poison, 10.0f, 1.0f}});
    Attack(second, {{CombatAttributeType_Poison, 5.0f, 1.0f}});
    ASSERT_EQ(Dot().GetTracks().size(), 2u);

    // 1001 ms is more than 1000, so all 10 ticks of each track come due: life 100 − 10 − 5 = 85.
    Dot().Update(1001);
    EXPECT_FLOAT_EQ(CreditedTo(attacker), 10.0f);
    EXPECT_FLOAT_EQ(CreditedTo(second), 5.0f);
    EXPECT_FLOAT_EQ(victim->GetCurrentLife(), 85.0f);
}

class StopAll final : public CombatFilter {
public:
    // Every amount passed through this filter comes out as 0, while invulnerability is never
    // claimed.
    float ModifyDamage(float, CombatAttributeType) override { return 0.0f; }
    bool ProvidesInvulnerability(const std::vector<std::string>&) const override { return false; }
};

TEST_F(DurationDamageManagerTest, LeechTicksDrainTheirPoolAndGiveTheAttackerWhatWasThere)
{
    Character* leech = MakeCharacter(true);
    leech->SubtractLife(50.0f, PlayStatsDamageType{});
    leech->SetCurrentMana(20.0f);
    const uint32_t later = MakeCharacter()->GetObjectId();
    victim->SetCurrentMana(5.0f);
    // 80 for 0.1 seconds is one tick of 8 against a pool of only 5.
    Attack(leech->GetObjectId(), {{CombatAttributeType_ManaLeach, 80.0f, 0.1f}});
    victim->GetCombatManager().SetAttacker(later);
    // The mana leech tick leaves life and credit as they were; the later attacker set just before
    // is kept.
    Dot().Update(101);
    EXPECT_FLOAT_EQ(victim->GetCurrentLife(), 100.0f);
    EXPECT_FLOAT_EQ(CreditedTo(leech->GetObjectId()), 0.0f);
    EXPECT_EQ(victim->GetCombatManager().GetAttackerId(), later)
        << "a mana leech tick leaves the attacker alone";
    victim->GetCharacterBio().Update(*victim, 1); // spent mana drains here
    EXPECT_FLOAT_EQ(victim->GetCurrentMana(), 0.0f);
    EXPECT_FLOAT_EQ(leech->GetCurrentMana(), 25.0f) << "8 leeched from 5 gives 5";

    // 30 for 0.2 seconds is two ticks of 3; the first tick credits 3, makes the leech the attacker
    // and heals it from 50 to 53.
    Attack(leech->GetObjectId(), {{CombatAttributeType_LifeLeach, 30.0f, 0.2f}});
    victim->GetCombatManager().SetAttacker(later);
    Dot().Update(101);
    EXPECT_FLOAT_EQ(victim->GetCurrentLife(), 97.0f);
    EXPECT_FLOAT_EQ(CreditedTo(leech->GetObjectId()), 3.0f);
    EXPECT_EQ(victim->GetCombatManager().GetAttackerId(), leech->GetObjectId());
    EXPECT_FLOAT_EQ(leech->GetCurrentLife(), 53.0f);

    // The filter turns the second tick into 0, and the leech gains nothing from it.
    StopAll shield;
    victim->AddCombatFilter(&shield);
    Dot().Update(100);
    victim->RemoveCombatFilter(&shield);
    EXPECT_FLOAT_EQ(victim->GetCurrentLife(), 97.0f);
    EXPECT_FLOAT_EQ(leech->GetCurrentLife(), 53.0f) << "a refused tick gives nothing";
}

TEST_F(DurationDamageManagerTest, StrongestInvoluntaryStateShowsAndTheNextTakesOver)
{
    // Both are fixed states of level 1: stun for 10 ticks and immobilize for 5.
    Attack(attacker, {{CombatAttributeType_Stun, 1.0f, 1.0f, true},
                      {CombatAttributeType_Immobilize, 1.0f, 0.5f, true}});
    // While both are active, immobilize is the one shown.
    Dot().Update(50);
    EXPECT_EQ(Dot().GetInvoluntaryEffect(), CombatAttributeType_Immobilize);
    Dot().Update(500); // the last immobilize tick is consumed after the state is chosen
    EXPECT_EQ(Dot().GetInvoluntaryEffect(), CombatAttributeType_Immobilize);
    Dot().Update(1);
    EXPECT_EQ(Dot().GetInvoluntaryEffect(), CombatAttributeType_Stun);
    Dot().Update(500);
    Dot().Update(1);
    EXPECT_EQ(Dot().GetInvoluntaryEffect(), CombatAttributeType_Unknown);
}

TEST_F(DurationDamageManagerTest, SpeedLevelChangesAreNoticedOnceAndSlowsAreNotCapped)
{
    // A run speed of 150 is held as 150, not cut down.
    Attack(attacker, {{CombatAttributeType_RunSpeed, 150.0f, 0.2f, true},
                      {CombatAttributeType_OffensiveAbility, 130.0f, 0.2f, true}});
    EXPECT_FLOAT_EQ(Dot().GetFixedDamage(CombatAttributeType_RunSpeed), 150.0f);
    // The level runs out after it is read at 202 ms, noticed at the next update.
    const std::pair<int32_t, bool> steps[] = {{1, true}, {1, false}, {200, false}, {1, true}};
    for (const auto& [ms, noticed] : steps) {
        Dot().Update(ms);
        EXPECT_EQ(Dot().GetSpeedUpdate(), noticed) << ms;
    }
    EXPECT_FLOAT_EQ(Dot().GetFixedDamage(CombatAttributeType_RunSpeed), 0.0f);
}

TEST_F(DurationDamageManagerTest, NothingLandsOnAnInvincibleOwnerOrWithoutAmountOrDuration)
{
    // Zero amounts, zero or negative durations, types outside the table and an invincible owner
    // each add nothing.
    Dot().AddDamage(CombatAttributeType_Fire, 0.0f, 2.0f);
    Dot().AddDamage(CombatAttributeType_Fire, 10.0f, -1.0f);
    Dot().AddFixedDamage(CombatAttributeType_Stun, 1.0f, 0.0f);
    Dot().AddDamage(static_cast<CombatAttributeType>(46), 10.0f, 2.0f); // no such kind
    Dot().AddFixedDamage(static_cast<CombatAttributeType>(-1), 1.0f, 2.0f);
    victim->SetInvincible(true);
    Dot().AddDamage(CombatAttributeType_Fire, 10.0f, 2.0f);
    Dot().AddFixedDamage(CombatAttributeType_Stun, 1.0f, 2.0f);
    EXPECT_TRUE(Dot().GetTracks().empty());
    EXPECT_TRUE(Dot().GetFixedTracks().empty());
}

TEST_F(DurationDamageManagerTest, DelayedClearEmptiesAfterTwoHundredFiftyMsThenEndsTheState)
{
    Attack(attacker, {{CombatAttributeType_Poison, 10.0f, 5.0f},
                      {CombatAttributeType_Freeze, 1.0f, 5.0f, true}});
    Dot().Update(1);
    EXPECT_EQ(Dot().GetInvoluntaryEffect(), CombatAttributeType_Freeze);
    // Arms a countdown of 250 ms: 200 ms leaves the tracks, and the next 50 ms empties them.
    Dot().DelayedClearHack();
    Dot().Update(100);
    Dot().Update(100);
    EXPECT_EQ(Dot().GetTracks().size(), 1u);
    Dot().Update(50);
    EXPECT_TRUE(Dot().GetTracks().empty());
    EXPECT_TRUE(Dot().GetFixedTracks().empty());
    // The freeze state ends one Update after the tracks were emptied.
    Dot().Update(1);
    EXPECT_EQ(Dot().GetInvoluntaryEffect(), CombatAttributeType_Unknown);

    // The countdown is spent, so a new attack lasts its full time.
    Attack(attacker, {{CombatAttributeType_Poison, 10.0f, 5.0f}});
    Dot().Update(1000);
    EXPECT_EQ(Dot().GetTracks().size(), 1u) << "the countdown is spent until armed again";
}

std::vector<uint8_t> Encode(const std::function<void(NetPacketOutBuffer&)>& write)
{
    GAME::Test::BareCarrier carrier;
    NetPacketOutBuffer out(carrier);
    write(out);
    out.Done();
    // Only the bytes after the packet header are returned, so tests compare payload alone.
    return std::vector<uint8_t>(carrier.GetOutBuffer() + NetPacketHeader::kSize,
                                carrier.GetOutBuffer() + carrier.GetOutBufferSize());
}

// Little-endian words, floats by their bits.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    // Each word is written lowest byte first.
    std::vector<uint8_t> bytes;
    for (const uint32_t word : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
    return bytes;
}

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

struct ReadResult {
    bool ok = false, failed = false;
    std::vector<DurationDamageReplication> damage;
    std::vector<FixedDurationDamageReplication> fixed;
};

ReadResult ReadBoth(const std::vector<uint8_t>& bytes)
{
    GAME::Test::BareCarrier carrier;
    ReadResult result;
    NetPacketInBuffer in(carrier, bytes.data(), static_cast<int>(bytes.size()));
    // The fixed list is read only if the damage list was read.
    result.ok = DurationDamageReplication::ReadList(in, result.damage) &&
                FixedDurationDamageReplication::ReadList(in, result.fixed);
    result.failed = in.HasFailed();
    return result;
}

TEST_F(DurationDamageManagerTest, TicksReplicateAsRunsInTwentyEightBytesAndRebuildEqual)
{
    // Four different byte values make the order of the id's bytes show in the output.
    constexpr uint32_t kAttacker = 0x01020304;
    Attack(kAttacker, {{CombatAttributeType_Poison, 20.0f, 0.4f},
                       {CombatAttributeType_Stun, 1.0f, 0.3f, true}});
    // Committing 5, 5, 5 over 2, 2, 2, 2 leaves 5, 5, 5, 2.
    Attack(kAttacker, {{CombatAttributeType_Poison, 50.0f, 0.3f}});
    ASSERT_EQ(Dot().GetTracks()[0].GetActiveTicks(), (std::vector<float>{5.0f, 5.0f, 5.0f, 2.0f}));

    std::vector<DurationDamageReplication> damage;
    std::vector<FixedDurationDamageReplication> fixed;
    Dot().GetDamageReplica(damage);
    Dot().GetFixedDamageReplica(fixed);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0].runs, (std::vector<DurationDamageInfo>{{5.0f, 3.0f}, {2.0f, 1.0f}}));
    const std::vector<uint8_t> record =
        Encode([&](NetPacketOutBuffer& out) { damage[0].Write(out); });
    // One leading word, the attacker id, the run count 2, then each run's amount and count as
    // float bits: 7 words, 28 bytes.
    EXPECT_EQ(record, Words({7, kAttacker, 2, Bits(5.0f), Bits(3.0f), Bits(2.0f), Bits(1.0f)}));
    // The fixed record has no attacker word: a leading word, one run, amount 1 and count 3.
    EXPECT_EQ(Encode([&](NetPacketOutBuffer& out) { fixed[0].Write(out); }),
              Words({34, 1, Bits(1.0f), Bits(3.0f)}));

    const ReadResult read = ReadBoth(Encode([&](NetPacketOutBuffer& out) {
        DurationDamageReplication::WriteList(out, damage);
        FixedDurationDamageReplication::WriteList(out, fixed);
    }));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.damage, damage);
    EXPECT_EQ(read.fixed, fixed);

    DurationDamageManager& rebuilt = MakeCharacter()->GetDurationDamageMgr();
    rebuilt.SetDamageReplica(read.damage);
    rebuilt.SetFixedDamageReplica(read.fixed);
    ASSERT_EQ(rebuilt.GetTracks().size(), 1u);
    EXPECT_EQ(rebuilt.GetTracks()[0].GetAttackerId(), kAttacker);
    EXPECT_EQ(rebuilt.GetTracks()[0].GetActiveTicks(), Dot().GetTracks()[0].GetActiveTicks());
    EXPECT_EQ(rebuilt.GetFixedTracks()[0].GetActiveTicks(), std::vector<float>(3, 1.0f));

    // A second replica appends to the existing track: 4 + 4 = 8 ticks.
    rebuilt.SetDamageReplica(read.damage);
    EXPECT_EQ(rebuilt.GetTracks()[0].GetActiveTicks().size(), 8u) << "replicas add";
}

TEST_F(DurationDamageManagerTest, ALyingListIsRefusedWholeAndCountsOfZeroOrLessReadAsNone)
{
    // Read as signed, both the run count of the one record and the count of the fixed list are
    // below zero, so both read as empty and the read succeeds.
    const ReadResult none = ReadBoth(Words({1, 7, 9, 0xFFFFFFFB, 0x80000000}));
    ASSERT_TRUE(none.ok);
    ASSERT_EQ(none.damage.size(), 1u);
    EXPECT_TRUE(none.damage[0].runs.empty());
    EXPECT_TRUE(none.fixed.empty());

    // A good first record, the second given, and no fixed records.
    const auto withSecond = [](std::initializer_list<uint32_t> second) {
        // One record list of two, whose first record has a single run of amount 2 over 3 ticks.
        std::vector<uint8_t> bytes = Words({2, 7, 9, 1, Bits(2.0f), Bits(3.0f)});
        for (const std::vector<uint8_t>& tail : {Words(second), Words({0})})
            bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // For every lie the read fails, the buffer reports failure and both lists stay empty, even the
    // good first record.
    const std::vector<std::vector<uint8_t>> lies = {
        withSecond({6, 9, 1000, Bits(1.0f), Bits(1.0f)}),  // more runs than bytes
        withSecond({46, 9, 1, Bits(1.0f), Bits(1.0f)}),    // no such kind
        withSecond({0xFFFFFFFF, 9, 0}),                    // nor this
        withSecond({6, 9, 1, Bits(nan), Bits(1.0f)}),      // amount not a number
        withSecond({6, 9, 1, Bits(inf), Bits(1.0f)}),      // nor finite
        withSecond({6, 9, 1, Bits(1.0f), Bits(-1.0f)}),    // negative length
        withSecond({6, 9, 1, Bits(1.0f), Bits(36001.0f)}), // past the cap
        Words({1, 6, 9, 1, Bits(1.0f)}),                   // a run cut short
        Words({1000, 7, 9, 0}),                            // more records than bytes
        Words({0, 1, 46, 0}),                              // a fixed record of no kind
    };
    for (size_t i = 0; i < lies.size(); ++i) {
        const ReadResult read = ReadBoth(lies[i]);
        EXPECT_FALSE(read.ok) << "lie " << i;
        EXPECT_TRUE(read.failed) << "lie " << i;
        EXPECT_TRUE(read.damage.empty()) << "lie " << i;
        EXPECT_TRUE(read.fixed.empty()) << "lie " << i;
    }
    // A count of exactly 36000 is accepted, where 36001 was refused.
    const ReadResult truth = ReadBoth(withSecond({6, 9, 1, Bits(1.0f), Bits(36000.0f)}));
    EXPECT_TRUE(truth.ok);
    EXPECT_EQ(truth.damage.size(), 2u);
}

TEST_F(DurationDamageManagerTest, ReplicasWithAnInvalidRecordApplyNothing)
{
    std::vector<DurationDamageReplication> damage = {
        {CombatAttributeType_Fire, 9, {{2.0f, 3.0f}}},
        {static_cast<CombatAttributeType>(46), 9, {{2.0f, 3.0f}}},
    };
    // One invalid record keeps the whole list from being applied, for plain and fixed tracks
    // alike.
    EXPECT_FALSE(Dot().SetDamageReplica(damage));
    EXPECT_TRUE(Dot().GetTracks().empty());
    EXPECT_FALSE(Dot().SetFixedDamageReplica(
        {{CombatAttributeType_Stun, {{1.0f, 2.0f}}}, {CombatAttributeType_Trap, {{1.0f, -2.0f}}}}));
    EXPECT_TRUE(Dot().GetFixedTracks().empty());

    damage.pop_back();
    // Two fire records from attacker 9 share one track, and their 3 + 36000 ticks are cut to
    // kMaxTicks.
    damage.push_back({CombatAttributeType_Fire, 9, {{4.0f, 36000.0f}}});
    Dot().SetDamageReplica(damage);
    ASSERT_EQ(Dot().GetTracks().size(), 1u) << "one kind and attacker, one track";
    EXPECT_EQ(Dot().GetTracks()[0].GetActiveTicks().size(), size_t(DurationDamageTrack::kMaxTicks));
}

TEST_F(DurationDamageManagerTest, ReplicaListsPastTheTickCapApplyNothing)
{
    std::vector<DurationDamageReplication> flood;
    // 3300 records of 36000 ticks each go past the cap on total ticks, so none of them is applied.
    for (uint32_t id = 0; id < 3300; ++id)
        flood.push_back({CombatAttributeType_Fire, id, {{1.0f, 36000.0f}}});
    EXPECT_FALSE(Dot().SetDamageReplica(flood));
    EXPECT_TRUE(Dot().GetTracks().empty());

    const DurationDamageReplication oneTick{CombatAttributeType_Cold, 10, {{1.0f, 1.0f}}};
    std::vector<DurationDamageReplication> full = {
        {CombatAttributeType_Fire, 9, {{1.0f, 36000.0f}}},
        {CombatAttributeType_Poison, 9, {{1.0f, 35999.0f}, {2.0f, 1.0f}}}};
    // The first two records exactly fill what is allowed, so one extra tick refuses the whole
    // list.
    full.push_back(oneTick);
    EXPECT_FALSE(Dot().SetDamageReplica(full));
    EXPECT_TRUE(Dot().GetTracks().empty());
    full.pop_back();
    EXPECT_TRUE(Dot().SetDamageReplica(full));
    EXPECT_EQ(Dot().GetTracks().size(), 2u);
    // Ticks already held count toward the limit, so even a list of one tick is refused.
    EXPECT_FALSE(Dot().SetDamageReplica({oneTick})) << "the ticks held count";
    EXPECT_EQ(Dot().GetTracks().size(), 2u);

    // The same limit on total ticks refuses all three fixed records.
    EXPECT_FALSE(Dot().SetFixedDamageReplica({{CombatAttributeType_Stun, {{1.0f, 36000.0f}}},
                                              {CombatAttributeType_Trap, {{1.0f, 36000.0f}}},
                                              {CombatAttributeType_Freeze, {{1.0f, 1.0f}}}}));
    EXPECT_TRUE(Dot().GetFixedTracks().empty());
}

} // namespace
} // namespace GAME
