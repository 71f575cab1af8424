/*
 * Exercises the client and server player managers, the party manager and party consent, death
 * penalties on a hero's experience, the server's balance level, and bonus sharing, each on a
 * GameEngineFixture that writes its own database records. Deliver stands in for the network: it
 * drains what the engine sent, decodes each packet and dispatches it to the engine's inbound
 * interface, so a test can play the other machine. Client-side tests feed PlayerNetBasicInfo lists
 * and heartbeats into a PlayerManagerClient and read back names, levels and parties. Server-side
 * tests drive a PlayerManagerServer or its services module and inspect what TakeSent collects. In
 * the ids used here the leading hex digit matches the host number, which is what host lookups and
 * RemovePlayerFromGame go by.
 */
#include "multiplayer/PartyManager.h"

#include "multiplayer/BonusPackets.h"
#include "multiplayer/DeathPenaltyPacket.h"
#include "multiplayer/GameEngineClientServicesModule.h"
#include "multiplayer/GameEngineInboundInterface.h"
#include "multiplayer/GameEngineOutboundInterface.h"
#include "multiplayer/GameEnginePackets.h"
#include "multiplayer/GameEngineServerServicesModule.h"
#include "multiplayer/InboundPacketDispatcher.h"
#include "multiplayer/PartyConsent.h"
#include "multiplayer/PartyPackets.h"
#include "multiplayer/PlayerInfoPackets.h"
#include "multiplayer/PlayerManagerClient.h"
#include "multiplayer/PlayerManagerServer.h"

#include "characters/Bonus.h"
#include "characters/Player.h"
#include "core/DialogManager.h"
#include "core/PlayerInfo.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "quests/RewardActions.h"
#include "tests/multiplayer/WireBytes.h"
#include "tests/support/GameEngineFixture.h"
#include "tests/support/Must.h"
#include "tests/support/PlayerListRecords.h"
#include "tests/support/Records.h"
#include "world/FixedItemTeleport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace GAME {
namespace {

using GAME::Test::ListedPlayer;

// A heartbeat for one player; level and party default to 0, which later tests use as a stale
// party.
PlayerNetHeartbeatInfo Beat(uint32_t id, uint32_t level = 0, int32_t party = 0)
{
    PlayerNetHeartbeatInfo beat;
    beat.playerId = id;
    beat.level = level;
    beat.partyId = party;
    return beat;
}

// What this machine sent, carried out here as another machine's word.
void Deliver()
{
    // TakeSentBytes drains the outbox, so each sent packet is delivered once.
    for (const std::vector<uint8_t>& bytes : GAME::Test::TakeSentBytes()) {
        std::unique_ptr<NetPacket> packet = ConnectionManager::DecodePacket(bytes);
        // A fatal failure here returns from Deliver only; the calling test goes on with whatever
        // was already dispatched.
        ASSERT_NE(packet, nullptr);
        // Dispatch reports whether the inbound interface handled the packet, and every delivered
        // packet must be handled.
        EXPECT_TRUE(InboundPacketDispatcher::Dispatch(
            *packet, *GameEngine::Get().GetInboundNetworkInterface()));
    }
}

class ClientPlayers : public GAME::Test::GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        // Start runs after the fixture's own set-up, with no extra game settings.
        Start();
    }

    Player* MakePlayer(uint32_t id, uint32_t level)
    {
        Player* player = GAME::Test::MakePlayerObject(id);
        // The level comes from a loaded charLevel record; a null player is passed back for the
        // caller to check.
        if (player != nullptr)
            player->Load(GAME::Test::Record("charLevel = " + std::to_string(level)));
        return player;
    }

    PlayerManagerClient players;
};

TEST_F(ClientPlayers, AnswersLookUpsByIdHostAndName)
{
    players.HandlePlayerUpdate(
        {ListedPlayer(0x10000001, L"Ana"), ListedPlayer(0x20000001, L"Bob")});

    EXPECT_EQ(players.GetAllPlayersInGame(), (std::vector<uint32_t>{0x10000001, 0x20000001}));
    EXPECT_EQ(players.GetPlayerName(0x20000001), L"Bob");
    // An unknown id gets a placeholder name rather than an empty one.
    EXPECT_EQ(players.GetPlayerName(0x50000001), L"ErrorName");
    // Host 2 finds 0x20000001; host 3 has nobody listed and gives 0.
    EXPECT_EQ(players.GetPlayerIdFromHostId(2), 0x20000001u);
    EXPECT_EQ(players.GetPlayerIdFromHostId(3), 0u);

    // Name lookup ignores case and surrounding quotes but needs the whole name: a lone opening
    // quote or a prefix finds nobody.
    EXPECT_EQ(players.GetPlayerWithName(L"bOB"), 0x20000001u);
    EXPECT_EQ(players.GetPlayerWithName(L"\"ana\""), 0x10000001u);
    EXPECT_EQ(players.GetPlayerWithName(L"\"B"), 0u);
    EXPECT_EQ(players.GetPlayerWithName(L"Bo"), 0u);
}

TEST_F(ClientPlayers, HeartbeatsRefreshOthersButNeverTheLocalPlayer)
{
    // This machine's player, though this manager has not been told its main player.
    Game().GetPlayerManagerClient()->SetMainPlayer(0x10000001);
    players.HandlePlayerUpdate(
        {ListedPlayer(0x10000001, L"Ana"), ListedPlayer(0x20000001, L"Bob")});

    players.HandlePlayerHeartbeatInbound({Beat(0x10000001, 40), Beat(0x20000001, 9)});

    // Only Bob takes the beat's level. The local player's record keeps 0, because the skip goes by
    // the game's main player rather than by this manager's.
    EXPECT_EQ(players.GetPlayerInfo(0x10000001).level, 0u);
    EXPECT_EQ(players.GetPlayerInfo(0x20000001).level, 9u);
}

TEST_F(ClientPlayers, PlayerInfoCountsOnlyPlayersThatExist)
{
    // Three of the four listed players have objects, at levels 4, 9 and 10; 0x10000004 has none
    // and is left out of every figure.
    MakePlayer(0x10000001, 4);
    MakePlayer(0x10000002, 9);
    MakePlayer(0x10000003, 10);
    players.HandlePlayerUpdate({ListedPlayer(0x10000001, L"A"), ListedPlayer(0x10000002, L"B"),
                                ListedPlayer(0x10000003, L"C"), ListedPlayer(0x10000004, L"Gone")});
    PlayerInfo info;
    // A preset difficulty is overwritten with 0, so GetPlayerInfo writes the field instead of
    // keeping the caller's value.
    info.gameDifficulty = 2;
    players.GetPlayerInfo(info);
    EXPECT_EQ(info.numberOfPlayers, 3u);
    EXPECT_EQ(info.minPlayerLevel, 4u);
    EXPECT_EQ(info.maxPlayerLevel, 10u);
    EXPECT_EQ(info.averagePlayerLevel, 8u); // 23 / 3 rounded
    EXPECT_EQ(info.gameDifficulty, 0u);

    // Levels near the top do not wrap their sum.
    for (uint32_t id : {0x10000005u, 0x10000006u, 0x10000007u})
        MakePlayer(id, INT32_MAX);
    // The new list replaces the old one, so only these three count; their sum, 3 × (2^31 − 1),
    // would not fit in 32 bits.
    players.HandlePlayerUpdate({ListedPlayer(0x10000005, L"E"), ListedPlayer(0x10000006, L"F"),
                                ListedPlayer(0x10000007, L"G")});
    players.GetPlayerInfo(info);
    EXPECT_EQ(info.averagePlayerLevel, 2147483648u); // 2^31 - 1 as a float, rounded
}

