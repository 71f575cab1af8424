// Hostile quest designs, binary or as text: whatever the counts, class names and blocks claim,
// reading a quest must stay inside the bytes, allocate no more than they hold, and leave a quest
// whose steps and triggers are within their limits; a text refused says where.
#include "engine/IOStreamRead.h"
#include "engine/Trigger.h"
#include "fuzz/AllocationWatch.h"
#include "fuzz/InputLookups.h"
#include "fuzz/QuietGame.h"
#include "quests/Quest.h"
#include "quests/QuestStep.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace GAME;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartQuietGame();
    const InputLookups lookups;

    const size_t limit = 8 * size + 64 * 1024;
    AllocationWatch::Start();
    IOStreamRead stream = IOStreamRead::FromDesign(std::vector<uint8_t>(data, data + size));
    if (AllocationWatch::Stop() > limit)
        abort();
    Quest quest(0x01000000u);
    quest.Serialize(&stream);
    // A refusal of text names one of its lines, found by reading it again up to there.
    const std::string& why = stream.GetRefusal();
    const size_t at = why.find("at line ");
    if (at != std::string::npos && strtoul(why.c_str() + at + 8, nullptr, 10) >
                                       size_t(std::count(data, data + size, '\n')) + 1)
        abort();
    if (quest.GetStepCount() > Quest::kMaxSteps)
        abort();
    for (int32_t s = 0; s < quest.GetStepCount(); ++s) {
        const QuestStep* step = quest.GetQuestStepAtIndx(s);
        if (step->GetTriggerCount() > QuestStep::kMaxTriggers)
            abort();
        for (int32_t t = 0; t < step->GetTriggerCount(); ++t) {
            const Trigger* trigger = step->GetTriggerOfIdx(t);
            if (trigger->GetNumActions() > Trigger::kMaxChildren ||
                trigger->GetNumConditions() > Trigger::kMaxChildren)
                abort();
        }
    }
    return 0;
}
