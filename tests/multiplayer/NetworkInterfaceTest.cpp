/*
 * Checks the engine's network interface in each role, how inbound operations are carried out, how
 * packets are decoded, and how the region-loader handshake runs. A table of 36 rows pairs each
 * outbound operation with its expected packet type and a call that uses distinct arguments. In the
 * server and client roles, each call must send exactly one packet that decodes, dispatches into a
 * fresh outbound interface and re-encodes to the same bytes; in the stub role, nothing is sent.
 * InboundRows and RemoteText drive the inbound interface with edge cases. PacketDecoding checks
 * that declared counts are bounded by the bytes, and NetworkRegionLoaders follows the loading
 * states sent between client, server and the server's own player.
 */
#include "ai/ControllerAI.h"
#include "characters/Bonus.h"
#include "characters/Player.h"
#include "engine/ABBox.h"
#include "engine/LocalizationManager.h"
#include "engine/PhysicsEngine.h"
#include "engine/RegionLoader.h"
#include "engine/Vec2.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "game/UINotification.h"
#include "items/Item.h"
#include "items/ItemReplicaInfo.h"
#include "multiplayer/GameEngineNetworkInterface.h"
#include "multiplayer/GameEngineOutboundInterface.h"
#include "multiplayer/GameEnginePackets.h"
#include "multiplayer/InboundPacketDispatcher.h"
#include "multiplayer/MarketPackets.h"
#include "multiplayer/NetworkRegionLoaderOwnPlayer.h"
#include "multiplayer/NetworkRegionLoaderServer.h"
#include "multiplayer/PlayerInfoPackets.h"
#include "multiplayer/PlayerManagerClient.h"
#include "multiplayer/PlayerNetBasicInfo.h"
#include "multiplayer/PlayerNetHeartbeatInfo.h"
#include "tests/combat/DeathFixture.h"
#include "tests/multiplayer/WireBytes.h"
#include "tests/support/GameEngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PacketBody.h"
#include "tests/support/PlayerListRecords.h"
#include "world/FixedItem.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace GAME::Test {
namespace {

using Call = std::function<void(GameEngineNetworkInterface&)>;

// The name labels the trace, type is the packet type the call must produce, and call performs one
// operation on the interface.
struct Row {
    const char* name;
    uint32_t type;
    Call call;
};

// Every field carries a distinct value, so any field lost on the wire changes the re-encoded
// bytes.
ItemReplicaInfo Record()
{
    ItemReplicaInfo item;
    item.id = 91;
    item.baseName = "Records/Items/Drop.dbr";
    item.prefixName = "Records/Items/Fiery.dbr";
    item.seed = 12345;
    item.var1 = 3;
    return item;
}

// Every field set and told apart, so that one the reader drops changes the bytes sent again.
PlayerNetBasicInfo NetPlayer(uint32_t id)
{
    PlayerNetBasicInfo player;
    // Sets the heartbeat fields first, then the name and sex, which the heartbeat initializer does
    // not hold.
    player = PlayerNetHeartbeatInfo{.playerId = id,
                                    .health = 12.5f,
                                    .maxHealth = 20.0f,
                                    .mana = 3.0f,
                                    .maxMana = 4.0f,
                                    .level = 4,
                                    .partyId = -3,
                                    .position = kPosition,
                                    .classTag = "tagMage",
                                    .activeStatusSkills = {"a.dbr", "b.dbr"}};
    player.name = L"Cy";
    player.isMale = true;
    return player;
}

template <class PacketClass> uint32_t TypeOf()
{
    // Reads the type from a default-constructed packet, so the table needs no type constants.
    return PacketClass().GetType();
}

const std::vector<Row>& Rows()
{
    using I = GameEngineNetworkInterface;
    // Built once and shared by the tests. The numeric arguments run from 1 to 68 without repeats,
    // so two arguments swapped by the writer or the reader produce different bytes.
    static const std::vector<Row> rows = {
        {"TradeInitiate", TypeOf<TradeInitiatePacket>(), [](I& i) { i.TradeInitiate(1, 2); }},
        {"TradeCancel", TypeOf<TradeCancelPacket>(), [](I& i) { i.TradeCancel(3, 4); }},
        {"TradeFinalize", TypeOf<TradeFinalizePacket>(), [](I& i) { i.TradeFinalize(5, 6); }},
        {"TradeAddItem", TypeOf<TradeAddItemPacket>(),
         [](I& i) { i.TradeAddItem(7, 8, Vec2(1.5f, -2.0f), Record()); }},
        {"TradeRemoveItem", TypeOf<TradeRemoveItemPacket>(),
         [](I& i) { i.TradeRemoveItem(9, 10, 11); }},
        {"TradeSetGoldAmount", TypeOf<TradeSetGoldPacket>(),
         [](I& i) { i.TradeSetGoldAmount(12, 13, 14); }},
        {"GiveGoldToPlayer", TypeOf<GiveGoldPacket>(), [](I& i) { i.GiveGoldToPlayer(15, -16); }},
        {"CreateItem", TypeOf<CreateItemPacket>(),
         [](I& i) { i.CreateItem(17, kCoords, Record(), nullptr); }},
        {"CreateEntity", TypeOf<CreateEntityPacket>(),
         [](I& i) { i.CreateEntity(kCoords, "Records/Fx/Ash.dbr", 18); }},
        {"CreateFixedItemTeleport", TypeOf<CreateItemTeleportPacket>(),
         [](I& i) { i.CreateFixedItemTeleport(kCoords, 19, 20, "Records/Levels/Camp.dbr", 21); }},
        {"DestroyFixedItemTeleport", TypeOf<DestroyItemTeleportPacket>(),
         [](I& i) { i.DestroyFixedItemTeleport(22); }},
        {"StoC_AllPlayersHeartbeat", TypeOf<AllPlayersHeartbeatPacket>(),
         [](I& i) {
             i.StoC_AllPlayersHeartbeat({NetPlayer(23), NetPlayer(24)});
         }},
        {"CtoS_SinglePlayerHeartbeat", TypeOf<SinglePlayerHeartbeatPacket>(),
         [](I& i) { i.CtoS_SinglePlayerHeartbeat(NetPlayer(24)); }},
        {"StoC_AllPlayersUpdate", TypeOf<AllPlayersBasicInfoPacket>(),
         [](I& i) {
             i.StoC_AllPlayersUpdate({NetPlayer(25), NetPlayer(26)});
         }},
        {"CtoS_AddNewPlayer", TypeOf<SinglePlayerBasicInfoPacket>(),
         [](I& i) { i.CtoS_AddNewPlayer(NetPlayer(26)); }},
        {"HandleBonusToClient", TypeOf<BonusToClientPacket>(),
         [](I& i) { i.HandleBonusToClient(Reward(), 27); }},
        {"HandleBonusToServer", TypeOf<BonusToServerPacket>(),
         [](I& i) { i.HandleBonusToServer(Reward(), kPosition, 28); }},
        {"HandleQuestMessagePacket", TypeOf<QuestMessagePacket>(),
         [](I& i) {
             i.HandleQuestMessagePacket(29, true, {1, 2, 3}, 30);
         }},
        {"AddPlayerToParty", TypeOf<JoinPartyConfigCmdPacket>(),
         [](I& i) { i.AddPlayerToParty(31, 32); }},
        {"InvitePlayerToParty", TypeOf<InvitePartyConfigCmdPacket>(),
         [](I& i) { i.InvitePlayerToParty(33, 34); }},
        {"GameBalanceUpdate", TypeOf<GameBalanceUpdatePacket>(),
         [](I& i) { i.GameBalanceUpdate(35); }},
        {"S2C_MarketUpdate", TypeOf<MarketS2CUpdatePacket>(),
         [](I& i) {
             i.S2C_MarketUpdate(36, "Smith", 2, 37, {4, 5});
         }},
        {"S2C_MarketPurchaseConfirmation", TypeOf<MarketS2CPurchaseConfirmationPacket>(),
         [](I& i) { i.S2C_MarketPurchaseConfirmation(38, 39, 40); }},
        {"S2C_MarketPurchaseDenied", TypeOf<MarketS2CPurchaseDeniedPacket>(),
         [](I& i) { i.S2C_MarketPurchaseDenied(41, 42, 43, MarketItemStatus_Sold); }},
        {"S2C_MarketItemStatusUpdate", TypeOf<MarketS2CStatusUpdatePacket>(),
         [](I& i) { i.S2C_MarketItemStatusUpdate(44, 45, MarketItemStatus_PurchasePending); }},
        {"C2S_MarketPurchaseRequest", TypeOf<MarketC2SPurchaseRequestPacket>(),
         [](I& i) { i.C2S_MarketPurchaseRequest(46, 47, 48, 49, 50); }},
        {"C2S_MarketSellBack", TypeOf<MarketC2SSellBackPacket>(),
         [](I& i) { i.C2S_MarketSellBack(51, 52, 53, 54, 55); }},
        {"C2S_MarketUpdateRequest", TypeOf<MarketC2SUpdateRequestPacket>(),
         [](I& i) { i.C2S_MarketUpdateRequest(56); }},
        {"DisplayMessageRemote", TypeOf<RemoteMessagePacket>(),
         [](I& i) { i.DisplayMessageRemote(57, 58, true, "tagHi"); }},
        {"DisplayWMessageRemote", TypeOf<RemoteWMessagePacket>(),
         [](I& i) { i.DisplayWMessageRemote(59, false, L"Hi"); }},
        {"HandleChatMessage", TypeOf<ChatPacket>(),
         [](I& i) { i.HandleChatMessage(L"Ana", L"hello", 2, {60}); }},
        {"QuestCommandMove", TypeOf<QuestCommandMovePacket>(),
         [](I& i) { i.QuestCommandMove(61, 62, kPosition, true); }},
        {"QuestCommandWalk", TypeOf<QuestCommandWalkPacket>(),
         [](I& i) { i.QuestCommandWalk(63, 64, kPosition, false); }},
        {"QuestCommandPlayAnimation", TypeOf<QuestCommandPlayAnimationPacket>(),
         [](I& i) { i.QuestCommandPlayAnimation(65, 6, true, false); }},
        {"QuestCommandUseSkill", TypeOf<QuestCommandUseSkillPacket>(),
         [](I& i) {
             std::string skill = "Records/Skills/Bash.dbr";
             i.QuestCommandUseSkill(66, skill, 67, true);
         }},
        {"QuestCommandLockFixedItem", TypeOf<QuestCommandLockFixedItemPacket>(),
         [](I& i) { i.QuestCommandLockFixedItem(68, true); }},
    };
    return rows;
}

// Starting the engine sends packets of its own; taking them here means each row sees only what its
// own call sent.
class Roles : public GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        Start();
        TakeSentBytes();
    }
};

