/*
 * Implements the quest trigger conditions that watch game events, plus two that are polled. Most
 * event-driven conditions register EventHandlers in their constructors and match each event
 * against a record name read in SerializeChildProperties. They call QuestConditionRules::Witness
 * whether or not their trigger is done, and then call Satisfy only while it is not. The
 * token-ownership and item-holding conditions answer IsSatisfied through AndInto instead. The
 * enter-volume and conversation conditions are added to QuestRepository when they are serialized
 * and removed in their destructors.
 */
#include "quests/QuestConditions.h"

#include "characters/Character.h"
#include "characters/Npc.h"
#include "characters/NpcSkillReallocator.h"
#include "characters/Player.h"
#include "core/StringHelpers.h"
#include "engine/IOStream.h"
#include "engine/LoadTable.h"
#include "engine/Name.h"
#include "engine/ObjectManager.h"
#include "engine/Trigger.h"
#include "game/GameEngine.h"
#include "quests/QuestConditionRules.h"
#include "quests/QuestRepository.h"
#include "quests/TriggerMarkup.h"
#include "world/FixedItem.h"
#include "world/Proxy.h"

#include <algorithm>

namespace GAME {

namespace {

// Looks an id up in the ObjectManager as type T; every caller checks the result for null before
// using it.
template <typename T> T* ObjectAs(uint32_t id)
{
    return ObjectManager::Instance().GetObject<T>(id);
}

// An empty property names nothing, so a condition with no record never matches. Otherwise the two
// names are compared as file names through FileNameEquals.
bool NamesOne(const std::string& property, const std::string& name)
{
    return !property.empty() && FileNameEquals(property, name);
}

// Returns false both when no object has this id and when the object's name differs.
bool NamesObject(const std::string& property, uint32_t id)
{
    const Object* object = ObjectAs<Object>(id);
    return object != nullptr && NamesOne(property, object->GetObjectName());
}

} // namespace

// Subscribes to entity spawn and destroy events so that volumeIds tracks the volumes that exist
// under volumeRecord.
VolumeConditionBase::VolumeConditionBase(uint32_t id, Trigger* parent)
    : TriggerCondition(id, parent), spawnHandler("GameEvent_GenericEntitySpawn",
                                                 &VolumeConditionBase::OnGenericEntitySpawn, this),
      destroyHandler("GameEvent_GenericEntityDestroy", &VolumeConditionBase::OnGenericEntityDestroy,
                     this)
{}

bool VolumeConditionBase::SerializeChildProperties(IOStream* stream)
{
    return stream->StreamString("volumeRecord", volumeRecord);
}

void VolumeConditionBase::OnGenericEntitySpawn(const GameEvent_GenericEntity& event)
{
    if (!QuestConditionRules::IsDone(*this) && NamesOne(volumeRecord, event.objectName))
        volumeIds.push_back(event.objectId);
}

void VolumeConditionBase::OnGenericEntityDestroy(const GameEvent_GenericEntity& event)
{
    // Only the first matching id is erased. Nothing is erased once the trigger is done, or when
    // the name does not match.
    const auto found = std::find(volumeIds.begin(), volumeIds.end(), event.objectId);
    if (!QuestConditionRules::IsDone(*this) && NamesOne(volumeRecord, event.objectName) &&
        found != volumeIds.end())
        volumeIds.erase(found);
}

// A volume event counts only when the volume was spawned under volumeRecord and the entity is a
// Player. Such an event is witnessed even after the trigger is done, but this returns true only
// while the trigger is not done.
bool VolumeConditionBase::HeardFrom(uint32_t volumeId, uint32_t entityId) const
{
    const bool heard = std::find(volumeIds.begin(), volumeIds.end(), volumeId) != volumeIds.end() &&
                       ObjectAs<Player>(entityId) != nullptr;
    if (heard)
        QuestConditionRules::Witness(*this, entityId);
    return heard && !QuestConditionRules::IsDone(*this);
}

Condition_EnterVolume::Condition_EnterVolume(uint32_t id, Trigger* parent)
    : VolumeConditionBase(id, parent)
{}

Condition_EnterVolume::~Condition_EnterVolume()
{
    // Undoes the AddEnterBoundingVolume registration made in SerializeChildProperties, and skips
    // the call when no repository exists.
    if (QuestRepository* repository = QuestRepository::GetIfExists())
        repository->ForgetListener(this);
}

const std::string& Condition_EnterVolume::GetDescription()
{
    // TriggerMarkup::Not supplies the negation prefix. The text is rebuilt into the description
    // member on every call, so the returned reference changes on the next call.
    description = TriggerMarkup::Not(GetNegate()) + "Enter Bounding Volume";
    return description;
}

bool Condition_EnterVolume::SerializeChildProperties(IOStream* stream)
{
    // The condition registers under whatever volumeRecord now holds, even when reading failed; the
    // read result is still returned to the caller.
    const bool read = VolumeConditionBase::SerializeChildProperties(stream);
    QuestRepository::Get().AddEnterBoundingVolume(volumeRecord, this);
    return read;
}

void Condition_EnterVolume::OnEnterBoundingVolume(const GameEvent_EnterBoundingVolume& event)
{
    // This is reached through the QuestRepository registration, not through an EventHandler member
    // like the exit condition's.
    if (HeardFrom(event.volumeId, event.entityId))
        QuestConditionRules::Satisfy(*this, event.entityId);
}

Condition_ExitVolume::Condition_ExitVolume(uint32_t id, Trigger* parent)
    : VolumeConditionBase(id, parent),
      exitHandler("GameEvent_ExitBoundingVolume", &Condition_ExitVolume::OnExitBoundingVolume, this)
{}

const std::string& Condition_ExitVolume::GetDescription()
{
    description = TriggerMarkup::Not(GetNegate()) + "Exit Bounding Volume";
    return description;
}

void Condition_ExitVolume::OnExitBoundingVolume(const GameEvent_ExitBoundingVolume& event)
{
    const Player* player = ObjectAs<Player>(event.entityId);
    // player is dereferenced only after HeardFrom has confirmed that the entity is a Player, so it
    // cannot be null here. The player must also be controlling a character.
    if (HeardFrom(event.volumeId, event.entityId) && player->IsControllingCharacter())
        QuestConditionRules::Satisfy(*this, event.entityId);
}

Condition_UseFixedItem::Condition_UseFixedItem(uint32_t id, Trigger* parent)
    : TriggerCondition(id, parent),
      useHandler("GameEvent_FixedItemUse", &Condition_UseFixedItem::OnFixedItemUse, this)
{}

const std::string& Condition_UseFixedItem::GetDescription()
{
    description = TriggerMarkup::Not(GetNegate()) + "Use Item " + TriggerMarkup::Record(itemRecord);
    return description;
}

bool Condition_UseFixedItem::SerializeChildProperties(IOStream* stream)
{
    return stream->StreamString("itemRecord", itemRecord);
}

void Condition_UseFixedItem::OnFixedItemUse(const GameEvent_FixedItemUse& event)
{
    const FixedItem* item = ObjectAs<FixedItem>(event.objectId);
    if (item == nullptr || !NamesOne(itemRecord, item->GetObjectName()))
        return;
    // The user is witnessed even after the trigger is done; Satisfy runs only while it is not.
    QuestConditionRules::Witness(*this, event.userId);
    if (!QuestConditionRules::IsDone(*this))
        QuestConditionRules::Satisfy(*this, event.userId);
}

Condition_PickupItem::Condition_PickupItem(uint32_t id, Trigger* parent)
    : TriggerCondition(id, parent),
      addHandler("GameEvent_ItemAdd", &Condition_PickupItem::OnItemAdd, this)
{}

const std::string& Condition_PickupItem::GetDescription()
{
    description =
        TriggerMarkup::Not(GetNegate()) + "Picks Up Item " + TriggerMarkup::Record(itemRecord);
    return description;
}

bool Condition_PickupItem::SerializeChildProperties(IOStream* stream)
{
    return stream->StreamString("itemRecord", itemRecord);
}

void Condition_PickupItem::OnItemAdd(const GameEvent_ItemAdd& event)
{
    // Events with flag set are ignored. The owner must be a Player, and the added item's live
    // object must carry itemRecord's name.
    if (event.flag || ObjectAs<Player>(event.ownerId) == nullptr ||
        !NamesObject(itemRecord, event.itemId))
        return;
    QuestConditionRules::Witness(*this, event.ownerId);
    if (!QuestConditionRules::IsDone(*this))
        QuestConditionRules::Satisfy(*this, event.ownerId);
}

Condition_ConversationStart::~Condition_ConversationStart()
{
    if (QuestRepository* repository = QuestRepository::GetIfExists())
        repository->ForgetListener(this);
}

const std::string& Condition_ConversationStart::GetDescription()
{
    description =
        TriggerMarkup::Not(GetNegate()) + "On Interact with " + TriggerMarkup::Record(personRecord);
    return description;
}

bool Condition_ConversationStart::SerializeChildProperties(IOStream* stream)
{
    const bool read = stream->StreamString("personRecord", personRecord);
    QuestRepository::Get().AddConversationStart(personRecord, this);
    return read;
}

std::string Condition_ConversationStart::GetSilentClass() const
{
    // A missing record gives an empty class name to look up.
    const LoadTable* record = ObjectManager::Instance().GetDatabase().FindLoadTable(personRecord);
    const std::string name = record != nullptr ? record->GetString("Class") : "";
    const RTTI_ClassInfo* found = Object::classInfo.FindClass(name.c_str());
    // When the class cannot be found, an empty string is returned, the same result as for a
    // talking Npc.
    if (found == nullptr)
        return "";
    // A townsman's talk begins one, the merchant's too; the reallocator only opens its window,
    // and anything else is never talked to.
    const bool talks = found->IsA(Npc::classInfo) && !found->IsA(NpcSkillReallocator::classInfo);
    return talks ? "" : name;
}

void Condition_ConversationStart::OnConversationBegin(const GameEvent_GenericEntity& event)
{
    // The event's object must both carry personRecord's name and have the id that
    // QuestConditionRules::Me() returns. Nothing counts once the trigger is done.
    if (QuestConditionRules::IsDone(*this) || !NamesOne(personRecord, event.objectName) ||
        event.objectId != QuestConditionRules::Me())
        return;
    // Notifies the other machines but passes false as the status flag.
    Satisfy(event.objectId, true, false);
}

void Condition_ConversationStart::Satisfy(uint32_t player, bool notify, bool statusFlag)
{
    // The condition is marked satisfied even when it has no parent trigger.
    SetSatisfied(true);
    if (parent == nullptr)
        return;
    parent->SetInstigator(player);
    parent->OnStatusChange(statusFlag);
    // A message is queued only when notify is set and this status change left the trigger done. It
    // carries the player and a delay argument of 0.
    if (notify && parent->IsDone()) {
        QuestNetMsg_ConversationStart message(QuestNetMsg::ConversationStart, GetId(),
                                              QuestConditionRules::Me());
        message.player = player;
        QuestRepository::Get().SendDelayedNetMsg(&message, 0);
    }
}

const std::string& Condition_OwnsTriggerToken::GetDescription()
{
    description = TriggerMarkup::Not(GetNegate()) + "Owns Token " + TriggerMarkup::Token(tokenName);
    return description;
}

bool Condition_OwnsTriggerToken::IsSatisfied(bool& flag)
{
    // With no engine or no main player the answer is false, and AndInto still inverts that when
    // the condition is negated.
    const Player* player = gGameEngine != nullptr ? gGameEngine->GetMainPlayer() : nullptr;
    return QuestConditionRules::AndInto(
        flag, player != nullptr && player->HasToken(tokenName.c_str()), *this);
}

Condition_GotToken::Condition_GotToken(uint32_t id, Trigger* parent)
    : TokenNamed(id, parent),
      tokenHandler("GameEvent_GotToken", &Condition_GotToken::OnGotToken, this)
{}

const std::string& Condition_GotToken::GetDescription()
{
    description = TriggerMarkup::Not(GetNegate()) + "Got Token " + TriggerMarkup::Token(tokenName);
    return description;
}

void Condition_GotToken::OnGotToken(const GameEvent_GotToken& event)
{
    if (!NamesOne(tokenName, event.tokenName))
        return;
    // The receiving player is witnessed for any event with this token name, whether or not the
    // trigger is done.
    QuestConditionRules::Witness(*this, event.playerId);
    if (!QuestConditionRules::IsDone(*this))
        QuestConditionRules::Satisfy(*this, event.playerId);
}

const std::string& Condition_CharacterHasItem::GetDescription()
{
    description = TriggerMarkup::Not(GetNegate()) + "Has Item " + TriggerMarkup::Record(itemName);
    return description;
}

bool Condition_CharacterHasItem::SerializeChildProperties(IOStream* stream)
{
    return stream->StreamString("itemName", itemName);
}

bool Condition_CharacterHasItem::IsSatisfied(bool& flag)
{
    // The item is looked for on the trigger's current instigator, so the answer depends on who set
    // the trigger off. An empty itemName always gives false before negation.
    const Character* holder =
        parent != nullptr ? ObjectAs<Character>(parent->GetInstigator()) : nullptr;
    return QuestConditionRules::AndInto(
        flag, holder != nullptr && !itemName.empty() && holder->HasItem(itemName), *this);
}

Condition_OnLevelLoad::Condition_OnLevelLoad(uint32_t id, Trigger* parent)
    : TriggerCondition(id, parent),
      preRunHandler("GameEvent_PreRun", &Condition_OnLevelLoad::OnPreRun, this)
{}

const std::string& Condition_OnLevelLoad::GetDescription()
{
    description = TriggerMarkup::Not(GetNegate()) + "On Game Level Load";
    return description;
}

void Condition_OnLevelLoad::OnPreRun(const GameEvent&)
{
    // Instigator 0 stands for the world, because a level load has no player behind it.
    QuestConditionRules::Witness(*this, 0);
    if (!QuestConditionRules::IsDone(*this))
        QuestConditionRules::Satisfy(*this, 0);
}

Condition_OnQuestComplete::Condition_OnQuestComplete(uint32_t id, Trigger* parent)
    : TriggerCondition(id, parent),
      completeHandler("GameEvent_QuestComplete", &Condition_OnQuestComplete::OnQuestComplete, this)
{}

const std::string& Condition_OnQuestComplete::GetDescription()
{
    description =
        TriggerMarkup::Not(GetNegate()) + "Quest " + TriggerMarkup::Text(questFile) + " Complete";
    return description;
}

bool Condition_OnQuestComplete::SerializeChildProperties(IOStream* stream)
{
    return stream->StreamString("questFile", questFile);
}

void Condition_OnQuestComplete::OnQuestComplete(const GameEvent_QuestComplete& event)
{
    // Only events with flagA or flagB set count. An empty questFile never matches, and the file
    // name is normalized and made into a Name so that it compares with the event's handle.
    if (!(event.flagA || event.flagB) || questFile.empty() ||
        Name::Create(NormalizeFileName(questFile)) != event.handle)
        return;
    QuestConditionRules::Witness(*this, 0);
    if (!QuestConditionRules::IsDone(*this))
        QuestConditionRules::Satisfy(*this, 0);
}

// The completion event name comes from the subclass, so one base class serves both the move and
// the animation conditions.
CompletionConditionBase::CompletionConditionBase(uint32_t id, Trigger* parent,
                                                 const char* completionEvent)
    : TriggerCondition(id, parent),
      completedHandler(completionEvent, &CompletionConditionBase::OnCompleted, this),
      initialUpdateHandler("GameEvent_GenericEntityInitialUpdate",
                           &CompletionConditionBase::OnInitialUpdate, this)
{}

bool CompletionConditionBase::SerializeChildProperties(IOStream* stream)
{
    return stream->StreamString("characterRecord", characterRecord);
}

void CompletionConditionBase::OnInitialUpdate(const GameEvent_GenericEntity& event)
{
    if (QuestConditionRules::IsDone(*this) || !NamesOne(characterRecord, event.objectName))
        return;
    // When the object that matches characterRecord is a Proxy, its primary objects are gathered
    // into objectIds so that their later completions can be recognised.
    if (const Proxy* proxy = ObjectAs<Proxy>(event.objectId))
        proxy->GetPrimaryObjects(objectIds);
}

void CompletionConditionBase::OnCompleted(const GameEvent_GenericEntity& event)
{
    if (QuestConditionRules::IsDone(*this))
        return;
    const bool listed = std::any_of(objectIds.begin(), objectIds.end(), [&](uint32_t id) {
        const Object* object = ObjectAs<Object>(id);
        return object != nullptr && FileNameEquals(object->GetObjectName(), event.objectName);
    });
    // The event matches either the record itself or, when a record is set, the name of any object
    // gathered from its proxies. Here Witness is called only after the done check above, unlike
    // the other event conditions.
    if (NamesOne(characterRecord, event.objectName) || (!characterRecord.empty() && listed)) {
        QuestConditionRules::Witness(*this, 0);
        QuestConditionRules::Satisfy(*this, 0);
    }
}

// Only the description text differs from Condition_AnimationCompleted; matching is done entirely
// in CompletionConditionBase.
const std::string& Condition_MoveCompleted::GetDescription()
{
    description = TriggerMarkup::Not(GetNegate()) + "Move completed";
    return description;
}

const std::string& Condition_AnimationCompleted::GetDescription()
{
    description = TriggerMarkup::Not(GetNegate()) + "Animation completed";
    return description;
}

} // namespace GAME
