/*
 * Checks that a server bounds what clients' messages can do. Refused messages are logged with a
 * reason, repeats are folded into one counted line when TellPeerLines runs, and a host that floods
 * is dropped. Each test first becomes a server through BeServer, often through ServeHostsHero so
 * that host 1 owns a spawned hero. Messages arrive either as encoded bytes handed straight to a
 * ConnectionManager by Receive, or over loopback clients serviced in a loop. Engine::PeerWord
 * scopes make objects on a host's behalf, and SentOfType drains the engine link's record to check
 * what the server sent.
 */
#include "characters/Player.h"
#include "engine/Engine.h"
#include "engine/Region.h"
#include "engine/SessionClock.h"
#include "game/GameEngine.h"
#include "items/OneShot_Gold.h"
#include "multiplayer/BonusPackets.h"
#include "multiplayer/CharacterActionPackets.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEnginePackets.h"
#include "multiplayer/ItemGrants.h"
#include "multiplayer/NetworkSession.h"
#include "multiplayer/PartyPackets.h"
#include "multiplayer/PlayerInfoPackets.h"
#include "multiplayer/PlayerManagerServer.h"
#include "multiplayer/SessionPackets.h"
#include "multiplayer/SpawnPlayerPacket.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackClients.h"
#include "tests/support/PacketBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

namespace GAME::Test {
namespace {

constexpr const char* kHero = "Records/Test/WordHero.dbr";
constexpr const char* kSpark = "Records/Test/WordSpark.dbr";
constexpr const char* kPotion = "Records/Test/WordPotion.dbr";
// Ids made for hosts in these tests carry the host number in the bits from 28 up, as makeFor
// builds them; these two heroes belong to hosts 1 and 2.
constexpr uint32_t kHostHero = (1u << 28) | 0x10;
constexpr uint32_t kOtherHero = (2u << 28) | 0x10;
constexpr const char* kGold = "Records/Test/WordGold.dbr";

// Sends the given bytes unchanged, so a loopback client can send messages no packet class would
// encode, such as a spawn under a rewritten id; reading into it does nothing.
struct Verbatim final : NetPacket {
    explicit Verbatim(std::vector<uint8_t> bytes) : NetPacket(0), bytes(std::move(bytes)) {}
    uint32_t PrepareOutBuffer() override { return GetOutBufferSize(); }
    const uint8_t* GetOutBuffer() const override { return bytes.data(); }
    uint32_t GetOutBufferSize() const override { return uint32_t(bytes.size()); }
    void CopyInbound(const uint8_t*, int) override {}
    std::string GetPacketDescription(bool) const override { return {}; }
    std::vector<uint8_t> bytes;
};

class ClientWord : public CombatWorldFixture {
protected:
    void SetUp() override
    {
        CombatWorldFixture::SetUp();
        // Every record the tests load by name is written here before any test creates objects from
        // it.
        database.WriteRecord(kHero, {"Class = Player", "characterLife = 300"});
        database.WriteRecord(kSpark, {"Class = EffectEntity"});
        database.WriteRecord(kPotion, {"Class = OneShot_PotionHealth"});
        database.WriteRecord(kGold, {"Class = OneShot_Gold"});
        // Another machine's hero is driven by its packets.
        database.WriteRecord(Player::kStubControllerRecord, {"Class = ControllerCombat"});
        TheWorld().GetRegionById(kRegion)->SetLevelLoaded(true);
    }
    void TearDown() override
    {
        // The session is reset first, while the connection it was built on is still up.
        session.reset();
        server.Disconnect();
        // A test that served on the engine's own link leaves the next one a link that records.
        gEngine->GetNetworkConnectionManager().Disconnect();
        gEngine->SetNetworkMode(false, false);
        CombatWorldFixture::TearDown();
    }

    // Puts engine and game in server mode, listens on the given connection and builds a session
    // over it whose join callback counts joins. A failed Listen returns from this helper only, so
    // callers that must stop wrap it in ASSERT_NO_FATAL_FAILURE.
    void BeServer(ConnectionManager& listener)
    {
        gEngine->SetNetworkMode(true, false);
        Game().SetAsNetworkServer();
        ASSERT_TRUE(listener.Listen(0));
        session = std::make_unique<NetworkSession>(listener);
        session->OnJoined([this](int, uint32_t) { ++joins; });
    }

