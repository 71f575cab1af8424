/*
 * Tests the boss controllers by building monsters, statues, points and groups from record lines in
 * a scripted world, then driving their brains with Update calls and events. The Cyclops cases
 * cover script point matching and the bull run. Bandari covers life-threshold teleports and the
 * warriors each point sends. Terracotta covers marching, and Typhon covers god periods, statue
 * picks and the death bookkeeping. The remaining cases cover spirits waking hosts, the Telkine
 * cast clock, the Ormenos sickle and telekinesis, and the Megalesios conduit and saved flags.
 */
#include "ai/ControllerCyclops.h"

#include "ai/ControllerBandari.h"
#include "ai/ControllerMegalesios.h"
#include "ai/ControllerMegalesiosState.h"
#include "ai/ControllerMonsterState.h"
#include "ai/ControllerOrmenos.h"
#include "ai/ControllerSpirit.h"
#include "ai/ControllerSpiritHost.h"
#include "ai/ControllerTelkine.h"
#include "ai/ControllerTerracotta.h"
#include "ai/ControllerTyphon.h"
#include "characters/AnimationSet.h"
#include "characters/Character.h"
#include "characters/CharacterMovementManager.h"
#include "characters/Megalesios.h"
#include "characters/Monster.h"
#include "characters/Ormenos.h"
#include "characters/Player.h"
#include "characters/SpiritHost.h"
#include "characters/TeamManager.h"
#include "characters/Typhon.h"
#include "characters/TyphonChained.h"
#include "characters/TyphonGod.h"
#include "characters/TyphonStatue.h"
#include "engine/ABBox.h"
#include "engine/InstanceGroup.h"
#include "engine/InstanceGroupManager.h"
#include "engine/Name.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/ActivityManager.h"
#include "game/GameEngine.h"
#include "multiplayer/PlayerManagerClient.h"
#include "skills/SkillManager.h"
#include "skills/Skill_AttackTelekinesis.h"
#include "tests/ai/AiWorldFixture.h"
#include "tests/ai/ScriptedBossFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingUserInterface.h"
#include "world/BandariTeleportPoint.h"
#include "world/PlayerSpawnPoint.h"
#include "world/ProjectileTelekinesis.h"
#include "world/Proxy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace GAME::Test {
namespace {

constexpr const char* kBossRecord = "Records/Creatures/Cyclops.dbr";

class CyclopsTest : public ScriptedBossFixture {
protected:
    void SetUp() override
    {
        ScriptedBossFixture::SetUp();
        // The Cyclops stands at the origin, and the hero stands 12 ahead and is the main player.
        cyclops = Boss<ControllerCyclops>("Cyclops", 0, 0, {});
        hero = Bystander("Hero", 0, 12, TeamManager::DefaultPlayerTeam());
        gGameEngine->GetPlayerManagerClient()->SetMainPlayer(hero->GetObjectId());
    }
    ControllerCyclops& Brain() { return ControllerOf<ControllerCyclops>(*cyclops); }
    void Point(const std::string& character, int32_t sequence, float x, float z)
    {
        // Each point gets a numbered record of its own, so points that share a sequence number are
        // still separate objects.
        auto* point =
            SpawnAt<ScriptPoint>("Records/Bosses/Point" + std::to_string(++points) + ".dbr",
                                 {"Class = ScriptPoint", "scriptCharacter = " + character,
                                  "sequenceNum = " + std::to_string(sequence)},
                                 Vec3(x, 0, z));
        point->UpdateSelf(33);
        point->UpdateSelf(33);
    }
    // Returns the origin of a point the brain holds. The EXPECT fails when that sequence number is
    // missing.
    static Vec3 Where(const ControllerCyclops& brain, int32_t sequence)
    {
        WorldCoords coords;
        EXPECT_TRUE(brain.GetScriptPoint(sequence, coords));
        return coords.GetRegionCoords().origin;
    }

