// The Back key through the real main scene, as a phone's app answers it: it closes the popup in front,
// then takes a collection or shop screen back home; only the home screen and the run take it as the
// double press that quits.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "game/data/TableDataMgr.h"
#include "game/run/Spawner.h"
#include "game/ui/PopupUI_Confirm.h"
#include "game/ui/PopupUI_Purchase.h"

using namespace engine;

namespace {

class BackKeyTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Boot();
    }
    // The key is released and a frame run before returning, so two calls in a row count as two
    // separate presses.
    void Back() {
        platform.PressKey(KeyCode::Escape);
        Frame();
        platform.ReleaseKey(KeyCode::Escape);
        Frame();
    }
    bool Registered(eUI_Category id) const { return ui().IsActiveUI(id); }
    bool QuitArmed() const { return gm().escape && gm().escapePopUp->activeSelf(); }
    // A second press now would quit: the first one armed it, and the game is still there.
    void ExpectQuitArmedOnly() {
        EXPECT_TRUE(QuitArmed());
        // One more frame gives a quit that is raised late the chance to show.
        Frame();
        EXPECT_FALSE(engine->quitRequested());
    }
    // Flag and popup are checked apart, since negating QuitArmed() would accept one of them left
    // on.
    void ExpectNothingArmed() {
        EXPECT_FALSE(gm().escape);
        EXPECT_FALSE(gm().escapePopUp->activeSelf());
    }
    float TabScale(MainUI::eBottomBtn tab) const {
        // The tab's enum value is the index into the buttons, so both must keep the same order.
        // The selected tab is scaled to 1.2, the one left behind to 0.8.
        return ui().mainUI->mBottomBtn[static_cast<size_t>(tab)]->transform().localScale().x;
    }
};

TEST_F(BackKeyTest, ClosesTheSettingsPopupThenArmsTheQuitOnTheHomeScreen) {
    ui().mainUI->OnClick_Setting();
    Frame();
    ASSERT_TRUE(Registered(eUI_Category::PopupUI_Setting));
    Back();
    EXPECT_FALSE(Registered(eUI_Category::PopupUI_Setting));
    EXPECT_FALSE(ui().PopupUI_Setting->activeSelf());
    ExpectNothingArmed();
    Back();
    ExpectQuitArmedOnly();
    // This press has to come while the one before is still armed; after a pause it would only arm
    // the quit again.
    Back();
    Frame();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(BackKeyTest, ClosesAPopupBeforeTheScreenUnderItAndTheScreenGoesHome) {
    struct Case {
        const char* name;
        eUI_Category screen;
        eUI_Category popup;
        MainUI::eBottomBtn tab;
    };
    // Both cases run in one booted scene, so each has to end on the home screen, where the next
    // one starts.
    for (const Case& c : {Case{"purchase over a collection", eUI_Category::UI_Character,
                               eUI_Category::PopupUI_Purchase, MainUI::eBottomBtn::Character},
                          Case{"confirm over the shop", eUI_Category::UI_Shop, eUI_Category::PopupUI_Confirm,
                               MainUI::eBottomBtn::Shop}}) {
        SCOPED_TRACE(c.name);
        if (c.screen == eUI_Category::UI_Character) {
            ui().mainUI->OnClick_Player();
            ui().UIOnOff(c.popup, ui().PopupUI_Purchase);
            ui().PopupUI_Purchase->GetComponent<PopupUI_Purchase>()->SetData(
                TableDataMgr::_DatObject.GetData(2002), c.screen);
        } else {
            ui().mainUI->OnClick_Shop();
            ui().UIOnOff(c.popup, ui().PopupUI_Confirm);
            ui().PopupUI_Confirm->GetComponent<PopupUI_Confirm>()->SetData(
                *TableDataMgr::_DatShop.GetData(3001), c.screen);
        }
        Frame();
        ASSERT_TRUE(Registered(c.screen));
        ASSERT_TRUE(Registered(c.popup));
        EXPECT_FLOAT_EQ(TabScale(c.tab), 1.2f);

        Back();
        EXPECT_FALSE(Registered(c.popup));
        EXPECT_TRUE(Registered(c.screen));
        // A press that closed something must not count as the first half of the double press, or
        // the next Back would quit.
        ExpectNothingArmed();
        Back();
        EXPECT_FALSE(Registered(c.screen));
        EXPECT_FLOAT_EQ(TabScale(MainUI::eBottomBtn::Home), 1.2f) << "back home, as the Home tab goes";
        EXPECT_FLOAT_EQ(TabScale(c.tab), 0.8f);
        ExpectNothingArmed();
    }
    Back();
    ExpectQuitArmedOnly();
}

TEST_F(BackKeyTest, ClosesTheFreeGemsOffer) {
    ui().mainUI->OnClick_Ads_PopUp();
    Frame();
    Back();
    // The offer is checked through its own object, not through an id registered with the UI
    // manager.
    EXPECT_FALSE(ui().mainUI->adsPopup->activeSelf());
    ExpectNothingArmed();
}

TEST_F(BackKeyTest, TheRunAndItsScreensKeepTheDoublePress) {
    gm().GameStart();
    Frame();
    // Scheduled spawns are called off, so no new ones arrive while the test lets the run go on.
    if (auto* spawner = gm().spawner) spawner->CancelInvoke();
    Back();
    ExpectQuitArmedOnly();
    // An armed quit lapses by itself: after 1.2 s without a second press, both the flag and the
    // popup are off again.
    Run(1.2f);
    ExpectNothingArmed();

    gm().EndPanelActivation();  // the revive screen
    Frame();
    Back();
    ExpectQuitArmedOnly();
    EXPECT_TRUE(Registered(eUI_Category::UI_Revive)) << "Back does not give up the revive";
}

TEST_F(BackKeyTest, TheGameOverGoesHomeAsItsHomeButtonDoes) {
    gm().GameStart();
    Frame();
    if (auto* spawner = gm().spawner) spawner->CancelInvoke();
    // Set before the run ends, so that the game over has this score to keep.
    ScoreManager::Instance()->score = 4321;
    gm().EndPanelActivation();
    Frame();
    // Declining the revive is what leads from the death to the game over screen.
    ui().UI_Revive->GetComponent<ReviveUI>()->Next();
    Frame();
    ASSERT_TRUE(ui().UI_GameOver->activeSelf());
    // Kept only to compare addresses: once the scene has loaded again the old manager must not be
    // used through it.
    const GameManager* run = &gm();
    Back();
    Frame();
    EXPECT_NE(GameManager::Instance(), run) << "the scene loaded again";
    EXPECT_TRUE(gm().startPanel->activeSelf());
    // The time scale is global and outlives a scene, so loading again does not by itself bring it
    // back to 1.
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(Saved().mBestScore, 4321) << "the game over kept the best score";
    ExpectNothingArmed();
}

}  // namespace
