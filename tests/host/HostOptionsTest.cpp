/*
 * Checks how HostOptions parses the gamehost command line: which values each option accepts, which
 * options refuse to be repeated or combined with a mode, and which output paths are refused
 * because they would overwrite something the run reads. Most cases go through Refusal, which only
 * parses. The others run the sample program through SampleCopy or RunSample and then check that
 * the refused run left every file as it was. The exit statuses seen are 1 for a bad option, 2 for
 * a quest state that cannot be resumed, and 3 for a port that cannot be listened on.
 */
#include "host/HostOptions.h"
#include "host/route/LevelPlay.h"
#include "quests/QuestRepository.h"
#include "tests/host/HostRun.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace GAME::Test {
namespace {

// Parses args behind a fixed --db /db, so the database option is always present, and returns the
// error, or an empty string when the options are accepted; an expected "" therefore means the
// parse succeeded.
std::string Refusal(std::vector<std::string> args)
{
    args.insert(args.begin(), {"--db", "/db"});
    HostOptions options;
    std::string error;
    return options.Parse(args, error) ? std::string() : error;
}

void ExpectBadOptions(const HostRun& run, const std::string& line)
{
    // A run refused for a bad option exits with status 1 and prints the line after "gamehost: ",
    // followed by the help hint.
    ExpectRefusal(run, 1, "gamehost: " + line + "\n" + HostOptions::kHelpHint);
}

struct RefusedRun {
    std::vector<std::string> args;
    std::string line;
};

// Runs every row against the same sample copy, so anything a refused row wrote would be seen by
// the later rows and by the checks after the call.
template <size_t N> void ExpectRefusedRuns(SampleCopy& copy, const RefusedRun (&rows)[N])
{
    for (const RefusedRun& row : rows) {
        SCOPED_TRACE(row.line);
        const HostRun run = copy.Run(row.args);
        // Unlike ExpectBadOptions, these refusals end at the line, with no help hint after it.
        ExpectRefusal(run, 1, "gamehost: " + row.line + "\n");
    }
}

TEST(HostOptions, EveryOptionThatTakesAValueRefusesAnEmptyOne)
{
    // Each with what else it needs, so that only the empty value can be wrong.
    const std::vector<std::vector<std::string>> rows = {
        {"--duel"},        {"--quest-state", "--quests"},
        {"--dump-stream"}, {"--player", "--role", "single"},
        {"--spawn"},       {"--teleport"},
        {"--input"},       {"--monsters", "--scenario", "horde"},
        {"--boss"},        {"--load"},
        {"--save"},        {"--db"},
        {"--frames"},      {"--role"},
        {"--scenario"},    {"--answer"},
        {"--ms"},          {"--frame-ms"},
        {"--port"},        {"--clients"},
        {"--connect"},     {"--difficulty"},
        {"--level"},       {"--route"},
        {"--map"},         {"--seed"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.front());
        // The empty value goes right after its option and the companions after that, e.g.
        // {"--monsters", "", "--scenario", "horde"}.
        std::vector<std::string> args{row.front(), ""};
        args.insert(args.end(), row.begin() + 1, row.end());
        EXPECT_EQ(Refusal(args), row.front() + " needs a value, not an empty one");
    }

    TempDatabase scratch;
    scratch.WriteFile("keep.sav", "the hero of last night");
    const std::string keep = scratch.GetRoot() + "/keep.sav";
    // A real run shows that the empty --load is refused before --save writes anything: keep.sav
    // still holds its old bytes.
    ExpectBadOptions(RunSample({"--load", "", "--save", keep}),
                     "--load needs a value, not an empty one");
    EXPECT_EQ(ReadBytes(keep), "the hero of last night");
}

TEST(HostOptions, AnOptionGivenTwiceIsRefusedButASpawn)
{
    EXPECT_EQ(Refusal({"--save", "a", "--save", "b"}), "--save may be given once");
    EXPECT_EQ(Refusal({"--verbose", "--verbose"}), "--verbose may be given once");
    // --ms and --frame-ms set one value, so giving both counts as giving it twice, and the refusal
    // names both.
    EXPECT_EQ(Refusal({"--role", "single", "--ms", "5", "--frame-ms", "6"}),
              "--frame-ms (--ms) may be given once");
    // --spawn alone may repeat; the empty result means the parse accepted it.
    EXPECT_EQ(Refusal({"--role", "single", "--spawn", "R@1,2,3", "--spawn", "R@4,5,6"}), "");
}

TEST(HostOptions, AnOptionThatDoesNothingInTheModeChosenIsRefusedNamingTheMode)
{
    // Each row is parsed behind --db /db, which is why the --dump-stream row is refused for that
    // --db rather than for anything it names itself.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } rows[] = {
        {{"--map", "m.svg", "--role", "single"}, "--map does nothing with --role single"},
        {{"--map", "m.svg", "--scenario", "horde"}, "--map does nothing with --scenario horde"},
        {{"--map", "m.svg", "--items"}, "--map does nothing with --items"},
        {{"--map", "m.svg", "--frames", "5"}, "--map does nothing with --frames"},
        // No count of frames plays the level: 0 asks for the engine's loop as 5 does.
        {{"--save", "x", "--frames", "0"}, "--save does nothing with --frames"},
        {{"--connect", "127.0.0.1:99999", "--role", "client"},
         "--connect needs ADDRESS:PORT, PORT from 1 to 65535, not '127.0.0.1:99999'"},
        {{"--connect", "127.0.0.1:9", "--role", "single"}, "--connect goes with --role client"},
        {{"--level", "x.lvl", "--role", "single"}, "--level does nothing with --role single"},
        {{"--route", "x.route", "--quests"}, "--route does nothing with --quests"},
        {{"--role", "server", "--port", "0", "--save", "x"}, "--save does nothing with --port"},
        {{"--scenario", "horde", "--load", "x"}, "--load does nothing with --scenario horde"},
        // A refusal names what fixes it, not a step towards another refusal.
        {{"--role", "server", "--save", "x"},
         "--save with --role needs the main player's record (--player RECORD)"},
        {{"--portal"}, "--portal does nothing with the level played whole"},
        {{"--scenario", "quest", "--port", "0"},
         "--scenario quest is no network scene: only --scenario pack goes with --port or "
         "--connect"},
        {{"--realtime", "--role", "single"}, "--realtime does nothing with --role single"},
        {{"--answer", "no"}, "--answer does nothing with the level played whole"},
        {{"--role", "server", "--clients", "3"}, "--clients does nothing with --role server"},
        {{"--difficulty", "2", "--scenario", "horde"},
         "--difficulty does nothing with --scenario horde"},
        {{"--role", "client", "--connect", "127.0.0.1:9", "--difficulty", "1"},
         "--difficulty does nothing with --connect"},
        {{"--role", "server", "--port", "0", "--frames", "9"}, "--frames does nothing with --port"},
        {{"--role", "server", "--port", "0", "--scenario", "pack", "--realtime"},
         "--realtime does nothing with --scenario pack"},
        {{"--role", "client", "--connect", "127.0.0.1:9", "--seed", "4"},
         "--seed does nothing with --connect"},
        {{"--dump-stream", "hero.sav"}, "--db does nothing with --dump-stream"},
        {{"--role", "single", "--load", "x"},
         "--load with --role needs the main player's record (--player RECORD)"},
        {{"--role", "single", "--respawn"},
         "--respawn needs the main player's record (--player RECORD)"},
        {{"--player", "R"}, "--player needs a session (--role) and no --scenario"},
        {{"--scenario", "kill", "--player", "R"},
         "--player needs a session (--role) and no --scenario"},
        {{"--spawn", "A.dbr@0,0,0"}, "--spawn needs a session (--role) and no --scenario"},
        {{"--role", "single", "--teleport", "1,2,3.5"},
         "--teleport needs whole world coordinates X,Y,Z, not '1,2,3.5'"},
        {{"--role", "single", "--player", "R", "--teleport", "1,2,3", "--respawn"},
         "--teleport and --respawn cannot be given together"},
        {{"--role", "observer"}, "--role takes single, server or client, not 'observer'"},
        {{"--quest-state", "/tmp"},
         "--quest-state goes with --quests, --scenario quest or --scenario quest-actions"},
        {{"--scenario", "quest"}, "--scenario quest needs --quest-state DIR"},
        {{"--resume"}, "--resume goes with --scenario quest"},
        {{"--scenario", "level", "--difficulty", "3"}, "--difficulty needs 0, 1 or 2, not '3'"},
        {{"--duel", "0"}, "--duel needs a count of hits from 1 to 1000, not '0'"},
        {{"--duel", "1001"}, "--duel needs a count of hits from 1 to 1000, not '1001'"},
        {{"--duel", "x"}, "--duel needs a count of hits from 1 to 1000, not 'x'"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.error);
        EXPECT_EQ(Refusal(row.args), row.error);
    }
    // Combinations that must parse, several of them holding options that are refused in other
    // modes; a failure is reported with the row's first two words to tell which.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--map", "m.svg", "--verbose", "--realtime", "--difficulty",
                                   "2"},
          {"--role", "single", "--difficulty", "2", "--answer", "no"},
          {"--scenario", "level", "--difficulty", "1"},
          {"--scenario", "town", "--verbose"},
          {"--role", "server", "--save", "x", "--player", "R"},
          {"--role", "server", "--port", "0", "--clients", "2", "--level", "x.lvl", "--route",
           "x.route", "--realtime", "--difficulty", "2"},
          {"--role", "server", "--port", "0", "--scenario", "pack", "--difficulty", "1"}}) {
        EXPECT_EQ(Refusal(args), "") << args.front() << ' ' << args[1];
    }

    TempDatabase scratch;
    const std::string map = scratch.GetRoot() + "/village.svg";
    // The refusal comes before any map is written, so the file it names is never created.
    ExpectBadOptions(RunSample({"--role", "single", "--map", map}),
                     "--map does nothing with --role single");
    EXPECT_FALSE(std::filesystem::exists(map));
}