    // Host 1 joins, and its spawn message must bring kHostHero in as exactly one join.
    void ServeHostsHero()
    {
        BeServer(server);
        session->OnHostJoined(1);
        Receive(server, 1, SpawnOf(kHostHero));
        ASSERT_EQ(joins, 1);
    }
    static StartServerRespawnPacket RespawnOfHostsHero()
    {
        StartServerRespawnPacket respawn;
        respawn.playerId = kHostHero;
        respawn.location = WorldVec3(kRegion, Vec3(1, 0, 1));
        return respawn;
    }

    // The hero exists only while its spawn message is encoded. It is then removed and destroyed,
    // with destruction processed at once, so the world holds no such player when the bytes are
    // received later.
    std::vector<uint8_t> SpawnOf(uint32_t id)
    {
        auto* hero = ObjectManager::Instance().CreateObjectFromFile<Player>(kHero, id);
        EXPECT_NE(hero, nullptr);
        TheWorld().AddEntity(hero, WorldAt({1, 0, 1}), false);
        SpawnPlayerPacket spawn;
        spawn.objectId = id;
        std::vector<uint8_t> bytes = EncodePacket(spawn);
        TheWorld().RemoveEntity(hero);
        ObjectManager::Instance().DestroyObjectEx(hero, "test", __LINE__);
        ObjectManager::Instance().ProcessDestroyedObjects();
        return bytes;
    }
    // The same message under another id (the template's own id is unique in its bytes).
    static std::vector<uint8_t> WithId(std::vector<uint8_t> bytes, uint32_t from, uint32_t to)
    {
        // Searches for the id in the machine's byte order, which memcpy writes back; for example
        // from 0x10000010 to 0x10000015 rewrites only the first match.
        const auto* was = reinterpret_cast<const uint8_t*>(&from);
        const auto at = std::search(bytes.begin(), bytes.end(), was, was + 4);
        EXPECT_NE(at, bytes.end());
        std::memcpy(&*at, &to, 4);
        return bytes;
    }
    // The move's start names region 99, which every machine is expected to refuse as a region this
    // world lacks; its end lies in the fixture's region.
    static std::vector<uint8_t> MoveToRegion99(uint32_t owner)
    {
        MoveToPacket move;
        move.ownerId = SmartObjectId(owner);
        move.startLocation = WorldVec3(99, Vec3(1, 0, 1));
        move.worldLocation = WorldVec3(kRegion, Vec3(5, 0, 5));
        return EncodePacket(move);
    }
    void Receive(ConnectionManager& connection, int host, const std::vector<uint8_t>& bytes)
    {
        connection.Receive(host, bytes.data(), bytes.size());
    }
    // The last refusal told of host 1's message, past the line's prefix; empty where none is.
    std::string Told(const std::vector<uint8_t>& bytes)
    {
        const std::string from = "ConnectionManager: message from host 1 dropped: ";
        // Clearing the log first and telling at once makes the returned text belong to this one
        // message, though its "in all" count can include host 1's earlier refusals.
        log.Clear();
        Receive(server, 1, bytes);
        gEngine->TellPeerLines(0, true);
        std::string told;
        for (const LogCapture::Line& line : log.GetLines())
            if (line.text.starts_with(from))
                told = line.text.substr(from.size());
        return told;
    }
    // A potion at (3,0,3) whose id also seeds it; tests set characterId to put it in a player's
    // bag instead.
    static CreateItemPacket GroundPotion(uint32_t id)
    {
        CreateItemPacket drop;
        drop.coords = WorldAt({3, 0, 3});
        drop.item.id = id;
        drop.item.baseName = kPotion;
        drop.item.seed = id;
        return drop;
    }

