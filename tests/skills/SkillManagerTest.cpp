/*
 * Exercises SkillManager end to end against records written into the test database: reading record
 * values, loading and grouping skills, summing points, granting item skills, saving and
 * replicating levels, routing skill actions and animation callbacks, and drawing weapon-pool
 * attacks. The doubles report through shared logs that tests compare line by line.
 * RunRecordingSkill appends each hook it receives to Calls(), and RunPoolAttack reads its draw
 * weight from a static map keyed by record name. Fixtures write every record before a manager
 * loads it, and they clear Calls() after setup so each expectation sees only the calls made by its
 * own test.
 */
#include "skills/SkillManager.h"

#include "ai/ControllerCharacter.h"
#include "combat/CombatAttributeAccumulator.h"
#include "combat/RacialBonus.h"
#include "engine/GameInfo.h"
#include "engine/IOStreamRead.h"
#include "engine/IOStreamWrite.h"
#include "engine/Name.h"
#include "skills/SkillActivated.h"
#include "skills/Skill_WPAttack.h"
#include "tests/support/RecordSkill.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/SkillsFixture.h"

#include <array>
#include <climits>
#include <map>
#include <sstream>

namespace GAME::Test {

// A skill whose every hook appends a line to Calls(). The Start, Swipe and Hit lines omit the
// skill's name, and every line made through Note ends with the record name. The three public flags
// let a test choose what StartAction, EndAction and AllowDualWieldWeapons return.
class RunRecordingSkill : public SkillActivated {
    GAME_DECLARE_CLASS(RunRecordingSkill)

public:
    // Logs the target and the seed, so "Start 7 99" means target 7 with seed 99; the returned
    // startAnswer decides whether the manager sees the start as successful.
    bool StartAction(Character&, uint32_t targetId, const WorldVec3&, uint32_t seed) override
    {
        Calls().push_back("Start " + std::to_string(targetId) + " " + std::to_string(seed));
        return startAnswer;
    }
    void SwipeAction(Character&, const Name& callback, uint32_t, const WorldVec3&) override
    {
        Calls().push_back("Swipe " + callback.GetString());
    }
    void HitAction(Character&, const Name& callback, uint32_t, const WorldVec3&) override
    {
        Calls().push_back("Hit " + callback.GetString());
    }
    bool EndAction(Character&) override { return endAnswer; }
    void Install(Character*) override { Note("Install"); }
    void UnInstall(Character*) override { Note("UnInstall"); }
    void EndCooldown() override { Note("EndCooldown"); }
    bool WarmUpStart() override { return Note("WarmUpStart"); }
    void WarmUpEnd() override { Note("WarmUpEnd"); }
    void ParticleEffect2(Character&, bool on) override { Note(on ? "PS2 on" : "PS2 off"); }
    void Cancel(Character&) override { Note("Cancel"); }
    // Logs how many targets reached the skill, which lets a test see whether the manager collapsed
    // a list that held duplicates.
    void TargetResult(Character&, const std::vector<uint32_t>& targets, const WorldCoords&,
                      uint32_t seed, uint32_t, bool) override
    {
        Note("TargetResult " + std::to_string(targets.size()) + " " + std::to_string(seed));
    }
    // Logs the projectile id before the weapon id, so "Projectile 77 3" is projectile 77 fired
    // with weapon 3.
    void CreateProjectile(Character&, const WorldCoords&, uint32_t, const WorldVec3&,
                          uint32_t weaponId, uint32_t projectileId, uint32_t) override
    {
        Note("Projectile " + std::to_string(projectileId) + " " + std::to_string(weaponId));
    }
    void SubtractManaCost() override { Note("Mana"); }
    void StartCooldown() override { Note("Cooldown"); }
    // Logs each time the manager asks, then returns dualWield; Note is const because Calls() is
    // reached through a free function.
    bool AllowDualWieldWeapons() const override { return Note("DualWield", dualWield); }

