/*
 * Implements the Skill members that choose and check targets and describe what one use may strike.
 * Small helpers pick the search centre and ask the team manager whether a target is a foe. Each
 * GetValid*Target either fills an empty target with a radius search or checks a given one,
 * clearing it to 0 when it fails. GetTargetScope builds the scope from GetAreaReach, the
 * projectile counts, GetSpawnCount and GetReportsEach, all of which read the skill's modifier
 * data. Range, weapon and hand checks read the engine's range classes and the skill manager.
 */
#include "skills/Skill.h"

#include "characters/Character.h"
#include "characters/TeamManager.h"
#include "core/Saturate.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "engine/WorldVec3.h"
#include "game/GameEngine.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillProfile.h"
#include "skills/SkillProfile_Modifiers.h"
#include "skills/SkillProfile_ProjectileModifiers.h"
#include "skills/Skill_ProjectileModifier.h"

#include <algorithm>

namespace GAME {

namespace {

WorldVec3 SearchCentre(const Character& owner, const WorldVec3& point, bool aroundSelf)
{
    // With aroundSelf set, the given point is ignored.
    return aroundSelf ? owner.GetCoords().GetPosition() : point;
}

bool IsFoeOfOwner(const Character& owner, uint32_t target)
{
    const TeamManager* teams = GameEngine::Get().GetTeamManager();
    // Without a team manager nobody counts as a foe, so every given target is rejected.
    return teams != nullptr && teams->IsFoe(owner.GetObjectId(), target);
}

// The first foe of the owner within the radius of the centre, or 0.
uint32_t FirstFoe(const Character& owner, const WorldVec3& centre, float radius)
{
    std::vector<uint32_t> found;
    // The first entry is whichever one GetTargetsInRadius lists first.
    GameEngine::Get().GetTargetsInRadius(owner, centre, radius, found, 0, false);
    return found.empty() ? 0 : found.front();
}

// What a piercing shot may pass through before it lands: a few beside its first.
constexpr uint32_t kPiercedReports = 8;
// A fan holds at most a fragment a degree.
constexpr int32_t kMaxFragmentReports = 360;

} // namespace

uint32_t Skill::GetReportsEach() const
{
    const uint32_t level = GetCurrentLevel();
    // An unlearned skill reports once per projectile.
    if (level == 0)
        return 1;
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    const SkillProfile_ProjectileModifiers& extra =
        GetSkillProfile().GetSkillProjectileModifierData(level);
    // An explosion adds a second report to the hit.
    const uint32_t hit = data.GetExplosionRadius() + extra.GetExplosionRadius() > 0.0f ? 2 : 1;
    // Fragments count only when a fragment name is set, and are clamped to 0..360.
    const uint32_t fragments =
        extra.GetFragmentsName().empty()
            ? 0
            : uint32_t(std::clamp(extra.GetFragmentsLaunchNumberMax(), 0, kMaxFragmentReports));
    const bool pierces = data.GetProjectilePiercing() + extra.GetPiercingChance() > 0.0f;
    // Each projectile modifier it carries reports what it meets as well.
    const auto carried = static_cast<uint32_t>(std::ranges::count_if(modifiers, [](uint32_t id) {
        return ObjectManager::Instance().GetObject<Skill_ProjectileModifier>(id) != nullptr;
    }));
    // Example: an explosion (hit 2), 5 fragments, piercing and one carried modifier give (2*6 +
    // 8*2) * 2 = 56; a plain projectile gives 1.
    return (hit * (1 + fragments) + (pierces ? kPiercedReports * hit : 0)) * (1 + carried);
}

SkillPulse Skill::GetWavePulse(SkillPulse::Kind kind) const
{
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    // Negative values are clamped to 0 for the life only. Example: radius 5 and 200 ms per metre
    // give lifeMs 1000, with intervalMs 0.
    const double radius = std::max(data.GetTargetRadius(), 0.0f);
    const double msPerMetre = std::max(GetSkillProfile().GetRadiusTime(GetCurrentLevel()), 0.0f);
    return {kind, 0, SaturateToInt(radius * msPerMetre), data.GetTargetRadius()};
}

float Skill::GetAreaReach() const
{
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    // Example: a range of 10 is raised to 20; adding a target radius of 3 and an explosion radius
    // of 2 gives 25.
    return std::max(GetRange(), SkillTargetScope::kAreaReach) + data.GetTargetRadius() +
           data.GetExplosionRadius();
}

SkillTargetScope Skill::GetTargetScope() const
{
    SkillTargetScope scope;
    scope.reach = GetAreaReach();
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    // A launch number of 0 or less counts as 1, and shots takes the larger of this and the
    // profile's projectile count.
    const int32_t launched = std::max(data.GetProjectileLaunchNumber(), 1);
    scope.shots = std::max(GetSkillProfile().GetNumberOfProjectiles(), uint32_t(launched));
    scope.spawns = GetSpawnCount();
    scope.reportsEach = GetReportsEach();
    return scope;
}

float Skill::GetRange() const
{
    const GameEngine& engine = GameEngine::Get();
    switch (rangeProfile) {
    case RangeProfile_Melee:
        return engine.GetMeleeRange();
    case RangeProfile_Short:
        return engine.GetShortRange();
    case RangeProfile_Moderate:
        return engine.GetModerateRange();
    case RangeProfile_Long:
        return engine.GetLongRange();
    case RangeProfile_Maximum:
        return engine.GetMaximumRange();
    default:
        // Any other range profile reaches 1.0.
        return 1.0f;
    }
}

float Skill::GetPetExtents() const
{
    // The extra 2.0 spaces pets apart; without a pet the extents are 2.0.
    return pet != nullptr ? pet->GetExtents() + 2.0f : 2.0f;
}

bool Skill::IsQualifyingWeapons(Weapon_Type right, Weapon_Type left,
                                const std::vector<Weapon_Type>& allowed) const
{
    // An empty list lets any weapon qualify.
    if (allowed.empty())
        return true;
    return std::any_of(allowed.begin(), allowed.end(),
                       [&](Weapon_Type type) { return type == right || type == left; });
}

bool Skill::QualifyingWeapon() const
{
    // Without a skill manager both hands stay type 0, which qualifies only if 0 is in the allowed
    // list.
    Weapon_Type right = static_cast<Weapon_Type>(0);
    Weapon_Type left = static_cast<Weapon_Type>(0);
    if (skillManager != nullptr)
        skillManager->GetWeaponTypes(right, left);
    return IsQualifyingWeapons(right, left, GetSkillProfile().GetQualifyingWeapons());
}

bool Skill::QualifyingHandState() const
{
    // Skills that do not require dual weapons accept any hand state.
    if (!GetSkillProfile().GetQualifyingDualWeapons())
        return true;
    // 2: a weapon in each hand.
    return skillManager != nullptr && skillManager->GetHandState() == 2;
}

bool Skill::AllowDualWieldWeapons() const
{
    return GetCurrentLevel() != 0 && GetSkillProfile().GetQualifyingDualWeapons();
}

bool Skill::GetValidTarget(const Character& /*owner*/, uint32_t& target, const WorldVec3& /*point*/,
                           bool /*aroundSelf*/, float /*radius*/)
{
    // The base accepts every use and leaves it without a target.
    target = 0;
    return true;
}

bool Skill::GetValidMeleeTarget(const Character& owner, uint32_t& target, const WorldVec3& point,
                                bool aroundSelf, float radius)
{
    // Same as the full form with keepGiven false, so a zero target is searched for.
    return GetValidMeleeTarget(owner, target, point, aroundSelf, radius, false);
}

bool Skill::GetValidMeleeTarget(const Character& owner, uint32_t& target, const WorldVec3& point,
                                bool aroundSelf, float radius, bool keepGiven)
{
    // With keepGiven set, a zero target is not searched for; it goes straight to the foe check
    // below.
    if (target == 0 && !keepGiven) {
        // Finding nobody is no failure: the swing goes ahead without a target.
        target = FirstFoe(owner, SearchCentre(owner, point, aroundSelf), radius);
        return true;
    }
    if (IsFoeOfOwner(owner, target))
        return true;
    target = 0;
    return false;
}

bool Skill::GetValidRangedTarget(const Character& owner, uint32_t& target, const WorldVec3& point,
                                 bool /*aroundSelf*/, float radius)
{
    // Unlike the melee form, the search is always around the point, whatever aroundSelf says.
    if (target == 0) {
        target = FirstFoe(owner, point, radius);
        return true;
    }
    if (IsFoeOfOwner(owner, target))
        return true;
    target = 0;
    return false;
}

bool Skill::GetValidFriendTarget(const Character& owner, uint32_t& target, const WorldVec3& point,
                                 bool aroundSelf, float radius, bool /*includeSelf*/)
{
    // A given target is kept only if the team manager calls it a friend; without a team manager it
    // is rejected.
    if (target != 0) {
        const TeamManager* teams = GameEngine::Get().GetTeamManager();
        if (teams != nullptr && teams->IsFriend(owner.GetObjectId(), target))
            return true;
        target = 0;
        return false;
    }
    std::vector<uint32_t> found;
    GameEngine::Get().GetTargetsInRadius(owner, SearchCentre(owner, point, aroundSelf), radius,
                                         found, 0, true);
    const uint32_t self = owner.GetObjectId();
    // Example: found [self, A, B] gives A; found [self] gives self; found [] gives 0 and returns
    // false.
    const auto end = std::remove(found.begin(), found.end(), self);
    const bool selfFound = end != found.end();
    found.erase(end, found.end());
    // Others come first; the caster only when nobody else is near.
    if (!found.empty())
        target = found.front();
    else if (selfFound)
        target = self;
    else
        target = 0;
    return target != 0;
}

bool Skill::IsTargetInRange(const Character& owner, uint32_t target, float range) const
{
    const auto* other = ObjectManager::Instance().GetObject<Character>(target);
    const World* world = gEngine->GetWorld();
    if (other == nullptr || world == nullptr)
        return false;
    // Distance is measured edge to edge. Example: centres 5 apart with extents 1 and 0.5 give 3.5;
    // overlapping characters give a negative distance, which is always in range.
    const float distance =
        world->GetDistance(other->GetCoords().GetPosition(), owner.GetCoords().GetPosition()) -
        owner.GetExtents() - other->GetExtents();
    return distance <= range;
}

} // namespace GAME