    Monster* cyclops = nullptr;
    Monster* hero = nullptr;
    int points = 0;
};

TEST_F(CyclopsTest, KeepsOnlyItsOwnScriptPointsTheLaterOfOneNumberWinning)
{
    ControllerCyclops& brain = Brain();
    // The test expects the backslashed path and the path missing a separator to count as the
    // Cyclops's own, while the Minotaur's point is ignored. That leaves numbers 0 and 1.
    Point("Records\\Creatures\\Cyclops.dbr", 0, 5, 5);
    Point("RecordsCreatures/Cyclops.dbr", 1, 6, 6);
    Point("Records/Creatures/Minotaur.dbr", 2, 7, 7);
    EXPECT_EQ(brain.GetNumScriptPoints(), 2u);
    EXPECT_EQ(Where(brain, 0), Vec3(5, 0, 5));
    // A second point with number 0 replaces the first without raising the count.
    Point(kBossRecord, 0, 3, 4);
    EXPECT_EQ(brain.GetNumScriptPoints(), 2u);
    EXPECT_EQ(Where(brain, 0), Vec3(3, 0, 4));
    WorldCoords none;
    EXPECT_FALSE(brain.GetScriptPoint(2, none));
}

TEST_F(CyclopsTest, TheBullRunKillsFoeMonstersInItsPathOnly)
{
    ControllerCyclops& brain = Brain();
    // The foe 1.5 to the side is on the player team, and the friend on the other side is on
    // another team. The far bystander stands 3 ahead on the player team.
    Monster* foe = Boss<ControllerMonster>("Foe", 1.5f, 0, {});
    foe->SetTeam(TeamManager::DefaultPlayerTeam());
    const Monster* friendly = Bystander("Friend", -1.5f, 0, TeamManager::BuildTeam(3, 1));
    const Monster* far = Bystander("Far", 0, 3, TeamManager::DefaultPlayerTeam());
    brain.WakeUp(hero->GetObjectId()); // no script point: straight to the roar
    EXPECT_EQ(StateOf(*cyclops), "Roar");
    brain.HandleEvent(Name::Create("End"));
    brain.Update(0);
    ASSERT_EQ(StateOf(*cyclops), "BullRun");
    // One 33 ms frame of the bull run is enough. Only the foe close enough to be in the path is
    // dying.
    brain.Update(33);
    EXPECT_EQ(foe->GetLifeState(), LifeState_Dying);
    EXPECT_EQ(friendly->GetLifeState(), LifeState_Alive);
    EXPECT_EQ(far->GetLifeState(), LifeState_Alive);
}

// The level word shared by every placed id in the Bandari fixture.
constexpr uint32_t kLevel = 0xBA4D;

UniqueId Placed(uint32_t word)
{
    return UniqueId(kLevel, 0, 0, word);
}

class BandariTest : public ScriptedBossFixture {
protected:
    // The boss (id 1), points 11-13: behind 1 a placed warrior, behind 2 a proxy's, 3 none.
    void SetUp() override
    {
        ScriptedBossFixture::SetUp();
        InstanceGroupManager& groups = InstanceGroupManager::Instance();
        std::vector<UniqueId> points;
        for (uint32_t index = 0; index < 3; ++index) {
            auto* point = SpawnAt<BandariTeleportPoint>("Records/Bosses/Point.dbr",
                                                        {"Class = BandariTeleportPoint"},
                                                        Vec3(40.0f + 10.0f * index, 0, 40.0f));
            // Points 11 to 13 lie at x = 40, 50 and 60 along z = 40.
            point->SetUniqueID(Placed(11 + index));
            point->InitialUpdate();
            points.push_back(Placed(11 + index));
        }
        placedWarrior = Warrior("Placed", 30, Placed(21));
        madeWarrior = Warrior("Made", 32, UniqueId());
        auto* proxy = SpawnAt<Proxy>("Records/Bosses/Proxy.dbr", {"Class = Proxy"});
        proxy->SetUniqueID(Placed(22));
        proxy->AddPlacedObject(madeWarrior->GetObjectId());

        // The index the "All" group will get is taken before it is added, so the boss group can
        // name it as a child.
        const int32_t all = groups.GetNumGroups();
        groups.AddGroup(InstanceGroup("Bandari Teleport Points", "All", points));
        for (uint32_t index = 0; index < 2; ++index) {
            // Each point group's child is the warrior squad added just before it. Point 1 leads to
            // the placed warrior and point 2 to the proxy's id.
            const int32_t warriors = groups.GetNumGroups();
            groups.AddGroup(InstanceGroup("Terracotta Warriors", "Squad", {Placed(21 + index)}));
            InstanceGroup at("Bandari Teleport Points", "Point", {Placed(11 + index)});
            at.AddChild(warriors);
            groups.AddGroup(at);
        }
        InstanceGroup boss("Bandari", "Boss", {Placed(1)});
        boss.AddChild(all);
        groups.AddGroup(boss);
        // The boss's placed id matches the boss group, which links it to all the teleport points.
        bandari = Boss<ControllerBandari>("Bandari", 0, 0, {}, {}, Placed(1));
    }

    Monster* Warrior(const char* name, float x, const UniqueId& id)
    {
        // A march range of 0 keeps the warriors from marching on their own, so only a teleport's
        // order sends them.
        return Boss<ControllerTerracotta>(name, x, 0, {"MarchRange = 0.0"}, {}, id);
    }
    ControllerBandari& Brain() { return ControllerOf<ControllerBandari>(*bandari); }
    void LifeTo(float life)
    {
        // The difference is subtracted so life lands exactly on the given value. The brain is then
        // updated once.
        bandari->SubtractLife(bandari->GetCurrentLife() - life, PlayStatsDamageType{});
        Brain().Update(0);
    }

