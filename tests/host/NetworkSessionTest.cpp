/*
 * Runs real gamehost server and client processes on loopback UDP, and judges each session by the
 * lines they print and their exit statuses. Normal cases come first: eight clients playing a full
 * session, and a server ending when a client never shows up. Failure cases follow: clients
 * refusing scripted welcomes, a hostile in-process client dropped for forged packets and a flood,
 * a client interrupted while connecting, a full server, a relayed outage, a stopped server, and
 * squatting peers. `HostSession` supplies the shared `server`, `clients`, `port` and `deadline`,
 * and `ExpectAllEnd` waits for every process and returns the server's output.
 */
#include "engine/ConnectionManager.h"
#include "engine/HostMessagePackets.h"
#include "engine/NetPacketOutBuffer.h"
#include "engine/ObjectManager.h"
#include "host/ArenaSamples.h"
#include "host/HostOptions.h"
#include "host/route/WorldDigest.h"
#include "multiplayer/CharacterActionPackets.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "multiplayer/EngineNetPackets.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEnginePackets.h"
#include "multiplayer/MessagePackets.h"
#include "multiplayer/PartyPackets.h"
#include "multiplayer/PlayerInfoPackets.h"
#include "multiplayer/SessionPackets.h"
#include "multiplayer/SpawnPlayerPacket.h"
#include "tests/host/HostRun.h"
#include "tests/host/HostSession.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HostileServer.h"
#include "tests/support/UdpRelay.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <thread>

