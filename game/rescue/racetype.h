#pragma once
#include <string>
#include <vector>

namespace sky {

// The skin materials of one race, by material name.
struct racetype {
    std::vector<std::string> headMaterials;
    std::vector<std::string> torsoMaterials;  // entry 0 is the bare torso
    std::vector<std::string> armMaterials;
};

}  // namespace sky
