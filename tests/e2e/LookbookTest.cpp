// Not a check: pictures of the game in its states, for people to look at after a change to the look.
// Run with --gtest_also_run_disabled_tests --gtest_filter=*Lookbook*; the PNGs go to $SKORBIT_LOOK_DIR
// (default /tmp/skorbit_look).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameHarness.h"
#include "game/data/UserData.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/run/PowerUp.h"
#include "game/run/ScoreManager.h"
#include "game/run/Shoot.h"
#include "game/ui/UIManager.h"

namespace {

std::string Dir() {
    const char* env = std::getenv("SKORBIT_LOOK_DIR");
    std::string dir = env && *env ? env : "/tmp/skorbit_look";
    std::filesystem::create_directories(dir);
    return dir + "/";
}

GameHarness::Options Drawn() {
    GameHarness::Options o;
    o.width = 540;
    o.height = 960;
    o.dpi = 160;
    o.seed = 11;
    o.autoplay = true;
    o.draw = true;
    return o;
}

TEST(DISABLED_Lookbook, States) {
    const std::string dir = Dir();
    GameHarness h(Drawn());
    h.Boot();
    h.Run(0.3f);
    h.Save(dir + "01_start.png");
    h.Run(0.9f);
    h.Save(dir + "02_intro_out.png");
    h.RunUntil([&] { return h.gm().gameStartEffect->activeSelf(); }, 5.f);
    h.Run(0.35f);
    h.Save(dir + "03_go.png");
    h.RunUntil([&] { return h.gm().playerMovement->isActiveAndEnabled(); }, 5.f);
    UserData::Instance()->mShootPower = 3;
    h.Run(8.f);
    h.Save(dir + "04_play.png");

    Shoot& shoot = *h.gm().playerShoot;
    const char* names[] = {"three_bullets", "faster_shoot", "power", "booster", "super_booster",
                           "bigger",        "smaller",      "bomb",  "magnet"};
    for (int type = 0; type < 9; ++type) {
        if (h.gm().gameIsOver) break;
        PowerUp::Apply(shoot, static_cast<PowerUp::PowerupType>(type), 2.5f);
        h.Run(type == 3 || type == 4 ? 1.6f : 1.2f);
        h.Save(dir + "05_" + std::to_string(type) + "_" + names[type] + ".png");
        h.Run(3.5f);
    }

    if (!h.gm().gameIsOver) {
        h.gm().PauseButton();
        h.Run(0.2f);
        h.Save(dir + "06_paused.png");
        h.gm().ResumeButton();
    }
    h.RunUntil([&] { return UIManager::Instance()->UI_Revive->activeInHierarchy(); }, 120.f);
    h.Run(0.3f);
    h.Save(dir + "07_revive.png");
    h.RunUntil([&] { return UIManager::Instance()->UI_GameOver->activeInHierarchy(); }, 200.f);
    h.Run(0.5f);
    h.Save(dir + "08_game_over.png");
}

TEST(DISABLED_Lookbook, Boosters) {
    const std::string dir = Dir();
    GameHarness h(Drawn());
    h.Boot();
    h.RunUntil([&] { return h.gm().playerMovement->isActiveAndEnabled(); }, 8.f);
    h.Run(3.f);
    Shoot& shoot = *h.gm().playerShoot;
    shoot.Booster(3.f);
    h.Run(1.5f);
    h.Save(dir + "10_booster.png");
    h.Run(3.f);
    shoot.SuperBooster(3.f);
    h.Run(0.5f);
    h.Save(dir + "11_super_booster_opening.png");
}

TEST(DISABLED_Lookbook, ZoomedOut) {
    const std::string dir = Dir();
    GameHarness::Options o = Drawn();
    o.width = 540;
    o.height = 1170;  // a tall phone
    GameHarness h(o);
    h.Boot();
    h.RunUntil([&] { return h.gm().playerMovement->isActiveAndEnabled(); }, 8.f);
    UserData::Instance()->mShootPower = 50;
    h.RunUntil([&] { return ScoreManager::Instance()->score > 1200 || h.gm().gameIsOver; }, 120.f);
    h.Save(dir + "09_zoomed_tall.png");
}

}  // namespace
