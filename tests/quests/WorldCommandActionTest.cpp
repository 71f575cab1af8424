/*
 * Exercises quest actions that command the world: dropping and dispensing items, driving
 * creatures, doors, locks, sounds and NPC dialog. Each test builds an action through fixture
 * helpers, fires it, and then announces entities by record name so that the waiting action can
 * resolve. Most checks compare IsPendingFire before and after the matching announcement, because a
 * fired action whose target is not yet known keeps waiting. Client cases call BecomeClient and
 * then TakePackets to empty the outgoing queue, so only the packets sent by the action under test
 * are compared. NPC tests reload quest state through the repository to see what survives a save
 * and load.
 */
#include "ai/ControllerMonster.h"

#include "characters/BoatMasterData.h"
#include "characters/Monster.h"
#include "characters/Npc.h"
#include "characters/Player.h"
#include "core/GameEvents.h"
#include "engine/Actor.h"
#include "engine/NetworkIndex.h"
#include "engine/ObjectManager.h"
#include "engine/SoundPak.h"
#include "items/Item.h"
#include "items/ItemReplicaInfo.h"
#include "multiplayer/QuestCommandPackets.h"
#include "quests/Action_IlluminateNpc.h"
#include "quests/Action_UpdateNPCDialog.h"
#include "quests/CreatureCommandActions.h"
#include "quests/Dialog.h"
#include "quests/DialogPak.h"
#include "quests/DoorLockActions.h"
#include "quests/ItemHandOutActions.h"
#include "quests/NpcTalkActions.h"
#include "quests/PresentationActions.h"
#include "quests/QuestLocation.h"
#include "quests/QuestRepository.h"
#include "tests/support/Announce.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HeardEvents.h"
#include "tests/support/MadeObjects.h"
#include "tests/support/Must.h"
#include "tests/support/QuestGameFixture.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/WorldCommandFixture.h"
#include "world/FixedItemConfigCommands.h"
#include "world/FixedItemDoor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace GAME {
namespace {

using Test::Announce;
using Test::AnnounceEntity;
using Test::AnnounceFixedItem;
using Test::Heard;

// Record paths shared by the item and creature tests; the records behind them exist only once a
// test or helper writes them into the database.
constexpr const char* kSword = "Records/Items/Sword.dbr";
constexpr const char* kLoot = "Records/Items/SwordTable.dbr";
constexpr const char* kRaider = "Records/Creatures/Raider.dbr";

// Adds to WorldCommandFixture the item records, raider spawners and a packet-type listing that the
// world command tests share.
class WorldCommandActions : public Test::WorldCommandFixture {
protected:
    // Must run before any action creates kSword or draws from kLoot, because neither record exists
    // until written here.
    void WriteItems()
    {
        database.WriteRecord(kSword, {"Class = ItemEquipment"});
        // The loot table has a single entry, kSword with weight 1, so every draw from it yields
        // the sword.
        database.WriteRecord(kLoot, {"Class = LootItemTable_FixedWeight",
                                     std::string("lootName1 = ") + kSword, "lootWeight1 = 1"});
    }
    // The door tests install a command observer whose lambda captures a test-local vector, so it
    // is cleared before the base teardown to keep it from outliving the test.
    void TearDown() override
    {
        Actor::SetCommandObserver(nullptr);
        WorldCommandFixture::TearDown();
    }

