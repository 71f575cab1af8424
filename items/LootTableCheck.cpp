#include "items/LootTableCheck.h"

#include "engine/Engine.h"
#include "engine/LoadTable.h"
#include "engine/ObjectManager.h"
#include "items/LootBase.h"
#include "items/LootItemTable_DynWeight.h"
#include "items/LootItemTable_FixedWeight.h"
#include "items/LootMasterTable.h"
#include "items/LootNumberedKeys.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace GAME {

namespace {

// Deeper than any roll goes (a master table gives up after five), yet a bound on the walk.
constexpr size_t kMaxWalk = 64;

// The records checked while the database keeps its tables: a table it drops and reads again is
// another, and may have changed.
struct Checked {
    uint32_t generation = 0;
    std::unordered_set<const LoadTable*> tables;
};

Checked& GetChecked()
{
    static Checked checked;
    return checked;
}

// One name a table lists: the key it stands under, and whether a roll can pick it.
struct Listed {
    std::string key;
    std::string name;
    bool picked = false;
};

// What a roll of the table can pick, read as the table's own class reads it; false for a class
// whose rolls pick nothing from a list.
bool ListNames(const LoadTable& record, const RTTI_ClassInfo& kind, std::vector<Listed>& out)
{
    if (kind.IsA(LootItemTable_DynWeight::classInfo)) {
        std::vector<std::string> names;
        record.GetStringList("itemNames", names);
        const bool weighted = record.GetFloat("defaultWeight", 0.0f) >= 1.0f;
        for (std::string& name : names)
            out.push_back({"itemNames", std::move(name), weighted});
        return true;
    }
    if (!kind.IsA(LootItemTable_FixedWeight::classInfo) && !kind.IsA(LootMasterTable::classInfo))
        return false;
    LootItemTable_FixedWeight::GetKeys().ForEachNamed(
        record, [&out](const std::string& key, std::string&& name, int32_t weight) {
            out.push_back({key, std::move(name), weight > 0});
        });
    return true;
}

std::string Named(const LoadTable& record)
{
    return "'" + record.GetSourceName() + "'";
}

class Walk {
public:
    explicit Walk(Checked& checked) : checked(checked) {}

    void Visit(const LoadTable& record)
    {
        if (!checked.tables.insert(&record).second)
            return;
        const RTTI_ClassInfo* kind = Object::classInfo.FindClass(record.GetString("Class").c_str());
        std::vector<Listed> names;
        if (kind == nullptr || !ListNames(record, *kind, names))
            return;
        if (std::none_of(names.begin(), names.end(), [](const Listed& one) { return one.picked; }))
            gEngine->Log(Engine::LogData, "Loot table %s can never drop: %s", Named(record).c_str(),
                         kind->IsA(LootItemTable_DynWeight::classInfo)
                             ? "it lists no itemNames, or no defaultWeight of 1 or more"
                             : "no lootName has a lootWeight above 0");
        path.push_back({&record, ""});
        for (const Listed& one : names) {
            const LoadTable* next = one.picked ? LootBase::FindRecord(one.name) : nullptr;
            if (next == nullptr)
                continue;
            path.back().key = one.key;
            const auto back = std::find_if(
                path.begin(), path.end(), [next](const Step& step) { return step.record == next; });
            if (back != path.end())
                TellCircle(back);
            else if (path.size() < kMaxWalk)
                Visit(*next);
        }
        path.pop_back();
    }

private:
    struct Step {
        const LoadTable* record = nullptr;
        std::string key; // under which it names the next
    };

    void TellCircle(std::vector<Step>::const_iterator from) const
    {
        if (from + 1 == path.end()) {
            gEngine->Log(Engine::LogData,
                         "Loot table %s %s names the table itself; a roll along it drops nothing",
                         Named(*from->record).c_str(), from->key.c_str());
            return;
        }
        std::string circle;
        for (auto step = from; step != path.end(); ++step)
            circle += Named(*step->record) + " " + step->key + " -> ";
        gEngine->Log(Engine::LogData,
                     "Loot tables lead back to themselves: %s%s; a roll along them drops nothing",
                     circle.c_str(), Named(*from->record).c_str());
    }

    Checked& checked;
    std::vector<Step> path;
};

} // namespace

void LootTableCheck::Check(const LoadTable& record)
{
    Checked& checked = GetChecked();
    const uint32_t generation = ObjectManager::Instance().GetDatabase().GetGeneration();
    if (checked.generation != generation) {
        checked.tables.clear();
        checked.generation = generation;
    }
    if (checked.tables.count(&record) == 0)
        Walk(checked).Visit(record);
}

} // namespace GAME