    // Tests flip these after loading; both start true so an untouched skill starts and ends
    // normally.
    bool startAnswer = true;
    bool endAnswer = true;
    bool dualWield = false;

private:
    // Appends the text plus a space and the skill's object name, then returns answer, so the hooks
    // that return bool can pass their result through it.
    bool Note(const std::string& what, bool answer = true) const
    {
        Calls().push_back(what + " " + GetObjectName());
        return answer;
    }
};

GAME_IMPLEMENT_CLASS(RunRecordingSkill, SkillActivated);

// A weapon-pool attack whose draw weight comes from Weights() under its record name; operator[]
// inserts 0 for any name a test never set.
class RunPoolAttack : public Skill_WPAttack {
    GAME_DECLARE_CLASS(RunPoolAttack)

public:
    // One map shared by every instance and every test, so the pool fixture clears it in SetUp
    // before weighting anything.
    static std::map<std::string, uint32_t>& Weights()
    {
        static std::map<std::string, uint32_t> weights;
        return weights;
    }
    uint32_t GetChanceWeight(bool) const override { return Weights()[GetObjectName()]; }
};

GAME_IMPLEMENT_CLASS(RunPoolAttack, Skill_WPAttack);

// A record skill that calls itself the mastery skill, which is how Earth's level lands in
// GetNumMasteryPoints and not in the regular count.
class LoadedMasterySkill : public RecordSkill {
    GAME_DECLARE_CLASS(LoadedMasterySkill)

public:
    bool IsSkillTheMasterySkill() const override { return true; }
};

GAME_IMPLEMENT_CLASS(LoadedMasterySkill, RecordSkill);

// Pushes whatever GetSkill returns straight onto the protected active list, so a test can re-add a
// skill it had taken off.
class ActiveListManager : public SkillManager {
public:
    void Activate(uint32_t skillId) { activeSkills.push_back(GetSkill(skillId)); }
};

namespace {

using Levels = std::vector<uint32_t>;

// Lists read from records are cut to a shared length, and a negative entry reads as 0; each of
// these cases logs exactly one line.
TEST(SkillManagerTest, LoadCutsUnevenPairsAndZeroesNegatives)
{
    LogCapture log;
    SkillManager manager;
    // Four tiers against two costs: both lists keep their first two entries, giving tiers 0 and 5
    // with costs 100 and 250.
    manager.Load(Record("reclamationPointTiers = 0;5;10;20\nreclamationPointCosts = 100;250\n"));
    EXPECT_EQ(manager.GetReclamationPointTiers(), (Levels{0, 5}));
    EXPECT_EQ(manager.GetReclamationPointCosts(), (Levels{100, 250}));
    EXPECT_EQ(log.Count(1, "SkillManager: (no character) has 4 reclamationPointTiers but 2 "
                           "reclamationPointCosts; keeping 2"),
              1u);

    // A second Load on the same manager replaces the earlier lists; -3 becomes 0 at its place and
    // -1 makes the costs {0}.
    manager.Load(Record("masteryIncrementLevel = 4;-3\nreclamationPointTiers = 0\n"
                        "reclamationPointCosts = -1\n"));
    EXPECT_EQ(manager.GetMasteryIncrementLevels(), (Levels{4, 0}));
    EXPECT_EQ(manager.GetReclamationPointCosts(), (Levels{0}));
    EXPECT_EQ(1u, log.Count(1, "SkillManager: masteryIncrementLevel of (no character) holds -3, "
                               "read as 0"));
    EXPECT_EQ(1u, log.Count(1, "SkillManager: reclamationPointCosts of (no character) holds -1, "
                               "read as 0"));
}

// Counts what the manager asks (defense 1, retaliation 10); a racial defense answer adds the
// skill's level.
class CountingSkill : public Skill {
public:
    CountingSkill(uint32_t level, bool armed) : level(level), armed(armed) {}
    uint32_t GetCurrentLevel() const override { return level; }
    bool IsSkillOnHitActive() const override { return armed; }
    void CollectPassiveCharAttributes(CharAttributeAccumulator&) const override {}
    // Adds 1 only when the hit came from attacker 7, so a count of exactly 1 shows the manager
    // passed this very hit once; any other attacker would add 100.
    void OnHitActivation(Character& owner, const ParametersCombat& hit) override
    {
        hits += hit.attackerId == 7 ? 1 : 100;
        told = &owner;
    }
    void ApplyDisruptionCooldownTime(float time) override { cooldown += time; }
    void CollectPassiveRetaliationAttributes(CombatAttributeAccumulator&) const override
    {
        asked += 10;
    }
    void CollectPassiveDefenseAttributes(CombatAttributeAccumulator&) const override { ++asked; }
    // Adds the level when exactly one race is passed, so a sum of levels shows that each asked
    // skill received the single race.
    void CollectPassiveRacialBonusDefense(const std::vector<std::string>& races,
                                          RacialBonus_Defense& defense) const override
    {
        defense.absolute += races.size() == 1 ? static_cast<float>(level) : 100.0f;
    }

    uint32_t level;
    bool armed;
    int hits = 0;
    const Character* told = nullptr;
    float cooldown = 0.0f;
    mutable int asked = 0;
};

// Exposes the protected skill lists so a test can fill them directly, with no records involved.
class FilledSkillManager : public SkillManager {
public:
    using SkillManager::activeSkills;
    using SkillManager::itemSkillMap;
    using SkillManager::itemSkills;
};

using SkillManagerLists = EngineFixture;

// Active skills are told of a hit when IsSkillOnHitActive is true, whatever their level, while
// item skills are told when their level is nonzero, whatever that flag says. Defense, retaliation
// and racial queries go only to skills above level zero, and every skill receives the cooldown
// damage.
TEST_F(SkillManagerLists, AsksEachListedSkillOnceByItsListsRule)
{
    ObjectManager& objects = ObjectManager::Instance();
    auto* owner = NewCharacter();
    std::vector<CountingSkill*> skills;
    // Levels and on-hit flags for three active skills (indexes 0 to 2) and two item skills (3 and
    // 4).
    for (auto [level, armed] :
         {std::pair{1u, true}, {0u, true}, {2u, false}, {3u, false}, {0u, true}}) {
        skills.push_back(new CountingSkill(level, armed));
        ASSERT_TRUE(objects.RegisterObject(skills.back()));
    }
    const uint32_t itemId = skills[3]->GetObjectId();
    {
        FilledSkillManager manager;
        manager.activeSkills = {skills[0], skills[1], skills[2]};
        manager.itemSkills = {skills[3], skills[4]};
        // Keys 901 and 902 map to the two item skills' object ids.
        manager.itemSkillMap = {{901, itemId}, {902, skills[4]->GetObjectId()}};
        RandomUniform generator;
        ParametersCombat hit(generator);
        hit.attackerId = 7;
        manager.UnderAttack(hit); // no character yet: nobody is told
        manager.Initialize(nullptr, owner);
        // Only this call counts; the earlier one, made without a character, would otherwise have
        // raised each hit total to 2.
        manager.UnderAttack(hit);
        CombatAttributeAccumulator accumulator;
        // Both queries share one accumulator; a skill asked by both reaches 11.
        manager.GetDefenseAttributes(accumulator);
        manager.GetRetaliationAttributes(accumulator);
        RacialBonus_Defense defense;
        manager.ContributeRacialBonusDefense({"Undead"}, defense);
        // Only the skills above level zero answer: 1 + 2 + 3 from skills 0, 2 and 3.
        EXPECT_EQ(defense.absolute, 6.0f);
        manager.ApplyCooldownDamage(1.5f);

        // Skill 3 is unarmed but is an item skill at level 3, so it is told; skill 4 is armed but
        // is an item skill at level 0, so it is not.
        const int hits[] = {1, 1, 0, 1, 0};
        for (size_t i = 0; i < skills.size(); ++i) {
            EXPECT_EQ(skills[i]->hits, hits[i]) << i;
            EXPECT_EQ(skills[i]->told, hits[i] != 0 ? owner : nullptr) << i;
            EXPECT_EQ(skills[i]->asked, skills[i]->level != 0 ? 11 : 0) << i;
            EXPECT_EQ(skills[i]->cooldown, 1.5f) << i;
        }
    }
    // Destroying the manager destroys its item skills, while the active skills stay registered.
    EXPECT_EQ(objects.GetObject(itemId), nullptr);
    EXPECT_EQ(objects.GetObjectCount(), 4u); // the character and the three active skills
}

constexpr const char* kFire = "Records/Skills/Fire.dbr";
constexpr const char* kIce = "Records/Skills/Ice.dbr";
constexpr const char* kTree = "Records/Skills/Tree.dbr";

// Writes two plain skill records and one record whose class is not a skill, for load tests to
// name.
class SkillManagerSkillsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        database.WriteRecord(kFire, {RecordSkill::kClassLine});
        database.WriteRecord(kIce, {RecordSkill::kClassLine});
        database.WriteRecord("Records/Skills/NotASkill.dbr", {"Class = Character"});
    }
    // Tests that change the difficulty leave it set globally, so it is put back to 0 before the
    // engine fixture tears down.
    void TearDown() override
    {
        gEngine->GetGameInfo().SetDifficulty(0);
        EngineFixture::TearDown();
    }

