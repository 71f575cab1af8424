/*
 * Runs the ruling side of one merchant's market. It times stock refreshes and picks the level
 * bracket and stock seed that every machine rolls the stock from. It also rules on purchases,
 * sales, sell-backs and static-good purchases. A request is checked against the current bracket,
 * seed and slot limit, then against the player's ability to trade, before money moves, and each
 * ruling goes back through the network interface. The stock is read from the local market client
 * and is accepted only while that client's seed and bracket match this server's. The slot statuses
 * and both ledgers reset at each Refresh, so a deal counts only until the next roll.
 */
#include "items/MarketServer.h"

#include "characters/NpcMerchant.h"
#include "characters/Player.h"
#include "core/DesignerEquationLoader.h"
#include "core/DesignerEquation_Algebra.h"
#include "core/RandomUniform.h"
#include "core/Saturate.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/LoadTable.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "items/EquipManager.h"
#include "items/Item.h"
#include "items/MarketClient.h"
#include "items/MarketMiniMart.h"
#include "multiplayer/GameEngineNetworkInterface.h"
#include "multiplayer/GameEngineServerServicesModuleBase.h"
#include "multiplayer/ItemGrants.h"

#include <cstring>
#include <vector>

namespace GAME {

MarketServer::MarketServer(GameEngineServerServicesModuleBase* owner, uint32_t marketId)
    : owner(owner), marketId(marketId)
{}

MarketServer::~MarketServer() = default;

void MarketServer::LoadFromMerchant()
{
    // Without the merchant object nothing loads, and the timer keeps its earlier value.
    const auto* merchant = ObjectManager::Instance().GetObject<NpcMerchant>(marketId);
    if (merchant == nullptr)
        return;
    marketName = merchant->GetMarketName();
    Load();
}

void MarketServer::Load()
{
    // An empty name skips the record, but a refresh time is still drawn, from the bounds already
    // held.
    if (!marketName.empty()) {
        const LoadTable& record = LoadMarketRecord(marketName);
        refreshTimeMin = SaturateToInt(record.GetFloat("marketRefreshTimeMin", 0.0f));
        refreshTimeMax = SaturateToInt(record.GetFloat("marketRefreshTimeMax", 0.0f));
        std::vector<int32_t> thresholds;
        record.GetIntList("marketPlayerLevel", thresholds);
        marketDepreciation = record.GetFloat("marketDepreciation", 0.0f);
        maxPlayerPurchase = record.GetInt("maxPlayerPurchase", 0);
        bracketThresholds.assign(thresholds.begin(), thresholds.end());
        const std::string equationFile = record.GetString("marketPlayerLevelEquationFile", "");
        // Without an equation file, GetMarketPlayerLevel uses the highest player level.
        if (!equationFile.empty()) {
            playerLevelEquation =
                LoadDesignerEquation(LoadMarketRecord(equationFile), "playerLevelEquation", this,
                                     "-=- Market Equation load failure : %s");
        }
    }
    refreshTimer = DrawRefreshTime();
}

void MarketServer::Update(int32_t elapsedMs)
{
    const auto* merchant = ObjectManager::Instance().GetObject<NpcMerchant>(marketId);
    // While the merchant is chatting, the timer is redrawn on each update, so the stock does not
    // roll mid-conversation; only a pending refresh still gets through.
    if (merchant != nullptr && merchant->IsChatting()) {
        refreshTimer = DrawRefreshTime();
        if (!refreshPending)
            return;
    }
    // This subtracts elapsedMs. Negating INT32_MIN would overflow, so that value counts as
    // INT32_MAX, and the saturating add keeps the timer from wrapping.
    refreshTimer = AddSaturating(refreshTimer, elapsedMs == INT32_MIN ? INT32_MAX : -elapsedMs);
    // The stock rolls when the timer reaches zero or below, or at once when a refresh is pending.
    // The bracket is set before Refresh so that the update Refresh sends carries it.
    if (refreshTimer > 0 && !refreshPending)
        return;
    refreshTimer = DrawRefreshTime();
    levelBracket = GetLevelBracket(GetMarketPlayerLevel());
    Refresh();
    refreshPending = false;
}

namespace {
constexpr const char* kMarketServerSource = "Project/Game/MarketServer";
} // namespace

void MarketServer::OnPurchaseRequest(uint32_t bracket, uint32_t seed, uint32_t slot,
                                     uint32_t playerId)
{
    GameEngineNetworkInterface* network = GetNetwork();
    // A request for a stale roll or an out-of-range slot is denied with a raw zero status rather
    // than the slot's own status.
    if (!IsCurrent(bracket, seed, slot)) {
        if (network != nullptr)
            network->S2C_MarketPurchaseDenied(marketId, slot, playerId, MarketItemStatus(0));
        return;
    }
    // Slots are tracked lazily. IsCurrent keeps slot below slotLimit, so the vector never grows
    // past slotLimit entries, and untracked slots count as available.
    if (slot >= slotStatuses.size())
        slotStatuses.resize(size_t(slot) + 1, MarketItemStatus_Available);
    MarketItemStatus& status = slotStatuses[slot];
    if (status != MarketItemStatus_Available) {
        if (network != nullptr)
            network->S2C_MarketPurchaseDenied(marketId, slot, playerId, status);
        return;
    }
    const uint32_t price = GetSlotPrice(slot);
    // WhyNotSold passes only for an existing player with enough money for a nonzero price, so the
    // player looked up below exists.
    if (const Refusal refusal = WhyNotSold(playerId, price)) {
        Refuse(playerId, refusal);
        // The slot stays on sale, for another buyer.
        if (network != nullptr) {
            network->S2C_MarketPurchaseRefusal(marketId, slot, playerId, refusal.why);
            // The denial carries the still-available status. Refuse reaches only a remote client's
            // connection.
            network->S2C_MarketPurchaseDenied(marketId, slot, playerId, status);
        }
        return;
    }
    ObjectManager::Instance().GetObject<Player>(playerId)->SubtractMoney(price);
    status = MarketItemStatus_Sold;
    // A price means this machine rolled the slot: the buyer's own machine makes his copy of it.
    if (ItemGrants* grants = owner != nullptr ? owner->GetItemGrants() : nullptr)
        grants->Grant(playerId,
                      GameEngine::Get().GetMarketClient(marketId)->GetStockEntries()[slot].replica);
    if (network != nullptr)
        network->S2C_MarketPurchaseConfirmation(marketId, slot, playerId);
}

void MarketServer::OnSellBack(uint32_t bracket, uint32_t seed, uint32_t slot, uint32_t playerId)
{
    // Only a slot that this roll has sold can be sold back; any other request is ignored without a
    // reply.
    if (!IsCurrent(bracket, seed, slot) || GetSlotStatus(slot) != MarketItemStatus_Sold)
        return;
    // The copy is found even when the trade is refused, so a trading bar's refusal takes
    // precedence over a missing copy.
    const uint32_t copy = FindHeldCopy(slot, playerId);
    Refusal refusal = WhyNotTrading(playerId, Deal::SellBack);
    if (!refusal && copy == 0)
        refusal.text = "sells back what its player does not hold";
    if (refusal) {
        Refuse(playerId, refusal);
        return;
    }
    // The seller's own machine paid him as he sold, and lets the item go there: only the slot's
    // news is left to tell. Another machine's seller is paid here, as a sale is.
    const bool elsewhere =
        gEngine->IsNetworkEnabled() && ConnectionManager::HostOfId(playerId) !=
                                           gEngine->GetNetworkConnectionManager().GetLocalHostID();
    if (elsewhere)
        Buy(copy, playerId, {GetSlotPrice(slot), slot});
    else
        PutBackOnSale(slot);
}

// The seller's own machine does not pay him: it hears the price with every other machine, and
// each takes the item from its copy of him then. Here he is paid and the item goes first.
void MarketServer::OnSaleRequest(uint32_t itemId, uint32_t sellerId)
{
    // A missing item is refused by WhyNotBought, which checks the item before it looks at the
    // price.
    const Valuation value = GetSalePrice(itemId, sellerId);
    if (const Refusal refusal = WhyNotBought(itemId, sellerId, value.price)) {
        Refuse(sellerId, refusal);
        if (GameEngineNetworkInterface* network = GetNetwork())
            network->S2C_MarketSaleDenied(marketId, itemId, sellerId, refusal.why);
        return;
    }
    Buy(itemId, sellerId, value);
}

void MarketServer::Buy(uint32_t itemId, uint32_t sellerId, const Valuation& value)
{
    ObjectManager& objects = ObjectManager::Instance();
    // The replica is captured before the item is destroyed, because the ledger keeps it for a
    // later buy-back.
    auto* seller = objects.GetObject<Player>(sellerId);
    auto* item = objects.GetObject<Item>(itemId);
    ItemReplicaInfo sold;
    item->GetItemReplicaInfo(sold);
    seller->TakeItemFromCharacter(itemId);
    objects.DestroyObjectEx(item, kMarketServerSource, __LINE__);
    seller->AddMoney(value.price);
    // Selling back something bought among the static goods removes that purchase record, so it
    // cannot price another sale.
    if (value.bought != nullptr)
        boughtHere.Forget(value.bought);
    // Whatever a window shows among its sold items, after a close too, is here to buy back.
    soldHere.Note({sellerId, itemId, sold, value.price});
    // For a sale priced from the purchase ledger the slot is slotLimit, which lies beyond every
    // tracked slot, so nothing is put back.
    PutBackOnSale(value.slot);
    if (GameEngineNetworkInterface* network = GetNetwork())
        network->S2C_MarketSaleConfirmation(marketId, itemId, sellerId, value.price);
}

// Judged as a purchase of the stock.
void MarketServer::OnStaticPurchaseRequest(const MarketStaticPurchase& purchase)
{
    GameEngineNetworkInterface* network = GetNetwork();
    const auto deny = [&](MarketRefusal why) {
        if (network != nullptr)
            network->S2C_MarketStaticPurchaseDenied(marketId, purchase, why);
    };
    // A request of a stock rolled since is an honest buyer's race with the refresh.
    if (!IsCurrent(purchase.level, purchase.seed, purchase.itemIndex))
        return deny(MarketRefusal::Market);
    const uint32_t buyerId = purchase.buyerId;
    ItemReplicaInfo item;
    uint32_t price = 0;
    const MarketLedger::Entry* sold = nullptr;
    // For a buy-back, the item and price come from the buyer's ledger entry; otherwise they come
    // from the static list at itemIndex.
    const bool listed = FindStaticGood(purchase, item, price, sold);
    // An unlisted good is still checked for trading first, so a trading bar's reason wins over
    // "does not sell".
    Refusal refusal = listed ? WhyNotSold(buyerId, price) : WhyNotTrading(buyerId, Deal::Purchase);
    if (!refusal && !listed)
        refusal.text = "buys what the market does not sell";
    if (refusal) {
        Refuse(buyerId, refusal);
        return deny(refusal.why);
    }
    // WhyNotSold has confirmed that the buyer exists and can pay.
    ObjectManager::Instance().GetObject<Player>(buyerId)->SubtractMoney(price);
    if (sold != nullptr)
        soldHere.Forget(sold);
    // The bought item's id is not known here, so 0 is stored, and later sales match the entry by
    // replica through FindLike.
    boughtHere.Note({buyerId, 0, item, price});
    if (ItemGrants* grants = owner != nullptr ? owner->GetItemGrants() : nullptr)
        grants->Grant(buyerId, item);
    if (network != nullptr)
        network->S2C_MarketStaticPurchaseConfirmation(marketId, purchase, price);
}

bool MarketServer::FindStaticGood(const MarketStaticPurchase& purchase, ItemReplicaInfo& item,
                                  uint32_t& price, const MarketLedger::Entry*& sold) const
{
    // A buy-back request names the item the buyer sold; FindId returns that player's newest entry
    // for it.
    if (purchase.IsBuyBack()) {
        sold = soldHere.FindId(purchase.buyerId, purchase.soldItemId);
        if (sold == nullptr)
            return false;
        item = sold->item;
        price = sold->price;
        return true;
    }
    const MarketClient* stock = CurrentStock();
    if (stock == nullptr || purchase.itemIndex >= stock->GetStaticEntries().size())
        return false;
    const MarketStockEntry& good = stock->GetStaticEntries()[purchase.itemIndex];
    item = good.replica;
    price = good.cost;
    return true;
}

const MarketClient* MarketServer::CurrentStock() const
{
    const MarketClient* stock = GameEngine::Get().GetMarketClient(marketId);
    // A client stock rolled from another seed or bracket is treated as absent, which zeroes slot
    // prices and empties the lookups.
    return stock != nullptr && stock->GetSeed() == stockSeed && stock->GetBracket() == levelBracket
               ? stock
               : nullptr;
}

void MarketServer::PutBackOnSale(uint32_t slot)
{
    // Slots beyond the tracked range are already available, so nothing is sent for them.
    if (slot >= slotStatuses.size())
        return;
    slotStatuses[slot] = MarketItemStatus_Available;
    if (GameEngineNetworkInterface* network = GetNetwork())
        network->S2C_MarketItemStatusUpdate(marketId, slot, MarketItemStatus_Available);
}

MarketServer::Valuation MarketServer::GetSalePrice(uint32_t itemId, uint32_t sellerId) const
{
    const auto* item = ObjectManager::Instance().GetObject<Item>(itemId);
    if (item == nullptr)
        return {};
    ItemReplicaInfo replica;
    item->GetItemReplicaInfo(replica);
    // A slot sold in this roll whose item equals the one offered pays back exactly its stock cost
    // and reopens that slot.
    if (const MarketClient* stock = CurrentStock()) {
        for (const MarketStockEntry& entry : stock->GetStockEntries()) {
            if (GetSlotStatus(entry.slot) == MarketItemStatus_Sold && entry.replica == replica)
                return {entry.cost, entry.slot};
        }
    }
    // Next, the seller's newest static purchase of a like item refunds what he paid, and slotLimit
    // marks that no slot reopens.
    if (const MarketLedger::Entry* bought = boughtHere.FindLike(sellerId, replica))
        return {bought->price, slotLimit, bought};
    // Otherwise the item's cost goes, with the record's depreciation and maxPlayerPurchase, to the
    // client's pricing formula.
    return {MarketClient::GetDepreciatedPrice(item->GetItemCost(false), marketDepreciation,
                                              maxPlayerPurchase)};
}

uint32_t MarketServer::GetSlotPrice(uint32_t slot) const
{
    const MarketClient* stock = CurrentStock();
    if (stock == nullptr || slot >= stock->GetStockEntries().size())
        return 0;
    return stock->GetStockEntries()[slot].cost;
}

MarketServer::Refusal MarketServer::WhyNotSold(uint32_t playerId, uint32_t price) const
{
    if (const Refusal refusal = WhyNotTrading(playerId, Deal::Purchase))
        return refusal;
    // A price of 0 means there is nothing to sell; it is refused here as a purse refusal, as is a
    // price above the player's current money.
    if (price == 0 ||
        price > ObjectManager::Instance().GetObject<Player>(playerId)->GetCurrentMoney())
        return {"buys what its player cannot pay for", MarketRefusal::Purse};
    return {};
}

namespace {
// What a refusal says, by the deal, then by what bars it: no one here to trade, or the bar.
constexpr const char* kTradeRefusals[3][4] = {
    {"buys for no player here", "buys for a dead player", "buys from afar",
     "buys from a merchant its player has not spoken to"},
    {"sells for no player here", "sells for a dead player", "sells from afar",
     "sells to a merchant its player has not spoken to"},
    {"sells back for no player here", "sells back for a dead player", "sells back from afar",
     "sells back to a merchant its player has not spoken to"},
};
static_assert(static_cast<int>(NpcMerchant::TradeBar::Unspoken) == 3);
// Each column's word to the player's machine.
constexpr MarketRefusal kTradeRefusalWhy[4] = {MarketRefusal::NoPlayer, MarketRefusal::Dead,
                                               MarketRefusal::Afar, MarketRefusal::Unspoken};
} // namespace

MarketServer::Refusal MarketServer::WhyNotTrading(uint32_t playerId, Deal deal) const
{
    ObjectManager& objects = ObjectManager::Instance();
    const auto* player = objects.GetObject<Player>(playerId);
    const auto* merchant = objects.GetObject<NpcMerchant>(marketId);
    // Rows are indexed by the Deal value, and columns by the trade bar.
    const char* const* says = kTradeRefusals[static_cast<int>(deal)];
    int bar = 0;
    // Column 0 serves both a missing player and a missing merchant; any other bar indexes its own
    // column, with Unspoken at 3.
    if (player != nullptr) {
        switch (const NpcMerchant::TradeBar found = NpcMerchant::WhyNotTrading(merchant, *player)) {
        case NpcMerchant::TradeBar::None:
            return {};
        case NpcMerchant::TradeBar::NoMerchant:
            break;
        default:
            bar = static_cast<int>(found);
        }
    }
    return {says[bar], kTradeRefusalWhy[bar]};
}

MarketServer::Refusal MarketServer::WhyNotBought(uint32_t itemId, uint32_t sellerId,
                                                 uint32_t price) const
{
    if (const Refusal refusal = WhyNotTrading(sellerId, Deal::Sale))
        return refusal;
    // These refusals carry only text; their reason code is the Refusal default.
    if (ObjectManager::Instance().GetObject<Item>(itemId) == nullptr ||
        !ObjectManager::Instance().GetObject<Player>(sellerId)->HasItem(itemId))
        return {"sells what its player does not hold"};
    if (price == 0)
        return {"sells what the market does not buy"};
    return {};
}

void MarketServer::Refuse(uint32_t playerId, const Refusal& refusal)
{
    const int host = ConnectionManager::HostOfId(playerId);
    // A player on the server's own host has no connection to refuse, and a machine that is not the
    // network server sends nothing.
    if (gEngine->IsNetworkServer() && host != ConnectionManager::kServerHost)
        gEngine->GetNetworkConnectionManager().Refuse(host, refusal.text);
}

uint32_t MarketServer::FindHeldCopy(uint32_t slot, uint32_t playerId) const
{
    const MarketClient* stock = CurrentStock();
    const auto* seller = ObjectManager::Instance().GetObject<Player>(playerId);
    if (stock == nullptr || seller == nullptr || slot >= stock->GetStockEntries().size())
        return 0;
    // The id is overwritten for each candidate, so only the item's other fields decide the match.
    ItemReplicaInfo wanted = stock->GetStockEntries()[slot].replica;
    // What he wears too: a purchase may go straight to his body.
    std::vector<uint32_t> holds = seller->GetInventoryItems();
    for (const EquipManagerContainer& worn : seller->GetAttachedItems())
        holds.push_back(worn.itemId);
    for (uint32_t held : holds) {
        const auto* item = ObjectManager::Instance().GetObject<Item>(held);
        if (item == nullptr)
            continue;
        ItemReplicaInfo replica;
        item->GetItemReplicaInfo(replica);
        wanted.id = replica.id;
        // The first match is returned, checking the inventory before the worn items; 0 means no
        // copy was found.
        if (replica == wanted)
            return held;
    }
    return 0;
}

void MarketServer::OnUpdateRequest()
{
    // A pending refresh sends the update anyway.
    if (!refreshPending)
        SendUpdate();
}

bool MarketServer::GetDesignerVariable(const char* name, float& value)
{
    // Each name maps to a PlayerInfo field, read from the snapshot that GetMarketPlayerLevel
    // takes.
    static constexpr struct {
        const char* name;
        uint32_t PlayerInfo::*field;
    } kVariables[] = {
        {"averagePlayerLevel", &PlayerInfo::averagePlayerLevel},
        {"minPlayerLevel", &PlayerInfo::minPlayerLevel},
        {"maxPlayerLevel", &PlayerInfo::maxPlayerLevel},
        {"numberOfPlayers", &PlayerInfo::numberOfPlayers},
        {"gameDifficulty", &PlayerInfo::gameDifficulty},
    };
    for (const auto& variable : kVariables) {
        if (name != nullptr && std::strcmp(name, variable.name) == 0) {
            value = static_cast<float>(playerInfo.*variable.field);
            return true;
        }
    }
    // An unknown or null name yields 0 and false.
    value = 0.0f;
    return false;
}

uint32_t MarketServer::GetMarketPlayerLevel()
{
    // The snapshot is refreshed before the equation runs, so the designer variables reflect the
    // current players.
    GameEngine::Get().GetPlayerInfo(playerInfo);
    if (playerLevelEquation)
        return SaturateToUInt((*playerLevelEquation)());
    return playerInfo.maxPlayerLevel;
}

uint32_t MarketServer::GetLevelBracket(uint32_t level) const
{
    // With thresholds {10, 20}, level 10 gives bracket 1, 15 gives 2 and 25 gives 3; with no
    // thresholds every level is bracket 1.
    for (size_t i = 0; i < bracketThresholds.size(); ++i) {
        if (level <= bracketThresholds[i])
            return static_cast<uint32_t>(i + 1);
    }
    return static_cast<uint32_t>(bracketThresholds.size() + 1);
}

MarketItemStatus MarketServer::GetSlotStatus(uint32_t slot) const
{
    return slot < slotStatuses.size() ? slotStatuses[slot] : MarketItemStatus_Available;
}

GameEngineNetworkInterface* MarketServer::GetNetwork() const
{
    return owner != nullptr ? owner->GetNetworkInterface() : nullptr;
}

bool MarketServer::IsCurrent(uint32_t bracket, uint32_t seed, uint32_t slot) const
{
    // All three must match the current roll; slotLimit bounds every slot index accepted.
    return slot < slotLimit && bracket == levelBracket && seed == stockSeed;
}

int32_t MarketServer::DrawRefreshTime() const
{
    return GameEngine::Get().GetRandomGen().IGenerate(refreshTimeMin, refreshTimeMax);
}

void MarketServer::NewRandomSeed()
{
    uint32_t seed = stockSeed;
    // Up to kNewSeedTries draws look for a seed other than the current one, so clients see a new
    // roll; if every draw repeats, the old seed stays.
    for (int attempt = 0; attempt < kNewSeedTries && seed == stockSeed; ++attempt)
        seed = static_cast<uint32_t>(GameEngine::Get().GetRandomSeed());
    stockSeed = seed;
}

void MarketServer::Refresh()
{
    // Every slot sale, sold-item record and purchase record belongs to the roll being replaced.
    slotStatuses.clear();
    soldHere.Clear();
    boughtHere.Clear();
    NewRandomSeed();
    SendUpdate();
}

void MarketServer::SendUpdate()
{
    std::vector<uint32_t> soldSlots;
    // Sold slots are listed by index; slots past the tracked range are all available and are left
    // out.
    for (size_t slot = 0; slot < slotStatuses.size(); ++slot) {
        if (slotStatuses[slot] != MarketItemStatus_Available)
            soldSlots.push_back(static_cast<uint32_t>(slot));
    }
    if (GameEngineNetworkInterface* network = GetNetwork())
        network->S2C_MarketUpdate(marketId, marketName, levelBracket, stockSeed, soldSlots);
}

} // namespace GAME
