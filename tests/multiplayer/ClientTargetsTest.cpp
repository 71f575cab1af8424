/*
 * Tests the server's checks on what a client says about its hero. Skill results, shots, spawns and
 * reports may name only targets within the skill's reach. They may come only as often as the hero
 * could make them and only when mana and cooldown allow. Each shot or spawn carries the next seed
 * of the actor's SkillSeedStream, and a refusal puts the client's stream back in step. Place
 * claims, pickups, item commands, respawns, teleports, pets and trades are checked against what
 * the server holds. Stub skill classes record what the server asks them to carry out in one shared
 * record, so each test compares that with what it sent. ClientTargets joins two heroes and loads
 * fifteen skills for host 1's hero; ClientReports adds shots in flight and ClientTrades adds trade
 * windows.
 */
#include "ai/ControllerPlayer.h"
#include "characters/CharacterConfigCommands.h"
#include "characters/Monster.h"
#include "characters/Player.h"
#include "characters/TeamManager.h"
#include "combat/ParametersCombat.h"
#include "core/DialogManager.h"
#include "core/RandomUniform.h"
#include "engine/Engine.h"
#include "engine/HostMessagePackets.h"
#include "engine/InstanceGroupManager.h"
#include "engine/Region.h"
#include "engine/SessionClock.h"
#include "game/GameEngine.h"
#include "items/Item.h"
#include "items/PlayerInventoryCtrl.h"
#include "items/TradeManager.h"
#include "multiplayer/BonusPackets.h"
#include "multiplayer/CharacterActionPackets.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEngineNetworkInterface.h"
#include "multiplayer/GameEnginePackets.h"
#include "multiplayer/InboundPacketDispatcher.h"
#include "multiplayer/NetworkSession.h"
#include "multiplayer/PlayerInfoPackets.h"
#include "multiplayer/PlayerManagerClient.h"
#include "multiplayer/PlayerManagerServer.h"
#include "multiplayer/SkillSeedsPacket.h"
#include "multiplayer/SkillTargetJudge.h"
#include "multiplayer/SkillUses.h"
#include "multiplayer/SpawnPlayerPacket.h"
#include "multiplayer/TradePackets.h"
#include "multiplayer/TradeWindows.h"
#include "skills/SkillActivated.h"
#include "skills/SkillActiveState.h"
#include "skills/SkillManager.h"
#include "skills/SkillSeedStream.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/ConnectionBounds.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackClients.h"
#include "tests/support/PacketBytes.h"
#include "tests/support/PlayerController.h"
#include "tests/support/Records.h"
#include "tests/support/SkillsFixture.h"
#include "world/FixedItemTeleport.h"
#include "world/ProjectileBase.h"
#include "world/ProjectileInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>
#include <tuple>

namespace GAME::Test {

// What the stub skills were asked to do, gathered across every call so tests can compare it with
// what they sent.
struct Carried {
    // Every target handed to TargetResult, appended in order, so a target struck twice appears
    // twice.
    std::vector<uint32_t> struck;
    std::vector<bool> asSwing; // each result's melee flag, as carried out
    // The target of each CreateProjectile call; 0 means it went with its target cleared.
    std::vector<uint32_t> aimed;
    // The target of each SkillSpawnObject call.
    std::vector<uint32_t> spawnedAt;
    std::vector<uint32_t> rolled; // the seed each result struck with
};
inline Carried& TheCarried()
{
    // A function-local static, so it outlives each test; ClientTargets::SetUp and some tests reset
    // it by assigning {}.
    static Carried carried;
    return carried;
}

// A skill that records calls instead of acting. Its launch name is the bolt record that
// ClientReports writes as a ProjectileBase. GAME_IMPLEMENT_CLASS lets records name it in their
// Class line.
class TargetsTestStrike : public SkillActivated {
    GAME_DECLARE_CLASS(TargetsTestStrike)

public:
    void TargetResult(Character&, const std::vector<uint32_t>& targets, const WorldCoords&,
                      uint32_t seed, uint32_t, bool melee) override
    {
        TheCarried().struck.insert(TheCarried().struck.end(), targets.begin(), targets.end());
        TheCarried().asSwing.push_back(melee);
        TheCarried().rolled.push_back(seed);
    }
    void CreateProjectile(Character&, const WorldCoords&, uint32_t target, const WorldVec3&,
                          uint32_t, uint32_t, uint32_t) override
    {
        TheCarried().aimed.push_back(target);
    }
    std::string GetLaunchName(uint32_t, uint32_t) const override { return "Records/Test/Bolt.dbr"; }
    void SkillSpawnObject(Character&, const WorldCoords&, uint32_t target,
                          const std::vector<WorldCoords>&, const std::vector<uint32_t>&,
                          uint32_t) override
    {
        TheCarried().spawnedAt.push_back(target);
    }
};
GAME_IMPLEMENT_CLASS(TargetsTestStrike, SkillActivated);

// Reports a swing's scope through GetSwingScope(true) and launches nothing.
class TargetsTestSwing : public TargetsTestStrike {
    GAME_DECLARE_CLASS(TargetsTestSwing)

public:
    SkillTargetScope GetTargetScope() const override { return GetSwingScope(true); }
    std::string GetLaunchName(uint32_t, uint32_t) const override { return {}; }
};
GAME_IMPLEMENT_CLASS(TargetsTestSwing, TargetsTestStrike);

// Its first hit comes at 400 ms and each use has two hits. The rate test divides by 400, and the
// renumbering test expects hit iterations 1 and 2 in turn.
class TargetsTestTimed : public TargetsTestStrike {
    GAME_DECLARE_CLASS(TargetsTestTimed)

protected:
    void GetUseHits(float& firstHitMs, uint32_t& hits) const override
    {
        firstHitMs = 400.0f;
        hits = 2;
    }
};
GAME_IMPLEMENT_CLASS(TargetsTestTimed, TargetsTestStrike);

// Spawns at its hit and two objects per use. The tests expect a spawn of three ids to be refused
// and a spawn of one to be taken.
class TargetsTestSummon : public TargetsTestStrike {
    GAME_DECLARE_CLASS(TargetsTestSummon)

public:
    SkillTargetScope GetTargetScope() const override
    {
        SkillTargetScope scope = TargetsTestStrike::GetTargetScope();
        scope.spawnsAtHit = true;
        return scope;
    }
    uint32_t GetSpawnCount() const override { return 2; }
};
GAME_IMPLEMENT_CLASS(TargetsTestSummon, TargetsTestStrike);

namespace {

// Records the tests write. kStrike through kLasting are loaded in order, so their references run
// from 0 to 14. For example, 2 is kSpell, 4 kTimed, 5 kCostly, 6 kRaise, 7 kVolley, 8 kCloud and 9
// kAura.
constexpr const char* kHero = "Records/Test/TargetsHero.dbr";
constexpr const char* kStrike = "Records/Test/TargetsStrike.dbr";
constexpr const char* kLone = "Records/Test/TargetsLone.dbr";
constexpr const char* kSpell = "Records/Test/TargetsSpell.dbr";
constexpr const char* kJump = "Records/Test/TargetsJump.dbr";
constexpr const char* kTimed = "Records/Test/TargetsTimed.dbr";
constexpr const char* kCostly = "Records/Test/TargetsCostly.dbr";
constexpr const char* kSword = "Records/Test/TargetsSword.dbr";
constexpr const char* kSummon = "Records/Test/TargetsSummon.dbr";
constexpr const char* kPet = "Records/Test/TargetsPet.dbr";
constexpr const char* kRaise = "Records/Test/TargetsRaise.dbr";
constexpr const char* kVolley = "Records/Test/TargetsVolley.dbr";
constexpr const char* kCloud = "Records/Test/TargetsCloud.dbr";
constexpr const char* kAura = "Records/Test/TargetsAura.dbr";
constexpr const char* kWave = "Records/Test/TargetsWave.dbr";
constexpr const char* kAnswer = "Records/Test/TargetsAnswer.dbr";
constexpr const char* kBolt = "Records/Test/TargetsBolt.dbr";
constexpr const char* kMark = "Records/Test/TargetsMark.dbr";
constexpr const char* kLasting = "Records/Test/TargetsLasting.dbr";
// The ids carry host 1 and host 2 in the bits from 28 up, as the server-made objects in the tests
// do.
constexpr uint32_t kForger = (1u << 28) | 0x10;
constexpr uint32_t kHonest = (2u << 28) | 0x10;
// Start of the log line for a result naming a target its skill may not take; the tests add the
// count suffix.
constexpr const char* kRefused =
    "ConnectionManager: message from host 1 dropped: names a target its skill may not take";

// Two clients' heroes at the origin; the forger's skills by reference are the records in the
// order loaded (0 a swing of three, 1 a swing of one, 2 a spell...); monsters stand at 2 and 120.
class ClientTargets : public CombatWorldFixture {
protected:
    void SetUp() override
    {
        CombatWorldFixture::SetUp();
        // Clears what an earlier test recorded in the shared static.
        TheCarried() = {};
        // No mana regeneration, so mana after each costly use is exactly 100 less 40 for each use
        // taken.
        database.WriteRecord(kHero, {"Class = Player", "characterRunSpeed = 3.0",
                                     "characterMana = 100", "characterManaRegen = 0"});
        database.WriteRecord(kStrike, {"Class = TargetsTestSwing", "skillMaxLevel = 1",
                                       "skillTargetAngle = 90", "skillTargetNumber = 3"});
        database.WriteRecord(kLone, {"Class = TargetsTestSwing", "skillMaxLevel = 3"});
        database.WriteRecord(kSpell, {"Class = TargetsTestStrike", "skillMaxLevel = 1",
                                      "skillTargetAngle = 90", "skillTargetNumber = 3"});
        database.WriteRecord(kJump, {"Class = Skill_AttackSpellTeleportSelf", "skillMaxLevel = 1"});
        database.WriteRecord(kTimed, {"Class = TargetsTestTimed", "skillMaxLevel = 1"});
        // 40 mana from 100 lets two uses through before a third lacks mana; a 2 s cooldown
        // separates them.
        database.WriteRecord(kCostly, {"Class = TargetsTestSummon", "skillMaxLevel = 1",
                                       "skillManaCost = 40", "skillCooldownTime = 2"});
        database.WriteRecord(kRaise, {"Class = TargetsTestSummon", "skillMaxLevel = 1"});
        database.WriteRecord(kVolley, {"Class = TargetsTestStrike", "skillMaxLevel = 1",
                                       "projectileFragmentsName = Records/Test/Shard.dbr",
                                       "projectileFragmentsLaunchNumberMax = 60"});
        database.WriteRecord(kCloud, {"Class = Skill_AttackProjectileAreaEffect",
                                      "skillMaxLevel = 1", "skillActiveDuration = 3",
                                      "skillProjectileName = Records/Test/Cloud.dbr"});
        database.WriteRecord(kAura, {"Class = Skill_BuffAttackRadiusToggled", "skillMaxLevel = 1",
                                     "skillManaCost = 4", "skillTargetRadius = 8"});
        database.WriteRecord(kWave, {"Class = Skill_AttackRadius", "skillMaxLevel = 1",
                                     "skillTargetRadius = 8", "expansionTime = 0.25"});
        database.WriteRecord(kAnswer, {"Class = Skill_OnHitAttackRadius", "skillMaxLevel = 1",
                                       "skillTargetRadius = 8", "skillCooldownTime = 3",
                                       "expansionTime = 0.25"});
        database.WriteRecord(kBolt, {"Class = TargetsTestStrike", "skillMaxLevel = 1"});
        database.WriteRecord(kMark, {"Class = Skill_ProjectileModifier", "skillMaxLevel = 1"});
        database.WriteRecord(kLasting,
                             {"Class = Skill_BuffAttackRadiusDuration", "skillMaxLevel = 1",
                              "skillTargetRadius = 8", "skillActiveDuration = 2"});
        // Record the Player class reads for its stub controller.
        database.WriteRecord(Player::kStubControllerRecord, {"Class = ControllerCombat"});
        TheWorld().GetRegionById(kRegion)->SetLevelLoaded(true);
        gEngine->SetNetworkMode(true, false);
        Game().SetAsNetworkServer();
        ASSERT_TRUE(server.Listen(0));
        session = std::make_unique<NetworkSession>(server);
        session->OnHostJoined(1);
        session->OnHostJoined(2);
        // The forger stands at the origin and the honest hero a metre east of him.
        forger = Join(1, kForger, {0, 0, 0});
        honest = Join(2, kHonest, {1, 0, 0});
        ASSERT_NE(forger, nullptr);
        ASSERT_NE(honest, nullptr);
        const auto learnt = [](const char* record) {
            return std::pair<std::string, int>(record, 1);
        };
        // The second argument is the number of records listed.
        forger->GetSkillManager().LoadSkills(
            Tree({learnt(kStrike), learnt(kLone), learnt(kSpell), learnt(kJump), learnt(kTimed),
                  learnt(kCostly), learnt(kRaise), learnt(kVolley), learnt(kCloud), learnt(kAura),
                  learnt(kWave), learnt(kAnswer), learnt(kBolt), learnt(kMark), learnt(kLasting)}),
            15);
        ASSERT_NE(forger->GetSkillManager().GetSkillIdFromReference(1), 0u);
        // The near monster stands within a swing's reach; the far one stands beyond every skill's
        // reach.
        near = PlaceCharacter({2, 0, 0}, TeamManager::DefaultMonsterTeam())->GetObjectId();
        far = PlaceCharacter({120, 0, 0}, TeamManager::DefaultMonsterTeam())->GetObjectId();
        // Discards what setup sent so tests see only their own traffic.
        gEngine->GetNetworkConnectionManager().TakeSentPackets();
    }
    void TearDown() override
    {
        session.reset();
        server.Disconnect();
        gEngine->SetNetworkMode(false, false);
        CombatWorldFixture::TearDown();
    }

