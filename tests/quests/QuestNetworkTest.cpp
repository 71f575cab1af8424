/*
 * Tests how quest progress travels between machines as flat vectors of 32-bit words: first the
 * layout each QuestNetMsg kind reads and writes and how ConditionId packs into one word, then how
 * QuestRepository on a server or a client handles received kills, condition sets, requests, reward
 * claims, delayed messages and proxy spawns. The QuestNetwork fixture seats a main player, an ally
 * and a stranger, loads a one-trigger quest, and reads outbound quest traffic back through
 * TakeQuestMessages. Each test feeds words in through RecvNetMsg, RecvConditionSet or game events,
 * then checks condition state, unsolvability, claim verdicts and what was sent, in that order.
 */
#include "characters/Monster.h"
#include "characters/Player.h"
#include "core/GameEvents.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/EventManager.h"
#include "engine/NetworkIndex.h"
#include "engine/ObjectManager.h"
#include "engine/Trigger.h"
#include "engine/TriggerCondition.h"
#include "game/GameEngine.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEngineNetworkInterface.h"
#include "multiplayer/MessagePackets.h"
#include "quests/ConditionId.h"
#include "quests/Quest.h"
#include "quests/QuestConditions.h"
#include "quests/QuestNetMsg.h"
#include "quests/QuestRepository.h"
#include "quests/RewardActions.h"
#include "tests/support/Announce.h"
#include "tests/support/HeardEvents.h"
#include "tests/support/QuestGameFixture.h"
#include "world/Proxy.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace GAME {
namespace {

using Words = std::vector<uint32_t>;
// Record the kill conditions target; kElder below is the person record that conversation
// conditions wait for.
constexpr const char* kRaider = "Records/Creatures/Monster/Jackalman/JackalmanRaider.dbr";
constexpr const char* kElder = "Records/Creatures/Npc/Townsfolk/VillageElder.dbr";
// The exact verdict JudgeRewardClaim gives when a claimant's conditions were never seen met for
// him; tests compare it with STREQ, so the text must match character for character.
constexpr const char* kUnseen = "claims a quest reward for a step not seen met for its player";

// Layout traced from the expected words: kind 5, 0xFFFFFFFF in the id slot, sender, nameIndex 7,
// primary count 2 with 10 and 11, accessory count 1 with 12, nine words in all; proxyId is not
// among them.
TEST(QuestNetMsg, ProxySpawnWritesItsListsAndRefusesCountsBeyondTheWords)
{
    QuestNetMsg_ProxySpawn spawn;
    spawn.sender = 0x10000001u;
    spawn.nameIndex = 7;
    spawn.proxyId = 99;
    spawn.primaryObjects = {10, 11};
    spawn.accessoryObjects = {12};
    Words words;
    spawn.WriteWords(words);
    EXPECT_EQ(words, (Words{5, 0xFFFFFFFFu, 0x10000001u, 7, 2, 10, 11, 1, 12}));

    QuestNetMsg_ProxySpawn read;
    // Seeded with three stale entries to show that a read replaces the lists rather than appending
    // to them.
    read.primaryObjects = {1, 2, 3};
    // ReadWords returns how many words it consumed, here all nine.
    EXPECT_EQ(read.ReadWords(words), 9u);
    EXPECT_EQ(read.primaryObjects, (Words{10, 11}));
    EXPECT_EQ(read.accessoryObjects, (Words{12}));
    // The 99 set on the writer never travels, so the fresh reader keeps its default of 0.
    EXPECT_EQ(read.proxyId, 0u);

    // Four refusals: one word short, a primary count far beyond the words, an accessory count far
    // beyond them, and a header with no counts at all.
    const Words rows[] = {Words(words.begin(), words.end() - 1),
                          {5, 0xFFFFFFFFu, 1, 7, 0xFFFFFFFFu, 1},
                          {5, 0xFFFFFFFFu, 1, 7, 0, 0xFFFFFFFFu},
                          {5, 0xFFFFFFFFu, 1, 7}};
    for (const Words& row : rows) {
        SCOPED_TRACE(row.size());
        EXPECT_EQ(read.ReadWords(row), 0u);
        // A refused read also clears the lists left filled by the good read above, so a caller
        // never sees half-read data.
        EXPECT_TRUE(read.primaryObjects.empty() && read.accessoryObjects.empty());
    }
}

TEST(QuestNetMsg, EachKindReadsItsOwnWordsAndNoFewerAndIdsGoHighByteFirst)
{
    // Each row holds one kind's words (kind first) and how many ReadWords must take; 0 marks a row
    // one word too short, as for kinds 1 and 3.
    const struct Row {
        Words words;
        size_t read;
    } rows[] = {{{0, 1, 2}, 3},          {{1, 1, 2, 3, 4, 5}, 6},  {{1, 1, 2, 3, 4}, 0},
                {{2, 1, 2, 3, 4}, 5},    {{3, 1, 2, 3}, 4},        {{3, 1, 2}, 0},
                {{4, 1, 2, 3, 4, 1}, 6}, {{6, 0xFFFFFFFFu, 2}, 3}, {{7, 1, 2}, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.words[0]);
        auto message = QuestNetMsg::Create(row.words[0]);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->ReadWords(row.words), row.read);
        if (row.read != 0) {
            Words again;
            // Writing a clone reproduces the input exactly, which proves Clone copies every field
            // the read filled.
            message->Clone()->WriteWords(again);
            EXPECT_EQ(again, row.words);
        }
    }
    // Kind 8 is past the known kinds, so Create refuses it with null.
    EXPECT_EQ(QuestNetMsg::Create(8), nullptr);
    // The first field of ConditionId lands in the high byte: {1, 2, 3, 4} packs to 0x01020304 and
    // unpacks back.
    EXPECT_EQ((ConditionId{1, 2, 3, 4}.ToWord()), 0x01020304u);
    EXPECT_EQ(ConditionId::FromWord(0x01020304u), (ConditionId{1, 2, 3, 4}));
}

