/*
 * Tests for the activity manager and the game's activities. The first group drives
 * `ActivityManager` with scripted activities that log each update and destruction to a journal.
 * From those logs they check the rules the manager keeps: id order, when a new activity first
 * runs, the update order, and when finished activities are deleted. The remaining fixtures build a
 * game world and step the teleport-confirm, end-game, teleport and respawn activities frame by
 * frame with chosen millisecond values. Each step checks state numbers, loaders, network packets
 * and the engine switches an activity raises and restores.
 */
#include "game/ActivityManager.h"

#include "core/DialogManager.h"
#include "engine/GraphicsCanvas.h"
#include "engine/NetworkEntityList.h"
#include "engine/Region.h"
#include "engine/RegionLoader.h"
#include "engine/World.h"
#include "game/EndGameActivity.h"
#include "game/RespawnActivity.h"
#include "game/RespawnLocalClientActivity.h"
#include "game/RespawnNonLocalServerActivity.h"
#include "game/TeleportActivity.h"
#include "game/TeleportConfirmActivity.h"
#include "game/TeleportLocalClientActivity.h"
#include "game/TeleportLocalServerActivity.h"
#include "game/TeleportNonLocalClientActivity.h"
#include "game/TeleportNonLocalServerActivity.h"
#include "multiplayer/GameEnginePackets.h"
#include "multiplayer/NetworkRegionLoaderBase.h"
#include "multiplayer/NetworkRegionLoaderOwnPlayer.h"
#include "multiplayer/NetworkRegionLoaderServer.h"
#include "quests/NpcDialogPak.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/GameEngineFixture.h"
#include "tests/support/RecordingUserInterface.h"
#include "world/FixedItemQuestObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GAME::Test {
namespace {

// Logs "name:n" on its nth update and "~name" on destruction, so a journal shows both the update
// order and the delete order across several activities.
class ScriptedActivity : public GameActivity {
public:
    ScriptedActivity(std::vector<std::string>& journal, std::string name, int updatesToFinish)
        : journal(journal), name(std::move(name)), updatesToFinish(updatesToFinish)
    {}
    ~ScriptedActivity() override { journal.push_back("~" + name); }
    void Update(int) override
    {
        journal.push_back(name + ":" + std::to_string(++updates));
        // Installing from inside Update tests an install made while the manager is walking its
        // list; std::exchange clears the field so the spawn is installed only once.
        if (spawn != nullptr)
            ActivityManager::Get().InstallActivity(std::exchange(spawn, nullptr));
    }
    void Render(GraphicsCanvas&) override {}
    // Finished once the update count reaches the limit, so a limit of 1 ends the activity in its
    // first update.
    bool IsFinished() override { return updates >= updatesToFinish; }

    GameActivity* spawn = nullptr;

private:
    std::vector<std::string>& journal;
    std::string name;
    int updatesToFinish;
    int updates = 0;
};

class Activities : public ::testing::Test {
protected:
    // Destroying the singleton after each test lets the next test start from an empty manager
    // whose ids begin at 1.
    void TearDown() override { ActivityManager::Destroy(); }
    // The default limit of 1000 updates is never reached here, so such activities stay alive until
    // the manager deletes them.
    ScriptedActivity* Make(const std::string& name, int updatesToFinish = 1000)
    {
        return new ScriptedActivity(journal, name, updatesToFinish);
    }

