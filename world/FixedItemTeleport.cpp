/*
 * Teleport fixed items of two kinds. Static portals stand in the level; on use by the local
 * player, their destination is read from the first other member of their first instance group and
 * handed to a confirmation activity. Player portals stay only while the game engine lists them.
 * Each frame listed refreshes the owner name, and once they go unlisted they are locked and then
 * removed after a counted delay. Use is allowed only to party members of the owner. The unique id
 * is replicated as a presence flag plus four words so every machine can find the portal's group.
 */
#include "world/FixedItemTeleport.h"

#include "characters/Player.h"
#include "core/DialogManager.h"
#include "core/GameEvents.h"
#include "engine/Engine.h"
#include "engine/EventManager.h"
#include "engine/InstanceGroup.h"
#include "engine/InstanceGroupManager.h"
#include "engine/LoadTable.h"
#include "engine/LocalizationManager.h"
#include "engine/NetPacketInBuffer.h"
#include "engine/NetPacketOutBuffer.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "game/ActivityManager.h"
#include "game/GameEngine.h"
#include "game/TeleportConfirmActivity.h"
#include "multiplayer/PartyManager.h"

#include <algorithm>
#include <vector>

namespace GAME {

GAME_IMPLEMENT_CLASS(FixedItemTeleport, FixedItem);

namespace {
// Word count of a UniqueId on the wire; matches the size of replicatedId.
constexpr int kIdWords = 4;
} // namespace

FixedItemTeleport::~FixedItemTeleport() = default;

void FixedItemTeleport::Load(const LoadTable& table)
{
    FixedItemLockLook::Load(table);
    staticPortal = table.GetBool("staticPortal", false);
    textTag = table.GetString("textTag", "tagSBoatQuestion");
}

void FixedItemTeleport::UpdateSelf(int32_t elapsedMs)
{
    FixedItem::UpdateSelf(elapsedMs);
    if (staticPortal)
        return;
    GameEngine& game = GameEngine::Get();
    // A listed portal caches its owner's name and resets the count. An unlisted one is locked on
    // its first unlisted frame, then counts clamped frame time. With 16 ms frames, the count
    // reaches 2016 after 126 frames, and the next frame removes the portal. The 100 ms clamp means
    // one long hitch cannot remove it at once. Relisting resets the count, but this method does
    // not lift the lock.
    if (validationTime <= kValidationLimit) {
        if (const TeleportInfo* info = game.GetTeleportInfo(GetObjectId())) {
            ownerName = game.GetPlayerName(info->ownerId);
            validationTime = 0;
            return;
        }
        const int32_t step = std::clamp(elapsedMs, 1, 100);
        if (validationTime == 0)
            SetLock(true);
        validationTime += step;
        return;
    }
    // Removed from the world first, then destroyed; nothing may touch this object after this call.
    if (World* world = gEngine->GetWorld(); world != nullptr && IsInWorld())
        world->RemoveEntity(this);
    ObjectManager::Instance().DestroyObjectEx(this, "Project/Game/FixedItemTeleport", 0);
}

WorldVec3 FixedItemTeleport::GetMoveToPoint(uint32_t /*user*/)
{
    WorldVec3 point = GetCoords().GetPosition();
    // The walk target is the portal's position dropped to the floor.
    point.PutOnFloor();
    return point;
}

void FixedItemTeleport::RequestToUse(uint32_t user)
{
    // A locked portal only plays its locked sound; no use event is sent.
    if (IsLocked()) {
        PlayLockedSound();
        return;
    }
    SendUseEvent(user);
    if (staticPortal) {
        // A static portal reacts only for the local player. A player portal is processed for any
        // user, but shows its menu or notice only locally.
        if (user == GameEngine::Get().GetPlayerId())
            UseStaticPortal();
    } else {
        UsePlayerPortal(user);
    }
}

void FixedItemTeleport::UsePlayerPortal(uint32_t user) const
{
    GameEngine& game = GameEngine::Get();
    const bool localUser = user == game.GetPlayerId();
    const TeleportInfo* info = game.GetTeleportInfo(GetObjectId());
    const PartyManager* parties = game.GetPartyManager();
    // Usable only when the portal is listed and its owner and the user share a party. The menu
    // opens only for a local user with a Player object.
    if (info != nullptr && parties != nullptr && parties->AreInPartyTogether(info->ownerId, user)) {
        if (localUser && ObjectManager::Instance().GetObject<Player>(user) != nullptr) {
            GameEvent_GenericEntity menu;
            menu.objectId = GetObjectId();
            EventManager::Instance().Send("GameEvent_ActivateTeleportMenu", menu);
        }
        return;
    }
    // Any other case shows the local user a party notice with the portal error text.
    if (localUser)
        game.GetDialogManager().AddDialog(DialogManager::DialogNotice, false,
                                          DialogManager::PartyNotice, std::string("tagPortalError"),
                                          true, 0, true);
}

void FixedItemTeleport::UseStaticPortal() const
{
    std::vector<int32_t> indices;
    InstanceGroupManager::Instance().GetGroupsThatContain(GetUniqueID(), indices);
    if (indices.empty()) {
        gEngine->Log(Engine::LogRuntime,
                     "Requested to use a boat that was not in a group with a destination.");
        return;
    }
    WorldVec3 destination;
    // The group lookup repeats inside GetStaticDestination, which can still fail if the first
    // other member has no entity data.
    if (!GetStaticDestination(destination))
        return;
    auto* confirm = new TeleportConfirmActivity();
    // The activity receives the question's text tag and the destination.
    confirm->SetRequest(textTag, destination);
    ActivityManager::Get().InstallActivity(confirm);
}

bool FixedItemTeleport::GetStaticDestination(WorldVec3& destination) const
{
    InstanceGroupManager& groups = InstanceGroupManager::Instance();
    std::vector<int32_t> indices;
    groups.GetGroupsThatContain(GetUniqueID(), indices);
    // Only the first group containing this portal is considered.
    const InstanceGroup* group = indices.empty() ? nullptr : groups.GetGroup(indices.front());
    if (group == nullptr)
        return false;
    std::vector<UniqueId> members;
    group->FillIdList(members);
    // The first member other than this portal decides. In a group {self, A, B}, A's data is used;
    // if A has none the result is false, and B is not tried.
    for (const UniqueId& member : members) {
        if (member == GetUniqueID())
            continue;
        InstanceGroupManager::EntityData data;
        if (!groups.GetEntityData(member, data))
            return false;
        destination = WorldVec3(data.regionId, data.position);
        return true;
    }
    return false;
}

void FixedItemTeleport::CreatePathObstacle()
{
    // Player portals never add or remove a path obstacle.
    if (staticPortal)
        FixedItem::CreatePathObstacle();
}

void FixedItemTeleport::RemovePathObstacle()
{
    if (staticPortal)
        FixedItem::RemovePathObstacle();
}

std::wstring FixedItemTeleport::GetGameDescription(bool shortForm) const
{
    if (staticPortal)
        return FixedItem::GetGameDescription(shortForm);
    GameEngine& game = GameEngine::Get();
    const TeleportInfo* info = game.GetTeleportInfo(GetObjectId());
    // When unlisted, the name cached while the portal was still listed is shown.
    const std::wstring owner = info != nullptr ? game.GetPlayerName(info->ownerId) : ownerName;
    return LocalizationManager::Instance().Format("tagPlayerPortal", owner);
}

void FixedItemTeleport::WriteReplicationData(NetPacketOutBuffer& out)
{
    FixedItem::WriteReplicationData(out);
    const UniqueId& id = GetUniqueID();
    // The flag is written first; a zero id writes only a false flag. ReadReplicationData must read
    // in the same order.
    out.Add(!id.IsZero());
    if (id.IsZero())
        return;
    for (int i = 0; i < kIdWords; ++i)
        out.AddUInt(id.GetPart(i));
}

void FixedItemTeleport::ReadReplicationData(NetPacketInBuffer& in)
{
    FixedItem::ReadReplicationData(in);
    // Cleared first, so an absent or failed read never applies a stale id.
    replicatedIdPresent = false;
    if (!in.Remove(replicatedIdPresent) || !replicatedIdPresent)
        return;
    for (uint32_t& word : replicatedId)
        in.RemoveUInt(word);
    // Any failed word read discards the whole id.
    replicatedIdPresent = !in.HasFailed();
}

void FixedItemTeleport::ApplyReplicationData()
{
    FixedItem::ApplyReplicationData();
    // Applied only when all four words were read.
    if (replicatedIdPresent)
        SetUniqueID(UniqueId(replicatedId[0], replicatedId[1], replicatedId[2], replicatedId[3]));
}

} // namespace GAME
