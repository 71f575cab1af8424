/*
 * Runs one session of the game library and prints what happens in it. Run checks the role, sets
 * the network mode, initialises the objects, hands the engine a SessionUserInterface and swaps in
 * a fresh world with two regions; it then makes the main player (loading his save if asked),
 * places the spawns and lets Play drive the frames. Every frame the Report methods print cast
 * changes and drain the engine's notifications, dialogs and sent packets, each line tagged with
 * the `frame` counter, which the interface also reads by reference. Afterwards the player may be
 * saved, the quest repository is waited for and destroyed, and world, interface, objects and
 * network mode are undone in turn.
 */
#include "host/GameSession.h"

#include "characters/AttributePak.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "core/DialogManager.h"
#include "core/GameTextLine.h"
#include "core/ShownName.h"
#include "engine/ABBox.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/LocalizationManager.h"
#include "engine/NetPacket.h"
#include "engine/NetPacketDescriber.h"
#include "engine/ObjectManager.h"
#include "engine/Vec3.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/GameEngine.h"
#include "game/UINotification.h"
#include "host/HeldDataLog.h"
#include "host/HostInterrupt.h"
#include "host/HostOptions.h"
#include "host/HostSamples.h"
#include "host/HostUserInterface.h"
#include "host/route/LevelPlay.h"
#include "multiplayer/GameEngineServerServicesModule.h"
#include "multiplayer/PlayerManagerClient.h"
#include "quests/QuestRepository.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>
#include <string_view>

namespace GAME {

namespace {

// The region the main player and every spawn are added to; its origin is (0, 0, 0), so a spawn
// point is checked against kRegionBox exactly as it stands.
constexpr uint32_t kRegion = 1;
// A second region far enough away that a teleport to it loads it anew.
constexpr uint32_t kFarRegion = 2;
// Along x only, fifty times the box's half width of 20, so the two regions' boxes never meet.
constexpr float kFarRegionOffset = 1000.0f;
// The extent of both regions about their origins: 40 wide in x and z, 20 high in y.
constexpr ABBox kRegionBox({-20, -10, -20}, {20, 10, 20});

// Inclusive on every face: (20, 10, -20) lies inside, while (20.5, 0, 0) lies outside.
bool InRegionBox(const Vec3& point)
{
    const Vec3& low = kRegionBox.min;
    const Vec3& high = kRegionBox.max;
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
           point.z >= low.z && point.z <= high.z;
}

// A text of the database or a save as a line shows it.
std::string Narrow(const std::wstring& text)
{
    return ShownName(LocalizationManager::ToChar(text));
}

// Built before the interface that writes into it.
struct SaidLines {
    std::stringstream said;
};

// The host's interface, its lines printed with the frame they came in, and with the first
// line of a dialog shown.
class SessionUserInterface final : private SaidLines, public HostUserInterface {
public:
    // SaidLines is the first base, so `said` is built before HostUserInterface's constructor takes
    // it; `frame` is the session's own counter, so each line carries the frame current when it is
    // relayed.
    SessionUserInterface(std::ostream& out, bool answerYes, const int64_t& frame)
        : HostUserInterface(said, answerYes), out(out), frame(frame)
    {}

    // Each override lets the base answer first and then passes that answer back through Relay
    // unchanged, so whatever the base wrote is printed before the call returns.
    bool SaveGame() override { return Relay(HostUserInterface::SaveGame()); }
    bool SaveGame(GameDifficulty difficulty) override
    {
        return Relay(HostUserInterface::SaveGame(difficulty));
    }
    bool SaveQuest(bool flag) override { return Relay(HostUserInterface::SaveQuest(flag)); }
    bool DisplaySkillReallocationWindow(uint32_t npcId) override
    {
        return Relay(HostUserInterface::DisplaySkillReallocationWindow(npcId));
    }
    bool QueryNpcConversation(uint32_t npcId) override
    {
        return Relay(HostUserInterface::QueryNpcConversation(npcId));
    }
    bool ShowNpcDialog(uint32_t npcId, uint32_t playerId, DialogPak* pak) override
    {
        const bool shown = HostUserInterface::ShowNpcDialog(npcId, playerId, pak);
        // Written after the base's own lines, so it is printed last of this call's lines.
        said << "  dialog line " << HostSamples::DialogLine(pak) << '\n';
        return Relay(shown);
    }
    bool CloseNpcDialog() override { return Relay(HostUserInterface::CloseNpcDialog()); }

private:
    // Prints each line the base wrote to `said` without its leading blanks and with the frame
    // before it; "  dialog line Hello" at frame 3 becomes "frame 3: dialog line Hello". A line of
    // blanks alone is dropped.
    bool Relay(bool answer)
    {
        std::string line;
        while (std::getline(said, line)) {
            const size_t text = line.find_first_not_of(' ');
            if (text != std::string::npos)
                out << "frame " << frame << ": " << line.substr(text) << '\n';
        }
        // Reading to the end left the stream in a failed state; clearing it and emptying the
        // buffer lets the next write and read start afresh.
        said.clear();
        said.str("");
        return answer;
    }

