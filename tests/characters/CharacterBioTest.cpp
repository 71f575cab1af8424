/*
 * Unit tests for CharacterBio, Bonus and ExperienceLevelControl, driven by records written into
 * the fixture's database. Most bio tests start through StartBio, which loads a record, runs
 * InitialUpdate and then one Update before the test changes anything. Regeneration, slow feeding
 * and draining are then seen as the differences between later Update calls. A parameterised suite
 * checks that every change to the stored base values, or to the difficulty they are read at, shows
 * at the next update. The level-control tests write a level file and check thresholds, points,
 * saturation and the saved block.
 */
#include "characters/CharacterBio.h"

#include "characters/Bonus.h"
#include "characters/CharAttributeAccumulator.h"
#include "characters/CharacterBioReplicaInfo.h"
#include "characters/ExperienceLevelControl.h"
#include "core/GameEvents.h"
#include "core/PlayStats.h"
#include "game/GameEngine.h"
#include "tests/characters/CharacterHelpers.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/Records.h"

#include <limits>

namespace GAME::Test {
namespace {

// Feeds the bio its game-balance attributes: lifeModifier as a modifier on life and manaReserve as
// a value on the mana reserve. Tests raise the life limit or lower the mana total by setting these
// fields between updates.
class BalancedCharacter : public Character {
public:
    void ContributeGameBalanceCharAttributes(CharAttributeAccumulator& accumulator) const override
    {
        accumulator.AddModifier(CharAttribute_Life, lifeModifier);
        accumulator.AddValue(CharAttribute_ManaLimitReserve, manaReserve);
    }

    // Acts as a percentage: 100 turns a life limit of 100 into 200 in
    // ALimitChangedByAModifierKeepsTheRatio.
    float lifeModifier = 0.0f;
    // Mana held back from the total: 20 turns a mana limit of 100 into a manaTotal of 80 for the
    // regen equation.
    float manaReserve = 0.0f;
};

class CharacterBioTest : public StartedFixture {
protected:
    // Writes the lines as the regen record at CharacterBio::kRegenRecord; every test that uses it
    // calls it before StartBio.
    void WriteRegen(std::initializer_list<std::string> lines)
    {
        database.WriteRecord(CharacterBio::kRegenRecord, lines);
    }

    // Load, InitialUpdate and then one Update of 100 leave the bio running with full pools. The
    // default record gives a limit of 100 to both life and mana.
    void StartBio(const std::string& record = "characterLife = 100\ncharacterMana = 100")
    {
        bio.Load(Record(record));
        bio.InitialUpdate(character);
        bio.Update(character, 100);
    }

    // Reads the five bases in the order the save block streams them (strength, dexterity,
    // intelligence, life, mana), so one vector comparison checks a whole read-back.
    static std::vector<float> Bases(const CharacterBio& of)
    {
        std::vector<float> values;
        for (CharAttributeType type :
             {CharAttribute_Strength, CharAttribute_Dexterity, CharAttribute_Intelligence,
              CharAttribute_Life, CharAttribute_Mana})
            values.push_back(of.GetBaseCharAttribute(type));
        return values;
    }

