#pragma once

namespace GAME {

class NetPacket;

// Where a client's player may go by a teleport (46) and open his portal (44): only where the
// server's world offers it from where it holds him (ClaimedPlaces::IsBeside: where his copy
// stands, or his claims may reach). A teleport goes to the partner of a static portal he stands
// by, to the destination a quest gave a boat master he stands by, or to a portal his own or his
// party's; his portal opens beside him. Anything else is refused and counted.
class TeleportJudge {
public:
    // What a hero uses stands within a few steps of him, and his portal opens as near.
    static constexpr float kBeside = 8.0f;

    // The rows' judges (ConnectionManager::WordsJudge); null when the message may be carried out.
    static const char* TeleportRefusal(int fromHost, const NetPacket& packet);
    static const char* PortalRefusal(int fromHost, const NetPacket& packet);
};

} // namespace GAME
