/*
 * Carries out the market's trades for the main player: prices, purchases, sales, buy-backs and the
 * text the interface shows for them. A purchase or sale starts in PlayerPurchaseRequest or
 * PlayerSaleRequest; without a session it completes at once through CompleteStaticPurchase or
 * FinishSale, and in a session the slot or good goes pending (or the sale waits in awaitedSales)
 * until an S2C_ handler completes or undoes it. Every lookup goes through Find, which searches the
 * stock, then the fixed goods, then the sold items, so an id listed in more than one resolves to
 * the first. Close ends a visit by forgetting which stock copies and fixed goods were bought.
 */
#include "items/MarketClient.h"

#include "characters/Player.h"
#include "core/DialogManager.h"
#include "core/GameTextLine.h"
#include "core/Saturate.h"
#include "engine/Engine.h"
#include "engine/LocalizationManager.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "items/MarketQuickSale.h"
#include "multiplayer/GameEngineNetworkInterface.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace GAME {

namespace {

// The source tag that every DestroyObjectEx call in this file passes, with the line it is called
// from.
constexpr const char* kMarketClientTradeSource = "Project/Game/MarketClientTrade";

// c + trunc(c * percent / 100), never wrapping: a price percentage is a designer's figure.
uint32_t AddPercent(uint32_t value, float percent)
{
    const double base = value;
    // For example, 999 at 12.5 gives 999 + trunc(124.875) = 1123, and at -12.5 gives 999 +
    // trunc(-124.875) = 875, since trunc rounds toward zero.
    return SaturateToUInt(base + std::trunc(base * percent * 0.01));
}

// A null sack counts as empty, so Open can ask about any type.
size_t ItemCount(const InventorySack* sack)
{
    return sack != nullptr ? sack->GetInventory().size() : 0;
}

void AddTradeLine(std::vector<GameTextLine>& lines, const std::wstring& text)
{
    lines.emplace_back(GameTextClass::Default, text, false);
}

} // namespace

// The market's cost adjustment is added to the item's cost, e.g. 1000 at 15 percent sells for
// 1150.
uint32_t MarketClient::GetBuyPrice(uint32_t cost) const
{
    return AddPercent(cost, marketCostAdjustment);
}

// The ids are kept whether or not the requested sack is used.
void MarketClient::Open(Market_TypeEnum& type, const Vec2& ids)
{
    openIds = ids;
    // Open writes back into `type`, so a caller asking for an empty sack is shown another one.
    if (ItemCount(GetInventorySack(type)) != 0)
        return;
    // Falls back to the fullest of the four category sacks; ties keep the earlier one because the
    // test is strict, so with all four empty it stays General.
    Market_TypeEnum best = Market_General;
    for (Market_TypeEnum next : {Market_MeleeWeapons, Market_RangedWeapons, Market_Armor}) {
        if (ItemCount(GetInventorySack(next)) > ItemCount(GetInventorySack(best)))
            best = next;
    }
    type = best;
}

// boughtItems is kept, but FindBoughtEntry also needs the entry's bought mark, so after Close a
// stock copy sells back at the depreciated price rather than for a refund.
void MarketClient::Close()
{
    for (MarketStockEntry& entry : stockEntries)
        entry.bought = false;
    staticPurchases.clear();
}

// An unlisted item, and the id 0, report status 0.
MarketItemStatus MarketClient::GetItemStatus(uint32_t itemId) const
{
    const MarketStockEntry* entry = FindEntry(itemId);
    return entry != nullptr ? entry->status : MarketItemStatus(0);
}

uint32_t MarketClient::GetItemCost(uint32_t itemId) const
{
    const MarketStockEntry* entry = FindEntry(itemId);
    return entry != nullptr ? entry->cost : 0;
}

// Needs a listed entry with a nonzero cost, so a true result also means the item is in one of the
// three lists and a main player exists.
bool MarketClient::IsItemAffordable(uint32_t itemId) const
{
    const Player* player = GetMainPlayer();
    const uint32_t cost = GetItemCost(itemId);
    return GetItemStatus(itemId) == MarketItemStatus_Available && cost != 0 && player != nullptr &&
           cost <= player->GetCurrentMoney();
}

