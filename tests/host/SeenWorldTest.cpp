/*
 * Tests SeenWorld, which tracks the live World across calls to Observe. Each call prints what
 * changed since the last look and updates the GetMonsters and GetItems maps. The first test mixes
 * monsters made before and after the tracker with ones that leave, come back or are destroyed
 * between looks, then checks the death lines, the item lines and that Forget(0) empties both maps.
 * The second test checks that an item added to the world is printed at one look only. Both run
 * inside HostSamples::InWorld, whose lambda returns true to pass.
 */
#include "host/route/SeenWorld.h"
#include "ai/ControllerCombat.h"
#include "characters/Monster.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "host/ArenaSamples.h"
#include "host/HostSamples.h"
#include "items/Item.h"
#include "tests/host/HostRun.h"

#include <gtest/gtest.h>

#include <sstream>

namespace GAME::Test {
namespace {

TEST(SeenWorld, FollowsWhatEntersDiesAndLeavesTheWorld)
{
    ObjectManager& objects = ObjectManager::Instance();
    ASSERT_TRUE(objects.GetDatabase().SetRoot(SampleDatabase()));
    std::ostringstream err;
    ASSERT_TRUE(HostSamples::InWorld(err, [&] {
        World& world = *gEngine->GetWorld();
        // Makes a jackal monster and enters it at (x, 0, 0), so the jackals sit 2 units apart
        // along x.
        const auto jackal = [&](float x) {
            auto* made = HostSamples::Make<Monster>(ArenaSamples::kJackal, err);
            HostSamples::EnterWorld(*made, WorldCoords(WorldVec3(1, Vec3(x, 0.0f, 0.0f))));
            return made;
        };
        Monster* before = jackal(1.0f);
        // The tracker is built after the first jackal exists and before the others, so both cases
        // are covered by the size check below.
        SeenWorld seen(world);
        Monster* after = jackal(3.0f);
        // Between two looks, what entered and was destroyed is never seen, and what left and
        // came back is seen once.
        Monster* passing = jackal(5.0f);
        world.RemoveEntity(passing);
        HostSamples::Destroy(passing);
        Monster* back = jackal(7.0f);
        world.RemoveEntity(back);
        HostSamples::EnterWorld(*back, WorldCoords(WorldVec3(1, Vec3(7.0f, 0.0f, 0.0f))));
        std::ostringstream out;
        seen.Observe(out);
        // The first look prints nothing even though three monsters are found; finding a monster is
        // not a printed event.
        EXPECT_EQ(out.str(), "");
        // The three monsters are the first jackal, the second jackal and the one that came back;
        // the destroyed one is absent.
        EXPECT_EQ(seen.GetMonsters().size(), 3u);
        EXPECT_EQ(seen.GetMonsters().count(back->GetObjectId()), 1u);
        // This jackal is killed through its combat controller and stays in the world. The second
        // jackal is removed and destroyed instead. Both must be told as died at the next look.
        objects.GetObject<ControllerCombat>(before->GetControllerId())->KillMe();
        const uint32_t gone = after->GetObjectId();
        world.RemoveEntity(after);
        HostSamples::Destroy(after);
        seen.Observe(out);
        std::string lines;
        // Each item line must end at (1.50, 1.00, 0.00), by the killed jackal at x = 1. The lines
        // come before the death lines in the printed output.
        for (const auto& [id, item] : seen.GetItems()) {
            EXPECT_TRUE(item.itemLine.ends_with(" at (1.50, 1.00, 0.00)")) << item.itemLine;
            lines += item.itemLine + '\n';
        }
        EXPECT_FALSE(seen.GetItems().empty());
        EXPECT_EQ(out.str(), lines + "monster " + std::to_string(before->GetObjectId()) +
                                 " died\nmonster " + std::to_string(gone) + " died\n");
        // With 0 as its argument, Forget leaves nothing in either map.
        seen.Forget(0);
        EXPECT_TRUE(seen.GetMonsters().empty() && seen.GetItems().empty());
        return true;
    })) << err.str();
}

TEST(SeenWorld, TellsAFallenItemAtOneLookOnly)
{
    ASSERT_TRUE(ObjectManager::Instance().GetDatabase().SetRoot(SampleDatabase()));
    std::ostringstream err;
    ASSERT_TRUE(HostSamples::InWorld(err, [&] {
        World& world = *gEngine->GetWorld();
        SeenWorld seen(world);
        auto* potion = ObjectManager::Instance().CreateObjectFromFile<Item>(
            "Records/Items/Potions/HealthPotion.dbr");
        if (potion == nullptr)
            return false;
        world.AddEntity(potion, WorldCoords(WorldVec3(1, Vec3(2.0f, 0.0f, 0.0f))), false);
        std::ostringstream out;
        // Three looks in a row; the expected output holds the potion's line once.
        for (int look = 0; look < 3; ++look)
            seen.Observe(out);
        EXPECT_EQ(out.str(), "item " + std::to_string(potion->GetObjectId()) +
                                 " Records/Items/Potions/HealthPotion.dbr at (2.00, 0.00, 0.00)\n");
        return true;
    })) << err.str();
}

} // namespace
} // namespace GAME::Test
