/*
 * Runs every scene in kScenes in turn: stages a caster, four foes, two hurt allies and any scene
 * props under fixed ids, uses the scene's skill as its kind says, then advances frames and prints
 * what changed. Look builds a key/value snapshot of the world and diffs it against `seen`, which
 * PlayScene and Replay clear at each scene's start. As a server, Play also keeps each scene's sent
 * packets through Record, and the snapshot lines State picks go into serverState. Replay then
 * needs those packets: it restages each scene on a client, feeds them in, runs the same number of
 * frames and builds clientState, which Run compares line by line.
 */
#include "host/scenarios/SkillShowReport.h"

#include "characters/AnimationSet.h"
#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/Player.h"
#include "characters/TeamManager.h"
#include "core/ShownName.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/FilterFunction.h"
#include "engine/GraphicsAnim.h"
#include "engine/LineEffect.h"
#include "engine/LoadTable.h"
#include "engine/NetPacket.h"
#include "engine/NetworkShim.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "host/HostOptions.h"
#include "host/HostSamples.h"
#include "skills/SkillActivated.h"
#include "skills/SkillManager.h"
#include "skills/SkillOnDeath.h"
#include "skills/SkillSecondary.h"
#include "skills/SkillSecondary_PetModifier.h"
#include "skills/SkillServicesBase.h"
#include "skills/Skill_AttackTelekinesis.h"
#include "world/Lightning.h"
#include "world/ProjectileTelekinesis.h"

#include <ostream>
#include <sstream>
#include <type_traits>

