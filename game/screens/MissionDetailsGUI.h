#pragma once
#include <string>
#include <vector>

#include "core/Ref.h"
#include "game/root/Mission.h"
#include "game/screens/GUILayer.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace sky {

class TypeRegistry;

// The briefing of one mission, opened from the map; its start button loads the mission.
class MissionDetailsGUI : public GUILayer {
public:
    Ref<Text> Title, Description, Type, RewardText, timeLimit, CheckpointAmmount, RewardAmmount, TargetCount;
    Ref<Image> Photo;
    std::vector<std::string> photos;  // sprite names, indexed by the photo of the mission's mode
    Ref<GameObject> TransportPreferredIcon, AttackPreferredIcon, icon_soldier, icon_cargo, icon_enemy, icon_convoy;
    Ref<Button> btn_start, btn_back;

    const Mission* mission = nullptr;

    using GUILayer::Init;
    void Init(int level);
    // The start button; the engine's own start hook already has the plain name.
    void OnStartMission();
    void OnBack();

    // The mode's icon (0 soldier, 1 cargo, 2 enemy, 3 convoy) and photo index.
    struct ModeLook {
        int icon;
        int photo;
        bool transport;
    };
    static ModeLook LookOf(Mission::eMissionMode mode);
    // The coins the briefing promises: doubled, and a quarter of that rounded up on a replay.
    static std::string RewardFor(const Mission& m, bool replay, float replayMultiplier);

    int photoIndex() const { return photoIndex_; }

    void OnCreate() override;

    static void RegisterType(TypeRegistry& types);

private:
    int photoIndex_ = -1;
};

}  // namespace sky
