/*
 * Tests that a weapon takes an enchantment by record name and what the enchantment changes. In the
 * first fixture a bow's projectile becomes the enchantment's projectile only when that record is a
 * projectile class, and otherwise falls back to its basic projectile. A sword keeps the
 * enchantment but fires nothing, a shield refuses it, and an empty or unwritten name clears it.
 * The second fixture equips a sword on a wearer and checks the enchantment's two effects: the
 * weapon effect emits at once, and the active effect emits only between EnableWeaponTrail and
 * DisableWeaponTrail. Clearing the enchantment stops both effects; they outlive it only while the
 * wearer is still in the world.
 */
#include "items/WeaponEnchantment.h"

#include "characters/Character.h"
#include "engine/EffectEntity.h"
#include "engine/World.h"
#include "items/EquipManager.h"
#include "items/Weapon.h"
#include "tests/support/EquipmentRecords.h"
#include "tests/support/Must.h"
#include "tests/support/WearerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GAME::Test {
namespace {

// Enchantment record whose projectile, Records/Fire.dbr, SetUp writes with a projectile class, so
// a bow can take it.
constexpr const char* kFlame = "Records/Enchantments/Flame.dbr";

class WeaponEnchantmentTest : public EquipmentFixture {
protected:
    void SetUp() override
    {
        EquipmentFixture::SetUp();
        // Arrow and Fire are written as ProjectileBase and Rock only as an EffectEntity, so tests
        // can name a projectile record that is accepted and one that is not.
        database.WriteRecord(kFlame, {"projectileName = Records/Fire.dbr"});
        database.WriteRecord("Records/Arrow.dbr", {"Class = ProjectileBase"});
        database.WriteRecord("Records/Fire.dbr", {"Class = ProjectileBase"});
        database.WriteRecord("Records/Rock.dbr", {"Class = EffectEntity"});
    }

    // Each call rewrites the same record path with the class line put first, then creates a new
    // Weapon from it. Every weapon a test makes is therefore built from whatever lines the latest
    // call wrote.
    Weapon* MakeWeapon(const char* className, std::vector<std::string> lines = {})
    {
        lines.insert(lines.begin(), std::string("Class = ") + className);
        database.WriteRecord("Records/Items/W.dbr", lines);
        // Points the object manager's database at the fixture's root so the creation below reads
        // the record just written.
        ObjectManager::Instance().GetDatabase().SetRoot(database.GetRoot());
        return ObjectManager::Instance().CreateObjectFromFile<Weapon>("Records/Items/W.dbr");
    }

