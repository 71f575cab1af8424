#pragma once

namespace GAME {

class Player;

// What a hero learns before he plays, beyond the skills his record makes him with: the skill trees
// his record names under `trainingSkillTree1` to `trainingSkillTree10`, as the level trains its
// hero. A save names the skills its hero holds, so the hero a save is read into is trained first:
// untrained he would lack them, and saving him would lose them. The host and a program of one's
// own train him alike, and so read and keep each other's saves.
class HeroTraining {
public:
    static constexpr const char* kTreeKey = "trainingSkillTree";
    static constexpr int kMaxTrees = 10;

    // Gives `hero` the skills of each tree his record names; none for a record naming none.
    static void Give(Player& hero);
};

} // namespace GAME
