/*
 * Tests for the record database, record tables, the record key index and the file system helpers.
 * Each fixture test gets a fresh temporary folder, which SetUp makes the database root. Records
 * are written to disk, or held in memory with PutFile, and then looked up by paths spelt in any
 * case and with either slash. The tests check what is cached, forgotten, refused and logged, with
 * LogCapture gathering each log line's level and text. When AddressSanitizer is on, malloc and
 * free hooks count the heap bytes held and their peak, so two tests can bound memory while the
 * watching flag is set; otherwise those checks are compiled out.
 */
#include "engine/Database.h"
#include "engine/FileSystem.h"
#include "engine/LoadTable.h"
#include "engine/RecordKeyIndex.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Records.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Either compiler's way of reporting AddressSanitizer turns on heap counting; defining the macro
// twice with the same value is allowed.
#define GAME_TEST_HEAP_HOOKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GAME_TEST_HEAP_HOOKS 1
#endif
#ifdef GAME_TEST_HEAP_HOOKS
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// g++ ships the runtime without its headers: the two calls the tests make, as the runtime has them.
extern "C" {
// Declared extern "C" so the names link to the sanitizer runtime unmangled.
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}
#endif
#endif

namespace GAME::Test {
namespace {

#ifdef GAME_TEST_HEAP_HOOKS
// While watched, the heap's bytes beyond those at the start and the most it held (one thread).
bool watching = false;
// Net bytes allocated since the last reset. Frees of blocks made before watching began also
// subtract, so it can fall below zero, and the test bound on it is an upper one only.
int64_t held = 0;
// Highest value held has reached; it is updated only on allocation, since only allocation can
// raise it.
int64_t peak = 0;
// Installed during static initialisation, before any test runs; the tests that read the counters
// first require this result to be nonzero.
const int heapHooks = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, size_t size) {
        // Both lambdas capture nothing, so they convert to the plain function pointers the install
        // call takes.
        if (watching)
            peak = std::max(peak, held += static_cast<int64_t>(size));
    },
    [](const volatile void* pointer) {
        // The free hook is given no size, so the allocator is asked how large the block was.
        if (watching)
            held -= static_cast<int64_t>(__sanitizer_get_allocated_size(pointer));
    });
#endif

// The members are constructed in declaration order, so files exists before db and outlives it.
// ASSERT_TRUE in SetUp stops the test if the temporary folder cannot be the root.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.SetRoot(files.GetRoot())); }

    TempDatabase files;
    Database db;
};

// Lookups ignore case, treat backslashes as slashes and skip leading separators, so all these
// spellings reach the one file.
TEST_F(DatabaseTest, FindsRecordsWhateverTheCaseAndSlashes)
{
    files.WriteRecord("Records/Game/X.dbr", {"value = 5"});
    ASSERT_TRUE(db.LoadTableFile("records\\game\\x.DBR"));
    EXPECT_EQ(db.GetLoadTable("\\RECORDS/GAME/X.dbr").GetInt("value"), 5);
    // ResolvePath gives the file's real on-disk spelling under the root, not the spelling that was
    // asked.
    EXPECT_EQ(db.ResolvePath("records/game/x.dbr"), files.GetRoot() + "/Records/Game/X.dbr");
    const LoadTable* table = db.FindLoadTable("//Records\\Game/X.dbr");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(db.FindLoadTable("Records/Game/Y.dbr"), nullptr);
    // A path made only of separators names no record.
    EXPECT_EQ(db.FindLoadTable("\\/"), nullptr);

    EXPECT_FALSE(db.LoadTableFile("Records/Missing.dbr"));
    // A missing record still yields a table from GetLoadTable, with no keys.
    EXPECT_FALSE(db.GetLoadTable("Records/Missing.dbr").HasKey("value"));
    // Written after a miss of another path: a fresh scan finds it.
    files.WriteRecord("Records/Late.dbr", {"value = 6"});
    ASSERT_TRUE(db.LoadTableFile("Records/Late.dbr"));
    EXPECT_EQ(db.GetLoadTable("Records/Late.dbr").GetInt("value"), 6);
}

