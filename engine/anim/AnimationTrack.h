#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

namespace sky {

// What a track moves on its target object: its transform, a colour (a MeshRenderer part's,
// else a UI graphic's tint), or a UI value (a RectTransform's anchored position, size delta,
// scale and z rotation, a CanvasGroup's alpha).
enum class AnimProperty { Position, Rotation, Scale, Color, AnchoredPosition, SizeDelta, RectScale, RectRotation, Alpha };

// Keys of one property of one object, found by a path relative to the animated object.
// Every value is held as a vec4: a rotation is a quaternion (x, y, z, w), a position or
// scale leaves w at 0, a colour is RGBA, a UI pair fills x and y, a UI number x alone
// (a rect's rotation in degrees, lerped, so it may turn any number of times).
struct AnimationTrack {
    struct Key {
        float time = 0.0f;
        glm::vec4 value{0.0f};
    };

    std::string path;  // "" is the animated object itself
    AnimProperty property = AnimProperty::Position;
    int part = 0;  // MeshRenderer part, colour tracks only
    std::vector<Key> keys;  // times strictly increasing, never empty once loaded

    // The value at time t: held before the first key and after the last, linear between
    // (rotations by slerp).
    glm::vec4 Sample(float t) const;
    float endTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    // Reads {"path", "property", "part", "keys": [[time, value], ...]}. "" or the error naming the key.
    static std::string FromJson(const nlohmann::json& v, AnimationTrack& out);

    // Mixes two values of a property: lerp, or slerp for rotations.
    static glm::vec4 Blend(AnimProperty property, const glm::vec4& a, const glm::vec4& b, float f);
    static glm::vec4 FromQuat(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static glm::quat ToQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
};

}  // namespace sky
