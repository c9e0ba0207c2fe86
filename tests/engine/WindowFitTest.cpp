/*
 * Runs a table of wanted window sizes and available room through WindowFit::Fit and compares the
 * resulting sizes.
 */
#include <gtest/gtest.h>

#include "engine/platform/WindowFit.h"

using engine::WindowFit;

TEST(WindowFit, TooLargeWindowsShrinkToTheDisplayKeepingTheirShape) {
    // The tighter side sets the scale and fractions are dropped: 1080 * 1050 / 2340 is 484.6,
    // giving 484. In the one-pixel room a side still comes out as 1, not 0.
    struct Case {
        const char* what;
        int wantW, wantH, roomW, roomH;
        int w, h;
    } cases[] = {
        {"fits: as asked", 540, 960, 1920, 1080, 540, 960},
        {"exactly the room", 1080, 1920, 1080, 1920, 1080, 1920},
        {"tall phone on a landscape display", 1080, 2340, 1920, 1050, 484, 1050},
        {"too wide only", 3000, 500, 1920, 1080, 1920, 320},
        {"both too large, width decides", 4000, 2000, 1000, 900, 1000, 500},
        {"unknown display: as asked", 1080, 2340, 0, 0, 1080, 2340},
        {"a room of one pixel", 1080, 2340, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        const auto [w, h] = WindowFit::Fit(c.wantW, c.wantH, c.roomW, c.roomH);
        EXPECT_EQ(w, c.w) << c.what;
        EXPECT_EQ(h, c.h) << c.what;
        // A room of zero means the display is unknown, so there is no bound to hold the result to.
        if (c.roomW > 0) {
            EXPECT_LE(w, c.roomW) << c.what;
            EXPECT_LE(h, c.roomH) << c.what;
        }
    }
}
