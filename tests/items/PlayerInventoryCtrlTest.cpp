/*
 * Checks the player's bag of sacks: how many sacks it may hold, where picked-up items land, and
 * how a bag is written to and read back from the save stream, hand-built streams from BagStream
 * included. Further groups cover drinking potions from the bag, potion stack limits and prices,
 * the Inventory id list with its add event, and the cursor that moves items between cells. Items
 * are drawn from records whose bitmap sizes decide how many 32-pixel cells they take. The main
 * sack measures 384 by 160 pixels, that is 12 by 5 cells. Many tests write a bag out, read it into
 * a second carrier and compare the bytes again.
 */
#include "items/PlayerInventoryCtrl.h"

#include "ai/ControllerPlayer.h"
#include "engine/Database.h"
#include "engine/GraphicsEngine.h"
#include "engine/IOStreamRead.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "items/CursorHandlerItemMove.h"
#include "items/Inventory.h"
#include "items/InventorySack.h"
#include "items/Item.h"
#include "items/OneShot_Potion.h"
#include "tests/characters/CharacterHelpers.h"
#include "tests/combat/DeathFixture.h"
#include "tests/items/BagFixture.h"
#include "tests/support/BagStream.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameEngineFixture.h"
#include "tests/support/PlayerController.h"
#include "tests/support/Replica.h"
#include "tests/support/WearerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace GAME::Test {
namespace {

constexpr const char* kRing = "Records/Items/Ring.dbr";
constexpr const char* kPotion = "Records/Items/Heal.dbr";
constexpr const char* kBar = "Records/Items/Bar.dbr";
constexpr const char* kSpeck = "Records/Items/Speck.dbr";
constexpr const char* kBoulder = "Records/Items/Boulder.dbr";
constexpr const char* kChest = "Records/Items/Chest.dbr";

class PlayerInventoryCtrlTest : public DeathFixture {
protected:
    void SetUp() override
    {
        DeathFixture::SetUp();
        database.WriteRecord(kRing, {"Class = Item"});
        database.WriteRecord(kPotion, {"Class = OneShot_PotionHealth", "bonusLifePoints = 40",
                                       "bitmap = potion.tex"});
        // Five cells by one; no size at all; far beyond any sack; the whole 12 x 5 main sack.
        Picture(kBar, "bar.tex", 160, 32);
        Picture(kSpeck, "speck.tex", 0, 0);
        Picture(kBoulder, "boulder.tex", 100000, 100000);
        Picture(kChest, "chest.tex", 384, 160);
    }

    // Writes a sword record pointing at the bitmap and gives the bitmap its pixel size; the size
    // in 32-pixel cells is the item's footprint in a sack.
    void Picture(const char* record, const char* bitmap, int32_t width, int32_t height)
    {
        database.WriteRecord(record,
                             {"Class = WeaponMelee_Sword", std::string("bitmap = ") + bitmap});
        GraphicsEngine::Instance().DescribeTexture(bitmap, width, height);
    }

    // Returns x, y, width and height of the item's rectangle, or four -9s when the sack does not
    // hold it, so a missing item fails a comparison instead of faulting.
    static std::vector<float> PlaceOf(PlayerInventoryCtrl& bag, int32_t sack, uint32_t id)
    {
        const auto& items = bag.GetSack(sack)->GetInventory();
        const auto found = items.find(id);
        const Rect at = found == items.end() ? Rect(-9, -9, -9, -9) : found->second;
        return {at.x, at.y, at.width, at.height};
    }

    // Each carrier is kept in spawn order, so tests reach them as carriers[0], carriers[1] and so
    // on.
    ControllerPlayer* NewCarrier()
    {
        carriers.push_back(Spawn("Records/Creatures/Hero.dbr", {}));
        return AttachPlayerController(*carriers.back());
    }

    static uint32_t MakeItem(const char* record, uint32_t seed)
    {
        return Item::CreateItem(Replica(record, seed))->GetObjectId();
    }

