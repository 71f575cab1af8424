// What a second of a client's creation flood costs the server, at the most its message table lets
// through: 40 items made from nothing in its hero's bag (32) and 20 raid chieftains by him (33),
// each decoded and judged as the transport hands it to the session, in a world of the hero alone
// and beside 2,000 idle monsters. Beside it, a second of as many honest items, each granted as a
// purchase is, judged and made in the hero's bag. Budget: the flood's second within a tenth of a
// millisecond whatever the world holds (a refusal is a look-up, never a count of the world), and
// well below the honest second's.
#include "bench/IdleMonsters.h"
#include "characters/Player.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "host/ArenaSamples.h"
#include "host/HostSamples.h"
#include "items/Item.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/ItemGrants.h"
#include "multiplayer/NetworkSession.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <vector>

namespace GAME {
namespace {

constexpr uint32_t kHero = (1u << 28) | 0x10;
constexpr int kItemsASecond = 40;
constexpr int kCreaturesASecond = 20;
constexpr const char* kAxe = "Records/Items/Market/WarAxe.dbr";
constexpr const char* kChieftain = "Records/Creatures/Monster/Village/RaidChieftain.dbr";
using Bench::At;

std::vector<uint8_t> Bytes(NetPacket& packet)
{
    const uint32_t size = packet.PrepareOutBuffer();
    return std::vector<uint8_t>(packet.GetOutBuffer(), packet.GetOutBuffer() + size);
}

// A second's messages of host 1, under fresh ids of its own from `serial` on.
std::vector<std::vector<uint8_t>> Second(uint32_t& serial, bool creatures)
{
    std::vector<std::vector<uint8_t>> second;
    for (int i = 0; i < kItemsASecond; ++i) {
        CreateItemPacket axe;
        axe.characterId = kHero;
        axe.coords = At(1, 0.0f, 0.0f);
        axe.item.id = (1u << 28) | ++serial;
        axe.item.baseName = kAxe;
        axe.item.seed = serial;
        second.push_back(Bytes(axe));
    }
    for (int i = 0; creatures && i < kCreaturesASecond; ++i) {
        CreateEntityPacket chieftain;
        chieftain.objectId = (1u << 28) | ++serial;
        chieftain.coords = At(1, 1.0f, 0.0f);
        chieftain.recordName = kChieftain;
        second.push_back(Bytes(chieftain));
    }
    return second;
}

// Each second judged as the session judges host 1's word; an honest second's items are granted
// first and made once judged. What the honest made goes again, as a sale would take it.
void Flood(benchmark::State& state, bool honest)
{
    const Engine::LogSink previous = gEngine->SetLogSink([](int, const std::string&) {});
    ObjectManager::Instance().GetDatabase().SetRoot(GAME_DATABASE);
    const bool played = HostSamples::InNetworkWorld(false, std::cerr, [&] {
        auto* hero = HostSamples::Make<Player>(ArenaSamples::kPlayer, std::cerr, kHero);
        if (hero == nullptr || !Bench::MakeIdleMonsters(state.range(0)))
            return false;
        HostSamples::EnterWorld(*hero, At(1, 0.0f, 0.0f));
        NetworkSession session(gEngine->GetNetworkConnectionManager());
        ItemGrants* grants = NetworkSession::Grants();
        uint32_t serial = 0x1000;
        int64_t refused = 0;
        for (auto _ : state) {
            state.PauseTiming();
            const std::vector<std::vector<uint8_t>> second = Second(serial, !honest);
            state.ResumeTiming();
            for (const std::vector<uint8_t>& bytes : second) {
                const std::unique_ptr<NetPacket> packet = ConnectionManager::DecodePacket(bytes);
                if (honest && grants != nullptr)
                    grants->Grant(kHero, static_cast<const CreateItemPacket&>(*packet).item);
                if (session.Refusal(1, *packet) != nullptr) {
                    ++refused;
                    continue;
                }
                const Engine::PeerWord word(0, 1);
                session.OnMessage(1, *packet);
            }
            state.PauseTiming();
            for (uint32_t item : hero->GetInventoryItems()) {
                hero->TakeItemFromCharacter(item);
                ObjectManager::Instance().DestroyObjectEx(
                    ObjectManager::Instance().GetObject<Item>(item), "bench", __LINE__);
            }
            ObjectManager::Instance().ProcessDestroyedObjects();
            state.ResumeTiming();
        }
        state.counters["refused"] =
            benchmark::Counter(double(refused), benchmark::Counter::kAvgIterations);
        return true;
    });
    gEngine->SetLogSink(previous);
    if (!played)
        state.SkipWithError("the hero or the monsters were not made");
}

void BM_CreationFloodSecond(benchmark::State& state)
{
    Flood(state, false);
}
void BM_HonestItemsSecond(benchmark::State& state)
{
    Flood(state, true);
}
BENCHMARK(BM_CreationFloodSecond)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HonestItemsSecond)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace GAME
