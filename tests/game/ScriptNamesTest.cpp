// Which object a script's NAME means: the object's own name, with the ancestors before it in order.
#include <gtest/gtest.h>

#include <string>

#include "game/automation/ScriptRunner.h"

namespace {

// Each row pairs an object's full path with the name a script might use and the expected answer,
// and one parameterised test passes them to ScriptRunner::Matches. Covering another naming rule
// takes just another row, and a failing row prints its path and name.
struct NameCase {
    const char* path;
    const char* name;
    bool means;
};

class ScriptNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ScriptNames, MeanTheObjectOrNot) {
    const NameCase& c = GetParam();
    EXPECT_EQ(ScriptRunner::Matches(c.path, c.name), c.means) << c.path << " / " << c.name;
}

// The last part of the name must equal the last path part whole, so "Ad" does not mean "Ads".
// Earlier parts may skip levels, but they keep their order and each uses up one ancestor:
// "Bottom/Bottom/Ads" needs two ancestors called Bottom.
INSTANTIATE_TEST_SUITE_P(
    Paths, ScriptNames,
    ::testing::Values(NameCase{"Canvas/Menu/MainUI/Bottom/Ads", "Ads", true},
                      NameCase{"Canvas/Menu/MainUI/Bottom/Ads", "Bottom/Ads", true},
                      NameCase{"Canvas/Popups/PopupUI_Purchase/Panel/Close", "PopupUI_Purchase/Close", true},
                      NameCase{"Canvas/Menu/MainUI/Bottom/Ads", "Canvas/Menu/MainUI/Bottom/Ads", true},
                      NameCase{"Canvas/Menu/MainUI/Bottom/Ads", "Bottom/MainUI/Ads", false},
                      NameCase{"Canvas/Menu/MainUI/Bottom/Ads", "Bottom/Ad", false},
                      NameCase{"Canvas/Menu/MainUI/Bottom/AdsX", "Ads", false},
                      NameCase{"Canvas/Menu/MainUI/Bottom/Ads", "Ads/Bottom", false},
                      NameCase{"Bottom/Ads", "Bottom/Bottom/Ads", false},
                      NameCase{"Bottom/Bottom/Ads", "Bottom/Bottom/Ads", true},
                      NameCase{"Screens/Bottom/x/Ads", "Bottom/Bottom/Ads", false},
                      NameCase{"Ads", "", false}, NameCase{"Ads", "/Ads", false}));

}  // namespace
