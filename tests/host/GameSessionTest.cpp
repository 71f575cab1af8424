/*
 * Checks whole game sessions run through the gamehost program and the player save code behind
 * them. RunSample and Host start the host against the sample database; the fixtures instead build
 * heroes in this process with ObjectManager and load and save them through PlayerSaveFile and
 * PlayerSave. Damaged or out-of-range saves must be refused or clamped with exact one-line
 * messages and leave the file's bytes as they were. Save locks ('.lock' beside a save) must keep
 * two runs from overwriting each other, and the '.quests' folder beside a save must stay in step
 * with it. ProgramSaveTest swaps in a world of one region and restores the previous one in
 * TearDown.
 */
#include "characters/Player.h"
#include "engine/ABBox.h"
#include "engine/ByteOrder.h"
#include "engine/Coords.h"
#include "engine/FileSystem.h"
#include "engine/IOStreamRead.h"
#include "engine/ObjectManager.h"
#include "engine/SaveLock.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/PlayerSave.h"
#include "game/PlayerSaveFile.h"
#include "host/GameHost.h"
#include "host/route/LevelPlay.h"
#include "items/HotSlotOption.h"
#include "items/PlayerHotSlotCtrl.h"
#include "quests/Quest.h"
#include "quests/QuestRepository.h"
#include "quests/QuestStep.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "tests/host/HostRun.h"
#include "tests/support/GameEngineFixture.h"
#include "tests/support/SampleDatabase.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace GAME::Test {
namespace {

// Character record handed to the host as --player.
const char* const kHero = "Records/Creatures/PC/Hero.dbr";

// A socket bound at `path`, left standing once closed: a name no read can open.
void BindSocket(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating NUL, hence strictly less than its size.
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // bind creates the socket file at path; closing the descriptor leaves that file behind, so
    // later code finds a socket where a save would stand.
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    close(fd);
}

TEST(GameSession, EveryRoleRunsAndShutsDownCleanly)
{
    // Each role must exit 0, reach the session summary and log nothing at level 2; printing
    // run.err on failure shows the offending lines.
    for (const char* role : {"single", "server", "client"}) {
        SCOPED_TRACE(role);
        const HostRun run = RunSample({"--role", role, "--frames", "1000"});
        EXPECT_EQ(run.status, 0);
        EXPECT_THAT(run.out, HasSubstr("session ended:"));
        EXPECT_EQ(LinesStarting(run.err, "[log 2]"), "") << run.err;
    }
}

TEST(GameSession, PacketsAreNamedByTheirClassAndTheFooterComesOnce)
{
    const HostRun run = RunSample({"--role", "server", "--frames", "40"});
    EXPECT_EQ(run.status, 0);
    const std::string& out = run.out;
    // The heartbeat sent on frame 34 of this run is named by its class with direction and size;
    // the raw 'Packet type' form must not appear.
    EXPECT_THAT(out, HasSubstr("\nframe 34: AllPlayersHeartbeatPacket (send, 12 bytes)\n"));
    EXPECT_THAT(out, Not(HasSubstr("Packet type")));
    // The session summary is followed at once by the database report, and the objects line appears
    // once, so the footer is printed a single time.
    EXPECT_THAT(out, HasSubstr("\nsession ended: 0 messages to the player, 1 packets sent\n"
                               "database: "));
    EXPECT_EQ(Occurrences(out, "\nobjects: "), 1u);
}

TEST(GameSession, ADamagedSaveStopsTheSessionAndIsLeftAsItWas)
{
    TempDatabase folder;
    const std::string path = folder.GetRoot() + "/hero.chr";
    // The first run writes a sound save; its bytes are turned into text with Describe, one 'uint
    // size = 0' is replaced with the largest uint, and ParseText turns the text back into bytes.
    ASSERT_EQ(RunSample({"--role", "single", "--player", kHero, "--save", path}).status, 0);
    const std::string bytes = ReadBytes(path);
    std::string text;
    ASSERT_TRUE(IOStreamRead::Describe(std::vector<uint8_t>(bytes.begin(), bytes.end()), text));
    const size_t at = text.find("uint size = 0\n");
    ASSERT_NE(at, std::string::npos);
    // 13 is the length of 'uint size = 0' without its newline, so the newline stays in place.
    text.replace(at, 13, "uint size = 4294967295");
    std::vector<uint8_t> parsed;
    ASSERT_TRUE(IOStreamRead::ParseText(text, parsed));
    const std::string damaged(parsed.begin(), parsed.end());
    folder.WriteFile("hero.chr", damaged);
    ExpectFailure(
        RunSample({"--role", "single", "--player", kHero, "--load", path, "--save", path,
                   "--frames", "5"}),
        2,
        "gamehost: save file '" + path + "' is damaged: at byte " +
            std::to_string(damaged.find(std::string("size\xff\xff\xff\xff")) - 3) +
            ", a sack holds 4294967295 items, more than 65536; no player was loaded from it\n");
    // The load is refused before the run's --save, so the file keeps exactly the damaged bytes.
    EXPECT_EQ(ReadBytes(path), damaged);
    // A record that exists but is not a character must also stop the run, in a single gamehost
    // line.
    const HostRun notAPlayer =
        RunSample({"--role", "single", "--player", "Records/Game/GameEngine.dbr"});
    EXPECT_EQ(notAPlayer.status, 2);
    const std::string line = LinesStarting(notAPlayer.err, "gamehost: ");
    EXPECT_THAT(line,
                StartsWith("gamehost: sample character record 'Records/Game/GameEngine.dbr'"));
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
}

TEST(TravelReport, TeleportRespawnAndPortalEndWhereSent)
{
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> lines;
    } rows[] = {
        {"teleport",
         {"--frames", "200", "--teleport", "1005,0,5"},
         {"frame 10: teleport of player 5 from region 1 (0.00, 0.00, 0.00) to 1005,0,5",
          "frame 193: teleport finished, player at region 2 (5.00, 0.00, 5.00), needs sleep 0"}},
        {"respawn",
         {"--frames", "120", "--respawn"},
         {"frame 10: respawn of player 5 at region 1 (0.00, 0.00, 0.00)",
          "frame 103: respawn finished, player at region 1 (0.00, 0.00, 0.00), needs sleep 0"}},
        {"portal",
         {"--frames", "12", "--portal", "--answer", "no"},
         {"frame 5: portal asked for by player 5",
          "frame 10: portal asked for by player 5, who owns one",
          "frame 10: dialog \"tagPortalDialog\" answered no"}},
    };
    // Each row runs a single-player session with one travel option added; frames and positions are
    // matched exactly, so a change in travel timing or in the sample world shows here.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args{"--player", kHero, "--role", "single"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const HostRun run = RunSample(args);
        ASSERT_EQ(run.status, 0) << run.err;
        for (const std::string& line : row.lines)
            EXPECT_THAT(run.out, HasSubstr(line + '\n')) << line;
    }
}

