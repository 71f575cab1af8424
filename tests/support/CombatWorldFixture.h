/*
 * Layers fixtures on GameEngineFixture. CombatGameFixture starts the library in each SetUp.
 * CombatWorldFixture also builds a world owned by the test, held in an optional so that SetUp and
 * TearDown bound its life. Helpers write and spawn records, place characters on a team and check
 * whether an id is still live.
 */
#pragma once

#include "characters/Character.h"
#include "engine/ABBox.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "tests/support/AiScopedWorld.h"
#include "tests/support/GameEngineFixture.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace GAME::Test {

class CombatGameFixture : public GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        // Called with no settings, so no settings record is written.
        Start();
    }
};

// The library started, in a world of the test's own with one region, 200 across and 20 high,
// centred on the origin.
class CombatWorldFixture : public CombatGameFixture {
protected:
    static constexpr uint32_t kRegion = 1;

    void SetUp() override
    {
        CombatGameFixture::SetUp();
        // The world is built only after the library has started.
        fixtureWorld.emplace(10.0f);
    }

    void TearDown() override
    {
        // The objects leave the test's world before it goes.
        CombatGameFixture::TearDown();
        fixtureWorld.reset();
    }

    static GAME::World& TheWorld() { return *gEngine->GetWorld(); }

    // Every position lands in region kRegion, so {5,0,0} becomes WorldVec3(1, {5,0,0}).
    static WorldCoords WorldAt(const Vec3& at) { return WorldCoords(WorldVec3(kRegion, at)); }

    template <typename T>
    T* SpawnAt(const std::string& path, std::initializer_list<std::string> lines,
               const Vec3& position = {0, 0, 0})
    {
        // The record is written first so that creation reads the test's lines. A failed creation
        // returns null and adds nothing to the world.
        database.WriteRecord(path, lines);
        T* object = ObjectManager::Instance().CreateObjectFromFile<T>(path);
        if (object != nullptr)
            TheWorld().AddEntity(object, WorldAt(position), false);
        return object;
    }

    static Character* PlaceCharacter(const Vec3& position, const Team& team)
    {
        // The result is dereferenced without a check, so CreateObject must return a Character
        // here.
        auto* character =
            static_cast<Character*>(ObjectManager::Instance().CreateObject("Character"));
        character->SetTeam(team);
        TheWorld().AddEntity(character, WorldAt(position), true);
        // InitialUpdate runs only after the character has joined the world.
        character->InitialUpdate();
        return character;
    }

    // True while the object manager still holds the id, which lets tests see whether an object was
    // destroyed.
    static bool Exists(uint32_t id) { return ObjectManager::Instance().GetObject(id) != nullptr; }

    std::optional<AiScopedWorld> fixtureWorld;
};

} // namespace GAME::Test
