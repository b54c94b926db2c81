/*
 * Fills a mission's briefing from the mission table and, on start, hands over to the level change.
 * Init looks the mission up by number and keeps a pointer to it, which OnStartMission later reads
 * to find the level, so Init has to run before the start button can do anything. LookOf and
 * RewardFor are static and depend only on their arguments, which keeps the choice of pictures and
 * the reward sum apart from the widgets. Widgets are reached through references that may be empty,
 * and an empty one is skipped.
 */
#include "game/screens/MissionDetailsGUI.h"

#include <cmath>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/Localization.h"
#include "game/platform/AdShow.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/root/Util.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/SelectMissionItemGUI.h"
#include "log/Log.h"
#include "ui/FormatText.h"

namespace sky {

namespace {

// An unbound reference is ignored, so a template may leave out an icon without breaking Init.
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

void Write(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

}  // namespace

// The icon number indexes the icons array in Init, so the local enum and that array must keep the
// same order. The photo number indexes the photos list from scene data. The switch has no default,
// which lets the compiler point out a newly added mode; Test and values outside the enum get the
// same look as SearchAndDestroy.
MissionDetailsGUI::ModeLook MissionDetailsGUI::LookOf(Mission::eMissionMode mode) {
    using M = Mission::eMissionMode;
    enum { soldier, cargo, enemy, convoy };
    switch (mode) {
        case M::Soldier: return {soldier, 2, true};
        case M::Cargo: return {cargo, 1, true};
        case M::Convoj: return {enemy, 5, true};
        case M::SearchAndDestroy: return {enemy, 4, false};
        case M::PrecisionStrike: return {enemy, 4, false};
        case M::CloseAirSupport: return {convoy, 7, false};
        case M::Escort: return {convoy, 3, false};
        case M::AttackSupply: return {enemy, 5, false};
        case M::Deploy: return {soldier, 2, true};
        case M::Build: return {cargo, 0, true};
        case M::DeployFastRope: return {soldier, 6, true};
        case M::Test: break;
    }
    return {enemy, 4, false};
}

// The replay share is taken before doubling and rounded up once at the end. With a RewardComplete
// of 101 and a multiplier of 0.25, a replay shows ceil(50.5) = 51 and a first win shows 202.
std::string MissionDetailsGUI::RewardFor(const Mission& m, bool replay, float replayMultiplier) {
    if (replay) return std::to_string(static_cast<long long>(std::ceil(m.RewardComplete * replayMultiplier * 2.0f)));
    return FormatText("{0}", {static_cast<double>(m.RewardComplete * 2.0f)});
}

void MissionDetailsGUI::OnCreate() {
    GUILayer::OnCreate();
    // The listeners hold a Ref instead of a bare this and resolve it at each click, so a click
    // that finds no screen does nothing.
    Ref<MissionDetailsGUI> self(this);
    if (Button* b = btn_start.get())
        b->AddClickListener([self] {
            if (MissionDetailsGUI* s = self.get()) s->OnStartMission();
        });
    if (Button* b = btn_back.get())
        b->AddClickListener([self] {
            if (MissionDetailsGUI* s = self.get()) s->OnBack();
        });
}

void MissionDetailsGUI::Init(int level) {
    mission = GameSettings::GetMission(level);
    // The lookup's answer counts only if it carries the number asked for; otherwise the briefing
    // is treated as having no mission.
    if (mission && mission->Level != level) mission = nullptr;
    // Set up before the check for a missing mission, so that the player can still go back from an
    // empty briefing.
    InitOkButtons({btn_start, btn_back}, [this] { OnBack(); });
    if (!mission) {
        log::Warn("MissionDetailsGUI: there is no mission {} to brief", level);
        return;
    }
    const Mission& m = *mission;
    // A mission this build has no level for can be read about but not started.
    if (Button* b = btn_start.get()) b->interactable = SelectMissionItemGUI::InThisBuild(m);
    // Missions below the player's current level count as replays: at level 5, mission 4 is a
    // replay and mission 5 is not.
    const bool replay = m.Level < User::ActLevel;
    Write(RewardText, Localization::Localize(replay ? "REPLAY_REWARD" : "REWARD"));
    // Numbered as the map and the mission table number them: mission 1 is "Mission 1", not "Mission 0".
    Write(Title, m.Level == 2 ? Localization::Localize("TUTORIAL")
                              : FormatText(Localization::Localize("MISSION_TITLE"), {static_cast<long long>(m.Level)}));
    Write(Description, Localization::Localize("MISSION_" + std::to_string(m.Level)));
    Write(Type, Mission::ModeName(m.Mode));

    const ModeLook look = LookOf(m.Mode);
    const Ref<GameObject>* icons[] = {&icon_soldier, &icon_cargo, &icon_enemy, &icon_convoy};
    for (const Ref<GameObject>* icon : icons) Show(*icon, false);
    Show(*icons[look.icon], true);
    photoIndex_ = look.photo;
    // The index is checked only against the upper end because LookOf yields 0 to 7. With a shorter
    // photos list the picture keeps its sprite, while photoIndex_ still tells which one was
    // wanted.
    if (Image* photo = Photo.get(); photo && photoIndex_ < static_cast<int>(photos.size()))
        photo->sprite = photos[static_cast<size_t>(photoIndex_)];

    Write(TargetCount, "x" + std::to_string(m.targetCount));
    // Fractions of a second are dropped, and minutes are not split into hours: 125.9 becomes 02:05
    // and 3900 becomes 65:00.
    const int seconds = static_cast<int>(m.TimeLimit);
    Write(timeLimit, FormatText("{0:00}:{1:00}", {static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60)}));
    Write(CheckpointAmmount, std::to_string(m.Checkpoints));
    const CGame* root = CGame::Instance.get();
    // Without a root object a replay is still priced, at a quarter.
    Write(RewardAmmount, RewardFor(m, replay, root ? root->MissionRewardMultiplier : 0.25f));

