/*
 * Passes taps on the pause popup to the run's game manager or to the shared sound switches. The
 * game manager is looked up at each tap, and without one the home, retry, play and close buttons
 * change nothing.
 */
#include "game/ui/PopupUI_Pause.h"

#include "game/run/GLog.h"
#include "game/run/GameManager.h"
#include "game/ui/SoundToggles.h"

void PopupUI_Pause::OnEnable() {
    mIsChange = false;
    SoundToggles::ShowMusic(imgMusic);
    SoundToggles::ShowEffects(imgSound);
}

void PopupUI_Pause::OnClick_Music() {
    mIsChange = true;
    SoundToggles::ToggleMusic(imgMusic);
}

void PopupUI_Pause::Onclick_EFSound() {
    mIsChange = true;
    SoundToggles::ToggleEffects(imgSound);
}

void PopupUI_Pause::OnClick_Home() {
    if (auto* gm = GameManager::Instance()) gm->HomeButton();
    GLog::Log("OnClick_Home");
}

void PopupUI_Pause::OnClick_Retry() {
    GLog::Log("OnClick");
    if (auto* gm = GameManager::Instance()) gm->RetryButton();
}

void PopupUI_Pause::OnClick_Play() {
    if (auto* gm = GameManager::Instance()) gm->ResumeButton();
    GLog::Log("OnClick_Play");
}

// Closing resumes the run just as the play button does, so the run is not left paused.
void PopupUI_Pause::OnClick_Close() {
    if (auto* gm = GameManager::Instance()) gm->ResumeButton();
}
