/*
 * Declares the weapon attack skill base: it overrides the targeting, animation, action callbacks
 * and launch name of SkillActivated, and it keeps a ranged flag that Update refreshes from the
 * skill manager.
 */
#pragma once

#include "skills/SkillActivated.h"

namespace GAME {

// The common base of the weapon attacks; no record names it.
class SkillActivatedWeapon : public SkillActivated {
public:
    SkillActivatedWeapon();
    ~SkillActivatedWeapon() override;

    void Update(Character& owner, int32_t elapsedMs) override;
    bool GetValidTarget(const Character& owner, uint32_t& target, const WorldVec3& point,
                        bool aroundSelf, float radius) override;
    void TargetInformation(const ProjectileInfo& info, const WorldCoords& origin,
                           const std::vector<uint32_t>& targets) override;

    float GetRunSpeedAcceleration() const override;
    bool StartAction(Character& owner, uint32_t targetId, const WorldVec3& point,
                     uint32_t seed) override;
    void SwipeAction(Character& owner, const Name& callback, uint32_t targetId,
                     const WorldVec3& point) override;
    void HitAction(Character& owner, const Name& callback, uint32_t targetId,
                   const WorldVec3& point) override;
    bool EndAction(Character& owner) override;
    // Uses the swing scope with false as its argument, whatever the weapon.
    SkillTargetScope GetTargetScope() const override { return GetSwingScope(false); }
    // A swing launches what the weapon it names shoots.
    std::string GetLaunchName(uint32_t weaponId, uint32_t /*projectileId*/) const override
    {
        return GetWeaponLaunchName(weaponId);
    }

    // Reflects the last Update that had a manager; it stays false before any such update.
    bool IsRanged() const { return ranged; }

protected:
    bool GetUseAnimation(AnimationSet_Type& type, float& speed) const override;

    // Selects ranged or melee targeting in GetValidTarget.
    bool ranged = false;
};

} // namespace GAME