class QuestNetwork : public Test::QuestGameFixture {
public:
    // Seated beside the main player by StartServer; the tables treat kAlly as a party member and
    // kStranger as an in-game player outside the party.
    static constexpr uint32_t kAlly = 0x20000005u;
    static constexpr uint32_t kStranger = 0x30000007u;

protected:
    // Loads one quest whose single trigger holds one Condition_KillCreature aimed at kRaider, and
    // returns that condition so tests can read its satisfied flag directly.
    Condition_KillCreature* LoadKill(bool exclusive)
    {
        Trigger* trigger = LoadOneTrigger(
            {"Condition_KillCreature"}, {}, [&](TriggerCondition* condition, TriggerAction*) {
                auto* kill = static_cast<Condition_KillCreature*>(condition);
                kill->SetCreatureRecord(kRaider);
                kill->SetExclusive(exclusive);
            });
        return static_cast<Condition_KillCreature*>(trigger->GetConditionAtIdx(0));
    }
    // Becomes the server first, then creates the main player and remembers its id in me before
    // seating the other two.
    void StartServer()
    {
        BecomeServer();
        me = MakeMainPlayer()->GetObjectId();
        SeatPlayers(kAlly, kStranger);
    }
    // Kill news layout: kind, condition id word (0 is quest 0, step 0, trigger 0, condition 0),
    // the player the news names, the killer, victim 4242, and the exclusive flag; here the named
    // player and killer are one.
    static Words KillWords(uint32_t type, uint32_t killer, uint32_t exclusive)
    {
        return {type, 0, killer, killer, 4242, exclusive};
    }
    // Raises the conversation-begin event for the elder as if talker had started talking to him.
    static void Talk(uint32_t talker)
    {
        GameEvent_GenericEntity event;
        event.objectName = kElder;
        event.objectId = talker;
        EventManager::Instance().Send("GameEvent_ConversationBegin", event);
    }
    // Asks the repository to judge a reward-paid claim for reward 0 by player; null means the
    // claim holds, otherwise the text says why not.
    static const char* Claim(uint32_t player)
    {
        return QuestRepository::Get().JudgeRewardClaim(
            QuestNetMsg(QuestNetMsg::RewardPaid, 0, player));
    }

