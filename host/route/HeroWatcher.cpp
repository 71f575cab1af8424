/*
 * Watches one hero and writes a timestamped line for each death, loot, trade, quest step, reward,
 * experience loss and level gain. It also keeps the counts PrintSummary reports. Event handlers
 * only note things in members or count them; AfterFrame, called once a frame, turns the notes into
 * lines. Within AfterFrame, trades are told before loot so that items received in a trade are not
 * told again as loot. Start sets the hero id every handler compares against. It groups packs only
 * if WatchLevel ran first. Quest tracking reads only the repository's first quest.
 */
#include "host/route/HeroWatcher.h"

#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/NpcMerchant.h"
#include "characters/Player.h"
#include "core/GameEvents.h"
#include "core/ShownName.h"
#include "engine/Engine.h"
#include "engine/LocalizationManager.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "game/EntityFilters.h"
#include "game/GameEngine.h"
#include "host/HostSamples.h"
#include "host/route/LevelMap.h"
#include "host/route/LevelPacks.h"
#include "host/route/PeopleReport.h"
#include "items/Item.h"
#include "items/MarketClient.h"
#include "items/OneShot_Gold.h"
#include "items/TradeManager.h"
#include "quests/GameEvent_Reward.h"
#include "quests/Quest.h"
#include "quests/QuestRepository.h"
#include "quests/QuestStep.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace GAME {

namespace {
// A record's name as a line shows it: the record is named by a file, and may hold anything.
std::string ShownRecord(const std::string& record)
{
    return ShownName(PeopleReport::Stem(record));
}

// A copy bought from the market of a merchant about, of his stock or his fixed goods.
bool IsBoughtCopy(uint32_t itemId)
{
    // Every merchant in the world is checked. Those without a market client on this machine are
    // skipped.
    std::vector<Entity*> merchants;
    gEngine->GetWorld()->GetEntities(merchants, FilterGetAllOfKind<NpcMerchant>());
    return std::any_of(merchants.begin(), merchants.end(), [itemId](const Entity* merchant) {
        const MarketClient* market = GameEngine::Get().GetMarketClient(merchant->GetObjectId());
        return market != nullptr && market->IsBoughtHere(itemId);
    });
}

// "BronzeAxe, IronHelm and 20 gold": what went one way in a trade.
std::string Listed(const std::vector<std::string>& records, uint32_t gold)
{
    std::vector<std::string> things;
    for (const std::string& record : records)
        things.push_back(ShownRecord(record));
    if (gold != 0)
        things.push_back(std::to_string(gold) + " gold");
    std::string text;
    for (size_t i = 0; i < things.size(); ++i)
        text += (i == 0 ? "" : i + 1 == things.size() ? " and " : ", ") + things[i];
    return text;
}
} // namespace

HeroWatcher::HeroWatcher(std::ostream& out, Clock clock)
    : out(out), clock(std::move(clock)),
      death("GameEvent_CreatureDeath", &HeroWatcher::OnDeath, this),
      itemAdd("GameEvent_ItemAdd", &HeroWatcher::OnItemAdd, this),
      reward("GameEvent_Reward", &HeroWatcher::OnReward, this)
{}

HeroWatcher::~HeroWatcher() = default;

std::string HeroWatcher::GameClock(uint64_t milliseconds)
{
    // Example: 125000 ms is 125 s, printed "2:05". Minutes are not wrapped into hours.
    const uint64_t seconds = milliseconds / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                  static_cast<unsigned long long>(seconds % 60));
    return text;
}

std::ostream& HeroWatcher::Line()
{
    return out << '[' << GameClock(clock()) << "] ";
}

void HeroWatcher::WatchLevel(LevelMap& levelMap)
{
    map = &levelMap;
    // Replaces any earlier pack tracker, so kills noted on one level do not carry into the next.
    packs = std::make_unique<LevelPacks>();
}

Player* HeroWatcher::Hero() const
{
    // Looked up by id each time, so a hero removed from the object manager yields null and callers
    // skip him.
    return ObjectManager::Instance().GetObject<Player>(heroId);
}

