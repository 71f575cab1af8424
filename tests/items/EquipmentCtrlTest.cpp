/*
 * Tests the equipment controller, which keeps body slots and two weapon sets for a wearer, and the
 * lower-level equip manager, which attaches items to points on a character and works out the hand
 * state. One group of tests writes a save stream by hand and reads it back. It checks that the
 * stream round-trips unchanged, that truncated input fails cleanly, and that a missing record is
 * passed over. Other groups cover auto-insertion into the set in use, timed requirement sifting,
 * set switching, relic use, the draw order of affix stores, and the attach, detach and animation
 * reports of the equip manager.
 */
#include "items/EquipmentCtrl.h"

#include "ai/ControllerPlayer.h"
#include "characters/Character.h"
#include "characters/CharacterBio.h"
#include "core/GameEvents.h"
#include "engine/IOStreamRead.h"
#include "engine/IOStreamWrite.h"
#include "engine/ObjectManager.h"
#include "items/EquipManager.h"
#include "items/Item.h"
#include "items/ItemEquipment.h"
#include "items/ItemReplicaInfo.h"
#include "items/WeaponMelee_Sword.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventLines.h"
#include "tests/support/PlayerController.h"
#include "tests/support/Records.h"
#include "tests/support/Replica.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/WearerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace GAME::Test {
namespace {

class EquipmentCtrlTest : public WearerFixture {
protected:
    // Each spawned hero is kept in wearers, so the truncation loop can reach the newest one
    // through wearers.back() while earlier heroes stay alive.
    ControllerPlayer* NewPlainWearer()
    {
        wearers.push_back(Spawn("Records/Creatures/Hero.dbr", {}));
        return AttachPlayerController(*wearers.back());
    }

    // Writes one slot as a replica of record and seed would stream it; Save pairs an empty record
    // with attached false to stand for an empty slot.
    static void Slot(IOStreamWrite& writer, const char* record, bool attached, uint32_t seed = 0)
    {
        Replica(record, seed).StreamProperties(&writer, attached);
    }

    // A save with a helmet worn, a bow held in the primary left hand and a sword kept unattached
    // in the alternate right hand.
    static std::vector<uint8_t> Save(const char* kSword = EquipmentCtrlTest::kSword)
    {
        IOStreamWrite writer;
        bool no = false, yes = true;
        // The layout is the set-in-use flag, seven body slots with the head first, then one block
        // per weapon set holding its alternate flag, the right hand and then the left hand; the
        // round-trip test compares these bytes unchanged, so the layout must be exactly what
        // StreamProperties writes.
        writer.BeginBlock();
        writer.StreamBool("useAlternate", no);
        Slot(writer, kHood, true, 7);
        for (int i = 0; i < 6; ++i)
            Slot(writer, "", false);
        writer.BeginBlock();
        writer.StreamBool("alternate", no);
        Slot(writer, "", false);
        Slot(writer, kBow, true, 8);
        writer.EndBlock();
        writer.BeginBlock();
        writer.StreamBool("alternate", yes);
        // The sword is written unattached because the alternate set is not in use, so reading it
        // should put it in the inventory rather than on the character.
        Slot(writer, kSword, false, 9);
        Slot(writer, "", false);
        writer.EndBlock();
        writer.EndBlock();
        return writer.GetBytes();
    }

    // Returns 0 when nothing is attached at location; the tests first assert that the ids they
    // compare are nonzero, so 0 cannot be mistaken for an item.
    static uint32_t AttachedAt(const Character& character, EquipLocations location)
    {
        for (const EquipManagerContainer& container : character.GetAttachedItems()) {
            if (container.location == location)
                return container.itemId;
        }
        return 0;
    }

