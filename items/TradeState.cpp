/*
 * Keeps one side's offer: the sack of copies shown in the trade window and the map from each copy
 * to the item it stands for. Destruction, Clear and ReturnItems all empty the side through
 * TakeCopies, which differ only in what is done with each original before its copy is destroyed.
 */
#include "items/TradeState.h"

#include "ai/ControllerPlayer.h"
#include "engine/ObjectManager.h"
#include "items/Item.h"

#include <vector>

namespace GAME {

namespace {

constexpr const char* kTradeStateSource = "Project\\Game\\TradeState";

void DestroyItem(uint32_t id)
{
    ObjectManager& objects = ObjectManager::Instance();
    if (Item* item = objects.GetObject<Item>(id))
        objects.DestroyObjectEx(item, kTradeStateSource, __LINE__);
}

} // namespace

TradeState::~TradeState()
{
    // Leftover copies are destroyed and their originals handed nowhere.
    TakeCopies([](uint32_t) {});
}

void TradeState::Clear()
{
    goldAmount = 0;
    finalized = false;
    TakeCopies([](uint32_t) {});
}

uint32_t TradeState::GetStandsFor(uint32_t copyId) const
{
    const auto found = standsFor.find(copyId);
    return found != standsFor.end() ? found->second : 0;
}

uint32_t TradeState::FindCopyOf(uint32_t otherId) const
{
    // 0 is the answer for "none", so it is never looked up as an original.
    if (otherId == 0)
        return 0;
    for (const auto& [copy, other] : standsFor) {
        if (other == otherId)
            return copy;
    }
    return 0;
}

uint32_t TradeState::RemoveItem(uint32_t copyId)
{
    // A copy not in the sack changes nothing: no entry is erased and no object destroyed.
    if (!sack.RemoveItem(copyId))
        return 0;
    const uint32_t other = GetStandsFor(copyId);
    standsFor.erase(copyId);
    DestroyItem(copyId);
    return other;
}

template <typename Each> void TradeState::TakeCopies(Each&& each)
{
    // The ids are collected and the sack emptied before any copy is destroyed, so no copy is
    // destroyed while the sack still lists it.
    std::vector<uint32_t> copies;
    for (const auto& entry : sack.GetInventory())
        copies.push_back(entry.first);
    sack.RemoveAllItems();
    for (uint32_t copy : copies) {
        const uint32_t other = GetStandsFor(copy);
        // A copy with no recorded original is destroyed without a call to `each`.
        if (other != 0)
            each(other);
        DestroyItem(copy);
    }
    standsFor.clear();
}

void TradeState::ReturnItems(ControllerPlayer* controller)
{
    TakeCopies([controller](uint32_t original) {
        // Without a controller the copies are still destroyed, but no original is given back.
        if (controller != nullptr)
            controller->GiveItemToPlayer(original);
    });
}

} // namespace GAME
