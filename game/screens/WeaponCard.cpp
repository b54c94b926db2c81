/*
 * Draws one weapon's card in the hangar's picker and turns its buttons into purchases and
 * fittings. Refresh reads ownership and the weapon on the open mount from the User profile, then
 * sets labels, buttons and background to match. The click handlers run the other way: after any
 * payment they pass the weapon to the StartGameGUI now showing, which receives it for its selected
 * mount. The target is therefore the mount the hangar has open; the card's own Slot field plays no
 * part in that choice.
 */
#include "game/screens/WeaponCard.h"

#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/localisation/Localization.h"
#include "game/mission/GameManager.h"
#include "game/platform/AD.h"
#include "game/platform/AdShow.h"
#include "game/platform/AdvertisingSystem.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/root/Storage.h"
#include "game/screens/DialogGUI.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/StartGameGUI.h"
#include "ui/FormatText.h"

namespace sky {

namespace {

using Weapon = WeaponInfo::eType;

void ShowButton(const Ref<Button>& b, bool on) {
    if (Button* button = b.get()) button->gameObject().SetActive(on);
}

void Write(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

// The mount the hangar's picker is open for.
eWeaponSlot SelectedSlot() {
    // With no hangar showing, Nose stands in so that Refresh still has a mount to compare with.
    // EquipOnSelectedSlot makes no such assumption and does nothing instead.
    const StartGameGUI* hangar = StartGameGUI::Current();
    return hangar ? hangar->selectedslot : eWeaponSlot::Nose;
}

// Reads the profile and not the helicopter object. The return after the switch covers a value
// outside the five mounts, for which nothing counts as fitted.
Weapon EquippedOn(eWeaponSlot slot) {
    switch (slot) {
        case eWeaponSlot::Nose: return User::ActMainWeaponType();
        case eWeaponSlot::Door: return User::ActDoorWeaponType();
        case eWeaponSlot::WingInner: return User::ActWingInnerWeaponType();
        case eWeaponSlot::WingMiddle: return User::ActWingMiddleWeaponType();
        case eWeaponSlot::WingOuter: return User::ActWingOuterWeaponType();
    }
    return Weapon::None;
}

}  // namespace

// May be null; the callers here test for that and fall back to a price of 0 or an empty name.
const WeaponInfo* WeaponCard::info() const { return GameSettings::GetWeaponInfo(Type); }

void WeaponCard::OnCreate() {
    Component::OnCreate();
    Ref<WeaponCard> self(this);
    // FreeUnlockButton and FreeEquipVideoButton get no listener here, and Refresh hides both.
    auto bind = [&self](const Ref<Button>& button, void (WeaponCard::*action)()) {
        if (Button* b = button.get())
            b->AddClickListener([self, action] {
                if (WeaponCard* c = self.get()) (c->*action)();
            });
    };
    bind(FreeEquipButton, &WeaponCard::OnFreeEquip);
    bind(EquipButton, &WeaponCard::OnEquip);
    bind(UnEquipButton, &WeaponCard::OnUnequip);
    bind(InstantUnlockButton, &WeaponCard::OnInstantUnlock);
}

// Recomputes the whole card from the profile and the open mount, so it can be called again after a
// change to either. It isn't a pure redraw: it may also grant the gunpod and save the profile.
void WeaponCard::Refresh() {
    const WeaponInfo* w = info();
    const Weapon equipped = EquippedOn(SelectedSlot());
    const bool unlocked = User::IsWeaponUnlocked(Type);
    const bool gunpod = Type == Weapon::Gunpod && unlocked;

    Write(BuyLabel, Localization::Localize("BUY"));
    Write(EquipLabel, Localization::Localize("EQUIP"));
    // An unlocked gunpod becomes the player's without spending coins. This must come before owned
    // is read below, so that the same pass already treats it as owned. On later passes
    // isWeaponOwned should stop the grant and the save from repeating.
    if (!User::isWeaponOwned(Type) && gunpod) {
        User::BuyWeapon(Type);
        User::Save();
    }
    const bool owned = User::isWeaponOwned(Type);

    Write(Name, w ? Localization::Localize(w->Name()) : std::string());
    Write(EquipButtonLabel, std::to_string(w ? w->EquipPrice : 0));
    Write(InstantUnlockLabel, std::to_string(w ? w->UnlockPrice : 0));
    // Numbered as the map numbers missions: completing that one unlocks the weapon.
    Write(LockedLevelLabel, FormatText(Localization::Localize("COMPLETE_MISSION_TO_UNLOCK"),
                                       {static_cast<long long>(w ? w->UnlockLevel : 0)}));
    if (Text* t = LockedLevelLabel.get()) t->gameObject().SetActive(!unlocked && !owned);

    const bool isEquipped = equipped == Type;
    // Free means that fitting costs nothing, not that the weapon did. Take a weapon other than the
    // gunpod that is unlocked but neither owned nor fitted: it shows the instant unlock button
    // alone. Once owned it shows the free equip button, and once fitted the unequip button.
    const bool free = owned || gunpod;
    ShowButton(UnEquipButton, isEquipped && free);
    ShowButton(InstantUnlockButton, !isEquipped && unlocked && !free);
    if (GameObject* e = Equipped.get()) e->SetActive(isEquipped);

    const Storage* storage = Storage::Instance.get();
    // The sprites lie in threes, left, middle and right: 0 to 2 for equipped, 3 to 5 for unlocked,
    // 6 to 8 for locked. The right cap of an unlocked card is 3 + 2 = 5. A list that is too short,
    // or an empty entry, falls back to flat colours for that part alone.
    const int first = isEquipped ? 0 : unlocked ? 3 : 6;
    const Color& plain = isEquipped ? equippedColor : unlocked ? unlockedColor : lockedColor;
    Image* parts[] = {bg_left.get(), bg_mid.get(), bg_right.get()};
    for (int i = 0; i < 3; ++i) {
        Image* part = parts[i];
        if (!part) continue;
        const std::size_t at = static_cast<std::size_t>(first + i);
        if (storage && at < storage->p_sprites.size() && storage->p_sprites[at]) {
            part->sprite = storage->p_sprites[at].name;
            part->color = Color(1.0f);
        } else {
            // The middle is the card; the caps carry the state colour.
            part->sprite.clear();
            part->color = i == 1 ? unlockedColor : plain;
        }
    }

    if (gunpod && !isEquipped) {
        ShowButton(FreeEquipButton, true);
        ShowButton(InstantUnlockButton, false);
    } else {
        ShowButton(FreeEquipButton, free && !isEquipped);
    }
    // The paid equip button stays hidden in every state, but its handler is still in use: Unlocked
    // calls OnEquip directly.
    ShowButton(EquipButton, false);
    ShowButton(FreeUnlockButton, false);
    ShowButton(FreeEquipVideoButton, false);

    StartGameGUI::FillBars(Ammo.get(), FireRate.get(), Damage.get(), Type);
}

// Nose and Door share one hangar call that also wants the helicopter's purpose, with Cargo used
// when no helicopter is found. The wing mounts have a call each and need no purpose.
void WeaponCard::EquipOnSelectedSlot(Weapon type) {
    StartGameGUI* hangar = StartGameGUI::Current();
    if (!hangar) return;
    switch (hangar->selectedslot) {
        case eWeaponSlot::Nose:
        case eWeaponSlot::Door: {
            const GameManager* gm = GameManager::Current();
            const Helicopter* h = gm ? gm->helicopter.get() : nullptr;
            hangar->SelectWeapon(type, h ? h->Purpose : HelicopterInfo::ePurpose::Cargo);
            break;
        }
        case eWeaponSlot::WingInner: hangar->SelectWeaponInnerWing(type); break;
        case eWeaponSlot::WingMiddle: hangar->SelectWeaponMiddleWing(type); break;
        case eWeaponSlot::WingOuter: hangar->SelectWeaponOuterWing(type); break;
    }
}

void WeaponCard::OnFreeEquip() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUITap();
    EquipOnSelectedSlot(Type);
}

void WeaponCard::OnUnequip() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUIBack();
    // Taking a weapon off is fitting None, so it follows the same route as equipping and acts on
    // the same mount.
    EquipOnSelectedSlot(Weapon::None);
}