class PlayerSaveFileTest : public GameEngineFixture {
protected:
    void SetUp() override
    {
        // The fixture's own SetUp comes first, then Start; folder gives each test a temporary
        // place for save files.
        GameEngineFixture::SetUp();
        Start();
    }

    TempDatabase folder;
};

TEST_F(PlayerSaveFileTest, ABadFileIsRefusedInOneLineAndLeftAsItWas)
{
    // A default Player is saved to get well-formed bytes; each row below writes an altered copy,
    // and Load must fail with one message and leave the file as it was written.
    Player saved;
    std::string error;
    const std::string path = folder.GetRoot() + "/cut.chr";
    ASSERT_TRUE(PlayerSaveFile::Save(saved, path, error));
    const std::string whole = ReadBytes(path);
    Player loaded;
    const std::string damaged = "save file '" + path + "' is damaged: ";
    const std::string notLoaded = "; no player was loaded from it";
    // Returns the whole file with the single byte at `at` replaced.
    const auto changed = [&whole](size_t at, char to) {
        std::string bytes = whole;
        bytes[at] = to;
        return bytes;
    };
    const size_t money = whole.find("money");
    ASSERT_NE(money, std::string::npos);
    // Errors on the money field are reported 3 bytes before its name.
    const std::string at = "at byte " + std::to_string(money - 3) + ", ";
    // The first 8 bytes form the stream header; one row writes them alone, another adds 5 bytes of
    // what follows.
    const std::string header = whole.substr(0, 8);
    // The player's own block follows the header and "playerVersion" (3 + 13 + 4 bytes).
    const size_t block = 28;
    // A little-endian 32-bit length is read one byte into the block; block + 6 + that length is
    // where the file is cut for the 'where a block belongs' row.
    const size_t afterBlock =
        block + 6 + LoadLittleEndian32(reinterpret_cast<const uint8_t*>(whole.data()) + block + 1);
    // His name's count of characters, past every byte there is.
    const size_t name = whole.find("myPlayerName") + 12;
    std::string longName = whole;
    // Overwrites the four count bytes that follow the name.
    longName.replace(name, 4, "\xff\xff\xff\x7f");
    const struct {
        std::string bytes, refused;
    } headers[] = {
        {whole.substr(0, whole.size() - 1), "it ends at " + std::to_string(whole.size() - 1) +
                                                " bytes, inside a block that runs to " +
                                                std::to_string(whole.size())},
        {changed(money + 1, 'O'), at + "'mOney' stands where 'money' belongs"},
        {changed(money - 3, char(whole[money - 3] ^ 0x02)),
         at + "'money' holds another kind of value"},
        {"not a save", "at byte 0, 'not ' stands where the stream's mark 'GSTR' belongs"},
        {"GS\x01R" + whole.substr(4),
         "at byte 2, 'GS\\x01R' stands where the stream's mark " + std::string("'GSTR' belongs")},
        {"GST", "it ends at 3 bytes, short of its 8-byte header"},
        {"", "it ends at 0 bytes, short of its 8-byte header"},
        {"GSTR" + std::string("\x01\x00\x01\x00", 4) + whole.substr(8),
         "at byte 6, format 65537 stands where this game's format 1 belongs"},
        {header, "it ends at 8 bytes, where 'playerVersion' belongs"},
        {header + whole.substr(8, 5), "it ends at 13 bytes, where 'playerVersion' belongs"},
        {whole.substr(0, afterBlock),
         "it ends at " + std::to_string(afterBlock) + " bytes, where a block belongs"},
        {changed(block, 'x'), "at byte 28, no block begins where one belongs"},
        {longName,
         "at byte " + std::to_string(name + 4) + ", a value runs past the end of its block"},
    };
    for (const auto& row : headers) {
        SCOPED_TRACE(row.refused);
        folder.WriteFile("cut.chr", row.bytes);
        EXPECT_FALSE(PlayerSaveFile::Load(loaded, path, error));
        EXPECT_EQ(error, damaged + row.refused + notLoaded);
        EXPECT_EQ(ReadBytes(path), row.bytes);
    }
    // A missing file gets neither the 'is damaged' wording nor the 'no player was loaded' ending.
    EXPECT_FALSE(PlayerSaveFile::Load(loaded, folder.GetRoot() + "/absent.chr", error));
    EXPECT_EQ(error, "save file '" + folder.GetRoot() + "/absent.chr' does not exist");
}

// Top level 50, whose experience begins at 612,500.
class DamagedSaveTest : public PlayerSaveFileTest {
protected:
    // Records written by SetUp into the fixture's database.
    static constexpr const char* kRecord = "Records/Hero.dbr";
    static constexpr const char* kSkill = "Records/Skills/Tough.dbr";

