#pragma once
#include "game/screens/GUILayer.h"

namespace sky {

// A popup: drawn above the screens made before it.
class GUIPopup : public GUILayer {
public:
    bool IsTopLayer() override;
};

}  // namespace sky
