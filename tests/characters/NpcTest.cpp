/*
 * Tests Npc and NpcMerchant behaviour through a fixture that writes effect, creature and dialog
 * records into the test database, installs a recording UI, and creates a main player and one Npc
 * before each test. Each test drives the Npc with calls such as Converse, UpdateSelf, dialog
 * replacement or player interaction. It then checks what reached the RecordingUserInterface, the
 * object manager or the quest repository. The save-state and replication tests check raw byte
 * sizes and offsets. The merchant tests use MarketFixture to spawn merchants and place customers
 * relative to kMarketReach.
 */
#include "characters/Npc.h"

#include "characters/ChatAction.h"
#include "characters/EngageNpcAction.h"
#include "characters/NpcSkillReallocator.h"
#include "core/BinaryWriter.h"
#include "core/GameEvents.h"
#include "engine/BinaryReader.h"
#include "engine/EffectEntity.h"
#include "quests/Action_IlluminateNpc.h"
#include "quests/MerchantDialogPak.h"
#include "quests/QuestRepository.h"
#include "tests/characters/CharacterHelpers.h"
#include "tests/support/MarketFixture.h"
#include "tests/support/RecordingUserInterface.h"

namespace GAME::Test {
namespace {

constexpr const char* kNpcRecord = "Records/Creatures/Npc/Tester.dbr";
constexpr const char* kDialogRecord = "Records/Dialog/Tester.dbr";
constexpr const char* kQuestion01 = "Records/Effects/ObjectEffects/Question01.dbr";

constexpr const char* kNpcEffect = "Records/Effects/EnvironmentFX/NPCEffect.dbr";

class NpcFixture : public StartedFixture {
protected:
    void SetUp() override
    {
        StartedFixture::SetUp();
        // Each named effect record is written with class EffectEntity, so that attaching
        // kQuestion01 as a mark or an illumination effect finds a record to create from.
        for (const char* effect : {kQuestion01, "Records/Effects/ObjectEffects/Question03.dbr",
                                   kNpcEffect, "Records/Effects/ObjectEffects/Reallocation01.dbr",
                                   "Records/Effects/ObjectEffects/Exclaimation03.dbr"})
            database.WriteRecord(effect, {"Class = EffectEntity"});
        database.WriteRecord(kNpcRecord, {"Class = Npc", "characterLife = 10"});
        database.WriteRecord(kDialogRecord, {"defaultDialogTextTag = tagHello",
                                             "shortGreetingTimerTime = 2", "resetDistance = 4.0"});
        // The UI is installed before the player and Npc are created, so every dialog they show is
        // recorded from the start.
        Game().SetUI(&ui);
        player = Must(MakeMainPlayer());
        npc = Must(NewNpc());
    }

    void TearDown() override
    {
        // The game's pointer to ui is cleared first, because ui is a fixture member and is
        // destroyed with the fixture.
        Game().SetUI(nullptr);
        GameEngineFixture::TearDown();
    }

    // Creates a further Npc from the same record, used by tests that need a second instance to
    // read saved or replicated data.
    static Npc* NewNpc() { return ObjectManager::Instance().CreateObjectFromFile<Npc>(kNpcRecord); }

