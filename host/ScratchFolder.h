#pragma once

#include <string>

namespace GAME {

// A folder of the run's own for files that no one else reads: made afresh under the temporary
// folder with a name no one could have chosen before it, open to its owner only, and removed
// with all it holds when the run is done with it. Never one of a fixed name, which another user,
// another run at the same time or a planted link may hold already.
class ScratchFolder {
public:
    ScratchFolder() = default;
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Makes "<temporary folder>/<stem>-XXXXXX". False, with the line the program says in
    // `error`, when it cannot; `what` is what the folder is for ("the quest state").
    bool Make(const std::string& stem, const std::string& what, std::string& error);
    const std::string& GetPath() const { return path; }

private:
    std::string path;
};

} // namespace GAME