    // Main player's object id; tests built as clients set it themselves.
    uint32_t me = 0;
};

// A sender of 0 stands for this machine's player. A client takes a kill's news as the server's
// verdict for its player, whatever its own copy of the parties says.
struct AllyRow {
    const char* name;
    uint32_t sender;
    // client switches the machine to a client after seating; satisfied and unsolvable are the
    // expected outcomes on the loaded quest.
    bool client, exclusive, satisfied, unsolvable;
};

class QuestAllyTable : public QuestNetwork, public ::testing::WithParamInterface<AllyRow> {};

TEST_P(QuestAllyTable, DecidesWhatAReceivedKillDoes)
{
    const AllyRow& row = GetParam();
    // Seating happens as the server even for client rows, so all three players exist before the
    // role changes.
    StartServer();
    if (row.client)
        BecomeClient();
    Condition_KillCreature* kill = LoadKill(row.exclusive);
    QuestRepository::Get().RecvNetMsg(
        KillWords(1, row.sender != 0 ? row.sender : me, row.exclusive));
    EXPECT_EQ(kill->GetSatisfied(), row.satisfied);
    EXPECT_EQ(QuestRepository::Get().GetQuestByIndex(0)->IsUnsolvable(), row.unsolvable);
    // A received kill is final news: the repository never answers it or forwards it.
    EXPECT_TRUE(TakeQuestMessages().empty()); // never reported a second time
}

// Stranger rows: an exclusive kill by him makes the quest unsolvable here without meeting it, a
// shared one leaves everything alone; on a client, only news naming me counts.
INSTANTIATE_TEST_SUITE_P(
    Senders, QuestAllyTable,
    ::testing::Values(
        AllyRow{"party member", QuestNetwork::kAlly, false, true, true, false},
        AllyRow{"player not in the game", 0x50000001u, false, true, true, false},
        AllyRow{"in-game stranger, exclusive", QuestNetwork::kStranger, false, true, false, true},
        AllyRow{"in-game stranger, shared", QuestNetwork::kStranger, false, false, false, false},
        AllyRow{"mine, on a client", 0, true, true, true, false},
        AllyRow{"party member's not mine, on a client", QuestNetwork::kAlly, true, true, false,
                true},
        AllyRow{"absent player's not mine, on a client", 0x50000001u, true, false, false, false}));

// Kind 0 carries only kind, id and sender.
TEST_F(QuestNetwork, OwnAndClientEchoesChangeNothing)
{
    StartServer();
    LoadKill(true);
    QuestRepository& quests = QuestRepository::Get();
    // My own echo adds nothing to the satisfied set.
    quests.RecvNetMsg(Words{0, 0, me});
    EXPECT_TRUE(quests.GetSatisfiedConditions().empty());
    // The stranger's report is recorded as met, so the set grows to one.
    quests.RecvNetMsg(Words{0, 0, kStranger});
    EXPECT_EQ(quests.GetSatisfiedConditions().size(), 1u);
    EXPECT_TRUE(quests.GetQuestByIndex(0)->IsUnsolvable()); // his, exclusive, and unmet here
    BecomeClient();
    // Kind 6 is the data request; a client has no set to answer it with, so nothing is sent.
    quests.RecvNetMsg(Words{6, 0xFFFFFFFFu, kAlly});
    EXPECT_TRUE(TakeQuestMessages().empty());
}

