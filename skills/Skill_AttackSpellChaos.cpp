/*
 * Drives a beam spell through the states held in beamState, over several frames. ActivateNow
 * checks the target, moves from Idle to Requested and sends a result with no struck targets. That
 * result carries the target id in its weapon slot, and TargetResult turns it into Started. Update
 * then spawns the beam and grows its head toward the target. If the target is in reach when the
 * head arrives, Update sends a second result that lists the target, then it retracts the tail,
 * releases the beam and returns to Idle. SetAvailability refuses reuse until Idle, and StopSkill
 * cuts the sequence short.
 */
#include "skills/Skill_AttackSpellChaos.h"

#include "characters/Character.h"
#include "characters/TeamManager.h"
#include "engine/ChaosBeam.h"
#include "engine/Engine.h"
#include "engine/LoadTable.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "skills/SkillManagerBase.h"
#include "skills/SkillServicesBase.h"

#include <algorithm>

namespace GAME {

GAME_IMPLEMENT_CLASS(Skill_AttackSpellChaos, SkillActivated);

namespace {

const Name& HandPoint()
{
    static const Name name = Name::Create("L Hand");
    return name;
}

const Name& TargetPoint()
{
    static const Name name = Name::Create("Target");
    return name;
}

} // namespace

Skill_AttackSpellChaos::Skill_AttackSpellChaos()
{
    SetSecondary(true);
}

Skill_AttackSpellChaos::~Skill_AttackSpellChaos() = default;

void Skill_AttackSpellChaos::Load(const LoadTable& table)
{
    SkillActivatedSpell::Load(table);
    maxDistance = table.GetFloat("maxDistance", 0.0f);
    headVelocity = table.GetFloat("headVelocity", 0.0f);
    tailVelocity = table.GetFloat("tailVelocity", 0.0f);
    chaosBeamName = table.GetString("chaosBeamName", "");
}

ChaosBeam* Skill_AttackSpellChaos::GetBeam() const
{
    return beamId != 0 ? ObjectManager::Instance().GetObject<ChaosBeam>(beamId) : nullptr;
}

// The id is cleared even when the beam no longer resolves, so no stale id is kept.
void Skill_AttackSpellChaos::LiberateBeam()
{
    if (ChaosBeam* beam = GetBeam())
        beam->Liberate();
    beamId = 0;
}

bool Skill_AttackSpellChaos::GetValidTarget(const Character& owner, uint32_t& target,
                                            const WorldVec3& /*point*/, bool /*aroundSelf*/,
                                            float /*radius*/)
{
    // Zero means nothing was picked and fails before any lookup; otherwise the target must exist,
    // a team manager must be present and the target must be the owner's foe.
    if (target == 0)
        return false;
    const auto* other = ObjectManager::Instance().GetObject<Character>(target);
    const TeamManager* teams = GameEngine::Get().GetTeamManager();
    return other != nullptr && teams != nullptr && teams->IsFoe(owner, *other);
}

void Skill_AttackSpellChaos::ActivateNow(Character& owner, const Name& /*callback*/,
                                         uint32_t target, const WorldVec3& /*point*/)
{
    SkillServicesBase* services =
        skillManager != nullptr ? skillManager->GetSkillServices() : nullptr;
    // Nothing happens unless the target exists, services are present, no beam is under way and the
    // target is within kRange.
    if (ObjectManager::Instance().GetObject<Character>(target) == nullptr || services == nullptr ||
        beamState != Beam_Idle || !IsTargetInRange(owner, target, kRange))
        return;
    // Setting Requested before sending blocks a second activation; TargetResult reads the target
    // back from the weapon slot.
    beamState = Beam_Requested;
    services->SendTargetResult(GetObjectId(), {}, owner.GetCoords(),
                               static_cast<uint32_t>(GameEngine::Get().GetRandomSeed()), target,
                               false);
}

void Skill_AttackSpellChaos::TargetResult(Character& owner, const std::vector<uint32_t>& targets,
                                          const WorldCoords& origin, uint32_t seed, uint32_t target,
                                          bool /*melee*/)
{
    // An empty list is the start signal, not a hit: it starts a beam only for a nonzero id and
    // when none is already running.
    if (targets.empty()) {
        if (target != 0 && (beamState == Beam_Idle || beamState == Beam_Requested) && beamId == 0) {
            targetId = target;
            beamState = Beam_Started;
        }
        return;
    }
    ApplySpellHits(owner, targets, origin, seed, TargetPoint());
}

SkillTargetScope Skill_AttackSpellChaos::GetTargetScope() const
{
    SkillTargetScope scope = SkillActivatedSpell::GetTargetScope();
    scope.unaimed = true;
    return scope;
}

void Skill_AttackSpellChaos::Update(Character& owner, int32_t elapsedMs)
{
    Skill::Update(owner, elapsedMs);
    ObjectManager& objects = ObjectManager::Instance();
    const float seconds = static_cast<float>(elapsedMs) * 0.001f;
    switch (beamState) {
    case Beam_Started: {
        head = 0.0f;
        tail = 0.0f;
        beamState = Beam_Growing;
        // Growing is set before creation, so a missing file name or failed creation leads to
        // Retracting next tick, where head 0 <= tail 0 finishes at once.
        auto* beam = chaosBeamName.empty() ? nullptr
                                           : objects.CreateObjectFromFile<ChaosBeam>(chaosBeamName);
        if (beam == nullptr)
            break;
        const auto* target = objects.GetObject<Character>(targetId);
        if (target == nullptr) {
            ObjectManager::Instance().DestroyObjectEx(beam, "Project/Game/Skill", __LINE__);
            beamState = Beam_Finishing;
            break;
        }
        const WorldCoords hand = owner.GetAttachedCoords(HandPoint());
        beam->SetEndPoints(hand.GetPosition(),
                           target->GetAttachedCoords(TargetPoint()).GetPosition());
        beam->SetTopBottomPercent(0.0f, 0.0f);
        // A rejected beam is destroyed with beamId still 0, so the same no-beam path winds back to
        // Idle.
        World* world = gEngine->GetWorld();
        if (world == nullptr || !world->AddEntity(beam, hand, false)) {
            ObjectManager::Instance().DestroyObjectEx(beam, "Project/Game/Skill", __LINE__);
            break;
        }
        beamId = beam->GetObjectId();
        break;
    }
    case Beam_Growing: {
        // Worked: headVelocity 2 with 100 ms ticks adds 0.2 per tick, reaching 1 after five ticks;
        // until then both ends track the moving target.
        head = std::clamp(head + seconds * headVelocity, 0.0f, 1.0f);
        const auto* target = objects.GetObject<Character>(targetId);
        ChaosBeam* beam = GetBeam();
        if (target == nullptr || beam == nullptr) {
            beamState = Beam_Retracting;
            break;
        }
        const WorldVec3 hand = owner.GetAttachedCoords(HandPoint()).GetPosition();
        const WorldVec3 aim = target->GetAttachedCoords(TargetPoint()).GetPosition();
        beam->SetEndPoints(hand, aim);
        beam->SetTopBottomPercent(head, 0.0f);
        if (head < 1.0f)
            break;
        // The aim is frozen here so the retracting beam stays on the strike point.
        endPoint = aim;
        beamState = Beam_Retracting;
        const World* world = gEngine->GetWorld();
        const float length = world != nullptr ? world->GetDistance(hand, aim) : 0.0f;
        // A target beyond maxDistance on arrival is not struck, and the cleared targetId makes
        // Retracting pull the head back too.
        if (length > maxDistance) {
            targetId = 0;
            break;
        }
        SkillServicesBase* services =
            skillManager != nullptr ? skillManager->GetSkillServices() : nullptr;
        if (services != nullptr) {
            const std::vector<uint32_t> struck{targetId};
            services->SendTargetResult(GetObjectId(), struck, WorldCoords(endPoint),
                                       static_cast<uint32_t>(GameEngine::Get().GetRandomSeed()),
                                       targetId, false);
            ActivateSecondarySkills(owner, targetId, struck, endPoint);
        }
        break;
    }
    case Beam_Retracting: {
        const float step = seconds * tailVelocity;
        tail = std::clamp(tail + step, 0.0f, 1.0f);
        // With a strike the head holds at 1 while the tail catches up. Worked with step 0.4 and no
        // strike: head 0.6 tail 0.4, then head 0.2 tail 0.8, so tail snaps to 0.2 and the beam
        // finishes.
        if (targetId == 0)
            head = std::clamp(head - step, 0.0f, 1.0f);
        if (head <= tail) {
            tail = head;
            beamState = Beam_Finishing;
        }
        if (ChaosBeam* beam = GetBeam()) {
            beam->SetEndPoints(owner.GetAttachedCoords(HandPoint()).GetPosition(), endPoint);
            beam->SetTopBottomPercent(head, tail);
        }
        break;
    }
    case Beam_Finishing:
        LiberateBeam();
        beamState = Beam_Idle;
        break;
    default:
        break;
    }
}

bool Skill_AttackSpellChaos::SetAvailability(bool /*ignoreMana*/, bool /*ignoreCooldown*/)
{
    // Any state but Idle reports cooling down; otherwise the base check runs with both flags
    // false, whatever was passed.
    if (beamState != Beam_Idle) {
        SetReason(UseQuery_CoolingDown);
        return false;
    }
    return Skill::SetAvailability(false, false);
}

void Skill_AttackSpellChaos::StopSkill(Character& /*owner*/)
{
    LiberateBeam();
    beamState = Beam_Idle;
}

} // namespace GAME
