#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace GAME::Test::Enet {

// A datagram (ENet 1.3's): a big-endian peer word whose top bit says a sent time follows and the
// next that the rest is compressed; then commands, numbered by their first byte's low four bits,
// each of a fixed size and some followed by data whose length stands in the fixed part.
constexpr uint16_t kSentTime = 0x8000;
constexpr uint16_t kCompressed = 0x4000;
constexpr uint8_t kAcknowledge = 1;
constexpr uint8_t kSendReliable = 6;
constexpr uint8_t kSendUnreliable = 7;
constexpr uint8_t kSendFragment = 8;
constexpr uint8_t kSendUnsequenced = 9;
constexpr uint8_t kSendUnreliableFragment = 12;

// By command number: the fixed size, and where the data's length stands (0 for no data).
struct Shape {
    size_t size = 0;
    size_t lengthAt = 0;
};
constexpr Shape kShapes[] = {{0, 0}, {8, 0},  {48, 0}, {44, 0}, {8, 0},  {4, 0}, {6, 4},
                             {8, 6}, {24, 6}, {8, 6},  {12, 0}, {16, 0}, {24, 6}};

inline uint16_t Word16(const uint8_t* at)
{
    return uint16_t((at[0] << 8) | at[1]);
}

inline uint8_t CommandOf(uint8_t first)
{
    return first & 0x0F;
}

// The whole length of the command at `at`, data included; 0 when the datagram cannot hold it.
inline size_t CommandLength(const uint8_t* bytes, size_t count, size_t at)
{
    const uint8_t number = CommandOf(bytes[at]);
    if (number == 0 || number >= std::size(kShapes) || count - at < kShapes[number].size)
        return 0;
    const Shape& shape = kShapes[number];
    const size_t length =
        shape.size + (shape.lengthAt != 0 ? Word16(bytes + at + shape.lengthAt) : 0);
    return count - at < length ? 0 : length;
}

inline sockaddr_in Loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace GAME::Test::Enet
