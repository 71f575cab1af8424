/*
 * Parses level text line by line into a LevelFile, then lists entity lines that load but look
 * wrong. Parse splits each line into whitespace tokens, skips blank and '#' lines, and hands the
 * rest to a Reader. The Reader picks region, group or entity by the first token and appends to the
 * LevelFile it holds by reference. It also keeps the group names read so far, so a group or entity
 * can only name a group above it. FindDoubts runs over a parsed file and reports repeated unique
 * ids and entities outside their region's bounds.
 */
#include "engine/LevelFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace GAME {

namespace {

// Spaces, tabs and carriage returns separate tokens and runs of them are dropped, so "a  b\r"
// gives two tokens and a line of only whitespace gives none.
std::vector<std::string_view> Split(std::string_view line)
{
    std::vector<std::string_view> tokens;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r')
            ++at;
        if (at > start)
            tokens.push_back(line.substr(start, at - start));
    }
    return tokens;
}

// The token must be consumed whole, so "1.5x" fails; "inf" or "nan" parse but are refused by
// isfinite.
bool ReadFloat(std::string_view token, float& out)
{
    const auto [end, code] = std::from_chars(token.data(), token.data() + token.size(), out);
    return code == std::errc() && end == token.data() + token.size() && std::isfinite(out);
}

// The token must be consumed whole and carry no "0x" prefix; the empty check refuses an empty
// token outright.
bool ReadWord(std::string_view token, uint32_t& out, int base)
{
    const auto [end, code] = std::from_chars(token.data(), token.data() + token.size(), out, base);
    return !token.empty() && code == std::errc() && end == token.data() + token.size();
}

// The caller guarantees that tokens reach first + 2; ReadRegion and ReadEntity check the token
// count beforehand.
bool ReadVec3(const std::vector<std::string_view>& tokens, size_t first, Vec3& out)
{
    return ReadFloat(tokens[first], out.x) && ReadFloat(tokens[first + 1], out.y) &&
           ReadFloat(tokens[first + 2], out.z);
}

// Parts 0 to 2 end at the next dash and part 3 takes the rest. So "a-b-c-d-e" fails because "d-e"
// is no hex word, and "a--c-d" fails on its empty word. On failure `out` may already hold some
// parts.
bool ReadUniqueId(std::string_view token, UniqueId& out)
{
    for (int part = 0; part < 4; ++part) {
        const size_t dash = part < 3 ? token.find('-') : token.size();
        uint32_t word = 0;
        if (dash == std::string_view::npos || !ReadWord(token.substr(0, dash), word, 16))
            return false;
        out.SetPart(part, word);
        token.remove_prefix(part < 3 ? dash + 1 : dash);
    }
    return true;
}

class Reader {
public:
    // The Reader writes straight into `out`, so it must not outlive it.
    explicit Reader(LevelFile& out) : out(out) {}

    // Empty on success, else what is wrong with the line.
    std::string ReadLine(const std::vector<std::string_view>& tokens, size_t number)
    {
        if (tokens[0] == "region")
            return ReadRegion(tokens);
        if (tokens[0] == "group")
            return ReadGroup(tokens, number);
        // Any first word besides "region" and "group" is taken as an entity's record name.
        return ReadEntity(tokens, number);
    }

private:
    std::string ReadRegion(const std::vector<std::string_view>& tokens)
    {
        if (!out.entities.empty())
            return "regions come before the entities";
        // Eleven tokens: the keyword, the id, then three numbers each for offset, min and max.
        if (tokens.size() != 11)
            return "a region takes an id and nine numbers";
        if (out.regions.size() >= LevelFile::kMaxRegions)
            return "too many regions";
        LevelFile::RegionLine region;
        if (!ReadWord(tokens[1], region.id, 10) || region.id == 0)
            return "a region id is a number above 0";
        if (!ReadVec3(tokens, 2, region.offset) || !ReadVec3(tokens, 5, region.bounds.min) ||
            !ReadVec3(tokens, 8, region.bounds.max))
            return "a region's numbers must be finite";
        const ABBox& box = region.bounds;
        if (box.min.x > box.max.x || box.min.y > box.max.y || box.min.z > box.max.z)
            return "a region's bounds run from low to high";
        if (FindRegion(region.id))
            return "region " + std::to_string(region.id) + " is named twice";
        out.regions.push_back(region);
        return "";
    }

    std::string ReadGroup(const std::vector<std::string_view>& tokens, size_t number)
    {
        if (!out.entities.empty())
            return "groups come before the entities";
        if (out.groups.size() >= LevelFile::kMaxGroups)
            return "too many groups";
        LevelFile::GroupLine group;
        group.line = number;
        // The type's words, spaces and all, run from the opening quote to the closing one.
        std::string type;
        size_t next = 2;
        // Joins tokens from the third on until the text ends in a quote. For `g "Npc Wanderers" a
        // b` this gives "\"Npc Wanderers\"" and stops with `next` at 4, so a and b are the
        // children. Runs of spaces inside the type collapse to one.
        while (next < tokens.size() && (type.size() < 2 || type.back() != '"')) {
            if (!type.empty())
                type.push_back(' ');
            type.append(tokens[next++]);
        }
        // A size under 3 refuses the empty type "\"\"". It also catches a bare "group" line before
        // tokens[1] is read.
        if (type.size() < 3 || type.front() != '"' || type.back() != '"')
            return "a group takes a name, its type in quotes and the names of its children";
        group.type = type.substr(1, type.size() - 2);
        group.name = tokens[1];
        // The transparent comparator lets a string_view be looked up without building a string.
        if (groups.count(group.name) != 0)
            return "group " + group.name + " is named twice";
        for (; next < tokens.size(); ++next) {
            // The group's own name is inserted only after its children are checked, so a group
            // cannot list itself as a child.
            if (groups.count(tokens[next]) == 0)
                return "no group " + std::string(tokens[next]) + " above this line";
            group.children.emplace_back(tokens[next]);
        }
        groups.insert(group.name);
        out.groups.push_back(std::move(group));
        return "";
    }

