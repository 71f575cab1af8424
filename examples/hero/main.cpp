// Plays the sample level's hero on the installed game library as a game of one's own would: he
// heals, takes up a quest, fights a raider, picks up its purse and is saved with his quest; then a
// fresh hero is loaded from that save. The start-up goes in the order it must.
#include "ai/ControllerPlayer.h"
#include "characters/CharacterBio.h"
#include "characters/Monster.h"
#include "characters/Player.h"
#include "core/GameEvents.h"
#include "engine/ABBox.h"
#include "engine/Coords.h"
#include "engine/Database.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/EventManager.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "engine/WorldVec3.h"
#include "game/AnimationMarks.h"
#include "game/EntityFilters.h"
#include "game/GameEngine.h"
#include "game/PlayerSave.h"
#include "items/Item.h"
#include "multiplayer/PlayerManagerClient.h"
#include "quests/Quest.h"
#include "quests/QuestRepository.h"
#include "quests/QuestStep.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace GAME;

constexpr const char* kSettings = "Records/Game/GameEngine.dbr";
// The hero as `gamehost` plays him on its level.
constexpr const char* kHero = "Records/Creatures/PC/HeroBrawler.dbr";
constexpr const char* kRaider = "Records/Creatures/Monster/Jackalman/JackalmanRaider.dbr";
// Its first step is the raider's death, which hands the hero the token "raiderSlain".
constexpr const char* kQuest = "Quests/VillageWatch.qst";
constexpr uint32_t kRegion = 1;
constexpr uint32_t kSeed = 7;
constexpr int kFrameMs = 33;
constexpr int kMostFrames = 3000;

void Show(const char* when, const Player& hero)
{
    std::printf("%s: level %u, life %.0f of %.0f, %u experience, %u money\n", when,
                hero.GetCharLevel(), hero.GetCurrentLife(), hero.GetLifeLimit(),
                hero.GetExperiencePoints(), hero.GetCurrentMoney());
}

void ShowQuest(const Player& hero)
{
    const Quest* quest = QuestRepository::Get().GetQuestByIndex(0);
    int32_t done = 0;
    while (done < quest->GetStepCount() && quest->GetQuestStepAtIndx(done)->IsComplete())
        ++done;
    std::printf("  quest: %d of %d steps done, %s\n", done, quest->GetStepCount(),
                hero.HasToken("raiderSlain") ? "token raiderSlain held" : "no token");
}

// Each frame the engine's (clock, world, deletions), then the game's; until `done` or at most
// `kMostFrames`, each frame after `order`. The frames played.
template <typename Order, typename Done> int Play(Order order, Done done)
{
    int frames = 0;
    for (; frames < kMostFrames && !done(); ++frames) {
        order();
        gEngine->RunFrame(kFrameMs);
        gGameEngine->Update(kFrameMs);
    }
    return frames;
}

// The hero from his record, into the world, as this machine's own player, his attributes up.
Player* MakeHero(World& world)
{
    auto* hero = ObjectManager::Instance().CreateObjectFromFile<Player>(kHero);
    if (hero == nullptr || !world.AddEntity(hero, WorldCoords{kRegion, Coords()}, false))
        return nullptr;
    gGameEngine->GetPlayerManagerClient()->SetMainPlayer(hero->GetObjectId());
    hero->SetIsControllingCharacter(true);
    hero->InitialUpdate();
    hero->GetCharacterBio().Update(*hero, 0);
    return hero;
}

// A click on `target` held down until `done`, as a player's hand would: the hero walks to it
// and attacks it, or picks it up.
template <typename Done> int Hold(Player& hero, const Entity& target, Done done)
{
    const WorldVec3 point = target.GetCoords().GetPosition();
    uint32_t id = target.GetObjectId();
    bool repeat = false;
    return Play(
        [&] {
            hero.GetControllerPlayer()->HandleActionFromMouse(true, false, false, repeat, point,
                                                              id);
            repeat = true;
        },
        done);
}

