#pragma once
#include "game/root/GameTypes.h"

namespace sky {

class GameObject;

// The HUD's radar as play tells it what to show: the mode the controller picks, and the
// blips of soldiers, zones and crates, which come and go and may blink. The radar belongs to
// the screens; without one nothing shows.
class IMissionRadar {
public:
    virtual ~IMissionRadar() = default;
    virtual eRadarMode Mode() const = 0;
    virtual void SetMode(eRadarMode mode) = 0;
    virtual void HighLight(GameObject& zone, bool on) = 0;
    virtual void Add(GameObject& object, eRelation relation) = 0;
    virtual void Remove(GameObject& object) = 0;
    virtual void SetHighlighted(GameObject& object, bool on) = 0;
};

}  // namespace sky
