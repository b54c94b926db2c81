#pragma once
#include "game/mission/MissionRules.h"

namespace sky {

// CloseAirSupport: outlast the enemy convoys while the defended buildings stand, then land at base.
class DefendRules : public MissionRules {
public:
    explicit DefendRules(Mode mode) : MissionRules(mode) {}

    void FindObjectives(GameManager& gm) override;
    void SetGoalMaximum(GameManager& gm) override;
    void EnterPlay(GameManager& gm) override;
    void UpdateHud(GameManager& gm, IMissionHud& hud) override;
    void ApplyLateRule(GameManager& gm) override;
    bool IsComplete(const GameManager& gm) const override;
    void EnemyDestroyed(GameManager& gm, IEnemyUnit& unit) override;
};

}  // namespace sky