    // Captures the lines TellPeerLines writes, which the tests count and match.
    LogCapture log;
    ConnectionManager server;
    std::unique_ptr<NetworkSession> session;
    // Raised by BeServer's join callback.
    int joins = 0;
};

TEST_F(ClientWord, AThousandSpawnPlayersMakeNoPlayerBeyondTheOne)
{
    BeServer(server);
    // Encoded before the client joins. The first spawn joins host 1, so each later one is a second
    // player.
    const std::vector<uint8_t> first = SpawnOf(kHostHero);
    std::vector<std::unique_ptr<ConnectionManager>> joined = JoinClients(server, 1);
    ASSERT_EQ(joined.size(), 1u);
    ConnectionManager& client = *joined.front();
    // Ids kHostHero through kHostHero+999, each the same spawn bytes with the id rewritten.
    for (uint32_t serial = 0; serial < 1000; ++serial) {
        Verbatim spawn(WithId(first, kHostHero, kHostHero + serial));
        client.SendPacket(spawn);
    }
    // Pumps both ends about every millisecond until the server drops a host or 20 seconds pass.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         std::chrono::steady_clock::now() < end && server.GetDroppedHosts().empty();
         std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
        client.Service();
        client.Flush();
        server.Service();
        server.Flush();
    }
    EXPECT_EQ(joins, 1);
    for (uint32_t serial = 1; serial < 1000; ++serial)
        ASSERT_EQ(ObjectManager::Instance().GetObject(kHostHero + serial), nullptr) << serial;
    // The flood ends with host 1 dropped for "flood" and its dropped count one past kFloodDropped.
    EXPECT_EQ(server.GetDroppedHosts(), (std::vector<std::pair<int, std::string>>{{1, "flood"}}));
    EXPECT_EQ(server.GetCounters(1).dropped, ConnectionManager::kFloodDropped + 1);
    gEngine->TellPeerLines(0, true);
    // However the flood fell into the server's reads (a new link's window starts narrow), it is
    // told as a count, the last line with how many came in all.
    std::vector<std::string> told;
    for (const LogCapture::Line& line : log.GetLines())
        if (line.text.find("spawns a second player") != std::string::npos)
            told.push_back(line.text);
    ASSERT_FALSE(told.empty());
    EXPECT_LE(told.size(), 2u);
    EXPECT_TRUE(told.back().starts_with("ConnectionManager: message from host 1 dropped: spawns "
                                        "a second player (and "));
    EXPECT_TRUE(told.back().ends_with(" more of its kind, 101 in all)")) << told.back();
}

TEST_F(ClientWord, WhatAClientsWordMakesOnTheServerStaysWithinItsShare)
{
    BeServer(server);
    {
        // Everything made inside this scope counts as host 1's.
        const Engine::PeerWord word(0, 1);
        // Of kClientShare+20 attempts, ids 0x100 through 0x13F, 64 of them, are made and the last
        // 20 refused, matching the line's 64 held and 20 in all.
        for (uint32_t serial = 0; serial < NetworkSession::kClientShare + 20; ++serial) {
            Entity* made = ObjectManager::Instance().CreateObjectFromFile<Entity>(
                kSpark, (1u << 28) | (0x100 + serial));
            if (made != nullptr)
                TheWorld().AddEntity(made, WorldAt({2, 0, 2}), false);
        }
    }
    EXPECT_NE(ObjectManager::Instance().GetObject((1u << 28) | 0x13F), nullptr);
    EXPECT_EQ(ObjectManager::Instance().GetObject((1u << 28) | 0x140), nullptr);
    // The server's own world is the level's to bound.
    EXPECT_NE(ObjectManager::Instance().CreateObjectFromFile<Entity>(kSpark, 0x200), nullptr);
    gEngine->TellPeerLines(0, true);
    EXPECT_EQ(log.Count(2, "NetworkSession: host 1 made nothing: it holds 64 entities (and 18 "
                           "more of its kind, 20 in all)"),
              1u);
}

TEST_F(ClientWord, WhatTheClientsHoldAtTheServersWordBoundsWhatAClientMakes)
{
    BeServer(server);
    // kMaxSpawned - 1 server entities, each broadcast as made, leave room for one more.
    for (uint32_t id = 0x1000; id < 0x1000 + NetworkSession::kMaxSpawned - 1; ++id) {
        ASSERT_NE(ObjectManager::Instance().CreateObjectFromFile<Entity>(kSpark, id), nullptr);
        CreateEntityPacket made;
        made.objectId = id;
        made.recordName = kSpark;
        server.BroadcastPacket(made);
    }
    // Makes one spark on the host's behalf, with the host number in the id's bits from 28 up.
    const auto makeFor = [](int host, uint32_t serial) {
        const Engine::PeerWord word(0, host);
        return ObjectManager::Instance().CreateObjectFromFile<Entity>(
            kSpark, (uint32_t(host) << 28) | serial);
    };
    Entity* last = makeFor(1, 1);
    ASSERT_NE(last, nullptr);
    // With the last slot taken by host 1, each of host 2's hundred attempts is refused.
    for (uint32_t serial = 1; serial <= 100; ++serial)
        ASSERT_EQ(makeFor(2, serial), nullptr) << serial;
    // Destroying host 1's entity and then updating the session frees the slot, so host 2's next
    // try is made.
    ObjectManager::Instance().DestroyObjectEx(last, "test", __LINE__);
    ObjectManager::Instance().ProcessDestroyedObjects();
    session->Update();
    EXPECT_NE(makeFor(2, 101), nullptr);
    gEngine->TellPeerLines(0, true);
    EXPECT_EQ(log.CountContaining("the world holds"), 2u);
    EXPECT_EQ(log.Count(2, "NetworkSession: host 2 made nothing: the world holds 10000 entities "
                           "(and 98 more of its kind, 100 in all)"),
              1u);
}

TEST_F(ClientWord, MovesToAMissingRegionAreRefusedAtTheDoorOnEveryMachine)
{
    ASSERT_NO_FATAL_FAILURE(ServeHostsHero());
    // Drains what the engine link has recorded so far, so the check below sees only what the moves
    // caused.
    gEngine->GetNetworkConnectionManager().TakeSentPackets();
    for (int i = 0; i < 90; ++i)
        Receive(server, 1, MoveToRegion99(kHostHero));
    for (int frame = 0; frame < 50; ++frame)
        gEngine->RunFrame(33);
    // No refused move was passed on, and the world never logged a complaint of its own, because
    // the refusal came first.
    EXPECT_TRUE(gEngine->GetNetworkConnectionManager().TakeSentPackets().empty());
    gEngine->TellPeerLines(0, true);
    EXPECT_EQ(log.CountContaining("World has no region"), 0u);
    EXPECT_EQ(log.Count(2, "ConnectionManager: message from host 1 dropped: names a region this "
                           "world lacks (and 89 more of its kind, 90 in all)"),
              1u);

    // Turns the same engine into a client: session and server go, the log and the engine's counts
    // are cleared, and a client session is built on the engine link.
    session.reset();
    server.Disconnect();
    log.Clear();
    gEngine->ForgetCounts();
    gEngine->SetNetworkMode(true, true);
    Game().SetAsNetworkClient();
    NetworkSession client(gEngine->GetNetworkConnectionManager());
    // The hero spawned while serving remains, so the server's moves name a player this client
    // holds.
    ASSERT_NE(ObjectManager::Instance().GetObject<Player>(kHostHero), nullptr);
    for (int i = 0; i < 1000; ++i)
        Receive(gEngine->GetNetworkConnectionManager(), ConnectionManager::kServerHost,
                MoveToRegion99(kHostHero));
    for (int frame = 0; frame < 50; ++frame)
        gEngine->RunFrame(33);
    gEngine->TellPeerLines(0, true);
    EXPECT_EQ(log.CountContaining("World has no region"), 0u);
    EXPECT_EQ(log.GetLines().size(), 2u);
    EXPECT_EQ(log.Count(2, "ConnectionManager: message from host 0 dropped: names a region this "
                           "world lacks (and 998 more of its kind, 1000 in all)"),
              1u);
}

// Counts the item messages a client hears, to show what the server passed on.
struct ItemsHeard final : ConnectionManager::Listener {
    void OnMessage(int, NetPacket& packet) override
    {
        items += packet.GetType() == CreateItemPacket().GetType();
    }
    int items = 0;
};

TEST_F(ClientWord, ItemsFromNothingReachNoOtherClient)
{
    ConnectionManager& link = gEngine->GetNetworkConnectionManager();
    ASSERT_NO_FATAL_FAILURE(BeServer(link));
    ASSERT_NE(ObjectManager::Instance().CreateObjectFromFile<Player>(kHero, kHostHero), nullptr);
    std::vector<std::unique_ptr<ConnectionManager>> joined = JoinClients(link, 2);
    ASSERT_EQ(joined.size(), 2u);
    ItemsHeard honest;
    // The second client only listens, while the first sends every item.
    joined[1]->SetListener(&honest);
    const auto serviceAll = [&] {
        for (auto& client : joined) {
            client->Service();
            client->Flush();
        }
        link.Service();
        link.Flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // ASSERT_LT returns from this lambda only, so each call is wrapped in ASSERT_NO_FATAL_FAILURE.
    // Once done holds, it keeps servicing for moreMs.
    const auto serviceUntil = [&](const std::function<bool()>& done, int moreMs = 0) {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
            serviceAll();
        }
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(moreMs);
             std::chrono::steady_clock::now() < end;)
            serviceAll();
    };
    const uint32_t first = (1u << 28) | 0x800;
    CreateItemPacket given = GroundPotion(first);
    given.characterId = kHostHero;
    // The granted item is taken and reaches the listening client once.
    NetworkSession::Grants()->Grant(kHostHero, given.item);
    joined[0]->SendPacket(given);
    ASSERT_NO_FATAL_FAILURE(serviceUntil([&] { return honest.items == 1; }));
    // The engine's link keeps a host's counts from the tests before.
    const uint64_t heard = link.GetCounters(1).messagesIn;
    const uint64_t refused = link.GetCounters(1).dropped;
    // A hundred from nothing, on the ground and in the bag, in fours of 25: within the kind's 40
    // in a second of the server's reading.
    for (uint32_t sent = 1; sent <= 100; ++sent) {
        CreateItemPacket made = GroundPotion(first + sent);
        // Even-numbered items go into the hero's bag, odd ones onto the ground.
        made.characterId = sent % 2 == 0 ? kHostHero : 0;
        joined[0]->SendPacket(made);
        // After every 25 it waits until the server has read them, then services for 1100 ms so the
        // next batch falls in a later second, or for 200 ms after the last.
        if (sent % 25 == 0) {
            ASSERT_NO_FATAL_FAILURE(
                serviceUntil([&] { return link.GetCounters(1).messagesIn >= heard + sent; },
                             sent < 100 ? 1100 : 200));
        }
    }
    // All hundred ungranted items are refused, yet host 1 stays connected and nothing more reaches
    // the listener.
    EXPECT_EQ(link.GetCounters(1).dropped - refused, 100u);
    EXPECT_TRUE(link.GetDroppedHosts().empty());
    EXPECT_EQ(honest.items, 1);
    EXPECT_NE(ObjectManager::Instance().GetObject(first), nullptr);
    for (uint32_t sent = 1; sent <= 100; ++sent)
        ASSERT_EQ(ObjectManager::Instance().GetObject(first + sent), nullptr) << sent;
    joined[1]->SetListener(nullptr);
    gEngine->TellPeerLines(0, true);
    EXPECT_EQ(log.CountContaining("more of its kind than a second allows"), 0u);
    EXPECT_GE(log.CountContaining("ConnectionManager: message from host 1 dropped: makes an item "
                                  "nothing here gave it"),
              1u);
}

