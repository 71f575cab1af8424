/*
 * Test fixture helpers that create AI-driven characters from records written on the fly, stand
 * them at given spots and run one controller update. Boss and Thinking each write a controller
 * record and a creature record, create the creature, add it to the world, mark it alive and call
 * Update(0) on its controller. Bystander and SkillObject make passive companions and skill ids.
 * Saved, Restored and LastWord round-trip a character's saved state as bytes so tests can check
 * its fields and how it reads when cut short.
 */
#pragma once

#include "ai/ControllerMonster.h"
#include "characters/CharacterBio.h"
#include "characters/Monster.h"
#include "characters/TeamManager.h"
#include "core/BinaryWriter.h"
#include "core/UniqueId.h"
#include "engine/BinaryReader.h"
#include "engine/Name.h"
#include "engine/ObjectManager.h"
#include "skills/Skill.h"
#include "tests/ai/AiWorldFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace GAME::Test {

class ScriptedBossFixture : public AiWorldFixture {
protected:
    // Walking, 100 life unless the lines say; a level's id is set before the controller attaches.
    template <typename TController>
    Monster* Boss(const std::string& name, float x, float z,
                  std::initializer_list<std::string> controllerLines,
                  std::initializer_list<std::string> monsterLines = {},
                  const UniqueId& uniqueId = UniqueId())
    {
        // The controller record names only the class and the test's lines; the creature record
        // refers to it by path.
        const std::string controller = "Records/Controllers/" + name + ".dbr";
        database.WriteFile(controller,
                           RecordText(std::string("Class = ") + TController::classInfo.GetName(),
                                      controllerLines));
        // The record's first line of a key counts: the test's lines come before the defaults.
        const std::string record = "Records/Creatures/" + name + ".dbr";
        database.WriteFile(record,
                           RecordText("Class = Monster\ncontroller = " + controller, monsterLines) +
                               "characterLife = 100\nunarmedWalkAnim = Walk\n"
                               "unarmedRunAnim = Run\n");
        // The created monster is owned by the ObjectManager.
        auto* monster = ObjectManager::Instance().CreateObjectFromFile<Monster>(record);
        monster->SetUniqueID(uniqueId);
        TheWorld().AddEntity(monster, WorldAt(Vec3(x, 0, z)), false);
        monster->InitialUpdate();
        // Path position, alive state and speed are all set before the first Update(0), so the
        // controller starts from a living monster standing at (x, z).
        monster->SetPathPosition(At(x, z));
        monster->SetLifeState(LifeState_Alive);
        monster->ForceSpeedUpdate();
        ControllerOf<TController>(*monster).Update(0);
        return monster;
    }

    // Works like Boss for any character and controller class, but here the controller and life
    // lines come first, so the given lines cannot override them.
    template <typename TCharacter, typename TController>
    TCharacter* Thinking(const std::string& name, float x, float z,
                         std::initializer_list<std::string> lines = {})
    {
        const std::string controllerRecord = "Records/Controllers/" + name + ".dbr";
        database.WriteRecord(controllerRecord,
                             {std::string("Class = ") + TController::classInfo.GetName()});
        std::vector<std::string> all{"controller = " + controllerRecord, "characterLife = 100"};
        all.insert(all.end(), lines);
        const std::string path = "Records/Creatures/" + name + ".dbr";
        database.WriteFile(
            path, RecordText(std::string("Class = ") + TCharacter::classInfo.GetName(), all));
        auto* character = ObjectManager::Instance().CreateObjectFromFile<TCharacter>(path);
        TheWorld().AddEntity(character, WorldAt(Vec3(x, 0, z)), false);
        character->InitialUpdate();
        // The bio is updated once before the character is placed and brought to life.
        character->GetCharacterBio().Update(*character, 0);
        Stand(*character, x, z);
        character->SetLifeState(LifeState_Alive);
        ControllerOf(*character).Update(0);
        return character;
    }

    // Makes a monster with 100 life, stands it at its spot, brings it to life and sets its team;
    // no controller update is run.
    Monster* Bystander(const std::string& name, float x, float z, const Team& team)
    {
        Monster* other = Make(name, x, z, {"characterLife = 100"});
        Stand(*other, x, z);
        other->SetLifeState(LifeState_Alive);
        other->GetCharacterBio().Update(*other, 0);
        other->SetTeam(team);
        return other;
    }

    // Creates a plain Skill object and returns only its id, for tests that need the id of a live
    // skill.
    uint32_t SkillObject(const std::string& name)
    {
        const std::string record = "Records/Skills/" + name + ".dbr";
        database.WriteRecord(record, {"Class = Skill"});
        return ObjectManager::Instance().CreateObjectFromFile<Skill>(record)->GetObjectId();
    }

    // Sets both the path position and the world coordinates, so the two agree.
    static void Stand(Character& character, float x, float z)
    {
        character.SetPathPosition(At(x, z));
        TheWorld().SetCoords(&character, WorldAt(Vec3(x, 0, z)));
    }

    static void Event(const Character& character, const char* name)
    {
        ControllerOf(character).HandleEvent(Name::Create(name));
    }

    static std::vector<uint8_t> Saved(const Character& character)
    {
        // Copies only the bytes actually written, up to GetPosition, not the whole buffer that
        // starts at 64 bytes.
        BinaryWriter writer = BinaryWriter::ToMemory(64);
        character.SaveState(writer);
        return std::vector<uint8_t>(writer.GetData(), writer.GetData() + writer.GetPosition());
    }

    // Each call restores into a newly built T and expects RestoreState to report success, even for
    // a cut-short state.
    template <typename T> static std::unique_ptr<T> Restored(const std::vector<uint8_t>& bytes)
    {
        auto restored = std::make_unique<T>();
        BinaryReader reader(bytes.data(), bytes.size());
        EXPECT_TRUE(restored->RestoreState(reader));
        return restored;
    }

    // A state read whole sets the flag; one cut short by the given bytes leaves it unset.
    template <typename T, typename Read>
    static void ExpectOnlyTheWholeStateSetsTheFlag(const std::vector<uint8_t>& state,
                                                   std::ptrdiff_t cut, Read read)
    {
        // Because Restored expects success in both cases, only the flag that read returns can tell
        // the whole state from the cut one.
        EXPECT_TRUE(read(*Restored<T>(state))) << "the whole state";
        EXPECT_FALSE(read(*Restored<T>({state.begin(), state.end() - cut}))) << "a state cut short";
    }

    // Reads a little-endian 32-bit word counted from the end: fromEnd 0 is the last four bytes.
    // For example, with 12 bytes and fromEnd 1, at = 12 - 8 = 4, so bytes 4 to 7 are read. The
    // vector needs at least 4 * (fromEnd + 1) bytes.
    static uint32_t LastWord(const std::vector<uint8_t>& bytes, size_t fromEnd = 0)
    {
        const size_t at = bytes.size() - 4 * (fromEnd + 1);
        return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
               static_cast<uint32_t>(bytes[at + 2]) << 16 |
               static_cast<uint32_t>(bytes[at + 3]) << 24;
    }
};

} // namespace GAME::Test
