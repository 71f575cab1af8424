// udp_relay: the tests' bad network, for sessions run by hand (its usage is below).
// --lossy and --cut act for LENGTH ms from AT ms after the start; --cut-way names what a cut
// loses: what the clients send (up), what the server sends (down), the clients'
// acknowledgements alone (acks). --rate caps each way at KiB a second, 28 bytes of headers
// counted a datagram, through a queue of --queue KiB, tail dropped. --ack-delay holds the
// clients' acknowledgements apart. Prints "relay on 127.0.0.1:PORT", carries datagrams until
// SIGINT or SIGTERM, then prints its counts.
#include "tests/support/UdpRelay.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {
// Raised only by OnSignal; main polls it every 10 ms, and sig_atomic_t keeps the handler's store
// whole when it is read.
volatile std::sig_atomic_t stopped = 0;

// Does nothing but raise the flag, so the loop ends at its next pass and the counts still get
// printed.
void OnSignal(int)
{
    stopped = 1;
}

// Accepts only a decimal number that fills the whole text and fits in 32 bits: "12x" fails at the
// 'x', and an empty text fails because nothing is read.
bool Number(const char* text, uint32_t& value)
{
    char* end = nullptr;
    const unsigned long read = std::strtoul(text, &end, 10);
    value = static_cast<uint32_t>(read);
    return end != text && *end == '\0' && read <= 0xffffffffUL;
}

// From `at` ms for `length` ms; for the lossy span, all along when `length` is 0.
struct Span {
    uint32_t at = 0;
    uint32_t length = 0;
};

struct Outage : Span {
    bool up = true;
    bool down = true;
    bool acks = false;
};

// Splits at the first dash, so "100-250" gives 100 and 250; a value with no dash, or with an empty
// side, fails. For --cut and --lossy the second number is a length, not an end.
bool Range(const char* value, uint32_t& low, uint32_t& high)
{
    const char* dash = std::strchr(value, '-');
    return dash != nullptr && Number(std::string(value, dash).c_str(), low) &&
           Number(dash + 1, high);
}

bool Parse(int argc, char** argv, GAME::Test::UdpRelay::Options& options, Outage& outage,
           Span& lossy)
{
    // Reads names and values in pairs; the `i + 1 < argc` test keeps a lone last name from reading
    // past argv, and the parity check at the end refuses it.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        uint32_t number = 0;
        uint32_t high = 0;
        bool good = Number(value, number);
        if (name == "--delay" || name == "--ack-delay") {
            // A range whose low end is above its high end, such as "50-20", is refused; the fields
            // are set anyway, but the parse then fails.
            good = Range(value, number, high) && number <= high;
            const bool acks = name == "--ack-delay";
            (acks ? options.minAcknowledgementDelayMs : options.minDelayMs) = number;
            (acks ? options.maxAcknowledgementDelayMs : options.maxDelayMs) = high;
        } else if (name == "--cut") {
            // So "2000-500" cuts from 2 s after the start, for half a second.
            good = Range(value, outage.at, outage.length);
        } else if (name == "--cut-way") {
            const std::string way = value;
            // Each way clears the others: "acks" drops only acknowledgements and leaves both
            // directions open, while "both" sets up and down.
            good = way == "both" || way == "up" || way == "down" || way == "acks";
            outage.acks = way == "acks";
            outage.up = way == "both" || way == "up";
            outage.down = way == "both" || way == "down";
        } else if (name == "--lossy") {
            good = Range(value, lossy.at, lossy.length);
        } else if (name == "--target" || name == "--port") {
            // `good &&` keeps a non-number refused; the value is then narrowed to 16 bits.
            good = good && number <= 65535;
            (name == "--target" ? options.targetPort : options.listenPort) = uint16_t(number);
        } else if (name == "--loss" || name == "--duplicate") {
            good = good && number <= 100;
            (name == "--loss" ? options.lossPercent : options.duplicatePercent) = number;
        } else if (name == "--seed") {
            options.seed = number;
        } else if (name == "--rate" || name == "--queue") {
            // Given in KiB and kept in bytes: --rate 64 stores 65536 bytes a second.
            good = good && number <= 4u * 1024 * 1024;
            (name == "--rate" ? options.rateBytesPerSecond : options.queueBytes) = number * 1024;
        } else {
            good = false;
        }
        if (!good) {
            std::fprintf(stderr, "udp_relay: bad option %s %s\n", argv[i], value);
            return false;
        }
    }
    // An odd argc means every name had its value; without --target the port stays 0, which is
    // refused.
    return argc % 2 == 1 && options.targetPort != 0;
}
} // namespace

int main(int argc, char** argv)
{
    GAME::Test::UdpRelay::Options options;
    Outage outage;
    Span lossy;
    if (!Parse(argc, argv, options, outage, lossy)) {
        std::fprintf(stderr,
                     "usage: udp_relay --target PORT [--port PORT] [--delay MIN-MAX] "
                     "[--loss PERCENT] [--lossy AT-LENGTH] [--duplicate PERCENT] [--seed N] "
                     "[--cut AT-LENGTH] [--cut-way both|up|down|acks] [--rate KIB_PER_S] "
                     "[--queue KIB] [--ack-delay MIN-MAX]\n");
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    GAME::Test::UdpRelay relay(options);
    // A relay that could not bind reports that it is not running; this exits with code 2, as bad
    // usage does.
    if (!relay.IsRunning()) {
        std::fprintf(stderr, "udp_relay: cannot listen on 127.0.0.1:%u\n", options.listenPort);
        return 2;
    }
    // Flushed at once so that a script reading the pipe learns the port before any traffic flows.
    std::printf("relay on 127.0.0.1:%u\n", relay.GetPort());
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const auto since = [start](uint32_t ms) {
        return std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(ms);
    };
    // True from `at` ms up to `at + length` ms after the start, with the start included; a zero
    // length is never inside.
    const auto within = [&since](uint32_t at, uint32_t length) {
        return length > 0 && since(at) && !since(at + length);
    };
    // Each 10 ms pass recomputes the windows and pushes them into the relay, so a cut or a lossy
    // span begins and ends within about 10 ms of its time.
    while (stopped == 0) {
        const bool out = within(outage.at, outage.length);
        relay.SetCut(out && outage.up, out && outage.down);
        relay.SetAcknowledgementsCut(out && outage.acks);
        // Without --lossy the loss percent holds for the whole run; with it, loss is zero outside
        // the window.
        const bool losing = lossy.length == 0 || within(lossy.at, lossy.length);
        relay.SetLossPercent(losing ? options.lossPercent : 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Stopped before the counts are read, so they no longer change while they are printed.
    relay.Stop();
    const GAME::Test::UdpRelay::Counts counts = relay.GetCounts();
    const auto n = [](uint64_t count) { return static_cast<unsigned long long>(count); };
    std::printf("relay: %llu forwarded, %llu lost, %llu duplicated, %llu clients, %llu queue "
                "dropped, %llu bytes to the server, %llu to the clients; to the clients %llu "
                "forwarded, %llu (%llu bytes) queue dropped; to the server %llu (%llu bytes) "
                "queue dropped\n",
                n(counts.forwarded), n(counts.lost), n(counts.duplicated), n(counts.clients),
                n(counts.queueDropped), n(counts.bytesToServer), n(counts.bytesToClients),
                n(counts.forwardedToClients), n(counts.queueDroppedToClients),
                n(counts.bytesDroppedToClients), n(counts.queueDroppedToServer),
                n(counts.bytesDroppedToServer));
    return 0;
}
