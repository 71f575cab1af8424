#include "core/DialogManager.h"

#include "ai/ControllerPlayer.h"
#include "characters/Player.h"
#include "engine/GraphicsEngine.h"
#include "engine/ObjectManager.h"
#include "items/Item.h"
#include "items/MarketClient.h"
#include "items/MarketMisc.h"
#include "items/MarketQuickSale.h"
#include "items/MarketServer.h"
#include "items/MarketWeapon.h"
#include "items/PlayerInventoryCtrl.h"
#include "items/TradeManager.h"
#include "multiplayer/GameEngineServerServicesModule.h"
#include "multiplayer/MarketPackets.h"
#include "multiplayer/PlayerManagerClient.h"
#include "multiplayer/TradePackets.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameEngineFixture.h"
#include "tests/support/MarketFixture.h"
#include "tests/support/Must.h"
#include "tests/support/PlayerController.h"
#include "tests/support/Replica.h"
#include "tests/support/TwoMachines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace GAME::Test {
namespace {

class MarketClientTest : public MarketFixture {
protected:
    void SetUp() override
    {
        MarketFixture::SetUp();
        merchant = NewMerchant();
        hero = NewRichHero();
        merchant->AddSocialTarget(hero->GetObjectId());
    }

    MarketClient& Market() { return OpenedMarket(*merchant); }
    uint32_t Money() const { return hero->GetCurrentMoney(); }

    std::wstring TopDialog()
    {
        DialogManager& dialogs = Game().GetDialogManager();
        if (dialogs.GetNumDialog() == 0)
            return L"";
        const std::wstring text = dialogs.PeekTopDialog().text;
        dialogs.RemoveTopDialog();
        return text;
    }

