/*
 * Plays one boss encounter. Play picks the script, which is the encounter's built-in orders unless
 * `--boss` named it and `--input` gave a file, and ScriptedStage::Run hands the parsed orders to
 * PlayOrders. PlayOrders stages the cast through the encounter's `stage` function and drives
 * PlayCast. On each frame's hero line the frame counter advances and the encounter's `watch`
 * queues text through Event; FlushEvents prints the queue before or after the member lines, as the
 * style asks. LineOf builds each member's line from its AI controller's state, its life and its
 * enemy.
 */
#include "host/scenarios/BossEncounterStage.h"

#include "ai/ControllerMonster.h"
#include "characters/Character.h"
#include "characters/Monster.h"
#include "engine/Coords.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/GraphicsEngine.h"
#include "engine/Vec3.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/AnimationMarks.h"
#include "game/GameEngine.h"
#include "host/HostOptions.h"
#include "host/HostUserInterface.h"

#include <cmath>
#include <optional>
#include <ostream>

namespace GAME {

namespace {

// Facing -z, towards the hero, who stands south of every boss.
WorldCoords FacingSouth(float x, float z)
{
    // Flipping both x and z is a half turn about the vertical axis: the basis stays right-handed
    // and the forward axis points to -z.
    return WorldCoords(ScriptedStage::kRegion,
                       Coords({-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, Vec3(x, 0.0f, z)));
}

// The game talks to the screen while it is shown, and to none after.
struct ScreenShown {
    // The constructor and destructor pair up, so the game holds the screen pointer exactly as long
    // as this object lives.
    explicit ScreenShown(GameUIInterface& screen) { GameEngine::Get().SetUI(&screen); }
    ~ScreenShown() { GameEngine::Get().SetUI(nullptr); }
    ScreenShown(const ScreenShown&) = delete;
    ScreenShown& operator=(const ScreenShown&) = delete;
};

} // namespace

// Every animation that MarkHitEvent kept is unloaded here, so its added event lasts only as long
// as the encounter.
BossEncounterStage::~BossEncounterStage()
{
    for (GraphicsAnim* animation : marked)
        GraphicsEngine::Instance().UnloadAnimation(animation);
}

bool BossEncounterStage::Play(const Encounter& encounter)
{
    // A local copy lets the input file be dropped for other encounters without touching the shared
    // options.
    HostOptions own = options;
    if (own.bossName != encounter.name)
        own.inputFile.clear();
    // Only a result of 0 from Run counts as played.
    return ScriptedStage::Run(own, encounter.names, encounter.builtInOrders, err,
                              [&](const std::vector<ScriptOrder>& orders) {
                                  // The stage is built from `own`, so it also sees the cleared
                                  // input file.
                                  ScriptedStage stage(own, out, encounter.name);
                                  return PlayOrders(stage, encounter, orders);
                              }) == 0;
}

bool BossEncounterStage::PlayOrders(ScriptedStage& stage, const Encounter& encounter,
                                    const std::vector<ScriptOrder>& orders)
{
    HostUserInterface screen(out, true);
    // Declared after `screen`, so it is destroyed first and the game lets go of the window before
    // the window itself goes away.
    std::optional<ScreenShown> shown;
    if (encounter.screen)
        shown.emplace(screen);
    // A staging failure stops here, before any frame is played.
    if (!encounter.stage(*this))
        return false;
    const bool first = encounter.style.events == Events::BeforeLines;
    PlayCast(
        stage, orders,
        [&] {
            // This prints whatever events are still queued. With BeforeLines the watch's events
            // were already printed at the hero's line.
            FlushEvents();
            if (encounter.style.repeatHeld)
                RepeatHeld();
        },
        [&](const Character& character, const ScriptedStage::Member& member) {
            // The hero is the first member: the watch looks once a frame, before any line.
            if (member.id == cast.front().id) {
                // The counter starts at -1, so the first frame is numbered 0 in Event's text.
                ++frame;
                if (encounter.watch)
                    encounter.watch(*this);
                if (first)
                    FlushEvents();
            }
            return LineOf(encounter.style.lines, character, member);
        });
    // The last flush makes the final frame's events appear before the outcome line.
    FlushEvents();
    out << "encounter " << encounter.name << ": " << encounter.outcome(*this) << '\n';
    return true;
}

bool BossEncounterStage::StageHero(float x, float z)
{
    return JoinHero(kHero, At(x, z)) != nullptr;
}

Monster* BossEncounterStage::EnterFacingHero(const std::string& member, const char* record, float x,
                                             float z, const UniqueId& uniqueId)
{
    return JoinMonster(member, record, FacingSouth(x, z), uniqueId);
}

void BossEncounterStage::PutInWorld(Entity& entity, float x, float z, const UniqueId& id)
{
    // The id is set before the entity enters the world, and its first update runs only once it is
    // placed.
    entity.SetUniqueID(id);
    gEngine->GetWorld()->AddEntity(&entity, At(x, z), false);
    entity.InitialUpdate();
}

void BossEncounterStage::MarkHitEvent(const char* animation, const char* event, float ms)
{
    // When Mark returns null, nothing is kept and the destructor has nothing to unload for it.
    if (GraphicsAnim* marking = AnimationMarks::Mark(animation, event, ms))
        marked.push_back(marking);
}

void BossEncounterStage::Event(const std::string& text)
{
    // Events queue until FlushEvents runs. For example, frame 3 and "boss enrages" add "  frame 3:
    // boss enrages".
    pending += "  frame " + std::to_string(frame) + ": " + text + '\n';
}

void BossEncounterStage::FlushEvents()
{
    out << pending;
    pending.clear();
}

std::string BossEncounterStage::Fate(const std::string& member) const
{
    const Character* who = Find(member);
    // A member that can no longer be found counts as fallen, the same as a dead one.
    if (who == nullptr || !who->IsAlive())
        return member + " falls";
    return member + " stands, life " + HostSamples::OneDecimal(who->GetCurrentLife());
}

std::string BossEncounterStage::LineOf(Lines lines, const Character& character,
                                       const ScriptedStage::Member& member) const
{
    const auto* controller =
        ObjectManager::Instance().GetObject<ControllerAI>(character.GetControllerId());
    // A character without a ControllerAI prints "no state" and falls through to "no enemy".
    const char* state = controller != nullptr ? controller->GetExecutingStateName() : nullptr;
    std::string line = std::string(state != nullptr ? state : "no state") + " | life ";
    if (lines == Lines::WholeLife) {
        // Whole points are rounded to the nearest: a life of 99.6 prints 100. This style never
        // shows an enemy.
        line += std::to_string(std::lround(character.GetCurrentLife()));
        return character.IsInvincible() ? line + " | invincible" : line;
    }
    line += HostSamples::OneDecimal(character.GetCurrentLife());
    uint32_t enemy = 0;
    if (lines == Lines::PlaceAndHated) {
        // The hero is picked by its member name and gets its place in front of the line, with no
        // enemy after it.
        if (member.name == "Hero")
            return HostSamples::PointText(character.GetCoords().GetRegionCoords().origin) + ' ' +
                   line;
        // DynamicCast gives null for a controller that is not a monster's, and then the enemy
        // stays 0.
        if (const auto* monster = DynamicCast<ControllerMonster>(controller))
            enemy = monster->GetMostHatedEnemy();
    }
    // The current enemy is the fallback when no enemy is most hated, and it is the only source for
    // the Enemy style.
    if (enemy == 0 && controller != nullptr)
        enemy = controller->GetCurrentEnemy();
    return line + " | " + (enemy != 0 ? roster.Label(enemy) : std::string("no enemy"));
}

} // namespace GAME