    std::vector<std::string> journal;
};

TEST_F(Activities, NewActivitiesGetConsecutiveIdsAndFirstRunOnTheNextFrame)
{
    ActivityManager& manager = ActivityManager::Get();
    ScriptedActivity* first = Make("a");
    manager.InstallActivity(first);
    // A null install takes no id: "b" still gets 2, so 3 stays free for the spawn.
    manager.InstallActivity(nullptr);
    manager.InstallActivity(Make("b"));
    EXPECT_EQ(first->GetId(), 1u);
    // An installed activity is not active until the next Update.
    EXPECT_FALSE(manager.IsActivityActive(1));

    first->spawn = Make("spawned");
    // The spawn is installed during this update and gets id 3, yet it neither runs nor becomes
    // active in this frame.
    manager.Update(16);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1"}));
    EXPECT_EQ(manager.GetActivity(1), first);
    EXPECT_TRUE(manager.IsActivityActive(2));
    EXPECT_FALSE(manager.IsActivityActive(3));
    manager.Update(16);
    // The spawn runs first on the following update, after the activities already active.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2", "spawned:1"}));
}

TEST_F(Activities, FinishedActivitiesAreDeletedInTheUpdateThatFinishesThem)
{
    ActivityManager& manager = ActivityManager::Get();
    manager.InstallActivity(Make("once", 1));
    manager.InstallActivity(Make("twice", 2));
    // The fast install runs ahead of the two normal installs in the very first update, although it
    // took id 3.
    manager.FastInstallActivity(Make("fast"));
    manager.Update(5);
    manager.Update(5);
    // The walk goes on with the activity that took the deleted one's place.
    EXPECT_EQ(journal, (std::vector<std::string>{"fast:1", "once:1", "~once", "twice:1", "fast:2",
                                                 "twice:2", "~twice"}));
    // After two updates only the fast one (id 3) is left; "once" (id 1) was deleted right after
    // its first update.
    EXPECT_TRUE(manager.IsActivityActive(3));
    EXPECT_FALSE(manager.IsActivityActive(1));
}

TEST_F(Activities, ClearAndDestroyDeletePendingActivitiesToo)
{
    ActivityManager::Get().InstallActivity(Make("active"));
    ActivityManager::Get().Update(1);
    ActivityManager::Get().InstallActivity(Make("pending"));
    // Clear deletes the active activity and the one still pending, without updating the pending
    // one.
    ActivityManager::Get().Clear();
    ActivityManager::Get().InstallActivity(Make("left"));
    // Destroy likewise deletes what is still pending.
    ActivityManager::Destroy();
    EXPECT_EQ(journal, (std::vector<std::string>{"active:1", "~active", "~pending", "~left"}));

    ScriptedActivity* next = Make("next");
    // The next Get builds a new manager, whose ids restart at 1.
    ActivityManager::Get().InstallActivity(next);
    EXPECT_EQ(next->GetId(), 1u);
}

class ActivityInGame : public GameEngineFixture {
protected:
    // Region 7 lies at (100.5, -20, 3); the offset is made whole before a position is added.
    void Confirm(const Vec3& target, bool yes)
    {
        Start();
        gEngine->GetWorld()->CreateRegion(7, {100.5f, -20, 3},
                                          ABBox({-50, -50, -50}, {50, 50, 50}));
        auto* activity = new TeleportConfirmActivity();
        activity->SetRequest("tagTeleportQuestion", WorldVec3(7, target));
        ActivityManager::Get().InstallActivity(activity);
        // The first frame activates the confirm activity (id 1), and it shows exactly one question
        // dialog.
        Game().Update(16);
        EXPECT_TRUE(ActivityManager::Get().IsActivityActive(1));
        const DialogManager& dialogs = Game().GetDialogManager();
        ASSERT_EQ(dialogs.GetNumDialog(), 1u);
        EXPECT_EQ(dialogs.PeekTopDialog().type, DialogManager::DialogQuestion);
        Game().GetDialogManager().AddResponse({DialogManager::PartyTeleportConfirm, yes});
        // The answer is read on the next frame; the activity ends either way, and the response is
        // consumed.
        Game().Update(16);
        EXPECT_FALSE(ActivityManager::Get().IsActivityActive(1));
        EXPECT_EQ(dialogs.GetNumResponsesFor(DialogManager::PartyTeleportConfirm), 0u);
    }

    // Outlives the activities, which the engine's shutdown deletes.
    std::vector<std::string> journal;
};

TEST_F(ActivityInGame, DeclinedConfirmationEndsWithoutTeleporting)
{
    Confirm(Vec3(2.7f, -1.5f, 0.9f), false);
    // A "no" starts no teleport, so no teleport line reaches the log.
    EXPECT_EQ(log.CountContaining("Player teleport"), 0u);
}

TEST_F(ActivityInGame, AcceptedConfirmationTeleportsToWholeWorldUnits)
{
    Confirm(Vec3(0.6f, -1.5f, 0.9f), true);
    // The teleport took the next id; it heads for 100 + 0.6, not 101.1, which lies in region 7
    // at -0.5 from its whole-unit offset.
    auto* probe = new ScriptedActivity(journal, "probe", 1);
    ActivityManager::Get().InstallActivity(probe);
    EXPECT_EQ(probe->GetId(), 3u);
    // The packet holds whole world units, with the fraction dropped toward zero: 100.6 gives 100,
    // -20 - 1.5 = -21.5 gives -21, and 3.9 gives 3.
    const auto sent = TakeSent<StartTeleportPacket>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->x, 100.0f);
    EXPECT_EQ(sent[0]->y, -21.0f);
    EXPECT_EQ(sent[0]->z, 3.0f);
}