    // Spawns a raider with no controller, at the origin unless a position is given.
    Monster* Raider(const Vec3& at = {0, 0, 0})
    {
        return SpawnAt<Monster>(kRaider, {"Class = Monster"}, at);
    }
    // Adds a ControllerMonster; the invincibility test shows that only raiders made this way are
    // reached by creature commands.
    Monster* ControlledRaider()
    {
        Monster* monster = Raider();
        GAME::Test::GiveController<ControllerMonster>(*monster);
        return monster;
    }
    // Writes 0 for a null entry, so the list still has one value per packet and no null packet is
    // dereferenced.
    static std::vector<uint32_t> Types(const std::vector<std::unique_ptr<NetPacket>>& packets)
    {
        std::vector<uint32_t> types;
        for (const auto& packet : packets)
            types.push_back(packet != nullptr ? packet->GetType() : 0u);
        return types;
    }
};

TEST_F(WorldCommandActions, DropGivesOneItemPerCreatureAndKeepsTheLastId)
{
    WriteItems();
    auto* drop = Make<Action_DropItemFromNpc>("Action_DropItemFromNpc", [](auto& a) {
        // Uses backslashes and a different case from kRaider, yet the kRaider announcement below
        // resolves it, so the names match after that spelling is evened out.
        a.SetNpc("records\\creatures\\RAIDER.dbr");
        a.SetItemNormal(kSword);
    });
    // No raider exists yet, so the drop waits.
    drop->Fire(0, false);
    EXPECT_TRUE(drop->IsPendingFire());
    const Monster* first = Raider();
    // Announcing the first raider completes the waiting drop, and GetItemId then names the item it
    // created.
    Announce(kRaider, first->GetObjectId());
    const uint32_t firstItem = drop->GetItemId();
    ASSERT_NE(ObjectManager::Instance().GetObject<Item>(firstItem), nullptr);
    EXPECT_FALSE(drop->IsPendingFire());

    // Fired again with two creatures known: one more item each, the id the last one's.
    Announce(kRaider, Raider({4, 0, 0})->GetObjectId());
    drop->Fire(0, false);
    int dropped = 0;
    // Scans every id above the first item up to the newest one, so another object in that range
    // fails the null, in-world or name check and counts nothing.
    for (uint32_t id = firstItem + 1; id <= drop->GetItemId(); ++id) {
        const Item* item = ObjectManager::Instance().GetObject<Item>(id);
        dropped += item != nullptr && item->IsInWorld() && item->GetObjectName() == kSword;
    }
    EXPECT_EQ(dropped, 2);
    EXPECT_NE(ObjectManager::Instance().GetObject<Item>(drop->GetItemId()), nullptr);
}

TEST_F(WorldCommandActions, DropFromALootTableSeedsTheItemAfterTheNames)
{
    WriteItems();
    auto* drop = Make<Action_DropItemFromNpc>("Action_DropItemFromNpc", [](auto& a) {
        a.SetNpc(kRaider);
        a.SetItemNormal(kLoot);
    });
    // The raider is announced before firing, so the drop happens inside Fire, right after the
    // seeding below.
    Announce(kRaider, Raider()->GetObjectId());
    // The engine generator and a replay generator get the same seed. The replay draws the loot
    // names first and then one value in 0..10000, so the item's seed must be the draw that follows
    // the name draw on the engine generator.
    gGameEngine->GetRandomGen().Seed(4711);
    RandomUniform replay;
    replay.Seed(4711);
    ItemReplicaInfo expected;
    ASSERT_TRUE(DrawLootItemNames(kLoot, expected, replay));
    const uint32_t seed = static_cast<uint32_t>(replay.IGenerate(0, 10000));

    drop->Fire(0, false);
    const Item* item =
        GAME::Test::Must(ObjectManager::Instance().GetObject<Item>(drop->GetItemId()));
    ItemReplicaInfo info;
    item->GetItemReplicaInfo(info);
    EXPECT_EQ(info.baseName, kSword);
    EXPECT_EQ(info.seed, seed);
}

TEST_F(WorldCommandActions, DispenseWaitsForAnNpcOrMonsterAndRemoveTakesFromTheLocalPlayer)
{
    WriteItems();
    auto* dispense = Make<Action_DispenseItemFromNpc>("Action_DispenseItemFromNpc", [](auto& a) {
        a.SetNpc(kRaider);
        a.SetItemEpic(kSword);
    });
    gEngine->GetGameInfo().SetDifficulty(1);
    // An id past the player's and a proxy are both announced under the raider's name; neither
    // resolves the dispense, which is still waiting afterwards.
    Announce(kRaider, player->GetObjectId() + 1000);
    Announce(kRaider, MakeProxy({"Class = Proxy"})->GetObjectId());
    dispense->Fire(0, false);
    EXPECT_TRUE(dispense->IsPendingFire());
    auto* elder = static_cast<Npc*>(ObjectManager::Instance().CreateObject("Npc"));
    // An Npc resolves it and records kSword as the item to hand to the player's id.
    Announce(kRaider, elder->GetObjectId());
    EXPECT_FALSE(dispense->IsPendingFire());
    EXPECT_EQ(elder->GetDispenseItem(player->GetObjectId()), kSword);
    // Fired again, the dispense is completed by a controlled monster, so monsters are accepted as
    // well as NPCs.
    dispense->Fire(0, false);
    Announce(kRaider, ControlledRaider()->GetObjectId());
    EXPECT_FALSE(dispense->IsPendingFire());

    auto* remove = Make<Action_RemoveItemFromInventory>("Action_RemoveItemFromInventory",
                                                        [](auto& a) { a.SetItemName(kSword); });
    player->GiveItemToCharacter(ObjectManager::Instance().CreateObjectFromFile<Item>(kSword));
    ASSERT_TRUE(player->HasItem(std::string(kSword)));
    // The elder's id is passed as the instigator, yet the item is taken from the local player's
    // inventory.
    remove->Fire(elder->GetObjectId(), false);
    EXPECT_FALSE(player->HasItem(std::string(kSword)));
}

TEST_F(WorldCommandActions, ChestGetsTheDifficultysItemForEveryPartyMember)
{
    auto* chest = Make<Action_DispenseItemFromChest>("Action_DispenseItemFromChest", [](auto& a) {
        a.SetChest(kChest);
        a.SetItemNormal(kSword);
    });
    // Fired before the chest exists, so it waits until the announcement below.
    chest->Fire(0, false);
    FixedItem* box = SpawnAt<FixedItem>(kChest, {"Class = FixedItem"});
    AnnounceFixedItem("RECORDS/SPAWN/chest.dbr", box->GetObjectId());
    EXPECT_FALSE(chest->IsPendingFire());
    // The chest holds a per-party-member drop description rather than a created item: only the
    // base name is filled, with id and seed left at 0 and an empty prefix.
    const ItemReplicaInfo given = box->GetDropPerPartyMemberItem();
    EXPECT_EQ(std::make_tuple(given.id, given.baseName, given.prefixName, given.seed),
              std::make_tuple(0u, std::string(kSword), std::string(), 0u));
}

TEST_F(WorldCommandActions, EmptyNamesMeanTheLocalPlayerAndAClientSendsRequests)
{
    BecomeClient();
    // Discards whatever was queued before this point, so the comparison below sees only the three
    // requests.
    TakePackets();
    // The task names no creature and so moves the local player; the move request's target is the
    // player's own position, checked below.
    MoveTo(player, {3, 0, 5});
    auto* task = Make<Action_TaskCreatureToLocation>("Action_TaskCreatureToLocation");
    auto* skill = Make<Action_FireSkill>("Action_FireSkill",
                                         [](auto& a) { a.SetSkill("Records/Skills/Roar.dbr"); });
    auto* animation = Make<Action_NpcPlayAnimation>("Action_NpcPlayAnimation", [](auto& a) {
        a.SetNpc(kRaider);
        a.SetAnimation(3);
        a.SetLooping(true);
    });
    const Monster* raider = Raider();
    Announce(kRaider, raider->GetObjectId());
    task->Fire(0, false);
    animation->Fire(0, false);
    skill->Fire(0, false);

    const auto packets = TakePackets();
    // One request per action, in the order the actions were fired.
    ASSERT_EQ(Types(packets), (std::vector<uint32_t>{56, 58, 59}));
    const auto& move = static_cast<const QuestCommandMovePacket&>(*packets[0]);
    EXPECT_EQ(move.characterId, player->GetObjectId());
    EXPECT_EQ(move.target, player->GetCoords().GetPosition());
    const auto& play = static_cast<const QuestCommandPlayAnimationPacket&>(*packets[1]);
    EXPECT_EQ(std::make_tuple(play.characterId, play.animation, play.looping),
              std::make_tuple(raider->GetObjectId(), 3u, true));
    const auto& use = static_cast<const QuestCommandUseSkillPacket&>(*packets[2]);
    // With no target named, the skill request gives the player as both user and target.
    EXPECT_EQ(std::make_tuple(use.characterId, use.targetId, use.skillName),
              std::make_tuple(player->GetObjectId(), player->GetObjectId(),
                              std::string("Records/Skills/Roar.dbr")));
    // On a client none of the three keeps waiting once its request is sent.
    for (const WaitingAction* action :
         {static_cast<WaitingAction*>(task), static_cast<WaitingAction*>(animation),
          static_cast<WaitingAction*>(skill)})
        EXPECT_FALSE(action->IsPendingFire()) << action->GetName();
}

TEST_F(WorldCommandActions, AClientNeitherDisablesPoolsNorSpawnsButStopsWaiting)
{
    Proxy* pool = MakeProxy({"Class = Proxy"});
    database.WriteRecord("Records/Quests/Spot.dbr", {"Class = QuestLocation"});
    auto* spot =
        ObjectManager::Instance().CreateObjectFromFile<QuestLocation>("Records/Quests/Spot.dbr");
    auto* disable = Make<Action_DisableProxy>(
        "Action_DisableProxy", [&](auto& a) { a.SetProxy(pool->GetObjectName().c_str()); });
    auto* spawn = Make<Action_SpawnEntityAtLocation>("Action_SpawnEntityAtLocation", [](auto& a) {
        a.SetEntity(kRaider);
        a.SetLocation("Records/Quests/Spot.dbr");
    });
    // The actions are read while still a server and fired only after becoming a client.
    BecomeClient();
    TakePackets();
    // Both targets are announced before firing, so neither action has anything to wait for.
    AnnounceEntity(pool->GetObjectName(), pool->GetObjectId());
    AnnounceEntity("Records/Quests/Spot.dbr", spot->GetObjectId());
    disable->Fire(0, false);
    spawn->Fire(0, false);
    // The pool is not disabled and nothing spawns or is sent, yet both actions stop waiting.
    EXPECT_FALSE(pool->HasRun());
    EXPECT_FALSE(disable->IsPendingFire());
    EXPECT_FALSE(spawn->IsPendingFire());
    EXPECT_TRUE(TakePackets().empty());
}

TEST_F(WorldCommandActions, InvincibilityAndKillReachControlledCreaturesOnly)
{
    Monster* raider = ControlledRaider();
    Monster* loner = Raider({5, 0, 0});
    auto* invincible = Make<Action_SetCharacterInvincible>("Action_SetCharacterInvincible",
                                                           [](auto& a) { a.SetNpc(kRaider); });
    // An uncontrolled raider under the same name leaves the action waiting and is not made
    // invincible.
    Announce(kRaider, loner->GetObjectId());
    invincible->Fire(0, false);
    EXPECT_TRUE(invincible->IsPendingFire());
    Announce(kRaider, raider->GetObjectId());
    EXPECT_TRUE(raider->IsInvincible());
    EXPECT_FALSE(loner->IsInvincible());
    EXPECT_FALSE(invincible->IsPendingFire());

    // Clears the flag set by the first half before the kill is tried.
    raider->SetInvincible(false);
    auto* kill = Make<Action_KillCreature>("Action_KillCreature",
                                           [](auto& a) { a.SetCreatureRecord(kRaider); });
    kill->Fire(0, false);
    // The kill listens for creature spawn events, so it is announced through AnnounceAs with that
    // event type.
    GAME::Test::AnnounceAs<GameEvent_CreatureSpawn>("GameEvent_CreatureSpawn", kRaider,
                                                    raider->GetObjectId());
    EXPECT_FALSE(raider->IsAlive());
    EXPECT_FALSE(kill->IsPendingFire());
}

TEST_F(WorldCommandActions, AReloadKeepsTheTasksPendingFiringButNotTheKill)
{
    // The same configurators feed Make and Reloaded, so the restored actions read the same
    // properties as the originals.
    const auto configureTask = [](auto& a) { a.SetCreature(kRaider); };
    const auto configureKill = [](auto& a) { a.SetCreatureRecord(kRaider); };
    auto* task =
        Make<Action_TaskCreatureToLocation>("Action_TaskCreatureToLocation", configureTask);
    auto* kill = Make<Action_KillCreature>("Action_KillCreature", configureKill);
    task->Fire(0, false);
    kill->Fire(0, false);
    auto* restoredTask = Reloaded<Action_TaskCreatureToLocation>(*task, configureTask);
    auto* restoredKill = Reloaded<Action_KillCreature>(*kill, configureKill);
    // Drops the two originals from the fixture's list, leaving only the restored pair.
    actions.erase(actions.begin(), actions.begin() + 2);
    // After the reload the task is still waiting while the kill is not.
    EXPECT_TRUE(restoredTask->IsPendingFire());
    EXPECT_FALSE(restoredKill->IsPendingFire());

    BecomeClient();
    TakePackets();
    Monster* raider = ControlledRaider();
    Announce(kRaider, raider->GetObjectId());
    GAME::Test::AnnounceAs<GameEvent_CreatureSpawn>("GameEvent_CreatureSpawn", kRaider,
                                                    raider->GetObjectId());
    // As a client, the restored task sends exactly one request when the raider appears, while the
    // kill, no longer waiting, leaves the raider alive.
    EXPECT_FALSE(restoredTask->IsPendingFire());
    EXPECT_EQ(Types(TakePackets()), std::vector<uint32_t>{56});
    EXPECT_TRUE(raider->IsAlive());
}

// One parameter row: the action's class name, whether to fire as a client, the reFire flag passed
// to Fire, and the (state, playSounds) pairs expected to be queued.
struct DoorRow {
    const char* name;
    bool client, reFire;
    std::vector<std::pair<int, bool>> queued; // state, playSounds
};

class DoorCommands : public WorldCommandActions, public ::testing::WithParamInterface<DoorRow> {};

TEST_P(DoorCommands, QueueTheStateWithSoundsOnlyWhenFiredAfresh)
{
    const DoorRow& row = GetParam();
    // The door is given with a backslash, and GetDoor hands it back with forward slashes.
    auto* door = Make<DoorAction>(row.name, [](auto& a) { a.SetDoor("Doors\\Gate.dbr"); });
    EXPECT_STREQ(door->GetDoor(), "Doors/Gate.dbr");
    std::vector<std::pair<int, bool>> queued;
    // Records every state-change config command queued on any actor; TearDown clears the observer.
    Actor::SetCommandObserver([&](const Actor&, const ActorConfigCommand& command) {
        if (const auto* change = dynamic_cast<const FixedItemStateChangeConfigCmd*>(&command))
            queued.emplace_back(change->GetState(), change->GetPlaySounds());
    });
    auto* gate = SpawnAt<FixedItemDoorBase>("Doors/Gate.dbr", {"Class = FixedItemDoor"});
    ASSERT_NE(gate, nullptr);
    if (row.client)
        BecomeClient();
    // Fired before the gate is announced; the announcement below differs in case and slash
    // direction and still resolves it.
    door->Fire(0, row.reFire);
    AnnounceFixedItem("doors\\gate.DBR", gate->GetObjectId());
    EXPECT_EQ(queued, row.queued);
}

// A fresh fire queues its state with sounds and a re-fire queues it without. A client re-firing an
// open queues nothing, while a client re-firing a close still queues the change.
INSTANTIATE_TEST_SUITE_P(Rows, DoorCommands,
                         ::testing::Values(DoorRow{"Action_OpenDoor", false, false, {{11, true}}},
                                           DoorRow{"Action_OpenDoor", false, true, {{11, false}}},
                                           DoorRow{"Action_OpenDoor", true, true, {}},
                                           DoorRow{"Action_CloseDoor", true, true, {{9, false}}},
                                           DoorRow{"Action_CloseDoor", false, false, {{9, true}}}));

TEST_F(WorldCommandActions, ALockFiredEarlyLocksThePoolsAccessoryObjects)
{
    // A chance of 100 and a single entry of weight 1 make the pool's accessory always spawn one
    // kChest.
    database.WriteRecord("Records/Spawn/Chests.dbr",
                         {"fixedItemChance = 100", std::string("fixedItemName1 = ") + kChest,
                          "fixedItemWeight1 = 1"});
    Proxy* pool = MakeProxy({"Class = Proxy", "accessory1 = Records/Spawn/Chests.dbr"});
    auto* lock = Make<Action_LockFixedItem>(
        "Action_LockFixedItem", [&](auto& a) { a.SetFixedItem(pool->GetObjectName().c_str()); });
    // The pool has not run its initial update yet, so the lock waits.
    lock->Fire(0, false);
    EXPECT_TRUE(lock->IsPendingFire());
    // The initial update spawns the accessory; the lock then holds its id and locks it.
    pool->InitialUpdate();
    ASSERT_EQ(lock->GetFixedItemIds().size(), 1u);
    const auto* chest =
        ObjectManager::Instance().GetObject<FixedItem>(lock->GetFixedItemIds().front());
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->IsLocked());
    EXPECT_FALSE(lock->IsPendingFire());
}

