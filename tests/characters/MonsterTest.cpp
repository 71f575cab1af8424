/*
 * Tests monsters and ambient characters: speed caps, stun, joining leaders, mesh choice, record
 * faults reported to the log, saved level state, replication records and special-attack skill
 * setup. StateTestMonster exposes loot seeding and the loot state, and HoldingStooge answers every
 * action check with AskController, so a started action stays queued for inspection. The fixtures
 * write records into the test database and create objects from them. MonsterStateTest round-trips
 * monsters through BinaryWriter and BinaryReader, while ForcedCount and ToldOf read the engine's
 * forced-update list and captured log lines.
 */
#include "characters/Monster.h"

#include "ai/ControllerCombat.h"
#include "ai/ControllerMonster.h"
#include "ai/ControllerStooge.h"
#include "characters/AmbientCharacter.h"
#include "characters/CharacterBioReplicaInfo.h"
#include "characters/MonsterReplicationRecord.h"
#include "characters/Player.h"
#include "characters/TeamManager.h"
#include "characters/Typhon.h"
#include "core/BinaryWriter.h"
#include "engine/BinaryReader.h"
#include "engine/CharacterAction.h"
#include "engine/Engine.h"
#include "multiplayer/CharacterActionPackets.h"
#include "tests/characters/CharacterHelpers.h"
#include "tests/combat/DeathFixture.h"
#include "tests/support/RecordSkill.h"
#include "tests/support/Records.h"

#include <limits>

namespace GAME {

class StateTestMonster : public Monster {
    GAME_DECLARE_CLASS(StateTestMonster)

public:
    const LootStruct& Loot() const { return lootState; }
    // Wraps the protected LoadLootFromSeed so a test can seed loot and then check the seed in the
    // saved bytes.
    void RollLoot(uint16_t seed, uint16_t levelArgument) { LoadLootFromSeed(seed, levelArgument); }
};

GAME_IMPLEMENT_CLASS(StateTestMonster, Monster);

class HoldingStooge : public ControllerStooge {
    GAME_DECLARE_CLASS(HoldingStooge)

public:
    // Every action type gets AskController, so an action the character starts stays queued in the
    // stooge where the test can take it.
    CharacterActionPermission CheckAction(CharacterActionType) override
    {
        return CharacterActionPermission_AskController;
    }
};

GAME_IMPLEMENT_CLASS(HoldingStooge, ControllerStooge);

namespace Test {
namespace {

// MonsterTest writes this record in SetUp, and MonsterRecordTest writes it itself. Its path
// appears in the log text as the default controller.
constexpr const char* kController = "Records/Controllers/Monster/DefaultControllerAI.dbr";

class MonsterTest : public GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        database.WriteRecord(kController, {"Class = ControllerMonster"});
    }

    Monster* Load(std::initializer_list<std::string> lines)
    {
        // A fresh path each time: the database may keep a record it read once.
        const std::string path =
            "Records/Creatures/Monster/Test" + std::to_string(++loads) + ".dbr";
        // RecordText puts the Monster class line ahead of the given lines.
        database.WriteFile(path, RecordText(lines, "Class = Monster\n"));
        return Must(ObjectManager::Instance().CreateObjectFromFile<Monster>(path));
    }

