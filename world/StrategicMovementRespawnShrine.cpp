/*
 * Respawn shrines with a second-by-second heal. On the server, each frame records the shrine as
 * reached for client heroes near it. A hero counts as reaching it when the segment between his
 * last two positions comes within bind distance, so a copy that skips ahead still counts. On
 * machines that are neither client nor editor, a timer gathers the characters within bind distance
 * and queues a target command on the shrine. HandleTargets then queues a networked heal command on
 * each character, and that command applies a life bonus with the heal effect. A packet rebuilder
 * for the heal command is registered with the network shim so received heals become commands
 * again.
 */
#include "world/StrategicMovementRespawnShrine.h"

#include "characters/Bonus.h"
#include "characters/Player.h"
#include "core/Saturate.h"
#include "core/WorldHelpers.h"
#include "engine/Engine.h"
#include "engine/LoadTable.h"
#include "engine/NetworkShim.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "multiplayer/ConfigCmdPackets.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace GAME {

GAME_IMPLEMENT_CLASS(StrategicMovementRespawnShrine, StrategicMovementBase);

namespace {
// The respawn shrines' detail-map entries.
constexpr uint32_t kNuggetType = 4;

// The inverse of GetNetPacket: the same character id, life points and life percent.
std::unique_ptr<ActorConfigCommand> RebuildHeal(const StrategicMovementHealConfigCmdPacket& packet)
{
    return std::make_unique<StrategicMovementHealConfigCmd>(packet.actorId.GetId(),
                                                            packet.lifePoints, packet.lifePercent);
}

// The registration runs during static initialisation through this flag's initialiser.
[[maybe_unused]] const bool healRegistered =
    NetworkShim::RegisterCommand<StrategicMovementHealConfigCmdPacket, &RebuildHeal>();
} // namespace

StrategicMovementRespawnShrine::~StrategicMovementRespawnShrine() = default;

void StrategicMovementRespawnShrine::Load(const LoadTable& table)
{
    StrategicMovementBase::Load(table);
    healthAbsolute = table.GetFloat("healthAbsolute", 0.0f);
    healthPercent = table.GetFloat("healthPercent", 0.0f);
}

void StrategicMovementRespawnShrine::UpdateSelf(int32_t elapsedMs)
{
    StrategicMovementBase::UpdateSelf(elapsedMs);
    // Reach marking comes first, then the heal timer, which is fed GetElapsed rather than
    // elapsedMs.
    MarkReached();
    Update(GetElapsed());
}

// A client's hero wakes a shrine on his own machine; the server's copy of him learns it as he
// passes by it here, so that a respawn he asks for is judged by the shrines he reached. A copy
// that catches up after the server was held skips in one frame what he walked meanwhile: the
// way between its last two places counts as passed.
void StrategicMovementRespawnShrine::MarkReached()
{
    // Clients and single machines leave reaching to RequestToUse and proximity.
    if (!gEngine->IsNetworkServer())
        return;
    const WorldVec3& at = GetCoords().GetPosition();
    std::vector<Player*> players;
    // The search is widened by kPassingReach so heroes just outside bind distance still have their
    // place kept for next frame's segment.
    GetEntitiesInSphereOfType(players, at, GetBindDistance() + kPassingReach);
    std::unordered_map<uint32_t, WorldVec3> places;
    for (Player* player : players) {
        // Heroes controlled on this machine are skipped; only client heroes' copies are tracked.
        if (player->IsControllingCharacter())
            continue;
        const WorldVec3& now = player->GetCoords().GetPosition();
        places.emplace(player->GetObjectId(), now);
        const auto before = lastPlaces.find(player->GetObjectId());
        // A hero seen for the first time has no earlier place, so a zero-length way tests only
        // where he stands.
        const bool passed = before != lastPlaces.end()
                                ? Passes(before->second, now, at, GetBindDistance())
                                : Passes(now, now, at, GetBindDistance());
        if (passed && !player->IsRespawnUIDKnown(GetUniqueID()))
            player->AddRespawnUID(GetUniqueID());
    }
    // Replacing the map drops heroes who left the widened sphere; on return they start again with
    // a point test.
    lastPlaces = std::move(places);
}

bool StrategicMovementRespawnShrine::Passes(const WorldVec3& from, const WorldVec3& to,
                                            const WorldVec3& at, float reach)
{
    Vec3 a, b;
    // Positions that cannot be expressed in the shrine's region never pass.
    if (!from.GetPositionInRegion(at.GetRegionId(), a) ||
        !to.GetPositionInRegion(at.GetRegionId(), b))
        return false;
    const Vec3 way = b - a;
    const float length = Dot(way, way);
    // The shrine is projected onto the way, clamped to its ends; a zero-length way uses its start.
    // For a=(0,0,0), b=(10,0,0) and at=(5,3,0), along is 0.5, the offset is (0,-3,0), and its
    // square, 9, passes for reach 4.
    const float along = length > 0.0f
                            ? std::clamp(Dot(at.GetRegionPosition() - a, way) / length, 0.0f, 1.0f)
                            : 0.0f;
    const Vec3 nearest = a + way * along - at.GetRegionPosition();
    // Squares are compared, avoiding a square root.
    return Dot(nearest, nearest) <= reach * reach;
}

