#pragma once

#include "core/EquationInterface.h"
#include "core/PlayerInfo.h"
#include "items/MarketLedger.h"
#include "multiplayer/MarketItemStatus.h"
#include "multiplayer/MarketStaticPurchase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GAME {

class DesignerEquation_Algebra;
class GameEngineNetworkInterface;
class GameEngineServerServicesModuleBase;
class MarketClient;

// The authoritative side of one merchant's market (the server, or the single player's own
// machine). It never holds items: a stock is named by the market record, a level bracket and a
// seed, from which every client rolls the same items in the same slots (see MarketClient.h).
// What the server keeps is the status of each slot, so that two buyers of one slot are told
// apart, and a timer that rolls a new seed now and then. A refresh makes every slot available
// again and changes the seed, which turns every request still carrying the old seed stale.
//
// A purchase is the market's to judge, on the machine that keeps it: the buyer as that machine
// holds him must be alive, by the merchant he has spoken to, and able to pay the slot's price,
// which his purse there pays before the slot is his. The price is that machine's own roll of
// the stock (its market window's). A sell-back is judged as a sale, and paid only for a copy of
// the slot's item that the seller holds there: a seller of another machine gives it up there
// first, is paid the slot's price there, and every machine hears it as it hears a sale. Every
// refusal of a client's player is counted as the transport counts a client's refused message, and
// one of the buyer as that machine holds him tells his machine why just before the refusal.
//
// A sale of anything else is judged alike, the item his there, bag or body; the market pays what
// its record says it pays (a copy of a slot sold in this stock, that slot's price, and the slot
// goes back on sale), takes the item from him there and tells every machine the price, which
// each pays its own copy of him as it takes the item from him.
//
// In a session the fixed goods (potions, static items) and the buy-backs of what a player sold
// here are sold here too, judged as a purchase of the stock: the fixed goods are the ones this
// machine's window rolled from the stock's seed, as every window did, at its price; a buy-back is
// of what the buyer sold here in this stock, at the price it fetched. The buyer pays here first,
// his machine is granted the item to make, and every machine hears the price. Everything he sold
// here (his window shows some of it, and after a close more) and what he bought so are kept
// (MarketLedger) until the stock is rolled again: a fixed good or a buy-back sold back fetches
// what it cost, as his window says. Alone his window sells them.
class MarketServer : public EquationInterface<float> {
public:
    static constexpr uint32_t kSlotLimit = 600;
    static constexpr int32_t kDefaultRefreshTime = 10; // milliseconds
    // A seed range of one value can never give a different seed: the last draw is taken.
    static constexpr int kNewSeedTries = 16;

    MarketServer(GameEngineServerServicesModuleBase* owner, uint32_t marketId);
    virtual ~MarketServer();
    MarketServer(const MarketServer&) = delete;
    MarketServer& operator=(const MarketServer&) = delete;

    // The market record of the merchant this market belongs to; nothing without that merchant.
    void LoadFromMerchant();
    // Reads the record (none when the name is empty) and always draws the timer.
    void Load();
    void SetMarketName(const std::string& name) { marketName = name; }
    void ForceRefresh() { refreshPending = true; }
    void Update(int32_t elapsedMs);

    void OnPurchaseRequest(uint32_t bracket, uint32_t seed, uint32_t slot, uint32_t playerId);
    void OnSellBack(uint32_t bracket, uint32_t seed, uint32_t slot, uint32_t playerId);
    void OnUpdateRequest();
    void OnSaleRequest(uint32_t itemId, uint32_t sellerId);
    void OnStaticPurchaseRequest(const MarketStaticPurchase& purchase);

    bool GetDesignerVariable(const char* name, float& value) override;
    uint32_t GetMarketPlayerLevel();
    // 1-based: the first threshold at or above the level; past them all, one more.
    uint32_t GetLevelBracket(uint32_t level) const;

    uint32_t GetMarketId() const { return marketId; }
    const std::string& GetMarketName() const { return marketName; }
    uint32_t GetBracket() const { return levelBracket; }
    uint32_t GetSeed() const { return stockSeed; }
    int32_t GetRefreshTimer() const { return refreshTimer; }
    bool IsRefreshPending() const { return refreshPending; }
    // Unstored slots count as available.
    MarketItemStatus GetSlotStatus(uint32_t slot) const;
    size_t GetStoredSlotCount() const { return slotStatuses.size(); }

