/*
 * Tests the loot tables built from database records: fixed-weight and dynamic-weight item tables,
 * master tables, the affix randomizer, the loader that reads weighted names by key, and the gold
 * generator. Each test writes its records into the fixture's database and then rolls through a
 * ScriptedRandom. That random source returns scripted ints and floats and records each int range
 * asked for, so a test can check both the pick and the exact ranges drawn. Tests also check that
 * bad or looping records are logged once and drop nothing.
 */
#include "items/LootBase.h"

#include "core/RandomUniform.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "items/GoldGenerator.h"
#include "items/ItemReplicaInfo.h"
#include "items/LootItemTableRandomizer.h"
#include "items/LootItemTable_DynWeight.h"
#include "items/LootItemTable_FixedWeight.h"
#include "items/LootLoader.h"
#include "items/LootMasterTable.h"
#include "items/LootRandomizerTable.h"
#include "items/LootTable.h"
#include "tests/support/CombatWorldFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LootDraw.h"
#include "tests/support/Records.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace GAME::Test {
namespace {

using Calls = std::vector<std::pair<int, int>>;

// One name at weight 1, so any roll of the table gives that affix.
void OneAffixTable(const TempDatabase& database, const std::string& record,
                   const std::string& affix)
{
    database.WriteRecord(record, {"Class = LootRandomizerTable", "randomizerName1 = " + affix,
                                  "randomizerWeight1 = 1"});
}

class LootBaseTest : public EngineFixture {
protected:
    // Item records named by level, such as I/L5.dbr at itemLevel 5, so a test can tell which level
    // a dynamic table picked from the name alone.
    void SetUp() override
    {
        EngineFixture::SetUp();
        for (int level : {0, 3, 5, 6, 7, 8, 9, 15, 20})
            database.WriteRecord("I/L" + std::to_string(level) + ".dbr",
                                 {"Class = Item", "itemLevel = " + std::to_string(level)});
    }

    // The counter is raised before the name is built, so the next table's name is "T/Table" plus
    // tables + 1; the master-table test depends on this.
    template <typename T> LootBase::Handle Make(std::initializer_list<std::string> lines)
    {
        const std::string record = "T/Table" + std::to_string(++tables) + ".dbr";
        std::vector<std::string> all = {std::string("Class = ") + T::classInfo.GetName()};
        all.insert(all.end(), lines);
        database.WriteRecord(record, all);
        return LootBase::Create(record);
    }

    // Invalid entries show as 99999 so they can be told apart from a valid entry whose weight is
    // 0.
    static std::vector<uint32_t> Weights(const LootBase& table)
    {
        std::vector<uint32_t> out;
        for (const auto& entry : static_cast<const LootItemTable_DynWeight&>(table).GetEntries())
            out.push_back(entry.valid ? entry.weight : 99999u);
        return out;
    }

    // The base starts as "kept" so a roll that picks nothing can be seen; depth 5 is the limit
    // passed to the table.
    std::string Roll(LootBase& table, std::vector<int> ints, Calls* calls = nullptr)
    {
        ScriptedRandom random;
        random.ints.assign(ints.begin(), ints.end());
        std::string base = "kept";
        std::string prefix, suffix;
        int depth = 5;
        table.GetLootName(base, prefix, suffix, random, depth);
        if (calls != nullptr)
            *calls = random.intCalls;
        return base;
    }