bool MarketClient::PlayerPurchaseRequest(uint32_t itemId)
{
    if (GetItemStatus(itemId) != MarketItemStatus_Available) {
        ShowError("tagMarketError03");
        return false;
    }
    if (!IsItemAffordable(itemId)) {
        ShowError("tagMarketError01");
        return false;
    }
    // The player is not null here, because IsItemAffordable already required him.
    Player* player = GetMainPlayer();
    const Item* item = ObjectManager::Instance().GetObject<Item>(itemId);
    if (item == nullptr || !player->IsInventorySpaceAvailable(item)) {
        player->PlayInventoryFullSound();
        ShowError("tagMarketError02");
        return false;
    }
    // found.entry is set because the item passed IsItemAffordable, which only holds for an item
    // Find can locate.
    const Found found = Find(itemId);
    MarketStockEntry& entry = *found.entry;
    GameEngineNetworkInterface* network = GetNetwork();
    // Cleared on every new request, so GetLastRefusal only reports a refusal of this request.
    lastRefusal = MarketRefusal::Market;
    switch (found.list) {
    case EntryList::Stock:
        // The stock slot stays pending until the server confirms or denies it; the bracket and
        // seed let the server rebuild the same stock and check the slot.
        entry.status = MarketItemStatus_PurchasePending;
        if (network != nullptr)
            network->C2S_MarketPurchaseRequest(marketId, levelBracket, stockSeed, entry.slot,
                                               player->GetObjectId());
        break;
    case EntryList::Static:
    case EntryList::Sold:
        // In a session the server's market sells these too, and prices them.
        if (!gEngine->IsNetworkEnabled()) {
            CompleteStaticPurchase(found, entry.cost, false);
            break;
        }
        if (network == nullptr)
            return false;
        // A fixed good is named by its index in staticEntries and a buy-back by the id of the item
        // originally sold, which is the id its entry's replica keeps.
        entry.status = MarketItemStatus_PurchasePending;
        network->C2S_MarketStaticPurchaseRequest(
            marketId,
            {levelBracket, stockSeed, found.list == EntryList::Static ? entry.slot : 0,
             found.list == EntryList::Sold ? entry.replica.id : 0, player->GetObjectId()});
        break;
    case EntryList::None:
        return false;
    }
    // The sound plays when the request is made, not when the server confirms.
    GameEngine::Get().PlayMarketPurchaseSound();
    return true;
}

// Every path restores the entry to Available, so a fixed good can be bought again without limit.
void MarketClient::CompleteStaticPurchase(Found found, uint32_t price, bool paid)
{
    const uint32_t displayed = found.entry->itemId;
    found.entry->status = MarketItemStatus_Available;
    // With `paid` the server already charged the buyer, so CompletePurchase takes 0; the price is
    // still recorded so that selling the copy back refunds it.
    staticPurchases[CompletePurchase(found.entry->replica, paid ? 0 : price)] = {price, displayed};
    // Bought back, it is no longer among the sold.
    if (found.list == EntryList::Sold)
        RemoveSoldEntry(displayed);
}

void MarketClient::S2C_MarketStaticPurchaseConfirmation(const MarketStaticPurchase& purchase,
                                                        uint32_t price)
{
    // Runs before the buyer check because every machine's copy of the buyer pays, not only the
    // buyer's own machine.
    PayForPurchase(purchase.buyerId, price);
    if (purchase.buyerId == 0 || purchase.buyerId != GetMainPlayerId())
        return;
    // A confirmation for another bracket or seed finds no entry, so a copy is only made from the
    // stock it was bought in.
    const Found found = FindStatic(purchase);
    if (found.entry != nullptr)
        CompleteStaticPurchase(found, price, true);
}

void MarketClient::S2C_MarketStaticPurchaseDenied(const MarketStaticPurchase& purchase,
                                                  MarketRefusal why)
{
    // Denials for other players are ignored on this machine.
    if (purchase.buyerId == 0 || purchase.buyerId != GetMainPlayerId())
        return;
    lastRefusal = why;
    const Found found = FindStatic(purchase);
    if (found.entry != nullptr)
        found.entry->status = MarketItemStatus_Available;
    ShowError("tagMarketError03");
}

