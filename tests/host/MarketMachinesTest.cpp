/*
 * Plays one market session on three replayed machines: a server and two buyers, each staged from
 * the same random seed. The server rolls its stock and sends one update packet, and each buyer
 * must rebuild identical stock from that update alone. The buyers then race for slot 0 and one
 * request names a stale stock, so the server confirms the first buyer and denies the rest. A sale
 * puts the slot back on sale, and a too-distant purchase is refused with a reason. The machines
 * share `err` and `sent`, and each `Act` or `Receive` leaves that call's outgoing packets in
 * `sent`, so packets needed later are copied out first.
 */
#include "characters/Player.h"
#include "core/RandomUniform.h"
#include "engine/ObjectManager.h"
#include "engine/WorldVec3.h"
#include "game/GameEngine.h"
#include "host/route/HeroTrade.h"
#include "host/scenarios/MarketReport.h"
#include "host/scenarios/ReplayMachine.h"
#include "items/Item.h"
#include "items/MarketClient.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEngineNetworkInterface.h"
#include "multiplayer/MarketPackets.h"
#include "tests/host/HostRun.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace GAME::Test {
namespace {

using Bytes = ReplayMachine::Bytes;
// The server's hero and two buyers whose ids follow it directly; 103 and 105 rely on these to tell
// who was answered.
constexpr uint32_t kServerHero = MarketReport::kHeroId;
constexpr uint32_t kBuyerA = MarketReport::kHeroId + 1;
constexpr uint32_t kBuyerB = MarketReport::kHeroId + 2;

class MarketMachines : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ObjectManager::Instance().GetDatabase().SetRoot(SampleDatabase());
    }

    // The random generator is reseeded to 7 before every staging, so all three machines roll from
    // the same state; without it the buyers could not reproduce the server's stock from the seed.
    ReplayMachine::Step Stage(uint32_t heroId)
    {
        return [this, heroId] {
            GameEngine::Get().GetRandomGen().Seed(7);
            return heroId == kServerHero ? MarketReport::StageServer(err)
                                         : MarketReport::Stage(err, heroId);
        };
    }

    // Reads the market of whichever machine is running, so it is only meaningful inside an `Act`
    // or `Receive` callback; statuses come out in stock order, so index 0 is slot 0.
    static std::vector<MarketItemStatus> Statuses()
    {
        std::vector<MarketItemStatus> statuses;
        for (const MarketStockEntry& entry : MarketReport::Market()->GetStockEntries())
            statuses.push_back(entry.status);
        return statuses;
    }

    // Runs the stock frames and captures the stock key inside the callback, while this machine's
    // market is current; an empty string comes back if the step failed, and 76 checks for that on
    // the server.
    std::string Stock(ReplayMachine& machine)
    {
        std::string stock;
        EXPECT_TRUE(machine.Act(machine.Frames(MarketReport::kStockFrames, 100), sent, err,
                                [&] { stock = MarketReport::StockKey(*MarketReport::Market()); }));
        return stock;
    }

    std::ostringstream err;
    std::vector<Bytes> sent;
    ReplayMachine server{false, Stage(kServerHero)};
    ReplayMachine buyerA{true, Stage(kBuyerA)};
    ReplayMachine buyerB{true, Stage(kBuyerB)};
};

