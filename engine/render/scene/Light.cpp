/*
 * Keeps enabled lights in a shared list, in enabling order.
 */
#include "render/scene/Light.h"

#include <algorithm>

namespace sky {

void Light::OnEnable() { all_.push_back(this); }
void Light::OnDisable() { std::erase(all_, this); }

}  // namespace sky