void HeroWatcher::Start(const Player& hero, const PlayerQuestState::Restored& restored)
{
    heroId = hero.GetObjectId();
    level = hero.GetCharLevel();
    // Takes and discards death costs already pending, so NoteExperience reports only losses after
    // Start.
    if (Player* watched = Hero())
        watched->TakeDeathCosts();
    held.Watch(hero);
    // What the hero brought is held back from the loot report.
    heldBefore = held.Get();
    if (packs != nullptr)
        packs->Group();
    for (const std::string& stale : restored.staleQuests)
        Line() << "quest state of " << ShownName(stale)
               << " was saved for another version of it: the quest starts afresh\n";
    const Quest* quest = QuestRepository::Get().GetQuestByIndex(0);
    if (quest == nullptr)
        return;
    // The quest is told as newly taken when no saved state was found or any quest's state was not
    // kept.
    if (!restored.found || !restored.staleQuests.empty() || !restored.freshQuests.empty()) {
        Line() << "quest taken: " << quest->GetStepCount() << " steps\n";
        return;
    }
    // Counts only the leading completed steps, stopping at the first incomplete one. NoteQuest
    // continues from that index.
    while (stepsDone < quest->GetStepCount() && quest->GetQuestStepAtIndx(stepsDone)->IsComplete())
        ++stepsDone;
    counts.questComplete = quest->IsComplete();
    if (counts.questComplete)
        Line() << "quest already complete\n";
    else
        Line() << "quest resumed: " << stepsDone << " of " << quest->GetStepCount()
               << " steps done\n";
}

void HeroWatcher::AfterFrame()
{
    // TellTrades fills `traded`, which TellLoot then consumes, so this order keeps traded items
    // out of the loot lines.
    TellTrades();
    TellLoot();
    NoteQuest();
    // Rewards gathered by OnReward since the last frame are printed once, then cleared.
    for (const std::string& paid : rewards)
        Line() << "quest reward: " << paid << '\n';
    rewards.clear();
    if (Player* hero = Hero())
        NoteExperience(*hero);
}

// A boss's fall is news every machine hears alike; a pack, its spawner's and its ambush's, is
// known only where the whole world is.
void HeroWatcher::OnDeath(const GameEvent_CreatureDeath& event)
{
    // The map hears of every character's death, the hero's included, before anything else is
    // decided.
    auto* victim = ObjectManager::Instance().GetObject<Character>(event.victimId);
    if (victim != nullptr && map != nullptr)
        map->NoteDeath(PeopleReport::Stem(victim->GetObjectName()),
                       victim->GetCoords().GetPosition());
    // The hero's own death returns here, so it never counts as a kill or reaches the pack tracker.
    if (event.victimId == heroId) {
        ++counts.deaths;
        Line() << "death: the hero falls\n";
        return;
    }
    const auto* monster = DynamicCast<Monster>(victim);
    if (monster == nullptr)
        return;
    // Kills count only when the hero is the killer, but boss and pack lines are told whoever
    // killed.
    if (event.killerId == heroId)
        ++counts.kills;
    const int32_t packKills = packs != nullptr ? packs->Kill(*monster) : 0;
    if (monster->GetClassification() == MonsterClassification_Boss) {
        counts.bossDefeated = true;
        Line() << "boss defeated: " << ShownRecord(monster->GetObjectName()) << '\n';
    }
    if (packKills != 0)
        Line() << "pack cleared at "
               << HostSamples::PointText(monster->GetCoords().GetRegionCoords().origin) << ": "
               << packKills << (packKills == 1 ? " kill\n" : " kills\n");
}

void HeroWatcher::OnItemAdd(const GameEvent_ItemAdd& event)
{
    if (event.ownerId != heroId)
        return;
    const auto* item = ObjectManager::Instance().GetObject<Item>(event.itemId);
    // Whether the item is gold, and its name, are read now while it exists; the line is printed
    // later in TellLoot.
    added.push_back({event.itemId, DynamicCast<OneShot_Gold>(item) != nullptr,
                     item != nullptr ? ShownRecord(item->GetObjectName()) : "an item"});
}