// The reports play on the engine alone; in a network session they would be passed over.
TEST(HostOptions, ANetworkSessionRefusesEveryReport)
{
    // The reports include --duel, given the count 3 so that only the network session can be wrong.
    for (const std::string report : {"--classes", "--characters", "--items", "--deaths", "--skills",
                                     "--duel", "--packets", "--quests"}) {
        std::vector<std::string> args{"--role", "client", "--connect", "127.0.0.1:9", report};
        if (report == "--duel")
            args.push_back("3");
        EXPECT_EQ(Refusal(args), report + " does nothing with --connect");
    }
}

TEST(HostOptions, ANumberThatCannotBeNegativeRefusesASign)
{
    // Each row is tried with "-0", a signed form of a value in range, and with 4294967296, one
    // past the largest --seed; both must be refused with the row's range and the value quoted.
    const std::pair<std::vector<std::string>, std::string> rows[] = {
        {{"--frames"}, "--frames needs a count from 0 to 2147483647"},
        {{"--frame-ms"}, "--frame-ms needs milliseconds from 1 to 1000"},
        {{"--seed"}, "--seed needs a number from 0 to 4294967295"},
        {{"--difficulty"}, "--difficulty needs 0, 1 or 2"},
        {{"--clients", "--role", "server", "--port", "0"}, "--clients needs a count from 1 to 15"},
    };
    for (const auto& [args, error] : rows) {
        for (const char* number : {"-0", "4294967296"}) {
            // The number goes right after its option, and companions such as --role server --port
            // 0 follow it.
            std::vector<std::string> line{args.front(), number};
            line.insert(line.end(), args.begin() + 1, args.end());
            EXPECT_EQ(Refusal(line), error + ", not '" + number + "'");
        }
    }
}