TEST_F(Roles, EveryOperationCrossesAsOnePacketAndArrivesUnchanged)
{
    // Guards the table's size, so an operation added to the interface must also be added as a row.
    ASSERT_EQ(Rows().size(), 36u);
    for (bool server : {true, false}) {
        // Both roles run against the same rows, the server first.
        server ? Game().SetAsNetworkServer() : Game().SetAsNetworkClient();
        for (const Row& row : Rows()) {
            SCOPED_TRACE(std::string(row.name) + (server ? " server" : " client"));
            row.call(*Game().GetNetworkInterface());
            const std::vector<std::vector<uint8_t>> sent = TakeSentBytes();
            ASSERT_EQ(sent.size(), 1u);
            // Decoding yields null for bytes it cannot read, which fails the row here.
            std::unique_ptr<NetPacket> packet = ConnectionManager::DecodePacket(sent.front());
            ASSERT_NE(packet, nullptr);
            EXPECT_EQ(packet->GetType(), row.type);
            // Dispatching the decoded packet into a fresh outbound interface must call the same
            // operation with the same arguments, so the re-sent bytes equal the originals. A field
            // the reader skips, or a packet routed to the wrong call, shows up as a difference.
            GameEngineOutboundInterface echo;
            ASSERT_TRUE(InboundPacketDispatcher::Dispatch(*packet, echo));
            const std::vector<std::vector<uint8_t>> again = TakeSentBytes();
            ASSERT_EQ(again.size(), 1u);
            EXPECT_EQ(again.front(), sent.front());
            // The packet is then carried out on the inbound side, and anything that sends is
            // discarded so the next row starts from nothing.
            InboundPacketDispatcher::Dispatch(*packet, *Game().GetInboundNetworkInterface());
            TakeSentBytes();
        }
    }
}

