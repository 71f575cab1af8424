/*
 * Maps each animation kind to its holder through a pointer table and routes plays, poses and
 * queries to the holder for a kind. It falls back to the "None" holder for kinds outside the table
 * or kinds that fail to play. currentType remembers what played last, so callbacks and speed
 * changes reach it. DoesAnimationExist caches per-kind emptiness in bit masks, so each path that
 * hands out a holder for change calls ForgetExistence first.
 */
#include "characters/AnimationSet.h"

#include "engine/GraphicsEngine.h"

#include <algorithm>
#include <limits>

namespace GAME {

namespace {

struct TypeRow {
    const char* name;
    bool preLoad;
};

// Rows are indexed by kind, so their order must match the kind numbers and the holders list in the
// constructor; PreLoad and both text conversions rely on it.
constexpr TypeRow kTypes[kAnimationSetTypeCount] = {
    {"None", true},
    {"AttackIdle", true},
    {"IdleTransition", true},
    {"LongIdle", true},
    {"Fidget", false},
    {"Run", true},
    {"Walk", true},
    {"Pickup", false},
    {"PassItem", false},
    {"Chat", false},
    {"Stun", false},
    {"CriticalHit", false},
    {"Die", true},
    {"BuffSelf", false},
    {"BuffOther", false},
    {"SpellCast", false},
    {"Attack", true},
    {"Special", false},
    {"Spawn", true},
    {"Respawn", true},
    {"BeginMount", false},
    {"Mount", false},
    {"Dismount", false},
    {"EndDismount", false},
    {"AttTurnRight90", true},
    {"AttTurnLeft90", true},
    {"AttTurnRight180", true},
    {"AttTurnLeft180", true},
    {"TurnRight90", true},
    {"TurnLeft90", true},
    {"TurnRight180", true},
    {"TurnLeft180", true},
};

} // namespace

// The holders follow the table's row order, so holders[k] is the holder for kind k.
AnimationSet::AnimationSet()
    : holders{&none,
              &attackIdle,
              &idleTransition,
              &longIdle,
              &fidget,
              &run,
              &walk,
              &pickup,
              &passItem,
              &chat,
              &stun,
              &criticalHit,
              &die,
              &buffSelf,
              &buffOther,
              &spellCast,
              &attack,
              &special,
              &spawn,
              &respawn,
              &beginMount,
              &mount,
              &dismount,
              &endDismount,
              &attTurnRight90,
              &attTurnLeft90,
              &attTurnRight180,
              &attTurnLeft180,
              &turnRight90,
              &turnLeft90,
              &turnRight180,
              &turnLeft180},
      none(GraphicsEngine::Instance().GetDefaultAnimation())
{
    // A spawn starts from nothing, so there is no pose to blend from.
    spawn.SetAnimationBlendTime(0.0f);
}

AnimationSet::~AnimationSet() = default;

bool AnimationSet::IsValidType(AnimationSet_Type type)
{
    return type >= 0 && type < kAnimationSetTypeCount;
}

AnimationBase& AnimationSet::GetAnimationBase(AnimationSet_Type type)
{
    ForgetExistence(type);
    return Holder(type);
}

const AnimationBase& AnimationSet::GetAnimationBase(AnimationSet_Type type) const
{
    // A kind outside the table reads the "None" holder; being const, this path leaves the
    // existence cache alone.
    return *holders[IsValidType(type) ? type : AnimationSet_None];
}

bool AnimationSet::GetHitTiming(const Actor& actor, const std::vector<AnimationSet_Type>& kinds,
                                float speed, bool (*isHit)(const Name&), float& firstHitMs,
                                uint32_t& hits) const
{
    std::vector<const AnimationHandle*> handles;
    for (const AnimationSet_Type type : kinds)
        if (IsValidType(type) && type != AnimationSet_None)
            GetAnimationBase(type).ListAnimations(handles);
    // When nothing is listed, such as only "None" or empty kinds, this answers false and leaves
    // both outputs untouched.
    if (handles.empty())
        return false;
    double soonest = std::numeric_limits<double>::infinity();
    hits = 0;
    for (const AnimationHandle* handle : handles) {
        uint32_t held = 0;
        // The soonest time and the largest count are kept separately: handles at 300 ms with 1 hit
        // and at 450 ms with 2 hits give 300 ms and 2, so hits is the most any one animation
        // holds, not a sum.
        soonest = std::min(soonest, handle->TimeToFirstHit(actor, speed, isHit, held));
        hits = std::max(hits, held);
    }
    firstHitMs = float(soonest);
    return true;
}

AnimationBase& AnimationSet::GetAnimationBase()
{
    ForgetExistence(currentType);
    return Holder(currentType);
}

void AnimationSet::AddAnimation(AnimationSet_Type type, const std::string& animationName,
                                float speedScale, float weight, const std::string& reference)
{
    ForgetExistence(type);
    Holder(type).AddAnimation(animationName, speedScale, weight, reference);
}

bool AnimationSet::PlayAnimation(Actor& actor, AnimationSet_Type type, const Name& reference,
                                 float speed, bool loop, int32_t repeatCount)
{
    if (PlayAnimationIfAvailable(actor, type, reference, speed, loop, repeatCount))
        return true;
    // The fallback plays the "None" holder with the same arguments, yet the answer stays false so
    // callers know the kind asked for did not play.
    currentType = AnimationSet_None;
    none.PlayAnimation(actor, reference, speed, loop, repeatCount);
    return false;
}

bool AnimationSet::PlayAnimationIfAvailable(Actor& actor, AnimationSet_Type type,
                                            const Name& reference, float speed, bool loop,
                                            int32_t repeatCount)
{
    // currentType changes only on success, so a failed try leaves callbacks going to what played
    // before.
    if (!Holder(type).PlayAnimation(actor, reference, speed, loop, repeatCount))
        return false;
    // A kind outside the table played the "None" holder.
    currentType = IsValidType(type) ? type : AnimationSet_None;
    return true;
}

bool AnimationSet::SetLastPost(Actor& actor, AnimationSet_Type type)
{
    return Holder(type).SetLastPose(actor);
}

bool AnimationSet::SetAnimationPose(Actor& actor, AnimationSet_Type type, int32_t frame)
{
    return Holder(type).SetAnimationPose(actor, frame);
}

int32_t AnimationSet::GetLength(AnimationSet_Type type) const
{
    return GetAnimationBase(type).GetLength();
}

int32_t AnimationSet::GetFrameRate(AnimationSet_Type type) const
{
    return GetAnimationBase(type).GetFrameRate();
}

float AnimationSet::GetAnimSpeed(AnimationSet_Type type) const
{
    return GetAnimationBase(type).GetAnimSpeed();
}

void AnimationSet::SetAnimationBlendTime(AnimationSet_Type type, float time)
{
    Holder(type).SetAnimationBlendTime(time);
}

bool AnimationSet::HandleAnimationCallback(Actor& actor, const Name& name)
{
    // Callbacks go to whatever kind played last, not to a kind named by the caller.
    return Holder(currentType).HandleAnimationCallback(actor, name);
}

void AnimationSet::AdjustAnimation(Actor& actor, float speed)
{
    Holder(currentType).AdjustAnimation(actor, speed);
}

bool AnimationSet::DoesAnimationExist(AnimationSet_Type type) const
{
    // One bit per kind: the first ask checks the holder and sets the bit in existenceKnown, so
    // later asks read existence without checking again.
    const uint32_t bit = 1u << Index(type);
    if ((existenceKnown & bit) == 0) {
        if (GetAnimationBase(type).IsEmpty())
            existence &= ~bit;
        else
            existence |= bit;
        existenceKnown |= bit;
    }
    return (existence & bit) != 0;
}

void AnimationSet::PreLoad()
{
    // Each holder is told by its row whether to preload; for example, Run passes true and Fidget
    // passes false.
    for (int32_t type = 0; type < kAnimationSetTypeCount; ++type)
        holders[type]->PreLoad(kTypes[type].preLoad);
}

std::string AnimationSet::GetAnimTypeAsText(AnimationSet_Type type)
{
    return IsValidType(type) ? kTypes[type].name : "";
}

AnimationSet_Type AnimationSet::GetAnimTextAsType(const std::string& text)
{
    for (int32_t type = 0; type < kAnimationSetTypeCount; ++type) {
        // The match is exact and case-sensitive; unknown text gives AnimationSet_None, the same
        // answer as "None" itself.
        if (text == kTypes[type].name)
            return static_cast<AnimationSet_Type>(type);
    }
    return AnimationSet_None;
}

} // namespace GAME
