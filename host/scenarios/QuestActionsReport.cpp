// The showcase quest on the host. A `Stage` puts the cast and the objects of the showcase in the
// world without setting them up, loads the quest, and listens to everything the quest's actions
// can cause: music requests, sounds, screen, camera and teleport events, the time of day,
// debug text and the commands queued on fixed items. After each step (the level's start, then
// each object setting itself up and so announcing itself) it prints the actions that acted since
// the last step and what they caused, then the state of the objects they touched.
#include "host/scenarios/QuestActionsReport.h"

#include "characters/Monster.h"
#include "characters/Npc.h"
#include "characters/Player.h"
#include "core/GameEvents.h"
#include "core/ShownName.h"
#include "engine/Actor.h"
#include "engine/ConnectionManager.h"
#include "engine/Coords.h"
#include "engine/DayNightManager.h"
#include "engine/Engine.h"
#include "engine/EventHandler.h"
#include "engine/FilterFunction.h"
#include "engine/Jukebox.h"
#include "engine/LocalizationManager.h"
#include "engine/NetPacket.h"
#include "engine/NetPacketDescriber.h"
#include "engine/ObjectManager.h"
#include "engine/SoundPak.h"
#include "engine/Trigger.h"
#include "engine/World.h"
#include "game/GameEngine.h"
#include "host/HostOptions.h"
#include "host/HostSamples.h"
#include "host/HostUserInterface.h"
#include "host/ScratchFolder.h"
#include "items/Item.h"
#include "multiplayer/PlayerManagerClient.h"
#include "quests/Quest.h"
#include "quests/QuestLocation.h"
#include "quests/QuestRepository.h"
#include "quests/QuestStep.h"
#include "quests/WaitingAction.h"
#include "world/FixedItem.h"
#include "world/FixedItemConfigCommands.h"
#include "world/Proxy.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <vector>

namespace GAME {

namespace {

// These are the records Place puts in the world. kCharm is both the item the hero starts with and
// the item CountDroppedItems looks for.
constexpr const char* kElder = "Records/Creatures/Npc/Townsfolk/VillageElder.dbr";
constexpr const char* kRaider = "Records/Creatures/Monster/Jackalman/JackalmanRaider.dbr";
constexpr const char* kCharm = "Records/Quests/Showcase/Charm.dbr";
constexpr const char* kChest = "Records/Quests/Showcase/Chest.dbr";
constexpr const char* kNorthGate = "Records/Quests/Showcase/NorthGate.dbr";
constexpr const char* kSouthGate = "Records/Quests/Showcase/SouthGate.dbr";
constexpr const char* kWell = "Records/Quests/Showcase/Well.dbr";
constexpr const char* kCamp = "Records/Quests/Showcase/Camp.dbr";
constexpr const char* kOutpost = "Records/Quests/Showcase/Outpost.dbr";

// Request types not listed here print as "other".
const char* JukeboxName(Jukebox::RequestType type)
{
    switch (type) {
    case Jukebox::PlayEventMusicRequest:
        return "PlayEventMusic";
    case Jukebox::FadeOutMusicRequest:
        return "FadeOutMusic";
    case Jukebox::LoadAmbientPlaylistRequest:
        return "LoadAmbientPlaylist";
    case Jukebox::LoadMusicPlaylistRequest:
        return "LoadMusicPlaylist";
    case Jukebox::FadeInMusicRequest:
        return "FadeInMusic";
    case Jukebox::EndEventMusicRequest:
        return "EndEventMusic";
    default:
        return "other";
    }
}

// A record path is shortened to its stem. For example, "Records/Quests/Showcase/Chest.dbr" gives
// "Chest", and an empty record gives "-".
std::string Bare(const std::string& record)
{
    return record.empty() ? "-" : std::filesystem::path(record).stem().string();
}

} // namespace

// A Stage gathers lines from the command and sound observers, the three event handlers and the
// debug-text override into `effects`, and PrintEffects prints and clears them. It sets
// process-wide observers and the engine's UI, and its destructor sets them back to null. So two
// Stages alive at once would leave the surviving one unobserved.
class QuestActionsReport::Stage : public HostUserInterface {
public:
    // The three handlers route the named events to OnFade, OnShake and OnTeleport.
    explicit Stage(std::ostream& out)
        : HostUserInterface(out, true), out(out),
          fade("GameEvent_ScreenFade", &Stage::OnFade, this),
          shake("GameEvent_CameraShake", &Stage::OnShake, this),
          teleport("GameEvent_TeleportPlayer", &Stage::OnTeleport, this)
    {
        // Both singletons are reset so their request list and time-setting count start empty,
        // matching heardRequests and timeSettings, which start at 0.
        Jukebox::Instance().Reset();
        DayNightManager::Instance().Reset();
        // Only state changes on fixed items are recorded; every other command is ignored.
        Actor::SetCommandObserver([this](const Actor&, const ActorConfigCommand& command) {
            if (const auto* change = dynamic_cast<const FixedItemStateChangeConfigCmd*>(&command))
                effects.push_back("command FixedItemStateChangeConfigCmd on " +
                                  Name(change->GetActorId()) + ": state " +
                                  std::to_string(change->GetState()) + ", sounds " +
                                  (change->GetPlaySounds() ? "on" : "off"));
        });
        SoundPak::SetPlayObserver([this](const SoundPak& pak, const SoundPak::PlayRequest&) {
            effects.push_back("sound " + ShownName(Bare(pak.GetObjectName())) + " played");
        });
        // With this Stage as the engine's UI, debug text arrives at DisplayDebugText below.
        gGameEngine->SetUI(this);
    }
    ~Stage() override
    {
        Actor::SetCommandObserver(nullptr);
        SoundPak::SetPlayObserver(nullptr);
        gGameEngine->SetUI(nullptr);
    }

