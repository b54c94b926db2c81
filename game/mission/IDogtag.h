#pragma once

namespace sky {

// A collectible dogtag placed by the mission controller.
class IDogtag {
public:
    virtual ~IDogtag() = default;
    virtual void SetPlace(int placeIndex, int levelIndex) = 0;
};

}  // namespace sky
