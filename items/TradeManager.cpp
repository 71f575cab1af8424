#include "items/TradeManager.h"

#include "ai/ControllerPlayer.h"
#include "characters/Player.h"
#include "core/DialogManager.h"
#include "engine/ObjectManager.h"
#include "engine/SoundPak.h"
#include "game/GameEngine.h"
#include "items/Item.h"
#include "items/ItemReplicaInfo.h"
#include "items/PlayerInventoryCtrl.h"
#include "multiplayer/GameEngineNetworkInterface.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// How a trade runs. Each machine keeps its own player's side ("my") and a picture of the
// partner's ("his"); the two talk through the trade packets, which the network layer hands to
// the partner's machine alone.
//
// 1. A asks B (initiate, initiating). B's machine asks its player (the trade party's yes/no
//    dialog) and answers with initiate, not initiating, which A takes as the acceptance; on a yes
//    both are active. Two players who ask each other at once each take the other's request as
//    the acceptance. A call-off from A before B answered frees B at once, and B's answer goes to
//    no one; the server drops a yes of B's that crossed it.
// 2. While active, each offer goes to the partner as it changes: an item as its replica record
//    and its place in the window, a removal by the id the item had in the record, the gold as
//    an amount. Any change, on either side, clears both confirmations; a window opened afresh
//    calls the trade off.
// 3. The offered item on the table is a copy. The original stays in the player's inventory list,
//    out of every sack, so that it can neither be used nor offered twice; a cancel or a removal
//    puts it back into the bag.
// 4. The exchange is the server's alone: it keeps each trade as the messages pass it, and once
//    both confirmed the same two offers it carries the exchange out on its world as it holds the
//    traders then, or calls the trade off when a side no longer holds what it shows. Its word
//    (TradeExchange) reaches every machine: each machine's copies of the traders give up the items
//    and gold each showed and take the other's gold, the server makes each taker's items on every
//    machine, and each trader's window closes. A trader's machine that saw both confirmations
//    waits for that word and gives nothing up by itself.
//
// The confirmation packet cannot say which offer it confirms. So each machine acknowledges every
// change of the partner's window it hears by sending its own gold unchanged, which changes
// nothing (and draws no acknowledgement back), and the server counts a confirmation only from a
// side that acknowledged each change of the partner's window it passed on: one that crossed a
// change on the wire is dropped there, as this machine dropped its own when it heard the change.

