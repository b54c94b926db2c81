/*
 * Runs the hangar screen before a mission, where the player picks or buys a helicopter, equips its
 * mounts and starts. Init chooses a helicopter, hands it to the GameManager, puts the saved
 * loadout back and fills the mission labels. Later choices pass through SelectCopter or the
 * SelectWeapon methods, which update the User profile and the live helicopter before redrawing.
 * That order matters, because the refresh methods read their state back from those two. OnPlay
 * checks fuel, helicopter type and weapons before Play hands control to the GameManager.
 */
#include "game/screens/StartGameGUI.h"
#include "game/screens/MainMenuGUI.h"
#include "game/combat/HeliWeapon.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Templates.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/localisation/LanguageToolManager.h"
#include "game/localisation/Localization.h"
#include "game/mission/GameManager.h"
#include "game/platform/AD.h"
#include "game/platform/AdShow.h"
#include "game/platform/AdvertisingSystem.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/screens/DialogGUI.h"
#include "game/screens/HUD.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/WeaponCard.h"
#include "log/Log.h"
#include "ui/FormatText.h"
#include "ui/RectTransform.h"

namespace sky {

namespace {

using Heli = HelicopterInfo::eType;
using Purpose = HelicopterInfo::ePurpose;
using Weapon = WeaponInfo::eType;
using Mode = Mission::eMissionMode;

// A null reference is skipped, so a layout that lacks a widget does not stop the screen; Write and
// Fill below do the same.
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

void Write(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

// The clamp lets a stat exceed the full-bar value its caller divides by: 6 / 5 = 1.2 is drawn as a
// full bar.
void Fill(const Ref<Image>& bar, float amount) {
    if (Image* i = bar.get()) i->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

PopupLayer* Popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }

void Alert(const std::string& text) { AdvertisingSystem::Control(AD::Alert, text); }

// A mount list can hold empty references, so its size proves nothing; one filled entry is enough
// to count as armed.
bool HasWeapons(const std::vector<Ref<Component>>& list) {
    return std::any_of(list.begin(), list.end(), [](const Ref<Component>& w) { return static_cast<bool>(w); });
}

// The mission type shown under the title.
const char* TypeKey(Mode mode) {
    switch (mode) {
        case Mode::Soldier:
        case Mode::Test: return "type_evac";
        case Mode::Cargo: return "type_cargo";
        case Mode::Convoj:
        case Mode::Escort: return "type_escort";
        case Mode::SearchAndDestroy: return "type_sd";
        case Mode::PrecisionStrike: return "type_strike";
        case Mode::CloseAirSupport: return "type_cas";
        case Mode::AttackSupply: return "type_attacksupply";
        case Mode::Deploy: return "type_deploy";
        case Mode::Build: return "type_build";
        case Mode::DeployFastRope: return "type_rope";
    }
    // Reached only by a value outside the cases above, which then reads the same as Soldier.
    return "type_evac";
}

enum class Group { none, main, wing, door };

// Sorts a weapon into the mount family whose "new weapon" mark Init should light. Types not listed
// give none and light no mark.
Group GroupOf(Weapon type) {
    switch (type) {
        case Weapon::M60:
        case Weapon::Minigun:
        case Weapon::GrenadeLauncherNose: return Group::main;
        case Weapon::Rocket:
        case Weapon::TOW:
        case Weapon::Gunpod:
        case Weapon::GunpodGatling: return Group::wing;
        case Weapon::M60DoorMounted:
        case Weapon::MinigunDoorMounted:
        case Weapon::MinimiDoorMounted:
        case Weapon::GrenadeLauncherDoorMounted: return Group::door;
        default: return Group::none;
    }
}

// The weapon picker treats the three wing positions as one family, so a wing card fits whichever
// of them was tapped.
bool IsWing(eWeaponSlot s) {
    return s == eWeaponSlot::WingInner || s == eWeaponSlot::WingMiddle || s == eWeaponSlot::WingOuter;
}

// The language tool's setting wins; otherwise the name of the current localisation language is
// searched for "Chinese", so longer names containing that word match as well. Without a
// Localization instance the answer is false.
bool ChineseNow() {
    if (LanguageToolManager::mLanguage == LanguageToolManager::LanguageTool::Chinese) return true;
    const Localization* l = Localization::Instance;
    if (!l) return false;
    const auto name = Language::IdName(l->CurrentLanguageId());
    return name && name->find("Chinese") != std::string_view::npos;
}

}  // namespace

// Looks in the menu layer first, then falls back to the popup layer's reference, which Init sets.
// Returns null when neither holds the screen, so callers must check.
StartGameGUI* StartGameGUI::Current() {
    auto* menus = dynamic_cast<MenuLayer*>(CGame::menuLayer.get());
    GameObject* o = menus ? menus->StartGameGUI() : nullptr;
    if (!o)
        if (PopupLayer* p = Popups()) o = p->StartGameGUI.get();
    return o ? o->GetComponent<StartGameGUI>() : nullptr;
}

// The result can be null for a type without a row in the settings table. The Moonpod record is a
// function-level static, built on first use, so its pointer stays valid for the rest of the run.
const HelicopterInfo* StartGameGUI::RecordOf(Heli type) {
    if (type == Heli::Moonpod) {
        // Shown for display and the dogtag purchase only; the table keeps no row for it.
        static const HelicopterInfo moonpod = [] {
            HelicopterInfo m(Heli::Moonpod, "Moonpod", 6, 1.2f, 4.5f, 0);
            // Counted in dogtags, not coins: OnBuyHelicopterDogtag compares this figure with the
            // tags found.
            m.Price = kMoonpodDogtags;
            return m;
        }();
        return &moonpod;
    }
    return GameSettings::GetHelicopterInfo(type);
}

// Gives the template name that ReplacePreview appends to its folder path. The names do not follow
// the enum, as M60 maps to a gatling panel and Minigun to a chaingun one, so they can't be derived
// from the type. Types not listed, None included, get the tap-to-select panel.
std::string StartGameGUI::StatsPanelName(Weapon type) {
    switch (type) {
        case Weapon::M60: return "weapon_stats_nose_gatling";
        case Weapon::Rocket: return "weapon_stats_wing_rocket";
        case Weapon::Minigun: return "weapon_stats_nose_chaingun";
        case Weapon::TOW: return "weapon_stats_wing_AGrocket";
        case Weapon::M60DoorMounted: return "weapon_stats_door_m60";
        case Weapon::MinigunDoorMounted: return "weapon_stats_door_minigun";
        case Weapon::MinimiDoorMounted: return "weapon_stats_door_gunner";
        case Weapon::GrenadeLauncherNose: return "weapon_stats_nose_grenade";
        case Weapon::Gunpod: return "weapon_stats_wing_gunpod";
        case Weapon::GunpodGatling: return "weapon_stats_wing_gatling";
        case Weapon::GrenadeLauncherDoorMounted: return "weapon_stats_grenade";
        default: return "weapon_taptoselect";
    }
}

// A bar is full at 200 rounds, a fire rate of 15 or a damage of 150. For example, 50 rounds fill a
// quarter of the ammo bar and 300 rounds are clamped to full. None, or a type without a table row,
// empties all three bars, and a null bar is skipped.
void StartGameGUI::FillBars(Image* ammo, Image* fireRate, Image* damage, Weapon type) {
    const WeaponInfo* w = type == Weapon::None ? nullptr : GameSettings::GetWeaponInfo(type);
    auto fill = [](Image* bar, float v) {
        if (bar) bar->fillAmount = std::clamp(v, 0.0f, 1.0f);
    };
    // The table leaves Ammo at 0; the bar shows the rounds the weapon really carries.
    const int rounds = w ? (w->Ammo > 0 ? w->Ammo : HeliWeapon::BaseAmmo(type)) : 0;
    fill(ammo, rounds / 200.0f);
    fill(fireRate, w ? w->GUI_FireRate / 15.0f : 0.0f);
    fill(damage, w ? w->GUI_Damage / 150.0f : 0.0f);
}

void StartGameGUI::ProgressBar(GameObject* panel, Weapon type) {
    if (!panel) return;
    auto bar = [panel](const char* row) -> Image* {
        // Bars are found by child path, such as "ammo/progressbar_color". A panel without that row
        // yields null, which FillBars accepts.
        GameObject* o = panel->Find(std::string(row) + "/progressbar_color");
        return o ? o->GetComponent<Image>() : nullptr;
    };
    FillBars(bar("ammo"), bar("firerate"), bar("damage"), type);
}

// Returns row "which" of the table, column 1 for Chinese and column 0 otherwise. Callers pass
// named indexes such as kWatch, so the rows must keep their order. An index outside the table
// gives an empty string.
std::string StartGameGUI::Hardcoded(int which) {
    static const char* const kTexts[][2] = {
        {"You don't have enough gold coins. You can watch the video to unlock.", "所持金币不足,可以观看视频解锁."},
        {"watch", "观看"},
        {"congratulations! Successful helicopter", "恭喜！获得直升机成功"},
        {"Need special currency dog tag to unlock", "需要特殊货币狗牌解锁"},
        {"Unlock weapon", "解锁武器"},
        {"congratulations! Successfully obtained equipment", "恭喜！获得装备成功"},
    };
    if (which < 0 || which >= static_cast<int>(std::size(kTexts))) return {};
    return kTexts[which][ChineseNow() ? 1 : 0];
}

Helicopter* StartGameGUI::HelicopterObject() const {
    GameManager* gm = GameManager::Current();
    return gm ? gm->helicopter.get() : nullptr;
}

// Read from the live model, unlike RecordPurpose, which reads the table. Init uses it to decide
// whether the nose and wing weapons or the door weapon are restored. Without a helicopter it
// answers Cargo.
HelicopterInfo::ePurpose StartGameGUI::ObjectPurpose() const {
    const Helicopter* h = HelicopterObject();
    return h ? h->Purpose : Purpose::Cargo;
}

// The warnings and the start go by the table's purpose: the models' own would refuse the Cobra,
// the default transport of the first missions, on every rescue.
HelicopterInfo::ePurpose StartGameGUI::RecordPurpose() const {
    const Helicopter* h = HelicopterObject();
    // With no live helicopter the type on show stands in, and a type without a record counts as
    // Cargo.
    const HelicopterInfo* r = RecordOf(h ? h->Type : currentHeliType);
    return r ? r->Purpose : Purpose::Cargo;
}

bool StartGameGUI::IsAttack() const {
    const GameManager* gm = GameManager::Current();
    return gm && gm->mission.IsAttackMission();
}

// Silent while quiet_ is set, because Init runs the same selection methods as a click does.
void StartGameGUI::Tap() const {
    if (SoundManager* s = SoundManager::Instance(); s && !quiet_) s->PlayGUITap();
}

void StartGameGUI::BackSound() const {
    if (SoundManager* s = SoundManager::Instance(); s && !quiet_) s->PlayGUIBack();
}

// The price is a share of the mission's completion reward, with the fraction cut off: a reward of
// 1000 at a factor of 0.25 costs 250. OnBack calls this again to work out the refund, so the
// reward and factor must not change in between. Without a GameManager the cost is 0.
int StartGameGUI::ExtraAmmoCost() const {
    const GameManager* gm = GameManager::Current();
    const float reward = gm ? gm->mission.RewardComplete : 0.0f;
    return static_cast<int>(reward * GameSettings::ExtraAmmoPrice());
}

void StartGameGUI::OnCreate() {
    GUIMenu::OnCreate();
    Ref<StartGameGUI> self(this);
    // Listeners keep a Ref and check it at click time, so a click after the screen has gone is
    // ignored. Null buttons are skipped.
    auto bind = [&self](Button* b, auto action) {
        if (b)
            b->AddClickListener([self, action] {
                if (StartGameGUI* s = self.get()) action(*s);
            });
    };
    bind(btn_start.get(), [](StartGameGUI& s) { s.OnPlay(); });
    bind(btn_back.get(), [](StartGameGUI& s) { s.OnBack(); });
    bind(btn_next.get(), [](StartGameGUI& s) { s.OnNextCopter(); });
    bind(btn_previous.get(), [](StartGameGUI& s) { s.OnPreviousCopter(); });
    bind(btn_shop.get(), [](StartGameGUI& s) { s.OnShop(); });
    bind(btn_buy.get(), [](StartGameGUI& s) { s.OnBuyHelicopter(); });
    bind(btn_buy_early.get(), [](StartGameGUI& s) { s.OnBuyHelicpoterEarly(); });
    bind(btn_buy_dogtag.get(), [](StartGameGUI& s) { s.OnBuyHelicopterDogtag(); });
    bind(btn_picker_close.get(), [](StartGameGUI& s) { s.HideWeaponPicker(); });
    if (GameObject* e = extraButton.get()) bind(e->GetComponent<Button>(), [](StartGameGUI& s) { s.BuyExtraAmmo(); });
    // Each mount holder is itself a button; tapping it opens the picker for the slot paired with
    // it here.
    const std::pair<Ref<GameObject>*, eWeaponSlot> mounts[] = {
        {&NoseWeaponsHolder, eWeaponSlot::Nose},
        {&DoorWeaponsHolder, eWeaponSlot::Door},
        {&WingInnerWeaponsHolder, eWeaponSlot::WingInner},
        {&WingMiddleWeaponsHolder, eWeaponSlot::WingMiddle},
        {&WingOuterWeaponsHolder, eWeaponSlot::WingOuter},
    };
    for (const auto& [holder, slot] : mounts)
        if (GameObject* o = holder->get()) {
            // A plain copy, because a lambda can't portably capture a structured binding before
            // C++20.
            const eWeaponSlot s = slot;
            bind(o->GetComponent<Button>(), [s](StartGameGUI& g) { g.OnWeaponSlot(s); });
        }
    // Cleared first so that a repeated call does not list a card twice. ShowWeaponPicker walks
    // this list each time it opens.
    weaponCards.clear();
    if (GameObject* picker = WeaponPickerHolder.get())
        for (WeaponCard* c : picker->GetComponentsInChildren<WeaponCard>(true)) weaponCards.emplace_back(c);
}

void StartGameGUI::Init() {
    // Lets Current find this screen through the popup layer when the menu layer has none.
    if (PopupLayer* p = Popups()) p->StartGameGUI = Ref<GameObject>(&gameObject());
    Show(newHelicopterWarning, false);
    Show(newMainWeaponWarning, false);
    Show(newDoorWeaponWarning, false);
    for (const auto& w : newWingWeaponWarnings) Show(w, false);
    Show(WeaponPicker, false);
    Show(Main, true);

    const bool attack = IsAttack();
    // Attack missions ask for the latest unlocked Attack helicopter and the others for a Cargo
    // one. If there is none, the Sokol is used below.
    const HelicopterInfo* chosen = GameSettings::SelectLastUnlockedHeliOfType(attack ? Purpose::Attack : Purpose::Cargo,
                                                                              User::ActLevel);
    // The lookup uses the level just passed: with ActLevel at 6 it asks for the weapon that
    // unlocks at 5. The flag is cleared and saved further down, so the mark is lit for one visit
    // per level-up.
    if (User::IsJustLevelUp)
        if (const WeaponInfo* w = GameSettings::GetWeaponInfoByUnlockLevel(User::ActLevel - 1);
            w && User::IsWeaponUnlocked(w->Type)) {
            switch (GroupOf(w->Type)) {
                case Group::main: Show(newMainWeaponWarning, true); break;
                case Group::wing:
                    for (const auto& m : newWingWeaponWarnings) Show(m, true);
                    break;
                case Group::door: Show(newDoorWeaponWarning, true); break;
                case Group::none: break;
            }
        }
    currentHeliType = chosen ? chosen->Type : Heli::Sokol;
    // The controller chose before the root read the profile; the pad shows the hangar's choice.
    if (GameManager* gm = GameManager::Current()) gm->ChangeHelicopter(currentHeliType);
    User::IsJustLevelUp = false;
    User::Save();

    // Must follow ChangeHelicopter, since the panel reads the purpose of the live model and would
    // otherwise describe the previous helicopter.
    RefreshHeliInfo(currentHeliType);
    // Putting the saved loadout back is no player's click: it makes no sound.
    quiet_ = true;
    const Purpose purpose = ObjectPurpose();
    // The saved door weapon goes only on Cargo helicopters; the others get the nose weapon and all
    // three wing mounts. Each call also pushes its weapon to the GameManager, so profile and model
    // agree afterwards.
    if (purpose != Purpose::Cargo) {
        SelectWeapon(User::ActMainWeaponType(), purpose);
        SelectWeaponInnerWing(User::ActWingInnerWeaponType());
        SelectWeaponMiddleWing(User::ActWingMiddleWeaponType());
        SelectWeaponOuterWing(User::ActWingOuterWeaponType());
    } else {
        SelectWeapon(User::ActDoorWeaponType(), purpose);
    }
    quiet_ = false;

    const GameManager* gm = GameManager::Current();
    const Mission* m = gm ? &gm->mission : nullptr;
    if (m) {
        // Numbered as the briefing and the pause screen number the same mission.
        Write(lbl_title, FormatText(Localization::Localize("MISSION_TITLE"), {static_cast<long long>(m->Level)}));
        // A level of 0 or less leaves the description blank.
        Write(lbl_description, m->Level > 0 ? Localization::Localize(TypeKey(m->Mode)) : std::string());
        Write(lbl_gamemode, "");
        // Fractions of a second are dropped: 95.7 becomes 95, which splits into 1 minute and 35
        // seconds and shows as 01:35.
        const int seconds = static_cast<int>(m->TimeLimit);
        Write(lbl_objective_time,
              FormatText("{0:00}:{1:00}", {static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60)}));
        // All four objective rows are hidden first, because the switch below only ever turns one
        // on and a row from an earlier mission would stay visible.
        Show(objective_soldier, false);
        Show(objective_crate, false);
        Show(objective_target, false);
        Show(objective_convoy, false);
        const std::string count = std::to_string(m->targetCount);
        switch (m->Mode) {
            case Mode::Soldier:
            case Mode::Deploy:
            case Mode::DeployFastRope:
                Show(objective_soldier, true);
                Write(lbl_objective_soldier, count);
                break;
            case Mode::Cargo:
            case Mode::Build:
                Show(objective_crate, true);
                Write(lbl_objective_crate, count);
                break;
            case Mode::Convoj:
            case Mode::Escort:
                Show(objective_convoy, true);
                Write(lbl_objective_convoy, count);
                break;
            case Mode::SearchAndDestroy:
            case Mode::PrecisionStrike:
            case Mode::AttackSupply:
                Show(objective_target, true);
                Write(lbl_objective_target, count);
                break;
            case Mode::CloseAirSupport:
                // Shares the convoy row but shows a percentage, since this mode is not described
                // by a target count.
                Show(objective_convoy, true);
                Write(lbl_objective_convoy, "100%");
                break;
            case Mode::Test: break;
        }
    }

