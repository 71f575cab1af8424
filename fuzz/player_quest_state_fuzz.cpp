// Hostile quest state beside a hero's save, restored as the level restores it: the input is two
// 32-bit lengths, then that many bytes of the level quest's state file, that many of the
// repository file, and the rest as the hero's token stream, each served as the folder's file of
// that name; a quest's part of no bytes stands for no file, a save that kept nothing of the
// quest. Restoring must stay inside the bytes, allocate no more than they hold, tell a refusal
// whenever it refuses, with where a damaged file breaks, and hand the hero no more tokens than
// the bytes have entries for; a state taken whole then replays its triggers and rewards and runs
// a frame, as the level does.
#include "characters/Player.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "fuzz/AllocationWatch.h"
#include "fuzz/FreshQuests.h"
#include "fuzz/InputLookups.h"
#include "fuzz/QuietGame.h"
#include "game/GameEngine.h"
#include "game/PlayerQuestState.h"
#include "host/route/LevelPlay.h"
#include "quests/QuestRepository.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace GAME;

namespace {

constexpr const char* kFolder = "hero.sav.quests";
// The smallest token entry: kind, key length, "tokenName", an empty string's length.
constexpr size_t kTokenEntryBytes = 1 + 2 + 9 + 4;

class FreshPlayer : public Player {
public:
    size_t PendingTokens() const { return pendingTokens.size(); }
};

// The next `length` bytes of the input, cut to what is left.
std::vector<uint8_t> Part(const uint8_t*& data, size_t& size, uint32_t length)
{
    const size_t taken = length < size ? length : size;
    std::vector<uint8_t> part(data, data + taken);
    data += taken;
    size -= taken;
    return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool levelQuestListed = [] {
        StartQuietGame();
        ObjectManager::Instance().GetDatabase().SetRoot(GAME_SOURCE_DIR "/data/database");
        gEngine->GetWorld()->AddQuestFile(LevelPlay::kQuest);
        return true;
    }();
    (void)levelQuestListed;

    const InputLookups lookups;
    static FreshQuests fresh;
    fresh.Restore();
    QuestRepository& quests = QuestRepository::Get();
    if (quests.GetNumQuests() == 0 || size < 8)
        return 0;
    const size_t whole = size;
    uint32_t lengths[2];
    memcpy(lengths, data, sizeof lengths);
    data += sizeof lengths;
    size -= sizeof lengths;
    PlayerQuestState::Files files;
    if (std::vector<uint8_t> quest = Part(data, size, lengths[0]); !quest.empty())
        files[QuestRepository::StateFileName(LevelPlay::kQuest)] = std::move(quest);
    files[PlayerQuestState::kRepositoryFile] = Part(data, size, lengths[1]);
    files[PlayerQuestState::kTokensFile] = std::vector<uint8_t>(data, data + size);

    FreshPlayer hero;
    PlayerQuestState::Restored restored;
    std::string error;
    AllocationWatch::Start();
    const bool taken = PlayerQuestState::Restore(quests, hero, kFolder, files, restored, error);
    if (AllocationWatch::Stop() > 8 * whole + 64 * 1024)
        abort();
    if (taken != error.empty() || taken != restored.found)
        abort();
    // A file refused as damaged says where, or what of it is out of bounds.
    if (error.find("' is damaged;") != std::string::npos)
        abort();
    if (hero.PendingTokens() > whole / kTokenEntryBytes)
        abort();
    if (taken) {
        GameEngine::Get().SuperPreRun();
        quests.Update(33);
    }
    return 0;
}