TEST(HostOptions, MillisecondsAFrameAreRefusedWhereNoFrameTakesThemWell)
{
    // 1001 is out of range anywhere; 0 is refused for a server and for arena, and 100000 for
    // horde, all with the same range text.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--ms", "1001"},
                                                 {"--role", "server", "--port", "0", "--ms", "0"},
                                                 {"--scenario", "arena", "--ms", "0"},
                                                 {"--scenario", "horde", "--ms", "100000"}})
        EXPECT_EQ(Refusal(args),
                  "--ms needs milliseconds from 1 to 1000, not '" + args.back() + "'");
    // 1000 itself is accepted.
    EXPECT_EQ(Refusal({"--ms", "1000"}), "");
    EXPECT_EQ(Refusal({"--scenario", "market", "--ms", "100"}),
              "--ms does nothing with --scenario market");
    EXPECT_EQ(Refusal({"--items", "--ms", "100"}), "--ms does nothing with --items");
    // --ms 100 is appended to each row and must parse: market once frames are given, bosses, and
    // an order script.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--scenario", "market", "--frames", "5"},
          {"--scenario", "bosses"},
          {"--input", "orders.txt"}}) {
        std::vector<std::string> line = args;
        line.insert(line.end(), {"--ms", "100"});
        EXPECT_EQ(Refusal(line), "") << args[1];
    }
}

