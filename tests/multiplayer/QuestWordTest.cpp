/*
 * Checks how the server judges quest packets from clients. The fixture makes the engine a
 * listening server with one exclusive test condition loaded. It records the dropped-packet
 * counters as baselines, so each test checks differences. JoinTwo joins two loopback clients, and
 * ServiceAll pumps every client and then the server so traffic moves; ServiceUntil repeats it
 * against a predicate or for a fixed time. One test calls the packet judge directly, and the
 * others push packets through the link and check drop counts, log lines, repository state and what
 * each client heard.
 */
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "multiplayer/MessagePackets.h"
#include "multiplayer/NetworkSession.h"
#include "quests/ConditionId.h"
#include "quests/QuestRepository.h"
#include "tests/support/LoopbackClients.h"
#include "tests/support/QuestGameFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <thread>

namespace GAME::Test {
namespace {

using Words = std::vector<uint32_t>;

// Puts the host index in the top four bits and the serial in the rest: Of(1) is 0x10000005 and
// Of(1, 9) is 0x10000009. A host above 15 would shift out of the word.
constexpr uint32_t Of(int host, uint32_t serial = 5)
{
    return (uint32_t(host) << 28) | serial;
}

QuestMessagePacket QuestOf(uint32_t sender, Words words, bool isSet = false)
{
    QuestMessagePacket quest;
    quest.sender = sender;
    quest.words = std::move(words);
    quest.isConditionSet = isSet;
    return quest;
}

// Keeps the words and set flag of each quest packet a client receives and ignores every other
// packet type, so tests can compare what each client was sent.
struct QuestsHeard final : ConnectionManager::Listener {
    void OnMessage(int, NetPacket& packet) override
    {
        if (const auto* quest = dynamic_cast<const QuestMessagePacket*>(&packet))
            heard.push_back({quest->words, quest->isConditionSet});
    }
    std::vector<std::pair<Words, bool>> heard;
};

class QuestWord : public QuestGameFixture {
protected:
    void SetUp() override
    {
        QuestGameFixture::SetUp();
        // One trigger with a single exclusive condition gives the judge a loaded condition that
        // the accepted rows can name.
        LoadOneTrigger({"Test_Condition"}, {}, [](TriggerCondition* condition, TriggerAction*) {
            condition->SetExclusive(true);
        });
        BecomeServer();
        ASSERT_TRUE(Link().Listen(0));
        session = std::make_unique<NetworkSession>(Link());
        // The engine's link and its log outlive a test.
        gEngine->ForgetCounts();
        // Tests compare against these baselines; slot 0 of dropped is never set.
        for (int host : {1, 2})
            dropped[host] = Link().GetCounters(host).dropped;
        droppedHosts = Link().GetDroppedHosts().size();
    }
    void TearDown() override
    {
        // The session was made over the link, so it goes first; the host index is set back to 0
        // for the next test.
        session.reset();
        Link().Disconnect();
        ObjectManager::Instance().SetHostIndex(0);
        QuestGameFixture::TearDown();
    }
    static ConnectionManager& Link() { return gEngine->GetNetworkConnectionManager(); }
    static QuestRepository& Quests() { return QuestRepository::Get(); }
    bool NoHostDropped() const { return Link().GetDroppedHosts().size() == droppedHosts; }