    // Returns 999 when the name finds no skill, so a missing skill fails a level check with a
    // value no loaded skill has here.
    uint32_t Level(const SkillManager& manager, const char* name) const
    {
        const Skill* skill = manager.GetSkill(manager.FindSkillId(name));
        return skill != nullptr ? skill->GetSkillLevel() : 999u;
    }
};

// At difficulty 1 each skillLevel list is read at its second entry: Fire's "1;2;3" gives 2, and
// Ice's "0;-4" gives -4, read as 0 and logged. The second Fire is logged as a duplicate and not
// created, the non-skill record is logged and skipped, and the absent skillName2 is passed over.
TEST_F(SkillManagerSkillsTest, LoadSkillsTakesEachNamedSkillAtTheDifficultysLevel)
{
    database.WriteRecord(kTree, {"skillName1 = Records/Skills/Fire.dbr", "skillLevel1 = 1;2;3",
                                 "skillName3 = Records/Skills/Ice.dbr", "skillLevel3 = 0;-4",
                                 "skillName4 = Records/Skills/Fire.dbr",
                                 "skillName5 = Records/Skills/NotASkill.dbr"});
    gEngine->GetGameInfo().SetDifficulty(1);
    SkillManager manager;
    manager.LoadSkills(std::string(kTree), 25);

    EXPECT_EQ(Level(manager, kFire), 2u);
    EXPECT_EQ(Level(manager, kIce), 0u);
    ASSERT_EQ(manager.GetUISkillList().size(), 2u);
    EXPECT_EQ(manager.GetUISkillList()[0], manager.FindSkillId(kFire));
    EXPECT_EQ(log.Count(1, "SkillManager: skillLevel3 of (no character) holds -4, read as 0"), 1u);
    EXPECT_EQ(1u, log.Count(1, "SkillManager::Tried to create duplicate non-modifier skill "
                               "(Records/Skills/Fire.dbr)"));
    EXPECT_EQ(1u, log.Count(1, "SkillManager::Unable to create skill "
                               "(Records/Skills/NotASkill.dbr) ((no character))"));
}

// Only counts up to 31 read any keys: 32 and 0 load nothing, and neither does an empty tree name.
// With 31, key 31 is read as well as key 1.
TEST_F(SkillManagerSkillsTest, LoadSkillsReadsUpToThirtyOneKeysAndNothingForOtherCounts)
{
    const LoadTable table = Record("skillName31 = Records/Skills/Fire.dbr\n"
                                   "skillName1 = Records/Skills/Ice.dbr\n");
    SkillManager manager;
    manager.LoadSkills(table, 32);
    manager.LoadSkills(table, 0);
    manager.LoadSkills(std::string(), 5);
    EXPECT_TRUE(manager.GetUISkillList().empty());
    manager.LoadSkills(table, 31);
    EXPECT_NE(manager.FindSkillId(kFire), 0u);
    EXPECT_NE(manager.FindSkillId(kIce), 0u);
}