TEST_F(WorldCommandActions, OnAClientEachLockIsFirstARequest)
{
    FixedItem* first = SpawnAt<FixedItem>(kChest, {"Class = FixedItem"});
    FixedItem* second = SpawnAt<FixedItem>(kChest, {"Class = FixedItem"});
    first->SetLock(true);
    second->SetLock(true);
    // Only a record exists for the pool; the unlock is resolved by the network spawn message built
    // below, not by a local pool.
    database.WriteRecord("Records/Spawn/Pool.dbr", {"Class = ProxyPool"});
    auto* unlock = Make<Action_UnlockFixedItem>(
        "Action_UnlockFixedItem", [](auto& a) { a.SetFixedItem("Records/Spawn/Pool.dbr"); });
    BecomeClient();
    TakePackets();
    unlock->Fire(0, false);
    QuestNetMsg_ProxySpawn news;
    news.nameIndex = StringToNetworkIndex("Records/Spawn/Pool.dbr");
    // Lists both chests as the pool's accessory objects, in this order.
    news.accessoryObjects = {first->GetObjectId(), second->GetObjectId()};
    QuestRepository::Get().OnGenericEntityInitialUpdate_Net(news);
    const auto packets = TakePackets();
    // One request per accessory, in listed order; the second names the second chest with locked
    // false.
    ASSERT_EQ(Types(packets), (std::vector<uint32_t>{60, 60}));
    const auto& request = static_cast<const QuestCommandLockFixedItemPacket&>(*packets[1]);
    EXPECT_EQ(std::make_tuple(request.objectId, request.locked),
              std::make_tuple(second->GetObjectId(), false));
    // Both chests also end up unlocked locally.
    EXPECT_FALSE(first->IsLocked());
    EXPECT_FALSE(second->IsLocked());
}