    // Every character spawned by NewPlainWearer, in creation order.
    std::vector<Character*> wearers;
};

TEST_F(EquipmentCtrlTest, SavedEquipmentIsRemadeAttachedAndWrittenBackAlike)
{
    const std::vector<uint8_t> bytes = Save();
    ControllerPlayer* wearer = NewPlainWearer();
    Character& character = *wearers[0];
    IOStreamRead reader(bytes);
    EquipmentCtrl& equipment = wearer->GetEquipmentCtrl();
    // Reading builds each saved item and attaches only the slots that were written as attached.
    equipment.StreamProperties(&reader);
    ASSERT_FALSE(reader.HasFailed());

    const EquipmentCtrl::EquipmentInfo& head = equipment.GetBodyEntry(EquipmentCtrlLocation_Head);
    ASSERT_NE(head.itemId, 0u);
    EXPECT_EQ(AttachedAt(character, EquipLocations_Head), head.itemId);

    const auto& bow = equipment.GetPrimarySet().GetLeft();
    EXPECT_EQ(AttachedAt(character, EquipLocations_LeftHand), bow.itemId);
    const auto& sword = equipment.GetAlternateSet().GetRight();
    EXPECT_FALSE(sword.attached);
    // Only the helmet and the bow are attached; the unattached sword is carried in the inventory
    // instead.
    EXPECT_EQ(character.GetAttachedItems().size(), 2u);
    EXPECT_EQ(character.GetInventory().GetInventoryItems(), std::vector<uint32_t>{sword.itemId});

    IOStreamWrite writer;
    equipment.StreamProperties(&writer);
    // Writing back must give the input byte for byte, so the seeds and the attached flags survive
    // the round trip.
    EXPECT_EQ(writer.GetBytes(), bytes);
}

TEST_F(EquipmentCtrlTest, AnItemWhoseRecordIsMissingIsNamedAsPassedOver)
{
    const char* gone = "Records/Items/Gone.dbr";
    ControllerPlayer* wearer = NewPlainWearer();
    // Save(gone) puts the missing record only in the alternate right hand.
    IOStreamRead reader(Save(gone));
    EquipmentCtrl& equipment = wearer->GetEquipmentCtrl();
    equipment.StreamProperties(&reader);
    ASSERT_FALSE(reader.HasFailed());
    // The read does not fail: the bow still loads, the slot with the missing record stays empty,
    // and its record name is reported as passed over.
    EXPECT_NE(equipment.GetPrimarySet().GetLeft().itemId, 0u);
    EXPECT_EQ(equipment.GetAlternateSet().GetRight().itemId, 0u);
    EXPECT_EQ(reader.GetPassedOver(), std::vector<std::string>{gone});
}

TEST_F(EquipmentCtrlTest, TruncatedSaveNeverEndsInAHalfMadeSlot)
{
    const std::vector<uint8_t> bytes = Save();
    // Cuts fall at every seventh byte, from 0 upward. Every prefix must fail to read, and the
    // nonzero ids among the three slots Save fills must equal the items in the inventory plus
    // those attached. This shows that no slot names an item that was never placed and no placed
    // item is left outside a slot. For example, cut 0 gives held 0 and both lists empty.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        // A fresh wearer for each cut keeps items from one pass out of the next pass's counts.
        ControllerPlayer* wearer = NewPlainWearer();
        IOStreamRead reader(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
        wearer->GetEquipmentCtrl().StreamProperties(&reader);
        EXPECT_TRUE(reader.HasFailed()) << cut;
        const EquipmentCtrl& equipment = wearer->GetEquipmentCtrl();
        size_t held = (equipment.GetBodyEntry(EquipmentCtrlLocation_Head).itemId != 0) +
                      (equipment.GetPrimarySet().GetLeft().itemId != 0) +
                      (equipment.GetAlternateSet().GetRight().itemId != 0);
        EXPECT_EQ(wearers.back()->GetInventory().GetInventoryItems().size() +
                      wearers.back()->GetAttachedItems().size(),
                  held)
            << cut;
    }
}

TEST_F(EquipmentCtrlTest, APickedUpWeaponTakesAFreeHandOfTheSetInUse)
{
    ControllerPlayer* wearer = NewPlainWearer();
    EquipmentCtrl& equipment = wearer->GetEquipmentCtrl();
    const uint32_t sword = Make(kSword), second = Make(kSword), bow = Make(kBow);

    // An id of 0 is refused before anything is looked up.
    EXPECT_FALSE(equipment.AutoInsertItem(0));
    EXPECT_FALSE(equipment.AutoInsertItem(Make(kHood))) << "no slot takes a plain item";
    ASSERT_TRUE(equipment.AutoInsertItem(sword));
    EXPECT_EQ(equipment.GetPrimarySet().GetRight().itemId, sword);
    // With the sword in the primary right hand, the primary set accepts neither a second sword nor
    // the two-handed bow.
    EXPECT_FALSE(equipment.AutoInsertItem(second));
    EXPECT_FALSE(equipment.AutoInsertItem(bow));

    // Switching makes the alternate set the target of AutoInsertItem; its empty hands take the
    // bow.
    equipment.SetAlternateEquipment(true);
    ASSERT_TRUE(equipment.AutoInsertItem(bow));
    const EquipmentCtrlWeaponSet& in = equipment.GetAlternateSet();
    EXPECT_EQ(in.GetLeft().itemId, bow);
    EXPECT_EQ(in.GetItem_HandRight(), bow) << "a two-hander fills both hands";
    EXPECT_FALSE(equipment.AutoInsertItem(second));
    // Filling the alternate set leaves the primary set's sword where it was.
    EXPECT_EQ(equipment.GetPrimarySet().GetRight().itemId, sword);
}

// Adds nothing of its own; it uses Make, Carried, NewWearer and wearer from WearerFixture.
class EquipmentSlotsTest : public WearerFixture {};

TEST_F(EquipmentSlotsTest, ABowDisplacesOneHeldItemButNeverTwo)
{
    // A bare controller with no wearer still keeps its slots.
    EquipmentCtrl equipment;
    bool reserved = false;
    uint32_t sword = Make(kSword), shield = Make(kShield);
    // swordId keeps the id, because the placement calls take the id by reference and can overwrite
    // it with whatever they push out.
    const uint32_t swordId = sword, bow = Make(kBow);
    equipment.PlaceItem_HandRight(sword, false, true);
    equipment.PlaceItem_HandLeft(shield, false, true);
    // With both hands full, the two-handed bow cannot go in.
    EXPECT_FALSE(equipment.CanItemBePlaced_HandLeft(bow, reserved, false, false));

    uint32_t back = 0;
    // Placing 0 in the left hand empties it, and the shield comes back through back.
    equipment.PlaceItem_HandLeft(back, false, true);
    ASSERT_NE(back, 0u) << "the shield came out";
    ASSERT_TRUE(equipment.CanItemBePlaced(EquipmentCtrlLocation_HandLeft, bow, reserved));
    uint32_t carried = bow;
    // The bow pushes out only the sword, which comes back in carried. The bow sits in the left
    // slot, GetItem_HandRight reports it as well, and the primary right slot stays empty.
    equipment.PlaceItem(EquipmentCtrlLocation_HandLeft, carried);
    EXPECT_EQ(carried, swordId);
    EXPECT_EQ(equipment.GetItem_HandRight(), bow);
    EXPECT_EQ(equipment.GetItem_HandLeft(), bow);
    EXPECT_EQ(equipment.GetPrimarySet().GetRight().itemId, 0u) << "the left hand alone holds it";
}

TEST_F(EquipmentSlotsTest, AWeakenedWearerShedsTheHelmetAtTheNextSiftButKeepsItInItsSlot)
{
    ControllerPlayer* controller = NewWearer();
    EquipmentCtrl& equipment = controller->GetEquipmentCtrl();
    uint32_t helmet = Carried(kHelmet);
    const uint32_t helmetId = helmet;
    ASSERT_TRUE(equipment.CanItemBePlaced_Head(helmet, true));
    equipment.PlaceItem_Head(helmet, true);
    // The first update places the helmet on the character.
    controller->Update(0);
    ASSERT_TRUE(equipment.IsItemAttached(helmetId));

    // The bio update applies the 20 lost strength, so the helmet's requirement is no longer met;
    // the check below shows this right away.
    wearer->GetCharacterBio().IncrementBaseAttribute(CharAttribute_Strength, -20.0f);
    wearer->GetCharacterBio().Update(*wearer, 0);
    EXPECT_FALSE(equipment.CanItemBePlaced_Head(helmetId, false));
    // Requirements are sifted every 250 ms: after 100 ms the helmet is still attached, and after a
    // further 150 ms it is detached but still sits in the head slot.
    controller->Update(100);
    EXPECT_TRUE(equipment.IsItemAttached(helmetId)) << "sifted only every 250 ms";
    controller->Update(150);
    EXPECT_FALSE(equipment.IsItemAttached(helmetId));
    EXPECT_EQ(equipment.GetItem_Head(), helmetId);

    // Ignoring requirements attaches it again at once.
    equipment.SetIgnoreRequirements(true);
    EXPECT_TRUE(equipment.IsItemAttached(helmetId));
    // RemoveItem empties the slot and returns false for an id that is no longer held.
    EXPECT_TRUE(equipment.RemoveItem(helmetId));
    EXPECT_EQ(equipment.GetItem_Head(), 0u);
    EXPECT_FALSE(equipment.RemoveItem(helmetId));
}

TEST_F(EquipmentSlotsTest, SwitchingSetsSwapsTheWeaponsWornAndOpensTheAlternateConfig)
{
    ControllerPlayer* controller = NewWearer();
    EquipmentCtrl& equipment = controller->GetEquipmentCtrl();
    const EquipManager& shown = wearer->GetCombatManager().GetEquipManager();
    uint32_t sword = Carried(kSword), bow = Carried(kBow);
    const uint32_t swordId = sword, bowId = bow;
    equipment.PlaceItem_HandRight(sword, false, true);
    // The first flag puts the bow in the alternate set's left hand; this turns on the wearer's
    // alternate config but attaches nothing.
    equipment.PlaceItem_HandLeft(bow, true, true);
    EXPECT_TRUE(wearer->IsAlternateConfigEnabled());
    EXPECT_FALSE(equipment.IsItemAttached(bowId)) << "the set not in use attaches nothing";

    // After the switch, the sword is gone from the equip manager and the hand state is the bow's.
    equipment.SetAlternateEquipment(true);
    EXPECT_FALSE(shown.HasItem(swordId));
    EXPECT_EQ(shown.GetHandState(), EquipManager_HandState_Bow);
}

TEST_F(EquipmentSlotsTest, ARelicUsedUpLeavesItsCarrierAndOneWithShardsLeftStays)
{
    // A relic complete at three shards that may be set into swords.
    database.WriteRecord("Records/Items/Tooth.dbr",
                         {"Class = ItemRelic", "completedRelicLevel = 3", "sword = 1"});
    NewWearer();
    auto give = [this](const char* record, uint32_t shards) {
        Item* item = Item::CreateItem(Replica(record, 0, shards));
        wearer->GetInventory().AddItemToInventory(item->GetObjectId(), false);
        return item->GetObjectId();
    };
    const uint32_t target = give("Records/Items/Tooth.dbr", 1);
    const uint32_t big = give("Records/Items/Tooth.dbr", 4);
    // Only two of big's four shards fit (1 + 2 = 3), so big keeps the rest and stays in the
    // inventory.
    wearer->UseRelic(big, target);
    EXPECT_TRUE(wearer->HasItem(big)) << "two shards did not fit";
    const uint32_t sword = give(kSword, 0);
    const uint32_t small = give("Records/Items/Tooth.dbr", 1);
    // The single shard goes wholly into the sword, so small is destroyed once destroyed objects
    // are processed, and the sword carries the relic.
    wearer->UseRelic(small, sword);
    ObjectManager::Instance().ProcessDestroyedObjects();
    EXPECT_EQ(ObjectManager::Instance().GetObject(small), nullptr);
    EXPECT_TRUE(ObjectManager::Instance().GetObject<ItemEquipment>(sword)->HasRelic());
}

// Lends the random source to the sword only for the duration of RollStores, then takes it back.
struct RolledSword : WeaponMelee_Sword {
    void Roll(RandomUniform& random, const LoadTable& base, const LoadTable& prefix)
    {
        LendGenerator(&random);
        RollStores(base, &prefix, nullptr);
        LendGenerator(nullptr);
    }
};

using EquipmentRollOrderTest = EngineFixture;

// A tenth of each affix value, truncated, is the range of its draw and names its store.
TEST_F(EquipmentRollOrderTest, AScriptedGeneratorSeesTheFiveStoresInTheirOrder)
{
    ScriptedRandom random;
    RolledSword().Roll(random, Record("Class = WeaponMelee_Sword\n"),
                       Record("lootRandomizerJitter = 10\ndefensivePhysical = 505\n"
                              "retaliationPhysicalMin = 405\noffensiveColdMin = 305\n"
                              "skillCooldownReduction = 205\ncharacterStrength = 105\n"));
    // Collapses runs of draws with the same range, so each store shows up once in the order it was
    // first drawn.
    std::vector<int> stores;
    for (const auto& call : random.intCalls)
        if (stores.empty() || stores.back() != call.second)
            stores.push_back(call.second);
    // The record lists the stores from 50 down to 10, yet the draws come from 10 up to 50, so the
    // roll order follows the stores and not the order of lines in the record.
    EXPECT_EQ(stores, (std::vector<int>{10, 20, 30, 40, 50}));
}

// Records every hand state passed to SetAnimation, so tests can check what the equip manager
// reported and in what order.
class AnimatedCharacter : public Character {
public:
    void SetAnimation(EquipManager_HandState handState) override
    {
        handStates.push_back(handState);
    }
    std::vector<EquipManager_HandState> handStates;
};

// Turns each attach or detach event into a line of the form "attach <owner> <item>".
class ItemEventListener : public EventLines {
public:
    ItemEventListener()
    {
        Hear("GameEvent_ItemAttach", "attach", &GameEvent_ItemAttach::ownerId,
             &GameEvent_ItemAttach::itemId);
        Hear("GameEvent_ItemDetach", "detach", &GameEvent_ItemDetach::ownerId,
             &GameEvent_ItemDetach::itemId);
    }
};

class EquipManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The owner is registered so that items can find it as their attach parent.
        owner = new AnimatedCharacter;
        ASSERT_TRUE(ObjectManager::Instance().RegisterObject(owner));
        equipment.AttachParent(owner);
    }

    // A failed creation is reported and gives 0, an id the equip manager should refuse.
    uint32_t Make(const char* className)
    {
        Object* object = ObjectManager::Instance().CreateObject(className);
        EXPECT_NE(object, nullptr) << className;
        return object != nullptr ? object->GetObjectId() : 0;
    }

    static Item* ItemOf(uint32_t id) { return ObjectManager::Instance().GetObject<Item>(id); }
    // Gives "<detached>" for a missing item and also for one attached to another parent, so
    // another owner's attachment never counts as this owner's.
    std::string PointOf(uint32_t id) const
    {
        const Item* item = ItemOf(id);
        return item != nullptr && item->GetAttachParent() == owner ? item->GetAttachPointName()
                                                                   : "<detached>";
    }

    AnimatedCharacter* owner = nullptr;
    EquipManager equipment;
};

