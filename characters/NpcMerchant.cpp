/*
 * Keeps a market for one merchant NPC. Load reads the market name for the current difficulty, the
 * merchant type and its tag. While the merchant is in a level, a market client exists under his
 * object id. Each frame he drops customers who have left his reach and picks his dialog selection.
 * A player's interaction starts a conversation, records the player as a customer and sends the
 * market activation event. WhyNotTrading is the one check for why a trade is refused.
 */
#include "characters/NpcMerchant.h"

#include "characters/Player.h"
#include "core/GameEvents.h"
#include "core/Saturate.h"
#include "engine/Engine.h"
#include "engine/EventManager.h"
#include "engine/LoadTable.h"
#include "engine/LocalizationManager.h"
#include "engine/ObjectManager.h"
#include "engine/SoundManager.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "game/MinimapGameNugget.h"
#include "quests/MerchantDialogPak.h"

#include <strings.h>
#include <vector>

namespace GAME {

GAME_IMPLEMENT_CLASS(NpcMerchant, Npc);

namespace {

// The minimap nugget type that AppendDetailMapData gives each merchant's entry.
constexpr uint32_t kMerchantMapKind = 7;

// Picks the shield effect record for the type. Every type other than Mage or Melee, Generic
// included, gets the general record.
const char* PunctuationRecord(MarketMerchantType type)
{
    switch (type) {
    case MarketMerchantType_Mage:
        return "Records/Effects/ObjectEffects/ShieldMage01.dbr";
    case MarketMerchantType_Melee:
        return "Records/Effects/ObjectEffects/ShieldMelee01.dbr";
    default:
        return "Records/Effects/ObjectEffects/ShieldGeneral01.dbr";
    }
}

// The match is exact and case-sensitive, so "mage" or an unknown text gives Generic.
MarketMerchantType ResolveMerchantType(const std::string& text)
{
    if (text == "Mage")
        return MarketMerchantType_Mage;
    if (text == "Melee")
        return MarketMerchantType_Melee;
    return MarketMerchantType_Generic;
}

} // namespace

NpcMerchant::~NpcMerchant()
{
    // The world lets go of us only after this part of the merchant is gone.
    if (IsInWorld() && gGameEngine != nullptr)
        gGameEngine->DestroyMarketClient(GetObjectId());
}

void NpcMerchant::Load(const LoadTable& table)
{
    // The difficulty picks which entry of the per-difficulty marketFileName array is read. With no
    // game engine, entry 0 is used.
    const size_t difficulty =
        gGameEngine != nullptr ? static_cast<size_t>(gGameEngine->GetGameDifficulty()) : 0;
    marketName = table.GetStringAt("marketFileName", difficulty, "");
    merchantType = ResolveMerchantType(table.GetString("merchantType", "Generic"));
    merchantTypeTag = table.GetString("merchantTypeTag", "");
    // The merchant's own fields are read before Npc::Load.
    Npc::Load(table);
    if (!gEngine->IsLevelEditor())
        AttachPunctuation(PunctuationRecord(merchantType));
    const std::string language = gEngine->GetOptions().GetValue("language", "english");
    // Voice stays on only for English, compared without case, so "English" keeps it and any other
    // language turns it off.
    if (strcasecmp(language.c_str(), "english") != 0)
        voice = false;
}

void NpcMerchant::OnAddToLevel(World* level)
{
    Npc::OnAddToLevel(level);
    if (gGameEngine != nullptr)
        gGameEngine->CreateMarketClient(GetObjectId());
}

void NpcMerchant::OnRemoveFromLevel(World* level)
{
    Npc::OnRemoveFromLevel(level);
    if (gGameEngine != nullptr)
        gGameEngine->DestroyMarketClient(GetObjectId());
}

void NpcMerchant::UpdateSelf(int32_t elapsedMs)
{
    Npc::UpdateSelf(elapsedMs);
    // Nothing else lets a customer go: a merchant who kept one for ever would chat for ever and
    // his market would never refresh.
    UpdateSocialTargetList();
    // The latch is taken after pruning, so a customer who left this frame no longer counts as
    // chatting.
    chattingLatch = IsChatting();
    // A positive timer selects the short dialog and exactly zero selects the long one. A negative
    // timer changes nothing.
    if (dialogTimer > 0)
        Dialog_Short();
    else if (dialogTimer == 0)
        Dialog_Long();
}

void NpcMerchant::UpdateSocialTargetList()
{
    // Copied: each one forgotten leaves the list.
    const std::vector<uint32_t> targets = socialTargets;
    for (const uint32_t id : targets) {
        const auto* other = ObjectManager::Instance().GetObject<Character>(id);
        if (other == nullptr || !other->IsAlive() || !IsWithinReach(*other))
            DeleteSocialTarget(id);
    }
}

bool NpcMerchant::IsWithinReach(const Character& character) const
{
    const World* world = gEngine->GetWorld();
    // Unrelated regions lie infinitely far apart.
    return world != nullptr &&
           world->GetDistance(GetCoords().GetPosition(), character.GetCoords().GetPosition()) <=
               kMarketReach;
}

// The checks run in a fixed order, so a dead customer reports Dead even when the merchant is null.
NpcMerchant::TradeBar NpcMerchant::WhyNotTrading(const NpcMerchant* merchant,
                                                 const Character& customer)
{
    if (!customer.IsAlive())
        return TradeBar::Dead;
    if (merchant == nullptr)
        return TradeBar::NoMerchant;
    if (!merchant->IsWithinReach(customer))
        return TradeBar::Afar;
    if (!merchant->IsChattingWithPlayer(customer.GetObjectId()))
        return TradeBar::Unspoken;
    return TradeBar::None;
}

void NpcMerchant::AppendDetailMapData(std::vector<MinimapGameNugget>& list) const
{
    MinimapGameNugget nugget;
    nugget.type = kMerchantMapKind;
    nugget.text = GetGameDescription(false);
    nugget.position = GetCoords().GetPosition();
    nugget.facing = GetCoords().GetRegionCoords().forward;
    list.push_back(std::move(nugget));
}

void NpcMerchant::OnPlayerInteract(uint32_t playerId, bool /*flag1*/, bool /*flag2*/)
{
    // The conversation starts before the player is added as a customer, and the event carries both
    // object ids.
    Converse(playerId);
    AddSocialTarget(playerId);
    GameEvent_ActivateNPCMarket event;
    event.merchantId = GetObjectId();
    event.playerId = playerId;
    EventManager::Instance().Send("GameEvent_ActivateNPCMarket", event);
}

void NpcMerchant::Converse(uint32_t talkerId)
{
    // Talking to trade is talking all the same: a quest step waiting on him is done by it.
    SendConversationBegin(talkerId);
    const Player* local = GetLocalPlayer();
    // Only the local player's own conversation plays the voice and sets the timer. Anyone else
    // just gets the conversation begin.
    if (local == nullptr || talkerId != local->GetObjectId() || dialogPak == nullptr)
        return;
    if (voice)
        dialogPak->Speak(dialogCompleteCallback.get());
    // Seconds become clamped integer milliseconds, so a 2.5 s greeting sets 2500.
    dialogTimer = SaturateToInt(dialogPak->GetShortGreetingTime() * 1000.0);
}

void NpcMerchant::Dialog_ReplaceStatic(const char* fileName, Action_UpdateNPCDialog* action,
                                       bool /*played*/)
{
    saveStateWanted = true;
    DialogPak* old = dialogPak;
    // The pointer is cleared before the old pak is destroyed, so nothing reaches it while it is
    // being freed. A null or empty file name leaves no pak, and then Converse and SetDialogMode do
    // nothing.
    dialogPak = nullptr;
    DestroyDialogPak(old);
    if (fileName != nullptr && *fileName != '\0')
        dialogPak = MerchantDialogPak::Spawn(fileName);
    updateDialogAction = action;
}

void NpcMerchant::Dialog_OverridePlayback(const SoundDescriptor& descriptor)
{
    SoundDescriptor sound = descriptor;
    SoundManager::Instance().Play2D(sound, false);
}

void NpcMerchant::Dialog_Short()
{
    SetDialogMode(MerchantDialogPak::SelectShort);
}

void NpcMerchant::Dialog_Long()
{
    SetDialogMode(MerchantDialogPak::SelectLong);
}

void NpcMerchant::Dialog_Goodbye()
{
    SetDialogMode(MerchantDialogPak::SelectGoodbye);
}

void NpcMerchant::SetDialogMode(int32_t mode)
{
    // Only a merchant dialog pak takes a selection kind. A null pak or any other kind is ignored.
    if (auto* pak = dynamic_cast<MerchantDialogPak*>(dialogPak))
        pak->SetSelectionKind(mode);
}

void NpcMerchant::GetMerchantTypeText(std::wstring& out) const
{
    out += LocalizationManager::Instance().Format("SimpleStringFormat", merchantTypeTag);
}

std::wstring NpcMerchant::GetRolloverDescription() const
{
    // Produces the formatted name, then " - ", then the formatted type tag.
    std::wstring text =
        LocalizationManager::Instance().Format("SimpleStringFormat", GetGameDescription(false));
    text += L" - ";
    GetMerchantTypeText(text);
    return text;
}

} // namespace GAME
