/*
 * Asks a merchant's market to sell to the hero or buy from him, and turns the result into one line
 * of text. When the market does not settle at once, Buy and Sell store the request in `awaited`.
 * Answer is then called once a frame until it returns a line. It gives up after kAnswerFrames
 * calls, and for a purchase it also waits up to kBagFrames calls for the bought copy to reach the
 * hero. `bought` and `sold` record whether the last answered request made a trade. WhyNot says
 * beforehand whether trading is possible at all.
 */
#include "host/route/HeroTrade.h"

#include "characters/NpcMerchant.h"
#include "characters/Player.h"
#include "core/ShownName.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "host/route/PeopleReport.h"
#include "items/Item.h"
#include "items/MarketClient.h"
#include "items/MarketQuickSale.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace GAME {

namespace {
// A distance past `reach` as the rule reads it: to the tenth, or as finely as it takes for the
// figure to read past the reach (6.03, never 6.0).
std::string PastReach(float distance, float reach)
{
    char text[48];
    // Example: distance 6.03 and reach 6.0. "%.1f" gives "6.0", which is not past 6.0, so "%.2f"
    // gives "6.03", which is. If even nine decimals never exceed the reach, the nine-decimal text
    // is returned.
    for (int decimals = 1; decimals <= 9; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(distance));
        if (std::strtod(text, nullptr) > static_cast<double>(reach))
            break;
    }
    return text;
}
} // namespace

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
        // Only Afar falls through to the distance text; every other case returns above.
        break;
    case NpcMerchant::TradeBar::Unspoken:
        return "the hero has not spoken to " + label(merchant);
    }
    // A non-finite distance is told as "in another world" instead of a number.
    const float distance = gEngine->GetWorld()->GetDistance(keeper->GetCoords().GetPosition(),
                                                            hero.GetCoords().GetPosition());
    return label(merchant) + " is " +
           (std::isfinite(distance) ? PastReach(distance, NpcMerchant::kMarketReach) + " m away"
                                    : std::string("in another world"));
}

std::string HeroTrade::Buy(const Player& hero, MarketClient& market, uint32_t merchant,
                           const Labeller& label)
{
    // Cleared first, so HasBought is false when the request ends without a purchase answered.
    bought = false;
    // Copied: a purchase changes the lists it is read from. The stock, then the fixed goods,
    // which every machine of a session lists alike.
    std::vector<MarketStockEntry> wares = market.GetStockEntries();
    wares.insert(wares.end(), market.GetStaticEntries().begin(), market.GetStaticEntries().end());
    // Wares are tried in order, stock before fixed goods. The loop stops at the first affordable
    // one whether its request is accepted or refused; it never tries a second.
    for (const MarketStockEntry& entry : wares) {
        if (!market.IsItemAffordable(entry.itemId))
            continue;
        // The copy recorded before the request lets Answer tell a new copy of this item from one
        // bought earlier.
        const uint32_t copyBefore = market.GetBoughtCopy(entry.itemId);
        // A refusal by the market window sets nothing awaited and returns an empty line.
        if (!market.PlayerPurchaseRequest(entry.itemId))
            return {};
        awaited = {merchant,
                   entry.itemId,
                   copyBefore,
                   entry.cost,
                   ShownName(PeopleReport::Stem(entry.replica.baseName)),
                   label(merchant)};
        // Answer runs at once, so a market that settles immediately gives its line now. Otherwise
        // the line is empty and the wait goes on in later frames.
        return Answer(hero);
    }
    return "bought nothing, the hero can afford nothing " + label(merchant) + " sells";
}

std::string HeroTrade::Sell(const Player& hero, const MarketClient& market, uint32_t merchant,
                            const std::vector<uint32_t>& held, const Labeller& label)
{
    sold = false;
    // Walking `held` backwards offers the newest item first.
    for (auto id = held.rbegin(); id != held.rend(); ++id) {
        const auto* item = ObjectManager::Instance().GetObject<Item>(*id);
        // Skips items that no longer exist, that the hero no longer holds, or that the market
        // prices at 0.
        if (item == nullptr || !hero.HasItem(*id) || market.GetSalePrice(*id) == 0)
            continue;
        // Named before it goes: the sale destroys it.
        const std::string what = ShownName(PeopleReport::Stem(item->GetObjectName()));
        // Money and the market's sale tally are read before selling, so the gold earned and the
        // items sold come out as differences afterwards.
        const uint32_t before = hero.GetCurrentMoney();
        const MarketClient::SaleTally tally = market.GetSaleTally();
        // A potion hidden in a stack is not reached: the stack's top, older, sells it.
        const uint32_t items = SellHeldItemToMarket(merchant, *id);
        // Nothing sold from this item: the next older one is tried.
        if (items == 0)
            continue;
        // With no sale left awaited, the market settled at once. Otherwise the tally taken before
        // the sale is stored for AnswerSale to compare.
        if (market.GetAwaitedSaleCount() == 0) {
            sold = true;
            return SoldLine(hero, what, items, hero.GetCurrentMoney() - before);
        }
        awaited = {merchant, *id, 0, 0, what, label(merchant), true, tally.items, tally.gold};
        return {};
    }
    return "sold nothing, the hero holds nothing " + label(merchant) + " buys";
}

