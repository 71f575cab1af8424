/*
 * Pins the packet wire format, then checks how packets are sent and received inside the engine.
 * AllKindsPacket writes one field of every kind NetPacketOutBuffer offers and reads them back in
 * the same order with NetPacketInBuffer. SamplePayload spells out, word by word, the bytes Sample
 * must produce, so the encoding, decoding and truncation tests share one reference. In the engine
 * tests, TestCommand counts its runs in a global, and NetworkTest drains the ConnectionManager's
 * record of sent packets so each check sees the route and host of what was sent. A swapped-in
 * action receiver lets the NetworkShim tests see which character actions arrive.
 */
#include "engine/NetPacket.h"

#include "characters/IdleAction.h"
#include "engine/Actor.h"
#include "engine/ActorConfigCommand.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/Name.h"
#include "engine/NetPacketInBuffer.h"
#include "engine/NetPacketOutBuffer.h"
#include "engine/NetworkShim.h"
#include "engine/ObjectManager.h"
#include "engine/SmartObjectId.h"
#include "engine/WorldCoords.h"
#include "multiplayer/CharacterActionPackets.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PacketBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace GAME {
namespace {

using GAME::Test::CutMessage;
using GAME::Test::EncodePacket;

// The field order in PrepareOutBuffer and CopyInbound must match each other and SamplePayload;
// moving one field shifts every byte after it.
class AllKindsPacket : public NetPacket {
public:
    static constexpr uint32_t kType = 250;

    AllKindsPacket() : NetPacket(kType) {}

    uint32_t PrepareOutBuffer() override
    {
        NetPacketOutBuffer out(*this);
        out.AddUInt(word);
        out.AddUInt(signedWord);
        // The float goes out as its bit pattern, so Sample's -0.0f keeps its sign bit and appears
        // as 0x80000000 in SamplePayload.
        out.AddUInt(real);
        out.Add(flag);
        out.Add(id);
        out.Add(position);
        out.Add(coords);
        out.Add(text);
        out.AddFileName(fileName);
        // rawText is empty in Sample but still costs a zero count word.
        out.AddRaw(rawText);
        out.Add(wide);
        out.AddUIntVector(words);
        out.AddWorldCoordsVector(coordsList);
        // Name goes out as four bare words with no count, and it is read last, so any earlier
        // failure leaves it empty.
        out.AddRaw(name);
        return out.Done();
    }

    void CopyInbound(const uint8_t* data, int length) override
    {
        NetPacketInBuffer in(*this, data, length);
        in.RemoveUInt(word);
        in.RemoveUInt(signedWord);
        in.RemoveUInt(real);
        in.Remove(flag);
        in.Remove(id);
        in.Remove(position);
        in.Remove(coords);
        in.Remove(text);
        in.Remove(fileName);
        in.RemoveRaw(rawText);
        in.Remove(wide);
        in.RemoveUIntVector(words);
        in.RemoveWorldCoordsVector(coordsList);
        in.RemoveRaw(name);
    }

    std::string GetPacketDescription(bool) const override { return std::string(); }

