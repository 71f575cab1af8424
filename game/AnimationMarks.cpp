/*
 * Gives loaded animations the named events that a game without a window waits on. `Named` collects
 * the distinct animation names a character's table lists under given row keys, across every weapon
 * style. `MarkCharacter` finds that table and passes each name to `Mark`, which loads the
 * animation and adds the event when none of that name is there. Each successful `Mark` is one more
 * load, so the returned list is what `Unmark` unloads.
 */
#include "game/AnimationMarks.h"

#include "engine/Database.h"
#include "engine/GraphicsAnim.h"
#include "engine/GraphicsEngine.h"
#include "engine/LoadTable.h"
#include "engine/Name.h"
#include "engine/ObjectManager.h"

#include <algorithm>

namespace GAME {

namespace {

constexpr const char* kStyles[] = {"unarmed", "sHanded", "dHanded", "spear", "bow", "staff"};
// An attack on a foe off to one side opens with a turn, which lands the blow itself.
constexpr const char* kAttackRows[] = {
    "AttackAnim1",       "AttackAnim2",         "AttackAnim3",       "AttTurnRight90Anim",
    "AttTurnLeft90Anim", "AttTurnRight180Anim", "AttTurnLeft180Anim"};
constexpr const char* kPickupRow = "PickupAnim";

// Each animation a row names in any style, once.
template <size_t Rows>
std::vector<std::string> Named(const LoadTable& table, const char* const (&rows)[Rows])
{
    std::vector<std::string> found;
    for (const char* style : kStyles) {
        for (const char* row : rows) {
            // Keys join style and row with no separator: style "bow" and row "AttackAnim1" read
            // "bowAttackAnim1"; an empty value is skipped.
            const std::string name = table.GetString((std::string(style) + row).c_str());
            if (!name.empty() && std::find(found.begin(), found.end(), name) == found.end())
                found.push_back(name);
        }
    }
    return found;
}

} // namespace

GraphicsAnim* AnimationMarks::Mark(const std::string& animation, const char* event, float ms)
{
    GraphicsAnim* anim = GraphicsEngine::Instance().LoadAnimation(animation);
    if (anim == nullptr)
        return nullptr;
    const Name named = Name::Create(event);
    const auto& events = anim->GetEvents();
    // Checks the name only, not the time: an animation already marked, by an earlier call or for
    // another character sharing it, keeps its first timing.
    if (std::none_of(events.begin(), events.end(),
                     [&](const GraphicsAnim::Event& mark) { return mark.name == named; }))
        anim->AddEvent(ms, named);
    return anim;
}

std::vector<GraphicsAnim*> AnimationMarks::MarkCharacter(const std::string& record)
{
    Database& database = ObjectManager::Instance().GetDatabase();
    const LoadTable* character = database.FindLoadTable(record);
    if (character == nullptr)
        return {};
    const std::string tableName = character->GetString("charAnimationTableName");
    // Without a `charAnimationTableName` the row keys are read from the character record itself; a
    // named table that is not found yields an empty list.
    const LoadTable* table = tableName.empty() ? character : database.FindLoadTable(tableName);
    std::vector<GraphicsAnim*> marked;
    if (table == nullptr)
        return marked;
    const char* const pickups[] = {kPickupRow};
    for (const auto& [names, event] : {std::pair(Named(*table, kAttackRows), kHitEvent),
                                       std::pair(Named(*table, pickups), kPickupEvent)}) {
        for (const std::string& name : names) {
            if (GraphicsAnim* anim = Mark(name, event, kEventMs))
                marked.push_back(anim);
        }
    }
    return marked;
}

void AnimationMarks::Unmark(std::vector<GraphicsAnim*>& marked)
{
    for (GraphicsAnim* animation : marked)
        GraphicsEngine::Instance().UnloadAnimation(animation);
    marked.clear();
}

} // namespace GAME
