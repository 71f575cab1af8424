#include "engine/Coords.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/InstanceGroup.h"
#include "engine/InstanceGroupManager.h"
#include "engine/LevelFile.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"

#include <chrono>
#include <map>

namespace GAME {

namespace {

constexpr const char* kWorldLevelSource = "Engine/WorldLevel";

bool Refuse(const std::string& problem)
{
    gEngine->Log(Engine::LogData, "%s", problem.c_str());
    return false;
}

WorldCoords PlaceInLevel(const LevelFile::EntityLine& line)
{
    Coords coords = Coords::RotationAboutAxis(line.yawDegrees * 0.017453292f, Vec3(0, 1, 0));
    coords.origin = line.position;
    return WorldCoords(line.regionId, coords);
}

void DestroyAll(const std::vector<Entity*>& entities)
{
    for (Entity* entity : entities)
        ObjectManager::Instance().DestroyObjectEx(entity, kWorldLevelSource, __LINE__);
}

// The level's groups as the game's instance groups, each entity in the one it names.
class LevelGroups {
public:
    explicit LevelGroups(const LevelFile& level) : level(level)
    {
        for (size_t index = 0; index < level.groups.size(); ++index)
            byName.emplace(level.groups[index].name, index);
    }

    // Empty when the entity may stand in the group its line names, else why not.
    std::string Refusal(const LevelFile::EntityLine& line, const Entity& entity) const
    {
        if (line.group.empty())
            return "";
        const auto found = byName.find(line.group);
        if (found == byName.end())
            return "no group " + line.group + " in the level";
        const std::string& type = level.groups[found->second].type;
        if (!InstanceGroupManager::Instance().IsAffiliated(type, *entity.GetClassInfo()))
            return "class " + std::string(entity.GetClassInfo()->GetName()) + " may not join a '" +
                   type + "' group";
        return "";
    }

    // In the level's order, each child known before its parents: a group's children are the
    // groups named above it.
    void Add() const
    {
        std::vector<std::vector<UniqueId>> members(level.groups.size());
        for (const LevelFile::EntityLine& line : level.entities) {
            const auto found = byName.find(line.group);
            if (found != byName.end())
                members[found->second].push_back(line.uniqueId);
        }
        InstanceGroupManager& groups = InstanceGroupManager::Instance();
        std::vector<int32_t> added;
        for (size_t index = 0; index < level.groups.size(); ++index) {
            const LevelFile::GroupLine& line = level.groups[index];
            InstanceGroup group(line.type, line.name, members[index]);
            for (const std::string& child : line.children) {
                const auto found = byName.find(child);
                if (found != byName.end() && found->second < index)
                    group.AddChild(added[found->second]);
            }
            added.push_back(groups.AddGroup(group));
        }
    }

private:
    const LevelFile& level;
    std::map<std::string, size_t, std::less<>> byName;
};

// One line at each interval of wall time a load takes, none for a quick one; and at each entity
// the question whether to go on.
class LoadProgress {
public:
    using Clock = std::chrono::steady_clock;

    LoadProgress(const std::string& name, size_t total, int32_t intervalMs,
                 const std::function<void()>& tend, const std::function<bool()>& stop)
        : name(name), total(total), interval(intervalMs), next(Clock::now() + interval), tend(tend),
          nextTend(Clock::now() + kTend), stop(stop)
    {}

    // False once the load is to stop.
    bool Note(const char* stage, size_t done)
    {
        if (!Tend())
            return false;
        if (now < next)
            return true;
        next = now + interval;
        gEngine->Log(Engine::LogInfo, "%s: %zu of %zu entities %s", name.c_str(), done, total,
                     stage);
        return true;
    }

