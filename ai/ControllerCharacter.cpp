/*
 * Turns a character's requests (picking up, equipping, dropping, raising base stats) into config
 * commands queued on the driven character through Send, which drops a command when there is no
 * character. Teleport tells other machines the new position only when this machine made the
 * character, then lands the character on the floor locally. Update passes each frame to the base
 * controller and refreshes equipment attributes on a countdown rather than every frame.
 * CreateItemInInventory is the one path that builds an item here and puts it in the inventory
 * directly, with no command.
 */
#include "ai/ControllerCharacter.h"

#include "characters/Character.h"
#include "characters/CharacterConfigCommands.h"
#include "engine/ActorConfigCommand.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/Platform.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "multiplayer/EntityPackets.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace GAME {

GAME_IMPLEMENT_CLASS(ControllerCharacter, ControllerBaseCharacter);

void ControllerCharacter::Teleport(const WorldCoords& coords)
{
    // Only the machine that made the character tells the others where it is; a stand-in for
    // another machine's character moves here and waits to hear it from there.
    ConnectionManager& connections = gEngine->GetNetworkConnectionManager();
    // The packet goes out before the character is looked up, so the owning machine broadcasts the
    // move even when the character is not present here.
    if (ConnectionManager::HostOfId(GetParentId()) == connections.GetLocalHostID()) {
        UpdatePositionPacket packet;
        packet.originatorId = connections.GetLocalHostID();
        packet.entityId = GetParentId();
        packet.coords = coords;
        connections.SendPacket(packet);
    }

    Character* character = GetCharacter();
    if (character == nullptr)
        return;
    WorldVec3 position = coords.GetPosition();
    // Left as it was on failure: a teleport off the floor still lands somewhere.
    if (!position.TranslateToFloor(Vec3()))
        gEngine->Log(Engine::LogRuntime, "Could Not Translate To Floor");
    // The path position gets the floored point when TranslateToFloor succeeds and the raw
    // coordinates when it fails.
    character->SetPathPosition(position);
}

void ControllerCharacter::Update(int32_t elapsedMs)
{
    ControllerBaseCharacter::Update(elapsedMs);
    // Leftover time is not carried over: with 10 ms left and a 16 ms frame the countdown reaches
    // -6, is reset to the full kAttributeRefreshMs, and the 6 ms are lost, so refreshes never
    // catch up after long frames.
    attributeCountdown -= elapsedMs;
    if (attributeCountdown > 0)
        return;
    attributeCountdown = kAttributeRefreshMs;
    equipmentCtrl.AttributesHaveChanged();
}

void ControllerCharacter::PickupItem(uint32_t itemId)
{
    Send(std::make_unique<CharPickUpConfigCmd>(GetParentId(), itemId));
}

// Returns null without creating anything when there is no character. The item is returned whenever
// creation succeeds, whatever the inventory add does.
Item* ControllerCharacter::CreateItemInInventory(const std::string& record)
{
    Character* character = GetCharacter();
    if (character == nullptr)
        return nullptr;
    Item* item = ObjectManager::Instance().CreateObjectFromFile<Item>(record);
    if (item != nullptr)
        character->GetInventory().AddItemToInventory(item->GetObjectId(), false);
    return item;
}

void ControllerCharacter::SendEquipAttachAction(uint32_t itemId, EquipLocations location)
{
    Send(std::make_unique<AttachItemConfigCmd>(GetParentId(), itemId, location));
}

// An item taken from him already (sold, given up) is off him: asking again would only be refused.
void ControllerCharacter::SendEquipDetachAction(uint32_t itemId)
{
    const Character* character = GetCharacter();
    if (character != nullptr && character->GetCombatManager().GetEquipManager().HasItem(itemId))
        Send(std::make_unique<DetachItemConfigCmd>(GetParentId(), itemId));
}

void ControllerCharacter::SendDropFromEquipLocation(uint32_t itemId, EquipLocations location,
                                                    bool throwIt)
{
    Send(std::make_unique<DropItemFromEquipLocationConfigCmd>(GetParentId(), itemId, location,
                                                              throwIt));
}

void ControllerCharacter::SendDropItemRandom(uint32_t itemId)
{
    // Id 0 is treated as no item and sends nothing.
    if (itemId == 0)
        return;
    // Rand scaled to [0, 1] and then to a full turn gives a random direction. For example, a value
    // of half kRandMax gives an angle of pi, so the drop offset is (-1.25, 0). Every drop lands
    // 1.25 units from the character.
    const float angle = static_cast<float>(Platform::Rand()) /
                        static_cast<float>(Platform::kRandMax) * 2.0f * std::numbers::pi_v<float>;
    Send(std::make_unique<DropItemConfigCmd>(GetParentId(), itemId, std::cos(angle) * 1.25f,
                                             std::sin(angle) * 1.25f));
}

void ControllerCharacter::SendRemoveItemFromInventory(uint32_t itemId)
{
    if (itemId != 0)
        Send(std::make_unique<RemoveInventoryItemConfigCmd>(GetParentId(), itemId));
}

void ControllerCharacter::IncrementCharacterStrength()
{
    Send(std::make_unique<IncrementBaseStrengthConfigCmd>(GetParentId()));
}

void ControllerCharacter::IncrementCharacterIntelligence()
{
    Send(std::make_unique<IncrementBaseIntelligenceConfigCmd>(GetParentId()));
}

void ControllerCharacter::IncrementCharacterDexterity()
{
    Send(std::make_unique<IncrementBaseDexterityConfigCmd>(GetParentId()));
}

void ControllerCharacter::IncrementCharacterLife()
{
    Send(std::make_unique<IncrementBaseLifeConfigCmd>(GetParentId()));
}

void ControllerCharacter::IncrementCharacterLife(int32_t amount)
{
    Send(std::make_unique<IncrementBaseLifeConfigCmd>(GetParentId(), amount));
}

void ControllerCharacter::IncrementCharacterMana()
{
    Send(std::make_unique<IncrementBaseManaConfigCmd>(GetParentId()));
}

void ControllerCharacter::IncrementCharacterMana(int32_t amount)
{
    Send(std::make_unique<IncrementBaseManaConfigCmd>(GetParentId(), amount));
}

// With no character the command is never enqueued and is destroyed when the unique_ptr leaves
// scope.
void ControllerCharacter::Send(std::unique_ptr<ActorConfigCommand> command) const
{
    if (Character* character = GetCharacter())
        character->Enqueue(std::move(command));
}

} // namespace GAME
