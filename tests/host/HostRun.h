#pragma once

#include "game/PlayerSaveFile.h"
#include "host/GameHost.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SampleDatabase.h"
#include "tests/support/TempDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace GAME::Test {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

struct HostRun {
    int status;
    std::string out;
    std::string err;
};

inline HostRun RunHost(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = GameHost::Run(args, out, err);
    return {status, out.str(), err.str()};
}

inline std::string LinesStarting(const std::string& text, const std::string& prefix)
{
    std::istringstream lines(text);
    std::string found;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0)
            found += line + '\n';
    return found;
}

// How many times `piece` stands in `text`, overlaps counted.
inline size_t Occurrences(const std::string& text, const std::string& piece)
{
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

inline std::string DataErrors(const std::string& err)
{
    return LinesStarting(err, "[log 1]");
}

inline HostRun RunSample(std::vector<std::string> args)
{
    args.insert(args.begin(), {"--db", SampleDatabase()});
    return RunHost(args);
}

inline HostRun RunChild(const std::string& program, const std::vector<std::string>& args,
                        const std::string& scratch, const std::string& output = "",
                        std::chrono::minutes limit = std::chrono::minutes(1))
{
    ChildProcess child(program, args, scratch, output);
    const int status = child.Wait(ChildProcess::Clock::now() + limit);
    // Reading /dev/full back would never end.
    return {status, output.rfind("/dev/", 0) == 0 ? "" : child.Output(), child.Errors()};
}

// Why root cannot run `program` here as nobody (no setpriv, or nobody cannot reach the program,
// its library or the sample database), or empty when he can.
inline std::string WhyNotAsNobody(const std::string& program)
{
    const std::string setpriv = "/usr/bin/setpriv";
    if (access(setpriv.c_str(), X_OK) != 0)
        return "no setpriv here to run the program as another user";
    // The build's program finds its library in the folder above its own.
    const std::string library =
        std::filesystem::path(program).parent_path().string() + "/../libgamehost.so.0";
    const std::string settings = SampleDatabase() + "/Records/Game/GameEngine.dbr";
    TempDatabase scratch;
    ChildProcess check(setpriv,
                       {"--reuid=65534", "--regid=65534", "--clear-groups", "/bin/sh", "-c",
                        "test -x \"$0\" && test -r \"$1\" && test -r \"$2\"", program, library,
                        settings},
                       scratch.GetRoot() + "/check");
    if (check.Wait(ChildProcess::Clock::now() + std::chrono::minutes(1)) == 0)
        return "";
    return "nobody cannot reach the build's program, its library or the sample database (" +
           program + ", " + library + ", " + settings +
           "): the clone lies in a folder closed to him";
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class TemporaryFolderSet {
public:
    explicit TemporaryFolderSet(const std::string& folder)
    {
        if (const char* before = std::getenv("TMPDIR"))
            kept = before;
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderSet()
    {
        if (kept.has_value())
            setenv("TMPDIR", kept->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    TemporaryFolderSet(const TemporaryFolderSet&) = delete;
    TemporaryFolderSet& operator=(const TemporaryFolderSet&) = delete;

private:
    std::optional<std::string> kept;
};

struct SampleCopy {
    TempDatabase folder;
    SampleCopy()
    {
        std::filesystem::copy(SampleDatabase(), folder.GetRoot(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    HostRun Run(std::vector<std::string> args) const
    {
        args.insert(args.begin(), {"--db", folder.GetRoot()});
        return RunHost(args);
    }
};

inline HostRun RunScenario(std::vector<std::string> args, const std::vector<std::string>& extra)
{
    args.insert(args.end(), extra.begin(), extra.end());
    return RunSample(args);
}

inline HostRun RunBoss(const std::string& boss, const std::vector<std::string>& extra = {})
{
    return RunScenario({"--scenario", "bosses", "--boss", boss}, extra);
}

// A sample run that several tests read: the run is deterministic, so the program makes it once.
inline const HostRun& SharedSample(const std::vector<std::string>& args)
{
    static std::map<std::vector<std::string>, HostRun> runs;
    auto found = runs.find(args);
    if (found == runs.end())
        found = runs.emplace(args, RunSample(args)).first;
    return found->second;
}

// Each piece must be there, after the end of the one before it (and after `from`).
inline void ExpectInOrder(const std::string& text, const std::vector<std::string>& pieces,
                          size_t from = 0)
{
    size_t at = from;
    for (const std::string& piece : pieces) {
        const size_t found = text.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "missing, in order:\n" << piece << "\n" << text;
        at = found + piece.size();
    }
}

inline void ExpectClean(const HostRun& run)
{
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(DataErrors(run.err), "") << run.err;
}

// A run refused before anything was played: its status, no output, and this error text.
inline void ExpectRefusal(const HostRun& run, int status, const std::string& err)
{
    EXPECT_EQ(run.status, status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, err);
}

// A run that failed before anything was played, telling these lines in the program's own voice.
inline void ExpectFailure(const HostRun& run, int status, const std::string& lines)
{
    EXPECT_EQ(run.status, status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(LinesStarting(run.err, "gamehost: "), lines);
}

inline void ExpectPlayed(const HostRun& run, const std::vector<std::string>& pieces)
{
    ExpectClean(run);
    ExpectInOrder(run.out, pieces);
}

inline std::string LineAfter(const std::string& text, const std::string& prefix)
{
    const size_t at = text.find(prefix);
    if (at == std::string::npos)
        return std::string();
    const size_t begin = at + prefix.size();
    return text.substr(begin, text.find('\n', begin) - begin);
}

// What a save must keep, as --dump-stream shows its top-level blocks: the second, and the last
// four but the third.
struct SavedHero {
    std::string skills, bag, equipment, bar;
};

inline SavedHero ReadSavedHero(const std::string& path)
{
    std::istringstream lines(RunHost({"--dump-stream", path}).out);
    std::vector<std::string> blocks;
    for (std::string line; std::getline(lines, line);) {
        if (line == "{")
            blocks.emplace_back();
        else if (line.rfind(' ', 0) == 0 && !blocks.empty())
            blocks.back() += line + '\n';
    }
    const size_t n = blocks.size();
    return n < 6 ? SavedHero{} : SavedHero{blocks[1], blocks[n - 4], blocks[n - 2], blocks[n - 1]};
}

// The level's route on which the hero hears the elder and passes the gate: two of three steps.
constexpr const char* kTwoSteps = "1 click @VillageElder\n200 click 36,0\n600 click 36,0\n";

// A route on which the hero stands where he starts.
inline std::string StillRoute(const TempDatabase& folder)
{
    folder.WriteFile("still.route", "# the hero stands where he starts\n");
    return folder.GetRoot() + "/still.route";
}

// A save as a game from before the mark of its quest state wrote it: the player alone. The
// mark's entry (its kind, the key's length, the key and its 32-bit value) closes the save.
inline std::string Unmarked(const std::string& save)
{
    const size_t mark = save.rfind(PlayerSaveFile::kQuestStateKey);
    const size_t key = std::string(PlayerSaveFile::kQuestStateKey).size();
    return mark != std::string::npos && mark >= 3 && save.size() - mark == key + 4
               ? save.substr(0, mark - 3)
               : save;
}

} // namespace GAME::Test
