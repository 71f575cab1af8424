/*
 * Tests area and aimed attack skills (the expanding radius wave, radius lightning, debuff casts,
 * direct spells, teleport and the staged chaos beam) plus buff auras, both timed and toggled. Each
 * skill is learnt by a caster whose owner records sent results, active-state updates, toggle
 * switches and mana spent. Most tests then feed those recorded results back through TargetResult
 * to check the hits that land. A second, non-controlling owner stands in for another machine's
 * copy of a skill. Auras are driven by Run, which advances the recorder's clock alongside each
 * update so pulse times can be asserted.
 */
#include "skills/Skill_AttackRadius.h"

#include "engine/ChaosBeam.h"
#include "skills/SkillSecondary.h"
#include "skills/Skill_AttackBuffRadius.h"
#include "skills/Skill_AttackRadiusLightning.h"
#include "skills/Skill_AttackSpell.h"
#include "skills/Skill_AttackSpellChaos.h"
#include "skills/Skill_AttackSpellTeleport.h"
#include "skills/Skill_BuffAttackRadiusDuration.h"
#include "skills/Skill_BuffOther.h"
#include "skills/Skill_BuffRadius.h"
#include "skills/Skill_BuffRadiusToggled.h"
#include "tests/support/SkillsFixture.h"

#include <cstdint>

namespace GAME::Test {

// Records how many targets each activation received instead of acting, so a test can count how
// often and how widely an aura triggers its secondaries.
class CountingSecondary : public SkillSecondary {
    GAME_DECLARE_CLASS(CountingSecondary)

public:
    void ActivateNow(Character&, uint32_t, const std::vector<uint32_t>& targets,
                     const WorldVec3&) override
    {
        // One entry per call, so three targets in one result gives {3}, while three separate calls
        // would give {1,1,1}.
        runs.push_back(targets.size());
    }
    std::vector<size_t> runs;
};
GAME_IMPLEMENT_CLASS(CountingSecondary, SkillSecondary);

namespace {

class Skill_AttackRadiusTest : public SkillsCasterFixture<> {
protected:
    void SetUp() override
    {
        SkillsCasterFixture::SetUp();
        // Both owners get enough mana for the 7-point cost in the charging test.
        owner.mana = 100.0f;
        // The mirror does not control its skills, which is how it stands for another machine's
        // copy.
        mirror.controlling = false;
        mirror.mana = 100.0f;
    }

    std::vector<std::vector<uint32_t>> Results() const { return owner.services.Targets(); }

