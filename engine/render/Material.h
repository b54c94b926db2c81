#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace sky {

class Texture;

// A shader by name plus named properties. Colours and vectors share one store; a texture
// property "N" has its offset and scale in the uniform "N_ST" (scale xy, offset zw).
class Material {
public:
    explicit Material(std::string shader = "Lit");

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetColor(std::string_view name, const glm::vec4& v) { SetVector(name, v); }
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(1.0f)) const { return GetVector(name, fallback); }
    void SetVector(std::string_view name, const glm::vec4& v);
    glm::vec4 GetVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    bool HasProperty(std::string_view name) const;

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, const glm::vec2& scale);
    glm::vec2 GetTextureScale(std::string_view name) const;

    // The main colour "_Color" and main texture "_MainTex".
    glm::vec4 color() const { return GetColor("_Color"); }
    void SetColor(const glm::vec4& c) { SetColor("_Color", c); }
    glm::vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const glm::vec2& o) { SetTextureOffset("_MainTex", o); }

    // -1 means the shader's own queue. 2500 and above: drawn after opaque things, blended.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
    const std::vector<std::pair<std::string, glm::vec4>>& vectors() const { return vectors_; }
    const std::vector<std::pair<std::string, std::shared_ptr<Texture>>>& textures() const { return textures_; }

private:
    std::string shader_;
    int renderQueue_ = -1;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, glm::vec4>> vectors_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;
};

}  // namespace sky
