#include "game/ui/ReviveUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/run/GameManager.h"
#include "game/run/ScoreManager.h"
#include "game/ui/MainUI.h"
#include "game/ui/UIManager.h"

void ReviveUI::OnEnable() {
    auto* score = ScoreManager::Instance();
    if (txtScore) txtScore->setText(std::to_string(score ? score->score : 0));
    if (btnFree) btnFree->gameObject().SetActive(mReviveCount <= 0);
    auto* user = UserData::Instance();
    if (btnGem) btnGem->setInteractable(user && user->mGem >= mConsumeGem);
    if (txtGem) txtGem->setText(std::to_string(mConsumeGem));
}

void ReviveUI::ReviveFree() {
    GLog::Log("[ReviveUI] No rewarded advertising yet: the free revive is granted at once");
    CB_Ads();
}

void ReviveUI::CB_Ads() {
    if (auto* gm = GameManager::Instance()) gm->Revive();
    if (auto* ui = UIManager::Instance()) ui->DeActiveUI(eUI_Category::UI_Revive, ui->UI_Revive);
    IncreaseRevive();
}

void ReviveUI::ReviveGem() {
    // The button is interactable only while the player can pay; that is the only balance guard.
    if (auto* user = UserData::Instance()) user->AddGem(-mConsumeGem);
    if (auto* ui = UIManager::Instance(); ui && ui->mainUI) ui->mainUI->Refresh();
    if (auto* gm = GameManager::Instance()) gm->Revive();
    if (auto* ui = UIManager::Instance()) ui->DeActiveUI(eUI_Category::UI_Revive, ui->UI_Revive);
    IncreaseRevive();
}

void ReviveUI::Next() {
    if (auto* user = UserData::Instance()) user->SaveToFile();
    if (auto* ui = UIManager::Instance()) ui->UIOnOff(eUI_Category::UI_GameOver, ui->UI_GameOver);
}
