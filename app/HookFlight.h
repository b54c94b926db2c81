#pragma once
#include "Flight.h"

// Flying with something hanging under the helicopter (a hook, a load, a rope end): hold a point
// in the air and get there slowly, so what hangs below follows without swinging wide.
class HookFlight {
public:
    // Steers towards (x, y), at most `speed` sideways; true once hovering there.
    static bool HoldAt(const Flight::Heli& h, Flight& flight, float x, float y, float speed);
    // A height to cross from here to x at: `below` under the helicopter clear of the ground
    // on the way, and never so high that lift gives out.
    static float Cruise(const Flight::Heli& h, float x, float below);
};