    void DisplayDebugText(const std::wstring& text, const Color& colour, float x, float y) override
    {
        // The text is recorded with its position and colour components, each to one decimal.
        effects.push_back("debug text \"" + LocalizationManager::ToChar(text) + "\" at " +
                          HostSamples::OneDecimal(x) + ", " + HostSamples::OneDecimal(y) + " in " +
                          HostSamples::OneDecimal(colour.red) + ", " +
                          HostSamples::OneDecimal(colour.green) + ", " +
                          HostSamples::OneDecimal(colour.blue));
    }

    // The cast and the objects, in the world but not yet set up.
    bool Place(std::ostream& err, uint32_t seed)
    {
        // Seeding before any object is made gives the same random draws in every session that uses
        // the same seed.
        gGameEngine->GetRandomGen().Seed(seed);
        auto* hero = static_cast<Player*>(ObjectManager::Instance().CreateObject("Player"));
        // The hero is created first and made the main player, so it is the first entry in roles.
        gGameEngine->GetPlayerManagerClient()->SetMainPlayer(hero->GetObjectId());
        Put(hero, "hero", {0, 0, 0});
        // The hero starts with the charm, which PrintWorld then reports as "carries".
        hero->GiveItemToCharacter(ObjectManager::Instance().CreateObjectFromFile<Item>(kCharm));
        const std::vector<std::tuple<const char*, const char*, Vec3>> cast = {
            {kElder, "elder", {3, 0, 0}},           {kRaider, "raider", {-6, 0, 4}},
            {kChest, "chest", {5, 0, 5}},           {kNorthGate, "north gate", {0, 0, 9}},
            {kSouthGate, "south gate", {0, 0, -9}}, {kWell, "well", {-3, 0, -3}},
            {kCamp, "camp", {-8, 0, -8}},           {kOutpost, "outpost", {8, 0, -8}}};
        for (const auto& [record, role, at] : cast) {
            Entity* entity = ObjectManager::Instance().CreateObjectFromFile<Entity>(record);
            // The first record that fails to load stops placing. Objects placed before it stay in
            // the world.
            if (entity == nullptr) {
                err << "gamehost: the record " << record << " did not load\n";
                return false;
            }
            Put(entity, role, at);
        }
        return true;
    }

    bool LoadQuest(std::ostream& err)
    {
        // The world's quest list is cut to kQuestFile alone. The repository is destroyed and
        // reloaded so that it reads only that file.
        gEngine->GetWorld()->ClearQuestFiles();
        gEngine->GetWorld()->AddQuestFile(kQuestFile);
        QuestRepository::Destroy();
        QuestRepository::Get().Load();
        const Quest* quest = QuestRepository::Get().GetQuestByIndex(0);
        if (quest == nullptr) {
            err << "gamehost: the quest file " << kQuestFile << " did not load\n";
            return false;
        }
        // The trigger watched by every report is the first trigger of the first step of the first
        // quest.
        trigger = quest->GetQuestStepAtIndx(0)->GetTriggerOfIdx(0);
        return trigger != nullptr;
    }

