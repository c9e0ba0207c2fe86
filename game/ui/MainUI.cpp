#include "game/ui/MainUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/ui/CharacterUI.h"
#include "game/ui/ProjectileUI.h"
#include "game/ui/UIManager.h"

namespace {

// "{0:#,0}": grouped thousands, no decimals.
std::string Grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

void MainUI::OnEnable() {
    Refresh();
}

void MainUI::Refresh() {
    Refresh_Gold();
    RefreshBadge();
    auto* user = UserData::Instance();
    if (!user) return;
    if (TextGem) TextGem->setText(Grouped(user->mGem));
    if (BestScore)
        BestScore->setText(TableDataMgr::_DatText.GetText("Best_Scroe") + " " +
                           std::to_string(user->mBestScore));
}

void MainUI::RefreshBadge() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (ui->UI_Projectile)
        if (auto* screen = ui->UI_Projectile->GetComponent<ProjectileUI>()) screen->Refresh();
    if (ui->UI_Character)
        if (auto* screen = ui->UI_Character->GetComponent<CharacterUI>()) screen->Refresh();
}

void MainUI::Refresh_Gold() {
    if (!TextGold) return;
    auto* user = UserData::Instance();
    if (!user) return;
    TextGold->setText(Grouped(user->mGold));
}

void MainUI::GetGold() {
    if (goldGetAni) goldGetAni->Play("coinGetTextAni");
}

void MainUI::PlayUIScreen() {
    if (Top_Left) Top_Left->gameObject().SetActive(false);
    if (Bottom) Bottom->gameObject().SetActive(false);
}
