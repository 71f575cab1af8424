/*
 * Checks GameEngine services against the combat and portal fixtures: saving with auto-save
 * switched off, when the game counts as waiting, ban questions and their answers, ids chosen for
 * created entities, party invitations, and the portal, teleport and respawn paths. Each test
 * drives the engine through Game() and then reads the dialog manager, the notifications, the
 * object manager or the packets captured by the network connection manager. The Travel fixture
 * counts installed activities by installing a probe and reading how far the handed-out activity
 * ids have moved, so its calls must bracket the code being measured.
 */
#include "game/GameEngine.h"

#include "core/DialogManager.h"
#include "engine/LocalizationManager.h"
#include "engine/World.h"
#include "engine/ZoneManager.h"
#include "game/ActivityManager.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEnginePackets.h"
#include "multiplayer/InboundPacketDispatcher.h"
#include "multiplayer/MessagePackets.h"
#include "multiplayer/PartyPackets.h"
#include "multiplayer/PlayerManagerServer.h"
#include "skills/SkillProfile.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/GameEngineFixture.h"
#include "tests/support/PortalGameFixture.h"
#include "tests/support/RecordingUserInterface.h"
#include "world/FixedItemTeleport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace GAME::Test {
namespace {

using GameEngineServices = CombatGameFixture;

// Builds a player record with only the id and name filled, enough for HandlePlayerUpdate to know
// the player by name.
PlayerNetBasicInfo Named(uint32_t id, const wchar_t* name)
{
    PlayerNetBasicInfo info;
    info.playerId = id;
    info.name = name;
    return info;
}

TEST_F(GameEngineServices, AutoSaveOffSucceedsWithoutSaving)
{
    // With no UI set, these calls report false.
    EXPECT_FALSE(Game().SaveGame());
    EXPECT_FALSE(Game().SaveQuest(true));
    EXPECT_FALSE(Game().DisplaySkillReallocationWindow(5));

    RecordingUserInterface ui;
    // The recording UI refuses quest saves, so when auto-save is on, the false from AutoSaveQuest
    // is the UI's answer passed through.
    ui.questSaveAnswer = false;
    Game().SetUI(&ui);
    Game().SetAutoSave(false);
    // Auto-save off reports success without reaching the UI, so both counters stay at zero.
    EXPECT_TRUE(Game().AutoSave());
    EXPECT_TRUE(Game().AutoSaveQuest(true));
    EXPECT_EQ(ui.saves + ui.questSaves, 0);

    Game().SetAutoSave(true);
    EXPECT_TRUE(Game().AutoSave());
    EXPECT_FALSE(Game().AutoSaveQuest(true));
    EXPECT_EQ(ui.saves, 1);
    EXPECT_EQ(ui.questSaves, 1);
    // The UI lives on this test's stack, so the engine must not keep pointing at it after the test
    // ends.
    Game().SetUI(nullptr);
}

TEST_F(GameEngineServices, TheGameWaitsForLoadingTeleportAndDeath)
{
    EXPECT_TRUE(Game().IsGameWaiting()) << "no main player";
    Player* player = MakeMainPlayer();
    EXPECT_TRUE(Game().IsGameWaiting()) << "still loading";
    // The fixture's game starts in the loading state, so clearing it is the only change between
    // the second and third checks.
    Game().SetGameLoading(false);
    EXPECT_FALSE(Game().IsGameWaiting());
    player->SetTeleporting(true);
    EXPECT_TRUE(Game().IsGameWaiting());
    player->SetTeleporting(false);
    // Teleporting is cleared first, so dying alone is shown to make the game wait.
    player->SetLifeState(LifeState_Dying);
    EXPECT_TRUE(Game().IsGameWaiting());
}

// The frame takes a ban answer only while the ban question is open, and leaves other answers.
TEST_F(GameEngineServices, BanningAsksFirstThenTellsTheOthers)
{
    LocalizationManager& texts = LocalizationManager::Instance();
    // Only the two tags used here exist while the test runs; they are cleared again at the end so
    // later tests do not see them.
    texts.Clear();
    texts.AddText("tagQuestionBan", L"Ban %s?");
    texts.AddText("tagMessageBan", L"%s is banned");
    Game().GetPlayerManagerClient()->HandlePlayerUpdate({Named(7, L"Ann"), Named(9, L"Bob")});
    DialogManager& dialogs = Game().GetDialogManager();
    // Answers for three parties are queued before any ban question is open.
    dialogs.AddResponse({DialogManager::PartyTradeInvitation, true});
    dialogs.AddResponse({DialogManager::PartyFixedItemTeleport, true});
    dialogs.AddResponse({DialogManager::PartyBanPlayer, false});
    // No ban question is open, so the frame must leave the ban answer queued.
    Game().Update(0);
    EXPECT_EQ(dialogs.GetNumResponsesFor(DialogManager::PartyBanPlayer), 1u) << "no ban is asked";
    // Takes the stale answer so the queue holds no ban answer before the real question.
    dialogs.GetResponseFor(DialogManager::PartyBanPlayer);

    // Bob's name is formatted into the question, and nobody is told anything until the question is
    // answered.
    Game().BanPlayer(9, true);
    ASSERT_EQ(dialogs.GetNumDialog(), 1u);
    EXPECT_EQ(dialogs.PeekTopDialog().text, L"Ban Bob?");
    EXPECT_EQ(Game().GetNumNotifications(), 0u);

    // The frame consumes this yes answer, leaves the trade answer alone, and sends the ban message
    // once.
    dialogs.AddResponse({DialogManager::PartyBanPlayer, true});
    Game().Update(0);
    EXPECT_EQ(dialogs.GetNumResponsesFor(DialogManager::PartyBanPlayer), 0u);
    EXPECT_EQ(dialogs.GetNumResponsesFor(DialogManager::PartyTradeInvitation), 1u);
    ASSERT_EQ(Game().GetNumNotifications(), 1u) << "Ann, not Bob, is told";
    EXPECT_EQ(Game().TakeTopNotification().texts, std::vector<std::wstring>{L"Bob is banned"});

    // The question is closed by now, so a further ban answer stays queued.
    dialogs.AddResponse({DialogManager::PartyBanPlayer, true});
    Game().Update(0);
    EXPECT_EQ(dialogs.GetNumResponsesFor(DialogManager::PartyBanPlayer), 1u)
        << "the question was answered already";
    texts.Clear();
}

// As server, an entity created with id 0 gets a nonzero id before its packet leaves, yet no local
// object holds that id; a caller's id of 77 travels unchanged.
TEST_F(GameEngineServices, CreateEntityFixesTheIdBeforeItTravels)
{
    Game().SetAsNetworkServer();
    const WorldCoords coords(0, Coords::FromTranslation(Vec3(1, 2, 3)));
    Game().CreateEntity(coords, "Records/Props/Crate.dbr", 0);
    Game().CreateEntity(coords, "Records/Props/Crate.dbr", 77);
    const auto packets = TakeSent<CreateEntityPacket>();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_NE(packets[0]->objectId, 0u);
    EXPECT_EQ(ObjectManager::Instance().GetObject(packets[0]->objectId), nullptr);
    EXPECT_EQ(packets[1]->objectId, 77u);
}

TEST_F(GameEngineServices, ALoneInviterIsToldTheInvitationWent)
{
    Game().SetAsNetworkServer();
    Game().GetPlayerManagerClient()->SetMainPlayer(0x10000001);
    Game().InvitePlayerToParty(0x20000002, 0x10000001);

    // TakeSentPackets drains the raw bytes; DecodePacket turns them back into typed packets, and
    // the casts pick out the expected type.
    const auto sent = gEngine->GetNetworkConnectionManager().TakeSentPackets();
    ASSERT_EQ(sent.size(), 2u);
    // The message to the main player is sent first, ahead of the invitation itself.
    const auto told = ConnectionManager::DecodePacket(sent[0].bytes);
    const auto* message = dynamic_cast<const RemoteMessagePacket*>(told.get());
    EXPECT_EQ(message->receiver, 0x10000001u);
    EXPECT_EQ(message->textTag, "tagInviteSend");
    const auto invite = ConnectionManager::DecodePacket(sent[1].bytes);
    const auto* invitation = dynamic_cast<const InvitePartyConfigCmdPacket*>(invite.get());
    EXPECT_EQ(invitation->invitingPlayer, 0x20000002u);
}

// Does nothing and finishes at once; installing one only reveals the next activity id handed out.
class Probe : public GameActivity {
public:
    void Update(int) override {}
    void Render(GraphicsCanvas&) override {}
    bool IsFinished() override { return true; }
};

class Travel : public PortalGameFixture {
protected:
    // Activities installed since the last call, told by the ids handed out.
    uint32_t ActivitiesInstalled()
    {
        auto* probe = new Probe();
        ActivityManager::Get().InstallActivity(probe);
        // With consecutive ids: if the last probe had id 3 and three activities came after it,
        // this probe gets 7, and 7 − 1 − 3 = 3, leaving out both probes.
        const uint32_t count = probe->GetId() - 1 - lastProbeId;
        lastProbeId = probe->GetId();
        return count;
    }

