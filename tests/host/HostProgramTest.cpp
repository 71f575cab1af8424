/*
 * Runs the gamehost program as a child process and checks its exit status, its standard error
 * lines and the files it leaves behind. The tests cover how ShownName escapes names in messages,
 * output failures (a full device, a file size limit, a closed pipe), signals during loading and
 * paced play, and save or map targets that are refused before a frame is played. They also check
 * that files whose names only look like a save's leftovers are kept. Each test makes its own
 * TempDatabase scratch folder, and children often start through /bin/sh so that a limit, trap,
 * folder change or redirection applies first.
 */
#include "core/ShownName.h"
#include "engine/FileSystem.h"
#include "game/PlayerQuestState.h"
#include "host/route/LevelPlay.h"
#include "tests/host/HostRun.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace GAME::Test {
namespace {

using Clock = ChildProcess::Clock;

// Keeps only the lines that begin with the program's prefix, so that other text on standard error
// stays out of the exact comparisons below.
std::string HostLines(const std::string& err)
{
    return LinesStarting(err, "gamehost: ");
}

// Runs gamehost through setpriv as uid and gid 65534 with no supplementary groups, so a test
// running as root can see the failure an unprivileged user gets. The sample --db comes before the
// caller's args.
HostRun AsNobody(const std::vector<std::string>& args, const TempDatabase& scratch)
{
    std::vector<std::string> all{"--reuid=65534",  "--regid=65534", "--clear-groups",
                                 GAMEHOST_PROGRAM, "--db",          SampleDatabase()};
    all.insert(all.end(), args.begin(), args.end());
    return RunChild("/usr/bin/setpriv", all, scratch.GetRoot() + "/run");
}

// Valid UTF-8 passes through unchanged. Line-breaking controls get letter escapes, and any other
// byte that is not part of valid, shown text becomes a lowercase \xHH escape, one per byte.
TEST(ShownName, KeepsPrintableTextAndEscapesWhatWouldBreakALine)
{
    EXPECT_EQ(ShownName("saves/h\xC3\xA9ros \xE2\x82\xAC \xF0\x9F\x97\xA1.sav"),
              "saves/h\xC3\xA9ros \xE2\x82\xAC \xF0\x9F\x97\xA1.sav");
    // Only newline, tab and carriage return get letters; other C0 bytes and DEL get two lowercase
    // hex digits, as in \x01 and \x7f.
    EXPECT_EQ(ShownName("a\nb\tc\rd\x01\x7F"), "a\\nb\\tc\\rd\\x01\\x7f");
    // Bytes that are not UTF-8: stray, cut short, overlong, a surrogate, past U+10FFFF.
    EXPECT_EQ(ShownName("\xFF\x80"), "\\xff\\x80");
    // A lead byte at the very end is escaped alone, and the ASCII before it is kept.
    EXPECT_EQ(ShownName("x\xC3"), "x\\xc3");
    // The cut-short sequence is escaped byte by byte, and the '.' that broke it stays as it is.
    EXPECT_EQ(ShownName("\xE2\x82."), "\\xe2\\x82.");
    EXPECT_EQ(ShownName("\xC0\xAF"), "\\xc0\\xaf");
    EXPECT_EQ(ShownName("\xED\xA0\x80"), "\\xed\\xa0\\x80");
    EXPECT_EQ(ShownName("\xF4\x90\x80\x80"), "\\xf4\\x90\\x80\\x80");
    // A control character of the second block is as invisible as one of the first.
    EXPECT_EQ(ShownName("\xC2\x85|\xC2\xA0"), "\\xc2\\x85|\xC2\xA0");
    // Shown twice, the same: a line may pass through more than one hand on its way out.
    EXPECT_EQ(ShownName(ShownName("a\n\\b\xFF")), "a\\n\\b\\xff");
}

TEST(HostProgram, ANameWithALineEndIsEchoedOnOneLine)
{
    TempDatabase folder;
    // The name holds both a newline and an invalid byte; the message must show both escaped and
    // still end in exactly one newline.
    const HostRun run = RunHost({"--dump-stream", folder.GetRoot() + "/two\nlines\xFF.sav"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "gamehost: stream file '" + folder.GetRoot() +
                           "/two\\nlines\\xff.sav' does not exist\n");
    // A bad option value is quoted through the same escaping.
    EXPECT_EQ(LinesStarting(RunHost({"--role", "two\nlines"}).err, "gamehost: "),
              "gamehost: --role takes single, server or client, not 'two\\nlines'\n");
}

TEST(HostProgram, AFullOutputFailsTheRun)
{
    // /dev/full accepts opens, but every write to it fails with ENOSPC.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full here";
    TempDatabase scratch;
    // The save file is reached by climbing from the sample database to the fuzz corpus.
    const std::string save =
        SampleDatabase() + "/../../fuzz/corpus/player_save/bag_pixels_and_stack.chr";
    // Each prints more than a buffer holds, so its first bytes fail long before its last.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--db", SampleDatabase(), "--classes"},
          std::vector<std::string>{"--help"}, std::vector<std::string>{"--dump-stream", save},
          std::vector<std::string>{"--db", SampleDatabase(), "--packets"},
          std::vector<std::string>{"--db", SampleDatabase(), "--scenario", "bosses"}}) {
        SCOPED_TRACE(args.back());
        // The fourth argument is where standard output goes, so each of these commands writes into
        // /dev/full.
        const HostRun run =
            RunChild(GAMEHOST_PROGRAM, args, scratch.GetRoot() + "/run", "/dev/full");
        EXPECT_EQ(run.status, 2);
        // Each command must end with status 2 and exactly one line naming the write error, not die
        // or repeat the error.
        EXPECT_EQ(HostLines(run.err),
                  "gamehost: the output could not be written: No space left on device\n");
    }
    // The shell's $0 is the program. Output goes to a regular file under a two-block size limit,
    // and the expected EFBIG text and status 2 require the program not to die of the SIGXFSZ that
    // the kernel raises at the limit.
    const HostRun limited =
        RunChild("/bin/sh", {"-c", "ulimit -f 2 && exec \"$0\" --help", GAMEHOST_PROGRAM},
                 scratch.GetRoot() + "/run", scratch.GetRoot() + "/help");
    EXPECT_EQ(limited.status, 2);
    // Here the whole of standard error is compared, not only the prefixed lines.
    EXPECT_EQ(limited.err, "gamehost: the output could not be written: File too large\n");
}

