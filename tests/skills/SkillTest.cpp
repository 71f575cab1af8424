#include "skills/Skill.h"

#include "engine/Coords.h"
#include "engine/Name.h"
#include "skills/SkillActivated.h"
#include "skills/SkillActivatedWeaponPool.h"
#include "skills/SkillAttributeType.h"
#include "skills/SkillProfile_Modifiers.h"
#include "skills/Skill_Modifier.h"
#include "skills/Skill_WPAttack.h"
#include "tests/support/SkillsFixture.h"
#include "world/ProjectileBase.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace GAME::Test {

// Replaces combat-parameter collection with a log of its arguments, so damage tests can count
// calls and read style, equipment flag, weapon and share.
class ActivatedProbe : public SkillActivated {
    GAME_DECLARE_CLASS(ActivatedProbe)

public:
    struct Collected {
        ParametersCombatStyle style;
        bool collectEquipment;
        uint32_t weaponId;
        float share;
    };
    void CollectCombatParameters(const Character&, Character*, ParametersCombatStyle style,
                                 bool collectEquipment, uint32_t weaponId, ParametersCombat&,
                                 float share) override
    {
        collected.push_back({style, collectEquipment, weaponId, share});
    }
    std::vector<Collected> collected;
};
GAME_IMPLEMENT_CLASS(ActivatedProbe, SkillActivated);

// Exposes the protected signed level step and lets tests set the remaining cooldown directly.
class LevelSkill : public Skill {
    GAME_DECLARE_CLASS(LevelSkill)

public:
    using Skill::AddSkillLevel;
    void SetCooldown(int32_t ms) { cooldownRemaining = ms; }
};

GAME_IMPLEMENT_CLASS(LevelSkill, Skill);

class DisruptableCostSkill : public Skill {
    GAME_DECLARE_CLASS(DisruptableCostSkill)

public:
    // Marked disruptable from construction, so disruption cooldowns take effect on it.
    DisruptableCostSkill() { SetDisruptable(true); }
};

GAME_IMPLEMENT_CLASS(DisruptableCostSkill, Skill);

namespace {

// Keeps the active list as a set, so tests can check membership after level changes.
class ListOwner : public SkillsOwner {
public:
    void AddToActiveList(Skill* skill) override { active.insert(skill); }
    void RemoveFromActiveList(Skill* skill) override { active.erase(skill); }
    std::set<Skill*> active;
};

class SkillTest : public SkillsFixture {
protected:
    // A level of 0 leaves the skill unlearnt.
    template <class Kind = Skill>
    Kind* Make(const std::vector<std::string>& lines, uint32_t level = 0)
    {
        Kind* skill = MakeSkill<Kind>(owner, lines);
        if (level != 0)
            skill->SetSkillLevel(level);
        return skill;
    }
    static std::pair<int32_t, int32_t> Cooldown(const Skill& skill)
    {
        return {skill.GetCooldownRemaining(), skill.GetCooldownTotal()};
    }
    // The cast holds only for skills made from a record with Class = LevelSkill.
    static LevelSkill& Levels(Skill* skill) { return static_cast<LevelSkill&>(*skill); }

