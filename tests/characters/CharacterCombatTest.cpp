/*
 * Combat and death tests for Character. A few test subclasses are registered with
 * GAME_IMPLEMENT_CLASS so ObjectManager can create them by class name. Each adds one known
 * contribution (balance attributes, a defense, racial damage), so the totals Character gathers can
 * be checked against simple sums. CharacterCombatTest spawns characters from numbered records and
 * reads booked play stats back through the log. CharacterDeathTest uses Mortal, which journals its
 * dying and died callbacks, to follow what a death clears, leaves behind and announces.
 */
#include "characters/Bonus.h"
#include "characters/CharAttributeAccumulator.h"
#include "characters/Monster.h"
#include "characters/Player.h"
#include "combat/AuraManager.h"
#include "combat/CombatAttributeAccumulator.h"
#include "combat/CombatAttributeDefense.h"
#include "combat/DeathManager.h"
#include "combat/RacialBonus.h"
#include "core/GameEvents.h"
#include "core/PlayStatsDamageType.h"
#include "engine/ABBox.h"
#include "engine/EffectEntity.h"
#include "engine/Engine.h"
#include "engine/Sphere.h"
#include "engine/World.h"
#include "items/Item.h"
#include "items/WeaponMelee_Sword.h"
#include "tests/characters/CharacterHelpers.h"
#include "tests/combat/DeathFixture.h"
#include "world/FxPak.h"

namespace GAME {

// Adds each balance entry as a game-balance value, and always adds an absolute life defense of 7,
// which shows in every gathered defense total.
class CombatTestCharacter : public Character {
    GAME_DECLARE_CLASS(CombatTestCharacter)

public:
    void ContributeGameBalanceCharAttributes(CharAttributeAccumulator& accumulator) const override
    {
        for (const auto& [type, value] : balance)
            accumulator.AddValue(type, value);
    }
    void
    ContributeGameBalanceDefenseAttributes(CombatAttributeAccumulator& accumulator) const override
    {
        accumulator.AddDefense(
            std::make_unique<CombatAttributeAbsDefense>(CombatAttributeType_Life, 7.0f));
    }
    // Tests follow a change to this map with ForceSpeedUpdate before reading totals.
    std::map<CharAttributeType, float> balance;
};

// Once worn, adds an absolute lightning defense of 3.
class CombatTestCharm : public Item {
    GAME_DECLARE_CLASS(CombatTestCharm)

public:
    void GetDefenseAttributes(CombatAttributeAccumulator& accumulator) const override
    {
        accumulator.AddDefense(
            std::make_unique<CombatAttributeAbsDefense>(CombatAttributeType_Lightning, 3.0f));
    }
};

// Adds 10 percent per race named plus 2 absolute, so two races give 20 percent and 2.
class CombatTestGauntlet : public Item {
    GAME_DECLARE_CLASS(CombatTestGauntlet)

public:
    void ContributeRacialBonusDamage(const std::vector<std::string>& races,
                                     RacialBonus_Damage& damage) const override
    {
        damage.percent += static_cast<float>(races.size()) * 10.0f;
        damage.absolute += 2.0f;
    }
};

// Adds 100 absolute damage whatever races are named.
class CombatTestBlade : public WeaponMelee_Sword {
    GAME_DECLARE_CLASS(CombatTestBlade)

public:
    void ContributeRacialBonusDamage(const std::vector<std::string>& /*races*/,
                                     RacialBonus_Damage& damage) const override
    {
        damage.absolute += 100.0f;
    }
};

// Registers the four classes so Equip can create them from their class-name strings.
GAME_IMPLEMENT_CLASS(CombatTestCharacter, Character);
GAME_IMPLEMENT_CLASS(CombatTestCharm, Item);
GAME_IMPLEMENT_CLASS(CombatTestGauntlet, Item);
GAME_IMPLEMENT_CLASS(CombatTestBlade, WeaponMelee_Sword);

namespace Test {
namespace {

constexpr const char* kCombat = "Records/Game/CombatT.dbr";
constexpr const char* kLevels = "Records/Creatures/Levels.dbr";

class CharacterCombatTest : public DeathFixture {
protected:
    // Writes the level record used by characters that name kLevels: thresholds of playerLevel ×
    // 100, a maximum level of 3, and 4 strength per spent point.
    void SetUp() override
    {
        database.WriteRecord(kLevels, {"experienceLevelEquation = (playerLevel*100)",
                                       "maxPlayerLevel = 3", "strengthIncrement = 4"});
        DeathFixture::SetUp();
    }