using EndGameStory = CombatWorldFixture;

TEST_F(EndGameStory, TheStoryShowsTheWayOpensAndTheEndWaitsForTheWindowToClose)
{
    // The story dialog's record must exist in the database before the activity loads it.
    database.WriteRecord(EndGameActivity::kStoryDialog, {"defaultDialogTextTag = tagEnd"});
    auto* portal = SpawnAt<FixedItemTyphonPortal>("Records/Quest/EndPortal.dbr",
                                                  {"Class = FixedItemTyphonPortal", "locked = 1"});
    RecordingUserInterface ui;
    Game().SetUI(&ui);
    {
        EndGameActivity activity;
        // One update of 4001 both shows the story dialog with the activity's own pak and unlocks
        // the portal.
        activity.Update(4001);
        ASSERT_EQ(ui.shownDialogs.size(), 1u);
        EXPECT_EQ(ui.shownDialogs[0].pak, activity.GetStoryPak());
        EXPECT_FALSE(portal->IsLocked());
        // While the recording UI still reports a shown dialog, the activity waits.
        activity.Update(16);
        EXPECT_FALSE(activity.IsFinished());

        ui.shownDialog = nullptr; // the player closed the window
        // Once the window is gone, the activity finishes, drops its pak and closes the dialog
        // exactly once.
        activity.Update(16);
        EXPECT_TRUE(activity.IsFinished());
        EXPECT_EQ(activity.GetStoryPak(), nullptr);
        EXPECT_EQ(ui.dialogCloses, 1);
    }
    // The braces end the activity while the recording UI is still set; only after that is the UI
    // removed.
    Game().SetUI(nullptr);
}

// The main player in region 1 of a world whose regions load in one frame.
class RespawnActivityTest : public CombatGameFixture {
protected:
    void SetUp() override
    {
        CombatGameFixture::SetUp();
        // With regions loading in one frame, the loading steps below depend only on the remote
        // state and the timers.
        RegionLoader::SetFramesToLoad(1);
        gEngine->GetWorld()->CreateRegion(1, Vec3(), ABBox(Vec3(0, -10, 0), Vec3(64, 10, 64)));
        player = MakeMainPlayer();
    }

    void TearDown() override
    {
        // Restores the default so later tests see the normal load time.
        RegionLoader::SetFramesToLoad(RegionLoader::kDefaultFramesToLoad);
        CombatGameFixture::TearDown();
    }

    // A respawn target of (10, 0, 10) in region 1.
    const WorldVec3 target{1, Vec3(10, 0, 10)};
    Player* player = nullptr;
};

// The same, with a region 2 a thousand away, and the player controlled and standing at (5, 0, 5).
class TeleportActivityTest : public RespawnActivityTest {
protected:
    void SetUp() override
    {
        RespawnActivityTest::SetUp();
        World& world = *gEngine->GetWorld();
        world.CreateRegion(2, Vec3(1000.0f, 0.0f, 0.0f), ABBox(Vec3(0, -10, 0), Vec3(64, 10, 64)));
        player->SetIsControllingCharacter(true);
        // Puts the player into region 1 and clears the sent packets, so the tests see only what a
        // teleport sends.
        world.AddEntity(player, WorldCoords(WorldVec3(1, Vec3(5, 0, 5))), false);
        gEngine->GetNetworkConnectionManager().ClearSentPackets();
    }

    void Destroy(Player* which) { ObjectManager::Instance().DestroyObjectEx(which, "test", 1); }

    // A teleport of this kind taking the player to (10, 0, 20) of region 2.
    template <class T> std::unique_ptr<T> Begin()
    {
        auto teleport = std::make_unique<T>();
        // World x 1010 falls in region 2, whose offset is 1000, so it resolves to (10, 0, 20)
        // there.
        teleport->SetDestination(1010, 0, 20, player->GetObjectId());
        return teleport;
    }
    // Its first frame, then one past the fade out of 2.5 s.
    static void PastTheFade(GameActivity& teleport)
    {
        teleport.Update(10);
        // 2501 exceeds the 2.5 s fade, which a value of 2500 would only meet.
        teleport.Update(2501);
    }
};

