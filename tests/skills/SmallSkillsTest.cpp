/*
 * Tests a spread of small skills on a placed owner: monster generators, on-death actors, pet
 * summoners, cooldown refresh, faux and transfer attacks, the chain-laser boss skill, teleport
 * swaps, secondary lightning, pet and buff skills, dispels and defensive walls, plus skill-state
 * serialization. Each fixture writes the database records its skills need before the skills are
 * created. Skills do not act directly. They send spawn, result and launch messages to a recording
 * services object, and a test completes the round trip by feeding a recorded message back through
 * Apply, TargetResult or SkillSpawnObject. Many tests also hand-build peer messages with too many,
 * mismatched or already-used ids to check that they are refused, and they read the refusals from
 * the log.
 */
#include "characters/Monster.h"
#include "characters/Ormenos.h"
#include "characters/TyphonChained.h"
#include "core/BinaryWriter.h"
#include "engine/BinaryReader.h"
#include "skills/SkillSecondary_BuffRadius.h"
#include "skills/SkillSecondary_ChainLightning.h"
#include "skills/SkillSecondary_ForkLightning.h"
#include "skills/SkillSecondary_PetSpawn.h"
#include "skills/Skill_DefensiveGround.h"
#include "skills/Skill_DefensiveWall.h"
#include "skills/Skill_DispelMagic.h"
#include "skills/Skill_E3FauxAttack.h"
#include "skills/Skill_MonsterGenerator.h"
#include "skills/Skill_OnDeathSpawnActor.h"
#include "skills/Skill_OrmenosChainLaser.h"
#include "skills/Skill_RefreshCooldown.h"
#include "skills/Skill_SpawnPet.h"
#include "skills/Skill_SpawnPetMonster.h"
#include "skills/Skill_Teleport.h"
#include "skills/Skill_TyphonSkillTransfer.h"
#include "tests/support/PlacedOwnerFixture.h"
#include "tests/support/SkillsFixture.h"
#include "world/Lightning.h"
#include "world/ProjectileInfo.h"
#include "world/TyphonChains.h"

#include <set>
#include <tuple>

namespace GAME::Test {
namespace {

// Returns false both for ids with no object and for characters that exist but are dead.
bool Living(uint32_t id)
{
    const auto* character = ObjectManager::Instance().GetObject<Character>(id);
    return character != nullptr && character->IsAlive();
}

class SmallSkillsTest : public PlacedOwnerFixture {
protected:
    void SetUp() override
    {
        PlacedOwnerFixture::SetUp();
        // Three pet records with 50 life, so the generator and summoners have distinct, spawnable
        // records.
        for (const char* pet : {"Records/Creatures/PetA.dbr", "Records/Creatures/PetB.dbr",
                                "Records/Creatures/PetC.dbr"})
            database.WriteRecord(pet, {"Class = Monster", "characterLife = 50"});
        database.WriteRecord("Records/Props/Remains.dbr", {"Class = Actor"});
    }

    // Takes a semicolon-separated list of records.
    Skill_MonsterGenerator* Generator(const std::string& records)
    {
        return Owned<Skill_MonsterGenerator>({"spawnObjects = " + records});
    }

    // Burst and limit are passed as text so tests can try edge values such as 0. Every summoner
    // made this way costs 5 mana.
    template <typename T> T* MakePets(const char* burst, const char* limit)
    {
        return Owned<T>({"spawnObjects = Records/Creatures/PetA.dbr", "skillManaCost = 5",
                         std::string("petBurstSpawn = ") + burst,
                         std::string("petLimit = ") + limit});
    }
};

TEST_F(SmallSkillsTest, AGeneratorAsksForBothMissingPetsRightThenLeftAndWaitsForThem)
{
    auto* generator = Generator("Records/Creatures/PetA.dbr");
    // The first update asks for both missing companions in one go: right of the owner at (2, 0,
    // 2), then left at (-2, 0, 2).
    generator->Update(*owner, 33);
    ASSERT_EQ(services.spawns.size(), 2u);
    EXPECT_EQ(services.spawns[0].coords.at(0).GetRegionCoords().origin, Vec3(2, 0, 2));
    EXPECT_EQ(services.spawns[1].coords.at(0).GetRegionCoords().origin, Vec3(-2, 0, 2));
    EXPECT_TRUE(generator->IsSpawnPending());

    // While those spawns are pending, further updates send no new request.
    generator->Update(*owner, 33);
    EXPECT_EQ(services.spawns.size(), 2u);

    Apply(*generator, services.spawns[0]);
    Apply(*generator, services.spawns[1]);
    // Once both companions exist, the generator has nothing left to ask for.
    generator->Update(*owner, 33);
    EXPECT_EQ(services.spawns.size(), 2u);
}

TEST_F(SmallSkillsTest, AGeneratorSendsNothingWhenDeadMirroringOrWithoutRecords)
{
    auto* none = Owned<Skill_MonsterGenerator>({});
    none->Update(*owner, 33);
    EXPECT_TRUE(services.spawns.empty());

    auto* generator = Generator("Records/Creatures/PetA.dbr");
    // With no services attached, or with a dead owner, an update sends no spawn request.
    manager.services = nullptr;
    generator->Update(*owner, 33);
    EXPECT_TRUE(services.spawns.empty());
    manager.services = &services;
    owner->SetLifeState(LifeState_Dead);
    generator->Update(*owner, 33);
    EXPECT_TRUE(services.spawns.empty());
}

TEST_F(SmallSkillsTest, AGeneratorDrawsEveryRecordAndNeverIndexZero)
{
    auto* generator = Generator(
        "Records/Creatures/PetA.dbr;Records/Creatures/PetB.dbr;Records/Creatures/PetC.dbr");
    std::set<uint32_t> drawn;
    // Each round feeds the drawn spawns back, so the generator is no longer waiting and can draw
    // again. Over 40 rounds the drawn values cover 1 to 3 and never 0.
    for (int round = 0; round < 40; ++round) {
        services.spawns.clear();
        generator->Update(*owner, 33);
        for (const SkillsSent::Spawn& sent : services.spawns) {
            drawn.insert(sent.value);
            generator->SkillSpawnObject(*owner, sent.origin, sent.value, {}, {}, 0);
        }
    }
    EXPECT_EQ(drawn, (std::set<uint32_t>{1, 2, 3}));
}

TEST_F(SmallSkillsTest, PeerSpawnMessagesWithTooManyIdsOrIdsInUseMakeNothing)
{
    auto* generator = Generator("Records/Creatures/PetA.dbr");
    auto* remains = Owned<Skill_OnDeathSpawnActor>({"spawnObjects = Records/Props/Remains.dbr"});
    ObjectManager& objects = ObjectManager::Instance();
    const WorldCoords at(At(3));
    const std::vector<uint32_t> two = {objects.CreateObjectID(), objects.CreateObjectID()};
    log.Clear();
    // Each spawner allows one object per message, so two ids are refused, nothing is created and
    // each refusal is logged once at level 2.
    generator->SkillSpawnObject(*owner, at, 1, {at, at}, two, 0);
    remains->SkillSpawnObject(*owner, at, 0, {at, at}, two, 0);
    EXPECT_EQ(objects.GetObject<Object>(two[0]), nullptr);
    EXPECT_EQ(log.Count(2, "Refused spawn of (2) companions, at most (1)"), 1u);
    EXPECT_EQ(log.Count(2, "Refused spawn of (2) actors, at most (1)"), 1u);

    // An id already held by the owner does not replace the owner.
    remains->SkillSpawnObject(*owner, at, 0, {at}, {owner->GetObjectId()}, 0);
    EXPECT_NE(objects.GetObject<Character>(owner->GetObjectId()), nullptr);

    auto* pets = MakePets<Skill_SpawnPet>("2", "0");
    const std::vector<uint32_t> many = {objects.CreateObjectID(), objects.CreateObjectID(),
                                        objects.CreateObjectID()};
    // Three ids exceed the burst of 2, so the whole message is refused.
    pets->SkillSpawnObject(*owner, at, 0, {at, at, at}, many, 0);
    EXPECT_TRUE(pets->GetPets().empty());
    EXPECT_EQ(objects.GetObject<Object>(many[0]), nullptr);

    const uint32_t fresh = objects.CreateObjectID();
    // In a pair of ids, only the fresh one becomes a pet, and the owner is left as a Character.
    pets->SkillSpawnObject(*owner, at, 0, {at, at}, {owner->GetObjectId(), fresh}, 0);
    EXPECT_EQ(pets->GetPets(), std::vector<uint32_t>{fresh});
    EXPECT_NE(DynamicCast<Character>(objects.GetObject<Object>(owner->GetObjectId())), nullptr);

    objects.DestroyObjectEx(objects.GetObject<Object>(fresh), "Test", __LINE__);
    // The update drops pets whose objects have been destroyed.
    pets->Update(*owner, 33);
    EXPECT_TRUE(pets->GetPets().empty());
}

TEST_F(SmallSkillsTest, AnOnDeathSkillLeavesItsActorWhereTheOwnerFellOnlyWhenLearnt)
{
    auto* remains = Owned<Skill_OnDeathSpawnActor>({"spawnObjects = Records/Props/Remains.dbr"});
    // The actor is placed at the owner's position and uses the single id the message carries.
    remains->ActivateOnDeathNow(*owner);
    ASSERT_EQ(services.spawns.size(), 1u);
    const SkillsSent::Spawn sent = services.spawns[0];
    ASSERT_EQ(sent.ids.size(), 1u);
    Apply(*remains, sent);
    const auto* actor = ObjectManager::Instance().GetObject<Actor>(sent.ids[0]);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->GetCoords().GetPosition(), owner->GetCoords().GetPosition());

    // Made without Owned and with a maximum level of 3, this skill sends nothing on death.
    auto* unlearnt = MakeSkill<Skill_OnDeathSpawnActor>(
        manager, {"spawnObjects = Records/Props/Remains.dbr", "skillMaxLevel = 3"});
    unlearnt->ActivateOnDeathNow(*owner);
    EXPECT_EQ(services.spawns.size(), 1u);
}

TEST_F(SmallSkillsTest, ARefreshEndsTheOthersCooldownsAndKeepsItsOwn)
{
    auto* refresh = Owned<Skill_RefreshCooldown>({"skillCooldownTime = 10"});
    refresh->StartCooldown();
    const int32_t remaining = refresh->GetCooldownRemaining();
    ASSERT_GT(remaining, 0);
    // EndCooldown leaves the refresh skill's own cooldown as it was.
    refresh->EndCooldown();
    EXPECT_EQ(refresh->GetCooldownRemaining(), remaining);
    // The activation sends one result aimed at the owner.
    refresh->ActivateNow(*owner, Name(), 0, WorldVec3());
    ASSERT_EQ(services.results.size(), 1u);
    EXPECT_EQ(services.results[0].targets, std::vector<uint32_t>{owner->GetObjectId()});
}

TEST_F(SmallSkillsTest, AFauxAttackLeavesLifeAndTellsTheTargetOnceAndATransferStrikesIt)
{
    auto* faux = Owned<Skill_E3FauxAttack>({});
    auto* target = Foe<SkillsTarget>({4, 0, 0}, "SkillsTarget");
    faux->ActivateNow(*owner, Name(), target->GetObjectId(), WorldVec3());
    ASSERT_EQ(services.results.size(), 1u);
    const float life = target->GetCurrentLife();
    // The target records the owner as its attacker, and its life is unchanged.
    faux->TargetResult(*owner, services.results[0].targets, owner->GetCoords(), 5, 0, false);
    ASSERT_EQ(target->attacks.size(), 1u);
    EXPECT_EQ(target->attacks[0].attackerId, owner->GetObjectId());
    EXPECT_EQ(target->GetCurrentLife(), life);

    // With no target id, the faux attack sends no result.
    faux->ActivateNow(*owner, Name(), 0, WorldVec3());
    EXPECT_EQ(services.results.size(), 1u);

    auto* transfer = Owned<Skill_TyphonSkillTransfer>({});
    transfer->ActivateNow(*owner, Name(), target->GetObjectId(), WorldVec3());
    ASSERT_EQ(services.results.size(), 2u);
    // The transfer's result adds a second attack record on the same target.
    transfer->TargetResult(*owner, services.results[1].targets, owner->GetCoords(), 9, 0, false);
    EXPECT_EQ(target->attacks.size(), 2u);
}

TEST_F(SmallSkillsTest, ABurstOfZeroSummonsOneAndTheLimitKillsTheOldest)
{
    // A burst of 0 still summons one pet.
    auto* one = MakePets<Skill_SpawnPet>("0", "0");
    EXPECT_EQ(one->GetNumPets(*owner), 1u);

    auto* pets = MakePets<Skill_SpawnPet>("3", "2");
    EXPECT_EQ(pets->GetNumPets(*owner), 3u);
    // A burst of 3 goes out as one message with 3 ids. With a limit of 2, applying it kills the
    // oldest pet, ids[0], and keeps the last two.
    pets->ActivateNow(*owner, Name(), 0, WorldVec3());
    ASSERT_EQ(services.spawns.size(), 1u);
    const std::vector<uint32_t> ids = services.spawns[0].ids;
    ASSERT_EQ(ids.size(), 3u);
    Apply(*pets, services.spawns.back());
    EXPECT_EQ(pets->GetPets(), (std::vector<uint32_t>{ids[1], ids[2]}));
    EXPECT_FALSE(Living(ids[0]));
    EXPECT_TRUE(Living(ids[2]));

    // Stopping the skill kills the pets it still holds.
    pets->StopSkill(*owner);
    EXPECT_FALSE(Living(ids[2]));
}

TEST_F(SmallSkillsTest, AMonsterTopsUpItsPetsThenStaysDisabled)
{
    auto* pets = MakePets<Skill_SpawnPetMonster>("2", "0");
    const WorldCoords at(At(3));
    ObjectManager& objects = ObjectManager::Instance();
    // One pet arrives from a peer message, so one of the burst of 2 is still missing.
    pets->SkillSpawnObject(*owner, at, 0, {at}, {objects.CreateObjectID()}, 0);
    ASSERT_EQ(pets->GetPets().size(), 1u);
    pets->Update(*owner, 33);
    EXPECT_EQ(pets->GetNumPets(*owner), 1u);

    pets->ActivateNow(*owner, Name(), 0, WorldVec3());
    ASSERT_EQ(services.spawns.size(), 1u);
    Apply(*pets, services.spawns.back());
    // After the top-up, 2 pets exist, nothing is missing and the skill disables itself.
    pets->Update(*owner, 33);
    EXPECT_EQ(pets->GetPets().size(), 2u);
    EXPECT_FALSE(pets->IsSkillEnabled());
    EXPECT_EQ(pets->GetNumPets(*owner), 0u);
}

TEST_F(SmallSkillsTest, NoFreePlaceSendsNothingAndAMissingRecordIsLogged)
{
    auto* pets = MakePets<Skill_SpawnPet>("1", "0");
    // This character is loaded from the owner record but, unlike the fixture's owner, has no place
    // found for pets, so nothing is sent.
    auto* lost = Made(ObjectManager::Instance().CreateObjectFromFile<Character>(kOwner), kOwner);
    pets->ActivateNow(*lost, Name(), 0, WorldVec3());
    EXPECT_TRUE(services.spawns.empty());

    auto* ghost = Owned<Skill_SpawnPet>({"spawnObjects = Records/Creatures/Missing.dbr"});
    log.Clear();
    const WorldCoords at(At(3));
    // An unknown pet record creates nothing and logs a level 1 failure naming the record.
    ghost->SkillSpawnObject(*owner, at, 0, {at}, {ObjectManager::Instance().CreateObjectID()}, 0);
    EXPECT_TRUE(ghost->GetPets().empty());
    EXPECT_EQ(log.Count(1, "Failed to spawn pet object (Records/Creatures/Missing.dbr)"), 1u);
}

class BossSkillsTest : public PlacedOwnerFixture {
protected:
    void SetUp() override
    {
        PlacedOwnerFixture::SetUp();
        database.WriteRecord("Records/Boss/Beam.dbr", {"Class = ChainLaserBeam"});
        database.WriteRecord("Records/Boss/Chains.dbr", {"Class = TyphonChains"});
        // The giant's record names the chains record; the laser targets the chains object that the
        // giant attaches.
        database.WriteRecord("Records/Boss/Giant.dbr",
                             {"Class = TyphonChained", "chains = Records/Boss/Chains.dbr"});
        database.WriteRecord("Records/Boss/Ormenos.dbr",
                             {"Class = Ormenos", "characterLife = 500"});
    }
};

TEST_F(BossSkillsTest, TheChainLaserGrowsFadesAndThenTheSickleExplodesOnce)
{
    auto* giant = Place<TyphonChained>({5, 0, 0}, TeamManager::DefaultMonsterTeam(),
                                       "Records/Boss/Giant.dbr");
    ASSERT_TRUE(giant->AreChainsAttached());
    auto* boss =
        Place<Ormenos>({0, 0, 2}, TeamManager::DefaultMonsterTeam(), "Records/Boss/Ormenos.dbr");
    auto* laser = Owned<Skill_OrmenosChainLaser>(
        {"chainLaserBeam = Records/Boss/Beam.dbr", "beamVelocity = 2.0"});
    // The only result targets the giant's chains.
    laser->ActivateNow(*boss, Name(), 0, WorldVec3());
    ASSERT_EQ(services.results.size(), 1u);
    EXPECT_EQ(services.results[0].targets,
              std::vector<uint32_t>{giant->GetChains()->GetObjectId()});

    // At a beam velocity of 2.0, 1001 ms of updates finish beam 2, and the sickle explodes.
    laser->TargetResult(*boss, services.results[0].targets, boss->GetCoords(), 1, 0, false);
    laser->Update(*boss, 1001);
    EXPECT_TRUE(laser->IsBeamDone(2));
    EXPECT_TRUE(boss->IsSickleExploded());

    // A second result starts the beam again, so after 250 ms it is not yet done.
    laser->TargetResult(*boss, services.results[0].targets, boss->GetCoords(), 1, 0, false);
    laser->Update(*boss, 250);
    EXPECT_FALSE(laser->IsBeamDone(2));
}

TEST_F(BossSkillsTest, ALaserWithoutBeamsOrTargetStillExplodes)
{
    auto* boss =
        Place<Ormenos>({0, 0, 2}, TeamManager::DefaultMonsterTeam(), "Records/Boss/Ormenos.dbr");
    auto* bare = Owned<Skill_OrmenosChainLaser>({});
    // Without a beam record no result is sent, but a result fed in still leads to the sickle
    // exploding on update.
    bare->ActivateNow(*boss, Name(), 0, WorldVec3());
    EXPECT_TRUE(services.results.empty());
    bare->TargetResult(*boss, {owner->GetObjectId()}, boss->GetCoords(), 1, 0, false);
    bare->Update(*boss, 10);
    EXPECT_TRUE(boss->IsSickleExploded());
}

TEST_F(BossSkillsTest, ATeleportSwapsTheFormerPlacesWithinTwenty)
{
    auto* swap = Owned<Skill_Teleport>({});
    auto* far = Foe({25, 0, 0});
    auto* near = Foe({6, 0, 4});
    // The foe at 25 is beyond the reach of 20, so no result is sent. The one at (6, 0, 4) is about
    // 7.2 away and is accepted.
    swap->ActivateNow(*owner, Name(), far->GetObjectId(), WorldVec3());
    EXPECT_TRUE(services.results.empty());
    swap->ActivateNow(*owner, Name(), near->GetObjectId(), WorldVec3());
    ASSERT_EQ(services.results.size(), 1u);
    const WorldVec3 ownerWas = owner->GetCoords().GetPosition();
    const WorldVec3 nearWas = near->GetCoords().GetPosition();
    // The result swaps the two positions.
    swap->TargetResult(*owner, services.results[0].targets, owner->GetCoords(), 1, 0, false);
    EXPECT_EQ(owner->GetCoords().GetPosition(), nearWas);
    EXPECT_EQ(near->GetCoords().GetPosition(), ownerWas);
}

class SecondarySkillsTest : public PlacedOwnerFixture {
protected:
    void SetUp() override
    {
        PlacedOwnerFixture::SetUp();
        database.WriteRecord("Records/Sparks/Pet.dbr", {"Class = Monster", "characterLife = 50"});
        // The bolt record gives one bolt with a fixed 0.4 s life, so each link's timing is
        // predictable.
        database.WriteRecord("Records/Sparks/Bolt.dbr", {"Class = Lightning", "numberOfBolts = 1",
                                                         "timeMin = 0.4", "timeMax = 0.4"});
    }

    std::vector<SkillsTarget*> Foes(int count)
    {
        std::vector<SkillsTarget*> foes;
        // Foes are placed along x at 3, 5, 7 and so on, each 2 apart and all within the 20 gap.
        for (int i = 0; i < count; ++i)
            foes.push_back(
                Foe<SkillsTarget>({3.0f + 2.0f * static_cast<float>(i), 0, 0}, "SkillsTarget"));
        return foes;
    }
    static size_t Hits(const std::vector<SkillsTarget*>& foes)
    {
        size_t hits = 0;
        for (const SkillsTarget* foe : foes)
            hits += foe->attacks.size();
        return hits;
    }
};

TEST_F(SecondarySkillsTest, AForkPicksDistinctFoesBesideThePrimarysTargetAndNoChanceNever)
{
    auto* never = Owned<SkillSecondary_ChainLightning>(
        {"sparkGap = 20", "sparkChance = 0", "sparkMaxNumber = 3"});
    auto* fork = Owned<SkillSecondary_ForkLightning>(
        {"sparkGap = 20", "sparkChance = 100", "sparkMaxNumber = 3"});
    const std::vector<SkillsTarget*> foes = Foes(5);
    const uint32_t primary = foes[0]->GetObjectId();
    // A spark chance of 0 never sends a result.
    never->ActivateNow(*owner, 0, {}, At(0));
    EXPECT_TRUE(services.results.empty());
    // Casts are repeated only until the first result appears.
    for (int cast = 0; cast < 10 && services.results.empty(); ++cast)
        fork->ActivateNow(*owner, primary, {}, At(3));
    ASSERT_EQ(services.results.size(), 1u);
    const std::vector<uint32_t>& picked = services.results[0].targets;
    // The three picks are distinct foes and never include the primary's target.
    EXPECT_EQ(std::set<uint32_t>(picked.begin(), picked.end()).size(), 3u);
    EXPECT_EQ(std::count(picked.begin(), picked.end(), primary), 0);
}

TEST_F(SecondarySkillsTest, AChainStrikesEachFoeAsItsBoltArrivesOneAtATime)
{
    auto* chain = Owned<SkillSecondary_ChainLightning>({"sparkGap = 20", "sparkChance = 100",
                                                        "sparkMaxNumber = 3",
                                                        "lightningName = Records/Sparks/Bolt.dbr"});
    const std::vector<SkillsTarget*> foes = Foes(3);
    const std::vector<uint32_t> order = {foes[0]->GetObjectId(), foes[1]->GetObjectId(),
                                         foes[2]->GetObjectId()};
    chain->TargetResult(*owner, order, owner->GetCoords(), 11, 0, false);
    // A second result arriving while links are live still leaves three links.
    chain->TargetResult(*owner, {order[0]}, owner->GetCoords(), 12, 0, false);
    ASSERT_EQ(chain->GetLinks().size(), 3u);
    std::vector<size_t> hitsAt;
    for (int frame = 0; frame < 40 && !chain->GetLinks().empty(); ++frame) {
        for (const SkillSecondaryBolts::Link& link : chain->GetLinks()) {
            // Each live bolt is advanced 50 ms by hand before the chain update, because nothing
            // else steps them in the test.
            if (auto* bolt = ObjectManager::Instance().GetObject<Lightning>(link.effectId))
                bolt->UpdateSelf(50);
        }
        chain->Update(*owner, 50);
        // Hit totals are recorded only when they change, so the sequence shows one foe struck at a
        // time.
        if (hitsAt.empty() || hitsAt.back() != Hits(foes))
            hitsAt.push_back(Hits(foes));
    }
    EXPECT_EQ(hitsAt, (std::vector<size_t>{0, 1, 2, 3}));
    EXPECT_TRUE(chain->GetLinks().empty());
    for (size_t i = 0; i < foes.size(); ++i)
        EXPECT_EQ(foes[i]->attacks.size(), 1u) << i;
}

TEST_F(SecondarySkillsTest, PeerResultsPastTheSparksAndSpawnsWhosePlacesAndIdsDoNotPairAreRefused)
{
    auto* chain = Owned<SkillSecondary_ChainLightning>(
        {"sparkGap = 20", "sparkChance = 100", "sparkMaxNumber = 1000000"});
    // A huge spark count is capped at kMaxSparks.
    EXPECT_EQ(chain->GetSparkLimit(), SkillSecondaryBolts::kMaxSparks);
    std::vector<uint32_t> links(300, owner->GetObjectId());
    log.Clear();
    // 300 links exceed the cap, so the whole result is refused and logged.
    chain->TargetResult(*owner, links, owner->GetCoords(), 1, 0, false);
    EXPECT_TRUE(chain->GetLinks().empty());
    EXPECT_EQ(log.CountContaining("Refused (300) sparks"), 1u);

    auto* spawn =
        Owned<SkillSecondary_PetSpawn>({"spawnObjects = Records/Sparks/Pet.dbr", "petLimit = 3"});
    ObjectManager& objects = ObjectManager::Instance();
    const WorldCoords a(At(3)), b(At(5)), c(At(7));
    const std::vector<uint32_t> ids = {objects.CreateObjectID(), objects.CreateObjectID()};
    // Three places with two ids are accepted, and the second id becomes a Monster.
    spawn->SkillSpawnObject(*owner, owner->GetCoords(), 0, {a, b, c}, ids, 0);
    EXPECT_NE(objects.GetObject<Monster>(ids[1]), nullptr);

    const uint32_t lone = objects.CreateObjectID();
    // An id with no place creates nothing.
    spawn->SkillSpawnObject(*owner, owner->GetCoords(), 0, {}, {lone}, 0);
    EXPECT_EQ(objects.GetObject<Object>(lone), nullptr);

    // Activation requests as many pets as petLimit, which is 3.
    spawn->PrimaryActivateNow(*owner, 0, {}, At(0));
    ASSERT_EQ(services.spawns.size(), 1u);
    EXPECT_EQ(services.spawns[0].ids.size(), 3u);
}

// The layout is the packets' to pin; a state cut short must change nothing.
TEST(SkillStateBytes, ShortStatesChangeNothing)
{
    // The writer starts with room for 8 bytes.
    BinaryWriter writer = BinaryWriter::ToMemory(8);
    SkillState{7, true}.SaveState(writer);
    SkillActiveState(-2, false, true).SaveState(writer);
    const std::vector<uint8_t> bytes(writer.GetData(), writer.GetData() + writer.GetPosition());
    BinaryReader reader(bytes.data(), bytes.size());
    SkillState level;
    SkillActiveState active;
    ASSERT_TRUE(level.RestoreState(reader));
    ASSERT_TRUE(active.RestoreState(reader));
    EXPECT_EQ(std::make_tuple(level.skillLevel, level.enabled, active.subLevel, active.transition),
              std::make_tuple(7u, true, -2, true));

    // A reader over a prefix too short for the state makes RestoreState fail and leaves the level
    // at 3.
    BinaryReader shortOne(bytes.data(), 6);
    SkillState untouched{3, false};
    EXPECT_FALSE(untouched.RestoreState(shortOne));
    EXPECT_EQ(untouched.skillLevel, 3u);
}

class DispelAndSpiritsTest : public PlacedOwnerFixture {
protected:
    void SetUp() override
    {
        PlacedOwnerFixture::SetUp();
        // Players are friends only on a side of their own.
        owner->SetTeam(kSide);
        database.WriteRecord("Records/Spirits/Glow.dbr", {"Class = EffectEntity"});
    }

