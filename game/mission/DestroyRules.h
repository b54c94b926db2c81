#pragma once
#include "game/mission/MissionRules.h"

namespace sky {

// SearchAndDestroy and PrecisionStrike: destroy the objective enemies, then land at base. Test
// keeps the soldier rule with no soldiers, so it never ends by itself.
class DestroyRules : public MissionRules {
public:
    explicit DestroyRules(Mode mode) : MissionRules(mode) {}

    void FindObjectives(GameManager& gm) override;
    void SetGoalMaximum(GameManager& gm) override;
    void EnterPlay(GameManager& gm) override;
    void ApplyLateRule(GameManager& gm) override;
    bool IsComplete(const GameManager& gm) const override;
    void EnemyDestroyed(GameManager& gm, IEnemyUnit& unit) override;
};

}  // namespace sky
