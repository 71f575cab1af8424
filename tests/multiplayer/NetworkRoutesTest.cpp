#include "engine/ConnectionManager.h"
#include "multiplayer/BonusPackets.h"
#include "multiplayer/CharacterActionPackets.h"
#include "multiplayer/ClientValues.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "multiplayer/DeathPenaltyPacket.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEnginePackets.h"
#include "multiplayer/MarketPackets.h"
#include "multiplayer/MessagePackets.h"
#include "multiplayer/PartyPackets.h"
#include "multiplayer/PlayerInfoPackets.h"
#include "multiplayer/QuestCommandPackets.h"
#include "multiplayer/SessionPackets.h"
#include "multiplayer/TradePackets.h"
#include "tests/support/ListeningServerFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace GAME::Test {
namespace {

constexpr uint32_t Of(int host, uint32_t serial = 5)
{
    return (uint32_t(host) << 28) | serial;
}
constexpr uint32_t Hosts(std::initializer_list<int> hosts)
{
    uint32_t mask = 0;
    for (int host : hosts)
        mask |= 1u << host;
    return mask;
}

template <class PacketClass, class Fill> std::unique_ptr<NetPacket> Filled(Fill fill)
{
    auto packet = std::make_unique<PacketClass>();
    fill(*packet);
    return packet;
}

TEST(NetworkRoutes, EachMessageReachesTheMachinesItNames)
{
    struct {
        const char* what;
        std::unique_ptr<NetPacket> packet;
        int from;
        uint32_t expected;
    } rows[] = {
        {"quest message to one player",
         Filled<QuestMessagePacket>([](auto& p) { p.receiver = Of(3); }), 0, Hosts({3})},
        {"quest message to no one", Filled<QuestMessagePacket>([](auto&) {}), 2, Hosts({0, 1, 3})},
        {"position update", Filled<UpdatePositionPacket>([](auto&) {}), 1, Hosts({0, 2, 3})},
        {"heartbeat", Filled<SinglePlayerHeartbeatPacket>([](auto&) {}), 1, Hosts({0})},
        {"dropped item", Filled<CreateItemPacket>([](auto&) {}), 2, Hosts({0, 1, 2, 3})},
        {"invitation",
         Filled<InvitePartyConfigCmdPacket>([](auto& p) { p.invitingPlayer = Of(2); }), 0,
         Hosts({2})},
        {"gold", Filled<GiveGoldPacket>([](auto& p) { p.playerId = Of(1); }), 0,
         Hosts({0, 1, 2, 3})},
        {"bonus", Filled<BonusToClientPacket>([](auto& p) { p.bonus.receiverId = Of(1); }), 0,
         Hosts({1, 2, 3})},
        {"server's hero's bonus",
         Filled<BonusToClientPacket>([](auto& p) { p.bonus.receiverId = Of(0); }), 0,
         Hosts({0, 1, 2, 3})},
        {"client's action", Filled<AttackPacket>([](auto& p) { p.ownerId = Of(1); }), 1,
         Hosts({0})},
        {"server's action", Filled<AttackPacket>([](auto& p) { p.ownerId = Of(0); }), 0,
         Hosts({1, 2, 3})},
        {"purchase denied",
         Filled<MarketS2CPurchaseDeniedPacket>([](auto& p) { p.buyerId = Of(3); }), 0, Hosts({3})},
        {"why a purchase is denied",
         Filled<MarketS2CPurchaseRefusalPacket>([](auto& p) { p.buyerId = Of(3); }), 0, Hosts({3})},
        {"sale denied", Filled<MarketS2CSaleDeniedPacket>([](auto& p) { p.sellerId = Of(2); }), 0,
         Hosts({2})},
        {"sale paid", Filled<MarketS2CSaleConfirmationPacket>([](auto& p) { p.sellerId = Of(2); }),
         0, Hosts({0, 1, 2, 3})},
        {"fixed good denied",
         Filled<MarketS2CStaticPurchaseDeniedPacket>([](auto& p) { p.purchase.buyerId = Of(2); }),
         0, Hosts({2})},
        {"fixed good sold", Filled<MarketS2CStaticPurchaseConfirmationPacket>([](auto& p) {
             p.purchase.buyerId = Of(2);
         }),
         0, Hosts({0, 1, 2, 3})},
        {"trade", Filled<TradeInitiatePacket>([](auto& p) { p.receiver = Of(1); }), 2, Hosts({1})},
        {"trade exchanged",
         Filled<TradeS2CExchangePacket>([](auto& p) { p.exchange.one.player = Of(1); }), 0,
         Hosts({0, 1, 2, 3})},
        {"a death's cost", Filled<DeathPenaltyPacket>([](auto& p) { p.playerId = Of(2); }), 0,
         Hosts({0, 1, 2, 3})},
        {"text for a host not there",
         Filled<RemoteMessagePacket>([](auto& p) { p.receiver = Of(5); }), 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ConnectionManager::RouteMask(*row.packet, row.from, Hosts({1, 2, 3})),
                  row.expected);
    }
}

// A listening server's checks on what its client host 1 sends, before anything is carried out.
class ClientMessage : public ListeningServerFixture {
protected:
    void OnMessage(int, NetPacket&) override { ++delivered; }
    // The game's say: party joins are refused.
    const char* Refusal(int, const NetPacket& packet) override
    {
        return packet.GetType() == 107 ? "joins a party it was not let in" : nullptr;
    }

