/*
 * Shows the player's gold, gems and best score, opens the screens behind the bottom buttons and
 * offers free gems for a rewarded ad. Refresh writes the balances and passes the request on to the
 * list screens. The ad offer runs from OnClick_Ads to CB_Ads, which pays the gems, stores the time
 * and restarts the coroutine that keeps the ad button locked. Both the payment and the countdown
 * read the lock from AdsLockRemaining, so they agree on when it ends.
 */
#include "game/ui/MainUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GUtil.h"
#include "game/data/Globals.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/run/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/Cooldown.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/UIManager.h"

namespace {

constexpr std::int64_t kAdsLockSeconds = 60;
// The lock in ticks, the unit AdsLockRemaining returns, so that ShowAdsLock can cap the time it
// displays.
constexpr std::int64_t kAdsLockTicks = kAdsLockSeconds * engine::Ticks::kPerSecond;

// Takes a pointer to the member, so the field is read only after the manager is known to exist.
// Without a manager the result is null, which RefreshScreen skips.
engine::GameObject* Screen(engine::GameObject* UIManager::*field) {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->*field : nullptr;
}

// Sends "Refresh" to the list screen's behaviours; a screen not built yet is skipped.
void RefreshScreen(engine::GameObject* screen) {
    if (screen) screen->SendMessage("Refresh");
}

}  // namespace

void MainUI::Awake() {
    // The best score's caption is a text-table entry set by code: it follows a language switch as the
    // translated labels do.
    Globals::languages.emplace_back(this);
}

void MainUI::ReSet() {
    auto* user = UserData::Instance();
    if (BestScore && user)
        BestScore->setText(TableDataMgr::_DatText.GetText("Best_Scroe") + " " +
                           std::to_string(user->mBestScore));
}

void MainUI::OnEnable() {
    Refresh();
    // The button is already the selected one, so without the force flag ButtonScale would return
    // and leave its size unset.
    ButtonScale(eCurSelectBtn, true);
    RestartAdsCheck();
}

void MainUI::Refresh() {
    Refresh_Gold();
    RefreshBadge();
    auto* user = UserData::Instance();
    if (!user) return;
    if (TextGem) TextGem->setText(NumberFormat::Grouped(user->mGem));
    ReSet();
}

// Kept apart from Refresh so that a change of gold alone, as after gold x2 on the game-over
// screen, does not refresh every list screen.
void MainUI::Refresh_Gold() {
    if (!TextGold) return;
    auto* user = UserData::Instance();
    if (!user) return;
    TextGold->setText(NumberFormat::Grouped(user->mGold));
}

// No badge is worked out here: the collection screens switch their own menu badges while they
// refresh, because they know the cost of the next upgrade.
void MainUI::RefreshBadge() {
    RefreshScreen(Screen(&UIManager::UI_Projectile));
    RefreshScreen(Screen(&UIManager::UI_Character));
    RefreshScreen(Screen(&UIManager::UI_Shop));
}

void MainUI::GetGold() {
    if (goldGetAni) goldGetAni->Play("coinGetTextAni");
}

void MainUI::PlayUIScreen() {
    if (Top_Left) Top_Left->gameObject().SetActive(false);
    if (Bottom) Bottom->gameObject().SetActive(false);
}

void MainUI::OnClick_Setting() {
    if (auto* ui = UIManager::Instance()) ui->UIOnOff(eUI_Category::PopupUI_Setting, ui->PopupUI_Setting);
}

void MainUI::OnClick_Player() {
    if (auto* ui = UIManager::Instance()) ui->UIOnOff(eUI_Category::UI_Character, ui->UI_Character);
    ButtonScale(eBottomBtn::Character, false);
}

void MainUI::OnClick_Egg() {
    if (auto* ui = UIManager::Instance()) ui->UIOnOff(eUI_Category::UI_Projectile, ui->UI_Projectile);
    ButtonScale(eBottomBtn::Egg, false);
}

void MainUI::OnClick_Home() {
    if (auto* ui = UIManager::Instance()) ui->UIOnOff(eUI_Category::None);
    ButtonScale(eBottomBtn::Home, false);
}

void MainUI::OnClick_Shop() {
    // The shop is for the home screen only, never in a run.
    auto* gm = GameManager::Instance();
    // A missing manager or panel counts as not being on the home screen, and the selected button
    // then stays as it was.
    if (!gm || !gm->startPanel || !gm->startPanel->activeSelf()) return;
    if (auto* ui = UIManager::Instance()) ui->UIOnOff(eUI_Category::UI_Shop, ui->UI_Shop);
    ButtonScale(eBottomBtn::Shop, false);
}

