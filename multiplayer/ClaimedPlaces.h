#pragma once

#include "engine/WorldVec3.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace GAME {

class Character;
class NetPacket;

// Where a client's characters are is the server's to keep. A client claims a place for one of
// its characters when it teleports him (106), in its hero's heartbeat (22) and at the start of a
// walk (65, 66). Each claim is measured from his last accepted place, or from where the server's
// own copy of him stands, whichever is nearer; what it lies beyond his pace times the time since
// that place was taken is owed, and what he goes slower than his pace pays it back. A claim that
// would owe more than one slack for the link is refused: the place stays the server's, the
// refusal is counted, and every reach is judged from places so taken. So claims chained one
// after another go no faster than his walk, plus that one slack, however many there are.
class ClaimedPlaces {
public:
    // How long a claim may have been held up behind others on a slow, lossy link, at a run: with
    // kPlaceMargin, the one slack a chain of claims may owe.
    static constexpr float kLinkSlackSeconds = 2.0f;
    // A floor found under a teleport's point, a step over an edge.
    static constexpr float kPlaceMargin = 4.0f;
    // A silent client's time walks no farther: silence is not a walk the server saw.
    static constexpr float kLongestWalkSeconds = 5.0f;

    enum class Verdict : uint8_t {
        Taken,
        // Out of the world in a teleport: the server places him itself; nothing is counted.
        Held,
        Refused,
    };
    // Whether `claimed` is a place the character could be at `nowMs` (game time). Taken, it is
    // his last accepted place; refused, the place the server holds of him is.
    Verdict Take(const Character& character, const WorldVec3& claimed, uint64_t nowMs);
    // His last accepted place, or where the server's copy stands when none was claimed.
    WorldVec3 GetPlace(const Character& character) const;
    void Forget(uint32_t characterId) { anchors.erase(characterId); }
    void ForgetHost(int host);
    void Clear() { anchors.clear(); }
    size_t GetCount() const { return anchors.size(); }

    // The rows' cuts (ConnectionManager::WordsCut): a teleport (106) refused whole, a heartbeat
    // (22) and a walk's start (65, 66) kept with the server's place instead of the claim (a
    // walk of one out of the world starts where it says: where he lands is the server's word).
    static const char* CutTeleport(int fromHost, NetPacket& packet, bool& kept);
    static const char* CutHeartbeat(int fromHost, NetPacket& packet, bool& kept);
    static const char* CutWalkStart(int fromHost, NetPacket& packet, bool& kept);

private:
    struct Anchor {
        WorldVec3 place;
        uint64_t atMs = 0;
        // Metres claimed beyond his pace since the server last had him where he could be.
        float owed = 0.0f;
    };
    // Drops the places of characters gone, before a new one is kept.
    void Prune();

    // Characters kept beyond those left at the last pruning before the next.
    static constexpr size_t kPruneSlack = 16;

    std::unordered_map<uint32_t, Anchor> anchors;
    size_t prunedAt = 0;
};

} // namespace GAME
