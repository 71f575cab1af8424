/*
 * Plays, as a single player, the wearing of items through cursors. Run builds a fresh world and a
 * seeded hero. Play then chains the steps: three items are equipped by cursor, and strength is
 * lowered by 15 so a controller update can shed a worn item. Next, three relic shards are stacked
 * into one completed relic, and that relic is set into the sword by answering its dialog. Each
 * step prints what happened and returns false to stop the chain, so Run succeeds only when all of
 * it went through; the world is cleared and the previous one restored whatever the outcome.
 */
#include "host/scenarios/WearReport.h"

#include "ai/ControllerPlayer.h"
#include "characters/CharAttributeAccumulator.h"
#include "characters/Player.h"
#include "core/DialogManager.h"
#include "core/RandomUniform.h"
#include "core/ShownName.h"
#include "engine/ABBox.h"
#include "engine/Engine.h"
#include "engine/LocalizationManager.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "host/HostOptions.h"
#include "host/HostSamples.h"
#include "items/CursorHandler.h"
#include "items/EquipManager.h"
#include "items/EquipmentCtrl.h"
#include "items/ItemEquipment.h"
#include "items/ItemRelic.h"
#include "items/PlayerInventoryCtrl.h"
#include "multiplayer/PlayerManagerClient.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace GAME {

namespace {

constexpr uint32_t kWearRegion = 1;
// Indexed by location value: entry n names location n for n from 1 to 9, and index 0 names no
// slot.
constexpr const char* kSlotNames[] = {"",        "Head",    "Neck",    "UpperBody", "LowerBody",
                                      "Finger1", "Finger2", "Forearm", "HandRight", "HandLeft"};

Item* FindItem(uint32_t id)
{
    return ObjectManager::Instance().GetObject<Item>(id);
}

std::string NameOf(uint32_t id)
{
    const Item* item = FindItem(id);
    // An id that names no item prints as "nothing".
    return item != nullptr ? item->GetObjectName() : std::string("nothing");
}

// Picked up from the bag (or from nowhere) and ready for clicks.
std::unique_ptr<CursorHandler> PickUp(Player& hero, Item& item, bool secondary)
{
    // Secondary handlers are used for the shards and the relic, primary ones for the armor and
    // weapons. The player and id are set before any click, and a null handler is returned as it
    // is.
    std::unique_ptr<CursorHandler> cursor = secondary ? item.CreateSecondaryCursorHandler(&hero)
                                                      : item.CreatePrimaryCursorHandler(&hero);
    if (cursor != nullptr) {
        cursor->SetPlayer(&hero);
        cursor->SetId(item.GetObjectId());
    }
    return cursor;
}

// Into the hero's inventory and the first free place of his bag.
Item* Give(Player& hero, const char* record, std::ostream& err)
{
    ItemReplicaInfo info;
    info.baseName = record;
    // Drawn from the engine's generator, which Run seeds with options.seed, so the same seed gives
    // the same items.
    info.seed = static_cast<uint32_t>(GameEngine::Get().GetRandomGen().IGenerate(0, 0x7FFFFFFF));
    Item* item = Item::CreateItem(info);
    if (item == nullptr) {
        err << "gamehost: sample record '" << record << "' makes no item\n";
        return nullptr;
    }
    hero.GetInventory().AddItemToInventory(item->GetObjectId(), false);
    // What has no picture is carried outside the bag.
    if (item->GetBitmap() != nullptr)
        hero.GetControllerPlayer()->GetInventoryCtrl().AddItem(item->GetObjectId(), false);
    return item;
}

} // namespace

WearReport::WearReport(const HostOptions& options, std::ostream& out, std::ostream& err)
    : options(options), out(out), err(err)
{}

