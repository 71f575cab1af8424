/*
 * Keeps a character's worn equipment as seven body entries plus two weapon sets. It turns
 * placement, removal and requirement changes into attach and detach commands sent through the
 * controller. Placement asks CanPlaceBody or a weapon set whether an item fits, then PlaceBody or
 * PlaceHand swaps it in and hands back what the slot held. GetParent looks up the owner afresh on
 * each call and passes it to both sets, which is why the hand methods call it before delegating.
 * SiftBody re-derives each body entry's attached flag from requirements whenever attributes, the
 * ignore flag, dual wielding or the active set change.
 */
#include "items/EquipmentCtrl.h"

#include "ai/ControllerCharacter.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "core/RTTI_ClassInfo.h"
#include "core/Saturate.h"
#include "engine/IOStream.h"
#include "engine/ObjectManager.h"
#include "items/Item.h"
#include "items/ItemReplicaInfo.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace GAME {

namespace {

// Matched by name so that a slot takes the kinds as soon as they are registered.
bool IsOfClass(const Item& item, const char* name)
{
    // Walks from the item's class up through its parents, so a class derived from a listed kind
    // also matches. For example, a subclass of ArmorJewelry_Ring passes the finger test. A null
    // parent ends the walk with false.
    for (const RTTI_ClassInfo* info = item.GetClassInfo(); info != nullptr;
         info = info->GetParent()) {
        if (std::strcmp(info->GetName(), name) == 0)
            return true;
    }
    return false;
}

// Maps a body location to the item kinds it accepts: UpperBody takes three kinds and Forearm two.
// Any location not listed, the hands included, accepts nothing, so hand placement goes through the
// weapon sets instead.
bool SlotTakes(EquipLocations location, const Item& item)
{
    auto anyOf = [&item](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (IsOfClass(item, name))
                return true;
        }
        return false;
    };
    switch (location) {
    case EquipLocations_Head:
        return anyOf({"ArmorProtective_Head"});
    case EquipLocations_Neck:
        return anyOf({"ArmorJewelry_Amulet"});
    case EquipLocations_UpperBody:
        return anyOf({"ArmorProtective_UpperBody", "ArmorMisc_Vestment", "ArmorMisc_Clothing"});
    case EquipLocations_LowerBody:
        return anyOf({"ArmorProtective_LowerBody"});
    case EquipLocations_Forearm:
        return anyOf({"ArmorProtective_Forearm", "ArmorJewelry_Bracelet"});
    case EquipLocations_Finger:
        return anyOf({"ArmorJewelry_Ring"});
    default:
        return false;
    }
}

} // namespace

// Both finger entries share EquipLocations_Finger, so the same ring test serves either and they
// differ only by index. Entries follow BodySlot order, where Forearm comes before the fingers.
EquipmentCtrl::EquipmentCtrl()
{
    body[BodySlot_Head].location = EquipLocations_Head;
    body[BodySlot_Neck].location = EquipLocations_Neck;
    body[BodySlot_UpperBody].location = EquipLocations_UpperBody;
    body[BodySlot_LowerBody].location = EquipLocations_LowerBody;
    body[BodySlot_Finger1].location = EquipLocations_Finger;
    body[BodySlot_Finger2].location = EquipLocations_Finger;
    body[BodySlot_Forearm].location = EquipLocations_Forearm;
}

void EquipmentCtrl::SetParent(Character* character)
{
    // Zero means no fixed owner, and GetParent then falls back to the controller's parent.
    parentId = character == nullptr ? 0 : character->GetObjectId();
}

void EquipmentCtrl::SetController(ControllerCharacter* controller)
{
    // Both weapon sets get the same controller as the body entries, so their attach commands take
    // the same route.
    this->controller = controller;
    primary.SetController(controller);
    alternate.SetController(controller);
}

Character* EquipmentCtrl::GetParent() const
{
    // The id stored by SetParent wins, then the controller's parent id, then 0 when neither
    // exists. Handing the result to both sets is a side effect, which is why const methods call
    // GetParent and discard its value before asking a set anything.
    const uint32_t id =
        parentId != 0 ? parentId : (controller == nullptr ? 0 : controller->GetParentId());
    Character* character = id == 0 ? nullptr : ObjectManager::Instance().GetObject<Character>(id);
    primary.SetParent(character);
    alternate.SetParent(character);
    return character;
}

