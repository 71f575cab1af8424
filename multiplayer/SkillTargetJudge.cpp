#include "multiplayer/SkillTargetJudge.h"

#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/Npc.h"
#include "characters/Player.h"
#include "characters/TeamManager.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "engine/WorldVec3.h"
#include "game/GameEngine.h"
#include "multiplayer/ClientHoldings.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "multiplayer/PlayerManagerServer.h"
#include "multiplayer/SkillUses.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace GAME {

namespace {

constexpr const char* kNoSkill = "uses a skill its actor lacks";
constexpr const char* kRefusedTarget = "names a target its skill may not take";
constexpr const char* kTooMany = "names more targets than its skill takes";
constexpr const char* kFarSpawn = "spawns beyond its skill's reach";
constexpr const char* kOtherSpawn = "spawns what its skill does not";
constexpr const char* kOtherLaunch = "launches what its skill does not";
constexpr const char* kNoPet = "sends at a foe what is no pet of its hero's";
constexpr const char* kFarJump = "moves its caster beyond its skill's reach";
constexpr const char* kOtherSwing = "says its swing is of another kind";
constexpr const char* kOtherSeed = "names a seed its actor was not dealt";
constexpr const char* kOtherWeapon = "strikes with a weapon its actor does not wield";
constexpr const char* kLongList = "names more targets than its skill's reach holds";
constexpr const char* kNothing = "strikes nothing";

Character* FindCharacter(uint32_t id)
{
    return id != 0 ? ObjectManager::Instance().GetObject<Character>(id) : nullptr;
}

// A character that queries find: a town's people are never targets.
bool IsTargetable(const Character& character)
{
    return DynamicCast<Npc>(&character) == nullptr;
}

// The server's ledger of its clients' uses; null where no server services run.
SkillUses* Uses()
{
    PlayerManagerServer* players =
        gGameEngine != nullptr ? gGameEngine->GetPlayerManagerServer() : nullptr;
    return players != nullptr ? &players->GetSkillUses() : nullptr;
}

// Why the projectile or spawn of `actor`'s may not be carried out for its seed: each must be his
// stream's next, which only such a part taken takes (SkillUses::Deal).
const char* CutSeed(SkillUses* uses, const Character* actor, uint32_t seed)
{
    return uses != nullptr && actor != nullptr && !uses->IsDealt(actor->GetObjectId(), seed)
               ? kOtherSeed
               : nullptr;
}

} // namespace

SkillTargetJudge::SkillTargetJudge(uint32_t actorId, uint32_t reference, Use use)
    : actor(FindCharacter(actorId))
{
    if (actor == nullptr)
        return;
    SkillManager& skills = actor->GetSkillManager();
    skill = skills.GetSkill(skills.GetSkillIdFromReference(reference));
    if (skill == nullptr)
        return;
    scope = skill->GetTargetScope();
    // What a use names before its result (a projectile's aim, a spawn, a target chosen) may lie
    // as far as any use of the skill reaches: a swing's target is chased into its cone.
    if (use == Use::Other) {
        scope.reach = std::max(scope.reach, skill->GetAreaReach());
        scope.count = 0;
    }
}

bool SkillTargetJudge::IsOnSide(const Character& target) const
{
    const TeamManager* teams = GameEngine::Get().GetTeamManager();
    if (teams == nullptr)
        return false;
    const Team own = actor->GetTeam();
    const Team other = target.GetTeam();
    // Nobody is his own foe.
    const bool foe = &target != actor && teams->IsFoe(own, other);
    const bool friendly = teams->IsFriend(own, other);
    switch (scope.side) {
    case SkillTargetScope::Side::Foes:
        return foe;
    case SkillTargetScope::Side::Friends:
        return friendly;
    case SkillTargetScope::Side::Either:
        break;
    }
    return foe || friendly;
}

WorldVec3 SkillTargetJudge::SaidPlace() const
{
    const PlayerManagerServer* players = GameEngine::Get().GetPlayerManagerServer();
    return players != nullptr ? players->GetPlayerSaidLocation(actor->GetObjectId()) : WorldVec3();
}

