#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace GAME {

class Character;
class Npc;
class Player;
class World;
struct Vec3;

// What a machine shows of the people of its world: where a hero or a townsman is and what he
// does, traced alike by the level played alone and by every machine of a session, and the end
// lines of a session's characters and heroes: each as this machine sees it, and what the
// session's digest covers.
class PeopleReport {
public:
    // What a line calls another character, such as the enemy a hero fights.
    using Labeller = std::function<std::string(uint32_t)>;

    // "NAME at (x, y, z) STATE, life L", and ", ENEMY life E" while he fights.
    static std::string HeroPlace(const Player& hero, const std::string& name,
                                 const Labeller& label);
    // "NAME at (x, y, z) STATE".
    static std::string NpcPlace(const Npc& npc, const std::string& name);
    // A record's file name without its folder and extension: "Townsman" for
    // "Records/Creatures/Npc/Town/Townsman.dbr".
    static std::string Stem(const std::string& record);
    // A character no route names: its record's name and its id, alike on every machine.
    static std::string Label(uint32_t id);

    // Where a character stands or, on his way, where he is bound: each machine walks its own
    // copy, and they meet only where the walk ends.
    static Vec3 PlaceOf(const Character& character);
    // "character LABEL at (x, z) life L, level N", to the metre and the whole point.
    static std::string CharacterLine(const Character& character);
    // "hero ID level L, experience X, gold G, points S skill A attribute, bag ITEMS".
    static std::string HeroLine(const Player& hero);
    // What every machine of a session holds alike of a living creature at the end: that it
    // lives, and its level. The rest drifts between honest machines: each walks its own copy of a
    // creature and rounds its place on its own side of a metre, pays its own copy of the quest's
    // reward, and only a hero's own machine is paid his kills.
    static std::string AgreedLine(const Character& character);
    // What a hero wears, then what he carries: "empty", or the items' names.
    static std::string BagOf(const Player& hero);
    // Each character's and each hero's line as this machine sees them on `seen` ("seen: "),
    // and what the session agrees on on `agreed` ("end: "), in the order of their ids; a body
    // and a hero have only their seen lines.
    static void AddLines(const World& world, std::ostream& seen, std::ostream& agreed);
};

} // namespace GAME
