/*
 * Tests how Player writes and reads its saved properties and how its replication record is encoded
 * and applied. SavedPlayer exposes protected Player members so tests can set and inspect saved
 * lists directly. OwnBlock writes the player's own block key by key, independently of Player's
 * writer, and tests vary its versions and counts to show which keys each version reads, skips or
 * refuses. Round-trip tests stream a played player, read the bytes into a new one, and compare
 * what the two write. Replication tests encode PlayerReplicationRecord, feed the bytes to a second
 * player, and check the values and failures that arrive.
 */
#include "characters/Player.h"

#include "ai/ControllerPlayer.h"
#include "characters/CharacterBio.h"
#include "characters/CharacterBioReplicaInfo.h"
#include "characters/PlayerGameInterface.h"
#include "characters/PlayerReplicationRecord.h"
#include "characters/PlayerSave_UISetting.h"
#include "engine/ConnectionManager.h"
#include "engine/TriggerToken.h"
#include "tests/characters/CharacterHelpers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Records.h"

#include <limits>

namespace GAME::Test {
namespace {

// Re-exposes protected Player members, so tests can fill the saved teleport, marker, respawn and
// token lists and read them back.
class SavedPlayer : public Player {
public:
    using Player::alternateConfigEnabled;
    using Player::experienceLevelControl;
    using Player::heldTokens;
    using Player::markerIds;
    using Player::pendingTokens;
    using Player::respawnIds;
    using Player::strategicMovementRespawnPoints;
    using Player::teleportIds;
};

// Keeps a copy of every UI setting passed to RestoreUISettings, so a test can count and inspect
// what a read handed over.
class RecordingInterface : public PlayerGameInterface {
public:
    void RestoreUISettings(PlayerSave_UISetting& settings) override
    {
        restored.push_back(settings);
    }
    std::vector<PlayerSave_UISetting> restored;
};

// The player's own block written by hand, so that the reader is checked against the layout
// rather than against itself. The blocks that follow are left out.
struct OwnBlock {
    // 5 is the highest playerVersion the reader accepts. Version 6 is refused in the test below.
    uint32_t version = 5;
    // With 36, the listed pages are unlocked. With 35, the values are consumed but none are
    // unlocked.
    uint32_t pageCount = 36;
    // Positions past the end of pages are written as -1.
    std::vector<int32_t> pages;
    int32_t teleportVersion = 1;
    uint32_t epicTeleports = 1;
    int32_t markerVersion = 1;
    int32_t respawnVersion = 1;
    // One count shared by the marker and respawn groups. Group writes it only for difficulty index
    // 1.
    uint32_t epicMarkersAndRespawns = 0;
    int32_t respawnPointVersion = 1;
    // Written only from version 3 on. The test that stores 9 here expects greatest difficulty
    // completed 0.
    int32_t temp = 1;

    std::vector<uint8_t> Write() const
    {
        IOStreamWrite out;
        const auto Int = [&out](const char* key, int32_t value) { out.StreamInt(key, value); };
        const auto UInt = [&out](const char* key, uint32_t value) { out.StreamUInt(key, value); };
        UInt("playerVersion", version);
        out.BeginBlock();
        std::wstring name = L"Hand";
        out.StreamWideString("myPlayerName", name);
        bool no = false, yes = true;
        // isInMainQuest exists only from version 5. A version 4 layout omits it, and the loaded
        // player then reports true.
        if (version >= 5)
            out.StreamBool("isInMainQuest", no);
        out.StreamBool("disableAutoPopV2", yes);
        UInt("numTutorialPagesV2", pageCount);
        for (uint32_t i = 0; i < pageCount; ++i)
            Int("currentPageV2", i < pages.size() ? pages[i] : -1);
        Group(out, "versionCheckTeleportInfo", teleportVersion, "teleportUIDsSize", "teleportUID",
              epicTeleports);
        Group(out, "versionCheckMovementInfo", markerVersion, "markerUIDsSize", "markerUID",
              epicMarkersAndRespawns);
        Group(out, "versionCheckRespawnInfo", respawnVersion, "respawnUIDsSize", "respawnUID",
              epicMarkersAndRespawns);
        Int("versionRespawnPoint", respawnPointVersion);
        // The three strategic points, ids (0,0,0,1) to (0,0,0,3), are written only when
        // respawnPointVersion is 1. Any other version leaves just the version int.
        for (int i = 0; i < 3 && respawnPointVersion == 1; ++i) {
            UniqueId point(0, 0, 0, static_cast<uint32_t>(i + 1));
            out.StreamUniqueId("strategicMovementRespawnPoint[i]", point);
        }
        UInt("money", 250);
        Int("compassState", 2);
        out.StreamBool("skillWindowShowHelp", no);
        out.StreamBool("alternateConfig", yes);
        out.StreamBool("alternateConfigEnabled", yes);
        std::string texture = "hand.tex";
        out.StreamString("playerTexture", texture);
        // The temp and hasBeenInGame keys are gated by version. A version 2 layout has neither, so
        // the test for it expects hasBeenInGame false.
        if (version >= 3)
            Int("temp", temp);
        if (version >= 4)
            out.StreamBool("hasBeenInGame", yes);
        out.EndBlock();
        return out.GetBytes();
    }