// Tests that failed lookups are not all remembered: memory and the count of remembered names stay
// bounded over ten thousand distinct misses.
TEST_F(DatabaseTest, TenThousandUnknownNamesLeaveItsMemoryFlat)
{
    files.WriteRecord("Records/Game/Known.dbr", {"value = 5"});
    ASSERT_NE(db.FindLoadTable("Records/Game/Known.dbr"), nullptr);
    const size_t before = db.GetRememberedNames();
#ifdef GAME_TEST_HEAP_HOOKS
    ASSERT_NE(heapHooks, 0);
    // The counters are reset just before the loop, so only the loop's allocations are measured.
    held = peak = 0;
    watching = true;
#endif
    for (int i = 0; i < 10000; ++i) {
        EXPECT_EQ(db.FindLoadTable("Records/Game/Missing" + std::to_string(i) + ".dbr"), nullptr);
        std::string spelling = "records/game/known.dbr";
        // Bit n of i upper-cases letter n of the first 14. For example, i = 5 (binary 101) gives
        // "ReCords/game/known.dbr". Letters 7 and 12 are slashes, which toupper leaves alone, so
        // some values of i repeat a spelling.
        for (size_t letter = 0; letter < 14; ++letter)
            if ((i >> letter) & 1)
                spelling[letter] = static_cast<char>(std::toupper(spelling[letter]));
        ASSERT_NE(db.FindLoadTable(spelling), nullptr);
    }
#ifdef GAME_TEST_HEAP_HOOKS
    watching = false;
    // Five hundred misses and a few spellings, where every name kept would hold megabytes.
    EXPECT_LT(held, 128 * 1024);
#endif
    // The remembered-name count may grow by at most 516, however many lookups are made.
    EXPECT_LE(db.GetRememberedNames(), before + 512 + 4);
    // A miss forgotten costs a walk of the folders again, which finds a record written since.
    files.WriteRecord("Records/Game/Missing7.dbr", {"value = 7"});
    const LoadTable* late = db.FindLoadTable("Records/Game/Missing7.dbr");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->GetInt("value"), 7);
}

// A table is parsed once and cached, so rewriting its file changes nothing until SetRoot is called
// again, which drops the cache. Roots that do not exist, that are files or that are empty are also
// covered.
TEST_F(DatabaseTest, EachRecordIsReadOnceUntilTheRootIsSetAgain)
{
    files.WriteRecord("Records/Once.dbr", {"value = 1"});
    ASSERT_TRUE(db.LoadTableFile("Records/Once.dbr"));
    files.WriteRecord("Records/Once.dbr", {"value = 2", "other = 3"});
    ASSERT_TRUE(db.LoadTableFile("Records/Once.dbr"));
    EXPECT_EQ(db.GetLoadTable("Records/Once.dbr").GetInt("value"), 1);

    ASSERT_TRUE(db.SetRoot(files.GetRoot()));
    // Right after SetRoot, GetLoadTable gives an empty table: it does not read the file itself;
    // LoadTableFile must come first.
    EXPECT_EQ(db.GetLoadTable("Records/Once.dbr").GetKeyCount(), 0u);
    ASSERT_TRUE(db.LoadTableFile("Records/Once.dbr"));
    EXPECT_EQ(db.GetLoadTable("Records/Once.dbr").GetInt("value"), 2);

    LogCapture log;
    const std::string missing = files.GetRoot() + "/no-such-folder";
    // A failed SetRoot leaves no root at all, and later loads fail without logging anything.
    EXPECT_FALSE(db.SetRoot(missing));
    EXPECT_FALSE(db.HasRoot());
    EXPECT_FALSE(db.LoadTableFile("Records/Once.dbr"));
    EXPECT_FALSE(db.SetRoot(files.GetRoot() + "/Records/Once.dbr"));
    const std::string empty = files.GetRoot() + "/Empty";
    std::filesystem::create_directory(empty);
    // An empty folder is accepted as a root. The log shows one line for the first miss and nothing
    // for the second.
    ASSERT_TRUE(db.SetRoot(empty));
    EXPECT_FALSE(db.LoadTableFile("Records/Once.dbr"));
    EXPECT_FALSE(db.LoadTableFile("Records/Other.dbr"));
    EXPECT_EQ(log.GetLines(),
              (std::vector<LogCapture::Line>{
                  {1, "Database folder '" + missing + "' does not exist"},
                  {1, "Database folder '" + files.GetRoot() + "/Records/Once.dbr' is not a folder"},
                  {1, "Database folder '" + empty +
                          "' is empty: record 'Records/Once.dbr' is not in it"}}));
}