    Monster* bandari = nullptr;
    Monster* placedWarrior = nullptr;
    Monster* madeWarrior = nullptr;
};

TEST_F(BandariTest, JumpsBelowEachQuarterOnceItLandedAndSendsThatPointsWarriors)
{
    ControllerBandari& brain = Brain();
    // At a threshold nothing happens; just below it the boss jumps and waits until it lands.
    const std::tuple<float, int32_t, bool> rows[] = {
        {75.0f, 0, true}, {74.9f, 1, false}, {10.0f, 1, false}};
    for (const auto& [life, nextTeleport, canTeleport] : rows) {
        SCOPED_TRACE(life);
        LifeTo(life);
        EXPECT_EQ(brain.GetNextTeleport(), nextTeleport);
        EXPECT_EQ(brain.CanTeleport(), canTeleport);
    }
    // The first jump went to point 1, whose squad is the placed warrior. The proxy's warrior waits
    // for point 2.
    EXPECT_EQ(StateOf(*placedWarrior), "AttackMarch");
    EXPECT_NE(StateOf(*madeWarrior), "AttackMarch");

    const WorldCoords landing(WorldVec3(kRegion, Vec3(40, 0, 40)));
    bandari->TeleportToLocation(landing);
    EXPECT_TRUE(brain.CanTeleport());
    // Landing allows teleports again and makes the landing point the boss's spawn point.
    EXPECT_EQ(bandari->GetSpawnPoint().GetPosition(), landing.GetPosition());
    // Life 10 is below 2/4: the second jump comes on the next update, the point of the proxy.
    brain.Update(0);
    EXPECT_EQ(brain.GetNextTeleport(), 2);
    EXPECT_EQ(StateOf(*madeWarrior), "AttackMarch");

    // After the second landing, dropping to life 1 still leaves the next teleport at 2 in this
    // test.
    bandari->TeleportToLocation(landing);
    LifeTo(1.0f);
    EXPECT_EQ(brain.GetNextTeleport(), 2);
}

// Stands in for the monsters' "Return", which would move on at once.
class ReturnProbe : public ControllerMonsterStateBase {
public:
    using ControllerMonsterStateBase::ControllerMonsterStateBase;
};

using TerracottaTest = ScriptedBossFixture;

TEST_F(TerracottaTest, MarchesAtAFoeWithinMarchRangeAheadAndFightsWhenItIsClose)
{
    // Facing +z.
    Monster* warrior = Boss<ControllerTerracotta>("Warrior", 0, 0, {"MarchRange = 6.0"});
    auto& brain = ControllerOf<ControllerTerracotta>(*warrior);
    // The probe replaces "Return", so the warrior visibly stays there.
    brain.AddState("Return", new ReturnProbe(&brain));
    Monster* foe = Bystander("Foe", 0, 8, TeamManager::DefaultPlayerTeam());
    brain.SetMostHatedEnemy(foe->GetObjectId());

    // The distance is measured along the facing. A foe 8 ahead gives 8, while one behind and id 0
    // both give 0.
    EXPECT_EQ(brain.GetForwardDistance(foe->GetObjectId()), 8.0f);
    EXPECT_EQ(brain.GetForwardDistance(Make("Behind", 0, -3)->GetObjectId()), 0.0f);
    EXPECT_EQ(brain.GetForwardDistance(0), 0.0f);
    // 8 is beyond the march range of 6, so the warrior stays in Startup.
    brain.Update(0);
    EXPECT_EQ(StateOf(*warrior), "Startup");

    // At (1, 4) the foe is within range, and the march holds over the next update.
    Stand(*foe, 1, 4);
    brain.Update(0);
    EXPECT_EQ(StateOf(*warrior), "AttackMarch");
    brain.Update(0);
    EXPECT_EQ(StateOf(*warrior), "AttackMarch");

    // At 1.5 ahead the foe is close, so the warrior leaves the march for the fight path, which
    // here is the probe.
    Stand(*foe, 0, 1.5f);
    brain.Update(0);
    EXPECT_EQ(StateOf(*warrior), "Return");
}

constexpr const char* kBolt = "Records/Skills/Typhon/Bolt.dbr";
constexpr const char* kGrip = "Records/Skills/Typhon/HadesGrip.dbr";
constexpr const char* kThunder = "Records/Skills/Typhon/ZeusThunder.dbr";
constexpr const char* kTakeHades = "Records/Skills/Typhon/TakeHades.dbr";
constexpr const char* kTakeZeus = "Records/Skills/Typhon/TakeZeus.dbr";
constexpr const char* kController = "Records/Controllers/Typhon.dbr";

std::string Line(const std::string& key, const std::string& value)
{
    return key + " = " + value;
}

// The boss between periods of exactly 1000 ms without and 2000 ms with god skills.
class TyphonBossTest : public AiWorldFixture {
protected:
    void SetUp() override
    {
        AiWorldFixture::SetUp();
        // Five skill records of one level each. The controller record fixes both periods exactly.
        for (const char* record : {kBolt, kGrip, kThunder, kTakeHades, kTakeZeus})
            database.WriteRecord(record, {"Class = Skill", "skillMaxLevel = 1"});
        database.WriteRecord(kController,
                             {"Class = ControllerTyphon", "MinTimeWithoutGodSkills = 1000",
                              "MaxTimeWithoutGodSkills = 1000", "MinTimeWithGodSkills = 2000",
                              "MaxTimeWithGodSkills = 2000"});
    }

