/*
 * Plays a scripted duel in which a hunter with a bow uses a charged weapon pool skill on a pack of
 * three monsters. It runs first as the controlling server and then as a client that replays the
 * packets. PlayServer keeps what the hunter's skill manager sends before the first swing in
 * decided. It then stores one Step per frame, holding the packets from that second's scripted
 * actions and the packets from the frame's updates. ReplayClient rebuilds the same cast with Stage
 * and feeds each step through NetworkShim. It repeats the local Swing, Strike and Frame calls at
 * the same points, so both machines run the same seeded inputs. Run compares the EndState text of
 * the two passes.
 */
#include "host/scenarios/DuelSkillReport.h"

#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/Player.h"
#include "combat/CombatManager.h"
#include "combat/ParametersCombat.h"
#include "core/RandomUniform.h"
#include "core/ShownName.h"
#include "engine/ABBox.h"
#include "engine/ConnectionManager.h"
#include "engine/Coords.h"
#include "engine/Engine.h"
#include "engine/Name.h"
#include "engine/NetPacket.h"
#include "engine/NetworkShim.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "host/HostSamples.h"
#include "items/EquipLocations.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "multiplayer/ConfigCmdPackets.h"
#include "skills/Skill.h"
#include "skills/SkillBuff.h"
#include "skills/SkillBuffTransfer.h"
#include "skills/SkillBuff_PassiveShield.h"
#include "skills/SkillManager.h"
#include "skills/SkillProfile.h"
#include "skills/Skill_WeaponPool_Charged.h"
#include "world/ProjectileBase.h"

#include <functional>
#include <memory>
#include <ostream>
#include <sstream>