TEST_F(ClientWord, AThousandRespawnsOfALivingPlayerLeaveOneCountedLine)
{
    ASSERT_NO_FATAL_FAILURE(ServeHostsHero());
    StartServerRespawnPacket respawn = RespawnOfHostsHero();
    const std::vector<uint8_t> bytes = EncodePacket(respawn);
    // A hundred a second of the server's reading: refused, never a flood.
    auto now = SessionClock::Wall::now();
    server.GetClock().Read(now);
    for (int i = 0; i < 1000; ++i) {
        if (i % 25 == 0)
            server.GetClock().Read(now += std::chrono::milliseconds(250));
        Receive(server, 1, bytes);
    }
    // Cleared before telling, so the one line left is the counted summary.
    log.Clear();
    gEngine->TellPeerLines(server.GetClock().Ms(), true);
    for (int frame = 0; frame < 10; ++frame)
        gEngine->RunFrame(33);
    // The hero is alive, so no respawn starts.
    EXPECT_FALSE(Game().IsRespawnUnderWay(kHostHero));
    EXPECT_TRUE(server.GetDroppedHosts().empty());
    EXPECT_EQ(server.GetCounters(1).dropped, 1000u);
    EXPECT_EQ(log.GetLines().size(), 1u);
    EXPECT_EQ(log.CountContaining("ConnectionManager: message from host 1 dropped: respawns a "
                                  "living player ("),
              1u);
    EXPECT_EQ(log.CountContaining(" 1000 in all)"), 1u);
}

