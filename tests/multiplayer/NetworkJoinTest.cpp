/*
 * Runs both sides of a session's join, leave and end in one process. Be switches the shared engine
 * between the server and client roles. A server NetworkSession's packets are captured from the
 * connection manager, decoded and delivered to a client NetworkSession as if they came from the
 * server host. The client tests check which spawns are acknowledged or refused and how many of the
 * server's spawns a client holds. ClientCreation asks a server session's Refusal to judge packets
 * from host 1 by ids, grants, holdings, trades, portals and texts. The last test bounds the
 * notifications and dialogs shown.
 */
#include "characters/Npc.h"
#include "characters/Player.h"
#include "core/DialogManager.h"
#include "engine/Engine.h"
#include "engine/HostMessagePackets.h"
#include "engine/Region.h"
#include "game/GameEngine.h"
#include "items/Item.h"
#include "items/ItemReplicaInfo.h"
#include "multiplayer/CharacterActionPackets.h"
#include "multiplayer/ClientHoldings.h"
#include "multiplayer/EngineNetPackets.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/ItemGrants.h"
#include "multiplayer/MessagePackets.h"
#include "multiplayer/NetworkSession.h"
#include "multiplayer/PlayerManagerClient.h"
#include "multiplayer/PlayerManagerServer.h"
#include "multiplayer/PlayerNetBasicInfo.h"
#include "multiplayer/SessionPackets.h"
#include "multiplayer/SpawnPlayerPacket.h"
#include "multiplayer/TradePackets.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Must.h"

#include <gtest/gtest.h>

#include <memory>

namespace GAME::Test {
namespace {

constexpr const char* kHero = "Records/Test/NetHero.dbr";
constexpr const char* kPotion = "Records/Test/NetPotion.dbr";
constexpr const char* kPortal = "Records/Item/Teleporters/ArtifactShrine.dbr";
// Host 1's ids carry a 1 in the top bits and host 2's carry a 2, so kOwnHero belongs to host 1 and
// kOtherHero to host 2.
constexpr uint32_t kOwnHero = (1u << 28) | 7;
constexpr uint32_t kOtherHero = (2u << 28) | 7;

// One process plays both sides: what the server sends is handed to the client's session.
class NetworkJoin : public CombatWorldFixture {
protected:
    void SetUp() override
    {
        CombatWorldFixture::SetUp();
        // The hero, potion and portal records exist so that spawns and packets naming them can
        // build objects.
        database.WriteRecord(kHero, {"Class = Player"});
        database.WriteRecord(kPotion, {"Class = OneShot_PotionHealth"});
        database.WriteRecord(kPortal, {"Class = FixedItemTeleport"});
        TheWorld().GetRegionById(kRegion)->SetLevelLoaded(true);
    }
    void TearDown() override
    {
        // Returns the engine to offline, so later tests do not start in a network role.
        gEngine->SetNetworkMode(false, false);
        CombatWorldFixture::TearDown();
    }

    // The engine's network mode and the game's role are switched together. A test captures the
    // server's packets before switching to the client.
    void Be(bool client)
    {
        gEngine->SetNetworkMode(true, client);
        client ? Game().SetAsNetworkClient() : Game().SetAsNetworkServer();
    }

    static ConnectionManager& Connection() { return gEngine->GetNetworkConnectionManager(); }

    static std::vector<uint32_t> Types(const std::vector<ConnectionManager::SentPacket>& sent)
    {
        std::vector<uint32_t> types;
        for (const auto& one : sent)
            types.push_back(ConnectionManager::DecodePacket(one.bytes)->GetType());
        return types;
    }

    // Id 0 lets the object manager choose the id. On success the hero is placed in the fixture's
    // region; on failure null is returned.
    Player* HeroAt(uint32_t id, const Vec3& where)
    {
        auto* hero = ObjectManager::Instance().CreateObjectFromFile<Player>(kHero, id);
        if (hero != nullptr)
            TheWorld().AddEntity(hero, WorldAt(where), false);
        return hero;
    }

    static void Deliver(NetworkSession& session, const std::vector<uint8_t>& bytes)
    {
        session.OnMessage(ConnectionManager::kServerHost, *ConnectionManager::DecodePacket(bytes));
    }

