#pragma once

#include "multiplayer/PacketFields.h"

#include <cstdint>

namespace GAME {

// Where the server's copy of an actor's seed stream stands (SkillSeedStream), told to the actor's
// own machine when a projectile or spawn of his was refused: his machine drew its seed,
// the server took none, so the machine's next would be refused in turn. From then on it deals from
// here.
class SkillSeedsPacket : public FieldPacket<SkillSeedsPacket> {
public:
    static constexpr uint32_t kType = 138;
    SkillSeedsPacket() : FieldPacket(kType) {}

    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        v.Field("Actor ID: ", p.actorId);
        v.Field("State: ", p.state);
    }

    uint32_t actorId = 0;
    uint32_t state = 0;
};

} // namespace GAME