void HeroWatcher::TellLoot()
{
    if (added.empty())
        return;
    for (const Added& item : added) {
        // An id is skipped if it came by trade, was bought from a nearby market, or was held at
        // the last loot check. std::erase removes every matching traded entry.
        if (std::erase(traded, item.id) != 0 || IsBoughtCopy(item.id) ||
            std::find(heldBefore.begin(), heldBefore.end(), item.id) != heldBefore.end())
            continue;
        ++counts.looted;
        // Gold goes to the purse; anything else a monster dropped is worth a word of its own.
        Line() << (item.gold ? "looted: " : "notable drop looted: ") << item.name << '\n';
    }
    added.clear();
    // Refreshed only when something was added, so each item is judged as loot once.
    heldBefore = held.Get();
}

void HeroWatcher::TellTrades()
{
    for (const TradeManager::Traded& trade : GameEngine::Get().GetTradeManager()->TakeTraded()) {
        // Each trade is counted, and the items it made are noted so TellLoot skips them.
        ++counts.trades;
        traded.insert(traded.end(), trade.made.begin(), trade.made.end());
        const std::string partner = "hero " + std::to_string(trade.partner);
        const std::string gave = Listed(trade.gave, trade.goldGiven);
        const std::string took = Listed(trade.took, trade.goldTaken);
        // What went one way only (his gold for nothing) is told that way only.
        if (!gave.empty())
            Line() << "trade: gave " << gave << " to " << partner << '\n';
        if (!took.empty())
            Line() << "trade: received " << took << " from " << partner << '\n';
    }
}

void HeroWatcher::PrintSummary(std::ostream& lines, uint64_t gameMs, int64_t frames) const
{
    lines << "summary: " << GameClock(gameMs) << " of game time in " << frames << " frames\n"
          << "  quest: " << (counts.questComplete ? "complete" : "not complete") << ", boss "
          << (counts.bossDefeated ? "defeated" : "alive") << '\n'
          << "  kills " << counts.kills << ", items looted " << counts.looted;
    // A trade between players is no loot; the level played alone has none to count.
    if (counts.trades != 0)
        lines << ", trades " << counts.trades;
    lines << ", deaths " << counts.deaths << '\n';
    // The hero line is left out once his object no longer exists.
    if (const Player* hero = Hero())
        lines << "  hero: level " << hero->GetCharLevel() << ", experience "
              << hero->GetExperiencePoints() << ", gold " << hero->GetCurrentMoney() << '\n';
}

// Only the hero's own machine announces what his quest pays him; a replay of a loaded game's
// rewards pays nothing.
void HeroWatcher::OnReward(const GameEvent_Reward& event)
{
    if (!event.simulated)
        rewards.push_back(ShownName(LocalizationManager::ToChar(event.reward.text)));
}

// Only a death takes experience; a frame that gains several levels names each.
void HeroWatcher::NoteExperience(Player& hero)
{
    for (const Player::DeathCost& cost : hero.TakeDeathCosts())
        Line() << "experience lost: " << cost.taken << ", " << cost.left << " left\n";
    // Example: level 3 reaching 5 in one frame prints a line for level 4, then one for level 5.
    while (level < hero.GetCharLevel())
        Line() << "level up: the hero is level " << ++level << '\n';
}

void HeroWatcher::NoteQuest()
{
    const Quest* quest = QuestRepository::Get().GetQuestByIndex(0);
    if (quest == nullptr)
        return;
    // Resumes at stepsDone and stops at the first incomplete step, so a step finished early is
    // told only once every step before it is done.
    for (int32_t i = stepsDone; i < quest->GetStepCount(); ++i) {
        if (!quest->GetQuestStepAtIndx(i)->IsComplete())
            break;
        Line() << "quest step " << i + 1 << " of " << quest->GetStepCount() << " done\n";
        stepsDone = i + 1;
    }
    // The flag, also set by Start for an already complete quest, keeps "quest complete" to a
    // single line.
    if (quest->IsComplete() && !counts.questComplete) {
        counts.questComplete = true;
        Line() << "quest complete\n";
    }
}

} // namespace GAME