    // Reading objects back makes new ids, so the seed is what identifies an item across a save and
    // load.
    static uint32_t SeedOf(uint32_t id)
    {
        ItemReplicaInfo info;
        ObjectManager::Instance().GetObject<Item>(id)->GetItemReplicaInfo(info);
        return info.seed;
    }

    std::vector<Character*> carriers;
};

TEST_F(PlayerInventoryCtrlTest, SacksStopAtFourAndNumbersClampToTheLast)
{
    PlayerInventoryCtrl bag;
    ASSERT_TRUE(bag.AddSack());
    // Adding a second sack selects it, so the selected number is 1.
    EXPECT_EQ(bag.GetSelectedSackNumber(), 1u);
    // A focus past the last sack clamps to the last one, 1.
    bag.SetFocusSackNumber(9);
    EXPECT_EQ(bag.GetFocusSackNumber(), 1u);
    EXPECT_EQ(bag.GetSack(-1), bag.GetSack(1));
    // Asking for seven sacks gives four, the most a bag holds, so AddSack then fails and sacks 4
    // and -2 are null.
    bag.RestoreNumberOfSacks(7);
    EXPECT_EQ(bag.GetNumberOfSacks(), 4u);
    EXPECT_FALSE(bag.AddSack());
    EXPECT_EQ(bag.GetSack(4), nullptr);
    EXPECT_EQ(bag.GetSack(-2), nullptr);
}

TEST_F(PlayerInventoryCtrlTest, SavedBagComesBackWithItsSacksCellsFlagsAndSeeds)
{
    ControllerPlayer* source = NewCarrier();
    PlayerInventoryCtrl& bag = source->GetInventoryCtrl();
    bag.AddSack();
    bag.SetFocusSackNumber(1);
    const uint32_t ring = MakeItem(kRing, 11);
    const uint32_t potion = MakeItem(kPotion, 22);
    bag.GetSack(0)->AddItem(ring, {2, 3});
    bag.GetSack(1)->AddItem(potion, {0, 1});
    bag.GetSack(1)->SetItemAddedWhileNotTheCurrentlySelectedInventoryTab(true);
    const std::vector<uint8_t> bytes = Streamed(bag);

    PlayerInventoryCtrl& read = NewCarrier()->GetInventoryCtrl();
    // The read carrier gets new objects, so the ring's id differs but it is listed in that
    // carrier's inventory.
    ASSERT_TRUE(ReadBack(read, bytes));
    ASSERT_EQ(read.GetSack(0)->GetInventory().size(), 1u);
    const uint32_t ringId = read.GetSack(0)->GetInventory().begin()->first;
    EXPECT_NE(ringId, ring);
    EXPECT_TRUE(carriers[1]->GetInventory().IsItemInInventory(ringId));
    // Writing the read bag again gives the same bytes, so sacks, cells, focus, the
    // added-while-unselected flag and the seeds all survived.
    EXPECT_EQ(Streamed(read), bytes);
}

TEST_F(PlayerInventoryCtrlTest, HiddenPotionsFollowTheirPotionBothWays)
{
    BagStream stream(1);
    stream.Sack(3);
    for (uint32_t i = 0; i < 3; ++i) {
        // Only the first potion gets a cell; the others are written at (-1, -1), as hidden potions
        // behind it.
        const int32_t cell = i == 0 ? 4 : -1;
        stream.Entry(Replica(kPotion, i), cell, cell);
    }
    const std::vector<uint8_t> bytes = stream.EndSack().Bytes();

    PlayerInventoryCtrl& bag = NewCarrier()->GetInventoryCtrl();
    ASSERT_TRUE(ReadBack(bag, bytes));
    ASSERT_EQ(bag.GetSack(0)->GetInventory().size(), 1u);
    const uint32_t visible = bag.GetSack(0)->GetInventory().begin()->first;
    // Only the visible potion occupies a cell and it reports 2 in its stack, while all three
    // potions are objects in the carrier's inventory.
    EXPECT_EQ(ObjectManager::Instance().GetObject<OneShot_Potion>(visible)->GetNumberInStack(), 2u);
    EXPECT_EQ(carriers[0]->GetInventory().GetInventoryItems().size(), 3u);
    EXPECT_EQ(Streamed(bag), bytes);
    std::vector<uint32_t> hidden;
    // Removing the visible potion hands back the hidden ones, in the order of their seeds, 1 then
    // 2.
    ASSERT_TRUE(bag.RemoveItem(visible, hidden));
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_EQ(SeedOf(hidden[0]), 1u);
    EXPECT_EQ(SeedOf(hidden[1]), 2u);
}

TEST_F(PlayerInventoryCtrlTest, ASackCountPastItsBoundRefusesTheSave)
{
    // A potion behind the count: skipping the sack would lose it silently.
    BagStream stream(1, 0);
    // The count is the largest 32-bit value, far past the 65536 bound.
    stream.Sack(4294967295u).Entry(Replica(kPotion, 0), 0, 0).EndSack();
    IOStreamRead reader(stream.Bytes());
    NewCarrier()->GetInventoryCtrl().StreamProperties(&reader);
    EXPECT_TRUE(reader.HasFailed());
    EXPECT_EQ(reader.GetRefusal(), "is damaged: a sack holds 4294967295 items, more than 65536");
    // The refusal is logged exactly once, and none of the sack's items reach the carrier.
    EXPECT_EQ(log.Count(1, "Inventory sack holds 4294967295 items, more than 65536; save refused"),
              1u);
    EXPECT_TRUE(carriers[0]->GetInventory().GetInventoryItems().empty());
}

TEST_F(PlayerInventoryCtrlTest, ItemsWhoseRecordsAreMissingAreNamedAsPassedOverInOrder)
{
    BagStream stream(1, 0);
    stream.Sack(3)
        .Entry(Replica("Records/Items/Gone.dbr", 1), 0, 0)
        .Entry(Replica(kRing, 2), 2, 0)
        .Entry(Replica("Records/Items/Lost.dbr", 3), 4, 0)
        .EndSack();
    ControllerPlayer* target = NewCarrier();
    IOStreamRead reader(stream.Bytes());
    PlayerInventoryCtrl& bag = target->GetInventoryCtrl();
    bag.StreamProperties(&reader);
    ASSERT_FALSE(reader.HasFailed());
    // Missing records are not logged; the reader lists them as passed over, in stream order, and
    // the ring still lands in the sack.
    EXPECT_EQ(log.CountContaining("Gone.dbr") + log.CountContaining("Lost.dbr"), 0u);
    EXPECT_EQ(bag.GetSack(0)->GetInventory().size(), 1u);
    EXPECT_EQ(reader.GetPassedOver(),
              (std::vector<std::string>{"Records/Items/Gone.dbr", "Records/Items/Lost.dbr"}));
}

TEST_F(PlayerInventoryCtrlTest, TruncatedSaveStopsWithoutHalfItems)
{
    ControllerPlayer* source = NewCarrier();
    source->GetInventoryCtrl().GetSack(0)->AddItem(MakeItem(kRing, 5), {1, 1});
    const std::vector<uint8_t> bytes = Streamed(source->GetInventoryCtrl());
    // Every shorter prefix of the stream must fail to read.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        ControllerPlayer* target = NewCarrier();
        EXPECT_FALSE(ReadBack(target->GetInventoryCtrl(), {bytes.begin(), bytes.begin() + cut}))
            << cut;
        const auto& items = target->GetInventoryCtrl().GetSack(0)->GetInventory();
        // A cut may leave the ring out or bring it in whole, but the sack and the carrier's
        // inventory always agree.
        ASSERT_LE(items.size(), 1u) << cut;
        auto* carrier = Must(ObjectManager::Instance().GetObject<Character>(target->GetParentId()));
        EXPECT_EQ(carrier->GetInventory().GetInventoryItems().size(), items.size()) << cut;
        if (!items.empty()) {
            EXPECT_EQ(SeedOf(items.begin()->first), 5u) << cut;
            // The ring was stored at cell (1, 1), and 1 x 32 = 32 pixels.
            EXPECT_EQ(items.begin()->second.x, 32.0f) << cut;
        }
    }
}

