/*
 * Builds a townsperson from its record table and handles everything except the dialog itself. Load
 * reads the settings and picks a controller record by role: the stub on a network client, the
 * editor controller in the level editor, and the Npc controller otherwise. LoadController turns
 * that record into a controller. InitialUpdate then loads the dialog pak, hooks the controller to
 * the NPC, records its home and front placements, and joins a herd or names the herd it leads. The
 * destructor frees every owned pak. The rest answers queries: chat partners, attraction time,
 * sheep turning speed, distance and dialog fade to the local player, and a minimap entry.
 */
#include "characters/Npc.h"

#include "ai/Controller.h"
#include "ai/ControllerBaseCharacter.h"
#include "ai/NpcHerdManager.h"
#include "characters/Player.h"
#include "core/Helpers.h"
#include "core/MathUtils.h"
#include "core/RandomUniform.h"
#include "core/Saturate.h"
#include "engine/EffectEntity.h"
#include "engine/Engine.h"
#include "engine/GraphicsAnim.h"
#include "engine/GraphicsEngine.h"
#include "engine/LoadTable.h"
#include "engine/ObjectManager.h"
#include "engine/VoidCallbackFunctor.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "game/MinimapGameNugget.h"
#include "items/Item.h"
#include "quests/DialogPak.h"

#include <algorithm>

