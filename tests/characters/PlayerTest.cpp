/*
 * Tests Player through engine fixtures: stun and speed-cap arithmetic, per-frame token and
 * auto-save handling, pet, texture, teleport and respawn records, the paper doll that mirrors
 * equipment, and handing items to a character. OpenPlayer widens access to inherited state so
 * tests can seed and read it directly. The fixtures build on each other: PlayerUpdateTest adds a
 * recording UI whose counters show when saves happen, and PlayerPlacesTest calls AutoSave in SetUp
 * so the save-needed mark starts clear. The paper-doll and give-item fixtures write records into
 * the test database before they create objects from those records.
 */
#include "characters/Player.h"

#include "ai/ControllerPlayer.h"
#include "engine/Engine.h"
#include "engine/EventManager.h"
#include "engine/GraphicsEngine.h"
#include "engine/TriggerToken.h"
#include "items/Item.h"
#include "tests/characters/CharacterHelpers.h"
#include "tests/support/RecordingPlayers.h"
#include "tests/support/RecordingUserInterface.h"

namespace GAME {

// Lets tests put tokens straight into the held list, read the pending tokens and the auto-save
// timer, toggle the controlling flag and replace the texture list, without driving any of these
// through gameplay.
class OpenPlayer : public Player {
    GAME_DECLARE_CLASS(OpenPlayer)

public:
    void Hold(const char* name) { heldTokens.emplace_back(name); }
    size_t HeldCount() const { return heldTokens.size(); }
    const std::vector<TriggerToken>& Pending() const { return pendingTokens; }
    int32_t AutoSaveTimer() const { return autoSaveTimer; }
    void Control(bool on) { Character::SetIsControllingCharacter(on); }
    void SetTextures(std::vector<std::string> names) { playerTextures = std::move(names); }
};

GAME_IMPLEMENT_CLASS(OpenPlayer, Player);

namespace Test {
namespace {

using PlayerTest = GameEngineFixture;

TEST_F(PlayerTest, CalculateStunNeedsMoreThanFifteenAboveTheResistance)
{
    // The expected values pin the arithmetic: with the fourth argument at 30 the result is 1001.5,
    // and at 35 it is exactly 0, where the first argument of 50 is no longer more than fifteen
    // above it. A third argument of 50 halves the result to 500.75, and a zero or negative second
    // argument gives 0.
    Start();
    auto* player = New<Player>();
    EXPECT_FLOAT_EQ(player->CalculateStun(50.0f, 100.0f, 0.0f, 30.0f), 1001.5f);
    EXPECT_EQ(player->CalculateStun(50.0f, 100.0f, 0.0f, 35.0f), 0.0f) << "equality";
    EXPECT_FLOAT_EQ(player->CalculateStun(50.0f, 100.0f, 50.0f, 0.0f), 500.75f);
    EXPECT_EQ(player->CalculateStun(50.0f, 0.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(player->CalculateStun(50.0f, -1.0f, 0.0f, -1000.0f), 0.0f);
}

TEST_F(PlayerTest, SpeedCapsOfZeroLeaveTheSpeed)
{
    // Each setting carries three semicolon-separated values. Run caps of zero, and attack caps
    // whose maximum lies below the minimum, both return the input unchanged: 12345 passes the run
    // cap, and -7 passes the attack cap even though it is under the configured minimum of 50.
    Start({"playerRunSpeedCapMin = 0;0;0", "playerRunSpeedCapMax = 0;0;0",
           "playerAttackSpeedCapMin = 50;50;50", "playerAttackSpeedCapMax = -1;-1;-1"});
    auto* player = New<Player>();
    EXPECT_EQ(player->CapRunSpeed(12345.0f), 12345.0f);
    EXPECT_EQ(player->CapAttackSpeed(-7.0f), -7.0f);
    EXPECT_EQ(player->CapSpellCastSpeed(3.0f), 3.0f);
}

class PlayerUpdateTest : public StartedFixture {
protected:
    void SetUp() override
    {
        StartedFixture::SetUp();
        // The UI is registered with the game so that the player's saves are counted in ui.saves
        // and ui.questSaves. TearDown unregisters it because ui is destroyed with the fixture.
        Game().SetUI(&ui);
        player = New<OpenPlayer>();
    }

    void TearDown() override
    {
        Game().SetUI(nullptr);
        // The auto-save test turns the level editor on in the global engine, so it is turned off
        // here before the next test.
        gEngine->SetLevelEditor(false);
        GameEngineFixture::TearDown();
    }

    RecordingUserInterface ui;
    OpenPlayer* player = nullptr;
};

TEST_F(PlayerUpdateTest, PendingTokensAreTakenOnceAndAllDropped)
{
    Heard<GameEvent_GotToken> listener{"GameEvent_GotToken"};
    player->Hold("Gate");
    player->BestowToken(TriggerToken("Gate"));
    player->BestowToken(TriggerToken("Key"));
    player->BestowToken(TriggerToken("Key"));
    // A single frame drains the whole pending list. Gate is already held, so it raises no event,
    // and the second Key is dropped as a duplicate. That leaves Gate and Key as the held tokens
    // and exactly one GotToken event.
    player->UpdateSelf(16);
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0].tokenName, "Key");
    EXPECT_EQ(player->HeldCount(), 2u);
    EXPECT_EQ(player->Pending().size(), 0u);
    EXPECT_FALSE(player->IsSaveNeeded()) << "the auto-save carried the mark out";
}

TEST_F(PlayerUpdateTest, AutoSaveComesAfterSixtySecondsForTheControllingPlayer)
{
    player->Control(true);
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor);
        gEngine->SetLevelEditor(editor);
        // A 60000 ms frame brings the timer to exactly 0 without saving, and the next 1 ms takes
        // it below zero. That triggers the save, but only outside the level editor. The timer is
        // reset to kAutoSaveInterval in both cases, so each pass of the loop starts from a full
        // interval.
        player->UpdateSelf(60000);
        EXPECT_EQ(ui.saves, 0) << "the timer reached 0, not below";
        player->UpdateSelf(1);
        EXPECT_EQ(ui.saves, editor ? 0 : 1);
        EXPECT_EQ(player->AutoSaveTimer(), Player::kAutoSaveInterval);
        ui.saves = 0;
    }
    EXPECT_FALSE(player->IsSaveNeeded());
}

TEST_F(PlayerUpdateTest, AQuestUpdateAsksForAQuestSaveOnTheNextFrame)
{
    player->Control(true);
    GameEvent_QuestUpdate event;
    event.flag = true;
    // The event only records the request: the quest save happens on the next frame, and the frame
    // after that does not repeat it, so the request is used up once it is served.
    EventManager::Instance().Send("GameEvent_QuestUpdate", event);
    EXPECT_EQ(ui.questSaves, 0);
    player->UpdateSelf(16);
    EXPECT_EQ(ui.questSaves, 1);
    player->UpdateSelf(16);
    EXPECT_EQ(ui.questSaves, 1);
}

class PlayerRecordsTest : public StartedFixture {
protected:
    void SetUp() override
    {
        StartedFixture::SetUp();
        player = New<OpenPlayer>();
    }

