#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace GAME {

class TriggerCondition;

// What the logic machine's copy of the quests saw of each condition, and whose doing it was, kept
// whether or not its own copy still waits for it: a client may claim that its player was paid a
// trigger's rewards only when every condition of the trigger was seen met for him here, by the
// rule his own machine applies. A deed counts for a hero when it is his, a party member's, or
// the world's (a level loaded, a quest completed, a creature's order done); a kill for the heroes
// it was judged to count for as it fell, the verdict each hero's machine was told. What a
// condition polls (a token held, an item carried) is asked of the server's copy of the hero.
class QuestWitness {
public:
    // A condition met seen here; `instigator` 0 is the world's doing.
    void Saw(const TriggerCondition& condition, uint32_t instigator);
    // One kill toward a kill condition, which `needed` kills that count for a hero meet for him,
    // counting for the heroes `credited`.
    void SawKill(const TriggerCondition& condition, uint32_t needed,
                 std::vector<uint32_t> credited);
    // Whether the condition holds for `hero` as seen here (a negated one: while it was not).
    bool HoldsFor(const TriggerCondition& condition, uint32_t hero) const;
    void Clear() { seen.clear(); }

private:
    struct Deed {
        uint32_t instigator;
        uint32_t needed;
        // A kill's heroes, for whom alone it counts.
        std::vector<uint32_t> credited;
    };
    bool SawMetFor(const TriggerCondition& condition, uint32_t hero) const;

    // By condition id, in the order seen; a deed that meets a condition at once (not a kill
    // counted toward one) is kept once for each instigator, and a kill deed holds at most a hero
    // for each host.
    std::unordered_map<uint32_t, std::vector<Deed>> seen;
};

} // namespace GAME
