#pragma once

#include "engine/ConnectionManager.h"

#include <cstdint>
#include <span>

namespace GAME {

// What the values a client's message carries may be, kind by kind: each row says the range and
// meaning of what the server applies or passes on (a life, a level, an amount, a place, a
// count) and its judge holds the message to it, last of the door's checks. A kind without a row
// carries nothing the server takes from a client but ids, which its route judges.
class ClientValues {
public:
    struct Row {
        uint32_t type;
        const char* rule;
        ConnectionManager::WordsJudge judge;
    };

    // Every kind's row, by ascending type.
    static std::span<const Row> Rows();
    // The route's rule of `type` with its values' row, when it has one.
    static ConnectionManager::PacketRule With(uint32_t type, ConnectionManager::PacketRule rule);
};

} // namespace GAME
