#include "tests/host/HostRun.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace GAME::Test {
namespace {

constexpr const char* kCaster = "251658241";
constexpr const char* kFoe = "536870913";
constexpr const char* kAlly = "536871169";

// Each scene in order, with lines only its skill at work prints once used: a scene whose skill
// does nothing shows none of them, whatever the skill it rides on shows.
struct SceneShows {
    std::string scene;
    std::vector<std::string> shows;
};

const std::vector<SceneShows> kScenes = {
    {"generator", {" 40.00 at (2.00, 0.00, 2.00)", " 40.00 at (-2.00, 0.00, 2.00)"}},
    {"ondeath", {"Remains.dbr at (0.00, 0.00, 0.00)"}},
    {"refresh", {"cooldown Records/Skills/Show/Faux.dbr over"}},
    {"attackanim",
     {std::string("anim ") + kCaster + " Creatures/PC/Male/Animations/Unarmed_Punch"}},
    {"telekinesis", {"telekinesis state 6"}},
    {"dispel", {std::string("life ") + kFoe + " 190.00"}},
    // Used as a use's first hit lands it, each pays its record's cost and starts its cooldown.
    {"faux",
     {std::string("struck ") + kFoe + " by " + kCaster,
      "cooldown Records/Skills/Show/Faux.dbr running"}},
    {"spiritburst", {"Glow.dbr at (3.00, 1.00, 0.00)"}},
    {"walls", {"walls 8", std::string("mana ") + kCaster + " 390.00"}},
    {"ground", {"walls 3"}},
    {"givebonus", {std::string("life ") + kAlly + " 105.00"}},
    // A light at each marker, burning the foes within reach of it.
    {"lightofra",
     {"Light.dbr at (5.00, 0.00, 5.00)", "Light.dbr at (-6.00, 0.00, 4.00)",
      "life 536870916 188.00"}},
    {"mirage", {" 40.00 at ("}},
    {"chainlaser", {" 1.00 0.20"}},
    {"chainlightning", {"bolt ", " 194.00 at "}},
    {"chainbonus", {"life 536871170 95.00"}},
    {"fork", {"bolt ", " 196.00 at "}},
    // 25 from the bonus it rides on, 30 its own.
    {"bonus", {std::string("life ") + kAlly + " 135.00"}},
    {"buffradius", {std::string("life ") + kAlly + " 90.00"}},
    // The record gives the pets' skill level 1; the modifier raises it as they come.
    {"petmodifier", {"Records/Skills/Show/PetClaw.dbr level 2"}},
    {"petspawn", {" 40.00 at (5.00, 0.00, 0.00)"}},
    {"teleport", {std::string("life ") + kCaster + " 500.00 at (0.00, 0.00, 3.00)"}},
    {"transfer", {" 1.00 0.20", "Glow.dbr at (0.00, 0.00, 3.00)"}},
};

std::map<std::string, std::string> SceneEffects(const std::string& out)
{
    std::map<std::string, std::string> effects;
    std::istringstream lines(out);
    std::string scene;
    bool used = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("scene ")) {
            scene = line.substr(6, line.find(' ', 6) - 6);
            used = false;
        } else if (line == "  used:") {
            used = true;
        } else if (used && line.starts_with("    ")) {
            effects[scene] += line + '\n';
        }
    }
    return effects;
}

// The controlling machine plays every edge skill, each scene showing its skill at work; its
// commands, replayed into a client engine started afresh, must leave the same lives, places,
// walls, provoked foes and pet skills in every scene.
class EdgeSkillsTwoMachines : public testing::TestWithParam<const char*> {};

TEST_P(EdgeSkillsTwoMachines, EveryScenesSkillShowsAndTheMirroringClientEndsAsTheServerDid)
{
    const HostRun run =
        RunSample({"--scenario", "skillshow", "--role", "server", "--seed", GetParam()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> headers;
    for (const SceneShows& row : kScenes)
        headers.push_back("scene " + row.scene + " (");
    ExpectInOrder(run.out, headers);
    std::map<std::string, std::string> effects = SceneEffects(run.out);
    for (const SceneShows& row : kScenes)
        for (const std::string& shown : row.shows)
            EXPECT_NE(effects[row.scene].find(shown), std::string::npos)
                << row.scene << " shows no '" << shown << "':\n"
                << effects[row.scene];
    // A faux attack provokes its target but harms no one.
    EXPECT_EQ(effects["faux"].find("life "), std::string::npos) << effects["faux"];
    EXPECT_EQ(LineAfter(run.out, "client agrees: "), "yes") << run.out;
    EXPECT_EQ(DataErrors(run.err), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, EdgeSkillsTwoMachines, testing::Values("1", "3", "977"));

} // namespace
} // namespace GAME::Test
