/*
 * Tests game text styles and measurement. The fixture sets up one font and one style, LoadStyles
 * writes a settings record mapping text classes to styles and indents and loads it into a
 * GameTextStyleMap, and Convert lays out lines with that map into measured strings. The tests
 * check that class lookups stay within the table and that extreme indents saturate.
 */
#include "core/GameTextLine.h"
#include "core/GameTextString.h"
#include "core/GameTextStyleMap.h"

#include "engine/ObjectManager.h"
#include "engine/StyleManager.h"
#include "tests/support/EngineFixture.h"

#include <climits>
#include <tuple>

namespace GAME::Test {
namespace {

const char* const kSettings = "Records/Game/GameEngine.dbr";

// A style of a font 7 pixels a glyph: "Stats", 14 high.
class GameTextTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // Styles are cleared first so fonts from earlier tests don't remain; TearDown clears them
        // again.
        EngineFixture::SetUp();
        StyleManager& styles = StyleManager::Instance();
        styles.Clear();
        styles.AddFont("Body", 7);
        styles.AddStyle("Stats", "Body", 14, 0);
    }
    void TearDown() override
    {
        StyleManager::Instance().Clear();
        EngineFixture::TearDown();
    }

    GameTextStyleMap LoadStyles(std::initializer_list<std::string> lines)
    {
        // The record is written and loaded as a table before the map reads it.
        database.WriteRecord(kSettings, lines);
        ObjectManager::Instance().LoadTableFile(kSettings);
        GameTextStyleMap map;
        LoadGameTextStyles(ObjectManager::Instance().GetLoadTable(kSettings), map);
        return map;
    }

    std::list<GameTextString> Convert(const GameTextStyleMap& map,
                                      const std::vector<GameTextLine>& lines)
    {
        std::list<GameTextString> out;
        GameTextLineToString(map, lines, out);
        return out;
    }
};

using Measured = std::tuple<std::string, int32_t, int32_t, int32_t, int32_t>;
// Turns each string into a tuple so a whole layout compares in one expectation.
std::vector<Measured> Measures(const std::list<GameTextString>& strings)
{
    std::vector<Measured> measured;
    for (const GameTextString& s : strings)
        measured.emplace_back(s.styleName, s.leftMargin, s.rightMargin, s.width, s.height);
    return measured;
}

std::pair<std::string, float> StyleOf(const GameTextStyleMap& map, int32_t textClass)
{
    const auto style = static_cast<GameTextClass>(textClass);
    return {map.GetStyleName(style), map.GetStyleIndent(style)};
}

TEST_F(GameTextTest, ClassNamesNeverReadPastTheTable)
{
    // Classes past the last one, and negative ones, name as "".
    EXPECT_STREQ(GetGameTextClassName(GameTextClass::PetSkillStatsNext), "PetSkillStatsNext");
    EXPECT_STREQ(GetGameTextClassName(static_cast<GameTextClass>(39)), "");
    EXPECT_STREQ(GetGameTextClassName(static_cast<GameTextClass>(-1)), "");
}

TEST_F(GameTextTest, ExtremeIndentsSaturateAndStylesKeepTheTableBoundsAndFirstEntries)
{
    GameTextStyleMap map = LoadStyles({"ItemBaseStats = Stats", "ItemBaseStatsIndent = 2147483647",
                                       "ItemBonuses = Stats", "ItemBonusesIndent = -2147483648"});
    std::list<GameTextString> out = Convert(map, {{GameTextClass::ItemBaseStats, L"x", false},
                                                  {GameTextClass::ItemBonuses, L"x", false},
                                                  {static_cast<GameTextClass>(77), L"x", false}});
    // An indent of INT_MAX saturates both the left margin and the width; INT_MIN gets the 6-pixel
    // margin added, and the width is left margin + 7 for the glyph + 6 for the right margin; an
    // unknown class has no style and zero size.
    EXPECT_EQ(Measures(out),
              (std::vector<Measured>{{"Stats", INT_MAX, 6, INT_MAX, 14},
                                     {"Stats", INT_MIN + 6, 6, INT_MIN + 6 + 7 + 6, 14},
                                     {"", 6, 6, 0, 0}}));
    EXPECT_EQ(StyleOf(map, 39), std::pair(std::string(), 0.0f));
    // Inserting a class that already has a style fails and the first entry stays.
    EXPECT_FALSE(map.Insert(GameTextClass::ItemBaseStats, "Title", 1));
    EXPECT_EQ(map.GetStyleName(GameTextClass::ItemBaseStats), "Stats");
}

} // namespace
} // namespace GAME::Test
