/*
 * A secondary skill that, once its primary activates at a point, keeps pulsing over the friends
 * found within its target radius of that point. PrimaryActivateNow stores the point, marks the
 * skill active, resets the countdown and pulses at once with the bonus flag set. Update counts
 * elapsed milliseconds down and pulses again, without the flag, whenever the countdown drops below
 * 1. Each pulse goes out through the services as a target result, and TargetResult then either
 * applies the level bonus and starts further secondaries, or sends the named buff. PrimaryStop and
 * StopSkill both end the pulsing through Deactivate.
 */
#include "skills/SkillSecondary_BuffRadius.h"

#include "characters/Bonus.h"
#include "characters/Character.h"
#include "core/StringHelpers.h"
#include "engine/LoadTable.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillProfile_Modifiers.h"
#include "skills/SkillServicesBase.h"
#include "skills/SkillWorldQueries.h"

namespace GAME {

GAME_IMPLEMENT_CLASS(SkillSecondary_BuffRadius, SkillSecondary);

SkillSecondary_BuffRadius::SkillSecondary_BuffRadius()
{
    SetDisplayClassText("^bSecondary Buff Other in Radius");
}

SkillSecondary_BuffRadius::~SkillSecondary_BuffRadius() = default;

void SkillSecondary_BuffRadius::Load(const LoadTable& table)
{
    SkillSecondary::Load(table);
    // The secondary works with the numbers of the buff it hands out.
    buffSkillName = NormalizeFileName(table.GetString("buffSkillName", ""));
    // The same normalised name is the one TargetResult later passes to SendBuffTransfer.
    LoadResourcesFrom(buffSkillName);
}

void SkillSecondary_BuffRadius::Pulse(Character& owner, bool bonus)
{
    SkillServicesBase* services = ServicesOf(*this);
    // Without services no result can be sent, so the pulse does nothing.
    if (services == nullptr)
        return;
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    std::vector<uint32_t> friends;
    // The search is around the stored point, not the owner's current position, so the area stays
    // where the primary was activated.
    GameEngine::Get().GetTargetsInRadius(owner, point, data.GetTargetRadius(), friends, 0, true);
    // An empty search sends nothing, so TargetResult never runs for this pulse; on the first pulse
    // that also means no level bonus and no secondary skills for the activation.
    if (!friends.empty())
        services->SendTargetResult(GetObjectId(), friends, WorldCoords(point),
                                   static_cast<uint32_t>(GameEngine::Get().GetRandomSeed()), 0,
                                   bonus);
}

void SkillSecondary_BuffRadius::PrimaryActivateNow(Character& owner, uint32_t target,
                                                   const std::vector<uint32_t>& targets,
                                                   const WorldVec3& at)
{
    SkillSecondary::PrimaryActivateNow(owner, target, targets, at);
    // The base runs first; a disabled skill or one without services stays inactive and never
    // pulses.
    if (!IsSkillEnabled() || ServicesOf(*this) == nullptr)
        return;
    SetActive(true);
    // The first pulse happens right below, so the countdown starts at a full interval (1000 ms by
    // default).
    pulseCountdown = pulseInterval;
    point = at;
    SendActiveState(true);
    NotifyUIOnActivate();
    Pulse(owner, true);
}

void SkillSecondary_BuffRadius::Update(Character& owner, int32_t elapsedMs)
{
    SkillSecondary::Update(owner, elapsedMs);
    if (!IsActive() || ServicesOf(*this) == nullptr)
        return;
    pulseCountdown -= elapsedMs;
    // Example: with 16 ms frames the countdown reaches 8 after 62 frames and -8 after 63, so the
    // pulse fires on the 63rd frame.
    if (pulseCountdown >= 1)
        return;
    // Resetting to the full interval drops the overshoot (-8 above), so pulses land slightly later
    // than every 1000 ms.
    pulseCountdown = pulseInterval;
    Pulse(owner, false);
}

void SkillSecondary_BuffRadius::TargetResult(Character& owner, const std::vector<uint32_t>& targets,
                                             const WorldCoords& origin, uint32_t /*seed*/,
                                             uint32_t /*weaponId*/, bool bonus)
{
    // Computed once and applied to every target of this result.
    const Bonus levelBonus = LevelBonus(*this);
    for (uint32_t id : targets) {
        Character* target = ObjectManager::Instance().GetObject<Character>(id);
        // Ids that name no Character object are skipped.
        if (target == nullptr)
            continue;
        // The first pulse applies the level bonus directly; later pulses send the buff for
        // buffTimeToLive, whose 1500 ms default is longer than the 1000 ms interval, so each
        // refresh arrives before the last one's time runs out.
        if (bonus)
            target->TakeBonus(levelBonus, false, PlayStatsLife_Unknown);
        else
            SendBuffTransfer(*this, owner, *target, buffSkillName, buffTimeToLive);
    }
    // Secondaries are chained only from the bonus pulse, once per activation.
    if (bonus)
        ActivateSecondarySkills(owner, 0, targets, origin.GetPosition());
}

bool SkillSecondary_BuffRadius::Deactivate()
{
    // Returns false when already inactive, so StopSkill notifies the UI only on a real change.
    if (!IsActive())
        return false;
    SetActive(false);
    SendActiveState(false);
    return true;
}

void SkillSecondary_BuffRadius::PrimaryStop(Character& owner)
{
    SkillSecondary::PrimaryStop(owner);
    // Unlike StopSkill, this path does not notify the UI.
    Deactivate();
}

void SkillSecondary_BuffRadius::StopSkill(Character& /*owner*/)
{
    if (Deactivate())
        NotifyUIOnDeactivate();
}

void SkillSecondary_BuffRadius::ReceiveActiveUpdate(Character* owner, const SkillActiveState& state,
                                                    bool fromSave)
{
    SkillSecondary::ReceiveActiveUpdate(owner, state, fromSave);
    // The base update runs even without an owner; the sound and effects below need the owner's
    // position.
    if (owner == nullptr)
        return;
    if (state.active) {
        PlayActivatedSounds(owner->GetCoords().GetPosition(), true);
        CreateTargetFx(owner->GetCoords());
    }
    // Called for both states, with the new one.
    ApplyActiveWorldVisualEffects(*owner, state.active);
    if (SkillManagerBase* manager = GetManager())
        manager->SetSpeedUpdateNeeded();
}

SkillTargetScope SkillSecondary_BuffRadius::GetTargetScope() const
{
    SkillTargetScope scope = SkillSecondary::GetTargetScope();
    // Reach, counts and the rest stay as the base computes them; only the side changes.
    scope.side = SkillTargetScope::Side::Friends;
    return scope;
}

} // namespace GAME
