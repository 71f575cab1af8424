/*
 * Tests a merchant's fixed goods and buy-backs from both sides: a server market that judges
 * purchase requests, and a client market window that sends them and acts on the answers. The
 * server fixture runs the engine as a network server and creates a merchant. It then replays the
 * server's first market update into the client window, so both sides share one bracket and seed.
 * `Ask` passes a purchase to the server and reads back its single confirmation or denial. In the
 * client fixture, purchases leave as request packets, and money and items change only when a
 * confirmation comes back. Each helper clears or takes sent packets, so counts cover only the
 * request being tested.
 */
#include "engine/ObjectManager.h"
#include "items/Item.h"
#include "items/MarketClient.h"
#include "items/MarketServer.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEngineServerServicesModule.h"
#include "multiplayer/ItemGrants.h"
#include "multiplayer/MarketPackets.h"
#include "tests/support/MarketFixture.h"
#include "tests/support/Must.h"
#include "tests/support/Replica.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace GAME::Test {
namespace {

constexpr uint32_t kPotionPrice = 22; // 20 and the tenth the market adds
constexpr uint32_t kHost = 1;

class MarketFixedGoodsTest : public MarketFixture {
protected:
    void SetUp() override
    {
        MarketFixture::SetUp();
        // The client fixture passes true for both flags; the server passes false for the second.
        gEngine->SetNetworkMode(true, false);
        Game().SetAsNetworkServer();
        merchant = NewMerchant();
        market = Game().GetServerServices()->GetMarketServer(merchant->GetObjectId());
        // The update makes the server send its market update packet; `at(0)` throws if none was
        // sent, so the fixture fails instead of reading past the end.
        Game().Update(1);
        const auto update = TakeSent<MarketS2CUpdatePacket>();
        window = Game().GetMarketClient(merchant->GetObjectId());
        window->S2C_MarketUpdate(update.at(0)->marketName, update[0]->level, update[0]->seed, {});
        // Queued items are drained so the window's entries exist before any test reads them.
        while (window->GetQueuedItemCount() != 0)
            window->Update(0);
        gEngine->GetNetworkConnectionManager().ClearSentPackets();
    }

    void TearDown() override
    {
        gEngine->SetNetworkMode(false, false);
        MarketFixture::TearDown();
    }

    // The hero is created under `host` so requests count against that host, then the index goes
    // back to 0. Adding the social target marks the buyer as having spoken to the merchant.
    Player* Buyer(uint32_t gold, uint32_t host = kHost)
    {
        ObjectManager::Instance().SetHostIndex(host);
        Player* buyer = NewHero();
        ObjectManager::Instance().SetHostIndex(0);
        buyer->AddMoney(gold);
        merchant->AddSocialTarget(buyer->GetObjectId());
        return buyer;
    }

    // `index` picks a static entry. A nonzero `sold` names an item the buyer sold here, which
    // makes the purchase a buy-back.
    MarketStaticPurchase Good(const Player& buyer, uint32_t index = 0, uint32_t sold = 0) const
    {
        return {market->GetBracket(), market->GetSeed(), index, sold, buyer.GetObjectId()};
    }

    // Returns the confirmed price, or 0 for a denial, and expects exactly one answer packet per
    // request.
    uint32_t Ask(const MarketStaticPurchase& purchase)
    {
        gEngine->GetNetworkConnectionManager().ClearSentPackets();
        market->OnStaticPurchaseRequest(purchase);
        const auto sent = gEngine->GetNetworkConnectionManager().TakeSentPackets();
        EXPECT_EQ(sent.size(), 1u);
        const std::unique_ptr<NetPacket> answer = ConnectionManager::DecodePacket(sent.at(0).bytes);
        const auto* paid = dynamic_cast<MarketS2CStaticPurchaseConfirmationPacket*>(answer.get());
        EXPECT_TRUE(paid != nullptr ||
                    dynamic_cast<MarketS2CStaticPurchaseDeniedPacket*>(answer.get()) != nullptr);
        return paid != nullptr ? paid->price : 0;
    }

    ItemGrants& Grants() { return *Game().GetServerServices()->GetItemGrants(); }

    static uint32_t Hold(Player& holder, ItemReplicaInfo item)
    {
        // Zeroing the id lets `CreateItem` make a new object. The replica is taken by value, so
        // the caller's copy keeps its id.
        item.id = 0;
        const uint32_t id = Must(Item::CreateItem(item))->GetObjectId();
        holder.GetInventory().AddItemToInventory(id, false);
        return id;
    }

