#pragma once

#include "multiplayer/SkillUses.h"
#include "skills/SkillTargetScope.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace GAME {

class Character;
class NetPacket;
class Skill;
class SkillTargetResultConfigCmdPacket;
class WorldVec3;

// Judges, on the server, what a client's skill message says it struck: every target must be a
// character of the server's world that lives, be one the skill may take (its caster's foes for
// an attack, his friends for a help, either for a skill that tells them apart itself) and stand
// within the skill's reach of the actor as the server sees them both, with a margin for the
// link's delay; a melee swing takes no more than its count, and no list names more than the
// reach holds. The damage of every client's skill reaches the others only through a target
// result (88), so what it cuts is never struck; the projectiles, spawns and requests that name a
// target are cut the same way. A result, projectile or spawn is also one of a use the server's
// copy of the actor could make now, with the seed he was dealt and a weapon he wields (SkillUses);
// a projectile is only one its skill launches, a spawn makes only what one spawn of its skill
// makes, each under ids of the sender's own that nothing here holds, and a pet's attack moves only
// a pet of the sender's hero. Each row's cut answers one refusal for the whole message, which the
// transport counts once.
class SkillTargetJudge {
public:
    // How far the actor and a target may have moved, as the server sees them, while the client's
    // word crossed the link: a round trip of about half a second at a run, twice, for a lossy
    // link resends what it lost and a chaser on the server trails the client's stand-in of him.
    static constexpr float kLinkMargin = 8.0f;
    // How far a client's copy of a chaser may trail the server's on a slow, lossy link: a hit on a
    // target this far is missed, not counted; past it the client names what it could not see.
    static constexpr float kStrayMargin = 64.0f;
    // Targets a list may name beyond the characters within reach: gone while it travelled.
    static constexpr size_t kGoneSlack = 8;
    // A result (88) is judged by what its skill says one use strikes; what else a use names by
    // what any use of it reaches.
    enum class Use : uint8_t { Result, Other };
    // A use of the actor's skill of reference number `reference`.
    SkillTargetJudge(uint32_t actorId, uint32_t reference, Use use);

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
    // Whether the skill's reach of the actor, with the stray margin, holds as many characters as
    // a list of `named` targets, but for a few gone meanwhile.
    bool Holds(size_t named) const;
    // How many targets one use takes; 0 for as many as its reach holds.
    size_t GetCount() const { return scope.count; }

    // The rows' cuts (ConnectionManager::WordsCut): a skill's targets (88), a projectile's target
    // (97), a spawn's target and places (98), a skill's state (100: whatever it switches is
    // carried out, and may open a pulse), a pet's attack (116) and a skill's activation (120).
    static const char* CutTargetResult(int fromHost, NetPacket& packet, bool& kept);
    static const char* CutProjectile(int fromHost, NetPacket& packet, bool& kept);
    static const char* CutSpawn(int fromHost, NetPacket& packet, bool& kept);
    static const char* CutActiveState(int fromHost, NetPacket& packet, bool& kept);
    static const char* CutAllyAttack(int fromHost, NetPacket& packet, bool& kept);
    static const char* CutActivation(int fromHost, NetPacket& packet, bool& kept);

private:
    // The targets the use takes, in the order named, each once; why some were cut, or null.
    const char* CutList(std::vector<uint32_t>& targets) const;
    // One named target, 0 when it is cut; why, or null.
    const char* CutOne(uint32_t& target) const;
    bool IsOnSide(const Character& target) const;
    // Where the actor's own machine last said he stood, if it said.
    WorldVec3 SaidPlace() const;
    SkillUses::Stands Stands() const;
    // Why the result's targets may not be struck as a part of a use, or a report of what a
    // projectile or a pulse of it reached (SkillUses); null when they may.
    const char* TakePart(int fromHost, SkillUses& uses,
                         SkillTargetResultConfigCmdPacket& result) const;

    Character* actor = nullptr;
    Skill* skill = nullptr;
    SkillTargetScope scope;
};

} // namespace GAME
