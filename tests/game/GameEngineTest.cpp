/*
 * Checks GameEngine's lifecycle, its settings read from the settings record, the proxy pools,
 * tutorial unlocks, the order of frame steps, and the damage and experience rules. Most tests call
 * Start with extra settings lines or write records into the test database, and some shut the
 * objects down and start again within one test so a changed record is read afresh. Results are
 * read back through Game(), the object manager's history, captured packets and events heard on the
 * event manager. Shutdown is expected to tolerate repeated calls and to destroy game objects
 * before the skill profiles they use.
 */
#include "game/GameEngine.h"

#include "characters/CharacterBio.h"
#include "characters/Monster.h"
#include "characters/Player.h"
#include "combat/CombatAttributeType.h"
#include "core/DialogManager.h"
#include "core/GameEvents.h"
#include "engine/ABBox.h"
#include "engine/AmbianceManager.h"
#include "engine/Coords.h"
#include "engine/EventManager.h"
#include "engine/GameInfo.h"
#include "engine/InstanceGroupManager.h"
#include "engine/LoadTable.h"
#include "engine/Name.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/ActivityManager.h"
#include "game/GameActivity.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEngineServerServicesModule.h"
#include "multiplayer/PlayerManagerServer.h"
#include "skills/SkillProfile.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/GameEngineFixture.h"
#include "tests/support/HeardEvents.h"
#include "tests/support/Must.h"
#include "tests/support/Records.h"
#include "tests/support/SampleDatabase.h"
#include "world/GameCamera.h"
#include "world/Proxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GAME::Test {
namespace {

using GameEngineLifeCycle = GameEngineFixture;

TEST_F(GameEngineLifeCycle, InitializeAndShutdownAreIdempotent)
{
    // Shuts down the fixture's engine first, so this test starts it itself.
    ShutdownObjects();
    EXPECT_EQ(gGameEngine, nullptr);

    Start();
    GameEngine* first = gGameEngine;
    // Initializing an engine that is already running keeps the same GameEngine.
    InitializeObjects();
    EXPECT_EQ(gGameEngine, first);

    ShutdownObjects();
    // A second shutdown is harmless and leaves no engine.
    ShutdownObjects();
    EXPECT_EQ(gGameEngine, nullptr);
}

TEST_F(GameEngineLifeCycle, AClientRunsNoServerServices)
{
    Start();
    // The full server object is kept so later checks can compare pointers.
    GameEngineServerServicesModuleBase* fullServer = Game().GetServerServices();
    Game().SetAsNetworkClient();
    EXPECT_NE(Game().GetServerServices(), fullServer);
    EXPECT_EQ(Game().GetPlayerManagerServer(), nullptr);
    EXPECT_FALSE(Game().IsServerOrSingle());
    Game().SetAsNetworkStub();
    // The stub role restores the same full server object the engine started with.
    EXPECT_EQ(Game().GetServerServices(), fullServer);
}

TEST_F(GameEngineLifeCycle, AMarketSoundThatIsNoSoundPakIsDroppedAtOnce)
{
    // The record named as the sale sound has class Decoration rather than a sound pak.
    database.WriteRecord("Records/Sounds/Odd.dbr", {"Class = Decoration"});
    Start({"marketSaleSound = Records/Sounds/Odd.dbr"});
    const auto& history = ObjectManager::Instance().GetDestroyHistory();
    ASSERT_FALSE(history.empty());
    // Start itself destroyed the wrong object, so its destroy entry is the most recent one.
    EXPECT_EQ(history.back().file, "Engine/ObjectManager");
    // Playing the sale sound with no sound left must still run.
    Game().PlayMarketSaleSound();
    ShutdownObjects();
    // Shutdown records no destroy from the game engine, since the sound was already gone.
    EXPECT_TRUE(std::none_of(history.begin(), history.end(), [](const auto& record) {
        return record.file == "Project/Game/GameEngine";
    })) << "no sale sound is left to destroy";
}

// Reads its profile's max level in its destructor, so seen ends at 7 only if the object is
// destroyed while the profile still stands.
struct ProfileReader : Object {
    ProfileReader(const SkillProfile* profile, uint32_t& seen) : profile(profile), seen(seen) {}
    ~ProfileReader() override { seen = profile->GetMaxLevel(); }
    const SkillProfile* profile;
    uint32_t& seen;
};

// A pet a game left behind, or a buff on it, would read freed profiles in the next game.
TEST_F(GameEngineLifeCycle, ShutdownDestroysTheGamesObjectsBeforeTheirSkillProfiles)
{
    Start();
    LoadTable table;
    // Gives the profile a max level of 7 for the destructor to read back.
    table.Parse("skillMaxLevel = 7", "skill.dbr");
    uint32_t seen = 0;
    ASSERT_TRUE(ObjectManager::Instance().RegisterObject(
        new ProfileReader(Game().LoadSkillResource(Name::Create("Kept.dbr"), table), seen)));
    ShutdownObjects();
    EXPECT_EQ(seen, 7u) << "destroyed while its profile still stood";
}

using GameEngineSettings = GameEngineFixture;

TEST_F(GameEngineSettings, RangesAnglesItemClassesAndSacks)
{
    Start({"CameraPitchDefault = 45", "magicalItemColor = ^y",
           "UICharWindowInventorySack0DimsX = 12", "UICharWindowInventorySack0DimsY = 5",
           "UICharWindowInventorySack1DimsX = 4", "UICharWindowInventorySack1DimsY = 6"});
    // No range is set, so the maximum range is 0.
    EXPECT_EQ(Game().GetMaximumRange(), 0.0f);
    // The pitch is stored in radians: 45 × 0.017453292 ≈ 0.7854.
    EXPECT_FLOAT_EQ(Game().GetCamera().GetCameraPitch(), 45.0f * 0.017453292f);

    // Seven is past the known classifications; it gets the common name class and no color text.
    const auto stray = static_cast<ItemClassification>(7);
    EXPECT_EQ(Game().GetItemTextClass(stray), GameTextClass::ItemNameCommon);
    EXPECT_EQ(Game().GetItemColorText(stray), L"");
    EXPECT_EQ(Game().GetItemColorText(ItemClassification_Magical), L"^y");

    EXPECT_EQ(Game().GetInventorySackDims(0), Vec2(12, 5));
    // Sack 1's size stands for every sack except 0, including 5 and −1.
    for (int32_t sack : {1, 5, -1})
        EXPECT_EQ(Game().GetInventorySackDims(sack), Vec2(4, 6)) << sack;
}

TEST_F(GameEngineSettings, DesignerVariablesAnswerExactNamesOnly)
{
    Start({"experienceEquation = ((monsterExperience*(1+(gameDifficultyDV*0.5))))"});
    Game().SetGameDifficulty(GameDifficulty_Legendary);
    // At Legendary the difficulty variable is 2, so 100 × (1 + 2 × 0.5) = 200.
    EXPECT_EQ(Game().CalculateExperienceReward(12, 100), 200u);

    float value = -1.0f;
    // The variables still hold the inputs of the last reward calculation: level 12, experience 100
    // and no players.
    for (const auto& [name, expected] : {std::pair{"gameDifficultyDV", 2.0f},
                                         {"monsterLevel", 12.0f},
                                         {"monsterExperience", 100.0f},
                                         {"numberOfPlayers", 0.0f}}) {
        EXPECT_TRUE(Game().GetDesignerVariable(name, value)) << name;
        EXPECT_EQ(value, expected) << name;
    }
    // A near miss, an extra suffix, an empty name or a change of case all fail and set the value
    // to 0.
    for (const char* name : {"gameDifficulty", "gameDifficultyDVx", "", "GameDifficultyDV"}) {
        value = -1.0f;
        EXPECT_FALSE(Game().GetDesignerVariable(name, value)) << name;
        EXPECT_EQ(value, 0.0f) << name;
    }
    // A null name is refused.
    EXPECT_FALSE(Game().GetDesignerVariable(nullptr, value));
}

TEST_F(GameEngineSettings, LootWeightsAreReadPerClassAndTruncatedTowardZero)
{
    Start({"noPrefixNoSuffixModifierChampion = 2.9", "bothPrefixSuffixModifierChampion = -1.5",
           "prefixOnlyModifierChampion = 3", "brokenOnlyModifierChampion = 1e12",
           "suffixOnlyModifierHeroChest = -7.99"});
    RandomizerWeightModifiers weights;
    Game().GetMonsterLootWeightModifiers(MonsterClassification_Champion, weights);
    // In the order none, both, prefix, suffix, broken: 2.9 becomes 2, −1.5 becomes −1, the suffix
    // weight is unset so 0, and 1e12 saturates at INT32_MAX.
    EXPECT_EQ(weights, (RandomizerWeightModifiers{2, -1, 3, 0, INT32_MAX}));

    Game().GetChestLootWeightModifiers(ChestClassification_Hero, weights);
    // −7.99 truncates to −7 in the suffix slot, and every other slot is reset to 0.
    EXPECT_EQ(weights, (RandomizerWeightModifiers{0, 0, 0, -7, 0}));

    RandomizerWeightModifiers untouched{1, 2, 3, 4, 5};
    // Out-of-range classifications leave the weights exactly as they were.
    Game().GetMonsterLootWeightModifiers(static_cast<MonsterClassification>(4), untouched);
    Game().GetChestLootWeightModifiers(static_cast<ChestClassification>(3), untouched);
    EXPECT_EQ(untouched, (RandomizerWeightModifiers{1, 2, 3, 4, 5}));
}

// The caps are kept between hits, so a change of difficulty or of the settings record must reach
// the next hit.
TEST_F(GameEngineSettings, DefenseCapsFollowTheDifficultyAndAReloadedRecord)
{
    Start({"monsterDefenseCap = 40;60;80", "playerDefenseCap = 50;70;90"});
    Player* player = Must(MakeMainPlayer());
    auto* monster =
        Must(static_cast<Character*>(ObjectManager::Instance().CreateObject("Monster")));
    const auto caps = [&] {
        return std::pair(monster->GetDefenseAttributeCap(), player->GetDefenseAttributeCap());
    };
    // Difficulty 0 takes the first entry of each list: 40 for monsters, 50 for players.
    EXPECT_EQ(caps(), std::pair(40.0f, 50.0f));
    gEngine->GetGameInfo().SetDifficulty(2);
    // Difficulty 2 takes the third entry: 80 and 90.
    EXPECT_EQ(caps(), std::pair(80.0f, 90.0f));
    // The rewritten record has only a monster list, and resetting the root reloads it.
    database.WriteRecord(kSettings, {"monsterDefenseCap = 45;65;85"});
    ObjectManager::Instance().GetDatabase().SetRoot(database.GetRoot());
    EXPECT_EQ(caps(), std::pair(85.0f, 0.0f)) << "an entry gone is no cap";
}

class GameEngineProxyPools : public CombatGameFixture {
protected:
    // Each proxy gets a unique id built from one word, so proxies differ only by that word.
    static Proxy* NewProxy(uint32_t word)
    {
        auto* proxy = static_cast<Proxy*>(ObjectManager::Instance().CreateObject("Proxy"));
        proxy->SetUniqueID(UniqueId(word, 0, 0, 1));
        return proxy;
    }