namespace GAME::Test {
namespace {

using Clock = ChildProcess::Clock;

// A message of any type and words, for what an honest machine never sends.
class RawMessage : public NetPacket {
public:
    // Whatever the caller passes goes out as given: `PrepareOutBuffer` writes each word as an
    // unsigned int in order, so `RawMessage(112, {honest, 100000})` sends type 112 with two words.
    // Inbound copies are ignored because this type is only ever sent.
    RawMessage(uint32_t type, std::vector<uint32_t> words)
        : NetPacket(type), words(std::move(words))
    {}
    uint32_t PrepareOutBuffer() override
    {
        NetPacketOutBuffer out(*this);
        for (uint32_t word : words)
            out.AddUInt(word);
        return out.Done();
    }
    void CopyInbound(const uint8_t*, int) override {}
    std::string GetPacketDescription(bool) const override { return {}; }

private:
    std::vector<uint32_t> words;
};

class NetworkSession : public HostSession {
protected:
    // Every session in this file runs the pack scenario.
    NetworkSession() : HostSession({"--scenario", "pack"}) {}
};

// Eight clients and a 120 s limit; exactly one client may report host 1, and the party ends at
// nine, the eight clients and one more. Nobody may be dropped.
TEST_F(NetworkSession, ServerAndEightClientsPlayTheSameSession)
{
    StartServer(8, std::chrono::seconds(120));
    for (int i = 0; i < 8; ++i)
        StartClient();
    const std::string served = ExpectAllEnd();
    int firstHosts = 0;
    for (auto& client : clients)
        firstHosts += LinesStarting(client->Output(), "joined as host ") == "joined as host 1\n";
    EXPECT_EQ(firstHosts, 1);
    EXPECT_NE(LinesStarting(served, "end: monster "), "");
    EXPECT_NE(LinesStarting(served, "end: item "), "");
    EXPECT_NE(LinesStarting(served, "host 1 left"), "");
    EXPECT_EQ(PartySize(served), 9);
    EXPECT_EQ(LinesStarting(served, "dropped: "), "dropped: none\n");
    EXPECT_EQ(LinesStarting(served, "hosts dropped: "), "hosts dropped: 0\n");
}

// Each row scripts a fake server's welcome, and the client must exit with one `gamehost:` line.
// Status 3 is for a welcome it cannot play, or a world that never arrives; status 4 is for a world
// or end digest that differs from its own.
TEST_F(NetworkSession, AClientRefusesAServerItCannotPlayOrAgreeWith)
{
    HostOptions sample;
    sample.databaseFolder = database;
    sample.scenario = "pack";
    const uint32_t world = WorldDigest::Of(sample);
    ASSERT_NE(world, 0u);
    const struct {
        uint32_t world;
        int32_t difficulty;
        int32_t players;
        bool whole;
        int status;
        std::string line;
    } rows[] = {
        {world, 3, 1, true, 3, "gamehost: the server's welcome names no difficulty: 3\n"},
        {world, -1, 1, true, 3, "gamehost: the server's welcome names no difficulty: -1\n"},
        {world, 2, 0, true, 3, "gamehost: the server's welcome expects 0 clients\n"},
        {world, 0, INT32_MIN, true, 3,
         "gamehost: the server's welcome expects -2147483648 clients\n"},
        {world + 1, 0, 1, true, 4,
         "gamehost: this machine's scenario, level or database differs from the server's: "},
        {world, 0, 1, true, 4, "gamehost: this machine's end differs from the server's: digest "},
        {world, 0, 1, false, 3, "gamehost: the server sent no world for 15 s\n"},
    };
    // One 150 s deadline covers all seven rows.
    deadline = Clock::now() + std::chrono::seconds(150);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        HostileServer::Script script;
        script.world = row.world;
        script.endDigest = 0xdeadbeefu;
        script.difficulty = row.difficulty;
        script.players = row.players;
        script.complete = script.end = row.whole;
        HostileServer fake(script);
        ChildProcess& client = ServeClient(fake, std::chrono::seconds(30));
        EXPECT_EQ(client.Wait(deadline), row.status) << client.Errors();
        const std::string told = LinesStarting(client.Errors(), "gamehost: ");
        EXPECT_EQ(told.substr(0, row.line.size()), row.line);
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
        // Refused at the welcome: nothing played.
        EXPECT_EQ(client.Output().empty(), row.whole && (row.world != world || row.status == 3));
    }
    // The sixth row, `clients[5]`, matched the world but not the scripted end digest: it played to
    // the end, printed its own digest, and names the server's digest in its error.
    EXPECT_THAT(clients[5]->Errors(), HasSubstr(", the server's deadbeef\n"));
    EXPECT_NE(LinesStarting(clients[5]->Output(), "end: digest "), "");
}

class LoneServer : public NetworkSession {};

// The server expects two clients but only one joins; after its 30 s wait the server exits 3, and
// the client is told the session ended and also exits 3.
TEST_F(LoneServer, EndsWhenAClientIsMissingAfterItsWait)
{
    StartServer(2, std::chrono::seconds(90));
    ChildProcess& client = StartClient();
    ASSERT_TRUE(Joined(1)) << server->Errors();
    EXPECT_EQ(server->Wait(deadline), 3);
    EXPECT_THAT(server->Errors(), HasSubstr("gamehost: 1 of 2 clients within 30 s\n"));
    EXPECT_EQ(client.Wait(deadline), 3);
    EXPECT_THAT(client.Errors(), HasSubstr("gamehost: the session ended\n"));
}

// Two 6-byte datagrams from a fresh unbound socket straight to the server's port; errors from
// `sendto` are ignored. The dropped count checked at 498 includes only packets sent through the
// attacker's connection, so these add nothing to it.
void SendGarbage(uint16_t port)
{
    const int sock = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
    const uint8_t junk[][6] = {{0xff, 0xff, 0, 1, 2, 3}, {0x80, 0, 0xde, 0xad, 0xbe, 0xef}};
    for (const auto& datagram : junk)
        sendto(sock, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    close(sock);
}

// Records each spawned entity's object id by record name, in arrival order, and whether the
// spawn-complete packet has arrived. The forging code reads the server hero's and the monsters'
// ids from it.
class HeardWorld final : public ConnectionManager::Listener {
public:
    void OnMessage(int, NetPacket& packet) override
    {
        if (const auto* spawn = dynamic_cast<const EntitySpawnPacket*>(&packet))
            ids[spawn->recordName].push_back(spawn->objectId.GetId());
        complete = complete || dynamic_cast<const ServerSpawnCompletePacket*>(&packet) != nullptr;
    }
    std::map<std::string, std::vector<uint32_t>> ids;
    bool complete = false;
};

// Counts every packet it sends, because the test expects the server to refuse each one and
// compares this count with the server's drop line.
struct Forger {
    void Send(NetPacket& packet)
    {
        attacker.SendPacket(packet);
        ++refused;
    }
    ConnectionManager& attacker;
    uint64_t refused = 0;
};

// Going by the comment below, bits 28 and up carry the host index, so `own` lies in host 2's
// range, the attacker's own. The helms take own + 1 and own + 2.
void SendForgedCreations(Forger& forger, const HeardWorld& world, uint32_t honest)
{
    const uint32_t own = (2u << 28) | 0x100;
    const uint32_t server = world.ids.at(ArenaSamples::kPlayer).at(0);
    CreateEntityPacket monster;
    monster.recordName = ArenaSamples::kJackal;
    // The server's id, the other client's, and ids the server's own allocator hands out,
    // faster than a second allows.
    std::vector<uint32_t> ids = {5000u, (1u << 28) | 5000u};
    // Forty ids, 10000 to 10039, sent in a burst.
    for (uint32_t id = 10000; id < 10040; ++id)
        ids.push_back(id);
    for (uint32_t id : ids) {
        monster.objectId = id;
        forger.Send(monster);
    }
    CreateItemPacket helm;
    helm.item.baseName = "Records/Items/Market/IronHelm.dbr";
    helm.item.id = own;
    // One helm is put on the honest client's hero and one on the server's hero, each under a fresh
    // id.
    for (uint32_t wearer : {honest, server}) {
        ++helm.item.id;
        helm.characterId = wearer;
        forger.Send(helm);
    }
    CreateItemTeleportPacket portal;
    portal.objectId = own;
    portal.ownerId = honest;
    DestroyItemTeleportPacket closing;
    closing.objectId = honest;
    RemoteMessagePacket about;
    about.receiver = honest;
    about.optionalInsert = server;
    about.textTag = "tagMessageBan";
    RemoteWMessagePacket ban;
    ban.receiver = honest;
    ban.text = L"the server's hero is banned";
    for (NetPacket* message : std::initializer_list<NetPacket*>{&portal, &closing, &about, &ban})
        forger.Send(*message);
}

// Forges commands and messages on behalf of objects the attacker does not own and returns how many
// packets were sent. `world` must already hold at least two jackals and the server's player, or
// `at` throws.
uint64_t SendForged(ConnectionManager& attacker, const HeardWorld& world, uint32_t honest)
{
    Forger forger{attacker};
    const uint32_t own = (2u << 28) | 1;
    const std::vector<uint32_t>& monsters = world.ids.at(ArenaSamples::kJackal);
    const uint32_t server = world.ids.at(ArenaSamples::kPlayer).at(0);
    SetInvincibleConfigCmdPacket invincible;
    invincible.invincible = true;
    // Five invincibility commands: two monsters, both other heroes, and the attacker's own id,
    // which no entity was ever made for.
    for (uint32_t actor : {monsters.at(0), monsters.at(1), server, honest, own}) {
        invincible.actorId = actor;
        forger.Send(invincible);
    }
    AttackPacket attack;
    attack.ownerId = monsters.at(0);
    RawMessage trade(38, {honest, server});
    RawMessage gold(112, {honest, 100000});
    RawMessage join(107, {own, server});
    PartyRequestResponsePacket answer;
    answer.sender = honest;
    answer.recipient = server;
    answer.accepted = true;
    QuestMessagePacket quest;
    quest.sender = server;
    // A player record after a spawn that names no entity, so that no player is made.
    SpawnPlayerPacket spawn;
    spawn.objectId = own;
    forger.Send(spawn);
    SinglePlayerBasicInfoPacket record;
    record.player.playerId = own;
    SessionEndsPacket ends;
    for (NetPacket* message : std::initializer_list<NetPacket*>{&attack, &trade, &gold, &join,
                                                                &answer, &quest, &record, &ends})
        forger.Send(*message);
    SendForgedCreations(forger, world, honest);
    return forger.refused;
}

TEST_F(NetworkSession, HostileClientIsRefusedAndDroppedWhileTheSessionGoesOn)
{
    StartServer(2, std::chrono::seconds(60));
    StartClient();
    const std::string joined = server->WaitForLine("host 1 joined: player ", deadline);
    ASSERT_FALSE(joined.empty()) << server->Errors();
    // 22 is the length of `"host 1 joined: player "`, so what remains is the honest hero's id.
    const uint32_t honestHero = static_cast<uint32_t>(std::stoul(joined.substr(22)));

    ConnectionManager attacker;
    HeardWorld world;
    attacker.SetListener(&world);
    ASSERT_TRUE(attacker.Connect("127.0.0.1", port));
    // The attacker must take the second place, host 2, which the drop line at 498 names.
    ASSERT_EQ(attacker.GetLocalHostID(), 2);
    ObjectManager::Instance().SetHostIndex(0);
    // The server must finish spawning the world within 10 s, since the forged packets need the ids
    // it reports.
    Pump(attacker, std::chrono::seconds(10), [&] { return world.complete; });
    ASSERT_TRUE(world.complete);
    // Sent while the pack lives: a monster made invincible would never let the session end.
    const uint64_t forged = SendForged(attacker, world, honestHero);
    // Four more refused packets follow the garbage: a short message, an unknown type, a balance
    // update and a heartbeat naming the honest hero. They make up the + 4 at 498.
    SendGarbage(port);
    RawMessage cutShort(22, {honestHero, 0});
    RawMessage unknown(200, {7});
    GameBalanceUpdatePacket balance;
    SinglePlayerHeartbeatPacket heartbeat;
    heartbeat.player.playerId = honestHero;
    for (NetPacket* refused :
         std::initializer_list<NetPacket*>{&cutShort, &unknown, &balance, &heartbeat})
        attacker.SendPacket(*refused);
    Pump(attacker, std::chrono::milliseconds(300));
    // A busy server takes in a reliable stream slower than it is sent: the flood goes on until cut.
    RawMessage frustum(20, {2, 1, 0, 0, 0});
    for (int round = 0; round < 5 && attacker.IsConnected(); ++round) {
        for (int i = 0; i < 3000; ++i)
            attacker.SendPacket(frustum);
        Pump(attacker, std::chrono::milliseconds(1500));
    }
    attacker.SetListener(nullptr);
    attacker.Disconnect();
    // Once host 2 has left, a late client joins and must take place 2.
    ASSERT_FALSE(server->WaitForLine("host 2 left", deadline).empty()) << server->Errors();
    ChildProcess& late = StartClient();

    const std::string served = ExpectAllEnd();
    EXPECT_EQ(LinesStarting(late.Output(), "joined as host "), "joined as host 2\n");
    // Three players at the end: the server's, the honest client's and the late one's. Two monster
    // end lines, and the drop line must count exactly the forged packets plus four.
    EXPECT_EQ(LinesStarting(served, "end: players "), "end: players 3\n");
    const std::string dead = LinesStarting(served, "end: monster ");
    EXPECT_EQ(std::count(dead.begin(), dead.end(), '\n'), 2);
    EXPECT_EQ(PartySize(served), 3);
    EXPECT_EQ(LinesStarting(served, "dropped: "),
              "dropped: host 2: " + std::to_string(forged + 4) + "\n");
    EXPECT_EQ(LinesStarting(served, "hosts dropped: "), "hosts dropped: 0\n");
    EXPECT_THAT(server->Errors(), HasSubstr("ConnectionManager: host 2 dropped: flood"));
    // Refused before anything was made: no id met one of the server's.
    EXPECT_THAT(server->Errors(), Not(HasSubstr("is already in use")));
}

TEST_F(NetworkSession, AClientInterruptedWhileConnectingEndsAtOnceWithOneLine)
{
    // A socket that never answers, bound to any free loopback port; its 30 s receive timeout keeps
    // `recv` from hanging forever. Its port becomes the server port the client connects to.
    const int silent = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    socklen_t length = sizeof at;
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&at), &length), 0);
    const timeval wait{30, 0};
    setsockopt(silent, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    port = ntohs(at.sin_port);
    ChildProcess& client = StartClient();
    uint8_t request[1500];
    // Only once the client's first datagram has arrived is it truly connecting.
    ASSERT_GT(recv(silent, request, sizeof request, 0), 0) << client.Errors();
    const std::string waits =
        "gamehost: no answer yet from the server at 127.0.0.1:" + std::to_string(port) +
        "; waiting for it up to 60 s\n";
    // Read whole: the line may arrive in pieces.
    for (const auto until = Clock::now() + std::chrono::seconds(25);
         client.Errors().find('\n') == std::string::npos && Clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(client.Errors(), waits);
    client.Signal(SIGINT);
    // A process ended by SIGINT reports 128 + SIGINT.
    EXPECT_EQ(client.Wait(Clock::now() + std::chrono::seconds(5)), 128 + SIGINT);
    EXPECT_EQ(client.Errors(), waits + "gamehost: interrupted by SIGINT\n");
    close(silent);
}

class FullServer : public NetworkSession {};

// The second client runs with a preloaded library that stops it as it prints `end: digest `, and a
// third client is refused because the session is under way. The server then ends with the second
// client still stopped, so it must report that host as lost, not left. After SIGCONT the second
// client may exit 0, or 3 saying it did not run.
TEST_F(FullServer, RefusesAThirdClientUnderWayAndOnceEndedWaitsForOneStopped)
{
    StartServer(2, std::chrono::seconds(90));
    ChildProcess& first = StartClient();
    // It stops itself as it prints its end, however late the test would see that line.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    ChildProcess& second = StartClientWith(
        {"GAME_STOP_AT_LINE=end: digest ", std::string("LD_PRELOAD=") + STOP_AT_LINE,
         // g++'s AddressSanitizer is a library that wants to come first.
         std::string("ASAN_OPTIONS=") + (sanitizer != nullptr ? sanitizer : "") +
             ":verify_asan_link_order=0"});
    ASSERT_TRUE(Joined(2)) << server->Errors();
    ChildProcess& third = StartClient();
    EXPECT_EQ(third.Wait(deadline), 3);
    EXPECT_THAT(third.Errors(), HasSubstr("gamehost: the session is under way\n"));
    EXPECT_EQ(server->Wait(deadline), 0) << server->Errors();
    EXPECT_NE(LinesStarting(second.Output(), "end: digest "), "") << second.Errors();
    second.Signal(SIGCONT);
    // Started together, either client may be host 2.
    const std::string joined = LinesStarting(second.Output(), "joined as host ");
    ASSERT_NE(joined, "") << second.Output();
    // 15 is the length of `"joined as host "`, and the last character dropped is the newline, so
    // `"joined as host 2\n"` gives `"host 2"`.
    const std::string host = "host " + joined.substr(15, joined.size() - 16);
    const std::string served = server->Output();
    EXPECT_EQ(LinesStarting(served, host + " left"), "") << served;
    EXPECT_NE(LinesStarting(served, host + " lost: no answer for "), "") << served;
    EXPECT_EQ(first.Wait(deadline), 0) << first.Errors();
    EXPECT_EQ(EndLines(first.Output()), EndLines(served));
    EXPECT_EQ(EndLines(second.Output()), EndLines(served));
    const int status = second.Wait(deadline);
    if (status != 0) {
        EXPECT_EQ(status, 3);
        EXPECT_THAT(second.Errors(), HasSubstr("gamehost: this machine did not run for "));
    }
}

