/*
 * Drives the gamehost program end to end in child processes against the sample database and checks
 * what it prints, the SVG map it draws, and the save files and quest-state folders it writes. A
 * save written by one run is often loaded by later runs in the same test, so the order of runs
 * within a test matters. The save-safety tests preload shims through /bin/sh to signal, kill or
 * stop the program at a chosen rename or file step, and FirstStep orders the steps those shims
 * log. ElementsIfWellFormed is a small tag-balance check for the maps. A few tests call LevelPlay,
 * LevelMap and PlayerSave inside the test process instead.
 */
#include "host/route/LevelPlay.h"
#include "characters/Player.h"
#include "engine/FileSystem.h"
#include "engine/IOStreamRead.h"
#include "engine/LevelFile.h"
#include "engine/Vec3.h"
#include "game/PlayerQuestState.h"
#include "game/PlayerSave.h"
#include "host/route/LevelMap.h"
#include "quests/QuestRepository.h"
#include "tests/host/HostRun.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <sys/resource.h>

namespace GAME::Test {
namespace {

// In a process of its own: object ids, and the seeds drawn from them, start afresh.
HostRun RunProgram(const std::vector<std::string>& args, const std::string& scratch)
{
    // Every run gets the sample database first and then the caller's arguments; the scratch folder
    // and a three-minute limit are passed on to RunChild.
    std::vector<std::string> all{"--db", SampleDatabase()};
    all.insert(all.end(), args.begin(), args.end());
    return RunChild(GAMEHOST_PROGRAM, all, scratch, "", std::chrono::minutes(3));
}

// Keeps only the timestamped quest event lines, those holding '] quest ', so the summary's '
// quest: complete' line never counts; tests compare the result whole, so one extra or missing
// quest event fails them.
std::string QuestLines(const std::string& out)
{
    std::istringstream lines(out);
    std::string quest;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("] quest ") != std::string::npos)
            quest += line + '\n';
    }
    return quest;
}

// The names of the files kept for the level's quest, sorted so they compare equal to a sorted
// folder listing.
std::vector<std::string> QuestFileNames()
{
    std::vector<std::string> names = PlayerQuestState::FileNames({LevelPlay::kQuest});
    std::sort(names.begin(), names.end());
    return names;
}

// Sorted names of the entries directly inside folder. The error_code overload keeps a missing or
// unreadable folder from throwing: the iterator then equals the end iterator and the list comes
// back empty, which the tests read as nothing being there.
std::vector<std::string> Listed(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The quest files kept beside a save, in the folder PlayerQuestState::FolderOf names for it; the
// tests expect that to be the save's path with '.quests' added.
std::vector<std::string> SavedQuestFiles(const std::string& save)
{
    return Listed(PlayerQuestState::FolderOf(save));
}

// Returns the element names in the order their opening tags appear when every closing tag matches
// the innermost open element and none stays open, and an empty list otherwise. For
// '<svg><g/><a></a></svg>' it returns svg, g, a; for '<svg><a></svg>' it returns nothing. Tags
// starting with '?' or '!' are skipped, and text between tags is not looked at.
std::vector<std::string> ElementsIfWellFormed(const std::string& xml)
{
    // open is the stack of elements not yet closed; seen gets each element when it opens,
    // self-closing ones included.
    std::vector<std::string> open;
    std::vector<std::string> seen;
    for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
        const size_t end = xml.find('>', at);
        // A '<' with no '>' after it is a cut-off tag, so the text is not well formed.
        if (end == std::string::npos)
            return {};
        const std::string tag = xml.substr(at + 1, end - at - 1);
        if (tag.empty() || tag[0] == '?' || tag[0] == '!')
            continue;
        // The name starts after the '/' of a closing tag and runs to the first space, '/' or '>'
        // from the tag's second byte on. With none, the length is past the tag's end and substr
        // stops at that end: '/svg' gives svg, 'circle class=...' gives circle, 'g/' gives g.
        const std::string name =
            tag.substr(tag[0] == '/', tag.find_first_of(" />", 1) - (tag[0] == '/'));
        if (tag[0] == '/') {
            if (open.empty() || open.back() != name)
                return {};
            open.pop_back();
        } else {
            seen.push_back(name);
            // A tag ending in '/' closes itself, so it is recorded as seen but never pushed.
            if (tag.back() != '/')
                open.push_back(name);
        }
    }
    // Any element still open at the end makes the whole text count as not well formed.
    return open.empty() ? seen : std::vector<std::string>{};
}

