// The revive and game-over screens through the real main scene: what each revive costs and when it is
// offered, the new best score, doubled gold, the interstitial rhythm, and what reaches the save file.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreensFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/run/Spawner.h"
#include "game/services/GPGSIds.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/ReviveUI.h"

using namespace engine;

namespace {

// The helpers go through the game's own entry points and then let a frame pass, so a check sees
// the screens after the change was taken in. The usual chain is Play, Die, then a revive or Next.
class ResultScreensTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Boot();
    }

    // A run in play with this score and token count.
    void Play(int score = 120, int tokens = 0) {
        // GameStart zeroes score and token, so both are written only after it and its first frame;
        // set earlier, they would be lost.
        gm().GameStart();
        Frame();
        // With its scheduled calls cancelled the spawner sends no further rows, which could
        // otherwise end the run before the test does.
        if (auto* spawner = gm().spawner) spawner->CancelInvoke();
        ScoreManager::Instance()->score = score;
        ScoreManager::Instance()->token = tokens;
    }
    // Which screen this opens depends on the revives already used: the offer after the first two
    // deaths of a run, the game over after the third.
    void Die() {
        gm().EndPanelActivation();
        Frame();
    }
    // Both accessors look the component up on each call and dereference it unchecked, so they need
    // a booted scene and a fresh call after a scene reload.
    ReviveUI& revive() const { return *ui().UI_Revive->GetComponent<ReviveUI>(); }
    GameOverUI& over() const { return *ui().UI_GameOver->GetComponent<GameOverUI>(); }
    bool ReviveOpen() const { return ui().IsActiveUI(eUI_Category::UI_Revive); }
    bool GameOverOpen() const { return ui().UI_GameOver->activeSelf(); }
    // A death and no thanks to the revive: the record is saved, then the game over opens.
    void GameOver(int score, int tokens = 0) {
        // Next is called without checking that the offer is open, so this helper is for a run that
        // still has a revive left.
        Play(score, tokens);
        Die();
        revive().Next();
        Frame();
    }
    void Replay() {
        over().OnClick_Replay();
        Frame();
    }
    // In these rectangles y is the bottom edge and yMax() the top, with y growing upwards: the gap
    // between two stacked items is the upper one's y minus the lower one's yMax().
    Rect CanvasRect(const std::string& path) const {
        return Find(path)->GetComponent<RectTransform>()->canvasRect();
    }
};

TEST_F(ResultScreensTest, TheFirstReviveIsForAnAdOrTenGemsTheSecondForTwentyGemsOnly) {
    // Thirty gems cover the second revive at 20 and leave 10. Had the first one wrongly charged
    // its 10 as well, the balance would give it away.
    user().mGem = 30;
    Play(150);
    Die();
    ASSERT_TRUE(ReviveOpen());
    EXPECT_TRUE(revive().btnFree->gameObject().activeSelf());
    EXPECT_EQ(revive().txtGem->text(), "10");
    EXPECT_EQ(revive().txtScore->text(), "150");
    Frame();
    // The gaps above the first offer and below the last one, which a hidden offer must not widen.
    const float scoreToOffer =
        CanvasRect("UI_Revive/Panel/Score").y - CanvasRect("UI_Revive/Panel/Offers/btnFree").yMax();
    const float offerToNext =
        CanvasRect("UI_Revive/Panel/Offers/btnGem").y - CanvasRect("UI_Revive/Panel/btnNext").yMax();
    Tap("UI_Revive/Panel/Offers/btnFree");
    Run(0.1f);
    EXPECT_FALSE(ReviveOpen());
    EXPECT_FALSE(gm().gameIsOver);
    EXPECT_EQ(user().mGem, 30) << "the ad paid";
    EXPECT_EQ(ads.rewardedShows, (std::vector<std::string>{AdsManager::continue_reward}));

    // Waits out the two seconds after a revive in which no row comes, so the next death falls in
    // ordinary play.
    Run(2.5f);
    Die();
    ASSERT_TRUE(ReviveOpen());
    EXPECT_FALSE(revive().btnFree->gameObject().activeSelf());
    // The price rises with the number of revives and not with gems spent: the first was paid by
    // the ad, yet this one already costs 20.
    EXPECT_EQ(revive().txtGem->text(), "20");
    EXPECT_TRUE(revive().btnGem->interactable());
    Frame();
    // Laid out again: the gem offer moves up under the score and the panel closes under it, no hole.
    EXPECT_NEAR(CanvasRect("UI_Revive/Panel/Score").y - CanvasRect("UI_Revive/Panel/Offers/btnGem").yMax(),
                scoreToOffer, 1.f);
    EXPECT_NEAR(CanvasRect("UI_Revive/Panel/Offers/btnGem").y - CanvasRect("UI_Revive/Panel/btnNext").yMax(),
                offerToNext, 1.f);
    Tap("UI_Revive/Panel/Offers/btnGem");
    EXPECT_EQ(user().mGem, 10);
    EXPECT_EQ(Saved().mGem, 10) << "gems spent on a revive are saved at once";

    Run(2.5f);
    // The third death skips the offer, so the game over is open here without a call to Next.
    Die();
    EXPECT_FALSE(ReviveOpen()) << "two revives a run";
    EXPECT_TRUE(GameOverOpen());
}