bool WearReport::Run()
{
    return HostSamples::AsSinglePlayer(err, [this] {
        // The previous world is kept so it can be put back after the clearing below.
        std::unique_ptr<World> previous = gEngine->SetWorld(std::make_unique<World>());
        gEngine->GetWorld()->CreateRegion(kWearRegion, {0, 0, 0},
                                          ABBox({-30, -10, -30}, {30, 10, 30}));
        // Seeded before the hero and every item are made, so their rolls follow options.seed.
        GameEngine::Get().GetRandomGen().Seed(options.seed);
        Player* hero = HostSamples::Make<Player>(kPlayer, err);
        bool played = false;
        if (hero != nullptr) {
            HostSamples::EnterWorld(*hero, WorldCoords(kWearRegion, Coords()));
            hero->SetIsControllingCharacter(true);
            GameEngine::Get().GetPlayerManagerClient()->SetMainPlayer(hero->GetObjectId());
            // Play is skipped, and Run fails, when the hero has no player controller, since every
            // step goes through that controller.
            played = hero->GetControllerPlayer() != nullptr && Play(*hero);
        }
        // Clears the scenario's world whether or not play succeeded.
        HostSamples::ClearWorld(*gEngine->GetWorld());
        gEngine->SetWorld(std::move(previous));
        return played;
    });
}

bool WearReport::Play(Player& hero)
{
    out << "scenario wear as single player, seed " << options.seed << ":\n";
    ControllerPlayer& controller = *hero.GetControllerPlayer();
    controller.Update(0);
    // Helmet, sword and shield go to Head, HandRight and HandLeft in that order, and the first
    // refusal ends play.
    if (!Equip(hero, kHelm, EquipmentCtrlLocation_Head) ||
        !Equip(hero, kSword, EquipmentCtrlLocation_HandRight) ||
        !Equip(hero, kShield, EquipmentCtrlLocation_HandLeft))
        return false;
    PrintSlots(hero);

    CharacterBio& bio = hero.GetCharacterBio();
    // Base strength drops by 15, and the bio update recomputes it so the total read below already
    // shows the drop.
    bio.IncrementBaseAttribute(CharAttribute_Strength, -15.0f);
    bio.Update(hero, 0);
    out << "strength falls to "
        << HostSamples::OneDecimal(hero.GetTotalCharAttribute(CharAttribute_Strength)) << '\n';
    // The helm is read only after this controller update, the one the report calls the next sift.
    // The Head slot still returns the helm's id afterwards, so the report can ask whether it is
    // attached.
    controller.Update(250);
    const EquipmentCtrl& equipment = controller.GetEquipmentCtrl();
    const uint32_t helm = equipment.GetItem_Head();
    out << "after the next sift: " << NameOf(helm) << " is "
        << (equipment.IsItemAttached(helm) ? "still worn" : "shed") << ", and stays in Head\n";
    PrintSlots(hero);
    return CombineShards(hero);
}

bool WearReport::Equip(Player& hero, const char* record, int32_t location)
{
    Item* item = Give(hero, record, err);
    if (item == nullptr)
        return false;
    std::unique_ptr<CursorHandler> cursor = PickUp(hero, *item, false);
    const auto slot = static_cast<EquipmentCtrlLocation>(location);
    // Refused when no cursor was made or the slot declines; the line is printed either way.
    const bool placed = cursor != nullptr && cursor->PrimaryEquipActivate(slot);
    out << "cursor puts " << record << " on " << kSlotNames[location] << ": "
        << (placed ? "placed" : "refused") << '\n';
    return placed;
}

void WearReport::PrintSlots(Player& hero)
{
    const EquipmentCtrl& equipment = hero.GetControllerPlayer()->GetEquipmentCtrl();
    // Walks locations 1 through 9, the ones kSlotNames names.
    for (int32_t location = 1; location <= 9; ++location) {
        const uint32_t id = equipment.GetItem(static_cast<EquipmentCtrlLocation>(location));
        out << "  " << kSlotNames[location] << ": ";
        if (id == 0) {
            out << "empty\n";
            continue;
        }
        const bool worn = equipment.IsItemAttached(id);
        // An attached item also shows its attach point. An item held in a slot but not attached
        // prints ", not worn", as the helm does if it was shed.
        out << NameOf(id)
            << (worn ? ", worn at \"" + FindItem(id)->GetAttachPointName() + "\""
                     : std::string(", not worn"))
            << '\n';
    }
    // The equip manager's hand state is printed as its number.
    out << "  hand state "
        << static_cast<int>(hero.GetCombatManager().GetEquipManager().GetHandState()) << '\n';
}