    int tables = 0;
};

// Neither an item record nor a missing one yields a table, and making a table adds nothing to the
// object manager's count.
TEST_F(LootBaseTest, CreateMakesOnlyLootTables)
{
    EXPECT_EQ(LootBase::Create("I/L3.dbr"), nullptr);
    EXPECT_EQ(LootBase::Create("missing.dbr"), nullptr);
    const size_t before = ObjectManager::Instance().GetObjectCount();
    EXPECT_NE(Make<LootItemTable_FixedWeight>({}), nullptr);
    EXPECT_EQ(ObjectManager::Instance().GetObjectCount(), before);
}

// The -3 weight counts for nothing: the total is 1 + 3 = 4 and the draw is 0..3. Roll 0 lands on
// the first entry and roll 1 on the third, and an empty table leaves the base alone.
TEST_F(LootBaseTest, FixedWeightsOneAndThreePickTheFirstOnlyAtZero)
{
    LootBase::Handle table = Make<LootItemTable_FixedWeight>(
        {"lootName1 = I/L3.dbr", "lootWeight1 = 1", "lootName2 = I/L5.dbr", "lootWeight2 = -3",
         "lootName3 = I/L6.dbr", "lootWeight3 = 3"});
    Calls calls;
    EXPECT_EQ(Roll(*table, {0}, &calls), "I/L3.dbr");
    EXPECT_EQ(calls.front(), std::make_pair(0, 3));
    EXPECT_EQ(Roll(*table, {1}), "I/L6.dbr");
    EXPECT_EQ(Roll(*Make<LootItemTable_FixedWeight>({}), {}), "kept");
}

// The float 99 and the 50 no-affix weight would normally give no prefix, yet OverrideTest gives
// "p" every time. It walks the entries in order and wraps back to the first.
TEST_F(LootBaseTest, OverrideTestWalksTheEntriesAndForcesBothAffixes)
{
    OneAffixTable(database, "R/Pre.dbr", "p");
    LootBase::Handle table = Make<LootItemTable_FixedWeight>(
        {"lootName1 = I/L3.dbr", "lootWeight1 = 1", "lootName2 = I/L5.dbr", "lootWeight2 = 1",
         "noPrefixNoSuffix = 50", "prefixRandomizerName1 = R/Pre.dbr",
         "prefixRandomizerWeight1 = 1"});
    std::vector<std::string> bases;
    for (int i = 0; i < 3; ++i) {
        ScriptedRandom random;
        random.floats = {99.0f};
        std::string base, prefix, suffix;
        table->OverrideTest(base, prefix, suffix, random);
        bases.push_back(base);
        EXPECT_EQ(prefix, "p");
        EXPECT_EQ(random.intCalls.front(), std::make_pair(0, 200));
    }
    EXPECT_EQ(bases, (std::vector<std::string>{"I/L3.dbr", "I/L5.dbr", "I/L3.dbr"}));
}

// 7.9 is cut to 7 and the draw is 0..6, so even the top roll 6 lands on the single entry.
TEST_F(LootBaseTest, DynamicOneEntryAlwaysWinsWithoutABell)
{
    LootBase::Handle table =
        Make<LootItemTable_DynWeight>({"itemNames = I/L5.dbr", "defaultWeight = 7.9"});
    Calls calls;
    EXPECT_EQ(Roll(*table, {6}, &calls), "I/L5.dbr");
    EXPECT_EQ(calls.front(), std::make_pair(0, 6));
    EXPECT_EQ(Weights(*table), std::vector<uint32_t>{7});
}

// No item lies in 10..12, so only I/L8 becomes valid, at the default weight of 4. With levels 20,
// 0 and 15 around 8..9, the first entry, I/L20, is the one kept.
TEST_F(LootBaseTest, DynamicWindowWithoutItemsFallsBackBelowOrToTheFirst)
{
    LootBase::Handle below = Make<LootItemTable_DynWeight>(
        {"itemNames = I/L3.dbr;I/L8.dbr;I/L20.dbr;I/L5.dbr", "defaultWeight = 4",
         "minItemLevelEquation = 10", "maxItemLevelEquation = 12"});
    EXPECT_EQ(Roll(*below, {}), "I/L8.dbr");
    EXPECT_EQ(Weights(*below), (std::vector<uint32_t>{99999u, 4, 99999u, 99999u}));

    LootBase::Handle first = Make<LootItemTable_DynWeight>(
        {"itemNames = I/L20.dbr;I/L0.dbr;I/L15.dbr", "defaultWeight = 4",
         "minItemLevelEquation = 8", "maxItemLevelEquation = 9"});
    EXPECT_EQ(Roll(*first, {}), "I/L20.dbr");
    EXPECT_EQ(Weights(*first), (std::vector<uint32_t>{4, 99999u, 99999u}));
}

// Distances from 5 are 0, 1, 2 and 4. The bell gives 100 and 50 percent of 10 for the first two,
// and 0.5 percent for the third, which becomes 0; the fourth lies past the bell and keeps 10. The
// total 25 gives the draw 0..24 with running sums 10, 15, 15 and 25, so 15 picks I/L9, 14 picks
// I/L6 and 9 picks I/L5. The unchanged weights after the second roll show the bell is applied
// once.
TEST_F(LootBaseTest, DynamicBellScalesByDistanceOnce)
{
    // Target 5.4 rounds to 5; the window is all of them, the clamp keeps it inside the items.
    LootBase::Handle table = Make<LootItemTable_DynWeight>(
        {"itemNames = I/L5.dbr;I/L6.dbr;I/L7.dbr;I/L9.dbr", "defaultWeight = 10",
         "bellSlope = 100;50;0.5", "minItemLevelEquation = -100", "maxItemLevelEquation = 100",
         "targetLevelEquation = 5.4"});
    Calls calls;
    EXPECT_EQ(Roll(*table, {15}, &calls), "I/L9.dbr");
    // Past the bell the weight stands; below 1 percent it is 0 and never picked.
    EXPECT_EQ(Weights(*table), (std::vector<uint32_t>{10, 5, 0, 10}));
    EXPECT_EQ(calls.front(), std::make_pair(0, 24));
    EXPECT_EQ(Roll(*table, {14}), "I/L6.dbr");
    EXPECT_EQ(Roll(*table, {9}), "I/L5.dbr");
    EXPECT_EQ(Weights(*table), (std::vector<uint32_t>{10, 5, 0, 10}));
}

// Each broken equation is logged once when the table is made; the negative default weight leaves
// the one valid entry at 0.
TEST_F(LootBaseTest, DynamicEquationsSeeTheLevelsAndLogFailures)
{
    LootBase::Handle table = Make<LootItemTable_DynWeight>(
        {"itemNames = I/L3.dbr;I/L7.dbr", "defaultWeight = -3",
         "minItemLevelEquation = parentLevel + averagePlayerLevel + numberOfPlayers",
         "maxItemLevelEquation = (((", "targetLevelEquation = 1 +"});
    EXPECT_EQ(log.Count(1, "-=- LootItemTable_DynWeight:: Equation  load failure : "
                           "maxItemLevelEquation "),
              1u);
    EXPECT_EQ(log.Count(1, "-=- LootItemTable_DynWeight:: Equation  load failure : "
                           "targetLevelEquation "),
              1u);
    table->SetLevel(2, 4);
    // min 7; the failed max is 0, raised to 3: the window 7..3 is empty, so 3 falls back.
    // A total of 0 draws from 0..0, never 0..-1, and picks nothing.
    Calls calls;
    EXPECT_EQ(Roll(*table, {}, &calls), "kept");
    EXPECT_EQ(calls, (Calls{{0, 0}}));
    EXPECT_EQ(Weights(*table), (std::vector<uint32_t>{0, 99999u}));
}

// A table naming itself draws 0..1 once for each of the 5 depth levels and then stops with nothing
// picked. It logs one line, not one per level.
TEST_F(LootBaseTest, MasterTablesShareTheDepthAndLogWhatIsNoTable)
{
    const std::string self = "T/Table" + std::to_string(tables + 1) + ".dbr";
    LootBase::Handle loop = Make<LootMasterTable>({"lootName1 = " + self, "lootWeight1 = 2"});
    Calls calls;
    EXPECT_EQ(Roll(*loop, {}, &calls), "kept");
    EXPECT_EQ(calls, (Calls(5, {0, 1})));
    EXPECT_EQ(log.GetLines().size(), 1u);
    EXPECT_EQ(log.Count(1, "Loot table '" + self +
                               "' lootName1 names the table itself; a roll along it drops nothing"),
              1u);

    // An item record where a table is expected is logged and drops nothing.
    LootBase::Handle wrong = Make<LootMasterTable>({"lootName1 = I/L3.dbr", "lootWeight1 = 2"});
    EXPECT_EQ(Roll(*wrong, {}), "kept");
    EXPECT_EQ(log.Count(1, "LootMasterTable: Unable to create LootBase (I/L3.dbr)"), 1u);

    const std::string fixed = "T/Table" + std::to_string(tables + 1) + ".dbr";
    Make<LootItemTable_FixedWeight>({"lootName1 = I/L9.dbr", "lootWeight1 = 1"});
    LootBase::Handle master = Make<LootMasterTable>({"lootName1 = " + fixed, "lootWeight1 = 1"});
    EXPECT_EQ(Roll(*master, {}), "I/L9.dbr");
}

// Each table is made twice, and each problem must give one line in all. The loop is told once, as
// found from B, even though A and B are both made. Fine's zero-weight link to B makes no loop, and
// a dynamic default weight of 0.9 counts as never dropping.
TEST_F(LootBaseTest, TablesThatCanNeverDropAreToldOnceWhenFirstMade)
{
    database.WriteRecord("T/Zero.dbr", {"Class = LootItemTable_FixedWeight", "lootName1 = I/L3.dbr",
                                        "lootWeight1 = 0"});
    database.WriteRecord("T/Dyn.dbr", {"Class = LootItemTable_DynWeight", "itemNames = I/L3.dbr",
                                       "defaultWeight = 0.9"});
    database.WriteRecord("T/Self.dbr",
                         {"Class = LootItemTable_FixedWeight", "lootName1 = I/L3.dbr",
                          "lootWeight1 = 1", "lootName2 = T/Self.dbr", "lootWeight2 = 1"});
    database.WriteRecord("T/A.dbr",
                         {"Class = LootMasterTable", "lootName1 = T/B.dbr", "lootWeight1 = 1"});
    database.WriteRecord("T/B.dbr", {"Class = LootMasterTable", "lootName1 = T/Fine.dbr",
                                     "lootWeight1 = 1", "lootName2 = T/A.dbr", "lootWeight2 = 3"});
    database.WriteRecord("T/Fine.dbr",
                         {"Class = LootItemTable_FixedWeight", "lootName1 = I/L3.dbr",
                          "lootWeight1 = 1", "lootName2 = T/B.dbr", "lootWeight2 = 0"});
    const std::pair<std::vector<std::string>, std::string> rows[] = {
        {{"T/Zero.dbr"},
         "Loot table 'T/Zero.dbr' can never drop: no lootName has a lootWeight "
         "above 0"},
        {{"T/Dyn.dbr"},
         "Loot table 'T/Dyn.dbr' can never drop: it lists no itemNames, or no "
         "defaultWeight of 1 or more"},
        {{"T/Self.dbr"},
         "Loot table 'T/Self.dbr' lootName2 names the table itself; a roll along it drops nothing"},
        {{"T/B.dbr", "T/A.dbr", "T/Fine.dbr"},
         "Loot tables lead back to themselves: 'T/B.dbr' lootName2 -> 'T/A.dbr' lootName1 -> "
         "'T/B.dbr'; a roll along them drops nothing"},
    };
    for (const auto& [records, line] : rows) {
        log.Clear();
        for (int twice = 0; twice < 2; ++twice) {
            for (const std::string& record : records)
                EXPECT_NE(LootBase::Create(record), nullptr);
        }
        EXPECT_EQ(log.GetLines().size(), 1u) << line;
        EXPECT_EQ(log.Count(1, line), 1u);
    }
}

using LootTableTest = EngineFixture;

// Links past the end of the chain name the given last target instead of a further chain record.
std::string Link(const std::string& chain, int i, int length, const char* last)
{
    return i > length ? std::string(last) : chain + std::to_string(i) + ".dbr";
}

// Pick weights 1, 1, 0 (the -7) and 1 give running sums 1, 2, 2 and 3 over the draw 0..3. Roll 1
// gives both affixes, 2 gives the prefix only, and 3 gives none. The last case shows that when the
// prefix draw fails, the prefix passed in is kept.
TEST_F(LootTableTest, PickWeightsEmptyTheAffixesTheyExclude)
{
    const LoadTable record = Record("lootName1 = item\nlootWeight1 = 1\n"
                                    "prefixRandomizerChance = 50\nprefixRandomizerName1 = P\n"
                                    "prefixRandomizerWeight1 = 1\nsuffixRandomizerChance = 100\n"
                                    "suffixRandomizerName1 = S\nsuffixRandomizerWeight1 = 1\n"
                                    "bothPrefixSuffix = 1\nprefixOnly = 1\nsuffixOnly = -7\n"
                                    "noPrefixNoSuffix = 1\n");
    LootTable table;
    table.Load(record);
    for (const auto& [roll, expected] :
         std::vector<std::pair<int, std::pair<std::string, std::string>>>{
             {1, {"P", "S"}}, {2, {"P", ""}}, {3, {"", ""}}}) {
        ScriptedRandom random;
        random.ints = {0, 0, 0, roll};
        random.floats = {49.9f, 0.0f};
        auto [base, prefix, suffix] = Draw(table, random);
        EXPECT_EQ(std::make_pair(prefix, suffix), expected) << roll;
        EXPECT_EQ(random.intCalls.back(), std::make_pair(0, 3));
    }
    ScriptedRandom random;
    random.floats = {50.0f, 0.0f};
    auto [base, prefix, suffix] = Draw(table, random, "", "old");
    EXPECT_EQ(prefix, "old");
}

// Each randomizer table in the chain names the next. A chain of five resolves quietly; six logs
// one line, yet the prefix still comes out as "affix".
TEST_F(LootTableTest, SixChainedRandomizerTablesLogTheLast)
{
    for (const auto& [length, logged] : std::vector<std::pair<int, size_t>>{{5, 0}, {6, 1}}) {
        const std::string chain = "R/C" + std::to_string(length) + "_";
        for (int i = 1; i <= length; ++i)
            OneAffixTable(database, Link(chain, i, length, ""),
                          Link(chain, i + 1, length, "affix"));
        LootTable table;
        table.Load(Record("lootName1 = item\nlootWeight1 = 1\nprefixRandomizerChance = 100\n"
                          "prefixRandomizerName1 = " +
                          chain + "1.dbr\nprefixRandomizerWeight1 = 1\n"));
        ScriptedRandom random;
        auto [base, prefix, suffix] = Draw(table, random);
        EXPECT_EQ(prefix, "affix");
        EXPECT_EQ(log.Count(1, "Recursion too deep on LootTable (affix)"), logged) << length;
    }
}

// Each loot table in the chain names the next and gives its own prefix, so the deepest table's
// prefix wins. A chain of six is logged but still yields the item and "pre6".
TEST_F(LootTableTest, LoaderFollowsSixChainedLootTablesThenLogs)
{
    for (const auto& [length, logged] : std::vector<std::pair<int, size_t>>{{5, 0}, {6, 1}}) {
        log.Clear();
        const std::string chain = "L/C" + std::to_string(length) + "_";
        for (int i = 1; i <= length; ++i)
            database.WriteRecord(
                Link(chain, i, length, ""),
                {"Class = LootTable", "lootName1 = " + Link(chain, i + 1, length, "item"),
                 "lootWeight1 = 1", "prefixRandomizerChance = 100",
                 "prefixRandomizerName1 = pre" + std::to_string(i), "prefixRandomizerWeight1 = 1"});
        LootLoader loader;
        loader.Load(Record("n1 = " + chain + "1.dbr\nw1 = 1\n"), "n", "w", 1, 0);
        ScriptedRandom random;
        auto [base, prefix, suffix] = Draw(loader, random, "", "", "suf");
        EXPECT_EQ(base, "item");
        EXPECT_EQ(prefix, "pre" + std::to_string(length));
        EXPECT_EQ(log.Count(1, "Recursion too deep on LootLoader prefix (pre6) or suffix (suf)"),
                  logged)
            << length;
    }
}

class LootItemTableRandomizerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        OneAffixTable(database, "R/Pre.dbr", "p.dbr");
        OneAffixTable(database, "R/Suf.dbr", "s.dbr");
        OneAffixTable(database, "R/Brk.dbr", "b.dbr");
        database.WriteRecord("R/Item.dbr", {"Class = Item"});
    }

    // The caller's pick weights come first; the prefix list is given only at index 2, so a gap
    // before it is also exercised.
    LootItemTableRandomizer Load(std::vector<std::string> picks)
    {
        std::initializer_list<std::string> lists = {
            "prefixRandomizerChance = 100", "suffixRandomizerChance = 100",
            "brokenRandomizerChance = 100", "prefixRandomizerName2 = R/Pre.dbr",
            "prefixRandomizerWeight2 = 4",  "suffixRandomizerName1 = R/Suf.dbr",
            "suffixRandomizerWeight1 = 1",  "brokenRandomizerName1 = R/Brk.dbr",
            "brokenRandomizerWeight1 = 1"};
        picks.insert(picks.end(), lists);
        const std::string record = "R/Table" + std::to_string(++tables) + ".dbr";
        database.WriteRecord(record, picks);
        LootItemTableRandomizer randomizer;
        randomizer.LoadFromDatabase(record);
        return randomizer;
    }

    int tables = 0;
};