    ListOwner owner;
};

using SkillCostsTest = SkillTest;

TEST_F(SkillTest, LevelsAugmentsAndTheActiveList)
{
    Skill* skill = MakeSkill<Skill>(
        owner, {"Class = LevelSkill", "skillMaxLevel = 8", "skillUltimateLevel = 12"},
        "Records/Skills/Bolt.dbr");

    // Augments on an unlearnt skill leave the current level at 0, and removing more augments than
    // were added floors the count at 0.
    skill->IncrementAugmentedSkillLevel(3);
    EXPECT_EQ(skill->GetCurrentLevel(), 0u) << "augments need a learnt skill";
    EXPECT_EQ(Available(*skill, true, true), Availability(false, 5));
    skill->DecrementAugmentedSkillLevel(5);
    EXPECT_EQ(skill->GetAugmentedLevel(), 0u);

    skill->IncrementAugmentedSkillLevel(10);
    // Learnt level 5 plus 10 augments is 15, which is capped at the ultimate level of 12; learning
    // also puts the skill on the active list.
    skill->SetSkillLevel(5);
    EXPECT_EQ(skill->GetCurrentLevel(), 12u);
    EXPECT_EQ(owner.active.count(skill), 1u);

    owner.services.states.clear();
    // A step of 100 stops at the max of 8 and sends a single state with that level.
    skill->IncrementSkillLevel(100);
    EXPECT_EQ(skill->GetSkillLevel(), 8u);
    ASSERT_EQ(owner.services.states.size(), 1u);
    EXPECT_EQ(owner.services.states[0].skillLevel, 8u);
    skill->IncrementSkillLevel(1);
    Levels(skill).AddSkillLevel(-100);
    EXPECT_EQ(skill->GetSkillLevel(), 0u) << "signed: a negative step lowers the level";
    // After these calls two states have been sent in all.
    EXPECT_EQ(owner.services.states.size(), 2u);

    // Decrementing at level 0 fails and sends nothing; from level 1 it reaches 0 and the skill
    // leaves the active list.
    EXPECT_FALSE(skill->DecrementSkillLevel());
    EXPECT_EQ(owner.services.states.size(), 2u);
    skill->SetSkillLevel(1);
    EXPECT_TRUE(skill->DecrementSkillLevel());
    EXPECT_EQ(skill->GetSkillLevel(), 0u);
    EXPECT_EQ(owner.active.count(skill), 0u);
}

TEST_F(SkillTest, ReceivedStatesApplyOnMirrorsOrWhenForced)
{
    Skill* skill = Make({"Class = LevelSkill", "skillMaxLevel = 8", "skillUltimateLevel = 12"});
    owner.controlling = false;
    skill->IncrementAugmentedSkillLevel(2);
    // A mirror applies the received level: 4294967295 plus 2 augments ends at the ultimate level
    // 12, and the enabled flag puts the skill on the active list.
    skill->ReceiveStateUpdate(SkillState{4294967295u, true}, false);
    EXPECT_EQ(skill->GetCurrentLevel(), 12u) << "no wrap to a small level";
    EXPECT_EQ(owner.active.count(skill), 1u);

    owner.active.clear();
    owner.active.insert(skill);
    // A disabled state takes the skill off the active list again.
    skill->ReceiveStateUpdate(SkillState{0, false}, false);
    EXPECT_EQ(owner.active.count(skill), 0u);

    owner.controlling = true;
    // A controlling owner ignores received states unless the call forces them.
    skill->ReceiveStateUpdate(SkillState{3, true}, false);
    EXPECT_EQ(skill->GetSkillLevel(), 0u);
    skill->ReceiveStateUpdate(SkillState{3, true}, true);
    EXPECT_EQ(skill->GetSkillLevel(), 3u);
}

TEST_F(SkillTest, AvailabilityTakesTheFirstFailingTest)
{
    Skill* skill = Make({"Class = LevelSkill", "skillMaxLevel = 3", "skillManaCost = 20",
                         "skillCooldownTime = 3", "Sword = 1"});
    // Every check fails at once here: no mana for a cost of 20, a cooldown still running, and a
    // weapon that is allowed only until the bow is swapped in.
    skill->SetSkillLevel(1);
    owner.mana = 0.0f;
    owner.rightType = Weapon_Type_Sword;
    Levels(skill).SetCooldown(1000);

    // The two flags change which check is reported first: 2 with neither flag, 1 with the first.
    EXPECT_EQ(Available(*skill, false, false), Availability(false, 2));
    EXPECT_EQ(Available(*skill, true, false), Availability(false, 1));
    EXPECT_FALSE(skill->UseDefaultWhenUnavailable());

    owner.rightType = Weapon_Type_Bow;
    // A bow is not allowed for this skill, so it reports 4 and the default skill is used instead.
    EXPECT_EQ(Available(*skill, true, true), Availability(false, 4));
    EXPECT_TRUE(skill->UseDefaultWhenUnavailable());

    owner.rightType = Weapon_Type_Sword;
    owner.mana = 50.0f;
    // With the weapon and mana fixed, these flags report the skill available even though 1000 ms
    // of cooldown remain.
    EXPECT_EQ(Available(*skill, false, true), Availability(true, 0));
}

TEST_F(SkillTest, UpdateDecidesAvailabilityOnlyWhereItControls)
{
    Skill* skill = Make({"Class = LevelSkill", "skillMaxLevel = 3"});
    auto* character = NewCharacter();
    skill->SetSkillLevel(1);
    Levels(skill).SetCooldown(100);

    owner.controlling = false;
    // The cooldown counts down either way (100 - 40 = 60), but only a controlling owner decides
    // the enabled state.
    skill->Update(*character, 40);
    EXPECT_EQ(skill->GetCooldownRemaining(), 60);
    EXPECT_FALSE(skill->GetSkillState().enabled);

    owner.controlling = true;
    owner.services.states.clear();
    skill->Update(*character, 60);
    EXPECT_TRUE(skill->GetSkillState().enabled);
    EXPECT_EQ(owner.services.states.size(), 1u);
    // A state is sent only when something changes.
    skill->Update(*character, 10);
    EXPECT_EQ(owner.services.states.size(), 1u) << "no change, nothing sent";
}

TEST_F(SkillCostsTest, ManaCostMergesModifiersAndNeverGoesBelowZero)
{
    Skill* skill = Make({"Class = Skill", "skillMaxLevel = 2", "skillManaCost = 20;30",
                         "skillManaCostReduction = 10"},
                        1);
    owner.skillAttributes[SkillAttribute_ManaCostReduction] = 15.0f;
    // Own 10 % plus the owner's 15 % is 25 % off 20, giving 15.
    EXPECT_FLOAT_EQ(skill->GetManaCost(), 15.0f) << "own 10 % and the owner's 15 %";

    owner.skillAttributes[SkillAttribute_ManaCostReduction] = 140.0f;
    EXPECT_FLOAT_EQ(skill->GetManaCost(), 0.0f) << "150 % costs nothing, not -10";

    owner.skillAttributes[SkillAttribute_ManaCostReduction] = -10.0f;
    // An owner reduction of -10 cancels the skill's own 10 %. The modifier at level 2 adds 7 to
    // 20; the plain skill and the unknown id add nothing, giving 27.
    auto* modifier = Make<Skill_Modifier>({"skillMaxLevel = 2", "skillManaCost = 5;7"}, 2);
    Skill* plain = Make({"Class = Skill", "skillMaxLevel = 1", "skillManaCost = 100"}, 1);
    skill->AddModifier(modifier->GetObjectId());
    skill->AddModifier(plain->GetObjectId());
    skill->AddModifier(999999);
    EXPECT_FLOAT_EQ(skill->GetManaCost(), 27.0f);

    skill->SubtractManaCost();
    EXPECT_FLOAT_EQ(owner.manaSubtracted, 27.0f);

    // At level 0 both the cost and the merged modifier data are zero.
    skill->SetSkillLevel(0);
    EXPECT_FLOAT_EQ(skill->GetManaCost(), 0.0f);
    SkillProfile_Modifiers merged;
    skill->GetSkillModifierData(merged);
    EXPECT_FLOAT_EQ(merged.GetManaCost(), 0.0f);
}

TEST_F(SkillCostsTest, TinyHugeAndBrokenCooldownTimesStayInRangeAndACooldownStartsOnlyLonger)
{
    Skill* tiny =
        Make({"Class = Skill", "skillMaxLevel = 2", "skillCooldownTime = 0.0001;0.0002"}, 1);
    tiny->StartCooldown();
    EXPECT_EQ(tiny->GetCooldownTotal(), 0);
    tiny->SetSkillLevel(2);
    tiny->StartCooldown();
    // Both tiny times become 0 ms.
    EXPECT_EQ(tiny->GetCooldownTotal(), 0) << "0.2 ms truncates to 0";

    Skill* huge = Make({"Class = Skill", "skillMaxLevel = 1", "skillCooldownTime = 1e30"}, 1);
    huge->StartCooldown();
    // 1e30 seconds saturates both remaining and total at INT32_MAX.
    EXPECT_EQ(Cooldown(*huge), std::make_pair(INT32_MAX, INT32_MAX));

    tiny->ReplaceCooldownTime(std::numeric_limits<float>::quiet_NaN());
    tiny->ReplaceCooldownTime(-50.0f);
    // NaN and negative replacements leave the cooldown at zero.
    EXPECT_EQ(Cooldown(*tiny), std::make_pair(0, 0));

    Skill* skill = Make({"Class = Skill", "skillMaxLevel = 1", "skillCooldownTime = 3"}, 1);
    owner.skillAttributes[SkillAttribute_CooldownReduction] = 50.0f;
    // With no total yet, completion reads as 1.
    EXPECT_FLOAT_EQ(skill->GetCooldownCompletion(), 1.0f) << "total 0";
    skill->StartCooldown();
    // 3 s reduced by the owner's 50 % is 1500 ms.
    EXPECT_EQ(Cooldown(*skill), std::make_pair(1500, 1500));

    skill->EndCooldown();
    // Ending keeps the total and only clears the remaining time.
    EXPECT_EQ(Cooldown(*skill), std::make_pair(0, 1500));

    skill->ReplaceCooldownTime(1400.0f);
    skill->ReplaceCooldownTime(1000.0f);
    EXPECT_EQ(Cooldown(*skill), std::make_pair(1400, 1400)) << "never shortened";
    skill->ReplaceCooldownTime(2000.0f);
    EXPECT_EQ(Cooldown(*skill), std::make_pair(2000, 2000));
    auto* character = NewCharacter();
    skill->Update(*character, 500);
    // 500 ms of 2000 have passed, so completion is 0.25.
    EXPECT_FLOAT_EQ(skill->GetCooldownCompletion(), 0.25f);

    // This skill is not disruptable, so the 5000 ms disruption leaves 1500 in place.
    skill->ApplyDisruptionCooldownTime(5000.0f);
    EXPECT_EQ(skill->GetCooldownRemaining(), 1500);
    auto* disruptable = Make<DisruptableCostSkill>({"skillMaxLevel = 1"}, 1);
    disruptable->ApplyDisruptionCooldownTime(800.0f);
    EXPECT_EQ(disruptable->GetCooldownRemaining(), 800);
    // A shorter disruption does not cut the 800 already running.
    disruptable->ApplyDisruptionCooldownTime(300.0f);
    EXPECT_EQ(disruptable->GetCooldownRemaining(), 800);
}

TEST_F(SkillCostsTest, CombatParametersAddTheRacialBonus)
{
    Skill* skill = Make({"Class = Skill", "skillMaxLevel = 1", "skillManaCost = 20",
                         "offensiveFireMin = 40", "racialBonusRace = Undead",
                         "racialBonusPercentDamage = 10", "racialBonusAbsoluteDamage = 7"},
                        1);
    database.WriteRecord("Records/Creatures/Ghoul.dbr",
                         {"Class = Character", "characterRacialProfile = Undead"});
    database.WriteRecord("Records/Creatures/Wolf.dbr",
                         {"Class = Character", "characterRacialProfile = Beast"});
    ObjectManager& objects = ObjectManager::Instance();
    auto* attacker = NewCharacter();
    auto* ghoul = objects.CreateObjectFromFile<Character>("Records/Creatures/Ghoul.dbr");
    auto* wolf = objects.CreateObjectFromFile<Character>("Records/Creatures/Wolf.dbr");

    RandomUniform generator;
    generator.Seed(5);
    ParametersCombat hit(generator);
    skill->CollectCombatParameters(*attacker, ghoul, ParametersCombatStyle_Probability, false, 0,
                                   hit, 0.0f);
    float absolute = 0.0f;
    float overTime = 0.0f;
    hit.attributes.GetTotalDamage(absolute, overTime);
    // Against Undead, 40 fire at 110 % is 44, and the absolute 7 goes into the racial bonus
    // damage.
    EXPECT_FLOAT_EQ(absolute, 44.0f) << "damage percent 0 becomes 100, plus 10";
    EXPECT_FLOAT_EQ(hit.racialBonusDamage, 7.0f);

    ParametersCombat plain(generator);
    skill->CollectCombatParameters(*attacker, wolf, ParametersCombatStyle_Projectile, false, 0,
                                   plain, 0.0f);
    // Reset so the second read holds only this hit's damage; a Beast gets neither bonus.
    absolute = 0.0f;
    plain.attributes.GetTotalDamage(absolute, overTime);
    EXPECT_FLOAT_EQ(absolute, 40.0f);
    EXPECT_FLOAT_EQ(plain.racialBonusDamage, 0.0f);
}

TEST_F(SkillCostsTest, ProjectileModifiersSumOwnAndModifierNumbers)
{
    Skill* skill =
        Make({"Class = Skill", "skillMaxLevel = 1", "explosionRadius = 2",
              "projectilePiercing = 10", "projectileExplosionRadius = 1.5",
              "projectilePiercingChance = 5", "projectileFragmentsName = shard.dbr",
              "projectileFragmentsLaunchNumberMin = 2", "projectileFragmentsLaunchNumberMax = 4"},
             0);
    auto* modifier = Make<Skill_Modifier>({"skillMaxLevel = 1", "projectilePiercing = 20"}, 1);
    auto* rider = Make<Skill>(
        {"Class = Skill_ProjectileModifier", "skillMaxLevel = 1", "projectilePiercingChance = 30"},
        1);
    skill->AddModifier(modifier->GetObjectId());
    skill->AddModifier(rider->GetObjectId());
    auto* projectile = Made(
        DynamicCast<ProjectileBase>(ObjectManager::Instance().CreateObject("ProjectileBase")), "");

    skill->AddProjectileModifier(projectile);
    // At level 0 nothing is attached.
    EXPECT_EQ(projectile->GetModifierCount(), 0u) << "level 0 adds nothing";

    skill->SetSkillLevel(1);
    skill->AddProjectileModifier(projectile);
    const auto& added = projectile->GetModifierCopies();
    ASSERT_EQ(added.size(), 2u) << "its own, then the projectile modifier's";
    // Explosion radius is 2 + 1.5, and the piercing chance is own 10 + modifier 20 + chance 5 =
    // 35; the second copy comes from the projectile-modifier skill, carrying its own id and 30.
    EXPECT_FLOAT_EQ(added[0].explosionRadius, 3.5f);
    EXPECT_FLOAT_EQ(added[0].piercingChance, 35.0f) << "own 10 + modifier 20 + chance 5";
    EXPECT_EQ(added[1].ownerSkillId, rider->GetObjectId());
    EXPECT_FLOAT_EQ(added[1].piercingChance, 30.0f);
}

// A plain Skill managed by the caster fixture's owner, for the target-search and range tests.
class SkillTargetsTest : public SkillsCasterFixture<> {
protected:
    void SetUp() override
    {
        SkillsCasterFixture::SetUp();
        skill =
            Made(DynamicCast<Skill>(ObjectManager::Instance().CreateObject("Skill")), "a skill");
        skill->SetManager(&owner);
    }

