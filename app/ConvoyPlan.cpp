/*
 * Steps either the fight or the rescue each frame, resetting Flight at every switch.
 */
#include "ConvoyPlan.h"

void ConvoyPlan::Step(const Flight::Heli& h, Flight& flight) {
    const bool fight = fight_.Fighting(h);
    if (fight != fighting_) flight.Reset();
    fighting_ = fight;
    if (fighting_) fight_.Step(h, flight);
    else rescue_.Step(h, flight);
}
