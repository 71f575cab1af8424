/*
 * Keeps one registry for the program: the classes each group type accepts, the levels' groups, and
 * each entity's region and position by unique id. AddGroup appends a group under the group-list
 * lock and records its index under every id it lists, so a lookup by id never walks the groups.
 * Destroy empties all four tables under that lock; the affiliation and entity-data calls take no
 * lock.
 */
#include "engine/InstanceGroupManager.h"

#include "core/RTTI_ClassInfo.h"

#include <algorithm>

namespace GAME {

InstanceGroupManager& InstanceGroupManager::Instance()
{
    // A function-local static, built on the first call and shared by every caller afterwards.
    static InstanceGroupManager instance;
    return instance;
}

void InstanceGroupManager::AddGroupAffiliation(const std::string& groupName,
                                               const RTTI_ClassInfo& classInfo)
{
    auto group =
        std::find_if(affiliations.begin(), affiliations.end(),
                     [&](const GroupAffiliation& entry) { return entry.groupName == groupName; });
    if (group == affiliations.end())
        group = affiliations.insert(affiliations.end(), GroupAffiliation{groupName, {}});
    // Classes are compared by value, not by pointer, so a second class info equal to one already
    // held is not added.
    const bool declared =
        std::any_of(group->classes.begin(), group->classes.end(),
                    [&](const RTTI_ClassInfo* known) { return *known == classInfo; });
    if (!declared)
        group->classes.push_back(&classInfo);
}

bool InstanceGroupManager::IsAffiliated(const std::string& groupName,
                                        const RTTI_ClassInfo& classInfo) const
{
    // AddGroupAffiliation keeps one entry per name, so the first match decides; an unknown name
    // gives false.
    for (const GroupAffiliation& group : affiliations) {
        if (group.groupName != groupName)
            continue;
        return std::any_of(
            group.classes.begin(), group.classes.end(),
            [&](const RTTI_ClassInfo* declared) { return classInfo.IsA(*declared); });
    }
    return false;
}

int32_t InstanceGroupManager::AddGroup(const InstanceGroup& group)
{
    CriticalSectionLock hold(groupLock);
    // The index is taken before the push: with 3 groups held, the new group gets index 3.
    const int32_t index = GetNumGroups();
    groups.push_back(group);
    std::vector<UniqueId> ids;
    group.FillIdList(ids);
    for (const UniqueId& id : ids) {
        // Indices stay ascending because each new group's index is larger than any stored before
        // it.
        std::vector<int32_t>& indices = groupsById[id];
        // An id listed twice in one group still names the group once.
        if (indices.empty() || indices.back() != index)
            indices.push_back(index);
    }
    return index;
}

const InstanceGroup* InstanceGroupManager::GetGroup(int32_t index) const
{
    if (index < 0 || index >= GetNumGroups())
        return nullptr;
    return &groups[static_cast<size_t>(index)];
}

void InstanceGroupManager::GetGroupsThatContain(const UniqueId& id,
                                                std::vector<int32_t>& indices) const
{
    indices.clear();
    const auto found = groupsById.find(id);
    if (found != groupsById.end())
        indices = found->second;
}

void InstanceGroupManager::SetEntityData(const UniqueId& id, const EntityData& data)
{
    entityData[id] = data;
}

bool InstanceGroupManager::GetEntityData(const UniqueId& id, EntityData& out) const
{
    const auto found = entityData.find(id);
    if (found == entityData.end())
        return false;
    out = found->second;
    return true;
}

void InstanceGroupManager::Destroy()
{
    CriticalSectionLock hold(groupLock);
    entityData.clear();
    affiliations.clear();
    groups.clear();
    groupsById.clear();
}

} // namespace GAME