TEST_F(EquipManagerTest, HandStateFollowsWhatEachHandHolds)
{
    using Holding = std::vector<std::pair<const char*, EquipLocations>>;
    constexpr EquipLocations R = EquipLocations_RightHand, L = EquipLocations_LeftHand;
    constexpr EquipManager_HandState none = EquipManager_HandState_Unarmed,
                                     one = EquipManager_HandState_SingleHanded;
    const struct {
        const char* what;
        Holding holding;
        EquipManager_HandState state;
    } cases[] = {
        {"nothing", {}, none},
        {"sword", {{"WeaponMelee_Sword", R}}, one},
        {"two one-handers",
         {{"WeaponMelee_Sword", R}, {"WeaponMelee_Axe", L}},
         EquipManager_HandState_DualWielded},
        {"bow", {{"WeaponHunting_Bow", L}}, EquipManager_HandState_Bow},
        {"spear", {{"WeaponHunting_Spear", R}}, EquipManager_HandState_Spear},
        {"staff", {{"WeaponMagical_Staff", L}}, EquipManager_HandState_Staff},
        {"shield alone", {{"WeaponArmor_Shield", L}}, none},
        {"an item that is no weapon", {{"Item", R}}, none},
        {"axe alone in the left hand", {{"WeaponMelee_Axe", L}}, one},
    };
    // Each case gets a fresh manager and a cleared record of animations. When anything was
    // attached, the last animation reported must equal the final hand state. The cases show that a
    // lone shield or an item that is no weapon counts as unarmed, while a lone left-hand axe
    // counts as single-handed.
    for (const auto& entry : cases) {
        EquipManager hands;
        hands.AttachParent(owner);
        owner->handStates.clear();
        for (const auto& [className, location] : entry.holding)
            hands.AttachItemAction(Make(className), location);
        EXPECT_EQ(hands.GetHandState(), entry.state) << entry.what;
        if (!entry.holding.empty()) {
            ASSERT_FALSE(owner->handStates.empty()) << entry.what;
            EXPECT_EQ(owner->handStates.back(), entry.state) << entry.what;
        }
    }
}