TEST_F(ClientPlayers, ABonusReachesTheNamedPlayerUnlessTheLocalPlayerEarnedIt)
{
    Player* local = MakeMainPlayer();
    Player* other = MakePlayer(0x20000001, 1);
    Bonus bonus;
    bonus.goldPoints = 70;
    // A bonus from a source other than the local player reaches its receiver: 70 gold to the other
    // player.
    bonus.receiverId = other->GetObjectId();
    bonus.sourceId = 0x30000001;
    players.HandleBonus(bonus);
    EXPECT_EQ(other->GetCurrentMoney(), 70u);

    // Once the local player is the source, the bonus is dropped, whether it names the other player
    // or the local one.
    bonus.sourceId = local->GetObjectId();
    players.HandleBonus(bonus);
    bonus.receiverId = local->GetObjectId();
    players.HandleBonus(bonus);
    EXPECT_EQ(other->GetCurrentMoney(), 70u);
    EXPECT_EQ(local->GetCurrentMoney(), 0u);

    bonus.sourceId = 0x30000001;
    bonus.receiverId = 0x50000001; // no such player
    // An unknown receiver is skipped without paying anyone.
    players.HandleBonus(bonus);
    EXPECT_EQ(local->GetCurrentMoney(), 0u);
}

// A hero's death costs him ten times his level squared; the level after n starts at
// 250 × n × (n + 1) experience.
class HeroDeath : public GAME::Test::GameEngineFixture {
protected:
    static constexpr const char* kLevels = "Records/Creatures/PC/Levels.dbr";

    void SetUp() override
    {
        GameEngineFixture::SetUp();
        // With these records level 2 starts at 500, level 3 at 1,500 and level 4 at 3,000. A death
        // at level 2 costs 40 and at level 3 costs 90, inside the 0 to 250,000 bounds.
        database.WriteRecord(kLevels,
                             {"experienceLevelEquation = ((playerLevel*(playerLevel+1))*250)",
                              "maxPlayerLevel = 10"});
        Start({"deathPenaltyEquation = ((currentPlayerLevel*currentPlayerLevel)*10)",
               "deathPenaltyMin = 0", "deathPenaltyMax = 250000"});
    }

    void TearDown() override
    {
        // Network mode is engine-wide state, so it is reset before the fixture's own tear-down and
        // does not carry into the next test.
        gEngine->SetNetworkMode(false, false);
        GameEngineFixture::TearDown();
    }

    void BecomeClient()
    {
        // Puts both the engine and the game into client mode; in it, a death's cost waits for the
        // server's word.
        gEngine->SetNetworkMode(true, true);
        Game().SetAsNetworkClient();
    }

    static Player* Levelled(Player* hero, uint32_t experience)
    {
        // The level table is loaded before the experience is granted, so the experience raises the
        // hero through it: 1,600 gives level 3.
        if (hero != nullptr) {
            hero->Load(GAME::Test::Record(std::string("levelFileName = ") + kLevels));
            hero->ReceiveExperience(experience, true);
        }
        return hero;
    }

    Player* MakeHero(uint32_t experience = 0) { return Levelled(MakeMainPlayer(), experience); }

    void Hear(uint32_t receiverId, uint32_t sourceId, uint32_t experience)
    {
        Bonus bonus;
        bonus.receiverId = receiverId;
        bonus.sourceId = sourceId;
        bonus.experiencePoints = experience;
        // Arrives as a server's bonus to the client addressed to receiverId, taking the path an
        // inbound packet would.
        Game().GetInboundNetworkInterface()->HandleBonusToClient(bonus, receiverId);
    }

    void Told(uint32_t playerId, int32_t penalty)
    {
        // Drains earlier traffic so that Deliver carries only this penalty packet.
        GAME::Test::TakeSentBytes();
        // A fresh outbound interface plays the server sending its death-penalty word.
        GameEngineOutboundInterface server;
        server.S2C_DeathPenalty(playerId, penalty);
        Deliver();
    }

    static void Rewarded(int32_t experience)
    {
        Action_GiveExp reward(1, nullptr);
        reward.SetExpPtsNormal(experience);
        reward.Fire(0, false);
    }
};

TEST_F(HeroDeath, AClientsHeroPaysWhatTheServerTookAtHisDeath)
{
    BecomeClient();
    Player* hero = GAME::Test::Must(MakeHero());
    const uint32_t me = hero->GetObjectId();
    // On a client the death takes nothing yet: the hero had 0 and still has 0.
    hero->CharacterIsDying();
    EXPECT_EQ(hero->GetExperiencePoints(), 0u);
    // Experience the server sends after the death is applied at once, and 666 lifts him to level
    // 2.
    Hear(me, 0x00000684, 666);
    EXPECT_EQ(hero->GetCharLevel(), 2u);
    // A bonus whose source is the hero himself, or one addressed to another id, changes nothing.
    Hear(me, me, 0);
    Hear(0x00000753, me, 0);
    EXPECT_EQ(hero->GetExperiencePoints(), 666u) << "the death is not carried out yet";
    // The server's word takes its 40 from the 666, leaving 626.
    Told(me, 40);
    EXPECT_EQ(hero->GetExperiencePoints(), 626u);
}

// Dead at level 3 (1,600), he is paid 1,450: the server took 90 first, which leaves him short of
// level 4; a cost worked out after the reward, or the reward taken first, would lift him to it.
TEST_F(HeroDeath, WhatHisQuestPaysHimBeforeTheWordWaitsBehindTheDeathsCost)
{
    BecomeClient();
    Player* hero = GAME::Test::Must(MakeHero(1600));
    const uint32_t me = hero->GetObjectId();
    hero->CharacterIsDying();
    Rewarded(1450);
    EXPECT_EQ(hero->GetExperiencePoints(), 1600u);
    EXPECT_EQ(hero->GetCharLevel(), 3u);
    Told(me, 90);
    // 1,600 − 90 + 1,450 = 2,960, still short of level 4 at 3,000.
    EXPECT_EQ(hero->GetExperiencePoints(), 2960u);
    EXPECT_EQ(hero->GetCharLevel(), 3u);
    // One record per settled death: 90 taken, 1,510 left before the held reward was added.
    const std::vector<Player::DeathCost> costs = hero->TakeDeathCosts();
    ASSERT_EQ(costs.size(), 1u);
    EXPECT_EQ(std::tie(costs[0].taken, costs[0].left), std::tuple(90u, 1510u));

    // He died twice before either word: what each death's word releases is what came after it.
    hero->CharacterIsDying();
    Rewarded(30);
    hero->CharacterIsDying();
    Rewarded(500);
    // The first word gives 2,960 − 90 = 2,870, plus the 30 earned between the two deaths, which is
    // 2,900; the 500 still waits behind the second death.
    Told(me, 90);
    EXPECT_EQ(hero->GetExperiencePoints(), 2900u);
    // The second word gives 2,900 − 90 + 500 = 3,310, which is past 3,000 and so level 4.
    Told(me, 90);
    EXPECT_EQ(hero->GetExperiencePoints(), 3310u);
    EXPECT_EQ(hero->GetCharLevel(), 4u);
    // With no death pending, a reward lands at once.
    Rewarded(5);
    EXPECT_EQ(hero->GetExperiencePoints(), 3315u);
}