TEST_F(Roles, SinglePlayerCarriesEveryOperationOutAtOnce)
{
    // In the stub role, the outbound and inbound interfaces are one object, so each operation is
    // carried out locally and no bytes leave.
    Game().SetAsNetworkStub();
    ASSERT_EQ(Game().GetNetworkInterface(), Game().GetInboundNetworkInterface());
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        row.call(*Game().GetNetworkInterface());
        EXPECT_TRUE(TakeSentBytes().empty());
    }
}

constexpr const char* kPotion = "Records/Items/Drop.dbr";

class InboundRows : public DeathFixture {
protected:
    void SetUp() override
    {
        DeathFixture::SetUp();
        // Written as a one-shot health potion, so items made from this record resolve to a real
        // class.
        database.WriteRecord(kPotion, {"Class = OneShot_PotionHealth", "description = tagDrop"});
        // Cleared so that the drop test can check that a failed drop leaves no velocity behind.
        gEngine->GetPhysicsEngine().Reset();
    }

    // The interface that carries out operations received from the network.
    GameEngineNetworkInterface& Inbound() { return *Game().GetInboundNetworkInterface(); }

    static ItemReplicaInfo Potion(uint32_t seed)
    {
        ItemReplicaInfo info;
        info.id = 4321;
        info.baseName = kPotion;
        info.seed = seed;
        return info;
    }

