/*
 * Draws the mission display and turns its pause and back buttons into game actions. Life, time,
 * load and objective progress are pushed in through setters, while ammunition, fuel, checkpoints
 * and the return hint are pulled from the current GameManager by a label loop at the end of each
 * frame. CollectAmmoTypes has to run before ammunition is drawn, since it builds the per-type
 * totals that RefreshAmmo divides by. OnFrame handles what moves by itself: the coin count, the
 * low-health blink and the alarm sound.
 */
#include "game/screens/HUD.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/helicopter/ControlManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/localisation/Localization.h"
#include "game/mission/GameManager.h"
#include "game/mission/IHeliWeapon.h"
#include "game/platform/AdShow.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/Radar.h"
#include "ui/FormatText.h"
#include "ui/RectTransform.h"

namespace sky {

namespace {

// The shown count climbs slower than it falls: a gain of 1000 coins takes 5 seconds to count up, a
// loss of 1000 takes 2.5 seconds to count down.
constexpr float kCoinsUpPerSecond = 200.0f;
constexpr float kCoinsDownPerSecond = 400.0f;
// A share of full life, compared with the bar's fill; a fill of exactly 0.25 already counts as
// low.
constexpr float kLowHealth = 0.25f;
constexpr float kLowHealthBlink = 0.33f;
// Gap between two ammunition indicators in a row, canvas units.
constexpr float kAmmoGap = 8.0f;

// The blink in OnFrame compares the background with these exact values, so both must stay the very
// colours it assigns.
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kPureRed{1.0f, 0.0f, 0.0f, 1.0f};

void Show(const Ref<GameObject>& o, bool on) {
    // SetActive is called only on a real change, because RefreshLabels comes through here every
    // frame.
    if (GameObject* g = o.get(); g && g->activeSelf() != on) g->SetActive(on);
}

void Write(const Ref<Text>& label, const std::string& text) {
    if (Text* l = label.get()) l->text = text;
}

PopupLayer* Popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }

// The table's purpose, as the fitting reads it when it gives the HUD its seat count.
HelicopterInfo::ePurpose PurposeOf(const GameManager& gm) {
    const Helicopter* h = gm.helicopter.get();
    // With no helicopter yet the purpose falls back to Cargo, so the carrying display is treated
    // as needed.
    return h ? h->Info().Purpose : HelicopterInfo::ePurpose::Cargo;
}

// The indicator's group: the object two levels above its image.
GameObject* IndicatorGroup(const Image& image) {
    GameObject* p = image.gameObject().parent();
    return p ? p->parent() : nullptr;
}

}  // namespace

float HUD::Share(float num, float den) {
    // Written as a negated comparison so that a NaN denominator is refused along with zero and
    // negative ones; all of these give an empty bar instead of a bad division.
    if (!(den > 0.0f) || !std::isfinite(num) || !std::isfinite(den)) return 0.0f;
    return std::clamp(num / den, 0.0f, 1.0f);
}

std::string HUD::ProgressText(Mode mode, int act, int max) {
    if (mode == Mode::CloseAirSupport) {
        // Close air support shows a percentage cut to a whole number: 2 of 3 gives "66 %". Other
        // modes show the plain pair, "2/3". A maximum of zero reads as 0 % rather than dividing by
        // it.
        const double share = max > 0 ? static_cast<double>(act) / static_cast<double>(max) * 100.0 : 0.0;
        return std::to_string(static_cast<long long>(std::clamp(share, -1e9, 1e9))) + " %";
    }
    return std::to_string(act) + "/" + std::to_string(max);
}

Color HUD::Lerp(const Color& a, const Color& b, float f) { return a + (b - a) * std::clamp(f, 0.0f, 1.0f); }

// Two blends that meet at yellow: 0.75 lies halfway from yellow to green, 0.25 halfway from red to
// yellow, and 0.5 is pure yellow.
Color HUD::Tint(float f) const { return f > 0.5f ? Lerp(yellow, green, (f - 0.5f) * 2.0f) : Lerp(red, yellow, f * 2.0f); }