    uint32_t word = 0;
    int32_t signedWord = 0;
    float real = 0.0f;
    bool flag = false;
    SmartObjectId id;
    WorldVec3 position;
    WorldCoords coords;
    std::string text;
    std::string fileName;
    std::string rawText;
    std::wstring wide;
    std::vector<uint32_t> words;
    std::vector<WorldCoords> coordsList;
    Name name;
};

// Registering during static initialisation lets DecodePacket map type 250 back to this class; the
// first test asserts the registration succeeded.
const bool registered = ConnectionManager::RegisterPacketClass<AllKindsPacket>();

// Non-default axes and region 9, so swapping any two vectors in the encoding would change the
// bytes.
const WorldCoords kTurned(9, Coords({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {2, 3, 4}));

// Each value exposes a byte-order or sign slip: word has four distinct bytes, signedWord is -2,
// real is a negative zero, and wide needs a surrogate pair.
AllKindsPacket Sample()
{
    AllKindsPacket p;
    p.word = 0x11223344;
    p.signedWord = -2;
    p.real = -0.0f;
    p.flag = true;
    p.id = 0x0A0B0C0D;
    p.position = WorldVec3(7, Vec3(1.0f, -2.0f, 0.5f));
    p.coords = kTurned;
    p.text = "ab";
    p.fileName = "Records/x.dbr";
    p.wide = L"h\U0001F600";
    p.words = {1, 0xFFFFFFFF};
    p.coordsList = {kTurned};
    p.name = Name::FromWords(1, 2, 3, 0xA1B2C3D4);
    return p;
}

// Builds expected bytes. W appends each word low byte first, B appends bytes as given, and both
// return the builder so calls chain.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& W(std::initializer_list<uint32_t> words)
    {
        for (uint32_t w : words) {
            for (int shift = 0; shift < 32; shift += 8)
                b.push_back(static_cast<uint8_t>(w >> shift));
        }
        return *this;
    }
    Bytes& B(std::initializer_list<uint8_t> bytes)
    {
        b.insert(b.end(), bytes);
        return *this;
    }
};

// The bit patterns of 1.0f, -1.0f and 2.0f as they appear on the wire.
constexpr uint32_t kOne = 0x3F800000, kMinusOne = 0xBF800000, kTwo = 0x40000000;

Bytes& TurnedCoords(Bytes& e)
{
    // region, then origin, right, up, forward
    return e.W({9, kTwo, 0x40400000, 0x40800000, 0, 0, kMinusOne, 0, kOne, 0, kOne, 0, 0});
}

// Sample's fields without the header: three words, the flag byte, the id, the position as a region
// plus three floats, and the coords. After these, each string or list is a count word followed by
// its items, and the four name words come last.
std::vector<uint8_t> SamplePayload()
{
    Bytes e;
    e.W({0x11223344, 0xFFFFFFFE, 0x80000000}).B({1}).W({0x0A0B0C0D});
    e.W({7, kOne, 0xC0000000, 0x3F000000});
    TurnedCoords(e);
    // Strings carry a byte count and no terminator.
    e.W({2}).B({'a', 'b'});
    e.W({13}).B({'R', 'e', 'c', 'o', 'r', 'd', 's', '/', 'x', '.', 'd', 'b', 'r'});
    e.W({0});
    // The count is in 16-bit units, each written low byte first, so 'h' plus the pair is 3 units
    // and 6 bytes.
    e.W({3}).B({'h', 0, 0x3D, 0xD8, 0x00, 0xDE}); // U+1F600 as a surrogate pair
    e.W({2, 1, 0xFFFFFFFF});
    TurnedCoords(e.W({1}));
    e.W({1, 2, 3, 0xA1B2C3D4});
    return e.b;
}

TEST(NetPacketOutBuffer, EveryFieldKindHasItsExactBytes)
{
    ASSERT_TRUE(registered);
    AllKindsPacket p = Sample();
    const std::vector<uint8_t> payload = SamplePayload();
    // The header is the type word followed by the payload length word, placed ahead of the fields.
    std::vector<uint8_t> expected = Bytes().W({AllKindsPacket::kType, uint32_t(payload.size())}).b;
    expected.insert(expected.end(), payload.begin(), payload.end());
    EXPECT_EQ(EncodePacket(p), expected);

    // Empty: word .. id (17 bytes), a zero position and coords, then ten zero counts.
    AllKindsPacket empty;
    const std::vector<uint8_t> bytes = EncodePacket(empty);
    EXPECT_EQ(
        std::vector<uint8_t>(bytes.begin() + NetPacketHeader::kSize + 17 + 16 + 52, bytes.end()),
        std::vector<uint8_t>(40, 0));

    // The bytes are pinned, so a decoded packet that encodes alike has read every field back.
    std::unique_ptr<NetPacket> decoded = ConnectionManager::DecodePacket(expected);
    ASSERT_NE(dynamic_cast<AllKindsPacket*>(decoded.get()), nullptr);
    EXPECT_EQ(EncodePacket(*decoded), expected);
}

TEST(NetPacketInBuffer, TruncationAtEveryByteAndBytesLeftOverFailCleanly)
{
    std::vector<uint8_t> payload = SamplePayload();
    // Cuts run from 0 up to one byte short, so each one ends some field partway. Every cut must
    // leave the packet incomplete, and name, read last, must stay empty.
    for (size_t cut = 0; cut < payload.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::vector<uint8_t> part(payload.begin(), payload.begin() + cut);
        AllKindsPacket p;
        p.CopyInbound(part.data(), static_cast<int>(cut));
        EXPECT_FALSE(p.IsInboundComplete());
        EXPECT_TRUE(p.name.IsEmpty());
    }
    // One stray byte after a full payload: every field, name included, reads back, yet the
    // leftover still marks the packet incomplete.
    payload.push_back(0);
    AllKindsPacket longer;
    longer.CopyInbound(payload.data(), static_cast<int>(payload.size()));
    EXPECT_FALSE(longer.IsInboundComplete());
    EXPECT_EQ(longer.name, Sample().name);
}

// Runs one read on an in-buffer over bytes, owned by a throwaway AllKindsPacket, and returns
// whatever the lambda returns.
template <typename Read> bool ReadFrom(const std::vector<uint8_t>& bytes, Read read)
{
    AllKindsPacket p;
    NetPacketInBuffer in(p, bytes.data(), static_cast<int>(bytes.size()));
    return read(in);
}

TEST(NetPacketInBuffer, FailureIsStickyAndLeavesTargetsAlone)
{
    // A byte of 2 where the bool goes, followed by a well-formed word 77.
    const std::vector<uint8_t> bytes = Bytes().B({2}).W({77}).b;
    bool flag = false;
    uint32_t word = 1;
    // A bool is 0 or 1; anything else means the reader is lost.
    EXPECT_TRUE(ReadFrom(bytes, [&](auto& in) {
        // RemoveUInt fails even though four bytes remain, so one failure blocks every later read
        // and word keeps its 1.
        return !in.Remove(flag) && !in.RemoveUInt(word) && in.HasFailed();
    }));
    EXPECT_EQ(word, 1u);

    AllKindsPacket negative;
    // A negative length is refused outright.
    negative.CopyInbound(bytes.data(), -1);
    EXPECT_FALSE(negative.IsInboundComplete());
}

TEST(NetPacketInBuffer, CountLargerThanTheBytesLeftFailsBeforeAllocating)
{
    std::vector<uint32_t> words;
    // 0x3FFFFFFF words would need about 4 GiB but only 4 bytes follow. Capacity 0 shows the length
    // check runs before anything is reserved.
    EXPECT_FALSE(ReadFrom(Bytes().W({0x3FFFFFFF, 1}).b,
                          [&](auto& in) { return in.RemoveUIntVector(words); }));
    EXPECT_EQ(words.capacity(), 0u);

    std::vector<uint8_t> twoCoordsLessOne = Bytes().W({2}).b;
    // A count of 2 followed by one byte less than two records.
    twoCoordsLessOne.resize(4 + 2 * NetPacketInBuffer::kWorldCoordsBytes - 1);
    std::vector<WorldCoords> list;
    EXPECT_FALSE(
        ReadFrom(twoCoordsLessOne, [&](auto& in) { return in.RemoveWorldCoordsVector(list); }));
    EXPECT_EQ(list.capacity(), 0u);

    std::string text = "kept";
    // A count of 0xFFFFFFFF with two bytes behind it; the string keeps its earlier value.
    EXPECT_FALSE(ReadFrom(Bytes().W({0xFFFFFFFF}).B({'a', 'b'}).b,
                          [&](auto& in) { return in.Remove(text); }));
    EXPECT_EQ(text, "kept");
    std::wstring wide = L"kept";
    EXPECT_FALSE(
        ReadFrom(Bytes().W({3}).B({1, 0, 2, 0, 3}).b, [&](auto& in) { return in.Remove(wide); }));
    EXPECT_EQ(wide, L"kept");

    std::vector<uint8_t> records = Bytes().W({2, 0, 0, 0, 0, 0}).b;
    uint32_t count = 0;
    // RemoveCount accepts a count when count times record size fits what remains. Here 2 × 10 = 20
    // and 20 bytes follow; dropping one byte makes it fail.
    EXPECT_TRUE(ReadFrom(records, [&](auto& in) { return in.RemoveCount(count, 10); }));
    EXPECT_EQ(count, 2u);
    records.pop_back();
    EXPECT_FALSE(ReadFrom(records, [&](auto& in) { return in.RemoveCount(count, 10); }));
}

TEST(ConnectionManager, RefusesMessagesThatDoNotDecode)
{
    AllKindsPacket p = Sample();
    const std::vector<uint8_t> good = EncodePacket(p);
    // fields is the payload length the header of good states.
    const uint32_t fields = static_cast<uint32_t>(good.size()) - NetPacketHeader::kSize;

    GAME::Test::LogCapture log;
    EXPECT_EQ(ConnectionManager::DecodePacket(std::vector<uint8_t>(good.begin(), good.begin() + 7)),
              nullptr);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_EQ(ConnectionManager::DecodePacket(longer), nullptr);
    std::vector<uint8_t> unknown = good;
    // The type's low byte comes first, so this changes 250 to 251 and leaves everything else
    // intact.
    unknown[0] = 251;
    EXPECT_EQ(ConnectionManager::DecodePacket(unknown), nullptr);
    // Header and size agree, but the fields stop early.
    EXPECT_EQ(ConnectionManager::DecodePacket(CutMessage(good, good.size() - 1)), nullptr);

    const std::vector<GAME::Test::LogCapture::Line> expected = {
        {2, "ConnectionManager: message of 7 bytes has no header"},
        {2, "ConnectionManager: packet 250 claims " + std::to_string(fields) +
                " bytes of fields, message has " + std::to_string(fields + 1)},
        {2, "ConnectionManager: unknown packet type 251"},
        {2, "ConnectionManager: packet 250 does not read back"},
    };
    // Each refusal logs exactly one level-2 line, in call order.
    EXPECT_EQ(log.GetLines(), expected);
}

using Route = ConnectionManager::Route;
using Routes = std::vector<std::pair<Route, int>>;

// Network mode and the packets sent belong to the engine: each test leaves neither behind.
class NetworkTest : public GAME::Test::EngineFixture {
protected:
    // Switches back to single player and discards leftover sent packets before the engine fixture
    // tears down.
    void TearDown() override
    {
        gEngine->SetNetworkMode(false, false);
        gEngine->GetNetworkConnectionManager().ClearSentPackets();
        EngineFixture::TearDown();
    }
    // TakeSentPackets drains the record, so a later call sees only what was sent after this one.
    std::vector<ConnectionManager::SentPacket> Sent()
    {
        return gEngine->GetNetworkConnectionManager().TakeSentPackets();
    }
    Routes SentRoutes()
    {
        Routes routes;
        for (const ConnectionManager::SentPacket& sent : Sent())
            routes.emplace_back(sent.route, sent.host);
        return routes;
    }
};

constexpr uint32_t kTestCommandPacket = 241;

// Counts TestCommand::Execute calls; ActorConfigCommandTest::SetUp sets it back to zero.
size_t runs = 0;
// Value 20 enqueues a 21 on this actor while it runs.
Actor* nestOn = nullptr;

class TestCommandPacket : public NetPacket {
public:
    TestCommandPacket() : NetPacket(kTestCommandPacket) {}
    uint32_t PrepareOutBuffer() override
    {
        NetPacketOutBuffer out(*this);
        out.AddUInt(actorId);
        out.AddUInt(value);
        return out.Done();
    }
    void CopyInbound(const uint8_t* data, int length) override
    {
        NetPacketInBuffer in(*this, data, length);
        in.RemoveUInt(actorId);
        in.RemoveUInt(value);
    }
    std::string GetPacketDescription(bool) const override { return {}; }

