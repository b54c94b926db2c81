/*
 * Pairs the mission items found below the screen with levels 1, 2, 3 and so on, and scrolls the
 * map to the last played one. Init fills the item lists first, then works out the opening position
 * start_ and the target x from the items' places. OnFrame jumps to start_, glides to x and sets
 * there; after that FollowFocus may move the map. OnLateFrame switches pieces outside the view
 * off, and InitMissions switches them on again before it collects, because collecting skips
 * inactive objects. A tap ends in OnSelectMission, which opens the mission's details or a dialog
 * that says why not.
 */
#include "game/screens/SelectMissionGUI.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/Localization.h"
#include "game/platform/AdShow.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/SelectMissionItemGUI.h"
#include "log/Log.h"
#include "ui/FormatText.h"
#include "ui/Image.h"

namespace sky {

namespace {

constexpr int kDialogLocked = 5;  // the padlock picture of the dialog

// The cast gives null for an empty layer as well as for one of another type, so callers test the
// result before use.
PopupLayer* Popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }
MenuLayer* Menus() { return dynamic_cast<MenuLayer*>(CGame::menuLayer.get()); }

// Walks depth first, a parent before its children. This order decides which level an item gets in
// InitMissions, so moving items in the hierarchy renumbers them. An inactive object hides its
// whole subtree from the search.
void CollectItems(GameObject& o, std::vector<SelectMissionItemGUI*>& out) {
    for (GameObject* c : o.children()) {
        if (!c->activeInHierarchy()) continue;
        if (auto* item = c->GetComponent<SelectMissionItemGUI>()) out.push_back(item);
        CollectItems(*c, out);
    }
}

}  // namespace

void SelectMissionGUI::OnCreate() {
    GUIMenu::OnCreate();
    Ref<SelectMissionGUI> self(this);
    if (Button* b = btn_back.get())
        b->AddClickListener([self] {
            if (SelectMissionGUI* s = self.get()) s->OnBack();
        });
}

void SelectMissionGUI::Init() {
    SelectedMission = GameSettings::GetMission(User::LastLevelPlayed);
    // The lookup can answer with a mission of another level, so a non-null result is not enough
    // and the level is compared too.
    if (!SelectedMission || SelectedMission->Level != User::LastLevelPlayed) SelectedMission = GameSettings::GetMission(2);

    // Has to run before the positions below are worked out, since itemX reads the list it fills.
    InitMissions();

    const int items = static_cast<int>(selectMissionItemGUIs.size());
    // The level, capped at the number of items: with 10 items, level 4 gives 4 and level 12 gives
    // 10.
    const int p = User::LastLevelPlayed - 1 < items ? User::LastLevelPlayed : items;
    const float width = mapRect ? mapRect->sizeDelta.x : 0.0f;
    auto itemX = [&](int index) -> float {
        if (index < 0 || index >= items || width <= 0.0f) return 0.0f;
        auto* rt = selectMissionItemGUIs[static_cast<size_t>(index)]->gameObject().GetComponent<RectTransform>();
        return rt ? rt->anchoredPosition.x / width : 0.0f;
    };
    // A target past either end cannot be reached by the scroll view, so it stops there.
    x = std::clamp(static_cast<float>(p - 2) * 0.003f + (itemX(p - 1) - 0.06f), 0.0f, 1.0f);
    // The map opens one item before its target. With p = 4, start_ comes from index 2 and x from
    // index 3; if that item lies at 0.2 of the width, x is 0.006 + 0.14 = 0.146. For p = 1 the max
    // keeps the index at 0.
    start_ = itemX(std::max(p - 2, 0));
    // Clearing both flags makes OnFrame repeat the jump and the glide after every Init.
    started_ = false;
    there = false;

    if (Text* t = ownedStarsLabel.get()) t->text = std::to_string(User::CollectedStars());
    if (Text* t = dogtags.get()) t->text = std::to_string(User::GetAllFoundDogtags());
    InitOkButtons({}, [this] { OnBack(); });
}