    Player* NewPlayer()
    {
        return static_cast<Player*>(ObjectManager::Instance().CreateObject("Player"));
    }
};

TEST_F(InboundRows, GoldTakesTheNegatedAmountWithoutWrapping)
{
    Player* player = NewPlayer();
    struct Row {
        uint32_t before;
        int32_t amount;
        uint32_t after;
    };
    // A positive amount adds and a negative one takes away, so 300 with -50 becomes 250. INT_MIN,
    // whose negation does not fit an int32, takes everything from 2000 and leaves 0 rather than
    // wrapping around.
    const Row rows[] = {{300, 0, 300}, {300, -50, 250}, {300, 75, 375}, {2000, INT_MIN, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.amount);
        // Empties the wallet first, so each row starts from its own before value.
        player->SubtractMoney(player->GetCurrentMoney());
        player->AddMoney(row.before);
        Inbound().GiveGoldToPlayer(player->GetObjectId(), row.amount);
        EXPECT_EQ(player->GetCurrentMoney(), row.after);
    }
    // An id that names no object changes nothing, so the wallet keeps the 0 left by the last row.
    Inbound().GiveGoldToPlayer(player->GetObjectId() + 1000, -5);
    EXPECT_EQ(player->GetCurrentMoney(), 0u);
}

TEST_F(InboundRows, ACreationThatCannotBeCarriedOutLeavesNoObject)
{
    ObjectManager& objects = ObjectManager::Instance();
    const size_t before = objects.GetObjectCount();
    // The drop into region 9999 fails, which must log exactly once and give no physics body a
    // velocity.
    Inbound().CreateItem(0, WorldCoords(9999, Coords()), Potion(7), nullptr);
    // Objects marked for destruction are only gone after this call, so counts are taken
    // afterwards.
    objects.ProcessDestroyedObjects();
    EXPECT_EQ(log.CountContaining("GameEngine: Unable to drop item"), 1u);
    EXPECT_TRUE(gEngine->GetPhysicsEngine().GetLinearVelocities().IsEmpty());
    Inbound().CreateItem(77, WorldCoords(), Potion(0), nullptr);
    objects.ProcessDestroyedObjects();
    EXPECT_EQ(log.Count(1, "GameEngine: Unable to resolve character (77) to give item (4321)"), 1u);
    // Neither an empty record name nor a region that cannot be found may leave an object under ids
    // 77 or 78, so the object count matches the count taken before.
    Inbound().CreateEntity(kPlace, "", 77);
    Inbound().CreateEntity(WorldCoords(9999, Coords()), kPotion, 78);
    objects.ProcessDestroyedObjects();
    EXPECT_EQ(objects.GetObjectCount(), before);
    EXPECT_EQ(objects.GetObject<Object>(77), nullptr);
    EXPECT_EQ(objects.GetObject<Object>(78), nullptr);
}