TEST_F(WorldCommandActions, APlayedSoundPakIsKeptUntilTheNextOneAndUnplayedOnesGoAtOnce)
{
    database.WriteRecord("Records/Sounds/Horn.dbr", {"Class = SoundPak"});
    auto* sound = Make<Action_PlaySoundEffect>(
        "Action_PlaySoundEffect", [](auto& a) { a.SetEffect("Records/Sounds/Horn.dbr"); });
    ObjectManager& objects = ObjectManager::Instance();
    sound->Fire(0, false);
    // Fired with id 0 no pak is played, and the played id stays 0.
    EXPECT_EQ(sound->GetPlayedPakId(), 0u);
    sound->Fire(player->GetObjectId(), false);
    const uint32_t first = sound->GetPlayedPakId();
    ASSERT_NE(objects.GetObject<SoundPak>(first), nullptr);
    // A second play replaces the kept pak, and the first is gone once destroyed objects are
    // processed.
    sound->Fire(player->GetObjectId(), false);
    objects.ProcessDestroyedObjects();
    EXPECT_EQ(objects.GetObject<SoundPak>(first), nullptr);
    const uint32_t second = sound->GetPlayedPakId();
    // Clearing the actions releases the last kept pak as well.
    actions.clear();
    objects.ProcessDestroyedObjects();
    EXPECT_EQ(objects.GetObject<SoundPak>(second), nullptr);
}