    // Writes a group's version. Only version 1 is followed by three per-difficulty lists, so any
    // other version leaves the next keys directly after it.
    static void Group(IOStreamWrite& out, const char* versionKey, int32_t groupVersion,
                      const char* sizeKey, const char* idKey, uint32_t epicCount)
    {
        out.StreamInt(versionKey, groupVersion);
        if (groupVersion != 1)
            return;
        for (uint32_t difficulty = 0; difficulty < 3; ++difficulty) {
            // Only difficulty 1 gets epicCount. For example, epicCount 1 writes sizes 0, 1, 0 and
            // the single id (7,7,7,0).
            uint32_t size = difficulty == 1 ? epicCount : 0;
            out.StreamUInt(sizeKey, size);
            // At most four ids are written whatever the count. A count above four therefore claims
            // more ids than the stream holds.
            for (uint32_t i = 0; i < size && i < 4; ++i) {
                UniqueId id(7, 7, 7, i);
                out.StreamUniqueId(idKey, id);
            }
        }
    }
};

class PlayerSaveStreamTest : public StartedFixture {
protected:
    void Play(SavedPlayer& player)
    {
        // A non-ASCII character checks that the wide name survives the round trip.
        player.SetPlayerName(L"H\u00e9ro");
        player.SetIsInMainQuest(false);
        player.teleportIds[1] = {UniqueId(1, 2, 3, 4)};
        player.teleportIds[2] = {UniqueId(5, 6, 7, 8), UniqueId(9, 9, 9, 9)};
        player.markerIds[0] = {UniqueId(10, 0, 0, 1)};
        player.respawnIds[2] = {UniqueId(11, 0, 0, 2)};
        player.strategicMovementRespawnPoints[1] = UniqueId(11, 0, 0, 3);
        player.AddMoney(1234);
        player.SetCompassState(-2);
        player.SetSkillWindowShowsHelp(false);
        player.alternateConfigEnabled = true;
        player.SetGreatestDifficultyCompleted(static_cast<GameDifficulty>(1));
        player.SetHasBeenInGame(true);
        player.ReceiveExperience(5000, true);
        // Tutorial unlocks are held by Game(), not the player, so they are saved with the player
        // but must be reset before a read is checked.
        Game().UnlockTutorialPage(4, false);
        Game().UnlockTutorialPage(20, false);
        Game().SetDisableTutorialAutoPop(true);
    }
};

TEST_F(PlayerSaveStreamTest, APlayedPlayerReadIntoANewOneIsEqualAndWritesTheSameBytes)
{
    SavedPlayer played;
    Play(played);
    const std::vector<uint8_t> bytes = Streamed(played);
    // After the reset, the {4, 20} unlock list found later can only have come from the saved
    // bytes.
    Game().ResetTutorialState();

    SavedPlayer loaded;
    ASSERT_TRUE(ReadBack(loaded, bytes));
    EXPECT_EQ(Game().GetTutorialUnlockList(), (std::vector<int32_t>{4, 20}));
    // The loaded player must write exactly the bytes it was read from.
    EXPECT_EQ(Streamed(loaded), bytes);
}

TEST_F(PlayerSaveStreamTest, ASavedHighestLevelBelowTheLevelLoadsAsTheLevel)
{
    SavedPlayer old; // as saved while a two-level award counted once
    // Raising the current level to 5 leaves the recorded maximum level at 1. This is the stale
    // state the reader has to repair.
    old.experienceLevelControl.SetCurrentStats(5, 0);
    ASSERT_EQ(old.GetPlayStats().GetMaxLevel(), 1u);
    SavedPlayer loaded;
    ASSERT_TRUE(ReadBack(loaded, Streamed(old)));
    EXPECT_EQ(loaded.GetCharLevel(), 5u);
    EXPECT_EQ(loaded.GetPlayStats().GetMaxLevel(), 5u);
    // The read raises the saved maximum of 1 to the level of 5, logs this once, and writes the
    // repaired value back out.
    EXPECT_EQ(log.Count(1, "Player: saved maxLevel 1 is below the level 5; 5 kept"), 1u);
    EXPECT_NE(Described(Streamed(loaded)).find("uint maxLevel = 5\n"), std::string::npos);

    // IncrementLevel(2) takes the maximum to 7, above the level of 5. The next read keeps 7 and
    // adds no log line, so the count stays 1.
    loaded.GetPlayStats().IncrementLevel(2); // above the level: kept as it is
    SavedPlayer higher;
    ASSERT_TRUE(ReadBack(higher, Streamed(loaded)));
    EXPECT_EQ(higher.GetPlayStats().GetMaxLevel(), 7u);
    EXPECT_EQ(log.CountContaining("saved maxLevel"), 1u);
}

TEST_F(PlayerSaveStreamTest, AReadHandsTheSavedUISettingsOn)
{
    SavedPlayer player;
    RecordingInterface screen;
    SavedPlayer loaded;
    // A default player's UI settings reach the interface exactly once during the read. Slot 0 is
    // active and slot 1 is not.
    loaded.SetGameInterface(&screen);
    ASSERT_TRUE(ReadBack(loaded, Streamed(player)));
    ASSERT_EQ(screen.restored.size(), 1u);
    EXPECT_TRUE(screen.restored[0].skillBar[0].active);
    EXPECT_FALSE(screen.restored[0].skillBar[1].active);
}

TEST_F(PlayerSaveStreamTest, VersionsPageCountsAndGroupVersionsGateWhatIsRead)
{
    OwnBlock layout;
    // The 36 pages written are 4, 36, 7, -5, then -1 padding. 4 and 7 are unlocked, while 36 and
    // -5 are logged as 2 pages passed over. The -1 entries are not counted.
    layout.pages = {4, 36, 7, -5};
    SavedPlayer current;
    // The result of ReadBack is not checked, because the layout stops after the own block. Only
    // values inside that block are compared.
    ReadBack(current, layout.Write());
    EXPECT_FALSE(current.IsInMainQuest());
    EXPECT_EQ(Game().GetTutorialUnlockList(), (std::vector<int32_t>{4, 7}));
    EXPECT_EQ(log.Count(1, "Player: saved tutorial pages the game lacks passed over: 2"), 1u);
    // Teleport group version 1 with one epic id gives exactly (7,7,7,0) at difficulty index 1.
    EXPECT_EQ(current.teleportIds[1], std::vector<UniqueId>{UniqueId(7, 7, 7, 0)});
    EXPECT_EQ(current.GetCurrentMoney(), 250u);
    EXPECT_TRUE(current.GetHasBeenInGame());

    layout.pageCount = 35; // consumed, nothing unlocked
    // With teleport version 2, Group writes only the version int. The list stays empty and money
    // still reads 250.
    layout.teleportVersion = 2;
    SavedPlayer older;
    ReadBack(older, layout.Write());
    EXPECT_TRUE(Game().GetTutorialUnlockList().empty());
    EXPECT_TRUE(older.teleportIds[1].empty());
    EXPECT_EQ(older.GetCurrentMoney(), 250u); // the keys after the skipped group still line up

    // Version 4 drops isInMainQuest but keeps hasBeenInGame. Version 2 also drops temp and
    // hasBeenInGame, leaving the difficulty at 0.
    layout.version = 4;
    SavedPlayer four;
    ReadBack(four, layout.Write());
    EXPECT_TRUE(four.IsInMainQuest());
    EXPECT_TRUE(four.GetHasBeenInGame());
    layout.version = 2;
    SavedPlayer two;
    ReadBack(two, layout.Write());
    EXPECT_FALSE(two.GetHasBeenInGame());
    EXPECT_EQ(two.GetGreatestDifficultyCompleted(), static_cast<GameDifficulty>(0));
}

TEST_F(PlayerSaveStreamTest, EachPlaceGroupVersionSkipsOnlyItsOwnKeys)
{
    OwnBlock layout;
    // A count of 1 puts one id (7,7,7,0) in both the marker and the respawn lists at difficulty 1.
    layout.epicMarkersAndRespawns = 1;
    SavedPlayer all;
    ReadBack(all, layout.Write());
    EXPECT_EQ(all.markerIds[1], std::vector<UniqueId>{UniqueId(7, 7, 7, 0)});
    EXPECT_EQ(all.respawnIds[1], std::vector<UniqueId>{UniqueId(7, 7, 7, 0)});
    EXPECT_EQ(all.strategicMovementRespawnPoints[0], UniqueId(0, 0, 0, 1));

    // Marker version 0 and respawn version 2 write only their version ints. Point version 7 writes
    // no points, so every point stays default-constructed.
    layout.markerVersion = 0;
    layout.respawnVersion = 2;
    layout.respawnPointVersion = 7;
    SavedPlayer skipped;
    ReadBack(skipped, layout.Write());
    EXPECT_EQ(skipped.teleportIds[1], std::vector<UniqueId>{UniqueId(7, 7, 7, 0)});
    EXPECT_TRUE(skipped.markerIds[1].empty());
    EXPECT_TRUE(skipped.respawnIds[1].empty());
    for (const UniqueId& point : skipped.strategicMovementRespawnPoints)
        EXPECT_EQ(point, UniqueId());
    EXPECT_EQ(skipped.GetCurrentMoney(), 250u);

    layout.markerVersion = 1; // only the respawn list is skipped; the point is read again
    layout.respawnPointVersion = 1;
    SavedPlayer respawnOnly;
    ReadBack(respawnOnly, layout.Write());
    EXPECT_EQ(respawnOnly.markerIds[1].size(), 1u);
    EXPECT_TRUE(respawnOnly.respawnIds[1].empty());
    EXPECT_EQ(respawnOnly.strategicMovementRespawnPoints[2], UniqueId(0, 0, 0, 3));
}

TEST_F(PlayerSaveStreamTest, HostileCountsDifficultiesAndNewerVersionsAreRefused)
{
    OwnBlock layout;
    // The test compares the result with 0 for a stored temp of 9.
    layout.temp = 9;
    SavedPlayer odd;
    ReadBack(odd, layout.Write());
    EXPECT_EQ(odd.GetGreatestDifficultyCompleted(), static_cast<GameDifficulty>(0)); // stored 3

    // 65537 is one above the allowed 0 to 65536. The reader refuses it with the exact message,
    // reads no ids and logs once.
    layout.epicTeleports = 65537;
    SavedPlayer flooded;
    IOStreamRead reader(layout.Write());
    flooded.StreamProperties(&reader);
    EXPECT_EQ(reader.GetRefusal(),
              "is damaged: its teleportUIDsSize of 65537 lies outside 0 to 65536");
    EXPECT_TRUE(flooded.teleportIds[1].empty());
    EXPECT_EQ(log.Count(1, "Player: saved \"teleportUIDsSize\" of 65537 refused"), 1u);

    layout.epicTeleports = 65536; // allowed, but the stream holds only four: stops there
    SavedPlayer cut;
    EXPECT_FALSE(ReadBack(cut, layout.Write()));
    EXPECT_EQ(cut.teleportIds[1].size(), 4u);

    // A playerVersion of 6 fails the reader before any value is taken, so money stays at 0.
    layout.version = 6;
    SavedPlayer newer;
    IOStreamRead newerReader(layout.Write());
    newer.StreamProperties(&newerReader);
    EXPECT_TRUE(newerReader.HasFailed());
    EXPECT_EQ(newerReader.GetRefusal(),
              "was written by a newer game: its playerVersion is 6, this game reads up to 5");
    EXPECT_EQ(log.Count(1, "Player: saved playerVersion 6 is newer than 5; refused"), 1u);
    EXPECT_EQ(newer.GetCurrentMoney(), 0u);
}

TEST_F(PlayerSaveStreamTest, EveryTruncationOfASaveFails)
{
    SavedPlayer played;
    Play(played);
    const std::vector<uint8_t> bytes = Streamed(played);
    // Prefixes of 8, 21, 34 and so on are tried, in steps of 13 up to one short of the full size.
    // Each one must make ReadBack fail.
    for (size_t size = 8; size < bytes.size(); size += 13) {
        SavedPlayer loaded;
        EXPECT_FALSE(ReadBack(loaded, {bytes.begin(), bytes.begin() + static_cast<long>(size)}))
            << size;
    }
}

TEST_F(PlayerSaveStreamTest, ControllerBlocksAreStreamedOrPassedOver)
{
    auto* controller = New<ControllerPlayer>();
    SavedPlayer played;
    // With a controller attached, the player's bytes include a "controllerStreamed = true" block.
    played.SetControllerId(controller->GetObjectId());
    const std::vector<uint8_t> bytes = Streamed(played);
    EXPECT_NE(Described(bytes).find("bool controllerStreamed = true\n{\n"), std::string::npos);

    SavedPlayer withController;
    withController.SetControllerId(controller->GetObjectId());
    EXPECT_TRUE(ReadBack(withController, bytes));
    // A reader that also has the controller reads the blocks and logs nothing about passing them
    // over.
    EXPECT_EQ(log.CountContaining("passed over"), 0u);

    SavedPlayer without; // the hot slots after the three blocks are still read in step
    EXPECT_TRUE(ReadBack(without, bytes));
    // Without a controller, the blocks are passed over with one log line. Writing that player back
    // records controllerStreamed as false.
    EXPECT_EQ(log.Count(1, "Player: saved inventory and equipment passed over, no player "
                           "controller"),
              1u);
    EXPECT_NE(Described(Streamed(without)).find("bool controllerStreamed = false\n"),
              std::string::npos);
}

TEST_F(PlayerSaveStreamTest, HeldTokensComeBackPendingAndBadCountsFailTheStream)
{
    SavedPlayer holder;
    holder.heldTokens = {TriggerToken("bridge"), TriggerToken("gate")};
    IOStreamWrite out;
    // Two held tokens are written as version 1, a count of 2 and one name per token.
    EXPECT_TRUE(holder.StreamPropertiesQuestTokens(&out));
    EXPECT_EQ(Described(out.GetBytes()),
              "int versionNumber = 1\n{\n  int numberOfTriggerTokens = 2\n"
              "  string tokenName = \"bridge\"\n"
              "  string tokenName = \"gate\"\n}\n");
    SavedPlayer loaded;
    IOStreamRead in(out.GetBytes());
    EXPECT_TRUE(loaded.StreamPropertiesQuestTokens(&in));
    EXPECT_FALSE(in.HasFailed());
    // Read tokens go to pendingTokens, not heldTokens.
    EXPECT_TRUE(loaded.heldTokens.empty());
    EXPECT_EQ(loaded.pendingTokens, holder.heldTokens);
    // Held gate and well plus pending bridge and gate are written as gate, well, bridge. gate
    // appears once, and the count is 3.
    loaded.heldTokens = {TriggerToken("gate"), TriggerToken("well")};
    IOStreamWrite again;
    EXPECT_TRUE(loaded.StreamPropertiesQuestTokens(&again));
    EXPECT_EQ(Described(again.GetBytes()),
              "int versionNumber = 1\n{\n  int numberOfTriggerTokens = 3\n"
              "  string tokenName = \"gate\"\n"
              "  string tokenName = \"well\"\n"
              "  string tokenName = \"bridge\"\n}\n");

    // Both a negative count and one above 65536 fail the stream and leave no pending tokens. The
    // test checks the refusal log line for 65537 only.
    for (int32_t count : {-1, 65537}) {
        std::vector<uint8_t> hostile;
        ASSERT_TRUE(IOStreamRead::ParseText(
            "int versionNumber = 1\n{\n  int numberOfTriggerTokens = " + std::to_string(count) +
                "\n  string tokenName = \"x\"\n}\n",
            hostile));
        IOStreamRead read(hostile);
        SavedPlayer fresh;
        fresh.StreamPropertiesQuestTokens(&read);
        EXPECT_TRUE(read.HasFailed()) << count;
        EXPECT_TRUE(fresh.pendingTokens.empty()) << count;
    }
    EXPECT_EQ(log.Count(1, "Player: saved \"numberOfTriggerTokens\" of 65537 refused"), 1u);
}

class PlayerReplicationTest : public StartedFixture {
protected:
    void SetUp() override
    {
        StartedFixture::SetUp();
        // Both players get a one-point bio, so stats read into copy replace known values.
        source = NewPlayer();
        copy = NewPlayer();
    }

