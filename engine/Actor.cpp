/*
 * Gives an entity a mesh, hit boxes, attach points, animation channels and a dissolve timer, and
 * routes its configuration commands. Load and SetMeshInstance choose which mesh instance is in
 * use: an outside one when set, else the actor's own. UpdateBoundingBox keeps that instance placed
 * at the actor and the region box taken from it. Commands pass the shared observer, then go to the
 * server for a decision, or are sent to peers and run here. UpdateSelf advances the dissolve that
 * BeginDissolve starts and BeginUnDissolve stops.
 */
#include "engine/Actor.h"

#include "engine/ActorConfigCommand.h"
#include "engine/BinaryReader.h"
#include "engine/Engine.h"
#include "engine/GraphicsMeshInstance.h"
#include "engine/LoadTable.h"
#include "engine/NetworkShim.h"

#include "core/BinaryWriter.h"
#include "core/Helpers.h"
#include "core/Saturate.h"

namespace GAME {

GAME_IMPLEMENT_CLASS(Actor, Entity);

Actor::Actor() = default;

Actor::~Actor() = default;

void Actor::Load(const LoadTable& table)
{
    // Base state loads first; a table with no mesh keeps whatever mesh the actor already has.
    Entity::Load(table);
    const std::string mesh = table.GetString("mesh", "");
    if (mesh.empty())
        return;
    // Clearing the pointer before ownMesh is replaced keeps it from dangling; an instance set from
    // outside stays in use and the new own mesh waits behind it.
    if (meshInstance == ownMesh.get())
        meshInstance = nullptr;
    ownMesh = std::make_unique<GraphicsMeshInstance>();
    ownMesh->SetMesh(mesh);
    if (meshInstance == nullptr)
        meshInstance = ownMesh.get();
    UpdateBoundingBox();
}

GraphicsMeshInstance* Actor::SetMeshInstance(GraphicsMeshInstance* instance)
{
    GraphicsMeshInstance* before = meshInstance;
    // A null instance falls back to the actor's own mesh, which may itself be null; the caller
    // gets back the previous instance.
    meshInstance = instance != nullptr ? instance : ownMesh.get();
    UpdateBoundingBox();
    return before;
}

OBBox Actor::GetCollisionBox(int32_t index) const
{
    if (meshInstance == nullptr || index < 0 || index >= meshInstance->GetNumHitBoxes())
        return OBBox();
    const OBBox local = meshInstance->GetHitBox(index);
    // The hit box's local placement is composed after the actor's region coords, so the box
    // follows the actor.
    return OBBox(local.extents, GetCoords().GetRegionCoords() * local.coords);
}

void Actor::UpdateBoundingBox()
{
    // Entity's box is set first, then replaced by the mesh's region-space box when there is a
    // mesh.
    Entity::UpdateBoundingBox();
    if (meshInstance == nullptr)
        return;
    meshInstance->SetObjectToRegionCoords(GetCoords().GetRegionCoords());
    SetRegionBoundingBox(meshInstance->GetRegionSpaceBoundingBox());
}

namespace {
Actor::CommandObserver& Observer()
{
    // One observer, shared by every actor, sees each non-null command before any network choice is
    // made.
    static Actor::CommandObserver observer;
    return observer;
}
} // namespace

void Actor::SetCommandObserver(CommandObserver observer)
{
    Observer() = std::move(observer);
}

void Actor::Enqueue(std::unique_ptr<ActorConfigCommand> command)
{
    if (command == nullptr)
        return;
    if (Observer())
        Observer()(*this, *command);
    if (command->IsNetworked() && ShouldServerSpawn() && command->IsServersToDecide()) {
        // The server's decision replaces running it here.
        NetworkShim::Decide(std::move(command));
        return;
    }
    // Sent before it runs: what it sends while running must reach the peers after it, in the
    // order this machine applied them. An object the server does not spawn is each machine's
    // own, under an id of its own (the level's landmarks): no peer has it under this id.
    if (command->IsNetworked() && ShouldServerSpawn())
        NetworkShim::SendCommand(*command);
    command->Execute();
}

void Actor::LocalEnqueue(std::unique_ptr<ActorConfigCommand> command)
{
    // Runs the command with no observer and nothing sent.
    if (command != nullptr)
        command->Execute();
}

WorldCoords Actor::GetAttachedCoords(const Name& attachPoint) const
{
    const auto found = attachPoints.find(attachPoint);
    // An unknown attach point yields the actor's own coords.
    if (found == attachPoints.end())
        return GetCoords();
    const WorldCoords& own = GetCoords();
    return WorldCoords(own.GetRegionId(), own.GetRegionCoords() * found->second);
}

void Actor::SetAttachPointPlacement(const Name& attachPoint, const Coords& placement)
{
    attachPoints[attachPoint] = placement;
}

Coords Actor::GetAttachPointPlacement(const Name& attachPoint) const
{
    const auto found = attachPoints.find(attachPoint);
    return found == attachPoints.end() ? Coords::Identity() : found->second;
}

bool Actor::PlayAnimation(int32_t channel, GraphicsAnim* animation, bool keepPlaying, float speed,
                          int32_t blendTimeMs)
{
    if (animation == nullptr || channel < 0)
        return false;
    // The channel is made on first use; its speed multiplier is left as it was.
    AnimationChannel& state = animationChannels[channel];
    state.animation = animation;
    state.keepPlaying = keepPlaying;
    state.speed = speed;
    state.blendTimeMs = blendTimeMs;
    state.timeMs = 0.0;
    state.nextEvent = 0;
    state.ended = false;
    // Each play is also queued, so requests made in one frame are all kept.
    state.playRequests.Add({animation, keepPlaying, speed, blendTimeMs});
    return true;
}

void Actor::SetAnimationSpeedMultiplier(int32_t channel, float multiplier)
{
    if (channel >= 0)
        animationChannels[channel].speedMultiplier = multiplier;
}

const AnimationChannel* Actor::GetAnimationChannel(int32_t channel) const
{
    const auto found = animationChannels.find(channel);
    return found == animationChannels.end() ? nullptr : &found->second;
}

void Actor::BeginDissolve(int32_t red, int32_t green, int32_t blue, float seconds,
                          const std::string& texture)
{
    dissolveRequests.push_back({red, green, blue, seconds, texture});
    dissolving = true;
    dissolved = false;
    dissolveElapsedMs = 0;
}

void Actor::BeginUnDissolve(int32_t red, int32_t green, int32_t blue, float seconds,
                            const std::string& texture)
{
    dissolveRequests.push_back({red, green, blue, seconds, texture});
    ++unDissolveCount;
    // Clearing dissolving stops UpdateSelf from timing the dissolve.
    dissolving = false;
    dissolved = false;
    dissolveElapsedMs = 0;
}

void Actor::UpdateSelf(int32_t elapsedMs)
{
    // The frame is recorded even when no dissolve runs.
    lastUpdateFrame = gEngine->GetFrameCount();
    if (!dissolving || dissolved)
        return;
    // Negative elapsed time counts as 0, so the timer never runs back.
    dissolveElapsedMs = AddSaturating(dissolveElapsedMs, Max(elapsedMs, 0));
    // A time that is not a number never ends.
    const float timeMs = dissolveRequests.back().seconds * 1000.0f;
    dissolved = static_cast<float>(dissolveElapsedMs) >= timeMs;
}

void Actor::SaveState(BinaryWriter& writer) const
{
    // RestoreState must read exactly what this writes, in this order.
    writer.WriteBool(visible);
}

bool Actor::RestoreState(BinaryReader& reader)
{
    return reader.ReadBool(visible);
}

} // namespace GAME