constexpr const char* kElder = "Records/Creatures/NPC/Village/VillageElder.dbr";

// Runs NPC talk actions against a full quest game with a main player created in SetUp.
class NpcTalkActions : public Test::QuestGameFixture {
protected:
    void SetUp() override
    {
        QuestGameFixture::SetUp();
        player = MakeMainPlayer();
    }
    // Creates a bare Npc and announces it under the given name, kElder by default; it hides the
    // free Announce, which is therefore called with its full name.
    Npc* Announce(const std::string& name = kElder)
    {
        auto* npc = DynamicCast<Npc>(ObjectManager::Instance().CreateObject("Npc"));
        GAME::Test::Announce(name, npc->GetObjectId());
        return npc;
    }
    // The action after the quest state was saved and loaded and its trigger fired again.
    template <typename A> A* Reloaded()
    {
        ReloadQuestState();
        // The restored action is looked up by id 0.
        return static_cast<A*>(QuestRepository::Get().FindActionById(0));
    }

    Player* player = nullptr;
};

TEST_F(NpcTalkActions, TalkBeforeTheNpcAnnouncedItselfIsLost)
{
    GAME::Test::Heard<GameEvent_GenericEntity> talks("GameEvent_ConversationBegin");
    auto* talk = LoadAction<Action_TalkNPC>("Action_TalkNPC", [](auto& a) { a.SetNPC(kElder); });
    // Fired with no NPC known, the talk does not wait and is lost.
    talk->Fire(0, false);
    EXPECT_FALSE(talk->IsPendingFire());
    // The later announcement records the NPC's id but starts no conversation.
    const Npc* elder = Announce();
    EXPECT_TRUE(talks.events.empty());
    EXPECT_EQ(talk->GetNpcId(), elder->GetObjectId());

    // Fired again with the NPC known, it raises exactly one conversation-begin event, whose object
    // id is the player.
    talk->Fire(0, false);
    ASSERT_EQ(talks.events.size(), 1u);
    EXPECT_EQ(talks.events[0].objectId, player->GetObjectId());
}

