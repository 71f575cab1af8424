/*
 * Sells the player's items to an open market through the game engine's sale requests. Each sold
 * item is either removed at once or, while the market client awaits the server's verdict, left for
 * that verdict to remove. The held-item sale goes through a cursor hand, so it takes the same path
 * as a sale made by hand. The return helper puts back an item that sits outside both the bags and
 * the body.
 */
#include "items/MarketQuickSale.h"

#include "ai/ControllerPlayer.h"
#include "characters/Player.h"
#include "game/GameEngine.h"
#include "items/CursorHandlerItemMove.h"
#include "items/EquipmentCtrl.h"
#include "items/MarketClient.h"
#include "items/PlayerInventoryCtrl.h"

namespace GAME {

namespace {

bool IsInBag(const PlayerInventoryCtrl& bag, uint32_t itemId)
{
    for (uint32_t sack = 0; sack < bag.GetNumberOfSacks(); ++sack) {
        if (bag.GetSack(static_cast<int32_t>(sack))->HasItem(itemId))
            return true;
    }
    return false;
}

// A sale awaiting the server's word takes the item on every machine when it comes.
void LetSoldItemGo(uint32_t marketId, uint32_t itemId, ControllerCharacter& controller)
{
    const MarketClient* market = GameEngine::Get().GetMarketClient(marketId);
    // A missing market client counts as no awaited sale, so the item leaves now.
    if (market == nullptr || !market->IsSaleAwaited(itemId))
        controller.SendRemoveItemFromInventory(itemId);
}

} // namespace

bool SellCarriedItemsToMarket(uint32_t marketId, uint32_t itemId,
                              std::vector<uint32_t>& hiddenPotions, ControllerCharacter& controller)
{
    GameEngine& game = GameEngine::Get();
    if (!game.PlayerSaleRequest(marketId, itemId, false))
        return false;
    LetSoldItemGo(marketId, itemId, controller);
    for (uint32_t potion : hiddenPotions) {
        if (game.PlayerSaleRequest(marketId, potion, true))
            LetSoldItemGo(marketId, potion, controller);
    }
    hiddenPotions.clear();
    return true;
}

uint32_t SellHeldItemToMarket(uint32_t marketId, uint32_t itemId)
{
    GameEngine& game = GameEngine::Get();
    Player* player = game.GetMainPlayer();
    ControllerPlayer* controller = player != nullptr ? player->GetControllerPlayer() : nullptr;
    const MarketClient* market = game.GetMarketClient(marketId);
    if (controller == nullptr || market == nullptr || !player->HasItem(itemId) ||
        market->GetSalePrice(itemId) == 0)
        return 0;
    CursorHandlerItemMove hand;
    hand.SetPlayer(player);
    hand.SetMarketId(marketId);
    if (IsInBag(controller->GetInventoryCtrl(), itemId))
        hand.SetId(itemId);
    else if (controller->GetEquipmentCtrl().HasItem(itemId))
        hand.SetEquipId(EquipmentCtrlLocation_None, itemId);
    else
        return 0;
    // The item plus its hidden potions, counted before the hand acts: a potion with two hidden
    // behind it counts 3.
    const auto items = static_cast<uint32_t>(1 + hand.GetHiddenPotions().size());
    return hand.PrimaryMarketActivate() ? items : 0;
}

void ReturnUnsoldItem(uint32_t itemId)
{
    Player* player = GameEngine::Get().GetMainPlayer();
    ControllerPlayer* controller = player != nullptr ? player->GetControllerPlayer() : nullptr;
    // Only an item he still owns that sits in no bag sack and is not worn, such as one left on the
    // cursor, is handed back.
    if (controller == nullptr || !player->HasItem(itemId) ||
        IsInBag(controller->GetInventoryCtrl(), itemId) ||
        controller->GetEquipmentCtrl().HasItem(itemId))
        return;
    controller->GiveItemToPlayer(itemId);
}

} // namespace GAME