TEST_F(PlayerInventoryCtrlTest, PickedUpItemsTakeTheFirstFreePlaceRowByRow)
{
    PlayerInventoryCtrl& bag = NewCarrier()->GetInventoryCtrl();
    const uint32_t first = MakeItem(kBar, 1), second = MakeItem(kBar, 2), third = MakeItem(kBar, 3);
    const uint32_t speck = MakeItem(kSpeck, 4);
    for (uint32_t id : {first, second, third, speck})
        EXPECT_TRUE(bag.AddItem(id, true));
    // Each bar is 160 by 32 pixels, five cells by one.
    EXPECT_EQ(PlaceOf(bag, 0, first), (std::vector<float>{0, 0, 160, 32}));
    EXPECT_EQ(PlaceOf(bag, 0, second), (std::vector<float>{160, 0, 160, 32}));
    // 320 + 160 passes the 384-pixel row, so the third starts the next row.
    EXPECT_EQ(PlaceOf(bag, 0, third), (std::vector<float>{0, 32, 160, 32}));
    // A bitmap of size zero still takes one 32 by 32 cell, and 320 plus 32 fits in the first row,
    // where the third bar did not.
    EXPECT_EQ(PlaceOf(bag, 0, speck), (std::vector<float>{320, 0, 32, 32}));
}