    // A second owner used only by the charging test, to check that charging happens once on each
    // side.
    SkillsOwner mirror;
};

TEST_F(Skill_AttackRadiusTest, RadiusTimeZeroHitsEveryWaitingEnemyInTheFirstUpdate)
{
    // With no expansionTime, the wave covers its full radius of 6 on the first update.
    auto* skill = Learnt<Skill_AttackRadius>({"skillMaxLevel = 1", "skillTargetRadius = 6"});
    Target({0, 0, 1});
    Target({0, 0, 5});
    Target({0, 0, 9}); // outside the wave

    skill->ActivateNow(*caster, Name(), 0, At(0, 0));
    // Code 1 means the skill is busy while the wave runs.
    EXPECT_EQ(Available(*skill, true, true), Availability(false, 1));
    skill->Update(*caster, 1);
    ASSERT_EQ(Results().size(), 1u);
    // Only the two targets inside radius 6 are reported, together in a single result, and nothing
    // is left waiting.
    EXPECT_EQ(Results()[0].size(), 2u);
    EXPECT_TRUE(skill->GetWaitingTargets().empty());
}

TEST_F(Skill_AttackRadiusTest, WaveReachesEachEnemyAtItsDistanceAndDropsTheRestAtTheEnd)
{
    // 0.1 s: one unit per 100 ms.
    auto* skill = Learnt<Skill_AttackRadius>(
        {"skillMaxLevel = 1", "skillTargetRadius = 4", "expansionTime = 0.1"});
    const uint32_t near = Target({0, 0, 1})->GetObjectId();
    SkillsTarget* walker = Target({0, 0, 3.5f});
    skill->ActivateNow(*caster, Name(), 0, At(0, 0));
    // At one unit per 100 ms the wave front is at 1.5 after 150 ms, which reaches the target at 1
    // but not the one at 3.5.
    skill->Update(*caster, 150);
    ASSERT_EQ(Results().size(), 1u);
    EXPECT_EQ(Results()[0], std::vector<uint32_t>{near});
    // The walker moves to 9 before the front gets there, so it keeps waiting and is never reached.
    gEngine->GetWorld()->SetCoords(walker, WorldCoords(At(0, 9)));
    skill->Update(*caster, 200);
    EXPECT_EQ(skill->GetWaitingTargets().size(), 1u);
    // After 450 ms in total the front has passed radius 4, so the wave ends and drops its waiting
    // targets without reporting them.
    skill->Update(*caster, 100);
    EXPECT_EQ(Results().size(), 1u);
    EXPECT_TRUE(skill->GetWaitingTargets().empty());

    auto* victim = ObjectManager::Instance().GetObject<SkillsTarget>(near);
    skill->TargetResult(*caster, Results()[0], WorldCoords(At(0, 0)), 9, 0, false);
    EXPECT_EQ(victim->attacks.size(), 1u);
}

TEST_F(Skill_AttackRadiusTest, WaveChargesOnceOnEachMachine)
{
    const std::vector<std::string> wave{"Class = Skill_AttackRadius", "skillMaxLevel = 1",
                                        "skillTargetRadius = 4", "skillManaCost = 7"};
    auto* skill = Learnt<Skill_AttackRadius>(wave);
    auto* mirrored = MakeSkill<Skill_AttackRadius>(mirror, wave);
    mirrored->SetSkillLevel(1);
    skill->ActivateNow(*caster, Name(), 0, At(0, 0));
    ASSERT_EQ(owner.services.actives.size(), 1u);
    const SkillActiveState sent = owner.services.actives[0];
    // Activating only sends the active state and spends no mana yet.
    EXPECT_FLOAT_EQ(owner.manaSubtracted, 0.0f);

    for (Skill_AttackRadius* each : {skill, mirrored}) {
        // Each copy spends the mana when it receives the sent state, on either machine. Feeding it
        // its own now-inactive state afterwards must not spend again, so each owner totals 7
        // rather than 14.
        each->ReceiveActiveUpdate(caster, sent, false);
        EXPECT_FALSE(each->GetActiveState().active);
        each->ReceiveActiveUpdate(caster, each->GetActiveState(), false);
    }
    EXPECT_FLOAT_EQ(owner.manaSubtracted, 7.0f);
    EXPECT_FLOAT_EQ(mirror.manaSubtracted, 7.0f);
    mirrored->Update(*caster, 5000);
    // The mirrored copy never reports hits, even after a long update.
    EXPECT_TRUE(mirror.services.results.empty());
}

TEST_F(Skill_AttackRadiusTest, LightningThatNeverLandsStrikesAfterFiveSecondsAndOnce)
{
    database.WriteRecord("Records/Effects/Bolt.dbr", {"Class = Lightning", "numberOfBolts = 1",
                                                      "timeMin = 100", "timeMax = 100"});
    auto* skill = Learnt<Skill_AttackRadiusLightning>(
        {"skillMaxLevel = 1", "skillTargetRadius = 3", "lightningName = Records/Effects/Bolt.dbr"});
    SkillsTarget* chosen = Target({10, 0, 0});
    SkillsTarget* beside = Target({11, 0, 0});
    skill->ActivateNow(*caster, Name(), chosen->GetObjectId(), At(10, 0));
    ASSERT_EQ(Results().size(), 1u);
    // The activation report carries the chosen target's id in its weaponId field.
    EXPECT_EQ(owner.services.results[0].weaponId, chosen->GetObjectId());

    skill->TargetResult(*caster, Results()[0], WorldCoords(At(10, 0)),
                        owner.services.results[0].seed, chosen->GetObjectId(), false);
    // While the strike is pending the skill stays unavailable.
    EXPECT_FALSE(skill->SetAvailability(true, true));
    // The bolt effect never runs here, so after 5000 ms the skill strikes without it: once on the
    // chosen target and once on its neighbour 1 unit away inside radius 3. It then clears its
    // stored targets.
    skill->Update(*caster, 5000);
    EXPECT_EQ(chosen->attacks.size(), 1u);
    EXPECT_EQ(beside->attacks.size(), 1u);
    EXPECT_TRUE(skill->GetStoredTargets().empty());
}

TEST_F(Skill_AttackRadiusTest, DebuffsOutOfReachOrWithoutTargetsSendNothing)
{
    database.WriteRecord(
        "Records/Skills/Curse.dbr",
        {"Class = SkillBuff_Debuf", "skillMaxLevel = 1", "skillActiveDuration = 3"});
    auto* single = Learnt<Skill_AttackBuff>({"buffSkillName = Records/Skills/Curse.dbr"});
    SkillsTarget* far = Target({0, 0, 25});
    // A target 25 units away is out of range, so nothing is sent; the one at 5 gets a result but
    // no attack, since a debuff does not strike.
    single->ActivateNow(*caster, Name(), far->GetObjectId(), At(0, 25));
    EXPECT_TRUE(Results().empty());
    SkillsTarget* near = Target({0, 0, 5});
    single->ActivateNow(*caster, Name(), near->GetObjectId(), At(0, 5));
    ASSERT_EQ(Results().size(), 1u);
    EXPECT_EQ(near->attacks.size(), 0u);

    auto* radius = Learnt<Skill_AttackBuffRadius>({"buffSkillName = Records/Skills/Curse.dbr"});
    // The radius version sends nothing with no target id, then reports the given far target even
    // though the cast point is the origin.
    radius->ActivateNow(*caster, Name(), 0, At(0, 5));
    EXPECT_EQ(Results().size(), 1u);
    radius->ActivateNow(*caster, Name(), far->GetObjectId(), At(0, 0));
    ASSERT_EQ(Results().size(), 2u);
    EXPECT_EQ(Results()[1], std::vector<uint32_t>{far->GetObjectId()});
}

class Skill_AttackSpellTest : public SkillsCasterFixture<> {
protected:
    void SetUp() override
    {
        SkillsCasterFixture::SetUp();
        database.WriteRecord("Records/Effects/Beam.dbr", {"Class = ChaosBeam"});
    }