// Regular points add the levels of active skills other than the default attacks and the mastery;
// mastery points come from the mastery skill alone.
TEST_F(SkillManagerSkillsTest, SkillPointsSumTheActiveLevelsWithoutTheDefaultAttacks)
{
    database.WriteRecord("Records/Skills/Default/DefaultWPBasicAttack.dbr",
                         {"Class = Skill_WPAttack"});
    database.WriteRecord("Records/Skills/Default/DefaultWeaponAttack.dbr",
                         {RecordSkill::kClassLine});
    database.WriteRecord("Records/Skills/Earth.dbr", {"Class = LoadedMasterySkill"});
    ActiveListManager manager;
    manager.LoadDefaultSkills();
    manager.LoadSkills(Tree({{kFire, 3}, {kIce, 4}, {"Records/Skills/Earth.dbr", 6}}), 3);
    // Ice stays learned but leaves the active list, so of Fire 3 and Ice 4 only the 3 is counted.
    manager.RemoveFromActiveList(manager.GetSkill(manager.FindSkillId(kIce)));
    EXPECT_EQ(manager.GetNumRegularSkillPoints(), 3u) << "the learned, inactive Ice is not counted";
    EXPECT_EQ(manager.GetNumMasteryPoints(), 6u);

    const uint32_t ice = manager.FindSkillId(kIce);
    manager.Activate(ice);
    EXPECT_EQ(manager.GetNumRegularSkillPoints(), 7u);
    // Levels come from saves: a huge one saturates instead of wrapping to a small count.
    manager.GetSkill(ice)->SetSkillLevel(UINT32_MAX - 1);
    EXPECT_EQ(manager.GetNumRegularSkillPoints(), UINT32_MAX);
    EXPECT_EQ(manager.GetNumMasteryPoints(), 6u);
}

// Each modifier and secondary skill attaches to the base skill listed before it, and every one of
// them takes the listed mastery. Mod2 follows Sec, so it modifies Sec and not Fire.
TEST_F(SkillManagerSkillsTest, GroupsFollowTheListedOrder)
{
    const std::pair<const char*, const char*> records[] = {
        {"Records/Skills/Mastery.dbr", "Skill_Mastery"},
        {"Records/Skills/Mod.dbr", "Skill_Modifier"},
        {"Records/Skills/Sec.dbr", "SkillSecondary"},
        {"Records/Skills/Mod2.dbr", "Skill_Modifier"},
        {"Records/Skills/Pool.dbr", "Skill_WPAttack"},
        {"Records/Skills/Death.dbr", "SkillOnDeath"}};
    for (const auto& [name, kind] : records)
        database.WriteRecord(name, {std::string("Class = ") + kind});
    SkillManager manager;
    // Mod is listed twice, at levels 1 and 5; the level-0 entries for Mod2 and Death still create
    // those skills.
    manager.LoadSkills(Tree({{"Records/Skills/Mastery.dbr", 1},
                             {kFire, 1},
                             {"Records/Skills/Mod.dbr", 1},
                             {"Records/Skills/Mod.dbr", 5},
                             {"Records/Skills/Sec.dbr", 1},
                             {"Records/Skills/Mod2.dbr", 0},
                             {"Records/Skills/Pool.dbr", 1},
                             {"Records/Skills/Death.dbr", 0}}),
                       8);
    auto id = [&](const char* name) { return manager.FindSkillId(name); };
    auto skill = [&](const char* name) { return manager.GetSkill(id(name)); };
    const uint32_t mastery = id("Records/Skills/Mastery.dbr");
    const uint32_t mod = id("Records/Skills/Mod.dbr");
    const uint32_t sec = id("Records/Skills/Sec.dbr");
    // Eight entries give seven skills, because the second Mod reuses the first object.
    EXPECT_EQ(manager.GetUISkillList().size(), 7u) << "the modifier listed twice is one object";
    // The second listing does not raise the level, so Mod keeps the 1 it was created with.
    EXPECT_EQ(skill("Records/Skills/Mod.dbr")->GetSkillLevel(), 1u);
    // Fire still records Mod once for each listing.
    EXPECT_EQ(skill(kFire)->GetModifiers(), (std::vector<uint32_t>{mod, mod}));
    EXPECT_EQ(skill(kFire)->GetSecondarySkills(), std::vector<uint32_t>{sec});
    EXPECT_EQ(skill(kFire)->GetMasteryId(), mastery);
    EXPECT_EQ(skill("Records/Skills/Sec.dbr")->GetModifiers(),
              std::vector<uint32_t>{id("Records/Skills/Mod2.dbr")});
    EXPECT_EQ(skill("Records/Skills/Mod2.dbr")->GetBaseSkills(), std::vector<uint32_t>{sec});
    EXPECT_EQ(skill("Records/Skills/Mod2.dbr")->GetMasteryId(), mastery);
    EXPECT_EQ(manager.GetWeaponPoolAttacks(),
              std::vector<Skill*>{skill("Records/Skills/Pool.dbr")});
    EXPECT_EQ(manager.GetOnDeathSkills(), std::vector<Skill*>{skill("Records/Skills/Death.dbr")});
    EXPECT_EQ(manager.GetActiveList().size(), 5u);
}

