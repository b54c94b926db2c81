/*
 * Registers enabled cameras in a shared list and turns a camera's pose, lens settings and the
 * shared screen size into a CameraView.
 */
#include "render/scene/Camera.h"

#include <algorithm>

#include "core/GameObject.h"

namespace sky {

Camera* Camera::main() {
    for (Camera* c : all_)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    // The list keeps the order of enabling, so front is the camera enabled longest ago.
    return all_.empty() ? nullptr : all_.front();
}

CameraView Camera::view() const {
    CameraView v;
    v.position = gameObject().position();
    v.rotation = gameObject().rotation();
    v.fieldOfView = fieldOfView;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.nearClip = nearClip;
    v.farClip = farClip;
    v.width = screen_.x;
    v.height = screen_.y;
    return v;
}

void Camera::OnEnable() { all_.push_back(this); }
void Camera::OnDisable() { std::erase(all_, this); }

}  // namespace sky
