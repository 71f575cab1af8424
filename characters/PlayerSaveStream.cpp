/*
 * Reads and writes the player's saved state through one IOStream, where the same calls serve both
 * directions and IsReading decides whether a value goes into the stream or comes out of it.
 * StreamProperties streams a version word, then a block of the player's own fields, the tutorial
 * pages and three difficulty-split place-id lists. It then hands the stream, in a fixed order, to
 * the skill manager, UI settings, experience, bio, play stats, inventory and hot slots; that order
 * is the save layout, so a read must follow it exactly. Counts read from a save pass CountAccepted
 * before they drive a loop, and a failed read stops before the later blocks. Quest tokens stream
 * on their own: held and pending tokens are written, and a read puts tokens back into the pending
 * list.
 */
#include "characters/Player.h"

#include "ai/ControllerPlayer.h"
#include "characters/PlayerGameInterface.h"
#include "characters/PlayerSave_UISetting.h"
#include "core/PlayStats.h"
#include "core/SavedRange.h"
#include "engine/Engine.h"
#include "engine/IOStream.h"
#include "engine/TriggerToken.h"
#include "game/GameEngine.h"
#include "items/EquipmentCtrl.h"
#include "items/PlayerHotSlotCtrl.h"
#include "items/PlayerInventoryCtrl.h"

#include <algorithm>

#include <string>
#include <vector>

