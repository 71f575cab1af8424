/*
 * Keeps handles in a map keyed by reference name. PlayAnimation stores the reference asked for,
 * and the inherited operations act on the handle found under it, so an unknown reference makes the
 * inherited queries fail or answer 0. Animations are loaded once per reference and all unloaded in
 * the destructor.
 */
#include "characters/AnimationSelected.h"

#include "engine/Engine.h"
#include "engine/GraphicsEngine.h"

namespace GAME {

AnimationSelected::~AnimationSelected()
{
    // Every entry holds a non-null load, since only successful loads are inserted.
    for (const auto& [reference, handle] : handles)
        GraphicsEngine::Instance().UnloadAnimation(handle.animation);
}

bool AnimationSelected::PlayAnimation(Actor& actor, const Name& reference, float speed, bool loop,
                                      int32_t repeatCount)
{
    // Stored even when not found, so later calls also see no handle rather than a previous one.
    playingReference = reference;
    AnimationHandle* handle = GetPlayingHandle();
    return handle != nullptr && handle->Play(actor, speed, loop, repeatCount);
}

void AnimationSelected::AddAnimation(const std::string& animationName, float speedScale,
                                     float weight, const std::string& reference)
{
    // A record lists every special slot whether it fills it or not: an empty slot is no error.
    if (animationName.empty() && reference.empty())
        return;
    if (reference.empty()) {
        gEngine->Log(Engine::LogData,
                     "AnimationSelected: Invalid reference (%s) name for animation (%s)",
                     reference.c_str(), animationName.c_str());
        return;
    }
    const Name key = Name::Create(reference);
    // Loaded only for a new reference, so a repeat cannot strand a load.
    if (handles.count(key) != 0)
        return;
    GraphicsAnim* animation = GraphicsEngine::Instance().LoadAnimation(animationName);
    // A failed load is dropped without a log, and the reference stays free for a later record.
    if (animation != nullptr)
        handles.emplace(key, AnimationHandle(animation, speedScale, weight));
}

void AnimationSelected::PreLoad(bool flag)
{
    for (const auto& [reference, handle] : handles)
        handle.PreLoad(flag);
}

bool AnimationSelected::IsEmpty() const
{
    for (const auto& [reference, handle] : handles) {
        if (!handle.IsEmpty())
            return false;
    }
    return true;
}

void AnimationSelected::ListAnimations(std::vector<const AnimationHandle*>& out) const
{
    for (const auto& [reference, handle] : handles)
        if (!handle.IsEmpty())
            out.push_back(&handle);
}

AnimationHandle* AnimationSelected::GetPlayingHandle()
{
    const auto found = handles.find(playingReference);
    return found != handles.end() ? &found->second : nullptr;
}

} // namespace GAME