    RecordingUserInterface ui;
    Player* player = nullptr;
    Npc* npc = nullptr;
};

using NpcTest = NpcFixture;

TEST_F(NpcTest, ASecondConverseWithinACoolDownDoesNothing)
{
    npc->Dialog_ReplaceStatic(kDialogRecord, nullptr, false);
    npc->Converse(player->GetObjectId());
    // 999 ms is one short of the cooldown, so this second Converse shows nothing. One more
    // millisecond (1000 in total) lets the third Converse show a second dialog.
    npc->UpdateSelf(999);
    npc->Converse(player->GetObjectId());
    EXPECT_EQ(ui.shownDialogs.size(), 1u);
    npc->UpdateSelf(1);
    npc->Converse(player->GetObjectId());
    EXPECT_EQ(ui.shownDialogs.size(), 2u);
}

TEST_F(NpcTest, EngagingTalksAndTheEndOfTheChatLetsThePlayerGo)
{
    npc->Dialog_ReplaceStatic(kDialogRecord, nullptr, false);
    const uint32_t playerId = player->GetObjectId();
    EngageNpcAction engage(playerId, npc->GetObjectId(), false, false);
    engage.Execute();
    ASSERT_EQ(ui.shownDialogs.size(), 1u);

    // The player is added as a social target so the Npc counts as chatting. Finishing the
    // ChatAction for that pair must then end the chat.
    npc->AddSocialTarget(playerId);
    ASSERT_TRUE(npc->IsChatting());
    ChatAction chat(playerId, npc->GetObjectId());
    chat.Finish();
    EXPECT_FALSE(npc->IsChatting());
}

TEST_F(NpcTest, ADestroyedNpcTakesItsMarkAlong)
{
    npc->AttachPunctuation(kQuestion01);
    // The id is taken before destruction, because the npc pointer cannot be used once
    // ProcessDestroyedObjects has run.
    const uint32_t markId = npc->GetPunctuationEffect()->GetObjectId();
    // Destruction is only queued here. The mark is checked after ProcessDestroyedObjects has
    // actually removed the Npc.
    ObjectManager::Instance().DestroyObjectEx(npc, __FILE__, __LINE__);
    ObjectManager::Instance().ProcessDestroyedObjects();
    EXPECT_EQ(ObjectManager::Instance().GetObject(markId), nullptr);
}

TEST_F(NpcTest, DelayedQuestActionsStayOnOnlyWhenTheQueryAnswersFalse)
{
    npc->Dialog_ReplaceStatic(kDialogRecord, nullptr, false);
    npc->Converse(player->GetObjectId());
    EXPECT_FALSE(QuestRepository::Get().IsDelayedActionsEnabled());

    // The recording UI answers the conversation query with false. After a 1000 ms wait, the second
    // Converse is allowed and turns delayed actions on.
    ui.conversationAnswer = false;
    npc->UpdateSelf(1000);
    npc->Converse(player->GetObjectId());
    EXPECT_TRUE(QuestRepository::Get().IsDelayedActionsEnabled());
    // The repository is shared by every test, so the flag is switched off again to keep later
    // tests from starting with it on.
    QuestRepository::Get().EnableDelayedActions(false);
}

TEST_F(NpcTest, TypeThreeDeluminatesByRemovingTheIllumination)
{
    npc->SetDialogType(Npc::DialogType_Illumination);
    // The action id is arbitrary. The test only checks that the player's illumination record,
    // keyed by the Npc's object name, stores that same id.
    Action_IlluminateNpc action(0x01020304u, nullptr);
    action.SetType(3);
    npc->Dialog_Illuminate(&action);
    ASSERT_NE(npc->GetIlluminationEffect(), nullptr);
    NpcIlluminationData recorded;
    ASSERT_TRUE(player->GetNpcIllumination(npc->GetObjectName(), recorded));
    EXPECT_EQ(recorded.actionId, 0x01020304u);

    // Deluminating must drop both the illumination effect and the punctuation mark, and must flag
    // the action as a deluminate.
    npc->Dialog_Deluminate();
    EXPECT_EQ(npc->GetIlluminationEffect(), nullptr);
    EXPECT_EQ(npc->GetPunctuationEffect(), nullptr);
    EXPECT_TRUE(action.IsDeluminate());
}

TEST_F(NpcTest, ReplacingAPakOnScreenClosesTheDialogFirstAndABoatMasterIgnoresIt)
{
    npc->Dialog_ReplaceStatic(kDialogRecord, nullptr, false);
    npc->Converse(player->GetObjectId());
    ASSERT_NE(ui.shownDialog, nullptr);
    // An empty record name, given while a dialog is on screen, closes that dialog exactly once
    // before the pak is removed.
    npc->Dialog_ReplaceStatic("", nullptr, false);
    EXPECT_EQ(ui.dialogCloses, 1);
    EXPECT_EQ(ui.shownDialog, nullptr);
    EXPECT_FALSE(npc->HasDialog());

    Npc* boatMaster = NewNpc();
    // Once marked as a boat master, the Npc ignores ReplaceStatic, yet still reports itself as of
    // interest.
    boatMaster->SetBoatMaster(true, "tagFerry", 1, 2, 3);
    boatMaster->Dialog_ReplaceStatic(kDialogRecord, nullptr, false);
    EXPECT_FALSE(boatMaster->HasDialog()) << "a boat master keeps his own";
    EXPECT_TRUE(boatMaster->IsOfInterest());
}

TEST_F(NpcTest, LevelStateOrderAndAShortState)
{
    npc->Dialog_ReplaceStatic(kDialogRecord, nullptr, false);
    npc->SetDialogType(Npc::DialogType_Question);
    npc->Converse(player->GetObjectId());
    BinaryWriter writer = BinaryWriter::ToMemory(64);
    npc->SaveState(writer);
    // The saved state is 16 bytes, made of 4-byte words. Offsets 4, 8 and 12 hold the save flag,
    // the dialog type and the timer.
    ASSERT_EQ(writer.GetSize(), 16u);
    const std::vector<uint8_t> bytes(writer.GetData(), writer.GetData() + writer.GetSize());
    EXPECT_EQ(bytes[4], 1u);     // save state wanted
    EXPECT_EQ(bytes[8], 2u);     // dialog type
    // The timer is little-endian: 0xD0 followed by 0x07 reads as 0x07D0, which is 2000.
    EXPECT_EQ(bytes[12], 0xD0u); // 2000 ms
    EXPECT_EQ(bytes[13], 0x07u);

    Npc* copy = NewNpc();
    BinaryReader reader(bytes.data(), bytes.size());
    EXPECT_TRUE(copy->RestoreState(reader));
    EXPECT_EQ(copy->GetDialogTimer(), 2000);

    Npc* shortCopy = NewNpc();
    // Only the first 12 bytes are readable, so the timer word is missing. RestoreState still
    // succeeds: it keeps the dialog type, sets the timer to -1 and logs once.
    BinaryReader shortReader(bytes.data(), 12);
    EXPECT_TRUE(shortCopy->RestoreState(shortReader));
    EXPECT_EQ(shortCopy->GetDialogType(), Npc::DialogType_Question);
    EXPECT_EQ(shortCopy->GetDialogTimer(), -1);
    EXPECT_EQ(log.CountContaining("Npc::RestoreState: the level state of"), 1u);
}

TEST_F(NpcTest, ReplicationCarriesTheSeedBytesAndNineIds)
{
    const std::vector<uint8_t> bytes =
        Written([this](NetPacketOutBuffer& out) { npc->WriteReplicationData(out); });
    SpawnPlayerPacket carrier;
    // Two seed bytes plus nine 4-byte ids: 2 + 36 = 38 bytes.
    EXPECT_EQ(bytes.size(), 2u + 9u * 4u);

    Npc* copy = NewNpc();
    // One byte short makes the buffer fail. Applying after that failed read must leave the copy
    // with no inventory items.
    NetPacketInBuffer shortIn(carrier, bytes.data(), static_cast<int>(bytes.size()) - 1);
    copy->ReadReplicationData(shortIn);
    EXPECT_TRUE(shortIn.HasFailed());
    copy->ApplyReplicationData();
    EXPECT_EQ(copy->GetInventoryItems().size(), 0u);

    NetPacketInBuffer in(carrier, bytes.data(), static_cast<int>(bytes.size()));
    copy->ReadReplicationData(in);
    EXPECT_FALSE(in.HasFailed());
    copy->ApplyReplicationData();
}

TEST_F(NpcTest, AReallocatorTradesAndIgnoresAnotherPlayer)
{
    database.WriteRecord("Records/Creatures/Npc/Reallocator.dbr",
                         {"Class = NpcSkillReallocator", "characterLife = 10"});
    auto* reallocator = Must(ObjectManager::Instance().CreateObjectFromFile<NpcSkillReallocator>(
        "Records/Creatures/Npc/Reallocator.dbr"));
    // Passing true as the third argument makes the reallocator hold a MerchantDialogPak rather
    // than a plain dialog pak.
    reallocator->Dialog_ReplaceStatic(kDialogRecord, nullptr, true);
    EXPECT_NE(dynamic_cast<MerchantDialogPak*>(reallocator->GetDialogPak()), nullptr);

    // An id 1000 past the player's own opens no reallocation. Only the player's own id adds the
    // reallocator to the UI's list.
    reallocator->OnPlayerInteract(player->GetObjectId() + 1000, false, false);
    EXPECT_TRUE(ui.reallocationNpcs.empty());
    reallocator->OnPlayerInteract(player->GetObjectId(), false, false);
    EXPECT_EQ(ui.reallocationNpcs, std::vector<uint32_t>{reallocator->GetObjectId()});
}

using NpcMerchantTest = MarketFixture;

TEST_F(NpcMerchantTest, HasAMarketClientExactlyWhileInALevel)
{
    NpcMerchant* merchant = NewMerchant();
    const uint32_t id = merchant->GetObjectId();
    ASSERT_NE(Game().GetMarketClient(id), nullptr);
    // The merchant's market client exists only while it is in the world. It goes on removal, comes
    // back on re-adding, and goes for good on destruction.
    TheWorld().RemoveEntity(merchant);
    EXPECT_EQ(Game().GetMarketClient(id), nullptr);
    TheWorld().AddEntity(merchant, kPlace, false);
    EXPECT_NE(Game().GetMarketClient(id), nullptr);
    ObjectManager::Instance().DestroyObjectEx(merchant, "test", 1);
    ObjectManager::Instance().ProcessDestroyedObjects();
    EXPECT_EQ(Game().GetMarketClient(id), nullptr);
}

TEST_F(NpcMerchantTest, ReadsItsMarketByDifficultyAndItsKindWithUnknownKindsGeneric)
{
    // With difficulty 1, the second of the semicolon-separated market names is chosen:
    // "Normal.dbr;Epic.dbr" yields Epic.dbr.
    gEngine->GetGameInfo().SetDifficulty(1);
    auto* merchant = Spawn<NpcMerchant>(
        kMerchant, {"marketFileName = Normal.dbr;Epic.dbr", "merchantType = Melee"});
    EXPECT_EQ(merchant->GetMarketName(), "Epic.dbr");
    EXPECT_EQ(merchant->GetMerchantType(), MarketMerchantType_Melee);
    // An unknown kind such as Wizard falls back to Generic. With no marketFileName, the market
    // name is empty.
    auto* other = Spawn<NpcMerchant>("Records/Creatures/Npc/Other.dbr", {"merchantType = Wizard"});
    EXPECT_EQ(other->GetMarketName(), "");
    EXPECT_EQ(other->GetMerchantType(), MarketMerchantType_Generic);
}

TEST_F(NpcMerchantTest, TheMerchantLetsGoOfACustomerWhoLeavesDiesOrIsGone)
{
    NpcMerchant* merchant = NewMerchant();
    Player* near = NewHero();
    Heard<GameEvent_ActivateNPCMarket> heard("GameEvent_ActivateNPCMarket");
    Heard<GameEvent_GenericEntity> talk("GameEvent_ConversationBegin");
    // The first interaction opens the market for the merchant and starts a conversation, with the
    // player's id as objectId.
    merchant->OnPlayerInteract(near->GetObjectId(), false, false);
    ASSERT_EQ(heard.events.size(), 1u);
    EXPECT_EQ(heard.events[0].merchantId, merchant->GetObjectId());
    ASSERT_EQ(talk.events.size(), 1u);
    EXPECT_EQ(talk.events[0].objectName, merchant->GetObjectName());
    EXPECT_EQ(talk.events[0].objectId, near->GetObjectId());
    EXPECT_TRUE(merchant->IsChatting());
    Player* leaving = NewHero();
    Player* dying = NewHero();
    const uint32_t gone = ObjectManager::Instance().CreateObjectID();
    for (const uint32_t id : {leaving->GetObjectId(), dying->GetObjectId()})
        merchant->OnPlayerInteract(id, false, false);
    merchant->OnPlayerInteract(gone, false, false);
    const Vec3 at = merchant->GetCoords().GetRegionCoords().origin;
    // near stands exactly at kMarketReach and stays. leaving is 0.1 beyond it and is dropped, so
    // the reach limit itself still counts as inside.
    TheWorld().SetCoords(near, WorldAt(at + Vec3(NpcMerchant::kMarketReach, 0, 0)));
    TheWorld().SetCoords(leaving, WorldAt(at + Vec3(0, 0, NpcMerchant::kMarketReach + 0.1f)));
    dying->SetLifeState(LifeState_Dead);
    merchant->UpdateSelf(1);
    EXPECT_TRUE(merchant->IsChattingWithPlayer(near->GetObjectId()));
    for (const uint32_t id : {leaving->GetObjectId(), dying->GetObjectId(), gone})
        EXPECT_FALSE(merchant->IsChattingWithPlayer(id)) << id;
    // The latch stays set while near is still chatting.
    EXPECT_TRUE(merchant->IsChattingLatched());

    // At 20 units along x, near is dropped too. With no customer left, both chatting and the latch
    // clear.
    TheWorld().SetCoords(near, WorldAt(at + Vec3(20, 0, 0)));
    merchant->UpdateSelf(1);
    EXPECT_FALSE(merchant->IsChatting());
    EXPECT_FALSE(merchant->IsChattingLatched());
}

} // namespace
} // namespace GAME::Test
