/*
 * Tests the tagged binary stream, in which each entry carries a kind byte, a key and a value, and
 * each block carries its length. IOStreamWrite and IOStreamRead share the IOStream interface, so
 * one Stream routine both writes and reads. The tests cover round trips, skipping the rest of a
 * block, truncation, key and kind mismatches, the text form, a pinned byte layout and the cap on
 * block depth. The file also checks Crc32's standard check value and BinaryReader's behaviour on
 * short or overlong input.
 */
#include "engine/IOStreamRead.h"
#include "engine/IOStreamWrite.h"

#include "core/BinaryWriter.h"
#include "core/UniqueId.h"
#include "engine/BinaryReader.h"
#include "engine/Crc32.h"
#include "engine/Name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <tuple>

namespace GAME {
namespace {

// extra is never streamed, so it stays 0 on both sides and the defaulted equality still holds.
struct Values {
    UniqueId id;
    std::wstring name;
    bool flag = false;
    uint32_t gold = 0;
    std::string record;
    Name quest;
    float speed = 0.0f;
    int32_t level = 0;
    int32_t extra = 0;
    uint32_t repeated[2] = {0, 0};

    bool operator==(const Values&) const = default;
};

// One routine for both directions; with `readAll` false EndBlock skips the rest of the block.
void Stream(IOStream& stream, Values& v, bool readAll = true)
{
    stream.StreamUniqueId("id", v.id);
    stream.StreamWideString("name", v.name);
    stream.BeginBlock();
    stream.StreamBool("flag", v.flag);
    if (readAll) {
        stream.StreamUInt("gold", v.gold);
        stream.BeginBlock();
        stream.StreamString("record", v.record);
        stream.StreamName("questName", v.quest);
        stream.EndBlock();
    }
    stream.EndBlock();
    stream.StreamFloat("speed", v.speed);
    stream.StreamInt("level", v.level);
    // The key "temp" appears twice; the reader must match the entries in the order they were
    // written.
    stream.StreamUInt("temp", v.repeated[0]);
    stream.StreamUInt("temp", v.repeated[1]);
}

Values Sample()
{
    // The values test the edges: gold is above INT32_MAX, name holds a character outside the basic
    // plane, and record holds quotes, a backslash and control characters.
    return {.id = UniqueId(1, 2, 3, 0xFFFFFFFF),
            .name = L"H\u00e9ro \U0001F600",
            .flag = true,
            .gold = 4000000000u,
            .record = "say \"hi\"\\ then\nleave\t\x01", // text a naive printer would break
            .quest = Name::Create("quests\\villagewatch.qst"),
            .speed = -1.5f,
            .level = -7,
            .extra = 0,
            .repeated = {10, 20}};
}

std::vector<uint8_t> Written()
{
    IOStreamWrite writer;
    Values v = Sample();
    Stream(writer, v);
    EXPECT_FALSE(writer.HasFailed());
    return writer.GetBytes();
}

TEST(IOStream, EveryKindRoundTripsRepeatedKeysKeepTheirOrderAndBlocksSkip)
{
    IOStreamRead reader(Written());
    Values read;
    Stream(reader, read);
    EXPECT_FALSE(reader.HasFailed());
    EXPECT_EQ(read, Sample());

    IOStreamRead skipping(Written());
    Values partial;
    // gold stays 0 because the inner part was skipped, while level and repeated[1] show the reader
    // picked up correctly after the block.
    Stream(skipping, partial, false);
    EXPECT_FALSE(skipping.HasFailed());
    EXPECT_EQ(std::tuple(partial.gold, partial.level, partial.repeated[1]),
              std::tuple(0u, -7, 20u));
}

TEST(IOStream, TruncationAtEveryByteFailsAndLeavesTheRestUntouched)
{
    const std::vector<uint8_t> bytes = Written();
    // Every strict prefix of the stream is tried, from empty to one byte short.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        IOStreamRead reader(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
        Values read;
        // 99 is a sentinel that a failed read must leave alone.
        read.repeated[1] = 99;
        Stream(reader, read);
        EXPECT_TRUE(reader.HasFailed());
        EXPECT_EQ(read.repeated[1], 99u); // the last value is never complete
    }
}

TEST(IOStream, AKeyOrKindOutOfStepFailsTheStream)
{
    IOStreamRead reader(Written());
    UniqueId id;
    std::wstring name = L"kept";
    EXPECT_TRUE(reader.StreamUniqueId("id", id));
    // The key "nome" does not match "id"'s successor "name", so the read fails, the value is left
    // alone, and the stream stays failed.
    EXPECT_FALSE(reader.StreamWideString("nome", name));
    EXPECT_EQ(name, L"kept");
    EXPECT_TRUE(reader.HasFailed());
    // Once failed, the stream refuses every later call, including BeginBlock.
    EXPECT_FALSE(reader.BeginBlock());

    IOStreamRead wrongKind(Written());
    int32_t asInt = 5;
    // The first entry is of kind uniqueId, so reading it as an int fails even though the key
    // matches.
    EXPECT_FALSE(wrongKind.StreamInt("id", asInt));
    EXPECT_EQ(asInt, 5);

    IOStreamWrite unbalanced;
    // EndBlock with no open block fails the writer.
    EXPECT_FALSE(unbalanced.EndBlock());
    EXPECT_TRUE(unbalanced.HasFailed());
    // The header's format version is 9 rather than 1, so construction itself fails.
    EXPECT_TRUE(IOStreamRead(std::vector<uint8_t>{'G', 'S', 'T', 'R', 9, 0, 0, 0}).HasFailed());
}

std::string Described(const std::vector<uint8_t>& bytes, bool& complete)
{
    std::ostringstream text;
    // Describe writes the text form and returns whether it reached the end of well-formed input.
    complete = IOStreamRead::Describe(bytes, text);
    return text.str();
}

TEST(IOStream, ParseTextReadsBackWhatThePrinterWritesAndRefusesWhatItNeverWrites)
{
    const std::vector<uint8_t> bytes = Written();
    bool complete = false;
    std::vector<uint8_t> parsed;
    // Parsing the printed text gives back the very same bytes.
    ASSERT_TRUE(IOStreamRead::ParseText(Described(bytes, complete), parsed));
    EXPECT_TRUE(complete);
    EXPECT_EQ(parsed, bytes);

    Described(std::vector<uint8_t>(bytes.begin(), bytes.end() - 2), complete);
    EXPECT_FALSE(complete);
    // A header with version 2 is not accepted either.
    EXPECT_FALSE(IOStreamRead::HasHeader({'G', 'S', 'T', 'R', 2, 0, 0, 0}));

    const std::pair<const char*, const char*> bad[] = {
        {"{\n\n", "it ends at line 2, inside the block opened at line 1"},
        {"}\n", "at line 1, '}' closes no block"},
        {"int max = 12x\n", "at line 1, 'max' takes an int, not '12x'"},
        {"\nuint max = 4294967296\n",
         "at line 2, 'max' of '4294967296' lies outside uint's range, 0 to 4294967295"},
        {"float f = 1e39\n", "at line 1, 'f' of '1e39' lies outside a float's range"},
        {"string name = \"open\n",
         "at line 1, 'name' takes a string in double quotes, not '\"open'"},
        {"string name = \"a\\q\"\n",
         "at line 1, 'name' takes a string in double quotes, not '\"a\\q\"'"},
        {"wideString w = \"a\"\n",
         "at line 1, 'w' takes L and a string in double quotes, not '\"a\"'"},
        {"name questName = 1 2 3\n",
         "at line 1, 'questName' takes four hexadecimal words, not '1 2 3'"},
        {"colour tint = 1\n", "at line 1, 'colour' is no kind of value (string, wideString, bool, "
                              "int, uint, float, name, uniqueId)"},
        {"bool negate = yes\n", "at line 1, 'negate' is true or false, not 'yes'"},
        {"max\n", "at line 1, 'max' is no entry 'kind key = value'"},
    };
    for (const auto& [text, reason] : bad) {
        SCOPED_TRACE(text);
        std::vector<uint8_t> bytes;
        std::string why;
        EXPECT_FALSE(IOStreamRead::ParseText(text, bytes, &why));
        EXPECT_EQ(why, reason);
    }
}

TEST(Crc32, CheckValueOfTheCommonVariant)
{
    // 0xCBF43926 is the published check value of the common CRC-32 for "123456789"; an empty input
    // gives 0.
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Crc32("", 0), 0u);
}

