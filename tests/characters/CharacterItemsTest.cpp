/*
 * Checks how a character handles items and loot: money limits, attaching and detaching, taking
 * items by record name, inventory replicas, item sets, thrown items, potions, involuntary effects
 * and team changes. ItemsTestCharacter counts stops and records removal notifications, and
 * ServicesTestController records immobilize and team callbacks so tests compare their order.
 * CharacterLootTest writes item records and creature records with weighted loot slots, places
 * characters from them and compares, slot by slot, the record, id and seed that were rolled,
 * destroying each character and its items before the next.
 */
#include "ai/ControllerAI.h"
#include "characters/CharacterBio.h"
#include "characters/TeamManager.h"
#include "combat/CombatAttributeType.h"
#include "core/PlayStatsDamageType.h"
#include "engine/Engine.h"
#include "engine/PhysicsEngine.h"
#include "engine/World.h"
#include "items/InventoryReplica.h"
#include "items/Item.h"
#include "items/ItemReplicaInfo.h"
#include "items/OneShot_PotionHealth.h"
#include "tests/characters/CharacterHelpers.h"
#include "tests/combat/DeathFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedRandom.h"

namespace GAME {

// Counts stops while still running the base stop, keeps removal notifications in `removed` instead
// of forwarding them, and lets a test set the money directly.
class ItemsTestCharacter : public Character {
    GAME_DECLARE_CLASS(ItemsTestCharacter)

public:
    using Character::AttachItem;
    void CharacterStop() override
    {
        ++stops;
        // The base call is kept because the attach test expects the stop to leave
        // ActionState_ForcedStop.
        Character::CharacterStop();
    }
    void NotifyControllerItemRemovedFromInventory(uint32_t itemId) override
    {
        removed.push_back(itemId);
    }
    void SetMoney(uint32_t value) { currentMoney = value; }

    int stops = 0;
    std::vector<uint32_t> removed;
};

GAME_IMPLEMENT_CLASS(ItemsTestCharacter, Character);

class ServicesTestController : public ControllerAI {
    GAME_DECLARE_CLASS(ServicesTestController)

public:
    void BeginImmobilize() override { calls.push_back("begin immobilize"); }
    void EndImmobilize() override { calls.push_back("end immobilize"); }
    void TeamChanged() override { calls.push_back("team"); }

    std::vector<std::string> calls;
};

GAME_IMPLEMENT_CLASS(ServicesTestController, ControllerAI);

namespace Test {
namespace {

class CharacterItemsTest : public DeathFixture {
protected:
    void SetUp() override
    {
        DeathFixture::SetUp();
        // Slow life is stored up to the limit; without the regen record nothing is stored.
        database.WriteRecord(CharacterBio::kRegenRecord, {"healthOverStorageLimit = 1"});
        // A potion that adds 40 life; the regen record above decides that the life arrives slowly.
        database.WriteRecord("Records/Items/Heal.dbr",
                             {"Class = OneShot_PotionHealth", "bonusLifePoints = 40"});
        holder = Must(
            Spawn<ItemsTestCharacter>("Records/Creatures/Holder.dbr", {"characterLife = 100"}));
        other = Must(Spawn<Character>("Records/Creatures/Other.dbr", {"characterLife = 100"}));
        controller = GiveController<ServicesTestController>(*holder);
    }

    // Makes a blank item, gives it the record name and adds it to the holder's inventory without
    // attaching it.
    Item* Carried(const std::string& recordName)
    {
        auto* item = New<Item>();
        item->SetObjectName(recordName);
        holder->GetInventory().AddItemToInventory(item->GetObjectId(), false);
        return item;
    }

    // Adds the potion only when creation succeeded; callers wrap it in Must or use its id
    // directly.
    static OneShot_PotionHealth* GivePotion(Character& to)
    {
        auto* potion = ObjectManager::Instance().CreateObjectFromFile<OneShot_PotionHealth>(
            "Records/Items/Heal.dbr");
        if (potion != nullptr)
            to.GetInventory().AddItemToInventory(potion->GetObjectId(), false);
        return potion;
    }

