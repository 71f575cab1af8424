/*
 * Raises rings of wall characters around the caster or a point and takes them down again. The
 * controlling side computes free spots in PlaceRings, gives each a fresh id and sends them with
 * SendSpawnObject. SkillSpawnObject runs on the message: it checks the list, pays the cost,
 * releases the previous walls and spawns the new ones, whose ids it keeps in walls. Update counts
 * the walls' time to live down and, once it runs out, sends an empty spawn message. StopSkill
 * takes the walls down directly.
 */
#include "skills/Skill_DefensiveWall.h"

#include "characters/Character.h"
#include "core/RandomUniform.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/PathFinder.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "skills/SkillProfile.h"
#include "skills/SkillServicesBase.h"
#include "skills/SkillWorldQueries.h"

#include <cmath>
#include <numbers>

namespace GAME {

GAME_IMPLEMENT_CLASS(Skill_DefensiveWall, SkillActivated);

namespace {
constexpr float kWallRadius = 1.0f;
const Vec3 kWallUp(0.0f, 1.0f, 0.0f);

float ToRadians(float degrees)
{
    // For example, 90 degrees gives pi/2.
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// The centre moved out by `radius` along x, then turned about it by `twist` degrees.
WorldCoords RingStart(const WorldCoords& centre, float radius, float twist)
{
    // For example, radius 3 and twist 15 put the start 3 units out along x from the centre, then
    // turned 15 degrees about the vertical through the centre.
    WorldCoords start = centre;
    WorldVec3 position = centre.GetPosition();
    position.TranslateInRegion(Vec3(radius, 0.0f, 0.0f));
    start.SetPosition(position);
    start.RotateAroundPoint(centre.GetPosition(), ToRadians(twist), kWallUp);
    return start;
}
} // namespace

Skill_DefensiveWall::Skill_DefensiveWall()
{
    SetPrimary(false);
    SetSecondary(true);
    SetRepeatable(false);
    SetSkillType(SkillType_UseAtOnce);
}

Skill_DefensiveWall::~Skill_DefensiveWall() = default;

void Skill_DefensiveWall::PreLoadResources()
{
    SkillActivatedSpell::PreLoadResources();
    PreLoadPet();
}

SkillTargetScope Skill_DefensiveWall::GetTargetScope() const
{
    SkillTargetScope scope = SkillActivatedSpell::GetTargetScope();
    scope.spawnsAtHit = true;
    return scope;
}

uint32_t Skill_DefensiveWall::GetSpawnCount() const
{
    // This is an upper bound. PlaceRings skips blocked slots, so a cast may place fewer walls.
    return GetWallsPerRing() * GetRings();
}

uint32_t Skill_DefensiveWall::GetWallsPerRing() const
{
    const float spacing = GetSkillProfile().GetSpawnObjectsSpacingAngle();
    // The negated test also catches NaN, which a plain spacing <= 0 test would let through to the
    // division.
    if (!(spacing > 0.0f)) {
        // Logged once: the record is read every cast.
        if (!spacingLogged)
            gEngine->Log(1, "Wall spacing (%g) of (%s) places no walls", spacing,
                         GetObjectName().c_str());
        spacingLogged = true;
        return 0;
    }
    // For example, spacing 30 gives 12 walls, 25 gives 14.4, truncated to 14, and 0.5 gives 720,
    // capped at kMaxPerRing.
    const float perRing = 360.0f / spacing;
    return perRing >= static_cast<float>(kMaxPerRing) ? kMaxPerRing
                                                      : static_cast<uint32_t>(perRing);
}

uint32_t Skill_DefensiveWall::GetRings() const
{
    // The ring count is capped at kMaxRings whatever the record gives for the level.
    return std::min(GetSkillProfile().GetSpawnObjectsNumberOfRings(GetCurrentLevel()), kMaxRings);
}

void Skill_DefensiveWall::PlaceRings(const WorldCoords& centre, std::vector<WorldCoords>& coords,
                                     std::vector<uint32_t>& ids)
{
    const SkillProfile& data = GetSkillProfile();
    const uint32_t perRing = GetWallsPerRing();
    // With no walls in a ring, no rings are walked either.
    const uint32_t rings = perRing == 0 ? 0 : GetRings();
    const float spacing = data.GetSpawnObjectsSpacingAngle();
    float radius = data.GetSpawnObjectsDistanceInnerCircle();
    float twist = 0.0f;
    // current walks each ring: it starts at the ring's start point and turns by spacing about the
    // centre after every slot, filled or not.
    WorldCoords current = RingStart(centre, radius, twist);
    const World* world = gEngine->GetWorld();
    RandomUniform& random = GameEngine::Get().GetRandomGen();
    ObjectManager& objects = ObjectManager::Instance();
    for (uint32_t ring = 0; ring < rings; ++ring) {
        for (uint32_t i = 0; i < perRing; ++i) {
            std::vector<WorldVec3> free;
            // A slot is used only when the path finder finds a free point there. The wall goes to
            // the first free point, dropped to the floor, with a random facing turned about its
            // own spot.
            if (PathFinder::Instance().FillPointSet(world, current.GetPosition(), {kWallRadius},
                                                    free) > 0) {
                WorldCoords wall = current;
                wall.RotateAroundPoint(current.GetPosition(),
                                       ToRadians(random.FGenerate(0.0f, 360.0f)), kWallUp);
                WorldVec3 position = free.front();
                position.TranslateToFloor(Vec3());
                wall.SetPosition(position);
                coords.push_back(wall);
                // Each placed wall gets its id at once, so coords and ids stay index-aligned.
                ids.push_back(objects.CreateObjectID());
            }
            current.RotateAroundPoint(centre.GetPosition(), ToRadians(spacing), kWallUp);
        }
        // Each next ring is pushed out by the increment and staggered by half a spacing. With
        // spacing 30, ring 0 uses 0, 30, 60 degrees and so on, and ring 1 uses 15, 45, 75.
        twist += spacing * 0.5f;
        radius += data.GetSpawnObjectsDistanceIncrement();
        current = RingStart(centre, radius, twist);
    }
}

void Skill_DefensiveWall::ActivateNow(Character& owner, const Name& /*callback*/, uint32_t targetId,
                                      const WorldVec3& point)
{
    SkillServicesBase* services = ServicesOf(*this);
    if (services == nullptr)
        return;
    WorldCoords centre = owner.GetCoords();
    // Only a Normal-type cast centres on the given point. The constructor sets UseAtOnce, so by
    // default the walls ring the caster.
    if (GetSkillType() == SkillType_Normal)
        centre.SetPosition(point);
    std::vector<WorldCoords> coords;
    std::vector<uint32_t> ids;
    PlaceRings(centre, coords, ids);
    // Nothing is sent when no slot was free, so no cost or cooldown is taken.
    if (ids.empty())
        return;
    services->SendSpawnObject(GetObjectId(), centre, targetId, coords, ids,
                              static_cast<uint32_t>(GameEngine::Get().GetRandomSeed()));
    // The timer runs only on the side that sent the cast. A time to live of zero or less leaves
    // the walls standing until the next cast or a stop.
    wallTimeLeft = GetSkillProfile().GetSpawnObjectTimeToLive(GetCurrentLevel());
    wallsTimed = wallTimeLeft > 0;
    PrimaryActivateSecondarySkills(owner, 0, {}, centre.GetPosition());
}

void Skill_DefensiveWall::SkillSpawnObject(Character& owner, const WorldCoords& origin,
                                           uint32_t /*targetId*/,
                                           const std::vector<WorldCoords>& coords,
                                           const std::vector<uint32_t>& ids, uint32_t seed)
{
    // Returns early when IsSpawnListRefused rejects the list's size against GetSpawnCount, before
    // anything is paid or spawned.
    if (IsSpawnListRefused(ids.size(), GetSpawnCount(), "walls"))
        return;
    // Cost, cooldown, sound and effect apply only to a real cast; the empty release message from
    // Update skips them.
    if (!ids.empty()) {
        SubtractManaCost();
        StartCooldown();
        PlayHitSound(origin.GetPosition());
        CreateTargetFx(origin);
    }
    // The previous cast's walls always come down before the new ones go up, so one cast's walls
    // stand at a time.
    ReleaseWalls(owner);
    for (size_t i = 0; i < ids.size(); ++i) {
        // Ids already in use are skipped.
        if (IsFreeSpawnId(ids[i]))
            SpawnWall(owner, SpawnPlace(coords, i, origin), ids[i], seed);
    }
    ActivateSecondarySkills(owner, 0, ids, origin.GetPosition());
}

void Skill_DefensiveWall::SpawnWall(Character& caster, const WorldCoords& where, uint32_t id,
                                    uint32_t /*seed*/)
{
    const std::string& record = GetSkillProfile().GetSpawnObject(GetCurrentLevel());
    auto* wall = ObjectManager::Instance().CreateObjectFromFile<Character>(record, id);
    if (wall == nullptr) {
        gEngine->Log(1, "Failed to spawn wall object (%s)", record.c_str());
        return;
    }
    wall->SetTeam(caster.GetTeam());
    wall->JoinMe(caster.GetObjectId(), -1, false);
    if (World* world = gEngine->GetWorld())
        world->AddEntity(wall, where, false);
    // Until its first update the wall has no controller to be killed through.
    if (!wall->HasDoneInitialUpdate())
        wall->InitialUpdate();
    // Only successfully created walls are recorded for release.
    walls.push_back(id);
}

void Skill_DefensiveWall::ReleaseWalls(Character& /*caster*/)
{
    // Clearing releaseSent lets Update send a release again for the next cast's walls.
    releaseSent = false;
    bool soundPlayed = false;
    // The list is moved out and cleared, so walls is already empty before any wall is killed.
    const std::vector<uint32_t> released = std::move(walls);
    walls.clear();
    ObjectManager& objects = ObjectManager::Instance();
    for (uint32_t id : released) {
        // Walls that no longer exist are skipped. The deactivate sound plays once, at the first
        // wall still present.
        const Character* wall = objects.GetObject<Character>(id);
        if (wall == nullptr)
            continue;
        if (!soundPlayed)
            PlayDeactivateSound(wall->GetCoords().GetPosition());
        soundPlayed = true;
        KillThroughController(id);
    }
}

void Skill_DefensiveWall::Update(Character& owner, int32_t elapsedMs)
{
    SkillActivatedSpell::Update(owner, elapsedMs);
    SkillServicesBase* services = ServicesOf(*this);
    if (services == nullptr || walls.empty())
        return;
    // The release goes out once, when the time left drops below 1. For example, 500 ms left and a
    // 600 ms frame gives -100.
    wallTimeLeft -= elapsedMs;
    if (wallTimeLeft >= 1 || !wallsTimed || releaseSent)
        return;
    releaseSent = true;
    // An empty spawn message carries the release, so the walls come down through SkillSpawnObject
    // like any cast.
    services->SendSpawnObject(GetObjectId(), owner.GetCoords(), 0, {}, {}, 0);
    PrimaryStopSecondarySkills(owner);
}

void Skill_DefensiveWall::StopSkill(Character& owner)
{
    // Stopping takes the walls down at once, without sending a message.
    ReleaseWalls(owner);
    PrimaryStopSecondarySkills(owner);
}

} // namespace GAME