// With every pick weight zero the draw is 0..0, and both affixes are still drawn.
TEST_F(LootItemTableRandomizerTest, AllPickWeightsZeroDrawBothAffixes)
{
    LootItemTableRandomizer randomizer = Load({});
    ScriptedRandom random;
    auto [prefix, suffix] = DrawAffixes(randomizer, random, "old", "old");
    EXPECT_EQ(prefix, "p.dbr");
    EXPECT_EQ(suffix, "s.dbr");
    // T, prefix list (cumulative 4), its table (total 1), suffix list, its table.
    EXPECT_EQ(random.intCalls, (Calls{{0, 0}, {0, 3}, {0, 1}, {0, 0}, {0, 1}}));
}

// Five weights of 1 give the draw 0..5 with running sums 1 to 5. Rolls 0 and 1 both give both
// affixes, and 5 gives none.
TEST_F(LootItemTableRandomizerTest, RangesInOrderBothPrefixSuffixBrokenNone)
{
    const std::vector<std::pair<int, std::pair<std::string, std::string>>> cases = {
        {0, {"p.dbr", "s.dbr"}}, {1, {"p.dbr", "s.dbr"}}, {2, {"p.dbr", "-"}},
        {3, {"-", "s.dbr"}},     {4, {"b.dbr", "-"}},     {5, {"-", "-"}}};
    for (const auto& [roll, expected] : cases) {
        LootItemTableRandomizer randomizer =
            Load({"bothPrefixSuffix = 1", "prefixOnly = 1", "suffixOnly = 1", "brokenOnly = 1",
                  "noPrefixNoSuffix = 1"});
        ScriptedRandom random;
        random.ints = {roll};
        auto [prefix, suffix] = DrawAffixes(randomizer, random, "-", "-");
        EXPECT_EQ(std::make_pair(prefix, suffix), expected) << roll;
        EXPECT_EQ(random.intCalls.front(), std::make_pair(0, 5));
    }
}

