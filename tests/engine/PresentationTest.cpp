/*
 * Exercises presentation behaviour: actor dissolves, entity attachment, animation events, the
 * graphics engine's default animation, effects that delete themselves once played out, and
 * localization loading, formatting and UTF-8 conversion. ActorAnimationTest steps one actor in 100
 * ms updates and records each new event as "name@elapsed". PlayedOutEffectTest builds effects from
 * a database record in a one-region world and runs whole engine frames. The localization tests
 * read files through the fixture's database and check its captured log.
 */
#include "engine/Actor.h"
#include "engine/EffectEntity.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/GraphicsAnim.h"
#include "engine/GraphicsEngine.h"
#include "engine/LocalizationManager.h"
#include "engine/Name.h"
#include "engine/ObjectManager.h"
#include "engine/Region.h"
#include "engine/World.h"
#include "engine/WorldCoords.h"
#include "tests/support/EngineTextFixture.h"
#include "tests/support/EngineWorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace GAME::Test {
namespace {

TEST(Actor, ADissolveEndsOnceUpdatesHaveCarriedItThroughItsTime)
{
    Actor actor;
    actor.BeginDissolve(255, 0, 0, 0.5f, "Burn.tex");
    actor.UpdateSelf(499);
    // A negative step neither ends the dissolve nor takes time back: the single millisecond after
    // it reaches 500 ms and ends it.
    actor.UpdateSelf(-1000);
    EXPECT_FALSE(actor.GetIsDissolved());
    actor.UpdateSelf(1);
    EXPECT_TRUE(actor.GetIsDissolved());

    // Starting again clears the dissolved flag, and a zero-length dissolve ends on the next
    // update, even one of 0 ms.
    actor.BeginDissolve(0, 0, 255, 0.0f, "");
    EXPECT_FALSE(actor.GetIsDissolved()) << "started over";
    actor.UpdateSelf(0);
    EXPECT_TRUE(actor.GetIsDissolved());
}

// Re-attaching moves the child and stores a null attach point as "". Detach acts only when called
// on the current parent, and attaching an entity to itself or attaching null is refused.
TEST(EntityAttach, AChildHasOneParentAndOnlyThatParentDetachesIt)
{
    Entity first, second, child;
    first.Attach(&child, Coords::FromTranslation({0.0f, 1.0f, 0.0f}), "R Hand");
    EXPECT_EQ(child.GetAttachParent(), &first);

    second.Attach(&child, Coords::Identity(), nullptr);
    EXPECT_TRUE(first.GetAttachedChildren().empty());
    EXPECT_EQ(second.GetAttachedChildren(), std::vector<Entity*>{&child});
    EXPECT_EQ(child.GetAttachPointName(), "");

    first.Detach(&child);
    EXPECT_EQ(child.GetAttachParent(), &second);
    second.Detach(&child);
    EXPECT_EQ(child.GetAttachParent(), nullptr);
    EXPECT_TRUE(second.GetAttachedChildren().empty());

    first.Attach(&first, Coords::Identity(), "");
    first.Attach(nullptr, Coords::Identity(), "");
    EXPECT_TRUE(first.GetAttachedChildren().empty());
}

// Destroying either side must clear the survivor's link, so neither is left pointing at a freed
// entity.
TEST(EntityAttach, WhicheverSideGoesFirstUnlinksTheOther)
{
    Entity parent;
    {
        Entity child;
        parent.Attach(&child, Coords::Identity(), "Head");
    }
    EXPECT_TRUE(parent.GetAttachedChildren().empty());

    Entity child;
    {
        Entity shortLived;
        shortLived.Attach(&child, Coords::Identity(), "Head");
    }
    EXPECT_EQ(child.GetAttachParent(), nullptr);
}

// 30 frames at 30 a second.
class ActorAnimationTest : public ::testing::Test {
protected:
    // Runs the given number of 100 ms updates, appending each event recorded since the last look,
    // tagged with the total elapsed time; raised and elapsed carry over between calls.
    std::vector<std::string> Run(int32_t frames)
    {
        for (int32_t i = 0; i < frames; ++i) {
            elapsed += 100;
            actor.UpdateAnimations(100);
            for (size_t seen = raised.size(); seen < actor.GetAnimationEvents().GetTotalCount();
                 ++seen) {
                const Name& name = actor.GetAnimationEvents()[seen].name;
                raised.push_back(name.GetString() + "@" + std::to_string(elapsed));
            }
        }
        return raised;
    }

