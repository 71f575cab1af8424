#include "engine/Engine.h"
#include "engine/EventHandler.h"
#include "engine/EventManager.h"
#include "engine/GameTimer.h"
#include "engine/Name.h"
#include "engine/RandomUniformLocked.h"
#include "engine/SessionClock.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace GAME::Test {
namespace {

TEST(Engine, LogFormatsLinesOfAnyLength)
{
    GAME::Test::LogCapture log;
    const std::string longText(3000, 'x');
    gEngine->Log(Engine::LogRuntime, "%s|%d", longText.c_str(), 7);
    ASSERT_EQ(log.GetLines().size(), 1u);
    EXPECT_EQ(log.GetLines()[0].text, longText + "|7");
}

TEST(Engine, APeersLinesAreToldAsACountASecondAndTheCountedOnesOnTheGameClock)
{
    GAME::Test::LogCapture log;
    static constexpr const char* kRefused = "refused %u";
    const auto peer = [](uint64_t nowMs, uint32_t number) {
        const Engine::PeerWord word(nowMs);
        gEngine->Log(Engine::LogRuntime, kRefused, number);
    };
    for (uint32_t number = 1; number <= 5; ++number)
        peer(number * 300, number);
    peer(1600, 6);
    gEngine->TellPeerLines(2000, false);
    gEngine->TellPeerLines(2000, true);
    gEngine->Log(Engine::LogRuntime, kRefused, 7u);
    gEngine->LogCounted(Engine::LogData, kRefused, 8u);
    gEngine->LogCounted(Engine::LogData, kRefused, 9u);
    gEngine->RunFrame(999);
    gEngine->RunFrame(1);
    // The game clock's count still waiting is told at the end.
    gEngine->LogCounted(Engine::LogData, kRefused, 10u);
    gEngine->TellCounts();
    const std::vector<LogCapture::Line> expected{
        {2, "refused 1"},
        {2, "refused 5 (and 3 more of its kind, 5 in all)"},
        {2, "refused 6 (6 in all)"},
        {2, "refused 7"},
        {1, "refused 8"},
        {1, "refused 9 (2 in all)"},
        {1, "refused 10 (3 in all)"}};
    EXPECT_EQ(log.GetLines(), expected);
}

TEST(Engine, SettingsStayInRange)
{
    GameInfo& info = gEngine->GetGameInfo();
    info.SetDifficulty(7);
    EXPECT_EQ(info.GetDifficulty(), 2u);
    info.SetDifficulty(0);
    Options& options = gEngine->GetOptions();
    options.SetBool(-1, true);
    options.SetBool(Options::kSwitchCount, true);
    EXPECT_FALSE(options.GetBool(-1));
    EXPECT_FALSE(options.GetBool(Options::kSwitchCount));
}

// The shared generator is used from the quest thread too: concurrent draws must not lose steps.
TEST(RandomUniformLocked, ConcurrentDrawsAdvanceTheSequenceOncePerDraw)
{
    RandomUniformLocked shared;
    shared.Seed(5);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared] {
            for (int i = 0; i < 1000; ++i)
                shared.IGenerate(0, 10);
        });
    for (std::thread& thread : threads)
        thread.join();
    RandomUniform alone;
    alone.Seed(5);
    for (int i = 0; i < 4000; ++i)
        alone.IGenerate(0, 10);
    EXPECT_EQ(shared.GetState(), alone.GetState());
}

TEST(GameTimer, MeasuresScaledGameTime)
{
    GameTimer timer;
    const auto frame = [&timer](int32_t ms) {
        gEngine->RunFrame(ms);
        timer.Update();
        return timer.GetElapsedTime();
    };
    EXPECT_EQ(frame(16), 16);
    gEngine->RunFrame(10);
    EXPECT_EQ(frame(-5), 10); // the clock never runs backwards
    EXPECT_EQ(timer.GetTotalElapsedTime(), 26);

    // Half speed keeps the fraction: 7.5 ms twice is 7 then 8.
    timer.SetTimeScale(0.5f);
    EXPECT_EQ(frame(15), 7);
    EXPECT_EQ(frame(15), 8);
    timer.SetTimeScale(-1.0f);
    EXPECT_EQ(frame(100), 0);
}

struct PingEvent : GameEvent {
    int value = 0;
};
struct OtherEvent : GameEvent {};

constexpr const char* kPing = "EventTestPing";

class Listener {
public:
    Listener(int id, std::vector<std::string>& journal, bool attached = true)
        : handler(kPing, &Listener::OnPing, attached ? this : nullptr), id(id), journal(journal)
    {}