    // Registers a group of the given type whose members are the proxies' unique ids.
    static void AddGroup(const std::string& type, const std::string& name,
                         const std::vector<const Proxy*>& members)
    {
        std::vector<UniqueId> ids;
        for (const Proxy* proxy : members)
            ids.push_back(proxy->GetUniqueID());
        InstanceGroupManager::Instance().AddGroup(InstanceGroup(type, name, ids));
    }
};

TEST_F(GameEngineProxyPools, UnifiedPoolsAreSharedByGroupAndTheLaterWins)
{
    Proxy* a = NewProxy(1);
    Proxy* b = NewProxy(2);
    Proxy* patrol = NewProxy(3);
    Proxy* loner = NewProxy(4);
    AddGroup("Unified Proxies", "Crypt", {a, b});
    // Its first group is of another type; a unique group later still types it.
    AddGroup("Patrol Points", "Road", {patrol});
    AddGroup("Unique Proxies", "Road Camp", {patrol});

    EXPECT_EQ(Game().GetProxyType(a), GameEngine::ProxyType_Unified);
    EXPECT_EQ(Game().GetProxyType(patrol), GameEngine::ProxyType_Unique);
    EXPECT_EQ(Game().GetProxyType(loner), GameEngine::ProxyType_None);
    // Patrol is the only member of its unique group, so it is selected; the loner belongs to no
    // group.
    EXPECT_TRUE(Game().IsUniqueProxySelected(patrol)) << "the one member of its group";
    EXPECT_FALSE(Game().IsUniqueProxySelected(loner));
    uint32_t pool = 99;
    // No pool has been set yet, so the lookup fails.
    EXPECT_FALSE(Game().GetUnifiedProxyPool(a, pool));
    Game().SetUnifiedProxyPool(a, 3);
    Game().SetUnifiedProxyPool(b, 5);
    ASSERT_TRUE(Game().GetUnifiedProxyPool(a, pool));
    // A and b share the Crypt group, so b's later value 5 replaces a's 3.
    EXPECT_EQ(pool, 5u);

    Game().SetUnifiedProxyPool(patrol, 8);
    ASSERT_TRUE(Game().GetUnifiedProxyPool(patrol, pool));
    // A proxy of a unique group can still hold a pool.
    EXPECT_EQ(pool, 8u);

    Game().SetUnifiedProxyPool(loner, 1);
    pool = 99;
    EXPECT_FALSE(Game().GetUnifiedProxyPool(loner, pool));
    // A proxy in no group keeps no pool, and a failed lookup leaves the output at 99.
    EXPECT_EQ(pool, 99u);

    Game().ClearProxyInfo();
    // Clearing the proxy info drops every pool.
    EXPECT_FALSE(Game().GetUnifiedProxyPool(a, pool));
}

class TutorialHints : public CombatGameFixture {
protected:
    // Records each GameEvent_TutorialUnlock sent while the fixture lives.
    Heard<GameEvent_TutorialUnlock> heard{"GameEvent_TutorialUnlock"};
};

TEST_F(TutorialHints, QuietUnlockIsKeptOnceAndUnknownPagesAreIgnored)
{
    Game().UnlockTutorialPage(5, false);
    // Repeating the quiet unlock adds no second entry.
    Game().UnlockTutorialPage(5, false);
    // Page 5 is already unlocked, so this loud unlock sends no event.
    Game().UnlockTutorialPage(5, true);
    // Page 36 and UINT32_MAX lie outside the pages and are ignored.
    Game().UnlockTutorialPage(36, true);
    Game().UnlockTutorialPage(UINT32_MAX, true);
    EXPECT_EQ(Game().GetTutorialUnlockList(), std::vector<int32_t>{5});
    EXPECT_TRUE(heard.events.empty());

    Game().UnlockAllTutorials();
    EXPECT_EQ(Game().GetTutorialUnlockList().size(), 36u);
    // There are 36 pages; page 5 was already unlocked, so 35 events are sent.
    EXPECT_EQ(heard.events.size(), 35u);
}

using GameEngineFrame = CombatGameFixture;

// What OrderProbe saw when the activities ran, read back after the frame.
struct StepSnapshot {
    bool ran = false;
    bool masteryPageUnlocked = false;
    uint32_t ambienceUpdates = 0;
    size_t packetsSent = 0;
};

// An activity that captures engine state at the moment activities update, then reports itself
// finished.
class OrderProbe : public GameActivity {
public:
    explicit OrderProbe(StepSnapshot& seen) : seen(seen) {}
    void Update(int) override
    {
        const std::vector<int32_t>& pages = gGameEngine->GetTutorialUnlockList();
        seen.ran = true;
        // Page 32 is the page the masteryPageUnlocked field stands for.
        seen.masteryPageUnlocked = std::find(pages.begin(), pages.end(), 32) != pages.end();
        seen.ambienceUpdates = AmbianceManager::Instance().GetPositionUpdateCount();
        seen.packetsSent = gEngine->GetNetworkConnectionManager().GetSentPackets().size();
    }
    void Render(GraphicsCanvas&) override {}
    bool IsFinished() override { return seen.ran; }

private:
    StepSnapshot& seen;
};

TEST_F(GameEngineFrame, StepsRunInTheirFixedOrder)
{
    gEngine->GetGameInfo().SetDifficulty(2); // the server's balance level changes on frame one
    Game().SetAsNetworkServer();
    Player* player = MakeMainPlayer();
    gEngine->GetWorld()->SetCoords(player, WorldCoords(0, Coords::FromTranslation(Vec3(1, 0, 1))));
    // Entering the main player announced him; only the frame's own packets count.
    gEngine->GetNetworkConnectionManager().ClearSentPackets();
    // Unspent mastery points are what the tutorial hint step unlocks page 32 for.
    Game().SetUnspentMasteryPoints(9);
    // Resets the ambience count to 0 so the frame's single update shows.
    AmbianceManager::Instance().Reset();
    StepSnapshot seen;
    ActivityManager::Get().InstallActivity(new OrderProbe(seen));

    Game().Update(16);
    ASSERT_TRUE(seen.ran);
    EXPECT_TRUE(seen.masteryPageUnlocked) << "tutorial hints come before the activities";
    EXPECT_EQ(seen.ambienceUpdates, 0u) << "ambience comes after the activities";
    EXPECT_EQ(seen.packetsSent, 0u) << "the server services come last";
    // The ambience update happened after the activities within the same frame.
    EXPECT_EQ(AmbianceManager::Instance().GetPositionUpdateCount(), 1u);
    EXPECT_GE(gEngine->GetNetworkConnectionManager().GetSentPackets().size(), 1u);
    // The count is reset again so other tests start at 0.
    AmbianceManager::Instance().Reset();
}

// A second personal portal is asked about; only the portal's own answer is taken by the frame.
TEST_F(GameEngineFrame, PortalAnswersAreTakenOnlyWhileThePortalQuestionIsOpen)
{
    Game().SetAsNetworkServer();
    Player* player = MakeMainPlayer();
    gEngine->GetWorld()->SetCoords(player, WorldCoords(0, Coords::FromTranslation(Vec3(3, 0, 4))));
    DialogManager& dialogs = Game().GetDialogManager();

    Game().CreateFixedItemTeleport(); // no portal yet: made at once
    std::vector<std::unique_ptr<CreateItemTeleportPacket>> sent =
        TakeSent<CreateItemTeleportPacket>();
    ASSERT_EQ(sent.size(), 1u);

    // An entry owned by the player makes each later call find an owned portal and ask instead of
    // creating.
    Game().GetTeleportInfoList().push_back({sent[0]->objectId, player->GetObjectId(), {}, "old"});
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        Game().CreateFixedItemTeleport();
        ASSERT_EQ(dialogs.GetNumDialog(), 1u);
        EXPECT_EQ(dialogs.PeekTopDialog().party, DialogManager::PartyFixedItemTeleport);
        // Only the dialog is removed; the engine's question stays open, and the frame still takes
        // the portal answer.
        dialogs.RemoveTopDialog();
        // A market answer queued ahead of the portal's shows that the frame takes only the portal
        // answer.
        dialogs.AddResponse({DialogManager::PartyMarket, true});
        dialogs.AddResponse({DialogManager::PartyFixedItemTeleport, answer});
        Game().Update(16);
        EXPECT_EQ(dialogs.GetNumResponsesFor(DialogManager::PartyFixedItemTeleport), 0u);
        EXPECT_EQ(dialogs.GetNumResponsesFor(DialogManager::PartyMarket), 1u);
        // A yes creates the new portal and sends its packet; a no sends nothing.
        EXPECT_EQ(TakeSent<CreateItemTeleportPacket>().size(), answer ? 1u : 0u);
        // Takes the market answer, so each round starts with an empty queue.
        dialogs.GetResponseFor(DialogManager::PartyMarket);
    }
    // Without an open question the portal's answers stay for whoever asked.
    dialogs.AddResponse({DialogManager::PartyFixedItemTeleport, true});
    Game().Update(16);
    EXPECT_EQ(dialogs.GetNumResponsesFor(DialogManager::PartyFixedItemTeleport), 1u);
}