    Player* Join(int host, uint32_t id, const Vec3& at)
    {
        auto* made = ObjectManager::Instance().CreateObjectFromFile<Player>(kHero, id);
        if (made == nullptr)
            return nullptr;
        TheWorld().AddEntity(made, WorldAt(at), false);
        SpawnPlayerPacket spawn;
        spawn.objectId = id;
        const std::vector<uint8_t> bytes = EncodePacket(spawn);
        TheWorld().RemoveEntity(made);
        ObjectManager::Instance().DestroyObjectEx(made, "test", __LINE__);
        ObjectManager::Instance().ProcessDestroyedObjects();
        server.Receive(host, bytes.data(), bytes.size());
        // The spawn packet makes the hero; the bio update runs once with no time passed.
        auto* hero = ObjectManager::Instance().GetObject<Player>(id);
        if (hero != nullptr) {
            hero->SetTeam(TeamManager::DefaultPlayerTeam());
            TheWorld().SetCoords(hero, WorldAt(at));
            hero->GetCharacterBio().Update(*hero, 0);
        }
        return hero;
    }
    // Delivers the packet as `host` and then runs three 33 ms frames, so work the server queued on
    // receipt is done before the test checks.
    void From(int host, NetPacket& packet)
    {
        const std::vector<uint8_t> bytes = EncodePacket(packet);
        server.Receive(host, bytes.data(), bytes.size());
        Run(3);
    }
    // Engine frames only; unlike Frames it does not run Game().Update.
    static void Run(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            gEngine->RunFrame(33);
    }
    void From(int host, NetPacket&& packet) { From(host, packet); }
    void FromForger(NetPacket& packet) { From(1, packet); }
    void FromForger(NetPacket&& packet) { From(1, packet); }
    // Fills a result for the forger with a fixed client seed, which the server is expected to
    // ignore. It also snapshots `dealt` into `undealt` so that Refund has a point to return to.
    SkillTargetResultConfigCmdPacket Result(std::vector<uint32_t> targets, bool swing,
                                            uint32_t reference = 0)
    {
        SkillTargetResultConfigCmdPacket result;
        result.actorId = kForger;
        result.skillNumber = reference;
        result.targets = std::move(targets);
        result.useWeapon = swing;
        result.hitIteration = 1;
        result.seed = kChosenSeed;
        undealt = dealt;
        return result;
    }
    static constexpr uint32_t kChosenSeed = 4242;
    // Snapshots the stream, then takes its next seed, which is the one the server expects on the
    // forger's next shot or spawn.
    uint32_t Deal()
    {
        undealt = dealt;
        return dealt.Next();
    }
    // Returns the test's stream to where it stood before the last Deal or Result, as the server
    // does when it refuses.
    void Refund() { dealt = undealt; }
    SpawnObjectConfigCmdPacket Spawn(uint32_t reference, std::vector<uint32_t> ids)
    {
        SpawnObjectConfigCmdPacket spawn;
        spawn.actorId = kForger;
        spawn.skillNumber = reference;
        // Every spawn point is set to (1,0,1), beside the forger, so only the ids and the skill
        // decide the verdict.
        spawn.spawnCoords.assign(ids.size(), WorldAt({1, 0, 1}));
        spawn.spawnIds = std::move(ids);
        spawn.lastValue = Deal();
        return spawn;
    }
    CreateProjectileConfigCmdPacket Shot(uint32_t reference, const Vec3& from)
    {
        CreateProjectileConfigCmdPacket shot;
        shot.actorId = kForger;
        shot.skillNumber = reference;
        // Ids in host 1's range, each distinct through the `shots` counter.
        shot.projectileId = (1u << 28) | 0x70000 | ++shots;
        shot.origin = WorldAt(from);
        shot.target = near;
        shot.hitIteration = 1;
        shot.seed = Deal();
        return shot;
    }
    uint64_t Refused() const { return server.GetCounters(1).dropped; }
    bool Taken(NetPacket&& packet) { return Taken(packet); }
    // True when host 1's drop counter did not move. On a drop it refunds the seed so `dealt` stays
    // in step with the server. It runs no frames, unlike From.
    bool Taken(NetPacket& packet)
    {
        const std::vector<uint8_t> bytes = EncodePacket(packet);
        const uint64_t refused = Refused();
        server.Receive(1, bytes.data(), bytes.size());
        if (Refused() > refused)
            Refund();
        return Refused() == refused;
    }
    bool Reported(uint32_t reference, std::vector<uint32_t> targets)
    {
        SkillTargetResultConfigCmdPacket result = Result(std::move(targets), false, reference);
        // Hit iteration 0 makes this a report of a hit from something already in play; the
        // ClientReports tests count these against shots and areas.
        result.hitIteration = 0;
        return Taken(result);
    }
    uint32_t Reference(const char* record)
    {
        SkillManager& skills = forger->GetSkillManager();
        // Maps a record to the forger's reference number, by way of the skill's id.
        return skills.GetSkillReferenceNumber(skills.FindSkillId(record));
    }
    // Sends an active-state change for the skill: `on` switches it, and `answers` is the third
    // SkillActiveState argument, used by the answer test.
    bool Switched(const char* record, bool on, bool answers = false)
    {
        SkillActiveStateUpdateConfigCmdPacket state;
        state.actorId = kForger;
        state.skillNumber = Reference(record);
        state.state = SkillActiveState(0, on, answers);
        return Taken(state);
    }
    // How many of `count` reports at the near monster the server takes.
    int Pulses(const char* record, int count)
    {
        int taken = 0;
        for (int each = 0; each < count; ++each)
            taken += Reported(Reference(record), {near});
        return taken;
    }
    // Each frame also runs Game().Update, which advances game-side judges such as pickups and
    // trades.
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            gEngine->RunFrame(33);
            Game().Update(33);
        }
    }

    LogCapture log;
    // The fixture's own manager. Received messages go through it, and Refused reads its per-host
    // counters.
    ConnectionManager server;
    std::unique_ptr<NetworkSession> session;
    Player* forger = nullptr;
    Player* honest = nullptr;
    uint32_t near = 0;
    uint32_t far = 0;
    // Both streams start from the forger's id, as the server's stream for him does, so Deal yields
    // the seed the server expects next.
    SkillSeedStream dealt{kForger};
    SkillSeedStream undealt{kForger};
    // Counts shots so that each gets a distinct projectile id.
    uint32_t shots = 0;
};

TEST_F(ClientTargets, AResultStrikesOnlyFoesWithinItsSkillsReach)
{
    // The honest hero, the far monster and the forger himself are each refused.
    for (const uint32_t target : {kHonest, far, kForger}) {
        FromForger(Result({target}, true));
        Refund();
    }
    // An id naming no object is not refused: the count stays at 3 and nothing is struck.
    FromForger(Result({0x7FFFFFFu}, true));
    // An id that names nothing strikes nothing: a foe gone while a slow link carried the word.
    EXPECT_TRUE(TheCarried().struck.empty());
    EXPECT_EQ(Refused(), 3u);
    EXPECT_TRUE(TakeSent<SkillTargetResultConfigCmdPacket>().empty());

    // The near monster is struck and the result is passed on naming it alone.
    FromForger(Result({near}, true));
    EXPECT_EQ(TheCarried().struck, std::vector<uint32_t>{near});
    EXPECT_EQ(Refused(), 3u);
    const auto passed = TakeSent<SkillTargetResultConfigCmdPacket>();
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0]->targets, std::vector<uint32_t>{near});

    // One refusal for the whole message; the invalid ids and the second near are cut, and what
    // passes names near once.
    FromForger(Result({kHonest, near, far, near}, true));
    EXPECT_EQ(TheCarried().struck, (std::vector<uint32_t>{near, near}));
    EXPECT_EQ(Refused(), 4u);
    const auto cut = TakeSent<SkillTargetResultConfigCmdPacket>();
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0]->targets, std::vector<uint32_t>{near});
    // The four refusals of one kind come out as a single line with a count.
    gEngine->TellPeerLines(0, true);
    EXPECT_EQ(log.Count(2, std::string(kRefused) + " (and 3 more of its kind, 4 in all)"), 1u);
}