TEST_F(EquipManagerTest, ALoneLeftHandWeaponShowsInTheRightHandUntilTheRightIsTaken)
{
    const uint32_t sword = Make("WeaponMelee_Sword");
    // A weapon alone in the left hand is shown at the right-hand point and reported as the
    // right-hand weapon.
    equipment.AttachItemAction(sword, EquipLocations_LeftHand);
    EXPECT_EQ(PointOf(sword), "R Hand");
    EXPECT_EQ(equipment.GetRightHandWeapon(), sword);

    const uint32_t mace = Make("WeaponMelee_Mace");
    // Taking the right hand moves the sword back to "L Hand"; detaching the mace returns it to the
    // right, and each step reports one hand state.
    equipment.AttachItemAction(mace, EquipLocations_RightHand);
    EXPECT_EQ(PointOf(sword), "L Hand");
    EXPECT_EQ(equipment.GetLeftHandWeapon(), sword);

    equipment.DetachItemAction(mace);
    EXPECT_EQ(PointOf(sword), "R Hand");
    EXPECT_EQ(PointOf(mace), "<detached>");

    const std::vector<EquipManager_HandState> expected = {EquipManager_HandState_SingleHanded,
                                                          EquipManager_HandState_DualWielded,
                                                          EquipManager_HandState_SingleHanded};
    EXPECT_EQ(owner->handStates, expected);
}

