/*
 * Plays the game host's client against a scripted HostileServer, and a HostileServer that acts as
 * a client against a real server, to check how each side bears floods and malformed sessions. Each
 * test fills a HostileServer::Script (most start from Sparks, which sets the digest of the sample
 * "pack" world and a record and place to spawn at) with messages, repeats, a send rate and whether
 * to end the session. It then serves a client through HostSession::ServeClient and checks the exit
 * status, the "gamehost: " lines and how many error lines a second were written. ExtremeSamples
 * and LinesASecond supply the malformed messages and the rate.
 */
#include "tests/support/HostileServer.h"
#include "engine/NetPacket.h"
#include "host/HostOptions.h"
#include "host/route/WorldDigest.h"
#include "multiplayer/CharacterActionPackets.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/NetworkSession.h"
#include "tests/host/HostRun.h"
#include "tests/host/HostSession.h"
#include "tests/support/PacketBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

namespace GAME::Test {
namespace {

using Clock = ChildProcess::Clock;

// Every type's message as made, then with each field word at its extremes, but the session's end.
std::vector<std::vector<uint8_t>> ExtremeSamples()
{
    std::vector<std::vector<uint8_t>> samples;
    // Types with no packet are skipped, and so is SessionEndsPacket's type.
    for (uint32_t type = 0; type < ConnectionManager::kMaxTypes; ++type) {
        std::unique_ptr<NetPacket> packet = ConnectionManager::CreatePacket(type);
        if (packet == nullptr || type == SessionEndsPacket::kType)
            continue;
        const std::vector<uint8_t> made = EncodePacket(*packet);
        samples.push_back(made);
        // Each type gives four samples: the message as made and one for each of these three words.
        for (const uint32_t word : {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu}) {
            std::vector<uint8_t> extreme = made;
            // Every whole 4-byte word after the header is overwritten, low byte first (0x80000000
            // writes 00 00 00 80); a tail shorter than 4 bytes stays as made.
            for (size_t at = NetPacketHeader::kSize; at + 4 <= extreme.size(); at += 4)
                for (size_t i = 0; i < 4; ++i)
                    extreme[at + i] = uint8_t(word >> (8 * i));
            samples.push_back(extreme);
        }
    }
    return samples;
}

// Each kind of line a peer causes is told at once, then as a count at most once a second.
double LinesASecond(const std::string& errors, Clock::time_point start)
{
    const std::chrono::duration<double> ran = Clock::now() - start;
    // Newlines over seconds since `start`: 30 lines in 20 s gives 1.5.
    return double(std::count(errors.begin(), errors.end(), '\n')) / ran.count();
}

class HostileServerSession : public HostSession {
protected:
    HostileServerSession() : HostSession({"--scenario", "pack"}) {}