TEST_F(HeroDeath, AHeroKeepsSixteenDeathsOfEachKindAtMost)
{
    BecomeClient();
    Player* hero = GAME::Test::Must(MakeHero(1600));
    hero->CharacterIsDying();
    Rewarded(100);
    // With the first, sixteen deaths are now pending, and the 100 still waits behind the first of
    // them.
    for (int death = 1; death < 16; ++death)
        hero->CharacterIsDying();
    EXPECT_EQ(hero->GetExperiencePoints(), 1600u);
    // A seventeenth death drops the oldest pending one, which lets its held 100 through with no
    // cost taken: 1,700.
    hero->CharacterIsDying();
    EXPECT_EQ(hero->GetExperiencePoints(), 1700u);

    // Seventeen costs of 1 take 1,700 down from 1,699 to 1,683, but only the last sixteen records
    // are kept, so the first one kept says 1,698.
    for (int death = 1; death <= 17; ++death)
        hero->TakeServersDeathPenalty(1);
    const std::vector<Player::DeathCost> costs = hero->TakeDeathCosts();
    ASSERT_EQ(costs.size(), 16u);
    EXPECT_EQ(costs.front().left, 1698u);
    EXPECT_EQ(costs.back().left, 1683u);
}

TEST_F(HeroDeath, AnotherHerosCopyOnAClientPaysTheServersWordAlone)
{
    BecomeClient();
    GAME::Test::Must(MakeHero());
    // Another hero, not the local one, at 700 experience and so level 2.
    Player* other = GAME::Test::Must(Levelled(GAME::Test::MakePlayerObject(0x20000001), 700));
    other->CharacterIsDying();
    Rewarded(50);
    // Neither his death nor the reward moves his 700 before the server's word.
    EXPECT_EQ(other->GetExperiencePoints(), 700u);
    // He pays exactly the server's 90, although a level 2 death here would cost 40.
    Told(other->GetObjectId(), 90);
    EXPECT_EQ(other->GetExperiencePoints(), 610u);
    Told(0x20000077, 90); // no such hero here
}

TEST_F(HeroDeath, WhereTheDeathIsCarriedOutTheHeroPaysAtOnce)
{
    Player* hero = GAME::Test::Must(MakeHero(666));
    // Outside a network game the cost is taken at the death itself: at level 2 that is 40, so 666
    // becomes 626.
    hero->CharacterIsDying();
    EXPECT_EQ(hero->GetExperiencePoints(), 626u);

    // As server, both deaths are charged at once and each one sends its penalty: 40 for the level
    // 2 hero, and 90 for the client at 1,600, which is level 3.
    gEngine->SetNetworkMode(true, false);
    Game().SetAsNetworkServer();
    Player* client = GAME::Test::Must(Levelled(GAME::Test::MakePlayerObject(0x10000001), 1600));
    GAME::Test::TakeSentBytes();
    hero->CharacterIsDying();
    client->CharacterIsDying();
    EXPECT_EQ(hero->GetExperiencePoints(), 586u);
    EXPECT_EQ(client->GetExperiencePoints(), 1510u);
    const auto told = TakeSent<DeathPenaltyPacket>();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(std::tie(told[0]->playerId, told[0]->penalty), std::tuple(hero->GetObjectId(), 40));
    EXPECT_EQ(std::tie(told[1]->playerId, told[1]->penalty), std::tuple(client->GetObjectId(), 90));
    // The server's own word, delivered back to it, is not charged a second time.
    Told(client->GetObjectId(), 90);
    EXPECT_EQ(client->GetExperiencePoints(), 1510u);
}

class PlayerList : public ClientPlayers {
protected:
    // The game's own client manager, rather than the fixture's standalone one.
    PlayerManagerClient& Players() { return *Game().GetPlayerManagerClient(); }

    Player* MakePlayer(uint32_t id, const std::wstring& name)
    {
        Player* player = GAME::Test::MakePlayerObject(id);
        if (player != nullptr)
            player->SetPlayerName(name);
        return player;
    }

    // The id list and the info cache must keep the same length and order after any change.
    static void ExpectAligned(const PlayerManagerClient& players)
    {
        const std::vector<uint32_t> ids = players.GetAllPlayersInGame();
        const std::vector<PlayerNetBasicInfo>& records = players.GetPlayerInfoCache();
        ASSERT_EQ(ids.size(), records.size());
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(records[i].playerId, ids[i]) << i;
    }
};

TEST_F(PlayerList, AHostThatLeavesTakesItsPlayersPortalsAlong)
{
    std::vector<FixedItemTeleport::TeleportInfo>& portals = Game().GetTeleportInfoList();
    // Portal 900 belongs to 0x10000002 and portal 901 to 0x20000001.
    portals.push_back({900, 0x10000002, WorldCoords(), "Records/Portal.dbr"});
    portals.push_back({901, 0x20000001, WorldCoords(), "Records/Portal.dbr"});
    Players().HandlePlayerUpdate(
        {ListedPlayer(0x10000001, L"Ana"), ListedPlayer(0x20000001, L"Bob"),
         ListedPlayer(0x10000002, L"Pet"), ListedPlayer(0x30000001, L"Cy")});

    // Host 1 holds both 0x10000001 and 0x10000002, so both leave, and portal 900 goes with its
    // owner.
    Players().RemovePlayerFromGame(1);
    EXPECT_EQ(Players().GetAllPlayersInGame(), (std::vector<uint32_t>{0x20000001, 0x30000001}));
    ExpectAligned(Players());
    EXPECT_EQ(Game().GetTeleportInfo(900), nullptr);
    EXPECT_NE(Game().GetTeleportInfo(901), nullptr);
}

TEST_F(PlayerList, AMainPlayerWithoutAnObjectIsListedByIdFilledLaterAndRemovedWithItsHost)
{
    // The main player is set after the list, and 0x50000001 has no object yet, so his record is
    // added by id with an empty name.
    Players().HandlePlayerUpdate({ListedPlayer(0x50000002, L"Gus")});
    Players().SetMainPlayer(0x50000001);
    ExpectAligned(Players());
    EXPECT_EQ(Players().GetPlayerName(0x50000001), L"");

    ASSERT_NE(MakePlayer(0x50000001, L"Eve"), nullptr);
    // Once the object exists, UpdateLocalPlayer copies its name into the record.
    Players().UpdateLocalPlayer();
    EXPECT_EQ(Players().GetPlayerName(0x50000001), L"Eve");

    // Host 5 holds both listed ids, so the list and the cache are left empty.
    Players().RemovePlayerFromGame(5);
    EXPECT_TRUE(Players().GetAllPlayersInGame().empty());
    EXPECT_TRUE(Players().GetPlayerInfoCache().empty());
}

TEST_F(PlayerList, AReplacedMainPlayerLeavesOnceHisObjectIsGoneWhereTheListIsKept)
{
    const std::vector<uint32_t> ids{0x11, 0x12, 0x13};
    for (uint32_t id : ids)
        ASSERT_NE(MakePlayer(id, L"Hero"), nullptr);
    const PlayerManagerServer& server = *Game().GetPlayerManagerServer();
    // Each main player that is set is also registered with the server manager, which keeps the
    // earlier one while his object lives.
    Players().SetMainPlayer(ids[0]);
    Players().SetMainPlayer(ids[1]);
    EXPECT_EQ(server.GetPlayers(), (std::vector<uint32_t>{ids[0], ids[1]}));

    ObjectManager& objects = ObjectManager::Instance();
    const auto destroy = [&objects](uint32_t id) {
        objects.DestroyObjectEx(objects.GetObject<Player>(id), "test", __LINE__);
        objects.ProcessDestroyedObjects();
    };
    // After the object of ids[1] is destroyed, replacing him takes him off the list.
    destroy(ids[1]);
    Players().SetMainPlayer(ids[2]);
    EXPECT_EQ(server.GetPlayers(), (std::vector<uint32_t>{ids[0], ids[2]}));
    EXPECT_EQ(Players().GetAllPlayersInGame(), server.GetPlayers());
    ExpectAligned(Players());

    // As a client the list is the server's to keep, so replacing a main player whose object is
    // gone leaves him listed.
    Game().SetAsNetworkClient();
    destroy(ids[2]);
    Players().SetMainPlayer(ids[0]);
    EXPECT_EQ(Players().GetAllPlayersInGame(), (std::vector<uint32_t>{ids[0], ids[2]}));
}

