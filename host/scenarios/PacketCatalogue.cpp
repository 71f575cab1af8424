/*
 * Builds one entry per packet class, holding its type number, a maker that fills every field with
 * sample values, and a copy and an assign function, and prints each filled packet's encoding as
 * hex with its description. MakeFilled chooses at compile time between the packet's own
 * VisitFields, driven by a FieldFiller, and a FillOwn overload for packets without one. Print then
 * decodes each encoding through ConnectionManager and requires the same class and identical bytes
 * on re-encoding. It returns true only when every entry reads back. The entries are built once, on
 * the first call to Entries, and kept in a function-local static.
 */
#include "host/scenarios/PacketCatalogue.h"

#include "engine/CharacterActionPacket.h"
#include "engine/ConnectionManager.h"
#include "engine/HostMessagePackets.h"
#include "engine/Name.h"
#include "engine/NetPacket.h"
#include "engine/NetPacketDescriber.h"
#include "engine/ObjectContainerPacket.h"
#include "engine/ObjectInteractionPacket.h"
#include "multiplayer/BonusPackets.h"
#include "multiplayer/CharacterActionPackets.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "multiplayer/DeathPenaltyPacket.h"
#include "multiplayer/EngineNetPackets.h"
#include "multiplayer/EntityPackets.h"
#include "multiplayer/GameEnginePackets.h"
#include "multiplayer/MarketPackets.h"
#include "multiplayer/MessagePackets.h"
#include "multiplayer/PartyPackets.h"
#include "multiplayer/PlayerInfoPackets.h"
#include "multiplayer/QuestCommandPackets.h"
#include "multiplayer/SessionPackets.h"
#include "multiplayer/SkillSeedsPacket.h"
#include "multiplayer/SpawnPlayerPacket.h"
#include "multiplayer/TradePackets.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace GAME {

namespace {

// Gives each field of a packet's field list the next value of a running count, so that no two
// fields hold the same value and none its default; a list gets two elements.
class FieldFiller {
public:
    // Labels and levels are ignored. Each value goes to the Fill overload for its type, so it
    // takes the next count.
    template <typename T> void Field(const char* /*label*/, T& value, int /*level*/ = 0)
    {
        Fill(value);
    }
    template <typename T> void Hidden(T& value) { Fill(value); }
    // A file name field gets a path shaped like a record. For example, with the count at 4 it
    // becomes "Records/Sample/5.dbr".
    void FileName(const char* /*label*/, std::string& name) { HiddenFileName(name); }
    void HiddenFileName(std::string& name) { name = "Records/Sample/" + Next() + ".dbr"; }
    void Raw(const char* /*label*/, std::string& text) { Fill(text); }
    // Heading and Shown write nothing: Shown receives its value as const, so there is nothing to
    // fill.
    void Heading(const char* /*text*/, int /*level*/) {}
    template <typename T> void Shown(const char* /*label*/, const T& /*value*/) {}
    // The record is turned into raw bytes and only the first byte is set, to the next count cut to
    // 8 bits. The other bytes keep what ToRaw produced. ToRaw must return at least one byte.
    template <typename R> void RawRecord(R& record)
    {
        auto bytes = record.ToRaw();
        bytes[0] = static_cast<uint8_t>(++count);
        record = R::FromRaw(bytes);
    }
    // The id, the four names, the seed and var1 each take their own count. The names are filled as
    // record-like paths.
    template <typename R> void Replica(R& record)
    {
        Fill(record.id);
        for (std::string* name :
             {&record.prefixName, &record.suffixName, &record.relicName, &record.relicBonus})
            HiddenFileName(*name);
        Fill(record.seed);
        Fill(record.var1);
    }
    void WordList(const char* /*heading*/, const char* /*entry*/, std::vector<uint32_t>& list)
    {
        // Whatever its size before, the list ends with exactly two elements, each numbered in
        // turn.
        list.resize(2);
        for (uint32_t& word : list)
            Fill(word);
    }
    void CoordsList(const char* /*heading*/, const char* /*entry*/, std::vector<WorldCoords>& list)
    {
        list.resize(2);
        for (WorldCoords& coords : list)
            Fill(coords);
    }
    // minimumBytes and countLabel are ignored. visitOne receives this same filler, so the fields
    // of nested records continue the one running count.
    template <typename T, typename VisitOne>
    void Records(std::vector<T>& list, size_t /*minimumBytes*/, VisitOne visitOne,
                 const char* /*countLabel*/ = nullptr)
    {
        list.resize(2);
        for (T& record : list)
            visitOne(*this, record);
    }
    void RawName(Name& name) { name = Name::Create("Sample" + Next()); }

