#include "multiplayer/ClaimedPlaces.h"

#include "characters/Character.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "multiplayer/CharacterActionPackets.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/PlayerInfoPackets.h"
#include "multiplayer/PlayerManagerServer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace GAME {

namespace {

constexpr const char* kTooFar = "claims a place its character could not reach";

float Apart(const WorldVec3& a, const WorldVec3& b)
{
    const World* world = gEngine->GetWorld();
    const float apart = world != nullptr ? world->GetDistance(a, b) : 0.0f;
    return std::isnan(apart) ? std::numeric_limits<float>::infinity() : apart;
}

// The character's fastest pace as the server holds him: his run speed, or the pace he is going
// at when something drives him faster.
float Pace(const Character& character)
{
    const float pace = std::max(character.GetRunSpeed(), character.GetMotion().Length());
    return std::isfinite(pace) && pace > 0.0f ? pace : 0.0f;
}

// The server's keeper of claims; null where no server services run.
ClaimedPlaces* Keeper()
{
    PlayerManagerServer* players =
        gGameEngine != nullptr ? gGameEngine->GetPlayerManagerServer() : nullptr;
    return players != nullptr ? &players->GetClaimedPlaces() : nullptr;
}

// The character a claim is about; null for anything else, whose place no claim keeps.
const Character* Claimed(uint32_t id)
{
    return ObjectManager::Instance().GetObject<Character>(id);
}

uint64_t Now()
{
    return gEngine->GetGameTime();
}

} // namespace

ClaimedPlaces::Verdict ClaimedPlaces::Take(const Character& character, const WorldVec3& claimed,
                                           uint64_t nowMs)
{
    // Out of the world in a teleport the server ends itself: where he lands is the server's word.
    if (!character.IsInWorld())
        return Verdict::Held;
    const uint32_t id = character.GetObjectId();
    auto anchor = anchors.find(id);
    const WorldVec3 here = character.GetCoords().GetPosition();
    const float pace = Pace(character);
    // From where the server's copy stands he went nowhere yet: no time pays for that stretch, or
    // a claim a walk's worth ahead of a copy walking there would go at twice his pace.
    float beyond = Apart(claimed, here);
    float owed = 0.0f;
    float walked = 0.0f;
    if (anchor != anchors.end()) {
        const uint64_t since = nowMs - std::min(nowMs, anchor->second.atMs);
        walked = pace * std::min(static_cast<float>(since) * 0.001f, kLongestWalkSeconds);
        beyond = std::min(beyond, Apart(claimed, anchor->second.place) - walked);
        owed = anchor->second.owed;
    } else {
        if (anchors.size() >= 2 * prunedAt + kPruneSlack)
            Prune();
        anchor = anchors.emplace(id, Anchor()).first;
    }
    const float owes = std::max(0.0f, owed + beyond);
    const bool within = owes <= pace * kLinkSlackSeconds + kPlaceMargin;
    // Refused, he is where the server has him, from now on; what he owed, his time pays back
    // as it would have paid for a walk, so that an honest client refused once is heard again.
    anchor->second =
        within ? Anchor{claimed, nowMs, owes} : Anchor{here, nowMs, std::max(0.0f, owed - walked)};
    return within ? Verdict::Taken : Verdict::Refused;
}

WorldVec3 ClaimedPlaces::GetPlace(const Character& character) const
{
    const auto anchor = anchors.find(character.GetObjectId());
    if (anchor != anchors.end())
        return anchor->second.place;
    return character.GetCoords().GetPosition();
}

void ClaimedPlaces::ForgetHost(int host)
{
    std::erase_if(anchors, [host](const auto& entry) {
        return ConnectionManager::HostOfId(entry.first) == host;
    });
}

void ClaimedPlaces::Prune()
{
    std::erase_if(anchors, [](const auto& entry) { return Claimed(entry.first) == nullptr; });
    prunedAt = anchors.size();
}

const char* ClaimedPlaces::CutTeleport(int /*fromHost*/, NetPacket& packet, bool& kept)
{
    auto& moved = static_cast<UpdatePositionPacket&>(packet);
    ClaimedPlaces* keeper = Keeper();
    const Character* character = Claimed(moved.entityId);
    if (keeper == nullptr || character == nullptr)
        return nullptr;
    const Verdict verdict = keeper->Take(*character, moved.coords.GetPosition(), Now());
    kept = verdict == Verdict::Taken;
    return verdict == Verdict::Refused ? kTooFar : nullptr;
}

const char* ClaimedPlaces::CutHeartbeat(int /*fromHost*/, NetPacket& packet, bool& /*kept*/)
{
    PlayerNetHeartbeatInfo& player = static_cast<SinglePlayerHeartbeatPacket&>(packet).player;
    ClaimedPlaces* keeper = Keeper();
    const Character* character = Claimed(player.playerId);
    if (keeper == nullptr || character == nullptr)
        return nullptr;
    const Verdict verdict = keeper->Take(*character, player.position, Now());
    if (verdict == Verdict::Taken)
        return nullptr;
    player.position = keeper->GetPlace(*character);
    return verdict == Verdict::Refused ? kTooFar : nullptr;
}

const char* ClaimedPlaces::CutWalkStart(int /*fromHost*/, NetPacket& packet, bool& /*kept*/)
{
    auto& action = static_cast<CharacterActionPacket&>(packet);
    WorldVec3* start = nullptr;
    if (auto* move = dynamic_cast<MoveToPacket*>(&packet))
        start = &move->startLocation;
    else if (auto* walk = dynamic_cast<WalkPacket*>(&packet))
        start = &walk->startLocation;
    ClaimedPlaces* keeper = Keeper();
    const Character* character = Claimed(action.ownerId.GetId());
    if (start == nullptr || keeper == nullptr || character == nullptr)
        return nullptr;
    if (keeper->Take(*character, *start, Now()) != Verdict::Refused)
        return nullptr;
    *start = keeper->GetPlace(*character);
    return kTooFar;
}

} // namespace GAME
