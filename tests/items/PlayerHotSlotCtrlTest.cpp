/*
 * Checks how PlayerHotSlotCtrl holds a player's skill and potion options in numbered hot slots.
 * HotSlotSkill is a minimal skill registered with the class system so that records can name it,
 * and the fixture loads two such skills plus a default weapon attack into the player's skill
 * manager. The tests cover equal options sharing one held object, validation paced by Update,
 * activation of slots, and writing and reading the slots through the save stream, hand-built
 * streams included. They also cover the per-kind default potion data.
 */
#include "items/PlayerHotSlotCtrl.h"

#include "characters/Player.h"
#include "engine/IOStreamRead.h"
#include "engine/IOStreamWrite.h"
#include "engine/ObjectManager.h"
#include "items/HotSlotOption.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GAME::Test {

class HotSlotSkill : public Skill {
    GAME_DECLARE_CLASS(HotSlotSkill)

public:
    // Reports the stored skill level, so Forget's zeroing shows through here.
    uint32_t GetCurrentLevel() const override { return GetSkillLevel(); }
    void CollectPassiveCharAttributes(CharAttributeAccumulator&) const override {}
    // GetReason returns reasonAnswer, which stays 0 unless a test sets it.
    int32_t GetReason() const override { return reasonAnswer; }

    int32_t reasonAnswer = 0;
};

// Registers HotSlotSkill under Skill so that a record whose Class is HotSlotSkill creates it.
GAME_IMPLEMENT_CLASS(HotSlotSkill, Skill);

namespace {

class PlayerHotSlotCtrlTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // All three records become HotSlotSkill; the third is the path of the default weapon
        // attack loaded by LoadDefaultSkills below.
        for (const char* name : {"Records/Skills/Fire.dbr", "Records/Skills/Ice.dbr",
                                 "Records/Skills/Default/DefaultWeaponAttack.dbr"})
            database.WriteRecord(name, {"Class = HotSlotSkill"});
        player = static_cast<Player*>(ObjectManager::Instance().CreateObject("Player"));
        SkillManager& skills = player->GetSkillManager();
        skills.LoadSkills(Record("skillName1 = Records/Skills/Fire.dbr\nskillLevel1 = 2\n"
                                 "skillName2 = Records/Skills/Ice.dbr\nskillLevel2 = 1\n"),
                          2);
        // The ids of the default skill and the two loaded skills are kept so tests can compare
        // them with what slots report.
        defaultId = skills.LoadDefaultSkills();
        fire = skills.FindSkillId("Records/Skills/Fire.dbr");
        ice = skills.FindSkillId("Records/Skills/Ice.dbr");
        ctrl.SetPlayer(player);
    }

    // Builds an option bound to the fixture's player; SetHotSlot takes a pointer to it and the
    // controller keeps its own object.
    HotSlotOptionSkill Skill(uint32_t id) const
    {
        HotSlotOptionSkill option(id);
        option.SetPlayer(player);
        return option;
    }
    HotSlotOptionPotion Potion(int32_t kind) const
    {
        HotSlotOptionPotion option(kind);
        option.SetPlayer(player);
        return option;
    }
    // A skill set to level zero is what the validation pass drops.
    void Forget(uint32_t id) { player->GetSkillManager().GetSkill(id)->SetSkillLevel(0); }

    Player* player = nullptr;
    uint32_t defaultId = 0;
    uint32_t fire = 0;
    uint32_t ice = 0;
    PlayerHotSlotCtrl ctrl;
};

TEST_F(PlayerHotSlotCtrlTest,
       EqualOptionsShareOneObjectThatOutlivesClearingOneAndADropBackOntoItsSlot)
{
    const HotSlotOptionSkill option = Skill(fire);
    // Slots 0 and 3 are given equal options, and the controller keeps a single object for both.
    ctrl.SetHotSlot(0, &option);
    ctrl.SetHotSlot(3, &option);
    ASSERT_NE(ctrl.GetHotSlotOption(0), nullptr);
    EXPECT_EQ(ctrl.GetHotSlotOption(0), ctrl.GetHotSlotOption(3));

    const HotSlotOptionSkill other = Skill(ice);
    ctrl.SetHotSlot(4, &other);
    EXPECT_NE(ctrl.GetHotSlotOption(4), ctrl.GetHotSlotOption(3));

    // Clearing one holder leaves the shared object alive for slot 3.
    ctrl.SetHotSlot(0, nullptr);
    ASSERT_NE(ctrl.GetHotSlotOption(3), nullptr);
    EXPECT_EQ(ctrl.GetHotSlotOption(3)->GetSkillId(), fire);
    // Overwriting the last holder frees the shared object (the sanitizer watches).
    ctrl.SetHotSlot(3, &other);
    EXPECT_EQ(ctrl.GetHotSlotOption(3), ctrl.GetHotSlotOption(4));

    // kNumSlots is one past the last slot, so this is ignored and reading it gives null.
    ctrl.SetHotSlot(PlayerHotSlotCtrl::kNumSlots, &option);
    EXPECT_EQ(ctrl.GetHotSlotOption(PlayerHotSlotCtrl::kNumSlots), nullptr);

    ctrl.SetHotSlot(3, &option);
    // The slot's own object comes back: it must be copied before the slot lets it go.
    ctrl.SetHotSlot(3, ctrl.GetHotSlotOption(3));
    ASSERT_NE(ctrl.GetHotSlotOption(3), nullptr);
    EXPECT_EQ(ctrl.GetHotSlotOption(3)->GetSkillId(), fire);

    ctrl.SetHotSlot(7, &option);
    // Slot 7 is handed the object slot 3 holds, and it must stay valid once slot 3 lets go.
    ctrl.SetHotSlot(7, ctrl.GetHotSlotOption(3));
    ctrl.SetHotSlot(3, nullptr);
    ASSERT_NE(ctrl.GetHotSlotOption(7), nullptr);
    EXPECT_EQ(ctrl.GetHotSlotOption(7)->GetSkillId(), fire);
}

