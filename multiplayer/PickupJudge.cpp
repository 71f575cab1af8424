#include "multiplayer/PickupJudge.h"

#include "ai/ControllerPlayerState.h"
#include "characters/Character.h"
#include "core/Helpers.h"
#include "engine/Engine.h"
#include "engine/NetworkShim.h"
#include "engine/ObjectManager.h"
#include "engine/Region.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "items/Item.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "multiplayer/PlayerManagerServer.h"
#include "multiplayer/SkillTargetJudge.h"
#include "quests/QuestItem.h"

#include <cmath>

namespace GAME {

namespace {

constexpr const char* kTooMany = "picks up faster than its pickups are judged";

// How far outside [low, high] the value lies; 0 within.
float Outside(float value, float low, float high)
{
    return value < low ? low - value : value > high ? value - high : 0.0f;
}

// The server's keeper of the pickups that wait; null where no server services run.
PickupJudge* Keeper()
{
    PlayerManagerServer* players =
        gGameEngine != nullptr ? gGameEngine->GetPlayerManagerServer() : nullptr;
    return players != nullptr ? &players->GetPickupJudge() : nullptr;
}

} // namespace

const char* PickupJudge::Cut(int fromHost, NetPacket& packet, bool& kept)
{
    const auto& asked = static_cast<const PickupItemConfigCmdPacket&>(packet);
    const Pickup pickup{asked.actorId.GetId(), asked.item.GetId()};
    PickupJudge* keeper = Keeper();
    std::deque<Pickup>* queue = keeper != nullptr ? &keeper->waiting[Slot(fromHost)] : nullptr;
    const char* why = nullptr;
    // Behind the client's pickups still waiting, in the order they came.
    if (queue == nullptr || queue->empty()) {
        const Verdict verdict = Judge(fromHost, pickup, why);
        if (verdict != Verdict::Waits || queue == nullptr) {
            kept = verdict == Verdict::Given;
            return why;
        }
    }
    kept = false;
    if (queue->size() >= kMaxWaiting)
        return kTooMany;
    queue->push_back(pickup);
    return nullptr;
}

void PickupJudge::JudgeWaiting()
{
    ConnectionManager& connection = gEngine->GetNetworkConnectionManager();
    for (int host = 1; host <= ConnectionManager::kMaxClients; ++host) {
        std::deque<Pickup>& queue = waiting[Slot(host)];
        while (!queue.empty()) {
            // What its judgement says is the client's word, counted as such.
            const Engine::PeerWord word(connection.GetClock().Ms(), host);
            const char* why = nullptr;
            const Verdict verdict = Judge(host, queue.front(), why);
            if (verdict == Verdict::Waits)
                break;
            const Pickup pickup = queue.front();
            queue.pop_front();
            if (verdict == Verdict::Refused) {
                connection.Refuse(host, why);
                continue;
            }
            PickupItemConfigCmdPacket given;
            given.actorId = pickup.taker;
            given.item = pickup.item;
            NetworkShim::ReceivePacket(host, given);
        }
    }
}

void PickupJudge::Clear()
{
    for (std::deque<Pickup>& queue : waiting)
        queue.clear();
}

PickupJudge::Verdict PickupJudge::Judge(int host, const Pickup& pickup, const char*& why)
{
    why = nullptr;
    ObjectManager& objects = ObjectManager::Instance();
    auto* taker = objects.GetObject<Character>(pickup.taker);
    const Item* item = objects.GetObject<Item>(pickup.item);
    // A quest item is pursued alone from wherever the hero can get.
    if (taker == nullptr || item == nullptr || !item->IsInWorld() ||
        DynamicCast<QuestItem>(item) != nullptr)
        return Verdict::Given;
    // Alone only the living bend, and only where they stand.
    if (!taker->IsAlive() || !taker->IsInWorld()) {
        why = "picks up for a hero who cannot bend";
        return Verdict::Refused;
    }
    bool within = false;
    if (!DecidedWithoutSearch(*taker, *item, within)) {
        ConnectionManager& connection = gEngine->GetNetworkConnectionManager();
        if (!connection.MaySearch(host))
            return Verdict::Waits;
        // Its searches go on to the verdict, however much the first spends.
        const ConnectionManager::SearchGrant granted(connection, host);
        within = WithinReachOfTheWay(*taker, *item);
    }
    if (within)
        return Verdict::Given;
    why = "picks up an item beyond its hero's reach";
    return Verdict::Refused;
}

bool PickupJudge::WithinReach(Character& taker, const Item& item)
{
    bool within = false;
    return DecidedWithoutSearch(taker, item, within) ? within : WithinReachOfTheWay(taker, item);
}

bool PickupJudge::DecidedWithoutSearch(Character& taker, const Item& item, bool& within)
{
    const World* world = gEngine->GetWorld();
    within = true;
    if (world == nullptr)
        return true;
    const WorldVec3 at = item.GetCoords().GetPosition();
    const float reach = Reach(taker, item);
    if (world->GetDistance(taker.GetPathPosition(), at) <= reach)
        return true;
    within = false;
    if (BeyondHisFloor(taker, item, reach))
        return true;
    // Across open ground his way is the straight line, which takes no search to follow.
    const WorldVec3 straight = taker.GetFurthestMoveToPoint(at);
    within = straight.HasRegion() && world->GetDistance(straight, at) <= reach;
    return within;
}

bool PickupJudge::WithinReachOfTheWay(Character& taker, const Item& item)
{
    const WorldVec3 at = item.GetCoords().GetPosition();
    const WorldVec3 approach = ControllerPlayerState::ItemApproach(taker, item.GetObjectId(), at);
    const float remaining =
        approach.HasRegion() ? gEngine->GetWorld()->GetDistance(approach, at) : 0.0f;
    return remaining <= Reach(taker, item);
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
