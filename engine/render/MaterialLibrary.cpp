/*
 * Keeps one shared Material per name in a table built on first use; Get and Define create missing
 * entries, Find does not.
 */
#include "render/MaterialLibrary.h"

#include "render/Material.h"

namespace sky {

std::unordered_map<std::string, std::shared_ptr<Material>>& MaterialLibrary::table() {
    static std::unordered_map<std::string, std::shared_ptr<Material>> t;
    return t;
}

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name) {
    auto& t = table();
    auto it = t.find(std::string(name));
    if (it != t.end()) return it->second;
    return t.emplace(std::string(name), std::make_shared<Material>("Lit")).first->second;
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) {
    auto it = table().find(std::string(name));
    return it == table().end() ? nullptr : it->second;
}

// An existing material keeps its properties, and current holders see the new shader.
std::shared_ptr<Material> MaterialLibrary::Define(std::string_view name, std::string shader) {
    auto m = Get(name);
    m->SetShader(std::move(shader));
    return m;
}

// Holders keep their materials alive; a later Get of the same name makes a new one.
void MaterialLibrary::Clear() { table().clear(); }

}  // namespace sky
