#include "quests/QuestWitness.h"

#include "characters/Player.h"
#include "engine/ObjectManager.h"
#include "engine/TriggerCondition.h"
#include "game/GameEngine.h"
#include "multiplayer/PartyManager.h"
#include "multiplayer/PlayerManagerClient.h"
#include "quests/QuestConditions.h"

#include <algorithm>

namespace GAME {

namespace {

bool IsKillCondition(const TriggerCondition& condition)
{
    return dynamic_cast<const Condition_KillCreature*>(&condition) != nullptr ||
           dynamic_cast<const Condition_KillAllCreaturesFromProxy*>(&condition) != nullptr ||
           dynamic_cast<const Condition_KillCreatureHerd*>(&condition) != nullptr;
}

bool IsPlayerInGame(uint32_t player)
{
    const PlayerManagerClient* players =
        gGameEngine != nullptr ? gGameEngine->GetPlayerManagerClient() : nullptr;
    return players != nullptr && players->IsPlayerInGame(player);
}

bool AreTogether(uint32_t a, uint32_t b)
{
    const PartyManager* parties = gGameEngine != nullptr ? gGameEngine->GetPartyManager() : nullptr;
    return parties != nullptr && parties->AreInPartyTogether(a, b);
}

// Whether a deed of `instigator` counts for `hero`, as his own machine takes the news of it.
bool CountsFor(uint32_t instigator, uint32_t hero, bool kill)
{
    return instigator == 0 || instigator == hero || AreTogether(hero, instigator) ||
           (kill && !IsPlayerInGame(instigator));
}

} // namespace

void QuestWitness::Saw(const TriggerCondition& condition, uint32_t instigator, uint32_t needed)
{
    std::vector<Deed>& deeds = seen[condition.GetId()];
    const bool counted = IsKillCondition(condition);
    if (!counted && std::any_of(deeds.begin(), deeds.end(), [instigator](const Deed& deed) {
            return deed.instigator == instigator;
        }))
        return;
    deeds.push_back({instigator, std::max(needed, 1u)});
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
    return holds != condition.GetNegate();
}

bool QuestWitness::SawMetFor(const TriggerCondition& condition, uint32_t hero) const
{
    const auto found = seen.find(condition.GetId());
    if (found == seen.end())
        return false;
    const bool kill = IsKillCondition(condition);
    uint32_t counted = 0;
    for (const Deed& deed : found->second)
        if (CountsFor(deed.instigator, hero, kill) && ++counted >= deed.needed)
            return true;
    return false;
}

} // namespace GAME
