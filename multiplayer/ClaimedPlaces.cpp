// Where a client's characters are is the server's to keep. A client claims a place for one of
// its characters when it teleports him (106), in its hero's heartbeat (22) and at the start of a
// walk (65, 66).
//
// Each claim is judged from one anchor: the place last taken for him and a time he was there at
// the latest. He may be anywhere his pace covers from it since that time, and a step more
// (kPlaceMargin). A claim taken is the next anchor, at the time a walker from the last one would
// reach it: what claims run ahead of his pace stays owed until time pays it, however many they
// are and however fast they come, so a chain goes no faster than his walk plus one slack. A claim
// refused changes nothing: the place stays the server's, the refusal is counted, and his time
// still runs (a hero's no longer than a heartbeat, below).
//
// Time is what makes it hard. A lossy link holds a client's messages back, all of them behind one
// lost, and hands them up in a burst when it comes, often in pieces: a burst's claims were made
// over the time it waited, so each is judged only at walker time from the one before, and the
// silence before it paid for them. So credit is never cut from the arrival of a claim; instead a
// claim that comes a while after the last (half a heartbeat) having gone less than half a
// heartbeat's walk tells where the last one stood when it was made, held up no longer than its
// link's slack: standing still or creeping earns no more credit than that. The slack is each
// claim's own, on the wall at the game's pace, for a link's delays are the wall's: a second for
// a link's jitter, a client's frames catching up their pace after a lag shorter than a stop
// (SessionClock::kMaxLagMs), the round trip the server measured on that client's link, and, for a
// claim read within that much of the start of the run it came in, the silence before the run (with
// how long the run has been read), for a claim lost and sent again holds back all its client sent
// after it, and the link hands up what it held at once; a slack too short, one fixed second,
// would refuse an honest walk whose steady claim a lossy link or a starved frame loop held up
// longer, the claims after it coming on time. A claim read later in the run was made after the
// silence, which buys it nothing: claims chained after a silence go no faster than a walk plus the
// one slack, however the client stood or kept still while its run was read. Nor does a hero's
// time bank walk while his link speaks: his machine claims his place in each heartbeat, whatever
// else it sends, so any word of his read now, made a slack ago at the earliest, came within a
// heartbeat of his last claim, and his anchor holds him there no earlier than that (HeldAt).
// Claims held back while his other words came, claims refused, or none at all buy him nothing
// beyond the heartbeat; only a link's silence does, as above. His pets, which no heartbeat
// claims, walk as far as their claims chain. The clock is the server's game time, or, where the
// server ran behind the wall (stopped, stalled or slow), the game time its clients ran meanwhile:
// the burst after a stop spans it, the wall read as each claim is judged. A character first
// claimed, or one the server moved itself (a teleport it ended, a respawn, a skill's leap: his copy
// here went farther than a walk from where it stood and from his anchor), is anchored where the
// server's copy of him stands, one slack ago.
//
// A server behind its client also walks its copy of him slower than he walks: when he uses or
// talks to what he walked to, his copy may still be far along the walk. It is put at its
// walk's end first, as far as a claim of that place would be taken then: the copy goes nowhere its
// own path round what stands in the way would not have taken it, only sooner, and the merchant he
// walked to is by him on the server too.
#include "multiplayer/ClaimedPlaces.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/Path.h"
#include "engine/SessionClock.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "multiplayer/CharacterActionPackets.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/PlayerInfoPackets.h"
#include "multiplayer/PlayerManagerClient.h"
#include "multiplayer/PlayerManagerServer.h"
#include "world/StrategicMovementRespawnShrine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace GAME {

