#include "multiplayer/PickupJudge.h"

#include "ai/ControllerPlayerState.h"
#include "characters/Character.h"
#include "core/Helpers.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/Region.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "items/Item.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "multiplayer/SkillTargetJudge.h"
#include "quests/QuestItem.h"

#include <cmath>

namespace GAME {

namespace {

// How far outside [low, high] the value lies; 0 within.
float Outside(float value, float low, float high)
{
    return value < low ? low - value : value > high ? value - high : 0.0f;
}

} // namespace

const char* PickupJudge::Refusal(int /*fromHost*/, const NetPacket& packet)
{
    const auto& pickup = static_cast<const PickupItemConfigCmdPacket&>(packet);
    ObjectManager& objects = ObjectManager::Instance();
    auto* taker = objects.GetObject<Character>(pickup.actorId.GetId());
    const Item* item = objects.GetObject<Item>(pickup.item.GetId());
    // A quest item is pursued alone from wherever the hero can get.
    if (taker == nullptr || item == nullptr || !item->IsInWorld() ||
        DynamicCast<QuestItem>(item) != nullptr)
        return nullptr;
    // Alone only the living bend, and only where they stand.
    if (!taker->IsAlive() || !taker->IsInWorld())
        return "picks up for a hero who cannot bend";
    return WithinReach(*taker, *item) ? nullptr : "picks up an item beyond its hero's reach";
}

bool PickupJudge::WithinReach(Character& taker, const Item& item)
{
    const World* world = gEngine->GetWorld();
    if (world == nullptr)
        return true;
    const WorldVec3 at = item.GetCoords().GetPosition();
    const float reach = Reach(taker, item);
    if (world->GetDistance(taker.GetPathPosition(), at) <= reach)
        return true;
    if (BeyondHisFloor(taker, item, reach))
        return false;
    // Across open ground his way is the straight line, which takes no search to follow.
    const WorldVec3 straight = taker.GetFurthestMoveToPoint(at);
    if (straight.HasRegion() && world->GetDistance(straight, at) <= reach)
        return true;
    const WorldVec3 approach = ControllerPlayerState::ItemApproach(taker, item.GetObjectId(), at);
    const float remaining = approach.HasRegion() ? world->GetDistance(approach, at) : 0.0f;
    return remaining <= reach;
}

float PickupJudge::Reach(const Character& taker, const Item& item)
{
    return ControllerPlayerState::ItemReach(taker, item) +
           ControllerPlayerState::kItemPursuitSlack + SkillTargetJudge::kLinkMargin;
}

// His walk stays on the floor of his region, so the point he can get to lies on it.
bool PickupJudge::BeyondHisFloor(Character& taker, const Item& item, float reach)
{
    const WorldVec3 from = taker.GetPathPosition();
    const Region* region = from.GetRegion();
    Vec3 at;
    if (region == nullptr ||
        !item.GetCoords().GetPosition().GetPositionInRegion(from.GetRegionId(), at))
        return true;
    const ABBox& floor = region->GetBounds();
    const float dx = Outside(at.x, floor.min.x, floor.max.x);
    const float dz = Outside(at.z, floor.min.z, floor.max.z);
    return !(std::sqrt(dx * dx + dz * dz) <= reach);
}

} // namespace GAME
