// Quest news between machines. Every machine runs its own copy of every quest; what one of them
// sees (a kill, a conversation, a spawn pool filled) goes to the others as a few words. The
// receiver sorts each sender into one of three: itself (an echo, mostly ignored), an ally (a
// party member, or a player no longer in the game, whose news advances the local quest as if
// seen here) and a stranger (an in-game player outside the party, whose exclusive success makes
// the local quest unsolvable). Kill news received is satisfied without notification, so no
// machine reports the same kill twice.
//
// A kill is the exception: the logic machine alone hears it, and judges once, at the kill and
// from its own parties, whom it counts for. Each player's machine is told that verdict in the
// news it gets: the news names its player as the sender when the kill counts for him, the killer
// when it does not, and a client takes it so whatever its own copy of the parties says. Party
// news reaches a client in the server's order, but the server hears its own party changes back
// only a frame after it sends them, so two machines judging one kill could still judge it apart;
// and whom a kill counts for depends on who parted from whom by whose word (PartyCredit), which
// no client can tell from the party news.
//
// Each machine's copy pays its own player. A machine whose copy paid him says so, and every
// other machine pays its copy of him the same, once for each player and trigger: so every
// machine holds every purse alike, and a hero whose copy was already done (a loaded hero) is
// paid by nobody. The server lets a client say so only for a trigger whose every condition it saw
// met for that player (QuestWitness): the kills it reported, the conversations, pickups and
// volumes its copy of him went through. An item is no purse: only the server makes it, so a
// client's copy of an item reward only announces it, and the server, on that judged word, gives
// its copy of him the item, and every machine with it (Action_GiveItem).
//
// A client's copy also asks the server to command the server's creatures and fixed items as its
// quest's actions say. The server carries such a command out only for an action of a step its
// own copy works now, or completed shortly before: the news of a condition met may reach the server
// before the client's command does. A step not yet reached here commands nothing, nor one long
// done.
//
// Ids in a message come from outside: each must name a condition of the class the message is
// about before it is acted on, and a condition set keeps only the ids of loaded quests'
// conditions.
#include "quests/QuestRepository.h"

#include "characters/Player.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/Trigger.h"
#include "engine/TriggerAction.h"
#include "engine/TriggerCondition.h"
#include "game/GameEngine.h"
#include "multiplayer/PartyManager.h"
#include "multiplayer/PlayerManagerClient.h"
#include "quests/Quest.h"
#include "quests/QuestConditions.h"
#include "quests/QuestStep.h"
#include "quests/RewardActions.h"

#include <algorithm>
#include <iterator>