    // Any bool comes out true, which differs from a false default. Bools are therefore the one
    // field kind whose values repeat.
    void Fill(bool& value) { value = true; }
    // The result is the count plus one half. For example, the seventh fill gives 7.5.
    void Fill(float& value) { value = static_cast<float>(++count) + 0.5f; }
    // The result is 0x10000000 plus the count. For example, the third fill gives 0x10000003.
    void Fill(SmartObjectId& id) { id = 0x10000000u + ++count; }
    void Fill(std::string& text) { text = "Sample" + Next(); }
    // Each char of the ASCII text becomes one wide char.
    void Fill(std::wstring& text)
    {
        const std::string narrow = "Sample" + Next();
        text.assign(narrow.begin(), narrow.end());
    }
    // The first constructor argument is fixed at 1, and the point takes a single count.
    void Fill(WorldVec3& position) { position = WorldVec3(1, NextPoint()); }
    // The axes are the identity, so only the origin, taken from NextPoint, varies between fills.
    void Fill(WorldCoords& coords)
    {
        coords = WorldCoords(
            1, Coords({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, NextPoint()));
    }
    // The fold fills the values left to right, so counts follow the order in which they are
    // listed.
    template <typename... T> void FillAll(T&... values) { (Fill(values), ...); }
    // This fallback accepts only integers and enums; any other field kind stops the build at the
    // static_assert. The cast wraps narrow types: a uint8_t filled at count 300 holds 44.
    template <typename T> void Fill(T& value)
    {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "a field kind without a filling");
        value = static_cast<T>(++count);
    }

private:
    // The count is incremented before use, so the first value is 1 and never 0.
    std::string Next() { return std::to_string(++count); }
    Vec3 NextPoint()
    {
        // One count gives three different components. For example, count 3 gives (3, 3.25, -3).
        const auto base = static_cast<float>(++count);
        return Vec3(base, base + 0.25f, -base);
    }

    // This count is shared by every fill made through one filler, which is one packet's worth in
    // MakeFilled.
    uint32_t count = 0;
};

// The packets that write their fields themselves rather than through a field list.
void FillOwn(PartyRequestResponsePacket& p, FieldFiller& f)
{
    // These fields are filled in the order the packet's own writer is given them here.
    f.FillAll(p.recipient, p.sender, p.accepted);
}
void FillOwn(StartTeleportPacket& p, FieldFiller& f)
{
    f.FillAll(p.playerId, p.x, p.y, p.z);
}
void FillOwn(NRLoaderStatePacket& p, FieldFiller& f)
{
    f.FillAll(p.playerId, p.state);
}
void FillOwn(StartServerRespawnPacket& p, FieldFiller& f)
{
    f.FillAll(p.playerId, p.location);
}
void FillOwn(HostWelcomePacket& p, FieldFiller& f)
{
    f.FillAll(p.hostIndex, p.seed, p.difficulty, p.playersExpected, p.worldDigest);
}
void FillOwn(EntityDestroyPacket& p, FieldFiller& f)
{
    f.FillAll(p.entityId);
}
void FillOwn(HostIndexPacket& p, FieldFiller& f)
{
    f.FillAll(p.host);
}
// An id that names no object here: the container carries the id alone.
void FillOwn(ObjectContainerPacket& p, FieldFiller& f)
{
    f.FillAll(p.objectId);
}

// These are the fields of the CharacterActionPacket base. They are filled after the derived
// packet's fields, so they take the later counts.
void FillActionBase(CharacterActionPacket& p, FieldFiller& f)
{
    f.FillAll(p.hasPreMoveData, p.preMovePoint, p.preMoveTargetId, p.preMoveSkillId,
              p.preMoveValue);
}

template <class P> std::unique_ptr<NetPacket> MakeFilled()
{
    auto packet = std::make_unique<P>();
    FieldFiller filler;
    // The requires expression tests whether P has a static VisitFields taking this filler. If it
    // does not, a FillOwn overload for P must exist, or the build fails.
    if constexpr (requires { P::VisitFields(filler, *packet); })
        P::VisitFields(filler, *packet);
    else
        FillOwn(*packet, filler);
    // Every class derived from CharacterActionPacket also gets its base fields filled, continuing
    // the same count.
    if constexpr (std::is_base_of_v<CharacterActionPacket, P>)
        FillActionBase(*packet, filler);
    return packet;
}

// static_cast does no check, so the caller must pass a packet that really is a P.
template <class P> std::unique_ptr<NetPacket> Copy(const NetPacket& packet)
{
    return std::make_unique<P>(static_cast<const P&>(packet));
}

// The packet is default-constructed and then assigned, so P's copy assignment is exercised apart
// from its copy constructor.
template <class P> std::unique_ptr<NetPacket> Assign(const NetPacket& packet)
{
    auto assigned = std::make_unique<P>();
    *assigned = static_cast<const P&>(packet);
    return assigned;
}

// Each P is default-constructed only to read its type number for the entry.
template <class... P> std::vector<PacketCatalogue::Entry> EntriesOf()
{
    return {PacketCatalogue::Entry{P().GetType(), &MakeFilled<P>, &Copy<P>, &Assign<P>}...};
}

std::vector<uint8_t> Encode(NetPacket& packet)
{
    // PrepareOutBuffer returns the encoded size, and exactly that many bytes are copied from the
    // out buffer into a vector of its own.
    const uint32_t size = packet.PrepareOutBuffer();
    return std::vector<uint8_t>(packet.GetOutBuffer(), packet.GetOutBuffer() + size);
}

void PrintHex(std::ostream& out, const std::vector<uint8_t>& bytes)
{
    constexpr size_t kPerLine = 16;
    // Sixteen bytes are printed a line after a one-space indent. For example, 20 bytes give a line
    // of 16 and a line of 4. An empty encoding prints nothing.
    for (size_t start = 0; start < bytes.size(); start += kPerLine) {
        std::string line = " ";
        for (size_t i = start; i < bytes.size() && i < start + kPerLine; ++i) {
            // Four chars hold the space, two hex digits and the terminator.
            char hex[4];
            snprintf(hex, sizeof(hex), " %02x", bytes[i]);
            line += hex;
        }
        out << line << '\n';
    }
}

void PrintDescription(std::ostream& out, const std::string& text)
{
    for (size_t start = 0; start < text.size();) {
        // When no newline is left, find returns npos and std::min clamps it to the size. A
        // trailing newline adds no empty last line, because start then equals the size and the
        // loop ends.
        const size_t end = std::min(text.find('\n', start), text.size());
        out << "    " << std::string_view(text).substr(start, end - start) << '\n';
        start = end + 1;
    }
}

bool ReadsBack(const NetPacket& sent, const std::vector<uint8_t>& bytes)
{
    // A failed decode comes back null and counts as not reading back.
    std::unique_ptr<NetPacket> back = ConnectionManager::DecodePacket(bytes);
    if (back == nullptr)
        return false;
    NetPacket& received = *back;
    // typeid on references compares dynamic types, so decoding into any other class fails. The
    // bytes of the decoded packet must also encode exactly as the sent ones.
    return typeid(received) == typeid(sent) && Encode(received) == bytes;
}

} // namespace