TEST(HostOptions, ABossIsNamedAmongTheEncountersAndItsOrdersGoWithIt)
{
    ExpectBadOptions(RunSample({"--scenario", "bosses", "--boss", "bogus"}),
                     "--boss takes bandari telkine ormenos cyclops megalesios spirits typhon "
                     "chained aktaios, not 'bogus'");
    // An order script given to bosses is refused unless a boss is named.
    EXPECT_EQ(Refusal({"--scenario", "bosses", "--input", "orders.txt"}),
              "--input does nothing with --scenario bosses without --boss");
}

TEST(HostOptions, ASessionPlaysAtTheDifficultyGiven)
{
    // Difficulty 2 shows up as the monsters' balance at level 13, never at level 1.
    const HostRun run = RunSample({"--role", "single", "--difficulty", "2"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("balance for monsters ("));
    EXPECT_THAT(run.out, HasSubstr(") at level 13:\n"));
    EXPECT_THAT(run.out, Not(HasSubstr(") at level 1:\n")));
}

TEST(HostOptions, AMapOrSaveNamingWhatTheRunReadsIsRefused)
{
    SampleCopy copy;
    const std::string root = copy.folder.GetRoot();
    copy.folder.WriteFile("hero.sav", "the hero of last night");
    const std::string save = root + "/hero.sav";
    const std::string level = root + "/" + LevelPlay::kLevel;
    const std::string route = root + "/Levels/Village.route";
    const std::string levelBytes = ReadBytes(level);
    const std::string routeBytes = ReadBytes(route);
    // A hard link gives the route a second name that shares no text with its path, so this refusal
    // has to come from the file itself.
    std::filesystem::create_hard_link(route, root + "/linked.route");
    // root/./new.sav names a save that isn't on disk yet through a differently written path, and
    // is still refused as the same file.
    const RefusedRun rows[] = {
        {{"--save", save, "--map", save}, "--map '" + save + "' would overwrite the save"},
        {{"--save", root + "/new.sav", "--map", root + "/./new.sav"},
         "--map '" + root + "/./new.sav' would overwrite the save"},
        {{"--load", save, "--map", save}, "--map '" + save + "' would overwrite the save it loads"},
        {{"--map", level}, "--map '" + level + "' would overwrite the level"},
        {{"--map", root + "/linked.route"},
         "--map '" + root + "/linked.route' would overwrite the route"},
        {{"--save", route}, "--save '" + route + "' would overwrite the route"},
        // A save's quest state beside it is read and written with it.
        {{"--load", save, "--map", save + ".quests/QuestRepository.dat"},
         "--map '" + save +
             ".quests/QuestRepository.dat' would overwrite the quest state it loads"},
        {{"--save", root + "/new.sav", "--map", root + "/new.sav.quests/QuestTokens.dat"},
         "--map '" + root +
             "/new.sav.quests/QuestTokens.dat' would overwrite the save's quest "
             "state"},
    };
    ExpectRefusedRuns(copy, rows);
    // After all the rows the save keeps its bytes and no quest state folder has appeared beside
    // it.
    EXPECT_EQ(ReadBytes(save), "the hero of last night");
    EXPECT_FALSE(std::filesystem::exists(save + ".quests"));
    // Another save whose quest state folder is the loaded one's under another name.
    std::filesystem::create_directory(save + ".quests");
    const std::string other = root + "/other.sav";
    // other.sav.quests is a symlink to hero.sav.quests, so saving to other.sav would write its
    // quest state file into the folder of the save being loaded.
    std::filesystem::create_directory_symlink(save + ".quests", other + ".quests");
    const RefusedRun linked[] = {
        {{"--load", save, "--save", other},
         "--save '" + other + "' (" + other + ".quests/" +
             QuestRepository::StateFileName(LevelPlay::kQuest) +
             ") would overwrite the quest state it loads"},
    };
    ExpectRefusedRuns(copy, linked);
    // Nothing was written: other.sav wasn't made, the shared folder is still empty, the level and
    // route keep their bytes, and new.sav from the earlier rows is absent.
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_TRUE(std::filesystem::is_empty(save + ".quests"));
    EXPECT_EQ(ReadBytes(level), levelBytes);
    EXPECT_EQ(ReadBytes(route), routeBytes);
    EXPECT_FALSE(std::filesystem::exists(root + "/new.sav"));
}

TEST(HostOptions, AnOutputIntoTheDatabaseOrOverAnOrderScriptIsRefused)
{
    SampleCopy copy;
    const std::string root = copy.folder.GetRoot();
    TempDatabase scratch;
    const std::string state = scratch.GetRoot() + "/state";
    scratch.WriteFile("state/QuestRepository.dat", "1 click 1,1\n");
    // A symlink under scratch leads into the database's Quests folder, so a path outside root can
    // still land inside it.
    std::filesystem::create_directory_symlink(root + "/Quests", scratch.GetRoot() + "/quests");
    const std::string linked = scratch.GetRoot() + "/village.qst";
    // A hard link outside the database is the same file as Village.qst.
    std::filesystem::create_hard_link(root + "/Quests/Village.qst", linked);
    const std::vector<std::string> kept{"/Quests/Village.qst", "/Records/Game/GameEngine.dbr",
                                        "/Levels/Village.client1.route"};
    std::vector<std::string> before;
    for (const std::string& file : kept)
        before.push_back(ReadBytes(root + file));
    // Every database refusal below ends with this text.
    const std::string into = "would write into the database '" + root + "', which the run reads";
    // The folder new under the symlink doesn't exist yet and is still refused as inside the
    // database; in the last row the quest state file would fall on the order script given as
    // input.
    const RefusedRun rows[] = {
        {{"--save", root + kept[0]}, "--save '" + root + kept[0] + "' " + into},
        {{"--save", root + kept[1]}, "--save '" + root + kept[1] + "' " + into},
        {{"--map", root + kept[2]}, "--map '" + root + kept[2] + "' " + into},
        {{"--map", scratch.GetRoot() + "/quests/new/x.svg"},
         "--map '" + scratch.GetRoot() + "/quests/new/x.svg' " + into},
        {{"--save", linked}, "--save '" + linked + "' " + into},
        {{"--scenario", "quest", "--quest-state", state, "--input", state + "/QuestRepository.dat"},
         "--quest-state '" + state + "' (QuestRepository.dat) would overwrite the order script"},
    };
    ExpectRefusedRuns(copy, rows);
    // Afterwards each database file keeps its bytes, Quests/new wasn't created, and the state
    // folder still holds only its one file.
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(ReadBytes(root + kept[i]), before[i]) << kept[i];
    EXPECT_FALSE(std::filesystem::exists(root + "/Quests/new"));
    EXPECT_EQ(ReadBytes(state + "/QuestRepository.dat"), "1 click 1,1\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(state), {}), 1);
}

TEST(HostOptions, ALevelsRouteIsFoundBesideItWhateverTheCase)
{
    SampleCopy copy;
    copy.folder.WriteFile("Levels/Tiny.lvl", "region 1 0 0 0 -5 -5 -5 5 5 5\n");
    copy.folder.WriteFile("Levels/Tiny.route", "# the hero stands where he starts\n");
    // The level and route on disk are capitalised, while the run names the level in another case.
    const HostRun run = copy.Run({"--level", "levels/tiny.LVL"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The report echoes the level path as it was given, not as it is found on disk.
    EXPECT_THAT(run.out,
                StartsWith("level levels/tiny.LVL, seed 1, difficulty 0: 0 entities, 0 orders\n"));
}

TEST(HostOptions, ResumingAQuestFromNothingIsRefused)
{
    TempDatabase scratch;
    // A folder that doesn't exist and one that exists without QuestRepository.dat are both
    // refused, with status 2.
    for (const std::string& folder : {scratch.GetRoot() + "/missing", scratch.GetRoot()}) {
        SCOPED_TRACE(folder);
        const HostRun run = RunSample({"--scenario", "quest", "--quest-state", folder, "--resume"});
        ExpectRefusal(run, 2,
                      "gamehost: no quest state to resume in '" + folder +
                          "': it holds no QuestRepository.dat\n");
    }
    // Refusing to resume doesn't create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(scratch.GetRoot() + "/missing"));
}

TEST(HostOptions, ABusyPortIsToldInOneLine)
{
    const int holder = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(holder, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Binding to port 0 lets the system pick a free loopback port, which getsockname then reads
    // back.
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string port = std::to_string(ntohs(address.sin_port));
    const HostRun run = RunSample({"--role", "server", "--port", port});
    // The datagram socket stays open until the run is over, so the port is busy for the whole run
    // and the server exits 3 with a single line on stderr.
    close(holder);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "gamehost: cannot listen on 127.0.0.1:" + port + "\n");
}

} // namespace
} // namespace GAME::Test
