/*
 * Finds spirit-host monsters near the boss and sends each of them a travelling burst. ActivateNow
 * collects monsters within kHostRange whose controller is a ControllerSpiritHost and sends them as
 * one target result. TargetResult opens one Burst per host that still exists, starting at the
 * boss's centre of mass, with an optional effect entity. Each Update moves every burst toward its
 * host's centre by burstVelocity per second. When a burst is within one step, it wakes the host's
 * controller with Animate, removes the effect and is erased.
 */
#include "skills/Skill_SpawnMegalesiosSpirit.h"

#include "ai/ControllerSpiritHost.h"
#include "characters/Monster.h"
#include "engine/EffectEntity.h"
#include "engine/LoadTable.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "skills/SkillServicesBase.h"
#include "skills/SkillWorldQueries.h"

namespace GAME {

GAME_IMPLEMENT_CLASS(Skill_SpawnMegalesiosSpirit, Skill_E3FauxAttack);

namespace {
// The search radius around the boss for dormant hosts.
constexpr float kHostRange = 80.0f;

// The position is offset by the actor's centre of mass inside its region.
WorldVec3 CentreOf(const Actor& actor)
{
    WorldVec3 centre = actor.GetCoords().GetPosition();
    centre.TranslateInRegion(actor.GetCenterOfMass());
    return centre;
}

// The offset from `from` to `to` in from's region; zero when the two cannot be related.
Vec3 OffsetBetween(const WorldVec3& from, const WorldVec3& to)
{
    Vec3 there;
    // If the target position cannot be expressed in from's region, a zero offset is returned. The
    // burst then counts as arrived on its next update with a positive step.
    if (!to.GetPositionInRegion(from.GetRegionId(), there))
        return Vec3();
    return there - from.GetRegionPosition();
}
} // namespace

Skill_SpawnMegalesiosSpirit::Skill_SpawnMegalesiosSpirit() = default;

Skill_SpawnMegalesiosSpirit::~Skill_SpawnMegalesiosSpirit() = default;

void Skill_SpawnMegalesiosSpirit::Load(const LoadTable& table)
{
    SkillActivated::Load(table);
    // The velocity is read through RecordRate with a default of 1. Without a burst name, no effect
    // entities are made.
    burstVelocity = RecordRate(table, "burstVelocity", 1.0f);
    burstName = table.GetString("burstName", "");
}

void Skill_SpawnMegalesiosSpirit::ActivateNow(Character& owner, const Name& /*callback*/,
                                              uint32_t /*targetId*/, const WorldVec3& /*point*/)
{
    std::vector<uint32_t> hosts;
    ObjectManager& objects = ObjectManager::Instance();
    // A monster counts as a host only when its controller object is a ControllerSpiritHost. Other
    // monsters nearby are skipped.
    for (Monster* monster : NearbyOfKind<Monster>(owner, kHostRange)) {
        if (objects.GetObject<ControllerSpiritHost>(monster->GetControllerId()) != nullptr)
            hosts.push_back(monster->GetObjectId());
    }
    if (SkillServicesBase* services = ServicesOf(*this))
        services->SendTargetResult(GetObjectId(), hosts, owner.GetCoords(),
                                   static_cast<uint32_t>(GameEngine::Get().GetRandomSeed()), 0,
                                   false);
}

void Skill_SpawnMegalesiosSpirit::TargetResult(Character& owner,
                                               const std::vector<uint32_t>& targets,
                                               const WorldCoords& /*origin*/, uint32_t /*seed*/,
                                               uint32_t /*weaponId*/, bool /*melee*/)
{
    ObjectManager& objects = ObjectManager::Instance();
    for (uint32_t id : targets) {
        // Ids that no longer name an actor get no burst.
        if (objects.GetObject<Actor>(id) == nullptr)
            continue;
        // The burst starts at the boss's centre at the moment the result arrives. effectId stays 0
        // when no effect is made.
        Burst burst{id, 0, CentreOf(owner)};
        if (!burstName.empty()) {
            if (auto* effect = objects.CreateObjectFromFile<EffectEntity>(burstName)) {
                burst.effectId = effect->GetObjectId();
                // The effect is first placed at the owner's coordinates. Update then moves it to
                // the burst position.
                if (World* world = gEngine->GetWorld())
                    world->AddEntity(effect, owner.GetCoords(), false);
            }
        }
        bursts.push_back(burst);
    }
}

void Skill_SpawnMegalesiosSpirit::Update(Character& owner, int32_t elapsedMs)
{
    Skill_E3FauxAttack::Update(owner, elapsedMs);
    // The step is the distance covered this frame. For example, 100 ms at a velocity of 5 gives a
    // step of 0.5.
    const float step = static_cast<float>(elapsedMs) * burstVelocity * 0.001f;
    ObjectManager& objects = ObjectManager::Instance();
    World* world = gEngine->GetWorld();
    for (auto burst = bursts.begin(); burst != bursts.end();) {
        const auto* host = objects.GetObject<Character>(burst->hostId);
        // A burst whose host is missing is kept unchanged and checked again on the next update.
        if (host == nullptr) {
            ++burst;
            continue;
        }
        const Vec3 offset = OffsetBetween(burst->position, CentreOf(*host));
        auto* effect = objects.GetObject<EffectEntity>(burst->effectId);
        // Arrival means the remaining distance is less than one step. The host is animated only if
        // it still has a spirit-host controller, and the effect is removed and the burst erased
        // either way.
        if (offset.Length() < step) {
            if (auto* controller = objects.GetObject<ControllerSpiritHost>(host->GetControllerId()))
                controller->Animate();
            RemoveAndDestroy(effect, "Project/Game/Skill_SpawnMegalesiosSpirit", __LINE__);
            burst = bursts.erase(burst);
            continue;
        }
        // The burst moves one step straight toward the host's current centre, so it follows a host
        // that moves.
        burst->position.TranslateInRegion(offset.Unit() * step);
        if (effect != nullptr && world != nullptr) {
            WorldCoords where = effect->GetCoords();
            where.SetPosition(burst->position);
            world->SetCoords(effect, where);
        }
        ++burst;
    }
}

} // namespace GAME