    uint32_t Sell(Player& seller, uint32_t item)
    {
        market->OnSaleRequest(item, seller.GetObjectId());
        const auto paid = TakeSent<MarketS2CSaleConfirmationPacket>();
        // A sale that is not confirmed returns 0.
        return paid.empty() ? 0 : paid[0]->price;
    }

    NpcMerchant* merchant = nullptr;
    MarketServer* market = nullptr;
    MarketClient* window = nullptr;
};

TEST_F(MarketFixedGoodsTest, AClientsPotionIsJudgedPaidAndGrantedByTheServersMarket)
{
    const ItemReplicaInfo potion = window->GetStaticEntries().at(0).replica;
    ASSERT_EQ(potion.baseName, kHeal20);
    // One gold short of the potion price.
    Player* poor = Buyer(kPotionPrice - 1);
    Player* afar = Buyer(kMoney);
    TheWorld().SetCoords(afar, WorldAt({50, 0, 0}));
    Player* dead = Buyer(kMoney);
    dead->SetLifeState(LifeState_Dead);
    Player* unspoken = Buyer(kMoney);
    merchant->DeleteSocialTarget(unspoken->GetObjectId());
    // Exactly the price, so a successful purchase leaves this buyer with 0.
    Player* buyer = Buyer(kPotionPrice);
    const struct {
        MarketStaticPurchase purchase;
        const char* why;
    } refused[] = {
        {Good(*poor), "buys what its player cannot pay for"},
        {Good(*afar), "buys from afar"},
        {Good(*dead), "buys for a dead player"},
        {Good(*unspoken), "buys from a merchant its player has not spoken to"},
        {Good(*buyer, 2), "buys what the market does not sell"},
        {Good(*buyer, 0, buyer->GetObjectId()), "buys what the market does not sell"},
    };
    // Seven requests are refused below, but the dropped counter is expected to rise by only six.
    const uint64_t droppedBefore =
        gEngine->GetNetworkConnectionManager().GetCounters(kHost).dropped;
    for (const auto& row : refused) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(Ask(row.purchase), 0u);
    }
    MarketStaticPurchase stale = Good(*buyer);
    // A seed one past the market's no longer matches the current stock.
    ++stale.seed;
    EXPECT_EQ(Ask(stale), 0u);
    EXPECT_EQ(gEngine->GetNetworkConnectionManager().GetCounters(kHost).dropped - droppedBefore,
              6u);
    EXPECT_EQ(log.Count(2, "ConnectionManager: message from host 1 dropped: buys from afar"), 1u);
    // Both "does not sell" rows log the same text, hence a count of 2.
    EXPECT_EQ(log.Count(2, "ConnectionManager: message from host 1 dropped: buys what the market "
                           "does not sell"),
              2u);
    // The refusals charged no one and issued no grants.
    EXPECT_EQ(poor->GetCurrentMoney(), kPotionPrice - 1);
    EXPECT_EQ(Grants().GetCount(kHost), 0u);

    // A confirmation charges 22 and records one grant, which `Take` then consumes. The repeat
    // request is refused because the buyer now has 0 gold.
    EXPECT_EQ(Ask(Good(*buyer)), kPotionPrice);
    EXPECT_EQ(buyer->GetCurrentMoney(), 0u);
    ASSERT_EQ(Grants().GetCount(kHost), 1u);
    EXPECT_TRUE(Grants().Take(buyer->GetObjectId(), potion));
    EXPECT_EQ(Ask(Good(*buyer)), 0u);

    const uint32_t bought = Hold(*buyer, potion);
    const uint32_t another = Hold(*buyer, potion);
    // The first copy sells back for the full 22 and the second for only 10, so the buyer ends with
    // 22 + 10 = 32.
    EXPECT_EQ(Sell(*buyer, bought), kPotionPrice);
    EXPECT_EQ(Sell(*buyer, another), 10u);
    EXPECT_EQ(buyer->GetCurrentMoney(), kPotionPrice + 10);
}

