#pragma once

#include "engine/WorldVec3.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace GAME {

class Character;
class NetPacket;

// Where a client's characters are is the server's to keep: a claim of a place (106, 22, 65, 66)
// is taken only as far as he could have walked since the server last knew where he was, and
// chained claims go no faster than his walk plus one slack (ClaimedPlaces.cpp says how).
class ClaimedPlaces {
public:
    // How long a claim may have been held up by a link's jitter, in the wall's seconds (the
    // game's at its pace), beyond what the server measured its link held it (LinkSlackMs): at a
    // run, with kPlaceMargin, the one slack a chain of claims may run ahead of his walk.
    static constexpr float kLinkSlackSeconds = 1.0f;
    // A floor found under a teleport's point, a step over an edge.
    static constexpr float kPlaceMargin = 4.0f;

    enum class Verdict : uint8_t {
        Taken,
        // Out of the world in a teleport: the server places him itself; nothing is counted.
        Held,
        Refused,
    };
    // Whether `claimed` is a place the character could be at `nowMs` of the claims' clock, the
    // claim made `slackMs` before at the earliest. Taken, it is his last accepted place; refused,
    // the place the server holds of him is.
    Verdict Take(const Character& character, const WorldVec3& claimed, uint64_t nowMs,
                 int64_t slackMs);
    Verdict Take(const Character& character, const WorldVec3& claimed, uint64_t nowMs)
    {
        return Take(character, claimed, nowMs, SlackMs());
    }
    // His last accepted place, or where the server's copy stands when none was claimed.
    WorldVec3 GetPlace(const Character& character) const;
    // Whether the server's world holds him, or a claim of his could, within `beside` of `place`
    // now: where his copy stands, or anywhere his claims may reach.
    static bool IsBeside(const Character& character, const WorldVec3& place, float beside);
    void Forget(uint32_t characterId) { anchors.erase(characterId); }
    void ForgetHost(int host);
    void Clear()
    {
        anchors.clear();
        clockStarted = false;
    }
    size_t GetCount() const { return anchors.size(); }

    // The claims' clock at the server's game time `gameMs` and the wall's `wallMs` (the session's
    // clock, stops included): the game time, or, where the server ran behind the wall (stopped,
    // stalled or slow), the game time its clients ran meanwhile at the session's pace.
    uint64_t Now(uint64_t gameMs, uint64_t wallMs);
    // The clock now: the wall is read as a claim is judged, not at the frame's reading, for a
    // server stopped after it read its clock reads, once resumed, what came over the stop.
    uint64_t Now();
    // The session's pace: each frame `frameMs` of the game in `paceMs` of the wall.
    void SetPace(int frameMs, uint32_t paceMs);
    // The longest a hero's machine goes between claims of his place, in the game's milliseconds:
    // a heartbeat's interval and the frame of the session's that passes it.
    int64_t BeatMs() const;
    // `wallMs` of the wall in the game's milliseconds at the session's pace.
    int64_t GameMsOfWall(uint64_t wallMs) const { return int64_t(double(wallMs) * gamePerWallMs); }
    // The link's slack in the game's milliseconds at the session's pace.
    int64_t SlackMs() const;
    // The slack of a claim of `host` read now: the link's, a client's frames catching up, the
    // round trip the server measured on its link (ConnectionManager::GetTripMs), and for a claim
    // read within that slack of its run's start, the silence before the run
    // (ConnectionManager::GetSilenceMs), over which it may have been made.
    int64_t LinkSlackMs(int host) const;

    // The rows' cuts (ConnectionManager::WordsCut): a teleport (106) refused whole, a heartbeat
    // (22) and a walk's start (65, 66) kept with the server's place instead of the claim (a
    // walk of one out of the world starts where it says: where he lands is the server's word).
    static const char* CutTeleport(int fromHost, NetPacket& packet, bool& kept);
    static const char* CutHeartbeat(int fromHost, NetPacket& packet, bool& kept);
    static const char* CutWalkStart(int fromHost, NetPacket& packet, bool& kept);
    // A client's hero talks to (74, 76) or uses (68) what he walked to where his walk ends: a copy
    // here still on that walk, walked slower by a server behind his client, is put at its end
    // first, as far as a claim of that place would be taken. Nothing of it is refused.
    static const char* CutArrival(int fromHost, NetPacket& packet, bool& kept);

private:
    struct Anchor {
        // The place last taken, and the time he was there at the latest.
        WorldVec3 place;
        int64_t atMs = 0;
        // When his last claim arrived, the earliest it may have been made, and where the server's
        // copy of him stood then.
        uint64_t heardMs = 0;
        int64_t madeMs = 0;
        WorldVec3 copy;
    };
    // His anchor, made or made afresh, one slack ago, as Take judges from it.
    Anchor& AnchorOf(const Character& character, uint64_t nowMs, int64_t slackMs);
    // When the anchor holds a hero there at the latest, for a word of his read `nowMs`, made
    // `slackMs` before at the earliest: his machine claims his place each heartbeat.
    int64_t HeldAt(const Anchor& anchor, const Character& character, uint64_t nowMs,
                   int64_t slackMs) const;
    // Whether a claim of `claimed` at `nowMs` would be taken from `anchor`.
    static bool Reaches(const Anchor& anchor, const WorldVec3& claimed, float pace, uint64_t nowMs);
    // Puts `character` at the end of the walk he is on, as CutArrival says.
    void Arrive(Character& character, uint64_t nowMs, int64_t slackMs);
    // Whether the server moved him itself since his last claim: his copy went farther than a walk
    // from where it stood and from his anchor.
    static bool MovedByServer(const Anchor& anchor, const WorldVec3& here, float pace,
                              uint64_t nowMs);
    // Drops the places of characters gone, before a new one is kept.
    void Prune();

    // Characters kept beyond those left at the last pruning before the next.
    static constexpr size_t kPruneSlack = 16;

    std::unordered_map<uint32_t, Anchor> anchors;
    size_t prunedAt = 0;
    // The claims' clock: where it stands, the wall's time it was read at, and the game's pace.
    double clockMs = 0.0;
    uint64_t clockWallMs = 0;
    bool clockStarted = false;
    double gamePerWallMs = 1.0;
    int64_t frameMs = 0;
};

} // namespace GAME