    void SetUp() override
    {
        PlayerSaveFileTest::SetUp();
        // Base attributes 51, 52, 53, life 300 and mana 150 are all different, so each case below
        // can tell which saved value was kept.
        database.WriteRecord(kRecord, {"Class = Player", "levelFileName = Records/Levels.dbr",
                                       "characterStrength = 51", "characterDexterity = 52",
                                       "characterIntelligence = 53", "characterLife = 300",
                                       "characterMana = 150", "skillTree1 = Records/Tree.dbr"});
        // Level 50 begins where the equation gives level 49: (49·50)·250 = 612,500, the top
        // experience the cases below expect.
        database.WriteRecord("Records/Levels.dbr",
                             {"experienceLevelEquation = ((playerLevel*(playerLevel+1))*250)",
                              "maxPlayerLevel = 50"});
        database.WriteRecord("Records/Tree.dbr",
                             {std::string("skillName1 = ") + kSkill, "skillLevel1 = 1"});
        // Max level 8 but ultimate 10; saved skill levels below are held within 0 to 10.
        database.WriteRecord(
            kSkill, {"Class = Skill_Passive", "skillMaxLevel = 8", "skillUltimateLevel = 10"});
    }

    Player* MakeHero() { return ObjectManager::Instance().CreateObjectFromFile<Player>(kRecord); }

    // Saves the hero and returns the Describe text of the file, which LoadEdited edits.
    std::string SavedText(Player& hero)
    {
        std::string error;
        const std::string path = folder.GetRoot() + "/text.chr";
        EXPECT_TRUE(PlayerSaveFile::Save(hero, path, error)) << error;
        const std::string bytes = ReadBytes(path);
        std::string text;
        EXPECT_TRUE(IOStreamRead::Describe(std::vector<uint8_t>(bytes.begin(), bytes.end()), text));
        return text;
    }

    // Replaces the first occurrence of from with to, turns the text back into bytes, writes
    // edited.chr and loads it into a newly made hero; path is set to that file, and the result is
    // null if the hero cannot be made or Load refuses.
    Player* LoadEdited(std::string text, const std::string& from, const std::string& to,
                       std::string& path)
    {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        // If from is not found the expectation has already failed, and the text is parsed
        // unchanged.
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(IOStreamRead::ParseText(text, bytes));
        folder.WriteFile("edited.chr", std::string(bytes.begin(), bytes.end()));
        path = folder.GetRoot() + "/edited.chr";
        Player* hero = MakeHero();
        std::string error;
        return hero != nullptr && PlayerSaveFile::Load(*hero, path, error) ? hero : nullptr;
    }
};

TEST_F(DamagedSaveTest, EachNumberOutsideItsRangeIsHeldWithItsLine)
{
    const std::string text = SavedText(*MakeHero());
    // Gives a getter that updates the hero's bio before reading one base attribute from it.
    const auto base = [](CharAttributeType type) {
        return [type](Player& hero) {
            hero.GetCharacterBio().Update(hero, 0);
            return static_cast<double>(hero.GetCharacterBio().GetBaseCharAttribute(type));
        };
    };
    const auto skillLevel = [](Player& hero) {
        const SkillManager& skills = hero.GetSkillManager();
        return skills.GetSkill(skills.FindSkillId(kSkill))->GetSkillLevel();
    };
    const struct {
        const char* from;
        const char* to;
        std::function<double(Player&)> held;
        double expected;
        const char* line;
    } cases[] = {
        {"uint currentStats.charLevel = 1", "uint currentStats.charLevel = 4294967295",
         [](Player& hero) { return hero.GetCharLevel(); }, 50,
         "ExperienceLevelControl: saved level 4294967295 lies outside 1 to 50, held at 50"},
        {"uint currentStats.charLevel = 1", "uint currentStats.charLevel = 0",
         [](Player& hero) { return hero.GetCharLevel(); }, 1,
         "ExperienceLevelControl: saved level 0 lies outside 1 to 50, held at 1"},
        {"uint currentStats.experiencePoints = 0", "uint currentStats.experiencePoints = 700000",
         [](Player& hero) { return hero.GetExperiencePoints(); }, 612500,
         "ExperienceLevelControl: saved experience 700000 lies outside 0 to 612500, held at "
         "612500"},
        {"uint money = 0", "uint money = 4294967295",
         [](Player& hero) { return hero.GetCurrentMoney(); }, 2000000000,
         "Player: saved money 4294967295 lies outside 0 to 2000000000, held at 2000000000"},
        {"float temp = 51", "float temp = -100", base(CharAttribute_Strength), 51,
         "CharacterBio: saved base strength -100 lies outside 0 to 1000000; the record's kept"},
        {"float temp = 52", "float temp = 1e30", base(CharAttribute_Dexterity), 52,
         "CharacterBio: saved base dexterity 1e+30 lies outside 0 to 1000000; the record's kept"},
        {"float temp = 53", "float temp = nan", base(CharAttribute_Intelligence), 53,
         "CharacterBio: saved base intelligence nan lies outside 0 to 1000000; the record's kept"},
        {"float temp = 300", "float temp = -100", base(CharAttribute_Life), 300,
         "CharacterBio: saved base life -100 lies outside 0 to 1000000; the record's kept"},
        {"int skillLevel = 1", "int skillLevel = -3", skillLevel, 0,
         "SkillManager: saved skill 'Records/Skills/Tough.dbr' level -3 lies outside 0 to 10, held "
         "at 0"},
        {"int skillLevel = 1", "int skillLevel = 99", skillLevel, 10,
         "SkillManager: saved skill 'Records/Skills/Tough.dbr' level 99 lies outside 0 to 10, held "
         "at 10"},
        {"int temp = 3", "int temp = 7",
         [](Player& hero) { return hero.GetGreatestDifficultyCompleted(); }, 0,
         "Player: saved greatest difficulty completed 7 is none of 0 to 3; none kept"},
        {"uint modifierPoints = 0", "uint modifierPoints = 4294967295",
         [](Player& hero) { return hero.GetModifierPoints(); }, 1000000,
         "ExperienceLevelControl: saved modifierPoints 4294967295 lies outside 0 to 1000000, held "
         "at 1000000"},
        {"uint skillPoints = 0", "uint skillPoints = 4294967295",
         [](Player& hero) { return hero.GetSkillPoints(); }, 1000000,
         "ExperienceLevelControl: saved skillPoints 4294967295 lies outside 0 to 1000000, held at "
         "1000000"},
        {"float temp = 150", "float temp = 1000000.5", base(CharAttribute_Mana), 150,
         "CharacterBio: saved base mana 1000000.5 lies outside 0 to 1000000; the record's kept"},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.to);
        // The log is cleared per case so exactly one matching level-1 line comes from this load.
        log.Clear();
        std::string path;
        Player* hero = LoadEdited(text, damaged.from, damaged.to, path);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(damaged.held(*hero), damaged.expected);
        EXPECT_EQ(log.Count(1, damaged.line), 1u);
    }
}