// Item skills live apart from learned skills: learned look-ups miss them, the active list leaves
// them out, and they carry reference numbers starting at 4096.
TEST_F(SkillManagerSkillsTest, ItemSkillsAreGrantedOnceAndKeepTheirReference)
{
    ObjectManager& objects = ObjectManager::Instance();
    Skill* granting = Made(objects.CreateObjectFromFile<Skill>(kIce), kIce);
    SkillManager manager;
    manager.LoadSkills(Tree({{kFire, 1}}), 1);
    const uint32_t fire = manager.FindSkillId(kFire);
    ASSERT_NE(fire, 0u);
    // Name look-ups ignore case and treat backslashes as slashes, but they do not match a name
    // that is only a prefix.
    EXPECT_EQ(manager.FindSkillId("records\\SKILLS\\fire.DBR"), fire);
    EXPECT_EQ(manager.FindSkillId("Records/Skills/Fire.db"), 0u);
    EXPECT_EQ(manager.FindItemSkillId(kFire), 0u);
    manager.AddItemSkill(granting->GetObjectId(), 2);
    // Granting from the same object again keeps one item skill and sets its level to the latest
    // value, 3.
    manager.AddItemSkill(granting->GetObjectId(), 3);
    const uint32_t item = manager.FindItemSkillId("records\\skills\\ICE.dbr");
    EXPECT_EQ(manager.FindSkillId(kIce), 0u) << "learned look-ups skip item skills";
    EXPECT_EQ(Made(manager.GetSkill(item), "the item skill")->GetSkillLevel(), 3u);
    EXPECT_EQ(manager.GetActiveList().size(), 1u) << "item skills stay off the active list";
    EXPECT_EQ(manager.GetSkillReferenceNumber(item), 4096u);
    EXPECT_EQ(manager.GetSkillIdFromReference(4096), item);
    // The granting skill belongs to no manager, so its reference comes back as 0xFFFFFFFF.
    EXPECT_EQ(manager.GetSkillReferenceNumber(granting->GetObjectId()), 0xFFFFFFFFu);
    // Removing the grant drops the level to 0, but the reference keeps resolving to the same item
    // skill.
    manager.RemoveItemSkill(granting->GetObjectId());
    EXPECT_EQ(manager.GetSkill(item)->GetSkillLevel(), 0u);
    EXPECT_EQ(manager.GetSkillIdFromReference(4096), item);
    // The same item skill passes with the flag true and fails with it false.
    EXPECT_TRUE(manager.IsSkillValidForUse(item, true));
    EXPECT_FALSE(manager.IsSkillValidForUse(item, false));
    objects.DestroyObjectEx(granting, "test", __LINE__);
}

// After the manager is destroyed, neither its learned skill nor its item skill may still return it
// from GetManager.
TEST_F(SkillManagerSkillsTest, DestructionLeavesNoSkillPointingAtTheManager)
{
    ObjectManager& objects = ObjectManager::Instance();
    Skill* granting = Made(objects.CreateObjectFromFile<Skill>(kIce), kIce);
    Skill* learned = nullptr;
    Skill* item = nullptr;
    {
        SkillManager manager;
        manager.LoadSkills(Tree({{kFire, 1}}), 1);
        manager.AddItemSkill(granting->GetObjectId(), 1);
        learned = manager.GetSkill(manager.FindSkillId(kFire));
        item = Made(manager.GetSkill(manager.FindItemSkillId(kIce)), kIce);
    }
    EXPECT_EQ(learned->GetManager(), nullptr);
    EXPECT_EQ(item->GetManager(), nullptr);
    objects.DestroyObjectEx(granting, "test", __LINE__);

    // At shut-down every object may go before the manager: it then touches none of its skills.
    SkillManager survivor;
    Skill* again = Made(objects.CreateObjectFromFile<Skill>(kIce), kIce);
    survivor.LoadSkills(Tree({{kFire, 1}}), 1);
    survivor.AddItemSkill(again->GetObjectId(), 1);
    objects.DestroyAllObjects();
}

// Three skills named with no skillLevel keys.
constexpr const char* kSkills = "skillName1 = Records/Skills/Fire.dbr\n"
                                "skillName2 = Records/Skills/Ice.dbr\n"
                                "skillName3 = Records/Skills/Wind.dbr\n";

class SkillManagerStreamTest : public SkillManagerSkillsTest {
protected:
    void SetUp() override
    {
        SkillManagerSkillsTest::SetUp();
        database.WriteRecord("Records/Skills/Wind.dbr", {RecordSkill::kClassLine});
    }

    // Loads Fire, Ice and Wind from kSkills, so every stream test starts with the same three
    // learned skills.
    static void Learn(SkillManager& manager) { manager.LoadSkills(Record(kSkills), 3); }

    static Skill* Get(const SkillManager& manager, const char* name)
    {
        return manager.GetSkill(
            manager.FindSkillId(std::string("Records/Skills/") + name + ".dbr"));
    }

    // Writes a skill block with only a count under "max" and no entries after it, followed by the
    // two zeroed counters, so the count can be made to disagree with the contents.
    static std::vector<uint8_t> BlockWithCount(int32_t count)
    {
        IOStreamWrite out;
        out.BeginBlock();
        out.StreamInt("max", count);
        uint32_t zero = 0;
        out.StreamUInt("masteriesAllowed", zero);
        out.StreamUInt("skillReclamationPointsUsed", zero);
        out.EndBlock();
        return out.GetBytes();
    }
};

// A save restores each skill's level and enabled flag and the manager's two counters, while the
// active substate comes back at its default.
TEST_F(SkillManagerStreamTest, SavedLevelsComeBackButNotTheRunningState)
{
    SkillManager saved;
    Learn(saved);
    Get(saved, "Fire")->ReceiveStateUpdate(SkillState{4, true}, false);
    Get(saved, "Wind")->ReceiveStateUpdate(SkillState{9, false}, false);
    // Wind's subLevel is 3 when saved; after restoring it reads 0.
    Get(saved, "Wind")->ReceiveActiveUpdate(nullptr, SkillActiveState(3, true, true), false);
    saved.SetMasteriesAllowed(2);
    saved.SetSkillReclamationPointsUsed(17);
    IOStreamWrite out;
    saved.StreamProperties(&out);

    SkillManager restored;
    Learn(restored);
    IOStreamRead in(out.GetBytes());
    restored.StreamProperties(&in);
    ASSERT_FALSE(in.HasFailed());
    EXPECT_EQ(Get(restored, "Fire")->GetSkillLevel(), 4u);
    EXPECT_TRUE(Get(restored, "Fire")->GetSkillState().enabled);
    EXPECT_EQ(Get(restored, "Ice")->GetSkillLevel(), 0u);
    EXPECT_EQ(Get(restored, "Wind")->GetSkillLevel(), 9u);
    EXPECT_EQ(Get(restored, "Wind")->GetSkillActiveState().subLevel, 0);
    EXPECT_EQ(restored.GetMasteriesAllowed(), 2u);
    EXPECT_EQ(restored.GetSkillReclamationPointsUsed(), 17u);

    // A manager that learned none of the saved skills still reads the same bytes without failing
    // and keeps the counters.
    SkillManager other;
    IOStreamRead again(out.GetBytes());
    other.StreamProperties(&again);
    EXPECT_FALSE(again.HasFailed());
    EXPECT_EQ(other.GetSkillReclamationPointsUsed(), 17u);
}

