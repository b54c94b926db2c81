#pragma once
#include <string>

#include "core/Ref.h"
#include "game/screens/GUIPopup.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace sky {

class TypeRegistry;

// The general question of the popup layer: a title, a text, up to two answers and a picture;
// also the notification question.
class DialogGUI : public GUIPopup {
public:
    enum class eDialogType : int { none = 0, coins = 1, badhelicopter = 2, wronghelicopter = 3, noweaponsequipped = 4, Locked = 5, fuel = 6 };

    Ref<Text> titleLabel, descriptionLabel, yesLabel, noLabel, laterLabel;
    Ref<Button> yesButton, noButton, laterButton;
    Ref<GameObject> questionImage, coinsImage, badHelicopterImage, wrongHelicopterImage, noWeaponsImage, LockedImage,
        FuelImage, rateImage, notificationImage;

    dClick yesCallback, noCallback, laterCallback;

    using GUILayer::Init;
    // Texts come localised from the caller; an empty button string keeps the template's label.
    void Init(const std::string& title, const std::string& description, dClick yescallback, dClick nocallback,
              const std::string& yesButtonString, const std::string& noButtonString, eDialogType dialogType);
    void InitNotificationAsk();

    void OnYes();
    void OnNo();
    void OnLater();

    // The picture object a type shows; nullptr for a value without one.
    GameObject* PictureOf(eDialogType type) const;

    void OnCreate() override;
    void OnStart() override;

    static void RegisterType(TypeRegistry& types);

private:
    // Empties whichever popup-layer slot holds this dialog.
    void CloseSelf();
    void ShowOnly(GameObject* picture);
    void FocusAnswers();
};

}  // namespace sky