// In-memory files take precedence over disk files of the same path, and replacing or removing one
// drops its cached table. SetRoot discards them.
TEST_F(DatabaseTest, FilesHeldInMemoryComeFirstAndReplacingOneDropsItsTable)
{
    files.WriteRecord("Records/Both.dbr", {"value = 1"});
    db.PutFile("records\\BOTH.dbr", "value = 2\n");
    db.PutFile("Records/Only.dbr", "value = 3\n");
    // Record paths are listed lower-cased with backslashes, and a path held both in memory and on
    // disk appears once.
    EXPECT_EQ(db.GetSortedRecordPaths(),
              (std::vector<std::string>{"records\\both.dbr", "records\\only.dbr"}));
    ASSERT_TRUE(db.LoadTableFile("Records/Both.dbr"));
    EXPECT_EQ(db.GetLoadTable("Records/Both.dbr").GetInt("value"), 2);
    EXPECT_FALSE(db.LoadTableFile("Records/Later.dbr"));

    // PutFile changes the generation. The replaced path's table is dropped, and Later.dbr, which
    // missed just before, now loads.
    const uint32_t generation = db.GetGeneration();
    db.PutFile("Records/Both.dbr", "value = 4\n");
    db.PutFile("Records/Later.dbr", "value = 5\n");
    EXPECT_NE(db.GetGeneration(), generation);
    EXPECT_EQ(db.GetLoadTable("Records/Both.dbr").GetKeyCount(), 0u);
    ASSERT_TRUE(db.LoadTableFile("Records/Both.dbr") && db.LoadTableFile("Records/Later.dbr"));
    EXPECT_EQ(db.GetLoadTable("Records/Both.dbr").GetInt("value"), 4);
    EXPECT_EQ(db.GetLoadTable("Records/Later.dbr").GetInt("value"), 5);

    // Removing the in-memory copy makes the disk file visible again.
    db.RemoveFile("Records/Both.dbr");
    ASSERT_TRUE(db.LoadTableFile("Records/Both.dbr"));
    EXPECT_EQ(db.GetLoadTable("Records/Both.dbr").GetInt("value"), 1);
    ASSERT_TRUE(db.SetRoot(files.GetRoot()));
    // Only.dbr existed only in memory, so after SetRoot it is gone.
    EXPECT_FALSE(db.LoadTableFile("Records/Only.dbr"));

    // A 300-letter name checks that long in-memory paths take the same case and slash folding.
    // RemoveFile accepts a leading slash.
    const std::string deep = "Records/" + std::string(300, 'D') + ".dbr";
    db.PutFile(deep, "value = 7\n");
    ASSERT_TRUE(db.LoadTableFile("records\\" + std::string(300, 'd') + ".DBR"));
    EXPECT_EQ(db.GetLoadTable(deep).GetInt("value"), 7);
    db.RemoveFile("/" + deep);
    EXPECT_FALSE(db.LoadTableFile(deep));
}

// MarkCached followed by ForgetSinceMark drops tables loaded and misses recorded after the mark,
// and leaves earlier tables at the same address.
TEST_F(DatabaseTest, WhatWasCachedSinceTheMarkIsForgottenAndTheRestKept)
{
    db.PutFile("Records/Kept.dbr", "value = 1\n");
    db.PutFile("Records/Brief.dbr", "value = 2\n");
    ASSERT_TRUE(db.LoadTableFile("Records/Kept.dbr"));
    db.MarkCached();
    // Finding a table loaded before the mark does not count as caching it after the mark.
    const LoadTable* kept = db.FindLoadTable("RECORDS/kept.dbr");
    ASSERT_TRUE(db.LoadTableFile("Records/Brief.dbr"));
    EXPECT_FALSE(db.LoadTableFile("Records/Missing.dbr"));
    files.WriteRecord("Records/Missing.dbr", {"value = 3"});
    // The record now exists on disk, but the earlier miss is cached and still answers.
    EXPECT_FALSE(db.LoadTableFile("Records/Missing.dbr"));
    db.ForgetSinceMark();

    // The pointer taken before ForgetSinceMark stays valid and equal, so kept tables are not
    // reallocated.
    EXPECT_EQ(db.FindLoadTable("Records/Kept.dbr"), kept);
    EXPECT_EQ(db.GetLoadTable("RECORDS/kept.dbr").GetInt("value"), 1);
    EXPECT_EQ(db.GetLoadTable("Records/Brief.dbr").GetKeyCount(), 0u);
    ASSERT_TRUE(db.LoadTableFile("Records/Missing.dbr"));
    EXPECT_EQ(db.GetLoadTable("Records/Missing.dbr").GetInt("value"), 3);
}

// Nested `levels` deep, made and removed by short paths only: deeper than any path opens.
class FolderChain {
public:
    // Each step moves the chain so far into a fresh spare folder and renames spare back to top, so
    // the chain gains one level. Every call names at most two parts below the parent. With levels
    // = 3 the result is top/name/name.
    FolderChain(const std::string& parent, const std::string& name, int levels)
        : top(parent + "/" + name), spare(parent + "/spare"), name(name)
    {
        std::filesystem::create_directory(top);
        for (int level = 1; level < levels; ++level) {
            std::filesystem::create_directory(spare);
            std::filesystem::rename(top, spare + "/" + name);
            std::filesystem::rename(spare, top);
        }
    }
    // Each pass moves top's child out to spare, removes the now-empty top and renames spare to
    // top, so the chain shrinks one level. Errors are ignored, so the destructor never throws. The
    // final remove_all deletes the last level.
    ~FolderChain()
    {
        std::error_code ignored;
        while (std::filesystem::exists(top + "/" + name, ignored)) {
            std::filesystem::rename(top + "/" + name, spare, ignored);
            std::filesystem::remove_all(top, ignored);
            std::filesystem::rename(spare, top, ignored);
        }
        std::filesystem::remove_all(top, ignored);
    }
    FolderChain(const FolderChain&) = delete;
    FolderChain& operator=(const FolderChain&) = delete;

private:
    std::string top;
    std::string spare;
    std::string name;
};

