#pragma once
#include "game/mission/MissionRules.h"

namespace sky {

// Soldier, Cargo, Deploy and DeployFastRope: bring every soldier or crate to safety, then land at base.
class DeliveryRules : public MissionRules {
public:
    explicit DeliveryRules(Mode mode) : MissionRules(mode) {}

    void FindObjectives(GameManager& gm) override;
    void SetGoalMaximum(GameManager& gm) override;
    int OnBoardMaximum(const GameManager& gm) const override;
    void ApplyLateRule(GameManager& gm) override;
    bool IsComplete(const GameManager& gm) const override;
    void ShowProgress(const GameManager& gm, IMissionRadar& radar) const override;
};

}  // namespace sky