TEST_F(PlayerInventoryCtrlTest, AFullMainSackSpillsOnlyWhenAnySackMay)
{
    PlayerInventoryCtrl& bag = NewCarrier()->GetInventoryCtrl();
    // The chest covers the whole 384 by 160 main sack, so nothing else fits there.
    ASSERT_TRUE(bag.AddItem(MakeItem(kChest, 1), true));
    const uint32_t bar = MakeItem(kBar, 2);
    EXPECT_FALSE(bag.AddItem(bar, true)) << "one sack only";
    EXPECT_FALSE(bag.IsSpaceAvailable(ObjectManager::Instance().GetObject<Item>(bar)));

    bag.RestoreNumberOfSacks(3); // sack 1 becomes the selected one
    // With false the item may go only to the main sack, which is full.
    EXPECT_FALSE(bag.AddItem(bar, false));
    const uint32_t chest = MakeItem(kChest, 3);
    ASSERT_TRUE(bag.AddItem(chest, true));
    // The chest lands in sack 1, the selected one, so that sack's added-while-unselected flag
    // stays clear.
    EXPECT_EQ(PlaceOf(bag, 1, chest)[0], 0.0f);
    EXPECT_FALSE(bag.GetSack(1)->IsItemAddedWhileNotTheCurrentlySelectedInventoryTab());
    ASSERT_TRUE(bag.AddItem(bar, true));
    // Sack 1 is now full, so the bar spills to sack 2, which is not selected and gets the flag.
    EXPECT_EQ(PlaceOf(bag, 2, bar)[1], 0.0f);
    EXPECT_TRUE(bag.GetSack(2)->IsItemAddedWhileNotTheCurrentlySelectedInventoryTab());
}