    GraphicsAnim swing{"Swing", 30, 30, 1.0f};
    Actor actor;
    std::vector<std::string> raised;
    int32_t elapsed = 0;
};

// Played at 2.0, the 250 ms event is reached after 125 ms and shows on the 200 ms update, the 1000
// ms event and End show at 500, and the 2000 ms event lies past the end and never fires. Later
// updates raise nothing, and the pose holds the last frame, 29.
TEST_F(ActorAnimationTest, ANonLoopingAnimationRaisesItsEventsThenEndOnce)
{
    swing.AddEvent(1000.0f, Name::Create("Last"));
    swing.AddEvent(250.0f, Name::Create("Hit"));
    swing.AddEvent(2000.0f, Name::Create("Beyond"));
    ASSERT_TRUE(actor.PlayAnimation(0, &swing, false, 2.0f, 250));
    EXPECT_EQ(Run(22), (std::vector<std::string>{"Hit@200", "Last@500", "End@500"}));
    EXPECT_EQ(actor.GetPose().frame, 29);

    // Replayed at 1.0 from elapsed 2200, the 1000 ms pass ends at 3200, adding three events for
    // six in all.
    actor.PlayAnimation(0, &swing, false, 1.0f, 250);
    EXPECT_EQ(Run(10).back(), "End@3200");
    EXPECT_EQ(raised.size(), 6u);
}

// Each 1000 ms pass raises Start and Step again, and a looping animation raises no End.
TEST_F(ActorAnimationTest, ALoopingAnimationRaisesItsEventsEveryPassAndNeverEnd)
{
    swing.AddEvent(500.0f, Name::Create("Step"));
    swing.AddEvent(0.0f, Name::Create("Start"));
    actor.PlayAnimation(0, &swing, true, 1.0f, 250);
    EXPECT_EQ(Run(25), (std::vector<std::string>{"Start@100", "Step@500", "Start@1000", "Step@1500",
                                                 "Start@2000", "Step@2500"}));
}

// Starts next on the first End only, because std::exchange clears it before the call; the base
// callback runs first so End is still recorded.
class Chaining : public Actor {
public:
    void AnimationCallback(int32_t kind, const Name& name) override
    {
        Actor::AnimationCallback(kind, name);
        if (next != nullptr && name == Name::Create("End"))
            PlayAnimation(0, std::exchange(next, nullptr), false, 1.0f, 0);
    }
    GraphicsAnim* next = nullptr;
};

// Both animations last 100 ms. The 500 ms update ends first and starts second from the End
// callback, but second's Begin waits for the next update; the two 50 ms updates then raise Begin
// and second's End.
TEST(ActorAnimation, AHandlerThatPlaysAnotherAnimationStartsItFromItsBeginning)
{
    GraphicsAnim first("First", 3, 30, 1.0f);
    GraphicsAnim second("Second", 3, 30, 1.0f);
    second.AddEvent(0.0f, Name::Create("Begin"));
    Chaining actor;
    actor.next = &second;
    actor.PlayAnimation(0, &first, false, 1.0f, 0);
    actor.UpdateAnimations(500);
    ASSERT_EQ(actor.GetAnimationEvents().GetSize(), 1u) << "the new animation waits a frame";
    actor.UpdateAnimations(50);
    actor.UpdateAnimations(50);
    ASSERT_EQ(actor.GetAnimationEvents().GetSize(), 3u);
    EXPECT_EQ(actor.GetAnimationEvents()[1].name, Name::Create("Begin"));
    EXPECT_EQ(actor.GetAnimationEvents()[2].name, Name::Create("End"));
}

// Unloading the default animation or null changes nothing; Reset restores the shared singleton for
// later tests.
TEST(GraphicsEngine, TheDefaultAnimationIsNeverFreed)
{
    GraphicsEngine& graphics = GraphicsEngine::Instance();
    GraphicsAnim* fallback = graphics.GetDefaultAnimation();
    graphics.UnloadAnimation(fallback);
    graphics.UnloadAnimation(nullptr);
    EXPECT_EQ(graphics.GetDefaultAnimation(), fallback);
    EXPECT_EQ(graphics.GetLoadedAnimationCount(), 0u);
    graphics.Reset();
}

// Exists looks effects up by id, so it can still be asked after an effect has deleted itself.
class PlayedOutEffectTest : public EngineWorldFixture {
protected:
    static constexpr const char* kSpark = "Records/Fx/Spark.dbr";
    static constexpr int kFrameMs = 100;

