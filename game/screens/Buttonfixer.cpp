/*
 * Walks the tree below its object once at start and sets each button and toggle found to
 * navigation mode None.
 */
#include "game/screens/Buttonfixer.h"

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "ui/Button.h"
#include "ui/Navigation.h"
#include "ui/Toggle.h"

namespace sky {
namespace {

void Fix(GameObject& o) {
    if (o.GetComponent<Button>() || o.GetComponent<Toggle>()) {
        Navigation* nav = o.GetComponent<Navigation>();
        if (!nav) nav = o.AddComponent<Navigation>();
        nav->mode = NavigationMode::None;
    }
    for (GameObject* c : o.children()) Fix(*c);
}

}  // namespace

void Buttonfixer::OnStart() {
    // The walk begins at the children, so a control on this object itself is left as it is.
    for (GameObject* c : gameObject().children()) Fix(*c);
    Engine::Instance().Destroy(this);
}

void Buttonfixer::RegisterType(TypeRegistry& types) { types.Add<Buttonfixer>("Buttonfixer"); }

}  // namespace sky
