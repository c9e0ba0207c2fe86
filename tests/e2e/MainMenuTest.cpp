// The home screen of the real main scene: the tabs with their scales and the screens they open, the
// shop kept out of a run, the top bar's numbers, the click sound, and the free-gems button's lock.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Globals.h"
#include "game/data/SaveImageCodec.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/MainUI.h"
#include "game/ui/UIManager.h"
#include "tests/game/FakeAdsSdk.h"

using namespace engine;
using Tab = MainUI::eBottomBtn;

namespace {

constexpr std::int64_t kSecond = 10'000'000;

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<GameHarness>();
        h->Boot();
        ui = UIManager::Instance();
        ASSERT_TRUE(ui && ui->mainUI);
        menu = ui->mainUI;
        // Screens the scene does not build yet get plain stand-ins, so the tabs have something to open.
        GameObject* screens = h->Find("Canvas/Screens");
        GameObject* popups = h->Find("Canvas/Popups");
        ASSERT_TRUE(screens && popups);
        StandIn(ui->UI_Character, "UI_Character", screens);
        StandIn(ui->UI_Projectile, "UI_Projectile", screens);
        StandIn(ui->UI_Shop, "UI_Shop", screens);
        StandIn(ui->PopupUI_Setting, "PopupUI_Setting", popups);
    }
    void TearDown() override {
        h.reset();
        AdsSdk::Install(nullptr);
    }

    // The ad manager on the fake SDK, as the boot starts it.
    void StartAds() {
        AdsSdk::Install(&sdk);
        AdsManager::CreateKept()->Init();
        h->Tick();
    }

    static int SavedGems() {
        std::ifstream in(UserData::FilePath(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        SaveImage image;
        SaveImageCodec::Decode(bytes, image);
        return image.mGem;
    }

    static void StandIn(GameObject*& field, const char* name, GameObject* parent) {
        if (field) return;
        field = GameObject::Create(name);
        field->transform().SetParent(&parent->transform(), false);
        field->SetActive(false);
    }

    Button* TabButton(Tab t) const { return menu->mBottomBtn[static_cast<size_t>(t)]; }
    float Scale(Tab t) const { return TabButton(t)->transform().localScale().x; }
    // Taps like a finger, then gives the screen a moment as a person would.
    void Tap(GameObject* go) {
        h->Tap(go);
        h->Run(0.3f);
    }
    void TapTab(Tab t) { Tap(&TabButton(t)->gameObject()); }
    bool Open(GameObject* go) const { return go && go->activeSelf(); }

    FakeAdsSdk sdk;  // outlives the engine, whose manager holds its handlers
    std::unique_ptr<GameHarness> h;
    UIManager* ui = nullptr;
    MainUI* menu = nullptr;
};

TEST_F(MainMenuTest, TabsOpenTheirScreensAndScaleTheSelectedOne) {
    EXPECT_FLOAT_EQ(Scale(Tab::Home), 1.2f) << "Home is selected at the start";
    for (Tab t : {Tab::Character, Tab::Egg, Tab::Shop, Tab::Ads}) EXPECT_FLOAT_EQ(Scale(t), 0.8f);

    TapTab(Tab::Character);
    TapTab(Tab::Egg);
    EXPECT_FALSE(Open(ui->UI_Character));
    EXPECT_TRUE(Open(ui->UI_Projectile));
    EXPECT_FLOAT_EQ(Scale(Tab::Egg), 1.2f);
    EXPECT_FLOAT_EQ(Scale(Tab::Character), 0.8f);
    EXPECT_FLOAT_EQ(Scale(Tab::Home), 0.8f);

    // A second tap on the open tab keeps it open.
    TapTab(Tab::Egg);
    EXPECT_TRUE(Open(ui->UI_Projectile));
    EXPECT_FLOAT_EQ(Scale(Tab::Egg), 1.2f);

    // Settings is a popup over the open screen, a toggle, and leaves the tab selection alone.
    GameObject* setting = h->Find("Canvas/Menu/MainUI/Top_Left/Setting");
    ASSERT_TRUE(setting);
    Tap(setting);
    EXPECT_TRUE(Open(ui->PopupUI_Setting));
    EXPECT_TRUE(Open(ui->UI_Projectile));
    EXPECT_FLOAT_EQ(Scale(Tab::Egg), 1.2f);

    // Home closes everything, popups too.
    menu->SendMessage("OnClick_Home");
    h->Tick();
    EXPECT_FALSE(Open(ui->PopupUI_Setting));
    EXPECT_FALSE(Open(ui->UI_Projectile));
    EXPECT_FLOAT_EQ(Scale(Tab::Home), 1.2f);
    EXPECT_FLOAT_EQ(Scale(Tab::Egg), 0.8f);

    TapTab(Tab::Shop);
    EXPECT_TRUE(Open(ui->UI_Shop));
    EXPECT_FLOAT_EQ(Scale(Tab::Shop), 1.2f);
}

TEST_F(MainMenuTest, SettingsTappedTwiceOpensAndCloses) {
    GameObject* setting = h->Find("Canvas/Menu/MainUI/Top_Left/Setting");
    ASSERT_TRUE(setting);
    Tap(setting);
    EXPECT_TRUE(Open(ui->PopupUI_Setting));
    // The stand-in popup has no controls of its own, so the second request comes as the button's.
    menu->SendMessage("OnClick_Setting");
    EXPECT_FALSE(Open(ui->PopupUI_Setting));
}

TEST_F(MainMenuTest, TheShopStaysShutDuringARun) {
    TapTab(Tab::Character);
    // The character screen covers the start panel, so the run starts as its control would start it.
    h->gm().StartButton();
    h->Run(0.3f);
    ASSERT_FALSE(h->gm().startPanel->activeSelf());
    EXPECT_FALSE(h->Find("Canvas/Menu/MainUI/Bottom")->activeSelf()) << "run mode hides the tabs";
    EXPECT_TRUE(h->Find("Canvas/Menu/MainUI/Top")->activeSelf()) << "the gold stays";

    menu->SendMessage("OnClick_Shop");
    EXPECT_FALSE(Open(ui->UI_Shop));
    EXPECT_FLOAT_EQ(Scale(Tab::Shop), 0.8f);
    EXPECT_FLOAT_EQ(Scale(Tab::Character), 1.2f);
}

TEST_F(MainMenuTest, TopBarShowsGroupedCurrenciesAndThePlainBestScore) {
    auto* user = UserData::Instance();
    user->mGold = 1234567;
    user->mGem = 12000;
    user->mBestScore = 98765;
    menu->Refresh();
    EXPECT_EQ(menu->TextGold->text(), "1,234,567");
    EXPECT_EQ(menu->TextGem->text(), "12,000");
    EXPECT_EQ(menu->BestScore->text(), TableDataMgr::_DatText.GetText("Best_Scroe") + " 98765");
    user->mGold = 999;
    menu->Refresh_Gold();
    EXPECT_EQ(menu->TextGold->text(), "999");
}

TEST_F(MainMenuTest, ALanguageSwitchTranslatesTheBestScoreCaptionAndTheTabs) {
    UserData::Instance()->mBestScore = 120;
    menu->Refresh();
    auto* tab = h->Find("Canvas/Menu/MainUI/Bottom/Character/Label")->GetComponent<Text>();
    const SystemLanguage before = Globals::s_CurLanguage;
    Globals::ToggleLanguage();
    const std::string caption = TableDataMgr::_DatText.GetText("Best_Scroe");
    EXPECT_EQ(menu->BestScore->text(), caption + " 120");
    EXPECT_EQ(tab->text(), TableDataMgr::_DatText.GetText("Tab_Character"));
    Globals::ToggleLanguage();
    EXPECT_EQ(Globals::s_CurLanguage == SystemLanguage::Korean, before == SystemLanguage::Korean);
    EXPECT_NE(menu->BestScore->text(), caption + " 120");
}

TEST_F(MainMenuTest, ClicksSoundOnlyOnInteractableButtons) {
    AudioSource* click = AudioManager::Instance()->buttonClickSound;
    ASSERT_TRUE(click);
    const int before = click->playCount();
    TapTab(Tab::Character);
    EXPECT_EQ(click->playCount(), before + 1);

    TabButton(Tab::Ads)->setInteractable(false);
    TapTab(Tab::Ads);
    EXPECT_EQ(click->playCount(), before + 1) << "a disabled button is silent";
    EXPECT_FALSE(Open(menu->adsPopup)) << "and does nothing";
}

TEST_F(MainMenuTest, FreeGemsButtonStaysLockedForAMinuteOfScaledTime) {
    Button* ads = TabButton(Tab::Ads);
    EXPECT_TRUE(ads->interactable()) << "a fresh process has no lock";

    h->platform.clockFollowsTicks = true;
    const std::int64_t now = h->platform.utcNowTicks();
    MainUI::sLastWatchingAds = now - 20 * kSecond;  // a reward twenty seconds ago
    menu->gameObject().SetActive(false);
    menu->gameObject().SetActive(true);  // enabling re-runs the check at once
    EXPECT_FALSE(ads->interactable());

    // Paused, the once-a-second check does not run: the lock outlasts the minute.
    Time::setTimeScale(0.f);
    h->Run(45.f);
    EXPECT_FALSE(ads->interactable());
    Time::setTimeScale(1.f);
    h->Run(1.1f);
    EXPECT_TRUE(ads->interactable()) << "the first check after the minute lifts it";

    // A restart (the time back to 0) lifts any lock in the same frame.
    MainUI::sLastWatchingAds = h->platform.utcNowTicks();
    menu->gameObject().SetActive(false);
    menu->gameObject().SetActive(true);
    EXPECT_FALSE(ads->interactable());
    MainUI::sLastWatchingAds = 0;
    menu->gameObject().SetActive(false);
    menu->gameObject().SetActive(true);
    EXPECT_TRUE(ads->interactable());
}

// While it rests, the greyed free-gems tab tells how long: the time left stands where its caption was.
TEST_F(MainMenuTest, TheRestingFreeGemsTabCountsDown) {
    ASSERT_TRUE(menu->adsCaption && menu->adsCountdown);
    EXPECT_TRUE(menu->adsCaption->activeInHierarchy());
    EXPECT_FALSE(menu->adsCountdown->gameObject().activeInHierarchy());

    h->platform.clockFollowsTicks = true;
    MainUI::sLastWatchingAds = h->platform.utcNowTicks() - 20 * kSecond;  // a reward twenty seconds ago
    menu->gameObject().SetActive(false);
    menu->gameObject().SetActive(true);
    EXPECT_FALSE(menu->adsCaption->activeInHierarchy());
    ASSERT_TRUE(menu->adsCountdown->gameObject().activeInHierarchy());
    EXPECT_EQ(menu->adsCountdown->text(), "00:40");
    h->Run(10.f);
    EXPECT_EQ(menu->adsCountdown->text(), "00:30");
    h->Run(31.f);
    EXPECT_TRUE(TabButton(Tab::Ads)->interactable());
    EXPECT_TRUE(menu->adsCaption->activeInHierarchy());
    EXPECT_FALSE(menu->adsCountdown->gameObject().activeInHierarchy());
}

TEST_F(MainMenuTest, FreeGemsOfferOpensAndCloses) {
    TapTab(Tab::Ads);
    ASSERT_TRUE(Open(menu->adsPopup));
    EXPECT_FLOAT_EQ(Scale(Tab::Home), 1.2f) << "the offer is no tab";
    Tap(h->Find("Canvas/Popups/adsPopup/Panel/Ads_PopUp_Close"));
    EXPECT_FALSE(Open(menu->adsPopup));
}

TEST_F(MainMenuTest, AWatchedAdPaysFiveGemsSavesThemAndLocksTheButtonForAMinute) {
    StartAds();
    auto* user = UserData::Instance();
    const int gems = user->mGem;
    h->platform.clockFollowsTicks = true;

    TapTab(Tab::Ads);
    Tap(h->Find("Canvas/Popups/adsPopup/Panel/Ads"));
    EXPECT_FALSE(Open(menu->adsPopup)) << "the offer closes at once";
    ASSERT_TRUE(h->RunUntil([&] { return user->mGem != gems; }, 5.f)) << "no reward came";
    EXPECT_EQ(sdk.rewardedShows, std::vector<std::string>{AdsManager::main_reward});
    EXPECT_EQ(user->mGem, gems + 5);
    EXPECT_EQ(SavedGems(), gems + 5) << "the reward is saved at once";
    EXPECT_EQ(menu->TextGem->text(), std::to_string(gems + 5));
    EXPECT_FALSE(TabButton(Tab::Ads)->interactable());

    h->Run(58.f);
    EXPECT_FALSE(TabButton(Tab::Ads)->interactable());
    h->Run(3.f);  // the check runs once a second, so the first one at or after the minute lifts it
    EXPECT_TRUE(TabButton(Tab::Ads)->interactable());
}

TEST_F(MainMenuTest, NoAdMeansNoGemsAndTheNotice) {
    sdk.load = FakeAdsSdk::Load::Fail;
    StartAds();
    auto* user = UserData::Instance();
    const int gems = user->mGem;
    TapTab(Tab::Ads);
    Tap(h->Find("Canvas/Popups/adsPopup/Panel/Ads"));
    ASSERT_TRUE(h->RunUntil([&] { return Open(ui->noAdsPopUp); }, 10.f));
    EXPECT_FALSE(Open(ui->loadingPopUp));
    EXPECT_EQ(user->mGem, gems);
    EXPECT_TRUE(TabButton(Tab::Ads)->interactable());
    // The notice fades out and hides itself.
    EXPECT_TRUE(h->RunUntil([&] { return !Open(ui->noAdsPopUp); }, 5.f));
}

TEST(MainMenuLayout, TopBarAndTabsStayInsideTheSafeAreaOfATallPhone) {
    GameHarness::Options o;
    o.width = 1080;
    o.height = 2340;
    GameHarness h(o);
    const Rect safe{0, 80, 1080, 2180};  // a notch above, a home bar below
    h.platform.setSafeArea(safe);
    h.Boot();
    h.Tick();
    MainUI* menu = UIManager::Instance()->mainUI;
    std::vector<GameObject*> parts{&menu->TextGold->transform().parent()->gameObject(),
                                   &menu->TextGem->transform().parent()->gameObject(),
                                   &menu->BestScore->transform().parent()->gameObject(),
                                   h.Find("Canvas/Menu/MainUI/Top_Left/Setting")};
    for (Button* b : menu->mBottomBtn) parts.push_back(&b->gameObject());
    for (GameObject* part : parts) {
        ASSERT_TRUE(part);
        auto* rt = part->GetComponent<RectTransform>();
        const Rect r = rt->canvasRect();
        const float s = rt->canvasScale();
        const float bottom = r.y * s + o.height * 0.5f, top = r.yMax() * s + o.height * 0.5f;
        EXPECT_GE(bottom, safe.y - 0.5f) << part->name() << " reaches into the home bar";
        EXPECT_LE(top, safe.yMax() + 0.5f) << part->name() << " reaches into the notch";
    }
}

// The tab bar at both window sizes: whichever tab is selected (raised to 1.2), every tab lies inside
// the screen's safe area and clear of its neighbours, and the version text clear of the tabs.
struct ScreenCase {
    int width, height;
    Rect safe;
};

class MainMenuFit : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(MainMenuFit, EverySelectedTabFitsBesideItsNeighbours) {
    const ScreenCase c = GetParam();
    GameHarness::Options o;
    o.width = c.width;
    o.height = c.height;
    GameHarness h(o);
    h.platform.setSafeArea(c.safe);
    h.Boot();
    h.Run(0.5f);
    MainUI* menu = UIManager::Instance()->mainUI;
    auto screenRect = [&](GameObject* go) {
        auto* rt = go->GetComponent<RectTransform>();
        const Rect r = rt->canvasRect();
        const float s = rt->canvasScale();
        return Rect{r.x * s + o.width * 0.5f, r.y * s + o.height * 0.5f, r.width * s, r.height * s};
    };
    GameObject* version = h.Find("Canvas/StartPanel/Safe/VersionText");
    ASSERT_TRUE(version);
    for (Tab selected : {Tab::Character, Tab::Egg, Tab::Shop, Tab::Home}) {
        h.Tap(&menu->mBottomBtn[static_cast<size_t>(selected)]->gameObject());
        h.Run(0.3f);
        ASSERT_FLOAT_EQ(menu->mBottomBtn[static_cast<size_t>(selected)]->transform().localScale().x, 1.2f);
        float previousRight = c.safe.x;
        for (Button* b : menu->mBottomBtn) {
            const Rect r = screenRect(&b->gameObject());
            const std::string what = b->gameObject().name() + " with " +
                                     menu->mBottomBtn[static_cast<size_t>(selected)]->gameObject().name() +
                                     " selected";
            EXPECT_GE(r.x, previousRight + 0.5f) << what << " touches the screen's edge or its neighbour";
            EXPECT_LE(r.xMax(), c.safe.xMax() - 0.5f) << what << " pokes past the right edge";
            previousRight = r.xMax();
        }
    }
    // At home the version sits in the corner above the tabs.
    const Rect v = screenRect(version);
    EXPECT_GE(v.x, c.safe.x);
    EXPECT_LE(v.xMax(), c.safe.xMax());
    for (Button* b : menu->mBottomBtn)
        EXPECT_GE(v.y, screenRect(&b->gameObject()).yMax())
            << "the version text lies over " << b->gameObject().name();
}

INSTANTIATE_TEST_SUITE_P(Windows, MainMenuFit,
                         ::testing::Values(ScreenCase{540, 960, {0, 0, 540, 960}},
                                           // a notch above, a home bar below
                                           ScreenCase{1080, 2340, {0, 80, 1080, 2180}}));

}  // namespace