// `timeout` signals the program and then its group: two at once are one request.
TEST(HostProgram, ASignalStopsAPacedRunWithItsSummary)
{
    // One case per signal: the status expected (128 plus the signal number), the output option
    // given an existing file, the one line expected, and whether the signal is sent a second time.
    struct Row {
        int signal;
        int status;
        const char* option;
        const char* line;
        bool twice;
    };
    for (const Row& row :
         {Row{SIGINT, 130, "--save", "gamehost: interrupted by SIGINT\n", false},
          Row{SIGTERM, 143, "--map", "gamehost: interrupted by SIGTERM\n", true},
          Row{SIGHUP, 129, "--save", "gamehost: interrupted by SIGHUP\n", false}}) {
        SCOPED_TRACE(row.line);
        TempDatabase scratch;
        // The existing file is the target of --save or --map, and a run cut short must leave it as
        // it was.
        scratch.WriteFile("last", "the last run's file");
        const std::string last = scratch.GetRoot() + "/last";
        // --realtime paces the run to the clock, so it is still playing when the signal arrives.
        ChildProcess program(GAMEHOST_PROGRAM,
                             {"--db", SampleDatabase(), "--realtime", row.option, last},
                             scratch.GetRoot() + "/run");
        // The first "level " line shows that play has begun. An empty result means the deadline
        // passed.
        ASSERT_NE(program.WaitForLine("level ", Clock::now() + std::chrono::minutes(1)), "")
            << program.Errors();
        program.Signal(row.signal);
        // The first taken, not merely waiting beside the second.
        for (int polls = 0; row.twice && polls < 10000 && program.Pending(row.signal); ++polls)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (row.twice)
            program.Signal(row.signal);
        // SIGTERM still gives 143 and a single line when sent twice, because the second is taken
        // as part of the same request.
        EXPECT_EQ(program.Wait(Clock::now() + std::chrono::minutes(1)), row.status);
        // The summary is printed even though the run was stopped.
        EXPECT_THAT(program.Output(), HasSubstr("\nsummary: "));
        EXPECT_THAT(program.Output(), HasSubstr(" us; paced to the clock\n"));
        EXPECT_EQ(HostLines(program.Errors()), row.line);
        EXPECT_EQ(ReadBytes(last), "the last run's file");
    }
}

