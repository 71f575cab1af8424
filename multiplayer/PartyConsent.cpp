/*
 * Keeps the server's record of party invitations and their answers as two sets of (invitee,
 * inviter) pairs, and judges a client's party change against them and against the parties
 * `PartyManager` reports now. `Invited` adds a pair, `Answered` moves it to the accepted set on a
 * yes, and `JoinRefusal` uses up an acceptance when it lets a join through. `Forget` drops every
 * pair that touches a host's players.
 */
#include "multiplayer/PartyConsent.h"

#include "engine/ConnectionManager.h"
#include "multiplayer/PartyManager.h"

#include <algorithm>
#include <vector>

namespace GAME {

namespace {
// Id 0 belongs to no host, so "no party" never counts as a host's own.
bool IsOf(int host, uint32_t player)
{
    return player != 0 && ConnectionManager::HostOfId(player) == host;
}

uint32_t PartyOf(const PartyManager* parties, uint32_t player)
{
    return parties != nullptr ? parties->GetParty(player) : 0;
}

// With no `PartyManager`, `members` stays empty and no host has a member.
bool HasMemberOf(const PartyManager* parties, uint32_t party, int host)
{
    std::vector<uint32_t> members;
    if (parties != nullptr)
        parties->GetPlayersInParty(party, members);
    return std::any_of(members.begin(), members.end(),
                       [host](uint32_t member) { return IsOf(host, member); });
}
} // namespace

void PartyConsent::Invited(uint32_t invitee, uint32_t inviter)
{
    invitations.emplace(invitee, inviter);
}

bool PartyConsent::Answered(uint32_t invitee, uint32_t inviter, bool accepted)
{
    // An invitation is removed on any answer; a second answer to it finds nothing and returns
    // false.
    if (invitations.erase({invitee, inviter}) == 0)
        return false;
    if (accepted)
        this->accepted.emplace(invitee, inviter);
    return true;
}

const char* PartyConsent::JoinRefusal(int host, uint32_t player, uint32_t party,
                                      const PartyManager* parties)
{
    // Leaving (party 0) is let through only when the player is in a party now.
    if (IsOf(host, player) && party == 0)
        return PartyOf(parties, player) != 0 ? nullptr : "leaves no party";
    // Erasing uses up the acceptance, so a second join into the same party needs a fresh
    // invitation.
    if (IsOf(host, player) && accepted.erase({player, party}) != 0)
        return nullptr;
    // The accepting machine makes its inviter the leader of the party he invited to.
    if (player == party && (HasMemberOf(parties, party, host) ||
                            std::any_of(accepted.begin(), accepted.end(), [&](const auto& pair) {
                                // The pair's inviter is this party's leader, and its invitee is
                                // one of the host's players.
                                return pair.second == party && IsOf(host, pair.first);
                            })))
        return nullptr;
    // A leader's kick and the hand-over of a party its leader leaves.
    if (IsOf(host, PartyOf(parties, player)))
        return nullptr;
    return "joins a party it was not let in";
}

void PartyConsent::Forget(int host)
{
    // Both sets are swept, and a pair goes when either of its players is the host's.
    for (auto* pairs : {&invitations, &accepted})
        std::erase_if(*pairs, [host](const auto& pair) {
            return IsOf(host, pair.first) || IsOf(host, pair.second);
        });
}

} // namespace GAME
