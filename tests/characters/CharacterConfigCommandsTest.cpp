/*
 * Checks config commands that act on a character: each command is run once by Execute and once by
 * encoding its packet, decoding it and receiving it, and both runs must leave the same trace. The
 * test character and controller override their actions to append text to `calls` instead of
 * acting. `Run` clears those records and the log, resets the anger and invincibility flags,
 * snapshots base attributes and modifier points, runs the action, then appends every difference it
 * sees. Further tests check that item, pet and pick-up commands act only on what the actor holds,
 * owns or finds in the world, and that an unknown actor id changes nothing.
 */
#include "characters/CharacterConfigCommands.h"

#include "ai/ControllerAI.h"
#include "ai/ControllerCombat.h"
#include "characters/Monster.h"
#include "characters/TeamManager.h"
#include "combat/CombatAttributeType.h"
#include "engine/ConnectionManager.h"
#include "engine/NetPacket.h"
#include "engine/NetworkShim.h"
#include "engine/Vec3.h"
#include "engine/World.h"
#include "engine/WorldVec3.h"
#include "items/Item.h"
#include "tests/characters/CharacterHelpers.h"
#include "tests/combat/DeathFixture.h"
#include "tests/support/RecordingPlayers.h"

#include <cstdio>

namespace GAME {

// Each overridden action becomes one line in `calls`, so a test compares the order and arguments
// of calls instead of watching equipment, drops or visibility change.
class CommandTestCharacter : public Character {
    GAME_DECLARE_CLASS(CommandTestCharacter)

public:
    void AttachItemAction(uint32_t itemId, EquipLocations location) override
    {
        // The location prints as its integer value; the attach row expects EquipLocations_Head to
        // appear as "5".
        Record("attach " + std::to_string(itemId) + " " + std::to_string(location));
    }
    void DetachItemAction(uint32_t itemId) override { Record("detach " + std::to_string(itemId)); }
    void DropItem(Item* item, float x, float z) override
    {
        char text[64];
        // %g drops trailing zeros, so the coordinates 1.5 and -2.25 print as "1.5 -2.25", the form
        // the held-item drop check builds.
        std::snprintf(text, sizeof(text), "drop %u %g %g", item->GetObjectId(), x, z);
        Record(text);
    }
    void ReleaseTrap() override { Record("release trap"); }
    // std::to_string of a bool gives "0" or "1", so hiding the character records "visible 0".
    void SetVisibility(bool visible) override { Record("visible " + std::to_string(visible)); }
    void SetTeam(const Team& team) override
    {
        Record("team " + std::to_string(team.GetTeamMajor()) + " " +
               std::to_string(team.GetTeamMinor()));
    }

    void Record(const std::string& call) { calls.push_back(call); }
    std::vector<std::string> calls;
};

GAME_IMPLEMENT_CLASS(CommandTestCharacter, Character);

// Records attack and move requests. A move keeps only the x of the region position, and
// std::to_string of a float prints six decimals, so Vec3(4, 0, 0) becomes "move 5 4.000000".
class CommandTestController : public ControllerAI {
    GAME_DECLARE_CLASS(CommandTestController)

public:
    void RequestAttack(uint32_t targetId, uint32_t skillId) override
    {
        calls.push_back("attack " + std::to_string(targetId) + " " + std::to_string(skillId));
    }
    void RequestMove(uint32_t id, const WorldVec3& point) override
    {
        calls.push_back("move " + std::to_string(id) + " " +
                        std::to_string(point.GetRegionPosition().x));
    }

    std::vector<std::string> calls;
};

GAME_IMPLEMENT_CLASS(CommandTestController, ControllerAI);

namespace Test {
namespace {

// Returns each concrete command through the base pointer, so commands of different types can share
// one array of rows.
template <class Command, class... Args> std::unique_ptr<ActorConfigCommand> Cmd(Args&&... args)
{
    return std::make_unique<Command>(std::forward<Args>(args)...);
}

// One row: `name` labels failures through SCOPED_TRACE, and `trace` is the exact vector `Run` must
// return.
struct CommandCase {
    const char* name;
    std::unique_ptr<ActorConfigCommand> command;
    std::vector<std::string> trace;
};

constexpr const char* kRecord = "Records/Creatures/Commanded.dbr";

class CharacterConfigCommandsTest : public DeathFixture {
protected:
    void SetUp() override
    {
        DeathFixture::SetUp();
        character = Must(Spawn<CommandTestCharacter>(kRecord, {}));
        controller = GiveController<CommandTestController>(*character);
        // Ten points let the strength and life-by-points rows spend one point each, even though
        // every row runs twice.
        character->AddModifierPoints(10);
    }