// With no --db, --verbose must report the fallback to the checkout's sample database on standard
// error, and the output must name that database.
TEST(HostProgram, WithoutADatabaseTheBuildsProgramPlaysItsCheckouts)
{
    TempDatabase scratch;
    const HostRun own =
        RunChild(GAMEHOST_PROGRAM, {"--classes", "--verbose"}, scratch.GetRoot() + "/run");
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(HostLines(own.err), "gamehost: no --db: the database of this build's checkout, '" +
                                      SampleDatabase() + "'\n");
    EXPECT_THAT(own.out, HasSubstr("\ndatabase: " + SampleDatabase() + "\n"));
}

TEST(HostProgram, ASignalIgnoredAtTheStartStaysIgnored)
{
    // Each pair is a shell trap name and the signal number it stands for.
    for (const auto& [trap, ignored] : {std::pair{"HUP", SIGHUP}, std::pair{"INT", SIGINT}}) {
        TempDatabase scratch;
        // trap '' sets the signal to ignored, and an ignored disposition survives exec, so the
        // program starts with it already ignored.
        ChildProcess program(
            "/bin/sh",
            {"-c", std::string("trap '' ") + trap + "; exec \"$0\" --db \"$1\" --realtime",
             GAMEHOST_PROGRAM, SampleDatabase()},
            scratch.GetRoot() + "/run");
        ASSERT_NE(program.WaitForLine("level ", Clock::now() + std::chrono::minutes(1)), "")
            << program.Errors();
        // Caught, the first would be taken before the second and name the run's end.
        program.Signal(ignored);
        program.Signal(SIGTERM);
        // Status 143 and a line naming SIGTERM show that the first signal had no effect.
        EXPECT_EQ(program.Wait(Clock::now() + std::chrono::minutes(1)), 143) << trap;
        EXPECT_EQ(HostLines(program.Errors()), "gamehost: interrupted by SIGTERM\n") << trap;
        EXPECT_THAT(program.Output(), HasSubstr("\nsummary: ")) << trap;
    }
}

TEST(HostProgram, ASignalWhileLoadingStopsTheRun)
{
    TempDatabase scratch;
    // The library named by RAISE_AT_START is preloaded into the program, given as $1, while the
    // program is $0 and the database $2.
    const HostRun run = RunChild("/bin/sh",
                                 {"-c",
                                  // g++'s AddressSanitizer is a library that wants to come first.
                                  "ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" "
                                  "LD_PRELOAD=\"$1\" exec \"$0\" --db \"$2\"",
                                  GAMEHOST_PROGRAM, RAISE_AT_START, SampleDatabase()},
                                 scratch.GetRoot() + "/run");
    // Even this early, the run must end through the program's own path, with status 143 and the
    // one line.
    EXPECT_EQ(run.status, 143);
    EXPECT_EQ(HostLines(run.err), "gamehost: interrupted by SIGTERM\n");
}

TEST(HostProgram, ASignalEndsALoadAtTheLimitAtOnce)
{
    TempDatabase scratch;
    // The crowd level is Village's level with 9900 creature lines appended. The second number
    // cycles from 150 to 169, and the fourth moves up by one every 20 lines from -40 to 39 and
    // then wraps: i=20 gives 150 and -39, and i=1600 gives -40 again.
    const std::string village = SampleDatabase() + "/Levels/Village.";
    std::string level = ReadBytes(village + "lvl");
    for (int i = 0; i < 9900; ++i)
        level += "Records/Creatures/Monster/Village/PackJackal.dbr 1 " +
                 std::to_string(150 + i % 20) + " 0 " + std::to_string(i / 20 % 80 - 40) +
                 " 270 - -\n";
    scratch.WriteFile("Crowd.lvl", level);
    // The route and client route are copied unchanged under the Crowd name, beside the new level.
    for (const std::string route : {"route", "client1.route"})
        scratch.WriteFile("Crowd." + route, ReadBytes(village + route));
    // Within the load however fast the build: g++'s checked build loads it in 3-5 s.
    struct Row {
        // The delay before the signal, and any extra options for the role.
        int ms;
        std::vector<std::string> role;
    };
    for (const Row& row :
         {Row{500, {}}, Row{1000, {"--role", "server", "--port", "0", "--clients", "1"}},
          Row{2000, {}}}) {
        std::vector<std::string> args{"--db", SampleDatabase(), "--level",
                                      scratch.GetRoot() + "/Crowd.lvl"};
        args.insert(args.end(), row.role.begin(), row.role.end());
        ChildProcess program(GAMEHOST_PROGRAM, args, scratch.GetRoot() + "/run");
        std::this_thread::sleep_for(std::chrono::milliseconds(row.ms));
        const Clock::time_point signalled = Clock::now();
        program.Signal(SIGTERM);
        // The suite times nothing: a shared machine and the checked build take longer.
        EXPECT_EQ(program.Wait(signalled + std::chrono::minutes(5)), 143) << row.ms;
        // No output at all shows that the load was cut short rather than finished first.
        EXPECT_EQ(program.Output(), "") << row.ms;
        EXPECT_EQ(HostLines(program.Errors()), "gamehost: interrupted by SIGTERM\n") << row.ms;
    }
}

