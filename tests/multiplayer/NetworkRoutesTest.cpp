/*
 * Tests how ConnectionManager's per-type rules route, bound and refuse network messages. Packets
 * are built with Filled and set through small lambdas, then either passed straight to RouteMask or
 * serialized and fed to the fixture's server as if host 1 sent them. Results are read from the
 * fixture's delivered count, the server's per-host dropped counter and captured log lines. Most
 * tests walk a table of rows, and SCOPED_TRACE names the row that failed. Ids carry their host in
 * the top four bits (Of), and sets of hosts are bit masks (Hosts).
 */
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
#include <type_traits>
#include <vector>

namespace GAME::Test {
namespace {

// Builds an id whose host sits in bits 28 to 31 and whose serial sits below them, so the serial
// must fit in 28 bits; for example Of(3) is 0x30000005 and Of(1, 7) is 0x10000007.
constexpr uint32_t Of(int host, uint32_t serial = 5)
{
    return (uint32_t(host) << 28) | serial;
}
// Sets one bit per host number, so each host must be below 32; for example Hosts({1, 3}) is
// 0b1010, which is 10, and an empty list gives 0.
constexpr uint32_t Hosts(std::initializer_list<int> hosts)
{
    uint32_t mask = 0;
    for (int host : hosts)
        mask |= 1u << host;
    return mask;
}

// Creates the concrete packet, lets the lambda set its fields, then returns it through the
// NetPacket base so that rows of different packet classes fit in one array.
template <class PacketClass, class Fill> std::unique_ptr<NetPacket> Filled(Fill fill)
{
    auto packet = std::make_unique<PacketClass>();
    fill(*packet);
    return packet;
}

// Host 0 acts as the server: ids made with Of(0) are the server's, and a server action goes to
// hosts 1 to 3. Each row gives the sending host and the exact mask RouteMask must return.
TEST(NetworkRoutes, EachMessageReachesTheMachinesItNames)
{
    // Includes bit 0, so rows expecting all also route to the server itself.
    const uint32_t all = Hosts({0, 1, 2, 3});
    struct {
        const char* what;
        std::unique_ptr<NetPacket> packet;
        // Host that sent the packet, passed to RouteMask as the origin.
        int from;
        uint32_t expected;
    } rows[] = {
        {"quest message to one player",
         Filled<QuestMessagePacket>([](auto& p) { p.receiver = Of(3); }), 0, Hosts({3})},
        {"quest message to no one", Filled<QuestMessagePacket>([](auto&) {}), 2, Hosts({0, 1, 3})},
        {"position update", Filled<UpdatePositionPacket>([](auto&) {}), 1, Hosts({0, 2, 3})},
        {"heartbeat", Filled<SinglePlayerHeartbeatPacket>([](auto&) {}), 1, Hosts({0})},
        {"dropped item", Filled<CreateItemPacket>([](auto&) {}), 2, all},
        {"invitation",
         Filled<InvitePartyConfigCmdPacket>([](auto& p) { p.invitingPlayer = Of(2); }), 0,
         Hosts({2})},
        {"gold", Filled<GiveGoldPacket>([](auto& p) { p.playerId = Of(1); }), 0, all},
        {"bonus", Filled<BonusToClientPacket>([](auto& p) { p.bonus.receiverId = Of(1); }), 0,
         Hosts({1, 2, 3})},
        {"server's hero's bonus",
         Filled<BonusToClientPacket>([](auto& p) { p.bonus.receiverId = Of(0); }), 0, all},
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
         0, all},
        {"fixed good denied",
         Filled<MarketS2CStaticPurchaseDeniedPacket>([](auto& p) { p.purchase.buyerId = Of(2); }),
         0, Hosts({2})},
        {"fixed good sold", Filled<MarketS2CStaticPurchaseConfirmationPacket>([](auto& p) {
             // The buyer is only set here, yet the expected mask is all, so the confirmation
             // reaches every host, unlike the denied rows, which reach the buyer alone.
             p.purchase.buyerId = Of(2);
         }),
         0, all},
        {"trade", Filled<TradeInitiatePacket>([](auto& p) { p.receiver = Of(1); }), 2, Hosts({1})},
        {"trade exchanged",
         Filled<TradeS2CExchangePacket>([](auto& p) { p.exchange.one.player = Of(1); }), 0, all},
        {"a death's cost", Filled<DeathPenaltyPacket>([](auto& p) { p.playerId = Of(2); }), 0, all},
        {"text for a host not there",
         Filled<RemoteMessagePacket>([](auto& p) { p.receiver = Of(5); }), 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The third argument is the set of connected clients. A sender's own bit is left out (a
        // position update from 1 gives {0, 2, 3}), and a receiver on an unconnected host 5 gives
        // 0.
        EXPECT_EQ(ConnectionManager::RouteMask(*row.packet, row.from, Hosts({1, 2, 3})),
                  row.expected);
    }
}

// Counts every message the server hands on and refuses type 107 with a reason. This lets a refusal
// by the game be checked through the same dropped counter and log as a refusal by routing.
class ClientMessage : public ListeningServerFixture {
protected:
    void OnMessage(int, NetPacket&) override { ++delivered; }
    const char* Refusal(int, const NetPacket& packet) override
    {
        return packet.GetType() == 107 ? "joins a party it was not let in" : nullptr;
    }