// The five modifiers apply in order to none, both, prefix, suffix and broken. 20 doubles to 40, 10
// halves to 5, 7 stays, 6 at -200 percent floors at 0, and 8 at +25 percent is 10.
TEST_F(LootItemTableRandomizerTest, ModifiersAreSignedPercentagesNeverBelowZero)
{
    LootItemTableRandomizer randomizer =
        Load({"bothPrefixSuffix = 10", "noPrefixNoSuffix = 20", "prefixOnly = 7", "suffixOnly = 6",
              "brokenOnly = 8"});
    randomizer.SetWeightModifiers({100, -50, 0, -200, 25});
    EXPECT_EQ(randomizer.GetNoPrefixNoSuffix(), 40u);
    EXPECT_EQ(randomizer.GetBothPrefixSuffix(), 5u);
    EXPECT_EQ(randomizer.GetPrefixOnly(), 7u);
    EXPECT_EQ(randomizer.GetSuffixOnly(), 0u);
    EXPECT_EQ(randomizer.GetBrokenOnly(), 10u);

    // Dropping broken items moves its 10 into the no-affix weight: 40 + 10 = 50.
    randomizer.SetNoBrokenItems();
    EXPECT_EQ(randomizer.GetNoPrefixNoSuffix(), 50u);
    EXPECT_EQ(randomizer.GetBrokenOnly(), 0u);

    // Doubling 2000000000 saturates at 2147483647 instead of wrapping, the -5 weight reads as 0,
    // and the draw's upper bound saturates as well.
    LootItemTableRandomizer huge =
        Load({"bothPrefixSuffix = 2000000000", "noPrefixNoSuffix = 2000000000", "prefixOnly = -5"});
    huge.SetWeightModifiers({100, 100, 100, 0, 0});
    EXPECT_EQ(huge.GetBothPrefixSuffix(), 2147483647u);
    EXPECT_EQ(huge.GetPrefixOnly(), 0u);
    ScriptedRandom random;
    auto [prefix, suffix] = DrawAffixes(huge, random);
    EXPECT_EQ(random.intCalls.front(), std::make_pair(0, 2147483647));
}

