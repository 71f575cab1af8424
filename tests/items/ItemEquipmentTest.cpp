/*
 * Tests how equipment items roll and price themselves from database records: the base record, a
 * prefix and a suffix, and a cost record of equations. The tests then cover shield block values,
 * the member list of an item set, and relics, which combine by shards, go into equipment and add
 * to its requirements and price. Most tests rewrite records and reset the database root before
 * making each item, so each row reads fresh data. Many tests make an item twice or call
 * InitializeItem again and expect the same results, which shows that rolling again does not add
 * values twice.
 */
#include "items/ItemEquipment.h"

#include "characters/CharAttributeAccumulator.h"
#include "engine/ObjectManager.h"
#include "items/Item.h"
#include "items/ItemRelic.h"
#include "items/ItemSet.h"
#include "items/WeaponArmor_Shield.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EquipmentRecords.h"
#include "tests/support/Must.h"
#include "tests/support/Records.h"
#include "tests/support/Replica.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GAME::Test {
namespace {

using ItemEquipmentTest = EquipmentFixture;

// A snapshot of the derived values of one roll; the defaulted equality compares all four fields.
struct Rolled {
    uint32_t cost, strength, level;
    int32_t totalCount;
    bool operator==(const Rolled&) const = default;
};

Rolled Summary(const ItemEquipment& item)
{
    return {item.GetItemCost(false), item.GetStrengthRequirement(), item.GetLevelRequirement(),
            item.GetCharacterCost().GetTotalCount()};
}

TEST_F(ItemEquipmentTest, EqualRecordsRollEqualItemsAndARollAgainChangesNothing)
{
    database.WriteRecord(kCost, {"weaponCostEquation = charPrimaryAtt*10+itemPrefixCost",
                                 "swordStrengthEquation = charPrimaryAtt"});
    WriteSword({"characterStrength = 100", "levelRequirement = 15"});
    database.WriteRecord(kPrefix, {"lootRandomizerName = tagSharp", "lootRandomizerCost = 7",
                                   "characterStrength = 40", "levelRequirement = 20"});
    database.WriteRecord(kSuffix, {"lootRandomizerName = tagOfMight", "characterDexterity = 30",
                                   "levelRequirement = 3"});
    // Two items made with the same seed 77 from the same records.
    ItemEquipment* first = Must(Make(77));
    ItemEquipment* second = Must(Make(77));
    const Rolled rolled = Summary(*first);
    EXPECT_EQ(Summary(*second), rolled);
    // The level requirement is the highest of 15, 20 and 3, not their sum.
    EXPECT_EQ(rolled.level, 20u);

    first->InitializeItem();
    EXPECT_EQ(Summary(*first), rolled);
}

TEST_F(ItemEquipmentTest, ARecordSetRequirementWinsOverItsEquation)
{
    const struct {
        const char* stored;
        const char* equation;
        unsigned expected;
    } rows[] = {{"12", "30", 12}, {"0", "30", 30}, {"0", "0-4", 0}, {"0", "29.5", 30}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.equation);
        database.WriteRecord(kCost, {std::string("swordStrengthEquation = ") + row.equation});
        WriteSword({std::string("strengthRequirement = ") + row.stored});
        // The root is reset after each rewrite so the new records are read.
        ObjectManager::Instance().GetDatabase().SetRoot(database.GetRoot());
        ItemEquipment* sword = Must(Make(1, false, false));
        EXPECT_EQ(sword->GetStrengthRequirement(), row.expected);
    }
}

TEST_F(ItemEquipmentTest, ThePriceIsTheWeaponsCostEquationScaledByTheAffixesAndTheRecord)
{
    database.WriteRecord(kPrefix, {"marketAdjustmentPercent = 4"});
    database.WriteRecord(kSuffix, {"marketAdjustmentPercent = 6"});
    const struct {
        const char* sword;
        const char* equation;
        bool affixes;
        uint32_t price;
    } rows[] = {{"itemCostScalePercent = 5", "weaponCostEquation = 200", true, 230},
                {"itemCost = 999", "armorCostEquation = 200", true, 0},
                {"itemCost = 120", "weaponCostEquation = itemBaseCost/2", false, 60},
                {"itemCostName = Records/Game/Nowhere.dbr", "weaponCostEquation = 200", false, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sword);
        WriteSword({row.sword});
        database.WriteRecord(kCost, {row.equation});
        ObjectManager::Instance().GetDatabase().SetRoot(database.GetRoot());
        EXPECT_EQ(Must(Make(1, row.affixes, row.affixes))->GetItemCost(false), row.price);
    }
}