    // Host 1 sends `packet`, `times` over.
    void Receive(NetPacket& packet, int times = 1)
    {
        packet.PrepareOutBuffer();
        for (int i = 0; i < times; ++i)
            server.Receive(1, packet.GetOutBuffer(), packet.GetOutBufferSize());
    }

    size_t delivered = 0;
};

TEST_F(ClientMessage, IsRefusedWhenItIsNotTheClientsToSend)
{
    struct {
        const char* what;
        std::unique_ptr<NetPacket> packet;
        bool delivered;
    } rows[] = {
        {"own heartbeat",
         Filled<SinglePlayerHeartbeatPacket>([](auto& p) { p.player.playerId = Of(1); }), true},
        {"another host's heartbeat",
         Filled<SinglePlayerHeartbeatPacket>([](auto& p) { p.player.playerId = Of(2); }), false},
        {"another host's bonus claim",
         Filled<BonusToServerPacket>([](auto& p) { p.activePlayerId = Of(3); }), false},
        {"balance", Filled<GameBalanceUpdatePacket>([](auto&) {}), false},
        {"another host's player acting",
         Filled<AttackPacket>([](auto& p) { p.ownerId = Of(2, 9); }), false},
        {"a monster acting", Filled<AttackPacket>([](auto& p) { p.ownerId = Of(0, 9); }), false},
        {"own pet commanded",
         Filled<ReleaseStunConfigCmdPacket>([](auto& p) { p.actorId = Of(1, 7); }), true},
        {"own hero made invincible",
         Filled<SetInvincibleConfigCmdPacket>([](auto& p) { p.actorId = Of(1, 7); }), false},
        {"own hero on another team",
         Filled<SetTeamConfigCmdPacket>([](auto& p) { p.actorId = Of(1, 7); }), false},
        {"a quest's command for its own character",
         Filled<QuestCommandWalkPacket>([](auto& p) { p.characterId = Of(1, 9); }), true},
        {"a quest's command for a server creature no step commands",
         Filled<QuestCommandWalkPacket>([](auto& p) { p.characterId = Of(0, 9); }), false},
        {"a quest's command for another client's",
         Filled<QuestCommandWalkPacket>([](auto& p) { p.characterId = Of(2, 9); }), false},
        {"judged by the game", Filled<JoinPartyConfigCmdPacket>([](auto&) {}), false},
        {"a wide text", Filled<RemoteWMessagePacket>([](auto& p) { p.receiver = Of(0); }), false},
        {"why its own purchase was refused",
         Filled<MarketS2CPurchaseRefusalPacket>([](auto& p) { p.buyerId = Of(1); }), false},
        {"gold to its own player", Filled<GiveGoldPacket>([](auto& p) { p.playerId = Of(1); }),
         false},
        {"its own trade exchanged",
         Filled<TradeS2CExchangePacket>([](auto& p) { p.exchange.one.player = Of(1); }), false},
        {"what its own hero's death cost",
         Filled<DeathPenaltyPacket>([](auto& p) { p.playerId = Of(1); }), false},
    };
    uint64_t refused = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        delivered = 0;
        Receive(*row.packet);
        EXPECT_EQ(delivered, row.delivered ? 1u : 0u);
        refused += row.delivered ? 0 : 1;
        EXPECT_EQ(server.GetCounters(1).dropped, refused);
    }
    // One line for the lot: they came within a second.
    EXPECT_EQ(log.CountContaining("ConnectionManager: message from host 1 dropped"), 1u);
}