TEST_F(DamagedSaveTest, TheDefaultAttackSavedAtLevelZeroIsHeldAtOne)
{
    const std::string attack = "Records/Skills/Default/DefaultWeaponAttack.dbr";
    database.WriteRecord(attack, {"Class = Skill_WeaponPool_Default", "skillMaxLevel = 1"});
    Player* saved = MakeHero();
    ASSERT_NE(saved, nullptr);
    std::string path;
    // The text to replace includes the skill's name line, so the default attack's level is edited
    // and not Tough's.
    Player* loaded = LoadEdited(
        SavedText(*saved), "string skillName = \"" + attack + "\"\n    int skillLevel = 1",
        "string skillName = \"" + attack + "\"\n    int skillLevel = 0", path);
    ASSERT_NE(loaded, nullptr);
    const SkillManager& skills = loaded->GetSkillManager();
    // The default attack's lowest level is 1, so a saved 0 is held at 1 rather than kept.
    EXPECT_EQ(skills.GetSkill(skills.GetDefaultSkillId())->GetSkillLevel(), 1u);
    EXPECT_EQ(log.Count(1, "SkillManager: saved skill '" + attack +
                               "' level 0 lies outside 1 to 1, held at 1"),
              1u);
}

TEST_F(DamagedSaveTest, ASkillAtLevelZeroIsKeptAndItsHotbarSlotRefusesASave)
{
    Player* saved = MakeHero();
    ASSERT_NE(saved, nullptr);
    SkillManager& skills = saved->GetSkillManager();
    // Tough goes into hot slot 0 before saving, so the save names it on the bar.
    HotSlotOptionSkill option(skills.FindSkillId(kSkill));
    option.SetPlayer(saved);
    saved->GetPlayerHotSlotCtrl().SetHotSlot(0, &option);
    std::string path;
    Player* loaded =
        LoadEdited(SavedText(*saved), "int skillLevel = 1", "int skillLevel = 0", path);
    ASSERT_NE(loaded, nullptr);

    // The bar empties a slot of a skill at level 0 at its first look, so the save is refused.
    std::string error;
    EXPECT_FALSE(PlayerSaveFile::KeepsAll(*loaded, path, error));
    EXPECT_EQ(error, "save file '" + path + "' names a hotbar skill at level 0 (" + kSkill +
                         "); saving him would lose it");
    // A forced save still writes Tough at level 0, as the single entry after 'int max = 1'.
    const std::string resaved = SavedText(*loaded);
    EXPECT_THAT(resaved,
                HasSubstr("int max = 1\n  {\n    string skillName = \"Records/Skills/Tough.dbr\"\n"
                          "    int skillLevel = 0\n"));
}

class ProgramSaveTest : public GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        // The sample database is set before Start; the previous world is kept in before, and
        // region 1 spans a 40 by 20 by 40 box around the origin.
        ObjectManager::Instance().GetDatabase().SetRoot(SampleDatabase());
        Start();
        before = gEngine->SetWorld(std::make_unique<World>());
        gEngine->GetWorld()->CreateRegion(1, {0, 0, 0}, ABBox({-20, -10, -20}, {20, 10, 20}));
    }

    void TearDown() override
    {
        // Objects and any quest repository are removed before the previous world is put back.
        ObjectManager::Instance().DestroyAllObjects();
        if (QuestRepository::GetIfExists() != nullptr)
            QuestRepository::Destroy();
        gEngine->SetWorld(std::move(before));
        GameEngineFixture::TearDown();
    }

    // Creates the level-play hero at the origin of region 1, makes him the client's main,
    // controlling player and runs InitialUpdate.
    Player& MakeHero()
    {
        auto* hero = ObjectManager::Instance().CreateObjectFromFile<Player>(LevelPlay::kPlayer);
        EXPECT_TRUE(gEngine->GetWorld()->AddEntity(hero, WorldCoords{1, Coords()}, false));
        Game().GetPlayerManagerClient()->SetMainPlayer(hero->GetObjectId());
        hero->SetIsControllingCharacter(true);
        hero->InitialUpdate();
        return *hero;
    }

    HostRun Host(std::vector<std::string> args, const std::string& scratch)
    {
        // Every child run is given the sample database first; scratch names a path in the test
        // folder for RunChild.
        args.insert(args.begin(), {"--db", SampleDatabase()});
        return RunChild(GAMEHOST_PROGRAM, args, folder.GetRoot() + '/' + scratch);
    }

    // Rebuilds the quest repository from exactly the given files through the world's quest list
    // and checks that each file became one quest.
    static QuestRepository& Quests(const std::vector<std::string>& files)
    {
        if (QuestRepository::GetIfExists() != nullptr)
            QuestRepository::Destroy();
        World& world = *gEngine->GetWorld();
        world.ClearQuestFiles();
        for (const std::string& file : files)
            world.AddQuestFile(file);
        QuestRepository::Get().Load();
        EXPECT_EQ(QuestRepository::Get().GetNumQuests(), files.size());
        return QuestRepository::Get();
    }

    // A file's bytes (its size, past a save's bound), else its kind.
    static std::map<std::string, std::string> Files(const std::string& save)
    {
        std::map<std::string, std::string> files;
        const auto note = [&files](const std::filesystem::path& path) {
            const auto kind = std::filesystem::symlink_status(path).type();
            const bool file = kind == std::filesystem::file_type::regular;
            // Non-regular entries are recorded by their numeric file_type, files over the stream
            // bound by their size, others by their bytes; comparing two maps shows whether
            // anything at or beside the save changed.
            files[path.string()] = !file ? std::to_string(int(kind))
                                   : std::filesystem::file_size(path) > IOStreamRead::kMaxFileBytes
                                       ? std::to_string(std::filesystem::file_size(path))
                                       : ReadBytes(path.string());
        };
        note(save);
        std::error_code failure;
        // A missing .quests folder sets failure, and no entries are noted for it.
        for (std::filesystem::directory_iterator it(save + ".quests", failure), end;
             !failure && it != end; it.increment(failure))
            note(it->path());
        return files;
    }

    std::unique_ptr<World> before;
    TempDatabase folder;
};

