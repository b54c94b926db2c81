/*
 * Registers the root components in one call, handing the same registry to each class, so that
 * scene data can name them.
 */
#include "game/root/RootTypes.h"

#include "game/root/CGame.h"
#include "game/root/LocalNotification.h"
#include "game/root/StartPanel.h"
#include "game/root/Storage.h"
#include "game/root/TimeManager.h"

namespace sky {

void RegisterRootTypes(TypeRegistry& types) {
    CGame::RegisterType(types);
    StartPanel::RegisterType(types);
    TimeManager::RegisterType(types);
    Storage::RegisterType(types);
    LocalNotification::RegisterType(types);
}

}  // namespace sky