    static Player* NewPlayer()
    {
        auto* player = New<Player>();
        player->GetCharacterBio().Load(
            Record("characterLife = 1\ncharacterMana = 1\ncharacterStrength = 1\n"
                   "characterDexterity = 1\ncharacterIntelligence = 1"));
        return player;
    }

    // Encodes a spawn packet for source, including the packet header, which the tests below either
    // decode whole or slice past.
    std::vector<uint8_t> SpawnMessage()
    {
        SpawnPlayerPacket packet;
        packet.objectId = source->GetObjectId();
        const uint32_t size = packet.PrepareOutBuffer();
        return {packet.GetOutBuffer(), packet.GetOutBuffer() + size};
    }

    Player* source = nullptr;
    Player* copy = nullptr;
};

TEST_F(PlayerReplicationTest, ASpawnedCopyTakesNameStatsMoneyAndLevel)
{
    source->SetPlayerName(L"Ana");
    source->GetCharacterBio().RestoreCurrentBioStats({.currentLife = 250,
                                                      .currentMana = 40,
                                                      .baseLife = 300,
                                                      .baseMana = 60,
                                                      .baseStrength = 51,
                                                      .baseDexterity = 52,
                                                      .baseIntelligence = 123},
                                                     true);
    source->AddMoney(777);

    // DecodePacket builds a packet from the bytes alone, so the cast checks that it chose a
    // SpawnPlayerPacket.
    std::unique_ptr<NetPacket> decoded = ConnectionManager::DecodePacket(SpawnMessage());
    auto* spawn = Must(dynamic_cast<SpawnPlayerPacket*>(decoded.get()));
    ASSERT_TRUE(spawn->ReadObjectRecord(*copy));
    copy->ApplyReplicationData();

    EXPECT_EQ(copy->GetPlayerName(), L"Ana");
    CharacterBioReplicaInfo arrived;
    copy->GetCharacterBio().GetCurrentBioStats(arrived);
    EXPECT_EQ(arrived.currentLife, 250u);
    EXPECT_EQ(copy->GetCurrentMoney(), 777u);
}

TEST_F(PlayerReplicationTest, AMovingRecordCarriesTargetsAfterTheFlag)
{
    const PlayerReplicationRecord moving{.moving = true,
                                         .pathTarget = WorldVec3(7, Vec3(1.0f, 2.0f, 3.0f)),
                                         .attackTargetId = 0x11223344,
                                         .attackTargetSkillId = 5};
    const std::vector<uint8_t> still = Encode(PlayerReplicationRecord());
    const std::vector<uint8_t> moved = Encode(moving);
    // Moving adds 16 bytes of path target, a 4-byte attack target id and a 4-byte skill id. A
    // still record ends with its 0 flag.
    ASSERT_EQ(moved.size(), still.size() + 16 + 4 + 4);
    EXPECT_EQ(still.back(), 0);
    const std::vector<uint8_t> tail(moved.end() - 9, moved.end());
    // The last nine bytes are one byte of the path target, then 0x11223344 in little-endian order,
    // then skill 5 as a 4-byte word.
    EXPECT_EQ(tail, (std::vector<uint8_t>{0x40, 0x44, 0x33, 0x22, 0x11, 5, 0, 0, 0}));

    PlayerReplicationRecord back;
    SpawnPlayerPacket carrier;
    NetPacketInBuffer in(carrier, moved.data(), static_cast<int>(moved.size()));
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.pathTarget, moving.pathTarget);
}

TEST_F(PlayerReplicationTest, EveryFieldTravelsInItsPlace)
{
    PlayerReplicationRecord sent{.playerName = L"Ana",
                                 .coords = WorldCoords(WorldVec3(3, Vec3(1.0f, 2.0f, 3.0f))),
                                 .currentLife = 250.0f,
                                 .currentMana = 40.0f,
                                 .tainted = true,
                                 .baseLife = 300.0f,
                                 .baseMana = 60.0f,
                                 .baseStrength = 51.0f,
                                 .baseDexterity = 52.0f,
                                 .baseIntelligence = 123.0f,
                                 .characterLevel = 7,
                                 .experiencePoints = 9000,
                                 .money = 777,
                                 .playerTexture = "skin.tex",
                                 .actionState = ActionState_Idle};
    sent.team.Set(2, 5);
    // The expected bytes are built field by field in wire order, so any reordering in Encode shows
    // up as a mismatch.
    const std::vector<uint8_t> expected = Written([&sent](NetPacketOutBuffer& out) {
        out.Add(std::wstring(L"Ana"));
        out.Add(sent.coords);
        out.AddUInt(250.0f);
        out.AddUInt(40.0f);
        out.Add(true);
        for (float base : {300.0f, 60.0f, 51.0f, 52.0f, 123.0f})
            out.AddUInt(base);
        // The team is written from its raw form.
        out.AddRaw(sent.team.ToRaw());
        for (uint32_t word : {7u, 9000u, 777u})
            out.AddUInt(word);
        out.Add(std::string("skin.tex"));
        // Damage, fixed damage, skills, buffs and items: five empty counts.
        for (int list = 0; list < 5; ++list)
            out.AddUInt(0u);
        out.AddUInt(static_cast<uint32_t>(ActionState_Idle));
        out.Add(false);
    });
    EXPECT_EQ(Encode(sent), expected);
}

TEST_F(PlayerReplicationTest, ARecordCutShortIsDiscardedAndApplyingNothingIsLogged)
{
    source->SetPlayerName(L"Ana");
    std::vector<uint8_t> message = SpawnMessage();
    // The record starts after the header and four more bytes. Dropping the last byte leaves it one
    // byte short.
    const std::vector<uint8_t> record(message.begin() + NetPacketHeader::kSize + 4,
                                      message.end() - 1);
    copy->SetPlayerName(L"Bea");
    Feed(*copy, record);
    LogCapture log;
    // Nothing was read, so applying changes nothing: the name stays Bea, and one log line is
    // written.
    copy->ApplyReplicationData();
    EXPECT_EQ(copy->GetPlayerName(), L"Bea");
    EXPECT_EQ(log.Count(1, "Player replication applied without a record read"), 1u);

    SpawnPlayerPacket packet;
    // The same shortfall at packet level makes ReadObjectRecord return false and leaves the packet
    // incomplete.
    packet.CopyInbound(message.data() + NetPacketHeader::kSize,
                       static_cast<int>(message.size() - NetPacketHeader::kSize - 1));
    EXPECT_FALSE(packet.ReadObjectRecord(*copy));
    EXPECT_FALSE(packet.IsInboundComplete());
}

TEST_F(PlayerReplicationTest, ListCountsBeyondTheBytesAreRefusedBeforeAnyRoomIsMade)
{
    std::vector<uint8_t> bytes = Encode(PlayerReplicationRecord());
    // The skill count follows the two damage lists; 0xFFFFFFFF skills cannot fit.
    PlayerReplicationRecord record;
    // Counting back from the end: a 1-byte flag, a 4-byte action state, then the item, buff and
    // skill counts. So the skill count starts 17 bytes before the end.
    const size_t skillCount = bytes.size() - (4 + 4 + 4 + 4 + 1);
    for (size_t i = 0; i < 4; ++i)
        bytes[skillCount + i] = 0xFF;
    SpawnPlayerPacket carrier;
    NetPacketInBuffer in(carrier, bytes.data(), static_cast<int>(bytes.size()));
    // Read fails before any room is made for skills, so the list stays empty.
    EXPECT_FALSE(record.Read(in));
    EXPECT_TRUE(record.skills.empty());
}

TEST_F(PlayerReplicationTest, BioFloatsThatAreNotNumbersOrNegativeArriveAsZero)
{
    // -5 and NaN arrive as 0, 42.9 becomes 42, and 1e20 must match whatever
    // CharacterBioReplicaInfo::ToWholeNumber gives for it.
    Feed(*copy,
         Encode(PlayerReplicationRecord{.currentLife = -5.0f,
                                        .baseStrength = std::numeric_limits<float>::quiet_NaN(),
                                        .baseDexterity = 42.9f,
                                        .baseIntelligence = 1e20f}));
    copy->ApplyReplicationData();
    CharacterBioReplicaInfo arrived;
    copy->GetCharacterBio().GetCurrentBioStats(arrived);
    EXPECT_EQ(arrived.currentLife, 0u);
    EXPECT_EQ(arrived.baseStrength, 0u);
    EXPECT_EQ(arrived.baseDexterity, 42u);
    EXPECT_EQ(arrived.baseIntelligence, CharacterBioReplicaInfo::ToWholeNumber(1e20f));
}

} // namespace
} // namespace GAME::Test