    // Default character handed to every SetWeaponEnchantment call as the wielder.
    Character wielder;
};

TEST_F(WeaponEnchantmentTest, ABowFiresTheEnchantmentsProjectileASwordNoneAndAShieldTakesNone)
{
    Weapon* bow =
        Must(MakeWeapon("WeaponHunting_Bow", {"basicProjectileName = Records/Arrow.dbr"}));
    EXPECT_EQ(bow->GetProjectileName(), "Records/Arrow.dbr");
    bow->SetWeaponEnchantment(wielder, kFlame);
    EXPECT_EQ(bow->GetProjectileName(), "Records/Fire.dbr");

    // Dull names Rock, which is not a projectile class, so the bow drops the enchantment's
    // projectile and reports its own Arrow again.
    database.WriteRecord("Records/Enchantments/Dull.dbr", {"projectileName = Records/Rock.dbr"});
    bow->SetWeaponEnchantment(wielder, "Records/Enchantments/Dull.dbr");
    EXPECT_EQ(bow->GetProjectileName(), "Records/Arrow.dbr");
    // When the basic projectile is itself not a projectile class, the bow reports an empty name
    // rather than Rock.
    bow = Must(MakeWeapon("WeaponHunting_Bow", {"basicProjectileName = Records/Rock.dbr"}));
    EXPECT_EQ(bow->GetProjectileName(), "");

    Weapon* sword = Must(MakeWeapon("WeaponMelee_Sword"));
    sword->SetWeaponEnchantment(wielder, kFlame);
    // The sword holds the enchantment, yet the next check expects it to fire no projectile.
    ASSERT_NE(sword->GetWeaponEnchantment(), nullptr);
    EXPECT_EQ(sword->GetProjectileName(), "");
    // Both an empty name and a name with no record behind it must clear an enchantment set just
    // before; SCOPED_TRACE tells the two cases apart.
    for (const char* name : {"", "Records/Enchantments/Nowhere.dbr"}) {
        SCOPED_TRACE(name);
        sword->SetWeaponEnchantment(wielder, kFlame);
        sword->SetWeaponEnchantment(wielder, name);
        EXPECT_EQ(sword->GetWeaponEnchantment(), nullptr);
    }

    Weapon* shield = Must(MakeWeapon("WeaponArmor_Shield"));
    shield->SetWeaponEnchantment(wielder, kFlame);
    // A shield is a weapon class here, but it takes no enchantment at all.
    EXPECT_EQ(shield->GetWeaponEnchantment(), nullptr);
}

using WeaponTrailTest = WearerFixture;

// Effects left on a weapon whose wearer left the world would never be drawn nor freed.
TEST_F(WeaponTrailTest, TheActiveEffectFollowsTheTrailAndClearedEffectsPlayOut)
{
    // Embers names the same Glow record as its weapon effect and as its active effect, so each
    // slot gets its own EffectEntity.
    database.WriteRecord("Records/Glow.dbr", {"Class = EffectEntity"});
    database.WriteRecord("Records/Embers.dbr", {"weaponEffect = Records/Glow.dbr",
                                                "weaponActiveEffect = Records/Glow.dbr"});
    NewWearer();
    auto* sword = ObjectManager::Instance().GetObject<Weapon>(Make(kSword));
    EquipManager& shown = wearer->GetCombatManager().GetEquipManager();
    shown.AttachItemAction(sword->GetObjectId(), EquipLocations_RightHand);
    // First round: the wearer stays in the world. Second round: the wearer is removed just before
    // the enchantment is cleared. Each round sets the enchantment anew, so the effects are fresh.
    for (bool inWorld : {true, false}) {
        SCOPED_TRACE(inWorld);
        shown.SetWeaponEnchantment("Records/Embers.dbr");
        auto* glow = ObjectManager::Instance().GetObject<EffectEntity>(sword->GetWeaponEffectId());
        auto* active =
            ObjectManager::Instance().GetObject<EffectEntity>(sword->GetWeaponActiveEffectId());
        ASSERT_TRUE(glow != nullptr && active != nullptr);
        EXPECT_TRUE(glow->IsEmitting());
        EXPECT_FALSE(active->IsEmitting());
        sword->EnableWeaponTrail();
        EXPECT_TRUE(active->IsEmitting());
        sword->DisableWeaponTrail();
        EXPECT_FALSE(active->IsEmitting());

        // The ids are copied before clearing because clearing may destroy the effects. After that
        // the test reaches them only by lookup.
        const uint32_t ids[2] = {glow->GetObjectId(), active->GetObjectId()};
        if (!inWorld)
            gEngine->GetWorld()->RemoveEntity(wearer);
        shown.SetWeaponEnchantment("");
        for (uint32_t id : ids) {
            auto* effect = ObjectManager::Instance().GetObject<EffectEntity>(id);
            // With the wearer in the world, each effect must survive detached, not emitting, with
            // exactly one request to be added to the world. With the wearer gone, neither id may
            // still name an object.
            EXPECT_EQ(effect != nullptr, inWorld);
            if (effect != nullptr) {
                EXPECT_TRUE(effect->GetParent() == nullptr && !effect->IsEmitting() &&
                            effect->GetAddToWorldRequests().size() == 1u);
            }
        }
    }
}

} // namespace
} // namespace GAME::Test
