#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Ref.h"
#include "game/helicopter/SceneryFader.h"

namespace sky {

class Rigidbody;
class TypeRegistry;

// Drives the main camera in missions: follows the helicopter from the -z side with a
// spring, backs off as it climbs, leads its travel and closes in when it has landed.
class CameraManager : public Component {
public:
    // ---- Scene data (kept for the levels; they do not steer the camera) ----
    float m_distance = 15.0f;
    float m_xRotationMin = 10.0f;
    float m_xRotationMax = 15.0f;
    float m_yRotationMultiplier = 2.0f;
    float distance = 0.0f;
    float elevation = 0.0f;
    std::uint32_t groundLayer = 1u << 9;
    Ref<GameObject> CameraObject;

    // ---- Framing in the open (caves and tunnels keep their close view) ----
    // Far enough back that soldiers 15 to either side of a low helicopter stay in view.
    float backOffLow = 19.0f;      // behind the helicopter at ground level
    float backOffHigh = 28.0f;     // behind it from 20 above the ground up
    float backOffLanded = 18.0f;   // behind it once landed
    float rise = 2.0f;             // above the helicopter
    float heliScreenY = 0.58f;     // the helicopter's place on screen, 0 bottom to 1 top

    // ---- Run time ----
    Ref<GameObject> mCamera;
    Ref<GameObject> heli;
    Ref<GameObject> heliPlayable;
    glm::vec3 hV{0.0f};
    glm::vec3 Pos{0.0f}, LookAt{0.0f}, goalPos{0.0f}, goalLookAt{0.0f};
    float SPEED = 0.25f;
    float DT = 0.0f;
    float elevation_factor = 0.0f;
    bool INIT = true;
    float prevY = 0.0f;
    float last_helidir = -1.0f;
    float render_forward = 1.0f;
    Ref<GameObject> target;
    glm::vec3 tP{0.0f};
    SceneryFader fader;  // keeps scenery in front of the play plane off the helicopter and soldiers

    void SetHelicopterParams();
    void ResetValues();
    void SetTarget(GameObject* t);
    void ResetTarget() { target.reset(); }
    void SetUnloadCargoMode(bool) {}
    // The enemy sensor's reports. The camera keeps what it is told, as weak handles (a
    // checkpoint reload replaces units); the follow view frames the helicopter alone, so they
    // do not steer it.
    void AddEnemy(GameObject* t);
    void RemoveEnemy(GameObject* t);
    const std::vector<Ref<GameObject>>& enemies() const { return enemies_; }

    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    static void RegisterType(TypeRegistry& types);

private:
    void CameraUpdate();
    // Turns the camera toward the helicopter, tipped down so it sits at heliScreenY.
    void Aim(GameObject& cam, const glm::vec3& heliPos) const;
    Rigidbody* body() const;

    std::vector<Ref<GameObject>> enemies_;
};

}  // namespace sky