    std::vector<std::string> Run(const std::function<void()>& run)
    {
        // Each row runs twice and the rows share one character, so recorded calls, log lines and
        // the two flags are reset here; otherwise a flag set by one row would appear in every
        // later trace.
        character->calls.clear();
        controller->calls.clear();
        log.Clear();
        character->SetCausesAnger(false);
        character->SetInvincible(false);
        const std::pair<const char*, CharAttributeType> attributes[] = {
            {"strength", CharAttribute_Strength},
            {"life", CharAttribute_Life},
            {"mana", CharAttribute_Mana}};
        CharacterBio& bio = character->GetCharacterBio();
        // The snapshot is taken after the reset, so the trace reports only what the action itself
        // changed.
        const uint32_t points = character->GetModifierPoints();
        std::vector<float> before;
        for (const auto& [name, type] : attributes)
            before.push_back(bio.GetBaseCharAttribute(type));
        run();
        bio.Update(*character, 0);
        // Trace order is fixed: character calls, then controller calls, then gains in strength,
        // life and mana, then points spent, the two flags, and finally log lines. Expected rows
        // are written in this order.
        std::vector<std::string> trace = character->calls;
        trace.insert(trace.end(), controller->calls.begin(), controller->calls.end());
        for (size_t i = 0; i < std::size(attributes); ++i) {
            // For example, life-by-amount with 7 moves the base life from L to L+7, giving "life
            // +7"; the gain is truncated to an int.
            const float added = bio.GetBaseCharAttribute(attributes[i].second) - before[i];
            if (added != 0.0f)
                trace.push_back(std::string(attributes[i].first) + " +" +
                                std::to_string(static_cast<int>(added)));
        }
        if (character->GetModifierPoints() != points)
            trace.push_back("points -" + std::to_string(points - character->GetModifierPoints()));
        if (character->CausesAnger())
            trace.push_back("causes anger");
        if (character->IsInvincible())
            trace.push_back("invincible");
        for (const LogCapture::Line& line : log.GetLines())
            trace.push_back(line.text);
        return trace;
    }

    // Sends the command's packet through a ConnectionManager, decodes the last bytes it sent and
    // passes the result to NetworkShim::ReceivePacket. Returns false when decoding yields null or
    // when receiving reports failure; the unknown-actor checks rely on that false.
    bool Receive(const ActorConfigCommand& command)
    {
        ConnectionManager wire;
        std::unique_ptr<NetPacket> packet = command.GetNetPacket();
        wire.SendPacket(*packet);
        std::unique_ptr<NetPacket> decoded =
            ConnectionManager::DecodePacket(wire.GetSentPackets().back().bytes);
        return decoded != nullptr && NetworkShim::ReceivePacket(1, *decoded);
    }