// A count below 0 or above 65536 refuses the save with a message that names the count.
TEST_F(SkillManagerStreamTest, HostileCountsRefuseTheSave)
{
    for (int32_t count : {-1, 65537}) {
        SkillManager manager;
        IOStreamRead in(BlockWithCount(count));
        manager.StreamProperties(&in);
        EXPECT_TRUE(in.HasFailed()) << count;
        EXPECT_EQ(in.GetRefusal(),
                  "is damaged: it names " + std::to_string(count) + " skills, outside 0 to 65536");
    }
    // This counts the log line for 65537 only; the line for -1 is not checked.
    EXPECT_EQ(log.Count(1, "SkillManager: (no character): 65537 saved skills refused"), 1u);

    // A count of 3 with no entries after it still fails the stream.
    SkillManager manager;
    IOStreamRead in(BlockWithCount(3));
    manager.StreamProperties(&in);
    EXPECT_TRUE(in.HasFailed());
}

// Replicas list only skills above level zero and carry the active substate; on the receiving side
// an unknown name is ignored and unlisted skills keep their level.
TEST_F(SkillManagerStreamTest, ReplicasCarryLearnedSkillsAboveLevelZero)
{
    SkillManager owner;
    Learn(owner);
    Get(owner, "Ice")->ReceiveStateUpdate(SkillState{5, true}, false);
    Get(owner, "Ice")->ReceiveActiveUpdate(nullptr, SkillActiveState(1, true, false), false);
    std::vector<SkillManager::_SkillReplica> replicas;
    owner.GetSkillReplica(replicas);
    ASSERT_EQ(replicas.size(), 1u);
    EXPECT_EQ(replicas[0].skillName, "Records/Skills/Ice.dbr");

    // The appended entry names a record the mirror never learned.
    replicas.push_back({"Records/Skills/Unknown.dbr", SkillState{8, true}, {}});
    SkillManager mirror;
    Learn(mirror);
    mirror.SetSkillReplica(replicas);
    EXPECT_EQ(Get(mirror, "Ice")->GetSkillLevel(), 5u);
    EXPECT_EQ(Get(mirror, "Ice")->GetSkillActiveState().subLevel, 1);
    EXPECT_EQ(Get(mirror, "Fire")->GetSkillLevel(), 0u);
}

constexpr const char* kA = "Records/Skills/A.dbr";
constexpr const char* kB = "Records/Skills/B.dbr";

// Gives the character's own skill manager two recording skills to load; Find casts to
// RunRecordingSkill, which matches only while A and B keep that class.
class SkillManagerOwnerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Calls().clear();
        database.WriteRecord(kA, {"Class = RunRecordingSkill"});
        database.WriteRecord(kB, {"Class = RunRecordingSkill"});
        character = NewCharacter();
    }

    SkillManager& manager() { return character->GetSkillManager(); }
    RunRecordingSkill* Find(const char* name)
    {
        return static_cast<RunRecordingSkill*>(manager().GetSkill(manager().FindSkillId(name)));
    }

    Character* character = nullptr;
};

// Loads A and B at level 1 and enables both, then clears Calls() so the install and state lines
// made during setup stay out of each expectation.
class SkillManagerRunTest : public SkillManagerOwnerTest {
protected:
    void SetUp() override
    {
        SkillManagerOwnerTest::SetUp();
        manager().LoadSkills(Tree({{kA, 1}, {kB, 1}}), 2);
        for (const char* name : {kA, kB})
            Find(name)->ReceiveStateUpdate(SkillState{1, true}, false);
        Calls().clear();
    }
};

using Lines = std::vector<std::string>;