    Skill* skill = nullptr;
};

TEST_F(SkillTargetsTest, FriendSearchPrefersOthersThenTheCaster)
{
    uint32_t target = 0;
    // With the flag set, the search runs around the caster, who is the only friend close enough.
    EXPECT_TRUE(skill->GetValidFriendTarget(*caster, target, At(50), true, 5.0f, false));
    EXPECT_EQ(target, caster->GetObjectId()) << "only the caster is near";

    target = 0;
    EXPECT_FALSE(skill->GetValidFriendTarget(*caster, target, At(50), false, 5.0f, false));
    EXPECT_EQ(target, 0u) << "nobody around the point";

    // An ally is chosen ahead of the caster, and a nearby foe is never picked as a friend.
    Character* ally = Place({2, 0, 0}, kSide);
    Character* foe = Place({3, 0, 0}, TeamManager::DefaultMonsterTeam());
    target = 0;
    EXPECT_TRUE(skill->GetValidFriendTarget(*caster, target, At(50), true, 5.0f, false));
    EXPECT_EQ(target, ally->GetObjectId());

    // A foe given as the target fails the check and the target is cleared.
    target = foe->GetObjectId();
    EXPECT_FALSE(skill->GetValidFriendTarget(*caster, target, At(0), true, 5.0f, false));
    EXPECT_EQ(target, 0u);
}

TEST_F(SkillTargetsTest, MeleeAndRangedSearchesAndRangeSubtractsBothExtents)
{
    uint32_t target = 0;
    EXPECT_TRUE(skill->GetValidMeleeTarget(*caster, target, At(0), true, 5.0f));
    EXPECT_EQ(target, 0u) << "finding nobody is no failure";

    Character* ally = Place({1, 0, 0}, kSide);
    Character* foe = Place({20, 0, 0}, TeamManager::DefaultMonsterTeam());
    // The foe stands 20 away, out of the caster's reach of 5, so no target is set.
    EXPECT_TRUE(skill->GetValidMeleeTarget(*caster, target, At(0), true, 5.0f));
    EXPECT_EQ(target, 0u) << "the foe is out of reach of the caster";
    EXPECT_TRUE(skill->GetValidMeleeTarget(*caster, target, At(19), false, 5.0f));
    EXPECT_EQ(target, foe->GetObjectId()) << "around the point";
    EXPECT_TRUE(skill->GetValidMeleeTarget(*caster, target, At(0), true, 5.0f));
    EXPECT_EQ(target, foe->GetObjectId()) << "a given foe stays";

    target = 0;
    EXPECT_FALSE(skill->GetValidMeleeTarget(*caster, target, At(19), false, 5.0f, true));
    EXPECT_EQ(target, 0u) << "keep-given checks the 0 instead of searching";

    // A given ally fails the ranged check and is cleared; searching around 21 finds the foe.
    target = ally->GetObjectId();
    EXPECT_FALSE(skill->GetValidRangedTarget(*caster, target, At(0), true, 5.0f));
    EXPECT_EQ(target, 0u);
    EXPECT_TRUE(skill->GetValidRangedTarget(*caster, target, At(21), true, 5.0f));
    EXPECT_EQ(target, foe->GetObjectId());

    // The given foe is beyond reach, so it is dropped and the call still succeeds.
    EXPECT_TRUE(skill->GetValidTarget(*caster, target, At(0), true, 5.0f));
    EXPECT_EQ(target, 0u);

    // Default extents are 0.5 each: 10 apart is 9 between the edges.
    Character* other = Place({10, 0, 0}, TeamManager::DefaultMonsterTeam());
    EXPECT_TRUE(skill->IsTargetInRange(*caster, other->GetObjectId(), 9.0f));
    // 10 apart minus 0.5 + 0.5 is 9, so 9 reaches and 8.9 does not; an unknown id is never in
    // range.
    EXPECT_FALSE(skill->IsTargetInRange(*caster, other->GetObjectId(), 8.9f));
    EXPECT_FALSE(skill->IsTargetInRange(*caster, 999999, 1000.0f));
}

// Controlling owner with a fixed attack speed; it logs each weapon-pool draw over 0..1000000 and
// returns the attack id the test sets.
class ControllingOwner : public SkillsOwner {
public:
    float GetAttackSpeed() const override { return 1.0f; }
    uint32_t SelectWeaponPoolSkill(RandomUniform& random) override
    {
        draws.push_back(random.IGenerate(0, 1000000));
        return attackId;
    }
    std::vector<int> draws;
    uint32_t attackId = 0;
};

class SkillActivatedTest : public SkillsCasterFixture<ControllingOwner> {
protected:
    template <class Kind = ActivatedProbe> Kind* Make(const std::vector<std::string>& lines = {})
    {
        return Learnt<Kind>(lines);
    }
    uint32_t FoeId(const Vec3& position) { return Foe(position)->GetObjectId(); }
    std::vector<SkillsSent::Result>& Results() { return owner.services.results; }
};

TEST_F(SkillActivatedTest, MeleeWithoutAngleHitsOneInTheNarrowCone)
{
    auto* skill = Make({"skillMaxLevel = 1"});
    const uint32_t near = FoeId({0, 0, 1.0f});
    const uint32_t farther = FoeId({0, 0, 2.0f});
    FoeId({0, 0, -1.0f}); // behind
    FoeId({0, 0, 2.8f});  // beyond 2.5

    // Only one foe in the narrow cone ahead, within 2.5, is hit; which of the two in front is not
    // pinned.
    ASSERT_TRUE(skill->ExecuteMeleeAttack(*caster, 0, At(0, 0), 77));
    ASSERT_EQ(Results().size(), 1u);
    ASSERT_EQ(Results()[0].targets.size(), 1u);
    EXPECT_TRUE(Results()[0].targets[0] == near || Results()[0].targets[0] == farther);
}

TEST_F(SkillActivatedTest, MeleeTargetNumberCutsTheConeAndKeepsTheTarget)
{
    auto* skill = Make({"skillMaxLevel = 1", "skillTargetAngle = 40", "skillTargetNumber = 3"});
    auto* negative = Make({"skillMaxLevel = 1", "skillTargetAngle = 40", "skillTargetNumber = -2"});
    const uint32_t kept = FoeId({0, 0, 2.0f});
    std::vector<uint32_t> cone;
    for (float x : {-0.4f, -0.2f, 0.0f, 0.2f, 0.4f})
        cone.push_back(FoeId({x, 0, 1.2f}));

    // A target number of 3 sends three ids, the kept target last and the others from the cone.
    ASSERT_TRUE(skill->ExecuteMeleeAttack(*caster, kept, At(0, 0), 0));
    const std::vector<uint32_t>& sent = Results()[0].targets;
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2], kept);
    EXPECT_NE(std::find(cone.begin(), cone.end(), sent[1]), cone.end());

    // A negative target number sets no cut: all five cone foes plus the kept target, again last.
    ASSERT_TRUE(negative->ExecuteMeleeAttack(*caster, kept, At(0, 0), 0));
    ASSERT_EQ(Results()[1].targets.size(), 6u);
    EXPECT_EQ(Results()[1].targets[5], kept);
}