// Plays the sample level with seed 1 and checks its timeline, map and save, then passes that save
// through a chain of later runs: a reload, a still replay, a save through a symlink, a copy
// without quest state, an unmarked save, each network role, a wrong player record, an unknown
// item, a bad hotbar slot and bytes after the end.
TEST(LevelPlay, TheHeroPlaysTheWholeLevelWithoutADataErrorToTheSameSummaryMapAndSave)
{
    // The level is parsed here as well, so the entity count expected in the header and in the map
    // comes from the file itself.
    const std::string text = ReadBytes(SampleDatabase() + "/" + LevelPlay::kLevel);
    LevelFile level;
    std::string error;
    ASSERT_TRUE(LevelFile::Parse(text, LevelPlay::kLevel, level, error)) << error;

    TempDatabase scratch;
    const std::string map = scratch.GetRoot() + "/village.svg";
    const std::string first = scratch.GetRoot() + "/first.sav";
    // The map and the save are written into the scratch folder so later steps can read them back
    // and load the save.
    const HostRun run =
        RunProgram({"--seed", "1", "--map", map, "--save", first}, scratch.GetRoot() + "/run");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(LinesStarting(run.err, "[log 1]") + LinesStarting(run.err, "[log 2]"), "");
    // rfind starting at position 0 can only match at the first byte, so this checks that stdout
    // begins with the header.
    EXPECT_EQ(run.out.rfind("level Levels/Village.lvl, seed 1, difficulty 0: " +
                                std::to_string(level.entities.size()) + " entities, ",
                            0),
              0u);
    // The run is seeded and in a fresh process, so the test expects the same events at the same
    // game times and places each time; each line only has to appear somewhere, so other lines may
    // come between them. The trade lines chain: the sale leaves 378 gold and the 88-gold axe
    // leaves 290, the gold the summary shows.
    for (const char* line :
         {"[0:00] quest taken: 3 steps\n",
          "[0:02] quest step 1 of 3 done\n",
          "[0:14] quest step 2 of 3 done\n",
          "[0:32] pack cleared at (48.51, 0.00, 4.56): 1 kill\n",
          "[0:59] looted: GoldPileLarge\n",
          "[1:14] level up: the hero is level 2\n",
          "[1:19] looted: GoldPileSmall\n",
          "[1:37] pack cleared at (79.93, 0.00, -11.20): 3 kills\n",
          "[2:12] notable drop looted: HealthPotion\n",
          "[2:37] pack cleared at (106.45, 0.00, -30.22): 2 kills\n",
          "[2:37] level up: the hero is level 3\n",
          "[2:51] pack cleared at (104.50, 0.00, -28.31): 3 kills\n",
          "[3:02] looted: GoldPileLarge\n",
          "[3:35] boss defeated: RaidChieftain\n",
          "[3:35] pack cleared at (131.50, 0.00, -2.79): 1 kill\n",
          "[3:35] quest step 3 of 3 done\n",
          "[3:35] quest complete\n",
          "[3:35] quest reward: 300 Gold\n",
          "[3:35] quest reward: 1500 Experience\n",
          "[3:35] level up: the hero is level 4\n",
          "[3:35] level up: the hero is level 5\n",
          "[4:04] notable drop looted: HealthPotion\n",
          "[4:53] trade: sold HealthPotion and the 1 stacked behind it for 24 gold, 378 left\n",
          "[4:53] trade: bought BronzeAxe for 88 gold, 290 left\n",
          "summary: 4:57 of game time in 9011 frames\n",
          "  quest: complete, boss defeated\n",
          "  kills 10, items looted 5, deaths 0\n",
          "  hero: level 5, experience 7150, gold 290\n",
          "  frame cost: mean "})
        EXPECT_THAT(run.out, HasSubstr(line));
    // The quest state goes to a folder named after the save with '.quests' added, and that folder
    // must hold exactly the quest's files.
    EXPECT_THAT(run.out, HasSubstr("] saved: " + first + ", his quests in " + first + ".quests\n"));
    EXPECT_EQ(SavedQuestFiles(first), QuestFileNames());
    // A run slower than the game's clock still gets a figure of its own, not a rounded 0.
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(; [0-9]+\.[0-9] times real time\n)")))
        << run.out;

    // The map must be well formed and rooted at an svg element, with one entity circle per level
    // entity, the hero's path and a title marking the boss's death.
    const std::string svg = ReadBytes(map);
    const std::vector<std::string> elements = ElementsIfWellFormed(svg);
    ASSERT_FALSE(elements.empty()) << svg;
    EXPECT_EQ(elements.front(), "svg");
    EXPECT_EQ(Occurrences(svg, "<circle class=\"entity\""), level.entities.size());
    EXPECT_THAT(svg, HasSubstr("<polyline class=\"path\""));
    EXPECT_THAT(svg, HasSubstr(">RaidChieftain died</title>"));

    // Second run: loads the first save with no seed or route given and saves to another file, so
    // the two saves can be compared afterwards.
    const std::string second = scratch.GetRoot() + "/second.sav";
    const HostRun again = RunProgram({"--load", first, "--save", second}, scratch.GetRoot() + "/2");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(DataErrors(again.err), "");
    // Not paid again: a second reward would give 300 gold and 1500 experience more.
    EXPECT_EQ(QuestLines(again.out), "[0:00] quest already complete\n");
    for (const char* line :
         {"[3:37] boss defeated: RaidChieftain\n", "  quest: complete, boss defeated\n",
          "  hero: level 7, experience 12800, gold 295\n"})
        EXPECT_THAT(again.out, HasSubstr(line));
    // Skills, equipment and hotbar must come through the second run unchanged; the bag is only
    // checked for its old entries, so items found in the second run do not fail it.
    const SavedHero before = ReadSavedHero(first);
    const SavedHero after = ReadSavedHero(second);
    // The first save holds the Haymaker skill, no HealthPotion in the bag and the bought BronzeAxe
    // as equipment, matching the trade lines above.
    EXPECT_THAT(before.skills, HasSubstr("Brawling/Haymaker.dbr"));
    EXPECT_THAT(before.bag, Not(HasSubstr("HealthPotion.dbr")));
    EXPECT_THAT(before.equipment, HasSubstr("BronzeAxe.dbr"));
    EXPECT_EQ(after.skills + after.equipment + after.bar,
              before.skills + before.equipment + before.bar);
    std::istringstream bag(before.bag);
    std::string item;
    // Each item's lines are gathered from its 'baseName = ' line on; when its 'var1 = ' line is
    // read, the block gathered so far must appear unchanged in the new bag.
    for (std::string line; std::getline(bag, line);) {
        item = line.find("baseName = ") != std::string::npos ? line + '\n' : item + line + '\n';
        if (line.find("var1 = ") != std::string::npos) {
            EXPECT_THAT(after.bag, HasSubstr(item)) << item;
        }
    }

    // Third run: with the still route nothing changes, so saving the second save again must give
    // the same bytes, for the save file and for each quest file.
    const std::string still = StillRoute(scratch);
    const std::string third = scratch.GetRoot() + "/third.sav";
    ASSERT_EQ(
        RunProgram({"--load", second, "--route", still, "--save", third}, scratch.GetRoot() + "/3")
            .status,
        0);
    EXPECT_EQ(ReadBytes(second), ReadBytes(third));
    for (const std::string& file : QuestFileNames()) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ReadBytes(second + ".quests/" + file), ReadBytes(third + ".quests/" + file));
    }

    const std::string linked = scratch.GetRoot() + "/linked.sav";
    // The link's target is relative, so it resolves inside the scratch folder to third.sav. Saving
    // through the link must write third.sav and its quest folder, leave the link a link, and
    // create no quest folder named after the link.
    std::filesystem::create_symlink("third.sav", linked);
    const HostRun through = RunProgram({"--load", linked, "--route", still, "--save", linked},
                                       scratch.GetRoot() + "/l");
    ASSERT_EQ(through.status, 0) << through.err;
    EXPECT_THAT(through.out,
                HasSubstr("] saved: " + linked + ", his quests in " + third + ".quests\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(linked));
    EXPECT_FALSE(std::filesystem::exists(linked + ".quests"));
    // Loading third.sav still finds the quest complete, so the save made through the link kept its
    // quest state.
    EXPECT_EQ(
        QuestLines(RunProgram({"--load", third, "--route", still}, scratch.GetRoot() + "/t").out),
        "[0:00] quest already complete\n");

    // A copy of the save without its '.quests' folder is refused before any player is loaded, and
    // the refused run creates no quest folder for it.
    const std::string copied = scratch.GetRoot() + "/copied.sav";
    std::filesystem::copy_file(first, copied);
    ExpectRefusal(RunProgram({"--load", copied, "--route", still, "--save", copied},
                             scratch.GetRoot() + "/9"),
                  2,
                  "gamehost: quest state '" + copied + ".quests' beside save file '" + copied +
                      "' is missing; no player was loaded from it\n");
    EXPECT_FALSE(std::filesystem::exists(copied + ".quests"));

    // Unmarked strips the save's mark, so its result must be shorter. Such a save loads as one
    // without quest state: the quest is taken afresh and stays incomplete. After saving, the file
    // with any mark removed has the old bytes again, and the quest files are written beside it.
    const std::string marked = ReadBytes(first);
    const std::string unmarked = Unmarked(marked);
    ASSERT_LT(unmarked.size(), marked.size());
    const std::string older = scratch.GetRoot() + "/older.sav";
    scratch.WriteFile("older.sav", unmarked);
    const HostRun fresh =
        RunProgram({"--load", older, "--route", still, "--save", older}, scratch.GetRoot() + "/8");
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(QuestLines(fresh.out), "[0:00] quest taken: 3 steps\n");
    EXPECT_THAT(fresh.out, HasSubstr("  quest: not complete, boss alive\n"));
    EXPECT_EQ(Unmarked(ReadBytes(older)), unmarked);
    EXPECT_EQ(SavedQuestFiles(older), QuestFileNames());

    // Each network role loads the first save, plays ten frames with the level's player record and
    // saves; the hero's lists must be unchanged, and the resaved file must load with the quest
    // still complete and the same level, experience and gold.
    for (const char* role : {"single", "server", "client"}) {
        SCOPED_TRACE(role);
        const std::string passed = scratch.GetRoot() + '/' + role + ".sav";
        const HostRun kept = RunSample({"--role", role, "--player", LevelPlay::kPlayer, "--load",
                                        first, "--save", passed, "--frames", "10"});
        ASSERT_EQ(kept.status, 0) << kept.err;
        const SavedHero resaved = ReadSavedHero(passed);
        EXPECT_EQ(resaved.skills + resaved.bag + resaved.equipment + resaved.bar,
                  before.skills + before.bag + before.equipment + before.bar);
        const HostRun back =
            RunProgram({"--load", passed, "--route", still}, scratch.GetRoot() + "/4");
        EXPECT_EQ(QuestLines(back.out), "[0:00] quest already complete\n");
        EXPECT_THAT(back.out, HasSubstr("  hero: level 5, experience 7150, gold 290\n"));
    }
    const std::string session = scratch.GetRoot() + "/session.sav";
    // Each call restores the session save and its quest folder from the first run, overwriting any
    // earlier copy, then loads and saves it in place with the given player record.
    const auto runSession = [&](const char* player) {
        std::filesystem::copy_file(first, session,
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy(first + ".quests", session + ".quests",
                              std::filesystem::copy_options::overwrite_existing |
                                  std::filesystem::copy_options::recursive);
        return RunSample({"--role", "single", "--player", player, "--load", session, "--save",
                          session, "--frames", "10"});
    };
    // This player record lacks the Haymaker skill the save names, so saving would drop it; the run
    // fails with status 2 and the session file keeps the first run's bytes.
    ExpectFailure(runSession("Records/Creatures/PC/Hero.dbr"), 2,
                  "gamehost: save file '" + session +
                      "' names a skill that 'Records/Creatures/PC/Hero.dbr' lacks "
                      "(Records/Skills/Brawling/Haymaker.dbr); saving him would lose it\n");
    EXPECT_EQ(ReadBytes(session), ReadBytes(first));

    std::string missing = ReadBytes(first);
    // Thirteen is the length of 'BronzeAxe.dbr', so exactly that name is replaced. The replacement
    // literal is split in two so the hex escape ends at \x07; written as one literal, the 'e'
    // after it would be read as one more hex digit.
    const size_t axe = missing.find("BronzeAxe.dbr");
    ASSERT_NE(axe, std::string::npos);
    // Its name is the save's, shown escaped: it would clear the terminal.
    missing.replace(axe, 13,
                    "Bro\x1b[2J\x07"
                    "e.dbr");
    scratch.WriteFile("missing.sav", missing);
    const std::string lacking = scratch.GetRoot() + "/missing.sav";
    // The level run and the sample runner must refuse with this same line, the control bytes shown
    // escaped, and both must leave the file as it was.
    const std::string told = "gamehost: save file '" + lacking +
                             "' names an item that the database lacks "
                             "(Records/Items/Market/Bro\\x1b[2J\\x07e.dbr); saving him would "
                             "lose it\n";
    ExpectRefusal(RunProgram({"--load", lacking, "--route", still, "--save", lacking},
                             scratch.GetRoot() + "/5"),
                  2, told);
    ExpectRefusal(RunSample({"--role", "single", "--player", LevelPlay::kPlayer, "--load", lacking,
                             "--save", lacking, "--frames", "10"}),
                  2, told);
    EXPECT_EQ(ReadBytes(lacking), missing);

    // A hotbar slot naming a skill the hero lacks would be saved empty: played, not saved.
    std::string slot = ReadBytes(first);
    // The last 'Haymaker.dbr' in the save is taken as the hotbar's entry. Offset 7 is the name's
    // final 'r', and flipping its low bit makes it 's', so the slot names Haymakes.dbr, the skill
    // in the expected message.
    const size_t bar = slot.rfind("Haymaker.dbr");
    ASSERT_NE(bar, std::string::npos);
    slot[bar + 7] ^= 0x01;
    scratch.WriteFile("slot.sav", slot);
    const std::string slotted = scratch.GetRoot() + "/slot.sav";
    // The quest folder is copied as well, so the hotbar slot is the only thing that can cause the
    // refusal.
    std::filesystem::copy(first + ".quests", slotted + ".quests");
    const HostRun slotRefused = RunProgram({"--load", slotted, "--route", still, "--save", slotted},
                                           scratch.GetRoot() + "/6");
    EXPECT_EQ(slotRefused.status, 2);
    EXPECT_EQ(slotRefused.err, "gamehost: save file '" + slotted + "' names a hotbar skill that '" +
                                   LevelPlay::kPlayer +
                                   "' lacks (Records/Skills/Brawling/Haymakes.dbr); saving him "
                                   "would lose it\n");
    EXPECT_EQ(ReadBytes(slotted), slot);
    // Without --save the same file loads and plays with status 0.
    EXPECT_EQ(RunProgram({"--load", slotted, "--route", still}, scratch.GetRoot() + "/7").status,
              0);

    // A route file given as a save must fail with status 2 before anything is printed on stdout.
    const HostRun broken = RunSample({"--load", still});
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(broken.out, "");

    // Two tails: 80 bytes, and a whole second copy of the save. In both cases the message counts
    // exactly the bytes after the player's end, the file is not rewritten, and the stream dumper
    // refuses it too.
    for (const std::string& tail : {std::string(80, '\x5a'), ReadBytes(first)}) {
        scratch.WriteFile("tailed.sav", ReadBytes(first) + tail);
        const std::string tailed = scratch.GetRoot() + "/tailed.sav";
        ExpectFailure(RunSample({"--load", tailed, "--save", tailed}), 2,
                      "gamehost: save file '" + tailed +
                          "' is damaged: " + std::to_string(tail.size()) +
                          " bytes follow the player's end; no player was loaded from it\n");
        EXPECT_EQ(ReadBytes(tailed), ReadBytes(first) + tail);
        EXPECT_EQ(RunHost({"--dump-stream", tailed}).status, 2);
    }
}

// Plays two quest steps, saves, and resumes from that save. The quest must pick up at step three,
// pay its rewards once and end with the same hero as the whole-level run, while the halfway save's
// files stay as they were.
TEST(LevelPlay, AHeroSavedAfterTwoStepsResumesAtTheThirdAndIsPaidOnce)
{
    TempDatabase scratch;
    scratch.WriteFile("two.route", kTwoSteps);
    const std::string halfway = scratch.GetRoot() + "/halfway.sav";
    const HostRun first =
        RunProgram({"--seed", "1", "--route", scratch.GetRoot() + "/two.route", "--save", halfway},
                   scratch.GetRoot() + "/1");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(QuestLines(first.out), "[0:00] quest taken: 3 steps\n"
                                     "[0:02] quest step 1 of 3 done\n"
                                     "[0:14] quest step 2 of 3 done\n");
    std::vector<uint8_t> tokens;
    // The token file is read whole, with 4096 passed as the byte limit, and described as text: the
    // two steps done so far appear as two trigger tokens, followed by the file's stateCrc digest.
    ASSERT_EQ(FileSystem::ReadWholeFile(halfway + ".quests/QuestTokens.dat", 4096, tokens),
              FileSystem::ReadResult::Done);
    std::string described;
    ASSERT_TRUE(IOStreamRead::Describe(tokens, described));
    EXPECT_THAT(described, HasSubstr("  int numberOfTriggerTokens = 2\n"
                                     "  string tokenName = \"elderHeard\"\n"
                                     "  string tokenName = \"gatePassed\"\n}\n"
                                     "uint stateCrc = "));

    const std::string resumed = scratch.GetRoot() + "/resumed.sav";
    // Resumes with the same seed and no route given, saving to a new file so the halfway save can
    // be checked afterwards.
    const HostRun second =
        RunProgram({"--seed", "1", "--load", halfway, "--save", resumed}, scratch.GetRoot() + "/2");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(DataErrors(second.err), "");
    EXPECT_EQ(QuestLines(second.out), "[0:00] quest resumed: 2 of 3 steps done\n"
                                      "[3:35] quest step 3 of 3 done\n"
                                      "[3:35] quest complete\n"
                                      "[3:35] quest reward: 300 Gold\n"
                                      "[3:35] quest reward: 1500 Experience\n");
    EXPECT_THAT(second.out, HasSubstr("  quest: complete, boss defeated\n"));
    EXPECT_THAT(second.out, HasSubstr("  hero: level 5, experience 7150, gold 290\n"));
    // Both save folders hold the full set of quest files, and loading the halfway save did not
    // rewrite its token file.
    EXPECT_EQ(SavedQuestFiles(resumed), QuestFileNames());
    EXPECT_EQ(SavedQuestFiles(halfway), QuestFileNames());
    EXPECT_EQ(ReadBytes(halfway + ".quests/QuestTokens.dat"),
              std::string(tokens.begin(), tokens.end()));
}

// For each count from 1 to 5, a preloaded shim signals the program at that rename while it saves a
// fresh hero over a copy of a two-step save. The program must finish the save, then report
// SIGTERM, and leave every file equal to an unsignalled fresh save.
TEST(LevelPlay, ASaveSignalledTwiceAtAnyOfItsFilesIsWrittenWholeAndOnlyWhole)
{
    TempDatabase scratch;
    scratch.WriteFile("two.route", kTwoSteps);
    const std::string still = StillRoute(scratch);
    const std::string old = scratch.GetRoot() + "/old.sav";
    const std::string fresh = scratch.GetRoot() + "/fresh.sav";
    ASSERT_EQ(RunProgram({"--route", scratch.GetRoot() + "/two.route", "--save", old},
                         scratch.GetRoot() + "/1")
                  .status,
              0);
    // fresh is the reference: the same still-route save, written without any signal.
    ASSERT_EQ(RunProgram({"--route", still, "--save", fresh}, scratch.GetRoot() + "/2").status, 0);
    // The empty name stands for the save file itself; the other names are its quest files.
    std::vector<std::string> files{""};
    for (const std::string& file : QuestFileNames())
        files.push_back(".quests/" + file);
    for (int at = 1; at <= 5; ++at) {
        SCOPED_TRACE(at);
        const std::string save = scratch.GetRoot() + "/hero" + std::to_string(at) + ".sav";
        std::filesystem::copy_file(old, save);
        std::filesystem::copy(old + ".quests", save + ".quests");
        // With sh -c, the word after the script becomes $0, so GAMEHOST_PROGRAM is what gets
        // exec'd, and $1 to $5 carry the rename count, the shim, the database, the route and the
        // save. The variables assigned before exec are set in that program's environment.
        const HostRun run = RunChild(
            "/bin/sh",
            {"-c",
             "GAME_SIGNAL_AT_RENAME=\"$1\" "
             // g++'s AddressSanitizer is a library that wants to come first.
             "ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" LD_PRELOAD=\"$2\" "
             "exec \"$0\" --db \"$3\" --route \"$4\" --save \"$5\"",
             GAMEHOST_PROGRAM, std::to_string(at), SIGNAL_AT_RENAME, SampleDatabase(), still, save},
            scratch.GetRoot() + "/run");
        // 128 plus SIGTERM's number is the status expected once the program reports it was
        // interrupted by SIGTERM.
        EXPECT_EQ(run.status, 128 + SIGTERM);
        EXPECT_EQ(LinesStarting(run.err, "gamehost: "),
                  "gamehost: a file is being saved; the program ends once it is in place\n"
                  "gamehost: interrupted by SIGTERM\n");
        // Stdout still shows the save line, the level header and the summary: the run played and
        // saved, and only then ended.
        EXPECT_THAT(run.out,
                    HasSubstr("] saved: " + save + ", his quests in " + save + ".quests\n"));
        EXPECT_EQ(LinesStarting(run.out, "level "),
                  "level Levels/Village.lvl, seed 1, difficulty 0: 36 entities, 0 orders\n");
        EXPECT_THAT(run.out, HasSubstr("\nsummary: "));
        // Compared whole, and told by name: their bytes would fill the screen.
        for (const std::string& file : files)
            EXPECT_TRUE(ReadBytes(save + file) == ReadBytes(fresh + file)) << save << file;
    }
    // The new hero, from the still route, resumes with no step done, where the old save had two,
    // so the new save is the one in place.
    EXPECT_EQ(QuestLines(RunProgram({"--load", scratch.GetRoot() + "/hero1.sav", "--route", still},
                                    scratch.GetRoot() + "/3")
                             .out),
              "[0:00] quest resumed: 0 of 3 steps done\n");
    // Pairing the fresh save with the old save's quest folder is refused, because the folder is
    // recognised as belonging to another save.
    std::filesystem::remove_all(fresh + ".quests");
    std::filesystem::copy(old + ".quests", fresh + ".quests");
    ExpectRefusal(RunProgram({"--load", fresh, "--route", still}, scratch.GetRoot() + "/4"), 2,
                  "gamehost: quest state '" + fresh + ".quests' beside save file '" + fresh +
                      "' belongs to another save; no player was loaded from it\n");
}

// Builds /bin/sh arguments that run the program with GAME_<how>_AT_STEP set to at, GAME_STEP_LOG
// set to log and the KILL_AT_STEP shim preloaded. After 'shift 3' the positional arguments are
// '--db', the database and args, passed on unchanged by "$@", while $0 stays the program.
std::vector<std::string> AtStep(const char* how, int at, const std::vector<std::string>& args,
                                const std::string& log)
{
    std::vector<std::string> shell{
        "-c",
        std::string("at=\"$1\" log=\"$2\" shim=\"$3\" && shift 3 && GAME_") + how +
            "_AT_STEP=\"$at\" GAME_STEP_LOG=\"$log\" "
            "ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" "
            "LD_PRELOAD=\"$shim\" exec \"$0\" \"$@\"",
        GAMEHOST_PROGRAM,
        std::to_string(at),
        log,
        KILL_AT_STEP,
        "--db",
        SampleDatabase()};
    shell.insert(shell.end(), args.begin(), args.end());
    return shell;
}

HostRun RunKilledAt(int at, const std::vector<std::string>& args, const std::string& log,
                    const std::string& scratch)
{
    return RunChild("/bin/sh", AtStep("KILL", at, args, log), scratch);
}

// Index of the first step the pattern matches as a whole; steps.size() when none does, so a
// missing step compares as coming after every step that was found.
size_t FirstStep(const std::vector<std::string>& steps, const std::string& pattern)
{
    const std::regex matching(pattern);
    for (size_t i = 0; i < steps.size(); ++i) {
        if (std::regex_match(steps[i], matching))
            return i;
    }
    return steps.size();
}

// Its seventy runs of the program make it a suite of its own.
TEST(LevelSaveKilled, AtAnyStepItLoadsTheOldHeroOrTheNewWholeAndLeavesNothingBeside)
{
    // Logs every step of a save over an old hero, checks their order, holds one run stopped just
    // after the rename to test the lock, then kills a run at each logged step in turn. Each time,
    // the next run must load either the old hero or the whole new one.
    TempDatabase scratch;
    scratch.WriteFile("two.route", kTwoSteps);
    const std::string root = scratch.GetRoot();
    const std::string still = StillRoute(scratch);
    const std::string old = root + "/old.sav";
    ASSERT_EQ(RunProgram({"--route", still, "--save", old}, root + "/0").status, 0);
    const std::string hero = root + "/hero.sav";
    // restart rebuilds the kill folder with only the old save and its quest folder, so every run
    // starts from the same files and nothing a killed run left behind is carried into the next.
    const auto restart = [&] {
        std::filesystem::remove_all(root + "/kill");
        std::filesystem::create_directory(root + "/kill");
        std::filesystem::copy_file(old, root + "/kill/hero.sav");
        std::filesystem::copy(old + ".quests", root + "/kill/hero.sav.quests");
    };
    const std::string save = root + "/kill/hero.sav";
    const std::vector<std::string> play{"--load", save, "--route", root + "/two.route",
                                        "--save", save};
    restart();
    // At step 0 nothing is killed: the run finishes with status 0, and the log it writes supplies
    // the steps used below.
    ASSERT_EQ(RunKilledAt(0, play, root + "/steps", root + "/run").status, 0);
    std::vector<std::string> steps;
    std::istringstream logged(ReadBytes(root + "/steps"));
    for (std::string line; std::getline(logged, line);)
        steps.push_back(line);
    // Temporary names are the target's name with '.saving-' and six letters or digits added; named
    // is the index of the rename that puts the new save in place.
    const std::string beside = R"(\.saving-[A-Za-z0-9]{6})";
    const std::string quests = ".*/kill/hero\\.sav\\.quests" + beside;
    const size_t named =
        FirstStep(steps, "rename .*/kill/hero\\.sav" + beside + " .*/kill/hero\\.sav");
    ASSERT_LT(named, steps.size()) << ReadBytes(root + "/steps");
    // Each quest file is synced before the temporary quest folder, that folder before the kill
    // folder, the kill folder before the temporary save, and that before the rename. Every mkdir,
    // flock, fsetxattr, lock and link must also first happen before the rename; a step that never
    // happens counts as after it and fails.
    for (const std::string& file : QuestFileNames())
        EXPECT_LT(FirstStep(steps, "fsync " + quests + "/" + file),
                  FirstStep(steps, "fsync " + quests));
    EXPECT_LT(FirstStep(steps, "fsync " + quests), FirstStep(steps, "fsync .*/kill"));
    EXPECT_LT(FirstStep(steps, "fsync .*/kill"),
              FirstStep(steps, "fsync .*/kill/hero\\.sav" + beside));
    EXPECT_LT(FirstStep(steps, "fsync .*/kill/hero\\.sav" + beside), named);
    for (const char* step : {"mkdir ", "flock ", "fsetxattr ", "lock ", "link "})
        EXPECT_LT(FirstStep(steps, std::string(step) + ".*"), named) << step;

    restart();
    // The step count is one-based while named is a zero-based index, so named + 1 is the rename
    // itself and named + 2 stops the run just after the new save is in place, still holding its
    // lock.
    ChildProcess held("/bin/sh", AtStep("STOP", static_cast<int>(named) + 2, play, "/dev/null"),
                      root + "/held");
    const auto deadline = ChildProcess::Clock::now() + std::chrono::minutes(3);
    ASSERT_TRUE(held.WaitStopped(deadline)) << held.Errors();
    // While the run is held, a second run, and this process's own Load and Save, are refused for
    // that path with the lock file named; a different save in the same folder still goes through.
    const std::string holds = "another run is to save it (it holds '" + save + ".lock')";
    ExpectRefusal(RunProgram({"--route", still, "--save", save}, root + "/second"), 2,
                  "gamehost: --save '" + save + "': " + holds + "\n");
    Player program;
    PlayerSave programSave;
    std::string error;
    // A load for saving is refused while the lock is held, and the error carries the lock reason.
    EXPECT_FALSE(programSave.Load(program, save, error, true));
    const std::string refused = "save file '" + save + "' cannot be loaded for saving: " + holds +
                                "; no player was loaded from it";
    EXPECT_EQ(error, refused);
    const std::string failed = "the player could not be saved to '" + save + "': ";
    Player fresh;
    EXPECT_FALSE(programSave.Save(fresh, save, error));
    EXPECT_EQ(error, failed + holds + "; save once it is done, or under another name");
    const std::string other = root + "/kill/other.sav";
    EXPECT_EQ(RunProgram({"--route", still, "--save", other}, root + "/other").status, 0);
    // SIGCONT lets the held run finish and exit with status 0.
    held.Signal(SIGCONT);
    EXPECT_EQ(held.Wait(deadline), 0) << held.Errors();
    // The refused load is remembered beyond the PlayerSave that made it: a new PlayerSave still
    // refuses to save to this path after the held run is done.
    EXPECT_FALSE(PlayerSave().Save(fresh, save, error));
    EXPECT_EQ(error, failed + "its load was refused in this program (" + refused +
                         "); load it again once the run that holds it is done, or replace it " +
                         "on purpose (PlayerSave::Replace)");
    // The held run's save is whole, with two steps done, and only the two saves and their quest
    // folders remain, with no lock or temporary file.
    EXPECT_EQ(QuestLines(RunProgram({"--load", save, "--route", still}, root + "/next").out),
              "[0:00] quest resumed: 2 of 3 steps done\n");
    EXPECT_EQ(Listed(root + "/kill"), (std::vector<std::string>{"hero.sav", "hero.sav.quests",
                                                                "other.sav", "other.sav.quests"}));

    // Kills the run at each logged step in turn. Up to the rename itself the old hero, with no
    // step done, must load; from the step after it on, the new hero with two steps must load.
    // Either way the next run saves, nothing but the save and its folder stays, and nothing is
    // reported as kept beside it.
    for (size_t at = 1; at <= steps.size(); ++at) {
        SCOPED_TRACE(steps[at - 1]);
        restart();
        EXPECT_EQ(RunKilledAt(static_cast<int>(at), play, "/dev/null", root + "/run").status,
                  128 + SIGKILL);
        const HostRun next =
            RunProgram({"--load", save, "--route", still, "--save", save}, root + "/next");
        ASSERT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(QuestLines(next.out), at <= named + 1
                                            ? "[0:00] quest resumed: 0 of 3 steps done\n"
                                            : "[0:00] quest resumed: 2 of 3 steps done\n");
        EXPECT_EQ(Listed(root + "/kill"),
                  (std::vector<std::string>{"hero.sav", "hero.sav.quests"}));
        EXPECT_THAT(next.err, Not(HasSubstr("kept beside it")));
        EXPECT_EQ(SavedQuestFiles(save), QuestFileNames());
    }
}

// Damages one quest file of a still-route save per row and expects the load refused with a line
// naming the file and the fault, the save and the damaged file left alone, and no other save made.
// A file in the folder's place, too many quest files and too many bytes are refused the same way.
TEST(LevelPlay, AQuestStateThatIsNotWholeRefusesTheLoadAndWritesNothing)
{
    TempDatabase scratch;
    const std::string still = StillRoute(scratch);
    const std::string kept = scratch.GetRoot() + "/kept.sav";
    ASSERT_EQ(RunProgram({"--route", still, "--save", kept}, scratch.GetRoot() + "/0").status, 0);
    const std::string quest = QuestRepository::StateFileName(LevelPlay::kQuest);
    // Flips one bit of the middle byte, which breaks a digest but keeps the file's size.
    const auto flipped = [](std::string bytes) {
        bytes[bytes.size() / 2] ^= 0x04;
        return bytes;
    };
    // The expected message names the byte 15 before the file's end as where the digest starts;
    // that size is read from the undamaged file, and the bit flip does not change it.
    const auto digest = [&kept](const std::string& file) {
        return "is damaged: at byte " +
               std::to_string(ReadBytes(kept + ".quests/" + file).size() - 15) +
               ", its digest 'stateCrc' does not match the bytes before it";
    };
    const size_t tokens = ReadBytes(kept + ".quests/QuestTokens.dat").size();
    // Each row names the file, how it is damaged and the reason expected in the refusal, and a
    // null damage removes the file. The appended byte moves the token file's end, so the message
    // counts tokens + 1 bytes; route text in the quest file is caught at byte 0, where the
    // stream's mark belongs.
    const struct {
        std::string file;
        std::function<std::string(std::string)> damage;
        std::string told;
    } rows[] = {
        {quest, flipped, digest(quest)},
        {quest, nullptr, "does not exist"},
        {"QuestRepository.dat", nullptr, "does not exist"},
        {"QuestTokens.dat", [](std::string bytes) { return bytes + '\0'; },
         "is damaged: it ends at " + std::to_string(tokens + 1) +
             " bytes without its digest 'stateCrc'"},
        {"QuestTokens.dat", flipped, digest("QuestTokens.dat")},
        {quest, [](std::string) { return std::string("1 click 1,1\n"); },
         "is damaged: at byte 0, '1 cl' stands where the stream's mark 'GSTR' belongs"},
    };
    int run = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file + ' ' + row.told);
        const std::string save = scratch.GetRoot() + "/hero" + std::to_string(++run) + ".sav";
        std::filesystem::copy_file(kept, save);
        std::filesystem::copy(kept + ".quests", save + ".quests");
        const std::string path = save + ".quests/" + row.file;
        // WriteFile takes a path under the scratch root, so the root and its slash are cut off.
        if (row.damage)
            scratch.WriteFile(path.substr(scratch.GetRoot().size() + 1),
                              row.damage(ReadBytes(path)));
        else
            std::filesystem::remove(path);
        const std::string damaged = row.damage ? ReadBytes(path) : "";
        const std::string other = scratch.GetRoot() + "/other.sav";
        // The first row saves to another path, showing that a refused load writes no new save at
        // all; the later rows would save over themselves.
        ExpectRefusal(
            RunProgram({"--load", save, "--route", still, "--save", run == 1 ? other : save},
                       scratch.GetRoot() + "/run"),
            2,
            "gamehost: quest state file '" + path + "' " + row.told +
                "; no player was loaded from it\n");
        EXPECT_EQ(ReadBytes(save), ReadBytes(kept));
        EXPECT_EQ(row.damage ? ReadBytes(path) : "", damaged);
        // A removed file leaves one quest file fewer, and the refused run does not recreate it.
        EXPECT_EQ(SavedQuestFiles(save).size(), QuestFileNames().size() - (row.damage ? 0 : 1));
        EXPECT_FALSE(std::filesystem::exists(other));
        EXPECT_FALSE(std::filesystem::exists(other + ".quests"));
    }

    // A plain file where the quest folder belongs is refused on load, and a new save to that path
    // fails without changing either file.
    const std::string blocked = scratch.GetRoot() + "/blocked.sav";
    std::filesystem::copy_file(kept, blocked);
    scratch.WriteFile("blocked.sav.quests", "not a folder");
    ExpectRefusal(RunProgram({"--load", blocked, "--route", still}, scratch.GetRoot() + "/run"), 2,
                  "gamehost: quest state '" + blocked + ".quests' beside save file '" + blocked +
                      "' is not a folder; no player was loaded from it\n");
    const HostRun into =
        RunProgram({"--route", still, "--save", blocked}, scratch.GetRoot() + "/run");
    EXPECT_EQ(into.status, 2);
    EXPECT_THAT(into.err,
                StartsWith("gamehost: --save '" + blocked + "' (" + blocked + ".quests): "));
    EXPECT_EQ(ReadBytes(blocked), ReadBytes(kept));
    EXPECT_EQ(ReadBytes(blocked + ".quests"), "not a folder");

    // kMaxQuests extra '.que' files on top of the quest's own put the folder over its limit, which
    // the message gives as 256.
    const std::string crowded = scratch.GetRoot() + "/crowded.sav";
    std::filesystem::copy_file(kept, crowded);
    std::filesystem::copy(kept + ".quests", crowded + ".quests");
    for (size_t i = 0; i < QuestRepository::kMaxQuests; ++i)
        scratch.WriteFile("crowded.sav.quests/" + std::to_string(i) + ".que", "");
    ExpectRefusal(RunProgram({"--load", crowded, "--route", still}, scratch.GetRoot() + "/run"), 2,
                  "gamehost: quest state '" + crowded +
                      ".quests' holds more than 256 quests' files; no player was loaded from it\n");
    // Two files of kMaxFileBytes / 2 + 1 bytes each together pass kMaxFileBytes by two bytes,
    // before the quest's own files are even counted.
    const std::string large = scratch.GetRoot() + "/large.sav";
    std::filesystem::copy_file(kept, large);
    std::filesystem::copy(kept + ".quests", large + ".quests");
    for (const char* file : {"/large.sav.quests/a.que", "/large.sav.quests/b.que"}) {
        scratch.WriteFile(std::string(file).substr(1), "");
        std::filesystem::resize_file(scratch.GetRoot() + file, IOStreamRead::kMaxFileBytes / 2 + 1);
    }
    ExpectRefusal(RunProgram({"--load", large, "--route", still}, scratch.GetRoot() + "/run"), 2,
                  "gamehost: quest state '" + large + ".quests' holds more than " +
                      std::to_string(IOStreamRead::kMaxFileBytes) +
                      " bytes; no player was loaded from it\n");
}