    NpcMerchant* merchant = nullptr;
    Player* hero = nullptr;
};

TEST_F(MarketClientTest, StockIsListedWithMarkedUpPricesInItsSacks)
{
    MarketClient& market = Market();
    ASSERT_EQ(market.GetStockEntries().size(), 5u);
    EXPECT_EQ(market.GetStaticEntries().size(), 2u);
    for (const MarketStockEntry& entry : market.GetStockEntries()) {
        const auto* item = Must(ObjectManager::Instance().GetObject<Item>(entry.itemId));
        EXPECT_EQ(entry.cost, item->GetItemCost(false) + item->GetItemCost(false) / 10);
    }
    EXPECT_EQ(market.GetInventorySack(Market_MeleeWeapons)->GetInventory().size(), 3u);
    EXPECT_EQ(market.GetInventorySack(Market_General)->GetInventory().size(), 4u);
}

TEST_F(MarketClientTest, ASaleBackBeforeClosingRefundsThePriceAndLaterItDepreciates)
{
    MarketClient& market = Market();
    const MarketStockEntry axe = market.GetStockEntries().front();
    ASSERT_TRUE(market.PlayerPurchaseRequest(axe.itemId));
    EXPECT_EQ(Money(), kMoney - axe.cost);
    const uint32_t copy = market.GetBoughtCopy(axe.itemId);
    ASSERT_TRUE(market.PlayerSaleRequest(copy, false));
    EXPECT_EQ(Money(), kMoney);
    EXPECT_EQ(market.GetItemStatus(axe.itemId), MarketItemStatus_Available);

    ASSERT_TRUE(market.PlayerPurchaseRequest(axe.itemId));
    const uint32_t second = market.GetBoughtCopy(axe.itemId);
    market.Close();
    Market_TypeEnum type = Market_MeleeWeapons;
    market.Open(type, Vec2());
    const uint32_t worth = ObjectManager::Instance().GetObject<Item>(second)->GetItemCost(false);
    EXPECT_EQ(market.GetSalePrice(second), worth - worth / 2);
    ASSERT_TRUE(market.PlayerSaleRequest(second, true));
    EXPECT_EQ(market.GetSoldEntries().size(), 1u);
    EXPECT_EQ(market.GetItemStatus(axe.itemId), MarketItemStatus_Sold);
}

TEST_F(MarketClientTest, RefusalsAreShownToTheBuyerOnlyAndSayWhyAsToldJustBefore)
{
    MarketClient& market = Market();
    const MarketStockEntry& ring = market.GetStockEntries().back();
    const uint32_t me = hero->GetObjectId();
    market.S2C_MarketPurchaseDenied(ring.slot, me + 1, MarketItemStatus_Sold);
    EXPECT_EQ(TopDialog(), L"");
    EXPECT_EQ(ring.status, MarketItemStatus_Sold);
    const struct {
        uint32_t slot, buyer;
        MarketRefusal heard;
    } told[] = {{ring.slot, me, MarketRefusal::Afar},
                {ring.slot + 1, me, MarketRefusal::Market},
                {ring.slot, me + 1, MarketRefusal::Market}};
    for (const auto& row : told) {
        market.S2C_MarketPurchaseRefusal(row.slot, row.buyer, MarketRefusal::Afar);
        market.S2C_MarketPurchaseDenied(ring.slot, me, MarketItemStatus_Sold);
        EXPECT_EQ(market.GetLastRefusal(), row.heard);
        EXPECT_NE(TopDialog().find(L"tagMarketError03"), std::wstring::npos);
    }
    market.S2C_MarketPurchaseRefusal(ring.slot, me, MarketRefusal::Purse);
    market.S2C_MarketPurchaseDenied(ring.slot, me, MarketItemStatus_Sold);
    market.S2C_MarketPurchaseDenied(ring.slot, me, MarketItemStatus_Sold);
    EXPECT_EQ(market.GetLastRefusal(), MarketRefusal::Market);
    TopDialog();
    EXPECT_NE(TopDialog().find(L"tagMarketError03"), std::wstring::npos);
    EXPECT_FALSE(market.PlayerPurchaseRequest(ring.itemId));
    EXPECT_NE(TopDialog().find(L"tagMarketError03"), std::wstring::npos);
    TheWorld().SetCoords(hero, WorldAt({50, 0, 0}));
    EXPECT_TRUE(market.PlayerPurchaseRequest(market.GetStockEntries().front().itemId));
    EXPECT_EQ(market.GetLastRefusal(), MarketRefusal::Afar);
    EXPECT_NE(TopDialog().find(L"tagMarketError03"), std::wstring::npos);

    hero->SubtractMoney(kMoney);
    EXPECT_FALSE(market.PlayerPurchaseRequest(market.GetStockEntries().front().itemId));
    EXPECT_NE(TopDialog().find(L"tagMarketError01"), std::wstring::npos);
    EXPECT_FALSE(market.PlayerSaleRequest(ring.itemId + 1000, false));
    EXPECT_NE(TopDialog().find(L"tagMarketError04"), std::wstring::npos);
}

TEST_F(MarketClientTest, TheCursorsQuickSaleSellsAPotionWithItsHiddenPotions)
{
    Market();
    std::vector<uint32_t> potions;
    for (uint32_t seed = 1; seed <= 4; ++seed)
        potions.push_back(PickUp(*hero, kHeal20, seed));
    std::vector<uint32_t> hidden;
    const uint32_t visible = Bag(*hero).GetInventoryInSack(0).begin()->first;
    ASSERT_TRUE(Bag(*hero).RemoveItem(visible, hidden));
    ASSERT_EQ(hidden.size(), 3u);

    ASSERT_TRUE(SellCarriedItemsToMarket(merchant->GetObjectId(), visible, hidden,
                                         *hero->GetControllerPlayer()));
    EXPECT_TRUE(hidden.empty());
    EXPECT_EQ(Money(), kMoney + 4 * 10);
    EXPECT_FALSE(hero->GetInventory().IsItemInInventory(potions.back()));
}

TEST_F(MarketClientTest, ASoldPotionLeavesTheBagAndFiveSalesOfItPayOnce)
{
    MarketClient& market = Market();
    const uint32_t potion = PickUp(*hero, kHeal20);
    for (int sale = 0; sale < 5; ++sale) {
        SCOPED_TRACE(sale);
        EXPECT_EQ(SellHeldItemToMarket(merchant->GetObjectId(), potion), sale == 0 ? 1u : 0u);
        EXPECT_EQ(Money(), kMoney + 10);
    }
    EXPECT_FALSE(market.PlayerSaleRequest(potion, false));
    EXPECT_EQ(Money(), kMoney + 10);
    EXPECT_FALSE(hero->HasItem(potion));
    EXPECT_TRUE(Bag(*hero).GetInventoryInSack(0).empty());
    EXPECT_EQ(Bag(*hero).GetTotalPotions(kHeal20), 0u);
    ASSERT_EQ(market.GetSoldEntries().size(), 1u);

    ASSERT_TRUE(market.PlayerPurchaseRequest(market.GetSoldEntries().front().itemId));
    EXPECT_EQ(Money(), kMoney);
    ASSERT_EQ(hero->GetInventoryItems().size(), 1u);
    const uint32_t back = hero->GetInventoryItems().front();
    for (int sale = 0; sale < 3; ++sale)
        EXPECT_EQ(SellHeldItemToMarket(merchant->GetObjectId(), back), sale == 0 ? 1u : 0u);
    EXPECT_EQ(Money(), kMoney + 10);
    EXPECT_TRUE(market.GetSoldEntries().empty());
    EXPECT_TRUE(hero->GetInventoryItems().empty());
}

TEST_F(MarketClientTest, TheHandSellsAStackWithItsTopAndCannotReachAHiddenPotion)
{
    Market();
    std::vector<uint32_t> potions;
    for (uint32_t seed = 1; seed <= 3; ++seed)
        potions.push_back(PickUp(*hero, kHeal20, seed));
    const uint32_t top = Bag(*hero).GetInventoryInSack(0).begin()->first;
    const uint32_t hidden = top == potions.back() ? potions.front() : potions.back();
    EXPECT_EQ(SellHeldItemToMarket(merchant->GetObjectId(), hidden), 0u);
    EXPECT_EQ(Money(), kMoney);
    EXPECT_EQ(Bag(*hero).GetTotalPotions(kHeal20), 3u);
    EXPECT_EQ(SellHeldItemToMarket(merchant->GetObjectId(), top), 3u);
    EXPECT_EQ(Money(), kMoney + 30);
    EXPECT_EQ(Bag(*hero).GetTotalPotions(kHeal20), 0u);
    EXPECT_TRUE(hero->GetInventoryItems().empty());
}

TEST_F(MarketClientTest, ASaleOfAnItemTheHeroDoesNotHoldIsRefusedAndPaysNothing)
{
    MarketClient& market = Market();
    Player* other = NewHero();
    const uint32_t theirs = PickUp(*other, kHeal20);
    const uint32_t lying = Item::CreateItem(Replica(kHeal20, 7))->GetObjectId();
    ASSERT_EQ(SellHeldItemToMarket(merchant->GetObjectId(), PickUp(*hero, kHeal20)), 1u);
    const uint32_t money = Money();
    struct Row {
        const char* what;
        uint32_t id;
    } rows[] = {{"on display", market.GetStockEntries().front().itemId},
                {"sold here before", market.GetSoldEntries().front().itemId},
                {"another player's", theirs},
                {"lying about", lying}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(market.GetSalePrice(row.id), 0u);
        EXPECT_FALSE(market.PlayerSaleRequest(row.id, false));
        EXPECT_NE(TopDialog().find(L"tagMarketError04"), std::wstring::npos);
        EXPECT_EQ(SellHeldItemToMarket(merchant->GetObjectId(), row.id), 0u);
        EXPECT_EQ(log.Count(2, "MarketClient: the main player holds no item " +
                                   std::to_string(row.id) + " to sell"),
                  1u);
        EXPECT_EQ(Money(), money);
    }
    EXPECT_TRUE(other->HasItem(theirs));
    EXPECT_EQ(market.GetSoldEntries().size(), 1u);
}

TEST_F(MarketClientTest, TheSoldSackMakesRoomAndNeverLoopsOrLosesTheSale)
{
    GraphicsEngine::Instance().DescribeTexture("wide.tex", 256, 300);
    GraphicsEngine::Instance().DescribeTexture("huge.tex", 300, 500);
    database.WriteRecord("Records/Items/Wide.dbr",
                         {"Class = ArmorJewelry_Ring", "bitmap = wide.tex"});
    database.WriteRecord("Records/Items/Huge.dbr",
                         {"Class = ArmorJewelry_Ring", "bitmap = huge.tex"});
    MarketClient& market = Market();
    const InventorySack& sold = *market.GetInventorySack(MarketClient::kSoldSackType);
    struct Row {
        const char* record;
        size_t kept;
    } rows[] = {{"Records/Items/Wide.dbr", 1},
                {"Records/Items/Wide.dbr", 1},
                {"Records/Items/Huge.dbr", 0}};
    uint32_t money = Money();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.record);
        const uint32_t id = Item::CreateItem(Replica(row.record))->GetObjectId();
        hero->GetInventory().AddItemToInventory(id, false);
        ASSERT_TRUE(market.PlayerSaleRequest(id, true));
        money += 20;
        EXPECT_EQ(Money(), money);
        EXPECT_EQ(sold.GetInventory().size(), row.kept);
    }
}

