/*
 * Owns the game's timed activities in a single instance made on first use. Each install gives the
 * activity an id from a counter, then either queues it as pending or puts it straight into the
 * active list. Each `Update` moves the pending ones to the end of the active list and runs the
 * active ones in order, dropping those that report finished. `Clear`, and the destructor through
 * it, deletes both lists.
 */
#include "game/ActivityManager.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace GAME {

ActivityManager* ActivityManager::instance = nullptr;

ActivityManager& ActivityManager::Get()
{
    if (instance == nullptr)
        instance = new ActivityManager();
    return *instance;
}

void ActivityManager::Destroy()
{
    delete instance;
    instance = nullptr;
}

ActivityManager::~ActivityManager()
{
    Clear();
}

bool ActivityManager::Register(GameActivity* activity)
{
    if (activity == nullptr)
        return false;
    // Pre-increment, so the first id given is 1 and `GetLastId` reads 0 only before any install; a
    // null activity takes no id.
    activity->SetId(++idCounter);
    return true;
}

void ActivityManager::InstallActivity(GameActivity* activity)
{
    if (Register(activity))
        pendingActivities.emplace_back(activity);
}

void ActivityManager::FastInstallActivity(GameActivity* activity)
{
    if (Register(activity))
        activeActivities.emplace_back(activity);
}

void ActivityManager::Update(int ms)
{
    // Taken out first: whatever the activities install while they run waits for the next frame.
    std::vector<std::unique_ptr<GameActivity>> arrived = std::move(pendingActivities);
    // A moved-from vector is left valid but in an unspecified state, so it is emptied here before
    // installs made during this frame append to it.
    pendingActivities.clear();
    activeActivities.insert(activeActivities.end(), std::make_move_iterator(arrived.begin()),
                            std::make_move_iterator(arrived.end()));

    // By index, since a running activity may append to the active vector.
    size_t index = 0;
    while (index < activeActivities.size()) {
        GameActivity& activity = *activeActivities[index];
        activity.Update(ms);
        // Erasing destroys the finished activity through its unique_ptr and shifts the rest down,
        // so the index is not advanced and the survivors keep their order.
        if (activity.IsFinished())
            activeActivities.erase(activeActivities.begin() + static_cast<std::ptrdiff_t>(index));
        else
            ++index;
    }
}

void ActivityManager::Render(GraphicsCanvas& canvas)
{
    for (const std::unique_ptr<GameActivity>& activity : activeActivities)
        activity->Render(canvas);
}

bool ActivityManager::IsActivityActive(uint32_t id) const
{
    return GetActivity(id) != nullptr;
}

GameActivity* ActivityManager::GetActivity(uint32_t id) const
{
    for (const std::unique_ptr<GameActivity>& activity : activeActivities)
        if (activity->GetId() == id)
            return activity.get();
    return nullptr;
}

bool ActivityManager::IsAnyUnderWay(const std::function<bool(const GameActivity&)>& match) const
{
    for (const auto* list : {&activeActivities, &pendingActivities})
        for (const std::unique_ptr<GameActivity>& activity : *list)
            if (match(*activity))
                return true;
    return false;
}

void ActivityManager::Clear()
{
    activeActivities.clear();
    pendingActivities.clear();
}

} // namespace GAME