    // The slot's price in this machine's own roll of the current stock; 0 when it has none.
    uint32_t GetSlotPrice(uint32_t slot) const;

    // What this market pays `sellerId` for `itemId`, and what the sale settles beyond the gold.
    struct Valuation {
        uint32_t price = 0;
        // The slot of the current stock it copies, sold there, which goes back on sale; the slot
        // limit for none.
        uint32_t slot = kSlotLimit;
        // A fixed good or a buy-back he bought here, which fetches what he paid.
        const MarketLedger::Entry* bought = nullptr;
    };
    // A copy of a sold slot that slot's price; a fixed good or a buy-back he bought here what he
    // paid; anything else its own worth less the depreciation, no more than the cap; 0 for no item.
    Valuation GetSalePrice(uint32_t itemId, uint32_t sellerId) const;
    // What `playerId` sold here in this stock, his to buy back.
    size_t GetBuyBackCount(uint32_t playerId) const { return soldHere.GetCount(playerId); }

private:
    enum class Deal { Purchase, Sale, SellBack };
    // A refusal: the line counted against a client's host, and what his machine is told. No text
    // when there is none.
    struct Refusal {
        const char* text = nullptr;
        MarketRefusal why = MarketRefusal::Market;
        explicit operator bool() const { return text != nullptr; }
    };

    // Why `playerId` may not buy at `price` here.
    Refusal WhyNotSold(uint32_t playerId, uint32_t price) const;
    // Why `playerId` may not make `deal` here at all.
    Refusal WhyNotTrading(uint32_t playerId, Deal deal) const;
    // Why `sellerId` may not sell `itemId` here at `price`.
    Refusal WhyNotBought(uint32_t itemId, uint32_t sellerId, uint32_t price) const;
    // Counts a refusal of a client's player against his host; the market's own machine's player
    // is only denied.
    static void Refuse(uint32_t playerId, const Refusal& refusal);
    // The item `playerId` holds that is a copy of the slot's; 0 when he holds none.
    uint32_t FindHeldCopy(uint32_t slot, uint32_t playerId) const;
    // Takes `itemId` from `sellerId` here and pays him the price; the slot it copies goes back on
    // sale, and the item is his to buy back. Every machine hears the slot's news, then the price.
    void Buy(uint32_t itemId, uint32_t sellerId, const Valuation& value);
    // The fixed good or buy-back `purchase` names, and its price; false when this stock lists
    // none. `sold` is what a buy-back buys back.
    bool FindStaticGood(const MarketStaticPurchase& purchase, ItemReplicaInfo& item,
                        uint32_t& price, const MarketLedger::Entry*& sold) const;
    // This machine's window on the market while it shows the current stock, which it rolled as
    // every other window did; null otherwise.
    const MarketClient* CurrentStock() const;
    void PutBackOnSale(uint32_t slot);
    GameEngineNetworkInterface* GetNetwork() const;
    bool IsCurrent(uint32_t bracket, uint32_t seed, uint32_t slot) const;
    int32_t DrawRefreshTime() const;
    void NewRandomSeed();
    void Refresh();
    void SendUpdate();

    GameEngineServerServicesModuleBase* owner;
    uint32_t slotLimit = kSlotLimit;
    uint32_t marketId;
    std::string marketName;
    uint32_t levelBracket = 0;
    std::vector<uint32_t> bracketThresholds;
    int32_t refreshTimeMin = kDefaultRefreshTime;
    int32_t refreshTimeMax = kDefaultRefreshTime;
    int32_t refreshTimer = 0;
    uint32_t stockSeed = 0;
    std::unique_ptr<DesignerEquation_Algebra> playerLevelEquation;
    PlayerInfo playerInfo;
    bool refreshPending = true;
    std::vector<MarketItemStatus> slotStatuses;
    float marketDepreciation = 0.0f;
    int32_t maxPlayerPurchase = 0;
    MarketLedger soldHere;
    MarketLedger boughtHere;
};

} // namespace GAME
