/*
 * Stages an arena scene and plays scripted orders on it. Run hands ScriptedStage::Run the cast's
 * names, the default orders and a callback into Play. Play stages the cast, then hands PlayCast
 * one callback that repeats held orders and one that writes each member's line. The hero gets a
 * skill on bar slot 0; two jackals patrol three route points, and a chieftain, two followers and a
 * mender wait west. Every monster's unique id is the arena word with a last word: 1 and 2 for the
 * pack, 3 to 6 for the band in kBand order.
 */
#include "host/scenarios/ArenaReport.h"

#include "ai/ControllerMonster.h"
#include "ai/ControllerPlayer.h"
#include "ai/SlotManager.h"
#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/Player.h"
#include "core/ShownName.h"
#include "engine/InstanceGroup.h"
#include "engine/ObjectManager.h"
#include "engine/Vec3.h"
#include "engine/WorldCoords.h"
#include "host/HostSamples.h"
#include "host/scenarios/ScriptedStage.h"
#include "items/PlayerHotSlotCtrl.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "world/PatrolPoint.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>

namespace GAME {

// The names after @ are cast names from Names(); each order's line starts with a number.
const char* const ArenaReport::kDefaultOrders = "1 click @Chieftain\n"
                                                "2 hold\n"
                                                "150 click @Follower1\n"
                                                "300 release\n";

namespace {

// The hot-bar slot that kBarSkill is put on.
constexpr uint32_t kArenaBarSlot = 0;
// The first word of the unique ids the arena gives its pack and route, the last the place.
constexpr uint32_t kArenaIdWord = 0xA7E7A;

struct Placing {
    const char* name;
    const char* record;
    float x;
    float z;
};

// The pack walks between the three points east of the hero; the chieftain's band waits west.
constexpr Placing kArenaPack[] = {{"Jackal1", ArenaReport::kJackal, 10.0f, -6.0f},
                                  {"Jackal2", ArenaReport::kJackal, 11.0f, -7.0f}};
// Each route point becomes a patrol marker under the arena word.
constexpr float kRoute[][2] = {{10.0f, -8.0f}, {10.0f, 6.0f}, {16.0f, 0.0f}};
constexpr Placing kBand[] = {{"Chieftain", ArenaReport::kChieftain, -11.0f, 5.0f},
                             {"Follower1", ArenaReport::kFollower, -12.0f, 6.0f},
                             {"Follower2", ArenaReport::kFollower, -10.0f, 6.0f},
                             {"Mender", ArenaReport::kMender, -13.0f, 3.0f}};

std::string ArenaStem(const std::string& record)
{
    // From "a/b/fire.txt" it keeps "fire"; a name without a slash or a dot keeps its whole.
    const size_t slash = record.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? record : record.substr(slash + 1);
    const size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

} // namespace

std::vector<std::string> ArenaReport::Names()
{
    // Hero first, then the pack, then the band: these are the names the orders can address.
    std::vector<std::string> names{"Hero"};
    for (const Placing& placing : kArenaPack)
        names.emplace_back(placing.name);
    for (const Placing& placing : kBand)
        names.emplace_back(placing.name);
    return names;
}

int ArenaReport::Run()
{
    return ScriptedStage::Run(
        options, Names(), kDefaultOrders, err,
        [this](const std::vector<ScriptOrder>& orders) { return Play(orders); });
}

bool ArenaReport::Play(const std::vector<ScriptOrder>& orders)
{
    ScriptedStage stage(options, out, "arena");
    if (!Stage())
        return false;
    PlayCast(
        stage, orders, [this] { RepeatHeld(); },
        [this](const Character& character, const ScriptedStage::Member& member) {
            // The member named Hero is the Player joined in Stage, so it is cast down to Player;
            // everyone else gets a monster line.
            if (member.name == "Hero")
                return HeroLine(static_cast<const Player&>(character));
            return MonsterLine(character, ObjectManager::Instance().GetObject<ControllerMonster>(
                                              character.GetControllerId()));
        });
    return true;
}

bool ArenaReport::Stage()
{
    // The hero stands at the origin of the arena.
    Player* hero = JoinHero(kPlayer, At(0.0f, 0.0f));
    if (hero == nullptr)
        return false;
    // The hot slots are reset before the skill goes on slot 0.
    hero->GetPlayerHotSlotCtrl().SetToDefaults();
    HostSamples::PutSkillOnBar(*hero, kBarSkill, kArenaBarSlot);

    if (!StagePatrol())
        return false;
    // The band's words continue after the pack's: with two jackals they run from 3 to 6.
    uint32_t word = static_cast<uint32_t>(std::size(kArenaPack));
    for (const Placing& placing : kBand) {
        if (!Enter(placing.name, placing.record, placing.x, placing.z, ++word))
            return false;
    }
    // The followers join the chieftain as a level's pool would join them.
    const uint32_t chieftain = roster.IdOf("Chieftain");
    for (const char* name : {"Follower1", "Follower2"}) {
        auto* follower = ObjectManager::Instance().GetObject<Monster>(roster.IdOf(name));
        // Each follower joins the chieftain by the id the roster gave it.
        follower->JoinMe(chieftain, -1, false);
        out << "  " << name << " follows Chieftain\n";
    }
    return true;
}

// The route's points and the pack's group must exist before the pack's controllers attach:
// they gather their route then.
bool ArenaReport::StagePatrol()
{
    std::vector<UniqueId> points;
    // Places one PatrolPoint marker per route point and collects their unique ids.
    if (!PlaceMarkers<PatrolPoint>("route", kPatrolPoint, kRoute, kArenaIdWord, points))
        return false;
    std::vector<UniqueId> members;
    // The pack's ids are built ahead with words 1 and 2, the words the Enter calls below give the
    // jackals, so the group names them before they exist.
    for (uint32_t word = 1; word <= std::size(kArenaPack); ++word)
        members.emplace_back(kArenaIdWord, 0, 0, word);
    // Ties the pack's group to the route's group.
    GroupFollowers(InstanceGroup("Patrol Points", "Arena Route", points),
                   InstanceGroup("Patrollers", "Arena Pack", members));
    uint32_t word = 0;
    for (const Placing& placing : kArenaPack) {
        if (!Enter(placing.name, placing.record, placing.x, placing.z, ++word))
            return false;
    }
    return true;
}

bool ArenaReport::Enter(const std::string& name, const char* record, float x, float z,
                        uint32_t uniqueWord)
{
    // Null from JoinMonster fails the staging.
    return JoinMonster(name, record, At(x, z), UniqueId(kArenaIdWord, 0, 0, uniqueWord)) != nullptr;
}

std::string ArenaReport::HeroLine(const Player& hero) const
{
    const ControllerPlayer* controller = hero.GetControllerPlayer();
    // A hero without a player controller, or without an executing state, prints "no state".
    const char* state = controller != nullptr ? controller->GetExecutingStateName() : nullptr;
    return HostSamples::PointText(hero.GetCoords().GetRegionCoords().origin) + ' ' +
           (state != nullptr ? state : "no state") + " | life " +
           HostSamples::OneDecimal(hero.GetCurrentLife());
}

// "State | enemy anger | skill | slot": whom it hates most (the enemy its anger names, or the
// state's own), the skill its state holds and which attack place round that enemy it holds.
std::string ArenaReport::MonsterLine(const Character& monster,
                                     const ControllerMonster* controller) const
{
    if (controller == nullptr)
        return "no controller";
    const char* state = controller->GetExecutingStateName();
    std::string line = std::string(state != nullptr ? state : "no state") + " | life " +
                       HostSamples::OneDecimal(monster.GetCurrentLife()) + " | ";
    // The most hated enemy comes first, else the current one, else "no enemy" is printed.
    uint32_t enemy = controller->GetMostHatedEnemy();
    if (enemy == 0)
        enemy = controller->GetCurrentEnemy();
    if (enemy != 0)
        line += roster.Label(enemy) + ' ' +
                HostSamples::OneDecimal(controller->GetAngerManager().GetAnger(enemy));
    else
        line += "no enemy";
    const uint32_t skillId = controller->GetCurrentSkillID();
    const auto* skill = ObjectManager::Instance().GetObject<Skill>(skillId);
    // The skill is shown by the stem of its object name, or "none" when no skill object has that
    // id.
    line += " | skill " +
            (skill != nullptr ? ShownName(ArenaStem(skill->GetObjectName())) : std::string("none"));
    line += " | slot ";
    // The enemy's ring is searched for this monster: the index of the place it holds, or "none"
    // when it holds none or there is no enemy.
    auto* foe = ObjectManager::Instance().GetObject<Character>(enemy);
    if (foe != nullptr) {
        const SlotManager& ring = foe->GetAttackSlotManager();
        for (uint32_t index = 0; index < ring.GetNumSlots(); ++index) {
            if (ring.GetSlotHolder(index) == monster.GetObjectId())
                return line + std::to_string(index);
        }
    }
    return line + "none";
}

} // namespace GAME