// Lowers the soft limit on open files to the count now open (as listed in the Linux /proc/self/fd
// folder) plus spare, and restores the saved limits on destruction.
class FewFileHandles {
public:
    explicit FewFileHandles(rlim_t spare)
    {
        getrlimit(RLIMIT_NOFILE, &saved);
        const auto open = std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                        std::filesystem::directory_iterator());
        rlimit lowered = saved;
        lowered.rlim_cur = static_cast<rlim_t>(open) + spare;
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~FewFileHandles() { setrlimit(RLIMIT_NOFILE, &saved); }
    FewFileHandles(const FewFileHandles&) = delete;
    FewFileHandles& operator=(const FewFileHandles&) = delete;

private:
    // The limits as they were before lowering, restored by the destructor.
    rlimit saved{};
};

// With only 24 handles beyond those already open, a scan that held one handle per level of this
// 200-level tree would fail. Success with no log lines shows each level is closed before the next
// is opened.
TEST_F(DatabaseTest, ADeepFolderTreeIsScannedWithOneHandleAtATime)
{
    std::string deep = "Records";
    for (int level = 0; level < 200; ++level)
        deep += "/d";
    files.WriteRecord(deep + "/Bottom.dbr", {"value = 7"});
    files.WriteRecord("Text/English.txt", {"tag = text"});
    LogCapture log;
    {
        FewFileHandles few(24);
        ASSERT_TRUE(db.LoadTableFile(deep + "/bottom.dbr"));
        // ResolvePath also finds files that are not .dbr records.
        EXPECT_NE(db.ResolvePath("text/english.txt"), "");
    }
    EXPECT_EQ(db.GetLoadTable(deep + "/Bottom.dbr").GetInt("value"), 7);
    EXPECT_TRUE(log.GetLines().empty());
}

// Loading a known record does not scan the unreadable chain, so nothing is logged. Listing every
// record does scan it: one line is logged, and the reachable record is still listed.
TEST_F(DatabaseTest, AFolderBeyondReachIsLoggedAndTheRestIsFound)
{
    files.WriteRecord("Records/Top.dbr", {"value = 1"});
    // 1200 levels of "level/" are longer than any path the system opens.
    FolderChain chain(files.GetRoot(), "level", 1200);
    LogCapture log;
    ASSERT_TRUE(db.LoadTableFile("Records/Top.dbr"));
    EXPECT_TRUE(log.GetLines().empty());
    // Only the list of every record scans the tree.
    EXPECT_EQ(db.GetSortedRecordPaths(), std::vector<std::string>{"records\\top.dbr"});
    ASSERT_EQ(log.GetLines().size(), 1u);
    const std::string& line = log.GetLines()[0].text;
    EXPECT_EQ(log.GetLines()[0].level, 1);
    // rfind with start 0 is a starts-with test. The unreadable path goes on with many more levels,
    // so only its start is compared.
    EXPECT_EQ(line.rfind("Database folder '" + files.GetRoot() +
                             "': cannot read 1 of its folders (the first: 'level/level/",
                         0),
              0u);
    EXPECT_NE(line.find("'); their files are missing"), std::string::npos);
}

// Lists split on ';' with each item trimmed, and a trailing empty item is dropped. A list read
// replaces the vector's contents, so the 9 and any earlier names are gone.
TEST(LoadTable, ListsAndAbsentKeys)
{
    const LoadTable table = Record("ints = 1;2;3\n"
                                   "floats = 0.5; -1.25 ;x;y;\n"
                                   "names = a; b c ;\n");
    std::vector<int32_t> ints{9};
    table.GetIntList("ints", ints);
    EXPECT_EQ(ints, (std::vector<int32_t>{1, 2, 3}));
    std::vector<float> floats;
    LogCapture log;
    // Two reads of the list log one line, naming only 'x'. Bad items are read as 0 inside a list.
    for (int read = 0; read < 2; ++read)
        table.GetFloatList("floats", floats);
    EXPECT_EQ(floats, (std::vector<float>{0.5f, -1.25f, 0.0f, 0.0f}));
    EXPECT_EQ(log.GetLines(),
              (std::vector<LogCapture::Line>{
                  {1, "Record 'test.dbr' line 2: key 'floats' value 'x' is not a number, read as "
                      "missing"}}));
    std::vector<std::string> names;
    table.GetStringList("names", names);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b c"}));

    // An index past the end gives the default. GetFloatAt on the bad item at index 2 gives the
    // default 9, not the 0 a list read gives.
    EXPECT_EQ(table.GetIntAt("ints", 3, -1), -1);
    EXPECT_EQ(table.GetFloatAt("floats", 2, 9.0f), 9.0f);

    EXPECT_FALSE(table.HasKey("absent"));
    EXPECT_EQ(table.GetInt("absent", 7), 7);
    // Reading a list of an absent key leaves it empty.
    table.GetIntList("absent", ints);
    table.GetStringList("absent", names);
    EXPECT_TRUE(ints.empty() && names.empty());
}