TEST_F(MarketClientTest, ARebuildDropsWhatTheOldStockStillHadQueued)
{
    MarketClient& market = *Game().GetMarketClient(merchant->GetObjectId());
    market.S2C_MarketUpdate(kMarket, 1, 11, {});
    const size_t queued = market.GetQueuedItemCount();
    market.S2C_MarketUpdate(kMarket, 1, 12, {2});
    EXPECT_EQ(market.GetQueuedItemCount(), queued);
    for (int frame = 0; frame < 10; ++frame)
        market.Update(0);
    ASSERT_EQ(market.GetStockEntries().size(), 5u);
    EXPECT_EQ(market.GetStockEntries()[2].status, MarketItemStatus_Sold);
}

using ::testing::ElementsAre;

class MarketServerTest : public MarketFixture {
protected:
    void SetUp() override
    {
        MarketFixture::SetUp();
        Game().SetAsNetworkServer();
        merchant = NewMerchant();
        market = Game().GetServerServices()->GetMarketServer(merchant->GetObjectId());
        Game().Update(1);
        auto update = OnlySent<MarketS2CUpdatePacket>();
        MarketClient& window = *Game().GetMarketClient(merchant->GetObjectId());
        window.S2C_MarketUpdate(update->marketName, update->level, update->seed, {});
        while (window.GetQueuedItemCount() != 0)
            window.Update(0);
        gEngine->GetNetworkConnectionManager().ClearSentPackets();
    }

    template <class Packet> std::unique_ptr<Packet> OnlySent()
    {
        auto sent = TakeSent<Packet>();
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? nullptr : std::move(sent.front());
    }

    Player* Buyer(uint32_t host, uint32_t gold, bool spoken = true)
    {
        ObjectManager::Instance().SetHostIndex(host);
        Player* buyer = NewHero();
        ObjectManager::Instance().SetHostIndex(0);
        buyer->AddMoney(gold);
        if (spoken)
            merchant->AddSocialTarget(buyer->GetObjectId());
        return buyer;
    }

    NpcMerchant* merchant = nullptr;
    MarketServer* market = nullptr;
};

TEST_F(MarketServerTest, AMarketWithoutItsRecordOrWithABrokenOneKeepsSafeDefaults)
{
    ASSERT_NE(market, nullptr);
    MarketServer bare(nullptr, 0);
    EXPECT_EQ(bare.GetLevelBracket(99), 1u);
    EXPECT_EQ(market->GetBracket(), 1u);

    database.WriteRecord("Records/Market/Broken.dbr",
                         {"marketRefreshTimeMin = 1e30", "marketRefreshTimeMax = -1e30",
                          "marketPlayerLevelEquationFile = Records/Market/Equation.dbr"});
    database.WriteRecord("Records/Market/Equation.dbr", {"playerLevelEquation = 3 +* ("});
    MarketServer broken(Game().GetServerServices(), 0);
    broken.SetMarketName("Records/Market/Broken.dbr");
    broken.Load();
    EXPECT_EQ(log.Count(1, "-=- Market Equation load failure : playerLevelEquation"), 1u);
    broken.Update(INT32_MIN);
    EXPECT_EQ(broken.GetBracket(), 1u);
    EXPECT_FALSE(broken.IsRefreshPending());
}

TEST_F(MarketServerTest, OneSlotGoesToTheFirstBuyerAndStaleRequestsAreDenied)
{
    const uint32_t seed = market->GetSeed();
    const uint32_t first = Buyer(0, kMoney)->GetObjectId();
    const uint32_t second = Buyer(0, kMoney)->GetObjectId();
    market->OnPurchaseRequest(1, seed, 4, first);
    auto confirmed = OnlySent<MarketS2CPurchaseConfirmationPacket>();
    EXPECT_EQ(confirmed->buyerId, first);
    const struct {
        uint32_t seed, slot;
        MarketItemStatus status;
    } denials[] = {{seed, 4, MarketItemStatus_Sold},
                   {seed + 1, 5, MarketItemStatus(0)},
                   {seed, 600, MarketItemStatus(0)}};
    for (const auto& row : denials) {
        SCOPED_TRACE(row.slot);
        market->OnPurchaseRequest(1, row.seed, row.slot, second);
        auto denied = OnlySent<MarketS2CPurchaseDeniedPacket>();
        EXPECT_EQ(denied->itemIndex, row.slot);
        EXPECT_EQ(denied->status, row.status);
    }
    EXPECT_EQ(market->GetStoredSlotCount(), 5u);
    market->OnUpdateRequest();
    EXPECT_THAT(OnlySent<MarketS2CUpdatePacket>()->soldIndices, ElementsAre(4u));
}

