// How the level is played. The level file and its route are read and checked whole before the
// library starts, so a broken line costs one line on the error stream and nothing half-made.
// Then the quest file joins the world before the level loads, so its conditions see every
// entity arrive; the hero comes last, placed at the level's start, and "GameEvent_PreRun" opens
// the quest. Each frame hands the route's orders of that frame to the hero's mouse, runs the
// engine's and the game's frame and lets the hero's watcher (`HeroWatcher`, which tells a hero's
// story in a session too) turn what changed into event lines. The level's chests are given their
// loot's moment as the level loads.
#include "host/route/LevelPlay.h"

#include "ai/ControllerAI.h"
#include "ai/ControllerPlayer.h"
#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/Npc.h"
#include "characters/NpcMerchant.h"
#include "characters/Player.h"
#include "core/GameEvents.h"
#include "core/ShownName.h"
#include "core/StringHelpers.h"
#include "engine/Coords.h"
#include "engine/Database.h"
#include "engine/Engine.h"
#include "engine/EventManager.h"
#include "engine/FileSystem.h"
#include "engine/LoadTable.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/AnimationMarks.h"
#include "game/EntityFilters.h"
#include "game/GameEngine.h"
#include "game/PlayerQuestState.h"
#include "game/PlayerSave.h"
#include "host/HeldDataLog.h"
#include "host/HostInterrupt.h"
#include "host/HostOptions.h"
#include "host/HostSamples.h"
#include "host/route/HeroTrade.h"
#include "host/route/HeroWatcher.h"
#include "host/route/LevelPacks.h"
#include "host/route/PeopleReport.h"
#include "items/Item.h"
#include "items/MarketClient.h"
#include "items/PlayerHotSlotCtrl.h"
#include "multiplayer/PlayerManagerClient.h"
#include "quests/QuestEvents.h"
#include "quests/QuestRepository.h"
#include "skills/SkillManager.h"
#include "world/Proxy.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <thread>
#include <unistd.h>