TEST_F(ClientMessage, OfABoundedKindIsRefusedBeyondItsNumberASecond)
{
    // Portal closings, four a second; other kinds go on being heard.
    DestroyItemTeleportPacket closing;
    closing.objectId = Of(1);
    Receive(closing, 6);
    EXPECT_EQ(delivered, 4u);
    EXPECT_EQ(server.GetCounters(1).dropped, 2u);
    EXPECT_EQ(log.CountContaining("dropped: more of its kind than a second allows"), 1u);
    SinglePlayerHeartbeatPacket heartbeat;
    heartbeat.player.playerId = Of(1);
    Receive(heartbeat);
    EXPECT_EQ(delivered, 5u);
}

// Chat reaches every machine, so a flood is cut at sixteen lines a second; a client's "done" goes
// to the server alone.
TEST_F(ClientMessage, ChatIsBoundedAndOnlyTheServerEndsTheSession)
{
    ChatPacket line;
    line.sender = L"host 0";
    line.text = L"session ends";
    Receive(line, 20);
    EXPECT_EQ(delivered, 16u);
    EXPECT_EQ(server.GetCounters(1).dropped, 4u);
    SessionEndsPacket ends;
    Receive(ends);
    EXPECT_EQ(delivered, 16u);
    EXPECT_EQ(server.GetCounters(1).dropped, 5u);
    HostDonePacket done;
    Receive(done);
    EXPECT_EQ(delivered, 17u);
    EXPECT_EQ(ConnectionManager::RouteMask(done, 1, Hosts({1, 2})), Hosts({0}));
    EXPECT_EQ(ConnectionManager::RouteMask(ends, 0, Hosts({1, 2})), Hosts({0, 1, 2}));
}

// A client may send any type, so none may go from anyone to everyone.
TEST(NetworkRoutes, EveryTypeHasItsRow)
{
    for (uint32_t type = 0; type < ConnectionManager::kMaxTypes; ++type) {
        if (ConnectionManager::CreatePacket(type) == nullptr)
            continue;
        SCOPED_TRACE(type);
        const ConnectionManager::PacketRule& rule = ConnectionManager::GetPacketRule(type);
        EXPECT_TRUE(rule.addressee != ConnectionManager::Addressee::Everyone ||
                    rule.speaks != ConnectionManager::Speaker::Anyone);
    }
}

// Each kind a client may send has its longest, which an empty one fits; the quest messages are
// bounded with the rest of their rule.
TEST(NetworkRoutes, EveryKindAClientMaySendHasItsLongest)
{
    // An empty spawn-player says what it carries.
    const LogCapture log;
    size_t kinds = 0;
    for (uint32_t type = 0; type < ConnectionManager::kMaxTypes; ++type) {
        const std::unique_ptr<NetPacket> packet = ConnectionManager::CreatePacket(type);
        const ConnectionManager::PacketRule& rule = ConnectionManager::GetPacketRule(type);
        if (packet == nullptr || rule.speaks == ConnectionManager::Speaker::ServerOnly)
            continue;
        SCOPED_TRACE(type);
        ++kinds;
        EXPECT_NE(rule.maxBytes, 0u);
        EXPECT_LE(packet->PrepareOutBuffer(), rule.maxBytes);
    }
    EXPECT_EQ(kinds, 83u);
}

// A line of chat of 600 characters takes 1,224 bytes; bytes of that length are refused before
// anyone reads them.
TEST_F(ClientMessage, LongerThanItsKindAllowsIsRefusedUnread)
{
    ChatPacket line;
    line.sender = L"host 1";
    line.text = std::wstring(400, L'a');
    Receive(line);
    line.text = std::wstring(600, L'a');
    Receive(line);
    std::vector<uint8_t> unread(1224, 0xff);
    unread[0] = uint8_t(ChatPacket::kType);
    unread[1] = unread[2] = unread[3] = 0;
    unread[4] = uint8_t((1224 - 8) & 0xff);
    unread[5] = uint8_t((1224 - 8) >> 8);
    unread[6] = unread[7] = 0;
    server.Receive(1, unread.data(), unread.size());
    EXPECT_EQ(delivered, 1u);
    EXPECT_EQ(server.GetCounters(1).dropped, 2u);
    gEngine->TellPeerLines(0, true);
    EXPECT_EQ(log.Count(2, "ConnectionManager: message from host 1 dropped: longer than its kind "
                           "allows (2 in all)"),
              1u);
    EXPECT_EQ(log.CountContaining("fields do not read back"), 0u);
}

