/*
 * When used, plays the hit sound and target effect at the owner, has the manager refresh
 * cooldowns, and reports the owner as the only target. The header's empty EndCooldown keeps the
 * skill's own cooldown running, and GetTargetScope marks the skill as aimed at friends.
 */
#include "skills/Skill_RefreshCooldown.h"

#include "game/GameEngine.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillServicesBase.h"
#include "skills/SkillWorldQueries.h"

namespace GAME {

GAME_IMPLEMENT_CLASS(Skill_RefreshCooldown, SkillActivated);

Skill_RefreshCooldown::Skill_RefreshCooldown()
{
    SetPrimary(false);
    SetSecondary(true);
    SetRepeatable(false);
}

Skill_RefreshCooldown::~Skill_RefreshCooldown() = default;

void Skill_RefreshCooldown::ActivateNow(Character& owner, const Name& /*callback*/,
                                        uint32_t /*targetId*/, const WorldVec3& /*point*/)
{
    PlayHitSound(owner.GetCoords().GetPosition());
    CreateTargetFx(owner.GetCoords());
    // The refresh goes through the manager and is skipped when the skill has none.
    if (SkillManagerBase* manager = GetManager())
        manager->RefreshCooldown();
    // The result names only the owner, at the owner's coordinates, with a fresh seed.
    if (SkillServicesBase* services = ServicesOf(*this))
        services->SendTargetResult(GetObjectId(), {owner.GetObjectId()}, owner.GetCoords(),
                                   static_cast<uint32_t>(GameEngine::Get().GetRandomSeed()), 0,
                                   false);
}

SkillTargetScope Skill_RefreshCooldown::GetTargetScope() const
{
    SkillTargetScope scope = SkillActivatedBuffSelf::GetTargetScope();
    scope.side = SkillTargetScope::Side::Friends;
    return scope;
}

} // namespace GAME