// The coins are spent before the weapon is fitted, and a refusal leaves the mount as it was and
// offers the shop.
void WeaponCard::OnEquip() {
    const WeaponInfo* w = info();
    if (User::SpendCoins(w ? w->EquipPrice : 0)) {
        if (SoundManager* s = SoundManager::Instance()) s->PlayGUITap();
        EquipOnSelectedSlot(Type);
        return;
    }
    auto* popups = dynamic_cast<PopupLayer*>(CGame::popupLayer.get());
    if (!popups) return;
    popups->ShowDialogGUI(
        Localization::Localize("INSUFFICIENT_FUNDS_TITLE"), Localization::Localize("INSUFFICIENT_FUNDS_DESCRIPTION"),
        [] {
            // The popup layer is looked up again because this runs when the dialog is answered, by
            // which time the pointer found above may be stale.
            if (auto* p = dynamic_cast<PopupLayer*>(CGame::popupLayer.get())) p->ShowShopPopupGUI();
        },
        [] {}, Localization::Localize("SHOP"), Localization::Localize("back"),
        static_cast<int>(DialogGUI::eDialogType::coins));
}

// Shared by the coin and the video route. Ownership is saved first, so it stands even if OnEquip
// can't collect EquipPrice, which is charged apart from UnlockPrice. Refresh comes last to show
// the new state whether or not the weapon was fitted.
void WeaponCard::Unlocked() {
    User::BuyWeapon(Type);
    User::Save();
    OnEquip();
    Refresh();
}

