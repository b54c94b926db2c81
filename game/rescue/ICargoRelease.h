#pragma once

namespace sky {

// The cargo hook letting go of a delivered crate.
class ICargoRelease {
public:
    virtual ~ICargoRelease() = default;
    virtual void SetFree() = 0;
};

}  // namespace sky
