/*
 * Fixed-item skills that play a warning and an activation effect at their parent item and act on a
 * list of object ids. The base class owns two sound paks and two effect names and places them at
 * the parent's position with its rotation cleared. GetTargets fills an id list and
 * ProcessTargetResults acts on a list of the same shape. The buff skill targets the user alone or
 * every character the game engine finds in a radius around the parent, and gives each a level-1
 * buff. The spawn skill reserves one fresh object id, then makes a monster under that id at the
 * parent and turns its controller on the user.
 */
#include "world/FixedItemSkill.h"

#include "ai/ControllerMonster.h"
#include "characters/Character.h"
#include "characters/Monster.h"
#include "core/Saturate.h"
#include "engine/Engine.h"
#include "engine/LoadTable.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "items/Item.h"
#include "skills/SkillBuffTransfer.h"
#include "world/FixedItem.h"
#include "world/FxPak.h"

namespace GAME {

GAME_IMPLEMENT_CLASS(FixedItemSkill, Object);
GAME_IMPLEMENT_CLASS(FixedItemSkill_Buff, FixedItemSkill);
GAME_IMPLEMENT_CLASS(FixedItemSkill_SpawnMonster, FixedItemSkill);

namespace {
constexpr const char* kFixedItemSkillSource = "Project/Game/FixedItemSkill";

int32_t ToMs(float seconds)
{
    // Seconds to milliseconds, saturated to the int32 range so huge values clamp instead of
    // overflowing; 1.5 s gives 1500.
    return SaturateToInt(static_cast<double>(seconds) * 1000.0);
}
} // namespace

FixedItemSkill::~FixedItemSkill()
{
    Item::DestroySoundPak(warningSoundId, kFixedItemSkillSource, __LINE__);
    Item::DestroySoundPak(activateSoundId, kFixedItemSkillSource, __LINE__);
}

void FixedItemSkill::Load(const LoadTable& table)
{
    Object::Load(table);
    // Releases the paks from any earlier Load before their ids are overwritten.
    Item::DestroySoundPak(warningSoundId, kFixedItemSkillSource, __LINE__);
    Item::DestroySoundPak(activateSoundId, kFixedItemSkillSource, __LINE__);
    warningSoundId = Item::LoadSoundPakFromTable(table, "skillWarningSound");
    activateSoundId = Item::LoadSoundPakFromTable(table, "skillActivateSound");
    warningEffect = table.GetString("skillWarningFxPak", "");
    activateEffect = table.GetString("skillActivateFxPak", "");
}

void FixedItemSkill::PreLoad(bool flag)
{
    Item::PreLoadSoundPak(warningSoundId, flag);
    Item::PreLoadSoundPak(activateSoundId, flag);
}

void FixedItemSkill::PlayFx(const std::string& effect, uint32_t soundId)
{
    // Without a parent item there is no place to play at, so nothing plays.
    if (parent == nullptr)
        return;
    WorldCoords coords = parent->GetCoords();
    // The effect is placed unrotated, whatever way the item faces.
    coords.ClearRotation();
    PlaceFxPak(effect, coords);
    Item::PlaySoundPak(soundId, coords);
}

void FixedItemSkill::PlayWarningFx()
{
    PlayFx(warningEffect, warningSoundId);
}

void FixedItemSkill::PlayActiveFx()
{
    PlayFx(activateEffect, activateSoundId);
}

FixedItemSkill_Buff::~FixedItemSkill_Buff() = default;

void FixedItemSkill_Buff::Load(const LoadTable& table)
{
    FixedItemSkill::Load(table);
    buffSkillName = table.GetString("buffSkillName", "");
    targetRadius = table.GetFloat("targetRadius", 0.0f);
    activeDuration = ToMs(table.GetFloat("skillActiveDuration", 0.0f));
    // A missing or zero duration falls back to kDefaultDuration; a negative one is kept as it is.
    if (activeDuration == 0)
        activeDuration = kDefaultDuration;
}

void FixedItemSkill_Buff::GetTargets(uint32_t user, std::vector<uint32_t>& out)
{
    // Written as a negated test so that zero, negative and NaN radii all mean the user alone.
    if (!(targetRadius > 0.0f)) {
        out.push_back(user);
        return;
    }
    const auto* character = ObjectManager::Instance().GetObject<Character>(user);
    // With a radius set, a user who is not a character, a missing parent or no game engine gives
    // no targets at all, not even the user.
    if (character == nullptr || GetParent() == nullptr || gGameEngine == nullptr)
        return;
    // The search is centred on the parent item, not on the user, and uses the user's team.
    gGameEngine->GetTargetsInRadius(character->GetTeam(), GetParent()->GetCoords().GetPosition(),
                                    targetRadius, out, 0, true);
}

void FixedItemSkill_Buff::ProcessTargetResults(uint32_t user, const std::vector<uint32_t>& targets)
{
    FixedItemSkill::ProcessTargetResults(user, targets);
    SkillBuffTransfer transfer;
    transfer.buffName = buffSkillName;
    transfer.buffLevel = 1;
    transfer.timeToLive = activeDuration;
    // The parent item stands as caster; 0 when it is gone.
    transfer.casterId = GetParent() != nullptr ? GetParent()->GetObjectId() : 0;
    for (uint32_t id : targets) {
        // Ids that no longer resolve to characters are skipped.
        if (Character* character = ObjectManager::Instance().GetObject<Character>(id))
            character->ControllerAddSkillBuff(transfer, {}, false);
    }
}

FixedItemSkill_SpawnMonster::~FixedItemSkill_SpawnMonster() = default;

void FixedItemSkill_SpawnMonster::Load(const LoadTable& table)
{
    FixedItemSkill::Load(table);
    monsterName = table.GetString("monsterName", "");
    timeToLive = ToMs(table.GetFloat("timeToLive", 0.0f));
}

void FixedItemSkill_SpawnMonster::GetTargets(uint32_t /*user*/, std::vector<uint32_t>& out)
{
    // An empty monster name yields no target, so nothing is spawned.
    if (!monsterName.empty())
        out.push_back(ObjectManager::Instance().CreateObjectID());
}

void FixedItemSkill_SpawnMonster::ProcessTargetResults(uint32_t user,
                                                       const std::vector<uint32_t>& targets)
{
    FixedItemSkill::ProcessTargetResults(user, targets);
    ObjectManager& objects = ObjectManager::Instance();
    // One trap makes one monster; a peer's longer list or an id already taken is not ours.
    if (targets.size() > 1) {
        gEngine->Log(Engine::LogRuntime, "Spawn trap %s: %zu ids received; none made",
                     GetObjectName().c_str(), targets.size());
        return;
    }
    for (uint32_t id : targets) {
        // Because lists longer than one were refused above, this loop handles at most one id. Id 0
        // and ids already taken stop the spawn.
        if (id == 0 || objects.GetObject(id) != nullptr) {
            gEngine->Log(Engine::LogRuntime, "Spawn trap %s: id %u is in use; none made",
                         GetObjectName().c_str(), id);
            return;
        }
        SpawnOne(user, id);
    }
}

void FixedItemSkill_SpawnMonster::SpawnOne(uint32_t user, uint32_t id)
{
    ObjectManager& objects = ObjectManager::Instance();
    // The monster is built from the record named by monsterName under the id received.
    auto* monster = objects.CreateObjectFromFile<Monster>(monsterName, id);
    if (monster == nullptr || GetParent() == nullptr)
        return;
    // A zero or negative timeToLive leaves the monster's lifetime as the record sets it.
    if (timeToLive > 0)
        monster->SetLifetime(timeToLive);
    World* world = gEngine->GetWorld();
    // A monster that cannot be placed in the world is destroyed at once.
    if (world == nullptr || !world->AddEntity(monster, GetParent()->GetCoords(), false)) {
        objects.DestroyObjectEx(monster, kFixedItemSkillSource, __LINE__);
        return;
    }
    // Nothing else wakes a monster made outside a spawn pool: without it he has no body for his
    // controller, no death handlers and no game balance.
    if (!monster->HasDoneInitialUpdate())
        monster->InitialUpdate();
    // The monster's controller starts out hating the user who set the skill off.
    if (auto* controller = objects.GetObject<ControllerMonster>(monster->GetControllerId()))
        controller->SetMostHatedEnemy(user);
}

} // namespace GAME
