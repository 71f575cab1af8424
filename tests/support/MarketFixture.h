/*
 * Writes into the test database the item records, fixed-weight loot tables, cost record and market
 * record that a merchant's stock is drawn from, then seeds the game's random generator with a
 * fixed value so the draws repeat from run to run. NewMerchant spawns a merchant pointing at that
 * market, NewRichHero funds a hero and makes him the main player, and OpenedMarket runs game
 * frames until the market's queue empties. SetUp must run before these, as they rely on the
 * records it writes.
 */
#pragma once

#include "characters/NpcMerchant.h"
#include "characters/Player.h"
#include "core/RandomUniform.h"
#include "game/GameEngine.h"
#include "items/MarketClient.h"
#include "multiplayer/PlayerManagerClient.h"
#include "tests/items/BagFixture.h"

#include <string>

namespace GAME::Test {

// A town merchant whose market lists three axes (150 each) and two rings (40) in the first level
// bracket, a static ring and a health potion (20), with a 10% mark-up and 50% depreciation; and
// a rich hero, the main player, with his bag.
class MarketFixture : public BagFixture {
protected:
    static constexpr const char* kMerchant = "Records/Creatures/Npc/Merchant.dbr";
    static constexpr const char* kMarket = "Records/Market/Town.dbr";
    static constexpr const char* kAxes = "Records/Loot/Axes.dbr";
    static constexpr const char* kRings = "Records/Loot/Rings.dbr";
    static constexpr const char* kGoods = "Records/Loot/Goods.dbr";
    // Fixed seed for the game's generator, so the stock drawn is the same each run.
    static constexpr uint32_t kSeed = 4242;
    static constexpr uint32_t kMoney = 10000;

    void SetUp() override
    {
        BagFixture::SetUp();
        Potion(kHeal20, "OneShot_PotionHealth", "itemCost = 20");
        // Base costs by kind: 150 for a weapon and 40 for jewelry, which give the axe and ring
        // prices.
        database.WriteRecord("Records/Game/ItemCost.dbr",
                             {"weaponCostEquation = 150", "jewelryCostEquation = 40"});
        // Axe1 to Axe4 and Ring1 to Ring3; the tables below list them by the same numbers.
        Items("Axe", "WeaponMelee_Axe", 4);
        Items("Ring", "ArmorJewelry_Ring", 3);
        Table(kAxes, "Axe", 4);
        Table(kRings, "Ring", 3);
        // The static table holds only Ring1, so the one static slot always draws that ring.
        Table(kGoods, "Ring", 1);
        // Equal minimum and maximum make the refresh time exactly 60000 and the counts exactly
        // three axes, two rings and one static item; the tables ending in 1 belong to the first of
        // the three level brackets 10, 20 and 30.
        database.WriteRecord(
            kMarket, {"marketRefreshTimeMin = 60000", "marketRefreshTimeMax = 60000",
                      "marketPlayerLevel = 10;20;30", "marketNumAxeMin = 3", "marketNumAxeMax = 3",
                      std::string("marketAxeTable1 = ") + kAxes, "marketNumRingMin = 2",
                      "marketNumRingMax = 2", std::string("marketRingTable1 = ") + kRings,
                      "marketNumStaticMin = 1", "marketNumStaticMax = 1",
                      std::string("marketStaticTable1 = ") + kGoods,
                      std::string("marketHealthPotion = ") + kHeal20, "marketCostAdjustment = 10",
                      "marketDepreciation = 50"});
        // Seeded after the records are written, so the draws start from the same point each test.
        Game().GetRandomGen().Seed(kSeed);
    }

    static std::string ItemRecord(const char* kind, int number)
    {
        // For example ItemRecord("Axe", 2) gives "Records/Items/Axe2.dbr".
        return std::string("Records/Items/") + kind + std::to_string(number) + ".dbr";
    }

    void Items(const char* kind, const char* className, int count)
    {
        // Numbering runs from 1 to count inclusive, the same numbers Table uses for lootName
        // entries.
        for (int i = 1; i <= count; ++i)
            database.WriteRecord(ItemRecord(kind, i),
                                 {std::string("Class = ") + className, "bitmap = item.tex"});
    }

    void Table(const char* record, const char* kind, int count)
    {
        // For example Table(kRings, "Ring", 3) writes lootName1 to lootName3 for Ring1 to Ring3,
        // each with weight 1, so every ring is equally likely.
        std::string text = "Class = LootItemTable_FixedWeight\n";
        for (int i = 1; i <= count; ++i) {
            text += "lootName" + std::to_string(i) + " = " + ItemRecord(kind, i) + "\n";
            text += "lootWeight" + std::to_string(i) + " = 1\n";
        }
        database.WriteFile(record, text);
    }

    NpcMerchant* NewMerchant()
    {
        return Spawn<NpcMerchant>(kMerchant,
                                  {std::string("marketFileName = ") + kMarket,
                                   "merchantType = Mage", "merchantTypeTag = tagMageMerchant"});
    }

    Player* NewRichHero()
    {
        Player* hero = NewHero();
        hero->AddMoney(kMoney);
        // Made the main player so that the market and the game treat this hero as the local buyer.
        Game().GetPlayerManagerClient()->SetMainPlayer(hero->GetObjectId());
        return hero;
    }

    // Frames until the merchant's stock stands (the request, the refresh, one item a frame).
    MarketClient& OpenedMarket(const NpcMerchant& merchant)
    {
        MarketClient* market = Game().GetMarketClient(merchant.GetObjectId());
        // At least three frames run, for the request, the refresh and the first item; after that
        // frames continue while items remain queued, but stop at 100 so a queue that never drains
        // cannot hang the test, leaving those items still queued.
        for (int frame = 0; frame < 3 || (market->GetQueuedItemCount() != 0 && frame < 100);
             ++frame)
            Game().Update(1);
        return *market;
    }
};

} // namespace GAME::Test
