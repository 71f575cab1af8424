/*
 * Keeps a client copy of one market's stock, rebuilt from the market name, level bracket and seed
 * that the server sends. A new triple reloads the market record and reseeds a generator, and the
 * categories refresh from it in a fixed order. Replicas arrive through QueueMiniMartItem and
 * QueueStaticItem, and Update turns at most one per queue into an Item each call. Each Item is
 * filed into a sack and into a numbered entry. Server purchase messages change entries by slot
 * number, so slots follow creation order. ClearStock destroys every created item and runs on
 * refresh and on destruction.
 */
#include "items/MarketClient.h"

#include "characters/Player.h"
#include "core/RandomUniform.h"
#include "engine/Engine.h"
#include "engine/GraphicsEngine.h"
#include "engine/LoadTable.h"
#include "engine/ObjectManager.h"
#include "engine/Rect.h"
#include "game/GameEngine.h"
#include "items/MarketArmor.h"
#include "items/MarketMiniMart.h"
#include "items/MarketMisc.h"
#include "items/MarketWeapon.h"
#include "multiplayer/GameEngineClientServicesModule.h"
#include "multiplayer/GameEngineNetworkInterface.h"

#include <utility>

namespace GAME {

namespace {

constexpr const char* kMarketClientSource = "Project/Game/MarketClient";

template <class Category> std::unique_ptr<MarketMiniMart> Make()
{
    return std::make_unique<Category>();
}

} // namespace

MarketClient::MarketClient(GameEngineClientServicesModule* owner, uint32_t marketId)
    : owner(owner), marketId(marketId)
{
    // This order is the order in which Refresh draws from the shared generator, so it decides
    // which items a seed yields.
    categories.push_back(Make<MarketWeapon_Axe>());
    categories.push_back(Make<MarketWeapon_Bow>());
    categories.push_back(Make<MarketWeapon_Mace>());
    categories.push_back(Make<MarketWeapon_Spear>());
    categories.push_back(Make<MarketWeapon_Staff>());
    categories.push_back(Make<MarketWeapon_Sword>());
    categories.push_back(Make<MarketArmor_Armband>());
    categories.push_back(Make<MarketArmor_BodyArmor>());
    categories.push_back(Make<MarketArmor_Greaves>());
    categories.push_back(Make<MarketArmor_Helm>());
    categories.push_back(Make<MarketArmor_Shield>());
    categories.push_back(Make<MarketMisc_Ring>());
    categories.push_back(Make<MarketMisc_Bracelet>());
    categories.push_back(Make<MarketMisc_Amulet>());
    // The static category is kept aside: RefreshStock skips it in the loop, and QueueFixedGoods
    // refreshes it after the potions.
    auto staticGoods = std::make_unique<MarketMisc_Static>();
    staticCategory = staticGoods.get();
    categories.push_back(std::move(staticGoods));
    for (const auto& category : categories)
        category->SetMarket(this);

    Rect size(0.0f, 0.0f, float(kSackPixelWidth), float(kSackPixelHeight));
    const GraphicsEngine& graphics = GraphicsEngine::Instance();
    // When the display is downsizing, the nominal sack size is scaled. A copy is passed as input,
    // so the result can be written into size.
    if (graphics.IsDownsizing())
        graphics.GetResAdjRect(Rect(size), size);
    for (InventorySack& sack : sacks)
        sack.SetDims(static_cast<int32_t>(size.width), static_cast<int32_t>(size.height));
}

MarketClient::~MarketClient()
{
    // Destroys every item this market created, not only those still in sacks.
    ClearStock();
}

void MarketClient::Load()
{
    // Missing keys fall back to empty names and zeros; an empty potion name later skips that
    // potion in QueueFixedGoods.
    const LoadTable& record = LoadMarketRecord(marketName);
    healthPotionRecord = record.GetString("marketHealthPotion", "");
    manaPotionRecord = record.GetString("marketManaPotion", "");
    marketCostAdjustment = record.GetFloat("marketCostAdjustment", 0.0f);
    marketDepreciation = record.GetFloat("marketDepreciation", 0.0f);
    maxPlayerPurchase = record.GetInt("maxPlayerPurchase", 0);
}

void MarketClient::Update(int /*ms*/)
{
    if (updateRequestPending) {
        // Cleared before sending, so one request goes out for each raise of the flag, and none at
        // all without a network interface.
        updateRequestPending = false;
        if (GameEngineNetworkInterface* network = GetNetwork())
            network->C2S_MarketUpdateRequest(marketId);
    }
    // At most one item per queue each update, so a full stock takes as many updates as the longer
    // queue holds.
    CreateQueuedItem(miniMartQueue, false);
    CreateQueuedItem(staticQueue, true);
}

void MarketClient::S2C_MarketUpdate(const std::string& name, uint32_t bracket, uint32_t seed,
                                    const std::vector<uint32_t>& sold)
{
    // Same market, bracket and seed: the stock is kept, and only the Sold marks are replaced; a
    // Sold entry missing from the new list becomes Available again.
    if (name == marketName && bracket == levelBracket && seed == stockSeed) {
        for (MarketStockEntry& entry : stockEntries) {
            if (entry.status == MarketItemStatus_Sold)
                entry.status = MarketItemStatus_Available;
        }
        for (uint32_t slot : sold) {
            if (MarketStockEntry* entry = FindSlot(slot))
                entry->status = MarketItemStatus_Sold;
        }
        // Kept for entries not created yet; CreateQueuedItem marks each such slot Sold and erases
        // it as its item arrives.
        soldSlots.clear();
        soldSlots.insert(sold.begin(), sold.end());
        return;
    }
    marketName = name;
    levelBracket = bracket;
    stockSeed = seed;
    // Seeded from the server's value, so the same seed refreshes the categories with the same
    // draws.
    RandomUniform rng;
    rng.Seed(seed);
    // Must come before RefreshStock, which reads the potion records and the market name this sets.
    Load();
    RefreshStock(rng);
    soldSlots.clear();
    soldSlots.insert(sold.begin(), sold.end());
}

void MarketClient::S2C_MarketPurchaseConfirmation(uint32_t slot, uint32_t buyerId)
{
    MarketStockEntry* entry = FindSlot(slot);
    if (entry == nullptr)
        return;
    // Marked Sold for any buyer; PayForPurchase takes money from the buyer's local copy only on a
    // remote client.
    entry->status = MarketItemStatus_Sold;
    PayForPurchase(buyerId, entry->cost);
    if (buyerId == 0 || buyerId != GetMainPlayerId())
        return;
    // Only the main player's purchases are tracked. boughtItems maps the result of
    // CompletePurchase to the item id that was on display.
    entry->bought = true;
    const uint32_t displayed = entry->itemId;
    boughtItems[CompletePurchase(entry->replica, 0)] = displayed;
}

void MarketClient::PayForPurchase(uint32_t buyerId, uint32_t price)
{
    if (gGameEngine != nullptr && gGameEngine->IsServerOrSingle())
        return;
    if (Player* buyer = ObjectManager::Instance().GetObject<Player>(buyerId))
        buyer->SubtractMoney(price);
}

void MarketClient::S2C_MarketPurchaseRefusal(uint32_t slot, uint32_t buyerId, MarketRefusal why)
{
    // Only a refusal meant for the main player is kept, for the next denial to use.
    if (buyerId != 0 && buyerId == GetMainPlayerId())
        heardRefusal = HeardRefusal{slot, why};
}

// A reason comes just before its refusal, on the same ordered link: the next refusal takes it,
// and one of another slot, or none, is the market's own answer.
void MarketClient::S2C_MarketPurchaseDenied(uint32_t slot, uint32_t buyerId,
                                            MarketItemStatus status)
{
    // Taken and cleared on every denial, even one for an unknown slot or another buyer. A refusal
    // for slot 4 followed by a denial for slot 4 gives that reason. A denial for slot 7 after it
    // gives Market.
    const std::optional<HeardRefusal> heard = std::exchange(heardRefusal, std::nullopt);
    MarketStockEntry* entry = FindSlot(slot);
    if (entry == nullptr)
        return;
    entry->status = status;
    if (buyerId != 0 && buyerId == GetMainPlayerId()) {
        lastRefusal = heard && heard->slot == slot ? heard->why : MarketRefusal::Market;
        ShowError("tagMarketError03");
    }
}

void MarketClient::S2C_MarketItemStatusUpdate(uint32_t slot, MarketItemStatus status)
{
    if (MarketStockEntry* entry = FindSlot(slot))
        entry->status = status;
}

void MarketClient::QueueMiniMartItem(Market_TypeEnum type, const ItemReplicaInfo& replica)
{
    miniMartQueue.push_back({type, replica});
}

void MarketClient::QueueStaticItem(Market_TypeEnum type, const ItemReplicaInfo& replica)
{
    staticQueue.push_back({type, replica});
}

void MarketClient::RefreshStock(RandomUniform& rng)
{
    ClearStock();
    // Items still queued from the old stock would take the new stock's slot numbers.
    miniMartQueue.clear();
    staticQueue.clear();
    if (marketName.empty())
        return;
    const LoadTable& record = LoadMarketRecord(marketName);
    // Offline, the fixed goods use the game's generator before the categories. In a session they
    // draw from the seeded generator after all the others. Either way, the regular categories get
    // the same draws from a seed.
    const bool session = gEngine->IsNetworkEnabled();
    if (!session)
        QueueFixedGoods(record, GameEngine::Get().GetRandomGen());
    for (const auto& category : categories) {
        if (category.get() != staticCategory)
            category->Refresh(record, levelBracket, rng);
    }
    if (session)
        QueueFixedGoods(record, rng);
}

void MarketClient::QueueFixedGoods(const LoadTable& record, RandomUniform& rng)
{
    // Each non-empty potion record, health first, becomes one static item with its own drawn seed,
    // queued ahead of the static category's goods.
    for (const std::string* potion : {&healthPotionRecord, &manaPotionRecord}) {
        if (potion->empty())
            continue;
        ItemReplicaInfo replica;
        replica.baseName = *potion;
        replica.seed = MarketMiniMart::DrawItemSeed(rng);
        QueueStaticItem(Market_UsedAndStaticMisc, replica);
    }
    staticCategory->Refresh(record, levelBracket, rng);
}

void MarketClient::ClearStock()
{
    boughtItems.clear();
    staticPurchases.clear();
    for (InventorySack& sack : sacks)
        sack.RemoveAllItems();
    DestroyEntries(stockEntries);
    DestroyEntries(staticEntries);
    DestroyEntries(soldEntries);
}

void MarketClient::DestroyEntries(std::vector<MarketStockEntry>& entries)
{
    ObjectManager& objects = ObjectManager::Instance();
    for (const MarketStockEntry& entry : entries)
        objects.DestroyObjectEx(objects.GetObject<Item>(entry.itemId), kMarketClientSource,
                                __LINE__);
    entries.clear();
}

void MarketClient::CreateQueuedItem(std::deque<QueuedItem>& queue, bool isStatic)
{
    if (queue.empty())
        return;
    // Popped before creation, so a replica that CreateItem refuses is dropped and not retried.
    const QueuedItem queued = std::move(queue.front());
    queue.pop_front();
    Item* item = Item::CreateItem(queued.replica);
    if (item == nullptr)
        return;
    sacks[size_t(SackIndexOf(*item, isStatic))].AddItem(item, true);
    std::vector<MarketStockEntry>& entries = isStatic ? staticEntries : stockEntries;
    MarketStockEntry entry;
    // Slots count entries in creation order within each list, so stock and static entries both
    // start at 0. Only stock slots are what FindSlot and the server messages address.
    entry.slot = static_cast<uint32_t>(entries.size());
    entry.itemId = item->GetObjectId();
    entry.cost = GetBuyPrice(item->GetItemCost(false));
    entry.replica = queued.replica;
    // Static entries never take a Sold mark from the server list.
    if (!isStatic && soldSlots.erase(entry.slot) != 0)
        entry.status = MarketItemStatus_Sold;
    entries.push_back(std::move(entry));
}

int MarketClient::SackIndexOf(const Item& item, bool isStatic) const
{
    // Static goods always go to the general sack, whatever their market type.
    static constexpr int kGeneralSack = 3;
    if (isStatic)
        return kGeneralSack;
    switch (item.GetItemMarketType()) {
    case Market_MeleeWeapons:
        return 0;
    case Market_RangedWeapons:
        return 1;
    case Market_Armor:
        return 2;
    default:
        return kGeneralSack;
    }
}

InventorySack* MarketClient::GetInventorySack(int32_t type)
{
    // Reuses the const overload and drops const from its result; the sacks are modified elsewhere
    // in this class, so they are not const objects.
    return const_cast<InventorySack*>(std::as_const(*this).GetInventorySack(type));
}

const InventorySack* MarketClient::GetInventorySack(int32_t type) const
{
    switch (type) {
    case Market_MeleeWeapons:
        return &sacks[0];
    case Market_RangedWeapons:
        return &sacks[1];
    case Market_Armor:
        return &sacks[2];
    case Market_General:
        return &sacks[3];
    // The fifth sack has no market category and is reached only through this type.
    case kSoldSackType:
        return &sacks[4];
    default:
        return nullptr;
    }
}

MarketStockEntry* MarketClient::FindSlot(uint32_t slot)
{
    // Only stock entries are found. A slot past the items created so far gives null, as when a
    // message comes before its queued item is made.
    return slot < stockEntries.size() ? &stockEntries[slot] : nullptr;
}

GameEngineNetworkInterface* MarketClient::GetNetwork() const
{
    return owner != nullptr ? owner->GetNetworkInterface() : nullptr;
}

Player* MarketClient::GetMainPlayer() const
{
    return gGameEngine != nullptr ? gGameEngine->GetMainPlayer() : nullptr;
}

uint32_t MarketClient::GetMainPlayerId() const
{
    const Player* player = GetMainPlayer();
    // 0 stands for no main player, and callers test buyerId against 0, so a zero id never matches.
    return player != nullptr ? player->GetObjectId() : 0;
}

} // namespace GAME
