/*
 * Builds the text lines a machine writes about the characters of its world: place-and-state lines
 * for a hero or a townsman, a "seen" line for each character, and the "end" lines a session agrees
 * on. Names come from an object's record through Stem and ShownName, numbers are rounded to whole
 * units by Whole, and a state is the name given by the character's AI controller. AddLines gathers
 * the world's characters, sorts them by object id and writes the lines in that order, so machines
 * holding the same ids write their lines in the same order.
 */
#include "host/route/PeopleReport.h"

#include "ai/ControllerAI.h"
#include "ai/ControllerPlayer.h"
#include "characters/Character.h"
#include "characters/Npc.h"
#include "characters/Player.h"
#include "core/ShownName.h"
#include "engine/FilterFunction.h"
#include "engine/ObjectManager.h"
#include "engine/Path.h"
#include "engine/World.h"
#include "host/HostSamples.h"
#include "items/Item.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace GAME {

namespace {

// A filter for World::GetEntities that takes only entities that cast to Character; AddLines relies
// on it when it static_casts each entity found.
class AnyCharacter final : public FilterFunction<Entity> {
public:
    bool operator()(const Entity* candidate) const override
    {
        return DynamicCast<const Character>(candidate) != nullptr;
    }
};

// The name of the state the character's AI controller is executing; "no state" when the controller
// id resolves to no ControllerAI or the controller gives a null name.
const char* StateOf(const Character& character)
{
    const auto* mind =
        ObjectManager::Instance().GetObject<ControllerAI>(character.GetControllerId());
    const char* state = mind != nullptr ? mind->GetExecutingStateName() : nullptr;
    return state != nullptr ? state : "no state";
}

// Whole units, so that a copy a hair apart from its original shows alike; a value past any a
// world holds shows as its bound.
long long Whole(float value)
{
    // NaN and infinities have no whole value to round to, so they show as 0.
    if (!std::isfinite(value))
        return 0;
    // Clamping first keeps llround within long long: 12.6 shows as 13, -0.4 as 0, and 3e20 as the
    // clamp's bound.
    return std::llround(std::clamp(value, -1e15f, 1e15f));
}

// An item's shown record stem, or "item ID" when the id resolves to no Item object.
std::string ItemName(uint32_t id)
{
    const auto* item = ObjectManager::Instance().GetObject<Item>(id);
    return item != nullptr ? ShownName(PeopleReport::Stem(item->GetObjectName()))
                           : "item " + std::to_string(id);
}

} // namespace

// find_last_of takes either kind of slash, and the extension is cut only after the folder is gone,
// so a dot in a folder name is kept out. With no dot, rfind gives npos and substr keeps the whole
// name: "Townsman" stays "Townsman".
std::string PeopleReport::Stem(const std::string& record)
{
    const size_t slash = record.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? record : record.substr(slash + 1);
    return file.substr(0, file.rfind('.'));
}

// "NAME ID" for an object that exists, such as the shown stem of its record, a space and 42; only
// "42" when the id resolves to no object.
std::string PeopleReport::Label(uint32_t id)
{
    const auto* object = ObjectManager::Instance().GetObject<Object>(id);
    const std::string number = std::to_string(id);
    return object != nullptr ? ShownName(Stem(object->GetObjectName())) + ' ' + number : number;
}

std::string PeopleReport::HeroPlace(const Player& hero, const std::string& name,
                                    const Labeller& label)
{
    std::string line = name + " at " +
                       HostSamples::PointText(hero.GetCoords().GetRegionCoords().origin) + ' ' +
                       StateOf(hero) + ", life " + HostSamples::OneDecimal(hero.GetCurrentLife());
    // Without a player controller the enemy id is 0; the enemy part is added only when the id
    // resolves to a Character.
    const ControllerPlayer* controller = hero.GetControllerPlayer();
    const uint32_t enemy = controller != nullptr ? controller->GetCombatEnemy() : 0;
    if (const auto* target = ObjectManager::Instance().GetObject<Character>(enemy))
        line += ", " + label(enemy) + " life " + HostSamples::OneDecimal(target->GetCurrentLife());
    return line;
}

