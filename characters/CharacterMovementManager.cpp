/*
 * Moves one character along path-finder paths, frame by frame. A move starts in SetNewPathTarget,
 * which takes the path cached by a successful CanMoveTo when its ends match exactly, and otherwise
 * searches anew. Update then refreshes the target, computes a speed that eases off near the end,
 * and advances along the global path. A second, local path steers round the characters ahead, and
 * the result is written to the owner's coordinates. pathPosition and localPosition are shared
 * across these steps: a local position that has a region overrides the path position, for both
 * drawing and resting.
 */
#include "characters/CharacterMovementManager.h"

#include "ai/ControllerBaseCharacter.h"
#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/Player.h"
#include "core/Helpers.h"
#include "core/RandomHelpers.h"
#include "core/WorldHelpers.h"
#include "engine/DebugRenderManager.h"
#include "engine/DynamicObstacle.h"
#include "engine/Engine.h"
#include "engine/OBBox.h"
#include "engine/ObjectManager.h"
#include "engine/Path.h"
#include "engine/PathFinder.h"
#include "engine/PathGenerationParams.h"
#include "engine/Sphere.h"
#include "engine/World.h"

#include <cmath>
#include <vector>

namespace GAME {

namespace {

// How often a moving character looks for others to steer round, in milliseconds.
int32_t NextAvoidanceScan()
{
    // The random spacing keeps movers that started together from scanning for obstacles on the
    // same update.
    return RandomInt(200, 400);
}

} // namespace

CharacterMovementManager::CharacterMovementManager(Character* owner) : owner(owner) {}

CharacterMovementManager::~CharacterMovementManager()
{
    path.reset();
    cachedPath.reset();
    localPath.reset();
}

WorldVec3 CharacterMovementManager::GetPathPosition()
{
    // The path position is filled lazily, so a manager created before its owner is placed takes
    // the position the owner has when first asked.
    if (!pathPosition.HasRegion())
        pathPosition = owner->GetCoords().GetPosition();
    return pathPosition;
}

WorldVec3 CharacterMovementManager::GetRestingPosition()
{
    // The local position has a region only while a detour was walked this frame; MoveDownPath
    // clears it at the start of each step.
    return localPosition.HasRegion() ? localPosition : GetPathPosition();
}

void CharacterMovementManager::SetPathPosition(const WorldVec3& position)
{
    pathPosition = position;
    // Setting both ends the local detour visually: the character appears at the new position at
    // once.
    localPosition = position;
}

void CharacterMovementManager::SetPathPositionNoJump(const WorldVec3& position)
{
    pathPosition = position;
}

void CharacterMovementManager::ClearPath()
{
    step = 0.0f;
    path.reset();
    localPath.reset();
    wayOwed = false;
    arrived = false;
}

void CharacterMovementManager::Reset()
{
    ClearPath();
    SetPathPosition(owner->GetCoords().GetPosition());
}

float CharacterMovementManager::GetDistance(const WorldVec3& a, const WorldVec3& b) const
{
    const World* world = gEngine->GetWorld();
    // Without a world, every distance is infinite, so every "closer than" test fails.
    return world != nullptr ? world->GetDistance(a, b) : INFINITY;
}

bool CharacterMovementManager::AlreadyThere(const WorldVec3& /*from*/, const WorldVec3& to)
{
    const WorldVec3 position = GetPathPosition();
    if (position == to)
        return true;
    const World* world = gEngine->GetWorld();
    // A squared distance under 0.25 means within 0.5 units. The check is measured from the path
    // position; the `from` argument is not used.
    return world != nullptr && world->GetDistanceSquared(position, to) < 0.25f;
}

std::unique_ptr<Path> CharacterMovementManager::FindPath(const WorldVec3& from, const WorldVec3& to,
                                                         bool* owed)
{
    if (owed != nullptr)
        *owed = false;
    World* world = gEngine->GetWorld();
    // Ends closer than 0.01 units, or a NaN distance that fails the `>` test, get no search and no
    // path.
    if (world == nullptr || !(world->GetDistanceSquared(from, to) > 0.0001f))
        return nullptr;
    PathGenerationParams params;
    owner->GetPathGenerationParams(params);
    std::unique_ptr<Path> found = world->FindPath(
        static_cast<int32_t>(owner->GetSize()), from, to, params.vector, params.values[0],
        params.values[1], params.values[2], params.values[3], 30, owner->GetObjectId());
    // Owed is only reported when the search returned nothing, so a found path never carries the
    // flag.
    if (owed != nullptr)
        *owed = found == nullptr && PathFinder::Instance().WasOwed();
    return found;
}

bool CharacterMovementManager::SetNewPathTarget(const WorldVec3& from, const WorldVec3& to,
                                                bool& alreadyThere)
{
    alreadyThere = false;
    if (AlreadyThere(from, to)) {
        alreadyThere = true;
        arrived = true;
        return true;
    }
    arrived = false;
    path.reset();
    localPath.reset();
    wayOwed = false;
    // The cached path is moved out, so it serves a single move; a later call with the same ends
    // searches again.
    if (cachedPath != nullptr && cachedFrom == from && cachedTo == to)
        path = std::move(cachedPath);
    else
        path = FindPath(from, to, &wayOwed);
    // An owed way counts as success with a null path; Update then waits in FindOwedWay instead of
    // walking.
    if (path == nullptr && !wayOwed)
        return false;
    step = 0.0f;
    pathTarget = to;
    // With a path found and the path position already within 0.05 of the target, the character is
    // placed on the target and the path dropped.
    if (path != nullptr && GetDistance(GetPathPosition(), to) < closeEnoughToJump) {
        SetPathPosition(to);
        path.reset();
    } else {
        // The move starts from `from`, and the local position is reset with it, so any detour
        // under way is abandoned.
        SetPathPosition(from);
    }
    // A jump to the target still counts as a success: a path had been found; so does a way owed,
    // which comes once its client's searches allow.
    return true;
}

bool CharacterMovementManager::CanMoveTo(const WorldVec3& from, const WorldVec3& to,
                                         float endTolerance, float maxDetourRatio)
{
    // Within 0.1 of the target there is nothing to test, and no path is cached.
    if (GetDistance(GetPathPosition(), to) < 0.1f)
        return true;
    if (cachedPath != nullptr && cachedFrom == from && cachedTo == to)
        return true;
    std::unique_ptr<Path> found = FindPath(GetPathPosition(), to);
    if (found == nullptr)
        return false;
    const float length = found->GetLength();
    if (length == 0.0f)
        return false;
    if (maxDetourRatio != 0.0f) {
        // Both ends in one place make no detour, whatever way the path takes.
        const float straight = GetDistance(from, to);
        // For example, a straight distance of 10 and a path length of 14 give a ratio of 1.4,
        // which passes a maxDetourRatio of 1.5.
        const float ratio = straight > 0.0f ? length / straight : 1.0f;
        if (ratio > maxDetourRatio)
            return false;
    }
    const WorldVec3 end = found->GetEnd();
    // The path may stop short of the target; it passes only if its end lies within endTolerance. A
    // NaN distance fails here.
    if (!end.HasRegion() || !(GetDistance(end, to) <= endTolerance))
        return false;
    // The path was searched from the path position but is keyed by `from`; SetNewPathTarget reuses
    // it only when called with these exact ends.
    cachedPath = std::move(found);
    cachedFrom = from;
    cachedTo = to;
    return true;
}

WorldVec3 CharacterMovementManager::GetFurthestMoveToPoint(const WorldVec3& point)
{
    return PathFinder::Instance().GetFurthestPoint(static_cast<int32_t>(owner->GetSize()),
                                                   GetPathPosition(), point);
}

WorldVec3 CharacterMovementManager::GetPointAwayFromGoal(const WorldVec3& goal, float distance)
{
    WorldVec3 result = goal;
    if (!(distance > 0.0f))
        return result;
    std::unique_ptr<Path> toGoal = FindPath(GetPathPosition(), goal);
    if (toGoal == nullptr)
        return result;
    const float length = toGoal->GetLength();
    // For example, a path of length 10 and a distance of 3 advance 7 from the start. A distance
    // longer than the whole way leaves the character where it stands.
    if (distance > length) {
        result = GetPathPosition();
    } else {
        Vec3 heading;
        toGoal->Advance(length - distance, result, heading);
    }
    return result;
}

void CharacterMovementManager::UpdatePathPosition(const WorldVec3& point)
{
    const World* world = gEngine->GetWorld();
    // Only a mover whose path position differs from the point by more than 0.5 units is
    // retargeted.
    if (!owner->IsMoving() || world == nullptr ||
        !(world->GetDistanceSquared(GetPathPosition(), point) > 0.25f))
        return;
    bool alreadyThere = false;
    // The new path runs from the given point to the unchanged target; failing to find one stops
    // the character.
    if (!SetNewPathTarget(point, pathTarget, alreadyThere)) {
        owner->CharacterStopMoving();
        return;
    }
    if (alreadyThere) {
        auto* controller =
            ObjectManager::Instance().GetObject<ControllerBaseCharacter>(owner->GetControllerId());
        if (controller != nullptr)
            controller->EndOfPathReached();
    }
}

bool CharacterMovementManager::Update(int32_t ms)
{
    // UpdatePath may retarget toward the attack target, or stop the character, so the moving check
    // is repeated after it.
    if (owner->IsMoving())
        owner->UpdatePath();
    if (!owner->IsMoving()) {
        UpdateCharacterPosition(ms, 2.0f);
        return true;
    }
    // While a way is owed, a false return means the search ran and found nothing, so the caller
    // stops the character.
    if (wayOwed && !FindOwedWay())
        return false;
    if (wayOwed) {
        // It stands where its way starts until the way comes.
        localPosition = WorldVec3();
        direction = Vec3();
        UpdateCharacterPosition(ms, 0.0f);
        return true;
    }
    const float speed = CalculateSpeed();
    CreateLocalPath(ms, speed);
    if (!MoveDownPath(ms, speed))
        return false;
    UpdateCharacterPosition(ms, speed);
    return true;
}

bool CharacterMovementManager::FindOwedWay()
{
    // Asked first: a way still owed costs no look at the obstacles.
    if (!PathFinder::MaySearch(owner->GetObjectId()))
        return true;
    path = FindPath(GetPathPosition(), pathTarget, &wayOwed);
    return path != nullptr || wayOwed;
}

float CharacterMovementManager::CalculateSpeed()
{
    if (path == nullptr) {
        // Once a character: one stuck so would say it again every frame it stays so. One sent to
        // where it stands has nothing to walk, and nothing to say.
        if (!toldNoPath && !arrived) {
            gEngine->Log(Engine::LogRuntime, "Path == NULL for %s", owner->GetObjectName().c_str());
            toldNoPath = true;
        }
        return 0.0f;
    }
    // The slowdown length has a floor of 0.1, which keeps the division below from using zero.
    const float slowdown = Max(0.1f, owner->GetPathSlowdownLength());
    const float speed = owner->GetMotion().Length();
    const float remaining = path->GetLength() - step;
    // For example, speed 6, slowdown 2 and 1 unit left give 3. With 0.2 left the result would be
    // 0.6, so the floor of 1 applies.
    if (remaining < slowdown)
        return Max(1.0f, speed * remaining / slowdown);
    return speed;
}

bool CharacterMovementManager::MoveDownPath(int32_t ms, float speed)
{
    localPosition = WorldVec3();
    if (path == nullptr)
        return false;
    previousPosition = GetPathPosition();
    direction = Vec3();
    // The step is distance per update: 16 ms at speed 5 gives 0.08 units.
    step = static_cast<float>(ms) * 0.001f * speed;

    const float length = path->GetLength();
    bool finished = false;
    // A path shorter than one step, or than the jump distance, ends here: the character is placed
    // at its end, and false tells Update to stop.
    if (length < step || length < closeEnoughToJump) {
        const WorldVec3 end = path->GetEnd();
        if (end.HasRegion())
            pathPosition = end;
        finished = true;
    } else {
        path->Advance(step, pathPosition, direction);
    }

    if (localPath != nullptr && !finished) {
        // The local path is walked in the time the global step takes.
        const float localLength = localPath->GetLength();
        // The local step is scaled by the ratio of the lengths. For example, a local length of 3
        // against a global length of 6 halves a step of 0.08 to 0.04.
        step = localLength / length * step;
        if (localLength < step || localLength < closeEnoughToJump) {
            const WorldVec3 end = localPath->GetEnd();
            if (end.HasRegion())
                localPosition = end;
        } else {
            localPath->Advance(step, localPosition, direction);
        }
    }
    return !finished;
}

void CharacterMovementManager::UpdateCharacterPosition(int32_t ms, float /*speed*/)
{
    World* world = gEngine->GetWorld();
    // Nothing is written while updates are suppressed, or while the owner is attached to a parent.
    if (world == nullptr || gEngine->IsPositionUpdateSuppressed() || owner->GetParent() != nullptr)
        return;
    WorldCoords coords = owner->GetCoords();
    if (localPosition.HasRegion())
        coords.SetPosition(localPosition);
    else if (pathPosition.HasRegion())
        coords.SetPosition(pathPosition);

    // A standing owner is only placed; it is neither turned nor made to disturb the world.
    if (!owner->IsMoving()) {
        world->SetCoords(owner, coords);
        return;
    }
    // With a heading, RotateTowards receives the new position; without one, the coordinates are
    // set directly.
    if (direction.Length() > 0.0f)
        owner->RotateTowards(ms, direction, coords.GetPosition());
    else
        world->SetCoords(owner, coords);
    if (ms > 0) {
        // The last argument is 1 for players and 0 for every other character.
        const int32_t splash = DynamicCast<Player>(owner) != nullptr ? 1 : 0;
        world->CreateDisturbance(coords.GetPosition(), owner->GetExtents(), 2.0f, splash);
    }
}

void CharacterMovementManager::CreateLocalPath(int32_t ms, float speed)
{
    // The subtraction is done in signed 64 bits. For example, frame 100 against a last render at
    // 94 gives 6, which skips avoidance for a character not drawn lately.
    const int64_t sinceDrawn = static_cast<int64_t>(gEngine->GetFrameCount()) -
                               static_cast<int64_t>(owner->GetLastFrameRendered());
    if (sinceDrawn > 5)
        return;

    localPathTimer -= ms;
    if (localPathTimer <= 0) {
        localPathTimer = NextAvoidanceScan();
        AvoidCharactersAhead(speed);
    }

    const WorldVec3 position = owner->GetCoords().GetPosition();
    // With no detour, if the real position has drifted more than 0.1 from the path position, a
    // path from where the owner stands is looked for. The scan timer is reset so the next scan
    // waits.
    if (localPath == nullptr && GetDistance(pathPosition, position) > 0.1f) {
        localPathTimer = NextAvoidanceScan();
        std::unique_ptr<Path> found = FindPath(position, pathTarget);
        if (found != nullptr)
            localPath = std::move(found);
    }
}

void CharacterMovementManager::AvoidCharactersAhead(float speed)
{
    World* world = gEngine->GetWorld();
    const WorldCoords& ownerCoords = owner->GetCoords();
    if (world == nullptr || !ownerCoords.HasRegion())
        return;

    // The box looks 2 x speed ahead, as wide and high as two of the owner.
    const Coords& frame = ownerCoords.GetRegionCoords();
    const float extents = owner->GetExtents();
    // The box is sized twice the owner's extents across and speed along its facing, and it is
    // centred speed units ahead of it.
    const OBBox scan(
        Vec3(2.0f * extents, 2.0f * extents, speed),
        Coords(frame.right, frame.up, frame.forward, frame.origin + frame.forward * speed));
    // Every mover scans now and then: keep the scratch list.
    thread_local std::vector<Entity*> found;
    found.clear();
    struct Others : FilterFunction<Entity> {
        const Character* owner;
        bool operator()(const Entity* entity) const override { return entity != owner; }
    };
    Others others;
    others.owner = owner;
    // The dead bear a mark of their own: asking for every other leaves them out unseen.
    world->GetNearestEntitiesInBox(found, scan.GetAxisAlignedBox(), ownerCoords.GetRegion(),
                                   frame.origin,
                                   {&Character::classInfo, World::kAnyMarks & ~Character::kDeadMark,
                                    &others, kMaxCharactersWeighedAhead},
                                   kMaxCharactersAhead);

    std::vector<std::unique_ptr<DynamicObstacle>> obstacles;
    for (Entity* entity : found) {
        auto* other = static_cast<Character*>(entity);
        if (!ShouldAvoid(other, speed))
            continue;
        std::unique_ptr<DynamicObstacle> obstacle =
            DynamicObstacle::Create(ownerCoords.GetRegionId(), other->GetRegionBoundingSphere());
        if (obstacle == nullptr)
            continue;
        obstacle->Attach();
        obstacles.push_back(std::move(obstacle));
    }
    if (obstacles.empty())
        return;

    const WorldVec3 position = ownerCoords.GetPosition();
    std::unique_ptr<Path> candidate = FindPath(position, pathTarget);
    // The obstacles only stand during this one search and are detached right after it.
    for (const std::unique_ptr<DynamicObstacle>& obstacle : obstacles)
        obstacle->Detach();
    obstacles.clear();
    if (candidate == nullptr)
        return;
    // The candidate must stay close to the global path. For example, against a global length of
    // 10, it is kept only up to 15, and only when it starts within 0.1 of the owner and ends
    // within 0.1 of the target.
    if (path != nullptr && (candidate->GetLength() > 1.5f * path->GetLength() ||
                            GetDistance(candidate->GetStart(), position) > 0.1f ||
                            GetDistance(candidate->GetEnd(), pathTarget) > 0.1f))
        return;
    localPath = std::move(candidate);
}

bool CharacterMovementManager::ShouldAvoid(Character* other, float speed)
{
    if (other == owner || !other->IsAlive())
        return false;
    uint32_t targetId = 0;
    WorldVec3 targetPoint;
    uint32_t skillId = 0;
    owner->GetCurrentAttackTarget(targetId, targetPoint, skillId);
    // The character being attacked, and a monster led by the owner, are never steered round.
    if (other->GetObjectId() == targetId)
        return false;
    const Monster* monster = DynamicCast<Monster>(other);
    if (monster != nullptr && monster->GetLeader() == owner->GetObjectId())
        return false;
    // A character within 0.6 is always avoided, whatever its heading.
    if (owner->NearTarget(other->GetObjectId(), 0.6f))
        return true;

    const WorldVec3 ownerPosition = owner->GetCoords().GetPosition();
    // The hit point is taken from the other's position and motion, measured against the owner's
    // position and speed. A result without a region means no crossing, so nothing to avoid.
    const WorldVec3 hit = GetRaySphereIntersection(other->GetCoords().GetPosition(),
                                                   other->GetMotion(), ownerPosition, speed);
    if (!hit.HasRegion())
        return false;
    Vec3 target;
    Vec3 hitPoint;
    if (!pathTarget.GetPositionInRegion(ownerPosition.GetRegionId(), target) ||
        !hit.GetPositionInRegion(ownerPosition.GetRegionId(), hitPoint))
        return false;
    const Vec3& origin = ownerPosition.GetRegionPosition();
    const float cosine = Dot((target - origin).Unit(), (hitPoint - origin).Unit());
    // The other is avoided only when the crossing lies within 45 degrees (about 0.785 radians) of
    // the direction to the target. The cosine is clamped so rounding cannot push acos out of its
    // domain.
    return std::acos(Clamp(cosine, -1.0f, 1.0f)) <= 45.0f * 3.14159265f / 180.0f;
}

void CharacterMovementManager::DebugRender()
{
    DebugRenderManager& debug = DebugRenderManager::Get();
    // Colours: green marks the path position, blue the local position, and yellow the target.
    if (pathPosition.HasRegion())
        debug.RenderSphere(pathPosition, 0.1f, Color(0.25f, 1.0f, 0.25f, 1.0f));
    if (localPosition.HasRegion())
        debug.RenderSphere(localPosition, 0.1f, Color(0.2f, 0.2f, 1.0f, 1.0f));
    if (pathTarget.HasRegion())
        debug.RenderSphere(pathTarget, 0.1f, Color(1.0f, 1.0f, 0.0f, 1.0f));
    if (path != nullptr)
        path->DebugRender();
    if (localPath != nullptr)
        localPath->DebugRender();
}

} // namespace GAME