// Rewrites the quest file as an older one would be, with another design checksum and no stateCrc
// digest, and unmarks the save to match. The run must start the quest afresh and rewrite the file,
// and a later load must resume with no step done.
TEST(LevelPlay, AQuestStateKeptForAnotherVersionOfTheQuestStartsItAfresh)
{
    TempDatabase scratch;
    const std::string still = StillRoute(scratch);
    const std::string save = scratch.GetRoot() + "/hero.sav";
    ASSERT_EQ(RunProgram({"--route", still, "--save", save}, scratch.GetRoot() + "/0").status, 0);
    const std::string path = save + ".quests/" + QuestRepository::StateFileName(LevelPlay::kQuest);
    const std::string bytes = ReadBytes(path);
    std::string text;
    // Describe turns the binary stream into text, which is edited and then turned back into bytes
    // with ParseText.
    ASSERT_TRUE(IOStreamRead::Describe(std::vector<uint8_t>(bytes.begin(), bytes.end()), text));
    // Written as a file from before digests were kept, whose design checksum is another.
    const std::regex checksum("uint crcFile = [0-9]+\n");
    ASSERT_TRUE(std::regex_search(text, checksum)) << text;
    text = std::regex_replace(text, checksum, "uint crcFile = 7\n");
    // Everything from the digest on is cut off, as a file without digests would end.
    text = text.substr(0, text.rfind("uint stateCrc = "));
    std::vector<uint8_t> older;
    ASSERT_TRUE(IOStreamRead::ParseText(text, older));
    scratch.WriteFile(path.substr(scratch.GetRoot().size() + 1),
                      std::string(older.begin(), older.end()));
    // So is the save: its mark would tell another state than the one beside it.
    scratch.WriteFile("hero.sav", Unmarked(ReadBytes(save)));
    const HostRun run =
        RunProgram({"--load", save, "--route", still, "--save", save}, scratch.GetRoot() + "/1");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(QuestLines(run.out),
              "[0:00] quest state of quests/village.qst was saved for another version of it: "
              "the quest starts afresh\n"
              "[0:00] quest taken: 3 steps\n");
    // The quest file has been rewritten, so it no longer holds the older bytes.
    EXPECT_NE(ReadBytes(path), std::string(older.begin(), older.end()));
    EXPECT_EQ(
        QuestLines(RunProgram({"--load", save, "--route", still}, scratch.GetRoot() + "/2").out),
        "[0:00] quest resumed: 0 of 3 steps done\n");
}

