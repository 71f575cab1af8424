/*
 * Loads creature records from the sample database inside this process and checks numbers that
 * combat depends on. Fights picks the records that describe a fighting creature. The first test
 * builds each of those inside HostSamples::InWorld, updates its bio once, and requires positive
 * attack and cast speeds, plus a buff-other animation for healers. The second test walks through
 * difficulties and player counts, checks the balance level the server module derives, and checks
 * the raider's life at that level. Both tests first point the object manager's database at the
 * sample root, which the records are read from.
 */
#include "characters/AnimationSet.h"
#include "characters/Character.h"
#include "characters/Monster.h"
#include "engine/Engine.h"
#include "engine/GameInfo.h"
#include "engine/ObjectManager.h"
#include "game/GameEngine.h"
#include "host/HostSamples.h"
#include "multiplayer/GameEngineServerServicesModule.h"

#include "tests/host/HostRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace GAME::Test {
namespace {

// A record fights only if it names a Class and at least one of an unarmed attack animation, an
// unarmed spell animation or an animation table; a record without a Class never counts.
bool Fights(const LoadTable& record)
{
    if (record.GetString("Class").empty())
        return false;
    for (const char* key :
         {"unarmedAttackAnim1", "unarmedSpellAttackAnim", "charAnimationTableName"})
        if (!record.GetString(key).empty())
            return true;
    return false;
}

// An attack or a cast played at speed 0 never reaches its hit: the creature's blow never lands.
TEST(SampleCreatures, EveryFighterSwingsAndCastsAtAPositiveSpeed)
{
    const std::filesystem::path root = SampleDatabase();
    std::vector<std::string> records;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(root / "Records/Creatures"))
        if (entry.path().extension() == ".dbr")
            records.push_back(entry.path().lexically_relative(root).generic_string());
    // Sorting keeps the order of records and failures fixed, whatever order the file system
    // returns.
    std::sort(records.begin(), records.end());

    ObjectManager& objects = ObjectManager::Instance();
    ASSERT_TRUE(objects.GetDatabase().SetRoot(root.string()));
    std::ostringstream err;
    size_t fighters = 0;
    ASSERT_TRUE(HostSamples::InWorld(err, [&] {
        for (const std::string& path : records) {
            SCOPED_TRACE(path);
            // Records that fail to load or do not fight are skipped, and so are those that do not
            // make a Character below.
            if (!objects.LoadTableFile(path) || !Fights(objects.GetLoadTable(path)))
                continue;
            auto* creature = objects.CreateObjectFromFile<Character>(path);
            if (creature == nullptr)
                continue;
            // One bio update at time 0 comes before the speeds are read.
            creature->GetCharacterBio().Update(*creature, 0);
            EXPECT_GT(creature->GetAttackSpeed(), 0.0f);
            EXPECT_GT(creature->GetSpellCastSpeed(), 0.0f);
            // A healer with no animation for his touch never starts it.
            if (!objects.GetLoadTable(path).GetString("healSkillName").empty()) {
                EXPECT_TRUE(creature->CanPlayAnimation(AnimationSet_BuffOther));
            }
            ++fighters;
        }
        return true;
    })) << err.str();
    // At least 30 fighters must have been checked, so an empty folder or a loader that skips every
    // record cannot pass.
    EXPECT_GE(fighters, 30u);
}

// Each difficulty has six levels of its own, seven players meet six's, and a lone hero at Epic or
// Legendary meets that difficulty's own, as does a game with no player yet.
TEST(SampleCreatures, TheRaidersLifeFollowsThePlayersWithinEachDifficulty)
{
    ASSERT_TRUE(ObjectManager::Instance().GetDatabase().SetRoot(SampleDatabase()));
    // Each row holds a difficulty, a player count, the expected level and the expected life. The
    // levels follow difficulty × 6 plus the players, held between 1 and 6. For example, difficulty
    // 1 with 3 players gives 6 + 3 = 9, 7 players are held to 6 and give 12, and 0 players give 7,
    // like one.
    const struct Row {
        uint32_t difficulty;
        size_t players;
        int32_t level;
        float life;
    } rows[] = {{0, 1, 1, 120.0f},   {0, 3, 3, 144.0f},  {0, 7, 6, 180.0f},  {1, 0, 7, 600.0f},
                {1, 1, 7, 600.0f},   {1, 3, 9, 696.0f},  {1, 7, 12, 840.0f}, {2, 1, 13, 1536.0f},
                {2, 3, 15, 1728.0f}, {2, 7, 18, 2016.0f}};
    std::ostringstream err;
    ASSERT_TRUE(HostSamples::InWorld(err, [&] {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(row.difficulty) + " " + std::to_string(row.players));
            // The difficulty is set before the level is derived and the raider is made, so both
            // see it.
            gEngine->GetGameInfo().SetDifficulty(row.difficulty);
            const int32_t level =
                GameEngineServerServicesModule::BalanceLevel(row.players, row.difficulty);
            EXPECT_EQ(level, row.level);
            // The derived level becomes the game's balance level, and the raider made next is
            // expected to have the row's life at that level.
            gGameEngine->SetGameBalanceLevel(level);
            auto* raider = ObjectManager::Instance().CreateObjectFromFile<Monster>(
                "Records/Creatures/Monster/Village/JackalmanRaider.dbr");
            // Returning false ends the lambda at once and skips the remaining rows.
            if (raider == nullptr)
                return false;
            raider->InitialUpdate();
            raider->GetCharacterBio().Update(*raider, 0);
            EXPECT_EQ(raider->GetCurrentLife(), row.life);
        }
        // The difficulty goes back to 0, so later tests in this process do not inherit the last
        // row's 2.
        gEngine->GetGameInfo().SetDifficulty(0);
        return true;
    })) << err.str();
}

} // namespace
} // namespace GAME::Test
