#pragma once

#include "multiplayer/MarketItemStatus.h"
#include "multiplayer/MarketStaticPurchase.h"
#include "multiplayer/PacketFields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GAME {

// The merchants' markets: requests from a client (C2S) and the server's answers (S2C).

class MarketC2SUpdateRequestPacket : public FieldPacket<MarketC2SUpdateRequestPacket> {
public:
    MarketC2SUpdateRequestPacket() : FieldPacket(49) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        v.Field("Market Id: ", p.marketId);
    }

    uint32_t marketId = 0;
};

// A purchase and a sale back carry the same five words.
template <typename Derived> class MarketC2SItemPacket : public FieldPacket<Derived> {
public:
    explicit MarketC2SItemPacket(uint32_t type) : FieldPacket<Derived>(type) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        v.Field("Market Id: ", p.marketId);
        v.Field("Level: ", p.level);
        v.Field("Seed: ", p.seed);
        v.Field("Item Index: ", p.itemIndex);
        v.Field("Buyer Id: ", p.buyerId);
    }

    uint32_t marketId = 0;
    uint32_t level = 0;
    uint32_t seed = 0;
    uint32_t itemIndex = 0;
    uint32_t buyerId = 0;
};

class MarketC2SSellBackPacket : public MarketC2SItemPacket<MarketC2SSellBackPacket> {
public:
    MarketC2SSellBackPacket() : MarketC2SItemPacket(50) {}
};

class MarketC2SPurchaseRequestPacket : public MarketC2SItemPacket<MarketC2SPurchaseRequestPacket> {
public:
    MarketC2SPurchaseRequestPacket() : MarketC2SItemPacket(51) {}
};

class MarketS2CStatusUpdatePacket : public FieldPacket<MarketS2CStatusUpdatePacket> {
public:
    MarketS2CStatusUpdatePacket() : FieldPacket(52) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        v.Field("Market Id: ", p.marketId);
        v.Field("Item Index: ", p.itemIndex);
        v.Field("Status: ", p.status);
    }

    uint32_t marketId = 0;
    uint32_t itemIndex = 0;
    MarketItemStatus status = MarketItemStatus_Available;
};

class MarketS2CPurchaseDeniedPacket : public FieldPacket<MarketS2CPurchaseDeniedPacket> {
public:
    MarketS2CPurchaseDeniedPacket() : FieldPacket(53) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        v.Field("Market Id: ", p.marketId);
        v.Field("Item Index: ", p.itemIndex);
        v.Field("Buyer Id: ", p.buyerId);
        v.Field("Status: ", p.status);
    }

    uint32_t marketId = 0;
    uint32_t itemIndex = 0;
    uint32_t buyerId = 0;
    MarketItemStatus status = MarketItemStatus_Available;
};

class MarketS2CPurchaseConfirmationPacket
    : public FieldPacket<MarketS2CPurchaseConfirmationPacket> {
public:
    MarketS2CPurchaseConfirmationPacket() : FieldPacket(54) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        v.Field("Market Id: ", p.marketId);
        v.Field("Item Index: ", p.itemIndex);
        v.Field("Buyer Id: ", p.buyerId);
    }

    uint32_t marketId = 0;
    uint32_t itemIndex = 0;
    uint32_t buyerId = 0;
};

class MarketS2CUpdatePacket : public FieldPacket<MarketS2CUpdatePacket> {
public:
    MarketS2CUpdatePacket() : FieldPacket(55) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        v.Field("Market Id: ", p.marketId);
        v.FileName("Market Name: ", p.marketName);
        v.Field("Level: ", p.level);
        v.Field("Seed: ", p.seed);
        v.Records(
            p.soldIndices, kPacketWordBytes,
            [](auto& w, auto& index) { w.Field("  Item Index: ", index); }, "Sold Item Index Size");
    }

    uint32_t marketId = 0;
    std::string marketName;
    uint32_t level = 0;
    uint32_t seed = 0;
    std::vector<uint32_t> soldIndices;
};

// A sale to a merchant of an item its seller holds, on numbers no game message uses, beside the
// session's own: a client's machine never pays its player for what it sells, so it asks the
// server's market, which judges the seller as it holds him and answers with the price it paid,
// to every machine, each of which takes the item from its copy of him and pays him that, or with
// its refusal, to the seller's machine alone.
// A sale's request and its refusal carry the same three words; its confirmation adds the price.
template <typename Derived> class MarketSalePacket : public FieldPacket<Derived> {
public:
    explicit MarketSalePacket(uint32_t type) : FieldPacket<Derived>(type) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        v.Field("Market Id: ", p.marketId);
        v.Field("Item Id: ", p.itemId);
        v.Field("Seller Id: ", p.sellerId);
    }

    uint32_t marketId = 0;
    uint32_t itemId = 0;
    uint32_t sellerId = 0;
};

