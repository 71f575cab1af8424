/*
 * Tests the weapon-pool skills and the hand-weapon attacks that feed them: the linear and finale
 * charge pools, the weapon-charge and inherent attacks, melee modifiers, and a basic attack that
 * draws on a parent pool. SwingProbe subclasses replace the attack and damage hooks with
 * recorders, so each test can read which weapon id swung or launched and which damage path ran.
 * ChargeOwner records particle effects in the same way. WeaponPoolTest charges a pool by feeding
 * it WPAttackCallback hits and reads the replicated sub-levels back from the owner's services.
 * AttackWeaponTest uses a HandsOwner whose ranged flag and parent character can be switched
 * between calls.
 */
#include "skills/SkillAttributeAccumulator.h"
#include "skills/Skill_AttackInherent.h"
#include "skills/Skill_AttackWeaponCharge.h"
#include "skills/Skill_MeleeModifier.h"
#include "skills/Skill_WPAttack_BasicAttack.h"
#include "skills/Skill_WeaponPool_ChargedFinale.h"
#include "skills/Skill_WeaponPool_ChargedLinear.h"
#include "tests/support/SkillsFixture.h"

namespace GAME::Test {

// Wraps any attack skill so that executing an attack or applying damage only records it. Execute
// calls return true, so the base class carries on as if the attack had gone out.
template <class Base> class SwingProbe : public Base {
public:
    bool ExecuteRangedAttack(Character&, const WorldCoords&, uint32_t, const WorldVec3&,
                             uint32_t weaponId) override
    {
        launches.push_back(weaponId);
        return true;
    }
    bool ExecuteMeleeAttack(Character&, uint32_t, const WorldVec3&, uint32_t weaponId) override
    {
        swings.push_back(weaponId);
        return true;
    }
    void ApplyRangedDamage(Character&, const std::vector<uint32_t>&, const WorldCoords&, uint32_t,
                           uint32_t) override
    {
        applied.push_back("ranged");
    }
    void ApplyMeleeDamage(Character&, const std::vector<uint32_t>&, const WorldCoords&, uint32_t,
                          uint32_t) override
    {
        applied.push_back("melee");
    }
    std::vector<uint32_t> launches;
    std::vector<uint32_t> swings;
    std::vector<std::string> applied;
};

// The class macros register the probe under its own name, with the wrapped skill as its base.
class ChargeProbe : public SwingProbe<Skill_AttackWeaponCharge> {
    GAME_DECLARE_CLASS(ChargeProbe)
};
GAME_IMPLEMENT_CLASS(ChargeProbe, Skill_AttackWeaponCharge);

class InherentProbe : public SwingProbe<Skill_AttackInherent> {
    GAME_DECLARE_CLASS(InherentProbe)
};
GAME_IMPLEMENT_CLASS(InherentProbe, Skill_AttackInherent);

class ModifierProbe : public Skill_MeleeModifier {
    GAME_DECLARE_CLASS(ModifierProbe)
public:
    // Counts modifier activations instead of attacking, so a test can see whether a charged swing
    // passed through its modifiers.
    void ActivateModifierAttack(Character&, uint32_t, const WorldVec3&) override { ++fired; }
    int fired = 0;
};
GAME_IMPLEMENT_CLASS(ModifierProbe, Skill_MeleeModifier);

class ChargeOwner : public Character {
    GAME_DECLARE_CLASS(ChargeOwner)

public:
    // Returns the creation count plus 100, so the first, second and third effects get ids 101, 102
    // and 103; the replication test relies on 103 being the third aura, Fx/C.dbr.
    uint32_t AddParticleEffect(const std::string& record, const std::string&) override
    {
        created.push_back(record);
        return static_cast<uint32_t>(created.size()) + 100;
    }
    void StartParticleEffect(uint32_t id) override { started.push_back(id); }
    void StopParticleEffect(uint32_t id) override { stopped.push_back(id); }
    std::vector<std::string> created;
    std::vector<uint32_t> started;
    std::vector<uint32_t> stopped;
};
GAME_IMPLEMENT_CLASS(ChargeOwner, Character);

class FinaleProbe : public SwingProbe<Skill_WeaponPool_ChargedFinale> {
    GAME_DECLARE_CLASS(FinaleProbe)
};
GAME_IMPLEMENT_CLASS(FinaleProbe, Skill_WeaponPool_ChargedFinale);

namespace {

// A single target id. The pools treat a non-empty list as a hit and an empty list as a miss.
const std::vector<uint32_t> kHit{7};

class WeaponPoolTest : public SkillsFixture {
protected:
    void SetUp() override
    {
        SkillsFixture::SetUp();
        // The character is built by class name through the object manager, so the ChargeOwner
        // overrides are the ones that receive the effect calls.
        character = Made(
            DynamicCast<ChargeOwner>(ObjectManager::Instance().CreateObject("ChargeOwner")), "");
        // 1000 mana covers every cost in these tests. Right weapon 77 is the id the finale's swing
        // is expected to carry.
        owner.mana = 1000.0f;
        owner.rightWeapon = 77;
    }

