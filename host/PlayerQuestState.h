#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace GAME {

class Player;
class QuestRepository;

// The quest state that goes with a saved hero: a folder beside his save file, named after it
// ("a.sav" keeps his in "a.sav.quests"), holding one state file per quest and the repository
// file, as the quest repository writes them, and his quest tokens, which the player's save
// stream leaves to a stream of their own. A save written anywhere else keeps a folder of its
// own, so a hero loaded from one save and saved to another never writes over the first's.
class PlayerQuestState {
public:
    static constexpr const char* kFolderSuffix = ".quests";
    static constexpr const char* kRepositoryFile = "QuestRepository.dat";
    static constexpr const char* kTokensFile = "QuestTokens.dat";
    // The key of the digest that closes the tokens file, as it closes the quests' files.
    static constexpr const char* kDigestKey = "stateCrc";

    static std::string FolderOf(const std::string& save);
    // The names, within the folder, of the files kept for the quests of `questFiles`: each
    // quest's, then the repository's and the tokens'.
    static std::vector<std::string> FileNames(const std::vector<std::string>& questFiles);

    // What a load found.
    struct Restored {
        // The folder was there and read whole; false for a save from before quest state was
        // kept, whose quests stay as designed and whose hero holds no token.
        bool found = false;
        // The files of the quests whose state was kept for another version of them: those
        // start afresh.
        std::vector<std::string> staleQuests;
        // The mark of the files read (`Mark`).
        uint32_t mark = 0;
    };
    // Restores the loaded quests' state and the hero's tokens from the folder beside `save`.
    // `mark` is what the save says of its quest state: none for a save of a game that kept none,
    // whose folder is read when there is one. False, with why in `error`, when the save has a
    // mark and no folder, or a folder of another save's files; when it is no folder, or a file
    // of a loaded quest, the repository's or the tokens' is missing, unreadable or damaged: the
    // quests and the hero are then half restored and must be discarded. Nothing is ever written.
    static bool Load(QuestRepository& quests, Player& hero, const std::string& save,
                     std::optional<uint32_t> mark, Restored& restored, std::string& error);

    // The bytes of the file at a path, or false with why in `error`.
    using FileReader = std::function<bool(const std::string& path, std::vector<uint8_t>& bytes,
                                          std::string& error)>;
    // `Load` once the folder is found: each file of `folder` as `read` gives it.
    static bool Restore(QuestRepository& quests, Player& hero, const std::string& folder,
                        const FileReader& read, Restored& restored, std::string& error);

    // What ties a save to its quest state: the checksum of the files' checksums, in the order
    // they are written and read.
    static uint32_t Mark(const std::vector<uint32_t>& fileChecksums);

    // What a save replaced, so that it can be put back.
    struct Replaced {
        std::string folder;
        // The mark of the files written, for the save that goes with them.
        uint32_t mark = 0;
        bool madeFolder = false;
        // Each file written, with the bytes it held before; none for a file that was not there.
        std::vector<std::pair<std::string, std::optional<std::vector<uint8_t>>>> files;
    };
    // Writes every loaded quest's state, the repository file and the hero's tokens into the
    // folder beside `save`, making it when missing; each file whole or not at all. False, with
    // the file and the system's reason in `error`, at the first file that cannot be written:
    // what was written before it is put back.
    static bool Save(QuestRepository& quests, Player& hero, const std::string& save,
                     Replaced& replaced, std::string& error);
    // Puts back what a save replaced, as far as it can: when the hero's own save fails after
    // his quests were written, the two on disk still belong together.
    static void Undo(const Replaced& replaced);
};

} // namespace GAME
