/*
 * Records, frame by frame, what the level's fixed items do while a hero walks past them, then
 * rebuilds each item from its own saved state. Begin collects every fixed item's id in sorted
 * order, snapshots their states, adds the ferry's instance group, and installs LootPrinter as the
 * game engine's network interface and PrintCommand as the actor command observer; the destructor
 * undoes these hooks. Step runs once per frame after the engine's frame: it uses each item within
 * reach once, then updates activities, answers queued dialogs and prints state changes. Restore
 * runs after the walk and replaces each id in items with the rebuilt object's id. The frame number
 * is read by reference from the caller, so every line shows the caller's current frame.
 */
#include "host/scenarios/LevelFixedItems.h"

#include "characters/Player.h"
#include "core/BinaryWriter.h"
#include "core/DialogManager.h"
#include "core/ShownName.h"
#include "engine/BinaryReader.h"
#include "engine/Engine.h"
#include "engine/FilterFunction.h"
#include "engine/GraphicsEngine.h"
#include "engine/InstanceGroup.h"
#include "engine/InstanceGroupManager.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "game/ActivityManager.h"
#include "game/GameEngine.h"
#include "host/HostSamples.h"
#include "items/ItemReplicaInfo.h"
#include "multiplayer/GameEngineInboundInterface.h"
#include "world/FixedItem.h"
#include "world/FixedItemConfigCommands.h"
#include "world/FixedItemSkill.h"
#include "world/FixedItemTeleport.h"

#include <algorithm>
#include <ostream>

namespace GAME {

namespace {

// Described in DescribeAnimations, which the level scenario calls before the level loads.
constexpr const char* kChestAnimation = "Anims/Level/ChestOpen.anm";
// Horizontal distance in world units within which Step uses an item; height is ignored. An item at
// offset (2, 5, 1.5) has a flat length of exactly 2.5, which is not greater than kReach, so it is
// used.
constexpr float kReach = 2.5f;
// Ids of the two members of the ferry instance group that Begin adds; only the landing is given
// entity data there.
const UniqueId kBoatId(0, 0, 0, 0x10);
const UniqueId kLandingId(0, 0, 0, 0x11);

// Filter for World::GetEntities that keeps an entity only when DynamicCast to FixedItem succeeds.
class IsFixedItem : public FilterFunction<Entity> {
public:
    bool operator()(const Entity* candidate) const override
    {
        return DynamicCast<FixedItem>(candidate) != nullptr;
    }
};

// Formats ids as a bracketed, space-separated list: {3, 17} gives "[3 17]" and an empty vector
// gives "[]".
std::string Ids(const std::vector<uint32_t>& ids)
{
    std::string text = "[";
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i != 0)
            text += ' ';
        text += std::to_string(ids[i]);
    }
    return text + "]";
}

} // namespace

// Each item the game drops, named after the fixed item it falls from, then made as usual.
class LevelFixedItems::LootPrinter : public GameEngineInboundInterface {
public:
    // Holds its owner by reference; the owner keeps this printer in a unique_ptr member, so the
    // printer never outlives it.
    explicit LootPrinter(LevelFixedItems& owner) : owner(owner) {}
    void CreateItem(uint32_t characterId, const WorldCoords& coords, const ItemReplicaInfo& item,
                    std::wstring* name) override
    {
        // The drop is matched to its source by the x and z of its region origin through FindAt;
        // "?" is printed when no item's loot point matches exactly. The base CreateItem still runs
        // afterwards, so the item is made as usual.
        const Vec3& at = coords.GetRegionCoords().origin;
        const FixedItem* source = owner.FindAt(at.x, at.z);
        owner.Out() << "frame " << owner.frame << ": loot "
                    << (source != nullptr ? ShortName(source->GetObjectName()) : "?") << ' '
                    << ShownName(item.baseName) << " id " << item.id << " seed " << item.seed
                    << '\n';
        GameEngineInboundInterface::CreateItem(characterId, coords, item, name);
    }

private:
    LevelFixedItems& owner;
};

void LevelFixedItems::DescribeAnimations()
{
    GraphicsEngine& graphics = GraphicsEngine::Instance();
    graphics.DescribeAnimation(kChestAnimation, {30, 30, 1.0f});
}

// The frame is kept as a const reference so each printed line shows the caller's counter as it
// advances; the caller's counter must outlive this object.
LevelFixedItems::LevelFixedItems(std::ostream& out, const int64_t& frame)
    : out(out), frame(frame), loot(std::make_unique<LootPrinter>(*this))
{}