    // Between the stages told too: no stage of a load at the limit is a silence, nor deaf.
    bool Tend()
    {
        now = Clock::now();
        if (tend && now >= nextTend) {
            tend();
            nextTend = now + kTend;
        }
        return !stop || !stop();
    }

private:
    const std::string& name;
    size_t total;
    static constexpr std::chrono::milliseconds kTend{World::kLoadTendMs};
    std::chrono::milliseconds interval;
    Clock::time_point next;
    const std::function<void()>& tend;
    Clock::time_point nextTend;
    const std::function<bool()>& stop;
    Clock::time_point now;
};

} // namespace

bool World::LoadLevel(const std::string& levelPath, std::vector<uint32_t>* made)
{
    std::string text;
    if (!ObjectManager::Instance().GetDatabase().ReadFile(levelPath, text))
        return Refuse(levelPath + ": the level file cannot be read");
    LevelFile level;
    std::string error;
    if (!LevelFile::Parse(text, levelPath, level, error))
        return Refuse(error);
    return LoadLevel(level, levelPath, made);
}

bool World::LoadLevel(const LevelFile& level, const std::string& levelPath,
                      std::vector<uint32_t>* made,
                      const std::function<size_t(const Entity&)>& alsoMade)
{
    ObjectManager& objects = ObjectManager::Instance();
    for (const LevelFile::RegionLine& region : level.regions) {
        if (GetRegionById(region.id) != nullptr)
            return Refuse(levelPath + ": region " + std::to_string(region.id) + " exists already");
    }
    // What loads as it always has but is likely a mistake is told, each with its line.
    for (const std::string& doubt : level.FindDoubts(levelPath))
        gEngine->Log(Engine::LogData, "%s", doubt.c_str());
    // Every entity is made before any joins the world, so a bad record leaves nothing behind.
    LoadProgress progress(levelPath, level.entities.size(), loadProgressIntervalMs, loadTending,
                          loadStopping);
    std::vector<Entity*> entities;
    const LevelGroups groups(level);
    size_t counted = 0;
    for (const LevelFile::EntityLine& line : level.entities) {
        Entity* entity = objects.CreateObjectFromFile<Entity>(line.record, 0, false);
        if (entity == nullptr) {
            DestroyAll(entities);
            return Refuse(levelPath + ":" + std::to_string(line.line) + ": '" + line.record +
                          "' makes no entity");
        }
        if (const std::string why = groups.Refusal(line, *entity); !why.empty()) {
            entities.push_back(entity);
            DestroyAll(entities);
            return Refuse(levelPath + ":" + std::to_string(line.line) + ": '" + line.record +
                          "': " + why);
        }
        // Known before loading: a spawner finds its editor group by it.
        if (line.hasUniqueId)
            entity->SetUniqueID(line.uniqueId);
        objects.LoadObject(*entity, objects.GetLoadTable(line.record));
        entities.push_back(entity);
        counted += 1 + (alsoMade ? alsoMade(*entity) : 0);
        if (counted > LevelFile::kMaxEntities) {
            DestroyAll(entities);
            return Refuse(levelPath + ":" + std::to_string(line.line) +
                          ": the level makes more than " + std::to_string(LevelFile::kMaxEntities) +
                          " entities, its spawn pools' members counted");
        }
        if (!progress.Note("made", entities.size()))
            return false;
    }
    for (const LevelFile::RegionLine& region : level.regions)
        CreateRegion(region.id, region.offset, region.bounds);
    // The level's unique ids tell where their entities stand, loaded or not (the map); its
    // groups are known before any entity is set up, for a walker gathers its points then.
    for (const LevelFile::EntityLine& line : level.entities) {
        if (line.hasUniqueId)
            InstanceGroupManager::Instance().SetEntityData(line.uniqueId,
                                                           {line.regionId, line.position});
    }
    groups.Add();
    for (size_t index = 0; index < entities.size(); ++index) {
        AddEntity(entities[index], PlaceInLevel(level.entities[index]), true);
        if (!progress.Tend())
            return false;
    }
    for (size_t index = 0; index < entities.size(); ++index) {
        entities[index]->InitialUpdate();
        if (made != nullptr)
            made->push_back(entities[index]->GetObjectId());
        if (!progress.Note("set up", index + 1))
            return false;
    }
    return true;
}

} // namespace GAME
