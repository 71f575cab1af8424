#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace GAME {

class Character;
class NetPacket;
class Skill;
class WorldVec3;

// Judges, on the server, what a client's skill message says it struck: every target must be a
// character of the server's world that lives, be one the skill may take (its caster's foes for
// an attack, his friends for a help, either for a skill that tells them apart itself) and stand
// within the skill's reach of the actor as the server sees them both, with a margin for the
// link's delay; a melee swing takes no more than its count. The damage of every client's skill
// reaches the others only through a target result (88), so what it cuts is never struck; the
// projectiles, spawns and requests that name a target are cut the same way. Each row's cut
// answers one refusal for the whole message, which the transport counts once.
class SkillTargetJudge {
public:
    // How far the actor and a target may have moved, as the server sees them, while the client's
    // word crossed the link: a round trip of about half a second at a run, twice, for a lossy
    // link resends what it lost and a chaser on the server trails the client's stand-in of him.
    static constexpr float kLinkMargin = 8.0f;
    // How far a client's copy of a chaser may trail the server's on a slow, lossy link: a hit on a
    // target this far is missed, not counted; past it the client names what it could not see.
    static constexpr float kStrayMargin = 64.0f;
    // A swing reaches what its cone reaches: the kept target stands within 2.5, the cone 3.0.
    static constexpr float kMeleeReach = 3.0f;
    // What any other use of a skill reaches before its radius: a kept or debuffed target stands
    // within 20, an area is aimed within 20, and the farthest range class is shorter.
    static constexpr float kAreaReach = 20.0f;

    // A use of the actor's skill of reference number `reference`; a swing (`melee`) is judged by
    // the melee cone.
    SkillTargetJudge(uint32_t actorId, uint32_t reference, bool melee);

    // The actor is a character holding the skill.
    bool IsUse() const { return skill != nullptr; }
    enum class Verdict : uint8_t {
        Taken,
        // Named nothing, or a character that died, left the world or was gone while the word
        // travelled, or strayed past the reach within the stray margin: an honest client's hit
        // races a death or a chaser on a slow link, so nothing is struck and nothing counted.
        Passed,
        Refused,
    };
    Verdict Judge(uint32_t target) const;
    // Whether a point stands within the skill's reach of the actor.
    bool Reaches(const WorldVec3& point) const;
    // How many targets one use takes; 0 for as many as its reach holds.
    size_t GetCount() const { return count; }

    // The rows' cuts (ConnectionManager::WordsCut): a skill's targets (88), a projectile's target
    // (97), a spawn's target and places (98), a pet's attack (116) and a skill's activation (120).
    static const char* CutTargetResult(int fromHost, NetPacket& packet, bool& kept);
    static const char* CutProjectile(int fromHost, NetPacket& packet, bool& kept);
    static const char* CutSpawn(int fromHost, NetPacket& packet, bool& kept);
    static const char* CutAllyAttack(int fromHost, NetPacket& packet, bool& kept);
    static const char* CutActivation(int fromHost, NetPacket& packet, bool& kept);

private:
    enum class Side : uint8_t { Foes, Friends, Either };
    static Side SideOf(const Skill& skill);
    // The targets the use takes, in the order named, each once; why some were cut, or null.
    const char* CutList(std::vector<uint32_t>& targets) const;
    // One named target, 0 when it is cut; why, or null.
    const char* CutOne(uint32_t& target) const;
    bool IsOnSide(const Character& target) const;

    Character* actor = nullptr;
    Skill* skill = nullptr;
    Side side = Side::Foes;
    float reach = 0.0f;
    size_t count = 0;
};

} // namespace GAME