TEST_F(SkillActivatedTest, ThreeShotsAtALoneTargetChargeOnlyTheFirst)
{
    auto* skill = Make({"skillMaxLevel = 1", "skillProjectileNumber = 3"});
    const uint32_t target = FoeId({0, 0, 20.0f});
    // The hit iteration is raised so the first shot carries 1.
    owner.services.IncHitIteration();

    ASSERT_TRUE(skill->ExecuteRangedAttack(*caster, caster->GetCoords(), target, At(0, 20.0f), 5));
    const auto& shots = owner.services.launches;
    // Only the first shot is aimed at the target and charged; the other two carry no target and no
    // iteration, land within 2 units of the aim point on x and z, and drop between 0.8 and 0 in y.
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].target, target);
    EXPECT_EQ(shots[0].hitIteration, 1u);
    for (size_t shot = 1; shot < 3; ++shot) {
        const Vec3& aim = shots[shot].aim.GetRegionPosition();
        EXPECT_EQ(shots[shot].target, 0u);
        EXPECT_EQ(shots[shot].hitIteration, 0u);
        EXPECT_LE(std::fabs(aim.x), 2.0f);
        EXPECT_LE(std::fabs(aim.z - 20.0f), 2.0f);
        EXPECT_TRUE(aim.y >= -0.8f && aim.y <= 0.0f) << aim.y;
    }
}

