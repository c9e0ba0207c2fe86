#pragma once
// Pictures of the game for people to look at after a change to the look: not checks. Lookbook tests are
// disabled GoogleTest cases whose suite is named DISABLED_Lookbook... (a parameterised one instantiated
// as DISABLED_Languages: GoogleTest looks only at the start of the full name, so "Languages/DISABLED_..."
// would run in every ctest); scripts/lookbook.sh runs them all.
// Each draws the real game headless with SDL's software renderer (the same pixels on every run: fixed
// steps, fixed seeds, a bot that steers by what it sees) and saves its pictures in both languages into
// $SKORBIT_LOOK_DIR/<en|ko>/ (default /tmp/skorbit_look). A screen's own pictures go in with it:
//
//     class DISABLED_LookbookShop : public lookbook::Book {};
//     TEST_P(DISABLED_LookbookShop, Tabs) { Boot(); ...; Shot("20_shop"); }
//     INSTANTIATE_TEST_SUITE_P(DISABLED_Languages, DISABLED_LookbookShop, lookbook::kLanguages,
//     lookbook::Name);

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameHarness.h"
#include "engine/platform/SystemLanguage.h"
#include "game/automation/AutoPlayer.h"

namespace lookbook {

// The folder the pictures go in ($SKORBIT_LOOK_DIR, default /tmp/skorbit_look) with a trailing '/',
// made if missing.
std::string Dir();

// A screen to draw on: its size in pixels, its density, and the rows a notch takes above and a home bar
// below.
struct Screen {
    int width, height;
    float dpi;
    int safeTop = 0, safeBottom = 0;
};
// The executable's default window, and a tall phone with a notch and a home bar.
inline constexpr Screen kWindow{540, 960, 160};
inline constexpr Screen kTallPhone{1080, 2340, 440, 80, 80};
// Options of a harness that draws on the screen; the caller may set more before making the harness.
GameHarness::Options DrawOn(const Screen& screen);
// Gives a harness not yet booted the screen's safe area and the system language.
void Place(GameHarness& h, const Screen& screen, engine::SystemLanguage language);

enum class Lang { En, Ko };
inline const auto kLanguages = ::testing::Values(Lang::En, Lang::Ko);
std::string Name(const ::testing::TestParamInfo<Lang>& info);

class Book : public ::testing::TestWithParam<Lang> {
protected:
    // Starts the game at this size (canvas units follow the width) in the test's language.
    void Boot(int width = 540, int height = 960);
    // Saves the last frame as <dir>/<language>/<name>.png.
    void Shot(const std::string& name);
    // Frames with the bot's finger steering while a run is being played.
    void Steer(float seconds);
    // The character can no longer be hit (blocks pass), so a sequence of pictures never ends early.
    void Untouchable(bool on);
    // Taps the start panel and waits for play to begin.
    void StartPlaying();

    std::unique_ptr<GameHarness> h;
    std::unique_ptr<AutoPlayer> bot;
};

}  // namespace lookbook