class EndThroughAnOutage : public NetworkSession {};
class StoppedServer : public NetworkSession {};
class PlacesForPlayers : public NetworkSession {};

// The second client talks through a relay that adds a fixed 300 ms delay. Once the server prints
// its end, the relay drops everything for 10 s. The client must still hear the end and must not be
// reported lost, and the relay must show it really lost datagrams.
TEST_F(EndThroughAnOutage, AClientCutOffAtTheEndHearsItAndAllEndAlike)
{
    StartServer(2, std::chrono::seconds(90));
    UdpRelay relay({.targetPort = port, .minDelayMs = 300, .maxDelayMs = 300});
    ASSERT_TRUE(relay.IsRunning());
    StartClient();
    ASSERT_TRUE(Joined(1)) << server->Errors();
    StartClient(relay.GetPort());
    ASSERT_FALSE(server->WaitForLine("end: players ", deadline).empty()) << server->Errors();
    relay.SetCut(true);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    relay.SetCut(false);
    const std::string served = ExpectAllEnd();
    EXPECT_EQ(LinesStarting(served, "host 2 lost"), "") << served;
    EXPECT_GT(relay.GetCounts().lost, 0u);
}

// The server is frozen for 7 s after its only client joined; it must still keep that client,
// ending with a party of two and no loss.
TEST_F(StoppedServer, KeepsTheClientThatJoinedWhileItWasStopped)
{
    StartServer(1, std::chrono::seconds(60));
    ChildProcess& client = StartClient();
    ASSERT_FALSE(client.WaitForLine("joined as host 1", deadline).empty()) << client.Errors();
    server->Signal(SIGSTOP);
    std::this_thread::sleep_for(std::chrono::seconds(7));
    server->Signal(SIGCONT);
    const std::string served = ExpectAllEnd();
    EXPECT_EQ(LinesStarting(served, "host 1 lost"), "") << served;
    EXPECT_EQ(PartySize(served), 2);
}

