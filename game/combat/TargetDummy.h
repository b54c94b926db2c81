#pragma once
#include "core/Component.h"
#include "core/Ref.h"
#include "game/mission/IEnemyUnit.h"

namespace sky {

class ParticleSystem;
class TypeRegistry;

// A static enemy for the range: takes hits and blast damage, and once its health is gone
// shows its wreck, tells the controller and releases the guns that were on it.
class TargetDummy : public Component, public IEnemyUnit {
public:
    // ---- Level data ----
    float health = 100.0f;
    bool mustBeDestroyed = false;
    int caveID = 0;
    int coinNum = 0;  // coins waiting in the wreck
    Ref<GameObject> intact, wreck;
    Ref<ParticleSystem> explosion;

    // ---- Run time ----
    float fullHealth = 100.0f;
    bool destroyed = false;

    bool MustBeDestroyed() const override { return mustBeDestroyed; }
    int CaveID() const override { return caveID; }
    void SetCaveID(int id) override { caveID = id; }
    float Life() const override { return health; }
    void AddDamage(float amount) override;

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

    static void RegisterType(TypeRegistry& types);

private:
    void Destroyed();
};

}  // namespace sky
