/*
 * Tests dialog lines, dialog packs and conversations on an engine fixture with a writable record
 * database. A dialog line is driven by Speak and then by Update with elapsed milliseconds, and its
 * completion callback values are counted. Pack tests write a record, spawn a pack from it and talk
 * through it with a seeded random source. Conversation tests play a record of numbered tags and
 * speakers against two actor ids and move NPCs between the manager's free and busy lists,
 * destroying every singleton at tear-down so the manager starts fresh.
 */
#include "quests/Dialog.h"

#include "engine/EventManager.h"
#include "engine/ObjectManager.h"
#include "engine/SingletonManager.h"
#include "engine/SoundManager.h"
#include "engine/VoidCallbackFunctor.h"
#include "engine/WorldVec3.h"
#include "game/GameEngine.h"
#include "quests/Conversation.h"
#include "quests/MerchantDialogPak.h"
#include "quests/NpcConversationManager.h"
#include "quests/NpcDialogPak.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HeardEvents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace GAME {
namespace {

class DialogTest : public GAME::Test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Tests set file lengths on the sound manager, so each test starts from a reset one.
        SoundManager::Instance().Reset();
    }

    // A pak made from its record; a record that fails to load fails the test and gives an
    // empty pak, so that the test goes on without a null.
    template <typename Pak> std::unique_ptr<Pak> SpawnFrom(std::initializer_list<std::string> lines)
    {
        database.WriteRecord("Records/Dialog/Test.dbr", lines);
        std::unique_ptr<Pak> pak(Pak::Spawn("Records/Dialog/Test.dbr"));
        if (!pak) {
            ADD_FAILURE() << "the pak record did not load";
            pak.reset(Pak::Spawn());
        }
        return pak;
    }

    std::vector<int> calls;
    // Records each completion value in order; a completed line reports 0.
    VoidCallbackFunctor callback{[this](int value) { calls.push_back(value); }};
};

TEST_F(DialogTest, SilentLineStaysUpFiveSecondsEachTimeItIsSaid)
{
    Dialog line;
    line.SetTextTag("tagHello");
    // A sound of unknown length is shown as a silent line too.
    line.SetAudioFile("Sounds/unknown.wav");
    // Two rounds show that a repeated Speak restarts the full five seconds: the callback fires
    // once, at 5000 ms, and the extra 1000 ms adds nothing.
    for (size_t round = 1; round <= 2; ++round) {
        line.Speak(&callback);
        EXPECT_FALSE(line.IsSpeaking());
        EXPECT_TRUE(line.HasBeenPlayed());
        // At 4999 ms the line is still up; the next 1 ms reaches 5000 and completes it.
        line.Update(4999);
        EXPECT_EQ(calls.size(), round - 1);
        line.Update(1);
        line.Update(1000);
        EXPECT_EQ(calls, std::vector<int>(round, 0));
    }
}