TEST_F(PlayerList, ABanMatchesThePlayersOwnNameExactlyNotTheListsCopy)
{
    // The object is named Rob while the list calls the same id Bob.
    ASSERT_NE(MakePlayer(0x10000001, L"Rob"), nullptr);
    Players().HandlePlayerUpdate({ListedPlayer(0x10000001, L"Bob")});
    ConnectionManager& network = gEngine->GetNetworkConnectionManager();
    struct Row {
        const char* name;
        bool wide;
        size_t drops;
    };
    // Each row holds the name tried, whether it goes in as a wide string, and the drops expected:
    // only an exact Rob bans, in either width.
    const Row rows[] = {{"Bob", true, 0},
                        {"Bob", false, 0},
                        {"rob", false, 0},
                        {"Rob", false, 1},
                        {"Rob", true, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + (row.wide ? " wide" : " narrow"));
        log.Clear();
        const size_t before = network.GetDroppedHosts().size();
        const std::string name = row.name;
        if (row.wide)
            Players().BanPlayer(std::wstring(name.begin(), name.end()));
        else
            Players().BanPlayer(name);
        EXPECT_EQ(network.GetDroppedHosts().size(), before + row.drops);
        EXPECT_EQ(log.Count(Engine::LogInfo, "Banning Host 1 (Rob)"), row.drops);
    }
    // The ban drops host 1 with the reason "ban".
    EXPECT_EQ(network.GetDroppedHosts().back(), std::make_pair(1, std::string("ban")));
}

TEST_F(PlayerList, PlayerInfoOnAnotherThreadAlwaysCountsAWholeList)
{
    // All three players have objects, so a consistent snapshot counts exactly 2 or 3.
    for (uint32_t id : {0x10000001u, 0x20000001u, 0x30000001u})
        ASSERT_NE(MakePlayer(id, L"P"), nullptr);
    const std::vector<PlayerNetBasicInfo> two = {ListedPlayer(0x10000001, L"A"),
                                                 ListedPlayer(0x20000001, L"B")};
    std::vector<PlayerNetBasicInfo> three = two;
    three.push_back(ListedPlayer(0x30000001, L"C"));
    PlayerNetHeartbeatInfo heartbeat;
    heartbeat.playerId = 0x20000001;
    Players().HandlePlayerUpdate(two);

    std::atomic<bool> done = false;
    std::atomic<int> torn = 0;
    std::atomic<int> reads = 0;
    // The reader samples until told to stop; any count other than 2 or 3 means it read a list in
    // the middle of a change.
    std::thread reader([&] {
        do {
            PlayerInfo info;
            Game().GetPlayerInfo(info);
            if (info.numberOfPlayers != 2 && info.numberOfPlayers != 3)
                ++torn;
            ++reads;
        } while (!done);
    });
    // Each round swaps the list size and sends a heartbeat for a player who is in both lists.
    for (int i = 0; i < 1000; ++i) {
        Players().HandlePlayerUpdate(i % 2 == 0 ? three : two);
        heartbeat.level = static_cast<uint32_t>(i);
        Players().HandlePlayerHeartbeatInbound({heartbeat});
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    EXPECT_GT(reads, 0);
    // After the race the list and the cache are still paired.
    ExpectAligned(Players());
}

constexpr uint32_t kAna = 0x10000001;
constexpr uint32_t kBob = 0x20000001;
constexpr uint32_t kCy = 0x30000001;
constexpr uint32_t kDee = 0x40000001;
constexpr uint32_t kUnknown = 0x70000001;

class Parties : public PlayerList {
protected:
    PartyManager& Party() { return *Game().GetPartyManager(); }

    // A player record with a party id and an x position on world 1, for the distance checks.
    static PlayerNetBasicInfo Record(uint32_t id, const std::wstring& name, uint32_t party,
                                     float x = 0)
    {
        PlayerNetBasicInfo record = GAME::Test::ListedPlayer(id, name, static_cast<int32_t>(party));
        record.position = WorldVec3(1, Vec3(x, 0.0f, 0.0f));
        return record;
    }

    // Ana leads Bob and Cy; Dee is on her own.
    void FourPlayers(uint32_t local = 0)
    {
        // A non-zero local makes that player the main one before the list arrives.
        if (local != 0)
            Players().SetMainPlayer(local);
        Players().HandlePlayerUpdate({Record(kAna, L"Ana", kAna), Record(kBob, L"Bob", kAna, 10),
                                      Record(kCy, L"Cy", kAna, 40), Record(kDee, L"Dee", 0)});
    }

    uint32_t PartyOf(uint32_t id) { return Party().GetParty(id); }
};

TEST_F(Parties, CountMembersAndKnowWhoIsTogetherFromThePlayerRecords)
{
    FourPlayers();
    // Bob's party has three; Dee alone counts 1; an unlisted player also counts as a party of one.
    EXPECT_EQ(Party().GetNumInPlayersParty(kBob), 3u);
    EXPECT_EQ(Party().GetNumInPlayersParty(kDee), 1u);
    EXPECT_EQ(Party().GetNumInPlayersParty(kUnknown), 1u);
    EXPECT_EQ(Party().GetNumPlayersInParty(0), 1u);
    // Within 10 of the origin, Ana at 0 and Bob at exactly 10 count, while Cy at 40 does not.
    EXPECT_EQ(Party().GetNumPlayersInPartyNear(kAna, WorldVec3(1, Vec3()), 10.0f), 2u);
    // Faction is the party id, or the player's own id when he is in no party.
    EXPECT_EQ(Party().GetPlayerFaction(kCy), kAna);
    EXPECT_EQ(Party().GetPlayerFaction(kDee), kDee);

    std::vector<uint32_t> members{99};
    // Members are appended after whatever the vector already holds, in list order.
    Party().GetPartyMembers(kCy, members);
    EXPECT_EQ(members, (std::vector<uint32_t>{99, kAna, kBob, kCy}));
    members.clear();
    Party().GetPartyMembers(kDee, members);
    EXPECT_EQ(members, (std::vector<uint32_t>{kDee}));

    EXPECT_TRUE(Party().AreInPartyTogether(kBob, kCy));
    EXPECT_FALSE(Party().AreInPartyTogether(kAna, kDee));
    // An unlisted player is together with himself but with nobody else.
    EXPECT_TRUE(Party().AreInPartyTogether(kUnknown, kUnknown));
    EXPECT_FALSE(Party().AreInPartyTogether(kUnknown, 0x70000002));
    // Two players without a party share party 0 but are not together.
    Players().HandlePlayerUpdate({Record(kAna, L"Ana", 0), Record(kBob, L"Bob", 0)});
    EXPECT_FALSE(Party().AreInPartyTogether(kAna, kBob));
}

TEST_F(Parties, ALeaderWhoLeavesHandsThePartyToTheNextMember)
{
    FourPlayers();
    // Ana led, so Bob, next in the list, takes over and Cy's party id becomes Bob's; Dee is
    // untouched.
    Party().CleanUpForPlayerLeave(kAna);
    EXPECT_EQ(PartyOf(kBob), kBob);
    EXPECT_EQ(PartyOf(kCy), kBob);
    EXPECT_EQ(PartyOf(kDee), 0u);

    // With Bob gone Cy would be a party of one, which dissolves to 0.
    Party().CleanUpForPlayerLeave(kBob);
    EXPECT_EQ(PartyOf(kCy), 0u);
}

TEST_F(Parties, OnlyTheLeaderMayKickAndAPartyOfTwoDissolves)
{
    FourPlayers(kBob);
    // Bob is the local player but not the leader, so the kick does nothing.
    Party().AttemptToKickFromLocalParty(kCy);
    EXPECT_EQ(PartyOf(kCy), kAna);

    Players().HandlePlayerUpdate({Record(kAna, L"Ana", kAna), Record(kBob, L"Bob", kAna)});
    Players().SetMainPlayer(kAna);
    // Ana leads a party of two; kicking Bob would leave her alone, so both end at 0.
    Party().AttemptToKickFromLocalParty(kBob);
    EXPECT_EQ(PartyOf(kAna), 0u);
    EXPECT_EQ(PartyOf(kBob), 0u);
}

TEST_F(Parties, ASecondInvitationWaitsAndARefusalShowsIt)
{
    // The main player's object, then Bob and Cy, none of them in a party.
    const uint32_t local = MakeMainPlayer()->GetObjectId();
    Players().HandlePlayerUpdate(
        {Record(local, L"Me", 0), Record(kBob, L"Bob", 0), Record(kCy, L"Cy", 0)});

    // An invitation addressed to another player does not concern this machine.
    Party().HandlePartyInvite(kDee, static_cast<int32_t>(kBob)); // someone else's invitation
    EXPECT_FALSE(Party().IsInvitePending());
    Party().HandlePartyInvite(local, static_cast<int32_t>(kBob));
    // The second invitation queues behind Bob's, and only one dialog is shown.
    Party().HandlePartyInvite(local, static_cast<int32_t>(kCy));
    EXPECT_TRUE(Party().IsInvitePending());
    EXPECT_EQ(Party().GetCurrentInviter(), kBob);
    EXPECT_EQ(Party().GetNumQueuedInvitations(), 1u);
    DialogManager& dialogs = Game().GetDialogManager();
    ASSERT_EQ(dialogs.GetNumDialog(), 1u);
    // The dialog is removed so that the test can answer through AddResponse.
    dialogs.RemoveTopDialog();

    Party().Update(); // no answer yet
    EXPECT_TRUE(Party().IsInvitePending());
    // Cleared so that only the answer is taken below.
    gEngine->GetNetworkConnectionManager().ClearSentPackets();
    // The refusal answers Bob with accepted false and brings Cy's queued invitation forward.
    dialogs.AddResponse({DialogManager::PartyInvitation, false});
    Party().Update();
    EXPECT_EQ(Party().GetCurrentInviter(), kCy);
    EXPECT_EQ(Party().GetNumQueuedInvitations(), 0u);
    const auto answers = TakeSent<PartyRequestResponsePacket>();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]->accepted);

    dialogs.AddResponse({DialogManager::PartyInvitation, true});
    // Accepting joins Cy's party, which Cy leads; Bob, who was refused, stays out.
    Party().Update();
    EXPECT_FALSE(Party().IsInvitePending());
    EXPECT_EQ(PartyOf(local), kCy);
    EXPECT_EQ(PartyOf(kCy), kCy);
    EXPECT_EQ(PartyOf(kBob), 0u);
}