    void OnPing(const PingEvent& event)
    {
        journal.push_back(std::to_string(id) + ":" + std::to_string(event.value));
        if (hook)
            hook();
    }

    EventHandler<Listener, PingEvent> handler;
    std::function<void()> hook;

private:
    int id;
    std::vector<std::string>& journal;
};

void Send(int value)
{
    PingEvent event;
    event.value = value;
    EventManager::Instance().Send(kPing, event);
}

TEST(EventManager, ListenersHearInRegistrationOrderWhileTheyLive)
{
    LogCapture log;
    std::vector<std::string> journal;
    {
        Listener first(1, journal);
        Listener silent(2, journal, false);
        Listener third(3, journal);
        Send(7);
        Send(8);
        EventManager::Instance().Send(kPing, OtherEvent());
    }
    Send(9);
    EXPECT_EQ(journal, (std::vector<std::string>{"1:7", "3:7", "1:8", "3:8"}));
    // Once per attached listener.
    EXPECT_EQ(log.Count(2, "Event 'EventTestPing' carried a record of another kind"), 2u);
}

TEST(EventManager, ListenersMayComeAndGoDuringASend)
{
    std::vector<std::string> journal;
    auto first = std::make_unique<Listener>(1, journal);
    auto second = std::make_unique<Listener>(2, journal);
    auto third = std::make_unique<Listener>(3, journal);
    std::unique_ptr<Listener> late;
    // The second removes the one before it and the one after it, and adds a fourth.
    second->hook = [&] {
        if (late)
            return;
        late = std::make_unique<Listener>(4, journal);
        third.reset();
        first.reset();
    };
    Send(1);
    Send(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"1:1", "2:1", "2:2", "4:2"}));
}

TEST(Name, NamesAreCaseSensitiveAndWordsOutsideTheFourOrUnknownAreEmpty)
{
    const Name end = Name::Create("End");
    EXPECT_NE(end, Name::Create("end"));
    EXPECT_EQ(Name::Create(""), Name::noName);
    EXPECT_EQ(Name::Create(nullptr), Name::noName);
    EXPECT_EQ(Name::FromWords(1, 2, 3, 4).GetString(), "");
    EXPECT_EQ(end.GetWord(4), 0u);
    EXPECT_EQ(end.GetWord(-1), 0u);
}

using namespace std::chrono_literals;

// A gap past the lag bound is a stop, which counts the pace of one frame.
TEST(SessionClock, CountsEveryFrameExactlyAndAStopAsOneFrame)
{
    SessionClock clock;
    clock.SetPaceMs(4);
    SessionClock::Wall::time_point now{};
    clock.Read(now);
    for (int frame = 0; frame < 1000; ++frame)
        clock.Read(now += 4300us);
    EXPECT_EQ(clock.Ms(), 4300u);
    EXPECT_EQ(clock.LastStopMs(), 0u);
    clock.Read(now += 250ms);
    EXPECT_EQ(clock.Ms(), 4550u);
    clock.Read(now += 12001ms);
    EXPECT_EQ(clock.Ms(), 4554u);
    EXPECT_EQ(clock.LastStopMs(), 11997u);
    EXPECT_EQ(clock.WallMs(), 16551u);
    // Read at the frame's start, the wall runs on through a stop before the frame goes on.
    EXPECT_EQ(clock.WallMsAt(now + 12s), 28551u);
    clock.Read(now += 1ms);
    EXPECT_EQ(clock.Ms(), 4555u);
    EXPECT_EQ(clock.LastStopMs(), 0u);
    clock.Reset();
    clock.Read(now + 1s);
    EXPECT_EQ(clock.Ms(), 0u);
    EXPECT_EQ(clock.WallMs(), 0u);
}

// A gap it did not run for counts only its work, at least a frame's pace.
TEST(SessionClock, CountsALongFramesWorkAndOnlyTheRestAsAStop)
{
    SessionClock clock;
    clock.SetPaceMs(20);
    SessionClock::Wall::time_point now{};
    std::chrono::nanoseconds worked{};
    clock.Read(now, worked);
    clock.Read(now += 400ms, worked += 390ms);
    EXPECT_EQ(clock.Ms(), 400u);
    EXPECT_EQ(clock.LastStopMs(), 0u);
    clock.Read(now += 7000ms, worked += 100ms);
    EXPECT_EQ(clock.Ms(), 500u);
    EXPECT_EQ(clock.LastStopMs(), 6900u);
    clock.Read(now += 300ms, worked += 1ms);
    EXPECT_EQ(clock.Ms(), 520u);
    EXPECT_EQ(clock.LastStopMs(), 280u);
}

} // namespace
} // namespace GAME::Test
