// A character's items: carried in the inventory, worn through the combat manager's equipment,
// taken, dropped, paid for, and the item sets their wearing adds up to.
#include "characters/CharAttributeAccumulator.h"
#include "characters/Character.h"
#include "combat/CombatAttributeAccumulator.h"
#include "core/Helpers.h"
#include "core/RandomHelpers.h"
#include "core/StringHelpers.h"
#include "engine/Coords.h"
#include "engine/Engine.h"
#include "engine/Name.h"
#include "engine/ObjectManager.h"
#include "engine/PhysicsEngine.h"
#include "engine/SkeletalPose.h"
#include "engine/Vec3.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "items/EquipManager.h"
#include "items/InventoryReplica.h"
#include "items/Item.h"
#include "items/ItemSet.h"
#include "skills/SkillAttributeAccumulator.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace GAME {
namespace {

// A full turn in radians, the top of the range for the random facing a dropped item gets.
constexpr float kTwoPi = 6.28318531f;
// The physics type each item is switched to in DropItemFrom before it joins the world.
constexpr int32_t kDroppedPhysicsType = 2;

// Calls function once for each set with items listed, passing that set's ItemSet and how many of
// its items are listed. Sets with empty lists, or names GameEngine has no ItemSet for, are
// skipped. With {"a": [x, y], "b": []}, only a is visited, with a count of 2.
template <typename Function>
void ForEachWornSet(const std::map<std::string, std::vector<std::string>>& itemSets,
                    Function function)
{
    for (const auto& [setName, items] : itemSets) {
        if (items.empty())
            continue;
        if (const ItemSet* set = GameEngine::Get().GetItemSet(setName))
            function(*set, static_cast<uint32_t>(items.size()));
    }
}

} // namespace

// Attaching and detaching.

void Character::AttachItem(Item* item, EquipLocations location)
{
    if (item != nullptr)
        AttachItemAction(item->GetObjectId(), location);
}

// The item leaves the inventory before the combat manager equips it, so it is not left listed as
// carried while worn.
void Character::AttachItemAction(uint32_t itemId, EquipLocations location)
{
    inventory.RemoveItemFromInventory(itemId);
    combatManager.AttachItemAction(itemId, location);
    // A swing started with the old weapon would finish with the new one.
    if (IsAlive() && actionState == ActionState_Attack)
        CharacterStop();
    // GetChangeOfEquipmentNotification reads this flag and clears it.
    equipmentChanged = true;
}

void Character::DetachItemAction(uint32_t itemId)
{
    // For an id the equipment lacks, nothing changes: no inventory add, no stop, and the change
    // flag stays as it was.
    if (!combatManager.GetEquipManager().HasItem(itemId))
        return;
    combatManager.DetachItemAction(itemId);
    inventory.AddItemToInventory(itemId, false);
    if (IsAlive() && actionState == ActionState_Attack)
        CharacterStop();
    equipmentChanged = true;
}

bool Character::GetChangeOfEquipmentNotification()
{
    // Read and clear: after one change, the first call gets true and a second gets false until the
    // equipment changes again.
    const bool changed = equipmentChanged;
    equipmentChanged = false;
    return changed;
}

// Taking and dropping.

void Character::TakeItemFromCharacter(uint32_t itemId)
{
    // Detaching first moves a worn item back into the inventory, so the removal that follows takes
    // it out whether it was worn or carried. The controller is told even when the character held
    // neither.
    DetachItemAction(itemId);
    inventory.RemoveItemFromInventory(itemId);
    NotifyControllerItemRemovedFromInventory(itemId);
}

// Worn matches are taken first, and each passes through the inventory on its way out. The carried
// list is read only after that loop, so it no longer holds them.
void Character::TakeItemFromCharacter(const std::string& recordName)
{
    const ObjectManager& objects = ObjectManager::Instance();
    auto matches = [&](uint32_t id) {
        const Item* item = objects.GetObject<Item>(id);
        return item != nullptr && FileNameEquals(item->GetObjectName(), recordName);
    };
    // The ids are filled into a local vector, so taking items does not change what this loop
    // walks.
    std::vector<uint32_t> attached;
    combatManager.GetEquipManager().GetAllAttachedItems(attached);
    for (uint32_t id : attached) {
        if (matches(id))
            TakeItemFromCharacter(id);
    }
    // Taking changes the list under the walk.
    const std::vector<uint32_t> carried = inventory.GetInventoryItems();
    for (uint32_t id : carried) {
        if (matches(id))
            TakeItemFromCharacter(id);
    }
}

void Character::DropItem(Item* item, float /*unused1*/, float /*unused2*/)
{
    // Both float arguments are ignored: the drop always starts from the left hand point that
    // GetDropCoords gives.
    DropItemFrom(item, GetDropCoords());
}

WorldCoords Character::GetDropCoords() const
{
    // Built once, on the first call, and reused after that.
    static const Name leftHand = Name::Create("L Hand");
    return GetAttachedCoords(leftHand);
}