    OpenPlayer* player = nullptr;
};

TEST_F(PlayerRecordsTest, ASeventhPetIsRefused)
{
    // Ids 1 to 6 are accepted and kept in adoption order; the seventh is refused and leaves the
    // list unchanged.
    for (uint32_t id = 1; id <= 6; ++id)
        EXPECT_TRUE(player->CanAdoptAPet(id));
    EXPECT_FALSE(player->CanAdoptAPet(7));
    EXPECT_EQ(player->GetPets(), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(PlayerRecordsTest, TexturesClampToTheListAndEmptyNamesAreIgnored)
{
    player->PickNewTexture(0); // no list: nothing to take, nothing stored
    EXPECT_EQ(player->GetPlayerTexture(), "");
    EXPECT_FALSE(player->IsSaveNeeded());

    player->SetTextures({"skin0.tex", "skin1.tex"});
    // The index is clamped to the end of the list, so 7 with two names picks "skin1.tex". The
    // choice is stored as both the player and the base texture and sets the save-needed mark; with
    // no list, nothing is stored and no mark is set.
    player->PickNewTexture(7);
    EXPECT_EQ(player->GetPlayerTexture(), "skin1.tex");
    EXPECT_EQ(player->GetBaseTexture(), "skin1.tex");
    EXPECT_TRUE(player->IsSaveNeeded());
    player->PickNewTexture(0);
    EXPECT_EQ(player->GetBaseTexture(), "skin0.tex");

    // An empty name is ignored, so the texture picked earlier remains.
    player->SetPlayerTexture("");
    EXPECT_EQ(player->GetPlayerTexture(), "skin0.tex");
}

class PlayerPlacesTest : public PlayerRecordsTest {
protected:
    void SetUp() override
    {
        PlayerRecordsTest::SetUp();
        // Clears the save-needed mark, so IsSaveNeeded reflects only the changes each test makes.
        player->AutoSave();
    }

    const UniqueId first{1, 2, 3, 4};
    const UniqueId second{0xA, 0xB, 0xC, 0xD};
};

TEST_F(PlayerPlacesTest, AKnownTeleportIdChangesNothingAndMarksNoSave)
{
    player->AddTeleportUID(first);
    EXPECT_TRUE(player->IsSaveNeeded());
    player->AutoSave();

    // Adding an id that is already known neither duplicates it nor marks a save.
    player->AddTeleportUID(first);
    EXPECT_FALSE(player->IsSaveNeeded());
    EXPECT_EQ(player->GetTeleportUIDs(), std::vector<UniqueId>{first});
    EXPECT_FALSE(player->IsTeleportUIDKnown(second));
}

TEST_F(PlayerPlacesTest, AKnownRespawnIdThatIsNotCurrentBecomesCurrent)
{
    player->AddRespawnUID(first);
    player->AddRespawnUID(second);
    EXPECT_TRUE(player->IsCurrentRespawnPoint(second));
    player->AutoSave();

    // Re-adding a known id that is not current makes it current and marks a save. Both ids stay
    // known, and re-adding the id that is already current marks nothing.
    player->AddRespawnUID(first);
    EXPECT_TRUE(player->IsCurrentRespawnPoint(first));
    EXPECT_TRUE(player->IsRespawnUIDKnown(second));
    EXPECT_TRUE(player->IsSaveNeeded());

    player->AutoSave();
    player->AddRespawnUID(first);
    EXPECT_FALSE(player->IsSaveNeeded());
}

TEST_F(PlayerPlacesTest, IdsLearnedOnNormalAreUnknownOnEpic)
{
    player->AddTeleportUID(first);
    player->AddRespawnUID(first);

    // Teleport and respawn records are kept per difficulty. On Epic none of Normal's ids are
    // known, and clearing the teleport list there removes only Epic's entry, so Normal still has
    // first and its current respawn point.
    Game().SetGameDifficulty(GameDifficulty_Epic);
    EXPECT_FALSE(player->IsTeleportUIDKnown(first));
    EXPECT_FALSE(player->IsRespawnUIDKnown(first));
    EXPECT_FALSE(player->IsCurrentRespawnPoint(first));
    player->AddTeleportUID(second);
    player->ClearTeleportLocations();

    Game().SetGameDifficulty(GameDifficulty_Normal);
    EXPECT_EQ(player->GetTeleportUIDs(), std::vector<UniqueId>{first});
    EXPECT_TRUE(player->IsCurrentRespawnPoint(first));
}

constexpr const char* kHero = "Records/Creatures/PC/Hero.dbr";
constexpr const char* kHelm = "Records/Items/Helm.dbr";

class PlayerPaperDollTest : public StartedFixture {
protected:
    void SetUp() override
    {
        StartedFixture::SetUp();
        database.WriteRecord(kHero, {"Class = Player"});
        database.WriteRecord(kHelm, {"Class = Item"});
        player = Must(ObjectManager::Instance().CreateObjectFromFile<Player>(kHero));
    }

    // Puts the helm in the player's inventory, equips it on the head, and returns the original
    // helm's id.
    uint32_t WearHelm()
    {
        Item* helm = ObjectManager::Instance().CreateObjectFromFile<Item>(kHelm);
        player->GetInventory().AddItemToInventory(helm->GetObjectId(), false);
        player->AttachItemAction(helm->GetObjectId(), EquipLocations_Head);
        return helm->GetObjectId();
    }

    // Returns the id of the item worn on the head, or 0 when that slot is empty.
    static uint32_t HeadItem(const Player& someone)
    {
        for (const EquipManagerContainer& worn : someone.GetAttachedItems()) {
            if (worn.location == EquipLocations_Head)
                return worn.itemId;
        }
        return 0;
    }

    Player* player = nullptr;
};

TEST_F(PlayerPaperDollTest, EquippingIsMirroredByACopyThatUnequippingDestroys)
{
    player->CreatePaperDoll();
    Player* doll = Must(player->GetPaperDoll());

    const uint32_t helmId = WearHelm();
    // The doll wears a separate object made from the same record, never the player's own helm.
    const uint32_t copyId = HeadItem(*doll);
    EXPECT_NE(copyId, helmId);
    Object* copy = Must(ObjectManager::Instance().GetObject(copyId));
    EXPECT_EQ(copy->GetObjectName(), kHelm);

    // Unequipping destroys the doll's copy and empties the doll's inventory, while the player's
    // helm survives. A second detach of the same id is harmless, and CreateCopy returns null for
    // an id with no object.
    player->DetachItemAction(helmId);
    EXPECT_EQ(HeadItem(*doll), 0u);
    EXPECT_TRUE(doll->GetInventoryItems().empty());
    EXPECT_EQ(ObjectManager::Instance().GetObject(copyId), nullptr);
    EXPECT_NE(ObjectManager::Instance().GetObject(helmId), nullptr);

    player->DetachItemAction(helmId);
    EXPECT_NE(ObjectManager::Instance().GetObject(helmId), nullptr);
    EXPECT_EQ(player->CreateCopy(0xDEADu), nullptr);
}

TEST_F(PlayerPaperDollTest, ANewDollTakesTheOldOneAndItsItemsAway)
{
    player->CreatePaperDoll();
    const uint32_t oldDollId = player->GetPaperDoll()->GetObjectId();
    WearHelm();
    const uint32_t oldCopyId = HeadItem(*player->GetPaperDoll());
    ASSERT_NE(oldCopyId, 0u);

    // Making a second doll destroys the first doll together with the copies it wore.
    player->CreatePaperDoll();
    ObjectManager& objects = ObjectManager::Instance();
    EXPECT_EQ(objects.GetObject(oldDollId), nullptr);
    EXPECT_EQ(objects.GetObject(oldCopyId), nullptr);
}

constexpr const char* kGiveSword = "Records/Items/GiveSword.dbr";
constexpr const char* kGiveHelm = "Records/Items/GiveHelm.dbr";
// Packet numbers that the test expects to find, in order, in player->sent.
constexpr uint32_t kAttachItemPacket = 79;
constexpr uint32_t kDropItemPacket = 82;

class PlayerGiveItemTest : public GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        database.WriteRecord(kGiveSword, {"Class = WeaponMelee_Sword", "bitmap = givesword.tex"});
        // A plain item no slot takes, the whole main sack in size.
        database.WriteRecord(kGiveHelm, {"Class = ItemEquipment", "bitmap = givehelm.tex"});
        // The textures are described before Start and before any item is made from these records.
        GraphicsEngine::Instance().DescribeTexture("givesword.tex", 32, 96);
        GraphicsEngine::Instance().DescribeTexture("givehelm.tex", 384, 160);
        Start();
        player = CommandLogPlayer::Create();
        player->runsCommands = false;
        controller = GiveController<ControllerPlayer>(*player);
    }

    Item* Make(const char* record)
    {
        return ObjectManager::Instance().CreateObjectFromFile<Item>(record);
    }

    CommandLogPlayer* player = nullptr;
    ControllerPlayer* controller = nullptr;
};

TEST_F(PlayerGiveItemTest, AWeaponIsEquippedAndASackTakesTheRest)
{
    Item* sword = Make(kGiveSword);
    Item* helm = Make(kGiveHelm);
    // The sword lands in the right hand of the primary set, and the sack stays empty.
    player->GiveItemToCharacter(sword);
    EXPECT_EQ(controller->GetEquipmentCtrl().GetPrimarySet().GetRight().itemId,
              sword->GetObjectId());
    EXPECT_TRUE(controller->GetInventoryCtrl().GetSack(0)->GetInventory().empty());

    // The helm goes to sack 0, and only the sword's equip sent a packet, so the sack placement is
    // silent.
    player->GiveItemToCharacter(helm);
    ASSERT_EQ(controller->GetInventoryCtrl().GetSack(0)->GetInventory().count(helm->GetObjectId()),
              1u);
    EXPECT_EQ(player->sent, std::vector<uint32_t>{kAttachItemPacket}) << "only the sword";
}

TEST_F(PlayerGiveItemTest, AFullBagRefusesAndDropsTheItem)
{
    player->GiveItemToCharacter(Make(kGiveHelm));  // fills the one sack
    player->GiveItemToCharacter(Make(kGiveSword)); // takes the right hand
    Item* late = Make(kGiveSword);
    // With the sack full and the right hand taken, the third item is dropped, which sends the drop
    // packet after the earlier attach. The controller then refuses an item id of 0.
    player->GiveItemToCharacter(late);
    EXPECT_EQ(player->sent, (std::vector<uint32_t>{kAttachItemPacket, kDropItemPacket}));
    EXPECT_FALSE(controller->GiveItemToPlayer(0));
}

TEST_F(PlayerGiveItemTest, WithoutTheControllerTheItemIsOnlyHeld)
{
    // With controller id 0 the sword is only added to the inventory and its physics type changes
    // from 0 to 2. A null item is ignored, and no save mark is set.
    player->SetControllerId(0);
    Item* sword = Make(kGiveSword);
    sword->SetPhysicsType(0);
    player->GiveItemToCharacter(sword);
    player->GiveItemToCharacter(nullptr);
    EXPECT_EQ(player->GetInventory().GetInventoryItems(),
              std::vector<uint32_t>{sword->GetObjectId()});
    EXPECT_EQ(sword->GetPhysicsType(), 2);
    EXPECT_FALSE(player->IsSaveNeeded());
}

} // namespace
} // namespace Test
} // namespace GAME