    BalancedCharacter character;
    CharacterBio bio;
};

TEST_F(CharacterBioTest, UntaintedPoolsRefillAndANegativeSubtractionOnlyTaints)
{
    StartBio();
    bio.BioIsTainted();
    EXPECT_TRUE(bio.GetTaintedBio());

    // A bio that has not run InitialUpdate ignores BioIsTainted. SubtractLife with a negative
    // amount still taints it but adds nothing, so life stays at 0.
    CharacterBio fresh;
    fresh.BioIsTainted();
    EXPECT_FALSE(fresh.GetTaintedBio()) << "only after InitialUpdate";
    fresh.SubtractLife(-5.0f);
    EXPECT_TRUE(fresh.GetTaintedBio());
    EXPECT_EQ(fresh.GetCurrentLife(), 0.0f);
}

TEST_F(CharacterBioTest, SpentManaDrainsAtItsRate)
{
    // With manaDrainRate 2, the 30 spent mana leaves in steps of 5 per Update of 100. That is six
    // steps from 100 down to 70; after them nothing is pending, so the seventh update stays at 70.
    WriteRegen({"manaDrainRate = 2"});
    StartBio();
    bio.SubtractMana(30.0f);
    EXPECT_EQ(bio.GetCurrentMana(), 100.0f) << "nothing is taken at once";
    for (float expected : {95.0f, 90.0f, 85.0f, 80.0f, 75.0f, 70.0f, 70.0f}) {
        bio.Update(character, 100);
        EXPECT_EQ(bio.GetCurrentMana(), expected);
    }
}

TEST_F(CharacterBioTest, NegativeRegenerationNeverKills)
{
    // The equation yields -0.2 whatever the elapsed time. At 0.5 life the next update leaves life
    // unchanged. At 2.0 (0.5 plus the fast 1.5) the same update takes the full 0.2, leaving 1.8.
    WriteRegen({"lifeRegenEquation = 0-0.2"});
    StartBio();
    bio.SubtractLife(99.5f);
    bio.Update(character, 100);
    EXPECT_EQ(bio.GetCurrentLife(), 0.5f);
    bio.AddLifeFast(1.5f);
    bio.Update(character, 100);
    EXPECT_EQ(bio.GetCurrentLife(), 2.0f - 0.2f);
}

TEST_F(CharacterBioTest, AcceleratedRegenerationSkipsTheUpdateAfterAHit)
{
    // Ten percent of the limit of 100 per Update of 1000 makes 10 points a tick. The update right
    // after the hit of 50 adds nothing and the next adds 10. SubtractLife(-5) neither heals nor
    // counts as a hit, so the third update adds 10 again. Play stats book 10 + 10 = 20 healed.
    StartBio("characterLife = 100\nacceleratedLifeRegenPercent = 10");
    bio.SetAcceleratedLifeRegen(true);
    bio.SubtractLife(50.0f);
    bio.Update(character, 1000);
    EXPECT_EQ(bio.GetCurrentLife(), 50.0f);
    bio.Update(character, 1000);
    EXPECT_EQ(bio.GetCurrentLife(), 60.0f);
    bio.SubtractLife(-5.0f);
    bio.Update(character, 1000);
    EXPECT_EQ(bio.GetCurrentLife(), 70.0f);
    std::string healed;
    // Display hands each stats line to the callback; the last line with the prefix is kept, and
    // healed stays empty if none matches.
    character.GetPlayStats().Display([&healed](const std::string& line) {
        if (line.starts_with("    Life healed:"))
            healed = line;
    });
    EXPECT_EQ(healed, "    Life healed: 20.00");
}

TEST_F(CharacterBioTest, ALimitChangedByAModifierKeepsTheRatio)
{
    StartBio();
    // Life 50 of 100 is a ratio of 0.5. The modifier of 100 raises the limit to 200 at the next
    // update, and current life is scaled to keep the ratio, giving 100.
    bio.SubtractLife(50.0f);
    character.lifeModifier = 100.0f;
    bio.Update(character, 100);
    EXPECT_EQ(bio.GetLifeLimit(), 200.0f);
    EXPECT_EQ(bio.GetCurrentLife(), 100.0f);
}

TEST_F(CharacterBioTest, FromALimitOf0TheValueIsKeptWithinTheNewLimit)
{
    StartBio("characterLife = 0\ncharacterMana = 0");
    // Passing false leaves the bases alone, so the increments of 80 alone set both limits. With
    // limits of 0 there is no ratio to keep. The restored 50 life and 150 mana are only clipped to
    // the new limit of 80, so life stays 50 and mana drops to 80.
    bio.RestoreCurrentBioStats({.currentLife = 50, .currentMana = 150, .tainted = 1}, false);
    bio.IncrementBaseAttribute(CharAttribute_Life, 80.0f);
    bio.IncrementBaseAttribute(CharAttribute_Mana, 80.0f);
    bio.BalanceHasChanged();
    bio.Update(character, 0);
    EXPECT_EQ(bio.GetCurrentLife(), 50.0f);
    EXPECT_EQ(bio.GetCurrentMana(), 80.0f);
}

TEST_F(CharacterBioTest, SlowLifeFeedsAtItsRateUpToTheStorageCap)
{
    // The slow pool is capped at 0.5 of the limit of 100, so only 50 of the 80 added can wait. The
    // potential is therefore 40 current plus 50 pending = 90. Each Update of 100 then feeds 5,
    // giving 45 and then 50.
    WriteRegen({"healthOverStorageLimit = 0.5", "healthFeedRate = 2"});
    StartBio();
    bio.SubtractLife(60.0f);
    bio.AddLifeSlow(80.0f);
    EXPECT_EQ(bio.GetLifePotential(), 90.0f);
    bio.Update(character, 100);
    EXPECT_EQ(bio.GetCurrentLife(), 45.0f);
    bio.Update(character, 100);
    EXPECT_EQ(bio.GetCurrentLife(), 50.0f);
}

TEST_F(CharacterBioTest, RatesOf0OrLessMoveEverythingPendingAtOnce)
{
    // Feed rates of 0 and -1 and a drain rate of 0 move everything pending in the first update.
    // Life goes 40 + 30 = 70, mana 100 - 30 = 70, and a later slow 20 of mana lands whole, 70 + 20
    // = 90.
    WriteRegen({"healthOverStorageLimit = 1", "manaOverStorageLimit = 1", "healthFeedRate = 0",
                "manaFeedRate = -1", "manaDrainRate = 0"});
    StartBio();
    bio.SubtractLife(60.0f);
    bio.AddLifeSlow(30.0f);
    bio.SubtractMana(30.0f);
    bio.Update(character, 100);
    EXPECT_EQ(bio.GetCurrentLife(), 70.0f);
    EXPECT_EQ(bio.GetCurrentMana(), 70.0f);
    bio.AddManaSlow(20.0f);
    bio.Update(character, 100);
    EXPECT_EQ(bio.GetCurrentMana(), 90.0f);
}

TEST_F(CharacterBioTest, EquationsReadTheBiosVariablesAndTheReserveLowersTheManaTotal)
{
    // Both equations read the bio's designer variables; an Update of 500 gives elapsedTime 0.5.
    WriteRegen({"lifeRegenEquation = ((lifeRegen+lifeRegenMod)*elapsedTime)",
                "manaRegenEquation = (manaTotal*elapsedTime)"});
    StartBio("characterLife = 100\ncharacterMana = 100\ncharacterLifeRegen = 10\n"
             "characterIntelligence = 7");
    character.Load(Record("charLevel = 12"));
    character.manaReserve = 20.0f;
    bio.SubtractLife(50.0f);
    bio.SubtractMana(70.0f);
    // Life gains (10 + 0) × 0.5 = 5, so 50 becomes 55; lifeRegenMod adds nothing here. manaTotal
    // is the limit 100 less the reserve 20, which is 80. So mana gains 80 × 0.5 = 40 on top of the
    // 30 left.
    bio.Update(character, 500);
    EXPECT_EQ(bio.GetCurrentLife(), 55.0f);
    EXPECT_EQ(bio.GetCurrentMana(), 100.0f - 70.0f + 80.0f * 0.5f);
    const std::pair<const char*, float> variables[] = {
        {"lifeTotal", 100.0f}, {"manaTotal", 80.0f},  {"intelligence", 7.0f},
        {"charLevel", 12.0f},  {"elapsedTime", 0.5f}, {"lifeRegen", 10.0f}};
    for (const auto& [name, value] : variables) {
        float read = -1.0f;
        EXPECT_TRUE(bio.GetDesignerVariable(name, read)) << name;
        EXPECT_EQ(read, value) << name;
    }
    // Names are matched with their case, so LifeTotal is not found; the lookup still writes 0 into
    // the output in place of the -1.
    float value = -1.0f;
    EXPECT_FALSE(bio.GetDesignerVariable("LifeTotal", value));
    EXPECT_EQ(value, 0.0f);
}

TEST_F(CharacterBioTest, BonusesAddLifeAndManaFastOrSlow)
{
    // A storage cap of 1 lets pending life reach the whole limit of 100.
    WriteRegen({"healthOverStorageLimit = 1"});
    StartBio();
    bio.SubtractLife(50.0f);
    bio.Update(character, 100);
    Bonus bonus;
    bonus.lifePoints = 30.0f;
    bonus.lifePercent = 10.0f;
    // The amount is the points plus percent × 0.01 × the life limit of 100: 30 + 10 = 40. With 45
    // points the sum of 55 is cut down to the 50 life that is missing.
    EXPECT_EQ(bio.GetBonusLifeAmount(bonus), 30.0f + 10.0f * 0.01f * 100.0f);
    bonus.lifePoints = 45.0f;
    EXPECT_EQ(bio.GetBonusLifeAmount(bonus), 50.0f) << "no more than the missing life";
    // Taken with true, the percent part of 10 lands at once (life 60), and the potential rises to
    // the limit of 100.
    bio.TakeBonus(bonus, true);
    EXPECT_EQ(bio.GetCurrentLife(), 50.0f + 10.0f * 0.01f * 100.0f);
    EXPECT_EQ(bio.GetLifePotential(), 100.0f);
}

TEST_F(CharacterBioTest, ReplicasCarryNonNegativeSaturatedWholeNumbers)
{
    // The replica holds unsigned whole numbers. Life of 5e9 saturates at UINT32_MAX, while mana of
    // 12.7 and strength of 3.9 are cut down to 12 and 3.
    StartBio("characterLife = 5000000000\ncharacterMana = 12.7\ncharacterStrength = 3.9");
    CharacterBioReplicaInfo replica;
    bio.GetCurrentBioStats(replica);
    EXPECT_EQ(replica.currentLife, UINT32_MAX);
    EXPECT_EQ(replica.currentMana, 12u);
    EXPECT_EQ(replica.baseStrength, 3u);

    // Subtracting more life than is held gives 0, and NaN also converts to 0.
    bio.SubtractLife(6.0e9f);
    bio.GetCurrentBioStats(replica);
    EXPECT_EQ(replica.currentLife, 0u);
    EXPECT_EQ(CharacterBioReplicaInfo::ToWholeNumber(std::numeric_limits<float>::quiet_NaN()), 0u);

    CharacterBio restored;
    restored.Load(Record(""));
    // Passing true restores the bases too (life 100, intelligence 3). The restored current life of
    // 40 is not refilled by the update that follows.
    restored.RestoreCurrentBioStats(
        {.currentLife = 40, .currentMana = 9, .tainted = 1, .baseLife = 100, .baseIntelligence = 3},
        true);
    restored.Update(character, 0);
    EXPECT_EQ(restored.GetCurrentLife(), 40.0f) << "a restored bio is not refilled";
    EXPECT_EQ(restored.GetBaseCharAttribute(CharAttribute_Intelligence), 3.0f);
}

TEST_F(CharacterBioTest, SaveBlockRoundTripsTheFiveBaseValuesAndKeepsTheBaseForBadOnes)
{
    StartBio("characterStrength = 5.5\ncharacterDexterity = 6\ncharacterIntelligence = 7\n"
             "characterLife = 100\ncharacterMana = 50");
    // The block holds five floats, all named temp, in the order strength, dexterity, intelligence,
    // life, mana.
    const std::vector<uint8_t> bytes = Streamed(bio);
    EXPECT_EQ(Described(bytes), "{\n"
                                "  float temp = 5.5\n"
                                "  float temp = 6\n"
                                "  float temp = 7\n"
                                "  float temp = 100\n"
                                "  float temp = 50\n"
                                "}\n");

    CharacterBio loaded;
    loaded.Load(Record(""));
    // A bio loaded from an empty record takes all five bases from the block once it updates.
    ASSERT_TRUE(ReadBack(loaded, bytes));
    loaded.Update(character, 0);
    EXPECT_EQ(Bases(loaded), (std::vector<float>{5.5f, 6, 7, 100, 50}));

    // Of this block only 12 is taken. The zeros, NaN and infinity each leave the record's base in
    // place, and only infinity is logged as outside 0 to 1000000.
    IOStreamWrite odd;
    odd.BeginBlock();
    for (float value : {0.0f, 12.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f,
                        std::numeric_limits<float>::infinity()})
        odd.StreamFloat("temp", value);
    odd.EndBlock();
    ReadBack(bio, odd.GetBytes());
    bio.Update(character, 0);
    EXPECT_EQ(Bases(bio), (std::vector<float>{5.5f, 12, 7, 100, 50}));
    EXPECT_EQ(log.Count(1, "CharacterBio: saved base mana inf lies outside 0 to 1000000; the "
                           "record's kept"),
              1u);

    // A block cut short by three bytes is logged as unreadable.
    ReadBack(bio, {odd.GetBytes().begin(), odd.GetBytes().end() - 3});
    EXPECT_EQ(log.Count(1, "CharacterBio: the saved block is unreadable"), 1u);
}

TEST_F(CharacterBioTest, WornSetPiecesAddTheSetBonusAtTheirCount)
{
    constexpr const char* kSet = "Records/Item/Sets/Bronze.dbr";
    // The set record lists a strength per count of worn pieces. Two pieces pick 20, which is added
    // to the record's 5 for 25. The piece from a set that was never loaded adds nothing.
    database.WriteRecord(kSet, {"characterStrength = 10;20;30"});
    Game().LoadItemSet(kSet);
    character.AddItemToSet(kSet, "records/item/bronzehelm.dbr");
    character.AddItemToSet(kSet, "records/item/bronzeshield.dbr");
    character.AddItemToSet("Records/Item/Sets/Unloaded.dbr", "records/item/ring.dbr");
    StartBio("characterStrength = 5");
    EXPECT_EQ(bio.GetAttribute(CharAttribute_Strength), 25.0f);
}

TEST(Bonus, NegativeCountsReadAsNoneAndAReloadDropsTheOtherKeys)
{
    Bonus bonus;
    bonus.Load(Record("bonusLifePoints = 10\nbonusManaPercent = 0.5\nbonusGoldPoints = 7\n"
                      "bonusEffectName = Records/Fx/Glow.dbr\n"));
    // The second Load replaces every key, not only gold. Negative gold counts as none, so the
    // total is 0 and the effect name is empty.
    bonus.Load(Record("bonusGoldPoints = -5\n"));
    EXPECT_EQ(bonus.GetTotal(1000.0f, 500.0f), 0.0f);
    EXPECT_TRUE(bonus.effectName.empty());

    // GetTotal weighs lifePercent by the life base and adds the points: 0.25 × 1000 + 10 = 260.
    bonus.lifePercent = 0.25f;
    bonus.manaPoints = 10.0f;
    EXPECT_EQ(bonus.GetTotal(1000.0f, 500.0f), 260.0f) << "percentages weighed by the bases";
}

// The sum of the base store is kept between updates: every way the store or the difficulty it
// is read at can change must show at the next update.
struct BaseChange {
    // Also names the test instance.
    const char* name;
    // Applied to the running bio between two updates.
    std::function<void(CharacterBio&)> change;
    // Expected as both the total and the base strength after the next update.
    float strength;
};

class CharacterBioBaseTotals : public StartedFixture,
                               public ::testing::WithParamInterface<BaseChange> {};

// The record gives strength 5;7;9 by difficulty, and the first update at the starting difficulty
// reads 5. After the change, one more update must show the new value while the life limit stays at
// 100.
TEST_P(CharacterBioBaseTotals, AChangeShowsAtTheNextUpdate)
{
    Character character;
    CharacterBio bio;
    bio.Load(Record("characterStrength = 5;7;9\ncharacterLife = 100"));
    bio.InitialUpdate(character);
    bio.Update(character, 33);
    ASSERT_EQ(bio.GetAttribute(CharAttribute_Strength), 5.0f);

    GetParam().change(bio);
    bio.Update(character, 33);
    EXPECT_EQ(bio.GetAttribute(CharAttribute_Strength), GetParam().strength);
    EXPECT_EQ(bio.GetBaseCharAttribute(CharAttribute_Strength), GetParam().strength);
    EXPECT_EQ(bio.GetLifeLimit(), 100.0f);
}

// Increment adds 2 to 5, and restoring with bases takes 11 while restoring without them keeps 5.
// The read-back block takes 12 and keeps the other bases because they are 0. The reload gives 3,
// and Epic difficulty reads the second entry, 7.
const BaseChange kBaseChanges[] = {
    {"Increment", [](CharacterBio& bio) { bio.IncrementBaseAttribute(CharAttribute_Strength, 2); },
     7.0f},
    {"Restore",
     [](CharacterBio& bio) {
         bio.RestoreCurrentBioStats({.baseLife = 100, .baseStrength = 11}, true);
     },
     11.0f},
    {"RestoreWithoutBase",
     [](CharacterBio& bio) {
         bio.RestoreCurrentBioStats({.baseLife = 100, .baseStrength = 11}, false);
     },
     5.0f},
    {"SaveRead",
     [](CharacterBio& bio) {
         IOStreamWrite saved;
         saved.BeginBlock();
         for (float value : {12.0f, 0.0f, 0.0f, 0.0f, 0.0f})
             saved.StreamFloat("temp", value);
         saved.EndBlock();
         IOStreamRead reading(saved.GetBytes());
         bio.StreamProperties(&reading);
     },
     12.0f},
    {"Reload",
     [](CharacterBio& bio) { bio.Load(Record("characterStrength = 3\ncharacterLife = 100")); },
     3.0f},
    {"Difficulty", [](CharacterBio&) { GameEngine::Get().SetGameDifficulty(GameDifficulty_Epic); },
     7.0f},
};

// Names each instance after its BaseChange name.
INSTANTIATE_TEST_SUITE_P(Changes, CharacterBioBaseTotals, ::testing::ValuesIn(kBaseChanges),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr const char* kLevelFile = "Records/Creature/PC/LevelTable.dbr";

class ExperienceLevelControlTest : public StartedFixture {
protected:
    // The control is loaded from a record that names the level file, followed by any extra record
    // lines.
    void Load(std::initializer_list<std::string> levelFile, const std::string& record = "")
    {
        database.WriteRecord(kLevelFile, levelFile);
        control.Load(Record("levelFileName = " + std::string(kLevelFile) + "\n" + record));
    }

    // Each call writes a new numbered level file, so every equation is read by a fresh control
    // from its own record. It returns the threshold for the next level.
    uint32_t NextLevelExperience(const std::string& equation)
    {
        const std::string path = "Records/Creature/PC/Levels" + std::to_string(++files) + ".dbr";
        database.WriteRecord(path,
                             {"experienceLevelEquation = " + equation, "maxPlayerLevel = 10"});
        ExperienceLevelControl levels;
        levels.Load(Record("levelFileName = " + path));
        return levels.GetNextLevelExperience();
    }

    ExperienceLevelControl control;
    // Collects every skill-up event raised while the fixture lives.
    Heard<GameEvent_GenericEntity> skillUps{"GameEvent_PlayerSkillUp"};
    int files = 0;
};

TEST_F(ExperienceLevelControlTest, WithoutAnEquationTheFirstAwardReachesTheMaximumWithAllPoints)
{
    // Without an equation, one point of experience takes level 1 straight to the maximum of 5,
    // which is four levels. That gives modifier points 2 × 4 = 8, skill points 1 initial + 3 × 4 =
    // 13, and one skill-up event per level.
    Load({"characterModifierPoints = 2", "skillModifierPoints = 3", "initialSkillPoints = 1",
          "maxPlayerLevel = 5"});
    EXPECT_TRUE(control.ReceiveExperience(1));
    EXPECT_EQ(control.GetCharLevel(), 5u);
    EXPECT_EQ(control.GetModifierPoints(), 8u);
    EXPECT_EQ(control.GetSkillPoints(), 13u);
    EXPECT_EQ(skillUps.events.size(), 4u);
}

TEST_F(ExperienceLevelControlTest,
       AnAwardWorthThreeLevelsGrantsThreeLevelsAndThreeSkillUpsIsSavedAndALossStopsAtItsStart)
{
    auto* owner = New<Character>();
    control.SetOwner(owner);
    // Thresholds are playerLevel × 100, so 350 passes 100, 200 and 300 and reaches level 4, with
    // the next level at 400. Points come to 1 × 3 modifier and 2 × 3 skill.
    Load({"experienceLevelEquation = (playerLevel*100)", "characterModifierPoints = 1",
          "skillModifierPoints = 2", "maxPlayerLevel = 10"});
    RecordingUserInterface ui;
    Game().SetUI(&ui);
    EXPECT_TRUE(control.ReceiveExperience(350));
    Game().SetUI(nullptr);
    EXPECT_EQ(ui.saves, 3) << "one automatic save per level";
    const uint32_t id = owner->GetObjectId();
    EXPECT_EQ(Ids(skillUps), (std::vector<uint32_t>{id, id, id}));
    EXPECT_EQ(control.GetNextLevelExperience(), 400u);

    const std::vector<uint8_t> bytes = Streamed(control);
    EXPECT_EQ(Described(bytes), "{\n"
                                "  uint currentStats.charLevel = 4\n"
                                "  uint currentStats.experiencePoints = 350\n"
                                "  uint modifierPoints = 3\n"
                                "  uint skillPoints = 6\n"
                                "}\n");
    ExperienceLevelControl loaded;
    ASSERT_TRUE(ReadBack(loaded, bytes));
    EXPECT_EQ(Streamed(loaded), bytes);
    ExperienceLevelControl partial;
    // A block missing six bytes fails to read and is logged once.
    EXPECT_FALSE(ReadBack(partial, {bytes.begin(), bytes.end() - 6}));
    EXPECT_EQ(log.Count(1, "ExperienceLevelControl: the saved block is unreadable"), 1u);

    // Adding 49 makes 399, still short of 400, so it returns false. The loss of 40 leaves 359, and
    // a loss of 1000 stops at 300, where level 4 began.
    EXPECT_FALSE(control.ReceiveExperience(49));
    control.LoseExperience(40);
    EXPECT_EQ(control.GetExperiencePoints(), 359u);
    control.LoseExperience(1000);
    EXPECT_EQ(control.GetExperiencePoints(), 300u) << "a loss stops at the start of the level";
}

TEST_F(ExperienceLevelControlTest, AtTheMaximumLevelExperienceStopsWhereTheLevelBegan)
{
    // With a maximum of 3, the award of 250 stops at level 3 and experience is cut to that level's
    // start, 200. Later awards add nothing and return false.
    Load({"experienceLevelEquation = (playerLevel*100)", "maxPlayerLevel = 3"});
    EXPECT_TRUE(control.ReceiveExperience(250));
    EXPECT_EQ(control.GetCharLevel(), 3u);
    EXPECT_EQ(control.GetExperiencePoints(), 200u) << "where the last level began";
    EXPECT_FALSE(control.ReceiveExperience(500));
    EXPECT_EQ(control.GetExperiencePoints(), 200u);
    EXPECT_TRUE(skillUps.events.empty()) << "no skill points per level, no event";
}

TEST_F(ExperienceLevelControlTest, LevelThresholdsRoundHalfUpAndSaturate)
{
    // Thresholds round half up, so 99.5 gives 100 and 99.49 gives 99. A result of 10^20 saturates,
    // and a negative result or the NaN from 0/0 gives 0.
    EXPECT_EQ(NextLevelExperience("99.5"), 100u);
    EXPECT_EQ(NextLevelExperience("99.49"), 99u);
    EXPECT_EQ(NextLevelExperience("(10^20)"), UINT32_MAX);
    EXPECT_EQ(NextLevelExperience("(0-5)"), 0u);
    EXPECT_EQ(NextLevelExperience("(0/0)"), 0u);
}

TEST_F(ExperienceLevelControlTest, ExperienceSumsStopAtTheTopAndLossesKeepTheirSign)
{
    Load({"experienceLevelEquation = (10^20)", "maxPlayerLevel = 3"});
    // 4e9 plus 4e9 saturates at UINT32_MAX instead of wrapping, and the level stops at the maximum
    // of 3.
    control.SetCurrentStats(1, 4000000000u);
    EXPECT_TRUE(control.ReceiveExperience(4000000000u));
    EXPECT_EQ(control.GetCharLevel(), 3u);
    EXPECT_EQ(control.GetExperiencePoints(), UINT32_MAX);

    // Without a level file the level is 0, and the loss simply subtracts 1. GetCurrentStats
    // overwrites the 7.
    ExperienceLevelControl rich;
    rich.Load(Record(""));
    rich.SetCurrentStats(0, 4000000000u);
    rich.LoseExperience(1);
    uint32_t level = 7;
    uint32_t experience = 0;
    rich.GetCurrentStats(level, experience);
    EXPECT_EQ(level, 0u);
    EXPECT_EQ(experience, 3999999999u);
}

TEST_F(ExperienceLevelControlTest, NegativeCountsReadAs0AndTheMaximumLevelIsBounded)
{
    // Negative counts are logged and read as 0. A maximum level of 0 lets no award lift the level
    // above 1.
    Load({"maxPlayerLevel = -1", "characterModifierPoints = -2"});
    EXPECT_EQ(log.Count(1, "ExperienceLevelControl: negative maxPlayerLevel counts as 0"), 1u);
    EXPECT_EQ(log.Count(1, "ExperienceLevelControl: negative characterModifierPoints counts as 0"),
              1u);
    EXPECT_FALSE(control.ReceiveExperience(100));
    EXPECT_EQ(control.GetCharLevel(), 1u);

    // A maximum of 2000000000 is clamped to kMaxPlayerLevelCap (10000) with a log line; without an
    // equation, the first award reaches it.
    ExperienceLevelControl huge;
    database.WriteRecord("Records/Creature/PC/Huge.dbr", {"maxPlayerLevel = 2000000000"});
    huge.Load(Record("levelFileName = Records/Creature/PC/Huge.dbr"));
    EXPECT_EQ(huge.GetMaxPlayerLevel(), ExperienceLevelControl::kMaxPlayerLevelCap);
    EXPECT_EQ(log.Count(1, "ExperienceLevelControl: maxPlayerLevel 2000000000 is above 10000"), 1u);
    EXPECT_TRUE(huge.ReceiveExperience(1));
    EXPECT_EQ(huge.GetCharLevel(), 10000u);
}

TEST_F(ExperienceLevelControlTest, WithoutALevelFileTheRecordStillGivesLevelAndPoints)
{
    // Difficulty index 1 picks the second entry of charLevel, 7. The two modifier points pay for
    // one increment each. An increment returns 1 when it spent a point and 0 when none was left.
    gEngine->GetGameInfo().SetDifficulty(1);
    control.Load(Record("charLevel = 3;7;9\nmodifierPoints = 2\nskillPoints = 4\n"
                        "experiencePoints = 55"));
    EXPECT_EQ(control.GetCharLevel(), 7u);
    EXPECT_EQ(control.IncrementBaseStrength(), 1u);
    EXPECT_EQ(control.IncrementBaseMana(), 1u);
    EXPECT_EQ(control.IncrementBaseLife(), 0u) << "no point left";
    // Without a level file the award returns false and experience reads 0.
    EXPECT_FALSE(control.ReceiveExperience(500));
    EXPECT_EQ(control.GetExperiencePoints(), 0u);

    // Four skill points become 3 after one is subtracted, and adding UINT32_MAX saturates.
    EXPECT_EQ(control.SubtractSkillPoint(), 3u);
    EXPECT_EQ(control.AddToSkillPoints(UINT32_MAX), UINT32_MAX);
}

} // namespace
} // namespace GAME::Test