TEST_F(TeleportActivityTest, ANowhereDestinationOrAVanishedPlayerEndsItAtTheNextUpdate)
{
    auto nowhere = std::make_unique<TeleportLocalClientActivity>();
    // (-500, 0, -500) lies in no region: no sleep is raised and no packet is sent, and the next
    // update ends the activity.
    nowhere->SetDestination(-500, 0, -500, player->GetObjectId());
    EXPECT_FALSE(nowhere->GetDestination().HasRegion());
    EXPECT_FALSE(Game().NeedsSleep());
    EXPECT_TRUE(gEngine->GetNetworkConnectionManager().TakeSentPackets().empty());
    nowhere->Update(10);
    EXPECT_TRUE(nowhere->IsFinished());

    // A destination inside a region raises NeedsSleep at once.
    auto teleport = Begin<TeleportLocalClientActivity>();
    EXPECT_TRUE(Game().NeedsSleep());
    Destroy(player);
    teleport->Update(10);
    EXPECT_TRUE(teleport->IsFinished());
    // Deleting the activity lowers NeedsSleep again, even though it ended early.
    teleport.reset();
    EXPECT_FALSE(Game().NeedsSleep());
}

TEST_F(TeleportActivityTest, TheLocalClientRunsItsSixStates)
{
    auto teleport = Begin<TeleportLocalClientActivity>();
    // Constructing the local client activity locks the mouse; setting the destination resolves it
    // and sends one start packet.
    EXPECT_TRUE(Game().IsMouseLocked());
    EXPECT_EQ(teleport->GetDestination(), WorldVec3(2, Vec3(10, 0, 20)));
    EXPECT_EQ(TakeSent<StartTeleportPacket>().size(), 1u);

    // The first frame makes the player invincible and asks for a 2.5 s dissolve.
    teleport->Update(10);
    EXPECT_TRUE(player->IsInvincible());
    ASSERT_FALSE(player->GetDissolveRequests().empty());
    EXPECT_FLOAT_EQ(player->GetDissolveRequests().back().seconds, 2.5f);
    teleport->Update(2500);
    EXPECT_EQ(teleport->GetState(), 1) << "the fade must be exceeded, not met";
    // Only the frame that passes the fade enters teleport mode.
    teleport->Update(1);
    EXPECT_TRUE(gEngine->IsTeleportMode());
    // Enabling rendering with the respawn reason leaves it off, because the teleport disabled it
    // with its own reason.
    Game().SetRenderingEnabled(true, RenderingDisable_Respawn);
    EXPECT_FALSE(Game().IsRenderingEnabled()) << "teleports switch their own reason, 2";

    teleport->Update(300);
    EXPECT_EQ(teleport->GetState(), 2) << "the server has not answered";
    // Once the loader reports remote state 2, the step timer counts on: it shows 700, 699 after
    // 299 more still stays in state 2, and the next 1 reaches 1000 and moves to state 3.
    teleport->GetRegionLoader()->SetRemoteState(2);
    teleport->Update(1400);
    EXPECT_EQ(teleport->GetStateTimer(), 700) << "the remainder of the loading step";
    teleport->Update(299);
    EXPECT_EQ(teleport->GetState(), 2);
    teleport->Update(1);
    EXPECT_EQ(teleport->GetState(), 3);
    EXPECT_TRUE(Game().IsRenderingEnabled());
    EXPECT_EQ(player->GetCoords().GetRegionId(), 2u);

    // After the fade-in, invincibility ends, but the player stays marked as teleporting for one
    // more frame.
    teleport->Update(2501);
    EXPECT_FALSE(player->IsInvincible());
    EXPECT_TRUE(player->IsTeleporting());
    teleport->Update(1);
    EXPECT_TRUE(teleport->IsFinished());
    EXPECT_FALSE(player->IsTeleporting());
    teleport.reset();
    EXPECT_FALSE(Game().IsMouseLocked());
}

