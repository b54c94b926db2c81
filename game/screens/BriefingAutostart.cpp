#include "game/screens/BriefingAutostart.h"

#include "core/Engine.h"
#include "core/GameObject.h"
#include "game/root/CGame.h"
#include "game/root/IMissionController.h"
#include "game/screens/MenuLayer.h"

namespace sky {

namespace {

constexpr const char* kName = "BriefingAutostart";

}  // namespace

void BriefingAutostart::Arm(int level) {
    Engine& e = Engine::Instance();
    GameObject* o = e.Find(std::string("/") + kName);
    if (!o) {
        o = e.CreateObject(kName);
        e.MarkPersistent(o);
    }
    BriefingAutostart* starter = o->GetComponent<BriefingAutostart>();
    if (!starter) starter = o->AddComponent<BriefingAutostart>();
    starter->level = level;
}

void BriefingAutostart::OnFrame() {
    Engine& e = Engine::Instance();
    if (e.activeSceneIndex() != level) return;  // still in the scene that asked
    auto* menus = dynamic_cast<MenuLayer*>(CGame::menuLayer.get());
    IMissionController* m = CGame::GameManager();
    // A hangar screen starts the mission itself; so does --autostart, which may have run already.
    if (m && !m->IsInProgress() && !(menus && menus->StartGameGUI())) m->PlayFromHangar();
    e.Destroy(&gameObject());
}

}  // namespace sky