class MarketC2SSaleRequestPacket : public MarketSalePacket<MarketC2SSaleRequestPacket> {
public:
    static constexpr uint32_t kType = 129;
    MarketC2SSaleRequestPacket() : MarketSalePacket(kType) {}
};

class MarketS2CSaleConfirmationPacket : public MarketSalePacket<MarketS2CSaleConfirmationPacket> {
public:
    static constexpr uint32_t kType = 130;
    MarketS2CSaleConfirmationPacket() : MarketSalePacket(kType) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        MarketSalePacket::VisitFields(v, p);
        v.Field("Price: ", p.price);
    }

    uint32_t price = 0;
};

class MarketS2CSaleDeniedPacket : public MarketSalePacket<MarketS2CSaleDeniedPacket> {
public:
    static constexpr uint32_t kType = 131;
    MarketS2CSaleDeniedPacket() : MarketSalePacket(kType) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        MarketSalePacket::VisitFields(v, p);
        v.Field("Why: ", p.why);
    }

    // A MarketRefusal, as its word.
    uint32_t why = 0;
};

// A purchase of a fixed good or a buy-back, on numbers no game message uses: a client's machine
// does not sell them to its player itself, it asks the server's market, which judges the buyer as
// it holds him and answers with the price it took, to every machine, each of which takes that
// from its copy of him while the buyer's makes the item, or with its refusal, to the buyer's
// machine alone. Its request and its refusal carry the same six words; its confirmation adds the
// price.
template <typename Derived> class MarketStaticPurchasePacket : public FieldPacket<Derived> {
public:
    explicit MarketStaticPurchasePacket(uint32_t type) : FieldPacket<Derived>(type) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        v.Field("Market Id: ", p.marketId);
        v.Field("Level: ", p.purchase.level);
        v.Field("Seed: ", p.purchase.seed);
        v.Field("Item Index: ", p.purchase.itemIndex);
        v.Field("Sold Item Id: ", p.purchase.soldItemId);
        v.Field("Buyer Id: ", p.purchase.buyerId);
    }

    uint32_t marketId = 0;
    MarketStaticPurchase purchase;
};

class MarketC2SStaticPurchaseRequestPacket
    : public MarketStaticPurchasePacket<MarketC2SStaticPurchaseRequestPacket> {
public:
    static constexpr uint32_t kType = 133;
    MarketC2SStaticPurchaseRequestPacket() : MarketStaticPurchasePacket(kType) {}
};

class MarketS2CStaticPurchaseConfirmationPacket
    : public MarketStaticPurchasePacket<MarketS2CStaticPurchaseConfirmationPacket> {
public:
    static constexpr uint32_t kType = 134;
    MarketS2CStaticPurchaseConfirmationPacket() : MarketStaticPurchasePacket(kType) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        MarketStaticPurchasePacket::VisitFields(v, p);
        v.Field("Price: ", p.price);
    }

    uint32_t price = 0;
};

class MarketS2CStaticPurchaseDeniedPacket
    : public MarketStaticPurchasePacket<MarketS2CStaticPurchaseDeniedPacket> {
public:
    static constexpr uint32_t kType = 135;
    MarketS2CStaticPurchaseDeniedPacket() : MarketStaticPurchasePacket(kType) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        MarketStaticPurchasePacket::VisitFields(v, p);
        v.Field("Why: ", p.why);
    }

    // A MarketRefusal, as its word.
    uint32_t why = 0;
};

// Why the server's market refuses a purchase of the stock, on a number no game message uses: the
// refusal itself (53) says only the slot's status, so the buyer's machine alone is told why just
// before it, on the same ordered link, when the market refuses the buyer as it holds him rather
// than with its own answer (the slot gone, the stock rolled since).
class MarketS2CPurchaseRefusalPacket : public FieldPacket<MarketS2CPurchaseRefusalPacket> {
public:
    static constexpr uint32_t kType = 136;
    MarketS2CPurchaseRefusalPacket() : FieldPacket(kType) {}
    template <typename V, typename P> static void VisitFields(V& v, P& p)
    {
        v.Field("Market Id: ", p.marketId);
        v.Field("Item Index: ", p.itemIndex);
        v.Field("Buyer Id: ", p.buyerId);
        v.Field("Why: ", p.why);
    }

    uint32_t marketId = 0;
    uint32_t itemIndex = 0;
    uint32_t buyerId = 0;
    // A MarketRefusal, as its word.
    uint32_t why = 0;
};

} // namespace GAME
