/*
 * Checks that the packet registry and PacketCatalogue agree number by number: each registered type
 * has the expected class name, base class and catalogue entry. Every filled sample is
 * round-tripped through encoding, decoding, copying and assigning. Further tests confirm that no
 * other number decodes and that truncated messages are refused with one log line. The fuzz seed
 * files under GAME_SOURCE_DIR must match the catalogue's encodings byte for byte.
 * RegisteredNumbers and ClassNames are parallel lists, paired by index.
 */
#include "host/scenarios/PacketCatalogue.h"

#include "engine/CharacterActionPacket.h"
#include "engine/ConnectionManager.h"
#include "engine/NetPacket.h"
#include "engine/NetPacketDescriber.h"
#include "engine/ObjectContainerPacket.h"
#include "engine/ObjectInteractionPacket.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PacketBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace GAME {
namespace {

using Test::EncodePacket;

enum class Base { Plain, Container, Action, Interaction };

// Types 1 to 5, 17, 18, then 20 to 139 without 31, 62 and 109 to 111: 7 plus 115, giving the 122
// numbers the catalogue must cover.
std::vector<uint32_t> RegisteredNumbers()
{
    std::vector<uint32_t> numbers{1, 2, 3, 4, 5, 17, 18};
    for (uint32_t type = 20; type <= 139; ++type)
        if (type != 31 && type != 62 && (type < 109 || type > 111))
            numbers.push_back(type);
    return numbers;
}

// Class names in the same order as RegisteredNumbers; the first test asserts the two lists have
// equal length before pairing them.
std::vector<std::string> ClassNames()
{
    std::istringstream text(
        "HostWelcomePacket EntitySpawnPacket EntityDestroyPacket HostLeftPacket HostJoiningPacket "
        "QuestMessagePacket ChatPacket FrustumUpdatePacket AllPlayersHeartbeatPacket "
        "SinglePlayerHeartbeatPacket AllPlayersBasicInfoPacket SinglePlayerBasicInfoPacket "
        "WorldInitPacket RemoteMessagePacket RemoteWMessagePacket PlayerPositionUpdatePacket "
        "PartyRequestResponsePacket SpawnPlayerPacket CreateItemPacket CreateEntityPacket "
        "ServerSpawnCompletePacket AckEntityPacket NackEntityPacket WarpEntityPacket "
        "TradeInitiatePacket TradeCancelPacket TradeSetGoldPacket TradeAddItemPacket "
        "TradeRemoveItemPacket TradeFinalizePacket CreateItemTeleportPacket "
        "DestroyItemTeleportPacket StartTeleportPacket NRLoaderStatePacket "
        "StartServerRespawnPacket MarketC2SUpdateRequestPacket MarketC2SSellBackPacket "
        "MarketC2SPurchaseRequestPacket MarketS2CStatusUpdatePacket "
        "MarketS2CPurchaseDeniedPacket MarketS2CPurchaseConfirmationPacket MarketS2CUpdatePacket "
        "QuestCommandMovePacket QuestCommandWalkPacket QuestCommandPlayAnimationPacket "
        "QuestCommandUseSkillPacket QuestCommandLockFixedItemPacket GameBalanceUpdatePacket "
        "IdleActionPacket LongIdleActionPacket MoveToPacket WalkPacket PickUpItemPacket "
        "UseItemPacket AttackPacket TakeStunPacket ImmobilizePacket TakeTrapPacket DiePacket "
        "ChatActionPacket PlayAnimationActionPacket EngageNpcPacket SpawnActionPacket "
        "RespawnPacket AttachItemConfigCmdPacket DetachItemConfigCmdPacket "
        "ReleasePetConfigCmdPacket DropItemConfigCmdPacket DropItemFromEquipLocConfigCmdPacket "
        "UseItemConfigCmdPacket UseRelicConfigCmdPacket PickupItemConfigCmdPacket "
        "CreateRemoveSkillBuffConfigCmdPacket SkillTargetResultConfigCmdPacket "
        "IncBaseStrengthConfigCmdPacket IncBaseDexterityConfigCmdPacket "
        "IncBaseIntelligenceConfigCmdPacket IncBaseLifeConfigCmdPacket "
        "IncBaseManaConfigCmdPacket ReleaseTrapConfigCmdPacket ReleaseStunConfigCmdPacket "
        "ReleaseImmobilizeConfigCmdPacket CreateProjectileConfigCmdPacket "
        "SpawnObjectConfigCmdPacket SkillStateUpdateConfigCmdPacket "
        "SkillActiveStateUpdateConfigCmdPacket RemoveInventoryItemConfigCmdPacket "
        "FixedItemStateChangeConfigCmdPacket FixedItemTargetConfigCmdPacket "
        "FixedItemSkillTargetConfigCmdPacket StrategicMovementTargetConfigCmdPacket "
        "UpdatePositionPacket JoinPartyConfigCmdPacket InvitePartyConfigCmdPacket GiveGoldPacket "
        "BonusToClientPacket BonusToServerPacket PlaySoundConfigCmdPacket "
        "RequestAllyAttackConfigCmdPacket RequestAllyMoveConfigCmdPacket "
        "ShowCharacterConfigCmdPacket StartStopDamageEffectConfigCmdPacket "
        "ActivateSkillConfigCmdPacket QuestMoveCompletedConfigCmdPacket "
        "QuestAnimationCompletedConfigCmdPacket DisableTyphonSkillEffectsConfigCmdPacket "
        "SetCausesAngerConfigCmdPacket SetInvincibleConfigCmdPacket SetTeamConfigCmdPacket "
        "HostDonePacket SessionEndsPacket MarketC2SSaleRequestPacket "
        "MarketS2CSaleConfirmationPacket MarketS2CSaleDeniedPacket "
        "StrategicMovementHealConfigCmdPacket MarketC2SStaticPurchaseRequestPacket "
        "MarketS2CStaticPurchaseConfirmationPacket MarketS2CStaticPurchaseDeniedPacket "
        "MarketS2CPurchaseRefusalPacket TradeS2CExchangePacket SkillSeedsPacket "
        "DeathPenaltyPacket ");
    std::vector<std::string> names;
    for (std::string name; text >> name;)
        names.push_back(name);
    return names;
}

// Base each type number must have. Anything outside these ranges is a plain NetPacket.
Base ExpectedBase(uint32_t type)
{
    if (type == 2 || type == 30)
        return Base::Container;
    if (type >= 63 && type <= 78)
        return Base::Action;
    if ((type >= 79 && type <= 105) || (type >= 115 && type <= 126) || type == 132)
        return Base::Interaction;
    return Base::Plain;
}

// Indexed by the Base enumerator's value, so its order must match the enum's.
const char* const kBaseNames[] = {"NetPacket", "ObjectContainerPacket", "CharacterActionPacket",
                                  "ObjectInteractionPacket"};

// Tests each derived base in turn and returns the first that matches, falling back to Plain.
Base BaseOf(const NetPacket& packet)
{
    if (dynamic_cast<const CharacterActionPacket*>(&packet) != nullptr)
        return Base::Action;
    if (dynamic_cast<const ObjectContainerPacket*>(&packet) != nullptr)
        return Base::Container;
    if (dynamic_cast<const ObjectInteractionPacket*>(&packet) != nullptr)
        return Base::Interaction;
    return Base::Plain;
}

// Compares dynamic types, so two packets of the same base but different classes differ.
bool SameClass(const NetPacket& a, const NetPacket& b)
{
    return typeid(a) == typeid(b);
}

class PacketCatalogueTest : public GAME::Test::EngineFixture {};

TEST_F(PacketCatalogueTest, EveryClassHasItsNumberBaseAndRegistryEntryAndReadsItsOwnBytesBack)
{
    // Keyed by type, so a duplicated type would collapse and fail the 122 count below.
    std::map<uint32_t, const PacketCatalogue::Entry*> samples;
    for (const PacketCatalogue::Entry& entry : PacketCatalogue::Entries())
        samples[entry.type] = &entry;
    ASSERT_EQ(samples.size(), 122u);

    const std::vector<uint32_t> numbers = RegisteredNumbers();
    const std::vector<std::string> names = ClassNames();
    ASSERT_EQ(numbers.size(), names.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
        const uint32_t type = numbers[i];
        SCOPED_TRACE(std::to_string(type) + " " + names[i]);
        // The registry must create, for each number, a packet reporting that same number, class
        // name and base.
        std::unique_ptr<NetPacket> registered = ConnectionManager::CreatePacket(type);
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(registered->GetType(), type);
        EXPECT_EQ(NetPacketDescriber::GetClassName(*registered), names[i]);
        EXPECT_EQ(BaseOf(*registered), ExpectedBase(type));

        ASSERT_EQ(samples.count(type), 1u);
        const PacketCatalogue::Entry& entry = *samples[type];
        std::unique_ptr<NetPacket> filled = entry.makeFilled();
        // The catalogue's filled sample must be the very class the registry creates for that
        // number.
        ASSERT_TRUE(SameClass(*filled, *registered));
        const std::vector<uint8_t> bytes = EncodePacket(*filled);
        // Filled, unless the class has no field to fill.
        if (bytes.size() > NetPacketHeader::kSize) {
            // A message longer than the header has fields, so filling must change its bytes from a
            // default packet's.
            EXPECT_NE(bytes, EncodePacket(*registered));
        }

        // Decoding the filled bytes must give back the same class, and re-encoding must reproduce
        // them exactly. The catalogue's copy and assign must encode identically too.
        std::unique_ptr<NetPacket> back = ConnectionManager::DecodePacket(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(SameClass(*back, *filled));
        EXPECT_EQ(EncodePacket(*back), bytes);
        EXPECT_EQ(EncodePacket(*entry.copy(*filled)), bytes);
        EXPECT_EQ(EncodePacket(*entry.assign(*filled)), bytes);
        EXPECT_STREQ(PacketCatalogue::BaseName(*filled),
                     kBaseNames[static_cast<int>(ExpectedBase(type))]);
    }
}

TEST_F(PacketCatalogueTest, NoOtherNumberIsRegistered)
{
    std::vector<uint32_t> registered;
    // Scans every number below kMaxTypes, so an extra registration anywhere in range fails the
    // comparison.
    for (uint32_t type = 0; type < ConnectionManager::kMaxTypes; ++type)
        if (ConnectionManager::CreatePacket(type) != nullptr)
            registered.push_back(type);
    ASSERT_EQ(registered, RegisteredNumbers());
    for (uint32_t unused : {0u, 6u, 19u, 31u, 62u, 109u, 110u, 111u, 140u}) {
        SCOPED_TRACE(unused);
        // Cleared per number so the count below sees only this decode's log line.
        log.Clear();
        // An eight-byte message whose first byte is the unregistered number and whose other bytes
        // are zero.
        const std::vector<uint8_t> header = {static_cast<uint8_t>(unused), 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(ConnectionManager::DecodePacket(header), nullptr);
        EXPECT_EQ(log.Count(Engine::LogRuntime,
                            "ConnectionManager: unknown packet type " + std::to_string(unused)),
                  1u);
    }
}

// Seeds of the message fuzzers as the code writes them (scripts/session-seeds.sh writes them
// again).
TEST_F(PacketCatalogueTest, TheSessionsFuzzSeedsAreItsMessagesAsWritten)
{
    std::map<uint32_t, std::vector<uint8_t>> written;
    for (const PacketCatalogue::Entry& entry : PacketCatalogue::Entries())
        written[entry.type] = EncodePacket(*entry.makeFilled());
    // The seed files are read from the source tree, so the test needs this variable set.
    const char* source = std::getenv("GAME_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // Seeds named s_ carry a leading 0 byte and seeds named c_ a leading 1. Seeds under net_packet
    // have no prefix, only the encoded packet.
    const struct {
        const char* seed;
        std::vector<uint8_t> hearer;
        uint32_t type;
    } rows[] = {
        {"net_message/s_joining.bin", {0}, 5},
        {"net_message/s_host_done.bin", {0}, 127},
        {"net_message/c_host_done.bin", {1}, 127},
        {"net_message/c_session_ends.bin", {1}, 128},
        {"net_message/s_session_ends_from_client.bin", {0}, 128},
        {"net_packet/session_host_done.bin", {}, 127},
        {"net_packet/session_ends.bin", {}, 128},
        {"net_message/s_market_sale_request.bin", {0}, 129},
        {"net_message/c_market_sale_confirmation.bin", {1}, 130},
        {"net_message/c_market_sale_denied.bin", {1}, 131},
        {"net_message/c_shrine_heal.bin", {1}, 132},
        {"net_packet/shrine_heal.bin", {}, 132},
        {"net_message/s_market_static_purchase_request.bin", {0}, 133},
        {"net_message/c_market_static_purchase_confirmation.bin", {1}, 134},
        {"net_message/c_market_static_purchase_denied.bin", {1}, 135},
        {"net_message/c_market_purchase_refusal.bin", {1}, 136},
        {"net_message/c_trade_exchange.bin", {1}, 137},
        {"net_message/c_skill_seeds.bin", {1}, 138},
        {"net_message/c_death_penalty.bin", {1}, 139},
        {"net_message/s_death_penalty_from_client.bin", {0}, 139},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.seed);
        std::ifstream file(std::string(source) + "/fuzz/corpus/" + row.seed, std::ios::binary);
        // A missing seed file reads as empty and so fails the comparison rather than being
        // skipped.
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        std::vector<uint8_t> expected = row.hearer;
        expected.insert(expected.end(), written[row.type].begin(), written[row.type].end());
        EXPECT_EQ(bytes, expected);
    }
}

TEST_F(PacketCatalogueTest, EveryMessageCutShortIsRefusedWithOneLogLine)
{
    // Every length short of the full encoding, from zero bytes up, must decode to null and log
    // exactly one line.
    for (const PacketCatalogue::Entry& entry : PacketCatalogue::Entries()) {
        SCOPED_TRACE(entry.type);
        const std::vector<uint8_t> bytes = EncodePacket(*entry.makeFilled());
        for (size_t length = 0; length < bytes.size(); ++length) {
            log.Clear();
            EXPECT_EQ(ConnectionManager::DecodePacket(GAME::Test::CutMessage(bytes, length)),
                      nullptr)
                << length << " bytes";
            EXPECT_EQ(log.GetLines().size(), 1u) << length << " bytes";
        }
    }
}

} // namespace
} // namespace GAME