    // The counter is stored as a float designer variable and truncated here to a count.
    static uint32_t HealthPotions(Character& character)
    {
        float value = 0.0f;
        character.GetPlayStats().GetDesignerVariable("healthPotionsUsed", value);
        return static_cast<uint32_t>(value);
    }

    ItemsTestCharacter* holder = nullptr;
    Character* other = nullptr;
    ServicesTestController* controller = nullptr;
};

// 1,999,999,000 plus 4,000,000,000 is more than a uint32 can hold, so a wrapped sum would be
// small; the total is capped at 2,000,000,000 instead. Subtracting 500 gives 1,999,999,500, and
// subtracting 2,000,000,000 stops at 0.
TEST_F(CharacterItemsTest, MoneyIsCappedWithoutWrappingAndNeverNegative)
{
    holder->SetMoney(1999999000);
    holder->AddMoney(4000000000u);
    EXPECT_EQ(holder->GetCurrentMoney(), 2000000000u);
    EXPECT_EQ(holder->SubtractMoney(500), 1999999500u);
    EXPECT_EQ(holder->SubtractMoney(2000000000u), 0u);
}

TEST_F(CharacterItemsTest, AttachAndDetachMoveItemsNotifyOnceAndStopAnAttacker)
{
    Item* helm = Carried("Records/Items/Helm.dbr");
    const uint32_t id = helm->GetObjectId();

    // Attaching a null item raises no equipment notification.
    holder->AttachItem(nullptr, EquipLocations_Head);
    EXPECT_FALSE(holder->GetChangeOfEquipmentNotification());
    holder->SetActionState(ActionState_Attack);
    holder->AttachItem(helm, EquipLocations_Head);
    EXPECT_EQ(holder->stops, 1) << "an attacker stops";
    EXPECT_EQ(holder->GetActionState(), ActionState_ForcedStop);
    // Reading the notification clears it: the first read is true and the second false.
    EXPECT_TRUE(holder->GetChangeOfEquipmentNotification());
    EXPECT_FALSE(holder->GetChangeOfEquipmentNotification());
    EXPECT_TRUE(holder->GetInventoryItems().empty());

    // Detaching returns the helm to the inventory; a second detach of the same id finds nothing
    // attached and raises no notification.
    holder->DetachItemAction(id);
    EXPECT_TRUE(holder->GetChangeOfEquipmentNotification());
    EXPECT_EQ(holder->GetInventoryItems(), (std::vector<uint32_t>{id}));

    holder->DetachItemAction(id);
    EXPECT_FALSE(holder->GetChangeOfEquipmentNotification()) << "not attached: nothing";
}

TEST_F(CharacterItemsTest, TakeByRecordNameIgnoresCaseAndSlashDirection)
{
    Item* worn = Carried("Records\\Items\\A.dbr");
    holder->AttachItem(worn, EquipLocations_Head);
    Item* carried = Carried("RECORDS/ITEMS/a.DBR");
    Item* other = Carried("Records\\Items\\B.dbr");

    // Names that differ only in case or slash direction match, so both the worn and the carried A
    // are taken and B stays. Removal is reported worn first, then carried.
    holder->TakeItemFromCharacter("records/items/a.dbr");
    EXPECT_FALSE(holder->HasItem(worn->GetObjectId()));
    EXPECT_FALSE(holder->HasItem(carried->GetObjectId()));
    EXPECT_EQ(holder->GetInventoryItems(), (std::vector<uint32_t>{other->GetObjectId()}));
    EXPECT_EQ(holder->removed,
              (std::vector<uint32_t>{worn->GetObjectId(), carried->GetObjectId()}));
}

TEST_F(CharacterItemsTest, InventoryReplicaCarriesAndAttachesWhatItMakes)
{
    database.WriteRecord("Records/Items/Cap.dbr", {"Class = Item"});
    database.WriteRecord("Records/Items/Coin.dbr", {"Class = Item"});
    // Of three replicas, the coin is carried, the missing record makes no item, and the cap is
    // attached at the head, leaving one item in each list.
    std::vector<InventoryReplica> replicas(3);
    replicas[0].item.baseName = "Records/Items/Coin.dbr";
    replicas[1].item.baseName = "Records/Items/Missing.dbr";
    replicas[2].item.baseName = "Records/Items/Cap.dbr";
    replicas[2].location = EquipLocations_Head;

    holder->SetInventoryReplica(replicas);
    ASSERT_EQ(holder->GetInventoryItems().size(), 1u);
    ASSERT_EQ(holder->GetAttachedItems().size(), 1u);
    EXPECT_EQ(holder->GetAttachedItems()[0].location, EquipLocations_Head);
    EXPECT_TRUE(holder->HasItem("Records/Items/Coin.dbr"));
}

TEST_F(CharacterItemsTest, ItemSetsRemoveNormalizedNames)
{
    holder->AddItemToSet("Records/Sets/Frost.dbr", "Records/Items/Ring.dbr");
    holder->AddItemToSet("Records/Sets/Frost.dbr", "records\\items\\amulet.dbr");
    EXPECT_EQ(holder->GetNumberOfItemsInSet("Records/Sets/None.dbr"), 0u);

    // The second removal of Ring and the removal from an unknown set change nothing, so Frost
    // keeps only the amulet.
    holder->RemoveItemFromSet("Records/Sets/Frost.dbr", "Records/Items/Ring.dbr");
    holder->RemoveItemFromSet("Records/Sets/Frost.dbr", "Records/Items/Ring.dbr");
    holder->RemoveItemFromSet("Records/Sets/None.dbr", "Records/Items/Amulet.dbr");
    EXPECT_EQ(holder->GetNumberOfItemsInSet("Records/Sets/Frost.dbr"), 1u);
}

TEST_F(CharacterItemsTest, AThrownItemLeavesTheInventoryUpwardWithABoundedSpin)
{
    const struct {
        const char* name;
        std::function<void(Item*)> throwIt;
        float spin;
        bool straightUp;
    } rows[] = {
        {"drop", [this](Item* item) { holder->DropItem(item, 0.0f, 0.0f); }, 8.0f, false},
        {"from equip location",
         [this](Item* item) {
             uint32_t itemId = item->GetObjectId();
             holder->DropItemFromEquipLocation(itemId, EquipLocations_RightHand, true);
             // The id is passed by reference and cleared by the drop.
             EXPECT_EQ(itemId, 0u) << "the id is cleared";
         },
         4.0f, true},
    };
    PhysicsEngine& physics = gEngine->GetPhysicsEngine();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Item* rock = Carried("Records/Items/Rock.dbr");
        // Cleared for each row so exactly one linear and one angular velocity belong to the throw
        // being checked.
        physics.Reset();
        row.throwIt(rock);
        EXPECT_TRUE(rock->IsInWorld());
        EXPECT_FALSE(holder->HasItem(rock->GetObjectId()));
        ASSERT_EQ(physics.GetLinearVelocities().GetSize(), 1u);
        const Vec3 velocity = physics.GetLinearVelocities()[0].velocity;
        EXPECT_EQ(velocity.y, 4.0f);
        if (row.straightUp) {
            EXPECT_EQ(velocity, Vec3(0, 4, 0));
        }
        ASSERT_EQ(physics.GetAngularVelocities().GetSize(), 1u);
        const Vec3 spin = physics.GetAngularVelocities()[0].velocity;
        for (float axis : {spin.x, spin.y, spin.z})
            EXPECT_THAT(axis, Within(-row.spin, row.spin));
    }
}

TEST_F(CharacterItemsTest, AHealthPotionAddsSlowLifeAndCountsOnceAndTheDestroyFlagTakesIt)
{
    OneShot_PotionHealth* potion = Must(GivePotion(*holder));
    holder->GetCharacterBio().Update(*holder, 0);
    // Life 100 less 60 leaves 40 as the starting point for the potion.
    holder->SubtractLife(60.0f, PlayStatsDamageType());
    const float life = holder->GetCurrentLife();

    holder->UseInventoryItem(potion->GetObjectId(), false);
    // The 40 points go to potential life, so current life is unchanged until regeneration runs.
    EXPECT_FLOAT_EQ(holder->GetCurrentLife(), life); // slow: nothing arrives at once
    EXPECT_FLOAT_EQ(holder->GetPotentialLife(), life + 40.0f);
    EXPECT_EQ(HealthPotions(*holder), 1u);

    const uint32_t id = GivePotion(*holder)->GetObjectId();
    // With the destroy flag the potion leaves the inventory and its object is destroyed.
    holder->UseInventoryItem(id, true);
    EXPECT_FALSE(holder->HasItem(id));
    EXPECT_EQ(ObjectManager::Instance().GetObject<Item>(id), nullptr);
}

TEST_F(CharacterItemsTest, AnItemNotHeldIsLoggedAndLeftAlone)
{
    OneShot_PotionHealth* theirs = GivePotion(*other);
    const uint32_t id = theirs->GetObjectId();
    const float life = holder->GetPotentialLife();
    LogCapture log;

    // Using another character's potion as an item or as a relic each logs one line and changes
    // neither owner nor life.
    holder->UseInventoryItem(id, true);
    holder->UseRelic(id, id);
    EXPECT_EQ(ObjectManager::Instance().GetObject<Item>(id), theirs);
    EXPECT_TRUE(other->HasItem(id));
    EXPECT_FLOAT_EQ(holder->GetPotentialLife(), life);
    ASSERT_EQ(log.GetLines().size(), 2u);
}

TEST_F(CharacterItemsTest, FreezeAndPetrifyImmobilizeTypeZeroDoesNothingAndOnlyAChangedTeamIsTold)
{
    // Attribute type 0 starts and stops nothing, so the controller hears no calls.
    holder->StartInvoluntaryEffect(static_cast<CombatAttributeType>(0));
    holder->StopInvoluntaryEffect(static_cast<CombatAttributeType>(0));
    EXPECT_TRUE(controller->calls.empty());

    holder->StartInvoluntaryEffect(CombatAttributeType_Freeze);
    holder->StopInvoluntaryEffect(CombatAttributeType_Freeze);
    holder->StartInvoluntaryEffect(CombatAttributeType_Petrify);
    holder->StopInvoluntaryEffect(CombatAttributeType_Petrify);
    // Team 3/1 is set twice, then 3/2; the repeated 3/1 is not a change, so "team" appears only
    // twice.
    for (const uint32_t minor : {1u, 1u, 2u})
        holder->SetTeam(TeamManager::BuildTeam(3, minor));
    EXPECT_EQ(controller->calls,
              (std::vector<std::string>{"begin immobilize", "end immobilize", "begin immobilize",
                                        "end immobilize", "team", "team"}));
}

TEST_F(CharacterItemsTest, DroppingAnIdThatNamesNoItemOnlyClearsIt)
{
    const size_t entities = gEngine->GetWorld()->GetEntityCount();
    // An id that names a character rather than an item, and one that names nothing, are both only
    // cleared; no entity is added to the world.
    uint32_t itemId = holder->GetObjectId(); // a character, not an item
    holder->DropItemFromEquipLocation(itemId, EquipLocations_RightHand, true);
    EXPECT_EQ(itemId, 0u);
    uint32_t missing = 987654;
    holder->DropItemFromEquipLocation(missing, EquipLocations_RightHand, false);
    EXPECT_EQ(missing, 0u);
    EXPECT_EQ(gEngine->GetWorld()->GetEntityCount(), entities);
}

TEST_F(CharacterItemsTest, TheReplicaListsCarriedItemsFirstThenWornOnesWhereTheyHang)
{
    auto* helm = New<Item>();
    auto* potion = New<Item>();
    holder->GetInventory().AddItemToInventory(helm->GetObjectId(), false);
    // The helm is attached before the potion is added, yet the replica lists the carried potion
    // first and the worn helm second, together with its location.
    holder->AttachItemAction(helm->GetObjectId(), EquipLocations_Head);
    holder->GetInventory().AddItemToInventory(potion->GetObjectId(), false);

    std::vector<InventoryReplica> replicas;
    holder->GetInventoryReplica(replicas);
    ASSERT_EQ(replicas.size(), 2u);
    EXPECT_EQ(replicas[0].item.id, potion->GetObjectId());
    EXPECT_EQ(replicas[1].item.id, helm->GetObjectId());
    EXPECT_EQ(replicas[1].location, EquipLocations_Head);
}

// Exposes the protected loot loaders and the loot state so tests can roll loot and read back item
// ids.
class LootCharacter : public Character {
public:
    using Character::CreateItemFromLootTable;
    using Character::LoadLootFromSeed;
    using Character::LoadLootFromStruct;
    const LootStruct& Loot() const { return lootState; }
};

class LootingCharacter : public Character {
public:
    // Makes the character roll its loot while loading, which the last loot test observes through
    // Place.
    bool ShouldLoadLoot() const override { return true; }
};

// Defaulted equality compares record, id and seed; a slot with no item stays all default.
struct Rolled {
    std::string record;
    uint32_t id = 0;
    uint32_t seed = 0;
    bool operator==(const Rolled&) const = default;
};

// Slot("Head", 100, {{3, "HelmA"}, {5, "HelmB"}}) yields chanceToEquipHead = 100, then
// chanceToEquipHeadItem1 = 3 with lootHeadItem1 = Records/Items/HelmA.dbr, and
// chanceToEquipHeadItem2 = 5 with lootHeadItem2 = Records/Items/HelmB.dbr.
std::vector<std::string> Slot(const std::string& slot, int chance,
                              std::initializer_list<std::pair<int, std::string>> items)
{
    std::vector<std::string> lines = {"chanceToEquip" + slot + " = " + std::to_string(chance)};
    int n = 0;
    for (const auto& [weight, item] : items) {
        const std::string index = "Item" + std::to_string(++n);
        lines.push_back("chanceToEquip" + slot + index + " = " + std::to_string(weight));
        lines.push_back("loot" + slot + index + " = Records/Items/" + item + ".dbr");
    }
    return lines;
}

class CharacterLootTest : public StartedFixture {
protected:
    void SetUp() override
    {
        StartedFixture::SetUp();
        for (const char* name : {"HelmA", "HelmB", "Ring1", "Ring2", "Ring3", "Vest", "Shield"})
            database.WriteRecord(std::string("Records/Items/") + name + ".dbr", {"Class = Item"});
        // Only the weapons get specific classes; the bow and staff are the items the left-hand
        // test expects to clear the right hand.
        database.WriteRecord("Records/Items/Sword.dbr", {"Class = WeaponMelee_Sword"});
        database.WriteRecord("Records/Items/Bow.dbr", {"Class = WeaponHunting_Bow"});
        database.WriteRecord("Records/Items/Staff.dbr", {"Class = WeaponMagical_Staff"});
    }

