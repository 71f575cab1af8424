/*
 * Declares the conditions a quest trigger can wait on: entering or leaving a volume, killing
 * creatures, using or picking up items, starting a conversation, holding a token or an item, a
 * level loading, another quest completing, and a scripted move or animation finishing. Most kinds
 * keep one record name, read in SerializeChildProperties and handed out by GetRecordNames, which
 * the repository checks against the database. Some kinds own EventHandler members. The kill kinds
 * are CreatureDeathListeners that the repository registers per record. The token and carried-item
 * kinds are polled through IsSatisfied instead.
 */
#pragma once

#include "core/GameEvents.h"
#include "engine/EventHandler.h"
#include "engine/TriggerCondition.h"
#include "quests/QuestListeners.h"
#include "quests/TokenNamed.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GAME {

// The conditions a quest trigger waits for. Each reads its properties from the quest file and
// registers there for the events it needs; a matching event satisfies it, names the instigating
// object in its trigger and asks the trigger to look again. The setters and getters are plain:
// they register nothing.

// Remembers the volumes of its record as they spawn: an entry is only heard from a volume seen.
class VolumeConditionBase : public TriggerCondition {
public:
    VolumeConditionBase(uint32_t id, Trigger* parent);
    bool SerializeChildProperties(IOStream* stream) override;
    // Appends and never clears: TriggerFault gathers the names of every condition and action of a
    // trigger into one list and skips an empty name, so an unset record is never reported as
    // missing.
    void GetRecordNames(std::vector<std::string>& names) const override
    {
        names.push_back(volumeRecord);
    }
    // A null value is stored as an empty string, so the getter's c_str is never null; every setter
    // of this header follows the same rule.
    void SetVolumeRecord(const char* value) { volumeRecord = value != nullptr ? value : ""; }
    const char* GetVolumeRecord() const { return volumeRecord.c_str(); }
    // The ids HeardFrom accepts; only the spawn and destroy handlers below change them.
    const std::vector<uint32_t>& GetVolumeIds() const { return volumeIds; }

protected:
    // A player came in or went out of one of the remembered volumes.
    bool HeardFrom(uint32_t volumeId, uint32_t entityId) const;

    // Protected so derived kinds can read it, but only the base's SerializeChildProperties and
    // GetRecordNames are shown to use it.
    std::string volumeRecord;

private:
    void OnGenericEntitySpawn(const GameEvent_GenericEntity& event);
    void OnGenericEntityDestroy(const GameEvent_GenericEntity& event);

    // Starts empty, so before any volume of the record has spawned no enter or exit event counts.
    std::vector<uint32_t> volumeIds;
    EventHandler<VolumeConditionBase, GameEvent_GenericEntity> spawnHandler;
    EventHandler<VolumeConditionBase, GameEvent_GenericEntity> destroyHandler;
};

// Holds no handler of its own. The public OnEnterBoundingVolume is its entry point, and the
// repository owns a GameEvent_EnterBoundingVolume handler and a list of enter-volume listeners.
class Condition_EnterVolume : public VolumeConditionBase {
public:
    Condition_EnterVolume(uint32_t id, Trigger* parent);
    ~Condition_EnterVolume() override;
    const char* GetName() const override { return "Condition_EnterVolume"; }
    const std::string& GetDescription() override;
    bool SerializeChildProperties(IOStream* stream) override;
    void OnEnterBoundingVolume(const GameEvent_EnterBoundingVolume& event);
};

// Unlike the enter kind, it owns its exit handler and adds no properties, so it serializes only
// the base's volume record.
class Condition_ExitVolume : public VolumeConditionBase {
public:
    Condition_ExitVolume(uint32_t id, Trigger* parent);
    const char* GetName() const override { return "Condition_ExitVolume"; }
    const std::string& GetDescription() override;

private:
    void OnExitBoundingVolume(const GameEvent_ExitBoundingVolume& event);
    EventHandler<Condition_ExitVolume, GameEvent_ExitBoundingVolume> exitHandler;
};