TEST_F(EquipManagerTest, ARingRidesAlongAtNoPointAndCountsAsNoWeapon)
{
    ItemEventListener listener;
    const uint32_t sword = Make("WeaponMelee_Sword");
    const uint32_t ring = Make("Item");
    const uint32_t armour = Make("Item");
    equipment.AttachItemAction(sword, EquipLocations_RightHand);
    equipment.AttachItemAction(ring, EquipLocations_Finger);
    equipment.AttachItemAction(armour, EquipLocations_UpperBody);

    // A finger item has an empty attach point name, while body armour gets a named point.
    EXPECT_EQ(PointOf(ring), "");
    EXPECT_EQ(PointOf(armour), "Upper Body");

    std::vector<uint32_t> nonWeapons = {99};
    // GetAllNonWeapons appends to the vector, so the 99 placed there beforehand stays first.
    equipment.GetAllNonWeapons(nonWeapons);
    EXPECT_EQ(nonWeapons, (std::vector<uint32_t>{99, ring, armour}));

    equipment.DetachItemAction(ring);

    const std::string ownerId = std::to_string(owner->GetObjectId()) + " ";
    EXPECT_EQ(listener.lines,
              (std::vector<std::string>{"attach " + ownerId + std::to_string(sword),
                                        "attach " + ownerId + std::to_string(ring),
                                        "attach " + ownerId + std::to_string(armour),
                                        "detach " + ownerId + std::to_string(ring)}));
}

