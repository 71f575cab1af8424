// A save and its quest state are two names on disk, so no one rename can replace both: the save
// file is the one that decides. The new quest state is written first, whole and synced, in a
// folder of its own beside the old one (`FolderReplacement`); then the save file, carrying the
// mark of the state it goes with (`PlayerSaveFile::kQuestStateKey`), replaces the old one; only
// then does the new folder take the state's name. Killed before the save's rename, the old save
// and the old state stand; killed after it, the new save's mark names the new state, in its
// place or still beside it, and a load looks there too. A save that keeps no quest state first
// sets the old state aside, so that the new save never stands beside another's.
//
// These steps hold only one save at a time: two saves of one name at once would each set aside
// and remove what the other put in place. So a save holds the name's lock (`SaveLock`) from its
// first step to its last, and a load while it reads, which a save under way would pull from under
// it.
//
// The state beside a save is read as its mark says: the folder of the state's name when its
// files make the mark, else a folder a cut-short save left beside it that does. A save from before
// the mark was kept reads the folder of that name, if any.
#include "game/PlayerSave.h"

#include "characters/Player.h"
#include "core/ShownName.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/FolderReplacement.h"
#include "engine/SaveLock.h"
#include "game/PlayerSaveFile.h"
#include "quests/QuestRepository.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace GAME {

namespace {

constexpr const char* kNoPlayerLoaded = "; no player was loaded from it";

// The first of the folder and the leftovers beside it whose files make `mark`, read into `files`.
bool FindMarked(const QuestRepository& quests, const std::string& folder, bool stands,
                uint32_t mark, PlayerQuestState::Files& files, std::string& from)
{
    std::vector<std::string> candidates = FolderReplacement::Leftovers(folder);
    if (stands)
        candidates.insert(candidates.begin(), folder);
    for (const std::string& candidate : candidates) {
        std::string why;
        if (PlayerQuestState::Read(quests, candidate, files, why) &&
            PlayerQuestState::Mark(files) == mark) {
            from = candidate;
            return true;
        }
    }
    files.clear();
    return false;
}

} // namespace

bool PlayerSave::Load(Player& player, const std::string& path, std::string& error, bool toSave)
{
    restored = PlayerQuestState::Restored();
    carried.clear();
    // Read between two saves of it, never during one. Where no lock can be had (a folder this
    // user may only read), no save of this user's is under way either.
    SaveLock lock;
    std::string why;
    if (lock.Take(path, SaveLock::Kind::Load, SaveLock::kWait, &why) == SaveLock::Taken::Held) {
        error = "save file '" + ShownName(path) + "' cannot be read: " + why + kNoPlayerLoaded;
        return false;
    }
    std::optional<uint32_t> mark;
    return PlayerSaveFile::Load(player, path, error, &mark) &&
           (!toSave || PlayerSaveFile::KeepsAll(player, path, error)) &&
           LoadQuestState(player, path, mark, error);
}

bool PlayerSave::LoadQuestState(Player& player, const std::string& path,
                                std::optional<uint32_t> mark, std::string& error)
{
    QuestRepository& quests = QuestRepository::Get();
    const std::string folder = PlayerQuestState::FolderOf(path);
    const std::string beside =
        "quest state '" + ShownName(folder) + "' beside save file '" + ShownName(path) + "' ";
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(folder, failure);
    const bool stands = status.type() != std::filesystem::file_type::not_found;
    PlayerQuestState::Files files;
    std::string from = folder;
    const bool found = mark.has_value() && FindMarked(quests, folder, stands, *mark, files, from);
    if (!found) {
        // A save of a game that kept no quest state has none to miss.
        if (!stands && !mark.has_value())
            return true;
        if (!stands) {
            error = beside + "is missing" + kNoPlayerLoaded;
            return false;
        }
        if (!std::filesystem::is_directory(status)) {
            error = beside +
                    (failure ? "cannot be read: " + failure.message() : "is not a folder") +
                    kNoPlayerLoaded;
            return false;
        }
        if (!PlayerQuestState::Read(quests, folder, files, error))
            return false;
    }
    if (!PlayerQuestState::Restore(quests, player, from, files, restored, error))
        return false;
    // Whole, and still not the state the save names: a fault of its own would have said more.
    if (mark.has_value() && !found) {
        restored = PlayerQuestState::Restored();
        error = beside + "belongs to another save" + kNoPlayerLoaded;
        return false;
    }
    for (size_t i = 0; i < quests.GetNumQuests(); ++i)
        files.erase(QuestRepository::StateFileName(*quests.GetQuestByIndex(i)));
    for (auto& [name, bytes] : files) {
        if (PlayerQuestState::IsQuestFile(name))
            carried[name] = std::move(bytes);
    }
    if (from != folder && gEngine != nullptr)
        gEngine->Log(Engine::LogInfo,
                     "'%s': its quest state is the one a save cut short left beside it, '%s'",
                     ShownName(path).c_str(), ShownName(from).c_str());
    return true;
}

bool PlayerSave::Save(Player& player, const std::string& path, std::string& error)
{
    // One save of a name at a time: two at once would each set aside and remove what the other
    // put in place, and leave a save beside the other's quest state.
    SaveLock lock;
    std::string why;
    if (lock.Take(path, SaveLock::Kind::Save, SaveLock::kWait, &why) != SaveLock::Taken::Yes) {
        error = "the player could not be saved to '" + ShownName(path) + "': " + why;
        return false;
    }
    return Write(player, path, error);
}

bool PlayerSave::Write(Player& player, const std::string& path, std::string& error)
{
    // One whole: a signal waits for the last of its files, so that the save and its quests on
    // disk never come from two runs.
    const FileSystem::GuardedWrite guarded;
    const QuestRepository* quests = QuestRepository::GetIfExists();
    const bool keeps =
        restored.found || !carried.empty() || (quests != nullptr && quests->GetNumQuests() > 0);
    const std::string folder = PlayerQuestState::FolderOf(path);
    FolderReplacement state(folder, PlayerQuestState::IsStateFile);
    std::optional<uint32_t> mark;
    PlayerQuestState::Files files;
    std::string why = "the hero's tokens do not make a whole stream";
    const bool ready =
        keeps ? PlayerQuestState::Gather(QuestRepository::Get(), player, carried, files) &&
                    state.Write(files, &why)
              : state.SetAside(&why);
    if (!ready) {
        error = "the quest state could not be saved to '" + ShownName(folder) + "': " + why;
        return false;
    }
    if (keeps)
        mark = PlayerQuestState::Mark(files);
    if (!PlayerSaveFile::Save(player, path, error, mark))
        return false;
    // The save stands: a state left beside it is still his, found by its mark.
    if (!state.PutInPlace(&why) && gEngine != nullptr)
        gEngine->Log(Engine::LogRuntime, "'%s' is saved, but its quest state stays beside '%s': %s",
                     ShownName(path).c_str(), ShownName(folder).c_str(), why.c_str());
    return true;
}

} // namespace GAME
