#pragma once
#include <map>
#include <vector>

#include <glm/glm.hpp>

namespace sky {

class GameManager;
class GameObject;
class Helicopter;
class Rigidbody;
struct Touch;

// The controller's flight model: the player's two commands read each frame, the forces of
// each physics step, the four-position heading and the storm's wind. The field names are the
// controller's flight fields; the scene's settings (control mode, wind limits) stay on it.
class FlightModel {
public:
    explicit FlightModel(GameManager& gm) : gm_(gm) {}
    FlightModel(const FlightModel&) = delete;
    FlightModel& operator=(const FlightModel&) = delete;

    // ---- Copied from the helicopter when it is fitted ----
    float liftForce = 0.0f, torqueForce = 0.0f, proTorqueForce = 0.0f, maxRot = 30.0f, maxDeTorque = 0.0f;

    // ---- Commands and height ----
    float xF = 0.0f, yF = 0.0f, yForce = 1.0f, Ydrag = 0.0f;
    float elevation = 0.0f, altitude = 0.0f;
    int deviceID = 1;

    // ---- Heading ----
    float goalX = 2.0f, X = 2.0f;
    float turningSpeed = 0.0f, turningAcc = 2.5f, turningDamp = 2.5f, turningDelta = 0.0f, turningHalf = 0.0f;
    bool takeOff = true, autoTurn = true;
    float validDirection = -1.0f;
    bool directionChanged = false;
    glm::vec3 firstTouchLeft{0.0f}, firstTouchRight{0.0f};

    // ---- Wind ----
    float windSpeed = 0.0f, windAcceleration = 0.0f;
    double windTime = 0.0;
    bool changeWind = false;

    float DT = 0.02f;
    float failedHeight = 0.0f;

    void TakeParameters(const Helicopter& heli);
    // The first wind change of a storm scene, 3 to 5 seconds from now.
    void ScheduleFirstWind();
    void ReadCommands();
    void ReadHeading();
    void UpdateWind();
    void ApplyForces();
    // The helicopter hangs where the mission failed.
    void HoldAtFailure() { failedHeight = Height(); }
    void ClearCommands() { xF = yF = 0.0f; }
    void FaceHeading(float heading) { goalX = X = heading; }

    // No command and (almost) no motion.
    bool landed() const;
    glm::vec3 ControllerForce() const { return {xF, yF - (Ydrag > 0.0f ? Ydrag * 0.05f : 0.0f), 0.0f}; }
    float Height() const;
    float Roll() const;

private:
    static std::vector<const Touch*> FlyingTouches();
    void ChooseHeading(int heading);
    void ApplyHeadingTurn();
    void SelfLevel(float roll);
    void AttitudeForces(float roll);
    Rigidbody* body() const;
    GameObject* playable() const;

    GameManager& gm_;
    bool raining_ = true;
    std::map<int, int> touchHalf_;  // finger id -> the half (0 left, 1 right) its touch began on
};

}  // namespace sky