TEST_F(EquipManagerTest, RefusesAnItemTwiceUnknownOrForeignItemsAndAMissingOwner)
{
    ItemEventListener listener;
    // An id the object manager does not know is not attached.
    equipment.AttachItemAction(12345, EquipLocations_RightHand);
    EXPECT_TRUE(equipment.GetAttachedItems().empty());

    auto* other = new Character;
    ASSERT_TRUE(ObjectManager::Instance().RegisterObject(other));
    EquipManager othersEquipment;
    othersEquipment.AttachParent(other);
    const uint32_t sword = Make("WeaponMelee_Sword");
    othersEquipment.AttachItemAction(sword, EquipLocations_RightHand);
    listener.lines.clear();
    // Detaching an item held by another owner changes nothing and raises no event.
    equipment.DetachItemAction(sword);
    EXPECT_EQ(ItemOf(sword)->GetAttachParent(), other);
    EXPECT_TRUE(listener.lines.empty());

    EquipManager ownerless;
    // A manager without a parent refuses the item and reports no animation.
    ownerless.AttachItemAction(Make("WeaponMelee_Axe"), EquipLocations_RightHand);
    EXPECT_TRUE(ownerless.GetAttachedItems().empty());
    EXPECT_TRUE(owner->handStates.empty());

    const uint32_t twice = Make("WeaponMelee_Sword");
    equipment.AttachItemAction(twice, EquipLocations_RightHand);
    // The second attach is logged once at level 2; the first placement and its single event
    // remain.
    equipment.AttachItemAction(twice, EquipLocations_LeftHand);
    EXPECT_EQ(log.Count(2, "EquipManager: Attempt to attach item twice (ID:" +
                               std::to_string(twice) + ")"),
              1u);
    ASSERT_EQ(equipment.GetAttachedItems().size(), 1u);
    EXPECT_EQ(PointOf(twice), "R Hand");
    EXPECT_EQ(listener.lines.size(), 1u);
}