TEST_F(TeleportActivityTest, TheLocalServerIsItsOwnPeerAndEndsFromStateThree)
{
    auto teleport = Begin<TeleportLocalServerActivity>();
    // The local server loads for its own player, so it needs no remote answer.
    EXPECT_NE(dynamic_cast<NetworkRegionLoaderOwnPlayer*>(teleport->GetRegionLoader()), nullptr);
    EXPECT_TRUE(Game().NeedsSleep());
    PastTheFade(*teleport);
    ASSERT_EQ(teleport->GetState(), 2);
    EXPECT_TRUE(gEngine->IsTeleportMode());
    // Teleport mode ends in the first frame after loading, yet state 2 lasts until its timer
    // reaches 1000 (10 + 990).
    teleport->Update(10);
    EXPECT_FALSE(gEngine->IsTeleportMode()) << "off as soon as loading is done";
    EXPECT_EQ(teleport->GetState(), 2);
    teleport->Update(990);
    EXPECT_EQ(teleport->GetState(), 3);
    EXPECT_EQ(player->GetCoords().GetRegionId(), 2u);
    // The server finishes in the frame that passes the fade-in, one frame earlier than the local
    // client.
    teleport->Update(2501);
    EXPECT_TRUE(teleport->IsFinished());
    teleport.reset();
    EXPECT_FALSE(Game().NeedsSleep());
}

TEST_F(TeleportActivityTest, TheNonLocalServerHandsTheFrustumOverAndBack)
{
    NetworkEntityList& entities = gEngine->GetNetworkEntityList();
    // Frustum entry 0 is held in region 1, so the test can follow it being taken and returned.
    entities.SetFrustumEntry(0, WorldFrustum(1, Frustum()));
    auto teleport = Begin<TeleportNonLocalServerActivity>();
    EXPECT_FALSE(Game().NeedsSleep());
    EXPECT_FALSE(Game().IsMouseLocked());
    PastTheFade(*teleport);
    // Past the fade, the activity takes the entry and removes the player from the world.
    EXPECT_TRUE(teleport->IsFrustumStolen());
    EXPECT_EQ(entities.GetFrustumEntry(0), nullptr);
    EXPECT_FALSE(player->IsInWorld());

    // When the remote state is 2, the entry comes back in region 2, the player is moved there and
    // a client entity update of 0 is queued, all in one frame.
    teleport->GetRegionLoader()->SetRemoteState(2);
    teleport->Update(10);
    EXPECT_EQ(entities.GetFrustumEntry(0)->frustum.GetRegionId(), 2u);
    EXPECT_EQ(player->GetCoords().GetRegionId(), 2u);
    EXPECT_EQ(gEngine->GetClientEntityUpdates().back(), 0);
    EXPECT_EQ(teleport->GetState(), 3) << "the released loader is done in the same frame";
    EXPECT_FALSE(gEngine->IsTeleportMode());
    teleport->Update(2501);
    teleport->Update(1);
    EXPECT_TRUE(teleport->IsFinished());
}

TEST_F(TeleportActivityTest, ANonLocalServerTeleportEndingBeforeItsMoveGivesTheEntryBack)
{
    NetworkEntityList& entities = gEngine->GetNetworkEntityList();
    entities.SetFrustumEntry(0, WorldFrustum(1, Frustum()));
    auto teleport = Begin<TeleportNonLocalServerActivity>();
    PastTheFade(*teleport);
    ASSERT_EQ(entities.GetFrustumEntry(0), nullptr);
    // The player vanishes while the entry is still taken, before the move.
    Destroy(player);
    teleport->Update(10);
    EXPECT_TRUE(teleport->IsFinished());
    teleport.reset();
    // Deleting the activity gives the entry back unchanged, still in region 1.
    EXPECT_EQ(entities.GetFrustumEntry(0)->frustum.GetRegionId(), 1u);
}

TEST_F(TeleportActivityTest, TheNonLocalClientWaitsForNothing)
{
    // Records the switch count so the test can show the non-local client never enters teleport
    // mode.
    const uint32_t modeSwitches = gEngine->GetTeleportModeSwitchCount();
    TeleportNonLocalClientActivity teleport;
    EXPECT_EQ(teleport.GetRegionLoader(), nullptr);
    teleport.SetDestination(1010, 0, 20, player->GetObjectId());
    EXPECT_TRUE(gEngine->GetNetworkConnectionManager().TakeSentPackets().empty());
    PastTheFade(teleport);
    // With no loader and nothing to wait for, the frame after the fade goes straight to state 3.
    teleport.Update(1);
    EXPECT_EQ(teleport.GetState(), 3);
    EXPECT_EQ(player->GetCoords().GetRegionId(), 2u);
    EXPECT_EQ(gEngine->GetTeleportModeSwitchCount(), modeSwitches);
    teleport.Update(1);
    EXPECT_TRUE(teleport.IsFinished());
    EXPECT_FALSE(Game().NeedsSleep());
}