TEST_F(DialogTest, SpokenLineCompletesWhenItsSoundEndsOrAtOnceWhenStopped)
{
    SoundManager& sounds = SoundManager::Instance();
    sounds.SetFileLength("Sounds/hello.wav", 1200);
    Dialog line;
    line.SetAudioFile("Sounds/hello.wav");
    line.Speak(&callback);
    ASSERT_TRUE(line.IsSpeaking());
    EXPECT_EQ(line.GetPlaybackTime(), 1200);
    line.Speak(&callback); // nothing while speaking

    // The sound manager and the line advance together; at 1199 of 1200 ms the sound is still
    // playing.
    sounds.Update(1199);
    line.Update(1199);
    EXPECT_TRUE(calls.empty());
    sounds.Update(1);
    line.Update(1);
    EXPECT_FALSE(line.IsSpeaking());
    EXPECT_EQ(calls, std::vector<int>{0});

    line.Speak(&callback);
    ASSERT_TRUE(line.IsSpeaking());
    // Stop completes the line at once, so the callback count reaches two with no update.
    line.Stop();
    EXPECT_FALSE(line.IsSpeaking());
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(DialogTest, AMissingPakRecordIsNoPakAndMerchantLinesTakeTheirNumberedSlot)
{
    EXPECT_EQ(NpcDialogPak::Spawn("Records/Dialog/Missing.dbr"), nullptr);
    EXPECT_EQ(MerchantDialogPak::Spawn("Records/Dialog/Missing.dbr"), nullptr);
    // Numbered keys are 1-based: longDialogTextTag2 fills slot 1, slot 0 stays empty, and an index
    // with no key gives null.
    auto pak = SpawnFrom<MerchantDialogPak>(
        {"longDialogTextTag2 = tagLong2", "goodbyeDialogTextTag1 = tagBye1"});
    EXPECT_EQ(pak->GetLongDialog(0), nullptr);
    EXPECT_EQ(pak->GetLongDialog(1)->GetTextTag(), "tagLong2");
    EXPECT_EQ(pak->GetGoodbyeDialog(5), nullptr);
}

constexpr const char* kElder = "Records/Dialog/Elder.dbr";

class NpcDialogPakTalk : public Test::EngineFixture {
protected:
    std::unique_ptr<NpcDialogPak> Elder(int irritationRoundTrips)
    {
        database.WriteRecord(
            kElder, {"defaultDialogTextTag = tagVillageElderGreeting", "dialogTextTag1 = tagA",
                     "dialogTextTag2 = tagB", "dialogTextTag3 = tagC", "dialogTextTag5 = tagNever",
                     "irritationDialogTextTag = tagVillageElderIrritated",
                     "irritationRoundTrips = " + std::to_string(irritationRoundTrips)});
        // A fixed seed for the C random source makes the elder's choice of numbered line
        // repeatable.
        std::srand(59);
        return std::unique_ptr<NpcDialogPak>(NpcDialogPak::Spawn(kElder));
    }
    // One talk to the end: the tag said, or empty when the pack said nothing.
    std::string Talk(NpcDialogPak& pak)
    {
        pak.Speak(&callback);
        const Dialog* line = static_cast<const Dialog*>(pak.GetCurrentDialog());
        const std::string tag = line != nullptr ? line->GetTextTag() : "";
        // Advancing by the silent time ends a line that has no known sound, so each talk finishes
        // within one call.
        pak.Update(Dialog::kSilentTime);
        return tag;
    }

    int completions = 0;
    // A non-zero completion value adds 100, so any such call stands out in the total.
    VoidCallbackFunctor callback{[this](int value) { completions += value == 0 ? 1 : 100; }};
};

TEST_F(NpcDialogPakTalk, AResetCalmsAnIrritatedElder)
{
    auto pak = Elder(1);
    ASSERT_NE(pak, nullptr);
    // With one round trip allowed, five talks leave the elder irritated, and each talk still
    // completes with 0.
    for (int talk = 1; talk <= 5; ++talk)
        Talk(*pak);
    EXPECT_TRUE(pak->IsIrritated());
    EXPECT_EQ(completions, 5);
    pak->ResetRoundTrips();
    EXPECT_FALSE(pak->IsIrritated());
    // The gap at 4 leaves tagNever out of the choices, so a calm talk gives one of the first three
    // tags.
    const std::set<std::string> lines{"tagA", "tagB", "tagC"};
    EXPECT_EQ(lines.count(Talk(*pak)), 1u);
}

TEST_F(NpcDialogPakTalk, LinesFallBackToWhatThePackHas)
{
    // Each row holds raw record text and the tags expected from successive talks: a default tag is
    // used first, and the irritation tag covers every later talk, or every talk when it is the
    // only tag.
    const std::vector<std::pair<const char*, std::vector<std::string>>> rows = {
        {"defaultDialogTextTag = tagHi\nirritationDialogTextTag = tagGo\n",
         {"tagHi", "tagGo", "tagGo"}},
        {"irritationDialogTextTag = tagGo\n", {"tagGo", "tagGo"}},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].first);
        const std::string path = "Records/Dialog/Row" + std::to_string(i) + ".dbr";
        database.WriteFile(path, rows[i].first);
        std::unique_ptr<NpcDialogPak> pak(NpcDialogPak::Spawn(path));
        ASSERT_NE(pak, nullptr);
        for (const std::string& expected : rows[i].second)
            EXPECT_EQ(Talk(*pak), expected);
    }
    // A pack spawned with no record says nothing, so Talk returns empty.
    std::unique_ptr<NpcDialogPak> empty(NpcDialogPak::Spawn());
    EXPECT_EQ(Talk(*empty), "");
}

