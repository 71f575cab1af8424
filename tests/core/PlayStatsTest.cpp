/*
 * Tests PlayStats on the engine fixture: the play clock, the report Dump writes to the log, and
 * the designer variables that score formulas read. They also cover score loading and evaluation,
 * saving and loading tallies through the property streams, and counters held at their maxima.
 * FakeOneShot objects report invented class records, so potion counting runs without real items.
 * Report captures one Dump's log lines, and Line picks one of them by prefix. TearDown puts
 * difficulty back to 0 because the save test changes it on the engine's shared game info.
 */
#include "core/PlayStats.h"

#include "engine/EventManager.h"
#include "engine/IOStreamRead.h"
#include "engine/IOStreamWrite.h"
#include "engine/LoadTable.h"
#include "engine/ObjectManager.h"
#include "tests/support/EngineFixture.h"

#include <limits>

namespace GAME::Test {
namespace {

// Stand-ins for the item classes, in a tree of their own so the library's tree is untouched.
RTTI_ClassInfo gHealthRecord("OneShot_PotionHealth", nullptr, nullptr);
// Its parent is gHealthRecord, and a potion of this class is counted as a health potion.
RTTI_ClassInfo gLargeHealthRecord("OneShot_PotionHealthLarge", &gHealthRecord, nullptr);
RTTI_ClassInfo gManaRecord("OneShot_PotionMana", nullptr, nullptr);
// A scroll is counted as neither a health nor a mana potion.
RTTI_ClassInfo gScrollRecord("OneShot_Scroll", nullptr, nullptr);

// GetClassInfo returns the record it was given; the record is held by reference, so it must
// outlive the object, as the globals do.
class FakeOneShot : public Object {
public:
    explicit FakeOneShot(const RTTI_ClassInfo& record) : record(record) {}
    const RTTI_ClassInfo* GetClassInfo() const override { return &record; }

private:
    const RTTI_ClassInfo& record;
};

PlayStatsDamageType Damage(int32_t kind, int32_t detail = 0)
{
    // Builds a damage type from a kind and a detail index, with detail 0 by default.
    return {kind, detail};
}

class PlayStatsTest : public EngineFixture {
protected:
    void TearDown() override
    {
        // Difficulty goes back to 0 before the fixture tears down, since the save test leaves it
        // at 2.
        gEngine->GetGameInfo().SetDifficulty(0);
        EngineFixture::TearDown();
    }

    // Clears the capture first so only this Dump's lines come back. Level-0 lines keep their text,
    // and any other level becomes "level N", so warnings show in comparisons without their
    // wording.
    std::vector<std::string> Report(PlayStats& stats)
    {
        log.Clear();
        stats.Dump();
        std::vector<std::string> lines;
        for (const LogCapture::Line& line : log.GetLines())
            lines.push_back(line.level == 0 ? line.text : "level " + std::to_string(line.level));
        return lines;
    }

    // Returns the first report line starting with label, or an empty string when none does; each
    // call rebuilds the report through Dump.
    std::string Line(PlayStats& stats, const std::string& label)
    {
        for (const std::string& line : Report(stats))
            if (line.starts_with(label))
                return line;
        return "";
    }

    static float Variable(PlayStats& stats, const char* name)
    {
        // Starts at -1 so a value the lookup never wrote stands out; the EXPECT prints the name on
        // a miss.
        float value = -1.0f;
        EXPECT_TRUE(stats.GetDesignerVariable(name, value)) << name;
        return value;
    }