float HUD::CoinTarget() {
    const GameManager* gm = GameManager::Current();
    // Saved coins plus those picked up in the running mission, so the count rises during play
    // before the mission's coins are saved.
    return static_cast<float>(User::coins + (gm ? gm->CollectedCoins() : 0));
}

// Must group the modes the same way as LabelOf: Init shows the group from here and writes into the
// label from there, so a mode moved in one switch has to move in the other. Test has no objective
// display and gives nullptr.
GameObject* HUD::GroupOf(Mode mode) const {
    switch (mode) {
        case Mode::Soldier:
        case Mode::Deploy:
        case Mode::DeployFastRope: return objective_soldier.get();
        case Mode::Cargo:
        case Mode::Build: return objective_crate.get();
        case Mode::Convoj:
        case Mode::CloseAirSupport:
        case Mode::Escort: return objective_convoy.get();
        case Mode::SearchAndDestroy:
        case Mode::PrecisionStrike:
        case Mode::AttackSupply: return objective_target.get();
        case Mode::Test: break;
    }
    return nullptr;
}

Text* HUD::LabelOf(Mode mode) const {
    switch (mode) {
        case Mode::Soldier:
        case Mode::Deploy:
        case Mode::DeployFastRope: return lbl_objective_soldier.get();
        case Mode::Cargo:
        case Mode::Build: return lbl_objective_crate.get();
        case Mode::Convoj:
        case Mode::CloseAirSupport:
        case Mode::Escort: return lbl_objective_convoy.get();
        case Mode::SearchAndDestroy:
        case Mode::PrecisionStrike:
        case Mode::AttackSupply: return lbl_objective_target.get();
        case Mode::Test: break;
    }
    return nullptr;
}

// The result is nullptr when no radar is set, so callers have to check it.
IMissionRadar* HUD::Radar() { return radar.get(); }

void HUD::OnCreate() {
    GUIMenu::OnCreate();
    using W = WeaponType;
    ammoIndicators = {{W::MinimiDoorMounted, minimi},   {W::M60DoorMounted, m60},
                      {W::MinigunDoorMounted, minigun}, {W::M60, gatling},
                      {W::Minigun, chaingun},           {W::GrenadeLauncherNose, grenade},
                      {W::Gunpod, gunpod},              {W::GunpodGatling, chaingunGunpod},
                      {W::Rocket, rockets},             {W::TOW, tow},
                      {W::GrenadeLauncherDoorMounted, grenadedoor}};
    // Indicators the screen lacks are dropped here, so the later loops meet only types that had an
    // image.
    std::erase_if(ammoIndicators, [](const auto& kv) { return !kv.second; });
    Ref<HUD> self(this);
    if (Button* b = btn_pause.get())
        b->AddClickListener([self] {
            // The click handlers hold a reference rather than this, so a click arriving after the
            // HUD is gone does nothing.
            if (HUD* h = self.get()) h->OnPause();
        });
    if (Button* b = btn_back.get())
        b->AddClickListener([self] {
            if (HUD* h = self.get()) h->OnBack();
        });
    RefreshAmmo();
    // Starting at the target keeps the counter from running up from zero when the HUD opens.
    coins = CoinTarget();
}

void HUD::OnEnable() {
    GUIMenu::OnEnable();
    RestartLabels();
}

void HUD::OnDestroy() {
    // The label loop never ends by itself, so it is stopped before the base class tears the layer
    // down.
    StopRoutine("labels");
    GUIMenu::OnDestroy();
}