    Typhon* Boss(const std::string& controller = kController)
    {
        // Some entries pack several keys into one string with newlines. The Zeus third attack and
        // the Apollo transfer point at a record that is never written.
        Typhon* boss = Make<Typhon>(
            "Typhon", 0, 0,
            {Line("controller", controller), Line("skillName1", kBolt), Line("skillName2", kGrip),
             Line("skillName3", kThunder), Line("skillName4", kTakeHades),
             Line("skillName5", kTakeZeus),
             "skillLevel1 = 1\nskillLevel2 = 1\nskillLevel3 = 1\n"
             "skillLevel4 = 1\nskillLevel5 = 1\nspecialAttackTimeout = 1",
             Line("specialAttackSkillName", kBolt), Line("hadesSpecialAttack2SkillName", kGrip),
             "hadesSpecialAttack2Timeout = 2.5\nhadesSpecialAttack2Delay = -0.5\n"
             "hadesSpecialAttack2Chance = 40.9\nhadesSpecialAttack2Range = LongRange",
             Line("zeusSpecialAttackSkillName", kThunder),
             "zeusSpecialAttack3SkillName = Records/Skills/Missing.dbr\n"
             "zeusSpecialAttack3Timeout = 7\nApolloTransferSkillName = Records/Skills/Missing.dbr",
             Line("ZeusTransferSkillName", kTakeZeus), Line("HadesTransferSkillName", kTakeHades)});
        boss->SetLifeState(LifeState_Alive);
        return boss;
    }
    TyphonStatue* Statue(const std::string& god, float x)
    {
        auto* statue = Make<TyphonStatue>("Statues/" + god + std::to_string(static_cast<int>(x)), x,
                                          0, {Line("skillGodName", god)});
        statue->SetLifeState(LifeState_Alive);
        statue->SetTeam(TeamManager::DefaultPlayerTeam());
        return statue;
    }
    Monster* Hero()
    {
        Monster* hero = Make("Hero", 3, 0);
        hero->SetLifeState(LifeState_Alive);
        hero->SetTeam(TeamManager::DefaultPlayerTeam());
        return hero;
    }
    static ControllerTyphon& Brain(const Character& boss)
    {
        return ControllerOf<ControllerTyphon>(boss);
    }
    static uint32_t Id(Typhon& boss, const char* record)
    {
        return boss.GetSkillManager().FindSkillId(record);
    }
    static void Fight(ControllerTyphon& brain, const Monster& hero)
    {
        brain.SetState("Attack", ControllerAIStateData(hero.GetObjectId(), 0, 0, WorldVec3()));
    }
    // Runs up to 20 updates of 250 ms, which is 5 s. It returns the number of the update on which
    // a statue was first chosen, or 0 if none was.
    static int UpdatesUntilPick(ControllerTyphon& brain)
    {
        for (int updates = 1; updates <= 20; ++updates) {
            brain.Update(250);
            if (brain.GetLastChosenStatue() >= 0)
                return updates;
        }
        return 0;
    }
};

// The scene's reports and its frames are in the host's encounter transcript.
TEST_F(TyphonBossTest, TheChainedGiantIsFreedOnlyByTheBreakingAnimationAndWalksInvincible)
{
    database.WriteRecord("Records/Controllers/Chained.dbr", {"Class = ControllerTyphonChained"});
    database.WriteRecord("Records/Creatures/Chains.dbr", {"Class = TyphonChains"});
    TyphonChained* giant = Make<TyphonChained>("Giant", 0, 0,
                                               {"controller = Records/Controllers/Chained.dbr",
                                                "unarmedWalkAnim = Walk", "unarmedRunAnim = Run",
                                                "chains = Records/Creatures/Chains.dbr"});
    giant->SetLifeState(LifeState_Alive);
    ControllerOf(*giant).Update(0);
    giant->QuestCommandMove(0, At(5, 0), false);
    EXPECT_EQ(StateOf(*giant), "Chained");
    giant->QuestCommandPlayAnimation(AnimationSet_Attack, false, false);
    EXPECT_EQ(StateOf(*giant), "BreakingTheChains");
    ControllerOf(*giant).HandleEvent(Name::Create("End"));
    giant->QuestCommandWalk(0, At(6, 0), false);
    EXPECT_TRUE(giant->IsInvincible());
}

TEST_F(TyphonBossTest, PickStrikeAndTheGodPeriodEndOnExactPeriods)
{
    Typhon* boss = Boss();
    ControllerTyphon& brain = Brain(*boss);
    const Monster* hero = Hero();
    TyphonStatue* hades = Statue("hades", 2);
    brain.Update(0);
    Fight(brain, *hero);

    // 1000 ms without: the fifth update of 250 ms is the first past it.
    EXPECT_EQ(UpdatesUntilPick(brain), 5);
    EXPECT_EQ(brain.GetCurrentEnemy(), hades->GetObjectId());
    EXPECT_EQ(brain.GetCurrentSkillID(), Id(*boss, kTakeHades));

    // The boss striking the Hades statue hands over Hades. The grip replaces the plain special
    // attack.
    hades->UnderAttack(boss->GetObjectId());
    EXPECT_EQ(brain.GetCurrentGod(), TyphonGod_Hades);
    EXPECT_EQ(brain.GetSpecialAttack(1).skill, Id(*boss, kGrip));
    EXPECT_EQ(brain.GetSpecialAttack(0).skill, 0u);

    // The god period counts from the pick, the boss still at the statue.
    for (int update = 0; update < 8; ++update)
        brain.Update(250);
    EXPECT_EQ(brain.GetCurrentGod(), TyphonGod_Hades);
    brain.Update(250);
    EXPECT_EQ(brain.GetCurrentGod(), TyphonGod_None);
    EXPECT_EQ(brain.GetSpecialAttack(0).skill, Id(*boss, kBolt));
    EXPECT_EQ(brain.GetSpecialAttack(1).skill, 0u);
    // The special attack whose record is missing and the Apollo transfer both stay empty, and so
    // does that attack's timeout.
    EXPECT_EQ(brain.GetGodSpecialAttack(TyphonGod_Zeus, 2).skill, 0u);
    EXPECT_EQ(brain.GetGodSpecialAttack(TyphonGod_Zeus, 2).timeout, 0);
    EXPECT_EQ(brain.GetTransferSkill(TyphonGod_Apollo), 0u);
}

TEST_F(TyphonBossTest, WithOneStatueTheSameIsPickedAndWithNoneNeverAgain)
{
    Typhon* boss = Boss();
    ControllerTyphon& brain = Brain(*boss);
    const Monster* hero = Hero();
    brain.Update(0);
    Fight(brain, *hero);
    TyphonStatue* zeus = Statue("zeus", 2);
    // With its only statue dead, no pick comes in 5 s. The test expects no pick even after the
    // statue is revived.
    zeus->SetLifeState(LifeState_Dead);
    ASSERT_EQ(UpdatesUntilPick(brain), 0);
    zeus->SetLifeState(LifeState_Alive);
    EXPECT_EQ(UpdatesUntilPick(brain), 0);

    // With one statue the re-draws give up: the same one each time.
    EXPECT_TRUE(brain.ChooseStatue());
    EXPECT_TRUE(brain.ChooseStatue());
    EXPECT_EQ(brain.GetLastChosenStatue(), 0);
    EXPECT_EQ(brain.GetCurrentSkillID(), Id(*boss, kTakeZeus));
    zeus->SetLifeState(LifeState_Dead);
    EXPECT_FALSE(brain.ChooseStatue());
}

TEST_F(TyphonBossTest, OnlyTheCurrentGodsStatueTakesThePowersBack)
{
    Typhon* boss = Boss();
    ControllerTyphon& brain = Brain(*boss);
    brain.Update(0);
    TyphonStatue* hades = Statue("hades", 2);
    TyphonStatue* zeus = Statue("zeus", -2);
    TyphonStatue* nobody = Statue("ares", 4);

    // A statue of a god the boss does not know gives it nothing.
    nobody->UnderAttack(boss->GetObjectId());
    EXPECT_EQ(brain.GetCurrentGod(), TyphonGod_None);
    hades->UnderAttack(boss->GetObjectId());
    // Only the dying of the current god's statue takes the power away. The boss then goes to
    // "Return".
    for (TyphonStatue* statue : {zeus, nobody}) {
        statue->CharacterIsDying();
        EXPECT_EQ(brain.GetCurrentGod(), TyphonGod_Hades);
    }
    hades->CharacterIsDying();
    EXPECT_EQ(brain.GetCurrentGod(), TyphonGod_None);
    EXPECT_EQ(StateOf(*boss), "Return");
}

TEST_F(TyphonBossTest, DeathRecordsTheDifficultyCompleted)
{
    // Playing, completed before, completed after; whether the next level opens and is saved.
    constexpr GameDifficulty N = GameDifficulty_Normal, E = GameDifficulty_Epic,
                             L = GameDifficulty_Legendary;
    using Difficulties = std::vector<GameDifficulty>;
    const std::tuple<GameDifficulty, GameDifficulty, GameDifficulty, bool, Difficulties> rows[] = {
        {N, N, E, true, {E}}, {L, N, L, false, {L}}, {N, E, E, false, {}}};
    for (const auto& [current, completed, after, unlocked, saved] : rows) {
        SCOPED_TRACE(static_cast<int>(current));
        RecordingUserInterface ui;
        Game().SetUI(&ui);
        Game().SetGameDifficulty(current);
        Game().SetPlayerUnlockedLevel(false);
        Player* player = MakeMainPlayer();
        player->SetGreatestDifficultyCompleted(completed);
        Typhon* boss = Boss();

        boss->ImDying();
        EXPECT_EQ(player->GetGreatestDifficultyCompleted(), after);
        EXPECT_EQ(Game().GetPlayerUnlockedLevel(), unlocked);
        EXPECT_EQ(ui.savedDifficulties, saved);
        Game().SetUI(nullptr);
    }
}

TEST_F(TyphonBossTest, DeathWithoutAMainPlayerStillEndsTheGame)
{
    RecordingUserInterface ui;
    Game().SetUI(&ui);
    Game().SetAutoSave(true);
    const uint32_t activities = ActivityManager::Get().GetLastId();
    // Even with no main player, the death adds one activity and causes one save, but records no
    // difficulty.
    Boss()->ImDying();
    EXPECT_EQ(ActivityManager::Get().GetLastId(), activities + 1);
    EXPECT_EQ(ui.saves, 1);
    EXPECT_TRUE(ui.savedDifficulties.empty());
    Game().SetUI(nullptr);
}

// The log line a spirit writes when it finds no host to wake.
constexpr const char* kNoTarget =
    "Spirit error - went to idle because it could not find an animate target.";

class SpiritTest : public ScriptedBossFixture {
protected:
    void SetUp() override
    {
        ScriptedBossFixture::SetUp();
        strike = SkillObject("Strike");
    }