// The network interface is put back only when Begin saved one. Destroying all instance groups also
// removes the ferry group Begin added.
LevelFixedItems::~LevelFixedItems()
{
    Actor::SetCommandObserver(nullptr);
    if (gGameEngine != nullptr && previousInterface != nullptr)
        gGameEngine->SetNetworkInterface(previousInterface);
    InstanceGroupManager::Instance().Destroy();
}

std::ostream& LevelFixedItems::Out() const
{
    return out;
}

// Strips everything up to the last slash or backslash, then the last extension:
// "Records/Items/Chest.dbr" gives "Chest", and "a.b.c" gives "a.b". A name without either is
// passed through whole to ShownName.
std::string LevelFixedItems::ShortName(const std::string& record)
{
    const size_t slash = record.find_last_of("/\\");
    std::string name = slash == std::string::npos ? record : record.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return ShownName(dot == std::string::npos ? name : name.substr(0, dot));
}

// Linear search in sorted id order over the collected items; the first whose loot drop origin has
// exactly equal x and z wins. Height and region are not compared, and items already destroyed are
// skipped.
FixedItem* LevelFixedItems::FindAt(float x, float z) const
{
    for (uint32_t id : items) {
        FixedItem* item = ObjectManager::Instance().GetObject<FixedItem>(id);
        const Vec3 at =
            item != nullptr ? item->GetLootDropCoords().GetRegionCoords().origin : Vec3();
        if (item != nullptr && at.x == x && at.z == z)
            return item;
    }
    return nullptr;
}

void LevelFixedItems::Begin()
{
    std::vector<Entity*> found;
    gEngine->GetWorld()->GetEntities(found, IsFixedItem());
    for (Entity* entity : found)
        items.push_back(entity->GetObjectId());
    // Sorting makes every later walk over items, and so the order of printed lines, independent of
    // the world's entity order.
    std::sort(items.begin(), items.end());
    // States are snapshotted here so PrintStates reports only changes made after Begin.
    for (uint32_t id : items)
        states[id] = ObjectManager::Instance().GetObject<FixedItem>(id)->GetCurrentState();
    HostSamples::MarkLootMoments(*gEngine->GetWorld());
    // The boat sails to its landing across the river.
    InstanceGroupManager& groups = InstanceGroupManager::Instance();
    groups.AddGroup(InstanceGroup("Boats", "Ferry", {kBoatId, kLandingId}));
    groups.SetEntityData(kLandingId, {1, Vec3(200, 0, 30)});

    // Saved so the destructor can restore it; the printer itself stays owned by this object.
    previousInterface = gGameEngine->GetNetworkInterface();
    gGameEngine->SetNetworkInterface(loot.get());
    // The observer captures this; the destructor clears it before this object goes away.
    Actor::SetCommandObserver([this](const Actor& actor, const ActorConfigCommand& command) {
        PrintCommand(actor, command);
    });
}

// The fixed items' commands with their fields; the hero's own are not this walk's.
void LevelFixedItems::PrintCommand(const Actor& actor, const ActorConfigCommand& command)
{
    // Only the three fixed item command types print; any other command is ignored. A target
    // command adds one bonus line per target, and a skill command adds one trap line per target
    // only when the actor is a FixedItem whose skill is a monster spawner.
    const std::string name = ShortName(actor.GetObjectName());
    const std::string line = "frame " + std::to_string(frame) + ": ";
    if (const auto* change = dynamic_cast<const FixedItemStateChangeConfigCmd*>(&command)) {
        out << line << "command FixedItemStateChangeConfigCmd " << name << " state "
            << change->GetState() << " user " << change->GetUser() << " sounds "
            << change->GetPlaySounds() << '\n';
    } else if (const auto* target = dynamic_cast<const FixedItemTargetConfigCmd*>(&command)) {
        out << line << "command FixedItemTargetConfigCmd " << name << " user " << target->GetUser()
            << " targets " << Ids(target->GetTargets()) << '\n';
        for (uint32_t id : target->GetTargets())
            out << line << "bonus " << name << " -> " << id << '\n';
    } else if (const auto* skill = dynamic_cast<const FixedItemSkillTargetConfigCmd*>(&command)) {
        out << line << "command FixedItemSkillTargetConfigCmd " << name << " user "
            << skill->GetUser() << " targets " << Ids(skill->GetTargets()) << '\n';
        const auto* item = DynamicCast<FixedItem>(&actor);
        const auto* trap =
            item != nullptr ? DynamicCast<FixedItemSkill_SpawnMonster>(item->GetSkill()) : nullptr;
        for (uint32_t id : skill->GetTargets()) {
            if (trap != nullptr)
                out << line << "trap " << name << " spawns " << ShownName(trap->GetMonsterName())
                    << " id " << id << '\n';
        }
    }
}