MarketClient::Found MarketClient::FindStatic(const MarketStaticPurchase& purchase)
{
    // A purchase made against an earlier roll of the stock matches nothing.
    if (purchase.level != levelBracket || purchase.seed != stockSeed)
        return {};
    if (!purchase.IsBuyBack())
        return purchase.itemIndex < staticEntries.size()
                   ? Found{EntryList::Static, &staticEntries[purchase.itemIndex]}
                   : Found{};
    // A buy-back matches by the original sold item's id, which KeepSoldItem stored in the entry's
    // replica.
    for (MarketStockEntry& entry : soldEntries) {
        if (entry.replica.id == purchase.soldItemId)
            return {EntryList::Sold, &entry};
    }
    return {};
}

// Returns true once the sale is done or asked of the server; false when it is refused here or
// there is no network in a session.
bool MarketClient::PlayerSaleRequest(uint32_t itemId, bool silent)
{
    Player* player = GetMainPlayer();
    // What the player does not hold is not his to sell: a stock item on display, a copy
    // already sold, an id made up by a caller would each pay gold from nothing.
    if (player == nullptr || !player->HasItem(itemId) || IsSaleAwaited(itemId)) {
        gEngine->Log(Engine::LogRuntime, "MarketClient: the main player holds no item %u to sell",
                     itemId);
        ShowError("tagMarketError04");
        return false;
    }
    // A copy bought this visit sells for its purchase price; anything else sells for the
    // depreciated value, which is 0 for an item that no longer exists.
    const uint32_t price = GetSalePrice(itemId);
    if (price == 0) {
        ShowError("tagMarketError04");
        return false;
    }
    ItemReplicaInfo replica;
    const Item* item = ObjectManager::Instance().GetObject<Item>(itemId);
    if (item != nullptr)
        item->GetItemReplicaInfo(replica);
    const MarketStockEntry* bought = FindBoughtEntry(itemId);
    // Only an item sold outright is displayed for buy-back; a stock copy sold back or a fixed good
    // bought here is not.
    const bool shown = item != nullptr && bought == nullptr && staticPurchases.count(itemId) == 0;
    GameEngineNetworkInterface* network = GetNetwork();
    // The server's market pays, on every machine at once.
    if (gEngine->IsNetworkEnabled()) {
        if (network == nullptr)
            return false;
        // A stack's potions are asked together: the refusal of any is why.
        if (awaitedSales.empty())
            lastRefusal = MarketRefusal::Market;
        // The replica is captured now, because the item may be gone by the time the confirmation
        // arrives.
        awaitedSales[itemId] = {replica, silent, shown};
        network->C2S_MarketSaleRequest(marketId, itemId, player->GetObjectId());
        return true;
    }
    // Without a session the gold comes at once; the item itself is not taken here.
    player->AddMoney(price);
    // A stock copy sold back also tells the server, so the slot it was bought from is freed there.
    if (bought != nullptr && network != nullptr)
        network->C2S_MarketSellBack(marketId, levelBracket, stockSeed, bought->slot,
                                    GetMainPlayerId());
    FinishSale(itemId, replica, price, silent, shown);
    return true;
}

// Removes the item from whichever bought-map holds it, trying boughtItems first, and counts it in
// the tally.
void MarketClient::FinishSale(uint32_t itemId, const ItemReplicaInfo& replica, uint32_t price,
                              bool silent, bool shown)
{
    if (shown)
        KeepSoldItem(replica, price);
    if (!silent)
        GameEngine::Get().PlayMarketSaleSound();
    if (boughtItems.erase(itemId) == 0)
        staticPurchases.erase(itemId);
    ++saleTally.items;
    saleTally.gold += price;
}

// The market's own machine took the item from its copy of the seller and paid him before it
// confirmed; every other machine's copy of him gives it up and is paid as the word comes.
void MarketClient::S2C_MarketSaleConfirmation(uint32_t itemId, uint32_t sellerId, uint32_t price)
{
    // Only the seller's own machine finishes the sale; the rest of this handler runs on every
    // client.
    const auto awaited = awaitedSales.find(itemId);
    if (sellerId != 0 && sellerId == GetMainPlayerId() && awaited != awaitedSales.end()) {
        const AwaitedSale sale = std::move(awaited->second);
        awaitedSales.erase(awaited);
        FinishSale(itemId, sale.replica, price, sale.silent, sale.shown);
    }
    auto* seller = ObjectManager::Instance().GetObject<Player>(sellerId);
    // On the server, or playing alone, the seller was already paid and lost the item, so nothing
    // more is done.
    if (seller == nullptr || (gGameEngine != nullptr && gGameEngine->IsServerOrSingle()))
        return;
    if (seller->HasItem(itemId)) {
        ObjectManager& objects = ObjectManager::Instance();
        seller->TakeItemFromCharacter(itemId);
        objects.DestroyObjectEx(objects.GetObject<Item>(itemId), kMarketClientTradeSource,
                                __LINE__);
    }
    seller->AddMoney(price);
}

