/*
 * Runs the host's sample reports inside a started game library and a scratch world, and supplies
 * the small helpers they share. WithLibrary brackets a callback between InitializeObjects and
 * ShutdownObjects. InWorld nests inside it: it installs a fresh one-region world, and afterwards
 * clears entities, destroys objects, drops sent packets and restores the previous world.
 * InNetworkWorld sets the engine's network mode around InWorld and puts it back to single play
 * afterwards. The header's Make relies on OpenRecord and Register here, and the remaining
 * functions turn numbers, points, packets, cast changes, dialog lines and death-handler kinds into
 * report text.
 */
#include "host/HostSamples.h"
#include "engine/GraphicsAnim.h"
#include "engine/GraphicsEngine.h"
#include "engine/Name.h"

#include "characters/Character.h"
#include "characters/Monster.h"
#include "characters/Npc.h"
#include "characters/Player.h"
#include "combat/DeathHandler.h"
#include "core/ShownName.h"
#include "engine/ABBox.h"
#include "engine/ConnectionManager.h"
#include "engine/Database.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/FilterFunction.h"
#include "engine/LoadTable.h"
#include "engine/LocalizationManager.h"
#include "engine/NetPacket.h"
#include "engine/NetPacketDescriber.h"
#include "engine/Object.h"
#include "engine/ObjectManager.h"
#include "engine/Vec3.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "game/EntityFilters.h"
#include "game/GameEngine.h"
#include "host/HostInterrupt.h"
#include "items/HotSlotOption.h"
#include "items/PlayerHotSlotCtrl.h"
#include "quests/Dialog.h"
#include "quests/DialogPak.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "world/FixedItemContainer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>
#include <typeinfo>

