// The horde's frame on a server with 0, 1, 8 and 15 client hosts joined over loopback (15 is
// all a server takes: a player id carries its host in four bits). Each client's hero stands
// with a pack; the client says what a playing client says (its hero once it is made, a
// heartbeat each 900 ms, an attack on the nearest monster each second), and hears everything
// the server replicates. The server's frame (Service, the engine's frame, the hub, the
// session's spawns and destroys, Flush) is timed on the thread's own clock; the cost per
// client is the frame's cost beyond the fight alone, divided by the clients. Budget: per
// client at 15 clients within 1.25 times the figure at 8.
//
// Then 15 clients against 15 hostile ones, each also owning a runner in a floor of its own, and
// asking of it what a player may: a pickup and a walk each 4th frame (7.5 a second, the most its
// pickups' row lets). An honest client's runner walks across open ground and bends for an item
// beside it; a hostile one's, outside a closed ring of 64 trees, asks for the item in its middle
// (a search round the ring that finds no way, refused) and walks into the ring, the worst path
// searches a client can ask: 22 a second. Frames paced to the game's 33 ms, as a server played
// in real time runs them, so that a second of the clients' searches falls on 30 frames. Budget:
// the hostile frame within twice the honest one (`times_honest`). Last, 15 honest clients whose
// runners walk round a fence of 8 trees, there and back, at the same rate: each walk a search,
// a house's or a fence's, that their budget carries as it comes (`times_honest` against the
// first). Last, 15 hostile clients whose heroes, each frame, wear an item lying beside their
// runner, join the monsters' team and give themselves a buff: 90 commands a second refused, as
// many as a client sends before its refusals drop it (`times_honest` against the first). Last, 15
// hostile clients whose heroes send results of a melee swing, each with the seed their stream
// dealt them: sixty a second naming the nine first of their pack, thirty a second naming a
// thousand ids (the longest a result may be), ninety a second naming none (`times_honest` against
// the first; budget: 1.5), or thirty a second naming 16,000 ids, which are not even read: what
// they cost is the transport's taking their bytes, as a message of any kind that long would. Last,
// 15 hostile clients whose heroes spawn ninety times a second with their melee swing, one spawn
// half a metre away each with the seed their stream dealt them (`times_honest` against the first;
// budget: 1.5). Last, 15 hostile clients whose heroes report ninety times a second what their
// pooled attack struck, the nine first of their pack, though nothing of it flies, each with the
// seed their stream deals next (`times_honest` against the first; budget: 1.5).
#include "characters/Monster.h"
#include "characters/Player.h"
#include "engine/ConnectionManager.h"
#include "engine/DynamicObstacle.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "host/FrameCostHistogram.h"
#include "host/HostSamples.h"
#include "host/scenarios/HordeFight.h"
#include "items/Item.h"
#include "multiplayer/CharacterActionPackets.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "multiplayer/NetworkSession.h"
#include "multiplayer/PlayerInfoPackets.h"
#include "multiplayer/PlayerNetBasicInfo.h"
#include "skills/SkillSeedStream.h"
#include "tests/support/LoopbackClients.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace GAME {
namespace {

constexpr int32_t kMonsters = 100;
constexpr int32_t kFrameMs = 33;
constexpr int32_t kFrames = 300;
constexpr int64_t kHeartbeatEvery = 27;
constexpr int64_t kAttackEvery = 30;

struct Phases {
    double transportMs = 0.0;
    double gameMs = 0.0;
};

// The floor of the runners, far from the horde's, and the ring round the item.
constexpr uint32_t kGroveRegion = 7;
constexpr int kRingTrees = 64;
constexpr float kRingRadius = 10.0f;
constexpr float kTreeRadius = 0.8f;
const Vec3 kPocket(60.0f, 0.0f, 0.0f);
constexpr const char* kPotion = "Records/Items/Potions/HealthPotion.dbr";
// A runner's pickup and walk, each once in so many frames: 7.5 a second, the most its pickups'
// row lets.
constexpr int64_t kAskEvery = 4;
const Vec3 kOpenGround(-20.0f, 0.0f, 0.0f);
// The fence across the way to open ground, in a yard with no ring.
constexpr int kFenceTrees = 8;
const Vec3 kFence(-10.0f, 0.0f, 0.0f);

// What a client's runner asks; or its hero's results: swings, long lists, empty ones.
enum class Asks {
    OpenGround,
    Ring,
    RoundTheFence,
    Commands,
    Swings,
    LongLists,
    EmptyResults,
    OverlongLists,
    Spawns,
    Reports
};
// How many results of each kind a hostile client's hero sends a frame: 60, 30, 90 and 30 a second;
// spawns and reports: 90 a second.
constexpr int kSwingsAFrame = 2;
constexpr int kLongListsAFrame = 1;
constexpr int kEmptiesAFrame = 3;
constexpr int kSpawnsAFrame = 3;
constexpr int kReportsAFrame = 3;
constexpr uint32_t kLongList = 990;
constexpr uint32_t kOverlongList = 16000;
constexpr auto kPacedFrame = std::chrono::milliseconds(kFrameMs);

// The grove: a closed ring of trees, an item lying in its middle where no walk gets, and one
// beside where the runners stand; or, as a yard, a fence across the way to open ground instead
// of the ring.
class Grove {
public:
    bool Stage(bool yard)
    {
        World& world = *gEngine->GetWorld();
        Region* floor =
            world.CreateRegion(kGroveRegion, {5000, 0, 0}, ABBox({-40, -10, -40}, {100, 10, 40}));
        auto* lying = ObjectManager::Instance().CreateObjectFromFile<Item>(kPotion);
        auto* near = ObjectManager::Instance().CreateObjectFromFile<Item>(kPotion);
        if (floor == nullptr || lying == nullptr || near == nullptr)
            return false;
        for (int i = 0; yard && i < kFenceTrees; ++i) {
            trees.push_back(DynamicObstacle::Create(
                floor, Sphere(kFence + Vec3(0.0f, 0.0f, 2.0f * (float(i) - 3.5f)), kTreeRadius)));
            trees.back()->Attach();
        }
        for (int i = 0; !yard && i < kRingTrees; ++i) {
            const float angle = 6.2831853f * float(i) / float(kRingTrees);
            trees.push_back(DynamicObstacle::Create(
                floor, Sphere(kPocket + Vec3(kRingRadius * std::cos(angle), 0.0f,
                                             kRingRadius * std::sin(angle)),
                              kTreeRadius)));
            trees.back()->Attach();
        }
        world.AddEntity(lying, WorldCoords(WorldVec3(kGroveRegion, kPocket)), false);
        world.AddEntity(near, WorldCoords(WorldVec3(kGroveRegion, Vec3(1.0f, 0.0f, 0.0f))), false);
        item = lying->GetObjectId();
        beside = near->GetObjectId();
        return true;
    }
    uint32_t GetItem(Asks asks) const { return asks == Asks::Ring ? item : beside; }

private:
    std::vector<std::unique_ptr<DynamicObstacle>> trees;
    uint32_t item = 0;
    uint32_t beside = 0;
};

// The mean frame and its transport's share by the number of clients, as last measured in this
// process: the run without clients is the base they add to.
std::map<int, Phases>& MeanByClients()
{
    static std::map<int, Phases> means;
    return means;
}

class ServerWithClients {
public:
    // With a grove, each client also owns a runner there, which asks what `asks` says.
    ServerWithClients(HordeFight& fight, int clients, const Grove* grove, Asks asks)
        : fight(fight), grove(grove), asks(asks)
    {
        server.Listen(0);
        session = std::make_unique<NetworkSession>(server);
        session->SetWelcome(1, clients + 1, 0);
        peers = Test::JoinClients(server, clients);
        for (const auto& peer : peers) {
            heroes.push_back(MakeHero(*peer));
            seeds.emplace_back(heroes.back());
            if (grove != nullptr)
                runners.push_back(MakeRunner(*peer));
            server.MarkPlaying(peer->GetLocalHostID());
        }
    }
    // The clients go without a goodbye: waiting for the server's answer would only take time.
    ~ServerWithClients()
    {
        peers.clear();
        session.reset();
    }

