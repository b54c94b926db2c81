#pragma once
#include "game/mission/MissionRules.h"

namespace sky {

// Convoj (the soldier rule), Escort (keep the friendly convoy alive until the escorting enemies
// are down) and AttackSupply (stop every target convoy); the last two then land at base.
class ConvoyRules : public MissionRules {
public:
    explicit ConvoyRules(Mode mode) : MissionRules(mode) {}

    void FindObjectives(GameManager& gm) override;
    void SetGoalMaximum(GameManager& gm) override;
    void EnterPlay(GameManager& gm) override;
    void ApplyLateRule(GameManager& gm) override;
    bool IsComplete(const GameManager& gm) const override;
    void EnemyDestroyed(GameManager& gm, IEnemyUnit& unit) override;
    void ConvoyVehicleDestroyed(GameManager& gm, GameObject& vehicle) override;
};

}  // namespace sky