    // A point on the x axis of the portal region, so tests can place portals apart by x alone.
    static WorldCoords At(float x)
    {
        return WorldCoords(kPortalRegion, Coords::FromTranslation(Vec3(x, 0, 0)));
    }

    uint32_t lastProbeId = 0;
};

TEST_F(Travel, AskingWhileOwningAPortalCreatesNothingUntilYes)
{
    Player* player = MakeMainPlayer();
    gEngine->GetWorld()->SetCoords(player, At(3));
    // The player owns no portal yet, so the first portal is made at once.
    Game().CreateFixedItemTeleport();
    ASSERT_EQ(Game().GetTeleportInfoList().size(), 1u);
    const uint32_t first = Game().GetTeleportInfoList()[0].teleportId;
    EXPECT_TRUE(Game().MainPlayerHasPersonalTeleport());

    // A second portal is only asked about, so the listed portal stays the same until an answer
    // comes.
    Game().CreateFixedItemTeleport();
    EXPECT_EQ(Game().GetTeleportInfoList()[0].teleportId, first);

    // The yes answer is taken during the next frame, which then makes the new portal.
    Game().GetDialogManager().AddResponse({DialogManager::PartyFixedItemTeleport, true});
    Game().Update(16);
    // The second portal of an owner replaces the first in the list.
    ASSERT_EQ(Game().GetTeleportInfoList().size(), 1u);
    const uint32_t second = Game().GetTeleportInfoList()[0].teleportId;
    EXPECT_NE(second, first);
    EXPECT_NE(ObjectManager::Instance().GetObject<FixedItemTeleport>(second), nullptr);
    // The replaced portal's id no longer validates.
    EXPECT_FALSE(Game().ValidateArtifactPortal(first));
}

TEST_F(Travel, RepeatedOrClashingHooksCreateNothingTwiceAndAClientNone)
{
    // Same portal id 900 twice: the second hook changes neither the list nor the object count.
    Game().CreateFixedItemTeleportNetHook(At(1), 0x20000001, 900, "a");
    const size_t objects = ObjectManager::Instance().GetObjectCount();
    Game().CreateFixedItemTeleportNetHook(At(2), 0x20000002, 900, "b");
    ASSERT_EQ(Game().GetTeleportInfoList().size(), 1u);
    EXPECT_EQ(Game().GetTeleportInfoList()[0].recordName, "a");
    EXPECT_EQ(ObjectManager::Instance().GetObjectCount(), objects);

    // An id that already names an object keeps its entry but makes no portal.
    Player* player = MakeMainPlayer();
    const uint32_t taken = player->GetObjectId();
    // The player's id is reused as a portal id; the entry is recorded, but the player remains the
    // object under that id and a single log line reports the clash.
    Game().CreateFixedItemTeleportNetHook(At(3), 0x20000003, taken, "c");
    EXPECT_TRUE(Game().ValidateArtifactPortal(taken));
    EXPECT_EQ(ObjectManager::Instance().GetObject<Player>(taken), player);
    EXPECT_EQ(log.CountContaining("not created: the id is in use"), 1u);

    // Removing both entries empties the list, so the client part starts clean.
    Game().DestroyFixedItemTeleportNetHook(0x20000001);
    Game().DestroyFixedItemTeleportNetHook(taken);
    EXPECT_TRUE(Game().GetTeleportInfoList().empty());

    // A client records the portal for its owner but creates no object.
    Game().SetAsNetworkClient();
    const size_t clientObjects = ObjectManager::Instance().GetObjectCount();
    Game().CreateFixedItemTeleportNetHook(At(1), 0x20000001, 901, "a");
    EXPECT_TRUE(Game().HasFixedItemTeleport(0x20000001));
    EXPECT_EQ(ObjectManager::Instance().GetObjectCount(), clientObjects);
}

TEST_F(Travel, AJoiningPlayerLearnsEveryPortalAndTheLocalZoneIsFound)
{
    Game().SetAsNetworkServer();
    Game().GetPlayerManagerClient()->SetMainPlayer(0x10000001);
    // The main player's first portal sits at default coordinates and the other portal belongs to
    // someone else, so no zone is found yet.
    Game().CreateFixedItemTeleportNetHook(WorldCoords(), 0x10000001, 901, "none");
    Game().CreateFixedItemTeleportNetHook(At(1), 0x20000001, 902, "b");
    EXPECT_EQ(Game().GetMainPlayersPersonalPortalZone(), 0u);
    Game().CreateFixedItemTeleportNetHook(At(2), 0x10000001, 903, "c");
    // Mapping region 5 to act 2 makes the main player's portal at At(2) report zone 2; the zone
    // manager is cleared so the mapping does not reach other tests.
    ZoneManager::Instance().SetActForRegion(5, 2);
    EXPECT_EQ(Game().GetMainPlayersPersonalPortalZone(), 2u);
    ZoneManager::Instance().Clear();

    // Drains the packets from creating the portals, so only those sent for the joiner are counted.
    TakeSent<CreateItemTeleportPacket>();
    PlayerNetBasicInfo joiner;
    joiner.playerId = 0x30000001;
    // The joiner is sent portals 902 and 903, in order, but not 901.
    Game().GetPlayerManagerServer()->HandleNewPlayer(joiner);
    const auto sent = TakeSent<CreateItemTeleportPacket>();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]->objectId, 902u);
    EXPECT_EQ(sent[1]->objectId, 903u);
}

