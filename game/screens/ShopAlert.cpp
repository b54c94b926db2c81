/*
 * Chooses the wording of a shop alert and passes it to the platform, or opens a dialog when coins
 * are lacking. Show gets its string from Text, which checks the language on each call, so a
 * language change counts from the next alert. AskForCoins takes its texts from Localization
 * instead and shows them through the popup layer.
 */
#include "game/screens/ShopAlert.h"

#include "game/localisation/LanguageToolManager.h"
#include "game/localisation/Localization.h"
#include "game/platform/AD.h"
#include "game/platform/AdShow.h"
#include "game/platform/AdvertisingSystem.h"
#include "game/root/CGame.h"
#include "game/screens/DialogGUI.h"
#include "game/screens/PopupLayer.h"

namespace sky {

namespace {

// The channel tool decides where it runs; elsewhere the language of the texts does, so a
// player reading Chinese never gets the English alert.
bool ReadsChinese() {
    // Once the channel tool is loaded its answer is final, even if Localization is set to another
    // language.
    if (LanguageToolManager::isLoad) return LanguageToolManager::mLanguage == LanguageToolManager::LanguageTool::Chinese;
    if (!Localization::Instance) return false;
    const Language::eLanguage id = Localization::Instance->CurrentLanguageId();
    return id == Language::eLanguage::SimplifiedChinese || id == Language::eLanguage::TraditionalChinese;
}

}  // namespace

std::string ShopAlert::Text(eAlert alert) {
    const bool zh = ReadsChinese();
    switch (alert) {
        case eAlert::RefuelOverflow: return zh ? "无法购买，汽油会溢出" : "Unable to buy, gasoline will overflow";
        case eAlert::ShopOverflow: return zh ? "无法购买,汽油会溢出" : "Unable to buy, gasoline will overflow";
        case eAlert::NotEnoughCoins: return zh ? "金币不够" : "Insufficient gold coins";
        case eAlert::VideoCoins: return zh ? "恭喜！获得5000金币" : "congratulations! Get 5000 gold coins";
    }
    // Reached only by a value outside the four enumerators.
    return {};
}

void ShopAlert::Show(eAlert alert) { AdvertisingSystem::Control(AD::Alert, Text(alert)); }

void ShopAlert::AskForCoins() {
    auto* popups = dynamic_cast<PopupLayer*>(CGame::popupLayer.get());
    if (!popups) return;
    popups->ShowDialogGUI(
        Localization::Localize("INSUFFICIENT_FUNDS_TITLE"), Localization::Localize("INSUFFICIENT_FUNDS_DESCRIPTION"),
        [] {
            // The layer is looked up afresh on the click, as it may have gone since the dialog
            // opened.
            if (auto* p = dynamic_cast<PopupLayer*>(CGame::popupLayer.get())) p->ShowShopPopupGUI();
        },
        [] { AdShow::AdOther(); }, Localization::Localize("SHOP"), Localization::Localize("back"),
        static_cast<int>(DialogGUI::eDialogType::coins));
}

}  // namespace sky
