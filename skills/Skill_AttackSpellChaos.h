/*
 * Declares the beam spell's states, its range limit and the fields its update keeps between ticks,
 * with read-only accessors for the state, beam id, target and beam ends.
 */
#pragma once

#include "engine/WorldVec3.h"
#include "skills/SkillActivatedSpell.h"

#include <string>

namespace GAME {

class ChaosBeam;

// A beam that grows from the caster's hand to the target, strikes when it arrives, then
// retracts.
class Skill_AttackSpellChaos : public SkillActivatedSpell {
    GAME_DECLARE_CLASS(Skill_AttackSpellChaos)

public:
    // States normally run in order from Idle to Finishing and back; losing the target or beam
    // jumps ahead to Retracting or Finishing.
    enum BeamState : int32_t {
        Beam_Idle = 0,
        Beam_Requested = 1,
        Beam_Started = 2,
        Beam_Growing = 3,
        Beam_Retracting = 4,
        Beam_Finishing = 5
    };
    // The farthest target the beam is cast at.
    static constexpr float kRange = 20.0f;

    Skill_AttackSpellChaos();
    ~Skill_AttackSpellChaos() override;

    void Load(const LoadTable& table) override;
    void Update(Character& owner, int32_t elapsedMs) override;
    bool SetAvailability(bool ignoreMana, bool ignoreCooldown) override;
    void TargetResult(Character& owner, const std::vector<uint32_t>& targets,
                      const WorldCoords& origin, uint32_t seed, uint32_t weaponId,
                      bool melee) override;
    void StopSkill(Character& owner) override;
    bool GetValidTarget(const Character& owner, uint32_t& target, const WorldVec3& point,
                        bool aroundSelf, float radius) override;
    void ActivateNow(Character& owner, const Name& callback, uint32_t targetId,
                     const WorldVec3& point) override;
    // Its beam starts from a result that names no one.
    SkillTargetScope GetTargetScope() const override;

    int32_t GetBeamState() const { return beamState; }
    uint32_t GetBeamId() const { return beamId; }
    uint32_t GetBeamTarget() const { return targetId; }
    float GetHead() const { return head; }
    float GetTail() const { return tail; }

private:
    ChaosBeam* GetBeam() const;
    void LiberateBeam();

    // Read from the record: maxDistance limits beam length at the moment of the strike, and the
    // velocities are fractions of the beam per second.
    float maxDistance = 0.0f;
    float headVelocity = 0.0f;
    float tailVelocity = 0.0f;
    std::string chaosBeamName;
    int32_t beamState = Beam_Idle;
    // Zero when no strike is due, which also makes retraction pull the head in.
    uint32_t targetId = 0;
    WorldVec3 endPoint;
    // head and tail are fractions from 0 to 1; the sequence finishes once head is no more than
    // tail.
    float head = 0.0f;
    float tail = 0.0f;
    uint32_t beamId = 0;
};

} // namespace GAME
