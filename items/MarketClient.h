#pragma once

#include "engine/Vec2.h"
#include "items/InventorySack.h"
#include "items/Item.h"
#include "items/ItemReplicaInfo.h"
#include "multiplayer/MarketItemStatus.h"
#include "multiplayer/MarketStaticPurchase.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace GAME {

class GameEngineClientServicesModule;
class GameEngineNetworkInterface;
class LoadTable;
class MarketMiniMart;
class MarketMisc_Static;
class Player;
class RandomUniform;
struct GameTextLine;

// One stock slot as a player's machine sees it: the item on display, its price and status,
// and whether the local player bought it during this visit.
struct MarketStockEntry {
    uint32_t slot = 0;
    uint32_t itemId = 0;
    MarketItemStatus status = MarketItemStatus_Available;
    uint32_t cost = 0;
    bool bought = false;
    ItemReplicaInfo replica;
};

// What a player's machine knows of one merchant's market.
//
// The stock never travels. The server sends a market record, a level bracket and a seed; the
// client seeds a generator with it and lets the fourteen stock categories roll in their fixed
// order, so every machine queues the same items in the same order, and the slot of an item is
// simply its place in that queue. The fixed goods (the potions and the static items) take no
// slot and are sold without end. Alone they draw from the game's own generator, as they always
// did; in a session from the stock's, after the categories, so that every machine lists the
// same goods in the same order. Items are made from the queues one of each per frame, so a
// rebuild never stalls a frame.
//
// A purchase from the stock is asked of the server (the slot goes pending), which judges the
// buyer and takes the price from its own copy of him, and completes when the confirmation
// arrives, every machine's copy of the buyer paying then. A purchase of a fixed good or of
// something the player sold here completes at once alone; in a session it is asked of the
// server's market as well (the good goes pending on the buyer's window), which judges and prices
// it alike, and it completes with the confirmation, every machine's copy of the buyer paying the
// price the market took. Selling back a copy bought in this visit refunds its price and frees the
// slot on the server; anything else sells at the depreciated price and is shown in the fifth sack,
// to be bought back at the price it fetched. Closing the market ends the visit. In a session a
// sale too is asked of the server, whose market pays; the seller's machine hears the price with
// every other one, and only then does the item leave him and the gold come, on every machine
// alike.
class MarketClient {
public:
    static constexpr int kSackCount = 5;
    // Market_TypeEnum 5 names no category: it stands for the sack of what the player sold.
    static constexpr int32_t kSoldSackType = 5;
    static constexpr int32_t kSackPixelWidth = 256;
    static constexpr int32_t kSackPixelHeight = 448;

    MarketClient(GameEngineClientServicesModule* owner, uint32_t marketId);
    ~MarketClient();
    MarketClient(const MarketClient&) = delete;
    MarketClient& operator=(const MarketClient&) = delete;

    // The market record's own keys.
    void Load();
    // The pending update request, then at most one queued item of each queue. The frame time
    // is not needed.
    void Update(int ms);

    // From the server.
    void S2C_MarketUpdate(const std::string& name, uint32_t bracket, uint32_t seed,
                          const std::vector<uint32_t>& soldSlots);
    void S2C_MarketPurchaseConfirmation(uint32_t slot, uint32_t buyerId);
    // Why the next refusal of `slot` to `buyerId` is given, when it is the buyer as the server
    // holds him; kept for that refusal alone.
    void S2C_MarketPurchaseRefusal(uint32_t slot, uint32_t buyerId, MarketRefusal why);
    void S2C_MarketPurchaseDenied(uint32_t slot, uint32_t buyerId, MarketItemStatus status);
    void S2C_MarketItemStatusUpdate(uint32_t slot, MarketItemStatus status);
    void S2C_MarketSaleConfirmation(uint32_t itemId, uint32_t sellerId, uint32_t price);
    void S2C_MarketSaleDenied(uint32_t itemId, uint32_t sellerId,
                              MarketRefusal why = MarketRefusal::Market);
    void S2C_MarketStaticPurchaseConfirmation(const MarketStaticPurchase& purchase, uint32_t price);
    void S2C_MarketStaticPurchaseDenied(const MarketStaticPurchase& purchase,
                                        MarketRefusal why = MarketRefusal::Market);