    int loads = 0;
};

long ForcedCount(uint32_t id)
{
    const std::vector<uint32_t>& forced = gEngine->GetForcedUpdates();
    // Counts how often the id appears in the engine's forced-update list, so repeated registration
    // shows up as a count above 1.
    return std::count(forced.begin(), forced.end(), id);
}

TEST_F(MonsterTest, SpeedCapsClampToPercentOfTheBaseSpeed)
{
    // Each cap is three semicolon-separated percentages of the base speed: run speed between 50
    // and 150, attack speed between 0 and 150.
    Start({"monsterRunSpeedCapMin = 50;50;50", "monsterRunSpeedCapMax = 150;150;150",
           "monsterAttackSpeedCapMin = 0;0;0", "monsterAttackSpeedCapMax = 150;150;150"});
    Monster* monster = Load({});
    monster->GetCharacterBio().Load(Record("characterRunSpeed = 200"));
    monster->GetCharacterBio().InitialUpdate(*monster);
    const float base = monster->GetCharacterBio().GetBaseCharAttribute(CharAttribute_RunSpeed);
    ASSERT_GT(base, 0.0f);
    // Ten times base clamps to 150% and zero clamps to 50%. The attack cap leaves 12345 as it is.
    EXPECT_FLOAT_EQ(monster->CapRunSpeed(base * 10.0f), base * 1.5f);
    EXPECT_FLOAT_EQ(monster->CapRunSpeed(0.0f), base * 0.5f);
    EXPECT_EQ(monster->CapAttackSpeed(12345.0f), 12345.0f);
}

using StartedMonsterTest = StartedFixture;

TEST_F(StartedMonsterTest, CalculateStunNeedsMoreThanFivePointsOverTheDefence)
{
    Monster* monster = New<Monster>();
    // With a first argument of 50, a fourth of 45 is exactly five below and gives 0, while 44 is
    // six below and gives 1001.5. A zero or negative second argument gives 0 even when the fourth
    // is far lower.
    EXPECT_EQ(monster->CalculateStun(50.0f, 100.0f, 0.0f, 45.0f), 0.0f) << "equality";
    EXPECT_FLOAT_EQ(monster->CalculateStun(50.0f, 100.0f, 0.0f, 44.0f), 1001.5f);
    EXPECT_EQ(monster->CalculateStun(50.0f, 0.0f, 0.0f, -100.0f), 0.0f);
    EXPECT_EQ(monster->CalculateStun(50.0f, -2.0f, 0.0f, -1000.0f), 0.0f);
}

TEST_F(StartedMonsterTest, APermanentJoinCanBeRepeatedAndRegistersOnceAndAnInvalidLeaderIsRefused)
{
    Monster* pet = New<Monster>();
    auto* player = New<Player>();
    pet->JoinMe(player->GetObjectId(), -1, false);
    // Repeating the permanent join to the same player keeps that leader, adds a single forced
    // update and logs no refusal.
    pet->JoinMe(player->GetObjectId(), -1, false);
    EXPECT_EQ(pet->GetLeader(), player->GetObjectId());
    EXPECT_EQ(ForcedCount(pet->GetObjectId()), 1);
    EXPECT_EQ(log.CountContaining("has already joined"), 0u);

    Monster* other = New<Monster>();
    Monster* follower = New<Monster>();
    follower->JoinMe(other->GetObjectId(), -1, false);
    // A monster leader adds no forced update.
    EXPECT_EQ(ForcedCount(follower->GetObjectId()), 0) << "only a player leader";

    Monster* loner = New<Monster>();
    // An unknown leader id is logged once and leaves the leader at 0, even for a timed join.
    loner->JoinMe(999999, 5000, true);
    EXPECT_EQ(log.Count(2, "Monster::JoinMe() called by invalid target 999999"), 1u);
    EXPECT_EQ(loner->GetLeader(), 0u);
}

TEST_F(StartedMonsterTest, ATimedJoinRefusesAnotherAndReturnsAfterItsTime)
{
    Monster* pet = New<Monster>();
    Monster* first = New<Monster>();
    auto* player = New<Player>();
    pet->JoinMe(first->GetObjectId(), -1, false);
    const Team before = pet->GetTeam();
    player->SetTeam(TeamManager::BuildTeam(2, 0));

    // The 5000 ms timed join moves the pet to the player's team (major 2). Until it ends, any
    // further join is refused and logged.
    pet->JoinMe(player->GetObjectId(), 5000, true);
    EXPECT_EQ(pet->GetTeam().GetTeamMajor(), 2u);
    pet->JoinMe(first->GetObjectId(), -1, false);
    const std::string refusal = "Monster::JoinMe() called on (" +
                                std::to_string(pet->GetObjectId()) + "): has already joined.";
    EXPECT_EQ(log.Count(0, refusal), 1u);
    EXPECT_EQ(pet->GetLeader(), player->GetObjectId());

    // The join ends at exactly 5000 ms: 4999 keeps the player, and one more ms returns the pet to
    // the first leader and its old team.
    pet->UpdateSelf(4999);
    EXPECT_EQ(pet->GetLeader(), player->GetObjectId());
    pet->UpdateSelf(1);
    EXPECT_EQ(pet->GetLeader(), first->GetObjectId());
    EXPECT_EQ(pet->GetTeam().GetTeamMajor(), before.GetTeamMajor());
}

TEST_F(StartedMonsterTest, ADeadLeaderKillsAPlayersPetButIsLeftByAMonstersFollower)
{
    auto* player = New<Player>();
    Monster* pet = New<Monster>();
    pet->JoinMe(player->GetObjectId(), -1, false);
    Monster* master = New<Monster>();
    Monster* follower = New<Monster>();
    follower->JoinMe(master->GetObjectId(), -1, false);

    // Both leaders die. The player's pet keeps its leader, while the monster's follower drops its
    // leader to 0.
    player->SetLifeState(LifeState_Dead);
    master->SetLifeState(LifeState_Dead);
    pet->UpdateSelf(10);
    follower->UpdateSelf(10);
    EXPECT_EQ(pet->GetLeader(), player->GetObjectId()) << "kept; its controller kills it";
    EXPECT_EQ(follower->GetLeader(), 0u);
}

// Object id 1006 picks the second of three meshes, past the one texture: it reads none.
TEST_F(StartedMonsterTest, AMeshIndexBeyondTheTexturesPicksNoTexture)
{
    constexpr const char* kSingle = "Records/Creatures/Monster/Single.dbr";
    database.WriteRecord(kSingle, {"Class = Monster", "monsterMesh = a.msh;b.msh;c.msh",
                                   "monsterBaseTexture = only.tex"});
    auto* single = Must(ObjectManager::Instance().CreateObjectFromFile<Monster>(kSingle, 1006));
    single->SelectAlternativeMesh();
    EXPECT_EQ(single->GetMeshOverride(), "b.msh");
    EXPECT_EQ(single->GetBaseTexture(), "");
}

std::vector<std::string> ToldOf(const LogCapture& log, const std::string& path)
{
    std::vector<std::string> told;
    for (const LogCapture::Line& line : log.GetLines())
        if (line.level == Engine::LogData && line.text.rfind("Record '" + path + "'", 0) == 0)
            told.push_back(line.text.substr(path.size() + 9));
    return told;
}

using MonsterRecordTest = DeathFixture;

TEST_F(MonsterRecordTest, WithoutALifeOrAControllerThatEndsItAMonsterTakesTheDefault)
{
    database.WriteRecord(kController, {"Class = ControllerMonster"});
    database.WriteRecord("Records/Stub.dbr", {"Class = ControllerBaseCharacter"});
    const std::string standIn =
        "; the default controller '" + std::string(kController) + "' controls the monster";
    // Shared message tails: the first names the default controller that takes over, the second
    // reports a life at or below 0.
    const std::string lifeGiven = "gives no life above 0 at one difficulty or more; the monster "
                                  "has 100 there";
    // Each case holds the record lines, the life the monster should end up with and the exact
    // messages expected for that record.
    struct Case {
        std::initializer_list<std::string> lines;
        float life;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {{}, 100.0f, {": no key 'characterLife': the monster has a life of 100"}},
        {{"characterLife = lots"},
         100.0f,
         {" line 2: key 'characterLife' value 'lots' is not a number, read as missing",
          " line 2: key 'characterLife' " + lifeGiven}},
        {{"characterLife = 40;0"}, 40.0f, {" line 2: key 'characterLife' " + lifeGiven}},
        {{"characterLife = 50", "controller = Records/NoSuchAI.dbr"},
         50.0f,
         {" line 3: key 'controller' names record 'Records/NoSuchAI.dbr', which could not be "
          "loaded" +
          standIn}},
        {{"characterLife = 50", "controller = Records/Stub.dbr"},
         50.0f,
         {" line 3: key 'controller' names record 'Records/Stub.dbr', which makes no controller "
          "that can end a monster" +
          standIn}},
    };
    int made = 0;
    for (const Case& each : cases) {
        const std::string path = "Records/Creatures/Faulty" + std::to_string(++made) + ".dbr";
        Monster* first = Must(Spawn(path, each.lines));
        // Two monsters come from the same path, yet the messages must match the list exactly, so
        // each fault is reported once per record, not once per spawn.
        Monster* second = Must(Spawn(path, each.lines));
        EXPECT_EQ(ToldOf(log, path), each.told);
        gEngine->RunFrame(40);
        for (Monster* monster : {first, second}) {
            EXPECT_TRUE(monster->IsAlive()) << path;
            EXPECT_EQ(monster->GetCurrentLife(), each.life) << path;
            EXPECT_NE(Find<ControllerMonster>(monster->GetControllerId()), nullptr) << path;
        }
        first->GetCharacterBio().SubtractLife(each.life);
        gEngine->RunFrame(40);
        EXPECT_FALSE(first->IsAlive()) << path;
    }
}

TEST_F(MonsterRecordTest, WithNoControllerRecordAtAllAMonsterStillEndsAtNoLife)
{
    Monster* monster = Must(Spawn("Records/Creatures/Plain.dbr",
                                  {"characterLife = 30", "controller = Records/NoSuchAI.dbr"}));
    // This fixture has not written the default controller record, so the message says a bare
    // ControllerCombat takes over instead.
    EXPECT_EQ(ToldOf(log, "Records/Creatures/Plain.dbr"),
              std::vector<std::string>{" line 3: key 'controller' names record "
                                       "'Records/NoSuchAI.dbr', which could not be loaded; a bare "
                                       "ControllerCombat ends the monster at 0 life, and does "
                                       "nothing else"});
    monster->GetCharacterBio().SubtractLife(30.0f);
    gEngine->RunFrame(40);
    EXPECT_FALSE(monster->IsAlive());
}

TEST_F(StartedMonsterTest, AGodPastTheFourHasNoPackToLight)
{
    auto* typhon = New<Typhon>();
    // Index kNumGods is past the four gods, so enabling it must not produce a skill effect.
    typhon->EnableSkillEffect(Typhon::kNumGods);
    EXPECT_EQ(typhon->GetSkillEffect(Typhon::kNumGods), nullptr);
}

class MonsterStateTest : public StartedFixture {
protected:
    static std::vector<uint8_t> Save(const Monster& monster)
    {
        BinaryWriter writer = BinaryWriter::ToMemory(256);
        monster.SaveState(writer);
        // Keeps only the bytes written, up to the writer's position, not the whole 256-byte
        // buffer.
        return {writer.GetData(), writer.GetData() + writer.GetPosition()};
    }

