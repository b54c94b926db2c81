#pragma once
#include <vector>

#include "game/root/GameTypes.h"

namespace sky {

class IEnemyUnit;

// A convoy (enemy or target) as the mission controller drives it. Activation is the
// activation of its object.
class IConvoy {
public:
    virtual ~IConvoy() = default;
    virtual bool IsAlive() const = 0;
    virtual bool IsEnemyConvoyManager() const = 0;
    virtual std::vector<IEnemyUnit*> Members() const = 0;
    virtual int MemberCount() const = 0;
    virtual int RespawnCount() const = 0;
    virtual int GetKilledMemberCount() const = 0;
    virtual void RespawnNewMembers() = 0;
    virtual void SetRelation(eRelation relation) = 0;
};

}  // namespace sky
