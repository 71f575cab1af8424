#pragma once

#include <cstdint>

namespace GAME {

class QuestNetMsg;
class TriggerCondition;

// What every quest condition does alike: the local player, whether its trigger is done, and how
// it becomes satisfied; and the kill conditions' report to the other machines.
namespace QuestConditionRules {

uint32_t Me();
bool IsServerOrSingle();
// Conditions ignore every event once their trigger has fired for good.
bool IsDone(const TriggerCondition& condition);
// A polled condition's answer, inverted when negated, and-ed into the trigger's running flag.
bool AndInto(bool& flag, bool holds, const TriggerCondition& condition);
// Sets the flag, names the instigator (when one is given) and asks the trigger to look again.
void Satisfy(TriggerCondition& condition, uint32_t instigator, uint32_t secondId = 0);
// In a network game the logic machine tells every machine of the kill (its sender the killer),
// with whether it counts for its player; false when it does not count for this machine's.
bool ReportKill(const QuestNetMsg& message);
// Tells every machine the condition is met, from the logic machine only.
void AnnounceMet(const TriggerCondition& condition, bool notify);
// On the logic machine, keeps that the condition was seen met by `instigator` (0: the world),
// whether or not this copy still waits for it (QuestWitness).
void Witness(const TriggerCondition& condition, uint32_t instigator);

} // namespace QuestConditionRules

} // namespace GAME