TEST_F(ItemEquipmentTest, AllSkillLevelsAddUpOverTheRecordsOnceARoll)
{
    WriteSword({"augmentAllLevel = 1", "augmentSkillLevel1 = 2", "augmentSkillName1 = "});
    database.WriteRecord(kSuffix, {"augmentAllLevel = 1", "augmentSkillLevel2 = 3",
                                   "augmentSkillName2 = Records/Skills/Fire/Blast.dbr"});
    database.WriteRecord(kCost, {"weaponCostEquation = (skillAugmentLevel*100)+skillAugmentCount"});
    ItemEquipment* sword = Must(Make(1, false, true));
    // Over both rolls, the all-skill level is 1 + 1 = 2, and the entry with an empty name is
    // dropped. The cost level 5 is 2 + 3, and the price is 5 * 100 + 3 = 503.
    for (int roll = 0; roll < 2; ++roll) {
        SCOPED_TRACE(roll);
        const ItemSkillAugment& augment = sword->GetSkillAugment();
        EXPECT_EQ(augment.GetAllSkillLevel(), 2u);
        ASSERT_EQ(augment.GetSkillAugments().size(), 1u);
        EXPECT_EQ(augment.GetSkillAugments()[0].name, "records\\skills\\fire\\blast.dbr");
        CostInfo_AugmentAttributes cost;
        augment.GetCostInfo(cost);
        EXPECT_EQ(cost.augmentLevel, 5);
        EXPECT_EQ(cost.augmentCount, 3);
        EXPECT_EQ(sword->GetItemCost(false), 503u);
        sword->InitializeItem();
    }
}

TEST_F(ItemEquipmentTest, HugeAugmentLevelsSaturateInsteadOfWrapping)
{
    WriteSword({"augmentAllLevel = 2147483647"});
    database.WriteRecord(kSuffix, {"augmentAllLevel = 2147483647"});
    ItemEquipment* sword = Must(Make(1, false, true));
    CostInfo_AugmentAttributes cost;
    sword->GetSkillAugment().GetCostInfo(cost);
    // The signed cost level stops at the largest int, while the unsigned all-skill sum holds 2 *
    // 2147483647 without wrapping.
    EXPECT_EQ(cost.augmentLevel, 2147483647);
    EXPECT_EQ(sword->GetSkillAugment().GetAllSkillLevel(), 4294967294u);
}

// The skill store keeps the affixes' values apart from the item's own, so the base summary is
// the item's own value alone (4; the affixes roll 12 between them). Taking the affixes out of it
// as well would count them twice: the second equation prices the roll with that base.
TEST_F(ItemEquipmentTest, TheSkillSummaryHoldsTheItemsOwnValueApartFromTheAffixes)
{
    WriteSword({"skillCooldownReduction = 4"});
    database.WriteRecord(kPrefix, {"skillCooldownReduction = 6"});
    database.WriteRecord(kSuffix, {"skillCooldownReduction = 5"});
    const struct {
        const char* equation;
        uint32_t price;
    } rows[] = {
        {"weaponCostEquation = (skillAttrBase*10)+(skillAttrBonus*30)", 400},
        {"weaponCostEquation = ((skillAttrBase-skillAttrBonus)*10)+(skillAttrBonus*30)", 280}};
    for (const auto& row : rows) {
        database.WriteRecord(kCost, {row.equation});
        ObjectManager::Instance().GetDatabase().SetRoot(database.GetRoot());
        EXPECT_EQ(Must(Make(9))->GetItemCost(false), row.price);
    }
}

