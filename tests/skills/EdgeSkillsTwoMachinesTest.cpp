#include "tests/host/HostRun.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace GAME::Test {
namespace {

const std::vector<std::string> kScenes = {
    "generator",  "ondeath",     "refresh",        "attackanim", "telekinesis", "dispel",
    "faux",       "spiritburst", "walls",          "ground",     "givebonus",   "lightofra",
    "mirage",     "chainlaser",  "chainlightning", "chainbonus", "fork",        "bonus",
    "buffradius", "petmodifier", "petspawn",       "teleport",   "transfer"};

// What these change (a cooldown, an animation, a hit that harms no one, a light on bare ground,
// a pet's skill) is none of what the show prints: lives, places, walls, beams, bolts, objects.
// Every other scene shows its skill at work.
const std::set<std::string> kUnseen = {"refresh", "attackanim", "faux", "lightofra", "petmodifier"};

// The lines a scene printed once its skill was used.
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

// The controlling machine plays every edge skill, each scene's effect showing; its commands,
// replayed into a client engine started afresh, must leave the same lives, places and walls in
// every scene.
class EdgeSkillsTwoMachines : public testing::TestWithParam<const char*> {};

TEST_P(EdgeSkillsTwoMachines, TheMirroringClientEndsEveryKindAsTheServerDid)
{
    const HostRun run =
        RunSample({"--scenario", "skillshow", "--role", "server", "--seed", GetParam()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> headers;
    for (const std::string& scene : kScenes)
        headers.push_back("scene " + scene + " (");
    ExpectInOrder(run.out, headers);
    const std::map<std::string, std::string> effects = SceneEffects(run.out);
    for (const std::string& scene : kScenes)
        EXPECT_TRUE(kUnseen.contains(scene) || effects.contains(scene)) << scene;
    // The allies stand hurt: a bonus given (25) and the one riding on it (30) both show.
    EXPECT_NE(effects.at("bonus").find(" 135.00 at "), std::string::npos) << effects.at("bonus");
    EXPECT_EQ(LineAfter(run.out, "client agrees: "), "yes") << run.out;
    EXPECT_EQ(DataErrors(run.err), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, EdgeSkillsTwoMachines, testing::Values("1", "3", "977"));

} // namespace
} // namespace GAME::Test