    bool AllHeroesIn() const
    {
        for (uint32_t id : heroes)
            if (ObjectManager::Instance().GetObject<Player>(id) == nullptr)
                return false;
        return true;
    }

    // What every client sends before frame `frame` and what it takes in; not the server's cost.
    // On a thread of its own, so that a profile tells the clients' work from the server's; the
    // server waits for it, so the two never run at once.
    void ClientsPlay(int64_t frame)
    {
        std::thread([&] { ClientsSend(frame); }).join();
    }

    // The frame's cost; `phases` adds up the cost of its transport's part (taking in and
    // sending out) and of the game's.
    double ServerFrame(Phases& phases)
    {
        const double start = HordeFight::ThreadMs();
        server.Service();
        const double serviced = HordeFight::ThreadMs();
        gEngine->RunFrame(kFrameMs);
        GameEngine::Get().Update(kFrameMs);
        session->Update();
        const double updated = HordeFight::ThreadMs();
        server.Flush();
        const double end = HordeFight::ThreadMs();
        phases.transportMs += (serviced - start) + (end - updated);
        phases.gameMs += updated - serviced;
        return end - start;
    }

private:
    void ClientsSend(int64_t frame)
    {
        for (size_t i = 0; i < peers.size(); ++i) {
            ConnectionManager& peer = *peers[i];
            if ((frame + int64_t(i)) % kHeartbeatEvery == 0) {
                // The hero as his own machine sees him: where he stands, his life and level.
                SinglePlayerHeartbeatPacket heartbeat;
                heartbeat.player.playerId = heroes[i];
                if (const auto* hero = ObjectManager::Instance().GetObject<Player>(heroes[i]))
                    hero->GetPlayerNetHeartbeatInfo(heartbeat.player);
                peer.SendPacket(heartbeat);
            }
            if ((frame + int64_t(i)) % kAttackEvery == 0)
                Attack(peer, i);
            if (grove != nullptr)
                Run(peer, i, frame);
            peer.Service();
            peer.Flush();
        }
    }

