#include "ai/ControllerNpcHerdStates.h"

#include "ai/NpcHerd.h"
#include "ai/NpcHerdManager.h"
#include "engine/Name.h"

#include <string>

namespace GAME {

namespace {

bool IsEnd(const Name& event)
{
    static const Name end = Name::Create("End");
    return event == end;
}

// Walks the character to its place beside the one it follows in the herd, or stands it.
void TakeHerdPlace(ControllerAI& controller, Character* self, const std::string& herdName)
{
    const NpcHerd* herd = NpcHerdManager::Get().FindHerd(herdName);
    if (herd == nullptr)
        return;
    WorldVec3 position;
    if (self != nullptr && herd->CheckHerdPositioning(self->GetObjectId(), position) &&
        self->CanMoveTo(position, 0.5f))
        controller.WalkTo(position, 0);
    else
        controller.Idle();
}

} // namespace

void ControllerNpcStateDirectHerd::HandleEvent(const Name& event)
{
    if (IsEnd(event))
        _CheckHerdPositioning();
}

void ControllerNpcStateDirectHerd::_CheckHerdPositioning()
{
    TakeHerdPlace(*GetController(), GetCharacter(), GetController()->GetHerdName());
}

void ControllerNpcAnimalStateFollowHerd::HandleEvent(const Name& event)
{
    if (IsEnd(event))
        _CheckHerdPositioning();
}

// An animal's herd is named after the animal's record.
void ControllerNpcAnimalStateFollowHerd::_CheckHerdPositioning()
{
    Character* self = GetCharacter();
    if (self != nullptr)
        TakeHerdPlace(*GetController(), self, self->GetObjectName());
}

void ControllerNpcAnimalStateWiggle::HandleEvent(const Name& event)
{
    if (IsEnd(event))
        SetDone(true);
}

} // namespace GAME
