// What a client's actors do with their skills is the server's to judge, as its copies of them
// could. A client's machine decides its hero's hits, but the server strikes them only as a use of
// the skill his copy here could make.
//
// A use is what a swing or a cast lands: its hits (88: the result's hit iteration counts them
// from 1), or the projectiles they launch (97), as many as the skill's animation holds hit
// moments (and a hit launches projectiles). A part the client says is a use's first, or one that
// no use under way has room for, starts a use, and only a use that could start does: the skill
// learnt, its actor's mana there (below), and its time come. Each use is owed in time, one debt
// for the skill (its cooldown, or the time to its first hit) and one for the actor's body, which
// swings one use at a time whatever the skill (the time to its first hit at his speed now: a
// swing cut short for another lands no sooner). A use is taken while its debts fall due within
// the link's slack, so results a link bunched are taken and a client sending sixty a second is
// held to what his hero swings. Whatever the client's hit iteration says, the server makes it 1
// for a use's first part and more for the others before it strikes and tells every machine, so
// each use pays its mana and cooldown once, on every machine alike. A report (88 with no hit of
// a swing: what a projectile or a pulse reached) charges nothing, but is taken only for what a
// part taken here set going. A projectile a shot of its skill launched (Launched) reports while the
// server's own copy of it flies or pulses, and a link's slack after it lands, no farther than the
// skill reaches from where it flies, and no more often than one projectile of the skill makes
// (its hit, its explosion, its fragments', what a piercing one passes through, an area's pulses,
// its modifiers' alike). A pulse (TakePulse) opens at a skill's state (100, Switched), which the
// server carries out whatever it says: an aura is on from a use of it that could come then, as a
// hit is judged, until its state or its time ends it, and pulses once an interval around where its
// hero stands; a wave spreads from where he stood at such a use, or, armed so, at a blow his copy
// here took lately, once each cooldown, and strikes each target its front passes once while it
// runs. So a report of a skill unlearnt, or with nothing of its own in flight or pulsing, strikes
// nothing. A skill's reports come at most eight a second of the game, sixteen at once; a swing has
// none.
//
// Time is the claims' clock (ClaimedPlaces): the server's game time, or, where the server ran
// behind the wall, the game time its clients ran meanwhile. A held link (or a stopped server)
// hands up at once what its client sent over a silence, so a message of the run that ends a
// silence of a second or more, read within that silence of the run's start, is counted from the
// silence's start: its debts may have fallen due back then. Standing idle while his link still
// speaks earns him nothing but the slack, which is his link's: a second for its jitter, a quarter
// for his frames catching up their pace, and the round trip the server measured on it, for a
// message lost and sent again holds back what he sent after it, which then comes faster than he
// made it.
//
// Mana is the copy's here, which the server charges by the same rule as every machine. The
// client saw it less lately: what was charged within the slack may not have reached it yet, and
// what its copy regained while the server ran behind is not regained here; by that much a use may
// find the copy short.
//
// A roll is never the client's to choose. A result strikes nothing on its machine before the
// server's word, so the server deals its roll: each result taken here strikes with a seed the
// server draws, which every machine hears with it, and what the client's result carried counts for
// nothing. A projectile or a spawn is carried out on its machine the moment it is made, so it
// carries its roll: the next seed of a stream both that machine and the server start from the
// actor's id, which moves on only for such a part taken here (Deal): whatever is refused, for any
// reason, moves it not, so no message burns a seed to skip a bad roll. His machine's stream moved
// for a refused one all the same, so the server tells it where its own stands (Untold); until it
// hears, only his projectiles and spawns are refused, never his swings. A weapon lends its damage
// only in its wielder's hands: a message naming another's is refused, but for the one a
// projectile of his still carries after a change of hands.
#include "multiplayer/SkillUses.h"

#include "characters/CharAttributeType.h"
#include "characters/Character.h"
#include "characters/CharacterBio.h"
#include "combat/CombatManager.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/SessionClock.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "items/Weapon.h"
#include "multiplayer/ClaimedPlaces.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "multiplayer/PlayerManagerServer.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "world/ProjectileBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace GAME {