    // Numbers each record path so every character spawns from its own record.
    CombatTestCharacter* Make(std::initializer_list<std::string> lines = {})
    {
        const std::string path = "Records/Creatures/C" + std::to_string(++made) + ".dbr";
        return Must(Spawn<CombatTestCharacter>(path, lines));
    }

    // Creates an item by class name, attaches it to the given slot and returns the new item's id.
    static uint32_t Equip(Character& character, const char* className, EquipLocations location)
    {
        const uint32_t id = ObjectManager::Instance().CreateObject(className)->GetObjectId();
        character.GetCombatManager().AttachItemAction(id, location);
        return id;
    }

    // Clears the log, dumps play stats into it and returns the first line that starts with label,
    // or an empty string if none does.
    std::string StatsLine(Character& character, const std::string& label)
    {
        log.Clear();
        character.GetPlayStats().Dump();
        for (const auto& line : log.GetLines())
            if (line.text.rfind(label, 0) == 0)
                return line.text;
        return "";
    }

    int made = 0;
};

TEST_F(CharacterCombatTest, FormulaWrappersBookTheirReductions)
{
    database.WriteRecord(kCombat,
                         {"physicalDamageDefenseEquationDGP = physicalDamageDV-sumProtectionDV",
                          "shieldDamageReductionEquationDGB = damageDV-shieldDefenseDV"});
    CombatTestCharacter* character = Make({"combatManagerRecord = " + std::string(kCombat)});
    // The defense wrapper returns 40 for an input of 100 and the shield wrapper 80 - 50 = 30.
    // Stats book the input minus the result: 100 - 40 = 60 under Unknown and 80 - 30 = 50 under
    // Blocked.
    EXPECT_FLOAT_EQ(character->DesignerCalculatePhysicalDamageDefense(100.0f, 50.0f, 25.0f, 0.2f),
                    40.0f);
    EXPECT_FLOAT_EQ(character->DesignerCalculateShieldBlockDamageReduction(80.0f, 50.0f, 0.5f),
                    30.0f);
    EXPECT_EQ(StatsLine(*character, "         Unknown"), "         Unknown 60.00");
    EXPECT_EQ(StatsLine(*character, "         Blocked"), "         Blocked 50.00");
}

TEST_F(CharacterCombatTest,
       TakeBonusAddsExperienceWithItsBonusMoneyAndPointsAndANegativeBonusGivesNone)
{
    CombatTestCharacter* character = Make();
    // Twenty percent more experience turns 100 into 120 total gained. Two skill points raise a
    // single skill-up event, and 2000000100 gold is capped at 2000000000.
    character->balance[CharAttribute_IncreasedExperience] = 20.0f;
    character->ForceSpeedUpdate();
    Heard<GameEvent_GenericEntity> skillUps{"GameEvent_PlayerSkillUp"};

    Bonus bonus;
    bonus.experiencePoints = 100;
    bonus.goldPoints = 2000000100;
    bonus.skillPoints = 2;
    character->TakeBonus(bonus, false, PlayStatsLife_Shrine);
    EXPECT_EQ(StatsLine(*character, "         Total Gained"), "         Total Gained 120");
    EXPECT_EQ(character->GetSkillPoints(), 2u);
    EXPECT_EQ(Ids(skillUps), (std::vector<uint32_t>{character->GetObjectId()}));
    EXPECT_EQ(character->GetCurrentMoney(), 2000000000u) << "the purse is capped";

    CombatTestCharacter* penalized = Make({"levelFileName = " + std::string(kLevels)});
    // At -200 percent the award would go negative; the character gains 0 instead.
    penalized->balance[CharAttribute_IncreasedExperience] = -200.0f;
    penalized->ForceSpeedUpdate();
    penalized->ReceiveExperience(100, false);
    EXPECT_EQ(penalized->GetExperiencePoints(), 0u) << "a negative bonus gives nothing";
}

TEST_F(CharacterCombatTest, DualWieldingHalvesOnlyTheBaseAttackSpeed)
{
    CombatTestCharacter* character = Make();
    // Attack speed is the base 100 plus 10, which is 110. Dual wielding halves only the base,
    // giving 100 / 2 + 10 = 60.
    character->balance = {{CharAttribute_AttackSpeed, 10.0f},
                          {CharAttribute_BaseAttackSpeed, 100.0f}};
    character->ForceSpeedUpdate();
    EXPECT_FLOAT_EQ(character->GetAttackSpeed(), 110.0f);

    Equip(*character, "WeaponMelee_Sword", EquipLocations_RightHand);
    Equip(*character, "WeaponMelee_Mace", EquipLocations_LeftHand);
    ASSERT_EQ(character->GetCombatManager().GetHandState(), EquipManager_HandState_DualWielded);
    EXPECT_FLOAT_EQ(character->GetAttackSpeed(), 60.0f);
}

TEST_F(CharacterCombatTest, AllDefensesGatherItemsBioItemSetsAndGameBalance)
{
    constexpr const char* kSet = "Records/Item/Sets/Frost.dbr";
    database.WriteRecord(kSet, {"defensiveCold = 5"});
    Game().LoadItemSet(kSet);
    // Each source adds its own type: the record gives fire 10, the one worn set piece cold 5, the
    // charm lightning 3 and game balance life 7.
    CombatTestCharacter* character = Make({"defensiveFire = 10"});
    character->AddItemToSet(kSet, "records/item/frostring.dbr");
    Equip(*character, "CombatTestCharm", EquipLocations_Head);

    CombatAttributeAccumulator defenses;
    character->GetAllDefenseAttributes(defenses);
    EXPECT_FLOAT_EQ(defenses.GetTotalDefenseType(CombatAttributeType_Lightning), 3.0f);
    EXPECT_FLOAT_EQ(defenses.GetTotalDefenseType(CombatAttributeType_Fire), 10.0f);
    EXPECT_FLOAT_EQ(defenses.GetTotalDefenseType(CombatAttributeType_Cold), 5.0f);
    EXPECT_FLOAT_EQ(defenses.GetTotalDefenseType(CombatAttributeType_Life), 7.0f);
}

TEST_F(CharacterCombatTest, IncrementCharLevelRaisesOneLevelAndStopsAtTheMaximum)
{
    CombatTestCharacter* character = Make({"levelFileName = " + std::string(kLevels)});
    Heard<GameEvent_GenericEntity> levelUps{"GameEvent_PlayerLevelUp"};
    // One increment moves level 1 to 2 and sets experience to that level's threshold, 100, with
    // one level-up event. At the maximum of 3, a further increment changes neither level nor
    // experience and raises no event.
    character->IncrementCharLevel();
    EXPECT_EQ(character->GetCharLevel(), 2u);
    EXPECT_EQ(character->GetExperiencePoints(), 100u);
    EXPECT_EQ(Ids(levelUps), (std::vector<uint32_t>{character->GetObjectId()}));

    character->IncrementCharLevel();
    const uint32_t experience = character->GetExperiencePoints();
    character->IncrementCharLevel();
    EXPECT_EQ(character->GetCharLevel(), 3u);
    EXPECT_EQ(character->GetExperiencePoints(), experience);
    EXPECT_EQ(levelUps.events.size(), 2u);
}

TEST_F(CharacterCombatTest, EveryLevelOfAnAwardCountsTowardTheHighestLevel)
{
    CombatTestCharacter* character = Make({"levelFileName = " + std::string(kLevels)});
    Heard<GameEvent_GenericEntity> levelUps{"GameEvent_PlayerLevelUp"};
    // One award worth two levels raises a single event, but the highest level reached still counts
    // 3. Awards at the top change nothing. Two awards of 100 reach the same highest level one step
    // at a time.
    character->ReceiveExperience(250, false); // levels 2 and 3 at once
    EXPECT_EQ(character->GetCharLevel(), 3u);
    EXPECT_EQ(character->GetPlayStats().GetMaxLevel(), 3u);
    EXPECT_EQ(levelUps.events.size(), 1u) << "one award, one level-up event";
    character->ReceiveExperience(1000, false); // at the top: no level, nothing counted
    EXPECT_EQ(character->GetPlayStats().GetMaxLevel(), 3u);

    CombatTestCharacter* steady = Make({"levelFileName = " + std::string(kLevels)});
    steady->ReceiveExperience(100, false);
    steady->ReceiveExperience(100, false);
    EXPECT_EQ(steady->GetPlayStats().GetMaxLevel(), 3u);
}

TEST_F(CharacterCombatTest, IncrementBaseStrengthSpendsAPointOrAddsNothing)
{
    CombatTestCharacter* character =
        Make({"levelFileName = " + std::string(kLevels), "characterStrength = 10"});
    // Without modifier points the increment adds nothing. With one point it adds the level file's
    // strengthIncrement of 4, so 10 becomes 14 and the point is spent.
    character->IncrementBaseStrength();
    character->ForceSpeedUpdate();
    EXPECT_FLOAT_EQ(character->GetTotalCharAttribute(CharAttribute_Strength), 10.0f);
    character->AddModifierPoints(1);
    character->IncrementBaseStrength();
    character->ForceSpeedUpdate();
    EXPECT_FLOAT_EQ(character->GetTotalCharAttribute(CharAttribute_Strength), 14.0f);
    EXPECT_EQ(character->GetModifierPoints(), 0u);
}

TEST_F(CharacterCombatTest, LivingCharactersLeaveOutPlayersTheDeadAndSelf)
{
    CombatTestCharacter* self = Make();
    CombatTestCharacter* first = Make();
    CombatTestCharacter* dead = Make();
    Must(Spawn<Player>("Records/Creatures/Hero.dbr", {}));
    CombatTestCharacter* second = Make();
    dead->SetLifeState(LifeState_Dead);
    auto* effect = Must(ObjectManager::Instance().CreateObjectFromFile<EffectEntity>(kEffect));
    gEngine->GetWorld()->AddEntity(effect, kPlace, false);

    std::vector<Entity*> found;
    // Only first and second come back, in spawn order. The caller, the dead character, the player
    // and the effect entity are left out.
    self->GetLivingCharacters(found, ABBox({-50, -50, -50}, {50, 50, 50}));
    EXPECT_EQ(found, (std::vector<Entity*>{first, second}));
}

TEST_F(CharacterCombatTest, SightInACrowdAnswersTheFirstCharactersItMeets)
{
    auto* effect = Must(ObjectManager::Instance().CreateObjectFromFile<EffectEntity>(kEffect));
    gEngine->GetWorld()->AddEntity(effect, kPlace, false);
    std::vector<Character*> crowd;
    // Creates kMaxCharactersInSphere + 8 characters at one place. found starts with the last of
    // them, yet the result equals exactly the first kMaxCharactersInSphere created. So the earlier
    // contents are not kept and the search stops at the cap.
    for (size_t i = 0; i < Character::kMaxCharactersInSphere + 8; ++i)
        crowd.push_back(Make());

    std::vector<Character*> found{crowd.back()};
    Character::FindCharactersInSphere(found, kPlace.GetRegion(),
                                      Sphere(kPlace.GetRegionCoords().origin, 1.0f));
    crowd.resize(Character::kMaxCharactersInSphere);
    EXPECT_EQ(found, crowd);
}

TEST_F(CharacterCombatTest, RacialBonusDamageCarriesTheWornItemsAndTheNamedWeapon)
{
    CombatTestCharacter* character = Make();
    const uint32_t gauntletId = Equip(*character, "CombatTestGauntlet", EquipLocations_Head);
    RacialBonus_Damage bonus;
    // With weapon id 0 only the worn gauntlet counts: two races give 20 percent and 2 absolute.
    character->ContributeRacialBonusDamage({"Undead", "Beast"}, 0, bonus);
    EXPECT_FLOAT_EQ(bonus.percent, 20.0f);
    EXPECT_FLOAT_EQ(bonus.absolute, 2.0f);

    const uint32_t bladeId = Equip(*character, "CombatTestBlade", EquipLocations_RightHand);
    RacialBonus_Damage armed;
    // Naming the blade adds its 100 to the gauntlet's 2. One race gives 10 percent.
    character->ContributeRacialBonusDamage({"Undead"}, bladeId, armed);
    EXPECT_FLOAT_EQ(armed.percent, 10.0f);
    EXPECT_FLOAT_EQ(armed.absolute, 102.0f);

    RacialBonus_Damage again;
    // Naming the worn gauntlet as the weapon does not count it twice; percent stays at 10.
    character->ContributeRacialBonusDamage({"Undead"}, gauntletId, again);
    EXPECT_FLOAT_EQ(again.percent, 10.0f);
}

constexpr const char* kHalo = "Records/Fx/Halo.dbr";

// Journals each callback. CharacterIsDying still runs Monster's version, while CharacterHasDied
// does not call the base.
class Mortal : public Monster {
public:
    void CharacterIsDying() override
    {
        journal.push_back("dying");
        Monster::CharacterIsDying();
    }
    void CharacterHasDied() override { journal.push_back("died"); }
    AuraManager& Auras() { return auraManager; }