    SpiritHost* Host(const std::string& name, float x)
    {
        return Thinking<SpiritHost, ControllerSpiritHost>(name, x, 0);
    }
    Monster* Spirit(const std::string& name, float x)
    {
        Monster* spirit = Thinking<Monster, ControllerSpirit>(name, x, 0);
        ControllerOf<ControllerSpirit>(*spirit).SetSpecialAttack5Skill(strike, 0, 0, 100,
                                                                       SkillUseRange_None);
        // The spirit chose its host while rising; it chooses again now that its skills are in.
        ControllerOf(*spirit).SetState("Startup", ControllerAIStateData());
        return spirit;
    }
    static ControllerSpiritHost& HostBrain(const Character& host)
    {
        return ControllerOf<ControllerSpiritHost>(host);
    }

    uint32_t strike = 0;
};

TEST_F(SpiritTest, ADormantHostIsStruckAwakeByItsSpiritThatThenKillsItself)
{
    SpiritHost* host = Host("Statue", 4);
    Monster* spirit = Spirit("Spirit", 0);
    // The only spirit claims the only host.
    EXPECT_EQ(HostBrain(*host).GetAnimator(), spirit->GetObjectId());

    // The host stands within the strike's reach: the pursuit hands over at once.
    Event(*spirit, "End");
    ASSERT_EQ(StateOf(*spirit), "AttackToAnimate");

    // Being struck by its claiming spirit turns the host to the monster team and makes it
    // vulnerable.
    ControllerOf(*host).UnderAttack(spirit->GetObjectId());
    EXPECT_EQ(host->GetTeam().GetTeamMajor(), TeamManager::DefaultMonsterTeam().GetTeamMajor());
    EXPECT_FALSE(host->IsInvincible());

    Event(*spirit, "End");
    EXPECT_FALSE(spirit->IsAlive());
    Event(*host, "endGame");
    EXPECT_EQ(StateOf(*host), "Animate");
    Event(*host, "End");
    EXPECT_EQ(StateOf(*host), "Idle");
    EXPECT_TRUE(HostBrain(*host).IsAnimated());
    // The host's saved state ends in a word that is 1 once it is animated.
    EXPECT_EQ(LastWord(Saved(*host)), 1u);
}

TEST_F(SpiritTest, ASecondSpiritFindsNoHostWhileTheFirstHoldsItsClaim)
{
    SpiritHost* host = Host("Statue", 4);
    Monster* first = Spirit("First", 0);
    LogCapture log;
    Monster* second = Spirit("Second", 1);
    // The host is already claimed, so the second spirit goes idle and logs the error once.
    Event(*second, "End");
    EXPECT_EQ(StateOf(*second), "Idle");
    EXPECT_EQ(log.Count(2, kNoTarget), 1u);

    first->SetLifeState(LifeState_Dead);
    // When the claiming spirit dies, its claim lapses, and the next spirit takes the host.
    EXPECT_TRUE(HostBrain(*host).CanBeAnimated()) << "a dead spirit's claim lapses";
    const uint32_t third = Spirit("Third", 2)->GetObjectId();
    EXPECT_EQ(HostBrain(*host).GetAnimator(), third);
}

TEST_F(SpiritTest, OnlyASpiritWakesAHost)
{
    SpiritHost* host = Host("Statue", 4);
    const Monster* brute = Bystander("Brute", 6, 0, TeamManager::DefaultPlayerTeam());
    LogCapture log;
    // Neither a non-spirit attacker nor id 0 can wake the host. Each attempt logs once and leaves
    // it in Startup.
    ControllerOf(*host).UnderAttack(brute->GetObjectId());
    ControllerOf(*host).UnderAttack(0);
    EXPECT_EQ(StateOf(*host), "Startup");
    EXPECT_EQ(log.Count(2, "ControllerSpiritHostStateStartup - failed to animate"), 2u);
    // A spirit picks no skill against a target that is not a host.
    EXPECT_EQ(ControllerOf<ControllerSpirit>(*Spirit("Spirit", 0))
                  .ChooseBestSkillOverride(brute->GetObjectId(), false),
              0u);
}

TEST_F(SpiritTest, AHostRestoredAwakeSkipsTheStatue)
{
    SpiritHost* host = Host("Statue", 4);
    host->SetAnimated(true);
    ExpectOnlyTheWholeStateSetsTheFlag<SpiritHost>(
        Saved(*host), 4, [](const SpiritHost& restored) { return restored.IsAnimated(); });
    // A host restored as animated goes from Startup straight to Idle.
    HostBrain(*host).SetState("Startup", ControllerAIStateData());
    EXPECT_EQ(StateOf(*host), "Idle");
    EXPECT_TRUE(HostBrain(*host).IsAnimated());
}

class TelkineTest : public ScriptedBossFixture {
protected:
    void SetUp() override
    {
        ScriptedBossFixture::SetUp();
        for (const char* skill : {"Records/Skills/Hurl.dbr", "Records/Skills/Bolt.dbr"})
            database.WriteRecord(skill, {"Class = Skill"});
        telkine = Boss<ControllerTelkine>(
            "Telkine", 0, 0,
            {"directAttack = Records/Skills/Bolt.dbr", "telekinesisSpell = Records/Skills/Hurl.dbr",
             "skeletonSpell = Records/Skills/Bones.dbr", "ViewDistance = 3.0"},
            {"skillName1 = Records/Skills/Hurl.dbr", "skillLevel1 = 1",
             "skillName2 = Records/Skills/Bolt.dbr", "skillLevel2 = 1"});
        Bystander("Pet", 4, 0, TeamManager::DefaultPlayerTeam());
    }
    ControllerTelkine& Brain() { return ControllerOf<ControllerTelkine>(*telkine); }
    const ControllerTelkineStateAttackPhase1& Phase1()
    {
        return *static_cast<const ControllerTelkineStateAttackPhase1*>(
            Brain().GetState("AttackPhase1"));
    }

