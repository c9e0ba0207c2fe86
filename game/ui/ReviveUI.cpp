#include "game/ui/ReviveUI.h"

#include "game/data/UserData.h"
#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"

void ReviveUI::Next() {
    if (auto* user = UserData::Instance()) user->SaveToFile();
    if (auto* ui = UIManager::Instance()) ui->UIOnOff(eUI_Category::UI_GameOver, ui->UI_GameOver);
}

void ReviveUI::ReviveFree() {
    if (auto* gm = GameManager::Instance()) gm->Revive();
    if (auto* ui = UIManager::Instance()) ui->DeActiveUI(eUI_Category::UI_Revive, ui->UI_Revive);
    IncreaseRevive();
}
