/*
 * Gives the scenarios that play an order script a stage of their own. Run reads the orders from
 * the input file or from the built-in text, then hands them to a play callback inside
 * HostSamples::AsSinglePlayer, which maps the outcome to exit code 0 or 2. The constructor seeds
 * both generators, installs a fresh world with one region, marks the sample hit events and puts
 * the drop catcher in as the network interface; the destructor restores what it replaced. Play
 * steps the frames, passing each order to the give callback on its frame, and prints the cast's
 * changes after each frame.
 */
#include "host/scenarios/ScriptedStage.h"

#include "ai/ControllerMonster.h"
#include "ai/ControllerPlayer.h"
#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/Player.h"
#include "core/ShownName.h"
#include "engine/ABBox.h"
#include "engine/Engine.h"
#include "engine/GraphicsEngine.h"
#include "engine/ObjectManager.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "engine/WorldVec3.h"
#include "game/AnimationMarks.h"
#include "game/GameEngine.h"
#include "host/HostInterrupt.h"
#include "host/HostOptions.h"
#include "host/HostSamples.h"
#include "host/route/HeroMouse.h"
#include "host/route/QuestOrders.h"
#include "host/route/ScriptCast.h"
#include "host/scenarios/ArenaReport.h"

#include <algorithm>
#include <ostream>

