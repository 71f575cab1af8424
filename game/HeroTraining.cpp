/*
 * Finds the hero's database record by his object name and feeds LoadSkills the tree named under
 * each key trainingSkillTree1 through trainingSkillTree10.
 */
#include "game/HeroTraining.h"

#include "characters/Player.h"
#include "engine/Database.h"
#include "engine/LoadTable.h"
#include "engine/ObjectManager.h"
#include "skills/SkillManager.h"

#include <cstdint>
#include <string>

namespace GAME {

namespace {

// As many skills as each of a record's own trees gives.
constexpr uint32_t kSkillsPerTree = 25;

} // namespace

void HeroTraining::Give(Player& hero)
{
    const LoadTable* record =
        ObjectManager::Instance().GetDatabase().FindLoadTable(hero.GetObjectName());
    // Without a record nothing is learned.
    if (record == nullptr)
        return;
    for (int i = 1; i <= kMaxTrees; ++i) {
        const std::string key = kTreeKey + std::to_string(i);
        // A missing key yields an empty string.
        hero.GetSkillManager().LoadSkills(record->GetString(key.c_str(), ""), kSkillsPerTree);
    }
}

} // namespace GAME