void HUD::Init() {
    Ref<HUD> self(this);
    // The HUD registers no focus buttons, only a back action, so the hardware back button pauses
    // just as the pause button does.
    InitOkButtons({}, [self] {
        if (HUD* h = self.get()) h->OnPause();
    });
    // All four groups are hidden first, so only the one for the current mode can be left showing.
    for (const Ref<GameObject>* g : {&objective_soldier, &objective_crate, &objective_target, &objective_convoy}) Show(*g, false);
    const GameManager* gm = GameManager::Current();
    if (gm) {
        if (GameObject* group = GroupOf(gm->mission.Mode)) group->SetActive(true);
        // The bare target count stands here until SetSavedAct replaces it with progress.
        if (Text* label = LabelOf(gm->mission.Mode)) label->text = std::to_string(gm->mission.targetCount);
        if (PurposeOf(*gm) != HelicopterInfo::ePurpose::Attack)
            if (GameObject* c = carrying.get(); c && c->parent()) c->parent()->SetActive(true);
    }
    UpdateCoins();
    // Kept as the expected hint text, which RefreshLabels compares with the label to avoid looking
    // it up every frame.
    txt = Localization::Localize("returntobase");
}

void HUD::CollectAmmoTypes() {
    // Cleared first because the loop below adds up; a second call for a new loadout would
    // otherwise count the old weapons too.
    equippedWeapons.clear();
    maxAmmo.clear();
    currentAmmo.clear();
    if (const GameManager* gm = GameManager::Current())
        if (const Helicopter* h = gm->helicopter.get())
            for (const auto* mounts : {&h->mainWeapons, &h->wingInnerWeapons, &h->wingMiddleWeapons, &h->wingOuterWeapons})
                for (const Ref<Component>& m : *mounts) {
                    const auto* w = dynamic_cast<const IHeliWeapon*>(m.get());
                    if (!w) continue;
                    // Mounts of one type share an indicator: two rocket mounts of 7 give a maximum
                    // of 14. The current amount starts full as well, until RefreshAmmo reads the
                    // real one.
                    maxAmmo[w->WeaponType()] += w->MaxAmmo();
                    currentAmmo[w->WeaponType()] += w->MaxAmmo();
                    equippedWeapons.push_back(m);
                }
    // Shown groups sit side by side in type order, so a loadout leaves no gaps.
    float x = 0.0f;
    for (auto& [type, image] : ammoIndicators) {
        GameObject* group = image ? IndicatorGroup(*image) : nullptr;
        if (!group) continue;
        // Uses count rather than the index operator, which would insert the missing type and make
        // it look equipped on later passes.
        const bool shown = maxAmmo.count(type) > 0;
        group->SetActive(shown);
        if (!shown) continue;
        if (auto* rt = group->GetComponent<RectTransform>()) {
            rt->anchoredPosition.x = x;
            // Only shown groups move x on: with a first group 100 wide, the second starts at 108.
            x += rt->sizeDelta.x + kAmmoGap;
        }
    }
    RestartLabels();
    collected = true;
}

void HUD::RefreshAmmo() {
    // Without CollectAmmoTypes there are no totals to compare with, so early calls, such as the
    // one in OnCreate, change nothing.
    if (!collected || !gameObject().activeInHierarchy()) return;
    // Amounts are set to zero but the types stay, as the loop below adds each weapon's rounds
    // again. A weapon that no longer exists adds nothing, so its type's bar drops while the
    // maximum stays.
    for (auto& [type, n] : currentAmmo) n = 0;
    for (const Ref<Component>& m : equippedWeapons)
        if (const auto* w = dynamic_cast<const IHeliWeapon*>(m.get())) currentAmmo[w->WeaponType()] += w->CurrentAmmo();
    for (const auto& [type, full] : maxAmmo) {
        auto it = ammoIndicators.find(type);
        Image* image = it == ammoIndicators.end() ? nullptr : it->second.get();
        if (!image) continue;
        const float fill = Share(static_cast<float>(currentAmmo[type]), static_cast<float>(full));
        image->fillAmount = fill;
        image->color = Tint(fill);
        const auto& children = image->gameObject().children();
        // The image's first child is the empty marker, so the order of children matters here. It
        // appears at a fill of exactly 0, and only if showWeaponEmpty allows it, and goes once
        // there are rounds again.
        GameObject* empty = children.empty() ? nullptr : children.front();
        if (!empty) continue;
        if (fill == 0.0f && !empty->activeSelf()) empty->SetActive(showWeaponEmpty);
        else if (fill != 0.0f && empty->activeSelf()) empty->SetActive(false);
    }
}