namespace GAME {

namespace {

// The newest layout: a read refuses anything above it, and fields added at versions 3, 4 and 5 are
// streamed only when the save's version reaches them.
constexpr uint32_t kPlayerVersion = 5;
// Written before each id group and before the respawn points; a read that finds another value
// skips that group's body and leaves its lists as they were.
constexpr int32_t kGroupVersion = 1;
// A write always puts exactly this many page slots; a read with any other count reads its pages
// but unlocks none of them.
constexpr uint32_t kTutorialPagesSaved = 36;
// Far beyond any real list, yet small enough that a hostile count cannot drive a long loop.
constexpr int64_t kMaxSavedCount = 65536;

// Whether a count read from a save may drive its loop: a negative or huge one refuses the whole
// save, since leaving its group unread would lose what the group held.
bool CountAccepted(IOStream* stream, const char* key, int64_t count)
{
    // A write accepts its count unchecked, and a failed stream answers false, so in either
    // direction the caller stops its loop once the stream has failed.
    if (!stream->IsReading() || stream->HasFailed())
        return !stream->HasFailed();
    // For example, 65536 is accepted and 65537 is refused.
    if (count < 0 || count > kMaxSavedCount) {
        gEngine->Log(Engine::LogData, "Player: saved \"%s\" of %lld refused", key,
                     static_cast<long long>(count));
        // The refusal message carries the key and the rejected count.
        stream->Refuse("is damaged: its " + std::string(key) + " of " + std::to_string(count) +
                       " lies outside 0 to " + std::to_string(kMaxSavedCount));
        return false;
    }
    return true;
}

// One difficulty-split list of place ids behind its version word. Reading appends.
void StreamIdGroup(IOStream* stream, const char* versionKey, const char* sizeKey, const char* idKey,
                   std::array<std::vector<UniqueId>, Player::kNumDifficulties>& lists)
{
    // Each difficulty's list is streamed as a size followed by that many ids. A failed size or id
    // read ends the whole group, and ids already read stay in their list.
    const bool reading = stream->IsReading();
    int32_t version = kGroupVersion;
    stream->StreamInt(versionKey, version);
    if (reading && version != kGroupVersion)
        return;
    for (std::vector<UniqueId>& list : lists) {
        uint32_t size = static_cast<uint32_t>(list.size());
        if (!stream->StreamUInt(sizeKey, size) || !CountAccepted(stream, sizeKey, size))
            return;
        if (!reading) {
            for (UniqueId& id : list)
                stream->StreamUniqueId(idKey, id);
            continue;
        }
        // Reading appends: ids already in the list are kept, and the saved ones go after them.
        for (uint32_t i = 0; i < size; ++i) {
            UniqueId id;
            if (!stream->StreamUniqueId(idKey, id))
                return;
            list.push_back(id);
        }
    }
}

// Reading first resets the tutorial state, so the only pages unlocked afterwards are those the
// save names; the auto-pop flag streams before the page list.
void StreamTutorialPages(IOStream* stream)
{
    GameEngine& game = GameEngine::Get();
    const bool reading = stream->IsReading();
    if (reading)
        game.ResetTutorialState();
    bool disableAutoPop = game.GetDisableTutorialAutoPop();
    stream->StreamBool("disableAutoPopV2", disableAutoPop);
    if (reading)
        game.SetDisableTutorialAutoPop(disableAutoPop);

    if (!reading) {
        uint32_t count = kTutorialPagesSaved;
        stream->StreamUInt("numTutorialPagesV2", count);
        const std::vector<int32_t>& unlocked = game.GetTutorialUnlockList();
        for (uint32_t i = 0; i < kTutorialPagesSaved; ++i) {
            // The unlocked list is padded out with -1. For example, with pages [4, 7, 20]
            // unlocked, the write gives 4, 7, 20 and then 33 slots of -1; unlocked pages past the
            // 36th are not written.
            int32_t page = i < unlocked.size() ? unlocked[i] : -1;
            stream->StreamInt("currentPageV2", page);
        }
        return;
    }
    uint32_t count = 0;
    if (!stream->StreamUInt("numTutorialPagesV2", count) ||
        !CountAccepted(stream, "numTutorialPagesV2", count))
        return;
    // Another page count is an older layout whose page numbers mean something else.
    const bool unlock = count == kTutorialPagesSaved;
    // Pages outside 0 to kTutorialPageCount are counted and reported in a single log line after
    // the loop, not one line per page.
    uint32_t unknown = 0;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t page = 0;
        if (!stream->StreamInt("currentPageV2", page))
            return;
        // -1 is a place with no page.
        if (!unlock || page == -1)
            continue;
        if (page < 0 || page >= GameEngine::kTutorialPageCount)
            ++unknown;
        else
            game.UnlockTutorialPage(static_cast<uint32_t>(page), false);
    }
    if (unknown != 0)
        gEngine->Log(Engine::LogData, "Player: saved tutorial pages the game lacks passed over: %u",
                     unknown);
}

// Saves written while a two-level award counted once hold a highest level below the level.
void MendSavedMaxLevel(uint32_t level, PlayStats& stats)
{
    // Only ever raises the value: a saved maximum of 11 with the hero at level 12 becomes 12,
    // while a saved 14 stays 14.
    const uint32_t saved = stats.GetMaxLevel();
    if (saved >= level)
        return;
    gEngine->Log(Engine::LogData, "Player: saved maxLevel %u is below the level %u; %u kept", saved,
                 level, level);
    stats.RaiseMaxLevelTo(level);
}

} // namespace

