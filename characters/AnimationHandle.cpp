/*
 * Wraps one graphics animation with the speed scale, weight, blend time and repeat state used to
 * play it on the actor's body channel. Play records the loop flag and repeat count, which
 * HandleAnimationCallback then spends on "End" events. The pose, speed and timing queries read the
 * animation directly and answer false or 0 when it is null.
 */
#include "characters/AnimationHandle.h"

#include "core/Saturate.h"
#include "engine/Actor.h"
#include "engine/AnimationChannel.h"
#include "engine/GraphicsAnim.h"
#include "engine/Name.h"
#include "engine/ResourceLoader.h"
#include "engine/SkeletalPose.h"

#include <algorithm>
#include <cmath>

namespace GAME {

namespace {
constexpr int32_t kBodyChannel = 0;
}

AnimationHandle::AnimationHandle(GraphicsAnim* animation, float speedScale, float weight)
    : animation(animation), speedScale(speedScale), weight(weight)
{}

AnimationHandle::~AnimationHandle() = default;

bool AnimationHandle::Play(Actor& actor, float speed, bool loop, int32_t repeatCount)
{
    // A non-zero repeat count also asks the channel to loop; HandleAnimationCallback counts the
    // repeats down and reports when they run out.
    this->loop = loop;
    this->repeatCount = repeatCount;
    if (animation == nullptr)
        return false;
    // The blend time comes from records: saturate rather than convert out of range.
    return actor.PlayAnimation(kBodyChannel, animation, loop || repeatCount != 0,
                               speed * speedScale, SaturateToInt(blendTime));
}

bool AnimationHandle::SetPose(Actor& actor, int32_t frame) const
{
    SkeletalPose pose;
    if (animation == nullptr || !animation->GetFramePose(frame, pose))
        return false;
    actor.SetPose(pose);
    return true;
}

bool AnimationHandle::SetLastPose(Actor& actor) const
{
    // The last frame is length minus one; with a length of 0, frame -1 goes to GetFramePose, whose
    // answer decides.
    return animation != nullptr && SetPose(actor, animation->GetLength() - 1);
}

bool AnimationHandle::HandleAnimationCallback(const Name& name)
{
    static const Name end = Name::Create("End");
    if (loop || name != end)
        return false;
    // Stopping at 0 changes no answer and keeps endless "End"s from wrapping the count.
    if (repeatCount > 0)
        --repeatCount;
    // With 2 repeats, the first "End" leaves 1 and answers true, and the second leaves 0 and
    // answers false; a count of 0 answers false at once.
    return repeatCount > 0;
}

void AnimationHandle::Adjust(Actor& actor, float speed) const
{
    actor.SetAnimationSpeedMultiplier(kBodyChannel, speed * speedScale);
}

void AnimationHandle::PreLoad(bool flag) const
{
    if (animation != nullptr)
        ResourceLoader::Instance().EnqueueResource(animation->GetName(), flag);
}

float AnimationHandle::GetAnimSpeed() const
{
    return animation != nullptr ? animation->GetSpeed() / speedScale : 0.0f;
}

int32_t AnimationHandle::GetLength() const
{
    return animation != nullptr ? animation->GetLength() : 0;
}

int32_t AnimationHandle::GetFrameRate() const
{
    return animation != nullptr ? animation->GetFrameRate() : 0;
}

double AnimationHandle::TimeToFirstHit(const Actor& actor, float speed, bool (*isHit)(const Name&),
                                       uint32_t& hits) const
{
    hits = 0;
    if (animation == nullptr)
        return 0.0;
    double first = animation->GetDurationMs();
    for (const GraphicsAnim::Event& event : animation->GetEvents()) {
        if (!isHit(event.name))
            continue;
        // Only the first matching event in list order sets the time; later matches only add to
        // hits.
        first = hits == 0 ? double(event.timeMs) : first;
        ++hits;
    }
    const AnimationChannel* body = actor.GetAnimationChannel(kBodyChannel);
    const double multiplier = body != nullptr ? std::max(double(body->speedMultiplier), 1.0) : 1.0;
    const double rate = double(speed) * double(speedScale) * multiplier;
    // Example: first hit at 600 ms, speed 1, scale 2 and a channel multiplier of 1.5 (values under
    // 1 count as 1) give a rate of 3 and 200 ms; a rate that is 0, negative or not finite answers
    // 0.
    return rate > 0.0 && std::isfinite(rate) ? std::max(first, 0.0) / rate : 0.0;
}

} // namespace GAME
