/*
 * Tests team relations built by TeamManager::BuildTeam from a major and a minor number, checking
 * each foe and friend rule in both directions. Player-versus-player, held in the engine's shared
 * game info, changes how player teams treat each other, and the foe and friend bitmasks must cover
 * every relation across 7 majors and 12 minors. Further tests cover converting historical team
 * names, TeamManager comparing characters by object id, and the 12-byte raw layout.
 */
#include "characters/Team.h"
#include "characters/TeamManager.h"

#include "characters/Monster.h"
#include "characters/Player.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "tests/support/EngineFixture.h"

#include <array>

namespace GAME {
namespace {

Team Make(uint32_t major, uint32_t minor)
{
    return TeamManager::BuildTeam(major, minor);
}

// Both ways round: every rule must be symmetric.
void ExpectPair(const Team& a, const Team& b, bool foes, bool friends)
{
    EXPECT_EQ(a.IsFoe(b), foes);
    EXPECT_EQ(b.IsFoe(a), foes);
    EXPECT_EQ(a.IsFriend(b), friends);
    EXPECT_EQ(b.IsFriend(a), friends);
}

void ExpectTeam(const Team& team, bool initialized, uint32_t major, uint32_t minor)
{
    EXPECT_EQ(team.IsInitialized(), initialized);
    EXPECT_EQ(team.GetTeamMajor(), major);
    EXPECT_EQ(team.GetTeamMinor(), minor);
}

TEST(Team, MajorsAndMonsterColours)
{
    // Major 0 and major 1 are foes, 0 and 3 are friends, and 2 and 3 are foes. Within major 3,
    // equal minors are friends except minor 1, which is a foe even to itself. Minor 0 is a friend
    // to minor 5 but a foe to minor 1.
    ExpectPair(Make(0, 0), Make(1, 0), true, false); // hostile is checked before friendly
    ExpectPair(Make(0, 0), Make(3, 0), false, true);
    ExpectPair(Make(2, 0), Make(3, 0), true, false);

    ExpectPair(Make(3, 2), Make(3, 2), false, true);
    ExpectPair(Make(3, 2), Make(3, 5), true, false);
    ExpectPair(Make(3, 0), Make(3, 5), false, true);
    ExpectPair(Make(3, 1), Make(3, 0), true, false);
    ExpectPair(Make(3, 1), Make(3, 1), true, false);

    // Major 7 is a foe even to itself, and minors 99 and 100 under major 3 are foes.
    ExpectPair(Make(7, 0), Make(7, 0), true, false);
    ExpectPair(Make(3, 99), Make(3, 100), true, false);
}

// Player-versus-player lives in the engine's game info, shared by every test: put it back.
class TeamPlayers : public ::testing::Test {
protected:
    void TearDown() override { gEngine->GetGameInfo().SetPvP(false); }
};

TEST_F(TeamPlayers, FriendsShareASideFoesNeedPlayerVersusPlayer)
{
    // Within major 2, equal nonzero minors are friends, while minor 0 is neither friend nor foe,
    // even to itself. Different minors become foes only once player-versus-player is on, and minor
    // 0 stays neutral even then.
    ExpectPair(Make(2, 4), Make(2, 4), false, true);
    ExpectPair(Make(2, 0), Make(2, 0), false, false);
    ExpectPair(Make(2, 3), Make(2, 4), false, false);

    gEngine->GetGameInfo().SetPvP(true);
    ExpectPair(Make(2, 3), Make(2, 4), true, false);
    ExpectPair(Make(2, 4), Make(2, 4), false, true);
    ExpectPair(Make(2, 0), Make(2, 4), false, false);
}

TEST_F(TeamPlayers, FoeAndFriendMarksTakeInEveryFoeAndFriend)
{
    for (const bool pvp : {false, true}) {
        gEngine->GetGameInfo().SetPvP(pvp);
        // The index a runs to 7 * 12, so a / 12 covers majors 0 to 6 and a % 12 covers minors 0 to
        // 11. Every foe or friend found must have its world mark set in the matching mask.
        for (uint32_t a = 0; a < 7 * 12; ++a) {
            const Team team = Make(a / 12, a % 12);
            for (uint32_t b = 0; b < 7 * 12; ++b) {
                const Team other = Make(b / 12, b % 12);
                const uint32_t mark = other.GetWorldMark();
                EXPECT_TRUE(!team.IsFoe(other) || (team.GetFoeMarks() & mark) != 0);
                EXPECT_TRUE(!team.IsFriend(other) || (team.GetFriendMarks() & mark) != 0);
            }
        }
    }
    const Team monster = Make(3, 0);
    EXPECT_EQ(monster.GetFoeMarks() & monster.GetWorldMark(), 0u);
}

TEST(TeamHistorical, KnownNamesConvertAndOthersLeaveTheTeamAlone)
{
    Team known;
    known.Set(9, 6);
    // A known major name replaces only the major, so (9, 6) becomes (1, 6). A minor-only name sets
    // minor 8 and marks the team initialized with major 0.
    known.ConvertFromHistoricalTeam("TeamMajor_Hostile", "");
    ExpectTeam(known, true, 1, 6);
    Team minorOnly;
    minorOnly.ConvertFromHistoricalTeam("", "TeamMinorMonster_Violet");
    ExpectTeam(minorOnly, true, 0, 8);

    // The hostile minor unsets the team so that the loader falls back to its kind's default.
    Team hostile;
    hostile.Set(2, 5);
    hostile.ConvertFromHistoricalTeam("TeamMajor_Human", "TeamMinorMonster_Hostile");
    ExpectTeam(hostile, false, 2, 5);

    Team unset;
    unset.ConvertFromHistoricalTeam("", "");
    // Names must match exactly: lower case, or a leading space, converts nothing and leaves the
    // team unset.
    unset.ConvertFromHistoricalTeam("teammajor_monster", "TeamMinorMonster_red");
    unset.ConvertFromHistoricalTeam("TeamMajor_Elf", " TeamMinorMonster_Red");
    ExpectTeam(unset, false, 0, 0);

    Team set;
    set.Set(3, 4);
    // A human minor name leaves a set team unchanged, while a monster minor replaces just the
    // minor.
    set.ConvertFromHistoricalTeam("TeamMajor_Elf", "TeamMinorHuman_Blue");
    ExpectTeam(set, true, 3, 4);
    set.ConvertFromHistoricalTeam("TeamMajor_Elf", "TeamMinorMonster_Violet");
    ExpectTeam(set, true, 3, 8);
}

using TeamManagerTest = GAME::Test::EngineFixture;

TEST_F(TeamManagerTest, CharactersAreComparedById)
{
    // Creates a character of the given class with the given team and returns its id, since
    // TeamManager compares ids, not objects.
    const auto spawn = [](const char* className, const Team& team) {
        auto* made = DynamicCast<Character>(ObjectManager::Instance().CreateObject(className));
        made->SetTeam(team);
        return made->GetObjectId();
    };
    const TeamManager teams;
    const uint32_t player = spawn("Player", TeamManager::DefaultPlayerTeam());
    const uint32_t red = spawn("Monster", Make(3, 2));
    const uint32_t redToo = spawn("Monster", Make(3, 2));
    const uint32_t hostile = spawn("Monster", Make(1, 0));
    EXPECT_TRUE(teams.IsFoe(player, red));
    EXPECT_TRUE(teams.IsFriend(red, redToo));
    EXPECT_TRUE(teams.IsFoe(hostile, red));
    EXPECT_FALSE(teams.IsFoe(hostile, hostile)); // everyone's foe but its own

    const uint32_t marker =
        ObjectManager::Instance().CreateObject("PlayerSpawnPoint")->GetObjectId();
    const uint32_t missing = ObjectManager::Instance().CreateObjectID();
    // A non-character object, an id with no object, and 0 are each neither foe nor friend in
    // either order, and none of them logs anything.
    for (uint32_t other : {marker, missing, 0u}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(teams.IsFoe(hostile, other));
        EXPECT_FALSE(teams.IsFoe(other, hostile));
        EXPECT_FALSE(teams.IsFriend(red, other));
        EXPECT_FALSE(teams.IsFriend(other, red));
    }
    EXPECT_TRUE(log.GetLines().empty());
}

TEST(TeamRaw, WritesTheFlagAsZeroOrOneAndReadsAnyNonZeroByte)
{
    Team team;
    team.Set(0x01020304, 7);
    // The raw layout holds the major as four bytes, least significant first, then the minor the
    // same way. Byte 8 holds the initialized flag as 0 or 1, and bytes 9 to 11 are zero.
    EXPECT_EQ(team.ToRaw(), (std::array<uint8_t, 12>{4, 3, 2, 1, 7, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(Team().ToRaw(), (std::array<uint8_t, 12>{}));

    // When reading, any nonzero flag byte counts as initialized, and bytes 9 to 11 are ignored, so
    // writing back gives 1 and 0. An all-zero array reads as uninitialized.
    const Team seven = Team::FromRaw({2, 0, 0, 0, 1, 0, 0, 0, 7, 0xAA, 0xBB, 0xCC});
    ExpectTeam(seven, true, 2, 1);
    EXPECT_EQ(seven.ToRaw()[8], 1);
    EXPECT_EQ(seven.ToRaw()[9], 0);
    EXPECT_FALSE(Team::FromRaw({}).IsInitialized());
}

} // namespace
} // namespace GAME