TEST_F(PlayerInventoryCtrlTest, ItemsWithoutRoomOrPictureAreRefusedWithoutHarm)
{
    PlayerInventoryCtrl& bag = NewCarrier()->GetInventoryCtrl();
    // The boulder fits no sack, and the ring has no bitmap and is logged once; id 0 is refused as
    // well, and the sack stays empty.
    EXPECT_FALSE(bag.AddItem(MakeItem(kBoulder, 1), true));
    EXPECT_FALSE(bag.AddItem(MakeItem(kRing, 2), true));
    EXPECT_EQ(log.Count(1, "Item Records/Items/Ring.dbr has no inventory bitmap; not taken"), 1u);
    EXPECT_FALSE(bag.AddItem(0, true));
    EXPECT_TRUE(bag.GetSack(0)->GetInventory().empty());

    InventorySack sack;
    // The width clamps to kMaxCells and the negative height to zero, so not even a one-cell item
    // fits.
    sack.SetDims(1 << 30, -5);
    EXPECT_EQ(sack.GetWidth(), InventorySack::kMaxCells);
    EXPECT_EQ(sack.GetHeight(), 0u);
    EXPECT_FALSE(
        sack.IsSpaceForItem(ObjectManager::Instance().GetObject<Item>(MakeItem(kSpeck, 3))));
}

using PotionBagTest = BagFixture;

TEST_F(PotionBagTest, TheNeediestFitIsDrunkAndItsKindCoolsDown)
{
    Player* hero = NewHero();
    hero->GetCharacterBio().SubtractLife(60.0f);
    // Taking 60 from full life leaves 40.
    ASSERT_EQ(hero->GetCurrentLife(), 40.0f);
    PlayerInventoryCtrl& bag = Bag(*hero);
    for (const char* record : {kHeal100, kHeal50, kHeal20, kMana})
        PickUp(*hero, record);

    // Deficit 60, low 10, high 50: nothing lies in [60, 50], the 20 is the first in [10, 60).
    EXPECT_TRUE(bag.UsePotionOfType(PlayerInventoryCtrl::kHealth, 0.5f, 0.9f));
    EXPECT_EQ(bag.GetTotalPotions(kHeal20), 0u);
    // Drinking starts a 1000 ms cooldown for the whole health kind.
    EXPECT_EQ(bag.GetCurrentCooldown(PlayerInventoryCtrl::kHealth), 1000);

    // The 50 is health too and still cooling down, while mana is a separate kind and can be drunk.
    EXPECT_FALSE(bag.UsePotionOfType(kHeal50));
    EXPECT_TRUE(bag.UsePotionOfType(kMana));
    bag.Update(999);
    EXPECT_FALSE(bag.UsePotionOfType(kHeal50));
    // 999 ms through the bag and 1 ms through the controller make the full 1000 ms, which ends the
    // cooldown.
    hero->GetControllerPlayer()->Update(1);
    EXPECT_EQ(bag.GetTotalCooldown(PlayerInventoryCtrl::kHealth), 0);
    EXPECT_TRUE(bag.UsePotionOfType(kHeal50));
    std::vector<std::string> names;
    bag.GetPotionNames(names);
    // Four potion records were picked up, and four names are reported.
    EXPECT_EQ(names.size(), 4u);
}

TEST_F(PotionBagTest, DrinkingLeavesTheVisiblePotionUntilItIsTheLast)
{
    Player* hero = NewHero();
    PlayerInventoryCtrl& bag = Bag(*hero);
    const uint32_t first = PickUp(*hero, kHeal20, 1);
    PickUp(*hero, kHeal20, 2);
    // The path in upper case with backslashes still finds the picked-up potions.
    EXPECT_TRUE(bag.UsePotionOfType("RECORDS\\ITEMS\\HEAL20.DBR"));
    // The first drink takes the hidden potion, and the visible one keeps its cell.
    EXPECT_EQ(bag.GetInventoryInSack(0).count(first), 1u);
    bag.Update(1000);
    EXPECT_TRUE(bag.UsePotionOfType(kHeal20));
    EXPECT_TRUE(bag.GetInventoryInSack(0).empty());
    bag.Update(1000);
    // Both potions are gone, so nothing is left to drink even after the cooldown.
    EXPECT_FALSE(bag.UsePotionOfType(kHeal20));
}