TEST_F(ResultScreensTest, AGemReviveNeedsTheFullCost) {
    struct Case {
        int gems;
        bool allowed;
    };
    // The two sides of the limit: 10 gems pay the price exactly and leave 0, while 9 are one short
    // and stay untouched.
    for (const Case c : {Case{10, true}, Case{9, false}}) {
        // The count and price are static and outlive a run. Without this reset the first case's
        // revive would make the next offer cost 20, and 9 gems would no longer test the edge.
        ReviveUI::InitRevive();
        user().mGem = c.gems;
        Play();
        Die();
        ASSERT_TRUE(ReviveOpen()) << c.gems;
        EXPECT_EQ(revive().btnGem->interactable(), c.allowed) << c.gems;
        EXPECT_TRUE(revive().btnGem->gameObject().activeSelf()) << "shown either way";
        revive().ReviveGem();  // also when a tap slips past the button
        Frame();
        EXPECT_EQ(user().mGem, c.allowed ? 0 : 9);
        EXPECT_EQ(ReviveOpen(), !c.allowed);
        // Only the refused case still shows the offer. After the paid revive the run is back in
        // play, and Replay is called directly although no game over has opened.
        if (ReviveOpen()) revive().Next();
        Frame();
        over().OnClick_Replay();
        Frame();
    }
}

TEST_F(ResultScreensTest, TwoGemTapsInOneFrameReviveAndPayOnce) {
    // A hundred gems could pay for both taps (10 + 20 would leave 70), so a balance of 90 shows
    // that the second was turned down for another reason than lack of gems.
    user().mGem = 100;
    Play();
    Die();
    revive().ReviveGem();
    revive().ReviveGem();
    Frame();
    EXPECT_EQ(user().mGem, 90);
    EXPECT_EQ(ReviveUI::mReviveCount, 1);
    EXPECT_EQ(ReviveUI::mConsumeGem, 20);
}

TEST_F(ResultScreensTest, AnAdRewardAfterTheOfferIsGoneRevivesNothing) {
    // Hold keeps the ad on screen until Close is called, which leaves time to pay with gems while
    // the ad's reward is still due.
    ads.show = FakeAdsSdk::Show::Hold;
    user().mGem = 10;
    Play();
    Die();
    revive().ReviveFree();
    Run(0.1f);
    revive().ReviveGem();  // the player paid with gems meanwhile
    Frame();
    ads.Close(AdsManager::continue_reward, true);
    Frame();
    // The gem revive counts as one; a late reward taken as well would make it two and use up the
    // run's last revive.
    EXPECT_EQ(ReviveUI::mReviveCount, 1);
    EXPECT_FALSE(gm().gameIsOver);
}

TEST_F(ResultScreensTest, GivingUpSavesAndOpensTheGameOver) {
    user().mGold = 321;
    Play();
    Die();
    Tap("UI_Revive/Panel/btnNext");
    EXPECT_FALSE(ReviveOpen());
    EXPECT_TRUE(GameOverOpen());
    EXPECT_EQ(Saved().mGold, 321);
}