    Monster* telkine = nullptr;
};

// The twelve casts and the turn to the second phase are in the host's encounter transcript.
TEST_F(TelkineTest, ASwingPutsOffTheTauntTheWaitSaturatesAndTheClockStandsWhileItCasts)
{
    ControllerTelkine& brain = Brain();
    telkine->SetActionState(ActionState_Attack);
    // Two updates of INT32_MAX ms leave the time since the cast at INT32_MAX instead of wrapping
    // around.
    brain.Update(INT32_MAX);
    brain.Update(INT32_MAX);
    EXPECT_EQ(StateOf(*telkine), "AttackPhase1");
    EXPECT_EQ(Phase1().GetSinceCast(), INT32_MAX);
    telkine->SetActionState(ActionState_Idle);
    // While the boss's action was an attack, the taunt was held off. Once the boss is idle, it
    // goes to "Emote".
    brain.Update(0);
    ASSERT_EQ(StateOf(*telkine), "Emote");
    brain.HandleEvent(Name::Create("End"));
    brain.Update(0);
    EXPECT_TRUE(Phase1().IsCasting());
    // While the boss is casting, even 20000 ms does not move it out of the phase. Only the end
    // event finishes the cast and counts it.
    brain.Update(20000);
    EXPECT_EQ(StateOf(*telkine), "AttackPhase1");
    brain.HandleEvent(Name::Create("End"));
    EXPECT_FALSE(Phase1().IsCasting());
    EXPECT_EQ(Phase1().GetCastCount(), 1);
}

constexpr const char* kExplosion = "Records/Fx/SickleBlast.dbr";
constexpr const char* kRock = "Records/Tk/Rock.dbr";

class OrmenosTest : public ScriptedBossFixture {
protected:
    void SetUp() override
    {
        ScriptedBossFixture::SetUp();
        database.WriteRecord(kExplosion, {"Class = EffectEntity"});
        database.WriteRecord(kRock, {"Class = ProjectileTelekinesis", "projectileVelocity = 20"});
        database.WriteRecord("Records/Tk/Beam.dbr", {"Class = ChaosBeam"});
        database.WriteRecord("Records/Skills/Lift.dbr",
                             {"Class = Skill_AttackTelekinesis", "headVelocity = 4.0",
                              "chaosBeamName = Records/Tk/Beam.dbr"});
    }