    void SetUp() override
    {
        EngineWorldFixture::SetUp();
        database.WriteRecord(kSpark, {"Class = EffectEntity"});
        world->CreateRegion(1, Vec3(), ABBox({-50, -5, -50}, {50, 5, 50}));
    }

    EffectEntity* Make(bool emitting)
    {
        auto* effect = ObjectManager::Instance().CreateObjectFromFile<EffectEntity>(kSpark);
        if (effect != nullptr && emitting)
            effect->StartEmitting();
        return effect;
    }

    static bool Exists(uint32_t id)
    {
        return ObjectManager::Instance().GetObject<EffectEntity>(id) != nullptr;
    }

    // Runs whole kFrameMs frames until ms is covered, so a partial frame is rounded up to a whole
    // one.
    void Play(uint64_t ms)
    {
        for (uint64_t spent = 0; spent < ms; spent += kFrameMs)
            gEngine->RunFrame(kFrameMs);
    }

    const WorldCoords here{WorldVec3(1, Vec3(1, 0, 1))};
};

// Handed over through AddToWorld, an effect emits for one play and is deleted once its particles
// die. A stopped one goes after one particle lifetime. One placed with world->AddEntity keeps
// emitting and is the only entity left.
TEST_F(PlayedOutEffectTest, AnEffectLeftToTheWorldGoesOnceItsPlayAndParticlesAreOver)
{
    EffectEntity* left = Make(true);
    ASSERT_TRUE(left->AddToWorld(here, false));
    EffectEntity* stopped = Make(true);
    stopped->StopEmitting();
    ASSERT_TRUE(stopped->AddToWorld(here, false));
    // Held by whoever placed it: it emits until told otherwise.
    EffectEntity* held = Make(true);
    ASSERT_TRUE(world->AddEntity(held, here, false));
    const uint32_t ids[] = {left->GetObjectId(), stopped->GetObjectId(), held->GetObjectId()};

    Play(EffectEntity::kParticleLifetimeMs);
    EXPECT_FALSE(Exists(ids[1])) << "stopped already, its particles die out first";
    ASSERT_TRUE(Exists(ids[0]));
    EXPECT_FALSE(left->IsEmitting()) << "one play of its emitter";
    EXPECT_TRUE(left->HasActiveParticles());
    // left survives up to kParticleLifetimeMs + kEmissionMs - kFrameMs, and the next frame deletes
    // it.
    Play(EffectEntity::kEmissionMs - kFrameMs);
    EXPECT_TRUE(Exists(ids[0]));
    Play(kFrameMs);
    EXPECT_FALSE(Exists(ids[0]));
    EXPECT_TRUE(Exists(ids[2]) && held->IsEmitting());
    EXPECT_EQ(world->GetEntityCount(), 1u);
}

// When the self-deleting child deletes itself it must leave the actor's children and the engine's
// forced-update list, which shrinks by one from its size after the attach.
TEST_F(PlayedOutEffectTest, ASelfDeletingChildLeavesItsActorAndTheForcedUpdates)
{
    auto* actor = static_cast<Actor*>(ObjectManager::Instance().CreateObject("Actor"));
    ASSERT_NE(actor, nullptr);
    EffectEntity* glow = Make(false);
    glow->MakeSelfDeletingChild();
    glow->StartEmitting();
    actor->Attach(glow, Coords::Identity(), "");
    const uint32_t id = glow->GetObjectId();
    const size_t forced = gEngine->GetForcedUpdates().size();

    Play(EffectEntity::kEmissionMs + EffectEntity::kParticleLifetimeMs - kFrameMs);
    EXPECT_EQ(glow->GetAttachParent(), actor);
    Play(kFrameMs);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(actor->GetNumAttachedEntities(), 0u);
    EXPECT_EQ(gEngine->GetForcedUpdates().size(), forced - 1);
}

using LocalizationManagerTest = EngineTextFixture;

// Loading skips the byte order mark, "\r\n" endings, the '#' line and blank lines. It logs the
// line without '=' and the repeated tag, keeping the first text, and strips one pair of quotes.
// The path matches regardless of case but is logged as given.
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
    ASSERT_TRUE(texts.LoadFile(db, "text/english.txt"));
    EXPECT_FALSE(texts.HasTag("# comment"));
    EXPECT_EQ(texts.Format("tagHello", "Ann", 3), L"Hello Ann, level 3");
    EXPECT_EQ(texts.Format("tagAccent"), L"caf\u00E9");
    EXPECT_EQ(texts.Format("tagJoined"), L" and more ");
    EXPECT_EQ(log.GetLines(),
              (std::vector<LogCapture::Line>{
                  {1, "Localization file 'text/english.txt' line 4: malformed entry skipped"},
                  {1, "Localization file 'text/english.txt' line 5: tag 'tagHello' repeated, "
                      "first kept"}}));

