/*
 * Reads the game's binary stream: an 8-byte header (a 4-byte mark and a little-endian format
 * version), then entries made of a kind byte, a 2-byte little-endian key length, the key and the
 * value, and blocks made of a begin byte, a 4-byte length, their contents and an end byte. A
 * design file may instead be text, one "kind key = value", "{" or "}" per line; it is parsed
 * through IOStreamWrite into the same bytes, and the text is kept so refusals can name a line.
 * Each Stream call expects the next entry to carry its kind and key in order, and the first fault
 * fails the stream with a refusal that later calls keep. Describe turns bytes back into text that
 * ParseText accepts.
 */
#include "engine/IOStreamRead.h"

#include "core/ShownName.h"
#include "core/StringHelpers.h"
#include "core/UniqueId.h"
#include "engine/ByteOrder.h"
#include "engine/Crc32.h"
#include "engine/FileSystem.h"
#include "engine/IOStreamWrite.h"
#include "engine/LocalizationManager.h"
#include "engine/Name.h"
#include "engine/ObjectManager.h"
#include "engine/Utf16Units.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <sstream>
#include <type_traits>

namespace GAME {

namespace {

// HasHeader checks these four bytes followed by kFormatVersion in little-endian order; HeaderFault
// rebuilds the same eight bytes to find where a header differs.
const char kMagic[4] = {'G', 'S', 'T', 'R'};
constexpr size_t kHeaderBytes = 8;

const char* KindLabel(uint8_t kind)
{
    // A name's position is the kind byte it labels, and its words are the kinds ParseEntry
    // accepts, so Describe's output parses again; a byte past the table shows as "?".
    static const char* const names[] = {"?",     "uniqueId", "wideString", "bool", "uint", "string",
                                        "float", "int",      "block",      "end",  "name"};
    return kind < sizeof(names) / sizeof(names[0]) ? names[kind] : "?";
}

std::ostream& Indent(std::ostream& out, size_t depth)
{
    for (size_t i = 0; i < depth; ++i)
        out << "  ";
    return out;
}

// Quotes, backslashes and control bytes escaped, so any text survives a trip through
// `ParseText`; bytes of 0x80 and above (UTF-8) stay as they are.
std::string Escape(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char hex[5];
            // A control byte such as 0x0A becomes the four characters \x0a, which with the
            // terminating NUL fill `hex` exactly.
            snprintf(hex, sizeof(hex), "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + '"';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The inverse of `Escape`; false unless the text is one quoted string and nothing after it.
bool Unescape(std::string_view text, std::string& out)
{
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return false;
    out.clear();
    // Walks only the characters between the outer quotes; a bare quote in there means the string
    // ended early, so the text is refused.
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        if (c == '"')
            return false;
        if (c == '\\') {
            // A backslash needs at least one character after it before the closing quote.
            if (i + 2 >= text.size())
                return false;
            c = text[++i];
            if (c == 'x') {
                // "\x" needs two hex digits and still the closing quote after them: in "\x41" the
                // digits 4 and 1 give 4 * 16 + 1 = 65, and i moves past both.
                const int high = i + 3 < text.size() ? HexDigit(text[i + 1]) : -1;
                const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
                if (low < 0)
                    return false;
                c = static_cast<char>(high * 16 + low);
                i += 2;
            } else if (c != '"' && c != '\\') {
                return false;
            }
        }
        out += c;
    }
    return true;
}

// Four hexadecimal words parsed in turn, each from where the last ended; strtoul skips the
// whitespace between them, and anything left after the fourth refuses the text.
bool ParseWords(std::string_view text, uint32_t (&words)[4])
{
    const std::string copy(text);
    const char* at = copy.c_str();
    for (uint32_t& word : words) {
        char* end = nullptr;
        const unsigned long value = strtoul(at, &end, 16);
        if (end == at || value > UINT32_MAX)
            return false;
        word = static_cast<uint32_t>(value);
        at = end;
    }
    return *at == '\0';
}

enum class Number { Read, NotOne, OutOfRange };

// Integers go through strtoll and then T's own range, so for uint32_t "-1" and "4294967296" are
// OutOfRange, not wrapped; text that is not wholly a number is NotOne, and a float beyond range
// shows as strtof's ERANGE.
template <typename T> Number ParseNumber(std::string_view text, T& value)
{
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    if constexpr (std::is_same_v<T, float>) {
        value = strtof(copy.c_str(), &end);
    } else {
        const long long number = strtoll(copy.c_str(), &end, 10);
        if (!copy.empty() && *end == '\0' &&
            (errno == ERANGE || number < std::numeric_limits<T>::min() ||
             number > std::numeric_limits<T>::max()))
            return Number::OutOfRange;
        value = static_cast<T>(number);
    }
    if (copy.empty() || end == nullptr || *end != '\0')
        return Number::NotOne;
    return errno == 0 ? Number::Read : Number::OutOfRange;
}

// A value as a refusal quotes it, a long one cut: the line is the designer's to find.
std::string Quoted(std::string_view text)
{
    // A 50-character value shows its first 40 characters followed by "...".
    constexpr size_t kShown = 40;
    return "'" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...'" : "'");
}

// For a uint entry "count" holding "abc" this gives "'count' takes a uint, not 'abc'"; only int
// takes "an".
template <typename T>
std::string ParseNumberEntry(std::string_view kind, const std::string& key, std::string_view value,
                             T& number)
{
    const Number read = ParseNumber(value, number);
    if (read == Number::Read)
        return "";
    const std::string named = "'" + key + "' ";
    if (read == Number::NotOne)
        return named + "takes " + (kind == "int" ? "an " : "a ") + std::string(kind) + ", not " +
               Quoted(value);
    if constexpr (std::is_same_v<T, float>)
        return named + "of " + Quoted(value) + " lies outside a float's range";
    else
        return named + "of " + Quoted(value) + " lies outside " + std::string(kind) + "'s range, " +
               std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
}

// One "kind key = value" line into the writer: empty when written, else what is wrong with it.
std::string ParseEntry(std::string_view line, IOStreamWrite& out)
{
    // The kind runs to the first space, the key from there to the first " = ", and the value is
    // everything after it: "uint count = 3" gives kind "uint", key "count", value "3".
    const size_t space = line.find(' ');
    const size_t equals = line.find(" = ");
    if (space == std::string_view::npos || equals == std::string_view::npos || equals <= space)
        return Quoted(line) + " is no entry 'kind key = value'";
    const std::string_view kind = line.substr(0, space);
    const std::string key(line.substr(space + 1, equals - space - 1));
    const std::string_view value = line.substr(equals + 3);
    const std::string named = "'" + key + "' ";
    bool written = false;
    std::string text;
    if (kind == "string") {
        if (!Unescape(value, text))
            return named + "takes a string in double quotes, not " + Quoted(value);
        written = out.StreamString(key, text);
    } else if (kind == "wideString") {
        if (value.empty() || value.front() != 'L' || !Unescape(value.substr(1), text))
            return named + "takes L and a string in double quotes, not " + Quoted(value);
        // The value must read L"...": the L is dropped before unescaping, and the text is widened
        // by LocalizationManager::ToWChar.
        std::wstring wide = LocalizationManager::ToWChar(text);
        written = out.StreamWideString(key, wide);
    } else if (kind == "bool") {
        bool flag = value == "true";
        if (!flag && value != "false")
            return named + "is true or false, not " + Quoted(value);
        written = out.StreamBool(key, flag);
    } else if (kind == "uint" || kind == "int" || kind == "float") {
        uint32_t whole = 0;
        int32_t signedWhole = 0;
        float real = 0.0f;
        const std::string why = kind == "uint"  ? ParseNumberEntry(kind, key, value, whole)
                                : kind == "int" ? ParseNumberEntry(kind, key, value, signedWhole)
                                                : ParseNumberEntry(kind, key, value, real);
        if (!why.empty())
            return why;
        written = kind == "uint"  ? out.StreamUInt(key, whole)
                  : kind == "int" ? out.StreamInt(key, signedWhole)
                                  : out.StreamFloat(key, real);
    } else if (kind == "uniqueId" || kind == "name") {
        uint32_t words[4];
        if (!ParseWords(value, words))
            return named + "takes four hexadecimal words, not " + Quoted(value);
        // Both are built from the same four words; only the one the kind names is written.
        Name name = Name::FromWords(words[0], words[1], words[2], words[3]);
        UniqueId id(words[0], words[1], words[2], words[3]);
        written = kind == "name" ? out.StreamName(key, name) : out.StreamUniqueId(key, id);
    } else {
        return Quoted(kind) +
               " is no kind of value (string, wideString, bool, int, uint, float, name, uniqueId)";
    }
    return written ? "" : named + "cannot be written";
}

// The text's lines into the writer, one entry, "{" or "}" a line. `mark(line, offset)` hears each
// line's number and where its bytes begin, before they are written, and ends the parse by
// answering false. Empty when the text is read whole, else why, with its line.
template <typename Mark>
std::string ParseLines(std::string_view text, IOStreamWrite& out, Mark mark)
{
    // Grows only when the writer opened a block, so at the end its last line is the innermost
    // block left open.
    std::vector<size_t> opened; // the lines of the blocks open
    size_t number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        // Lines are trimmed and blank ones skipped, but each still counts toward `number`, so
        // reported lines match the file.
        const std::string_view line = TrimWhitespace(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (line.empty())
            continue;
        // A false answer returns the empty string, which Where relies on to stop once a line's
        // bytes begin past the offset it asks about.
        if (!mark(number, out.GetBytes().size()))
            return "";
        std::string why;
        if (line == "{") {
            if (out.BeginBlock())
                opened.push_back(number);
            else
                why = "blocks nest deeper than " + std::to_string(IOStream::kMaxBlockDepth);
        } else if (line == "}") {
            if (out.EndBlock())
                opened.pop_back();
            else
                why = "'}' closes no block";
        } else {
            why = ParseEntry(line, out);
        }
        if (!why.empty())
            return "at line " + std::to_string(number) + ", " + why;
    }
    if (!opened.empty())
        return "it ends at line " + std::to_string(number) + ", inside the block opened at line " +
               std::to_string(opened.back());
    return "";
}

} // namespace

// On success `why` is set to the empty string and `bytes` replaced; on failure `bytes` is left as
// it was.
bool IOStreamRead::ParseText(const std::string& text, std::vector<uint8_t>& bytes, std::string* why)
{
    IOStreamWrite out;
    const std::string fault = ParseLines(text, out, [](size_t, size_t) { return true; });
    if (why != nullptr)
        *why = fault;
    if (!fault.empty())
        return false;
    bytes = out.GetBytes();
    return true;
}

// Bytes that are empty or already carry the header are taken as binary; anything else is read as
// design text.
IOStreamRead IOStreamRead::FromDesign(std::vector<uint8_t> data)
{
    if (data.empty() || HasHeader(data)) {
        IOStreamRead stream(std::move(data));
        if (!stream.opened)
            stream.refusal = "is damaged: it is empty";
        return stream;
    }
    std::string why;
    std::vector<uint8_t> parsed;
    std::string source(data.begin(), data.end());
    // Swapping with an empty vector frees the raw bytes once they are copied into `source`, so
    // only the text and the parsed bytes are held.
    std::vector<uint8_t>().swap(data);
    if (!ParseText(source, parsed, &why)) {
        IOStreamRead stream(std::vector<uint8_t>{});
        stream.refusal = "is damaged: " + why;
        return stream;
    }
    IOStreamRead stream(std::move(parsed));
    // Kept only for text designs; Where and Ending speak in lines exactly when it is non-empty.
    stream.text = std::move(source);
    return stream;
}

// A binary stream names a byte offset; a text design names the last line whose bytes begin at or
// before the offset, so with lines starting at bytes 8, 15 and 24, offset 20 names the line
// starting at 15.
std::string IOStreamRead::Where(size_t offset) const
{
    if (text.empty())
        return "byte " + std::to_string(offset);
    // Parsed again up to the offset: only a refusal asks, and lines kept beside the bytes would
    // cost as much as the bytes for every design read whole.
    size_t found = 0;
    IOStreamWrite out;
    ParseLines(text, out, [&](size_t line, size_t at) {
        if (at > offset)
            return false;
        found = line;
        return true;
    });
    return "line " + std::to_string(found);
}

std::string IOStreamRead::Ending() const
{
    if (text.empty())
        return "it ends at " + std::to_string(bytes.size()) + " bytes";
    const size_t breaks = size_t(std::count(text.begin(), text.end(), '\n'));
    return "it ends at line " + std::to_string(text.back() != '\n' ? breaks + 1 : breaks);
}

// A design path is first resolved through the database, keeping the path as given when that finds
// nothing; any other stream must be binary with a sound header.
IOStreamRead::IOStreamRead(const std::string& path, Type type)
{
    std::string file = path;
    if (type == TypeDesign) {
        const std::string found = ObjectManager::Instance().GetDatabase().ResolvePath(path);
        if (!found.empty())
            file = found;
    }
    // Files larger than kMaxFileBytes are refused the same way as unreadable ones.
    FileSystem::ReadWholeFile(file, kMaxFileBytes, bytes); // left empty when refused
    if (type == TypeDesign) {
        *this = FromDesign(std::move(bytes));
        return;
    }
    opened = HasHeader(bytes);
    if (opened)
        position = kHeaderBytes;
    else
        failed = true;
}

// Frees the bytes and fails the stream, so every later Stream call returns false.
bool IOStreamRead::Shutdown()
{
    std::vector<uint8_t>().swap(bytes);
    blockEnds.clear();
    position = 0;
    failed = true;
    return true;
}

bool IOStreamRead::StreamName(const std::string& key, Name& value)
{
    uint32_t words[4];
    if (!Expect(KindName, key))
        return false;
    for (uint32_t& word : words) {
        if (!TakeU32(word))
            return false;
    }
    value = Name::FromWords(words[0], words[1], words[2], words[3]);
    return true;
}

// No refusal text is set here; FromDesign and HeaderFault supply the reasons.
IOStreamRead::IOStreamRead(std::vector<uint8_t> data) : bytes(std::move(data))
{
    if (HasHeader(bytes))
        position = kHeaderBytes;
    else {
        failed = true;
        opened = false;
    }
}

bool IOStreamRead::HasHeader(const std::vector<uint8_t>& data)
{
    return data.size() >= kHeaderBytes && memcmp(data.data(), kMagic, sizeof(kMagic)) == 0 &&
           LoadLittleEndian32(data.data() + sizeof(kMagic)) == kFormatVersion;
}

// Finds the first byte that differs from the expected header, then says what stands there: a wrong
// mark shows up to four bytes through ShownName, a short file gives its length, and a wrong format
// gives both numbers. Two bytes "GS" match up to byte 2 and report the short file; a sound header
// gives the empty string.
std::string IOStreamRead::HeaderFault(const std::vector<uint8_t>& data)
{
    uint8_t header[kHeaderBytes] = {};
    memcpy(header, kMagic, sizeof(kMagic));
    for (size_t i = 0; i < 4; ++i)
        header[sizeof(kMagic) + i] = static_cast<uint8_t>(kFormatVersion >> (8 * i));
    size_t at = 0;
    while (at < kHeaderBytes && at < data.size() && data[at] == header[at])
        ++at;
    const std::string where = "is damaged: at byte " + std::to_string(at) + ", ";
    if (at < sizeof(kMagic) && at < data.size()) {
        const size_t shown = std::min(data.size(), sizeof(kMagic));
        return where + "'" +
               ShownName(std::string_view(reinterpret_cast<const char*>(data.data()), shown)) +
               "' stands where the stream's mark '" + std::string(kMagic, sizeof(kMagic)) +
               "' belongs";
    }
    if (data.size() < kHeaderBytes)
        return "is damaged: it ends at " + std::to_string(data.size()) + " bytes, short of its " +
               std::to_string(kHeaderBytes) + "-byte header";
    if (at < kHeaderBytes)
        return where + "format " +
               std::to_string(LoadLittleEndian32(data.data() + sizeof(kMagic))) +
               " stands where this game's format " + std::to_string(kFormatVersion) + " belongs";
    return "";
}

IOStreamRead IOStreamRead::FromFile(const std::string& path)
{
    std::vector<uint8_t> data;
    FileSystem::ReadWholeFile(path, kMaxFileBytes, data); // left empty when refused
    return IOStreamRead(std::move(data));
}

// Looks for a closing uint entry under `key` whose value is the CRC32 of every byte before it,
// header included, and only before any value has been read; when found it is cut off whether it
// matches or not. For the key "crc" the entry is 3 + 3 + 4 = 10 bytes, and the CRC covers all but
// the last 10.
IOStreamRead::Digest IOStreamRead::TakeDigest(const std::string& key)
{
    const size_t entry = 3 + key.size() + 4;
    if (failed || position != kHeaderBytes || key.size() > kMaxKeyLength ||
        bytes.size() - position < entry)
        return Digest::Absent;
    const size_t at = bytes.size() - entry;
    const uint8_t* b = bytes.data() + at;
    if (b[0] != KindUInt || size_t(b[1] | (b[2] << 8)) != key.size() ||
        memcmp(b + 3, key.data(), key.size()) != 0)
        return Digest::Absent;
    const bool matches = LoadLittleEndian32(b + entry - 4) == Crc32(bytes.data(), at);
    bytes.resize(at);
    return matches ? Digest::Matches : Digest::Differs;
}

// True only when, from the current position, exactly `count` whole blocks follow and nothing after
// them.
bool IOStreamRead::HoldsBlocksOnly(size_t count) const
{
    return !failed && BlocksBreakAt(count) == std::string::npos;
}

size_t IOStreamRead::BlocksBreakAt(size_t count) const
{
    size_t at = position;
    for (size_t i = 0; i < count; ++i) {
        // Each block needs at least its six framing bytes; its length is checked against the bytes
        // left before its end byte is read, and a block of length 10 at byte 8 ends at byte 23,
        // the next starting at 24.
        if (bytes.size() - at < 6 || bytes[at] != KindBeginBlock)
            return at;
        const size_t length = LoadLittleEndian32(bytes.data() + at + 1);
        if (length > bytes.size() - at - 6 || bytes[at + 5 + length] != KindEndBlock)
            return at;
        at += 6 + length;
    }
    return at == bytes.size() ? std::string::npos : at;
}

// The test is written as count > Limit() - position so that a huge count cannot overflow position
// + count.
const uint8_t* IOStreamRead::Take(size_t count)
{
    if (failed)
        return nullptr;
    if (count > Limit() - position) {
        RunsPast(position, "a value");
        return nullptr;
    }
    const uint8_t* at = bytes.data() + position;
    position += count;
    return at;
}

bool IOStreamRead::TakeU32(uint32_t& value)
{
    const uint8_t* b = Take(4);
    if (b == nullptr)
        return false;
    value = LoadLittleEndian32(b);
    return true;
}

// Reads the entry's kind and key without moving `position`; only Expect moves past it.
bool IOStreamRead::PeekEntry(Entry& entry)
{
    if (failed)
        return false;
    const size_t left = Limit() - position;
    const uint8_t* at = bytes.data() + position;
    // The key length is read only when the kind byte and both length bytes are there.
    const size_t length = left >= 3 ? size_t(at[1] | (at[2] << 8)) : 0;
    if (left < 3 || length > left - 3)
        return RunsPast(position, "an entry");
    entry.kind = at[0];
    entry.key = std::string_view(reinterpret_cast<const char*>(at + 3), length);
    entry.headerSize = 3 + length;
    return true;
}

// On a match `valueAt` keeps where the entry began, so GetPlacedRefusal can place a fault found
// later in its value.
bool IOStreamRead::Expect(Kind kind, const std::string& key)
{
    Entry entry;
    const bool sound = !failed;
    if (!PeekEntry(entry)) {
        // Bytes that end where a value of the outermost level belongs: a stream cut there, or
        // its header alone; or a block that ends before it (a design that left it out).
        if (sound && blockEnds.empty())
            return EndsBefore("'" + key + "'");
        // PeekEntry failed the stream; a sound one's reason is still to be said.
        if (sound && position == Limit())
            refusal = "is damaged: at " + Where(position) + ", the block ends where '" + key +
                      "' belongs";
        return false;
    }
    if (entry.kind == kind && entry.key == key) {
        valueAt = position;
        position += entry.headerSize;
        return true;
    }
    // A whole entry out of step: where, and what stands there.
    const std::string found = ShownName(entry.key);
    // This refusal already names its place, so GetPlacedRefusal returns it unchanged.
    placed = true;
    Refuse("is damaged: at " + Where(position) + ", " +
           (entry.key == key ? "'" + found + "' holds another kind of value"
                             : "'" + found + "' stands where '" + key + "' belongs"));
    return false;
}

// `placed` is set only when this is the stream's first fault; a later one leaves it as the first
// fault set it.
bool IOStreamRead::Break(size_t at, const std::string& what)
{
    placed = placed || !failed;
    Refuse("is damaged: at " + Where(at) + ", " + what);
    return false;
}

std::string IOStreamRead::GetPlacedRefusal() const
{
    const std::string damaged = "is damaged: ";
    if (placed || refusal.rfind(damaged, 0) != 0)
        return refusal;
    return damaged + "at " + Where(valueAt) + ", " + refusal.substr(damaged.size());
}

bool IOStreamRead::RunsPast(size_t at, const char* what)
{
    return Break(at, std::string(what) + " runs past " +
                         (blockEnds.empty() ? "the stream's end" : "the end of its block"));
}

// For an outermost block whose length runs past the bytes: the stream was cut short, and `runsTo`
// is how far it should have gone.
bool IOStreamRead::CutShort(size_t runsTo)
{
    placed = placed || !failed;
    Refuse("is damaged: it ends at " + std::to_string(bytes.size()) +
           " bytes, inside a block that runs to " + std::to_string(runsTo));
    return false;
}

bool IOStreamRead::EndsBefore(const std::string& what)
{
    // Its callers' bytes were sound until now, so this is the first reason.
    refusal = "is damaged: " + Ending() + ", where " + what + " belongs";
    placed = true;
    failed = true;
    return false;
}

bool IOStreamRead::StreamUniqueId(const std::string& key, UniqueId& value)
{
    uint32_t words[4];
    if (!Expect(KindUniqueId, key))
        return false;
    for (uint32_t& word : words) {
        if (!TakeU32(word))
            return false;
    }
    value = UniqueId(words[0], words[1], words[2], words[3]);
    return true;
}

bool IOStreamRead::StreamWideString(const std::string& key, std::wstring& value)
{
    uint32_t count = 0;
    if (!Expect(KindWideString, key) || !TakeU32(count))
        return false;
    // The count is widened to size_t before doubling so it cannot wrap in 32 bits, and Take checks
    // it against the bytes left before any unit is read.
    const uint8_t* units = Take(size_t(count) * 2); // checked against the bytes left first
    if (units == nullptr)
        return false;
    value = FromUtf16LittleEndian(units, count);
    return true;
}

bool IOStreamRead::StreamBool(const std::string& key, bool& value)
{
    const uint8_t* b = Expect(KindBool, key) ? Take(1) : nullptr;
    if (b == nullptr)
        return false;
    value = *b != 0;
    return true;
}

bool IOStreamRead::StreamUInt(const std::string& key, uint32_t& value)
{
    uint32_t word = 0;
    if (!Expect(KindUInt, key) || !TakeU32(word))
        return false;
    value = word;
    return true;
}

bool IOStreamRead::StreamString(const std::string& key, std::string& value)
{
    uint32_t length = 0;
    if (!Expect(KindString, key) || !TakeU32(length))
        return false;
    const uint8_t* text = Take(length);
    if (text == nullptr)
        return false;
    value.assign(reinterpret_cast<const char*>(text), length);
    return true;
}

bool IOStreamRead::StreamFloat(const std::string& key, float& value)
{
    uint32_t bits = 0;
    if (!Expect(KindFloat, key) || !TakeU32(bits))
        return false;
    // The stored bits are taken as the float as they are, with no conversion.
    memcpy(&value, &bits, sizeof(value));
    return true;
}

bool IOStreamRead::StreamInt(const std::string& key, int32_t& value)
{
    uint32_t word = 0;
    if (!Expect(KindInt, key) || !TakeU32(word))
        return false;
    value = static_cast<int32_t>(word);
    return true;
}

// Reaching the end of the bytes at the outermost level means the stream stops where a block
// belongs; text designs then get line-based reasons before the generic ones.
bool IOStreamRead::BeginBlock()
{
    if (!failed && blockEnds.empty() && position == bytes.size())
        return EndsBefore("a block");
    // A design short of a block, or with a value in its place, says where.
    Entry entry;
    if (!failed && !text.empty() && position == Limit())
        return Break(position, "the block ends where a block belongs");
    if (!failed && !text.empty() && bytes[position] != KindBeginBlock && PeekEntry(entry))
        return Break(position, "'" + ShownName(entry.key) + "' stands where a block belongs");
    const size_t at = position;
    const uint8_t* kind = Take(1);
    uint32_t length = 0;
    if (kind == nullptr || *kind != KindBeginBlock)
        return Break(at, "no block begins where one belongs");
    if (!TakeU32(length))
        return false;
    if (blockEnds.size() >= kMaxBlockDepth)
        return Break(at, "blocks nest deeper than " + std::to_string(kMaxBlockDepth));
    // An outermost block past the bytes is what a stream cut short shows.
    if (length > Limit() - position) {
        // The needed size counts the block's end byte too: at position 13 with length 100 the
        // block runs to 114.
        if (blockEnds.empty())
            return CutShort(position + length + 1);
        return RunsPast(at, "a block");
    }
    blockEnds.push_back(position + length);
    return true;
}

// Jumps to the recorded end, skipping whatever the reader did not ask for, then needs the end byte
// there.
bool IOStreamRead::EndBlock()
{
    if (blockEnds.empty())
        return Break(position, "a block closes that never began");
    if (failed)
        return false;
    // Whatever the reader did not ask for (values a newer writer added) is skipped.
    position = blockEnds.back();
    blockEnds.pop_back();
    // An outermost block ending exactly at the last byte has no room for its end byte, which is
    // what a cut stream shows.
    if (blockEnds.empty() && position == bytes.size())
        return CutShort(position + 1);
    const size_t at = position;
    const uint8_t* end = Take(1);
    if (end == nullptr || *end != KindEndBlock)
        return Break(at, "a block does not close where its length says");
    return true;
}

// Walks its own stream built from a copy of `data`, taking at each step a block end, a block begin
// or one entry. The result is complete only when every byte was read and every block closed.
bool IOStreamRead::Describe(const std::vector<uint8_t>& data, std::ostream& out)
{
    IOStreamRead stream(data);
    while (!stream.failed && stream.position < stream.bytes.size()) {
        const size_t depth = stream.blockEnds.size();
        // A block's end is reached when the position equals the end recorded by BeginBlock; its
        // "}" is indented one level out.
        if (depth > 0 && stream.position == stream.blockEnds.back()) {
            if (!stream.EndBlock())
                break;
            Indent(out, depth - 1) << "}\n";
        } else if (stream.bytes[stream.position] == KindBeginBlock) {
            if (!stream.BeginBlock())
                break;
            Indent(out, depth) << "{\n";
        } else if (!stream.DescribeEntry(out)) {
            break;
        }
    }
    return !stream.failed && stream.position == data.size() && stream.blockEnds.empty();
}

bool IOStreamRead::Describe(const std::vector<uint8_t>& data, std::string& text)
{
    std::ostringstream out;
    const bool complete = Describe(data, out);
    text = out.str();
    return complete;
}

bool IOStreamRead::DescribeEntry(std::ostream& out)
{
    Entry entry;
    if (!PeekEntry(entry))
        return false;
    // Read through the typed operation under the entry's own key.
    const std::string key(entry.key);
    char line[160];
    std::string shown;
    bool ok = false;
    switch (entry.kind) {
    case KindUniqueId: {
        UniqueId id;
        ok = StreamUniqueId(key, id);
        snprintf(line, sizeof(line), "%08x %08x %08x %08x", id.GetPart(0), id.GetPart(1),
                 id.GetPart(2), id.GetPart(3));
        shown = line;
        break;
    }
    case KindWideString: {
        std::wstring wide;
        ok = StreamWideString(key, wide);
        shown = Escape(LocalizationManager::ToChar(wide));
        shown.insert(shown.begin(), 'L');
        break;
    }
    case KindName: {
        Name name;
        ok = StreamName(key, name);
        snprintf(line, sizeof(line), "%08x %08x %08x %08x", name.GetWord(0), name.GetWord(1),
                 name.GetWord(2), name.GetWord(3));
        shown = line;
        break;
    }
    case KindBool: {
        bool value = false;
        ok = StreamBool(key, value);
        shown = value ? "true" : "false";
        break;
    }
    case KindUInt: {
        uint32_t value = 0;
        ok = StreamUInt(key, value);
        shown = std::to_string(value);
        break;
    }
    case KindInt: {
        int32_t value = 0;
        ok = StreamInt(key, value);
        shown = std::to_string(value);
        break;
    }
    case KindString: {
        std::string value;
        ok = StreamString(key, value);
        shown = Escape(value);
        break;
    }
    case KindFloat: {
        float value = 0.0f;
        ok = StreamFloat(key, value);
        // Nine significant digits give back the same float when the text is parsed again.
        snprintf(line, sizeof(line), "%.9g", value);
        shown = line;
        break;
    }
    default:
        // An unknown kind fails the stream; `ok` stays false, so Describe stops there.
        Break(position, "an entry of unknown kind " + std::to_string(entry.kind));
        break;
    }
    // A line is printed only for a value read whole, so output never holds a half-read entry.
    if (ok)
        Indent(out, blockEnds.size())
            << KindLabel(entry.kind) << ' ' << key << " = " << shown << '\n';
    return ok;
}

} // namespace GAME