using GameEngineRules = CombatGameFixture;

// Creates by class name and casts unchecked; the name must name a T.
template <class T> T* Make(const char* className)
{
    return static_cast<T*>(ObjectManager::Instance().CreateObject(className));
}

TEST_F(GameEngineRules, APetsDamageIsCreditedToItsMaster)
{
    Monster* victim = Make<Monster>("Monster");
    Player* master = Make<Player>("Player");
    Monster* pet = Make<Monster>("Monster");
    pet->SetLeader(master->GetObjectId());
    const uint32_t victimId = victim->GetObjectId();

    // The pet's 10 and 20 go to its master, and the unknown attacker 999 keeps its own 5.
    Game().RegisterDamage(victimId, pet->GetObjectId(), 10.0f);
    Game().RegisterDamage(victimId, 999, 5.0f);
    Game().RegisterDamage(victimId, pet->GetObjectId(), 20.0f);
    Game().RegisterDamage(victimId, master->GetObjectId(), 15.0f);

    // Master 10 + 20 + 15 = 45, the pet nothing, total 50, share 45 / 50 = 0.9.
    EXPECT_EQ(Game().GetDamageByAttacker(master->GetObjectId(), victimId), 45.0f);
    EXPECT_EQ(Game().GetDamageByAttacker(pet->GetObjectId(), victimId), 0.0f);
    EXPECT_EQ(Game().GetTotalDamageDone(victimId), 50.0f);
    EXPECT_FLOAT_EQ(Game().GetPlayerDamagePercent(master->GetObjectId(), victimId), 0.9f);
    EXPECT_EQ(Game().GetPlayerDamagePercent(master->GetObjectId(), 12345), 0.0f);

    // A player as victim gets no damage entry.
    Game().RegisterDamage(master->GetObjectId(), victimId, 30.0f);
    EXPECT_EQ(Game().GetTotalDamageDone(master->GetObjectId()), 0.0f) << "players keep no entry";
}

