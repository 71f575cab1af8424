#pragma once

#include "engine/Vec2.h"
#include "items/ItemReplicaInfo.h"
#include "multiplayer/PacketFields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GAME {

// The trade between two players; sender and receiver are player ids.
template <typename Derived> class TradePacket : public FieldPacket<Derived> {
public:
    explicit TradePacket(uint32_t type) : FieldPacket<Derived>(type) {}

    uint32_t sender = 0;
    uint32_t receiver = 0;

protected:
    template <typename V, typename P> static void VisitTraders(V& v, P& p)
    {
        v.Field("Sender: ", p.sender);
        v.Field("Receiver: ", p.receiver);
    }
};

class TradeInitiatePacket : public TradePacket<TradeInitiatePacket> {
public:
    TradeInitiatePacket() : TradePacket(38) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p) { VisitTraders(v, p); }
};

class TradeCancelPacket : public TradePacket<TradeCancelPacket> {
public:
    TradeCancelPacket() : TradePacket(39) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p) { VisitTraders(v, p); }
};

class TradeFinalizePacket : public TradePacket<TradeFinalizePacket> {
public:
    TradeFinalizePacket() : TradePacket(43) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p) { VisitTraders(v, p); }
};

class TradeSetGoldPacket : public TradePacket<TradeSetGoldPacket> {
public:
    TradeSetGoldPacket() : TradePacket(40) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        VisitTraders(v, p);
        v.Field("goldAmount: ", p.goldAmount);
    }

    uint32_t goldAmount = 0;
};

class TradeRemoveItemPacket : public TradePacket<TradeRemoveItemPacket> {
public:
    TradeRemoveItemPacket() : TradePacket(42) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        VisitTraders(v, p);
        v.Field("Item Id: ", p.itemId);
    }

    uint32_t itemId = 0;
};

// The item travels as its base record name followed by its replication form, which leaves the
// base name out; the position is the raw eight bytes of a Vec2.
class TradeAddItemPacket : public TradePacket<TradeAddItemPacket> {
public:
    TradeAddItemPacket() : TradePacket(41) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        VisitTraders(v, p);
        v.Hidden(p.position.x);
        v.Hidden(p.position.y);
        v.HiddenFileName(p.item.baseName);
        v.Replica(p.item);
    }

    ItemReplicaInfo item;
    Vec2 position;
};

// One side of an exchange the server carried out: the player, the gold he gave and the items
// that left him, by the ids every machine holds them under, and the ids the server makes them
// under for the other.
struct TradeSide {
    uint32_t player = 0;
    uint32_t gold = 0;
    std::vector<uint32_t> items;
    std::vector<uint32_t> made;

    bool GivesNothing() const { return gold == 0 && items.empty(); }
};

// The server's word that a trade ended in the exchange: each side gave the other what it shows.
// Every machine's copy of each trader gives up those items and that gold and takes the other's
// gold; what he takes of the other's items the server makes for him on every machine, under the
// ids the word names, so that each machine knows them for a trade's, not loot.
struct TradeExchange {
    TradeSide one;
    TradeSide other;
};

class TradeS2CExchangePacket : public FieldPacket<TradeS2CExchangePacket> {
public:
    static constexpr uint32_t kType = 137;
    TradeS2CExchangePacket() : FieldPacket(kType) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        VisitSide(v, p.exchange.one);
        VisitSide(v, p.exchange.other);
    }

    TradeExchange exchange;

private:
    template <typename V, typename S> static void VisitSide(V& v, S& side)
    {
        v.Field("Player: ", side.player);
        v.Field("Gold: ", side.gold);
        v.WordList("Items", "Item ", side.items);
        v.WordList("Made", "Made ", side.made);
    }
};

} // namespace GAME
