/*
 * Checks that a SIGINT arriving while a file is being saved is held back until the save is whole
 * and has been told, and that the program then ends by that signal. A write guard installed on
 * FileSystem raises the second signal from inside the write. StandardOutput's end callback is
 * where the held-back interrupt finally takes effect.
 */
#include "host/HostInterrupt.h"
#include "engine/FileSystem.h"
#include "host/StandardOutput.h"
#include "tests/host/HostRun.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include <fcntl.h>

namespace GAME::Test {
namespace {

// Installed as FileSystem's write guard: on true it marks the write as held and raises SIGINT from
// within it.
void InsistWhileWriting(bool writing)
{
    HostInterrupt::Hold(writing);
    if (writing)
        std::raise(SIGINT);
}

TEST(HostInterrupt, ASignalInsistingDuringASaveEndsTheProgramOnceTheSaveIsInPlaceAndTold)
{
    TempDatabase folder;
    const std::string save = folder.GetRoot() + "/hero.sav";
    folder.WriteFile("hero.sav", "the last save");
    EXPECT_EXIT(
        {
            HostInterrupt::Install();
            std::raise(SIGINT);
            // Past the moment a second signal counts as the first sent again.
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            FileSystem::SetWriteGuard(InsistWhileWriting);
            FileSystem::WriteWholeFile(save, "the new save");
            std::fputs("the save is in place\n", stderr);
            StandardOutput output(open("/dev/null", O_WRONLY | O_CLOEXEC),
                                  HostInterrupt::EndIfHeldBack);
            std::ostream out(&output);
            out << "saved: hero.sav\n";
            std::fputs("the program went on\n", stderr);
        },
        ::testing::KilledBySignal(SIGINT),
        "^gamehost: a file is being saved; the program ends once it is in place\n"
        "the save is in place\ngamehost: interrupted by SIGINT\n$");
    EXPECT_EQ(ReadBytes(save), "the new save");
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.GetRoot()))
        files += entry.path().filename().string().rfind("hero.sav", 0) == 0;
    EXPECT_EQ(files, 1u);
}

} // namespace
} // namespace GAME::Test