namespace GAME {

namespace {

// All characters stand in this one region.
constexpr uint32_t kDuelSkillRegion = 1;
constexpr const char* kHunter = "Records/Creatures/PC/Hero.dbr";
constexpr const char* kPackMember = "Records/Creatures/Monster/Jackalman/JackalmanWarrior.dbr";
// Both machines make the same objects under the same ids, as spawning would.
constexpr uint32_t kHunterId = 0x201;
// Indexed in step with kPackPlaces; pack[0] is the leader that Swing targets and Strike uses.
constexpr uint32_t kPackIds[] = {0x202, 0x203, 0x204};
constexpr uint32_t kBowId = 0x205;
// The pack stands together, within the rot's reach of each other, a bow shot from the hunter.
constexpr Vec3 kPackPlaces[] = {{0.0f, 0.0f, 6.0f}, {1.5f, 0.0f, 7.0f}, {-1.5f, 0.0f, 7.0f}};

// Converts milliseconds to seconds with one decimal, so 1500 becomes OneDecimal(1.5) followed by "
// s".
std::string Seconds(int32_t ms)
{
    return HostSamples::OneDecimal(static_cast<float>(ms) * 0.001f) + " s";
}

// Each buff a character holds: its name, level and time left.
std::string BuffsText(Character& character)
{
    SkillManager& skills = character.GetSkillManager();
    std::vector<SkillManager::_SkillBuffReplica> replicas;
    // The replicas supply the buff names; each name is then looked up for its live level and time.
    skills.GetSkillBuffReplica(replicas);
    std::string text;
    for (const SkillManager::_SkillBuffReplica& replica : replicas) {
        const SkillBuff* buff = skills.GetSkillBuff(replica.buff.skillName);
        // A replica whose buff cannot be found by name is left out of the text.
        if (buff == nullptr)
            continue;
        // Inserts a comma separator before every entry except the first.
        text += (text.empty() ? "" : ", ") + replica.buff.skillName + " level " +
                std::to_string(buff->GetCurrentLevel()) + " (" +
                Seconds(buff->GetTimeToLiveRemaining()) + " left";
        // Only passive shield buffs add the shield amount left.
        if (const auto* shield = dynamic_cast<const SkillBuff_PassiveShield*>(buff))
            text += ", shield left " + HostSamples::OneDecimal(shield->GetShieldLeft());
        text += ")";
    }
    return text.empty() ? "none" : text;
}

// Until projectiles fly, each arrow the packets launched lands on its target at once: on the
// controlling machine it reports the hit to its skill, which sends the result; every machine then
// takes the arrow down. Answers how many arrows there were.
size_t LandArrows(const std::vector<std::vector<uint8_t>>& packets, bool report)
{
    // Counts only launches whose projectile exists on this machine.
    size_t arrows = 0;
    ObjectManager& objects = ObjectManager::Instance();
    for (const std::vector<uint8_t>& bytes : packets) {
        std::unique_ptr<NetPacket> packet = ConnectionManager::DecodePacket(bytes);
        // Only projectile launch packets matter here; every other packet is skipped.
        const auto* launch = dynamic_cast<const CreateProjectileConfigCmdPacket*>(packet.get());
        if (launch == nullptr)
            continue;
        auto* arrow = objects.GetObject<ProjectileBase>(launch->projectileId);
        if (arrow == nullptr)
            continue;
        ++arrows;
        const ProjectileInfo info = arrow->GetInfo();
        auto* skill = objects.GetObject<Skill>(info.skillId);
        // Only the controlling pass reports hits, and only for arrows that have a target; the
        // client gets the resulting packets from the server instead.
        if (report && skill != nullptr && info.targetId != 0)
            skill->TargetInformation(info, arrow->GetCoords(), {info.targetId});
        arrow->DeleteProjectile();
    }
    // Run once after all the arrows are deleted, so that destroyed objects are removed before the
    // next step.
    objects.ProcessDestroyedObjects();
    return arrows;
}

} // namespace

DuelSkillReport::DuelSkillReport(std::ostream& out, std::ostream& err, uint32_t seed)
    : out(out), err(err), seed(seed)
{}

bool DuelSkillReport::Run()
{
    out << "duel skills as server, seed " << seed << ":\n";
    if (!HostSamples::InNetworkWorld(false, err, [this] { return PlayServer(); }))
        return false;
    // Counts decided plus each step's actions and frame lists, which are exactly the lists
    // ReplayClient feeds in.
    size_t sent = decided.size();
    for (const Step& step : steps)
        sent += step.actions.size() + step.frame.size();
    out << "  client: a fresh engine replays the " << sent << " packets received\n";
    if (!HostSamples::InNetworkWorld(true, err, [this] { return ReplayClient(); }))
        return false;
    out << "  server and client agree: " << (serverState == clientState ? "yes" : "no") << '\n';
    return true;
}

DuelSkillReport::Cast DuelSkillReport::Stage()
{
    // made stays false on every early return, and callers check it. Objects added to the world
    // before a failure are not removed here.
    Cast cast;
    World& world = *gEngine->GetWorld();
    cast.hunter = HostSamples::Make<Player>(kHunter, err, kHunterId);
    if (cast.hunter == nullptr)
        return cast;
    world.AddEntity(cast.hunter, WorldCoords(kDuelSkillRegion, Coords()), false);
    for (size_t i = 0; i < std::size(kPackIds); ++i) {
        auto* member = HostSamples::Make<Monster>(kPackMember, err, kPackIds[i]);
        if (member == nullptr)
            return cast;
        world.AddEntity(
            member, WorldCoords(kDuelSkillRegion, Coords::FromTranslation(kPackPlaces[i])), false);
        cast.pack.push_back(member);
    }
    // The bow is made through ObjectManager under a fixed id and reaches the hunter only through
    // the inventory and the attach below.
    auto* bow = ObjectManager::Instance().CreateObjectFromFile<Item>(kBow, kBowId);
    if (bow == nullptr) {
        err << "gamehost: sample item record '" << kBow << "' does not make an item\n";
        return cast;
    }
    cast.hunter->GetInventory().AddItemToInventory(kBowId, false);
    // A bow is held in the left hand.
    cast.hunter->AttachItemAction(kBowId, EquipLocations_LeftHand);
    cast.hunter->GetSkillManager().LoadSkills(kHuntingTree, 25);
    // A skill id of 0 means the pool record was not loaded into the manager.
    if (cast.hunter->GetSkillManager().FindSkillId(kPool) == 0) {
        err << "gamehost: sample skill record '" << kPool << "' does not make a skill\n";
        return cast;
    }
    // Initial update comes first, then a zero-length bio update, then the skill manager frame that
    // picks up the bow.
    cast.hunter->InitialUpdate();
    cast.hunter->GetCharacterBio().Update(*cast.hunter, 0);
    // The manager learns of the bow (and so of its range) in its frame.
    cast.hunter->GetSkillManager().Update(0);
    for (Monster* member : cast.pack) {
        member->InitialUpdate();
        member->GetCharacterBio().Update(*member, 0);
    }
    cast.made = true;
    return cast;
}

bool DuelSkillReport::PlayServer()
{
    Cast cast = Stage();
    if (!cast.made)
        return false;
    // The rolls the server makes for its arrows come from the run's seed, not the clock.
    gGameEngine->GetRandomGen().Seed(seed);
    // Only the server pass marks the characters as controlling; the client leaves them
    // uncontrolled, so its skills follow the received packets.
    cast.hunter->SetIsControllingCharacter(true);
    cast.hunter->GetSkillManager().SetAsControllingManager();
    for (Monster* member : cast.pack)
        member->GetSkillManager().SetAsControllingManager();
    out << "  hunter " << kHunterId << " with bow " << kBowId << " and " << kPool << "; pack "
        << kPackIds[0] << ", " << kPackIds[1] << ", " << kPackIds[2] << '\n';
    // The controlling machine decides what its skills can do before the first swing; what that
    // sends reaches the client with the first step.
    cast.hunter->GetSkillManager().Update(0);
    decided = TakeSent();

    // Integer division, so a frame length of 50 ms gives 20 frames per second; any remainder of
    // 1000 is dropped.
    const int32_t framesPerSecond = 1000 / kFrameMs;
    for (int32_t second = 0; second < kSeconds; ++second) {
        for (int32_t frame = 0; frame < framesPerSecond; ++frame) {
            Step step;
            // Scripted actions happen only on the first frame of each second; the other frames
            // only update.
            if (frame == 0) {
                // The buffs are requested once at second 0: the shield on the hunter and the rot
                // on pack[1].
                if (second == 0) {
                    // The scripted requests, as a caster's skill sends them to the receivers'
                    // controllers.
                    SkillBuffTransfer shield{kShield, kShieldLevel, "",       0, "",
                                             0,       kShieldMs,    kHunterId};
                    cast.hunter->ControllerAddSkillBuff(shield, {}, false);
                    SkillBuffTransfer rot{kRot, kRotLevel, "", 0, "", 0, kRotMs, kHunterId};
                    cast.pack[1]->ControllerAddSkillBuff(rot, {}, false);
                }
                Swing(cast, second);
                step.actions = TakeSent();
                // Landing with reporting on can make the skill send hit results. Those packets are
                // taken and appended to the actions, so the client receives them before the frame,
                // in the same list as the launches.
                const size_t arrows = LandArrows(step.actions, true);
                if (arrows != 0) {
                    out << "  second " << second << ": " << arrows << " arrows loosed\n";
                    for (std::vector<uint8_t>& bytes : TakeSent())
                        step.actions.push_back(std::move(bytes));
                }
                // The leader's blow comes after the arrows have landed and before the frame
                // update.
                Strike(cast, second);
            }
            Frame(cast);
            step.frame = TakeSent();
            // One step per frame, so steps holds kSeconds times framesPerSecond entries.
            steps.push_back(std::move(step));
        }
        out << SecondText(cast);
    }
    // The same text is produced on the client for comparison in Run.
    serverState = EndState(cast);
    out << "  server end state:\n" << serverState;
    return true;
}

bool DuelSkillReport::ReplayClient()
{
    Cast cast = Stage();
    if (!cast.made)
        return false;
    // Counts only packets that decoded and were accepted by ReceivePacket, so replayed can be
    // lower than the count Run printed.
    const auto replay = [this](const std::vector<std::vector<uint8_t>>& packets) {
        for (const std::vector<uint8_t>& bytes : packets) {
            std::unique_ptr<NetPacket> packet = ConnectionManager::DecodePacket(bytes);
            replayed += packet != nullptr && NetworkShim::ReceivePacket(0, *packet) ? 1 : 0;
        }
    };
    // Packets sent before the first swing are replayed before any step.
    replay(decided);
    const int32_t framesPerSecond = 1000 / kFrameMs;
    for (size_t i = 0; i < steps.size(); ++i) {
        // The swing's start reaches every machine as a character action: the client starts the
        // pool with the same seed, so the drawn attack knows its pool there too.
        if (i % static_cast<size_t>(framesPerSecond) == 0)
            Swing(cast, static_cast<int32_t>(i) / framesPerSecond);
        replay(steps[i].actions);
        // Without reporting, this only removes the arrows; their hit results arrived in the same
        // action list from the server.
        LandArrows(steps[i].actions, false);
        if (i % static_cast<size_t>(framesPerSecond) == 0)
            Strike(cast, static_cast<int32_t>(i) / framesPerSecond);
        Frame(cast);
        replay(steps[i].frame);
    }
    // Whatever the client sent is drained and discarded, so it is not left in the connection.
    TakeSent();
    clientState = EndState(cast);
    out << "  client ran " << replayed << " of them; client end state:\n" << clientState;
    return true;
}

// The hunter uses the pool on the pack's leader: start, swipe, hit, end, as the animation's
// callbacks would run them.
void DuelSkillReport::Swing(Cast& cast, int32_t second)
{
    SkillManager& skills = cast.hunter->GetSkillManager();
    // The pool's reference number is what StartSkill and the callbacks take.
    const uint32_t reference = skills.GetSkillReferenceNumber(skills.FindSkillId(kPool));
    Monster& target = *cast.pack[0];
    const WorldVec3 point = target.GetCoords().GetPosition();
    const uint32_t targetId = target.GetObjectId();
    // StepSeed(seed, second) gives the same start seed on both machines for a given second. If the
    // start fails, none of the callbacks run.
    if (!skills.StartSkill(reference, targetId, point, HostSamples::StepSeed(seed, second))) {
        out << "  second " << second << ": the pool does not start\n";
        return;
    }
    // The callbacks run in the order Swipe, LeftHandHit, End.
    skills.HandleSkillAnimationCallback(Name::Create("Swipe"), reference, targetId, point);
    skills.HandleSkillAnimationCallback(Name::Create("LeftHandHit"), reference, targetId, point);
    skills.HandleSkillAnimationCallback(Name::Create("End"), reference, targetId, point);
}

// The pack's leader claws the hunter, the same blow on both machines.
void DuelSkillReport::Strike(Cast& cast, int32_t second)
{
    Monster& leader = *cast.pack[0];
    // A local generator rather than the game's shared one, so the blow's rolls depend only on seed
    // and second. The xor keeps its seed apart from the swing's StepSeed(seed, second).
    RandomUniform generator;
    generator.Seed(HostSamples::StepSeed(seed ^ 0x5EEDu, second));
    ParametersCombat parameters(generator);
    parameters.attackerId = leader.GetObjectId();
    parameters.style = ParametersCombatStyle_Probability;
    parameters.offensiveAbility = leader.DesignerCalculateOffensiveAbility(0.0f);
    CombatAttributeAccumulator& attributes = parameters.attributes;
    // Hand damage is gathered first, then processed with the leader's own offensive and damage
    // reduction values before the attack lands.
    leader.GetCombatManager().GetHandHitDamage(attributes);
    attributes.ProcessDamage(leader, 0.0f, leader.GetOffensiveReduction(),
                             leader.GetTotalDamageReductionPercent(),
                             leader.GetTotalDamageReductionAbsolute());
    cast.hunter->TakeAttack(parameters);
}

void DuelSkillReport::Frame(Cast& cast)
{
    // The hunter first, then the pack in order, so every machine updates them in the same order.
    std::vector<Character*> everyone{cast.hunter};
    everyone.insert(everyone.end(), cast.pack.begin(), cast.pack.end());
    for (Character* character : everyone) {
        // Within each character, the skill manager updates first, then the combat manager, then
        // the bio.
        character->GetSkillManager().Update(kFrameMs);
        character->GetCombatManager().Update(kFrameMs, character->GetCharacterBio());
        // Costs are queued on the bio; its frame applies them.
        character->GetCharacterBio().Update(*character, kFrameMs);
    }
}

std::vector<std::vector<uint8_t>> DuelSkillReport::TakeSent()
{
    std::vector<std::vector<uint8_t>> packets;
    // Only the raw bytes of each sent packet are kept; ReplayClient's final call uses this to
    // discard.
    for (ConnectionManager::SentPacket& sent :
         gEngine->GetNetworkConnectionManager().TakeSentPackets())
        packets.push_back(std::move(sent.bytes));
    return packets;
}

std::string DuelSkillReport::SecondText(Cast& cast)
{
    SkillManager& skills = cast.hunter->GetSkillManager();
    std::ostringstream text;
    // Called after the second's steps are pushed, so steps.size() * kFrameMs is the elapsed time.
    text << "  after " << steps.size() * kFrameMs << " ms:";
    if (const auto* pool = dynamic_cast<const Skill_WeaponPool_Charged*>(
            skills.GetSkill(skills.FindSkillId(kPool))))
        text << " charge " << pool->GetReplicatedCharge() << " of " << pool->GetMaxCharge();
    text << ", mana " << HostSamples::OneDecimal(cast.hunter->GetCurrentMana()) << ", cooldowns [";
    bool first = true;
    // Walks references from 0 until the first one without a skill, listing only skills that still
    // have cooldown left.
    for (uint32_t reference = 0;; ++reference) {
        const Skill* skill = skills.GetSkill(skills.GetSkillIdFromReference(reference));
        if (skill == nullptr)
            break;
        if (skill->GetCooldownRemaining() > 0) {
            text << (first ? "" : ", ") << ShownName(skill->GetObjectName()) << ' '
                 << Seconds(skill->GetCooldownRemaining());
            first = false;
        }
    }
    text << "]\n    hunter: life " << HostSamples::OneDecimal(cast.hunter->GetCurrentLife())
         << ", buffs " << BuffsText(*cast.hunter) << '\n';
    for (size_t i = 0; i < cast.pack.size(); ++i)
        text << "    pack " << cast.pack[i]->GetObjectId() << ": life "
             << HostSamples::OneDecimal(cast.pack[i]->GetCurrentLife()) << ", buffs "
             << BuffsText(*cast.pack[i]) << '\n';
    return text.str();
}

// What both machines must agree on: lives, mana, the pool's charge and every buff.
std::string DuelSkillReport::EndState(Cast& cast)
{
    std::ostringstream text;
    SkillManager& skills = cast.hunter->GetSkillManager();
    // If the pool is not found, its charge prints as 0.
    const auto* pool =
        dynamic_cast<const Skill_WeaponPool_Charged*>(skills.GetSkill(skills.FindSkillId(kPool)));
    text << "    hunter: life " << HostSamples::OneDecimal(cast.hunter->GetCurrentLife())
         << ", mana " << HostSamples::OneDecimal(cast.hunter->GetCurrentMana()) << ", charge "
         << (pool != nullptr ? pool->GetReplicatedCharge() : 0) << ", buffs "
         << BuffsText(*cast.hunter) << '\n';
    for (Monster* member : cast.pack)
        text << "    pack " << member->GetObjectId() << ": life "
             << HostSamples::OneDecimal(member->GetCurrentLife()) << ", buffs "
             << BuffsText(*member) << '\n';
    return text.str();
}

} // namespace GAME