TEST_F(NpcDialogPakTalk, ACompletionThatSpeaksAgainKeepsTheRunningCallbackAlive)
{
    auto pak = Elder(2);
    int lines = 0;
    VoidCallbackFunctor again;
    // The functor is assigned after it is declared, so its lambda can pass the functor's own
    // address back to Speak from inside the completion.
    again = VoidCallbackFunctor([&](int) {
        if (++lines < 5)
            pak->Speak(&again);
    });
    pak->Speak(&again);
    // Ten silent-time frames are more than the five chained lines need; after the fifth line the
    // callback stops speaking and no line is current.
    for (int frame = 0; frame < 10; ++frame)
        pak->Update(Dialog::kSilentTime);
    EXPECT_EQ(lines, 5);
    EXPECT_EQ(pak->GetCurrentDialog(), nullptr);
}

constexpr const char* kTalk = "Records/Conversations/Talk.dbr";
constexpr const char* kPak = "Records/Conversations/Pak.dbr";

class Conversations : public Test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Speakers 2 and 1 alternate for three lines and speaker 0 then ends play, so tagNobody,
        // the empty tag, speaker 5 and entry 21 are never returned.
        database.WriteRecord(
            kTalk, {"dialogTag1 = tagOne", "dialogSpeaker1 = 2", "dialogTag2 = tagTwo",
                    "dialogSpeaker2 = 1", "dialogTag3 = tagThree", "dialogSpeaker3 = 2",
                    "dialogTag4 = tagNobody", "dialogSpeaker4 = 0",
                    "dialogTag5 = ", "dialogSpeaker5 = 1", "dialogTag6 = tagFifth",
                    "dialogSpeaker6 = 5", "dialogTag21 = tagLate", "dialogSpeaker21 = 1"});
        // The list names a readable conversation, a missing record and the pack itself.
        database.WriteRecord(kPak, {std::string("allConversations = ") + kTalk +
                                    ";Records/Conversations/Missing.dbr;" + kPak});
    }
    void TearDown() override
    {
        // Destroying the singletons here drops the conversation manager, so the next test gets a
        // fresh one.
        SingletonManager::Instance().DestroyAll();
        EngineFixture::TearDown();
    }
    Conversation Loaded()
    {
        Conversation conversation;
        ObjectManager::Instance().LoadTableFile(kTalk);
        conversation.Load(ObjectManager::Instance().GetLoadTable(kTalk));
        return conversation;
    }
    static std::vector<std::pair<uint32_t, std::string>> PlayOut(Conversation& conversation)
    {
        // Pulls lines until the conversation reports none; at that point the speaker must be 0 and
        // the tag empty.
        std::vector<std::pair<uint32_t, std::string>> lines;
        uint32_t speaker = 0;
        std::string tag;
        while (conversation.GetNextSpeakerAndSpeech(speaker, tag))
            lines.emplace_back(speaker, tag);
        EXPECT_EQ(speaker, 0u);
        EXPECT_EQ(tag, "");
        return lines;
    }

    NpcConversationManager& manager = NpcConversationManager::Get();
    const uint32_t ids[2] = {11, 22};
};

using Lines = std::vector<std::pair<uint32_t, std::string>>;