TEST_F(GameEngineRules, OnlyTheAuthorityKeepsDamageAndADeathClearsIt)
{
    Game().SetAsNetworkClient();
    // A client registers no damage.
    Game().RegisterDamage(40, 41, 10.0f);
    EXPECT_EQ(Game().GetTotalDamageDone(40), 0.0f);
    Game().SetAsNetworkStub();
    Game().RegisterDamage(40, 41, 10.0f);
    Game().SetAsNetworkClient();
    // Damage kept in the stub role survives a removal made in the client role.
    Game().RemoveDamageEntry(40);
    EXPECT_EQ(Game().GetTotalDamageDone(40), 10.0f);

    Game().SetAsNetworkStub();
    Monster* victim = Make<Monster>("Monster");
    victim->Load(Record("experiencePoints = 80"));
    Game().RegisterDamage(victim->GetObjectId(), 7, 3.0f);
    GameEvent_CreatureDeath death;
    death.killerId = 7;
    // A death clears the entry both for a loaded monster and for id 40, which names no object.
    for (uint32_t victimId : {victim->GetObjectId(), 40u}) {
        death.victimId = victimId;
        EventManager::Instance().Send("GameEvent_CreatureDeath", death);
        EXPECT_EQ(Game().GetTotalDamageDone(victimId), 0.0f) << victimId;
    }
}

