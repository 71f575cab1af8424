#pragma once

#include <cstdint>
#include <set>
#include <utility>

namespace GAME {

// What a server saw of party invitations and their answers, by which it judges who a client may
// put in which party: a party changes hands only by an invitation accepted, or by its leader.
class PartyManager;

class PartyConsent {
public:
    void Invited(uint32_t invitee, uint32_t inviter);
    // The invitee's answer; false, changing nothing, when no such invitation went out.
    bool Answered(uint32_t invitee, uint32_t inviter, bool accepted);
    // Why `host` may not put `player` in `party` (0 for none), as `parties` has them now; null
    // when it may. Its own player out of the party he is in, or into a party he accepted, once
    // for each acceptance (one who left comes back only by a fresh invitation); the inviter whose
    // invitation one of its players accepted, or who leads its player's party, to lead his own;
    // and, for a party one of its players leads, a member out or to a new leader.
    const char* JoinRefusal(int host, uint32_t player, uint32_t party, const PartyManager* parties);
    // The host's players are gone: what they were invited to and accepted goes with them.
    void Forget(int host);

private:
    // (invitee, inviter) pairs.
    std::set<std::pair<uint32_t, uint32_t>> invitations;
    std::set<std::pair<uint32_t, uint32_t>> accepted;
};

} // namespace GAME