TEST_F(Conversations, SpeakersComeByNumberAndLinesInOrderAgainFromEachBeginning)
{
    Conversation conversation = Loaded();
    ASSERT_EQ(conversation.GetNumberOfConversationalists(), 2u);
    conversation.SetConversationActors(ids);
    // A null actor list keeps the ids already set.
    conversation.SetConversationActors(nullptr);
    std::vector<uint32_t> actors{7};
    // Actors are appended, so the 7 already in the vector stays first.
    conversation.GetConversationActors(actors);
    EXPECT_EQ(actors, (std::vector<uint32_t>{7, 11, 22}));
    // Speaker 2 maps to the second id and speaker 1 to the first: 2 gives 22 and 1 gives 11.
    EXPECT_EQ(PlayOut(conversation), (Lines{{22, "tagOne"}, {11, "tagTwo"}, {22, "tagThree"}}));

    GAME::Test::Heard<GameEvent_StartSidelineConversation> begun(
        "GameEvent_StartSidelineConversation");
    // Beginning again sends one event that carries this conversation and restarts play, so all
    // three lines come back.
    conversation.OnBeginConverse();
    ASSERT_EQ(begun.events.size(), 1u);
    EXPECT_EQ(begun.events[0].conversation, &conversation);
    EXPECT_EQ(PlayOut(conversation).size(), 3u);
}

TEST_F(Conversations, APackLoadsOnceAndNpcsMoveBetweenFreeAndBusy)
{
    // An empty name and a repeated name add no pack.
    manager._EnableConversationPak("");
    manager._EnableConversationPak(kPak);
    manager._EnableConversationPak(kPak);
    ASSERT_EQ(manager.GetPakCount(), 1u);
    // The missing record is left out; the pack naming itself gives a conversation of no lines.
    ASSERT_EQ(manager.GetAvailableConversations().size(), 2u);
    Conversation* talk = manager.GetAvailableConversations().front();

    // 11 is enabled twice, and the lists below hold it only once.
    for (const uint32_t npc : {11u, 22u, 33u, 11u})
        manager._MakeEnabled(npc);
    manager.OnStartConversation(talk, ids, WorldVec3());
    EXPECT_EQ(manager.GetAvailableNpcs(), (std::vector<uint32_t>{33}));
    EXPECT_EQ(manager.GetBusyNpcs(), (std::vector<uint32_t>{11, 22}));
    EXPECT_EQ(manager.GetBusyConversations(), (std::vector<Conversation*>{talk}));
    // 22 is disabled while busy, so ending the talk frees only 11, behind 33, and the conversation
    // returns to the end of the available list.
    manager._MakeDisabled(22);
    talk->OnEndConverse();
    EXPECT_EQ(manager.GetAvailableNpcs(), (std::vector<uint32_t>{33, 11}));
    EXPECT_TRUE(manager.GetBusyNpcs().empty());
    EXPECT_EQ(manager.GetAvailableConversations().back(), talk);
    EXPECT_EQ(manager.GetAvailableConversations().size(), 2u);

    // No ids: the speakers keep theirs.
    manager.OnStartConversation(talk, nullptr, WorldVec3());
    EXPECT_EQ(manager.GetBusyNpcs(), (std::vector<uint32_t>{11, 22}));
}

TEST_F(Conversations, TheManagerLeavesTheEventManagerWhenDestroyedAndWhenTheLibraryShutsDown)
{
    const size_t before =
        EventManager::Instance().GetListenerCount("GameEvent_EnterBoundingVolume");
    // Destroying all singletons removes the manager's enter-volume listener, leaving one fewer
    // than before.
    SingletonManager::Instance().DestroyAll();
    EXPECT_EQ(EventManager::Instance().GetListenerCount("GameEvent_EnterBoundingVolume"),
              before - 1);
    // Getting the manager again makes it the only registered singleton.
    NpcConversationManager::Get();
    EXPECT_EQ(SingletonManager::Instance().GetCount(), 1u);

    // Library set-up and shut-down run with no game engine; shut-down leaves no singleton and no
    // exit-volume listener.
    ASSERT_EQ(gGameEngine, nullptr);
    InitializeObjects();
    ShutdownObjects();
    EXPECT_EQ(SingletonManager::Instance().GetCount(), 0u);
    EXPECT_EQ(EventManager::Instance().GetListenerCount("GameEvent_ExitBoundingVolume"), 0u);
}

} // namespace
} // namespace GAME
