/*
 * Tests LocalizationManager through EngineTextFixture, using its database, texts and log members.
 * One test writes a text file into the fixture database and loads it through the ObjectManager's
 * database, then checks which lines become tags and which lines get logged. The other tests add
 * texts directly and check how Format handles printf-like codes, and how UTF-8 and wide text
 * convert both ways. Log lines are compared as whole lists, so any extra message fails a test.
 */
#include "engine/LocalizationManager.h"

#include "engine/ObjectManager.h"
#include "tests/support/EngineTextFixture.h"

namespace GAME::Test {
namespace {

using LocalizationManagerTest = EngineTextFixture;

TEST_F(LocalizationManagerTest, LoadsTagsFromATextFile)
{
    database.WriteFile("Text/English.txt", "\xEF\xBB\xBF# comment\r\n"
                                           "tagHello = Hello %s, level %d\r\n"
                                           "\n"
                                           "no equals\n"
                                           "tagHello = Second text\n"
                                           "tagAccent = caf\xC3\xA9\n"
                                           "tagJoined = \" and more \"\n");
    Database& db = ObjectManager::Instance().GetDatabase();
    // The lower-case path still finds the file written as Text/English.txt, while the log quotes
    // the path exactly as the caller passed it.
    ASSERT_TRUE(texts.LoadFile(db, "text/english.txt"));
    EXPECT_FALSE(texts.HasTag("# comment"));
    // Only the first tagHello is kept; its %s and %d take the arguments in order.
    EXPECT_EQ(texts.Format("tagHello", "Ann", 3), L"Hello Ann, level 3");
    EXPECT_EQ(texts.Format("tagAccent"), L"caf\u00E9");
    // The outer quotes are stripped after trimming, so the spaces inside them survive.
    EXPECT_EQ(texts.Format("tagJoined"), L" and more ");
    EXPECT_EQ(log.GetLines(),
              (std::vector<LogCapture::Line>{
                  {1, "Localization file 'text/english.txt' line 4: malformed entry skipped"},
                  {1, "Localization file 'text/english.txt' line 5: tag 'tagHello' repeated, "
                      "first kept"}}));

    // A missing file makes LoadFile return false and logs a single level-1 line.
    EXPECT_FALSE(texts.LoadFile(db, "Text/Missing.txt"));
    EXPECT_EQ(log.Count(1, "Localization file 'Text/Missing.txt' could not be read"), 1u);
}

TEST_F(LocalizationManagerTest, FormatCopesWithArgumentsThatDoNotFitTheCodes)
{
    // Numbers meet text codes and texts number codes.
    texts.AddText("tagCross", L"%d %f %s %s");
    // Traced: %d truncates 2.9 to 2, %f prints the int 1 with six decimals, and each %s prints its
    // number as it would read, 5 and 0.5.
    EXPECT_EQ(texts.Format("tagCross", 2.9, 1, 5, 0.5), L"2 1.000000 5 0.5");
    texts.AddText("tagShort", L"a %d b %s c %");
    // Once the single argument is used, the later %s is copied as written, and so is the lone % at
    // the end.
    EXPECT_EQ(texts.Format("tagShort", 1), L"a 1 b %s c %");
    texts.AddText("tagUnknownCode", L"%q %d");
    // An unknown code is kept as text and takes no argument, so the 6 goes to %d.
    EXPECT_EQ(texts.Format("tagUnknownCode", 6), L"%q 6");
}

TEST_F(LocalizationManagerTest, HugeWidthsAndPrecisionsAreClampedAndLoggedOncePerEntry)
{
    // Width is held to 32 and precision to 17. tagWide gets 24 spaces before the 8 characters of
    // 2.000000, and tagWideInt gets 31 before 7. tagPercent opens with %%, so its digits are plain
    // text and nothing is logged. tagReal's %.17f is exactly at the limit and is not logged
    // either.
    database.WriteFile("Text/English.txt", "tagPrecise = %.999999999f\n"
                                           "tagWide = [%999999999f]\n"
                                           "tagWideInt = [%2147483647d] %.0f%%\n"
                                           "tagPercent = %%999999999d\n"
                                           "tagReal = %+.0f%% [%-5.2f] %.17f\n");
    ASSERT_TRUE(texts.LoadFile(ObjectManager::Instance().GetDatabase(), "Text/English.txt"));
    const std::string clamped = "asks for a field wider than 32 or more than 17 digits, clamped";
    EXPECT_EQ(
        log.GetLines(),
        (std::vector<LogCapture::Line>{
            {1, "Localization file 'Text/English.txt' line 1: tag 'tagPrecise' " + clamped},
            {1, "Localization file 'Text/English.txt' line 2: tag 'tagWide' " + clamped},
            {1, "Localization file 'Text/English.txt' line 3: tag 'tagWideInt' " + clamped}}));

    EXPECT_EQ(texts.Format("tagPrecise", 1.5), L"1.50000000000000000");
    EXPECT_EQ(texts.Format("tagWide", 2.0), L"[" + std::wstring(24, L' ') + L"2.000000]");
    EXPECT_EQ(texts.Format("tagWideInt", 7, 50.0), L"[" + std::wstring(31, L' ') + L"7] 50%");
    EXPECT_EQ(texts.Format("tagPercent", 7), L"%999999999d");
    // + forces the sign on 5, %% prints one percent, and - pads 1.50 on the right to width 5.
    EXPECT_EQ(texts.Format("tagReal", 5.0, 1.5, 0.5), L"+5% [1.50 ] 0.50000000000000000");
    // Formatting again logs nothing more; repeated flags count once.
    texts.AddText("tagFlags", L"[%--+05d]");
    // The '-' flag wins over the 0 flag, so the width of 5 is filled with spaces after +3.
    EXPECT_EQ(texts.Format("tagFlags", 3), L"[+3   ]");
    EXPECT_EQ(log.GetLines().size(), 3u);
}

TEST_F(LocalizationManagerTest, ConvertsBetweenUtf8AndWideText)
{
    const std::string utf8 = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::wstring wide = L"A\u00E9\u20AC\U0001F600";
    EXPECT_EQ(LocalizationManager::ToWChar(utf8), wide);
    EXPECT_EQ(LocalizationManager::ToChar(wide), utf8);

    // A stray continuation, a truncated sequence, an encoded surrogate and an overlong '/'.
    EXPECT_EQ(LocalizationManager::ToWChar("a\x80z"), L"a\uFFFDz");
    // Each byte of a bad or cut-off sequence becomes its own U+FFFD. Two leftover bytes give two,
    // an encoded surrogate three, and the overlong form two.
    EXPECT_EQ(LocalizationManager::ToWChar("a\xE2\x82"), L"a\uFFFD\uFFFD");
    EXPECT_EQ(LocalizationManager::ToWChar("\xED\xA0\x80"), L"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(LocalizationManager::ToWChar("\xC0\xAF"), L"\uFFFD\uFFFD");
    // A lone surrogate in wide text is written out as the UTF-8 form of U+FFFD.
    EXPECT_EQ(LocalizationManager::ToChar(std::wstring(1, wchar_t(0xD800))), "\xEF\xBF\xBD");
}

} // namespace
} // namespace GAME::Test
