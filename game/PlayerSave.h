#pragma once

#include "game/PlayerQuestState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GAME {

class Player;
class SaveLock;

// A hero kept on disk as the game keeps him: his save file (`PlayerSaveFile`) and, beside it, his
// quest state (`PlayerQuestState`) with the quest repository's, read and written as one. Whatever
// instant a kill or a power cut comes at during a save, a load then finds the old hero whole with
// his quests or the new one whole with his, by itself.
//
// One object serves a hero from his load to his save: the state of quests this game did not load
// goes back to disk as it came, so that a hero passed through a game without his quest (a
// session) neither loses it nor is paid for it again.
//
// An object also holds the name it is to save, as a host's run holds its save's name from its
// start to its end (`SaveLock`): from its load meant for saving, or its first save, until it goes.
// No other object, program or run can then save that name in between, only for the last save to
// write over what it was told was saved: each is refused at once and says why. A hero's name is
// his file's: a path through symbolic links names the file they lead to
// (`FileSystem::WrittenName`), while a hard link is a name of its own, which a save replaces alone.
class PlayerSave {
public:
    PlayerSave();
    ~PlayerSave();
    PlayerSave(const PlayerSave&) = delete;
    PlayerSave& operator=(const PlayerSave&) = delete;

    // Holds the name `path` for this object's saves from now until it goes, letting go of one
    // held before. False, with why in `why` ("another run is to save it (it holds
    // 'hero.sav.lock')"), when another holds it or no lock can be had there; nothing is waited for.
    bool Hold(const std::string& path, std::string& why);

    // Reads the save at `path` into `player`, and the quest state kept with him into the loaded
    // quests (`QuestRepository::Get`) and his tokens. A loaded quest the save holds nothing of
    // (its game had no such quest) starts as for a new hero; one it holds must be there whole.
    // False, with why in one line in `error`, when either cannot be used, or, for a hero
    // `toSave`, when the save names what this game lacks (`PlayerSaveFile::KeepsAll`). The quests
    // then take nothing of a state refused. Refused for any reason but that no file stands at
    // `path`, no `Save` of any object takes him (`Player::GetRefusedLoad`): one read half must be
    // discarded, while one it read nothing into may be saved once a later load reads him whole,
    // as a hero made afresh may be. A hero `toSave` holds `path` first (`Hold`) unless this object
    // holds a name already, and is refused when another holds it, file or none: that one is to
    // save it. A save of that name under way is waited for. Neither is written.
    bool Load(Player& player, const std::string& path, std::string& error, bool toSave);
    // What the load found of his quests.
    const PlayerQuestState::Restored& GetRestored() const { return restored; }

    // Writes `player` to `path` and his quest state beside it: the loaded quests', the one the
    // load brought of quests not loaded, his tokens. A hero with none (no quest loaded, no state
    // loaded) is saved without, and a state kept beside the save he replaces goes. Once saved,
    // `path` is this object's to hold (`Hold`); one save of a name at a time: another under way
    // is waited for. False, with why in `error`, when it cannot, when another holds the name,
    // when another has saved it since this object loaded or saved it there (or was refused a
    // load of it), which this save would lose, or when a load refused `player`: the save and its
    // state on disk are then the old ones, and what this object held it holds still.
    bool Save(Player& player, const std::string& path, std::string& error);

private:
    bool Holds(const std::string& path) const;
    // A hold of `path`, or null with why in `why`.
    static std::unique_ptr<SaveLock> Claim(const std::string& path, std::string& why);
    // Notes the save file at `path` as it stands, read or written by this object.
    void Saw(const std::string& path);
    bool SavedSince(const std::string& path) const;
    // The save at `path` read into `bytes` under `lock`, the name held first for a hero
    // `toSave`. False, with why in `error`, and `none` when no file stands there.
    bool Open(const std::string& path, bool toSave, SaveLock& lock, std::vector<uint8_t>& bytes,
              std::string& error, bool& none);
    // Marks `player` as a load refused him (`Player::GetRefusedLoad`).
    static void MarkRefused(Player& player, const std::string& why, bool readInto);
    bool Write(Player& player, const std::string& path, std::string& error);
    bool LoadQuestState(Player& player, const std::string& path, std::optional<uint32_t> mark,
                        std::string& error);

    PlayerQuestState::Restored restored;
    // The files of quests this game did not load, as the load read them.
    PlayerQuestState::Files carried;
    // The lock of the name held for the saves.
    std::unique_ptr<SaveLock> hold;
    // The save file this object last read or wrote, and which file stood there then.
    std::string seen;
    std::string seenFile;
};

} // namespace GAME