TEST_F(Travel, PropagationSkipsTheTeleportersAndTheServersOwnHosts)
{
    Game().SetAsNetworkServer();
    Game().GetPlayerManagerClient()->SetMainPlayer(0x10000001);
    std::vector<PlayerNetBasicInfo> players(4);
    const uint32_t ids[] = {0x10000001, 0x20000001, 0x30000001, 0x40000002};
    for (size_t i = 0; i < players.size(); ++i)
        players[i].playerId = ids[i];
    Game().GetPlayerManagerClient()->HandlePlayerUpdate(players);
    // Drops the packets from the player update, so only the propagation packets are counted.
    gEngine->GetNetworkConnectionManager().ClearSentPackets();

    // Only hosts 3 and 4 receive the teleport, each through a ToHost packet; the teleporting
    // player and the main player get none.
    Game().ServerPropegateTeleport(0x20000001, 7, -8, 9);
    const auto& sent = gEngine->GetNetworkConnectionManager().GetSentPackets();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].route, ConnectionManager::Route::ToHost);
    EXPECT_EQ(sent[0].host, 3);
    EXPECT_EQ(sent[1].host, 4);
}

// Which variant runs shows in what it tells the other machines at once.
TEST_F(Travel, TheTeleportVariantFollowsRoleAndPlayer)
{
    Player* player = MakeMainPlayer();
    const uint32_t local = player->GetObjectId();
    struct Case {
        bool client;
        uint32_t who;
        size_t packets;
        ConnectionManager::Route route;
    };
    // Server cases come first, because once the role is switched to client it is never switched
    // back inside the loop.
    const Case cases[] = {
        {false, local, 1, ConnectionManager::Route::Broadcast},   // local server
        {false, 0x20000001, 0, ConnectionManager::Route::ToHost}, // non-local server, alone
        {true, local, 1, ConnectionManager::Route::Send},         // local client
        {true, 0x20000001, 0, ConnectionManager::Route::Send},    // non-local client
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        if (c.client)
            Game().SetAsNetworkClient();
        gEngine->GetNetworkConnectionManager().ClearSentPackets();
        Game().InstallTeleportActivity(c.who, 1, 0, 1);
        const auto& sent = gEngine->GetNetworkConnectionManager().GetSentPackets();
        ASSERT_EQ(sent.size(), c.packets);
        if (c.packets != 0) {
            EXPECT_EQ(sent[0].route, c.route);
        }
    }
    // Each of the four calls installed one activity, whether it sent a packet or not.
    EXPECT_EQ(ActivitiesInstalled(), 4u);
}

