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
// A hero loaded whole keeps what his own save needs (`Player::GetKeptQuestState`), whatever else
// is loaded after him: the state of quests this game did not load goes back to disk as it came,
// so that a hero passed through a game without his quest (a session) neither loses it nor is paid
// for it again, and the game's quests as he left them when another load took them.
//
// A name whose load this program refused, however (a damaged, short, empty, unreadable or
// oversized save, something else standing there, its quest state missing or damaged, another
// run holding it), is saved over by no hero of the program until a load reads it whole, or
// until `Replace` is asked to: the save there may be all its player has.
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
    // False, with why in one line in `error` (the file, the system's reason, where in the file
    // it breaks, then "; no player was loaded from it"), when either cannot be used, or, for a
    // hero `toSave`, when the save names what this game lacks (`PlayerSaveFile::KeepsAll`); the
    // quests then take nothing of a state refused. Refused for any reason but that no file
    // stands at `path`, the name is saved over by no `Save` of this program, whatever hero, until
    // a load of it reads a hero whole or it is replaced on purpose (`Replace`); refused once it
    // read into `player`, no save takes him (`Player::GetRefusedLoad`). Loaded whole, he keeps
    // what his save needs (`Player::GetKeptQuestState`) until his own next whole load: his
    // quests as they stand when another load takes the game's quests, the state of quests the
    // game did not load. A hero `toSave` holds `path` first (`Hold`) unless this object holds
    // a name already, and is refused when another holds it, file or none: that one is to save
    // it. A save of that name under way is waited for. Neither is written.
    bool Load(Player& player, const std::string& path, std::string& error, bool toSave);
    // What the last load found of his quests.
    const PlayerQuestState::Restored& GetRestored() const { return restored; }

    // Writes `player` to `path` and his quest state beside it: the loaded quests', the one his
    // load brought of quests not loaded, his tokens. A hero with none (no quest loaded, no state
    // loaded) is saved without, and a state kept beside the save he replaces goes. Once saved,
    // `path` is this object's to hold (`Hold`); one save of a name at a time: another under way
    // is waited for. False, with why and what may be done in `error`, when it cannot, when
    // another holds the name, when another has saved it since this object loaded or saved it
    // there (or was refused a load of it), which this save would lose, when a load of that name
    // was refused in this program, or when a load refused `player` once it read into him: the
    // save and its state on disk are then the old ones, and what this object held it holds still.
    bool Save(Player& player, const std::string& path, std::string& error);
    // `Save`, over a name whose load was refused in this program too: what stands there is to
    // go, on purpose. Refused as `Save` is for anything else.
    bool Replace(Player& player, const std::string& path, std::string& error);

private:
    bool Holds(const std::string& path) const;
    // A hold of `path`, or null with why in `why`, and `held` set when another has it.
    static std::unique_ptr<SaveLock> Claim(const std::string& path, std::string& why,
                                           bool* held = nullptr);
    // Notes the save file at `path` as it stands, read or written by this object.
    void Saw(const std::string& path);
    bool SavedSince(const std::string& path) const;
    enum class Opened {
        Read,
        // No file stands there.
        Missing,
        // Another holds the name, or was still saving it.
        Held,
        // What stands there cannot be read, or is no save.
        Refused,
    };
    // The save at `path` read into `bytes` under `lock`, the name held first for a hero
    // `toSave`; anything but `Read` with why in `error`.
    Opened Open(const std::string& path, bool toSave, SaveLock& lock, std::vector<uint8_t>& bytes,
                std::string& error);
    // Holds `claim`'s name from now, letting go of one held before; null for none.
    void SetHold(std::unique_ptr<SaveLock> claim);
    bool Store(Player& player, const std::string& path, std::string& error, bool onPurpose);
    bool Write(Player& player, const std::string& path, std::string& error);
    // The quest state beside the save at `path` whose mark is `mark`, found whole, into `files`;
    // `from` the folder it stands in, empty for a save that kept none.
    static bool FindQuestState(const std::string& path, std::optional<uint32_t> mark,
                               PlayerQuestState::Files& files, std::string& from,
                               std::string& error);
    // The game's quests become `hero`'s to save: the hero whose they were keeps his as they
    // stand. Which taking this is.
    static uint64_t TakeQuests(Player& hero);

    // Which object this is, among those of the program.
    const uint64_t object;
    PlayerQuestState::Restored restored;
    // The lock of the name held for the saves.
    std::unique_ptr<SaveLock> hold;
    // The save file this object last read or wrote, and which file stood there then.
    std::string seen;
    std::string seenFile;
};

} // namespace GAME
