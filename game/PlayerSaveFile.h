#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace GAME {

class Player;

// The main player's character file: the player's keyed save stream, whole, in one file, and
// after him, when his quest state is kept beside the save, the mark of that state
// (`kQuestStateKey`), so that a save never loads with another's quests or without its own. A save
// of a game that kept no quest state ends with the player. `PlayerSave` reads and writes it with
// that state.
class PlayerSaveFile {
public:
    static constexpr const char* kQuestStateKey = "questState";
    // How every refusal of a save found ends.
    static constexpr const char* kNoPlayerLoaded = "; no player was loaded from it";

    // The bytes of the save at `path`. False, with why in `error` (the system's reason where it
    // gives one), when the file cannot be read or its header is not a saved stream's, and with
    // `none` set only when no file stands there. The file itself is never written.
    static bool Read(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                     bool* none = nullptr);
    // `bytes`, read from `path`, into `player`, and into `questState` the mark of the quest
    // state saved with him, or none. False, with why in `error`, when they end or break inside
    // the player or go on after him and his mark; the player is then half read and must be
    // discarded.
    static bool Load(Player& player, const std::string& path, std::vector<uint8_t> bytes,
                     std::string& error, std::optional<uint32_t>* questState = nullptr);
    // `Read`, then `Load`.
    static bool Load(Player& player, const std::string& path, std::string& error,
                     std::optional<uint32_t>* questState = nullptr);

    // False, with why in `error`, when the save `loaded` named skills that `player` does not
    // hold, in his skills or on his hotbar, items whose records the database lacks, or skills
    // at level 0 on his hotbar (which empties their slots): saving him would lose them.
    static bool KeepsAll(Player& player, const std::string& loaded, std::string& error);

    // Writes `player` to `path`, with the mark of his quest state when he has one. False, with
    // the file and the system's reason in `error`, when it cannot; the file there then stays as
    // it was.
    static bool Save(Player& player, const std::string& path, std::string& error,
                     std::optional<uint32_t> questState = std::nullopt);
};

} // namespace GAME