// The first argument of StartSkill picks a skill by its place in the loaded list: 0 is A and 1 is
// B.
TEST_F(SkillManagerRunTest, AFailedStartResetsNothingAndHitCallbacksCount)
{
    // Only a controlling manager has skill services, and those services keep the hit iteration
    // count.
    manager().SetAsControllingManager();
    SkillServicesBase& services = *manager().GetSkillServices();
    const WorldVec3 point;
    services.IncHitIteration();
    Find(kB)->startAnswer = false;
    // B refuses to start; the call is logged, StartSkill returns false and the hit iteration stays
    // at 1.
    EXPECT_FALSE(manager().StartSkill(1, 7, point, 99));
    EXPECT_EQ(services.GetHitIteration(), 1u);
    // 4096 names no skill of this manager, so nothing starts and nothing is logged.
    EXPECT_FALSE(manager().StartSkill(4096, 7, point, 99));
    Find(kA)->ReceiveStateUpdate(SkillState{1, false}, true);
    // A disabled skill is never asked, so the call log still holds only B's attempt.
    EXPECT_FALSE(manager().StartSkill(0, 7, point, 99));
    EXPECT_EQ(Calls(), (Lines{"Start 7 99"}));
    Find(kA)->ReceiveStateUpdate(SkillState{1, true}, true);

    // A successful start resets the hit iteration to 0.
    EXPECT_TRUE(manager().StartSkill(0, 7, point, 5));
    EXPECT_EQ(services.GetHitIteration(), 0u);
    Calls().clear();
    // Hit, FootHit and SpecialHit04 reach HitAction, Swipe reaches SwipeAction and PS2Start turns
    // the second particle effect on. SkillProp1Add and Bogus reach none of the logged hooks, and
    // every one of these returns false.
    for (const char* callback :
         {"Hit", "Swipe", "FootHit", "SpecialHit04", "PS2Start", "SkillProp1Add", "Bogus"})
        EXPECT_FALSE(manager().HandleSkillAnimationCallback(Name::Create(callback), 0, 7, point));
    // Only the three hit callbacks advance the count; Swipe does not.
    EXPECT_EQ(services.GetHitIteration(), 3u);
    EXPECT_EQ(Calls(), (Lines{"Hit Hit", "Swipe Swipe", "Hit FootHit", "Hit SpecialHit04",
                              std::string("PS2 on ") + kA}));

    // "End" returns what EndAction answers, and false for an index with no skill.
    EXPECT_TRUE(manager().HandleSkillAnimationCallback(Name::Create("End"), 0, 7, point));
    Find(kA)->endAnswer = false;
    EXPECT_FALSE(manager().HandleSkillAnimationCallback(Name::Create("End"), 0, 7, point));
    EXPECT_FALSE(manager().HandleSkillAnimationCallback(Name::Create("End"), 9, 7, point));
}

// With no controlling manager there are no services, yet starts and hits still reach the skill.
TEST_F(SkillManagerRunTest, WithoutServicesHitsStillActAndNothingCounts)
{
    EXPECT_TRUE(manager().StartSkill(0, 0, WorldVec3(), 1));
    EXPECT_FALSE(manager().HandleSkillAnimationCallback(Name::Create("Hit"), 0, 0, WorldVec3()));
    EXPECT_EQ(Calls(), (Lines{"Start 0 1", "Hit Hit"}));
}

// Mana and cooldown are charged at most once for a target result: only the second call here
// charges them, just after the skill sees its targets. A projectile charges before firing when its
// last argument is 1, and an index with no skill receives nothing.
TEST_F(SkillManagerRunTest, ManaAndCooldownAreChargedOncePerUse)
{
    const std::string a = std::string(" ") + kA;
    const WorldCoords origin;
    manager().SkillTargetResult(0, {}, origin, 3, 0, true, 1);
    // Targets 11, 12, 11, 12 reach the skill as two.
    manager().SkillTargetResult(0, {11, 12, 11, 12}, origin, 4, 0, true, 1);
    manager().SkillTargetResult(0, {11}, origin, 5, 0, true, 2);
    manager().SkillTargetResult(0, {11}, origin, 6, 0, false, 0);
    EXPECT_EQ(Calls(), (Lines{"TargetResult 0 3" + a, "TargetResult 2 4" + a, "Mana" + a,
                              "Cooldown" + a, "TargetResult 1 5" + a, "TargetResult 1 6" + a}));
    Calls().clear();
    // Last argument 1 charges mana and cooldown before the projectile; 0 fires without charging.
    manager().CreateProjectile(0, 77, origin, 0, WorldVec3(), 3, 8, 1);
    manager().CreateProjectile(0, 78, origin, 0, WorldVec3(), 3, 8, 0);
    EXPECT_EQ(Calls(),
              (Lines{"Mana" + a, "Cooldown" + a, "Projectile 77 3" + a, "Projectile 78 3" + a}));
    Calls().clear();
    // Index 2 and 0xFFFFFFFF match no loaded skill, so neither call logs a line.
    manager().CreateProjectile(2, 77, origin, 0, WorldVec3(), 3, 8, 1);
    manager().SkillTargetResult(0xFFFFFFFFu, {1}, origin, 3, 0, true, 1);
    // Cancelling turns B's second particle effect off before calling Cancel.
    manager().CancelSkillAction(1);
    // true ends the warm-up and returns false; false starts it and returns what WarmUpStart
    // answers.
    EXPECT_FALSE(manager().SkillWarmUp(1, true));
    EXPECT_TRUE(manager().SkillWarmUp(1, false));
    const std::string b = std::string(" ") + kB;
    EXPECT_EQ(Calls(), (Lines{"PS2 off" + b, "Cancel" + b, "WarmUpEnd" + b, "WarmUpStart" + b}));
}

// The controller is told only when the skills' combined dual-wield answer changes, so a value
// forced onto it between updates survives an update that brings no change.
TEST_F(SkillManagerRunTest, TheControllerIsToldOfDualWieldingOnlyWhenItChanges)
{
    auto* controller = Made(DynamicCast<ControllerCharacter>(
                                ObjectManager::Instance().CreateObject("ControllerCharacter")),
                            "a controller");
    character->SetControllerId(controller->GetObjectId());
    Find(kB)->dualWield = true;
    manager().Update(33);
    EXPECT_TRUE(controller->IsDualWieldAllowed());
    controller->AllowDualWieldWeapons(false);
    // B's answer is still true, unchanged, so the forced false stays.
    manager().Update(33);
    EXPECT_FALSE(controller->IsDualWieldAllowed());
    Find(kB)->dualWield = false;
    controller->AllowDualWieldWeapons(true);
    // B now answers false, a change, so the controller is set to false over the forced true.
    manager().Update(33);
    EXPECT_FALSE(controller->IsDualWieldAllowed());
}

