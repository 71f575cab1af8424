/*
 * Checks three item kinds built from database records: gold, inventory sacks, and plain and
 * health-potion one-shots. Gold is read from the replica's var1, and Use credits it only to the
 * client's main player. A sack places items at a point or holds them unplaced, arranges the held
 * ones into free room, and hands everything to a player's bag. A potion's delay is read in seconds
 * and kept in milliseconds, and Use takes one from its stack.
 */
#include "characters/Character.h"

#include "engine/GraphicsEngine.h"
#include "engine/ObjectManager.h"
#include "items/Inventory.h"
#include "items/InventorySack.h"
#include "items/OneShot.h"
#include "items/OneShot_Gold.h"
#include "items/OneShot_PotionHealth.h"
#include "tests/items/BagFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Must.h"
#include "tests/support/Replica.h"

#include <gtest/gtest.h>

namespace GAME::Test {
namespace {

class OneShotKindsTest : public BagFixture {
protected:
    // Builds an item from a replica of the record with seed 0; for gold, var1 becomes the gold
    // value.
    Item* Make(const char* record, uint32_t var1 = 0)
    {
        return Item::CreateItem(Replica(record, 0, var1));
    }
};

TEST_F(OneShotKindsTest, GoldCountsTheRecordsVar1AndOnlyTheLocalPlayerReportsIt)
{
    auto* gold = Must(DynamicCast<OneShot_Gold>(Make(kGold, 37)));
    EXPECT_EQ(gold->GetGoldValue(), 37u);
    // A fractional value is truncated, so 12.9 reads back as 12; a negative one comes out as zero
    // gold points.
    gold->SetGoldValue(12.9f);
    EXPECT_EQ(gold->GetGoldValue(), 12u);
    gold->SetGoldValue(-4.0f);
    EXPECT_EQ(gold->GetBonus().goldPoints, 0u);

    Player* stranger = NewHero();
    gold->SetGoldValue(25.0f);
    // The new hero is not yet the client's main player, so Use credits nothing.
    gold->Use(stranger);
    EXPECT_EQ(stranger->GetCurrentMoney(), 0u);
    gGameEngine->GetPlayerManagerClient()->SetMainPlayer(stranger->GetObjectId());
    gold->Use(stranger);
    EXPECT_EQ(stranger->GetCurrentMoney(), 25u);
}

TEST_F(OneShotKindsTest, ASackPlacesArrangesAndHandsOver)
{
    // The 64 by 64 brick and the 128 by 64 sack give room for only two bricks, which is what the
    // arrange step below relies on.
    GraphicsEngine::Instance().DescribeTexture("brick.tex", 64, 64);
    database.WriteRecord("Records/Items/Brick.dbr",
                         {"Class = ItemEquipment", "bitmap = brick.tex"});
    InventorySack sack;
    sack.SetDims(128, 64);
    Item* first = Make("Records/Items/Brick.dbr");
    Item* second = Make("Records/Items/Brick.dbr");
    Item* third = Make("Records/Items/Brick.dbr");
    EXPECT_EQ(sack.AddItemAndReturnPoint(first), Vec2(0.0f, 0.0f));
    // With false the item is held in the sack without a position until it is arranged.
    EXPECT_TRUE(sack.AddItem(second, false));
    EXPECT_TRUE(sack.AddItem(third, false));
    // Room for one of the two held unplaced; the other leaves the sack.
    EXPECT_FALSE(sack.ArrangeUnpositionedItems());
    EXPECT_EQ(sack.GetInventory().size(), 2u);
    EXPECT_EQ(sack.GetInventory().at(second->GetObjectId()).x, 64.0f);
    // A point of (-1, -1) means no place was found for the item.
    EXPECT_EQ(sack.AddItemAndReturnPoint(third), Vec2(-1.0f, -1.0f));

    EXPECT_EQ(sack.GetFirstItem(), first->GetObjectId());

    Player* hero = NewHero();
    // Every item moves to the hero's first sack and the giving sack is left empty.
    sack.GiveAllItems(hero->GetControllerPlayer());
    EXPECT_TRUE(sack.GetInventory().empty());
    EXPECT_EQ(Bag(*hero).GetInventoryInSack(0).size(), 2u);
}

using OneShotTest = EngineFixture;

TEST_F(OneShotTest, TheDelayIsReadInSecondsUseTakesOneFromTheStackAndNoUserTakesNothing)
{
    database.WriteRecord("Records/Heal.dbr",
                         {"Class = OneShot_PotionHealth", "useDelayTime = 1.5"});
    ObjectManager& objects = ObjectManager::Instance();
    auto* potion = Must(objects.CreateObjectFromFile<OneShot_PotionHealth>("Records/Heal.dbr"));
    // The record's 1.5 seconds is stored as 1500 milliseconds.
    EXPECT_EQ(potion->GetUseDelayTime(), 1500);
    auto* character = static_cast<Character*>(objects.CreateObject("Character"));
    potion->SetStackCount(3);
    potion->Use(character);
    EXPECT_EQ(potion->GetNumberInStack(), 2u);
    // RemoveFromStack returns what remains: 2 - 1 = 1, and taking 5 from that 1 gives 0 rather
    // than wrapping.
    EXPECT_EQ(potion->RemoveFromStack(1), 1u);
    EXPECT_EQ(potion->RemoveFromStack(5), 0u) << "stops at zero";

    database.WriteRecord("Records/Plain.dbr", {"Class = OneShot"});
    // A plain one-shot used with no user must just return.
    ObjectManager::Instance().CreateObjectFromFile<OneShot>("Records/Plain.dbr")->Use(nullptr);
}

} // namespace
} // namespace GAME::Test