// Only the seven body locations map. Hands and anything else yield BodySlot_Count, which
// CanPlaceBody and PlaceBody reject and GetBodyEntry turns into an empty entry.
EquipmentCtrl::BodySlot EquipmentCtrl::ToBodySlot(EquipmentCtrlLocation location)
{
    switch (location) {
    case EquipmentCtrlLocation_Head:
        return BodySlot_Head;
    case EquipmentCtrlLocation_Neck:
        return BodySlot_Neck;
    case EquipmentCtrlLocation_UpperBody:
        return BodySlot_UpperBody;
    case EquipmentCtrlLocation_LowerBody:
        return BodySlot_LowerBody;
    case EquipmentCtrlLocation_Finger1:
        return BodySlot_Finger1;
    case EquipmentCtrlLocation_Finger2:
        return BodySlot_Finger2;
    case EquipmentCtrlLocation_Forearm:
        return BodySlot_Forearm;
    default:
        return BodySlot_Count;
    }
}

const EquipmentCtrl::EquipmentInfo&
EquipmentCtrl::GetBodyEntry(EquipmentCtrlLocation location) const
{
    // A shared entry with itemId 0 and no location, returned by reference so callers always
    // receive a valid object.
    static const EquipmentInfo kNone;
    const BodySlot slot = ToBodySlot(location);
    return slot == BodySlot_Count ? kNone : body[slot];
}

uint32_t EquipmentCtrl::GetItem(EquipmentCtrlLocation location) const
{
    // Hands read the set in use: GetSet(false) picks the alternate set exactly when useAlternate
    // is set.
    if (location == EquipmentCtrlLocation_HandRight)
        return GetSet(false).GetItem_HandRight();
    if (location == EquipmentCtrlLocation_HandLeft)
        return GetSet(false).GetItem_HandLeft();
    return GetBodyEntry(location).itemId;
}

bool EquipmentCtrl::MeetsRequirements(const Character* owner, const Item* item, bool ignore)
{
    // The ignore flag is tested first, so even a null item passes when requirements are ignored.
    if (ignore)
        return true;
    if (item == nullptr)
        return false;
    // A null owner gives 0 for every attribute; otherwise each attribute total is clamped to an
    // unsigned value by SaturateToUInt.
    auto total = [owner](CharAttributeType type) {
        return owner == nullptr ? 0u : SaturateToUInt(owner->GetTotalCharAttribute(type));
    };
    return item->IsItemAvailable(owner, total(CharAttribute_Strength),
                                 total(CharAttribute_Dexterity), total(CharAttribute_Intelligence));
}

bool EquipmentCtrl::AreRequirementsMet(const Item* item) const
{
    return MeetsRequirements(GetParent(), item, ignoreRequirements);
}

bool EquipmentCtrl::CanItemBePlaced(EquipmentCtrlLocation location, uint32_t id,
                                    bool& reserved) const
{
    if (location == EquipmentCtrlLocation_HandRight)
        return CanItemBePlaced_HandRight(id, reserved, false, false);
    if (location == EquipmentCtrlLocation_HandLeft)
        return CanItemBePlaced_HandLeft(id, reserved, false, false);
    // Body placement here does not require an empty slot, since PlaceItem swaps out whatever is
    // there.
    return CanPlaceBody(ToBodySlot(location), id, false);
}

bool EquipmentCtrl::CanPlaceBody(BodySlot slot, uint32_t id, bool mustBeEmpty) const
{
    // An out-of-range slot fails first. mustBeEmpty also rejects an occupied entry, which
    // AutoInsertItem relies on so it never displaces worn gear.
    if (slot >= BodySlot_Count || (mustBeEmpty && body[slot].itemId != 0))
        return false;
    const Item* item = ObjectManager::Instance().GetObject<Item>(id);
    // An unknown id fails, then the slot's accepted kinds are checked, then the owner's
    // requirements.
    return item != nullptr && SlotTakes(body[slot].location, *item) && AreRequirementsMet(item);
}

bool EquipmentCtrl::CanItemBePlaced_Head(uint32_t id, bool mustBeEmpty) const
{
    return CanPlaceBody(BodySlot_Head, id, mustBeEmpty);
}

bool EquipmentCtrl::CanItemBePlaced_Neck(uint32_t id, bool mustBeEmpty) const
{
    return CanPlaceBody(BodySlot_Neck, id, mustBeEmpty);
}

bool EquipmentCtrl::CanItemBePlaced_UpperBody(uint32_t id, bool mustBeEmpty) const
{
    return CanPlaceBody(BodySlot_UpperBody, id, mustBeEmpty);
}

bool EquipmentCtrl::CanItemBePlaced_LowerBody(uint32_t id, bool mustBeEmpty) const
{
    return CanPlaceBody(BodySlot_LowerBody, id, mustBeEmpty);
}

bool EquipmentCtrl::CanItemBePlaced_Finger1(uint32_t id, bool mustBeEmpty) const
{
    return CanPlaceBody(BodySlot_Finger1, id, mustBeEmpty);
}

bool EquipmentCtrl::CanItemBePlaced_Finger2(uint32_t id, bool mustBeEmpty) const
{
    return CanPlaceBody(BodySlot_Finger2, id, mustBeEmpty);
}