    std::ostream& out;
    const int64_t& frame;
};

} // namespace

// The tutorial listener is bound to this session's OnTutorialUnlock; the travel report writes to
// the same output.
GameSession::GameSession(const HostOptions& options, std::ostream& out, PlayerSave& save)
    : options(options), out(out), save(save),
      tutorialListener("GameEvent_TutorialUnlock", &GameSession::OnTutorialUnlock, this),
      travel(options, out)
{}

GameSession::~GameSession() = default;

bool GameSession::Run(std::string& error)
{
    if (options.role != "single" && options.role != "server" && options.role != "client") {
        error = "unknown role '" + options.role + "'";
        return false;
    }
    // Networked for every role but "single", a client only for "client"; every return after this
    // point turns both off again.
    gEngine->SetNetworkMode(options.role != "single", options.role == "client");
    InitializeObjects();
    // The library reports an engine it could not allocate by leaving the global null.
    if (gGameEngine == nullptr) {
        gEngine->SetNetworkMode(false, false);
        error = "the game library did not start";
        return false;
    }
    // The interface lives on this stack frame; the engine is given a null interface before Run
    // returns.
    SessionUserInterface ui(out, options.answerYes, frame);
    gGameEngine->SetUI(&ui);
    if (options.role == "server")
        gGameEngine->SetAsNetworkServer();
    else if (options.role == "client")
        gGameEngine->SetAsNetworkClient();
    // The world in place before is kept here and restored after the session's world has been
    // cleared.
    std::unique_ptr<World> previousWorld = gEngine->SetWorld(std::make_unique<World>());
    World& world = *gEngine->GetWorld();
    world.CreateRegion(kRegion, {0, 0, 0}, kRegionBox);
    world.CreateRegion(kFarRegion, {kFarRegionOffset, 0, 0}, kRegionBox);
    // With no player record the session plays without a main player; PlaceSpawns runs only if
    // everything before it succeeded.
    bool played = options.playerRecord.empty() || StartMainPlayer(error);
    played = played && PlaceSpawns(error);
    if (played)
        Play();
    // An interrupted session leaves the last save as it was.
    if (played && !options.saveFile.empty() && HostInterrupt::Caught() == 0) {
        played = save.Save(*mainPlayer, options.saveFile, error);
        if (played)
            ReportPlayer("saved to", options.saveFile);
    }
    // What the save brought of the quests goes with the session.
    if (QuestRepository* quests = QuestRepository::GetIfExists()) {
        // Done whether or not the session played.
        quests->WaitDone();
        QuestRepository::Destroy();
    }

    // Pointer and ids are let go before the world's entities are cleared, so nothing refers to
    // them afterwards.
    mainPlayer = nullptr;
    placed.clear();
    HostSamples::ClearWorld(world);
    gEngine->SetWorld(std::move(previousWorld));
    gGameEngine->SetUI(nullptr);
    ShutdownObjects();
    gEngine->SetNetworkMode(false, false);
    // The counts are gathered by ReportNotifications, ReportDialogs and ReportPackets over every
    // frame.
    if (played)
        out << "session ended: " << notices << " messages to the player, " << packets
            << " packets sent\n";
    return played;
}

void GameSession::Play()
{
    // Loading is marked over before the first frame; frame 0 then shows the balance, the loaded
    // player, the placements and the cast as they start.
    gGameEngine->SetGameLoading(false);
    out << "session: " << options.role << ", " << options.frames << " frames of "
        << options.frameMilliseconds << " ms\n";
    ReportBalance();
    if (mainPlayer != nullptr && !options.loadFile.empty())
        ReportPlayer("loaded from", options.loadFile);
    for (const Placed& one : placed)
        out << "frame 0: placed " << one.where << '\n';
    ReportCast();

    // Frames run from 1 to options.frames and stop early once a signal is caught; the route acts
    // before the engine's frame and is reported after it, so an action and its outcome share one
    // frame number.
    for (frame = 1; frame <= options.frames && HostInterrupt::Caught() == 0; ++frame) {
        if (mainPlayer != nullptr)
            travel.Act(frame, *mainPlayer);
        gEngine->RunFrame(options.frameMilliseconds);
        gGameEngine->Update(options.frameMilliseconds);
        ReportFrame();
        if (mainPlayer != nullptr)
            travel.Report(frame, *mainPlayer);
    }
}

bool GameSession::StartMainPlayer(std::string& error)
{
    std::ostringstream why;
    // On failure Make writes its reason to `why`.
    mainPlayer = HostSamples::Make<Player>(options.playerRecord.c_str(), why);
    if (mainPlayer == nullptr) {
        // Make's line, without its program prefix and line end.
        error = why.str();
        // "gamehost: " is ten characters long: "gamehost: no such record\n" becomes "no such
        // record".
        if (error.rfind("gamehost: ", 0) == 0)
            error.erase(0, 10);
        while (!error.empty() && error.back() == '\n')
            error.pop_back();
        return false;
    }
    // Added at the origin of kRegion and made the player manager's main player; his InitialUpdate
    // follows the adding.
    gEngine->GetWorld()->AddEntity(mainPlayer, WorldCoords{kRegion, Coords()}, false);
    gGameEngine->GetPlayerManagerClient()->SetMainPlayer(mainPlayer->GetObjectId());
    mainPlayer->InitialUpdate();
    // This machine controls him: his controller holds the bag and the equipment a save carries.
    mainPlayer->SetIsControllingCharacter(true);
    if (options.loadFile.empty())
        return true;
    // Nothing is played when the save at the end would hold less than the one loaded; the
    // refusal's own line tells it, without the data errors behind it.
    HeldDataLog log;
    const bool kept = save.Load(*mainPlayer, options.loadFile, error, !options.saveFile.empty());
    if (!kept)
        log.Drop();
    return kept;
}

bool GameSession::PlaceSpawns(std::string& error)
{
    World& world = *gEngine->GetWorld();
    // Spawns are taken in order and the first that fails ends the loop; those already placed stay
    // in `placed` and go with Run's cleanup.
    for (const HostOptions::Spawn& spawn : options.spawns) {
        const Vec3 point(spawn.x, spawn.y, spawn.z);
        const std::string shown = ShownName(spawn.record);
        if (!InRegionBox(point)) {
            error = "spawn point " + HostSamples::PointText(point) + " of '" + shown +
                    "' lies outside the session's region";
            return false;
        }
        auto* character = ObjectManager::Instance().CreateObjectFromFile<Character>(spawn.record);
        if (character == nullptr) {
            error = "spawn record '" + shown + "' does not make a character";
            return false;
        }
        // A character the world refused is destroyed here, as nothing else holds it.
        if (!world.AddEntity(character, WorldCoords{kRegion, Coords::FromTranslation(point)},
                             false)) {
            HostSamples::Destroy(character);
            error = "'" + shown + "' cannot be placed in the world";
            return false;
        }
        character->InitialUpdate();
        // The text reads like "name (42) at point"; the view starts empty and PrintCastChanges
        // fills it.
        placed.push_back({character->GetObjectId(),
                          shown + " (" + std::to_string(character->GetObjectId()) + ") at " +
                              HostSamples::PointText(point),
                          {}});
    }
    return true;
}

void GameSession::ReportCast()
{
    for (Placed& one : placed) {
        // Looked up by id on every call, since a placed character may have died and gone; one no
        // longer found is skipped.
        if (const auto* character = ObjectManager::Instance().GetObject<Character>(one.id))
            HostSamples::PrintCastChanges(out, "frame " + std::to_string(frame) + ": ", *character,
                                          one.view);
    }
}

// What a save keeps that a reader can check at a glance.
void GameSession::ReportPlayer(const char* what, const std::string& path) const
{
    out << "player " << what << " " << ShownName(path) << ": "
        << Narrow(mainPlayer->GetPlayerName()) << ", level " << mainPlayer->GetCharLevel() << ", "
        << mainPlayer->GetExperiencePoints() << " experience, " << mainPlayer->GetCurrentMoney()
        << " money\n";
}

// What the game balance gives every monster and every player of a lone hero's game at the
// difficulty played, as a tooltip would show it: the level the server services will apply.
void GameSession::ReportBalance()
{
    // The balance level for a game of one player at the difficulty being played.
    const auto level = static_cast<uint32_t>(GameEngineServerServicesModule::BalanceLevel(
        1, static_cast<uint32_t>(gGameEngine->GetGameDifficulty())));
    // The same printing runs over both packs.
    const struct {
        const char* who;
        const AttributePak& pak;
    } paks[] = {{"monsters", gGameEngine->GetMonsterAttributePak()},
                {"players", gGameEngine->GetPlayerAttributePak()}};
    for (const auto& [who, pak] : paks) {
        std::vector<GameTextLine> lines;
        pak.GetUIDisplayText(level, GameTextClass::ItemBonuses, lines);
        out << "balance for " << who << " (" << ShownName(pak.GetRecordName()) << ") at level "
            << level << ":\n";
        for (const GameTextLine& line : lines)
            out << "  " << Narrow(line.text) << '\n';
    }
}

// A tutorial page is shown by the host, not the library: its title is the text of the tag
// "tagTutorialPage<n>", and the tag alone names it when the database has no such text.
void GameSession::OnTutorialUnlock(const GameEvent_TutorialUnlock& event)
{
    // Page 3, for example, gives the tag "tagTutorialPage3".
    const std::string tag = "tagTutorialPage" + std::to_string(event.page);
    out << "frame " << frame << ": tutorial page " << tag << " unlocked";
    if (LocalizationManager::Instance().HasTag(tag))
        out << ": " << Narrow(LocalizationManager::Instance().Format(tag));
    out << '\n';
}

void GameSession::ReportFrame()
{
    // Within a frame, cast changes come first, then notifications, dialogs and packets.
    ReportCast();
    ReportNotifications();
    ReportDialogs();
    ReportPackets();
}

void GameSession::ReportNotifications()
{
    // Drains the queue within the frame, each note adding one to `notices`; tags are looked up in
    // the localization manager, texts are printed as they stand.
    while (gGameEngine->GetNumNotifications() > 0) {
        const UINotification note = gGameEngine->TakeTopNotification();
        out << "frame " << frame << ": notification " << note.type << ':';
        for (const std::string& tag : note.tags)
            out << ' ' << Narrow(LocalizationManager::Instance().Format(tag));
        for (const std::wstring& text : note.texts)
            out << ' ' << Narrow(text);
        out << '\n';
        ++notices;
    }
}

void GameSession::ReportDialogs()
{
    DialogManager& dialogs = gGameEngine->GetDialogManager();
    while (dialogs.GetNumDialog() > 0) {
        // Copied before removing it from the top; a question gets the configured answer addressed
        // to the dialog's party, and every dialog adds one to `notices`.
        const DialogManager::Dialog dialog = dialogs.PeekTopDialog();
        dialogs.RemoveTopDialog();
        ++notices;
        out << "frame " << frame << ": dialog \"" << Narrow(dialog.text) << '"';
        if (dialog.type == DialogManager::DialogQuestion) {
            dialogs.AddResponse({dialog.party, options.answerYes});
            out << " answered " << (options.answerYes ? "yes" : "no");
        }
        out << '\n';
    }
}

void GameSession::ReportPackets()
{
    ConnectionManager& connection = gEngine->GetNetworkConnectionManager();
    // Each packet taken adds one to `packets` and is printed with the frame's prefix and an indent
    // of four blanks for its details.
    for (const ConnectionManager::SentPacket& sent : connection.TakeSentPackets()) {
        ++packets;
        HostSamples::PrintPacket(out, sent, "frame " + std::to_string(frame) + ": ", "    ");
    }
}

} // namespace GAME