    Ormenos* Boss()
    {
        return Thinking<Ormenos, ControllerOrmenos>(
            "Ormenos", 0, 0, {std::string("sickleExplosion = ") + kExplosion});
    }
    // Counts the entities named as the explosion record among ids 1 to 4095.
    static size_t Explosions()
    {
        size_t count = 0;
        for (uint32_t id = 1; id < 4096; ++id) {
            const auto* entity = ObjectManager::Instance().GetObject<Entity>(id);
            count += entity != nullptr && entity->GetObjectName() == kExplosion ? 1 : 0;
        }
        return count;
    }
};

TEST_F(OrmenosTest, ASickleLostBeforeTheSaveIsLostAgainWithoutASecondExplosion)
{
    Ormenos* boss = Boss();
    // Losing the sickle makes one explosion and saves 1 as the last word.
    boss->UnequipAndExplodeSickle(true);
    EXPECT_EQ(Explosions(), 1u);
    const std::vector<uint8_t> state = Saved(*boss);
    EXPECT_EQ(LastWord(state), 1u);
    // Restoring a state where the sickle is lost marks it lost without another explosion.
    ExpectOnlyTheWholeStateSetsTheFlag<Ormenos>(
        state, 2, [](const Ormenos& restored) { return restored.IsSickleExploded(); });
    EXPECT_EQ(Explosions(), 1u);
}

TEST_F(OrmenosTest, TheEndOfTheCastIsSwallowedUntilTheTelekinesisFinished)
{
    Ormenos* boss = Boss();
    const Monster* foe = Bystander("Hero", 0, 15, TeamManager::DefaultPlayerTeam());
    auto* rock = ObjectManager::Instance().CreateObjectFromFile<ProjectileTelekinesis>(kRock);
    rock->SetMeshBoundingBox(ABBox({-1, -1, -1}, {1, 1, 1}));
    TheWorld().AddEntity(rock, WorldAt(Vec3(3, 0, 0)), false);
    auto* lift = ObjectManager::Instance().CreateObjectFromFile<Skill_AttackTelekinesis>(
        "Records/Skills/Lift.dbr");
    ControllerOf(*boss).SetState(
        "Attack", ControllerAIStateData(foe->GetObjectId(), 0, lift->GetObjectId(), WorldVec3()));
    // The swipe starts a lift that is not yet finished. The state is set to "Attack" with the lift
    // as its skill.
    lift->SwipeAction(*boss, Name::Create("Swipe"), foe->GetObjectId(), At(0, 15));
    ASSERT_FALSE(lift->IsTelkineFinished());

    // The end of the cast is swallowed while the telekinesis runs. After Cancel, the same event
    // moves the boss on.
    Event(*boss, "End");
    EXPECT_EQ(StateOf(*boss), "Attack");
    lift->Cancel(*boss);
    Event(*boss, "End");
    EXPECT_NE(StateOf(*boss), "Attack");
}

class MegalesiosTest : public ScriptedBossFixture {
protected:
    void SetUp() override
    {
        ScriptedBossFixture::SetUp();
        bursts = SkillObject("Bursts");
        burn = SkillObject("Burn");
    }