// Two bare connections take both client places before any real client starts and never add a
// player. Both real clients must still get in, giving three players at the end, and the server
// must log host 1 giving up its place.
TEST_F(PlacesForPlayers, PeersWithoutAPlayerNeverKeepAPlayerOut)
{
    StartServer(2, std::chrono::seconds(90));
    std::atomic<bool> done{false};
    std::atomic<int> squatting{0};
    std::thread squatters([&] {
        std::vector<std::unique_ptr<ConnectionManager>> peers;
        for (int i = 0; i < 2; ++i) {
            peers.push_back(std::make_unique<ConnectionManager>());
            squatting += peers.back()->Connect("127.0.0.1", port) ? 1 : 0;
        }
        while (!done) {
            for (auto& peer : peers)
                peer->Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (auto& peer : peers)
            peer->Disconnect();
    });
    // Waits until both squatters are connected, or until the deadline, before starting the real
    // clients.
    while (squatting < 2 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    StartClient();
    StartClient();
    const std::string served = ExpectAllEnd();
    done = true;
    squatters.join();
    ObjectManager::Instance().SetHostIndex(0);
    EXPECT_EQ(squatting, 2);
    EXPECT_EQ(LinesStarting(served, "end: players "), "end: players 3\n") << served;
    EXPECT_THAT(server->Errors(),
                HasSubstr("ConnectionManager: host 1 gave its place: the server is full"));
}

} // namespace
} // namespace GAME::Test
