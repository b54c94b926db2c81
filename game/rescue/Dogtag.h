#pragma once
#include "core/Component.h"

namespace sky {

class TypeRegistry;

// A dogtag lying at one of a mission's hidden places. The helicopter flying into it records
// the place in the profile for good and takes the tag away.
class Dogtag : public Component {
public:
    int placeIndex = 0;
    int levelIndex = 0;

    void SetPlace(int place, int level) {
        placeIndex = place;
        levelIndex = level;
    }

    void OnTriggerEnter(Collider& other) override;

    static void RegisterType(TypeRegistry& types);

private:
    bool taken_ = false;
};

}  // namespace sky