TEST_F(RespawnActivityTest, TheLocalClientFadesLoadsAndFinishesOnlyBelowTheLastStep)
{
    auto respawn = std::make_unique<RespawnLocalClientActivity>();
    // Construction locks the mouse; Begin sets the target and the player.
    EXPECT_TRUE(Game().IsMouseLocked());
    respawn->Begin(target, player->GetObjectId());
    // The fade-out is linear over 1000: 500 gives 0.5, and NeedsSleep is raised only when loading
    // begins.
    respawn->Update(500);
    EXPECT_FLOAT_EQ(respawn->GetFadeLevel(), 0.5f);
    EXPECT_FALSE(Game().NeedsSleep());
    respawn->Update(500);
    EXPECT_EQ(respawn->GetState(), 1);
    EXPECT_FALSE(Game().IsRenderingEnabled());
    EXPECT_TRUE(Game().NeedsSleep());

    // With the remote state set, the loading step still needs a total of 1000: 1 + 998 stays in
    // state 1, the next 1 finishes it, and rendering comes back.
    respawn->GetRegionLoader()->SetRemoteState(2);
    respawn->Update(1);
    respawn->Update(998);
    EXPECT_EQ(respawn->GetState(), 1);
    respawn->Update(1);
    EXPECT_EQ(respawn->GetState(), 2);
    EXPECT_TRUE(respawn->IsRespawnComplete());
    EXPECT_TRUE(Game().IsRenderingEnabled());

    // At full fade, one frame is held before the fade-in starts, so the fade-in ends only after a
    // further 1000 (999 + 1).
    respawn->Update(1000);
    EXPECT_FLOAT_EQ(respawn->GetFadeLevel(), 1.0f) << "one frame is held";
    EXPECT_FALSE(respawn->IsFinished());
    respawn->Update(999);
    EXPECT_FALSE(respawn->IsFinished());
    respawn->Update(1);
    EXPECT_EQ(respawn->GetFadeLevel(), 0.0f);
    EXPECT_TRUE(respawn->IsFinished());
    respawn.reset();
    EXPECT_FALSE(Game().NeedsSleep());
    EXPECT_FALSE(Game().IsMouseLocked());
}

TEST_F(RespawnActivityTest, TheNonLocalServerTouchesNoSwitchAndNeverCompletes)
{
    const uint32_t modeSwitches = gEngine->GetTeleportModeSwitchCount();
    auto respawn = std::make_unique<RespawnNonLocalServerActivity>();
    EXPECT_FALSE(Game().IsMouseLocked());
    respawn->Begin(target, player->GetObjectId());
    // The non-local server respawns through a server loader and locks no mouse.
    ASSERT_NE(dynamic_cast<NetworkRegionLoaderServer*>(respawn->GetRegionLoader()), nullptr);
    respawn->GetRegionLoader()->SetRemoteState(2);
    // At most eight frames of 1000 ms are allowed to reach state 2, so a stuck state fails the
    // test instead of looping forever.
    for (int frame = 0; frame < 8 && respawn->GetState() < 2; ++frame)
        respawn->Update(1000);
    EXPECT_EQ(respawn->GetState(), 2);
    EXPECT_FALSE(respawn->IsRespawnComplete());
    EXPECT_FALSE(Game().NeedsSleep());
    // It neither raises NeedsSleep nor switches teleport mode, and it never marks the respawn
    // complete.
    EXPECT_EQ(gEngine->GetTeleportModeSwitchCount(), modeSwitches);
}

TEST_F(RespawnActivityTest, AVanishedPlayerFadesOutAndTheCounterIsRaisedOnce)
{
    auto respawn = std::make_unique<RespawnLocalClientActivity>();
    respawn->Begin(target, player->GetObjectId());
    respawn->Update(1000);
    ASSERT_EQ(respawn->GetState(), 1);
    // The player is destroyed while the loading state is running.
    ObjectManager::Instance().DestroyObjectEx(player, "test", 1);
    // The vanished player ends the loading state at once, without a completed respawn, and
    // rendering is enabled again.
    respawn->Update(10);
    EXPECT_EQ(respawn->GetState(), 2);
    EXPECT_FALSE(respawn->IsRespawnComplete());
    EXPECT_TRUE(Game().IsRenderingEnabled());
    // The fade-in then runs to its end as usual.
    respawn->Update(10);
    respawn->Update(1000);
    EXPECT_TRUE(respawn->IsFinished());
    respawn.reset();
    EXPECT_FALSE(Game().NeedsSleep()) << "raised at loading and at the vanishing, lowered once";
}

} // namespace
} // namespace GAME::Test
