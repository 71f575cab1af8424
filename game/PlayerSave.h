#pragma once

#include "game/PlayerQuestState.h"

#include <cstdint>
#include <optional>
#include <string>

namespace GAME {

class Player;

// A hero kept on disk as the game keeps him: his save file (`PlayerSaveFile`) and, beside it, his
// quest state (`PlayerQuestState`) with the quest repository's, read and written as one. Whatever
// instant a kill or a power cut comes at during a save, a load then finds the old hero whole with
// his quests or the new one whole with his, by itself.
//
// One object serves a hero from his load to his save: the state of quests this game did not load
// goes back to disk as it came, so that a hero passed through a game without his quest (a
// session) neither loses it nor is paid for it again.
class PlayerSave {
public:
    // Reads the save at `path` into `player`, and the quest state kept with him into the loaded
    // quests (`QuestRepository::Get`) and his tokens. False, with why in one line in `error`, when
    // either cannot be used, or, for a hero `toSave`, when the save names what this game lacks
    // (`PlayerSaveFile::KeepsAll`); the player and the quests are then half read and must be
    // discarded. A save of that name under way is waited for. Neither is written.
    bool Load(Player& player, const std::string& path, std::string& error, bool toSave);
    // What the load found of his quests.
    const PlayerQuestState::Restored& GetRestored() const { return restored; }

    // Writes `player` to `path` and his quest state beside it: the loaded quests', the one the
    // load brought of quests not loaded, his tokens. A hero with none (no quest loaded, no state
    // loaded) is saved without, and a state kept beside the save he replaces goes. One save of a
    // name at a time (`SaveLock`): another under way is waited for. False, with why in `error`,
    // when it cannot: the save and its state on disk are then the old ones.
    bool Save(Player& player, const std::string& path, std::string& error);

private:
    bool Write(Player& player, const std::string& path, std::string& error);
    bool LoadQuestState(Player& player, const std::string& path, std::optional<uint32_t> mark,
                        std::string& error);

    PlayerQuestState::Restored restored;
    // The files of quests this game did not load, as the load read them.
    PlayerQuestState::Files carried;
};

} // namespace GAME