TEST(HostProgram, LibrariesInTheWorkingFolderAreNeverLoaded)
{
    TempDatabase scratch;
    // Writing a file also makes its folder: here is the working folder and moved holds a copy of
    // the program.
    scratch.WriteFile("here/kept", "");
    scratch.WriteFile("moved/kept", "");
    const std::string here = scratch.GetRoot() + "/here";
    const std::string moved = scratch.GetRoot() + "/moved/gamehost";
    // The decoys carry the names of system and program libraries inside the working folder.
    for (const char* name : {"libm.so.6", "libgamehost.so.0", "libgame.so.0", "libc.so.6"})
        std::filesystem::copy_file(DECOY_LIBRARY, here + "/" + name);
    // One more decoy sits at the scratch root, the parent of the working folder.
    std::filesystem::copy_file(DECOY_LIBRARY, scratch.GetRoot() + "/libgamehost.so.0");
    std::filesystem::copy_file(GAMEHOST_PROGRAM, moved);
    const auto runFromHere = [&](const std::string& program) {
        // The shell's $0 is the folder and $1 the program to exec from inside it.
        return RunChild("/bin/sh", {"-c", "cd \"$0\" && exec \"$1\" --help", here, program},
                        scratch.GetRoot() + "/run");
    };
    const HostRun own = runFromHere(GAMEHOST_PROGRAM);
    EXPECT_EQ(own.status, 0);
    // The program at its built path starts normally and prints nothing to standard error.
    EXPECT_EQ(own.err, "");
    const HostRun away = runFromHere(moved);
    EXPECT_EQ(away.status, 2);
    const std::string folder = scratch.GetRoot() + "/moved";
    // The moved copy looks only in its own folder's ../lib, named unresolved in the message, and
    // fails there instead of taking a decoy.
    EXPECT_EQ(away.err, "gamehost: the host library could not be loaded: no libgamehost.so.0 in " +
                            folder + "/../lib\n");
}

// Not a silent death by SIGPIPE.
TEST(HostProgram, AClosedPipeFailsTheRunInOneLine)
{
    TempDatabase scratch;
    // The left side waits on the FIFO until the right side has closed its standard input and
    // written a line. Only then does gamehost run, writing into a pipe with no reader, and the
    // shell reports its status on standard error.
    const std::string script =
        "mkfifo \"$0\" && { read -r _ < \"$0\"; \"$@\"; echo \"status $?\" >&2; }"
        " | { exec 0<&-; echo > \"$0\"; }";
    const HostRun piped = RunChild("/bin/sh",
                                   {"-c", script, scratch.GetRoot() + "/ready", GAMEHOST_PROGRAM,
                                    "--db", SampleDatabase(), "--classes"},
                                   scratch.GetRoot() + "/run");
    // The shell's status is that of the pipeline's last group, which is 0; the program's own
    // status 2 arrives as "status 2".
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.err, "gamehost: the output could not be written: Broken pipe\nstatus 2\n");
}