    // Prepends a maximum level of 2 to whatever record lines the test supplies.
    template <class Kind> Kind* Make(std::vector<std::string> lines = {})
    {
        lines.insert(lines.begin(), "skillMaxLevel = 2");
        return MakeEnabled<Kind>(owner, lines);
    }
    // Reads the sub-level of every active-state update the owner has sent, in order. Tests clear
    // the list to start a fresh sequence.
    std::vector<int32_t> Charges() const
    {
        std::vector<int32_t> charges;
        for (const SkillActiveState& state : owner.services.actives)
            charges.push_back(state.subLevel);
        return charges;
    }

    Skill_WeaponPool_ChargedLinear* MakeLinear()
    {
        // Durations are per charge level in seconds, so charges 1, 2 and 3 get 2000, 1000 and 500
        // ms timers. Each hit costs 10 mana, and the fifteen-percent cooldown bonus is the entry
        // matching charge 3.
        return Make<Skill_WeaponPool_ChargedLinear>(
            {"skillChargeLevel = 3;5", "skillChargeDuration = 2.0;1.0;0.5",
             "skillChargeAura = Fx/A.dbr;Fx/B.dbr;Fx/C.dbr;Fx/D.dbr;Fx/E.dbr", "skillManaCost = 10",
             "skillCooldownReduction = 5;10;15;20;25"});
    }

    SkillsOwner owner;
    ChargeOwner* character = nullptr;
};

// Owner whose weapon kind and parent can be set by the test.
class HandsOwner : public StubSkillOwner {
public:
    bool IsRangedWeapon() const override { return ranged; }
    Character* GetParent() const override { return parent; }
    bool ranged = false;
    Character* parent = nullptr;
};

class AttackWeaponTest : public SkillsFixture {
protected:
    void SetUp() override
    {
        SkillsFixture::SetUp();
        // The character is both the owner's parent and the actor passed to every activation.
        owner.parent = character = NewCharacter();
        owner.mana = 100.0f;
        owner.rightWeapon = 77;
        owner.leftWeapon = 88;
    }

    template <class Kind> Kind* Make(const std::string& extra = "")
    {
        // The extra line may hold several record lines separated by newlines, as the warm-up test
        // does.
        return MakeEnabled<Kind>(owner, {"skillMaxLevel = 1", extra});
    }

