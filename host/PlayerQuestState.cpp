// A hero's quest state lives beside his save because the player's save stream has no place for
// it: the quest repository keeps it in files of its own, and his tokens go in a stream of their
// own. The save and its folder are read together before the first frame and written together
// after the last, the folder first: a run that cannot write it leaves the save as it was, and one
// whose save then fails puts the folder's files back, so the two on disk still belong together.
//
// Every file is checked whole before anything is taken from it; one missing, unreadable or
// damaged refuses the load. A quest whose file was kept for another version of its design starts
// afresh, as the repository would have it, and is told.
#include "host/PlayerQuestState.h"

#include "characters/Player.h"
#include "engine/Crc32.h"
#include "engine/FileSystem.h"
#include "engine/IOStreamRead.h"
#include "engine/IOStreamWrite.h"
#include "host/ShownName.h"
#include "quests/Quest.h"
#include "quests/QuestRepository.h"
#include "quests/QuestStateSaveThread.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace GAME {

namespace {

constexpr const char* kNotLoaded = "; no player was loaded from it";

std::string Damaged(const std::string& path)
{
    return "quest state file '" + ShownName(path) + "' is damaged" + kNotLoaded;
}

bool ReadFromDisk(const std::string& path, std::vector<uint8_t>& bytes, std::string& error)
{
    const size_t limit = IOStreamRead::kMaxFileBytes;
    const FileSystem::ReadResult read = FileSystem::ReadWholeFile(path, limit, bytes);
    if (read == FileSystem::ReadResult::Done)
        return true;
    error = "quest state file '" + ShownName(path) + "' " + FileSystem::Explain(read, limit) +
            kNotLoaded;
    return false;
}

// The stream stored at `path`, or false with why in `error`.
bool OpenStored(const PlayerQuestState::FileReader& read, const std::string& path,
                IOStreamRead& stream, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!read(path, bytes, error))
        return false;
    if (!IOStreamRead::HasHeader(bytes)) {
        error = "quest state file '" + ShownName(path) + "' is not a saved stream" + kNotLoaded;
        return false;
    }
    stream = IOStreamRead(std::move(bytes));
    return true;
}

// The tokens are read whole or not at all: the file closes with its digest and holds nothing
// after the tokens.
bool ReadTokens(IOStreamRead& stream, Player& hero)
{
    if (stream.TakeDigest(PlayerQuestState::kDigestKey) != IOStreamRead::Digest::Matches)
        return false;
    hero.StreamPropertiesQuestTokens(&stream);
    return !stream.HasFailed() && stream.GetBytesLeft() == 0;
}

} // namespace