void Character::DropItemFrom(Item* item, const WorldCoords& from)
{
    if (item == nullptr)
        return;
    // The item gets a random facing about the vertical axis, from 0 to 2 pi. Only the origin of
    // from is kept, so the direction the hand points does not turn the item.
    Coords placement = Coords::RotationAboutAxis(RandomFloat(0.0f, kTwoPi), Vec3(0, 1, 0));
    placement.origin = from.GetRegionCoords().origin;
    item->SetPose(SkeletalPose());
    item->SetPhysicsType(kDroppedPhysicsType);
    World* world = gEngine->GetWorld();
    // If there is no world, or the world will not take the item, this returns before any velocity
    // is set and before the inventory is touched, so the item stays carried.
    if (world == nullptr ||
        !world->AddEntity(item, WorldCoords(from.GetRegionId(), placement), false))
        return;
    PhysicsEngine& physics = gEngine->GetPhysicsEngine();
    // The item is thrown upward at 4 and spun on each axis by a random value from -8 to 8.
    physics.SetEntityLinearVelocity(item, Vec3(0, 4, 0));
    const float x = RandomFloat(-8.0f, 8.0f);
    const float y = RandomFloat(-8.0f, 8.0f);
    const float z = RandomFloat(-8.0f, 8.0f);
    physics.SetEntityAngularVelocity(item, Vec3(x, y, z));
    item->SetDropSoundToPlay();
    // This comes last, once the item is in the world; a failed add above never reaches it.
    inventory.RemoveItemFromInventory(item->GetObjectId());
}

// Each replica makes a new item and puts it in the inventory. When the replica has a slot,
// AttachItemAction moves the item from there into that slot, which also sets the change flag.
// Replicas whose item can't be created are skipped.
void Character::SetInventoryReplica(const std::vector<InventoryReplica>& replicas)
{
    for (const InventoryReplica& replica : replicas) {
        Item* item = Item::CreateItem(replica.item);
        if (item == nullptr)
            continue;
        inventory.AddItemToInventory(item->GetObjectId(), false);
        if (replica.location != EquipLocations_None)
            AttachItemAction(item->GetObjectId(), replica.location);
    }
}

// Queries.

bool Character::HasItem(uint32_t itemId) const
{
    // True for carried or worn items alike; the record-name form below does the same by name.
    return inventory.IsItemInInventory(itemId) || combatManager.GetEquipManager().HasItem(itemId);
}

bool Character::HasItem(const std::string& recordName) const
{
    return inventory.IsItemInInventory(recordName) ||
           combatManager.GetEquipManager().HasItem(recordName);
}

bool Character::IsWieldingDualWeapons() const
{
    return combatManager.GetHandState() == EquipManager_HandState_DualWielded;
}

bool Character::IsUnarmed() const
{
    return combatManager.GetHandState() == EquipManager_HandState_Unarmed;
}

// Money.

void Character::AddMoney(uint32_t amount)
{
    // Summed wide: two large amounts would wrap in 32 bits and slip under the cap.
    currentMoney = static_cast<uint32_t>(
        Min<uint64_t>(static_cast<uint64_t>(currentMoney) + amount, kMaxMoney));
}

uint32_t Character::SubtractMoney(uint32_t amount)
{
    // The balance floors at zero instead of wrapping: with 50 held, subtracting 80 leaves 0 and
    // subtracting 30 leaves 20. The new balance is returned.
    currentMoney = amount >= currentMoney ? 0 : currentMoney - amount;
    return currentMoney;
}

// Item sets.

void Character::RemoveItemFromSet(const std::string& setName, const std::string& itemName)
{
    const auto set = itemSets.find(setName);
    // A set name that isn't present is ignored.
    if (set == itemSets.end())
        return;
    std::string name = itemName;
    // The search compares against this normalized lower-case form, so a stored name matches only
    // if it is kept in that form too. Only the first equal entry is erased.
    NormalizeFileNameLower(name);
    std::vector<std::string>& items = set->second;
    const auto found = std::find(items.begin(), items.end(), name);
    if (found != items.end())
        items.erase(found);
}

uint32_t Character::GetNumberOfItemsInSet(const std::string& setName) const
{
    const auto set = itemSets.find(setName);
    // Counts listed items even for a name GameEngine has no ItemSet for, which ForEachWornSet
    // would skip.
    return set == itemSets.end() ? 0 : static_cast<uint32_t>(set->second.size());
}

void Character::ContributeItemSetCharAttributes(CharAttributeAccumulator& accumulator) const
{
    // Each contributor hands the set its item count, so a set's bonus can depend on how many
    // pieces are listed. The five contributors below differ only in which kind of attributes they
    // gather.
    ForEachWornSet(itemSets, [&](const ItemSet& set, uint32_t count) {
        set.GetCharAttributes(accumulator, count);
    });
}

void Character::ContributeItemSetSkillAttributes(SkillAttributeAccumulator& accumulator) const
{
    ForEachWornSet(itemSets, [&](const ItemSet& set, uint32_t count) {
        set.GetSkillAttributes(accumulator, count);
    });
}

void Character::ContributeItemSetDefenseAttributes(CombatAttributeAccumulator& accumulator) const
{
    ForEachWornSet(itemSets, [&](const ItemSet& set, uint32_t count) {
        set.GetDefenseAttributes(accumulator, count);
    });
}

void Character::ContributeItemSetOffensiveDamageAttributes(
    CombatAttributeAccumulator& accumulator) const
{
    ForEachWornSet(itemSets, [&](const ItemSet& set, uint32_t count) {
        set.GetOffensiveDamageAttributes(accumulator, count);
    });
}

void Character::ContributeItemSetOffensiveModifierAttributes(
    CombatAttributeAccumulator& accumulator) const
{
    ForEachWornSet(itemSets, [&](const ItemSet& set, uint32_t count) {
        set.GetOffensiveModifierAttributes(accumulator, count);
    });
}

void Character::ContributeItemSetRetaliationAttributes(
    CombatAttributeAccumulator& accumulator) const
{
    ForEachWornSet(itemSets, [&](const ItemSet& set, uint32_t count) {
        set.GetRetaliationAttributes(accumulator, count);
    });
}

} // namespace GAME
