#pragma once
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace sky {

class Mission;
class TypeRegistry;

// One mission on the map: open, locked or completed, its stars, dogtags and, for the next
// mission to play, a blinking marker.
class SelectMissionItemGUI : public Component {
public:
    Ref<Text> lbl_id;
    Ref<GameObject> locked, completed;
    // Shown on an open mission whose level this build does not have: it cannot be played yet.
    Ref<GameObject> soon;
    Ref<Text> soonLabel;
    Ref<Text> StarsNeeded;
    std::vector<Ref<GameObject>> stars;
    // The disk's colour by state (the item's own image), so a state costs no second disk.
    Color openColor{0.17f, 0.26f, 0.34f, 1.0f};
    Color lockedColor{0.35f, 0.4f, 0.45f, 1.0f};
    Color completedColor{0.36f, 0.77f, 0.42f, 1.0f};

    const Mission* mission = nullptr;
    Ref<Image> marker;
    float t = 0.0f;

    void Init(const Mission* m);
    // Whether this build holds the mission's scene, so that loading it can succeed.
    static bool InThisBuild(const Mission& m);
    void OnFrame() override;

    // Blink colour of the next mission's marker.
    static inline const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

    static void RegisterType(TypeRegistry& types);

private:
    Ref<GameObject> completedImage_;
};

}  // namespace sky