bool SkillTargetJudge::Holds(size_t named) const
{
    const World* world = gEngine->GetWorld();
    if (actor == nullptr || world == nullptr || named <= kGoneSlack)
        return true;
    // More than the world holds at all needs no look round.
    if (named > world->GetEntityCount() + kGoneSlack)
        return false;
    const WorldVec3 at = actor->GetCoords().GetPosition();
    const WorldVec3 said = SaidPlace();
    const float apart =
        world->GetRegionById(said.GetRegionId()) != nullptr ? world->GetDistance(at, said) : 0.0f;
    const float radius = scope.reach + kStrayMargin + actor->GetExtents() + apart;
    // Counted only as far as the list is long, so that a long one costs no more than its reach.
    std::vector<Entity*> near;
    world->GetEntitiesInSphere(near, world->GetRegionById(at.GetRegionId()), at.GetRegionPosition(),
                               std::isfinite(radius) ? radius : 0.0f, Character::classInfo,
                               named - kGoneSlack + 1);
    return named <= near.size() + kGoneSlack;
}

bool SkillTargetJudge::Reaches(const WorldVec3& point) const
{
    const World* world = gEngine->GetWorld();
    return actor != nullptr && world != nullptr &&
           world->GetDistance(point, actor->GetCoords().GetPosition()) - actor->GetExtents() <=
               scope.reach + kLinkMargin;
}

SkillTargetJudge::Verdict SkillTargetJudge::Judge(uint32_t target) const
{
    const Object* named = target != 0 ? ObjectManager::Instance().GetObject(target) : nullptr;
    if (named == nullptr)
        return Verdict::Passed;
    const auto* character = DynamicCast<Character>(named);
    if (actor == nullptr || character == nullptr || !IsTargetable(*character) ||
        !IsOnSide(*character))
        return Verdict::Refused;
    if (!character->IsInWorld() || !character->IsAlive())
        return Verdict::Passed;
    const World* world = gEngine->GetWorld();
    if (world == nullptr)
        return Verdict::Refused;
    const float extents = actor->GetExtents() + character->GetExtents();
    const WorldVec3& at = character->GetCoords().GetPosition();
    float apart = world->GetDistance(at, actor->GetCoords().GetPosition()) - extents;
    // The server's stand-in for a client's player walks where the client said he went, and falls
    // behind while the server is slow: where his last heartbeat put him counts as well.
    const WorldVec3 said = SaidPlace();
    if (world->GetRegionById(said.GetRegionId()) != nullptr)
        apart = std::min(apart, world->GetDistance(at, said) - extents);
    if (apart <= scope.reach + kLinkMargin)
        return Verdict::Taken;
    return apart <= scope.reach + kStrayMargin ? Verdict::Passed : Verdict::Refused;
}

const char* SkillTargetJudge::CutList(std::vector<uint32_t>& targets) const
{
    const char* why = nullptr;
    std::unordered_set<uint32_t> seen;
    size_t taken = 0;
    for (const uint32_t target : targets) {
        // An area's list may name its chosen target twice; it is struck once anyway.
        if (!seen.insert(target).second)
            continue;
        const Verdict verdict = Judge(target);
        if (verdict == Verdict::Refused)
            why = kRefusedTarget;
        if (verdict != Verdict::Taken)
            continue;
        if (scope.count != 0 && taken == scope.count) {
            why = why != nullptr ? why : kTooMany;
            continue;
        }
        targets[taken++] = target;
    }
    targets.resize(taken);
    return why;
}

const char* SkillTargetJudge::CutOne(uint32_t& target) const
{
    const Verdict verdict = Judge(target);
    if (verdict == Verdict::Taken)
        return nullptr;
    target = 0;
    return verdict == Verdict::Refused ? kRefusedTarget : nullptr;
}

