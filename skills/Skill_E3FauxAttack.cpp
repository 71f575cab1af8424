/*
 * Makes a target react as if struck, without damage. ActivateNow sends a result aimed at the
 * target id. TargetResult seeds a local generator from the message's seed and gives each listed
 * character that still exists an ApplyFauxHit with those rolls.
 */
#include "skills/Skill_E3FauxAttack.h"

#include "core/RandomUniform.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "skills/SkillServicesBase.h"
#include "skills/SkillWorldQueries.h"

namespace GAME {

GAME_IMPLEMENT_CLASS(Skill_E3FauxAttack, SkillActivated);

Skill_E3FauxAttack::Skill_E3FauxAttack()
{
    SetPrimary(true);
    SetSecondary(true);
}

Skill_E3FauxAttack::~Skill_E3FauxAttack() = default;

void Skill_E3FauxAttack::ActivateNow(Character& owner, const Name& /*callback*/, uint32_t targetId,
                                     const WorldVec3& /*point*/)
{
    SendResultAtTarget(owner, targetId, 0.0f);
}

void Skill_E3FauxAttack::TargetResult(Character& owner, const std::vector<uint32_t>& targets,
                                      const WorldCoords& /*origin*/, uint32_t seed,
                                      uint32_t /*weaponId*/, bool /*melee*/)
{
    RandomUniform random;
    random.Seed(seed);
    // Ids no longer found are skipped, and no secondary skills fire afterwards.
    for (uint32_t id : targets) {
        if (Character* target = ObjectManager::Instance().GetObject<Character>(id))
            ApplyFauxHit(owner, *target, random);
    }
}

} // namespace GAME
