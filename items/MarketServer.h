#pragma once

#include "core/EquationInterface.h"
#include "core/PlayerInfo.h"
#include "multiplayer/MarketItemStatus.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GAME {

class DesignerEquation_Algebra;
class GameEngineNetworkInterface;
class GameEngineServerServicesModuleBase;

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
// refusal of a client's player is counted as the transport counts a client's refused message.
//
// A sale of anything else is judged alike, the item his there, bag or body; the market pays what
// its record says it pays (a copy of a slot sold in this stock, that slot's price, and the slot
// goes back on sale), takes the item from him there and tells every machine the price, which
// each pays its own copy of him as it takes the item from him.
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

    // What this market pays for `itemId`: a copy of a slot sold in the current stock that slot's
    // price, with the slot in `soldSlot`, else the item's own worth less the depreciation, no more
    // than the cap; 0 for no item. `soldSlot` is the slot limit when it copies none.
    uint32_t GetSalePrice(uint32_t itemId, uint32_t& soldSlot) const;

private:
    enum class Deal { Purchase, Sale, SellBack };

    // Why `playerId` may not buy at `price` here; null when he may.
    const char* WhyNotSold(uint32_t playerId, uint32_t price) const;
    // Why `playerId` may not make `deal` here at all; null when he may.
    const char* WhyNotTrading(uint32_t playerId, Deal deal) const;
    // Why `sellerId` may not sell `itemId` here at `price`; null when he may.
    const char* WhyNotBought(uint32_t itemId, uint32_t sellerId, uint32_t price) const;
    // Counts a refusal of a client's player against his host; the market's own machine's player
    // is only denied.
    static void Refuse(uint32_t playerId, const char* why);
    // The item `playerId` holds that is a copy of the slot's; 0 when he holds none.
    uint32_t FindHeldCopy(uint32_t slot, uint32_t playerId) const;
    // Takes `itemId` from `sellerId` here and pays him `price`; `slot`, when it is one, goes
    // back on sale. Every machine hears the slot's news, then the price.
    void Buy(uint32_t itemId, uint32_t sellerId, uint32_t price, uint32_t slot);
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
};

} // namespace GAME