TEST_F(GameEngineRules, AKillPaysTheLocalPlayerHisShareAndClearsTheEntry)
{
    database.WriteRecord("Records/Levels.dbr",
                         {"experienceLevelEquation = (playerLevel*1000)", "maxPlayerLevel = 50"});
    Player* player = MakeMainPlayer();
    player->Load(Record("levelFileName = Records/Levels.dbr"));
    PlayerNetBasicInfo record;
    record.playerId = player->GetObjectId();
    // The player is registered with the server's player manager.
    Game().GetPlayerManagerServer()->HandleNewPlayer(record);
    Monster* pet = Make<Monster>("Monster");
    pet->SetLeader(player->GetObjectId());
    Monster* victim = Make<Monster>("Monster");
    victim->Load(Record("charLevel = 10\nexperiencePoints = 250"));
    const uint32_t victimId = victim->GetObjectId();

    // The player and pet make 40 of 80, half the damage; the 40 from id 999 dilutes the share.
    Game().RegisterDamage(victimId, player->GetObjectId(), 30.0f);
    Game().RegisterDamage(victimId, pet->GetObjectId(), 10.0f);
    Game().RegisterDamage(victimId, 999, 40.0f);
    const uint32_t before = player->GetExperiencePoints();
    GameEvent_CreatureDeath death;
    death.victimId = victimId;
    death.killerId = pet->GetObjectId();
    EventManager::Instance().Send("GameEvent_CreatureDeath", death);

    // Half of the monster's 250 experience is 125, paid even though the pet made the kill.
    EXPECT_EQ(player->GetExperiencePoints() - before, 125u);
    EXPECT_EQ(Game().GetTotalDamageDone(victimId), 0.0f);
}

