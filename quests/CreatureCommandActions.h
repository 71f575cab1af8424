/*
 * Declares the quest actions that give orders to creatures and spawn pools: send them to a
 * location, spawn an entity, kill them, switch invincibility, play an animation, disable a pool,
 * and use a skill. Five of the seven derive from WaitingAction. Those override the initial-update
 * event and the proxy-spawn net message to learn the objects their names refer to, and they act in
 * Apply. The other two derive from CreatureListAction. Classes whose StreamChildProperties calls
 * StreamPending save a pending firing with the quest. Where AcceptFire is overridden, a first
 * firing always passes and a repeated one passes only while canReFire is set.
 */
#pragma once

#include "engine/EventHandler.h"
#include "quests/WaitingAction.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GAME {

// Declared by name only; Action_KillCreature's OnCreatureSpawn and its spawnListener are the only
// places in this header that refer to it.
class GameEvent_CreatureSpawn;

// Sends the creatures of a name to a quest location (or to the local player) on foot, fighting
// on the way or not.
class Action_TaskCreatureToLocation : public WaitingAction {
public:
    using WaitingAction::WaitingAction;
    const char* GetName() const override { return "Action_TaskCreatureToLocation"; }
    const std::string& GetDescription() override;
    // This only reports that the action supports firing again; whether a given repeat is accepted
    // is decided by AcceptFire and the canReFire flag.
    bool CanReFire() const override { return true; }
    bool CanDelay() const override { return true; }
    // Only the pending firing goes through this stream, by way of WaitingAction's StreamPending;
    // the designer's properties go through SerializeChildProperties.
    bool StreamChildProperties(IOStream* stream) override { return StreamPending(stream); }
    bool SerializeChildProperties(IOStream* stream) override;
    void GetRecordNames(std::vector<std::string>& names) const override
    {
        // Both names are appended even when empty, creature first and then location.
        names.insert(names.end(), {creature, location});
    }
    void Apply() override;
    // Any news may complete the pair of creatures and place, matched or not.
    void OnCreatureInitialUpdate(const GameEvent_CreatureInitialUpdate& event) override;
    void OnGenericEntityInitialUpdate(const GameEvent_GenericEntity& event) override;
    void OnGenericEntityInitialUpdate_Net(const QuestNetMsg_ProxySpawn& message) override;

    // A null pointer is stored as an empty name, so every getter in these classes returns a valid
    // C string.
    void SetCreature(const char* value) { creature = value != nullptr ? value : ""; }
    const char* GetCreature() const { return creature.c_str(); }
    void SetLocation(const char* value) { location = value != nullptr ? value : ""; }
    const char* GetLocation() const { return location.c_str(); }
    void SetFight(bool value) { fight = value; }
    bool GetFight() const { return fight; }
    void SetCanReFire(bool value) { canReFire = value; }
    bool GetCanReFire() const { return canReFire; }

protected:
    // With reFire false this always returns true; a repeat passes only while canReFire is set,
    // which defaults to true.
    bool AcceptFire(bool reFire) override { return !reFire || canReFire; }

private:
    std::string creature;
    std::string location;
    bool fight = false;
    bool canReFire = true;
    // Starts at 0 and keeps that value until a location object is known.
    uint32_t locationId = 0;
    // The creatures found under the creature name; the initial-update handlers declared above may
    // add to it.
    NamedCreatures creatures;
};

// Places an entity at a quest location, on the machine that runs the game logic.
class Action_SpawnEntityAtLocation : public WaitingAction {
public:
    using WaitingAction::WaitingAction;
    const char* GetName() const override { return "Action_SpawnEntityAtLocation"; }
    const std::string& GetDescription() override;
    bool CanDelay() const override { return true; }
    bool StreamChildProperties(IOStream* stream) override { return StreamPending(stream); }
    bool SerializeChildProperties(IOStream* stream) override;
    void GetRecordNames(std::vector<std::string>& names) const override
    {
        names.insert(names.end(), {entity, location});
    }
    void Apply() override;
    void OnGenericEntityInitialUpdate(const GameEvent_GenericEntity& event) override;
    void OnGenericEntityInitialUpdate_Net(const QuestNetMsg_ProxySpawn& message) override;

