#pragma once
#include "game/root/GameTypes.h"

namespace sky {

class GameObject;

// The radar's side of the mission controller's radar-mode update.
class IMissionRadar {
public:
    virtual ~IMissionRadar() = default;
    virtual eRadarMode Mode() const = 0;
    virtual void SetMode(eRadarMode mode) = 0;
    virtual void HighLight(GameObject& zone, bool on) = 0;
};

}  // namespace sky