namespace {

constexpr const char* kNotLearnt = "uses a skill its actor has not learnt";
constexpr const char* kTooSoon = "uses a skill sooner than its actor can";
constexpr const char* kNoMana = "uses a skill its actor has not the mana for";
constexpr const char* kTooManyReports = "reports faster than its skill strikes";
constexpr const char* kNotMade = "reports what its skill did not make";

// The server's copy of the actor's projectile; null once it landed or for any other object.
const ProjectileBase* CopyOf(uint32_t projectileId, uint32_t actorId)
{
    const auto* copy = projectileId != 0
                           ? ObjectManager::Instance().GetObject<ProjectileBase>(projectileId)
                           : nullptr;
    return copy != nullptr && !copy->IsDeleted() && copy->GetInfo().ownerId == actorId ? copy
                                                                                       : nullptr;
}

} // namespace

SkillUses::Moment SkillUses::MomentOf(int fromHost)
{
    Moment moment;
    PlayerManagerServer* players =
        gGameEngine != nullptr ? gGameEngine->GetPlayerManagerServer() : nullptr;
    if (players == nullptr)
        return moment;
    ClaimedPlaces& places = players->GetClaimedPlaces();
    ConnectionManager& link = gEngine->GetNetworkConnectionManager();
    moment.nowMs = int64_t(places.Now());
    moment.slackMs =
        places.SlackMs() + places.GameMsOfWall(link.GetTripMs(fromHost) + SessionClock::kMaxLagMs);
    // What a held link hands up at once was sent over the silence before it.
    moment.fromMs = moment.nowMs - places.GameMsOfWall(link.GetSilenceMs(fromHost));
    moment.lagMs = std::max<int64_t>(moment.nowMs - int64_t(gEngine->GetGameTime()), 0);
    moment.lateMs = places.LinkSlackMs(fromHost);
    return moment;
}

bool SkillUses::IsDealt(uint32_t actorId, uint32_t seed)
{
    SkillSeedStream next = ActorOf(actorId).seeds;
    return next.Next() == seed;
}

bool SkillUses::Untold(uint32_t actorId, uint32_t seed, uint32_t& state)
{
    Actor& uses = ActorOf(actorId);
    state = uses.seeds.GetState();
    if (!IsDealt(actorId, seed) && uses.told == state)
        return false;
    uses.told = state;
    return true;
}

bool SkillUses::SeedOf(const NetPacket& packet, uint32_t& actorId, uint32_t& seed)
{
    if (const auto* shot = dynamic_cast<const CreateProjectileConfigCmdPacket*>(&packet))
        seed = shot->seed;
    else if (const auto* spawn = dynamic_cast<const SpawnObjectConfigCmdPacket*>(&packet))
        seed = spawn->lastValue;
    else
        return false;
    actorId = static_cast<const ActorCommandPacket&>(packet).actorId.GetId();
    return true;
}

bool SkillUses::Wields(Character& actor, uint32_t weaponId) const
{
    if (weaponId == 0 || ObjectManager::Instance().GetObject<Weapon>(weaponId) == nullptr)
        return true;
    const SkillManager& skills = actor.GetSkillManager();
    if (weaponId == skills.GetRightHandWeapon() || weaponId == skills.GetLeftHandWeapon())
        return true;
    const auto found = actors.find(actor.GetObjectId());
    return found != actors.end() &&
           std::find(found->second.launched.begin(), found->second.launched.end(), weaponId) !=
               found->second.launched.end();
}

bool SkillUses::Pay(Due& due, const Moment& moment, int64_t costMs, int64_t toleranceMs)
{
    if (due > moment.nowMs + toleranceMs)
        return false;
    due = std::max(due, moment.fromMs) + costMs;
    return true;
}

bool SkillUses::HasMana(const Actor& uses, Character& actor, float cost, const Moment& moment)
{
    float unseen = 0.0f;
    for (const auto& [ms, amount] : uses.charged)
        if (ms >= moment.nowMs - moment.slackMs)
            unseen += amount;
    CharacterBio& bio = actor.GetCharacterBio();
    const float seconds = float(moment.slackMs + moment.lagMs) * 0.001f;
    const float regained = bio.GetManaRegenValue(bio.GetAttribute(CharAttribute_ManaRegen),
                                                 bio.GetModifier(CharAttribute_ManaRegen), seconds);
    const float margin = unseen + (std::isfinite(regained) ? std::max(regained, 0.0f) : 0.0f);
    return bio.GetManaAfterDrain() + margin >= cost;
}

