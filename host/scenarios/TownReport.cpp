/*
 * Builds and plays the town scenario. Run hands the roster names and the default orders to
 * ScriptedStage::Run, which calls Play with the parsed orders. Play opens a stage; Stage then
 * enters the hero, the townsfolk, the herd, the crab and three monsters through Enter, and
 * PlayCast drives the frames, printing Line for each character. A failed entry ends staging at
 * once and play is skipped. The instance groups are destroyed once the stage is gone, whether or
 * not staging succeeded.
 */
#include "host/scenarios/TownReport.h"

#include "ai/ControllerAI.h"
#include "characters/AmbientCharacter.h"
#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/Npc.h"
#include "engine/InstanceGroup.h"
#include "engine/InstanceGroupManager.h"
#include "engine/ObjectManager.h"
#include "engine/WorldCoords.h"
#include "host/HostSamples.h"
#include "host/scenarios/ScriptedStage.h"
#include "world/NpcWanderPoint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>

namespace GAME {

// Orders in the script form, where each name after '@' is one that Names lists. The hold from 201
// to 400 lasts because Play repeats the held input before every frame.
const char* const TownReport::kDefaultOrders = "1 click @Elder\n"
                                               "90 quest @Elder walk -6,6\n"
                                               "150 quest @Elder anim Chat\n"
                                               "200 click @Crab\n"
                                               "201 hold\n"
                                               "400 release\n";

namespace {

// The first word of the unique ids of the town's wanderers and their points.
constexpr uint32_t kTownIdWord = 0x7011;
// PlaceMarkers gives these ids (kTownIdWord, 1, 0, index). The wanderers use (kTownIdWord, 0, 0,
// 1) and (kTownIdWord, 0, 0, 2), so the second word keeps points and walkers apart.
constexpr float kWanderPoints[][2] = {{6.0f, 6.0f}, {10.0f, 6.0f}, {8.0f, 10.0f}};

} // namespace

std::vector<std::string> TownReport::Names()
{
    // Each name that Stage joins appears here, with Deer1 to Deer3 spelled as Stage builds them.
    return {"Hero",  "Baker",  "Weaver", "Juggler", "Elder",  "Deer1",   "Deer2",
            "Deer3", "Herder", "Crab",   "Militia", "Turret", "Ambusher"};
}

int TownReport::Run()
{
    return ScriptedStage::Run(
        options, Names(), kDefaultOrders, err,
        [this](const std::vector<ScriptOrder>& orders) { return Play(orders); });
}

bool TownReport::Play(const std::vector<ScriptOrder>& orders)
{
    bool staged = false;
    {
        // The stage lives only in this block, so it is gone before the instance groups are
        // destroyed below.
        ScriptedStage stage(options, out, "town");
        staged = Stage();
        if (staged)
            PlayCast(
                stage, orders, [this] { RepeatHeld(); },
                [](const Character& character, const ScriptedStage::Member&) {
                    return Line(character);
                });
    }
    InstanceGroupManager::Instance().Destroy();
    return staged;
}

template <typename Kind>
Kind* TownReport::Enter(const std::string& name, const char* record, float x, float z,
                        uint32_t uniqueWord)
{
    Kind* character = HostSamples::Make<Kind>(record, err);
    if (character == nullptr)
        return nullptr;
    // Zero means the character gets no id of its own. Otherwise the id is set before Join enters
    // the world: uniqueWord 1 gives (kTownIdWord, 0, 0, 1), the first id in the wanderers' group.
    if (uniqueWord != 0)
        character->SetUniqueID(UniqueId(kTownIdWord, 0, 0, uniqueWord));
    Join(name, *character, record, At(x, z));
    return character;
}

bool TownReport::Stage()
{
    if (JoinHero(kPlayer, At(0.0f, 0.0f)) == nullptr || !StageTownsfolk())
        return false;
    // The herd forms as its members start: three deer, then the herder that trails them.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Deer" + std::to_string(i + 1);
        // The deer stand at x -10, -12 and -14 on z -6, and the herder stands behind them at -18.
        if (Enter<Npc>(name, kDeer, -10.0f - 2.0f * static_cast<float>(i), -6.0f) == nullptr)
            return false;
    }
    // The && chain stops at the first entry that fails and leaves every later character out.
    return Enter<Npc>("Herder", kHerder, -18.0f, -6.0f) != nullptr &&
           Enter<AmbientCharacter>("Crab", kCrab, 6.0f, -6.0f) != nullptr &&
           Enter<Monster>("Militia", kMilitiaman, 3.0f, -4.0f) != nullptr &&
           Enter<Monster>("Turret", kTurret, 8.0f, -9.0f) != nullptr &&
           Enter<Monster>("Ambusher", kAmbusher, 4.0f, -8.0f) != nullptr;
}

// The points and the wanderers' group exist before the townsfolk take their own controller,
// which gathers its points then.
bool TownReport::StageTownsfolk()
{
    std::vector<UniqueId> points;
    if (!PlaceMarkers<NpcWanderPoint>("wander points", kWanderPoint, kWanderPoints, kTownIdWord,
                                      points))
        return false;
    // The wanderers' ids listed here are the ones Baker and Weaver receive below through
    // uniqueWord 1 and 2.
    GroupFollowers(InstanceGroup("Wander Points", "Town Square", points),
                   InstanceGroup("Npc Wanderers", "Town Folk",
                                 {UniqueId(kTownIdWord, 0, 0, 1), UniqueId(kTownIdWord, 0, 0, 2)}));
    Npc* baker = Enter<Npc>("Baker", kTownsman, 6.0f, 4.0f, 1);
    Npc* weaver = Enter<Npc>("Weaver", kTownsman, 10.0f, 9.0f, 2);
    if (baker == nullptr || weaver == nullptr ||
        Enter<Npc>("Juggler", kJuggler, 12.0f, 11.0f) == nullptr ||
        Enter<Npc>("Elder", kElder, -4.0f, 4.0f) == nullptr)
        return false;
    // Only Baker and Weaver take the townsfolk controller, and only after both have entered and
    // both groups exist; Juggler and Elder are left as entered.
    baker->SetController(kTownsfolkController);
    weaver->SetController(kTownsfolkController);
    return true;
}

// "STATE | at (x, z) | life L": the thinking state (the action for a creature that does not
// think), where it stands to the unit, and its life.
std::string TownReport::Line(const Character& character)
{
    const auto* thinking =
        ObjectManager::Instance().GetObject<ControllerAI>(character.GetControllerId());
    // A character without a ControllerAI, or whose ControllerAI has no executing state, falls back
    // to its action state text.
    const char* state = thinking != nullptr ? thinking->GetExecutingStateName() : nullptr;
    const Vec3 at = character.GetCoords().GetRegionCoords().origin;
    // Coordinates are rounded to whole units, so x -9.6 prints as -10 and 2.5 prints as 3.
    return (state != nullptr ? std::string(state) : character.GetActionStateAsText()) + " | at " +
           std::to_string(static_cast<int>(std::lround(at.x))) + ',' +
           std::to_string(static_cast<int>(std::lround(at.z))) + " | life " +
           HostSamples::OneDecimal(character.GetCurrentLife());
}

} // namespace GAME
