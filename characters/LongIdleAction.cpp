/*
 * Runs a long idle as a small state machine driven by animation "End" events. An optional
 * transition clip plays first, then a looping long-idle clip; after a random wait it plays a
 * fidget clip and returns to looping. Packets carry the resting place and pre-move data, so
 * another machine can rebuild the action and stop the owner at the same place.
 */
#include "characters/LongIdleAction.h"

#include "characters/Character.h"
#include "core/RandomUniform.h"
#include "engine/Name.h"
#include "game/GameEngine.h"
#include "multiplayer/CharacterActionPackets.h"

namespace GAME {

LongIdleAction::LongIdleAction(uint32_t ownerId)
    : CharacterActionBase(ownerId, CharacterActionType_LongIdle)
{}

LongIdleAction::LongIdleAction(const LongIdleActionPacket& packet)
    : LongIdleAction(packet.ownerId.GetId())
{
    ReadStopPlace(packet.location);
    ReadPreMoveData(packet);
}

void LongIdleAction::Execute()
{
    Character* owner = GetLivingOwnerOrFinish();
    if (owner == nullptr)
        return;
    StopAtTheServersPlace(*owner);
    owner->SetActionState(ActionState_Fidget);
    // A record without a transition clip goes straight to the loop.
    if (PlayAnimationIfAvailable(owner, AnimationSet_IdleTransition, false))
        phase = Phase_Transition;
    else
        StartLooping(owner);
}

void LongIdleAction::AnimationCallback(const Name& event)
{
    static const Name end = Name::Create("End");
    if (event != end)
        return;
    switch (phase) {
    case Phase_Transition:
    case Phase_Fidget:
        StartLooping(GetOwner());
        break;
    case Phase_Looping:
        // The wait is checked only when a loop pass ends, so a fidget starts at the first loop end
        // after transitionTime, not exactly at it.
        transitionTimer.Update();
        if (transitionTimer.GetTotalElapsedTime() < transitionTime)
            break;
        if (PlayAnimationIfAvailable(GetOwner(), AnimationSet_Fidget, false))
            phase = Phase_Fidget;
        else
            ResetTransitionTimer();
        break;
    // This covers Phase_None, which is left when looping could not start, and ends the action.
    default:
        Finish();
        break;
    }
}

std::unique_ptr<NetPacket> LongIdleAction::GetNetPacket() const
{
    auto packet = NewPacket<LongIdleActionPacket>();
    packet->location = GetOwnerRestingPosition();
    return WithPreMoveData(std::move(packet));
}

std::string LongIdleAction::ToString() const
{
    return "LongIdleAction";
}

void LongIdleAction::ResetTransitionTimer()
{
    transitionTimer.Reset();
    // Each new loop draws a fresh wait between minimumTime and maximumTime.
    transitionTime = GameEngine::Get().GetRandomGen().IGenerate(minimumTime, maximumTime);
}

void LongIdleAction::StartLooping(Character* owner)
{
    ResetTransitionTimer();
    if (PlayAnimation(owner, AnimationSet_LongIdle, true)) {
        phase = Phase_Looping;
        return;
    }
    // If the long-idle loop cannot play, there is nothing to show, so the action ends.
    phase = Phase_None;
    Finish();
}

} // namespace GAME