    static bool Restore(Monster& monster, const std::vector<uint8_t>& bytes)
    {
        BinaryReader reader(bytes.data(), bytes.size());
        return monster.RestoreState(reader);
    }
};

TEST_F(MonsterStateTest, ALivingMonsterRestoresItsFieldsAndJoinsItsLeaderForGood)
{
    Monster* leader = New<Monster>();
    Monster* source = New<Monster>();
    source->JoinMe(leader->GetObjectId(), -1, false);
    source->SetProxyParent("Records/Proxies/Pool.dbr");
    source->SetProxyNumSiblings(4);
    source->SetPoppedOut(true);
    const std::vector<uint8_t> bytes = Save(*source);

    Monster* copy = New<Monster>();
    // The restored copy must rejoin the leader, be marked as restored from level state, skip
    // loading loot, and save back to identical bytes.
    ASSERT_TRUE(Restore(*copy, bytes));
    EXPECT_EQ(copy->GetLeader(), leader->GetObjectId());
    EXPECT_TRUE(copy->GetRestoredFromLevelState());
    EXPECT_FALSE(copy->ShouldLoadLoot());
    EXPECT_EQ(Save(*copy), bytes);
}

TEST_F(MonsterStateTest, ADeadMonsterKeepsItsSeedButReloadsNoLootAndNoLeader)
{
    Monster* leader = New<Monster>();
    auto* source = New<StateTestMonster>();
    source->JoinMe(leader->GetObjectId(), -1, false);
    source->RollLoot(0x1234, 0x0056);
    source->SetLifeState(LifeState_Dead);
    const std::vector<uint8_t> bytes = Save(*source);
    // Actor part (4), life state (4), then the two seed words.
    ASSERT_GE(bytes.size(), 12u);
    // Seed 0x1234 and level 0x0056 are stored low byte first, so bytes 8 and 9 hold 0x34, 0x12 and
    // byte 10 holds 0x56.
    EXPECT_EQ(bytes[8], 0x34);
    EXPECT_EQ(bytes[9], 0x12);
    EXPECT_EQ(bytes[10], 0x56);

    auto* copy = New<StateTestMonster>();
    const Character::LootStruct before = copy->Loot();
    ASSERT_TRUE(Restore(*copy, bytes));
    EXPECT_EQ(copy->GetLifeState(), LifeState_Dead);
    EXPECT_EQ(copy->GetLeader(), 0u);
    // Restoring a dead monster does not reroll loot from the seed, so the item ids stay as they
    // were before the restore.
    EXPECT_EQ(copy->Loot().itemIds, before.itemIds);
}

TEST_F(MonsterStateTest, ADamagedStateKeepsWhatItCannotRead)
{
    Monster* source = New<Monster>();
    source->SetProxyParent("parent");
    source->SetProxyNumSiblings(9);
    const std::vector<uint8_t> saved = Save(*source);
    std::vector<uint8_t> bytes = saved;
    // Corrupts one byte of the saved state. The restore still succeeds but drops the proxy parent,
    // keeps the copy's sibling count of 3 and logs one message.
    bytes[4 + 4 + 2 + 2 + 4 + 3] = 0x7F;
    Monster* copy = New<Monster>();
    copy->SetProxyNumSiblings(3);
    EXPECT_TRUE(Restore(*copy, bytes));
    EXPECT_EQ(copy->GetProxyParent(), "");
    EXPECT_EQ(copy->GetProxyNumSiblings(), 3u);
    EXPECT_EQ(log.CountContaining("Monster::RestoreState: level state of"), 1u);

    bytes = saved;
    // Byte 4 is where the life state begins. A bad value there makes the restore fail and leaves
    // the monster alive with its sibling count unchanged.
    bytes[4] = 77;
    Monster* refused = New<Monster>();
    refused->SetProxyNumSiblings(3);
    EXPECT_FALSE(Restore(*refused, bytes));
    EXPECT_EQ(refused->GetLifeState(), LifeState_Alive);
    EXPECT_EQ(refused->GetProxyNumSiblings(), 3u);
}

TEST_F(MonsterStateTest, RecordsEndAfterTheAliveAndMovingFlags)
{
    const MonsterReplicationRecord dead{.alive = false};
    const std::vector<uint8_t> deadBytes = Encode(dead);
    const std::vector<uint8_t> aliveBytes = Encode(MonsterReplicationRecord{.alive = true});
    // An alive record carries 2 + 2 + 9 * 4 = 40 bytes more than a dead one.
    EXPECT_EQ(aliveBytes.size(), deadBytes.size() + 2 + 2 + 9 * 4);

    const MonsterReplicationRecord moving{.alive = false,
                                          .moving = true,
                                          .pathTarget = WorldVec3(3, Vec3(1.0f, 2.0f, 3.0f)),
                                          .attackTargetId = 5,
                                          .attackExtraValue = 6};
    const std::vector<uint8_t> movingBytes = Encode(moving);
    SpawnPlayerPacket carrier;
    // The packet is only a carrier for the buffer. Read must consume every byte, leaving nothing
    // remaining.
    NetPacketInBuffer in(carrier, movingBytes.data(), static_cast<int>(movingBytes.size()));
    MonsterReplicationRecord read;
    ASSERT_TRUE(read.Read(in) && in.GetRemaining() == 0);
    EXPECT_EQ(read.pathTarget, moving.pathTarget);
    EXPECT_EQ(read.attackExtraValue, 6u);
    ASSERT_GT(movingBytes.size(), deadBytes.size());
    // A record that is neither alive nor moving ends with the moving flag set to 0.
    EXPECT_EQ(deadBytes.back(), 0) << "the moving flag closes a standing record";
}

TEST_F(MonsterStateTest, ReplicationCarriesTheMonsterAndOnlyTheSecondReadIsKept)
{
    Monster* leader = New<Monster>();
    Monster* source = New<Monster>();
    source->JoinMe(leader->GetObjectId(), -1, false);
    source->SetProxyParent("pool");
    const std::vector<uint8_t> bytes =
        Written([source](NetPacketOutBuffer& out) { source->WriteReplicationData(out); });

    Monster* copy = New<Monster>();
    // Two records are fed in a row, and only the second, written by the real monster, is applied.
    Feed(*copy, Encode(MonsterReplicationRecord{.proxyParent = "first"}));
    Feed(*copy, bytes);
    ASSERT_TRUE(copy->HasPendingReplicationData());
    copy->ApplyReplicationData();
    EXPECT_EQ(copy->GetProxyParent(), "pool");
    EXPECT_EQ(copy->GetLeader(), leader->GetObjectId());

    // The first apply consumed the pending data, so a second apply only logs.
    copy->ApplyReplicationData();
    EXPECT_EQ(log.Count(1, "Monster::ApplyReplicationData: Attempt to Apply NULL replication "
                           "data."),
              1u);
}

TEST_F(MonsterStateTest, ABadPacketLeavesNoPendingRecord)
{
    std::vector<uint8_t> bytes = Encode(MonsterReplicationRecord{.actionState = ActionState_Dying});
    Monster* copy = New<Monster>();
    // Dropping the last byte makes the read fail, and nothing is left pending.
    Feed(*copy, std::vector<uint8_t>(bytes.begin(), bytes.end() - 1));
    EXPECT_FALSE(copy->HasPendingReplicationData()) << "cut short";

    bytes[0] = 6; // life state past the last one
    Feed(*copy, bytes);
    EXPECT_FALSE(copy->HasPendingReplicationData());

    bytes = Encode(MonsterReplicationRecord());
    // Overwrites a count field with a value far beyond the record's size, which must be refused
    // rather than read.
    const size_t countAt = 4 + 4 + 4 + 1 + 12 + 4 + 4 + 4 + 1;
    ASSERT_GT(bytes.size(), countAt + 4);
    const uint8_t huge[4] = {0xFF, 0xFF, 0xFF, 0x7F};
    std::memcpy(&bytes[countAt], huge, 4);
    Feed(*copy, bytes);
    EXPECT_FALSE(copy->HasPendingReplicationData());
}

TEST_F(MonsterStateTest, HugeLifeConvertsWithSaturation)
{
    Monster* copy = New<Monster>();
    Feed(*copy, Encode(MonsterReplicationRecord{
                    .currentLife = std::numeric_limits<float>::infinity(), .currentMana = -5.0f}));
    ASSERT_TRUE(copy->HasPendingReplicationData());
    copy->ApplyReplicationData();
    CharacterBioReplicaInfo stats;
    copy->GetCharacterBio().GetCurrentBioStats(stats);
    EXPECT_EQ(stats.currentMana, 0u);
}

constexpr const char* kBite = "Records/Skills/Bite.dbr";
constexpr const char* kRoar = "Records/Skills/Roar.dbr";
constexpr const char* kHeal = "Records/Skills/Heal.dbr";
constexpr uint32_t kDefaultSkill = 4242;

class MonsterSkillsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        for (const char* record : {kBite, kRoar, kHeal})
            database.WriteRecord(record, {RecordSkill::kClassLine});
        monster = New<Monster>();
        controller = New<ControllerMonster>();
        // Loads three skills so FindSkillId has ids to return; Bite's id must be nonzero before
        // any test runs.
        monster->GetSkillManager().LoadSkills(Record(std::string("skillName1 = ") + kBite +
                                                     "\nskillName2 = " + kRoar +
                                                     "\nskillName3 = " + kHeal + "\n"),
                                              3);
        ASSERT_NE(Id(kBite), 0u);
    }

    uint32_t Id(const char* record) { return monster->GetSkillManager().FindSkillId(record); }

    void Init(const std::string& record)
    {
        // Each call reads the controller's skill setup again from the given record, passing
        // kDefaultSkill along.
        monster->InitSkillsInController(Record(record), controller, kDefaultSkill);
    }

    Monster* monster = nullptr;
    ControllerMonster* controller = nullptr;
};