    Show(TransportPreferredIcon, look.transport);
    Show(AttackPreferredIcon, !look.transport);

    // The first mission's briefing hides its reward and time blocks. They are found by path below
    // this object, so renaming those nodes in the template would leave them visible.
    if (m.Level == 1) {
        Show(Ref<GameObject>(gameObject().Find("Folder/Reward")), false);
        Show(Ref<GameObject>(gameObject().Find("Folder/Time")), false);
    }
    TakeFocus();
}

void MissionDetailsGUI::OnStartMission() {
    // Checked again here, since this method is public and can be reached without the button's
    // interactable state.
    if (!mission || !SelectMissionItemGUI::InThisBuild(*mission)) return;
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUITap();
    if (auto* popups = dynamic_cast<PopupLayer*>(CGame::popupLayer.get())) popups->ShowLoadingGUI();
    AudioManager::Instance().PlayBGM(AudioManager::kMusicIngame, true);
    // Copied out of the mission so that the delayed call needs neither this screen nor its mission
    // pointer by the time it runs.
    const eApplicationLevel level = mission->AppLevel;
    // The loading screen is requested first and the level change follows a tenth of a second
    // later, which leaves time for it to be drawn before loading starts.
    Util::CallWithDelay(
        [level] {
            if (CGame* root = CGame::Instance.get()) root->ChangeApplicationLevel(level);
        },
        0.1f);
}

void MissionDetailsGUI::OnBack() {
    // The scene the briefing is closed over decides which ad call is made: the tutorial scene
    // counts as home, any other as level choice.
    if (Engine::Instance().activeSceneIndex() == static_cast<int>(eApplicationLevel::tutorial)) AdShow::AdHome();
    else AdShow::AdLevelChoose();
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUIBack();
    if (auto* popups = dynamic_cast<PopupLayer*>(CGame::popupLayer.get())) popups->CloseMissionDetailsGUI();
}

// The strings are the names scene data uses to fill the fields, so they must stay in step with the
// templates. The mission pointer and photoIndex_ are left out because Init sets them.
void MissionDetailsGUI::RegisterType(TypeRegistry& types) {
    types.Add<MissionDetailsGUI>("MissionDetailsGUI")
        .Field("Title", &MissionDetailsGUI::Title)
        .Field("Description", &MissionDetailsGUI::Description)
        .Field("Type", &MissionDetailsGUI::Type)
        .Field("RewardText", &MissionDetailsGUI::RewardText)
        .Field("timeLimit", &MissionDetailsGUI::timeLimit)
        .Field("CheckpointAmmount", &MissionDetailsGUI::CheckpointAmmount)
        .Field("RewardAmmount", &MissionDetailsGUI::RewardAmmount)
        .Field("TargetCount", &MissionDetailsGUI::TargetCount)
        .Field("Photo", &MissionDetailsGUI::Photo)
        .Field("photos", &MissionDetailsGUI::photos)
        .Field("TransportPreferredIcon", &MissionDetailsGUI::TransportPreferredIcon)
        .Field("AttackPreferredIcon", &MissionDetailsGUI::AttackPreferredIcon)
        .Field("icon_soldier", &MissionDetailsGUI::icon_soldier)
        .Field("icon_cargo", &MissionDetailsGUI::icon_cargo)
        .Field("icon_enemy", &MissionDetailsGUI::icon_enemy)
        .Field("icon_convoy", &MissionDetailsGUI::icon_convoy)
        .Field("btn_start", &MissionDetailsGUI::btn_start)
        .Field("btn_back", &MissionDetailsGUI::btn_back);
}

}  // namespace sky
