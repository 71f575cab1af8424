#pragma once

#include "skills/Skill.h"

#include <cstdint>
#include <vector>

namespace GAME::Test {

// Keeps every foe's id a projectile reports to it, in order.
class ReportedSkill : public Skill {
    GAME_DECLARE_CLASS(ReportedSkill)

public:
    static ReportedSkill* Create();

    void TargetInformation(const ProjectileInfo&, const WorldCoords&,
                           const std::vector<uint32_t>& targets) override;

    int reports = 0;
    std::vector<uint32_t> reported;
};

} // namespace GAME::Test
