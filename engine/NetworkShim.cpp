/*
 * Carries character actions and actor commands between machines, and turns received packets back
 * into local actions and commands. Outgoing packets go through Send: a server broadcasts them, and
 * a client sends only those for actors its own host made. ReceivePacket sorts incoming packets. An
 * action packet is checked against the world, rebuilt by its type's builder and handed to the
 * action receiver. Any other packet goes to a registered command builder if one exists, else to
 * the packet receiver. All builders and receivers sit in one registry behind one mutex, and a
 * server relays each packet it accepted to its other clients.
 */
#include "engine/NetworkShim.h"

#include "engine/Actor.h"
#include "engine/ActorConfigCommand.h"
#include "engine/CharacterAction.h"
#include "engine/CharacterActionPacket.h"
#include "engine/ConnectionManager.h"
#include "engine/Engine.h"
#include "engine/ObjectManager.h"
#include "engine/World.h"

#include <map>
#include <mutex>

namespace GAME {

namespace {
// Filled during static initialisation, in any order across translation units.
struct ShimRegistry {
    // Guards both maps and both receiver pointers; every read and write of the registry in this
    // file takes it.
    std::mutex lock;
    std::map<uint32_t, NetworkShim::ActionBuilder> builders;
    std::map<uint32_t, NetworkShim::CommandBuilder> commandBuilders;
    NetworkShim::ActionReceiver receiver = nullptr;
    NetworkShim::PacketReceiver packetReceiver = nullptr;
};

ShimRegistry& Registry()
{
    // A function-local static is built on first use, so a registration made during another unit's
    // static initialisation still finds it ready.
    static ShimRegistry registry;
    return registry;
}

template <typename Builder>
Builder FindIn(const std::map<uint32_t, Builder>& builders, uint32_t type)
{
    // std::mutex is not recursive, so a caller must not already hold the registry lock when it
    // calls this.
    std::lock_guard<std::mutex> guard(Registry().lock);
    const auto found = builders.find(type);
    return found != builders.end() ? found->second : nullptr;
}

template <typename Builder>
bool RegisterIn(std::map<uint32_t, Builder>& builders, uint32_t type, Builder builder,
                const char* what)
{
    {
        std::lock_guard<std::mutex> guard(Registry().lock);
        // A null builder and a type already present both fall through to the log; emplace never
        // replaces, so the first builder stays.
        if (builder != nullptr && builders.emplace(type, builder).second)
            return true;
    }
    // Logged after the guard's scope has closed, so the engine log is written without the registry
    // lock held.
    gEngine->Log(Engine::LogData, "NetworkShim: %s builder for packet %u registered twice", what,
                 type);
    return false;
}

NetworkShim::ActionBuilder FindBuilder(uint32_t type)
{
    return FindIn(Registry().builders, type);
}

// Where a packet a machine sent goes: a client's to its server, a server's to every client. A
// client speaks only for what its host made: the server decides for the rest, and would refuse
// it (a client's stand-ins for the server's characters act here too).
void Send(uint32_t actorId, NetPacket& packet)
{
    ConnectionManager& connection = gEngine->GetNetworkConnectionManager();
    // Anything that is not a client broadcasts; a client sends only when HostOfId of the actor id
    // equals its local host id, and otherwise sends nothing.
    if (!gEngine->IsNetworkClient())
        connection.BroadcastPacket(packet);
    else if (ConnectionManager::HostOfId(actorId) == connection.GetLocalHostID())
        connection.SendPacket(packet);
}

// The sender already ran it, so its own packet does not go back to it.
void PassOn(int fromHost, NetPacket& packet)
{
    if (gEngine->IsNetworkServer())
        gEngine->GetNetworkConnectionManager().BroadcastPacketExcept(fromHost, packet);
}

// The server's word on a change it decides goes to every client, its asker too, before it runs
// here: what it sends while running must reach them after it. One that would change nothing
// (the item taken a moment before by another) is neither run nor told: the asker's hero simply
// got nothing.
void CarryOutDecided(std::unique_ptr<ActorConfigCommand> command, NetPacket& packet)
{
    if (!command->WouldTakeEffect())
        return;
    // Settle gets the packet before the broadcast, so whatever it writes into it is what every
    // client receives.
    command->Settle(packet);
    gEngine->GetNetworkConnectionManager().BroadcastPacket(packet);
    command->Execute();
}

bool ReceiveCommand(int fromHost, NetPacket& packet, NetworkShim::CommandBuilder builder)
{
    std::unique_ptr<ActorConfigCommand> command = builder(packet);
    // A null command and an actor id of 0 both leave actor null and end in Refuse, whose answer
    // becomes this call's answer.
    const uint32_t actorId = command != nullptr ? command->GetActorId() : 0;
    Actor* actor = actorId != 0 ? ObjectManager::Instance().GetObject<Actor>(actorId) : nullptr;
    if (actor == nullptr)
        return gEngine->GetNetworkConnectionManager().Refuse(fromHost, "command for no actor");
    // On the server a decided command is neither enqueued nor relayed by PassOn. CarryOutDecided
    // broadcasts it to every client, the sender included. On a client the same command is enqueued
    // like any other.
    if (command->IsServersToDecide() && gEngine->IsNetworkServer()) {
        CarryOutDecided(std::move(command), packet);
        return true;
    }
    actor->LocalEnqueue(std::move(command));
    PassOn(fromHost, packet);
    return true;
}

std::unique_ptr<CharacterAction> Rebuild(const CharacterActionPacket& packet)
{
    const NetworkShim::ActionBuilder builder = FindBuilder(packet.GetType());
    std::unique_ptr<CharacterAction> action = builder != nullptr ? builder(packet) : nullptr;
    // Builders leave pre-move data out, so it is copied from the packet only when the packet says
    // it carries some.
    if (action != nullptr && packet.hasPreMoveData)
        action->SetPreMoveData(packet.preMovePoint, packet.preMoveTargetId, packet.preMoveSkillId,
                               packet.preMoveValue);
    return action;
}

NetworkShim::ActionReceiver GetReceiver()
{
    ShimRegistry& registry = Registry();
    // Only the pointer is read under the lock. The call itself runs unlocked, so a receiver may
    // replace receivers without deadlocking.
    std::lock_guard<std::mutex> guard(registry.lock);
    return registry.receiver;
}
NetworkShim::PacketReceiver GetPacketReceiver()
{
    ShimRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    return registry.packetReceiver;
}
} // namespace

void NetworkShim::SendAction(const CharacterAction& action)
{
    if (!gEngine->IsNetworkEnabled())
        return;
    std::unique_ptr<NetPacket> packet = action.GetNetPacket();
    if (packet != nullptr)
        Send(action.GetParentId(), *packet);
}

void NetworkShim::SendCommand(const ActorConfigCommand& command)
{
    if (!gEngine->IsNetworkEnabled())
        return;
    std::unique_ptr<NetPacket> packet = command.GetNetPacket();
    if (packet != nullptr)
        Send(command.GetActorId(), *packet);
}

void NetworkShim::Decide(std::unique_ptr<ActorConfigCommand> command)
{
    if (command == nullptr)
        return;
    if (!gEngine->IsNetworkEnabled()) {
        command->Execute();
        return;
    }
    const ConnectionManager& connection = gEngine->GetNetworkConnectionManager();
    // Even on the server, a command for an actor another host made is dropped here; that host's
    // own machine asks for it.
    if (ConnectionManager::HostOfId(command->GetActorId()) != connection.GetLocalHostID())
        return;
    std::unique_ptr<NetPacket> packet = command->GetNetPacket();
    if (packet == nullptr)
        return;
    // The client sends the packet without running it; it runs only when the server's broadcast
    // comes back.
    if (gEngine->IsNetworkClient())
        gEngine->GetNetworkConnectionManager().SendPacket(*packet);
    else
        CarryOutDecided(std::move(command), *packet);
}

bool NetworkShim::ReceivePacket(int fromHost, NetPacket& packet)
{
    // Only the dynamic type decides which path is taken. Any packet that is not a
    // CharacterActionPacket is tried as a command first.
    const auto* actionPacket = dynamic_cast<const CharacterActionPacket*>(&packet);
    if (actionPacket == nullptr) {
        const CommandBuilder builder = FindIn(Registry().commandBuilders, packet.GetType());
        if (builder != nullptr)
            return ReceiveCommand(fromHost, packet, builder);
        const PacketReceiver other = GetPacketReceiver();
        return other != nullptr && other(fromHost, packet);
    }
    const uint32_t characterId = actionPacket->ownerId.GetId();
    // Judged where it comes in, on every machine it reaches: the sender's word is heard now.
    if (const World* world = gEngine->GetWorld();
        world != nullptr && !actionPacket->IsOfWorld(*world))
        return gEngine->GetNetworkConnectionManager().Refuse(fromHost,
                                                             "names a region this world lacks");
    // Character id 0 is never rebuilt, so it reaches the log below as a dropped action.
    std::unique_ptr<CharacterAction> action = characterId != 0 ? Rebuild(*actionPacket) : nullptr;
    const ActionReceiver receiver = GetReceiver();
    // A missing builder result, no receiver, and a receiver that declines all share one log line.
    // A dropped packet is not relayed.
    if (action == nullptr || receiver == nullptr || !receiver(characterId, std::move(action))) {
        gEngine->Log(Engine::LogRuntime,
                     "NetworkShim: action packet %u from host %d for character %u dropped",
                     packet.GetType(), fromHost, characterId);
        return false;
    }
    PassOn(fromHost, packet);
    return true;
}

bool NetworkShim::RegisterActionBuilder(uint32_t packetType, ActionBuilder builder)
{
    return RegisterIn(Registry().builders, packetType, builder, "action");
}

bool NetworkShim::RegisterCommandBuilder(uint32_t packetType, CommandBuilder builder)
{
    return RegisterIn(Registry().commandBuilders, packetType, builder, "command");
}

NetworkShim::ActionReceiver NetworkShim::SetActionReceiver(ActionReceiver receiver)
{
    ShimRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // The previous receiver is answered so that the caller can put it back later.
    const ActionReceiver previous = registry.receiver;
    registry.receiver = receiver;
    return previous;
}

NetworkShim::PacketReceiver NetworkShim::SetPacketReceiver(PacketReceiver receiver)
{
    ShimRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    const PacketReceiver previous = registry.packetReceiver;
    registry.packetReceiver = receiver;
    return previous;
}

} // namespace GAME
