/*
 * Unit tests for the core helpers. They cover path and string utilities, enum name lookup,
 * double-to-integer saturation, UniqueId parts and ordering, the Thread wrapper, the per-party
 * DialogManager response queue, BinaryWriter layout and growth, and the ownership rules of
 * OwnedList and LentPointer. Each test builds its own objects and compares against hand-worked
 * values. The one setting shared across tests is BinaryWriter's static reallocate hook, which the
 * failure test swaps for a single write and then puts back. Small helpers only turn results into
 * strings, pairs or vectors that EXPECT_EQ can compare and print.
 */
#include "core/BinaryWriter.h"
#include "core/DialogManager.h"
#include "core/EnumConverter.h"
#include "core/LentPointer.h"
#include "core/OwnedList.h"
#include "core/RandomUniform.h"
#include "core/Saturate.h"
#include "core/StringHelpers.h"
#include "core/Thread.h"
#include "core/UniqueId.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <limits>
#include <utility>

namespace GAME {
namespace {

// Returns count copies of piece joined together, or an empty string when count is zero or less;
// the strip and trim cases use it to build inputs needing more than fifty rounds.
std::wstring Repeat(const std::wstring& piece, int count)
{
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(StringHelpers, FileNamesIgnoreCaseAndSlashDirection)
{
    // Case and slash direction are ignored but length is not, so "a/bc" fails against "a/b"; a
    // null C string never matches.
    EXPECT_TRUE(FileNameEqualsCString("a/b", "A\\B"));
    EXPECT_FALSE(FileNameEqualsCString("a/b", "a/bc"));
    EXPECT_FALSE(FileNameEqualsCString("a", nullptr));

    EXPECT_EQ(NormalizeFileName("Records/Game/X.dbr"), "records\\game\\x.dbr");
    EXPECT_EQ(GetFileNameFromPath("x/y\\z.tex", true), "z");
    EXPECT_EQ(GetFileNameFromPath("x/y\\z.tex", false), "z.tex");
    // The extension flag only looks past the last slash, so the dot in the directory "a.d" is not
    // taken as an extension.
    EXPECT_EQ(GetFileNameFromPath("a.d/file", true), "file");
    EXPECT_EQ(RemoveSlashes("a/b\\c/"), "abc");

    std::string destination = "x";
    // ToLowerCopy appends to destination instead of replacing it, which is why the leading x
    // stays.
    ToLowerCopy("AbC/D", destination);
    EXPECT_EQ(destination, "xabc/d");
}

// Each strip or trim takes one of each kind per round, for fifty rounds, then leaves
// pathological text as it is.
TEST(StringHelpers, StripLineBreaksAndTrimSpacesAndBracesStopAfterFiftyRounds)
{
    // ^n, ^N and \n are removed while ^b stays. Sixty a^n pieces hold sixty breaks; fifty rounds
    // remove fifty and the last ten stay, and the same holds for b\n.
    const std::pair<std::wstring, std::wstring> strips[] = {
        {L"one^ntwo^Nthree\nfour^bfive\n", L"onetwothreefour^bfive"},
        {Repeat(L"^n\n", 40), L""}, // 80 breaks go in 40 rounds
        {Repeat(L"a^n", 60), Repeat(L"a", 50) + Repeat(L"a^n", 10)},
        {Repeat(L"b\n", 60), Repeat(L"b", 50) + Repeat(L"b\n", 10)}};
    // The pair is bound by value so each case strips its own copy instead of the const array
    // entry.
    for (auto [text, expected] : strips) {
        StripLineBreaks(text);
        EXPECT_EQ(text, expected);
    }
    // Spaces go from both ends and from just inside the outer braces, but inner spaces stay; sixty
    // spaces a side lose fifty and keep ten.
    const std::pair<std::wstring, std::wstring> trims[] = {
        {L"  {x}  ", L"{x}"},
        {L" { a b } ", L"{a b}"},
        {Repeat(L" ", 60) + L"x" + Repeat(L" ", 60), Repeat(L" ", 10) + L"x" + Repeat(L" ", 10)}};
    for (auto [text, expected] : trims) {
        TrimSpacesAndBraces(text);
        EXPECT_EQ(text, expected);
    }
}

// A cut inside a character goes back to its start; a run of stray continuation bytes is cut
// through after three.
TEST(StringHelpers, Utf8CutAtSplitsNoCharacter)
{
    // The expected cuts show byte 0, bytes 1 to 2 and bytes 3 to 6 each forming one character. A
    // cut at 2 backs up to 1; cuts at 3 and 6 both give 3; any limit past the end gives the full
    // length 7.
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";
    EXPECT_EQ(Utf8CutAt(text, 2), 1u);
    EXPECT_EQ(Utf8CutAt(text, 3), 3u);
    EXPECT_EQ(Utf8CutAt(text, 6), 3u);
    EXPECT_EQ(Utf8CutAt(text, 99), 7u);
    // From 5 the cut steps back over three continuation bytes to 2 and stops there, even though
    // the run reaches back to 1.
    EXPECT_EQ(Utf8CutAt("a\x80\x80\x80\x80\x80", 5), 2u);
}

TEST(EnumConverter, UnknownNamesGiveMinusOneOrTheDefault)
{
    using Type = PlayerCharacterClassType;
    // Names match case-sensitively, so "warrior" is unknown and gives -1; values outside the table
    // in either direction, here 7 and -1, read back as "None".
    EXPECT_EQ(EnumConverter::GetStringAsEnum<Type>("Sorceress"), PlayerCharacterClass_Sorceress);
    EXPECT_EQ(EnumConverter::GetStringAsEnum<Type>("warrior"), -1);
    EXPECT_EQ(EnumConverter::GetEnumAsString(static_cast<Type>(7)), "None");
    EXPECT_EQ(EnumConverter::GetEnumAsString(static_cast<Type>(-1)), "None");

    using Style = CharacterPathGenerationStyle;
    // For this enum a miss gives CharacterPathGeneration_Default instead of -1, so the fallback
    // depends on the enum.
    EXPECT_EQ(EnumConverter::GetStringAsEnum<Style>("Sheep"), CharacterPathGeneration_Sheep);
    EXPECT_EQ(EnumConverter::GetStringAsEnum<Style>("sheep"), CharacterPathGeneration_Default);
}

TEST(Saturate, TruncatesTowardZeroAndHoldsAtTheLimits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Values truncate toward zero (12.9 to 12, -12.9 to -12), anything past the 32-bit range
    // including infinity stops at INT32_MAX or INT32_MIN, and NaN gives 0.
    const std::pair<double, int32_t> ints[] = {
        {12.9, 12},
        {-12.9, -12},
        {3e9, INT32_MAX},
        {-std::numeric_limits<double>::infinity(), INT32_MIN},
        {nan, 0}};
    for (const auto& [value, expected] : ints)
        EXPECT_EQ(SaturateToInt(value), expected) << value;
    // 4294967295.5 truncates to exactly UINT32_MAX, negatives and NaN give 0, and float input
    // works too: 7.99f gives 7.
    EXPECT_EQ(SaturateToUInt(4294967295.5), UINT32_MAX);
    EXPECT_EQ(SaturateToUInt(-1.0), 0u);
    EXPECT_EQ(SaturateToUInt(nan), 0u);
    EXPECT_EQ(SaturateToUInt(7.99f), 7u);
}

TEST(UniqueId, PartsOutOfRangeAreIgnoredAndOrderIsByUnsignedWord)
{
    const UniqueId expected(0xDEADBEEFu, 0u, 0xFFFFFFFFu, 0x80000000u);
    UniqueId id = expected;
    // Indexes outside 0 to 3 read as 0 and writes to them change nothing, so the id still equals
    // expected.
    EXPECT_EQ(id.GetPart(-1), 0u);
    EXPECT_EQ(id.GetPart(4), 0u);
    id.SetPart(-1, 7);
    id.SetPart(4, 7);
    EXPECT_EQ(id, expected);

    // The first part decides before the rest, equal ids are not less, and 0x7FFFFFFF sorting
    // before 0x80000000 shows the words compare as unsigned.
    EXPECT_TRUE(UniqueId(1, 9, 9, 9) < UniqueId(2, 0, 0, 0));
    EXPECT_FALSE(UniqueId(1, 2, 3, 4) < UniqueId(1, 2, 3, 4));
    EXPECT_TRUE(UniqueId(0x7FFFFFFFu, 0, 0, 0) < UniqueId(0x80000000u, 0, 0, 0));
}

// Counts to a thousand on its own thread; count is atomic so the test thread reads it after the
// join without a data race.
class CountingThread : public Thread {
public:
    void Run() override
    {
        SetThreadName("counting thread with a long name");
        for (int i = 0; i < 1000; ++i)
            ++count;
    }
    std::atomic<int> count{0};
};

TEST(Thread, RunsItsBodyAndIsWaitedFor)
{
    CountingThread thread;
    EXPECT_FALSE(thread.WaitForExit()); // never started
    thread.Start();
    thread.SetPriority(0);
    // Here WaitForExit is true for a started run not yet waited for and false otherwise; setting
    // priority after Start must not disturb the count.
    EXPECT_TRUE(thread.WaitForExit());
    EXPECT_EQ(thread.count, 1000);
    EXPECT_FALSE(thread.WaitForExit()); // already waited for

    // The same object runs again after being waited for; count is not reset, so the second run
    // lifts it from 1000 to 2000.
    thread.Start();
    thread.SetPriority(2); // may be refused without privileges; must not disturb the run
    EXPECT_TRUE(thread.WaitForExit());
    EXPECT_EQ(thread.count, 2000);
}

using Party = DialogManager::InterestedParty;

std::pair<int, bool> Answer(const DialogManager::YesNoResponse& response)
{
    return {response.party, response.answer};
}

TEST(DialogManager, ResponsesAreTakenOldestFirstPerParty)
{
    const auto party = [](int number) { return static_cast<Party>(number); };
    DialogManager dialogs;
    // An empty manager gives a dialog with empty text, and removing from an empty stack is
    // allowed.
    EXPECT_EQ(dialogs.PeekTopDialog().text, L"");
    dialogs.RemoveTopDialog();
    // Party 5 gets two responses with party 4's between them, so the order of taking is checked
    // per party.
    dialogs.AddResponse({party(5), true});
    dialogs.AddResponse({party(4), false});
    dialogs.AddResponse({party(5), false});

    EXPECT_EQ(Answer(dialogs.GetResponseFor(party(5))), std::pair(5, true));
    // A party with no responses gets a default response of party 0 and false.
    EXPECT_EQ(Answer(dialogs.GetResponseFor(party(3))), std::pair(0, false)) << "none";

    EXPECT_EQ(Answer(dialogs.GetResponseFor(party(4))), std::pair(4, false));
    EXPECT_EQ(Answer(dialogs.GetResponseFor(party(5))), std::pair(5, false));
    // Each GetResponseFor removes what it returns, so after both of party 5's are taken its count
    // is zero.
    EXPECT_EQ(dialogs.GetNumResponsesFor(party(5)), 0u);
}

std::vector<uint8_t> Bytes(const BinaryWriter& writer)
{
    // Copies only the bytes up to the write position, not the whole capacity.
    return std::vector<uint8_t>(writer.GetData(), writer.GetData() + writer.GetPosition());
}

TEST(BinaryWriter, LayoutIsLittleEndianWithLengthPrefixedStringsInMemoryAndInAFile)
{
    BinaryWriter writer = BinaryWriter::ToMemory(4);
    writer.WriteUInt16(0x1234);
    writer.WriteUInt32(0xA1B2C3D4);
    writer.WriteBool(true);
    writer.WriteBool(false);
    writer.WriteString("");
    writer.WriteString("ab");
    const uint8_t raw[] = {9, 8};
    writer.WriteBytes(raw, 2);
    // Layout: 0x1234 as 34 12; the 32-bit word low byte first; each bool as a full 4-byte word;
    // the empty string as a zero length word only; "ab" as length 2 then two bytes with no
    // terminator; raw bytes as given. The total is 26 bytes.
    EXPECT_EQ(Bytes(writer),
              (std::vector<uint8_t>{0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 1, 0, 0, 0,   0,   0, 0,
                                    0,    0,    0,    0,    0,    2,    0, 0, 0, 'a', 'b', 9, 8}));
    EXPECT_FALSE(writer.HasFailed());

    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    {
        // The file writer lives in its own scope so it is gone before the file is rewound and the
        // ten bytes are read back.
        BinaryWriter toFile(file);
        toFile.WriteUInt32(0x01020304);
        toFile.WriteString("hi");
    }
    rewind(file);
    uint8_t read[10] = {};
    EXPECT_EQ(fread(read, 1, sizeof(read), file), 10u);
    EXPECT_EQ(std::vector<uint8_t>(read, read + 10),
              (std::vector<uint8_t>{4, 3, 2, 1, 2, 0, 0, 0, 'h', 'i'}));
    fclose(file);
}

TEST(BinaryWriter, GrowsByTenTimesTheOverflowingWrite)
{
    BinaryWriter writer = BinaryWriter::ToMemory(8);
    const uint8_t six[6] = {};
    writer.WriteBytes(six, 6);
    // Growth adds ten times the overflowing write: 6 of 8 bytes are used, the 4-byte write does
    // not fit, and capacity becomes 8 + 40 = 48; the next 2-byte write fits and changes nothing.
    EXPECT_EQ(writer.GetCapacity(), 8u);
    writer.WriteUInt32(1);
    EXPECT_EQ(writer.GetCapacity(), 48u);
    writer.WriteUInt16(2);
    EXPECT_EQ(writer.GetCapacity(), 48u);

    BinaryWriter empty = BinaryWriter::ToMemory(0);
    empty.WriteBool(true);
    // From zero capacity a 4-byte bool gives 0 + 40 = 40, and the bool is still written.
    EXPECT_EQ(empty.GetCapacity(), 40u);
    EXPECT_EQ(Bytes(empty), (std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST(BinaryWriter, FailedGrowthKeepsTheBytesAndDropsLaterWrites)
{
    BinaryWriter writer = BinaryWriter::ToMemory(4);
    writer.WriteUInt32(7);
    GAME::Test::LogCapture log;
    // Every reallocation now fails; the old hook is kept and put back straight after the one
    // write, so later tests get the normal allocator.
    auto previous = BinaryWriter::SetReallocate([](void*, size_t) -> void* { return nullptr; });
    writer.WriteString(std::string(300, 'x')); // the length word fits nowhere: 4 + 10 * 4 bytes
    BinaryWriter::SetReallocate(previous);

    EXPECT_TRUE(writer.HasFailed());
    // One level-1 message is logged, with the 44-byte request shown as 0 kilobytes.
    EXPECT_EQ(log.Count(1, "Memory allocation of 0kb failed"), 1u);
    writer.WriteUInt32(9); // dropped even though the allocator works again
    // Only the 7 from before the failure remains and capacity stays 4, so a failed write leaves
    // the buffer as it was.
    EXPECT_EQ(Bytes(writer), (std::vector<uint8_t>{7, 0, 0, 0}));
    EXPECT_EQ(writer.GetCapacity(), 4u);
}

struct Counter {
    explicit Counter(int start, bool clones = true) : value(start), clonable(clones) {}
    // Returns null when clonable is false, letting a test make an item whose copy fails; a clone
    // itself is always clonable.
    std::unique_ptr<Counter> Clone() const
    {
        return clonable ? std::make_unique<Counter>(value) : nullptr;
    }
    int value;
    bool clonable;
};

OwnedList<Counter> ListOf(std::vector<int> values)
{
    OwnedList<Counter> list;
    for (int value : values)
        list.Add(std::make_unique<Counter>(value));
    return list;
}

std::vector<int> Values(const OwnedList<Counter>& list)
{
    std::vector<int> values;
    for (const auto& item : list)
        values.push_back(item->value);
    return values;
}

TEST(OwnedList, CopiesHoldClonesSoNeitherSideSeesTheOthersChanges)
{
    auto original = std::make_unique<OwnedList<Counter>>(ListOf({1, 2, 3}));
    // Copy construction and copy assignment each clone every item, so changing copy[0] leaves the
    // original at 1, and destroying the original leaves both copies intact.
    OwnedList<Counter> copy(*original);
    OwnedList<Counter> assigned = ListOf({9});
    assigned = *original;
    const OwnedList<Counter>& itself = assigned;
    // Assigning the list to itself through a reference must keep its three items.
    assigned = itself;

    copy[0]->value = 10;
    EXPECT_EQ(Values(*original), (std::vector<int>{1, 2, 3}));
    original.reset();
    EXPECT_EQ(Values(copy), (std::vector<int>{10, 2, 3}));
    EXPECT_EQ(Values(assigned), (std::vector<int>{1, 2, 3})) << "assigning replaces the contents";
}

TEST(OwnedList, NullItemsAndFailedClonesLeaveNoHole)
{
    OwnedList<Counter> list;
    list.Add(nullptr);
    list.Add(std::make_unique<Counter>(1));
    list.Add(std::make_unique<Counter>(2, false));
    list.Add(std::make_unique<Counter>(3));
    // Adding null stores nothing, so the size is 3; copying skips the item whose Clone returns
    // null, leaving {1, 3} with no empty slot.
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(Values(OwnedList<Counter>(list)), (std::vector<int>{1, 3}));

    // RemoveIf drops every item the predicate accepts, here all but 2.
    list.RemoveIf([](const std::unique_ptr<Counter>& item) { return item->value != 2; });
    EXPECT_EQ(Values(list), std::vector<int>{2});
}

TEST(LentPointer, HeldUntilTheLoanEndsAndCopiesStartWithoutIt)
{
    RandomUniform random, other;
    LentPointer<RandomUniform> lent, assigned;
    lent.Lend(&random);
    EXPECT_EQ(lent.Get(), &random);
    LentPointer<RandomUniform> copy(lent);
    LentPointer<RandomUniform> moved(std::move(copy));
    assigned.Lend(&other);
    // Copies and moves start without a loan; assignment also ends the target's own loan of other
    // instead of taking lent's.
    assigned = lent; // ends the target's own loan too
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_EQ(moved.Get(), nullptr);
    EXPECT_EQ(assigned.Get(), nullptr);
    EXPECT_EQ(lent.Get(), &random) << "the original keeps its loan";
    lent.EndLoan();
    EXPECT_EQ(lent.Get(), nullptr);
}

} // namespace
} // namespace GAME