TEST_F(ClientTargets, TheSwingerHearsHisHitAsTheServerStruckIt)
{
    Character* chaser = PlaceCharacter({0, 0, 5}, TeamManager::DefaultMonsterTeam());
    // Distances are measured between the surfaces of the two bodies, so the chaser is placed at
    // the sum of extents plus the reach.
    const float apart = forger->GetExtents() + chaser->GetExtents();
    TheWorld().SetCoords(
        chaser,
        WorldAt({apart + SkillTargetScope::kMeleeReach + SkillTargetJudge::kLinkMargin + 1, 0, 0}));
    const auto told = [] {
        std::vector<std::pair<int, std::vector<uint32_t>>> results;
        for (const auto& sent : gEngine->GetNetworkConnectionManager().TakeSentPackets())
            if (const auto result = DecodeAs<SkillTargetResultConfigCmdPacket>(sent.bytes)) {
                // Each result the server passes on goes as a broadcast addressed to kPeerHosts.
                EXPECT_EQ(sent.route, ConnectionManager::Route::Broadcast);
                results.emplace_back(sent.host, result->targets);
            }
        return results;
    };
    // The chaser is dropped without a refusal, and peers hear a result naming only near.
    FromForger(Result({chaser->GetObjectId(), near}, true));
    EXPECT_EQ(TheCarried().struck, std::vector<uint32_t>{near});
    EXPECT_EQ(Refused(), 0u);
    using Told = std::vector<std::pair<int, std::vector<uint32_t>>>;
    EXPECT_EQ(told(), (Told{{ConnectionManager::kPeerHosts, {near}}}));

    // Naming only the out-of-reach chaser strikes nothing and tells nobody, yet it is not refused.
    FromForger(Result({chaser->GetObjectId()}, true));
    EXPECT_EQ(TheCarried().struck, std::vector<uint32_t>{near});
    EXPECT_EQ(told(), Told{});
    // Missed, it was still his use: the next hit carries the seed after it.
    FromForger(Result({near}, true));
    EXPECT_EQ(TheCarried().struck, (std::vector<uint32_t>{near, near}));
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(ClientTargets, AUseComesOnlyAsOftenAsItsHeroCouldMakeIt)
{
    // Restarts the clock so the server's allowance for this host starts from now.
    gEngine->GetNetworkConnectionManager().GetClock().Reset();
    const auto part = [&](uint32_t reference, int32_t hitIteration) {
        SkillTargetResultConfigCmdPacket result = Result({near}, false, reference);
        result.hitIteration = hitIteration;
        Taken(result);
    };
    gEngine->RunFrame(16);
    // Extra time the server allows for the link, read once before the burst.
    const int64_t slack = SkillUses::MomentOf(1).slackMs;
    const uint64_t start = gEngine->GetGameTime();
    // Sixty results for the timed skill, one every 16 ms frame. If each frame adds 16 ms, the span
    // below is 960 − 16 = 944 ms, and with no slack 944/400 + 1 = 3 uses fit.
    for (int i = 0; i < 60; ++i) {
        part(4, 1);
        gEngine->RunFrame(16);
    }
    const int64_t span = int64_t(gEngine->GetGameTime() - start) - 16;
    const size_t uses = size_t((span + slack) / 400 + 1);
    EXPECT_NEAR(double(TheCarried().struck.size()), double(uses), 1.0);
    // Every result that does not strike is refused, so struck and refused add up to sixty.
    EXPECT_EQ(Refused(), 60u - TheCarried().struck.size());
    for (const auto& told : TakeSent<SkillTargetResultConfigCmdPacket>())
        EXPECT_EQ(told->hitIteration, 1);

    Run(120);
    TheCarried() = {};
    const uint64_t refused = Refused();
    // The client's hit iterations are not trusted. Two hits per use make the server renumber 7, 5,
    // 5, 5 as 1, 2, 1, 2, and none of them is refused.
    for (const int32_t said : {7, 5, 5, 5})
        part(4, said);
    std::vector<int32_t> told;
    for (const auto& each : TakeSent<SkillTargetResultConfigCmdPacket>())
        told.push_back(each->hitIteration);
    EXPECT_EQ(told, (std::vector<int32_t>{1, 2, 1, 2}));
    EXPECT_EQ(Refused(), refused);

    Run(60);
    // A volley shot in flight allows reports at skill 7. Forty reports in a row are then allowed
    // up to one per kReportMs, plus a burst and the slack.
    ASSERT_TRUE(Taken(Shot(7, {0, 0, 0})));
    for (int i = 0; i < 40; ++i)
        part(7, 0);
    const size_t reports =
        size_t((SkillUses::MomentOf(1).slackMs + SkillUses::kReportBurst * SkillUses::kReportMs) /
                   SkillUses::kReportMs +
               1);
    EXPECT_EQ(Refused(), refused + 40 - reports);
}

TEST_F(ClientTargets, CastsALinkHeldBackAreTakenWithinItsRoundTrip)
{
    struct Welcoming : ConnectionManager::Listener {
        void OnHostJoined(int host) override
        {
            HostWelcomePacket welcome;
            welcome.hostIndex = host;
            gEngine->GetNetworkConnectionManager().SendPacketToHost(host, welcome);
        }
        void OnMessage(int, NetPacket&) override {}
    } welcoming;
    ConnectionManager& link = gEngine->GetNetworkConnectionManager();
    ASSERT_TRUE(link.Listen(0));
    link.SetListener(&welcoming);
    // A real client connection, so the round trip set below reaches the server's judgement.
    const auto clients = JoinClients(link, 1);
    ASSERT_EQ(clients.size(), 1u);
    const ClaimedPlaces& places = Game().GetPlayerManagerServer()->GetClaimedPlaces();
    for (const uint32_t tripMs : {0u, 1000u}) {
        SCOPED_TRACE(tripMs);
        // Lets earlier uses age out before each round.
        Frames(200);
        ASSERT_TRUE(ConnectionBounds::SetRoundTrip(link, 1, tripMs, 0));
        const uint64_t refused = link.GetCounters(1).dropped;
        for (int cast = 0; cast < 12; ++cast) {
            // Twelve casts of the timed skill arrive at once.
            SkillTargetResultConfigCmdPacket result = Result({near}, false, 4);
            const std::vector<uint8_t> bytes = EncodePacket(result);
            link.Receive(1, bytes.data(), bytes.size());
        }
        // A longer round trip widens the slack by its wall time converted to game time. With 400
        // ms per use, slack / 400 + 1 casts are taken.
        const int64_t slackMs =
            places.SlackMs() + places.GameMsOfWall(tripMs + SessionClock::kMaxLagMs);
        EXPECT_EQ(12 - (link.GetCounters(1).dropped - refused), uint64_t(slackMs / 400 + 1));
    }
    link.SetListener(nullptr);
    link.Disconnect();
}

class ClientReports : public ClientTargets {
protected:
    void SetUp() override
    {
        ClientTargets::SetUp();
        // Restarts the clock and runs one frame, so report allowances start from a known time.
        gEngine->GetNetworkConnectionManager().GetClock().Reset();
        Frames(1);
        // Shots of the stub skills launch this record, so it must exist as a ProjectileBase.
        database.WriteRecord("Records/Test/Bolt.dbr", {"Class = ProjectileBase"});
    }
    // Reference 2 is kSpell, a stub that launches the bolt.
    bool Report(uint32_t reference = 2) { return Reported(reference, {near}); }
    bool Shoot(const Vec3& from, uint32_t reference = 2)
    {
        CreateProjectileConfigCmdPacket shot = Shot(reference, from);
        lastShot = shot.projectileId;
        return Taken(shot);
    }
    // Returns the projectile the server holds under the last shot's id. If there is none, it makes
    // one under that id, owned by the forger at (1,0,0).
    ProjectileBase* Flies()
    {
        if (auto* copy = ObjectManager::Instance().GetObject<ProjectileBase>(lastShot))
            return copy;
        auto* copy = ObjectManager::Instance().CreateObjectFromFile<ProjectileBase>(
            "Records/Test/Bolt.dbr", lastShot, true);
        ProjectileInfo info;
        info.ownerId = kForger;
        copy->LoadInfo(info, 1);
        TheWorld().AddEntity(copy, WorldAt({1, 0, 0}), false);
        return copy;
    }

    uint32_t lastShot = 0;
};

TEST_F(ClientReports, AReportNeedsAShotOfItsSkillInFlight)
{
    // With no shot in flight, the report is refused.
    EXPECT_FALSE(Report());
    ASSERT_TRUE(Shoot({0, 0, 0}));
    Frames(3);
    Skill* spell =
        forger->GetSkillManager().GetSkill(forger->GetSkillManager().GetSkillIdFromReference(2));
    // While the spell is at level 0 its report is refused; restoring the level lets the same
    // report through.
    spell->SetSkillLevel(0);
    EXPECT_FALSE(Report());
    spell->SetSkillLevel(1);
    EXPECT_TRUE(Report());
    EXPECT_EQ(TheCarried().struck, std::vector<uint32_t>{near});
}

TEST_F(ClientReports, AShotReportsAsManyHitsAsItStrikesAndNoMore)
{
    ASSERT_TRUE(Shoot({0, 0, 0}));
    Frames(3);
    // One shot of the spell has one hit to report, so a second report is refused.
    EXPECT_TRUE(Report());
    EXPECT_FALSE(Report());
}

TEST_F(ClientReports, AShotReportsOnlyWhatItCouldReachFromWhereItFlies)
{
    // Shot from x=100, the bolt cannot reach the near monster at x=2.
    ASSERT_TRUE(Shoot({100, 0, 0}));
    Frames(3);
    EXPECT_FALSE(Report());
}

// An area pulses a second apart over its three seconds, and once at once.
TEST_F(ClientReports, AnAreaReportsEachOfItsPulses)
{
    // Reference 8 is the cloud, which lasts three seconds; six reports at once yield four.
    ASSERT_TRUE(Shoot({0, 0, 0}, 8));
    int pulses = 0;
    for (int each = 0; each < 6; ++each)
        pulses += Report(8);
    EXPECT_EQ(pulses, 4);
}

TEST_F(ClientReports, ThirtyTwoShotsInFlightAreKept)
{
    // Forty shots, each with a projectile in the world. Reports are then taken for only 32 of
    // them.
    for (int shot = 0; shot < 40; ++shot) {
        ASSERT_TRUE(Shoot({0, 0, 0}));
        Flies();
        Frames(1);
    }
    int reported = 0;
    for (int each = 0; each < 40; ++each) {
        reported += Report();
        Frames(4);
    }
    EXPECT_EQ(reported, 32);
}

// A hit, one more for an explosion, as much again per fragment, eight more where it pierces.
TEST_F(ClientTargets, AProjectileReportsItsHitsExplosionsFragmentsAndWhatItPierces)
{
    const std::string fragments = "projectileFragmentsName = Records/Test/Shard.dbr";
    // Each case writes a skill record and checks its reportsEach. No keys gives 1, an explosion
    // radius 2, five fragments 6 and piercing 9.
    const std::pair<std::vector<std::string>, uint32_t> cases[] = {
        {{}, 1},
        {{"explosionRadius = 2"}, 2},
        {{fragments, "projectileFragmentsLaunchNumberMax = 5"}, 6},
        {{"projectilePiercing = 20"}, 9},
        {{"projectileExplosionRadius = 2", fragments, "projectileFragmentsLaunchNumberMax = 5",
          "projectilePiercingChance = 20"},
         28},
    };
    SkillManager& skills = forger->GetSkillManager();
    for (size_t each = 0; each < std::size(cases); ++each) {
        const std::string record = "Records/Test/TargetsReports" + std::to_string(each) + ".dbr";
        std::vector<std::string> keys{"Class = TargetsTestStrike", "skillMaxLevel = 1"};
        keys.insert(keys.end(), cases[each].first.begin(), cases[each].first.end());
        database.WriteRecord(record, keys);
        // Loads one record at a time, so each skill is looked up by name.
        skills.LoadSkills(Tree({{record, 1}}), 1);
        const Skill* skill = skills.GetSkill(skills.FindSkillId(record.c_str()));
        ASSERT_NE(skill, nullptr) << record;
        EXPECT_EQ(skill->GetTargetScope().reportsEach, cases[each].second) << record;
    }
}

TEST_F(ClientReports, AShotReportsWhileItsCopyFliesAndASlackAfter)
{
    // Two shots, each with a projectile the test keeps.
    std::set<ProjectileBase*> copies;
    for (int shot = 0; shot < 2; ++shot) {
        ASSERT_TRUE(Shoot({0, 0, 0}));
        copies.insert(Flies());
    }
    // About three seconds in, a report is still taken while the projectiles fly.
    Frames(90);
    EXPECT_TRUE(Report());
    // After the projectiles are gone, a report one frame later is still taken within the slack.
    for (ProjectileBase* copy : copies)
        copy->DeleteProjectile();
    ObjectManager::Instance().ProcessDestroyedObjects();
    Frames(1);
    EXPECT_TRUE(Report());
    // This shot has no projectile in the world, so after 90 frames its report is refused.
    ASSERT_TRUE(Shoot({0, 0, 0}));
    Frames(90);
    EXPECT_FALSE(Report());
}

TEST_F(ClientReports, AnAuraReportsOnlyWhileOnAtFoesWithinItsRadius)
{
    // A monster at 25 m, outside the aura's 8 m radius.
    const uint32_t beyond =
        PlaceCharacter({25, 0, 0}, TeamManager::DefaultMonsterTeam())->GetObjectId();
    Skill* aura = forger->GetSkillManager().GetSkill(forger->GetSkillManager().FindSkillId(kAura));
    EXPECT_EQ(Pulses(kAura, 1), 0);
    // A switch sent while the aura is at level 0 is taken as a message, yet the aura does not
    // pulse after its level returns.
    aura->SetSkillLevel(0);
    ASSERT_TRUE(Switched(kAura, true));
    aura->SetSkillLevel(1);
    EXPECT_EQ(Pulses(kAura, 1), 0);
    ASSERT_TRUE(Switched(kAura, true));
    // The monster beyond the radius is refused even while the aura is on.
    EXPECT_FALSE(Reported(Reference(kAura), {beyond}));
    // Dropping the level stops pulses; restoring it brings one back.
    aura->SetSkillLevel(0);
    EXPECT_EQ(Pulses(kAura, 1), 0);
    aura->SetSkillLevel(1);
    EXPECT_EQ(Pulses(kAura, 1), 1);
    ASSERT_TRUE(Switched(kAura, false));
    // Switched off and 31 frames (about a second) on, the aura pulses no more.
    Frames(31);
    EXPECT_EQ(Pulses(kAura, 1), 0);

    const int64_t lateMs = Game().GetPlayerManagerServer()->GetClaimedPlaces().LinkSlackMs(1);
    ASSERT_TRUE(Switched(kLasting, true));
    EXPECT_EQ(Pulses(kLasting, 1), 1);
    // The duration of 2000 ms plus the link's slack, in frames, plus two. With no slack this is 60
    // + 2 = 62 frames, about 2046 ms.
    Frames(int((2000 + lateMs) / 33) + 2);
    EXPECT_EQ(Pulses(kLasting, 1), 0);
}

TEST_F(ClientReports, AnAuraPulsesOnceAnInterval)
{
    const int64_t slackMs = SkillUses::MomentOf(1).slackMs;
    ASSERT_TRUE(Switched(kAura, true));
    // One pulse per 1000 ms interval plus as many as the slack covers. 91 frames (about three
    // seconds) later the same count is taken again.
    EXPECT_EQ(Pulses(kAura, 6), 1 + slackMs / 1000);
    Frames(91);
    EXPECT_EQ(Pulses(kAura, 6), 1 + slackMs / 1000);
}

// Its front runs its 8 m in 2 s.
TEST_F(ClientReports, AWaveReportsEachFoeOnceWhileItsFrontRuns)
{
    const Team monsters = TeamManager::DefaultMonsterTeam();
    const uint32_t beside = PlaceCharacter({3, 0, 0}, monsters)->GetObjectId();
    const uint32_t beyond = PlaceCharacter({25, 0, 0}, monsters)->GetObjectId();
    const int64_t lateMs = Game().GetPlayerManagerServer()->GetClaimedPlaces().LinkSlackMs(1);
    // A wave not switched on reports nothing.
    EXPECT_FALSE(Reported(Reference(kWave), {near}));
    ASSERT_TRUE(Switched(kWave, true));
    EXPECT_FALSE(Reported(Reference(kWave), {beyond}));
    EXPECT_TRUE(Reported(Reference(kWave), {near}));
    // The near monster was already struck by this wave, so a list naming it again is refused
    // whole.
    EXPECT_FALSE(Reported(Reference(kWave), {near, beside}));
    // Once the front's run and the slack have passed, the monster at 3 m can still be reported
    // once.
    Frames(int((2000 + lateMs) / 33));
    EXPECT_TRUE(Reported(Reference(kWave), {beside}));
    ASSERT_TRUE(Switched(kWave, true));
    // A new wave whose run and slack have both passed takes no report.
    Frames(int((2000 + lateMs) / 33) + 2);
    EXPECT_FALSE(Reported(Reference(kWave), {beside}));
}

TEST_F(ClientReports, AWaveStrikesNoMoreThan256)
{
    std::vector<uint32_t> crowd;
    // 257 monsters placed together within the wave's radius.
    for (int each = 0; each < 257; ++each)
        crowd.push_back(
            PlaceCharacter({-4, 0, 0}, TeamManager::DefaultMonsterTeam())->GetObjectId());
    ASSERT_TRUE(Switched(kWave, true));
    EXPECT_FALSE(Reported(Reference(kWave), crowd));
    crowd.pop_back();
    EXPECT_TRUE(Reported(Reference(kWave), crowd));
}

TEST_F(ClientReports, ABlowsAnswerGoesOnlyArmedAtABlowOnceACooldown)
{
    const uint32_t beside =
        PlaceCharacter({3, 0, 0}, TeamManager::DefaultMonsterTeam())->GetObjectId();
    // An attack from the near monster taken by the forger on the server.
    const auto blow = [&] {
        RandomUniform generator;
        ParametersCombat hit(generator);
        hit.attackerId = near;
        forger->TakeAttack(hit);
    };
    const int64_t lateMs = Game().GetPlayerManagerServer()->GetClaimedPlaces().LinkSlackMs(1);
    blow();
    ASSERT_TRUE(Switched(kAnswer, true, true));
    EXPECT_FALSE(Reported(Reference(kAnswer), {near}));
    ASSERT_TRUE(Switched(kAnswer, true));
    ASSERT_TRUE(Switched(kAnswer, true, true));
    EXPECT_TRUE(Reported(Reference(kAnswer), {near}));
    blow();
    ASSERT_TRUE(Switched(kAnswer, true, true));
    EXPECT_FALSE(Reported(Reference(kAnswer), {near}));
    // The 3 s cooldown plus the link's slack, in frames, plus two.
    Frames(int((3000 + lateMs) / 33) + 2);
    ASSERT_TRUE(Switched(kAnswer, true, true));
    EXPECT_FALSE(Reported(Reference(kAnswer), {beside}));
    blow();
    ASSERT_TRUE(Switched(kAnswer, true, true));
    EXPECT_TRUE(Reported(Reference(kAnswer), {near}));
}

TEST_F(ClientReports, AProjectilesModifierReportsWithIt)
{
    // A projectile modifier reports nothing until a bolt is in flight. Then it reports once
    // alongside the bolt's report, and a second report is refused.
    EXPECT_FALSE(Reported(Reference(kMark), {near}));
    ASSERT_TRUE(Taken(Shot(Reference(kBolt), {0, 0, 0})));
    EXPECT_TRUE(Reported(Reference(kBolt), {near}));
    EXPECT_TRUE(Reported(Reference(kMark), {near}));
    EXPECT_FALSE(Reported(Reference(kMark), {near}));
}

TEST_F(ClientTargets, AUsePaysItsCostOnEveryMachineAndWaitsForIt)
{
    gEngine->GetNetworkConnectionManager().GetClock().Reset();
    // Each use is hit iteration 3. When nothing is passed on, the seed is refunded.
    const auto use = [&] {
        SkillTargetResultConfigCmdPacket result = Result({near}, false, 5);
        result.hitIteration = 3;
        FromForger(result);
        auto told = TakeSent<SkillTargetResultConfigCmdPacket>();
        if (told.empty())
            Refund();
        return told;
    };
    const auto mana = [&] { return forger->GetCharacterBio().GetManaAfterDrain(); };
    const float full = mana();
    // A result whose target names nothing is still handled as a use of the costly skill. The use
    // straight after it is refused, and after 80 frames mana reads full again.
    FromForger(Result({0x7FFFFFFu}, false, 5));
    EXPECT_TRUE(use().empty());
    EXPECT_EQ(Refused(), 1u);
    Run(80);
    EXPECT_FLOAT_EQ(mana(), full);
    const auto first = use();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->hitIteration, 1);
    // The first use taken costs 40 and is passed on as hit iteration 1.
    EXPECT_FLOAT_EQ(mana(), full - 40.0f);
    const Skill* costly =
        forger->GetSkillManager().GetSkill(forger->GetSkillManager().GetSkillIdFromReference(5));
    EXPECT_GT(costly->GetCooldownRemaining(), 0);
    EXPECT_TRUE(use().empty());
    // While the cooldown runs, a spawn with an id is refused. A spawn with no ids is carried out
    // with no target.
    FromForger(Spawn(5, {(1u << 28) | 0x60}));
    Refund();
    EXPECT_EQ(Refused(), 3u);
    FromForger(Spawn(5, {}));
    EXPECT_EQ(TheCarried().spawnedAt, std::vector<uint32_t>{0});
    Run(80);
    EXPECT_EQ(use().size(), 1u);
    // A second use after 80 frames brings mana to 20, so a third 80 frames on is refused. All four
    // refusals are logged as lacking mana.
    EXPECT_FLOAT_EQ(mana(), full - 80.0f);
    Run(80);
    EXPECT_TRUE(use().empty());
    EXPECT_EQ(Refused(), 4u);
    gEngine->TellPeerLines(0, true);
    EXPECT_EQ(log.Count(2, "ConnectionManager: message from host 1 dropped: uses a skill its "
                           "actor has not the mana for (and 3 more of its kind, 4 in all)"),
              1u);
}