namespace {

constexpr const char* kTooFar = "claims a place its character could not reach";
// A claim this long after the last is no part of a burst.
constexpr uint64_t kSteadyGapMs = PlayerManagerClient::kHeartbeatIntervalMs / 2;
constexpr uint64_t kBeatMs = PlayerManagerClient::kHeartbeatIntervalMs;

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

// How far he walks at `pace` in `ms` of the game: less than nothing in time he owes.
float Walked(float pace, int64_t ms)
{
    return pace * float(ms) * 0.001f;
}

// The game's milliseconds a walk of `metres` takes him at `pace`; none for one who cannot walk.
int64_t WalkMs(float metres, float pace)
{
    constexpr float kLongest = 1e12f;
    return pace > 0.0f ? int64_t(std::min(metres / pace * 1000.0f, kLongest)) : 0;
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

} // namespace

ClaimedPlaces::Anchor& ClaimedPlaces::AnchorOf(const Character& character, uint64_t nowMs,
                                               int64_t slackMs)
{
    const WorldVec3 here = character.GetCoords().GetPosition();
    const int64_t made = int64_t(nowMs) - slackMs;
    const Anchor fresh{here, made, nowMs, made, here};
    auto found = anchors.find(character.GetObjectId());
    if (found == anchors.end()) {
        if (anchors.size() >= 2 * prunedAt + kPruneSlack)
            Prune();
        found = anchors.emplace(character.GetObjectId(), fresh).first;
    } else if (MovedByServer(found->second, here, Pace(character), nowMs)) {
        found->second = fresh;
    }
    found->second.atMs = HeldAt(found->second, character, nowMs, slackMs);
    return found->second;
}

int64_t ClaimedPlaces::HeldAt(const Anchor& anchor, const Character& character, uint64_t nowMs,
                              int64_t slackMs) const
{
    if (DynamicCast<Player>(&character) == nullptr)
        return anchor.atMs;
    return std::max(anchor.atMs, int64_t(nowMs) - slackMs - BeatMs());
}

bool ClaimedPlaces::Reaches(const Anchor& anchor, const WorldVec3& claimed, float pace,
                            uint64_t nowMs)
{
    return Apart(claimed, anchor.place) <=
           Walked(pace, int64_t(nowMs) - anchor.atMs) + kPlaceMargin;
}

ClaimedPlaces::Verdict ClaimedPlaces::Take(const Character& character, const WorldVec3& claimed,
                                           uint64_t nowMs, int64_t slackMs)
{
    // Out of the world in a teleport the server ends itself: where he lands is the server's word.
    if (!character.IsInWorld())
        return Verdict::Held;
    const float pace = Pace(character);
    Anchor& anchor = AnchorOf(character, nowMs, slackMs);
    const bool within = Reaches(anchor, claimed, pace, nowMs);
    if (within) {
        const WorldVec3 from = anchor.place;
        const float apart = Apart(claimed, from);
        anchor.atMs += WalkMs(apart, pace);
        const uint64_t gap = nowMs - std::min(nowMs, anchor.heardMs);
        if (gap >= kSteadyGapMs && apart <= 0.5f * Walked(pace, int64_t(std::min(gap, kBeatMs))))
            anchor.atMs = std::max(anchor.atMs, anchor.madeMs + WalkMs(apart, pace));
        anchor.place = claimed;
        if (Player* player = ObjectManager::Instance().GetObject<Player>(character.GetObjectId()))
            StrategicMovementRespawnShrine::MarkPassed(*player, from, claimed);
    }
    anchor.heardMs = nowMs;
    anchor.madeMs = int64_t(nowMs) - slackMs;
    anchor.copy = character.GetCoords().GetPosition();
    return within ? Verdict::Taken : Verdict::Refused;
}

// The server's own path round what stands in the way: the copy goes nowhere its walk would not
// have taken it, only sooner.
void ClaimedPlaces::Arrive(Character& character, uint64_t nowMs, int64_t slackMs)
{
    const Path* walk =
        character.IsMoving() && character.IsInWorld() ? character.GetPath() : nullptr;
    const WorldVec3 end = walk != nullptr ? walk->GetEnd() : WorldVec3();
    if (!end.HasRegion())
        return;
    Anchor& anchor = AnchorOf(character, nowMs, slackMs);
    if (!Reaches(anchor, end, Pace(character), nowMs))
        return;
    character.CharacterStopMoving();
    character.SetPathPosition(end);
    // No claim of his, nor a move of the server's: his claims go on from the last he made, and
    // those he sent before it, from places behind, may still come.
    anchor.copy = end;
}

bool ClaimedPlaces::MovedByServer(const Anchor& anchor, const WorldVec3& here, float pace,
                                  uint64_t nowMs)
{
    const float reach =
        Walked(pace, int64_t(nowMs - std::min(nowMs, anchor.heardMs))) + kPlaceMargin;
    return Apart(here, anchor.copy) > reach && Apart(here, anchor.place) > reach;
}

uint64_t ClaimedPlaces::Now(uint64_t gameMs, uint64_t wallMs)
{
    if (clockStarted && wallMs >= clockWallMs)
        clockMs += double(wallMs - clockWallMs) * gamePerWallMs;
    clockStarted = true;
    clockWallMs = wallMs;
    clockMs = std::max(clockMs, double(gameMs));
    return uint64_t(clockMs);
}

uint64_t ClaimedPlaces::Now()
{
    const SessionClock& clock = gEngine->GetNetworkConnectionManager().GetClock();
    return Now(gEngine->GetGameTime(), clock.WallMsAt(SessionClock::Wall::now()));
}

int64_t ClaimedPlaces::SlackMs() const
{
    return int64_t(double(kLinkSlackSeconds) * 1000.0 * gamePerWallMs);
}

// A client's frames behind their pace by less than a stop run back to back to catch up: his clock
// may gain that much of the wall on the server's between two of his claims. What a held link
// hands up at once comes within that slack of its run's start: a claim read later in the run was
// made after the silence, which buys it nothing.
int64_t ClaimedPlaces::LinkSlackMs(int host) const
{
    const ConnectionManager& link = gEngine->GetNetworkConnectionManager();
    const uint64_t ownMs = link.GetTripMs(host) + SessionClock::kMaxLagMs;
    const uint64_t slackWallMs = uint64_t(kLinkSlackSeconds * 1000.0f) + ownMs;
    return SlackMs() + GameMsOfWall(ownMs + link.GetSilenceMs(host, slackWallMs));
}

void ClaimedPlaces::SetPace(int frameMs, uint32_t paceMs)
{
    if (frameMs > 0 && paceMs > 0) {
        gamePerWallMs = double(frameMs) / double(paceMs);
        this->frameMs = frameMs;
    }
}

int64_t ClaimedPlaces::BeatMs() const
{
    return int64_t(kBeatMs) + frameMs;
}

WorldVec3 ClaimedPlaces::GetPlace(const Character& character) const
{
    const auto anchor = anchors.find(character.GetObjectId());
    if (anchor != anchors.end())
        return anchor->second.place;
    return character.GetCoords().GetPosition();
}

bool ClaimedPlaces::IsBeside(const Character& character, const WorldVec3& place, float beside)
{
    ClaimedPlaces* keeper = Keeper();
    if (keeper == nullptr)
        return false;
    const float pace = Pace(character);
    const int64_t slack = keeper->LinkSlackMs(ConnectionManager::HostOfId(character.GetObjectId()));
    if (Apart(place, character.GetCoords().GetPosition()) <=
        Walked(pace, slack) + kPlaceMargin + beside)
        return true;
    const auto found = keeper->anchors.find(character.GetObjectId());
    if (found == keeper->anchors.end())
        return false;
    const uint64_t now = keeper->Now();
    const int64_t since = int64_t(now) - keeper->HeldAt(found->second, character, now, slack);
    return Apart(place, found->second.place) <= Walked(pace, since) + kPlaceMargin + beside;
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

const char* ClaimedPlaces::CutTeleport(int fromHost, NetPacket& packet, bool& kept)
{
    auto& moved = static_cast<UpdatePositionPacket&>(packet);
    ClaimedPlaces* keeper = Keeper();
    const Character* character = Claimed(moved.entityId);
    if (keeper == nullptr || character == nullptr)
        return nullptr;
    const Verdict verdict = keeper->Take(*character, moved.coords.GetPosition(), keeper->Now(),
                                         keeper->LinkSlackMs(fromHost));
    kept = verdict == Verdict::Taken;
    return verdict == Verdict::Refused ? kTooFar : nullptr;
}

const char* ClaimedPlaces::CutHeartbeat(int fromHost, NetPacket& packet, bool& /*kept*/)
{
    PlayerNetHeartbeatInfo& player = static_cast<SinglePlayerHeartbeatPacket&>(packet).player;
    ClaimedPlaces* keeper = Keeper();
    const Character* character = Claimed(player.playerId);
    if (keeper == nullptr || character == nullptr)
        return nullptr;
    const Verdict verdict =
        keeper->Take(*character, player.position, keeper->Now(), keeper->LinkSlackMs(fromHost));
    if (verdict == Verdict::Taken)
        return nullptr;
    player.position = keeper->GetPlace(*character);
    return verdict == Verdict::Refused ? kTooFar : nullptr;
}

const char* ClaimedPlaces::CutWalkStart(int fromHost, NetPacket& packet, bool& /*kept*/)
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
    if (keeper->Take(*character, *start, keeper->Now(), keeper->LinkSlackMs(fromHost)) !=
        Verdict::Refused)
        return nullptr;
    *start = keeper->GetPlace(*character);
    return kTooFar;
}

const char* ClaimedPlaces::CutArrival(int fromHost, NetPacket& packet, bool& /*kept*/)
{
    const auto& action = static_cast<const CharacterActionPacket&>(packet);
    ClaimedPlaces* keeper = Keeper();
    auto* character = ObjectManager::Instance().GetObject<Character>(action.ownerId.GetId());
    if (keeper != nullptr && character != nullptr)
        keeper->Arrive(*character, keeper->Now(), keeper->LinkSlackMs(fromHost));
    return nullptr;
}

} // namespace GAME
