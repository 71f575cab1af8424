/*
 * Gives loot tables their shared defaults, their lookup by record and their affix roll. A record's
 * Class key is checked before anything is made. LootTableCheck then checks the record, and
 * ObjectManager builds the table, which is handed back in a Handle. Destroying the Handle returns
 * the table to ObjectManager instead of deleting it. The name hooks do nothing here; subclasses
 * fill them and call RollAffixes for the prefix and suffix.
 */
#include "items/LootBase.h"

#include "engine/LoadTable.h"
#include "engine/ObjectManager.h"
#include "items/LootItemTableRandomizer.h"
#include "items/LootTableCheck.h"

namespace GAME {

GAME_IMPLEMENT_CLASS(LootBase, Object);

LootBase::~LootBase() = default;

void LootBase::Load(const LoadTable& /*table*/) {}

void LootBase::GetLootName(std::string& /*base*/, std::string& /*prefix*/, std::string& /*suffix*/,
                           RandomUniform& /*random*/, int& /*depth*/)
{}

void LootBase::SetLevel(uint32_t /*parentLevel*/, uint32_t /*averagePlayerLevel*/) {}

void LootBase::OverrideTest(std::string& /*base*/, std::string& /*prefix*/, std::string& /*suffix*/,
                            RandomUniform& /*random*/)
{}

void LootBase::Destroyer::operator()(LootBase* table) const
{
    // A table made by Create through ObjectManager goes back through ObjectManager here.
    ObjectManager::Instance().DestroyObjectEx(table, "Project/Game/LootBase", __LINE__);
}

const LoadTable* LootBase::FindRecord(const std::string& record)
{
    if (record.empty())
        return nullptr;
    const LoadTable* table = ObjectManager::Instance().GetDatabase().FindLoadTable(record);
    if (table == nullptr)
        return nullptr;
    const std::string className = table->GetString("Class");
    const RTTI_ClassInfo* info = Object::classInfo.FindClass(className.c_str());
    // A Class the RTTI does not know, or one not derived from LootBase, such as an item class,
    // gives null, so the record is never built just to be thrown away.
    return info != nullptr && info->IsA(LootBase::classInfo) ? table : nullptr;
}

LootBase::Handle LootBase::Create(const std::string& record)
{
    const LoadTable* table = FindRecord(record);
    if (table == nullptr)
        return Handle();
    // Runs before the table is built; the check only logs and never stops the creation below.
    LootTableCheck::Check(*table);
    return Handle(ObjectManager::Instance().CreateObjectFromFile<LootBase>(record));
}

void LootBase::RollAffixes(std::string& prefix, std::string& suffix, RandomUniform& random,
                           bool overrideTest) const
{
    LootItemTableRandomizer randomizer;
    // The affix settings come from this table's own record name and are loaded again on every
    // roll.
    randomizer.LoadFromDatabase(GetObjectName());
    // The test path ignores the weight modifiers and noBrokenItems set on this table; the normal
    // path applies both before names are picked.
    if (overrideTest) {
        randomizer.OverrideWeightsAndChance();
    } else {
        randomizer.SetWeightModifiers(weightModifiers);
        if (noBrokenItems)
            randomizer.SetNoBrokenItems();
    }
    randomizer.GetRandomizerNames(prefix, suffix, random);
}

} // namespace GAME