// The empty name at index 2 is skipped with its weight, index 15 is read and 16 is not, so the
// sums are 2 and then 2 + 3 = 5.
TEST_F(LootItemTableRandomizerTest, ListsReadInKeyOrderSkippingGaps)
{
    database.WriteRecord("R/Lists.dbr",
                         {"prefixRandomizerName1 = a", "prefixRandomizerWeight1 = 2",
                          "prefixRandomizerName2 = ", "prefixRandomizerWeight2 = 9",
                          "prefixRandomizerName15 = c", "prefixRandomizerWeight15 = 3",
                          "prefixRandomizerName16 = d", "prefixRandomizerWeight16 = 3"});
    LootItemTableRandomizer randomizer;
    randomizer.LoadFromDatabase("R/Lists.dbr");
    ASSERT_EQ(randomizer.GetPrefixList().size(), 2u);
    EXPECT_EQ(randomizer.GetPrefixList()[0].cumulativeWeight, 2u);
    EXPECT_EQ(randomizer.GetPrefixList()[1].cumulativeWeight, 5u);
    EXPECT_EQ(randomizer.GetPrefixList()[1].name, "c");
}

// A float equal to the chance passes, and a chance above 100 passes even at 99.9.
TEST_F(LootItemTableRandomizerTest, ChanceIsInclusiveAndAbove100AlwaysPasses)
{
    for (const auto& [chance, f, drawn] : std::vector<std::tuple<std::string, float, bool>>{
             {"50", 50.0f, true}, {"50", 50.5f, false}, {"150", 99.9f, true}}) {
        LootItemTableRandomizer randomizer;
        const std::string record = "R/Chance" + std::to_string(++tables) + ".dbr";
        database.WriteRecord(record, {"prefixRandomizerChance = " + chance,
                                      "prefixRandomizerName1 = R/Pre.dbr",
                                      "prefixRandomizerWeight1 = 1", "prefixOnly = 1"});
        randomizer.LoadFromDatabase(record);
        ScriptedRandom random;
        random.ints = {1};
        random.floats = {f};
        auto [prefix, suffix] = DrawAffixes(randomizer, random, "-", "-");
        EXPECT_EQ(prefix, drawn ? "p.dbr" : "-") << chance << " " << f;
    }
}

