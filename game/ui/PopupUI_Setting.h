#pragma once

#include "engine/core/Cloneable.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AtlasImage;

// The settings popup of the main menu: music, effect sounds and language (Korean / English), the
// games-services achievements and leaderboard, a manual cloud save with its result, sharing, and links
// to the app's store page (as review and as market), the maker's other apps, social page and home page.
//
// The switches act at once; what they change is committed when the popup closes: one save of the
// preferences if any switch was used, and one re-set of the translated labels if the language differs
// from the one it opened with.
class PopupUI_Setting : public engine::Cloneable<PopupUI_Setting> {
public:
    AtlasImage* imgMusic = nullptr;
    AtlasImage* imgSound = nullptr;
    AtlasImage* imgLanguage = nullptr;
    AtlasImage* imgAchieve = nullptr;
    AtlasImage* imgRanking = nullptr;
    AtlasImage* imgReview = nullptr;
    bool mIsChange = false;
    engine::SystemLanguage mIsOldLanguage = engine::SystemLanguage::Unknown;
    engine::GameObject* dataSevePopUp = nullptr;  // the cloud-save result message
    engine::Text* dataSavePopUpText = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void OnClick_Music();
    void Onclick_EFSound();
    void OnClick_Language();
    void OnClick_Achieve();
    void OnClick_Leaderboard();
    void OnClick_Review();
    void MarketButton();
    void MoreGameButton();
    void FaceBookButton();
    void HompageButton();
    void onClick_SaveData();
    void CloudSaveEnd(bool isSuccess);
    void ShareButton();
    void OnClick_Close();
    // Hides the cloud-save result message.
    void OnClick_DataSaveClose();

    SK_METHODS(PopupUI_Setting, OnClick_Music, Onclick_EFSound, OnClick_Language, OnClick_Achieve,
               OnClick_Leaderboard, OnClick_Review, MarketButton, MoreGameButton, FaceBookButton,
               HompageButton, onClick_SaveData, ShareButton, OnClick_Close, OnClick_DataSaveClose)

private:
    void ShowLanguage();
};