TEST_F(ItemEquipmentTest, AShieldsAffixesRaiseItsBlockOnceAndTheRecordKeepsItsOwn)
{
    database.WriteRecord("Records/Items/Shield.dbr",
                         {"Class = WeaponArmor_Shield", "defensiveBlockChance = 10",
                          "defensiveBlock = 50", "offensivePhysicalMin = 4"});
    database.WriteRecord(kPrefix, {"shieldBlockChanceModifier = 20", "shieldBlockModifier = 20"});
    database.WriteRecord(kSuffix, {"shieldBlockChanceModifier = 10"});
    ItemReplicaInfo info = Replica("Records/Items/Shield.dbr");
    info.prefixName = kPrefix;
    info.suffixName = kSuffix;
    auto* shield = Must(DynamicCast<WeaponArmor_Shield>(Item::CreateItem(info)));
    // The affixes raise block chance by 20 + 10 = 30 percent (10 to 13) and block by 20 percent
    // (50 to 60), on both rolls, while the record's variable stays at 10.
    for (int roll = 0; roll < 2; ++roll) {
        SCOPED_TRACE(roll);
        EXPECT_FLOAT_EQ(shield->GetShieldBlockChance(), 13.0f);
        EXPECT_FLOAT_EQ(shield->GetShieldDefense(), 60.0f);
        float recorded = 0.0f;
        ASSERT_TRUE(shield->GetDesignerVariable("shieldBlockChance", recorded));
        EXPECT_FLOAT_EQ(recorded, 10.0f);
        shield->InitializeItem();
    }
}

using WeaponArmor_ShieldTest = EngineFixture;

TEST_F(WeaponArmor_ShieldTest, ReadsItsBlockValuesAndSaturatesAHugeRecoveryTime)
{
    database.WriteRecord("Records/Shield.dbr",
                         {"Class = WeaponArmor_Shield", "defensiveBlockChance = 12.5",
                          "defensiveBlock = 40", "blockAbsorption = 55",
                          "blockRecoveryTime = 0.7"});
    auto* shield = Must(
        ObjectManager::Instance().CreateObjectFromFile<WeaponArmor_Shield>("Records/Shield.dbr"));
    EXPECT_EQ(shield->GetShieldBlockChance(), 12.5f);
    EXPECT_EQ(shield->GetShieldRecoveryTime(), 700); // 699 if multiplied in double precision
    shield->Load(Record("blockRecoveryTime = 1e12\n"));
    // A recovery time of 1e12 seconds saturates at INT32_MAX. This record sets no block chance, so
    // reloading with it leaves the chance at 0.
    EXPECT_EQ(shield->GetShieldRecoveryTime(), INT32_MAX);
    EXPECT_EQ(shield->GetShieldBlockChance(), 0.0f);
}

using ItemSetTest = EngineFixture;

TEST_F(ItemSetTest, ListsItsMembersInRecordOrderEvenWithoutTheirRecords)
{
    database.WriteRecord(
        "Records/Item/Sets/Bronze.dbr",
        {"setMembers = Records/Item/Bronze/Helm.dbr;Records/Item/Bronze/NoRecord.dbr"});
    database.WriteRecord("Records/Item/Bronze/Helm.dbr", {"itemNameTag = tagBronzeHelm"});

    ItemSet set;
    set.LoadFromDatabase("Records/Item/Sets/Bronze.dbr");
    ASSERT_EQ(set.GetMembers().size(), 2u);
    // Member names are stored in lower case with backslashes, in record order, whether or not the
    // member's own record exists.
    EXPECT_EQ(set.GetMembers()[0].recordName, "records\\item\\bronze\\helm.dbr");
    EXPECT_EQ(set.GetMembers()[1].recordName, "records\\item\\bronze\\norecord.dbr");

    ItemSet gone;
    gone.LoadFromDatabase("Records/Item/Sets/Gone.dbr");
    // A missing set record is logged once at level 1 and leaves the set empty.
    EXPECT_EQ(log.Count(1, "ItemSet: could not load record 'Records/Item/Sets/Gone.dbr'"), 1u);
    EXPECT_TRUE(gone.GetMembers().empty());
}