TEST_F(NpcTalkActions, BoatDialogCompletesOnAppearanceButNotAcrossAReload)
{
    // The reload first: the player keeps a ferryman once made.
    for (const bool reload : {true, false}) {
        SCOPED_TRACE(reload);
        auto* boat = LoadAction<Action_BoatDialog>("Action_BoatDialog", [](auto& a) {
            a.SetNPC(kElder);
            a.SetTag("tagFerry");
            a.SetX(4);
        });
        boat->Fire(0, false);
        // No ferryman is known yet, so the boat dialog waits.
        EXPECT_TRUE(boat->IsPendingFire());
        if (reload)
            boat = Reloaded<Action_BoatDialog>();
        const Npc* ferryman = Announce();
        BoatMasterData data;
        // The player gets a boat master from the appearing ferryman only when no reload came
        // between.
        EXPECT_EQ(player->GetBoatMaster(ferryman->GetObjectName(), data), !reload);
        EXPECT_FALSE(boat->IsPendingFire());
        // Destroying the repository lets the next pass load its action afresh.
        QuestRepository::Destroy();
    }
}

TEST_F(NpcTalkActions, HiddenAgainOnRestoreOnlyWhenAllowed)
{
    for (const bool canReFire : {true, false}) {
        SCOPED_TRACE(canReFire);
        auto* hide = LoadAction<Action_HideNpc>("Action_HideNpc", [&](auto& a) {
            a.SetNpc(kElder);
            a.SetCanReFire(canReFire);
        });
        Npc* elder = Announce();
        // Fires through the action's parent with the elder already announced.
        hide->GetParent()->Fire(true);
        EXPECT_FALSE(elder->GetVisibility());
        // Visibility is restored by hand, so the check after the reload sees only what the restore
        // does.
        elder->SetVisibility(true);
        Reloaded<Action_HideNpc>();
        Npc* restored = Announce();
        // A restored elder is hidden again only when the action may re-fire.
        EXPECT_EQ(restored->GetVisibility(), !canReFire);
        QuestRepository::Destroy();
    }
}

