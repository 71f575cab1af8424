/*
 * Decides whether a place is one where a character may come back. IsRespawnPoint accepts a place
 * within kMargin of the character's spawn point or, for a player only, within kMargin of a respawn
 * shrine whose unique id that player knows. Refusal looks the character up by id and turns that
 * test into a reason string, or null.
 */
#include "multiplayer/RespawnPoints.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "core/Helpers.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "multiplayer/ClaimedPlaces.h"
#include "world/StrategicMovementRespawnShrine.h"

#include <algorithm>
#include <vector>

namespace GAME {

namespace {

// A floor found under the point, a step over an edge.
constexpr float kMargin = ClaimedPlaces::kPlaceMargin;

} // namespace

bool RespawnPoints::IsRespawnPoint(const Character& character, const WorldVec3& place)
{
    const World* world = gEngine->GetWorld();
    // Without a world no distance can be measured, so every place passes.
    if (world == nullptr)
        return true;
    if (world->GetDistance(character.GetSpawnPoint().GetPosition(), place) <= kMargin)
        return true;
    // Only a player knows shrines; any other character has just its spawn point.
    const auto* player = DynamicCast<const Player>(&character);
    if (player == nullptr)
        return false;
    std::vector<Entity*> shrines;
    world->GetEntitiesInSphere(shrines, place.GetRegion(), place.GetRegionPosition(), kMargin,
                               StrategicMovementRespawnShrine::classInfo);
    return std::any_of(shrines.begin(), shrines.end(), [player](const Entity* shrine) {
        return player->IsRespawnUIDKnown(shrine->GetUniqueID());
    });
}

const char* RespawnPoints::Refusal(uint32_t id, const WorldVec3& place)
{
    // An id with no character here gets null, so this returns no reason for it.
    const auto* character = ObjectManager::Instance().GetObject<Character>(id);
    return character == nullptr || IsRespawnPoint(*character, place)
               ? nullptr
               : "respawns where no respawn point is";
}

} // namespace GAME
