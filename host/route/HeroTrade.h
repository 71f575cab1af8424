#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace GAME {

class MarketClient;
class Player;

// A route's purchases from a merchant's market and its sales to it, and what they say. Only the
// market decides a purchase from its stock or a sale: the order asks it, and the line comes with
// its answer, at once when the hero plays alone, a few frames later in a session, whose server
// keeps the market; a purchase's once its copy is his. Until then the hero waits before he
// trades again.
class HeroTrade {
public:
    // How many answers, one a frame, a purchase made waits for its copy to reach the hero.
    static constexpr uint32_t kBagFrames = 300;
    // How many the market's word is waited for at all: a word lost (the request refused on its
    // way, unanswered) holds the hero and his route no longer.
    static constexpr uint32_t kAnswerFrames = 1800;

    // The route's name of a thing.
    using Labeller = std::function<std::string(uint32_t)>;

    // Empty when `hero` may trade with `merchant` as his own machine sees them; else why not.
    static std::string WhyNot(const Player& hero, uint32_t merchant, const Labeller& label);

    // "buy @MERCHANT": asks for the first item of the stock the hero can afford, else of the
    // fixed goods (the potions and the static items). The line's text
    // after "trade: " when the answer is known at once; empty while it is awaited, or when the
    // market window itself refused the request (no room: it says so to the player).
    std::string Buy(const Player& hero, MarketClient& market, uint32_t merchant,
                    const Labeller& label);
    // "sell @MERCHANT": sells the newest item of `held` (the newest last) that the hero still
    // holds and the market buys, a potion with those stacked behind it. Its line as `Buy`'s.
    std::string Sell(const Player& hero, const MarketClient& market, uint32_t merchant,
                     const std::vector<uint32_t>& held, const Labeller& label);
    // Once the awaited answer has come: its line, and the wait ends; empty until then.
    std::string Answer(const Player& hero);
    bool IsAwaiting() const { return awaited.merchant != 0; }
    bool IsAwaitingSale() const { return IsAwaiting() && awaited.selling; }
    // Whether the last answer was a trade made.
    bool HasBought() const { return bought; }
    bool HasSold() const { return sold; }

private:
    // The purchase asked for and not yet answered.
    struct Awaited {
        uint32_t merchant = 0;
        uint32_t itemId = 0;
        uint32_t copyBefore = 0;
        uint32_t cost = 0;
        std::string what;
        // The merchant, as the route names him.
        std::string who;
        bool selling = false;
        // The market's tally of the hero's sales when he asked.
        uint32_t soldBefore = 0;
        uint64_t goldBefore = 0;
        // Answers while the purchase's copy was on its way, and while anything was.
        uint32_t bagFrames = 0;
        uint32_t frames = 0;
    };
    static std::string SoldLine(const Player& hero, const std::string& what, uint32_t items,
                                uint64_t gold);
    std::string AnswerSale(const Player& hero, const MarketClient* market);
    // Why the market refused what `asked` asked, in the player's words: the market's own answer,
    // or the hero as the server holds him.
    static std::string Refused(const MarketClient* market, const Awaited& asked);

    Awaited awaited;
    bool bought = false;
    bool sold = false;
};

} // namespace GAME
