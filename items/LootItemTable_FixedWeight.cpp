/*
 * Loads a loot table of up to kNumEntries weighted item names and rolls one of them. Load turns
 * the numbered lootName and lootWeight keys into a list of running totals. GetLootName draws
 * against the last total, takes the first entry above the draw and rolls its affixes from the
 * table's own record. OverrideTest instead steps through the same list in order. LoadCumulative
 * and PickCumulative keep no state, so other tables can reuse them.
 */
#include "items/LootItemTable_FixedWeight.h"

#include "core/RandomUniform.h"
#include "items/LootNumberedKeys.h"
#include "items/LootWeights.h"

namespace GAME {

GAME_IMPLEMENT_CLASS(LootItemTable_FixedWeight, LootBase);

LootItemTable_FixedWeight::~LootItemTable_FixedWeight() = default;

const LootNumberedKeys& LootItemTable_FixedWeight::GetKeys()
{
    // Built on first use, so the key strings are not spelled again on each load.
    static const LootNumberedKeys keys("lootName", "lootWeight", kNumEntries);
    return keys;
}

void LootItemTable_FixedWeight::LoadCumulative(const LoadTable& table, std::vector<Entry>& out)
{
    out.clear();
    uint32_t total = 0;
    GetKeys().ForEachEntry(table, [&](std::string&& name, uint32_t weight) {
        // ForEachEntry skips entries without a name or with a weight of 0 or less; for weights 5,
        // 0 and 3 the stored totals are 5 and 8.
        total = AddLootWeight(total, weight);
        out.push_back({total, std::move(name)});
    });
}

const LootItemTable_FixedWeight::Entry*
LootItemTable_FixedWeight::PickCumulative(const std::vector<Entry>& list, RandomUniform& random)
{
    const uint32_t total = list.empty() ? 0 : list.back().cumulativeWeight;
    // With totals 5 and 8, draws 0 to 4 pick the first entry and 5 to 7 the second; a draw not
    // below the last total matches nothing and gives null.
    const int64_t roll = random.IGenerate(0, LootCumulativeBound(total));
    for (const Entry& entry : list) {
        if (entry.cumulativeWeight > roll)
            return &entry;
    }
    return nullptr;
}

void LootItemTable_FixedWeight::Load(const LoadTable& table)
{
    LoadCumulative(table, entries);
    // A reload starts the test cycle again at the first entry.
    overrideIndex = 0;
}

void LootItemTable_FixedWeight::GetLootName(std::string& base, std::string& prefix,
                                            std::string& suffix, RandomUniform& random,
                                            int& /*depth*/)
{
    // An empty table, like a null pick, leaves all three names as they were.
    if (entries.empty())
        return;
    const Entry* picked = PickCumulative(entries, random);
    if (picked == nullptr)
        return;
    base = picked->name;
    RollAffixes(prefix, suffix, random);
}

void LootItemTable_FixedWeight::OverrideTest(std::string& base, std::string& prefix,
                                             std::string& suffix, RandomUniform& random)
{
    NextOverride(entries, overrideIndex, base, prefix, suffix, random);
}

} // namespace GAME
