#pragma once
#include "core/Component.h"
#include "core/Ref.h"
#include "game/profile/LifeRegeneration.h"

namespace sky {

class TypeRegistry;

// The fuel clock: one per process, brings lives back while the player is away or playing.
class TimeManager : public Component {
public:
    static inline Ref<TimeManager> Instance;
    float LifeRegenerationTime = 3600.0f;
    float Counter() const { return clock_.Counter; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    static void RegisterType(TypeRegistry& types);

private:
    LifeRegeneration clock_;
};

}  // namespace sky
