/*
 * Runs the settings popup from opening to closing. OnEnable records the starting language and
 * clears mIsChange, the switches act at once and set that flag, and OnDisable uses both to decide
 * what to commit. The manual cloud save runs beside this: it writes the local file, sends the same
 * user data to the games service and reports through CloudSaveEnd when the answer comes.
 */
#include "game/ui/PopupUI_Setting.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/data/Globals.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/run/GameManager.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPGSMgr.h"
#include "game/services/ProductLinks.h"
#include "game/services/ShareManager.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/CharacterUI.h"
#include "game/ui/LocaleReplace.h"
#include "game/ui/ProjectileUI.h"
#include "game/ui/ShopUI.h"
#include "game/ui/SoundToggles.h"
#include "game/ui/UIManager.h"

using namespace engine;

void PopupUI_Setting::OnEnable() {
    mIsChange = false;
    if (dataSevePopUp) dataSevePopUp->SetActive(false);  // an answer from an earlier opening is stale
    SoundToggles::ShowMusic(imgMusic);
    SoundToggles::ShowEffects(imgSound);
    ShowLanguage();
    // Kept for OnDisable, which compares it with the language in force at closing.
    mIsOldLanguage = Globals::s_CurLanguage;
}

// Without a used switch nothing is written or searched.
void PopupUI_Setting::OnDisable() {
    if (!mIsChange) return;
    PlayerPrefs::Save();
    // Switching to the other language and back ends where it started, so the search through the
    // labels is skipped, though the preferences are still saved.
    if (Globals::s_CurLanguage == mIsOldLanguage) return;
    for (LocaleReplace* label : FindObjectsOfType<LocaleReplace>()) label->ReSet();
}

void PopupUI_Setting::OnClick_Music() {
    mIsChange = true;
    SoundToggles::ToggleMusic(imgMusic);
}

void PopupUI_Setting::Onclick_EFSound() {
    mIsChange = true;
    SoundToggles::ToggleEffects(imgSound);
}

// Only lists that are active at this moment are refreshed here; the translated labels wait until
// the popup closes.
void PopupUI_Setting::OnClick_Language() {
    mIsChange = true;
    Globals::ToggleLanguage();
    // The lists read their texts from the table when they refresh.
    if (auto* gm = GameManager::Instance()) {
        if (gm->characterUi && gm->characterUi->isActiveAndEnabled()) gm->characterUi->Refresh();
        if (gm->shopUI && gm->shopUI->isActiveAndEnabled()) gm->shopUI->Refresh();
        if (gm->projectileUI && gm->projectileUI->isActiveAndEnabled()) gm->projectileUI->Refresh();
    }
    ShowLanguage();
}

void PopupUI_Setting::ShowLanguage() {
    // Any language other than Korean shows the English picture.
    if (imgLanguage)
        imgLanguage->setSpriteName(Globals::s_CurLanguage == SystemLanguage::Korean ? "btn_popup_Ko"
                                                                                    : "btn_popup_En");
}

void PopupUI_Setting::OnClick_Achieve() {
    if (auto* games = GPGSMgr::Instance()) games->ShowAchievement();
}

void PopupUI_Setting::OnClick_Leaderboard() {
    if (auto* games = GPGSMgr::Instance()) games->ShowLeaderboard(GPGSIds::leaderboard_scorerank);
}

void PopupUI_Setting::OnClick_Review() {
    Application::OpenURL(ProductLinks::AppPage());
}

void PopupUI_Setting::MarketButton() {
    Application::OpenURL(ProductLinks::AppPage());
}

void PopupUI_Setting::MoreGameButton() {
    Application::OpenURL(ProductLinks::DeveloperPage());
}

void PopupUI_Setting::FaceBookButton() {
    Application::OpenURL(ProductLinks::SocialPage());
}

void PopupUI_Setting::HompageButton() {
    Application::OpenURL(ProductLinks::HomePage());
}

// The local file is written first, so the progress is kept on the device even when there is no
// games service or the upload fails.
void PopupUI_Setting::onClick_SaveData() {
    GLog::Log("Save To Cloud Data");
    auto* user = UserData::Instance();
    if (!user) return;
    user->SaveToFile();
    auto* games = GPGSMgr::Instance();
    if (!games) return;
    // The answer arrives later, when the popup may be gone; the reference then gives null and the
    // result is dropped.
    ObjectRef<PopupUI_Setting> self(this);
    games->SaveToCloud(user->SaveDataToBytes(), [self](bool ok) {
        if (PopupUI_Setting* popup = self.get()) popup->CloudSaveEnd(ok);
    });
}

void PopupUI_Setting::CloudSaveEnd(bool isSuccess) {
    // Without a network the disconnected popup takes the place of the result message, whatever
    // isSuccess says.
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        if (auto* gm = GameManager::Instance()) gm->DisconnectedPopup();
        return;
    }
    if (dataSavePopUpText)
        dataSavePopUpText->setText(
            TableDataMgr::_DatText.GetText(isSuccess ? "Data_Save_Success" : "Data_Save_Failure"));
    if (dataSevePopUp) dataSevePopUp->SetActive(true);
}

void PopupUI_Setting::OnClick_DataSaveClose() {
    if (dataSevePopUp) dataSevePopUp->SetActive(false);
}

void PopupUI_Setting::ShareButton() {
    if (auto* share = ShareManager::Instance()) share->OnShareSimpleText();
}

void PopupUI_Setting::OnClick_Close() {
    if (auto* ui = UIManager::Instance()) ui->DeActiveUI(eUI_Category::PopupUI_Setting, &gameObject());
}
