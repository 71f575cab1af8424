/*
 * Works out one attribute's value from per-level base values read from a record plus single prefix
 * and suffix values read from affix tables, which a random source may jitter when they are loaded.
 * `GetValue` joins the three, and the text, cost and level-compare paths all read through it
 * rather than through the fields. Base values can later be replaced, filled, jittered or scaled in
 * place; jitter and scale pass to shared helpers.
 */
#include "characters/CharAttribute.h"

#include "core/AttributeRolls.h"
#include "core/Helpers.h"
#include "core/RandomUniform.h"
#include "engine/LoadTable.h"
#include "engine/LocalizationManager.h"

namespace GAME {

CharAttribute::CharAttribute(CharAttributeType type, const char* recordKey, const char* textTag)
    : type(type), recordKey(recordKey), textTag(textTag)
{}

float CharAttribute::GetValue(uint32_t level) const
{
    if (level == 0)
        return 0.0f;
    // Levels count from 1 and stop at the last base value: level 3 with two base values reads
    // `baseValues[1]`. With no base values only the prefix and suffix remain, but level 0 still
    // answers 0 before they are added.
    const float base =
        baseValues.empty() ? 0.0f : baseValues[Min<size_t>(level, baseValues.size()) - 1];
    return base + prefixValue + suffixValue;
}

bool CharAttribute::IsNotEmpty() const
{
    return !baseValues.empty() || prefixValue != 0.0f || suffixValue != 0.0f;
}

void CharAttribute::LoadBaseTable(const LoadTable& table)
{
    table.GetFloatList(recordKey, baseValues);
    // Designers write a lone 0 to mean "not given".
    if (baseValues.size() == 1 && baseValues[0] == 0.0f)
        baseValues.clear();
}

void CharAttribute::LoadPrefixTable(const LoadTable& table, RandomUniform* random)
{
    prefixValue = LoadAffixValue(table, random);
}

void CharAttribute::LoadSuffixTable(const LoadTable& table, RandomUniform* random)
{
    suffixValue = LoadAffixValue(table, random);
}

float CharAttribute::LoadAffixValue(const LoadTable& table, RandomUniform* random) const
{
    const float value = table.GetFloat(recordKey, 0.0f);
    // Nothing rolls a value that is not there, so its spread is not even looked up.
    if (random == nullptr || value == 0.0f)
        return value;
    // The spread comes from the table's "lootRandomizerJitter" key, and is 0 when the table lacks
    // it.
    return Jitter(value, table.GetFloat("lootRandomizerJitter", 0.0f), *random);
}

void CharAttribute::CreateText(uint32_t level, std::vector<std::wstring>& /*headerLines*/,
                               std::vector<std::wstring>& lines) const
{
    const float value = GetValue(level);
    if (value != 0.0f)
        lines.push_back(
            LocalizationManager::Instance().Format(textTag, static_cast<double>(value)));
}

void CharAttribute::CreateNextText(uint32_t level, uint32_t nextLevel,
                                   std::vector<std::wstring>& /*headerLines*/,
                                   std::vector<std::wstring>& lines) const
{
    const float next = GetValue(nextLevel);
    // A line appears only when the value differs between the two levels, and it shows the value at
    // `nextLevel`.
    if (next != GetValue(level))
        lines.push_back(LocalizationManager::Instance().Format(textTag, static_cast<double>(next)));
}

void CharAttribute::SetBaseValue(float value)
{
    // Every level now reads `value`, and the item's prefix and suffix no longer add to it.
    baseValues.assign(1, value);
    prefixValue = 0.0f;
    suffixValue = 0.0f;
}

bool CharAttribute::GiveBaseValueWhereNone(float value)
{
    // The empty case gets one 0 entry so the loop below fills it; `!(base > 0.0f)` also catches
    // negatives and NaN.
    if (baseValues.empty())
        baseValues.push_back(0.0f);
    bool given = false;
    for (float& base : baseValues) {
        if (!(base > 0.0f)) {
            base = value;
            given = true;
        }
    }
    return given;
}

void CharAttribute::AddJitter(float percent, RandomUniform* random)
{
    // A percent that is 0, negative or NaN, or no random source, leaves the values as they are.
    // Only base values jitter, never the prefix or suffix.
    if (!(percent > 0.0f) || random == nullptr)
        return;
    // Above 50 is cut down, so 80 jitters as 50.
    const float clamped = Clamp(percent, 0.0f, 50.0f);
    for (float& value : baseValues)
        value = Jitter(value, clamped, *random);
}

void CharAttribute::ScaleAttribute(float percent)
{
    // 0 scales nothing; any other percent reaches base, prefix and suffix alike.
    if (percent == 0.0f)
        return;
    for (float& value : baseValues)
        value = Scale(value, percent);
    prefixValue = Scale(prefixValue, percent);
    suffixValue = Scale(suffixValue, percent);
}

float CharAttribute::Jitter(float value, float percent, RandomUniform& random)
{
    return JitterAttributeValue(value, percent, random);
}

float CharAttribute::Scale(float value, float percent)
{
    return ScaleAttributeValue(value, percent);
}

void CharAttribute::AddCost(float& sum, int32_t& count) const
{
    // Level 1 includes the prefix and suffix, so an attribute given only by an affix still counts.
    const float value = GetValue(1);
    if (value == 0.0f)
        return;
    sum += value;
    ++count;
}

} // namespace GAME