class InboundDelivery : public Parties {
protected:
    // Sends as a remote machine would; Deliver carries its packets into this game.
    GameEngineOutboundInterface remote;
};

TEST_F(InboundDelivery, PartyChatAndBalanceReachTheGame)
{
    FourPlayers();
    // Drains anything sent while the players were set up, so Deliver carries only these three.
    GAME::Test::TakeSentBytes();
    // Dee joins Ana's party, raising it to four.
    remote.AddPlayerToParty(kDee, static_cast<int32_t>(kAna));
    remote.HandleChatMessage(L"Bob", L"hello", 2, {kAna});
    remote.GameBalanceUpdate(7);
    Deliver();

    EXPECT_EQ(Party().GetNumInPlayersParty(kAna), 4u);
    std::vector<ChatMessage> chat;
    Game().RemovePendingMessages(chat);
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(std::tie(chat[0].sender, chat[0].text, chat[0].channel),
              std::tuple(std::wstring(L"Bob"), std::wstring(L"hello"), 2));
    EXPECT_EQ(Game().GetBalanceDifficulty(), 7);
}

// A server's judgement of party joins, by host: Ana (host 1) leads Bob (2) and Cy (3). What it
// lets through is carried out before the next is judged, as on a server.
TEST_F(Parties, AClientJoinsOnlyAPartyItAcceptedOrThatItsPlayerLeads)
{
    FourPlayers();
    PartyConsent consent;
    // join asks for a refusal and, when there is none, carries the change out as a server would,
    // so later calls see it; an empty string means let through.
    const auto join = [&](int host, uint32_t player, uint32_t party) {
        const char* why = consent.JoinRefusal(host, player, party, &Party());
        if (why == nullptr)
            Players().AddPlayerToParty(player, static_cast<int32_t>(party));
        return std::string(why != nullptr ? why : "");
    };
    const std::string notLetIn = "joins a party it was not let in";
    // Nobody has invited Dee, so her host joining her to Ana's party is refused.
    EXPECT_EQ(join(4, kDee, kAna), notLetIn);
    EXPECT_FALSE(consent.Answered(kDee, kAna, true));
    consent.Invited(kDee, kAna);
    EXPECT_TRUE(consent.Answered(kDee, kAna, true));
    // An answer is taken only for an invitation made, and only once per invitation.
    EXPECT_FALSE(consent.Answered(kDee, kAna, true));
    const struct {
        int host;
        uint32_t player;
        uint32_t party;
        std::string why;
    } rows[] = {
        {3, kDee, kAna, notLetIn},
        {4, kDee, kCy, notLetIn},
        {4, kDee, kAna, ""},
        {4, kAna, kAna, ""},
        // Dee leaves once, and comes back only by a fresh invitation.
        {4, kDee, 0, ""},
        {4, kDee, 0, "leaves no party"},
        {4, kDee, kAna, notLetIn},
        {4, kAna, kAna, notLetIn},
        {2, kCy, 0, notLetIn},
        {4, kBob, kDee, notLetIn},
        {3, kCy, 0, ""},
        {1, kBob, 0, ""},
    };
    // Each row must get its refusal, or none. Host 3 cannot join Dee, and the party Dee did not
    // accept is refused. The acceptance then lets Dee in once, and after she leaves, a second
    // leave is "leaves no party" and rejoining needs a fresh invitation. Cy's own host may take
    // him out where Bob's host may not, and host 1, the leader's, may put Bob out.
    for (const auto& row : rows)
        EXPECT_EQ(join(row.host, row.player, row.party), row.why)
            << row.host << " " << row.player << " " << row.party;
    consent.Invited(kDee, kAna);
    EXPECT_TRUE(consent.Answered(kDee, kAna, true));
    // Forget drops what host 4 accepted, so the fresh acceptance no longer lets Dee in.
    consent.Forget(4);
    EXPECT_EQ(join(4, kDee, kAna), notLetIn);
}

