#pragma once

namespace sky {

// An enemy vehicle (jeep or tank) as a mission objective.
class IEnemyUnit {
public:
    virtual ~IEnemyUnit() = default;
    virtual bool MustBeDestroyed() const = 0;
};

}  // namespace sky
