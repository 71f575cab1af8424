#pragma once

#include "engine/WorldVec3.h"
#include "skills/SkillSeedStream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace GAME {

class Character;
class ClaimedPlaces;
class NetPacket;
class Skill;
struct SkillPulse;

// What a client's actors do with their skills, as the server's copies of them could: each result
// (88), projectile (97) and spawn (98) a client sends is a part of a use, or a report of what a use
// set going, and a use comes only as often as its actor's body and its skill allow, while the
// actor has the skill's mana, with a roll he did not choose and a weapon he wields.
// SkillUses.cpp says how.
class SkillUses {
public:
    // What a message of a use is: a hit of a swing or a cast (or what it spawns), a projectile a
    // hit launches, or a report of what a use set going (a projectile's hits, a pulse's, what an
    // impact spawns), which charges nothing.
    enum class Part : uint8_t { Hit, Shot, Report };
    // When a message is judged: the claims' clock; the earliest time its use may be counted from,
    // now, or for a message its link held back over a silence, the silence's start; the link's
    // slack (its jitter, its client's frames catching up and its round trip); how far the
    // server's game time fell behind the clock; and how long after its making its client's
    // message may be read (ClaimedPlaces::LinkSlackMs); all in the game's milliseconds.
    struct Moment {
        int64_t nowMs = 0;
        int64_t fromMs = 0;
        int64_t slackMs = 0;
        int64_t lagMs = 0;
        int64_t lateMs = 0;
    };
    // Where the actor stands as the server holds him: his copy here, and where his machine last
    // said he stood (a region the world lacks for none).
    using Stands = std::array<WorldVec3, 2>;

    // A report's kind may come at most this many a second of the game, a few more at once.
    static constexpr int64_t kReportMs = 125;
    static constexpr int64_t kReportBurst = 16;
    // No use comes faster than a frame of the game at its usual pace.
    static constexpr int64_t kFrameMs = 33;

    // Whether `seed` is the next of the actor's stream, which each projectile and spawn of his
    // carries. Only such a part taken moves it on (Deal).
    bool IsDealt(uint32_t actorId, uint32_t seed);
    void Deal(uint32_t actorId);
    // A refused message of the actor's carried `seed`: whether his machine, whose stream moved
    // past it, must hear where the stream stands here (`state`). It must when the seed was the
    // next here, and else once for each place the stream comes to: every message his machine sent
    // before it heard is refused alike, and one word puts it back in step.
    bool Untold(uint32_t actorId, uint32_t seed, uint32_t& state);
    // The actor and seed of a projectile or spawn; false for any other message.
    static bool SeedOf(const NetPacket& packet, uint32_t& actorId, uint32_t& seed);
    // Whether `weaponId` lends the actor nothing but what he wields: no weapon, one in his hands,
    // or one a projectile he launched lately carries.
    bool Wields(Character& actor, uint32_t weaponId) const;
    // Why the actor's use of the skill of `reference` may not send this part at `moment`; null
    // when it may, and then `hitIteration` is what every machine charges by: 1 for a use's first
    // part, whatever the client said. `shots` is how many projectiles one hit launches.
    const char* Take(Character& actor, const Skill& skill, uint32_t reference, Part part,
                     uint32_t shots, uint32_t weaponId, int32_t& hitIteration,
                     const Moment& moment);
    // A shot of the actor's skill of `reference` taken (Take) set its projectile going under
    // `projectileId`, launched from `from`: it may make `reports` reports while the server's copy
    // of it flies or pulses, and a slack after.
    void Launched(uint32_t actorId, uint32_t reference, uint32_t projectileId,
                  const WorldVec3& from, uint32_t reports, const Moment& moment);
    // Why a report of the actor's skill striking `targets` may not be taken: no projectile a
    // shot of his of that skill launched may still report at them (within `reach` of where it
    // flies), or the skill is not learnt, or (Take) it comes too fast; null when it is taken,
    // one of what that projectile may report.
    const char* TakeReport(Character& actor, const Skill& skill, uint32_t reference,
                           const std::vector<uint32_t>& targets, float reach, int32_t& hitIteration,
                           const Moment& moment);
    // The actor's skill of `reference`, which pulses as `pulse` says, was switched on or off, or
    // while armed was set off by a blow (`answers`), with him standing at `from`. An aura is on,
    // or an answer armed, from a use of it that could come now (Take's rule, which deals no
    // seed); a wave starts at such a use, or for an answer at a blow his copy here took within
    // the link's slack, once each cooldown.
    void Switched(Character& actor, const Skill& skill, uint32_t reference, const SkillPulse& pulse,
                  bool on, bool answers, const Stands& from, const Moment& moment);
    // Why a report of the actor's skill of `reference`, which pulses as `pulse` says, may not
    // strike `targets`: no pulse of it taken here runs (an aura on, within its life; a wave within
    // its life and a link's slack after), a target stands beyond `reach` of where it pulses (an
    // aura where he stands, a wave where it started), an aura pulses sooner than its interval
    // allows, a wave strikes one twice, or (Take) it comes too fast; null when it is taken.
    const char* TakePulse(Character& actor, const Skill& skill, uint32_t reference,
                          const SkillPulse& pulse, const std::vector<uint32_t>& targets,
                          const Stands& from, float reach, int32_t& hitIteration,
                          const Moment& moment);
    // Each frame, `nowMs` on the claims' clock: a projectile whose copy here still flies may
    // report a link's slack on; what may report no more is let go.
    void Tend(int64_t nowMs, const ClaimedPlaces& places);
    void ForgetHost(int host);
    void Clear() { actors.clear(); }
    size_t GetCount() const { return actors.size(); }