    void Start()
    {
        // The pre-run event goes out first, then one repository update with zero elapsed time.
        // Every action of the trigger is then listed with its description, whether it acts now or
        // not.
        EventManager::Instance().Send("GameEvent_PreRun", GameEvent_PreRun());
        QuestRepository::Get().Update(0);
        for (int32_t i = 0; i < trigger->GetNumActions(); ++i) {
            TriggerAction* action = trigger->GetActionAtIdx(i);
            out << "  fired " << action->GetName() << ": " << action->GetDescription() << '\n';
        }
        Report();
    }

    // Each object sets itself up in turn, which announces it to the quest.
    void Announce(bool all)
    {
        // Objects announce in the order they were placed, with a report after each. Each effect is
        // therefore printed under the object whose set-up caused it.
        for (const auto& [id, role] : roles) {
            Entity* entity = ObjectManager::Instance().GetObject<Entity>(id);
            // The hero never announces. With `all` false, proxies are skipped as well.
            if (entity == nullptr || role == "hero" || (!all && DynamicCast<Proxy>(entity)))
                continue;
            out << "  " << role << " announces itself\n";
            entity->InitialUpdate();
            Report();
        }
    }

    // Restored state fires the re-firable actions again.
    void Refire(const std::string& folder)
    {
        // The saved state is loaded from the folder before the triggers fire, so the actions fire
        // from the restored state.
        QuestRepository::Get().LoadQuestState(folder, kRepositoryFile);
        QuestRepository::Get().FireTriggers();
        // Only a refired action that still waits acts later.
        for (int32_t i = 0; i < trigger->GetNumActions(); ++i) {
            const TriggerAction* action = trigger->GetActionAtIdx(i);
            const auto* waiting = dynamic_cast<const WaitingAction*>(action);
            const bool pending = waiting != nullptr && waiting->IsPendingFire();
            if (action->CanReFire())
                out << "  refired " << action->GetName() << (pending ? ", waiting" : "") << '\n';
            // Every action is marked applied except one that can re-fire and is still pending.
            // Report later prints such an action once it stops waiting.
            if (!action->CanReFire() || !pending)
                applied.insert(action);
        }
        PrintEffects();
    }

    void PrintWorld()
    {
        // The first cast that matches decides the line, so the order of tests matters for a class
        // that matches more than one. An id whose object is no longer found prints "gone".
        for (const auto& [id, role] : roles) {
            const Object* object = ObjectManager::Instance().GetObject(id);
            out << "  " << role << ": ";
            if (const auto* npc = DynamicCast<Npc>(object))
                out << "keeps " << Bare(npc->GetDispenseItem(heroId)) << " for the hero, "
                    << (npc->IsInvincible() ? "invincible" : "mortal");
            else if (const auto* character = DynamicCast<Character>(object))
                out << (character->IsAlive() ? "alive" : "dead") << ", "
                    << (character->HasItem(std::string(kCharm)) ? "carries" : "without")
                    << " the charm";
            else if (const auto* fixed = DynamicCast<FixedItem>(object))
                out << "state " << fixed->GetCurrentState()
                    << (fixed->IsLocked() ? ", locked" : ", unlocked") << ", party item "
                    << ShownName(Bare(fixed->GetDropPerPartyMemberItem().baseName));
            else if (const auto* proxy = DynamicCast<Proxy>(object))
                out << (proxy->HasRun() ? "has run or is switched off" : "waiting") << ", "
                    << Placed(*proxy) << " objects placed, " << LockedAccessories(*proxy)
                    << " of them locked";
            else
                out << (object != nullptr ? "in place" : "gone");
            out << '\n';
        }
        // This is the number of charm items found among the world's entities, counted by
        // CountDroppedItems.
        const size_t items = CountDroppedItems();
        out << "  " << items << " quest item" << (items == 1 ? "" : "s") << " dropped\n";
    }

