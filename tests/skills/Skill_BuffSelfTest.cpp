/*
 * Tests the self-buff, passive, modifier and on-hit skill kinds against fixtures that build an
 * owner, install skills from record lines and record what each skill sends through a services
 * object. Each test drives skills with activation, state updates, frame updates and hits, then
 * checks the owner's life, mana, scale and size, cooldowns and the recorded on/off switches,
 * actives or attack results. Setting manager.services to null makes a skill a mirror, and tests
 * use that to show it sends nothing. Several tests seed the shared random generator to control
 * which rolls fire or to count how many draws a hit made.
 */
#include "characters/CharAttributeAccumulator.h"
#include "characters/CharAttributeType.h"
#include "combat/DurationDamageManager.h"
#include "combat/RacialBonus.h"
#include "core/PlayStats.h"
#include "skills/SkillActivatedBuffSelf.h"
#include "skills/SkillProfile.h"
#include "skills/Skill_BuffSelfColossus.h"
#include "skills/Skill_BuffSelfDuration.h"
#include "skills/Skill_BuffSelfImmobilize.h"
#include "skills/Skill_BuffSelfInvulnerable.h"
#include "skills/Skill_BuffSelfShield.h"
#include "skills/Skill_BuffSelfToggled.h"
#include "skills/Skill_Mastery.h"
#include "skills/Skill_MeleeModifierRadius.h"
#include "skills/Skill_Modifier.h"
#include "skills/Skill_OnHitAttackRadius.h"
#include "skills/Skill_OnHitBuffSelf.h"
#include "skills/Skill_Passive.h"
#include "skills/Skill_PassiveDualWieldWeapon.h"
#include "skills/Skill_PassiveOnHitBuffSelf.h"
#include "skills/Skill_PassiveOnLifeBuffSelf.h"
#include "skills/Skill_PassiveShield.h"
#include "skills/Skill_ProjectileModifier.h"
#include "tests/support/PlacedOwnerFixture.h"
#include "tests/support/SkillsFixture.h"
#include "world/ProjectileInfo.h"

#include <limits>

namespace GAME::Test {

// Counts StopSkill calls instead of stopping, so the cost and dispel tests can see whether, and
// how often, those paths end the buff.
class CountingSelfBuff : public SkillActivatedBuffSelf {
    GAME_DECLARE_CLASS(CountingSelfBuff)

public:
    void StopSkill(Character& /*owner*/) override { ++stops; }
    int stops = 0;
};

GAME_IMPLEMENT_CLASS(CountingSelfBuff, SkillActivated);

namespace {

class BuffSelfTest : public SkillsOwnerFixture {
protected:
    // Gives a 2.5 second active time; the timed test's 25 updates of 100 ms cover it exactly.
    static constexpr const char* kTimed = "skillActiveDuration = 2.5";

    void SetUp() override
    {
        SkillsOwnerFixture::SetUp();
        // Every helper below dereferences owner, so it must exist before any test body runs.
        MakeOwner();
    }