// A null stream does nothing.
void Player::StreamProperties(IOStream* stream)
{
    if (stream == nullptr)
        return;
    const bool reading = stream->IsReading();
    uint32_t version = kPlayerVersion;
    // A write stores kPlayerVersion; a read replaces `version` with the save's own value, and the
    // checks below use that value to decide which fields exist.
    stream->StreamUInt("playerVersion", version);
    // A newer game's save may hold what this one cannot read, and would be written back without it.
    if (reading && !stream->HasFailed() && version > kPlayerVersion) {
        gEngine->Log(Engine::LogData, "Player: saved playerVersion %u is newer than %u; refused",
                     version, kPlayerVersion);
        stream->Refuse("was written by a newer game: its playerVersion is " +
                       std::to_string(version) + ", this game reads up to " +
                       std::to_string(kPlayerVersion));
        return;
    }
    // Brackets the player's own fields, up to the EndBlock after hasBeenInGame.
    stream->BeginBlock();

    // Goes through a copy so that a read applies the name through SetPlayerName instead of writing
    // the member directly.
    std::wstring name = playerName;
    stream->StreamWideString("myPlayerName", name);
    if (reading)
        SetPlayerName(name);
    // A save older than version 5 leaves isInMainQuest as it already was.
    if (version >= 5)
        stream->StreamBool("isInMainQuest", isInMainQuest);
    StreamTutorialPages(stream);
    StreamIdGroup(stream, "versionCheckTeleportInfo", "teleportUIDsSize", "teleportUID",
                  teleportIds);
    StreamIdGroup(stream, "versionCheckMovementInfo", "markerUIDsSize", "markerUID", markerIds);
    StreamIdGroup(stream, "versionCheckRespawnInfo", "respawnUIDsSize", "respawnUID", respawnIds);

    // Respawn points take no count: as many ids are streamed as the array has slots, and a read
    // does so only when the version matches.
    int32_t respawnVersion = kGroupVersion;
    stream->StreamInt("versionRespawnPoint", respawnVersion);
    if (!reading || respawnVersion == kGroupVersion) {
        for (UniqueId& point : strategicMovementRespawnPoints)
            stream->StreamUniqueId("strategicMovementRespawnPoint[i]", point);
    }
    // After a read, money is held to the range 0 to Character::kMaxMoney.
    stream->StreamUInt("money", currentMoney);
    if (reading)
        currentMoney = static_cast<uint32_t>(
            HoldInSavedRange("Player", "money", currentMoney, 0, Character::kMaxMoney));
    stream->StreamInt("compassState", compassState);
    stream->StreamBool("skillWindowShowHelp", skillWindowShowsHelp);
    stream->StreamBool("alternateConfig", alternateConfig);
    stream->StreamBool("alternateConfigEnabled", alternateConfigEnabled);
    stream->StreamString("playerTexture", playerTexture);
    if (version >= 3) {
        // A read outside 0 to kNoDifficulty, such as -1, becomes kNoDifficulty. A write streams
        // the current value and assigns it back unchanged.
        int32_t greatest = static_cast<int32_t>(greatestDifficultyCompleted);
        stream->StreamInt("temp", greatest);
        if (reading && (greatest < 0 || greatest > static_cast<int32_t>(kNoDifficulty))) {
            gEngine->Log(Engine::LogData,
                         "Player: saved greatest difficulty completed %d is none of 0 to %d; "
                         "none kept",
                         greatest, static_cast<int32_t>(kNoDifficulty));
            greatest = static_cast<int32_t>(kNoDifficulty);
        }
        greatestDifficultyCompleted = static_cast<GameDifficulty>(greatest);
    }
    if (version >= 4)
        stream->StreamBool("hasBeenInGame", hasBeenInGame);
    stream->EndBlock();

    // A broken stream stops here: the blocks below would only fill themselves with defaults.
    const auto broken = [&] { return reading && stream->HasFailed(); };
    // These checks act only on reads; a write always goes on to the end.
    if (broken())
        return;
    skillManager.StreamProperties(stream);
    if (broken())
        return;
    StreamPropertiesUI(stream);
    experienceLevelControl.StreamProperties(stream);
    bio.StreamProperties(stream);
    playStats.StreamProperties(stream);
    if (broken())
        return;
    // This runs after both experience and play stats are read, so the loaded level is compared
    // with the loaded maximum.
    if (reading)
        MendSavedMaxLevel(experienceLevelControl.GetCharLevel(), playStats);
    StreamPropertiesInventory(stream);
    // Without a hot slot controller, the hot slot block is neither read nor written.
    if (broken() || hotSlotCtrl == nullptr)
        return;
    hotSlotCtrl->StreamProperties(stream);
}

// A read applies the settings only if the stream has not failed, so a broken block does not
// overwrite the UI. A write fills the settings through GetUISettings.
void Player::StreamPropertiesUI(IOStream* stream)
{
    if (stream == nullptr)
        return;
    stream->BeginBlock();
    PlayerSave_UISetting settings;
    if (stream->IsReading()) {
        settings.StreamProperties(stream);
        if (!stream->HasFailed())
            RestoreUISettings(settings);
    } else {
        GetUISettings(settings);
        settings.StreamProperties(stream);
    }
    stream->EndBlock();
}

