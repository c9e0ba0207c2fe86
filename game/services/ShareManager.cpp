/*
 * Shares the store link and shows a short notice when no share sheet opened. A press starts a
 * coroutine that waits for the end of the frame, shares, and passes the outcome to ShowNotice,
 * which starts a second coroutine to hide the notice again.
 */
#include "game/services/ShareManager.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/data/TableDataMgr.h"
#include "game/run/GLog.h"
#include "game/services/ProductLinks.h"

using namespace engine;

ShareManager* ShareManager::instance = nullptr;

ShareManager* ShareManager::Instance() {
    return instance;
}

void ShareManager::Awake() {
    instance = this;
}

void ShareManager::OnDestroy() {
    // A newer manager may already have taken over the pointer, and destroying the older one must
    // not clear it.
    if (instance == this) instance = nullptr;
}

void ShareManager::OnShareSimpleText() {
    StartCoroutine(Co_ShareSimpleText());
}

ShareRequest ShareManager::SimpleText() {
    ShareRequest request;
    request.subject = "Skorbit!!";
    request.title = "Skorbit!!";
    request.text = ProductLinks::AppPage();
    request.chooserTitle = "Share Via";
    request.mimeType = "text/*";
    return request;
}

Routine ShareManager::Co_ShareSimpleText() {
    co_await EndOfFrame();
    const ShareOutcome outcome = Application::Share(SimpleText());
    ShowNotice(outcome);
}

void ShareManager::ShowNotice(ShareOutcome outcome) {
    if (outcome == ShareOutcome::ChooserOpened) return;  // the device's own sheet is the answer
    if (outcome == ShareOutcome::Unavailable)
        GLog::Log("[ShareManager] Nothing to share with on this device");
    if (!notice) return;
    // The text is optional: without it the notice still appears with whatever it already shows.
    if (noticeText)
        noticeText->setText(TableDataMgr::_DatText.GetText(
            outcome == ShareOutcome::CopiedToClipboard ? "Share_Copied" : "Share_Unavailable"));
    // Without this the earlier timer would hide the new notice too soon: with 2.5 seconds, a
    // notice at 0 s and another at 2 s, the second would vanish at 2.5 s instead of 4.5 s.
    if (noticeRoutine_) StopCoroutine(noticeRoutine_);
    notice->SetActive(false);  // off and on again restarts its animation
    notice->SetActive(true);
    noticeRoutine_ = StartCoroutine(Co_Notice());
}

Routine ShareManager::Co_Notice() {
    co_await WaitForSecondsRealtime(noticeSeconds);
    if (notice) notice->SetActive(false);
    // Clears the handle so the next ShowNotice does not try to stop a routine that has ended.
    noticeRoutine_ = {};
}
