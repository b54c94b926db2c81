#pragma once
#include <vector>

#include "core/Ref.h"

namespace sky {

class GameObject;

// A crate as a safe zone sees it when the hook brings it in.
class IDeliverableCargo {
public:
    virtual ~IDeliverableCargo() = default;
    virtual bool IsValidSafeZone(const GameObject& zone) const = 0;
    virtual std::vector<Ref<GameObject>> CargoSafeZones() const = 0;
};

}  // namespace sky