TEST_F(QuestNetwork, ServerAnswersARequestWithItsSetAndSpawns)
{
    StartServer();
    LoadKill(false);
    QuestRepository& quests = QuestRepository::Get();
    // Quest 1 is not loaded here.
    quests.RecvConditionSet(Words{0x00000000u, 0x01000000u});
    quests.RecvConditionSet(Words{0x01000000u, 0x00000000u});
    EXPECT_EQ(quests.GetSatisfiedConditions().size(), 1u);
    // The server answers the ally's request with one condition-set message listing just condition
    // 0; no proxy spawn is held, so nothing follows it.
    quests.RecvNetMsg(Words{6, 0xFFFFFFFFu, kAlly});
    const auto sent = TakeQuestMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].isConditionSet);
    EXPECT_EQ(sent[0].words, (Words{0x00000000u}));
}

TEST_F(QuestNetwork, IdsMustNameAConditionOfTheMessagesKind)
{
    StartServer();
    Condition_KillCreature* kill = LoadKill(true);
    QuestRepository& quests = QuestRepository::Get();
    // Each message names condition 0 or trigger 1 under a kind that is not the kill condition's,
    // or names trigger 1 (0x00000100) beside the kill at trigger 0; none may satisfy the kill or
    // make the quest unsolvable.
    for (const Words& words :
         {Words{4, 0, kAlly, kAlly, 1, 1}, Words{2, 0, kAlly, 1, 1}, Words{3, 0, kAlly, kAlly},
          Words{1, 0x00000100u, kAlly, 1, 2, 1}, Words{4, 0, kStranger, kStranger, 1, 1}}) {
        SCOPED_TRACE(words[0]);
        quests.RecvNetMsg(words);
        EXPECT_FALSE(kill->GetSatisfied());
        EXPECT_FALSE(quests.GetQuestByIndex(0)->IsUnsolvable());
    }
}

// A client's local kill does not count by itself; only the server's kind-1 news about it does.
TEST_F(QuestNetwork, ClientKillConditionHearsOnlyTheServerAndItsRequestAsksEveryMachine)
{
    BecomeClient();
    me = MakeMainPlayer()->GetObjectId();
    Condition_KillCreature* kill = LoadKill(false);
    Monster* raider = MakeMonster(kRaider);
    Kill(kRaider, raider->GetObjectId(), me);
    EXPECT_FALSE(kill->GetSatisfied());
    QuestRepository::Get().RecvNetMsg(KillWords(1, me, 0));
    EXPECT_TRUE(kill->GetSatisfied());
    // The news also sets the parent trigger's instigator to the player it names.
    EXPECT_EQ(kill->GetParent()->GetInstigator(), me);

    QuestRepository::Get().RequestClientData();
    const auto sent = TakeQuestMessages();
    ASSERT_EQ(sent.size(), 1u);
    // The request goes out as kind 6 with the all-ones id slot and me as sender.
    EXPECT_EQ(sent[0].words, (Words{6, 0xFFFFFFFFu, me}));
}

// The server judges a kill for every player at once and tells each player's machine its verdict,
// the news naming him when it counts for him and the killer when not; then its own success.
TEST_F(QuestNetwork, ServerTellsEachPlayerItsVerdictOfAKillThenItsSuccess)
{
    StartServer();
    Condition_KillCreature* kill = LoadKill(true);
    // The stranger's exclusive kill does not meet my copy.
    Kill(kRaider, MakeMonster(kRaider)->GetObjectId(), kStranger);
    EXPECT_FALSE(kill->GetSatisfied());
    const uint32_t raider = MakeMonster(kRaider)->GetObjectId();
    Kill(kRaider, raider, me);
    const auto sent = TakeQuestMessages();
    // Five messages: two verdicts per kill, one each to the ally and the stranger, then a
    // broadcast to receiver 0 of my own success.
    ASSERT_EQ(sent.size(), 5u);
    const std::pair<uint32_t, Words> told[] = {
        {kAlly, {1, 0, kStranger, kStranger}},
        {kStranger, {1, 0, kStranger, kStranger}},
        {kAlly, {1, 0, kAlly, me, raider, 1}},
        {kStranger, {1, 0, me, me, raider, 1}},
        {0, {0, 0, me}},
    };
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].receiver, told[i].first) << i;
        const Words& words = told[i].second;
        // Only the expected prefix is compared, since the first two verdicts are checked without
        // their victim and flag words.
        EXPECT_TRUE(std::equal(words.begin(), words.end(), sent[i].words.begin())) << i;
    }
    // The condition met by my kill is recorded in the satisfied set.
    EXPECT_EQ(QuestRepository::Get().GetSatisfiedConditions().count(ConditionId{0, 0, 0, 0}), 1u);
}

