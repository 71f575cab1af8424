#pragma once

#include "core/RandomUniform.h"

#include <cstdint>

namespace GAME {

// The luck of one actor's skill messages from a client: each target result, projectile and
// spawn its machine sends carries the next seed of this stream, which its server draws alike
// from the same start, the actor's id, so the server can tell the roll the actor was dealt from
// one his machine chose.
class SkillSeedStream {
public:
    explicit SkillSeedStream(uint32_t actorId = 0);

    uint32_t Next();

private:
    RandomUniform random;
};

} // namespace GAME