TEST_F(MarketServerTest, APurchaseIsPaidByABuyerAliveNearAndSpokenTo)
{
    gEngine->SetNetworkMode(true, false);
    const uint32_t seed = market->GetSeed();
    const uint32_t price = market->GetSlotPrice(0);
    ASSERT_EQ(price, 165u);
    Player* poor = Buyer(1, price - 1);
    Player* afar = Buyer(1, kMoney);
    TheWorld().SetCoords(afar, WorldAt({50, 0, 0}));
    const Player* unspoken = Buyer(1, kMoney, false);
    const struct {
        uint32_t buyer;
        const char* why;
        MarketRefusal told;
    } refused[] = {
        {poor->GetObjectId(), "buys what its player cannot pay for", MarketRefusal::Purse},
        {afar->GetObjectId(), "buys from afar", MarketRefusal::Afar},
        {unspoken->GetObjectId(), "buys from a merchant its player has not spoken to",
         MarketRefusal::Unspoken},
        {(1u << 28) | 0xFFFF, "buys for no player here", MarketRefusal::NoPlayer}};
    gEngine->GetNetworkConnectionManager().ClearSentPackets();
    for (const auto& row : refused) {
        SCOPED_TRACE(row.why);
        market->OnPurchaseRequest(1, seed, 0, row.buyer);
        const auto sent = TakeSent<NetPacket>();
        ASSERT_EQ(sent.size(), 2u);
        const auto* told = dynamic_cast<const MarketS2CPurchaseRefusalPacket*>(sent[0].get());
        const auto* denied = dynamic_cast<const MarketS2CPurchaseDeniedPacket*>(sent[1].get());
        ASSERT_NE(told, nullptr);
        ASSERT_NE(denied, nullptr);
        EXPECT_EQ(MarketRefusalOf(told->why), row.told);
        EXPECT_EQ(told->buyerId, row.buyer);
        EXPECT_EQ(told->itemIndex, 0u);
        EXPECT_EQ(denied->status, MarketItemStatus_Available);
        EXPECT_EQ(
            log.Count(2, std::string("ConnectionManager: message from host 1 dropped: ") + row.why),
            1u);
    }
    EXPECT_EQ(gEngine->GetNetworkConnectionManager().GetCounters(1).dropped, 4u);
    EXPECT_EQ(poor->GetCurrentMoney(), price - 1);
    EXPECT_EQ(market->GetSlotStatus(0), MarketItemStatus_Available);

    poor->AddMoney(1);
    market->OnPurchaseRequest(1, seed, 0, poor->GetObjectId());
    EXPECT_EQ(OnlySent<MarketS2CPurchaseConfirmationPacket>()->buyerId, poor->GetObjectId());
    EXPECT_EQ(poor->GetCurrentMoney(), 0u);
    gEngine->SetNetworkMode(false, false);
}

TEST_F(MarketServerTest, ASellBackIsJudgedAsASaleAndEveryMachineHearsWhatItChanged)
{
    gEngine->SetNetworkMode(true, false);
    const uint32_t seed = market->GetSeed();
    Player* seller = Buyer(1, kMoney);
    const uint32_t id = seller->GetObjectId();
    market->OnPurchaseRequest(1, seed, 0, id);
    ASSERT_EQ(seller->GetCurrentMoney(), kMoney - 165);
    const uint64_t droppedBefore = gEngine->GetNetworkConnectionManager().GetCounters(1).dropped;
    const auto refused = [&](const char* why) {
        SCOPED_TRACE(why);
        gEngine->GetNetworkConnectionManager().ClearSentPackets();
        market->OnSellBack(1, seed, 0, id);
        EXPECT_EQ(
            log.Count(2, std::string("ConnectionManager: message from host 1 dropped: ") + why),
            1u);
        EXPECT_TRUE(gEngine->GetNetworkConnectionManager().GetSentPackets().empty());
    };
    refused("sells back what its player does not hold");
    ItemReplicaInfo copy =
        Game().GetMarketClient(merchant->GetObjectId())->GetStockEntries()[0].replica;
    copy.id = 0;
    const uint32_t axe = Must(Item::CreateItem(copy))->GetObjectId();
    seller->GetInventory().AddItemToInventory(axe, false);
    const WorldCoords home = seller->GetCoords();
    TheWorld().SetCoords(seller, WorldAt({22, 0, 0}));
    refused("sells back from afar");
    TheWorld().SetCoords(seller, home);
    seller->SetLifeState(LifeState_Dead);
    refused("sells back for a dead player");
    seller->SetLifeState(LifeState_Alive);
    merchant->DeleteSocialTarget(id);
    refused("sells back to a merchant its player has not spoken to");
    merchant->AddSocialTarget(id);
    EXPECT_EQ(gEngine->GetNetworkConnectionManager().GetCounters(1).dropped - droppedBefore, 4u);
    EXPECT_EQ(market->GetSlotStatus(0), MarketItemStatus_Sold);
    EXPECT_TRUE(seller->HasItem(axe));
    EXPECT_EQ(seller->GetCurrentMoney(), kMoney - 165);

    gEngine->GetNetworkConnectionManager().ClearSentPackets();
    market->OnSellBack(1, seed, 0, id);
    EXPECT_EQ(gEngine->GetNetworkConnectionManager().GetSentPackets().size(), 2u);
    EXPECT_EQ(market->GetSlotStatus(0), MarketItemStatus_Available);
    auto paid = OnlySent<MarketS2CSaleConfirmationPacket>();
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->itemId, axe);
    EXPECT_EQ(paid->sellerId, id);
    EXPECT_EQ(paid->price, 165u);
    EXPECT_FALSE(seller->HasItem(axe));
    EXPECT_EQ(seller->GetCurrentMoney(), kMoney);
    market->OnPurchaseRequest(1, seed, 0, id);
    market->OnSellBack(1, seed, 0, id);
    EXPECT_EQ(market->GetSlotStatus(0), MarketItemStatus_Sold);
    EXPECT_EQ(seller->GetCurrentMoney(), kMoney - 165);
    gEngine->SetNetworkMode(false, false);
}