    // Each record carries only an id. In the server role the player manager also learns each
    // player, and the client player manager always receives the whole list.
    void List(std::initializer_list<uint32_t> ids)
    {
        std::vector<PlayerNetBasicInfo> records(ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            records[i].playerId = ids.begin()[i];
            if (PlayerManagerServer* server = Game().GetPlayerManagerServer())
                server->HandleNewPlayer(records[i]);
        }
        Game().GetPlayerManagerClient()->HandlePlayerUpdate(records);
    }
};

TEST_F(NetworkJoin, ServerSendsWelcomeWorldAndMarkThenTheClientAnswersAndSendsItsHero)
{
    Be(false);
    const uint32_t serverHero = HeroAt(0, {1, 0, 2})->GetObjectId();
    NetworkSession server(Connection());
    // Seed 77 with 2 players expected, so the welcome to host 3 carries index 3, seed 77 and 2.
    server.SetWelcome(77, 2, 0);
    server.OnHostJoined(3);
    const auto sent = Connection().TakeSentPackets();
    // The join sends four packets to host 3 alone: the welcome, type 25, the hero's spawn, and
    // type 34.
    EXPECT_EQ(Types(sent), (std::vector<uint32_t>{1, 25, 2, 34}));
    for (const auto& one : sent)
        EXPECT_EQ(std::make_pair(one.route, one.host),
                  std::make_pair(ConnectionManager::Route::ToHost, 3));
    const auto welcome = ConnectionManager::DecodePacket(sent[0].bytes);
    const auto& fields = static_cast<const HostWelcomePacket&>(*welcome);
    EXPECT_EQ(std::make_tuple(fields.hostIndex, fields.seed, fields.playersExpected),
              std::make_tuple(3, 77u, 2));
    const auto spawn = ConnectionManager::DecodePacket(sent[2].bytes);
    EXPECT_EQ(static_cast<const EntitySpawnPacket&>(*spawn).recordName, kHero);

    Be(true);
    NetworkSession client(Connection());
    Player* made = nullptr;
    client.SetHeroMaker([&] {
        made = HeroAt(0, {0, 0, 2});
        Game().GetPlayerManagerClient()->SetMainPlayer(made->GetObjectId());
        return made;
    });
    // Still the server's: never two objects under one id.
    Deliver(client, sent[2].bytes);
    EXPECT_EQ(client.GetNacked(), std::vector<uint32_t>{serverHero});
    EntityDestroyPacket gone;
    gone.entityId = serverHero;
    client.OnMessage(ConnectionManager::kServerHost, gone);
    // Removes the server's hero here, so its id is free when the packets are replayed.
    ObjectManager::Instance().ProcessDestroyedObjects();
    // The spawn is delivered again as part of the full replay and is now acknowledged, while the
    // hero maker makes the client's own hero.
    for (const auto& one : sent)
        Deliver(client, one.bytes);
    EXPECT_EQ(client.GetAcked(), std::vector<uint32_t>{serverHero});
    const auto* copy = Must(ObjectManager::Instance().GetObject<Player>(serverHero));
    EXPECT_EQ(copy->GetCoords().GetPosition().GetRegionPosition(), Vec3(1, 0, 2));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(client.GetHeroId(), made->GetObjectId());
    // The client answers with four packets of its own: 35, 36, 30 and 24.
    EXPECT_EQ(Types(Connection().TakeSentPackets()), (std::vector<uint32_t>{35, 36, 30, 24}));
}

TEST_F(NetworkJoin, AClientThatJoinsIsSentTheItemsOnTheGround)
{
    Be(false);
    ItemReplicaInfo dropped;
    dropped.baseName = kPotion;
    dropped.id = (1u << 28) | 9;
    dropped.seed = 4242;
    Item* item = Must(Item::CreateItem(dropped));
    ASSERT_TRUE(TheWorld().AddEntity(item, WorldAt({3, 0, 4}), false));
    NetworkSession server(Connection());
    server.OnHostJoined(2);
    const auto sent = Connection().TakeSentPackets();
    EXPECT_EQ(Types(sent), (std::vector<uint32_t>{1, 25, 2, 34}));

    Be(true);
    NetworkSession client(Connection());
    EntityDestroyPacket gone;
    gone.entityId = dropped.id;
    // Both sides share one object manager, so the server's item is removed before the replay and
    // its id is free for the copy.
    client.OnMessage(ConnectionManager::kServerHost, gone);
    ObjectManager::Instance().ProcessDestroyedObjects();
    for (const auto& one : sent)
        Deliver(client, one.bytes);
    const auto* copy = Must(ObjectManager::Instance().GetObject<Item>(dropped.id));
    EXPECT_EQ(copy->GetCoords().GetPosition().GetRegionPosition(), Vec3(3, 0, 4));
    ItemReplicaInfo made;
    copy->GetItemReplicaInfo(made);
    // The copy keeps its base record and seed 4242, so it rolls the same item.
    EXPECT_EQ(std::make_tuple(made.baseName, made.seed), std::make_tuple(dropped.baseName, 4242u));
}

TEST_F(NetworkJoin, AClientThatJoinsIsSentTheWalkOfATownsmanUnderWay)
{
    Be(false);
    auto* walker = Must(SpawnAt<Npc>("Records/Test/Walker.dbr",
                                     {"Class = Npc", "unarmedWalkAnim = Stroll"}, {2, 0, 2}));
    walker->InitialUpdate();
    auto* stander = Must(SpawnAt<Npc>("Records/Test/Stander.dbr",
                                      {"Class = Npc", "unarmedWalkAnim = Stroll"}, {5, 0, 5}));
    stander->InitialUpdate();
    walker->WalkTo(WorldVec3(kRegion, {12, 0, 2}), 1.0f);
    ASSERT_EQ(walker->GetActionState(), ActionState_Walk);
    auto* arriving = Must(SpawnAt<Npc>("Records/Test/Arriving.dbr",
                                       {"Class = Npc", "unarmedWalkAnim = Stroll"}, {8, 0, 8}));
    arriving->InitialUpdate();
    arriving->WalkTo(WorldVec3(kRegion, {12, 0, 8}), 1.0f);
    ASSERT_EQ(arriving->GetActionState(), ActionState_Walk);
    // Placed 0.3 short of its goal, this one adds no walk packet. Only the walker's walk, type 66,
    // comes after the three spawns.
    arriving->SetPathPositionNotCoords(WorldVec3(kRegion, {11.7f, 0, 8}));
    NetworkSession server(Connection());
    server.OnHostJoined(2);
    const auto sent = Connection().TakeSentPackets();
    ASSERT_EQ(Types(sent), (std::vector<uint32_t>{1, 25, 2, 2, 2, 66, 34}));
    const auto decoded = ConnectionManager::DecodePacket(sent[5].bytes);
    const auto& walk = static_cast<const WalkPacket&>(*decoded);
    EXPECT_EQ(walk.ownerId.GetId(), walker->GetObjectId());
    EXPECT_EQ(walk.startLocation.GetRegionPosition(), Vec3(2, 0, 2));
    EXPECT_EQ(walk.worldLocation.GetRegionPosition(), Vec3(12, 0, 2));
    // The walk carries its start and goal and no target entity.
    EXPECT_EQ(walk.targetId, 0u);
}

// A client's own copy of the quest may have missed news, so the server's outcome is what counts,
// and its lives: each machine regenerates on its own clock.
TEST_F(NetworkJoin, TheEndCarriesTheServersOutcomeAndOnlyTheServersEndCounts)
{
    Be(false);
    NetworkSession server(Connection());
    server.TellEnd(1, 0xa243e656u, {{7, 41.5f}, {9, 1.25f}});
    const auto sent = Connection().TakeSentPackets();
    ASSERT_EQ(Types(sent), std::vector<uint32_t>{SessionEndsPacket::kType});
    EXPECT_EQ(sent[0].route, ConnectionManager::Route::Broadcast);

    Be(true);
    NetworkSession client(Connection());
    int heard = 0;
    client.OnSessionEnds([&heard] { ++heard; });
    // The end is taken only from the server host, so the same packet from host 2 changes nothing.
    client.OnMessage(2, *ConnectionManager::DecodePacket(sent[0].bytes));
    EXPECT_FALSE(client.HasSessionEnded());
    Deliver(client, sent[0].bytes);
    EXPECT_TRUE(client.HasSessionEnded());
    EXPECT_EQ(client.GetEndOutcome(), 1u);
    EXPECT_EQ(client.GetEndDigest(), 0xa243e656u);
    ASSERT_EQ(client.GetEndLives().size(), 2u);
    EXPECT_EQ(client.GetEndLives()[1].characterId, 9u);
    EXPECT_EQ(client.GetEndLives()[1].life, 1.25f);
    SessionEndsPacket again;
    // A second end from the server keeps the first outcome and does not call the handler again.
    client.OnMessage(ConnectionManager::kServerHost, again);
    EXPECT_EQ(client.GetEndOutcome(), 1u);
    EXPECT_EQ(heard, 1);
}

TEST_F(NetworkJoin, OnlyAnAnswerToTheLastCallOfTheEndCounts)
{
    Be(false);
    NetworkSession server(Connection());
    server.OnHostJoined(1);
    // Each call raises the round, so after two calls only an answer with round 2 is taken.
    server.CallRound();
    server.CallRound();
    const auto sent = Connection().TakeSentPackets();
    HostDonePacket done;
    for (uint32_t round : {0u, 1u, 3u}) {
        done.round = round;
        EXPECT_STREQ(server.Refusal(1, done), "answers no call of the end") << round;
    }
    done.round = 2;
    ASSERT_EQ(server.Refusal(1, done), nullptr);
    server.OnMessage(1, done);
    EXPECT_TRUE(server.IsHostDone(1));
    // A host that has answered cannot answer the same call twice. A new call clears its done mark.
    EXPECT_STREQ(server.Refusal(1, done), "answers no call of the end");
    server.CallRound();
    EXPECT_FALSE(server.IsHostDone(1));

    Be(true);
    NetworkSession client(Connection());
    Deliver(client, sent.back().bytes);
    EXPECT_EQ(client.GetCalledRound(), 2u);
    // A stale call, round 1, arriving after round 2, does not lower the round the client holds.
    Deliver(client, sent[sent.size() - 2].bytes);
    EXPECT_EQ(client.GetCalledRound(), 2u);
}

TEST_F(NetworkJoin, SpawnOfARecordThatMakesNoEntityMakesNothing)
{
    database.WriteRecord("Records/Test/NotAnEntity.dbr", {"Class = SoundPak"});
    Be(true);
    NetworkSession client(Connection());
    // Covers a record whose class is not an entity, a missing record, and an empty name. None of
    // them makes object 0x31, and each is refused, giving three entries for one id.
    for (const char* record : {"Records/Test/NotAnEntity.dbr", "Records/Test/Missing.dbr", ""}) {
        SCOPED_TRACE(record);
        EntitySpawnPacket spawn;
        spawn.recordName = record;
        spawn.objectId = 0x31;
        client.OnMessage(ConnectionManager::kServerHost, spawn);
        EXPECT_EQ(ObjectManager::Instance().GetObject(0x31), nullptr);
    }
    EXPECT_EQ(client.GetNacked(), (std::vector<uint32_t>{0x31, 0x31, 0x31}));
}

TEST_F(NetworkJoin, ASpawnOfWhatTheServersWordMadeHereAlreadyIsTakenWithoutALine)
{
    Be(true);
    LogCapture log;
    NetworkSession client(Connection());
    {
        // 0x41 is made while a PeerWord for the server host is in scope; 0x42 is made without one.
        const Engine::PeerWord word(0, ConnectionManager::kServerHost);
        ASSERT_NE(ObjectManager::Instance().CreateObjectFromFile<Entity>(kHero, 0x41), nullptr);
    }
    ASSERT_NE(ObjectManager::Instance().CreateObjectFromFile<Entity>(kHero, 0x42), nullptr);
    const auto spawn = [&](uint32_t id, const char* record) {
        EntitySpawnPacket packet;
        packet.recordName = record;
        packet.objectId = id;
        packet.coords = WorldAt({1, 0, 1});
        client.OnMessage(ConnectionManager::kServerHost, packet);
    };
    // The same record under an id the server's word made is acknowledged without a log line. A
    // different record under that id, or an id made otherwise, is refused with one "not made" line
    // each.
    spawn(0x41, kHero);
    EXPECT_EQ(client.GetAcked(), std::vector<uint32_t>{0x41});
    EXPECT_EQ(log.CountContaining("not made"), 0u);
    spawn(0x41, kPotion);
    spawn(0x42, kHero);
    EXPECT_EQ(client.GetNacked(), (std::vector<uint32_t>{0x41, 0x42}));
    EXPECT_EQ(log.CountContaining("not made"), 2u);
}

TEST_F(NetworkJoin, AClientHoldsNoMoreOfItsServersSpawnsThanALevelMayMake)
{
    constexpr const char* kSpark = "Records/Test/NetSpark.dbr";
    database.WriteRecord(kSpark, {"Class = EffectEntity"});
    Be(true);
    LogCapture log;
    auto client = std::make_unique<NetworkSession>(Connection());
    EntitySpawnPacket spawn;
    spawn.recordName = kSpark;
    spawn.coords = WorldAt({1, 0, 1});
    uint32_t id = 0x100;
    const auto receive = [&](NetPacket& packet) {
        // Every received packet is handled under a PeerWord of 0.
        const Engine::PeerWord word(0);
        client->OnMessage(ConnectionManager::kServerHost, packet);
    };
    const auto next = [&] {
        spawn.objectId = ++id;
        receive(spawn);
    };
    for (size_t i = 0; i < NetworkSession::kMaxSpawned; ++i)
        next();
    ASSERT_EQ(client->GetAcked().size(), NetworkSession::kMaxSpawned);
    EntityDestroyPacket taken;
    taken.entityId = 0x101;
    // One spawn is destroyed by the server's packet and one locally. Both free room, so of the
    // next three spawns two are made and the third is refused.
    client->OnMessage(ConnectionManager::kServerHost, taken);
    auto* gone = ObjectManager::Instance().GetObject<Entity>(0x102);
    TheWorld().RemoveEntity(gone);
    ObjectManager::Instance().DestroyObjectEx(gone, "test", __LINE__);
    ObjectManager::Instance().ProcessDestroyedObjects();
    for (int i = 0; i < 3; ++i)
        next();
    EXPECT_NE(ObjectManager::Instance().GetObject(id - 1), nullptr);
    EXPECT_EQ(ObjectManager::Instance().GetObject(id), nullptr);
    EXPECT_EQ(client->GetNacked(), std::vector<uint32_t>{id});
    EXPECT_TRUE(client->IsOverBound());
    // Once the bound is passed, every further spawn is refused: 1 + 1000 = 1001.
    for (int i = 0; i < 1000; ++i)
        next();
    EXPECT_EQ(client->GetNacked().size(), 1001u);
    SpawnPlayerPacket player;
    player.recordName = kHero;
    player.objectId = ++id;
    player.coords = spawn.coords;
    // A player spawn over the bound is refused as well.
    receive(player);
    EXPECT_EQ(ObjectManager::Instance().GetObject(id), nullptr);
    // What an action shows with an id of this machine's plays out by itself and is still made.
    {
        const Engine::PeerWord word(0);
        // Made locally with id 0, it is not counted against the server's spawns.
        Object* shown = ObjectManager::Instance().CreateObjectFromFile<Entity>(kSpark, 0, true);
        ASSERT_NE(shown, nullptr);
        ObjectManager::Instance().DestroyObjectEx(shown, "test", __LINE__);
    }
    client.reset();
    gEngine->TellPeerLines(0, true);
    // Three lines in all: the bound, one grouped line for the 1001 refused entities, and the
    // refused player.
    EXPECT_EQ(log.CountContaining("NetworkSession: "), 3u);
    EXPECT_EQ(log.Count(2, "NetworkSession: the server made more than 10000 entities"), 1u);
    EXPECT_EQ(log.Count(2, "NetworkSession: entity " + std::to_string(id - 1) +
                               " of 'Records/Test/NetSpark.dbr' not made (and 1000 more of its "
                               "kind, 1001 in all)"),
              1u);
    EXPECT_EQ(log.Count(2, "NetworkSession: player " + std::to_string(id) +
                               " of 'Records/Test/NetHero.dbr' not made"),
              1u);
}

TEST_F(NetworkJoin, LeaveTakesTheHostsPlayersAndEntitiesOffEveryMachine)
{
    constexpr uint32_t kLeaver = (2u << 28) | 7;
    constexpr uint32_t kStayer = (1u << 28) | 7;
    Be(false);
    ASSERT_NE(HeroAt(kLeaver, {2, 0, 0}), nullptr);
    ASSERT_NE(HeroAt(kStayer, {3, 0, 0}), nullptr);
    List({kLeaver, kStayer});
    NetworkSession server(Connection());
    server.OnHostJoined(2);
    // Drops the join packets, so only what the leave sends is checked.
    Connection().ClearSentPackets();
    // Everything with host 2's ids goes: the leaver's hero and its place in both player lists.
    // Host 1's stayer keeps both.
    server.OnHostLeft(2);

    EXPECT_FALSE(Exists(kLeaver));
    EXPECT_TRUE(Exists(kStayer));
    EXPECT_FALSE(Game().GetPlayerManagerClient()->IsPlayerInGame(kLeaver));
    EXPECT_TRUE(Game().GetPlayerManagerClient()->IsPlayerInGame(kStayer));
    EXPECT_EQ(Game().GetPlayerManagerServer()->GetPlayers(), std::vector<uint32_t>{kStayer});
    const auto sent = Connection().TakeSentPackets();
    // The stayer is told in words; every client is told to destroy and who left.
    EXPECT_EQ(Types(sent), (std::vector<uint32_t>{27, 3, 4}));
    EXPECT_EQ(sent.back().route, ConnectionManager::Route::Broadcast);

    Be(true);
    ASSERT_NE(HeroAt(kLeaver, {2, 0, 0}), nullptr);
    List({kLeaver, kStayer});
    NetworkSession client(Connection());
    HostLeftPacket left;
    left.host = 2;
    // On a client, HostLeftPacket for host 2 takes the leaver off in the same way.
    client.OnMessage(ConnectionManager::kServerHost, left);
    EXPECT_FALSE(Exists(kLeaver));
    EXPECT_FALSE(Game().GetPlayerManagerClient()->IsPlayerInGame(kLeaver));
    EXPECT_TRUE(Game().GetPlayerManagerClient()->IsPlayerInGame(kStayer));
}

class ClientCreation : public NetworkJoin {
protected:
    void SetUp() override
    {
        NetworkJoin::SetUp();
        // The server's hero takes an id the object manager picks, and all three heroes are listed
        // on both player managers.
        Be(false);
        serverHero = HeroAt(0, {0, 0, 0})->GetObjectId();
        HeroAt(kOwnHero, {2, 0, 0});
        HeroAt(kOtherHero, {4, 0, 0});
        List({serverHero, kOwnHero, kOtherHero});
        session = std::make_unique<NetworkSession>(Connection());
    }
    void TearDown() override
    {
        session.reset();
        NetworkJoin::TearDown();
    }

