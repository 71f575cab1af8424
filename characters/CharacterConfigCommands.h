/*
 * Declares the commands that each change one actor. Each is an ActorConfigCommand built from the
 * actor id plus the values of its change, which it keeps in private fields that Execute and
 * GetNetPacket work from. Most override only those two methods. DropItemConfigCmd,
 * CharPickUpConfigCmd and SkillTargetResultConfigCmd also return true from IsServersToDecide, and
 * the first two add WouldTakeEffect. DropItemConfigCmd alone overrides Settle, taking the server's
 * word as a packet. Commands with no fields, such as the Increment, Release and Quest ones, say
 * all they mean by their type and actor id.
 */
#pragma once

#include "characters/Team.h"
#include "combat/CombatAttributeType.h"
#include "engine/ActorConfigCommand.h"
#include "engine/NetPacket.h"
#include "engine/WorldCoords.h"
#include "engine/WorldVec3.h"
#include "items/EquipLocations.h"
#include "skills/SkillActiveState.h"
#include "skills/SkillState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GAME {

// Changes every machine of a game makes alike: each runs here, then travels as its packet and is
// rebuilt from it on the other side. Item and pet ids a peer names are checked before use.

class AttachItemConfigCmd : public ActorConfigCommand {
public:
    // The item id and slot are the same pair Character::AttachItemAction takes; that method pulls
    // the item out of the inventory before the combat manager equips it.
    AttachItemConfigCmd(uint32_t actorId, uint32_t itemId, EquipLocations location);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t itemId;
    EquipLocations location;
};

