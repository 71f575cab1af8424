#pragma once

#include <string>
#include <vector>

namespace GAME {

class GraphicsAnim;

// The engine layer draws no animation and reads no events from animation files, so a game played
// without a window gives the animations the events the game waits on, where a drawn one would
// carry them: a blow lands at its swing's `kHitEvent` and an item reaches the bag at the bend's
// `kPickupEvent`. Without them a hero never lands a blow and what he clicks stays on the ground.
// An animation keeps its events while it stays loaded: each one marked is loaded once more, for
// `Unmark` to let go when the game is done.
class AnimationMarks {
public:
    static constexpr const char* kHitEvent = "RightHandHit";
    static constexpr const char* kPickupEvent = "Pickup";
    // Half a second in, as the sample animations would have them.
    static constexpr float kEventMs = 500.0f;

    // Loads the animation and gives it `event` at `ms`, unless it has an event of that name; null
    // when it does not load.
    static GraphicsAnim* Mark(const std::string& animation, const char* event, float ms);
    // Every animation of the character `record` makes that a blow or a pickup waits on: its
    // attacks and attack turns in every weapon style, with `kHitEvent`, and its bends for an item,
    // with `kPickupEvent`, at `kEventMs`. They are named by its animation table
    // ("charAnimationTableName"), or by the record itself when it has none.
    static std::vector<GraphicsAnim*> MarkCharacter(const std::string& record);
    // Lets go of what was marked, and empties the list.
    static void Unmark(std::vector<GraphicsAnim*>& marked);
};

} // namespace GAME
