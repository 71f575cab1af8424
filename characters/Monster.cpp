/*
 * Loads a monster from its record and wires it up: classification, speed-cap keys, sounds, visuals
 * and skills. It creates a controller that depends on the machine: a stub on a network client, the
 * editor controller in the level editor, and otherwise a combat controller that can end the
 * monster. InitialUpdate attaches the controller, effects and sounds. Later requests for anger,
 * lifetime, confusion and treasure go to the ControllerMonster found by controllerId. Sounds and
 * banners are held as object ids and destroyed with the monster. Balance attributes come from the
 * engine's monster attribute pak at balanceLevel, which the balance event keeps current.
 */
#include "characters/Monster.h"

#include "ai/ControllerBaseCharacter.h"
#include "ai/ControllerCombat.h"
#include "ai/ControllerMonster.h"
#include "characters/AttributePak.h"
#include "characters/MonsterReplicationRecord.h"
#include "characters/Player.h"
#include "characters/TeamManager.h"
#include "core/Helpers.h"
#include "core/RandomHelpers.h"
#include "core/Saturate.h"
#include "engine/Engine.h"
#include "engine/LoadTable.h"
#include "engine/ObjectManager.h"
#include "engine/SoundPak.h"
#include "game/GameEngine.h"

namespace GAME {

GAME_IMPLEMENT_CLASS(Monster, Character);

namespace {

// File name handed, with the calling line, to DestroyObjectEx.
constexpr const char* kMonsterSource = "characters/Monster.cpp";

// Six keys in min/max pairs. CapSpeed reads index i as the minimum and i + 1 as the maximum, so
// kRunCap, kSpellCastCap and kAttackCap must stay on the even indices that match this order.
constexpr std::array<const char*, Monster::kNumSpeedCapKeys> kBossSpeedCapKeys = {
    "bossRunSpeedCapMin",       "bossRunSpeedCapMax",    "bossSpellCastSpeedCapMin",
    "bossSpellCastSpeedCapMax", "bossAttackSpeedCapMin", "bossAttackSpeedCapMax"};
constexpr std::array<const char*, Monster::kNumSpeedCapKeys> kMonsterSpeedCapKeys = {
    "monsterRunSpeedCapMin",       "monsterRunSpeedCapMax",    "monsterSpellCastSpeedCapMin",
    "monsterSpellCastSpeedCapMax", "monsterAttackSpeedCapMin", "monsterAttackSpeedCapMax"};

constexpr size_t kRunCap = 0;
constexpr size_t kSpellCastCap = 2;
constexpr size_t kAttackCap = 4;

// Equipment slot, then the location handed to the drop.
struct DropStep {
    size_t slot;
    int32_t location;
};
// Each step detaches and drops the item stored in lootState.itemIds[slot]. The loose list runs
// before the firm one, and slots 7 and 8 both drop at location 7.
constexpr std::array<DropStep, 6> kLooseDrops = {{{3, 2}, {2, 1}, {0, 5}, {1, 6}, {7, 7}, {8, 7}}};
constexpr std::array<DropStep, 3> kFirmDrops = {{{4, 3}, {5, 4}, {6, 8}}};

// The combat controller the record makes; null, with why, when it makes none.
Object* CreateCombatController(const std::string& record, std::string& why)
{
    ObjectManager& objects = ObjectManager::Instance();
    // Checking that the record exists first lets a missing record and a record of the wrong kind
    // give different reasons.
    if (objects.GetDatabase().FindLoadTable(record) == nullptr) {
        why = "could not be loaded";
        return nullptr;
    }
    if (Object* made = objects.CreateObjectFromFile<ControllerCombat>(record))
        return made;
    why = "makes no controller that can end a monster";
    return nullptr;
}

void DestroyMonsterObject(uint32_t id, int line)
{
    // Id 0 means the object was never made, so there is nothing to destroy.
    if (id == 0)
        return;
    ObjectManager& objects = ObjectManager::Instance();
    objects.DestroyObjectEx(objects.GetObject(id), kMonsterSource, line);
}

} // namespace

// Subscribes to the balance event, so balanceLevel follows changes made after InitialUpdate.
Monster::Monster()
    : gameBalanceLevelHandler("GameEvent_GameBalanceLevel", &Monster::OnGameBalanceLevel, this)
{}

Monster::~Monster()
{
    // The confusion effect is unloaded and detached from this monster before the monster goes.
    confusionEffect.UnLoad();
    confusionEffect.SetParent(0);
    // Every sound is held by id and destroyed here.
    for (uint32_t sound : {alertSound, rallySound, rampageSound, ambientSound, fleeSound,
                           petAttackSound, petAcknowledgeSound, aliveSound})
        DestroyMonsterObject(sound, __LINE__);
    // The shown banner is attached to the monster and goes with it.
    for (uint32_t banner : {baseBanner, convertBanner, controlBanner})
        if (banner != shownBanner)
            DestroyMonsterObject(banner, __LINE__);
}

void Monster::Load(const LoadTable& table)
{
    // Classification is resolved first, because the loot flag, the speed-cap keys and the loot
    // weight modifiers all depend on it.
    classification =
        GameEngine::ResolveMonsterClassificationEnum(table.GetString("monsterClassification", ""));
    // Heroes and bosses get classified loot; every other classification keeps the value already
    // held.
    if (classification == MonsterClassification_Hero ||
        classification == MonsterClassification_Boss)
        classifiedLoot = true;
    // Bosses read the boss cap keys; every other classification reads the monster ones.
    const auto& capKeys =
        classification == MonsterClassification_Boss ? kBossSpeedCapKeys : kMonsterSpeedCapKeys;
    for (size_t i = 0; i < kNumSpeedCapKeys; ++i)
        speedCapKeys[i] = capKeys[i];
    if (gGameEngine != nullptr)
        gGameEngine->GetMonsterLootWeightModifiers(classification, lootWeightModifiers);

    Character::Load(table);
    // Runs after Character::Load, so it sees the life values that Character::Load read.
    GiveLifeWhereNone(table);

    LoadSoundPak(table, ambientSound, "ambientSound", nullptr);
    LoadSoundPak(table, alertSound, "alertSound", nullptr);
    LoadSoundPak(table, rallySound, "rallySound", nullptr);
    LoadSoundPak(table, rampageSound, "rampageSound", nullptr);
    LoadSoundPak(table, fleeSound, "fleeSound", nullptr);
    LoadSoundPak(table, petAttackSound, "petAttackSound", nullptr);
    LoadSoundPak(table, petAcknowledgeSound, "petAcknowledgeSound", nullptr);
    LoadSoundPak(table, aliveSound, "aliveSound", nullptr);
    alertSoundChance = table.GetFloat("alertSoundChance", 0.0f);
    rallySoundChance = table.GetFloat("rallySoundChance", 0.0f);
    rampageSoundChance = table.GetFloat("rampageSoundChance", 0.0f);
    // The record gives seconds, stored here as milliseconds and saturated to int: 1.5 becomes
    // 1500.
    rampageSoundDelay = SaturateToInt(table.GetFloat("rampageSoundDelay", 0.0f) * 1000.0);
    // The ambient periods are converted to milliseconds the same way, then kept as float.
    ambientPeriodMin =
        static_cast<float>(SaturateToInt(table.GetFloat("ambientPeriodMin", 0.0f) * 1000.0));
    ambientPeriodMax =
        static_cast<float>(SaturateToInt(table.GetFloat("ambientPeriodMax", 0.0f) * 1000.0));

    monsterMusic = table.GetString("MonsterMusic", "");
    const float musicRadius = table.GetFloat("MonsterMusicRadius", 0.0f);
    // Kept squared: a radius of 10 stores 100.
    monsterMusicRadiusSquared = musicRadius * musicRadius;
    showStatusWidgetWhenPet = table.GetBool("showStatusWidgetWhenPet", false);
    statusIcon = table.GetString("StatusIcon", "");
    statusIconRed = table.GetString("StatusIconRed", "");

    // Only a monster with no team set yet gets the default monster team.
    if (!team.IsInitialized())
        SetTeam(TeamManager::DefaultMonsterTeam());
    SetOutlineColor(Color(1.0f, 0.0f, 0.0f, 0.3f));
    deathFromEnemyRange = table.GetFloat("deathFromEnemyRange", 0.0f);

    // The controller must exist before the skills are handed to it, and before SetLifetime below.
    CreateController(table);

    skillManager.SetIsMonster(true);
    // Loads kNumSkillsToLoad (17) skill entries; the default skill's id goes to the controller
    // along with them.
    skillManager.LoadSkills(table, kNumSkillsToLoad);
    const uint32_t defaultSkillId = skillManager.LoadDefaultSkills();
    // Skills are handed over only when the controller is a ControllerMonster.
    if (ControllerMonster* controller = GetControllerMonster())
        InitSkillsInController(table, controller, defaultSkillId);

    bossBoundingVolumes = table.GetString("bossBoundingVolumes", "");
    // The first ambient sound waits a random time between the two periods, in milliseconds.
    ambientTimer = RandomFloat(ambientPeriodMin, ambientPeriodMax);

    if (gGameEngine != nullptr) {
        const LoadTable& settings = gGameEngine->GetDatabase();
        // The confusion effect record is chosen from the game settings by this monster's effect
        // index.
        confusionEffect.LoadFromDatabase(
            settings.GetStringAt("confusionDamageFxPak", GetEffectIndex(), ""));
    }

    table.GetStringList("monsterMesh", monsterMeshes);
    table.GetStringList("monsterBaseTexture", baseTextures);
    table.GetStringList("monsterBumpTexture", bumpTextures);

    const std::string dropItem = table.GetString("perPartyMemberDropItemName", "");
    // An empty name leaves the item's base name unchanged.
    if (!dropItem.empty())
        dropPerPartyMemberItem.baseName = dropItem;
    const int32_t lifetime = table.GetInt("lifeTime", 0);
    // A lifetime of 0 means none. Otherwise the lifetime goes to the controller if it is a
    // ControllerMonster, or is kept by the monster.
    if (lifetime != 0)
        SetLifetime(lifetime);
    treasureProxyName = table.GetString("treasureProxyName", "");
}

// A monster at 0 life would be dead before it acts, and the kill paid for.
void Monster::GiveLifeWhereNone(const LoadTable& table)
{
    // Nothing is told unless the bio had to supply kLifeWithoutRecord at some difficulty.
    if (!bio.GiveBaseLifeWhereNone(kLifeWithoutRecord))
        return;
    const std::string life = std::to_string(static_cast<int>(kLifeWithoutRecord));
    // A key that is present but gives no life above 0 gets a different message from a missing key;
    // 100.0 prints as "100".
    if (table.HasKey("characterLife"))
        table.Tell("characterLife", "gives no life above 0 at one difficulty or more; the "
                                    "monster has " +
                                        life + " there");
    else
        table.Tell("characterLife", "the monster has a life of " + life);
}

void Monster::CreateController(const LoadTable& table)
{
    Object* controller = nullptr;
    bool controlling = true;
    ObjectManager& objects = ObjectManager::Instance();
    // A network client's monster gets the stub controller and is not the controlling character.
    if (gEngine != nullptr && gEngine->IsNetworkClient()) {
        controller = objects.CreateObjectFromFile<ControllerBaseCharacter>(kStubControllerRecord);
        controlling = false;
    } else if (gEngine != nullptr && gEngine->IsLevelEditor()) {
        // The editor gets its own controller, and the monster still counts as controlling.
        controller = objects.CreateObjectFromFile<ControllerBaseCharacter>(kEditorControllerRecord);
    } else {
        controller = CreateDecidingController(table);
        // Only on the deciding machine is the skill manager made the controlling one.
        skillManager.SetAsControllingManager();
    }
    // If no controller was made, controllerId keeps its earlier value.
    if (controller != nullptr)
        controllerId = controller->GetObjectId();
    SetIsControllingCharacter(controlling);
}

// Only a combat controller ends a monster at 0 life: the record's, else the default, else a bare
// one that does nothing but that. Whatever took the place of the one wanted is told once.
Object* Monster::CreateDecidingController(const LoadTable& table)
{
    const std::string named = table.GetString("controller", "");
    // An empty controller key goes straight to the default record.
    const std::string first = named.empty() ? std::string(kDefaultControllerRecord) : named;
    std::string why;
    if (Object* made = CreateCombatController(first, why))
        return made;
    std::string told = named.empty() ? "the default controller '" + first + "' " + why
                                     : "names record '" + named + "', which " + why;
    // The default is retried only after a named record failed. If the default itself failed, there
    // is no second try. Example: a named record that is missing leads to "names record '…', which
    // could not be loaded; the default controller '…' controls the monster".
    Object* made = named.empty() ? nullptr : CreateCombatController(kDefaultControllerRecord, why);
    if (made != nullptr) {
        told += "; the default controller '" + std::string(kDefaultControllerRecord) +
                "' controls the monster";
    } else {
        ObjectManager& objects = ObjectManager::Instance();
        made = objects.CreateObject("ControllerCombat");
        // A static empty table loads the bare controller with no record values.
        static const LoadTable noRecord;
        if (made != nullptr)
            objects.LoadObject(*made, noRecord);
        told += "; a bare ControllerCombat ends the monster at 0 life, and does nothing else";
    }
    // The one message names the reason and what took the wanted controller's place.
    table.Tell("controller", told);
    return made;
}

void Monster::PreLoad(bool flag)
{
    Character::PreLoad(flag);
    // Only these four packs are preloaded; any id without a pack is skipped.
    for (uint32_t sound : {ambientSound, alertSound, rallySound, rampageSound})
        if (SoundPak* pack = GetSoundPak(sound))
            pack->PreLoad(false);
    confusionEffect.PreLoad();
}

void Monster::InitialUpdate()
{
    // The controller is attached to the monster before Character::InitialUpdate runs.
    if (Controller* controller = ObjectManager::Instance().GetObject<Controller>(controllerId))
        controller->AttachParent(GetObjectId());
    Character::InitialUpdate();
    confusionEffect.SetParent(GetObjectId());
    AttachBossVolumes();
    // These four packs are registered for network play; the ambient, pet and alive sounds are not.
    for (uint32_t sound : {alertSound, rallySound, rampageSound, fleeSound})
        if (SoundPak* pack = GetSoundPak(sound))
            RegisterNetSound(pack);
    confusionEffect.InitializeFxPak();
    SelectAlternativeMesh();
    // savedTeam starts as the default monster team, whatever team Load set.
    savedTeam = TeamManager::DefaultMonsterTeam();
    RestoreLifeState();
    // A monster restored as dead gets no alive sound.
    if (lifeState != LifeState_Dead)
        StartAliveSound();
    SetTreasureProxy(treasureProxyName);
    if (gGameEngine != nullptr)
        balanceLevel = static_cast<uint32_t>(gGameEngine->GetBalanceDifficulty());
    bio.BalanceHasChanged();
}

void Monster::SelectAlternativeMesh()
{
    const uint32_t id = GetObjectId();
    const auto within = [](const std::vector<std::string>& list, size_t index) {
        return index < list.size();
    };
    if (!monsterMeshes.empty()) {
        // The object id picks the entry, so a given monster always gets the same look. For
        // example, id 7 with three meshes uses index 1, along with the textures at index 1 when
        // those lists are long enough.
        const size_t index = id % monsterMeshes.size();
        SetMesh(monsterMeshes[index]);
        if (within(baseTextures, index))
            SetBaseTexture(baseTextures[index]);
        if (within(bumpTextures, index))
            SetBumpTexture(bumpTextures[index]);
    } else if (!baseTextures.empty()) {
        // Without meshes, the texture lists pick their own index by the same modulo rule.
        const size_t index = id % baseTextures.size();
        SetBaseTexture(baseTextures[index]);
        if (within(bumpTextures, index))
            SetBumpTexture(bumpTextures[index]);
    } else if (!bumpTextures.empty()) {
        SetBumpTexture(bumpTextures[id % bumpTextures.size()]);
    }
}

ControllerMonster* Monster::GetControllerMonster() const
{
    return ObjectManager::Instance().GetObject<ControllerMonster>(controllerId);
}

void Monster::BrainTransplant(ControllerMonster* controller)
{
    // A null controller leaves the current one in place.
    if (controller == nullptr)
        return;
    // The previous controller is neither destroyed nor detached here.
    controllerId = controller->GetObjectId();
    controller->SetParentId(GetObjectId());
}

ControllerMonster* Monster::Lobotomize()
{
    ControllerMonster* old = GetControllerMonster();
    if (old == nullptr)
        return nullptr;
    Object* stub = ObjectManager::Instance().CreateObjectFromFile(kStubControllerRecord);
    // The stub stands in for the old controller; if it cannot be made, controllerId becomes 0.
    controllerId = stub != nullptr ? stub->GetObjectId() : 0;
    return old;
}

bool Monster::RequestConversation(const Monster& other)
{
    ControllerAI* controller = ObjectManager::Instance().GetObject<ControllerAI>(controllerId);
    // With no AI controller, the monster logs and refuses the conversation.
    if (controller == nullptr) {
        gEngine->Log(Engine::LogRuntime, "%s does not have a controller.", GetObjectName().c_str());
        return false;
    }
    return controller->RequestConversation(other.GetObjectId());
}

void Monster::SetLifetime(int32_t milliseconds)
{
    // Without a ControllerMonster, the time is kept by the monster in standInLifetime.
    if (ControllerMonster* controller = GetControllerMonster())
        controller->SetLifetime(milliseconds);
    else
        standInLifetime = milliseconds;
}

void Monster::TransferAnger(Monster& other)
{
    ControllerMonster* mine = GetControllerMonster();
    ControllerMonster* theirs = other.GetControllerMonster();
    // Nothing happens unless both monsters have a ControllerMonster.
    if (mine != nullptr && theirs != nullptr)
        mine->TransferAnger(*theirs);
}

void Monster::ClearAnger()
{
    if (ControllerMonster* controller = GetControllerMonster())
        controller->ClearAnger();
}

void Monster::SetTreasureProxy(const std::string& name)
{
    if (ControllerMonster* controller = GetControllerMonster())
        controller->SetTreasureProxy(name);
}

void Monster::CombatExertInfluenceConfusion(int32_t milliseconds)
{
    if (ControllerMonster* controller = GetControllerMonster())
        controller->Confuse(milliseconds);
}

float Monster::GetDefenseAttributeCap() const
{
    return GameEngine::Get().GetDefenseCap(false);
}

float Monster::CapSpeed(float speed, size_t keyIndex, CharAttributeType baseType) const
{
    if (gGameEngine == nullptr)
        return speed;
    GameEngine& game = *gGameEngine;
    const auto difficulty = static_cast<size_t>(game.GetGameDifficulty());
    const LoadTable& settings = game.GetDatabase();
    // keyIndex selects the minimum key and keyIndex + 1 the maximum, both read for the current
    // difficulty.
    const float minimum = settings.GetFloatAt(speedCapKeys[keyIndex].c_str(), difficulty, 0.0f);
    const float maximum = settings.GetFloatAt(speedCapKeys[keyIndex + 1].c_str(), difficulty, 0.0f);
    // A missing or non-positive bound turns capping off entirely.
    if (minimum <= 0.0f || maximum <= 0.0f)
        return speed;
    const float base = bio.GetBaseCharAttribute(baseType);
    // The bounds are percentages of the base attribute: with base 200, minimum 50 and maximum 150,
    // the speed is clamped to 100..300.
    return Clamp(speed, minimum * 0.01f * base, maximum * 0.01f * base);
}

float Monster::CapRunSpeed(float speed) const
{
    return CapSpeed(speed, kRunCap, CharAttribute_RunSpeed);
}

float Monster::CapSpellCastSpeed(float speed) const
{
    return CapSpeed(speed, kSpellCastCap, CharAttribute_SpellCastSpeed);
}

float Monster::CapAttackSpeed(float speed) const
{
    return CapSpeed(speed, kAttackCap, CharAttribute_AttackSpeed);
}

void Monster::ContributeGameBalanceCharAttributes(CharAttributeAccumulator& accumulator) const
{
    // Each balance contribution reads the engine's monster attribute pak at balanceLevel, and adds
    // nothing when there is no game engine.
    if (gGameEngine != nullptr)
        gGameEngine->GetMonsterAttributePak().GetCharAttributes(accumulator, balanceLevel);
}

void Monster::ContributeGameBalanceSkillAttributes(SkillAttributeAccumulator& accumulator) const
{
    if (gGameEngine != nullptr)
        gGameEngine->GetMonsterAttributePak().GetSkillAttributes(accumulator, balanceLevel);
}

void Monster::ContributeGameBalanceDefenseAttributes(CombatAttributeAccumulator& accumulator) const
{
    if (gGameEngine != nullptr)
        gGameEngine->GetMonsterAttributePak().GetDefenseAttributes(accumulator, balanceLevel);
}

void Monster::ContributeGameBalanceOffensiveDamageAttributes(
    CombatAttributeAccumulator& accumulator) const
{
    if (gGameEngine != nullptr)
        gGameEngine->GetMonsterAttributePak().GetOffensiveDamageAttributes(accumulator,
                                                                           balanceLevel);
}

void Monster::ContributeGameBalanceOffensiveModifierAttributes(
    CombatAttributeAccumulator& accumulator) const
{
    if (gGameEngine != nullptr)
        gGameEngine->GetMonsterAttributePak().GetOffensiveModifierAttributes(accumulator,
                                                                             balanceLevel);
}

void Monster::ContributeGameBalanceRetaliationAttributes(
    CombatAttributeAccumulator& accumulator) const
{
    if (gGameEngine != nullptr)
        gGameEngine->GetMonsterAttributePak().GetRetaliationAttributes(accumulator, balanceLevel);
}

void Monster::OnGameBalanceLevel(const GameEvent_GameBalanceLevel& event)
{
    balanceLevel = static_cast<uint32_t>(event.level);
    // The bio is told of the change and updated at once with 0 elapsed time, so the new level
    // applies straight away.
    bio.BalanceHasChanged();
    bio.Update(*this, 0);
}

float Monster::CalculateStun(float a, float b, float c, float d)
{
    // A defender without the base value cannot be stunned; the ratio would be meaningless.
    if (!(b > 0.0f))
        return 0.0f;
    // Example: a 50, b 100, c 20, d 30 gives ratio 0.5 and keep 0.8. Then 0.5 × 0.8 × 100 = 40
    // exceeds 35, so the result is (1.5 + 1000) × 0.8 = 801.2.
    const float ratio = a / b;
    // c is a percentage removed: 20 leaves 0.8.
    const float keep = 1.0f - c * 0.01f;
    if (ratio * keep * 100.0f <= d + 5.0f)
        return 0.0f;
    return (ratio * 3.0f + 1000.0f) * keep;
}

void Monster::StartDamageEffect(CombatAttributeType damageType)
{
    Character::StartDamageEffect(damageType);
    // Confusion damage also toggles the monster's own confusion effect, after the base class
    // handles it.
    if (damageType == CombatAttributeType_Confusion)
        confusionEffect.Enable(true);
}

void Monster::StopDamageEffect(CombatAttributeType damageType)
{
    Character::StopDamageEffect(damageType);
    if (damageType == CombatAttributeType_Confusion)
        confusionEffect.Enable(false);
}

bool Monster::ShouldLoadLoot() const
{
    const bool client = gEngine != nullptr && gEngine->IsNetworkClient();
    // Loot is loaded only when the machine is not a network client and the monster was not
    // restored from level state.
    return !client && !GetRestoredFromLevelState();
}

void Monster::CharacterHasDied()
{
    Character::CharacterHasDied();
    // When the attacker was a player, that player is told of contact with this monster.
    if (Player* player = ObjectManager::Instance().GetObject<Player>(GetAttackerId()))
        player->ContactWithObject(GetObjectId());
}

void Monster::CharacterIsDying()
{
    Character::CharacterIsDying();
    // After the base class runs, the monster stops being a local pet, drops its items, stops its
    // alive sound, leaves forced updates and loses its pet banners.
    if (gGameEngine != nullptr)
        gGameEngine->UnregisterLocalPet(GetObjectId());
    DropAttachedItems();
    StopAliveSound();
    if (gEngine != nullptr)
        gEngine->UnregisterForForcedUpdates(GetObjectId());
    RemoveAllPetBanners();
}

void Monster::DropAttachedItems()
{
    const auto drop = [this](const DropStep& step) {
        // Bound by reference to the slot in lootState rather than copied; each step's slot must be
        // within itemIds.
        uint32_t& itemId = lootState.itemIds[step.slot];
        DetachItemAction(itemId);
        DropItemFromEquipLocation(itemId, static_cast<EquipLocations>(step.location), true);
    };
    for (const DropStep& step : kLooseDrops)
        drop(step);
    for (const DropStep& step : kFirmDrops)
        drop(step);
}

} // namespace GAME
