#pragma once
#include "core/Component.h"

namespace sky {

// Until the hangar screen exists, a mission started from the briefing begins at once, as the
// hangar's play button would begin it. Lives on a persistent object across the level change
// and goes once the mission scene has been seen.
class BriefingAutostart : public Component {
public:
    int level = -1;  // build index of the mission scene being loaded

    // Makes (or re-aims) the one persistent starter.
    static void Arm(int level);

    void OnFrame() override;
};

}  // namespace sky
