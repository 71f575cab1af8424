#pragma once

#include "engine/LevelFile.h"
#include "host/NetworkPlay.h"
#include "host/route/HeldItems.h"
#include "host/route/HeroTrade.h"
#include "host/route/LevelPlay.h"
#include "host/route/RouteHero.h"

#include <memory>
#include <string>
#include <vector>

namespace GAME {

class GraphicsAnim;
class HeroWatcher;
class World;

// The network session on the sample level. The server loads the level and its quest; each client
// holds the level's regions and the quest and is sent what stands in them. Every machine runs
// its own copy of the quest, and the party, formed as soon as every player is in, carries each
// member's news to the others. Every hero follows his own route: the server's the level's, a
// client's the one numbered after its host ("Levels/Village.client1.route"), and each machine tells
// its player what his own hero does, as the level played alone does. A machine ends once
// its route is done and its quest complete, or its hero has fought on for a while past the
// route's end with the quest still open, and all end on one world: each machine keeps its own
// clock, and a busy one falls behind the others. So the end goes in rounds: once its own route
// is done the server calls one, and each client answers it once its route is done and nothing of
// its own is under way (a trade's answer awaited, a step of its quest yet to fire), so that all
// it claims from what it heard before the call reaches the server ahead of the answer. Quest news
// since the call may bring a client more (a kill heard late, the reward it pays), so once every
// client still here has answered, the server ends only if none came or went, and calls again
// otherwise; it ends and tells them, and they end on the world as it stood then.
class LevelNetworkPlay final : public NetworkPlay {
public:
    // Wall time per frame once the routes run, unless `--realtime`: enough for the machines to
    // keep in step.
    static constexpr int kPaceMs = 4;
    // How long, in the server's running time (a stop not counted), the clients have to answer
    // each of its calls, the first once its route is done.
    static constexpr int kClientDoneMs = 30000;
    // A session's quest news settles within a few calls of the end; past this many the server ends
    // on the answers it has, so that news a client keeps bringing holds no end for ever.
    static constexpr uint32_t kMaxRounds = 8;

    // The server's calls of the end: the first once its part is done, another once every client
    // still here answered the last if quest news came or went since it, kMaxRounds at most.
    class EndCalls {
    public:
        // Whether to call now, `called` calls made and `news` quest messages sent or heard so
        // far, `answered` when every client still here answered the last.
        bool IsDue(uint32_t called, uint64_t news, bool answered) const
        {
            return called == 0 || (answered && !IsQuiet(called, news));
        }
        // No news since the last call, or no call left to make: the end may be told.
        bool IsQuiet(uint32_t called, uint64_t news) const
        {
            return news == newsAtCall || called >= kMaxRounds;
        }
        void Called(uint64_t news, int64_t nowMs)
        {
            newsAtCall = news;
            calledMs = nowMs;
        }
        // When the last call was made, in running time.
        int64_t CalledMs() const { return calledMs; }

    private:
        uint64_t newsAtCall = 0;
        int64_t calledMs = 0;
    };

    LevelNetworkPlay(const HostOptions& options, std::ostream& out, std::ostream& err);
    ~LevelNetworkPlay() override;

    // The route of a client's hero beside a level: "Levels/Village.lvl" and host 1 go with
    // "Levels/Village.client1.route".
    static std::string ClientRouteOf(const std::string& level, int host);

private:
    bool MakeRegions() override;
    bool HasClientRoutes() const;
    bool HasPlaceFor(int host) const override;
    bool StageServer() override;
    WorldVec3 StartOf(int host) const override;
    bool IsDone() const override;
    void Unstage() override;
    void OnHeroMade(Player& hero) override;
    const char* HeroRecord() const override { return LevelPlay::kPlayer; }
    void Act() override;
    bool ReadyToInvite() const override { return true; }
    // `--verbose`: every 30th frame of the routes, where each hero and each townsman is.
    void AfterFrame() override;
    void AddEndLines(std::ostream& lines) const override;
    void PrintHeroSummary() const override;
    uint32_t EndOutcome() const override;
    void PrintSummary() const override;
    int PaceMs() const override;
    // The routes take five minutes of a machine's own time, and a client may wait as long again
    // for a busy server.
    int64_t MaxSessionMs() const override { return 2 * kMaxSessionMs; }
    // Once the server has called the end: each call then gives its clients kClientDoneMs, and the
    // calls are at most kMaxRounds.
    bool IsEnding() const override;

    bool KeepFixedParts(World& world);
    bool IsQuestComplete() const;
    bool IsRouteDone() const;
    // The route done, and nothing of this machine's own under way: no market's answer awaited,
    // and its quests settled.
    bool IsPartDone() const;
    // The server's: a round of the end's handshake called when one is due.
    void CallRoundIfDue();
    // A client's: the last round called answered once its part is done.
    void AnswerTheCall();
    // What the quest still waits to see killed, by record.
    static std::vector<std::string> WantedRecords();
    // The server's: every client still here answered the last round called.
    bool AreClientsDone() const;
    // The server's: no quest news came or went since its last call, or it may call no more.
    bool IsQuietSinceTheCall() const;
    void LetLateClientsGo();
    int32_t CurrentFrame() const;
    // A buy or sell order of this machine's hero, and the market's answer to it once it comes:
    // each says its line here. The route's orders wait for the answer, as a player at the counter
    // does.
    void Trade(const ScriptOrder& order, Player& hero, uint32_t merchant);
    void TellAnswer();
    // This machine's game time since the routes started, as its lines are stamped.
    uint64_t GameMs() const;
    std::ostream& Line() const;

    std::string levelPath;
    LevelFile level;
    RouteHero route;
    // When the party first held every player: the routes start then, so that the quest's news
    // of each step reaches every member.
    int64_t startMs = -1;
    // A client's: the last round of the end it answered.
    uint32_t answeredRound = 0;
    EndCalls calls;
    HeroTrade trade;
    // What this machine's hero holds, the newest last: his sales pick from it as alone.
    HeldItems held;
    uint32_t heroId = 0;
    // Tells this machine's player what his hero does, as the level played alone does.
    std::unique_ptr<HeroWatcher> watcher;
    // The sample animations' events this session marked.
    std::vector<GraphicsAnim*> marked;
};

} // namespace GAME
