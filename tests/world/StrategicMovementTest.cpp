/*
 * Exercises the strategic-movement landmarks, fixed teleport portals and NPC traffic nodes inside
 * level fixtures. Each shrine is written as a record with shared sound and light keys, given a
 * unique id and registered with the instance group manager at its position. It is then added to
 * the world before its first update. The tests move the main player and run frames to drive state
 * changes, heals and path obstacles. Portal tests use the teleport info list and the dialog
 * manager to see who may use a portal, and traffic-node tests check how a node finds its successor
 * by name.
 */
#include "world/StrategicMovementMarker.h"
#include "world/StrategicMovementRespawnShrine.h"
#include "world/StrategicMovementTeleportShrine.h"

#include "characters/Player.h"
#include "core/DialogManager.h"
#include "engine/ABBox.h"
#include "engine/BinaryReader.h"
#include "engine/GraphicsMeshInstance.h"
#include "engine/InstanceGroup.h"
#include "engine/InstanceGroupManager.h"
#include "engine/Light.h"
#include "engine/NetworkShim.h"
#include "engine/SoundPak.h"
#include "engine/World.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "multiplayer/PlayerManagerClient.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/FixedItemFixture.h"
#include "tests/support/LevelObjectsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PortalGameFixture.h"
#include "world/FixedItemTeleport.h"
#include "world/NpcTrafficNode.h"

#include <gtest/gtest.h>

namespace GAME::Test {
namespace {

class StrategicMovementTest : public LevelObjectsFixture {
protected:
    // Writes the sound and light records that every shrine record refers to. Then it places the
    // main player at (100, 0, 100), far beyond the bind distance of every shrine these tests
    // place, and makes it the controlling main player.
    void SetUp() override
    {
        LevelObjectsFixture::SetUp();
        for (const char* sound :
             {"Records/Spawn/Chime.dbr", "Records/Spawn/Swell.dbr", "Records/Spawn/Hum.dbr"})
            database.WriteRecord(sound, {"Class = SoundPak"});
        database.WriteRecord("Records/Spawn/Glow.dbr", {"Class = Light"});
        hero = SpawnAt<Player>("Records/Spawn/Hero.dbr", {"Class = Player"}, {100, 0, 100});
        hero->SetIsControllingCharacter(true);
        gGameEngine->GetPlayerManagerClient()->SetMainPlayer(hero->GetObjectId());
    }
    void TearDown() override
    {
        // Clears the group data that Place registers before the base fixture tears down, so no
        // shrine position carries into the next test.
        InstanceGroupManager::Instance().Destroy();
        LevelObjectsFixture::TearDown();
    }

    template <typename T>
    T* Place(const Vec3& at, uint32_t id, const std::vector<std::string>& extra = {})
    {
        // Every shrine gets a bind distance of 3, the same three sound records and light, plus any
        // extra keys the test passes; the record path carries the id, so two shrines never share a
        // record.
        std::vector<std::string> lines{std::string("Class = ") + T::classInfo.GetName(),
                                       "bindDistance = 3",
                                       "activeSound = Records/Spawn/Chime.dbr",
                                       "dormantToActiveSound = Records/Spawn/Swell.dbr",
                                       "dormantSound = Records/Spawn/Hum.dbr",
                                       "lightName = Records/Spawn/Glow.dbr"};
        lines.insert(lines.end(), extra.begin(), extra.end());
        const std::string path = "Records/Spawn/Shrine" + std::to_string(id) + ".dbr";
        database.WriteRecord(path, lines);
        T* shrine = ObjectManager::Instance().CreateObjectFromFile<T>(path);
        // Only part 0 of the unique id is set, from id, and that same id keys the entity data
        // registered with the group manager at the given position.
        UniqueId unique;
        unique.SetPart(0, id);
        shrine->SetUniqueID(unique);
        InstanceGroupManager::Instance().SetEntityData(unique, {kRegion, at});
        TheWorld().AddEntity(shrine, WorldAt(at), false);
        // InitialUpdate runs last, once the shrine has its id, its group data and its place in the
        // world.
        shrine->InitialUpdate();
        return shrine;
    }

