/*
 * Loads one quest file into a newly built quest repository and prints its steps and their
 * triggers. It then completes the quest through the event manager, printing the quest events that
 * follow, and saves the quest state in the background. Next it rebuilds the repository, loads that
 * state back and prints whether the quest came back active and complete. Run picks the state
 * folder: the one in the options, else a scratch folder made for the run. Play does the whole
 * round trip and destroys the repository on each of its exits.
 */
#include "host/scenarios/QuestReport.h"

#include "core/GameEvents.h"
#include "core/ShownName.h"
#include "engine/Engine.h"
#include "engine/EventHandler.h"
#include "engine/EventManager.h"
#include "engine/Trigger.h"
#include "engine/World.h"
#include "host/HostOptions.h"
#include "host/ScratchFolder.h"
#include "quests/Quest.h"
#include "quests/QuestEvents.h"
#include "quests/QuestRepository.h"
#include "quests/QuestStep.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <system_error>

namespace GAME {

namespace {

const char* YesOrNo(bool value)
{
    return value ? "yes" : "no";
}

std::string HexOf(uint32_t value)
{
    // "0x" plus eight hex digits and the terminator take 11 bytes, so the 16-byte buffer never
    // truncates; e.g. 255 prints as 0x000000ff.
    char text[16];
    snprintf(text, sizeof(text), "0x%08x", value);
    return text;
}

// Prints the quest events while it lives.
class QuestEventPrinter {
public:
    // Members are initialised in declaration order, so out is bound before either handler is built
    // with this. Each handler names the event it listens for and the member function that prints
    // it.
    explicit QuestEventPrinter(std::ostream& out)
        : out(out), inherit("GameEvent_InheritQuest", &QuestEventPrinter::OnInherit, this),
          complete("GameEvent_QuestComplete", &QuestEventPrinter::OnComplete, this)
    {}

    void OnInherit(const GameEvent_QuestHandle&) { out << "  event GameEvent_InheritQuest\n"; }
    // The two flags are printed as the event carries them, so they can be set against the pair of
    // true flags Play sends.
    void OnComplete(const GameEvent_QuestComplete& event)
    {
        out << "  event GameEvent_QuestComplete (flags " << YesOrNo(event.flagA) << ", "
            << YesOrNo(event.flagB) << ")\n";
    }

private:
    std::ostream& out;
    EventHandler<QuestEventPrinter, GameEvent_QuestHandle> inherit;
    EventHandler<QuestEventPrinter, GameEvent_QuestComplete> complete;
};

// Counts the steps whose IsComplete is true, by index from 0 to GetStepCount - 1; a quest with no
// steps gives 0, and two complete steps of three give 2.
int32_t StepsCompleted(const Quest& quest)
{
    int32_t count = 0;
    for (int32_t i = 0; i < quest.GetStepCount(); ++i)
        count += quest.GetQuestStepAtIndx(i)->IsComplete() ? 1 : 0;
    return count;
}

} // namespace

// Only references are kept, so the options and both streams must outlive the report.
QuestReport::QuestReport(const HostOptions& options, std::ostream& out, std::ostream& err)
    : options(options), out(out), err(err)
{}

bool QuestReport::Run()
{
    // A given state folder is created with any missing parents and used as it is.
    if (!options.questStateFolder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.questStateFolder, error);
        return Play(options.questStateFolder);
    }
    // Otherwise a scratch folder is made for this run; it lives until Run returns, so Play's save
    // and load both happen inside it. Failing to make it prints one line and gives false.
    ScratchFolder scratch;
    std::string error;
    if (!scratch.Make("gamehost-quests", "the quest state", error)) {
        err << "gamehost: " << error << '\n';
        return false;
    }
    return Play(scratch.GetPath());
}

// Prints the quest with its step count and the state file name the repository gives it. Then it
// prints each step's id as eight hex digits, its name and its enabling function, and under each
// step every trigger with the counts of conditions and actions it loaded.
void QuestReport::PrintQuest(const Quest& quest)
{
    out << "quest 0: " << kQuestFile << ", " << quest.GetStepCount() << " steps, state file "
        << QuestRepository::StateFileName(quest) << '\n';
    for (int32_t s = 0; s < quest.GetStepCount(); ++s) {
        const QuestStep* step = quest.GetQuestStepAtIndx(s);
        out << "  step " << s << ' ' << HexOf(step->GetId()) << " \"" << step->GetName()
            << "\", enabled by \"" << step->GetEnablingTokensFunction() << "\"\n";
        for (int32_t t = 0; t < step->GetTriggerCount(); ++t) {
            const Trigger* trigger = step->GetTriggerOfIdx(t);
            out << "    trigger " << t << ' ' << HexOf(trigger->GetId()) << " \""
                << trigger->GetDisplayTag() << "\", " << trigger->GetNumConditions()
                << " conditions, " << trigger->GetNumActions() << " actions loaded\n";
        }
    }
}

bool QuestReport::Play(const std::string& folder)
{
    // The world's quest files are cut to kQuestFile alone, and any repository left from earlier is
    // destroyed before Get builds a new one. Index 0 is then taken to be this file's quest.
    gEngine->GetWorld()->ClearQuestFiles();
    gEngine->GetWorld()->AddQuestFile(kQuestFile);
    QuestRepository::Destroy();
    QuestRepository& repository = QuestRepository::Get();
    repository.Load();
    Quest* quest = repository.GetQuestByIndex(0);
    if (quest == nullptr) {
        err << "gamehost: the quest file " << kQuestFile << " did not load\n";
        QuestRepository::Destroy();
        return false;
    }
    PrintQuest(*quest);
    {
        QuestEventPrinter printer(out);
        GameEvent_CompleteQuestNow event;
        event.questFile = kQuestFile;
        event.flagA = event.flagB = true;
        out << "GameEvent_CompleteQuestNow " << kQuestFile << '\n';
        EventManager::Instance().Send("GameEvent_CompleteQuestNow", event);
    }
    // WaitDone blocks until the background save ends, so GetFailedWrites has counted every file of
    // this save before the result is judged.
    repository.SaveQuestState(folder, kRepositoryFile, true);
    repository.WaitDone();
    // A failed save tears down the repository and the world's quest files just as the normal end
    // does, so the next run starts without either.
    if (const uint32_t failed = repository.GetFailedWrites(); failed != 0) {
        err << "gamehost: the quest state save failed: " << failed << " of its files could not "
            << "be written to '" << ShownName(folder) << "'\n";
        QuestRepository::Destroy();
        gEngine->GetWorld()->ClearQuestFiles();
        return false;
    }
    out << "saved in the background to the state folder\n";

    // The repository is destroyed, rebuilt and loaded afresh before the saved state goes in, so
    // the active and complete flags printed below come from the saved files and not from the
    // completed quest still in memory.
    QuestRepository::Destroy();
    QuestRepository& restored = QuestRepository::Get();
    restored.Load();
    restored.LoadQuestState(folder, kRepositoryFile);
    const Quest* back = restored.GetQuestByIndex(0);
    if (back == nullptr) {
        err << "gamehost: the quest did not come back\n";
        QuestRepository::Destroy();
        return false;
    }
    // With three steps all done this prints "3 of 3 steps complete".
    out << "restored quest 0: active " << YesOrNo(back->IsActive()) << ", complete "
        << YesOrNo(back->IsComplete()) << ", " << StepsCompleted(*back) << " of "
        << back->GetStepCount() << " steps complete\n";
    QuestRepository::Destroy();
    gEngine->GetWorld()->ClearQuestFiles();
    return true;
}

} // namespace GAME