std::string PlayerQuestState::FolderOf(const std::string& save)
{
    return save + kFolderSuffix;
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

uint32_t PlayerQuestState::Mark(const std::vector<uint32_t>& fileChecksums)
{
    std::vector<uint8_t> words;
    for (const uint32_t checksum : fileChecksums)
        for (int shift = 0; shift < 32; shift += 8)
            words.push_back(static_cast<uint8_t>(checksum >> shift));
    return Crc32(words.data(), words.size());
}

bool PlayerQuestState::Load(QuestRepository& quests, Player& hero, const std::string& save,
                            std::optional<uint32_t> mark, Restored& restored, std::string& error)
{
    restored = Restored();
    const std::string folder = FolderOf(save);
    const std::string beside =
        "quest state '" + ShownName(folder) + "' beside save file '" + ShownName(save) + "' ";
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(folder, failure);
    // A save of a game that kept no quest state has none to miss.
    if (status.type() == std::filesystem::file_type::not_found && !mark.has_value())
        return true;
    if (status.type() == std::filesystem::file_type::not_found) {
        error = beside + "is missing" + kNotLoaded;
        return false;
    }
    if (!std::filesystem::is_directory(status)) {
        error = beside + (failure ? "cannot be read: " + failure.message() : "is not a folder") +
                kNotLoaded;
        return false;
    }
    if (!Restore(quests, hero, folder, ReadFromDisk, restored, error))
        return false;
    if (mark.has_value() && *mark != restored.mark) {
        error = beside + "belongs to another save" + kNotLoaded;
        return false;
    }
    return true;
}

bool PlayerQuestState::Restore(QuestRepository& quests, Player& hero, const std::string& folder,
                               const FileReader& read, Restored& restored, std::string& error)
{
    restored = Restored();
    std::vector<uint32_t> checksums;
    const FileReader marked = [&](const std::string& path, std::vector<uint8_t>& bytes,
                                  std::string& why) {
        if (!read(path, bytes, why))
            return false;
        checksums.push_back(Crc32(bytes.data(), bytes.size()));
        return true;
    };
    // The quests first: the repository file then drops the entries of those that start afresh.
    for (size_t i = 0; i < quests.GetNumQuests(); ++i) {
        Quest& quest = *quests.GetQuestByIndex(i);
        const std::string path = folder + '/' + QuestRepository::StateFileName(quest);
        IOStreamRead stream(std::vector<uint8_t>{});
        if (!OpenStored(marked, path, stream, error))
            return false;
        const QuestRepository::StateRead state = quests.ReadQuestState(stream, &quest);
        if (state == QuestRepository::StateRead::Damaged) {
            error = Damaged(path);
            return false;
        }
        if (state == QuestRepository::StateRead::Stale) {
            std::string file = quest.GetFileName();
            std::replace(file.begin(), file.end(), '\\', '/');
            restored.staleQuests.push_back(file);
        }
    }
    const std::string repository = folder + '/' + kRepositoryFile;
    IOStreamRead stream(std::vector<uint8_t>{});
    if (!OpenStored(marked, repository, stream, error))
        return false;
    if (!quests.ReadProperties(stream)) {
        error = Damaged(repository);
        return false;
    }
    const std::string tokens = folder + '/' + kTokensFile;
    if (!OpenStored(marked, tokens, stream, error))
        return false;
    if (!ReadTokens(stream, hero)) {
        error = Damaged(tokens);
        return false;
    }
    restored.found = true;
    restored.mark = Mark(checksums);
    return true;
}

bool PlayerQuestState::Save(QuestRepository& quests, Player& hero, const std::string& save,
                            Replaced& replaced, std::string& error)
{
    replaced = Replaced();
    replaced.folder = FolderOf(save);
    std::error_code failure;
    replaced.madeFolder = std::filesystem::create_directories(replaced.folder, failure);
    if (failure) {
        error = "the quest state could not be saved to '" + ShownName(replaced.folder) +
                "': " + failure.message();
        return false;
    }
    quests.WaitDone();
    // The folder may hold an older save's files: every quest's is written anew.
    for (size_t i = 0; i < quests.GetNumQuests(); ++i)
        quests.GetQuestByIndex(i)->SetDirty();
    QuestSaveJob job = quests.MakeSaveJob(replaced.folder, kRepositoryFile);
    IOStreamWrite tokens;
    hero.StreamPropertiesQuestTokens(&tokens);
    if (!tokens.AppendDigest(kDigestKey)) {
        error = "the quest state could not be saved to '" + ShownName(replaced.folder) +
                "': the hero's tokens do not make a whole stream";
        Undo(replaced);
        return false;
    }
    job.files.push_back({kTokensFile, Name::noName, tokens.GetBytes()});
    std::vector<uint32_t> checksums;
    for (const QuestSaveJob::File& file : job.files)
        checksums.push_back(Crc32(file.bytes.data(), file.bytes.size()));
    replaced.mark = Mark(checksums);
    for (const QuestSaveJob::File& file : job.files) {
        const std::string path = replaced.folder + '/' + file.fileName;
        std::vector<uint8_t> before;
        const FileSystem::ReadResult read =
            FileSystem::ReadWholeFile(path, IOStreamRead::kMaxFileBytes, before);
        std::string why;
        if (!IOStreamWrite::SaveBytesToFile(path, file.bytes, &why)) {
            error = "the quest state could not be saved to '" + ShownName(path) + "': " + why;
            Undo(replaced);
            return false;
        }
        replaced.files.emplace_back(path, read == FileSystem::ReadResult::Done
                                              ? std::optional(std::move(before))
                                              : std::nullopt);
    }
    return true;
}

void PlayerQuestState::Undo(const Replaced& replaced)
{
    // Newest first, so that the repository file goes back before the quests it names.
    for (auto file = replaced.files.rbegin(); file != replaced.files.rend(); ++file) {
        std::error_code failure;
        if (file->second.has_value())
            IOStreamWrite::SaveBytesToFile(file->first, *file->second);
        else
            std::filesystem::remove(file->first, failure);
    }
    std::error_code failure;
    if (replaced.madeFolder)
        std::filesystem::remove(replaced.folder, failure);
}

} // namespace GAME
