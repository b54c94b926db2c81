#pragma once

namespace sky {

// A landing zone as the mission controller sees it. Base zones are told apart by the tag
// "BaseZone" of their object.
class ISafeZone {
public:
    virtual ~ISafeZone() = default;
    virtual bool IsCheckpoint() const = 0;
};

}  // namespace sky
