/*
 * Keeps the table of player portals and starts teleports, respawns and region loaders, choosing
 * each class by whether this machine is a server or single game and whether the player is the
 * local one. Portal entries in teleportInfoList pair a teleport id with its owner; a new entry
 * replaces the owner's earlier ones, and only a server or single game places the portal object in
 * the world. Teleports and respawns go to ActivityManager as activities, and inbound requests
 * start one only for a player the object manager holds. Region loaders sit in networkRegionLoaders
 * as loader/player pairs, found by player when a remote state change arrives.
 */
#include "characters/Player.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/Region.h"
#include "engine/World.h"
#include "engine/ZoneManager.h"
#include "game/ActivityManager.h"
#include "game/GameEngine.h"
#include "game/RespawnActivity.h"
#include "game/RespawnLocalClientActivity.h"
#include "game/RespawnLocalServerActivity.h"
#include "game/RespawnNonLocalServerActivity.h"
#include "game/TeleportActivity.h"
#include "game/TeleportLocalClientActivity.h"
#include "game/TeleportLocalServerActivity.h"
#include "game/TeleportNonLocalClientActivity.h"
#include "game/TeleportNonLocalServerActivity.h"
#include "multiplayer/GameEngineNetworkInterface.h"
#include "multiplayer/GameEnginePackets.h"
#include "multiplayer/NetworkRegionLoaderClient.h"
#include "multiplayer/NetworkRegionLoaderOwnPlayer.h"
#include "multiplayer/NetworkRegionLoaderServer.h"
#include "multiplayer/PlayerManagerClient.h"
#include "world/FixedItemTeleport.h"

#include <algorithm>

