/*
 * Runs the gamehost program in this process through RunHost and checks its exit status, standard
 * output and standard error word for word. The tests cover refused arguments and database folders,
 * a short frame run against a temporary database, and the --dump-stream mode that prints a stream
 * written by IOStreamWrite as text. ExpectRefused fixes the form every refusal here must take, and
 * WriteSettings gives a database the settings record a run needs. Tests that point the shared
 * object database at a temporary folder clear its root again before they return.
 */
#include "host/GameHost.h"

#include "engine/Engine.h"
#include "engine/IOStreamRead.h"
#include "engine/IOStreamWrite.h"
#include "engine/LocalizationManager.h"
#include "engine/ObjectManager.h"
#include "host/HostOptions.h"
#include "tests/host/HostRun.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <sys/stat.h>

namespace GAME::Test {
namespace {

// Adds the trailing newline and hands the line to ExpectRefusal with status 2, so each refusal in
// this file is one line of stderr under exit status 2.
void ExpectRefused(const std::vector<std::string>& args, const std::string& line)
{
    const HostRun result = RunHost(args);
    ExpectRefusal(result, 2, line + "\n");
}

// One real value is enough for the record to count as set, unlike the comment-only record further
// down that is refused as empty.
void WriteSettings(const TempDatabase& database)
{
    database.WriteRecord(GameHost::kSettingsRecord, {"meleeRange = 1.5"});
}

TEST(GameHost, BadCommandLinesAndFoldersAreRefused)
{
    // A missing folder and a path that is a plain file are refusals with status 2, while a missing
    // --db and an unknown option below are usage errors with status 1, the first also printing the
    // help hint.
    ExpectRefused({"--db", "/nonexistent"},
                  "gamehost: database folder '/nonexistent' does not exist");
    TempDatabase folder;
    folder.WriteFile("file.txt", "x");
    const std::string file = folder.GetRoot() + "/file.txt";
    ExpectRefused({"--db", file}, "gamehost: database '" + file + "' is not a folder");

    const HostRun noDb = RunHost({});
    EXPECT_EQ(noDb.status, 1);
    EXPECT_EQ(noDb.err, std::string("gamehost: no database folder given (--db DIR)\n") +
                            HostOptions::kHelpHint);

    EXPECT_EQ(RunHost({"--db", "/tmp", "--bogus"}).status, 1);

    const HostRun help = RunHost({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, HostOptions::Usage());
    EXPECT_EQ(help.err, "");
    // Each status is padded with spaces so that, for example, ' 1 ' cannot be found inside ' 129
    // '.
    const std::string statuses = help.out.substr(help.out.find("exit status: "));
    for (const char* status : {" 0 ", " 1 ", " 2 ", " 3 ", " 4 ", " 129 ", " 130 ", " 143 "})
        EXPECT_THAT(statuses, HasSubstr(status)) << status;
    // An unknown --scenario value is refused as '... takes LIST, not 'x''; the list lies between
    // 'takes ' (6 characters) and ', not 'x''.
    const std::string refusal = RunHost({"--db", "/tmp", "--scenario", "x"}).err;
    const size_t from = refusal.find("takes ") + 6;
    const std::string list = refusal.substr(from, refusal.find(", not 'x'") - from);
    std::string joined = help.out;
    // The usage wraps long lines as a newline plus 16 spaces; folding each break back to one space
    // lets the refusal's list be matched as one run of text, so usage and refusal must name the
    // same scenarios.
    const std::string indent = "\n" + std::string(16, ' ');
    for (size_t at = joined.find(indent); at != std::string::npos; at = joined.find(indent, at))
        joined.replace(at, indent.size(), " ");
    EXPECT_THAT(joined, HasSubstr("scene instead: " + list + "; each below\n"));
}

TEST(GameHost, ADatabaseWithoutItsSettingsIsRefused)
{
    // Every case below gets the same 'no readable settings record' line: an empty folder, one with
    // only a text file, a folder standing at the record's path, and a FIFO standing there.
    const std::string settings = GameHost::kSettingsRecord;
    const auto missing = [&settings](const TempDatabase& database) {
        return "gamehost: database '" + database.GetRoot() + "' has no readable settings record '" +
               settings + "'";
    };
    TempDatabase empty;
    ExpectRefused({"--db", empty.GetRoot()}, missing(empty));
    empty.WriteFile("Text/English.txt", "tag = text\n");
    ExpectRefused({"--db", empty.GetRoot(), "--role", "single"}, missing(empty));

    TempDatabase folderNamed;
    std::filesystem::create_directories(folderNamed.GetRoot() + "/" + settings);
    ExpectRefused({"--db", folderNamed.GetRoot()}, missing(folderNamed));

    TempDatabase pipe;
    // mkfifo does not create parent folders, so the folder is made first.
    std::filesystem::create_directories(pipe.GetRoot() + "/Records/Game");
    ASSERT_EQ(mkfifo((pipe.GetRoot() + "/" + settings).c_str(), 0600), 0);
    ExpectRefused({"--db", pipe.GetRoot()}, missing(pipe));

    TempDatabase blank;
    // A record holding only a comment is readable but sets nothing, which has its own 'is empty'
    // refusal.
    blank.WriteFile(settings, "# nothing set\n");
    ExpectRefused({"--db", blank.GetRoot()}, "gamehost: settings record '" + settings +
                                                 "' of database '" + blank.GetRoot() +
                                                 "' is empty");
    ObjectManager::Instance().GetDatabase().SetRoot("");
}

TEST(GameHost, RunsFramesAndSaysWhatTheDatabaseLacks)
{
    TempDatabase database;
    WriteSettings(database);
    database.WriteFile("Text/English.txt", "tagHostTest = hi\n");
    // Game time is read before and after the run: three frames of 20 ms must advance it by exactly
    // 60.
    const uint64_t startTime = gEngine->GetGameTime();
    const HostRun run =
        RunHost({"--db", database.GetRoot(), "--classes", "--frames", "3", "--frame-ms", "20"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(run.out, HasSubstr("\nframes: 3 (60 ms of game time)\n"));
    EXPECT_THAT(run.out, HasSubstr("\ndatabase: " + database.GetRoot() + "\n"));
    EXPECT_THAT(run.out, HasSubstr("\nobjects: 0\n"));
    EXPECT_EQ(gEngine->GetGameTime() - startTime, 60u);
    // The host loaded the text file into the shared LocalizationManager; clearing it keeps the tag
    // out of later tests.
    EXPECT_TRUE(LocalizationManager::Instance().HasTag("tagHostTest"));
    LocalizationManager::Instance().Clear();

    // Without the text file the run still succeeds and says what was missing.
    TempDatabase textless;
    WriteSettings(textless);
    const HostRun bare = RunHost({"--db", textless.GetRoot()});
    EXPECT_EQ(bare.status, 0);
    // A missing text file is only logged at level 1; the run still exits 0.
    EXPECT_EQ(bare.err, "[log 1] Localization file 'Text/English.txt' could not be read\n");
    // The classes line depends on what is registered, so it is copied from the first run's output;
    // the second run must print it too, and report 0 frames when no --frames is given.
    const size_t classes = run.out.find("\nclasses: ") + 1;
    const std::string classLine =
        run.out.substr(classes, run.out.find('\n', classes) + 1 - classes);
    EXPECT_EQ(bare.out, "database: " + textless.GetRoot() + "\n" + classLine +
                            "frames: 0 (0 ms of game time)\nobjects: 0\n");
    ObjectManager::Instance().GetDatabase().SetRoot("");
}

TEST(GameHost, DumpsASavedStreamAsText)
{
    TempDatabase folder;
    // An int at top level and a block around a wide string: the dump shows these as an 'int' line,
    // braces and an indented 'wideString ... = L"..."' line.
    IOStreamWrite writer;
    int32_t version = 5;
    std::wstring name = L"Ann";
    writer.StreamInt("version", version);
    writer.BeginBlock();
    writer.StreamWideString("playerName", name);
    writer.EndBlock();
    const std::string path = folder.GetRoot() + "/hero.chr";
    ASSERT_TRUE(writer.SaveToFile(path));

    HostRun result = RunHost({"--dump-stream", path});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "int version = 5\n{\n  wideString playerName = L\"Ann\"\n}\n");
    EXPECT_EQ(result.err, "");

    // Cut inside the block, whose length then claims more than is left: the lines read so far,
    // then one line of why it stopped.
    std::vector<uint8_t> cut = writer.GetBytes();
    cut.resize(cut.size() - 3);
    folder.WriteFile("cut.chr", std::string(cut.begin(), cut.end()));
    result = RunHost({"--dump-stream", folder.GetRoot() + "/cut.chr"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "int version = 5\n");
    EXPECT_EQ(result.err, "gamehost: '" + folder.GetRoot() +
                              "/cut.chr' is a damaged stream; it ends after the lines shown\n");
}

TEST(GameHost, WhatIsNotAStreamFileGivesOneLine)
{
    TempDatabase folder;
    const std::string root = folder.GetRoot();
    const std::string stream = "gamehost: stream file '";
    // A folder, a character device, a FIFO and a missing path are each refused by what stands at
    // the path.
    ExpectRefused({"--dump-stream", root}, stream + root + "' is not a regular file");
    ExpectRefused({"--dump-stream", "/dev/zero"}, stream + "/dev/zero' is not a regular file");
    ASSERT_EQ(mkfifo((root + "/pipe.chr").c_str(), 0600), 0);
    ExpectRefused({"--dump-stream", root + "/pipe.chr"},
                  stream + root + "/pipe.chr' is not a regular file");
    ExpectRefused({"--dump-stream", root + "/absent.chr"},
                  stream + root + "/absent.chr' does not exist");
    // Larger than the stream reader reads: refused by its size, without reading it.
    folder.WriteFile("huge.chr", "GSTR");
    // resize_file pads the four-byte file with zeros to one byte past IOStreamRead::kMaxFileBytes.
    std::filesystem::resize_file(root + "/huge.chr", IOStreamRead::kMaxFileBytes + 1);
    ExpectRefused({"--dump-stream", root + "/huge.chr"},
                  stream + root + "/huge.chr' is larger than 67108864 bytes");

    // Empty bytes, a four-byte mark alone, an eight-byte header with a differing mark, and plain
    // text all get the same single 'not a saved stream' line.
    for (const char* text : {"", "GSTR", "GSTX\x01\x00\x00\x00", "not a save at all"}) {
        folder.WriteFile("other.chr", text);
        ExpectRefused({"--dump-stream", root + "/other.chr"},
                      "gamehost: '" + root + "/other.chr' is not a saved stream");
    }
}

} // namespace
} // namespace GAME::Test