// A ring worth 40 fetches half; an axe bought here, the 165 it cost.
TEST_F(MarketServerTest, ASaleIsJudgedAndPaysTheMarketsPriceForAnItemTheSellerHolds)
{
    gEngine->SetNetworkMode(true, false);
    const auto ring = [](Player& holder) {
        Item* item = Must(Item::CreateItem(Replica(ItemRecord("Ring", 1), 7)));
        holder.GetInventory().AddItemToInventory(item->GetObjectId(), false);
        return item->GetObjectId();
    };
    Player* seller = Buyer(1, kMoney);
    Player* afar = Buyer(1, 0);
    TheWorld().SetCoords(afar, WorldAt({50, 0, 0}));
    Player* unspoken = Buyer(1, 0, false);
    Player* dead = Buyer(1, 0);
    dead->SetLifeState(LifeState_Dead);
    const uint32_t own = ring(*seller);
    const uint64_t droppedBefore = gEngine->GetNetworkConnectionManager().GetCounters(1).dropped;
    const struct {
        uint32_t item, seller;
        const char* why;
    } refused[] = {{ring(*afar), afar->GetObjectId(), "sells from afar"},
                   {ring(*unspoken), unspoken->GetObjectId(),
                    "sells to a merchant its player has not spoken to"},
                   {ring(*dead), dead->GetObjectId(), "sells for a dead player"},
                   {ring(*afar), seller->GetObjectId(), "sells what its player does not hold"},
                   {own, (1u << 28) | 0xFFFF, "sells for no player here"}};
    for (const auto& row : refused) {
        SCOPED_TRACE(row.why);
        market->OnSaleRequest(row.item, row.seller);
        auto denied = OnlySent<MarketS2CSaleDeniedPacket>();
        ASSERT_NE(denied, nullptr);
        EXPECT_EQ(denied->itemId, row.item);
        EXPECT_EQ(denied->sellerId, row.seller);
        EXPECT_EQ(
            log.Count(2, std::string("ConnectionManager: message from host 1 dropped: ") + row.why),
            1u);
    }
    EXPECT_EQ(gEngine->GetNetworkConnectionManager().GetCounters(1).dropped - droppedBefore, 5u);
    EXPECT_EQ(afar->GetCurrentMoney(), 0u);

    market->OnSaleRequest(own, seller->GetObjectId());
    auto paid = OnlySent<MarketS2CSaleConfirmationPacket>();
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->itemId, own);
    EXPECT_EQ(paid->sellerId, seller->GetObjectId());
    EXPECT_EQ(paid->price, 20u);
    EXPECT_FALSE(seller->HasItem(own));
    EXPECT_EQ(ObjectManager::Instance().GetObject<Item>(own), nullptr);
    EXPECT_EQ(seller->GetCurrentMoney(), kMoney + 20);

    market->OnPurchaseRequest(1, market->GetSeed(), 0, seller->GetObjectId());
    ItemReplicaInfo copy =
        Game().GetMarketClient(merchant->GetObjectId())->GetStockEntries()[0].replica;
    copy.id = 0;
    const uint32_t axe = Must(Item::CreateItem(copy))->GetObjectId();
    seller->GetInventory().AddItemToInventory(axe, false);
    gEngine->GetNetworkConnectionManager().ClearSentPackets();
    market->OnSaleRequest(axe, seller->GetObjectId());
    EXPECT_EQ(gEngine->GetNetworkConnectionManager().GetSentPackets().size(), 2u);
    EXPECT_EQ(OnlySent<MarketS2CSaleConfirmationPacket>()->price, 165u);
    EXPECT_EQ(market->GetSlotStatus(0), MarketItemStatus_Available);
    EXPECT_EQ(seller->GetCurrentMoney(), kMoney + 20);
    gEngine->SetNetworkMode(false, false);
}

TEST_F(MarketServerTest, ATalkingMerchantHoldsTheRefreshBackUnlessItIsForced)
{
    const uint32_t seed = market->GetSeed();
    merchant->AddSocialTarget(99);
    Game().Update(120000);
    EXPECT_EQ(market->GetSeed(), seed);
    Game().ForceMarketRefresh(0);
    Game().Update(1);
    EXPECT_NE(market->GetSeed(), seed);
    EXPECT_FALSE(market->IsRefreshPending());

    Game().SetRandomSeedRange(5, 5);
    for (int refresh = 0; refresh < 2; ++refresh) {
        Game().ForceMarketRefresh(merchant->GetObjectId());
        Game().Update(1);
        EXPECT_EQ(market->GetSeed(), 5u);
    }
}

LoadTable Record(const std::string& text)
{
    LoadTable table;
    table.Parse(text, "Records/Market/Test.dbr");
    return table;
}

using MarketMiniMartTest = MarketFixture;

TEST_F(MarketMiniMartTest, EveryCategoryDrawsItsCountEvenWithoutATable)
{
    struct Row {
        std::unique_ptr<MarketMiniMart> category;
        std::string tableKey;
    };
    Row rows[] = {{std::make_unique<MarketWeapon_Axe>(), "marketAxeTable2"},
                  {std::make_unique<MarketMisc_Static>(), "marketStaticTable2"},
                  {std::make_unique<MarketWeapon_Used2>(), ""}};
    for (Row& row : rows) {
        SCOPED_TRACE(row.tableKey);
        const LoadTable record = Record(row.tableKey.empty() ? "" : row.tableKey + " = T.dbr\n");
        EXPECT_EQ(row.category->GetTableName(record, 2), row.tableKey.empty() ? "" : "T.dbr");
        RandomUniform rng;
        rng.Seed(7);
        RandomUniform once = rng;
        once.IGenerate(0, 0);
        row.category->Refresh(Record(""), 2, rng);
        EXPECT_EQ(rng.GetState(), once.GetState());
    }
}

TEST_F(MarketMiniMartTest, RepeatedItemsAreTriedFiveTimesAndHugeCountsAreCapped)
{
    Table("Records/Loot/OneAxe.dbr", "Axe", 1);
    MarketClient market(nullptr, 1);
    MarketWeapon_Axe axes;
    axes.SetMarket(&market);
    RandomUniform rng;
    rng.Seed(3);
    axes.Refresh(Record("marketNumAxeMin = 3\nmarketNumAxeMax = 3\n"
                        "marketAxeTable1 = Records/Loot/OneAxe.dbr\n"),
                 1, rng);
    EXPECT_EQ(market.GetQueuedItemCount(), 1u);

    axes.Refresh(Record("marketNumAxeMin = 2000000000\nmarketNumAxeMax = 2000000000\n"
                        "marketAxeTable1 = Records/Loot/OneAxe.dbr\n"),
                 1, rng);
    EXPECT_EQ(market.GetQueuedItemCount(), 2u);
    EXPECT_EQ(log.Count(1, "Market category 6 of Records/Market/Test.dbr asks for 2000000000 "
                           "items; 600 are listed"),
              1u);
}

constexpr const char* kHero = "Records/Rules/Hero.dbr";
constexpr const char* kGem = "Records/Rules/Gem.dbr";
constexpr const char* kGhost = "Records/Rules/Ghost.dbr";

