#pragma once

#include "engine/ConnectionManager.h"
#include "engine/ConnectionOutbox.h"

namespace GAME {

// The transport's bounds as only the tests set them, lowered or shortened for the links made
// from then on.
class ConnectionBounds {
public:
    static void SetLinkTimeout(ConnectionManager& link, uint32_t milliseconds)
    {
        link.linkTimeoutMs = milliseconds;
        link.admission.SetSilence(milliseconds);
    }
    static void SetAdmissionDeadlines(ConnectionManager& link, uint32_t handshakeMs,
                                      uint32_t joinMs)
    {
        link.admission.SetDeadlines(handshakeMs, joinMs);
    }
    static void SetMaxHeldBytes(ConnectionManager& link, size_t bytes)
    {
        link.maxHeldBytes = bytes;
    }
    static void SetMaxWaitingBytes(ConnectionManager& link, size_t bytes)
    {
        link.maxWaitingBytes = bytes;
    }
    static void SetMaxBacklogBytes(ConnectionManager& link, size_t bytes)
    {
        link.maxBacklogBytes = bytes;
    }
    static void SetMaxBacklogMs(ConnectionManager& link, uint32_t milliseconds)
    {
        link.maxBacklogMs = milliseconds;
    }
    static void SetMaxMessageBytes(ConnectionManager& link, size_t bytes)
    {
        link.maxMessageBytes = bytes;
    }
    // The round trip and its deviation the link of `host` measured, as ENet keeps them; false
    // for no link.
    static bool SetRoundTrip(ConnectionManager& link, int host, uint32_t meanMs,
                             uint32_t deviationMs)
    {
        ENetPeer* peer = link.PeerOfHost(host);
        if (peer == nullptr)
            return false;
        peer->roundTripTime = meanMs;
        peer->roundTripTimeVariance = deviationMs;
        return true;
    }
};

} // namespace GAME
