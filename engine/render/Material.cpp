/*
 * Stores shader properties in three name-value lists, for floats, vectors and textures, searched
 * through Find and written through Put. Texture offset and scale have no storage of their own:
 * their setters read, patch and write back one vector named after the texture. The same name can
 * exist in more than one list, since the lists do not check each other.
 */
#include "render/Material.h"

#include <algorithm>

namespace sky {

namespace {

// Linear search; the pointer reaches into the list, so it is good only until the list next grows.
template <class V>
V* Find(std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.first == name; });
    return it == list.end() ? nullptr : &it->second;
}

template <class V>
const V* Find(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.first == name; });
    return it == list.end() ? nullptr : &it->second;
}

// Overwrites an existing entry in place, so names stay unique within a list.
template <class V>
void Put(std::vector<std::pair<std::string, V>>& list, std::string_view name, V v) {
    if (V* slot = Find(list, name)) *slot = std::move(v);
    else list.emplace_back(std::string(name), std::move(v));
}

std::string St(std::string_view name) { return std::string(name) + "_ST"; }

}  // namespace

Material::Material(std::string shader) : shader_(std::move(shader)) {}

void Material::SetFloat(std::string_view name, float v) { Put(floats_, name, v); }

float Material::GetFloat(std::string_view name, float fallback) const {
    const float* f = Find(floats_, name);
    return f ? *f : fallback;
}

void Material::SetVector(std::string_view name, const glm::vec4& v) { Put(vectors_, name, v); }

glm::vec4 Material::GetVector(std::string_view name, const glm::vec4& fallback) const {
    const glm::vec4* v = Find(vectors_, name);
    return v ? *v : fallback;
}

// A texture set to null still counts, because the test is on the entry and not on the pointer it
// holds.
bool Material::HasProperty(std::string_view name) const {
    return Find(floats_, name) || Find(vectors_, name) || Find(textures_, name);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) { Put(textures_, name, std::move(texture)); }

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const auto* t = Find(textures_, name);
    return t ? *t : nullptr;
}

// The scale is carried over: with no entry yet, an offset of (0.5, 0) stores (1, 1, 0.5, 0).
void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset) {
    glm::vec4 st = GetVector(St(name), glm::vec4(1, 1, 0, 0));
    SetVector(St(name), glm::vec4(st.x, st.y, offset));
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    glm::vec4 st = GetVector(St(name), glm::vec4(1, 1, 0, 0));
    return {st.z, st.w};
}

void Material::SetTextureScale(std::string_view name, const glm::vec2& scale) {
    glm::vec4 st = GetVector(St(name), glm::vec4(1, 1, 0, 0));
    SetVector(St(name), glm::vec4(scale, st.z, st.w));
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    glm::vec4 st = GetVector(St(name), glm::vec4(1, 1, 0, 0));
    return {st.x, st.y};
}

}  // namespace sky