// The ally leaves the party by his own word: the party's kills count for him no more, and his
// still count for the party, so that he alone pays for leaving.
TEST_F(QuestNetwork, AKillByOneWhoLeftThePartyStillCountsForIt)
{
    StartServer();
    Trigger* trigger = LoadOneTrigger(
        {"Condition_KillCreatureHerd"}, {}, [](TriggerCondition* condition, TriggerAction*) {
            auto* herd = static_cast<Condition_KillCreatureHerd*>(condition);
            herd->SetCreatureRecord(kRaider);
            herd->SetCreatureCount(2);
        });
    {
        // For the scope of this block the party change is marked as coming from the ally's own
        // host, so removing him from the party is his own word.
        const Engine::PeerWord word(0, ConnectionManager::HostOfId(kAlly));
        gGameEngine->GetInboundNetworkInterface()->AddPlayerToParty(kAlly, 0);
    }
    Kill(kRaider, MakeMonster(kRaider)->GetObjectId(), me);
    Kill(kRaider, MakeMonster(kRaider)->GetObjectId(), kAlly);
    // My kill plus the ally's makes two, so his kill still counts for my copy.
    EXPECT_TRUE(trigger->GetConditionAtIdx(0)->GetSatisfied());
    std::vector<std::pair<uint32_t, uint32_t>> verdicts; // receiver, sender
    for (const auto& sent : TakeQuestMessages())
        if (sent.words[0] == QuestNetMsg::KillCreatureHerd)
            verdicts.emplace_back(sent.receiver, sent.words[2]);
    // Each kill is told to both other players naming its killer, since after leaving neither kill
    // counts for anyone else's copy as his.
    EXPECT_EQ(verdicts, (std::vector<std::pair<uint32_t, uint32_t>>{
                            {kAlly, me}, {kStranger, me}, {kAlly, kAlly}, {kStranger, kAlly}}));
}

