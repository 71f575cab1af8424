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
// it. Nor may two savers of one hero take turns: each would write what it loaded, and the last
// would wipe out the other's save. So the object that is to save a name holds it from its load
// to its end, as the host's run does, and a save over a file that changed since this object read
// or wrote it (a saver that held no name then) is refused rather than let it wipe that one out.
//
// The state beside a save is read as its mark says: the folder of the state's name when its
// files make the mark, else a folder a cut-short save left beside it that does. The mark so names
// the quests the save holds: a file of one lost, the folder makes it no more, and the load is
// refused, while a quest this game loaded that the save never knew starts as for a new hero. A
// save from before the mark was kept names none, and reads the folder of that name, if any, which
// must then hold every loaded quest's file, as it always had to.
//
// A load refused once it found a save under the name leaves the hero marked
// (`Player::GetRefusedLoad`), whatever refused it: read into him, what it left is no whole hero;
// refused before, he holds nothing of the save, which a save of him would wipe out. A load refused
// because another run holds the name marks him too, though no file stands there yet: that run is
// to save it. Only a name without a file leaves him a new hero to save there.
#include "game/PlayerSave.h"

#include "characters/Player.h"
#include "core/ShownName.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/FolderReplacement.h"
#include "engine/SaveLock.h"
#include "game/PlayerSaveFile.h"
#include "quests/Quest.h"
#include "quests/QuestRepository.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace GAME {

namespace {

constexpr const char* kNoPlayerLoaded = PlayerSaveFile::kNoPlayerLoaded;

// The first of the folder and the leftovers beside it whose files make `mark`, read into `files`.
bool FindMarked(const std::string& folder, bool stands, uint32_t mark,
                PlayerQuestState::Files& files, std::string& from)
{
    std::vector<std::string> candidates = FolderReplacement::Leftovers(folder);
    if (stands)
        candidates.insert(candidates.begin(), folder);
    for (const std::string& candidate : candidates) {
        std::string why;
        if (PlayerQuestState::Read(nullptr, candidate, files, why) &&
            PlayerQuestState::Mark(files) == mark) {
            from = candidate;
            return true;
        }
    }
    files.clear();
    return false;
}

// A save from before the mark names no quests, so a quest loaded here that its state lacks may be
// one its game never had or one lost: only a game of its own quests can read it, and its save
// then carries the mark.
bool HoldsEveryQuest(const QuestRepository& quests, const std::string& path,
                     const PlayerQuestState::Files& files, std::string& error)
{
    for (size_t i = 0; i < quests.GetNumQuests(); ++i) {
        const Quest& quest = *quests.GetQuestByIndex(i);
        if (files.count(QuestRepository::StateFileName(quest)) != 0)
            continue;
        std::string file = quest.GetFileName();
        std::replace(file.begin(), file.end(), '\\', '/');
        error = "save file '" + ShownName(path) + "' is an older one, from before a save named " +
                "its quests, and its quest state holds nothing of '" + ShownName(file) +
                "', a quest of this game; load and save it in a game of its own quests to " +
                "bring it up to date" + kNoPlayerLoaded;
        return false;
    }
    return true;
}

// Which file a path names now: a save puts a new one in place, so another's save since shows.
std::string FileOf(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return "";
    return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' +
           std::to_string(info.st_size) + ':' + std::to_string(info.st_mtim.tv_sec) + '.' +
           std::to_string(info.st_mtim.tv_nsec);
}

} // namespace

PlayerSave::PlayerSave() = default;

PlayerSave::~PlayerSave() = default;

bool PlayerSave::Holds(const std::string& path) const
{
    // The lock's own file: a link since turned to another file names another lock.
    return hold != nullptr && FileSystem::NameOneFile(hold->GetPath(), SaveLock::PathOf(path));
}

std::unique_ptr<SaveLock> PlayerSave::Claim(const std::string& path, std::string& why)
{
    auto claim = std::make_unique<SaveLock>();
    if (claim->Take(path, SaveLock::Kind::Run, {}, &why) != SaveLock::Taken::Yes)
        return nullptr;
    return claim;
}

bool PlayerSave::Hold(const std::string& path, std::string& why)
{
    if (Holds(path))
        return true;
    std::unique_ptr<SaveLock> claim = Claim(path, why);
    if (claim == nullptr)
        return false;
    hold = std::move(claim);
    return true;
}

void PlayerSave::Saw(const std::string& path)
{
    seen = path;
    seenFile = FileOf(path);
}

