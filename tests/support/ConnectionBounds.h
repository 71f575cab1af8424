/*
 * Static setters that write ConnectionManager's limit fields and admission deadlines directly, so
 * tests can shrink them. SetRoundTrip instead reaches the ENet peer of a host and overwrites its
 * round-trip estimate.
 */
#pragma once

#include "engine/ConnectionManager.h"
#include "engine/ConnectionOutbox.h"

namespace GAME {

// The transport's bounds as only the tests set them, for the links made from then on.
class ConnectionBounds {
public:
    static void SetLinkTimeout(ConnectionManager& link, uint32_t milliseconds)
    {
        // The link timeout and the admission silence are set together, so the two always hold the
        // same value.
        link.linkTimeoutMs = milliseconds;
        link.admission.SetSilence(milliseconds);
    }
    static void SetAdmissionDeadlines(ConnectionManager& link, uint32_t handshakeMs,
                                      uint32_t joinMs)
    {
        link.admission.SetDeadlines(handshakeMs, joinMs);
    }
    static void SetMaxHeldBytes(ConnectionManager& link, size_t n) { link.maxHeldBytes = n; }
    static void SetMaxWaitingBytes(ConnectionManager& link, size_t n) { link.maxWaitingBytes = n; }
    static void SetMaxBacklogBytes(ConnectionManager& link, size_t n) { link.maxBacklogBytes = n; }
    static void SetMaxBacklogMs(ConnectionManager& link, uint32_t ms) { link.maxBacklogMs = ms; }
    static void SetMaxMessageBytes(ConnectionManager& link, size_t n) { link.maxMessageBytes = n; }
    // False for no link.
    static bool SetRoundTrip(ConnectionManager& link, int host, uint32_t meanMs,
                             uint32_t deviationMs)
    {
        ENetPeer* peer = link.PeerOfHost(host);
        if (peer == nullptr)
            return false;
        // ENet uses these two fields in its retransmission timing, so setting them changes how
        // soon the peer resends.
        peer->roundTripTime = meanMs;
        peer->roundTripTimeVariance = deviationMs;
        return true;
    }
};

} // namespace GAME
