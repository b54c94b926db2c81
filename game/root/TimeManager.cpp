/*
 * Keeps one persistent object that starts and ticks the life clock. Duplicates destroy their own
 * game object and are kept from driving the clock or clearing Instance.
 */
#include "game/root/TimeManager.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"

namespace sky {

void TimeManager::OnCreate() {
    if (Instance && Instance.get() != this) {
        Engine::Instance().Destroy(&gameObject());
        return;
    }
    Instance = Ref<TimeManager>(this);
    Engine::Instance().MarkPersistent(&gameObject());
    // Reached only by the surviving object, so a duplicate's scene value can't overwrite the
    // shared time.
    LifeRegeneration::LifeRegenerationTime = LifeRegenerationTime;
}

void TimeManager::OnStart() {
    if (Instance.get() == this) clock_.Start();
}

void TimeManager::OnFrame() {
    if (Instance.get() == this) clock_.Tick();
}

void TimeManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void TimeManager::RegisterType(TypeRegistry& types) {
    types.Add<TimeManager>("TimeManager").Field("LifeRegenerationTime", &TimeManager::LifeRegenerationTime);
}

}  // namespace sky
