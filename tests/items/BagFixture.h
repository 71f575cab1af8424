/*
 * A fixture over DeathFixture for inventory tests. SetUp writes records for potions, a sack, gold,
 * a reward, a ring and the player controller into the test database. NewHero spawns a player that
 * is ready to take item orders. PickUp creates an item from a replica of a record and puts it into
 * both the hero's inventory and the controller's bag.
 */
#pragma once

#include "ai/ControllerPlayer.h"
#include "characters/Player.h"
#include "engine/ObjectManager.h"
#include "items/Item.h"
#include "items/PlayerInventoryCtrl.h"
#include "tests/combat/DeathFixture.h"
#include "tests/support/Replica.h"

#include <string>

namespace GAME::Test {

class BagFixture : public DeathFixture {
protected:
    static constexpr const char* kHeal20 = "Records/Items/Heal20.dbr";
    static constexpr const char* kHeal50 = "Records/Items/Heal50.dbr";
    static constexpr const char* kHeal100 = "Records/Items/Heal100.dbr";
    static constexpr const char* kMana = "Records/Items/Mana.dbr";
    static constexpr const char* kSack = "Records/Items/Sack.dbr";
    static constexpr const char* kGold = "Records/Items/Gold.dbr";
    static constexpr const char* kReward = "Records/Items/Reward.dbr";
    static constexpr const char* kRing = "Records/Items/Ring.dbr";

    void SetUp() override
    {
        // DeathFixture::SetUp runs first; the records below are then written into its database.
        DeathFixture::SetUp();
        Potion(kHeal20, "OneShot_PotionHealth", "bonusLifePoints = 20");
        Potion(kHeal50, "OneShot_PotionHealth", "bonusLifePoints = 50");
        Potion(kHeal100, "OneShot_PotionHealth", "bonusLifePoints = 100");
        Potion(kMana, "OneShot_PotionMana", "bonusManaPoints = 30");
        database.WriteRecord(kSack, {"Class = OneShot_Sack", "bitmap = sack.tex"});
        database.WriteRecord(kGold, {"Class = OneShot_Gold", "bitmap = gold.tex"});
        database.WriteRecord(kReward, {"Class = OneShot_InstantReward", "bitmap = token.tex",
                                       "bonusExperiencePoints = 5"});
        database.WriteRecord(kRing, {"Class = ItemEquipment", "bitmap = ring.tex"});
        // Gives Player::kPlayerControllerRecord the class ControllerPlayer, on which
        // GetControllerPlayer in NewHero and Bag rely.
        database.WriteRecord(Player::kPlayerControllerRecord, {"Class = ControllerPlayer"});
    }

    // Each potion shares the same bitmap and a use delay of 1.0; only the class and the bonus line
    // differ.
    void Potion(const char* record, const char* className, const std::string& bonus)
    {
        database.WriteRecord(record, {std::string("Class = ") + className, bonus,
                                      "bitmap = potion.tex", "useDelayTime = 1.0"});
    }

    // life sets characterLife, while mana is fixed at 100.
    Player* NewHero(int32_t life = 100)
    {
        Player* hero =
            Spawn<Player>("Records/Creatures/BagHero.dbr",
                          {"characterLife = " + std::to_string(life), "characterMana = 100"});
        hero->SetIsControllingCharacter(true);
        // One bio update fills life and mana to their limits; one controller frame settles it
        // in its first state, which takes item orders.
        hero->GetCharacterBio().Update(*hero, 0);
        hero->GetControllerPlayer()->Update(0);
        return hero;
    }

    static PlayerInventoryCtrl& Bag(Player& hero)
    {
        return hero.GetControllerPlayer()->GetInventoryCtrl();
    }

    // Returns the new item's object id, or 0 when the record yields no item. The item goes into
    // the inventory first and then into the bag; seed is passed on to Replica.
    static uint32_t PickUp(Player& hero, const char* record, uint32_t seed = 1)
    {
        Item* item = Item::CreateItem(Replica(record, seed));
        if (item == nullptr)
            return 0;
        hero.GetInventory().AddItemToInventory(item->GetObjectId(), false);
        Bag(hero).AddItem(item->GetObjectId(), true);
        return item->GetObjectId();
    }
};

} // namespace GAME::Test
