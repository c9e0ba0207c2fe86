// Not a check: pictures of the shop, the confirm popup, the store's purchase sheet and what a purchase
// comes to, the revive and game-over screens, the settings and pause popups and their notices, in English and
// Korean, for people to look at after a change to the look. Run with --gtest_also_run_disabled_tests
// --gtest_filter=*Lookbook*; the PNGs go to $SKORBIT_LOOK_DIR (default /tmp/skorbit_look).
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "Lookbook.h"
#include "engine/platform/Ticks.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "game/run/Spawner.h"
#include "game/services/GPGSMgr.h"
#include "game/services/StoreManager.h"
#include "game/services/desktop/DesktopGamesSdk.h"
#include "game/services/desktop/DesktopStoreSdk.h"
#include "game/services/desktop/ServiceQueue.h"
#include "game/services/desktop/StoreSheet.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/PopupUI_Confirm.h"
#include "game/ui/PopupUI_Setting.h"
#include "game/ui/ReviveUI.h"
#include "game/ui/UIManager.h"

using namespace engine;
using lookbook::Dir;

namespace {

struct Language {
    SystemLanguage language;
    const char* tag;
};
const Language kLanguages[] = {{SystemLanguage::English, "en"}, {SystemLanguage::Korean, "ko"}};

class Screens {
public:
    // The executable's default window, or a tall phone with a notch above and a home bar below.
    Screens(const Language& lang, bool tall) : tag_(std::string(tall ? "tall_" : "") + lang.tag) {
        // The desktop store sells the gem packs and the pass; its answers come when Pump says.
        StoreSdk::Install(&store);
        const lookbook::Screen& screen = tall ? lookbook::kTallPhone : lookbook::kWindow;
        GameHarness::Options o = lookbook::DrawOn(screen);
        o.seed = 11;
        o.ads = true;
        h = std::make_unique<GameHarness>(o);
        lookbook::Place(*h, screen, lang.language);
        h->platform.setUtcNow(Ticks::FromDate(2024, 5, 1, 12));
        h->Boot();
        Pump(0.5f);
        h->Run(0.5f);
    }
    ~Screens() {
        h.reset();
        StoreSdk::Install(nullptr);
    }
    // The store's answers due within the next seconds (real time), with the frames they lead to.
    void Pump(float seconds) {
        for (float t = 0.f; t < seconds; t += 0.1f) {
            clock += 0.1;
            queue.Pump(++frame, clock);
            h->Run(0.1f);
        }
    }
    void Shot(const std::string& name) {
        h->Run(0.45f);  // animations settle, the input guard passes
        h->Save(Dir() + "30_" + name + "_" + tag_ + ".png");
    }
    UIManager& ui() const { return *UIManager::Instance(); }
    UserData& user() const { return *UserData::Instance(); }

