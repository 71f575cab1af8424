/*
 * Turns the radius aura into a switch: each activation flips it on or off instead of running it
 * for a timed duration. While on, it is tracked without a timer and shows an icon only when it is
 * a debuff. It ends when the weapons stop qualifying, and its pulse scope gets no lifetime. The
 * constructor asks for the cooldown at the end of the skill.
 */
#include "skills/Skill_BuffRadiusToggled.h"

#include "characters/Character.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillSelfBuffShield.h"
#include "skills/SkillServicesBase.h"

namespace GAME {

GAME_IMPLEMENT_CLASS(Skill_BuffRadiusToggled, Skill_BuffRadius);

Skill_BuffRadiusToggled::Skill_BuffRadiusToggled()
{
    SetCooldownAtEnd(true);
}

Skill_BuffRadiusToggled::~Skill_BuffRadiusToggled() = default;

bool Skill_BuffRadiusToggled::IsTrackable(uint32_t /*level*/) const
{
    return toggledOn;
}

bool Skill_BuffRadiusToggled::HasIconDisplay(uint32_t /*level*/) const
{
    return debuff && toggledOn;
}

bool Skill_BuffRadiusToggled::TrackableTimed(uint32_t /*level*/) const
{
    return false;
}

void Skill_BuffRadiusToggled::ActivateNow(Character& owner, const Name& /*callback*/,
                                          uint32_t /*targetId*/, const WorldVec3& /*point*/)
{
    SkillServicesBase* services = HasManager() ? GetManager()->GetSkillServices() : nullptr;
    if (services == nullptr || buffSkillName.empty())
        return;
    // The countdown is reset whether the aura is switched on or off, so after switching it back on
    // the next pulse comes a full interval later.
    pulseCountdown = pulseInterval;
    if (toggledOn) {
        EndAura(true);
        return;
    }
    // Switching on marks the state, broadcasts it and tells the UI before the first targets are
    // sent as initial; finding no targets is not an error here, so the result is ignored.
    toggledOn = true;
    SendActiveState(true);
    NotifyUIOnActivate();
    std::vector<uint32_t> targets;
    SendTargetsAround(owner, *services, true, targets);
}

void Skill_BuffRadiusToggled::UpdateSkillController(SkillServicesBase* /*services*/,
                                                    int32_t /*elapsedMs*/)
{
    // Only weapons end a toggled aura, since it has no time limit; the UI is not notified here,
    // unlike a manual switch-off.
    if (toggledOn && !QualifyingWeapon())
        EndAura(false);
}

SkillTargetScope Skill_BuffRadiusToggled::GetTargetScope() const
{
    // On until switched off.
    SkillTargetScope scope = Skill_BuffRadius::GetTargetScope();
    scope.pulse.lifeMs = 0;
    return scope;
}

} // namespace GAME
