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
// lines of a session's characters and heroes, which its digest covers.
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
    // What every machine of a session holds alike of a living creature: a townsman's line, and
    // of a monster "character LABEL life L, level N". Not a monster's place: each machine walks
    // its own copy of a chaser, and on a lossy link it trails the server's by metres.
    static std::string AgreedLine(const Character& character);
    // Whether the session agrees on the character's own line: a living creature but a hero,
    // whose life is his own machine's until the server hears it.
    static bool HasAgreedLine(const Character& character);
    // "hero ID level L, experience X, gold G, points S skill A attribute, bag ITEMS".
    static std::string HeroLine(const Player& hero);
    // What a hero wears, then what he carries: "empty", or the items' names.
    static std::string BagOf(const Player& hero);
    // Each character's line as this machine sees it on `seen` ("seen: "), and on `agreed`
    // ("end: ") what the session agrees on: each living creature's agreed line, then each hero's
    // line, in the order of their ids. A body lies a while, each machine's its own, and its
    // death is the session's word; a hero stands and lives as his own machine last told.
    static void AddLines(const World& world, std::ostream& seen, std::ostream& agreed);
};

} // namespace GAME
