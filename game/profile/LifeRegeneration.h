#pragma once

namespace sky {

// The fuel clock's rules, free of the engine: the application root's life clock owns
// one, calls Start when it starts and Tick once per frame.
class LifeRegeneration {
public:
    // Seconds for one fuel unit to come back; designer-set on the life clock.
    static float LifeRegenerationTime;

    // Seconds until the next unit, clamped to 0..LifeRegenerationTime.
    float Counter = 0.0f;

    void Start();
    // At most one unit per call, so a long absence refills one unit per frame.
    void Tick();

private:
    void UpdateCounter();
};

}  // namespace sky