TEST_F(NpcTalkActions, ClearStaysPendingAcrossAReload)
{
    database.WriteRecord("Records/Dialog/Elder.dbr", {"defaultDialogTextTag = tagElder"});
    auto* clear = LoadAction<Action_ClearNPCDialog>("Action_ClearNPCDialog",
                                                    [](auto& a) { a.SetNPC(kElder); });
    clear->Fire(0, false);
    clear = Reloaded<Action_ClearNPCDialog>();
    ASSERT_TRUE(clear->IsPendingFire());
    // The NPC is given the dialog and bound by id directly rather than announced.
    Npc* elder = DynamicCast<Npc>(ObjectManager::Instance().CreateObject("Npc"));
    elder->Dialog_ReplaceStatic("Records/Dialog/Elder.dbr", nullptr, false);
    ASSERT_TRUE(elder->HasDialog());
    clear->SetNpcId(elder->GetObjectId());
    // Applying clears the dialog and ends the wait.
    clear->Apply();
    EXPECT_FALSE(elder->HasDialog());
    EXPECT_FALSE(clear->IsPendingFire());
}

TEST_F(NpcTalkActions, EndedIlluminationIsNotMarkedAgainOnRestore)
{
    auto* mark =
        LoadAction<Action_IlluminateNpc>("Action_IlluminateNpc", [](auto& a) { a.SetNpc(kElder); });
    Npc* elder = Announce();
    mark->GetParent()->Fire(true);
    EXPECT_EQ(elder->GetIlluminateAction(), mark);
    // Deluminating through the NPC marks the action as deluminated.
    elder->Dialog_Deluminate();
    EXPECT_TRUE(mark->IsDeluminate());

    Reloaded<Action_IlluminateNpc>();
    Npc* restored = Announce();
    // After the reload, a newly announced elder gets no illumination action.
    EXPECT_EQ(restored->GetIlluminateAction(), nullptr);
}

