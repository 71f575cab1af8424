/*
 * Rolls one merchant category's stock. Refresh reads a count range and a loot table name from the
 * market record through the subclass hooks and draws that many items into pendingItems through
 * LoadItem. UploadItems then queues them on the owning market client and empties the list. The
 * keyed subclass builds its record keys from a kind name, and the static variant queues its items
 * as static goods instead.
 */
#include "items/MarketMiniMart.h"

#include "core/RandomUniform.h"
#include "engine/Engine.h"
#include "engine/LoadTable.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "items/LootBase.h"
#include "items/MarketClient.h"
#include "items/MarketMisc.h"

namespace GAME {

// A hub-less caller (a tool) still rolls in the usual range.
uint32_t MarketMiniMart::DrawItemSeed(RandomUniform& rng)
{
    int low = 1;
    int high = 32767;
    if (gGameEngine != nullptr) {
        low = static_cast<int>(gGameEngine->GetRandomSeedMinimum());
        high = static_cast<int>(gGameEngine->GetRandomSeedMaximum());
    }
    return static_cast<uint32_t>(rng.IGenerate(low, high));
}

const LoadTable& LoadMarketRecord(const std::string& name)
{
    ObjectManager& objects = ObjectManager::Instance();
    if (!name.empty())
        objects.LoadTableFile(name);
    return objects.GetLoadTable(name);
}

void MarketMiniMart::Refresh(const LoadTable& marketRecord, uint32_t bracket, RandomUniform& rng)
{
    // The count is drawn before the table is looked up, so a record with no table still takes this
    // draw; missing keys give a draw in 0..0.
    int32_t count = rng.IGenerate(GetNumItemsMin(marketRecord), GetNumItemsMax(marketRecord));
    // A clamp, not a rejection: the log names the category and the record, and 600 items are still
    // rolled.
    if (count > kMaxItems) {
        gEngine->Log(Engine::LogData, "Market category %d of %s asks for %d items; %d are listed",
                     static_cast<int>(GetMarketType()), marketRecord.GetSourceName().c_str(), count,
                     kMaxItems);
        count = kMaxItems;
    }
    const std::string tableName = GetTableName(marketRecord, bracket);
    if (!tableName.empty()) {
        if (LootBase::Handle table = LootBase::Create(tableName)) {
            table->SetNoBrokenItems(true);
            // Both level bounds are the bracket, so every item rolls at exactly that bracket's
            // level.
            table->SetLevel(bracket, bracket);
            for (int32_t i = 0; i < count; ++i)
                LoadItem(table.get(), rng);
        }
    }
    UploadItems();
}

void MarketMiniMart::LoadItem(LootBase* table, RandomUniform& rng)
{
    // One record and one depth for every try: a try that picks no affix keeps the one before.
    ItemReplicaInfo item;
    int depth = kLootDepth;
    for (int attempt = 0; attempt < kLoadTries; ++attempt) {
        table->GetLootName(item.baseName, item.prefixName, item.suffixName, rng, depth);
        // A repeat of an item already pending spends its draws and tries again, so five repeats in
        // a row add nothing.
        if (!IsUnique(item.baseName, item.prefixName, item.suffixName))
            continue;
        // An empty base name ends the tries without an item, and only an item that is added draws
        // a seed.
        if (!item.baseName.empty()) {
            item.seed = DrawItemSeed(rng);
            pendingItems.push_back(item);
        }
        return;
    }
}

bool MarketMiniMart::IsUnique(const std::string& base, const std::string& prefix,
                              const std::string& suffix) const
{
    for (const ItemReplicaInfo& item : pendingItems) {
        if (item.baseName == base && item.prefixName == prefix && item.suffixName == suffix)
            return false;
    }
    return true;
}

void MarketMiniMart::UploadItems()
{
    if (market != nullptr) {
        for (const ItemReplicaInfo& item : pendingItems)
            market->QueueMiniMartItem(GetMarketType(), item);
    }
    // Clearing here means duplicates are checked only within one Refresh, and items rolled with no
    // market set are dropped.
    pendingItems.clear();
}

void MarketMisc_Static::UploadItems()
{
    if (market != nullptr) {
        for (const ItemReplicaInfo& item : pendingItems)
            market->QueueStaticItem(GetMarketType(), item);
    }
    pendingItems.clear();
}

// With kind "Ring" the keys become "marketNumRingMin" and "marketNumRingMax", and the table prefix
// becomes "marketRingTable".
MarketMiniMart_Keyed::MarketMiniMart_Keyed(const char* kind, Market_TypeEnum type)
    : minKey(std::string("marketNum") + kind + "Min"),
      maxKey(std::string("marketNum") + kind + "Max"),
      tablePrefix(std::string("market") + kind + "Table"), type(type)
{}

int32_t MarketMiniMart_Keyed::GetNumItemsMin(const LoadTable& marketRecord) const
{
    return marketRecord.GetInt(minKey.c_str(), 0);
}

int32_t MarketMiniMart_Keyed::GetNumItemsMax(const LoadTable& marketRecord) const
{
    return marketRecord.GetInt(maxKey.c_str(), 0);
}

std::string MarketMiniMart_Keyed::GetTableName(const LoadTable& marketRecord,
                                               uint32_t bracket) const
{
    // Bracket 2 with prefix "marketRingTable" reads "marketRingTable2"; a missing key gives an
    // empty name, so Refresh rolls nothing.
    const std::string key = tablePrefix + std::to_string(bracket);
    return marketRecord.GetString(key.c_str(), "");
}

} // namespace GAME