const char* SkillTargetJudge::CutTargetResult(int fromHost, NetPacket& packet, bool& kept)
{
    auto& result = static_cast<SkillTargetResultConfigCmdPacket&>(packet);
    const SkillTargetJudge judge(result.actorId.GetId(), result.skillNumber, Use::Result);
    SkillUses* uses = Uses();
    kept = false;
    if (!judge.IsUse())
        return kNoSkill;
    // Refused before any target is looked at: a list longer than the reach holds costs no more.
    if (!judge.Holds(result.targets.size()))
        return kLongList;
    if (uses != nullptr && !uses->Wields(*judge.actor, result.weaponId))
        return kOtherWeapon;
    // A jump lands where its result says: no farther than the skill reaches.
    if (judge.scope.movesCaster && !judge.Reaches(result.origin.GetPosition()))
        return kFarJump;
    // A swing's flag is its weapon's: sent otherwise it would be struck as another kind of hit.
    const char* why = nullptr;
    const SkillTargetScope::Swing swing = judge.scope.swing;
    if (swing != SkillTargetScope::Swing::Any &&
        result.useWeapon != (swing == SkillTargetScope::Swing::Melee)) {
        result.useWeapon = swing == SkillTargetScope::Swing::Melee;
        why = kOtherSwing;
    }
    // A result of no targets strikes nothing, unless its skill acts without one (a jump, a
    // beam's start). One whose targets were all cut goes no further: refused whole where it named
    // one it could not, else a use whose targets went while it travelled, owed all the same.
    const bool named = !result.targets.empty();
    if (!named && !judge.scope.unaimed && !judge.scope.movesCaster)
        return kNothing;
    const char* cut = judge.CutList(result.targets);
    if (cut == nullptr)
        cut = why;
    const bool strikes = !named || !result.targets.empty();
    if (!strikes && cut != nullptr)
        return cut;
    // What it strikes is part of a use the server's copy of the actor could make now, or what a
    // projectile or a pulse such a use set going reached.
    if (uses != nullptr) {
        if (const char* late = judge.TakePart(fromHost, *uses, result))
            return late;
        // Its roll is the server's: every machine, its sender's too, strikes with the word's.
        result.seed = GameEngine::Get().GetRandomSeed();
    }
    kept = strikes;
    return cut;
}

const char* SkillTargetJudge::TakePart(int fromHost, SkillUses& uses,
                                       SkillTargetResultConfigCmdPacket& result) const
{
    const SkillUses::Moment moment = SkillUses::MomentOf(fromHost);
    const uint32_t reference = result.skillNumber;
    if (result.hitIteration > 0 || !scope.reports)
        return uses.Take(*actor, *skill, reference, SkillUses::Part::Hit, scope.shots,
                         result.weaponId, result.hitIteration, moment);
    if (scope.pulse.kind != SkillPulse::Kind::None)
        return uses.TakePulse(*actor, *skill, reference, scope.pulse, result.targets, Stands(),
                              scope.pulse.radius + kLinkMargin, result.hitIteration, moment);
    return uses.TakeReport(*actor, *skill, reference, result.targets, scope.reach + kLinkMargin,
                           result.hitIteration, moment);
}

SkillUses::Stands SkillTargetJudge::Stands() const
{
    return {actor->GetCoords().GetPosition(), SaidPlace()};
}

const char* SkillTargetJudge::CutProjectile(int fromHost, NetPacket& packet, bool& kept)
{
    auto& projectile = static_cast<CreateProjectileConfigCmdPacket&>(packet);
    const SkillTargetJudge judge(projectile.actorId.GetId(), projectile.skillNumber, Use::Other);
    SkillUses* uses = Uses();
    kept = false;
    if (const char* why = CutSeed(uses, judge.actor, projectile.seed))
        return why;
    if (!judge.IsUse())
        return kNoSkill;
    // Only what its skill launches, under an id of the sender's that no object holds: every
    // machine makes it under that id, which another's allocator hands out to something else.
    if (judge.skill->GetLaunchName(projectile.weaponId, projectile.projectileId).empty())
        return kOtherLaunch;
    if (const char* why = ClientHoldings::NewIdRefusal(fromHost, projectile.projectileId))
        return why;
    if (uses != nullptr) {
        if (!uses->Wields(*judge.actor, projectile.weaponId))
            return kOtherWeapon;
        const SkillUses::Moment moment = SkillUses::MomentOf(fromHost);
        if (const char* late = uses->Take(*judge.actor, *judge.skill, projectile.skillNumber,
                                          SkillUses::Part::Shot, judge.scope.shots,
                                          projectile.weaponId, projectile.hitIteration, moment))
            return late;
        uses->Deal(judge.actor->GetObjectId());
        uses->Launched(judge.actor->GetObjectId(), projectile.skillNumber, projectile.projectileId,
                       projectile.origin.GetPosition(), judge.scope.reportsEach, moment);
    }
    kept = true;
    // Without its target it still flies at its point: what it meets is judged as it reports.
    uint32_t target = projectile.target.GetId();
    const char* why = judge.CutOne(target);
    projectile.target = target;
    return why;
}