TEST_F(PotionBagTest, SacksGoldAndRewardsTakeNoCell)
{
    Player* hero = NewHero();
    PlayerInventoryCtrl& bag = Bag(*hero);
    for (uint32_t i = 0; i < 4; ++i)
        PickUp(*hero, kSack, i);
    const uint32_t fifth = PickUp(*hero, kSack, 5);
    // After five sack pickups the bag holds four sacks, and the fifth pickup is not listed in the
    // inventory.
    EXPECT_EQ(bag.GetNumberOfSacks(), 4u);
    EXPECT_FALSE(hero->GetInventory().IsItemInInventory(fifth));
    PickUp(*hero, kGold, 6);
    PickUp(*hero, kReward, 7);
    for (int32_t sack = 0; sack < 4; ++sack)
        EXPECT_TRUE(bag.GetInventoryInSack(sack).empty()) << sack;
}

TEST_F(PotionBagTest, OrphanedPotionsAndItemsOfSacksPastTheBagStillComeBack)
{
    BagStream stream(9, 9);
    // A hidden potion with no visible potion beside it still comes back, and it is counted.
    stream.Sack(1).Entry(Replica(kHeal20, 9), -1, -1).EndSack();
    for (uint32_t i = 1; i < 6; ++i) {
        // The fifth sack names a missing record, so it brings nothing back.
        const ItemReplicaInfo info = Replica(i == 5 ? "Records/Items/Nothing.dbr" : kRing, i);
        stream.Sack(1).Entry(info, static_cast<int32_t>(i), 0).EndSack();
    }
    for (int i = 0; i < 3; ++i)
        stream.Sack(0).EndSack();

    Player* hero = NewHero();
    IOStreamRead read(stream.Bytes());
    Bag(*hero).StreamProperties(&read);
    EXPECT_FALSE(read.HasFailed());
    // Nine sacks are written but the bag keeps four, and the focus of 9 clamps to the last sack,
    // 3.
    EXPECT_EQ(Bag(*hero).GetNumberOfSacks(), 4u);
    EXPECT_EQ(Bag(*hero).GetFocusSackNumber(), 3u);
    EXPECT_EQ(Bag(*hero).GetTotalPotions(kHeal20), 1u);
    EXPECT_EQ(hero->GetInventory().GetInventoryItems().size(), 5u);
    size_t placed = 0;
    for (int32_t sack = 0; sack < 4; ++sack)
        placed += Bag(*hero).GetInventoryInSack(sack).size();
    // The potion and the four rings all get cells, including the rings written in sacks past the
    // fourth.
    EXPECT_EQ(placed, 5u);
}

TEST_F(PotionBagTest, ATradedSackWaitsForAMainPlayerThenGivesHimCopiesAndLetsTheOffersGo)
{
    Player* hero = NewHero();
    InventorySack offer;
    Item* ring = Item::CreateItem(Replica(kRing, 31));
    ASSERT_TRUE(offer.AddItem(ring, true));
    const uint32_t offered = ring->GetObjectId();
    // With no main player the call does nothing, so the offered ring stays in the sack and alive.
    offer.DeleteAndCreateAllItemsFor(nullptr);
    EXPECT_EQ(offer.GetInventory().size(), 1u);
    EXPECT_EQ(ObjectManager::Instance().GetObject<Item>(offered), ring);

    gGameEngine->GetPlayerManagerClient()->SetMainPlayer(hero->GetObjectId());
    offer.DeleteAndCreateAllItemsFor(nullptr);
    // The offered ring goes only once destroyed objects are processed; the hero's sack 0 gets a
    // copy with the same seed, 31.
    ObjectManager::Instance().ProcessDestroyedObjects();
    EXPECT_TRUE(offer.GetInventory().empty());
    EXPECT_EQ(ObjectManager::Instance().GetObject<Item>(offered), nullptr);
    const auto& cells = Bag(*hero).GetInventoryInSack(0);
    ASSERT_EQ(cells.size(), 1u);
    ItemReplicaInfo copy;
    ObjectManager::Instance().GetObject<Item>(cells.begin()->first)->GetItemReplicaInfo(copy);
    EXPECT_EQ(copy.seed, 31u);
}

