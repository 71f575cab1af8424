#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace GAME {

class Monster;

// The level's monsters in packs, so that a kill can tell when it cleared its pack. A pack is what
// one spawner made, or what the level placed together; it is named by the first of its members
// met and keeps its name when its members roam apart. Only a world played whole knows its packs:
// a session's client holds no spawner and no ambush of its own.
class LevelPacks {
public:
    // Monsters this close to another count as its pack.
    static constexpr float kPackRadius = 10.0f;
    // The level-placed monsters a cell of the packs' grid keeps to measure later ones against:
    // more on a hundred square metres are a crowd, not a pack.
    static constexpr size_t kCellMembers = 16;

    // A monster worth a blow: alive, with life to lose and a mind of its own.
    static bool IsLiving(const Monster& monster);

    // Puts every monster the world holds now in its pack.
    void Group();
    // Counts the kill into the victim's pack: the pack's kills so far once none of it is left,
    // else 0.
    int32_t Kill(const Monster& victim);

private:
    uint32_t PackOf(const Monster& monster);
    uint32_t NewPack(const Monster& monster, const std::map<uint32_t, uint32_t>& ambushPacks) const;
    void Join(const Monster& monster, uint32_t pack);
    bool IsCleared(uint32_t pack, const Monster& victim);

    // Each monster's pack and each pack's kills so far.
    std::map<uint32_t, uint32_t> packs;
    // Each spawner's monsters met, by id, with their packs.
    std::map<std::string, std::map<uint32_t, uint32_t>> spawned;
    std::map<uint32_t, int32_t> packKills;
};

} // namespace GAME