TEST_F(ClientTargets, AResultStrikesWithTheServersRoll)
{
    const auto struckWith = [&](uint32_t chosen) {
        // Reseeding the server's generator makes its roll repeat between calls.
        Game().GetRandomGen().Seed(7);
        SkillTargetResultConfigCmdPacket result = Result({near}, true);
        result.seed = chosen;
        FromForger(result);
        const auto told = TakeSent<SkillTargetResultConfigCmdPacket>();
        EXPECT_EQ(told.size(), 1u);
        // The seed passed on is the one the skill struck with.
        EXPECT_EQ(told.empty() ? 0u : told[0]->seed, TheCarried().rolled.back());
        return TheCarried().rolled.back();
    };
    // Client seeds 1 and 2 strike with the same roll, which is what the server's generator gives
    // after reseeding with 7.
    const uint32_t rolled = struckWith(1);
    EXPECT_EQ(struckWith(2), rolled);
    Game().GetRandomGen().Seed(7);
    EXPECT_EQ(uint32_t(Game().GetRandomSeed()), rolled);
}

TEST_F(ClientTargets, AShotOrSpawnCarriesItsStreamsNextSeed)
{
    // A seed that replaces the one the stream would deal for the shot and the spawn.
    const uint32_t other = SkillSeedStream(kForger).Next() % 32767 + 1;
    CreateProjectileConfigCmdPacket shot = Shot(2, {0, 0, 0});
    Refund();
    shot.seed = other;
    SpawnObjectConfigCmdPacket raised = Spawn(6, {(1u << 28) | 0x60});
    Refund();
    raised.lastValue = other;
    // Both are refused and nothing is aimed or spawned.
    EXPECT_FALSE(Taken(shot));
    EXPECT_FALSE(Taken(raised));
    EXPECT_TRUE(TheCarried().aimed.empty());
    EXPECT_TRUE(TheCarried().spawnedAt.empty());
    // The refunds rewound `dealt`, so this Deal yields the seed the server still expects; neither
    // refused packet advanced the server's stream.
    shot.seed = Deal();
    FromForger(shot);
    EXPECT_EQ(TheCarried().aimed, std::vector<uint32_t>{near});
}

TEST_F(ClientTargets, NothingRefusedTakesASeed)
{
    SpawnObjectConfigCmdPacket unspawned = Spawn(0, {(1u << 28) | 0x61});
    Refund();
    CreateProjectileConfigCmdPacket unlearnt = Shot(99, {0, 0, 0});
    Refund();
    // Each round sends a refused packet carrying the next seed. A valid shot carrying the seed
    // after it is then refused too, because the server did not advance. A shot with `dealt`
    // rewound is taken, which makes two refusals per round.
    for (NetPacket* burn : std::initializer_list<NetPacket*>{&unspawned, &unlearnt}) {
        const SkillSeedStream unburnt = dealt;
        unspawned.lastValue = unlearnt.seed = dealt.Next();
        FromForger(*burn);
        FromForger(Shot(2, {0, 0, 0}));
        dealt = unburnt;
        FromForger(Shot(2, {0, 0, 0}));
    }
    EXPECT_EQ(TheCarried().aimed, std::vector<uint32_t>(2, near));
    EXPECT_EQ(Refused(), 4u);
}

TEST_F(ClientTargets, AWeaponLendsOnlyInItsWieldersHands)
{
    // A sword record, first placed lying in the world.
    database.WriteRecord(kSword, {"Class = WeaponMelee_Sword"});
    auto* sword = ObjectManager::Instance().CreateObjectFromFile<Item>(kSword);
    ASSERT_NE(sword, nullptr);
    TheWorld().AddEntity(sword, WorldAt({1, 0, 1}), false);
    SkillTargetResultConfigCmdPacket lent = Result({near}, true);
    lent.weaponId = sword->GetObjectId();
    // A weapon lying in the world is refused as the result's weapon.
    EXPECT_FALSE(Taken(lent));
    TheWorld().RemoveEntity(sword);
    forger->GetInventory().AddItemToInventory(sword->GetObjectId(), false);
    AttachItemConfigCmdPacket wear;
    wear.actorId = kForger;
    wear.itemId = sword->GetObjectId();
    wear.equipLocation = EquipLocations_RightHand;
    // Once it is in the inventory and worn through an attach packet, the same result strikes.
    FromForger(wear);
    ASSERT_EQ(forger->GetSkillManager().GetRightHandWeapon(), sword->GetObjectId());
    Run(30);
    FromForger(lent);
    EXPECT_EQ(TheCarried().struck, std::vector<uint32_t>{near});
}

TEST_F(ClientTargets, AResultNamingNoOneStrikesNothingButAJump)
{
    // A swing naming no one is refused and passed to nobody.
    FromForger(Result({}, true));
    EXPECT_EQ(Refused(), 1u);
    EXPECT_TRUE(TakeSent<SkillTargetResultConfigCmdPacket>().empty());
    // Reference 3 is the self-teleport, which is taken with no targets and moves the forger to the
    // packet's origin.
    SkillTargetResultConfigCmdPacket jump = Result({}, false, 3);
    jump.origin = WorldAt({0, 0, 4});
    FromForger(jump);
    EXPECT_EQ(Refused(), 1u);
    EXPECT_EQ(TakeSent<SkillTargetResultConfigCmdPacket>().size(), 1u);
    EXPECT_EQ(forger->GetCoords().GetPosition(), jump.origin.GetPosition());
}

TEST_F(ClientTargets, ARefusedPartPutsItsMachinesSeedsBackInStep)
{
    const uint32_t before = dealt.GetState();
    // Gathers the seed words sent out, each with the host mask its route resolves to among hosts 1
    // and 2.
    const auto told = [] {
        std::vector<std::pair<uint32_t, SkillSeedsPacket>> packets;
        for (const auto& sent : gEngine->GetNetworkConnectionManager().TakeSentPackets())
            if (const auto seeds = DecodeAs<SkillSeedsPacket>(sent.bytes))
                packets.emplace_back(
                    ConnectionManager::RouteMask(*seeds, ConnectionManager::kServerHost, 0b110),
                    *seeds);
        return packets;
    };
    // A result carries no stream seed, so its refusal sends no seed word.
    FromForger(Result({}, true));
    EXPECT_TRUE(told().empty());
    // A refused spawn and then a shot with the following seed give two refusals but a single word.
    // The word goes to host 1 alone (bit 1) and carries the stream's state from before.
    FromForger(Spawn(0, {(1u << 28) | 0x61}));
    FromForger(Shot(2, {0, 0, 0}));
    EXPECT_EQ(Refused(), 3u);
    auto heard = told();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, 0b10u);
    EXPECT_EQ(heard[0].second.actorId, kForger);
    EXPECT_EQ(heard[0].second.state, before);

    // Resuming from the word and failing again sends the same state.
    dealt.Resume(heard[0].second.state);
    FromForger(Spawn(0, {(1u << 28) | 0x62}));
    heard = told();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].second.state, before);
    dealt.Resume(heard[0].second.state);
    // Back in step, the shot is taken and no word is sent.
    FromForger(Shot(2, {0, 0, 0}));
    EXPECT_EQ(TheCarried().aimed, std::vector<uint32_t>{near});
    EXPECT_EQ(Refused(), 4u);
    EXPECT_TRUE(told().empty());

    // A shot for the honest hero sent from host 1 is refused with no word to anyone. Sent from
    // host 2 with a wrong seed, it sends host 2 alone (bit 2) the honest stream's state.
    CreateProjectileConfigCmdPacket forged = Shot(2, {1, 0, 0});
    Refund();
    forged.actorId = kHonest;
    forged.projectileId = (2u << 28) | 0x70;
    forged.seed = SkillSeedStream(kHonest).Next() + 1;
    FromForger(forged);
    EXPECT_EQ(Refused(), 5u);
    EXPECT_TRUE(told().empty());
    From(2, forged);
    heard = told();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, 0b100u);
    EXPECT_EQ(heard[0].second.state, SkillSeedStream(kHonest).GetState());

    // The process now plays host 1's client, which holds the forger's skills.
    session.reset();
    server.Disconnect();
    gEngine->SetNetworkMode(true, true);
    Game().SetAsNetworkClient();
    ObjectManager::Instance().SetHostIndex(1);
    ConnectionManager& link = gEngine->GetNetworkConnectionManager();
    link.SetLocalHostID(1);
    session = std::make_unique<NetworkSession>(link);
    forger->GetSkillManager().SetAsControllingManager();
    SkillSeedsPacket word;
    word.actorId = kForger;
    word.state = dealt.GetState();
    const std::vector<uint8_t> bytes = EncodePacket(word);
    link.Receive(ConnectionManager::kServerHost, bytes.data(), bytes.size());
    // A word heard while the process claims host 2 carries another state. The later projectile
    // seed shows it was not taken for the forger.
    ObjectManager::Instance().SetHostIndex(2);
    word.state = 12345;
    const std::vector<uint8_t> other = EncodePacket(word);
    link.Receive(ConnectionManager::kServerHost, other.data(), other.size());
    ObjectManager::Instance().SetHostIndex(1);
    link.TakeSentPackets();
    SkillServicesBase* services = forger->GetSkillManager().GetSkillServices();
    const uint32_t skill = forger->GetSkillManager().GetSkillIdFromReference(0);
    // A result keeps the seed it is given. A projectile carries the stream's next seed from the
    // state in the word heard as host 1.
    services->SendTargetResult(skill, {near}, WorldAt({0, 0, 0}), 7, 0, true);
    gEngine->RunFrame(33);
    const auto result = TakeSent<SkillTargetResultConfigCmdPacket>();
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0]->seed, 7u);
    services->SendCreateProjectile(skill, WorldAt({0, 0, 0}), near,
                                   WorldAt({2, 0, 0}).GetPosition(), 7, 0);
    gEngine->RunFrame(33);
    const auto sent = TakeSent<CreateProjectileConfigCmdPacket>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->seed, dealt.Next());
    // Host index back to 0 for TearDown.
    ObjectManager::Instance().SetHostIndex(0);
    link.SetLocalHostID(0);
}

TEST_F(ClientTargets, AListIsBoundByTheReachAndCutAtTheSwingsCount)
{
    std::vector<uint32_t> ids = {far, kHonest};
    std::vector<uint32_t> foes;
    for (int i = 0; i < 5; ++i)
        foes.push_back(
            PlaceCharacter({-1.0f, 0, float(i) - 2.0f}, TeamManager::DefaultMonsterTeam())
                ->GetObjectId());
    // The first of five foes is dead, so it may not be struck.
    ObjectManager::Instance().GetObject<Character>(foes[0])->SetLifeState(LifeState_Dead);
    ids.insert(ids.end(), foes.begin(), foes.end());
    std::vector<uint32_t> many = ids;
    // Pads the list with small ids up to 2000 entries.
    for (uint32_t id = 1; many.size() < 2000; ++id)
        many.push_back(id);
    // The heroes and six monsters stand within reach: eight more are the most a list may name.
    for (const size_t length : {many.size(), size_t(990), 8 + SkillTargetJudge::kGoneSlack + 1}) {
        SkillTargetResultConfigCmdPacket swing =
            Result(std::vector<uint32_t>(many.begin(), many.begin() + length), true);
        FromForger(swing);
        Refund();
    }
    EXPECT_TRUE(TheCarried().struck.empty());
    EXPECT_EQ(Refused(), 3u);
    // The far monster and the honest hero are dropped, and so is the dead foe. The rest is cut at
    // the swing's count of three, and the message counts as one refusal.
    FromForger(Result(ids, true));
    EXPECT_EQ(TheCarried().struck, (std::vector<uint32_t>{foes[1], foes[2], foes[3]}));
    EXPECT_EQ(Refused(), 4u);

    TheCarried() = {};
    // Reference 1 is a swing of one: the second name is cut and counted, which gives five refusals
    // of this kind.
    FromForger(Result({near, foes[4]}, true, 1));
    EXPECT_EQ(TheCarried().struck, std::vector<uint32_t>{near});
    gEngine->TellPeerLines(0, true);
    EXPECT_EQ(log.Count(2, "ConnectionManager: message from host 1 dropped: names more targets "
                           "than its skill takes (and 4 more of its kind, 5 in all)"),
              1u);
}