    std::vector<std::string> journal;
};

class CharacterDeathTest : public DeathFixture {
protected:
    void SetUp() override
    {
        DeathFixture::SetUp();
        database.WriteRecord(kHalo, {"Class = EffectEntity"});
        database.WriteRecord("Records/Fx/Dying.dbr", {"Class = FxPak"});
    }

    Mortal* Make(std::initializer_list<std::string> lines)
    {
        return Place<Mortal>(database, "Records/Creatures/Mortal.dbr", lines);
    }

    // Counts the world's entities that cast to FxPak.
    static size_t CountFxPaks()
    {
        struct IsFxPak : FilterFunction<Entity> {
            bool operator()(const Entity* entity) const override
            {
                return DynamicCast<FxPak>(entity) != nullptr;
            }
        };
        std::vector<Entity*> found;
        gEngine->GetWorld()->GetEntities(found, IsFxPak());
        return found.size();
    }
};

TEST_F(CharacterDeathTest, DyingClearsTheAurasLeavesTheDyingEffectAndAnnouncesTheDeath)
{
    Heard<GameEvent_CreatureDeath> listener{"GameEvent_CreatureDeath"};
    Mortal* mortal = Make({"dyingFxPak = Records/Fx/Dying.dbr"});
    gEngine->GetWorld()->AddEntity(mortal, kPlace, false);
    mortal->InitialUpdate();
    // A non-zero id shows the permanent aura was created.
    const uint32_t aura = mortal->AddAura(kHalo, true, 0);
    ASSERT_NE(aura, 0u);

    // Execute destroys the aura object, empties the attached children, leaves one FxPak in the
    // world and raises one death event naming the victim.
    mortal->GetDeathManager()->Execute();
    EXPECT_EQ(ObjectManager::Instance().GetObject(aura), nullptr);
    EXPECT_TRUE(mortal->GetAttachedChildren().empty());
    EXPECT_EQ(CountFxPaks(), 1u);
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0].victimId, mortal->GetObjectId());

