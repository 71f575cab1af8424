// What a client may make or take away on every machine. Each creation names the id the new
// object takes everywhere, so the id must be one the client's own allocator hands out (its host
// in the top four bits) and free here: an id of another machine would, sooner or later, mean
// another object there. What the new object belongs to must be the client's as well: an item
// goes to one of its own characters, a portal opens in its own player's name, and only a portal
// of its own player closes.
//
// What is made must be what the server's world made happen. An item stands on a grant
// (ItemGrants): the server's market confirmed the purchase;
// the client's machine makes it for that character, of that record, once. Nothing else a client
// makes reaches any machine: an item from nothing is never in a bag to be sold. A creature is the
// pet a skill its hero holds summons, near him, or what a quest step under way in the server's
// own copy spawns, at its place. The grant is looked up before what the client holds is counted,
// so that a flood of creations from nothing costs the server a look-up each.
//
// Beyond that a client may hold only so much at once (ClientHoldings), counted from what is in
// the world now, so that honest play never meets the bound and a flood of honest-looking
// creations costs the server a bounded amount.
#include "characters/Player.h"
#include "core/StringHelpers.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "multiplayer/ClientHoldings.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEngineServerServicesModuleBase.h"
#include "multiplayer/ItemGrants.h"
#include "multiplayer/NetworkSession.h"
#include "multiplayer/SkillTargetJudge.h"
#include "quests/CreatureCommandActions.h"
#include "quests/QuestRepository.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "skills/SkillProfile.h"

namespace GAME {

namespace {
constexpr const char* kNotItsOwn = "speaks for what is not its own";
constexpr const char* kIdInUse = "makes an object under an id in use";

const char* ItemRefusal(int host, const CreateItemPacket& packet)
{
    if (packet.characterId != 0 && !ClientHoldings::Made(host, packet.characterId))
        return kNotItsOwn;
    if (const char* why = ClientHoldings::NewIdRefusal(host, packet.item.id))
        return why;
    ItemGrants* grants = NetworkSession::Grants();
    if (grants == nullptr || !grants->Take(packet.characterId, packet.item))
        return "makes an item nothing here gave it";
    return ClientHoldings::Of(host).items < ClientHoldings::kMaxItems
               ? nullptr
               : "holds all the items it may";
}

// A pet is summoned around its master, as far as the skill's rings reach.
constexpr float kPetReach = 20.0f;

bool IsNear(const WorldVec3& at, const WorldVec3& place, float reach)
{
    const World* world = gEngine->GetWorld();
    return world != nullptr &&
           world->GetDistance(at, place) <= reach + SkillTargetJudge::kLinkMargin;
}

bool IsPetOf(Player* hero, const CreateEntityPacket& packet)
{
    return hero != nullptr &&
           IsNear(packet.coords.GetPosition(), hero->GetCoords().GetPosition(), kPetReach) &&
           hero->GetSkillManager().AnySkill([&packet](const Skill& skill) {
               const std::string& pet =
                   skill.GetSkillProfile().GetSpawnObject(skill.GetCurrentLevel());
               return !pet.empty() && FileNameEquals(pet, packet.recordName);
           });
}

bool IsQuestSpawn(const CreateEntityPacket& packet)
{
    const QuestRepository* quests = QuestRepository::GetIfExists();
    return quests != nullptr && quests->AnyCommandingAction([&packet](const TriggerAction& action) {
        const auto* spawn = dynamic_cast<const Action_SpawnEntityAtLocation*>(&action);
        const Entity* place =
            spawn != nullptr ? ObjectManager::Instance().GetObject<Entity>(spawn->GetLocationId())
                             : nullptr;
        return place != nullptr && FileNameEquals(spawn->GetEntity(), packet.recordName) &&
               IsNear(packet.coords.GetPosition(), place->GetCoords().GetPosition(), 0.0f);
    });
}

const char* EntityRefusal(int host, Player* hero, const CreateEntityPacket& packet)
{
    if (const char* why = ClientHoldings::NewIdRefusal(host, packet.objectId))
        return why;
    if (!IsPetOf(hero, packet) && !IsQuestSpawn(packet))
        return "makes a creature no act of its own makes";
    return ClientHoldings::Of(host).entities < ClientHoldings::kMaxEntities
               ? nullptr
               : "holds all the entities it may";
}

const char* PortalRefusal(int host, const CreateItemTeleportPacket& packet)
{
    if (!ClientHoldings::Made(host, packet.ownerId) ||
        ObjectManager::Instance().GetObject<Player>(packet.ownerId) == nullptr)
        return kNotItsOwn;
    if (const char* why = ClientHoldings::NewIdRefusal(host, packet.objectId))
        return why;
    if (GameEngine::Get().GetTeleportInfo(packet.objectId) != nullptr)
        return kIdInUse;
    return ClientHoldings::Of(host).portals < ClientHoldings::kMaxPortals
               ? nullptr
               : "holds all the portals it may";
}

// The portal goes by its id or by its owner's (a player that dies closes his own); every
// portal the id matches must be of the client's own player.
const char* PortalCloseRefusal(int host, const DestroyItemTeleportPacket& packet)
{
    if (!ClientHoldings::Made(host, packet.objectId))
        return kNotItsOwn;
    for (const auto& info : GameEngine::Get().GetTeleportInfoList())
        if ((info.teleportId == packet.objectId || info.ownerId == packet.objectId) &&
            !ClientHoldings::Made(host, info.ownerId))
            return kNotItsOwn;
    return nullptr;
}
} // namespace

ItemGrants* NetworkSession::Grants()
{
    GameEngineServerServicesModuleBase* services = GameEngine::Get().GetServerServices();
    return services != nullptr ? services->GetItemGrants() : nullptr;
}

const char* NetworkSession::CreationRefusal(int fromHost, const NetPacket& packet) const
{
    if (const auto* item = dynamic_cast<const CreateItemPacket*>(&packet))
        return ItemRefusal(fromHost, *item);
    if (const auto* entity = dynamic_cast<const CreateEntityPacket*>(&packet)) {
        const auto hero = heroes.find(fromHost);
        return EntityRefusal(fromHost,
                             hero != heroes.end()
                                 ? ObjectManager::Instance().GetObject<Player>(hero->second)
                                 : nullptr,
                             *entity);
    }
    if (const auto* portal = dynamic_cast<const CreateItemTeleportPacket*>(&packet))
        return PortalRefusal(fromHost, *portal);
    if (const auto* closing = dynamic_cast<const DestroyItemTeleportPacket*>(&packet))
        return PortalCloseRefusal(fromHost, *closing);
    return nullptr;
}

bool NetworkSession::MadeHere(const NetPacket& packet)
{
    uint32_t id = 0;
    if (const auto* item = dynamic_cast<const CreateItemPacket*>(&packet))
        id = item->item.id;
    else if (const auto* entity = dynamic_cast<const CreateEntityPacket*>(&packet))
        id = entity->objectId;
    else
        return true;
    return ObjectManager::Instance().GetObject(id) != nullptr;
}

} // namespace GAME
