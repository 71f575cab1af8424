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
// A load refused once it found something under the name, whatever refused it, leaves the name
// refused to every save of the program: the file there may be all its player has, and a hero made
// afresh (or one that holds another save) would wipe it out. Only a load that reads a hero whole
// from it, a save that replaces it on purpose, or a load that finds nothing there at all, lets
// it go. A load refused because another run held the name marks it too, though no file stands
// there yet: that run is to save it; the object that held it, in this program, still may. A load
// refused once it had read into the hero leaves him marked besides (`Player::GetRefusedLoad`):
// what it left of him is no whole hero, whatever loads him after.
//
// The game's quests are one for all the heroes a program loads, while each hero's save must hold
// his own state of them. So the load that restores a hero's quests takes them for him, and the
// hero whose they were keeps them as they stood (`Player::GetKeptQuestState`): his save writes
// what he keeps, never the other's state, while a hero whose quests were not taken since his load
// is saved with them as the game holds them now.
#include "game/PlayerSave.h"

#include "characters/Player.h"
#include "core/ShownName.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/FolderReplacement.h"
#include "engine/ObjectManager.h"
#include "engine/SaveLock.h"
#include "game/PlayerSaveFile.h"
#include "quests/Quest.h"
#include "quests/QuestRepository.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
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

// What this program knows of the names it saves, kept for all its `PlayerSave` objects.
struct Names {
    // A name whose load was refused: its path (absolute, so that a change of the working folder
    // names the same file), the load's line, whether another held the name then, and which
    // object, if one of this program, held it.
    struct Refused {
        std::string path;
        std::string why;
        bool held = false;
        uint64_t holder = 0;
    };
    // A name an object of this program holds: the object and its lock's file.
    struct Held {
        uint64_t object = 0;
        std::string lock;
    };
    std::mutex lock;
    std::vector<Refused> refused;
    std::vector<Held> held;
};

Names& TheNames()
{
    static Names names;
    return names;
}

std::string Absolute(const std::string& path)
{
    std::error_code failure;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failure);
    return failure ? path : absolute.string();
}

// The refused names' entry of `path`, however spelt, or end().
std::vector<Names::Refused>::iterator RefusedEntry(Names& names, const std::string& path)
{
    return std::find_if(names.refused.begin(), names.refused.end(), [&](const auto& entry) {
        return FileSystem::NameOneFile(entry.path, path);
    });
}

// The object of this program that holds `path`, 0 for none.
uint64_t HolderOf(Names& names, const std::string& path)
{
    const std::string lock = SaveLock::PathOf(path);
    for (const Names::Held& held : names.held) {
        if (FileSystem::NameOneFile(held.lock, lock))
            return held.object;
    }
    return 0;
}

void RefuseName(const std::string& path, const std::string& why, bool held)
{
    Names& names = TheNames();
    const std::lock_guard<std::mutex> guard(names.lock);
    Names::Refused entry{Absolute(path), why, held, held ? HolderOf(names, path) : 0};
    if (const auto found = RefusedEntry(names, path); found != names.refused.end())
        *found = std::move(entry);
    else
        names.refused.push_back(std::move(entry));
}

void ForgetName(const std::string& path)
{
    Names& names = TheNames();
    const std::lock_guard<std::mutex> guard(names.lock);
    if (const auto found = RefusedEntry(names, path); found != names.refused.end())
        names.refused.erase(found);
}

// Why no save of `object` may write `path`, with what may be done, or empty: a load of it was
// refused, and `object` is not the one whose hold refused it.
std::string RefusalOf(const std::string& path, uint64_t object)
{
    Names& names = TheNames();
    const std::lock_guard<std::mutex> guard(names.lock);
    const auto found = RefusedEntry(names, path);
    if (found == names.refused.end() || (found->held && found->holder == object))
        return "";
    return "its load was refused in this program (" + found->why + "); " +
           (found->held ? "load it again once the run that holds it is done"
                        : "mend what its load said and load it again") +
           ", or replace it on purpose (PlayerSave::Replace)";
}

// Which hero the game's quests are, and which taking of them made them his.
struct QuestsTaken {
    uint32_t hero = 0;
    uint64_t taking = 0;
};

QuestsTaken& TheQuestsTaken()
{
    static QuestsTaken taken;
    return taken;
}

uint64_t NextObject()
{
    static std::atomic<uint64_t> next{0};
    return ++next;
}

} // namespace

PlayerSave::PlayerSave() : object(NextObject()) {}