bool EquipmentCtrl::CanItemBePlaced_Forearm(uint32_t id, bool mustBeEmpty) const
{
    return CanPlaceBody(BodySlot_Forearm, id, mustBeEmpty);
}

bool EquipmentCtrl::CanItemBePlaced_HandRight(uint32_t id, bool& /*reserved*/, bool mustBeEmpty,
                                              bool otherSet) const
{
    // Refreshes both sets' owner before the chosen set tests the item.
    GetParent();
    return GetSet(otherSet).CanItemBePlaced_HandRight(id, mustBeEmpty);
}

bool EquipmentCtrl::CanItemBePlaced_HandLeft(uint32_t id, bool& /*reserved*/, bool mustBeEmpty,
                                             bool otherSet) const
{
    GetParent();
    return GetSet(otherSet).CanItemBePlaced_HandLeft(id, mustBeEmpty);
}

void EquipmentCtrl::PlaceItem(EquipmentCtrlLocation location, uint32_t& id)
{
    if (location == EquipmentCtrlLocation_HandRight)
        PlaceHand(true, id, false, false);
    else if (location == EquipmentCtrlLocation_HandLeft)
        PlaceHand(false, id, false, false);
    else
        PlaceBody(ToBodySlot(location), id, false);
}

// An unknown nonzero id leaves both the slot and id untouched, and id 0 empties the slot. Example:
// Head holds 5 and id is 9. Item 5 is detached if attached, 9 is stored and attached at
// EquipLocations_Head, and id returns as 5. The new item is marked attached here, and SiftBody
// later recomputes that flag from requirements.
void EquipmentCtrl::PlaceBody(BodySlot slot, uint32_t& id, bool quiet)
{
    Item* item = ObjectManager::Instance().GetObject<Item>(id);
    if (slot >= BodySlot_Count || (id != 0 && item == nullptr))
        return;
    if (item != nullptr && !quiet)
        item->PlayDropSound();
    EquipmentInfo& entry = body[slot];
    const uint32_t old = entry.itemId;
    if (old != 0 && entry.attached && controller != nullptr)
        controller->SendEquipDetachAction(old);
    // Cleared before the new id goes in, so an emptied slot is never left marked attached.
    entry.attached = false;
    entry.itemId = id;
    if (id != 0) {
        entry.attached = true;
        if (controller != nullptr)
            controller->SendEquipAttachAction(id, entry.location);
    }
    id = old;
}

void EquipmentCtrl::PlaceHand(bool rightHand, uint32_t& id, bool otherSet, bool quiet)
{
    Character* character = GetParent();
    // Placing into the alternate set, whether through otherSet or because it is in use, switches a
    // Player owner to its alternate configuration; other characters skip that step.
    EquipmentCtrlWeaponSet& set = GetSet(otherSet);
    if (rightHand)
        set.PlaceItem_HandRight(id, quiet);
    else
        set.PlaceItem_HandLeft(id, quiet);
    if (&set == &alternate) {
        if (auto* player = DynamicCast<Player>(character))
            player->EnableAlternateConfig();
    }
}

bool EquipmentCtrl::AutoInsertItem(uint32_t id)
{
    if (ObjectManager::Instance().GetObject<Item>(id) == nullptr)
        return false;
    // Body entries are tried in BodySlot order, so a ring fills Finger1 before Finger2 and the
    // first accepting empty slot wins.
    for (uint32_t i = 0; i < BodySlot_Count; ++i) {
        const auto slot = static_cast<BodySlot>(i);
        if (CanPlaceBody(slot, id, true)) {
            uint32_t placed = id;
            PlaceBody(slot, placed, true);
            return true;
        }
    }
    // Hands are tried only after every body entry refuses, right before left, in the set in use
    // and only when empty. The swapped-out id is discarded because the target was empty.
    bool reserved = false;
    uint32_t placed = id;
    if (CanItemBePlaced_HandRight(id, reserved, true, false)) {
        PlaceHand(true, placed, false, true);
        return true;
    }
    if (CanItemBePlaced_HandLeft(id, reserved, true, false)) {
        PlaceHand(false, placed, false, true);
        return true;
    }
    return false;
}

bool EquipmentCtrl::RemoveItem(uint32_t id)
{
    // Id 0 would match every empty slot, so it is refused.
    if (id == 0)
        return false;
    for (uint32_t i = 0; i < BodySlot_Count; ++i) {
        if (body[i].itemId == id) {
            uint32_t none = 0;
            PlaceBody(static_cast<BodySlot>(i), none, true);
            return true;
        }
    }
    // The weapon sets are searched only when no body entry held the item, primary before
    // alternate.
    GetParent();
    return primary.RemoveItem(id) || alternate.RemoveItem(id);
}