TEST_F(ClientMessage, ThatDoesNotDecodeIsCountedAndTooManyDropTheHost)
{
    const std::vector<std::vector<uint8_t>> broken = {
        {1, 2, 3},                                   // short of a header
        {22, 0, 0, 0, 9, 0, 0, 0, 1, 2},             // size word wrong
        {200, 0, 0, 0, 0, 0, 0, 0},                  // unknown type
        {22, 0, 0, 0, 4, 0, 0, 0, 0x05, 0, 0, 0x10}, // cut short
    };
    for (const auto& bytes : broken)
        server.Receive(1, bytes.data(), bytes.size());
    EXPECT_EQ(server.GetCounters(1).dropped, 4u);
    EXPECT_TRUE(server.GetDroppedHosts().empty());
    for (uint32_t i = 0; i < ConnectionManager::kFloodDropped; ++i)
        server.Receive(1, broken[0].data(), broken[0].size());
    // Nothing is heard from it after the refusal that made the flood; a host that never brought
    // a player is no host dropped.
    EXPECT_EQ(server.GetCounters(1).dropped, ConnectionManager::kFloodDropped + 1);
    EXPECT_TRUE(server.GetDroppedHosts().empty());
}

template <class PacketClass, class Fill> std::function<void(NetPacket&)> On(Fill fill)
{
    return [fill](NetPacket& packet) { fill(static_cast<PacketClass&>(packet)); };
}