bool WearReport::CombineShards(Player& hero)
{
    std::vector<Item*> shards;
    // Any shard that is not an ItemRelic ends the step.
    for (int i = 0; i < 3; ++i) {
        Item* shard = Give(hero, kRelic, err);
        if (DynamicCast<ItemRelic>(shard) == nullptr)
            return false;
        shards.push_back(shard);
    }
    PlayerInventoryCtrl& bag = hero.GetControllerPlayer()->GetInventoryCtrl();
    // The first shard is the target that the other two are dropped onto.
    ItemRelic* target = DynamicCast<ItemRelic>(shards[0]);
    for (size_t i = 1; i < shards.size(); ++i) {
        const uint32_t dropped = shards[i]->GetObjectId();
        std::unique_ptr<CursorHandler> cursor = PickUp(hero, *shards[i], true);
        const Rect& at = bag.GetSack(-1)->GetInventory().at(target->GetObjectId());
        // Aims at the middle of the target's rectangle: one at x 4, y 2, 2 wide and 4 high gives
        // (5, 4).
        cursor->SetRelativePosition({at.x + at.width / 2, at.y + at.height / 2});
        const bool used = cursor->PrimaryInventoryActivate();
        // After each drop this prints the target's level against its completed level, and notes
        // when the dropped shard no longer exists.
        out << "shard set onto shard: " << (used ? "level " : "refused, level ")
            << target->GetRelicLevel() << " of " << target->GetCompletedRelicLevel()
            << (FindItem(dropped) == nullptr ? ", the dropped shard is used up" : "") << '\n';
    }
    // The two drops onto the first shard must leave it complete, or the step fails.
    if (!target->IsComplete()) {
        err << "gamehost: the shards did not complete the relic\n";
        return false;
    }
    out << "relic complete: " << target->GetRelicBonus() << '\n';
    return SetIntoSword(hero, target->GetObjectId());
}

bool WearReport::SetIntoSword(Player& hero, uint32_t relic)
{
    // The relic is taken with a secondary cursor and dropped on the right hand, where the sword
    // is.
    std::unique_ptr<CursorHandler> cursor = PickUp(hero, *FindItem(relic), true);
    if (cursor == nullptr || !cursor->PrimaryEquipActivate(EquipmentCtrlLocation_HandRight))
        return false;
    DialogManager& dialogs = GameEngine::Get().GetDialogManager();
    // Dropping a relic onto the sword must raise a dialog; if none appears, setting the relic did
    // not start.
    if (dialogs.GetNumDialog() == 0) {
        err << "gamehost: setting the relic asked nothing\n";
        return false;
    }
    out << "dialog \"" << LocalizationManager::ToChar(dialogs.PeekTopDialog().text)
        << "\" answered yes\n";
    // The question is taken off and a yes for PartyRelicCombine is queued; the cursor update then
    // acts on it.
    dialogs.RemoveTopDialog();
    dialogs.AddResponse({DialogManager::PartyRelicCombine, true});
    cursor->Update();
    const uint32_t swordId = hero.GetControllerPlayer()->GetEquipmentCtrl().GetItem_HandRight();
    const auto* sword = ObjectManager::Instance().GetObject<ItemEquipment>(swordId);
    // The sword must now hold a relic. Its attributes are summed into gained so the strength and
    // dexterity it grants can be printed.
    if (sword == nullptr || !sword->HasRelic()) {
        err << "gamehost: the relic did not go into the sword\n";
        return false;
    }
    CharAttributeAccumulator gained;
    sword->GetCharAttributes(gained);
    // The relic counts as used up when its id no longer names an item.
    out << NameOf(swordId) << " holds " << ShownName(sword->GetRelic()->GetObjectName())
        << " at level " << sword->GetRelic()->GetRelicLevel() << ", classification "
        << static_cast<int>(sword->GetItemClassification()) << ", strength +"
        << HostSamples::OneDecimal(gained.GetValue(CharAttribute_Strength)) << ", dexterity +"
        << HostSamples::OneDecimal(gained.GetValue(CharAttribute_Dexterity)) << "; the relic is "
        << (FindItem(relic) == nullptr ? "used up" : "still carried") << '\n';
    return true;
}

} // namespace GAME
