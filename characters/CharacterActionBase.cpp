/*
 * Shared plumbing for character actions. An action keeps only its owner's id and asks the object
 * manager for the owner at every use, so each call sees whatever the manager holds for that id at
 * that moment. Pre-move data moves in two directions: SetPreMoveData or ReadPreMoveData stores it,
 * LoadPreMoveData copies it into an outgoing packet, and GetPreAction turns it into a move that
 * runs first. On a client, ReadStopPlace records the server's stop place, and
 * StopAtTheServersPlace later sets the owner's path to it.
 */
#include "characters/CharacterActionBase.h"

#include "ai/ControllerBaseCharacter.h"
#include "characters/Character.h"
#include "characters/MoveToAction.h"
#include "engine/CharacterActionPacket.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/Name.h"
#include "engine/ObjectManager.h"
#include "engine/Vec3.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"

namespace GAME {

// Only the owner is set; the type stays None and network support stays off, as the member defaults
// give.
CharacterActionBase::CharacterActionBase(uint32_t ownerId) : ownerId(ownerId) {}

// A typed action is always marked as networked, unlike the one-argument form.
CharacterActionBase::CharacterActionBase(uint32_t ownerId, CharacterActionType type)
    : ownerId(ownerId), type(type), supportsNetwork(true)
{}

CharacterActionBase::~CharacterActionBase() = default;

void CharacterActionBase::SetPreMoveData(const WorldVec3& point, uint32_t targetId,
                                         uint32_t skillId, float value)
{
    // This flag is what LoadPreMoveData and GetPreAction test; a second call overwrites the whole
    // earlier block.
    hasPreMoveData = true;
    preMovePoint = point;
    preMoveTargetId = targetId;
    preMoveSkillId = skillId;
    preMoveValue = value;
}

void CharacterActionBase::LoadPreMoveData(CharacterActionPacket* packet) const
{
    // A null packet, or an action without a block, leaves the packet untouched, so its own flag
    // keeps whatever it held.
    if (packet == nullptr || !hasPreMoveData)
        return;
    packet->hasPreMoveData = true;
    packet->preMovePoint = preMovePoint;
    packet->preMoveTargetId = preMoveTargetId;
    packet->preMoveSkillId = preMoveSkillId;
    packet->preMoveValue = preMoveValue;
}

std::unique_ptr<CharacterAction> CharacterActionBase::GetPreAction() const
{
    if (!hasPreMoveData)
        return nullptr;
    // Without an owner there is no start point, so no pre-action is made even when pre-move data
    // exists.
    Character* owner = GetOwner();
    if (owner == nullptr)
        return nullptr;
    // The move starts from the owner's path position, not from its world coordinates.
    return std::make_unique<MoveToAction>(ownerId, owner->GetPathPosition(), preMovePoint,
                                          preMoveTargetId, preMoveSkillId, preMoveValue);
}

Character* CharacterActionBase::GetOwner() const
{
    return ObjectManager::Instance().GetObject<Character>(ownerId);
}

Character* CharacterActionBase::GetLivingOwnerOrFinish()
{
    Character* owner = GetOwner();
    if (owner != nullptr && owner->IsAlive())
        return owner;
    // Finishing only clears the active flag, so the caller must stop when it gets null.
    Finish();
    return nullptr;
}

ControllerBaseCharacter* CharacterActionBase::GetOwnerController(const Character& owner) const
{
    return ObjectManager::Instance().GetObject<ControllerBaseCharacter>(owner.GetControllerId());
}

bool CharacterActionBase::PlayAnimation(Character* owner, AnimationSet_Type animationType,
                                        bool loop)
{
    AnimationSet* set = owner != nullptr ? owner->GetAnimationSet() : nullptr;
    return set != nullptr && set->PlayAnimation(*owner, animationType, Name::noName, 1.0f, loop, 0);
}

bool CharacterActionBase::PlayAnimationIfAvailable(Character* owner,
                                                   AnimationSet_Type animationType, bool loop)
{
    AnimationSet* set = owner != nullptr ? owner->GetAnimationSet() : nullptr;
    return set != nullptr &&
           set->PlayAnimationIfAvailable(*owner, animationType, Name::noName, 1.0f, loop, 0);
}

void CharacterActionBase::TurnToward(Character& owner, const WorldVec3& point)
{
    World* world = gEngine->GetWorld();
    if (world == nullptr)
        return;
    // The current coordinates are copied, so only the facing changes; the owner keeps its
    // position.
    WorldCoords coords = owner.GetCoords();
    coords.LookAtNoLean(owner.GetCoords().GetPosition(), point, Vec3(0.0f, 1.0f, 0.0f));
    // The new facing goes through the world; without a world the owner keeps its facing.
    world->SetCoords(&owner, coords);
}

WorldVec3 CharacterActionBase::GetOwnerPosition() const
{
    const Character* owner = GetOwner();
    return owner != nullptr ? owner->GetCoords().GetPosition() : WorldVec3();
}

WorldVec3 CharacterActionBase::GetOwnerRestingPosition() const
{
    Character* owner = GetOwner();
    return owner != nullptr ? owner->GetRestingPosition() : WorldVec3();
}

void CharacterActionBase::ReadStopPlace(const WorldVec3& place)
{
    // The place is kept only when this process is a network client and the owner's id belongs to
    // the server host.
    if (gEngine->IsNetworkClient() &&
        ConnectionManager::HostOfId(ownerId) == ConnectionManager::kServerHost)
        stopPlace = place;
}

void CharacterActionBase::StopAtTheServersPlace(Character& owner) const
{
    const World* world = gEngine->GetWorld();
    // A place whose region the world can't find is ignored, so the path is never set into an
    // unknown region.
    if (world != nullptr && world->GetRegionById(stopPlace.GetRegionId()) != nullptr)
        owner.SetPathPosition(stopPlace);
}

void CharacterActionBase::ReadPreMoveData(const CharacterActionPacket& packet)
{
    // A packet without a block leaves any earlier pre-move data as it was.
    if (packet.hasPreMoveData)
        SetPreMoveData(packet.preMovePoint, packet.preMoveTargetId, packet.preMoveSkillId,
                       packet.preMoveValue);
}

} // namespace GAME