bool EquipmentCtrl::HasItem(uint32_t id) const
{
    const auto holds = [id](const EquipmentInfo& entry) { return entry.itemId == id; };
    return id != 0 && (std::any_of(body.begin(), body.end(), holds) ||
                       primary.FindEntry(id) != nullptr || alternate.FindEntry(id) != nullptr);
}

bool EquipmentCtrl::IsItemAttached(uint32_t id) const
{
    // The first body entry holding the id decides, even if a weapon set also holds it.
    if (id == 0)
        return false;
    for (const EquipmentInfo& entry : body) {
        if (entry.itemId == id)
            return entry.attached;
    }
    const EquipmentCtrlWeaponSet::HandEntry* hand = primary.FindEntry(id);
    if (hand == nullptr)
        hand = alternate.FindEntry(id);
    return hand != nullptr && hand->attached;
}

void EquipmentCtrl::SiftBody()
{
    // Empty entries and items gone from the object manager are skipped. Only a change in the
    // requirement outcome sends a command, and the flag is updated even when no controller is set.
    for (EquipmentInfo& entry : body) {
        const Item* item = ObjectManager::Instance().GetObject<Item>(entry.itemId);
        if (item == nullptr)
            continue;
        const bool wear = AreRequirementsMet(item);
        if (wear == entry.attached)
            continue;
        entry.attached = wear;
        if (controller == nullptr)
            continue;
        if (wear)
            controller->SendEquipAttachAction(entry.itemId, entry.location);
        else
            controller->SendEquipDetachAction(entry.itemId);
    }
}

void EquipmentCtrl::AttributesHaveChanged()
{
    // Body first, then each set re-checks its own hands.
    SiftBody();
    primary.AttributesHaveChanged();
    alternate.AttributesHaveChanged();
}

void EquipmentCtrl::SetIgnoreRequirements(bool flag)
{
    // Stored before SiftBody, because AreRequirementsMet reads it.
    ignoreRequirements = flag;
    SiftBody();
    primary.SetIgnoreRequirements(flag);
    alternate.SetIgnoreRequirements(flag);
}

void EquipmentCtrl::SetAllowDualWeapons(bool flag)
{
    GetParent();
    primary.SetAllowDualWeapons(flag);
    alternate.SetAllowDualWeapons(flag);
    SiftBody();
}

void EquipmentCtrl::SetAlternateEquipment(bool flag)
{
    GetParent();
    // GetSet reads useAlternate, so it is set before anything asks for a set. The two sets get
    // opposite flags, then everything is re-sifted against the new active set.
    useAlternate = flag;
    primary.SetAlternate(flag);
    alternate.SetAlternate(!flag);
    AttributesHaveChanged();
}

void EquipmentCtrl::StreamProperties(IOStream* stream)
{
    if (stream == nullptr)
        return;
    Character* character = GetParent();
    // Layout: one block holding useAlternate, the seven body records in BodySlot order, then
    // primary and alternate. Reading pairs records with entries by position. A stream failure
    // stops the body loop, but both sets are still streamed.
    stream->BeginBlock();
    stream->StreamBool("useAlternate", useAlternate);
    for (EquipmentInfo& entry : body) {
        if (stream->HasFailed())
            break;
        StreamSlot(stream, character, entry.itemId, entry.attached, entry.location);
    }
    primary.StreamProperties(stream);
    alternate.StreamProperties(stream);
    stream->EndBlock();
}

bool EquipmentCtrl::StreamSlot(IOStream* stream, Character* character, uint32_t& itemId,
                               bool& attached, EquipLocations location)
{
    ItemReplicaInfo info;
    bool attachedValue = false;
    // Writing emits one record per slot and reports false, since no item was made.
    if (!stream->IsReading()) {
        // A slot whose item vanished is saved empty rather than as a dangling name.
        if (const Item* item = ObjectManager::Instance().GetObject<Item>(itemId)) {
            item->GetItemReplicaInfo(info);
            // The runtime object id is zeroed so the saved record holds only the item's
            // description.
            info.id = 0;
            attachedValue = attached;
        }
        info.StreamProperties(stream, attachedValue);
        return false;
    }
    info.StreamProperties(stream, attachedValue);
    // Nothing is made on a failed read, an empty base name, or without a character to receive the
    // item, and the entry is left unchanged.
    if (stream->HasFailed() || info.baseName.empty() || character == nullptr)
        return false;
    info.id = 0;
    Item* item = Item::CreateSavedItem(info);
    if (item == nullptr) {
        // The record names an item the database lacks; its base name is handed to PassOver and no
        // item results.
        stream->PassOver(info.baseName);
        return false;
    }
    // The new item joins the character's inventory and is attached at the slot's location only
    // when the saved flag says it was worn.
    itemId = item->GetObjectId();
    attached = attachedValue;
    character->GetInventory().AddItemToInventory(itemId, false);
    if (attached)
        character->AttachItemAction(itemId, location);
    return true;
}

} // namespace GAME
