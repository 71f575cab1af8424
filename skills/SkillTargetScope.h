#pragma once

#include <cstddef>
#include <cstdint>

namespace GAME {

// What a skill's pulses strike between its uses, beside what its projectiles reach: an aura's, one
// each `intervalMs` while it is on (for `lifeMs` after its use where that sets a time), or a wave's
// that strikes each target once as its front passes, over `lifeMs` from where it started, set
// going by a use of it or, while it is armed, by a blow its caster takes (at most one each
// `intervalMs`, its cooldown); each within `radius` of where it pulses.
struct SkillPulse {
    enum class Kind : uint8_t { None, Aura, Wave, Answer };
    Kind kind = Kind::None;
    int32_t intervalMs = 0;
    int32_t lifeMs = 0;
    float radius = 0.0f;
};

// What one use of a skill may strike, as the skill itself knows it: whom (its caster's foes, his
// friends, or either for a skill that tells them apart itself), how far from the caster's edge,
// how many, and whether its result is a swing of a weapon. A server judges a peer's word of a
// use by it, never by what the word says of itself.
struct SkillTargetScope {
    enum class Side : uint8_t { Foes, Friends, Either };
    // What a result's melee flag must say: a weapon swing's is the weapon's (melee unless the
    // hand holds a ranged one); other skills read the flag their own way.
    enum class Swing : uint8_t { Any, Melee, Ranged };

    // A swing reaches what its cone reaches: the kept target stands within 2.5, the cone 3.0.
    static constexpr float kMeleeReach = 3.0f;
    // What any other use reaches before its radius: a kept or debuffed target stands within 20,
    // an area is aimed within 20, and the farthest range class is shorter.
    static constexpr float kAreaReach = 20.0f;

    Side side = Side::Foes;
    float reach = 0.0f;
    // 0 for as many as its reach holds.
    size_t count = 0;
    Swing swing = Swing::Any;
    // Its result puts its caster at the result's origin, which must then lie within its reach.
    bool movesCaster = false;
    // Its result does something without a target (a jump, a beam's start); any other that
    // names none strikes nothing.
    bool unaimed = false;
    // Projectiles one hit of a use launches (a volley, a burst, a spread).
    uint32_t shots = 1;
    // Its results may also come between its uses, charging nothing: what its projectiles or
    // its pulses reach. A swing's come only from its hits.
    bool reports = true;
    // Reports one projectile of it may make: its hit, its explosion, its fragments' hits and
    // explosions, what a piercing shot passes through, or an area's pulses over its life.
    uint32_t reportsEach = 1;
    SkillPulse pulse;
    // What one spawn of it makes at most (Skill::GetSpawnCount), and whether a spawn that makes
    // something is a hit of its use, which pays for it (pets summoned, walls raised, a ring cast),
    // or comes between its uses as a report does (what an impact, a blow or a death leaves).
    uint32_t spawns = 0;
    bool spawnsAtHit = false;
};

// How often a use of a skill may come and what it costs: the soonest its animation lands the
// first hit after the use starts, at its user's speed, the most hits one use lands (a use set off
// at once, with no animation, lands one), the cooldown it starts, in the game's milliseconds, and
// its mana.
struct SkillUseTiming {
    float firstHitMs = 0.0f;
    uint32_t hits = 1;
    float cooldownMs = 0.0f;
    float manaCost = 0.0f;
};

} // namespace GAME
