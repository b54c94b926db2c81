#pragma once
#include "core/Color.h"
#include "core/Component.h"
#include "core/Ref.h"
#include "game/root/GameTypes.h"
#include "game/root/WeaponInfo.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace sky {

class StartGameGUI;
class TypeRegistry;

// One weapon of the hangar's picker: its stats, and equip, remove or unlock for the open mount.
class WeaponCard : public Component {
public:
    eWeaponSlot Slot = eWeaponSlot::Nose;
    WeaponInfo::eType Type = WeaponInfo::eType::None;
    Ref<Text> Name, LockedLevelLabel, InstantUnlockLabel, BuyLabel, EquipLabel, EquipButtonLabel;
    Ref<Button> FreeUnlockButton, InstantUnlockButton, FreeEquipVideoButton, FreeEquipButton, EquipButton, UnEquipButton;
    Ref<GameObject> Equipped;
    Ref<Image> Ammo, FireRate, Damage;
    Ref<Text> LBL_Ammo, LBL_FireRate, LBL_Damage;
    Ref<Image> bg_left, bg_mid, bg_right;
    // Background colours when the template store has no card sprites: equipped, unlocked, locked.
    Color equippedColor{0.95f, 0.55f, 0.16f, 1.0f}, unlockedColor{0.145f, 0.216f, 0.278f, 1.0f},
        lockedColor{0.42f, 0.47f, 0.52f, 1.0f};

    const WeaponInfo* info() const;

    void Refresh();
    void OnFreeEquip();
    void OnInstantUnlock();
    void OnUnequip();
    void OnEquip();

    void OnCreate() override;

    static void RegisterType(TypeRegistry& types);

private:
    void EquipOnSelectedSlot(WeaponInfo::eType type);
    void Unlocked();
};

}  // namespace sky