    uint32_t actorId = 0;
    int32_t value = 0;
};

// Networked from construction; a test calls SetNetworked(false) when it wants a local-only
// command.
class TestCommand : public ActorConfigCommand {
public:
    TestCommand(uint32_t actorId, int32_t value) : ActorConfigCommand(actorId), value(value)
    {
        SetNetworked(true);
    }
    void Execute() override
    {
        ++runs;
        if (value == 20 && nestOn != nullptr)
            nestOn->Enqueue(std::make_unique<TestCommand>(actorId, 21));
    }
    std::unique_ptr<NetPacket> GetNetPacket() const override
    {
        auto packet = std::make_unique<TestCommandPacket>();
        packet->actorId = actorId;
        packet->value = value;
        return packet;
    }
    int32_t value = 0;
};

// Before any test runs, registers the packet class and a builder that turns an arriving
// TestCommandPacket back into a TestCommand.
const bool commandRegistered = [] {
    ConnectionManager::RegisterPacketClass<TestCommandPacket>();
    return NetworkShim::RegisterCommandBuilder(
        kTestCommandPacket, [](const NetPacket& packet) -> std::unique_ptr<ActorConfigCommand> {
            const auto& own = static_cast<const TestCommandPacket&>(packet);
            return std::make_unique<TestCommand>(own.actorId, own.value);
        });
}();

// An actor the server spawns on its clients, so that they hold it under its id.
class SpawnedActor : public Actor {
    GAME_DECLARE_CLASS(SpawnedActor)
public:
    // Returning true is what sets it apart from the plain Actor landmark below, whose commands are
    // not sent.
    bool ShouldServerSpawn() const override { return true; }
};
GAME_IMPLEMENT_CLASS(SpawnedActor, Actor);

class ActorConfigCommandTest : public NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        ASSERT_TRUE(commandRegistered);
        runs = 0;
        actor = static_cast<Actor*>(ObjectManager::Instance().CreateObject("SpawnedActor"));
        ASSERT_NE(actor, nullptr);
    }
    // Passes a command through encoding and DecodePacket, as a packet from another host would
    // arrive.
    std::unique_ptr<NetPacket> Received(uint32_t actorId, int32_t value)
    {
        return ConnectionManager::DecodePacket(
            EncodePacket(*TestCommand(actorId, value).GetNetPacket()));
    }

    Actor* actor = nullptr;
};

