// Plays the sample hero for ten seconds of game time on the installed game library, then reads
// him back: what a program of one's own does to start the game, in the order it must.
#include "characters/CharacterBio.h"
#include "characters/Player.h"
#include "engine/ABBox.h"
#include "engine/Coords.h"
#include "engine/Database.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "multiplayer/PlayerManagerClient.h"

#include <cstdio>
#include <memory>

namespace {

constexpr const char* kSettings = "Records/Game/GameEngine.dbr";
constexpr const char* kHero = "Records/Creatures/PC/Hero.dbr";
constexpr uint32_t kRegion = 1;
constexpr int kFrameMs = 33;

void Show(const char* when, const GAME::Player& hero)
{
    std::printf("%s: level %u, life %.0f of %.0f, %u experience, %u money\n", when,
                hero.GetCharLevel(), hero.GetCurrentLife(), hero.GetLifeLimit(),
                hero.GetExperiencePoints(), hero.GetCurrentMoney());
}

} // namespace

int main(int argc, char** argv)
{
    using namespace GAME;
    if (argc != 2) {
        std::fprintf(stderr, "usage: hero DATABASE (the installed share/gamehost/database)\n");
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
    // 3. The game itself; `gGameEngine` stays null when it could not start.
    InitializeObjects();
    if (gGameEngine == nullptr) {
        std::fprintf(stderr, "hero: the game did not start\n");
        return 2;
    }
    // 4. A world with one region to stand in.
    std::unique_ptr<World> before = gEngine->SetWorld(std::make_unique<World>());
    World& world = *gEngine->GetWorld();
    world.CreateRegion(kRegion, {0, 0, 0}, ABBox({-20, -10, -20}, {20, 10, 20}));
    // 5. The hero from his record, into the world, as this machine's own player.
    auto* hero = ObjectManager::Instance().CreateObjectFromFile<Player>(kHero);
    if (hero == nullptr || !world.AddEntity(hero, WorldCoords{kRegion, Coords()}, false)) {
        std::fprintf(stderr, "hero: '%s' makes no hero here\n", kHero);
        ShutdownObjects();
        return 2;
    }
    gGameEngine->GetPlayerManagerClient()->SetMainPlayer(hero->GetObjectId());
    hero->SetIsControllingCharacter(true);
    // 6. His first update, then his attributes brought up: until a frame or this, his life
    //    reads 0.
    hero->InitialUpdate();
    hero->GetCharacterBio().Update(*hero, 0);
    Show("made", *hero);
    // A wound, for the frames to heal.
    hero->GetCharacterBio().SubtractLife(100);
    Show("wounded", *hero);
    // 7. Loaded: then frames, each the engine's (clock, world, deletions) and then the game's.
    gGameEngine->SetGameLoading(false);
    for (int frame = 0; frame < 300; ++frame) {
        gEngine->RunFrame(kFrameMs);
        gGameEngine->Update(kFrameMs);
    }
    // 8. Read back, then everything down again: the objects first, the world after them.
    Show("after 300 frames (10 s)", *hero);
    world.RemoveEntity(hero);
    ObjectManager::Instance().DestroyAllObjects();
    gEngine->SetWorld(std::move(before));
    ShutdownObjects();
    return 0;
}