    // Each PostProcess calls CharacterHasDied again, while CharacterIsDying ran only once.
    mortal->GetDeathManager()->PostProcess();
    mortal->GetDeathManager()->PostProcess();
    EXPECT_EQ(mortal->journal, (std::vector<std::string>{"dying", "died", "died"}));
}

TEST_F(CharacterDeathTest, ADyingEffectTheWorldRefusesIsNotLeftBehind)
{
    // This mortal is never added to the world. After ImDying and the processing of destroyed
    // objects, the object count is back where it was and no FxPak is in the world.
    Mortal* mortal = Make({"dyingFxPak = Records/Fx/Dying.dbr"});
    const size_t objects = ObjectManager::Instance().GetObjectCount();
    mortal->ImDying();
    ObjectManager::Instance().ProcessDestroyedObjects();
    EXPECT_EQ(ObjectManager::Instance().GetObjectCount(), objects);
    EXPECT_EQ(CountFxPaks(), 0u);
}

TEST_F(CharacterDeathTest, TheBlowThatKillsKeepsItsRagDollData)
{
    // The record's overrides replace the blow's Crumple effect with TakeHit and set speed 7.
    Mortal* mortal = Make(
        {"characterLife = 100", "overrideRagdollBehavior = TakeHit", "overrideRagdollSpeed = 7"});
    mortal->InitialUpdate();
    mortal->GetCharacterBio().Update(*mortal, 1);

    CharacterRagDoll::EffectData blow;
    blow.effect = CharacterRagDoll::Crumple;
    blow.direction.x = 2.0f;
    mortal->SetRagdollData(blow, false);
    EXPECT_EQ(mortal->GetRagdollData().effect, CharacterRagDoll::TakeHit)
        << "the record's override";
    EXPECT_EQ(mortal->GetRagdollData().speed, 7.0f);

    // Once the 100 life is gone, the killing blow's data is kept. A later call without force
    // leaves direction 2, and with force it is replaced.
    mortal->SubtractLife(100.0f, PlayStatsDamageType());
    CharacterRagDoll::EffectData later;
    later.direction.x = 9.0f;
    mortal->SetRagdollData(later, false);
    EXPECT_EQ(mortal->GetRagdollData().direction.x, 2.0f);
    mortal->SetRagdollData(later, true);
    EXPECT_EQ(mortal->GetRagdollData().direction.x, 9.0f);
}

TEST_F(CharacterDeathTest, AurasGoByRecordNameOrById)
{
    Mortal* mortal = Make({});
    // Two timed auras of 60 and one permanent one are attached. Removing by record name clears all
    // three once the aura manager updates.
    mortal->AddAura(kHalo, false, 60);
    mortal->AddAura(kHalo, false, 60);
    const uint32_t permanent = mortal->AddAura(kHalo, true, 0);
    EXPECT_EQ(mortal->GetAttachedChildren().size(), 3u);

    mortal->RemoveAura(std::string(kHalo));
    mortal->Auras().Update(*mortal, 1);
    EXPECT_TRUE(mortal->GetAttachedChildren().empty());

    // The permanent id is already gone, so removing it matches nothing. The new aura stays until
    // it is removed by its own id.
    const uint32_t again = mortal->AddAura(kHalo, true, 0);
    mortal->RemoveAura(permanent);
    mortal->Auras().Update(*mortal, 1);
    EXPECT_EQ(mortal->GetAttachedChildren().size(), 1u) << "an id already gone matches nothing";
    mortal->RemoveAura(again);
    mortal->Auras().Update(*mortal, 1);
    EXPECT_TRUE(mortal->GetAttachedChildren().empty());
}

} // namespace
} // namespace Test
} // namespace GAME