std::string PeopleReport::NpcPlace(const Npc& npc, const std::string& name)
{
    return name + " at " + HostSamples::PointText(npc.GetCoords().GetRegionCoords().origin) + ' ' +
           StateOf(npc);
}

// A moving character with a path reports the path's end, any other its current position, both as a
// position within its region.
Vec3 PeopleReport::PlaceOf(const Character& character)
{
    const Path* path = character.IsMoving() ? character.GetPath() : nullptr;
    return (path != nullptr ? path->GetEnd() : character.GetCoords().GetPosition())
        .GetRegionPosition();
}

std::string PeopleReport::CharacterLine(const Character& character)
{
    const Vec3 at = PlaceOf(character);
    // Only x and z are written, each rounded to a whole unit, as is the life.
    return "character " + Label(character.GetObjectId()) + " at (" + std::to_string(Whole(at.x)) +
           ", " + std::to_string(Whole(at.z)) + ") life " +
           std::to_string(Whole(character.GetCurrentLife())) + ", level " +
           std::to_string(character.GetCharLevel());
}

std::string PeopleReport::AgreedLine(const Character& character)
{
    // A character that is not an Npc gets a line without its place; an Npc gets the full
    // CharacterLine.
    if (DynamicCast<const Npc>(&character) == nullptr)
        return "character " + Label(character.GetObjectId()) + " life " +
               std::to_string(Whole(character.GetCurrentLife())) + ", level " +
               std::to_string(character.GetCharLevel());
    return CharacterLine(character);
}

bool PeopleReport::HasAgreedLine(const Character& character)
{
    // Players are left out here because AddLines writes each of them through HeroLine in a second
    // pass.
    return character.IsAlive() && DynamicCast<const Player>(&character) == nullptr;
}

std::string PeopleReport::HeroLine(const Player& hero)
{
    return "hero " + std::to_string(hero.GetObjectId()) + " level " +
           std::to_string(hero.GetCharLevel()) + ", experience " +
           std::to_string(hero.GetExperiencePoints()) + ", gold " +
           std::to_string(hero.GetCurrentMoney()) + ", points " +
           std::to_string(hero.GetSkillPoints()) + " skill " +
           std::to_string(hero.GetModifierPoints()) + " attribute, bag " + BagOf(hero);
}

std::string PeopleReport::BagOf(const Player& hero)
{
    // What he wears, then what he carries in its order.
    std::vector<uint32_t> held;
    // Worn items come first, then the inventory in its own order.
    for (const EquipManagerContainer& worn : hero.GetAttachedItems())
        held.push_back(worn.itemId);
    const std::vector<uint32_t>& carried = hero.GetInventoryItems();
    held.insert(held.end(), carried.begin(), carried.end());
    if (held.empty())
        return "empty";
    std::string bag;
    for (uint32_t id : held)
        bag += (bag.empty() ? "" : ", ") + ItemName(id);
    return bag;
}

void PeopleReport::AddLines(const World& world, std::ostream& seen, std::ostream& agreed)
{
    std::vector<Entity*> found;
    world.GetEntities(found, AnyCharacter());
    // Sorting by object id makes the order independent of the order in which the world hands out
    // its entities.
    std::sort(found.begin(), found.end(),
              [](const Entity* a, const Entity* b) { return a->GetObjectId() < b->GetObjectId(); });
    for (const Entity* entity : found) {
        const auto& character = *static_cast<const Character*>(entity);
        seen << "seen: " << CharacterLine(character) << '\n';
        if (HasAgreedLine(character))
            agreed << "end: " << AgreedLine(character) << '\n';
    }
    // A second pass puts every hero's line after all the creatures' agreed lines.
    for (const Entity* entity : found)
        if (const auto* hero = DynamicCast<const Player>(entity))
            agreed << "end: " << HeroLine(*hero) << '\n';
}

} // namespace GAME