// Cy leaves, and Ana puts Bob out.
TEST_F(Parties, APartyChangeCostsTheCreditOfKillsOnlyItsMaker)
{
    FourPlayers();
    // OnPartyChange records who made the change before the list shows it.
    const auto change = [&](uint32_t player, uint32_t party, int byHost) {
        Party().OnPartyChange(player, party, byHost);
        Players().AddPlayerToParty(player, static_cast<int32_t>(party));
    };
    const auto counts = [&](uint32_t killer, uint32_t player) {
        return Party().DoesKillCountFor(killer, player);
    };
    // Before any change, party mates count for each other and strangers do not.
    EXPECT_TRUE(counts(kBob, kCy));
    EXPECT_FALSE(counts(kDee, kAna));
    EXPECT_TRUE(counts(0x50000001, kAna)); // no player in the game: a pet's, a monster's
    // Cy leaves by his own host: his kills still count for Ana and Bob, but theirs no longer count
    // for him, and his do not count for Dee.
    change(kCy, 0, 3);
    EXPECT_TRUE(counts(kCy, kAna));
    EXPECT_TRUE(counts(kCy, kBob));
    EXPECT_FALSE(counts(kAna, kCy));
    EXPECT_FALSE(counts(kCy, kDee));
    // Ana's host puts Bob out: her kills still count for Bob, but his no longer count for her.
    change(kBob, 0, 1);
    EXPECT_TRUE(counts(kAna, kBob));
    EXPECT_FALSE(counts(kBob, kAna));
    // Forgetting host 3 ends what was left of Cy's credit toward Ana.
    Party().ForgetCredit(3);
    EXPECT_FALSE(counts(kCy, kAna));
}

TEST_F(InboundDelivery, InSinglePlayerTheServersListReachesTheClientAtOnce)
{
    // Outside a network game the server manager's new player lands straight in the client list and
    // nothing is sent.
    Game().GetPlayerManagerServer()->HandleNewPlayer(Record(kBob, L"Bob", 0));
    EXPECT_EQ(Players().GetPlayerName(kBob), L"Bob");
    EXPECT_TRUE(GAME::Test::TakeSentBytes().empty());

    // On a server the same list goes out on the wire instead.
    Game().SetAsNetworkServer();
    // As server, the newcomer goes out as one list packet, and the local client list does not gain
    // him.
    Game().GetPlayerManagerServer()->HandleNewPlayer(Record(kCy, L"Bob", 0));
    EXPECT_FALSE(Players().IsPlayerInList(kCy));
    EXPECT_EQ(TakeSent<AllPlayersBasicInfoPacket>().size(), 1u);
}

class LocalPlayer : public ClientPlayers {
protected:
    void SetUp() override
    {
        ClientPlayers::SetUp();
        // The module reaches the network through slot, a pointer to the outbound interface, so a
        // test can point it elsewhere.
        module.SetNetworkInterfaceSlot(&slot);
        player = GAME::Test::Must(
            static_cast<Player*>(ObjectManager::Instance().CreateObject("Player")));
        player->SetPlayerName(L"Ana");
    }

    // The module's own client manager, separate from the game's.
    PlayerManagerClient& Players() { return *module.GetPlayerManager(); }

    GameEngineClientServicesModule module;
    GameEngineOutboundInterface network;
    GameEngineNetworkInterface* slot = &network;
    Player* player = nullptr;
};

TEST_F(LocalPlayer, TheLocalRecordIsThePlayerAsItIsInTheServersParty)
{
    PlayerManagerClient& game = *Game().GetPlayerManagerClient();
    game.SetMainPlayer(player->GetObjectId());
    game.HandlePlayerUpdate(
        {ListedPlayer(7, L"Lea"), ListedPlayer(player->GetObjectId(), L"Old", 5)});
    // The name comes from the local object, Ana, not the list's Old; the party, 5, comes from the
    // list.
    EXPECT_EQ(game.GetPlayerName(player->GetObjectId()), L"Ana");
    EXPECT_EQ(game.GetPlayerInfo(player->GetObjectId()).partyId, 5);
    // Joins the local player and 7 to party 7; the local player's beat below still carries party
    // 0.
    game.AddPlayerToParty(player->GetObjectId(), 7);
    game.AddPlayerToParty(7, 7);
    game.HandlePlayerHeartbeatInbound({Beat(player->GetObjectId()), Beat(7, 3, 7)});
    // The stale beat does not undo the join, while 7's beat sets his level to 3 and leaves his
    // name as it was.
    game.UpdateLocalPlayer();
    EXPECT_EQ(game.GetPlayerInfo(player->GetObjectId()).partyId, 7);
    EXPECT_EQ(game.GetPlayerInfo(7).partyId, 7);
    EXPECT_EQ(game.GetPlayerInfo(7).level, 3u);
    EXPECT_EQ(game.GetPlayerName(7), L"Lea");
    // The module's manager, told nothing of the party, still sends 7 for the local player.
    Players().SetMainPlayer(player->GetObjectId());
    Players().Update(PlayerManagerClient::kHeartbeatIntervalMs + 1);
    const auto sent = TakeSent<SinglePlayerHeartbeatPacket>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->player.partyId, 7);
}

TEST_F(LocalPlayer, HeartbeatGoesOutOnlyPastTheIntervalAndOnlyForAnExistingPlayer)
{
    // A main player with no object sends nothing, even once the interval has passed.
    Players().SetMainPlayer(0x70000001);
    Players().Update(PlayerManagerClient::kHeartbeatIntervalMs + 1);
    EXPECT_TRUE(TakeSent<SinglePlayerHeartbeatPacket>().empty());

    Players().SetMainPlayer(player->GetObjectId());
    // Exactly the interval is not enough and one more millisecond is, so elapsed time adds up
    // across calls.
    Players().Update(PlayerManagerClient::kHeartbeatIntervalMs);
    EXPECT_TRUE(TakeSent<SinglePlayerHeartbeatPacket>().empty());
    Players().Update(1);
    const auto sent = TakeSent<SinglePlayerHeartbeatPacket>();
    ASSERT_EQ(sent.size(), 1u);
    // The beat carries the player's id and his current level.
    EXPECT_EQ(sent[0]->player.playerId, player->GetObjectId());
    EXPECT_EQ(sent[0]->player.level, player->GetCharLevel());
}

// A server's player list greets newcomers through the hub, so the module runs beside one.
class ServerServices : public GAME::Test::GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        Start();
        // The module's outbound calls go through slot, which is read at each send.
        module.SetNetworkInterfaceSlot(&slot);
    }

    GameEngineOutboundInterface wire;
    GameEngineNetworkInterface* slot = &wire;
    GameEngineServerServicesModule module;
};

