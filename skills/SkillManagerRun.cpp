/*
 * Runs a character's skills: the per-frame update, starting a skill, the animation events of a
 * use, cancelling, warm-up, and the replicated results. Animation event names are matched against
 * a table built once into a Callback kind, and HandleSkillAnimationCallback dispatches on that
 * kind to the skill. Each operation turns its reference number into an id with
 * GetSkillIdFromReference and then into a skill with FindSkill. Replicated commands first check
 * with HoldsCommandSkill or FindCommandSkill. The hit count runs across calls: StartSkill clears
 * it, each Hit event raises it, and results carrying iteration 1 charge mana and cooldown.
 */
#include "skills/SkillManager.h"

#include "characters/Character.h"
#include "core/PlayStats.h"
#include "engine/Engine.h"
#include "engine/Name.h"
#include "engine/ObjectManager.h"
#include "skills/Skill.h"
#include "skills/SkillActivated.h"
#include "skills/SkillServicesBase.h"
#include "world/Prop.h"

#include <unordered_set>
#include <vector>

namespace GAME {

namespace {

// Other stands for any event name that the table does not list.
enum class Callback {
    Other,
    End,
    Swipe,
    SkillSound1,
    SkillSound2,
    Prop1Add,
    Prop1Hide,
    Prop1Remove,
    Prop2Add,
    Prop2Hide,
    Prop2Remove,
    PS1Start,
    PS1End,
    PS2Start,
    PS2End,
    PS3Start,
    PS3End,
    Hit
};

Callback ClassifyCallback(const Name& name)
{
    struct Entry {
        Name name;
        Callback callback;
    };
    // The table is built on the first call only, so each Name is created once. Several texts share
    // a kind: "SwipeLeft" and "Swipe" both give Swipe, and "SkillPropAdd" and "SkillProp1Add" both
    // give Prop1Add.
    static const std::vector<Entry> table = [] {
        const std::pair<const char*, Callback> texts[] = {
            {"End", Callback::End},
            {"Swipe", Callback::Swipe},
            {"SwipeRight", Callback::Swipe},
            {"SwipeLeft", Callback::Swipe},
            {"SwipeBoth", Callback::Swipe},
            {"SkillSound1", Callback::SkillSound1},
            {"SkillSound2", Callback::SkillSound2},
            {"SkillPropAdd", Callback::Prop1Add},
            {"SkillProp1Add", Callback::Prop1Add},
            {"SkillPropHide", Callback::Prop1Hide},
            {"SkillProp1Hide", Callback::Prop1Hide},
            {"SkillPropRemove", Callback::Prop1Remove},
            {"SkillProp1Remove", Callback::Prop1Remove},
            {"SkillProp2Add", Callback::Prop2Add},
            {"SkillProp2Hide", Callback::Prop2Hide},
            {"SkillProp2Remove", Callback::Prop2Remove},
            {"PS1Start", Callback::PS1Start},
            {"PS1End", Callback::PS1End},
            {"PS2Start", Callback::PS2Start},
            {"PS2End", Callback::PS2End},
            {"PS3Start", Callback::PS3Start},
            {"PS3End", Callback::PS3End},
            {"Hit", Callback::Hit},
            {"RightHandHit", Callback::Hit},
            {"LeftHandHit", Callback::Hit},
            {"FootHit", Callback::Hit},
            {"SpecialHit01", Callback::Hit},
            {"SpecialHit02", Callback::Hit},
            {"SpecialHit03", Callback::Hit},
            {"SpecialHit04", Callback::Hit},
        };
        std::vector<Entry> entries;
        for (const auto& [text, callback] : texts)
            entries.push_back({Name::Create(text), callback});
        return entries;
    }();
    // A linear scan in which the first equal Name decides.
    for (const Entry& entry : table) {
        if (entry.name == name)
            return entry.callback;
    }
    return Callback::Other;
}

} // namespace

bool SkillManager::IsHitCallback(const Name& name)
{
    // The same classification drives dispatch, so this test and HandleSkillAnimationCallback agree
    // on which names are hits.
    return ClassifyCallback(name) == Callback::Hit;
}

namespace {

void TakePropOff(Character& character, Prop* prop)
{
    if (prop == nullptr)
        return;
    // Visibility is set back to true after removal, so a prop hidden by a Hide event does not stay
    // hidden.
    character.RemoveEquipmentProp(prop->GetObjectId());
    prop->SetVisibility(true);
}

void HideProp(Prop* prop)
{
    if (prop != nullptr)
        prop->SetVisibility(false);
}

} // namespace

void SkillManager::Update(int32_t elapsedMs)
{
    // Pets come first, then the skill attributes are rebuilt from empty, so skills updated below
    // read this frame's totals through GetTotalSkillAttribute.
    InitializePendingPets();
    skillAttributes.Clear();
    CollectAvailableSkillAttributes(skillAttributes);
    CollectWeaponTypes();
    // Hand states 3 and 5 hold a ranged weapon.
    const int32_t handState = GetHandState();
    rangedWeapon = handState == 3 || handState == 5;
    weaponRangeProfile = rangedWeapon ? 3 : 0;

    // Attributes, weapon types and range are refreshed even without a parent, but no skill or buff
    // is updated.
    if (parent == nullptr)
        return;
    bool dualWield = false;
    const std::vector<Skill*> active = activeSkills;
    for (Skill* skill : active) {
        skill->Update(*parent, elapsedMs);
        // The skill's call comes before the ||, so every active skill is asked even once dual
        // wield is already granted.
        dualWield = skill->AllowDualWieldWeapons() || dualWield;
    }
    // The parent is told only on a change. For example, after the last granting skill leaves the
    // list, the next frame passes false once.
    if (dualWield != dualWieldAllowed) {
        dualWieldAllowed = dualWield;
        parent->AllowDualWieldWeapons(dualWield);
    }
    // Buffs update between the active skills and the item skills.
    UpdateBuffs(elapsedMs);
    const std::vector<Skill*> items = itemSkills;
    for (Skill* skill : items)
        skill->Update(*parent, elapsedMs);
}

bool SkillManager::StartSkill(uint32_t reference, uint32_t targetId, const WorldVec3& point,
                              uint32_t seed) const
{
    // A reference with no skill, or a skill that is not a SkillActivated, yields null and a false
    // result.
    auto* skill = DynamicCast<SkillActivated>(FindSkill(GetSkillIdFromReference(reference)));
    if (skill == nullptr || parent == nullptr || !skill->IsSkillEnabled())
        return false;
    // A hero who cannot attack asks again every frame: told as a count, not a line a try.
    if (!skill->StartAction(*parent, targetId, point, seed)) {
        gEngine->LogCounted(Engine::LogRuntime,
                            "Animation failed to start in SkillManager::StartSkill - %s %s",
                            parent->GetObjectName().c_str(), skill->GetObjectName().c_str());
        return false;
    }
    // The count is cleared only after a successful start, so a failed start leaves the earlier
    // use's count in place.
    if (skillServices != nullptr)
        skillServices->ClearHitIteration();
    parent->GetPlayStats().SkillUsed(skill->GetObjectName());
    return true;
}

bool SkillManager::HandleSkillAnimationCallback(const Name& name, uint32_t reference,
                                                uint32_t targetId, const WorldVec3& point)
{
    auto* skill = DynamicCast<SkillActivated>(FindSkill(GetSkillIdFromReference(reference)));
    if (skill == nullptr || parent == nullptr)
        return false;
    Character& character = *parent;
    const Callback callback = ClassifyCallback(name);
    switch (callback) {
    // Only End passes a result on, which is EndAction's; every other event returns false.
    case Callback::End:
        return skill->EndAction(character);
    case Callback::Swipe:
        skill->SwipeAction(character, name, targetId, point);
        break;
    case Callback::SkillSound1:
        skill->PlaySkillSound1(character.GetCoords());
        break;
    case Callback::SkillSound2:
        skill->PlaySkillSound2(character.GetCoords());
        break;
    case Callback::Prop1Add:
        character.AddEquipmentProp(skill->GetProp1());
        break;
    case Callback::Prop1Hide:
        HideProp(skill->GetProp1());
        break;
    case Callback::Prop1Remove:
        TakePropOff(character, skill->GetProp1());
        break;
    case Callback::Prop2Add:
        character.AddEquipmentProp(skill->GetProp2());
        break;
    case Callback::Prop2Hide:
        HideProp(skill->GetProp2());
        break;
    case Callback::Prop2Remove:
        TakePropOff(character, skill->GetProp2());
        break;
    case Callback::PS1Start:
    case Callback::PS1End:
        // Each start and end pair shares one call, and the flag tells start from end.
        skill->ParticleEffect1(character, callback == Callback::PS1Start);
        break;
    case Callback::PS2Start:
    case Callback::PS2End:
        skill->ParticleEffect2(character, callback == Callback::PS2Start);
        break;
    case Callback::PS3Start:
    case Callback::PS3End:
        skill->ParticleEffect3(character, callback == Callback::PS3Start);
        break;
    case Callback::Hit:
        // The count is raised before HitAction runs, so the hit being landed is already counted.
        if (skillServices != nullptr)
            skillServices->IncHitIteration();
        skill->HitAction(character, name, targetId, point);
        break;
    case Callback::Other:
        break;
    }
    return false;
}

void SkillManager::CancelSkillAction(uint32_t reference)
{
    // Any kind of skill may be cancelled here. All three effects are switched off and both props
    // taken off before Cancel, so nothing the use showed is left behind.
    Skill* skill = FindSkill(GetSkillIdFromReference(reference));
    if (skill == nullptr || parent == nullptr)
        return;
    skill->ParticleEffect1(*parent, false);
    skill->ParticleEffect2(*parent, false);
    skill->ParticleEffect3(*parent, false);
    TakePropOff(*parent, skill->GetProp1());
    TakePropOff(*parent, skill->GetProp2());
    skill->Cancel(*parent);
}

bool SkillManager::SkillWarmUp(uint32_t reference, bool end)
{
    auto* skill = DynamicCast<SkillActivated>(FindSkill(GetSkillIdFromReference(reference)));
    if (skill == nullptr)
        return false;
    if (end) {
        // Ending always answers false, whatever WarmUpEnd does.
        skill->WarmUpEnd();
        return false;
    }
    return skill->WarmUpStart();
}

void SkillManager::SkillTargetResult(uint32_t reference, const std::vector<uint32_t>& targets,
                                     const WorldCoords& origin, uint32_t seed, uint32_t weaponId,
                                     bool melee, int32_t hitIteration)
{
    const uint32_t skillId = GetSkillIdFromReference(reference);
    // The held-skill check runs before the parent check.
    if (!HoldsCommandSkill(skillId, "SkillTargetResult") || parent == nullptr)
        return;
    Skill* skill = FindSkill(skillId);
    // A result lists each target its attack reached once; a peer's list naming one over and over
    // would have it take as many attacks, and this machine work through every one.
    std::vector<uint32_t> reached;
    reached.reserve(targets.size());
    // Duplicates are dropped but first-seen order is kept, so [7, 9, 7] becomes [7, 9].
    std::unordered_set<uint32_t> seen;
    for (const uint32_t target : targets)
        if (seen.insert(target).second)
            reached.push_back(target);
    skill->TargetResult(*parent, reached, origin, seed, weaponId, melee);
    // Only the use's first hit that finds a target pays.
    if (hitIteration == 1 && !targets.empty()) {
        skill->SubtractManaCost();
        skill->StartCooldown();
    }
}

void SkillManager::CreateProjectile(uint32_t reference, uint32_t projectileId,
                                    const WorldCoords& origin, uint32_t targetId,
                                    const WorldVec3& point, uint32_t weaponId, uint32_t seed,
                                    int32_t hitIteration)
{
    const uint32_t skillId = GetSkillIdFromReference(reference);
    if (!HoldsCommandSkill(skillId, "CreateProjectile") || parent == nullptr)
        return;
    Skill* skill = FindSkill(skillId);
    // A projectile charges on iteration 1 whether or not it has a target, and the charge comes
    // before the projectile is made.
    if (hitIteration == 1) {
        skill->SubtractManaCost();
        skill->StartCooldown();
    }
    skill->CreateProjectile(*parent, origin, targetId, point, weaponId, projectileId, seed);
}

void SkillManager::SkillSpawnObject(uint32_t reference, const WorldCoords& origin, uint32_t value,
                                    const std::vector<WorldCoords>& spawnCoords,
                                    const std::vector<uint32_t>& spawnIds, uint32_t seed)
{
    const uint32_t skillId = GetSkillIdFromReference(reference);
    if (!HoldsCommandSkill(skillId, "SkillSpawnObject") || parent == nullptr)
        return;
    FindSkill(skillId)->SkillSpawnObject(*parent, origin, value, spawnCoords, spawnIds, seed);
}

void SkillManager::SkillStateUpdateCommand(uint32_t reference, const SkillState& state)
{
    // FindCommandSkill is given the reference number itself, not an id.
    if (Skill* skill = FindCommandSkill(reference, "SkillStateUpdateCommand"))
        skill->ReceiveStateUpdate(state, false);
}

void SkillManager::SkillActiveStateUpdateCommand(uint32_t reference, const SkillActiveState& state)
{
    if (Skill* skill = FindCommandSkill(reference, "SkillActiveStateUpdateCommand"))
        skill->ReceiveActiveUpdate(parent, state, false);
}

} // namespace GAME