    void Use(SkillActivated& skill)
    {
        // Activates at the owner's own position, so a self-buff needs no other target.
        skill.ActivateNow(*owner, Name(), 0, owner->GetCoords().GetPosition());
    }
    template <typename T> T* Buff(std::vector<std::string> lines = {})
    {
        // The shared lines go first, so every buff has max level 3, a mana cost of 7 and a 2
        // second cooldown; the tests' 2000 ms cooldowns and the 93 mana (100 less 7) follow from
        // them.
        lines.insert(lines.begin(),
                     {"skillMaxLevel = 3", "skillManaCost = 7", "skillCooldownTime = 2"});
        T* skill = MakeOwned<T>(lines);
        // Installing hooks the skill into the owner; the toggle test below shows UnInstall and
        // Install taking its damage filter off and back on.
        skill->Install(owner);
        return skill;
    }
    Skill_BuffSelfColossus* MakeColossus(const std::string& seconds)
    {
        // Doubles the owner's scale over the given seconds and adds 10 strength; "0" makes the
        // change happen on the next update.
        return Buff<Skill_BuffSelfColossus>({"skillActiveDuration = 10", "actorScale = 2",
                                             "actorScaleTime = " + seconds,
                                             "characterStrength = 10"});
    }
    static float Strength(const Skill& skill)
    {
        // Reads the strength the skill feeds into a fresh accumulator, so 0 means the skill
        // currently feeds none.
        CharAttributeAccumulator acc;
        skill.CollectPassiveCharAttributes(acc);
        return acc.GetValue(CharAttribute_Strength);
    }
    Skill_BuffSelfToggled* MakeToggle()
    {
        // These two lines turn a 100 hit into 20: the hit is halved to 50, then 30 is absorbed.
        return Buff<Skill_BuffSelfToggled>(
            {"damageAbsorption = 30", "damageAbsorptionPercent = 50"});
    }
};

// The kinds that pay their own way: a mirror of the owner's, so stopping is the skill's own.
class SelfBuffCostTest : public BuffSelfTest {
protected:
    void SetUp() override
    {
        BuffSelfTest::SetUp();
        manager.services = nullptr;
    }
};

TEST_F(SelfBuffCostTest, LifeCostNeverKillsAndTheBuffStopsTheFrameManaRunsOut)
{
    // Per second, 10 life and 20 mana, so each 500 ms frame costs 5 life and 10 mana.
    auto* buff = Buff<CountingSelfBuff>({"skillActiveLifeCost = 10", "skillActiveManaCost = 20"});
    owner->SetCurrentMana(15.0f);

    auto frame = [&](int32_t ms) {
        buff->ApplyActiveCosts(*owner, ms);
        // A zero-length bio update applies what the costs queued; the second frame shows current
        // mana still 15 while Mana() reads 0, so mana costs are queued as drain.
        owner->GetCharacterBio().Update(*owner, 0);
    };
    frame(500);
    // Life 1000 less the 5 this frame cost.
    EXPECT_FLOAT_EQ(owner->GetCurrentLife(), 995.0f);
    EXPECT_FLOAT_EQ(Mana(), 5.0f);
    EXPECT_EQ(buff->stops, 0);

    // The second 10 is still queued for draining, yet it empties the pool this frame.
    frame(500);
    EXPECT_FLOAT_EQ(owner->GetCurrentLife(), 990.0f);
    EXPECT_FLOAT_EQ(owner->GetCurrentMana(), 15.0f);
    EXPECT_FLOAT_EQ(Mana(), 0.0f);
    // The pool is emptied on the second frame, and the buff is stopped once.
    EXPECT_EQ(buff->stops, 1);

    // 99 seconds would cost 990: not below the life left, so nothing is taken.
    frame(99000);
    EXPECT_FLOAT_EQ(owner->GetCurrentLife(), 990.0f);
}

TEST_F(SelfBuffCostTest, CooldownStartsAtTheEndUnlessTheKindSaysOtherwise)
{
    auto* buff = Buff<CountingSelfBuff>();
    owner->SetCurrentMana(50.0f);
    // The flag decides whether the cooldown waits: true leaves it at 0, false starts the full 2000
    // ms from skillCooldownTime = 2.
    buff->ApplyCost(true);
    owner->GetCharacterBio().Update(*owner, 0);
    EXPECT_EQ(buff->GetCooldownRemaining(), 0);
    buff->ApplyCost(false);
    EXPECT_EQ(buff->GetCooldownRemaining(), 2000);
}

TEST_F(SelfBuffCostTest, DispelStopsOnlyADispelableBuff)
{
    auto* buff = Buff<CountingSelfBuff>();
    // notDispelable = 1 keeps this one running through a dispel.
    auto* kept = Buff<CountingSelfBuff>({"notDispelable = 1"});
    buff->DispellSelfBuff(*owner);
    kept->DispellSelfBuff(*owner);
    EXPECT_EQ(buff->stops, 1);
    EXPECT_EQ(kept->stops, 0);
}

TEST_F(BuffSelfTest, ARestoredColossusIsAtItsTargetAtOnceAndOneWithoutScaleTimeNextUpdate)
{
    Skill_BuffSelfColossus* colossus = MakeColossus("2");
    // The third argument marks a restore, which the test expects to reach scale 2 and feed its
    // strength at once, with no growth phase.
    Receive(*colossus, true, true);
    EXPECT_FLOAT_EQ(owner->GetCurrentScale(), 2.0f);
    EXPECT_FALSE(colossus->IsScaling());
    EXPECT_FLOAT_EQ(Strength(*colossus), 10.0f);

    // The restored colossus is turned off first so its scale cannot hide the second one's.
    Receive(*colossus, false, true);
    Skill_BuffSelfColossus* sudden = MakeColossus("0");
    Receive(*sudden, true);
    EXPECT_FLOAT_EQ(owner->GetCurrentScale(), 1.0f);
    // A single 33 ms update completes a zero scale time.
    sudden->Update(*owner, 33);
    EXPECT_FLOAT_EQ(owner->GetCurrentScale(), 2.0f);
    EXPECT_FALSE(sudden->IsScaling());
}

TEST_F(BuffSelfTest, ALiveColossusGrowsOverItsTimeAndFeedsNothingUntilThere)
{
    Skill_BuffSelfColossus* colossus = MakeColossus("2");
    colossus->ActivateNow(*owner, Name(), 0, WorldVec3());
    Receive(*colossus, true);
    // 60 frames of 33 ms make 1980 ms, short of the 2 s growth, so no strength is fed yet.
    for (int frame = 1; frame <= 60; ++frame)
        colossus->Update(*owner, 33);
    EXPECT_FLOAT_EQ(Strength(*colossus), 0.0f);

    // The 61st frame passes 2 s (2013 ms) and the pathing size becomes Large; strength arrives
    // only on the update after.
    colossus->Update(*owner, 33);
    EXPECT_EQ(owner->GetSize(), PathingSize_Large);
    colossus->Update(*owner, 33);
    EXPECT_FLOAT_EQ(Strength(*colossus), 10.0f);

    Receive(*colossus, false);
    // Shrinking back also takes 61 frames, ending at scale 1 and the small size.
    for (int frame = 1; frame <= 61; ++frame)
        colossus->Update(*owner, 33);
    EXPECT_FLOAT_EQ(owner->GetCurrentScale(), 1.0f);
    EXPECT_EQ(owner->GetSize(), PathingSize_Small);
}

TEST_F(BuffSelfTest, ATimedBuffRunsItsTimeCoolsDownFromTheStartAndAHugeOneSaturates)
{
    auto* timed = Buff<Skill_BuffSelfDuration>({kTimed});
    Use(*timed);
    Receive(*timed, true);
    // A timed buff's cooldown is already running right after activation, unlike the toggle's.
    EXPECT_EQ(timed->GetCooldownRemaining(), 2000);
    // 25 frames of 100 ms make exactly the 2500 ms duration, which ends with an off switch.
    for (int frame = 0; frame < 25; ++frame)
        timed->Update(*owner, 100);
    EXPECT_EQ(services.Switches(), (std::vector<bool>{true, false}));

    auto* huge = Buff<Skill_BuffSelfDuration>({"skillActiveDuration = 1e12"});
    Use(*huge);
    // 1e12 seconds in milliseconds far exceeds int32, and the total time is clamped to its
    // maximum.
    EXPECT_EQ(huge->TrackableTotalTime(1), std::numeric_limits<int32_t>::max()) << "saturates";
}

TEST_F(BuffSelfTest, ImmobilizeRenewsItsQuarterSecondPiecesWhileOn)
{
    auto* root = Buff<Skill_BuffSelfImmobilize>({kTimed});
    DurationDamageManager& pieces = owner->GetDurationDamageMgr();
    Use(*root);
    Receive(*root, true);
    // 20 frames of 50 ms make 1000 ms; immobilize stays at 1 in every frame, so new pieces replace
    // the quarter-second ones before they run out.
    for (int frame = 0; frame < 20; ++frame) {
        root->Update(*owner, 50);
        pieces.Update(50);
        ASSERT_FLOAT_EQ(pieces.GetFixedDamage(CombatAttributeType_Immobilize), 1.0f) << frame;
    }
    Receive(*root, false);
    // 6 frames of 50 ms make 300 ms, longer than a 250 ms piece, so the last one has expired.
    for (int frame = 0; frame < 6; ++frame) {
        root->Update(*owner, 50);
        pieces.Update(50);
    }
    EXPECT_FLOAT_EQ(pieces.GetFixedDamage(CombatAttributeType_Immobilize), 0.0f);
}

TEST_F(BuffSelfTest, InvulnerableBlocksEveryoneOrTheNamedRacesOnlyWhileOn)
{
    auto* all = Buff<Skill_BuffSelfInvulnerable>({kTimed});
    // racialProfile limits protection to attackers whose race list includes Undead; the first
    // skill has no profile and blocks everyone.
    auto* undead = Buff<Skill_BuffSelfInvulnerable>({kTimed, "racialProfile = Undead"});
    const std::vector<std::string> beast{"Beast"};
    const std::vector<std::string> dead{"Beast", "Undead"};
    Receive(*all, true);
    Receive(*undead, true);
    EXPECT_TRUE(all->ProvidesInvulnerability(beast));
    EXPECT_FALSE(undead->ProvidesInvulnerability(beast));
    // A list with several races matches if any entry is Undead.
    EXPECT_TRUE(undead->ProvidesInvulnerability(dead));
    Receive(*all, false);
    EXPECT_FALSE(all->ProvidesInvulnerability(beast));
}

TEST_F(BuffSelfTest, AShieldPoolOfHundredLetsZeroThenTwentyThroughAndDropsNextUpdate)
{
    auto* shield =
        Buff<Skill_BuffSelfShield>({"damageAbsorption = 100", "fireDamageQualifier = 1"});
    shield->ActivateNow(*owner, Name(), 0, WorldVec3());
    Receive(*shield, true);
    EXPECT_EQ(Available(*shield, true, true), Availability(false, 1));

    // Cold is not qualified and passes whole; the first fire hit uses 60 of the 100 pool, and the
    // second uses the last 40 and lets 20 through.
    EXPECT_FLOAT_EQ(LifeLost(CombatAttributeType_Cold, 40.0f), 40.0f);
    EXPECT_FLOAT_EQ(LifeLost(CombatAttributeType_Fire, 60.0f), 0.0f);
    EXPECT_FLOAT_EQ(LifeLost(CombatAttributeType_Fire, 60.0f), 20.0f);
    // An emptied pool does not send off at once; the off goes out on the next update.
    EXPECT_EQ(services.Switches(), std::vector<bool>{true});
    shield->Update(*owner, 33);
    EXPECT_EQ(services.Switches(), (std::vector<bool>{true, false}));
    Receive(*shield, false);
    // The cooldown starts when the off state arrives.
    EXPECT_EQ(shield->GetCooldownRemaining(), 2000);

    auto* again = Buff<Skill_BuffSelfShield>({"damageAbsorption = 30"});
    Receive(*again, true);
    // Using a shield that is already on sends on again each time rather than toggling off.
    Use(*again);
    Use(*again);
    EXPECT_EQ(services.Switches(), (std::vector<bool>{true, false, true, true}));
}

TEST_F(BuffSelfTest, AToggleUsedTwiceSendsOnThenOffPaysOnceAndCoolsDownAtTheEnd)
{
    Skill_BuffSelfToggled* toggle = MakeToggle();
    Use(*toggle);
    EXPECT_EQ(services.Switches(), std::vector<bool>{true});
    Receive(*toggle, true);
    // Only the 7 activation cost is paid: 100 less 7.
    EXPECT_FLOAT_EQ(Mana(), 93.0f);
    EXPECT_EQ(toggle->GetCooldownRemaining(), 0);

    Use(*toggle);
    EXPECT_EQ(services.Switches(), (std::vector<bool>{true, false}));
    Receive(*toggle, false);
    // Turning off costs nothing more and starts the 2000 ms cooldown.
    EXPECT_FLOAT_EQ(Mana(), 93.0f);
    EXPECT_EQ(toggle->GetCooldownRemaining(), 2000);
}

TEST_F(BuffSelfTest, AMirroredToggleSendsNothingAndAppliesWhatArrivesARestoreFree)
{
    Skill_BuffSelfToggled* toggle = MakeToggle();
    manager.services = nullptr;
    Use(*toggle);
    // A mirror's use and stop send nothing, and stopping clears its toggle.
    toggle->StopSkill(*owner);
    EXPECT_TRUE(services.Switches().empty());
    EXPECT_FALSE(toggle->IsToggledOn());

    // A restore arrives active without charging the 7 mana.
    Receive(*toggle, true, true);
    EXPECT_TRUE(toggle->GetActiveState().active);
    EXPECT_FLOAT_EQ(Mana(), 100.0f);
}

TEST_F(BuffSelfTest, AToggleStopsWhenManaRunsOutAndSendsTheStopOnce)
{
    // At 100 per second a 500 ms frame costs 50, so after the 7 activation cost the first frame
    // leaves 43 and the second empties the pool and sends the stop.
    Skill_BuffSelfToggled* toggle = Buff<Skill_BuffSelfToggled>({"skillActiveManaCost = 100"});
    Use(*toggle);
    Receive(*toggle, true);
    toggle->Update(*owner, 500);
    EXPECT_EQ(services.Switches(), std::vector<bool>{true});
    toggle->Update(*owner, 500);
    EXPECT_EQ(services.Switches(), (std::vector<bool>{true, false}));
    // A later stop finds the toggle already off and sends no second off.
    toggle->StopSkill(*owner);
    EXPECT_EQ(services.Switches().size(), 2u);
}

TEST_F(BuffSelfTest, AToggleCapsEveryHitUntilUnInstallOrDestructionTakesItsFilterOff)
{
    Skill_BuffSelfToggled* toggle = MakeToggle();
    Receive(*toggle, true);
    // Each 100 hit is cut to 20, and unlike the shield pool the cap is not used up.
    EXPECT_FLOAT_EQ(LifeLost(), 20.0f);
    EXPECT_FLOAT_EQ(LifeLost(), 20.0f) << "the cap is not used up";
    toggle->UnInstall(owner);
    EXPECT_FLOAT_EQ(LifeLost(), 100.0f);

    toggle->Install(owner);
    EXPECT_FLOAT_EQ(LifeLost(), 20.0f);
    // Destroying the skill removes its filter, just as UnInstall does.
    ObjectManager::Instance().DestroyObjectEx(toggle, "test", __LINE__);
    ObjectManager::Instance().ProcessDestroyedObjects();
    EXPECT_FLOAT_EQ(LifeLost(), 100.0f);
}

class Skill_PassiveTest : public SkillsFixture {
protected:
    template <typename T> T* Make(const std::vector<std::string>& lines)
    {
        auto* skill = MakeSkill<T>(manager, lines);
        skill->SetAsTempSkill();
        return skill;
    }