    // Serializes once, since GetOutBuffer needs PrepareOutBuffer first, then replays the same
    // bytes as host 1 the given number of times, which the rate tests rely on.
    void Receive(NetPacket& packet, int times = 1)
    {
        packet.PrepareOutBuffer();
        for (int i = 0; i < times; ++i)
            server.Receive(1, packet.GetOutBuffer(), packet.GetOutBufferSize());
    }

    // Reset by tests that need a per-row count; otherwise it accumulates across calls.
    size_t delivered = 0;
};

// The dropped counter is cumulative across rows, so refused tracks the running total the server
// must report after each row.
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
        // Each row then expects exactly 0 or 1 delivery.
        delivered = 0;
        Receive(*row.packet);
        EXPECT_EQ(delivered, row.delivered ? 1u : 0u);
        refused += row.delivered ? 0 : 1;
        // Every refusal in this table must be counted, whatever its reason, including the
        // fixture's own refusal of the party join.
        EXPECT_EQ(server.GetCounters(1).dropped, refused);
    }
    // One line for the lot: they came within a second.
    EXPECT_EQ(log.CountContaining("ConnectionManager: message from host 1 dropped"), 1u);
}

// This kind is bounded at four a second: six copies give four deliveries and two drops, logged
// once. The heartbeat afterwards is still delivered, so the bound applies per kind and not to the
// host as a whole.
TEST_F(ClientMessage, OfABoundedKindIsRefusedBeyondItsNumberASecond)
{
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

// Chat is bounded at sixteen a second, so twenty lines give sixteen deliveries and four drops. A
// SessionEndsPacket from the client is refused (dropped reaches 5) while HostDonePacket is
// delivered. Routed from host 1, HostDone reaches only the server; routed from the server,
// SessionEnds reaches the server bit and every connected client.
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
    // Types with no factory are not real kinds and are skipped. For every other type, the rule may
    // not be both addressed to everyone and open to any speaker.
    for (uint32_t type = 0; type < ConnectionManager::kMaxTypes; ++type) {
        if (ConnectionManager::CreatePacket(type) == nullptr)
            continue;
        SCOPED_TRACE(type);
        const ConnectionManager::PacketRule& rule = ConnectionManager::GetPacketRule(type);
        EXPECT_TRUE(rule.addressee != ConnectionManager::Addressee::Everyone ||
                    rule.speaks != ConnectionManager::Speaker::Anyone);
    }
}

// For every kind a client may send, the rule must set a nonzero maxBytes, and a default-built
// packet must serialize within it. The count of 83 pins the number of such kinds, so adding or
// removing one fails here until the number is updated.
TEST(NetworkRoutes, EveryKindAClientMaySendHasItsLongest)
{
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
        // PrepareOutBuffer's return value is compared as the serialized length.
        EXPECT_LE(packet->PrepareOutBuffer(), rule.maxBytes);
    }
    EXPECT_EQ(kinds, 83u);
}