    // The rows' moment for a message of `fromHost`.
    static Moment MomentOf(int fromHost);

private:
    // A debt of time: when the next use is due on the claims' clock.
    using Due = int64_t;
    // A wave: where it spreads from, until when its front runs, and whom it struck, each once.
    struct Wave {
        Stands from;
        int64_t untilMs = 0;
        std::vector<uint32_t> struck;
    };
    struct Ledger {
        Due uses = 0;
        Due reports = 0;
        // The use under way: the parts it may still send until `openUntilMs`, the number of its
        // last hit, and when it came and how soon its first hit lands.
        uint32_t left = 0;
        int32_t hit = 0;
        int64_t openUntilMs = 0;
        int64_t startMs = 0;
        int64_t swingMs = 0;
        // The actor's refreshes of every cooldown when the skill was last used.
        uint32_t refreshes = 0;
        // Its aura on or its answer armed, until when (an aura that runs out), when its next
        // pulse is due (an aura's, an answer's), and its wave under way.
        bool on = false;
        int64_t onUntilMs = 0;
        Due pulses = 0;
        std::optional<Wave> wave;
    };
    // A projectile a taken shot launched: the skill whose reports it makes, the server's copy of
    // it, where it flies (launched, or where its copy was last seen), until when it may report
    // without a copy here, and how many reports it may still make.
    struct Flight {
        uint32_t reference = 0;
        uint32_t projectileId = 0;
        WorldVec3 at;
        int64_t untilMs = 0;
        uint32_t reports = 0;
    };
    struct Actor {
        SkillSeedStream seeds;
        // One body swings one use at a time, whatever its skill.
        Due body = 0;
        std::unordered_map<uint32_t, Ledger> skills;
        // The mana charged lately, oldest first, and the weapons his last projectiles carry.
        std::vector<std::pair<int64_t, float>> charged;
        std::vector<uint32_t> launched;
        std::vector<Flight> flights;
        // Where the stream stood when his machine was last told (Untold).
        std::optional<uint32_t> told;
    };

    // Whether a use costing `costMs` may come now, within `toleranceMs` of its due time; if so it
    // is owed.
    static bool Pay(Due& due, const Moment& moment, int64_t costMs, int64_t toleranceMs);
    // Take's rule without the seed: why the part may not come now; null when it may.
    const char* Count(Actor& uses, Ledger& ledger, Character& actor, const Skill& skill, Part part,
                      uint32_t shots, int32_t& hitIteration, const Moment& moment);
    // Why no new use may start now; null when one may, and then it is under way.
    const char* Start(Actor& uses, Ledger& ledger, Character& actor, const Skill& skill,
                      uint32_t parts, int32_t& hitIteration, const Moment& moment);
    // Whether the actor has the mana, short by no more than what his own machine may not yet
    // have seen go: what was charged within the slack, and what he regained here less than there.
    static bool HasMana(const Actor& uses, Character& actor, float cost, const Moment& moment);
    // A projectile of his, of the skill or one it modifies, that may still report at every one of
    // `targets`.
    static Flight* InFlight(Actor& uses, Character& actor, const Skill& skill, uint32_t reference,
                            const std::vector<uint32_t>& targets, float reach, int64_t nowMs);
    // Whether a pulse of the skill runs that may strike `targets` (TakePulse).
    static bool Pulses(const Ledger& ledger, const SkillPulse& pulse,
                       const std::vector<uint32_t>& targets, const Stands& from, float reach,
                       const Moment& moment);
    // Whether every one of `targets` that is a character stands within `reach` of one of `from`.
    static bool Reaches(std::span<const WorldVec3> from, const std::vector<uint32_t>& targets,
                        float reach);
    // Whether the actor's copy here took a blow within the link's slack of `moment`.
    static bool StruckLately(const Character& actor, const Moment& moment);
    // Whether the flight may still report at `nowMs`, where it now flies.
    static bool Flies(Flight& flight, uint32_t actorId, int64_t nowMs);
    Actor& ActorOf(uint32_t actorId);
    // Drops the actors gone, before a new one is kept.
    void Prune();

    static constexpr size_t kPruneSlack = 16;
    static constexpr size_t kLaunchedKept = 4;
    static constexpr size_t kChargedKept = 64;
    // Projectiles in flight kept for each actor: a few volleys and lingering areas.
    static constexpr size_t kFlightsKept = 32;
    // Whom one wave strikes at most: more than its radius holds.
    static constexpr size_t kStruckKept = 256;

    std::unordered_map<uint32_t, Actor> actors;
    size_t prunedAt = 0;
};

} // namespace GAME