// The level's raider and warrior, and the database's unplaced ones, pay alike at every
// difficulty; a hero made again three times is still one player, a lone hero's balance.
TEST_F(GameEngineRules, AKillInABareGamePaysTheKillerWhatTheLevelPays)
{
    // Shuts down so the database root can switch to the sample database before each Start.
    ShutdownObjects();
    ObjectManager& objects = ObjectManager::Instance();
    ASSERT_TRUE(objects.GetDatabase().SetRoot(SampleDatabase()));
    const struct {
        const char* record;
        uint32_t experience;
    } kills[] = {
        {"Records/Creatures/Monster/Village/JackalmanRaider.dbr", 250},
        {"Records/Creatures/Monster/Jackalman/JackalmanRaider.dbr", 250},
        {"Records/Creatures/Monster/Village/JackalmanWarrior.dbr", 350},
        {"Records/Creatures/Monster/Jackalman/JackalmanWarrior.dbr", 350},
    };
    struct OwnWorld {
        // Swaps in a fresh world; the destructor destroys all objects and restores the old world
        // even when an ASSERT leaves the test early.
        std::unique_ptr<World> before = gEngine->SetWorld(std::make_unique<World>());
        ~OwnWorld()
        {
            ObjectManager::Instance().DestroyAllObjects();
            gEngine->SetWorld(std::move(before));
        }
    } own;
    World& world = *gEngine->GetWorld();
    world.CreateRegion(1, {0, 0, 0}, ABBox({-20, -10, -20}, {20, 10, 20}));
    // Each frame runs the engine frame and then the game update, 33 ms apiece.
    const auto play = [this](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            gEngine->RunFrame(33);
            Game().Update(33);
        }
    };
    for (uint32_t difficulty : {0u, 1u, 2u}) {
        gEngine->GetGameInfo().SetDifficulty(difficulty);
        Start();
        // The hero is made four times per difficulty to show that each remake still counts as one
        // player.
        for (int made = 0; made < 4; ++made) {
            auto* hero = objects.CreateObjectFromFile<Player>("Records/Creatures/PC/Hero.dbr");
            ASSERT_TRUE(hero != nullptr && world.AddEntity(hero, WorldCoords{1, Coords()}, false));
            Game().GetPlayerManagerClient()->SetMainPlayer(hero->GetObjectId());
            hero->SetIsControllingCharacter(true);
            hero->InitialUpdate();
            play(1);
            EXPECT_EQ(Game().GetPlayerManagerServer()->GetPlayers(),
                      std::vector<uint32_t>{hero->GetObjectId()});
            EXPECT_EQ(Game().GetPlayerManagerClient()->GetAllPlayersInGame(),
                      std::vector<uint32_t>{hero->GetObjectId()});
            // Balance difficulty is 1 + 6 × difficulty: 1, 7 and 13.
            EXPECT_EQ(Game().GetBalanceDifficulty(), 1 + 6 * static_cast<int32_t>(difficulty));
            for (const auto& kill : kills) {
                auto* monster = Must(objects.CreateObjectFromFile<Monster>(kill.record));
                world.AddEntity(monster, WorldCoords{1, Coords::FromTranslation({3, 0, 0})}, false);
                monster->InitialUpdate();
                monster->GetCharacterBio().Update(*monster, 0);
                const uint32_t had = hero->GetExperiencePoints();
                monster->GetCombatManager().SetAttacker(hero->GetObjectId());
                // One point past the monster's life, credited to the hero, makes the hit lethal.
                monster->GetCombatManager().ApplyDamage(monster->GetCurrentLife() + 1.0f, {},
                                                        CombatAttributeType_Physical);
                // Three frames let the death be handled and the experience paid.
                play(3);
                EXPECT_FALSE(monster->IsAlive()) << kill.record;
                // Experience × (2 + difficulty) / 2: a warrior at difficulty 1 pays 350 × 3 / 2 =
                // 525, a raider at difficulty 2 pays 250 × 4 / 2 = 500.
                EXPECT_EQ(hero->GetExperiencePoints() - had, kill.experience * (2 + difficulty) / 2)
                    << kill.record << " at difficulty " << difficulty << ", hero " << made;
            }
            // The hero is removed and destroyed at once, so the next remake starts from no
            // players.
            world.RemoveEntity(hero);
            objects.DestroyObjectEx(hero, __FILE__, __LINE__);
            objects.ProcessDestroyedObjects();
        }
        objects.DestroyAllObjects();
        ShutdownObjects();
    }
}

