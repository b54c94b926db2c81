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
    Ref<Text> StarsNeeded;
    std::vector<Ref<GameObject>> stars;

    const Mission* mission = nullptr;
    Ref<Image> marker;
    float t = 0.0f;

    void Init(const Mission* m);
    void OnFrame() override;

    // Blink colour of the next mission's marker.
    static inline const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

    static void RegisterType(TypeRegistry& types);

private:
    Ref<GameObject> completedImage_;
};

}  // namespace sky
