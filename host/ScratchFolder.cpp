/*
 * Makes a folder with a fresh random name under the system's temporary folder, and removes it with
 * everything in it when the object is destroyed. Make must succeed before GetPath names anything.
 */
#include "host/ScratchFolder.h"

#include "core/ShownName.h"
#include "engine/FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace GAME {

ScratchFolder::~ScratchFolder()
{
    // The error_code overload keeps removal from throwing inside a destructor. An empty path means
    // Make never succeeded, so nothing is removed.
    std::error_code error;
    if (!path.empty())
        std::filesystem::remove_all(path, error);
}

bool ScratchFolder::Make(const std::string& stem, const std::string& what, std::string& error)
{
    std::string why;
    const std::string temporary = FileSystem::TemporaryFolder(&why);
    if (temporary.empty()) {
        error = "no scratch folder for " + what + ": " + ShownName(why);
        return false;
    }
    // mkdtemp makes the folder new, mode 0700, or fails: it never takes one that stands.
    std::string made = temporary + '/' + stem + "-XXXXXX";
    // mkdtemp replaces the trailing XXXXXX in place, so the string's own buffer is handed to it,
    // and the name reaches `path` only on success.
    if (mkdtemp(made.data()) == nullptr) {
        error = "no scratch folder for " + what + " in '" + ShownName(temporary) + "' (" +
                std::generic_category().message(errno) + ")";
        return false;
    }
    path = made;
    return true;
}

} // namespace GAME
