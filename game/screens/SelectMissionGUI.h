#pragma once
#include <string>
#include <vector>

#include "core/Ref.h"
#include "game/screens/GUIMenu.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Text.h"

namespace sky {

class Mission;
class SelectMissionItemGUI;
class TypeRegistry;

// The mission map: one item per mission along a route, scrolled to the newest open mission.
class SelectMissionGUI : public GUIMenu {
public:
    Ref<Button> btn_back;
    Ref<Text> ownedStarsLabel, dogtags;
    Ref<ScrollRect> mapScrollRect;
    Ref<RectTransform> mapRect;
    // Sprite names by the number of dogtags found in a mission, 0 to 5.
    std::vector<std::string> dogTagSprites;

    const Mission* SelectedMission = nullptr;
    std::vector<Ref<SelectMissionItemGUI>> selectMissionItemGUIs;
    float x = 0.0f;  // the scroll target, normalised
    bool there = false;

    void Init() override;
    void InitMissions();
    void OnSelectMission(int id);
    void OnBack();
    void OnAchievements() {}
    void OnLeaderboards() {}

    // The dogtag picture of an item that has found n of its dogtags.
    void ShowDogtags(GameObject& tag, int n) const;
    // The normalised position the map opens at; it moves to x from there.
    float startPosition() const { return start_; }

    void OnCreate() override;
    void OnFrame() override;
    // Switches off the map's pieces that lie outside the view, so a frame lays out and
    // builds only what can be seen.
    void OnLateFrame() override;

    static void RegisterType(TypeRegistry& types);

private:
    // The map's pieces (each child of the content's layers) with their x extent on the map.
    struct Piece {
        Ref<GameObject> object;
        float left, right;
        int item;  // index among the items, -1 for the art
    };
    void CollectPieces();
    // Scrolls the map so that the item with keyboard or pad focus stays in view.
    void FollowFocus();
    // The index of the item showing its highlight, or -1.
    int FocusedItem() const;

    std::vector<Piece> pieces_;
    std::vector<Ref<Button>> itemButtons_;  // by item index
    float start_ = 0.0f;
    bool started_ = false;  // the opening position is set once the map has been laid out
};

}  // namespace sky
