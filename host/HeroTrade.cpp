/*
 * Handles a hero's trade with a merchant's market for a route. WhyNot checks in turn that the hero
 * lives, the merchant keeps a market, is within reach and is chatting with him. Buy asks for the
 * first affordable item and keeps it as awaited, then calls Answer at once. Answer settles the
 * wait when the item is no longer pending, judging a purchase by whether the item's bought copy
 * changed since the request; until then it returns empty and IsAwaiting stays true, so a caller
 * asks again on later frames.
 */
#include "host/HeroTrade.h"

#include "characters/NpcMerchant.h"
#include "characters/Player.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "host/HostSamples.h"
#include "host/PeopleReport.h"
#include "host/ShownName.h"
#include "items/MarketClient.h"

#include <cmath>
#include <vector>

namespace GAME {

std::string HeroTrade::WhyNot(const Player& hero, uint32_t merchant, const Labeller& label)
{
    const auto* keeper = ObjectManager::Instance().GetObject<NpcMerchant>(merchant);
    // A dead hero is reported before anything about the merchant; the distance is not finite when
    // the two are in different worlds.
    if (!hero.IsAlive())
        return "the hero is dead";
    if (keeper == nullptr || GameEngine::Get().GetMarketClient(merchant) == nullptr)
        return label(merchant) + " keeps no market";
    if (!keeper->IsWithinReach(hero)) {
        const float distance = gEngine->GetWorld()->GetDistance(keeper->GetCoords().GetPosition(),
                                                                hero.GetCoords().GetPosition());
        return label(merchant) + " is " +
               (std::isfinite(distance) ? HostSamples::OneDecimal(distance) + " m away"
                                        : std::string("in another world"));
    }
    if (!keeper->IsChattingWithPlayer(hero.GetObjectId()))
        return "the hero has not spoken to " + label(merchant);
    return {};
}

std::string HeroTrade::Buy(const Player& hero, MarketClient& market, uint32_t merchant,
                           const Labeller& label)
{
    // Reset so HasBought speaks of this request alone.
    bought = false;
    // Copied: a purchase changes the stock it is read from.
    const std::vector<MarketStockEntry> stock = market.GetStockEntries();
    for (const MarketStockEntry& entry : stock) {
        if (!market.IsItemAffordable(entry.itemId))
            continue;
        // Read before the request: a different value afterwards means the purchase was made.
        const uint32_t copyBefore = market.GetBoughtCopy(entry.itemId);
        // A refused request leaves nothing awaited.
        if (!market.PlayerPurchaseRequest(entry.itemId))
            return {};
        awaited = {merchant, entry.itemId, copyBefore, entry.cost,
                   ShownName(PeopleReport::Stem(entry.replica.baseName))};
        return Answer(hero);
    }
    return "bought nothing, the hero can afford nothing " + label(merchant) + " sells";
}

std::string HeroTrade::Answer(const Player& hero)
{
    const MarketClient* market = GameEngine::Get().GetMarketClient(awaited.merchant);
    // Empty when nothing is awaited or the item is still pending; a market that has gone away ends
    // the wait as a purchase not made.
    if (awaited.merchant == 0 || (market != nullptr && market->GetItemStatus(awaited.itemId) ==
                                                           MarketItemStatus_PurchasePending))
        return {};
    bought = market != nullptr && market->GetBoughtCopy(awaited.itemId) != awaited.copyBefore;
    // The wait ends before the line is built, so IsAwaiting is already false when the line is
    // returned.
    const Awaited answered = awaited;
    awaited = {};
    if (!bought)
        return "bought nothing, the market would not sell " + answered.what;
    return "bought " + answered.what + " for " + std::to_string(answered.cost) + " gold, " +
           std::to_string(hero.GetCurrentMoney()) + " left";
}

} // namespace GAME