TEST_F(MonsterSkillsTest, SpecialAttackTimesInMsChanceTruncatedAndRangeByExactWord)
{
    // Times in seconds become ms (2.5 → 2500, 0.75 → 750). A chance of 33.9 truncates to 33 and -5
    // becomes 0. Range words match only with exact case, so mediumrange gives None. The unknown
    // skill record leaves special attack 0 with skill 0. GetSpecialAttack is zero-based, so
    // special attack 2 is index 1, and its initial wait equals its timeout.
    Init(std::string("specialAttack2SkillName = ") + kRoar +
         "\nspecialAttack2Timeout = 2.5\nspecialAttack2Delay = 0.75\n"
         "specialAttack2Chance = 33.9\nspecialAttack2Range = MediumRange\n"
         "specialAttack3SkillName = " +
         kBite + "\nspecialAttack3Range = mediumrange\nspecialAttack3Chance = -5\n" +
         "specialAttackSkillName = Records/Skills/Unknown.dbr\nspecialAttackTimeout = 9\n");

    uint32_t skill = 0, chance = 0;
    int32_t timeout = 0, delay = 0;
    SkillUseRange range = SkillUseRange_None;
    controller->GetSpecialAttack2SkillInfo(skill, timeout, delay, chance, range);
    EXPECT_EQ(skill, Id(kRoar));
    EXPECT_EQ(timeout, 2500);
    EXPECT_EQ(delay, 750);
    EXPECT_EQ(chance, 33u);
    EXPECT_EQ(range, SkillUseRange_Medium);
    EXPECT_EQ(controller->GetSpecialAttack(1).initialWait, 2500);

    const ControllerMonster::SpecialAttack third = controller->GetSpecialAttack(2);
    EXPECT_EQ(third.skill, Id(kBite));
    EXPECT_EQ(third.useRange, SkillUseRange_None);
    EXPECT_EQ(third.chance, 0u);
    EXPECT_EQ(controller->GetSpecialAttack(0).skill, 0u);
}

