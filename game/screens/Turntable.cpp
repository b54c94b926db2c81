/*
 * Keeps a single angle per model and rebuilds the rotation from the stored rest pose on each turn,
 * so rounding errors don't build up in the quaternion.
 */
#include "game/screens/Turntable.h"

#include <cmath>

#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/root/CGame.h"

namespace sky {

GameObject* Turntable::Model() const {
    if (GameObject* t = target.get()) return t;
    CGame* root = CGame::Instance.get();
    return root ? root->helicopter.get() : nullptr;
}

void Turntable::OnFrame() {
    GameObject* model = Model();
    if (!model) return;
    if (turning_.get() != model) {
        // A new model starts from the pose it was placed in.
        turning_ = Ref<GameObject>(model);
        rest_ = model->localRotation();
        angle_ = 0.0f;
    }
    // At 12 degrees per second, an angle of 359.9 and a frame of 0.05 s make 360.5, which wraps to
    // 0.5.
    angle_ = std::fmod(angle_ + degreesPerSecond * Time::unscaledDeltaTime(), 360.0f);
    model->SetLocalRotation(rest_ * glm::angleAxis(glm::radians(angle_), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void Turntable::RegisterType(TypeRegistry& types) {
    types.Add<Turntable>("Turntable")
        .Field("target", &Turntable::target)
        .Field("degreesPerSecond", &Turntable::degreesPerSecond);
}

}  // namespace sky