namespace GAME {

GAME_IMPLEMENT_CLASS(Npc, Character);

namespace {

constexpr const char* kNpcStubControllerRecord =
    "Records/Controllers/Player/CharacterControllerStub.dbr";
constexpr const char* kNpcEditorControllerRecord =
    "Records/Controllers/Editor/EditorController.dbr";
constexpr const char* kNpcControllerRecord = "Records/Controllers/Npc/Npc2Controller.dbr";

// Per unit of squared distance beyond 3 units; 0 from 9 + 1 / 0.023668639 = 51.25 (7.16 units).
constexpr float kDialogFadeRate = 0.023668639f;

} // namespace

// The callback captures this and ignores its int argument; the destructor resets it explicitly
// along with the other dialog state.
Npc::Npc()
    : dialogCompleteCallback(
          std::make_unique<VoidCallbackFunctor>([this](int) { OnDialogComplete(); }))
{
    SetPathMass(5.0f);
}

Npc::~Npc()
{
    // Every pak goes through DestroyDialogPak, so a pak still shown on screen is closed before it
    // is deleted; the current, queued and playing paks are all owned here.
    DestroyDialogPak(dialogPak);
    dialogPak = nullptr;
    for (DialogPak* pak : dialogQueue)
        DestroyDialogPak(pak);
    dialogQueue.clear();
    for (DialogPak* pak : playingPaks)
        DestroyDialogPak(pak);
    playingPaks.clear();
    GraphicsEngine::Instance().UnloadAnimation(alertAnim);
    alertAnim = nullptr;
    dialogCompleteCallback.reset();
    // The marks hang on the NPC and go with it; one already gone has let go of us.
    const std::vector<Entity*>& children = GetAttachedChildren();
    auto attached = [&children](const Entity* effect) {
        return effect != nullptr &&
               std::find(children.begin(), children.end(), effect) != children.end();
    };
    if (attached(punctuationEffect))
        DetachPunctuation();
    if (attached(illuminationEffect))
        DetachIllumination();
}

void Npc::Load(const LoadTable& table)
{
    Character::Load(table);
    messageFileName = table.GetString("messageFileName", "NoFile");
    messageScrollRate = table.GetFloat("messageScrollRate", 1.0f);
    messageDialogTag = table.GetString("messageDialogTag", "");
    aiType = table.GetString("AIType", "");
    GraphicsEngine& graphics = GraphicsEngine::Instance();
    // The previous alert animation is released before the new one is loaded, so loading a second
    // table does not keep two. A missing key falls back to the engine's default animation name.
    graphics.UnloadAnimation(alertAnim);
    alertAnim =
        LoadAnimation(table.GetString("alertAnim", graphics.GetDefaultAnimation()->GetName()));
    alertAnimSpeed = table.GetFloat("alertAnimSpeed", 1.0f);
    // Fixed rather than read from the table.
    illuminationRecord = "Records/Effects/EnvironmentFX/NPCEffect.dbr";
    availableForConversations = table.GetBool("isAvailableForConversations", true);
    includeInMap = table.GetBool("IncludeInMap", false);
    inHerd = table.GetBool("isInHerd", false);
    herderFor = table.GetString("isHerderFor", "");
    npcAttractor = table.GetBool("isNpcAttractor", false);
    // A non-attractor keeps whatever attraction times it already had.
    if (npcAttractor) {
        attractionTimeMin = table.GetInt("attractionTimeMin", 3);
        attractionTimeMax = table.GetInt("attractionTimeMax", 4);
    }
    canBeAttracted = table.GetBool("canBeAttracted", true);
    dialogPakRecord = table.GetString("dialogPak", "");

    // LoadController consumes controllerRecord, so the record is set just before the call.
    if (gEngine->IsNetworkClient()) {
        controllerRecord = kNpcStubControllerRecord;
        SetIsControllingCharacter(false);
    } else {
        controllerRecord =
            gEngine->IsLevelEditor() ? kNpcEditorControllerRecord : kNpcControllerRecord;
        SetIsControllingCharacter(true);
    }
    LoadController();
}

// On failure the controller id is left unchanged, but the record is cleared either way.
void Npc::LoadController()
{
    auto* controller =
        ObjectManager::Instance().CreateObjectFromFile<ControllerBaseCharacter>(controllerRecord);
    if (controller != nullptr)
        SetControllerId(controller->GetObjectId());
    controllerRecord.clear();
}

void Npc::SetController(const std::string& recordName)
{
    // On a network client the server thinks for every townsperson: its stub, which plays what
    // the server sends, stays.
    if (gEngine->IsLevelEditor() || gEngine->IsNetworkClient())
        return;
    // SetControllerId destroys the controller it replaces.
    SetControllerId(0);
    // The controller id was cleared just above, so a failed load leaves the NPC without a
    // controller.
    controllerRecord = recordName;
    LoadController();
    // A herd swaps controllers after the townsperson started: the new one must drive it too.
    if (auto* controller = ObjectManager::Instance().GetObject<Controller>(controllerId))
        controller->AttachParent(GetObjectId());
    skillManager.SetAsControllingManager();
}

void Npc::InitialUpdate()
{
    // The dialog is loaded before the controller attaches and before the base update runs, and
    // never in the level editor.
    if (!gEngine->IsLevelEditor() && !dialogPakRecord.empty())
        Dialog_ReplaceStatic(dialogPakRecord.c_str(), nullptr, false);
    if (auto* controller = ObjectManager::Instance().GetObject<Controller>(controllerId))
        controller->AttachParent(GetObjectId());
    RestorePlayerInteractionState();
    Character::InitialUpdate();

    // The front placement is 2 units ahead along the facing within the region. For example, origin
    // (10,0,5) facing (0,0,1) gives (10,0,7).
    homePlacement = GetCoords();
    frontPlacement = homePlacement;
    Coords placement = frontPlacement.GetRegionCoords();
    placement.origin += placement.forward * 2.0f;
    frontPlacement.SetRegionCoords(placement);

    // Joining a herd takes precedence: an NPC in a herd never registers as a herder.
    if (inHerd)
        NpcHerdManager::Get().AddToHerd(GetObjectName(), GetObjectId());
    else if (!herderFor.empty())
        NpcHerdManager::Get().SetHerdHerder(herderFor, GetObjectId());
}

void Npc::OnPlayerInteract(uint32_t playerId, bool /*flag1*/, bool /*flag2*/)
{
    // Conversation always comes first. The item is dropped only if a record is stored for this
    // player id and the local player does not already hold it. The record stays, so later
    // interactions drop it again if the item is gone.
    Converse(playerId);
    const auto found = dispenseItems.find(playerId);
    if (found == dispenseItems.end() || found->second.empty())
        return;
    const Player* player = GetLocalPlayer();
    if (player == nullptr || player->HasItem(found->second))
        return;
    if (Item* item = ObjectManager::Instance().CreateObjectFromFile<Item>(found->second))
        DropItem(item, 0.5f, 0.5f);
}

void Npc::SetDispenseItem(uint32_t playerId, const std::string& itemRecord)
{
    // A second call for the same player replaces the earlier record.
    dispenseItems[playerId] = itemRecord;
}

Player* Npc::GetLocalPlayer()
{
    return gGameEngine != nullptr ? gGameEngine->GetMainPlayer() : nullptr;
}

bool Npc::ShouldLoadLoot() const
{
    return !gEngine->IsNetworkClient();
}

bool Npc::IsOfInterest() const
{
    return HasDialog() || IsBoatMasterForLocalPlayer();
}

bool Npc::IsAvailableForConversations() const
{
    // The cooldown counts down in UpdateSelf, so any value below 1 means it has run out.
    return availableForConversations && !inSidelineConversation && conversationCoolDown < 1;
}

// Social targets.

bool Npc::WillYouChat(uint32_t otherId)
{
    // Always accepts, and does not skip duplicates the way AddSocialTarget does.
    socialTargets.push_back(otherId);
    return true;
}

uint32_t Npc::GetSocialTarget() const
{
    // The front is the oldest partner; OnDialogComplete removes from the front too.
    return socialTargets.empty() ? 0 : socialTargets.front();
}

void Npc::AddSocialTarget(uint32_t id)
{
    if (std::find(socialTargets.begin(), socialTargets.end(), id) == socialTargets.end())
        socialTargets.push_back(id);
}

void Npc::DeleteSocialTarget(uint32_t id)
{
    const auto found = std::find(socialTargets.begin(), socialTargets.end(), id);
    // Only the first match is removed, so a duplicate added by WillYouChat stays.
    if (found != socialTargets.end())
        socialTargets.erase(found);
}

bool Npc::IsChattingWithPlayer(uint32_t playerId) const
{
    return std::find(socialTargets.begin(), socialTargets.end(), playerId) != socialTargets.end();
}

// Herds and attraction.

bool Npc::CanBeAttracted() const
{
    // While the ignore timer is positive the flag is overridden; UpdateSelf runs the timer down.
    return ignoreAttractionTime > 0 ? false : canBeAttracted;
}

int32_t Npc::GetAttractionTime() const
{
    if (!npcAttractor)
        return 0;
    // Seconds become milliseconds: the defaults 3 and 4 draw a value between 3000 and 4000.
    return GameEngine::Get().GetRandomGen().IGenerate(SaturateToInt(attractionTimeMin * 1000.0),
                                                      SaturateToInt(attractionTimeMax * 1000.0));
}

// Queries.

float Npc::GetMinRotationSpeed() const
{
    // Sheep turn in proportion to their speed. A motion length of 2 gives a minimum of 1.5 here
    // and a maximum of 4.5 below.
    if (pathGenerationStyle == CharacterPathGeneration_Sheep)
        return GetMotion().Length() * 0.25f * 3.0f;
    return Character::GetMinRotationSpeed();
}

float Npc::GetMaxRotationSpeed() const
{
    if (pathGenerationStyle == CharacterPathGeneration_Sheep)
        return GetMotion().Length() * 0.25f * 9.0f;
    return Character::GetMaxRotationSpeed();
}

namespace {

// Infinite without a player or a common frame.
float SquaredDistanceToPlayer(const Npc& npc, const Player& player)
{
    const World* world = gEngine->GetWorld();
    // Without a world the distance is infinite, so the fade becomes 0 and GetDistanceToPlayer
    // returns infinity.
    if (world == nullptr)
        return gPositiveInfinity;
    return world->GetDistanceSquared(player.GetCoords().GetPosition(),
                                     npc.GetCoords().GetPosition());
}

} // namespace

float Npc::GetDistanceToPlayer() const
{
    const Player* player = GetLocalPlayer();
    // Without a player the distance is 0, unlike GetDialogFade, which also returns 0 in that case
    // but means silence.
    return player != nullptr ? Sqrt(SquaredDistanceToPlayer(*this, *player)) : 0.0f;
}

float Npc::GetDialogFade() const
{
    const Player* player = GetLocalPlayer();
    if (player == nullptr)
        return 0.0f;
    const float squared = SquaredDistanceToPlayer(*this, *player);
    // A squared distance of 9 or less clamps to 1. At 30.125, (30.125 − 9) × 0.023668639 gives
    // 0.5. From 51.25 onward the result is 0.
    return Clamp(1.0f - (squared - 9.0f) * kDialogFadeRate, 0.0f, 1.0f);
}

bool Npc::IncludeInMap() const
{
    return includeInMap && GetVisibility();
}

void Npc::AppendDetailMapData(std::vector<MinimapGameNugget>& list) const
{
    if (!IncludeInMap())
        return;
    MinimapGameNugget nugget;
    nugget.type = 2;
    nugget.text = GetGameDescription(false);
    nugget.position = GetCoords().GetPosition();
    // The minimap facing is the region-space forward vector, not a world direction.
    nugget.facing = GetCoords().GetRegionCoords().forward;
    list.push_back(std::move(nugget));
}

} // namespace GAME