TEST_F(ClientWord, APlayerTravelsOnceAtATime)
{
    ASSERT_NO_FATAL_FAILURE(ServeHostsHero());
    StartServerRespawnPacket respawn = RespawnOfHostsHero();
    // A teleport hook for the host's hero at x 5, where the teleport message points.
    Game().CreateFixedItemTeleportNetHook(WorldAt({5, 0, 0}), kHostHero, kHostHero + 1, "Portal");
    StartTeleportPacket teleport;
    teleport.playerId = kHostHero;
    teleport.x = 5;
    // A dead hero lets the first respawn through.
    ObjectManager::Instance().GetObject<Player>(kHostHero)->SetLifeState(LifeState_Dead);
    std::vector<std::string> refused;
    // Collects each message's refusal text, or empty when it is taken.
    const auto receive = [&](NetPacket& packet) { refused.push_back(Told(EncodePacket(packet))); };
    receive(respawn);
    receive(teleport);
    receive(respawn);
    receive(teleport);
    // Another client's player is not its own to move.
    teleport.playerId = (2u << 28) | 0x10;
    receive(teleport);
    EXPECT_TRUE(Game().IsRespawnUnderWay(kHostHero));
    EXPECT_TRUE(Game().IsTeleportUnderWay(kHostHero));
    EXPECT_EQ(server.GetCounters(1).dropped, 3u);
    // The first respawn and teleport are both taken, so one of each kind can be under way at once.
    // Each repeat is refused, and "in all" counts every refusal of host 1 so far, whatever its
    // kind.
    EXPECT_EQ(refused,
              (std::vector<std::string>{"", "", "respawns while its respawn is under way",
                                        "teleports while its teleport is under way (2 in all)",
                                        "speaks for what is not its own (3 in all)"}));
}

