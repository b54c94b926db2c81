/*
 * Counts a popup as top only while its z equals GetActualPopupZ exactly.
 */
#include "game/screens/GUIPopup.h"

#include "core/GameObject.h"
#include "game/screens/PopupLayer.h"

namespace sky {

bool GUIPopup::IsTopLayer() { return PopupLayer::GetActualPopupZ(gameObject()) == gameObject().localPosition().z; }

}  // namespace sky
