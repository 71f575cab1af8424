/*
 * Turns one script order into a call on the player controller or the hot-slot bar, passing it the
 * order's target and point. Clicks are remembered so that, while a Hold is in force, Repeat can
 * send the same click again. Hold and Release only change local state. Quest and trade orders are
 * not handled here.
 */
#include "host/route/HeroMouse.h"

#include "ai/ControllerPlayer.h"
#include "characters/Player.h"
#include "engine/WorldVec3.h"
#include "host/route/OrderScript.h"
#include "items/PlayerHotSlotCtrl.h"

namespace GAME {

bool HeroMouse::Give(const ScriptOrder& order, Player& hero, ControllerPlayer& controller,
                     uint32_t target, const WorldVec3& point)
{
    switch (order.kind) {
    case ScriptOrder::Kind::Click:
    case ScriptOrder::Kind::ClickOn:
    case ScriptOrder::Kind::Right:
        // Click and ClickOn are primary clicks and Right is the secondary one. The choice, target
        // and region x/z are kept for Repeat and the getters.
        lastPrimary = order.kind != ScriptOrder::Kind::Right;
        lastTarget = target;
        lastX = point.GetRegionPosition().x;
        lastZ = point.GetRegionPosition().z;
        hasLastClick = true;
        return controller.HandleActionFromMouse(lastPrimary, false, false, false, point, target);
    case ScriptOrder::Kind::Hold:
        // Hold and Release only set the flag IsRepeating reads. They send nothing to the
        // controller and answer false.
        held = true;
        return false;
    case ScriptOrder::Kind::Release:
        held = false;
        return false;
    case ScriptOrder::Kind::Slot:
        hero.GetPlayerHotSlotCtrl().ActivateHotSlot(order.slot);
        // The answer is the slot's state after activation, not a result of ActivateHotSlot.
        return hero.GetPlayerHotSlotCtrl().IsHotSlotActive(order.slot);
    case ScriptOrder::Kind::Pet:
        return controller.HandlePetAction(hero, false, false, point, target);
    case ScriptOrder::Kind::Quest:
    case ScriptOrder::Kind::Buy:
    case ScriptOrder::Kind::Sell:
        // Quest orders go to the named character and trades to the merchant's market, not
        // through the mouse.
        return false;
    }
    // Reached only for a kind value outside the listed cases.
    return false;
}

void HeroMouse::Repeat(ControllerPlayer& controller, const WorldVec3& point) const
{
    uint32_t target = lastTarget;
    // A local copy is passed as the target, so this const method leaves lastTarget as it was. The
    // fourth argument, true here and false in Give, marks the click as a held repeat.
    controller.HandleActionFromMouse(lastPrimary, false, false, true, point, target);
}

} // namespace GAME