TEST_F(ClientTargets, ProjectilesSpawnsAndRequestsNamingTargetsTakeTheSameDoor)
{
    // Each packet kind naming the honest hero or the far monster is carried out with its target
    // cleared to 0 and counted as refused. That makes two refusals for each of the three kinds.
    for (const uint32_t target : {kHonest, far, near}) {
        CreateProjectileConfigCmdPacket projectile = Shot(2, {0, 0, 0});
        projectile.target = target;
        FromForger(projectile);
        SpawnObjectConfigCmdPacket spawn = Spawn(6, {(1u << 28) | 0x40});
        spawn.targetId = target;
        FromForger(spawn);
        ActivateSkillConfigCmdPacket activation;
        activation.actorId = kForger;
        activation.target = target;
        FromForger(activation);
    }
    EXPECT_EQ(TheCarried().aimed, (std::vector<uint32_t>{0, 0, near}));
    EXPECT_EQ(TheCarried().spawnedAt, (std::vector<uint32_t>{0, 0, near}));
    std::vector<uint32_t> activated;
    for (const auto& passed : TakeSent<ActivateSkillConfigCmdPacket>())
        activated.push_back(passed->target.GetId());
    EXPECT_EQ(activated, (std::vector<uint32_t>{0, 0, near}));
    EXPECT_EQ(Refused(), 6u);

    const SkillSeedStream unspent = dealt;
    // A spawn with one point 40 m away, a spawn of three where the skill makes two, and a spawn by
    // skill 0, which makes none. All three carry the same seed, and `dealt` is rewound afterwards.
    SpawnObjectConfigCmdPacket beside = Spawn(6, {(1u << 28) | 0x41, (1u << 28) | 0x42});
    beside.spawnCoords.back() = WorldAt({40, 0, 1});
    SpawnObjectConfigCmdPacket many =
        Spawn(6, {(1u << 28) | 0x43, (1u << 28) | 0x44, (1u << 28) | 0x45});
    SpawnObjectConfigCmdPacket unsummoned = Spawn(0, {});
    for (SpawnObjectConfigCmdPacket* refused : {&beside, &many, &unsummoned}) {
        refused->lastValue = beside.lastValue;
        FromForger(*refused);
    }
    dealt = unspent;
    EXPECT_EQ(TheCarried().spawnedAt.size(), 3u);
    EXPECT_EQ(Refused(), 9u);

    // Reference 40 names no learnt skill.
    FromForger(Result({near}, false, 40));
    EXPECT_EQ(TheCarried().struck, std::vector<uint32_t>{});
    EXPECT_EQ(Refused(), 10u);

    FixedItemTargetConfigCmdPacket trap;
    // An actor id in host 1's range that names no object the client may act through.
    trap.actorId = (1u << 28) | 0x50;
    trap.targets = {kHonest};
    FromForger(trap);
    EXPECT_EQ(Refused(), 11u);
    // A heal request from a client is refused and not passed on.
    StrategicMovementHealConfigCmdPacket heal;
    heal.actorId = kForger;
    heal.lifePercent = 100.0f;
    FromForger(heal);
    EXPECT_EQ(Refused(), 12u);
    EXPECT_TRUE(TakeSent<StrategicMovementHealConfigCmdPacket>().empty());
}

TEST_F(ClientTargets, ALaunchIsOfASkillThatLaunchesUnderAnIdOfItsOwn)
{
    const auto launched = [&](uint32_t reference, uint32_t id) {
        CreateProjectileConfigCmdPacket shot = Shot(reference, {0, 0, 0});
        shot.projectileId = id;
        const bool taken = Taken(shot);
        Run(3);
        return taken;
    };
    // Reference 3 launches nothing. An id in host 2's range and the forger's own id are refused,
    // and so is a spawn id in host 2's range.
    EXPECT_FALSE(launched(3, (1u << 28) | 0x90));
    EXPECT_FALSE(launched(2, (2u << 28) | 0x90));
    EXPECT_FALSE(launched(2, kForger));
    EXPECT_FALSE(Taken(Spawn(6, {(2u << 28) | 0x46})));
    EXPECT_TRUE(TakeSent<CreateProjectileConfigCmdPacket>().empty());
    gEngine->TellPeerLines(0, true);
    // Refused launches reach no spawn attempt, so no spawn failure is logged.
    EXPECT_EQ(log.CountContaining("Failed to spawn ranged projectile"), 0u);
    EXPECT_TRUE(launched(2, (1u << 28) | 0x90));
    EXPECT_EQ(TakeSent<CreateProjectileConfigCmdPacket>().size(), 1u);
    EXPECT_EQ(Refused(), 4u);
}

TEST_F(ClientTargets, APetIsSentOnlyAtALiveFoe)
{
    database.WriteRecord(kPet, {"Class = Monster"});
    // Makes a monster under `id` that joins `leader`.
    const auto joined = [&](uint32_t id, uint32_t leader) {
        auto* pet = ObjectManager::Instance().CreateObjectFromFile<Monster>(kPet, id);
        EXPECT_NE(pet, nullptr);
        TheWorld().AddEntity(pet, WorldAt({0, 0, 2}), false);
        pet->JoinMe(leader, -1, false);
        return pet->GetObjectId();
    };
    const auto attack = [&](uint32_t pet, uint32_t target) {
        RequestAllyAttackConfigCmdPacket attack;
        attack.actorId = pet;
        attack.requester = kForger;
        attack.targetId = target;
        FromForger(attack);
    };
    const uint32_t pet = joined((1u << 28) | 0x30, kForger);
    // The honest hero and the forger are refused. A missing id is cleared to 0 without a refusal,
    // and the far monster is passed on.
    for (const uint32_t target : {kHonest, kForger, 0x7FFFFFFu, far})
        attack(pet, target);
    std::vector<uint32_t> sent;
    for (const auto& passed : TakeSent<RequestAllyAttackConfigCmdPacket>())
        sent.push_back(passed->targetId);
    // The far foe is chased: the pet's own strikes are judged as it makes them.
    EXPECT_EQ(sent, (std::vector<uint32_t>{0, 0, 0, far}));
    EXPECT_EQ(Refused(), 2u);

    // The forger himself, the honest hero's pet and a pet led by a pet may not be sent; each is
    // refused.
    for (const uint32_t none :
         {kForger, joined((1u << 28) | 0x31, kHonest), joined((1u << 28) | 0x32, pet)})
        attack(none, far);
    EXPECT_TRUE(TakeSent<RequestAllyAttackConfigCmdPacket>().empty());
    EXPECT_EQ(Refused(), 5u);
}

TEST_F(ClientTargets, ReachIsTheSkillsWithTheLinksMargin)
{
    Character* foe = PlaceCharacter({0, 0, 5}, TeamManager::DefaultMonsterTeam());
    const float apart = forger->GetExtents() + foe->GetExtents();
    using Use = SkillTargetJudge::Use;
    using Verdict = SkillTargetJudge::Verdict;
    constexpr float kMelee = SkillTargetScope::kMeleeReach;
    constexpr float kArea = SkillTargetScope::kAreaReach;
    constexpr float kLink = SkillTargetJudge::kLinkMargin;
    constexpr float kStray = SkillTargetJudge::kStrayMargin;
    // For reference 0 (a swing), the judge takes a target within the melee reach plus the link
    // margin and passes one just beyond it. It refuses one past the stray margin. Reference 2 (the
    // spell) is judged against the area reach instead.
    const std::tuple<uint32_t, float, Verdict> cases[] = {
        {0, kMelee + kLink - 0.1f, Verdict::Taken}, {0, kMelee + kLink + 0.1f, Verdict::Passed},
        {2, kMelee + kLink + 0.1f, Verdict::Taken}, {0, kMelee + kStray + 0.1f, Verdict::Refused},
        {2, kArea + kLink + 0.1f, Verdict::Passed}, {2, kArea + kStray + 0.1f, Verdict::Refused},
    };
    for (const auto& [reference, reach, verdict] : cases) {
        TheWorld().SetCoords(foe, WorldAt({apart + reach, 0, 0}));
        EXPECT_EQ(SkillTargetJudge(kForger, reference, Use::Result).Judge(foe->GetObjectId()),
                  verdict)
            << reference << " " << reach;
    }
    // Counts the tests expect: three for the swing of three, one for the lone swing and 0 for the
    // spell.
    EXPECT_EQ(SkillTargetJudge(kForger, 0, Use::Result).GetCount(), 3u);
    EXPECT_EQ(SkillTargetJudge(kForger, 2, Use::Result).GetCount(), 0u);
    EXPECT_EQ(SkillTargetJudge(kForger, 1, Use::Result).GetCount(), 1u);
    // What a use names before its result may lie as far as any use reaches.
    EXPECT_EQ(SkillTargetJudge(kForger, 0, Use::Other).GetCount(), 0u);
}

TEST_F(ClientTargets, ASwingSentAsNoSwingIsJudgedAsTheSwing)
{
    std::vector<uint32_t> ids;
    for (int i = 0; i < 6; ++i)
        ids.push_back(PlaceCharacter({-1.0f, 0, float(i) - 2.0f}, TeamManager::DefaultMonsterTeam())
                          ->GetObjectId());
    ids.push_back(PlaceCharacter({22, 0, 0}, TeamManager::DefaultMonsterTeam())->GetObjectId());
    // A result for skill 0 sent without the swing flag. Of six foes within reach, three are struck
    // as a swing, and the foe at 22 m is refused.
    FromForger(Result(ids, false));
    EXPECT_EQ(TheCarried().struck, (std::vector<uint32_t>{ids[0], ids[1], ids[2]}));
    EXPECT_EQ(TheCarried().asSwing, std::vector<bool>{true});
    const auto passed = TakeSent<SkillTargetResultConfigCmdPacket>();
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_TRUE(passed[0]->useWeapon);
    EXPECT_EQ(Refused(), 1u);

    TheCarried() = {};
    // The spell sent with the swing flag is carried out as a swing and not refused.
    FromForger(Result({near}, true, 2));
    EXPECT_EQ(TheCarried().asSwing, std::vector<bool>{true});
    EXPECT_EQ(Refused(), 1u);
}

TEST_F(ClientTargets, APlaceClaimedPastTheHerosReachIsRefused)
{
    PlayerNetBasicInfo record;
    forger->GetPlayerNetBasicInfo(record);
    // Registers the forger's place with the server.
    Game().GetPlayerManagerServer()->HandleNewPlayer(record);
    const float pace = forger->GetRunSpeed();
    SinglePlayerHeartbeatPacket beat;
    beat.player.playerId = kForger;
    // A heartbeat claiming x=119 in one step is refused; the server keeps him at the origin.
    beat.player.position = WorldAt({119, 0, 0}).GetPosition();
    FromForger(beat);
    EXPECT_EQ(Refused(), 1u);
    EXPECT_EQ(Game().GetPlayerManagerServer()->GetPlayerSaidLocation(kForger),
              WorldAt({0, 0, 0}).GetPosition());
    // A result at the far monster, judged from where the server has him, is refused.
    FromForger(Result({far}, false, 2));
    Refund();
    EXPECT_TRUE(TheCarried().struck.empty());
    EXPECT_EQ(Refused(), 2u);

    SkillTargetResultConfigCmdPacket jump = Result({}, false, 3);
    jump.origin = WorldAt({119, 0, 0});
    FromForger(jump);
    EXPECT_EQ(Refused(), 3u);
    EXPECT_EQ(forger->GetCoords().GetPosition(), WorldAt({0, 0, 0}).GetPosition());

    // An UpdatePositionPacket to x=119 is refused, and so is a move starting at x=119. The move is
    // still passed on, with its start rewritten to the origin.
    UpdatePositionPacket teleport;
    teleport.entityId = kForger;
    teleport.coords = WorldAt({119, 0, 0});
    FromForger(teleport);
    EXPECT_EQ(forger->GetCoords().GetPosition(), WorldAt({0, 0, 0}).GetPosition());
    EXPECT_TRUE(TakeSent<UpdatePositionPacket>().empty());
    MoveToPacket move;
    move.ownerId = kForger;
    move.startLocation = WorldAt({119, 0, 0}).GetPosition();
    move.worldLocation = WorldAt({120, 0, 0}).GetPosition();
    FromForger(move);
    EXPECT_EQ(Refused(), 5u);
    const auto moves = TakeSent<MoveToPacket>();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0]->startLocation, WorldAt({0, 0, 0}).GetPosition());

    TheWorld().SetCoords(forger, WorldAt({0, 0, 0}));
    ASSERT_GT(pace, 0.0f);
    // Each heartbeat comes about 990 ms after the last and claims one more second of running, so
    // all ten are taken.
    for (int second = 1; second <= 10; ++second) {
        Run(30);
        beat.player.position = WorldAt({pace * float(second), 0, 0}).GetPosition();
        FromForger(beat);
    }
    EXPECT_EQ(Refused(), 5u);
    EXPECT_EQ(Game().GetPlayerManagerServer()->GetPlayerSaidLocation(kForger),
              beat.player.position);
}

TEST_F(ClientTargets, APickupIsGivenOnlyWithinTheHerosReach)
{
    database.WriteRecord("Records/Test/TargetsCharm.dbr", {"Class = Item"});
    const auto lying = [&](float x) {
        auto* item =
            ObjectManager::Instance().CreateObjectFromFile<Item>("Records/Test/TargetsCharm.dbr");
        TheWorld().AddEntity(item, WorldAt({x, 0, 0}), false);
        return item;
    };
    // The item 150 m away is refused; the item 60 m away is picked up and passed on.
    Item* far = lying(150.0f);
    Item* near = lying(-60.0f);
    PickupItemConfigCmdPacket pickup;
    pickup.actorId = kForger;
    for (const Item* item : {far, near}) {
        pickup.item = item->GetObjectId();
        FromForger(pickup);
    }
    EXPECT_TRUE(far->IsInWorld());
    EXPECT_FALSE(forger->HasItem(far->GetObjectId()));
    EXPECT_FALSE(near->IsInWorld());
    EXPECT_TRUE(forger->HasItem(near->GetObjectId()));
    EXPECT_EQ(Refused(), 1u);
    const auto told = TakeSent<PickupItemConfigCmdPacket>();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0]->item.GetId(), near->GetObjectId());

    Item* beside = lying(1.0f);
    // A dead hero's pickup is refused even beside him.
    forger->SetLifeState(LifeState_Dead);
    pickup.item = beside->GetObjectId();
    FromForger(pickup);
    EXPECT_TRUE(beside->IsInWorld());
    EXPECT_EQ(Refused(), 2u);
}

TEST_F(ClientTargets, PickupsAreBoundedToEightASecond)
{
    PickupItemConfigCmdPacket pickup;
    pickup.actorId = kForger;
    pickup.item = 0x7FFFFFFu;
    const std::vector<uint8_t> bytes = EncodePacket(pickup);
    // Ten pickups arriving at once: eight are handled and two are refused.
    for (int i = 0; i < 10; ++i)
        server.Receive(1, bytes.data(), bytes.size());
    EXPECT_EQ(Refused(), 2u);
}