PlayerSave::~PlayerSave()
{
    SetHold(nullptr);
}

bool PlayerSave::Holds(const std::string& path) const
{
    // The lock's own file: a link since turned to another file names another lock.
    return hold != nullptr && FileSystem::NameOneFile(hold->GetPath(), SaveLock::PathOf(path));
}

std::unique_ptr<SaveLock> PlayerSave::Claim(const std::string& path, std::string& why, bool* held)
{
    auto claim = std::make_unique<SaveLock>();
    const SaveLock::Taken taken = claim->Take(path, SaveLock::Kind::Run, {}, &why);
    if (held != nullptr)
        *held = taken == SaveLock::Taken::Held;
    if (taken != SaveLock::Taken::Yes)
        return nullptr;
    return claim;
}

void PlayerSave::SetHold(std::unique_ptr<SaveLock> claim)
{
    Names& names = TheNames();
    const std::lock_guard<std::mutex> guard(names.lock);
    std::erase_if(names.held, [this](const Names::Held& held) { return held.object == object; });
    if (claim != nullptr)
        names.held.push_back({object, claim->GetPath()});
    hold = std::move(claim);
}

bool PlayerSave::Hold(const std::string& path, std::string& why)
{
    if (Holds(path))
        return true;
    std::unique_ptr<SaveLock> claim = Claim(path, why);
    if (claim == nullptr)
        return false;
    SetHold(std::move(claim));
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
    SaveLock lock;
    std::vector<uint8_t> bytes;
    const Opened opened = Open(path, toSave, lock, bytes, error);
    if (opened != Opened::Read) {
        // Only where no file stands is there no save to lose.
        if (opened == Opened::Missing)
            ForgetName(path);
        else
            RefuseName(path, error, opened == Opened::Held);
        return false;
    }
    PlayerQuestState::Files files;
    std::optional<uint32_t> mark;
    std::string from;
    if (PlayerSaveFile::Load(player, path, std::move(bytes), error, &mark) &&
        (!toSave || PlayerSaveFile::KeepsAll(player, path, error)) &&
        FindQuestState(path, mark, files, from, error)) {
        const uint64_t taking = TakeQuests(player);
        if (from.empty() || PlayerQuestState::Restore(QuestRepository::Get(), player, from, files,
                                                      restored, error)) {
            player.GetKeptQuestState() = {!from.empty(), taking, std::move(files)};
            ForgetName(path);
            return true;
        }
    }
    // What a load that read into him left stays told, whatever load is refused him after.
    if (player.GetRefusedLoad().empty())
        player.SetRefusedLoad(error);
    RefuseName(path, error, false);
    return false;
}

PlayerSave::Opened PlayerSave::Open(const std::string& path, bool toSave, SaveLock& lock,
                                    std::vector<uint8_t>& bytes, std::string& error)
{
    // Whatever refuses, what stood there is noted: this object's saves then see another's since.
    std::string why;
    if (toSave && hold == nullptr && !Hold(path, why)) {
        Saw(path);
        error = "save file '" + ShownName(path) + "' cannot be loaded for saving: " + why +
                kNoPlayerLoaded;
        return Opened::Held;
    }
    // Read between two saves of it, never during one. Where no lock can be had (a folder this
    // user may only read), no save of this user's is under way either.
    const SaveLock::Taken taken = lock.Take(path, SaveLock::Kind::Load, SaveLock::kWait, &why);
    Saw(path);
    if (taken == SaveLock::Taken::Held) {
        error = "save file '" + ShownName(path) + "' cannot be read: " + why + kNoPlayerLoaded;
        return Opened::Held;
    }
    bool none = false;
    if (PlayerSaveFile::Read(path, bytes, error, &none))
        return Opened::Read;
    return none ? Opened::Missing : Opened::Refused;
}

uint64_t PlayerSave::TakeQuests(Player& hero)
{
    QuestsTaken& taken = TheQuestsTaken();
    QuestRepository* quests = QuestRepository::GetIfExists();
    Player* was =
        taken.hero == 0 ? nullptr : ObjectManager::Instance().GetObject<Player>(taken.hero);
    if (quests != nullptr && was != nullptr && was != &hero &&
        was->GetKeptQuestState().taking == taken.taking)
        PlayerQuestState::Snapshot(*quests, was->GetKeptQuestState().files);
    taken.hero = hero.GetObjectId();
    return ++taken.taking;
}

