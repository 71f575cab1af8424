/*
 * Serves the owner interface that skills call back. Mana, life, speed and offensive-ability
 * queries go to the parent character, and hand and weapon queries go to the combat manager; each
 * answers 0, or does nothing, while that object is unset. Skills joining or leaving the active
 * list are installed on or uninstalled from the parent. Pets are queued by object id until the
 * next frame. Weapon enchantments stack newest at the back, while effect-pack owners stack newest
 * at the front, and the manager creates and deletes the packs it shows.
 */
#include "skills/SkillManager.h"

#include "characters/CharFxPak.h"
#include "characters/Character.h"
#include "combat/CombatManager.h"
#include "engine/ObjectManager.h"
#include "items/Weapon.h"
#include "skills/Skill.h"

#include <algorithm>

namespace GAME {

int32_t SkillManager::GetHandState() const
{
    return combatManager != nullptr ? static_cast<int32_t>(combatManager->GetHandState()) : 0;
}

void SkillManager::GetWeaponTypes(Weapon_Type& right, Weapon_Type& left) const
{
    right = rightWeaponType;
    left = leftWeaponType;
}

void SkillManager::SubtractMana(float amount)
{
    if (parent != nullptr)
        parent->SubtractMana(amount);
}

void SkillManager::SubtractLife(float amount, const PlayStatsDamageType& statsType)
{
    if (parent != nullptr)
        parent->SubtractLife(amount, statsType);
}

float SkillManager::GetCurrentMana() const
{
    return parent != nullptr ? parent->GetCurrentMana() : 0.0f;
}

uint32_t SkillManager::GetRightHandWeapon() const
{
    return combatManager != nullptr ? combatManager->GetRightHandWeapon() : 0;
}

uint32_t SkillManager::GetLeftHandWeapon() const
{
    return combatManager != nullptr ? combatManager->GetLeftHandWeapon() : 0;
}

float SkillManager::GetTotalSkillAttribute(SkillAttributeType type) const
{
    return skillAttributes.GetValue(type);
}

float SkillManager::CalculateOffensiveAbility(float bonus) const
{
    return parent != nullptr ? parent->DesignerCalculateOffensiveAbility(bonus) : 0.0f;
}

void SkillManager::ForceSpeedUpdate()
{
    if (parent != nullptr)
        parent->ForceSpeedUpdate();
}

float SkillManager::GetAttackSpeed() const
{
    return parent != nullptr ? parent->GetAttackSpeed() : 0.0f;
}

float SkillManager::GetSpellCastSpeed() const
{
    return parent != nullptr ? parent->GetSpellCastSpeed() : 0.0f;
}

void SkillManager::RefreshCooldown()
{
    // The count rises even when both lists are empty. Every entry of both lists is dereferenced
    // without a check, so neither list may hold null.
    ++cooldownRefreshes;
    for (Skill* skill : activeSkills)
        skill->EndCooldown();
    for (Skill* skill : itemSkills)
        skill->EndCooldown();
}

void SkillManager::AddToActiveList(Skill* skill)
{
    // A null or already listed skill is ignored, so Install runs at most once per skill while it
    // stays listed.
    if (skill == nullptr ||
        std::find(activeSkills.begin(), activeSkills.end(), skill) != activeSkills.end())
        return;
    activeSkills.push_back(skill);
    skill->Install(parent);
}

void SkillManager::RemoveFromActiveList(Skill* skill)
{
    // A skill that is not listed is left alone, so UnInstall only pairs with an earlier Install
    // made here.
    const auto found = std::find(activeSkills.begin(), activeSkills.end(), skill);
    if (found == activeSkills.end())
        return;
    activeSkills.erase(found);
    skill->UnInstall(parent);
}

void SkillManager::PushPetInitialize(Character* pet)
{
    if (pet != nullptr)
        pendingPets.push_back(pet->GetObjectId());
}

void SkillManager::PopPetInitialize(Character* pet)
{
    if (pet == nullptr)
        return;
    // Only the first matching id is erased, so a pet pushed twice stays queued once.
    const auto found = std::find(pendingPets.begin(), pendingPets.end(), pet->GetObjectId());
    if (found != pendingPets.end())
        pendingPets.erase(found);
}

void SkillManager::InitializePendingPets()
{
    // Taken first: a pet's first update may queue another.
    std::vector<uint32_t> pets;
    // The swap leaves pendingPets empty, so a pet queued during these updates waits for the
    // following frame.
    pets.swap(pendingPets);
    for (uint32_t id : pets) {
        // An id that no longer resolves to a Character is skipped.
        if (Character* pet = ObjectManager::Instance().GetObject<Character>(id)) {
            pet->PreLoad(true);
            pet->InitialUpdate();
        }
    }
}

void SkillManager::AddWeaponEnchantment(uint32_t ownerId, const std::string& name)
{
    // The same owner may be listed more than once, and the new name shows at once.
    weaponEnchantments.emplace_back(ownerId, name);
    if (parent != nullptr)
        parent->SetWeaponEnchantment(name);
}

void SkillManager::RemoveWeaponEnchantment(uint32_t ownerId)
{
    // Every entry of the owner goes, and the newest remaining one shows, or an empty name when
    // none remain. For example, after A adds "fire" and B adds "ice", removing B shows "fire"
    // again.
    weaponEnchantments.remove_if([&](const auto& entry) { return entry.first == ownerId; });
    if (parent != nullptr)
        parent->SetWeaponEnchantment(weaponEnchantments.empty() ? std::string()
                                                                : weaponEnchantments.back().second);
}

void SkillManager::AddCharFxPak(uint32_t ownerId, const std::vector<std::string>& names)
{
    charFxPaks.emplace_front(ownerId, names);
    ResetCurrentCharFxPaks();
}

void SkillManager::RemoveCharFxPak(uint32_t ownerId)
{
    charFxPaks.remove_if([&](const auto& entry) { return entry.first == ownerId; });
    // Removing an owner whose packs are not showing leaves the showing packs untouched.
    if (ownerId == charFxPakOwner)
        ResetCurrentCharFxPaks();
}

void SkillManager::ClearCurrentCharFxPaks()
{
    charFxPakOwner = 0;
    // The packs were made with new in ResetCurrentCharFxPaks, so each is disabled, unloaded and
    // deleted here.
    for (CharFxPak* pak : showingCharFxPaks) {
        pak->Enable(false);
        pak->UnLoad();
        delete pak;
    }
    showingCharFxPaks.clear();
}

void SkillManager::ResetCurrentCharFxPaks()
{
    ClearCurrentCharFxPaks();
    if (charFxPaks.empty())
        return;
    const auto& [owner, names] = charFxPaks.front();
    for (const std::string& name : names) {
        // Empty names make no pack. The owner is recorded only once a pack exists, so an owner
        // with only empty names leaves charFxPakOwner at 0.
        if (name.empty())
            continue;
        auto* pak = new CharFxPak();
        pak->LoadFromDatabase(name);
        pak->SetParent(parent != nullptr ? parent->GetObjectId() : 0);
        pak->PreLoad();
        pak->InitializeFxPak();
        pak->Enable(true);
        showingCharFxPaks.push_back(pak);
        charFxPakOwner = owner;
    }
}

void SkillManager::CollectWeaponTypes()
{
    // Both hands are reset first, so an empty hand, or an id that is not a Weapon, reads as
    // Weapon_Type_Weapon.
    rightWeaponType = Weapon_Type_Weapon;
    leftWeaponType = Weapon_Type_Weapon;
    ObjectManager& objects = ObjectManager::Instance();
    if (const Weapon* weapon = objects.GetObject<Weapon>(GetRightHandWeapon()))
        rightWeaponType = weapon->GetWeaponType();
    if (const Weapon* weapon = objects.GetObject<Weapon>(GetLeftHandWeapon()))
        leftWeaponType = weapon->GetWeaponType();
}

void SkillManager::IncrementSkill(uint32_t skillId, uint32_t amount)
{
    // An id this manager does not hold is ignored.
    if (Skill* skill = FindSkill(skillId))
        skill->IncrementSkillLevel(amount);
}

} // namespace GAME
