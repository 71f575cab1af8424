#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace GAME {

// A folder of files that belong together (a save's quest state), replaced whole: whatever instant
// a kill or a power cut comes at, the folder's name holds all the old files or all the new, and
// the other set lies beside it under a write's name (`FileSystem::kSavingMark`), never a mix.
// The new files go into a folder of their own beside the old one, each synced, then that folder
// and the one it stands in; the caller then makes whatever must name the new files (a save
// carrying their mark) and only then puts them in place: the old folder aside, the new one in
// its name, synced, and the old one's files removed.
class FolderReplacement {
public:
    // The files by name within the folder.
    using Files = std::map<std::string, std::vector<uint8_t>>;
    // Whether a name is one of the files a replacement writes: only such files go with a folder
    // that a replacement left or set aside.
    using OwnFile = std::function<bool(const std::string& name)>;

    // `folder` is the name to replace; a link there is followed, so that the folder it names is
    // the one replaced.
    FolderReplacement(const std::string& folder, OwnFile ownFile);
    // Unless it was put in place, the new folder goes and the old one comes back.
    ~FolderReplacement();
    FolderReplacement(const FolderReplacement&) = delete;
    FolderReplacement& operator=(const FolderReplacement&) = delete;

    // The new folder beside the old, marked as an unfinished save (`kSavingAttribute`) and locked
    // until put in place; each file whole and synced, then the folder and the one it stands in.
    // A replaced folder's files keep their permissions, and the folder its own. False, with the
    // system's reason in `why` and nothing left, when it cannot be made.
    bool Write(const Files& files, std::string* why = nullptr);
    // The old folder, when there is one, marked and renamed beside as a leftover, synced: for a
    // replacement by nothing, before whatever stops naming the old files.
    bool SetAside(std::string* why = nullptr);
    // The new folder, when written, takes the name; the old one's files go, and so does every
    // leftover beside that is surely one (`RemoveLeftovers`). Once called, nothing is undone:
    // where it fails the new folder stays beside, whole, for a load to find.
    bool PutInPlace(std::string* why = nullptr);

    // The folders beside `folder` under a write's name, sorted: what a kill may have left.
    static std::vector<std::string> Leftovers(const std::string& folder);
    // Removes each of them that surely is one (`FileSystem::WhyKeptFolder`) and holds only regular
    // files of this user with one name that `ownFile` owns and the run does not name, and each
    // folder a killed replacement left empty as it made it; what stays is named in one log line.
    static void RemoveLeftovers(const std::string& folder, const OwnFile& ownFile);

private:
    // The folders beside `folder` whose names start with `prefix`, sorted.
    static std::vector<std::string> Beside(const std::string& folder, const std::string& prefix);
    bool MakeFolder(bool replacing, std::string* why);
    bool WriteFile(const std::string& name, const std::vector<uint8_t>& bytes, std::string* why);
    void Discard();

    std::string folder;
    std::string parent;
    OwnFile ownFile;
    int parentFd = -1;
    // The new folder, open and locked from its making until it is in place.
    std::string made;
    int madeFd = -1;
    std::vector<std::string> written;
    // The old folder's permissions, for the new one.
    uint32_t keptMode = 0;
    bool replacing = false;
    std::string aside;
    bool placed = false;
};

} // namespace GAME
