/*
 * Drives one hero from a route script. Load reads the route against the level's entity names plus
 * "Hero", the nearest-monster and nearest-loot names and kLeader; Cast fills the roster by
 * matching each named level entity to the nearest world entity with its record. Frame gives each
 * due order, resolving its target through TargetOf, and passes buy and sell orders to the trader
 * and the rest to the HeroMouse. After the orders FightOn keeps the hero clicking and holding on
 * living monsters, while IsFinished and IsOverdue tell the caller when the route's part is done.
 * Frame and FightOn do nothing until Cast has given the roster a living hero.
 */
#include "host/route/RouteHero.h"

#include "ai/ControllerPlayer.h"
#include "characters/Monster.h"
#include "characters/Player.h"
#include "core/StringHelpers.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/FilterFunction.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "host/HostInterrupt.h"
#include "host/route/LevelPlay.h"
#include "items/Item.h"

#include <algorithm>
#include <functional>
#include <set>

namespace GAME {

namespace {

// Adapts any callable test to the FilterFunction that World::GetEntities takes.
class Matching final : public FilterFunction<Entity> {
public:
    explicit Matching(std::function<bool(const Entity&)> accept) : accept(std::move(accept)) {}
    bool operator()(const Entity* candidate) const override { return accept(*candidate); }

private:
    std::function<bool(const Entity&)> accept;
};

// The entity nearest `from` that `accept` takes, its region's place in the world counted; 0 for
// none.
uint32_t NearestTo(const WorldVec3& from, const std::function<bool(const Entity&)>& accept)
{
    const World* world = gEngine->GetWorld();
    std::vector<Entity*> found;
    world->GetEntities(found, Matching(accept));
    // best 0 marks "none yet", so the first entity found sets bestDistance; on equal distances the
    // one found earlier stays. Squared distances keep the same order without a square root.
    uint32_t best = 0;
    float bestDistance = 0.0f;
    for (const Entity* entity : found) {
        const float distance = world->GetDistanceSquared(entity->GetCoords().GetPosition(), from);
        if (best == 0 || distance < bestDistance) {
            best = entity->GetObjectId();
            bestDistance = distance;
        }
    }
    return best;
}

bool IsLiving(const Entity& entity)
{
    // Only a monster counts, and it must be alive with life above 0.
    const auto* monster = DynamicCast<const Monster>(&entity);
    return monster != nullptr && monster->IsAlive() && monster->GetCurrentLife() > 0.0f;
}

// A client's copy of a monster has no mind of its own: the server's thinks for it.
bool IsFoe(const Entity& entity)
{
    // On a network client a living monster counts even with controller id 0.
    return IsLiving(entity) && (DynamicCast<const Monster>(&entity)->GetControllerId() != 0 ||
                                gEngine->IsNetworkClient());
}

} // namespace

bool RouteHero::Load(const LevelFile& level, const std::string& route, std::string& error)
{
    // Only a pointer to the level is kept; Cast reads level->entities through it later.
    this->level = &level;
    names = LevelPlay::EntityNames(level);
    // The list OrderScript accepts for "@NAME": the level's names and the four special names.
    std::vector<std::string> known = names;
    known.insert(known.end(),
                 {"Hero", LevelPlay::kNearestMonster, LevelPlay::kNearestLoot, kLeader});
    OrderScript script(known);
    if (!script.Load(route, error))
        return false;
    // The orders are copied out, since the script goes out of scope on return.
    orders = script.GetOrders();
    return true;
}

void RouteHero::Cast(uint32_t heroId)
{
    roster.Add("Hero", heroId);
    // Only what the orders name is looked for: each look walks the whole world, and a client
    // taking a level at the limit must not spend seconds unheard on names no order uses.
    std::set<std::string> named;
    // Both the order's name and its target are collected, so a name used only as a skill's target
    // is cast too.
    for (const ScriptOrder& order : orders)
        named.insert({order.name, order.target});
    // names[i] is read as the name of level->entities[i]; the loop stops early once
    // HostInterrupt::Caught is non-zero, leaving later names uncast.
    for (size_t i = 0; i < names.size() && HostInterrupt::Caught() == 0; ++i) {
        if (named.count(names[i]) == 0)
            continue;
        const LevelFile::EntityLine& line = level->entities[i];
        // The entity nearest the level line's place whose object name equals the line's record; 0
        // when none matches.
        roster.Add(names[i],
                   NearestTo(WorldVec3(line.regionId, line.position), [&](const Entity& entity) {
                       return entity.GetObjectName() == line.record;
                   }));
    }
}

// The special names are resolved afresh on each call from the hero's current position; any other
// name through the roster, 0 when nobody has it.
uint32_t RouteHero::TargetOf(const std::string& name) const
{
    const Player* hero = roster.Hero();
    if (name.empty() || hero == nullptr)
        return 0;
    const WorldVec3 at = hero->GetCoords().GetPosition();
    if (name == LevelPlay::kNearestMonster)
        return NearestTo(at, IsFoe);
    if (name == LevelPlay::kNearestLoot)
        return NearestTo(at, [](const Entity& entity) { return DynamicCast<const Item>(&entity); });
    if (name == kLeader)
        return NearestTo(at, [](const Entity& entity) {
            return DynamicCast<const Player>(&entity) != nullptr &&
                   ConnectionManager::HostOfId(entity.GetObjectId()) ==
                       ConnectionManager::kServerHost;
        });
    return roster.IdOf(name);
}

void RouteHero::Frame(int32_t frame)
{
    Player* hero = roster.Hero();
    ControllerPlayer* controller = roster.HeroController();
    if (hero == nullptr || controller == nullptr || !hero->IsAlive())
        return;
    // Orders are given in list order, and the loop stops at the first one whose frame is still
    // ahead or while waiting says so; held orders keep next unmoved and are given on a later
    // frame. lastGiven records the frame an order was actually given on.
    for (; next < orders.size() && orders[next].frame <= frame && !(waiting && waiting()); ++next) {
        const ScriptOrder& order = orders[next];
        lastGiven = frame;
        const uint32_t target = TargetOf(order.name);
        // The point is the target's position when it resolves; with no name, the order's x,z in
        // the hero's region; with a named thing that is gone, the hero's feet.
        WorldVec3 point = hero->GetCoords().GetPosition();
        if (const auto* thing = ObjectManager::Instance().GetObject<Entity>(target))
            point = thing->GetCoords().GetPosition();
        else if (order.name.empty())
            point = WorldVec3(point.GetRegionId(), Vec3(order.x, 0.0f, order.z));
        const bool trade =
            order.kind == ScriptOrder::Kind::Buy || order.kind == ScriptOrder::Kind::Sell;
        // A buy or sell order with no trader set goes to the mouse like any other.
        if (trade && trader)
            trader(order, *hero, target);
        else
            mouse.Give(order, *hero, *controller, target, point);
    }
    RepeatHeld(*hero, *controller);
}

void RouteHero::RepeatHeld(Player& hero, ControllerPlayer& controller)
{
    // Nothing to repeat unless the mouse says a button is held; then it aims at the last target
    // when it still exists, else at the last x,z in the hero's region.
    if (!mouse.IsRepeating())
        return;
    const auto* thing = ObjectManager::Instance().GetObject<Entity>(mouse.GetLastTarget());
    const WorldVec3 here = hero.GetCoords().GetPosition();
    mouse.Repeat(controller, thing != nullptr
                                 ? thing->GetCoords().GetPosition()
                                 : WorldVec3(here.GetRegionId(),
                                             Vec3(mouse.GetLastX(), 0.0f, mouse.GetLastZ())));
}

// Orders a trade's wait held past the route's last frame are given before it ends, however late.
bool RouteHero::IsFinished(int32_t frame) const
{
    // An empty route is finished at once; otherwise every order must be given and the frame past
    // LastFrame plus 60: a last order at frame 1000 finishes the route from frame 1061.
    return orders.empty() || (next == orders.size() && frame > LastFrame() + kTrailingFrames);
}

bool RouteHero::IsOverdue(int32_t frame) const
{
    // With the last order at frame 1000 this holds from frame 5561 (1000 + 60 + 4500), and never
    // while a due order is held by the wait.
    return frame > LastFrame() + kTrailingFrames + kFightOnFrames && !IsHeld();
}

// A hero fallen and back at the village finds his foe again on the next pick.
void RouteHero::FightOn(int32_t frame, const std::vector<std::string>& records)
{
    Player* hero = roster.Hero();
    ControllerPlayer* controller = roster.HeroController();
    if (hero == nullptr || controller == nullptr || !hero->IsAlive())
        return;
    // A button the route left held on a living monster stays on him.
    const auto* held = ObjectManager::Instance().GetObject<Entity>(mouse.GetLastTarget());
    // A foe is picked at most once every 30 frames; nextFoeFrame starts at 0, so the first call
    // picks at once.
    if (frame >= nextFoeFrame && !(mouse.IsRepeating() && held != nullptr && IsLiving(*held))) {
        nextFoeFrame = frame + kFightOnEveryFrames;
        const uint32_t foe =
            NearestTo(hero->GetCoords().GetPosition(), [&records](const Entity& entity) {
                return IsLiving(entity) &&
                       std::any_of(records.begin(), records.end(),
                                   [&entity](const std::string& record) {
                                       // A monster matches when its object name and one of the
                                       // records name the same file, as FileNameEquals judges.
                                       return FileNameEquals(record, entity.GetObjectName());
                                   });
            });
        if (const auto* thing = ObjectManager::Instance().GetObject<Entity>(foe)) {
            // A click and then a hold on the foe; the return skips RepeatHeld on the frame the foe
            // is picked.
            ScriptOrder order;
            order.kind = ScriptOrder::Kind::Click;
            mouse.Give(order, *hero, *controller, foe, thing->GetCoords().GetPosition());
            order.kind = ScriptOrder::Kind::Hold;
            mouse.Give(order, *hero, *controller, foe, thing->GetCoords().GetPosition());
            return;
        }
    }
    RepeatHeld(*hero, *controller);
}

} // namespace GAME
