#include "game/ui/GameOverUI.h"

#include <string>

#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GUtil.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GameManager.h"
#include "game/run/ScoreManager.h"
#include "game/ui/UIManager.h"

void GameOverUI::OnEnable() {
    Refresh();
}

void GameOverUI::OnDisable() {
    newBestScore = false;
}

void GameOverUI::Refresh() {
    auto* score = ScoreManager::Instance();
    auto* user = UserData::Instance();
    const int32_t runScore = score ? score->score : 0;
    const int32_t runTokens = score ? score->token : 0;
    if (!newBestScore && user) newBestScore = runScore > user->mBestScore;
    if (newBestScore && user) {
        user->mBestScore = runScore;
        if (ani) ani->Play("bestScoreAnimation");
        GUtil::RecordAchieve(eAchieve_Type::Score, user->mBestScore);
    }
    if (newIcon) newIcon->SetActive(newBestScore);
    if (txtScore) txtScore->setText(std::to_string(runScore));
    if (txtBestScore)
        txtBestScore->setText(TableDataMgr::_DatText.GetText("Best_Scroe") + " " +
                              std::to_string(user ? user->mBestScore : 0));
    if (txtGetGold) txtGetGold->setText(std::to_string(runTokens));
    if (btnGold2x) btnGold2x->gameObject().SetActive(!sIsUsedGold2x);
}

void GameOverUI::OnClick_Home() {
    if (auto* ui = UIManager::Instance()) ui->UIOnOff(eUI_Category::None);
    if (auto* gm = GameManager::Instance()) gm->HomeButton();
}

void GameOverUI::OnClick_Replay() {
    if (auto* gm = GameManager::Instance()) gm->RePlay();
}