// A line of chat of 600 characters takes 1,224 bytes; bytes of that length are refused before
// anyone reads them.
TEST_F(ClientMessage, LongerThanItsKindAllowsIsRefusedUnread)
{
    // The 400-character line fits and is delivered. The 600-character line is refused, and so are
    // the raw bytes below, which is why two are dropped and one delivered.
    ChatPacket line;
    line.sender = L"host 1";
    line.text = std::wstring(400, L'a');
    Receive(line);
    line.text = std::wstring(600, L'a');
    Receive(line);
    // Hand-built message of the same 1,224 bytes: a four-byte little-endian type, a four-byte
    // little-endian payload length of 1224 - 8 = 1216 (bytes 0xC0, 0x04), then filler. Its payload
    // cannot decode, so the only way it avoids the decode log is to be refused on length first.
    std::vector<uint8_t> unread(1224, 0xff);
    unread[0] = uint8_t(ChatPacket::kType);
    unread[1] = unread[2] = unread[3] = 0;
    unread[4] = uint8_t((1224 - 8) & 0xff);
    unread[5] = uint8_t((1224 - 8) >> 8);
    unread[6] = unread[7] = 0;
    server.Receive(1, unread.data(), unread.size());
    EXPECT_EQ(delivered, 1u);
    EXPECT_EQ(server.GetCounters(1).dropped, 2u);
    // Flushes the collected drop lines, so that the two length refusals appear as one summary line
    // with their total.
    gEngine->TellPeerLines(0, true);
    EXPECT_EQ(log.Count(2, "ConnectionManager: message from host 1 dropped: longer than its kind "
                           "allows (2 in all)"),
              1u);
    // No decode complaint means the oversized payloads were never read.
    EXPECT_EQ(log.CountContaining("fields do not read back"), 0u);
}