// The item stays his: back where his hand found it.
void MarketClient::S2C_MarketSaleDenied(uint32_t itemId, uint32_t sellerId, MarketRefusal why)
{
    // Only a sale this machine is still waiting for is undone; a repeated denial finds nothing to
    // erase.
    if (sellerId == 0 || sellerId != GetMainPlayerId() || awaitedSales.erase(itemId) == 0)
        return;
    lastRefusal = why;
    ReturnUnsoldItem(itemId);
    ShowError("tagMarketError04");
}

uint32_t MarketClient::GetSalePrice(uint32_t itemId) const
{
    // The order matters: a refund for a stock copy, then for a fixed good or buy-back, then the
    // depreciated value.
    if (const MarketStockEntry* bought = FindBoughtEntry(itemId))
        return bought->cost;
    const auto paid = staticPurchases.find(itemId);
    if (paid != staticPurchases.end())
        return paid->second.price;
    const Item* item = ObjectManager::Instance().GetObject<Item>(itemId);
    if (item == nullptr)
        return 0;
    return GetDepreciatedPrice(item->GetItemCost(false), marketDepreciation, maxPlayerPurchase);
}

uint32_t MarketClient::GetDepreciatedPrice(uint32_t cost, float depreciation,
                                           int32_t maxPlayerPurchase)
{
    // For example, cost 1000 at 60 percent depreciation gives 400, and a cap of 300 lowers it to
    // 300.
    const uint32_t price = AddPercent(cost, -depreciation);
    return maxPlayerPurchase != 0 ? std::min(price, SaturateToUInt(maxPlayerPurchase)) : price;
}

void MarketClient::CreateUIPlayerBuyText(uint32_t itemId, std::vector<GameTextLine>& lines) const
{
    const LocalizationManager& texts = LocalizationManager::Instance();
    // Anything not Available, a pending slot included, is labelled sold.
    if (GetItemStatus(itemId) != MarketItemStatus_Available) {
        AddTradeLine(lines, texts.Format("Sold"));
        return;
    }
    const bool affordable = IsItemAffordable(itemId);
    const char* tag = affordable ? "MarketCostAffordable" : "MarketCostTooExpensive";
    // A sold item offered back uses the previous-transaction wording, priced at what it fetched.
    if (IsSoldEntry(itemId))
        tag = affordable ? "MarketCostPreviousTransaction"
                         : "MarketCostPreviousTransactionTooExpensive";
    AddTradeLine(lines, texts.Format(tag, GetItemCost(itemId)));
}

void MarketClient::CreateUIPlayerSellText(uint32_t itemId, std::vector<GameTextLine>& lines) const
{
    const LocalizationManager& texts = LocalizationManager::Instance();
    const uint32_t price = GetSalePrice(itemId);
    // A stock copy bought this visit is labelled with its refund, even if that is 0.
    if (FindBoughtEntry(itemId) != nullptr)
        AddTradeLine(lines, texts.Format("MarketValuePreviousTransaction", price));
    else if (price == 0)
        AddTradeLine(lines, texts.Format("CanNotBeSoldHere"));
    else
        AddTradeLine(lines, texts.Format("MarketValue", price));
}

uint32_t MarketClient::GetBoughtCopy(uint32_t displayedId) const
{
    uint32_t newest = 0;
    // std::map iterates in ascending id order, so the last match is the largest copy id.
    for (const auto& [copy, displayed] : boughtItems) {
        if (displayed == displayedId)
            newest = copy;
    }
    // The result is the largest matching copy id across both maps.
    for (const auto& [copy, purchase] : staticPurchases) {
        if (purchase.displayedId == displayedId)
            newest = std::max(newest, copy);
    }
    return newest;
}

// Searches stock, fixed goods and sold items in that order and returns the first entry whose
// displayed item id matches.
MarketClient::Found MarketClient::Find(uint32_t itemId)
{
    for (auto [list, entries] :
         {std::pair{EntryList::Stock, &stockEntries}, std::pair{EntryList::Static, &staticEntries},
          std::pair{EntryList::Sold, &soldEntries}}) {
        for (MarketStockEntry& entry : *entries) {
            if (entry.itemId == itemId)
                return {list, &entry};
        }
    }
    return {};
}