TEST_F(ResultScreensTest, ANewBestIsStrictlyGreaterAndIsSavedPostedAndAnnounced) {
    // Signed in from the start, so the empty post list after the first run is due to the equal
    // score and not to a missing login.
    games.signedIn = true;
    user().mBestScore = 200;
    GameOver(200);
    EXPECT_FALSE(GameOverUI::newBestScore);
    EXPECT_FALSE(over().newIcon->activeSelf());
    EXPECT_TRUE(games.scores.empty());
    EXPECT_EQ(over().txtBestScore->text(), "BEST 200");
    Replay();

    // One point above the old best is the smallest score that counts as a record.
    GameOver(201);
    EXPECT_TRUE(GameOverUI::newBestScore);
    EXPECT_TRUE(over().newIcon->activeSelf());
    EXPECT_EQ(user().mBestScore, 201);
    EXPECT_EQ(Saved().mBestScore, 201) << "saved when it was set";
    using Posts = std::vector<std::pair<std::int64_t, std::string>>;
    EXPECT_EQ(games.scores, (Posts{{201, GPGSIds::leaderboard_scorerank}}));
    EXPECT_TRUE(log.Contains("Post LeaderBoard 201, True"));
    EXPECT_EQ(over().txtBestScore->text(), "BEST 201");
    EXPECT_EQ(over().txtScore->text(), "201");
    Replay();
    // The flag is static, so the next run would inherit it if hiding the screen did not clear it.
    EXPECT_FALSE(GameOverUI::newBestScore) << "cleared when the screen is hidden";
}

TEST_F(ResultScreensTest, ARunWithoutGoldIsNotOfferedGoldTwice) {
    user().mGold = 500;
    GameOver(300, 0);
    EXPECT_FALSE(over().btnGold2x->gameObject().activeSelf()) << "an ad for nothing is no offer";
    EXPECT_FALSE(over().goldDoubled->activeSelf());
    // The offer's band is not left empty: it says why there is no offer.
    ASSERT_TRUE(over().noGold->activeInHierarchy());
    // The label is read only after activeInHierarchy() has shown that its parents are active too,
    // which activeSelf() alone would not tell.
    EXPECT_EQ(Find("UI_GameOver/Panel/NoGold/Label")->GetComponent<Text>()->text(), "No gold this run");
    EXPECT_EQ(over().txtGetGold->text(), "0");
    over().OnClick_Gold2x();  // a reward that arrives anyway adds nothing
    Run(0.1f);
    EXPECT_EQ(user().mGold, 500);
    Replay();
    // One token is the smallest gain that brings the offer back, the other side of the limit from
    // the run with none.
    GameOver(300, 1);
    EXPECT_TRUE(over().btnGold2x->gameObject().activeSelf()) << "a single token is worth doubling";
    EXPECT_FALSE(over().noGold->activeSelf());
    Replay();
}

TEST_F(ResultScreensTest, GoldTwiceForAnAdOnceAndExactAfterTheSecondRefresh) {
    games.signedIn = true;
    struct Case {
        int tokens;
        int shown;
    };
    // With 37 tokens the balance is 537 at the game over, 500 plus what the run paid; the bonus
    // adds 37 once more, giving 574, and the label goes from 37 to 74.
    for (const Case c : {Case{1, 2}, Case{37, 74}}) {
        GameOverUI::newBestScore = false;
        // Brings the best score back below 300, so each case sets a record. Left at 300 by the
        // first case, it would make the second run a tie, which posts nothing.
        user().mBestScore = 100;
        // Every token has already been paid out during the run.
        user().mGold = 500 + c.tokens;
        games.scores.clear();
        GameOver(300, c.tokens);
        ASSERT_TRUE(over().btnGold2x->gameObject().activeSelf()) << c.tokens;
        EXPECT_FALSE(over().goldDoubled->activeSelf()) << "a new run's game over offers the bonus again";
        EXPECT_EQ(over().txtGetGold->text(), std::to_string(c.tokens));
        // Both places are measured before the tap, while the offer is still laid out, to be
        // compared with what takes its place.
        const Rect offer = CanvasRect("UI_GameOver/Panel/btnGold2x");
        const Rect replay = CanvasRect("UI_GameOver/Panel/Replay");
        Tap("UI_GameOver/Panel/btnGold2x");
        Run(0.1f);
        EXPECT_EQ(user().mGold, 500 + 2 * c.tokens) << c.tokens;
        EXPECT_EQ(over().txtGetGold->text(), std::to_string(c.shown));
        EXPECT_FALSE(over().btnGold2x->gameObject().activeSelf());
        // The offer's place tells the bonus is taken; Replay has not moved under the finger.
        ASSERT_TRUE(over().goldDoubled->activeInHierarchy());
        EXPECT_EQ(Find("UI_GameOver/Panel/Gold2xDone/Label")->GetComponent<Text>()->text(), "Gold doubled!");
        const Rect done = CanvasRect("UI_GameOver/Panel/Gold2xDone");
        EXPECT_NEAR(done.center().y, offer.center().y, 1.f);
        EXPECT_EQ(CanvasRect("UI_GameOver/Panel/Replay").y, replay.y);
        EXPECT_EQ(Saved().mGold, 500 + 2 * c.tokens) << "the bonus is saved at once";
        // The refresh after the bonus posts again, but the record stays exact.
        EXPECT_EQ(user().mBestScore, 300);
        EXPECT_EQ(Saved().mBestScore, 300);
        // One post when the game over opens and one from the refresh after the bonus.
        EXPECT_EQ(games.scores.size(), 2u);
        // A second reward for the same run adds nothing.
        over().OnClick_Gold2x();
        Run(0.1f);
        EXPECT_EQ(user().mGold, 500 + 2 * c.tokens);
        Replay();
    }
}