TEST_F(ServerServices, SendsTheBalanceLevelOnceThroughTheInterfaceCurrentAtTheTime)
{
    module.Update(16);
    EXPECT_TRUE(TakeSent<GameBalanceUpdatePacket>().empty()) << "no players at normal difficulty";

    // At difficulty 1 with two players, the module sends level 8 once across two updates, not once
    // per update.
    gEngine->GetGameInfo().SetDifficulty(1);
    module.GetPlayerManager()->HandleNewPlayer(ListedPlayer(0x10000001, L""));
    module.GetPlayerManager()->HandleNewPlayer(ListedPlayer(0x20000001, L""));
    module.Update(16);
    module.Update(16);
    const auto sent = TakeSent<GameBalanceUpdatePacket>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->level, 8);

    // A change of role reaches the module through the slot, without telling it: here the level
    // is carried out at home and nothing goes on the wire.
    slot = Game().GetInboundNetworkInterface();
    module.GetPlayerManager()->HandleNewPlayer(ListedPlayer(0x30000001, L""));
    module.Update(16);
    module.Update(16);
    EXPECT_TRUE(TakeSent<GameBalanceUpdatePacket>().empty());
    EXPECT_EQ(Game().GetBalanceDifficulty(), 9);
    EXPECT_EQ(module.GetBalanceLevel(), 9);
}

TEST_F(ServerServices, AClientJoiningAsAnotherLeavesHearsTheBalanceLevel)
{
    PlayerManagerServer& players = *module.GetPlayerManager();
    players.HandleNewPlayer(ListedPlayer(0x10000001, L""));
    players.HandleNewPlayer(ListedPlayer(0x20000001, L""));
    module.Update(16);
    ASSERT_EQ(TakeSent<GameBalanceUpdatePacket>().size(), 1u);
    // Host 2 leaves and a third player joins, so there are still two players; the joiner still
    // needs the level, so it is sent once more, as 2.
    players.RemovePlayerFromGame(2);
    players.HandleNewPlayer(ListedPlayer(0x30000001, L""));
    module.Update(16);
    module.Update(16);
    const auto sent = TakeSent<GameBalanceUpdatePacket>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->level, 2);
}

TEST_F(ServerServices, PlayerListFollowsThreeHeartbeatsAndAFullUpdateAfterTheFirstFour)
{
    module.GetPlayerManager()->HandleNewPlayer(ListedPlayer(0x10000001, L""));
    // Drains the packets the join itself sent.
    TakeSent<NetPacket>();
    PlayerManagerServer& players = *module.GetPlayerManager();
    // Updates add up elapsed time, and the first heartbeat goes out only once the wait is
    // exceeded.
    players.Update(PlayerManagerServer::kUpdateIntervalMs); // not yet: the wait must be exceeded
    players.Update(1);
    for (int frame = 0; frame < 8; ++frame)
        players.Update(1200);
    // h marks a one-player heartbeat, U a one-player full list, ? a packet of the wrong size and x
    // any other packet.
    std::string order;
    for (const auto& packet : TakeSent<NetPacket>()) {
        if (const auto* beat = dynamic_cast<const AllPlayersHeartbeatPacket*>(packet.get()))
            order += beat->players.size() == 1 ? 'h' : '?';
        else if (const auto* all = dynamic_cast<const AllPlayersBasicInfoPacket*>(packet.get()))
            order += all->players.size() == 1 ? 'U' : '?';
        else
            order += 'x';
    }
    EXPECT_EQ(order, "hhhhUhhhU");
}

TEST_F(ServerServices, RefusesAPlayerItAlreadyHolds)
{
    PlayerManagerServer& players = *module.GetPlayerManager();
    players.HandleNewPlayer(ListedPlayer(0x20000001, L"Bob"));
    // The second record for the same id is refused, and the list keeps one entry.
    players.HandleNewPlayer(ListedPlayer(0x20000001, L"Bob again"));
    players.AddPlayerToParty(0x20000001, 7);
    EXPECT_EQ(players.GetPlayers(), (std::vector<uint32_t>{0x20000001}));
}

TEST_F(ServerServices, APlayersSaidPlaceIsKeptOnlyWhileHeIsListed)
{
    PlayerManagerServer& players = *module.GetPlayerManager();
    players.HandleNewPlayer(ListedPlayer(0x20000001, L"Bob"));
    PlayerNetHeartbeatInfo beat;
    beat.playerId = 0x20000001;
    beat.position = WorldVec3(1, Vec3(4.0f, 0.0f, 2.0f));
    // A listed player's heartbeat position is kept as where he says he is.
    players.HandlePlayerHeartbeatInbound(beat);
    EXPECT_EQ(players.GetPlayerSaidLocation(0x20000001), beat.position);
    PlayerNetHeartbeatInfo stranger = beat;
    stranger.playerId = 0x30000001;
    // A heartbeat from an unlisted player is not kept.
    players.HandlePlayerHeartbeatInbound(stranger);
    EXPECT_EQ(players.GetPlayerSaidLocation(0x30000001), WorldVec3());
    // Removing the player drops his kept position too, leaving the default.
    players.HandleRemovePlayer(0x20000001);
    EXPECT_EQ(players.GetPlayerSaidLocation(0x20000001), WorldVec3());
}

TEST_F(ServerServices, AHeartbeatWithAStalePartyDoesNotUndoAJoinNorAJoinRecordMakeOne)
{
    PlayerManagerServer& players = *module.GetPlayerManager();
    players.HandleNewPlayer(ListedPlayer(0x10000001, L"Ana"));
    players.HandleNewPlayer(ListedPlayer(0x20000001, L"Bob"));
    players.AddPlayerToParty(0x10000001, 0x10000001);
    players.AddPlayerToParty(0x20000001, 0x10000001);
    PlayerNetHeartbeatInfo stale;
    stale.playerId = 0x20000001;
    stale.partyId = 0;
    stale.level = 12;
    stale.health = 30.0f;
    stale.position = WorldVec3(1, Vec3(4.0f, 0.0f, 2.0f));
    // A beat saying Bob is in no party must not take him out of Ana's.
    players.HandlePlayerHeartbeatInbound(stale);
    PlayerNetHeartbeatInfo claim = stale;
    claim.playerId = 0x10000001;
    claim.partyId = 0x20000001;
    // Ana's beat naming Bob's party must not move her there.
    players.HandlePlayerHeartbeatInbound(claim);
    // Drains the lists sent during the joins and beats.
    TakeSent<AllPlayersBasicInfoPacket>();

    players.HandlePlayerUpdateOutbound();
    const auto lists = TakeSent<AllPlayersBasicInfoPacket>();
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0]->players.size(), 2u);
    // Bob's level, health and position come from the beat; his name and party come from the
    // server's record.
    const PlayerNetBasicInfo& bob = lists[0]->players[1];
    EXPECT_EQ(bob.partyId, 0x10000001);
    EXPECT_EQ(lists[0]->players[0].partyId, 0x10000001);
    EXPECT_EQ(bob.level, 12u);
    EXPECT_EQ(bob.health, 30.0f);
    EXPECT_EQ(bob.name, L"Bob");
    EXPECT_EQ(players.GetPlayerLocation(0x20000001), stale.position);
    // Heartbeats going out carry the same kept party.
    players.HandlePlayerHeartbeatOutbound();
    const auto beats = TakeSent<AllPlayersHeartbeatPacket>();
    ASSERT_EQ(beats.size(), 1u);
    ASSERT_EQ(beats[0]->players.size(), 2u);
    EXPECT_EQ(beats[0]->players[1].partyId, 0x10000001);

    PlayerNetBasicInfo cy = ListedPlayer(0x30000001, L"Cy");
    cy.partyId = 0x10000001;
    // A newcomer's record that names a party is listed with party 0, so a join record cannot place
    // itself in a party.
    players.HandleNewPlayer(cy);
    const auto joined = TakeSent<AllPlayersBasicInfoPacket>();
    ASSERT_EQ(joined.size(), 1u);
    ASSERT_EQ(joined[0]->players.size(), 3u);
    EXPECT_EQ(joined[0]->players[2].partyId, 0);
}

