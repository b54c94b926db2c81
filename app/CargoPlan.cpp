#include "CargoPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "HookFlight.h"
#include "ZoneSight.h"
#include "core/Engine.h"
#include "game/cargo/CargoCollector.h"

namespace {

constexpr float kTravel = 6.0f;  // sideways speed with the hook free
constexpr float kCarry = 4.0f;   // and with a load
constexpr float kCreep = 1.5f;   // over a crate or a zone
constexpr float kLidReach = 2.1f;  // the hook's height over a crate's foot that touches its lid
constexpr float kDropHeight = 2.5f;  // a load's bottom over the zone's floor when lowered in
constexpr int kTryFrames = 240;      // then a little lower

sky::GameObject* HookObject() {
    sky::CargoCollector* hook = sky::CargoCollector::Find();
    return hook ? &hook->gameObject() : nullptr;
}

bool Carrying() {
    const sky::CargoCollector* hook = sky::CargoCollector::Find();
    return hook && hook->IsTaken();
}

}  // namespace

void CargoPlan::Enter(const char* phase) {
    phase_ = phase;
    frames_ = 0;
    lower_ = 0.0f;
}

sky::GameObject* CargoPlan::Zone(const Flight::Heli& h) const {
    // Zones a hooked crate is bound for light up; a crate bound for none goes to any zone.
    const std::vector<sky::GameObject*> lit = ZoneSight::Lit();
    return ZoneSight::Nearest(lit.empty() ? ZoneSight::All() : lit, h.position.x);
}

void CargoPlan::Choose(const Flight::Heli& h) {
    if (Carrying()) {
        zone_ = sky::Ref<sky::GameObject>(Zone(h));
        if (zone_) return Enter("lifting");
    }
    sky::GameObject* best = nullptr;
    for (sky::GameObject* c : sky::Engine::Instance().FindAllWithTag("Cargo"))
        if (c->activeInHierarchy() &&
            (!best || std::abs(c->position().x - h.position.x) < std::abs(best->position().x - h.position.x)))
            best = c;
    crate_ = sky::Ref<sky::GameObject>(best);
    Enter(best ? "to crate" : "home");
}

void CargoPlan::Step(const Flight::Heli& h, Flight& flight) {
    ++frames_;
    if (phase_ == "landed at base") return flight.Press(Flight::Stick::None);
    if (phase_ == "choose") Choose(h);

    if (phase_ == "home") {
        sky::GameObject* base = sky::Engine::Instance().FindWithTag("BaseZone");
        if (!base) return flight.Press(Flight::Stick::None);
        if (flight.FlyAndLand(h, base->position().x)) Enter("landed at base");
        return;
    }
    if (phase_ == "to crate" || phase_ == "hooking") {
        sky::GameObject* crate = crate_.get();
        if (Carrying()) return Enter("choose");
        if (!crate || !crate->CompareTag("Cargo")) return Enter("choose");
        const float x = crate->position().x;
        sky::GameObject* hook = HookObject();
        if (phase_ == "to crate") {
            const float cruise = HookFlight::Cruise(h, x, hookBelow_);
            const bool over = HookFlight::HoldAt(h, flight, x, cruise, std::abs(x - h.position.x) > 12.0f ? kTravel : kCreep);
            // Go down only once the hook hangs still over the crate.
            if (over && hook && std::abs(hook->position().x - x) < 0.8f) {
                hookBelow_ = h.position.y - hook->position().y;
                Enter("hooking");
            }
            return;
        }
        if (frames_ > kTryFrames) {
            frames_ = 0;
            lower_ += 0.4f;
            if (lower_ > 2.0f) return Enter("to crate");  // up again and settle the hook
        }
        HookFlight::HoldAt(h, flight, x, crate->position().y + kLidReach + hookBelow_ - lower_, kCreep);
        return;
    }
    sky::GameObject* load = sky::Engine::Instance().FindWithTag("SavedCargo");
    if (!Carrying() || !load) return Enter("choose");
    sky::GameObject* zone = zone_.get();
    if (!zone) return Enter("choose");
    const float zx = zone->position().x;
    const float cruise = HookFlight::Cruise(h, zx, loadBelow_);
    if (phase_ == "lifting") {
        // Straight up over the spot, so the crate leaves the ground without swinging into it.
        if (HookFlight::HoldAt(h, flight, h.position.x - h.velocity.x * 0.1f, cruise, kCreep) || h.position.y > cruise - 1.0f) {
            loadBelow_ = h.position.y - load->position().y;
            Enter("carrying");
        }
        return;
    }
    if (phase_ == "carrying") {
        // Watch the load: while it swings far out, slow down and let it come back under.
        const bool swinging = std::abs(load->position().x - h.position.x) > 2.5f;
        const float speed = swinging ? kCreep : std::abs(zx - h.position.x) > 12.0f ? kCarry : kCreep;
        if (HookFlight::HoldAt(h, flight, zx, cruise, speed) && std::abs(load->position().x - zx) < 1.5f) Enter("setting down");
        return;
    }
    // Setting down: lower the crate into the zone until the zone takes it.
    const ZoneSight::Span span = ZoneSight::Height(*zone);
    const float drop = std::min(kDropHeight, (span.top - span.floor) * 0.35f);
    if (frames_ > kTryFrames) {
        frames_ = 0;
        lower_ = std::min(lower_ + 0.5f, drop - 0.5f);
    }
    HookFlight::HoldAt(h, flight, zx, span.floor + drop - lower_ + loadBelow_, kCreep);
}