class TradeManagerRulesTest : public GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        database.WriteRecord(kHero, {"Class = Player"});
        database.WriteRecord(kGem, {"Class = ArmorProtective_Head", "strengthRequirement = 999",
                                    "bitmap = Gem.tex"});
        // No picture: no window has room for it.
        database.WriteRecord(kGhost, {"Class = ArmorProtective_Head"});
        gEngine->SetNetworkMode(true, false);
        Start();
        Game().SetAsNetworkServer();
        me = NewPlayer();
        partner = NewPlayer()->GetObjectId();
        stranger = NewPlayer()->GetObjectId();
        Game().GetPlayerManagerClient()->SetMainPlayer(me->GetObjectId());
        me->AddMoney(100);
        gem = Item::CreateItem(Replica(kGem))->GetObjectId();
        me->GiveItemToCharacter(ObjectManager::Instance().GetObject<Item>(gem));
    }

    void TearDown() override
    {
        GameEngineFixture::TearDown();
        gEngine->SetNetworkMode(false, false);
    }

    Player* NewPlayer()
    {
        auto* player = ObjectManager::Instance().CreateObjectFromFile<Player>(kHero);
        AttachPlayerController(*player);
        return player;
    }

    TradeManager& Trades() { return *Game().GetTradeManager(); }

    void Activate()
    {
        Trades().HandleInitiateTradeOutbound(partner, true);
        Trades().HandleInitiateTradeInbound(partner);
        ASSERT_TRUE(Trades().GetIsTradeActive());
    }

    static ItemReplicaInfo Offered(const char* record, uint32_t id)
    {
        ItemReplicaInfo info = Replica(record);
        info.id = id;
        return info;
    }

    Player* me = nullptr;
    uint32_t partner = 0;
    uint32_t stranger = 0;
    uint32_t gem = 0;
};

TEST_F(TradeManagerRulesTest,
       OnlyThePartnerOfAnActiveTradeChangesHisOfferAndAnItemNoWindowHoldsIsDestroyed)
{
    struct Row {
        bool active, fromPartner, counts;
    };
    for (const Row row :
         {Row{true, true, true}, Row{true, false, false}, Row{false, true, false}}) {
        SCOPED_TRACE(std::to_string(row.active) + std::to_string(row.fromPartner));
        Trades().CleanUp();
        if (row.active)
            Activate();
        const uint32_t from = row.fromPartner ? partner : stranger;
        Trades().HandleAddItemInbound(from, {1.0f, 0.0f}, Offered(kGem, 0x0F000001));
        Trades().HandleSetGoldAmountInbound(from, 70);
        Trades().HandleFinalizeTradeInbound(from);
        const TradeState& his = Trades().GetHisTradeState();
        EXPECT_EQ(his.GetInventorySack().GetInventory().size(), row.counts ? 1u : 0u);
        EXPECT_EQ(his.GetGoldAmount(), row.counts ? 70u : 0u);
        EXPECT_EQ(his.GetFinalized(), row.counts);
        Trades().HandleRemoveItemInbound(from, 0x0F000001);
        EXPECT_TRUE(his.GetInventorySack().GetInventory().empty());
    }

    Activate();
    const size_t objects = ObjectManager::Instance().GetObjectCount();
    Trades().HandleAddItemInbound(partner, {0.0f, 0.0f}, Offered(kGhost, 0x0F000002));
    Trades().HandleAddItemInbound(partner, {0.0f, 0.0f}, Offered("Records/Rules/None.dbr", 3));
    ObjectManager::Instance().ProcessDestroyedObjects();
    EXPECT_EQ(ObjectManager::Instance().GetObjectCount(), objects);
    EXPECT_TRUE(Trades().GetHisTradeState().GetInventorySack().GetInventory().empty());
}

TEST_F(TradeManagerRulesTest, GoldOfferedIsClampedToThePurseAndAnOfferTakenBackReturnsTheOriginal)
{
    Activate();
    Trades().HandleSetGoldAmountOutbound(1000);
    EXPECT_EQ(Trades().GetMyTradeState().GetGoldAmount(), 100u);
    const auto sent = TakeSent<TradeSetGoldPacket>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->goldAmount, 100u);

    PlayerInventoryCtrl& bag = me->GetControllerPlayer()->GetInventoryCtrl();
    ASSERT_TRUE(Trades().HandleAddItemOutbound({0.0f, 0.0f}, gem));
    EXPECT_FALSE(bag.GetSack(-1)->HasItem(gem)) << "out of the bag while offered";
    EXPECT_TRUE(me->GetInventory().IsItemInInventory(gem));
    const uint32_t copy = Trades().GetMyTradeState().GetInventorySack().GetFirstItem();
    EXPECT_NE(copy, gem);
    EXPECT_FALSE(Trades().HandleRemoveItemOutbound(gem)) << "the window holds the copy";
    ASSERT_TRUE(Trades().HandleRemoveItemOutbound(copy));
    ObjectManager::Instance().ProcessDestroyedObjects();
    EXPECT_EQ(ObjectManager::Instance().GetObject(copy), nullptr);
    EXPECT_TRUE(bag.GetSack(-1)->HasItem(gem));
    const auto removed = TakeSent<TradeRemoveItemPacket>();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]->itemId, copy);
}

TEST_F(TradeManagerRulesTest, ABusyPlayerRefusesAndACancelFromAStrangerIsIgnored)
{
    Activate();
    TakeSent<TradeCancelPacket>();
    Trades().HandleInitiateTradeInbound(stranger);
    const auto refused = TakeSent<TradeCancelPacket>();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0]->receiver, stranger);
    Trades().HandleCancelTradeInbound(stranger);
    EXPECT_TRUE(Trades().GetIsTradeActive());
    Trades().HandleCancelTradeInbound(partner);
    EXPECT_FALSE(Trades().GetIsTradeActive());
}