TEST_F(PlayerHotSlotCtrlTest, ValidationEvery250MsDropsInvalidSkillsAndRefillsSlotsTenAndEleven)
{
    const HotSlotOptionSkill option = Skill(fire);
    for (uint32_t index : {2u, 10u, 12u})
        ctrl.SetHotSlot(index, &option);
    Forget(fire);
    // 16 ms is enough because the first pass is due at once; slots 2 and 12 lose the unlearned
    // skill, while 10 and 11, the first holding fire and the second empty, both get the default
    // skill.
    ctrl.Update(16); // the first pass is due at once
    EXPECT_EQ(ctrl.GetHotSlotOption(2), nullptr);
    EXPECT_EQ(ctrl.GetHotSlotOption(12), nullptr);
    for (uint32_t index : {10u, 11u}) {
        ASSERT_NE(ctrl.GetHotSlotOption(index), nullptr);
        EXPECT_EQ(ctrl.GetHotSlotOption(index)->GetSkillId(), defaultId);
    }

    const HotSlotOptionSkill iceOption = Skill(ice);
    ctrl.SetHotSlot(1, &iceOption);
    Forget(ice);
    ctrl.Update(200);
    // 200 + 49 = 249 ms is still short of the 250 ms interval, so slot 1 survives; the next 1 ms
    // reaches 250 and the pass drops it.
    ctrl.Update(49);
    EXPECT_NE(ctrl.GetHotSlotOption(1), nullptr);
    ctrl.Update(1);
    EXPECT_EQ(ctrl.GetHotSlotOption(1), nullptr);

    const HotSlotOptionSkill none = Skill(0);
    const HotSlotOptionPotion potion = Potion(HotSlotOptionPotion::Potion_None);
    // A skill option with id 0 and a potion of kind None both pass validation and stay in place.
    ctrl.SetHotSlot(5, &none);
    ctrl.SetHotSlot(6, &potion);
    ctrl.Update(250);
    EXPECT_NE(ctrl.GetHotSlotOption(5), nullptr);
    EXPECT_NE(ctrl.GetHotSlotOption(6), nullptr);
}

TEST_F(PlayerHotSlotCtrlTest, AnOptionWaitingForUseStaysActiveUntilTakenOrDeactivated)
{
    const HotSlotOptionSkill option = Skill(fire);
    ctrl.SetHotSlot(3, &option);
    ctrl.SetHotSlot(7, &option);
    // Activating slot 3 activates the shared option, so slot 7 reports active too.
    ctrl.ActivateHotSlot(3);
    EXPECT_TRUE(ctrl.IsHotSlotActive(7)) << "the shared option is active in both";
    EXPECT_FALSE(ctrl.IsHotSlotActive(0));
    EXPECT_EQ(ctrl.GetActiveSlotOption(true), ctrl.GetHotSlotOption(3));
    // After one activation the option waits for use, yet IsAnySlotActive is false and
    // DeactivateActiveSlot has nothing to undo; activating it again through slot 7 is what lets
    // deactivation succeed.
    EXPECT_FALSE(ctrl.IsAnySlotActive());
    EXPECT_FALSE(ctrl.DeactivateActiveSlot());

    ctrl.ActivateHotSlot(7);
    EXPECT_TRUE(ctrl.DeactivateActiveSlot());
    EXPECT_FALSE(ctrl.IsAnySlotActive());

    // SetPrimarySlot fills slot 10, as the comparison shows.
    ctrl.SetPrimarySlot(&option);
    EXPECT_EQ(ctrl.GetActiveSlotOption(true), ctrl.GetHotSlotOption(10));
    const HotSlotOptionPotion mana = Potion(HotSlotOptionPotion::Potion_Mana);
    ctrl.SetSecondarySlot(&mana);
    ctrl.ActivateSecondarySlot();
    // Activating the secondary slot, which holds a mana potion, leaves no slot active.
    EXPECT_FALSE(ctrl.IsAnySlotActive());
    ctrl.ActivatePrimarySlot();
    EXPECT_TRUE(ctrl.IsPrimarySlotActive());
    // Clearing slot 0, which is already empty, still ends the primary slot's activation.
    ctrl.SetHotSlot(0, nullptr);
    EXPECT_FALSE(ctrl.IsAnySlotActive());
}

