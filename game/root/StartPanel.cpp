/*
 * Calls AdLoad, then leaves a routine to wait three seconds, request the Menu scene and call
 * AdLoadEnd after that request.
 */
#include "game/root/StartPanel.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "game/platform/AdShow.h"

namespace sky {

void StartPanel::OnStart() {
    AdShow::AdLoad();
    StartRoutine(LoadMenuScene(), "LoadMenuScene");
}

Routine StartPanel::LoadMenuScene() {
    co_await WaitSeconds{3.0f};
    Engine::Instance().LoadScene("Menu");
    AdShow::AdLoadEnd();
}

void StartPanel::RegisterType(TypeRegistry& types) { types.Add<StartPanel>("StartPanel"); }

}  // namespace sky