// No suffix chance is set, so the suffix is left as given while the failed prefix lookup clears
// its output.
TEST_F(LootItemTableRandomizerTest, NameThatIsNoRandomizerTableGivesAnEmptyAffix)
{
    database.WriteRecord("R/NoTable.dbr",
                         {"prefixRandomizerChance = 100", "prefixRandomizerName1 = R/Item.dbr",
                          "prefixRandomizerWeight1 = 1"});
    LootItemTableRandomizer randomizer;
    randomizer.LoadFromDatabase("R/NoTable.dbr");
    ScriptedRandom random;
    auto [prefix, suffix] = DrawAffixes(randomizer, random, "old", "old");
    EXPECT_EQ(prefix, "");
    EXPECT_EQ(suffix, "old");
}

// Weights 2 and 3 give the draw 0..5. Rolls up to 2 reach the first running sum of 2, and 3 to 5
// reach 5. Index 61 is never read, and an unloaded table clears its output.
TEST_F(LootItemTableRandomizerTest, RandomizerTableWeightsTwoAndThree)
{
    database.WriteRecord("R/Two.dbr", {"Class = LootRandomizerTable", "randomizerName1 = first",
                                       "randomizerWeight1 = 2", "randomizerName60 = second",
                                       "randomizerWeight60 = 3", "randomizerName61 = never",
                                       "randomizerWeight61 = 3"});
    LootRandomizerTable table;
    ASSERT_TRUE(table.ManualLoad("R/Two.dbr"));
    for (int roll = 0; roll <= 5; ++roll) {
        ScriptedRandom random;
        random.ints = {roll};
        std::string out;
        table.GetRandomizerName(out, random);
        EXPECT_EQ(out, roll <= 2 ? "first" : "second") << roll;
        EXPECT_EQ(random.intCalls, (Calls{{0, 5}}));
    }
    LootRandomizerTable empty;
    EXPECT_FALSE(empty.ManualLoad("R/Item.dbr"));
    EXPECT_FALSE(empty.ManualLoad(""));
    ScriptedRandom random;
    std::string out = "old";
    empty.GetRandomizerName(out, random);
    EXPECT_EQ(out, "");
}

// For the torso keys 1 to 6, difficulty 1 takes the second name of each list. The negative weight
// and the empty ";" list are skipped, and key 7 is never read, so b.dbr at 5 and d.dbr at 3 total
// 8. Asking for 7 keys leaves that load in place; difficulty 2 finds no third head name.
TEST(LootLoaderTest, ByLocationReadsTheSixKeysAndTheDifficultysName)
{
    const LoadTable record = Record("chanceToEquipTorsoItem1 = 5\nlootTorsoItem1 = a.dbr;b.dbr\n"
                                    "chanceToEquipTorsoItem2 = -4\nlootTorsoItem2 = neg.dbr\n"
                                    "chanceToEquipTorsoItem3 = 7\nlootTorsoItem3 = ;\n"
                                    "chanceToEquipTorsoItem6 = 3\nlootTorsoItem6 = c.dbr;d.dbr\n"
                                    "chanceToEquipTorsoItem7 = 9\nlootTorsoItem7 = seven.dbr\n"
                                    "chanceToEquipHeadItem1 = 1\nlootHeadItem1 = head.dbr\n");
    LootLoader loader;
    loader.Load(record, LootLoader::Torso, 6, 1);
    std::vector<std::pair<std::string, uint32_t>> entries;
    for (const LootLoader::Entry& entry : loader.GetEntries())
        entries.emplace_back(entry.name, entry.weight);
    EXPECT_EQ(entries, (decltype(entries){{"b.dbr", 5}, {"d.dbr", 3}}));
    EXPECT_EQ(loader.GetTotalWeight(), 8u);

    loader.Load(record, LootLoader::Head, 7, 0);
    EXPECT_EQ(loader.GetTotalWeight(), 8u);

    loader.Load(record, LootLoader::Head, 6, 2);
    EXPECT_TRUE(loader.GetEntries().empty());
}

