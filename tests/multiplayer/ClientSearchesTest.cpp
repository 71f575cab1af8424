/*
 * Tests that path searches a client's heroes make on the server are charged by the work they do
 * and rationed per client. A burst of searches round a wall succeeds, then further searches fail
 * until the session clock has run on long enough to refill the allowance. SetUp builds a wall of
 * nine spheres in the main region and, in a second region, a closed ring of 64 trees. A runner
 * standing outside that ring shares the hero's host, and SetUp starts a listening server and
 * spawns the hero from a host 1 packet. Helpers send walk and pickup packets as host 1, advance
 * the clock in 250 ms reads and step frames while heartbeats report the hero's path position. The
 * tests check that walks and pickups wait for the allowance rather than being dropped.
 */
#include "characters/Player.h"
#include "characters/TeamManager.h"
#include "engine/DynamicObstacle.h"
#include "engine/Engine.h"
#include "engine/Region.h"
#include "engine/SessionClock.h"
#include "game/GameEngine.h"
#include "items/Item.h"
#include "multiplayer/CharacterActionPackets.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "multiplayer/NetworkSession.h"
#include "multiplayer/PlayerInfoPackets.h"
#include "multiplayer/PlayerManagerServer.h"
#include "multiplayer/SpawnPlayerPacket.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PacketBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace GAME::Test {
namespace {

// Records written in SetUp: a Player that can run, and a plain Item for pickups.
constexpr const char* kHero = "Records/Test/SearchesHero.dbr";
constexpr const char* kCharm = "Records/Test/SearchesCharm.dbr";
// The top bits carry 1, as the runner's do; the tests show that searches by either one draw on the
// same client's allowance.
constexpr uint32_t kClientHero = (1u << 28) | 0x10;
// Behind the wall, east: no straight line gets there, a way round it does.
const Vec3 kBehind(30, 0, 0);
// His client's runner outside a closed ring of 64 trees: the costliest search a client may ask.
constexpr uint32_t kClientRunner = (1u << 28) | 0x11;
// Id of the second region, whose ring surrounds kPocket at its local coordinates.
constexpr uint32_t kGrove = 2;
const Vec3 kPocket(20, 0, 0);

class ClientSearches : public CombatWorldFixture {
protected:
    void SetUp() override
    {
        CombatWorldFixture::SetUp();
        // A run animation lets him walk.
        database.WriteRecord(kHero,
                             {"Class = Player", "characterRunSpeed = 3.0", "unarmedRunAnim = Run"});
        database.WriteRecord(kCharm, {"Class = Item"});
        database.WriteRecord(Player::kStubControllerRecord, {"Class = ControllerCombat"});
        // Both regions are marked as having their level loaded before obstacles are attached to
        // them.
        TheWorld().GetRegionById(kRegion)->SetLevelLoaded(true);
        // Nine spheres of radius 1 at x=10, with z running from -8 to 8 in steps of 2. They
        // overlap into a barrier between the origin and kBehind at x=30.
        for (int i = -4; i <= 4; ++i) {
            wall.push_back(DynamicObstacle::Create(kRegion, Sphere(Vec3(10, 0, 2.0f * i), 1.0f)));
            wall.back()->Attach();
        }
        Region* grove =
            TheWorld().CreateRegion(kGrove, {1000, 0, 0}, ABBox({-40, -10, -40}, {40, 10, 40}));
        grove->SetLevelLoaded(true);
        // A circle of radius 10 round kPocket. Neighbouring centres lie about 2π·10/64 ≈ 0.98 m
        // apart, so trees of radius 0.8 overlap and leave no gap.
        for (int i = 0; i < 64; ++i) {
            const float angle = 6.2831853f * float(i) / 64.0f;
            wall.push_back(DynamicObstacle::Create(
                grove,
                Sphere(kPocket + Vec3(10.0f * std::cos(angle), 0, 10.0f * std::sin(angle)), 0.8f)));
            wall.back()->Attach();
        }
        runner = ObjectManager::Instance().CreateObjectFromFile<Player>(kHero, kClientRunner);
        ASSERT_NE(runner, nullptr);
        // The runner stands at the grove's origin, 20 m from the pocket and so outside the ring.
        TheWorld().AddEntity(runner, WorldCoords(WorldVec3(kGrove, Vec3())), false);
        gEngine->SetNetworkMode(true, false);
        Game().SetAsNetworkServer();
        ASSERT_TRUE(server.Listen(0));
        // Seeds `now` from the clock so that Reads advances wall time from a known point.
        server.GetClock().Read(now);
        session = std::make_unique<NetworkSession>(server);
        session->OnHostJoined(1);
        hero = Join();
        ASSERT_NE(hero, nullptr);
    }
    void TearDown() override
    {
        session.reset();
        server.Disconnect();
        gEngine->SetNetworkMode(false, false);
        CombatWorldFixture::TearDown();
    }

