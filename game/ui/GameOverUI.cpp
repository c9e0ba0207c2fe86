/*
 * Shows a finished run's score and gold, records a new best score and pays extra gold for a
 * rewarded ad. OnEnable counts the showing, fills the screen and then asks for interstitials; the
 * gold ad's reward comes back later through CB_Ads, which changes the token count and fills the
 * screen again. Refresh can therefore run twice in one showing, and the static flags newBestScore
 * and sIsUsedGold2x carry what it must remember in between.
 */
#include "game/ui/GameOverUI.h"

#include <limits>
#include <string>

#include "engine/core/ObjectRef.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GUtil.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/run/GameManager.h"
#include "game/run/ScoreManager.h"
#include "game/services/AdsManager.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPGSMgr.h"
#include "game/services/ShareManager.h"
#include "game/ui/MainUI.h"
#include "game/ui/UIManager.h"

namespace {

// Stops at the largest value instead of overflowing: 1073741823 still doubles to 2147483646, and
// one more gives 2147483647.
std::int32_t Doubled(std::int32_t v) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    return v > kMax / 2 ? kMax : v * 2;
}

}  // namespace

void GameOverUI::OnEnable() {
    ++mShowing;
    Refresh();
    ShowInterstitials();
}

void GameOverUI::OnDisable() {
    // Refresh does not turn a set flag off, so without this the next run would write its score
    // over the record even when it is lower.
    newBestScore = false;
}

void GameOverUI::ShowInterstitials() {
    auto* user = UserData::Instance();
    if (user && user->mIsBuyNoAds) return;
    auto* ads = AdsManager::Instance();
    if (!ads) return;
    if (!firstad) ads->ShowInter(AdsManager::first_ad, [] { firstad = true; });
    // The first two game overs raise the count to 2 and the third asks for the ad. The count
    // returns to 0 only in the callback, so until that comes each further game over asks again.
    if (sGameOverCount <= 1)
        ++sGameOverCount;
    else
        ads->ShowInter(AdsManager::gameplay, [] { sGameOverCount = 0; });
}

void GameOverUI::Refresh() {
    auto* score = ScoreManager::Instance();
    auto* user = UserData::Instance();
    const std::int32_t runScore = score ? score->score : 0;
    const std::int32_t runTokens = score ? score->token : 0;
    // Once the record is written, runScore is no longer greater than it. A flag already set is
    // kept, so the new-best icon stays on when gold x2 refreshes the screen.
    if (!newBestScore && user) newBestScore = runScore > user->mBestScore;
    if (newBestScore && user) {
        // Run again in the same showing (after gold x2) this writes the same value: the record stays
        // exact and is saved only when it changed.
        if (user->mBestScore != runScore) {
            user->mBestScore = runScore;
            user->SaveToFile();
        }
        if (auto* games = GPGSMgr::Instance())
            games->PostingLeaderboard(user->mBestScore, GPGSIds::leaderboard_scorerank,
                                      [best = user->mBestScore](bool ok) { CB_LeaderBoard(best, ok); });
        if (ani) ani->Play("bestScoreAnimation");
        GUtil::RecordAchieve(eAchieve_Type::Score, user->mBestScore);
    }
    if (newIcon) newIcon->SetActive(newBestScore);
    if (txtScore) txtScore->setText(std::to_string(runScore));
    if (txtBestScore)
        txtBestScore->setText(TableDataMgr::_DatText.GetText("Best_Scroe") + " " +
                              std::to_string(user ? user->mBestScore : 0));
    if (txtGetGold) txtGetGold->setText(std::to_string(runTokens));
    // The conditions of the offer, the doubled note and the no-gold note exclude each other and
    // leave no gap, so exactly one of them holds.
    if (btnGold2x) btnGold2x->gameObject().SetActive(OffersGold2x(runTokens));
    if (goldDoubled) goldDoubled->SetActive(sIsUsedGold2x);
    if (noGold) noGold->SetActive(!sIsUsedGold2x && runTokens <= 0);
}

bool GameOverUI::OffersGold2x(std::int32_t runTokens) {
    // Doubling nothing would be an ad for nothing: a run that earned no gold gets no offer.
    return !sIsUsedGold2x && runTokens > 0;
}

void GameOverUI::CB_LeaderBoard(std::int32_t score, bool success) {
    GLog::Log("Post LeaderBoard " + std::to_string(score) + ", " + (success ? "True" : "False"));
}

void GameOverUI::OnClick_Gold2x() {
    auto* ads = AdsManager::Instance();
    if (!ads) {
        GLog::Log("[GameOverUI] No advertising manager: no gold x2");
        return;
    }
    engine::ObjectRef<GameOverUI> self(this);
    ads->ShowRewarded(
        [self, showing = mShowing] {
            if (GameOverUI* screen = self.get()) screen->CB_Ads(showing);
        },
        AdsManager::gameover_reward);
}

void GameOverUI::CB_Ads(std::uint32_t showing) {
    if (!isActiveAndEnabled() || showing != mShowing) {
        GLog::Log("[GameOverUI] A gold x2 reward arrived after its game over was left: ignored");
        return;
    }
    if (sIsUsedGold2x) {
        GLog::Log("[GameOverUI] Gold x2 was already granted in this run: ignored");
        return;
    }
    auto* score = ScoreManager::Instance();
    auto* user = UserData::Instance();
    if (!score || !user) return;
    // Adds the count as it was before the doubling: for 40 tokens the player gets 40 more gold and
    // the screen then shows 80.
    user->AddGold(score->token);
    if (auto* ui = UIManager::Instance(); ui && ui->mainUI) ui->mainUI->Refresh_Gold();
    score->token = Doubled(score->token);
    // Set before Refresh, which reads it to take the offer away.
    sIsUsedGold2x = true;
    user->SaveToFile();
    Refresh();
}

void GameOverUI::OnClick_Home() {
    if (auto* ui = UIManager::Instance()) ui->UIOnOff(eUI_Category::None);
    if (auto* gm = GameManager::Instance()) gm->HomeButton();
}

void GameOverUI::OnClick_Replay() {
    if (auto* gm = GameManager::Instance()) gm->RePlay();
}

void GameOverUI::OnClick_Achieve() {
    if (auto* games = GPGSMgr::Instance()) games->ShowAchievement();
}

void GameOverUI::OnClick_Leaderboard() {
    if (auto* games = GPGSMgr::Instance()) games->ShowLeaderboard(GPGSIds::leaderboard_scorerank);
}

void GameOverUI::ShareButton() {
    if (auto* share = ShareManager::Instance()) share->OnShareSimpleText();
}
