/*
 * Tests ConnectionAdmission's per-slot decisions: which peers get a client index, which are
 * refused and why, and when a slot is kept, forgotten, lost or let go. They also cover its refusal
 * counts, its once-a-second count line, and how a goodbye word reads as farewell text. Each test
 * drives one object through a scripted run of Connected, Gone, Tend, Playing, Spoke and
 * SetUnderWay calls with explicit millisecond times. It then compares the returned Decisions as
 * strings built by Said. The order of calls matters, because the object keeps slot-to-index state
 * and clocks between calls.
 */
#include "engine/ConnectionAdmission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GAME {
namespace {

using Act = ConnectionAdmission::Act;
using Farewell = ConnectionAdmission::Farewell;
// The hello word Connected expects; any other word (0x1234 or 7 below) is refused and counted
// under noHello.
constexpr uint32_t kHello = ConnectionAdmission::kHello;

// Renders a Decision as "act host word", so whole runs compare as one vector. The act name is
// looked up by the Act enumerator's index, so kActs must follow Act's order. %#x prints zero as a
// bare "0" and anything else with a 0x prefix.
std::string Said(const ConnectionAdmission::Decision& decision)
{
    static const char* const kActs[] = {"keep", "admit", "refuse", "forget", "lose", "let go"};
    char word[16];
    snprintf(word, sizeof word, "%#x", decision.word);
    return std::string(kActs[int(decision.act)]) + " " + std::to_string(decision.host) + " " + word;
}

// With a limit of 2, slot 3 takes index 1, slot 8 takes 2 and slot 9 finds no index left. After
// Gone(1), slot 10 gets index 1 again, the lowest free one. Once under way, index 2 is freed but
// slot 11 is still refused, and each refusal counts.
TEST(ConnectionAdmission, ClientsTakeTheLowestFreeIndexAndOthersAreRefusedWithoutOne)
{
    ConnectionAdmission door;
    door.SetClientLimit(2);
    std::vector<std::string> said;
    said.push_back(Said(door.Connected(3, kHello, 0)));
    said.push_back(Said(door.Connected(7, 0x1234, 0)));
    said.push_back(Said(door.Connected(8, kHello, 0)));
    said.push_back(Said(door.Connected(9, kHello, 0)));
    door.Gone(1, 0);
    said.push_back(Said(door.Connected(10, kHello, 0)));
    door.SetUnderWay(true);
    door.Gone(2, 0);
    said.push_back(Said(door.Connected(11, kHello, 0)));
    // A refused peer's slot taken again before it is tended is a new peer.
    said.push_back(Said(door.Connected(11, kHello, 0)));
    EXPECT_EQ(said,
              (std::vector<std::string>{"admit 1 0", "refuse 0 0", "admit 2 0", "refuse 0 0x20203",
                                        "admit 1 0", "refuse 0 0x4", "refuse 0 0x4"}));
    // Only index 1 is held, by slot 10; slot 3 lost its index when host 1 was Gone and maps to 0.
    EXPECT_EQ(door.HostMask(), 1u << 1);
    EXPECT_EQ(door.SlotOf(1), 10u);
    EXPECT_EQ(door.HostOf(3), 0);
    const ConnectionAdmission::Counts& counts = door.GetCounts();
    EXPECT_EQ(counts.noHello, 1u);
    EXPECT_EQ(counts.full, 1u);
    EXPECT_EQ(counts.underWay, 2u);
    // Refused() here equals noHello + full + underWay, that is 1 + 1 + 2.
    EXPECT_EQ(counts.Refused(), 4u);
}

// 0x3000f02: dropped, silent, 15 s.
TEST(ConnectionAdmission, SilenceOrTheBoundOfWhatItCameForLetsGoAndAPlayerStays)
{
    // Slot 0 is never admitted and is forgotten 60000 ms after its first tend; slot 5 is forgotten
    // at 15000 ms of silence. Admitted slot 1 is lost at the same silence. Slot 2 is heard but
    // never plays, so it is let go at 120000 and forgotten once its goodbye meets the silence
    // bound. A player on slot 3 stays at 1000000.
    ConnectionAdmission door;
    std::vector<std::string> said;
    const auto tend = [&](size_t slot, bool heard, uint32_t silent, uint64_t at) {
        said.push_back(Said(door.Tend(slot, true, heard, silent, at)));
    };
    tend(0, false, 0, 1000);
    tend(0, false, 14999, 60999);
    tend(0, false, 0, 61000);
    tend(5, false, 0, 1000);
    tend(5, false, 15000, 16000);
    said.push_back(Said(door.Connected(1, kHello, 0)));
    tend(1, false, 14999, 59999);
    tend(1, false, 15000, 59999);
    said.push_back(Said(door.Connected(2, kHello, 0)));
    tend(2, true, 0, 100);
    tend(2, false, 14999, 119999);
    tend(2, false, 0, 120000);
    // Its goodbye has the handshake's time to be answered, or the link's silence.
    tend(2, false, 14999, 150000);
    tend(2, false, 15000, 150001);
    said.push_back(Said(door.Connected(3, kHello, 0)));
    door.Playing(1);
    tend(3, false, 14999, 1000000);
    EXPECT_EQ(said, (std::vector<std::string>{
                        "keep 0 0", "keep 0 0", "forget 0 0", "keep 0 0", "forget 0 0", "admit 1 0",
                        "keep 0 0", "lose 1 0x3000f02", "admit 1 0", "keep 0 0", "keep 0 0",
                        "let go 1 0x7807", "keep 0 0", "forget 0 0", "admit 1 0", "keep 0 0"}));
    EXPECT_TRUE(door.HasPlayed(1));
    EXPECT_EQ(door.GetCounts().unfinished, 3u);
    EXPECT_EQ(door.GetCounts().noPlayer, 1u);
    // The player survives any length of connection but not 15000 ms of silence: it is lost with
    // the same word as slot 1's loss.
    EXPECT_EQ(Said(door.Tend(3, true, false, 15000, 1000001)), "lose 1 0x3000f02");
    // A player's slot that ENet let go without a word is a client lost.
    ASSERT_EQ(Said(door.Connected(6, kHello, 0)), "admit 1 0");
    door.Playing(1);
    // A false second argument means ENet no longer holds the peer; an admitted player is lost at
    // once and its index bit cleared.
    EXPECT_EQ(Said(door.Tend(6, false, false, 0, 100001)), "lose 1 0x2");
    EXPECT_EQ(door.HostMask(), 0u);
    // The handshake's time runs from its first datagram, not from ENet's part done.
    said.clear();
    // Slot 4 is first tended at 1000 and admitted at 4000; it is lost at 61000, that is 1000 +
    // 60000, not at 64000.
    tend(4, false, 0, 1000);
    said.push_back(Said(door.Connected(4, kHello, 4000)));
    tend(4, false, 0, 60999);
    tend(4, false, 0, 61000);
    EXPECT_EQ(said, (std::vector<std::string>{"keep 0 0", "admit 1 0", "keep 0 0", "lose 1 0x2"}));
}

// IsAnyJoining turns true only on admission, and a tended but unadmitted slot does not set it.
// Being heard keeps it true; Playing clears it, and so does a loss.
TEST(ConnectionAdmission, AClientIsJoiningFromItsWelcomeUntilItPlaysOrGoes)
{
    ConnectionAdmission door;
    std::vector<bool> joining{door.IsAnyJoining()};
    door.Tend(0, true, false, 0, 0);
    joining.push_back(door.IsAnyJoining());
    ASSERT_EQ(Said(door.Connected(1, kHello, 0)), "admit 1 0");
    joining.push_back(door.IsAnyJoining());
    door.Tend(1, true, true, 0, 100);
    joining.push_back(door.IsAnyJoining());
    door.Playing(1);
    joining.push_back(door.IsAnyJoining());
    ASSERT_EQ(Said(door.Connected(2, kHello, 0)), "admit 2 0");
    joining.push_back(door.IsAnyJoining());
    ASSERT_EQ(Said(door.Tend(2, true, false, 15000, 200)), "lose 2 0x3000f02");
    joining.push_back(door.IsAnyJoining());
    EXPECT_EQ(joining, (std::vector<bool>{false, false, true, true, false, true, false}));
}

// With both places taken, slot 2 is refused at 4999. By 7000 host 1 has spoken but host 2 has not,
// so host 2's place goes to slot 3. The Decision names the host given up (gave) and its slot
// (gaveSlot), with the same word as a full refusal. Once host 2 plays, no place is idle, and later
// peers are refused as full, or as under way.
TEST(ConnectionAdmission, AnIdlePlaceGoesToAClientThatComes)
{
    ConnectionAdmission door;
    door.SetClientLimit(2);
    std::vector<std::string> said{Said(door.Connected(0, kHello, 0)),
                                  Said(door.Connected(1, kHello, 1000)),
                                  Said(door.Connected(2, kHello, 4999))};
    door.Spoke(1);
    const ConnectionAdmission::Decision took = door.Connected(3, kHello, 7000);
    said.push_back(Said(took));
    EXPECT_EQ(took.gave, 2);
    EXPECT_EQ(took.gaveSlot, 1u);
    door.Playing(2);
    said.push_back(Said(door.Connected(4, kHello, 60000)));
    door.SetUnderWay(true);
    said.push_back(Said(door.Connected(5, kHello, 60000)));
    EXPECT_EQ(said,
              (std::vector<std::string>{"admit 1 0", "admit 2 0", "refuse 0 0x20203",
                                        "admit 2 0x20203", "refuse 0 0x20203", "refuse 0 0x4"}));
    EXPECT_EQ(door.SlotOf(2), 3u);
    EXPECT_EQ(door.GetCounts().noPlayer, 1u);
    EXPECT_EQ(door.GetCounts().full, 2u);
}

// After slot 0 is admitted, every slot is tended with rising times 1000 + slot. Crowd names the
// oldest eighth of the unindexed slots, skipping slot 0, and counts them as unfinished. A second
// call names none of them again.
TEST(ConnectionAdmission, ACrowdLetsTheOldestPeersWithoutAnIndexGoFirst)
{
    ConnectionAdmission door;
    ASSERT_EQ(door.Connected(0, kHello, 0).act, Act::Admit);
    for (size_t slot = 0; slot < ConnectionAdmission::kSlots; ++slot)
        door.Tend(slot, true, false, 0, 1000 + slot);
    std::vector<size_t> oldest;
    for (size_t slot = 1; slot <= ConnectionAdmission::kSlots / 8; ++slot)
        oldest.push_back(slot);
    EXPECT_EQ(door.Crowd(), oldest);
    EXPECT_TRUE(door.Crowd().empty());
    EXPECT_EQ(door.GetCounts().unfinished, oldest.size());
    EXPECT_EQ(door.HostOf(0), 1);
}

// The first line sums the single full refusal. At 999 less than a second has passed since the line
// at 0, so nothing is returned. At 1000 the line lists the three refusals since then: word 7
// without a hello, slot 3 under way, and slot 4 tended 60000 ms without a handshake. "in all"
// stays cumulative.
TEST(ConnectionAdmission, RefusalsAreLoggedAsACountAtMostOnceASecond)
{
    ConnectionAdmission door;
    door.SetClientLimit(1);
    door.Connected(0, kHello, 0);
    door.Connected(1, kHello, 0);
    std::vector<std::string> lines{door.TakeCountLine(0, false)};
    door.Connected(2, 7, 500);
    door.SetUnderWay(true);
    door.Gone(1, 500);
    door.Connected(3, kHello, 500);
    door.Tend(4, true, false, 0, 500);
    door.Tend(4, true, false, 0, 60500);
    lines.push_back(door.TakeCountLine(999, false));
    lines.push_back(door.TakeCountLine(1000, false));
    lines.push_back(door.TakeCountLine(1001, true));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "1 peers refused (1 full), 1 in all", "",
                         "3 peers refused (1 without a hello, 1 under way, 1 with the handshake "
                         "unfinished), 4 in all",
                         ""}));
}

