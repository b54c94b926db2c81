#pragma once

namespace sky {

// A set of seats or rope ends that soldiers take (cabin or fast rope).
class ISeatCollector {
public:
    virtual ~ISeatCollector() = default;
    virtual int TakenSlots() const = 0;
    virtual int SlotCount() const = 0;
    // The helicopter died: cabin soldiers jump out, rope soldiers let go.
    virtual void EjectAll() = 0;
};

}  // namespace sky
