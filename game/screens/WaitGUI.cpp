/*
 * Switches the wait pictures by a type string and hands closing to the popup layer, skipping any
 * picture that isn't set.
 */
#include "game/screens/WaitGUI.h"

#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/root/CGame.h"
#include "game/screens/PopupLayer.h"

namespace sky {

namespace {

void Set(const Ref<Image>& image, bool on) {
    if (Image* i = image.get()) i->SetEnabled(on);
}

}  // namespace

void WaitGUI::Init(const std::string& type) {
    bool isCoin = false, isLoad = false;
    if (type == "coin") isCoin = true;
    else if (type == "cloudload") isLoad = true;
    else if (type != "cloudsave") return;
    Set(coin, isCoin);
    if (GameObject* c = cloud.get()) c->SetActive(!isCoin);
    Set(load, isLoad);
    // Save is what remains when neither flag is set: "cloudsave" turns coin and load off, cloud
    // and save on. A coin hides the cloud and both arrows.
    Set(save, !isCoin && !isLoad);
}

void WaitGUI::OnClose() {
    if (auto* popups = dynamic_cast<PopupLayer*>(CGame::popupLayer.get())) popups->CloseWaitGUI();
}

void WaitGUI::RegisterType(TypeRegistry& types) {
    types.Add<WaitGUI>("WaitGUI")
        .Field("coin", &WaitGUI::coin)
        .Field("load", &WaitGUI::load)
        .Field("save", &WaitGUI::save)
        .Field("cloud", &WaitGUI::cloud);
}

}  // namespace sky