// Each row reads a word through Read, with 20 s as the link's own timeout, and then renders it
// with Text. A zero word is a plain goodbye, or a timeout of those 20 s when timedOut is set.
// Out-of-range counts, seconds or causes fall back to a plain goodbye or drop.
TEST(ConnectionAdmission, EveryGoodbyeWordReadsAsAFarewellOfItsOwn)
{
    const struct {
        uint32_t word;
        bool timedOut;
        const char* text;
    } rows[] = {
        {0, false, "the server said goodbye"},
        {0, true, "no answer for 20 s"},
        {ConnectionAdmission::Word(Farewell::Full, 2, 3), false,
         "the server is full: 2 of 3 clients"},
        {ConnectionAdmission::Word(Farewell::NoPlayer, 10), true, "no player within 10 s"},
        {ConnectionAdmission::Word(Farewell::UnderWay), false, "the session is under way"},
        {ConnectionAdmission::Word(Farewell::SessionEnded), false, "the session ended"},
        {0x050500u | uint32_t(Farewell::Dropped), false, "dropped by the server"},
        {0x0300u, false, "the server said goodbye"},
        {0xffu, false, "the server said goodbye"},
        // What no server says is a plain goodbye.
        {ConnectionAdmission::Word(Farewell::NoAnswer, 255), false, "the server said goodbye"},
        {ConnectionAdmission::Word(Farewell::Full, 255, 255), false, "the server said goodbye"},
        {ConnectionAdmission::Word(Farewell::Full, 3, 2), false, "the server said goodbye"},
        {ConnectionAdmission::Word(Farewell::Full, 15, 15), false,
         "the server is full: 15 of 15 clients"},
        {ConnectionAdmission::Word(Farewell::NoPlayer, 0), false, "the server said goodbye"},
        {ConnectionAdmission::Word(Farewell::NoPlayer, 121), false, "the server said goodbye"},
        {ConnectionAdmission::Word(Farewell::Stopped, 20, 20), false, "the server said goodbye"},
        // A cause no client knows, or one without its seconds, is a plain drop.
        {ConnectionAdmission::Word(Farewell::RouteLate, 30), false,
         "dropped by the server: this machine's route not done within 30 s of the server's"},
        {ConnectionAdmission::Word(Farewell::PartLate, 30), false,
         "dropped by the server: this machine's part not settled within 30 s of the server's "
         "call"},
        {ConnectionAdmission::Word(Farewell::Silent, 300), false,
         "dropped by the server: no answer from this machine for 255 s"},
        {0x02000002u, false, "dropped by the server"},
        {0x04001e02u, false, "dropped by the server"},
        {0xff001e02u, false, "dropped by the server"},
        {0x01000008u, false, "too slow: the server's messages piled up"},
    };
    for (const auto& row : rows) {
        // Tags a failing expectation with the row's word, so the failing row can be told apart.
        SCOPED_TRACE(row.word);
        EXPECT_EQ(ConnectionAdmission::Text(ConnectionAdmission::Read(row.word, row.timedOut, 20)),
                  row.text);
    }
    // A default-made farewell renders as empty text.
    EXPECT_EQ(ConnectionAdmission::Text({}), "");
    // A client's own finding: it did not run for the silence, or for some of it.
    EXPECT_EQ(ConnectionAdmission::Text({Farewell::Stopped, 20, 20}),
              "this machine did not run for 20 s");
    EXPECT_EQ(ConnectionAdmission::Text({Farewell::Stopped, 16, 6}),
              "no answer for 16 s, 6 of them while this machine did not run");
}

} // namespace
} // namespace GAME
