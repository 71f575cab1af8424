/*
 * Default bodies for the animation holders, each a thin forward to the AnimationHandle that the
 * derived class reports through GetPlayingHandle. A holder only has to track which handle is
 * chosen, and overrides the operations that span several handles.
 */
#include "characters/AnimationBase.h"

#include "characters/AnimationHandle.h"

namespace GAME {

AnimationBase::~AnimationBase() = default;

bool AnimationBase::SetLastPose(Actor& actor)
{
    const AnimationHandle* handle = GetPlayingHandle();
    return handle != nullptr && handle->SetLastPose(actor);
}

bool AnimationBase::SetAnimationPose(Actor& actor, int32_t frame)
{
    const AnimationHandle* handle = GetPlayingHandle();
    return handle != nullptr && handle->SetPose(actor, frame);
}

bool AnimationBase::HandleAnimationCallback(Actor&, const Name& name)
{
    AnimationHandle* handle = GetPlayingHandle();
    // The actor is unused here: the repeat count kept by the handle decides the answer.
    return handle != nullptr && handle->HandleAnimationCallback(name);
}

void AnimationBase::AdjustAnimation(Actor& actor, float speed)
{
    if (const AnimationHandle* handle = GetPlayingHandle())
        handle->Adjust(actor, speed);
}

int32_t AnimationBase::GetLength() const
{
    const AnimationHandle* handle = GetPlayingHandle();
    return handle != nullptr ? handle->GetLength() : 0;
}

int32_t AnimationBase::GetFrameRate() const
{
    const AnimationHandle* handle = GetPlayingHandle();
    return handle != nullptr ? handle->GetFrameRate() : 0;
}

float AnimationBase::GetAnimSpeed() const
{
    const AnimationHandle* handle = GetPlayingHandle();
    return handle != nullptr ? handle->GetAnimSpeed() : 0.0f;
}

// The default ignores the time, so a single chosen handle keeps its own; AnimationPool overrides
// this to set every handle it holds.
void AnimationBase::SetAnimationBlendTime(float) {}

float AnimationBase::GetAnimationBlendTime() const
{
    const AnimationHandle* handle = GetPlayingHandle();
    return handle != nullptr ? handle->blendTime : 0.0f;
}

void AnimationBase::ListAnimations(std::vector<const AnimationHandle*>& out) const
{
    // An empty handle is left out, so callers timing hits only see animations that loaded.
    if (const AnimationHandle* handle = GetPlayingHandle(); handle != nullptr && !handle->IsEmpty())
        out.push_back(handle);
}

GraphicsAnim* AnimationBase::GetCurrentAnimation() const
{
    const AnimationHandle* handle = GetPlayingHandle();
    return handle != nullptr ? handle->animation : nullptr;
}

} // namespace GAME