bool PlayerSave::FindQuestState(const std::string& path, std::optional<uint32_t> mark,
                                PlayerQuestState::Files& files, std::string& from,
                                std::string& error)
{
    QuestRepository& quests = QuestRepository::Get();
    const std::string folder = PlayerQuestState::FolderOf(path);
    const std::string beside =
        "quest state '" + ShownName(folder) + "' beside save file '" + ShownName(path) + "' ";
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(folder, failure);
    const bool stands = status.type() != std::filesystem::file_type::not_found;
    from = folder;
    const bool found = mark.has_value() && FindMarked(folder, stands, *mark, files, from);
    if (!found) {
        // A save of a game that kept no quest state has none to miss.
        if (!stands && !mark.has_value()) {
            from.clear();
            return true;
        }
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
        if (PlayerQuestState::Check(folder, files, error))
            error = beside + "belongs to another save" + kNoPlayerLoaded;
        return false;
    }
    // Whole before the game's quests are taken for him.
    if (!PlayerQuestState::Check(from, files, error))
        return false;
    if (from != folder && gEngine != nullptr)
        gEngine->Log(Engine::LogInfo,
                     "'%s': its quest state is the one a save cut short left beside it, '%s'",
                     ShownName(path).c_str(), ShownName(from).c_str());
    return true;
}

bool PlayerSave::Save(Player& player, const std::string& path, std::string& error)
{
    return Store(player, path, error, false);
}

bool PlayerSave::Replace(Player& player, const std::string& path, std::string& error)
{
    return Store(player, path, error, true);
}

bool PlayerSave::Store(Player& player, const std::string& path, std::string& error, bool onPurpose)
{
    const std::string failed = "the player could not be saved to '" + ShownName(path) + "': ";
    if (!player.GetRefusedLoad().empty()) {
        error = failed + "his load was refused (" + player.GetRefusedLoad() +
                "), and what it left of him is no whole hero; load a whole save into a hero " +
                "made afresh";
        return false;
    }
    std::string why;
    // Held from here, and kept once saved: a save that fails leaves held what was.
    std::unique_ptr<SaveLock> claim;
    bool held = false;
    if (!Holds(path) && (claim = Claim(path, why, &held)) == nullptr) {
        error = failed + why + (held ? "; save once it is done, or under another name" : "");
        return false;
    }
    // One save of a name at a time: two at once would each set aside and remove what the other
    // put in place, and leave a save beside the other's quest state.
    SaveLock lock;
    if (const SaveLock::Taken taken = lock.Take(path, SaveLock::Kind::Save, SaveLock::kWait, &why);
        taken != SaveLock::Taken::Yes) {
        error =
            failed + why + (taken == SaveLock::Taken::Held ? "; save again once it is done" : "");
        return false;
    }
    if (SavedSince(path)) {
        error = failed + "another run saved it after this one last saw it; this save would " +
                "wipe that one out; load it again first";
        return false;
    }
    if (std::string refused = onPurpose ? "" : RefusalOf(path, object); !refused.empty()) {
        error = failed + refused;
        return false;
    }
    if (!Write(player, path, error))
        return false;
    if (claim != nullptr)
        SetHold(std::move(claim));
    // The one whose hold refused another's load leaves the name refused to the rest: what it
    // saved is what they would wipe out.
    if (onPurpose)
        ForgetName(path);
    Saw(path);
    return true;
}

bool PlayerSave::Write(Player& player, const std::string& path, std::string& error)
{
    // One whole: a signal waits for the last of its files, so that the save and its quests on
    // disk never come from two runs.
    const FileSystem::GuardedWrite guarded;
    const QuestRepository* quests = QuestRepository::GetIfExists();
    const Player::KeptQuestState& kept = player.GetKeptQuestState();
    const bool keeps = kept.found || (quests != nullptr && quests->GetNumQuests() > 0);
    // The game's quests as they stand, unless another load took them since his and he keeps his.
    const bool live = kept.taking == 0 || kept.taking == TheQuestsTaken().taking ||
                      kept.files.count(PlayerQuestState::kRepositoryFile) == 0;
    const std::string folder = PlayerQuestState::FolderOf(path);
    FolderReplacement state(folder, PlayerQuestState::IsStateFile);
    std::optional<uint32_t> mark;
    PlayerQuestState::Files files;
    std::string why = "the hero's tokens do not make a whole stream";
    const bool ready =
        keeps ? PlayerQuestState::Gather(QuestRepository::Get(), player, kept.files, live, files) &&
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