constexpr const char* kRelic = "Records/Relics/Eye.dbr";
constexpr const char* kOther = "Records/Relics/Tooth.dbr";
// The bonus that completing kRelic rolls; kTable lists only this entry, so every completion draws
// it.
constexpr const char* kBonus = "Records/Relics/EyeBonus.dbr";
constexpr const char* kTable = "Records/Relics/EyeBonusTable.dbr";
// Rewritten by Sword with a given classification before each item is made from it.
constexpr const char* kSword = "Records/Items/RelicSword.dbr";

class ItemRelicTest : public CombatGameFixture {
protected:
    void SetUp() override
    {
        CombatGameFixture::SetUp();
        // Eye completes at five shards, may go into swords, gives strength and cost per level, and
        // rolls its bonus from kTable; kOther is a charm kind.
        database.WriteRecord(
            kRelic, {"Class = ItemRelic", "completedRelicLevel = 5", "itemClassification = Rare",
                     "sword = 1", "characterStrength = 10;20;30;40;50", "itemCost = 100;200;300",
                     "itemCostScalePercent = 50", "bonusTableName = " + std::string(kTable)});
        database.WriteRecord(kOther, {"Class = ItemCharm", "completedRelicLevel = 5", "sword = 1"});
        database.WriteRecord(kBonus, {"Class = ItemRelic", "characterDexterity = 7;8"});
        database.WriteRecord(kTable, {"Class = LootRandomizerTable",
                                      "randomizerName1 = " + std::string(kBonus),
                                      "randomizerWeight1 = 10"});
    }

    // Makes a relic from record with the given shard count and an already-rolled bonus.
    static ItemRelic* Relic(uint32_t shards, const char* record = kRelic,
                            const std::string& bonus = "")
    {
        ItemReplicaInfo info = Replica(record, 0, shards);
        info.relicBonus = bonus;
        return DynamicCast<ItemRelic>(Item::CreateItem(info));
    }

    ItemEquipment* Sword(const char* classification = "Rare")
    {
        database.WriteRecord(kSword, {"Class = WeaponMelee_Sword",
                                      std::string("itemClassification = ") + classification});
        return DynamicCast<ItemEquipment>(Item::CreateItem(Replica(kSword)));
    }
};

TEST_F(ItemRelicTest, ShardsAddUpToTheCompletionLevelAndTheRestStaysBehind)
{
    ItemRelic* target = Must(Relic(4));
    ItemRelic* dropped = Relic(3);
    bool confirm = true;
    // Setting a relic into a relic needs no confirmation.
    ASSERT_TRUE(dropped->CanRelicBeUsedOn(target, confirm));
    EXPECT_FALSE(confirm);
    ASSERT_TRUE(dropped->UseRelicOn(target));
    // 4 + 3 shards fill the target to 5, and the other 2 stay behind.
    EXPECT_EQ(target->GetRelicLevel(), 5u);
    EXPECT_EQ(target->GetRelicBonus(), kBonus) << "completion rolls the bonus from the table";
    EXPECT_EQ(dropped->GetRelicLevel(), 2u);

    // A complete relic takes no more shards and cannot itself be used on the other relic; a
    // different record and the relic itself are refused too.
    EXPECT_FALSE(dropped->CanRelicBeUsedOn(target, confirm));
    EXPECT_FALSE(target->CanRelicBeUsedOn(dropped, confirm));
    EXPECT_FALSE(dropped->CanRelicBeUsedOn(Relic(1, kOther), confirm));
    EXPECT_FALSE(dropped->CanRelicBeUsedOn(dropped, confirm));
}

TEST_F(ItemRelicTest, AHugeShardCountStopsAtTheCompletionLevelInsteadOfWrapping)
{
    // -1 in the record reads as the largest level.
    database.WriteRecord(kRelic, {"Class = ItemRelic", "completedRelicLevel = -1"});
    ItemRelic* target = Relic(0xFFFFFFF0u);
    ItemRelic* dropped = Relic(0x20u);
    // 0xFFFFFFF0 + 0x20 would wrap, so the target takes only 0xF shards and the dropped relic
    // keeps 0x20 - 0xF = 0x11.
    ASSERT_TRUE(dropped->UseRelicOn(target));
    EXPECT_EQ(target->GetRelicLevel(), 0xFFFFFFFFu);
    EXPECT_EQ(dropped->GetRelicLevel(), 0x11u);
}

