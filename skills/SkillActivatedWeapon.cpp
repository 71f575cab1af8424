/*
 * Implements the weapon attack skill base, which targets enemies and follows whatever weapon the
 * skill manager reports. Each Update refreshes the ranged flag and range profile from the manager,
 * and that flag chooses ranged or melee targeting. When an attack starts, a player aiming at least
 * 45 degrees off their facing is rotated and given a turn attack animation. Swipe callbacks switch
 * on the trail of the named hand's weapon, EndAction switches both hands off, and the hit callback
 * activates the skill.
 */
#include "skills/SkillActivatedWeapon.h"

#include "characters/AnimationSet.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/ObjectManager.h"
#include "engine/WorldCoords.h"
#include "engine/WorldVec3.h"
#include "items/Weapon.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillProfile.h"
#include "skills/SkillProfile_Modifiers.h"

#include <algorithm>
#include <cmath>

namespace GAME {

namespace {

// A player aiming this far off the facing turns on the spot.
constexpr float kTurnDegrees = 45.0f;
// Degrees per radian, used to compare the acos result with kTurnDegrees.
constexpr float kRadiansToDegrees = 57.29578f;

// A target id that resolves to a Character wins over the given point; otherwise the point is used
// as the aim.
WorldVec3 AimOf(uint32_t targetId, const WorldVec3& point)
{
    if (const auto* target = ObjectManager::Instance().GetObject<Character>(targetId))
        return target->GetCoords().GetPosition();
    return point;
}

// Ids that do not resolve to a Weapon, such as an empty hand, are ignored.
void SetTrail(uint32_t weaponId, bool on)
{
    Weapon* weapon = ObjectManager::Instance().GetObject<Weapon>(weaponId);
    if (weapon == nullptr)
        return;
    if (on)
        weapon->EnableWeaponTrail();
    else
        weapon->DisableWeaponTrail();
}

} // namespace

SkillActivatedWeapon::SkillActivatedWeapon()
{
    SetTargetType(SkillTargetType_Enemy);
}

SkillActivatedWeapon::~SkillActivatedWeapon() = default;

void SkillActivatedWeapon::Update(Character& owner, int32_t elapsedMs)
{
    SkillActivated::Update(owner, elapsedMs);
    // Without a manager, ranged and rangeProfile keep whatever the last Update set.
    if (skillManager == nullptr)
        return;
    ranged = skillManager->IsRangedWeapon();
    // Melee always forces the melee range profile, whatever the manager would report.
    rangeProfile = ranged ? skillManager->GetWeaponRangeProfile() : RangeProfile_Melee;
}

bool SkillActivatedWeapon::GetValidTarget(const Character& owner, uint32_t& target,
                                          const WorldVec3& point, bool aroundSelf, float radius)
{
    if (ranged)
        return GetValidRangedTarget(owner, target, point, aroundSelf, radius);
    // Melee targeting allows warm-up only when the skill profile says so.
    return GetValidMeleeTarget(owner, target, point, aroundSelf, radius,
                               GetSkillProfile().AllowsWarmUp());
}

// Built from fresh modifier data each call. At level 0 nothing is added, so the value is that of
// default-constructed modifiers.
float SkillActivatedWeapon::GetRunSpeedAcceleration() const
{
    SkillProfile_Modifiers modifiers;
    GetSkillModifierData(modifiers);
    return modifiers.GetSpeedAcceleration();
}

bool SkillActivatedWeapon::GetUseAnimation(AnimationSet_Type& type, float& speed) const
{
    type = AnimationSet_Attack;
    speed = GetAttackSpeed();
    return true;
}

bool SkillActivatedWeapon::StartAction(Character& owner, uint32_t targetId, const WorldVec3& point,
                                       uint32_t /*seed*/)
{
    if (!IsSkillEnabled())
        return false;
    AnimationSet_Type type = AnimationSet_Attack;
    // Only players turn; other characters always use the plain attack animation.
    if (DynamicCast<Player>(&owner) != nullptr) {
        const WorldCoords& coords = owner.GetCoords();
        Vec3 aim;
        // An aim on the player's own spot gives no direction to turn to.
        if (AimOf(targetId, point).GetPositionInRegion(coords.GetRegionId(), aim) &&
            (aim - coords.GetRegionCoords().origin).LengthSquared() > 0.0f) {
            // Safe to normalise here because the zero-length case was excluded just above.
            const Vec3 direction = (aim - coords.GetRegionCoords().origin).Unit();
            // Clamping keeps acos defined when rounding pushes the dot product slightly past ±1,
            // which would otherwise give NaN.
            const float cosine =
                std::clamp(Dot(coords.GetRegionCoords().forward, direction), -1.0f, 1.0f);
            // A cosine of 0.70 gives about 45.6 degrees and turns; 0.71 gives about 44.8 degrees
            // and keeps the plain attack.
            if (std::acos(cosine) * kRadiansToDegrees >= kTurnDegrees) {
                owner.RotateTowardsTarget(false);
                // The sign of the dot with the facing's right vector picks the turn animation;
                // exactly 0 counts as the first case.
                type = Dot(coords.GetRegionCoords().right, direction) >= 0.0f
                           ? AnimationSet_AttTurnLeft90
                           : AnimationSet_AttTurnRight90;
            }
        }
    }
    // Attack speed comes from the manager, or 1.0 when there is none.
    const float speed = skillManager != nullptr ? skillManager->GetAttackSpeed() : 1.0f;
    return StartNormalAnimation(owner, type, Name(), speed, false, 0);
}

void SkillActivatedWeapon::SwipeAction(Character& owner, const Name& callback,
                                       uint32_t /*targetId*/, const WorldVec3& /*point*/)
{
    // The names are created once on first call and reused for every later comparison.
    static const Name kSwipeRight = Name::Create("SwipeRight");
    static const Name kSwipeLeft = Name::Create("SwipeLeft");
    static const Name kSwipeBoth = Name::Create("SwipeBoth");
    // Both swipe sounds play even when there is no manager to enable trails.
    PlayWeaponSwipeSound(owner, callback);
    PlaySwipeSound(owner.GetCoords().GetPosition());
    if (skillManager == nullptr)
        return;
    // SwipeBoth enables both hands; any other callback name enables no trail.
    if (callback == kSwipeRight || callback == kSwipeBoth)
        SetTrail(skillManager->GetRightHandWeapon(), true);
    if (callback == kSwipeLeft || callback == kSwipeBoth)
        SetTrail(skillManager->GetLeftHandWeapon(), true);
}

void SkillActivatedWeapon::HitAction(Character& owner, const Name& callback, uint32_t targetId,
                                     const WorldVec3& point)
{
    ActivateNow(owner, callback, targetId, point);
}

// Always returns true and turns off both trails, whichever ones were enabled.
bool SkillActivatedWeapon::EndAction(Character& /*owner*/)
{
    if (skillManager != nullptr) {
        SetTrail(skillManager->GetRightHandWeapon(), false);
        SetTrail(skillManager->GetLeftHandWeapon(), false);
    }
    return true;
}

} // namespace GAME
