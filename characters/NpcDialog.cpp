/*
 * Runs a townsperson's dialog each frame and on request. UpdateSelf runs the base update, then
 * Update_Dialog, counts down the cooldown, attraction and alert timers, and turns the head mark
 * toward the camera. Converse either offers a boat passage or, when the NPC is free, sends the
 * conversation event; for the local player it also moves the next queued pak to playingPaks and
 * shows the current pak. Quests set the current pak through Dialog_ReplaceStatic and set the marks
 * through Dialog_Illuminate and Dialog_Deluminate. AttachPunctuation keeps one head mark keyed by
 * its record name, and AttachIllumination keeps one glow.
 */
#include "characters/Npc.h"

#include "ai/ControllerBaseCharacter.h"
#include "characters/LongIdleAction.h"
#include "characters/Player.h"
#include "core/GameEvents.h"
#include "core/MathUtils.h"
#include "core/Saturate.h"
#include "engine/EffectEntity.h"
#include "engine/Engine.h"
#include "engine/EventManager.h"
#include "engine/ObjectManager.h"
#include "engine/Region.h"
#include "engine/VoidCallbackFunctor.h"
#include "engine/World.h"
#include "game/ActivityManager.h"
#include "game/GameEngine.h"
#include "game/GameUIInterface.h"
#include "game/TeleportConfirmActivity.h"
#include "quests/Action_IlluminateNpc.h"
#include "quests/Action_UpdateNPCDialog.h"
#include "quests/Dialog.h"
#include "quests/NpcDialogPak.h"
#include "quests/QuestRepository.h"
#include "world/GameCamera.h"

#include <cmath>

