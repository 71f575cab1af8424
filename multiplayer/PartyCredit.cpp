/*
 * Keeps (killer, player) pairs whose kill credit survives a party change. `Changed` finds the
 * mover's old party in the records and pairs him with each mate he parts from. Only the side whose
 * host did not make the change keeps credit. `Forget` drops every pair of a host's players.
 */
#include "multiplayer/PartyCredit.h"

#include "engine/ConnectionManager.h"
#include "multiplayer/PlayerNetBasicInfo.h"

#include <algorithm>

namespace GAME {

void PartyCredit::Changed(uint32_t player, uint32_t party, int byHost,
                          const std::vector<PlayerNetBasicInfo>& records)
{
    const auto own = std::find_if(records.begin(), records.end(), [player](const auto& record) {
        return record.playerId == player;
    });
    const uint32_t from = own != records.end() ? static_cast<uint32_t>(own->partyId) : 0;
    // No old party, or a move into the same party, parts nobody and records nothing.
    if (from == 0 || from == party)
        return;
    for (const PlayerNetBasicInfo& mate : records) {
        if (mate.playerId == player || static_cast<uint32_t>(mate.partyId) != from)
            continue;
        // The mate keeps credit for the mover's kills unless the mate's own host made the change.
        // When the mover leaves by his own word, only this pair is added.
        if (ConnectionManager::HostOfId(mate.playerId) != byHost)
            kept.emplace(player, mate.playerId);
        if (ConnectionManager::HostOfId(player) != byHost)
            kept.emplace(mate.playerId, player);
    }
}

bool PartyCredit::IsKept(uint32_t killer, uint32_t player) const
{
    return kept.count({killer, player}) != 0;
}

void PartyCredit::Forget(int host)
{
    std::erase_if(kept, [host](const auto& pair) {
        return ConnectionManager::HostOfId(pair.first) == host ||
               ConnectionManager::HostOfId(pair.second) == host;
    });
}

} // namespace GAME