    Skill_AttackSpellChaos* Chaos(const std::string& maxDistance)
    {
        // Both velocities and the beam record are fixed, and only the reach varies between tests.
        return Learnt<Skill_AttackSpellChaos>({"skillMaxLevel = 1", "headVelocity = 2.0",
                                               "tailVelocity = 4.0", "maxDistance = " + maxDistance,
                                               "chaosBeamName = Records/Effects/Beam.dbr"});
    }
    void Begin(Skill_AttackSpellChaos* skill, SkillsTarget* target)
    {
        // Each chaos test starts the same way: activation sends an empty-target result and enters
        // beam state 1. Echoing that result back moves the beam to state 2, and all later updates
        // assume state 2.
        skill->ActivateNow(*caster, Name(), target->GetObjectId(),
                           target->GetCoords().GetPosition());
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_TRUE(Sent()[0].targets.empty());
        EXPECT_EQ(skill->GetBeamState(), 1);
        skill->TargetResult(*caster, {}, caster->GetCoords(), Sent()[0].seed, Sent()[0].weaponId,
                            false);
        EXPECT_EQ(skill->GetBeamState(), 2);
    }
    // Returned by reference so the tests always see results added after this call.
    std::vector<SkillsSent::Result>& Sent() { return owner.services.results; }
};

TEST_F(Skill_AttackSpellTest, SpellOutOfReachSendsNothingAndAHitLandsOnce)
{
    auto* skill = Learnt<Skill_AttackSpell>({"skillMaxLevel = 1"});
    SkillsTarget* far = Target({0, 0, 25});
    // At 25 units the spell is out of reach and sends nothing; at 8 it sends one result, and that
    // result lands as one attack.
    skill->ActivateNow(*caster, Name(), far->GetObjectId(), far->GetCoords().GetPosition());
    EXPECT_TRUE(Sent().empty());
    SkillsTarget* near = Target({0, 0, 8});
    skill->ActivateNow(*caster, Name(), near->GetObjectId(), near->GetCoords().GetPosition());
    ASSERT_EQ(Sent().size(), 1u);
    skill->TargetResult(*caster, Sent()[0].targets, caster->GetCoords(), Sent()[0].seed, 0, false);
    EXPECT_EQ(near->attacks.size(), 1u);
}

TEST_F(Skill_AttackSpellTest, TeleportSwapsCasterAndTargetAndAVanishedTargetNothing)
{
    auto* skill = Learnt<Skill_AttackSpellTeleport>({"skillMaxLevel = 1"});
    SkillsTarget* target = Target({3, 0, 4});
    // The caster at the origin and the target at (3,0,4) trade places, and the target is also
    // attacked once.
    skill->TargetResult(*caster, {target->GetObjectId()}, caster->GetCoords(), 5, 0, false);
    EXPECT_EQ(caster->GetCoords().GetPosition(), WorldVec3(kRegion, {3, 0, 4}));
    EXPECT_EQ(target->GetCoords().GetPosition(), WorldVec3(kRegion, {0, 0, 0}));
    EXPECT_EQ(target->attacks.size(), 1u);

    SkillsTarget* other = Target({6, 0, 0});
    // When the first id is unknown, no swap happens with the second target, but that target is
    // still attacked.
    skill->TargetResult(*caster, {999999, other->GetObjectId()}, caster->GetCoords(), 5, 0, false);
    EXPECT_EQ(other->GetCoords().GetPosition(), WorldVec3(kRegion, {6, 0, 0}));
    EXPECT_EQ(other->attacks.size(), 1u);
}

TEST_F(Skill_AttackSpellTest, ChaosBeamGrowsStrikesRetractsAndReturnsToIdle)
{
    auto* skill = Chaos("30");
    SkillsTarget* target = Target({0, 0, 5});
    uint32_t id = target->GetObjectId();
    EXPECT_TRUE(skill->GetValidTarget(*caster, id, {}, false, 0.0f));
    Begin(skill, target);
    // Code 1 again marks the skill busy while the beam is active.
    EXPECT_EQ(Available(*skill, true, true), Availability(false, 1));

    skill->Update(*caster, 100);
    const uint32_t beamId = skill->GetBeamId();
    // The beam object exists from the first update after Begin; its id is kept to check later that
    // it is destroyed.
    ASSERT_NE(ObjectManager::Instance().GetObject<ChaosBeam>(beamId), nullptr);
    skill->Update(*caster, 250);
    skill->Update(*caster, 250);
    // After 600 ms the beam is in state 4 and has sent a second result naming the target.
    EXPECT_EQ(skill->GetBeamState(), 4);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[1].targets, std::vector<uint32_t>{target->GetObjectId()});
    skill->TargetResult(*caster, Sent()[1].targets, caster->GetCoords(), Sent()[1].seed,
                        Sent()[1].weaponId, false);
    EXPECT_EQ(target->attacks.size(), 1u);

