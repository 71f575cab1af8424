/*
 * Looks up the script's cast by a linear scan of its name and id pairs in the order they were
 * added, so with a repeated name or id the first added wins. Hero and HeroController look "Hero"
 * up afresh on each call, and Aim turns an order into the point its click lands on.
 */
#include "host/route/ScriptCast.h"

#include "characters/Player.h"
#include "core/ShownName.h"
#include "engine/Entity.h"
#include "engine/ObjectManager.h"
#include "engine/Vec3.h"
#include "engine/WorldCoords.h"
#include "engine/WorldVec3.h"
#include "host/route/OrderScript.h"

namespace GAME {

uint32_t ScriptCast::IdOf(const std::string& name) const
{
    for (const auto& [memberName, id] : members) {
        if (memberName == name)
            return id;
    }
    return 0;
}

std::string ScriptCast::Label(uint32_t id) const
{
    for (const auto& [name, memberId] : members) {
        if (memberId == id)
            return ShownName(name);
    }
    return std::to_string(id);
}

Player* ScriptCast::Hero() const
{
    return ObjectManager::Instance().GetObject<Player>(IdOf("Hero"));
}

ControllerPlayer* ScriptCast::HeroController() const
{
    const Player* hero = Hero();
    return hero != nullptr ? hero->GetControllerPlayer() : nullptr;
}

WorldVec3 ScriptCast::Aim(const ScriptOrder& order, const Player& hero, uint32_t region,
                          uint32_t& target) const
{
    // A name not in the cast gives target 0 and falls through to the order's x,z in region; a cast
    // name whose thing is gone keeps its id in target but lands at the hero's feet.
    target = order.name.empty() ? 0 : IdOf(order.name);
    if (const auto* thing = ObjectManager::Instance().GetObject<Entity>(target))
        return thing->GetCoords().GetPosition();
    if (target != 0)
        return hero.GetCoords().GetPosition();
    return WorldVec3(region, Vec3(order.x, 0.0f, order.z));
}

} // namespace GAME