// A second quest file, loaded beside LevelPlay::kQuest in some tests.
constexpr const char* kWatch = "Quests/VillageWatch.qst";

TEST_F(ProgramSaveTest, AProgramSavesTheHostsHeroAndLosesNoSaveItWasToldItMade)
{
    const std::string still = StillRoute(folder);
    const std::string save = folder.GetRoot() + "/hero.sav";
    ASSERT_EQ(Host({"--route", still, "--save", save}, "saved").status, 0);
    const std::string holds = "another run is to save it (it holds '" + save + ".lock')";
    std::string error;
    Player& early = MakeHero();
    PlayerSave reader;
    // The last argument false loads without taking the save's lock; reader's save later is checked
    // against what is on disk by then.
    ASSERT_TRUE(reader.Load(early, save, error, false)) << error;
    const uint32_t gold = early.GetCurrentMoney();
    {
        Player& first = MakeHero();
        PlayerSave firstSave;
        // first loads for saving and holds the .lock file, so second's load for saving and its
        // save are both refused.
        ASSERT_TRUE(firstSave.Load(first, save, error, true)) << error;
        Player& second = MakeHero();
        PlayerSave secondSave;
        EXPECT_FALSE(secondSave.Load(second, save, error, true));
        EXPECT_EQ(error, "save file '" + save + "' cannot be loaded for saving: " + holds +
                             "; no player was loaded from it");
        EXPECT_FALSE(secondSave.Save(MakeHero(), save, error));
        EXPECT_EQ(error, "the player could not be saved to '" + save + "': " + holds +
                             "; save once it is done, or under another name");
        first.AddMoney(100);
        // first's save goes through while it holds the name.
        ASSERT_TRUE(firstSave.Save(first, save, error)) << error;
    }
    early.AddMoney(1000);
    // reader saw the file before first's save, so its save would wipe that save out and is
    // refused.
    EXPECT_FALSE(reader.Save(early, save, error));
    EXPECT_EQ(error, "the player could not be saved to '" + save +
                         "': another run saved it after this one last saw it; this save would "
                         "wipe that one out; load it again first");
    Player& last = MakeHero();
    PlayerSave lastSave;
    // A fresh load for saving sees first's save, so the host finds gold + 100 + 1000 when it loads
    // the result.
    ASSERT_TRUE(lastSave.Load(last, save, error, true)) << error;
    last.AddMoney(1000);
    ASSERT_TRUE(lastSave.Save(last, save, error)) << error;
    const HostRun back = Host({"--load", save, "--route", still}, "loaded");
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_THAT(back.out, HasSubstr(", gold " + std::to_string(gold + 1100) + "\n"));
}

TEST_F(ProgramSaveTest, AGameOfAQuestTheSaveNeverKnewLoadsItAndStartsThatQuestAfresh)
{
    folder.WriteFile("two.route", kTwoSteps);
    const std::string still = StillRoute(folder);
    const std::string save = folder.GetRoot() + "/hero.sav";
    ASSERT_EQ(Host({"--route", folder.GetRoot() + "/two.route", "--save", save}, "saved").status,
              0);
    std::string error;
    {
        QuestRepository& quests = Quests({LevelPlay::kQuest, kWatch});
        Player& hero = MakeHero();
        PlayerSave program;
        ASSERT_TRUE(program.Load(hero, save, error, true)) << error;
        // The save knew only the level-play quest, so the watch quest is reported fresh, by its
        // lower-cased path.
        EXPECT_EQ(program.GetRestored().freshQuests,
                  std::vector<std::string>{"quests/villagewatch.qst"});
        // The two-step route completed the saved quest's second step; the new quest starts with
        // nothing done.
        EXPECT_TRUE(quests.GetQuestByIndex(0)->GetQuestStepAtIndx(1)->IsComplete());
        EXPECT_FALSE(quests.GetQuestByIndex(1)->GetQuestStepAtIndx(0)->IsComplete());
        ASSERT_TRUE(program.Save(hero, save, error)) << error;
    }
    const HostRun back = Host({"--load", save, "--route", still, "--save", save}, "back");
    ASSERT_EQ(back.status, 0) << back.err;
    // The host loads the resaved hero, still shows the first quest's progress and saves again.
    EXPECT_THAT(back.out, HasSubstr("[0:00] quest resumed: 2 of 3 steps done\n"));
    {
        Quests({LevelPlay::kQuest, kWatch});
        Player& hero = MakeHero();
        PlayerSave program;
        ASSERT_TRUE(program.Load(hero, save, error, false)) << error;
        // That save recorded the watch quest, so nothing is fresh on the next load.
        EXPECT_TRUE(program.GetRestored().freshQuests.empty());
    }

    const std::string watch = folder.GetRoot() + "/watch.sav";
    {
        Quests({kWatch});
        Player& hero = MakeHero();
        PlayerSave program;
        ASSERT_TRUE(program.Save(hero, watch, error)) << error;
    }
    // A save made in a game of only the watch quest holds no state for the host's quest, which is
    // therefore taken afresh with its 3 steps.
    const HostRun fresh = Host({"--load", watch, "--route", still}, "fresh");
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_THAT(fresh.out, HasSubstr("[0:00] quest taken: 3 steps\n"));
}