// GetInt truncates reals toward zero and saturates at the int32 bounds, even for floats too big
// for a float. Floats saturate at FLT_MAX, and values too small become 0 rather than the default.
// NaN, infinity, words and empty values give the caller's default for int, float and bool.
TEST(LoadTable, NumbersConvertSaturateOrFallBack)
{
    const LoadTable table =
        Record("real = 12.7\nnegReal = -12.7\nplus = +5\nbigReal = 123456789.9\n"
               "huge = 99999999999999999999\nhugeNeg = -99999999999999999999\n"
               "wideInt = 3000000000\n"
               "bigFloat = 1e999\nbigNegFloat = -1e999\ntinyFloat = 1e-999\n"
               "nan = nan\ninf = inf\nword = abc\nempty =\n"
               "one = 1\nzero = 0\nyes = true\nno = False\ntwo = 2\n");
    const std::pair<const char*, int32_t> ints[] = {
        {"real", 12},           {"negReal", -12},       {"plus", 5},
        {"bigReal", 123456789}, {"huge", INT32_MAX},    {"hugeNeg", INT32_MIN},
        {"wideInt", INT32_MAX}, {"bigFloat", INT32_MAX}};
    for (const auto& [key, value] : ints)
        EXPECT_EQ(table.GetInt(key), value) << key;
    EXPECT_EQ(table.GetFloat("bigFloat"), FLT_MAX);
    EXPECT_EQ(table.GetFloat("bigNegFloat"), -FLT_MAX);
    EXPECT_EQ(table.GetFloat("tinyFloat", 1.0f), 0.0f);
    LogCapture log;
    for (const char* key : {"nan", "inf", "word", "empty"}) {
        EXPECT_EQ(table.GetInt(key, -3), -3) << key;
        EXPECT_EQ(table.GetFloat(key, -3.0f), -3.0f) << key;
        EXPECT_TRUE(table.GetBool(key, true)) << key;
    }
    const std::string word = "Record 'test.dbr' line 13: key 'word' value 'abc' is ";
    EXPECT_EQ(log.GetLines(),
              (std::vector<LogCapture::Line>{
                  {1, word + "not a number, read as missing"},
                  {1, word + "neither true, false nor a number, read as missing"}}));
    // Any nonzero number, such as 2, reads as true, and true and false are matched without regard
    // to case.
    for (const char* key : {"one", "yes", "two"})
        EXPECT_TRUE(table.GetBool(key)) << key;
    for (const char* key : {"zero", "no"})
        EXPECT_FALSE(table.GetBool(key, true)) << key;
}

TEST(LoadTable, LayoutCommentsAndMalformedLines)
{
    LogCapture log;
    LoadTable table;
    // A leading UTF-8 byte-order mark, CRLF endings, '#' comment lines and blank or
    // whitespace-only lines are skipped, and keys and values are trimmed.
    EXPECT_TRUE(table.Parse("\xEF\xBB\xBF"
                            "first = 1\r\n"
                            "# hidden = 2\r\n"
                            "\r\n"
                            "   \t\r\n"
                            "  spaced  =  a b  \r\n",
                            "Records/Good.dbr"));
    EXPECT_EQ(table.GetKeyCount(), 2u);
    EXPECT_EQ(table.GetInt("first"), 1);
    EXPECT_EQ(table.GetString("spaced"), "a b");
    EXPECT_TRUE(log.GetLines().empty());

    LoadTable bad;
    // Malformed lines, an empty key, a repeated key and non-finite values are each a fault. Parse
    // then returns false but keeps every good entry, and a repeated key keeps its first value.
    EXPECT_FALSE(
        bad.Parse("kept = 1\nno equals sign\n = 3\nkept = 2\nafter = 4\nlife = 300;NaN;-inf\n",
                  "Records/Bad.dbr"));
    EXPECT_EQ(bad.GetInt("kept"), 1);
    EXPECT_EQ(bad.GetInt("after"), 4);
    EXPECT_EQ(bad.GetFloatAt("life", 1, 5.0f), 5.0f);
    const std::string infinite = "Record 'Records/Bad.dbr' line 6: key 'life' value ";
    EXPECT_EQ(log.GetLines(),
              (std::vector<LogCapture::Line>{
                  {1, "Record 'Records/Bad.dbr' line 2: malformed entry skipped"},
                  {1, "Record 'Records/Bad.dbr' line 3: malformed entry skipped"},
                  {1, "Record 'Records/Bad.dbr' line 4: key 'kept' repeated, first kept"},
                  {1, infinite + "'NaN' is not a finite number, read as missing"},
                  {1, infinite + "'-inf' is not a finite number, read as missing"}}));
}

