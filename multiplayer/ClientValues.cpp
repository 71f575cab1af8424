// A client's message passes its route (whom it speaks for, how long, how many) and then its
// values: what the server applies or hands on must be what the sender's own player could say.
// A place is a finite point of a region the world holds; an amount of gold is no more than a
// character may hold; a player's heartbeat is a life and mana within their maxima and a level
// his level table allows. The server relays its own view of each player, so a heartbeat's values
// only have to be possible, never trusted.
//
// A dead hero comes back only where the game alone would bring him (48, 78): at his spawn point
// or a respawn shrine.
//
// Quest commands (56 to 60) about the server's creatures are a client's quest asking the server
// to act: each must be one a step gives that is under way in the server's own copy of the quest
// (worked now, or completed a moment ago), to the creature (or proxy) that step names, so that no
// client moves, arms or unlocks what its quest does not touch at that point. One of a step that
// completed longer ago is late, not forged: dropped without counting its sender.
//
// Whom a skill's result strikes (its targets: 88, 97, 98, 103 to 105, 116, 120) is the targets'
// judge's, chained after these rows; the rows here hold the places and counts those kinds carry.
#include "multiplayer/ClientValues.h"

#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/NpcMerchant.h"
#include "characters/Player.h"
#include "core/Helpers.h"
#include "core/StringHelpers.h"
#include "engine/CharacterActionPacket.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/TriggerAction.h"
#include "engine/World.h"
#include "items/EquipLocations.h"
#include "multiplayer/CharacterActionPackets.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEnginePackets.h"
#include "multiplayer/MarketPackets.h"
#include "multiplayer/PlayerInfoPackets.h"
#include "multiplayer/QuestCommandPackets.h"
#include "multiplayer/RespawnPoints.h"
#include "multiplayer/TradePackets.h"
#include "quests/QuestRepository.h"
#include "world/FixedItem.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace GAME {