    skill->Update(*caster, 250);
    skill->Update(*caster, 10);
    // A further 260 ms of updates brings the beam back to state 0, destroys it and makes the skill
    // available again.
    EXPECT_EQ(skill->GetBeamState(), 0);
    EXPECT_EQ(ObjectManager::Instance().GetObject<ChaosBeam>(beamId), nullptr);
    EXPECT_TRUE(skill->SetAvailability(true, true));
}

TEST_F(Skill_AttackSpellTest, ChaosBeamBeyondItsReachMissesAndBothEndsRunBack)
{
    // With a maxDistance of 1 the beam cannot reach the target at 5.
    auto* skill = Chaos("1");
    SkillsTarget* target = Target({0, 0, 5});
    Begin(skill, target);
    skill->Update(*caster, 10);
    skill->Update(*caster, 500);
    EXPECT_EQ(skill->GetBeamState(), 4);
    // State 4 is reached without any hit result being sent.
    EXPECT_EQ(Sent().size(), 1u);
    skill->Update(*caster, 100);
    // 0.4 matches tailVelocity 4 over the 100 ms step.
    EXPECT_FLOAT_EQ(skill->GetTail(), 0.4f);
    skill->Update(*caster, 100);
    // State 5 follows once both ends have run back, and the target is never attacked.
    EXPECT_EQ(skill->GetBeamState(), 5);
    EXPECT_EQ(target->attacks.size(), 0u);
}

TEST_F(Skill_AttackSpellTest, StillBeamNeverArrivesUntilStopSkillLiberatesIt)
{
    // No head velocity: the beam keeps growing by nothing.
    auto* skill = Learnt<Skill_AttackSpellChaos>(
        {"skillMaxLevel = 1", "maxDistance = 30", "chaosBeamName = Records/Effects/Beam.dbr"});
    Begin(skill, Target({0, 0, 5}));
    skill->Update(*caster, 10);
    // A full minute of updates still leaves the beam in state 3 with a head of 0.
    skill->Update(*caster, 60000);
    ASSERT_EQ(skill->GetBeamState(), 3);
    EXPECT_FLOAT_EQ(skill->GetHead(), 0.0f);
    const uint32_t beamId = skill->GetBeamId();
    // StopSkill resets the state and the beam id to 0 and destroys the beam object.
    skill->StopSkill(*caster);
    EXPECT_EQ(skill->GetBeamState(), 0);
    EXPECT_EQ(skill->GetBeamId(), 0u);
    EXPECT_EQ(ObjectManager::Instance().GetObject<ChaosBeam>(beamId), nullptr);
}

class Skill_BuffRadiusTest : public SkillsCasterFixture<> {
protected:
    static constexpr const char* kBuff = "Records/Skills/Buffs/Ward.dbr";