    void SetEntity(const char* value) { entity = value != nullptr ? value : ""; }
    const char* GetEntity() const { return entity.c_str(); }
    void SetLocation(const char* value) { location = value != nullptr ? value : ""; }
    const char* GetLocation() const { return location.c_str(); }
    // The location where it spawns, once its object was made; 0 before.
    uint32_t GetLocationId() const { return locationId; }

private:
    std::string entity;
    std::string location;
    uint32_t locationId = 0;
};

// Kills the creatures of a record. Its pending firing is not saved.
class Action_KillCreature : public WaitingAction {
public:
    // This class declares its own constructor instead of inheriting WaitingAction's, because it
    // also has the spawnListener member to set up.
    Action_KillCreature(uint32_t id, Trigger* parent);
    const char* GetName() const override { return "Action_KillCreature"; }
    const std::string& GetDescription() override;
    bool SerializeChildProperties(IOStream* stream) override;
    void GetRecordNames(std::vector<std::string>& names) const override
    {
        // Only the creature record is reported, even when it is empty.
        names.push_back(creatureRecord);
    }
    void Apply() override;
    void OnGenericEntityInitialUpdate(const GameEvent_GenericEntity& event) override;
    void OnGenericEntityInitialUpdate_Net(const QuestNetMsg_ProxySpawn& message) override;
    // This is not a virtual override; it is the method spawnListener is declared for, and it
    // receives GameEvent_CreatureSpawn.
    void OnCreatureSpawn(const GameEvent_CreatureSpawn& event);

    void SetCreatureRecord(const char* value) { creatureRecord = value != nullptr ? value : ""; }
    const char* GetCreatureRecord() const { return creatureRecord.c_str(); }
    void SetCanReFire(bool value) { canReFire = value; }
    bool GetCanReFire() const { return canReFire; }

protected:
    bool AcceptFire(bool reFire) override { return !reFire || canReFire; }

private:
    std::string creatureRecord;
    bool canReFire = true;
    NamedCreatures creatures;
    // Listens for GameEvent_CreatureSpawn on behalf of this action.
    EventHandler<Action_KillCreature, GameEvent_CreatureSpawn> spawnListener;
};

// Switches invincibility of the named creatures' controllers; an empty name means the local
// player.
class Action_SetCharacterInvincible : public CreatureListAction {
public:
    using CreatureListAction::CreatureListAction;
    // Overrides the firing step itself as well as Apply.
    void Fire(uint32_t targetId, bool reFire) override;
    const char* GetName() const override { return "Action_SetCharacterInvincible"; }
    const std::string& GetDescription() override;
    bool CanReFire() const override { return true; }
    bool StreamChildProperties(IOStream* stream) override { return StreamPending(stream); }
    bool SerializeChildProperties(IOStream* stream) override;
    void Apply() override;

    void SetInvincible(bool value) { invincible = value; }
    bool GetInvincible() const { return invincible; }
    void SetCanReFire(bool value) { canReFire = value; }
    bool GetCanReFire() const { return canReFire; }

protected:
    bool AcceptFire(bool reFire) override { return !reFire || canReFire; }

private:
    // Defaults to true, so an action whose property is never set makes the creatures invincible
    // rather than vulnerable.
    bool invincible = true;
    bool canReFire = true;
};

// Holds an animation index, plus looping and interruption flags, for the creatures of a
// CreatureListAction. Unlike its neighbours it overrides neither CanReFire nor AcceptFire, and it
// has no canReFire flag.
class Action_NpcPlayAnimation : public CreatureListAction {
public:
    using CreatureListAction::CreatureListAction;
    const char* GetName() const override { return "Action_NpcPlayAnimation"; }
    const std::string& GetDescription() override;
    bool CanDelay() const override { return true; }
    bool StreamChildProperties(IOStream* stream) override { return StreamPending(stream); }
    bool SerializeChildProperties(IOStream* stream) override;
    void Apply() override;

