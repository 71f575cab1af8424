/*
 * Runs the level scenario: loads a level into a fresh world, places the hero at the first
 * waypoint, and walks him frame by frame through the built-in waypoints or toward an order
 * script's ground clicks, printing what each frame changed. Run checks the script and resets the
 * jukebox and daylight before Play runs inside HostSamples::WithLibrary. Play swaps in a new world
 * and puts the previous one back on every path, and keeps a LevelFixedItems alive only for the
 * walk, published through fixedItems so Step can forward to it. Each Step moves the hero at most
 * kStep, runs one engine frame, then prints jukebox requests, daylight, effects and landmarks.
 */
#include "host/scenarios/LevelReport.h"

#include "characters/Player.h"
#include "core/GameEvents.h"
#include "core/RandomUniform.h"
#include "core/ShownName.h"
#include "engine/DayNightManager.h"
#include "engine/EffectEntity.h"
#include "engine/Engine.h"
#include "engine/EventHandler.h"
#include "engine/FilterFunction.h"
#include "engine/Jukebox.h"
#include "engine/ObjectManager.h"
#include "engine/SoundManager.h"
#include "engine/SoundPak.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "host/HostOptions.h"
#include "host/HostSamples.h"
#include "host/scenarios/LevelFixedItems.h"
#include "multiplayer/PlayerManagerClient.h"
#include "world/Fx.h"
#include "world/FxPak.h"

#include <cstdio>
#include <memory>
#include <ostream>
#include <vector>