TEST_F(ProgramSaveTest, ANameWhoseLoadWasRefusedIsSavedOverByNoHeroUntilReplacedOnPurpose)
{
    folder.WriteFile("two.route", kTwoSteps);
    const std::string save = folder.GetRoot() + "/hero.sav";
    ASSERT_EQ(Host({"--route", folder.GetRoot() + "/two.route", "--save", save}, "saved").status,
              0);
    std::string error;
    {
        Quests({LevelPlay::kQuest, kWatch});
        Player& hero = MakeHero();
        PlayerSave program;
        ASSERT_TRUE(program.Load(hero, save, error, true)) << error;
        ASSERT_TRUE(program.Save(hero, save, error)) << error;
    }
    // A copy of the good quest folder rebuilds .quests before each row.
    std::filesystem::copy(save + ".quests", save + ".kept");
    // The second quest's file cut in half, beside the save as it was and as an older game's; then
    // whole, beside a save whose mark names another state; then gone, beside an older game's, or
    // the whole folder gone ("-").
    const std::string cut = save + ".quests/" + QuestRepository::StateFileName(kWatch);
    const std::string whole = ReadBytes(cut);
    const std::string half = whole.substr(0, whole.size() / 2);
    const std::string marked = ReadBytes(save);
    std::string another = marked;
    // another differs from the marked save only in its last byte.
    another.back() ^= 0x01;
    const std::string damaged =
        "quest state file '" + cut + "' is damaged: at byte 8, its " + "blocks break off";
    const std::string beside = "quest state '" + save + ".quests' beside save file '" + save + "' ";
    const std::string older = "save file '" + save + "' is an older one, from before a save " +
                              "named its quests, and its quest state holds nothing of " +
                              "'quests/villagewatch.qst', a quest of this game; load and save " +
                              "it in a game of its own quests to bring it up to date";
    std::string zeroed = marked;
    zeroed[0] = '\0';
    std::string second = marked;
    // 'T' (0x54) with bit 0x10 flipped becomes 'D' (0x44), hence 'GSDR' in that row's message.
    second[2] ^= 0x10;
    const std::string header = "save file '" + save + "' ";
    const std::string mark = "' stands where the stream's mark 'GSTR' belongs";
    // What stands at the save's path: a file, a file too large, a folder, a socket, or a file
    // whose name another PlayerSave holds.
    enum Stands { File, Large, Folder, Socket, Held };
    const struct {
        std::string save, quest, refused;
        // Whether the refused load got as far as reading into the hero, which GetRefusedLoad then
        // reports.
        bool readInto;
        Stands stands = File;
        // The second quest is not the game's, only carried.
        bool carried = false;
    } rows[] = {
        {marked, half, damaged, true},
        {marked, half, damaged, true, File, true},
        {Unmarked(marked), half, damaged, true},
        {another, whole, beside + "belongs to another save", true},
        {Unmarked(marked), "", older, true},
        {marked, "-", beside + "is missing", true},
        {zeroed, whole, header + "is damaged: at byte 0, '\\x00STR" + mark, false},
        {second, whole, header + "is damaged: at byte 2, 'GSDR" + mark, false},
        {"", whole, header + "is damaged: it ends at 0 bytes, short of its 8-byte header", false},
        {marked, whole, header + "is larger than 67108864 bytes", false, Large},
        {"", whole, header + "is not a regular file", false, Folder},
        {"", whole, header + "cannot be read: No such device or address", false, Socket},
        {marked, whole,
         header + "cannot be loaded for saving: another run is to save it (it holds '" + save +
             ".lock')",
         false, Held},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.refused);
        // Each row rebuilds the save path and .quests from the kept copy, then deletes, drops the
        // folder of, or overwrites the watch quest's state file.
        std::filesystem::remove_all(save);
        if (row.stands == Folder)
            std::filesystem::create_directory(save);
        else if (row.stands == Socket)
            BindSocket(save);
        else
            folder.WriteFile("hero.sav", row.save);
        if (row.stands == Large)
            std::filesystem::resize_file(save, IOStreamRead::kMaxFileBytes + 1);
        std::filesystem::remove_all(save + ".quests");
        if (row.quest != "-")
            std::filesystem::copy(save + ".kept", save + ".quests");
        if (row.quest.empty())
            std::filesystem::remove(cut);
        else if (row.quest != "-")
            folder.WriteFile(cut.substr(folder.GetRoot().size() + 1), row.quest);
        const std::map<std::string, std::string> before = Files(save);
        QuestRepository& quests =
            Quests(row.carried ? std::vector<std::string>{LevelPlay::kQuest}
                               : std::vector<std::string>{LevelPlay::kQuest, kWatch});
        Player& hero = MakeHero();
        auto holder = std::make_unique<PlayerSave>();
        if (row.stands == Held) {
            // The hold is taken by another PlayerSave and dropped right after the load; the save
            // below is still refused, because this program's load of the name was refused.
            ASSERT_TRUE(holder->Hold(save, error)) << error;
        }
        EXPECT_FALSE(PlayerSave().Load(hero, save, error, row.stands != Socket));
        holder.reset();
        const std::string refused = row.refused + "; no player was loaded from it";
        EXPECT_EQ(error, refused);
        // A refused load must leave the quests as they were: no first step completed and no
        // trigger fired.
        EXPECT_FALSE(quests.GetQuestByIndex(0)->GetQuestStepAtIndx(0)->IsComplete());
        EXPECT_TRUE(quests.GetFiredTriggers().empty());
        EXPECT_EQ(hero.GetRefusedLoad(), row.readInto ? refused : "");
        // Any later save of the name in this program, even from a new PlayerSave and hero, is
        // refused with the load's reason and a hint that depends on whether a hold caused it.
        EXPECT_FALSE(PlayerSave().Save(MakeHero(), save, error));
        EXPECT_EQ(error,
                  "the player could not be saved to '" + save +
                      "': its load was refused in this program (" + refused + "); " +
                      (row.stands == Held ? "load it again once the run that holds it is done"
                                          : "mend what its load said and load it again") +
                      ", or replace it on purpose (PlayerSave::Replace)");
        // Nothing at or beside the save may change through the refused load or save.
        EXPECT_EQ(Files(save), before);
    }
    // Replace overrides the refusal on purpose; after it, ordinary saves of the name go through
    // again.
    EXPECT_TRUE(PlayerSave().Replace(MakeHero(), save, error)) << error;
    EXPECT_TRUE(PlayerSave().Save(MakeHero(), save, error)) << error;
}