    InitOkButtons({}, [this] { OnBack(); });

    // Drawn again now that the loadout is mounted, because the warnings and the extra ammo holder
    // depend on the weapons the helicopter carries. The mount list is drawn here for the first
    // time in Init.
    RefreshHeliInfo(currentHeliType);
    RefreshWeaponButtons();
    RefreshWeaponList();
    UpdateWarnings();

    Write(extraAmmoMultiplier, std::to_string(static_cast<int>(GameSettings::ExtraAmmoMultiplier())) + "X");
    Write(extraAmmoPrice, std::to_string(ExtraAmmoCost()));
    // The offer is put back on every Init; BuyExtraAmmo swaps the button for the other mark once
    // it is paid.
    Show(extraButton, true);
    Show(extraPippa, false);
    FocusFirstAction();
}

// A pad's first press lands on the start, or on the purchase that makes the helicopter startable
// (a new player's hangar opens on the free Cobra, not yet owned). The framework keeps no buttons.
void StartGameGUI::FocusFirstAction() {
    // The list is filled for the one TakeFocus call and emptied straight after. The start button
    // comes first, then the purchase buttons.
    okbuttons = {btn_start, btn_buy, btn_buy_early, btn_buy_dogtag};
    TakeFocus();
    okbuttons.clear();
}

// Looks at the main list and the three wing lists of the live helicopter. On mission level 2 it
// answers true regardless, so that mission raises no "no weapons" warning. Passing true for
// ignorelevel skips this exception and reports what is really mounted, as the extra ammo offer
// needs.
bool StartGameGUI::IsWeaponEquipped(bool ignorelevel) const {
    const GameManager* gm = GameManager::Current();
    if (!ignorelevel && gm && gm->mission.Level == 2) return true;
    const Helicopter* h = HelicopterObject();
    return h && (HasWeapons(h->mainWeapons) || HasWeapons(h->wingInnerWeapons) || HasWeapons(h->wingMiddleWeapons) ||
                 HasWeapons(h->wingOuterWeapons));
}

void StartGameGUI::SetYellowWarning(bool on) { Show(playWarningYellow, on); }

// Yellow marks a start that is possible but ill suited: a Cargo helicopter on an attack mission,
// or no weapons. Red marks an Attack helicopter on any other mission. OnPlay tests the same
// conditions to choose its dialogs, so the two must change together.
void StartGameGUI::UpdateWarnings() {
    const Purpose p = RecordPurpose();
    const bool attack = IsAttack();
    const bool startable = btn_start && btn_start->interactable;
    SetYellowWarning(startable && ((p == Purpose::Cargo && attack) || !IsWeaponEquipped(false)));
    Show(playWarningRed, p == Purpose::Attack && !attack);
}

// Shows a type and, where allowed, makes it the player's choice. The live helicopter is switched
// first because both refresh calls read it. Ownership is settled next, so the redraw shows the
// right purchase controls.
void StartGameGUI::SelectCopter(Heli type) {
    Tap();
    if (GameManager* gm = GameManager::Current()) gm->ChangeHelicopter(type);
    const HelicopterInfo* r = RecordOf(type);
    // An unlocked helicopter with a price of 0 becomes owned just by being viewed. Hind and
    // Moonpod are kept out of this, whatever their price.
    if (type != Heli::Hind && type != Heli::Moonpod && User::IsHelicopterUnlocked(type) && r && r->Price <= 0 &&
        !User::isHelicopterOwned(type))
        User::BuyHelicopter(type);
    // Browsing past a locked or unowned helicopter changes the one on display but leaves the saved
    // choice alone.
    if (User::IsHelicopterUnlocked(type) && User::isHelicopterOwned(type)) User::ActHelicopterType = type;
    RefreshWeaponList();
    RefreshHeliInfo(type);
    User::Save();
}

// Redraws everything that depends on the helicopter: stats, type icons, purchase controls, weapon
// previews, start button and HUD seats. It expects ChangeHelicopter to have run for this type; if
// the live model is of another type, the table's purpose is used instead. Without a record it logs
// a warning and leaves the rest of the panel as it was.
void StartGameGUI::RefreshHeliInfo(Heli type) {
    const HelicopterInfo* r = RecordOf(type);
    Show(BuyDogtag, false);
    if (!r) {
        log::Warn("StartGameGUI: helicopter type {} has no record to show", static_cast<int>(type));
        return;
    }
    const bool unlocked = User::IsHelicopterUnlocked(type);
    const bool owned = User::isHelicopterOwned(type);
    const Helicopter* h = HelicopterObject();
    // The model's own purpose: the table gives every row the same one.
    const Purpose purpose = h && h->Type == type ? h->Purpose : r->Purpose;

    Write(HelicopterName, Localization::Localize(r->Name));
    // Full bars stand for a health of 5 and a handling of 1.2, so 2.5 and 0.6 each fill half.
    Fill(HelicopterHealth, r->Health / 5.0f);
    Fill(HelicopterHandling, r->Handling / 1.2f);
    // For the Hind the second count follows a run of spaces that leaves room for the weapon icon,
    // which is moved to x = 84 further down. Changing either one shifts the text against the icon.
    if (purpose != Purpose::Multi) Write(HelicopterCapacity, "x" + std::to_string(r->Slots));
    else if (type == Heli::Hind) Write(HelicopterCapacity, "x" + std::to_string(r->Slots) + "      x7");

    Write(MoneyLabel, std::to_string(User::coins));
    Show(helicopterTypeAttack, purpose == Purpose::Attack);
    Show(helicopterTypeCargo, purpose == Purpose::Cargo);
    Show(helicopterTypeMulti, purpose == Purpose::Multi);
    Show(SoldierWeaponsHolder, false);
    auto placeWeaponIcon = [this](float x, float y) {
        if (GameObject* o = slotsWeapon.get())
            if (auto* rt = o->GetComponent<RectTransform>()) rt->anchoredPosition = {x, y};
    };
    // The weapon icon sits after the seat count when both show, else where the soldier icon is.
    if (purpose == Purpose::Multi) {
        Show(slotsSoldier, true);
        Show(slotsWeapon, true);
        placeWeaponIcon(84.0f, 0.0f);
    } else {
        Show(slotsSoldier, purpose != Purpose::Attack);
        Show(slotsWeapon, purpose == Purpose::Attack);
        placeWeaponIcon(0.0f, 0.0f);
    }

    // Both panels start hidden and the chain below shows at most one purchase control. The special
    // types are tested before the general cases, because their rules differ: the Hind can be
    // bought without being unlocked, and the Moonpod is paid for in dogtags.
    Show(Locked, false);
    Show(Buy, false);
    if (type == Heli::Hind && owned) {
        // Nothing left to buy.
    } else if (type == Heli::Hind) {
        Show(Buy, true);
        Write(BuyLabel, std::to_string(r->Price));
    } else if (type == Heli::Moonpod && !owned) {
        Show(BuyDogtag, true);
        const int found = User::GetAllFoundDogtags();
        // Reads as found against needed, for example "12 / 30". The text is red below the price
        // and black once it is reached.
        Write(BuyDogtagLabel, std::to_string(found) + " / " + std::to_string(r->Price));
        if (Text* t = BuyDogtagLabel.get()) t->color = found < r->Price ? Color(0.89f, 0.33f, 0.25f, 1.0f) : Color(0, 0, 0, 1);
    } else if (unlocked && type == Heli::Ninja) {
        // The Ninja has no buy button: once unlocked it is granted as soon as this panel shows it.
        User::BuyHelicopter(Heli::Ninja);
    } else if (unlocked || owned) {
        if (!owned) {
            Show(Buy, true);
            Write(BuyLabel, std::to_string(r->Price));
        }
    } else {
        Show(Locked, true);
        // Numbered as the map numbers missions: completing that one unlocks it.
        Write(LockedLabel,
              FormatText(Localization::Localize("COMPLETE_MISSION_TO_UNLOCK"), {static_cast<long long>(r->UnlockLevel)}));
        // The early-purchase control is hidden for a helicopter with no price, as three times 0
        // would offer it for nothing.
        if (const Text* t = EarlyBuyLabel.get())
            if (GameObject* early = t->gameObject().parent()) early->SetActive(r->Price > 0);
        // OnBuyHelicpoterEarly charges the same triple price, so 4000 shows and costs 12000. Both
        // places must use the same factor.
        Write(EarlyBuyLabel, std::to_string(r->Price * 3));
    }

    // Ownership is asked for afresh here and for the start button, because the Ninja branch may
    // just have changed it and the local "owned" would be out of date.
    Show(OwnedMark, User::isHelicopterOwned(type));
    RefreshWeaponButtons();
    if (Button* b = btn_start.get()) {
        b->interactable = User::isHelicopterOwned(type);
        if (auto* look = b->gameObject().GetComponent<Image>()) look->color = b->interactable ? startReadyColor : startLockedColor;
    }
    // RefreshWeaponButtons already ran this, but before the start button got its new state. The
    // yellow mark depends on that state, so it is worked out again.
    UpdateWarnings();
    if (GameManager* gm = GameManager::Current(); gm && gm->hudObject)
        if (HUD* hud = gm->hudObject->GetComponent<HUD>()) {
            // The HUD's seat display takes the capacity of the helicopter now on show and restarts
            // at none taken.
            hud->SetHeliMax(r->Slots);
            hud->SetHeliAct(0);
        }
    Show(exrtabuttonholder, IsWeaponEquipped(true));
}

// Shows only the mounts the player can use. An unowned helicopter shows none, Cargo offers just
// the door, and the others offer the nose and wing mounts for which the model has positions.
void StartGameGUI::RefreshWeaponList() {
    const Helicopter* h = HelicopterObject();
    const bool owned = h && User::isHelicopterOwned(h->Type);
    const bool cargo = h && h->Purpose == Purpose::Cargo;
    // Door weapons appear from level 4 on.
    Show(DoorWeaponsHolder, owned && cargo && User::ActLevel > 3);
    Show(NoseWeaponsHolder, owned && !cargo && !h->MainWeaponPositions.empty());
    Show(WingInnerWeaponsHolder, owned && !cargo && !h->WingInnerWeaponPositions.empty());
    Show(WingMiddleWeaponsHolder, owned && !cargo && !h->WingMiddleWeaponPositions.empty());
    Show(WingOuterWeaponsHolder, owned && !cargo && !h->WingOuterWeaponPositions.empty());
    // Read back from the holders themselves, so the "no mounts" note also appears when the layout
    // lacks the holder that would have been shown.
    bool any = false;
    for (const Ref<GameObject>* m : {&DoorWeaponsHolder, &NoseWeaponsHolder, &WingInnerWeaponsHolder, &WingMiddleWeaponsHolder,
                                     &WingOuterWeaponsHolder})
        if (const GameObject* o = m->get()) any = any || o->activeSelf();
    Show(NoMounts, !any);
}

void StartGameGUI::ReplacePreview(const Ref<GameObject>& holder, Weapon type) {
    GameObject* parent = holder.get();
    if (!parent) return;
    Engine& engine = Engine::Instance();
    // The old preview goes at the end of the frame; hidden now, so two never show together.
    const std::vector<GameObject*> old = parent->children();
    // Inactive children are skipped because a preview replaced earlier in the same frame is
    // already hidden and queued for destruction. Init replaces the same preview several times in a
    // row, so without this check it would be queued again.
    for (GameObject* c : old)
        if (c->activeSelf()) {
            c->SetActive(false);
            engine.Destroy(c);
        }
    // For TOW this loads "Screens/WeaponStats/weapon_stats_wing_AGrocket". If no panel comes back,
    // the holder is left without a visible preview.
    GameObject* panel = engine.templates().Instantiate("Screens/WeaponStats/" + StatsPanelName(type), parent);
    if (!panel) return;
    panel->SetLocalPosition({0, 0, 0});
    panel->SetLocalScale({1, 1, 1});
    ProgressBar(panel, type);
}

// Rebuilds all five previews from the saved profile, not from the live helicopter. A caller that
// changes a weapon must therefore store it in User first, or the old one is drawn again.
void StartGameGUI::RefreshWeaponButtons() {
    ReplacePreview(door_info_holder, User::ActDoorWeaponType());
    ReplacePreview(nose_info_holder, User::ActMainWeaponType());
    ReplacePreview(inner_info_holder, User::ActWingInnerWeaponType());
    ReplacePreview(middle_info_holder, User::ActWingMiddleWeaponType());
    ReplacePreview(outer_info_holder, User::ActWingOuterWeaponType());
    UpdateWarnings();
    Show(exrtabuttonholder, IsWeaponEquipped(true));
}

// The purpose decides which saved slot is written: door for Cargo, nose for the others. Both reach
// the helicopter through the same ChangeWeapon call. The weapon is mounted before UpdateWarnings
// runs, as the warnings inspect the live mounts.
void StartGameGUI::SelectWeapon(Weapon type, Purpose purpose) {
    Tap();
    GameManager* gm = GameManager::Current();
    if (purpose != Purpose::Cargo) {
        User::SetActMainWeaponType(type);
        if (gm) gm->ChangeWeapon(type);
        ReplacePreview(nose_info_holder, type);
    } else {
        User::SetActDoorWeaponType(type);
        if (gm) gm->ChangeWeapon(type);
        ReplacePreview(door_info_holder, type);
    }
    UpdateWarnings();
    User::Save();
    HideWeaponPicker();
    Show(exrtabuttonholder, IsWeaponEquipped(true));
    RefreshWeaponButtons();
}

// Follows the same order as SelectWeapon for a single wing mount: profile, helicopter, preview,
// then warnings. It plays no tap of its own; the sound comes from HideWeaponPicker.
void StartGameGUI::SelectWeaponInnerWing(Weapon type) {
    User::SetActWingInnerWeaponType(type);
    if (GameManager* gm = GameManager::Current()) gm->ChangeWingInnerWeapon(type);
    ReplacePreview(inner_info_holder, type);
    HideWeaponPicker();
    UpdateWarnings();
    Show(exrtabuttonholder, IsWeaponEquipped(true));
    RefreshWeaponButtons();
}

// Differs from the inner wing version only in the profile slot, the GameManager call and the
// preview holder. A change to the shared steps belongs in all three wing methods.
void StartGameGUI::SelectWeaponMiddleWing(Weapon type) {
    User::SetActWingMiddleWeaponType(type);
    if (GameManager* gm = GameManager::Current()) gm->ChangeWingMiddleWeapon(type);
    ReplacePreview(middle_info_holder, type);
    HideWeaponPicker();
    UpdateWarnings();
    Show(exrtabuttonholder, IsWeaponEquipped(true));
    RefreshWeaponButtons();
}

void StartGameGUI::SelectWeaponOuterWing(Weapon type) {
    User::SetActWingOuterWeaponType(type);
    if (GameManager* gm = GameManager::Current()) gm->ChangeWingOuterWeapon(type);
    ReplacePreview(outer_info_holder, type);
    HideWeaponPicker();
    UpdateWarnings();
    Show(exrtabuttonholder, IsWeaponEquipped(true));
    RefreshWeaponButtons();
}

void StartGameGUI::OnWeaponSlot(eWeaponSlot slot) {
    AdShow::AdCom();
    Tap();
    selectedslot = slot;
    // Opening a mount counts as having seen its new weapon. The wing marks are cleared together,
    // because Init lights them together.
    switch (slot) {
        case eWeaponSlot::Nose: Show(newMainWeaponWarning, false); break;
        case eWeaponSlot::Door: Show(newDoorWeaponWarning, false); break;
        default:
            for (const auto& w : newWingWeaponWarnings) Show(w, false);
            break;
    }
    ShowWeaponPicker(slot);
}

void StartGameGUI::ShowWeaponPicker(eWeaponSlot slot) {
    Show(Main, false);
    Show(WeaponPicker, true);
    int shown = 0;
    for (const Ref<WeaponCard>& ref : weaponCards) {
        WeaponCard* card = ref.get();
        if (!card) continue;
        // Any wing slot lists every wing card, whichever wing position the card names; nose and
        // door need an exact match.
        const bool on = IsWing(slot) ? IsWing(card->Slot) : card->Slot == slot;
        card->gameObject().SetActive(on);
        if (!on) continue;
        // The shown cards stack from the top, so a hidden one leaves no gap.
        if (auto* rt = card->gameObject().GetComponent<RectTransform>()) rt->anchoredPosition.y = -102.0f * static_cast<float>(shown);
        card->Refresh();
        ++shown;
    }
    // The scroll content is made as tall as the stacked cards. Three cards sit at 0, -102 and -204
    // in content 306 high. The card spacing above uses the same 102, so the two must change
    // together.
    if (GameObject* content = WeaponPickerHolder.get())
        if (auto* rt = content->GetComponent<RectTransform>()) rt->sizeDelta.y = 102.0f * static_cast<float>(shown);
    if (ScrollRect* scroll = WeaponPickerScroll.get()) {
        // Leftover scrolling is stopped first, or it would carry the list away from the top set on
        // the next line. This comes after the resize, since a normalised position is relative to
        // the content's height.
        scroll->StopMovement();
        scroll->SetNormalizedPosition({0.0f, 1.0f});
    }
}

// The audible way to close, used by the close button and after a weapon is chosen. The selection
// methods call it even when the picker is not open, which does no harm to the panels.
void StartGameGUI::HideWeaponPicker() {
    BackSound();
    ClosePickerOnly();
}

// Closes without a sound; OnBack uses it directly.
void StartGameGUI::ClosePickerOnly() {
    Show(Main, true);
    Show(WeaponPicker, false);
}

// The panel's own active state is the only record of this, so there is no separate flag to keep in
// step.
bool StartGameGUI::IsPickerOpen() const {
    const GameObject* p = WeaponPicker.get();
    return p && p->activeSelf();
}

// The shared last step of the coin, dogtag and video paths; each one checks its payment or reward
// before calling. Ownership is recorded before SelectCopter, because the redraw enables the start
// button from it.
void StartGameGUI::GrantHelicopter() {
    User::BuyHelicopter(currentHeliType);
    // Set here directly because SelectCopter saves the choice only for a type that is also
    // unlocked, which an early purchase need not be.
    User::ActHelicopterType = currentHeliType;
    SelectCopter(currentHeliType);
    User::Save();
    FocusFirstAction();  // the purchase control has gone: on to the start
}

void StartGameGUI::StartWatchForHelicopter() {
    Ref<StartGameGUI> self(this);
    // The type is captured when the video starts and put back before the grant, so browsing to
    // another helicopter in the meantime does not change the reward.
    const Heli type = currentHeliType;
    AdvertisingSystem::Control(AD::Video, "buyHelicpoter", [self, type](bool watched) {
        if (!watched) return;
        StartGameGUI* s = self.get();
        if (!s) return;
        s->currentHeliType = type;
        s->GrantHelicopter();
        Alert(Hardcoded(kHeliReceived));
    });
}

// With enough coins the helicopter is granted at once. Otherwise nothing is spent, and a dialog
// offers a video that earns the same helicopter.
void StartGameGUI::BuyWithCoins(int price) {
    if (User::SpendCoins(price)) {
        GrantHelicopter();
        return;
    }
    PopupLayer* p = Popups();
    if (!p) return;
    Ref<StartGameGUI> self(this);
    p->ShowDialogGUI(
        Localization::Localize("INSUFFICIENT_FUNDS_TITLE"), Hardcoded(kNotEnoughCoins),
        [self] {
            if (StartGameGUI* s = self.get()) s->StartWatchForHelicopter();
        },
        [] { AdShow::AdLevelChoose(); }, Hardcoded(kWatch), Localization::Localize("back"),
        static_cast<int>(DialogGUI::eDialogType::coins));
}

void StartGameGUI::OnBuyHelicopter() {
    const HelicopterInfo* r = RecordOf(currentHeliType);
    if (r) BuyWithCoins(r->Price);
}

void StartGameGUI::OnBuyHelicpoterEarly() {
    const HelicopterInfo* r = RecordOf(currentHeliType);
    // Buys ahead of the unlock level at the triple price shown on EarlyBuyLabel.
    if (r) BuyWithCoins(r->Price * 3);
}

void StartGameGUI::OnBuyHelicopterDogtag() {
    const HelicopterInfo* r = RecordOf(currentHeliType);
    if (!r) return;
    // Works as a threshold and deducts nothing here: at a price of 30, 29 tags bring up the alert
    // and 30 grant the helicopter.
    if (User::GetAllFoundDogtags() < r->Price) {
        Alert(Hardcoded(kNeedDogtags));
        return;
    }
    GrantHelicopter();
    Show(BuyDogtag, false);
}

// If the coins do not suffice, it returns without a message and changes nothing. Otherwise the
// multiplier goes to both the GameManager and the live helicopter, and the button is hidden so the
// offer can't be bought again from it.
void StartGameGUI::BuyExtraAmmo() {
    if (!User::SpendCoins(ExtraAmmoCost())) return;
    const float multiplier = GameSettings::ExtraAmmoMultiplier();
    if (GameManager* gm = GameManager::Current()) gm->ExtraAmmoMultiplier = multiplier;
    if (Helicopter* h = HelicopterObject()) h->SetExtraAmmo(multiplier);
    Show(extraButton, false);
    Show(extraPippa, true);
    User::Save();
}

void StartGameGUI::OnShop() {
    AdShow::AdCom();
    Tap();
    if (PopupLayer* p = Popups()) {
        // Closed before it is opened, so a shop that is already up is replaced instead of being
        // shown twice.
        p->CloseShopPopupGUI();
        p->ShowShopPopupGUI();
    }
}

void StartGameGUI::OnNextCopter() {
    AdShow::AdCom();
    const int next = static_cast<int>(currentHeliType) + 1;
    // Steps through the enum and wraps from Moonpod back to Sokol. This relies on Sokol being the
    // lowest value, Moonpod the highest, and none missing between them.
    currentHeliType = next > static_cast<int>(Heli::Moonpod) ? Heli::Sokol : static_cast<Heli>(next);
    SelectCopter(currentHeliType);
    Show(newHelicopterWarning, false);
}

void StartGameGUI::OnPreviousCopter() {
    AdShow::AdCom();
    const int previous = static_cast<int>(currentHeliType) - 1;
    // The reverse of OnNextCopter: going back from Sokol lands on Moonpod.
    currentHeliType = previous < static_cast<int>(Heli::Sokol) ? Heli::Moonpod : static_cast<Heli>(previous);
    SelectCopter(currentHeliType);
    Show(newHelicopterWarning, false);
}

void StartGameGUI::OnBack() {
    // With the picker open, back closes only that; a second press leaves the hangar.
    if (IsPickerOpen()) {
        ClosePickerOnly();
        return;
    }
    // Leaving without playing gives the extra ammo money back. A multiplier above 1 on the live
    // helicopter is the sign that it was bought, and the amount is worked out anew by
    // ExtraAmmoCost.
    if (const Helicopter* h = HelicopterObject(); h && h->ExtraAmmo() > 1.0f) User::RegisterCoin(ExtraAmmoCost());
    User::ShowMissionSelect = true;
    BackSound();
    // When the menu layer holds this screen, that layer has to close it; otherwise the object is
    // just switched off. Play and OnFrame make the same distinction.
    if (auto* menus = dynamic_cast<MenuLayer*>(CGame::menuLayer.get()); menus && menus->StartGameGUI() == &gameObject())
        menus->CloseStartGameGUI();
    else
        gameObject().SetActive(false);
    if (CGame* root = CGame::Instance.get()) root->ChangeApplicationLevel(eApplicationLevel::menu);
}

// Runs its checks in a fixed order, and the first one that fails decides what the player sees:
// fuel, Attack helicopter on the wrong mission, Cargo helicopter on an attack mission, then
// missing weapons. The last two dialogs still let the player start.
void StartGameGUI::OnPlay() {
    if (User::Lifes() == 0) {
        if (PopupLayer* p = Popups()) p->ShowOutOfFuelGUI();
        return;
    }
    PopupLayer* p = Popups();
    const Purpose purpose = RecordPurpose();
    const bool attack = IsAttack();
    Ref<StartGameGUI> self(this);
    // The dialog may be answered after this screen has gone, so the callback goes through a Ref
    // and not through this.
    auto play = [self] {
        if (StartGameGUI* s = self.get()) s->Play();
    };
    auto toMap = [] { AdShow::AdLevelChoose(); };
    using D = DialogGUI::eDialogType;
    // The one mismatch that can't be overridden: the dialog gets an empty first action and offers
    // only the way back.
    if (purpose == Purpose::Attack && !attack) {
        if (p)
            p->ShowDialogGUI(Localization::Localize("WARNING_RED"), Localization::Localize("BAD_HELI_TYPE"), {}, toMap, "",
                             Localization::Localize("back"), static_cast<int>(D::badhelicopter));
        return;
    }
    if (purpose == Purpose::Cargo && attack) {
        if (p)
            p->ShowDialogGUI(Localization::Localize("WARNING"), Localization::Localize("WRONG_HELI_TYPE"), toMap, play,
                             Localization::Localize("back"), Localization::Localize("START"),
                             static_cast<int>(D::wronghelicopter));
        return;
    }
    if (!IsWeaponEquipped(false)) {
        if (p)
            p->ShowDialogGUI(Localization::Localize("WARNING"), Localization::Localize("NO_WEAPONS_EQUIPPED"), toMap, play,
                             Localization::Localize("back"), Localization::Localize("START"),
                             static_cast<int>(D::noweaponsequipped));
        return;
    }
    Play();
    if (GameManager* gm = GameManager::Current(); gm && gm->hudObject)
        if (HUD* hud = gm->hudObject->GetComponent<HUD>()) {
            // The counter shows the saved balance plus what the manager has collected, so 1200 and
            // 300 read as 1500.
            hud->coins = static_cast<float>(User::coins + gm->CollectedCoins());
            hud->UpdateCoins();
        }
}

void StartGameGUI::Play() {
    // Every start sets the fuel to 10 and saves it, so playing does not use it up.
    User::SetLifes(10);
    User::Save();
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUIStart();
    if (auto* menus = dynamic_cast<MenuLayer*>(CGame::menuLayer.get()); menus && menus->StartGameGUI() == &gameObject())
        menus->CloseStartGameGUI();
    else
        gameObject().SetActive(false);
    if (GameManager* gm = GameManager::Current()) gm->PlayFromHangar(currentHeliType);
}

void StartGameGUI::OnFrame() {
    GUIMenu::OnFrame();
    // A mission started without the play button (a test, the command line) leaves the hangar.
    if (const GameManager* gm = GameManager::Current(); gm && gm->State != eState::waitToStart) {
        if (auto* menus = dynamic_cast<MenuLayer*>(CGame::menuLayer.get()); menus && menus->StartGameGUI() == &gameObject())
            menus->CloseStartGameGUI();
        else
            gameObject().SetActive(false);
        return;
    }
    // The seat counts are Latin digits; their face keeps the spaces as wide as the icons expect.
    if (Text* t = HelicopterCapacity.get(); t && t->font != "SkyhookSans") t->font = "SkyhookSans";
    // Compared with a cached value so the label is rewritten only on a change, such as coins
    // bought or earned in the shop above this screen.
    if (User::coins != currentCoins) {
        currentCoins = User::coins;
        Write(MoneyLabel, std::to_string(currentCoins));
    }
    Show(TimePanel, false);
    if (User::Lifes() != currentLifes) {
        currentLifes = User::Lifes();
        // Fuel is never short for this player: the sign for unlimited.
        Write(LifesLabel, MainMenuGUI::kUnlimitedFuel);
        if (Text* t = LifesLabel.get()) t->color = Color(1.0f);
    }
}

// Ties each name to its member so that scene data can fill it. The strings are lookup keys and
// must match that data exactly, unusual spellings such as exrtabuttonholder included. A widget
// field left out of this list is not bound by name here.
void StartGameGUI::RegisterType(TypeRegistry& types) {
    types.Add<StartGameGUI>("StartGameGUI")
        .Field("lbl_title", &StartGameGUI::lbl_title)
        .Field("lbl_description", &StartGameGUI::lbl_description)
        .Field("lbl_gamemode", &StartGameGUI::lbl_gamemode)
        .Field("btn_start", &StartGameGUI::btn_start)
        .Field("btn_back", &StartGameGUI::btn_back)
        .Field("btn_next", &StartGameGUI::btn_next)
        .Field("btn_previous", &StartGameGUI::btn_previous)
        .Field("btn_shop", &StartGameGUI::btn_shop)
        .Field("btn_picker_close", &StartGameGUI::btn_picker_close)
        .Field("DoorWeaponsHolder", &StartGameGUI::DoorWeaponsHolder)
        .Field("NoseWeaponsHolder", &StartGameGUI::NoseWeaponsHolder)
        .Field("WingInnerWeaponsHolder", &StartGameGUI::WingInnerWeaponsHolder)
        .Field("WingMiddleWeaponsHolder", &StartGameGUI::WingMiddleWeaponsHolder)
        .Field("WingOuterWeaponsHolder", &StartGameGUI::WingOuterWeaponsHolder)
        .Field("SoldierWeaponsHolder", &StartGameGUI::SoldierWeaponsHolder)
        .Field("NoMounts", &StartGameGUI::NoMounts)
        .Field("door_info_holder", &StartGameGUI::door_info_holder)
        .Field("nose_info_holder", &StartGameGUI::nose_info_holder)
        .Field("inner_info_holder", &StartGameGUI::inner_info_holder)
        .Field("middle_info_holder", &StartGameGUI::middle_info_holder)
        .Field("outer_info_holder", &StartGameGUI::outer_info_holder)
        .Field("Main", &StartGameGUI::Main)
        .Field("WeaponPicker", &StartGameGUI::WeaponPicker)
        .Field("WeaponPickerHolder", &StartGameGUI::WeaponPickerHolder)
        .Field("WeaponPickerScroll", &StartGameGUI::WeaponPickerScroll)
        .Field("HelicopterName", &StartGameGUI::HelicopterName)
        .Field("HelicopterCapacity", &StartGameGUI::HelicopterCapacity)
        .Field("HelicopterHealth", &StartGameGUI::HelicopterHealth)
        .Field("HelicopterHandling", &StartGameGUI::HelicopterHandling)
        .Field("helicopterTypeAttack", &StartGameGUI::helicopterTypeAttack)
        .Field("helicopterTypeCargo", &StartGameGUI::helicopterTypeCargo)
        .Field("helicopterTypeMulti", &StartGameGUI::helicopterTypeMulti)
        .Field("slotsSoldier", &StartGameGUI::slotsSoldier)
        .Field("slotsWeapon", &StartGameGUI::slotsWeapon)
        .Field("Buy", &StartGameGUI::Buy)
        .Field("Locked", &StartGameGUI::Locked)
        .Field("BuyDogtag", &StartGameGUI::BuyDogtag)
        .Field("OwnedMark", &StartGameGUI::OwnedMark)
        .Field("BuyLabel", &StartGameGUI::BuyLabel)
        .Field("LockedLabel", &StartGameGUI::LockedLabel)
        .Field("EarlyBuyLabel", &StartGameGUI::EarlyBuyLabel)
        .Field("BuyDogtagLabel", &StartGameGUI::BuyDogtagLabel)
        .Field("btn_buy", &StartGameGUI::btn_buy)
        .Field("btn_buy_early", &StartGameGUI::btn_buy_early)
        .Field("btn_buy_dogtag", &StartGameGUI::btn_buy_dogtag)
        .Field("MoneyLabel", &StartGameGUI::MoneyLabel)
        .Field("TimeLabel", &StartGameGUI::TimeLabel)
        .Field("LifesLabel", &StartGameGUI::LifesLabel)
        .Field("TimePanel", &StartGameGUI::TimePanel)
        .Field("objective_time", &StartGameGUI::objective_time)
        .Field("objective_soldier", &StartGameGUI::objective_soldier)
        .Field("objective_crate", &StartGameGUI::objective_crate)
        .Field("objective_target", &StartGameGUI::objective_target)
        .Field("objective_convoy", &StartGameGUI::objective_convoy)
        .Field("lbl_objective_time", &StartGameGUI::lbl_objective_time)
        .Field("lbl_objective_soldier", &StartGameGUI::lbl_objective_soldier)
        .Field("lbl_objective_crate", &StartGameGUI::lbl_objective_crate)
        .Field("lbl_objective_target", &StartGameGUI::lbl_objective_target)
        .Field("lbl_objective_convoy", &StartGameGUI::lbl_objective_convoy)
        .Field("playWarningYellow", &StartGameGUI::playWarningYellow)
        .Field("playWarningRed", &StartGameGUI::playWarningRed)
        .Field("newWingWeaponWarnings", &StartGameGUI::newWingWeaponWarnings)
        .Field("newMainWeaponWarning", &StartGameGUI::newMainWeaponWarning)
        .Field("newDoorWeaponWarning", &StartGameGUI::newDoorWeaponWarning)
        .Field("newHelicopterWarning", &StartGameGUI::newHelicopterWarning)
        .Field("exrtabuttonholder", &StartGameGUI::exrtabuttonholder)
        .Field("extraButton", &StartGameGUI::extraButton)
        .Field("extraPippa", &StartGameGUI::extraPippa)
        .Field("extraAmmoMultiplier", &StartGameGUI::extraAmmoMultiplier)
        .Field("extraAmmoPrice", &StartGameGUI::extraAmmoPrice)
        .Field("startReadyColor", &StartGameGUI::startReadyColor)
        .Field("startLockedColor", &StartGameGUI::startLockedColor);
}

}  // namespace sky
