/*
 * Checks that packet decoding refuses bytes that do not fit, and what character actions put into
 * their packets. Each test builds bytes field by field with WireBytes and frames them with a
 * packet number. It then hands them to ConnectionManager::DecodePacket, which returns null and
 * logs "does not read back" when a count, a length or a flag does not fit the bytes. The action
 * tests fill a packet through Filled, encode it, decode it, rebuild the action from the decoded
 * packet, and require the action's own packet to encode to the very same bytes. The layouts these
 * tests rely on are little-endian, with eight bytes ahead of a packet's first field.
 */
#include "multiplayer/CharacterActionPackets.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "multiplayer/EngineNetPackets.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEnginePackets.h"

#include "characters/AnimationSet.h"
#include "characters/AttackAction.h"
#include "characters/ChatAction.h"
#include "characters/DieAction.h"
#include "characters/EngageNpcAction.h"
#include "characters/IdleAction.h"
#include "characters/ImmobilizeAction.h"
#include "characters/LongIdleAction.h"
#include "characters/MoveToAction.h"
#include "characters/PickUpAction.h"
#include "characters/PlayAnimationAction.h"
#include "characters/RespawnAction.h"
#include "characters/SpawnAction.h"
#include "characters/TakeStunAction.h"
#include "characters/TakeTrapAction.h"
#include "characters/UseAction.h"
#include "characters/WalkAction.h"
#include "engine/ConnectionManager.h"
#include "engine/Coords.h"
#include "engine/Engine.h"
#include "engine/NetPacketDescriber.h"
#include "tests/multiplayer/WireBytes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PacketBody.h"
#include "tests/support/PacketBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Every class's number, registration and round trip are checked over the whole catalogue; these
// pin what a round trip cannot show: the refusals, and what an action puts into its packet.
namespace GAME {
namespace {

using Test::DecodeAs;
using Test::EncodePacket;
using Test::ReadBody;
using Test::WireBytes;

const WorldVec3 kA(1, Vec3(1.0f, 2.0f, 3.0f));
const WorldVec3 kB(2, Vec3(-4.0f, 0.5f, 8.0f));

class PacketRefusals : public GAME::Test::EngineFixture {};

// Counts every occurrence of label anywhere in text, restarting one character past each hit so
// that overlapping matches count too; a description's entries are counted this way.
size_t CountLines(const std::string& text, const std::string& label)
{
    size_t count = 0;
    for (size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1))
        ++count;
    return count;
}

TEST_F(PacketRefusals, AnAckCountBeyondItsBytesFailsBeforeAllocating)
{
    // The first word claims 0x40000000 entries while only two words follow, so the decoder has to
    // catch the shortfall from the byte count rather than size a vector for the claim first.
    const std::vector<uint8_t> bytes = WireBytes().Word(0x40000000).Word(5).Word(6).Packet(35);
    EXPECT_EQ(ConnectionManager::DecodePacket(bytes), nullptr);
    EXPECT_EQ(log.Count(Engine::LogRuntime, "ConnectionManager: packet 35 does not read back"), 1u);

    // Reading the same body directly leaves the packet incomplete, and a capacity of zero shows
    // that no storage was reserved for the claimed count.
    AckEntityPacket ack;
    ReadBody(ack, bytes);
    EXPECT_FALSE(ack.IsInboundComplete());
    EXPECT_EQ(ack.entityIds.capacity(), 0u);
}

TEST(EngineNetPackets, PositionsPairWithIdsOnlyAsFarAsTheShorterListGoes)
{
    PlayerPositionUpdatePacket packet;
    packet.playerIds = {1, 2, 3};
    packet.positions = {kA, kB};
    // Three ids against two positions give two described positions; cutting the ids to one gives
    // one, whichever list is shorter.
    EXPECT_EQ(CountLines(packet.GetPacketDescription(false), "Player Position: "), 2u);
    packet.playerIds = {1};
    EXPECT_EQ(CountLines(packet.GetPacketDescription(false), "Player Position: "), 1u);
}

TEST_F(PacketRefusals, ATradeItemWhoseNameLengthLiesIsRefused)
{
    // The last word is a name length near 2^31 with no characters behind it; the words and floats
    // before it only carry the read up to that length.
    const std::vector<uint8_t> bytes =
        WireBytes().Word(1).Word(2).Float(0.0f).Float(0.0f).Word(0x7FFFFFF0).Packet(41);
    EXPECT_EQ(ConnectionManager::DecodePacket(bytes), nullptr);
    EXPECT_EQ(log.Count(Engine::LogRuntime, "ConnectionManager: packet 41 does not read back"), 1u);
}

TEST(ConfigCmdPackets, ASpawnObjectIdCountBeyondTheBytesIsRefused)
{
    SpawnObjectConfigCmdPacket p;
    p.actorId = 1;
    p.spawnCoords = {WorldCoords(), WorldCoords()};
    p.spawnIds = {70, 71};
    std::vector<uint8_t> bytes = EncodePacket(p);
    // The id count, just after the two coords, claims a million ids.
    const size_t idCount = 8 + 4 + 4 + 52 + 4 + 4 + 2 * 52;
    // The sum is the byte offset of the id count. The count is little-endian, so 0x0F in its third
    // byte adds 0x0F0000 (983,040) to the real count of 2, far more than the eight bytes of ids
    // that remain.
    bytes[idCount + 2] = 0x0F;
    EXPECT_EQ(ConnectionManager::DecodePacket(bytes), nullptr);
}

TEST(ConfigCmdPackets, SetTeamWritesTheFlagAsZeroOrOneAndReadsAnyNonZeroByte)
{
    SetTeamConfigCmdPacket p;
    p.actorId = 8;
    p.team.Set(3, 0x0201);
    std::vector<uint8_t> bytes = EncodePacket(p);
    // Eight leading bytes, the actor id word, then the team's twelve bytes: a major word, a minor
    // word and a flag word.
    ASSERT_EQ(bytes.size(), 8u + 4 + 12);
    const size_t team = 12;
    // Little-endian: major 3 is 03 00 00 00, minor 0x0201 is 01 02 00 00, and a set team writes
    // its flag as 1.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + team, bytes.end()),
              (std::vector<uint8_t>{3, 0, 0, 0, 1, 2, 0, 0, 1, 0, 0, 0}));

