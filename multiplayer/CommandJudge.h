#pragma once

namespace GAME {

class NetPacket;

// Judges, on the server, what a client's command says its own character does with his things,
// as his hand could do it alone, from the server's copy of him: he wears (79) only what lies in
// his bag, takes off (80) only what he wears, and drops (82, 83), uses (84), sets a relic into
// (85) or gives up (101) only what he holds, in his bag or on his body. What lies on the ground
// is his only through the pickup judge (86). A buff (87) is the server's world's to give: a
// client's skill result reaches every machine from the server, whose run of it gives each its
// buffs; a client's word only ends one, for his own machine times them. A skill's level (99) is
// never past its record's most, and a hero's rises only as his unspent points pay for it. A command
// refused is counted and no machine runs it.
class CommandJudge {
public:
    // The rows' judges (ConnectionManager::WordsJudge); null when the command may be carried out.
    static const char* Attach(int fromHost, const NetPacket& packet);
    static const char* Detach(int fromHost, const NetPacket& packet);
    static const char* Held(int fromHost, const NetPacket& packet);
    static const char* Relic(int fromHost, const NetPacket& packet);
    static const char* Buff(int fromHost, const NetPacket& packet);
    static const char* SkillLevel(int fromHost, const NetPacket& packet);
};

} // namespace GAME
