#pragma once
#include <memory>

#include "game/root/Mission.h"

namespace sky {

class GameManager;
class GameObject;
class IEnemyUnit;
class IMissionHud;
class IMissionRadar;

// The win and loss rules of one family of mission modes. The controller picks one from the
// mission's mode at start and asks it at each step where the modes differ; the state
// machine, the counters and the reports stay with the controller.
class MissionRules {
public:
    using Mode = Mission::eMissionMode;

    virtual ~MissionRules() = default;
    static std::unique_ptr<MissionRules> ForMode(Mode mode);

    Mode mode() const { return mode_; }

    // At start: the objectives in the scene, then the HUD's goal and on-board maximum.
    virtual void FindObjectives(GameManager& gm) = 0;
    virtual void SetGoalMaximum(GameManager& gm) = 0;
    virtual int OnBoardMaximum(const GameManager& gm) const;
    // Each entry into play, between the goal counter and the HUD's ammunition.
    virtual void EnterPlay(GameManager& /*gm*/) {}
    // Late in each frame while in play.
    virtual void ApplyLateRule(GameManager& gm) = 0;
    // The goal without the 2-second delay (the controller checks that play is on).
    virtual bool IsComplete(const GameManager& gm) const = 0;
    // The HUD's goal counter each frame of play, after the time.
    virtual void UpdateHud(GameManager& /*gm*/, IMissionHud& /*hud*/) {}
    // The radar while the completion answer stays false.
    virtual void ShowProgress(const GameManager& /*gm*/, IMissionRadar& /*radar*/) const {}
    virtual void EnemyDestroyed(GameManager& /*gm*/, IEnemyUnit& /*unit*/) {}
    virtual void ConvoyVehicleDestroyed(GameManager& /*gm*/, GameObject& /*vehicle*/) {}

protected:
    explicit MissionRules(Mode mode) : mode_(mode) {}

    // Shared pieces of the modes' rules.
    static bool AllDelivered(const GameManager& gm);
    // The soldier rule: all delivered (in the tutorial, also more than 2 enemies down).
    static bool DeliveryGoalMet(const GameManager& gm);
    static bool AllDestroyed(const GameManager& gm);
    static void FindTagged(GameManager& gm, const char* tag);
    static void FindEnemyUnits(GameManager& gm, bool onlyMustBeDestroyed);
    // Every member of each enemy convoy manager, once per respawn.
    static void FindConvoyMembers(GameManager& gm);
    static bool IsFriendly(const IEnemyUnit& unit);
    static void FindDefendedTargets(GameManager& gm);
    static void DeactivateEnemyConvoys(GameManager& gm);
    static void ActivateNextEnemyConvoy(GameManager& gm);
    static void EnemyConvoyProgression(GameManager& gm);
    static void SetGoalMaxToDeliveries(GameManager& gm);
    static void SucceedInBaseZone(GameManager& gm);

private:
    Mode mode_;
};

}  // namespace sky