TEST_F(ProgramSaveTest, AHeroKeepsHisQuestStateWhateverIsLoadedBetweenHisLoadAndHisSave)
{
    folder.WriteFile("two.route", kTwoSteps);
    const std::string save = folder.GetRoot() + "/hero.sav";
    const std::string kept = folder.GetRoot() + "/kept.sav";
    ASSERT_EQ(Host({"--route", folder.GetRoot() + "/two.route", "--save", kept}, "saved").status,
              0);
    const std::string look = folder.GetRoot() + "/look.sav";
    // empty.sav and look.sav (a save from a game of only the watch quest) are the other files
    // loaded between the hero's load and his save.
    folder.WriteFile("empty.sav", "");
    std::string error;
    Quests({kWatch});
    ASSERT_TRUE(PlayerSave().Save(MakeHero(), look, error)) << error;
    // Restores hero.sav and its quests from the kept copy, loads it for saving, activates the
    // first quest if there is one, then loads another file into a new hero through the same or
    // another PlayerSave and saves; returns what lies at and beside the save.
    const auto saved = [&](const std::vector<std::string>& game, const std::string& other,
                           bool sameObject) {
        std::filesystem::remove_all(save + ".quests");
        std::filesystem::copy_file(kept, save, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy(kept + ".quests", save + ".quests");
        Quests(game);
        PlayerSave program;
        PlayerSave another;
        Player& hero = MakeHero();
        EXPECT_TRUE(program.Load(hero, save, error, true)) << error;
        if (!game.empty())
            QuestRepository::Get().GetQuestByIndex(0)->SetActive();
        if (!other.empty())
            (sameObject ? program : another).Load(MakeHero(), other, error, false);
        EXPECT_TRUE(program.Save(hero, save, error)) << error;
        return Files(save);
    };
    for (const std::vector<std::string>& game : {std::vector<std::string>{}, {kWatch}}) {
        const std::map<std::string, std::string> alone = saved(game, "", true);
        for (const std::string other : {"absent.sav", "empty.sav", "look.sav"}) {
            for (const bool sameObject : {true, false}) {
                SCOPED_TRACE(other + (game.empty() ? " in a game of no quests" : ""));
                // Whatever was loaded in between, the files must equal those saved with nothing
                // loaded in between.
                EXPECT_EQ(saved(game, folder.GetRoot() + '/' + other, sameObject), alone);
            }
        }
    }
    const HostRun back = Host({"--load", save, "--route", StillRoute(folder)}, "back");
    EXPECT_THAT(back.out, HasSubstr("[0:00] quest resumed: 2 of 3 steps done\n"));
}

TEST_F(ProgramSaveTest, ALoadRefusedWhileAnotherHoldsANameWithoutASaveLosesNothingThatOneSaves)
{
    const std::string save = folder.GetRoot() + "/new.sav";
    std::string error;
    Player& waiting = MakeHero();
    PlayerSave late;
    {
        PlayerSave holder;
        // holder holds a name no file stands at yet, so late's load for saving is refused; holder
        // then saves.
        ASSERT_TRUE(holder.Hold(save, error)) << error;
        EXPECT_FALSE(late.Load(waiting, save, error, true));
        ASSERT_TRUE(holder.Save(MakeHero(), save, error)) << error;
    }
    const std::string theirs = ReadBytes(save);
    const std::string refused = "the player could not be saved to '" + save +
                                "': its load was refused in this program (save file '" + save +
                                "' cannot be loaded for saving: another run is to save it (it " +
                                "holds '" + save + ".lock'); no player was loaded from it); load " +
                                "it again once the run that holds it is done, or replace it on " +
                                "purpose (PlayerSave::Replace)";
    // late never saw holder's save, so its own refusal is 'saved after this one last saw it', not
    // the refused-load one a fresh PlayerSave gets below.
    EXPECT_FALSE(late.Save(waiting, save, error));
    EXPECT_EQ(error, "the player could not be saved to '" + save + "': another run saved it " +
                         "after this one last saw it; this save would wipe that one out; load " +
                         "it again first");
    EXPECT_FALSE(PlayerSave().Save(MakeHero(), save, error));
    EXPECT_EQ(error, refused);
    EXPECT_EQ(ReadBytes(save), theirs);
    PlayerSave again;
    // A new load for saving clears the refusal; a later failed load of another file through
    // another PlayerSave does not stop again's save.
    ASSERT_TRUE(again.Load(waiting, save, error, true)) << error;
    EXPECT_TRUE(again.Save(waiting, save, error)) << error;
    folder.WriteFile("empty.sav", "");
    EXPECT_FALSE(PlayerSave().Load(waiting, folder.GetRoot() + "/empty.sav", error, false));
    EXPECT_TRUE(again.Save(waiting, save, error)) << error;

    folder.WriteFile("cut.sav", theirs.substr(0, theirs.size() - 1));
    const std::string cut = folder.GetRoot() + "/cut.sav";
    Player& half = MakeHero();
    EXPECT_FALSE(PlayerSave().Load(half, cut, error, false));
    // A load cut short leaves the hero partly read; the message quotes that load's error.
    const std::string halfRead = "': his load was refused (" + error +
                                 "), and what it left of him is no whole hero; load a whole " +
                                 "save into a hero made afresh";
    // Neither a failed load of an empty file nor a whole load into the same hero clears that mark:
    // saving him anywhere is refused.
    EXPECT_FALSE(PlayerSave().Load(half, folder.GetRoot() + "/empty.sav", error, false));
    EXPECT_TRUE(PlayerSave().Load(half, save, error, false)) << error;
    const std::string elsewhere = folder.GetRoot() + "/elsewhere.sav";
    EXPECT_FALSE(PlayerSave().Save(half, elsewhere, error));
    EXPECT_EQ(error, "the player could not be saved to '" + elsewhere + halfRead);

    const std::string absent = folder.GetRoot() + "/absent.sav";
    Player& hero = MakeHero();
    PlayerSave first;
    // A missing file cannot be loaded, but the same PlayerSave may then save the name for the
    // first time.
    EXPECT_FALSE(first.Load(hero, absent, error, true));
    EXPECT_EQ(error, "save file '" + absent + "' does not exist");
    EXPECT_TRUE(first.Save(hero, absent, error)) << error;
}

TEST_F(ProgramSaveTest, AFirstSaveHoldsItsNameAndKeepsLoadsOffWhileItWrites)
{
    const std::string save = folder.GetRoot() + "/new.sav";
    // The guard lambda captures nothing, so what it needs is kept in statics.
    static std::string probed;
    static std::vector<SaveLock::Taken> loads;
    probed = save;
    loads.clear();
    // While a write is under way, each call tries a load lock on the name; every try must find it
    // Held, so loads are kept off while the first save writes.
    FileSystem::SetWriteGuard([](bool writing) {
        SaveLock load;
        if (writing)
            loads.push_back(load.Take(probed, SaveLock::Kind::Load, {}, nullptr));
    });
    Player& hero = MakeHero();
    PlayerSave first;
    std::string error;
    const bool saved = first.Save(hero, save, error);
    // The guard is removed before any ASSERT can return early and leave it set.
    FileSystem::SetWriteGuard(nullptr);
    ASSERT_TRUE(saved) << error;
    EXPECT_FALSE(loads.empty());
    EXPECT_EQ(std::count(loads.begin(), loads.end(), SaveLock::Taken::Held),
              std::ptrdiff_t(loads.size()));

    const std::string holds = "another run is to save it (it holds '" + save + ".lock')";
    Player& other = MakeHero();
    PlayerSave second;
    // first still holds the name after its save: second may neither save nor load for saving, yet
    // may load for reading.
    EXPECT_FALSE(second.Save(other, save, error));
    EXPECT_EQ(error, "the player could not be saved to '" + save + "': " + holds +
                         "; save once it is done, or under another name");
    EXPECT_FALSE(second.Load(other, save, error, true));
    EXPECT_EQ(error, "save file '" + save + "' cannot be loaded for saving: " + holds +
                         "; no player was loaded from it");
    EXPECT_TRUE(second.Load(other, save, error, false)) << error;

    // Another name, or a link since turned to another's file, is held only once claimed.
    const std::string theirs = folder.GetRoot() + "/theirs.sav";
    PlayerSave third;
    ASSERT_TRUE(third.Hold(theirs, error)) << error;
    const std::string refused = "the player could not be saved to '";
    const std::string holdsTheirs = "': another run is to save it (it holds '" + theirs +
                                    ".lock'); save once it is done, or under another name";
    // first's save to a name third holds is refused.
    EXPECT_FALSE(first.Save(hero, theirs, error));
    EXPECT_EQ(error, refused + theirs + holdsTheirs);
    const std::string link = folder.GetRoot() + "/link.sav";
    // linked holds the name while it points at mine.sav; once relinked to theirs.sav, the save is
    // refused by third's hold, and theirs.sav is never written.
    std::filesystem::create_symlink("mine.sav", link);
    PlayerSave linked;
    ASSERT_TRUE(linked.Hold(link, error)) << error;
    std::filesystem::remove(link);
    std::filesystem::create_symlink("theirs.sav", link);
    EXPECT_FALSE(linked.Save(hero, link, error));
    EXPECT_EQ(error, refused + link + holdsTheirs);
    EXPECT_FALSE(std::filesystem::exists(theirs));

    const std::string missing = folder.GetRoot() + "/missing";
    // A save into a folder that does not exist is refused by naming the folder.
    EXPECT_FALSE(second.Save(hero, missing + "/new.sav", error));
    EXPECT_EQ(error, "the player could not be saved to '" + missing + "/new.sav': its folder '" +
                         missing + "' does not exist");
}

} // namespace
} // namespace GAME::Test