void WeaponCard::OnInstantUnlock() {
    const WeaponInfo* w = info();
    // The order of the tests matters: SpendCoins comes last, so a weapon that is still locked or
    // already owned takes no coins.
    if (User::IsWeaponUnlocked(Type) && !User::isWeaponOwned(Type) && User::SpendCoins(w ? w->UnlockPrice : 0)) {
        Unlocked();
        return;
    }
    auto* popups = dynamic_cast<PopupLayer*>(CGame::popupLayer.get());
    if (!popups) return;
    Ref<WeaponCard> self(this);
    popups->ShowDialogGUI(
        StartGameGUI::Hardcoded(StartGameGUI::kUnlockWeapon), StartGameGUI::Hardcoded(StartGameGUI::kNotEnoughCoins),
        [self] {
            AdvertisingSystem::Control(AD::Video, "buyHelicpoter", [self](bool watched) {
                // The answer arrives after the video, when the card may be gone, so the Ref is
                // resolved here and not earlier. An unfinished video or a missing card grants
                // nothing and shows no alert.
                WeaponCard* c = self.get();
                if (!watched || !c) return;
                c->Unlocked();
                AdvertisingSystem::Control(AD::Alert, StartGameGUI::Hardcoded(StartGameGUI::kWeaponReceived));
            });
        },
        [] { AdShow::AdLevelChoose(); }, StartGameGUI::Hardcoded(StartGameGUI::kWatch), Localization::Localize("back"),
        static_cast<int>(DialogGUI::eDialogType::coins));
}

void WeaponCard::RegisterType(TypeRegistry& types) {
    std::vector<std::pair<std::string, int>> weaponNames;
    // The loop ends at the last door-mounted launcher, so a type numbered after it stays
    // unregistered until this bound moves. Numbers without a name are skipped.
    for (int i = 0; i <= static_cast<int>(Weapon::GrenadeLauncherDoorMounted); ++i)
        if (auto n = WeaponInfo::TypeName(i)) weaponNames.emplace_back(std::string(*n), i);
    // The slot numbers are written out by hand and must agree with the enum behind Slot, where for
    // example 2 has to be WingInner.
    types.Add<WeaponCard>("WeaponCard")
        .Enum("Slot", &WeaponCard::Slot, {{"Nose", 0}, {"Door", 1}, {"WingInner", 2}, {"WingMiddle", 3}, {"WingOuter", 4}})
        .Enum("Type", &WeaponCard::Type, weaponNames)
        .Field("Name", &WeaponCard::Name)
        .Field("LockedLevelLabel", &WeaponCard::LockedLevelLabel)
        .Field("FreeUnlockButton", &WeaponCard::FreeUnlockButton)
        .Field("InstantUnlockButton", &WeaponCard::InstantUnlockButton)
        .Field("InstantUnlockLabel", &WeaponCard::InstantUnlockLabel)
        .Field("BuyLabel", &WeaponCard::BuyLabel)
        .Field("EquipLabel", &WeaponCard::EquipLabel)
        .Field("FreeEquipVideoButton", &WeaponCard::FreeEquipVideoButton)
        .Field("FreeEquipButton", &WeaponCard::FreeEquipButton)
        .Field("EquipButton", &WeaponCard::EquipButton)
        .Field("EquipButtonLabel", &WeaponCard::EquipButtonLabel)
        .Field("UnEquipButton", &WeaponCard::UnEquipButton)
        .Field("Equipped", &WeaponCard::Equipped)
        .Field("Ammo", &WeaponCard::Ammo)
        .Field("FireRate", &WeaponCard::FireRate)
        .Field("Damage", &WeaponCard::Damage)
        .Field("LBL_Ammo", &WeaponCard::LBL_Ammo)
        .Field("LBL_FireRate", &WeaponCard::LBL_FireRate)
        .Field("LBL_Damage", &WeaponCard::LBL_Damage)
        .Field("bg_left", &WeaponCard::bg_left)
        .Field("bg_mid", &WeaponCard::bg_mid)
        .Field("bg_right", &WeaponCard::bg_right)
        .Field("equippedColor", &WeaponCard::equippedColor)
        .Field("unlockedColor", &WeaponCard::unlockedColor)
        .Field("lockedColor", &WeaponCard::lockedColor);
}

}  // namespace sky