TEST_F(ActorConfigCommandTest, EnqueueRunsHereAndSendsOnlyInANetworkGame)
{
    // Outside network mode the command runs at once and nothing is sent.
    actor->Enqueue(std::make_unique<TestCommand>(actor->GetObjectId(), 7));
    ASSERT_EQ(runs, 1u);
    EXPECT_TRUE(Sent().empty());

    // (true, false) puts the engine in network mode as the server; the later tests use (true,
    // true) for a client.
    gEngine->SetNetworkMode(true, false);
    auto local = std::make_unique<TestCommand>(actor->GetObjectId(), 9);
    local->SetNetworked(false);
    actor->Enqueue(std::move(local));
    actor->Enqueue(std::make_unique<TestCommand>(actor->GetObjectId(), 10));
    actor->LocalEnqueue(std::make_unique<TestCommand>(actor->GetObjectId(), 11));
    auto* landmark = static_cast<Actor*>(ObjectManager::Instance().CreateObject("Actor"));
    landmark->Enqueue(std::make_unique<TestCommand>(landmark->GetObjectId(), 12));
    // Of 9 (not networked), 10, 11 (LocalEnqueue) and 12 (on a plain Actor), only 10 is broadcast,
    // to kPeerHosts, yet all five ran.
    EXPECT_EQ(SentRoutes(), (Routes{{Route::Broadcast, ConnectionManager::kPeerHosts}}));
    EXPECT_EQ(runs, 5u);
}