namespace GAME {

namespace {

uint32_t Me()
{
    return gGameEngine != nullptr ? gGameEngine->GetPlayerId() : 0;
}

bool IsInGame(uint32_t player)
{
    const PlayerManagerClient* players =
        gGameEngine != nullptr ? gGameEngine->GetPlayerManagerClient() : nullptr;
    return players != nullptr && players->IsPlayerInGame(player);
}

bool InMyParty(uint32_t player)
{
    const PartyManager* parties = gGameEngine != nullptr ? gGameEngine->GetPartyManager() : nullptr;
    return parties != nullptr && parties->AreInPartyTogether(Me(), player);
}

bool IsServerOrSingle()
{
    return gGameEngine == nullptr || gGameEngine->IsServerOrSingle();
}

bool NotYetSatisfied(TriggerCondition& condition)
{
    bool flag = true;
    return !condition.IsSatisfied(flag);
}

// A received kill satisfies the condition it names, when that is of the message's kind and not
// yet met; without notification, so the news is not reported again.
template <typename Condition>
void SatisfyKill(const QuestNetMsg& message, TriggerCondition* condition)
{
    auto* kill = dynamic_cast<Condition*>(condition);
    if (kill == nullptr || !NotYetSatisfied(*kill))
        return;
    const auto& words = static_cast<const QuestNetMsg_Kill&>(message);
    kill->Satisfy(words.killer, words.victim, false);
}

// The first condition's id names its trigger: the condition's own byte is dropped.
uint32_t TriggerKey(uint32_t conditionId)
{
    return conditionId & 0xFFFFFF00u;
}

const Trigger* TriggerOf(const TriggerCondition* condition)
{
    return condition != nullptr ? condition->GetParent() : nullptr;
}

template <typename Each> void ForEachReward(const Trigger& trigger, Each each)
{
    for (int32_t i = 0; i < trigger.GetNumActions(); ++i)
        if (auto* reward = dynamic_cast<ActionRewardInterface*>(trigger.GetActionAtIdx(i)))
            each(*reward);
}

bool PaysRewards(const Trigger& trigger)
{
    bool pays = false;
    ForEachReward(trigger, [&pays](ActionRewardInterface&) { pays = true; });
    return pays;
}

bool IsKillNews(uint32_t type)
{
    return type == QuestNetMsg::KillCreature || type == QuestNetMsg::KillAllCreaturesFromProxy ||
           type == QuestNetMsg::KillCreatureHerd;
}

// How many kills that count for a hero meet the condition a kill's news is about, as his own
// machine counts them: a pool's head count, a herd's, or one.
uint32_t KillsNeeded(const QuestNetMsg& kill, const TriggerCondition& condition)
{
    if (kill.type == QuestNetMsg::KillAllCreaturesFromProxy)
        return static_cast<const QuestNetMsg_KillAllCreaturesFromProxy&>(kill).count;
    if (const auto* herd = dynamic_cast<const Condition_KillCreatureHerd*>(&condition))
        return static_cast<uint32_t>(std::max(herd->GetCreatureCount(), 1));
    return 1;
}

} // namespace

void QuestRepository::TellRewardsPaid(const Trigger& trigger)
{
    const TriggerCondition* first = trigger.GetConditionAtIdx(0);
    if (!gEngine->IsNetworkEnabled() || first == nullptr || !PaysRewards(trigger))
        return;
    paidRewards.emplace(Me(), TriggerKey(first->GetId()));
    const QuestNetMsg paid(QuestNetMsg::RewardPaid, first->GetId(), Me());
    SendNetMsg(&paid, 0);
}

const char* QuestRepository::JudgeRewardClaim(const QuestNetMsg& claim) const
{
    const Trigger* trigger = TriggerOf(FindConditionById(claim.conditionId));
    if (trigger == nullptr ||
        trigger->GetConditionAtIdx(0) != FindConditionById(claim.conditionId) ||
        !PaysRewards(*trigger))
        return "names no quest reward";
    if (paidRewards.count({claim.sender, TriggerKey(claim.conditionId)}) != 0)
        return "claims a quest reward already paid";
    for (int32_t i = 0; i < trigger->GetNumConditions(); ++i) {
        const TriggerCondition* condition = trigger->GetConditionAtIdx(i);
        if (condition == nullptr || !witness.HoldsFor(*condition, claim.sender))
            return "claims a quest reward for a step not seen met for its player";
    }
    return nullptr;
}

void QuestRepository::PayRewardCopy(uint32_t player, const TriggerCondition* condition)
{
    const Trigger* trigger = TriggerOf(condition);
    auto* copy = ObjectManager::Instance().GetObject<Player>(player);
    if (trigger == nullptr || copy == nullptr || trigger->GetConditionAtIdx(0) != condition ||
        !paidRewards.emplace(player, TriggerKey(condition->GetId())).second)
        return;
    ForEachReward(*trigger,
                  [copy](ActionRewardInterface& reward) { reward.GiveUnannounced(*copy); });
}

bool QuestRepository::AnyCommandingAction(
    const std::function<bool(const TriggerAction&)>& matches) const
{
    const uint64_t now = gEngine->GetGameTime();
    return AnyActionOf([now](QuestStep& step) { return step.MayCommand(now); }, matches);
}

bool QuestRepository::AnyCompletedAction(
    const std::function<bool(const TriggerAction&)>& matches) const
{
    return AnyActionOf([](QuestStep& step) { return step.CompletedHere(); }, matches);
}

bool QuestRepository::AnyAction(const std::function<bool(const TriggerAction&)>& matches) const
{
    return AnyActionOf([](QuestStep&) { return true; }, matches);
}

bool QuestRepository::AnyActionOf(const std::function<bool(QuestStep&)>& steps,
                                  const std::function<bool(const TriggerAction&)>& matches) const
{
    const auto takes = [&matches](const Trigger* trigger) {
        for (int32_t a = 0; trigger != nullptr && a < trigger->GetNumActions(); ++a)
            if (const TriggerAction* action = trigger->GetActionAtIdx(a);
                action != nullptr && matches(*action))
                return true;
        return false;
    };
    for (const auto& quest : quests)
        for (int32_t s = 0; s < quest->GetStepCount(); ++s) {
            QuestStep* step = quest->GetQuestStepAtIndx(s);
            if (!steps(*step))
                continue;
            for (int32_t t = 0; t < step->GetTriggerCount(); ++t)
                if (takes(step->GetTriggerOfIdx(t)))
                    return true;
            if (takes(step->GetCompletionTrigger()))
                return true;
        }
    return false;
}

void QuestRepository::SendNetMsg(const QuestNetMsg* message, uint32_t target)
{
    if (message == nullptr)
        return;
    if (message->type == QuestNetMsg::ConditionSatisfied)
        RegisterConditionSatisfied(ConditionId::FromWord(message->conditionId));
    // Alone, the news would only come back from this machine, which ignores its own.
    if (!gEngine->IsNetworkEnabled())
        return;
    ++newsCount;
    std::vector<uint32_t> words;
    message->WriteWords(words);
    if (gGameEngine != nullptr)
        gGameEngine->SendQuestPacket(words, target, false);
}

bool QuestRepository::SendKillNews(const QuestNetMsg& kill)
{
    const uint32_t killer = kill.sender;
    const PartyManager* parties = gGameEngine != nullptr ? gGameEngine->GetPartyManager() : nullptr;
    const PlayerManagerClient* players =
        gGameEngine != nullptr ? gGameEngine->GetPlayerManagerClient() : nullptr;
    const auto counts = [parties, killer](uint32_t player) {
        return parties == nullptr || parties->DoesKillCountFor(killer, player);
    };
    std::vector<uint32_t> credited;
    const std::vector<uint32_t> inGame =
        players != nullptr ? players->GetAllPlayersInGame() : std::vector<uint32_t>();
    std::copy_if(inGame.begin(), inGame.end(), std::back_inserter(credited), counts);
    if (const TriggerCondition* condition = FindConditionById(kill.conditionId))
        witness.SawKill(*condition, KillsNeeded(kill, *condition), credited);
    const std::unique_ptr<QuestNetMsg> told = kill.Clone();
    for (uint32_t player : inGame) {
        if (player == Me() || gGameEngine == nullptr)
            continue;
        told->sender = counts(player) ? player : killer;
        std::vector<uint32_t> words;
        told->WriteWords(words);
        gGameEngine->SendQuestPacket(words, player, false);
    }
    return counts(Me());
}

void QuestRepository::SendDelayedNetMsg(const QuestNetMsg* message, uint32_t target)
{
    if (message == nullptr || message->type > QuestNetMsg::RequestClientData)
        return;
    delayedMessages.emplace_back(message->Clone(), target);
}

void QuestRepository::RecvNetMsg(const std::vector<uint32_t>& words)
{
    if (words.empty())
        return;
    std::unique_ptr<QuestNetMsg> message = QuestNetMsg::Create(words[0]);
    if (message != nullptr && message->ReadWords(words) != 0)
        RecvNetMsg(message.get());
}

void QuestRepository::RecvNetMsg(const QuestNetMsg* message)
{
    if (message == nullptr)
        return;
    ++newsCount;
    TriggerCondition* condition = nullptr;
    if (message->conditionId != QuestNetMsg::kNoCondition) {
        condition = FindConditionById(message->conditionId);
        if (condition == nullptr)
            return;
    }
    const uint32_t sender = message->sender;
    const bool fromMe = sender == Me();
    // On a client a kill's news is the server's verdict for this machine's player.
    const bool judged = IsKillNews(message->type) && !IsServerOrSingle();
    if (fromMe || (!judged && (!IsInGame(sender) || InMyParty(sender))))
        HandleAllyMessage(*message, condition, fromMe);
    else
        HandleStrangerMessage(*message, condition);
}

void QuestRepository::HandleAllyMessage(const QuestNetMsg& message, TriggerCondition* condition,
                                        bool fromMe)
{
    switch (message.type) {
    case QuestNetMsg::ConditionSatisfied:
        // A party member's success is already ours; only a player who left is recorded.
        if (!fromMe && condition != nullptr && !IsInGame(message.sender)) {
            RegisterConditionSatisfied(ConditionId::FromWord(message.conditionId));
            DetectUnsolvableQuests(false);
        }
        break;
    case QuestNetMsg::KillCreature:
        SatisfyKill<Condition_KillCreature>(message, condition);
        break;
    case QuestNetMsg::KillAllCreaturesFromProxy:
        if (auto* kill = dynamic_cast<Condition_KillAllCreaturesFromProxy*>(condition);
            kill != nullptr && NotYetSatisfied(*kill))
            kill->Satisfy(static_cast<const QuestNetMsg_KillAllCreaturesFromProxy&>(message).count,
                          false);
        break;
    case QuestNetMsg::ConversationStart:
        if (auto* talk = dynamic_cast<Condition_ConversationStart*>(condition);
            talk != nullptr && !fromMe)
            talk->Satisfy(Me(), false, true);
        break;
    case QuestNetMsg::KillCreatureHerd:
        SatisfyKill<Condition_KillCreatureHerd>(message, condition);
        break;
    case QuestNetMsg::ProxySpawn:
        if (!fromMe)
            OnGenericEntityInitialUpdate_Net(static_cast<const QuestNetMsg_ProxySpawn&>(message));
        break;
    case QuestNetMsg::RequestClientData:
        if (!fromMe && IsServerOrSingle()) {
            SendConditionSet(message.sender);
            SendProxySpawnList(message.sender);
        }
        break;
    case QuestNetMsg::RewardPaid:
        if (!fromMe)
            PayRewardCopy(message.sender, condition);
        break;
    default:
        break;
    }
}

void QuestRepository::HandleStrangerMessage(const QuestNetMsg& message, TriggerCondition* condition)
{
    uint32_t exclusive = 0;
    switch (message.type) {
    case QuestNetMsg::ConditionSatisfied:
        if (condition != nullptr) {
            RegisterConditionSatisfied(ConditionId::FromWord(message.conditionId));
            DetectUnsolvableQuests(false);
        }
        return;
    case QuestNetMsg::KillCreature:
        if (dynamic_cast<Condition_KillCreature*>(condition) != nullptr)
            exclusive = static_cast<const QuestNetMsg_Kill&>(message).exclusive;
        break;
    case QuestNetMsg::KillAllCreaturesFromProxy:
        if (dynamic_cast<Condition_KillAllCreaturesFromProxy*>(condition) != nullptr)
            exclusive =
                static_cast<const QuestNetMsg_KillAllCreaturesFromProxy&>(message).exclusive;
        break;
    case QuestNetMsg::KillCreatureHerd:
        if (dynamic_cast<Condition_KillCreatureHerd*>(condition) != nullptr)
            exclusive = static_cast<const QuestNetMsg_Kill&>(message).exclusive;
        break;
    case QuestNetMsg::ProxySpawn:
    case QuestNetMsg::RequestClientData:
    case QuestNetMsg::RewardPaid:
        HandleAllyMessage(message, condition, false);
        return;
    default:
        return;
    }
    if (exclusive != 0)
        GetQuestByIndex(message.conditionId >> 24)->SetUnsolvable();
}

void QuestRepository::SendConditionSet(uint32_t target)
{
    ++newsCount;
    std::vector<uint32_t> words;
    words.reserve(satisfiedConditions.size());
    for (const ConditionId& id : satisfiedConditions)
        words.push_back(id.ToWord());
    if (gGameEngine != nullptr)
        gGameEngine->SendQuestPacket(words, target, true);
}

void QuestRepository::RecvConditionSet(const std::vector<uint32_t>& words)
{
    // Sorted out as they come: what is kept never outgrows the quests' conditions.
    std::set<ConditionId> received;
    size_t strays = 0;
    for (uint32_t word : words) {
        if (FindConditionById(word) != nullptr)
            received.insert(ConditionId::FromWord(word));
        else
            ++strays;
    }
    if (strays > 0)
        gEngine->Log(Engine::LogRuntime,
                     "QuestRepository: %zu of a condition set's %zu words name no quest condition",
                     strays, words.size());
    RecvConditionSet(received);
}

void QuestRepository::SendProxySpawnList(uint32_t target)
{
    for (const QuestNetMsg_ProxySpawn& spawn : proxySpawns)
        SendNetMsg(&spawn, target);
}

void QuestRepository::RequestClientData()
{
    const QuestNetMsg request(QuestNetMsg::RequestClientData, QuestNetMsg::kNoCondition, Me());
    SendNetMsg(&request, 0);
}

} // namespace GAME