class DetachItemConfigCmd : public ActorConfigCommand {
public:
    // No slot is carried, because Character::DetachItemAction finds a worn item by id alone and
    // does nothing for an id the equipment does not hold.
    DetachItemConfigCmd(uint32_t actorId, uint32_t itemId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t itemId;
};

class ReleasePetConfigCmd : public ActorConfigCommand {
public:
    // actorId names the actor the command changes, and petId names a second object kept apart from
    // it; both are uint32_t, so swapping them at the call would still compile.
    ReleasePetConfigCmd(uint32_t actorId, uint32_t petId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t petId;
};

// Where the item lands is the server's to say: each machine's copy of the dropper stands a little
// apart. Its word carries the point (x, z) its own copy threw from, which each client's follows.
class DropItemConfigCmd : public ActorConfigCommand {
public:
    // Only x and z are carried, the two horizontal axes, so the throw point has no height. y is
    // up, as the upward velocity Character::DropItemFrom gives a dropped item shows.
    DropItemConfigCmd(uint32_t actorId, uint32_t itemId, float x, float z);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;
    bool IsServersToDecide() const override { return true; }
    bool WouldTakeEffect() const override;
    // DropItemConfigCmd is the only command here that overrides Settle, so it is the one type that
    // takes the server's word as a packet it can read from.
    void Settle(NetPacket& word) override;

private:
    uint32_t itemId;
    float x;
    float z;
};

class DropItemFromEquipLocationConfigCmd : public ActorConfigCommand {
public:
    // Unlike DropItemConfigCmd it carries no point and does not override IsServersToDecide, so it
    // keeps whatever ActorConfigCommand answers.
    DropItemFromEquipLocationConfigCmd(uint32_t actorId, uint32_t itemId, EquipLocations location,
                                       bool toss);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t itemId;
    EquipLocations location;
    // toss travels with the slot, so both of its values are served by this one command type rather
    // than two.
    bool toss;
};

class UseItemConfigCmd : public ActorConfigCommand {
public:
    // One type covers both values of destroy; the flag is kept next to the item id it applies to.
    UseItemConfigCmd(uint32_t actorId, uint32_t itemId, bool destroy);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t itemId;
    bool destroy;
};

class UseRelicConfigCmd : public ActorConfigCommand {
public:
    // Takes two item ids, relic first. Both are uint32_t, so passing them in the wrong order would
    // compile unnoticed.
    UseRelicConfigCmd(uint32_t actorId, uint32_t relicId, uint32_t itemId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t relicId;
    uint32_t itemId;
};

// Two heroes may bend for one item: the server alone gives it, to whoever asked first.
class CharPickUpConfigCmd : public ActorConfigCommand {
public:
    CharPickUpConfigCmd(uint32_t actorId, uint32_t itemId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;
    bool IsServersToDecide() const override { return true; }
    // A player takes an item lying in the world, unless it is one of a kind he holds already.
    bool WouldTakeEffect() const override;

private:
    uint32_t itemId;
};

class CreateRemoveSkillBuffConfigCmd : public ActorConfigCommand {
public:
    // One constructor fills every field. The two modifier name and level pairs sit side by side,
    // and timeToLive is the one signed value among the numbers, so it can hold a negative count.
    CreateRemoveSkillBuffConfigCmd(uint32_t actorId, uint32_t skillId, const std::string& skillName,
                                   uint32_t level, const std::string& modName1, uint32_t modLevel1,
                                   const std::string& modName2, uint32_t modLevel2,
                                   int32_t timeToLive, uint32_t casterId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t skillId;
    std::string skillName;
    uint32_t level;
    std::string modName1;
    uint32_t modLevel1;
    std::string modName2;
    uint32_t modLevel2;
    int32_t timeToLive;
    uint32_t casterId;
};

// A client's hit lands only as the server judged it: run at once, its copy of a monster would
// keep damage the server cut from the list and never struck.
class SkillTargetResultConfigCmd : public ActorConfigCommand {
public:
    // Argument order matters: skillNumber, seed and weaponId are all uint32_t, so a swap among
    // them would compile without a warning. The target list is the part the server's judgement
    // decides.
    SkillTargetResultConfigCmd(uint32_t actorId, uint32_t skillNumber,
                               const std::vector<uint32_t>& targets, const WorldCoords& origin,
                               uint32_t seed, uint32_t weaponId, bool useWeapon,
                               int32_t hitIteration);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;
    bool IsServersToDecide() const override { return true; }

private:
    uint32_t skillNumber;
    std::vector<uint32_t> targets;
    WorldCoords origin;
    uint32_t seed;
    uint32_t weaponId;
    bool useWeapon;
    int32_t hitIteration;
};

class IncrementBaseStrengthConfigCmd : public ActorConfigCommand {
public:
    // No fields: the actor id and the command's type carry everything. The same holds for the
    // Dexterity and Intelligence commands below.
    explicit IncrementBaseStrengthConfigCmd(uint32_t actorId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;
};

class IncrementBaseDexterityConfigCmd : public ActorConfigCommand {
public:
    explicit IncrementBaseDexterityConfigCmd(uint32_t actorId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;
};

class IncrementBaseIntelligenceConfigCmd : public ActorConfigCommand {
public:
    explicit IncrementBaseIntelligenceConfigCmd(uint32_t actorId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;
};

class IncrementBaseLifeConfigCmd : public ActorConfigCommand {
public:
    // explicit matters here. With amount defaulted, this constructor takes one argument and would
    // otherwise let a bare uint32_t convert silently into a command.
    explicit IncrementBaseLifeConfigCmd(uint32_t actorId, int32_t amount = 0);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    int32_t amount;
};

class IncrementBaseManaConfigCmd : public ActorConfigCommand {
public:
    // Same shape as IncrementBaseLifeConfigCmd: when only the actor id is given, amount is 0, and
    // explicit blocks conversion from a lone id.
    explicit IncrementBaseManaConfigCmd(uint32_t actorId, int32_t amount = 0);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    int32_t amount;
};

class ReleaseTrapConfigCmd : public ActorConfigCommand {
public:
    // This and the next two Release commands carry only the actor id, like the Increment commands
    // above.
    explicit ReleaseTrapConfigCmd(uint32_t actorId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;
};

class ReleaseStunConfigCmd : public ActorConfigCommand {
public:
    explicit ReleaseStunConfigCmd(uint32_t actorId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;
};

class ReleaseImmobilizeConfigCmd : public ActorConfigCommand {
public:
    explicit ReleaseImmobilizeConfigCmd(uint32_t actorId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;
};

class CreateProjectileConfigCmd : public ActorConfigCommand {
public:
    // origin is a WorldCoords, a placement tied to a region, while point is a bare WorldVec3 with
    // no region. targetId, weaponId and seed are all uint32_t, so their order rests on the caller
    // alone.
    CreateProjectileConfigCmd(uint32_t actorId, uint32_t skillNumber, uint32_t projectileId,
                              const WorldCoords& origin, uint32_t targetId, const WorldVec3& point,
                              uint32_t weaponId, uint32_t seed, int32_t hitIteration);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t skillNumber;
    uint32_t projectileId;
    WorldCoords origin;
    uint32_t targetId;
    WorldVec3 point;
    uint32_t weaponId;
    uint32_t seed;
    int32_t hitIteration;
};

class SpawnObjectConfigCmd : public ActorConfigCommand {
public:
    SpawnObjectConfigCmd(uint32_t actorId, uint32_t skillNumber, const WorldCoords& origin,
                         uint32_t targetId, const std::vector<WorldCoords>& spawnCoords,
                         const std::vector<uint32_t>& spawnIds, uint32_t lastValue);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t skillNumber;
    WorldCoords origin;
    uint32_t targetId;
    std::vector<WorldCoords> spawnCoords;
    std::vector<uint32_t> spawnIds;
    uint32_t lastValue;
};

class SkillStateUpdateConfigCmd : public ActorConfigCommand {
public:
    // The whole SkillState is a value field, not a pointer, so the command holds its own state
    // object next to the skill id.
    SkillStateUpdateConfigCmd(uint32_t actorId, uint32_t skillId, const SkillState& state);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t skillId;
    SkillState state;
};

class SkillActiveStateUpdateConfigCmd : public ActorConfigCommand {
public:
    // Like SkillStateUpdateConfigCmd, but it holds a SkillActiveState as its own value field.
    SkillActiveStateUpdateConfigCmd(uint32_t actorId, uint32_t skillId,
                                    const SkillActiveState& state);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t skillId;
    SkillActiveState state;
};

class RemoveInventoryItemConfigCmd : public ActorConfigCommand {
public:
    RemoveInventoryItemConfigCmd(uint32_t actorId, uint32_t itemId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t itemId;
};

class PlaySoundConfigCmd : public ActorConfigCommand {
public:
    PlaySoundConfigCmd(uint32_t actorId, uint32_t soundIndex);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t soundIndex;
};

class RequestAllyAttackConfigCmd : public ActorConfigCommand {
public:
    // requester and targetId name objects other than the actor changed. All three ids are
    // uint32_t, so only the call keeps them in order.
    RequestAllyAttackConfigCmd(uint32_t actorId, uint32_t requester, uint32_t targetId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t requester;
    uint32_t targetId;
};

class RequestAllyMoveConfigCmd : public ActorConfigCommand {
public:
    // As with the attack request, requester is an id apart from actorId; the destination is a bare
    // WorldVec3 with no region.
    RequestAllyMoveConfigCmd(uint32_t actorId, uint32_t requester, const WorldVec3& point);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t requester;
    WorldVec3 point;
};

class ShowCharacterConfigCmd : public ActorConfigCommand {
public:
    ShowCharacterConfigCmd(uint32_t actorId, bool visible);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    bool visible;
};

class StartStopDamageEffectConfigCmd : public ActorConfigCommand {
public:
    // One type serves both starting and stopping, chosen by start, for the CombatAttributeType
    // given.
    StartStopDamageEffectConfigCmd(uint32_t actorId, bool start, CombatAttributeType type);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    bool start;
    CombatAttributeType type;
};

class ActivateSkillConfigCmd : public ActorConfigCommand {
public:
    ActivateSkillConfigCmd(uint32_t actorId, uint32_t skillId, uint32_t targetId,
                           const WorldVec3& point);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    uint32_t skillId;
    uint32_t targetId;
    WorldVec3 point;
};

class QuestMoveCompletedConfigCmd : public ActorConfigCommand {
public:
    // No fields: this command and QuestAnimationCompletedConfigCmd rest on the actor id alone.
    explicit QuestMoveCompletedConfigCmd(uint32_t actorId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;
};

class QuestAnimationCompletedConfigCmd : public ActorConfigCommand {
public:
    explicit QuestAnimationCompletedConfigCmd(uint32_t actorId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;
};

class DisableTyphonSkillEffectsConfigCmd : public ActorConfigCommand {
public:
    explicit DisableTyphonSkillEffectsConfigCmd(uint32_t actorId);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;
};

class SetCausesAngerConfigCmd : public ActorConfigCommand {
public:
    // This setter and SetInvincibleConfigCmd each carry a single bool, so one type covers turning
    // the setting both on and off.
    SetCausesAngerConfigCmd(uint32_t actorId, bool causesAnger);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    bool causesAnger;
};

class SetInvincibleConfigCmd : public ActorConfigCommand {
public:
    SetInvincibleConfigCmd(uint32_t actorId, bool invincible);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    bool invincible;
};

class SetTeamConfigCmd : public ActorConfigCommand {
public:
    // team is a value field of type Team, so the command holds its own Team object.
    SetTeamConfigCmd(uint32_t actorId, const Team& team);
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    Team team;
};
} // namespace GAME
