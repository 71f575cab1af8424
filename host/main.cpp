#include "host/HostEntry.h"
#include "host/HostInterrupt.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <unistd.h>

namespace {

void* Unloaded(const char* why, const char* detail)
{
    std::fprintf(stderr, "gamehost: the host library could not be loaded: %s%s\n", why, detail);
    return nullptr;
}

// Where the program stands: its own folder, and whether it is the program the build left in its
// tree, which a file the build left beside it marks (an install copies the program alone).
// Installed, the build tree's places would be the prefix itself, where a library of that name is
// anyone's who may write there; only who may write the program's own folder can place the mark.
struct Place {
    char folder[PATH_MAX];
    bool buildTree;
};

bool FindPlace(Place& place)
{
    const ssize_t length = readlink("/proc/self/exe", place.folder, sizeof place.folder - 1);
    if (length <= 0) {
        Unloaded("this program's own folder is unknown: ", std::strerror(errno));
        return false;
    }
    place.folder[length] = '\0';
    // The kernel's name of a running program is absolute: it holds a slash.
    *std::strrchr(place.folder, '/') = '\0';
    char mark[PATH_MAX];
    const int size = std::snprintf(mark, sizeof mark, "%s/%s", place.folder, GAME_HOST_BUILD_MARK);
    place.buildTree =
        size > 0 && static_cast<size_t>(size) < sizeof mark && access(mark, F_OK) == 0;
    return true;
}

// Opened by a full path made from this program's folder, as the loader makes $ORIGIN: a bare
// name is looked for along the search path of whoever calls dlopen, and under g++'s sanitizers
// that is the interceptor's, not this program's. The working folder is never searched. The host
// library lies in the library folder of an installed prefix, beside the game library in the
// build tree.
void* OpenHost(const Place& place)
{
    const char* const lib = place.buildTree ? GAME_HOST_BUILD_FOLDER : GAME_HOST_INSTALL_FOLDER;
    char path[PATH_MAX];
    const int size =
        std::snprintf(path, sizeof path, "%s/%s/%s", place.folder, lib, GAME::kHostLibrary);
    if (size <= 0 || static_cast<size_t>(size) >= sizeof path || access(path, F_OK) != 0) {
        std::fprintf(stderr, "gamehost: the host library could not be loaded: no %s in %s/%s\n",
                     GAME::kHostLibrary, place.folder, lib);
        return nullptr;
    }
    void* const host = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
    return host != nullptr ? host : Unloaded("", dlerror());
}

// The database played when no --db names one: the checkout's for the program the build left in
// its tree, else the one installed beside the program (its prefix's share folder), found from
// the program's own folder wherever the prefix was moved. Empty when its path would not fit.
void OwnDatabase(const Place& place, char (&path)[PATH_MAX])
{
    path[0] = '\0';
    if (place.buildTree) {
        std::snprintf(path, sizeof path, "%s", GAME_HOST_BUILD_DATABASE);
        return;
    }
    const int size =
        std::snprintf(path, sizeof path, "%s/%s", place.folder, GAME_HOST_INSTALL_DATABASE);
    if (size <= 0 || static_cast<size_t>(size) >= sizeof path) {
        path[0] = '\0';
        return;
    }
    // Told without the "bin/.." it was found through; one that is not there is told as sought.
    char resolved[PATH_MAX];
    if (realpath(path, resolved) != nullptr)
        std::memcpy(path, resolved, sizeof resolved);
}

} // namespace

// Set before any library starts up, not at main: a signal in the program's first milliseconds
// is then caught as any later one is, and a write to a closed pipe fails from the first byte.
[[gnu::used,
  gnu::section(".preinit_array")]] void (*const kInstallHandlers)() = GAME::HostInterrupt::Install;

int main(int argc, char** argv)
{
    // Loaded now rather than by the loader before the handlers could be set: placing the game
    // library is most of the program's start-up. Its calls are bound as they are first made, as
    // the loader would have: a run uses few of them.
    Place place{};
    void* const host = FindPlace(place) ? OpenHost(place) : nullptr;
    const auto entry =
        host != nullptr ? reinterpret_cast<GameHostMainFn>(dlsym(host, GAME::kHostEntry)) : nullptr;
    if (host != nullptr && entry == nullptr)
        Unloaded("", dlerror());
    if (entry == nullptr)
        return 2;
    // What this program's handlers caught while the host loaded is handed over to the host's.
    char database[PATH_MAX];
    OwnDatabase(place, database);
    return entry(argc, argv, GAME::HostInterrupt::Caught, database, place.buildTree ? 0 : 1);
}
