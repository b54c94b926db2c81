/*
 * Asks the player a question with up to three answers, a picture and texts. OnCreate wires the
 * buttons and fills in default labels, then Init or InitNotificationAsk sets callbacks, visible
 * buttons, picture and text. Both lay out the buttons and hand them over for focus last. A press
 * goes to OnYes, OnNo or OnLater, which closes the dialog through CloseSelf and runs the stored
 * callback.
 */
#include "game/screens/DialogGUI.h"

#include <initializer_list>
#include <vector>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/Localization.h"
#include "game/profile/NotificationKeeper.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/root/LocalNotification.h"
#include "game/screens/PopupLayer.h"
#include "log/Log.h"
#include "ui/RectTransform.h"

namespace sky {
namespace {

PopupLayer* Popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }

void Show(const Ref<Button>& b, bool on) {
    if (Button* button = b.get()) button->gameObject().SetActive(on);
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

// The shown answers side by side in the middle, the main one on the right.
void ArrangeButtons(std::initializer_list<Button*> leftToRight) {
    constexpr float kGap = 40.0f;
    std::vector<RectTransform*> shown;
    float width = 0.0f;
    for (Button* b : leftToRight) {
        // Visibility decides who gets a place, so the buttons must be shown or hidden before this
        // is called.
        if (!b || !b->gameObject().activeSelf()) continue;
        if (auto* rt = b->gameObject().GetComponent<RectTransform>()) {
            shown.push_back(rt);
            width += rt->sizeDelta.x;
        }
    }
    if (shown.empty()) return;
    // Half the total width left of the middle. Two buttons 200 wide with the 40 gap take 440, so x
    // starts at -220 and their centres land at -120 and 120.
    float x = -(width + kGap * static_cast<float>(shown.size() - 1)) * 0.5f;
    for (RectTransform* rt : shown) {
        rt->anchoredPosition.x = x + rt->sizeDelta.x * 0.5f;
        x += rt->sizeDelta.x + kGap;
    }
}

}  // namespace

void DialogGUI::OnCreate() {
    GUIPopup::OnCreate();
    Ref<DialogGUI> self(this);
    auto bind = [&self](const Ref<Button>& b, void (DialogGUI::*action)()) {
        if (Button* button = b.get())
            button->AddClickListener([self, action] {
                // A press that arrives while the dialog is being destroyed is dropped, so an
                // answer is not given twice on the way out.
                if (DialogGUI* d = self.get(); d && !d->isDestroying()) (d->*action)();
            });
    };
    bind(yesButton, &DialogGUI::OnYes);
    bind(noButton, &DialogGUI::OnNo);
    bind(laterButton, &DialogGUI::OnLater);
    // The answers' own words in the player's language, kept when a caller gives none.
    SetLabel(yesLabel, Localization::Localize("YES"));
    SetLabel(noLabel, Localization::Localize("NO"));
    SetLabel(laterLabel, Localization::Localize("LATER"));
    // Without answers the back button is the only way out, so the dialog listens for it itself.
    InitOkButtons({}, [self] {
        if (DialogGUI* d = self.get()) d->CloseSelf();
    });
}

void DialogGUI::OnStart() {
    const std::string font(Localization::FontName(Localization::Instance ? Localization::Instance->CurrentLanguageId()
                                                                        : Language::eLanguage::English));
    // Includes inactive texts, so an answer shown later has the right font as well.
    for (Text* t : gameObject().GetComponentsInChildren<Text>(true))
        if (t->font != font) t->font = font;
}

// Maps the type to its scene object. The result is null when the scene leaves that picture unset
// or the value is not listed, and Init then logs a warning.
GameObject* DialogGUI::PictureOf(eDialogType type) const {
    switch (type) {
        case eDialogType::none: return questionImage.get();
        case eDialogType::coins: return coinsImage.get();
        case eDialogType::badhelicopter: return badHelicopterImage.get();
        case eDialogType::wronghelicopter: return wrongHelicopterImage.get();
        case eDialogType::noweaponsequipped: return noWeaponsImage.get();
        case eDialogType::Locked: return LockedImage.get();
        case eDialogType::fuel: return FuelImage.get();
    }
    return nullptr;
}

// Switches on the given picture and every other one off; null hides them all.
void DialogGUI::ShowOnly(GameObject* picture) {
    for (const Ref<GameObject>* p : {&questionImage, &coinsImage, &badHelicopterImage, &wrongHelicopterImage,
                                     &noWeaponsImage, &LockedImage, &FuelImage, &rateImage, &notificationImage})
        if (GameObject* o = p->get()) o->SetActive(o == picture);
}

// An answer's button appears only if its callback is given, so a caller leaves out an answer by
// passing an empty one. The later button is always hidden here.
void DialogGUI::Init(const std::string& title, const std::string& description, dClick yescallback, dClick nocallback,
                     const std::string& yesButtonString, const std::string& noButtonString, eDialogType dialogType) {
    yesCallback = std::move(yescallback);
    noCallback = std::move(nocallback);
    laterCallback = nullptr;
    Show(yesButton, static_cast<bool>(yesCallback));
    Show(noButton, static_cast<bool>(noCallback));
    Show(laterButton, false);
    if (!yesButtonString.empty()) SetLabel(yesLabel, yesButtonString);
    if (!noButtonString.empty()) SetLabel(noLabel, noButtonString);
    GameObject* picture = PictureOf(dialogType);
    if (!picture)
        log::Warn("DialogGUI '{}': dialog type {} has no picture in the template; none is shown", title,
                  static_cast<int>(dialogType));
    ShowOnly(picture);
    // Comes after the Show calls, because only active buttons are placed.
    ArrangeButtons({noButton.get(), laterButton.get(), yesButton.get()});
    SetLabel(titleLabel, title);
    SetLabel(descriptionLabel, description);
    FocusAnswers();
}

// Replaces the empty button list given in OnCreate, so it must run once the answers are chosen.
void DialogGUI::FocusAnswers() {
    // In reading order, as laid out: the focus starts on the left, which is the hangar's
    // START and the quit question's NO, so a pad's A or Return answers without a stick move.
    InitOkButtons({noButton, laterButton, yesButton});
    TakeFocus();
}

// Sets up the notification question with fixed texts and its own callbacks, in place of Init. It
// writes the yes and no labels again, so words from an earlier Init do not remain.
void DialogGUI::InitNotificationAsk() {
    Show(yesButton, true);
    Show(noButton, true);
    Show(laterButton, false);
    SetLabel(yesLabel, Localization::Localize("YES"));
    SetLabel(noLabel, Localization::Localize("NO"));
    ShowOnly(notificationImage.get());
    ArrangeButtons({noButton.get(), laterButton.get(), yesButton.get()});
    SetLabel(titleLabel, Localization::Localize("ASKNOTIF_TITLE"));
    const std::string message = Localization::Localize("ASKNOTIF_MESSAGE");
    SetLabel(descriptionLabel, message);
    log::Debug("{}", message);
    // Both answers clear askedForNotification and record the choice. Yes goes on to set up
    // notifications, while no saves the user.
    yesCallback = [] {
        User::askedForNotification = false;
        NotificationKeeper::SetUserWantsNotif(true);
        LocalNotification::InitNotification();
    };
    noCallback = [] {
        User::askedForNotification = false;
        NotificationKeeper::SetUserWantsNotif(false);
        User::Save();
    };
    laterCallback = nullptr;
    FocusAnswers();
}

// The layer keeps the notification question and ordinary dialogs apart, so the matching close call
// is picked by comparing objects. Without a layer nothing closes.
void DialogGUI::CloseSelf() {
    PopupLayer* popups = Popups();
    if (!popups) return;
    if (popups->NotificationGUI.get() == &gameObject()) popups->CloseNotificationGUI();
    else popups->CloseDialogGUI();
}

void DialogGUI::OnYes() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUITap();
    dClick yes = yesCallback;  // closing drops this dialog, and the caller may open the next one
    // Closed before the callback runs, so a dialog the callback opens is not the one closed here.
    CloseSelf();
    if (yes) yes();
    // Runs last, after the caller's action, and uses no member of this dialog.
    if (PopupLayer* popups = Popups(); popups && popups->outOfFuelGUI) popups->CloseOutOfFuelGUI();
}