    void PrintPackets()
    {
        std::map<std::string, int> byClass;
        // Taking the sent packets empties the list. The map counts each decoded packet by class
        // name and prints them in name order; bytes that do not decode are skipped.
        for (const auto& sent : gEngine->GetNetworkConnectionManager().TakeSentPackets()) {
            const auto packet = ConnectionManager::DecodePacket(sent.bytes);
            if (packet != nullptr)
                ++byClass[NetPacketDescriber::GetClassName(*packet)];
        }
        for (const auto& [name, count] : byClass)
            out << "  sent " << name << " x" << count << '\n';
    }

private:
    void Put(Entity* entity, const char* role, const Vec3& at)
    {
        // Only a translation is given, so every object starts with the identity axes at its listed
        // point.
        gEngine->GetWorld()->AddEntity(entity, WorldCoords{1, Coords::FromTranslation(at)}, false);
        roles.emplace_back(entity->GetObjectId(), role);
        // The hero's id is kept for PrintWorld, which asks each Npc what it keeps for the hero.
        if (std::string(role) == "hero")
            heroId = entity->GetObjectId();
    }

    std::string Name(uint32_t id) const
    {
        // The lookup is linear over roles. An unknown id prints as, for example, "object 42".
        for (const auto& [known, role] : roles) {
            if (known == id)
                return role;
        }
        return "object " + std::to_string(id);
    }

    void Report()
    {
        // Each action is printed as applied only once, at the first report where it is not a
        // waiting action still pending. A pending waiting action is left for a later report.
        for (int32_t i = 0; i < trigger->GetNumActions(); ++i) {
            const TriggerAction* action = trigger->GetActionAtIdx(i);
            const auto* waiting = dynamic_cast<const WaitingAction*>(action);
            if (applied.count(action) != 0 || (waiting != nullptr && waiting->IsPendingFire()))
                continue;
            applied.insert(action);
            out << "  applied " << action->GetName() << '\n';
        }
        PrintEffects();
    }

    void PrintEffects()
    {
        const std::vector<Jukebox::Request>& requests = Jukebox::Instance().GetRequests();
        // heardRequests is an index into the jukebox's growing request list, so each report adds
        // only the requests made since the last one.
        for (; heardRequests < requests.size(); ++heardRequests) {
            const Jukebox::Request& request = requests[heardRequests];
            effects.push_back(std::string("jukebox ") + JukeboxName(request.type) + " " +
                              Bare(request.name) + " " + std::to_string(request.milliseconds) +
                              " ms");
        }
        const DayNightManager& clock = DayNightManager::Instance();
        // A time-of-day line is added only when the set-start-time count has changed since the
        // last report.
        if (clock.GetSetStartTimeCount() != timeSettings) {
            timeSettings = clock.GetSetStartTimeCount();
            effects.push_back("time of day " + HostSamples::OneDecimal(clock.GetStartTime()) +
                              " h, clock " + (clock.IsEnabled() ? "running" : "stopped"));
        }
        for (const std::string& line : effects)
            out << "    " << line << '\n';
        effects.clear();
    }

    void OnFade(const GameEvent_ScreenFade& event)
    {
        // Event lines wait in `effects` until the next PrintEffects.
        effects.push_back("event GameEvent_ScreenFade " + std::to_string(event.fadeInOutMs) +
                          " ms, " + std::to_string(event.blackoutMs) + " ms dark");
    }
    void OnShake(const GameEvent_CameraShake& event)
    {
        effects.push_back("event GameEvent_CameraShake " + std::to_string(event.durationMs) +
                          " ms, amplitude " + HostSamples::OneDecimal(event.amplitude));
    }
    void OnTeleport(const GameEvent_TeleportPlayer& event)
    {
        effects.push_back("event GameEvent_TeleportPlayer " +
                          HostSamples::PointText(Vec3(event.x, event.y, event.z)) + " region " +
                          std::to_string(event.regionId));
    }

    static size_t Placed(const Proxy& proxy)
    {
        std::vector<uint32_t> placed;
        proxy.GetPlacedObjects(placed);
        return placed.size();
    }

    // Only placed ids that name a locked fixed item are counted. Other objects and missing ids add
    // nothing.
    size_t LockedAccessories(const Proxy& proxy) const
    {
        std::vector<uint32_t> placed;
        proxy.GetPlacedObjects(placed);
        size_t locked = 0;
        for (uint32_t id : placed) {
            const auto* fixed = ObjectManager::Instance().GetObject<FixedItem>(id);
            locked += fixed != nullptr && fixed->IsLocked() ? 1 : 0;
        }
        return locked;
    }