class BonusSharing : public GAME::Test::GameEngineFixture {
protected:
    static constexpr uint32_t kVictim = 0x00000777;

    void SetUp() override
    {
        GameEngineFixture::SetUp();
        // Active experience doubles, passive experience is split among the evaluating party
        // members, active gold is the whole amount and passive gold is nothing.
        database.WriteRecord("Records/Game/BonusSharing.dbr",
                             {"ActiveExperience = amountOfExperience*2",
                              "PassiveExperience = amountOfExperience/evaluatingPartyMemberCount",
                              "ActiveGold = amountOfGold", "PassiveGold = 0"});
        Start();
    }

    PlayerManagerServer& Server() { return *Game().GetPlayerManagerServer(); }

    void AddPlayer(uint32_t id, float x)
    {
        PlayerNetBasicInfo record;
        record.playerId = id;
        record.position = WorldVec3(1, Vec3(x, 0.0f, 0.0f));
        Server().HandleNewPlayer(record);
    }

    // 1,000 experience and 60 gold for the kill of kVictim.
    Bonus Reward() const
    {
        Bonus bonus;
        bonus.experiencePoints = 1000;
        bonus.goldPoints = 60;
        bonus.sourceId = kVictim;
        return bonus;
    }
};

TEST_F(BonusSharing, AloneTheLocalPlayerEarnsByHisShareOfTheDamage)
{
    Player* me = MakeMainPlayer();
    AddPlayer(me->GetObjectId(), 0.0f);
    // The local player dealt 30 of the victim's 40 damage, and 0x999 dealt the rest.
    Game().RegisterDamage(kVictim, me->GetObjectId(), 30.0f);
    Game().RegisterDamage(kVictim, 0x00000999, 10.0f);
    Game().SetAsNetworkServer();
    gEngine->GetNetworkConnectionManager().ClearSentPackets();

    Server().HandleBonus(Reward(), WorldVec3(1, Vec3()), 0x00000999); // not the local player
    EXPECT_TRUE(TakeSent<BonusToClientPacket>().empty());

    Server().HandleBonus(Reward(), WorldVec3(1, Vec3()), me->GetObjectId());
    const auto sent = TakeSent<BonusToClientPacket>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->bonus.receiverId, me->GetObjectId());
    // 750 is 1,000 × 30 / 40, the local player's share of the damage, while the gold is not
    // scaled.
    EXPECT_EQ(sent[0]->bonus.experiencePoints, 750u);
    EXPECT_EQ(sent[0]->bonus.goldPoints, 60u);
}

// The sharers stand by the kill where the server holds them (a claim moved them there), while the
// lists the clients last heard still show their party far off: counted apart, none of the party
// would be near and the passive share would divide by none.
TEST_F(BonusSharing, ASharerMovedByAClaimIsCountedFromOneView)
{
    // On the server the two stand at 0 and 3, near the kill at the origin; the client list below
    // puts both at 100, in party 5.
    AddPlayer(0x10000001, 0.0f);
    AddPlayer(0x20000001, 3.0f);
    std::vector<PlayerNetBasicInfo> heard(2);
    for (size_t i = 0; i < heard.size(); ++i) {
        heard[i].playerId = i == 0 ? 0x10000001 : 0x20000001;
        heard[i].partyId = 5;
        heard[i].position = WorldVec3(1, Vec3(100.0f, 0.0f, 0.0f));
    }
    Game().GetPlayerManagerClient()->HandlePlayerUpdate(heard);
    Game().RegisterDamage(kVictim, 0x10000001, 20.0f);
    Game().RegisterDamage(kVictim, 0x20000001, 20.0f);

    const auto shares =
        Server().ComputeBonusShares(60, 1000, WorldVec3(1, Vec3()), 0x10000001, kVictim);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].experience, 2000u); // 2000 active, all of it the party's damage
    EXPECT_EQ(shares[1].experience, 500u);  // 1000 passive among the two near
}

class SampleBonusSharing : public GAME::Test::GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        // The shipped record is read from GAME_SOURCE_DIR, or from the working directory when that
        // is unset; an empty read fails the set-up instead of running with no formulas.
        const char* source = std::getenv("GAME_SOURCE_DIR");
        std::ifstream file(std::string(source != nullptr ? source : ".") +
                           "/data/database/Records/Game/BonusSharing.dbr");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        ASSERT_FALSE(lines.empty());
        database.WriteRecord("Records/Game/BonusSharing.dbr", lines);
        Start();
    }
};

// A party of four, three near a kill of 2,000 experience and 600 gold that they dealt all of, the
// fourth 25 m off. The earner takes half and a third of the other half (1,333 and 400), each
// bystander a third of the half (333 and 100), the fourth none.
TEST_F(SampleBonusSharing, AKillOfAPartyOfFourPaysTheFormulasShares)
{
    GameEngine& game = Game();
    // Three players within 3 of the kill and one at 25; the damage, 30 and 10, all comes from the
    // party.
    const std::pair<uint32_t, float> party[] = {
        {0x10000001, 0.0f}, {0x20000001, 3.0f}, {0x30000001, -3.0f}, {0x40000001, 25.0f}};
    std::vector<PlayerNetBasicInfo> heard;
    for (const auto& [id, x] : party) {
        PlayerNetBasicInfo record;
        record.playerId = id;
        record.partyId = 5;
        record.position = WorldVec3(1, Vec3(x, 0.0f, 0.0f));
        game.GetPlayerManagerServer()->HandleNewPlayer(record);
        heard.push_back(record);
    }
    // The records go to both the server list and the client list, so both views hold the same
    // party.
    game.GetPlayerManagerClient()->HandlePlayerUpdate(heard);
    game.RegisterDamage(0x777, 0x10000001, 30.0f);
    game.RegisterDamage(0x777, 0x20000001, 10.0f);

    const auto shares = game.GetPlayerManagerServer()->ComputeBonusShares(
        600, 2000, WorldVec3(1, Vec3()), 0x10000001, 0x777);
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_EQ(shares[0].playerId, 0x10000001u);
    EXPECT_EQ(shares[0].experience, 1333u);
    EXPECT_EQ(shares[0].gold, 400u);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(shares[i].experience, 333u);
        EXPECT_EQ(shares[i].gold, 100u);
    }
}

class SharingWithoutGoldEquations : public GAME::Test::GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        // Only experience equations are written, with neither gold equation present.
        database.WriteRecord(
            "Records/Game/BonusSharing.dbr",
            {"ActiveExperience = amountOfExperience", "PassiveExperience = amountOfExperience/2"});
        Start();
    }
};

TEST_F(SharingWithoutGoldEquations, TheEarnerKeepsTheGoldAndABystanderGetsNone)
{
    PlayerManagerServer& server = *Game().GetPlayerManagerServer();
    // Two players at x = 1, with no party id set and no damage registered.
    for (uint32_t id : {0x10000001u, 0x20000001u}) {
        PlayerNetBasicInfo record;
        record.playerId = id;
        record.position = WorldVec3(1, Vec3(1.0f, 0.0f, 0.0f));
        server.HandleNewPlayer(record);
    }
    const auto shares =
        server.ComputeBonusShares(60, 1000, WorldVec3(1, Vec3()), 0x10000001, 0x777);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].playerId, 0x10000001u);
    // The bystander is still listed, second, with 0 gold.
    EXPECT_EQ(shares[0].gold, 60u);
    EXPECT_EQ(shares[1].playerId, 0x20000001u);
    EXPECT_EQ(shares[1].gold, 0u);
}

} // namespace
} // namespace GAME
