#pragma once

#include <cstdint>

namespace GAME {

class Character;
class NetPacket;
class WorldVec3;

// Where a client's dead hero may come back: where the game alone puts him, his spawn point as the
// server holds it or a respawn shrine he reached (the server's copy of him knows it: from his
// record, or as he stood by it here), within a step of it (ClaimedPlaces::kPlaceMargin). A
// respawn asked for (48) or carried out (78) anywhere else is refused and counted: it would put
// him where no walk of his took him.
class RespawnPoints {
public:
    static bool IsRespawnPoint(const Character& character, const WorldVec3& place);
    // Why `place` is no place for the character `id` to come back at; null when it is one, or
    // when no such character is here (the route and the action judge that).
    static const char* Refusal(uint32_t id, const WorldVec3& place);
};

} // namespace GAME