    std::string ReadEntity(const std::vector<std::string_view>& tokens, size_t number)
    {
        if (tokens.size() < 6 || tokens.size() > 8)
            return "an entity takes a record, a region, x y z, a yaw, a unique id and a group";
        if (out.entities.size() >= LevelFile::kMaxEntities)
            return "too many entities";
        LevelFile::EntityLine entity;
        entity.record = tokens[0];
        entity.line = number;
        if (!ReadWord(tokens[1], entity.regionId, 10) || !FindRegion(entity.regionId))
            return "no region " + std::string(tokens[1]) + " above this line";
        if (!ReadVec3(tokens, 2, entity.position) || !ReadFloat(tokens[5], entity.yawDegrees))
            return "an entity's numbers must be finite";
        // "-" leaves the unique id column empty, so a later group column still needs an id.
        if (tokens.size() > 6 && tokens[6] != "-") {
            if (!ReadUniqueId(tokens[6], entity.uniqueId))
                return "a unique id is four hexadecimal words joined by '-'";
            entity.hasUniqueId = true;
        }
        if (tokens.size() > 7 && tokens[7] != "-") {
            if (groups.count(tokens[7]) == 0)
                return "no group " + std::string(tokens[7]) + " above this line";
            if (!entity.hasUniqueId)
                return "an entity in a group has a unique id";
            entity.group = tokens[7];
        }
        out.entities.push_back(std::move(entity));
        return "";
    }

    bool FindRegion(uint32_t id) const
    {
        for (const LevelFile::RegionLine& region : out.regions) {
            if (region.id == id)
                return true;
        }
        return false;
    }

    LevelFile& out;
    std::set<std::string, std::less<>> groups;
};

} // namespace

// `out` is cleared at the start and again on failure, so a failed parse never leaves partial lines
// behind.
bool LevelFile::Parse(std::string_view text, const std::string& name, LevelFile& out,
                      std::string& error)
{
    out = LevelFile();
    Reader reader(out);
    size_t number = 0;
    while (!text.empty()) {
        // Every line counts, comments and blanks included, so error numbers match the text.
        ++number;
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline is consumed whole; a trailing newline leaves the text
        // empty, so no extra empty line is counted.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::vector<std::string_view> tokens = Split(line);
        // Split never yields an empty token, so tokens[0][0] is always a real character.
        if (tokens.empty() || tokens[0][0] == '#')
            continue;
        const std::string problem = reader.ReadLine(tokens, number);
        if (!problem.empty()) {
            error = name + ":" + std::to_string(number) + ": " + problem;
            out = LevelFile();
            return false;
        }
    }
    return true;
}

std::vector<std::string> LevelFile::FindDoubts(const std::string& name) const
{
    std::vector<std::string> doubts;
    // Maps each unique id's four words to the line of the first entity that took it.
    std::map<std::array<uint32_t, 4>, size_t> firstLines;
    std::map<uint32_t, const RegionLine*> byId;
    for (const RegionLine& region : regions)
        byId.emplace(region.id, &region);
    char text[256];
    for (const EntityLine& line : entities) {
        const std::string at = name + ":" + std::to_string(line.line) + ": '" + line.record + "' ";
        const UniqueId& id = line.uniqueId;
        const std::array<uint32_t, 4> words = {id.GetPart(0), id.GetPart(1), id.GetPart(2),
                                               id.GetPart(3)};
        // emplace keeps an existing entry, so first->second is the earliest line. An entity
        // without an id gets end() and skips the check. Only a later line differs from the stored
        // number, because each entity has its own line.
        const auto first =
            line.hasUniqueId ? firstLines.emplace(words, line.line).first : firstLines.end();
        if (first != firstLines.end() && first->second != line.line) {
            // The buffer holds 256 bytes, and snprintf cuts longer messages short.
            snprintf(text, sizeof(text), "takes unique id %x-%x-%x-%x, which line %zu gave",
                     words[0], words[1], words[2], words[3], first->second);
            doubts.push_back(at + text);
        }
        const auto region = byId.find(line.regionId);
        // An entity whose region id is unknown gets no bounds check.
        if (region == byId.end())
            continue;
        const Vec3& p = line.position;
        const ABBox& box = region->second->bounds;
        // The bounds are inclusive, so a point lying exactly on a face counts as inside.
        if (box.min.x <= p.x && p.x <= box.max.x && box.min.y <= p.y && p.y <= box.max.y &&
            box.min.z <= p.z && p.z <= box.max.z)
            continue;
        snprintf(text, sizeof(text),
                 "stands at (%g, %g, %g), outside region %u, which runs from (%g, %g, %g) to (%g, "
                 "%g, %g)",
                 p.x, p.y, p.z, line.regionId, box.min.x, box.min.y, box.min.z, box.max.x,
                 box.max.y, box.max.z);
        doubts.push_back(at + text);
    }
    return doubts;
}

} // namespace GAME