namespace GAME {

namespace {

constexpr const char* kInviteSoundRecord = "Records/Sounds/Soundpak/UI/PartyInviteMessagePak.dbr";

Player* LocalPlayer()
{
    return gGameEngine != nullptr ? gGameEngine->GetMainPlayer() : nullptr;
}

ControllerPlayer* LocalController()
{
    Player* player = LocalPlayer();
    return player != nullptr ? player->GetControllerPlayer() : nullptr;
}

uint32_t MyId()
{
    return gGameEngine != nullptr ? gGameEngine->GetPlayerId() : 0;
}

GameEngineNetworkInterface* Network()
{
    return gGameEngine != nullptr ? gGameEngine->GetNetworkInterface() : nullptr;
}

} // namespace

TradeManager::TradeManager()
{
    if (SoundPak* sound =
            ObjectManager::Instance().CreateObjectFromFile<SoundPak>(kInviteSoundRecord))
        inviteSoundId = sound->GetObjectId();
    CleanUp();
}

TradeManager::~TradeManager()
{
    // By id: the object manager may have destroyed every object before the manager goes.
    ObjectManager& objects = ObjectManager::Instance();
    if (SoundPak* sound = objects.GetObject<SoundPak>(inviteSoundId))
        objects.DestroyObjectEx(sound, "Project/Game/TradeManager", __LINE__);
}

void TradeManager::CleanUp()
{
    tradePartner = 0;
    pendingInvite = 0;
    tradeActive = false;
    initiating = false;
    myTradeState.Clear();
    hisTradeState.Clear();
}

void TradeManager::ResetFinalized()
{
    myTradeState.SetFinalized(false);
    hisTradeState.SetFinalized(false);
}

void TradeManager::Update()
{
    if (gGameEngine == nullptr)
        return;
    DialogManager& dialogs = gGameEngine->GetDialogManager();
    // The answers to invitations called off before they were answered answer no one.
    for (; withdrawn > 0 && dialogs.GetNumResponsesFor(DialogManager::PartyTradeInvitation) > 0;
         --withdrawn)
        dialogs.GetResponseFor(DialogManager::PartyTradeInvitation);
    if (pendingInvite == 0 || dialogs.GetNumResponsesFor(DialogManager::PartyTradeInvitation) == 0)
        return;
    const uint32_t inviter = pendingInvite;
    if (dialogs.GetResponseFor(DialogManager::PartyTradeInvitation).answer) {
        tradePartner = inviter;
        HandleInitiateTradeOutbound(inviter, false);
        tradeActive = true;
    } else {
        gGameEngine->DisplayMessageRemote(inviter, MyId(), false, "tagTradeError02");
        HandleCancelTradeOutbound(inviter);
    }
    pendingInvite = 0;
}

// ---- invitations and cancels ----

void TradeManager::HandleInitiateTradeOutbound(uint32_t other, bool initiating)
{
    // Turning to another: the server calls the old trade off on the partner's machine, and this
    // one gives back what it showed there.
    if (initiating && tradePartner != 0 && tradePartner != other) {
        ReturnItems();
        CleanUp();
    }
    this->initiating = initiating;
    if (initiating)
        invitedPlayer = other;
    if (GameEngineNetworkInterface* network = Network())
        network->TradeInitiate(MyId(), other);
}

void TradeManager::HandleInitiateTradeInbound(uint32_t from)
{
    // Nobody trades with himself or with no one.
    if (from == 0 || from == MyId())
        return;
    if (initiating) {
        if (from != invitedPlayer) {
            Refuse(from);
            return;
        }
        tradePartner = from;
        tradeActive = true;
        initiating = false;
        return;
    }
    if (pendingInvite == 0 && tradePartner == 0) {
        if (gGameEngine != nullptr)
            gGameEngine->GetDialogManager().AddDialog(
                DialogManager::DialogQuestion, true, DialogManager::PartyTradeInvitation,
                std::string("tagTradeError03"), false, from, false);
        if (SoundPak* sound = ObjectManager::Instance().GetObject<SoundPak>(inviteSoundId))
            sound->Play(true);
        pendingInvite = from;
        return;
    }
    if (from != tradePartner) {
        Refuse(from);
        return;
    }
    // The partner opened his window afresh: his offer is empty, and nothing is confirmed.
    if (tradeActive) {
        hisTradeState.Clear();
        ResetFinalized();
    }
}

void TradeManager::Refuse(uint32_t from)
{
    if (gGameEngine != nullptr)
        gGameEngine->DisplayMessageRemote(from, MyId(), false, "tagTradeError01");
    if (GameEngineNetworkInterface* network = Network())
        network->TradeCancel(MyId(), from);
}

void TradeManager::HandleCancelTradeOutbound(uint32_t partner)
{
    ReturnItems();
    if (GameEngineNetworkInterface* network = Network())
        network->TradeCancel(MyId(), partner);
    tradeActive = false;
    CleanUp();
}

void TradeManager::HandleCancelTradeInbound(uint32_t from)
{
    // The inviter calls his invitation off before it was answered: the local player is free at
    // once, and his answer, given or to come, goes to no one. A client says he heard it, which
    // the server takes as the answer it waits for.
    if (from != 0 && from == pendingInvite) {
        pendingInvite = 0;
        ++withdrawn;
        GameEngineNetworkInterface* network = Network();
        if (network != nullptr && !gGameEngine->IsServerOrSingle())
            network->TradeCancel(MyId(), from);
        return;
    }
    // Only the partner, or the player asked, may call it off.
    const bool asked = initiating && from == invitedPlayer;
    if (from == 0 || (from != tradePartner && !asked))
        return;
    ReturnItems();
    tradeActive = false;
    CleanUp();
}

void TradeManager::ReturnItems()
{
    myTradeState.ReturnItems(LocalController());
}

// ---- offers ----

bool TradeManager::HandleAddItemOutbound(const Vec2& /*position*/, uint32_t itemId)
{
    ResetFinalized();
    ObjectManager& objects = ObjectManager::Instance();
    Item* item = objects.GetObject<Item>(itemId);
    Player* player = LocalPlayer();
    // An item offered twice would come out of the exchange twice.
    if (!tradeActive || item == nullptr || player == nullptr ||
        !player->GetInventory().IsItemInInventory(itemId) || myTradeState.FindCopyOf(itemId) != 0)
        return false;
    ItemReplicaInfo replica;
    item->GetItemReplicaInfo(replica);
    replica.id = objects.CreateObjectID();
    Item* copy = Item::CreateItem(replica);
    if (copy == nullptr)
        return false;
    InventorySack& sack = myTradeState.GetInventorySack();
    const Vec2 point = sack.AddItemAndReturnPoint(copy);
    if (point.x < 0.0f) {
        objects.DestroyObjectEx(copy, "Project/Game/TradeManager", __LINE__);
        return false;
    }
    myTradeState.SetStandsFor(copy->GetObjectId(), itemId);
    // Off the bag while offered; potions hidden behind it stay.
    if (ControllerPlayer* controller = LocalController()) {
        std::vector<uint32_t> hidden;
        controller->GetInventoryCtrl().RemoveItem(itemId, hidden);
        for (uint32_t potion : hidden)
            controller->GiveItemToPlayer(potion);
    }
    if (GameEngineNetworkInterface* network = Network())
        network->TradeAddItem(MyId(), tradePartner, sack.PixelsToGrid(point), replica);
    return true;
}

void TradeManager::HandleAddItemInbound(uint32_t from, const Vec2& gridPosition,
                                        const ItemReplicaInfo& replica)
{
    if (!IsFromPartner(from))
        return;
    // Whatever this window makes of it, the server kept it.
    Acknowledge();
    ResetFinalized();
    if (replica.id == 0 || hisTradeState.FindCopyOf(replica.id) != 0)
        return;
    // A fresh id here: the partner's id may already name something on this machine.
    ItemReplicaInfo local = replica;
    local.id = 0;
    Item* copy = Item::CreateItem(local);
    if (copy == nullptr)
        return;
    InventorySack& sack = hisTradeState.GetInventorySack();
    const bool inGrid = std::isfinite(gridPosition.x) && std::isfinite(gridPosition.y) &&
                        gridPosition.x >= 0.0f && gridPosition.y >= 0.0f &&
                        gridPosition.x < static_cast<float>(sack.GetWidth()) &&
                        gridPosition.y < static_cast<float>(sack.GetHeight());
    const bool taken = inGrid ? sack.AddItem(sack.GridToPixels(gridPosition), copy, true)
                              : sack.AddItem(copy, true);
    if (!taken) {
        ObjectManager::Instance().DestroyObjectEx(copy, "Project/Game/TradeManager", __LINE__);
        return;
    }
    hisTradeState.SetStandsFor(copy->GetObjectId(), replica.id);
}

bool TradeManager::HandleRemoveItemOutbound(uint32_t itemId)
{
    if (!tradeActive)
        return false;
    const uint32_t original = myTradeState.RemoveItem(itemId);
    if (original == 0)
        return false;
    ResetFinalized();
    if (ControllerPlayer* controller = LocalController())
        controller->GiveItemToPlayer(original);
    if (GameEngineNetworkInterface* network = Network())
        network->TradeRemoveItem(MyId(), tradePartner, itemId);
    return true;
}

void TradeManager::HandleRemoveItemInbound(uint32_t from, uint32_t itemId)
{
    if (!IsFromPartner(from))
        return;
    Acknowledge();
    ResetFinalized();
    if (const uint32_t copy = hisTradeState.FindCopyOf(itemId))
        hisTradeState.RemoveItem(copy);
}

void TradeManager::HandleSetGoldAmountOutbound(uint32_t amount)
{
    if (!tradeActive)
        return;
    ResetFinalized();
    const Player* player = LocalPlayer();
    amount = player != nullptr ? std::min(amount, player->GetCurrentMoney()) : 0;
    myTradeState.SetGoldAmount(amount);
    if (GameEngineNetworkInterface* network = Network())
        network->TradeSetGoldAmount(MyId(), tradePartner, amount);
}

void TradeManager::HandleSetGoldAmountInbound(uint32_t from, uint32_t amount)
{
    // Unchanged, it is his acknowledgement of a change of this side.
    if (!IsFromPartner(from) || amount == hisTradeState.GetGoldAmount())
        return;
    Acknowledge();
    ResetFinalized();
    hisTradeState.SetGoldAmount(amount);
}

void TradeManager::Acknowledge()
{
    if (GameEngineNetworkInterface* network = Network())
        network->TradeSetGoldAmount(MyId(), tradePartner, myTradeState.GetGoldAmount());
}

// ---- confirming and the exchange ----

void TradeManager::HandleFinalizeTradeOutbound()
{
    if (!tradeActive)
        return;
    if (GameEngineNetworkInterface* network = Network())
        network->TradeFinalize(MyId(), tradePartner);
    myTradeState.SetFinalized(true);
}

void TradeManager::HandleFinalizeTradeInbound(uint32_t from)
{
    if (IsFromPartner(from))
        hisTradeState.SetFinalized(true);
}

void TradeManager::GiveAndTake(const TradeExchange& exchange)
{
    ObjectManager& objects = ObjectManager::Instance();
    const uint32_t me = MyId();
    Traded told;
    for (const auto& [giver, taker] :
         {std::pair{&exchange.one, &exchange.other}, std::pair{&exchange.other, &exchange.one}}) {
        Player* from = objects.GetObject<Player>(giver->player);
        if (from == nullptr)
            continue;
        std::vector<std::string> names;
        for (uint32_t id : giver->items) {
            Item* item = objects.GetObject<Item>(id);
            if (item == nullptr || !from->HasItem(id))
                continue;
            names.push_back(item->GetObjectName());
            from->TakeItemFromCharacter(id);
            objects.DestroyObjectEx(item, "Project/Game/TradeManager", __LINE__);
        }
        // What one copy loses the other gains: no gold is made here.
        Player* to = objects.GetObject<Player>(taker->player);
        const uint32_t gold = to != nullptr ? std::min(giver->gold, from->GetCurrentMoney()) : 0;
        from->SubtractMoney(gold);
        if (to != nullptr)
            to->AddMoney(gold);
        if (giver->player == me) {
            told.partner = taker->player;
            told.gave = std::move(names);
            told.goldGiven = gold;
        } else if (taker->player == me) {
            told.partner = giver->player;
            told.took = std::move(names);
            told.goldTaken = gold;
            told.made = giver->made;
        }
    }
    if (told.partner == 0)
        return;
    if (traded.size() == kMostTraded)
        traded.erase(traded.begin());
    traded.push_back(std::move(told));
}

// The server carried it out on its own copies before it spoke.
void TradeManager::HandleExchangeInbound(const TradeExchange& exchange)
{
    if (gGameEngine == nullptr)
        return;
    if (!gGameEngine->IsServerOrSingle())
        GiveAndTake(exchange);
    const uint32_t me = MyId();
    const uint32_t partner = exchange.one.player == me     ? exchange.other.player
                             : exchange.other.player == me ? exchange.one.player
                                                           : 0;
    // What was offered is gone from its giver; nothing goes back to the bag.
    if (partner != 0 && tradeActive && partner == tradePartner)
        CleanUp();
}

} // namespace GAME