namespace GAME {

namespace {

// Passed, with __LINE__, to each DestroyObjectEx call in this file.
constexpr const char* kSourceFile = "Host/HostSamples";

// Accepts every entity, so that ClearWorld's GetEntities collects the world's whole contents.
class EveryEntity final : public FilterFunction<Entity> {
public:
    bool operator()(const Entity*) const override { return true; }
};

} // namespace

bool HostSamples::WithLibrary(std::ostream& err, const std::function<bool()>& show)
{
    // ShutdownObjects below is reached only when the engine came up; the failure path returns
    // without it.
    InitializeObjects();
    // The library reports an engine it could not allocate by leaving the global null.
    if (gGameEngine == nullptr) {
        err << "gamehost: the game library did not start\n";
        return false;
    }
    const bool shown = show();
    ShutdownObjects();
    return shown;
}

bool HostSamples::AsSinglePlayer(std::ostream& err, const std::function<bool()>& show)
{
    // The mode is set before WithLibrary starts the library, and this function does not reset it
    // afterwards.
    gEngine->SetNetworkMode(false, false);
    return WithLibrary(err, show);
}

bool HostSamples::InNetworkWorld(bool client, std::ostream& err, const std::function<bool()>& play)
{
    // Network mode is set before the library starts. The game engine's role is set inside the
    // callback, where WithLibrary has already checked that gGameEngine is not null.
    gEngine->SetNetworkMode(true, client);
    const bool played = InWorld(err, [&] {
        if (client)
            gGameEngine->SetAsNetworkClient();
        else
            gGameEngine->SetAsNetworkServer();
        // Starts play with an empty sent-packet list, so any report of what was sent covers only
        // play's own packets.
        gEngine->GetNetworkConnectionManager().ClearSentPackets();
        return play();
    });
    // Reached on both outcomes, including when the library failed to start.
    gEngine->SetNetworkMode(false, false);
    return played;
}

bool HostSamples::InWorld(std::ostream& err, const std::function<bool()>& play)
{
    return WithLibrary(err, [&] {
        // SetWorld hands back the world it replaces; holding it here lets the teardown put it
        // back, so the sample world does not outlive the call.
        std::unique_ptr<World> previous = gEngine->SetWorld(std::make_unique<World>());
        // Region 1 is centred on the origin and spans 40 by 20 by 40 units, from (-20,-10,-20) to
        // (20,10,20).
        gEngine->GetWorld()->CreateRegion(1, {0, 0, 0}, ABBox({-20, -10, -20}, {20, 10, 20}));
        const bool done = play();
        // Entities are removed while their world is still installed; then every remaining object
        // is destroyed and queued packets are dropped; only after that is the previous world
        // restored.
        ClearWorld(*gEngine->GetWorld());
        ObjectManager::Instance().DestroyAllObjects();
        gEngine->GetNetworkConnectionManager().ClearSentPackets();
        gEngine->SetWorld(std::move(previous));
        return done;
    });
}

// Accepts a record only if its "Class" entry equals the requested class name exactly. For example,
// a monster record requested as a Player is refused with one line naming both classes.
const LoadTable* HostSamples::OpenRecord(const char* record, const RTTI_ClassInfo& kind,
                                         std::ostream& err)
{
    ObjectManager& objects = ObjectManager::Instance();
    if (!objects.LoadTableFile(record)) {
        err << "gamehost: sample character record '" << ShownName(record) << "' cannot be read\n";
        return nullptr;
    }
    // The pointer returned refers to the manager's own table, not a copy.
    const LoadTable& table = objects.GetLoadTable(record);
    const std::string className = table.GetString("Class");
    if (className != kind.GetName()) {
        err << "gamehost: sample character record '" << ShownName(record) << "' names class '"
            << ShownName(className) << "', not " << kind.GetName() << '\n';
        return nullptr;
    }
    return &table;
}

bool HostSamples::Register(Object* object, const char* record, std::ostream& err, uint32_t id)
{
    // On failure the object is deleted here, which is why Make can return null without freeing
    // anything itself.
    if (!ObjectManager::Instance().RegisterObject(object, id)) {
        delete object;
        err << "gamehost: no object id is left for '" << ShownName(record) << "'\n";
        return false;
    }
    // Named only after registration has succeeded.
    object->SetObjectName(record);
    return true;
}

void HostSamples::EnterWorld(Character& character, const WorldCoords& place)
{
    // Added to the world before InitialUpdate, so the first update runs with the character already
    // placed.
    gEngine->GetWorld()->AddEntity(&character, place, false);
    character.InitialUpdate();
    character.GetCharacterBio().Update(character, 0);
}

bool HostSamples::PutSkillOnBar(Player& hero, const char* skill, uint32_t slot)
{
    SkillManager& skills = hero.GetSkillManager();
    // FindSkillId maps the record name to an id; a null answer from GetSkill is the not-learnt
    // case.
    const Skill* learnt = skills.GetSkill(skills.FindSkillId(skill));
    if (learnt == nullptr)
        return false;
    HotSlotOptionSkill option(learnt->GetObjectId());
    option.SetPlayer(&hero);
    hero.GetPlayerHotSlotCtrl().SetHotSlot(slot, &option);
    return true;
}

uint32_t HostSamples::StepSeed(uint32_t seed, int32_t step)
{
    // The step is multiplied by an odd constant and XORed into the seed. Three shift-and-XOR
    // rounds and two multiplications then spread every input bit over the word. A negative step
    // wraps, so -1 becomes 0xFFFFFFFF.
    uint32_t x = seed ^ (static_cast<uint32_t>(step) * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

void HostSamples::MarkLootMoments(const World& world)
{
    std::vector<Entity*> chests;
    world.GetEntities(chests, FilterGetAllOfKind<FixedItemContainer>());
    Database& database = ObjectManager::Instance().GetDatabase();
    GraphicsEngine& graphics = GraphicsEngine::Instance();
    const Name lootGen = Name::Create("lootGen");
    for (const Entity* chest : chests) {
        // A chest whose name has no record, or whose record's openAnimation does not load, is
        // skipped.
        const LoadTable* record = database.FindLoadTable(chest->GetObjectName());
        GraphicsAnim* opening = record != nullptr
                                    ? graphics.LoadAnimation(record->GetString("openAnimation"))
                                    : nullptr;
        if (opening == nullptr)
            continue;
        const auto& events = opening->GetEvents();
        // The event is added only when absent, so a second call, or an animation shared by several
        // chests, still carries a single lootGen. A 2500 ms opening gets it at 1000 ms (2500 ×
        // 0.4).
        if (std::none_of(events.begin(), events.end(),
                         [&](const GraphicsAnim::Event& event) { return event.name == lootGen; }))
            opening->AddEvent(static_cast<float>(opening->GetDurationMs()) * kLootMoment, lootGen);
        // Releases only the load taken above.
        graphics.UnloadAnimation(opening);
    }
}

void HostSamples::Destroy(Object* object)
{
    ObjectManager::Instance().DestroyObjectEx(object, kSourceFile, __LINE__);
    ObjectManager::Instance().ProcessDestroyedObjects();
}

void HostSamples::ClearWorld(World& world)
{
    std::vector<Entity*> entities;
    // Collected into a list first, so entities are removed while walking this copy rather than the
    // world's own containers.
    world.GetEntities(entities, EveryEntity());
    ObjectManager& objects = ObjectManager::Instance();
    // Freed a few at a time with an ear for a signal between: a run stopped by one ends the
    // program next, and what is left goes with the process (a level at the limit takes seconds
    // to free).
    size_t next = 0;
    // With 150 entities and no signal, batches of 64, 64 and 22 are freed, with
    // ProcessDestroyedObjects after each batch. A signal caught after the first batch leaves the
    // other 86 in place.
    while (next < entities.size() && HostInterrupt::Caught() == 0) {
        for (const size_t end = std::min(entities.size(), next + kFreedBetweenSignals); next < end;
             ++next) {
            world.RemoveEntity(entities[next]);
            objects.DestroyObjectEx(entities[next], kSourceFile, __LINE__);
        }
        objects.ProcessDestroyedObjects();
    }
    // Made and not yet placed (a load stopped midway) counts too.
    if (HostInterrupt::Caught() != 0)
        objects.AbandonAllObjects();
    // This final pass runs in every case, including an empty world or a signal that came before
    // the loop began.
    objects.ProcessDestroyedObjects();
}

std::string HostSamples::TwoDecimals(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    // "-0.00" would flicker in and out of the output with rounding noise.
    return std::strcmp(text, "-0.00") == 0 ? std::string("0.00") : std::string(text);
}

std::string HostSamples::HexWord(uint32_t value)
{
    char text[16];
    // "0x", eight digits and the terminator take 11 of the 16 bytes; 255 gives "0x000000ff".
    snprintf(text, sizeof(text), "0x%08x", value);
    return text;
}

std::string HostSamples::PointText(const Vec3& point)
{
    std::string text = "(";
    // (1, -0.001, 2.5) gives "(1.00, 0.00, 2.50)".
    text += TwoDecimals(point.x) + ", " + TwoDecimals(point.y) + ", " + TwoDecimals(point.z);
    return text + ")";
}

const char* HostSamples::RouteName(ConnectionManager::Route route)
{
    switch (route) {
    case ConnectionManager::Route::Send:
        return "send";
    case ConnectionManager::Route::Broadcast:
        return "broadcast";
    case ConnectionManager::Route::ToHost:
        return "to host";
    }
    // Reached only for a value outside the three named routes, such as one produced by a cast.
    return "?";
}

void HostSamples::PrintPacket(std::ostream& out, const ConnectionManager::SentPacket& sent,
                              const std::string& prefix, const char* fieldIndent)
{
    std::unique_ptr<NetPacket> packet = ConnectionManager::DecodePacket(sent.bytes);
    // A packet that does not decode still gets its header line, named "undecodable packet", but no
    // field lines.
    out << prefix << (packet ? NetPacketDescriber::GetClassName(*packet) : "undecodable packet")
        << " (" << RouteName(sent.route) << ", " << sent.bytes.size() << " bytes)\n";
    if (!packet)
        return;
    const std::string fields = packet->GetPacketDescription(false);
    // For "a=1\n\nb=2" this prints "a=1" and "b=2" and skips the empty line. A missing final
    // newline makes find return npos, which min clamps to the text's size.
    for (size_t start = 0; start < fields.size();) {
        const size_t end = std::min(fields.find('\n', start), fields.size());
        if (end > start)
            out << fieldIndent << std::string_view(fields).substr(start, end - start) << '\n';
        start = end + 1;
    }
}

HostSamples::CastView HostSamples::ViewCast(const Character& character)
{
    CastView view;
    // The team is read for every character. Leader and banner are read only for monsters, and the
    // mark only for NPCs. The banner stays empty when no object exists under the monster's
    // shown-banner id.
    view.teamMajor = character.GetTeam().GetTeamMajor();
    view.teamMinor = character.GetTeam().GetTeamMinor();
    if (const auto* monster = DynamicCast<const Monster>(&character)) {
        view.leader = monster->GetLeader();
        const Object* banner = ObjectManager::Instance().GetObject(monster->GetShownBanner());
        if (banner != nullptr)
            view.banner = ShownName(banner->GetObjectName());
    }
    if (const auto* npc = DynamicCast<const Npc>(&character))
        view.mark = ShownName(npc->GetPunctuationRecord());
    return view;
}

void HostSamples::PrintCastChanges(std::ostream& out, const std::string& prefix,
                                   const Character& character, CastView& last)
{
    const CastView now = ViewCast(character);
    const std::string who = prefix + ShownName(character.GetObjectName()) + " (" +
                            std::to_string(character.GetObjectId()) + "): ";
    if (now.leader != last.leader)
        out << who << "leader " << last.leader << " -> " << now.leader << '\n';
    if (now.teamMajor != last.teamMajor || now.teamMinor != last.teamMinor)
        out << who << "team " << last.teamMajor << '/' << last.teamMinor << " -> " << now.teamMajor
            << '/' << now.teamMinor << '\n';
    // A banner swapped from A to B prints two lines: A removed, then B shown.
    if (now.banner != last.banner) {
        if (!last.banner.empty())
            out << who << "banner removed " << last.banner << '\n';
        if (!now.banner.empty())
            out << who << "banner shown " << now.banner << '\n';
    }
    if (now.mark != last.mark)
        out << who << "mark " << (last.mark.empty() ? "none" : last.mark) << " -> "
            << (now.mark.empty() ? "none" : now.mark) << '\n';
    // Stored even when nothing was printed, so the next call compares against this frame.
    last = now;
}

std::string HostSamples::DialogLine(DialogPak* pak)
{
    Dialog* line = pak != nullptr ? pak->GetPrimaryDialog() : nullptr;
    if (line == nullptr)
        return "no line";
    // ShownName is applied to the whole of the tag plus the quoted text, not to each part
    // separately.
    return ShownName(line->GetTextTag() + " \"" + LocalizationManager::ToChar(line->GetText()) +
                     '"');
}

std::string HostSamples::OneDecimal(float value)
{
    char text[32];
    // Unlike TwoDecimals, a rounded negative zero is kept as "-0.0".
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

const char* HostSamples::HandlerName(const DeathHandler& handler)
{
    // Built once, on the first call.
    static const struct {
        const std::type_info& type;
        const char* name;
    } kKinds[] = {
        {typeid(DefaultDeathHandler), "Default"},
        {typeid(DissolveActorDeathHandler), "Dissolve"},
        {typeid(FadeActorDeathHandler), "Fade"},
        {typeid(PlaySoundDeathHandler), "PlaySound"},
        {typeid(SpawnActorDeathHandler), "SpawnActor"},
        {typeid(SpawnMyBonesDeathHandler), "SpawnMyBones"},
        {typeid(PlayEffectDeathHandler), "PlayEffect"},
    };
    for (const auto& kind : kKinds) {
        // Matched by exact dynamic type, so a class derived from one of these handlers is reported
        // as "other".
        if (typeid(handler) == kind.type)
            return kind.name;
    }
    return "other";
}

} // namespace GAME