    static int32_t ScoreOf(PlayStats& stats, const std::string& formula)
    {
        LoadTable table;
        // Each call loads a new formula over the previous one and scores the same stats with it.
        table.Parse("scoreEquation = " + formula, "PlayerScore.dbr");
        stats.Load(table);
        return stats.GetScore();
    }
};

TEST(PlayStatsDamageType, NamesComeFromTheTablesAndNeverReadPastThem)
{
    // Kind 1 names detail 45 but not 46 or -1. Kind 7 has a name but no entry for detail 0. Kind 8
    // is past the kind table, so both parts read Unknown.
    const std::pair<PlayStatsDamageType, const char*> names[] = {
        {Damage(1, 45), "CombatAttributeType::CombatAttributeType_ElementalGroup"},
        {Damage(1, 46), "CombatAttributeType::Unknown"},
        {Damage(1, -1), "CombatAttributeType::Unknown"},
        {Damage(7), "BuffSelf::Unknown"},
        {Damage(8), "Unknown::Unknown"}};
    for (const auto& [damage, name] : names)
        EXPECT_EQ(damage.ToString(), name);

    using Reduction = PlayStatsDamageReductionType;
    // Out-of-range reduction and life types give "Unknown".
    EXPECT_STREQ(PlayStatsDamageReductionTypeToString(static_cast<Reduction>(8)), "Unknown");
    EXPECT_STREQ(PlayStatsLifeTypeToString(static_cast<PlayStatsLifeType>(-1)), "Unknown");
}

// A frame that runs backwards is ignored rather than wrapped into hours.
TEST_F(PlayStatsTest, PlayClockCountsWholeSecondsAndCarriesTheRest)
{
    PlayStats stats;
    for (const auto& [ms, seconds] :
         {std::pair{400, 0u}, {400, 0u}, {400, 1u}, {800, 2u}, {-5000, 2u}, {119000, 121u}}) {
        stats.Update(ms);
        EXPECT_EQ(stats.GetPlayTimeInSeconds(), seconds) << ms;
    }
    EXPECT_EQ(Variable(stats, "playTimeInMinutes"), 2.0f);
}

TEST_F(PlayStatsTest, RatesReadZeroBeforeTheFirstSecondAndTheReportIsRebuiltOnlyAfterAFrame)
{
    PlayStats stats;
    stats.UseMana(30.0f);
    stats.SetShieldBlockChance(12.5f);
    // Mana used per second and hits per kill read 0.00 while no whole second has passed and no
    // kill has been made.
    stats.Update(0);
    const std::pair<const char*, const char*> lines[] = {
        {"  Mana used (per second):", "  Mana used (per second): 0.00"},
        {"    Average hits", "    Average hits per kill: 0.00"},
        {"    Shield", "    Shield block chance    : 12.50"}};
    for (const auto& [label, line] : lines)
        EXPECT_EQ(Line(stats, label), line);

    const std::vector<std::string> report = Report(stats);
    // Disabling the shield chance leaves the report unchanged until the next Update rebuilds it
    // without the shield line.
    stats.DisableShieldBlockChance();
    EXPECT_EQ(Report(stats), report);
    stats.Update(0);
    EXPECT_EQ(Line(stats, "    Shield"), "");
}

TEST_F(PlayStatsTest, ProvidesItsEightTalliesToFormulas)
{
    PlayStats stats;
    // 185000 ms is 185 seconds, which reads as 3 whole minutes.
    stats.Update(185000);
    stats.IncrementDeaths();
    stats.IncrementKills(300, 9);
    // The two kills give 300 + 4000000000 experience, still within an unsigned 32-bit tally.
    stats.IncrementKills(4000000000u, 0);
    FakeOneShot health(gLargeHealthRecord), mana(gManaRecord), scroll(gScrollRecord);
    // The large potion counts as health twice, mana once, and the scroll and the null item add
    // nothing.
    for (const Object* item :
         {&health, &mana, &scroll, &health, static_cast<FakeOneShot*>(nullptr)})
        stats.IncrementPotion(item);
    // maxLevel starts at 1, so one increment reads 2.
    stats.IncrementLevel();
    stats.TallyDamageInflicted(40.0f, Damage(1, 6));
    // The 1000 dealt as kind 2 is not taken as greatest; among the kind-1 hits the largest is
    // 40.5.
    stats.TallyDamageInflicted(1000.0f, Damage(2));
    stats.TallyDamageInflicted(40.0f, Damage(1, 5));
    stats.TallyDamageInflicted(40.5f, Damage(1, 0));

    const std::pair<const char*, float> tallies[] = {{"playTimeInMinutes", 3.0f},
                                                     {"numberOfDeaths", 1.0f},
                                                     {"experienceFromKills", 4000000300.0f},
                                                     {"numberOfKills", 2.0f},
                                                     {"healthPotionsUsed", 2.0f},
                                                     {"manaPotionsUsed", 1.0f},
                                                     {"maxLevel", 2.0f},
                                                     {"greatestDamageInflicted", 40.5f}};
    for (const auto& [name, value] : tallies)
        EXPECT_EQ(Variable(stats, name), value);
    float value = 5.0f;
    // Variable names are case-sensitive, and a miss returns false and sets value to 0.
    EXPECT_FALSE(stats.GetDesignerVariable("numberofkills", value));
    EXPECT_EQ(value, 0.0f);
}

TEST_F(PlayStatsTest, ScoreFormulaIsLoadedWhenTheGameIsAboutToRun)
{
    database.WriteRecord("Records/Game/PlayerScore.dbr", {"scoreEquation = numberOfKills*10"});
    auto stats = std::make_unique<PlayStats>();
    for (int i = 0; i < 7; ++i)
        stats->IncrementKills(0, 0);
    EXPECT_EQ(stats->GetScore(), 0);
    // The formula is read from the database only when GameEvent_PreRun is sent: 0 before, 7 kills
    // times 10 after.
    EventManager::Instance().Send("GameEvent_PreRun", GameEvent_PreRun());
    EXPECT_EQ(stats->GetScore(), 70);

    // A database without the record, or an empty table, keeps the formula already loaded, so the
    // score stays 70.
    TempDatabase withoutScore;
    ObjectManager::Instance().GetDatabase().SetRoot(withoutScore.GetRoot());
    EventManager::Instance().Send("GameEvent_PreRun", GameEvent_PreRun());
    EXPECT_EQ(stats->GetScore(), 70);
    stats->Load(LoadTable());
    EXPECT_EQ(stats->GetScore(), 70);
}

TEST_F(PlayStatsTest, ScoreTruncatesTowardZeroSaturatesAndUnknownNamesCountZero)
{
    PlayStats stats;
    for (int i = 0; i < 3; ++i)
        stats.IncrementKills(0, 0);
    // With three kills, 7.5 truncates to 7 and -7.5 to -7, 3e10 holds at INT32_MAX or INT32_MIN,
    // and 0/0 gives 0.
    const std::pair<const char*, int32_t> scores[] = {{"numberOfKills*2.5", 7},
                                                      {"0-(numberOfKills*2.5)", -7},
                                                      {"numberOfKills*10000000000", INT32_MAX},
                                                      {"0-(numberOfKills*10000000000)", INT32_MIN},
                                                      {"(numberOfKills*0)/0", 0}};
    for (const auto& [formula, score] : scores)
        EXPECT_EQ(ScoreOf(stats, formula), score) << formula;

    log.Clear();
    // An unknown name counts as 0, so kills*10 scores 0, and one level-1 message names it.
    EXPECT_EQ(ScoreOf(stats, "kills*10"), 0);
    EXPECT_EQ(log.Count(1, "Designer variable 'kills' not found in parent"), 1u);
}

TEST_F(PlayStatsTest, SavedTalliesRoundTripUnderTheirKeysPerDifficultyAndAnUnbeatableDamageIsReset)
{
    PlayStats saved;
    saved.Update(125000);
    saved.IncrementDeaths();
    // The second argument is added to hits inflicted, so 3 + 4 gives numHitsInflicted 7, while
    // experience 30 + 40 gives 70.
    saved.IncrementKills(30, 3);
    saved.IncrementKills(40, 4);
    FakeOneShot health(gHealthRecord);
    saved.IncrementPotion(&health);
    saved.IncrementLevel();
    saved.IncrementLevel();
    saved.ReceiveHit();
    saved.TallyDamageInflicted(123.5f, Damage(1, 2));
    saved.InflictCriticalHit();
    saved.ReceiveCriticalHit();
    saved.ReceiveCriticalHit();
    GameInfo& info = gEngine->GetGameInfo();
    // The greatest monster is kept per difficulty; setting difficulties 0 and 2 leaves slot 1
    // saved empty, three slots in all.
    for (auto [difficulty, name, level, lifeAndMana] :
         {std::tuple(0u, L"Ogre", 12u, 900u), std::tuple(2u, L"Dragon", 40u, 5000u)}) {
        info.SetDifficulty(difficulty);
        saved.SetGreatestMonsterKilledName(name);
        saved.SetGreatestMonsterKilledLevel(level);
        saved.SetGreatestMonsterKilledLifeAndMana(lifeAndMana);
    }

    IOStreamWrite writer;
    saved.StreamProperties(&writer);
    std::string text;
    ASSERT_TRUE(IOStreamRead::Describe(writer.GetBytes(), text));
    EXPECT_EQ(text, "{\n"
                    "  uint playTimeInSeconds = 125\n"
                    "  uint numberOfDeaths = 1\n"
                    "  uint numberOfKills = 2\n"
                    "  uint experienceFromKills = 70\n"
                    "  uint healthPotionsUsed = 1\n"
                    "  uint manaPotionsUsed = 0\n"
                    "  uint maxLevel = 3\n"
                    "  uint numHitsReceived = 1\n"
                    "  uint numHitsInflicted = 7\n"
                    "  float greatestDamageInflicted = 123.5\n"
                    "  wideString (*greatestMonsterKilledName)[i] = L\"Ogre\"\n"
                    "  uint (*greatestMonsterKilledLevel)[i] = 12\n"
                    "  uint (*greatestMonsterKilledLifeAndMana)[i] = 900\n"
                    "  wideString (*greatestMonsterKilledName)[i] = L\"\"\n"
                    "  uint (*greatestMonsterKilledLevel)[i] = 0\n"
                    "  uint (*greatestMonsterKilledLifeAndMana)[i] = 0\n"
                    "  wideString (*greatestMonsterKilledName)[i] = L\"Dragon\"\n"
                    "  uint (*greatestMonsterKilledLevel)[i] = 40\n"
                    "  uint (*greatestMonsterKilledLifeAndMana)[i] = 5000\n"
                    "  uint criticalHitsInflicted = 1\n"
                    "  uint criticalHitsReceived = 2\n"
                    "}\n");

    PlayStats loaded;
    IOStreamRead reader(writer.GetBytes());
    loaded.StreamProperties(&reader);
    ASSERT_FALSE(reader.HasFailed());
    IOStreamWrite again;
    loaded.StreamProperties(&again);
    // Loading and saving again must give the same bytes, so every key is read back into its own
    // field.
    EXPECT_EQ(again.GetBytes(), writer.GetBytes());
    // Total damage inflicted is not among the saved tallies, so the loaded stats report 0.00.
    EXPECT_EQ(Line(loaded, "    Damage Inflicted (total)"), "    Damage Inflicted (total)   0.00");

    // An infinite damage is saved as the greatest; loading resets it to 0 and logs one warning
    // without failing the stream.
    saved.TallyDamageInflicted(std::numeric_limits<float>::infinity(), Damage(1, 2));
    IOStreamWrite unbeatable;
    saved.StreamProperties(&unbeatable);
    PlayStats reset;
    IOStreamRead resetReader(unbeatable.GetBytes());
    reset.StreamProperties(&resetReader);
    EXPECT_FALSE(resetReader.HasFailed());
    EXPECT_EQ(Variable(reset, "greatestDamageInflicted"), 0.0f) << "an unbeatable damage is reset";
    EXPECT_EQ(log.Count(1, "PlayStats: saved greatestDamageInflicted is not finite"), 1u);
}

TEST_F(PlayStatsTest, CountersAtTheirLimitStayThere)
{
    IOStreamWrite writer;
    // Every uint of a default save is rewritten as 4294967295 in the text form and parsed back,
    // putting all counters at their maximum.
    PlayStats().StreamProperties(&writer);
    std::string text;
    ASSERT_TRUE(IOStreamRead::Describe(writer.GetBytes(), text));
    for (size_t at = text.find("uint "); at != std::string::npos; at = text.find("uint ", at + 1)) {
        const size_t value = text.find("= ", at) + 2;
        text.replace(value, text.find('\n', value) - value, "4294967295");
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(IOStreamRead::ParseText(text, bytes));
    PlayStats stats;
    IOStreamRead reader(bytes);
    stats.StreamProperties(&reader);
    ASSERT_FALSE(reader.HasFailed());

    // Each call adds to a counter already at its maximum; the save afterwards must match the text
    // exactly, so none wrapped.
    stats.Update(5000);
    for (int i = 0; i < 10; ++i)
        stats.IncrementKills(100, 100);
    stats.IncrementDeaths();
    FakeOneShot health(gHealthRecord), mana(gManaRecord);
    stats.IncrementPotion(&health);
    stats.IncrementPotion(&mana);
    stats.IncrementLevel();
    stats.ReceiveHit();
    stats.InflictCriticalHit();
    stats.ReceiveCriticalHit();
    EXPECT_EQ(stats.GetPlayTimeInSeconds(), 4294967295u);
    IOStreamWrite again;
    stats.StreamProperties(&again);
    std::string after;
    ASSERT_TRUE(IOStreamRead::Describe(again.GetBytes(), after));
    EXPECT_EQ(after, text);

    // Losing INT32_MAX twice would reach -4294967294, but the total lost holds at INT32_MIN.
    stats.LoseExperience(INT32_MAX);
    stats.LoseExperience(INT32_MAX);
    EXPECT_EQ(Line(stats, "         Total Lost"), "         Total Lost   -2147483648");
}

TEST_F(PlayStatsTest, LongReportLinesAreCut)
{
    PlayStats stats;
    Report(stats); // builds the lines the long ones follow
    const std::string longName(2000, 'x');
    // 2000-character lines are cut to 1023, both for the real-time string at index 13 and for the
    // log string at the end.
    stats.AddRealTimeString("%s", longName.c_str());
    stats.AddLogString("%s", longName.c_str());
    const std::vector<std::string> report = Report(stats);
    ASSERT_EQ(report.size(), 44u);
    EXPECT_EQ(report[13], std::string(1023, 'x'));
    EXPECT_EQ(report.back(), std::string(1023, 'x'));
}

} // namespace
} // namespace GAME::Test
