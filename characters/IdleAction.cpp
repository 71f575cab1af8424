/*
 * Puts a character into the idle state and replays the attack-idle animation each time it ends. A
 * second constructor rebuilds the action from a network packet holding the resting place and
 * pre-move data, and GetNetPacket writes that same packet.
 */
#include "characters/IdleAction.h"

#include "characters/Character.h"
#include "engine/Name.h"
#include "multiplayer/CharacterActionPackets.h"

namespace GAME {

IdleAction::IdleAction(uint32_t ownerId) : CharacterActionBase(ownerId, CharacterActionType_Idle) {}

IdleAction::IdleAction(const IdleActionPacket& packet) : IdleAction(packet.ownerId.GetId())
{
    ReadStopPlace(packet.location);
    ReadPreMoveData(packet);
}

void IdleAction::Execute()
{
    Character* owner = GetLivingOwnerOrFinish();
    if (owner == nullptr)
        return;
    // A walk cut short stops at one place on every machine, not where each copy had got to.
    StopAtTheServersPlace(*owner);
    // A character that is already idle keeps its current animation, so a repeated Execute does not
    // restart it.
    if (owner->GetActionState() == ActionState_Idle)
        return;
    owner->SetActionState(ActionState_Idle);
    PlayAnimation(owner, AnimationSet_AttackIdle, false);
}

void IdleAction::AnimationCallback(const Name& event)
{
    // Made once and reused; the callback fires for every animation event, and only "End" restarts
    // the clip.
    static const Name end = Name::Create("End");
    if (event == end)
        PlayAnimation(GetOwner(), AnimationSet_AttackIdle, false);
}

std::unique_ptr<NetPacket> IdleAction::GetNetPacket() const
{
    auto packet = NewPacket<IdleActionPacket>();
    packet->location = GetOwnerRestingPosition();
    return WithPreMoveData(std::move(packet));
}

std::string IdleAction::ToString() const
{
    return "IdleAction";
}

} // namespace GAME
