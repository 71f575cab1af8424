/*
 * Holds what every player controller state shares. The three selectors take a click (a point, a
 * target id passed by reference and two flags) and choose which request to make. The default
 * requests measure distances and then either move straight into an acting state or into a walking
 * state that leads to it, always by state name through SetState. Item, pet and relic requests
 * bypass states and send config commands through the controller. Skill requests may rewrite the
 * caller's target with the controller's combat enemy, ally or the player, so callers see the
 * chosen target afterwards.
 */
#include "ai/ControllerPlayerState.h"

#include "characters/CharacterConfigCommands.h"
#include "characters/EngageNpcAction.h"
#include "characters/Npc.h"
#include "characters/PickUpAction.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "items/HotSlotOption.h"
#include "items/Item.h"
#include "items/PlayerHotSlotCtrl.h"
#include "quests/QuestItem.h"
#include "skills/SkillActivated.h"
#include "skills/SkillManager.h"
#include "world/FixedItem.h"
#include "world/StrategicMovementBase.h"

#include <memory>

namespace GAME {

// For example, extents 0.5 and a mesh radius of 0.3 give a reach of 0.5 + 0.3 + 1.0 = 1.8.
float ControllerPlayerState::ItemReach(const Character& taker, const Item& item)
{
    // The item's size as the move-to point counts it: its mesh's bounding radius.
    return taker.GetExtents() + item.GetMeshBoundingRadius() + kItemReachMargin;
}

// With no world every distance is 0. Range checks then treat everything as in reach, and a move
// request counts as too short to take.
float ControllerPlayerState::Distance(const WorldVec3& a, const WorldVec3& b)
{
    const World* world = gEngine != nullptr ? gEngine->GetWorld() : nullptr;
    return world != nullptr ? world->GetDistance(a, b) : 0.0f;
}

// False both for an unknown id and for an object that is not a character.
bool ControllerPlayerState::IsMovingCharacter(uint32_t id)
{
    const Character* character = ObjectManager::Instance().GetObject<Character>(id);
    return character != nullptr && character->IsMoving();
}

Skill* ControllerPlayerState::FindSkill(uint32_t skillId)
{
    Player* player = GetCharacter();
    return player != nullptr ? player->GetSkillManager().GetSkill(skillId) : nullptr;
}

// ---- the three selectors ----

bool ControllerPlayerState::ActivateSuperSkill(bool flagA, bool flagB, const WorldVec3& point,
                                               uint32_t& target)
{
    // Needs a slot to be active and activation not blocked. It tries only the primary slot's
    // skill, with no fallback to the default skill.
    Player* player = GetCharacter();
    if (player == nullptr)
        return false;
    PlayerHotSlotCtrl& hotSlots = player->GetPlayerHotSlotCtrl();
    if (hotSlots.IsActivationBlocked() || !hotSlots.IsAnySlotActive())
        return false;
    const HotSlotOption* option = GetController()->GetPrimarySlotOption();
    if (option == nullptr)
        return false;
    return RequestSkillAction(flagA, flagB, option->GetSkillId(), point, target);
}

bool ControllerPlayerState::SelectPrimaryAction(bool flagA, bool flagB, const WorldVec3& point,
                                                uint32_t& target)
{
    // The target is matched against Npc, Item, FixedItem and StrategicMovementBase in that order,
    // and the first type that fits handles the click. These branches return false because no plain
    // move was requested.
    if (target != 0) {
        const ObjectManager& objects = ObjectManager::Instance();
        if (const Npc* npc = objects.GetObject<Npc>(target)) {
            RequestNpcAction(flagA, flagB, point, npc);
            return false;
        }
        if (const Item* item = objects.GetObject<Item>(target)) {
            RequestItemAction(flagA, flagB, point, item);
            return false;
        }
        if (const FixedItem* fixedItem = objects.GetObject<FixedItem>(target)) {
            RequestFixedItemAction(flagA, flagB, point, fixedItem);
            return false;
        }
        if (const auto* object = objects.GetObject<StrategicMovementBase>(target)) {
            RequestStrategicMovementAction(flagA, flagB, point, object);
            return false;
        }
    }
    // A skill is tried only when something was clicked or flagA is set. The primary slot's skill
    // comes first, then the default skill. If the slot has no skill, the default skill is skipped
    // too.
    Player* player = GetCharacter();
    if (player != nullptr && !player->GetPlayerHotSlotCtrl().IsActivationBlocked() &&
        (target != 0 || flagA)) {
        const HotSlotOption* option = GetController()->GetPrimarySlotOption();
        if (option != nullptr && option->GetSkillId() != 0) {
            if (RequestSkillAction(flagA, flagB, option->GetSkillId(), point, target))
                return false;
            const uint32_t defaultSkill = player->GetSkillManager().GetDefaultSkillId();
            if (RequestSkillAction(flagA, flagB, defaultSkill, point, target))
                return false;
        }
    }
    // True means the click fell through to a plain move request, which may still have set no
    // state.
    RequestMoveAction(flagA, flagB, point);
    return true;
}

// Always returns false, whether a skill, a potion or nothing was used.
bool ControllerPlayerState::SelectSecondaryAction(bool flagA, bool flagB, const WorldVec3& point,
                                                  uint32_t& target)
{
    Player* player = GetCharacter();
    if (player == nullptr)
        return false;
    PlayerHotSlotCtrl& hotSlots = player->GetPlayerHotSlotCtrl();
    if (hotSlots.IsActivationBlocked())
        return false;
    const HotSlotOption* option = GetController()->GetSecondarySlotOption();
    if (option == nullptr)
        return false;
    const uint32_t skillId = option->GetSkillId();
    // A slot with no skill can only be a potion, and it fires only when its status is ready.
    if (skillId == 0) {
        if (option->GetType() == HotSlotOption::SLOT_TYPE_POTION &&
            hotSlots.GetSecondaryStatus() == HotSlotOption::Status_Ready)
            hotSlots.ActivateSecondarySlot();
        return false;
    }
    // Falls back to the default skill only when the failed skill allows it.
    if (!RequestSkillAction(flagA, flagB, skillId, point, target)) {
        const Skill* skill = FindSkill(skillId);
        if (skill != nullptr && skill->UseDefaultWhenUnavailable())
            RequestSkillAction(flagA, flagB, player->GetSkillManager().GetDefaultSkillId(), point,
                               target);
    }
    return false;
}

// ---- the usual answers ----

bool ControllerPlayerState::ChooseSkillTarget(Skill& skill, bool flagA, const WorldVec3& point,
                                              uint32_t& target)
{
    // Assumes a driven player exists; the only caller checks this first.
    Player* player = GetCharacter();
    ControllerPlayer* controller = GetController();
    // For activated skills, the clicked target is replaced by the target the skill's type asks
    // for. Other target types keep the clicked id.
    if (const auto* activated = DynamicCast<SkillActivated>(&skill)) {
        controller->ForgetFallenCombatants();
        switch (activated->GetTargetType()) {
        case SkillTargetType_Enemy:
            // An enemy-targeted skill with no combat enemy but a combat ally fails and clears the
            // target, so it is not cast on the ally.
            if (controller->GetCombatEnemy() == 0 && controller->GetCombatAlly() != 0) {
                target = 0;
                return false;
            }
            target = controller->GetCombatEnemy();
            break;
        case SkillTargetType_Ally:
            target = controller->GetCombatAlly();
            break;
        case SkillTargetType_Self:
            target = player->GetObjectId();
            break;
        default:
            break;
        }
    }
    // The cooldown or mana voice line plays only for skills that will not fall back to the default
    // skill, so a fallback does not also sound a refusal.
    int32_t reason = skill.GetReason();
    if (reason == Skill::UseQuery_CoolingDown && !skill.UseDefaultWhenUnavailable())
        player->PlaySkillCooldownVox(skill.GetObjectId());
    else if (reason == Skill::UseQuery_NotEnoughMana && !skill.UseDefaultWhenUnavailable())
        player->PlayNotEnoughManaVox(skill.GetObjectId());
    // An invalid target makes the result false even when the use query said the skill was usable.
    if (!skill.GetValidTarget(*player, target, point, flagA, kSkillTargetRadius))
        reason = 3;
    return reason == Skill::UseQuery_Usable;
}

// The rewritten target wins over the clicked object, and the clicked object wins over the raw
// point.
WorldVec3 ControllerPlayerState::GetSkillTargetPosition(uint32_t target, uint32_t clicked,
                                                        const WorldVec3& point)
{
    const ObjectManager& objects = ObjectManager::Instance();
    if (Character* character = objects.GetObject<Character>(target))
        return character->GetPathPosition();
    if (Character* character = objects.GetObject<Character>(clicked))
        return character->GetPathPosition();
    return point;
}

bool ControllerPlayerState::DefaultRequestSkillAction(bool flagA, bool /*flagB*/, uint32_t skillId,
                                                      const WorldVec3& point, uint32_t& target)
{
    Player* player = GetCharacter();
    Skill* skill = FindSkill(skillId);
    if (player == nullptr || skill == nullptr)
        return false;
    // The clicked id is saved here because ChooseSkillTarget may overwrite target.
    const uint32_t clicked = target;
    if (!ChooseSkillTarget(*skill, flagA, point, target))
        return false;
    if (skillId != player->GetSkillManager().GetDefaultSkillId())
        player->ResetSkillVox();

    const WorldVec3 targetPosition = GetSkillTargetPosition(target, clicked, point);
    const WorldVec3 moveToPoint = player->GetMoveToPoint(target, skillId, targetPosition);
    // A target with no reachable approach point refuses the skill, so the caller may try the
    // default skill or fall through to moving.
    if (!moveToPoint.HasRegion())
        return false;

    const WorldVec3 position = player->GetPathPosition();
    // In reach when flagA is set, when the skill's range plus tolerance exceeds the distance to
    // the target, or when the approach point lies within the player's extents. For example, range
    // 2.0 and tolerance 0.5 against a distance of 2.3 gives 2.5 > 2.3, so the skill is used in
    // place.
    const bool inReach = flagA ||
                         Character::GetTargetDistance(player->GetObjectId(), target, skillId) +
                                 GetSkillUseTolerance(target) >
                             Distance(position, targetPosition) ||
                         player->GetExtents() > Distance(position, moveToPoint);
    // If the target is neither in reach nor walkable, no state is set, yet the mouse repeat is
    // still recorded and true is returned.
    if (inReach) {
        SetState("UseSkill", ControllerAIStateData(target, target, skillId, targetPosition));
    } else if (player->CanMoveTo(moveToPoint, kMoveTolerance)) {
        GetController()->SetTargetPoint(point);
        SetState("MoveToUseSkill", ControllerAIStateData(target, target, skillId, moveToPoint));
    }
    GetController()->SetMouseRepeat(target, targetPosition);
    return true;
}

// Clicks under 1.6 units away are ignored; a click 1.0 unit off sets no state.
void ControllerPlayerState::DefaultRequestMoveAction(bool /*flagA*/, bool /*flagB*/,
                                                     const WorldVec3& point)
{
    Player* player = GetCharacter();
    if (player == nullptr || !point.HasRegion() ||
        Distance(player->GetPathPosition(), point) < kLeastMoveDistance)
        return;
    if (player->CanMoveTo(point, kMoveTolerance)) {
        SetState("MoveTo", ControllerAIStateData(0, 0, 0, point));
        return;
    }
    // When the point itself cannot be walked to, the player walks as far as a straight line toward
    // it allows.
    const WorldVec3 furthest = player->GetFurthestMoveToPoint(point);
    if (furthest.HasRegion() && player->CanMoveTo(furthest, kMoveTolerance))
        SetState("MoveTo", ControllerAIStateData(0, 0, 0, furthest));
}

void ControllerPlayerState::DefaultRequestNpcAction(bool /*flagA*/, bool /*flagB*/,
                                                    const WorldVec3& point, const Npc* npc)
{
    Player* player = GetCharacter();
    if (player == nullptr || npc == nullptr)
        return;
    const uint32_t npcId = npc->GetObjectId();
    const ControllerAIStateData data(0, npcId, 0, point);
    // Within 3.0 units of the NPC the player talks at once. Otherwise the walking state gets the
    // clicked point, not the approach point.
    if (player->NearTarget(npcId, kNpcTalkDistance)) {
        SetState("TalkToNpc", data);
        return;
    }
    const WorldVec3 moveToPoint = player->GetMoveToPoint(npcId, 0, npc->GetCoords().GetPosition());
    if (moveToPoint.HasRegion() && player->CanMoveTo(moveToPoint, kMoveTolerance))
        SetState("MoveToNpc", data);
}

// The straight-line fallback is used both when no approach point has a region and when the
// approach point cannot be walked to.
WorldVec3 ControllerPlayerState::ItemApproach(Character& taker, uint32_t itemId,
                                              const WorldVec3& itemPosition)
{
    WorldVec3 moveToPoint = taker.GetMoveToPoint(itemId, 0, itemPosition);
    if (!moveToPoint.HasRegion() || !taker.CanMoveTo(moveToPoint, kMoveTolerance))
        moveToPoint = taker.GetFurthestMoveToPoint(itemPosition);
    return moveToPoint;
}

// Ignores items no longer in the world, such as ones already picked up.
void ControllerPlayerState::DefaultRequestItemAction(bool /*flagA*/, bool /*flagB*/,
                                                     const WorldVec3& point, const Item* item)
{
    Player* player = GetCharacter();
    if (player == nullptr || item == nullptr || !item->IsInWorld())
        return;
    WorldVec3 itemPosition = item->GetCoords().GetPosition();
    // An item whose own position has no region is located by the click instead.
    if (!itemPosition.HasRegion())
        itemPosition = point;
    if (!itemPosition.HasRegion()) {
        gEngine->Log(Engine::LogData, "Player tried to pick up item when item and mouse position "
                                      "had no valid region");
        return;
    }
    const uint32_t itemId = item->GetObjectId();
    const ControllerAIStateData pickup(0, itemId, 0, WorldVec3());
    const float reach = ItemReach(*player, *item);
    if (Distance(player->GetPathPosition(), itemPosition) <= reach) {
        SetState("PickupItem", pickup);
        return;
    }
    const WorldVec3 moveToPoint = ItemApproach(*player, itemId, itemPosition);
    const float remaining = moveToPoint.HasRegion() ? Distance(moveToPoint, itemPosition) : 0.0f;
    // Ordinary items whose approach stops more than 6 units beyond reach are ignored. Quest items
    // are always pursued. For example, with reach 1.8, a remaining distance of 9 ignores an
    // ordinary item, and 5 walks toward it.
    if (remaining > reach + kItemPursuitSlack && DynamicCast<QuestItem>(item) == nullptr)
        return;
    // With no approach point, remaining is 0, so the pickup state is set from where the player
    // stands.
    if (!moveToPoint.HasRegion() || remaining <= reach)
        SetState("PickupItem", pickup);
    else
        SetState("MoveToItem", ControllerAIStateData(0, itemId, 0, moveToPoint));
}

void ControllerPlayerState::DefaultRequestFixedItemAction(bool /*flagA*/, bool /*flagB*/,
                                                          const WorldVec3& /*point*/,
                                                          const FixedItem* fixedItem)
{
    Player* player = GetCharacter();
    if (player == nullptr || fixedItem == nullptr)
        return;
    // The interface is not const; asking does not change the item.
    auto* usable = const_cast<FixedItem*>(fixedItem);
    // The item decides whether this character may use it and where he must stand.
    const uint32_t characterId = player->GetObjectId();
    if (!usable->CanIUse(characterId))
        return;
    const WorldVec3 moveToPoint = usable->GetMoveToPoint(characterId);
    if (!moveToPoint.HasRegion())
        return;
    const uint32_t objectId = fixedItem->GetObjectId();
    const float extraReach = usable->GetExtraReach();
    const WorldVec3 itemPosition = fixedItem->GetCoords().GetPosition();
    const WorldVec3 position = player->GetPathPosition();
    const float distance = Distance(position, itemPosition);
    // Used at once when within extents plus extra reach, or when walking would bring him no closer
    // than the extra reach allows. For example, distance 4, approach point 2 from the item and
    // extra reach 2 give 4 - 2 = 2 <= 2, so he uses it in place.
    if (distance <= player->GetExtents() + extraReach ||
        distance - Distance(moveToPoint, itemPosition) <= extraReach) {
        SetState("UseFixedItem", ControllerAIStateData(0, objectId, 0, WorldVec3()));
    } else if (player->CanMoveTo(moveToPoint, kMoveTolerance)) {
        SetState("MoveToFixedItem", ControllerAIStateData(0, objectId, 0, moveToPoint));
    }
}

void ControllerPlayerState::DefaultRequestStrategicMovementAction(
    bool /*flagA*/, bool /*flagB*/, const WorldVec3& /*point*/, const StrategicMovementBase* object)
{
    Player* player = GetCharacter();
    if (player == nullptr || object == nullptr)
        return;
    const uint32_t objectId = object->GetObjectId();
    const WorldVec3 moveToPoint =
        player->GetMoveToPoint(objectId, 0, object->GetCoords().GetPosition());
    // Acting at once needs the approach point within the player's extents. Walking needs that
    // point to have a region and be walkable.
    if (Distance(player->GetPathPosition(), moveToPoint) <= player->GetExtents()) {
        SetState("DoStrategicMovement", ControllerAIStateData(0, objectId, 0, WorldVec3()));
    } else if (moveToPoint.HasRegion() && player->CanMoveTo(moveToPoint, kMoveTolerance)) {
        SetState("MoveToStrategicMovement", ControllerAIStateData(0, objectId, 0, moveToPoint));
    }
}

bool ControllerPlayerState::DefaultRequestUseItemAction(uint32_t itemId, bool flag)
{
    // Id 0 means no item and is refused.
    if (itemId == 0)
        return false;
    GetController()->SendCommand(
        std::make_unique<UseItemConfigCmd>(GetDrivenCharacterId(), itemId, flag));
    return true;
}

// No check on the id; the request always reports success.
bool ControllerPlayerState::DefaultRequestReleasePetAction(uint32_t petId)
{
    GetController()->SendCommand(
        std::make_unique<ReleasePetConfigCmd>(GetDrivenCharacterId(), petId));
    return true;
}

bool ControllerPlayerState::DefaultRequestUseRelicAction(uint32_t relicId, uint32_t targetId)
{
    // Needs both a relic and a target; either id 0 refuses.
    if (relicId == 0 || targetId == 0)
        return false;
    GetController()->SendCommand(
        std::make_unique<UseRelicConfigCmd>(GetDrivenCharacterId(), relicId, targetId));
    return true;
}

void ControllerPlayerState::DefaultBeginImmobilizeAction()
{
    // These three states get empty state data because they need no target or point.
    SetState("Immobilized", ControllerAIStateData());
}

void ControllerPlayerState::DefaultBeginTrapAction()
{
    SetState("Trapped", ControllerAIStateData());
}

void ControllerPlayerState::DefaultBeginStunAction()
{
    SetState("Stunned", ControllerAIStateData());
}

// The action is handed to the controller rather than queued as a config command.
void ControllerPlayerState::EngageNpc(uint32_t npcId, bool flagA, bool flagB)
{
    GetController()->HandleAction(new EngageNpcAction(GetDrivenCharacterId(), npcId, flagA, flagB));
}

void ControllerPlayerState::PickupItem(uint32_t itemId)
{
    GetController()->HandleAction(new PickUpAction(GetDrivenCharacterId(), itemId));
}

} // namespace GAME
