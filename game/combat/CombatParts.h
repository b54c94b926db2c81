#pragma once
#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include "core/FieldCodec.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "game/audio/SoundManager.h"

namespace sky {

class Collider;
class GameObject;
class SaveableObject;
class LoadContext;

// Helpers shared by the combat pieces.
namespace combat {

// The object whose tag and parts speak for a collider: its own when tagged, else its body's.
GameObject& BodyOf(const Collider& c);
// The rotation whose forward (+z) points along dir with `up` as its up; `current` when dir is
// zero or along `up`.
glm::quat LookAlong(const glm::vec3& dir, const glm::vec3& up, const glm::quat& current);

// Takes `o` off every helicopter weapon's candidates; a weapon aiming at it hears of the kill.
void ReleaseFromHelicopter(const GameObject& o);

// What a checkpoint keeps of a vehicle with an intact and a wrecked model.
struct ModelPoses {
    bool killed = false, active = true;
    GameObject* aliveParent = nullptr;  // none: the vehicle itself
    GameObject* wreckParent = nullptr;
    glm::vec3 alivePosition{0.0f}, wreckPosition{0.0f};
    glm::quat aliveRotation{1.0f, 0.0f, 0.0f, 0.0f}, wreckRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
// Puts both models back: a destroyed vehicle stays a wreck where it lay; a living one shows its
// intact model again with the wreck hidden under it.
void RestoreModels(GameObject& vehicle, GameObject* alive, GameObject* wreck, const ModelPoses& p);
// Keeps the models' poses that RestoreModels puts back, in the checkpoint fields of `saved`.
void SaveModels(SaveableObject& saved, GameObject& vehicle, GameObject* alive, GameObject* wreck, bool killed,
                Ref<GameObject>& aliveParent);

// Shows a muzzle flash turned at random about its axis for `seconds`; a gun starts it per shot.
Routine FlashMuzzle(Ref<GameObject> muzzle, float seconds);

// How far the main camera is from p, up to 20: the "Distance" every positional sound takes.
float CameraDistance(const glm::vec3& p);
// Keeps a vehicle's engine loop in step with the sound setting (made when sound is on, released
// when it goes off), at the vehicle's position (moved only when it moved) and camera distance.
void UpkeepEngineSound(EventInstance*& sound, SoundManager::eSoundType type, const glm::vec3& position,
                       const glm::vec3& lastPosition);

// Puts `count` coins into a wreck; nothing until the level's store names a coin template.
void PayCoins(int count, GameObject& wreck);

// A float field of level data held to a lower bound (above it, or at least it when inclusive).
template <class T> auto FloatAtLeast(float T::*member, float low, bool inclusive) {
    return [member, low, inclusive](T& self, const nlohmann::json& v, LoadContext& ctx) -> std::string {
        float x = 0.0f;
        if (std::string e = FieldCodec<float>::Read(v, x, ctx).message(); !e.empty()) return e;
        if (!std::isfinite(x) || (inclusive ? x < low : x <= low))
            return fmt::format("must be {} {}, got {}", inclusive ? "at least" : "above", low, v.dump());
        self.*member = x;
        return {};
    };
}

}  // namespace combat
}  // namespace sky
