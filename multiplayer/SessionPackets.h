#pragma once

#include "multiplayer/PacketFields.h"

#include <cstdint>
#include <vector>

namespace GAME {

// The session's own word between the machines, on numbers no game message uses. The end goes in
// rounds: the server, its own part done, calls a round with this word, and a client answers it
// with the same word and round once its part is done and nothing of its own is under way. The
// server counts an answer for the host the transport heard it from, and only for the round it
// called last; only the server ends the session, telling its outcome.
class HostDonePacket : public FieldPacket<HostDonePacket> {
public:
    static constexpr uint32_t kType = 127;
    HostDonePacket() : FieldPacket(kType) {}

    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        v.Field("Round: ", p.round);
    }

    uint32_t round = 0;
};

// The outcome is the server's word for what every machine's end says: a client whose copy of the
// quest missed news on a bad link ends on the server's. The digest is that of the server's end
// lines, so that a client whose world went another way says so rather than pass for one that
// agrees. The lives are the server's of every living character but the heroes, as it ends: a
// life regenerates with each machine's own clock, and the machines end a few frames apart.
class SessionEndsPacket : public FieldPacket<SessionEndsPacket> {
public:
    static constexpr uint32_t kType = 128;
    SessionEndsPacket() : FieldPacket(kType) {}

    struct Life {
        uint32_t characterId = 0;
        float life = 0.0f;
    };

    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        v.Field("Outcome: ", p.outcome);
        v.Field("Digest: ", p.digest);
        v.Records(
            p.lives, 2 * kPacketWordBytes,
            [](auto& w, auto& life) {
                w.Field("Character ID: ", life.characterId, 1);
                w.Field("Life: ", life.life, 1);
            },
            "Lives: ");
    }

    uint32_t outcome = 0;
    uint32_t digest = 0;
    std::vector<Life> lives;
};

} // namespace GAME
