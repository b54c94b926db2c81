#pragma once
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Ref.h"
#include "game/root/HelicopterInfo.h"
#include "game/root/WeaponInfo.h"
#include "game/screens/GUIMenu.h"
#include "game/root/GameTypes.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ScrollRect.h"
#include "ui/Text.h"

namespace sky {

class Helicopter;
class TypeRegistry;
class WeaponCard;

// The hangar of a mission scene: page through the helicopters, buy them, fit a weapon to each
// mount, buy extra ammunition, and start the mission.
class StartGameGUI : public GUIMenu {
public:
    // How many dogtags the Moonpod costs; it has no row in the helicopter table.
    static constexpr int kMoonpodDogtags = 30;

    Ref<Text> lbl_title, lbl_description, lbl_gamemode;
    Ref<Button> btn_start, btn_back, btn_next, btn_previous, btn_shop, btn_picker_close;
    Ref<GameObject> DoorWeaponsHolder, NoseWeaponsHolder, WingInnerWeaponsHolder, WingMiddleWeaponsHolder,
        WingOuterWeaponsHolder, SoldierWeaponsHolder;
    // Shown when the helicopter offers no mount to fit.
    Ref<GameObject> NoMounts;
    Ref<GameObject> door_info_holder, nose_info_holder, inner_info_holder, middle_info_holder, outer_info_holder;
    Ref<GameObject> Main, WeaponPicker, WeaponPickerHolder;
    Ref<ScrollRect> WeaponPickerScroll;
    std::vector<Ref<WeaponCard>> weaponCards;

    Ref<Text> HelicopterName, HelicopterCapacity;
    Ref<Image> HelicopterHealth, HelicopterHandling;
    Ref<GameObject> helicopterTypeAttack, helicopterTypeCargo, helicopterTypeMulti, slotsSoldier, slotsWeapon;

    Ref<GameObject> Buy, Locked, BuyDogtag;
    Ref<GameObject> OwnedMark;  // says the shown helicopter is the player's
    Ref<Text> BuyLabel, LockedLabel, EarlyBuyLabel, BuyDogtagLabel;
    Ref<Button> btn_buy, btn_buy_early, btn_buy_dogtag;

    Ref<Text> MoneyLabel, TimeLabel, LifesLabel;
    Ref<GameObject> TimePanel;

    Ref<GameObject> objective_time, objective_soldier, objective_crate, objective_target, objective_convoy;
    Ref<Text> lbl_objective_time, lbl_objective_soldier, lbl_objective_crate, lbl_objective_target,
        lbl_objective_convoy;

    Ref<GameObject> playWarningYellow, playWarningRed;
    std::vector<Ref<GameObject>> newWingWeaponWarnings;
    Ref<GameObject> newMainWeaponWarning, newDoorWeaponWarning, newHelicopterWarning;

    Ref<GameObject> exrtabuttonholder, extraButton, extraPippa;
    Ref<Text> extraAmmoMultiplier, extraAmmoPrice;

    // The start button's colour with and without a helicopter that may fly.
    Color startReadyColor{0.95f, 0.55f, 0.16f, 1.0f}, startLockedColor{0.42f, 0.47f, 0.52f, 1.0f};

    HelicopterInfo::eType currentHeliType = HelicopterInfo::eType::Sokol;
    eWeaponSlot selectedslot = eWeaponSlot::Nose;
    int currentCoins = -1;
    int currentLifes = -1;

    // The hangar now showing, or nullptr.
    static StartGameGUI* Current();
    // The table's record, or the hangar's own one for the Moonpod.
    static const HelicopterInfo* RecordOf(HelicopterInfo::eType type);
    // The stats-panel template of a weapon type.
    static std::string StatsPanelName(WeaponInfo::eType type);
    // Fills the bars of a stats panel or card from the weapon's record.
    static void ProgressBar(GameObject* panel, WeaponInfo::eType type);
    static void FillBars(Image* ammo, Image* fireRate, Image* damage, WeaponInfo::eType type);

    void Init() override;
    void SelectCopter(HelicopterInfo::eType type);
    void RefreshHeliInfo(HelicopterInfo::eType type);
    void RefreshWeaponList();
    void RefreshWeaponButtons();
    void SelectWeapon(WeaponInfo::eType type, HelicopterInfo::ePurpose purpose);
    void SelectWeaponInnerWing(WeaponInfo::eType type);
    void SelectWeaponMiddleWing(WeaponInfo::eType type);
    void SelectWeaponOuterWing(WeaponInfo::eType type);
    bool IsWeaponEquipped(bool ignorelevel) const;
    void ShowWeaponPicker(eWeaponSlot slot);
    void HideWeaponPicker();
    bool IsPickerOpen() const;
    void Play();

    void OnPlay();
    void OnBack();
    void OnNextCopter();
    void OnPreviousCopter();
    void OnWeaponSlot(eWeaponSlot slot);
    void OnBuyHelicopter();
    void OnBuyHelicpoterEarly();
    void OnBuyHelicopterDogtag();
    void BuyExtraAmmo();
    void OnShop();

    // Price of the extra ammunition on this mission.
    int ExtraAmmoCost() const;
    // The six texts that are not table keys, in English or Chinese by the current language.
    static std::string Hardcoded(int which);
    enum { kNotEnoughCoins, kWatch, kHeliReceived, kNeedDogtags, kUnlockWeapon, kWeaponReceived };

    void OnCreate() override;
    void OnFrame() override;

    static void RegisterType(TypeRegistry& types);

private:
    void Tap() const;
    void BackSound() const;
    Helicopter* HelicopterObject() const;
    HelicopterInfo::ePurpose ObjectPurpose() const;
    HelicopterInfo::ePurpose RecordPurpose() const;
    void FocusFirstAction();
    bool IsAttack() const;
    void UpdateWarnings();
    void SetYellowWarning(bool on);
    void ReplacePreview(const Ref<GameObject>& holder, WeaponInfo::eType type);
    void BuyWithCoins(int price);
    void GrantHelicopter();
    void StartWatchForHelicopter();
    void ClosePickerOnly();

    bool quiet_ = false;
};

}  // namespace sky