void DialogGUI::OnNo() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUIBack();
    // Copied for the same reason as in OnYes: the member may be gone after CloseSelf.
    dClick no = noCallback;
    CloseSelf();
    if (no) no();
}

void DialogGUI::OnLater() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUIBack();
    // Here the callback runs while the dialog is still open, the reverse of the other two answers.
    if (laterCallback) laterCallback();
    CloseSelf();
}

void DialogGUI::RegisterType(TypeRegistry& types) {
    types.Add<DialogGUI>("DialogGUI")
        .Field("titleLabel", &DialogGUI::titleLabel)
        .Field("descriptionLabel", &DialogGUI::descriptionLabel)
        .Field("yesLabel", &DialogGUI::yesLabel)
        .Field("noLabel", &DialogGUI::noLabel)
        .Field("laterLabel", &DialogGUI::laterLabel)
        .Field("yesButton", &DialogGUI::yesButton)
        .Field("noButton", &DialogGUI::noButton)
        .Field("laterButton", &DialogGUI::laterButton)
        .Field("questionImage", &DialogGUI::questionImage)
        .Field("coinsImage", &DialogGUI::coinsImage)
        .Field("badHelicopterImage", &DialogGUI::badHelicopterImage)
        .Field("wrongHelicopterImage", &DialogGUI::wrongHelicopterImage)
        .Field("noWeaponsImage", &DialogGUI::noWeaponsImage)
        .Field("LockedImage", &DialogGUI::LockedImage)
        .Field("FuelImage", &DialogGUI::FuelImage)
        .Field("rateImage", &DialogGUI::rateImage)
        .Field("notificationImage", &DialogGUI::notificationImage);
}

}  // namespace sky