TEST_F(MarketFixedGoodsTest, ABuyBackIsOfWhatTheBuyerSoldHereAtItsPriceAndIsBounded)
{
    // The seller starts with 0, so money after each step shows exactly what was paid or charged.
    Player* seller = Buyer(0);
    Player* other = Buyer(kMoney, 2);
    const ItemReplicaInfo ring = Replica(ItemRecord("Ring", 1), 7);
    const uint32_t sold = Hold(*seller, ring);
    ASSERT_EQ(Sell(*seller, sold), 20u);
    // Another player cannot buy back an item the seller sold.
    EXPECT_EQ(Ask(Good(*other, 0, sold)), 0u);
    // The buy-back costs the 20 the sale paid, taking the seller from 20 back to 0. The entry is
    // then gone, so a second request is refused.
    EXPECT_EQ(Ask(Good(*seller, 0, sold)), 20u);
    EXPECT_EQ(seller->GetCurrentMoney(), 0u);
    EXPECT_TRUE(Grants().Take(seller->GetObjectId(), ring));
    EXPECT_EQ(Ask(Good(*seller, 0, sold)), 0u);
    EXPECT_EQ(market->GetBuyBackCount(seller->GetObjectId()), 0u);

    // The id is saved before destruction so the destroyed player's ledger can still be queried.
    const uint32_t otherId = other->GetObjectId();
    ASSERT_EQ(Sell(*other, Hold(*other, ring)), 20u);
    ObjectManager::Instance().DestroyObjectEx(other, __FILE__, __LINE__);
    uint32_t first = 0;
    // This makes kMaxPerPlayer + 1 sales. The ledger keeps only kMaxPerPlayer of them, and the
    // first sale is the one dropped, so buying it back is refused.
    for (size_t sale = 0; sale <= MarketLedger::kMaxPerPlayer; ++sale) {
        const uint32_t item = Hold(*seller, ring);
        first = first == 0 ? item : first;
        ASSERT_EQ(Sell(*seller, item), 20u);
    }
    EXPECT_EQ(market->GetBuyBackCount(seller->GetObjectId()), MarketLedger::kMaxPerPlayer);
    EXPECT_EQ(market->GetBuyBackCount(otherId), 0u);
    EXPECT_EQ(Ask(Good(*seller, 0, first)), 0u);
    // A forced refresh followed by an update clears every buy-back.
    market->ForceRefresh();
    Game().Update(1);
    EXPECT_EQ(market->GetBuyBackCount(seller->GetObjectId()), 0u);
}

// Client-side fixture: purchases become request packets sent to the server, and a rich hero who
// has spoken to the merchant does the buying.
class MarketFixedGoodsClientTest : public MarketFixture {
protected:
    void SetUp() override
    {
        MarketFixture::SetUp();
        gEngine->SetNetworkMode(true, true);
        Game().SetAsNetworkClient();
        merchant = NewMerchant();
        hero = NewRichHero();
        merchant->AddSocialTarget(hero->GetObjectId());
        window = &Stock(kSeed);
        gEngine->GetNetworkConnectionManager().ClearSentPackets();
    }

    void TearDown() override
    {
        gEngine->SetNetworkMode(false, false);
        MarketFixture::TearDown();
    }

    // Replays a market update with the given seed and drains its queue, returning the merchant's
    // window.
    MarketClient& Stock(uint32_t seed)
    {
        MarketClient& stock = *Game().GetMarketClient(merchant->GetObjectId());
        stock.S2C_MarketUpdate(kMarket, 1, seed, {});
        while (stock.GetQueuedItemCount() != 0)
            stock.Update(0);
        return stock;
    }

    // Pairs each base name with its replica seed, so two lists compare equal only if both name and
    // seed match.
    static std::vector<std::string> Names(const std::vector<MarketStockEntry>& entries)
    {
        std::vector<std::string> names;
        for (const MarketStockEntry& entry : entries)
            names.push_back(entry.replica.baseName + " " + std::to_string(entry.replica.seed));
        return names;
    }

    MarketStaticPurchase Asked()
    {
        const auto asked = TakeSent<MarketC2SStaticPurchaseRequestPacket>();
        EXPECT_EQ(asked.size(), 1u);
        // When no request was sent, a default purchase lets the test go on after the failed
        // expectation.
        return asked.empty() ? MarketStaticPurchase{} : asked[0]->purchase;
    }

    NpcMerchant* merchant = nullptr;
    Player* hero = nullptr;
    MarketClient* window = nullptr;
};