    // A throwaway Player is made only to encode a SpawnPlayerPacket under kClientHero, then
    // destroyed. The server's handling of that packet makes the hero that the tests use. Destroyed
    // objects are processed before the packet arrives, so the id is free when the server makes the
    // hero.
    Player* Join()
    {
        auto* made = ObjectManager::Instance().CreateObjectFromFile<Player>(kHero, kClientHero);
        if (made == nullptr)
            return nullptr;
        TheWorld().AddEntity(made, WorldAt({0, 0, 0}), false);
        SpawnPlayerPacket spawn;
        spawn.objectId = kClientHero;
        const std::vector<uint8_t> bytes = EncodePacket(spawn);
        TheWorld().RemoveEntity(made);
        ObjectManager::Instance().DestroyObjectEx(made, "test", __LINE__);
        ObjectManager::Instance().ProcessDestroyedObjects();
        server.Receive(1, bytes.data(), bytes.size());
        auto* joined = ObjectManager::Instance().GetObject<Player>(kClientHero);
        // The spawned hero is put in the player team and at the origin, west of the wall.
        if (joined != nullptr) {
            joined->SetTeam(TeamManager::DefaultPlayerTeam());
            TheWorld().SetCoords(joined, WorldAt({0, 0, 0}));
        }
        return joined;
    }
    void FromClient(NetPacket& packet)
    {
        const std::vector<uint8_t> bytes = EncodePacket(packet);
        server.Receive(1, bytes.data(), bytes.size());
    }
    void Walks(const Vec3& to)
    {
        // Asks the server to walk the hero from his current path position to `to`, as host 1
        // would.
        MoveToPacket walk;
        walk.ownerId = kClientHero;
        walk.startLocation = hero->GetPathPosition();
        walk.worldLocation = WorldAt(to).GetPosition();
        walk.speed = 1.0f;
        FromClient(walk);
    }
    // A direct search on the server with a 0.5 radius. It is static so it can be asked of the hero
    // or of a monster.
    static bool FindsAWay(Character& character, const Vec3& to)
    {
        return character.CanMoveTo(WorldAt(to).GetPosition(), 0.5f);
    }
    void AsksFor(const Item& item)
    {
        PickupItemConfigCmdPacket pickup;
        pickup.actorId = kClientHero;
        pickup.item = item.GetObjectId();
        FromClient(pickup);
    }
    Item* Lying(const Vec3& at)
    {
        auto* item = ObjectManager::Instance().CreateObjectFromFile<Item>(kCharm);
        TheWorld().AddEntity(item, WorldAt(at), false);
        return item;
    }
    // Advances the session clock in 250 ms reads, rounding up: Reads(1000) makes four reads,
    // Reads(1100) five.
    void Reads(uint64_t ms)
    {
        for (uint64_t ran = 0; ran < ms; ran += 250)
            server.GetClock().Read(now += std::chrono::milliseconds(250));
    }
    // The runner's search into the closed ring must fail. The tests use it to use up the client's
    // allowance.
    void SpendsHisSearches() { EXPECT_FALSE(runner->CanMoveTo(WorldVec3(kGrove, kPocket), 0.5f)); }
    void NextSearch()
    {
        // Waits three times kSearchWorkHeld / kSearchWorkEachMs milliseconds of wall time, so that
        // a full allowance is available again.
        Reads(3 * ConnectionManager::kSearchWorkHeld / ConnectionManager::kSearchWorkEachMs);
    }
    void Walked()
    {
        SinglePlayerHeartbeatPacket beat;
        beat.player.playerId = kClientHero;
        // Runs up to 900 frames of 33 ms, at least three, and stops once the hero is no longer
        // moving. Frames 27, 55, 83… send a heartbeat with his path position, about every 924 ms.
        for (int frame = 0; frame < 900 && (frame < 3 || hero->IsMoving()); ++frame) {
            if (frame % 28 == 27) {
                beat.player.position = hero->GetPathPosition();
                FromClient(beat);
            }
            gEngine->RunFrame(33);
            Game().Update(33);
        }
    }
    bool Reached(const Vec3& at) const
    {
        // A squared distance under 0.25 means within 0.5 m of the goal.
        return TheWorld().GetDistanceSquared(hero->GetPathPosition(), WorldAt(at).GetPosition()) <
               0.25f;
    }
    // Pickups from host 1 that the server's pickup judge is holding back.
    size_t Waiting() { return Game().GetPlayerManagerServer()->GetPickupJudge().CountWaiting(1); }
    // Messages from host 1 the server dropped. The tests expect searches to be failed or delayed,
    // not dropped.
    uint64_t Refused() const { return server.GetCounters(1).dropped; }

