// A hero's quest state lives beside his save because the player's save stream has no place for
// it: the quest repository keeps it in files of its own, and his tokens go in a stream of their
// own. Every file is checked whole before anything is taken from any, so that a load refused
// leaves the quests as they were; one unreadable or damaged refuses the load. A quest whose file
// was kept for another version of its design starts afresh, as the repository would have it, and
// is told; so does a quest the state holds no file of, which the save's game did not have (the
// save's mark, `PlayerSave`, tells a file lost from one it never had). The state of a quest this
// game did not load is kept as it was read, for the save to write back: a hero passed through a
// game without the quest keeps his progress in it.
#include "game/PlayerQuestState.h"

#include "characters/Player.h"
#include "core/ShownName.h"
#include "engine/Crc32.h"
#include "engine/FileSystem.h"
#include "engine/IOStreamRead.h"
#include "engine/IOStreamWrite.h"
#include "quests/Quest.h"
#include "quests/QuestRepository.h"
#include "quests/QuestStateSaveThread.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace GAME {

namespace {

constexpr const char* kNotLoaded = "; no player was loaded from it";

// `why` the stream's own refusal, which says where, when it has one.
std::string Damaged(const std::string& path, const std::string& why)
{
    return "quest state file '" + ShownName(path) + "' " + (why.empty() ? "is damaged" : why) +
           kNotLoaded;
}

// Why a stored file that is not whole is not, and where: its digest, or its blocks (`blocks` of
// them; none for a file that must close with its digest).
std::string NotWhole(const std::vector<uint8_t>& bytes, size_t blocks)
{
    IOStreamRead stream(bytes);
    const std::string digest = std::string("its digest '") + PlayerQuestState::kDigestKey + "'";
    switch (stream.TakeDigest(PlayerQuestState::kDigestKey)) {
    case IOStreamRead::Digest::Differs:
        return "is damaged: at byte " +
               std::to_string(stream.GetPosition() + stream.GetBytesLeft()) + ", " + digest +
               " does not match the bytes before it";
    case IOStreamRead::Digest::Matches:
        return "";
    case IOStreamRead::Digest::Absent:
        break;
    }
    if (blocks == 0)
        return "is damaged: it ends at " + std::to_string(bytes.size()) + " bytes without " +
               digest;
    return "is damaged: at byte " + std::to_string(stream.BlocksBreakAt(blocks)) +
           ", its blocks break off";
}

bool ReadFromDisk(const std::string& path, std::vector<uint8_t>& bytes, std::string& error)
{
    const size_t limit = IOStreamRead::kMaxFileBytes;
    int systemError = 0;
    const FileSystem::ReadResult read = FileSystem::ReadWholeFile(path, limit, bytes, &systemError);
    if (read == FileSystem::ReadResult::Done)
        return true;
    error = "quest state file '" + ShownName(path) + "' " +
            FileSystem::Explain(read, limit, systemError) + kNotLoaded;
    return false;
}

// The stream stored as the file `name` of `folder`, or false with why in `error`.
bool OpenStored(const PlayerQuestState::Files& files, const std::string& folder,
                const std::string& name, IOStreamRead& stream, std::string& error)
{
    const std::string path = folder + '/' + name;
    const auto found = files.find(name);
    if (found == files.end()) {
        error = "quest state file '" + ShownName(path) + "' does not exist" + kNotLoaded;
        return false;
    }
    if (const std::string fault = IOStreamRead::HeaderFault(found->second); !fault.empty()) {
        error = "quest state file '" + ShownName(path) + "' " + fault + kNotLoaded;
        return false;
    }
    stream = IOStreamRead(found->second);
    return true;
}

// The tokens are read whole or not at all: the file closes with its digest and holds nothing
// after the tokens. Why not, and where, in `why`.
bool ReadTokens(IOStreamRead& stream, Player& hero, std::string& why)
{
    if (stream.TakeDigest(PlayerQuestState::kDigestKey) != IOStreamRead::Digest::Matches)
        return false;
    hero.StreamPropertiesQuestTokens(&stream);
    why = stream.GetPlacedRefusal();
    if (!stream.HasFailed() && stream.GetBytesLeft() != 0)
        why = "is damaged: at byte " + std::to_string(stream.GetPosition()) +
              ", bytes follow the tokens";
    return !stream.HasFailed() && stream.GetBytesLeft() == 0;
}

} // namespace

