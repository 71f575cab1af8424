/*
 * Keeps, for each client host, a bounded queue of the items the server let that host's characters
 * make. Grant appends an entry, Take removes one matching entry, and Forget drops a host's whole
 * queue.
 */
#include "multiplayer/ItemGrants.h"

#include "engine/ConnectionManager.h"
#include "engine/Engine.h"

#include <algorithm>

namespace GAME {

void ItemGrants::Grant(uint32_t characterId, const ItemReplicaInfo& item)
{
    const int host = ConnectionManager::HostOfId(characterId);
    // No grant is recorded for id 0, for the server host's own characters, or on a machine that is
    // not a network server.
    if (characterId == 0 || host == ConnectionManager::kServerHost || !gEngine->IsNetworkServer())
        return;
    std::deque<Granted>& granted = byHost[host];
    // With 64 already waiting, the oldest is evicted, so the 65th grant removes the first.
    if (granted.size() >= kMaxPerHost)
        granted.pop_front();
    granted.push_back({characterId, item});
}

bool ItemGrants::Take(uint32_t characterId, const ItemReplicaInfo& item)
{
    const auto found = byHost.find(ConnectionManager::HostOfId(characterId));
    if (characterId == 0 || found == byHost.end())
        return false;
    std::deque<Granted>& granted = found->second;
    // Only the first match is erased, so two identical grants need two Takes.
    const auto grant = std::find_if(granted.begin(), granted.end(), [&](const Granted& each) {
        return each.characterId == characterId && each.item == item;
    });
    if (grant == granted.end())
        return false;
    granted.erase(grant);
    return true;
}

void ItemGrants::Forget(int host)
{
    byHost.erase(host);
}

size_t ItemGrants::GetCount(int host) const
{
    const auto found = byHost.find(host);
    return found != byHost.end() ? found->second.size() : 0;
}

} // namespace GAME
