#pragma once
#include <string>
#include <vector>

#include "anim/Animation.h"
#include "core/Color.h"
#include "core/Ref.h"
#include "game/screens/GUIPopup.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace sky {

class GameManager;
class ICheckpointTutorial;
class SafeZone;
class TypeRegistry;

// The checkpoint screen: landing in a checkpoint zone repairs, re-arms and records the
// checkpoint at once and shows the autosave icon. Its service panel (paid health and
// ammunition, the save, the shop and take-off) opens from CPButton, which only the tutorial shows.
class CheckpointGUI : public GUIPopup {
public:
    // ---- Scene data ----
    int ammoPrice = 100, healthPrice = 100, checkpointPrice = 100;
    Ref<Text> coins, Lifes, LifesTimer, hp_percent, ammo_percent;
    std::vector<Ref<Animation>> CoinAnims;
    Ref<GameObject> Panel;
    Ref<Button> CPButton;
    Ref<GameObject> cp_ok, ammo_ok, ammo_unarmed, hp_ok;
    Ref<Button> btn_cp_free, btn_cp_coin, btn_cp_video, btn_ammo_coin, btn_ammo_video, btn_health_coin;
    Ref<Text> lbl_cp_free, lbl_cp_coin, lbl_cp_video, lbl_ammo_coin, lbl_ammo_video, lbl_health_coin;
    Ref<Button> btn_shop, btn_takeoff;
    Ref<GameObject> AutosaveIcon;
    std::vector<Ref<GameObject>> TakeOFFButtons;
    // Prices in reach and out of it; the percentages' three steps.
    Color priceColor{0.0f, 0.0f, 0.0f, 1.0f}, priceTooHighColor{1.0f, 0.0f, 0.0f, 1.0f};
    Color goodColor{0.1f, 0.8f, 0.1f, 1.0f}, fairColor{1.0f, 0.92f, 0.016f, 1.0f}, poorColor{1.0f, 0.0f, 0.0f, 1.0f};

    // ---- State ----
    Ref<SafeZone> safeZone;
    bool savedOnThisCheckpoint = false;
    float FixedDeltaTime = 0.02f;
    float ammo_percentage = 100.0f;
    float endAmmoPrice = 0.0f, endHealthPrice = 0.0f;
    int currentCoins = 0, currentLifes = 0;

    using GUILayer::Init;
    void Init(SafeZone& sz);
    void RefreshButtons();
    void takeOff();

    void OnCheckpointButton();
    void OnGetHealth();
    void OnGetAmmo();
    void OnCheckpoint();
    void OnCheckpointFree();
    void OnShop();
    // selected: the object the press landed on.
    void OnTakeoff(const GameObject* selected);
    void InstantService();
    void CheckCheckpointSave();
    void OnGetAmmoVideo() { Click(); }
    void OnGetHealthVideo() { Click(); }
    void OnVideoHPAmmo() { Click(); }
    void OnVideoCheckpoint() { Click(); }

    // The wallet and the mission controller's balance together.
    static int Coins();
    // Takes a price from the controller's balance first, the rest from the wallet.
    static void Pay(int price);
    // The three steps of a shown percentage.
    Color PercentColor(int percent) const;
    // Health over its maximum in 0..1; 0 when there is no maximum.
    static float HealthShare(const GameManager& gm);
    bool PanelOpen() const;

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

    static void RegisterType(TypeRegistry& types);

private:
    static void Click();
    static ICheckpointTutorial* Tutorial();
    void ShowCoins();
    void RefreshHealth(int coinsInHand, bool tutorial);
    void RefreshAmmo(int coinsInHand, bool tutorial);
};

}  // namespace sky