    // Writes the shared buff record with a radius, a duration in seconds and a life bonus of 30,
    // followed by any extra lines.
    void WriteBuff(std::initializer_list<std::string> extra, const char* radius = "4",
                   const char* duration = "5")
    {
        std::vector<std::string> lines{"Class = SkillBuff", "skillMaxLevel = 1",
                                       std::string("skillActiveDuration = ") + duration,
                                       std::string("skillTargetRadius = ") + radius,
                                       "skillLifeBonus = 30"};
        lines.insert(lines.end(), extra);
        database.WriteRecord(kBuff, lines);
    }

    template <class Kind> Kind* Make(const std::string& buffName = "Records/Skills/Buffs/Ward.dbr")
    {
        return Learnt<Kind>({"buffSkillName = " + buffName});
    }

    void Run(Skill& skill, int32_t untilMs)
    {
        // The recorder's clock is shared, so a second Run call continues from where the first one
        // stopped; each step moves the clock 100 ms before updating the skill.
        while (owner.services.now < untilMs) {
            owner.services.now += 100;
            skill.Update(*caster, 100);
        }
    }
};

TEST_F(Skill_BuffRadiusTest, FiveSecondAuraPulsesEachSecondAndEndsBeforeItsLastPulse)
{
    // With a duration of 5 s the aura reports at activation and then at 1000, 2000, 3000 and 4000
    // ms. It ends at 5000 ms, before a pulse there, which makes five results. Each pulse names the
    // caster and the ally but never the monster.
    WriteBuff({});
    auto* aura = Make<Skill_BuffRadius>();
    const uint32_t ally = Place({1, 0, 0}, kSide)->GetObjectId();
    Place({2, 0, 0}, TeamManager::DefaultMonsterTeam());

    aura->ActivateNow(*caster, Name(), 0, WorldVec3());
    Run(*aura, 6000);

    const auto& results = owner.services.results;
    ASSERT_EQ(results.size(), 5u);
    for (size_t index = 1; index < results.size(); ++index) {
        EXPECT_EQ(results[index].atMs, static_cast<int32_t>(index) * 1000);
        EXPECT_EQ(results[index].targets, (std::vector<uint32_t>{caster->GetObjectId(), ally}));
    }
    EXPECT_EQ(owner.services.Switches(), (std::vector<bool>{true, false}));
}

TEST_F(Skill_BuffRadiusTest, AHugeDurationSaturates)
{
    WriteBuff({}, "4", "1e12");
    auto* aura = Make<Skill_BuffRadius>();
    aura->ActivateNow(*caster, Name(), 0, WorldVec3());
    // A duration of 1e12 seconds does not fit in milliseconds, so the total is capped at
    // INT32_MAX, and the aura stays on after an update.
    EXPECT_EQ(aura->TrackableTotalTime(1), INT32_MAX);
    aura->Update(*caster, 100);
    EXPECT_TRUE(aura->IsToggledOn());
}

TEST_F(Skill_BuffRadiusTest, DebuffPicksEnemiesAndGivesNoBonus)
{
    // debufSkill = 1 makes the aura pick enemies instead of allies.
    WriteBuff({"debufSkill = 1"});
    auto* aura = Make<Skill_BuffRadiusToggled>();
    Place({1, 0, 0}, kSide);
    Character* foe = Place({2, 0, 0}, TeamManager::DefaultMonsterTeam());
    const float foeLife = foe->GetCurrentLife();

    aura->ActivateNow(*caster, Name(), 0, WorldVec3());
    ASSERT_EQ(owner.services.results.size(), 1u);
    EXPECT_EQ(owner.services.results[0].targets, std::vector<uint32_t>{foe->GetObjectId()});
    aura->TargetResult(*caster, {foe->GetObjectId()}, caster->GetCoords(), 7, 0, true);
    // Applying the debuff leaves the foe's life unchanged, so the 30 life bonus is not granted to
    // the foe.
    EXPECT_FLOAT_EQ(foe->GetCurrentLife(), foeLife);

    // A second activation toggles the aura off and sends no new result.
    aura->ActivateNow(*caster, Name(), 0, WorldVec3());
    EXPECT_EQ(owner.services.Switches(), (std::vector<bool>{true, false}));
    EXPECT_EQ(owner.services.results.size(), 1u);
}

TEST_F(Skill_BuffRadiusTest, UnqualifiedWeaponEndsEitherAuraOnTheNextUpdate)
{
    // The buff requires a sword; once the right hand holds an axe, both auras switch off on their
    // next update.
    WriteBuff({"Sword = 1"});
    owner.rightType = Weapon_Type_Sword;
    auto* timed = Make<Skill_BuffRadius>();
    auto* toggled = Make<Skill_BuffRadiusToggled>();
    timed->ActivateNow(*caster, Name(), 0, WorldVec3());
    toggled->ActivateNow(*caster, Name(), 0, WorldVec3());
    timed->Update(*caster, 100);
    toggled->Update(*caster, 100);
    owner.rightType = Weapon_Type_Axe;
    timed->Update(*caster, 100);
    toggled->Update(*caster, 100);
    EXPECT_EQ(owner.services.Switches(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(Skill_BuffRadiusTest, InitialResultRunsTheSecondariesOncePerResult)
{
    WriteBuff({});
    auto* aura = Make<Skill_BuffRadius>();
    auto* secondary = static_cast<CountingSecondary*>(
        ObjectManager::Instance().CreateObject("CountingSecondary"));
    aura->AddSecondarySkill(secondary->GetObjectId());
    std::vector<uint32_t> ids;
    for (float x : {1.0f, 2.0f, 3.0f})
        ids.push_back(Place({x, 0, 0}, kSide)->GetObjectId());
    // The final true marks this as the initial result, which runs the secondary once with all
    // three targets.
    aura->TargetResult(*caster, ids, caster->GetCoords(), 7, 0, true);
    EXPECT_EQ(secondary->runs, std::vector<size_t>{3});
}

TEST_F(Skill_BuffRadiusTest, MissingBuffRecordIsLoggedAndLeavesTheSkillUnusable)
{
    log.Clear();
    auto* aura = Make<Skill_BuffRadius>("Records/Skills/Buffs/Nowhere.dbr");
    // The log shows the name lowercased with backslash separators, so the expected text uses that
    // form.
    EXPECT_EQ(log.Count(1, "Skill (" + aura->GetObjectName() +
                               ") has no buff record (records\\skills\\buffs\\nowhere.dbr)"),
              1u);
    // The skill falls back to the null skill resource, and activating it switches nothing on.
    EXPECT_EQ(&aura->GetSkillProfile(), Game().GetNullSkillResource());
    aura->ActivateNow(*caster, Name(), 0, WorldVec3());
    EXPECT_TRUE(owner.services.Switches().empty());
}

TEST_F(Skill_BuffRadiusTest, AttackAuraTogglesAndStrikesDirectOncePerPulse)
{
    auto* aura =
        Learnt<Skill_BuffAttackRadiusToggled>({"skillMaxLevel = 1", "skillTargetRadius = 4"});
    auto* foe = Foe<SkillsTarget>({2, 0, 0}, "SkillsTarget");
    aura->ActivateNow(*caster, Name(), 0, WorldVec3());
    // The attack aura reports at activation and then 1000 ms later, at 1100 ms on this stepped
    // clock.
    Run(*aura, 2000);
    ASSERT_EQ(owner.services.results.size(), 2u);
    EXPECT_EQ(owner.services.results[1].atMs, 1100);
    const auto& sent = owner.services.results[0];
    aura->TargetResult(*caster, sent.targets, caster->GetCoords(), 5, 0, false);
    ASSERT_EQ(foe->attacks.size(), 1u);
    // Style 0 is what the test expects for these pulse hits.
    EXPECT_EQ(foe->attacks[0].style, 0);

    aura->StopSkill(*caster);
    // After StopSkill no more pulses go out, and the switches show one on and one off.
    Run(*aura, 4000);
    EXPECT_EQ(owner.services.results.size(), 2u);
    EXPECT_EQ(owner.services.Switches(), (std::vector<bool>{true, false}));
}

TEST_F(Skill_BuffRadiusTest, TimedAttackAuraEndsAfterItsDurationAndMirrorsSendNothing)
{
    auto* aura =
        Learnt<Skill_BuffAttackRadiusDuration>({"skillMaxLevel = 1", "skillActiveDuration = 2"});
    owner.controlling = false;
    // An owner that does not control the skill cannot turn the timed aura on.
    aura->ActivateNow(*caster, Name(), 0, WorldVec3());
    EXPECT_FALSE(aura->IsToggledOn());

    owner.controlling = true;
    aura->ActivateNow(*caster, Name(), 0, WorldVec3());
    // When controlled, the aura switches off once its 2 s duration runs out.
    Run(*aura, 2000);
    EXPECT_FALSE(aura->IsToggledOn());
    EXPECT_EQ(owner.services.Switches(), (std::vector<bool>{true, false}));
}

TEST_F(Skill_BuffRadiusTest, CastBuffTargetsAndTheBuffItInstalls)
{
    WriteBuff({}, "0", "2.5");
    auto* cast = Make<Skill_BuffOther>();
    // With no target id the cast sends nothing; with the ally's id it sends one result naming that
    // ally.
    cast->ActivateNow(*caster, Name(), 0, WorldVec3());
    EXPECT_TRUE(owner.services.results.empty());

    Character* ally = Place({1, 0, 0}, kSide);
    cast->ActivateNow(*caster, Name(), ally->GetObjectId(), WorldVec3());
    ASSERT_EQ(owner.services.results.size(), 1u);
    EXPECT_EQ(owner.services.results[0].targets, std::vector<uint32_t>{ally->GetObjectId()});

    // Installs the buff on the ally for 2500 ms; an ally that already carries the buff is no
    // longer a valid target.
    ally->CreateRemoveSkillBuff(0, cast->GetBuffSkillName(), 1, "", 0, "", 0, 2500,
                                caster->GetObjectId());
    ASSERT_TRUE(ally->IsSkillBuffActive(cast->GetBuffSkillName()));
    EXPECT_FALSE(cast->IsValidTarget(ally->GetObjectId()));
}

} // namespace
} // namespace GAME::Test
