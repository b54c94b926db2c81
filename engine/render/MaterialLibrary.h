#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sky {

class Material;

// Materials shared by name ("Glass", "sky", "mountains"), so that a change made by a
// scenery effect shows on every part that uses it, and equal parts batch together.
class MaterialLibrary {
public:
    // The material of that name; made with shader "Lit" on first use.
    static std::shared_ptr<Material> Get(std::string_view name);
    static std::shared_ptr<Material> Find(std::string_view name);  // nullptr if never made
    // Makes (or re-shades) the named material.
    static std::shared_ptr<Material> Define(std::string_view name, std::string shader);
    static void Clear();

private:
    static std::unordered_map<std::string, std::shared_ptr<Material>>& table();
};

}  // namespace sky