// Registered for deaths only on the logic machine. A heard death is ignored once the parent
// trigger is done or when its name does not equal the record as a file name, and an empty record
// never matches. Otherwise the kill is reported first, and the condition is satisfied only if
// ReportKill allows it and the trigger is still not done. Satisfy announces before it re-evaluates
// the trigger, so other machines hear of the kill before local actions run.
class Condition_KillCreature : public TriggerCondition, public CreatureDeathListener {
public:
    using TriggerCondition::TriggerCondition;
    const char* GetName() const override { return "Condition_KillCreature"; }
    const std::string& GetDescription() override;
    bool SerializeChildProperties(IOStream* stream) override;
    void GetRecordNames(std::vector<std::string>& names) const override
    {
        names.push_back(creatureRecord);
    }
    // Passes the killer and victim through to Satisfy, which sets them as the trigger's instigator
    // and second id; a zero id leaves the trigger's earlier value in place.
    void OnCreatureDeath(const GameEvent_CreatureDeath& event) override;
    // With notify, the other machines hear that it is met.
    void Satisfy(uint32_t killer, uint32_t victim, bool notify);
    void SetCreatureRecord(const char* value) { creatureRecord = value != nullptr ? value : ""; }
    const char* GetCreatureRecord() const { return creatureRecord.c_str(); }

private:
    std::string creatureRecord;
};

// Counts kills of monsters whose proxy parent is proxyRecord, using the victim's sibling count
// from the monster itself, so a victim that is no longer in the object manager is never counted.
// The parent trigger gets no instigator: Satisfy passes 0.
class Condition_KillAllCreaturesFromProxy : public TriggerCondition, public CreatureDeathListener {
public:
    using TriggerCondition::TriggerCondition;
    const char* GetName() const override { return "Condition_KillAllCreaturesFromProxy"; }
    const std::string& GetDescription() override;
    bool SerializeChildProperties(IOStream* stream) override;
    void GetRecordNames(std::vector<std::string>& names) const override
    {
        names.push_back(proxyRecord);
    }
    // Also returns early once the trigger is done, so kills after that point add nothing to
    // killCount.
    void OnCreatureDeath(const GameEvent_CreatureDeath& event) override;
    // Met when the kills counted equal the pool's head count exactly.
    void Satisfy(uint32_t siblingCount, bool notify);
    void SetProxyRecord(const char* value) { proxyRecord = value != nullptr ? value : ""; }
    const char* GetProxyRecord() const { return proxyRecord.c_str(); }
    int32_t GetKillCount() const { return killCount; }

private:
    std::string proxyRecord;
    // Incremented by every Satisfy call and compared with the sibling count by exact equality in
    // 64 bits. For a pool of 3, the first two kills return early and the third satisfies. A
    // counter already past 3 never satisfies again.
    int32_t killCount = 0;
};

// Met when killCount reaches creatureCount, so a count of 0 or less is met on the first kill. With
// creatureCount 5, kills one to four only count up, and the fifth satisfies with its killer and
// victim.
class Condition_KillCreatureHerd : public TriggerCondition, public CreatureDeathListener {
public:
    using TriggerCondition::TriggerCondition;
    const char* GetName() const override { return "Condition_KillCreatureHerd"; }
    const std::string& GetDescription() override;
    // Adds a line such as "Wolves 2/5" only when questWindowDisplay is set; with no display text
    // the quest window shows nothing for this condition.
    void GetQuestInformation(std::vector<std::string>& lines) override;
    // Reads creatureRecord, creatureCount and questWindowDisplay in that order, each only if the
    // one before succeeded; the death listener is added once the record read returns, whatever its
    // result.
    bool SerializeChildProperties(IOStream* stream) override;
    void GetRecordNames(std::vector<std::string>& names) const override
    {
        names.push_back(creatureRecord);
    }
    void OnCreatureDeath(const GameEvent_CreatureDeath& event) override;
    // Counts; met once the count reaches creatureCount.
    void Satisfy(uint32_t killer, uint32_t victim, bool notify);
    void SetCreatureRecord(const char* value) { creatureRecord = value != nullptr ? value : ""; }
    const char* GetCreatureRecord() const { return creatureRecord.c_str(); }
    void SetCreatureCount(int32_t value) { creatureCount = value; }
    int32_t GetCreatureCount() const { return creatureCount; }
    void SetQuestWindowDisplay(const char* value)
    {
        questWindowDisplay = value != nullptr ? value : "";
    }
    const char* GetQuestWindowDisplay() const { return questWindowDisplay.c_str(); }
    int32_t GetKillCount() const { return killCount; }

private:
    std::string creatureRecord;
    // Read from the quest file; the count of kills that meets the condition.
    int32_t creatureCount = 0;
    std::string questWindowDisplay;
    // Stops at INT32_MAX, so a long run of kills cannot overflow the counter that
    // GetQuestInformation shows.
    int32_t killCount = 0;
};