    LogCapture log;
    ConnectionManager& server = gEngine->GetNetworkConnectionManager();
    // Wall time the tests advance by hand through Reads.
    SessionClock::Wall::time_point now = SessionClock::Wall::now();
    std::unique_ptr<NetworkSession> session;
    std::vector<std::unique_ptr<DynamicObstacle>> wall;
    Player* hero = nullptr;
    Player* runner = nullptr;
};

TEST_F(ClientSearches, AClientsSearchesCostTheWorkTheyDo)
{
    // Twenty goals behind the wall, stepping through eight z offsets, are each found by a way
    // round it.
    for (int search = 0; search < 20; ++search)
        EXPECT_TRUE(FindsAWay(*hero, kBehind + Vec3(0, 0, float(search % 8))));
    // Once the runner has used up the allowance, another goal behind the wall fails. A goal 30 m
    // west in open ground is still found.
    SpendsHisSearches();
    EXPECT_FALSE(FindsAWay(*hero, kBehind + Vec3(0, 0, -3)));
    EXPECT_TRUE(FindsAWay(*hero, {-30, 0, 0}));
    // A monster's searches are not rationed: four more goals behind the wall are found even with
    // the client's allowance used up.
    Character* monster = PlaceCharacter({0, 0, 5}, TeamManager::DefaultMonsterTeam());
    for (int search = 0; search < 4; ++search)
        EXPECT_TRUE(FindsAWay(*monster, kBehind + Vec3(0, 0, float(search))));
    EXPECT_EQ(Refused(), 0u);
    // After waiting out the refill, the hero finds a way behind the wall again.
    NextSearch();
    EXPECT_TRUE(FindsAWay(*hero, kBehind + Vec3(0, 0, 4)));
}

TEST_F(ClientSearches, AClientsHeroWalksRoundObstaclesWhereHisWalksGo)
{
    // The goals alternate sides of the wall, so each walk after the first needs a way round it.
    const Vec3 ends[] = {kBehind, {0, 0, 1}, kBehind + Vec3(0, 0, 4), {-2, 0, 0}, kBehind};
    for (const Vec3& end : ends) {
        Walks(end);
        Walked();
        EXPECT_TRUE(Reached(end));
    }
    // With the allowance used up, the walk back to the origin is held: after 30 frames he still
    // stands where the last walk left him.
    SpendsHisSearches();
    Walks({0, 0, 0});
    for (int frame = 0; frame < 30; ++frame) {
        gEngine->RunFrame(33);
        Game().Update(33);
    }
    EXPECT_TRUE(Reached(kBehind));
    // Once the allowance returns, the held walk goes ahead and reaches the origin without the
    // message being dropped.
    NextSearch();
    Walked();
    EXPECT_TRUE(Reached({0, 0, 0}));
    EXPECT_EQ(Refused(), 0u);
}

TEST_F(ClientSearches, APickupPastItsClientsSearchesWaitsForThem)
{
    // One item lies behind the wall and one a metre away; with the allowance used up, even the
    // near pickup waits.
    Item* behind = Lying(kBehind);
    Item* beside = Lying({1, 0, 0});
    SpendsHisSearches();
    AsksFor(*behind);
    AsksFor(*beside);
    Game().Update(33);
    EXPECT_EQ(Waiting(), 2u);
    EXPECT_TRUE(behind->IsInWorld());
    EXPECT_TRUE(beside->IsInWorld());
    // After the refill and one update both waiting pickups are judged and granted.
    NextSearch();
    Game().Update(33);
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_TRUE(hero->HasItem(behind->GetObjectId()));
    EXPECT_TRUE(hero->HasItem(beside->GetObjectId()));
    EXPECT_EQ(Refused(), 0u);

    Item* far = Lying(kBehind + Vec3(0, 0, 2));
    SpendsHisSearches();
    // Fills the waiting list to PickupJudge::kMaxWaiting with asks for one far item.
    for (size_t i = 0; i < PickupJudge::kMaxWaiting; ++i)
        AsksFor(*far);
    // No game update runs after the refill, so the list is still full and the next ask is dropped.
    NextSearch();
    AsksFor(*far);
    EXPECT_EQ(Waiting(), PickupJudge::kMaxWaiting);
    EXPECT_EQ(Refused(), 1u);
    // Flushes the gathered drop lines so the log holds a single line for the dropped pickup.
    gEngine->TellPeerLines(server.GetClock().Ms(), true);
    EXPECT_EQ(log.Count(2, "ConnectionManager: message from host 1 dropped: picks up faster than "
                           "its pickups are judged"),
              1u);
}

} // namespace
} // namespace GAME::Test