    void SetAnimation(int32_t value) { animation = value; }
    int32_t GetAnimation() const { return animation; }
    void SetAllowInterruptions(bool value) { allowInterruptions = value; }
    bool GetAllowInterruptions() const { return allowInterruptions; }
    void SetLooping(bool value) { looping = value; }
    bool GetLooping() const { return looping; }

private:
    // The animation is chosen by a signed index; the default is 0.
    int32_t animation = 0;
    bool allowInterruptions = false;
    bool looping = false;
};

// Switches a spawn pool off for good, where the game logic runs.
class Action_DisableProxy : public WaitingAction {
public:
    using WaitingAction::WaitingAction;
    const char* GetName() const override { return "Action_DisableProxy"; }
    const std::string& GetDescription() override;
    // CanReFire is true here, but AcceptFire is not overridden, so acceptance of a repeat is left
    // to WaitingAction.
    bool CanReFire() const override { return true; }
    bool StreamChildProperties(IOStream* stream) override { return StreamPending(stream); }
    bool SerializeChildProperties(IOStream* stream) override;
    // Only the proxy name is reported.
    void GetRecordNames(std::vector<std::string>& names) const override { names.push_back(proxy); }
    void Apply() override;
    void OnGenericEntityInitialUpdate(const GameEvent_GenericEntity& event) override;
    void OnGenericEntityInitialUpdate_Net(const QuestNetMsg_ProxySpawn& message) override;

    void SetProxy(const char* value) { proxy = value != nullptr ? value : ""; }
    const char* GetProxy() const { return proxy.c_str(); }

private:
    std::string proxy;
    // Starts at 0 and stays there until the spawn pool's object id is known.
    uint32_t proxyId = 0;
};

// Every source creature uses the skill on every target; an empty name means the local player.
// Its pending firing is not saved.
class Action_FireSkill : public WaitingAction {
public:
    using WaitingAction::WaitingAction;
    // Overrides Fire in addition to Apply, as Action_SetCharacterInvincible does.
    void Fire(uint32_t targetId, bool reFire) override;
    const char* GetName() const override { return "Action_FireSkill"; }
    const std::string& GetDescription() override;
    bool CanDelay() const override { return true; }
    bool SerializeChildProperties(IOStream* stream) override;
    void GetRecordNames(std::vector<std::string>& names) const override
    {
        // The three names are appended in this order: skill, source, target. Empty ones are
        // included.
        names.insert(names.end(), {skill, source, target});
    }
    void Apply() override;
    void OnCreatureInitialUpdate(const GameEvent_CreatureInitialUpdate& event) override;
    void OnGenericEntityInitialUpdate(const GameEvent_GenericEntity& event) override;
    void OnGenericEntityInitialUpdate_Net(const QuestNetMsg_ProxySpawn& message) override;

    void SetSkill(const char* value) { skill = value != nullptr ? value : ""; }
    const char* GetSkill() const { return skill.c_str(); }
    void SetSource(const char* value) { source = value != nullptr ? value : ""; }
    const char* GetSource() const { return source.c_str(); }
    void SetTarget(const char* value) { target = value != nullptr ? value : ""; }
    const char* GetTarget() const { return target.c_str(); }
    void SetAllowInterruptions(bool value) { allowInterruptions = value; }
    bool GetAllowInterruptions() const { return allowInterruptions; }

private:
    std::string skill;
    std::string source;
    std::string target;
    // Defaults to false.
    bool allowInterruptions = false;
    // The target and source creature lists are kept apart, so each source can be paired with each
    // target.
    NamedCreatures targets;
    NamedCreatures sources;
};

} // namespace GAME