TEST_F(ActorConfigCommandTest, ACommandSentWhileAnotherRunsFollowsIt)
{
    gEngine->SetNetworkMode(true, false);
    nestOn = actor;
    // Command 20 enqueues 21 while it runs; the decoded sends show 20 went out before 21.
    actor->Enqueue(std::make_unique<TestCommand>(actor->GetObjectId(), 20));
    nestOn = nullptr;
    std::vector<int32_t> values;
    for (const ConnectionManager::SentPacket& sent : Sent()) {
        std::unique_ptr<NetPacket> packet = ConnectionManager::DecodePacket(sent.bytes);
        ASSERT_NE(packet, nullptr);
        values.push_back(static_cast<const TestCommandPacket&>(*packet).value);
    }
    EXPECT_EQ(values, (std::vector<int32_t>{20, 21}));
}

TEST_F(ActorConfigCommandTest, AReceivedCommandRunsOnItsActorAndTheServerPassesItOn)
{
    gEngine->SetNetworkMode(true, false);
    std::unique_ptr<NetPacket> packet = Received(actor->GetObjectId(), 3);
    ASSERT_NE(packet, nullptr);
    // Arriving from host 4, the command runs here and the server broadcasts it on with host 4
    // recorded.
    EXPECT_TRUE(NetworkShim::ReceivePacket(4, *packet));
    ASSERT_EQ(runs, 1u);
    EXPECT_EQ(SentRoutes(), (Routes{{Route::Broadcast, 4}}));
}

// Refused as the transport refuses a message, so that it counts toward a client's flood.
TEST_F(ActorConfigCommandTest, ACommandForAMissingActorIsRefused)
{
    gEngine->SetNetworkMode(true, false);
    std::unique_ptr<NetPacket> packet = Received(actor->GetObjectId() + 100, 3);
    ASSERT_NE(packet, nullptr);
    // The counter is read before the call, so the check is relative to whatever count host 2
    // already had.
    const uint64_t refused = gEngine->GetNetworkConnectionManager().GetCounters(2).dropped;
    EXPECT_FALSE(NetworkShim::ReceivePacket(2, *packet));
    EXPECT_EQ(runs, 0u);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(gEngine->GetNetworkConnectionManager().GetCounters(2).dropped, refused + 1);
}

const WorldVec3 kPoint(2, Vec3(0.5f, 0.0f, 0.25f));

std::vector<std::pair<uint32_t, std::unique_ptr<NetPacket>>> received;
bool accepting = true;