// Owns its use handler and waits for a GameEvent_FixedItemUse of its item record.
class Condition_UseFixedItem : public TriggerCondition {
public:
    Condition_UseFixedItem(uint32_t id, Trigger* parent);
    const char* GetName() const override { return "Condition_UseFixedItem"; }
    const std::string& GetDescription() override;
    bool SerializeChildProperties(IOStream* stream) override;
    void GetRecordNames(std::vector<std::string>& names) const override
    {
        names.push_back(itemRecord);
    }
    void SetItemRecord(const char* value) { itemRecord = value != nullptr ? value : ""; }
    const char* GetItemRecord() const { return itemRecord.c_str(); }

private:
    void OnFixedItemUse(const GameEvent_FixedItemUse& event);
    std::string itemRecord;
    EventHandler<Condition_UseFixedItem, GameEvent_FixedItemUse> useHandler;
};

// Owns its add handler and listens to GameEvent_ItemAdd.
class Condition_PickupItem : public TriggerCondition {
public:
    Condition_PickupItem(uint32_t id, Trigger* parent);
    const char* GetName() const override { return "Condition_PickupItem"; }
    const std::string& GetDescription() override;
    bool SerializeChildProperties(IOStream* stream) override;
    void GetRecordNames(std::vector<std::string>& names) const override
    {
        names.push_back(itemRecord);
    }
    void SetItemRecord(const char* value) { itemRecord = value != nullptr ? value : ""; }
    const char* GetItemRecord() const { return itemRecord.c_str(); }

private:
    void OnItemAdd(const GameEvent_ItemAdd& event);
    std::string itemRecord;
    EventHandler<Condition_PickupItem, GameEvent_ItemAdd> addHandler;
};

// Holds no handler of its own. OnConversationBegin is public, and the repository owns a
// GameEvent_ConversationBegin handler and a list of conversation listeners. At load,
// TellSilentTalks calls GetSilentClass on each condition of this kind and logs any step that can
// never be done.
class Condition_ConversationStart : public TriggerCondition {
public:
    using TriggerCondition::TriggerCondition;
    ~Condition_ConversationStart() override;
    const char* GetName() const override { return "Condition_ConversationStart"; }
    const std::string& GetDescription() override;
    bool SerializeChildProperties(IOStream* stream) override;
    void GetRecordNames(std::vector<std::string>& names) const override
    {
        names.push_back(personRecord);
    }
    void OnConversationBegin(const GameEvent_GenericEntity& event);
    // With notify, a trigger that fired tells the other machines once delayed work goes out.
    void Satisfy(uint32_t player, bool notify, bool statusFlag);
    void SetPersonRecord(const char* value) { personRecord = value != nullptr ? value : ""; }
    // The name GetSilentClass looks up.
    const char* GetPersonRecord() const { return personRecord.c_str(); }
    // Empty when the person record's character begins a conversation when talked to; else its
    // class, whose talk this condition never hears. A record that does not load is told apart.
    std::string GetSilentClass() const;

private:
    std::string personRecord;
};

// Token conditions name a token, not a record; they show it in the second highlight.
using TokenConditionBase = TokenNamed<TriggerCondition>;

// Never satisfied by an event: the answer comes from IsSatisfied each time the trigger asks.
class Condition_OwnsTriggerToken : public TokenConditionBase {
public:
    using TokenConditionBase::TokenConditionBase;
    const char* GetName() const override { return "Condition_OwnsTriggerToken"; }
    const std::string& GetDescription() override;
    // Polled: the local player holds the token, inverted when negated.
    bool IsSatisfied(bool& flag) override;
};

// Event driven, unlike the owns kind: it owns a handler for GameEvent_GotToken.
class Condition_GotToken : public TokenConditionBase {
public:
    Condition_GotToken(uint32_t id, Trigger* parent);
    const char* GetName() const override { return "Condition_GotToken"; }
    const std::string& GetDescription() override;

private:
    void OnGotToken(const GameEvent_GotToken& event);
    EventHandler<Condition_GotToken, GameEvent_GotToken> tokenHandler;
};

