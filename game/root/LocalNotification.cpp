/*
 * Keeps a single persistent object that passes its start on to NotificationKeeper. A later
 * duplicate destroys its own game object, and the identity checks stop it from starting the keeper
 * again or clearing Instance as it goes.
 */
#include "game/root/LocalNotification.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "game/profile/NotificationKeeper.h"

namespace sky {

void LocalNotification::OnCreate() {
    if (Instance && Instance.get() != this) {
        Engine::Instance().Destroy(&gameObject());
        return;
    }
    Instance = Ref<LocalNotification>(this);
    Engine::Instance().MarkPersistent(&gameObject());
}

void LocalNotification::OnStart() {
    if (Instance.get() == this) NotificationKeeper::OnStart();
}

void LocalNotification::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void LocalNotification::InitNotification() { NotificationKeeper::InitNotification(); }

void LocalNotification::RegisterType(TypeRegistry& types) { types.Add<LocalNotification>("LocalNotification"); }

}  // namespace sky