// The locked line is only a note: RequestToUse is called whether or not the item is locked.
void LevelFixedItems::Use(FixedItem& item, uint32_t user)
{
    const std::string name = ShortName(item.GetObjectName());
    out << "frame " << frame << ": use " << name << " by " << user << '\n';
    if (item.IsLocked())
        out << "frame " << frame << ": locked " << name << '\n';
    item.RequestToUse(user);
}

// The used map keeps each item to one use for the whole walk, even if the hero stays in reach.
// Uses come before the activity update and state printing, so a state a use causes in this frame
// is printed in this frame.
void LevelFixedItems::Step(Player& hero, int32_t elapsedMs)
{
    const WorldVec3 at = hero.GetCoords().GetPosition();
    for (uint32_t id : items) {
        FixedItem* item = ObjectManager::Instance().GetObject<FixedItem>(id);
        if (item == nullptr || used[id])
            continue;
        // Measured in the hero's region, so an item of another region is never within reach
        // for sharing his region's numbers.
        Vec3 there;
        // Skipped when the item's position cannot be expressed in the hero's region.
        if (!item->GetCoords().GetPosition().GetPositionInRegion(at.GetRegionId(), there))
            continue;
        const Vec3 offset = there - at.GetRegionPosition();
        if (Vec3(offset.x, 0.0f, offset.z).Length() > kReach)
            continue;
        used[id] = true;
        Use(*item, hero.GetObjectId());
    }
    ActivityManager::Get().Update(elapsedMs);
    AnswerQuestions();
    PrintStates();
}

// The host's answer to every question: the hero stays on this shore.
void LevelFixedItems::AnswerQuestions()
{
    DialogManager& dialogs = GameEngine::Get().GetDialogManager();
    while (dialogs.GetNumDialog() != 0) {
        const DialogManager::Dialog dialog = dialogs.PeekTopDialog();
        // Removed before the response is added, so the loop always makes progress toward an empty
        // stack.
        dialogs.RemoveTopDialog();
        std::string tag = "?";
        for (uint32_t id : items) {
            if (const auto* boat = ObjectManager::Instance().GetObject<FixedItemTeleport>(id))
                tag = boat->GetTextTag();
        }
        out << "frame " << frame << ": question " << tag << " answered no\n";
        dialogs.AddResponse({dialog.party, false});
    }
}

// Prints "old -> new" for each item whose state differs from the snapshot, then updates the
// snapshot so a change prints once. Destroyed items are skipped and keep their last recorded
// state.
void LevelFixedItems::PrintStates()
{
    for (uint32_t id : items) {
        const FixedItem* item = ObjectManager::Instance().GetObject<FixedItem>(id);
        if (item == nullptr || states[id] == item->GetCurrentState())
            continue;
        out << "frame " << frame << ": " << ShortName(item->GetObjectName()) << " state "
            << states[id] << " -> " << item->GetCurrentState() << '\n';
        states[id] = item->GetCurrentState();
    }
}

// For each item, its state is saved to memory and its record and coordinates are read before it is
// destroyed, since they cannot be read afterwards. The item is rebuilt from the same record at the
// same coordinates and given its saved bytes back. The id in items is replaced through the
// reference; if rebuilding fails, the old id stays.
void LevelFixedItems::Restore()
{
    ObjectManager& objects = ObjectManager::Instance();
    World& world = *gEngine->GetWorld();
    for (uint32_t& id : items) {
        FixedItem* item = objects.GetObject<FixedItem>(id);
        if (item == nullptr)
            continue;
        BinaryWriter writer = BinaryWriter::ToMemory(64);
        item->SaveState(writer);
        const std::string record = item->GetObjectName();
        const WorldCoords coords = item->GetCoords();
        world.RemoveEntity(item);
        objects.DestroyObjectEx(item, "Host/LevelFixedItems", __LINE__);
        auto* rebuilt = objects.CreateObjectFromFile<FixedItem>(record);
        if (rebuilt == nullptr)
            continue;
        world.AddEntity(rebuilt, coords, true);
        // Reads exactly the bytes the writer produced, up to its position.
        BinaryReader reader(writer.GetData(), writer.GetPosition());
        rebuilt->RestoreState(reader);
        rebuilt->InitialUpdate();
        id = rebuilt->GetObjectId();
        out << "restored " << ShortName(record) << " state " << rebuilt->GetCurrentState()
            << " locked " << rebuilt->IsLocked() << '\n';
    }
    // Called once, after every item has been rebuilt.
    objects.ProcessDestroyedObjects();
}

} // namespace GAME