    static inline const Team kSide = TeamManager::BuildTeam(2, 1);
};

TEST_F(DispelAndSpiritsTest, ADirectDispelReachesOnlyWithinTwentyAndHurtsTheFoeNotTheFriend)
{
    auto* dispel = Owned<Skill_DispelMagic>({"offensiveFireMin = 10", "offensiveFireMax = 10"});
    auto* far = Foe<SkillsTarget>({30, 0, 0}, "SkillsTarget");
    auto* foe = Foe<SkillsTarget>({5, 0, 0}, "SkillsTarget");
    auto* friendly = Place<SkillsTarget>({-5, 0, 0}, kSide, "SkillsTarget");
    // The foe at 30 is beyond the dispel's reach of 20, so no result is sent; the one at 5 is
    // accepted.
    dispel->ActivateNow(*owner, Name(), far->GetObjectId(), WorldVec3());
    EXPECT_TRUE(services.results.empty());
    dispel->ActivateNow(*owner, Name(), foe->GetObjectId(), WorldVec3());
    ASSERT_EQ(services.results.size(), 1u);

    // Of the two targets, only the foe is attacked.
    dispel->TargetResult(*owner, {foe->GetObjectId(), friendly->GetObjectId()}, owner->GetCoords(),
                         4, 0, false);
    EXPECT_EQ(foe->attacks.size(), 1u);
    EXPECT_TRUE(friendly->attacks.empty());
}

TEST_F(DispelAndSpiritsTest, ADispelWithAProjectileNeedsNoTargetAndForwardsFriendlyHits)
{
    auto* dispel = Owned<Skill_DispelMagic>({"skillProjectileName = Records/Spirits/Glow.dbr"});
    uint32_t none = 0;
    // With a projectile record, a missing target is still valid, and activation launches toward
    // the aim.
    EXPECT_TRUE(dispel->GetValidTarget(*owner, none, WorldVec3(), false, 1.5f));
    dispel->ActivateNow(*owner, Name(), 0, At(30));
    EXPECT_EQ(services.launches.size(), 1u);

    ProjectileInfo info;
    info.ownerId = owner->GetObjectId();
    // Even after the hit iteration is advanced, the forwarded friendly result is pinned at hit
    // iteration 0.
    services.IncHitIteration();
    dispel->TargetFriendInformation(info, owner->GetCoords(), {owner->GetObjectId()});
    ASSERT_EQ(services.results.size(), 1u);
    EXPECT_EQ(services.results[0].hitIteration, 0u);
}

TEST_F(DispelAndSpiritsTest, ARadiusBuffGivesItsBonusFirstThenPulsesEverySecond)
{
    database.WriteRecord("Records/Spirits/Blessing.dbr",
                         {"Class = SkillBuff", "skillMaxLevel = 3", "skillTargetRadius = 6"});
    auto* pulse =
        Owned<SkillSecondary_BuffRadius>({"buffSkillName = Records/Spirits/Blessing.dbr"});
    // The first activation sends a result at once and switches the buff on.
    pulse->PrimaryActivateNow(*owner, 0, {}, owner->GetCoords().GetPosition());
    ASSERT_EQ(services.results.size(), 1u);
    EXPECT_EQ(services.Switches(), std::vector<bool>{true});
    // Each further 1000 ms sends another pulse.
    pulse->Update(*owner, 1000);
    ASSERT_EQ(services.results.size(), 2u);
    pulse->PrimaryStop(*owner);
    // After stopping, 5000 ms brings no more pulses, and the buff is switched off.
    pulse->Update(*owner, 5000);
    EXPECT_EQ(services.results.size(), 2u);
    EXPECT_EQ(services.Switches(), (std::vector<bool>{true, false}));
}

class DefensiveWallTest : public PlacedOwnerFixture {
protected:
    void SetUp() override
    {
        PlacedOwnerFixture::SetUp();
        database.WriteRecord("Records/Walls/Wall.dbr", {"Class = Monster", "characterLife = 50"});
    }