namespace GAME {

int ScriptedStage::Run(const HostOptions& options, const std::vector<std::string>& names,
                       const char* builtInOrders, std::ostream& err,
                       const std::function<bool(const std::vector<ScriptOrder>&)>& play)
{
    OrderScript script(names);
    std::string error;
    // An empty input file means the built-in text is parsed; otherwise the file is loaded. Either
    // way, a failure leaves its reason in error, and it is printed with exit code 2.
    const bool read = options.inputFile.empty() ? script.Parse(builtInOrders, error)
                                                : script.Load(options.inputFile, error);
    if (!read) {
        err << "gamehost: script '" << ShownName(options.inputFile) << "' " << error << '\n';
        return 2;
    }
    const std::vector<ScriptOrder>& orders = script.GetOrders();
    // orders refers into script, which lives until Run returns, so the lambda's captures stay
    // valid for the whole play. A false from play, or from AsSinglePlayer, gives 2.
    return HostSamples::AsSinglePlayer(err, [&play, &orders] { return play(orders); }) ? 0 : 2;
}

// drops is declared before catcher, so the list exists when the catcher is built on it. Every drop
// the catcher takes lands in the list that PrintFrame prints and empties.
ScriptedStage::ScriptedStage(const HostOptions& options, std::ostream& out,
                             const std::string& scenario)
    : options(options), out(out), catcher(drops)
{
    // One seed for both generators: the C-library draws of the states and the game's own rolls.
    Platform::SRand(options.seed);
    GameEngine& game = GameEngine::Get();
    game.GetRandomGen().Seed(options.seed);
    game.SetGameLoading(false);
    // SetWorld hands back the world it replaces, which is kept for the destructor. The new region
    // is centred on the origin, 60 across in x and z and 20 high.
    previousWorld = gEngine->SetWorld(std::make_unique<World>());
    gEngine->GetWorld()->CreateRegion(kRegion, {0, 0, 0}, ABBox({-30, -10, -30}, {30, 10, 30}));
    out << "scenario " << scenario << ", seed " << options.seed << ", "
        << (options.inputFile.empty() ? std::string("built-in orders")
                                      : "orders '" + ShownName(options.inputFile) + "'")
        << ", " << options.frameMilliseconds << " ms frames:\n";
    // The sample animations carry no events: the hero's punch and the jackals' claw get their
    // blow where the swing lands.
    punch = AnimationMarks::Mark(ArenaReport::kPunchAnimation, ArenaReport::kHitEvent,
                                 ArenaReport::kHitMs);
    claw = AnimationMarks::Mark(ArenaReport::kClawAnimation, ArenaReport::kHitEvent,
                                ArenaReport::kHitMs);
    // The old interface is saved before the catcher replaces it, so the destructor can put it
    // back.
    previousNetwork = game.GetNetworkInterface();
    game.SetNetworkInterface(&catcher);
}

ScriptedStage::~ScriptedStage()
{
    // The world's samples are cleared while the stage's world is still installed. Then the network
    // interface and the previous world come back, and the marks are unloaded, claw before punch.
    HostSamples::ClearWorld(*gEngine->GetWorld());
    GameEngine::Get().SetNetworkInterface(previousNetwork);
    gEngine->SetWorld(std::move(previousWorld));
    GraphicsEngine::Instance().UnloadAnimation(claw);
    GraphicsEngine::Instance().UnloadAnimation(punch);
}

void ScriptedStage::Play(const std::vector<ScriptOrder>& orders,
                         const std::function<void(const ScriptOrder&)>& give,
                         const std::function<void()>& beforeFrame, std::vector<Member>& cast,
                         const LineOf& lineOf)
{
    // The run lasts to the last order's frame plus kTrailingFrames, or to options.frames if that
    // is larger. Frame numbers run from 0 through that end inclusive: with the last order at 40
    // and options.frames 50, max(70, 50) gives frames 0 to 70. Orders must be sorted by frame and
    // none may be negative, because next advances only while the current order's frame equals the
    // loop's.
    const int32_t last = orders.empty() ? 0 : orders.back().frame;
    const int32_t frames = std::max<int32_t>(last + kTrailingFrames, options.frames);
    size_t next = 0;
    // An interrupt stops the loop before the next frame; the frame already under way still
    // finishes and prints.
    for (int32_t frame = 0; frame <= frames && HostInterrupt::Caught() == 0; ++frame) {
        // Every order of a frame is given before beforeFrame and the engine run, so its effects
        // show in that frame's printout.
        for (; next < orders.size() && orders[next].frame == frame; ++next)
            give(orders[next]);
        beforeFrame();
        gEngine->RunFrame(options.frameMilliseconds);
        GameEngine::Get().Update(options.frameMilliseconds);
        PrintFrame(frame, cast, lineOf);
    }
}

void ScriptedStage::Give(std::ostream& out, const ScriptOrder& order, HeroMouse& mouse,
                         const ScriptCast& roster)
{
    // Quest orders go to QuestOrders::Report, which does its own printing. Other orders print
    // their frame and kind, then an @name if they have one, and for clicks the point with two
    // decimals.
    if (order.kind == ScriptOrder::Kind::Quest)
        return QuestOrders::Report(out, order, roster, kRegion);
    Player* hero = roster.Hero();
    ControllerPlayer* controller = roster.HeroController();
    out << "  frame " << order.frame << ": order " << OrderScript::KindName(order.kind);
    if (!order.name.empty())
        out << " @" << order.name;
    if (order.kind == ScriptOrder::Kind::Click)
        out << ' ' << HostSamples::TwoDecimals(order.x) << ',' << HostSamples::TwoDecimals(order.z);
    // With no hero, no controller, or a dead hero, the order is printed with that reason and
    // dropped; the mouse is never called.
    if (hero == nullptr || controller == nullptr || !hero->IsAlive()) {
        out << " - the hero is down\n";
        return;
    }
    uint32_t target = 0;
    // target starts at 0 and holds whatever Aim writes; the mouse gets both it and the aimed
    // point.
    const WorldVec3 point = roster.Aim(order, *hero, kRegion, target);
    const bool answer = mouse.Give(order, *hero, *controller, target, point);
    out << " -> " << (answer ? "true" : "false") << '\n';
}

// A held button repeats the last click each frame, as a mouse held down on the same thing would;
// a dead target is no longer clicked on.
void ScriptedStage::RepeatHeld(HeroMouse& mouse, const ScriptCast& roster)
{
    Player* hero = roster.Hero();
    ControllerPlayer* controller = roster.HeroController();
    if (!mouse.IsRepeating() || hero == nullptr || controller == nullptr || !hero->IsAlive())
        return;
    // A target of 0 passes the check and repeats at the remembered x and z in kRegion at height 0.
    // A nonzero target that is gone or dead makes this frame's repeat a no-op.
    const uint32_t target = mouse.GetLastTarget();
    const auto* victim = ObjectManager::Instance().GetObject<Character>(target);
    if (target != 0 && (victim == nullptr || !victim->IsAlive()))
        return;
    mouse.Repeat(*controller, victim != nullptr ? victim->GetCoords().GetPosition()
                                                : WorldVec3(kRegion, Vec3(mouse.GetLastX(), 0.0f,
                                                                          mouse.GetLastZ())));
}

Monster* ScriptedStage::EnterMonster(const char* record, const WorldCoords& place,
                                     const UniqueId& uniqueId, std::ostream& err)
{
    Monster* monster = HostSamples::Make<Monster>(record, err);
    if (monster == nullptr)
        return nullptr;
    // The unique id is set before the monster enters the world.
    monster->SetUniqueID(uniqueId);
    HostSamples::EnterWorld(*monster, place);
    // Its controller id is read after it has entered the world. If that id names no
    // ControllerMonster, the call gives null with one line on err.
    if (ObjectManager::Instance().GetObject<ControllerMonster>(monster->GetControllerId()) ==
        nullptr) {
        err << "gamehost: " << record << " does not think with a monster controller\n";
        return nullptr;
    }
    return monster;
}

void ScriptedStage::PrintFrame(int32_t frame, std::vector<Member>& cast, const LineOf& lineOf)
{
    // Deaths are collected and printed after all the changed lines of the frame.
    std::vector<std::string> deaths;
    for (Member& member : cast) {
        const auto* character = ObjectManager::Instance().GetObject<Character>(member.id);
        // A member whose character is no longer in the object manager shows "gone".
        const std::string line = character != nullptr ? lineOf(*character, member) : "gone";
        // member.dead makes a death print only once, on the first frame its character is found not
        // alive.
        if (character != nullptr && !member.dead && !character->IsAlive()) {
            member.dead = true;
            deaths.push_back(member.name);
        }
        // A line prints only when it differs from the member's last printed one, so unchanged
        // members stay silent.
        if (line == member.printed)
            continue;
        member.printed = line;
        out << "  frame " << frame << ": " << member.name << ' ' << line << '\n';
    }
    for (const std::string& name : deaths)
        out << "  frame " << frame << ": " << name << " dies\n";
    // Every drop caught since the last frame prints once, and the list is emptied for the next.
    for (const std::string& drop : drops)
        out << "    drops " << drop << '\n';
    drops.clear();
}

} // namespace GAME
