/*
 * Runs a drops scenario twice. The first pass is a server that plays out a kill, the chieftain's
 * loot, a gold gift, a walk order and a chest lock. The second pass is a fresh client engine that
 * replays the packet bytes the server recorded. After each server event, Deliver prints the
 * packets that were sent, dispatches them into the local inbound interface, collects the ids of
 * created items and appends the raw bytes to recorded. Landed turns the items, their last
 * velocities, the hero's gold and the chest's state into text, and Run compares the server's text
 * with the client's line by line. PlayServer must run before ReplayClient, because the replay
 * reads the recorded bytes and itemIds that the server pass filled.
 */
#include "host/scenarios/DropsReport.h"

#include "ai/ControllerMonster.h"
#include "characters/Monster.h"
#include "characters/Player.h"
#include "core/RandomUniform.h"
#include "core/ShownName.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/PhysicsEngine.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "host/HostOptions.h"
#include "host/HostSamples.h"
#include "items/Item.h"
#include "items/ItemReplicaInfo.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEngineNetworkInterface.h"
#include "multiplayer/InboundPacketDispatcher.h"
#include "multiplayer/PlayerManagerClient.h"
#include "world/FixedItem.h"

#include <memory>
#include <ostream>
#include <sstream>
#include <string>

namespace GAME {

namespace {

// Every placement in this scenario uses this one region.
constexpr uint32_t kDropsRegion = 1;

// Builds a position in the drops region at height zero; DropsPlace(3, 2) gives region 1 at
// translation (3, 0, 2).
WorldCoords DropsPlace(float x, float z)
{
    return WorldCoords(kDropsRegion, Coords::FromTranslation(Vec3(x, 0.0f, z)));
}

// The last velocity the physics engine was given for the object, or zero.
Vec3 LastVelocity(const BoundedLog<PhysicsEngine::VelocityRequest>& log, uint32_t id)
{
    // Walks the log from newest to oldest, so the first match is the latest request; for entries
    // [7 → a, 9 → b, 7 → c], id 7 returns c.
    for (size_t i = log.GetSize(); i > 0; --i)
        if (log[i - 1].objectId == id)
            return log[i - 1].velocity;
    return Vec3();
}

// Hero and chieftain under the same ids on every machine, as a level would place them.
bool StageDrops(std::ostream& err)
{
    // The same staging runs on both passes, so the ids match between server and client.
    Player* hero = HostSamples::Make<Player>(DropsReport::kPlayer, err, DropsReport::kHeroId);
    Monster* chieftain =
        HostSamples::Make<Monster>(DropsReport::kChieftain, err, DropsReport::kChieftainId);
    // The chest is created but never added to the world; it is reached only through ObjectManager
    // lookups.
    Object* chest = ObjectManager::Instance().CreateObject("FixedItem", DropsReport::kChestId);
    // If any of the three fails to be made, staging stops before anything is added to the world.
    if (hero == nullptr || chieftain == nullptr || chest == nullptr)
        return false;
    World& world = *gEngine->GetWorld();
    world.AddEntity(hero, DropsPlace(0.0f, 0.0f), false);
    world.AddEntity(chieftain, DropsPlace(3.0f, 2.0f), false);
    hero->InitialUpdate();
    chieftain->InitialUpdate();
    GameEngine::Get().GetPlayerManagerClient()->SetMainPlayer(hero->GetObjectId());
    return true;
}

std::string ChestText()
{
    const auto* chest = ObjectManager::Instance().GetObject<FixedItem>(DropsReport::kChestId);
    // A chest that cannot be found reads as "unlocked", the same as an existing unlocked chest.
    return chest != nullptr && chest->IsLocked() ? "locked" : "unlocked";
}

} // namespace

DropsReport::DropsReport(const HostOptions& options, std::ostream& out, std::ostream& err)
    : options(options), out(out), err(err)
{}

bool DropsReport::Run()
{
    out << "scenario drops as server, seed " << options.seed << ":\n";
    // The false flag runs the server pass and the true flag runs the client pass, as the headings
    // show; a failed pass ends the report with false.
    if (!HostSamples::InNetworkWorld(false, err, [this] { return PlayServer(); }))
        return false;
    out << "  client: a fresh engine replays the " << recorded.size() << " packets received\n";
    if (!HostSamples::InNetworkWorld(true, err, [this] { return ReplayClient(); }))
        return false;
    out << "  server and client agree: ";
    if (serverItems == clientItems) {
        out << "yes\n";
        return true;
    }
    // Reads both texts in step until a pair of lines differs, so mine and theirs end on the first
    // disagreeing lines. A disagreement is shown in the output but still returns true; only a
    // failed pass returns false.
    std::istringstream server(serverItems);
    std::istringstream client(clientItems);
    std::string mine;
    std::string theirs;
    while (std::getline(server, mine) && std::getline(client, theirs) && mine == theirs) {
    }
    out << "no (server '" << mine << "', client '" << theirs << "')\n";
    return true;
}

void DropsReport::Deliver(const char* what)
{
    out << "  " << what << ":\n";
    ConnectionManager& connection = gEngine->GetNetworkConnectionManager();
    GameEngineNetworkInterface& inbound = *GameEngine::Get().GetInboundNetworkInterface();
    // Each sent packet is also dispatched to this machine's inbound interface, so the server's
    // world receives the same packets the client later replays.
    for (ConnectionManager::SentPacket& sent : connection.TakeSentPackets()) {
        HostSamples::PrintPacket(out, sent, "    sent ", "      ");
        std::unique_ptr<NetPacket> packet = ConnectionManager::DecodePacket(sent.bytes);
        // Only CreateItemPacket adds ids, and their order is the order in which Landed reports the
        // items.
        if (const auto* create = dynamic_cast<const CreateItemPacket*>(packet.get()))
            itemIds.push_back(create->item.id);
        // A packet that does not decode is still printed and recorded; it is only not dispatched.
        if (packet != nullptr)
            InboundPacketDispatcher::Dispatch(*packet, inbound);
        // The bytes are moved only after decoding and printing are done with them.
        recorded.push_back(std::move(sent.bytes));
    }
    // Cleared after the loop so that the next Deliver sees only packets sent since this one.
    connection.ClearSentPackets();
}

std::string DropsReport::Landed()
{
    std::ostringstream text;
    const PhysicsEngine& physics = gEngine->GetPhysicsEngine();
    for (uint32_t id : itemIds) {
        const Item* item = ObjectManager::Instance().GetObject<Item>(id);
        // An id announced by a create packet but missing here is reported rather than skipped, so
        // a client that failed to make the item shows up in the comparison.
        if (item == nullptr) {
            text << "  item " << id << " was not made\n";
            continue;
        }
        text << "  item " << id << ' ' << ShownName(item->GetObjectName()) << " at "
             << HostSamples::PointText(item->GetCoords().GetRegionCoords().origin) << '\n'
             << "    linear "
             << HostSamples::PointText(LastVelocity(physics.GetLinearVelocities(), id))
             << ", angular "
             << HostSamples::PointText(LastVelocity(physics.GetAngularVelocities(), id)) << '\n';
    }
    const auto* hero = ObjectManager::Instance().GetObject<Player>(kHeroId);
    // A missing hero prints 0 gold.
    text << "  hero's gold " << (hero != nullptr ? hero->GetCurrentMoney() : 0) << ", chest "
         << ChestText() << '\n';
    return text.str();
}

bool DropsReport::PlayServer()
{
    if (!StageDrops(err))
        return false;
    GameEngine& game = GameEngine::Get();
    // Seeded before any event, so the loot seeds drawn below repeat for the same options.seed.
    game.GetRandomGen().Seed(options.seed);
    out << "  the hero strikes down the chieftain at (3.00, 0.00, 2.00):\n";
    const Monster* chieftain = ObjectManager::Instance().GetObject<Monster>(kChieftainId);
    // The kill goes through the chieftain's controller; if no controller object is found, no kill
    // happens and Deliver prints whatever was sent anyway.
    if (auto* controller =
            ObjectManager::Instance().GetObject<ControllerMonster>(chieftain->GetControllerId()))
        controller->KillMe();
    Deliver("its gold");
    // The chieftain's loot records, each with a fresh id and a seed from the shared generator.
    ObjectManager& objects = ObjectManager::Instance();
    // Each record gets its own fresh id and seed, and is created at the chieftain's spot (3, 0,
    // 2).
    for (const char* record : {kPotion, kShield}) {
        ItemReplicaInfo info;
        info.id = objects.CreateObjectID();
        info.baseName = record;
        // Drawn from the generator seeded above, so two runs with one seed give the same item
        // seeds and the same order of draws.
        info.seed = static_cast<uint32_t>(game.GetRandomGen().IGenerate(1, 0x7FFFFFFF));
        game.CreateItem(DropsPlace(3.0f, 2.0f), info);
    }
    Deliver("its loot");
    game.GetNetworkInterface()->GiveGoldToPlayer(kHeroId, 250);
    Deliver("a gift of 250 gold to the hero");
    game.QuestCommandWalk(kChieftainId, kHeroId, DropsPlace(1.0f, 1.0f).GetPosition(), true);
    Deliver("a quest orders the chieftain to walk to the hero");
    game.QuestCommandLockFixedItem(kChestId, true);
    Deliver("a quest locks the chest");
    // Captured only after all five deliveries, so it shows the final state.
    serverItems = Landed();
    out << "  on the server:\n" << serverItems;
    return true;
}

bool DropsReport::ReplayClient()
{
    if (!StageDrops(err))
        return false;
    GameEngineNetworkInterface& inbound = *GameEngine::Get().GetInboundNetworkInterface();
    // Replays in recorded order and skips bytes that do not decode; unlike Deliver, nothing is
    // printed or recorded again.
    for (const std::vector<uint8_t>& bytes : recorded)
        if (std::unique_ptr<NetPacket> packet = ConnectionManager::DecodePacket(bytes))
            InboundPacketDispatcher::Dispatch(*packet, inbound);
    // Landed uses the itemIds gathered by the server pass, so the client is checked for exactly
    // the items the server announced.
    clientItems = Landed();
    out << "  on the client:\n" << clientItems;
    return true;
}

} // namespace GAME