TEST_F(ResultScreensTest, InterstitialsComeOnTheFirstGameOverAndEveryThirdUnlessAdsAreOff) {
    struct Case {
        const char* name;
        bool noAds;
        bool adsReady;
        // Each inner list is the whole history so far, as the fake's list is cleared only between
        // cases: the first ad comes at game over 1, the gameplay ad at 3, and nothing new at 2 and
        // 4.
        std::vector<std::vector<std::string>> shownAfter;  // interstitials shown after game overs 1..4
        int countAfter;
    };
    const std::string first = AdsManager::first_ad, play = AdsManager::gameplay;
    const Case cases[] = {
        {"ads ready", false, true, {{first}, {first}, {first, play}, {first, play}}, 1},
        {"no-ads flag", true, true, {{}, {}, {}, {}}, 0},
        {"ads never ready", false, false, {{}, {}, {}, {}}, 2},
    };
    for (const Case& c : cases) {
        // Both values are static and carry over from case to case, so each case has to begin with
        // no ad shown and a count of zero.
        GameOverUI::firstad = false;
        GameOverUI::sGameOverCount = 0;
        ads.interShows.clear();
        ads.load = c.adsReady ? FakeAdsSdk::Load::Ready : FakeAdsSdk::Load::Hold;
        // Ads made ready in an earlier case would still be showable, so holding back new loads is
        // not enough.
        if (!c.adsReady) ads.ready.clear();
        if (c.adsReady) {
            ads.CompleteLoad(first, true);
            ads.CompleteLoad(play, true);
        }
        user().mIsBuyNoAds = c.noAds;
        for (size_t n = 0; n < c.shownAfter.size(); ++n) {
            GameOver(10);
            Run(5.f);  // long enough for a show request to give up
            EXPECT_EQ(ads.interShows, c.shownAfter[n]) << c.name << ", game over " << n + 1;
            Replay();
        }
        EXPECT_EQ(GameOverUI::sGameOverCount, c.countAfter) << c.name;
        // The flag is set only once the first ad has really been shown; a failed try does not use
        // it up.
        EXPECT_EQ(GameOverUI::firstad, c.adsReady && !c.noAds) << c.name;
    }
}

TEST_F(ResultScreensTest, ScreenButtonsReachTheServicesAndTheShare) {
    GameOver(10);
    Tap("UI_GameOver/Panel/Achieve");
    Tap("UI_GameOver/Panel/Leaderboard");
    Tap("UI_GameOver/Panel/ShareButton");
    EXPECT_EQ(games.achievementsShown, 1);
    EXPECT_EQ(games.leaderboardsShown, 1);
    ASSERT_EQ(platform.shares.size(), 1u);
    EXPECT_EQ(platform.shares[0].subject, "Skorbit!!");
    Tap("UI_GameOver/Panel/Home");
    // A scene load takes two frames: the new scene is built at the end of one and starts in the
    // next.
    Frame();
    Frame();
    EXPECT_TRUE(gm().startPanel->activeSelf()) << "home reloads the scene to the start panel";
}

TEST_F(ResultScreensTest, HomeIsNeverWhereTheReviveScreensNoThanksWas) {
    // The first and last sizes share the 9:16 shape at different pixel counts; 1080 by 2340 is a
    // taller one, where the panels have more height to fill.
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{720, 1280}}) {
        platform.setScreen(w, h);
        Play();
        Die();
        Frame();
        const Rect noThanks = CanvasRect("UI_Revive/Panel/btnNext");
        revive().Next();
        Frame();
        Frame();
        const Rect home = CanvasRect("UI_GameOver/Panel/Home");
        // Two rectangles are apart if one lies wholly beyond the other on at least one axis. The
        // comparisons are strict, so touching edges count as an overlap, and a repeated tap on the
        // same spot cannot reach Home.
        const bool apart = home.xMax() < noThanks.x || home.x > noThanks.xMax() || home.yMax() < noThanks.y ||
                           home.y > noThanks.yMax();
        EXPECT_TRUE(apart) << w << "x" << h;
        Replay();
    }
}

}  // namespace