TEST_F(GameEngineRules, DamageSummingToNothingGivesNoShare)
{
    Game().RegisterDamage(40, 41, 0.0f);
    Game().RegisterDamage(40, 42, 0.0f);
    // Damage summing to zero gives a share of 0 rather than a division by zero.
    EXPECT_EQ(Game().GetPlayerDamagePercent(41, 40), 0.0f);
    Game().RegisterDamage(50, 41, 5.0f);
    // Plus 5 and minus 5 also sum to zero.
    Game().RegisterDamage(50, 42, -5.0f);
    EXPECT_EQ(Game().GetPlayerDamagePercent(41, 50), 0.0f);
}

TEST_F(GameEngineSettings, ExperienceRewardIsTheEquationRoundedHalfUpAndNeverNegative)
{
    const struct {
        const char* equation;
        uint32_t experience, expected;
    } rows[] = {{"", 250u, 250u},
                {"(0-3)", 250u, 0u},
                {"(monsterExperience*0.5)", 5u, 3u},
                {"(monsterExperience*0.5)", 4u, 2u},
                {"(monsterLevel*1000000000000)", 1u, UINT32_MAX}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.equation);
        ShutdownObjects();
        // The row without an equation runs first and writes nothing, so it sees the settings as
        // the database already holds them.
        if (row.equation[0] != '\0')
            database.WriteRecord(kSettings, {std::string("experienceEquation = ") + row.equation});
        // Resetting the root makes the next Start read the rewritten record.
        ObjectManager::Instance().GetDatabase().SetRoot(database.GetRoot());
        Start();
        EXPECT_EQ(Game().CalculateExperienceReward(10, row.experience), row.expected);
    }
}