namespace GAME {

namespace {

constexpr const char* kNpcDialogSource = "Project/Game/Npc";
constexpr const char* kQuestion01 = "Records/Effects/ObjectEffects/Question01.dbr";
constexpr const char* kQuestion03 = "Records/Effects/ObjectEffects/Question03.dbr";
constexpr const char* kExclaimation02 = "Records/Effects/ObjectEffects/Exclaimation02.dbr";
constexpr const char* kExclaimation03 = "Records/Effects/ObjectEffects/Exclaimation03.dbr";

// Timers run down by whatever the frame hands them, without wrapping.
int32_t RunDown(int32_t timer, int32_t elapsedMs)
{
    // Subtracting in double and saturating keeps a large elapsed time from wrapping. For example,
    // 100 minus 250 gives −150, and callers treat anything below 1 as expired.
    return SaturateToInt(static_cast<double>(timer) - elapsedMs);
}

// Detaches and destroys the effect, then nulls the caller's pointer; a null effect is a no-op.
void DestroyEffect(Entity& owner, EffectEntity*& effect)
{
    if (effect == nullptr)
        return;
    owner.Detach(effect);
    ObjectManager::Instance().DestroyObjectEx(effect, kNpcDialogSource, __LINE__);
    effect = nullptr;
}

} // namespace

void Npc::UpdateSelf(int32_t elapsedMs)
{
    Character::UpdateSelf(elapsedMs);
    Update_Dialog(elapsedMs);
    // Only positive timers run, so an expired timer stays where it stopped.
    if (conversationCoolDown > 0)
        conversationCoolDown = RunDown(conversationCoolDown, elapsedMs);
    if (ignoreAttractionTime > 0)
        ignoreAttractionTime = RunDown(ignoreAttractionTime, elapsedMs);
    // Nothing in the dialog reads the alert; it only lasts its time.
    if (alerted) {
        alertTimer = RunDown(alertTimer, elapsedMs);
        if (alertTimer < 1) {
            alertTimer = 0;
            alerted = false;
        }
    }
    // The mark is turned only when it exists and the camera's position can be expressed in the
    // NPC's region.
    if (punctuationEffect == nullptr)
        return;
    if (gGameEngine == nullptr)
        return;
    const WorldCoords& camera = gGameEngine->GetCamera().GetCoords();
    Vec3 toCamera;
    if (!camera.HasRegion() ||
        !camera.GetPosition().GetPositionInRegion(GetCoords().GetRegionId(), toCamera))
        return;
    // Both vectors are flattened onto the horizontal plane, so the turn is only about the vertical
    // axis.
    toCamera = toCamera - GetCoords().GetRegionCoords().origin;
    toCamera.y = 0.0f;
    Vec3 forward = GetCoords().GetRegionCoords().forward;
    forward.y = 0.0f;
    toCamera = toCamera.Unit();
    forward = forward.Unit();
    // Clamping keeps rounding from pushing the dot product outside the domain of acos. The sign of
    // the cross product's y component picks the turning direction.
    float angle = std::acos(Clamp(Dot(toCamera, forward), -1.0f, 1.0f));
    if (Cross(toCamera, forward).y > 0.0f)
        angle = -angle;
    // Each frame the mark is attached again to the "Head" bone, 3 units up, rotated to face the
    // camera.
    Coords placement = Coords::RotationAboutAxis(angle, Vec3(0.0f, 1.0f, 0.0f));
    placement.origin = Vec3(0.0f, 3.0f, 0.0f);
    Attach(punctuationEffect, placement, "Head");
}

void Npc::Update_Dialog(int32_t elapsedMs)
{
    // dialogTimer starts at −1, meaning no timer; Converse sets it to the short greeting time.
    // When it expires, a default-type NPC gets its question mark back and the pak's round trips
    // reset.
    if (dialogTimer > 0) {
        dialogTimer = RunDown(dialogTimer, elapsedMs);
        if (dialogTimer < 1) {
            dialogTimer = 0;
            if (dialogPak != nullptr) {
                if (dialogType == DialogType_Default)
                    AttachPunctuation(kQuestion01);
                dialogPak->ResetRoundTrips();
            }
        }
    }
    if (dialogPak == nullptr || !dialogPak->IsInUse())
        return;
    const Player* player = GetLocalPlayer();
    const World* world = gEngine->GetWorld();
    if (player == nullptr || world == nullptr)
        return;
    const float reach = dialogPak->GetResetDistance();
    // Squared distances are compared: a reset distance of 10 means the round trips reset once the
    // player is more than 100 squared units away.
    if (world->GetDistanceSquared(player->GetCoords().GetPosition(), GetCoords().GetPosition()) >
        reach * reach)
        dialogPak->ResetRoundTrips();
}

void Npc::Converse(uint32_t talkerId)
{
    Player* player = GetLocalPlayer();
    const bool localTalker = player != nullptr && talkerId == player->GetObjectId();
    BoatMasterData boat;
    // The boat offer takes precedence over dialog and returns before the cooldown is set. If no
    // region contains the point, nothing happens.
    if (localTalker && player->GetBoatMaster(GetObjectName(), boat)) {
        const Vec3 point(static_cast<float>(boat.x), static_cast<float>(boat.y),
                         static_cast<float>(boat.z));
        const World* world = gEngine->GetWorld();
        const Region* region = world != nullptr ? world->GetRegionContainingPoint(point) : nullptr;
        if (region != nullptr) {
            auto* activity = new TeleportConfirmActivity();
            activity->SetRequest(boat.tag,
                                 WorldVec3(region->GetId(), region->GetRelativePosition(point)));
            ActivityManager::Get().InstallActivity(activity);
        }
        return;
    }
    if (!IsAvailableForConversations())
        return;

    // The cooldown is set before any work, so IsAvailableForConversations stays false for 1000 ms.
    conversationCoolDown = kConversationCoolDown;
    GameUIInterface* ui = gGameEngine != nullptr ? gGameEngine->GetUI() : nullptr;
    bool queryAnsweredFalse = false;
    // Delayed quest actions are switched on only for the local player when a pak exists. They stay
    // on if the UI query answers false; otherwise they are switched off at the end, even when they
    // were never switched on.
    if (localTalker && dialogPak != nullptr) {
        QuestRepository::Get().EnableDelayedActions(true);
        queryAnsweredFalse = ui != nullptr && !ui->QueryNpcConversation(GetObjectId());
    }

    // Sent for every talker that gets this far, local or not.
    SendConversationBegin(talkerId);

    if (!localTalker)
        return;
    // The popped pak goes to playingPaks, not to dialogPak; OnDialogComplete frees the playing
    // paks one at a time.
    if (DialogPak* next = Dialog_Pop())
        playingPaks.push_back(next);
    if (dialogPak != nullptr) {
        if (ui != nullptr)
            ui->ShowNpcDialog(GetObjectId(), talkerId, dialogPak);
        Dialog_Deluminate();
        // Seconds become milliseconds: a 2.5 s greeting gives 2500, after which Update_Dialog
        // restores the mark.
        dialogTimer = SaturateToInt(dialogPak->GetShortGreetingTime() * 1000.0);
        if (updateDialogAction != nullptr)
            updateDialogAction->SetNoPrimaryDialog(true);
    }
    if (!queryAnsweredFalse)
        QuestRepository::Get().EnableDelayedActions(false);
}

void Npc::SendConversationBegin(uint32_t talkerId) const
{
    GameEvent_GenericEntity event;
    event.objectName = GetObjectName();
    // The name is the NPC's, but the id is the talker's.
    event.objectId = talkerId;
    EventManager::Instance().Send("GameEvent_ConversationBegin", event);
}

void Npc::Dialog_TriggerAlert(uint32_t characterId)
{
    if (ObjectManager::Instance().GetObject<Character>(characterId) == nullptr)
        return;
    // The alert needs an existing character, hands the controller a LongIdleAction, and, unlike
    // ConversationBegin, sends the NPC's own id.
    if (auto* controller =
            ObjectManager::Instance().GetObject<ControllerBaseCharacter>(controllerId))
        controller->HandleAction(new LongIdleAction(GetObjectId()));
    GameEvent_GenericEntity event;
    event.objectName = GetObjectName();
    event.objectId = GetObjectId();
    EventManager::Instance().Send("GameEvent_ConversationAlert", event);
    alerted = true;
    alertTimer = kAlertTime;
}

// The queue.

void Npc::Dialog_Push(DialogPak* pak)
{
    // Push puts a pak next in line and Append puts it last. With [A], pushing B gives [B,A],
    // appending C gives [B,A,C], and Dialog_Pop then returns B.
    if (pak != nullptr)
        dialogQueue.insert(dialogQueue.begin(), pak);
}

void Npc::Dialog_Push(const std::string& recordName)
{
    Dialog_Push(NpcDialogPak::Spawn(recordName));
}

void Npc::Dialog_Append(DialogPak* pak)
{
    if (pak != nullptr)
        dialogQueue.push_back(pak);
}

void Npc::Dialog_Append(const std::string& recordName)
{
    Dialog_Append(NpcDialogPak::Spawn(recordName));
}

DialogPak* Npc::Dialog_Pop()
{
    if (dialogQueue.empty())
        return nullptr;
    DialogPak* front = dialogQueue.front();
    dialogQueue.erase(dialogQueue.begin());
    return front;
}

void Npc::OnDialogComplete()
{
    // Chat partners are served first; a playing pak is freed only when no partner is left, and
    // only one per call.
    if (!socialTargets.empty()) {
        socialTargets.erase(socialTargets.begin());
    } else if (!playingPaks.empty()) {
        DialogPak* done = playingPaks.front();
        playingPaks.erase(playingPaks.begin());
        DestroyDialogPak(done);
    }
}

void Npc::DestroyDialogPak(DialogPak* pak)
{
    if (pak == nullptr)
        return;
    // Closed first, so the screen never holds a deleted pak.
    GameUIInterface* ui = gGameEngine != nullptr ? gGameEngine->GetUI() : nullptr;
    if (ui != nullptr && ui->IsShowingNpcDialog(pak))
        ui->CloseNpcDialog();
    delete pak;
}

void Npc::DestroyFunctor(VoidCallbackFunctor* functor)
{
    delete functor;
}

// What quests say.

void Npc::Dialog_ReplaceStatic(const char* fileName, Action_UpdateNPCDialog* action, bool played)
{
    // A boat master ignores quest dialog entirely, including recording the action.
    if (IsBoatMasterForLocalPlayer())
        return;
    SetPlayerNpcDialog(action);
    NpcDialogPak* pak =
        fileName != nullptr && *fileName != '\0' ? NpcDialogPak::Spawn(fileName) : nullptr;
    saveStateWanted = true;
    // The field is cleared before the old pak is destroyed, so dialogPak never points at a deleted
    // pak while the UI closes it.
    DialogPak* old = dialogPak;
    dialogPak = nullptr;
    DestroyDialogPak(old);
    if (pak != nullptr) {
        dialogPak = pak;
        // A default-type NPC gets Question01; any other type gets Exclaimation03, but only when no
        // illumination action is pending or the dialog was already played. Otherwise the current
        // mark stays.
        if (dialogType == DialogType_Default || illuminateAction == nullptr || played)
            AttachPunctuation(dialogType == DialogType_Default ? kQuestion01 : kExclaimation03);
        if (played) {
            if (Dialog* primary = pak->GetPrimaryDialog())
                primary->SetHasBeenPlayed(true);
        }
    } else {
        // Without a new pak the old one is still destroyed, and the mark goes with it.
        DetachPunctuation();
    }
    // Set last, even when the action is null.
    updateDialogAction = action;
}

void Npc::Dialog_Illuminate(Action_IlluminateNpc* action)
{
    // The action is passed on before the null check.
    SetPlayerNpcIllumination(action);
    if (action == nullptr)
        return;
    if (action->IsDeluminate()) {
        Dialog_Deluminate();
        return;
    }
    saveStateWanted = true;
    illuminateAction = action;
    DetachPunctuation();
    // Any other type leaves no mark, since the old one was just detached.
    switch (action->GetType()) {
    case 1:
        AttachPunctuation(kExclaimation02);
        break;
    case 2:
        AttachPunctuation(kQuestion01);
        break;
    case 3:
        AttachIllumination(illuminationRecord.c_str());
        break;
    default:
        break;
    }
}

void Npc::Dialog_Deluminate()
{
    saveStateWanted = true;
    // A reallocation type or an unknown type leaves the mark unchanged.
    switch (dialogType) {
    case DialogType_Exclamation:
        AttachPunctuation(kExclaimation03);
        break;
    case DialogType_Question:
    case DialogType_Default:
        AttachPunctuation(kQuestion03);
        break;
    case DialogType_Illumination:
        DetachIllumination();
        break;
    default:
        break;
    }
    if (illuminateAction != nullptr) {
        illuminateAction->SetDeluminate();
        illuminateAction = nullptr;
    }
}

// Marks and glow.

void Npc::AttachPunctuation(const char* name)
{
    // Asking for the current record again does nothing. The name is stored even if creation fails,
    // so a later request for the same name is also ignored until DetachPunctuation clears it.
    if (name == nullptr || punctuationRecord == name)
        return;
    DetachPunctuation();
    punctuationRecord = name;
    punctuationEffect = ObjectManager::Instance().CreateObjectFromFile<EffectEntity>(name);
    if (punctuationEffect != nullptr)
        Attach(punctuationEffect, Coords::Identity(), "Head");
}

void Npc::DetachPunctuation()
{
    DestroyEffect(*this, punctuationEffect);
    punctuationRecord.clear();
}

void Npc::AttachIllumination(const char* name)
{
    // A second glow is ignored until DetachIllumination clears the first.
    if (illuminationEffect != nullptr || name == nullptr)
        return;
    illuminationEffect = ObjectManager::Instance().CreateObjectFromFile<EffectEntity>(name);
    if (illuminationEffect == nullptr)
        return;
    // The glow is attached at the identity placement with no bone name.
    Attach(illuminationEffect, Coords::Identity(), static_cast<const char*>(nullptr));
    illuminationEffect->StartEmitting();
}

void Npc::DetachIllumination()
{
    // Emission is stopped before the effect is detached and destroyed.
    if (illuminationEffect != nullptr)
        illuminationEffect->StopEmitting();
    DestroyEffect(*this, illuminationEffect);
}

} // namespace GAME