    // From the stock categories.
    void QueueMiniMartItem(Market_TypeEnum type, const ItemReplicaInfo& replica);
    void QueueStaticItem(Market_TypeEnum type, const ItemReplicaInfo& replica);

    // For the user interface.
    void Open(Market_TypeEnum& type, const Vec2& ids);
    void Close();
    // Types 1-4 and the sold items' 5; null for any other.
    InventorySack* GetInventorySack(int32_t type);
    const InventorySack* GetInventorySack(int32_t type) const;
    // 0 for an item not listed here.
    MarketItemStatus GetItemStatus(uint32_t itemId) const;
    uint32_t GetItemCost(uint32_t itemId) const;
    bool IsItemAffordable(uint32_t itemId) const;
    bool PlayerPurchaseRequest(uint32_t itemId);
    bool PlayerSaleRequest(uint32_t itemId, bool silent);
    // What this market pays for the player's item; 0 when it does not buy it.
    uint32_t GetSalePrice(uint32_t itemId) const;
    // In a session: whether the main player's sale of the item awaits the server's word, and how
    // many of his sales do.
    bool IsSaleAwaited(uint32_t itemId) const { return awaitedSales.count(itemId) != 0; }
    size_t GetAwaitedSaleCount() const { return awaitedSales.size(); }
    // The main player's sales made here, and what they paid him.
    struct SaleTally {
        uint32_t items = 0;
        uint64_t gold = 0;
    };
    const SaleTally& GetSaleTally() const { return saleTally; }
    // Why the server's market last refused the main player since he last asked it; `Market`
    // when it has not.
    MarketRefusal GetLastRefusal() const { return lastRefusal; }
    void CreateUIPlayerBuyText(uint32_t itemId, std::vector<GameTextLine>& lines) const;
    void CreateUIPlayerSellText(uint32_t itemId, std::vector<GameTextLine>& lines) const;

    uint32_t GetMarketId() const { return marketId; }
    const std::string& GetMarketName() const { return marketName; }
    uint32_t GetBracket() const { return levelBracket; }
    uint32_t GetSeed() const { return stockSeed; }
    const std::vector<MarketStockEntry>& GetStockEntries() const { return stockEntries; }
    // The fixed goods, each `slot` its place among them.
    const std::vector<MarketStockEntry>& GetStaticEntries() const { return staticEntries; }
    // What the player sold here, each replica's id that of the item he sold.
    const std::vector<MarketStockEntry>& GetSoldEntries() const { return soldEntries; }
    // Copies bought from the stock in this visit, each with the displayed item it copies.
    const std::map<uint32_t, uint32_t>& GetBoughtItems() const { return boughtItems; }
    // Whether `itemId` is a copy the player bought here since the stock was last rolled, of the
    // stock, a fixed good or a buy-back.
    bool IsBoughtHere(uint32_t itemId) const
    {
        return boughtItems.count(itemId) != 0 || staticPurchases.count(itemId) != 0;
    }
    // The newest copy bought of the displayed item (of the stock, the fixed goods or the sold
    // items) in this visit; 0 when none.
    uint32_t GetBoughtCopy(uint32_t displayedId) const;
    size_t GetQueuedItemCount() const { return miniMartQueue.size() + staticQueue.size(); }
    uint32_t GetBuyPrice(uint32_t cost) const;
    // What a market pays for an item worth `cost`: less `depreciation` percent, and no more than
    // `maxPlayerPurchase` unless that is 0.
    static uint32_t GetDepreciatedPrice(uint32_t cost, float depreciation,
                                        int32_t maxPlayerPurchase);
    const Vec2& GetOpenIds() const { return openIds; }

private:
    struct QueuedItem {
        Market_TypeEnum type;
        ItemReplicaInfo replica;
    };
    enum class EntryList { None, Stock, Static, Sold };
    struct Found {
        EntryList list = EntryList::None;
        MarketStockEntry* entry = nullptr;
    };

