#pragma once

namespace sky {

// The storm's thunder and rain, in storm scenes only.
class IThunder {
public:
    virtual ~IThunder() = default;
    // Turns about the world vertical instead of its own z.
    virtual bool Sand() const = 0;
    virtual void SetRain(bool on) = 0;
};

}  // namespace sky