// An invitation is kept until answered, so one naming no player is refused.
TEST_F(ClientWord, AnInvitationIsBetweenTwoPlayers)
{
    ASSERT_NO_FATAL_FAILURE(ServeHostsHero());
    // The server's own player, the only one invitations may come from here.
    auto* serversHero = ObjectManager::Instance().CreateObjectFromFile<Player>(kHero, 0x20);
    ASSERT_NE(serversHero, nullptr);
    InvitePartyConfigCmdPacket invitation;
    invitation.party = static_cast<int32_t>(kHostHero);
    // Fifty invitations from ids 0x21 to 0x52, none of them a player, are refused; the one from
    // 0x20 is kept.
    for (uint32_t invitee = 0x21; invitee < 0x21 + 50; ++invitee) {
        invitation.invitingPlayer = invitee;
        Receive(server, 1, EncodePacket(invitation));
    }
    invitation.invitingPlayer = 0x20;
    Receive(server, 1, EncodePacket(invitation));
    EXPECT_EQ(server.GetCounters(1).dropped, 50u);
    gEngine->TellPeerLines(0, true);
    EXPECT_EQ(log.Count(2, "ConnectionManager: message from host 1 dropped: invites no player (and "
                           "49 more of its kind, 50 in all)"),
              1u);
    PartyRequestResponsePacket answer;
    answer.sender = 0x20;
    answer.recipient = kHostHero;
    answer.accepted = true;
    // The kept invitation lets 0x20's answer pass, while 0x21 has no invitation to answer.
    EXPECT_EQ(session->Refusal(0, answer), nullptr);
    answer.sender = 0x21;
    EXPECT_STREQ(session->Refusal(0, answer), "answers no invitation");
}

TEST_F(ClientWord, TwoPeersRefusedInOneSecondAreEachNamed)
{
    BeServer(server);
    SinglePlayerHeartbeatPacket forged;
    // Host 2 sends a heartbeat for a player whose id carries host 3.
    forged.player.playerId = (3u << 28) | 1;
    SessionEndsPacket serverOnly;
    Receive(server, 2, EncodePacket(forged));
    // Host 3 sends a type only a server may send.
    for (int i = 0; i < 99; ++i)
        Receive(server, 3, EncodePacket(serverOnly));
    // One tell names both hosts on separate lines.
    gEngine->TellPeerLines(0, true);
    EXPECT_EQ(log.Count(2, "ConnectionManager: message from host 2 dropped: speaks for what is "
                           "not its own"),
              1u);
    EXPECT_EQ(log.Count(2, "ConnectionManager: message from host 3 dropped: server-only type (and "
                           "98 more of its kind, 99 in all)"),
              1u);
}

// Takes everything the engine link recorded and keeps only messages whose first byte is the
// type's, so each call also discards every other type. Messages shorter than four bytes are
// skipped.
template <class PacketClass> std::vector<std::unique_ptr<PacketClass>> SentOfType()
{
    std::vector<std::unique_ptr<PacketClass>> found;
    for (const auto& sent : gEngine->GetNetworkConnectionManager().TakeSentPackets())
        if (sent.bytes.size() >= 4 && sent.bytes[0] == PacketClass().GetType())
            found.push_back(DecodeAs<PacketClass>(sent.bytes));
    return found;
}