void Player::GetUISettings(PlayerSave_UISetting& settings) const
{
    // Resets the argument to a default-built PlayerSave_UISetting; no player state is copied into
    // it, so the written block holds those defaults.
    settings = PlayerSave_UISetting();
}

// Without a game interface, the restored settings are dropped.
void Player::RestoreUISettings(PlayerSave_UISetting& settings)
{
    if (gameInterface != nullptr)
        gameInterface->RestoreUISettings(settings);
}

// The controllerStreamed flag tells a read whether an inventory follows. A write with no player
// controller sets it false and streams nothing more.
void Player::StreamPropertiesInventory(IOStream* stream)
{
    if (stream == nullptr)
        return;
    // Cleared so that after a read, the list holds only this read's items.
    if (stream->IsReading())
        passedOverItems.clear();
    ControllerPlayer* controller = GetControllerPlayer();
    bool streamed = controller != nullptr;
    stream->StreamBool("controllerStreamed", streamed);
    if (!streamed || stream->HasFailed())
        return;
    if (controller == nullptr) {
        // Only a read gets here: the bag and the equipment have nowhere to go.
        gEngine->Log(Engine::LogData,
                     "Player: saved inventory and equipment passed over, no player controller");
        // Three empty block pairs stand for the inventory, the empty middle block and the
        // equipment, in the order they are written below.
        for (int block = 0; block < 3; ++block) {
            stream->BeginBlock();
            stream->EndBlock();
        }
        return;
    }
    // The stream's passed-over list may already hold entries from earlier blocks, and only those
    // added here are copied. For example, 2 entries before and 5 after copies the last 3.
    const size_t before = stream->GetPassedOver().size();
    controller->GetInventoryCtrl().StreamProperties(stream);
    // An empty block written between the inventory and the equipment; a read must pass it at the
    // same place.
    stream->BeginBlock();
    stream->EndBlock();
    controller->GetEquipmentCtrl().StreamProperties(stream);
    if (!stream->IsReading())
        return;
    passedOverItems.assign(stream->GetPassedOver().begin() + std::ptrdiff_t(before),
                           stream->GetPassedOver().end());
    // One line however many.
    if (!passedOverItems.empty())
        gEngine->Log(Engine::LogData,
                     "Player: %s: saved items that cannot be made passed over: %zu, the first %s",
                     GetObjectName().c_str(), passedOverItems.size(),
                     passedOverItems.front().c_str());
}

// Always returns true. A write merges pending tokens not yet held into the held list, with no
// duplicates. A read appends its tokens to pendingTokens without clearing them first.
bool Player::StreamPropertiesQuestTokens(IOStream* stream)
{
    if (stream == nullptr)
        return true;
    const bool reading = stream->IsReading();
    int32_t version = 1;
    stream->StreamInt("versionNumber", version);
    stream->BeginBlock();
    // A token read but not yet taken up by a frame is the player's all the same: a player
    // loaded and saved again before his first frame keeps it.
    std::vector<TriggerToken> kept = heldTokens;
    if (!reading) {
        for (const TriggerToken& pending : pendingTokens) {
            if (std::find(kept.begin(), kept.end(), pending) == kept.end())
                kept.push_back(pending);
        }
    }
    // On a read, this value is replaced by the saved count, which CountAccepted must pass.
    int32_t count = static_cast<int32_t>(kept.size());
    stream->StreamInt("numberOfTriggerTokens", count);
    if (!reading) {
        for (TriggerToken& token : kept)
            token.StreamProperties(stream);
    } else if (CountAccepted(stream, "numberOfTriggerTokens", count)) {
        for (int32_t i = 0; i < count; ++i) {
            TriggerToken token;
            // A token that fails to read stops the loop; tokens read before it stay pending.
            if (!token.StreamProperties(stream))
                break;
            pendingTokens.push_back(token);
        }
    }
    stream->EndBlock();
    return true;
}

} // namespace GAME