const char* SkillTargetJudge::CutSpawn(int fromHost, NetPacket& packet, bool& kept)
{
    auto& spawn = static_cast<SpawnObjectConfigCmdPacket&>(packet);
    const SkillTargetJudge judge(spawn.actorId.GetId(), spawn.skillNumber, Use::Other);
    SkillUses* uses = Uses();
    kept = false;
    if (const char* why = CutSeed(uses, judge.actor, spawn.lastValue))
        return why;
    if (!judge.IsUse())
        return kNoSkill;
    // Only what one spawn of the skill makes (a place for each, ClientValues).
    if (judge.scope.spawns == 0 || spawn.spawnIds.size() > judge.scope.spawns)
        return kOtherSpawn;
    for (const uint32_t id : spawn.spawnIds) {
        if (const char* why = ClientHoldings::NewIdRefusal(fromHost, id))
            return why;
    }
    // What it spawns acts where it stands: a pet put beside a far boss would strike it there.
    for (const WorldCoords& where : spawn.spawnCoords) {
        if (!judge.Reaches(where.GetPosition()))
            return kFarSpawn;
    }
    // Its value names a target only when it names a character; a generator's is an index.
    const char* why =
        FindCharacter(spawn.targetId) != nullptr ? judge.CutOne(spawn.targetId) : nullptr;
    // A spawn that makes something at a use's hit is that hit; any other (what an impact or a
    // death leaves, walls let go) comes between uses, as a report does.
    const bool hit = judge.scope.spawnsAtHit && !spawn.spawnIds.empty();
    int32_t hitIteration = 0;
    if (uses != nullptr) {
        if (const char* late = uses->Take(*judge.actor, *judge.skill, spawn.skillNumber,
                                          hit ? SkillUses::Part::Hit : SkillUses::Part::Report, 1,
                                          0, hitIteration, SkillUses::MomentOf(fromHost)))
            return late;
        uses->Deal(judge.actor->GetObjectId());
    }
    kept = true;
    return why;
}

const char* SkillTargetJudge::CutActiveState(int fromHost, NetPacket& packet, bool& kept)
{
    const auto& update = static_cast<const SkillActiveStateUpdateConfigCmdPacket&>(packet);
    kept = true;
    // The skill's state is its actor's machine's to show; what it switches on or sets going may
    // open a pulse.
    const SkillTargetJudge judge(update.actorId.GetId(), update.skillNumber, Use::Other);
    SkillUses* uses = Uses();
    if (uses != nullptr && judge.IsUse() && judge.scope.pulse.kind != SkillPulse::Kind::None)
        uses->Switched(*judge.actor, *judge.skill, update.skillNumber, judge.scope.pulse,
                       update.state.active, update.state.transition, judge.Stands(),
                       SkillUses::MomentOf(fromHost));
    return nullptr;
}

const char* SkillTargetJudge::CutAllyAttack(int fromHost, NetPacket& packet, bool& kept)
{
    auto& request = static_cast<RequestAllyAttackConfigCmdPacket&>(packet);
    // Only a pet of the sender's hero is sent at a foe: his hero himself, or another's pet, is
    // no one his pointing moves.
    const auto* pet = ObjectManager::Instance().GetObject<Monster>(request.actorId.GetId());
    const uint32_t leader = pet != nullptr ? pet->GetLeader() : 0;
    if (ConnectionManager::HostOfId(leader) != fromHost ||
        ObjectManager::Instance().GetObject<Player>(leader) == nullptr) {
        kept = false;
        return kNoPet;
    }
    // A pet chases what its leader points at, however far: its own strikes are judged as
    // results. So the target need only be a foe of the pet.
    SkillTargetJudge judge(0, 0, Use::Other);
    judge.actor = FindCharacter(request.actorId.GetId());
    judge.scope.reach = std::numeric_limits<float>::infinity();
    return judge.CutOne(request.targetId);
}

const char* SkillTargetJudge::CutActivation(int /*fromHost*/, NetPacket& packet, bool& kept)
{
    auto& activation = static_cast<ActivateSkillConfigCmdPacket&>(packet);
    const SkillTargetJudge judge(activation.actorId.GetId(), activation.skillIndex, Use::Other);
    if (!judge.IsUse()) {
        kept = false;
        return kNoSkill;
    }
    uint32_t target = activation.target.GetId();
    const char* why = judge.CutOne(target);
    activation.target = target;
    return why;
}

} // namespace GAME