    p.team = Team();
    // A default Team is not initialized, so its flag byte encodes as 0.
    EXPECT_EQ(EncodePacket(p)[team + 8], 0);

    // Reading accepts any non-zero flag byte, and writing the decoded team again brings the flag
    // back to 1.
    bytes[team + 8] = 2;
    const auto back = DecodeAs<SetTeamConfigCmdPacket>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->team.IsInitialized());
    EXPECT_EQ(back->team.GetTeamMajor(), 3u);
    EXPECT_EQ(back->team.GetTeamMinor(), 0x0201u);
    EXPECT_EQ(EncodePacket(*back)[team + 8], 1);
}

const WorldVec3 kFrom(1, Vec3(1.0f, 0.0f, 2.0f));
const WorldVec3 kTo(1, Vec3(4.0f, 0.0f, -5.0f));
const WorldVec3 kPreMovePoint(2, Vec3(0.5f, 0.0f, 0.25f));

// Owner 7, unless told otherwise a pre-move to kPreMovePoint (target 9, skill 3, value 1.5),
// then the packet's own fields.
template <typename Packet, typename Fill> Packet Filled(Fill fill, bool preMove = true)
{
    Packet packet;
    packet.ownerId = 7;
    if (preMove) {
        packet.hasPreMoveData = true;
        packet.preMovePoint = kPreMovePoint;
        packet.preMoveTargetId = 9;
        packet.preMoveSkillId = 3;
        packet.preMoveValue = 1.5f;
    }
    // fill runs after the pre-move block is set, so a packet's own fields can override any part of
    // it.
    fill(packet);
    return packet;
}

WireBytes PreMove(WireBytes bytes)
{
    // Appends the pre-move block in wire order (flag, point, target id, skill id, value) with the
    // same values Filled sets.
    return bytes.Bool(true).Position(kPreMovePoint).Word(9).Word(3).Float(1.5f);
}

WireBytes NoPreMove(WireBytes bytes)
{
    // The block is on the wire even without a pre-move; it then holds a false flag and zeroed
    // fields.
    return bytes.Bool(false).Position(WorldVec3()).Word(0).Word(0).Float(0.0f);
}

template <typename Action, typename Packet> void ExpectRebuilt(Packet original)
{
    // Names the packet class in any failure, since one test runs every action through here.
    SCOPED_TRACE(NetPacketDescriber::GetClassName(original));
    const std::vector<uint8_t> bytes = EncodePacket(original);
    const std::unique_ptr<NetPacket> decoded = ConnectionManager::DecodePacket(bytes);
    // The decoder must hand back the same class, or there is no packet to rebuild the action from.
    const auto* typed = dynamic_cast<const Packet*>(decoded.get());
    ASSERT_NE(typed, nullptr);
    const Action rebuilt(*typed);
    const std::unique_ptr<NetPacket> again = rebuilt.GetNetPacket();
    ASSERT_NE(again, nullptr);
    // Equal bytes show that every field the action sends came through the decoded packet and the
    // action's constructor.
    EXPECT_EQ(EncodePacket(*again), bytes);
}

void FillAttack(AttackPacket& p)
{
    p.defenderId = 9;
    p.skillNumber = 3;
    p.seed = 42;
    p.targetLocation = kTo;
}