TEST_F(MarketFixedGoodsClientTest, EveryMachineListsTheSameFixedGoodsForOneSeed)
{
    const std::vector<std::string> goods = Names(window->GetStaticEntries());
    const std::vector<std::string> stock = Names(window->GetStockEntries());
    ASSERT_EQ(goods.size(), 2u);
    // Reseeding the game's generator shows the fixed goods depend only on the market seed.
    Game().GetRandomGen().Seed(kSeed + 99);
    window = &Stock(kSeed + 1);
    EXPECT_NE(Names(window->GetStockEntries()), stock);
    window = &Stock(kSeed);
    EXPECT_EQ(Names(window->GetStaticEntries()), goods);

    // With networking off, switching seeds and then back to the same seed rebuilds the same stock.
    gEngine->SetNetworkMode(false, false);
    window = &Stock(kSeed + 1);
    window = &Stock(kSeed);
    EXPECT_EQ(Names(window->GetStockEntries()), stock);
}

TEST_F(MarketFixedGoodsClientTest, APotionIsAskedOfTheServerAndPaidAndMadeOnItsWord)
{
    const MarketStockEntry potion = window->GetStaticEntries().at(0);
    // The request charges nothing yet and marks the potion pending, which refuses a second
    // request.
    ASSERT_TRUE(window->PlayerPurchaseRequest(potion.itemId));
    MarketStaticPurchase asked = Asked();
    EXPECT_EQ(asked.seed, kSeed);
    EXPECT_EQ(asked.buyerId, hero->GetObjectId());
    EXPECT_EQ(hero->GetCurrentMoney(), kMoney);
    EXPECT_EQ(window->GetItemStatus(potion.itemId), MarketItemStatus_PurchasePending);
    EXPECT_FALSE(window->PlayerPurchaseRequest(potion.itemId));

    // A denial returns the potion to Available and creates no item.
    window->S2C_MarketStaticPurchaseDenied(asked);
    EXPECT_EQ(window->GetItemStatus(potion.itemId), MarketItemStatus_Available);
    EXPECT_TRUE(TakeSent<CreateItemPacket>().empty());

    Player* other = NewHero();
    other->AddMoney(kPotionPrice);
    // A confirmation naming another buyer charges that buyer but records no bought copy in this
    // window.
    asked.buyerId = other->GetObjectId();
    window->S2C_MarketStaticPurchaseConfirmation(asked, kPotionPrice);
    EXPECT_EQ(other->GetCurrentMoney(), 0u);
    EXPECT_EQ(window->GetBoughtCopy(potion.itemId), 0u);

    ASSERT_TRUE(window->PlayerPurchaseRequest(potion.itemId));
    // The hero's own confirmation charges 22 and sends one item-creation packet. The packet
    // carries the potion's replica, with the new item's id recorded as the bought copy.
    window->S2C_MarketStaticPurchaseConfirmation(Asked(), kPotionPrice);
    EXPECT_EQ(hero->GetCurrentMoney(), kMoney - kPotionPrice);
    const auto made = TakeSent<CreateItemPacket>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->item, potion.replica);
    EXPECT_EQ(made[0]->item.id, window->GetBoughtCopy(potion.itemId));
    EXPECT_EQ(window->GetItemStatus(potion.itemId), MarketItemStatus_Available);
}

TEST_F(MarketFixedGoodsClientTest, ABuyBackNamesTheItemSold)
{
    const uint32_t ring = PickUp(*hero, ItemRecord("Ring", 2).c_str(), 5);
    ASSERT_TRUE(window->PlayerSaleRequest(ring, true));
    window->S2C_MarketSaleConfirmation(ring, hero->GetObjectId(), 20);
    ASSERT_EQ(window->GetSoldEntries().size(), 1u);
    // The window shows the sold ring under its own entry id. The request built from that entry
    // must still name the ring itself.
    const uint32_t shown = window->GetSoldEntries()[0].itemId;
    gEngine->GetNetworkConnectionManager().ClearSentPackets();

    ASSERT_TRUE(window->PlayerPurchaseRequest(shown));
    const MarketStaticPurchase asked = Asked();
    EXPECT_EQ(asked.soldItemId, ring);
    // The sale paid 20. The request alone charges nothing, and the confirmation takes the 20 back,
    // clears the sold entry and creates one item.
    EXPECT_EQ(hero->GetCurrentMoney(), kMoney + 20);
    window->S2C_MarketStaticPurchaseConfirmation(asked, 20);
    EXPECT_EQ(hero->GetCurrentMoney(), kMoney);
    EXPECT_TRUE(window->GetSoldEntries().empty());
    EXPECT_EQ(TakeSent<CreateItemPacket>().size(), 1u);
}

} // namespace
} // namespace GAME::Test