    HostileServer::Script Sparks() const
    {
        HostOptions sample;
        // The digest comes from the same database and scenario that the client runs with, given as
        // HostSession's common arguments.
        sample.databaseFolder = database;
        sample.scenario = "pack";
        HostileServer::Script script;
        script.world = WorldDigest::Of(sample);
        script.record = "Records/Effects/Level/GateSparks.dbr";
        // Region 1, at (1, 0, 1).
        script.at = WorldCoords(WorldVec3(1, Vec3(1.0f, 0.0f, 1.0f)));
        return script;
    }
    std::string EndedAtTheBound(ChildProcess& client, long lines)
    {
        // Status 3 with exactly one program line naming the 10000 bound, and at most `lines` error
        // lines in all.
        EXPECT_EQ(client.Wait(deadline), 3) << client.Errors();
        const std::string errors = client.Errors();
        EXPECT_EQ(LinesStarting(errors, "gamehost: "),
                  "gamehost: the server made more than 10000 entities here\n");
        EXPECT_LE(std::count(errors.begin(), errors.end(), '\n'), lines) << errors;
        return errors;
    }
};

TEST_F(HostileServerSession, AFloodOfSpawnsEndsTheClientAtTheBoundInFewLines)
{
    deadline = Clock::now() + std::chrono::seconds(120);
    HostileServer::Script script = Sparks();
    // 5000 spawns past the session's limit, so the bound is crossed well before the script ends.
    script.spawns = NetworkSession::kMaxSpawned + 5000;
    HostileServer server(script);
    ChildProcess& client = ServeClient(server, std::chrono::seconds(90));
    const std::string errors = EndedAtTheBound(client, 100);
    // Those past the bound are one line and, when more came before the end, its count.
    const size_t refused = Occurrences(errors, " not made");
    // One or two matches: the line for the first refused spawn, and possibly its count.
    EXPECT_GE(refused, 1u) << errors;
    EXPECT_LE(refused, 2u) << errors;
}

TEST_F(HostileServerSession, EveryEntityAndItemTheServerMakesCountsTowardTheBound)
{
    deadline = Clock::now() + std::chrono::seconds(180);
    CreateEntityPacket entity;
    entity.recordName = Sparks().record;
    entity.coords = Sparks().at;
    CreateItemPacket item;
    item.coords = Sparks().at;
    item.item.baseName = "Records/Items/Gold/GoldPileSmall.dbr";
    for (const auto& [message, repeats] :
         {std::pair{EncodePacket(entity), 12000}, std::pair{EncodePacket(item), 200000}}) {
        HostileServer::Script script = Sparks();
        script.complete = true;
        script.messages = {message};
        script.repeats = uint64_t(repeats);
        HostileServer server(script);
        EndedAtTheBound(ServeClient(server, std::chrono::seconds(60)), 20);
    }
}

TEST_F(HostileServerSession, FloodsOfMessagesForNothingAreToldAsCounts)
{
    deadline = Clock::now() + std::chrono::seconds(180);
    IdleActionPacket action;
    action.ownerId = SmartObjectId(0x0FFFFFF0u);
    for (const auto& [messages, repeats] :
         {std::pair{std::vector<std::vector<uint8_t>>{EncodePacket(action)}, uint64_t(150000)},
          std::pair{ExtremeSamples(), uint64_t(ExtremeSamples().size() * 20)}}) {
        HostileServer::Script script = Sparks();
        script.complete = true;
        script.messages = messages;
        script.repeats = repeats;
        // As a peer would send them all session long: the first of each kind is told whatever the
        // length.
        script.perSecond = messages.size() > 1 ? 1000 : script.perSecond;
        script.end = true;
        const Clock::time_point start = Clock::now();
        HostileServer server(script);
        ChildProcess& client = ServeClient(server, std::chrono::seconds(90));
        EXPECT_NE(client.Wait(deadline), -1);
        EXPECT_GE(server.GetSent(), repeats);
        // At most two error lines a second over the whole run, whatever the number of messages
        // sent.
        EXPECT_LE(LinesASecond(client.Errors(), start), 2.0) << client.Errors();
    }
}

TEST_F(HostileServerSession, AClientsFloodsCostTheServersErrorStreamACount)
{
    StartServer(1, std::chrono::seconds(90));
    IdleActionPacket action;
    action.ownerId = SmartObjectId(0x1FFFFFF0u);
    HostileServer::Script script;
    // Under the server's flood bounds: 1,400 messages a second, 70 of them refused at most.
    for (const std::vector<uint8_t>& sample : ExtremeSamples()) {
        script.messages.push_back(sample);
        // Each extreme sample is followed by 19 idle actions, so at 1400 messages a second at most
        // 70 are extreme.
        script.messages.insert(script.messages.end(), 19, EncodePacket(action));
    }
    script.repeats = script.messages.size();
    script.perSecond = 1400;
    const Clock::time_point start = Clock::now();
    // Here HostileServer connects to the real server's port as a client.
    HostileServer client(script, port);
    // The first run sends until every message has gone or 30 s pass; the second leaves 500 ms for
    // the server to take in the last of them before its errors are read.
    client.Run(std::chrono::seconds(30), [&] { return client.GetSent() >= script.repeats; });
    client.Run(std::chrono::milliseconds(500), [] { return false; });
    EXPECT_THAT(server->Errors(), Not(HasSubstr("dropped: flood")));
    EXPECT_LE(LinesASecond(server->Errors(), start), 2.0) << server->Errors();
}

TEST_F(HostileServerSession, SpawnAndDestroyPairsLeaveTheClientToItsSignal)
{
    deadline = Clock::now() + std::chrono::seconds(60);
    HostileServer::Script script = Sparks();
    script.complete = true;
    // So many pairs that the script does not run out; the client ends only by the signal.
    script.pairs = UINT64_MAX / 4;
    script.perSecond = 40000;
    HostileServer server(script);
    ChildProcess& client = ServeClient(server, std::chrono::seconds(3));
    // A slow build on a busy machine (g++'s sanitizers) may take those seconds to join.
    server.Run(std::chrono::seconds(30), [&server] { return server.GetSent() > 20000u; });
    EXPECT_GT(server.GetSent(), 20000u);
    client.Signal(SIGTERM);
    // 143 is 128 plus SIGTERM's number 15.
    EXPECT_EQ(client.Wait(deadline), 143) << client.Errors();
    EXPECT_EQ(LinesStarting(client.Errors(), "gamehost: "), "gamehost: interrupted by SIGTERM\n");
    // Peak memory stays under 1024 MB after more than 20000 pairs.
    EXPECT_LT(client.PeakMemoryMb(), 1024);
}

TEST_F(HostileServerSession, AWelcomeWithoutAPlaceOrAnEndWithoutAWorldIsRefused)
{
    deadline = Clock::now() + std::chrono::seconds(90);
    // Hosts 0 and 16 are refused outright; 15 is refused on the level, which has no route for it;
    // -1 makes the server end the session before the world is whole.
    const struct {
        int32_t host;
        bool level;
        const char* line;
    } rows[] = {
        {0, false, "gamehost: the server's welcome names host 0\n"},
        {16, false, "gamehost: the server's welcome names host 16\n"},
        {15, true,
         "gamehost: the server's welcome names host 15, which the level has no route for\n"},
        {-1, false,
         "gamehost: the server ended the session before this machine had its whole world\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        HostileServer::Script script = Sparks();
        script.host = row.host;
        script.end = row.host < 0;
        // Set before ServeClient, so the client it starts picks up this choice; with the level row
        // the client runs with no scenario.
        common =
            row.level ? std::vector<std::string>{} : std::vector<std::string>{"--scenario", "pack"};
        HostileServer server(script);
        ChildProcess& client = ServeClient(server, std::chrono::seconds(20));
        EXPECT_EQ(client.Wait(deadline), 3) << client.Errors();
        EXPECT_EQ(LinesStarting(client.Errors(), "gamehost: "), row.line);
        // A refused session prints no end lines.
        EXPECT_EQ(LinesStarting(client.Output(), "end: "), "");
    }
}

} // namespace
} // namespace GAME::Test
