#pragma once

#include "core/RandomUniform.h"

#include <cstdint>

namespace GAME {

// The luck of one actor's skill messages from a client that its machine carries out at once: each
// projectile and spawn it sends carries the next seed of this stream, which its server draws
// alike from the same start, the actor's id, so the server can tell the roll the actor was dealt
// from one his machine chose.
class SkillSeedStream {
public:
    explicit SkillSeedStream(uint32_t actorId = 0);

    uint32_t Next();
    // Where the stream stands, and a stream going on from there: the server tells a client's
    // machine where its own copy stands when a message of the actor's was refused, which moved
    // the client's stream and not the server's.
    uint32_t GetState() const { return random.GetState(); }
    void Resume(uint32_t state) { random.SetState(state); }

private:
    RandomUniform random;
};

} // namespace GAME
