#pragma once

namespace sky {

// An enemy vehicle (jeep or tank) as a mission objective and as a target of the guns.
class IEnemyUnit {
public:
    virtual ~IEnemyUnit() = default;
    virtual bool MustBeDestroyed() const = 0;
    // The cave volume the unit is in; 0 in the open.
    virtual int CaveID() const { return 0; }
    // False while the guns may not pick it yet (a multi-stage unit with stages left).
    virtual bool CanBeTargeted() const { return true; }
    // Adds to the unit's health: negative amounts harm it.
    virtual void AddDamage(float /*amount*/) {}
};

}  // namespace sky