const char* SkillUses::Start(Actor& uses, Ledger& ledger, Character& actor, const Skill& skill,
                             uint32_t parts, int32_t& hitIteration, const Moment& moment)
{
    if (skill.GetCurrentLevel() == 0)
        return kNotLearnt;
    const SkillUseTiming timing = skill.GetUseTiming();
    const int64_t swingMs = std::max(int64_t(timing.firstHitMs), kFrameMs);
    // Every cooldown ended since its last use ends this one's debt too.
    const uint32_t refreshes = actor.GetSkillManager().GetCooldownRefreshes();
    if (refreshes != ledger.refreshes)
        ledger.uses = std::min(ledger.uses, ledger.startMs + ledger.swingMs);
    ledger.refreshes = refreshes;
    const bool swings = timing.firstHitMs > 0.0f;
    if (ledger.uses > moment.nowMs + moment.slackMs ||
        (swings && uses.body > moment.nowMs + moment.slackMs))
        return kTooSoon;
    if (timing.manaCost > 0.0f && !HasMana(uses, actor, timing.manaCost, moment))
        return kNoMana;
    Pay(ledger.uses, moment, std::max(swingMs, int64_t(timing.cooldownMs)), moment.slackMs);
    if (swings)
        Pay(uses.body, moment, swingMs, moment.slackMs);
    if (timing.manaCost > 0.0f) {
        std::erase_if(uses.charged, [&](const auto& charge) {
            return charge.first < moment.nowMs - moment.slackMs;
        });
        if (uses.charged.size() >= kChargedKept)
            uses.charged.erase(uses.charged.begin());
        uses.charged.emplace_back(moment.nowMs, timing.manaCost);
    }
    ledger.left = std::max(timing.hits, 1u) * std::max(parts, 1u) - 1;
    ledger.hit = 1;
    ledger.startMs = moment.nowMs;
    ledger.swingMs = swingMs;
    ledger.openUntilMs = ledger.uses + moment.slackMs;
    hitIteration = 1;
    return nullptr;
}

const char* SkillUses::Count(Actor& uses, Ledger& ledger, Character& actor, const Skill& skill,
                             Part part, uint32_t shots, int32_t& hitIteration, const Moment& moment)
{
    if (part == Part::Report) {
        if (!Pay(ledger.reports, moment, kReportMs, moment.slackMs + kReportBurst * kReportMs))
            return kTooManyReports;
        hitIteration = 0;
        return nullptr;
    }
    if (hitIteration != 1 && ledger.left > 0 && moment.nowMs <= ledger.openUntilMs) {
        --ledger.left;
        hitIteration = part == Part::Shot ? 0 : ++ledger.hit;
        return nullptr;
    }
    return Start(uses, ledger, actor, skill, part == Part::Shot ? shots : 1, hitIteration, moment);
}

const char* SkillUses::Take(Character& actor, const Skill& skill, uint32_t reference, Part part,
                            uint32_t shots, uint32_t weaponId, int32_t& hitIteration,
                            const Moment& moment)
{
    Actor& uses = ActorOf(actor.GetObjectId());
    if (const char* why =
            Count(uses, uses.skills[reference], actor, skill, part, shots, hitIteration, moment))
        return why;
    if (part == Part::Shot && ObjectManager::Instance().GetObject<Weapon>(weaponId) != nullptr &&
        std::find(uses.launched.begin(), uses.launched.end(), weaponId) == uses.launched.end()) {
        if (uses.launched.size() >= kLaunchedKept)
            uses.launched.erase(uses.launched.begin());
        uses.launched.push_back(weaponId);
    }
    return nullptr;
}

void SkillUses::Deal(uint32_t actorId)
{
    ActorOf(actorId).seeds.Next();
}