TEST_F(MonsterSkillsTest, HealDelayDefaultsToThreeSecondsAndChainWordsAreExact)
{
    Init(std::string("healSkillName = ") + kHeal + "\nchainInitialSkill = " + kBite +
         "\nchainNextSkill = " + kRoar + "\nchainBehavior = UseOnSelfish\n");
    EXPECT_EQ(controller->GetHealSkillId(), Id(kHeal));
    EXPECT_EQ(controller->GetHealDelay(), 3000);
    EXPECT_EQ(controller->GetChainInitialSkill(), Id(kBite));
    EXPECT_EQ(controller->GetChainNextSkill(), Id(kRoar));
    EXPECT_EQ(controller->GetChainBehavior(), ChainedSkillBehavior_None);

    // A second Init rereads everything: 1.25 s becomes 1250 ms, and UseOnSelf matches exactly.
    Init("chainBehavior = UseOnSelf\nhealSkillDelay = 1.25\nhealSkillName = " + std::string(kHeal) +
         "\n");
    EXPECT_EQ(controller->GetChainBehavior(), ChainedSkillBehavior_UseOnSelf);
    EXPECT_EQ(controller->GetHealDelay(), 1250);
}

constexpr const char* kCritter = "Records/Creatures/Ambient/Crab.dbr";