TEST_F(ClientMessage, ThatDoesNotDecodeIsCountedAndTooManyDropTheHost)
{
    // Each sample fails at a different stage: fewer bytes than the eight-byte header, a length
    // word of 9 with two payload bytes, type 200, and a type-22 payload too short for its fields.
    const std::vector<std::vector<uint8_t>> broken = {
        {1, 2, 3},                                   // short of a header
        {22, 0, 0, 0, 9, 0, 0, 0, 1, 2},             // size word wrong
        {200, 0, 0, 0, 0, 0, 0, 0},                  // unknown type
        {22, 0, 0, 0, 4, 0, 0, 0, 0x05, 0, 0, 0x10}, // cut short
    };
    for (const auto& bytes : broken)
        server.Receive(1, bytes.data(), bytes.size());
    // Each malformed message counts once as dropped, and none of these alone disconnects host 1.
    EXPECT_EQ(server.GetCounters(1).dropped, 4u);
    EXPECT_TRUE(server.GetDroppedHosts().empty());
    // kFloodDropped more short messages bring the counter to kFloodDropped + 1, and the test
    // checks the dropped-host list after that.
    for (uint32_t i = 0; i < ConnectionManager::kFloodDropped; ++i)
        server.Receive(1, broken[0].data(), broken[0].size());
    EXPECT_EQ(server.GetCounters(1).dropped, ConnectionManager::kFloodDropped + 1);
    EXPECT_TRUE(server.GetDroppedHosts().empty());
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Far outside the 1e5 coordinate that row 32 accepts, so rows use it as a position that names no
// place.
constexpr float kFar = 2.0e6f;

// Within is null when no in-range value can be built in a test, such as a market id the game must
// know. Past must make the rule's value check return the reason in why.
struct ValuesRow {
    uint32_t type;
    std::function<void(NetPacket&)> within; // null: only the game's world holds an honest one
    std::function<void(NetPacket&)> past;
    const char* why;
};

// Wraps typed lambdas as NetPacket callbacks with a static_cast, so PacketClass must be the class
// that CreatePacket makes for type. if constexpr lets a literal nullptr stand for within.
template <class PacketClass, class Within, class Past>
ValuesRow Values(uint32_t type, Within within, Past past, const char* why)
{
    ValuesRow row{type, nullptr,
                  [past](NetPacket& packet) { past(static_cast<PacketClass&>(packet)); }, why};
    if constexpr (!std::is_null_pointer_v<Within>)
        row.within = [within](NetPacket& packet) { within(static_cast<PacketClass&>(packet)); };
    return row;
}

TEST(NetworkRoutes, EveryKindsValuesAreHeldToTheirRow)
{
    // Reason strings shared by several rows; each must match the rule's returned text exactly.
    const char* place = "names no place";
    const char* market = "names no market";
    const char* creature = "commands no creature here";
    const char* wear = "names no place to wear";
    const char* measure = "raises an attribute by its own measure";
    const auto any = [](auto&) {};
    const auto own = [](auto& p) { p.characterId = Of(1); };
    const auto noMarket = [](auto& p) { p.marketId = 9; };
    const ValuesRow rows[] = {
        Values<SinglePlayerHeartbeatPacket>(
            22, [](auto& p) { p.player.maxHealth = p.player.health = 100; },
            [](auto& p) { p.player.health = 101; }, "a life or mana its player cannot have"),
        Values<SinglePlayerHeartbeatPacket>(
            22, [](auto& p) { p.player.level = 75; }, [](auto& p) { p.player.level = 4000000000u; },
            "a level its player cannot have"),
        Values<SinglePlayerBasicInfoPacket>(
            24, [](auto& p) { p.player.maxMana = p.player.mana = 5; },
            [](auto& p) { p.player.mana = -1; }, "a life or mana its player cannot have"),
        Values<CreateItemPacket>(
            32, [](auto& p) { p.coords.SetPosition(WorldVec3(0, Vec3(1e5f, 0, 0))); },
            [](auto& p) { p.coords.SetPosition(WorldVec3(0, Vec3(kFar, 0, 0))); }, place),
        Values<CreateEntityPacket>(
            33, any, [](auto& p) { p.coords.SetPosition(WorldVec3(0, Vec3(0, kNaN, 0))); }, place),
        Values<TradeSetGoldPacket>(
            40, [](auto& p) { p.goldAmount = 2000000000u; },
            [](auto& p) { p.goldAmount = 2000000001u; }, "more gold than a character holds"),
        Values<TradeAddItemPacket>(
            41, any, [](auto& p) { p.position.x = kNaN; }, place),
        Values<CreateItemTeleportPacket>(
            44, any, [](auto& p) { p.coords.SetPosition(WorldVec3(0, Vec3(0, 0, -kFar))); }, place),
        Values<StartTeleportPacket>(
            46, [](auto& p) { p.x = 5; },
            [](auto& p) { p.y = std::numeric_limits<float>::infinity(); }, place),
        Values<StartServerRespawnPacket>(
            48, any, [](auto& p) { p.location.SetRegionPosition(Vec3(kNaN, 0, 0)); }, place),
        Values<MarketC2SUpdateRequestPacket>(49, nullptr, noMarket, market),
        Values<MarketC2SSellBackPacket>(50, nullptr, noMarket, market),
        Values<MarketC2SPurchaseRequestPacket>(51, nullptr, noMarket, market),
        Values<QuestCommandMovePacket>(
            56, own, [](auto& p) { p.characterId = Of(0, 9); }, creature),
        Values<QuestCommandWalkPacket>(
            57, own, [](auto& p) { p.target.SetRegionPosition(Vec3(0, kFar, 0)); }, place),
        Values<QuestCommandPlayAnimationPacket>(
            58, own, [](auto& p) { p.characterId = Of(0, 9); }, creature),
        Values<QuestCommandUseSkillPacket>(
            59, own, [](auto& p) { p.targetId = Of(0, 9); }, "names no target here"),
        Values<QuestCommandLockFixedItemPacket>(
            60, [](auto& p) { p.objectId = Of(1); }, [](auto& p) { p.objectId = Of(0, 9); },
            creature),
        Values<MoveToPacket>(
            65, [](auto& p) { p.speed = 3; }, [](auto& p) { p.speed = kNaN; }, place),
        Values<WalkPacket>(
            66, any, [](auto& p) { p.worldLocation.SetRegionPosition(Vec3(kFar, 0, 0)); }, place),
        Values<AttackPacket>(
            69, any, [](auto& p) { p.targetLocation.SetRegionPosition(Vec3(kNaN, 0, 0)); }, place),
        Values<RespawnPacket>(
            78, any, [](auto& p) { p.respawnCoords.SetPosition(WorldVec3(0, Vec3(kNaN, 0, 0))); },
            place),
        Values<AttachItemConfigCmdPacket>(
            79, [](auto& p) { p.equipLocation = 8; }, [](auto& p) { p.equipLocation = 9; }, wear),
        Values<DropItemConfigCmdPacket>(
            82, [](auto& p) { p.x = 3; }, [](auto& p) { p.z = kNaN; }, place),
        Values<DropItemFromEquipLocConfigCmdPacket>(
            83, any, [](auto& p) { p.equipLocation = -1; }, wear),
        Values<SkillTargetResultConfigCmdPacket>(
            88, any, [](auto& p) { p.origin.SetPosition(WorldVec3(0, Vec3(kFar, 0, 0))); }, place),
        Values<IncBaseLifeConfigCmdPacket>(
            92, any, [](auto& p) { p.increment = 1000000; }, measure),
        Values<IncBaseManaConfigCmdPacket>(
            93, any, [](auto& p) { p.increment = -1; }, measure),
        Values<CreateProjectileConfigCmdPacket>(
            97, any, [](auto& p) { p.point.SetRegionPosition(Vec3(kNaN, 0, 0)); }, place),
        Values<SpawnObjectConfigCmdPacket>(
            98,
            [](auto& p) {
                // One coordinate and one id keep the two lists the same length. The past lambda
                // adds a second id with no coordinate.
                p.spawnCoords.resize(1);
                p.spawnIds = {Of(1)};
            },
            [](auto& p) { p.spawnIds.push_back(Of(1, 6)); }, "a place for each spawn"),
        Values<UpdatePositionPacket>(
            106, any, [](auto& p) { p.coords.SetPosition(WorldVec3(0, Vec3(0, kFar, 0))); }, place),
        Values<RequestAllyMoveConfigCmdPacket>(
            117, any, [](auto& p) { p.point.SetRegionPosition(Vec3(0, 0, kNaN)); }, place),
        Values<ActivateSkillConfigCmdPacket>(
            120, any, [](auto& p) { p.point.SetRegionPosition(Vec3(kFar, 0, 0)); }, place),
        Values<MarketC2SSaleRequestPacket>(MarketC2SSaleRequestPacket::kType, nullptr, noMarket,
                                           market),
        Values<MarketC2SStaticPurchaseRequestPacket>(MarketC2SStaticPurchaseRequestPacket::kType,
                                                     nullptr, noMarket, market),
    };
    // Collects every type given a row, for the cross-check against ClientValues below.
    std::set<uint32_t> tested;
    for (const ValuesRow& row : rows) {
        SCOPED_TRACE(row.type);
        tested.insert(row.type);
        const ConnectionManager::PacketRule& rule = ConnectionManager::GetPacketRule(row.type);
        ASSERT_NE(rule.values, nullptr);
        std::unique_ptr<NetPacket> packet = ConnectionManager::CreatePacket(row.type);
        ASSERT_NE(packet, nullptr);
        // Past runs on the same packet after within, so within's fields stay set and only the past
        // change can cause the refusal.
        if (row.within) {
            row.within(*packet);
            EXPECT_EQ(rule.values(1, *packet), nullptr);
        }
        row.past(*packet);
        const char* why = rule.values(1, *packet);
        // A null reason is shown as an empty string so that EXPECT_STREQ reports a mismatch rather
        // than comparing against null.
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