TEST_F(SkillActivatedTest, AreaAimedTwentyAwayFindsOnlyTheKeptTargetAndAMirrorNothing)
{
    auto* skill = Make({"skillMaxLevel = 1", "skillTargetRadius = 3", "skillProjectileNumber = 2"});
    const uint32_t kept = FoeId({0, 0, 3.0f});
    const uint32_t nearPoint = FoeId({1.0f, 0, 10.0f});
    FoeId({0, 0, 21.0f});

    // Aimed at 20 with radius 3, the search finds nothing new; only the kept target is sent, and
    // the foe at 21 is not included.
    ASSERT_TRUE(skill->ExecuteRadiusAttack(*caster, kept, At(0, 20.0f)));
    EXPECT_EQ(Results()[0].targets, std::vector<uint32_t>{kept});

    ASSERT_TRUE(skill->ExecuteRadiusAttack(*caster, kept, At(0, 10.0f)));
    // Aimed at 10, the foe near the point comes first, then the kept target.
    EXPECT_EQ(Results()[1].targets, (std::vector<uint32_t>{nearPoint, kept}));

    // A mirror executes none of the three attacks and launches nothing.
    owner.controlling = false;
    EXPECT_FALSE(skill->ExecuteRadiusAttack(*caster, kept, At(0, 10.0f)));
    EXPECT_FALSE(skill->ExecuteMeleeAttack(*caster, kept, At(0, 1), 0));
    EXPECT_FALSE(skill->ExecuteRangedAttack(*caster, caster->GetCoords(), kept, At(0, 1), 0));
    EXPECT_EQ(Results().size(), 2u);
    EXPECT_TRUE(owner.services.launches.empty());
}