namespace GAME {

namespace {

constexpr uint32_t kShowRegion = 1;
// Each frame advances world, skills and game by 100 ms; PlayScene runs 6 + 6 frames, or 6 + 12 + 6
// for a lift, and Replay runs the same 12 or 24 unshown.
constexpr int32_t kShowFrameMs = 100;
constexpr int kFrames = 12;
// Foes take 0x20000001 to 0x20000004, allies 0x20000101 and 0x20000102, props kPropId and, for
// lightofra, kPropId + 1, so both machines name the same creatures alike.
constexpr uint32_t kFirstFoeId = 0x20000001;
constexpr uint32_t kFirstAllyId = 0x20000101;
constexpr uint32_t kPropId = 0x20000201;
// Host index the client uses while it replays; Run sets it back to 0 afterwards.
constexpr uint32_t kReplayHost = 3;
// Life taken from each ally at staging.
constexpr float kAllyHurt = 120.0f;

// Chooses, in Use, how the scene's skill is activated and whether it aims at the first ally or the
// first foe; Kind_Frames matches no case, so its scene only runs frames.
enum Kind : int32_t {
    Kind_Frames,
    Kind_OnDeath,
    Kind_AtFoe,
    Kind_Start,
    Kind_Lift,
    Kind_Spark,
    Kind_Primary,
    Kind_AtAlly,
    Kind_SparkAlly,
    // A secondary each machine runs itself once its primary's result comes: it rides on a bonus
    // given to an ally, or on the pets a summoning makes.
    Kind_RideAlly,
    Kind_RidePets
};

// Records other scenes list in `before`, so the caster learns them ahead of the scene's own skill.
constexpr const char* kFaux = "Records/Skills/Show/Faux.dbr";
constexpr const char* kGiveBonus = "Records/Skills/Show/GiveBonus.dbr";
constexpr const char* kPetSpawn = "Records/Skills/Show/PetSpawn.dbr";

// Play seeds the random generator with the seed plus each scene's index, so moving a scene changes
// the draws it and later scenes get.
const SkillShowReport::Scene kScenes[] = {
    {"generator", "Records/Skills/Show/Generator.dbr", Kind_Frames, {}},
    {"ondeath", "Records/Skills/Show/OnDeath.dbr", Kind_OnDeath, {}},
    // The faux attack's cooldown runs as the scene starts, as if it had just been used.
    {"refresh", "Records/Skills/Show/Refresh.dbr", Kind_AtFoe, {kFaux}},
    {"attackanim", "Records/Skills/Show/AttackAnim.dbr", Kind_Start, {}},
    {"telekinesis", "Records/Skills/Show/Telekinesis.dbr", Kind_Lift, {}},
    {"dispel", "Records/Skills/Show/Dispel.dbr", Kind_AtFoe, {}},
    {"faux", kFaux, Kind_AtFoe, {}},
    {"spiritburst", "Records/Skills/Show/SpiritBurst.dbr", Kind_AtFoe, {}},
    {"walls", "Records/Skills/Show/Walls.dbr", Kind_AtFoe, {}},
    {"ground", "Records/Skills/Show/Ground.dbr", Kind_AtFoe, {}},
    {"givebonus", kGiveBonus, Kind_AtAlly, {}},
    {"lightofra", "Records/Skills/Show/LightOfRa.dbr", Kind_AtFoe, {}},
    {"mirage", "Records/Skills/Show/Mirage.dbr", Kind_AtFoe, {}},
    {"chainlaser", "Records/Skills/Show/ChainLaser.dbr", Kind_AtFoe, {}},
    {"chainlightning", "Records/Skills/Show/ChainLightning.dbr", Kind_Spark, {kFaux}},
    {"chainbonus", "Records/Skills/Show/ChainBonus.dbr", Kind_SparkAlly, {kFaux}},
    {"fork", "Records/Skills/Show/Fork.dbr", Kind_Spark, {kFaux}},
    {"bonus", "Records/Skills/Show/Bonus.dbr", Kind_RideAlly, {kGiveBonus}},
    {"buffradius", "Records/Skills/Show/BuffRadius.dbr", Kind_Primary, {kFaux}},
    {"petmodifier", "Records/Skills/Show/PetModifier.dbr", Kind_RidePets, {kFaux, kPetSpawn}},
    {"petspawn", kPetSpawn, Kind_Primary, {kFaux}},
    {"teleport", "Records/Skills/Show/Teleport.dbr", Kind_AtFoe, {}},
    {"transfer", "Records/Skills/Show/Transfer.dbr", Kind_AtFoe, {}},
};

// Accepts every entity, so Look's GetEntities call returns the whole world.
class AnyEntity final : public FilterFunction<Entity> {
public:
    bool operator()(const Entity*) const override { return true; }
};

// A ground point (height 0) in the show region.
WorldCoords ShowPlace(float x, float z)
{
    return WorldCoords(kShowRegion, Coords::FromTranslation(Vec3(x, 0.0f, z)));
}

// The entity's region-local origin as text, used as a place in snapshot values.
std::string Where(const Entity& entity)
{
    return HostSamples::PointText(entity.GetCoords().GetRegionCoords().origin);
}

// Null when no caster is staged, as between scenes.
Character* Caster()
{
    return ObjectManager::Instance().GetObject<Character>(SkillShowReport::kCasterId);
}

// Resolves a record through the caster's skill manager; a null caster gives null.
Skill* CasterSkill(const char* record)
{
    Character* caster = Caster();
    if (caster == nullptr)
        return nullptr;
    SkillManager& skills = caster->GetSkillManager();
    return skills.GetSkill(skills.FindSkillId(record));
}

Skill* SceneSkill(const SkillShowReport::Scene& scene)
{
    return CasterSkill(scene.record);
}

// Creates `record` under `id` and adds it at (x, z); characters also get their initial update and
// a 0 ms bio update. Returns null if creation fails, and callers mostly ignore the result, so a
// missing prop just leaves the scene without it.
template <class Kind> Kind* Put(const char* record, uint32_t id, float x, float z)
{
    auto* made = ObjectManager::Instance().CreateObjectFromFile<Kind>(record, id);
    if (made == nullptr)
        return nullptr;
    gEngine->GetWorld()->AddEntity(made, ShowPlace(x, z), false);
    if constexpr (std::is_base_of_v<Character, Kind>) {
        made->InitialUpdate();
        made->GetCharacterBio().Update(*made, 0);
    }
    return made;
}

// The scene's skill at level 1, after those it comes with.
void LearnSkills(Character& caster, const SkillShowReport::Scene& scene)
{
    // Builds a small table text numbered from 1; for refresh it reads skillName1 = the faux
    // record, skillName2 = the refresh record, each at level 1, with count 2.
    std::string text;
    uint32_t count = 0;
    const auto learn = [&](const char* record) {
        const std::string number = std::to_string(++count);
        text += "skillName" + number + " = " + record + "\nskillLevel" + number + " = 1\n";
    };
    // Unset `before` slots are null and skipped, so scenes with {} learn one skill.
    for (const char* record : scene.before)
        if (record != nullptr)
            learn(record);
    learn(scene.record);
    LoadTable tree;
    tree.Parse(text, "show.dbr");
    // Count tells LoadSkills how many numbered entries the table holds.
    caster.GetSkillManager().LoadSkills(tree, count);
}

// The same creatures under the same ids on both machines, as a level would place them.
bool StageShow(const SkillShowReport::Scene& scene, std::ostream& err)
{
    auto* caster =
        HostSamples::Make<Player>(SkillShowReport::kCaster, err, SkillShowReport::kCasterId);
    if (caster == nullptr)
        return false;
    gEngine->GetWorld()->AddEntity(caster, ShowPlace(0.0f, 0.0f), false);
    caster->SetTeam(TeamManager::BuildTeam(2, 1));
    caster->InitialUpdate();
    LearnSkills(*caster, scene);
    // On a network client the caster is neither the controlling character nor the controlling
    // skill manager.
    if (!gEngine->IsNetworkClient()) {
        caster->SetIsControllingCharacter(true);
        caster->GetSkillManager().SetAsControllingManager();
    }
    // The first foe, at (0, 3), is the target for foe scenes.
    const float foes[][2] = {{0.0f, 3.0f}, {2.0f, 5.0f}, {-2.0f, 6.0f}, {4.0f, 7.0f}};
    for (uint32_t i = 0; i < 4; ++i)
        Put<Monster>("Records/Creatures/Show/Foe.dbr", kFirstFoeId + i, foes[i][0], foes[i][1]);
    // The allies take the caster's side, so that his bonuses and buffs find them, and stand hurt,
    // so that what they give shows.
    for (uint32_t i = 0; i < 2; ++i) {
        // Ally 0 stands at (-3, 0) and is the target for ally scenes; ally 1 at (-3, 3).
        if (auto* ally = Put<Monster>("Records/Creatures/Show/Ally.dbr", kFirstAllyId + i, -3.0f,
                                      3.0f * float(i))) {
            ally->SetTeam(caster->GetTeam());
            ally->GetCharacterBio().SubtractLife(kAllyHurt);
        }
    }
    // Only these four scenes get a prop; other names fall through all the tests.
    const std::string name = scene.name;
    if (name == "telekinesis")
        Put<ProjectileTelekinesis>("Records/Creatures/Show/Rock.dbr", kPropId, 3.0f, 0.0f);
    else if (name == "lightofra") {
        Put<Actor>("Records/Creatures/Show/Marker.dbr", kPropId, 5.0f, 5.0f);
        Put<Actor>("Records/Creatures/Show/Marker.dbr", kPropId + 1, -6.0f, 4.0f);
    } else if (name == "chainlaser")
        Put<Monster>("Records/Creatures/Show/Giant.dbr", kPropId, 0.0f, 9.0f);
    else if (name == "spiritburst")
        Put<Monster>("Records/Creatures/Show/Host.dbr", kPropId, 6.0f, 0.0f);
    caster->GetCharacterBio().Update(*caster, 0);
    // The first update makes the learnt skills usable.
    caster->GetSkillManager().Update(0);
    // What a refresh ends.
    if (name == "refresh")
        if (Skill* spent = CasterSkill(scene.before[0]))
            spent->StartCooldown();
    // True once the caster exists, even if a foe, ally or prop failed to appear.
    return true;
}

// What a rider is used through: the last skill learnt before it.
const char* Ridden(const SkillShowReport::Scene& scene)
{
    // For petmodifier, {kFaux, kPetSpawn} gives kPetSpawn; for bonus, {kGiveBonus, null} gives
    // kGiveBonus.
    return scene.before[1] != nullptr ? scene.before[1] : scene.before[0];
}

// Picks the skill to fire, the ridden one for riders, then the target id and point, and dispatches
// on the scene's kind; the rider itself fires only through what the ridden skill's result
// triggers.
void Use(const SkillShowReport::Scene& scene)
{
    Character* caster = Caster();
    const bool rides = scene.kind == Kind_RideAlly || scene.kind == Kind_RidePets;
    Skill* skill = rides ? CasterSkill(Ridden(scene)) : SceneSkill(scene);
    if (caster == nullptr || skill == nullptr)
        return;
    const uint32_t foe = kFirstFoeId;
    const uint32_t ally = kFirstAllyId;
    const bool atAlly =
        scene.kind == Kind_AtAlly || scene.kind == Kind_SparkAlly || scene.kind == Kind_RideAlly;
    const auto* target = ObjectManager::Instance().GetObject<Character>(atAlly ? ally : foe);
    // With no target present the point is a default WorldVec3 and the id 0, and the use still goes
    // ahead.
    const WorldVec3 point = target != nullptr ? target->GetCoords().GetPosition() : WorldVec3();
    const uint32_t targetId = target != nullptr ? target->GetObjectId() : 0;
    auto* activated = dynamic_cast<SkillActivated*>(skill);
    auto* secondary = dynamic_cast<SkillSecondary*>(skill);
    switch (scene.kind) {
    case Kind_OnDeath:
        if (auto* onDeath = dynamic_cast<SkillOnDeath*>(skill))
            onDeath->ActivateOnDeathNow(*caster);
        break;
    case Kind_AtFoe:
    case Kind_AtAlly:
    case Kind_RideAlly:
        // As a use's first hit lands it: what it sends pays the skill's cost and cooldown.
        if (SkillServicesBase* services = caster->GetSkillManager().GetSkillServices()) {
            services->ClearHitIteration();
            services->IncHitIteration();
        }
        if (activated != nullptr)
            activated->ActivateNow(*caster, Name(), targetId, point);
        break;
    case Kind_Start:
        if (activated != nullptr)
            activated->StartAction(*caster, targetId, point, 1);
        break;
    case Kind_Lift:
        if (activated != nullptr)
            activated->SwipeAction(*caster, Name(), targetId, point);
        break;
    case Kind_Spark:
    case Kind_SparkAlly:
        // A secondary aimed at one target, passed as a one-element list.
        if (secondary != nullptr)
            secondary->ActivateNow(*caster, 0, {targetId}, point);
        break;
    case Kind_Primary:
    case Kind_RidePets:
        if (secondary != nullptr)
            secondary->PrimaryActivateNow(*caster, 0, {}, caster->GetCoords().GetPosition());
        break;
    default:
        break;
    }
}

// The skills the caster's pet modifiers raise on his pets.
std::vector<std::string> PetSkills()
{
    // A scene adds a name only when its skill resolves on the current caster and is a pet
    // modifier.
    std::vector<std::string> names;
    for (const SkillShowReport::Scene& scene : kScenes)
        if (const auto* modifier = dynamic_cast<SkillSecondary_PetModifier*>(SceneSkill(scene)))
            names.push_back(modifier->GetPetSkillName());
    return names;
}

// A character's life and place; whom a blow provoked it against, the body animation a skill
// started and the levels of the pet skills it knows.
void LookAt(Character& character, const std::vector<std::string>& petSkills,
            std::map<std::string, std::string>& now)
{
    // Keys start with a kind and end with the object id, so one entity's lines stay distinct and
    // the map orders them by kind, then id.
    const std::string id = std::to_string(character.GetObjectId());
    // A dead character gives only this line; its life, struck and anim keys vanish, so the next
    // diff reports them gone.
    if (!character.IsAlive()) {
        now["dead " + id] = "at " + Where(character);
        return;
    }
    now["life " + id] =
        HostSamples::TwoDecimals(character.GetCurrentLife()) + " at " + Where(character);
    // What the caster's uses cost him, as soon as they charge it.
    if (character.GetObjectId() == SkillShowReport::kCasterId)
        now["mana " + id] =
            HostSamples::TwoDecimals(character.GetCharacterBio().GetManaAfterDrain());
    if (character.IsUnderAttack())
        now["struck " + id] = "by " + std::to_string(character.GetAttackerId());
    // Standing, idling and fidgeting are the body at rest; any other kind is something it does.
    const AnimationSet* set = character.GetAnimationSet();
    const GraphicsAnim* animation = character.GetCurrentAnimation();
    if (set != nullptr && set->GetCurrentType() > AnimationSet_Fidget && animation != nullptr)
        now["anim " + id] = ShownName(animation->GetName());
    const SkillManager& skills = character.GetSkillManager();
    for (const std::string& name : petSkills)
        if (const Skill* skill = skills.GetSkill(skills.FindSkillId(name)))
            now["skill " + id + ' ' + ShownName(skill->GetObjectName())] =
                "level " + std::to_string(skill->GetCurrentLevel());
}

// The caster's cooldowns once started, and the stage of a throw.
void LookAtCasterSkills(std::map<std::string, std::string>& now)
{
    // Covers every scene's record, but only skills the current caster has produce lines.
    for (const SkillShowReport::Scene& scene : kScenes) {
        const Skill* skill = SceneSkill(scene);
        if (skill == nullptr)
            continue;
        // Skills with no cooldown total are left out, so only cooldown skills show running or
        // over.
        if (skill->GetCooldownTotal() > 0)
            now["cooldown " + ShownName(scene.record)] =
                skill->GetCooldownRemaining() > 0 ? "running" : "over";
        if (const auto* lift = dynamic_cast<const Skill_AttackTelekinesis*>(skill))
            now["telekinesis"] = "state " + std::to_string(lift->GetSequence());
    }
}

} // namespace

// Keeps references only, so options and both streams must outlive the report.
SkillShowReport::SkillShowReport(const HostOptions& options, std::ostream& out, std::ostream& err)
    : options(options), out(out), err(err)
{}

bool SkillShowReport::Run()
{
    // Any role other than "server" runs single player, with no network pass or comparison.
    networked = options.role == "server";
    out << "scenario skillshow as " << (networked ? "server" : "single player") << ", seed "
        << options.seed << ":\n";
    if (!networked)
        return HostSamples::WithLibrary(err, [this] { return Play(false); });
    // The server pass plays every scene; its failure ends the run before any replay.
    if (!HostSamples::InNetworkWorld(false, err, [this] { return Play(true); }))
        return false;
    // The client makes ids of its own, as a joined machine does, so that none it makes for itself
    // (a wall's sounds, say) takes one the server's packets name next; the cast's fixed ids lie
    // far above any the server makes.
    ObjectManager::Instance().SetHostIndex(kReplayHost);
    const bool replayed = HostSamples::InNetworkWorld(true, err, [this] { return Replay(); });
    // Reset whether or not the replay succeeded.
    ObjectManager::Instance().SetHostIndex(0);
    if (!replayed)
        return false;
    out << "client agrees: " << (serverState == clientState ? "yes" : "no") << '\n';
    if (serverState == clientState)
        return true;
    // Reads both texts in step while lines match, remembering the last "scene " header, so the
    // report names the scene holding the first differing line.
    std::istringstream server(serverState);
    std::istringstream client(clientState);
    std::string mine;
    std::string theirs;
    std::string scene;
    while (std::getline(server, mine) && std::getline(client, theirs) && mine == theirs) {
        if (mine.starts_with("scene "))
            scene = mine;
    }
    out << "  first difference, " << scene << ": server '" << mine << "', client '" << theirs
        << "'\n";
    // True whenever both passes ran, even if the machines disagree; only staging or network-world
    // failures return false.
    return true;
}

bool SkillShowReport::Play(bool server)
{
    // In single player the current world is set aside for a fresh one holding the show region, and
    // put back at the end.
    std::unique_ptr<World> previous;
    if (!server) {
        previous = gEngine->SetWorld(std::make_unique<World>());
        gEngine->GetWorld()->CreateRegion(kShowRegion, {0, 0, 0},
                                          ABBox({-20, -10, -20}, {20, 10, 20}));
    }
    bool staged = true;
    // Stops after the first scene that fails to stage, and Play then returns false.
    for (size_t i = 0; i < std::size(kScenes) && staged; ++i) {
        GameEngine::Get().GetRandomGen().Seed(options.seed + static_cast<uint32_t>(i));
        out << "scene " << kScenes[i].name << " (" << kScenes[i].record << ")\n";
        staged = StageShow(kScenes[i], err);
        if (staged) {
            PlayScene(kScenes[i]);
            // Called in single player too, because it drains the sent packets so they do not pile
            // into the next scene.
            Record(i);
            serverState += std::string("scene ") + kScenes[i].name + '\n' + State();
        }
        // Emptying the world and destroying every object frees the fixed ids for the next scene's
        // staging.
        HostSamples::ClearWorld(*gEngine->GetWorld());
        ObjectManager::Instance().DestroyAllObjects();
    }
    if (!server)
        gEngine->SetWorld(std::move(previous));
    return staged;
}

void SkillShowReport::PlayScene(const Scene& scene)
{
    // Cleared so the first look prints the whole state and no "gone" lines carry over from the
    // previous scene.
    seen.clear();
    out << Look(true);
    Use(scene);
    out << "  used:\n" << Look(false);
    // Half the frames before and half after, so a plain scene runs 12 frames, the count Replay
    // matches.
    Frames(kFrames / 2, true);
    if (scene.kind == Kind_Lift) {
        Frames(kFrames, true);
        Character* caster = Caster();
        // The second activation throws the lifted rock at the first foe's spot (0, 0, 3), after 12
        // more frames.
        if (auto* lift = dynamic_cast<SkillActivated*>(SceneSkill(scene)); lift && caster)
            lift->ActivateNow(*caster, Name(), kFirstFoeId,
                              WorldVec3(kShowRegion, Vec3(0.0f, 0.0f, 3.0f)));
        out << "  thrown:\n" << Look(false);
    }
    Frames(kFrames / 2, true);
}

void SkillShowReport::Frames(int count, bool shown)
{
    World& world = *gEngine->GetWorld();
    for (int frame = 0; frame < count; ++frame) {
        // Within a frame the world moves first, then the caster's skills and the game engine, and
        // destroyed objects are processed before the look, so objects removed this frame already
        // show as gone.
        world.UpdateEntities(kShowFrameMs);
        // The characters' own clocks run with the game's frames; the caster's skills run here.
        if (Character* caster = Caster())
            caster->GetSkillManager().Update(kShowFrameMs);
        GameEngine::Get().Update(kShowFrameMs);
        ObjectManager::Instance().ProcessDestroyedObjects();
        const std::string changes = Look(false);
        // The counter runs across all scenes and counts only frames that had changes to print.
        if (shown && !changes.empty())
            out << "  frame " << ++frameNumber << ":\n" << changes;
    }
}

void SkillShowReport::Record(size_t scene)
{
    // Packets are taken even when not networked, so each scene's list holds only its own.
    std::vector<ConnectionManager::SentPacket> packets =
        gEngine->GetNetworkConnectionManager().TakeSentPackets();
    if (!networked)
        return;
    // Sized once to the scene count; later calls leave it unchanged.
    sent.resize(std::size(kScenes));
    for (ConnectionManager::SentPacket& packet : packets)
        sent[scene].push_back(std::move(packet.bytes));
}

std::string SkillShowReport::Look(bool all)
{
    std::map<std::string, std::string> now;
    std::vector<Entity*> entities;
    gEngine->GetWorld()->GetEntities(entities, AnyEntity());
    const std::vector<std::string> petSkills = PetSkills();
    size_t walls = 0;
    for (Entity* entity : entities) {
        const std::string id = std::to_string(entity->GetObjectId());
        if (auto* character = DynamicCast<Character>(entity)) {
            LookAt(*character, petSkills, now);
            // Counts living characters whose record name ends in "Wall.dbr".
            walls +=
                character->IsAlive() && character->GetObjectName().ends_with("Wall.dbr") ? 1 : 0;
        } else if (const auto* bolt = DynamicCast<Lightning>(entity)) {
            now["bolt " + id] = HostSamples::PointText(bolt->GetSource().GetRegionPosition()) +
                                " -> " +
                                HostSamples::PointText(bolt->GetDestination().GetRegionPosition());
        } else if (const auto* beam = DynamicCast<LineEffect>(entity)) {
            now["beam " + id] = HostSamples::TwoDecimals(beam->GetTopPercent()) + " " +
                                HostSamples::TwoDecimals(beam->GetBottomPercent());
        } else {
            now["object " + id] = ShownName(entity->GetObjectName()) + " at " + Where(*entity);
        }
    }
    // Always present, so a count dropping to 0 still shows as a change.
    now["walls"] = std::to_string(walls);
    LookAtCasterSkills(now);
    std::ostringstream changes;
    // The map iterates in key order, so the printed lines come sorted; when `all` every line
    // prints.
    for (const auto& [key, value] : now)
        if (all || seen[key] != value)
            changes << "    " << key << ' ' << value << '\n';
    for (const auto& [key, value] : seen)
        if (!now.contains(key) && !value.empty())
            changes << "    " << key << " gone\n";
    // The new snapshot becomes the base for the next diff.
    seen = std::move(now);
    return changes.str();
}

// Keeps only life (which carries place), mana, struck, skill and walls lines, the ones the two
// machines are compared on; animations, bolts, beams, cooldowns, objects and dead lines are left
// out.
std::string SkillShowReport::State() const
{
    std::ostringstream text;
    for (const auto& [key, value] : seen)
        if (key.starts_with("life ") || key.starts_with("mana ") || key.starts_with("struck ") ||
            key.starts_with("skill ") || key == "walls")
            text << key << ' ' << value << '\n';
    return text.str();
}

// The client gets no Use call: each scene is staged as on the server, then only the server's
// packets for that scene drive it.
bool SkillShowReport::Replay()
{
    for (size_t i = 0; i < std::size(kScenes); ++i) {
        if (!StageShow(kScenes[i], err))
            return false;
        seen.clear();
        // Bytes that do not decode to a packet are skipped.
        for (const std::vector<uint8_t>& bytes : sent[i])
            if (std::unique_ptr<NetPacket> packet = ConnectionManager::DecodePacket(bytes))
                NetworkShim::ReceivePacket(0, *packet);
        // Same frame count as the server's PlayScene for that scene, with nothing printed.
        Frames(kScenes[i].kind == Kind_Lift ? 2 * kFrames : kFrames, false);
        clientState += std::string("scene ") + kScenes[i].name + '\n' + State();
        HostSamples::ClearWorld(*gEngine->GetWorld());
        ObjectManager::Instance().DestroyAllObjects();
    }
    return true;
}

} // namespace GAME