namespace GAME {

namespace {
// Every portal PlacePortal creates is made from this one record, whatever record name the entry
// carries.
const char* const kPlayerPortalRecord = "Records/Item/Teleporters/ArtifactShrine.dbr";

// A message from another machine names a player of ours, or nothing is started for it.
bool IsKnownPlayer(uint32_t playerId)
{
    return ObjectManager::Instance().GetObject<Player>(playerId) != nullptr;
}

// The top four bits of a player's object id name the machine that made it.
int HostOfPlayer(uint32_t playerId)
{
    // Example: id 0x30000005 shifted right by 28 gives host 3; the result always lies in 0 to 15.
    return static_cast<int>(playerId >> 28);
}

template <typename Match>
void EraseTeleports(std::vector<FixedItemTeleport::TeleportInfo>& list, Match match)
{
    // Erase-remove: drops every entry `match` accepts and keeps the rest in their order.
    list.erase(std::remove_if(list.begin(), list.end(), match), list.end());
}

void PlacePortal(const WorldCoords& coords, uint32_t teleportId)
{
    const Region* region = coords.GetRegion();
    World* world = gEngine->GetWorld();
    // Nothing is placed for an unknown region or an unloaded level, and no message says so; the
    // caller's list entry stays either way.
    if (region == nullptr || world == nullptr || !region->IsLevelLoaded())
        return;
    auto* portal = ObjectManager::Instance().CreateObjectFromFile<FixedItemTeleport>(
        kPlayerPortalRecord, teleportId);
    if (portal != nullptr)
        world->AddEntity(portal, coords, true);
}
} // namespace

// Portals.

void GameEngine::CreateFixedItemTeleportNetHook(const WorldCoords& coords, uint32_t ownerId,
                                                uint32_t teleportId, const std::string& recordName)
{
    // A repeated teleport id is ignored whole, so the owner's other portals are not dropped
    // either.
    if (GetTeleportInfo(teleportId) != nullptr)
        return;
    // An object already under that id is not ours to replace; the entry still lists the portal.
    const bool idTaken = ObjectManager::Instance().GetObject(teleportId) != nullptr;
    // Drops the owner's earlier entries before adding the new one, so the list holds at most one
    // entry per owner.
    RemovePortalsFor(ownerId);
    teleportInfoList.push_back({teleportId, ownerId, coords, recordName});
    // A client only records the entry; the object is made only by a server or single game.
    if (!IsServerOrSingle())
        return;
    if (idTaken) {
        gEngine->Log(Engine::LogData, "Portal %u of player %u not created: the id is in use",
                     teleportId, ownerId);
        return;
    }
    PlacePortal(coords, teleportId);
}

void GameEngine::DestroyFixedItemTeleportNetHook(uint32_t id)
{
    EraseTeleports(teleportInfoList, [id](const FixedItemTeleport::TeleportInfo& info) {
        // Matches either field, so a player's id drops all his portals, while a portal's id drops
        // just that one.
        return info.teleportId == id || info.ownerId == id;
    });
}

void GameEngine::RemovePortalsFor(uint32_t ownerId)
{
    EraseTeleports(teleportInfoList, [ownerId](const FixedItemTeleport::TeleportInfo& info) {
        return info.ownerId == ownerId;
    });
}

void GameEngine::SendFixedItemTeleports(uint32_t playerId)
{
    // Sends one message per entry, in list order, each addressed to `playerId`.
    for (const FixedItemTeleport::TeleportInfo& info : teleportInfoList)
        currentInterface->CreateFixedItemTeleport(info.coords, info.ownerId, info.teleportId,
                                                  info.recordName, playerId);
}

const FixedItemTeleport::TeleportInfo* GameEngine::GetTeleportInfo(uint32_t teleportId) const
{
    // Returns the first match as a pointer into the vector, which any later push_back or erase on
    // the list can invalidate.
    for (const FixedItemTeleport::TeleportInfo& info : teleportInfoList)
        if (info.teleportId == teleportId)
            return &info;
    return nullptr;
}

bool GameEngine::ValidateArtifactPortal(uint32_t teleportId) const
{
    return GetTeleportInfo(teleportId) != nullptr;
}

bool GameEngine::HasFixedItemTeleport(uint32_t ownerId) const
{
    return std::any_of(
        teleportInfoList.begin(), teleportInfoList.end(),
        [ownerId](const FixedItemTeleport::TeleportInfo& info) { return info.ownerId == ownerId; });
}

bool GameEngine::MainPlayerHasPersonalTeleport() const
{
    return HasFixedItemTeleport(GetPlayerId());
}

uint32_t GameEngine::GetMainPlayersPersonalPortalZone() const
{
    const uint32_t owner = GetPlayerId();
    // The first of the main player's entries whose region is known gives the act; entries without
    // a region are skipped, and 0 comes back when none qualifies.
    for (const FixedItemTeleport::TeleportInfo& info : teleportInfoList) {
        if (info.ownerId != owner)
            continue;
        if (const Region* region = info.coords.GetRegion())
            return static_cast<uint32_t>(ZoneManager::Instance().GetActFromRegion(region->GetId()));
    }
    return 0;
}

// Teleports and respawns.

void GameEngine::InitiatePlayerTeleport(int32_t x, int32_t y, int32_t z)
{
    InstallTeleportActivity(GetPlayerId(), x, y, z);
}

void GameEngine::InstallTeleportActivity(uint32_t playerId, int32_t x, int32_t y, int32_t z)
{
    // Server or single game: local player gets TeleportLocalServerActivity, others
    // TeleportNonLocalServerActivity; client: local gets TeleportLocalClientActivity, others
    // TeleportNonLocalClientActivity.
    const bool local = playerId == GetPlayerId();
    std::unique_ptr<TeleportActivity> activity;
    if (IsServerOrSingle()) {
        if (local)
            activity = std::make_unique<TeleportLocalServerActivity>();
        else
            activity = std::make_unique<TeleportNonLocalServerActivity>();
    } else if (local) {
        activity = std::make_unique<TeleportLocalClientActivity>();
    } else {
        activity = std::make_unique<TeleportNonLocalClientActivity>();
    }
    activity->SetDestination(x, y, z, playerId);
    // release() hands ownership of the activity to ActivityManager.
    ActivityManager::Get().InstallActivity(activity.release());
}

void GameEngine::StoC_StartTeleportInbound(uint32_t playerId, int32_t x, int32_t y, int32_t z)
{
    if (IsKnownPlayer(playerId))
        InstallTeleportActivity(playerId, x, y, z);
}

void GameEngine::CtoS_StartTeleportInbound(uint32_t playerId, int32_t x, int32_t y, int32_t z)
{
    if (IsKnownPlayer(playerId))
        InstallTeleportActivity(playerId, x, y, z);
}

void GameEngine::ServerPropegateTeleport(uint32_t playerId, int32_t x, int32_t y, int32_t z)
{
    const PlayerManagerClient* players = GetPlayerManagerClient();
    // Without the player cache no packet is sent.
    if (players == nullptr)
        return;
    StartTeleportPacket packet;
    packet.playerId = playerId;
    packet.x = static_cast<float>(x);
    packet.y = static_cast<float>(y);
    packet.z = static_cast<float>(z);
    const uint32_t localPlayer = GetPlayerId();
    ConnectionManager& connections = gEngine->GetNetworkConnectionManager();
    // Skips this machine's player and the teleporting one. Example: cache ids 0x10000001 (local),
    // 0x20000003 (teleporting) and 0x30000002 send a single packet, to host 3.
    for (const PlayerNetBasicInfo& info : players->GetPlayerInfoCache())
        if (info.playerId != localPlayer && info.playerId != playerId)
            connections.SendPacketToHost(HostOfPlayer(info.playerId), packet);
}

uint32_t GameEngine::StartRespawnForLocalPlayer(const WorldVec3& position)
{
    std::unique_ptr<RespawnActivity> activity;
    if (IsServerOrSingle()) {
        activity = std::make_unique<RespawnLocalServerActivity>();
    } else {
        activity = std::make_unique<RespawnLocalClientActivity>();
        // A client first asks the server to start its side of the respawn, then starts its own
        // activity.
        CtoS_InitiateServerRespawnLoaderOutbound(position);
    }
    activity->Begin(position, GetPlayerId());
    RespawnActivity* installed = activity.release();
    ActivityManager::Get().FastInstallActivity(installed);
    // The pointer stays usable after release because the manager now owns the activity; callers
    // pass this id to IsDeathLoaderActive.
    return installed->GetId();
}

void GameEngine::CtoS_InitiateServerRespawnLoaderOutbound(const WorldVec3& position)
{
    StartServerRespawnPacket packet;
    packet.playerId = GetPlayerId();
    packet.location = position;
    gEngine->GetNetworkConnectionManager().SendPacket(packet);
}

void GameEngine::CtoS_StartServerRespawnInbound(uint32_t playerId, const WorldVec3& position)
{
    if (!IsKnownPlayer(playerId))
        return;
    // Server side of a client's respawn request, started for the named player rather than the
    // local one.
    auto activity = std::make_unique<RespawnNonLocalServerActivity>();
    activity->Begin(position, playerId);
    ActivityManager::Get().InstallActivity(activity.release());
}

bool GameEngine::IsDeathLoaderActive(uint32_t activityId) const
{
    return ActivityManager::Get().IsActivityActive(activityId);
}

namespace {
template <class Travel> bool IsUnderWay(uint32_t playerId)
{
    return ActivityManager::Get().IsAnyUnderWay([playerId](const GameActivity& activity) {
        // dynamic_cast matches Travel and each class derived from it, so every local and non-local
        // variant counts.
        const auto* travel = dynamic_cast<const Travel*>(&activity);
        return travel != nullptr && travel->GetPlayerId() == playerId;
    });
}
} // namespace

bool GameEngine::IsTeleportUnderWay(uint32_t playerId) const
{
    return IsUnderWay<TeleportActivity>(playerId);
}

bool GameEngine::IsRespawnUnderWay(uint32_t playerId) const
{
    return IsUnderWay<RespawnActivity>(playerId);
}

// Region loaders.

NetworkRegionLoaderBase* GameEngine::CreateNetworkLoader(uint32_t playerId,
                                                         const WorldVec3& position)
{
    NetworkRegionLoaderBase* loader = nullptr;
    // The loader registers itself with its position and player before being returned; the caller
    // owns it and frees it with DestroyNetworkLoader.
    if (IsServerOrSingle())
        loader = new NetworkRegionLoaderServer();
    else
        loader = new NetworkRegionLoaderClient();
    loader->Register(position, playerId);
    return loader;
}

NetworkRegionLoaderBase* GameEngine::CreateNetworkLoaderInbound(uint32_t playerId,
                                                                const WorldVec3& position)
{
    NetworkRegionLoaderBase* loader = nullptr;
    // Unlike CreateNetworkLoader, a server or single game gives its own player a
    // NetworkRegionLoaderOwnPlayer; a client always gets NetworkRegionLoaderClient.
    if (!IsServerOrSingle())
        loader = new NetworkRegionLoaderClient();
    else if (playerId == GetPlayerId())
        loader = new NetworkRegionLoaderOwnPlayer();
    else
        loader = new NetworkRegionLoaderServer();
    loader->Register(position, playerId);
    return loader;
}

void GameEngine::RegisterNRLoader(uint32_t playerId, NetworkRegionLoaderBase* loader)
{
    // Duplicates are not checked; FindNRLoader returns the earliest pair registered for a player.
    networkRegionLoaders.emplace_back(loader, playerId);
}

void GameEngine::UnregisterNRLoader(NetworkRegionLoaderBase* loader)
{
    // Removes every pair holding this pointer, whatever player it was registered for.
    networkRegionLoaders.erase(
        std::remove_if(networkRegionLoaders.begin(), networkRegionLoaders.end(),
                       [loader](const auto& entry) { return entry.first == loader; }),
        networkRegionLoaders.end());
}

NetworkRegionLoaderBase* GameEngine::FindNRLoader(uint32_t playerId) const
{
    for (const auto& [loader, id] : networkRegionLoaders)
        if (id == playerId)
            return loader;
    return nullptr;
}

void GameEngine::DestroyNetworkLoader(NetworkRegionLoaderBase* loader)
{
    // Its destructor unregisters it.
    delete loader;
}

void GameEngine::CtoS_HandleNRLoaderStateChangeInbound(uint32_t playerId, int32_t state)
{
    HandleNRLoaderStateChangeInbound(playerId, state);
}

void GameEngine::StoC_HandleNRLoaderStateChangeInbound(uint32_t playerId, int32_t state)
{
    HandleNRLoaderStateChangeInbound(playerId, state);
}

void GameEngine::HandleNRLoaderStateChangeInbound(uint32_t playerId, int32_t state)
{
    // Any other value would leave the loader waiting for ever.
    if (state < 0 || state > 2) {
        gEngine->Log(Engine::LogRuntime, "Region loader state %d for player %u ignored",
                     static_cast<int>(state), playerId);
        return;
    }
    // With no loader for that player, the state change is dropped without a log entry.
    if (NetworkRegionLoaderBase* loader = FindNRLoader(playerId))
        loader->SetRemoteState(state);
}

} // namespace GAME