TEST_F(ClientWord, AHeartbeatIsJudgedAndTheServersGoldPaysItsTaker)
{
    ASSERT_NO_FATAL_FAILURE(ServeHostsHero());
    session->OnHostJoined(2);
    Receive(server, 2, SpawnOf(kOtherHero));
    ASSERT_EQ(joins, 2);
    auto* hero = ObjectManager::Instance().GetObject<Player>(kHostHero);
    auto* other = ObjectManager::Instance().GetObject<Player>(kOtherHero);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(other, nullptr);
    // Each hero's basic info comes from its own host, so the player manager holds both.
    for (const Player* player : {hero, other}) {
        SinglePlayerBasicInfoPacket record;
        player->GetPlayerNetBasicInfo(record.player);
        Receive(server, ConnectionManager::HostOfId(player->GetObjectId()), EncodePacket(record));
    }
    ASSERT_NE(Game().GetPlayerManagerServer(), nullptr);
    ASSERT_EQ(Game().GetPlayerManagerServer()->GetNumberOfPlayers(), 2u);
    gEngine->RunFrame(33);
    // Discards the bonuses the first frame sent.
    SentOfType<BonusToClientPacket>();

    SinglePlayerHeartbeatPacket beat;
    // Each variant starts from the hero's true heartbeat, so only one field is wrong.
    hero->GetPlayerNetHeartbeatInfo(beat.player);
    beat.player.level = 4000000000u;
    EXPECT_EQ(Told(EncodePacket(beat)), "a level its player cannot have");
    hero->GetPlayerNetHeartbeatInfo(beat.player);
    beat.player.maxHealth = 3.0e38f;
    // 3.0e38 times 10 exceeds float's range and becomes infinity.
    beat.player.health = beat.player.maxHealth * 10.0f;
    EXPECT_EQ(Told(EncodePacket(beat)), "a life or mana its player cannot have (2 in all)");
    EXPECT_EQ(server.GetCounters(1).dropped, 2u);
    hero->GetPlayerNetHeartbeatInfo(beat.player);
    // A health of 1 is within range, so this heartbeat is taken without a refusal.
    beat.player.health = 1.0f;
    Receive(server, 1, EncodePacket(beat));
    EXPECT_EQ(server.GetCounters(1).dropped, 2u);

    // The outbound heartbeat carries the server's own levels and lives, and the accepted health of
    // 1 did not replace them.
    Game().GetPlayerManagerServer()->HandlePlayerHeartbeatOutbound();
    const auto heartbeats = SentOfType<AllPlayersHeartbeatPacket>();
    ASSERT_EQ(heartbeats.size(), 1u);
    ASSERT_EQ(heartbeats[0]->players.size(), 2u);
    for (const PlayerNetHeartbeatInfo& view : heartbeats[0]->players) {
        const Player* held = ObjectManager::Instance().GetObject<Player>(view.playerId);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(view.level, held->GetCharLevel());
        EXPECT_EQ(view.health, held->GetCurrentLife());
        EXPECT_GT(view.health, 1.0f);
    }
    const auto take = [&](uint32_t id) {
        auto* gold = ObjectManager::Instance().CreateObjectFromFile<OneShot_Gold>(kGold, id);
        EXPECT_NE(gold, nullptr);
        gold->SetGoldValue(50.0f);
        gold->Use(hero);
    };
    take(0x300);
    const auto bonuses = SentOfType<BonusToClientPacket>();
    // Taking the server's gold sends one bonus per player: the taker gets 50 and the other hero 0.
    ASSERT_EQ(bonuses.size(), 2u);
    EXPECT_EQ(bonuses[0]->bonus.receiverId, kHostHero);
    EXPECT_EQ(bonuses[0]->bonus.goldPoints, 50u);
    EXPECT_EQ(bonuses[1]->bonus.receiverId, kOtherHero);
    EXPECT_EQ(bonuses[1]->bonus.goldPoints, 0u);
    EXPECT_EQ(hero->GetCurrentMoney(), 50u);
    // Gold a client's word made is worth nothing to share.
    {
        const Engine::PeerWord word(0, 1);
        take((1u << 28) | 0x300);
    }
    EXPECT_TRUE(SentOfType<BonusToClientPacket>().empty());
    EXPECT_EQ(hero->GetCurrentMoney(), 50u);
}

} // namespace
} // namespace GAME::Test