TEST_F(Travel, AClientRespawnAlsoAsksTheServer)
{
    MakeMainPlayer();
    const WorldVec3 where(5, Vec3(1, 2, 3));
    // A nonzero id names the death loader the respawn started.
    const uint32_t id = Game().StartRespawnForLocalPlayer(where);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(Game().IsDeathLoaderActive(id));
    // Outside the client role the respawn is done locally and nothing is sent to a server.
    EXPECT_TRUE(TakeSent<StartServerRespawnPacket>().empty());

    Game().SetAsNetworkClient();
    Game().StartRespawnForLocalPlayer(where);
    // As a client, the same call also sends one request to the server.
    EXPECT_EQ(TakeSent<StartServerRespawnPacket>().size(), 1u);
}

TEST_F(Travel, ReceivedMessagesForUnknownPlayersStartNothing)
{
    Game().SetAsNetworkServer();
    StartServerRespawnPacket respawn;
    respawn.playerId = 0x20000001;
    respawn.location = WorldVec3(5, Vec3(1, 0, 1));
    StartTeleportPacket teleport;
    teleport.playerId = 0x20000001;
    // The teleport carries NaN and huge coordinates, yet it is still handled and starts nothing,
    // because the player is unknown.
    teleport.x = std::numeric_limits<float>::quiet_NaN();
    teleport.y = 1e30f;
    // True means the dispatcher handled the packet even though nothing was installed.
    EXPECT_TRUE(InboundPacketDispatcher::DispatchToEngine(respawn, Game()));
    EXPECT_TRUE(InboundPacketDispatcher::DispatchToEngine(teleport, Game()));
    EXPECT_EQ(ActivitiesInstalled(), 0u);

    Player* other = MakeMainPlayer();
    // Clearing the main player makes the new player a known player who is not the local one, and
    // each packet then installs one activity.
    Game().GetPlayerManagerClient()->SetMainPlayer(0);
    respawn.playerId = other->GetObjectId();
    teleport.playerId = other->GetObjectId();
    EXPECT_TRUE(InboundPacketDispatcher::DispatchToEngine(respawn, Game()));
    EXPECT_TRUE(InboundPacketDispatcher::DispatchToEngine(teleport, Game()));
    EXPECT_EQ(ActivitiesInstalled(), 2u);

    // A client takes no respawn requests.
    Game().SetAsNetworkClient();
    // False means the client role refuses the respawn request.
    EXPECT_FALSE(InboundPacketDispatcher::DispatchToEngine(respawn, Game()));
    EXPECT_EQ(ActivitiesInstalled(), 0u);
}

} // namespace
} // namespace GAME::Test