TEST_F(MarketMachines, ClientsRebuildTheServersStockTheFirstBuyerWinsAndEachRefusalSaysWhy)
{
    // The server must announce its stock in exactly one update; its seed is reused at 90 to name a
    // stock the server does not hold.
    const std::string serverStock = Stock(server);
    const std::vector<Bytes> update = ReplayMachine::OfClass<MarketS2CUpdatePacket>(sent);
    ASSERT_EQ(update.size(), 1u);
    const uint32_t seed = ReplayMachine::Decoded<MarketS2CUpdatePacket>(update)[0]->seed;
    ASSERT_FALSE(serverStock.empty());

    std::vector<Bytes> requests;
    const auto buySlot0 = [] {
        MarketClient& market = *MarketReport::Market();
        return market.PlayerPurchaseRequest(market.GetStockEntries().front().itemId);
    };
    // A's request is pushed before B's, so the server hears A first and A is the one confirmed.
    for (ReplayMachine* buyer : {&buyerA, &buyerB}) {
        ASSERT_TRUE(buyer->Receive(update, sent, err));
        EXPECT_EQ(Stock(*buyer), serverStock);
        ASSERT_TRUE(buyer->Act(buySlot0, sent, err));
        for (const Bytes& request : ReplayMachine::OfClass<MarketC2SPurchaseRequestPacket>(sent))
            requests.push_back(request);
    }
    // A third request for item index 1 under seed + 1, a stock rolled after the one the server
    // holds; it is the only packet this step sends, hence `sent.at(0)`.
    ASSERT_TRUE(buyerB.Act(
        [seed] {
            GameEngine::Get().GetNetworkInterface()->C2S_MarketPurchaseRequest(
                MarketReport::kMerchantId, 1, seed + 1, 1, kBuyerB);
            return true;
        },
        sent, err));
    requests.push_back(sent.at(0));

    // Three requests in, three answers out: one confirmation for A, a Sold denial for B, and a
    // denial with status 0 for the stale stock.
    ASSERT_TRUE(server.Receive(requests, sent, err));
    const auto confirmed = ReplayMachine::Decoded<MarketS2CPurchaseConfirmationPacket>(sent);
    const auto denied = ReplayMachine::Decoded<MarketS2CPurchaseDeniedPacket>(sent);
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0]->buyerId, kBuyerA);
    ASSERT_EQ(denied.size(), 2u);
    EXPECT_EQ(denied[0]->buyerId, kBuyerB);
    EXPECT_EQ(denied[0]->status, MarketItemStatus_Sold);
    EXPECT_EQ(denied[1]->itemIndex, 1u);
    EXPECT_EQ(denied[1]->status, MarketItemStatus(0));
    // A slot lost and a stock rolled since are the market's own answers: no word of why.
    EXPECT_TRUE(ReplayMachine::Decoded<MarketS2CPurchaseRefusalPacket>(sent).empty());

    // Kept, because every later call overwrites `sent` and B still has to hear these answers at
    // 133.
    const std::vector<Bytes> answers = sent;
    uint32_t moneyA = 0;
    ASSERT_TRUE(buyerA.Receive(answers, sent, err, [&] {
        moneyA = GameEngine::Get().GetMainPlayer()->GetCurrentMoney();
    }));
    // The confirmation must charge A, leaving less than the starting gold.
    EXPECT_LT(moneyA, MarketReport::kGold);
    // The copy bought is made where the server says: here it comes straight back.
    ASSERT_TRUE(buyerA.Receive(ReplayMachine::OfClass<CreateItemPacket>(sent), sent, err));
    uint32_t held = 0;
    // The server makes the bought copy itself and gives it to A's player; the id is cleared before
    // `CreateItem`, and `held` keeps the object id the sale at 134 names. Returning false when
    // either the item or A's player is missing fails the assert.
    ASSERT_TRUE(server.Act(
        [&held] {
            ItemReplicaInfo copy = MarketReport::Market()->GetStockEntries().front().replica;
            copy.id = 0;
            Item* item = Item::CreateItem(copy);
            auto* buyer = ObjectManager::Instance().GetObject<Player>(kBuyerA);
            if (item != nullptr && buyer != nullptr)
                buyer->GiveItemToCharacter(item);
            held = item != nullptr ? item->GetObjectId() : 0;
            return item != nullptr && buyer != nullptr;
        },
        sent, err));
    ASSERT_TRUE(buyerB.Receive(answers, sent, err));
    // A's sale arrives through the inbound interface on the server, as if A had sent it.
    ASSERT_TRUE(server.Act(
        [held] {
            GameEngine::Get().GetInboundNetworkInterface()->C2S_MarketSaleRequest(
                MarketReport::Market()->GetMarketId(), held, kBuyerA);
            return true;
        },
        sent, err));
    // A sale must produce one status update, which frees the slot, and one sale confirmation; both
    // buyers then see slot 0 Available, and A's money is back to exactly the starting gold.
    const std::vector<Bytes> freed = sent;
    ASSERT_EQ(ReplayMachine::Decoded<MarketS2CStatusUpdatePacket>(freed).size(), 1u);
    ASSERT_EQ(ReplayMachine::Decoded<MarketS2CSaleConfirmationPacket>(freed).size(), 1u);
    for (ReplayMachine* buyer : {&buyerA, &buyerB}) {
        std::vector<MarketItemStatus> statuses;
        ASSERT_TRUE(buyer->Receive(freed, sent, err, [&] {
            statuses = Statuses();
            if (buyer == &buyerA)
                moneyA = GameEngine::Get().GetMainPlayer()->GetCurrentMoney();
        }));
        EXPECT_EQ(statuses.at(0), MarketItemStatus_Available);
    }
    EXPECT_EQ(moneyA, MarketReport::kGold);

    // B buys from across the square: told he was too far, and the slot stays on sale.
    ASSERT_TRUE(server.Act(
        [] {
            // Moves B's hero, as the server holds it, to x = 40 in its own region, so B's next
            // purchase is judged from that spot.
            auto* buyer = ObjectManager::Instance().GetObject<Player>(kBuyerB);
            const WorldVec3 at = buyer->GetCoords().GetPosition();
            buyer->SetPathPosition(WorldVec3(at.GetRegionId(), Vec3(40.0f, 0.0f, 0.0f)));
            return true;
        },
        sent, err));
    HeroTrade trade;
    // `Buy` returns an empty string when it sent a request, so anything else fails the step; every
    // merchant id gets the name "Merchant", which is why that word appears in the line at 189.
    ASSERT_TRUE(buyerB.Act(
        [&trade] {
            MarketClient& market = *MarketReport::Market();
            return trade
                .Buy(*GameEngine::Get().GetMainPlayer(), market, market.GetMarketId(),
                     [](uint32_t) { return std::string("Merchant"); })
                .empty();
        },
        sent, err));
    ASSERT_TRUE(
        server.Receive(ReplayMachine::OfClass<MarketC2SPurchaseRequestPacket>(sent), sent, err));
    // The server must answer with exactly the refusal and then a packet of type 53, in that order.
    std::vector<uint32_t> answer;
    for (const Bytes& bytes : sent)
        answer.push_back(ConnectionManager::DecodePacket(bytes)->GetType());
    EXPECT_EQ(answer, (std::vector<uint32_t>{MarketS2CPurchaseRefusalPacket::kType, 53}));
    // The denial still says Available, so the slot is not marked sold to anyone.
    const auto afar = ReplayMachine::Decoded<MarketS2CPurchaseDeniedPacket>(sent);
    ASSERT_EQ(afar.size(), 1u);
    EXPECT_EQ(afar[0]->status, MarketItemStatus_Available);
    std::string line;
    std::vector<MarketItemStatus> statuses;
    // B hears both packets, and `trade.Answer` then turns the refusal into the line at 189.
    ASSERT_TRUE(buyerB.Receive(sent, sent, err, [&] {
        line = trade.Answer(*GameEngine::Get().GetMainPlayer());
        statuses = Statuses();
    }));
    EXPECT_EQ(line, "bought nothing, Merchant is too far from the hero as the server holds him");
    EXPECT_EQ(statuses.at(afar[0]->itemIndex), MarketItemStatus_Available);
    // No machine wrote an error during the whole run.
    EXPECT_EQ(err.str(), "");
}

} // namespace
} // namespace GAME::Test