    CommandTestCharacter* character = nullptr;
    CommandTestController* controller = nullptr;
};

// Builds the exact log line expected when a command names a skill the character lacks, e.g.
// NoSkill("CreateProjectile", 0).
std::string NoSkill(const char* operation, uint32_t skillId)
{
    return std::string("SkillManager: ") + operation + " of " + kRecord + " names skill " +
           std::to_string(skillId) + ", which it does not hold";
}

TEST_F(CharacterConfigCommandsTest, EachCommandMakesItsCallAndTheRebuiltOneMakesItAgain)
{
    const uint32_t id = character->GetObjectId();
    const WorldVec3 point(1, Vec3(4, 0, 0));
    SkillState state;
    state.skillLevel = 2;
    // The item must be in the inventory before the attach row runs, because attaching an item the
    // character does not carry only logs.
    const uint32_t carried = New<Item>()->GetObjectId();
    character->GetInventory().AddItemToInventory(carried, false);
    const CommandCase rows[] = {
        {"attach",
         Cmd<AttachItemConfigCmd>(id, carried, EquipLocations_Head),
         {"attach " + std::to_string(carried) + " 5"}},
        {"detach", Cmd<DetachItemConfigCmd>(id, 999), {"detach 999"}},
        // The skill id is not used: the buff is made from its record, which is missing.
        {"buff",
         Cmd<CreateRemoveSkillBuffConfigCmd>(id, 11, "a.dbr", 1, "b.dbr", 2, "c.dbr", 3, -4, 5),
         {"ObjectManager: record 'a.dbr' could not be loaded"}},
        {"target result",
         Cmd<SkillTargetResultConfigCmd>(id, 7, std::vector<uint32_t>{1, 2}, WorldCoords(), 3, 4,
                                         true, -1),
         {NoSkill("SkillTargetResult", 0)}},
        {"strength", Cmd<IncrementBaseStrengthConfigCmd>(id), {"strength +1", "points -1"}},
        {"life by points", Cmd<IncrementBaseLifeConfigCmd>(id, 0), {"life +1", "points -1"}},
        {"life by amount", Cmd<IncrementBaseLifeConfigCmd>(id, 7), {"life +7"}},
        {"mana by amount", Cmd<IncrementBaseManaConfigCmd>(id, 6), {"mana +6"}},
        {"trap", Cmd<ReleaseTrapConfigCmd>(id), {"release trap"}},
        {"projectile",
         Cmd<CreateProjectileConfigCmd>(id, 1, 2, WorldCoords(), 3, point, 4, 5, 6),
         {NoSkill("CreateProjectile", 0)}},
        {"spawn",
         Cmd<SpawnObjectConfigCmd>(id, 1, WorldCoords(), 2, std::vector<WorldCoords>(2),
                                   std::vector<uint32_t>{8}, 9),
         {NoSkill("SkillSpawnObject", 0)}},
        {"skill state",
         Cmd<SkillStateUpdateConfigCmd>(id, 12, state),
         {NoSkill("SkillStateUpdateCommand", 12)}},
        {"ally attack", Cmd<RequestAllyAttackConfigCmd>(id, 5, 6), {"attack 5 6"}},
        {"ally move", Cmd<RequestAllyMoveConfigCmd>(id, 5, point), {"move 5 4.000000"}},
        {"show", Cmd<ShowCharacterConfigCmd>(id, false), {"visible 0"}},
        {"causes anger", Cmd<SetCausesAngerConfigCmd>(id, true), {"causes anger"}},
        {"invincible", Cmd<SetInvincibleConfigCmd>(id, true), {"invincible"}},
        {"team", Cmd<SetTeamConfigCmd>(id, TeamManager::BuildTeam(3, 1)), {"team 3 1"}},
    };
    // The same command object runs both ways, so the Execute trace and the received trace are
    // compared against one expected row.
    for (const CommandCase& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.command->IsNetworked());
        EXPECT_EQ(Run([&] { row.command->Execute(); }), row.trace);
        // The EXPECT_TRUE inside the lambda checks that reception succeeded; the outer check
        // compares its side effects.
        EXPECT_EQ(Run([&] { EXPECT_TRUE(Receive(*row.command)); }), row.trace);
    }
}

// These commands leave nothing the trace records, so the test checks only that each is networked
// and received without failure.
TEST_F(CharacterConfigCommandsTest, ActorOnlyCallsTravelToTheirActorAndAMissingActorDoesNothing)
{
    const uint32_t id = character->GetObjectId();
    const std::unique_ptr<ActorConfigCommand> sent[] = {
        Cmd<ActivateSkillConfigCmd>(id, 1, 2, WorldVec3()),
        Cmd<QuestMoveCompletedConfigCmd>(id),
        Cmd<QuestAnimationCompletedConfigCmd>(id),
        Cmd<DisableTyphonSkillEffectsConfigCmd>(id),
        Cmd<StartStopDamageEffectConfigCmd>(id, true, CombatAttributeType_Fire),
        Cmd<PlaySoundConfigCmd>(id, 0),
        Cmd<ReleasePetConfigCmd>(id, 999),
        Cmd<DropItemConfigCmd>(id, 999, 1.0f, 2.0f),
        Cmd<DropItemFromEquipLocationConfigCmd>(id, 999, EquipLocations_Head, true),
        Cmd<UseItemConfigCmd>(id, 999, true),
        Cmd<UseRelicConfigCmd>(id, 998, 999),
        Cmd<CharPickUpConfigCmd>(id, 999),
        Cmd<RemoveInventoryItemConfigCmd>(id, 999),
    };
    for (const auto& command : sent) {
        SCOPED_TRACE(command->GetNetPacket()->GetType());
        EXPECT_TRUE(command->IsNetworked());
        EXPECT_TRUE(Receive(*command));
    }
    // Offsets the id by 1000 so it names no spawned object.
    const uint32_t missing = id + 1000;
    EXPECT_FALSE(Receive(SetInvincibleConfigCmd(missing, true)));
    EXPECT_FALSE(Receive(IncrementBaseLifeConfigCmd(missing, 5)));
    // Run is not used here, so the character's invincibility stays as SetUp left it; the check
    // shows the command for the unknown actor did not reach this character.
    SetInvincibleConfigCmd(missing, true).Execute();
    EXPECT_FALSE(character->IsInvincible());
}

TEST_F(CharacterConfigCommandsTest, ItemCommandsActOnlyOnWhatTheCharacterHolds)
{
    auto* held = New<Item>();
    auto* foreign = New<Item>();
    CommandTestCharacter* other = Must(Spawn<CommandTestCharacter>(kRecord, {}));
    character->GetInventory().AddItemToInventory(held->GetObjectId(), false);
    other->GetInventory().AddItemToInventory(foreign->GetObjectId(), false);
    const uint32_t id = character->GetObjectId();
    const uint32_t heldId = held->GetObjectId();
    const uint32_t foreignId = foreign->GetObjectId();

    // Dropping an item another character holds produces a single trace entry, and exactly one log
    // line contains "does not hold item".
    EXPECT_EQ(Run([&] { DropItemConfigCmd(id, foreignId, 1.5f, -2.25f).Execute(); }).size(), 1u);
    EXPECT_EQ(log.CountContaining("does not hold item"), 1u);
    auto* lying = New<Item>();
    gEngine->GetWorld()->AddEntity(lying, kPlace, false);
    // Attaching either an item held by another character or one lying in the world logs the same
    // message, and neither item moves.
    for (const uint32_t named : {foreignId, lying->GetObjectId()})
        EXPECT_EQ(Run([&] { AttachItemConfigCmd(id, named, EquipLocations_Head).Execute(); }),
                  (std::vector<std::string>{"AttachItemConfigCmd: " + std::string(kRecord) +
                                            " does not carry item " + std::to_string(named)}));
    EXPECT_TRUE(other->HasItem(foreignId));
    EXPECT_TRUE(lying->IsInWorld());
    char drop[64];
    std::snprintf(drop, sizeof(drop), "drop %u 1.5 -2.25", heldId);
    // A held item dropped through the network reaches DropItem with unchanged coordinates.
    EXPECT_EQ(Run([&] { EXPECT_TRUE(Receive(DropItemConfigCmd(id, heldId, 1.5f, -2.25f))); }),
              (std::vector<std::string>{drop}));

    // Removing an item held by another character neither destroys it nor takes it from its holder.
    RemoveInventoryItemConfigCmd(id, foreignId).Execute();
    EXPECT_EQ(ObjectManager::Instance().GetObject<Item>(foreignId), foreign);
    EXPECT_TRUE(other->HasItem(foreignId));

    // Removing a held item destroys the object as well as taking it from the inventory.
    RemoveInventoryItemConfigCmd(id, heldId).Execute();
    EXPECT_EQ(ObjectManager::Instance().GetObject(heldId), nullptr);
    EXPECT_FALSE(character->HasItem(heldId));
}

TEST_F(CharacterConfigCommandsTest, OnlyTheActorsOwnPetIsReleased)
{
    Monster* stranger = Must(Spawn("Records/Creatures/Boar.dbr", {}));
    Monster* pet = Must(Spawn("Records/Creatures/Boar.dbr", {}));
    // Setting the leader is what makes this boar the character's pet; the stranger differs only in
    // having no leader.
    pet->SetLeader(character->GetObjectId());
    for (Monster* monster : {stranger, pet})
        GiveController<ControllerCombat>(*monster);

    // Releasing a creature that is not the actor's pet only logs, and the creature stays alive.
    ReleasePetConfigCmd(character->GetObjectId(), stranger->GetObjectId()).Execute();
    EXPECT_EQ(stranger->GetLifeState(), LifeState_Alive);
    EXPECT_EQ(log.CountContaining("is not a pet of"), 1u);

    EXPECT_TRUE(Receive(ReleasePetConfigCmd(character->GetObjectId(), pet->GetObjectId())));
    EXPECT_EQ(pet->GetLifeState(), LifeState_Dying);
}

class CharPickUpTest : public CharacterConfigCommandsTest {
protected:
    // Writes an item record whose cannotPickUpMultiple flag follows `single`, creates the item
    // from it and places it in the world at kPlace. Single and multiple items use separate record
    // paths.
    Item* Lying(bool single)
    {
        const std::string path = single ? "Records/Items/Charm.dbr" : "Records/Items/Pebble.dbr";
        database.WriteFile(path, std::string("Class = Item\ncannotPickUpMultiple = ") +
                                     (single ? "1" : "0") + "\n");
        auto* item = ObjectManager::Instance().CreateObjectFromFile<Item>(path);
        gEngine->GetWorld()->AddEntity(item, kPlace, false);
        return item;
    }
};

TEST_F(CharPickUpTest, ASecondSingleCopyStaysInTheWorldAndANonPlayerOnlySetsTheFlag)
{
    auto* player = Must(Spawn<ReceivingPlayer>("Records/Creatures/Picker.dbr", {}));
    Item* first = Lying(true);
    // The first single-copy item is given to the player and leaves the world.
    CharPickUpConfigCmd(player->GetObjectId(), first->GetObjectId()).Execute();
    EXPECT_EQ(player->given, (std::vector<uint32_t>{first->GetObjectId()}));
    EXPECT_FALSE(first->IsInWorld());

    Item* second = Lying(true);
    // Reception succeeds, yet a second copy of a single-copy item is not given and stays in the
    // world.
    EXPECT_TRUE(Receive(CharPickUpConfigCmd(player->GetObjectId(), second->GetObjectId())));
    EXPECT_EQ(player->given.size(), 1u);
    EXPECT_TRUE(second->IsInWorld());

    Item* many = Lying(false);
    // A multiple-copy item is given, so the player now has two items.
    CharPickUpConfigCmd(player->GetObjectId(), many->GetObjectId()).Execute();
    EXPECT_EQ(player->given.size(), 2u);

    Item* forMonster = Lying(false);
    // A non-player actor does not take the item; it stays in the world with its pickup flag set.
    CharPickUpConfigCmd(character->GetObjectId(), forMonster->GetObjectId()).Execute();
    EXPECT_TRUE(forMonster->IsInWorld());
    EXPECT_TRUE(forMonster->IsPickupOk());
}

TEST_F(CharPickUpTest, AnItemNotLyingInTheWorldIsNotTaken)
{
    auto* player = Must(Spawn<ReceivingPlayer>("Records/Creatures/Picker.dbr", {}));
    Item* held = Lying(false);
    // Once taken out of the world, the item can no longer be picked up; the command only logs the
    // line counted below.
    gEngine->GetWorld()->RemoveEntity(held);
    CharPickUpConfigCmd(player->GetObjectId(), held->GetObjectId()).Execute();
    EXPECT_TRUE(player->given.empty());
    EXPECT_EQ(log.Count(2, "CharPickUpConfigCmd: item " + std::to_string(held->GetObjectId()) +
                               " for Records/Creatures/Picker.dbr does not lie in the world"),
              1u);
}

} // namespace
} // namespace Test
} // namespace GAME
