/*
 * Declares a non-primary spell that moves its caster to a picked point; it overrides activation,
 * the returned target result and the target scope, which flags that the caster moves.
 */
#pragma once

#include "skills/Skill_AttackSpell.h"

namespace GAME {

// The caster jumps to a point.
class Skill_AttackSpellTeleportSelf : public Skill_AttackSpell {
    GAME_DECLARE_CLASS(Skill_AttackSpellTeleportSelf)

public:
    Skill_AttackSpellTeleportSelf();
    ~Skill_AttackSpellTeleportSelf() override;

    void TargetResult(Character& owner, const std::vector<uint32_t>& targets,
                      const WorldCoords& origin, uint32_t seed, uint32_t weaponId,
                      bool melee) override;
    void ActivateNow(Character& owner, const Name& callback, uint32_t targetId,
                     const WorldVec3& point) override;
    SkillTargetScope GetTargetScope() const override;
};

} // namespace GAME