const std::vector<PacketCatalogue::Entry>& PacketCatalogue::Entries()
{
    // Initialising a function-local static happens once and is thread-safe in C++. Later calls
    // return the same vector.
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> all = EntriesOf<
            QuestMessagePacket, FrustumUpdatePacket, AllPlayersHeartbeatPacket,
            SinglePlayerHeartbeatPacket, AllPlayersBasicInfoPacket, SinglePlayerBasicInfoPacket,
            WorldInitPacket, RemoteMessagePacket, RemoteWMessagePacket, PlayerPositionUpdatePacket,
            PartyRequestResponsePacket, SpawnPlayerPacket, CreateItemPacket, CreateEntityPacket,
            ServerSpawnCompletePacket, AckEntityPacket, NackEntityPacket, WarpEntityPacket,
            TradeInitiatePacket, TradeCancelPacket, TradeSetGoldPacket, TradeAddItemPacket,
            TradeRemoveItemPacket, TradeFinalizePacket, CreateItemTeleportPacket,
            DestroyItemTeleportPacket, StartTeleportPacket, NRLoaderStatePacket,
            StartServerRespawnPacket, MarketC2SUpdateRequestPacket, MarketC2SSellBackPacket,
            MarketC2SPurchaseRequestPacket, MarketS2CStatusUpdatePacket,
            MarketS2CPurchaseDeniedPacket, MarketS2CPurchaseConfirmationPacket,
            MarketS2CUpdatePacket, QuestCommandMovePacket, QuestCommandWalkPacket,
            QuestCommandPlayAnimationPacket, QuestCommandUseSkillPacket,
            QuestCommandLockFixedItemPacket, GameBalanceUpdatePacket, MarketC2SSaleRequestPacket,
            MarketS2CSaleConfirmationPacket, MarketS2CSaleDeniedPacket,
            MarketC2SStaticPurchaseRequestPacket, MarketS2CStaticPurchaseConfirmationPacket,
            MarketS2CStaticPurchaseDeniedPacket, MarketS2CPurchaseRefusalPacket,
            TradeS2CExchangePacket, SkillSeedsPacket, DeathPenaltyPacket>();
        const std::vector<Entry> actions =
            EntriesOf<IdleActionPacket, LongIdleActionPacket, MoveToPacket, WalkPacket,
                      PickUpItemPacket, UseItemPacket, AttackPacket, TakeStunPacket,
                      ImmobilizePacket, TakeTrapPacket, DiePacket, ChatActionPacket,
                      PlayAnimationActionPacket, EngageNpcPacket, SpawnActionPacket,
                      RespawnPacket>();
        // The transport's own, chat, and the session's word.
        const std::vector<Entry> session =
            EntriesOf<HostWelcomePacket, EntitySpawnPacket, EntityDestroyPacket, HostLeftPacket,
                      HostJoiningPacket, ChatPacket, HostDonePacket, SessionEndsPacket>();
        const std::vector<Entry> commands = EntriesOf<
            AttachItemConfigCmdPacket, DetachItemConfigCmdPacket, ReleasePetConfigCmdPacket,
            DropItemConfigCmdPacket, DropItemFromEquipLocConfigCmdPacket, UseItemConfigCmdPacket,
            UseRelicConfigCmdPacket, PickupItemConfigCmdPacket,
            CreateRemoveSkillBuffConfigCmdPacket, SkillTargetResultConfigCmdPacket,
            IncBaseStrengthConfigCmdPacket, IncBaseDexterityConfigCmdPacket,
            IncBaseIntelligenceConfigCmdPacket, IncBaseLifeConfigCmdPacket,
            IncBaseManaConfigCmdPacket, ReleaseTrapConfigCmdPacket, ReleaseStunConfigCmdPacket,
            ReleaseImmobilizeConfigCmdPacket, CreateProjectileConfigCmdPacket,
            SpawnObjectConfigCmdPacket, SkillStateUpdateConfigCmdPacket,
            SkillActiveStateUpdateConfigCmdPacket, RemoveInventoryItemConfigCmdPacket,
            FixedItemStateChangeConfigCmdPacket, FixedItemTargetConfigCmdPacket,
            FixedItemSkillTargetConfigCmdPacket, StrategicMovementTargetConfigCmdPacket,
            StrategicMovementHealConfigCmdPacket, UpdatePositionPacket, JoinPartyConfigCmdPacket,
            InvitePartyConfigCmdPacket, GiveGoldPacket, BonusToClientPacket, BonusToServerPacket,
            PlaySoundConfigCmdPacket, RequestAllyAttackConfigCmdPacket,
            RequestAllyMoveConfigCmdPacket, ShowCharacterConfigCmdPacket,
            StartStopDamageEffectConfigCmdPacket, ActivateSkillConfigCmdPacket,
            QuestMoveCompletedConfigCmdPacket, QuestAnimationCompletedConfigCmdPacket,
            DisableTyphonSkillEffectsConfigCmdPacket, SetCausesAngerConfigCmdPacket,
            SetInvincibleConfigCmdPacket, SetTeamConfigCmdPacket>();
        // The groups are appended in this order, but the sort that follows decides the final
        // order.
        all.insert(all.end(), session.begin(), session.end());
        all.insert(all.end(), actions.begin(), actions.end());
        all.insert(all.end(), commands.begin(), commands.end());
        // After sorting, Print lists packets by type number whatever group they came from. The
        // sort is not stable, so entries sharing a type have no set order.
        std::sort(all.begin(), all.end(),
                  [](const Entry& a, const Entry& b) { return a.type < b.type; });
        return all;
    }();
    return entries;
}

