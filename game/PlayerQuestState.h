#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace GAME {

class Player;
class QuestRepository;

// The quest state that goes with a saved hero: a folder beside his save file, named after it
// ("a.sav" keeps his in "a.sav.quests"), holding one state file per quest and the repository
// file, as the quest repository writes them, and his quest tokens, which the player's save
// stream leaves to a stream of their own. A save written anywhere else keeps a folder of its
// own, so a hero loaded from one save and saved to another never writes over the first's.
// `PlayerSave` reads and writes it with the save.
class PlayerQuestState {
public:
    static constexpr const char* kFolderSuffix = ".quests";
    static constexpr const char* kQuestSuffix = ".que";
    static constexpr const char* kRepositoryFile = "QuestRepository.dat";
    static constexpr const char* kTokensFile = "QuestTokens.dat";
    // The key of the digest that closes the tokens file, as it closes the quests' files.
    static constexpr const char* kDigestKey = "stateCrc";

    // A state's files by name within its folder.
    using Files = std::map<std::string, std::vector<uint8_t>>;

    // Beside the file a save to `save` writes: a link's target's, so that every path naming one
    // hero's file names his quests too.
    static std::string FolderOf(const std::string& save);
    // The names, within the folder, of the files kept for the quests of `questFiles`: each
    // quest's, then the repository's and the tokens'.
    static std::vector<std::string> FileNames(const std::vector<std::string>& questFiles);
    // Whether a name within the folder is one of a state's files, or one a write of such a
    // file left beside it.
    static bool IsStateFile(const std::string& name);
    // Whether it is a quest's state file.
    static bool IsQuestFile(const std::string& name);

    // The files of the state kept in `folder`, each whole: every quest's file it holds (at most
    // `QuestRepository::kMaxQuests`, 64 MiB in all), the repository's, the tokens', and, when
    // `quests` is given, the file of every quest it loaded. False, with why in `error`, when the
    // folder is no folder or one of them is missing or cannot be read. Nothing is ever written.
    static bool Read(const QuestRepository* quests, const std::string& folder, Files& files,
                     std::string& error);
    // What ties a save to its quest state: the checksum of the files' checksums, the quests'
    // files in the order of their names, then the repository's and the tokens'.
    static uint32_t Mark(const Files& files);

    // What a restore found.
    struct Restored {
        // A state was there and read whole; false for a save from before quest state was kept,
        // whose quests stay as designed and whose hero holds no token.
        bool found = false;
        // The files of the quests whose state was kept for another version of them: those
        // start afresh.
        std::vector<std::string> staleQuests;
        // The files of the loaded quests the state holds nothing of, which the save's game did
        // not have: those start as for a new hero.
        std::vector<std::string> freshQuests;
    };
    // Whether every quest's file of `files`, the repository's and the tokens' are there and
    // whole, the state kept in `folder`; false, with why and where in `error`, when not. Nothing
    // is taken from them.
    static bool Check(const std::string& folder, const Files& files, std::string& error);
    // The loaded quests' state and the hero's tokens from `files`, the state kept in `folder`;
    // a loaded quest without a file of its own there starts as for a new hero. False, with why
    // in `error`, when the repository's or the tokens' file is missing, or a file is not a saved
    // stream or is damaged (`Check`): nothing is then taken, but from a file whose digest holds
    // over a stream that breaks, which no save writes, that leaves the quests and the hero half
    // restored.
    static bool Restore(QuestRepository& quests, Player& hero, const std::string& folder,
                        const Files& files, Restored& restored, std::string& error);

    // The loaded quests' files and the repository's, as they stand, into `files`.
    static void Snapshot(QuestRepository& quests, Files& files);
    // The files a save writes: `kept`'s, with, when `live`, every loaded quest's state and the
    // repository file as they stand, and the hero's tokens. False when the tokens make no whole
    // stream.
    static bool Gather(QuestRepository& quests, Player& hero, const Files& kept, bool live,
                       Files& files);
};

} // namespace GAME