TEST_F(TradeManagerRulesTest, WhatAnExchangeMovedForTheLocalPlayerIsKeptToTellTheNewestOnly)
{
    const uint32_t mine = me->GetObjectId();
    ObjectManager::Instance().GetObject<Player>(partner)->AddMoney(5000);
    Trades().GiveAndTake({{mine, 10, {gem}, {77}}, {partner, 20, {}, {}}});
    Trades().GiveAndTake({{stranger, 0, {}, {}}, {partner, 30, {}, {}}});
    const std::vector<TradeManager::Traded> told = Trades().TakeTraded();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].partner, partner);
    EXPECT_EQ(told[0].gave, std::vector<std::string>{kGem});
    EXPECT_EQ(told[0].goldGiven, 10u);
    EXPECT_TRUE(told[0].took.empty());
    EXPECT_EQ(told[0].goldTaken, 20u);
    EXPECT_TRUE(told[0].made.empty()) << "the gem is made for the partner";
    EXPECT_EQ(me->GetCurrentMoney(), 110u);
    for (uint32_t gold = 1; gold <= TradeManager::kMostTraded + 1; ++gold)
        Trades().GiveAndTake({{partner, gold, {}, {}}, {mine, 0, {}, {}}});
    const std::vector<TradeManager::Traded> kept = Trades().TakeTraded();
    ASSERT_EQ(kept.size(), TradeManager::kMostTraded);
    EXPECT_EQ(kept.front().goldTaken, 2u);
    EXPECT_EQ(kept.back().goldTaken, TradeManager::kMostTraded + 1);
    EXPECT_TRUE(Trades().TakeTraded().empty());
}

constexpr uint32_t kHeroA = 0x401; // on the server
constexpr uint32_t kHeroB = 0x402; // on the client
constexpr const char* kGemA = "Records/Trade/GemA.dbr";
constexpr const char* kGemB = "Records/Trade/GemB.dbr";

TradeManager& Trades()
{
    return *gGameEngine->GetTradeManager();
}

std::vector<std::string> Holdings(uint32_t playerId)
{
    std::vector<std::string> names;
    auto* player = ObjectManager::Instance().GetObject<Player>(playerId);
    for (uint32_t id : player->GetInventory().GetInventoryItems())
        names.push_back(ObjectManager::Instance().GetObject<Item>(id)->GetObjectName());
    return names;
}

struct Held {
    long own, others;
    uint32_t gold;
};

void ExpectHoldings(const Held& a, const Held& b)
{
    for (const auto& [hero, held] : {std::pair{kHeroA, a}, std::pair{kHeroB, b}}) {
        SCOPED_TRACE(hero);
        const std::vector<std::string> names = Holdings(hero);
        const char* own = hero == kHeroA ? kGemA : kGemB;
        const char* others = hero == kHeroA ? kGemB : kGemA;
        EXPECT_EQ(std::count(names.begin(), names.end(), own), held.own);
        EXPECT_EQ(std::count(names.begin(), names.end(), others), held.others);
        EXPECT_EQ(ObjectManager::Instance().GetObject<Player>(hero)->GetCurrentMoney(), held.gold);
    }
}

void Offer(const char* record, int count)
{
    auto* player = gGameEngine->GetMainPlayer();
    std::vector<uint32_t> ids = player->GetInventory().GetInventoryItems();
    for (uint32_t id : ids) {
        if (count > 0 && ObjectManager::Instance().GetObject<Item>(id)->GetObjectName() == record &&
            Trades().HandleAddItemOutbound({0.0f, 0.0f}, id))
            --count;
    }
}

class TradeTwoMachinesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        database.WriteRecord(kHero, {"Class = Player"});
        // Too heavy to wear, so they go into the bag.
        for (const char* gem : {kGemA, kGemB})
            database.WriteRecord(gem, {"Class = ArmorProtective_Head", "strengthRequirement = 999",
                                       "bitmap = Gem.tex"});
    }

    void TearDown() override
    {
        gEngine->SetNetworkMode(false, false);
        EngineFixture::TearDown();
    }

    static void Stage(bool client)
    {
        ObjectManager& objects = ObjectManager::Instance();
        for (uint32_t hero : {kHeroA, kHeroB}) {
            auto* player = objects.CreateObjectFromFile<Player>(kHero, hero);
            gEngine->GetWorld()->AddEntity(player, WorldCoords(1, Coords()), false);
            AttachPlayerController(*player);
            player->AddMoney(hero == kHeroA ? 500 : 300);
            for (uint32_t i = 0; i < 5; ++i) {
                ItemReplicaInfo info = Replica(hero == kHeroA ? kGemA : kGemB, i);
                info.id = hero * 0x100 + i;
                player->GiveItemToCharacter(Item::CreateItem(info));
            }
        }
        gGameEngine->GetPlayerManagerClient()->SetMainPlayer(client ? kHeroB : kHeroA);
    }

    void Invite(
        bool yes, const TwoMachines::Step& then = [] {})
    {
        machines.Act(false, [] { Trades().HandleInitiateTradeOutbound(kHeroB, true); });
        machines.Act(true, [yes, then] {
            DialogManager& dialogs = gGameEngine->GetDialogManager();
            EXPECT_EQ(dialogs.GetNumDialog(), 1u);
            dialogs.AddResponse({DialogManager::PartyTradeInvitation, yes});
            Trades().Update();
            then();
        });
    }

    TwoMachines machines{Stage, 17, kHeroA, kHeroB};
};

TEST_F(TradeTwoMachinesTest, BothConfirmAndTheServerHoldsEachPlayersNewPossessions)
{
    Invite(true);
    machines.Act(false, [] {
        ASSERT_TRUE(Trades().GetIsTradeActive());
        Offer(kGemA, 2);
        Trades().HandleSetGoldAmountOutbound(100);
        Trades().HandleFinalizeTradeOutbound();
    });
    machines.Act(true, [] {
        ASSERT_TRUE(Trades().GetHisTradeState().GetFinalized());
        Offer(kGemB, 1);
        EXPECT_FALSE(Trades().GetHisTradeState().GetFinalized()) << "a new offer clears his flag";
        Trades().HandleSetGoldAmountOutbound(50);
        Trades().HandleFinalizeTradeOutbound();
        EXPECT_TRUE(Trades().GetIsTradeActive()) << "A has to confirm again";
    });
    machines.Act(false, [] { Trades().HandleFinalizeTradeOutbound(); });
    for (bool client : {false, true})
        machines.Look(client, [] {
            EXPECT_FALSE(Trades().GetIsTradeActive()) << "both confirmed: exchanged and closed";
            ExpectHoldings({3, 1, 450}, {4, 2, 350});
        });
}