void HUD::SetLife(float value) {
    // An unchanged value returns early, so callers may set the life every frame at little cost.
    if (value == _lastLife) return;
    _lastLife = value;
    Image* bar = pb_life.get();
    if (!bar) return;
    const float fill = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    bar->fillAmount = fill;
    // The upper half blends as Tint does, but at 0.25 and below the bar turns plain red at once
    // instead of fading there: 0.26 is still about halfway to yellow.
    if (fill > 0.5f) bar->color = Lerp(yellow, green, (fill - 0.5f) * 2.0f);
    else if (fill > kLowHealth) bar->color = Lerp(red, yellow, fill * 2.0f);
    else bar->color = red;
}

void HUD::SetTime(float value) {
    // Fractions are cut, so 125.9 becomes 125 and splits into 2 minutes and 5 seconds. Minutes are
    // not turned into hours, and a negative or non-finite time counts as 0.
    const long long s = std::isfinite(value) ? static_cast<long long>(std::clamp(value, 0.0f, 1e9f)) : 0;
    Write(lbl_objective_time, FormatText("{0:00}:{1:00}", {s / 60, s % 60}));
}

void HUD::SetHeliAct(int value) {
    heli_act = value;
    const GameManager* gm = GameManager::Current();
    const Mode mode = gm ? gm->mission.Mode : Mode::Soldier;
    // The maximum shown depends on the mode: 1 for Cargo and Build, 4 for DeployFastRope, and
    // heli_max otherwise, also when there is no mission.
    int shownMax = heli_max;
    if (mode == Mode::Cargo || mode == Mode::Build) shownMax = 1;
    else if (mode == Mode::DeployFastRope) shownMax = 4;
    Write(lbl_carrying, std::to_string(value) + "/" + std::to_string(shownMax));
    const bool full = heli_act == heli_max;
    Show(cargoFull, full);
    Show(cargoEmpty, !full);
}

void HUD::SetSavedAct(int value) {
    // Stored before the manager check, so the count is kept even when there is no label to write
    // yet.
    saved_act = value;
    const GameManager* gm = GameManager::Current();
    if (!gm) return;
    if (Text* label = LabelOf(gm->mission.Mode)) label->text = ProgressText(gm->mission.Mode, saved_act, saved_max);
}

void HUD::UpdateCoins() {
    // Jumps straight to the target; OnFrame then finds nothing left to count.
    coins = CoinTarget();
    Write(coinLabel, std::to_string(static_cast<long long>(coins)));
}

void HUD::RefreshLabels() {
    GameManager* gm = GameManager::Current();
    if (!gm) return;
    const bool attack = PurposeOf(*gm) == HelicopterInfo::ePurpose::Attack;
    // Ammunition is read only while the mission is in progress, so the last bars stay on screen
    // once it is over.
    if (gm->State == eState::inprogress) {
        RefreshAmmo();
        if (!attack)
            if (GameObject* c = carrying.get(); c && c->parent()) c->parent()->SetActive(true);
    }
    // The controller's own record of the completion its radar update last saw: asking it
    // again would run its delay twice.
    const bool completed = gm->missionCompleted;
    if (Text* hint = lbl_returntobase.get()) {
        Show(Ref<GameObject>(&hint->gameObject()), completed);
        if (hint->text != txt) hint->text = Localization::Localize("returntobase");
    }
    // Writes the load again with its old value, so a changed heli_max or mode reaches the label
    // without a new call from outside.
    SetHeliAct(heli_act);
    Show(DoubleAmmo, gm->ExtraAmmoMultiplier == GameSettings::ExtraAmmoMultiplier());

    const int lifes = User::Lifes();
    if (Image* f = pb_fuel.get()) f->fillAmount = Share(static_cast<float>(lifes), static_cast<float>(User::MaxLifes));
    Write(lbl_fuel, std::to_string(lifes));
    // The controller counts the base among the zones touched but not among all, so the
    // share is capped at every zone reached.
    const int all = std::max(gm->allcheckp, 0);
    // std::clamp needs an upper bound no lower than 0, which the max above guarantees. With 5
    // zones and 6 touched the label reads "5/5".
    const int touched = std::clamp(gm->touchedcheckp, 0, all);
    Show(checkpoints, all > 0);
    if (Image* c = pb_checkpoints.get()) c->fillAmount = Share(static_cast<float>(touched), static_cast<float>(all));
    Write(lbl_checkpoints, std::to_string(touched) + "/" + std::to_string(all));
}

