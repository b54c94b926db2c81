/*
 * Stops a full screen from handling back presses under an open popup.
 */
#include "game/screens/GUIMenu.h"

#include "game/screens/PopupLayer.h"

namespace sky {

bool GUIMenu::IsTopLayer() { return !PopupLayer::HasOpenedPopup(); }

}  // namespace sky