TEST_F(PlayerHotSlotCtrlTest, TheSlotsRoundTripThroughTheSaveStream)
{
    const HotSlotOptionSkill option = Skill(ice);
    const HotSlotOptionPotion mana = Potion(HotSlotOptionPotion::Potion_Mana);
    ctrl.SetHotSlot(0, &option);
    ctrl.SetHotSlot(13, &option);
    ctrl.SetHotSlot(9, &mana);
    IOStreamWrite out;
    ctrl.StreamProperties(&out);

    PlayerHotSlotCtrl restored;
    restored.SetPlayer(player);
    const HotSlotOptionSkill stale = Skill(fire);
    // The stale option in slot 4 must be gone after the read, since the saved stream has slot 4
    // empty.
    restored.SetHotSlot(4, &stale);
    IOStreamRead in(out.GetBytes());
    restored.StreamProperties(&in);
    ASSERT_FALSE(in.HasFailed());
    for (uint32_t i = 0; i < PlayerHotSlotCtrl::kNumSlots; ++i) {
        const bool filled = i == 0 || i == 9 || i == 13;
        // Only 0, 9 and 13 come back filled; the stream restores empty slots as empty.
        EXPECT_EQ(restored.GetHotSlotOption(i) != nullptr, filled) << i;
    }
    EXPECT_EQ(restored.GetHotSlotOption(13)->GetSkillId(), ice);
    EXPECT_EQ(static_cast<HotSlotOptionPotion*>(restored.GetHotSlotOption(9))->GetKind(),
              HotSlotOptionPotion::Potion_Mana);
}

TEST_F(PlayerHotSlotCtrlTest, UnknownTypesAndKindsReadAsEmptyOrNone)
{
    IOStreamWrite out;
    // The hand-built block holds one storedType per slot; type 1 is followed by a
    // storedDefaultType, as the potion option expects.
    out.BeginBlock();
    int32_t type = 7;
    // 7 is not a known type, so slot 0 reads back empty.
    out.StreamInt("storedType", type);
    type = 1;
    out.StreamInt("storedType", type);
    int32_t kind = 5;
    // 5 is not a known kind, so slot 1 becomes a potion of kind None.
    out.StreamInt("storedDefaultType", kind);
    for (uint32_t i = 2; i < PlayerHotSlotCtrl::kNumSlots; ++i) {
        // -1 marks the remaining slots as empty.
        type = -1;
        out.StreamInt("storedType", type);
    }
    out.EndBlock();
    IOStreamRead in(out.GetBytes());
    ctrl.StreamProperties(&in);
    EXPECT_FALSE(in.HasFailed());
    EXPECT_EQ(ctrl.GetHotSlotOption(0), nullptr);
    ASSERT_NE(ctrl.GetHotSlotOption(1), nullptr);
    EXPECT_EQ(static_cast<HotSlotOptionPotion*>(ctrl.GetHotSlotOption(1))->GetKind(),
              HotSlotOptionPotion::Potion_None);

    std::vector<uint8_t> bytes = out.GetBytes();
    // Half the bytes cut the stream inside the per-slot entries; the reader must report failure
    // and leave slots 2 onward empty.
    bytes.resize(bytes.size() / 2);
    PlayerHotSlotCtrl cut;
    cut.SetPlayer(player);
    IOStreamRead truncated(bytes);
    cut.StreamProperties(&truncated);
    EXPECT_TRUE(truncated.HasFailed());
    for (uint32_t i = 2; i < PlayerHotSlotCtrl::kNumSlots; ++i)
        EXPECT_EQ(cut.GetHotSlotOption(i), nullptr);
}

TEST_F(PlayerHotSlotCtrlTest, DefaultPotionDataIsCutTo127CharactersAndOnlyKnownKindsHaveIt)
{
    const std::string longName(300, 'u');
    // The 300-character name is cut to 127 characters when stored.
    HotSlotOptionPotion::SetDefaultPotionData(HotSlotOptionPotion::Potion_Mana, longName.c_str(),
                                              "ManaDown.tex", L"Mana Potion");
    // Kind 5 is not a known kind, so this call stores nothing.
    HotSlotOptionPotion::SetDefaultPotionData(5, "Wrong.tex", "Wrong.tex", L"Wrong");
    const HotSlotOptionPotion mana = Potion(HotSlotOptionPotion::Potion_Mana);
    EXPECT_EQ(mana.GetBitmapNameUp(), std::string(127, 'u'));
    // Kinds -1, 2 and 5 have no default data, so their names are empty.
    for (int32_t kind : {-1, 2, 5})
        EXPECT_TRUE(Potion(kind).GetBitmapNameUp().empty()) << kind;
}

} // namespace
} // namespace GAME::Test
