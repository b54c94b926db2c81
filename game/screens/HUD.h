#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Ref.h"
#include "game/mission/IMissionHud.h"
#include "game/root/Mission.h"
#include "game/root/WeaponInfo.h"
#include "game/screens/GUIMenu.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace sky {

class GameManager;
class Radar;
class TypeRegistry;

// The in-mission overlay: health, goal, seats on board, ammunition per weapon type, fuel,
// coins, mission time, checkpoints reached, the radar and the pause button. The mission
// controller pushes every number; the HUD only decides how they look.
class HUD : public GUIMenu, public IMissionHud {
public:
    using WeaponType = WeaponInfo::eType;
    using Mode = Mission::eMissionMode;

    // ---- Scene data ----
    Ref<Button> btn_pause, btn_back;
    Ref<Image> pb_life, bg_life;
    Color red{0.886f, 0.333f, 0.247f, 1.0f};
    Color yellow{1.0f, 0.824f, 0.247f, 1.0f};
    Color green{0.361f, 0.769f, 0.416f, 1.0f};
    Ref<Text> coinLabel;
    Ref<Image> minimi, m60, minigun, grenadedoor, gatling, chaingun, grenade, gunpod, chaingunGunpod, rockets, tow;
    Ref<GameObject> objective_time, objective_soldier, objective_crate, objective_target, objective_convoy;
    Ref<Text> lbl_objective_time, lbl_objective_soldier, lbl_objective_crate, lbl_objective_target, lbl_objective_convoy;
    Ref<GameObject> carrying;
    Ref<Text> lbl_carrying;
    Ref<GameObject> cargoEmpty, cargoFull;
    Ref<Text> lbl_returntobase;
    Ref<GameObject> DoubleAmmo;
    Ref<sky::Radar> radar;
    // Fuel (the profile's lives) and the share of checkpoint zones reached.
    Ref<Image> pb_fuel, pb_checkpoints;
    Ref<Text> lbl_fuel, lbl_checkpoints;
    Ref<GameObject> checkpoints;

    // ---- State ----
    float coins = 0.0f;
    float _lastLife = -1.0f;
    int heli_act = 0, heli_max = 0, saved_act = 0, saved_max = 0;
    std::map<WeaponType, int> currentAmmo, maxAmmo;
    std::map<WeaponType, Ref<Image>> ammoIndicators;
    std::vector<Ref<Component>> equippedWeapons;
    bool showWeaponEmpty = true;
    bool collected = false;
    float t = 0.0f;
    float lasthp = 3.0f;
    std::string txt;

    const std::map<WeaponType, int>& CurrentAmmo() const { return currentAmmo; }
    const std::map<WeaponType, int>& MaxAmmo() const { return maxAmmo; }

    // ---- IMissionHud ----
    void Init() override;
    void SetGoalMax(int max) override { SetSavedMax(max); }
    void ShowGoal(int value) override { SetSavedAct(value); }
    void SetOnBoardMax(int max) override { SetHeliMax(max); }
    void ShowOnBoard(int value) override { SetHeliAct(value); }
    void ShowHealth(float ratio) override { SetLife(ratio); }
    void ShowTime(float seconds) override { SetTime(seconds); }
    void HideControlButtons() override {}
    void CollectAmmoTypes() override;
    void ShowCoins() override { UpdateCoins(); }
    void EmptyAmmoAchi() override {}
    IMissionRadar* Radar() override;

    void SetLife(float value);
    void SetTime(float value);
    void SetHeliAct(int value);
    void SetHeliMax(int value) { heli_max = value; }
    void SetSavedAct(int value);
    void SetSavedMax(int value) { saved_max = value; }
    void UpdateCoins();
    void ShowWeaponEmpty(bool value) { showWeaponEmpty = value; }
    void RefreshAmmo();
    // The per-frame labels: carrying, fuel, checkpoints, the return hint and the extra-ammo badge.
    void RefreshLabels();

    void OnPause();
    void OnPause(float ts);
    void OnBack();
    bool IsTopLayer() override;

    // num / den in 0..1; 0 when there is nothing to count.
    static float Share(float num, float den);
    // The goal as the mode shows it: "3/10", or for defending a share "66 %".
    static std::string ProgressText(Mode mode, int act, int max);
    // The tint of a bar at fill f.
    Color Tint(float f) const;
    static Color Lerp(const Color& a, const Color& b, float f);

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

    static void RegisterType(TypeRegistry& types);

private:
    GameObject* GroupOf(Mode mode) const;
    Text* LabelOf(Mode mode) const;
    Routine LabelRoutine();
    void RestartLabels();
    static float CoinTarget();
};

}  // namespace sky