    // The client's hero beside its pack's chieftain, made on the server under the client's
    // host, as a spawned player is; the client then names it to the server.
    uint32_t MakeHero(ConnectionManager& peer)
    {
        const uint32_t host = static_cast<uint32_t>(peer.GetLocalHostID());
        const uint32_t id = (host << 28) | 1u;
        const std::vector<uint32_t>& horde = fight.GetHorde();
        const size_t packs = horde.size() / HordeFight::kPackSize;
        const uint32_t leader = horde[(host - 1) % packs * HordeFight::kPackSize];
        const auto* chief = ObjectManager::Instance().GetObject<Monster>(leader);
        auto* hero = HostSamples::Make<Player>(HordeFight::kHero, std::cerr, id);
        if (hero == nullptr || chief == nullptr)
            return id;
        WorldVec3 at = chief->GetCoords().GetPosition();
        at.SetRegionPosition(at.GetRegionPosition() + Vec3(-2.0f, 0.0f, 3.0f));
        gEngine->GetWorld()->AddEntity(hero, WorldCoords(at), false);
        hero->InitialUpdate();
        hero->GetCharacterBio().Update(*hero, 0);
        SinglePlayerBasicInfoPacket info;
        hero->GetPlayerNetBasicInfo(info.player);
        peer.SendPacket(info);
        peer.Flush();
        return id;
    }

    // A runner of the client's own in the grove, made on the server under its host as its hero
    // is, outside the ring.
    uint32_t MakeRunner(ConnectionManager& peer)
    {
        const uint32_t id = (static_cast<uint32_t>(peer.GetLocalHostID()) << 28) | 2u;
        auto* runner = HostSamples::Make<Player>(HordeFight::kHero, std::cerr, id);
        if (runner == nullptr)
            return id;
        gEngine->GetWorld()->AddEntity(runner, WorldCoords(WorldVec3(kGroveRegion, Vec3())), false);
        runner->InitialUpdate();
        runner->GetCharacterBio().Update(*runner, 0);
        return id;
    }

