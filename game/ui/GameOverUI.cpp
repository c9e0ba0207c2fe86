#include "game/ui/GameOverUI.h"

#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"

void GameOverUI::OnClick_Home() {
    if (auto* ui = UIManager::Instance()) ui->UIOnOff(eUI_Category::None);
    if (auto* gm = GameManager::Instance()) gm->HomeButton();
}

void GameOverUI::OnClick_Replay() {
    if (auto* gm = GameManager::Instance()) gm->RePlay();
}
