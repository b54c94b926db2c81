#pragma once

namespace sky {

class GameObject;
class IMissionRadar;

// Look-ups shared by the objectives; each answers nullptr when its part is absent.
namespace objectives {

IMissionRadar* Radar();
// Takes a model out of its parent, keeping its world pose, and shows it.
void DetachAndShow(GameObject* model);

}  // namespace objectives
}  // namespace sky
