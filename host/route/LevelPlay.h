#pragma once

#include "engine/LevelFile.h"
#include "game/PlayerSave.h"
#include "host/FrameCostHistogram.h"
#include "host/route/HeroMouse.h"
#include "host/route/LevelMap.h"
#include "host/route/OrderScript.h"
#include "host/route/ScriptCast.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GAME {

class GraphicsAnim;
class HeroWatcher;
class MarketClient;
class Player;
class World;
struct HostOptions;

// `gamehost --db DIR` with no scenario: the sample level played whole by one hero. The level
// file and its route (an order script beside it) are read before anything starts; a broken line
// of either refuses the session with one line. The hero takes the elder's quest, crosses the
// gate, clears the packs, fights the chieftain and reports back; each event that matters is one
// line stamped with the game clock, and a summary closes the run. `--save` writes the hero when
// the run ends and `--load` starts him from such a file, each with his quests beside it.
class LevelPlay {
public:
    static constexpr const char* kLevel = "Levels/Village.lvl";
    static constexpr const char* kQuest = "Quests/Village.qst";
    static constexpr const char* kPlayer = "Records/Creatures/PC/HeroBrawler.dbr";
    static constexpr const char* kBarSkill = "Records/Skills/Brawling/Haymaker.dbr";
    // A route may name these besides the level's things: the living monster nearest the hero
    // and the item lying nearest him.
    static constexpr const char* kNearestMonster = "Nearest";
    static constexpr const char* kNearestLoot = "Loot";
    // The names a route keeps for itself, with what each stands for; a level entity called so
    // is refused.
    static constexpr std::pair<const char*, const char*> kRouteNames[] = {
        {"Hero", "the hero"},
        {kNearestMonster, "the living monster nearest the hero"},
        {kNearestLoot, "the item lying nearest the hero"}};
    // Frames run after the last order, for the last blows and rewards to land.
    static constexpr int32_t kTrailingFrames = 60;

    // `save` holds the name the hero is saved to, for his load and his save.
    LevelPlay(const HostOptions& options, std::ostream& out, std::ostream& err, PlayerSave& save);
    ~LevelPlay();
    LevelPlay(const LevelPlay&) = delete;
    LevelPlay& operator=(const LevelPlay&) = delete;

    // The route beside a level: "Levels/Village.lvl" goes with "Levels/Village.route".
    static std::string RouteOf(const std::string& level);
    // What the level's entities are called in a route: each record's file name without its
    // extension, a repeated one numbered from 2 ("Townsman", "Townsman2") past the names taken
    // already, so that no two are called alike.
    static std::vector<std::string> EntityNames(const LevelFile& level);

    // The level played: `--level`'s or the sample's. A level or route the command line names is
    // that file when it exists, else the one of that name in the database.
    static std::string LevelPathOf(const HostOptions& options);
    static bool IsLevelOnDisk(const HostOptions& options);
    // False, with one line on `err`, when the level file cannot be read, has a broken line, no
    // region 1 (where the hero starts) or an entity that would take one of `kRouteNames`.
    static bool ReadLevel(const HostOptions& options, LevelFile& level, std::ostream& err);
    // `World::LoadLevel`, whose refusal (logged with the level's file and line) is then also the
    // one line on `err`.
    // The level's quest, read afresh; false, told in one line, when its file cannot be read or is
    // damaged: the level is not played without it.
    static bool LoadQuest(World& world, std::ostream& err);
    static bool LoadLevel(World& world, const LevelFile& level, const std::string& path,
                          std::vector<uint32_t>* made, std::ostream& err);
    // The sample animations carry no events: marks where the monsters' claws and the hero's
    // swings land and where his bend for an item takes it, on every machine that plays the
    // level. Each one marked is loaded once more, for `UnmarkSampleEvents` to let go.
    static std::vector<GraphicsAnim*> MarkSampleEvents();
    static void UnmarkSampleEvents(std::vector<GraphicsAnim*>& marked);
    // `--route`'s file, or else `ownRoute` (named after the level, as by `RouteOf`) beside the
    // level, wherever that was found.
    static std::string RoutePath(const HostOptions& options, const std::string& ownRoute);

    // 0 when played; 2, with one line on `err`, when the level, its route, the hero or his save
    // file cannot be used.
    int Run();

    // What the run did besides what its hero's watcher counts.
    struct Tally {
        int64_t frames = 0;
        uint64_t gameMilliseconds = 0;
        // Purchases and sales at a merchant.
        int32_t trades = 0;
        // Wall time of the frames, in microseconds, to the tenth the summary prints.
        FrameCostHistogram frameMicroseconds{1};
    };
    const Tally& GetTally() const { return tally; }

private:
    bool Read(std::vector<ScriptOrder>& orders);
    bool Play(const std::vector<ScriptOrder>& orders);
    bool Stage(const std::vector<uint32_t>& made);
    void Give(const ScriptOrder& order);
    // "buy @MERCHANT": the first item of his stock the hero can afford; "sell @MERCHANT": the
    // last item to reach the hero that he still holds and the merchant buys, sold as the
    // player's hand sells it. Only a living hero trades, with a merchant he has spoken to and
    // stands near (`NpcMerchant::kMarketReach`); else the line says why.
    bool Trade(const ScriptOrder& order, uint32_t merchant);
    bool Buy(MarketClient& market, uint32_t merchant);
    // A sale that cannot be made says why.
    bool Sell(const MarketClient& market, uint32_t merchant);
    uint32_t TargetOf(const std::string& name) const;
    // The route's name of a thing, or its record's name and id for one the level did not place.
    std::string LabelOf(uint32_t id) const;
    void RunFrames(const std::vector<ScriptOrder>& orders);
    // One line of where the hero is and whom he fights, then one of where each of the level's
    // townsfolk and animals is and what it does (`--verbose`).
    void TraceHero();
    void TraceNpcs();
    bool SaveHero();
    bool DrawMap();
    void PrintSummary() const;

    const HostOptions& options;
    std::ostream& out;
    std::ostream& err;
    std::string levelPath;
    LevelFile level;
    std::vector<std::string> names;
    // The level's townsfolk and animals, as it placed them.
    std::vector<uint32_t> npcs;
    HeroMouse mouse;
    ScriptCast roster;
    std::unique_ptr<HeroWatcher> watcher;
    LevelMap map;
    Tally tally;
    // The hero's save and his quest state, from his load to his save.
    PlayerSave& save;
};

} // namespace GAME