    template <class Packet> const char* FromClient(Packet&& packet)
    {
        // Host 1 is always the sender. Only a packet that is not refused is carried out, and
        // destroyed objects are then processed so that Exists reflects removals. Returns the
        // refusal, or null.
        const char* why = session->Refusal(1, packet);
        if (why == nullptr)
            session->OnMessage(1, packet);
        ObjectManager::Instance().ProcessDestroyedObjects();
        return why;
    }

    static CreateItemPacket Item(uint32_t id, uint32_t character)
    {
        CreateItemPacket packet;
        packet.item.id = id;
        packet.item.baseName = kPotion;
        packet.characterId = character;
        packet.coords = WorldAt({1, 0, 1});
        return packet;
    }
    static void Grant(uint32_t hero)
    {
        ItemReplicaInfo potion;
        potion.baseName = kPotion;
        // A grant with the default seed, which matches the seed Item leaves unset. Each grant is
        // used by one item.
        NetworkSession::Grants()->Grant(hero, potion);
    }
    static CreateEntityPacket Thing(uint32_t id)
    {
        CreateEntityPacket packet;
        packet.objectId = id;
        packet.recordName = kHero;
        packet.coords = WorldAt({6, 0, 6});
        return packet;
    }
    static CreateItemTeleportPacket Portal(uint32_t id, uint32_t owner)
    {
        CreateItemTeleportPacket packet;
        packet.objectId = id;
        packet.ownerId = owner;
        packet.coords = WorldAt({8, 0, 8});
        return packet;
    }
    static DestroyItemTeleportPacket Closing(uint32_t id)
    {
        DestroyItemTeleportPacket packet;
        packet.objectId = id;
        return packet;
    }

