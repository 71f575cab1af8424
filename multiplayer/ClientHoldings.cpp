/*
 * Judges client-made objects by the host encoded in their ids: whether a client may create under
 * an id, and how many items, portals and live entities a host's ids now account for in the object
 * manager.
 */
#include "multiplayer/ClientHoldings.h"

#include "characters/Character.h"
#include "engine/ConnectionManager.h"
#include "engine/ObjectManager.h"
#include "items/Item.h"
#include "world/FixedItemTeleport.h"

namespace GAME {

bool ClientHoldings::Made(int host, uint32_t id)
{
    // Id 0 belongs to no host, whatever HostOfId would say of it.
    return id != 0 && ConnectionManager::HostOfId(id) == host;
}

const char* ClientHoldings::NewIdRefusal(int host, uint32_t id)
{
    // A client may create only under its own host's ids, and only under one no object already
    // uses.
    if (!Made(host, id))
        return "speaks for what is not its own";
    return ObjectManager::Instance().GetObject(id) != nullptr ? "makes an object under an id in use"
                                                              : nullptr;
}

ClientHoldings ClientHoldings::Of(int host)
{
    ClientHoldings held;
    const ObjectManager& objects = ObjectManager::Instance();
    for (uint32_t id : objects.GetObjectIds()) {
        if (!Made(host, id))
            continue;
        const Object* object = objects.GetObject(id);
        if (DynamicCast<const Item>(object) != nullptr) {
            ++held.items;
        } else if (DynamicCast<const FixedItemTeleport>(object) != nullptr) {
            ++held.portals;
        } else if (const auto* entity = DynamicCast<const Entity>(object)) {
            // A corpse waits to be taken away; it no longer acts.
            const auto* character = DynamicCast<const Character>(entity);
            // The bool adds 1 or 0: an entity counts only while in the world, and a character only
            // while alive.
            held.entities += entity->IsInWorld() && (character == nullptr || character->IsAlive());
        }
    }
    return held;
}

} // namespace GAME