void SkillUses::Launched(uint32_t actorId, uint32_t reference, uint32_t projectileId,
                         const WorldVec3& from, uint32_t reports, const Moment& moment)
{
    std::vector<Flight>& flights = ActorOf(actorId).flights;
    std::erase_if(flights, [&](Flight& flight) { return !Flies(flight, actorId, moment.nowMs); });
    if (flights.size() >= kFlightsKept)
        flights.erase(flights.begin());
    flights.push_back({reference, projectileId, from, moment.nowMs + moment.slackMs, reports});
}

bool SkillUses::Flies(Flight& flight, uint32_t actorId, int64_t nowMs)
{
    if (const ProjectileBase* copy = CopyOf(flight.projectileId, actorId))
        flight.at = copy->GetCoords().GetPosition();
    else if (nowMs > flight.untilMs)
        return false;
    return flight.reports > 0;
}

bool SkillUses::Reaches(std::span<const WorldVec3> from, const std::vector<uint32_t>& targets,
                        float reach)
{
    const World* world = gEngine->GetWorld();
    const auto reaches = [&](uint32_t target) {
        const auto* character = ObjectManager::Instance().GetObject<Character>(target);
        if (character == nullptr)
            return true;
        return world != nullptr && std::any_of(from.begin(), from.end(), [&](const WorldVec3& at) {
                   return world->GetRegionById(at.GetRegionId()) != nullptr &&
                          world->GetDistance(character->GetCoords().GetPosition(), at) -
                                  character->GetExtents() <=
                              reach;
               });
    };
    return std::all_of(targets.begin(), targets.end(), reaches);
}

SkillUses::Flight* SkillUses::InFlight(Actor& uses, Character& actor, const Skill& skill,
                                       uint32_t reference, const std::vector<uint32_t>& targets,
                                       float reach, int64_t nowMs)
{
    // A projectile carries the modifiers of the skill that launched it, which report its hits too.
    const SkillManager& skills = actor.GetSkillManager();
    const auto carries = [&](const Flight& flight) {
        if (flight.reference == reference)
            return true;
        const Skill* launcher = skills.GetSkill(skills.GetSkillIdFromReference(flight.reference));
        return launcher != nullptr &&
               std::ranges::find(launcher->GetModifiers(), skill.GetObjectId()) !=
                   launcher->GetModifiers().end();
    };
    for (Flight& flight : uses.flights) {
        if (carries(flight) && Flies(flight, actor.GetObjectId(), nowMs) &&
            Reaches({&flight.at, 1}, targets, reach))
            return &flight;
    }
    return nullptr;
}

const char* SkillUses::TakeReport(Character& actor, const Skill& skill, uint32_t reference,
                                  const std::vector<uint32_t>& targets, float reach,
                                  int32_t& hitIteration, const Moment& moment)
{
    if (skill.GetCurrentLevel() == 0)
        return kNotMade;
    Flight* flight = InFlight(ActorOf(actor.GetObjectId()), actor, skill, reference, targets, reach,
                              moment.nowMs);
    if (flight == nullptr)
        return kNotMade;
    const char* why = Take(actor, skill, reference, Part::Report, 1, 0, hitIteration, moment);
    if (why == nullptr)
        --flight->reports;
    return why;
}

void SkillUses::Switched(Character& actor, const Skill& skill, uint32_t reference,
                         const SkillPulse& pulse, bool on, bool answers, const Stands& from,
                         const Moment& moment)
{
    Actor& uses = ActorOf(actor.GetObjectId());
    Ledger& ledger = uses.skills[reference];
    const int64_t lifeMs = std::max(pulse.lifeMs, 0);
    if (!on) {
        ledger.on = false;
        return;
    }
    if (pulse.kind == SkillPulse::Kind::Answer && answers) {
        // Only an armed answer, to a blow the server's copy of him took, once each cooldown.
        if (ledger.on && skill.GetCurrentLevel() != 0 && StruckLately(actor, moment) &&
            Pay(ledger.pulses, moment, std::max<int64_t>(pulse.intervalMs, kFrameMs),
                moment.slackMs))
            ledger.wave = Wave{from, moment.nowMs + lifeMs, {}};
        return;
    }
    int32_t hit = 1;
    if (Count(uses, ledger, actor, skill, Part::Hit, 1, hit, moment) != nullptr)
        return;
    if (pulse.kind == SkillPulse::Kind::Wave) {
        ledger.wave = Wave{from, moment.nowMs + lifeMs, {}};
        return;
    }
    ledger.on = true;
    ledger.onUntilMs = pulse.kind == SkillPulse::Kind::Aura && lifeMs > 0
                           ? moment.nowMs + lifeMs
                           : std::numeric_limits<int64_t>::max();
}