TEST(HostProgram, ASaveOrMapOntoAPipeOrAFolderIsRefused)
{
    TempDatabase scratch;
    // A one-region level with an empty route, so that the run is short.
    scratch.WriteFile("Tiny.lvl", "region 1 0 0 0 -5 -5 -5 5 5 5\n");
    scratch.WriteFile("Tiny.route", "");
    scratch.WriteFile("folder/inside", "x");
    const std::string pipe = scratch.GetRoot() + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const std::string level = scratch.GetRoot() + "/Tiny.lvl";
    ExpectFailure(RunSample({"--level", level, "--save", pipe}), 2,
                  "gamehost: --save '" + pipe + "': it is a FIFO, not a regular file\n");
    const std::string folder = scratch.GetRoot() + "/folder";
    ExpectFailure(RunSample({"--level", level, "--map", folder}), 2,
                  "gamehost: --map '" + folder + "': it is a folder, not a regular file\n");
    struct stat info {};
    // The FIFO is still a FIFO: it was neither opened for writing nor replaced.
    EXPECT_TRUE(stat(pipe.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
    EXPECT_EQ(ReadBytes(folder + "/inside"), "x");
    // Four entries (the two level files, the folder and the FIFO) mean the refused runs created
    // nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.GetRoot()), {}), 4);
    scratch.WriteFile("good.sav", "kept");
    // One name does not exist and the other is an existing regular file; both are refused for the
    // trailing slash alone.
    for (const char* name : {"/newname/", "/good.sav/"}) {
        const std::string slashed = scratch.GetRoot() + name;
        EXPECT_EQ(HostLines(RunSample({"--level", level, "--save", slashed}).err),
                  "gamehost: --save '" + slashed +
                      "': it ends in '/', as only a folder's name may\n");
    }
    EXPECT_FALSE(std::filesystem::exists(scratch.GetRoot() + "/newname"));
    // The existing file under the slashed name is left as it was.
    EXPECT_EQ(ReadBytes(scratch.GetRoot() + "/good.sav"), "kept");
}

// Root is stopped by a mode that lets no one write.
TEST(HostProgram, AnOutputThatCouldNotBeWrittenIsRefusedBeforeAFrame)
{
    TempDatabase scratch;
    scratch.WriteFile("locked/kept", "x");
    const std::string locked = scratch.GetRoot() + "/locked";
    const std::string missing = scratch.GetRoot() + "/nofolder/x.sav";
    // Root ignores permission bits, so for root the program judges the mode itself and says so;
    // other users get EACCES from the system.
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    const HostRun lost = RunSample({"--save", missing});
    const HostRun denied = RunSample({"--map", locked + "/x.svg"});
    // The mode is restored right after the two runs, before any check.
    ASSERT_EQ(chmod(locked.c_str(), 0755), 0);
    EXPECT_EQ(lost.status, 2);
    EXPECT_EQ(denied.status, 2);
    // Neither run printed anything: both were refused before play.
    EXPECT_EQ(lost.out + denied.out, "");
    EXPECT_EQ(lost.err, "gamehost: --save '" + missing + "': its folder does not exist\n");
    EXPECT_EQ(denied.err,
              "gamehost: --map '" + locked + "/x.svg': its folder cannot be written (" +
                  (geteuid() == 0 ? "its mode 0555 lets no one write" : "Permission denied") +
                  ")\n");
    // Only the kept file remains inside the locked folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(locked), {}), 1);
    // The remaining steps need root in order to run as another user.
    if (geteuid() != 0)
        return;
    // WhyNotAsNobody gives a reason the run as nobody cannot be made, or an empty string when it
    // can.
    if (const std::string why = WhyNotAsNobody(GAMEHOST_PROGRAM); !why.empty())
        GTEST_SKIP() << "the run as nobody: " << why;
    // As nobody the system denies the write itself, so the plain error text is shown.
    ExpectRefusal(AsNobody({"--save", locked + "/x.sav"}, scratch), 2,
                  "gamehost: --save '" + locked +
                      "/x.sav': its folder cannot be written (Permission denied)\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(locked), {}), 1);
}

TEST(HostProgram, ASaveAndAMapOfOneNewFileAreRefused)
{
    TempDatabase scratch;
    scratch.WriteFile("empty/sub/kept", "");
    const std::string empty = scratch.GetRoot() + "/empty";
    // Each pair spells one file twice from inside the empty folder. "sub/../x" passes through the
    // existing sub folder and reaches the same x.
    for (const auto& [save, map] : {std::pair{"x", "./x"}, std::pair{"sub/../x", "x"}}) {
        ExpectRefusal(RunChild("/bin/sh",
                               {"-c", "cd \"$0\" && exec \"$@\"", empty, GAMEHOST_PROGRAM, "--db",
                                SampleDatabase(), "--save", save, "--map", map},
                               scratch.GetRoot() + "/run"),
                      1, "gamehost: --map '" + std::string(map) + "' would overwrite the save\n");
    }
    // Status 1 and only sub left mean that neither output was written.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(empty), {}), 1);
}

// The save's rename may not replace it, whatever its mode.
TEST(HostProgram, AnotherUsersFileInAStickyFolderIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can act as two users";
    if (const std::string why = WhyNotAsNobody(GAMEHOST_PROGRAM); !why.empty())
        GTEST_SKIP() << why;
    TempDatabase scratch;
    scratch.WriteFile("shared/root.sav", "root's");
    const std::string save = scratch.GetRoot() + "/shared/root.sav";
    // Mode 01777 sets the sticky bit, so only the file's owner, the folder's owner or root may
    // rename over or remove the file, even though mode 0666 lets anyone write it.
    ASSERT_EQ(chmod((scratch.GetRoot() + "/shared").c_str(), 01777), 0);
    ASSERT_EQ(chmod(save.c_str(), 0666), 0);
    ExpectRefusal(AsNobody({"--save", save}, scratch), 2,
                  "gamehost: --save '" + save +
                      "': it is another user's file in a sticky folder, which only its owner or "
                      "the folder's may replace\n");
    // The refusal leaves root's file unchanged.
    EXPECT_EQ(ReadBytes(save), "root's");
}

// Replaced, it would lose the run's lines. Through a pipe it is a FIFO.
TEST(HostProgram, ASaveIntoTheProgramsOwnOutputIsRefused)
{
    TempDatabase scratch;
    const std::string output = scratch.GetRoot() + "/output";
    const std::string run = scratch.GetRoot() + "/run";
    // Standard output is redirected to the output file, and each name reaches that same file.
    for (const std::string& name : {std::string("/dev/stdout"), std::string("/dev/fd/1"),
                                    std::string("/proc/self/fd/1"), output}) {
        ExpectRefusal(
            RunChild(GAMEHOST_PROGRAM, {"--db", SampleDatabase(), "--save", name}, run, output), 2,
            "gamehost: --save '" + name + "': it is the program's own standard output\n");
    }
    // Through a pipe, /dev/stdout reaches the pipe, which is refused as a FIFO. The shell ends
    // with cat's status 0, and the program's own status is echoed.
    ExpectRefusal(RunChild("/bin/sh",
                           {"-c", "{ \"$0\" \"$@\"; echo \"status $?\" >&2; } | cat",
                            GAMEHOST_PROGRAM, "--db", SampleDatabase(), "--save", "/dev/stdout"},
                           run, output),
                  0,
                  "gamehost: --save '/dev/stdout': it is a FIFO, not a regular file\nstatus 2\n");
}

TEST(HostProgram, ASaveOverTheFileSizeLimitFailsInOneLine)
{
    TempDatabase scratch;
    scratch.WriteFile("Tiny.lvl", "region 1 0 0 0 -5 -5 -5 5 5 5\n");
    scratch.WriteFile("Tiny.route", "");
    scratch.WriteFile("hero.sav", "old");
    const std::string save = scratch.GetRoot() + "/hero.sav";
    // Standard output goes to /dev/null so that only the save meets the size limit.
    const auto limited = [&] {
        return RunChild("/bin/sh",
                        {"-c", "ulimit -f 2 && exec \"$0\" \"$@\"", GAMEHOST_PROGRAM, "--db",
                         SampleDatabase(), "--level", scratch.GetRoot() + "/Tiny.lvl", "--save",
                         save},
                        scratch.GetRoot() + "/run", "/dev/null");
    };
    const HostRun run = limited();
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(HostLines(run.err),
              "gamehost: the player could not be saved to '" + save + "': File too large\n");
    // The failed save leaves the old file unchanged.
    EXPECT_EQ(ReadBytes(save), "old");
    // The hero's quests, written beside before him, went with the folder made for them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.GetRoot()), {}), 4);

    // When a quests folder already exists, the failed save must leave it with its one file
    // unchanged.
    scratch.WriteFile("hero.sav.quests/QuestRepository.dat", "older");
    EXPECT_EQ(limited().status, 2);
    EXPECT_EQ(ReadBytes(save), "old");
    EXPECT_EQ(ReadBytes(save + ".quests/QuestRepository.dat"), "older");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(save + ".quests"), {}), 1);
}

// A name like a write's leftover is no proof of one: only a file with a write's mark goes.
TEST(HostProgram, TheRunsOwnFilesStayWhateverTheirNames)
{
    // Arguments are relative to each run's own folder. sizeLimit makes the save fail, and written
    // lists files that must exist afterward.
    struct Row {
        std::vector<std::string> args;
        bool sizeLimit;
        std::vector<std::string> written;
    };
    // beside is the prefix of names shaped like a save's leftover, and hero is such a name given
    // to a real save.
    const std::string beside = "hero.sav" + std::string(FileSystem::kSavingMark);
    const std::string hero = beside + "7NmMOi";
    const std::string level = "--level";
    const Row rows[] = {
        {{level, "Tiny.lvl", "--load", hero, "--save", "hero.sav"}, true, {}},
        {{level, "Tiny.lvl", "--load", hero, "--save", "hero.sav"}, false, {"hero.sav"}},
        {{level, beside + "LEVEL1", "--route", "Tiny.route", "--save", "hero.sav"},
         false,
         {"hero.sav"}},
        {{level, "Tiny.lvl", "--route", beside + "ROUTE1", "--save", "hero.sav"},
         false,
         {"hero.sav"}},
        {{level, "Tiny.lvl", "--save", "m3.svg.saving-SAVEAA", "--map", "m3.svg"},
         false,
         {"m3.svg.saving-SAVEAA", "m3.svg"}},
        {{"--scenario", "quest", "--quest-state", ".", "--input",
          "QuestRepository.dat.saving-Orders"},
         false,
         {"QuestRepository.dat"}},
    };
    TempDatabase scratch;
    scratch.WriteFile("Tiny.lvl", "region 1 0 0 0 -5 -5 -5 5 5 5\n");
    scratch.WriteFile("Tiny.route", "");
    // A real save is made under the leftover-shaped name, so that it can be loaded later.
    ASSERT_EQ(RunSample({level, scratch.GetRoot() + "/Tiny.lvl", "--save",
                         scratch.GetRoot() + "/" + hero})
                  .status,
              0);
    // The contents each run's folder starts with and must still hold at the end, whatever the
    // names.
    std::map<std::string, std::string> files = {
        {"Tiny.lvl", ReadBytes(scratch.GetRoot() + "/Tiny.lvl")},
        {"Tiny.route", ""},
        {hero, ReadBytes(scratch.GetRoot() + "/" + hero)},
        {beside + "LEVEL1", ReadBytes(scratch.GetRoot() + "/Tiny.lvl")},
        {beside + "ROUTE1", ""},
        {"QuestRepository.dat.saving-Orders",
         ReadBytes(SampleDatabase() + "/Quests/VillageWatch.route")}};
    // The quest files that saving hero wrote into its own folder are kept as well.
    for (const std::string& file : PlayerQuestState::FileNames({LevelPlay::kQuest})) {
        const std::string name = PlayerQuestState::FolderOf(hero) + '/' + file;
        files[name] = ReadBytes(scratch.GetRoot() + '/' + name);
    }
    for (const Row& row : rows) {
        std::string shown;
        for (const std::string& arg : row.args)
            shown += arg + ' ';
        SCOPED_TRACE(shown);
        TempDatabase run;
        for (const auto& [name, bytes] : files)
            run.WriteFile(name, bytes);
        // What a killed write left: its mark, and no lock.
        run.WriteFile(beside + "Killed", "killed");
        // The mark is an extended attribute. The folder's file system may refuse it, and then
        // marked is false.
        const bool marked = setxattr((run.GetRoot() + "/" + beside + "Killed").c_str(),
                                     FileSystem::kSavingAttribute, "", 0, 0) == 0;
        // $0 is the program and $1 the run folder, which is shifted off after the cd.
        const std::string shell = std::string("cd \"$1\" && shift && ") +
                                  (row.sizeLimit ? "ulimit -f 2 && " : "") + "exec \"$0\" \"$@\"";
        std::vector<std::string> args{"-c",          shell,  GAMEHOST_PROGRAM,
                                      run.GetRoot(), "--db", SampleDatabase()};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const HostRun ran = RunChild("/bin/sh", args, scratch.GetRoot() + "/run", "/dev/null",
                                     std::chrono::minutes(2));
        EXPECT_EQ(ran.status, row.sizeLimit ? 2 : 0) << ran.err;
        // Every file written beforehand must be unchanged after the run, even though its name
        // looks like a leftover.
        for (const auto& [name, bytes] : files)
            EXPECT_EQ(ReadBytes(run.GetRoot() + "/" + name), bytes) << name;
        for (const std::string& name : row.written)
            EXPECT_TRUE(std::filesystem::exists(run.GetRoot() + "/" + name)) << name;
        // Only runs whose last argument is hero.sav remove the marked leftover, and only when the
        // mark was set; in the first row that happens even though the save fails.
        const bool saved = row.args.back() == "hero.sav";
        EXPECT_EQ(std::filesystem::exists(run.GetRoot() + "/" + beside + "Killed"),
                  !saved || !marked);
        if (row.sizeLimit) {
            EXPECT_EQ(HostLines(ran.err),
                      "gamehost: the player could not be saved to 'hero.sav': File too large\n");
            // The run lists each name it passed over, with its reason: one is the run's own file,
            // and two carry no mark.
            EXPECT_EQ(LineAfter(ran.err, "named as an unfinished save: "),
                      hero + " (a file this run reads or writes), " + beside +
                          "LEVEL1 (no mark of an unfinished save), " + beside +
                          "ROUTE1 (no mark of an unfinished save)");
        }
    }
}

// The mount is made in a namespace of the run's own.
TEST(HostProgram, ADatabaseFolderReachedThroughAMountIsNoOutput)
{
    if (access("/usr/bin/unshare", X_OK) != 0)
        GTEST_SKIP() << "no unshare here";
    SampleCopy copy;
    TempDatabase scratch;
    scratch.WriteFile("shown/kept", "");
    const std::string shown = scratch.GetRoot() + "/shown";
    // unshare -Urm gives the shell its own user and mount namespace as a mapped root. It binds the
    // copy's Levels onto shown, or exits 77 when the mount fails.
    ChildProcess program("/usr/bin/unshare",
                         {"-Urm", "/bin/sh", "-c",
                          "mount --bind \"$0\" \"$1\" || exit 77; shift; exec \"$@\"",
                          copy.folder.GetRoot() + "/Levels", shown, GAMEHOST_PROGRAM, "--db",
                          copy.folder.GetRoot(), "--save", shown + "/hero.sav"},
                         scratch.GetRoot() + "/run");
    const int status = program.Wait(Clock::now() + std::chrono::minutes(1));
    // Status 77, or an error from unshare itself, means this machine offers no such namespace.
    if (status == 77 || program.Errors().rfind("unshare:", 0) == 0)
        GTEST_SKIP() << "no mount namespace here: " << program.Errors();
    EXPECT_EQ(status, 1);
    // Status 1 and a message naming the database root show that the path was judged by where it
    // leads, not by its name.
    EXPECT_EQ(program.Errors(), "gamehost: --save '" + shown +
                                    "/hero.sav' would write into the database '" +
                                    copy.folder.GetRoot() + "', which the run reads\n");
    // Nothing was written into the database's Levels.
    EXPECT_FALSE(std::filesystem::exists(copy.folder.GetRoot() + "/Levels/hero.sav"));
}

// The client's own objects (a wall's sounds) never take the ids the server's packets name next.
TEST(HostProgram, TheSkillShowsClientDropsNoCommand)
{
    TempDatabase scratch;
    // A seeded server run of the skill show scenario, allowed two minutes.
    const HostRun run = RunChild(
        GAMEHOST_PROGRAM,
        {"--db", SampleDatabase(), "--scenario", "skillshow", "--role", "server", "--seed", "3"},
        scratch.GetRoot() + "/run", "", std::chrono::minutes(2));
    EXPECT_EQ(run.status, 0) << run.err;
    // Standard error must contain no " dropped" report, and the client must end by agreeing with
    // the server.
    EXPECT_THAT(run.err, Not(HasSubstr(" dropped")));
    EXPECT_THAT(run.out, HasSubstr("\nclient agrees: yes\n"));
}

} // namespace
} // namespace GAME::Test
