/*
 * Gives tests fixed record paths and two helpers. WriteSword writes the base sword record with its
 * class and name tag plus any extra lines. Make builds an item from the sword, naming the prefix
 * and suffix by path as asked.
 */
#pragma once

#include "engine/ObjectManager.h"
#include "items/ItemEquipment.h"
#include "tests/support/EngineFixture.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace GAME::Test {

// A sword, its two affixes and the item cost record, each written by the test that needs it.
class EquipmentFixture : public EngineFixture {
protected:
    static constexpr const char* kSword = "Records/Items/Sword.dbr";
    static constexpr const char* kPrefix = "Records/Items/Prefix.dbr";
    static constexpr const char* kSuffix = "Records/Items/Suffix.dbr";
    static constexpr const char* kCost = "Records/Game/ItemCost.dbr";

    void WriteSword(std::initializer_list<std::string> extra = {})
    {
        std::vector<std::string> lines{"Class = WeaponMelee_Sword", "itemNameTag = tagSword"};
        // Extra lines follow the two fixed ones.
        lines.insert(lines.end(), extra);
        database.WriteRecord(kSword, lines);
    }

    ItemEquipment* Make(uint32_t seed, bool prefix = true, bool suffix = true)
    {
        ItemReplicaInfo info;
        info.baseName = kSword;
        // An empty name means the item gets no such affix.
        info.prefixName = prefix ? kPrefix : "";
        info.suffixName = suffix ? kSuffix : "";
        info.seed = seed;
        return DynamicCast<ItemEquipment>(Item::CreateItem(info));
    }
};

} // namespace GAME::Test