TEST_F(SkillActivatedTest, DamageRollsOneGeneratorPerResult)
{
    auto* skill = Make({"skillMaxLevel = 1"});
    auto* first = Place<SkillsTarget>({0, 0, 1}, kSide, "SkillsTarget");
    auto* second = Place<SkillsTarget>({0, 0, 2}, kSide, "SkillsTarget");
    const std::vector<uint32_t> targets{first->GetObjectId(), 999999, second->GetObjectId()};

    // Two calls with seed 4242 roll identically per target.
    skill->ApplyMeleeDamageInherent(*caster, targets, caster->GetCoords(), 4242);
    skill->ApplyMeleeDamageInherent(*caster, targets, caster->GetCoords(), 4242);
    ASSERT_EQ(first->attacks.size(), 2u);
    EXPECT_EQ(first->attacks[0].roll, first->attacks[1].roll) << "the same seed rolls alike";
    EXPECT_NE(first->attacks[0].roll, second->attacks[0].roll)
        << "the generator runs on between targets";
    ASSERT_EQ(skill->collected.size(), 4u) << "an unknown id is skipped";
    // Three ids share 100 in whole percents, though only two are characters.
    EXPECT_FLOAT_EQ(skill->collected[0].share, 33.0f);
    EXPECT_FALSE(skill->collected[0].collectEquipment);

    skill->collected.clear();
    // A ranged hit uses the projectile style, collects equipment and passes weapon 9.
    skill->ApplyRangedDamage(*caster, {first->GetObjectId()}, caster->GetCoords(), 1, 9);
    skill->ApplyMeleeDamageInherent(*caster, {first->GetObjectId()}, caster->GetCoords(), 1);
    ASSERT_EQ(skill->collected.size(), 2u);
    EXPECT_EQ(skill->collected[0].style, ParametersCombatStyle_Projectile);
    EXPECT_TRUE(skill->collected[0].collectEquipment);
    EXPECT_EQ(skill->collected[0].weaponId, 9u);
    EXPECT_FLOAT_EQ(skill->collected[1].share, 0.0f) << "a lone target takes no share";
}

