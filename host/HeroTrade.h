#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace GAME {

class MarketClient;
class Player;

// A route's purchases from a merchant's market and what they say. Only the market decides a
// purchase from its stock: the order asks it, and the line comes with its answer, at once when
// the hero plays alone, a few frames later in a session, whose server keeps the market. Until
// then the hero waits for that answer before he buys again.
class HeroTrade {
public:
    // The route's name of a thing.
    using Labeller = std::function<std::string(uint32_t)>;

    // Empty when `hero` may trade with `merchant` as his own machine sees them; else why not.
    static std::string WhyNot(const Player& hero, uint32_t merchant, const Labeller& label);

    // "buy @MERCHANT": asks for the first item of the stock the hero can afford. The line's text
    // after "trade: " when the answer is known at once; empty while it is awaited, or when the
    // market window itself refused the request (no room: it says so to the player).
    std::string Buy(const Player& hero, MarketClient& market, uint32_t merchant,
                    const Labeller& label);
    // Once the awaited answer has come: its line, and the wait ends; empty until then.
    std::string Answer(const Player& hero);
    bool IsAwaiting() const { return awaited.merchant != 0; }
    // Whether the last answer was a purchase made.
    bool HasBought() const { return bought; }

private:
    // The purchase asked for and not yet answered.
    struct Awaited {
        uint32_t merchant = 0;
        uint32_t itemId = 0;
        uint32_t copyBefore = 0;
        uint32_t cost = 0;
        std::string what;
    };
    Awaited awaited;
    bool bought = false;
};

} // namespace GAME