    size_t CountDroppedItems() const
    {
        // A charm is an Item whose record name equals kCharm.
        struct Charms : FilterFunction<Entity> {
            bool operator()(const Entity* entity) const override
            {
                return DynamicCast<Item>(entity) != nullptr && entity->GetObjectName() == kCharm;
            }
        };
        std::vector<Entity*> found;
        gEngine->GetWorld()->GetEntities(found, Charms());
        return found.size();
    }

    std::ostream& out;
    // heroId stays 0 until Put places the hero.
    uint32_t heroId = 0;
    // trigger is set by LoadQuest and dereferenced by Start, Refire and Report, so LoadQuest must
    // succeed before any of them is called.
    Trigger* trigger = nullptr;
    std::vector<std::pair<uint32_t, std::string>> roles;
    // applied keeps actions already reported, so none is printed twice within one Stage.
    std::set<const TriggerAction*> applied;
    std::vector<std::string> effects;
    size_t heardRequests = 0;
    uint32_t timeSettings = 0;
    EventHandler<Stage, GameEvent_ScreenFade> fade;
    EventHandler<Stage, GameEvent_CameraShake> shake;
    EventHandler<Stage, GameEvent_TeleportPlayer> teleport;
};

// stateFolder starts as the folder named in the options. Run replaces it with a scratch folder
// when it is empty.
QuestActionsReport::QuestActionsReport(const HostOptions& options, std::ostream& out,
                                       std::ostream& err)
    : options(options), out(out), err(err), stateFolder(options.questStateFolder)
{}

int QuestActionsReport::Run()
{
    // Without a folder named, the state lives only as long as the run.
    ScratchFolder scratch;
    if (stateFolder.empty()) {
        std::string error;
        if (!scratch.Make("gamehost-quest-actions", "the quest state", error)) {
            err << "gamehost: " << error << '\n';
            return 2;
        }
        stateFolder = scratch.GetPath();
    }
    std::error_code error;
    // This overload of create_directories reports failure through `error` instead of throwing.
    std::filesystem::create_directories(stateFolder, error);
    // The `&&` short-circuits, so the client play runs only when the single-player play succeeded.
    // Either failure makes Run return 2.
    const bool played = HostSamples::InWorld(err, [this] { return PlaySingle(); }) &&
                        HostSamples::InNetworkWorld(true, err, [this] { return PlayClient(); });
    return played ? 0 : 2;
}

bool QuestActionsReport::PlaySingle()
{
    out << "scenario quest-actions as single player, seed " << options.seed << ":\n";
    uint32_t failed = 0;
    {
        Stage stage(out);
        if (!stage.Place(err, options.seed) || !stage.LoadQuest(err))
            return false;
        stage.Start();
        stage.Announce(true);
        stage.PrintWorld();
        QuestRepository::Get().SaveQuestState(stateFolder, kRepositoryFile, false);
        // The count of failed writes is read while the first session is still standing and is
        // reported only after the Stage is gone.
        failed = QuestRepository::Get().GetFailedWrites();
        if (failed == 0)
            out << "  quest state saved\n";
    }
    QuestRepository::Destroy();
    if (failed != 0) {
        err << "gamehost: the quest state save failed: " << failed
            << " of its files could not be written to '" << stateFolder << "'\n";
        return false;
    }
    // All objects are destroyed so the second session starts from a new world. The same seed then
    // places the same cast again.
    ObjectManager::Instance().DestroyAllObjects();
    out << "scenario quest-actions reloaded into a fresh session:\n";
    Stage stage(out);
    if (!stage.Place(err, options.seed) || !stage.LoadQuest(err))
        return false;
    stage.Refire(stateFolder);
    // In the reloaded session the proxies do not announce; the restored state and Refire stand in
    // for the start.
    stage.Announce(false);
    stage.PrintWorld();
    QuestRepository::Destroy();
    return true;
}

bool QuestActionsReport::PlayClient()
{
    out << "scenario quest-actions as client, seed " << options.seed << ":\n";
    Stage stage(out);
    if (!stage.Place(err, options.seed) || !stage.LoadQuest(err))
        return false;
    // Sent packets are cleared after placing and loading, so only packets caused by Start and
    // Announce are counted.
    gEngine->GetNetworkConnectionManager().ClearSentPackets();
    stage.Start();
    stage.Announce(true);
    stage.PrintPackets();
    QuestRepository::Destroy();
    return true;
}

} // namespace GAME
