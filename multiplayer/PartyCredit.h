#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace GAME {

struct PlayerNetBasicInfo;

// Whose kills still count for whom beyond the parties as they stand, kept on the logic machine,
// which alone judges a kill. A party change costs only the player whose word made it: one who
// leaves a party loses the credit of the kills of those he parts from, and they keep the credit
// of his; a leader who puts a member out loses his, and the member keeps theirs. So no player's
// quest is undone by another's party games. What was kept goes with a player's host.
class PartyCredit {
public:
    // `player` goes to `party` (0 for none) by the word of the player of `byHost`; `records` hold
    // the parties as they stood before.
    void Changed(uint32_t player, uint32_t party, int byHost,
                 const std::vector<PlayerNetBasicInfo>& records);
    // Whether the kills of `killer` count for `player` since they parted.
    bool IsKept(uint32_t killer, uint32_t player) const;
    void Forget(int host);

private:
    // (killer, player) pairs, of players in the game: at most a pair for each two of them.
    std::set<std::pair<uint32_t, uint32_t>> kept;
};

} // namespace GAME