void MainUI::OnClick_Ads_PopUp() {
    if (adsPopup) adsPopup->SetActive(true);
}

void MainUI::OnClick_Ads_PopUp_Close() {
    if (adsPopup) adsPopup->SetActive(false);
}

void MainUI::OnClick_Ads() {
    // The reward may come after this menu is gone (the scene loaded again while the ad played): the
    // menu of the scene then pays it, so a watched ad is never lost and nothing dangles.
    engine::ObjectRef<MainUI> self(this);
    if (auto* ads = AdsManager::Instance())
        ads->ShowRewarded(
            [self] {
                MainUI* menu = self.get();
                if (!menu && UIManager::Instance()) menu = UIManager::Instance()->mainUI;
                if (menu)
                    menu->CB_Ads();
                else
                    GLog::Log("[MainUI] the free-gems reward came with no menu to pay it");
            },
            AdsManager::main_reward);
    else
        GLog::Log("[MainUI] no advertising manager: the free gems cannot be offered");
    // The popup closes at once and does not wait for the reward, which arrives later through the
    // callback.
    if (adsPopup) adsPopup->SetActive(false);
}

// With the last ad 45 seconds ago this returns 15 seconds in ticks, and from 60 seconds on it
// returns 0. NotAfter may also rewrite sLastWatchingAds when it lies in the future.
std::int64_t MainUI::AdsLockRemaining() {
    const std::int64_t now = engine::Application::utcNowTicks();
    const std::int64_t end = Cooldown::End(Cooldown::NotAfter(sLastWatchingAds, now), kAdsLockSeconds);
    return end > now ? end - now : 0;
}

void MainUI::CB_Ads() {
    // The offer pays once per lock: a reward reported twice, or one arriving while the lock that the
    // last reward started still runs, gives nothing.
    if (AdsLockRemaining() > 0) {
        GLog::Log("[MainUI] A free-gems reward arrived while the offer is locked: ignored");
        return;
    }
    if (auto* user = UserData::Instance()) user->AddGem(kFreeGems);
    if (auto* ui = UIManager::Instance(); ui && ui->mainUI) ui->mainUI->Refresh();
    // Has to come before RestartAdsCheck: with the old time the coroutine would find no lock and
    // enable the button again.
    sLastWatchingAds = engine::Application::utcNowTicks();
    if (auto* user = UserData::Instance()) user->SaveToFile();
    RestartAdsCheck();
}

void MainUI::RestartAdsCheck() {
    // The earlier countdown is stopped first, so two loops do not write to the same label and
    // button.
    if (checkAds_) StopCoroutine(checkAds_);
    checkAds_ = StartCoroutine(Co_CheckAdsBtn());
}

engine::Routine MainUI::Co_CheckAdsBtn() {
    engine::Button* ads = mBottomBtn[static_cast<size_t>(eBottomBtn::Ads)];
    if (ads) ads->setInteractable(false);
    // The remaining time is measured again before each pass. When no lock is running the body is
    // skipped, and the button is enabled without a wait.
    for (std::int64_t remain; (remain = AdsLockRemaining()) > 0;) {
        ShowAdsLock(remain);
        co_await engine::WaitForSeconds(1);
    }
    ShowAdsLock(0);
    if (ads) ads->setInteractable(true);
}

void MainUI::ShowAdsLock(std::int64_t remainTicks) {
    const bool locked = remainTicks > 0;
    if (adsCountdown) {
        // Never more than the lock itself, whatever the clock did meanwhile.
        if (locked)
            adsCountdown->setText(
                GUtil::RemainTimeToString(GUtil::TimeSpan(std::min(remainTicks, kAdsLockTicks))));
        adsCountdown->gameObject().SetActive(locked);
    }
    if (adsCaption) adsCaption->SetActive(!locked);
}

void MainUI::ButtonScale(eBottomBtn selectBtn, bool applyForce) {
    if (selectBtn == eCurSelectBtn && !applyForce) return;
    auto at = [this](eBottomBtn b) -> engine::Button* {
        const auto i = static_cast<size_t>(b);
        return i < mBottomBtn.size() ? mBottomBtn[i] : nullptr;
    };
    // The old button shrinks before the new one grows. In a forced call both can be the same
    // button, and this order leaves it at 1.2 instead of 0.8.
    if (engine::Button* old = at(eCurSelectBtn)) old->transform().setLocalScale({0.8f, 0.8f, 1.f});
    if (engine::Button* now = at(selectBtn)) now->transform().setLocalScale({1.2f, 1.2f, 1.f});
    eCurSelectBtn = selectBtn;
}