// Weights 2 and 4 give running sums 2 and 6 over the draw 0..6. Rolls 0 to 2 pick x, 3 to 6 pick
// y, and 7 is past every sum, so the base is kept.
TEST(LootLoaderTest, TheRunningSumPicksTheFirstEntryAtOrAboveTheRollAndHugeWeightsDoNotWrap)
{
    LootLoader loader;
    loader.Load(Record("w1 = 2\nn1 = x.dbr\nw2 = 4\nn2 = y.dbr\n"), "n", "w", 2, 0);
    for (const auto& [roll, expected] : std::vector<std::pair<int, std::string>>{
             {0, "x.dbr"}, {2, "x.dbr"}, {3, "y.dbr"}, {6, "y.dbr"}, {7, "kept"}}) {
        ScriptedRandom random;
        random.ints = {roll};
        auto [base, prefix, suffix] = Draw(loader, random, "kept");
        EXPECT_EQ(base, expected) << roll;
        EXPECT_EQ(random.intCalls, (std::vector<std::pair<int, int>>{{0, 6}}));
    }

    // The three maximum weights do not wrap: the total saturates at 2147483647, the first running
    // sum already reaches it, and every real draw picks a.dbr.
    LootLoader huge;
    huge.Load(Record("w1 = 2147483647\nn1 = a.dbr\nw2 = 2147483647\nn2 = b.dbr\n"
                     "w3 = 2147483647\nn3 = c.dbr\n"),
              "n", "w", 3, 0);
    ASSERT_EQ(huge.GetEntries().size(), 3u);
    EXPECT_EQ(huge.GetTotalWeight(), 2147483647u);
    ScriptedRandom scripted;
    auto [base, prefix, suffix] = Draw(huge, scripted);
    EXPECT_EQ(scripted.intCalls, (std::vector<std::pair<int, int>>{{0, 2147483647}}));
    RandomUniform random;
    random.Seed(99);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(std::get<0>(Draw(huge, random)), "a.dbr");
}

using LootLoaderRollTest = EngineFixture;

TEST_F(LootLoaderRollTest, LoaderHandsItsSettingsToTheTable)
{
    OneAffixTable(database, "R/Brk.dbr", "b");
    database.WriteRecord("R/Pre.dbr", {"Class = LootRandomizerTable", "randomizerName1 = p1",
                                       "randomizerWeight1 = 1", "randomizerName2 = p2",
                                       "randomizerWeight2 = 2"});
    database.WriteRecord("T/Fixed.dbr",
                         {"Class = LootItemTable_FixedWeight", "lootName1 = item.dbr",
                          "lootWeight1 = 1", "lootName2 = other.dbr", "lootWeight2 = 2",
                          "brokenOnly = 100", "bothPrefixSuffix = 30",
                          "brokenRandomizerChance = 100", "brokenRandomizerName1 = R/Brk.dbr",
                          "brokenRandomizerWeight1 = 1", "prefixRandomizerChance = 60",
                          "prefixRandomizerName1 = R/Pre.dbr", "prefixRandomizerWeight1 = 1"});
    // Each draw uses a fresh source so that all three loaders see the same scripted ints.
    const auto Broken = [](LootLoader& loader) {
        ScriptedRandom random;
        // Loader, table, then the randomizer's share: 50 of 130 is the broken share.
        random.ints = {0, 0, 50};
        auto [base, prefix, suffix] = Draw(loader, random);
        EXPECT_EQ(base, "item.dbr");
        return prefix;
    };
    const LoadTable record = Record("n1 = T/Fixed.dbr\nw1 = 1\n");
    LootLoader loader;
    loader.Load(record, "n", "w", 1, 0);
    EXPECT_EQ(Broken(loader), "b");
    // Cutting the broken weight by 100 percent leaves 30, so a roll of 50 lands past every share
    // and gives no affix; SetNoBrokenItems gives the same result.
    loader.SetRandomizerWeightModifiers({0, 0, 0, 0, -100});
    EXPECT_EQ(Broken(loader), "");
    LootLoader noBroken;
    noBroken.Load(record, "n", "w", 1, 0);
    noBroken.SetNoBrokenItems();
    EXPECT_EQ(Broken(noBroken), "");
}

constexpr const char* kCoins = "Records/Items/Coins.dbr";
using Lines = std::vector<std::string>;

class GoldGeneratorTest : public CombatGameFixture {
protected:
    void SetUp() override
    {
        CombatGameFixture::SetUp();
        // A fixed seed keeps the generator's draws the same on every run.
        Game().GetRandomGen().Seed(1234);
    }

    // A generator of the record lines, its chance 0 so that it always drops. Each load writes
    // a record of its own, since records are read once.
    void Load(GoldGenerator& generator, const Lines& lines)
    {
        const std::string record = "Records/Loot/Gold" + std::to_string(++records) + ".dbr";
        database.WriteRecord(record, lines);
        generator.LoadFromDatabase(record);
        generator.SetChance(0.0f);
    }

    // One pile per run, with the coin record as its actor unless coins is false.
    static Lines OnePile(Lines lines, bool coins = true)
    {
        lines.insert(lines.end(), {"goldSplitMin = 1", "goldSplitMax = 1"});
        if (coins)
            lines.push_back(std::string("goldActors = ") + kCoins);
        return lines;
    }

    std::vector<ItemReplicaInfo> Run(const Lines& lines)
    {
        GoldGenerator generator;
        Load(generator, lines);
        std::vector<ItemReplicaInfo> piles;
        generator.RunGenerator(piles);
        return piles;
    }

    int records = 0;
};

// Without an amount equation the amount is 0, so three splits still give no pile.
TEST_F(GoldGeneratorTest, AmountsAreClampedAndZeroDropsNothing)
{
    EXPECT_TRUE(Run({"goldValueMax = 100", "goldSplitMin = 3", "goldSplitMax = 3",
                     std::string("goldActors = ") + kCoins})
                    .empty());
    // The minimum above the maximum: both bounds end at the maximum. Far past any integer, or
    // infinite: saturates, then the clamp; NaN is 0.
    const struct {
        const char* equation;
        const char* bounds[2];
        uint32_t amount;
    } rows[] = {{"5", {"goldValueMin = 50", "goldValueMax = 20"}, 20},
                {"900", {"goldValueMin = 50", "goldValueMax = 20"}, 20},
                {"(99999*99999)*99999", {"goldValueMax = 1000", "# no minimum"}, 1000},
                {"1/0", {"goldValueMax = 1000", "# no minimum"}, 1000}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.equation);
        const auto piles = Run(OnePile(
            {std::string("goldAmountEquation = ") + row.equation, row.bounds[0], row.bounds[1]}));
        ASSERT_EQ(piles.size(), 1u);
        EXPECT_EQ(piles[0].var1, row.amount);
    }
    EXPECT_TRUE(
        Run(OnePile({"goldAmountEquation = 0/0", "goldValueMin = -9", "goldValueMax = 1000"}))
            .empty());
}