    EXPECT_FALSE(texts.LoadFile(db, "Text/Missing.txt"));
    EXPECT_EQ(log.Count(1, "Localization file 'Text/Missing.txt' could not be read"), 1u);
}

// %d truncates 2.9 to 2, %f widens 1, and %s prints numbers as text. Codes without an argument, a
// trailing '%' and the unknown %q stay as written; %q takes no argument, so 6 reaches %d.
TEST_F(LocalizationManagerTest, FormatCopesWithArgumentsThatDoNotFitTheCodes)
{
    // Numbers meet text codes and texts number codes.
    texts.AddText("tagCross", L"%d %f %s %s");
    EXPECT_EQ(texts.Format("tagCross", 2.9, 1, 5, 0.5), L"2 1.000000 5 0.5");
    texts.AddText("tagShort", L"a %d b %s c %");
    EXPECT_EQ(texts.Format("tagShort", 1), L"a 1 b %s c %");
    texts.AddText("tagUnknownCode", L"%q %d");
    EXPECT_EQ(texts.Format("tagUnknownCode", 6), L"%q 6");
}

// Widths clamp to 32 and precisions to 17, logged once per entry at load. "%%999999999d" is an
// escaped percent followed by plain text, and %.17f is within bounds, so neither is logged.
TEST_F(LocalizationManagerTest, HugeWidthsAndPrecisionsAreClampedAndLoggedOncePerEntry)
{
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
    // At width 32, "2.000000" gets 24 spaces and "7" gets 31.
    EXPECT_EQ(texts.Format("tagWide", 2.0), L"[" + std::wstring(24, L' ') + L"2.000000]");
    EXPECT_EQ(texts.Format("tagWideInt", 7, 50.0), L"[" + std::wstring(31, L' ') + L"7] 50%");
    EXPECT_EQ(texts.Format("tagPercent", 7), L"%999999999d");
    EXPECT_EQ(texts.Format("tagReal", 5.0, 1.5, 0.5), L"+5% [1.50 ] 0.50000000000000000");
    // Formatting again logs nothing more; repeated flags count once.
    texts.AddText("tagFlags", L"[%--+05d]");
    // Left alignment wins over '0' padding, so "+3" fills a width of 5 with trailing spaces.
    EXPECT_EQ(texts.Format("tagFlags", 3), L"[+3   ]");
    EXPECT_EQ(log.GetLines().size(), 3u);
}

// Each invalid byte becomes its own U+FFFD: two for the truncated sequence, three for the encoded
// surrogate and two for the overlong form. A lone surrogate is written as the three bytes of
// U+FFFD.
TEST_F(LocalizationManagerTest, ConvertsBetweenUtf8AndWideText)
{
    const std::string utf8 = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::wstring wide = L"A\u00E9\u20AC\U0001F600";
    EXPECT_EQ(LocalizationManager::ToWChar(utf8), wide);
    EXPECT_EQ(LocalizationManager::ToChar(wide), utf8);

    // A stray continuation, a truncated sequence, an encoded surrogate and an overlong '/'.
    EXPECT_EQ(LocalizationManager::ToWChar("a\x80z"), L"a\uFFFDz");
    EXPECT_EQ(LocalizationManager::ToWChar("a\xE2\x82"), L"a\uFFFD\uFFFD");
    EXPECT_EQ(LocalizationManager::ToWChar("\xED\xA0\x80"), L"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(LocalizationManager::ToWChar("\xC0\xAF"), L"\uFFFD\uFFFD");
    EXPECT_EQ(LocalizationManager::ToChar(std::wstring(1, wchar_t(0xD800))), "\xEF\xBF\xBD");
}

} // namespace
} // namespace GAME::Test