TEST_F(InboundRows, QuestCommandsReachOnlyWhatTheyName)
{
    // Makes the monster's default controller a ControllerMonster, so a ControllerAI exists to
    // inspect.
    database.WriteRecord(Monster::kDefaultControllerRecord, {"Class = ControllerMonster"});
    Monster* monster = Spawn(kBones, {"unarmedWalkAnim = BonesWalk"});
    auto* controller =
        ObjectManager::Instance().GetObject<ControllerAI>(monster->GetControllerId());
    ASSERT_NE(controller, nullptr);
    // The id 5000 past the monster's names nothing, so the controller's flag stays unset. The same
    // walk aimed at the monster itself sets it.
    Inbound().QuestCommandWalk(monster->GetObjectId() + 5000, 0, kPlace.GetPosition(), true);
    EXPECT_FALSE(controller->GetAllowQuestInterruptions());
    Inbound().QuestCommandWalk(monster->GetObjectId(), 0, kPlace.GetPosition(), true);
    EXPECT_TRUE(controller->GetAllowQuestInterruptions());

    // A fresh capture, so only the lines from the animation call are counted.
    LogCapture log;
    // Animation 9999 logs exactly one line that names it, and it leaves the controller's flag as
    // it was.
    Inbound().QuestCommandPlayAnimation(monster->GetObjectId(), 9999, true, false);
    EXPECT_TRUE(controller->GetAllowQuestInterruptions());
    EXPECT_EQ(log.GetLines().size(), 1u);
    EXPECT_EQ(log.CountContaining("9999"), 1u);

    auto* chest = static_cast<FixedItem*>(ObjectManager::Instance().CreateObject("FixedItem"));
    // The monster's id is not the chest's, so the chest stays unlocked until it is named itself.
    Inbound().QuestCommandLockFixedItem(monster->GetObjectId(), true);
    EXPECT_FALSE(chest->IsLocked());
    Inbound().QuestCommandLockFixedItem(chest->GetObjectId(), true);
    EXPECT_TRUE(chest->IsLocked());
}

class RemoteText : public InboundRows {
protected:
    void SetUp() override
    {
        InboundRows::SetUp();
        // Gives the tags their text and lists kAna under the name Ana, so a remote message can be
        // rendered against known players.
        LocalizationManager::Instance().AddText("SimpleStringFormat", L"[%s]");
        LocalizationManager::Instance().AddText("tagJoined", L"%s joined");
        LocalizationManager::Instance().AddText("tagNumbers", L"%s has %d");
        Game().GetPlayerManagerClient()->HandlePlayerUpdate({ListedPlayer(kAna, L"Ana")});
    }
    void TearDown() override
    {
        LocalizationManager::Instance().Clear();
        InboundRows::TearDown();
    }

    // Clears any queued notifications, sends one remote message, and expects exactly one
    // notification of type 6. It returns that notification's first text, or an empty string if it
    // has none.
    std::wstring Shown(uint32_t about, const std::string& tag)
    {
        while (Game().GetNumNotifications() != 0)
            Game().TakeTopNotification();
        Inbound().DisplayMessageRemote(1, about, true, tag);
        EXPECT_EQ(Game().GetNumNotifications(), 1u);
        const UINotification notice = Game().TakeTopNotification();
        EXPECT_EQ(notice.type, 6);
        return notice.texts.empty() ? std::wstring() : notice.texts.front();
    }

    static constexpr uint32_t kAna = 0x10000001;
};