bool Run(World& world, const std::string& save)
{
    Player* hero = MakeHero(world);
    if (hero == nullptr)
        return false;
    Show("made", *hero);
    // A wound, for the frames to heal.
    hero->GetCharacterBio().SubtractLife(100);
    Show("wounded", *hero);
    // Loaded: the quest opens, then frames.
    gGameEngine->SetGameLoading(false);
    EventManager::Instance().Send("GameEvent_PreRun", GameEvent_PreRun());
    Play([] {}, [frame = 0]() mutable { return ++frame > 300; });
    Show("after 300 frames (10 s)", *hero);

    // A raider six metres off, which the hero fights until it falls.
    auto* raider = ObjectManager::Instance().CreateObjectFromFile<Monster>(kRaider);
    if (raider == nullptr ||
        !world.AddEntity(raider, WorldCoords{kRegion, Coords::FromTranslation({6, 0, 0})}, false))
        return false;
    raider->InitialUpdate();
    raider->GetCharacterBio().Update(*raider, 0);
    Hold(*hero, *raider, [&] { return !raider->IsAlive(); });
    Show(raider->IsAlive() ? "the raider stands" : "the raider slain", *hero);

    // Its purse lies where it fell; the hero bends for it.
    std::vector<Entity*> loot;
    world.GetEntities(loot, FilterGetAllOfKind<Item>());
    if (loot.empty())
        return false;
    const uint32_t purse = loot.front()->GetObjectId();
    Hold(*hero, *loot.front(),
         [&] { return ObjectManager::Instance().GetObject<Item>(purse) == nullptr; });
    Show("purse picked up", *hero);
    ShowQuest(*hero);

    // Saved with his quest, beside the save.
    std::string error;
    PlayerSave saved;
    if (!saved.Save(*hero, save, error)) {
        std::fprintf(stderr, "hero: %s\n", error.c_str());
        return false;
    }
    const std::string file = std::filesystem::path(save).filename().string();
    std::printf("saved: %s, his quests in %s\n", file.c_str(),
                PlayerQuestState::FolderOf(file).c_str());

    // A game of his quest as designed, and a fresh hero loaded from the save into it.
    world.RemoveEntity(hero);
    ObjectManager::Instance().DestroyObjectEx(hero, __FILE__, __LINE__);
    ObjectManager::Instance().ProcessDestroyedObjects();
    QuestRepository::Get().WaitDone();
    QuestRepository::Destroy();
    QuestRepository::Get().Load();
    hero = MakeHero(world);
    PlayerSave loaded;
    if (hero == nullptr || !loaded.Load(*hero, save, error, false)) {
        std::fprintf(stderr, "hero: %s\n", error.c_str());
        return false;
    }
    // His recorded triggers fire again and his rewards are told again, as replays.
    gGameEngine->SuperPreRun();
    Play([] {}, [frame = 0]() mutable { return ++frame > 1; });
    Show("loaded", *hero);
    ShowQuest(*hero);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: hero DATABASE SAVE (the installed share/gamehost/database, "
                             "and the file to save the hero to)\n");
        return 1;
    }
    // 1. The database, before anything reads a record: the game reads its settings from it as
    //    it starts.
    Database& database = ObjectManager::Instance().GetDatabase();
    if (!database.SetRoot(argv[1]) || !database.LoadTableFile(kSettings)) {
        std::fprintf(stderr, "hero: '%s' is no game database\n", argv[1]);
        return 2;
    }
    // 2. Alone: neither server nor client. Chosen before the game starts.
    gEngine->SetNetworkMode(false, false);
    // 3. The game itself; `gGameEngine` stays null when it could not start. Its randomness from
    //    one seed, so that every run plays alike.
    InitializeObjects();
    if (gGameEngine == nullptr) {
        std::fprintf(stderr, "hero: the game did not start\n");
        return 2;
    }
    gGameEngine->SeedRandom(kSeed);
    // 4. A world with one region to stand in, its quest, and the animations' events: the blows
    //    of the hero and of the raider, and the hero's bend for what lies on the ground.
    std::unique_ptr<World> before = gEngine->SetWorld(std::make_unique<World>());
    World& world = *gEngine->GetWorld();
    world.CreateRegion(kRegion, {0, 0, 0}, ABBox({-20, -10, -20}, {20, 10, 20}));
    world.AddQuestFile(kQuest);
    QuestRepository::Get().Load();
    std::vector<GraphicsAnim*> marked = AnimationMarks::MarkCharacter(kHero);
    for (GraphicsAnim* claw : AnimationMarks::MarkCharacter(kRaider))
        marked.push_back(claw);
    // 5. to 7. The hero, his frames, his fight, his save and his load.
    const bool played = Run(world, argv[2]);
    // 8. Everything down again: the objects first, the quests and the world after them.
    ObjectManager::Instance().DestroyAllObjects();
    QuestRepository::Get().WaitDone();
    QuestRepository::Destroy();
    world.ClearQuestFiles();
    AnimationMarks::Unmark(marked);
    gEngine->SetWorld(std::move(before));
    ShutdownObjects();
    return played ? 0 : 2;
}