TEST_F(ItemRelicTest, ACompleteRelicInASwordGivesItsLevelsAttributesAndTheBonusAtOne)
{
    ItemEquipment* sword = Sword();
    ItemRelic* relic = Relic(5, kRelic, kBonus);
    bool confirm = false;
    ASSERT_TRUE(relic->CanRelicBeUsedOn(sword, confirm));
    EXPECT_TRUE(confirm) << "setting it into equipment is for good";
    ASSERT_TRUE(relic->UseRelicOn(sword));
    ASSERT_TRUE(sword->HasRelic());
    EXPECT_EQ(sword->GetItemClassification(), ItemClassification_Relic);
    CharAttributeAccumulator gained;
    sword->GetCharAttributes(gained);
    // At level 5 the relic gives the last strength entry, 50, and the bonus gives its first
    // dexterity entry, 7.
    EXPECT_EQ(gained.GetValue(CharAttribute_Strength), 50.0f);
    EXPECT_EQ(gained.GetValue(CharAttribute_Dexterity), 7.0f);
    // The sword's price carries the relic's: the last entry scaled, 300 * 1.5.
    EXPECT_EQ(sword->GetItemCost(false), 450u);
    EXPECT_FALSE(Relic(1)->CanRelicBeUsedOn(sword, confirm)) << "the sword's relic is complete";
}

TEST_F(ItemRelicTest, EpicAndLegendaryEquipmentAndUnlistedKindsRefuseARelic)
{
    bool confirm = false;
    for (const char* grade : {"Epic", "Legendary"}) {
        SCOPED_TRACE(grade);
        EXPECT_FALSE(Relic(1)->CanRelicBeUsedOn(Sword(grade), confirm));
        // A refusal because of the grade still asks for confirmation.
        EXPECT_TRUE(confirm);
    }
    database.WriteRecord(kRelic, {"Class = ItemRelic", "completedRelicLevel = 5"});
    EXPECT_FALSE(Relic(1)->CanRelicBeUsedOn(Sword(), confirm)) << "\"sword\" is not set";
}

TEST_F(ItemRelicTest, TheStricterRequirementOfSwordAndRelicCounts)
{
    database.WriteRecord(kRelic, {"Class = ItemRelic", "strengthRequirement = 40", "sword = 1"});
    database.WriteRecord(kSword, {"Class = WeaponMelee_Sword", "strengthRequirement = 25",
                                  "dexterityRequirement = 30"});
    auto* sword = DynamicCast<ItemEquipment>(Item::CreateItem(Replica(kSword)));
    sword->AddRelic(kRelic, "", 1);
    // Each requirement is the higher of sword and relic: strength max(25, 40) = 40, and dexterity
    // 30 from the sword alone.
    EXPECT_EQ(sword->GetStrengthRequirement(), 40u);
    EXPECT_EQ(sword->GetDexterityRequirement(), 30u);
    // Adding a record that is not a relic leaves HasRelic false, yet the replica info still names
    // that record.
    sword->AddRelic(kSword, "", 2);
    EXPECT_FALSE(sword->HasRelic());
    ItemReplicaInfo info;
    sword->GetItemReplicaInfo(info);
    EXPECT_EQ(info.relicName, kSword);
}

TEST_F(ItemRelicTest, ThePriceIsTheLevelsEntryScaledWithoutRounding)
{
    database.WriteRecord(kRelic, {"Class = ItemRelic", "completedRelicLevel = 5",
                                  "itemCost = 101;201;301", "itemCostScalePercent = 50"});
    // Entries scaled by 1.5 are cut down, not rounded: 101 gives 151.5 and so 151, 201 gives 301.5
    // and so 301, and 301 gives 451.5 and so 451. Levels past the list, and level 0, price from
    // the last entry.
    const std::pair<uint32_t, uint32_t> rows[] = {{1, 151}, {2, 301}, {3, 451}, {4, 451}, {0, 451}};
    for (const auto& [level, price] : rows) {
        SCOPED_TRACE(level);
        ItemRelic* relic = Relic(1);
        relic->SetRelicLevel(level);
        EXPECT_EQ(relic->GetItemCost(false), price);
    }
}

} // namespace
} // namespace GAME::Test
