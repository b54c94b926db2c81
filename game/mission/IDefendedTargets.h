#pragma once

namespace sky {

// The buildings of a close air support mission.
class IDefendedTargets {
public:
    virtual ~IDefendedTargets() = default;
    virtual float GetHealth() const = 0;
    virtual float GetFullHealth() const = 0;
};

}  // namespace sky
