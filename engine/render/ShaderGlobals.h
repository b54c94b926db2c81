#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

namespace sky {

// Values every shader sees under the same uniform name ("_LightmapInt" and friends).
class ShaderGlobals {
public:
    static void SetFloat(std::string_view name, float value);
    static void SetVector(std::string_view name, const glm::vec4& value);
    static float GetFloat(std::string_view name, float fallback = 0.0f);
    static glm::vec4 GetVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f));
    static void Reset();
    // Bumped on each change so the renderer re-uploads only when something moved.
    static unsigned version() { return version_; }
    static const std::unordered_map<std::string, float>& floats() { return floats_; }
    static const std::unordered_map<std::string, glm::vec4>& vectors() { return vectors_; }

private:
    static inline std::unordered_map<std::string, float> floats_{{"_LightmapInt", 1.0f}};
    static inline std::unordered_map<std::string, glm::vec4> vectors_;
    static inline unsigned version_ = 1;
};

}  // namespace sky