TEST_F(ClientTargets, AHeroWearsUsesAndDropsOnlyWhatHeHoldsOnTheServer)
{
    database.WriteRecord("Records/Test/TargetsCharm.dbr", {"Class = Item"});
    const auto charm = [] {
        return ObjectManager::Instance().CreateObjectFromFile<Item>(
            "Records/Test/TargetsCharm.dbr");
    };
    Item* carried = charm();
    Item* others = charm();
    Item* lying = charm();
    forger->GetInventory().AddItemToInventory(carried->GetObjectId(), false);
    honest->GetInventory().AddItemToInventory(others->GetObjectId(), false);
    TheWorld().AddEntity(lying, WorldAt({1, 0, 0}), false);
    AttachItemConfigCmdPacket wear;
    wear.equipLocation = EquipLocations_Head;
    const auto about = [&](auto command, const Item* item) {
        command.actorId = kForger;
        command.itemId = item->GetObjectId();
        FromForger(command);
    };
    // Six commands on the other hero's item or an item lying in the world are each refused, and
    // nothing is sent.
    about(wear, others);
    about(wear, lying);
    about(DetachItemConfigCmdPacket(), others);
    about(DropItemConfigCmdPacket(), others);
    about(UseItemConfigCmdPacket(), lying);
    about(RemoveInventoryItemConfigCmdPacket(), others);
    EXPECT_EQ(Refused(), 6u);
    EXPECT_TRUE(honest->HasItem(others->GetObjectId()));
    EXPECT_TRUE(lying->IsInWorld());
    EXPECT_TRUE(gEngine->GetNetworkConnectionManager().TakeSentPackets().empty());
    // Wearing and detaching the carried charm moves it between the worn set and the inventory.
    about(wear, carried);
    EXPECT_TRUE(forger->GetCombatManager().GetEquipManager().HasItem(carried->GetObjectId()));
    about(DetachItemConfigCmdPacket(), carried);
    EXPECT_TRUE(forger->GetInventory().IsItemInInventory(carried->GetObjectId()));
    about(wear, carried);
    gEngine->GetNetworkConnectionManager().TakeSentPackets();
    DropItemConfigCmdPacket dropped;
    // The dropped item lands at the thrower's place, not at the x and z in the packet. The drop
    // passed on carries the thrower's x and z.
    dropped.x = dropped.z = 9.0f;
    about(dropped, carried);
    EXPECT_EQ(Refused(), 6u);
    EXPECT_FALSE(forger->HasItem(carried->GetObjectId()));
    const Vec3 thrower = forger->GetCoords().GetRegionCoords().origin;
    EXPECT_EQ(carried->GetCoords().GetRegionCoords().origin, thrower);
    const auto told = TakeSent<DropItemConfigCmdPacket>();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(Vec3(told[0]->x, thrower.y, told[0]->z), thrower);
}

TEST_F(ClientTargets, NoClientGivesABuffATeamOrInvincibility)
{
    CreateRemoveSkillBuffConfigCmdPacket buff;
    buff.actorId = kForger;
    buff.skillName = kStrike;
    buff.level = 1;
    buff.timeToLive = 1000000;
    // Giving a buff, invincibility or a team is refused.
    FromForger(buff);
    SetInvincibleConfigCmdPacket invincible;
    invincible.actorId = kForger;
    invincible.invincible = true;
    FromForger(invincible);
    SetTeamConfigCmdPacket team;
    team.actorId = kForger;
    team.team = TeamManager::DefaultMonsterTeam();
    FromForger(team);
    EXPECT_EQ(Refused(), 3u);
    EXPECT_FALSE(forger->IsInvincible());
    EXPECT_EQ(forger->GetTeam().GetTeamMajor(), TeamManager::DefaultPlayerTeam().GetTeamMajor());
    EXPECT_TRUE(TakeSent<CreateRemoveSkillBuffConfigCmdPacket>().empty());
    // Level 0 asks for the buff's removal, which is taken and passed on.
    buff.level = 0;
    FromForger(buff);
    EXPECT_EQ(Refused(), 3u);
    EXPECT_EQ(TakeSent<CreateRemoveSkillBuffConfigCmdPacket>().size(), 1u);
}

TEST_F(ClientTargets, ASkillRisesOnlyAsHisPointsPayToItsMost)
{
    SkillStateUpdateConfigCmdPacket raised;
    raised.actorId = kForger;
    raised.skillNumber = 1;
    const SkillManager& skills = forger->GetSkillManager();
    const auto level = [&] {
        return skills.GetSkill(skills.GetSkillIdFromReference(1))->GetSkillLevel();
    };
    const auto raise = [&](uint32_t to) {
        raised.state.skillLevel = to;
        FromForger(raised);
    };
    // Reference 1 is the lone swing. With no skill points, raising it to 9 or 2 is refused. With
    // one point, 2 is taken and 3 is refused.
    raise(9);
    raise(2);
    EXPECT_EQ(Refused(), 2u);
    EXPECT_EQ(level(), 1u);
    forger->AddToSkillPoints(1);
    raise(2);
    raise(3);
    EXPECT_EQ(Refused(), 3u);
    EXPECT_EQ(level(), 2u);
    EXPECT_EQ(forger->GetSkillPoints(), 0u);
    EXPECT_EQ(TakeSent<SkillStateUpdateConfigCmdPacket>().size(), 1u);
}

TEST_F(ClientTargets, AHeroRespawnsOnlyAtARespawnPoint)
{
    // A respawn shrine at (40,0,30) with a bind distance of 6.
    database.WriteRecord("Records/Test/TargetsShrine.dbr",
                         {"Class = StrategicMovementRespawnShrine", "bindDistance = 6"});
    auto* shrine =
        ObjectManager::Instance().CreateObjectFromFile<Entity>("Records/Test/TargetsShrine.dbr");
    ASSERT_NE(shrine, nullptr);
    TheWorld().AddEntity(shrine, WorldAt({40, 0, 30}), false);
    TheWorld().SetCoords(forger, WorldAt({20, 0, 0}));
    forger->SetLifeState(LifeState_Dead);
    StartServerRespawnPacket asked;
    asked.playerId = kForger;
    asked.location = WorldAt({60, 0, 30}).GetPosition();
    RespawnPacket respawn;
    respawn.ownerId = kForger;
    respawn.respawnCoords = WorldAt({60, 0, 30});
    // Dead at (20,0,0), he may not ask for or respawn at an unrelated place.
    FromForger(asked);
    FromForger(respawn);
    EXPECT_EQ(Refused(), 2u);
    EXPECT_FALSE(Game().IsRespawnUnderWay(kForger));
    EXPECT_EQ(forger->GetLifeState(), LifeState_Dead);
    EXPECT_TRUE(TakeSent<RespawnPacket>().empty());

    EXPECT_EQ(forger->GetSpawnPoint().GetPosition(), WorldAt({0, 0, 0}).GetPosition());
    // Asking near his spawn point at the origin starts the respawn. Respawning beside the shrine
    // is still refused.
    asked.location = WorldAt({0, 0, 1}).GetPosition();
    FromForger(asked);
    EXPECT_TRUE(Game().IsRespawnUnderWay(kForger));
    respawn.respawnCoords = WorldAt({41, 0, 30});
    FromForger(respawn);
    EXPECT_EQ(Refused(), 3u);
    EXPECT_TRUE(TakeSent<RespawnPacket>().empty());

    // Moves him from one place to another across two frames.
    const auto skip = [this](const Vec3& from, const Vec3& to) {
        TheWorld().SetCoords(forger, WorldAt(from));
        gEngine->RunFrame(33);
        TheWorld().SetCoords(forger, WorldAt(to));
        gEngine->RunFrame(33);
    };
    // A pass along z=0 stays 30 m from the shrine and binds nothing, so the respawn there is
    // refused. A pass along z=30 crosses it, and the respawn is taken.
    skip({20, 0, 0}, {60, 0, 0});
    FromForger(respawn);
    EXPECT_EQ(Refused(), 4u);
    skip({20, 0, 30}, {60, 0, 30});
    TheWorld().SetCoords(forger, WorldAt({20, 0, 0}));
    FromForger(respawn);
    EXPECT_EQ(Refused(), 4u);
    EXPECT_EQ(forger->GetCoords().GetPosition(), WorldAt({41, 0, 30}).GetPosition());
    EXPECT_EQ(TakeSent<RespawnPacket>().size(), 1u);

    auto* beyond =
        ObjectManager::Instance().CreateObjectFromFile<Entity>("Records/Test/TargetsShrine.dbr");
    ASSERT_NE(beyond, nullptr);
    beyond->SetUniqueID(UniqueId(9, 9, 9, 9));
    TheWorld().AddEntity(beyond, WorldAt({-40, 0, 30}), false);
    PlayerNetBasicInfo record;
    forger->GetPlayerNetBasicInfo(record);
    Game().GetPlayerManagerServer()->HandleNewPlayer(record);
    SinglePlayerHeartbeatPacket beat;
    beat.player.playerId = kForger;
    respawn.respawnCoords = WorldAt({-41, 0, 30});
    // Heartbeats walk him west in steps of 0.9 run speed every 25 frames, and each stop is
    // followed by a respawn at the second shrine. At 41 and 20 it is refused, and after passing
    // x=-40 it is taken.
    const std::pair<float, uint64_t> walk[] = {{41.0f, 5u}, {20.0f, 6u}, {-60.0f, 6u}};
    float x = 41.0f;
    for (const auto& [to, refused] : walk) {
        forger->SetLifeState(LifeState_Alive);
        do {
            x = std::max(to, x - 0.9f * forger->GetRunSpeed());
            beat.player.position = WorldAt({x, 0, 30}).GetPosition();
            FromForger(beat);
            Run(25);
        } while (x != to);
        forger->SetLifeState(LifeState_Dead);
        FromForger(respawn);
        EXPECT_EQ(Refused(), refused) << to;
    }
    EXPECT_EQ(forger->GetCoords().GetPosition(), WorldAt({-41, 0, 30}).GetPosition());
}

TEST_F(ClientTargets, ACreatureIsOnlyThePetOfASkillItsHeroHoldsByHim)
{
    database.WriteRecord(kPet, {"Class = Monster"});
    database.WriteRecord(kSummon, {"Class = Skill_SpawnPet", "skillMaxLevel = 1",
                                   std::string("spawnObjects = ") + kPet});
    forger->GetSkillManager().LoadSkills(Tree({{kSummon, 1}}), 1);
    const auto made = [](uint32_t id, const char* record, const Vec3& at) {
        CreateEntityPacket packet;
        packet.objectId = id;
        packet.recordName = record;
        packet.coords = WorldAt(at);
        return packet;
    };
    constexpr const char* kNoAct = "makes a creature no act of its own makes";
    // A pet record near the forger is allowed. It is refused 40 m away, as a hero record, and from
    // host 2, whose hero lacks the summon.
    EXPECT_EQ(session->Refusal(1, made(kForger + 1, kPet, {3, 0, 0})), nullptr);
    EXPECT_STREQ(session->Refusal(1, made(kForger + 2, kPet, {40, 0, 0})), kNoAct);
    EXPECT_STREQ(session->Refusal(1, made(kForger + 3, kHero, {3, 0, 0})), kNoAct);
    EXPECT_STREQ(session->Refusal(2, made(kHonest + 1, kPet, {1, 0, 0})), kNoAct);
}

// One slack is 7 m at his pace: steps of 9.5 m 100 ms apart outrun it.
TEST_F(ClientTargets, ChainedPlaceClaimsGoNoFasterThanAWalk)
{
    const float pace = forger->GetRunSpeed();
    ASSERT_GT(pace, 0.0f);
    UpdatePositionPacket jump;
    jump.entityId = kForger;
    UpdatePositionPacket step;
    step.entityId = kHonest;
    // The forger's 9.5 m jumps per round are all refused. The honest hero's steps of 0.19 × pace
    // per round are taken.
    for (int i = 1; i <= 12; ++i) {
        jump.coords = WorldAt({9.5f * float(i), 0, 0});
        FromForger(jump);
        // Each round takes two of the fixture's 99 ms turns.
        step.coords = WorldAt({1.0f + 0.19f * pace * float(i), 0, 0});
        From(2, step);
    }
    EXPECT_EQ(forger->GetCoords().GetPosition(), WorldAt({0, 0, 0}).GetPosition());
    EXPECT_EQ(Refused(), 12u);
    EXPECT_EQ(honest->GetCoords().GetPosition(), step.coords.GetPosition());
    EXPECT_EQ(server.GetCounters(2).dropped, 0u);

    // After about two seconds of frames, a jump of two seconds' running is taken.
    Run(60);
    jump.coords = WorldAt({2.0f * pace, 0, 0});
    FromForger(jump);
    EXPECT_EQ(Refused(), 12u);
    EXPECT_EQ(forger->GetCoords().GetPosition(), jump.coords.GetPosition());

    const Vec3 start = honest->GetCoords().GetPosition().GetRegionPosition();
    const auto at = [&](float x) { return WorldAt(start + Vec3(x, 0, 0)).GetPosition(); };
    // Three histories are tried: no first claim; a first claim only; a first claim followed by
    // nine refused 500 m claims one a second.
    for (const int refused : {-1, 0, 9}) {
        ClaimedPlaces places;
        if (refused >= 0)
            places.Take(*honest, at(0), 0);
        for (int second = 1; second <= refused; ++second)
            places.Take(*honest, at(500.0f), 1000 * uint64_t(second));
        int taken = 0;
        // Forty claims of 3.9 m each, 50 ms apart. The distance taken must stay within pace ×
        // (link slack + beat + 2 s) plus the place margin.
        for (int i = 1; i <= 40; ++i)
            taken += places.Take(*honest, at(3.9f * float(i)), 10000 + 50 * uint64_t(i)) ==
                     ClaimedPlaces::Verdict::Taken;
        const float beat = refused >= 0 ? float(places.BeatMs()) * 0.001f : 0.0f;
        EXPECT_GE(taken, 1);
        EXPECT_LE(3.9f * float(taken), pace * (ClaimedPlaces::kLinkSlackSeconds + beat + 2.0f) +
                                           ClaimedPlaces::kPlaceMargin)
            << refused;
    }
}