// Only a key a letter or two from one asked and missing is told: not one beside the key it
// resembles, a short one, or one in a record no reader asked.
TEST_F(DatabaseTest, AKeyNoReaderAsksIsToldOnceWhenALetterOrTwoFromOneAskedAndMissing)
{
    // Spelt.dbr reads Life and asks for Mana, which is missing. Lfe is close to Life, which
    // exists, so it is not told; Mnaa is close to Mana and is told. Remarks resembles nothing, and
    // spl is short. The same near key in records whose keys were not asked is not told. The second
    // call adds nothing.
    files.WriteRecord("Records/Spelt.dbr",
                      {"spellProbeLife = 5", "spellProbeLfe = 6", "spellProbeMnaa = 7",
                       "spellProbeRemarks = mine", "spl = 8"});
    files.WriteRecord("Records/Found.dbr", {"spellProbeLfe = 1"});
    files.WriteRecord("Records/Classed.dbr", {"Class = Thing", "spellProbeLfe = 1"});
    const LoadTable* table = db.FindLoadTable("Records/Spelt.dbr");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetInt("spellProbeLife") + table->GetInt("spellProbeMana"), 5);
    ASSERT_TRUE(db.LoadTableFile("Records/Found.dbr"));
    ASSERT_EQ(db.FindLoadTable("Records/Classed.dbr")->GetString("Class"), "Thing");
    LogCapture log;
    db.TellMisspeltKeys();
    db.TellMisspeltKeys();
    EXPECT_EQ(log.GetLines(),
              (std::vector<LogCapture::Line>{
                  {1, "Record 'Records/Spelt.dbr' line 3: key 'spellProbeMnaa' is read by nothing "
                      "(did you mean 'spellProbeMana'?)"}}));
}

TEST_F(DatabaseTest, ARecordIsFoundByItsOwnPathAndARootWithoutItIsTreatedAsNone)
{
    files.WriteRecord("Records/Game/Here.dbr", {"value = 1"});
    files.WriteRecord("Records/Linked/Inside.dbr", {"value = 2"});
    std::filesystem::create_directory_symlink(files.GetRoot() + "/Records/Linked",
                                              files.GetRoot() + "/Records/Link");
    // A folder beside the path that cannot be read is no matter: it is never read.
    FolderChain chain(files.GetRoot(), "level", 1200);
    LogCapture log;
    ASSERT_NE(db.FindLoadTable("RECORDS\\game/HERE.DBR"), nullptr);
    EXPECT_EQ(db.FindLoadTable("Records/Game"), nullptr);
    EXPECT_EQ(db.FindLoadTable("Records/Link/Inside.dbr"), nullptr);
    EXPECT_EQ(db.FindLoadTable("Records/../Records/Game/Here.dbr"), nullptr);
    EXPECT_EQ(db.FindLoadTable("Nothing/Here.dbr"), nullptr);
    EXPECT_TRUE(log.GetLines().empty());
    const size_t listed = db.GetSortedRecordPaths().size();
    files.WriteRecord("Records/Game/Later.dbr", {"value = 3"});
    ASSERT_NE(db.FindLoadTable("Records/Game/Later.dbr"), nullptr);
    EXPECT_EQ(db.GetSortedRecordPaths().size(), listed + 1);
}

TEST(LoadTable, PastTheBoundOfFaultsATextIsRefusedInOneLineAndTheTableKeptAsItWas)
{
    LogCapture log;
    std::string atBound = "hp = 1\n";
    for (size_t i = 0; i < LoadTable::kMostFaults; ++i)
        atBound += "hp = " + std::to_string(i + 2) + "\n";
    LoadTable repeats;
    EXPECT_FALSE(repeats.Parse(atBound, "Records/Repeats.dbr"));
    EXPECT_FALSE(repeats.IsRefused());
    EXPECT_EQ(repeats.GetInt("hp"), 1);
    EXPECT_EQ(log.GetLines().size(), LoadTable::kMostFaults);
    EXPECT_EQ(log.GetLines().back().text,
              "Record 'Records/Repeats.dbr' line 101: key 'hp' repeated, first kept");

    log.Clear();
    // Far past the bound, the text is refused with one summary line. The earlier contents (before
    // = 7) stay and nothing from the new text is added.
    LoadTable flood;
    ASSERT_TRUE(flood.Parse("before = 7\n", "Records/Flood.dbr"));
    std::string lines = "name = x\n";
    for (int i = 0; i < 100000; ++i)
        lines += "no key here\n";
    EXPECT_FALSE(flood.Parse(lines, "Records/Flood.dbr"));
    EXPECT_TRUE(flood.IsRefused());
    EXPECT_EQ(flood.GetKeyCount(), 1u);
    EXPECT_EQ(flood.GetInt("before"), 7);
    EXPECT_FALSE(flood.HasKey("name"));
    const LogCapture::Line refusal{
        1, "Record 'Records/Flood.dbr': more than 100 faults (lines without a key, repeated keys, "
           "values not finite), the first at line 2; refused"};
    EXPECT_EQ(log.GetLines(), std::vector<LogCapture::Line>{refusal});

    Database held;
    held.PutFile("Records/Flood.dbr", lines);
    // A refused text held in memory yields no table.
    EXPECT_EQ(held.FindLoadTable("Records/Flood.dbr"), nullptr);
}