namespace GAME {

namespace {

constexpr uint32_t kLevelRegion = 1;
constexpr uint32_t kHeroBarSlot = 0;
// The sample animations carry no events: the monsters' blows land where their claws do.
constexpr const char* kClawAnimation = "Creatures/Monster/Jackalman/Animations/Claw.anm";

std::string Stem(const std::string& record)
{
    return PeopleReport::Stem(record);
}

// A record's stem as a line shows it: the record is named by a file, and may hold anything.
std::string ShownStem(const std::string& record)
{
    return ShownName(Stem(record));
}

// The entity of `Kind` nearest `from` that `accept` takes, its region's place in the world
// counted; 0 for none.
template <typename Kind, typename Accept> uint32_t Nearest(const WorldVec3& from, Accept accept)
{
    const World* world = gEngine->GetWorld();
    std::vector<Entity*> found;
    world->GetEntities(found, FilterGetAllOfKind<Kind>());
    uint32_t best = 0;
    float bestDistance = 0.0f;
    for (Entity* entity : found) {
        const auto* thing = DynamicCast<Kind>(entity);
        if (!accept(*thing))
            continue;
        const float distance = world->GetDistanceSquared(entity->GetCoords().GetPosition(), from);
        if (best == 0 || distance < bestDistance) {
            best = entity->GetObjectId();
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

LevelPlay::LevelPlay(const HostOptions& options, std::ostream& out, std::ostream& err,
                     PlayerSave& save)
    : options(options), out(out), err(err), levelPath(LevelPathOf(options)), save(save)
{}

LevelPlay::~LevelPlay() = default;

std::string LevelPlay::RouteOf(const std::string& level)
{
    const size_t dot = level.rfind('.');
    const size_t slash = level.find_last_of("/\\");
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? level.substr(0, dot) : level) + ".route";
}

std::vector<std::string> LevelPlay::EntityNames(const LevelFile& level)
{
    // Each record's own name is its first entity's; a later one takes the next number that no
    // record and no entity before it is called, so "Elder" twice beside "Elder2" gives "Elder3".
    std::set<std::string> taken;
    for (const LevelFile::EntityLine& entity : level.entities)
        taken.insert(Stem(entity.record));
    std::vector<std::string> names;
    std::set<std::string> given;
    // The number each record's next entity tries first.
    std::map<std::string, int32_t> next;
    for (const LevelFile::EntityLine& entity : level.entities) {
        const std::string stem = Stem(entity.record);
        const auto [number, first] = next.try_emplace(stem, 2);
        std::string name = stem;
        while (!first && (taken.count(name) != 0 || given.count(name) != 0))
            name = stem + std::to_string(number->second++);
        given.insert(name);
        names.push_back(name);
    }
    return names;
}

int LevelPlay::Run()
{
    std::vector<ScriptOrder> orders;
    // Each step up to the first frame heeds a signal: a level at the limit takes long to read.
    if (!Read(orders) || HostInterrupt::Caught() != 0)
        return 2;
    return HostSamples::AsSinglePlayer(err, [&] { return Play(orders); }) ? 0 : 2;
}

namespace {
bool IsOnDisk(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

// Where a level that could not be read was looked for; with the database's own level of its name
// when the name lacks the levels' folder.
std::string NotFound(const HostOptions& options, const std::string& path)
{
    Database& database = ObjectManager::Instance().GetDatabase();
    if (!database.ResolvePath(path).empty())
        return "cannot be read";
    std::string told = "is neither in the current folder nor in database '" +
                       ShownName(options.databaseFolder) + "'";
    const std::string inLevels = "Levels/" + std::filesystem::path(path).filename().string();
    if (FileNameEquals(inLevels, path) || database.ResolvePath(inLevels).empty())
        return told;
    return told + " (it has " + ShownName(inLevels) + ")";
}

} // namespace

std::string LevelPlay::LevelPathOf(const HostOptions& options)
{
    return options.levelFile.empty() ? kLevel : options.levelFile;
}

bool LevelPlay::IsLevelOnDisk(const HostOptions& options)
{
    return IsOnDisk(options.levelFile);
}

bool LevelPlay::ReadLevel(const HostOptions& options, LevelFile& level, std::ostream& err)
{
    const std::string path = LevelPathOf(options);
    std::string text;
    std::string error;
    if (IsLevelOnDisk(options)) {
        const size_t limit = Database::kMaxRecordBytes;
        const FileSystem::ReadResult read = FileSystem::ReadWholeFile(path, limit, text);
        if (read != FileSystem::ReadResult::Done) {
            err << "gamehost: the level file " << ShownName(path) << ' '
                << FileSystem::Explain(read, limit) << '\n';
            return false;
        }
    } else if (!ObjectManager::Instance().GetDatabase().ReadFile(path, text)) {
        err << "gamehost: the level file " << ShownName(path) << ' ' << NotFound(options, path)
            << '\n';
        return false;
    }
    if (!LevelFile::Parse(text, path, level, error)) {
        err << "gamehost: " << ShownName(error) << '\n';
        return false;
    }
    const auto isStart = [](const LevelFile::RegionLine& region) {
        return region.id == kLevelRegion;
    };
    if (std::none_of(level.regions.begin(), level.regions.end(), isStart)) {
        err << "gamehost: " << ShownName(path) << ": the level names no region " << kLevelRegion
            << ", where the hero starts\n";
        return false;
    }
    // A route could not tell such an entity from the one its name stands for.
    const std::vector<std::string> names = EntityNames(level);
    for (size_t i = 0; i < names.size(); ++i) {
        for (const auto& [name, meaning] : kRouteNames) {
            if (names[i] != name)
                continue;
            err << "gamehost: " << ShownName(path) << ':' << level.entities[i].line
                << ": the entity '" << ShownName(level.entities[i].record) << "' would be called '"
                << name << "', the name a route keeps for " << meaning << '\n';
            return false;
        }
    }
    return true;
}

bool LevelPlay::LoadQuest(World& world, std::ostream& err)
{
    world.AddQuestFile(kQuest);
    QuestRepository::Destroy();
    // The loader's line on an unknown class is the refusal's cause, not a second line besides it.
    HeldDataLog log;
    QuestRepository& quests = QuestRepository::Get();
    std::string why;
    if (quests.Load(&why) && (why = quests.FindDesignFault()).empty())
        return true;
    log.Drop();
    err << "gamehost: " << ShownName(why) << '\n';
    return false;
}

bool LevelPlay::LoadLevel(World& world, const LevelFile& level, const std::string& path,
                          std::vector<uint32_t>* made, std::ostream& err)
{
    // The world's refusal names the file and the line; it is the one line told. A level at the
    // limit loads for seconds: a signal ends the load wherever it has come, and says it alone.
    HeldDataLog log;
    world.SetLoadStopping([] { return HostInterrupt::Caught() != 0; });
    const bool loaded = world.LoadLevel(level, path, made, &Proxy::CountPoolMembers);
    world.SetLoadStopping({});
    if (loaded)
        HostSamples::MarkLootMoments(world);
    if (!loaded && HostInterrupt::Caught() == 0) {
        const std::string refusal = log.Drop();
        err << "gamehost: "
            << ShownName(refusal.empty() ? path + ": the level cannot be loaded" : refusal) << '\n';
    }
    return loaded;
}

std::string LevelPlay::RoutePath(const HostOptions& options, const std::string& ownRoute)
{
    // The database finds a name whatever its case, as it found the level.
    Database& database = ObjectManager::Instance().GetDatabase();
    if (options.routeFile.empty()) {
        if (IsLevelOnDisk(options))
            return ownRoute;
        const std::string found = database.ResolvePath(ownRoute);
        return found.empty() ? options.databaseFolder + '/' + ownRoute : found;
    }
    // One found nowhere is named as it was given.
    const std::string inDatabase =
        IsOnDisk(options.routeFile) ? std::string() : database.ResolvePath(options.routeFile);
    return inDatabase.empty() ? options.routeFile : inDatabase;
}

bool LevelPlay::Read(std::vector<ScriptOrder>& orders)
{
    if (!ReadLevel(options, level, err))
        return false;
    std::string error;
    names = EntityNames(level);
    std::vector<std::string> known = names;
    for (const auto& [name, meaning] : kRouteNames)
        known.push_back(name);
    const std::string route = RoutePath(options, RouteOf(levelPath));
    OrderScript script(known);
    if (!script.Load(route, error)) {
        err << "gamehost: route '" << ShownName(route) << "' " << error << '\n';
        return false;
    }
    orders = script.GetOrders();
    return true;
}

bool LevelPlay::Play(const std::vector<ScriptOrder>& orders)
{
    GameEngine& game = GameEngine::Get();
    game.SeedRandom(options.seed);
    game.SetGameLoading(false);
    gEngine->GetGameInfo().SetDifficulty(options.difficulty);
    std::unique_ptr<World> previousWorld = gEngine->SetWorld(std::make_unique<World>());
    World& world = *gEngine->GetWorld();
    std::vector<GraphicsAnim*> marked = MarkSampleEvents();
    std::vector<uint32_t> made;
    bool played =
        LoadQuest(world, err) && LoadLevel(world, level, levelPath, &made, err) && Stage(made);
    Database& database = ObjectManager::Instance().GetDatabase();
    if (played) {
        // What the level made has read its records: their misspellings are told before play.
        database.TellMisspeltKeys();
        out << "level " << ShownName(levelPath) << ", seed " << options.seed << ", difficulty "
            << options.difficulty << ": " << made.size() << " entities, " << orders.size()
            << " orders\n";
        watcher->Start(*roster.Hero(), save.GetRestored());
        // A route without orders plays no frame: the hero is only loaded and saved again.
        if (!orders.empty())
            RunFrames(orders);
        // Records first read in play too, before the summary ends what is told of it.
        database.TellMisspeltKeys();
        PrintSummary();
        // An interrupted run leaves the last run's save and map as they were.
        played = HostInterrupt::Caught() == 0 && SaveHero() && DrawMap();
    }
    watcher.reset();
    QuestRepository::Get().WaitDone();
    QuestRepository::Destroy();
    world.ClearQuestFiles();
    game.GetPlayerManagerClient()->SetMainPlayer(0);
    HostSamples::ClearWorld(world);
    gEngine->SetWorld(std::move(previousWorld));
    gEngine->GetGameInfo().SetDifficulty(0);
    UnmarkSampleEvents(marked);
    return played;
}

std::vector<GraphicsAnim*> LevelPlay::MarkSampleEvents()
{
    std::vector<GraphicsAnim*> marked = AnimationMarks::MarkCharacter(kPlayer);
    if (GraphicsAnim* claw = AnimationMarks::Mark(kClawAnimation, AnimationMarks::kHitEvent,
                                                  AnimationMarks::kEventMs))
        marked.push_back(claw);
    return marked;
}

void LevelPlay::UnmarkSampleEvents(std::vector<GraphicsAnim*>& marked)
{
    AnimationMarks::Unmark(marked);
}

bool LevelPlay::Stage(const std::vector<uint32_t>& made)
{
    map.SetLevel(level, made, names);
    for (size_t i = 0; i < made.size() && i < names.size(); ++i) {
        roster.Add(names[i], made[i]);
        if (ObjectManager::Instance().GetObject<Npc>(made[i]) != nullptr)
            npcs.push_back(made[i]);
    }
    // What the level placed and what its spawn pools placed in turn start with their full life.
    std::vector<Entity*> characters;
    gEngine->GetWorld()->GetEntities(characters, FilterGetAllOfKind<Character>());
    for (size_t i = 0; i < characters.size() && HostInterrupt::Caught() == 0; ++i) {
        auto* character = static_cast<Character*>(characters[i]);
        character->GetCharacterBio().Update(*character, 0);
    }
    if (HostInterrupt::Caught() != 0)
        return false;
    Player* hero = HostSamples::Make<Player>(kPlayer, err);
    if (hero == nullptr)
        return false;
    roster.Add("Hero", hero->GetObjectId());
    const Vec3 start = level.entities.empty() ? Vec3() : level.entities.front().position;
    HostSamples::EnterWorld(*hero, WorldCoords{kLevelRegion, Coords::FromTranslation(start)});
    hero->SetIsControllingCharacter(true);
    GameEngine::Get().GetPlayerManagerClient()->SetMainPlayer(hero->GetObjectId());
    std::string error;
    if (options.loadFile.empty()) {
        hero->GetPlayerHotSlotCtrl().SetToDefaults();
        HostSamples::PutSkillOnBar(*hero, kBarSkill, kHeroBarSlot);
    } else {
        // A refused save is told in the host's one line; the data errors behind it go with it.
        HeldDataLog log;
        if (!save.Load(*hero, options.loadFile, error, !options.saveFile.empty())) {
            log.Drop();
            err << "gamehost: " << error << '\n';
            return false;
        }
    }
    watcher = std::make_unique<HeroWatcher>(out, [this] { return tally.gameMilliseconds; });
    watcher->WatchLevel(map);
    // The recorded triggers fire again and the rewards are told again, as replays: nothing is
    // paid twice.
    if (save.GetRestored().found)
        GameEngine::Get().SuperPreRun();
    EventManager::Instance().Send("GameEvent_PreRun", GameEvent_PreRun());
    if (roster.HeroController() != nullptr)
        return true;
    err << "gamehost: the hero made from '" << kPlayer << "' has no controller to take orders\n";
    return false;
}

std::string LevelPlay::LabelOf(uint32_t id) const
{
    const std::string label = roster.Label(id);
    const auto* object = ObjectManager::Instance().GetObject<Object>(id);
    return label != std::to_string(id) || object == nullptr
               ? label
               : ShownStem(object->GetObjectName()) + ' ' + label;
}

uint32_t LevelPlay::TargetOf(const std::string& name) const
{
    const Player* hero = roster.Hero();
    if (name.empty() || hero == nullptr)
        return 0;
    const WorldVec3 at = hero->GetCoords().GetPosition();
    if (name == kNearestMonster)
        return Nearest<Monster>(at, LevelPacks::IsLiving);
    if (name == kNearestLoot)
        return Nearest<Item>(at, [](const Item&) { return true; });
    return roster.IdOf(name);
}

void LevelPlay::Give(const ScriptOrder& order)
{
    Player* hero = roster.Hero();
    ControllerPlayer* controller = roster.HeroController();
    const bool trade =
        order.kind == ScriptOrder::Kind::Buy || order.kind == ScriptOrder::Kind::Sell;
    // A trade refused says why, a dead hero's too; his other orders go unheard.
    if (hero == nullptr || controller == nullptr || (!hero->IsAlive() && !trade))
        return;
    const uint32_t target = TargetOf(order.name);
    WorldVec3 point(kLevelRegion, Vec3(order.x, 0.0f, order.z));
    if (const auto* thing = ObjectManager::Instance().GetObject<Entity>(target))
        point = thing->GetCoords().GetPosition();
    else if (!order.name.empty())
        point = hero->GetCoords().GetPosition();
    const bool answer =
        trade ? Trade(order, target) : mouse.Give(order, *hero, *controller, target, point);
    if (options.verbose)
        watcher->Line() << "order " << OrderScript::KindName(order.kind)
                        << (target == 0 ? std::string() : " on " + LabelOf(target)) << " -> "
                        << (answer ? "true" : "false") << '\n';
}

bool LevelPlay::Trade(const ScriptOrder& order, uint32_t merchant)
{
    const bool buying = order.kind == ScriptOrder::Kind::Buy;
    const std::string why =
        HeroTrade::WhyNot(*roster.Hero(), merchant, [this](uint32_t id) { return LabelOf(id); });
    if (!why.empty()) {
        watcher->Line() << "trade: " << (buying ? "bought" : "sold") << " nothing, " << why << '\n';
        return false;
    }
    MarketClient* market = GameEngine::Get().GetMarketClient(merchant);
    const bool done = buying ? Buy(*market, merchant) : Sell(*market, merchant);
    if (done)
        ++tally.trades;
    return done;
}

bool LevelPlay::Buy(MarketClient& market, uint32_t merchant)
{
    // Alone, the market answers at once.
    HeroTrade trade;
    const std::string line =
        trade.Buy(*roster.Hero(), market, merchant, [this](uint32_t id) { return LabelOf(id); });
    if (!line.empty())
        watcher->Line() << "trade: " << line << '\n';
    return trade.HasBought();
}

bool LevelPlay::Sell(const MarketClient& market, uint32_t merchant)
{
    // Alone, the market answers at once.
    HeroTrade trade;
    const std::string line = trade.Sell(*roster.Hero(), market, merchant, watcher->GetHeld(),
                                        [this](uint32_t id) { return LabelOf(id); });
    if (!line.empty())
        watcher->Line() << "trade: " << line << '\n';
    return trade.HasSold();
}

void LevelPlay::RunFrames(const std::vector<ScriptOrder>& orders)
{
    using Clock = std::chrono::steady_clock;
    const int32_t last = orders.empty() ? 0 : orders.back().frame;
    const int32_t ms = options.frameMilliseconds;
    // A person watching a terminal sees the run move once a game minute; a log does not.
    const bool progress = &err == &std::cerr && isatty(STDERR_FILENO) == 1;
    size_t next = 0;
    for (int32_t frame = 0; frame <= last + kTrailingFrames && HostInterrupt::Caught() == 0;
         ++frame) {
        const Clock::time_point begin = Clock::now();
        for (; next < orders.size() && orders[next].frame == frame; ++next)
            Give(orders[next]);
        if (mouse.IsRepeating() && roster.HeroController() != nullptr) {
            const uint32_t target = mouse.GetLastTarget();
            const auto* thing = ObjectManager::Instance().GetObject<Entity>(target);
            mouse.Repeat(*roster.HeroController(),
                         thing != nullptr ? thing->GetCoords().GetPosition()
                                          : WorldVec3(kLevelRegion, Vec3(mouse.GetLastX(), 0.0f,
                                                                         mouse.GetLastZ())));
        }
        gEngine->RunFrame(ms);
        gGameEngine->Update(ms);
        tally.gameMilliseconds += static_cast<uint64_t>(ms);
        ++tally.frames;
        watcher->AfterFrame();
        if (options.verbose && frame % 30 == 0) {
            TraceHero();
            TraceNpcs();
        }
        if (progress && tally.gameMilliseconds % 60000 < static_cast<uint64_t>(ms))
            err << "progress " << HeroWatcher::GameClock(tally.gameMilliseconds) << ": "
                << watcher->GetCounts().kills << " kills, quest "
                << (watcher->GetCounts().questComplete ? "complete" : "open") << std::endl;
        // The map's path and drops, once a second of game time.
        if (ms > 0 && tally.gameMilliseconds % 1000 < static_cast<uint64_t>(ms))
            map.Sample(roster.IdOf("Hero"));
        const std::chrono::duration<double, std::micro> spent = Clock::now() - begin;
        tally.frameMicroseconds.Add(spent.count());
        // A paced run is watched as it goes, through a pipe or a file as well.
        if (options.realtime) {
            out.flush();
            std::this_thread::sleep_until(begin + std::chrono::milliseconds(ms));
        }
    }
}

void LevelPlay::TraceHero()
{
    if (const Player* hero = roster.Hero())
        watcher->Line() << PeopleReport::HeroPlace(*hero, "hero", [this](uint32_t id) {
            return roster.Label(id);
        }) << '\n';
}

void LevelPlay::TraceNpcs()
{
    for (uint32_t id : npcs)
        if (const auto* npc = ObjectManager::Instance().GetObject<Npc>(id))
            watcher->Line() << PeopleReport::NpcPlace(*npc, roster.Label(id)) << '\n';
}

bool LevelPlay::SaveHero()
{
    if (options.saveFile.empty())
        return true;
    std::string error;
    if (!save.Save(*roster.Hero(), options.saveFile, error)) {
        err << "gamehost: " << error << '\n';
        return false;
    }
    watcher->Line() << "saved: " << ShownName(options.saveFile) << ", his quests in "
                    << ShownName(PlayerQuestState::FolderOf(options.saveFile)) << '\n';
    return true;
}

bool LevelPlay::DrawMap()
{
    if (options.mapFile.empty())
        return true;
    std::string error;
    if (!map.WriteFile(options.mapFile, error)) {
        err << "gamehost: map '" << ShownName(options.mapFile) << "' " << error << '\n';
        return false;
    }
    watcher->Line() << "map: " << ShownName(options.mapFile) << '\n';
    return true;
}

void LevelPlay::PrintSummary() const
{
    const FrameCostHistogram& costs = tally.frameMicroseconds;
    const double wall = costs.GetTotal();
    char timing[160];
    std::snprintf(timing, sizeof timing,
                  "frame cost: mean %.1f us, 99th percentile %.1f us, worst %.1f us; ",
                  costs.GetMean(), costs.GetPercentile(99), costs.GetWorst());
    char pace[64] = "paced to the clock\n";
    // A paced run went as fast as the clock let it, whatever its frames cost.
    if (!options.realtime)
        std::snprintf(pace, sizeof pace, "%.1f times real time\n",
                      wall > 0.0 ? static_cast<double>(tally.gameMilliseconds) * 1000.0 / wall
                                 : 0.0);
    watcher->PrintSummary(out, tally.gameMilliseconds, tally.frames);
    out << "  " << timing << pace;
}

} // namespace GAME
