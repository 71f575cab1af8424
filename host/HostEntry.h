#pragma once

// The program is a small executable that sets its signal handlers before anything else and then
// loads the host library, whose loading (placing the game library, binding its symbols) is most of
// the start-up. These are the names the two share.
extern "C" {
// The signal the executable caught while the library was loading; 0 while none.
using GameHostCaughtFn = int (*)();
// Runs the host on the program's arguments and returns the program's exit status. The program's
// own database (`ownDatabase`, empty for none) is played when no --db names one: the one
// installed beside it (`installed` 1) or its checkout's (0) for the program the build left.
using GameHostMainFn = int (*)(int argc, char** argv, GameHostCaughtFn caughtWhileLoading,
                               const char* ownDatabase, int installed);
}

namespace GAME {
constexpr const char* kHostLibrary = "libgamehost.so.0";
constexpr const char* kHostEntry = "GameHostMain";
} // namespace GAME