TEST_F(NpcTalkActions, ANameSetAfterReadingIsNotListenedFor)
{
    auto* hide = LoadAction<Action_HideNpc>("Action_HideNpc", [](auto& a) { a.SetNpc(kElder); });
    // Changes the name after the properties were read.
    hide->SetNpc("Records/Npc/Other.dbr");
    hide->Fire(0, false);
    // Announcing the new name neither hides that NPC nor ends the wait.
    const Npc* other = Announce("Records/Npc/Other.dbr");
    EXPECT_TRUE(other->GetVisibility());
    EXPECT_TRUE(hide->IsPendingFire());
    // The name read at load time is still the one listened for, and announcing it hides that NPC.
    EXPECT_FALSE(Announce()->GetVisibility());
}

class NpcDialogActionTest : public GAME::Test::EngineFixture {
protected:
    // Reading properties registers the actions with the repository.
    void TearDown() override
    {
        // The repository is destroyed before the engine fixture tears down.
        QuestRepository::Destroy();
        EngineFixture::TearDown();
    }
};

TEST_F(NpcDialogActionTest, UpdateDialogWaitsForItsNpcThenHandsTheDialogOver)
{
    database.WriteRecord("Records/Dialog/Baker.dbr", {"defaultDialogTextTag = tagBaker"});
    Action_UpdateNPCDialog action(1, nullptr);
    action.SetDialogFile("Records/Dialog/Baker.dbr");
    // With no primary dialog set, the handed-over primary dialog counts as already played, as the
    // last check shows.
    action.SetNoPrimaryDialog(true);
    action.Fire(0, false);
    EXPECT_TRUE(action.IsPendingFire());
    action.SetNpcId(999999); // names nothing
    // Applying with an id that names no object leaves the action waiting.
    action.Apply();
    EXPECT_TRUE(action.IsPendingFire());

    Npc* npc = DynamicCast<Npc>(ObjectManager::Instance().CreateObject("Npc"));
    action.SetNpcId(npc->GetObjectId());
    // With a real Npc, applying hands the dialog over and ends the wait.
    action.Apply();
    EXPECT_FALSE(action.IsPendingFire());
    ASSERT_TRUE(npc->HasDialog());
    EXPECT_TRUE(npc->GetDialogPak()->GetPrimaryDialog()->HasBeenPlayed());
}

} // namespace
} // namespace GAME