void SelectMissionGUI::InitMissions() {
    // Items switched off for lying outside the view are still the map's.
    for (const Piece& p : pieces_)
        if (GameObject* o = p.object.get()) o->SetActive(true);
    std::vector<SelectMissionItemGUI*> found;
    CollectItems(gameObject(), found);
    selectMissionItemGUIs.clear();
    itemButtons_.clear();
    // An empty list also tells OnLateFrame to collect the pieces anew, so their item indices match
    // the list built below.
    pieces_.clear();
    Ref<SelectMissionGUI> self(this);
    for (size_t i = 0; i < found.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const Mission* m = GameSettings::GetMission(level);
        if (m && m->Level != level) m = nullptr;  // the lookup's Test fallback is no mission of the map
        if (!m) log::Debug("mission null! {}", i);
        found[i]->Init(m);
        selectMissionItemGUIs.emplace_back(found[i]);
        Button* b = found[i]->gameObject().GetComponent<Button>();
        // Added even when null, so that one index serves both itemButtons_ and
        // selectMissionItemGUIs.
        itemButtons_.emplace_back(b);
        if (b) {
            // Init can run more than once on the same items; without this a tap would call
            // OnSelectMission once for each run.
            b->RemoveAllListeners();
            b->AddClickListener([self, level] {
                if (SelectMissionGUI* s = self.get()) s->OnSelectMission(level);
            });
        }
    }
}

void SelectMissionGUI::OnSelectMission(int id) {
    AdShow::AdCom();
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUITap();
    const Mission* m = GameSettings::GetMission(id);
    if (!m || m->Level != id) {
        log::Warn("SelectMissionGUI: there is no mission {} to open", id);
        return;
    }
    // Set before the checks below, so a locked mission becomes the selected one too.
    SelectedMission = m;
    PopupLayer* popups = Popups();
    if (!popups) return;
    const int owned = User::CollectedStars();
    const int needed = m->unlockCondition.stars;
    // The same rule as open in SelectMissionItemGUI::Init; change both together, or the padlock
    // and the tap will disagree.
    if (User::ActLevel >= id && owned >= needed) {
        if (SelectMissionItemGUI::InThisBuild(*m)) {
            popups->ShowMissionDetailsGUI(id);
            return;
        }
        log::Debug("SelectMissionGUI: mission {} is not in this build", id);
        // An answer that only closes it, so a touch alone can get out again.
        popups->ShowDialogGUI(Localization::Localize("COMING_SOON_TITLE"), Localization::Localize("COMING_SOON_DESCRIPTION"),
                              [] {}, {}, Localization::Localize("OK"), "", kDialogLocked);
        return;
    }
    std::string title, text;
    // The level is tested first, so a player short of both level and stars hears about the level.
    // In the other branch the stars must be what is lacking, so the difference is positive: 15
    // needed and 12 owned gives 3.
    if (User::ActLevel < id) {
        title = Localization::Localize("UNLOCK_PREV_LEVEL_TITLE");
        text = Localization::Localize("UNLOCK_PREV_LEVEL_DESCRIPTION");
    } else {
        title = FormatText(Localization::Localize("NEED_MORE_STAR_TITLE"), {static_cast<long long>(needed - owned)});
        text = Localization::Localize("NEED_MORE_STARS_DESCRIPTION");
    }
    log::Debug("SelectMissionGUI: mission {} is not open: {}", id, title);
    popups->ShowDialogGUI(title, text, {}, {}, Localization::Localize("OK"), "", kDialogLocked);
}

void SelectMissionGUI::OnBack() {
    AdShow::AdHome();
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUIBack();
    MenuLayer* menus = Menus();
    if (!menus) return;
    // Without a menu layer neither call is made, so the map stays open.
    menus->CloseSelectMissionGUI();
    menus->ShowMainMenuGUI();
}