Routine HUD::LabelRoutine() {
    for (;;) {
        // Waiting comes first, so the labels are read after the frame's own updates and not
        // halfway through them.
        co_await WaitEndOfFrame{};
        RefreshLabels();
    }
}

void HUD::RestartLabels() {
    if (!gameObject().activeInHierarchy()) return;
    // The running loop is stopped before a new one starts, since OnEnable and CollectAmmoTypes
    // both come here and two loops would do the work twice.
    StopRoutine("labels");
    StartRoutine(LabelRoutine(), "labels");
}

void HUD::OnFrame() {
    GUIMenu::OnFrame();
    const float real = Time::unscaledDeltaTime();
    const float target = CoinTarget();
    if (coins != target) {
        // The min and max stop the count exactly on the target: from 195 towards 200, a 0.1 second
        // step of 20 ends at 200. Real time is used, so counting goes on while play is frozen.
        coins = coins < target ? std::min(coins + real * kCoinsUpPerSecond, target) : std::max(coins - real * kCoinsDownPerSecond, target);
        Write(coinLabel, std::to_string(static_cast<long long>(coins)));
    }
    // A HUD without a life bar counts as full health, so it neither blinks nor sounds the alarm.
    const float fill = pb_life ? pb_life->fillAmount : 1.0f;
    if (Image* bg = bg_life.get()) {
        if (fill <= kLowHealth) {
            // Game time drives the blink, so it halts while the game is paused, unlike the coin
            // count.
            t += Time::deltaTime();
            if (t > kLowHealthBlink) {
                bg->color = bg->color == kWhite ? kPureRed : kWhite;
                t = 0.0f;
            }
        } else if (bg->color != kWhite) {
            bg->color = kWhite;
        }
    }
    if (SoundManager* s = SoundManager::Instance()) {
        const PopupLayer* popups = Popups();
        // The alarm needs a drop since the last frame, so steady low health does not start it
        // again but a further hit can. It also waits for a playing alarm to end and stays quiet
        // while paused.
        if (!s->IsPlayingHPLow() && fill <= kLowHealth && !(popups && popups->HasPauseGUI()) && Time::timeScale() > 0.0f &&
            lasthp > fill)
            s->PlayHPLow();
    }
    lasthp = fill;
}

bool HUD::IsTopLayer() {
    const PopupLayer* p = Popups();
    // Only these four popups cover the HUD. A dialog does not, so a back press still reaches
    // OnButtonPressed, which closes the dialog instead of pausing.
    return !p || !(p->pauseGUI || p->missionCompletedGUI || p->missionFailedGUI || p->congratPopupGUI);
}

void HUD::OnPause() {
    const GameManager* gm = GameManager::Current();
    // A player's pause counts only during a running mission with no covering popup; it freezes
    // play completely, while the overload takes a time scale.
    if (gm && gm->State == eState::inprogress && IsTopLayer()) OnPause(0.0f);
}

