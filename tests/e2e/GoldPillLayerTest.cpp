// The gold pill stays on the screen during a run; the revive and game-over screens and the pause popup
// dim it with the rest of the run, as they dim the playfield. Read from the real pixels of the frame.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/ui/Text.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "game/run/Spawner.h"
#include "game/ui/MainUI.h"
#include "game/ui/ReviveUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

TEST(GoldPillLayer, TheEndOfRunScreensAndThePauseDimThePill) {
    GameHarness::Options o;
    o.width = 540;
    o.height = 960;
    o.dpi = 160;
    o.seed = 11;
    o.draw = true;
    o.ads = true;  // the game over's interstitial comes and goes at once
    GameHarness h(o);
    h.Boot();
    GameManager& gm = h.gm();
    UIManager& ui = *UIManager::Instance();
    Transform* icon = ui.mainUI->TextGold->transform().parent()->Find("Icon");
    ASSERT_TRUE(icon);
    GameObject* coin = &icon->gameObject();

    // The brightness of the coin's middle in the last frame drawn (0..765).
    auto brightness = [&] {
        const Vector2 p = h.ScreenPoint(coin);
        const auto frame = h.target->ReadPixels();
        EXPECT_TRUE(frame);
        if (!frame) return 0;
        const int x = static_cast<int>(p.x), y = frame->height() - 1 - static_cast<int>(p.y);
        int sum = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const Rgba8 c = frame->at(x + dx, y + dy);
                sum += c.r + c.g + c.b;
            }
        return sum / 25;
    };

    h.Tap(gm.startPanel);
    ASSERT_TRUE(h.RunUntil([&] { return gm.playerMovement->isActiveAndEnabled(); }, 8.f));
    h.Run(1.f);
    ASSERT_TRUE(coin->activeInHierarchy()) << "the gold stays during a run";
    const int playing = brightness();
    ASSERT_GT(playing, 300) << "the coin is bright during play";

    auto die = [&] {
        gm.spawner->CancelInvoke();
        gm.EndPanelActivation();
        h.Run(0.5f);
    };
    die();
    ASSERT_TRUE(ui.UI_Revive->activeInHierarchy());
    EXPECT_LT(brightness(), playing * 3 / 4) << "over the revive screen's dim";

    ui.UI_Revive->GetComponent<ReviveUI>()->Next();
    h.Run(0.5f);
    ASSERT_TRUE(ui.UI_GameOver->activeInHierarchy());
    EXPECT_LT(brightness(), playing * 3 / 4) << "over the game over's dim";

    h.Tap(h.Find("Canvas/Results/UI_GameOver/Panel/Replay"));
    ASSERT_TRUE(h.RunUntil([&] { return gm.playerMovement->isActiveAndEnabled(); }, 8.f));
    h.Run(0.5f);
    EXPECT_GT(brightness(), playing * 9 / 10) << "bright again in the next run";
    gm.PauseButton();
    h.Run(0.5f);
    EXPECT_LT(brightness(), playing * 3 / 4) << "over the pause popup's dim";
}

}  // namespace
