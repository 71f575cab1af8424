/*
 * Fills a character's own attribute store from its record and gives access by type to set, fill or
 * read base values. `Load` clears the store, then loads each group of kinds from one record source
 * before `EndLoad`. Only strength, intelligence, dexterity, life and mana are loaded with `true`.
 */
#include "characters/CharAttributeStore_Bio.h"

#include "characters/CharAttributeVal.h"
#include "engine/Engine.h"

namespace GAME {

void CharAttributeStore_Bio::Load(const LoadTable& record)
{
    Clear();
    const Source source(record);
    LoadAttributes<CharAttributeVal_Strength, CharAttributeVal_Intelligence,
                   CharAttributeVal_Dexterity, CharAttributeVal_Life>(source, 0.0f, true);
    LoadAttributes<CharAttributeVal_LifeRegen>(source, 0.0f, false);
    LoadAttributes<CharAttributeVal_Mana>(source, 0.0f, true);
    LoadAttributes<CharAttributeVal_ManaRegen, CharAttributeVal_AttackSpeed,
                   CharAttributeVal_SpellCastSpeed, CharAttributeVal_RunSpeed,
                   CharAttributeVal_OffensiveAbility, CharAttributeVal_DefensiveAbility>(
        source, 0.0f, false);
    EndLoad();
}

void CharAttributeStore_Bio::SetBaseValue(CharAttributeType type, float value)
{
    CharAttribute* attribute = Find(type);
    if (attribute == nullptr) {
        // An absent type is logged and the store is left as it was.
        gEngine->Log(Engine::LogData,
                     "CharAttributeStore_Bio: Could not find type (%u) to set base values",
                     static_cast<unsigned>(type));
        return;
    }
    attribute->SetBaseValue(value);
}

bool CharAttributeStore_Bio::GiveBaseValueWhereNone(CharAttributeType type, float value)
{
    CharAttribute* attribute = Find(type);
    // False both when the type is absent and when no base value needed filling.
    return attribute != nullptr && attribute->GiveBaseValueWhereNone(value);
}

float CharAttributeStore_Bio::GetBaseValue(CharAttributeType type) const
{
    const CharAttribute* attribute = Find(type);
    // The level 1 value includes any prefix and suffix, and an absent type reads as 0, the same as
    // an attribute worth 0.
    return attribute == nullptr ? 0.0f : attribute->GetValue(1);
}

// A linear scan that returns the first attribute of the type; the pointer stays writable even from
// a const store.
CharAttribute* CharAttributeStore_Bio::Find(CharAttributeType type) const
{
    for (const auto& attribute : GetAttributes()) {
        if (attribute->GetType() == type)
            return attribute.get();
    }
    return nullptr;
}

} // namespace GAME