TEST_F(ClientTargets, ALinksBurstIsTakenAndStandingStillEarnsNothing)
{
    using Verdict = ClaimedPlaces::Verdict;
    ClaimedPlaces places;
    const float pace = forger->GetRunSpeed();
    const auto take = [&](float x, uint64_t ms, int64_t silenceMs = 0) {
        return places.Take(*forger, WorldAt({x, 0, 0}).GetPosition(), ms,
                           places.SlackMs() + silenceMs);
    };
    // After 8 s of silence, nine claims at the same moment are each taken, 0.9 pace further apart.
    EXPECT_EQ(take(0, 1000), Verdict::Taken);
    for (int beat = 1; beat <= 9; ++beat)
        EXPECT_EQ(take(0.9f * pace * float(beat), 9000, 8000), Verdict::Taken) << beat;
    const float stand = 8.1f * pace;
    uint64_t now = 9000;
    // Standing still for 60 s earns no credit: a jump of ten paces is then refused.
    for (; now < 69000; now += 900)
        ASSERT_EQ(take(stand, now), Verdict::Taken);
    EXPECT_EQ(take(stand + 10.0f * pace, now), Verdict::Refused);

    // Once the server has moved him, a claim from his new place is judged from there.
    TheWorld().SetCoords(forger, WorldAt({stand + 200.0f, 0, 0}));
    EXPECT_EQ(take(stand + 201.0f, now + 900), Verdict::Taken);
}

TEST_F(ClientTargets, ClaimsReadAfterAStopInTheMiddleOfAFrameAreJudgedAfterIt)
{
    using namespace std::chrono_literals;
    ClaimedPlaces& places = Game().GetPlayerManagerServer()->GetClaimedPlaces();
    places.SetPace(33, 4);
    ConnectionManager& link = gEngine->GetNetworkConnectionManager();
    ASSERT_TRUE(link.Listen(0));
    SessionClock& clock = link.GetClock();
    clock.Reset();
    // The engine's game time runs on from the tests before.
    ASSERT_EQ(places.Take(*honest, WorldAt({1, 0, 0}).GetPosition(),
                          places.Now(gEngine->GetGameTime(), 0)),
              ClaimedPlaces::Verdict::Taken);
    // Backdates the last clock read by 12 s, as if the server had stalled.
    clock.Read(SessionClock::Wall::now() - 12s);
    const float pace = honest->GetRunSpeed();
    ASSERT_GT(pace, 0.0f);
    SinglePlayerHeartbeatPacket beat;
    beat.player.playerId = kHonest;
    const auto claim = [&](float walkedSeconds) {
        beat.player.position = WorldAt({1.0f + pace * walkedSeconds, 0, 0}).GetPosition();
        const std::vector<uint8_t> bytes = EncodePacket(beat);
        link.Receive(2, bytes.data(), bytes.size());
    };
    // 12 s of the wall are 99 of the game at its pace.
    const uint64_t before = link.GetCounters(2).dropped;
    // A hundred claims of 0.9 s of running each are taken; a claim 60 s further on is refused.
    for (int beats = 1; beats <= 100; ++beats)
        claim(0.9f * float(beats));
    EXPECT_EQ(link.GetCounters(2).dropped, before);
    claim(90.0f + 60.0f);
    EXPECT_EQ(link.GetCounters(2).dropped, before + 1);
    link.Disconnect();
    clock.Reset();
}

TEST_F(ClientTargets, AWalkBehindAClaimTheLinkHeldBackIsTaken)
{
    using Wall = SessionClock::Wall;
    ClaimedPlaces& places = Game().GetPlayerManagerServer()->GetClaimedPlaces();
    places.SetPace(33, 4);
    ConnectionManager& link = gEngine->GetNetworkConnectionManager();
    ASSERT_TRUE(link.Listen(0));
    SessionClock& clock = link.GetClock();
    clock.Reset();
    const float pace = honest->GetRunSpeed();
    ASSERT_GT(pace, 0.0f);
    SinglePlayerHeartbeatPacket beat;
    const auto claim = [&](int host, uint64_t wallMs, float x) {
        clock.Read(Wall::now() - std::chrono::milliseconds(wallMs));
        beat.player.playerId = host == 2 ? kHonest : kForger;
        beat.player.position = WorldAt({x, 0, 0}).GetPosition();
        const std::vector<uint8_t> bytes = EncodePacket(beat);
        link.Receive(host, bytes.data(), bytes.size());
    };
    // Where `wallSeconds` of the wall at the game's pace take the honest hero.
    const auto walked = [&](float wallSeconds) { return 1.0f + pace * 8.25f * wallSeconds; };
    // The engine's link counts for the whole run.
    const auto refused = [&, before = std::pair{link.GetCounters(1).dropped,
                                                link.GetCounters(2).dropped}](int host) {
        return link.GetCounters(host).dropped - (host == 2 ? before.second : before.first);
    };
    // Claims at wall offsets 500 to 3400 ms hold still or walk 2.4 wall seconds. A jump of a
    // further 60 s is refused.
    for (const uint64_t ms : {500, 600, 700})
        claim(2, ms, walked(0));
    claim(2, 3300, walked(0));
    claim(2, 3400, walked(0));
    claim(2, 3400, walked(2.4f));
    EXPECT_EQ(refused(2), 0u);
    claim(2, 3500, walked(2.4f + 60.0f));
    EXPECT_EQ(refused(2), 1u);
    // Standing there on a link no longer held, his frames a quarter second behind their pace as
    // he made the last claim: caught up, his next claim a walk of 1.3 s of the wall on is taken.
    for (uint64_t ms = 4000; ms <= 6400; ms += 400)
        claim(2, ms, walked(2.4f));
    claim(2, 6500, walked(2.4f));
    claim(2, 6500, walked(2.4f + 1.3f));
    EXPECT_EQ(refused(2), 1u);
    // The link's 15 s, a second and a quarter of the wall: 134 s of the game, 400 m at his pace.
    claim(1, 60000, 800.0f);
    EXPECT_EQ(refused(1), 1u);
    // Silent 3.3 s, then standing on while his run is read: the silence buys what he claims a
    // slack into the run nothing.
    for (const uint64_t ms : {60500, 60600, 60700})
        claim(1, ms, 0.0f);
    for (uint64_t ms = 64000; ms <= 67100; ms += 100)
        claim(1, ms, 0.0f);
    // Three seconds of running after the silence is refused, as is the later long claim.
    claim(1, 67200, pace * 8.25f * 3.0f);
    EXPECT_EQ(refused(1), 2u);
    claim(1, 72000, 0.0f);
    claim(1, 72000, pace * 8.25f * (4.8f + 1.0f + 1.25f));
    EXPECT_EQ(refused(1), 3u);
    link.Disconnect();
    clock.Reset();
    // Once disconnected, the link's slack falls back to the base slack plus the maximum lag.
    EXPECT_EQ(places.LinkSlackMs(1),
              places.SlackMs() + places.GameMsOfWall(SessionClock::kMaxLagMs));
}

TEST(ClaimedPlaces, TheClockRunsOnTheWallWhereTheServerRanBehind)
{
    ClaimedPlaces places;
    places.SetPace(33, 4);
    // Now keeps the larger of the game time and the last game time plus wall time × 8.25. Wall
    // 100→140 adds 330, and 12000 wall ms add 99000. Game time 200000 already exceeds the estimate
    // and is kept.
    EXPECT_EQ(places.Now(5000, 100), 5000u);
    EXPECT_EQ(places.Now(5330, 140), 5330u);
    EXPECT_EQ(places.Now(5363, 12140), 5330u + 99000u);
    EXPECT_EQ(places.Now(200000, 12144), 200000u);
}

TEST_F(ClientTargets, ATeleportGoesOnlyWhereTheWorldTakesTheHero)
{
    database.WriteRecord("Records/Test/TargetsBoat.dbr",
                         {"Class = FixedItemTeleport", "staticPortal = 1"});
    auto* boat = ObjectManager::Instance().CreateObjectFromFile<FixedItemTeleport>(
        "Records/Test/TargetsBoat.dbr");
    ASSERT_NE(boat, nullptr);
    const UniqueId pier(1, 1, 1, 1);
    const UniqueId shore(2, 2, 2, 2);
    boat->SetUniqueID(pier);
    TheWorld().AddEntity(boat, WorldAt({60, 0, 0}), false);
    InstanceGroupManager& groups = InstanceGroupManager::Instance();
    // The boat's group links the pier to a shore at (30,0,30).
    groups.AddGroup(InstanceGroup("Boats", "pier", {pier, shore}));
    groups.SetEntityData(shore, {kRegion, Vec3(30, 0, 30)});
    StartTeleportPacket teleport;
    teleport.playerId = kForger;
    const auto to = [&](float x, float z) {
        teleport.x = x;
        teleport.z = z;
        FromForger(teleport);
    };
    // From the origin, neither the shore nor a random place is allowed. Standing 5 m from the
    // boat, the shore is allowed.
    to(30, 30);
    to(500, 500);
    EXPECT_EQ(Refused(), 2u);
    EXPECT_FALSE(Game().IsTeleportUnderWay(kForger));
    TheWorld().SetCoords(forger, WorldAt({55, 0, 0}));
    to(30, 30);
    EXPECT_EQ(Refused(), 2u);
    EXPECT_TRUE(Game().IsTeleportUnderWay(kForger));
    groups.Destroy();

    // A teleport hook for the honest hero lets his host-2 request at that spot through.
    Game().CreateFixedItemTeleportNetHook(WorldAt({-20, 0, 40}), kHonest, (2u << 28) | 0x30,
                                          "Portal");
    teleport.playerId = kHonest;
    teleport.x = -20;
    teleport.z = 40;
    From(2, teleport);
    EXPECT_TRUE(Game().IsTeleportUnderWay(kHonest));
    EXPECT_EQ(server.GetCounters(2).dropped, 0u);

    // A portal at 90 m is refused; one placed beside the forger is taken and validated.
    CreateItemTeleportPacket portal;
    portal.ownerId = kForger;
    portal.objectId = kForger + 0x20;
    portal.coords = WorldAt({90, 0, 0});
    FromForger(portal);
    EXPECT_EQ(Refused(), 3u);
    portal.coords = WorldAt({57, 0, 1});
    FromForger(portal);
    EXPECT_EQ(Refused(), 3u);
    EXPECT_TRUE(Game().ValidateArtifactPortal(portal.objectId));
}

class ClientTrades : public ClientTargets {
protected:
    // The records ClientTrades writes in SetUp.
    static constexpr const char* kCharm = "Records/Test/TargetsCharm.dbr";
    // One a trade window has room for, too heavy to be worn as it comes.
    static constexpr const char* kBauble = "Records/Test/TargetsBauble.dbr";

    void SetUp() override
    {
        ClientTargets::SetUp();
        database.WriteRecord(kCharm, {"Class = Item"});
        database.WriteRecord(kBauble, {"Class = ArmorProtective_Head", "bitmap = Bauble.tex",
                                       "strengthRequirement = 999"});
    }
    // Without a holder it gives a charm to the forger. With a holder it gives that player a
    // bauble. Either way it returns the item's replica info.
    ItemReplicaInfo Held(Player* holder = nullptr)
    {
        auto* item = ObjectManager::Instance().CreateObjectFromFile<Item>(
            holder != nullptr ? kBauble : kCharm);
        (holder != nullptr ? holder : forger)->GiveItemToCharacter(item);
        ItemReplicaInfo replica;
        item->GetItemReplicaInfo(replica);
        return replica;
    }
    // This process's trade manager plays `player`'s own machine: the honest client's, or the
    // server's own player's.
    TradeManager& MachineOf(Player& player)
    {
        if (player.GetControllerPlayer() == nullptr)
            AttachPlayerController(player);
        Game().GetPlayerManagerClient()->SetMainPlayer(player.GetObjectId());
        return *Game().GetTradeManager();
    }
    // The word between that machine and the server (from host 2, or the server's own player's
    // heard as it leaves) until none is left.
    void Talk(int host)
    {
        const uint32_t mine = Game().GetPlayerId();
        for (int round = 0; round < 8; ++round) {
            std::vector<std::unique_ptr<NetPacket>> said;
            for (const auto& sent : gEngine->GetNetworkConnectionManager().TakeSentPackets())
                said.push_back(ConnectionManager::DecodePacket(sent.bytes));
            if (said.empty())
                return;
            for (const auto& packet : said) {
                const auto* off = dynamic_cast<const TradeCancelPacket*>(packet.get());
                if (off != nullptr && off->receiver == mine)
                    InboundPacketDispatcher::Dispatch(*off, *Game().GetInboundNetworkInterface());
                else if (packet == nullptr || TradeWindows::SenderOf(*packet) != mine)
                    continue;
                else if (host == 0)
                    Windows().Heard(*packet);
                else
                    From(host, *packet);
            }
        }
    }
    // Queues a yes to the trade invitation dialog, then lets the trade manager act on it.
    void Answer(TradeManager& trades)
    {
        Game().GetDialogManager().AddResponse({DialogManager::PartyTradeInvitation, true});
        trades.Update();
    }
    template <class Packet> static Packet Between(uint32_t sender, uint32_t receiver, Packet packet)
    {
        packet.sender = sender;
        packet.receiver = receiver;
        return packet;
    }
    // Host 1 trades as the forger with the honest hero and host 2 the reverse.
    template <class Packet> void Trade(int host, Packet packet)
    {
        From(host, Between(host == 1 ? kForger : kHonest, host == 1 ? kHonest : kForger, packet));
    }
    // An id in host 3's range, made without joining a host.
    static constexpr uint32_t kThird = (3u << 28) | 0x10;
    void MakeThird()
    {
        ASSERT_NE(ObjectManager::Instance().CreateObjectFromFile<Player>(kHero, kThird), nullptr);
    }
    void Open()
    {
        Trade(2, TradeInitiatePacket());
        Trade(1, TradeInitiatePacket());
    }
    void Show(const ItemReplicaInfo& item)
    {
        TradeAddItemPacket shown;
        shown.item = item;
        Trade(1, shown);
    }
    void Gold(int host, uint32_t amount)
    {
        TradeSetGoldPacket shown;
        shown.goldAmount = amount;
        Trade(host, shown);
    }
    // True when a finalize from `host` makes the server send nothing.
    bool Dropped(int host)
    {
        ConnectionManager& connection = gEngine->GetNetworkConnectionManager();
        connection.ClearSentPackets();
        Trade(host, TradeFinalizePacket());
        return connection.GetSentPackets().empty();
    }
    // Expects a cancel to each trader and no exchange.
    static void ExpectCalledOffForBoth()
    {
        std::set<uint32_t> told;
        for (const auto& sent : gEngine->GetNetworkConnectionManager().TakeSentPackets()) {
            const std::unique_ptr<NetPacket> packet = ConnectionManager::DecodePacket(sent.bytes);
            EXPECT_EQ(dynamic_cast<const TradeS2CExchangePacket*>(packet.get()), nullptr);
            if (const auto* cancel = dynamic_cast<const TradeCancelPacket*>(packet.get()))
                told.insert(cancel->receiver);
        }
        EXPECT_EQ(told, (std::set<uint32_t>{kForger, kHonest}));
    }
    std::vector<TradeExchange> Exchanged()
    {
        std::vector<TradeExchange> words;
        for (const auto& word : TakeSent<TradeS2CExchangePacket>())
            words.push_back(word->exchange);
        return words;
    }
    TradeWindows& Windows()
    {
        return GameEngine::Get().GetPlayerManagerServer()->GetTradeWindows();
    }
};

