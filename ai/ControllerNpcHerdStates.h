#pragma once

#include "ai/ControllerAIStateT.h"
#include "ai/ControllerNpcHerdAnimal.h"
#include "ai/ControllerNpcHerder.h"
#include "characters/Character.h"

#include <cstdint>

namespace GAME {

// The herder re-decides whenever an animation or walk cycle ends: catch up with the last
// animal, or stand.
class ControllerNpcStateDirectHerd : public ControllerAIStateT<ControllerNpcHerder, Character> {
public:
    using ControllerAIStateT<ControllerNpcHerder, Character>::ControllerAIStateT;

    void OnBegin() override { _CheckHerdPositioning(); }
    void OnEnd() override {}
    void OnUpdate(int32_t /*elapsedMs*/) override {}
    void HandleEvent(const Name& event) override;

private:
    void _CheckHerdPositioning();
};

// An animal after the first keeps near the one ahead of it as the herder keeps near the last:
// it re-decides whenever an animation or walk cycle ends. The first leads the herd as its own
// controller walks it.
class ControllerNpcAnimalStateFollowHerd
    : public ControllerAIStateT<ControllerNpcHerdAnimal, Character> {
public:
    using ControllerAIStateT<ControllerNpcHerdAnimal, Character>::ControllerAIStateT;

    void OnBegin() override { _CheckHerdPositioning(); }
    void OnEnd() override {}
    void OnUpdate(int32_t /*elapsedMs*/) override {}
    void HandleEvent(const Name& event) override;

private:
    void _CheckHerdPositioning();
};

// A fidget in front of the standing: over when its animation ends.
class ControllerNpcAnimalStateWiggle
    : public ControllerAIStateT<ControllerNpcHerdAnimal, Character> {
public:
    using ControllerAIStateT<ControllerNpcHerdAnimal, Character>::ControllerAIStateT;

    void OnBegin() override { Idle(); }
    void OnEnd() override {}
    void OnUpdate(int32_t /*elapsedMs*/) override {}
    void HandleEvent(const Name& event) override;
};

} // namespace GAME
