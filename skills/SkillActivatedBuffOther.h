/*
 * Declares the shared base for buffs cast on a friend. It overrides the target check, the start,
 * swipe and hit callbacks and the use animation, and adds no state of its own, so a subclass that
 * changes nothing still casts through the buff-other animation.
 */
#pragma once

#include "skills/SkillActivated.h"

namespace GAME {

// The common base of the buffs cast on a friend.
class SkillActivatedBuffOther : public SkillActivated {
public:
    SkillActivatedBuffOther();
    ~SkillActivatedBuffOther() override;

    bool GetValidTarget(const Character& owner, uint32_t& target, const WorldVec3& point,
                        bool aroundSelf, float radius) override;

    bool StartAction(Character& owner, uint32_t targetId, const WorldVec3& point,
                     uint32_t seed) override;
    void SwipeAction(Character& owner, const Name& callback, uint32_t targetId,
                     const WorldVec3& point) override;
    void HitAction(Character& owner, const Name& callback, uint32_t targetId,
                   const WorldVec3& point) override;

protected:
    // Keep in step with StartAction's animation kind, since GetUseHits reads this to time the
    // hits.
    bool GetUseAnimation(AnimationSet_Type& type, float& speed) const override;
};

} // namespace GAME