bool SkillUses::Pulses(const Ledger& ledger, const SkillPulse& pulse,
                       const std::vector<uint32_t>& targets, const Stands& from, float reach,
                       const Moment& moment)
{
    // What was made a link's slack ago may be read now.
    const int64_t madeMs = moment.nowMs - moment.lateMs;
    // An aura pulses where he stands while on.
    if (pulse.kind == SkillPulse::Kind::Aura)
        return ledger.on && madeMs <= ledger.onUntilMs && Reaches(from, targets, reach);
    // A wave from where it started, at each target once while its front runs.
    const std::optional<Wave>& wave = ledger.wave;
    const auto struck = [&](uint32_t target) {
        return std::ranges::find(wave->struck, target) != wave->struck.end();
    };
    return wave && madeMs <= wave->untilMs && !std::ranges::any_of(targets, struck) &&
           wave->struck.size() + targets.size() <= kStruckKept &&
           Reaches(wave->from, targets, reach);
}

const char* SkillUses::TakePulse(Character& actor, const Skill& skill, uint32_t reference,
                                 const SkillPulse& pulse, const std::vector<uint32_t>& targets,
                                 const Stands& from, float reach, int32_t& hitIteration,
                                 const Moment& moment)
{
    Actor& uses = ActorOf(actor.GetObjectId());
    const auto found = uses.skills.find(reference);
    if (skill.GetCurrentLevel() == 0 || found == uses.skills.end() ||
        !Pulses(found->second, pulse, targets, from, reach, moment))
        return kNotMade;
    Ledger& ledger = found->second;
    const bool aura = pulse.kind == SkillPulse::Kind::Aura;
    Due next = ledger.pulses;
    if (aura && !Pay(next, moment, std::max<int64_t>(pulse.intervalMs, kFrameMs), moment.slackMs))
        return kTooManyReports;
    if (const char* why = Take(actor, skill, reference, Part::Report, 1, 0, hitIteration, moment))
        return why;
    if (aura)
        ledger.pulses = next;
    else
        ledger.wave->struck.insert(ledger.wave->struck.end(), targets.begin(), targets.end());
    return nullptr;
}

bool SkillUses::StruckLately(const Character& actor, const Moment& moment)
{
    const CombatManager& combat = actor.GetCombatManager();
    return combat.GetCombatState() == CombatManager_State_UnderAttack &&
           CombatManager::kCombatTimeMs - combat.GetRemainingCombatTime() <= moment.lateMs;
}

void SkillUses::Tend(int64_t nowMs, const ClaimedPlaces& places)
{
    for (auto& [id, uses] : actors) {
        if (uses.flights.empty())
            continue;
        const uint32_t actorId = id;
        const int64_t slackMs = places.LinkSlackMs(ConnectionManager::HostOfId(actorId));
        std::erase_if(uses.flights, [&](Flight& flight) {
            if (CopyOf(flight.projectileId, actorId) != nullptr)
                flight.untilMs = nowMs + slackMs;
            return !Flies(flight, actorId, nowMs);
        });
    }
}

SkillUses::Actor& SkillUses::ActorOf(uint32_t actorId)
{
    auto found = actors.find(actorId);
    if (found != actors.end())
        return found->second;
    if (actors.size() >= 2 * prunedAt + kPruneSlack)
        Prune();
    Actor fresh;
    fresh.seeds = SkillSeedStream(actorId);
    return actors.emplace(actorId, std::move(fresh)).first->second;
}

void SkillUses::ForgetHost(int host)
{
    std::erase_if(actors, [host](const auto& entry) {
        return ConnectionManager::HostOfId(entry.first) == host;
    });
}

void SkillUses::Prune()
{
    std::erase_if(actors, [](const auto& entry) {
        return ObjectManager::Instance().GetObject<Character>(entry.first) == nullptr;
    });
    prunedAt = actors.size();
}

} // namespace GAME
