#include "tests/host/HostSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace GAME::Test {
namespace {

// A relay in front of the first client adds messages of its own on his link (the word flood).
class HostileClient : public HostSession {
protected:
    static constexpr const char* kShortest =
        "1 click @VillageElder\n90 click @RaidChieftain\n91 hold\n";
    // The server's hero clears the first pack on his way, whose gold lies where it fell.
    static constexpr const char* kByTheLoot =
        "1 click @VillageElder\n90 click @Nearest\n91 hold\n500 click @RaidChieftain\n501 hold\n";

    HostileClient() : HostSession({})
    {
        for (const char* route : {"Levels/Village.client1.route", "Levels/Village.client2.route"})
            copy.folder.WriteFile(route, "1 click @Leader\n200 click @RaidChieftain\n201 hold\n");
        database = copy.folder.GetRoot();
    }

    std::string Play(const std::vector<std::string>& flood, const char* route = kShortest)
    {
        copy.folder.WriteFile("Levels/Village.route", route);
        clients.clear();
        StartServer(2, std::chrono::seconds(240));
        std::vector<std::string> args{"--after", "1000"};
        args.insert(args.end(), flood.begin(), flood.end());
        const std::unique_ptr<ChildProcess> relay = StartClientBehind(WORD_FLOOD_PROGRAM, args);
        EXPECT_TRUE(Joined(1)) << server->Errors();
        StartClient();
        EXPECT_EQ(clients[1]->Wait(deadline), 0) << clients[1]->Errors();
        clients[0]->Wait(deadline);
        EXPECT_EQ(server->Wait(deadline), 0) << server->Errors();
        relay->Kill();
        EXPECT_EQ(EndLines(clients[1]->Output()), EndLines(server->Output()));
        return LinesStarting(server->Output(), "dropped: ");
    }

    void KeepByTheLeader()
    {
        std::string route;
        for (int frame = 1; frame < 6000; frame += 100)
            route += std::to_string(frame) + " click @Leader\n";
        copy.folder.WriteFile("Levels/Village.client1.route", route);
    }

    // What the server refused of the first client's, and none of the second's.
    static int RefusedOfTheFirstAlone(const std::string& dropped)
    {
        EXPECT_THAT(dropped, Not(HasSubstr("host 2")));
        return dropped.rfind("dropped: host 1: ", 0) == 0 ? std::atoi(dropped.c_str() + 17) : -1;
    }

    SampleCopy copy;
};

// Forty claims 9.5 m apart in two seconds, each hit after an empty result carrying its seed;
// the control's claims 2 cm apart are taken.
TEST_F(HostileClient, ChainedClaimsAndHitsAfterEmptyResultsAreRefusedAgainstAnHonestControl)
{
    const auto chain = [](const char* kinds, const char* stepCm) {
        return std::vector<std::string>{"--kind",  kinds, "--rate", "20",
                                        "--count", "40",  "--step", stepCm};
    };
    EXPECT_EQ(Play(chain("chain", "2")), "dropped: none\n") << server->Errors();
    const std::string dropped = Play(chain("chain,blank", "950"));
    EXPECT_GE(RefusedOfTheFirstAlone(dropped), 30) << dropped;
    for (const char* why : {"claims a place its character could not reach", "strikes nothing"})
        EXPECT_THAT(server->Errors(), HasSubstr(why)) << why;
    EXPECT_THAT(server->Errors(), Not(HasSubstr("names a seed its actor was not dealt")));
}

// Wearing the honest machine's ids and the gold on the ground, the monsters' team, invincibility,
// a buff: each refused and counted, the gold left where it lies.
TEST_F(HostileClient, CommandsAboutItsHeroAreJudgedFromTheServersCopyOfHim)
{
    const std::string dropped = Play({"--kind", "attach,grab,team,invincible,buff", "--rate", "60",
                                      "--host", "2", "--first", "880", "--span", "120"},
                                     kByTheLoot);
    const std::string served = server->Output();
    EXPECT_GE(RefusedOfTheFirstAlone(dropped), 100) << dropped;
    EXPECT_EQ(LinesStarting(served, "end: quest "), "end: quest complete\n");
    EXPECT_NE(LinesStarting(served, "end: item "), "") << served;
    const std::string heroes = LinesStarting(served, "end: hero ");
    EXPECT_EQ(Occurrences(heroes, "bag empty\n"), 3u) << heroes;
}

// Each item asked for twice; each hit after three spawns of a skill that spawns nothing: the first
// refused, burning no seed, the others carrying seeds he was not dealt.
TEST_F(HostileClient, ARacerSplitsNoOnesEndAndHisSpawnsBurnNoSeedBeforeHisHits)
{
    const std::string dropped = Play({"--kind", "race,burn", "--rate", "1"}, kByTheLoot);
    EXPECT_NE(LinesStarting(server->Output(), "end: item "), "") << server->Output();
    EXPECT_EQ(EndLines(clients[0]->Output()), EndLines(server->Output())) << clients[0]->Errors();
    EXPECT_GE(RefusedOfTheFirstAlone(dropped), 1) << dropped;
    for (const char* why :
         {"spawns what its skill does not", "names a seed its actor was not dealt"})
        EXPECT_THAT(server->Errors(), HasSubstr(why)) << why;
}

// Sixty swings a second with the seeds his stream dealt him, at whom his own last blow struck.
TEST_F(HostileClient, ASwingSixtyTimesASecondIsHeldToWhatHisHeroSwings)
{
    const std::string chieftain = "Records/Creatures/Monster/Village/RaidChieftain.dbr";
    std::ifstream in(copy.folder.GetRoot() + "/" + chieftain);
    std::string record{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t life = record.find("characterLife = ");
    ASSERT_NE(life, std::string::npos);
    record.replace(life, record.find('\n', life) - life, "characterLife = 6000");
    copy.folder.WriteFile(chieftain, record);
    const std::string dropped = Play({"--kind", "swing", "--rate", "60"}, kByTheLoot);
    EXPECT_GE(RefusedOfTheFirstAlone(dropped), 100) << dropped;
    EXPECT_THAT(server->Errors(), HasSubstr("uses a skill sooner than its actor can"));
    EXPECT_NE(LinesStarting(clients[1]->Output(), "  kills "), "") << clients[1]->Output();
}

// Swings naming no one or with a chosen seed, projectiles and spawns under such seeds or another's
// ids, a pet's attack without a pet, a report of nothing flying, and lists of a thousand ids.
TEST_F(HostileClient, ChosenSeedsEmptyAndLongListsAndAHerosPetAttackAreRefused)
{
    KeepByTheLeader();
    for (const auto& [kinds, rate, reasons] :
         {std::tuple("empty,seed,shot,launch,raise,pet,report", "5",
                     std::vector<std::string>{"names a seed its actor was not dealt",
                                              "strikes nothing", "launches what its skill does not",
                                              "sends at a foe what is no pet of its hero's",
                                              "reports what its skill did not make"}),
          std::tuple(
              "long", "10",
              std::vector<std::string>{"names more targets than its skill's reach holds"})}) {
        const std::string dropped = Play({"--kind", kinds, "--rate", rate});
        EXPECT_GE(RefusedOfTheFirstAlone(dropped), 10) << dropped;
        for (const std::string& why : reasons)
            EXPECT_THAT(server->Errors(), HasSubstr(why)) << why;
        for (const std::string& errors : {server->Errors(), clients[1]->Errors()})
            EXPECT_THAT(errors, Not(HasSubstr("Failed to spawn")));
    }
}

} // namespace
} // namespace GAME::Test