    // The dual-wield test sets handState to 2 for both hands armed and 1 otherwise.
    HandsManager manager;
};

// Collects the percent damage bonus the skill gives against Undead.
RacialBonus_Damage Racial(const Skill& skill)
{
    RacialBonus_Damage damage;
    skill.CollectPassiveRacialBonusDamage({"Undead"}, damage);
    return damage;
}

class SelfBuffTest : public BuffSelfTest {
protected:
    template <typename T> T* Make(const std::string& extra)
    {
        // Skills made here are not installed, and they share the toggle's absorption, so a 100 hit
        // becomes 20.
        return MakeOwned<T>({"skillMaxLevel = 3", "skillActiveDuration = 2.5",
                             "damageAbsorption = 30", "damageAbsorptionPercent = 50", extra});
    }
};

TEST_F(Skill_PassiveTest, OnlyAnEnabledLearntPassiveAddsItselfAndItsModifiers)
{
    auto* passive = Make<Skill_Passive>(
        {"skillMaxLevel = 3", "racialBonusRace = Undead", "racialBonusPercentDamage = 10;20"});
    auto* modifier = Make<Skill_Modifier>(
        {"skillMaxLevel = 3", "racialBonusRace = Undead", "racialBonusPercentDamage = 5"});
    passive->AddModifier(modifier->GetObjectId());
    // The modifier is learnt and enabled first, but it adds nothing while the passive is unlearnt
    // or disabled.
    modifier->ReceiveStateUpdate(SkillState{1, true}, true);

    EXPECT_EQ(Racial(*passive).percent, 0.0f);
    passive->ReceiveStateUpdate(SkillState{2, false}, true);
    EXPECT_EQ(Racial(*passive).percent, 0.0f);
    passive->ReceiveStateUpdate(SkillState{2, true}, true);
    // Level 2 picks 20 from "10;20", and the enabled modifier adds its 5, making 25.
    EXPECT_EQ(Racial(*passive).percent, 25.0f);
    modifier->ReceiveStateUpdate(SkillState{1, false}, true);
    // With the modifier disabled, only the passive's own 20 remains.
    EXPECT_EQ(Racial(*passive).percent, 20.0f);
}

TEST_F(Skill_PassiveTest, AMasteryIsNeverTakenBackOrAugmented)
{
    auto* earth = Make<Skill_Mastery>({"skillMaxLevel = 32"});
    earth->ReceiveStateUpdate(SkillState{4, true}, true);
    // A learnt mastery refuses to lose a level and ignores augmentation.
    EXPECT_FALSE(earth->DecrementSkillLevel());
    earth->IncrementAugmentedSkillLevel(3);
    EXPECT_EQ(earth->GetSkillLevel(), 4u);
    EXPECT_EQ(earth->GetAugmentedLevel(), 0u);
}

TEST_F(Skill_PassiveTest, DualWieldIsUsableOnlyWithBothHandsArmed)
{
    auto* dual = Make<Skill_PassiveDualWieldWeapon>({"skillMaxLevel = 3"});
    manager.handState = 2;
    EXPECT_EQ(Available(*dual, false, false), Availability(false, 4));
    dual->ReceiveStateUpdate(SkillState{1, true}, true);
    EXPECT_TRUE(dual->SetAvailability(false, false));
    manager.handState = 1;
    EXPECT_EQ(Available(*dual, true, true), Availability(false, 4));
}

TEST_F(Skill_PassiveTest, TheShieldCutsThenAbsorbsAndAnEmptyOneLetsAllThrough)
{
    const SkillProfile profile;
    // 100 is halved to 50 and 30 is absorbed, leaving 20; 40 halves to 20, which the 30 fully
    // absorbs; with zero cut and absorption, 40 passes whole.
    EXPECT_FLOAT_EQ(20.0f, Skill_PassiveShield::FilterDamage(
                               profile, 100.0f, CombatAttributeType_Fire, 30.0f, 50.0f));
    EXPECT_FLOAT_EQ(0.0f, Skill_PassiveShield::FilterDamage(
                              profile, 40.0f, CombatAttributeType_Fire, 30.0f, 50.0f));
    EXPECT_EQ(40.0f, Skill_PassiveShield::FilterDamage(profile, 40.0f, CombatAttributeType_Fire,
                                                       0.0f, 0.0f));

    auto* shield = Make<Skill_PassiveShield>({"fireDamageQualifier = 1"});
    shield->ReceiveStateUpdate(SkillState{1, true}, true);
    // The learnt shield's record sets no absorption amounts, so its own ModifyDamage leaves 70;
    // with its fire-only profile a cold 70 passes untouched even with 30 and 50.
    EXPECT_EQ(shield->ModifyDamage(70.0f, CombatAttributeType_Fire), 70.0f);
    EXPECT_EQ(70.0f, Skill_PassiveShield::FilterDamage(shield->GetSkillProfile(), 70.0f,
                                                       CombatAttributeType_Cold, 30.0f, 50.0f));
}

TEST_F(SelfBuffTest, OnHitFiresOnceWhileRunningAndShieldsUntilItGoesOffOrIsDestroyed)
{
    auto* buff = Make<Skill_PassiveOnHitBuffSelf>("onHitActivationChance = 100");
    // The second hit lands while the buff runs and sends no second on.
    Hit(*buff);
    Hit(*buff);
    EXPECT_EQ(services.Switches(), std::vector<bool>{true});

    buff->ReceiveActiveUpdate(owner, SkillActiveState(0, true, false), false);
    EXPECT_FLOAT_EQ(LifeLost(), 20.0f);
    // 2500 ms is the whole duration, so the buff sends off.
    buff->Update(*owner, 2500);
    EXPECT_EQ(services.Switches(), (std::vector<bool>{true, false}));
    buff->ReceiveActiveUpdate(owner, SkillActiveState(0, false, false), false);
    EXPECT_FLOAT_EQ(LifeLost(), 100.0f);

    buff->ReceiveActiveUpdate(owner, SkillActiveState(0, true, false), false);
    EXPECT_FLOAT_EQ(LifeLost(), 20.0f);
    ObjectManager::Instance().DestroyObjectEx(buff, "test", __LINE__);
    ObjectManager::Instance().ProcessDestroyedObjects();
    EXPECT_FLOAT_EQ(LifeLost(), 100.0f);
}

TEST_F(SelfBuffTest, ARemoteCopyDrawsNothingAndAChanceOfZeroFiresOnADrawOfZero)
{
    auto* buff = Make<Skill_PassiveOnHitBuffSelf>("onHitActivationChance = 0");
    RandomUniform& shared = GameEngine::Get().GetRandomGen();

    manager.services = nullptr;
    // A mirror's hit leaves the generator state unchanged, so it made no draw.
    shared.Seed(7);
    const uint32_t seeded = shared.GetState();
    Hit(*buff);
    EXPECT_EQ(shared.GetState(), seeded);

    // A seed whose first draw is 0.
    manager.services = &services;
    uint32_t seed = 0;
    // Searches for the first seed whose first draw from 0 to 100 is 0, to show that a chance of 0
    // still fires on that draw.
    for (int draw = 1; draw != 0;) {
        RandomUniform probe;
        probe.Seed(++seed);
        draw = probe.IGenerate(0, 100);
    }
    shared.Seed(seed);
    Hit(*buff);
    EXPECT_EQ(services.Switches(), std::vector<bool>{true});
}

TEST_F(SelfBuffTest, OnLifeTimeRunsOnlyOnceLifeIsBackAboveTheMonitor)
{
    auto* buff = Make<Skill_PassiveOnLifeBuffSelf>("lifeMonitorPercent = 50");
    buff->Update(*NewCharacter(), 100); // no maximum life: never low
    buff->Update(*owner, 100);
    EXPECT_TRUE(services.Switches().empty());
    // 600 taken from 1000 leaves 400, below 50 percent of maximum life, so the next update fires.
    owner->SubtractLife(600.0f, PlayStatsDamageType{});
    buff->Update(*owner, 100);
    EXPECT_EQ(services.Switches(), std::vector<bool>{true});
    // While life stays under the monitor, even 100 s of updates leave the full 2500 ms remaining.
    buff->Update(*owner, 100000);
    EXPECT_EQ(buff->GetRemainingActiveTime(), 2500);
    // 200 back makes 600, above the 500 monitor, so the next 2500 ms run out the buff.
    owner->GetCharacterBio().AddLifeFast(200.0f);
    buff->Update(*owner, 2500);
    EXPECT_EQ(services.Switches(), (std::vector<bool>{true, false}));
}

TEST_F(SelfBuffTest, AProjectileModifierHitPaysNothingAndAGoneOwnerSendsNothing)
{
    auto* modifier = Make<Skill_ProjectileModifier>("");
    ProjectileInfo info;
    info.ownerId = owner->GetObjectId();
    services.IncHitIteration();
    // A hit from the owner sends one result carrying both targets; the later one with ownerId 0
    // sends nothing, and the result's hitIteration stays 0 although the services counter was
    // advanced.
    modifier->TargetInformation(info, owner->GetCoords(), {owner->GetObjectId(), 9});
    info.ownerId = 0;
    modifier->TargetInformation(info, owner->GetCoords(), {});
    ASSERT_EQ(services.results.size(), 1u);
    EXPECT_EQ(services.results[0].targets.size(), 2u);
    EXPECT_EQ(services.results[0].hitIteration, 0u);
}

TEST_F(SelfBuffTest, ARadiusModifierSendsItsAttackOnlyWhenEnabledAndControlling)
{
    auto* radius = Make<Skill_MeleeModifierRadius>("");
    manager.services = nullptr;
    // The skill sends nothing while a mirror or while disabled; once enabled it sends one attack,
    // which here has no targets.
    radius->ActivateModifierAttack(*owner, 0, WorldVec3());
    manager.services = &services;
    radius->ReceiveStateUpdate(SkillState{1, false}, true);
    radius->ActivateModifierAttack(*owner, 0, WorldVec3());
    EXPECT_TRUE(services.results.empty());
    radius->ReceiveStateUpdate(SkillState{1, true}, true);
    radius->ActivateModifierAttack(*owner, 0, WorldVec3());
    ASSERT_EQ(services.results.size(), 1u);
    EXPECT_TRUE(services.results[0].targets.empty());
}

class OnHitTest : public PlacedOwnerFixture {
protected:
    void SetUp() override
    {
        PlacedOwnerFixture::SetUp();
        // Foes built from this record are the wave's targets.
        database.WriteRecord("Records/Creatures/Foe.dbr",
                             {"Class = Character", "characterLife = 100"});
    }

