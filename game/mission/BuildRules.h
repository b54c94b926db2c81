#pragma once
#include "game/mission/MissionRules.h"

namespace sky {

// Build: carry the cargo items to their sites one at a time, then land at base.
class BuildRules : public MissionRules {
public:
    explicit BuildRules(Mode mode) : MissionRules(mode) {}

    void FindObjectives(GameManager& gm) override;
    void SetGoalMaximum(GameManager& gm) override;
    int OnBoardMaximum(const GameManager& /*gm*/) const override { return 1; }
    void EnterPlay(GameManager& gm) override;
    void ApplyLateRule(GameManager& gm) override;
    bool IsComplete(const GameManager& gm) const override;
    void ShowProgress(const GameManager& gm, IMissionRadar& radar) const override;
};

}  // namespace sky