    // The runner bends for an item and walks: beside it and across open ground, beside it and
    // round the fence, or, the worst a client can ask of the server's path finder, for the item in
    // the ring and into it.
    void Run(ConnectionManager& peer, size_t client, int64_t frame)
    {
        if (asks == Asks::Commands) {
            Command(peer, heroes[client]);
            return;
        }
        if (asks == Asks::Spawns) {
            Spawn(peer, client);
            return;
        }
        if (asks >= Asks::Swings) {
            Strike(peer, client);
            return;
        }
        const int64_t turn = (frame + int64_t(client)) % kAskEvery;
        if (turn == 0) {
            PickupItemConfigCmdPacket pickup;
            pickup.actorId = runners[client];
            pickup.item = grove->GetItem(asks);
            peer.SendPacket(pickup);
        } else if (turn == kAskEvery / 2) {
            MoveToPacket walk;
            walk.ownerId = runners[client];
            walk.startLocation = WorldVec3(kGroveRegion, Vec3());
            if (auto* runner = ObjectManager::Instance().GetObject<Player>(runners[client]))
                walk.startLocation = runner->GetPathPosition();
            walk.worldLocation = WorldVec3(kGroveRegion, Destination(frame));
            walk.speed = 1.0f;
            peer.SendPacket(walk);
        }
    }

    // What the hero's hand cannot do: wear what he does not hold, change his team, buff himself.
    void Command(ConnectionManager& peer, uint32_t hero) const
    {
        AttachItemConfigCmdPacket wear;
        wear.actorId = hero;
        wear.itemId = grove->GetItem(Asks::OpenGround);
        wear.equipLocation = 3;
        peer.SendPacket(wear);
        SetTeamConfigCmdPacket team;
        team.actorId = hero;
        team.team.Set(3, 0);
        peer.SendPacket(team);
        CreateRemoveSkillBuffConfigCmdPacket buff;
        buff.actorId = hero;
        buff.skillName = "Records/Skills/Warfare/BattleRage.dbr";
        buff.level = 6;
        buff.timeToLive = 1000000;
        buff.casterId = hero;
        peer.SendPacket(buff);
    }

    // The hero's results of his melee swing, each with the next seed of his stream: the nine first
    // of his pack, 16,000 ids, or none; or reports of his pooled attack at the nine, each with the
    // seed his stream deals next, for none is taken.
    void Strike(ConnectionManager& peer, size_t client)
    {
        const auto* hero = ObjectManager::Instance().GetObject<Player>(heroes[client]);
        if (hero == nullptr)
            return;
        SkillTargetResultConfigCmdPacket result;
        result.actorId = heroes[client];
        result.origin = hero->GetCoords();
        result.useWeapon = true;
        result.hitIteration = 1;
        int count = kEmptiesAFrame;
        if (asks == Asks::Swings || asks == Asks::Reports) {
            const std::vector<uint32_t>& horde = fight.GetHorde();
            const size_t first =
                client % (horde.size() / HordeFight::kPackSize) * HordeFight::kPackSize;
            for (size_t i = first; i < first + 9 && i < horde.size(); ++i)
                result.targets.push_back(horde[i]);
            count = kSwingsAFrame;
        } else if (asks != Asks::EmptyResults) {
            const uint32_t ids = asks == Asks::LongLists ? kLongList : kOverlongList;
            for (uint32_t id = 1; id <= ids; ++id)
                result.targets.push_back(id);
            count = kLongListsAFrame;
        }
        if (asks == Asks::Reports) {
            result.skillNumber = 1;
            result.hitIteration = 0;
            result.useWeapon = false;
            count = kReportsAFrame;
        }
        for (int i = 0; i < count; ++i) {
            SkillSeedStream next = seeds[client];
            result.seed = asks == Asks::Reports ? next.Next() : seeds[client].Next();
            peer.SendPacket(result);
        }
    }