// The tests run in this order, so a packet matching more than one base is reported under the first
// match. A packet matching none is reported as "NetPacket".
const char* PacketCatalogue::BaseName(const NetPacket& packet)
{
    if (dynamic_cast<const CharacterActionPacket*>(&packet) != nullptr)
        return "CharacterActionPacket";
    if (dynamic_cast<const ObjectContainerPacket*>(&packet) != nullptr)
        return "ObjectContainerPacket";
    if (dynamic_cast<const ObjectInteractionPacket*>(&packet) != nullptr)
        return "ObjectInteractionPacket";
    return "NetPacket";
}

bool PacketCatalogue::Print(std::ostream& out)
{
    size_t readBack = 0;
    for (const Entry& entry : Entries()) {
        // Each entry gets a freshly filled packet, so the counts restart at 1 for every class.
        std::unique_ptr<NetPacket> packet = entry.makeFilled();
        const std::vector<uint8_t> bytes = Encode(*packet);
        out << "packet " << entry.type << ' ' << NetPacketDescriber::GetClassName(*packet) << " on "
            << BaseName(*packet) << ": " << bytes.size() << " bytes\n";
        PrintHex(out, bytes);
        PrintDescription(out, packet->GetPacketDescription(false));
        // A failure is noted under the packet and does not stop the loop.
        if (ReadsBack(*packet, bytes))
            ++readBack;
        else
            out << "  does not read back its own bytes\n";
    }
    out << Entries().size() << " packet classes, " << readBack << " read back their own bytes\n";
    // The result is true only when every entry in the catalogue read back.
    return readBack == Entries().size();
}

} // namespace GAME