TEST_F(TradeTwoMachinesTest, AConfirmationThatCrossedTheChangeCountsOnlyWhenGivenAgain)
{
    Invite(true);
    machines.Act(false, [] { Offer(kGemA, 2); });
    machines.Act(true, [] { Trades().HandleSetGoldAmountOutbound(100); });
    machines.ActBoth(
        [] {
            const TradeState& mine = Trades().GetMyTradeState();
            ASSERT_TRUE(Trades().HandleRemoveItemOutbound(mine.GetInventorySack().GetFirstItem()));
            Trades().HandleFinalizeTradeOutbound();
        },
        [] { Trades().HandleFinalizeTradeOutbound(); });
    machines.Act(true, [] {
        EXPECT_FALSE(Trades().GetMyTradeState().GetFinalized());
        EXPECT_TRUE(Trades().GetHisTradeState().GetFinalized());
        EXPECT_EQ(Trades().GetHisTradeState().GetInventorySack().GetInventory().size(), 1u);
    });
    for (bool client : {false, true})
        machines.Look(client, [] { ExpectHoldings({5, 0, 500}, {5, 0, 300}); });
    machines.Act(true, [] { Trades().HandleFinalizeTradeOutbound(); });
    machines.Act(false, [] {});
    for (bool client : {false, true})
        machines.Look(client, [] { ExpectHoldings({4, 0, 600}, {5, 1, 200}); });
}

TEST_F(TradeTwoMachinesTest, AWindowOpenedAfreshCallsTheTradeOff)
{
    Invite(true);
    machines.Act(false, [] { Offer(kGemA, 2); });
    machines.Act(true, [] {
        Trades().HandleSetGoldAmountOutbound(100);
        Trades().HandleFinalizeTradeOutbound();
    });
    machines.Act(false, [] {
        Trades().HandleInitiateTradeOutbound(kHeroB, true);
        Trades().HandleFinalizeTradeOutbound();
    });
    machines.Act(true, [] {
        EXPECT_FALSE(Trades().GetIsTradeActive());
        EXPECT_EQ(Trades().GetPendingInvite(), 0u);
    });
    for (bool client : {false, true})
        machines.Look(client, [] { ExpectHoldings({5, 0, 500}, {5, 0, 300}); });
}

TEST_F(TradeTwoMachinesTest, TwoPlayersAskingEachOtherAtOnceBothTrade)
{
    machines.ActBoth([] { Trades().HandleInitiateTradeOutbound(kHeroB, true); },
                     [] { Trades().HandleInitiateTradeOutbound(kHeroA, true); });
    for (bool client : {false, true}) {
        machines.Look(client, [client] {
            EXPECT_TRUE(Trades().GetIsTradeActive());
            EXPECT_EQ(Trades().GetTradePartner(), client ? kHeroA : kHeroB);
            EXPECT_EQ(gGameEngine->GetDialogManager().GetNumDialog(), 0u);
        });
    }
}

TEST_F(TradeTwoMachinesTest, AnInvitationCalledOffFreesTheInvitedWhateverTheOrder)
{
    const auto invite = [] { Trades().HandleInitiateTradeOutbound(kHeroB, true); };
    const auto callOff = [] { Trades().HandleCancelTradeOutbound(kHeroB); };
    const auto answer = [](bool yes) {
        return [yes] {
            DialogManager& dialogs = gGameEngine->GetDialogManager();
            for (; dialogs.GetNumDialog() > 0; dialogs.RemoveTopDialog())
                dialogs.AddResponse({DialogManager::PartyTradeInvitation, yes});
            Trades().Update();
        };
    };
    enum class Order { Together, Shown, Crossing };
    for (const Order order : {Order::Together, Order::Shown, Order::Crossing}) {
        SCOPED_TRACE(int(order));
        TwoMachines played{Stage, 17, kHeroA, kHeroB};
        if (order == Order::Together) {
            played.Act(false, [&] {
                invite();
                callOff();
            });
        } else {
            played.Act(false, invite);
            if (order == Order::Shown)
                played.Act(true, [] { Trades().Update(); });
            played.ActBoth(callOff, order == Order::Crossing ? TwoMachines::Step(answer(true))
                                                             : TwoMachines::Step([] {}));
        }
        played.Act(true, answer(false));
        played.Act(false, [] {});
        for (bool client : {false, true})
            played.Look(client, [] {
                EXPECT_TRUE(Trades().AbleToTrade());
                EXPECT_EQ(gGameEngine->GetDialogManager().GetNumDialog(), 0u);
            });
        played.Look(false, [] {
            EXPECT_EQ(gGameEngine->GetPlayerManagerServer()->GetTradeWindows().GetWindowCount(),
                      0u);
        });
        played.Act(false, invite);
        played.Act(true, answer(true));
        for (bool client : {false, true})
            played.Look(client, [client] {
                EXPECT_TRUE(Trades().GetIsTradeActive());
                EXPECT_EQ(Trades().GetTradePartner(), client ? kHeroA : kHeroB);
            });
    }
}

TEST_F(TradeTwoMachinesTest, ADeclinedInvitationCancelsTheInvitersTrade)
{
    Invite(false, [] { EXPECT_TRUE(Trades().AbleToTrade()); });
    machines.Look(false, [] {
        EXPECT_FALSE(Trades().IsInitiating());
        EXPECT_FALSE(Trades().GetIsTradeActive());
    });
}

TEST_F(TradeTwoMachinesTest, ACancelGivesTheOfferBackAndTheCopiesGo)
{
    Invite(true);
    machines.Act(false, [] {
        Offer(kGemA, 2);
        const size_t objects = ObjectManager::Instance().GetObjectCount();
        const uint32_t offered = Trades().GetMyTradeState().GetStandsFor(
            Trades().GetMyTradeState().GetInventorySack().GetFirstItem());
        EXPECT_TRUE(gGameEngine->GetMainPlayer()->GetInventory().IsItemInInventory(offered));
        EXPECT_FALSE(Trades().HandleAddItemOutbound({0.0f, 0.0f}, offered));
        Trades().HandleCancelTradeOutbound(kHeroB);
        EXPECT_EQ(ObjectManager::Instance().GetObjectCount(), objects - 2);
        EXPECT_EQ(Holdings(kHeroA).size(), 5u);
    });
    machines.Act(true, [] {
        EXPECT_FALSE(Trades().GetIsTradeActive());
        EXPECT_TRUE(Trades().GetHisTradeState().GetInventorySack().GetInventory().empty());
    });
}

} // namespace
} // namespace GAME::Test