// itemName goes through GetRecordNames, so TriggerFault checks it as a database record like any
// other record name.
class Condition_CharacterHasItem : public TriggerCondition {
public:
    using TriggerCondition::TriggerCondition;
    const char* GetName() const override { return "Condition_CharacterHasItem"; }
    const std::string& GetDescription() override;
    bool SerializeChildProperties(IOStream* stream) override;
    void GetRecordNames(std::vector<std::string>& names) const override
    {
        names.push_back(itemName);
    }
    // Polled: the trigger's instigator carries the item, inverted when negated.
    bool IsSatisfied(bool& flag) override;
    void SetItemName(const char* value) { itemName = value != nullptr ? value : ""; }
    const char* GetItemName() const { return itemName.c_str(); }

private:
    std::string itemName;
};

// Reads no properties of its own and listens to a plain GameEvent for its pre-run notice.
class Condition_OnLevelLoad : public TriggerCondition {
public:
    Condition_OnLevelLoad(uint32_t id, Trigger* parent);
    const char* GetName() const override { return "Condition_OnLevelLoad"; }
    const std::string& GetDescription() override;

private:
    void OnPreRun(const GameEvent& event);
    EventHandler<Condition_OnLevelLoad, GameEvent> preRunHandler;
};

// Does not override GetRecordNames, so TriggerFault never checks questFile against the database.
class Condition_OnQuestComplete : public TriggerCondition {
public:
    Condition_OnQuestComplete(uint32_t id, Trigger* parent);
    const char* GetName() const override { return "Condition_OnQuestComplete"; }
    const std::string& GetDescription() override;
    bool SerializeChildProperties(IOStream* stream) override;
    void SetQuestFile(const char* value) { questFile = value != nullptr ? value : ""; }
    const char* GetQuestFile() const { return questFile.c_str(); }

private:
    void OnQuestComplete(const GameEvent_QuestComplete& event);
    std::string questFile;
    EventHandler<Condition_OnQuestComplete, GameEvent_QuestComplete> completeHandler;
};

// Waits for a named character, or any of a proxy's primary objects, to finish a scripted order.
class CompletionConditionBase : public TriggerCondition {
public:
    // completionEvent names the event that signals a finished order; each derived kind passes its
    // own name, and it is not stored as a field.
    CompletionConditionBase(uint32_t id, Trigger* parent, const char* completionEvent);
    bool SerializeChildProperties(IOStream* stream) override;
    void GetRecordNames(std::vector<std::string>& names) const override
    {
        names.push_back(characterRecord);
    }
    void SetCharacterRecord(const char* value) { characterRecord = value != nullptr ? value : ""; }
    const char* GetCharacterRecord() const { return characterRecord.c_str(); }

private:
    void OnInitialUpdate(const GameEvent_GenericEntity& event);
    void OnCompleted(const GameEvent_GenericEntity& event);

    std::string characterRecord;
    // Ids of objects this condition accepts a completion from; the initial-update handler fills
    // it.
    std::vector<uint32_t> objectIds;
    EventHandler<CompletionConditionBase, GameEvent_GenericEntity> completedHandler;
    EventHandler<CompletionConditionBase, GameEvent_GenericEntity> initialUpdateHandler;
};

class Condition_MoveCompleted : public CompletionConditionBase {
public:
    // Picks the move-completion event; the animation kind below differs only in its event name and
    // its description.
    Condition_MoveCompleted(uint32_t id, Trigger* parent)
        : CompletionConditionBase(id, parent, "GameEvent_MoveCompleted")
    {}
    const char* GetName() const override { return "Condition_MoveCompleted"; }
    const std::string& GetDescription() override;
};

class Condition_AnimationCompleted : public CompletionConditionBase {
public:
    Condition_AnimationCompleted(uint32_t id, Trigger* parent)
        : CompletionConditionBase(id, parent, "GameEvent_AnimationCompleted")
    {}
    const char* GetName() const override { return "Condition_AnimationCompleted"; }
    const std::string& GetDescription() override;
};

} // namespace GAME
