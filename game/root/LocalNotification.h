#pragma once
#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class TypeRegistry;

// Keeps the player's notification answer; one per process.
class LocalNotification : public Component {
public:
    static inline Ref<LocalNotification> Instance;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    static void InitNotification();
    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky
