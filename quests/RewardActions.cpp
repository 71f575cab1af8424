/*
 * Reward actions of quest triggers pay money, attribute points, experience, skill points or items,
 * each value picked by game difficulty. Fire pays the receiver, and Announce shows a banner and,
 * when the journal place is set, a journal entry; GiveUnannounced pays without either. Items are
 * drawn from a record, possibly a loot table, and made only off network clients.
 */
#include "quests/RewardActions.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "core/RandomUniform.h"
#include "core/StringHelpers.h"
#include "engine/Engine.h"
#include "engine/EventManager.h"
#include "engine/IOStream.h"
#include "engine/LoadTable.h"
#include "engine/LocalizationManager.h"
#include "engine/ObjectManager.h"
#include "engine/Trigger.h"
#include "game/GameEngine.h"
#include "items/Item.h"
#include "items/ItemReplicaInfo.h"
#include "items/LootBase.h"
#include "quests/GameEvent_Reward.h"
#include "quests/Quest.h"
#include "quests/QuestEvents.h"
#include "quests/QuestStep.h"
#include "quests/TriggerMarkup.h"
#include "skills/SkillManager.h"

namespace GAME {

bool DrawLootItemNames(const std::string& record, ItemReplicaInfo& info, RandomUniform& random)
{
    // Loaded here: a record nobody has read yet is not in the cache.
    const LoadTable* table = ObjectManager::Instance().GetDatabase().FindLoadTable(record);
    const std::string className = table != nullptr ? table->GetString("Class") : "";
    // Only these three loot table classes draw names; a missing record yields an empty class and
    // false.
    if (className != "LootMasterTable" && className != "LootItemTable_FixedWeight" &&
        className != "LootItemTable_DynWeight")
        return false;
    info.baseName.clear();
    // The base was cleared first, so a loot object that cannot be made leaves an empty base, still
    // with true.
    if (LootBase::Handle loot = LootBase::Create(record)) {
        int depth = 0;
        loot->GetLootName(info.baseName, info.prefixName, info.suffixName, random, depth);
    }
    return true;
}

template <typename T> bool DifficultyTriple<T>::Stream(IOStream* stream, const std::string& key)
{
    bool read = true;
    for (int i = 0; i < 3; ++i) {
        const std::string indexed = key + "[" + std::to_string(i) + "]";
        if constexpr (std::is_same_v<T, std::string>)
            read = stream->StreamString(indexed, values[i]) && read;
        else
            read = stream->StreamInt(indexed, values[i]) && read;
    }
    return read;
}

// Instantiated for the two kinds the actions hold: amounts and item records.
template struct DifficultyTriple<int32_t>;
template struct DifficultyTriple<std::string>;

std::string QuestItemRecords::ItemValues() const
{
    return TriggerMarkup::Values({TriggerMarkup::RecordName(item.values[0]),
                                  TriggerMarkup::RecordName(item.values[1]),
                                  TriggerMarkup::RecordName(item.values[2])});
}

void ActionRewardInterface::Announce(const TriggerAction& action)
{
    const Quest* quest = Quest::OfTrigger(action.GetParent());
    // An action whose trigger belongs to no quest announces under an empty Name.
    AnnounceReward(quest != nullptr ? quest->GetHandle() : Name(), region, locationTag, titleTag);
}

void ActionRewardInterface::AnnounceReward(const Name& quest, int32_t rewardRegion,
                                           const std::string& location, const std::string& title)
{
    // Region 0 suppresses both the banner and the journal entry.
    if (rewardRegion == 0)
        return;
    GameEvent_ShowTextBanner banner;
    banner.text = GetRewardDescription();
    banner.x = 160.0f;
    banner.y = 718.0f;
    banner.alpha = 0.4f;
    banner.durationMs = 3000.0f;
    EventManager::Instance().Send("GameEvent_ShowTextBanner", banner);
    // The journal entry needs both a location and a title tag; the banner has been sent either
    // way.
    if (location.empty() || title.empty())
        return;
    GameEvent_Reward reward;
    reward.simulated = false;
    reward.reward.questName = quest;
    reward.reward.region = rewardRegion;
    reward.reward.locationTag = location;
    reward.reward.titleTag = title;
    reward.reward.text = banner.text;
    EventManager::Instance().Send("GameEvent_Reward", reward);
}

int ActionRewardInterface::Difficulty()
{
    // Returns 0 without a game engine; DifficultyTriple maps any out-of-range value to index 0 as
    // well.
    return gGameEngine != nullptr ? static_cast<int>(gGameEngine->GetGameDifficulty()) : 0;
}

uint32_t ActionRewardInterface::ReceiverId(uint32_t targetId)
{
    // The news of a party member's kill advances this machine's copy with him as its
    // instigator, yet the copy is this machine's player's.
    if ((targetId == 0 || gEngine->IsNetworkEnabled()) && gGameEngine != nullptr)
        targetId = gGameEngine->GetPlayerId();
    return targetId;
}

Character* ActionRewardInterface::Receiver(uint32_t targetId)
{
    return ObjectManager::Instance().GetObject<Character>(ReceiverId(targetId));
}

std::wstring ActionRewardInterface::AmountText(int32_t amount, const char* tag)
{
    const LocalizationManager& texts = LocalizationManager::Instance();
    // An amount of 50 gives "50 " followed by the tag's text run through the simple string format.
    return std::to_wstring(amount) + L" " + texts.Format("SimpleStringFormat", texts.Format(tag));
}

AmountRewardAction::AmountRewardAction(uint32_t id, Trigger* parent, const char* key,
                                       const char* tag)
    : TriggerAction(id, parent), key(key), tag(tag)
{}

void AmountRewardAction::Fire(uint32_t targetId, bool)
{
    Character* receiver = Receiver(targetId);
    // Without a receiver nothing is paid or announced; a zero amount is still given and announced
    // here.
    if (receiver == nullptr)
        return;
    Give(*receiver, amount[Difficulty()]);
    Announce(*this);
}

void AmountRewardAction::GiveUnannounced(Character& receiver)
{
    // Zero amounts are skipped when paying silently.
    if (const int32_t value = amount[Difficulty()]; value != 0)
        Give(receiver, value);
}

bool AmountRewardAction::SerializeChildProperties(IOStream* stream)
{
    // The amount is streamed under the subclass's key, and the journal place is skipped once that
    // fails.
    return amount.Stream(stream, key) && ActionRewardInterface::SerializeChildProperties(stream);
}

std::wstring AmountRewardAction::GetRewardDescription()
{
    return AmountText(amount[Difficulty()], tag);
}

const std::string& AmountRewardAction::Describe(const char* suffix)
{
    // Kept in a member so the returned reference stays valid until the next call.
    description =
        "Give Player " +
        TriggerMarkup::Values({IntToString(amount.values[0]), IntToString(amount.values[1]),
                               IntToString(amount.values[2])}) +
        suffix;
    return description;
}

void Action_GiveMoney::Give(Character& receiver, int32_t value)
{
    receiver.AddMoney(static_cast<uint32_t>(value));
}

void Action_GiveAttributePoints::Give(Character& receiver, int32_t value)
{
    receiver.AddModifierPoints(static_cast<uint32_t>(value));
}

const std::string& Action_GiveExp::GetDescription()
{
    return Describe(" Experience");
}

void Action_GiveExp::Give(Character& receiver, int32_t value)
{
    // Players take it as reward experience; other characters take it through plain
    // ReceiveExperience.
    if (auto* player = DynamicCast<Player>(&receiver))
        player->ReceiveRewardExperience(static_cast<uint32_t>(value));
    else
        receiver.ReceiveExperience(static_cast<uint32_t>(value), false);
}

void Action_GiveSkillPoints::Fire(uint32_t targetId, bool reFire)
{
    // A zero amount for the difficulty skips the announcement as well as the payment.
    if (amount[Difficulty()] != 0)
        AmountRewardAction::Fire(targetId, reFire);
}

void Action_GiveSkillPoints::Give(Character& receiver, int32_t value)
{
    // A named skill is raised directly, with no skill-up event; otherwise the points go to the
    // pool and the event is sent.
    if (!skill.empty()) {
        SkillManager& skills = receiver.GetSkillManager();
        skills.IncrementSkill(skills.FindSkillId(skill.c_str()), static_cast<uint32_t>(value));
        return;
    }
    receiver.AddToSkillPoints(static_cast<uint32_t>(value));
    GameEvent_GenericEntity skillUp;
    skillUp.objectId = receiver.GetObjectId();
    EventManager::Instance().Send("GameEvent_PlayerSkillUp", skillUp);
}

bool Action_GiveSkillPoints::SerializeChildProperties(IOStream* stream)
{
    return amount.Stream(stream, "skillAmount") && stream->StreamString("skill", skill) &&
           ActionRewardInterface::SerializeChildProperties(stream);
}

std::wstring Action_GiveSkillPoints::GetRewardDescription()
{
    if (skill.empty())
        return AmountRewardAction::GetRewardDescription();
    // With a skill named, the banner shows the skill's localized display name instead of an
    // amount, and the name is kept in skillDisplayName.
    skillDisplayName =
        ObjectManager::Instance().GetDatabase().GetLoadTable(skill).GetString("skillDisplayName");
    const LocalizationManager& texts = LocalizationManager::Instance();
    return texts.Format("SimpleStringFormat", texts.Format(skillDisplayName));
}

const std::string& Action_GiveSkillPoints::GetDescription()
{
    Describe(" skill points");
    if (!skill.empty())
        description += " to " + TriggerMarkup::Record(skill);
    return description;
}

void Action_GiveItem::Fire(uint32_t targetId, bool)
{
    // With no record for this difficulty, nothing is made or announced.
    const std::string& record = item[Difficulty()];
    if (record.empty())
        return;
    // The item lands at the receiver's feet, else the local player's; with neither there is
    // nowhere to put it.
    targetId = ReceiverId(targetId);
    const Entity* receiver = ObjectManager::Instance().GetObject<Entity>(targetId);
    if (receiver == nullptr && gGameEngine != nullptr)
        receiver = gGameEngine->GetMainPlayer();
    if (receiver == nullptr || gGameEngine == nullptr) {
        gEngine->Log(Engine::LogRuntime, "Action_GiveItem: nobody to receive item (%s)",
                     record.c_str());
        return;
    }
    const ItemReplicaInfo info = Draw(record);
    // Under an id of its own: the destroyed one goes at the end of the frame, and the real item
    // takes the record's id now.
    ItemReplicaInfo sample = info;
    // The temporary copy exists only to fetch the description the banner shows, so itemText is set
    // before Announce reads it.
    sample.id = 0;
    if (Item* temporary = Item::CreateItem(sample)) {
        itemText = temporary->GetGameDescription(false);
        ObjectManager::Instance().DestroyObjectEx(temporary, "Quests/Action_GiveItem", 1);
    }
    // On a network client Make returns at once, yet the reward is still announced.
    Make(info, targetId, receiver->GetCoords());
    Announce(*this);
}

void Action_GiveItem::GiveUnannounced(Character& receiver)
{
    if (const std::string& record = item[Difficulty()]; !record.empty())
        Make(Draw(record), receiver.GetObjectId(), receiver.GetCoords());
}

ItemReplicaInfo Action_GiveItem::Draw(const std::string& record)
{
    RandomUniform& random = GameEngine::Get().GetRandomGen();
    ItemReplicaInfo info;
    // The base starts as the record itself, which a loot table's draw then replaces.
    info.baseName = record;
    DrawLootItemNames(record, info, random);
    // A fresh object id, and a seed drawn by IGenerate(0, 10000) from the game's generator.
    info.id = ObjectManager::Instance().CreateObjectID();
    info.seed = static_cast<uint32_t>(random.IGenerate(0, 10000));
    return info;
}

void Action_GiveItem::Make(const ItemReplicaInfo& info, uint32_t characterId, const WorldCoords& at)
{
    // A client neither makes the item nor updates itemId, which keeps the id of the last item made
    // here.
    if (gEngine->IsNetworkClient())
        return;
    itemId = info.id;
    GameEngine::Get().CreateItemForCharacter(characterId, at, info, nullptr);
}

const std::string& Action_GiveItem::GetDescription()
{
    description = "Give Player Item " + ItemValues();
    return description;
}

bool Action_GiveItem::SerializeChildProperties(IOStream* stream)
{
    // Item records come first, then the journal place, which is skipped when the records fail.
    return item.Stream(stream, "item") && ActionRewardInterface::SerializeChildProperties(stream);
}

} // namespace GAME
