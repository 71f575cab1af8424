/*
 * Implements the melee, ranged and area executions and the damage application for used-on-demand
 * skills. Each Execute method works through the manager's skill services. It picks targets around
 * the owner or the aimed point, then sends one target result, or one create-projectile command per
 * shot, each carrying a fresh engine seed. The Apply methods take such a result's targets and seed
 * and all lead into ApplyDamage, which reseeds a local generator so every machine rolls the same
 * numbers. GetSwingScope describes the melee choice for target queries the same way
 * ExecuteMeleeAttack makes it.
 */
#include "skills/SkillActivated.h"

#include "characters/Character.h"
#include "combat/ParametersCombat.h"
#include "core/RandomUniform.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "engine/WorldVec3.h"
#include "game/GameEngine.h"
#include "items/Weapon.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillProfile.h"
#include "skills/SkillProfile_Modifiers.h"
#include "skills/SkillServicesBase.h"

#include <algorithm>

namespace GAME {

namespace {

// A kept melee target must stand this close; the cone searches reach a little further.
constexpr float kMeleeKeepRange = 2.5f;
constexpr float kMeleeConeRange = 3.0f;
static_assert(kMeleeConeRange <= SkillTargetScope::kMeleeReach, "a swing reaches its cone");
// With no target angle and no kept target, a narrow cone of angle 10 and reach 2.5 picks a foe in
// front.
constexpr float kLoneConeAngle = 10.0f;
constexpr float kLoneConeRange = 2.5f;
// Extra shots look for targets within 1 of the aimed point.
constexpr float kExtraShotRadius = 1.0f;
// A target the area attack keeps must stand within 20, the same distance kRadiusReachSquared
// allows for the point.
constexpr float kRadiusKeepRange = 20.0f;
// 20 squared: an area aimed further away finds no area targets.
constexpr float kRadiusReachSquared = 400.0f;

// Null without a manager, which makes every Execute return false without sending anything.
SkillServicesBase* ServicesOfManager(const SkillManagerBase* manager)
{
    return manager != nullptr ? manager->GetSkillServices() : nullptr;
}

float SquaredDistance(const WorldVec3& a, const WorldVec3& b)
{
    const World* world = gEngine->GetWorld();
    // Without a world every distance reads 0. Ranged shots then get no scatter, and an area point
    // always counts as within reach.
    return world != nullptr ? world->GetDistanceSquared(a, b) : 0.0f;
}

uint32_t NextSeed()
{
    // Each sent result draws a fresh seed from the engine; ApplyDamage later reseeds its own
    // generator from it.
    return static_cast<uint32_t>(GameEngine::Get().GetRandomSeed());
}

} // namespace

SkillTargetScope SkillActivated::GetTargetScope() const
{
    SkillTargetScope scope = Skill::GetTargetScope();
    if (GetTargetType() == SkillTargetType_Ally)
        scope.side = SkillTargetScope::Side::Friends;
    return scope;
}

SkillTargetScope SkillActivated::GetSwingScope(bool inherent) const
{
    // The qualified call bypasses any subclass override, so a swing always starts from this
    // class's scope.
    SkillTargetScope scope = SkillActivated::GetTargetScope();
    // An inherent swing ignores the weapon in hand and is always melee.
    if (!inherent && skillManager != nullptr && skillManager->IsRangedWeapon()) {
        scope.swing = SkillTargetScope::Swing::Ranged;
        return scope;
    }
    // As ExecuteMeleeAttack picks them: a swing without a cone strikes one.
    SkillProfile_Modifiers modifiers;
    GetSkillModifierData(modifiers);
    scope.reach = SkillTargetScope::kMeleeReach;
    // Mirrors ExecuteMeleeAttack: angle 0 strikes one target, and otherwise the target number is
    // used, with a negative number read as 0.
    scope.count = modifiers.GetTargetAngle() == 0.0f
                      ? 1
                      : static_cast<size_t>(std::max(modifiers.GetTargetNumber(), 0));
    scope.swing = SkillTargetScope::Swing::Melee;
    scope.reports = false;
    return scope;
}

bool SkillActivated::ExecuteMeleeAttack(Character& owner, uint32_t targetId,
                                        const WorldVec3& /*point*/, uint32_t weaponId)
{
    SkillServicesBase* services = ServicesOfManager(skillManager);
    if (services == nullptr)
        return false;

    SkillProfile_Modifiers modifiers;
    GetSkillModifierData(modifiers);
    const float angle = modifiers.GetTargetAngle();
    // A negative number would cut the list to a negative size: it counts as no limit.
    const size_t number = static_cast<size_t>(std::max(modifiers.GetTargetNumber(), 0));

    // The given target is kept only within 2.5. Otherwise it is dropped, and the search alone
    // decides.
    const uint32_t kept =
        targetId != 0 && IsTargetInRange(owner, targetId, kMeleeKeepRange) ? targetId : 0;
    const GameEngine& engine = GameEngine::Get();
    const WorldVec3 apex = owner.GetCoords().GetPosition();
    const Vec3& facing = owner.GetCoords().GetRegionCoords().forward;

    std::vector<uint32_t> targets;
    if (angle != 0.0f) {
        // One allowed target and a kept one means no search at all.
        if (number == 1 && kept != 0) {
            targets.push_back(kept);
        } else {
            engine.GetTargetsInCone(owner.GetTeam(), apex, facing, angle, kMeleeConeRange, targets,
                                    kept, false);
            // A number of 0 skips the cut, so every target found in the cone is struck.
            if (number != 0 && targets.size() >= number) {
                // The kept target always survives the cut. With number 3, five found and a kept
                // target, two found ones stay and the kept one is added, for three.
                targets.resize(kept != 0 ? number - 1 : number);
                if (kept != 0)
                    targets.push_back(kept);
            } else if (kept != 0) {
                targets.push_back(kept);
            }
        }
    } else if (kept != 0) {
        targets.push_back(kept);
    } else {
        engine.GetTargetsInCone(owner.GetTeam(), apex, facing, kLoneConeAngle, kLoneConeRange,
                                targets, 0, false);
        // Only the first result of the narrow cone is struck.
        if (targets.size() > 1)
            targets.erase(targets.begin() + 1, targets.end());
    }

    // When no target remains nothing is sent, and the caller sees false.
    if (targets.empty())
        return false;
    services->SendTargetResult(GetObjectId(), targets, owner.GetCoords(), NextSeed(), weaponId,
                               true);
    return true;
}

bool SkillActivated::ExecuteRangedAttack(Character& owner, const WorldCoords& origin,
                                         uint32_t targetId, const WorldVec3& point,
                                         uint32_t weaponId)
{
    SkillServicesBase* services = ServicesOfManager(skillManager);
    if (services == nullptr)
        return false;

    GameEngine& engine = GameEngine::Get();
    const uint32_t shots = GetSkillProfile().GetNumberOfProjectiles();
    std::vector<uint32_t> targets;
    // Extra targets come from around the point, capped at shots - 1 so the aimed target still gets
    // a shot. With 3 shots and four found nearby, two are kept, followed by targetId.
    if (shots > 1) {
        engine.GetTargetsInRadius(owner.GetTeam(), point, kExtraShotRadius, targets, targetId,
                                  false);
        if (targets.size() > shots - 1)
            targets.resize(shots - 1);
    }
    // targetId goes last, even when it is 0, so the nearby targets take the earlier shots.
    targets.push_back(targetId);

    // Scatter grows with the distance to the point, up to 2 units.
    const float spread =
        std::min(SquaredDistance(owner.GetCoords().GetPosition(), point) * 0.01f, 2.0f);
    RandomUniform& random = engine.GetRandomGen();
    size_t next = 0;
    for (uint32_t shot = 0; shot < shots; ++shot) {
        // Shots beyond the end of the list go out with target 0.
        const uint32_t target = next < targets.size() ? targets[next++] : 0;
        WorldVec3 aim = point;
        // A shot whose target is a character aims at that character's current position. With no
        // character, the first shot keeps the exact point and later ones are shifted.
        if (const auto* character = ObjectManager::Instance().GetObject<Character>(target)) {
            aim = character->GetCoords().GetPosition();
        } else if (shot > 0) {
            // These rolls come from the engine's generator on the sending machine only; the
            // resulting aim travels in the command.
            const float x = random.FGenerate(-spread, spread);
            const float z = random.FGenerate(-spread, spread);
            const float y = random.FGenerate(-0.8f, 0.0f);
            aim.TranslateInRegion(Vec3(x, y, z));
        }
        // Only the first projectile charges mana and cooldown.
        if (shot > 0)
            services->ClearHitIteration();
        services->SendCreateProjectile(GetObjectId(), origin, target, aim, NextSeed(), weaponId);
    }
    return true;
}

bool SkillActivated::ExecuteRadiusAttack(Character& owner, uint32_t targetId,
                                         const WorldVec3& point)
{
    SkillServicesBase* services = ServicesOfManager(skillManager);
    if (services == nullptr)
        return false;

    // A kept target must stand within 20 of the owner.
    const uint32_t kept =
        targetId != 0 && IsTargetInRange(owner, targetId, kRadiusKeepRange) ? targetId : 0;
    SkillProfile_Modifiers modifiers;
    GetSkillModifierData(modifiers);
    std::vector<uint32_t> targets;
    // The radius search runs only with a positive target radius and a point less than 20 from the
    // owner; a kept target is still struck without it.
    if (modifiers.GetTargetRadius() > 0.0f &&
        SquaredDistance(owner.GetCoords().GetPosition(), point) < kRadiusReachSquared)
        GameEngine::Get().GetTargetsInRadius(owner.GetTeam(), point, modifiers.GetTargetRadius(),
                                             targets, kept, false);
    if (kept != 0)
        targets.push_back(kept);
    if (targets.empty())
        return false;
    // An area result carries no weapon.
    services->SendTargetResult(GetObjectId(), targets, owner.GetCoords(), NextSeed(), 0, false);
    return true;
}

void SkillActivated::ApplyDamage(Character& owner, const std::vector<uint32_t>& targets,
                                 const WorldCoords& origin, uint32_t seed,
                                 ParametersCombatStyle style, bool collectEquipment,
                                 uint32_t weaponId, float share, bool hitSoundOnce)
{
    // One generator per result, seeded once, so every machine rolls the same numbers.
    RandomUniform random;
    random.Seed(seed);
    // With hitSoundOnce false, the flag starts true and this loop plays no sound. With it true,
    // the first target whose TakeAttack succeeds plays the weapon's hit sound, or the owner's
    // attack sound when weaponId names no weapon.
    bool hitSoundPlayed = !hitSoundOnce;
    ObjectManager& objects = ObjectManager::Instance();
    for (uint32_t id : targets) {
        Character* target = objects.GetObject<Character>(id);
        // Ids that no longer name a character are skipped without drawing from the generator.
        if (target == nullptr)
            continue;
        // Every target's parameters draw from the one generator in turn, so the order of `targets`
        // changes which rolls each target gets.
        ParametersCombat parameters(random);
        CollectCombatParameters(owner, target, style, collectEquipment, weaponId, parameters,
                                share);
        // The rag-doll data runs from the result's origin to the target, not from the owner's
        // current place.
        InitRagDollData(parameters.ragDoll, origin, target->GetCoords());
        CreateTargetFx(target->GetCoords());
        if (!target->TakeAttack(parameters) || hitSoundPlayed)
            continue;
        hitSoundPlayed = true;
        if (const Weapon* weapon = objects.GetObject<Weapon>(weaponId))
            weapon->PlayHitSound(owner.GetCoords().GetPosition());
        else
            owner.PlayAttackSound();
    }
}

void SkillActivated::ApplyDirectDamage(Character& owner, const std::vector<uint32_t>& targets,
                                       const WorldCoords& origin, uint32_t seed)
{
    // Style 0 is none of the named styles: a direct attack.
    ApplyDamage(owner, targets, origin, seed, static_cast<ParametersCombatStyle>(0), false, 0, 0.0f,
                false);
}

void SkillActivated::ApplyRangedDamage(Character& owner, const std::vector<uint32_t>& targets,
                                       const WorldCoords& origin, uint32_t seed, uint32_t weaponId)
{
    // Projectile style: equipment and the given weapon are collected, with share 0 and no hit
    // sound inside the loop.
    ApplyDamage(owner, targets, origin, seed, ParametersCombatStyle_Projectile, true, weaponId,
                0.0f, false);
}

void SkillActivated::ApplyMeleeDamage(Character& owner, const std::vector<uint32_t>& targets,
                                      const WorldCoords& origin, uint32_t seed, uint32_t weaponId)
{
    // The skill's hit sound plays once before the loop; hitSoundOnce then allows at most one
    // weapon or attack sound, for the first target hit.
    PlayHitSound(owner.GetCoords().GetPosition());
    ApplyDamage(owner, targets, origin, seed, ParametersCombatStyle_Probability, true, weaponId,
                0.0f, true);
}

void SkillActivated::ApplyMeleeDamageInherent(Character& owner,
                                              const std::vector<uint32_t>& targets,
                                              const WorldCoords& origin, uint32_t seed)
{
    PlayHitSound(owner.GetCoords().GetPosition());
    // Whole percents: three targets share 33 each.
    const float share =
        targets.size() >= 2 ? static_cast<float>(100 / static_cast<int32_t>(targets.size())) : 0.0f;
    // An inherent swing collects no equipment and names no weapon, so the hit sound inside the
    // loop falls back to the owner's attack sound.
    ApplyDamage(owner, targets, origin, seed, ParametersCombatStyle_Probability, false, 0, share,
                false);
}

} // namespace GAME
