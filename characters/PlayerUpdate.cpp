/*
 * Runs a player's per-frame work after the Character update: tutorial unlocks, fog of war, team,
 * idle and vox timers, token pickup, autosaves, boss music and skill point reports. Pending tokens
 * become held tokens, and the autosave runs when its timer runs out or a change flags it. The
 * second part keeps experience in step across a network: a host takes the death penalty at once
 * and, as server, sends it to clients. A client's main player instead opens a debt, holds reward
 * experience behind it until TakeServersDeathPenalty applies the server's penalty, and then pays
 * out the held rewards.
 */
#include "characters/Player.h"

#include "characters/TeamManager.h"
#include "core/RandomUniform.h"
#include "engine/AmbianceManager.h"
#include "engine/Color.h"
#include "engine/DebugRenderManager.h"
#include "engine/Engine.h"
#include "engine/EventManager.h"
#include "engine/Jukebox.h"
#include "engine/ObjectManager.h"
#include "engine/Region.h"
#include "engine/TriggerToken.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "items/PlayerHotSlotCtrl.h"
#include "items/WeaponArmor_Shield.h"
#include "multiplayer/GameEngineNetworkInterface.h"
#include "multiplayer/PartyManager.h"

#include <algorithm>
#include <cstdint>

namespace GAME {

namespace {

// The level at which UpdateSelf unlocks tutorial page 20 for the main player; the unlock call
// repeats every frame the player stays at that level.
constexpr uint32_t kLevelOfTutorialPage20 = 8;
constexpr uint32_t kPlayerTeamMajor = 2;

// A cooldown of zero stays zero; any other value drops by the elapsed time.
void CoolDown(int32_t& cooldown, int32_t elapsedMs)
{
    if (cooldown != 0)
        cooldown -= elapsedMs;
}

int32_t ClampToInt32(uint32_t value)
{
    // For example, 3000000000 becomes 2147483647.
    return static_cast<int32_t>(std::min<uint32_t>(value, INT32_MAX));
}

} // namespace

void Player::UpdateSelf(int32_t elapsedMs)
{
    Character::UpdateSelf(elapsedMs);
    GameEngine& game = GameEngine::Get();
    const bool isMainPlayer = game.GetMainPlayer() == this;
    const bool isLocalPlayer = game.GetPlayerId() == GetObjectId();

    if (isMainPlayer && GetCharLevel() == kLevelOfTutorialPage20)
        game.UnlockTutorialPage(20, true);
    if (isLocalPlayer) {
        if (World* world = gEngine->GetWorld())
            world->AddFOWVisibility(GetCoords().GetPosition(), elapsedMs);
    }
    hotSlotCtrl->Update(elapsedMs);

    const PartyManager* parties = game.GetPartyManager();
    // Without a party manager, the player's own object id serves as the faction, so each player
    // forms a team of its own.
    const uint32_t faction =
        parties != nullptr ? parties->GetPlayerFaction(GetObjectId()) : GetObjectId();
    SetTeam(TeamManager::BuildTeam(kPlayerTeamMajor, faction));

    bio.SetAcceleratedLifeRegen(actionState == ActionState_Fidget && !IsUnderAttack());
    UpdateIdleClock(elapsedMs);
    Heartbeat(elapsedMs);
    ProcessPendingTokens();

    // When the timer drops below zero it flags a save; AutoSave then resets the timer to
    // kAutoSaveInterval.
    autoSaveTimer -= elapsedMs;
    if (autoSaveTimer < 0)
        saveNeeded = true;

    // The shield is looked up fresh every frame, so a removed shield turns the block chance stat
    // off in that same frame.
    const auto* shield = ObjectManager::Instance().GetObject<WeaponArmor_Shield>(
        combatManager.GetEquipManager().GetLeftHandShield());
    if (shield != nullptr)
        playStats.SetShieldBlockChance(shield->GetShieldBlockChance());
    else
        playStats.DisableShieldBlockChance();

    // This comes after ProcessPendingTokens, so tokens taken up this frame are saved in the same
    // frame.
    if (saveNeeded)
        AutoSave();
    // At most one quest autosave runs per frame, however many quest events arrived; the argument
    // is the flag from the last update event.
    if (questSaveRequested) {
        questSaveRequested = false;
        AutoSaveQuest(questSaveArgument);
    }
    if (isLocalPlayer)
        BossMusicStateUpdate();
    if (IsControllingCharacter())
        UpdateVoxCooldowns(elapsedMs);
    if (paperDollRegion != nullptr)
        paperDollRegion->Update(elapsedMs);
    if (isMainPlayer)
        UpdateMainPlayerSkillPoints();
    if (debugSphereRadius != 0.0f)
        DebugRenderManager::Get().RenderSphere(GetCoords().GetPosition(), debugSphereRadius,
                                               Color(1.0f, 0.3f, 0.3f, 1.0f));
}

// Counts milliseconds while idle and restarts whenever the state changes. On reaching the
// threshold, or when none is set yet, it picks a new threshold of 0.8 to 1.5 times
// longIdleTriggerTime; a trigger time of 10000 gives 8000 to 15000.
void Player::UpdateIdleClock(int32_t elapsedMs)
{
    if (actionState != ActionState_Idle || longIdleTriggerTime <= 0.0f) {
        idleClock = 0.0f;
        return;
    }
    idleClock += static_cast<float>(elapsedMs);
    if (idleThreshold <= 0.0f || idleClock >= idleThreshold) {
        idleClock = 0.0f;
        idleThreshold =
            longIdleTriggerTime * GameEngine::Get().GetRandomGen().FGenerate(0.8f, 1.5f);
    }
}

void Player::UpdateVoxCooldowns(int32_t elapsedMs)
{
    for (int32_t* cooldown :
         {&lockedChestCooldown, &lockedShrineCooldown, &lockedDoorCooldown,
          &lockedQuestObjectCooldown, &skillVoxSameCooldown, &skillVoxAnyCooldown})
        CoolDown(*cooldown, elapsedMs);
}

// Runs every frame, clamping the skill manager's unsigned counts to fit GameEngine's signed
// setters.
void Player::UpdateMainPlayerSkillPoints()
{
    GameEngine& game = GameEngine::Get();
    game.SetUnspentSkillPoints(ClampToInt32(skillManager.GetNumRegularSkillPoints()));
    game.SetUnspentMasteryPoints(ClampToInt32(skillManager.GetNumMasteryPoints()));
    if (!hotSlotCtrl->IsInDefaultState())
        game.SetHotSlotChanged(true);
}

// Counts down while above zero. The frame after it reaches zero or below, it restarts at
// kHeartbeatInterval.
void Player::Heartbeat(int32_t elapsedMs)
{
    if (heartbeatCounter > 0)
        heartbeatCounter -= elapsedMs;
    else
        heartbeatCounter = kHeartbeatInterval;
}

// Each pending token not yet held becomes held and sends one GameEvent_GotToken, while duplicates
// are skipped. Once anything is pending, a save is flagged, even if every pending token was
// already held.
void Player::ProcessPendingTokens()
{
    if (pendingTokens.empty())
        return;
    for (const TriggerToken& token : pendingTokens) {
        if (std::find(heldTokens.begin(), heldTokens.end(), token) != heldTokens.end())
            continue;
        heldTokens.push_back(token);
        GameEvent_GotToken event;
        event.playerId = GetObjectId();
        event.tokenName = token.GetName();
        EventManager::Instance().Send("GameEvent_GotToken", event);
    }
    pendingTokens.clear();
    saveNeeded = true;
}

// The timer and flag reset even when no save is made, as in the level editor or for a player not
// controlling a character.
void Player::AutoSave()
{
    if (!gEngine->IsLevelEditor() && IsControllingCharacter())
        GameEngine::Get().AutoSave();
    autoSaveTimer = kAutoSaveInterval;
    saveNeeded = false;
}

void Player::AutoSaveQuest(bool argument)
{
    if (!gEngine->IsLevelEditor() && IsControllingCharacter())
        GameEngine::Get().AutoSaveQuest(argument);
}

// requestedBossMusic is filled by RegisterMonsterMusic and cleared here, so a boss must register
// every frame to keep its music. Inside a boss zone, music starts if none is playing; outside one,
// playing music ends when no request remains, or otherwise restarts with the request.
void Player::BossMusicStateUpdate()
{
    Jukebox& jukebox = Jukebox::Instance();
    if (AmbianceManager::Instance().TargetIsInBossMusicZone()) {
        if (!jukebox.IsBossMusicPlaying() && !requestedBossMusic.empty()) {
            jukebox.AbsoluteMusicFade();
            jukebox.InitiateBossMusic(requestedBossMusic);
        }
    } else if (jukebox.IsBossMusicPlaying()) {
        if (requestedBossMusic.empty())
            jukebox.BossMusicLeave();
        else
            jukebox.InitiateBossMusic(requestedBossMusic);
    }
    currentBossMusic = requestedBossMusic;
    requestedBossMusic.clear();
}

void Player::RegisterMonsterMusic(uint32_t monsterId, const std::string& name)
{
    requestedBossMusic = name;
    // The boss and player are tracked only when the requested music differs from the previous
    // frame's.
    if (name != currentBossMusic) {
        Jukebox::Instance().SetTrackedBoss(monsterId);
        Jukebox::Instance().SetTrackedPlayer(GetObjectId());
    }
}

void Player::CharacterIsDying()
{
    Character::CharacterIsDying();
    GameEngine& game = GameEngine::Get();
    // A client's hero dies by his own machine's word, which the server carries out when it hears
    // it, maybe after bonuses his machine has not heard yet, and from its own copy of the killer:
    // every client's copy of him pays what the server's word says the death cost there.
    if (!gEngine->IsNetworkClient())
        PayDeathPenalty();
    else if (game.GetMainPlayer() == this)
        OweDeathPenalty();
    // The tutorial page and the death count apply to the main player on both host and client.
    if (game.GetMainPlayer() == this) {
        game.UnlockTutorialPage(23, true);
        game.IncrementDeathCount();
    }
}

void Player::PayDeathPenalty()
{
    GameEngine& game = GameEngine::Get();
    const int32_t penalty = game.GetPlayerDeathExperiencePenalty(this, GetAttackerId());
    TakeDeathPenalty(penalty);
    if (gEngine->IsNetworkServer())
        if (GameEngineNetworkInterface* network = game.GetNetworkInterface())
            network->S2C_DeathPenalty(GetObjectId(), penalty);
}

// Zero does nothing. A positive penalty records the experience actually lost and the amount left,
// so 1000 points with a penalty of 300 records {300, 700}. At kMostDeathCosts entries, the oldest
// record is dropped first.
void Player::TakeDeathPenalty(int32_t penalty)
{
    if (penalty == 0)
        return;
    // A negative penalty would be a gain; nothing is taken then.
    if (penalty > 0) {
        const uint32_t before = GetExperiencePoints();
        experienceLevelControl.LoseExperience(static_cast<uint32_t>(penalty));
        if (const uint32_t left = GetExperiencePoints(); left < before) {
            if (deathCosts.size() == kMostDeathCosts)
                deathCosts.erase(deathCosts.begin());
            deathCosts.push_back({before - left, left});
        }
    }
    // Play stats receive the full penalty, including a negative one, rather than the amount
    // actually lost.
    playStats.LoseExperience(penalty);
}

// When kMostDeathsOwed debts are open, the oldest is settled early, paying its held rewards, to
// make room for the new one.
void Player::OweDeathPenalty()
{
    if (deathsOwed.size() == kMostDeathsOwed)
        SettleOldestDeathOwed();
    deathsOwed.emplace_back();
}

// While any debt is open, rewards go to the newest debt instead of being granted.
void Player::ReceiveRewardExperience(uint32_t amount)
{
    if (deathsOwed.empty())
        ReceiveExperience(amount, false);
    else
        deathsOwed.back().push_back(amount);
}

// The server's penalty is applied before the oldest debt's held rewards are paid, so experience is
// lost and gained in that order.
void Player::TakeServersDeathPenalty(int32_t penalty)
{
    TakeDeathPenalty(penalty);
    if (!deathsOwed.empty())
        SettleOldestDeathOwed();
}

void Player::SettleOldestDeathOwed()
{
    const std::vector<uint32_t> held = std::move(deathsOwed.front());
    deathsOwed.pop_front();
    for (const uint32_t amount : held)
        ReceiveExperience(amount, false);
}

// Any death removes the victim from the pets list, but only this player's own kills are compared
// with the record. The score is level times life plus mana: level 10 with 500 of both gives 5000,
// and an equal score keeps the old record.
void Player::OnCreatureDeath(const GameEvent_CreatureDeath& event)
{
    pets.erase(std::remove(pets.begin(), pets.end(), event.victimId), pets.end());
    if (event.killerId != GetObjectId())
        return;
    const auto* creature = ObjectManager::Instance().GetObject<Character>(event.victimId);
    if (creature == nullptr)
        return;
    const uint32_t level = creature->GetCharLevel();
    const float lifeAndMana = creature->GetLifeLimit() + creature->GetManaLimit();
    // 64-bit products: a huge level times huge limits must not wrap into a small score.
    const double score = static_cast<double>(level) * static_cast<double>(lifeAndMana);
    const double greatest = static_cast<double>(playStats.GetGreatestMonsterKilledLevel()) *
                            static_cast<double>(playStats.GetGreatestMonsterKilledLifeAndMana());
    if (static_cast<int64_t>(score) <= static_cast<int64_t>(greatest))
        return;
    playStats.SetGreatestMonsterKilledName(creature->GetGameDescription(false));
    playStats.SetGreatestMonsterKilledLevel(level);
    // The stored life and mana drop their fraction.
    playStats.SetGreatestMonsterKilledLifeAndMana(static_cast<uint32_t>(lifeAndMana));
}

// A completed quest requests a save but leaves questSaveArgument at the last update's flag.
void Player::OnQuestComplete(const GameEvent_QuestComplete& /*event*/)
{
    questSaveRequested = true;
}

void Player::OnQuestUpdate(const GameEvent_QuestUpdate& event)
{
    questSaveRequested = true;
    questSaveArgument = event.flag;
}

} // namespace GAME