// A logs one Install although its level goes from 1 to 2. Removing B, which was never enabled,
// logs nothing, and removing A twice uninstalls it once.
TEST_F(SkillManagerOwnerTest, ActiveListHoldsEachSkillOnceAndCooldownsRefresh)
{
    manager().LoadSkills(Record(std::string("skillName1 = ") + kA + "\nskillLevel1 = 1\n" +
                                "skillName2 = " + kB + "\n"),
                         2);
    Skill* a = manager().GetSkill(manager().FindSkillId(kA));
    Skill* b = Made(manager().GetSkill(manager().FindSkillId(kB)), kB);
    a->SetSkillLevel(2);
    EXPECT_FALSE(b->IsSkillEnabled());
    manager().RemoveFromActiveList(b);
    // B is already off the list, so only A's cooldown is ended.
    manager().RefreshCooldown();
    manager().RemoveFromActiveList(a);
    manager().RemoveFromActiveList(a);
    const std::string named = std::string(" ") + kA;
    EXPECT_EQ(Calls(), (Lines{"Install" + named, "EndCooldown" + named, "UnInstall" + named}));
    EXPECT_TRUE(manager().GetActiveList().empty());
}

// A queued pet destroyed before the next Update, and a null entry, must both be passed over
// without a crash on either of two updates.
TEST_F(SkillManagerOwnerTest, APetGoneBeforeTheFrameIsSkipped)
{
    auto* pet = NewCharacter();
    manager().PushPetInitialize(pet);
    manager().PushPetInitialize(nullptr);
    ObjectManager::Instance().DestroyObjectEx(pet, "test", __LINE__);
    manager().Update(10);
    manager().Update(10);
}

// Writes the two default attacks and two pooled attacks as RunPoolAttack records;
// DefaultWeaponAttack is never weighted, so it draws 0.
class SkillManagerPoolTest : public SkillsFixture {
protected:
    void SetUp() override
    {
        SkillsFixture::SetUp();
        RunPoolAttack::Weights().clear();
        for (const char* name : {"Records/Skills/Default/DefaultWPBasicAttack.dbr",
                                 "Records/Skills/Default/DefaultWeaponAttack.dbr",
                                 "Records/Skills/P1.dbr", "Records/Skills/P2.dbr"})
            database.WriteRecord(name, {"Class = RunPoolAttack", "skillMaxLevel = 10"});
    }

    // Sets the weights of the basic default attack and of P1 and P2, keyed by record name.
    void Weigh(uint32_t first, uint32_t second, uint32_t fallback)
    {
        RunPoolAttack::Weights()["Records/Skills/Default/DefaultWPBasicAttack.dbr"] = fallback;
        RunPoolAttack::Weights()["Records/Skills/P1.dbr"] = first;
        RunPoolAttack::Weights()["Records/Skills/P2.dbr"] = second;
    }
    const LoadTable kPooled = Tree({{"Records/Skills/P1.dbr", 1}, {"Records/Skills/P2.dbr", 1}});
};

TEST_F(SkillManagerPoolTest, DrawsFallIntoTheRunningTotalsWithTheDefaultLast)
{
    // What is loaded: 0 nothing, 1 the pooled attacks, 2 the defaults too. Picks: the pooled
    // attack 1 or 2, D the default, 0 none.
    struct Row {
        const char* name;
        int loads;
        std::array<uint32_t, 3> weights; // first, second, default
        std::vector<int> draws;
        const char* picks;
        std::pair<int, int> range;
    };
    // In the first row the running totals are 30 for P1 and 50 for P2. Draws 0 and 30 give P1, 31
    // and 50 give P2, and 51 to 100 give the default. The range asked for is 0 to 100 even though
    // the three weights add to 60.
    const Row rows[] = {
        {"30, 20 and 10", 2, {30, 20, 10}, {0, 30, 31, 50, 51, 100}, "1 1 2 2 D D", {0, 100}},
        {"a total past one hundred", 2, {120, 0, 0}, {120}, "1", {0, 120}},
        // Weights from records are unsigned: the sum does not wrap and the draw stays an int.
        {"the largest", 2, {UINT32_MAX, UINT32_MAX, UINT32_MAX}, {INT_MAX}, "1", {0, INT_MAX}},
        {"no default attack", 1, {30, 20, 0}, {0, 30, 31, 50}, "1 1 2 2", {0, 50}},
        {"nothing to draw", 0, {0, 0, 0}, {0}, "0", {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SkillManager manager;
        Weigh(row.weights[0], row.weights[1], row.weights[2]);
        if (row.loads == 2)
            manager.LoadDefaultSkills();
        if (row.loads >= 1)
            manager.LoadSkills(kPooled, 2);
        const std::map<std::string, uint32_t> ids{
            {"1", manager.FindSkillId("Records/Skills/P1.dbr")},
            {"2", manager.FindSkillId("Records/Skills/P2.dbr")},
            {"D", manager.GetDefaultWPSkillId()},
            {"0", 0}};
        // Hands out the scripted draws in order and records the range asked of each call.
        ScriptedRandom random;
        random.ints.assign(row.draws.begin(), row.draws.end());
        std::istringstream picks(row.picks);
        // Calls SelectWeaponPoolSkill once for each expected pick, matching it with the next
        // scripted draw.
        for (std::string pick; picks >> pick;)
            EXPECT_EQ(manager.SelectWeaponPoolSkill(random), ids.at(pick)) << pick;
        // Each row asks at least once, even with nothing to draw, so back() is the range of the
        // last selection.
        EXPECT_EQ(random.intCalls.back(), row.range);
    }
}

} // namespace

} // namespace GAME::Test
