/*
 * Keeps the ids of the items the watched hero holds, newest last. Watch seeds the list from his
 * worn and carried items, and each ItemAdd event for him appends one.
 */
#include "host/route/HeldItems.h"

#include "characters/Player.h"
#include "engine/ObjectManager.h"
#include "items/EquipManager.h"

#include <algorithm>

namespace GAME {

void HeldItems::Watch(const Player& hero)
{
    heroId = hero.GetObjectId();
    held.clear();
    for (const EquipManagerContainer& worn : hero.GetAttachedItems())
        held.push_back(worn.itemId);
    for (const uint32_t carried : hero.GetInventoryItems())
        held.push_back(carried);
}

// The item announced is not his yet.
void HeldItems::OnItemAdd(const GameEvent_ItemAdd& event)
{
    // heroId is 0 until Watch is called, so events before it are ignored.
    if (heroId == 0 || event.ownerId != heroId)
        return;
    const auto* hero = ObjectManager::Instance().GetObject<Player>(heroId);
    // Drops an earlier copy of the new id and every id the hero no longer has. If his object is
    // gone, all entries are dropped.
    std::erase_if(held, [hero, &event](uint32_t other) {
        return other == event.itemId || hero == nullptr || !hero->HasItem(other);
    });
    held.push_back(event.itemId);
}

} // namespace GAME
