#pragma once
#include <vector>

#include "game/combat/TankController.h"

namespace sky {

// A boss tank: stages of gun emplacements that come one after another; the hull can be
// destroyed, and picked by the helicopter's guns, only once every stage is beaten.
class MultiTankController : public TankController {
public:
    struct Stage {
        std::vector<Ref<EnemyWeapon>> weapons;
        bool beatable = true;
    };

    std::vector<Stage> Stages;
    int active_stage = 0;
    int save_active_stage = 0;
    float fullLife = 0.0f, currentFullLife = 0.0f;

    bool CanBeTargeted() const override { return AllStagesBeaten(); }
    void AddDamage(float value) override;
    float GetHPRate() const override { return fullLife > 0.0f ? currentFullLife / fullLife : 0.0f; }
    bool SetShootTarget(GameObject* t, float d) override;

    bool StageBeaten(int index) const;
    bool AllStagesBeaten() const;
    float UpdateLife() const;

    void Save() override;
    void Reset() override;
    void OnStart() override;
    void OnFrame() override;

    static void RegisterType(TypeRegistry& types);

protected:
    void StartWeapon(bool on) override;
    bool CanBeDestroyed() const override { return AllStagesBeaten(); }
    void BeforeDestruction() override;

private:
    Stage* ActiveStage();
    void SetStageActive(int index, bool on);
    void SetStageBeatable(int index, bool on);

    bool lifeTaken_ = false;
};

}  // namespace sky