    uint32_t serverHero = 0;
    std::unique_ptr<NetworkSession> session;
};

TEST_F(ClientCreation, TakesOnlyItsOwnFreeIdsForItsOwnThings)
{
    constexpr const char* kNotOwn = "speaks for what is not its own";
    constexpr const char* kInUse = "makes an object under an id in use";
    constexpr const char* kNoAct = "makes a creature no act of its own makes";
    constexpr uint32_t own = 1u << 28;
    Grant(kOwnHero);
    // Each packet lives as long as its row.
    struct {
        const char* what;
        // Binds to the helper's temporary, so rows of different packet types share one array.
        NetPacket&& packet;
        const char* refusal;
        uint32_t made;
    } rows[] = {
        {"an item for its hero", Item(own | 101, kOwnHero), nullptr, own | 101},
        {"an item for another's hero", Item(own | 102, kOtherHero), kNotOwn, own | 102},
        {"an item for the server's hero", Item(own | 103, serverHero), kNotOwn, own | 103},
        {"an item under the server's id", Item(0x5000, 0), kNotOwn, 0x5000},
        {"an item under an id in use", Item(kOwnHero, 0), kInUse, 0},
        {"a creature no act of its own makes", Thing(own | 200), kNoAct, own | 200},
        {"an entity under another's id", Thing((2u << 28) | 200), kNotOwn, (2u << 28) | 200},
        {"an entity under the server's id", Thing(5000), kNotOwn, 5000},
        {"an entity under no id", Thing(0), kNotOwn, 0},
        {"its portal", Portal(own | 300, kOwnHero), nullptr, own | 300},
        {"a portal in another's name", Portal(own | 301, kOtherHero), kNotOwn, own | 301},
        {"another's portal", Portal((2u << 28) | 300, kOtherHero), kNotOwn, (2u << 28) | 300},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_STREQ(FromClient(row.packet), row.refusal);
        // Made is 0 where no new id is checked: the id in use, or no id at all.
        if (row.made != 0) {
            EXPECT_EQ(Exists(row.made), row.refusal == nullptr);
        }
    }
    // The granted item goes to its hero rather than into the world.
    EXPECT_FALSE(ObjectManager::Instance().GetObject<Entity>(own | 101)->IsInWorld());
    EXPECT_TRUE(Game().HasFixedItemTeleport(kOwnHero));
    EXPECT_FALSE(Game().HasFixedItemTeleport(kOtherHero));

    SpawnPlayerPacket again;
    again.objectId = kOwnHero;
    again.recordName = kHero;
    const uint64_t refused = Connection().GetCounters(1).dropped;
    // A second player spawn for host 1's hero goes straight to OnMessage and is dropped, which
    // raises host 1's dropped count by one.
    session->OnMessage(1, again);
    EXPECT_EQ(Connection().GetCounters(1).dropped, refused + 1);
}

TEST_F(ClientCreation, ClosesOnlyItsOwnPlayersPortal)
{
    // The server opens a portal for kOtherHero, under host 2's id.
    Game().CreateFixedItemTeleportNetHook(WorldAt({8, 0, 8}), kOtherHero, (2u << 28) | 300, "");
    ASSERT_EQ(FromClient(Portal((1u << 28) | 300, kOwnHero)), nullptr);
    // Host 1 may close its hero's portal, not another's by portal id or by owner id. Closing by
    // its own hero's id again is taken and leaves kOtherHero's portal standing.
    EXPECT_STREQ(FromClient(Closing((2u << 28) | 300)), "speaks for what is not its own");
    EXPECT_STREQ(FromClient(Closing(kOtherHero)), "speaks for what is not its own");
    EXPECT_TRUE(Game().HasFixedItemTeleport(kOtherHero));
    EXPECT_EQ(FromClient(Closing((1u << 28) | 300)), nullptr);
    EXPECT_FALSE(Game().HasFixedItemTeleport(kOwnHero));
    EXPECT_EQ(FromClient(Closing(kOwnHero)), nullptr);
    EXPECT_TRUE(Game().HasFixedItemTeleport(kOtherHero));
}

TEST_F(ClientCreation, HoldsOnlySoManyItemsAndTheCountFallsAsTheyGo)
{
    uint32_t serial = 0x400;
    // Starts from however many items host 1 already holds and fills up to the limit, one grant per
    // item.
    for (size_t i = ClientHoldings::Of(1).items; i < ClientHoldings::kMaxItems; ++i) {
        Grant(kOwnHero);
        ASSERT_EQ(FromClient(Item((1u << 28) | ++serial, kOwnHero)), nullptr) << i;
    }
    Grant(kOwnHero);
    auto oneMore = Item((1u << 28) | ++serial, kOwnHero);
    EXPECT_STREQ(FromClient(oneMore), "holds all the items it may");
    EXPECT_FALSE(Exists(oneMore.item.id));
    // Destroying the first item made lowers the count, so the refused item is taken after a new
    // grant.
    ObjectManager::Instance().DestroyObjectEx(
        ObjectManager::Instance().GetObject<Object>((1u << 28) | 0x401), "test", __LINE__);
    Grant(kOwnHero);
    EXPECT_EQ(FromClient(oneMore), nullptr);
}

TEST_F(ClientCreation, AnItemIsMadeOnlyAsTheServerGaveItAndOnce)
{
    constexpr const char* kFromNothing = "makes an item nothing here gave it";
    constexpr uint32_t own = 1u << 28;
    auto dropped = Item(own | 1, 0);
    // Without a grant the item is refused, and a seed the grant did not name (9) is refused as
    // well.
    EXPECT_STREQ(FromClient(dropped), kFromNothing);
    Grant(kOwnHero);
    auto another = Item(own | 2, kOwnHero);
    another.item.seed = 9;
    EXPECT_STREQ(FromClient(another), kFromNothing);
    auto granted = Item(own | 3, kOwnHero);
    EXPECT_EQ(FromClient(granted), nullptr);
    auto again = Item(own | 4, kOwnHero);
    // The matching item uses up the grant, so a second item is refused.
    EXPECT_STREQ(FromClient(again), kFromNothing);
    for (uint32_t id : {own | 1, own | 2, own | 4})
        EXPECT_FALSE(Exists(id)) << id;
    EXPECT_TRUE(ObjectManager::Instance().GetObject<Player>(kOwnHero)->HasItem(own | 3));
    Grant(kOwnHero);
    // A grant still open when the host joins again no longer counts.
    session->OnHostJoined(1);
    auto left = Item(own | 5, kOwnHero);
    EXPECT_STREQ(FromClient(left), kFromNothing);
}

TEST_F(ClientCreation, ATradeHandsOverOnlyWhatTheGiverHoldsHere)
{
    auto* giver = ObjectManager::Instance().GetObject<Player>(kOwnHero);
    ItemReplicaInfo held;
    held.baseName = kPotion;
    held.seed = 5;
    giver->GiveItemToCharacter(::GAME::Item::CreateItem(held));
    giver->AddMoney(100);
    const auto trade = [](auto packet, uint32_t sender, uint32_t receiver) {
        packet.sender = sender;
        packet.receiver = receiver;
        return packet;
    };
    const auto gold = [&](uint32_t amount, uint32_t sender = kOwnHero) {
        auto packet =
            trade(TradeSetGoldPacket(), sender, sender == kOwnHero ? kOtherHero : kOwnHero);
        packet.goldAmount = amount;
        return packet;
    };
    const auto judged = [&](int host, const NetPacket& packet) {
        const char* why = session->Refusal(host, packet);
        if (why == nullptr)
            Game().GetPlayerManagerServer()->GetTradeWindows().Keep(packet);
        return why;
    };
    const auto offer = [&](uint32_t seed) {
        auto packet = trade(TradeAddItemPacket(), kOwnHero, kOtherHero);
        packet.item = held;
        packet.item.id = (1u << 28) | (0x600 + seed);
        packet.item.seed = seed;
        return packet;
    };
    // Host 2 cannot act for host 1's hero. Each host may start a trade for its own hero.
    EXPECT_STREQ(judged(2, trade(TradeInitiatePacket(), kOwnHero, kOtherHero)),
                 "speaks for what is not its own");
    EXPECT_EQ(judged(1, trade(TradeInitiatePacket(), kOwnHero, kOtherHero)), nullptr);
    EXPECT_EQ(judged(2, trade(TradeInitiatePacket(), kOtherHero, kOwnHero)), nullptr);
    // The giver holds 100 gold, so 101 is refused.
    EXPECT_STREQ(judged(1, gold(101)), "offers more gold than its player holds");
    EXPECT_EQ(judged(1, gold(100)), nullptr);
    EXPECT_STREQ(judged(1, offer(6)), "offers an item its player does not hold");
    EXPECT_EQ(judged(1, offer(5)), nullptr);
    // The same held item offered twice is refused the second time.
    EXPECT_STREQ(judged(1, offer(5)), "offers an item its player does not hold");

    auto taken = Item((2u << 28) | 0x700, kOtherHero);
    taken.item.seed = 5;
    EXPECT_EQ(judged(1, trade(TradeFinalizePacket(), kOwnHero, kOtherHero)), nullptr);
    for (int heard = 0; heard < 2; ++heard)
        EXPECT_EQ(judged(2, gold(0, kOtherHero)), nullptr);
    // Once both sides finalize, the giver's item and gold have left it.
    EXPECT_EQ(judged(2, trade(TradeFinalizePacket(), kOtherHero, kOwnHero)), nullptr);
    EXPECT_TRUE(giver->GetInventory().GetInventoryItems().empty());
    EXPECT_EQ(giver->GetCurrentMoney(), 0u);
    // Neither side may then make that item, under host 2's id or under host 1's, without a grant.
    EXPECT_STREQ(session->Refusal(2, taken), "makes an item nothing here gave it");
    auto back = Item((1u << 28) | 0x700, kOwnHero);
    back.item.seed = 5;
    EXPECT_STREQ(FromClient(back), "makes an item nothing here gave it");
}

TEST_F(ClientCreation, ATextNamesItsOwnPlayerOrGoesToItsOwn)
{
    const auto text = [](uint32_t receiver, uint32_t about) {
        RemoteMessagePacket packet;
        packet.receiver = receiver;
        packet.optionalInsert = about;
        packet.textTag = "tagMessageJoin";
        return packet;
    };
    // A text to the server's hero may name host 1's own hero or no one.
    EXPECT_EQ(session->Refusal(1, text(serverHero, kOwnHero)), nullptr);
    EXPECT_EQ(session->Refusal(1, text(serverHero, 0)), nullptr);
    // "X was invited", told to the inviter himself.
    EXPECT_EQ(session->Refusal(1, text(kOwnHero, kOtherHero)), nullptr);
    // A text to another player naming someone else is refused unless that player is in a party led
    // by host 1's hero.
    EXPECT_STREQ(session->Refusal(1, text(kOtherHero, serverHero)),
                 "speaks for what is not its own");
    // Told to the party its player leads, about one he puts out.
    Game().GetPlayerManagerClient()->AddPlayerToParty(kOtherHero, static_cast<int32_t>(kOwnHero));
    EXPECT_EQ(session->Refusal(1, text(kOtherHero, serverHero)), nullptr);
}

TEST_F(NetworkJoin, BubblesAndNoticesNoHostShowsAreBounded)
{
    DialogManager& dialogs = Game().GetDialogManager();
    dialogs.AddDialog(DialogManager::DialogQuestion, false, DialogManager::PartyInvitation,
                      std::wstring(L"join?"), true, true);
    // 100 notifications and 100 party notices are added on top of one question.
    for (int i = 0; i < 100; ++i) {
        Game().AddUINotification(UINotificationKind_Message, std::to_wstring(i), false);
        dialogs.AddDialog(DialogManager::DialogNotice, false, DialogManager::PartyNotice,
                          std::to_wstring(i), true, true);
    }
    ASSERT_EQ(Game().GetNumNotifications(), GameEngine::kMaxNotifications);
    // The oldest were dropped, so the earliest kept notification is "36".
    EXPECT_EQ(Game().TakeTopNotification().texts, std::vector<std::wstring>{L"36"});
    // The question is kept beyond the notice limit and stays on top. The notice under it is "36",
    // the same as the earliest kept notification.
    ASSERT_EQ(dialogs.GetNumDialog(), DialogManager::kMaxNotices + 1);
    EXPECT_EQ(dialogs.PeekTopDialog().text, L"join?");
    dialogs.RemoveTopDialog();
    EXPECT_EQ(dialogs.PeekTopDialog().text, L"36");
}

} // namespace
} // namespace GAME::Test
