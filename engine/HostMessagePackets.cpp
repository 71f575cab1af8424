/*
 * Registers the transport's own packet classes with ConnectionManager when the program's statics
 * are set up, each with a rule saying who may send it, and gives the plain ones their wire form.
 * Write and Read take one visitor per packet that names its fields, so a packet's fields are
 * written and read in one order. GetPacketDescription builds log text through NetPacketDescriber.
 * EntitySpawnPacket overrides only its description, so its bytes are ObjectContainerPacket's.
 */
#include "engine/HostMessagePackets.h"

#include "engine/ConnectionManager.h"
#include "engine/NetPacketDescriber.h"
#include "engine/NetPacketInBuffer.h"
#include "engine/NetPacketOutBuffer.h"

namespace GAME {

namespace {
// Only the server speaks these; where they go the sender says (SendPacketToHost, Broadcast).
template <class PacketClass> bool RegisterServerOnly()
{
    // Only `speaks` is set here; every other field keeps PacketRule's own default.
    ConnectionManager::PacketRule rule;
    rule.speaks = ConnectionManager::Speaker::ServerOnly;
    return ConnectionManager::RegisterPacketClass<PacketClass>() &&
           ConnectionManager::RegisterPacketRule(PacketClass::kType, rule);
}

// A client's word of itself, for the server alone: the host it names must be its own. It says
// it once: a goodbye, which ends its link, is bounded by nothing more. The server's own
// HostLeftPacket goes where it sends it.
template <class PacketClass> bool RegisterOwnWord(uint16_t perSecond)
{
    ConnectionManager::PacketRule rule;
    rule.addressee = ConnectionManager::Addressee::Server;
    rule.speaks = ConnectionManager::Speaker::Own;
    // The speaker value is the claimed host shifted into the top four bits: host 3 gives 3 << 28 =
    // 0x30000000, while a host of 0, a negative one or one above kMaxClients gives 0.
    rule.speaker = [](const NetPacket& packet) {
        const int32_t host = static_cast<const HostIndexPacket&>(packet).host;
        return host >= 1 && host <= ConnectionManager::kMaxClients ? uint32_t(host) << 28 : 0u;
    };
    rule.perSecond = perSecond;
    // One header and one 4-byte word, the host index that HostIndexPacket::PrepareOutBuffer
    // writes.
    rule.maxBytes = NetPacketHeader::kSize + 4;
    return ConnectionManager::RegisterPacketClass<PacketClass>() &&
           ConnectionManager::RegisterPacketRule(PacketClass::kType, rule);
}

// The && chain stops at the first failed registration, so the classes after it are not registered;
// the flag itself is never read.
[[maybe_unused]] const bool hostMessagePacketsRegistered =
    RegisterServerOnly<HostWelcomePacket>() && RegisterServerOnly<EntitySpawnPacket>() &&
    RegisterServerOnly<EntityDestroyPacket>() && RegisterOwnWord<HostLeftPacket>(0) &&
    RegisterOwnWord<HostJoiningPacket>(1);

// Every plain message here is a few words, written and read in one order.
template <class Visit> uint32_t Write(NetPacket& packet, Visit visit)
{
    NetPacketOutBuffer out(packet);
    // Each field the packet's visitor names is added as an unsigned word, in the visitor's order.
    visit([&out](auto& word) { out.AddUInt(word); });
    return out.Done();
}

template <class Visit> void Read(NetPacket& packet, const uint8_t* data, int length, Visit visit)
{
    NetPacketInBuffer in(packet, data, length);
    // The same visitor pattern reads the words back into the same fields.
    visit([&in](auto& word) { in.RemoveUInt(word); });
}
} // namespace

uint32_t HostWelcomePacket::PrepareOutBuffer()
{
    // The comma operator runs these calls left to right, so this order is the wire order and must
    // stay the same as CopyInbound's list below.
    return Write(*this, [this](auto field) {
        field(hostIndex), field(seed), field(difficulty), field(playersExpected),
            field(worldDigest);
    });
}

void HostWelcomePacket::CopyInbound(const uint8_t* data, int length)
{
    Read(*this, data, length, [this](auto field) {
        field(hostIndex), field(seed), field(difficulty), field(playersExpected),
            field(worldDigest);
    });
}

std::string HostWelcomePacket::GetPacketDescription(bool withType) const
{
    NetPacketDescriber describer(*this, withType);
    describer.Describe("Host Index: ", hostIndex, 0);
    describer.Describe("Seed: ", seed, 0);
    describer.Describe("Difficulty: ", difficulty, 0);
    describer.Describe("Players Expected: ", playersExpected, 0);
    describer.Describe("World Digest: ", worldDigest, 0);
    return describer.GetDescription();
}

// No wire code here: writing and reading come from ObjectContainerPacket.
std::string EntitySpawnPacket::GetPacketDescription(bool withType) const
{
    NetPacketDescriber describer(*this, withType);
    describer.Describe("Record: ", recordName, 0);
    describer.Describe("Entity Id: ", objectId, 0);
    describer.Describe("Coords: ", coords, 0);
    return describer.GetDescription();
}

uint32_t EntityDestroyPacket::PrepareOutBuffer()
{
    return Write(*this, [this](auto field) { field(entityId); });
}

void EntityDestroyPacket::CopyInbound(const uint8_t* data, int length)
{
    Read(*this, data, length, [this](auto field) { field(entityId); });
}

std::string EntityDestroyPacket::GetPacketDescription(bool withType) const
{
    NetPacketDescriber describer(*this, withType);
    describer.Describe("Entity Id: ", entityId, 0);
    return describer.GetDescription();
}

uint32_t HostIndexPacket::PrepareOutBuffer()
{
    // One word, shared by HostLeftPacket and HostJoiningPacket, whose rules cap them at header
    // plus four bytes.
    return Write(*this, [this](auto field) { field(host); });
}

void HostIndexPacket::CopyInbound(const uint8_t* data, int length)
{
    Read(*this, data, length, [this](auto field) { field(host); });
}

std::string HostIndexPacket::GetPacketDescription(bool withType) const
{
    NetPacketDescriber describer(*this, withType);
    describer.Describe("Host: ", host, 0);
    return describer.GetDescription();
}

} // namespace GAME