std::string PlayerQuestState::FolderOf(const std::string& save)
{
    return FileSystem::WrittenName(save) + kFolderSuffix;
}

std::vector<std::string> PlayerQuestState::FileNames(const std::vector<std::string>& questFiles)
{
    std::vector<std::string> names;
    for (const std::string& quest : questFiles)
        names.push_back(QuestRepository::StateFileName(quest));
    names.push_back(kRepositoryFile);
    names.push_back(kTokensFile);
    return names;
}

bool PlayerQuestState::IsQuestFile(const std::string& name)
{
    const std::string end = kQuestSuffix;
    return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

bool PlayerQuestState::IsStateFile(const std::string& name)
{
    const size_t mark = name.rfind(FileSystem::kSavingMark);
    const std::string file = mark == std::string::npos ? name : name.substr(0, mark);
    if (mark != std::string::npos &&
        !FileSystem::IsSavingName(name, file + FileSystem::kSavingMark))
        return false;
    return file == kRepositoryFile || file == kTokensFile || IsQuestFile(file);
}

bool PlayerQuestState::Read(const QuestRepository* quests, const std::string& folder, Files& files,
                            std::string& error)
{
    files.clear();
    const std::string shown = "quest state '" + ShownName(folder) + "' ";
    std::set<std::string> names{kRepositoryFile, kTokensFile};
    // Beside the repository's and the tokens', every name is a quest's.
    const size_t others = names.size();
    for (size_t i = 0; quests != nullptr && i < quests->GetNumQuests(); ++i)
        names.insert(QuestRepository::StateFileName(*quests->GetQuestByIndex(i)));
    std::error_code failure;
    for (std::filesystem::directory_iterator it(folder, failure), end; !failure && it != end;
         it.increment(failure)) {
        const std::string name = it->path().filename().string();
        if (IsQuestFile(name) && names.insert(name).second &&
            names.size() - others > QuestRepository::kMaxQuests) {
            error = shown + "holds more than " + std::to_string(QuestRepository::kMaxQuests) +
                    " quests' files" + kNotLoaded;
            return false;
        }
    }
    if (failure) {
        error = shown + "cannot be read: " + failure.message() + kNotLoaded;
        return false;
    }
    size_t total = 0;
    for (const std::string& name : names) {
        std::vector<uint8_t> bytes;
        if (!ReadFromDisk(folder + '/' + name, bytes, error))
            return false;
        if ((total += bytes.size()) > IOStreamRead::kMaxFileBytes) {
            error = shown + "holds more than " + std::to_string(IOStreamRead::kMaxFileBytes) +
                    " bytes" + kNotLoaded;
            return false;
        }
        files[name] = std::move(bytes);
    }
    return true;
}

uint32_t PlayerQuestState::Mark(const Files& files)
{
    std::vector<uint8_t> words;
    const auto add = [&words](const std::vector<uint8_t>& bytes) {
        const uint32_t checksum = Crc32(bytes.data(), bytes.size());
        for (int shift = 0; shift < 32; shift += 8)
            words.push_back(static_cast<uint8_t>(checksum >> shift));
    };
    for (const auto& [name, bytes] : files) {
        if (IsQuestFile(name))
            add(bytes);
    }
    for (const char* last : {kRepositoryFile, kTokensFile}) {
        if (const auto found = files.find(last); found != files.end())
            add(found->second);
    }
    return Crc32(words.data(), words.size());
}

bool PlayerQuestState::Check(const std::string& folder, const Files& files, std::string& error)
{
    // Each file a restore takes or a save writes back, with the blocks it holds; the tokens'
    // none, for they always close with their digest.
    std::vector<std::pair<std::string, size_t>> taken;
    for (const auto& [name, bytes] : files) {
        if (IsQuestFile(name))
            taken.emplace_back(name, 1);
    }
    taken.emplace_back(kRepositoryFile, 2);
    taken.emplace_back(kTokensFile, 0);
    for (const auto& [name, blocks] : taken) {
        IOStreamRead stream(std::vector<uint8_t>{});
        if (!OpenStored(files, folder, name, stream, error))
            return false;
        const bool whole = blocks == 0
                               ? stream.TakeDigest(kDigestKey) == IOStreamRead::Digest::Matches
                               : QuestRepository::IsStoredWhole(stream, blocks);
        if (!whole) {
            error = Damaged(folder + '/' + name, NotWhole(files.at(name), blocks));
            return false;
        }
    }
    return true;
}

bool PlayerQuestState::Restore(QuestRepository& quests, Player& hero, const std::string& folder,
                               const Files& files, Restored& restored, std::string& error)
{
    restored = Restored();
    // Every file whole before any is taken: a load refused leaves the quests as they were.
    if (!Check(folder, files, error))
        return false;
    // The quests first: the repository file then drops the entries of those that start afresh.
    for (size_t i = 0; i < quests.GetNumQuests(); ++i) {
        Quest& quest = *quests.GetQuestByIndex(i);
        const std::string name = QuestRepository::StateFileName(quest);
        std::string file = quest.GetFileName();
        std::replace(file.begin(), file.end(), '\\', '/');
        if (files.count(name) == 0) {
            restored.freshQuests.push_back(file);
            continue;
        }
        IOStreamRead stream(std::vector<uint8_t>{});
        if (!OpenStored(files, folder, name, stream, error))
            return false;
        const QuestRepository::StateRead state = quests.ReadQuestState(stream, &quest);
        if (state == QuestRepository::StateRead::Damaged) {
            error = Damaged(folder + '/' + name, stream.GetPlacedRefusal());
            return false;
        }
        if (state == QuestRepository::StateRead::Stale)
            restored.staleQuests.push_back(file);
    }
    IOStreamRead stream(std::vector<uint8_t>{});
    if (!OpenStored(files, folder, kRepositoryFile, stream, error))
        return false;
    if (!quests.ReadProperties(stream)) {
        error = Damaged(folder + '/' + kRepositoryFile, stream.GetPlacedRefusal());
        return false;
    }
    if (!OpenStored(files, folder, kTokensFile, stream, error))
        return false;
    if (std::string why; !ReadTokens(stream, hero, why)) {
        error = Damaged(folder + '/' + kTokensFile, why);
        return false;
    }
    restored.found = true;
    return true;
}

void PlayerQuestState::Snapshot(QuestRepository& quests, Files& files)
{
    quests.WaitDone();
    // Every loaded quest's file, not only those changed since the last save.
    for (size_t i = 0; i < quests.GetNumQuests(); ++i)
        quests.GetQuestByIndex(i)->SetDirty();
    for (QuestSaveJob::File& file : quests.MakeSaveJob("", kRepositoryFile).files)
        files[file.fileName] = std::move(file.bytes);
}

bool PlayerQuestState::Gather(QuestRepository& quests, Player& hero, const Files& kept, bool live,
                              Files& files)
{
    files = kept;
    if (live)
        Snapshot(quests, files);
    IOStreamWrite tokens;
    hero.StreamPropertiesQuestTokens(&tokens);
    if (!tokens.AppendDigest(kDigestKey))
        return false;
    files[kTokensFile] = tokens.GetBytes();
    return true;
}

} // namespace GAME
