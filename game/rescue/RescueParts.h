#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/root/Mission.h"

namespace sky {

class GameManager;
class GameObject;
class Helicopter;
class IMissionRadar;
class SoldierCollector;

// Look-ups shared by the rescue pieces; every one answers nullptr when its part is absent.
namespace rescue {

GameManager* Controller();
Helicopter* PlayerHelicopter();
bool InProgress();
bool ModeIs(Mission::eMissionMode mode);
IMissionRadar* Radar();
SoldierCollector* MainCollector();
// The owner of a collider's object: its parent when it has one.
GameObject* OwnerOf(GameObject& colliderObject);
// The rotation whose forward (+z) points along dir; `current` when dir is zero.
glm::quat LookRotation(const glm::vec3& dir, const glm::quat& current);
glm::vec3 Flat(const glm::vec3& p);
// The ground below p (from one unit above, at most 10 down, ground layer only).
bool GroundBelow(const glm::vec3& p, glm::vec3& hit);

}  // namespace rescue
}  // namespace sky
