/*
 * Plays a trade between hero A on a server and hero B on a client, both machines made by
 * TwoMachines in one process. Stage rebuilds both heroes, their gold and their items each time a
 * machine is rebuilt, so it must give the same result on every call. Run takes the steps in order;
 * each is acted on one machine and printed by Print from that same machine. A last look at the
 * server lists both heroes' holdings and purses and decides whether the exchange completed. The
 * staged flag is shared by every rebuild and turns false at the first failed Stage.
 */
#include "host/scenarios/TradeReport.h"

#include "ai/ControllerPlayer.h"
#include "characters/Player.h"
#include "core/DialogManager.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "host/HostOptions.h"
#include "host/HostSamples.h"
#include "host/scenarios/TwoMachines.h"
#include "items/EquipManager.h"
#include "items/Item.h"
#include "items/PlayerInventoryCtrl.h"
#include "items/TradeManager.h"
#include "multiplayer/PlayerManagerClient.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace GAME {

namespace {

TradeManager& Trades()
{
    // Fetched afresh on each call, because every step and look runs on a rebuilt machine.
    return *GameEngine::Get().GetTradeManager();
}

Player* HeroById(uint32_t id)
{
    return ObjectManager::Instance().GetObject<Player>(id);
}

// The record names of what the player carries and wears, sorted.
std::vector<std::string> Holdings(uint32_t playerId)
{
    // An unknown player gives an empty list. Worn items are added to the bag's ids, and ids that
    // name no Item are skipped. Sorting makes the list independent of where each item sits.
    std::vector<std::string> names;
    Player* player = HeroById(playerId);
    if (player == nullptr)
        return names;
    std::vector<uint32_t> ids = player->GetInventory().GetInventoryItems();
    for (const EquipManagerContainer& worn : player->GetAttachedItems())
        ids.push_back(worn.itemId);
    for (uint32_t id : ids) {
        if (const Item* item = ObjectManager::Instance().GetObject<Item>(id))
            names.push_back(item->GetObjectName());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Describe(const TradeState& side)
{
    std::string text;
    // Each item is followed by ", ", and an item no longer found prints as "?". Two helmets, 120
    // gold and a confirmation print as both helm record names followed by "120 gold, confirmed".
    for (const auto& entry : side.GetInventorySack().GetInventory()) {
        const Item* item = ObjectManager::Instance().GetObject<Item>(entry.first);
        text += (item != nullptr ? item->GetObjectName() : std::string("?")) + ", ";
    }
    return text + std::to_string(side.GetGoldAmount()) + " gold" +
           (side.GetFinalized() ? ", confirmed" : "");
}

// The main player's first items of the record go on the table.
void Offer(const char* record, int count)
{
    Player* player = GameEngine::Get().GetMainPlayer();
    const std::vector<uint32_t> ids = player->GetInventory().GetInventoryItems();
    // Walks the whole bag but stops adding once count items have been accepted. An item the trade
    // manager refuses does not count, so the next matching item is tried.
    for (uint32_t id : ids) {
        const Item* item = ObjectManager::Instance().GetObject<Item>(id);
        if (count > 0 && item != nullptr && item->GetObjectName() == record &&
            Trades().HandleAddItemOutbound({0.0f, 0.0f}, id))
            --count;
    }
}

} // namespace

TradeReport::TradeReport(const HostOptions& options, std::ostream& out, std::ostream& err)
    : options(options), out(out), err(err)
{}

bool TradeReport::Stage(bool client)
{
    // Ids run on across both heroes: A's helmets get 0x0C000100 and 0x0C000101, and B's shards get
    // 0x0C000102 and 0x0C000103. The ids are the same on every rebuild and on both machines, since
    // Stage runs identically there.
    uint32_t nextItem = 0x0C000100;
    for (uint32_t heroId : {kHeroA, kHeroB}) {
        Player* hero = HostSamples::Make<Player>(kPlayer, err, heroId);
        if (hero == nullptr)
            return false;
        // Region 1 is the region TwoMachines creates before calling the stage.
        gEngine->GetWorld()->AddEntity(hero, WorldCoords(1, Coords()), false);
        hero->InitialUpdate();
        // Only the machine's own hero is played from it, as in a session: the other's copy wears
        // nothing by itself, not even what he is given.
        if (heroId == (client ? kHeroB : kHeroA))
            hero->SetIsControllingCharacter(true);
        // These are the purses the final check starts from: 500 for A and 300 for B.
        hero->AddMoney(heroId == kHeroA ? 500 : 300);
        for (int i = 0; i < 2; ++i) {
            ItemReplicaInfo info;
            info.baseName = heroId == kHeroA ? kHelm : kRelic;
            info.id = nextItem++;
            // The seed is the id, so each item comes out alike on every rebuild.
            info.seed = info.id;
            Item* item = Item::CreateItem(info);
            if (item == nullptr)
                return false;
            hero->GetInventory().AddItemToInventory(item->GetObjectId(), false);
            // Only a hero with a player controller also gets his items placed in the bag control.
            if (ControllerPlayer* controller = hero->GetControllerPlayer())
                controller->GetInventoryCtrl().AddItem(item->GetObjectId(), false);
        }
    }
    return true;
}

void TradeReport::Print(bool client, const char* step)
{
    // "My" and "his" are seen from the acting machine's main player, so the server's "my offer" is
    // A's and the client's is B's.
    out << (client ? "client (B): " : "server (A): ") << step << '\n';
    const TradeManager& trades = Trades();
    out << "  trade " << (trades.GetIsTradeActive() ? "active" : "closed")
        << (trades.GetPendingInvite() != 0 ? ", an invitation waits" : "") << '\n';
    out << "  my offer:  " << Describe(trades.GetMyTradeState()) << '\n';
    out << "  his offer: " << Describe(trades.GetHisTradeState()) << '\n';
    out << "  purses: A " << HeroById(kHeroA)->GetCurrentMoney() << ", B "
        << HeroById(kHeroB)->GetCurrentMoney() << '\n';
}

bool TradeReport::Run()
{
    out << "scenario trade, A on a server and B on a client:\n";
    TwoMachines machines(
        [this](bool client) {
            // Once staged is false, && skips Stage on later rebuilds, but the main player is still
            // set.
            staged = staged && Stage(client);
            // Each machine's main player is its own hero: A on the server, B on the client.
            GameEngine::Get().GetPlayerManagerClient()->SetMainPlayer(client ? kHeroB : kHeroA);
        },
        options.seed, kHeroA, kHeroB);
    struct Step {
        bool client;
        const char* text;
        std::function<void()> act;
    };
    // The last step does nothing itself. Acting on B still rebuilds it and replays the
    // confirmation it received, so B's print shows him after hearing it.
    const Step steps[] = {
        {false, "A invites B", [] { Trades().HandleInitiateTradeOutbound(kHeroB, true); }},
        {true, "B answers the invitation yes",
         [] {
             GameEngine::Get().GetDialogManager().AddResponse(
                 {DialogManager::PartyTradeInvitation, true});
             // The answer is queued first, and Update runs within the same step so the answer is
             // handled before the machine is torn down.
             Trades().Update();
         }},
        {false, "A offers two helmets and 120 gold, and confirms",
         [] {
             Offer(kHelm, 2);
             Trades().HandleSetGoldAmountOutbound(120);
             Trades().HandleFinalizeTradeOutbound();
         }},
        {true, "B offers a relic shard and 40 gold, and confirms",
         [] {
             Offer(kRelic, 1);
             Trades().HandleSetGoldAmountOutbound(40);
             Trades().HandleFinalizeTradeOutbound();
         }},
        {false, "A confirms again: B's offer changed after A's first confirmation",
         [] { Trades().HandleFinalizeTradeOutbound(); }},
        {true, "B hears A's confirmation", [] {}},
    };
    for (const Step& step : steps) {
        // Look rebuilds the same machine and replays its history including this step, so the print
        // shows the state the step left.
        machines.Act(step.client, step.act);
        machines.Look(step.client, [this, &step] { Print(step.client, step.text); });
    }
    bool complete = false;
    machines.Look(false, [this, &complete] {
        const std::vector<std::string> a = Holdings(kHeroA), b = Holdings(kHeroB);
        out << "server's end state:\n  A holds:";
        for (const std::string& name : a)
            out << ' ' << name;
        out << "\n  B holds:";
        for (const std::string& name : b)
            out << ' ' << name;
        out << "\n  purses: A " << HeroById(kHeroA)->GetCurrentMoney() << ", B "
            << HeroById(kHeroB)->GetCurrentMoney() << '\n';
        // A gives two helmets and 120 gold and gets one shard and 40 gold, ending at 500 - 120 +
        // 40 = 420 gold and holding one shard. B ends at 300 - 40 + 120 = 380 gold, holding his
        // other shard and both helmets. That makes four items in all.
        complete = std::count(a.begin(), a.end(), kRelic) == 1 &&
                   std::count(b.begin(), b.end(), kHelm) == 2 && a.size() + b.size() == 4 &&
                   HeroById(kHeroA)->GetCurrentMoney() == 420 &&
                   HeroById(kHeroB)->GetCurrentMoney() == 380;
    });
    out << "exchange complete on the server: " << (complete ? "yes" : "no") << '\n';
    // Only a staging failure writes a line to err here.
    if (!staged)
        err << "gamehost: the sample heroes or their items could not be made\n";
    return staged && complete;
}

} // namespace GAME
