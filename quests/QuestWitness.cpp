/*
 * Keeps, by condition id, the deeds seen meeting each condition, and answers whether a condition
 * holds for a hero. Token and item conditions are polled on the hero's player object, the rest are
 * counted from recorded deeds, and then negation is applied.
 */
#include "quests/QuestWitness.h"

#include "characters/Player.h"
#include "engine/ObjectManager.h"
#include "engine/TriggerCondition.h"
#include "game/GameEngine.h"
#include "multiplayer/PartyManager.h"
#include "quests/QuestConditions.h"

#include <algorithm>

namespace GAME {

namespace {

bool IsKillCondition(const TriggerCondition& condition)
{
    // These three kill kinds are judged by each deed's credited list; all other conditions are
    // judged by instigator.
    return dynamic_cast<const Condition_KillCreature*>(&condition) != nullptr ||
           dynamic_cast<const Condition_KillAllCreaturesFromProxy*>(&condition) != nullptr ||
           dynamic_cast<const Condition_KillCreatureHerd*>(&condition) != nullptr;
}

bool AreTogether(uint32_t a, uint32_t b)
{
    const PartyManager* parties = gGameEngine != nullptr ? gGameEngine->GetPartyManager() : nullptr;
    return parties != nullptr && parties->AreInPartyTogether(a, b);
}

// Whether a deed of `instigator` counts for `hero`, as his own machine takes the news of it.
bool CountsFor(uint32_t instigator, uint32_t hero)
{
    // With no party manager, only the world and the hero himself count.
    return instigator == 0 || instigator == hero || AreTogether(hero, instigator);
}

} // namespace

void QuestWitness::Saw(const TriggerCondition& condition, uint32_t instigator)
{
    std::vector<Deed>& deeds = seen[condition.GetId()];
    // One deed is kept per instigator, so a repeat adds nothing.
    if (std::none_of(deeds.begin(), deeds.end(),
                     [instigator](const Deed& deed) { return deed.instigator == instigator; }))
        deeds.push_back({instigator, 1, {}});
}

void QuestWitness::SawKill(const TriggerCondition& condition, uint32_t needed,
                           std::vector<uint32_t> credited)
{
    // Every kill is kept, repeats included, and a needed of 0 is taken as 1.
    seen[condition.GetId()].push_back({0, std::max(needed, 1u), std::move(credited)});
}

bool QuestWitness::HoldsFor(const TriggerCondition& condition, uint32_t hero) const
{
    const auto* copy = ObjectManager::Instance().GetObject<Player>(hero);
    bool holds = false;
    if (const auto* token = dynamic_cast<const Condition_OwnsTriggerToken*>(&condition))
        holds = copy != nullptr && copy->HasToken(token->GetTokenName());
    else if (const auto* item = dynamic_cast<const Condition_CharacterHasItem*>(&condition))
        holds =
            copy != nullptr && *item->GetItemName() != '\0' && copy->HasItem(item->GetItemName());
    else
        holds = SawMetFor(condition, hero);
    // A negated condition holds while the test fails; an empty item name or an absent player
    // object never counts as held.
    return holds != condition.GetNegate();
}

bool QuestWitness::SawMetFor(const TriggerCondition& condition, uint32_t hero) const
{
    const auto found = seen.find(condition.GetId());
    if (found == seen.end())
        return false;
    const bool kill = IsKillCondition(condition);
    uint32_t counted = 0;
    for (const Deed& deed : found->second) {
        const bool counts = kill ? std::find(deed.credited.begin(), deed.credited.end(), hero) !=
                                       deed.credited.end()
                                 : CountsFor(deed.instigator, hero);
        // Each deed's own needed is the bar: with needed 3 and the hero credited in kills one, two
        // and four, the result is true at the fourth, while a plain deed (needed 1) meets it at
        // once.
        if (counts && ++counted >= deed.needed)
            return true;
    }
    return false;
}

} // namespace GAME