// Past the bound the rest of the line is not read: it costs about its own length.
TEST(LoadTable, ALongLineOfFaultsIsRefusedWithinAboutItsOwnSize)
{
    std::string flood = "life = ";
    for (int i = 0; i < 1 << 20; ++i)
        flood += "nan;";
    LogCapture log;
    LoadTable table;
#ifdef GAME_TEST_HEAP_HOOKS
    ASSERT_NE(heapHooks, 0);
    held = peak = 0;
    watching = true;
#endif
    EXPECT_FALSE(table.Parse(flood, "Records/Nan.dbr"));
#ifdef GAME_TEST_HEAP_HOOKS
    watching = false;
    // The text is 7 + 4 × 2^20 bytes, about 4 MiB, so the peak must stay under about 8 MiB.
    EXPECT_LT(peak, static_cast<int64_t>(2 * flood.size()));
#endif
    EXPECT_TRUE(table.IsRefused());
    const LogCapture::Line refusal{
        1, "Record 'Records/Nan.dbr': more than 100 faults (lines without a key, repeated keys, "
           "values not finite), the first at line 1; refused"};
    EXPECT_EQ(log.GetLines(), std::vector<LogCapture::Line>{refusal});
}

// More keys than a record reserves for, so the index grows while it is read.
TEST(LoadTable, ManyKeysSurviveGrowthCopiesAndASecondText)
{
    std::string text;
    for (int key = 0; key < 700; ++key)
        text += "key" + std::to_string(key) + " = " + std::to_string(key) + ";tail;\n";
    auto original = std::make_unique<LoadTable>();
    ASSERT_TRUE(original->Parse(text, "Records/Many.dbr"));
    // The second text adds extra, but repeating key5 is a fault, so Parse returns false and key5
    // keeps 5.
    EXPECT_FALSE(original->Parse("key5 = 9\nextra = 3\n", "Records/Many.dbr"));
    const LoadTable copy = *original;
    // The copy is read after the original is destroyed, so it cannot depend on the original's
    // storage.
    original.reset();
    ASSERT_EQ(copy.GetKeyCount(), 701u);
    for (int key = 0; key < 700; ++key) {
        const std::string name = "key" + std::to_string(key);
        // "n;tail;" holds two values, because the trailing empty item is dropped.
        ASSERT_EQ(copy.GetValueCount(name.c_str()), 2u) << name;
        EXPECT_EQ(copy.GetInt(name.c_str()), key) << name;
        EXPECT_EQ(copy.GetStringAt(name.c_str(), 1), "tail") << name;
    }
    EXPECT_EQ(copy.GetInt("extra"), 3);
    std::vector<std::string> keys;
    copy.ForEachKey([&](std::string_view key) {
        // Each key view is followed by a NUL byte, so its data can serve as a C string. Keys come
        // in insertion order.
        EXPECT_EQ(key.data()[key.size()], '\0');
        keys.emplace_back(key);
    });
    EXPECT_EQ(keys.front(), "key0");
    EXPECT_EQ(keys[699], "key699");
    EXPECT_EQ(keys.back(), "extra");
}

