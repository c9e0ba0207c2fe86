// Not a check: pictures of the home screen (and its free-gems offer and notices) in both languages, on
// the default window and on a tall phone with a notch and a home bar, for people to look at after a
// change to the look. Run with --gtest_also_run_disabled_tests --gtest_filter=*Lookbook*; the PNGs go
// to $SKORBIT_LOOK_DIR (default /tmp/skorbit_look).
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "Lookbook.h"
#include "engine/platform/SystemLanguage.h"
#include "game/data/UserData.h"
#include "game/ui/MainUI.h"
#include "game/ui/UIManager.h"

using namespace engine;
using lookbook::Dir;

namespace {

TEST(DISABLED_Lookbook, Home) {
    const std::string dir = Dir();
    for (const lookbook::Screen& screen : {lookbook::kWindow, lookbook::kTallPhone}) {
        for (SystemLanguage lang : {SystemLanguage::Korean, SystemLanguage::English}) {
            const std::string tag = std::to_string(screen.width) + "x" + std::to_string(screen.height) + "_" +
                                    (lang == SystemLanguage::Korean ? "ko" : "en");
            GameHarness h(lookbook::DrawOn(screen));
            lookbook::Place(h, screen, lang);
            h.Boot();
            auto* user = UserData::Instance();
            user->mGold = 12480;
            user->mGem = 350;
            user->mBestScore = 2764;
            MainUI* menu = UIManager::Instance()->mainUI;
            menu->Refresh();
            h.Run(0.8f);
            h.Save(dir + "20_home_" + tag + ".png");

            menu->SendMessage("OnClick_Ads_PopUp");
            h.Run(0.4f);
            h.Save(dir + "21_free_gems_" + tag + ".png");
            menu->SendMessage("OnClick_Ads_PopUp_Close");

            // Just after a reward: the free-gems button is locked for a minute.
            MainUI::sLastWatchingAds = h.platform.utcNowTicks();
            menu->gameObject().SetActive(false);
            menu->gameObject().SetActive(true);
            UIManager::Instance()->noAdsPopUp->SetActive(true);
            h.Run(0.6f);
            h.Save(dir + "22_locked_and_no_ads_" + tag + ".png");
            MainUI::sLastWatchingAds = 0;

            UIManager::Instance()->loadingPopUp->SetActive(true);
            h.Run(0.3f);
            h.Save(dir + "23_loading_" + tag + ".png");
        }
    }
}

}  // namespace