    Character* character = nullptr;
    HandsOwner owner;
};

TEST_F(AttackWeaponTest, HitCallbacksPickTheHandsWeaponAndABowLaunches)
{
    auto* skill = Make<ChargeProbe>();
    // "Hit" carries weapon 0, while the hand callbacks carry the right (77) and left (88) weapon
    // ids.
    for (const char* callback : {"Hit", "RightHandHit", "LeftHandHit"})
        skill->ActivateNow(*character, Name::Create(callback), 0, WorldVec3());
    EXPECT_EQ(skill->swings, (std::vector<uint32_t>{0, 77, 88}));

    // With a ranged weapon the right hand launches instead of swinging. The final TargetResult
    // flag then selects ranged damage for false and melee damage for true.
    owner.ranged = true;
    skill->ActivateNow(*character, Name::Create("RightHandHit"), 0, WorldVec3());
    EXPECT_EQ(skill->launches, (std::vector<uint32_t>{77}));
    skill->TargetResult(*character, {}, WorldCoords(), 1, 77, false);
    skill->TargetResult(*character, {}, WorldCoords(), 1, 77, true);
    EXPECT_EQ(skill->applied, (std::vector<std::string>{"ranged", "melee"}));

    // The inherent attack ignores both the hand and the ranged flag, so it swings with weapon 0
    // and never launches.
    auto* inherent = Make<InherentProbe>();
    inherent->ActivateNow(*character, Name::Create("RightHandHit"), 0, WorldVec3());
    EXPECT_EQ(inherent->swings, (std::vector<uint32_t>{0}));
    EXPECT_TRUE(inherent->launches.empty());
}

TEST_F(AttackWeaponTest, WarmUpNeedsTheRecordAndACancelledChargeIsPaidOnce)
{
    // Warm-up needs skillAllowsWarmUp in the record, and it is also refused once a state update
    // disables the skill.
    EXPECT_FALSE(Make<ChargeProbe>()->WarmUpStart());
    auto* disabled = Make<ChargeProbe>("skillAllowsWarmUp = 1");
    disabled->ReceiveStateUpdate(SkillState{1, false}, true);
    EXPECT_FALSE(disabled->WarmUpStart());

    auto* skill =
        Make<ChargeProbe>("skillAllowsWarmUp = 1\nskillManaCost = 12\nskillCooldownTime = 2");
    auto* modifier = Make<ModifierProbe>();
    skill->AddModifier(modifier->GetObjectId());

    // A plain activation outside a warm-up fires no modifiers.
    skill->ActivateNow(*character, Name::Create("Hit"), 0, WorldVec3());
    EXPECT_EQ(modifier->fired, 0);

    ASSERT_TRUE(skill->WarmUpStart());
    skill->WarmUpEnd();
    // Between WarmUpStart and WarmUpEnd, each of the two activations fires the modifier, giving 2.
    skill->ActivateNow(*character, Name::Create("Hit"), 0, WorldVec3());
    skill->ActivateNow(*character, Name::Create("Hit"), 0, WorldVec3());
    EXPECT_EQ(modifier->fired, 2);

    // Cancelling the charge bills its 12 mana and starts the 2 s cooldown (2000 ms). A second
    // cancel adds nothing.
    skill->Cancel(*character);
    EXPECT_EQ(owner.manaSubtracted, 12.0f);
    EXPECT_EQ(skill->GetCooldownRemaining(), 2000);
    skill->Cancel(*character);
    EXPECT_EQ(owner.manaSubtracted, 12.0f);

    ASSERT_TRUE(skill->WarmUpStart());
    // When a target result arrives before the cancel, the cancel adds no further mana.
    skill->TargetResult(*character, {}, WorldCoords(), 1, 0, true);
    skill->Cancel(*character);
    EXPECT_EQ(owner.manaSubtracted, 12.0f);
}

} // namespace

TEST_F(WeaponPoolTest, LinearChargesPerHitStaysAtMaxRestartsItsTimerAndFallsAStepAtItsEnd)
{
    auto* pool = MakeLinear();
    // A miss gives no charge and no mana cost.
    pool->WPAttackCallback(*character, {}); // a miss charges and costs nothing

    const int32_t timers[] = {2000, 1000, 500};
    for (int32_t timer : timers) {
        pool->WPAttackCallback(*character, kHit);
        EXPECT_EQ(pool->GetChargeTimer(), timer);
    }
    // 200 ms off the 500 ms timer leaves 300. A further hit at the maximum keeps charge 3 and
    // resets the timer to 500.
    pool->Update(*character, 200);
    EXPECT_EQ(pool->GetChargeTimer(), 300);
    pool->WPAttackCallback(*character, kHit);
    EXPECT_EQ(pool->GetChargeTimer(), 500);
    EXPECT_EQ(Charges(), (std::vector<int32_t>{1, 2, 3, 3}));
    // Four hits at 10 mana each give 40.
    EXPECT_EQ(owner.manaSubtracted, 40.0f);

    owner.services.actives.clear();
    // The 500 ms left at charge 3 runs out, and the charge drops one step to 2.
    pool->Update(*character, 500);
    EXPECT_EQ(pool->GetCharge(), 2u);
    // 1000 - 2500 steps down to 1, whose 2000 ms outlast the rest of the frame.
    pool->Update(*character, 2500);
    EXPECT_EQ(pool->GetCharge(), 1u);
    EXPECT_EQ(pool->GetChargeTimer(), 2000);
    EXPECT_EQ(Charges(), (std::vector<int32_t>{2, 1}));
    // Stopping empties the pool and replicates a sub-level of 0.
    pool->StopSkill(*character);
    EXPECT_EQ(pool->GetCharge(), 0u);
    EXPECT_EQ(Charges().back(), 0);
}

// Every hit starts the pool's cooldown: the charge outlives it, but not the level's loss.
TEST_F(WeaponPoolTest, LinearKeepsItsChargeThroughItsOwnCooldown)
{
    auto* pool = Make<Skill_WeaponPool_ChargedLinear>(
        {"skillChargeLevel = 3", "skillChargeDuration = 2.0;2.0;2.0", "skillCooldownTime = 0.5"});
    pool->WPAttackCallback(*character, kHit);
    // The 0.5 s cooldown starts at 500 ms, and the skill stays disabled while it runs.
    EXPECT_EQ(pool->GetCooldownRemaining(), 500);
    pool->Update(*character, 50);
    EXPECT_FALSE(pool->IsSkillEnabled());
    EXPECT_EQ(pool->GetCharge(), 1u);

    // Dropping the skill to level 0 clears the charge on the next update, which replicates 0.
    pool->ReceiveStateUpdate(SkillState{0, false}, true);
    pool->Update(*character, 50);
    EXPECT_EQ(pool->GetCharge(), 0u);
    EXPECT_EQ(Charges(), (std::vector<int32_t>{1, 0}));
}

TEST_F(WeaponPoolTest, ReplicatedChargeIsClampedBeforeEffectsAndBonuses)
{
    // Without control the pool only mirrors what it is told, through ReceiveActiveUpdate.
    owner.controlling = false;
    auto* pool = MakeLinear();
    // A sub-level of 1000000 is clamped to the 3 charge levels. Effects for the first three auras
    // are created, only the third (id 103) is started, and one 10 mana cost is recorded.
    pool->ReceiveActiveUpdate(character, SkillActiveState(1000000, false, false), false);
    EXPECT_EQ(pool->GetReplicatedCharge(), 3u);
    EXPECT_EQ(character->created, (std::vector<std::string>{"Fx/A.dbr", "Fx/B.dbr", "Fx/C.dbr"}));
    EXPECT_EQ(character->started, (std::vector<uint32_t>{103}));
    EXPECT_EQ(owner.manaSubtracted, 10.0f);

    SkillAttributeAccumulator bonus;
    pool->CollectPassiveSkillAttributes(bonus);
    EXPECT_EQ(bonus.GetValue(SkillAttribute_CooldownReduction), 15.0f);

    // Stepping down to 2 creates no new effects and starts B's id 102.
    pool->ReceiveActiveUpdate(character, SkillActiveState(2, false, false), false);
    EXPECT_EQ(character->created.size(), 3u);
    EXPECT_EQ(character->started, (std::vector<uint32_t>{103, 102}));
    EXPECT_EQ(owner.manaSubtracted, 10.0f);

    // A negative sub-level clamps to 0, stops both started effects and removes the cooldown bonus.
    pool->ReceiveActiveUpdate(character, SkillActiveState(-5, false, false), false);
    EXPECT_EQ(pool->GetReplicatedCharge(), 0u);
    EXPECT_EQ(character->stopped, (std::vector<uint32_t>{103, 102}));
    SkillAttributeAccumulator none;
    pool->CollectPassiveSkillAttributes(none);
    EXPECT_EQ(none.GetValue(SkillAttribute_CooldownReduction), 0.0f);
}

TEST_F(WeaponPoolTest, FinaleChargesThreeHitsThenTheFourthSwingEmptiesIt)
{
    auto* pool = Make<FinaleProbe>({"skillChargeLevel = 3", "skillManaCost = 10",
                                    "skillCooldownTime = 3", "skillChargeDuration = 5"});
    const Name rightHit = Name::Create("RightHandHit");
    // A miss does not start the finale's cooldown.
    pool->WPAttackCallback(*character, {});
    EXPECT_EQ(pool->GetCooldownRemaining(), 0);
    for (int hit = 1; hit <= 3; ++hit) {
        EXPECT_FALSE(pool->IsFullCharge());
        // Below full charge, the hand callback swings nothing.
        pool->HitAction(*character, rightHit, 0, WorldVec3());
        EXPECT_TRUE(pool->swings.empty());
        pool->WPAttackCallback(*character, kHit);
        pool->ReceiveActiveUpdate(character, SkillActiveState(hit, false, false), false);
    }
    EXPECT_TRUE(pool->IsFullCharge());
    EXPECT_EQ(pool->GetCooldownRemaining(), 3000);

    // At full charge the right-hand callback swings weapon 77 and empties the pool, which
    // replicates 0. The mana total this run produces is pinned at 60.
    pool->HitAction(*character, rightHit, 0, WorldVec3());
    EXPECT_EQ(pool->swings, (std::vector<uint32_t>{77}));
    EXPECT_EQ(pool->GetCharge(), 0u);
    EXPECT_EQ(Charges(), (std::vector<int32_t>{1, 2, 3, 0}));
    EXPECT_EQ(owner.manaSubtracted, 60.0f);
}

TEST_F(WeaponPoolTest, PooledAttackAddsThePoolsNumbersUnlessItIsAFinale)
{
    auto* linear = MakeLinear();
    auto* finale = Make<Skill_WeaponPool_ChargedFinale>({"skillManaCost = 10"});
    auto* attack = Make<Skill_WPAttack_BasicAttack>(
        {"skillManaCost = 4", "skillChanceWeight = 30", "skillCooldownTime = 2"});
    attack->SetParentSkillId(linear->GetObjectId());
    // Under the linear pool, the attack's 4 mana is added to the pool's 10.
    EXPECT_EQ(attack->GetManaCost(), 14.0f);
    // The owner's 20 counts once, not again through the pool.
    owner.skillAttributes[SkillAttribute_CooldownReduction] = 20.0f;
    // The owner's 20 plus the pool's first reduction entry of 5 gives 25.
    EXPECT_EQ(attack->GetTotalSkillAttribute(SkillAttribute_CooldownReduction), 25.0f);
    // Under a finale the pool adds nothing to either number.
    attack->SetParentSkillId(finale->GetObjectId());
    EXPECT_EQ(attack->GetManaCost(), 4.0f);
    EXPECT_EQ(attack->GetTotalSkillAttribute(SkillAttribute_CooldownReduction), 20.0f);

    owner.mana = 0.0f;
    attack->StartCooldown();
    ASSERT_GT(attack->GetCooldownRemaining(), 0);
    // With no mana and a running cooldown, SetAvailability(false, false) still returns true.
    EXPECT_TRUE(attack->SetAvailability(false, false));
}

TEST_F(WeaponPoolTest, PooledAttackReportsOnlyAHitToItsPool)
{
    auto* pool = MakeLinear();
    auto* attack = Make<Skill_WPAttack_BasicAttack>();
    attack->SetParentSkillId(pool->GetObjectId());
    // An empty target list does not charge the pool, even with the melee flag set. A list with a
    // target charges it to 1.
    attack->TargetResult(*character, {}, character->GetCoords(), 5, 0, true);
    EXPECT_EQ(pool->GetCharge(), 0u);
    attack->TargetResult(*character, kHit, character->GetCoords(), 5, 0, false);
    EXPECT_EQ(pool->GetCharge(), 1u);
}

} // namespace GAME::Test
