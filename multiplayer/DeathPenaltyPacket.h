#pragma once

#include "multiplayer/PacketFields.h"

#include <cstdint>

namespace GAME {

// The experience a hero's death cost him on the server, told to every client as the server
// carries the death out: each machine's copy of him pays that, whatever level it holds him at
// when the word comes (Player::TakeServersDeathPenalty).
class DeathPenaltyPacket : public FieldPacket<DeathPenaltyPacket> {
public:
    static constexpr uint32_t kType = 139;
    DeathPenaltyPacket() : FieldPacket(kType) {}

    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        v.Field("Player ID: ", p.playerId);
        v.Field("Penalty: ", p.penalty);
    }

    uint32_t playerId = 0;
    int32_t penalty = 0;
};

} // namespace GAME
