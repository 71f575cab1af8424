/*
 * Starts the main player's travel requests and reports on them frame by frame. Act runs before
 * each update: with the portal option it asks for a fixed teleport item on frames 5 and 10, and on
 * frame 10 it starts a teleport or, when only respawn is set, a respawn, keeping the activity's id
 * and kind. Report runs after each update while that id is nonzero. It prints the rendering and
 * teleport-mode switches that changed, then the live activity's state, timer and fade, or a
 * finished line once the manager no longer finds the activity. Act stores the switch values that
 * Report's first comparison needs.
 */
#include "host/route/TravelReport.h"

#include "characters/Player.h"
#include "engine/Engine.h"
#include "engine/GraphicsCanvas.h"
#include "engine/WorldCoords.h"
#include "game/ActivityManager.h"
#include "game/GameEngine.h"
#include "game/RespawnActivity.h"
#include "game/TeleportActivity.h"
#include "host/HostOptions.h"
#include "host/HostSamples.h"

#include <ostream>
#include <string>

namespace GAME {

namespace {

// The region id, then the point inside that region in PointText's form.
std::string Where(const Player& player)
{
    const WorldVec3 at = player.GetCoords().GetPosition();
    return "region " + std::to_string(at.GetRegionId()) + " " +
           HostSamples::PointText(at.GetRegionPosition());
}

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

} // namespace

TravelReport::TravelReport(const HostOptions& options, std::ostream& out)
    : options(options), out(out)
{}

void TravelReport::Act(int64_t frame, Player& player)
{
    GameEngine& game = GameEngine::Get();
    // For frame 10 the prefix is "frame 10: ".
    const std::string prefix = "frame " + std::to_string(frame) + ": ";
    // The portal is asked for twice; on frame 10 the request comes before the teleport or respawn
    // below.
    if (options.portal && (frame == kFirstPortalFrame || frame == kActionFrame)) {
        out << prefix << "portal asked for by player " << player.GetObjectId()
            << (game.MainPlayerHasPersonalTeleport() ? ", who owns one" : "") << '\n';
        game.CreateFixedItemTeleport();
    }
    if (frame != kActionFrame)
        return;
    // The overlay is drawn only for the player at this machine's controls.
    if (options.teleport || options.respawn)
        player.SetIsControllingCharacter(true);
    // The switches are stored here, so the first Report prints only what changed after the
    // activity started.
    rendering = game.IsRenderingEnabled();
    teleportMode = gEngine->IsTeleportMode();
    needsSleep = game.NeedsSleep();
    if (options.teleport) {
        const int32_t* to = options.teleportTo;
        out << prefix << "teleport of player " << player.GetObjectId() << " from " << Where(player)
            << " to " << to[0] << ',' << to[1] << ',' << to[2] << '\n';
        // This call hands back no id, so the manager's last id is read right after it.
        game.InitiatePlayerTeleport(to[0], to[1], to[2]);
        activityId = ActivityManager::Get().GetLastId();
        kind = "teleport";
    } else if (options.respawn) {
        out << prefix << "respawn of player " << player.GetObjectId() << " at " << Where(player)
            << '\n';
        // The respawn returns its activity id directly and starts at the player's current
        // position.
        activityId = game.StartRespawnForLocalPlayer(player.GetCoords().GetPosition());
        kind = "respawn";
    }
}

void TravelReport::Report(int64_t frame, const Player& player)
{
    // Nothing was started, or the last activity already finished: nothing is printed.
    if (activityId == 0)
        return;
    const std::string prefix = "frame " + std::to_string(frame) + ": ";
    // Switch changes are printed on every reporting frame, including the one on which the activity
    // is found gone.
    PrintSwitches(prefix.c_str());
    GameActivity* activity = ActivityManager::Get().GetActivity(activityId);
    if (activity != nullptr) {
        PrintActivity(prefix.c_str(), *activity);
        return;
    }
    out << prefix << kind << " finished, player at " << Where(player) << ", needs sleep "
        << GameEngine::Get().NeedsSleep() << '\n';
    // Cleared so that later frames print nothing until Act starts another activity.
    activityId = 0;
}

// Prints a switch only when it differs from the stored value, then stores the current values. If
// rendering was on at Act and is off now, "rendering off" is printed once and not again while it
// stays off.
void TravelReport::PrintSwitches(const char* prefix)
{
    const bool nowRendering = GameEngine::Get().IsRenderingEnabled();
    if (nowRendering != rendering)
        out << prefix << "rendering " << OnOff(nowRendering) << '\n';
    const bool nowTeleportMode = gEngine->IsTeleportMode();
    if (nowTeleportMode != teleportMode)
        out << prefix << "teleport mode " << OnOff(nowTeleportMode) << '\n';
    rendering = nowRendering;
    teleportMode = nowTeleportMode;
}

void TravelReport::PrintActivity(const char* prefix, GameActivity& activity) const
{
    // The overlay's first draw is the fade over the whole screen.
    GraphicsCanvas canvas(800, 600);
    // Drawn onto a canvas of its own only to read the alpha of the first draw.
    activity.Render(canvas);
    out << prefix << kind;
    // State and timer are printed only for teleport and respawn activities; any other kind prints
    // its kind and the fade.
    if (const auto* teleport = dynamic_cast<const TeleportActivity*>(&activity))
        out << " state " << teleport->GetState() << ", timer " << teleport->GetStateTimer();
    else if (const auto* respawn = dynamic_cast<const RespawnActivity*>(&activity))
        out << " state " << respawn->GetState() << ", timer " << respawn->GetStateTimer();
    out << ", fade ";
    // A dash when the activity drew nothing this frame.
    if (canvas.GetDraws().empty())
        out << '-';
    else
        out << canvas.GetDraws().front().color.alpha;
    out << ", needs sleep " << GameEngine::Get().NeedsSleep() << '\n';
}

} // namespace GAME