TEST_F(RemoteText, OnlyTheNameIsPutIntoTheTag)
{
    struct Row {
        uint32_t about;
        std::string tag;
        std::wstring shown;
    };
    // About 0, the tag is shown raw inside SimpleStringFormat. About kAna, the name fills the tag,
    // giving "Ana joined". An unlisted id gives "ErrorName". A tag with no text is shown as it is,
    // and a text that also wants a number is left unfilled.
    const Row rows[] = {
        {0, "tagJoined", L"[tagJoined]"},
        {kAna, "tagJoined", L"Ana joined"},
        {kAna + 1, "tagJoined", L"ErrorName joined"},
        {kAna, "%d %s", L"%d %s"},
        {kAna, "tagNumbers", L"%s has %d"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        EXPECT_EQ(Shown(row.about, row.tag), row.shown);
    }
}

TEST_F(RemoteText, APartyAnswerRegistersOnlyWithItsRecipient)
{
    Player* local = NewPlayer();
    Game().GetPlayerManagerClient()->SetMainPlayer(local->GetObjectId());
    PartyRequestResponsePacket answer;
    answer.sender = kAna;
    // A response meant for another player is still taken by the dispatcher but is not registered.
    // Only the main player's own response is queued, with the sender as its player.
    answer.recipient = local->GetObjectId() + 1;
    answer.accepted = true;
    EXPECT_TRUE(InboundPacketDispatcher::DispatchToEngine(answer, Game()));
    EXPECT_EQ(Game().GetNumPartyRequestResponses(), 0u);
    answer.recipient = local->GetObjectId();
    EXPECT_TRUE(InboundPacketDispatcher::DispatchToEngine(answer, Game()));
    ASSERT_EQ(Game().GetNumPartyRequestResponses(), 1u);
    EXPECT_EQ(Game().GetTopPartyRequestResponse().playerId, kAna);
}

TEST_F(OutboundInterface, APurchaseRefusalKeepsTheGamesFourWordsAndSaysWhyApart)
{
    // The denial and the refusal send the same four words and differ only in packet type, 53
    // against 136.
    outbound.S2C_MarketPurchaseDenied(4, 2, 0x10000001, MarketItemStatus_Sold);
    EXPECT_EQ(Sent(), WireBytes().Word(4).Word(2).Word(0x10000001).Word(3).Packet(53));
    outbound.S2C_MarketPurchaseRefusal(4, 2, 0x10000001, MarketRefusal::Afar);
    EXPECT_EQ(Sent(), WireBytes().Word(4).Word(2).Word(0x10000001).Word(3).Packet(136));
}

TEST(PacketDecoding, RefusesCountsThatTheBytesCannotHold)
{
    LogCapture log;
    // A heartbeat list claiming four billion players in four bytes.
    EXPECT_EQ(ConnectionManager::DecodePacket(WireBytes().Word(0xFFFFFFFF).Packet(21)), nullptr);
    // One heartbeat whose skill list runs past the end.
    WireBytes skills;
    // Count 1, then one heartbeat record whose skill list claims two entries but holds only one.
    skills.Word(1).Word(1).Float(0).Float(0).Float(0).Float(0).Word(0).Word(0).Text("");
    skills.Position(kPosition).Word(2).Text("one");
    EXPECT_EQ(ConnectionManager::DecodePacket(skills.Packet(21)), nullptr);
}

// Builds the body of a type 23 list with the declared count and one record per skill count, each
// skill an empty text. A count larger than the number of records gives a cut list.
void ReadPlayers(AllPlayersBasicInfoPacket& packet, uint32_t count,
                 std::initializer_list<uint32_t> skillCounts)
{
    WireBytes bytes;
    bytes.Word(count);
    for (uint32_t skills : skillCounts) {
        bytes.Word(1).Float(0).Float(0).Float(0).Float(0).Word(0).WideText(L"").Bool(false);
        bytes.Word(0).Text("").Position(kPosition).Word(skills);
        for (uint32_t i = 0; i < skills; ++i)
            bytes.Text("");
    }
    ReadBody(packet, bytes.Packet(23));
}

// The fuzz target's allocation bound rests on this: a record in memory is several times its
// wire size, so a list may hold room for its records read and never for a count alone.
TEST(PacketDecoding, ListsTakeRoomForTheirRecordsNotForTheirCount)
{
    AllPlayersBasicInfoPacket packet;
    ReadPlayers(packet, 3, {0, 0, 5});
    EXPECT_TRUE(packet.IsInboundComplete());
    // Room is taken as each record is read: three players, and five skills for the third.
    EXPECT_EQ(packet.players.capacity(), 3u);
    ASSERT_EQ(packet.players.size(), 3u);
    EXPECT_EQ(packet.players[2].activeStatusSkills.capacity(), 5u);

    // As many players as the bytes could hold at their smallest, spent on one player's names.
    AllPlayersBasicInfoPacket cut;
    ReadPlayers(cut, 8, {100});
    EXPECT_FALSE(cut.IsInboundComplete());
    EXPECT_EQ(cut.players.size(), 1u);
    EXPECT_EQ(cut.players.capacity(), 1u);
}

constexpr uint32_t kPlayer = 0x20000001;
// Lies inside region 5, which SetUp creates with bounds of ±100.
const WorldVec3 kHere(5, Vec3(1, 0, 1));

class CountingListener : public NetworkRegionLoaderServer::LoadedListener {
public:
    void OnRegionsLoaded() override { ++calls; }
    int calls = 0;
};

class NetworkRegionLoaders : public GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        Start();
        // With two frames to load, a loader finishes on its third update: one update to start and
        // two to load.
        gEngine->GetWorld()->CreateRegion(5, {0, 0, 0}, ABBox({-100, -100, -100}, {100, 100, 100}));
        RegionLoader::SetFramesToLoad(2);
    }
    void TearDown() override
    {
        // The frame count is set on the class rather than on one loader, so it is restored for
        // later tests.
        RegionLoader::SetFramesToLoad(RegionLoader::kDefaultFramesToLoad);
        GameEngineFixture::TearDown();
    }

    // Takes every state packet sent so far, checks that each is for kPlayer, and returns their
    // states in order.
    std::vector<int32_t> SentStates()
    {
        std::vector<int32_t> states;
        for (const auto& packet : TakeSent<NRLoaderStatePacket>()) {
            EXPECT_EQ(packet->playerId, kPlayer);
            states.push_back(packet->state);
        }
        return states;
    }
};