// Test receiver: keeps the character id and the action's packet for later comparison, and accepts
// or refuses as accepting says.
bool Receive(uint32_t characterId, std::unique_ptr<CharacterAction> action)
{
    received.emplace_back(characterId, action->GetNetPacket());
    return accepting;
}

class NetworkShimTest : public NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // Keeps the game's own receiver so TearDown, and the drop test, can put it back.
        previous = NetworkShim::SetActionReceiver(&Receive);
        received.clear();
        accepting = true;
        // Drains packets sent during setup so each test sees only its own.
        Sent();
    }
    void TearDown() override
    {
        NetworkShim::SetActionReceiver(previous);
        NetworkTest::TearDown();
    }

    NetworkShim::ActionReceiver previous = nullptr;
};

TEST_F(NetworkShimTest, AClientSendsItsActionsASinglePlayerKeepsThem)
{
    const IdleAction idle(7);
    // In single player, sending an action puts nothing on the wire.
    NetworkShim::SendAction(idle);
    EXPECT_TRUE(Sent().empty());

    gEngine->SetNetworkMode(true, true);
    NetworkShim::SendAction(idle);
    NetworkShim::SendAction(CharacterAction()); // it has no packet
    // Its stand-in for a character of another host: that host drives it.
    NetworkShim::SendAction(IdleAction((3u << 28) | 7));
    // The id above has 3 in its top four bits. Of the three sends, only idle's packet reaches the
    // wire, as Route::Send.
    const std::vector<ConnectionManager::SentPacket> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::pair(sent[0].route, sent[0].bytes),
              std::pair(Route::Send, EncodePacket(*idle.GetNetPacket())));
}

TEST_F(NetworkShimTest, AReceivedActionRunsHereAndAServerPassesItToTheOtherClients)
{
    IdleActionPacket packet;
    packet.ownerId = 7;
    packet.hasPreMoveData = true;
    packet.preMovePoint = kPoint;
    gEngine->SetNetworkMode(true, false);
    // As server, a packet from host 2 reaches Receive, and the same bytes are broadcast with host
    // 2 recorded.
    EXPECT_TRUE(NetworkShim::ReceivePacket(2, packet));
    const std::vector<ConnectionManager::SentPacket> relayed = Sent();
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_EQ(std::pair(relayed[0].route, relayed[0].host), std::pair(Route::Broadcast, 2));
    EXPECT_EQ(relayed[0].bytes, EncodePacket(packet));

    // A client runs what its server sends and passes nothing on.
    gEngine->SetNetworkMode(true, true);
    IdleActionPacket plain;
    plain.ownerId = 8;
    EXPECT_TRUE(NetworkShim::ReceivePacket(0, plain));
    EXPECT_TRUE(Sent().empty());

    // Both receptions reached Receive, each carrying its packet's owner id and bytes that
    // re-encode unchanged.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(std::pair(received[0].first, EncodePacket(*received[0].second)),
              std::pair(7u, EncodePacket(packet)));
    EXPECT_EQ(std::pair(received[1].first, EncodePacket(*received[1].second)),
              std::pair(8u, EncodePacket(plain)));
}

TEST_F(NetworkShimTest, AnActionForNoCharacterOrThatNobodyTakesIsDropped)
{
    gEngine->SetNetworkMode(true, false);
    TakeStunPacket noCharacter;
    // A default TakeStunPacket names character 0 and is dropped before Receive is called.
    EXPECT_FALSE(NetworkShim::ReceivePacket(3, noCharacter));
    EXPECT_TRUE(received.empty());
    accepting = false;
    TakeStunPacket refused;
    refused.ownerId = 9;
    // Receive is called this time but refuses, so ReceivePacket reports false.
    EXPECT_FALSE(NetworkShim::ReceivePacket(3, refused));
    EXPECT_EQ(received.size(), 1u);
    // The game's own receiver finds no character 9 here.
    NetworkShim::SetActionReceiver(previous);
    EXPECT_FALSE(NetworkShim::ReceivePacket(3, refused));

    // Drops are never relayed; each logs one level-2 line naming the packet type, host and
    // character.
    EXPECT_TRUE(Sent().empty());
    using Line = GAME::Test::LogCapture::Line;
    EXPECT_EQ(log.GetLines(),
              (std::vector<Line>{
                  {2, "NetworkShim: action packet 70 from host 3 for character 0 dropped"},
                  {2, "NetworkShim: action packet 70 from host 3 for character 9 dropped"},
                  {2, "NetworkShim: action packet 70 from host 3 for character 9 dropped"}}));
}

} // namespace
} // namespace GAME