bool PlayerSave::SavedSince(const std::string& path) const
{
    if (seen.empty() || !FileSystem::NameOneFile(seen, path))
        return false;
    const std::string now = FileOf(path);
    return !now.empty() && now != seenFile;
}

bool PlayerSave::Load(Player& player, const std::string& path, std::string& error, bool toSave)
{
    restored = PlayerQuestState::Restored();
    carried.clear();
    SaveLock lock;
    std::vector<uint8_t> bytes;
    bool none = false;
    if (!Open(path, toSave, lock, bytes, error, none)) {
        // Only a name without a save leaves him a new hero who may be saved there.
        if (!none)
            MarkRefused(player, error, false);
        return false;
    }
    // From here he holds what the save gives him.
    std::optional<uint32_t> mark;
    if (PlayerSaveFile::Load(player, path, std::move(bytes), error, &mark) &&
        (!toSave || PlayerSaveFile::KeepsAll(player, path, error)) &&
        LoadQuestState(player, path, mark, error)) {
        // A refusal that read nothing into him is over: he is now this save's hero, whole.
        if (!player.GetRefusedLoadReadInto())
            player.SetRefusedLoad({}, false);
        return true;
    }
    MarkRefused(player, error, true);
    return false;
}

bool PlayerSave::Open(const std::string& path, bool toSave, SaveLock& lock,
                      std::vector<uint8_t>& bytes, std::string& error, bool& none)
{
    // Whatever refuses, what stood there is noted: this object's saves then see another's since.
    std::string why;
    if (toSave && hold == nullptr && !Hold(path, why)) {
        Saw(path);
        error = "save file '" + ShownName(path) + "' cannot be loaded for saving: " + why +
                kNoPlayerLoaded;
        return false;
    }
    // Read between two saves of it, never during one. Where no lock can be had (a folder this
    // user may only read), no save of this user's is under way either.
    const SaveLock::Taken taken = lock.Take(path, SaveLock::Kind::Load, SaveLock::kWait, &why);
    Saw(path);
    if (taken == SaveLock::Taken::Held) {
        error = "save file '" + ShownName(path) + "' cannot be read: " + why + kNoPlayerLoaded;
        return false;
    }
    return PlayerSaveFile::Read(path, bytes, error, &none);
}

void PlayerSave::MarkRefused(Player& player, const std::string& why, bool readInto)
{
    // What a load that read into him left stays told, whatever load is refused after it.
    if (!player.GetRefusedLoadReadInto())
        player.SetRefusedLoad(why, readInto);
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
    const bool found = mark.has_value() && FindMarked(folder, stands, *mark, files, from);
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
        // Not the state its mark names, or a save from before the mark: which quests it holds
        // is not known, and every quest loaded here must have its file.
        if (!PlayerQuestState::Read(mark.has_value() ? &quests : nullptr, folder, files, error) ||
            (!mark.has_value() && !HoldsEveryQuest(quests, path, files, error)))
            return false;
    }
    // Whole, and still not the state the save names: a fault of its own would have said more.
    if (mark.has_value() && !found) {
        if (PlayerQuestState::Check(quests, folder, files, error))
            error = beside + "belongs to another save" + kNoPlayerLoaded;
        return false;
    }
    if (!PlayerQuestState::Restore(quests, player, from, files, restored, error))
        return false;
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
    const std::string failed = "the player could not be saved to '" + ShownName(path) + "': ";
    if (!player.GetRefusedLoad().empty()) {
        error = failed + "his load was refused (" + player.GetRefusedLoad() +
                (player.GetRefusedLoadReadInto()
                     ? "), and what it left of him is no whole hero"
                     : "): he holds nothing of the name's save, and this one would write over it");
        return false;
    }
    std::string why;
    // Held from here, and kept once saved: a save that fails leaves held what was.
    std::unique_ptr<SaveLock> claim;
    if (!Holds(path) && (claim = Claim(path, why)) == nullptr) {
        error = failed + why;
        return false;
    }
    // One save of a name at a time: two at once would each set aside and remove what the other
    // put in place, and leave a save beside the other's quest state.
    SaveLock lock;
    if (lock.Take(path, SaveLock::Kind::Save, SaveLock::kWait, &why) != SaveLock::Taken::Yes) {
        error = failed + why;
        return false;
    }
    if (SavedSince(path)) {
        error = failed + "another run saved it after this one last saw it; this save would " +
                "wipe that one out";
        return false;
    }
    if (!Write(player, path, error))
        return false;
    if (claim != nullptr)
        hold = std::move(claim);
    Saw(path);
    return true;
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