// Each row's values: the packet filled as an honest client of host 1 fills it passes its kind's
// judge, and the same packet with one value past its bound is refused with the row's word.
TEST(NetworkRoutes, EveryKindsValuesAreHeldToTheirRow)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kFar = 2.0e6f;
    using Fill = std::function<void(NetPacket&)>;
    struct Row {
        uint32_t type;
        Fill within; // null: only the game's world holds an honest one (a merchant)
        Fill past;
        const char* why;
    };
    const char* place = "names no place";
    const auto own = [](auto& p) { p.characterId = Of(1); };
    const Row rows[] = {
        {22, On<SinglePlayerHeartbeatPacket>([](SinglePlayerHeartbeatPacket& p) {
             p.player.maxHealth = p.player.health = 100;
         }),
         On<SinglePlayerHeartbeatPacket>(
             [](SinglePlayerHeartbeatPacket& p) { p.player.health = 101; }),
         "a life or mana its player cannot have"},
        {22, On<SinglePlayerHeartbeatPacket>([](SinglePlayerHeartbeatPacket& p) {
             p.player.level = 75;
         }),
         On<SinglePlayerHeartbeatPacket>(
             [](SinglePlayerHeartbeatPacket& p) { p.player.level = 4000000000u; }),
         "a level its player cannot have"},
        {24, On<SinglePlayerBasicInfoPacket>([](SinglePlayerBasicInfoPacket& p) {
             p.player.maxMana = p.player.mana = 5;
         }),
         On<SinglePlayerBasicInfoPacket>(
             [](SinglePlayerBasicInfoPacket& p) { p.player.mana = -1; }),
         "a life or mana its player cannot have"},
        {32, On<CreateItemPacket>([](CreateItemPacket& p) {
             p.coords.SetPosition(WorldVec3(0, {1e5f, 0, 0}));
         }),
         On<CreateItemPacket>([](CreateItemPacket& p) {
             p.coords.SetPosition(WorldVec3(0, {kFar, 0, 0}));
         }),
         place},
        {33, On<CreateEntityPacket>([](CreateEntityPacket&) {}),
         On<CreateEntityPacket>([](CreateEntityPacket& p) {
             p.coords.SetPosition(WorldVec3(0, {0, kNaN, 0}));
         }),
         place},
        {40, On<TradeSetGoldPacket>([](TradeSetGoldPacket& p) { p.goldAmount = 2000000000u; }),
         On<TradeSetGoldPacket>([](TradeSetGoldPacket& p) { p.goldAmount = 2000000001u; }),
         "more gold than a character holds"},
        {41, On<TradeAddItemPacket>([](TradeAddItemPacket&) {}),
         On<TradeAddItemPacket>([](TradeAddItemPacket& p) { p.position.x = kNaN; }), place},
        {44, On<CreateItemTeleportPacket>([](CreateItemTeleportPacket&) {}),
         On<CreateItemTeleportPacket>([](CreateItemTeleportPacket& p) {
             p.coords.SetPosition(WorldVec3(0, {0, 0, -kFar}));
         }),
         place},
        {46, On<StartTeleportPacket>([](StartTeleportPacket& p) { p.x = 5; }),
         On<StartTeleportPacket>(
             [](StartTeleportPacket& p) { p.y = std::numeric_limits<float>::infinity(); }),
         place},
        {48, On<StartServerRespawnPacket>([](StartServerRespawnPacket&) {}),
         On<StartServerRespawnPacket>([](StartServerRespawnPacket& p) {
             p.location.SetRegionPosition({kNaN, 0, 0});
         }),
         place},
        {49, nullptr,
         On<MarketC2SUpdateRequestPacket>([](MarketC2SUpdateRequestPacket& p) { p.marketId = 9; }),
         "names no market"},
        {50, nullptr,
         On<MarketC2SSellBackPacket>([](MarketC2SSellBackPacket& p) { p.marketId = 9; }),
         "names no market"},
        {51, nullptr, On<MarketC2SPurchaseRequestPacket>([](MarketC2SPurchaseRequestPacket& p) {
             p.marketId = 9;
         }),
         "names no market"},
        {56, On<QuestCommandMovePacket>([&](QuestCommandMovePacket& p) { own(p); }),
         On<QuestCommandMovePacket>([](QuestCommandMovePacket& p) { p.characterId = Of(0, 9); }),
         "commands no creature here"},
        {57, On<QuestCommandWalkPacket>([&](QuestCommandWalkPacket& p) { own(p); }),
         On<QuestCommandWalkPacket>([](QuestCommandWalkPacket& p) {
             p.target.SetRegionPosition({0, kFar, 0});
         }),
         place},
        {58,
         On<QuestCommandPlayAnimationPacket>([&](QuestCommandPlayAnimationPacket& p) { own(p); }),
         On<QuestCommandPlayAnimationPacket>(
             [](QuestCommandPlayAnimationPacket& p) { p.characterId = Of(0, 9); }),
         "commands no creature here"},
        {59, On<QuestCommandUseSkillPacket>([&](QuestCommandUseSkillPacket& p) { own(p); }),
         On<QuestCommandUseSkillPacket>(
             [](QuestCommandUseSkillPacket& p) { p.targetId = Of(0, 9); }),
         "names no target here"},
        {60, On<QuestCommandLockFixedItemPacket>([](QuestCommandLockFixedItemPacket& p) {
             p.objectId = Of(1);
         }),
         On<QuestCommandLockFixedItemPacket>(
             [](QuestCommandLockFixedItemPacket& p) { p.objectId = Of(0, 9); }),
         "commands no creature here"},
        {65, On<MoveToPacket>([](MoveToPacket& p) { p.speed = 3; }),
         On<MoveToPacket>([](MoveToPacket& p) { p.speed = kNaN; }), place},
        {66, On<WalkPacket>([](WalkPacket&) {}), On<WalkPacket>([](WalkPacket& p) {
             p.worldLocation.SetRegionPosition({kFar, 0, 0});
         }),
         place},
        {69, On<AttackPacket>([](AttackPacket&) {}), On<AttackPacket>([](AttackPacket& p) {
             p.targetLocation.SetRegionPosition({kNaN, 0, 0});
         }),
         place},
        {78, On<RespawnPacket>([](RespawnPacket&) {}), On<RespawnPacket>([](RespawnPacket& p) {
             p.respawnCoords.SetPosition(WorldVec3(0, {kNaN, 0, 0}));
         }),
         place},
        {79,
         On<AttachItemConfigCmdPacket>([](AttachItemConfigCmdPacket& p) { p.equipLocation = 8; }),
         On<AttachItemConfigCmdPacket>([](AttachItemConfigCmdPacket& p) { p.equipLocation = 9; }),
         "names no place to wear"},
        {82, On<DropItemConfigCmdPacket>([](DropItemConfigCmdPacket& p) { p.x = 3; }),
         On<DropItemConfigCmdPacket>([](DropItemConfigCmdPacket& p) { p.z = kNaN; }), place},
        {83, On<DropItemFromEquipLocConfigCmdPacket>([](DropItemFromEquipLocConfigCmdPacket&) {}),
         On<DropItemFromEquipLocConfigCmdPacket>(
             [](DropItemFromEquipLocConfigCmdPacket& p) { p.equipLocation = -1; }),
         "names no place to wear"},
        {88, On<SkillTargetResultConfigCmdPacket>([](SkillTargetResultConfigCmdPacket&) {}),
         On<SkillTargetResultConfigCmdPacket>([](SkillTargetResultConfigCmdPacket& p) {
             p.origin.SetPosition(WorldVec3(0, {kFar, 0, 0}));
         }),
         place},
        {92, On<IncBaseLifeConfigCmdPacket>([](IncBaseLifeConfigCmdPacket&) {}),
         On<IncBaseLifeConfigCmdPacket>(
             [](IncBaseLifeConfigCmdPacket& p) { p.increment = 1000000; }),
         "raises an attribute by its own measure"},
        {93, On<IncBaseManaConfigCmdPacket>([](IncBaseManaConfigCmdPacket&) {}),
         On<IncBaseManaConfigCmdPacket>([](IncBaseManaConfigCmdPacket& p) { p.increment = -1; }),
         "raises an attribute by its own measure"},
        {97, On<CreateProjectileConfigCmdPacket>([](CreateProjectileConfigCmdPacket&) {}),
         On<CreateProjectileConfigCmdPacket>([](CreateProjectileConfigCmdPacket& p) {
             p.point.SetRegionPosition({kNaN, 0, 0});
         }),
         place},
        {98, On<SpawnObjectConfigCmdPacket>([](SpawnObjectConfigCmdPacket& p) {
             p.spawnCoords.resize(1);
             p.spawnIds = {Of(1)};
         }),
         On<SpawnObjectConfigCmdPacket>(
             [](SpawnObjectConfigCmdPacket& p) { p.spawnIds.push_back(Of(1, 6)); }),
         "a place for each spawn"},
        {106, On<UpdatePositionPacket>([](UpdatePositionPacket&) {}),
         On<UpdatePositionPacket>([](UpdatePositionPacket& p) {
             p.coords.SetPosition(WorldVec3(0, {0, kFar, 0}));
         }),
         place},
        {117, On<RequestAllyMoveConfigCmdPacket>([](RequestAllyMoveConfigCmdPacket&) {}),
         On<RequestAllyMoveConfigCmdPacket>([](RequestAllyMoveConfigCmdPacket& p) {
             p.point.SetRegionPosition({0, 0, kNaN});
         }),
         place},
        {120, On<ActivateSkillConfigCmdPacket>([](ActivateSkillConfigCmdPacket&) {}),
         On<ActivateSkillConfigCmdPacket>([](ActivateSkillConfigCmdPacket& p) {
             p.point.SetRegionPosition({kFar, 0, 0});
         }),
         place},
        {MarketC2SSaleRequestPacket::kType, nullptr,
         On<MarketC2SSaleRequestPacket>([](MarketC2SSaleRequestPacket& p) { p.marketId = 9; }),
         "names no market"},
        {MarketC2SStaticPurchaseRequestPacket::kType, nullptr,
         On<MarketC2SStaticPurchaseRequestPacket>(
             [](MarketC2SStaticPurchaseRequestPacket& p) { p.marketId = 9; }),
         "names no market"},
    };
    std::set<uint32_t> tested;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        tested.insert(row.type);
        const ConnectionManager::PacketRule& rule = ConnectionManager::GetPacketRule(row.type);
        ASSERT_NE(rule.values, nullptr);
        std::unique_ptr<NetPacket> packet = ConnectionManager::CreatePacket(row.type);
        ASSERT_NE(packet, nullptr);
        if (row.within) {
            row.within(*packet);
            EXPECT_EQ(rule.values(1, *packet), nullptr);
        }
        row.past(*packet);
        const char* why = rule.values(1, *packet);
        EXPECT_STREQ(why != nullptr ? why : "", row.why);
    }
    // Every row has its case but the actions that carry one place alone, as 69 does.
    for (const ClientValues::Row& row : ClientValues::Rows()) {
        SCOPED_TRACE(row.type);
        EXPECT_STREQ(ConnectionManager::GetPacketRule(row.type).valueRule, row.rule);
        EXPECT_TRUE(tested.count(row.type) != 0 || (row.type >= 63 && row.type <= 78));
    }
}

} // namespace
} // namespace GAME::Test