namespace {

constexpr const char* kNoPlace = "names no place";
constexpr const char* kNotAStep = "commands what no quest step under way does";
// No world's coordinate lies this far out; past it a float no longer tells metres apart.
constexpr float kFarthest = 1.0e6f;
constexpr int64_t kMostGold = Character::kMaxMoney;
// The highest level of a player the server holds no object of: a level table's word.
constexpr uint32_t kAnyLevel = 0xFFFF;

template <class PacketClass> const PacketClass& As(const NetPacket& packet)
{
    return static_cast<const PacketClass&>(packet);
}

bool Finite(float value)
{
    return std::isfinite(value) && std::fabs(value) <= kFarthest;
}
bool Finite(const Vec3& point)
{
    return Finite(point.x) && Finite(point.y) && Finite(point.z);
}
// A point of a region the world holds; one of no region says "here" to its receiver.
const char* Place(const WorldVec3& place)
{
    if (!Finite(place.GetRegionPosition()))
        return kNoPlace;
    const World* world = gEngine != nullptr ? gEngine->GetWorld() : nullptr;
    return !place.HasRegion() || world == nullptr ||
                   world->GetRegionById(place.GetRegionId()) != nullptr
               ? nullptr
               : "names a region this world lacks";
}
const char* Places(std::initializer_list<WorldVec3> places)
{
    for (const WorldVec3& place : places)
        if (const char* why = Place(place))
            return why;
    return nullptr;
}

// ---- players ----

bool Within(float value, float most)
{
    return std::isfinite(value) && std::isfinite(most) && value >= 0.0f && value <= most;
}
// What a player can be: life and mana within their maxima, a level of his level table (the
// server's own player record when it holds him), and a place.
const char* PlayerValues(const PlayerNetHeartbeatInfo& player)
{
    if (!Within(player.health, player.maxHealth) || !Within(player.mana, player.maxMana))
        return "a life or mana its player cannot have";
    // A player without a level table stays at the level he came with.
    const Player* held = ObjectManager::Instance().GetObject<Player>(player.playerId);
    const uint32_t most =
        held != nullptr ? Max(held->GetMaxPlayerLevel(), held->GetCharLevel()) : kAnyLevel;
    if (player.level > most)
        return "a level its player cannot have";
    return Place(player.position);
}
const char* Heartbeat(int, const NetPacket& packet)
{
    return PlayerValues(As<SinglePlayerHeartbeatPacket>(packet).player);
}
const char* PlayerRecord(int, const NetPacket& packet)
{
    return PlayerValues(As<SinglePlayerBasicInfoPacket>(packet).player);
}

// ---- amounts ----

const char* Gold(int64_t amount)
{
    return amount >= -kMostGold && amount <= kMostGold ? nullptr
                                                       : "more gold than a character holds";
}
const char* TradeGold(int, const NetPacket& packet)
{
    return Gold(As<TradeSetGoldPacket>(packet).goldAmount);
}
const char* Market(int, const NetPacket& packet)
{
    const auto* update = dynamic_cast<const MarketC2SUpdateRequestPacket*>(&packet);
    const auto* item = dynamic_cast<const MarketC2SSellBackPacket*>(&packet);
    const auto* purchase = dynamic_cast<const MarketC2SPurchaseRequestPacket*>(&packet);
    const auto* sale = dynamic_cast<const MarketC2SSaleRequestPacket*>(&packet);
    const auto* goods = dynamic_cast<const MarketC2SStaticPurchaseRequestPacket*>(&packet);
    const uint32_t id = update != nullptr     ? update->marketId
                        : item != nullptr     ? item->marketId
                        : purchase != nullptr ? purchase->marketId
                        : sale != nullptr     ? sale->marketId
                        : goods != nullptr    ? goods->marketId
                                              : 0;
    return ObjectManager::Instance().GetObject<NpcMerchant>(id) != nullptr ? nullptr
                                                                           : "names no market";
}

// ---- places ----

const char* ItemPlace(int, const NetPacket& packet)
{
    return Place(As<CreateItemPacket>(packet).coords.GetPosition());
}
const char* EntityPlace(int, const NetPacket& packet)
{
    return Place(As<CreateEntityPacket>(packet).coords.GetPosition());
}
const char* PortalPlace(int, const NetPacket& packet)
{
    return Place(As<CreateItemTeleportPacket>(packet).coords.GetPosition());
}
const char* TradeItemPlace(int, const NetPacket& packet)
{
    const Vec2& at = As<TradeAddItemPacket>(packet).position;
    return Finite(at.x) && Finite(at.y) ? nullptr : kNoPlace;
}
const char* TeleportPlace(int, const NetPacket& packet)
{
    const auto& teleport = As<StartTeleportPacket>(packet);
    return Finite(Vec3(teleport.x, teleport.y, teleport.z)) ? nullptr : kNoPlace;
}
// A place where the game alone would bring the character back (RespawnPoints).
const char* RespawnPoint(uint32_t id, const WorldVec3& place)
{
    if (const char* why = Place(place))
        return why;
    return RespawnPoints::Refusal(id, place);
}
const char* RespawnPlace(int, const NetPacket& packet)
{
    const auto& respawn = As<StartServerRespawnPacket>(packet);
    return RespawnPoint(respawn.playerId, respawn.location);
}
const char* EntityMoved(int, const NetPacket& packet)
{
    return Place(As<UpdatePositionPacket>(packet).coords.GetPosition());
}
// Every action carries where its character stood before it moved.
const char* ActionPlace(int, const NetPacket& packet)
{
    const auto& action = As<CharacterActionPacket>(packet);
    if (!std::isfinite(action.preMoveValue))
        return kNoPlace;
    if (const char* why = Place(action.preMovePoint))
        return why;
    if (const auto* move = dynamic_cast<const MoveToPacket*>(&packet))
        return std::isfinite(move->speed) ? Places({move->startLocation, move->worldLocation})
                                          : kNoPlace;
    if (const auto* walk = dynamic_cast<const WalkPacket*>(&packet))
        return Places({walk->startLocation, walk->worldLocation});
    if (const auto* attack = dynamic_cast<const AttackPacket*>(&packet))
        return Places({attack->location, attack->targetLocation});
    if (const auto* respawn = dynamic_cast<const RespawnPacket*>(&packet))
        return RespawnPoint(action.ownerId.GetId(), respawn->respawnCoords.GetPosition());
    return nullptr;
}

// ---- commands of one's own characters ----

const char* EquipLocation(int32_t location)
{
    return location >= EquipLocations_None && location <= EquipLocations_Forearm
               ? nullptr
               : "names no place to wear";
}
const char* Attach(int, const NetPacket& packet)
{
    return EquipLocation(As<AttachItemConfigCmdPacket>(packet).equipLocation);
}
const char* DropFromEquip(int, const NetPacket& packet)
{
    return EquipLocation(As<DropItemFromEquipLocConfigCmdPacket>(packet).equipLocation);
}
const char* Drop(int, const NetPacket& packet)
{
    const auto& drop = As<DropItemConfigCmdPacket>(packet);
    return Finite(drop.x) && Finite(drop.z) ? nullptr : kNoPlace;
}
// A point spent is the server's own measure of it; no client says how much.
const char* BaseIncrement(int, const NetPacket& packet)
{
    const auto* life = dynamic_cast<const IncBaseLifeConfigCmdPacket*>(&packet);
    const int32_t increment =
        life != nullptr ? life->increment : As<IncBaseManaConfigCmdPacket>(packet).increment;
    return increment == 0 ? nullptr : "raises an attribute by its own measure";
}
const char* Projectile(int, const NetPacket& packet)
{
    const auto& projectile = As<CreateProjectileConfigCmdPacket>(packet);
    return Places({projectile.origin.GetPosition(), projectile.point});
}
const char* SkillResult(int, const NetPacket& packet)
{
    return Place(As<SkillTargetResultConfigCmdPacket>(packet).origin.GetPosition());
}
const char* SpawnedBySkill(int, const NetPacket& packet)
{
    const auto& spawn = As<SpawnObjectConfigCmdPacket>(packet);
    if (spawn.spawnCoords.size() != spawn.spawnIds.size())
        return "a place for each spawn";
    if (const char* why = Place(spawn.origin.GetPosition()))
        return why;
    for (const WorldCoords& coords : spawn.spawnCoords)
        if (const char* why = Place(coords.GetPosition()))
            return why;
    return nullptr;
}
const char* AllyMove(int, const NetPacket& packet)
{
    return Place(As<RequestAllyMoveConfigCmdPacket>(packet).point);
}
const char* SkillActivated(int, const NetPacket& packet)
{
    return Place(As<ActivateSkillConfigCmdPacket>(packet).point);
}

// ---- quest commands ----

// The names a quest may know the object by: its record, and a monster's spawn pool.
std::vector<std::string> NamesOf(const Entity& object)
{
    std::vector<std::string> names = {object.GetObjectName()};
    if (const auto* monster = dynamic_cast<const Monster*>(&object))
        if (!monster->GetProxyParent().empty())
            names.push_back(monster->GetProxyParent());
    return names;
}
bool Names(const TriggerAction& action, const std::vector<std::string>& names)
{
    std::vector<std::string> named;
    action.GetRecordNames(named);
    for (const std::string& one : named)
        for (const std::string& name : names)
            if (!one.empty() && FileNameEquals(one, name))
                return true;
    return false;
}
// Null when a step under way in the server's copy of its quest holds an action of the kind that
// gives this command (`actionName`; an empty one names any object) to an object known by one of
// `names`; late when only a step that completed here longer ago does, which an honest client
// that heard of it late still sends.
const char* StepCommands(const char* actionName, const std::vector<std::string>& names)
{
    const QuestRepository* quests = QuestRepository::GetIfExists();
    if (quests == nullptr)
        return kNotAStep;
    const auto gives = [&](const TriggerAction& action) {
        return std::strcmp(action.GetName(), actionName) == 0 &&
               (names.empty() || Names(action, names));
    };
    if (quests->AnyCommandingAction(gives))
        return nullptr;
    return quests->AnyCompletedAction(gives) ? ConnectionManager::kLate : kNotAStep;
}
// A client's own character is its own to command; the server's only as a quest step does
// (`actionName`, null where no step does).
template <class Kind>
const char* ServerObjectCommanded(int fromHost, uint32_t id, const char* actionName,
                                  bool byName = true)
{
    if (ConnectionManager::HostOfId(id) == fromHost)
        return nullptr;
    const Kind* object = ObjectManager::Instance().GetObject<Kind>(id);
    if (object == nullptr)
        return "commands no creature here";
    return actionName != nullptr
               ? StepCommands(actionName, byName ? NamesOf(*object) : std::vector<std::string>{})
               : kNotAStep;
}
bool NoneOrHere(uint32_t id)
{
    return id == 0 || ObjectManager::Instance().GetObject<Entity>(id) != nullptr;
}
template <class Go> const char* QuestGoes(int fromHost, const Go& go, const char* actionName)
{
    if (!NoneOrHere(go.targetId))
        return "names no target here";
    if (const char* why = Place(go.target))
        return why;
    return ServerObjectCommanded<Character>(fromHost, go.characterId, actionName);
}
// Only a quest's task sends a creature somewhere, and it runs: no step makes one walk.
const char* QuestMove(int fromHost, const NetPacket& packet)
{
    return QuestGoes(fromHost, As<QuestCommandMovePacket>(packet), "Action_TaskCreatureToLocation");
}
const char* QuestWalk(int fromHost, const NetPacket& packet)
{
    return QuestGoes(fromHost, As<QuestCommandWalkPacket>(packet), nullptr);
}
const char* QuestAnimation(int fromHost, const NetPacket& packet)
{
    return ServerObjectCommanded<Character>(fromHost,
                                            As<QuestCommandPlayAnimationPacket>(packet).characterId,
                                            "Action_NpcPlayAnimation");
}
const char* QuestSkill(int fromHost, const NetPacket& packet)
{
    const auto& use = As<QuestCommandUseSkillPacket>(packet);
    if (!NoneOrHere(use.targetId))
        return "names no target here";
    return ServerObjectCommanded<Character>(fromHost, use.characterId, "Action_FireSkill");
}
// A lock's fixed items come from its pool's news, so the step is known by its kind alone.
const char* QuestLock(int fromHost, const NetPacket& packet)
{
    const auto& lock = As<QuestCommandLockFixedItemPacket>(packet);
    return ServerObjectCommanded<FixedItem>(
        fromHost, lock.objectId, lock.locked ? "Action_LockFixedItem" : "Action_UnlockFixedItem",
        false);
}

constexpr const char* kPlayer = "its own player as he can be: life and mana 0 to their most, "
                                "finite; level up to his level table's highest; a place";
constexpr const char* kPlace = "a place: a finite point of a region the world holds";
constexpr const char* kRespawnPoint = "a place within 4 m of a respawn point of its character: "
                                      "his spawn point, or a player's respawn shrine";
constexpr const char* kQuestCommand = "a target here or none, a place; the server's creature "
                                      "only as a quest's step under way commands that creature";

const ClientValues::Row kRows[] = {
    {22, kPlayer, &Heartbeat},
    {24, kPlayer, &PlayerRecord},
    {32, kPlace, &ItemPlace},
    {33, kPlace, &EntityPlace},
    {40, "gold offered: 0 to 2,000,000,000, the most a character holds", &TradeGold},
    {41, "the item's place in the window: finite", &TradeItemPlace},
    {44, kPlace, &PortalPlace},
    {46, "where to: a finite point", &TeleportPlace},
    {48, kRespawnPoint, &RespawnPlace},
    {49, "a merchant's market here", &Market},
    {50, "a merchant's market here; what it sells back, the market's to judge", &Market},
    {51, "a merchant's market here; what it buys, the market's to judge", &Market},
    {56, kQuestCommand, &QuestMove},
    {57, "a target here or none, a place; the server's creature never (no step walks one)",
     &QuestWalk},
    {58, "the server's creature only as a quest's step under way animates it", &QuestAnimation},
    {59, "a target here or none; the server's creature only as a quest's step under way arms it",
     &QuestSkill},
    {60, "the server's fixed item only as a quest's lock or unlock step under way", &QuestLock},
    {63, kPlace, &ActionPlace},
    {64, kPlace, &ActionPlace},
    {65, "places, and a finite speed", &ActionPlace},
    {66, kPlace, &ActionPlace},
    {67, kPlace, &ActionPlace},
    {68, kPlace, &ActionPlace},
    {69, kPlace, &ActionPlace},
    {70, kPlace, &ActionPlace},
    {71, kPlace, &ActionPlace},
    {72, kPlace, &ActionPlace},
    {73, kPlace, &ActionPlace},
    {74, kPlace, &ActionPlace},
    {75, kPlace, &ActionPlace},
    {76, kPlace, &ActionPlace},
    {77, kPlace, &ActionPlace},
    {78, kRespawnPoint, &ActionPlace},
    {79, "a place to wear: 0 to 8", &Attach},
    {82, "where it falls: finite", &Drop},
    {83, "a place to wear: 0 to 8", &DropFromEquip},
    {88, "the origin a place; whom it strikes, the targets' judge", &SkillResult},
    {92, "0: one attribute point's worth, the server's measure", &BaseIncrement},
    {93, "0: one attribute point's worth, the server's measure", &BaseIncrement},
    {97, "origin and point places; whom it strikes, the targets' judge", &Projectile},
    {98,
     "origin and each spawn's place places, one place for each spawn; whom it aims at, the "
     "targets' judge",
     &SpawnedBySkill},
    {106, kPlace, &EntityMoved},
    {117, kPlace, &AllyMove},
    {120, "the point a place; whom it strikes, the targets' judge", &SkillActivated},
    {MarketC2SSaleRequestPacket::kType,
     "a merchant's market here; what it sells, the market's to judge", &Market},
    {MarketC2SStaticPurchaseRequestPacket::kType,
     "a merchant's market here; what it buys, the market's to judge", &Market},
};

} // namespace

std::span<const ClientValues::Row> ClientValues::Rows()
{
    return kRows;
}

ConnectionManager::PacketRule ClientValues::With(uint32_t type, ConnectionManager::PacketRule rule)
{
    for (const Row& row : kRows)
        if (row.type == type) {
            rule.valueRule = row.rule;
            rule.values = row.judge;
        }
    return rule;
}

} // namespace GAME
