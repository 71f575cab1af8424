#pragma once

#include "engine/LevelFile.h"
#include "host/route/HeroMouse.h"
#include "host/route/OrderScript.h"
#include "host/route/ScriptCast.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace GAME {

// One hero on a level driven by his route, on whichever machine holds him. The level's things are
// found by record and place in the world as it stands, so that a client, which was sent them
// under the server's ids, names them as the server does.
class RouteHero {
public:
    // Besides the level's names and the nearest monster and loot: the server's hero, whom the
    // others follow.
    static constexpr const char* kLeader = "Leader";
    static constexpr int32_t kTrailingFrames = 60;
    // Once the orders have run out: how often the hero picks his foe again, and for how long he
    // fights on before his part counts as done with the quest still open.
    static constexpr int32_t kFightOnEveryFrames = 30;
    static constexpr int32_t kFightOnFrames = 4500;

    // False with `error` when the route cannot be read or names something absent.
    bool Load(const LevelFile& level, const std::string& route, std::string& error);
    // What takes a buy or sell order, with the hero and the merchant it names: the mouse knows
    // no market.
    using Trader = std::function<void(const ScriptOrder& order, Player& hero, uint32_t merchant)>;
    void SetTrader(Trader take) { trader = std::move(take); }
    // While it says so the orders due wait, a trade's answer awaited holding what follows it as
    // it holds a hero at the counter: alone the answer is at once, and a route plays alike.
    using Waiting = std::function<bool()>;
    void SetWaiting(Waiting wait) { waiting = std::move(wait); }
    // Names the level's things the orders use after the world now holds them, and the hero.
    void Cast(uint32_t heroId);
    // The route's name of a thing, or its id.
    std::string Label(uint32_t id) const { return roster.Label(id); }
    // This frame's orders, and the held button's repeat.
    void Frame(int32_t frame);
    // Every order given, the last a while ago.
    bool IsFinished(int32_t frame) const;
    // After his orders: unless the route left the button held on a living monster, the hero
    // makes for the nearest living monster of `records` and holds the button on him.
    void FightOn(int32_t frame, const std::vector<std::string>& records);
    // The orders ran out long enough ago that fighting on has had its time.
    bool IsOverdue(int32_t frame) const;

private:
    uint32_t TargetOf(const std::string& name) const;
    // The last order's frame, or the later one a trade's wait gave it at.
    int32_t LastFrame() const
    {
        return orders.empty() ? 0 : std::max(orders.back().frame, lastGiven);
    }
    bool IsHeld() const { return next < orders.size() && waiting && waiting(); }
    void RepeatHeld(Player& hero, ControllerPlayer& controller);

    const LevelFile* level = nullptr;
    std::vector<std::string> names;
    std::vector<ScriptOrder> orders;
    size_t next = 0;
    int32_t lastGiven = 0;
    int32_t nextFoeFrame = 0;
    ScriptCast roster;
    HeroMouse mouse;
    Trader trader;
    Waiting waiting;
};

} // namespace GAME
