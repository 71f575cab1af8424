#include "host/route/HeroTrade.h"

#include "characters/NpcMerchant.h"
#include "characters/Player.h"
#include "core/ShownName.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "host/HostSamples.h"
#include "host/route/PeopleReport.h"
#include "items/Item.h"
#include "items/MarketClient.h"
#include "items/MarketQuickSale.h"

#include <cmath>
#include <vector>

namespace GAME {

std::string HeroTrade::WhyNot(const Player& hero, uint32_t merchant, const Labeller& label)
{
    const auto* keeper = ObjectManager::Instance().GetObject<NpcMerchant>(merchant);
    // A merchant whose market this machine does not show is none to trade with.
    if (GameEngine::Get().GetMarketClient(merchant) == nullptr)
        keeper = nullptr;
    switch (NpcMerchant::WhyNotTrading(keeper, hero)) {
    case NpcMerchant::TradeBar::None:
        return {};
    case NpcMerchant::TradeBar::Dead:
        return "the hero is dead";
    case NpcMerchant::TradeBar::NoMerchant:
        return label(merchant) + " keeps no market";
    case NpcMerchant::TradeBar::Afar:
        break;
    case NpcMerchant::TradeBar::Unspoken:
        return "the hero has not spoken to " + label(merchant);
    }
    const float distance = gEngine->GetWorld()->GetDistance(keeper->GetCoords().GetPosition(),
                                                            hero.GetCoords().GetPosition());
    return label(merchant) + " is " +
           (std::isfinite(distance) ? HostSamples::OneDecimal(distance) + " m away"
                                    : std::string("in another world"));
}

std::string HeroTrade::Buy(const Player& hero, MarketClient& market, uint32_t merchant,
                           const Labeller& label)
{
    bought = false;
    // Copied: a purchase changes the lists it is read from. The stock, then the fixed goods,
    // which every machine of a session lists alike.
    std::vector<MarketStockEntry> wares = market.GetStockEntries();
    wares.insert(wares.end(), market.GetStaticEntries().begin(), market.GetStaticEntries().end());
    for (const MarketStockEntry& entry : wares) {
        if (!market.IsItemAffordable(entry.itemId))
            continue;
        const uint32_t copyBefore = market.GetBoughtCopy(entry.itemId);
        if (!market.PlayerPurchaseRequest(entry.itemId))
            return {};
        awaited = {merchant, entry.itemId, copyBefore, entry.cost,
                   ShownName(PeopleReport::Stem(entry.replica.baseName))};
        return Answer(hero);
    }
    return "bought nothing, the hero can afford nothing " + label(merchant) + " sells";
}

std::string HeroTrade::Sell(const Player& hero, const MarketClient& market, uint32_t merchant,
                            const std::vector<uint32_t>& held, const Labeller& label)
{
    sold = false;
    for (auto id = held.rbegin(); id != held.rend(); ++id) {
        const auto* item = ObjectManager::Instance().GetObject<Item>(*id);
        if (item == nullptr || !hero.HasItem(*id) || market.GetSalePrice(*id) == 0)
            continue;
        // Named before it goes: the sale destroys it.
        const std::string what = ShownName(PeopleReport::Stem(item->GetObjectName()));
        const uint32_t before = hero.GetCurrentMoney();
        const MarketClient::SaleTally tally = market.GetSaleTally();
        // A potion hidden in a stack is not reached: the stack's top, older, sells it.
        const uint32_t items = SellHeldItemToMarket(merchant, *id);
        if (items == 0)
            continue;
        if (market.GetAwaitedSaleCount() == 0) {
            sold = true;
            return SoldLine(hero, what, items, hero.GetCurrentMoney() - before);
        }
        awaited = {merchant, *id, 0, 0, what, true, tally.items, tally.gold};
        return {};
    }
    return "sold nothing, the hero holds nothing " + label(merchant) + " buys";
}

std::string HeroTrade::SoldLine(const Player& hero, const std::string& what, uint32_t items,
                                uint64_t gold)
{
    std::string line = "sold " + what;
    if (items > 1)
        line += " and the " + std::to_string(items - 1) + " stacked behind it";
    return line + " for " + std::to_string(gold) + " gold, " +
           std::to_string(hero.GetCurrentMoney()) + " left";
}

std::string HeroTrade::AnswerSale(const Player& hero, const MarketClient* market)
{
    if (market != nullptr && market->GetAwaitedSaleCount() != 0)
        return {};
    const Awaited answered = awaited;
    awaited = {};
    const MarketClient::SaleTally tally =
        market != nullptr ? market->GetSaleTally()
                          : MarketClient::SaleTally{answered.soldBefore, answered.goldBefore};
    const uint32_t items = tally.items - answered.soldBefore;
    sold = items != 0;
    if (!sold)
        return "sold nothing, the market would not buy " + answered.what;
    return SoldLine(hero, answered.what, items, tally.gold - answered.goldBefore);
}

std::string HeroTrade::Answer(const Player& hero)
{
    const MarketClient* market = GameEngine::Get().GetMarketClient(awaited.merchant);
    if (awaited.selling)
        return AnswerSale(hero, market);
    if (awaited.merchant == 0 || (market != nullptr && market->GetItemStatus(awaited.itemId) ==
                                                           MarketItemStatus_PurchasePending))
        return {};
    const uint32_t copy = market != nullptr ? market->GetBoughtCopy(awaited.itemId) : 0;
    // A client's copy comes from the server a moment after its word: until it is in his bag the
    // purchase is not done, and his next order waits for it as it would alone. A copy the
    // server never makes is waited for no longer than a while.
    const bool made = copy != 0 && copy != awaited.copyBefore;
    if (made && !hero.HasItem(copy) && ++awaited.bagFrames < kBagFrames)
        return {};
    bought = made;
    const Awaited answered = awaited;
    awaited = {};
    if (!bought)
        return "bought nothing, the market would not sell " + answered.what;
    return "bought " + answered.what + " for " + std::to_string(answered.cost) + " gold, " +
           std::to_string(hero.GetCurrentMoney()) + " left";
}

} // namespace GAME
