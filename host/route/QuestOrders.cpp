/*
 * Carries out and reports a script's quest orders. Give resolves the order's named character
 * through the ScriptCast and forwards the order to that character's quest command of the matching
 * kind, aiming moves and walks at the order's x,z at height 0 in the caller's region. Report
 * prints the order in script form and then calls Give, so each report line also gives its order
 * and ends with Give's result.
 */
#include "host/route/QuestOrders.h"

#include "ai/ControllerAI.h"
#include "characters/AnimationSet.h"
#include "characters/Character.h"
#include "core/ShownName.h"
#include "engine/ObjectManager.h"
#include "engine/WorldVec3.h"
#include "host/HostSamples.h"
#include "host/route/OrderScript.h"
#include "host/route/ScriptCast.h"
#include "skills/SkillManager.h"

#include <ostream>

namespace GAME {

bool QuestOrders::Give(const ScriptOrder& order, const ScriptCast& roster, uint32_t region)
{
    ObjectManager& objects = ObjectManager::Instance();
    // A name not in the cast gives id 0; when no Character resolves, nothing is done and the order
    // reports false.
    Character* who = objects.GetObject<Character>(roster.IdOf(order.name));
    if (who == nullptr)
        return false;
    const WorldVec3 point(region, Vec3(order.x, 0.0f, order.z));
    switch (order.quest) {
    case ScriptOrder::Quest::Move:
        who->QuestCommandMove(0, point, false);
        return true;
    case ScriptOrder::Quest::Walk:
        who->QuestCommandWalk(0, point, false);
        return true;
    case ScriptOrder::Quest::Anim:
        // The script's animation type name is turned into the animation type through AnimationSet
        // before it is played.
        who->QuestCommandPlayAnimation(AnimationSet::GetAnimTextAsType(order.animation), order.loop,
                                       false);
        return true;
    case ScriptOrder::Quest::Skill: {
        // With no target named, 0 is passed. A named target must still resolve to a Character, and
        // the character must know the record by a non-zero skill id, before the skill command is
        // given.
        const uint32_t target = order.target.empty() ? 0 : roster.IdOf(order.target);
        if ((!order.target.empty() && objects.GetObject<Character>(target) == nullptr) ||
            who->GetSkillManager().FindSkillId(order.record) == 0)
            return false;
        who->QuestCommandUseSkill(order.record, target, false);
        return true;
    }
    case ScriptOrder::Quest::Wake: {
        ControllerAI* controller = objects.GetObject<ControllerAI>(who->GetControllerId());
        if (controller == nullptr)
            return false;
        // The AI is woken toward the cast's "Hero"; IdOf gives 0 when no hero was added.
        controller->WakeUp(roster.IdOf("Hero"));
        return true;
    }
    }
    // Reached only for a quest value outside the listed kinds.
    return false;
}

void QuestOrders::Report(std::ostream& out, const ScriptOrder& order, const ScriptCast& roster,
                         uint32_t region)
{
    out << "  frame " << order.frame << ": quest @" << ShownName(order.name) << ' ';
    switch (order.quest) {
    case ScriptOrder::Quest::Move:
    case ScriptOrder::Quest::Walk:
        out << (order.quest == ScriptOrder::Quest::Move ? "move " : "walk ")
            << HostSamples::TwoDecimals(order.x) << ',' << HostSamples::TwoDecimals(order.z);
        break;
    case ScriptOrder::Quest::Anim:
        out << "anim " << ShownName(order.animation) << (order.loop ? " loop" : "");
        break;
    case ScriptOrder::Quest::Skill:
        out << "skill " << ShownName(order.record)
            << (order.target.empty() ? "" : " @" + ShownName(order.target));
        break;
    case ScriptOrder::Quest::Wake:
        out << "wake";
        break;
    }
    // Give runs only after the order's text is written, so its effects follow the printed text.
    out << " -> " << (Give(order, roster, region) ? "true" : "false") << '\n';
}

} // namespace GAME
