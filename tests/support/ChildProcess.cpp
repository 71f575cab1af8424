/*
 * Starts a program with posix_spawn, sends its standard output and errors to truncated files, and
 * lets a test poll it without blocking. Ended reaps the process through wait4 with WNOHANG,
 * records its exit status and peak memory, and sets pid to -1. Wait, WaitStopped and WaitForLine
 * poll every 20 ms until their deadline and lean on Ended. Kill and the destructor send SIGKILL
 * and reap, and a pid of -1 then turns Signal and Kill into no-ops. The pending signals and the
 * stopped state are read from the process's /proc entries.
 */
#include "tests/support/ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Passed to posix_spawn so the child inherits the test run's environment.
extern char** environ;

namespace GAME::Test {

// Copies the whole file into a string. A file that cannot be opened yields an empty string.
std::string ChildProcess::ReadAll(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// For example, a scratch of "/tmp/t1" with no output gives "/tmp/t1.out" and "/tmp/t1.err".
ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& scratch, const std::string& output)
    : outPath(output.empty() ? scratch + ".out" : output), errPath(scratch + ".err")
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are opened in the child only, and O_TRUNC drops what an earlier run with
    // the same scratch name left behind.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // argv[0] is the program path itself. The const_cast suits posix_spawn's char* const[]
    // parameter, and the strings outlive the call.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawn needs argv to end with a null pointer.
    argv.push_back(nullptr);
    // The program hears the stopping signals whatever the test run ignores (a run under nohup,
    // a background job): a program keeps what its caller ignored.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t stopping;
    sigemptyset(&stopping);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stopping, signal);
    // The default set takes effect only because the POSIX_SPAWN_SETSIGDEF flag is set next.
    posix_spawnattr_setsigdefault(&attributes, &stopping);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // If the spawn fails, pid -1 makes Ended report an end at once, and Wait then returns the
    // initial status of -1.
    if (posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess()
{
    Kill();
}

bool ChildProcess::Ended()
{
    int raw = 0;
    if (pid <= 0)
        return true;
    rusage usage{};
    // wait4 returns 0 while the child still runs and -1 on error, and both count as not ended.
    if (wait4(pid, &raw, WNOHANG, &usage) != pid)
        return false;
    // Linux gives ru_maxrss in kilobytes, so 307200 becomes 300.
    peakMemoryMb = int64_t(usage.ru_maxrss) / 1024;
    pid = -1;
    // Like a shell, a death by signal maps to 128 plus the signal number, so SIGKILL (9) gives
    // 137.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return true;
}

int ChildProcess::Wait(Clock::time_point deadline)
{
    while (!Ended()) {
        if (Clock::now() >= deadline) {
            // Kill also sets status to -1, which matches the -1 returned here.
            Kill();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

void ChildProcess::Signal(int signal) const
{
    // The guard keeps kill from getting 0 or -1, which would reach a process group or every
    // process.
    if (pid > 0)
        kill(pid, signal);
}

bool ChildProcess::Pending(int signal) const
{
    // The process's and its threads' pending sets, as the kernel shows them in hexadecimal.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // Signal n sits at bit n-1, so SIGTERM (15) tests 0x4000.
    const uint64_t bit = uint64_t(1) << (signal - 1);
    // Both labels are 7 characters long, and stoull skips the tab that follows them.
    for (std::string line; std::getline(status, line);)
        if ((line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0) &&
            (std::stoull(line.substr(7), nullptr, 16) & bit) != 0)
            return true;
    return false;
}

bool ChildProcess::WaitStopped(Clock::time_point deadline)
{
    while (!Ended() && Clock::now() < deadline) {
        // The state follows the name in parentheses, which may itself hold any character.
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        const std::string line((std::istreambuf_iterator<char>(stat)), {});
        // rfind finds the last ") ", so a name that holds ") " still leaves the state letter two
        // characters further on.
        const size_t name = line.rfind(") ");
        if (name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'T')
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void ChildProcess::Kill()
{
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    // waitpid reaps the killed child so it leaves no zombie.
    waitpid(pid, nullptr, 0);
    pid = -1;
    status = -1;
}

std::string ChildProcess::WaitForLine(const std::string& prefix, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        // The whole output is read again on each pass, so a matching line is found wherever it
        // stands.
        std::istringstream lines(Output());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(prefix, 0) == 0)
                return line;
        // Once the program has ended, no more output can come, so the loop stops before the
        // deadline.
        if (Ended())
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

} // namespace GAME::Test
