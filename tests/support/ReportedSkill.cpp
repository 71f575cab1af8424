/*
 * A test skill made by class name through the object manager; each projectile report bumps a
 * counter and appends its target ids, so several reports accumulate in arrival order.
 */
#include "tests/support/ReportedSkill.h"

#include "engine/ObjectManager.h"

namespace GAME::Test {

GAME_IMPLEMENT_CLASS(ReportedSkill, Skill);

ReportedSkill* ReportedSkill::Create()
{
    return static_cast<ReportedSkill*>(ObjectManager::Instance().CreateObject("ReportedSkill"));
}

void ReportedSkill::TargetInformation(const ProjectileInfo&, const WorldCoords&,
                                      const std::vector<uint32_t>& targets)
{
    ++reports;
    reported.insert(reported.end(), targets.begin(), targets.end());
}

} // namespace GAME::Test
