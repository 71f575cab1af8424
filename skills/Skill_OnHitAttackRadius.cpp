/*
 * Arms the skill as a toggle, and while it is armed a hit on the owner may release a wave from
 * where the owner stands. ActivateNow passes the armed flag to SwitchByUse. On the controlling
 * machine, OnHitActivation rolls against the level's activation chance, fixes the wave centre,
 * gathers the targets within the modifiers' radius into pendingTargets and starts the on-hit
 * cooldown. Update then moves the wave front outward each frame and sends each batch of targets it
 * reaches as one target result, which TargetResult turns into damage and secondary skills.
 * ReceiveActiveUpdate plays the sound and effects on every machine, and StopSkill disarms the
 * skill.
 */
#include "skills/Skill_OnHitAttackRadius.h"

#include "characters/Character.h"
#include "combat/ParametersCombat.h"
#include "core/Saturate.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillProfile.h"
#include "skills/SkillProfile_Modifiers.h"
#include "skills/SkillServicesBase.h"
#include "world/RadiusMagic.h"

#include <algorithm>
#include <limits>

namespace GAME {

GAME_IMPLEMENT_CLASS(Skill_OnHitAttackRadius, SkillActivated);

namespace {

// When there is a world, the distance comes from the world. Without one, it falls back to the
// straight line between the two region positions, and the region ids are not compared.
float RadiusDistance(const WorldVec3& a, const WorldVec3& b)
{
    if (const World* world = gEngine->GetWorld())
        return world->GetDistance(a, b);
    return (a.GetRegionPosition() - b.GetRegionPosition()).Length();
}
} // namespace

Skill_OnHitAttackRadius::Skill_OnHitAttackRadius()
{
    // The skill is secondary and is not repeated. It acts on hits, not as a main attack.
    SetPrimary(false);
    SetSecondary(true);
    SetRepeatable(false);
    // Arming pays the mana; disarming starts the cooldown.
    SetCooldownAtEnd(true);
}

Skill_OnHitAttackRadius::~Skill_OnHitAttackRadius() = default;

void Skill_OnHitAttackRadius::ActivateNow(Character& /*owner*/, const Name& /*callback*/,
                                          uint32_t /*targetId*/, const WorldVec3& /*point*/)
{
    // Target and point are ignored. Each use only toggles the armed state through SwitchByUse.
    SwitchByUse(armed);
}

void Skill_OnHitAttackRadius::OnHitActivation(Character& owner,
                                              const ParametersCombat& /*parameters*/)
{
    // Only the controlling machine rolls. While a wave still has targets pending, no new wave can
    // start, so two waves never overlap.
    if (!IsControllingSkill() || !armed || !pendingTargets.empty())
        return;
    const uint32_t level = GetCurrentLevel();
    float chance = GetSkillProfile().GetActivationChance(level);
    // The roll lies between 0.1 and 100 and succeeds when it is at most the chance. For example,
    // with a chance of 25 a roll of 30 makes no wave. Setting the chance to 0 during the cooldown
    // makes every roll fail.
    const float roll = GameEngine::Get().GetRandomGen().FGenerate(0.1f, 100.0f);
    if (onHitCooldown > 0)
        chance = 0.0f;
    if (roll > chance)
        return;
    // The wave starts fresh. waveTime is the level's radius time, and Update divides the elapsed
    // time by it to get how far the front has travelled.
    waveElapsed = 0;
    waveTime = SaturateToInt(static_cast<double>(GetSkillProfile().GetRadiusTime(level)));
    // The centre is fixed at the owner's position at the moment of the hit. If the owner moves
    // later, the wave does not follow.
    waveCentre = owner.GetCoords().GetPosition();
    // This per-hit cooldown is separate from the skill's ordinary cooldown. Update counts it down,
    // and it blocks new waves through the chance check above.
    onHitCooldown = SaturateToInt(static_cast<double>(GetCooldownTime()));
    SkillProfile_Modifiers data;
    GetSkillModifierData(data);
    pendingTargets.clear();
    // The targets are the enemies of the owner's team inside the modified target radius, taken at
    // the moment of the hit. Enemies who arrive later are not added.
    GameEngine::Get().GetTargetsInRadius(owner.GetTeam(), waveCentre, data.GetTargetRadius(),
                                         pendingTargets, 0, false);
    SendActiveState(true, true);
}

void Skill_OnHitAttackRadius::Update(Character& owner, int32_t elapsedMs)
{
    // The base update runs first. Without a manager or its services, nothing below happens,
    // including the cost at the end.
    SkillActivatedBuffSelf::Update(owner, elapsedMs);
    SkillManagerBase* manager = GetManager();
    SkillServicesBase* services = manager ? manager->GetSkillServices() : nullptr;
    if (services == nullptr)
        return;
    // The cooldown counts down by the frame time and may go negative. The check in OnHitActivation
    // only asks whether it is greater than 0.
    if (onHitCooldown > 0)
        onHitCooldown = SaturateToInt(static_cast<double>(onHitCooldown) - elapsedMs);
    if (!pendingTargets.empty()) {
        // The front is elapsed ms divided by ms per metre. For example, with a waveTime of 50,
        // after 200 ms the front is at 4, so a target 3 away is hit and one 6 away keeps waiting.
        waveElapsed = SaturateToInt(static_cast<double>(waveElapsed) + elapsedMs);
        SkillProfile_Modifiers data;
        GetSkillModifierData(data);
        const float radius = data.GetTargetRadius();
        // A wave with no travel time covers its whole radius at once.
        const float front = waveTime > 0
                                ? static_cast<float>(waveElapsed) / static_cast<float>(waveTime)
                                : std::numeric_limits<float>::infinity();
        std::vector<uint32_t> hits;
        ObjectManager& objects = ObjectManager::Instance();
        auto keep = pendingTargets.begin();
        // The loop compacts the list in place. keep writes back only the targets the front has not
        // reached yet, and ids whose character no longer exists are dropped without being written.
        for (uint32_t id : pendingTargets) {
            const Character* target = objects.GetObject<Character>(id);
            if (target == nullptr)
                continue;
            if (RadiusDistance(target->GetCoords().GetPosition(), waveCentre) <= front)
                hits.push_back(id);
            else
                *keep++ = id;
        }
        // The tail past keep holds stale ids, so it is cut off.
        pendingTargets.erase(keep, pendingTargets.end());
        // Once the front has passed the radius, whoever outran it is out of reach; otherwise
        // the wave, and the skill with it, would never settle.
        if (front > radius)
            pendingTargets.clear();
        if (!hits.empty()) {
            // The hit iteration is cleared before each batch is sent, so every batch is reported
            // with a fresh iteration.
            services->ClearHitIteration();
            // All targets reached in this frame go out in one message, with the wave centre as
            // origin and a new random seed. The weapon id is 0 and melee is false.
            services->SendTargetResult(GetObjectId(), hits, WorldCoords(waveCentre),
                                       static_cast<uint32_t>(GameEngine::Get().GetRandomSeed()), 0,
                                       false);
        }
    }
    // Running costs are charged for every frame the skill is active, but only after services were
    // found above.
    if (skillActiveState.active)
        ApplyActiveCosts(owner, elapsedMs);
}

SkillTargetScope Skill_OnHitAttackRadius::GetTargetScope() const
{
    SkillTargetScope scope = SkillActivatedBuffSelf::GetTargetScope();
    // The skill reports itself as an answering wave. Its pulse interval is the cooldown, so at
    // most one wave comes per cooldown.
    scope.pulse = GetWavePulse(SkillPulse::Kind::Answer);
    scope.pulse.intervalMs = SaturateToInt(static_cast<double>(GetCooldownTime()));
    return scope;
}

void Skill_OnHitAttackRadius::TargetResult(Character& owner, const std::vector<uint32_t>& targets,
                                           const WorldCoords& origin, uint32_t seed,
                                           uint32_t /*weaponId*/, bool /*melee*/)
{
    // Damage is applied first. Then the secondary skills fire on the same targets at the wave
    // origin.
    ApplyDirectDamage(owner, targets, origin, seed);
    ActivateSecondarySkills(owner, 0, targets, origin.GetPosition());
}

void Skill_OnHitAttackRadius::StopSkill(Character& /*owner*/)
{
    // Only the controlling machine of an armed skill disarms it. A wave already in flight keeps
    // running in Update.
    if (!IsControllingSkill() || !armed)
        return;
    armed = false;
    SendActiveState(false);
    NotifyUIOnDeactivate();
}

void Skill_OnHitAttackRadius::ReceiveActiveUpdate(Character* owner, const SkillActiveState& state,
                                                  bool fromSave)
{
    // The base handles the state first. Without an owner there is nowhere to play sounds or
    // effects.
    SkillActivatedBuffSelf::ReceiveActiveUpdate(owner, state, fromSave);
    if (owner == nullptr)
        return;
    const uint32_t level = GetCurrentLevel();
    // A transition state shows a wave. The hit sound is skipped when the state comes from a save,
    // and the radius effect is sized by the modified radius and the level's radius time. Returning
    // here means no cost and no activation sounds are applied for a wave.
    if (state.transition) {
        if (!fromSave)
            PlayHitSound(owner->GetCoords().GetPosition());
        SkillProfile_Modifiers data;
        GetSkillModifierData(data);
        CreateVisualEffect(
            owner->GetCoords(), data.GetTargetRadius(),
            SaturateToInt(static_cast<double>(GetSkillProfile().GetRadiusTime(level))));
        return;
    }
    // An arm or disarm from a save does not charge the cost again or replay sounds. The activated
    // visuals are still applied, so a loaded game shows the right state.
    if (!fromSave) {
        ApplyCost(state.active);
        PlayActivatedSounds(owner->GetCoords().GetPosition(), state.active);
    }
    ApplyActivatedVisualEffects(*owner, state.active);
}

void Skill_OnHitAttackRadius::CreateVisualEffect(const WorldCoords& where, float radius,
                                                 int32_t time)
{
    World* world = gEngine->GetWorld();
    if (world == nullptr)
        return;
    ObjectManager& objects = ObjectManager::Instance();
    WorldCoords at = where;
    // The rotation is cleared, so the ring does not inherit the owner's facing.
    at.ClearRotation();
    const std::string& magicName = GetSkillProfile().GetRadiusMagicName();
    if (!magicName.empty()) {
        if (auto* magic = objects.CreateObjectFromFile<RadiusMagic>(magicName)) {
            // The radius magic grows to the given radius over the given time. It is lifted one
            // unit above the owner's point and gets physics type 0.
            magic->SetEffect(radius, static_cast<float>(time));
            WorldCoords raised = at;
            raised.SetPosition(
                WorldVec3(at.GetRegionId(), at.GetPosition().GetRegionPosition() + Vec3(0, 1, 0)));
            magic->SetPhysicsType(0);
            // If the world refuses the entity, the object is destroyed here, because nothing else
            // holds it.
            if (!world->AddEntity(magic, raised, false))
                objects.DestroyObjectEx(magic, "Project/Game/Skill", __LINE__);
        }
    }
    const std::string& effectName = GetSkillProfile().GetRadiusEffectName();
    if (effectName.empty())
        return;
    // The plain effect is placed at the unraised point. Like the magic, it is destroyed if the
    // world will not take it.
    if (auto* effect = objects.CreateObjectFromFile<Entity>(effectName)) {
        if (!world->AddEntity(effect, at, false))
            objects.DestroyObjectEx(effect, "Project/Game/Skill", __LINE__);
    }
}

} // namespace GAME
