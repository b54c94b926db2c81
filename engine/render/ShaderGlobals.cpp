/*
 * Keeps name-to-value tables shared by the whole process and raises one version counter on every
 * write, even of an unchanged value, so a reader can compare counters instead of tables.
 */
#include "render/ShaderGlobals.h"

namespace sky {

void ShaderGlobals::SetFloat(std::string_view name, float value) {
    floats_[std::string(name)] = value;
    ++version_;
}

void ShaderGlobals::SetVector(std::string_view name, const glm::vec4& value) {
    vectors_[std::string(name)] = value;
    ++version_;
}

float ShaderGlobals::GetFloat(std::string_view name, float fallback) {
    auto it = floats_.find(std::string(name));
    return it == floats_.end() ? fallback : it->second;
}

glm::vec4 ShaderGlobals::GetVector(std::string_view name, const glm::vec4& fallback) {
    auto it = vectors_.find(std::string(name));
    return it == vectors_.end() ? fallback : it->second;
}

void ShaderGlobals::Reset() {
    floats_ = {{"_LightmapInt", 1.0f}};
    vectors_.clear();
    // The counter moves on instead of returning to 1, so holders of an older version still notice
    // the reset.
    ++version_;
}

}  // namespace sky