// A byte moved, even in writer and reader alike, would make every stored save unreadable.
TEST(IOStream, TheBytesOfASmallStreamArePinned)
{
    // clang-format off
    const std::vector<uint8_t> expected = {
        'G', 'S', 'T', 'R', 1, 0, 0, 0,                 // mark, format version 1
        1, 2, 0, 'i', 'd',                              // uniqueId "id"
            0x44, 0x33, 0x22, 0x11, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0,
        7, 2, 0, 'l', 'v', 0xFE, 0xFF, 0xFF, 0xFF,      // int "lv" = -2
        8, 35, 0, 0, 0,                                 // block of 35 bytes
            2, 1, 0, 'n', 2, 0, 0, 0, 'A', 0, 0xE9, 0,  // wideString "n" = L"A\u00e9"
            3, 1, 0, 'f', 1,                            // bool "f" = true
            4, 1, 0, 'g', 4, 3, 2, 1,                   // uint "g" = 0x01020304
            5, 1, 0, 'r', 2, 0, 0, 0, 'a', 'b',         // string "r" = "ab"
        9,                                              // end of the block
        6, 1, 0, 's', 0, 0, 0xC0, 0x3F,                 // float "s" = 1.5
    };
    // clang-format on
    struct Small {
        // Values are little-endian: the id's first word 0x11223344 appears as 44 33 22 11. A key
        // is a 2-byte length followed by its characters. A wide string stores a count and 2 bytes
        // per character. The block length 35 is 12 + 5 + 8 + 10, the sum of its four entries. The
        // float 1.5 is 0x3FC00000.
        UniqueId id{0x11223344, 1, 2, 3};
        int32_t level = -2;
        std::wstring name = L"A\u00e9";
        bool flag = true;
        uint32_t gold = 0x01020304;
        std::string record = "ab";
        float speed = 1.5f;
        bool operator==(const Small&) const = default;
    };
    auto stream = [](IOStream& io, Small& v) {
        io.StreamUniqueId("id", v.id);
        io.StreamInt("lv", v.level);
        io.BeginBlock();
        io.StreamWideString("n", v.name);
        io.StreamBool("f", v.flag);
        io.StreamUInt("g", v.gold);
        io.StreamString("r", v.record);
        io.EndBlock();
        io.StreamFloat("s", v.speed);
    };
    IOStreamWrite writer;
    Small written;
    stream(writer, written);
    EXPECT_EQ(writer.GetBytes(), expected);

    IOStreamRead reader(expected);
    // Every field starts empty or zero, so the equality proves that each one was read.
    Small read{UniqueId(), 0, L"", false, 0, "", 0.0f};
    stream(reader, read);
    EXPECT_FALSE(reader.HasFailed());
    EXPECT_EQ(read, written);
}

