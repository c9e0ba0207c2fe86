/*
 * Counts the run's points and tokens and passes changes on to the display, the user's gold and the
 * sounds. Once the run is over the counts stay fixed, though IncrementScore still plays its
 * animation and sound. The continuous score schedules its own next call, and the chain stops at
 * the first call after the run ends.
 */
#include "game/run/ScoreManager.h"

#include "engine/core/Saturating.h"
#include "engine/render/Animation.h"
#include "engine/ui/Text.h"
#include "game/data/UserData.h"
#include "game/run/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/MainUI.h"
#include "game/ui/UIManager.h"

namespace {

bool RunIsOver() {
    // Without a GameManager the run counts as still going.
    auto* gm = GameManager::Instance();
    return gm && gm->gameIsOver;
}

}  // namespace

void ScoreManager::Start() {
    if (scoreText) scoreTextAnim = scoreText->gameObject().GetComponent<engine::Animation>();
}

// Resets the counts only; the display keeps its old text until it is written again.
void ScoreManager::Init() {
    score = 0;
    token = 0;
}

void ScoreManager::SetEnable(bool isEnable) {
    if (scoreText) scoreText->setEnabled(isEnable);
}

void ScoreManager::IncrementScore(int value) {
    if (!RunIsOver()) {
        score = engine::Saturating::Add(score, value);  // a block's number can be any table or power value
        ShowScore();
    }
    if (scoreTextAnim) scoreTextAnim->Play();
    if (auto* audio = AudioManager::Instance()) audio->ScoreSound();
}

void ScoreManager::IncrementToken() {
    if (RunIsOver()) return;
    token += 1;
    // Paid before the gold display is refreshed.
    if (auto* user = UserData::Instance()) user->AddGold(1);
    if (auto* ui = UIManager::Instance(); ui && ui->mainUI) {
        ui->mainUI->Refresh_Gold();
        ui->mainUI->GetGold();
    }
    if (auto* audio = AudioManager::Instance()) audio->TokenSound();
}

void ScoreManager::IncrementScoreContinously() {
    if (RunIsOver()) return;
    // The first point comes at once, then one each second. A second call from outside would start
    // a second chain.
    Invoke("IncrementScoreContinously", 1.f);
    score = engine::Saturating::Add(score, 1);
    ShowScore();
}

void ScoreManager::SetScoreText(const std::string& text) {
    if (scoreText) scoreText->setText(text);
}

void ScoreManager::ShowScore() {
    SetScoreText(std::to_string(score));
}