    template <typename T = LootCharacter>
    T* Place(const std::string& path, const std::vector<std::string>& lines)
    {
        return GAME::Test::Place<T>(database, path, lines);
    }

    // Right hand is always the sword, and the left hand holds the item named by `leftHand`; the
    // torso has a 60 chance, the other slots 100.
    LootCharacter* Looter(const std::string& leftHand)
    {
        std::vector<std::string> lines;
        for (const std::vector<std::string>& slot :
             {Slot("Head", 100, {{3, "HelmA"}, {5, "HelmB"}}), Slot("Torso", 60, {{1, "Vest"}}),
              Slot("LeftHand", 100, {{1, leftHand}}), Slot("RightHand", 100, {{1, "Sword"}}),
              Slot("Finger1", 100, {{4, "Ring1"}, {4, "Ring2"}, {4, "Ring3"}})})
            lines.insert(lines.end(), slot.begin(), slot.end());
        // One record a left hand: the database keeps a record once read.
        return Place(LooterPath(leftHand), lines);
    }

    static std::string LooterPath(const std::string& leftHand)
    {
        return "Records/Creatures/Looter" + leftHand + ".dbr";
    }

    // One Rolled for each loot id, left default when no item exists under that id.
    static std::vector<Rolled> Slots(const LootCharacter& character)
    {
        std::vector<Rolled> out;
        for (const uint32_t id : character.Loot().itemIds) {
            Rolled rolled;
            if (const Item* item = ObjectManager::Instance().GetObject<Item>(id)) {
                ItemReplicaInfo info;
                item->GetItemReplicaInfo(info);
                rolled = {info.baseName, info.id, info.seed};
            }
            out.push_back(rolled);
        }
        return out;
    }