// A stream of `depth` empty blocks, one inside the other, as a hostile file would hold them.
std::vector<uint8_t> NestedBlocks(size_t depth)
{
    std::vector<uint8_t> bytes = {'G', 'S', 'T', 'R', 1, 0, 0, 0};
    for (size_t level = 0; level < depth; ++level) {
        // Each inner block takes 6 bytes, 5 for its kind and length and 1 for its end marker, so a
        // level's length counts those within it. For depth 3 the lengths are 12, 6 and 0.
        const uint32_t length = static_cast<uint32_t>((depth - 1 - level) * 6);
        bytes.push_back(IOStream::KindBeginBlock);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(length >> shift));
    }
    bytes.insert(bytes.end(), depth, IOStream::KindEndBlock);
    return bytes;
}

TEST(IOStream, BlocksNestAtMostTheDepthCap)
{
    const size_t cap = IOStream::kMaxBlockDepth;
    IOStreamWrite writer;
    for (size_t level = 0; level < cap; ++level)
        EXPECT_TRUE(writer.BeginBlock());
    // One level past the cap fails the writer.
    EXPECT_FALSE(writer.BeginBlock());
    EXPECT_TRUE(writer.HasFailed());

    IOStreamRead deepest(NestedBlocks(cap));
    for (size_t level = 0; level < cap; ++level)
        EXPECT_TRUE(deepest.BeginBlock());
    for (size_t level = 0; level < cap; ++level)
        EXPECT_TRUE(deepest.EndBlock());
    EXPECT_FALSE(deepest.HasFailed());

    IOStreamRead tooDeep(NestedBlocks(cap + 1));
    for (size_t level = 0; level < cap; ++level)
        EXPECT_TRUE(tooDeep.BeginBlock());
    // The reader applies the same cap: the level past it fails the stream.
    EXPECT_FALSE(tooDeep.BeginBlock());
    EXPECT_TRUE(tooDeep.HasFailed());

    // Thirty thousand nested blocks give the lines down to the cap, not gigabytes.
    bool complete = true;
    // Describe stops at the cap, so the output has cap lines and is marked incomplete.
    const std::string text = Described(NestedBlocks(30000), complete);
    EXPECT_FALSE(complete);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<std::ptrdiff_t>(cap));
    // Indentation is two spaces per level, so the last line has 2·(cap − 1) spaces before its "{".
    EXPECT_EQ(text.substr(text.size() - 2 * cap), std::string(2 * cap - 2, ' ') + "{\n");
    Described(NestedBlocks(cap), complete);
    EXPECT_TRUE(complete);
}