TEST_F(NetworkRegionLoaders, WithoutARegionNoRegionLoaderAndAClientStaysLoading)
{
    NetworkRegionLoaderClient loader;
    // A default position names no region, so no region loader is made. The client announces state
    // 1 once and stays in it.
    loader.Register(WorldVec3(), kPlayer);
    for (int frame = 0; frame < 10; ++frame)
        loader.Update();
    EXPECT_EQ(loader.GetRegionLoader(), nullptr);
    EXPECT_EQ(loader.GetLocalState(), 1);
    EXPECT_EQ(SentStates(), std::vector<int32_t>{1});
}

TEST_F(NetworkRegionLoaders, AClientAnnouncesLoadingThenLoadedAndIsDoneWithItsPeer)
{
    // Made on the heap because DestroyNetworkLoader takes it, after which it can no longer be
    // found.
    auto* loader = new NetworkRegionLoaderClient();
    loader->Register(kHere, kPlayer);
    loader->Update(); // starts
    EXPECT_EQ(loader->GetRegionLoader()->GetRegionIds(), std::vector<uint32_t>{5});
    loader->Update();
    loader->Update();
    // Loading here only finishes the local half. The loader is done only once the peer also
    // reports 2.
    EXPECT_TRUE(loader->IsLocalDone());
    EXPECT_FALSE(loader->IsDone());
    EXPECT_EQ(SentStates(), (std::vector<int32_t>{1, 2}));
    Game().StoC_HandleNRLoaderStateChangeInbound(kPlayer, 2);
    EXPECT_TRUE(loader->IsDone());
    Game().DestroyNetworkLoader(loader);
    EXPECT_EQ(Game().FindNRLoader(kPlayer), nullptr);
}