    void JoinTwo()
    {
        clients = JoinClients(Link(), 2);
        ASSERT_EQ(clients.size(), 2u);
        clients[0]->SetListener(&honest);
        clients[1]->SetListener(&hostile);
    }
    void ServiceAll()
    {
        // Clients are pumped before the server, so a packet a client flushes can be read by the
        // server in the same round; the short sleep gives loopback traffic time between rounds.
        for (auto& client : clients) {
            client->Service();
            client->Flush();
        }
        Link().Service();
        Link().Flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void ServiceUntil(const std::function<bool()>& done, std::chrono::milliseconds most)
    {
        // The predicate is checked before each round, and the loop stops at the deadline even if
        // it never holds; a predicate that always returns false makes this a fixed wait.
        const auto end = std::chrono::steady_clock::now() + most;
        while (!done() && std::chrono::steady_clock::now() < end)
            ServiceAll();
    }
    void ForgetClients()
    {
        // The listeners are members declared after clients, so they are destroyed first; clearing
        // each client's pointer before that keeps the clients from holding pointers to destroyed
        // listeners.
        for (auto& client : clients)
            client->SetListener(nullptr);
        clients.clear();
    }

    std::unique_ptr<NetworkSession> session;
    // Indexed by host number, so only entries 1 and 2 are used.
    uint64_t dropped[3] = {};
    size_t droppedHosts = 0;
    std::vector<std::unique_ptr<ConnectionManager>> clients;
    QuestsHeard honest;
    QuestsHeard hostile;
};

TEST_F(QuestWord, AClientSaysOnlyItsOwnConversationsAndRequests)
{
    const uint32_t none = 0xFFFFFFFFu;
    const char* serverOnly = "quest news only the server sends";
    const char* another = "quest news in another player's name";
    const char* noCondition = "names no quest condition";
    const struct {
        const char* what;
        QuestMessagePacket quest;
        const char* why;
    } rows[] = {
        {"its conversation begun", QuestOf(Of(1), {3, 0, Of(1), Of(1)}), nullptr},
        {"its request", QuestOf(Of(1), {6, none, Of(1, 9)}), nullptr},
        {"a request for another player", QuestOf(Of(1), {6, none, Of(2)}), another},
        {"a request for the server's player", QuestOf(Of(1), {6, none, Of(0)}), another},
        {"another player's conversation", QuestOf(Of(1), {3, 0, Of(1), Of(2)}), another},
        {"a conversation of no loaded condition", QuestOf(Of(1), {3, 0x00000100u, Of(1), Of(1)}),
         noCondition},
        {"a request naming a condition", QuestOf(Of(1), {6, 0, Of(1)}), noCondition},
        {"a reward of a trigger that pays none", QuestOf(Of(1), {7, 0, Of(1)}),
         "names no quest reward"},
        {"another player's reward", QuestOf(Of(1), {7, 0, Of(2)}), another},
        {"a request with a word more", QuestOf(Of(1), {6, none, Of(1), 0}), serverOnly},
        {"a conversation cut short", QuestOf(Of(1), {3, 0, Of(1)}), serverOnly},
        {"a kill", QuestOf(Of(1), {1, 0, Of(1), Of(1), 7, 1}), serverOnly},
        {"a condition met", QuestOf(Of(1), {0, 0, Of(1)}), serverOnly},
        {"a spawn pool", QuestOf(Of(1), {5, none, Of(1), 0, 0, 0}), serverOnly},
        {"a condition set", QuestOf(Of(1), {0}, true), serverOnly},
        {"no words", QuestOf(Of(1), {}), serverOnly},
    };
    // The judge is called directly with no link traffic, so only its decision is under test.
    const ConnectionManager::WordsJudge judge = ConnectionManager::GetPacketRule(17).words;
    ASSERT_NE(judge, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_STREQ(judge(1, row.quest), row.why);
    }
    // Once the repository is destroyed, the first row's packet, accepted above, no longer names a
    // known condition, so the judge reads the repository on each call.
    QuestRepository::Destroy();
    EXPECT_STREQ(judge(1, rows[0].quest), "names no quest condition");
}

TEST_F(QuestWord, AClientSaysAtMostEightASecond)
{
    // Both packets are serialized once, and their bytes are handed five times each to the server
    // link as if from host 1, all in one burst.
    QuestMessagePacket forged = QuestOf(Of(1), {0, 0, Of(1)});
    QuestMessagePacket request = QuestOf(Of(1), {6, 0xFFFFFFFFu, Of(1)});
    for (QuestMessagePacket* quest : {&forged, &request}) {
        quest->PrepareOutBuffer();
        for (int i = 0; i < 5; ++i)
            Link().Receive(1, quest->GetOutBuffer(), quest->GetOutBufferSize());
    }
    // The seven drops cover the forged packets refused for their content and the requests over the
    // per-second allowance; none of them satisfies a condition.
    EXPECT_EQ(Link().GetCounters(1).dropped - dropped[1], 7u);
    EXPECT_TRUE(Quests().GetSatisfiedConditions().empty());
    // The first at once, the rest in a count.
    gEngine->TellPeerLines(0, true);
    const std::string from = "ConnectionManager: message from host 1 dropped: ";
    EXPECT_EQ(log.Count(2, from + "quest news only the server sends"), 1u);
    EXPECT_EQ(log.Count(2, from + "more of its kind than a second allows (and 5 more of its kind, "
                                  "7 in all)"),
              1u);
}

TEST_F(QuestWord, AHundredLargeConditionSetsLeaveTheServersQuestsAsTheyWere)
{
    // A condition held before any traffic lets the test show that the floods change nothing.
    ASSERT_TRUE(Quests().RegisterConditionSatisfied(ConditionId{0, 0, 0, 0}));
    const std::set<ConditionId> held = Quests().GetSatisfiedConditions();
    ASSERT_NO_FATAL_FAILURE(JoinTwo());
    constexpr int kSets = 100;
    // Six a second keep a second's bytes under the flood bound, however the seconds fall.
    constexpr auto kEvery = std::chrono::milliseconds(170);
    // Every word of every set is distinct: 100 sets of 65536 words run from 0x20000000 to
    // 0x2063FFFF.
    uint32_t fresh = 0x20000000u;
    int sent = 0;
    // Starting one interval back lets the first set go out at once.
    auto last = std::chrono::steady_clock::now() - kEvery;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    const auto refused = [this] { return Link().GetCounters(2).dropped - dropped[2]; };
    // The loop stops once every set is refused, when any host is cut off, or after 90 seconds, so
    // a stalled link fails the checks instead of hanging.
    while (refused() < uint64_t(kSets) && NoHostDropped() &&
           std::chrono::steady_clock::now() < end) {
        if (sent < kSets && std::chrono::steady_clock::now() - last >= kEvery) {
            Words words(65536);
            for (uint32_t& word : words)
                word = fresh++;
            QuestMessagePacket set = QuestOf(Of(2), std::move(words), true);
            clients[1]->SendPacket(set);
            last = std::chrono::steady_clock::now();
            ++sent;
        }
        ServiceAll();
    }
    // One more second of servicing lets any late traffic land before the checks.
    ServiceUntil([] { return false; }, std::chrono::seconds(1));
    EXPECT_EQ(refused(), uint64_t(kSets));
    EXPECT_TRUE(NoHostDropped());
    EXPECT_EQ(Quests().GetSatisfiedConditions(), held);
    // The honest client must not have been relayed any of the sets.
    EXPECT_TRUE(honest.heard.empty());
    ForgetClients();
}

TEST_F(QuestWord, ARequestNamingAnotherPlayerIsRefusedAndHeIsSentNothing)
{
    ASSERT_TRUE(Quests().RegisterConditionSatisfied(ConditionId{0, 0, 0, 0}));
    ASSERT_NO_FATAL_FAILURE(JoinTwo());
    const uint32_t none = 0xFFFFFFFFu;
    // The hostile client sends five requests that name host 1's player before it sends one of its
    // own.
    for (int i = 0; i < 5; ++i) {
        QuestMessagePacket forged = QuestOf(Of(2), {6, none, Of(1)});
        clients[1]->SendPacket(forged);
    }
    // Its own, last: once it is answered, every one before it has been judged.
    QuestMessagePacket own = QuestOf(Of(2), {6, none, Of(2)});
    clients[1]->SendPacket(own);
    ServiceUntil([&] { return !hostile.heard.empty() && !honest.heard.empty(); },
                 std::chrono::seconds(30));
    // A further 200 ms catches any late relay before the counts are read.
    ServiceUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(Link().GetCounters(2).dropped - dropped[2], 5u);
    // The hostile client hears only the server's one-word condition set, and the honest client
    // hears only the relayed request of its own; none of the five forged requests reaches either
    // client.
    EXPECT_EQ(hostile.heard, (std::vector<std::pair<Words, bool>>{{Words{0}, true}}));
    EXPECT_EQ(honest.heard, (std::vector<std::pair<Words, bool>>{{Words{6, none, Of(2)}, false}}));
    ForgetClients();
    gEngine->TellPeerLines(0, true);
    const std::string line =
        "ConnectionManager: message from host 2 dropped: quest news in another player's name";
    EXPECT_EQ(log.Count(2, line), 1u);
    EXPECT_EQ(log.Count(2, line + " (and 3 more of its kind, 5 in all)"), 1u);
}

} // namespace
} // namespace GAME::Test