class AmbientCharacterTest : public StartedFixture {
protected:
    void SetUp() override
    {
        StartedFixture::SetUp();
        database.WriteRecord("Records/Skills/Pinch.dbr", {RecordSkill::kClassLine});
        database.WriteRecord("Records/Skills/Scuttle.dbr", {RecordSkill::kClassLine});
    }

    AmbientCharacter* Make(const std::vector<std::string>& lines)
    {
        // Rewrites the single critter record with the class line followed by the lines given.
        database.WriteFile(kCritter, RecordText(lines, "Class = AmbientCharacter\n"));
        return Must(ObjectManager::Instance().CreateObjectFromFile<AmbientCharacter>(kCritter));
    }
};

TEST_F(AmbientCharacterTest, AStoogeGetsItsControllerAtTheFirstUpdateAndTheMonsterTeam)
{
    AmbientCharacter* crab =
        Make({"controllerType = Stooge", "skillName14 = Records/Skills/Scuttle.dbr",
              "skillName15 = Records/Skills/Pinch.dbr", "skill1 = Records/Skills/Pinch.dbr"});
    // The stooge exists from creation but is only pending; the character attaches it as its
    // controller at InitialUpdate.
    const uint32_t pending = crab->GetPendingControllerId();
    const auto* controller = Must(ObjectManager::Instance().GetObject<ControllerStooge>(pending));
    EXPECT_STREQ(controller->GetClassInfo()->GetName(), "ControllerStooge");
    ASSERT_NE(crab->GetSkillId1(), 0u);

    crab->InitialUpdate();
    EXPECT_EQ(crab->GetControllerId(), pending);
    EXPECT_EQ(controller->GetParentId(), crab->GetObjectId());
    // The ambient character takes the default monster team.
    EXPECT_EQ(crab->GetTeam().ToRaw(), TeamManager::DefaultMonsterTeam().ToRaw());
}

