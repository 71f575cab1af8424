#include "skills/SkillSeedStream.h"

namespace GAME {

namespace {
// The range the game draws its seeds in.
constexpr int kLowestSeed = 1;
constexpr int kHighestSeed = 32767;
} // namespace

SkillSeedStream::SkillSeedStream(uint32_t actorId)
{
    // Ids of one host differ in their low bits alone: spread them, so that neighbours' streams
    // start far apart.
    random.Seed(actorId * 2654435761u + 0x9E3779B9u);
}

uint32_t SkillSeedStream::Next()
{
    return static_cast<uint32_t>(random.IGenerate(kLowestSeed, kHighestSeed));
}

} // namespace GAME
