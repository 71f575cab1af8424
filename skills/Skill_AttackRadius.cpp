/*
 * An expanding wave centred on the caster that hits each enemy as the wave reaches it. ActivateNow
 * runs on the casting machine: it collects every target inside the largest radius into waiting and
 * sends an active state. Each machine then charges mana and cooldown and shows the wave in
 * ReceiveActiveUpdate. Update widens the radius with elapsed time, sends a target result for each
 * newly reached target, and ends the wave once the radius reaches its maximum. TargetResult then
 * applies damage and triggers secondary skills. SetAvailability blocks reuse while any target is
 * still waiting.
 */
#include "skills/Skill_AttackRadius.h"

#include "characters/Character.h"
#include "engine/Color.h"
#include "engine/DebugRenderManager.h"
#include "engine/Engine.h"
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

namespace GAME {

GAME_IMPLEMENT_CLASS(Skill_AttackRadius, SkillActivated);

namespace {

// Source tag passed to DestroyObjectEx when an effect cannot be placed.
constexpr const char* kSkillAttackRadiusSource = "Project/Game/Skill_AttackRadius";

// Destroys the entity when there is no world or the world refuses it, so it is never left created
// but unplaced.
void PlaceInWorld(Entity* entity, const WorldCoords& coords)
{
    World* world = gEngine->GetWorld();
    if (world == nullptr || !world->AddEntity(entity, coords, false))
        ObjectManager::Instance().DestroyObjectEx(entity, kSkillAttackRadiusSource, __LINE__);
}

} // namespace

Skill_AttackRadius::Skill_AttackRadius()
{
    SetSkillType(SkillType_UseAtOnce);
    SetPrimary(true);
    SetSecondary(true);
}

Skill_AttackRadius::~Skill_AttackRadius() = default;

bool Skill_AttackRadius::GetValidTarget(const Character& /*owner*/, uint32_t& target,
                                        const WorldVec3& /*point*/, bool /*aroundSelf*/,
                                        float /*radius*/)
{
    target = 0;
    return true;
}

void Skill_AttackRadius::ActivateNow(Character& owner, const Name& /*callback*/, uint32_t targetId,
                                     const WorldVec3& point)
{
    SkillServicesBase* services =
        skillManager != nullptr ? skillManager->GetSkillServices() : nullptr;
    if (services == nullptr)
        return;
    SkillProfile_Modifiers modifiers;
    GetSkillModifierData(modifiers);
    // Resets the wave state so each cast starts again from radius zero at the caster's current
    // position.
    elapsed = 0;
    radiusTime = static_cast<int32_t>(GetSkillProfile().GetRadiusTime(GetCurrentLevel()));
    centre = owner.GetCoords().GetPosition();
    largestRadius = modifiers.GetTargetRadius();
    waiting.clear();
    // Targets are chosen only at cast time. A character that moves into range later is not hit.
    GameEngine::Get().GetTargetsInRadius(owner.GetTeam(), centre, largestRadius, waiting, 0, false);
    services->SendSkillActiveUpdate(GetObjectId(), SkillActiveState(0, true, false));
    // Secondary skills are triggered at cast time with the full target list, before the wave
    // reaches anyone.
    PrimaryActivateSecondarySkills(owner, targetId, waiting, point);
}

void Skill_AttackRadius::ReceiveActiveUpdate(Character* owner, const SkillActiveState& state,
                                             bool fromSave)
{
    Skill::ReceiveActiveUpdate(owner, state, fromSave);
    // Only an active state leads to charging and showing the wave.
    if (!skillActiveState.active)
        return;
    // Every machine charges and shows the wave once, on the state the manager relays.
    if (!fromSave) {
        SubtractManaCost();
        StartCooldown();
        if (owner != nullptr) {
            PlayHitSound(owner->GetCoords().GetPosition());
            SkillProfile_Modifiers modifiers;
            GetSkillModifierData(modifiers);
            CreateVisualEffect(
                owner->GetCoords(), modifiers.GetTargetRadius(),
                static_cast<int32_t>(GetSkillProfile().GetRadiusTime(GetCurrentLevel())));
        }
    }
    // Cleared at once, so each relayed state acts a single time.
    skillActiveState.active = false;
}

void Skill_AttackRadius::CreateVisualEffect(const WorldCoords& where, float radius, int32_t time)
{
    ObjectManager& objects = ObjectManager::Instance();
    const SkillProfile& data = GetSkillProfile();
    // Each effect is optional and is skipped when its record name is empty.
    if (!data.GetRadiusMagicName().empty()) {
        if (auto* magic = objects.CreateObjectFromFile<RadiusMagic>(data.GetRadiusMagicName())) {
            magic->SetEffect(radius, static_cast<float>(time));
            WorldVec3 raised = where.GetPosition();
            // The radius magic is raised one unit above the centre, while the other effect sits at
            // the centre itself.
            raised.TranslateInRegion(Vec3(0.0f, 1.0f, 0.0f));
            magic->SetPhysicsType(0);
            PlaceInWorld(magic, WorldCoords(raised));
        }
    }
    if (!data.GetRadiusEffectName().empty()) {
        if (auto* effect = objects.CreateObjectFromFile<Entity>(data.GetRadiusEffectName()))
            PlaceInWorld(effect, WorldCoords(where.GetPosition()));
    }
}

void Skill_AttackRadius::Update(Character& owner, int32_t elapsedMs)
{
    Skill::Update(owner, elapsedMs);
    SkillServicesBase* services =
        skillManager != nullptr ? skillManager->GetSkillServices() : nullptr;
    // Nothing happens between waves, or without services.
    if (waiting.empty() || services == nullptr)
        return;

    elapsed += elapsedMs;
    // When the radius time is 0 or less, the wave covers the largest radius at once, and every
    // waiting target is handled in one update.
    const float radius = radiusTime > 0
                             ? static_cast<float>(elapsed) * (1.0f / static_cast<float>(radiusTime))
                             : largestRadius;
    if (gEngine->IsCharacterDataLogEnabled())
        DebugRenderManager::Get().RenderSphere(centre, radius, Color(0.0f, 0.0f, 1.0f, 1.0f));

    const World* world = gEngine->GetWorld();
    ObjectManager& objects = ObjectManager::Instance();
    std::vector<uint32_t> hit;
    // A target that no longer exists is dropped. One the wave has reached is dropped and recorded
    // as hit. The rest wait for a later update.
    auto reached = [&](uint32_t id) {
        const auto* target = objects.GetObject<Character>(id);
        if (target == nullptr)
            return true;
        if (world == nullptr ||
            world->GetDistance(target->GetCoords().GetPosition(), centre) > radius)
            return false;
        hit.push_back(id);
        return true;
    };
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), reached), waiting.end());

    if (!hit.empty()) {
        WorldCoords coords(centre);
        coords.ClearRotation();
        // Clears the hit iteration before each batch of results.
        services->ClearHitIteration();
        services->SendTargetResult(GetObjectId(), hit, coords,
                                   static_cast<uint32_t>(GameEngine::Get().GetRandomSeed()), 0,
                                   false);
    }
    // Once the wave reaches its maximum, any target still waiting is discarded without being hit.
    if (radius >= largestRadius)
        waiting.clear();
}

SkillTargetScope Skill_AttackRadius::GetTargetScope() const
{
    SkillTargetScope scope = SkillActivatedSpell::GetTargetScope();
    scope.pulse = GetWavePulse(SkillPulse::Kind::Wave);
    return scope;
}

bool Skill_AttackRadius::SetAvailability(bool ignoreMana, bool ignoreCooldown)
{
    // While the wave is still spreading, the skill reports that it is cooling down.
    if (!waiting.empty()) {
        SetReason(UseQuery_CoolingDown);
        return false;
    }
    return Skill::SetAvailability(ignoreMana, ignoreCooldown);
}

void Skill_AttackRadius::TargetResult(Character& owner, const std::vector<uint32_t>& targets,
                                      const WorldCoords& origin, uint32_t seed,
                                      uint32_t /*weaponId*/, bool /*melee*/)
{
    if (targets.empty())
        return;
    // An empty target list returns before damage or secondary skills.
    ApplyDirectDamage(owner, targets, origin, seed);
    ActivateSecondarySkills(owner, 0, targets, origin.GetPosition());
}

} // namespace GAME
