/*
 * Lets a finished run go on, for a rewarded ad or for gems, or sends the player to the game over.
 * Both revives check Offering first, call GameManager, take the screen off UIManager's list and
 * only then raise the static counters. The gem path pays and saves before it revives; the ad path
 * waits for a reward callback, which may arrive when the offer is gone.
 */
#include "game/ui/ReviveUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/run/GameManager.h"
#include "game/run/ScoreManager.h"
#include "game/services/AdsManager.h"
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

// Closing the screen takes it off UIManager's list, so after one successful revive this turns
// false and a repeated tap or reward goes no further. A missing manager also counts as no offer.
bool ReviveUI::Offering() {
    auto* ui = UIManager::Instance();
    auto* gm = GameManager::Instance();
    return ui && ui->IsActiveUI(eUI_Category::UI_Revive) && gm && gm->gameIsOver;
}

void ReviveUI::ReviveFree() {
    auto* ads = AdsManager::Instance();
    if (!ads) {
        GLog::Log("[ReviveUI] No advertising manager: no revive for an ad");
        return;
    }
    // The ad can outlast this screen; the reference then yields null and the reward does nothing.
    engine::ObjectRef<ReviveUI> self(this);
    ads->ShowRewarded(
        [self] {
            if (ReviveUI* screen = self.get()) screen->CB_Ads();
        },
        AdsManager::continue_reward);
}

void ReviveUI::CB_Ads() {
    // The ad revive is the first revive of a run only.
    if (!Offering() || mReviveCount > 0) {
        GLog::Log("[ReviveUI] An ad's reward arrived with no revive on offer: ignored");
        return;
    }
    if (auto* gm = GameManager::Instance()) gm->Revive();
    if (auto* ui = UIManager::Instance()) ui->DeActiveUI(eUI_Category::UI_Revive, ui->UI_Revive);
    IncreaseRevive();
}

void ReviveUI::ReviveGem() {
    auto* user = UserData::Instance();
    if (!user || !Offering()) return;
    if (user->mGem < mConsumeGem) {
        GLog::Log("[ReviveUI] Not enough gems for a revive: " + std::to_string(user->mGem) + " < " +
                  std::to_string(mConsumeGem));
        return;
    }
    user->AddGem(-mConsumeGem);
    user->SaveToFile();
    if (auto* ui = UIManager::Instance(); ui && ui->mainUI) ui->mainUI->Refresh();
    if (auto* gm = GameManager::Instance()) gm->Revive();
    if (auto* ui = UIManager::Instance()) ui->DeActiveUI(eUI_Category::UI_Revive, ui->UI_Revive);
    IncreaseRevive();
}

// Either kind of revive raises the price: after an ad revive the gem button asks 20, not 10. It
// runs last because ReviveGem charges mConsumeGem as it stands.
void ReviveUI::IncreaseRevive() {
    mReviveCount += 1;
    mConsumeGem += 10;
}

void ReviveUI::Next() {
    if (auto* user = UserData::Instance()) user->SaveToFile();
    if (auto* ui = UIManager::Instance()) ui->UIOnOff(eUI_Category::UI_GameOver, ui->UI_GameOver);
}