void StrategicMovementRespawnShrine::MarkPassed(Player& player, const WorldVec3& from,
                                                const WorldVec3& to)
{
    const World* world = gEngine->GetWorld();
    if (world == nullptr)
        return;
    std::vector<Entity*> shrines;
    // Centred on `to` with the way's length plus kPassingReach, the sphere covers shrines near any
    // point of the way; it is filtered by this class's info.
    world->GetEntitiesInSphere(shrines, to.GetRegion(), to.GetRegionPosition(),
                               world->GetDistance(from, to) + kPassingReach, classInfo);
    for (const Entity* entity : shrines) {
        const auto* shrine = static_cast<const StrategicMovementRespawnShrine*>(entity);
        if (!player.IsRespawnUIDKnown(shrine->GetUniqueID()) &&
            Passes(from, to, shrine->GetCoords().GetPosition(), shrine->GetBindDistance()))
            player.AddRespawnUID(shrine->GetUniqueID());
    }
}

void StrategicMovementRespawnShrine::Update(int32_t elapsedMs)
{
    // The level editor and network clients never heal.
    if (gEngine->IsLevelEditor() || gEngine->IsNetworkClient())
        return;
    // The timer starts at 0, so the first update runs a heal cycle. It resets to the full interval
    // with no carry-over: 10 ms left and a 30 ms frame give -20, then 1000.
    healTimeLeft = AddSaturating(healTimeLeft, -elapsedMs);
    if (healTimeLeft >= 1)
        return;
    healTimeLeft = kHealInterval;
    // With no heal configured, the timer still resets but nothing is sent.
    if (healthPercent <= 0.0f && healthAbsolute <= 0.0f)
        return;
    std::vector<Character*> characters;
    GetEntitiesInSphereOfType(characters, GetCoords().GetPosition(), GetBindDistance());
    if (characters.empty())
        return;
    std::vector<uint32_t> ids;
    for (const Character* character : characters)
        ids.push_back(character->GetObjectId());
    // The targets go out as a command on the shrine itself instead of being healed here.
    Enqueue(std::make_unique<StrategicMovementTargetConfigCmd>(GetObjectId(), std::move(ids)));
}

void StrategicMovementRespawnShrine::HandleTargets(const std::vector<uint32_t>& targets)
{
    lastHealed.clear();
    // Counts every heal cycle, even one where no id resolves to a character.
    ++healCount;
    for (const uint32_t id : targets) {
        Character* character = ObjectManager::Instance().GetObject<Character>(id);
        if (character == nullptr)
            continue;
        character->Enqueue(
            std::make_unique<StrategicMovementHealConfigCmd>(id, healthAbsolute, healthPercent));
        lastHealed.push_back(id);
    }
}

void StrategicMovementRespawnShrine::RequestToUse(uint32_t user)
{
    Player* player = ObjectManager::Instance().GetObject<Player>(user);
    // Only a locally controlled player, and only on a dormant shrine, marks it as a respawn point
    // and wakes it.
    if (player == nullptr || !player->IsControllingCharacter() ||
        GetState() != StrategicMovementDormant)
        return;
    player->AddRespawnUID(GetUniqueID());
    SetState(StrategicMovementActive, false);
}

// Only the current respawn point is active.
StrategicMovementBaseState StrategicMovementRespawnShrine::DetermineStateFromPlayer()
{
    return StateFromPlayer(&Player::IsCurrentRespawnPoint, GetUniqueID());
}

bool StrategicMovementRespawnShrine::InstallOnPlayerProximity(Player* player)
{
    // True only the first time this player comes near; later visits add nothing.
    if (player == nullptr || player->IsRespawnUIDKnown(GetUniqueID()))
        return false;
    player->AddRespawnUID(GetUniqueID());
    return true;
}

void StrategicMovementRespawnShrine::AppendDetailMapData(std::vector<MinimapGameNugget>& list) const
{
    AppendNugget(list, kNuggetType);
}

StrategicMovementHealConfigCmd::StrategicMovementHealConfigCmd(uint32_t characterId,
                                                               float lifePoints, float lifePercent)
    : ActorConfigCommand(characterId), lifePoints(lifePoints), lifePercent(lifePercent)
{
    // Marked networked so each machine's copy of the character takes the same heal.
    SetNetworked(true);
}

void StrategicMovementHealConfigCmd::Execute()
{
    Character* character = ObjectManager::Instance().GetObject<Character>(actorId);
    if (character == nullptr)
        return;
    Bonus bonus;
    bonus.lifePoints = lifePoints;
    bonus.lifePercent = lifePercent;
    bonus.effectName = StrategicMovementRespawnShrine::kHealEffect;
    // Both the absolute and percent amounts go into one bonus, shown with the shrine's heal
    // effect.
    character->TakeBonus(bonus, true, PlayStatsLife_Unknown);
}

std::unique_ptr<NetPacket> StrategicMovementHealConfigCmd::GetNetPacket() const
{
    // Carries the same three fields that RebuildHeal reads back.
    auto packet = std::make_unique<StrategicMovementHealConfigCmdPacket>();
    packet->actorId = actorId;
    packet->lifePoints = lifePoints;
    packet->lifePercent = lifePercent;
    return packet;
}

} // namespace GAME