void HUD::OnPause(float ts) {
    PopupLayer* popups = Popups();
    if (popups && popups->HasPauseGUI()) return;
    AdShow::AdCom();
    SoundManager* sound = SoundManager::Instance();
    const GameManager* gm = GameManager::Current();
    // In a tutorial with the helicopter lost there is no pause: the player goes straight back to
    // the menu.
    if (gm && gm->IsTutorialMission() && !gm->isHeliAlive) {
        if (sound) sound->PlayGUITap();
        Time::SetTimeScale(1.0f);
        ControlManager::OnButtonPressed.Clear();
        // While this is false, OnButtonPressed ignores every press, so layers cannot react while
        // the level changes.
        ControlManager::ControlManagerUpdateInput = false;
        ControlManager::ResetButtons();
        if (CGame* root = CGame::Instance.get()) root->ChangeApplicationLevel(eApplicationLevel::menu);
        return;
    }
    if (sound) sound->PlayGUITap();
    if (!popups) return;
    popups->ShowPauseGUI();
    // Freezing play with no pause screen to resume from would lock the game.
    if (popups->HasPauseGUI()) Time::SetTimeScale(std::clamp(ts, 0.0f, 1.0f));
}

// Unlike OnPause, this does not ask whether the mission is in progress.
void HUD::OnBack() {
    if (!IsTopLayer()) return;
    ControlManager::OnButtonPressed.Clear();
    ControlManager::ControlManagerUpdateInput = false;
    ControlManager::ResetButtons();
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUIBack();
    // The time scale is global, so a slowed or frozen value would otherwise carry over into the
    // menu.
    Time::SetTimeScale(1.0f);
    if (CGame* root = CGame::Instance.get()) root->ChangeApplicationLevel(eApplicationLevel::menu);
}

void HUD::RegisterType(TypeRegistry& types) {
    Radar::RegisterType(types);
    // ammoIndicators is not listed, because OnCreate builds it from the weapon images registered
    // here; a new weapon image needs an entry in both places.
    types.Add<HUD>("HUD")
        .Field("btn_pause", &HUD::btn_pause)
        .Field("btn_back", &HUD::btn_back)
        .Field("pb_life", &HUD::pb_life)
        .Field("bg_life", &HUD::bg_life)
        .Field("red", &HUD::red)
        .Field("yellow", &HUD::yellow)
        .Field("green", &HUD::green)
        .Field("coinLabel", &HUD::coinLabel)
        .Field("minimi", &HUD::minimi)
        .Field("m60", &HUD::m60)
        .Field("minigun", &HUD::minigun)
        .Field("grenadedoor", &HUD::grenadedoor)
        .Field("gatling", &HUD::gatling)
        .Field("chaingun", &HUD::chaingun)
        .Field("grenade", &HUD::grenade)
        .Field("gunpod", &HUD::gunpod)
        .Field("chaingunGunpod", &HUD::chaingunGunpod)
        .Field("rockets", &HUD::rockets)
        .Field("tow", &HUD::tow)
        .Field("objective_time", &HUD::objective_time)
        .Field("objective_soldier", &HUD::objective_soldier)
        .Field("objective_crate", &HUD::objective_crate)
        .Field("objective_target", &HUD::objective_target)
        .Field("objective_convoy", &HUD::objective_convoy)
        .Field("lbl_objective_time", &HUD::lbl_objective_time)
        .Field("lbl_objective_soldier", &HUD::lbl_objective_soldier)
        .Field("lbl_objective_crate", &HUD::lbl_objective_crate)
        .Field("lbl_objective_target", &HUD::lbl_objective_target)
        .Field("lbl_objective_convoy", &HUD::lbl_objective_convoy)
        .Field("carrying", &HUD::carrying)
        .Field("lbl_carrying", &HUD::lbl_carrying)
        .Field("cargoEmpty", &HUD::cargoEmpty)
        .Field("cargoFull", &HUD::cargoFull)
        .Field("lbl_returntobase", &HUD::lbl_returntobase)
        .Field("DoubleAmmo", &HUD::DoubleAmmo)
        .Field("radar", &HUD::radar)
        .Field("pb_fuel", &HUD::pb_fuel)
        .Field("pb_checkpoints", &HUD::pb_checkpoints)
        .Field("lbl_fuel", &HUD::lbl_fuel)
        .Field("lbl_checkpoints", &HUD::lbl_checkpoints)
        .Field("checkpoints", &HUD::checkpoints);
}

}  // namespace sky