// The level 7.9 enters the equation as 7, giving 70 on every run.
TEST_F(GoldGeneratorTest, OnlyTheFirstEquationGivesItsTruncatedValueAndTheChanceGatesAboveZero)
{
    GoldGenerator generator;
    Load(generator, OnePile({"goldAmountEquation = generatorLevel*10", "goldValueMax = 1000"}));
    generator.SetGeneratorLevel(7.9f);
    for (int run = 0; run < 5; ++run) {
        std::vector<ItemReplicaInfo> piles;
        generator.RunGenerator(piles);
        ASSERT_EQ(piles.size(), 1u);
        EXPECT_EQ(piles[0].baseName, kCoins);
        EXPECT_EQ(piles[0].var1, 70u);
    }

    // Loading again with a new record replaces the earlier settings. A tiny positive chance gave
    // no pile in 20 runs, while a negative one dropped like chance 0.
    Load(generator, OnePile({"goldAmountEquation = 10", "goldValueMax = 10"}));
    std::vector<ItemReplicaInfo> piles;
    generator.SetChance(1e-6f);
    for (int run = 0; run < 20; ++run)
        generator.RunGenerator(piles);
    EXPECT_TRUE(piles.empty());
    generator.SetChance(-5.0f);
    generator.RunGenerator(piles);
    EXPECT_EQ(piles.size(), 1u);
}

TEST_F(GoldGeneratorTest, FailuresLogTheirLinesVerbatim)
{
    const auto piles = Run(OnePile({"goldAmountEquation = (1+", "goldAmountEquation2 = 2+*",
                                    "goldValueMin = 8", "goldValueMax = 8"},
                                   false));
    EXPECT_TRUE(piles.empty());
    for (const char* key : {"goldAmountEquation ", "goldAmountEquation2 "})
        EXPECT_EQ(log.Count(Engine::LogData,
                            std::string("-=- GoldGenerator Equation load failure : ") + key),
                  1u)
            << key;
    // Both absent: 0 raised to the minimum, one pile with no actor to show it.
    EXPECT_EQ(log.Count(Engine::LogData, "GoldGenerator:  Unable to resolve gold actor name"), 1u);
}

// The sum lies between the two equations' values, 100 and 500, and the pile count stays within the
// split maximum of 6.
TEST_F(GoldGeneratorTest, TheAmountLiesBetweenTheTwoEquationsInAtMostSixPiles)
{
    const std::vector<ItemReplicaInfo> piles =
        Run({"goldAmountEquation = 100", "goldAmountEquation2 = 500", "goldValueMax = 1000",
             "goldSplitMin = 2", "goldSplitMax = 6", "goldSplitSizeMin = 3",
             "goldActors = Records/Items/Coins.dbr;Records/Items/Pouch.dbr"});
    uint32_t sum = 0;
    for (const ItemReplicaInfo& pile : piles)
        sum += pile.var1;
    EXPECT_GE(sum, 100u);
    EXPECT_LE(sum, 500u);
    EXPECT_LE(piles.size(), 6u);
}

// Splitting 1 gold three ways gives at most three piles summing to 1. Across the 40 seeds the
// first pile is 0 at least once, and an empty pile still counts toward the three.
TEST_F(GoldGeneratorTest, SplitsStayBoundedAddUpAndCountAnEmptyPileAsOne)
{
    GoldGenerator generator;
    Load(generator, {"goldSplitMin = 3", "goldSplitMax = 3", "goldSplitSizeMin = 0"});
    bool sawEmpty = false;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Game().GetRandomGen().Seed(seed);
        std::vector<int32_t> piles;
        generator.SplitGold(1, piles);
        ASSERT_LE(piles.size(), 3u);
        EXPECT_EQ(std::accumulate(piles.begin(), piles.end(), 0), 1);
        sawEmpty = sawEmpty || (!piles.empty() && piles.front() == 0);
    }
    EXPECT_TRUE(sawEmpty);

    // A split count of a million and extreme minimum pile sizes must still give at most kMaxPiles
    // piles, none negative, summing to 1000; the sum is taken in 64 bits.
    for (const char* sizeMin : {"goldSplitSizeMin = 0", "goldSplitSizeMin = -2147483647",
                                "goldSplitSizeMin = 2147483647"}) {
        SCOPED_TRACE(sizeMin);
        Load(generator, {"goldSplitMin = 1000000", "goldSplitMax = 1000000", sizeMin});
        std::vector<int32_t> piles;
        generator.SplitGold(1000, piles);
        EXPECT_LE(piles.size(), static_cast<size_t>(GoldGenerator::kMaxPiles));
        EXPECT_EQ(std::accumulate(piles.begin(), piles.end(), int64_t(0)), 1000);
        for (const int32_t pile : piles)
            EXPECT_GE(pile, 0);
    }
}

} // namespace
} // namespace GAME::Test