TEST_F(GameEngineSettings, DeathPenaltyReadsTheKillerClampsAndSaturates)
{
    Start({"deathPenaltyEquation = ((monsterLevel*10)+currentPlayerLevel)", "deathPenaltyMin = 5",
           "deathPenaltyMax = 2147483647"});
    Player* player = Make<Player>("Player");
    player->Load(Record("charLevel = 3"));
    Monster* killer = Make<Monster>("Monster");
    killer->Load(Record("charLevel = 7"));
    // Killer level 7 and player level 3: 7 × 10 + 3 = 73.
    EXPECT_EQ(Game().GetPlayerDeathExperiencePenalty(player, killer->GetObjectId()), 73);
    // Without a killer the monster level reads 0.
    EXPECT_EQ(Game().GetPlayerDeathExperiencePenalty(player, 0), 5) << "3, raised to the minimum";
    Monster* boss = Make<Monster>("Monster");
    boss->Load(Record("charLevel = 1000000000"));
    // A level of 1e9 times 10 overflows and saturates at INT32_MAX.
    EXPECT_EQ(Game().GetPlayerDeathExperiencePenalty(player, boss->GetObjectId()), INT32_MAX);
}

TEST_F(GameEngineSettings, CrossedDeathPenaltyBoundsGiveTheMaximum)
{
    Start({"deathPenaltyEquation = (currentPlayerLevel*10)", "deathPenaltyMin = 100",
           "deathPenaltyMax = 50"});
    Player* player = Make<Player>("Player");
    player->Load(Record("charLevel = 3"));
    // The minimum 100 exceeds the maximum 50, and the result 30 comes out as 50, the maximum.
    EXPECT_EQ(Game().GetPlayerDeathExperiencePenalty(player, 0), 50);
}

// Arguments outside the tables are refused or answered empty, never read from beyond them.
TEST_F(GameEngineRules, ConstantTables)
{
    // Takes plain ints so values past the enum can be passed in.
    auto check = [&](int requested, int current) {
        return Game().CheckPlayerAction(static_cast<CharacterActionType>(requested),
                                        static_cast<CharacterActionType>(current));
    };
    EXPECT_EQ(check(12, 8), CharacterActionPermission_Allow);
    EXPECT_EQ(check(8, 12), CharacterActionPermission_Refuse);
    EXPECT_EQ(check(1, 14), CharacterActionPermission_AskController);
    // Action 20 lies outside the table whether it is the requested or the current action, and both
    // give Refuse.
    EXPECT_EQ(check(20, 0), CharacterActionPermission_Refuse);
    EXPECT_EQ(check(4, 20), CharacterActionPermission_Refuse);

    EXPECT_EQ(Game().GetClassTag(7, 6), "tagCClass15");
    // A class index of 8 in either position, or UINT32_MAX, gives an empty tag.
    EXPECT_EQ(Game().GetClassTag(8, 0), "");
    EXPECT_EQ(Game().GetClassTag(0, 8), "");
    EXPECT_EQ(Game().GetClassTag(UINT32_MAX), "");

    EXPECT_EQ(Game().GetMonsterRaceTagPlural("Device"), "tagRace12P");
    EXPECT_EQ(Game().GetMonsterRaceTagSingular("demon"), "noTagUnknownRace");

    EXPECT_EQ(Game().GetSkillMasteryLevel(3), 0u) << "no tiers, no requirement";
}

TEST_F(GameEngineSettings, MasteryTiersRepeatTheLastLevel)
{
    Start({"skillMasteryTierLevel = 1;10;20"});
    // Reads tier n − 1: 0 gives 0 and 2 gives 10, while 7, past the three entries, repeats the
    // last value, 20.
    EXPECT_EQ(Game().GetSkillMasteryLevel(0), 0u);
    EXPECT_EQ(Game().GetSkillMasteryLevel(2), 10u);
    EXPECT_EQ(Game().GetSkillMasteryLevel(7), 20u);
}

TEST_F(GameEngineRules, PickObjectChoosesOnlyAllowedCandidates)
{
    // Every candidate is excluded, and an empty list also gives 0.
    EXPECT_EQ(Game().PickObject({4, 5}, {5, 4}), 0u);
    EXPECT_EQ(Game().PickObject({}, {}), 0u);
    EXPECT_EQ(Game().PickObject({4, 5, 6}, {4, 6}), 5u);
    // Repeated draws show the random pick only ever lands on allowed ids, and the seed stays
    // between 1 and 32767.
    for (int i = 0; i < 50; ++i) {
        const uint32_t picked = Game().PickObject({1, 2, 3}, {2});
        EXPECT_TRUE(picked == 1 || picked == 3) << picked;
        const int32_t seed = Game().GetRandomSeed();
        EXPECT_GE(seed, 1);
        EXPECT_LE(seed, 32767);
    }
}

} // namespace
} // namespace GAME::Test
