/*
 * Gives buffs cast on a friend their use. A target is accepted only through the friend search. The
 * start plays the buff-other cast animation at the owner's spell-cast speed. The swipe callback
 * only plays a sound at the owner's position, and the hit callback passes its callback, target and
 * point straight to ActivateNow. GetUseAnimation names the same animation kind as StartAction, so
 * GetUseHits times hits on the animation that actually plays.
 */
#include "skills/SkillActivatedBuffOther.h"

#include "characters/AnimationSet.h"
#include "characters/Character.h"

namespace GAME {

SkillActivatedBuffOther::SkillActivatedBuffOther()
{
    // Ally makes the inherited GetTargetScope switch the scope's side to friends.
    SetTargetType(SkillTargetType_Ally);
}

SkillActivatedBuffOther::~SkillActivatedBuffOther() = default;

bool SkillActivatedBuffOther::GetValidTarget(const Character& owner, uint32_t& target,
                                             const WorldVec3& point, bool aroundSelf, float radius)
{
    return GetValidFriendTarget(owner, target, point, aroundSelf, radius, true);
}

bool SkillActivatedBuffOther::GetUseAnimation(AnimationSet_Type& type, float& speed) const
{
    type = AnimationSet_BuffOther;
    speed = GetSpellCastSpeed();
    return true;
}

bool SkillActivatedBuffOther::StartAction(Character& owner, uint32_t /*targetId*/,
                                          const WorldVec3& /*point*/, uint32_t /*seed*/)
{
    return StartCastAnimation(owner, AnimationSet_BuffOther);
}

void SkillActivatedBuffOther::SwipeAction(Character& owner, const Name& /*callback*/,
                                          uint32_t /*targetId*/, const WorldVec3& /*point*/)
{
    PlaySwipeSound(owner.GetCoords().GetPosition());
}

void SkillActivatedBuffOther::HitAction(Character& owner, const Name& callback, uint32_t targetId,
                                        const WorldVec3& point)
{
    ActivateNow(owner, callback, targetId, point);
}

} // namespace GAME