    GameEngineNetworkInterface* GetNetwork() const;
    Player* GetMainPlayer() const;
    uint32_t GetMainPlayerId() const;
    void RefreshStock(RandomUniform& rng);
    void ClearStock();
    void DestroyEntries(std::vector<MarketStockEntry>& entries);
    void CreateQueuedItem(std::deque<QueuedItem>& queue, bool isStatic);
    int SackIndexOf(const Item& item, bool isStatic) const;
    Found Find(uint32_t itemId);
    const MarketStockEntry* FindEntry(uint32_t itemId) const;
    bool IsSoldEntry(uint32_t itemId) const;
    MarketStockEntry* FindSlot(uint32_t slot);
    // The stock entry a purchased copy stands for, while it is marked bought; null otherwise.
    const MarketStockEntry* FindBoughtEntry(uint32_t copyId) const;
    // Takes `cost` (0 for a purchase paid already) and asks for a copy at the main player; the
    // copy's id.
    uint32_t CompletePurchase(const ItemReplicaInfo& replica, uint32_t cost);
    // A fixed good or a sold item bought at `price`, taken from the main player unless `paid`.
    void CompleteStaticPurchase(Found found, uint32_t price, bool paid);
    // The entry a purchase of a fixed good or a buy-back names in the current stock.
    Found FindStatic(const MarketStaticPurchase& purchase);
    // The market's own machine took the price from its copy of the buyer before it confirmed a
    // purchase; every other machine's copy of him pays it as the word comes.
    static void PayForPurchase(uint32_t buyerId, uint32_t price);
    // The potions, then the static category.
    void QueueFixedGoods(const LoadTable& record, RandomUniform& rng);
    void RemoveSoldEntry(uint32_t itemId);
    void KeepSoldItem(const ItemReplicaInfo& sold, uint32_t price);
    // What a sale does beyond the gold: the item shown among the sold ones unless `shown` is
    // false (a copy sold back, a static good), the sound unless `silent`, and the visit forgets it.
    void FinishSale(uint32_t itemId, const ItemReplicaInfo& replica, uint32_t price, bool silent,
                    bool shown);
    void ShowError(const char* tag) const;

    GameEngineClientServicesModule* owner;
    uint32_t marketId;
    std::string marketName;
    uint32_t levelBracket = 0;
    uint32_t stockSeed = 0;
    std::vector<MarketStockEntry> stockEntries;
    std::vector<MarketStockEntry> staticEntries;
    std::vector<MarketStockEntry> soldEntries;
    std::map<uint32_t, uint32_t> boughtItems;
    // A copy bought of a fixed good or a sold item: what it cost, and the item it copies.
    struct StaticPurchase {
        uint32_t price = 0;
        uint32_t displayedId = 0;
    };
    std::map<uint32_t, StaticPurchase> staticPurchases;
    // The fifteen categories: the fourteen seeded ones in their rolling order, then the static.
    std::vector<std::unique_ptr<MarketMiniMart>> categories;
    MarketMisc_Static* staticCategory = nullptr;
    std::string healthPotionRecord;
    std::string manaPotionRecord;
    bool updateRequestPending = true;
    std::array<InventorySack, kSackCount> sacks;
    float marketCostAdjustment = 0.0f;
    float marketDepreciation = 0.0f;
    int32_t maxPlayerPurchase = 0;
    std::deque<QueuedItem> miniMartQueue;
    std::deque<QueuedItem> staticQueue;
    std::set<uint32_t> soldSlots;
    Vec2 openIds;
    // A sale asked of the server, at most one for each item the main player holds.
    struct AwaitedSale {
        ItemReplicaInfo replica;
        bool silent = false;
        bool shown = false;
    };
    std::map<uint32_t, AwaitedSale> awaitedSales;
    SaleTally saleTally;
    MarketRefusal lastRefusal = MarketRefusal::Market;
    // The server's word of why it refuses the main player a slot, until the refusal comes.
    struct HeardRefusal {
        uint32_t slot = 0;
        MarketRefusal why = MarketRefusal::Market;
    };
    std::optional<HeardRefusal> heardRefusal;
};

} // namespace GAME