TEST_F(EquipManagerTest, RecordNamesCompareAsFileNames)
{
    database.WriteRecord("Records/Items/Sword.dbr", {"Class = WeaponMelee_Sword"});
    ObjectManager& objects = ObjectManager::Instance();
    const uint32_t first = objects.CreateObjectFromFile("Records/Items/Sword.dbr")->GetObjectId();
    const uint32_t second = objects.CreateObjectFromFile("Records/Items/Sword.dbr")->GetObjectId();
    const uint32_t bow = Make("WeaponHunting_Bow");
    equipment.AttachItemAction(first, EquipLocations_RightHand);
    equipment.AttachItemAction(second, EquipLocations_LeftHand);
    equipment.AttachItemAction(bow, EquipLocations_Forearm);

    // Record names match regardless of case and slash direction, but only with the extension.
    EXPECT_TRUE(equipment.HasItem("records\\items\\SWORD.dbr"));
    EXPECT_FALSE(equipment.HasItem("Records/Items/Sword"));
    // Removing by record name takes out both swords and leaves the bow at its own point.
    equipment.RemoveItem("records\\items\\sword.dbr");
    std::vector<uint32_t> left;
    equipment.GetAllAttachedItems(left);
    EXPECT_EQ(left, std::vector<uint32_t>{bow});
    EXPECT_EQ(PointOf(bow), "Forearm");
}

} // namespace
} // namespace GAME::Test