namespace GAME {

namespace {

// The hero's way through the level, in region 1.
const Vec3 kWaypoints[] = {{0, 0, 0}, {45, 0, 0}, {90, 0, 0}, {92, 0, 0}, {150, 0, 0}};

// Any request type not listed here prints as "Other".
const char* RequestName(Jukebox::RequestType type)
{
    switch (type) {
    case Jukebox::PlayEventMusicRequest:
        return "PlayEventMusic";
    case Jukebox::FadeOutMusicRequest:
        return "FadeOutMusic";
    case Jukebox::FadeInMusicRequest:
        return "FadeInMusic";
    case Jukebox::LoadAmbientPlaylistRequest:
        return "LoadAmbientPlaylist";
    case Jukebox::LoadMusicPlaylistRequest:
        return "LoadMusicPlaylist";
    default:
        return "Other";
    }
}

// Keeps entities whose DynamicCast to Fx, EffectEntity or FxPak succeeds, so PrintEffects sees all
// three kinds.
class IsEffect : public FilterFunction<Entity> {
public:
    bool operator()(const Entity* candidate) const override
    {
        return DynamicCast<Fx>(candidate) != nullptr ||
               DynamicCast<EffectEntity>(candidate) != nullptr ||
               DynamicCast<FxPak>(candidate) != nullptr;
    }
};

// "enter VOLUME ENTITY" and "exit VOLUME ENTITY" as the volumes send them.
class VolumePrinter {
public:
    // Both handlers are set up on construction; the printer lives on Play's stack, so volume lines
    // are printed only while Play runs.
    VolumePrinter(std::ostream& out, const int64_t& frame)
        : out(out), frame(frame),
          enter("GameEvent_EnterBoundingVolume", &VolumePrinter::OnEnter, this),
          exit("GameEvent_ExitBoundingVolume", &VolumePrinter::OnExit, this)
    {}

private:
    void OnEnter(const GameEvent_EnterBoundingVolume& event)
    {
        out << "frame " << frame << ": enter " << event.volumeId << ' ' << event.entityId << '\n';
    }
    void OnExit(const GameEvent_ExitBoundingVolume& event)
    {
        out << "frame " << frame << ": exit " << event.volumeId << ' ' << event.entityId << '\n';
    }
    std::ostream& out;
    const int64_t& frame;
    EventHandler<VolumePrinter, GameEvent_EnterBoundingVolume> enter;
    EventHandler<VolumePrinter, GameEvent_ExitBoundingVolume> exit;
};

} // namespace

// Holds options and both streams by reference; they must outlive the report.
LevelReport::LevelReport(const HostOptions& options, std::ostream& out, std::ostream& err)
    : options(options), out(out), err(err)
{}

// Any order that is not a click refuses the whole script, with that order's line number on err,
// before anything is played.
bool LevelReport::Run()
{
    if (!options.inputFile.empty()) {
        OrderScript script({});
        std::string error;
        if (!script.Load(options.inputFile, error)) {
            err << "gamehost: script '" << ShownName(options.inputFile) << "' " << error << '\n';
            return false;
        }
        // The level names nothing a click could aim at: its hero only walks.
        for (const ScriptOrder& order : script.GetOrders()) {
            if (order.kind != ScriptOrder::Kind::Click) {
                err << "gamehost: script '" << ShownName(options.inputFile) << "' line "
                    << order.line << ": the level scenario takes only ground clicks\n";
                return false;
            }
        }
        orders = script.GetOrders();
    }
    gEngine->SetNetworkMode(false, false);
    Jukebox::Instance().Reset();
    DayNightManager::Instance().Reset();
    return HostSamples::WithLibrary(err, [this] { return Play(); });
}

bool LevelReport::Play()
{
    out << "scenario level as single player, seed " << options.seed << ":\n";
    GameEngine& game = GameEngine::Get();
    game.GetRandomGen().Seed(options.seed);
    // The previous world is held here and moved back at the end of Play, on success or failure.
    std::unique_ptr<World> previousWorld = gEngine->SetWorld(std::make_unique<World>());
    World& world = *gEngine->GetWorld();
    VolumePrinter volumes(out, frame);
    // Sounds started while the level loads are heard from where the hero will stand.
    SoundManager::Instance().SetEarsPosition(WorldVec3(1, kWaypoints[0]));
    // The observer captures this and is cleared after the walk, before Play returns.
    SoundPak::SetPlayObserver([this](const SoundPak& pak, const SoundPak::PlayRequest&) {
        out << "frame " << frame << ": sound " << ShownName(pak.GetObjectName()) << '\n';
    });
    std::vector<uint32_t> made;
    LevelFixedItems::DescribeAnimations();
    gEngine->GetGameInfo().SetDifficulty(options.difficulty);
    // made receives the ids of the objects the level created; only its count is printed.
    bool done = world.LoadLevel(kLevel, &made);
    // The hero is made only when the level loaded; otherwise hero stays null and Play returns
    // false.
    Player* hero = done ? HostSamples::Make<Player>(kPlayer, err) : nullptr;
    if (!done)
        err << "the level " << kLevel << " was refused\n";
    if (hero != nullptr) {
        out << "  level objects " << made.size() << ", hero " << hero->GetObjectId() << '\n';
        game.GetPlayerManagerClient()->SetMainPlayer(hero->GetObjectId());
        hero->SetIsControllingCharacter(true);
        world.AddEntity(hero, WorldCoords(WorldVec3(1, kWaypoints[0])), false);
        hero->InitialUpdate();
        landmarks.PrintLoaded(*hero);
        PrintEffects();
        // fixedItems is cleared before Restore and before items leaves scope, so Step never
        // reaches a destroyed object and Restore's lines carry no frame prefix.
        LevelFixedItems items(out, frame);
        items.Begin();
        fixedItems = &items;
        Walk(*hero);
        fixedItems = nullptr;
        items.Restore();
        game.GetPlayerManagerClient()->SetMainPlayer(0);
    }
    SoundPak::SetPlayObserver(nullptr);
    landmarks.Finish();
    HostSamples::ClearWorld(world);
    gEngine->GetGameInfo().SetDifficulty(0);
    gEngine->SetWorld(std::move(previousWorld));
    return done && hero != nullptr;
}

// Each waypoint is reached exactly because Step snaps to the target once within kStep. From 0 to
// 45 takes 90 steps, 45 to 90 another 90, 90 to 92 four, 92 to 150 116, so the built-in walk runs
// 300 frames.
void LevelReport::Walk(Player& hero)
{
    if (!options.inputFile.empty())
        return WalkOrders(hero);
    Vec3 at = kWaypoints[0];
    for (const Vec3& target : kWaypoints) {
        while (!(at == target))
            Step(hero, at, target);
    }
}

// Each click sets where the hero walks from its frame on; the walk ends once he stands at the
// last click after the last order's frame.
void LevelReport::WalkOrders(Player& hero)
{
    Vec3 at = kWaypoints[0];
    Vec3 target = at;
    size_t next = 0;
    const int64_t last = orders.empty() ? 0 : orders.back().frame;
    while ((frame < last || !(at == target)) && frame < last + kMaxFramesAfterLastOrder) {
        for (; next < orders.size() && orders[next].frame <= frame + 1; ++next)
            target = Vec3(orders[next].x, 0.0f, orders[next].z);
        Step(hero, at, target);
    }
}

// Moves at most kStep toward the target: from (0,0,0) toward (45,0,0) gives (0.5,0,0), toward
// (0.3,0,0) lands on it. A zero length is not greater than kStep, so it snaps instead of dividing
// by zero.
void LevelReport::Step(Player& hero, Vec3& at, const Vec3& target)
{
    const Vec3 left = target - at;
    const float length = left.Length();
    at = length <= kStep ? target : at + left * (kStep / length);
    // Through his movement, so that a turn towards a foe keeps him where the walk put him.
    hero.SetPathPosition(WorldVec3(1, at));
    // The hero's ears are the listener's.
    SoundManager::Instance().SetEarsPosition(WorldVec3(1, at));
    // Raised before the engine frame, so events raised during the frame print with the new number.
    ++frame;
    gEngine->RunFrame(kFrameMilliseconds);
    if (fixedItems != nullptr)
        fixedItems->Step(hero, kFrameMilliseconds);
    PrintJukebox();
    PrintDaylight();
    PrintEffects();
    landmarks.PrintFrame();
}

// Reset after printing, so each jukebox request is printed once; a request without a name prints
// its milliseconds.
void LevelReport::PrintJukebox()
{
    Jukebox& jukebox = Jukebox::Instance();
    for (const Jukebox::Request& request : jukebox.GetRequests()) {
        out << "frame " << frame << ": jukebox " << RequestName(request.type) << ' '
            << (request.name.empty() ? std::to_string(request.milliseconds) : request.name) << '\n';
    }
    jukebox.Reset();
}

// Silent until the start time has been set at least once, then printed only when its two-decimal
// text changes: 6.004 followed by 6.001 both read "6.00", so the second prints nothing.
void LevelReport::PrintDaylight()
{
    const DayNightManager& dayNight = DayNightManager::Instance();
    if (dayNight.GetSetStartTimeCount() == 0)
        return;
    char hour[32];
    std::snprintf(hour, sizeof hour, "%.2f", dayNight.GetStartTime());
    if (daylight != hour)
        out << "frame " << frame << ": daylight " << hour << '\n';
    daylight = hour;
}

// Diffs the effects in the world against the previous call by id. A removed effect's name comes
// from the stored map, since its entity is no longer in the world.
void LevelReport::PrintEffects()
{
    std::vector<Entity*> found;
    gEngine->GetWorld()->GetEntities(found, IsEffect());
    std::map<uint32_t, std::string> now;
    for (const Entity* effect : found) {
        now.emplace(effect->GetObjectId(), ShownName(effect->GetObjectName()));
        if (effects.count(effect->GetObjectId()) == 0)
            out << "frame " << frame << ": effect " << ShownName(effect->GetObjectName())
                << " spawned\n";
    }
    for (const auto& [id, record] : effects) {
        if (now.count(id) == 0)
            out << "frame " << frame << ": effect " << record << " removed\n";
    }
    effects = std::move(now);
}

} // namespace GAME