const MarketStockEntry* MarketClient::FindEntry(uint32_t itemId) const
{
    // Id 0 is never looked up.
    return itemId != 0 ? const_cast<MarketClient*>(this)->Find(itemId).entry : nullptr;
}

bool MarketClient::IsSoldEntry(uint32_t itemId) const
{
    return const_cast<MarketClient*>(this)->Find(itemId).list == EntryList::Sold;
}

const MarketStockEntry* MarketClient::FindBoughtEntry(uint32_t copyId) const
{
    const auto bought = boughtItems.find(copyId);
    const Item* copy = ObjectManager::Instance().GetObject<Item>(copyId);
    // The copy must still exist for its current replica to be compared.
    if (bought == boughtItems.end() || copy == nullptr)
        return nullptr;
    ItemReplicaInfo replica;
    copy->GetItemReplicaInfo(replica);
    // Only the first stock entry for the displayed item is checked, and it counts only while it is
    // still marked bought and its replica equals the copy's.
    for (const MarketStockEntry& entry : stockEntries) {
        if (entry.itemId == bought->second)
            return entry.bought && entry.replica == replica ? &entry : nullptr;
    }
    return nullptr;
}

// Returns 0 without charging when there is no main player.
uint32_t MarketClient::CompletePurchase(const ItemReplicaInfo& replica, uint32_t cost)
{
    Player* player = GetMainPlayer();
    if (player == nullptr)
        return 0;
    player->SubtractMoney(cost);
    ItemReplicaInfo copy = replica;
    // The copy gets a fresh object id, so the displayed item stays in the market.
    copy.id = ObjectManager::Instance().CreateObjectID();
    GameEngine::Get().CreateItemForCharacter(player->GetObjectId(), player->GetCoords(), copy,
                                             nullptr);
    return copy.id;
}

// Takes the displayed copy out of the fifth sack and destroys it; the sold entry's replica still
// names the item originally sold.
void MarketClient::RemoveSoldEntry(uint32_t itemId)
{
    sacks[kSackCount - 1].RemoveItem(itemId);
    const auto found = std::find_if(soldEntries.begin(), soldEntries.end(),
                                    [itemId](const auto& entry) { return entry.itemId == itemId; });
    if (found == soldEntries.end())
        return;
    soldEntries.erase(found);
    ObjectManager& objects = ObjectManager::Instance();
    objects.DestroyObjectEx(objects.GetObject<Item>(itemId), kMarketClientTradeSource, __LINE__);
}

void MarketClient::KeepSoldItem(const ItemReplicaInfo& sold, uint32_t price)
{
    ItemReplicaInfo replica = sold;
    // The displayed copy is made without the sold item's id, so it is an object apart from the one
    // sold.
    replica.id = 0;
    Item* copy = Item::CreateItem(replica);
    if (copy == nullptr)
        return;
    InventorySack& sack = sacks[kSackCount - 1];
    // The oldest sales make room; an empty sack that still cannot hold the copy keeps nothing.
    while (!sack.IsSpaceForItem(copy) && sack.GetFirstItem() != 0)
        RemoveSoldEntry(sack.GetFirstItem());
    // If the copy still does not fit, it is destroyed and the sale leaves nothing to buy back.
    if (!sack.AddItem(copy, true)) {
        ObjectManager::Instance().DestroyObjectEx(copy, kMarketClientTradeSource, __LINE__);
        return;
    }
    MarketStockEntry entry;
    // Slot numbers follow the number of entries when the copy was added, not a fixed position.
    entry.slot = static_cast<uint32_t>(soldEntries.size());
    entry.itemId = copy->GetObjectId();
    entry.cost = price;
    // Its id names the item sold, which a buy-back asks the market for.
    entry.replica = sold;
    soldEntries.push_back(std::move(entry));
}

// The tag is passed to the dialog manager as a market notice, not displayed as it stands.
void MarketClient::ShowError(const char* tag) const
{
    GameEngine::Get().GetDialogManager().AddDialog(DialogManager::DialogNotice, false,
                                                   DialogManager::PartyMarket, std::string(tag),
                                                   false, 0u, false);
}

} // namespace GAME
