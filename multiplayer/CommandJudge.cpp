/*
 * Each judge finds the command's actor as a Character in ObjectManager, through the packet's
 * actorId. It then checks the command's item or skill against the server's own copy of that
 * character and returns null to let the command run, or a reason to refuse it. Every judge casts
 * the packet to ActorCommandPacket or to one command class without checking, so the caller must
 * hand each packet only to the judge of its own kind. Buff alone never looks at the character.
 */
#include "multiplayer/CommandJudge.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/ObjectManager.h"
#include "items/Item.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"

#include <algorithm>
#include <cstdint>

namespace GAME {

namespace {

constexpr const char* kNotHeld = "names an item its character does not hold";

// Null when the id names no object here, or names an object that is not a Character.
Character* Commanded(const NetPacket& packet)
{
    return ObjectManager::Instance().GetObject<Character>(
        static_cast<const ActorCommandPacket&>(packet).actorId.GetId());
}

// Only an id the server holds as an Item passes, so an id of a character, or of nothing, is
// refused before the character's own lookup runs.
bool IsItem(uint32_t id)
{
    return ObjectManager::Instance().GetObject<Item>(id) != nullptr;
}

// In his bag or on his body.
bool Holds(const Character* character, uint32_t id)
{
    return character != nullptr && IsItem(id) && character->HasItem(id);
}

// Writes id only on a match and returns whether it matched, so a chain of these stops at the first
// kind that fits.
template <class Packet> bool ItemIn(const NetPacket& packet, uint32_t& id)
{
    const auto* typed = dynamic_cast<const Packet*>(&packet);
    if (typed != nullptr)
        id = typed->itemId;
    return typed != nullptr;
}

// The item a drop, a use or a removal names.
uint32_t ItemOf(const NetPacket& packet)
{
    // Stays 0 when the packet is none of the four kinds.
    uint32_t id = 0;
    // Only the effect on id counts; the chain's own result is dropped.
    ItemIn<DropItemConfigCmdPacket>(packet, id) ||
        ItemIn<DropItemFromEquipLocConfigCmdPacket>(packet, id) ||
        ItemIn<UseItemConfigCmdPacket>(packet, id) ||
        ItemIn<RemoveInventoryItemConfigCmdPacket>(packet, id);
    return id;
}

} // namespace

const char* CommandJudge::Attach(int, const NetPacket& packet)
{
    Character* character = Commanded(packet);
    const uint32_t id = static_cast<const AttachItemConfigCmdPacket&>(packet).itemId;
    // Asks the inventory alone, not HasItem as Holds does, so an item that is only on his body
    // does not pass.
    return character != nullptr && IsItem(id) && character->GetInventory().IsItemInInventory(id)
               ? nullptr
               : "wears an item its character does not carry";
}

const char* CommandJudge::Detach(int, const NetPacket& packet)
{
    const Character* character = Commanded(packet);
    const uint32_t id = static_cast<const DetachItemConfigCmdPacket&>(packet).itemId;
    // There is no IsItem check here: the equip manager's answer alone decides.
    return character != nullptr && character->GetCombatManager().GetEquipManager().HasItem(id)
               ? nullptr
               : "takes off an item its character does not wear";
}

const char* CommandJudge::Held(int, const NetPacket& packet)
{
    return Holds(Commanded(packet), ItemOf(packet)) ? nullptr : kNotHeld;
}

const char* CommandJudge::Relic(int, const NetPacket& packet)
{
    const Character* character = Commanded(packet);
    const auto& use = static_cast<const UseRelicConfigCmdPacket&>(packet);
    // Both ids must be held. A relic held with an item not held, or the reverse, is refused.
    return Holds(character, use.relicId) && Holds(character, use.itemId) ? nullptr : kNotHeld;
}

// Level 0 ends a buff; any other gives one.
const char* CommandJudge::Buff(int, const NetPacket& packet)
{
    // Example: level 0 passes, and level 3 is refused.
    return static_cast<const CreateRemoveSkillBuffConfigCmdPacket&>(packet).level == 0
               ? nullptr
               : "gives a buff the server's world did not";
}

// A skill he holds here rises no higher than its record's most, and a hero's no further than his
// unspent points here pay for; a level the server holds already passes as it is. One he does not
// hold here does nothing.
const char* CommandJudge::SkillLevel(int, const NetPacket& packet)
{
    Character* character = Commanded(packet);
    const auto& update = static_cast<const SkillStateUpdateConfigCmdPacket&>(packet);
    const SkillManager* skills = character != nullptr ? &character->GetSkillManager() : nullptr;
    const Skill* skill = skills != nullptr
                             ? skills->GetSkill(skills->GetSkillIdFromReference(update.skillNumber))
                             : nullptr;
    const uint32_t level = update.state.skillLevel;
    // A lower or equal level, or a skill he lacks, passes. Past this line the level is above the
    // current one, so the subtraction below cannot wrap.
    if (skill == nullptr || level <= skill->GetSkillLevel())
        return nullptr;
    if (level > skill->GetMaxLevel())
        return "raises a skill past its most";
    // Example: at level 2 with 3 unspent points and a most of 10, level 5 passes, 6 is refused for
    // points and 11 for the most. A character that is not a Player is bound by the most alone.
    if (dynamic_cast<const Player*>(character) != nullptr &&
        level - skill->GetSkillLevel() > character->GetSkillPoints())
        return "raises a skill past its points";
    return nullptr;
}

} // namespace GAME
