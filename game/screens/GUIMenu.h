#pragma once
#include "game/screens/GUILayer.h"

namespace sky {

// A full screen: the top layer while no popup is open.
class GUIMenu : public GUILayer {
public:
    bool IsTopLayer() override;
};

}  // namespace sky