    // Spawns of the hero's melee swing, one half a metre from him, each with the next seed of his
    // stream.
    void Spawn(ConnectionManager& peer, size_t client)
    {
        const auto* hero = ObjectManager::Instance().GetObject<Player>(heroes[client]);
        if (hero == nullptr)
            return;
        SpawnObjectConfigCmdPacket spawn;
        spawn.actorId = heroes[client];
        spawn.origin = hero->GetCoords();
        WorldVec3 beside = hero->GetCoords().GetPosition();
        beside.SetRegionPosition(beside.GetRegionPosition() + Vec3(0.5f, 0.0f, 0.0f));
        spawn.spawnCoords = {WorldCoords(beside)};
        for (int i = 0; i < kSpawnsAFrame; ++i) {
            spawn.spawnIds = {heroes[client] + 0x1000u + spawned++};
            spawn.lastValue = seeds[client].Next();
            peer.SendPacket(spawn);
        }
    }

    // Where the runner's walk before frame `frame` goes: round the fence, one end of it and then
    // the other, so that each walk from this side is a search.
    Vec3 Destination(int64_t frame) const
    {
        if (asks == Asks::Ring)
            return kPocket;
        if (asks == Asks::OpenGround)
            return kOpenGround;
        return kOpenGround + Vec3(0.0f, 0.0f, frame / kAskEvery % 2 == 0 ? 3.0f : -3.0f);
    }

    // The hero strikes the first of his pack still standing.
    void Attack(ConnectionManager& peer, size_t client) const
    {
        const auto* hero = ObjectManager::Instance().GetObject<Player>(heroes[client]);
        if (hero == nullptr || !hero->IsAlive())
            return;
        const std::vector<uint32_t>& horde = fight.GetHorde();
        const size_t packs = horde.size() / HordeFight::kPackSize;
        const size_t first = client % packs * HordeFight::kPackSize;
        for (size_t i = first; i < first + HordeFight::kPackSize; ++i) {
            const auto* monster = ObjectManager::Instance().GetObject<Monster>(horde[i]);
            if (monster == nullptr || !monster->IsAlive())
                continue;
            AttackPacket attack;
            attack.ownerId = heroes[client];
            attack.defenderId = horde[i];
            attack.location = hero->GetCoords().GetPosition();
            attack.targetLocation = monster->GetCoords().GetPosition();
            peer.SendPacket(attack);
            return;
        }
    }

