#pragma once

namespace sky {

// An enemy vehicle (jeep or tank) as a mission objective and as a target of the guns.
class IEnemyUnit {
public:
    virtual ~IEnemyUnit() = default;
    virtual bool MustBeDestroyed() const = 0;
    // The cave volume the unit is in; 0 in the open.
    virtual int CaveID() const { return 0; }
    // Cave volumes keep it up to date as the unit drives in and out.
    virtual void SetCaveID(int /*id*/) {}
    // False while the guns may not pick it yet (a multi-stage unit with stages left).
    virtual bool CanBeTargeted() const { return true; }
    // Adds to the unit's health: negative amounts harm it.
    virtual void AddDamage(float /*amount*/) {}
    // The unit's hit points; at 0 or below it is destroyed.
    virtual float Life() const { return 1.0f; }
    // Fire-allowed volumes switch a convoy member's guns on once it has driven in.
    virtual void SetFireAllowed(bool /*allowed*/) {}
};

}  // namespace sky