// A party member's kill completes my copy, which pays me, not him; his machine's word that his
// copy paid him pays my copy of him, once. The server takes that word from a client only for a
// kill it reported, and once.
TEST_F(QuestNetwork, EachCopyPaysItsOwnPlayerAndEveryMachinePaysItsCopyOfHimOnce)
{
    StartServer();
    Trigger* trigger = LoadOneTrigger(
        {"Condition_KillCreature"}, {"Action_GiveMoney", "Action_GiveAttributePoints"},
        [](TriggerCondition* condition, TriggerAction* action) {
            if (auto* kill = dynamic_cast<Condition_KillCreature*>(condition))
                kill->SetCreatureRecord(kRaider);
            if (auto* money = dynamic_cast<Action_GiveMoney*>(action))
                money->SetMoneyAmountNormal(300);
            if (auto* points = dynamic_cast<Action_GiveAttributePoints*>(action))
                points->SetAttributePointsAmountNormal(2);
        });
    QuestRepository& quests = QuestRepository::Get();
    // Reward 0 claimed by the ally; before any kill it is refused.
    const QuestNetMsg allyClaim(QuestNetMsg::RewardPaid, 0, kAlly);
    EXPECT_STREQ(quests.JudgeRewardClaim(allyClaim),
                 "claims a quest reward for a step not seen met for its player");
    auto* ally = static_cast<Player*>(ObjectManager::Instance().CreateObject("Player", kAlly));
    auto* mine = ObjectManager::Instance().GetObject<Player>(me);
    ASSERT_NE(ally, nullptr);
    // The ally's kill completes my copy, which pays only me: 300 money and 2 attribute points.
    Kill(kRaider, MakeMonster(kRaider)->GetObjectId(), kAlly);
    EXPECT_TRUE(trigger->IsDone());
    EXPECT_EQ(mine->GetCurrentMoney(), 300u);
    EXPECT_EQ(mine->GetModifierPoints(), 2u);
    EXPECT_EQ(ally->GetCurrentMoney(), 0u);
    const auto sent = TakeQuestMessages();
    ASSERT_EQ(sent.size(), 4u);
    // The last of the four messages announces that my copy paid me, as kind 7 naming me.
    EXPECT_EQ(sent[3].words, (Words{7, 0, me}));

    EXPECT_EQ(quests.JudgeRewardClaim(allyClaim), nullptr);
    // The ally's claim arrives twice and my own echo once; the ally is paid exactly once and my
    // echo pays nothing more.
    for (const uint32_t sender : {kAlly, kAlly, me})
        quests.RecvNetMsg(Words{7, 0, sender});
    EXPECT_EQ(ally->GetCurrentMoney(), 300u);
    EXPECT_EQ(ally->GetModifierPoints(), 2u);
    EXPECT_EQ(mine->GetCurrentMoney(), 300u);
    // Once paid, a second judgment says so; a claim for reward 1 names none at all.
    EXPECT_STREQ(quests.JudgeRewardClaim(allyClaim), "claims a quest reward already paid");
    EXPECT_STREQ(quests.JudgeRewardClaim(QuestNetMsg(QuestNetMsg::RewardPaid, 1, kStranger)),
                 "names no quest reward");
    // Accepting claims sends nothing back.
    EXPECT_TRUE(TakeQuestMessages().empty());
}

// A reward's claim is judged condition by condition for the player who claims it, by his own
// machine's rule: a kill counts when it is his, a party member's or no player's (a pet's), a
// conversation when it is his or a party member's. What was never seen met for him pays nothing.
TEST_F(QuestNetwork, ARewardIsClaimedOnlyForEveryConditionSeenMetForItsPlayer)
{
    StartServer();
    LoadOneTrigger({"Condition_KillCreature", "Condition_ConversationStart"}, {"Action_GiveMoney"},
                   [](TriggerCondition* condition, TriggerAction* action) {
                       if (auto* kill = dynamic_cast<Condition_KillCreature*>(condition))
                           kill->SetCreatureRecord(kRaider);
                       if (auto* talk = dynamic_cast<Condition_ConversationStart*>(condition))
                           talk->SetPersonRecord(kElder);
                       if (auto* money = dynamic_cast<Action_GiveMoney*>(action))
                           money->SetMoneyAmountNormal(300);
                   });
    // The stranger's kill alone leaves the talk unmet for him, so his claim fails until he talks
    // too.
    Kill(kRaider, MakeMonster(kRaider)->GetObjectId(), kStranger);
    EXPECT_STREQ(Claim(kStranger), kUnseen);
    Talk(kStranger);
    EXPECT_EQ(Claim(kStranger), nullptr);
    // The stranger's kill is none of my party's.
    Talk(kAlly);
    EXPECT_STREQ(Claim(kAlly), kUnseen);
    // 0x00000123 is no seated player's id, so its kill counts for the ally, like a pet's.
    Kill(kRaider, MakeMonster(kRaider)->GetObjectId(), 0x00000123u);
    EXPECT_EQ(Claim(kAlly), nullptr);
    EXPECT_EQ(Claim(me), nullptr); // his party's talk
}

// Fixture for an item reward: a talk with the elder whose action gives kSword, with decoded
// outbound packets to see who a sword was made for.
class QuestItemReward : public QuestNetwork {
protected:
    static constexpr const char* kSword = "Records/Items/Weapons/BronzeSword.dbr";