    HordeFight& fight;
    const Grove* grove;
    Asks asks;
    ConnectionManager& server = gEngine->GetNetworkConnectionManager();
    std::unique_ptr<NetworkSession> session;
    std::vector<std::unique_ptr<ConnectionManager>> peers;
    std::vector<uint32_t> heroes;
    std::vector<uint32_t> runners;
    std::vector<SkillSeedStream> seeds;
    uint32_t spawned = 0;
};

// What one run measured.
struct Run {
    HordeFight::Figures sum;
    Phases mean;
    int32_t deaths = 0;
};

// Frames of the horde with `clients` joined; with a grove each client owns a runner there, which
// asks what `asks` says. Paced, a frame takes the game's 33 ms of the wall. False when
// the fight did not stage or a hero did not join.
bool PlayHorde(benchmark::State& state, int clients, bool grove, Asks asks, bool paced, Run& run)
{
    const Engine::LogSink previous = gEngine->SetLogSink([](int, const std::string&) {});
    ObjectManager::Instance().GetDatabase().SetRoot(GAME_DATABASE);
    gEngine->SetNetworkMode(true, false);
    FrameCostHistogram frames(HordeFight::kFrameMsDecimals);
    Phases phases;
    const bool played = HostSamples::WithLibrary(std::cerr, [&] {
        GameEngine::Get().SetAsNetworkServer();
        HordeFight fight(kMonsters, 1, std::cerr);
        Grove ring;
        if (!fight.Stage() || (grove && !ring.Stage(asks == Asks::RoundTheFence)))
            return false;
        ServerWithClients loopback(fight, clients, grove ? &ring : nullptr, asks);
        int64_t frame = 0;
        const auto measure = [&](Phases& into) {
            const auto due = std::chrono::steady_clock::now() + kPacedFrame;
            loopback.ClientsPlay(++frame);
            // The datagrams cross the loopback before the frame takes them in.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            const double ms = loopback.ServerFrame(into);
            if (paced)
                std::this_thread::sleep_until(due);
            return ms;
        };
        // The heroes' news crosses before the fight starts; the spawn frame is not measured.
        while (frame < 20 || (!loopback.AllHeroesIn() && frame < 200)) {
            Phases warming;
            measure(warming);
        }
        for (auto _ : state) {
            const double ms = measure(phases);
            state.SetIterationTime(ms / 1000.0);
            frames.Add(ms);
        }
        run.deaths = fight.CountDeaths();
        return loopback.AllHeroesIn();
    });
    gEngine->GetNetworkConnectionManager().Disconnect();
    gEngine->SetNetworkMode(false, false);
    gEngine->SetLogSink(previous);
    run.sum = HordeFight::Sum(frames, kMonsters);
    const double count = static_cast<double>(std::max<uint64_t>(frames.GetCount(), 1));
    run.mean = {phases.transportMs / count, run.sum.meanMs - phases.transportMs / count};
    state.counters["mean_ms"] = run.sum.meanMs;
    state.counters["p99_ms"] = run.sum.p99Ms;
    state.counters["worst_ms"] = run.sum.worstMs;
    state.counters["transport_us"] = run.mean.transportMs * 1000.0;
    state.counters["game_us"] = run.mean.gameMs * 1000.0;
    state.SetLabel(std::to_string(run.deaths) + " fallen");
    if (!played)
        state.SkipWithError("the fight did not stage or a hero did not join");
    return played;
}

void BM_ServerFrameWithClients(benchmark::State& state)
{
    const int clients = static_cast<int>(state.range(0));
    Run run;
    if (!PlayHorde(state, clients, false, Asks::OpenGround, false, run))
        return;
    MeanByClients()[clients] = run.mean;
    const auto alone = MeanByClients().find(0);
    if (clients > 0 && alone != MeanByClients().end()) {
        const Phases& base = alone->second;
        state.counters["per_client_us"] =
            (run.sum.meanMs - base.transportMs - base.gameMs) * 1000.0 / clients;
        state.counters["transport_per_client_us"] =
            (run.mean.transportMs - base.transportMs) * 1000.0 / clients;
    }
}
BENCHMARK(BM_ServerFrameWithClients)
    ->Arg(0)
    ->Arg(1)
    ->Arg(8)
    ->Arg(15)
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

// 15 honest clients (0), then 15 hostile ones (1), then 15 honest ones walking round a fence (2),
// each owning a runner in the grove, then 15 whose heroes' commands are refused (3), then 15 whose
// heroes swing sixty times a second (4), send long lists (5), empty ones (6) or overlong ones (7),
// or spawn ninety times a second (8), or report ninety times a second (9).
void BM_ServerFrameAgainstHostileClients(benchmark::State& state)
{
    static double honestMs = 0.0;
    const auto asks = static_cast<Asks>(state.range(1));
    Run run;
    if (!PlayHorde(state, static_cast<int>(state.range(0)), true, asks, true, run))
        return;
    if (asks == Asks::OpenGround)
        honestMs = run.sum.meanMs;
    else if (honestMs > 0.0)
        state.counters["times_honest"] = run.sum.meanMs / honestMs;
}
BENCHMARK(BM_ServerFrameAgainstHostileClients)
    ->Args({15, 0})
    ->Args({15, 1})
    ->Args({15, 2})
    ->Args({15, 3})
    ->Args({15, 4})
    ->Args({15, 5})
    ->Args({15, 6})
    ->Args({15, 7})
    ->Args({15, 8})
    ->Args({15, 9})
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace GAME