class PotionLimitTest : public GameEngineFixture {};

TEST_F(PotionLimitTest, ALimitBelowOneCountsAsOneAndAStackCostsEveryPotion)
{
    struct Row {
        const char* setting;
        uint32_t limit;
    };
    const Row rows[] = {
        {"potionStackLimit = 0", 1u}, {"potionStackLimit = 4", 4u}, {"# none", 10u}};
    database.WriteRecord("Records/Items/Priced.dbr",
                         {"Class = OneShot_PotionHealth", "itemCost = 10"});
    Start();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setting);
        database.WriteRecord(kSettings, {row.setting});
        Database& records = ObjectManager::Instance().GetDatabase();
        // The root is set again to its current value before each row, and the test expects
        // GetStackLimit to reflect the settings record just written.
        records.SetRoot(std::string(records.GetRoot()));
        EXPECT_EQ(OneShot_Potion::GetStackLimit(), row.limit);
        auto* potion = Must(ObjectManager::Instance().CreateObjectFromFile<OneShot_Potion>(
            "Records/Items/Priced.dbr"));
        // A new potion's stack is full only when the limit is 1.
        EXPECT_EQ(potion->IsStackFull(), row.limit == 1);
        potion->SetStackCount(4);
        // After SetStackCount(4) the cost with true is 50 and with false 10, the record's
        // itemCost.
        EXPECT_EQ(potion->GetItemCost(true), 50u);
        EXPECT_EQ(potion->GetItemCost(false), 10u);
    }
}

constexpr const char* kSword = "Records/Items/Sword.dbr";

class AddListener {
public:
    // Records each item-add event as owner:item:flag, in the order heard.
    AddListener() : handler("GameEvent_ItemAdd", &AddListener::OnAdd, this) {}
    void OnAdd(const GameEvent_ItemAdd& event)
    {
        heard.push_back(std::to_string(event.ownerId) + ":" + std::to_string(event.itemId) + ":" +
                        (event.flag ? "1" : "0"));
    }
    std::vector<std::string> heard;

private:
    EventHandler<AddListener, GameEvent_ItemAdd> handler;
};

class InventoryTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        database.WriteRecord(kSword, {"Class = Item"});
        database.WriteRecord(kRing, {"Class = Item"});
    }

    static uint32_t MakeItem(const char* record)
    {
        Object* item = ObjectManager::Instance().CreateObjectFromFile(record);
        return item != nullptr ? item->GetObjectId() : 0;
    }
};

TEST_F(InventoryTest, AnItemIsListedAndAnnouncedOnce)
{
    AddListener listener;
    Inventory inventory;
    inventory.SetOwner(42);
    const uint32_t sword = MakeItem(kSword);
    const uint32_t ring = MakeItem(kRing);

    // The sword is listed and announced only on its first add, with flag 1 from the true argument;
    // the second add and the id 0 are ignored.
    inventory.AddItemToInventory(sword, true);
    inventory.AddItemToInventory(sword, false);
    inventory.AddItemToInventory(0, false);
    inventory.AddItemToInventory(ring, false);

    EXPECT_EQ(inventory.GetInventoryItems(), (std::vector<uint32_t>{sword, ring}));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"42:" + std::to_string(sword) + ":1",
                                                        "42:" + std::to_string(ring) + ":0"}));
}