    ServiceQueue queue;
    DesktopGamesSdk games{queue, std::string("local")};
    DesktopStoreSdk store{queue, DesktopStoreSdk::Mode::Ok, games};
    std::uint64_t frame = 0;
    double clock = 0;
    std::unique_ptr<GameHarness> h;

private:
    std::string tag_;
};

void ShopPictures(bool tall) {
    for (const Language& lang : kLanguages) {
        Screens s(lang, tall);
        s.user().mGem = 95;
        s.user().mGold = 12500;
        // The ad entry watched 100 seconds ago, so its slot counts down.
        s.user().mLastWatchingFreeAds = s.h->platform.utcNowTicks() - 100 * Ticks::kPerSecond;
        s.ui().mainUI->Refresh();
        s.h->Tap(s.h->Find("Canvas/Menu/MainUI/Bottom/Shop"));
        s.Shot("shop_top");
        GameObject* list = s.h->Find("Canvas/Screens/UI_Shop/Safe/Area/List");
        list->GetComponent<ScrollRect>()->setVerticalNormalizedPosition(0.f);
        s.Shot("shop_end");
        // The ad entry ready again, with its badge on the slot and the tab.
        s.user().mLastWatchingFreeAds = 0;
        list->GetComponent<ScrollRect>()->setVerticalNormalizedPosition(1.f);
        s.ui().mainUI->Refresh();
        s.Shot("shop_ad_ready");

        // The confirm popup for each kind of cost; a gold cost is not in the shipped table, so one entry
        // is made one for the picture.
        for (auto& record : TableDataMgr::_DatShop.mArrayData)
            if (record->key == 4003) record->cost_type = 1, record->cost_qty = 15000;
        s.ui().mainUI->Refresh();
        const std::pair<int, const char*> entries[] = {{4001, "confirm_gems"},
                                                       {4003, "confirm_gold_short"},
                                                       {3001, "confirm_ad"},
                                                       {3003, "confirm_store"},
                                                       {5001, "confirm_noads"}};
        for (const auto& [key, name] : entries) {
            s.ui().UIOnOff(eUI_Category::PopupUI_Confirm, s.ui().PopupUI_Confirm);
            for (auto& record : TableDataMgr::_DatShop.mArrayData)
                if (record->key == key)
                    s.ui().PopupUI_Confirm->GetComponent<PopupUI_Confirm>()->SetData(*record,
                                                                                     eUI_Category::UI_Shop);
            s.Shot(name);
            s.ui().DeActiveUI(eUI_Category::PopupUI_Confirm, s.ui().PopupUI_Confirm);
        }
    }
}

// A gem pack through the store: its sheet, the payment under way, and what the popup says after a
// pending, a declined and an offline purchase.
void StorePictures(bool tall) {
    for (const Language& lang : kLanguages) {
        Screens s(lang, tall);
        s.h->Tap(s.h->Find("Canvas/Menu/MainUI/Bottom/Shop"));
        auto* confirm = s.ui().PopupUI_Confirm->GetComponent<PopupUI_Confirm>();
        auto open = [&](int key) {
            s.ui().UIOnOff(eUI_Category::PopupUI_Confirm, s.ui().PopupUI_Confirm);
            confirm->SetData(*TableDataMgr::_DatShop.GetData(key), eUI_Category::UI_Shop);
        };
        open(3003);
        confirm->OnClick_Purchase();
        s.Shot("store_sheet");
        StoreSheet::Current()->Buy();
        s.Shot("store_processing");
        s.Pump(2.f);
        s.Shot("store_bought");

        s.store.SetMode(DesktopStoreSdk::Mode::Pending);
        open(3004);
        confirm->OnClick_Purchase();
        StoreSheet::Current()->Buy();
        s.Pump(2.f);
        s.Shot("store_pending");
        s.ui().DeActiveUI(eUI_Category::PopupUI_Confirm, s.ui().PopupUI_Confirm);

        s.store.SetMode(DesktopStoreSdk::Mode::Fail);
        open(3002);
        confirm->OnClick_Purchase();
        StoreSheet::Current()->Buy();
        s.Pump(2.f);
        s.Shot("store_failed");
        s.ui().DeActiveUI(eUI_Category::PopupUI_Confirm, s.ui().PopupUI_Confirm);

        // Offline: the store cannot be reached when the popup tries it again.
        s.h->platform.setInternetReachability(NetworkReachability::NotReachable);
        StoreManager::Instance()->OnApplicationPause(false);
        s.store.EndConnection();
        s.Pump(0.3f);
        open(3002);
        s.Pump(0.5f);
        s.Shot("store_offline");
    }
}

void ResultPictures(bool tall) {
    for (const Language& lang : kLanguages) {
        Screens s(lang, tall);
        s.user().mGem = 25;
        s.user().mBestScore = 420;
        GameManager& gm = s.h->gm();
        s.h->Tap(gm.startPanel);
        s.h->RunUntil([&] { return gm.playerMovement->isActiveAndEnabled(); }, 8.f);
        s.h->Run(2.f);
        auto die = [&](int score) {
            gm.spawner->CancelInvoke();
            ScoreManager::Instance()->score = score;
            gm.EndPanelActivation();
        };
        die(389);
        s.Shot("revive_first");
        s.ui().UI_Revive->GetComponent<ReviveUI>()->ReviveFree();
        s.h->Run(2.5f);
        die(512);
        s.Shot("revive_second");
        s.user().mGem = 9;
        s.ui().UI_Revive->SetActive(false);
        s.ui().UI_Revive->SetActive(true);
        s.Shot("revive_no_gems");
        ScoreManager::Instance()->token = 37;
        s.ui().UI_Revive->GetComponent<ReviveUI>()->Next();
        s.Shot("game_over_record");
        s.ui().UI_GameOver->GetComponent<GameOverUI>()->OnClick_Gold2x();
        s.Shot("game_over_gold2x");

        s.ui().UI_GameOver->GetComponent<GameOverUI>()->OnClick_Replay();
        s.h->Run(4.f);  // the intro's closing half and the "go" effect start the new run
        die(133);
        s.ui().UI_Revive->GetComponent<ReviveUI>()->Next();
        s.Shot("game_over_plain");
        s.ui().UI_GameOver->GetComponent<GameOverUI>()->ShareButton();
        s.Shot("share_notice");
    }
}

void PopupPictures(bool tall) {
    for (const Language& lang : kLanguages) {
        Screens s(lang, tall);
        s.h->Tap(s.h->Find("Canvas/Menu/MainUI/Top_Left/Setting"));
        s.Shot("settings");
        auto* setting = s.ui().PopupUI_Setting->GetComponent<PopupUI_Setting>();
        setting->CloudSaveEnd(true);
        s.Shot("settings_cloud_saved");
        setting->OnClick_DataSaveClose();
        setting->CloudSaveEnd(false);
        s.Shot("settings_cloud_failed");
        setting->OnClick_DataSaveClose();
        s.h->platform.setInternetReachability(NetworkReachability::NotReachable);
        setting->CloudSaveEnd(false);
        s.Shot("settings_disconnected");
        s.h->platform.setInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        setting->OnClick_Close();

        GameManager& gm = s.h->gm();
        s.h->Tap(gm.startPanel);
        s.h->RunUntil([&] { return gm.playerMovement->isActiveAndEnabled(); }, 8.f);
        s.h->Run(2.f);
        gm.PauseButton();
        s.Shot("pause");
    }
}

TEST(DISABLED_Lookbook, Shop) {
    ShopPictures(false);
}
TEST(DISABLED_Lookbook, ShopTall) {
    ShopPictures(true);
}
TEST(DISABLED_Lookbook, Store) {
    StorePictures(false);
}
TEST(DISABLED_Lookbook, StoreTall) {
    StorePictures(true);
}
TEST(DISABLED_Lookbook, Results) {
    ResultPictures(false);
}
TEST(DISABLED_Lookbook, ResultsTall) {
    ResultPictures(true);
}
TEST(DISABLED_Lookbook, SettingsAndPause) {
    PopupPictures(false);
}
TEST(DISABLED_Lookbook, SettingsAndPauseTall) {
    PopupPictures(true);
}

}  // namespace