TEST_F(ClientTrades, ATradeIsTheServersToCarryOut)
{
    forger->AddMoney(30);
    honest->AddMoney(60);
    // A gold gift from the client is refused and not passed on.
    GiveGoldPacket gift;
    gift.playerId = kForger;
    gift.goldAmount = 5000;
    FromForger(gift);
    EXPECT_EQ(Refused(), 1u);
    EXPECT_TRUE(TakeSent<GiveGoldPacket>().empty());

    // The honest confirmation that crossed the forger's removal on the wire counts for nothing;
    // once it acknowledged the removal, which withdraws nothing, its next one does.
    const ItemReplicaInfo axe = Held();
    Open();
    Show(axe);
    Gold(1, 30);
    Gold(2, 0);
    Gold(2, 0);
    Gold(2, 60);
    Gold(1, 30);
    Trade(2, TradeFinalizePacket());
    // The removal carries no item and withdraws nothing. The honest finalize it crossed sends
    // nothing.
    Trade(1, TradeRemoveItemPacket());
    EXPECT_TRUE(Dropped(2));
    Trade(1, TradeFinalizePacket());
    Gold(2, 60);
    ASSERT_NO_FATAL_FAILURE(MakeThird());
    // A cancel aimed at a third hero leaves this trade open and brings no exchange.
    From(2, Between(kHonest, kThird, TradeCancelPacket()));
    EXPECT_TRUE(TakeSent<TradeS2CExchangePacket>().empty());
    Trade(2, TradeFinalizePacket());
    std::vector<TradeExchange> exchanged;
    std::vector<CreateItemPacket> made;
    for (const auto& sent : gEngine->GetNetworkConnectionManager().TakeSentPackets()) {
        const std::unique_ptr<NetPacket> packet = ConnectionManager::DecodePacket(sent.bytes);
        if (const auto* word = dynamic_cast<const TradeS2CExchangePacket*>(packet.get()))
            exchanged.push_back(word->exchange);
        if (const auto* item = dynamic_cast<const CreateItemPacket*>(packet.get()))
            made.push_back(*item);
    }
    ASSERT_EQ(exchanged.size(), 1u);
    const TradeExchange& word = exchanged[0];
    const TradeSide& forgers = word.one.player == kForger ? word.one : word.other;
    const TradeSide& honests = word.one.player == kForger ? word.other : word.one;
    EXPECT_EQ(forgers.items, std::vector<uint32_t>{axe.id});
    EXPECT_EQ(forgers.gold, 30u);
    EXPECT_TRUE(honests.items.empty());
    EXPECT_EQ(honests.gold, 60u);
    EXPECT_FALSE(forger->HasItem(axe.id));
    // The forger gives 30 and gets 60; the honest hero gives 60 and keeps 30.
    EXPECT_EQ(forger->GetCurrentMoney(), 60u);
    EXPECT_EQ(honest->GetCurrentMoney(), 30u);
    // The word names the id the taker's copy is made under, so each machine knows it a trade's.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].characterId, kHonest);
    EXPECT_EQ(made[0].item.baseName, kCharm);
    EXPECT_NE(made[0].item.id, axe.id);
    EXPECT_EQ(forgers.made, std::vector<uint32_t>{made[0].item.id});
    EXPECT_TRUE(honests.made.empty());
    // The axe is no longer the forger's, so showing it again is refused.
    Trade(1, TradeFinalizePacket());
    Show(axe);
    EXPECT_EQ(Refused(), 2u);

    // The forger shows a sword, then either wears it or loses it before finalizing. Either way the
    // trade is called off for both, and he still holds it only if he wore it.
    for (const bool wear : {false, true}) {
        SCOPED_TRACE(wear);
        const ItemReplicaInfo sword = Held();
        Open();
        Show(sword);
        Gold(2, 0);
        Trade(2, TradeFinalizePacket());
        AttachItemConfigCmdPacket worn;
        worn.actorId = kForger;
        worn.itemId = sword.id;
        worn.equipLocation = EquipLocations_Head;
        if (wear)
            FromForger(worn);
        else
            forger->TakeItemFromCharacter(sword.id);
        Trade(1, TradeFinalizePacket());
        ExpectCalledOffForBoth();
        EXPECT_EQ(forger->HasItem(sword.id), wear);
    }
    EXPECT_EQ(Refused(), 2u);

    Open();
    // One gold change past kChangesASecond is refused.
    for (uint32_t amount = 1; amount <= TradeWindows::kChangesASecond + 1; ++amount)
        Gold(1, amount);
    EXPECT_EQ(Refused(), 3u);
}

TEST_F(ClientTrades, AnExchangeBothPursesCouldPayTwiceIsCarriedOutOnce)
{
    forger->AddMoney(100);
    honest->AddMoney(100);
    Open();
    Gold(1, 30);
    Gold(2, 0);
    Gold(2, 40);
    Gold(1, 30);
    Trade(1, TradeFinalizePacket());
    Trade(2, TradeFinalizePacket());
    const std::vector<TradeExchange> exchanged = Exchanged();
    ASSERT_EQ(exchanged.size(), 1u);
    // The exchange is applied on this machine before both finalize again; no second exchange
    // follows. Each purse is 100 − own offer + partner's offer: 110 and 90.
    GameEngine::Get().GetInboundNetworkInterface()->S2C_TradeExchange(exchanged[0]);
    Trade(1, TradeFinalizePacket());
    Trade(2, TradeFinalizePacket());
    EXPECT_TRUE(Exchanged().empty());
    EXPECT_EQ(forger->GetCurrentMoney(), 110u);
    EXPECT_EQ(honest->GetCurrentMoney(), 90u);
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(ClientTrades, AnExchangeOfNothingIsCalledOffForBoth)
{
    Open();
    // Gold beyond the purse is refused, and finalizing then calls the trade off.
    Gold(1, 5000);
    EXPECT_EQ(Refused(), 1u);
    Trade(1, TradeFinalizePacket());
    Trade(2, TradeFinalizePacket());
    ExpectCalledOffForBoth();
    EXPECT_EQ(Windows().GetWindowCount(), 0u);
}

TEST_F(ClientTrades, AHeroTradingWithHimselfIsRefusedAndHoldsWhatHeShowedOnce)
{
    forger->AddMoney(30);
    const ItemReplicaInfo axe = Held();
    gEngine->GetNetworkConnectionManager().ClearSentPackets();
    TradeAddItemPacket shown;
    shown.item = axe;
    TradeSetGoldPacket gold;
    gold.goldAmount = 30;
    // Five trades with himself, or with an id that names no one, are refused. Nothing is sent, and
    // his items and money stay as they were.
    From(1, Between(kForger, kForger, TradeInitiatePacket()));
    From(1, Between(kForger, kForger, shown));
    From(1, Between(kForger, kForger, gold));
    From(1, Between(kForger, kForger, TradeFinalizePacket()));
    From(1, Between(kForger, kHonest + 1, TradeInitiatePacket()));
    EXPECT_EQ(Refused(), 5u);
    EXPECT_EQ(Windows().GetWindowCount(), 0u);
    EXPECT_TRUE(gEngine->GetNetworkConnectionManager().GetSentPackets().empty());
    EXPECT_EQ(forger->GetInventory().GetInventoryItems().size(), 1u);
    EXPECT_EQ(forger->GetCurrentMoney(), 30u);
    Windows().Heard(Between(kForger, kForger, TradeInitiatePacket()));
    EXPECT_EQ(Windows().GetWindowCount(), 0u);

    Open();
    // After host 1 leaves, host 2's cancel and finalize are not refused.
    session->OnHostLeft(1);
    Trade(2, TradeCancelPacket());
    Trade(2, TradeFinalizePacket());
    EXPECT_EQ(server.GetCounters(2).dropped, 0u);
}

TEST_F(ClientTrades, ATradersLeavingFreesHisPartnersMachine)
{
    // A player under a host-0 id plays the server's own player as the partner.
    auto* own = ObjectManager::Instance().CreateObjectFromFile<Player>(kHero, 0x0F00);
    ASSERT_NE(own, nullptr);
    ASSERT_NO_FATAL_FAILURE(MakeThird());
    for (const int host : {2, 0}) {
        for (const bool accepted : {true, false}) {
            SCOPED_TRACE(std::to_string(host) + (accepted ? " accepted" : " asked"));
            Player& partner = host == 2 ? *honest : *own;
            TradeManager& trades = MachineOf(partner);
            const uint32_t shown = Held(&partner).id;
            From(1, Between(kForger, partner.GetObjectId(), TradeInitiatePacket()));
            // Host 2's machine is told of the invitation directly; the host-0 partner learns of it
            // through the server.
            if (host != 0)
                trades.HandleInitiateTradeInbound(kForger);
            ASSERT_EQ(trades.GetPendingInvite(), kForger);
            if (accepted) {
                Answer(trades);
                ASSERT_TRUE(trades.HandleAddItemOutbound({0.0f, 0.0f}, shown));
                Talk(host);
                ASSERT_FALSE(
                    partner.GetControllerPlayer()->GetInventoryCtrl().GetSack(-1)->HasItem(shown));
            }
            // A third hero's invitation, so the leaving forger must also tell kThird.
            Windows().Heard(Between(kThird, kForger, TradeInitiatePacket()));
            session->OnHostLeft(1);
            std::set<uint32_t> toldOff;
            for (const auto& sent : gEngine->GetNetworkConnectionManager().GetSentPackets())
                if (const auto off = DecodeAs<TradeCancelPacket>(sent.bytes);
                    off && off->sender == kForger)
                    toldOff.insert(off->receiver);
            EXPECT_EQ(toldOff, (std::set<uint32_t>{partner.GetObjectId(), kThird}));
            // The partner's machine can trade again, the shown item is back in its sack, and no
            // window remains.
            Talk(host);
            if (!accepted) {
                Answer(trades);
                Talk(host);
            }
            EXPECT_TRUE(trades.AbleToTrade());
            EXPECT_TRUE(
                partner.GetControllerPlayer()->GetInventoryCtrl().GetSack(-1)->HasItem(shown));
            EXPECT_EQ(Windows().GetWindowCount(), 0u);
            trades.HandleInitiateTradeInbound(kThird);
            EXPECT_EQ(trades.GetPendingInvite(), kThird);
            EXPECT_TRUE(TakeSent<TradeCancelPacket>().empty());
            Answer(trades);
            trades.HandleCancelTradeOutbound(kThird);
            gEngine->GetNetworkConnectionManager().ClearSentPackets();
            // The forger rejoins for the next round.
            session->OnHostJoined(1);
            forger = Join(1, kForger, {0, 0, 0});
            ASSERT_NE(forger, nullptr);
        }
    }
    EXPECT_EQ(server.GetCounters(2).dropped, 0u);
}

TEST_F(ClientTrades, ATraderTurningToAnotherFreesHisPartnersMachine)
{
    ASSERT_NO_FATAL_FAILURE(MakeThird());
    TradeManager& trades = MachineOf(*honest);
    const uint32_t shown = Held(honest).id;
    Trade(1, TradeInitiatePacket());
    trades.HandleInitiateTradeInbound(kForger);
    Answer(trades);
    ASSERT_TRUE(trades.HandleAddItemOutbound({0.0f, 0.0f}, shown));
    Talk(2);
    ASSERT_TRUE(trades.GetIsTradeActive());
    // The forger inviting the third frees the honest machine. His shown item is back, and only the
    // new window remains.
    From(1, Between(kForger, kThird, TradeInitiatePacket()));
    Talk(2);
    EXPECT_TRUE(trades.AbleToTrade());
    EXPECT_TRUE(honest->GetControllerPlayer()->GetInventoryCtrl().GetSack(-1)->HasItem(shown));
    EXPECT_EQ(Windows().GetWindowCount(), 1u);
    EXPECT_EQ(Refused(), 0u);

    Trade(1, TradeInitiatePacket());
    trades.HandleInitiateTradeInbound(kForger);
    Answer(trades);
    ASSERT_TRUE(trades.HandleAddItemOutbound({0.0f, 0.0f}, shown));
    // The honest hero turning to the third ends his active trade and keeps the item.
    trades.HandleInitiateTradeOutbound(kThird, true);
    EXPECT_FALSE(trades.GetIsTradeActive());
    EXPECT_TRUE(honest->GetControllerPlayer()->GetInventoryCtrl().GetSack(-1)->HasItem(shown));
}

TEST_F(ClientTrades, ATradersLeavingForgetsTheWindowsOfBothHosts)
{
    forger->AddMoney(30);
    Open();
    Gold(1, 30);
    Gold(2, 0);
    // Host 2 leaving clears every window, so after rejoining a finalize exchanges nothing and both
    // purses are unchanged.
    session->OnHostLeft(2);
    EXPECT_EQ(Windows().GetWindowCount(), 0u);
    session->OnHostJoined(2);
    honest = Join(2, kHonest, {1, 0, 0});
    ASSERT_NE(honest, nullptr);
    Trade(2, TradeInitiatePacket());
    Trade(2, TradeFinalizePacket());
    Trade(1, TradeFinalizePacket());
    EXPECT_TRUE(Exchanged().empty());
    EXPECT_EQ(forger->GetCurrentMoney(), 30u);
    EXPECT_EQ(honest->GetCurrentMoney(), 0u);
}
} // namespace
} // namespace GAME::Test