void FillPlay(PlayAnimationActionPacket& p)
{
    p.animationType = AnimationSet_Chat;
    p.speedModifier = 0.5f;
    p.loop = true;
    p.iteration = 2;
}

class CharacterActionPackets : public GAME::Test::EngineFixture {};

TEST_F(CharacterActionPackets, ActionsFillThePreMoveBlockOnlyWhenTheyHaveOne)
{
    IdleAction idle(7);
    // Owner 7, then the owner's position, then the pre-move block, framed as packet 63.
    const WireBytes own = WireBytes().Word(7).Position(WorldVec3());
    EXPECT_EQ(EncodePacket(*idle.GetNetPacket()), NoPreMove(own).Packet(63));
    // Giving the action a pre-move switches the block from NoPreMove to PreMove, with the same
    // values Filled uses.
    idle.SetPreMoveData(kPreMovePoint, 9, 3, 1.5f);
    EXPECT_EQ(EncodePacket(*idle.GetNetPacket()), PreMove(own).Packet(63));

    // The animation's name stays behind.
    PlayAnimationAction play(7, AnimationSet_Chat, Name::Create("Wave"), 1.0f, false, 0);
    const std::unique_ptr<NetPacket> playPacket = play.GetNetPacket();
    EXPECT_EQ(dynamic_cast<const PlayAnimationActionPacket&>(*playPacket).animationName,
              Name::noName);
}

// No owner exists here, so the owner's position travels empty.
TEST_F(CharacterActionPackets, EveryPacketRebuildsItsActionWhichSendsTheSameBytes)
{
    // none leaves a packet as Filled made it; fillMove serves both MoveToPacket and WalkPacket,
    // which share these fields.
    const auto none = [](auto&) {};
    const auto fillMove = [](auto& p) {
        p.targetId = 9;
        p.startLocation = kFrom;
        p.worldLocation = kTo;
    };
    ExpectRebuilt<IdleAction>(Filled<IdleActionPacket>(none));
    ExpectRebuilt<LongIdleAction>(Filled<LongIdleActionPacket>(none));
    ExpectRebuilt<MoveToAction>(Filled<MoveToPacket>([&](MoveToPacket& p) {
        fillMove(p);
        p.skillNumber = 3;
        p.speed = 2.5f; // the action's value
    }));
    ExpectRebuilt<WalkAction>(Filled<WalkPacket>(fillMove));
    ExpectRebuilt<PickUpAction>(Filled<PickUpItemPacket>([](auto& p) { p.itemId = 12; }));
    ExpectRebuilt<UseAction>(Filled<UseItemPacket>([](auto& p) { p.itemId = 13; }));
    ExpectRebuilt<AttackAction>(Filled<AttackPacket>(FillAttack));
    // These three carry their character and nothing else, not even a pre-move.
    ExpectRebuilt<TakeStunAction>(Filled<TakeStunPacket>(none, false));
    ExpectRebuilt<ImmobilizeAction>(Filled<ImmobilizePacket>(none, false));
    ExpectRebuilt<TakeTrapAction>(Filled<TakeTrapPacket>(none, false));
    ExpectRebuilt<DieAction>(Filled<DiePacket>([](auto& p) { p.deathHandlerIds = {11, 12}; }));
    ExpectRebuilt<ChatAction>(Filled<ChatActionPacket>([](auto& p) { p.targetId = 9; }));
    ExpectRebuilt<PlayAnimationAction>(Filled<PlayAnimationActionPacket>(FillPlay));
    ExpectRebuilt<EngageNpcAction>(Filled<EngageNpcPacket>([](auto& p) { p.targetId = 9; }));
    ExpectRebuilt<SpawnAction>(Filled<SpawnActionPacket>(none));
    ExpectRebuilt<RespawnAction>(Filled<RespawnPacket>([](RespawnPacket& p) {
        p.respawnCoords = WorldCoords(1, Coords::FromTranslation(Vec3(3.0f, 0.0f, 4.0f)));
    }));
}

TEST_F(CharacterActionPackets, HostileMessagesAreRefused)
{
    // The word 1000 claims far more entries than the single word after it can hold; an empty
    // pre-move block follows, framed as packet 73.
    const WireBytes tooMany = WireBytes().Word(5).Word(1000).Word(11);
    EXPECT_EQ(ConnectionManager::DecodePacket(NoPreMove(tooMany).Packet(73)), nullptr);

    std::vector<uint8_t> flagOfTwo = NoPreMove(WireBytes().Word(5)).Packet(77);
    // Byte 12 is the pre-move flag, after the eight leading bytes and one word; unlike the team
    // flag, a value of 2 is refused here.
    flagOfTwo[12] = 2;
    EXPECT_EQ(ConnectionManager::DecodePacket(flagOfTwo), nullptr);
    // One log line for each of the two refusals.
    EXPECT_EQ(log.CountContaining("does not read back"), 2u);
}

} // namespace
} // namespace GAME