TEST(RecordKeyIndex, ALoaderMayFindWhatARecordHoldsAKeyItAsksOfAnEmptyOne)
{
    RecordKeyIndex& index = RecordKeyIndex::Instance();
    // The inner key is asked only once the gate is there, so the gate alone names the loader.
    const size_t gated = index.Learn([](const LoadTable& record) {
        return record.HasKey("indexGate") && record.GetInt("indexInner") != 0;
    });
    const size_t either = index.Learn([](const LoadTable& record) {
        return record.GetInt("indexFirst") + record.GetInt("indexSecond") != 0;
    });
    const size_t always = index.Learn(
        [](const LoadTable& record) { return record.GetString("indexDefault", "made") == "made"; });
    const auto found = [&](const std::string& text, size_t loader) {
        return RecordKeyIndex::MayFind(index.Find(Record(text)), loader);
    };
    EXPECT_TRUE(found("indexGate = 1\n", gated));
    EXPECT_FALSE(found("indexInner = 1\n", gated));
    EXPECT_TRUE(found("other = 1\nindexSecond = 2\n", either));
    EXPECT_FALSE(found("other = 1\n", either));
    EXPECT_TRUE(found("other = 1\n", always));

    // A record of more keys than there are loaders is not walked: every loader runs.
    std::string many;
    // kMaxLoaders + 1 keys is more than the count of loaders, so the record is not walked and
    // every loader counts as possible.
    for (size_t key = 0; key <= RecordKeyIndex::kMaxLoaders; ++key)
        many += "key" + std::to_string(key) + " = 1\n";
    EXPECT_TRUE(found(many, gated) && found(many, either));
}

TEST(FileSystem, MatchesPatternsOfStarsAndQuestionMarks)
{
    // A star matches any run, including an empty one, and a question mark matches exactly one
    // character. The whole name must match, and case is ignored.
    EXPECT_TRUE(FileSystem::MatchesPattern("hero.chr", "*.chr"));
    EXPECT_FALSE(FileSystem::MatchesPattern("hero.chr.bak", "*.chr"));
    EXPECT_TRUE(FileSystem::MatchesPattern("abc", "a?c"));
    EXPECT_FALSE(FileSystem::MatchesPattern("ac", "a?c"));
    EXPECT_TRUE(FileSystem::MatchesPattern("", "*"));
    EXPECT_FALSE(FileSystem::MatchesPattern("", "?"));
    EXPECT_TRUE(FileSystem::MatchesPattern("Hero.CHR", "*.chr")); // player files ignore case

    // Back-tracking over many stars must stay linear-ish: an exponential match would not end.
    const std::string as(20000, 'a');
    // With no b present, a matcher that tried every way to split the a's among the stars would do
    // about n⁴ work for n = 20000.
    EXPECT_FALSE(FileSystem::MatchesPattern(as.c_str(), "*a*a*a*a*b"));
    EXPECT_TRUE(FileSystem::MatchesPattern((as + "b").c_str(), "*a*a*a*a*b"));
}

TEST(FileSystem, ReadsWholeRegularFilesOnlyAndWithinTheLimit)
{
    using Result = FileSystem::ReadResult;
    TempDatabase folder;
    folder.WriteFile("five.bin", "12345");
    const std::string five = folder.GetRoot() + "/five.bin";
    std::vector<uint8_t> bytes;
    // The limit is inclusive: 5 bytes at limit 5 succeeds, and at limit 4 it fails and clears the
    // output.
    EXPECT_EQ(FileSystem::ReadWholeFile(five, 5, bytes), Result::Done);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'1', '2', '3', '4', '5'}));
    std::string text = "old";
    EXPECT_EQ(FileSystem::ReadWholeFile(five, 4, text), Result::TooLarge);
    EXPECT_EQ(text, "");

    // A pipe with no writer (and so any file that is not regular) is refused before reading.
    const std::string pipe = folder.GetRoot() + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(FileSystem::ReadWholeFile(pipe, 1 << 20, bytes), Result::NotAFile);
    EXPECT_TRUE(bytes.empty());
    // A path below a regular file counts as missing.
    EXPECT_EQ(FileSystem::ReadWholeFile(five + "/inner", 1 << 20, bytes), Result::Missing);

    EXPECT_EQ(FileSystem::Explain(Result::TooLarge, 64), "is larger than 64 bytes");
    EXPECT_EQ(FileSystem::Explain(Result::NotAFile, 64), "is not a regular file");
}

// Matching lists regular files in the user folder, sorted by byte value ('A' before 'a'), and
// skips a folder whose name matches. A missing folder gives an empty list.
TEST(FileSystem, ListsMatchingFilesSorted)
{
    TempDatabase folder;
    for (const char* name : {"b.chr", "a.chr", "c.txt", "A.chr"})
        folder.WriteFile(name, "x");
    folder.WriteFile("sub.chr/inner.chr", "x");

    FileSystem& files = FileSystem::Instance();
    // The FileSystem instance is shared by all tests, so its folder is saved and put back. The
    // EXPECTs do not stop the test, so the restore always runs.
    const std::string previous = files.GetUserFolder();
    files.SetUserFolder(folder.GetRoot());
    EXPECT_EQ(files.GetMatchingFiles("*.chr"),
              (std::vector<std::string>{"A.chr", "a.chr", "b.chr"}));
    files.SetUserFolder(folder.GetRoot() + "/missing");
    EXPECT_TRUE(files.GetMatchingFiles("*").empty());
    files.SetUserFolder(previous);
}

} // namespace
} // namespace GAME::Test