void SelectMissionGUI::ShowDogtags(GameObject& tag, int n) const {
    tag.SetActive(n > 0);
    Image* image = tag.GetComponent<Image>();
    if (!image || n <= 0) return;
    // The list is indexed by n itself, so five tags need a list of six. A shorter list or an empty
    // name falls through to the tint.
    if (n < static_cast<int>(dogTagSprites.size()) && !dogTagSprites[static_cast<size_t>(n)].empty()) {
        image->sprite = dogTagSprites[static_cast<size_t>(n)];
        return;
    }
    // Without pictures the tag itself tells: silver while some are missing, gold once all five are found.
    image->color = n >= 5 ? Color{1.0f, 0.82f, 0.25f, 1.0f} : Color{0.78f, 0.82f, 0.84f, 1.0f};
}

void SelectMissionGUI::FollowFocus() {
    ScrollRect* scroll = mapScrollRect.get();
    RectTransform* content = mapRect.get();
    auto* view = scroll ? scroll->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!view || !content || scroll->dragging()) return;
    const float width = view->rect().size.x;
    if (width <= 0.0f) return;
    const int focused = FocusedItem();
    if (focused >= 0) {
        auto* rt = selectMissionItemGUIs[static_cast<size_t>(focused)]->gameObject().GetComponent<RectTransform>();
        if (!rt) return;
        // Keep the focused item a little inside the view, so the pad can step along the route.
        constexpr float kInside = 120.0f;
        // The item's x as seen from the view: its place on the map plus the content's offset,
        // which turns negative as the map scrolls right.
        const float at = rt->anchoredPosition.x + content->anchoredPosition.x;
        float shift = 0.0f;
        // In a view 1000 wide, an item at 900 is past 880, so shift is -20 and content at -300
        // heads for -320. An item between 120 and 880 leaves the map where it is.
        if (at < kInside) shift = kInside - at;
        else if (at > width - kInside) shift = width - kInside - at;
        // The content's x runs from 0 at the left end down to view minus map width, such as 1000 -
        // 6000 = -5000. The min keeps the clamp's bounds in order when the map is narrower than
        // the view.
        const float lowest = std::min(0.0f, width - content->sizeDelta.x);
        const float target = std::clamp(content->anchoredPosition.x + shift, lowest, 0.0f);
        // Covers a share of the remaining way, about a sixth per frame at 60 frames a second. The
        // cap of 1 keeps a long frame from overshooting.
        content->anchoredPosition.x += (target - content->anchoredPosition.x) * std::min(1.0f, Time::unscaledDeltaTime() * 10.0f);
        scroll->StopMovement();
    }
}

int SelectMissionGUI::FocusedItem() const {
    for (size_t i = 0; i < itemButtons_.size(); ++i) {
        // The focused button shows its highlight; so does one under a resting mouse.
        Button* b = itemButtons_[i].get();
        // The first match in route order wins if a focused button and one under the mouse are both
        // highlighted.
        if (b && b->gameObject().activeInHierarchy() && b->state() == ButtonState::Highlighted) return static_cast<int>(i);
    }
    return -1;
}

void SelectMissionGUI::OnFrame() {
    GUIMenu::OnFrame();
    ScrollRect* scroll = mapScrollRect.get();
    if (there) FollowFocus();
    if (!scroll || there) return;
    RectTransform* content = scroll->content.get();
    // Until the first layout the scroll view knows no extent to set a position in.
    if (!content || content->rect().size.x <= 0.0f) return;
    if (!started_) {
        scroll->SetNormalizedPosition({start_, scroll->normalizedPosition().y});
        started_ = true;
    }
    glm::vec2 now = scroll->normalizedPosition();
    // A tenth of the scroll range per second, so going from 0.1 to 0.146 takes about half a
    // second. The min and max below stop at x from either side.
    const float step = Time::unscaledDeltaTime() / 10.0f;
    now.x = now.x < x ? std::min(now.x + step, x) : std::max(now.x - step, x);
    if (std::abs(now.x - x) < 0.001f) {
        now.x = x;
        there = true;
    }
    scroll->SetNormalizedPosition(now);
}