    void LoadGift()
    {
        LoadOneTrigger({"Condition_ConversationStart"}, {"Action_GiveItem"},
                       [](TriggerCondition* condition, TriggerAction* action) {
                           if (auto* talk = dynamic_cast<Condition_ConversationStart*>(condition))
                               talk->SetPersonRecord(kElder);
                           if (auto* give = dynamic_cast<Action_GiveItem*>(action))
                               give->SetItemNormal(kSword);
                       });
    }
    struct Sent {
        std::vector<uint32_t> swordsFor;
        std::vector<Words> news;
    };
    // Drains the connection manager's sent packets, decoding each; sword-making packets give their
    // character id, quest packets their words.
    static Sent TakeSent()
    {
        Sent taken;
        for (const auto& sent : gEngine->GetNetworkConnectionManager().TakeSentPackets()) {
            const auto packet = ConnectionManager::DecodePacket(sent.bytes);
            if (const auto* made = dynamic_cast<const CreateItemPacket*>(packet.get());
                made != nullptr && made->item.baseName == kSword)
                taken.swordsFor.push_back(made->characterId);
            if (const auto* quest = dynamic_cast<const QuestMessagePacket*>(packet.get()))
                taken.news.push_back(quest->words);
        }
        return taken;
    }
};

// The sword is the server's to make, as a drop is: a client's copy only announces it and claims
// it. The server makes it for the claimant's hero once his claim holds, and only once.
TEST_F(QuestItemReward, AClientsCopyClaimsItsSwordAndMakesNone)
{
    BecomeClient();
    me = MakeMainPlayer()->GetObjectId();
    LoadGift();
    GAME::Test::Heard<GameEvent_ShowTextBanner> banners("GameEvent_ShowTextBanner");
    // On a client the talk still raises one banner for the reward.
    Talk(me);
    EXPECT_EQ(banners.events.size(), 1u);
    const Sent sent = TakeSent();
    EXPECT_TRUE(sent.swordsFor.empty());
    // No sword was made, but a kind-7 claim naming me went out.
    EXPECT_NE(std::find(sent.news.begin(), sent.news.end(), Words{7, 0, me}), sent.news.end());
}

TEST_F(QuestItemReward, TheServerMakesAClaimedSwordOnceAndOnlyForItsHero)
{
    StartServer();
    LoadGift();
    // The ally needs a Player object for a sword to be made for him.
    ASSERT_NE(ObjectManager::Instance().CreateObject("Player", kAlly), nullptr);
    QuestRepository& quests = QuestRepository::Get();
    EXPECT_STREQ(Claim(kAlly), kUnseen);
    Talk(kAlly);
    // Discards the packets the talk itself sent, so the next check sees only the claim's effect.
    TakeSent();
    EXPECT_EQ(Claim(kAlly), nullptr);
    quests.RecvNetMsg(Words{7, 0, kAlly});
    // A claim that holds makes one sword, for the ally.
    EXPECT_EQ(TakeSent().swordsFor, std::vector<uint32_t>{kAlly});
    // The same claim again makes none and is judged as already paid.
    quests.RecvNetMsg(Words{7, 0, kAlly});
    EXPECT_TRUE(TakeSent().swordsFor.empty());
    EXPECT_STREQ(Claim(kAlly), "claims a quest reward already paid");
    // The stranger never talked, so his claim stays unseen.
    EXPECT_STREQ(Claim(kStranger), kUnseen);
}

TEST_F(QuestNetwork, DelayedMessagesFollowTheHeldActionsAndOutliveReset)
{
    StartServer();
    QuestRepository& quests = QuestRepository::Get();
    QuestNetMsg_ConversationStart talk(QuestNetMsg::ConversationStart, 0, me);
    // Kind 9 is beyond the known kinds.
    QuestNetMsg unknown(9, 0, me);
    quests.SendDelayedNetMsg(&talk, 0);
    quests.SendDelayedNetMsg(&unknown, 0);
    quests.EnableDelayedActions(true);
    quests.Reset();
    // Of the two queued messages only one is held after Reset.
    EXPECT_EQ(quests.GetNumDelayedMessages(), 1u);
    quests.Update(33);
    const auto sent = TakeQuestMessages();
    ASSERT_EQ(sent.size(), 1u);
    // The held conversation message goes out on the next update, written as four words ending in
    // 0.
    EXPECT_EQ(sent[0].words, (Words{3, 0, me, 0}));
}