    template <class Kind = Skill_DefensiveWall>
    Kind* Walls(const std::string& spacing, const std::string& rings = "2")
    {
        return Owned<Kind>(
            {"spawnObjects = Records/Walls/Wall.dbr", "spawnObjectsSpacingAngle = " + spacing,
             "spawnObjectsNumberOfRings = " + rings, "spawnObjectsDistanceInnerCircle = 3.0",
             "spawnObjectsDistanceIncrement = 2.0", "spawnObjectsTimeToLive = 2.0",
             "skillManaCost = 10"});
    }
};

TEST_F(DefensiveWallTest, TimedWallsAreReleasedByAnEmptyMessageAndPaidOnce)
{
    auto* walls = Walls("45");
    const float mana = Mana();
    walls->ActivateNow(*owner, Name(), 0, WorldVec3());
    Apply(*walls, services.spawns.at(0));
    // The bio update applies the pending mana cost, so 10 is paid.
    owner->GetCharacterBio().Update(*owner, 0);
    EXPECT_FLOAT_EQ(mana - Mana(), 10.0f);
    const std::vector<uint32_t> ids = walls->GetWalls();
    // 45 degree spacing gives 8 walls per ring, and 2 rings give 16.
    ASSERT_EQ(ids.size(), 16u);

    // When the 2 s life ends, a spawn message with no ids is sent to release the walls; later
    // updates do not resend it.
    walls->Update(*owner, 2000);
    ASSERT_EQ(services.spawns.size(), 2u);
    EXPECT_TRUE(services.spawns[1].ids.empty());
    walls->Update(*owner, 500);
    EXPECT_EQ(services.spawns.size(), 2u);

    // Releasing the walls costs no more mana, empties the list and kills every wall.
    Apply(*walls, services.spawns[1]);
    owner->GetCharacterBio().Update(*owner, 0);
    EXPECT_FLOAT_EQ(mana - Mana(), 10.0f);
    EXPECT_TRUE(walls->GetWalls().empty());
    for (uint32_t id : ids)
        EXPECT_FALSE(Living(id)) << id;
}

TEST_F(DefensiveWallTest, SpacingsRingCountsAndPeerListsAreBoundedAndAGroundWallRingsItsAim)
{
    struct Row {
        const char* spacing;
        const char* rings;
        size_t walls;
    };
    // The rows pin 7 walls for 50 degrees, since 360 / 50 = 7.2 leaves room for seven. A zero or
    // negative spacing gives none. A tiny spacing gives 360 on one ring, and a huge ring count
    // gives 32 rings of 4.
    for (const Row& row : {Row{"50", "1", 7}, Row{"0", "2", 0}, Row{"-45", "2", 0},
                           Row{"1e-9", "1", 360}, Row{"90", "1000000000", 4 * 32}}) {
        SCOPED_TRACE(row.spacing);
        services.spawns.clear();
        Walls(row.spacing, row.rings)->ActivateNow(*owner, Name(), 0, WorldVec3());
        EXPECT_EQ(services.spawns.empty() ? 0u : services.spawns[0].ids.size(), row.walls);
    }
    auto* none = Walls("0");
    log.Clear();
    none->ActivateNow(*owner, Name(), 0, WorldVec3());
    // The "places no walls" message is logged once across two activations.
    none->ActivateNow(*owner, Name(), 0, WorldVec3());
    EXPECT_EQ(log.CountContaining("places no walls"), 1u);

    services.spawns.clear();
    auto* ground = Walls<Skill_DefensiveGround>("90", "1");
    // A ground wall rings the aimed point, so its spawn origin is the aim.
    ground->ActivateNow(*owner, Name(), 0, At(20, 5));
    ASSERT_EQ(services.spawns.size(), 1u);
    EXPECT_EQ(services.spawns[0].origin.GetPosition(), At(20, 5));

    const WorldCoords at(At(3));
    std::vector<uint32_t> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(ObjectManager::Instance().CreateObjectID());
    log.Clear();
    // At 90 degrees on one ring the most walls is 4, so five ids are refused and logged at level
    // 2.
    ground->SkillSpawnObject(*owner, at, 0, {}, five, 0);
    EXPECT_TRUE(ground->GetWalls().empty());
    EXPECT_EQ(log.Count(2, "Refused spawn of (5) walls, at most (4)"), 1u);
}

} // namespace
} // namespace GAME::Test
