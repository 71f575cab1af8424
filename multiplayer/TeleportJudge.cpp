#include "multiplayer/TeleportJudge.h"

#include "characters/Npc.h"
#include "characters/Player.h"
#include "core/StringHelpers.h"
#include "engine/Engine.h"
#include "engine/FilterFunction.h"
#include "engine/ObjectManager.h"
#include "engine/Region.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "multiplayer/ClaimedPlaces.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEnginePackets.h"
#include "multiplayer/PartyManager.h"
#include "quests/NpcTalkActions.h"
#include "quests/QuestRepository.h"
#include "world/FixedItemTeleport.h"

#include <vector>

namespace GAME {

namespace {

// What a hero may go by: a static portal or a townsman.
class Waypoint final : public FilterFunction<Entity> {
public:
    bool operator()(const Entity* candidate) const override
    {
        const auto* portal = DynamicCast<const FixedItemTeleport>(candidate);
        return (portal != nullptr && portal->IsStaticPortal() && !portal->IsLocked()) ||
               DynamicCast<const Npc>(candidate) != nullptr;
    }
};

// The point in the world's own frame; none for a place in no region the world holds.
bool InWorld(const WorldVec3& place, Vec3& point)
{
    const Region* region = place.GetRegion();
    if (region == nullptr)
        return false;
    point = region->GetOffsetFromWorld() + place.GetRegionPosition();
    return true;
}

// Whether `place` is where a teleport to the world's whole coordinates `to` lands.
bool Lands(const WorldVec3& place, const Vec3& to)
{
    Vec3 point;
    return InWorld(place, point) && (point - to).Length() <= ClaimedPlaces::kPlaceMargin;
}

// A boat a quest made of `npc` that takes its passengers to `to`.
bool FerriesTo(const Npc& npc, const Vec3& to)
{
    const QuestRepository* quests = QuestRepository::GetIfExists();
    return quests != nullptr && quests->AnyAction([&npc, &to](const TriggerAction& action) {
        const auto* boat = dynamic_cast<const Action_BoatDialog*>(&action);
        return boat != nullptr && boat->GetOnOff() &&
               FileNameEquals(boat->GetNPC(), npc.GetObjectName()) &&
               (Vec3(float(boat->GetX()), float(boat->GetY()), float(boat->GetZ())) - to)
                       .Length() <= ClaimedPlaces::kPlaceMargin;
    });
}

// A static portal or a boat master beside him that goes to `to`.
bool GoesBy(const Player& hero, const Vec3& to)
{
    std::vector<Entity*> found;
    gEngine->GetWorld()->GetEntities(found, Waypoint());
    for (const Entity* entity : found) {
        if (!ClaimedPlaces::IsBeside(hero, entity->GetCoords().GetPosition(),
                                     TeleportJudge::kBeside))
            continue;
        WorldVec3 destination;
        if (const auto* portal = DynamicCast<const FixedItemTeleport>(entity)) {
            if (portal->GetStaticDestination(destination) && Lands(destination, to))
                return true;
        } else if (FerriesTo(static_cast<const Npc&>(*entity), to)) {
            return true;
        }
    }
    return false;
}

// A portal of his or of his party's at `to`.
bool PortalAt(const Player& hero, const Vec3& to)
{
    GameEngine& game = GameEngine::Get();
    const PartyManager* parties = game.GetPartyManager();
    for (const FixedItemTeleport::TeleportInfo& info : game.GetTeleportInfoList())
        if ((info.ownerId == hero.GetObjectId() ||
             (parties != nullptr &&
              parties->AreInPartyTogether(info.ownerId, hero.GetObjectId()))) &&
            Lands(info.coords.GetPosition(), to))
            return true;
    return false;
}

} // namespace

const char* TeleportJudge::TeleportRefusal(int /*fromHost*/, const NetPacket& packet)
{
    const auto& teleport = static_cast<const StartTeleportPacket&>(packet);
    const auto* hero = ObjectManager::Instance().GetObject<Player>(teleport.playerId);
    if (hero == nullptr || gGameEngine == nullptr || gEngine->GetWorld() == nullptr)
        return nullptr;
    const Vec3 to(teleport.x, teleport.y, teleport.z);
    return GoesBy(*hero, to) || PortalAt(*hero, to) ? nullptr
                                                    : "teleports where nothing here takes it";
}

const char* TeleportJudge::PortalRefusal(int /*fromHost*/, const NetPacket& packet)
{
    const auto& portal = static_cast<const CreateItemTeleportPacket&>(packet);
    const auto* owner = ObjectManager::Instance().GetObject<Player>(portal.ownerId);
    if (owner == nullptr)
        return nullptr;
    return ClaimedPlaces::IsBeside(*owner, portal.coords.GetPosition(), kBeside)
               ? nullptr
               : "opens a portal where its player does not stand";
}

} // namespace GAME