TEST_F(InventoryTest, DestroyAllObjectsDestroysEveryListedItem)
{
    ObjectManager& objects = ObjectManager::Instance();
    const uint32_t sword = MakeItem(kSword);
    const uint32_t ring = MakeItem(kRing);
    {
        Inventory inventory;
        inventory.AddItemToInventory(sword, false);
        // An id that never existed is skipped, and the list still ends up empty.
        inventory.AddItemToInventory(999, false); // never existed: skipped
        inventory.DestroyAllObjects();
        EXPECT_TRUE(inventory.GetInventoryItems().empty());
        inventory.AddItemToInventory(ring, false);
    } // the destructor takes the ring

    EXPECT_EQ(objects.GetObject(sword), nullptr);
    EXPECT_EQ(objects.GetObject(ring), nullptr);
    EXPECT_EQ(objects.GetDestroyHistory().size(), 2u);
}

constexpr const char* kGem = "Records/Items/CursorGem.dbr";
constexpr const char* kSlab = "Records/Items/CursorSlab.dbr";

class CursorHandlerTest : public WearerFixture {
protected:
    void SetUp() override
    {
        WearerFixture::SetUp();
        // One cell and two by two cells; too heavy to wear, so they stay in the bag.
        GraphicsEngine::Instance().DescribeTexture("Slab.tex", 64, 64);
        database.WriteRecord(kGem, {"Class = ArmorProtective_Head", "strengthRequirement = 999",
                                    "bitmap = Gem.tex"});
        database.WriteRecord(kSlab, {"Class = ArmorProtective_Head", "strengthRequirement = 999",
                                     "bitmap = Slab.tex"});
        controller = NewWearer();
    }

    // Lists the item in the wearer's inventory, then places it in the selected sack at column and
    // row times 32 pixels.
    uint32_t Put(const char* record, float column, float row)
    {
        const uint32_t id = Make(record);
        wearer->GetInventory().AddItemToInventory(id, false);
        EXPECT_TRUE(Bag().AddItem({column * 32.0f, row * 32.0f}, id, -1));
        return id;
    }

    PlayerInventoryCtrl& Bag() { return controller->GetInventoryCtrl(); }

    std::unique_ptr<CursorHandlerItemMove> PickUp(uint32_t id)
    {
        auto cursor = std::make_unique<CursorHandlerItemMove>();
        cursor->SetPlayer(wearer);
        cursor->SetId(id);
        return cursor;
    }

    ControllerPlayer* controller = nullptr;
};

TEST_F(CursorHandlerTest, ADropOverTwoItemsIsRefusedAndOverOneTheyChangePlaces)
{
    const uint32_t left = Put(kGem, 0, 0), right = Put(kGem, 1, 0);
    const uint32_t slab = Put(kSlab, 5, 0);
    auto cursor = PickUp(slab);
    // Picking an item onto the cursor takes it out of the sack.
    EXPECT_FALSE(Bag().GetSack(-1)->HasItem(slab));

    cursor->SetRelativePosition({8.0f, 8.0f});
    // At (8, 8) the slab would cover both gems, so the drop is refused and the slab stays on the
    // cursor.
    EXPECT_FALSE(cursor->PrimaryInventoryActivate());
    EXPECT_EQ(cursor->GetId(), slab);
    EXPECT_TRUE(Bag().GetSack(-1)->HasItem(left));

    cursor->SetRelativePosition({72.0f, 8.0f});
    // At (72, 8) the slab covers only the right gem, so the two change places.
    ASSERT_TRUE(cursor->PrimaryInventoryActivate());
    EXPECT_EQ(cursor->GetId(), right) << "the gem under it comes onto the cursor";
    EXPECT_TRUE(Bag().GetSack(-1)->HasItem(slab));
    EXPECT_FALSE(cursor->IsComplete());
    // Cancel puts the gem from the cursor back into the sack and completes the move.
    EXPECT_TRUE(cursor->Cancel());
    EXPECT_TRUE(cursor->IsComplete());
    EXPECT_TRUE(Bag().GetSack(-1)->HasItem(right));
}

} // namespace
} // namespace GAME::Test