TEST_F(NetworkRegionLoaders, AServerLoaderFinishesOnlyOnceAnsweredAndReleased)
{
    NetworkRegionLoaderServer loader;
    CountingListener listener;
    loader.AddLoadedListener(&listener);
    // Held, the loader tells its listener when loading finishes and the peer answers, but it keeps
    // its local state at 1 and sends nothing more until it is released.
    loader.Hold();
    loader.Register(kHere, kPlayer);
    for (int frame = 0; frame < 6; ++frame)
        loader.Update();
    EXPECT_EQ(listener.calls, 0);
    Game().CtoS_HandleNRLoaderStateChangeInbound(kPlayer, 2);
    for (int frame = 0; frame < 6; ++frame)
        loader.Update();
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(loader.GetLocalState(), 1);
    EXPECT_EQ(SentStates(), std::vector<int32_t>{1});
    loader.Release();
    // After release, one update moves it to 2 and sends that state, without calling the listener
    // again.
    loader.Update();
    EXPECT_EQ(loader.GetLocalState(), 2);
    EXPECT_TRUE(loader.IsDone());
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(SentStates(), std::vector<int32_t>{2});
}

TEST_F(NetworkRegionLoaders, TheServersOwnPlayerIsItsOwnPeer)
{
    NetworkRegionLoaderOwnPlayer loader;
    loader.Register(kHere, kPlayer);
    loader.Update();
    // The server's own player needs no answer from the network: its remote state follows the local
    // one straight away.
    EXPECT_EQ(loader.GetRemoteState(), 1);
    EXPECT_FALSE(loader.IsDone());
    loader.Update();
    loader.Update();
    EXPECT_TRUE(loader.IsDone());
    const auto sent = gEngine->GetNetworkConnectionManager().GetSentPackets();
    ASSERT_EQ(sent.size(), 2u);
    // Of the two states sent, the second is broadcast.
    EXPECT_EQ(sent[1].route, ConnectionManager::Route::Broadcast);
}

TEST_F(NetworkRegionLoaders, StatesOutsideTheThreeAndUnknownPlayersAreIgnored)
{
    NetworkRegionLoaderClient loader;
    loader.Register(kHere, kPlayer);
    // Only states 0 to 2 are taken. Values 3 and -1 leave the remote state at 0, with one runtime
    // line for state 3.
    Game().StoC_HandleNRLoaderStateChangeInbound(kPlayer, 3);
    Game().StoC_HandleNRLoaderStateChangeInbound(kPlayer, -1);
    EXPECT_EQ(loader.GetRemoteState(), 0);
    EXPECT_EQ(log.Count(Engine::LogRuntime, "Region loader state 3 for player 536870913 ignored"),
              1u);
    // A state for a player that has no loader is ignored. Only kPlayer's own 2 is taken.
    Game().StoC_HandleNRLoaderStateChangeInbound(kPlayer + 1, 2);
    EXPECT_EQ(loader.GetRemoteState(), 0);
    Game().StoC_HandleNRLoaderStateChangeInbound(kPlayer, 2);
    EXPECT_EQ(loader.GetRemoteState(), 2);
}

TEST_F(NetworkRegionLoaders, InboundLoadersFollowTheRoleAndThePlayer)
{
    Game().GetPlayerManagerClient()->SetMainPlayer(kPlayer);
    // In the default role, a loader for the main player is an own-player loader, and a loader for
    // any other player is a server loader that can be found by player id.
    std::unique_ptr<NetworkRegionLoaderBase> own(Game().CreateNetworkLoaderInbound(kPlayer, kHere));
    std::unique_ptr<NetworkRegionLoaderBase> other(
        Game().CreateNetworkLoaderInbound(kPlayer + 1, kHere));
    EXPECT_NE(dynamic_cast<NetworkRegionLoaderOwnPlayer*>(own.get()), nullptr);
    EXPECT_NE(dynamic_cast<NetworkRegionLoaderServer*>(other.get()), nullptr);
    EXPECT_EQ(Game().FindNRLoader(kPlayer + 1), other.get());
    // Once the game is a client, both inbound loaders and made loaders are client loaders.
    Game().SetAsNetworkClient();
    std::unique_ptr<NetworkRegionLoaderBase> client(
        Game().CreateNetworkLoaderInbound(kPlayer + 2, kHere));
    std::unique_ptr<NetworkRegionLoaderBase> made(Game().CreateNetworkLoader(kPlayer + 3, kHere));
    for (const NetworkRegionLoaderBase* loader : {client.get(), made.get()})
        EXPECT_NE(dynamic_cast<const NetworkRegionLoaderClient*>(loader), nullptr);
}

} // namespace
} // namespace GAME::Test