// Leaves the hero standing while --verbose prints where each character is at each sampled time,
// then checks that five villagers and animals each wander more than 5 metres and that the herder
// stays near the herd deer.
TEST(LevelPlay, TheVillagesPeopleWalkTheirPointsAndTheHerdKeepsTogether)
{
    TempDatabase scratch;
    scratch.WriteFile("stand.route", "5400 click 0,0\n");
    const HostRun run =
        RunProgram({"--seed", "1", "--verbose", "--route", scratch.GetRoot() + "/stand.route"},
                   scratch.GetRoot() + "/run");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("[0:00] VillageElder at (6.00, 0.00, 3.00) Idle\n"));
    std::map<std::string, std::vector<std::pair<int, Vec3>>> places;
    // Captures minutes, seconds, name, then x, y and z; the time is stored in places as seconds.
    const std::regex line(
        R"(\[(\d+):(\d\d)\] (Townsman2?|HerdDeer|GrazingDeer|Herder) at \(([-.\d]+), )"
        R"(([-.\d]+), ([-.\d]+)\) \w+\n)");
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), line), end; it != end; ++it) {
        const std::smatch& m = *it;
        places[m[3]].emplace_back(std::stoi(m[1]) * 60 + std::stoi(m[2]),
                                  Vec3(std::stof(m[4]), std::stof(m[5]), std::stof(m[6])));
    }
    // Distance on the ground plane: y, the height, is left out.
    const auto apart = [](const Vec3& one, const Vec3& other) {
        return std::hypot(one.x - other.x, one.z - other.z);
    };
    // Five names with 183 samples each, so the herder's and the deer's samples can be paired by
    // index below.
    ASSERT_EQ(places.size(), 5u) << run.out;
    for (const auto& [name, seen] : places) {
        SCOPED_TRACE(name);
        ASSERT_EQ(seen.size(), 183u);
        float farthest = 0;
        for (const auto& [second, at] : seen)
            farthest = std::max(farthest, apart(at, seen.front().second));
        EXPECT_GT(farthest, 5.0f);
    }
    // He decides anew only as each animation ends, so he lags a few metres at times.
    const auto& herder = places["Herder"];
    const auto& deer = places["HerdDeer"];
    float widest = 0;
    float sum = 0;
    for (size_t i = 0; i < herder.size(); ++i) {
        widest = std::max(widest, apart(herder[i].second, deer[i].second));
        sum += apart(herder[i].second, deer[i].second);
    }
    // No paired sample is 8 metres or more apart, and the mean distance is under 4.5 metres.
    EXPECT_LT(widest, 8.0f);
    EXPECT_LT(sum / static_cast<float>(herder.size()), 4.5f);
}