void SelectMissionGUI::CollectPieces() {
    pieces_.clear();
    RectTransform* map = mapRect.get();
    if (!map) return;
    for (GameObject* layer : map->gameObject().children())
        for (GameObject* piece : layer->children()) {
            auto* rt = piece->GetComponent<RectTransform>();
            if (!rt || rt->anchorMin.x != rt->anchorMax.x) continue;  // stretched: always in view
            // Turned pieces (route legs) may reach out by their longest side either way.
            const glm::vec2 size = rt->sizeDelta * glm::abs(rt->scale);
            // A turned leg of 200 by 20 at x = 500 gets a reach of 200 and the extent 300 to 700,
            // whatever its angle. An unturned piece 100 wide with its pivot at 0.5 gets 450 to
            // 550.
            const float reach = rt->rotation != 0.0f ? std::max(size.x, size.y) : size.x;
            const float x = rt->anchorMin.x * map->sizeDelta.x + rt->anchoredPosition.x;
            const float left = rt->rotation != 0.0f ? x - reach : x - rt->pivot.x * reach;
            int item = -1;
            for (size_t i = 0; i < selectMissionItemGUIs.size(); ++i)
                if (selectMissionItemGUIs[i].get() && &selectMissionItemGUIs[i]->gameObject() == piece) item = static_cast<int>(i);
            pieces_.push_back({Ref<GameObject>(piece), left, left + (rt->rotation != 0.0f ? 2.0f * reach : reach), item});
        }
}

void SelectMissionGUI::OnLateFrame() {
    ScrollRect* scroll = mapScrollRect.get();
    RectTransform* content = mapRect.get();
    auto* view = scroll ? scroll->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!view || !content || view->rect().size.x <= 0.0f) return;
    if (pieces_.empty()) CollectPieces();
    // Pieces a little past either edge stay on, for the scroll of the frame about to be drawn
    // and for what sticks out of them (an item's stars, a tree's crown). The neighbours of the
    // item with keyboard or pad focus stay on too, so the focus can move on along the route.
    const int focused = scroll->dragging() ? -1 : FocusedItem();
    constexpr float kMargin = 40.0f;
    // In map coordinates: with content at -300 and a view 1000 wide, left is 260 and right is
    // 1340, the visible 300 to 1300 plus the margin on both sides.
    const float left = -content->anchoredPosition.x - kMargin;
    const float right = left + view->rect().size.x + 2.0f * kMargin;
    for (const Piece& p : pieces_)
        if (GameObject* o = p.object.get()) {
            // The test of p.item matters: art has -1, which would otherwise count as a neighbour
            // of item 0.
            const bool near = focused >= 0 && p.item >= 0 && std::abs(p.item - focused) <= 1;
            const bool on = near || (p.right >= left && p.left <= right);
            // Only a change is passed on, so a resting map makes no SetActive calls.
            if (o->activeSelf() != on) o->SetActive(on);
        }
}

void SelectMissionGUI::RegisterType(TypeRegistry& types) {
    // Only references and sprite names come from data; the selection, the scroll state and the
    // lists are rebuilt at run time.
    types.Add<SelectMissionGUI>("SelectMissionGUI")
        .Field("btn_back", &SelectMissionGUI::btn_back)
        .Field("ownedStarsLabel", &SelectMissionGUI::ownedStarsLabel)
        .Field("dogtags", &SelectMissionGUI::dogtags)
        .Field("mapScrollRect", &SelectMissionGUI::mapScrollRect)
        .Field("mapRect", &SelectMissionGUI::mapRect)
        .Field("dogTagSprites", &SelectMissionGUI::dogTagSprites);
}

}  // namespace sky
