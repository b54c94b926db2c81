/*
 * Shows one mission's state on its map item, worked out from the player's progress.
 * SelectMissionGUI calls Init with a mission, or with null for an item that has none; Init sets
 * the lock, badge, stars and disk colour and looks up the marker and dogtag by object name.
 * OnFrame then only blinks the marker and renews the number. The map asks InThisBuild as well
 * before it opens a mission, so the badge and the tap agree.
 */
#include "game/screens/SelectMissionItemGUI.h"

#include <filesystem>
#include <string>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/localisation/Localization.h"
#include "game/profile/User.h"
#include "game/root/Mission.h"
#include "game/screens/SelectMissionGUI.h"

namespace sky {

namespace {

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

// Depth first, and the first match wins; the root itself is not tested. Inactive objects are
// searched too, which is how Init finds a marker that is still hidden.
GameObject* FindBelow(GameObject& root, std::string_view name) {
    for (GameObject* c : root.children()) {
        if (c->name() == name) return c;
        if (GameObject* found = FindBelow(*c, name)) return found;
    }
    return nullptr;
}

}  // namespace

bool SelectMissionItemGUI::InThisBuild(const Mission& m) {
    const SceneEntry* scene = Engine::Instance().FindScene(std::to_string(static_cast<int>(m.AppLevel)));
    std::error_code ec;
    // With the error code passed in, a failing file query yields false instead of an exception.
    return scene && Resources::IsSafeRelative(scene->file) && std::filesystem::is_regular_file(Resources::root() / scene->file, ec);
}

void SelectMissionItemGUI::Init(const Mission* m) {
    mission = m;
    // Init may run again on the same item; dropping the old marker stops its blinking if the
    // player has moved on.
    marker.reset();
    t = 0.0f;
    completedImage_ = Ref<GameObject>(FindBelow(gameObject(), "completed.Image"));
    if (!m) {
        Show(soon, false);
        return;
    }

    // With ActLevel 4, level 4 passes (3 < 4) and level 5 does not (4 < 4); the stars must suffice
    // as well.
    const bool open = m->Level - 1 < User::ActLevel && User::CollectedStars() >= m->unlockCondition.stars;
    Show(locked, !open);
    Show(soon, open && !InThisBuild(*m));
    if (Text* label = soonLabel.get()) label->text = Localization::Localize("COMING_SOON");
    if (Text* need = StarsNeeded.get()) need->text = std::to_string(m->unlockCondition.stars);
    if (Text* id = lbl_id.get()) id->text = std::to_string(m->Level);

    const int bits = User::GetMissionRewards(m->Level);
    Show(completed, open && bits > 0);
    Show(completedImage_, open && bits > 0);
    if (Image* disk = gameObject().GetComponent<Image>()) disk->color = !open ? lockedColor : bits > 0 ? completedColor : openColor;
    // Left to right: within the time limit (bit 2), completed (bit 1), without a checkpoint (bit 4).
    const int starBits[3] = {2, 1, 4};
    // Rewards of 5 (1 + 4) light the second and third star and leave the first dark.
    for (size_t i = 0; i < stars.size() && i < 3; ++i) Show(stars[i], (bits & starBits[i]) != 0);

    if (User::ActLevel == m->Level) {
        if (GameObject* o = FindBelow(gameObject(), "marker")) {
            o->SetActive(true);  // the template keeps it hidden on every other mission
            marker = Ref<Image>(o->GetComponent<Image>());
        }
    }

    if (GameObject* tag = FindBelow(gameObject(), "dogtag")) {
        const SelectMissionGUI* map = nullptr;
        // Climbs to the nearest map above the item, which holds the dogtag pictures; without one
        // the tag stays as it was.
        for (GameObject* p = gameObject().parent(); p && !map; p = p->parent()) map = p->GetComponent<SelectMissionGUI>();
        if (map) map->ShowDogtags(*tag, User::GetFoundDogtags(m->Level));
    }
}

void SelectMissionItemGUI::OnFrame() {
    if (Image* img = marker.get()) {
        t += Time::unscaledDeltaTime();
        if (t >= 0.5f) {
            t = 0.0f;
            // One change every half second, so a full cycle takes a second, and unscaled time
            // keeps it independent of the time scale.
            img->color = img->color == kGreen ? Color{1.0f, 1.0f, 1.0f, 1.0f} : kGreen;
        }
    }
    if (Time::frameCount() % 3 == 0 && mission)
        if (Text* id = lbl_id.get()) id->text = std::to_string(mission->Level);
}

void SelectMissionItemGUI::RegisterType(TypeRegistry& types) {
    types.Add<SelectMissionItemGUI>("SelectMissionItemGUI")
        .Field("lbl_id", &SelectMissionItemGUI::lbl_id)
        .Field("locked", &SelectMissionItemGUI::locked)
        .Field("completed", &SelectMissionItemGUI::completed)
        .Field("soon", &SelectMissionItemGUI::soon)
        .Field("soonLabel", &SelectMissionItemGUI::soonLabel)
        .Field("StarsNeeded", &SelectMissionItemGUI::StarsNeeded)
        .Field("stars", &SelectMissionItemGUI::stars)
        .Field("openColor", &SelectMissionItemGUI::openColor)
        .Field("lockedColor", &SelectMissionItemGUI::lockedColor)
        .Field("completedColor", &SelectMissionItemGUI::completedColor);
}

}  // namespace sky
