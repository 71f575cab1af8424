#pragma once

#include "world/StrategicMovementBase.h"

#include <unordered_map>

namespace GAME {

// A shrine that, once touched, is where the player comes back after death; every second it
// heals the characters standing within its bind distance.
class StrategicMovementRespawnShrine : public StrategicMovementBase {
    GAME_DECLARE_CLASS(StrategicMovementRespawnShrine)

public:
    StrategicMovementRespawnShrine() = default;
    ~StrategicMovementRespawnShrine() override;
    void OnAddToLevel(World* /*level*/) override { CreatePathObstacle(); }
    void OnMoveInLevel() override { CreatePathObstacle(); }

    void Load(const LoadTable& table) override;
    // The object's frame, then the healing with the milliseconds it measured.
    void UpdateSelf(int32_t elapsedMs) override;
    void RequestToUse(uint32_t user) override;
    void HandleTargets(const std::vector<uint32_t>& targets) override;
    StrategicMovementBaseState DetermineStateFromPlayer() override;
    bool InstallOnPlayerProximity(Player* player) override;
    void AppendDetailMapData(std::vector<MinimapGameNugget>& list) const override;
    // The healing, on the logic machine only.
    virtual void Update(int32_t elapsedMs);

    // Marks, on the server, the shrine reached by each client's hero standing by it or passing
    // it since the last frame.
    void MarkReached();
    // Whether the way from `from` to `to` comes within `reach` of `at`.
    static bool Passes(const WorldVec3& from, const WorldVec3& to, const WorldVec3& at,
                       float reach);
    // Marks, on the server, every shrine a client's hero passed on a way from `from` to `to` the
    // server took of his claims: he reached it on his own machine, however far behind his copy
    // here walks (a copy that dies on its way stops short of what he passed before he fell).
    static void MarkPassed(Player& player, const WorldVec3& from, const WorldVec3& to);

    // Who the last heal reached, and how many heals came so far.
    const std::vector<uint32_t>& GetLastHealed() const { return lastHealed; }
    uint32_t GetHealCount() const { return healCount; }

    static constexpr int32_t kHealInterval = 1000;
    static constexpr const char* kHealEffect = "Records/Effects/Storm/343_SpellBreaker_FX.dbr";
    // How far a copy held back may skip in a frame and still be seen passing: a walk's pace
    // through the longest stop a client rides out.
    static constexpr float kPassingReach = 128.0f;

private:
    int32_t healTimeLeft = 0;
    float healthAbsolute = 0.0f;
    float healthPercent = 0.0f;
    std::vector<uint32_t> lastHealed;
    uint32_t healCount = 0;
    // Where each client's hero within passing reach stood at the last frame.
    std::unordered_map<uint32_t, WorldVec3> lastPlaces;
};

// One character's share of a respawn shrine's heal, on that character so that every machine's
// copy of him takes it at the server's word.
class StrategicMovementHealConfigCmd : public ActorConfigCommand {
public:
    StrategicMovementHealConfigCmd(uint32_t characterId, float lifePoints, float lifePercent);
    // Nothing when the character is gone.
    void Execute() override;
    std::unique_ptr<NetPacket> GetNetPacket() const override;

private:
    float lifePoints;
    float lifePercent;
};

} // namespace GAME