std::string HeroTrade::SoldLine(const Player& hero, const std::string& what, uint32_t items,
                                uint64_t gold)
{
    std::string line = "sold " + what;
    // Example: items 3 reads "sold X and the 2 stacked behind it for ...".
    if (items > 1)
        line += " and the " + std::to_string(items - 1) + " stacked behind it";
    return line + " for " + std::to_string(gold) + " gold, " +
           std::to_string(hero.GetCurrentMoney()) + " left";
}

std::string HeroTrade::AnswerSale(const Player& hero, const MarketClient* market)
{
    // Nothing is answered while the market still awaits sales.
    if (market != nullptr && market->GetAwaitedSaleCount() != 0)
        return {};
    const Awaited answered = awaited;
    awaited = {};
    // Without a market client the stored tally is used, so `items` is 0 and the sale is told as
    // not made.
    const MarketClient::SaleTally tally =
        market != nullptr ? market->GetSaleTally()
                          : MarketClient::SaleTally{answered.soldBefore, answered.goldBefore};
    // Example: soldBefore 5 and a tally of 7 gives 2 items sold.
    const uint32_t items = tally.items - answered.soldBefore;
    sold = items != 0;
    if (!sold)
        return "sold nothing, " + Refused(market, answered);
    return SoldLine(hero, answered.what, items, tally.gold - answered.goldBefore);
}

std::string HeroTrade::Refused(const MarketClient* market, const Awaited& asked)
{
    const std::string held = " as the server holds him";
    // With no market client the reason is taken as Market, the generic refusal worded below.
    switch (market != nullptr ? market->GetLastRefusal() : MarketRefusal::Market) {
    case MarketRefusal::Market:
        break;
    case MarketRefusal::NoPlayer:
        return "the server holds no such hero";
    case MarketRefusal::Dead:
        return "the hero is dead" + held;
    case MarketRefusal::Afar:
        return asked.who + " is too far from the hero" + held;
    case MarketRefusal::Unspoken:
        return "the hero has not spoken to " + asked.who + held;
    case MarketRefusal::Purse:
        return "the hero cannot pay for " + asked.what + held;
    }
    return (asked.selling ? "the market would not buy " : "the market would not sell ") +
           asked.what;
}

std::string HeroTrade::Answer(const Player& hero)
{
    // Each call while something is awaited counts one frame. On the 1801st call the wait is
    // dropped with a "never answered" line, whatever the market later says.
    if (awaited.merchant != 0 && ++awaited.frames > kAnswerFrames) {
        const Awaited unanswered = awaited;
        awaited = {};
        return (unanswered.selling ? "sold nothing, " : "bought nothing, ") +
               std::string("the market never answered");
    }
    const MarketClient* market = GameEngine::Get().GetMarketClient(awaited.merchant);
    if (awaited.selling)
        return AnswerSale(hero, market);
    // Nothing awaited, or the purchase still pending: an empty line, so the caller asks again next
    // frame.
    if (awaited.merchant == 0 || (market != nullptr && market->GetItemStatus(awaited.itemId) ==
                                                           MarketItemStatus_PurchasePending))
        return {};
    // With no market client the copy is 0, so the purchase is told as not made.
    const uint32_t copy = market != nullptr ? market->GetBoughtCopy(awaited.itemId) : 0;
    // A client's copy comes from the server a moment after its word: until it is in his bag the
    // purchase is not done, and his next order waits for it as it would alone. A copy the
    // server never makes is waited for no longer than a while.
    const bool made = copy != 0 && copy != awaited.copyBefore;
    // Waits while the copy is not in the hero's bag. bagFrames is incremented before the test, so
    // after 299 waiting calls the purchase is told as bought even if the copy never arrived.
    if (made && !hero.HasItem(copy) && ++awaited.bagFrames < kBagFrames)
        return {};
    bought = made;
    const Awaited answered = awaited;
    awaited = {};
    if (!bought)
        return "bought nothing, " + Refused(market, answered);
    return "bought " + answered.what + " for " + std::to_string(answered.cost) + " gold, " +
           std::to_string(hero.GetCurrentMoney()) + " left";
}

} // namespace GAME
