#include "game/combat/DebrisDestroyer.h"

#include "core/GameObject.h"
#include "core/TypeRegistry.h"

namespace sky {

void DebrisDestroyer::OnVisible() { StopRoutine("Hide"); }

void DebrisDestroyer::OnHidden() {
    StopRoutine("Hide");
    // A piece switched off with its wreck is hidden too; it has nothing left to wait for.
    if (gameObject().activeInHierarchy()) StartRoutine(HideLater(), "Hide");
}

void DebrisDestroyer::Hide() { gameObject().SetActive(false); }

Routine DebrisDestroyer::HideLater() {
    co_await WaitSeconds{kHideAfter};
    Hide();
}

void DebrisDestroyer::RegisterType(TypeRegistry& types) { types.Add<DebrisDestroyer>("DebrisDestroyer"); }

}  // namespace sky