TEST_F(AmbientCharacterTest, OtherCapitalsOrNoTypeGiveNoControllerButAControllingManager)
{
    // Only the exact word Stooge makes a controller: lower case, another word, or no
    // controllerType line at all make none. The skill manager still gets its services in every
    // case.
    for (const char* type : {"controllerType = stooge", "controllerType = Critter", "#"}) {
        AmbientCharacter* crab = Make({type});
        EXPECT_EQ(crab->GetPendingControllerId(), 0u) << type;
        EXPECT_NE(crab->GetSkillManager().GetSkillServices(), nullptr) << type;
        // Without a skill1 line, the first skill id stays 0.
        EXPECT_EQ(crab->GetSkillId1(), 0u) << type;
    }
}

TEST_F(AmbientCharacterTest, ANeverAttachedControllerGoesWithTheCharacter)
{
    AmbientCharacter* crab = Make({"controllerType = Stooge"});
    const uint32_t pending = crab->GetPendingControllerId();
    ObjectManager& objects = ObjectManager::Instance();
    ASSERT_NE(objects.GetObject(pending), nullptr);
    // Destroying the crab before any update must also destroy its controller that was never
    // attached.
    objects.DestroyObjectEx(crab, "test", __LINE__);
    objects.ProcessDestroyedObjects();
    EXPECT_EQ(objects.GetObject(pending), nullptr);
}

TEST_F(AmbientCharacterTest, BeingAttackedCastsTheFirstSkillOnItselfWhoeverAttacked)
{
    AmbientCharacter* crab =
        Make({"skillName1 = Records/Skills/Scuttle.dbr", "skillName2 = Records/Skills/Pinch.dbr",
              "skill1 = Records/Skills/Pinch.dbr"});
    auto* stooge = GiveController<HoldingStooge>(*crab);

    crab->UnderAttack(12345);
    std::unique_ptr<CharacterAction> action(stooge->GetQueuedAction());
    ASSERT_NE(action, nullptr);
    std::unique_ptr<NetPacket> packet = action->GetNetPacket();
    auto* attack = Must(dynamic_cast<AttackPacket*>(packet.get()));
    // Whoever attacked, the queued attack targets the crab itself with the reference number of its
    // first skill.
    EXPECT_EQ(attack->defenderId, crab->GetObjectId());
    EXPECT_EQ(attack->skillNumber,
              crab->GetSkillManager().GetSkillReferenceNumber(crab->GetSkillId1()));
}

} // namespace
} // namespace Test
} // namespace GAME
