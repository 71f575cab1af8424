#pragma once

#include "engine/EventHandler.h"
#include "game/PlayerQuestState.h"
#include "host/route/HeldItems.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace GAME {

class GameEvent_CreatureDeath;
class GameEvent_ItemAdd;
class GameEvent_Reward;
class LevelMap;
class LevelPacks;
class Player;

// What a machine's own hero does, told to his player in lines stamped with the game clock: his
// quest taken and each step of it done, what he loots, what the quest pays him, each level he
// gains and the experience a death costs him, his death, a boss felled, and his trades with
// other players. The level played alone and every machine of a session, server or client, tell
// their hero's story through it, in the same words, and close it with the same summary. Deaths and
// what reaches the hero's bag are heard as events, what his deaths cost him is kept by him; the
// quest and his level announce nothing and are looked at once a frame; what he loots is told once
// the frame has run, when a trade can be told from it.
class HeroWatcher {
public:
    // The game time the lines are stamped with, in milliseconds.
    using Clock = std::function<uint64_t()>;
    // What the run did, for its summary: his own kills, his loot, his trades with other players,
    // his deaths.
    struct Counts {
        int32_t kills = 0;
        int32_t looted = 0;
        int32_t trades = 0;
        int32_t deaths = 0;
        bool questComplete = false;
        bool bossDefeated = false;
    };

    // "m:ss" of game time, as the lines are stamped.
    static std::string GameClock(uint64_t milliseconds);

    HeroWatcher(std::ostream& out, Clock clock);
    ~HeroWatcher();
    HeroWatcher(const HeroWatcher&) = delete;
    HeroWatcher& operator=(const HeroWatcher&) = delete;

    // A line begun with its stamp, "[m:ss] ".
    std::ostream& Line();
    // The level played alone knows its whole world: each death is marked on `map`, and each
    // pack cleared told. A session's machine knows the server's packs only by its news.
    void WatchLevel(LevelMap& map);
    // Tells the quest as `hero` starts it: taken, or resumed from his save (one whose state was
    // kept for another version of the quest, or not kept at all, starts afresh).
    void Start(const Player& hero, const PlayerQuestState::Restored& restored);
    // Tells what the frame did to the quest, the hero's purse and his level.
    void AfterFrame();
    // The summary's lines of the story so far, `frames` having run `gameMs` of game time; the
    // hero's gone with him.
    void PrintSummary(std::ostream& lines, uint64_t gameMs, int64_t frames) const;
    // What reached the hero and may still be his, the newest last.
    const std::vector<uint32_t>& GetHeld() const { return held.Get(); }
    const Counts& GetCounts() const { return counts; }

private:
    Player* Hero() const;
    void OnDeath(const GameEvent_CreatureDeath& event);
    void OnItemAdd(const GameEvent_ItemAdd& event);
    void OnReward(const GameEvent_Reward& event);
    // What the frame brought, told once the market's answers are in: a copy bought from a
    // market is the trade's to tell, however long after the answer it reaches the hero, and an
    // item back in his hands (a sale refused, or sold from his body) was looted once.
    void TellLoot();
    // What each trade with another player gave him and took from him, as his machine carried it
    // out; what the server makes for him of it is no loot, whenever it reaches him.
    void TellTrades();
    void NoteQuest();
    void NoteExperience(Player& hero);

    std::ostream& out;
    Clock clock;
    Counts counts;
    LevelMap* map = nullptr;
    std::unique_ptr<LevelPacks> packs;
    uint32_t heroId = 0;
    uint32_t level = 0;
    int32_t stepsDone = 0;
    // What reached the hero in the frame, named as it came: gold is spent as it comes.
    struct Added {
        uint32_t id = 0;
        bool gold = false;
        std::string name;
    };
    std::vector<Added> added;
    // The quest's rewards announced in the frame, told after its steps.
    std::vector<std::string> rewards;
    HeldItems held;
    // What `held` was once the last items that reached him were told.
    std::vector<uint32_t> heldBefore;
    // The items his trades gave him, by the ids the server makes them under, until they reach him.
    std::vector<uint32_t> traded;
    EventHandler<HeroWatcher, GameEvent_CreatureDeath> death;
    EventHandler<HeroWatcher, GameEvent_ItemAdd> itemAdd;
    EventHandler<HeroWatcher, GameEvent_Reward> reward;
};

} // namespace GAME
