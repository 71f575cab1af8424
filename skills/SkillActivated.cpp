#include "skills/SkillActivated.h"

#include "characters/AnimationSet.h"
#include "characters/Character.h"
#include "engine/LoadTable.h"
#include "skills/SkillManager.h"
#include "skills/SkillProfile.h"

#include <algorithm>

namespace GAME {

GAME_IMPLEMENT_CLASS(SkillActivated, Skill);

// Every used-on-demand kind may have its cooldown lengthened by disruption.
SkillActivated::SkillActivated()
{
    SetDisruptable(true);
}

SkillActivated::~SkillActivated() = default;

void SkillActivated::LoadResources(const LoadTable& table)
{
    Skill::LoadResources(table);
    cameraShakeDurationSecs = table.GetFloat("cameraShakeDurationSecs", 0.0f);
    cameraShakeAmplitude = table.GetFloat("cameraShakeAmplitude", 0.0f);
}

void SkillActivated::ActivateNow(Character& /*owner*/, const Name& /*callback*/,
                                 uint32_t /*targetId*/, const WorldVec3& /*point*/)
{
    NotifyUIOnActivate();
}

void SkillActivated::GetUseHits(float& firstHitMs, uint32_t& hits) const
{
    AnimationSet_Type type = AnimationSet_None;
    float speed = 1.0f;
    const Character* owner = skillManager != nullptr ? skillManager->GetParent() : nullptr;
    const AnimationSet* set = owner != nullptr ? owner->GetAnimationSet() : nullptr;
    if (set == nullptr || !GetUseAnimation(type, speed))
        return;
    // A swing at a foe off to one side opens with a turn that lands the blow; a cast may play
    // the skill's special move instead.
    std::vector<AnimationSet_Type> kinds = {type};
    if (type == AnimationSet_Attack)
        kinds.insert(kinds.end(), {AnimationSet_AttTurnLeft90, AnimationSet_AttTurnRight90});
    else
        kinds.push_back(AnimationSet_Special);
    if (set->GetHitTiming(*owner, kinds, speed, &SkillManager::IsHitCallback, firstHitMs, hits))
        hits = std::max(hits, 1u);
}

float SkillActivated::GetAttackSpeed() const
{
    return skillManager != nullptr ? skillManager->GetAttackSpeed() : 1.0f;
}

float SkillActivated::GetSpellCastSpeed() const
{
    return skillManager != nullptr ? skillManager->GetSpellCastSpeed() : 1.0f;
}

std::string SkillActivated::GetProjectileName() const
{
    return GetSkillProfile().GetProjectileName(GetCurrentLevel());
}

} // namespace GAME