    Player* hero = nullptr;
};

TEST_F(StrategicMovementTest, ARespawnShrineSleepsWithin250msOnceAnotherIsCurrent)
{
    auto* first = Place<StrategicMovementRespawnShrine>({0, 0, 0}, 1);
    auto* second = Place<StrategicMovementRespawnShrine>({50, 0, 0}, 2);
    // Before the player comes near, a newly placed shrine is dormant.
    EXPECT_EQ(first->GetState(), StrategicMovementDormant);
    // One unit from the first shrine is inside its bind distance of 3, so a single 50 ms frame
    // makes it active.
    MoveTo(hero, {1, 0, 0});
    Frame(50);
    ASSERT_EQ(first->GetState(), StrategicMovementActive);

    MoveTo(hero, {51, 0, 0});
    Frame(50);
    ASSERT_EQ(second->GetState(), StrategicMovementActive);
    // Five more 50 ms frames, 250 ms in all, give the first shrine time to fall dormant now that
    // the second is current.
    for (int frame = 0; frame < 5; ++frame)
        Frame(50);
    EXPECT_EQ(first->GetState(), StrategicMovementDormant);
}

TEST_F(StrategicMovementTest, AStateWordPastActiveIsRefusedAndThePlayerDecides)
{
    auto* shrine = Place<StrategicMovementTeleportShrine>({0, 0, 0}, 1);
    const uint8_t state[] = {1, 0, 0, 0, 9, 0, 0, 0};
    BinaryReader reader(state, sizeof(state));
    LogCapture log;
    // RestoreState refuses the saved words, logs the bad state value exactly once and leaves the
    // shrine dormant.
    EXPECT_FALSE(shrine->RestoreState(reader));
    EXPECT_EQ(log.CountContaining("saved state 9 is not a state"), 1u);
    EXPECT_EQ(shrine->GetState(), StrategicMovementDormant);
}

TEST_F(StrategicMovementTest, TheRespawnShrineHealsWhoStandsNearEverySecond)
{
    struct Row {
        const char* label;
        std::vector<std::string> keys;
        bool heals;
    };
    const Row rows[] = {{"Absolute", {"healthAbsolute = 10"}, true},
                        {"Percent", {"healthPercent = 5"}, true},
                        {"Neither", {"healthAbsolute = 0", "healthPercent = -1"}, false}};
    uint32_t id = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ++id;
        // Shrines stand at x = -30, 0 and 30 with z = -50, 30 units apart, so the hero standing on
        // one is far outside the bind distance of the others.
        const Vec3 at(-60.0f + 30.0f * static_cast<float>(id), 0, -50);
        auto* shrine = Place<StrategicMovementRespawnShrine>(at, id, row.keys);
        MoveTo(hero, at);
        // One 1000 ms frame is one heal period; GetLastHealed lists who was healed in it, and it
        // is empty when absolute is 0 and percent is -1.
        Frame(1000);
        EXPECT_EQ(shrine->GetLastHealed(),
                  row.heals ? std::vector<uint32_t>{hero->GetObjectId()} : std::vector<uint32_t>{});
    }
}

// The server's shrine heals each character through a command on that character, which a client
// takes for its own copy; a client's shrine heals no one by itself.
TEST_F(StrategicMovementTest, TheServersHealReachesTheClientsCopyOfTheCharacter)
{
    const Vec3 at(0, 0, -50);
    auto* shrine = Place<StrategicMovementRespawnShrine>(at, 1, {"healthPercent = 10"});
    auto* monster = SpawnAt<Character>("Records/Creatures/Jackal.dbr",
                                       {"Class = Character", "characterLife = 200"}, at);
    monster->GetCharacterBio().Update(*monster, 0);
    // Takes 100 off the 200 life in the record, which leaves the wounded value of 100 that the
    // heals below start from.
    monster->GetCharacterBio().AddLifeFast(-100.0f);
    const float wounded = monster->GetCurrentLife();
    ASSERT_EQ(wounded, 100.0f);

    // In server mode the shrine heals directly by 10 percent of the 200 maximum, not of the
    // current 100, so life goes from 100 to 120, and exactly one heal packet naming the monster
    // and 10 percent is sent.
    gEngine->SetNetworkMode(true, false);
    shrine->Update(1000);
    const float healed = monster->GetCurrentLife();
    EXPECT_EQ(healed, 120.0f);
    const auto heals = TakeSent<StrategicMovementHealConfigCmdPacket>();
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_EQ(heals[0]->actorId.GetId(), monster->GetObjectId());
    EXPECT_EQ(heals[0]->lifePercent, 10.0f);

    // Adding wounded - healed, which is -20, puts life back at 100 before the client pass.
    monster->GetCharacterBio().AddLifeFast(wounded - healed);
    // In client mode the shrine's own update changes nothing; only receiving the server's packet
    // applies the same 20 points.
    gEngine->SetNetworkMode(true, true);
    shrine->Update(1000);
    EXPECT_EQ(monster->GetCurrentLife(), wounded);
    EXPECT_TRUE(NetworkShim::ReceivePacket(0, *heals[0]));
    EXPECT_EQ(monster->GetCurrentLife(), healed);
    gEngine->SetNetworkMode(false, false);
}

TEST_F(StrategicMovementTest, MarkersAndRespawnShrinesBlockPathsWhileInTheLevel)
{
    // The mesh has two hit boxes, and each landmark kind that blocks paths is expected to report
    // two obstacles, which matches those two hit boxes.
    GraphicsMeshInstance mesh;
    mesh.SetBoundingBox(ABBox({-1, -1, -1}, {1, 1, 1}));
    mesh.AddHitBox(OBBox(ABBox({-1, -1, -1}, {1, 1, 1})));
    mesh.AddHitBox(OBBox(ABBox({-2, 0, -2}, {2, 1, 2})));
    const struct {
        const char* kind;
        size_t obstacles;
    } rows[] = {{"StrategicMovementMarker", 2},
                {"StrategicMovementRespawnShrine", 2},
                {"StrategicMovementTeleportShrine", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        const std::string path = std::string("Records/Spawn/") + row.kind + ".dbr";
        database.WriteRecord(path, {std::string("Class = ") + row.kind});
        auto* landmark =
            ObjectManager::Instance().CreateObjectFromFile<StrategicMovementBase>(path);
        ASSERT_NE(landmark, nullptr);
        landmark->SetMeshInstance(&mesh);
        TheWorld().AddEntity(landmark, WorldAt({10, 0, 10}), false);
        EXPECT_EQ(landmark->GetNumPathObstacles(), row.obstacles);
        // Moving a landmark keeps its obstacle count, and removing it from the world drops the
        // count to 0.
        TheWorld().SetPosition(landmark, WorldVec3(kRegion, Vec3(12, 0, 10)));
        EXPECT_EQ(landmark->GetNumPathObstacles(), row.obstacles);
        TheWorld().RemoveEntity(landmark);
        EXPECT_EQ(landmark->GetNumPathObstacles(), 0u);
        // The mesh is a local of this test, so it is detached before the object is destroyed.
        landmark->SetMeshInstance(nullptr);
        ObjectManager::Instance().DestroyObjectEx(landmark, "test", __LINE__);
    }
}

class PlayerPortal : public PortalGameFixture {
protected:
    void SetUp() override
    {
        PortalGameFixture::SetUp();
        // Creates the fixture's portal and adds it at the origin of the portal region; it is not
        // in the teleport info list until a test puts it there.
        portal = ObjectManager::Instance().CreateObjectFromFile<FixedItemTeleport>(kPortal);
        gEngine->GetWorld()->AddEntity(portal, WorldCoords(kPortalRegion, Coords()), true);
    }

    FixedItemTeleport* portal = nullptr;
};

TEST_F(PlayerPortal, AnUnlistedPortalIsLockedThenDestroyedAfterClampedTime)
{
    const uint32_t id = portal->GetObjectId();
    portal->UpdateSelf(0); // counts 1
    EXPECT_TRUE(portal->IsLocked());
    EXPECT_EQ(portal->GetValidationTime(), 1);
    // After these 19 updates the count is 1 + 1900 = 1901, and the twentieth update below brings
    // it to 2001.
    for (int frame = 0; frame < 19; ++frame)
        portal->UpdateSelf(500); // each counts 100
    portal->UpdateSelf(500);
    EXPECT_EQ(portal->GetValidationTime(), 2001);
    // At 2001 the portal is still in the world; it is destroyed on the next update, however short.
    EXPECT_TRUE(portal->IsInWorld());
    portal->UpdateSelf(16);
    EXPECT_EQ(ObjectManager::Instance().GetObject(id), nullptr);
}

TEST_F(PlayerPortal, OnlyThePartyMayUseItAndStrangersGetTheError)
{
    Player* player = MakeMainPlayer();
    const uint32_t local = player->GetObjectId();
    // Lists the portal as owned by the local player, so the owner's own use raises no dialog.
    Game().GetTeleportInfoList().push_back({portal->GetObjectId(), local, {}, "r"});
    portal->RequestToUse(local);
    EXPECT_EQ(Game().GetDialogManager().GetNumDialog(), 0u);

    // With a different owner, the local player is refused and shown a notice dialog.
    Game().GetTeleportInfoList()[0].ownerId = 0x20000001;
    portal->RequestToUse(local);
    ASSERT_EQ(Game().GetDialogManager().GetNumDialog(), 1u);
    EXPECT_EQ(Game().GetDialogManager().PeekTopDialog().party, DialogManager::PartyNotice);
    // Nobody is told of another machine's use; a locked portal ignores its user.
    portal->RequestToUse(0x30000001);
    portal->SetLock(true);
    portal->RequestToUse(local);
    EXPECT_EQ(Game().GetDialogManager().GetNumDialog(), 1u);
}

TEST_F(PlayerPortal, AStaticPortalAsksToSailToTheOtherMemberOfItsGroup)
{
    database.WriteRecord("Records/Item/Teleporters/Boat.dbr",
                         {"Class = FixedItemTeleport", "staticPortal = 1", "textTag = tagBoat"});
    auto* boat = ObjectManager::Instance().CreateObjectFromFile<FixedItemTeleport>(
        "Records/Item/Teleporters/Boat.dbr");
    const UniqueId here(1, 1, 1, 1);
    const UniqueId there(2, 2, 2, 2);
    boat->SetUniqueID(here);
    Player* player = MakeMainPlayer();
    boat->RequestToUse(player->GetObjectId());
    // Without a group, a static portal has no destination, so the request only logs one runtime
    // message.
    EXPECT_EQ(log.Count(Engine::LogRuntime,
                        "Requested to use a boat that was not in a group with a destination."),
              1u);

    InstanceGroupManager& groups = InstanceGroupManager::Instance();
    // Grouping the boat with a second unique id that has entity data in the portal region gives it
    // a destination.
    groups.AddGroup(InstanceGroup("Boats", "pier", {here, there}));
    groups.SetEntityData(there, {kPortalRegion, Vec3(1, 0, 1)});
    boat->RequestToUse(0x30000001); // not ours to answer
    boat->RequestToUse(player->GetObjectId());
    Game().Update(16);
    ASSERT_EQ(Game().GetDialogManager().GetNumDialog(), 1u);
    EXPECT_EQ(Game().GetDialogManager().PeekTopDialog().party, DialogManager::PartyTeleportConfirm);
    // The group manager is reached through Instance(), so the group added here is cleared before
    // the test ends.
    groups.Destroy();
}

using StrategicMovement = CombatGameFixture;

TEST_F(StrategicMovement, DiscoveriesGoToThePlayersLists)
{
    StrategicMovementMarker marker;
    StrategicMovementTeleportShrine teleport;
    StrategicMovementRespawnShrine respawn;
    marker.SetUniqueID(UniqueId(1, 2, 3, 4));
    teleport.SetUniqueID(UniqueId(5, 6, 7, 8));
    respawn.SetUniqueID(UniqueId(9, 10, 11, 12));
    // Without a main player there is nothing to decide from, so the state is undetermined.
    EXPECT_EQ(marker.DetermineStateFromPlayer(), StrategicMovementUndetermined);

    Player* player = MakeMainPlayer();
    EXPECT_EQ(marker.DetermineStateFromPlayer(), StrategicMovementDormant);
    // Installing adds the landmark for the player and returns true; installing the same respawn
    // shrine a second time returns false.
    EXPECT_TRUE(marker.InstallOnPlayerProximity(player));
    EXPECT_TRUE(teleport.InstallOnPlayerProximity(player));
    EXPECT_TRUE(respawn.InstallOnPlayerProximity(player));
    EXPECT_FALSE(respawn.InstallOnPlayerProximity(player));
    // Once installed, both the teleport shrine and the respawn shrine read as active from the
    // player.
    EXPECT_EQ(teleport.DetermineStateFromPlayer(), StrategicMovementActive);
    EXPECT_EQ(respawn.DetermineStateFromPlayer(), StrategicMovementActive);

    // Only the current respawn point is active.
    StrategicMovementRespawnShrine later;
    later.SetUniqueID(UniqueId(13, 14, 15, 16));
    EXPECT_TRUE(later.InstallOnPlayerProximity(player));
    EXPECT_EQ(respawn.DetermineStateFromPlayer(), StrategicMovementDormant);
}

using LevelPointsTest = FixedItemFixture;

TEST_F(LevelPointsTest, ATrafficNodeLinksByBareNameToANodeAnnouncedLater)
{
    auto* first = Place<NpcTrafficNode>(
        "Records/Level/NodeA.dbr",
        {"Class = NpcTrafficNode", "nextTrafficNode = Records/Level/NodeB.dbr"}, {0, 0, 0});
    // The node named by nextTrafficNode has not been placed yet, so there is no next id and no
    // direction.
    EXPECT_EQ(first->GetNextNodeId(), 0u);
    Vec3 direction;
    EXPECT_FALSE(first->GetDirectionToNextNode(direction));
    // Without the canBeFinalDestination key, a node may be a final destination.
    EXPECT_TRUE(first->CanBeFinalDestination());

    auto* second = Place<NpcTrafficNode>(
        "Other/NodeB.lvl", {"Class = NpcTrafficNode", "canBeFinalDestination = 0"}, {3, 0, 4});
    // The later node matches by its bare name, NodeB, even though its path differs in both folder
    // and extension.
    EXPECT_EQ(first->GetNextNodeId(), second->GetObjectId());
    ASSERT_TRUE(first->GetDirectionToNextNode(direction));
    // The direction is the raw offset from (0, 0, 0) to (3, 0, 4), which has length 5, not a unit
    // vector.
    EXPECT_EQ(direction, Vec3(3, 0, 4));
    EXPECT_FALSE(second->CanBeFinalDestination());

    ObjectManager::Instance().DestroyObjectEx(second, "test", 1);
    // Once the next node is destroyed, the link no longer gives a direction.
    EXPECT_FALSE(first->GetDirectionToNextNode(direction));
}

TEST_F(LevelPointsTest, ATrafficNodeFindsANodeAlreadyPlacedButNeverItself)
{
    auto* target = Place<NpcTrafficNode>("Levels/NodeC", {"Class = NpcTrafficNode"}, {5, 0, 0});
    auto* node = Place<NpcTrafficNode>("Records/NodeC.dbr",
                                       {"Class = NpcTrafficNode", "nextTrafficNode = NodeC"}, {});
    // Here the target is placed first, and the bare name NodeC matches its path Levels/NodeC.
    EXPECT_EQ(node->GetNextNodeId(), target->GetObjectId());

    auto* selfish = Place<NpcTrafficNode>(
        "Records/Self.dbr", {"Class = NpcTrafficNode", "nextTrafficNode = x/Self.dbr"}, {});
    // x/Self.dbr carries the node's own bare name, yet the node does not link to itself.
    EXPECT_EQ(selfish->GetNextNodeId(), 0u);
}

} // namespace
} // namespace GAME::Test
