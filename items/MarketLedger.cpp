/*
 * Keeps one deque of trade entries for all players, oldest at the front and newest at the back.
 * Note prunes first, then evicts, then appends. The finds search from the back and return
 * addresses, and Forget later matches an entry by that address.
 */
#include "items/MarketLedger.h"

#include "characters/Player.h"
#include "engine/ObjectManager.h"

#include <algorithm>

namespace GAME {

void MarketLedger::Note(const Entry& entry)
{
    const ObjectManager& objects = ObjectManager::Instance();
    // Every Note first drops the entries of any player the object manager no longer finds, so a
    // departed player's share clears at the next note by anyone.
    std::erase_if(entries, [&objects](const Entry& each) {
        return objects.GetObject<Player>(each.playerId) == nullptr;
    });
    // At the cap, the search from the front finds this player's oldest entry. With a cap of 3 and
    // entries A1 B1 A2 A3, noting A4 leaves B1 A2 A3 A4.
    if (GetCount(entry.playerId) >= kMaxPerPlayer)
        entries.erase(std::find_if(entries.begin(), entries.end(), [&entry](const Entry& each) {
            return each.playerId == entry.playerId;
        }));
    entries.push_back(entry);
}

template <class Match> const MarketLedger::Entry* MarketLedger::FindNewest(Match match) const
{
    const auto found = std::find_if(entries.rbegin(), entries.rend(), match);
    return found != entries.rend() ? &*found : nullptr;
}

const MarketLedger::Entry* MarketLedger::FindId(uint32_t playerId, uint32_t itemId) const
{
    return FindNewest([playerId, itemId](const Entry& each) {
        return each.playerId == playerId && each.itemId == itemId;
    });
}

const MarketLedger::Entry* MarketLedger::FindLike(uint32_t playerId,
                                                  const ItemReplicaInfo& item) const
{
    return FindNewest([playerId, &item](const Entry& each) {
        return each.playerId == playerId && each.item == item;
    });
}

void MarketLedger::Forget(const Entry* entry)
{
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [entry](const Entry& each) { return &each == entry; });
    if (found != entries.end())
        entries.erase(found);
}

size_t MarketLedger::GetCount(uint32_t playerId) const
{
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(),
                      [playerId](const Entry& each) { return each.playerId == playerId; }));
}

} // namespace GAME