    static void DestroyWithItems(LootCharacter* character)
    {
        // Copied first because Loot() refers to state destroyed with the character.
        const Character::LootStruct loot = character->Loot();
        ObjectManager& objects = ObjectManager::Instance();
        objects.DestroyObjectEx(character, __FILE__, __LINE__);
        for (const uint32_t id : loot.itemIds) {
            if (Object* item = objects.GetObject(id))
                objects.DestroyObjectEx(item, __FILE__, __LINE__);
        }
    }

    // Every slot gets a fixed id, 5001 plus its index, and level argument 4, so two loads of the
    // same seed see identical input.
    static Character::LootStruct Struct(uint16_t seed)
    {
        Character::LootStruct loot;
        loot.seed = seed;
        loot.levelArgument = 4;
        for (uint32_t i = 0; i < Character::kNumLootSlots; ++i)
            loot.itemIds[i] = 5001 + i;
        return loot;
    }
};

TEST_F(CharacterLootTest, AReplicaRollsTheSameItemsUnderTheSameIds)
{
    // For each seed, two fresh characters from one record must roll identical slots; indices 2 and
    // 3 hold the right-hand sword and the left-hand shield.
    for (const uint16_t seed : {uint16_t(1), uint16_t(777), uint16_t(65535)}) {
        LootCharacter* first = Looter("Shield");
        first->LoadLootFromStruct(Struct(seed));
        const std::vector<Rolled> rolled = Slots(*first);
        EXPECT_EQ(rolled[2].record, "Records/Items/Sword.dbr");
        EXPECT_EQ(rolled[3].record, "Records/Items/Shield.dbr");
        DestroyWithItems(first);

        LootCharacter* second = Looter("Shield");
        second->LoadLootFromStruct(Struct(seed));
        EXPECT_EQ(Slots(*second), rolled) << seed;
        DestroyWithItems(second);
    }
}

// With a bow or staff in the left hand, the right-hand slot stays empty, and finger one (index 7)
// receives the seed the sword would have drawn.
TEST_F(CharacterLootTest, ABowOrStaffLeavesTheRightHandAndItsDrawToFingerOne)
{
    LootCharacter* armed = Looter("Shield");
    armed->LoadLootFromStruct(Struct(321));
    const Rolled rightHand = Slots(*armed)[2];
    DestroyWithItems(armed);
    ASSERT_EQ(rightHand.record, "Records/Items/Sword.dbr");

    for (const char* twoHanded : {"Bow", "Staff"}) {
        LootCharacter* archer = Looter(twoHanded);
        archer->LoadLootFromStruct(Struct(321));
        const std::vector<Rolled> rolled = Slots(*archer);
        EXPECT_EQ(rolled[2], Rolled{}) << twoHanded;
        EXPECT_EQ(rolled[3].record, std::string("Records/Items/") + twoHanded + ".dbr");
        EXPECT_EQ(rolled[7].seed, rightHand.seed) << twoHanded;
        DestroyWithItems(archer);
    }
}

TEST_F(CharacterLootTest, AFailedRollTakesOneDrawAndASuccessTheLoadersAndTheSeeds)
{
    LootCharacter* looter = Looter("Shield");
    const LoadTable& record = ObjectManager::Instance().GetLoadTable(LooterPath("Shield"));

    ScriptedRandom failed;
    // A draw of 60.5 exceeds the torso chance of 60, so the roll fails after one float draw over
    // (0.1, 100), with no int draws and the id unchanged.
    failed.floats = {60.5f};
    uint32_t id = 42;
    EXPECT_EQ(looter->CreateItemFromLootTable(record, "chanceToEquipTorso", LootLoader::Torso, id,
                                              failed),
              nullptr);
    EXPECT_EQ(failed.floatCalls, (std::vector<std::pair<float, float>>{{0.1f, 100.0f}}));
    EXPECT_TRUE(failed.intCalls.empty());
    EXPECT_EQ(id, 42u);

    // The record has no neck entry, yet one float draw is still taken.
    ScriptedRandom missing;
    EXPECT_EQ(
        looter->CreateItemFromLootTable(record, "chanceToEquipNeck", LootLoader::Neck, id, missing),
        nullptr);
    EXPECT_EQ(missing.floatCalls.size(), 1u);

    ScriptedRandom passed;
    // A draw of exactly 60 succeeds; then an int in (0, 1) chooses the only torso item and one in
    // (0, 10000) becomes its seed, so the vest carries id 42 and seed 9876.
    passed.floats = {60.0f};
    passed.ints = {0, 9876};
    Item* item = Must(looter->CreateItemFromLootTable(record, "chanceToEquipTorso",
                                                      LootLoader::Torso, id, passed));
    EXPECT_EQ(passed.intCalls, (std::vector<std::pair<int, int>>{{0, 1}, {0, 10000}}));
    ItemReplicaInfo info;
    item->GetItemReplicaInfo(info);
    EXPECT_EQ(info.baseName, "Records/Items/Vest.dbr");
    EXPECT_EQ(info.id, 42u);
    EXPECT_EQ(info.seed, 9876u);
}

TEST_F(CharacterLootTest, ChanceZeroCreatesNothingAndLoadingRollsOnlyWhenAsked)
{
    // With a zero chance, even an explicit seeded load attaches nothing and leaves every slot
    // default.
    LootCharacter* none = Place("Records/Creatures/Bare.dbr", Slot("Head", 0, {{1, "HelmA"}}));
    none->LoadLootFromSeed(9, 1);
    EXPECT_TRUE(none->GetCombatManager().GetEquipManager().GetAttachedItems().empty());
    EXPECT_EQ(Slots(*none), std::vector<Rolled>(Character::kNumLootSlots));

    // LootingCharacter rolls during Place itself, so the head already holds HelmB with no explicit
    // load.
    auto* looting =
        Place<LootingCharacter>("Records/Creatures/Always.dbr", Slot("Head", 100, {{1, "HelmB"}}));
    const uint32_t head =
        looting->GetCombatManager().GetEquipManager().GetItemId(EquipLocations_Head);
    const Item* helm = Must(ObjectManager::Instance().GetObject<Item>(head));
    EXPECT_EQ(helm->GetObjectName(), "Records/Items/HelmB.dbr");
}

} // namespace
} // namespace Test
} // namespace GAME