// Collects object ids from local entity announcements and from the primary lists of network
// spawns.
struct SpawnListener : GenericEntityInitialUpdateListener {
    void OnGenericEntityInitialUpdate(const GameEvent_GenericEntity& event) override
    {
        heard.push_back(event.objectId);
    }
    void OnGenericEntityInitialUpdate_Net(const QuestNetMsg_ProxySpawn& message) override
    {
        heard.insert(heard.end(), message.primaryObjects.begin(), message.primaryObjects.end());
    }
    Words heard;
};

TEST_F(QuestNetwork, RecordNamesTravelAsTheirPlaceAmongTheSortedRecords)
{
    // Indices follow the sorted record names, so Records/A/Camp.dbr is 0 and Records/B/Camp.dbr is
    // 1 whatever order they were written in.
    database.WriteRecord("Records/B/Camp.dbr", {"Class = Proxy"});
    database.WriteRecord("Records/A/Camp.dbr", {"Class = Proxy"});
    database.WriteFile("Records/A/notes.txt", "not a record");
    // Lookup folds case and slash direction; names come back lowercase with backslashes.
    EXPECT_EQ(StringToNetworkIndex("records\\B/CAMP.dbr"), 1u);
    EXPECT_EQ(NetworkIndexToString(0), "records\\a\\camp.dbr");
    // A file that is not a record has no index, and an index past the records gives an empty name.
    EXPECT_EQ(StringToNetworkIndex("Records/A/notes.txt"), kNoNetworkIndex);
    EXPECT_EQ(NetworkIndexToString(100000), "");
}

TEST_F(QuestNetwork, SpawnPoolPlacementReachesEveryMachineAndLateJoiners)
{
    database.WriteRecord("Records/A/Camp.dbr", {"Class = Proxy"});
    StartServer();
    SpawnListener listener;
    QuestRepository& quests = QuestRepository::Get();
    quests.AddGenericEntityInitialUpdate("Records/A/Camp.dbr", &listener);
    auto* camp = static_cast<Proxy*>(ObjectManager::Instance().CreateObject("Proxy"));
    GAME::Test::AnnounceEntity("Records/A/Camp.dbr", camp->GetObjectId());
    // The local announcement reaches the listener with the camp's own id.
    EXPECT_EQ(listener.heard, (Words{camp->GetObjectId()}));
    auto sent = TakeQuestMessages();
    ASSERT_EQ(sent.size(), 1u);
    // A proxy without pools announces empty lists.
    EXPECT_EQ(sent[0].words, (Words{5, 0xFFFFFFFFu, me, 0, 0, 0}));
    // The spawn is kept, so a machine that joins later can still be told of it.
    ASSERT_EQ(quests.GetProxySpawns().size(), 1u);
    EXPECT_EQ(quests.GetProxySpawns()[0].proxyId, camp->GetObjectId());

    quests.RecvNetMsg(Words{5, 0xFFFFFFFFu, kAlly, 0, 1, 20, 0});
    // Index 9 names no record, so this spawn reaches no listener.
    quests.RecvNetMsg(Words{5, 0xFFFFFFFFu, kAlly, 9, 1, 21, 0}); // names no record
    EXPECT_EQ(listener.heard, (Words{camp->GetObjectId(), 20}));
    quests.RecvNetMsg(Words{6, 0xFFFFFFFFu, kAlly});
    sent = TakeQuestMessages();
    // The answer to a request is the condition set first, then each kept spawn as kind 5.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].isConditionSet);
    EXPECT_EQ(sent[1].words[0], 5u);
}

} // namespace
} // namespace GAME