TEST(BinaryReader, ReadsBackWhatWasWrittenAndFailsCleanlyAtEveryCut)
{
    BinaryWriter writer = BinaryWriter::ToMemory(16);
    writer.WriteUInt16(0xBEEF);
    writer.WriteUInt32(123456789);
    writer.WriteBool(true);
    writer.WriteString("Records/Item/Sword.dbr");
    writer.WriteUInt32(42);
    const std::vector<uint8_t> bytes(writer.GetData(), writer.GetData() + writer.GetPosition());

    // Cuts run up to and including the full length; only the full length may succeed.
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + cut);
        BinaryReader reader(part.data(), part.size());
        uint16_t half = 1;
        uint32_t word = 1, last = 1;
        bool flag = false;
        std::string text = "untouched";
        const bool all = reader.ReadUInt16(half) && reader.ReadUInt32(word) &&
                         reader.ReadBool(flag) && reader.ReadString(text) &&
                         reader.ReadUInt32(last);
        if (cut == bytes.size()) {
            EXPECT_TRUE(all);
            EXPECT_EQ(
                std::tie(half, word, flag, text, last),
                std::tuple(uint16_t(0xBEEF), 123456789u, true, "Records/Item/Sword.dbr", 42u));
            EXPECT_EQ(reader.GetRemaining(), 0u);
            continue;
        }
        EXPECT_FALSE(all);
        EXPECT_TRUE(reader.HasFailed());
        EXPECT_EQ(last, 1u);
        // A cut after the string but before the last word leaves the string read and the last word
        // unset.
        EXPECT_TRUE(text == "untouched" || text == "Records/Item/Sword.dbr");
        // After a failure, every later read also fails.
        EXPECT_FALSE(reader.ReadUInt32(word));
    }
}

TEST(BinaryReader, OverlongStringFailsAfterItsLengthWord)
{
    BinaryWriter writer = BinaryWriter::ToMemory(16);
    // A length word one past the maximum makes ReadString fail after consuming only those 4 bytes.
    writer.WriteUInt32(BinaryReader::kMaxStringLength + 1);
    writer.WriteUInt32(7);
    BinaryReader reader(writer.GetData(), writer.GetPosition());
    std::string text = "kept";
    EXPECT_FALSE(reader.ReadString(text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(reader.GetPosition(), 4u);
    uint32_t next = 0;
    EXPECT_FALSE(reader.ReadUInt32(next)); // the state is out of step; nothing more is trusted

    const uint8_t exact[] = {0, 0, 0x10, 0}; // exactly 1 MiB claimed, but no bytes follow
    BinaryReader shortReader(exact, sizeof(exact));
    EXPECT_FALSE(shortReader.ReadString(text));
    EXPECT_EQ(text, "kept");

    // A null buffer with a nonzero size still makes the read fail.
    BinaryReader none(nullptr, 100);
    EXPECT_FALSE(none.ReadUInt32(next));
}

} // namespace
} // namespace GAME