// Builds a small shop level with a start, a merchant and found items, loots them, then sells and
// buys at the merchant and once at the start. Each trade line must appear once, and the traded
// items must be gone from the saved hero.
TEST(LevelPlay, ASaleTakesTheItemAndPaysOnceAndSellingNothingSaysWhy)
{
    // Potion row: one potion sells for 12, four more sells find nothing, and the start keeps no
    // market. Axe row: four axes at 30 each give 120, a bought axe costs 88 and leaves 32, and it
    // sells back for 88, making 120 again; the last two sells find nothing, and sold counts the
    // five sales.
    const struct {
        const char* record;
        int found;
        const char* trades;
        std::vector<std::string> lines;
        size_t sold, nothing;
        const char* gold;
    } rows[] = {
        {"Records/Items/Potions/HealthPotion.dbr",
         1,
         "400 sell @Merchant\n401 sell @Merchant\n402 sell @Merchant\n403 sell @Merchant\n"
         "404 sell @Merchant\n405 sell @Start\n",
         {"] trade: sold HealthPotion for 12 gold, 12 left\n",
          "] trade: sold nothing, Start keeps no market\n"},
         1,
         4,
         "  hero: level 1, experience 0, gold 12\n"},
        // Four axes found pay for one bought, which sells back at its price once.
        {"Records/Items/Market/BronzeAxe.dbr",
         4,
         "400 sell @Merchant\n401 sell @Merchant\n402 sell @Merchant\n403 sell @Merchant\n"
         "404 buy @Merchant\n405 sell @Merchant\n406 sell @Merchant\n407 sell @Merchant\n",
         {"] trade: sold BronzeAxe for 30 gold, 120 left\n",
          "] trade: bought BronzeAxe for 88 gold, 32 left\n",
          "] trade: sold BronzeAxe for 88 gold, 120 left\n"},
         5,
         2,
         "  hero: level 1, experience 0, gold 120\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.record);
        std::string level = "region 1 0 0 0 -20 -10 -20 20 10 20\n"
                            "Records/Level/Start.dbr 1 0 0 0 90 - -\n"
                            "Records/Creatures/Npc/Townsfolk/Merchant.dbr 1 4 0 0 0 - -\n";
        std::string route;
        // Found items sit at x 1 or -1 by parity, and at z 2 for the first two and -2 after,
        // giving four places around the start. Loot is clicked at 1, 61, 121 and 181, before the
        // merchant click at 240.
        for (int i = 0; i < row.found; ++i) {
            level += std::string(row.record) + " 1 " + (i % 2 == 0 ? "1" : "-1") + " 0 " +
                     (i < 2 ? "2" : "-2") + " 0 - -\n";
            route += std::to_string(1 + 60 * i) + " click @Loot\n";
        }
        TempDatabase scratch;
        scratch.WriteFile("Shop.lvl", level);
        scratch.WriteFile("Shop.route", route + "240 click @Merchant\n" + row.trades);
        const std::string save = scratch.GetRoot() + "/shop.sav";
        const HostRun run = RunSample({"--level", scratch.GetRoot() + "/Shop.lvl", "--save", save});
        ASSERT_EQ(run.status, 0) << run.err;
        for (const std::string& line : row.lines)
            EXPECT_EQ(Occurrences(run.out, line), 1u) << line << run.out;
        const std::string record = row.record;
        // The record's file name without folder or extension, as the trade lines show it.
        const std::string name =
            record.substr(record.rfind('/') + 1, record.rfind('.') - record.rfind('/') - 1);
        EXPECT_EQ(Occurrences(run.out, "] trade: sold " + name + " for "), row.sold) << run.out;
        EXPECT_EQ(
            Occurrences(run.out, "] trade: sold nothing, the hero holds nothing Merchant buys\n"),
            row.nothing)
            << run.out;
        EXPECT_THAT(run.out, HasSubstr(row.gold));
        const SavedHero hero = ReadSavedHero(save);
        EXPECT_EQ((hero.bag + hero.equipment).find(row.record), std::string::npos)
            << hero.bag << hero.equipment;
    }
}

// Each broken level or route row must be refused with status 2, nothing on stdout and one stderr
// line. Then a cut or empty quest file, a quest naming an unknown class or record, and a missing
// level must be refused the same way, server role included.
TEST(LevelPlay, ABrokenLevelOrRouteRefusesTheSessionInOneLine)
{
    SampleCopy copy;
    copy.folder.WriteFile("Levels/Broken.route", "1 click 0,0\n");
    const std::string region = "region 1 0 0 0 -5 -5 -5 5 5 5\n";
    const std::string broken = "gamehost: Levels/Broken.lvl";
    // The first row puts a torch in region 2, which its level lacks; for it and for the route row
    // only the location prefix of the message is checked.
    const struct {
        std::string file, text, err;
    } rows[] = {
        {"Levels/Broken.lvl", region + "Records/Level/Torch.dbr 2 0 0 0 0\n", broken + ":2: "},
        {"Levels/Broken.lvl", region + "Records/Level/Nothing.dbr 1 0 0 0 0\n",
         broken + ":2: 'Records/Level/Nothing.dbr' makes no entity\n"},
        {"Levels/Broken.lvl", region + "Records/Game/GameEngine.dbr 1 0 0 0 0\n",
         broken + ":2: 'Records/Game/GameEngine.dbr' makes no entity\n"},
        {"Levels/Broken.lvl", "",
         broken + ": the level names no region 1, where the hero starts\n"},
        {"Levels/Village.route", "1 click @VillageElder\n5 click @Cyclops\n",
         "gamehost: route '" + copy.folder.GetRoot() + "/Levels/Village.route' line 2: "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        copy.folder.WriteFile(row.file, row.text);
        const HostRun run =
            copy.Run(row.file.ends_with(".lvl") ? std::vector<std::string>{"--level", row.file}
                                                : std::vector<std::string>{});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Told once: the engine's log line behind the refusal is not printed besides it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("gamehost: ", 0), 0u) << run.err;
        EXPECT_THAT(run.err, HasSubstr(row.err));
    }

    const std::string route = "Levels/Village.route";
    copy.folder.WriteFile(route, ReadBytes(SampleDatabase() + "/" + route));
    const std::string quest = ReadBytes(SampleDatabase() + "/" + LevelPlay::kQuest);
    // The quest file is first cut just before its title line, leaving a block open, then cut to
    // nothing.
    for (const auto& [kept, why] :
         {std::pair(quest.find("  string title"),
                    ": it ends at line 1, inside the block opened at line 1"),
          std::pair(size_t(0), ": it is empty")}) {
        copy.folder.WriteFile(LevelPlay::kQuest, quest.substr(0, kept));
        ExpectRefusal(copy.Run({}), 2,
                      "gamehost: quest file 'Quests/Village.qst' is damaged" + std::string(why) +
                          "\n");
    }
    // Each fault changes one name in the quest text; the second puts control bytes into a class
    // name, which the message must show escaped.
    const struct {
        std::string was, is, err;
    } faults[] = {
        {"Condition_KillCreature", "Condition_KilCreature",
         "a trigger class the game does not have, 'Condition_KilCreature'"},
        {"Action_GiveMoney", "Action_Give\x1b]0;Mony",
         "a trigger class the game does not have, "
         "'Action_Give\\x1b]0;Mony'"},
        {"RaidChieftain.dbr", "RaidChieftainX.dbr",
         "a record the database lacks, 'Records/Creatures/Monster/Village/RaidChieftainX.dbr'"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.is);
        std::string damaged = quest;
        damaged.replace(damaged.find(fault.was), fault.was.size(), fault.is);
        copy.folder.WriteFile(LevelPlay::kQuest, damaged);
        const std::string line =
            "gamehost: quest file 'Quests/Village.qst' is damaged: it names " + fault.err + "\n";
        ExpectRefusal(copy.Run({}), 2, line);
        // A server refuses it before it listens: no client could ever have come.
        ExpectRefusal(copy.Run({"--role", "server", "--port", "0"}), 2, line);
    }
    copy.folder.WriteFile(LevelPlay::kQuest, quest);

    // With the level removed, a run that loads, saves and maps is refused with the options that
    // needed the level listed, and no save file appears.
    std::filesystem::remove(copy.folder.GetRoot() + "/" + LevelPlay::kLevel);
    TempDatabase scratch;
    const std::string save = scratch.GetRoot() + "/out.sav";
    ExpectRefusal(copy.Run({"--load", "/nonexistent.sav", "--save", save, "--map", save + ".svg",
                            "--difficulty", "0"}),
                  2,
                  "gamehost: database '" + copy.folder.GetRoot() +
                      "' has no level 'Levels/Village.lvl' to play with --load, --save, "
                      "--map, --difficulty\n");
    EXPECT_FALSE(std::filesystem::exists(save));
    ExpectRefusal(copy.Run({"--role", "server", "--port", "0"}), 2,
                  "gamehost: database '" + copy.folder.GetRoot() +
                      "' has no level 'Levels/Village.lvl' for a network session "
                      "(--scenario pack plays one without it)\n");
}

// Parses two identical records, one whose default name the second would take, and one with
// control, markup and invalid bytes, under bounds near the float limit. The second Elder skips
// Elder2, which a later entity takes, and becomes Elder3. The map must stay well formed, print no
// infinity, and show the odd name escaped with its invalid bytes replaced by U+FFFD.
TEST(LevelMap, EveryEntityHasANameOfItsOwnAndAnyNameOrBoundIsDrawnWellFormed)
{
    LevelFile level;
    std::string error;
    ASSERT_TRUE(
        LevelFile::Parse("region 1 0 0 0 -3e38 -1 -3e38 3e38 1 3e38\nR/Elder.dbr 1 0 0 0 0\n"
                         "R/Elder.dbr 1 0 0 0 0\nR/Elder2.dbr 1 0 0 0 0\n"
                         "R/Odd\x01<&\xff.dbr 1 0 0 0 0\n",
                         "odd.lvl", level, error))
        << error;
    const std::vector<std::string> names = LevelPlay::EntityNames(level);
    EXPECT_EQ(names, (std::vector<std::string>{"Elder", "Elder3", "Elder2", "Odd\x01<&\xff"}));
    LevelMap map;
    map.SetLevel(level, {0, 0, 0, 0}, names);
    std::ostringstream svg;
    map.Write(svg);
    EXPECT_FALSE(ElementsIfWellFormed(svg.str()).empty()) << svg.str();
    EXPECT_THAT(svg.str(), Not(HasSubstr("inf")));
    EXPECT_THAT(svg.str(), HasSubstr(">Odd\uFFFD&lt;&amp;\uFFFD</text>"));
}

// Region 2 sits 2000 along x, so the jackal at -30, -40 in it is drawn at 1970, -40 and its
// outline at 1950; the map's y is the level's z.
TEST(LevelMap, EachRegionsCharactersAreDrawnInsideItsOutline)
{
    TempDatabase scratch;
    const std::string jackal = "Records/Creatures/Monster/Jackalman/JackalmanWarrior.dbr";
    scratch.WriteFile("Two.lvl", "region 1 0 0 0 -50 -5 -50 50 5 50\n"
                                 "region 2 2000 0 0 -50 -5 -50 50 5 50\n" +
                                     jackal + " 1 10 0 20 0\n" + jackal + " 2 -30 0 -40 0\n");
    scratch.WriteFile("Two.route", "");
    const std::string map = scratch.GetRoot() + "/two.svg";
    const HostRun run = RunSample({"--level", scratch.GetRoot() + "/Two.lvl", "--map", map});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = ReadBytes(map);
    for (const char* drawn :
         {"<rect class=\"region\" x=\"-50.0\" y=\"-50.0\" width=\"100.0\" height=\"100.0\"",
          "<rect class=\"region\" x=\"1950.0\" y=\"-50.0\" width=\"100.0\" height=\"100.0\"",
          "<circle class=\"entity\" cx=\"10.0\" cy=\"20.0\"",
          "<circle class=\"entity\" cx=\"1970.0\" cy=\"-40.0\""}) {
        EXPECT_THAT(svg, HasSubstr(drawn)) << drawn << '\n';
    }
}

// Root reads every folder, so as root the program runs as nobody.
TEST(LevelPlay, ASaveIntoAFolderThatCannotBeSyncedIsRefusedAndLeavesTheOldFile)
{
    // As root the program is started through setpriv as uid and gid 65534 with no extra groups;
    // the test is skipped when WhyNotAsNobody gives a reason that cannot be done.
    const std::string setpriv = "/usr/bin/setpriv";
    if (const std::string why = geteuid() == 0 ? WhyNotAsNobody(GAMEHOST_PROGRAM) : "";
        !why.empty())
        GTEST_SKIP() << "root reads every folder, and " << why;
    SampleCopy copy;
    copy.folder.WriteFile("Tiny.lvl", "region 1 0 0 0 -5 -5 -5 5 5 5\n");
    copy.folder.WriteFile("Tiny.route", "");
    TempDatabase scratch;
    const std::string folder = scratch.GetRoot() + "/hidden";
    scratch.WriteFile("hidden/old", "the last run's file");
    // Writable by whoever runs, so that the folder is what stops it.
    chmod((folder + "/old").c_str(), 0666);
    // Both --save and --map must be refused with the option named, and the old file must keep its
    // text.
    for (const char* option : {"--save", "--map"}) {
        std::vector<std::string> args{"--db", copy.folder.GetRoot(), "--level", "Tiny.lvl",
                                      option, folder + "/old"};
        std::string program = GAMEHOST_PROGRAM;
        if (geteuid() == 0) {
            args.insert(args.begin(),
                        {"--reuid=65534", "--regid=65534", "--clear-groups", program});
            program = setpriv;
        }
        // With mode 0333 the folder can be written and entered but not read, so it cannot be
        // opened to sync; the mode is restored right after the run so the old file can be read
        // back.
        chmod(folder.c_str(), 0333);
        const HostRun run = RunChild(program, args, copy.folder.GetRoot() + "/run");
        chmod(folder.c_str(), 0755);
        ExpectRefusal(run, 2,
                      "gamehost: " + std::string(option) + " '" + folder +
                          "/old': its folder cannot be opened to sync the file "
                          "(Permission denied); the file there is as it was\n");
        EXPECT_EQ(ReadBytes(folder + "/old"), "the last run's file");
    }
}

// Else it would run at the hero and turn back, told at every turn.
TEST(LevelPlay, AMonsterWithoutItsDefaultAttackStandsIdleAndSaysSoOnce)
{
    // The default attack record is made empty in one pass and removed in the other. Either way the
    // jackal must stay idle, the run must end at the same frame, and the invalid-skill message
    // must be logged exactly once with neither of the follow-on messages.
    const std::string attack = "Records/Skills/Default/DefaultWeaponAttack.dbr";
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "empty");
        SampleCopy copy;
        if (missing)
            std::filesystem::remove(copy.folder.GetRoot() + "/" + attack);
        else
            copy.folder.WriteFile(attack, "");
        copy.folder.WriteFile("Den.lvl", "region 1 0 0 0 -20 -10 -20 20 10 20\n"
                                         "Records/Level/Start.dbr 1 0 0 0 90\n"
                                         "Records/Creatures/Monster/Village/PackJackal.dbr 1 4 0 "
                                         "0 0\n");
        copy.folder.WriteFile("Den.route", "150 click 1,0\n");
        const HostRun run = copy.Run({"--level", "Den.lvl"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.out, HasSubstr("summary: 0:06 of game time in 211 frames"));
        const std::string told = "ControllerMonster::ChooseBestSkill picked an invalid skill for "
                                 "Records/Creatures/Monster/Village/PackJackal.dbr";
        EXPECT_EQ(Occurrences(run.err, told), 1u) << run.err;
        EXPECT_THAT(run.err, Not(HasSubstr("invalid skill used")));
        EXPECT_THAT(run.err, Not(HasSubstr("switches state without end")));
    }
}

// A record folder and file whose names hold terminal escape sequences must appear escaped in the
// verbose order line, with no raw escape byte on stdout; an entity whose name would be Hero is
// refused, with its path shown escaped.
TEST(LevelPlay, ARecordNameWithControlBytesIsShownEscapedInTheLevelsLines)
{
    SampleCopy copy;
    const std::string folder = "Records/\x1b[2J\x1b]0;owned\x07/";
    const std::string shown = "Records/\\x1b[2J\\x1b]0;owned\\x07/";
    copy.folder.WriteFile(folder + "Jackal\x1b[31m.dbr",
                          ReadBytes(SampleDatabase() + "/Records/Creatures/Monster/Village/"
                                                       "PackJackal.dbr"));
    const std::string start = "region 1 0 0 0 -20 -10 -20 20 10 20\n"
                              "Records/Level/Start.dbr 1 0 0 0 90\n";
    copy.folder.WriteFile("Den.lvl", start + folder + "Jackal\x1b[31m.dbr 1 4 0 0 0\n");
    copy.folder.WriteFile("Den.route", "1 click @Jackal\x1b[31m\n");
    const HostRun run = copy.Run({"--level", "Den.lvl", "--verbose"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("] order click on Jackal\\x1b[31m -> "));
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;

    copy.folder.WriteFile("Den.lvl", start + folder + "Hero.dbr 1 4 0 0 0\n");
    ExpectRefusal(copy.Run({"--level", "Den.lvl"}), 2,
                  "gamehost: Den.lvl:3: the entity '" + shown +
                      "Hero.dbr' would be called 'Hero', the name a route keeps for the hero\n");
}

// Forty lines of 256 torches each make 10,280 entities; thirty-eight stay inside.
TEST(LevelPlay, SpawnPoolMembersCountAgainstTheLevelsEntityLimit)
{
    // Each proxy line draws from one pool whose spawn count is fixed at 256 torches.
    SampleCopy copy;
    copy.folder.WriteFile("Records/Level/Heap.dbr",
                          "spawnMin = 256\nspawnMax = 256\nname1 = Records/Level/Torch.dbr\n"
                          "weight1 = 1\nlimit1 = 256\n");
    copy.folder.WriteFile("Records/Level/HeapProxy.dbr",
                          "Class = Proxy\npool1 = Records/Level/Heap.dbr\nweight1 = 1\n"
                          "difficultyEquationFile = Records/Level/Spawn/Equations.dbr\n"
                          "difficultyLimitsFile = Records/Level/Spawn/Limits.dbr\n");
    for (const int lines : {40, 38}) {
        std::string level = "region 1 0 0 0 -50 -10 -50 50 10 50\n";
        for (int line = 0; line < lines; ++line)
            level += "Records/Level/HeapProxy.dbr 1 " + std::to_string(line) + " 0 0 0\n";
        copy.folder.WriteFile("Heap.lvl", level);
        copy.folder.WriteFile("Heap.route", "");
        const HostRun run = copy.Run({"--level", "Heap.lvl"});
        if (lines == 40) {
            ExpectFailure(run, 2,
                          "gamehost: Heap.lvl:40: the level makes more than 10000 entities, its "
                          "spawn pools' members counted\n");
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_THAT(run.out, StartsWith("level Heap.lvl, seed 1, difficulty 0: 38 entities"));
        }
    }
}

// The relative route path is looked up in the database, not beside the level outside it; the error
// naming a line of the database's Village.route shows which file was read.
TEST(LevelPlay, ARouteNotAFileIsOneInTheDatabase)
{
    TempDatabase outside;
    outside.WriteFile("Small.lvl",
                      "region 1 0 0 0 -5 -5 -5 5 5 5\nRecords/Level/Torch.dbr 1 0 0 0 0\n");
    const std::string route = "route '" + SampleDatabase() + "/Levels/Village.route' line ";
    EXPECT_NE(
        RunSample({"--level", outside.GetRoot() + "/Small.lvl", "--route", "Levels/Village.route"})
            .err.find(route),
        std::string::npos);
}

TEST(LevelMap, AMapThatCannotBeWrittenWholeLeavesTheOldOne)
{
    TempDatabase folder;
    folder.WriteFile("village.svg", "<svg>the last run's map</svg>\n");
    // The file size limit drops to 64 bytes for this process, so the map write fails. SIGXFSZ,
    // whose default action ends the process when the limit is passed, is ignored so the write
    // reports 'File too large' instead. Both are restored before any check, so a failing check
    // cannot leave them set.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit full{64, before.rlim_max};
    signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    std::string error;
    const bool written = LevelMap().WriteFile(folder.GetRoot() + "/village.svg", error);
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "cannot be written: File too large");
    EXPECT_EQ(ReadBytes(folder.GetRoot() + "/village.svg"), "<svg>the last run's map</svg>\n");
}

// Surrounds the start with forty shore crabs and a jackal beside the hero, or with sixty-four
// jackals, and lets the hero stand. At 0:02 his life must be below 300, which the test takes as
// the sign that a monster beside him has struck him.
TEST(LevelPlay, ACrowdAboutTheHeroNeverHidesHimFromTheMonsterBesideHim)
{
    const std::string start = "region 1 0 0 0 -30 -10 -30 30 10 30\n"
                              "Records/Level/Start.dbr 1 0 0 0 90\n";
    const std::string jackal = "Records/Creatures/Monster/Village/PackJackal.dbr 1 ";
    std::ostringstream crabs;
    // Crabs fill a grid seven wide at half-metre offsets: i = 9 stands at x 2.5, z 1.5.
    for (int i = 0; i < 40; ++i)
        crabs << "Records/Creatures/Monster/Town/ShoreCrab.dbr 1 " << i % 7 << ".5 0 " << i / 7
              << ".5 0\n";
    crabs << jackal << "2.1 0 0 270\n";
    std::ostringstream pack;
    // Jackals fill an eight by eight grid, 0.8 apart in x from 1 and 0.9 apart in z from 0.5: i =
    // 9 stands at x 1.8, z 1.4, facing 270.
    for (int i = 0; i < 64; ++i)
        pack << jackal << 1 + i % 8 * 0.8 << " 0 " << 0.5 + i / 8 * 0.9 << " 270\n";
    for (const std::string& crowd : {crabs.str(), pack.str()}) {
        SampleCopy copy;
        copy.folder.WriteFile("Den.lvl", start + crowd);
        copy.folder.WriteFile("Den.route", "60 release\n");
        const HostRun run = copy.Run({"--level", "Den.lvl", "--verbose"});
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string line = "[0:02] hero at (0.00, 0.00, 0.00) Idle, life ";
        const size_t at = run.out.find(line);
        ASSERT_NE(at, std::string::npos) << run.out;
        EXPECT_LT(std::stof(run.out.substr(at + line.size())), 300.0f) << run.out;
    }
}

// Adds a second region, offset 1000 along z, ahead of the village level and puts nine jackals in
// it along x from 0 to 160; the village route must still complete the quest.
TEST(LevelPlay, ASecondRegionNeverHidesTheFirstOnesFoes)
{
    SampleCopy copy;
    std::ostringstream level;
    level << "region 2 0 0 1000 -30 -10 -40 170 10 40\n"
          << ReadBytes(SampleDatabase() + "/Levels/Village.lvl");
    for (int x = 0; x <= 160; x += 20)
        level << "Records/Creatures/Monster/Village/PackJackal.dbr 2 " << x << " 0 0 0\n";
    copy.folder.WriteFile("Apart.lvl", level.str());
    copy.folder.WriteFile("Apart.route", ReadBytes(SampleDatabase() + "/Levels/Village.route"));
    const HostRun run = copy.Run({"--level", "Apart.lvl"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("quest: complete, boss defeated"));
}

} // namespace
} // namespace GAME::Test