TEST_F(SkillActivatedTest, PoolDrawsAlikeFromTheSeedAndHandsOverToTheAttack)
{
    auto* pool = Make<SkillActivatedWeaponPool>({"skillMaxLevel = 1"});
    // Update enables the pool before any action.
    pool->Update(*caster, 0);
    ASSERT_TRUE(pool->IsSkillEnabled());
    EXPECT_FALSE(pool->StartAction(*caster, 0, At(0, 0), 12)) << "nothing drawn";
    EXPECT_TRUE(pool->EndAction(*caster)) << "no attack to end";

    auto* attack = Make<Skill_WPAttack>({"skillMaxLevel = 1"});
    owner.attackId = attack->GetObjectId();
    // Seeds 12, 12, 13 across the three starts, the first failed one included: the same seed draws
    // the same value.
    pool->StartAction(*caster, 0, At(0, 0), 12);
    pool->StartAction(*caster, 0, At(0, 0), 13);
    ASSERT_EQ(owner.draws.size(), 3u);
    EXPECT_EQ(owner.draws[0], owner.draws[1]) << "one seed, one draw on every machine";
    EXPECT_NE(owner.draws[1], owner.draws[2]);
    EXPECT_EQ(pool->GetCurrentAttackId(), attack->GetObjectId());
    EXPECT_EQ(attack->GetParentSkillId(), pool->GetObjectId());
}

} // namespace

} // namespace GAME::Test