    Skill_OnHitAttackRadius* MakeWave(const char* expansion)
    {
        auto* wave = Owned<Skill_OnHitAttackRadius>(
            {"skillTargetRadius = 3", "skillCooldownTime = 1", "onHitActivationChance = 100",
             std::string("expansionTime = ") + expansion});
        wave->ActivateNow(*owner, Name(), 0, WorldVec3());
        return wave;
    }
    // Places a foe on the x axis; foes at 1 and 2 fall inside skillTargetRadius 3, the one at 10
    // does not.
    uint32_t WaveFoe(float x) { return Foe({x, 0, 0}, "Records/Creatures/Foe.dbr")->GetObjectId(); }

    Skill_OnHitBuffSelf* MakeBuff(const char* chance)
    {
        return Owned<Skill_OnHitBuffSelf>({"skillActiveDuration = 2.5", "skillCooldownTime = 1.5",
                                           "skillManaCost = 10",
                                           std::string("onHitActivationChance = ") + chance});
    }
    // How many draws the shared generator made since it was seeded with 7.
    static int DrawsSinceSeed()
    {
        // Takes the generator's next roll and finds its position in a fresh seed-7 sequence; that
        // position is how many draws were made before it, and -1 means none of the first 16
        // matched. The call uses up a draw itself.
        const float next = GameEngine::Get().GetRandomGen().FGenerate(0.1f, 100.0f);
        RandomUniform fresh;
        fresh.Seed(7);
        for (int n = 0; n < 16; ++n)
            if (fresh.FGenerate(0.1f, 100.0f) == next)
                return n;
        return -1;
    }
};

using Targets = std::vector<std::vector<uint32_t>>;

TEST_F(OnHitTest, TheWaveFrontReachesEachTargetAtItsDistance)
{
    auto* wave = MakeWave("0.5");
    const uint32_t near = WaveFoe(1.0f);
    const uint32_t far = WaveFoe(2.0f);
    WaveFoe(10.0f);
    Hit(*wave);
    // By now two actives are recorded: one from activation and one from this hit.
    ASSERT_EQ(services.actives.size(), 2u);
    EXPECT_EQ(wave->GetOnHitCooldown(), 1000);

    // A second hit inside the 1 s on-hit cooldown records nothing.
    Hit(*wave);
    EXPECT_EQ(services.actives.size(), 2u);

    wave->Update(*owner, 500);
    wave->Update(*owner, 500);
    // The first 500 ms update reaches the foe at 1 and the second the foe at 2, so each update
    // sends one result.
    EXPECT_EQ(services.Targets(), (Targets{{near}, {far}}));
    EXPECT_TRUE(wave->GetPendingTargets().empty());
}

TEST_F(OnHitTest, AWaveWithoutTravelTimeReachesAllAtOnceAndAnOutrunFrontEndsIt)
{
    auto* wave = MakeWave("0");
    const uint32_t a = WaveFoe(1.0f);
    const uint32_t b = WaveFoe(2.9f);
    Hit(*wave);
    // With no travel time, both targets arrive together in one result.
    wave->Update(*owner, 33);
    EXPECT_EQ(services.Targets(), (Targets{{a, b}}));

    auto* slow = MakeWave("1");
    Character* runner =
        Made(ObjectManager::Instance().GetObject<Character>(WaveFoe(2.0f)), "the runner");
    Hit(*slow);
    ASSERT_FALSE(slow->GetPendingTargets().empty());
    // The runner is moved to 50, beyond the radius-3 front, so when the front runs out the pending
    // list is cleared without reaching it.
    gEngine->GetWorld()->AddEntity(runner, WorldCoords(At(50)), true);
    slow->Update(*owner, 3001);
    EXPECT_TRUE(slow->GetPendingTargets().empty());
}

TEST_F(OnHitTest, ABuffBurstsOnlyOutsideTheBurstAndTheInternalCooldown)
{
    auto* buff = MakeBuff("100");
    // Before ActivateNow the on-hit buff is not armed, and a hit does nothing.
    Hit(*buff);
    EXPECT_TRUE(services.actives.empty()) << "unarmed";

    buff->ActivateNow(*owner, Name(), 0, WorldVec3());
    ASSERT_EQ(services.actives.size(), 1u);

    Hit(*buff);
    ASSERT_EQ(services.actives.size(), 2u);
    EXPECT_TRUE(services.actives[1].transition);

    // During a burst a hit makes no draw at all.
    GameEngine::Get().GetRandomGen().Seed(7);
    Hit(*buff);
    EXPECT_EQ(DrawsSinceSeed(), 0);

    // The 2500 ms burst ends with a third active and starts the 1.5 s on-hit cooldown.
    buff->Update(*owner, 2500);
    ASSERT_EQ(services.actives.size(), 3u);
    EXPECT_EQ(buff->GetOnHitCooldown(), 1500);

    GameEngine::Get().GetRandomGen().Seed(7);
    // During the internal cooldown each hit still draws, two draws for two hits, yet none starts a
    // burst.
    Hit(*buff);
    Hit(*buff);
    EXPECT_EQ(DrawsSinceSeed(), 2);
    EXPECT_EQ(services.actives.size(), 3u);
    // Once the 1500 ms cooldown has passed, the next hit bursts again.
    buff->Update(*owner, 1500);
    Hit(*buff);
    EXPECT_EQ(services.actives.size(), 4u);
    EXPECT_TRUE(services.actives[3].transition);
}

TEST_F(OnHitTest, ABuffBurstPaysItsManaWithoutStartingTheCooldownAndAMirrorSendsNothing)
{
    auto* buff = MakeBuff("100");
    manager.services = nullptr;
    buff->ActivateNow(*owner, Name(), 0, WorldVec3());
    EXPECT_TRUE(services.actives.empty());

    buff->ReceiveActiveUpdate(owner, SkillActiveState(0, true, false), false);
    owner->SetCurrentMana(50.0f);
    const float mana = owner->GetCurrentMana();
    // A burst arriving as a transition drains its 10 mana but leaves the cooldown at 0; with the
    // last argument true the same burst drains nothing more.
    buff->ReceiveActiveUpdate(owner, SkillActiveState(0, true, true), false);
    EXPECT_FLOAT_EQ(owner->GetCharacterBio().GetManaAfterDrain(), mana - 10.0f);
    EXPECT_EQ(buff->GetCooldownRemaining(), 0);
    buff->ReceiveActiveUpdate(owner, SkillActiveState(0, true, true), true);
    EXPECT_FLOAT_EQ(owner->GetCharacterBio().GetManaAfterDrain(), mana - 10.0f);
}

TEST_F(OnHitTest, ABuffChanceBelowTheSmallestRollNeverFiresAndStopDisarms)
{
    // The test expects a chance of 0.05, below the lowest roll, never to fire in 50 hits.
    auto* buff = MakeBuff("0.05");
    buff->ActivateNow(*owner, Name(), 0, WorldVec3());
    for (int i = 0; i < 50; ++i)
        Hit(*buff);
    EXPECT_EQ(services.actives.size(), 1u);
    // Stopping sends an inactive state and disarms the on-hit trigger.
    buff->StopSkill(*owner);
    ASSERT_EQ(services.actives.size(), 2u);
    EXPECT_FALSE(services.actives[1].active);
    EXPECT_FALSE(buff->IsSkillOnHitActive());
}

} // namespace
} // namespace GAME::Test