    Megalesios* Boss()
    {
        Megalesios* boss = Thinking<Megalesios, ControllerMegalesios>("Megalesios", 0, 0);
        Brain(*boss).SetSpecialAttack5Skill(bursts, 0, 1500, 100, SkillUseRange_None);
        Brain(*boss).SetSpecialAttackSkill(burn, 0, 2500, 100, SkillUseRange_None);
        return boss;
    }
    MegalesiosConduit* Conduit(float x)
    {
        return Thinking<MegalesiosConduit, ControllerMegalesiosConduit>("Conduit", x, 0);
    }
    static ControllerMonster& Brain(const Character& character)
    {
        return ControllerOf<ControllerMonster>(character);
    }
    static const ControllerMegalesiosStateAttackConduit& Burning(const Character& boss)
    {
        return *static_cast<const ControllerMegalesiosStateAttackConduit*>(
            Brain(boss).GetState("AttackConduit"));
    }

    uint32_t bursts = 0, burn = 0;
};

TEST_F(MegalesiosTest, TheQuestLaunchesTheBurstsThenTheConduitBurnsUntilItDies)
{
    Megalesios* boss = Boss();
    MegalesiosConduit* conduit = Conduit(6);
    EXPECT_TRUE(boss->IsInvincible());
    // The quest's use of the bursts skill ends, and the next updates find the conduit and burn it.
    ControllerOf(*boss).QuestCommandUseSkill(bursts, 0, false);
    Event(*boss, "End");
    Brain(*boss).Update(100);
    EXPECT_EQ(Burning(*boss).GetConduit(), conduit->GetObjectId());

    // The conduit's death ends the burning, marks it destroyed and takes away the boss's
    // invincibility.
    conduit->SetLifeState(LifeState_Dead);
    Brain(*boss).Update(100);
    EXPECT_EQ(StateOf(*boss), "Idle");
    EXPECT_TRUE(boss->IsConduitDestroyed());
    EXPECT_FALSE(boss->IsInvincible());
}

TEST_F(MegalesiosTest, AQuestSkillHoldsTheNextStrikeAndAFarConduitIsNeverFound)
{
    Megalesios* boss = Boss();
    // The conduit stands 2.5 past the view distance, so 20 frames of burning never find it.
    Conduit(ControllerOf(*boss).GetViewDistance() + 2.5f);
    ControllerOf(*boss).QuestCommandUseSkill(bursts, 0, false);
    Event(*boss, "End");
    for (int frame = 0; frame < 20 && StateOf(*boss) == "AttackConduit"; ++frame)
        Brain(*boss).Update(100);
    EXPECT_EQ(StateOf(*boss), "AttackConduit");
    EXPECT_EQ(Burning(*boss).GetConduit(), 0u);

    // A quest skill sets the burn timer to 1000000, holding the next strike, and the boss switches
    // to the quest state.
    ControllerOf(*boss).QuestCommandUseSkill(burn, 0, false);
    EXPECT_EQ(Burning(*boss).GetAttackTimer(), 1000000);
    EXPECT_EQ(StateOf(*boss), "QuestUseSkill");
    EXPECT_FALSE(boss->IsInvincible());
}

TEST_F(MegalesiosTest, BothFlagsAreSavedShortStatesLeaveThemFalseAndTheStartupHeedsThem)
{
    Megalesios* boss = Boss();
    boss->SetLaunched(true);
    const std::vector<uint8_t> launched = Saved(*boss);
    // The second-to-last word holds the launched flag and the last word the conduit flag.
    EXPECT_EQ(LastWord(launched, 1), 1u);
    EXPECT_EQ(LastWord(launched), 0u);

    std::vector<uint8_t> both = launched;
    // The byte set to 7 is the first byte of the last word, which is the conduit flag.
    both[both.size() - 4] = 7; // any non-zero word is true
    const std::vector<uint8_t> oneWord(launched.begin(), launched.end() - 4);
    const std::vector<uint8_t> noWord(launched.begin(), launched.end() - 8);
    // Each row lists a name, the saved bytes, and the expected launched and destroyed flags. A
    // state cut short by one word keeps launched and leaves destroyed false. Cut by two words,
    // both are false.
    const std::tuple<const char*, std::vector<uint8_t>, bool, bool> rows[] = {
        {"both", both, true, true},
        {"launched", launched, true, false},
        {"one word", oneWord, true, false},
        {"no word", noWord, false, false}};
    for (const auto& [name, bytes, launchedFlag, destroyed] : rows) {
        SCOPED_TRACE(name);
        const auto restored = Restored<Megalesios>(bytes);
        EXPECT_EQ(restored->IsLaunched(), launchedFlag);
        EXPECT_EQ(restored->IsConduitDestroyed(), destroyed);
    }

    // A launched boss goes from Startup to burning the conduit, and with the conduit destroyed it
    // goes to Idle instead.
    Brain(*boss).SetState("Startup", ControllerAIStateData());
    EXPECT_EQ(StateOf(*boss), "AttackConduit");
    boss->SetConduitDestroyed(true);
    Brain(*boss).SetState("Startup", ControllerAIStateData());
    EXPECT_EQ(StateOf(*boss), "Idle");
}

} // namespace
} // namespace GAME::Test
