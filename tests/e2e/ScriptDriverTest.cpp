// The script driver in the real main scene: which button a name means (and the clear failure when it
// means none, several, a covered or a disabled one), labels, drags, the record line, and the quit at the
// end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/automation/ScriptParser.h"
#include "game/automation/ScriptRunner.h"
#include "game/data/UserData.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/ui/MainUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

// Start builds the runner, then the harness that drives it, and boots the game. Finish then runs
// frames until the script is over. Both work on the members below, so a test calls Start before it
// touches runner or h.
class ScriptDriverTest : public ::testing::Test {
protected:
    // Boots the game with the script's finger; `setup` runs once the main scene is up.
    void Start(const std::string& script, const std::function<void()>& setup = {}) {
        // The script has to parse here, because runner and h are created only after this check.
        const ScriptParser::Result parsed = ScriptParser::Parse(script);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        runner = std::make_unique<ScriptRunner>(parsed.commands, 1080, 1920, nullptr,
                                                [this](const std::string& line) { printed.push_back(line); });
        GameHarness::Options o;
        // The harness needs the runner at construction and gets it as a raw pointer, so the
        // fixture keeps ownership.
        o.driver = runner.get();
        h = std::make_unique<GameHarness>(o);
        // The screen's UI exists only once the harness is built, so the runner is created without
        // it and receives it here, before the boot.
        runner->setUi(&h->screen->ui());
        // The scripts and expected messages compare English label text, such as "Free Gems".
        h->platform.setSystemLanguage(SystemLanguage::English);
        h->Boot();
        if (setup) setup();
    }
    // Runs until the script is done (or the time is up).
    bool Finish(float seconds = 30.f) {
        // True means only that the script ended, which a failing line also causes, so tests check
        // failed() separately.
        return h->RunUntil([&] { return runner->finished(); }, seconds);
    }
    // After a failure this is the failure line, which is why the tests also stream it as their
    // message.
    std::string Last() const { return printed.empty() ? "" : printed.back(); }

    // A plain button under the home screen's canvas.
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 pos) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        go->AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, pos, {160, 160});
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }

    std::vector<std::string> printed;  // outlives the runner and the harness
    std::unique_ptr<ScriptRunner> runner;
    // Members are destroyed in reverse order, so the harness goes before the runner it points to.
    // Keep it declared last.
    std::unique_ptr<GameHarness> h;
};

TEST_F(ScriptDriverTest, TapsByNameOrPathSuffixAndQuitsAtTheEnd) {
    // The popup has to be closed before the last tap, since an open one covers the bottom buttons.
    Start(
        "tap Ads\nexpect adsPopup/Panel/Title Free Gems\ntap Panel/Ads_PopUp_Close\ntap Bottom/Character\n");
    ASSERT_TRUE(Finish());
    EXPECT_FALSE(runner->failed()) << Last();
    EXPECT_EQ(runner->exitStatus(), 0);
    EXPECT_FALSE(UIManager::Instance()->mainUI->adsPopup->activeSelf());
    EXPECT_FLOAT_EQ(UIManager::Instance()->mainUI->mBottomBtn[0]->transform().localScale().x, 1.2f);
    // Finish returns as soon as the runner is done, so one more frame is run before the quit
    // request is checked.
    h->Tick();
    EXPECT_TRUE(h->engine->quitRequested()) << "the game quits through its normal path after the last line";
}

TEST_F(ScriptDriverTest, ListShowsEveryActiveButtonAndWhetherItTakesTaps) {
    // With no recent reward the Ads button is unlocked, as its expected line needs. The failing
    // cases below set the current time to get the opposite.
    Start("list\n", [] { MainUI::sLastWatchingAds = 0; });
    ASSERT_TRUE(Finish());
    const std::vector<std::string> expected{"Canvas/StartPanel/StartButton interactable",
                                            "Canvas/Menu/MainUI/Top_Left/Setting interactable",
                                            "Canvas/Menu/MainUI/Bottom/Character interactable",
                                            "Canvas/Menu/MainUI/Bottom/Egg interactable",
                                            "Canvas/Menu/MainUI/Bottom/Home interactable",
                                            "Canvas/Menu/MainUI/Bottom/Shop interactable",
                                            "Canvas/Menu/MainUI/Bottom/Ads interactable"};
    // Each expected line must equal a whole printed line, path and state together. Order is not
    // checked, and further lines are allowed.
    for (const std::string& line : expected)
        EXPECT_NE(std::find(printed.begin(), printed.end(), line), printed.end()) << line;
}

// One script that must fail. Lines count from 1, so in "wait 0.1\ntap Nowhere\n" the failing line
// is 2.
struct Failing {
    const char* what;
    std::string script;
    int line;
    const char* message;  // a part of the failure line
};

class ScriptDriverFails : public ScriptDriverTest, public ::testing::WithParamInterface<Failing> {};

TEST_P(ScriptDriverFails, StopsAtTheLineWithAClearMessage) {
    const Failing& f = GetParam();
    // Every case gets the same additions to the scene, though each script uses only some of them.
    // They must not add a second match for a name another case relies on.
    Start(f.script, [this] {
        // Two reachable buttons of one name, a slot holding one button, a box holding two.
        GameObject* canvas = h->Find("Canvas/Popups");
        // The centres are 600 apart and each button is 160 wide, so the two do not overlap. Both
        // stay reachable, and only the shared name makes the tap ambiguous.
        MakeButton("Twin", canvas, {-300, 0});
        MakeButton("Twin", canvas, {300, 0});
        GameObject* slot = h->Find("Canvas/Popups");
        GameObject* holder = GameObject::Create("slot_2003");
        holder->transform().SetParent(&slot->transform(), false);
        holder->AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {0, 400}, {200, 200});
        // The holder has no button of its own, so a tap on slot_2003 must resolve to this child.
        // Neither object carries a label, which makes the case's second line fail.
        MakeButton("btnSlot", holder, {0, 0});
        // The free-gems button locked by a reward just now.
        MainUI::sLastWatchingAds = h->platform.utcNowTicks();
        MainUI* menu = UIManager::Instance()->mainUI;
        // Switching the menu off and on makes it take up the time just set, so that the Ads button
        // is locked when the script taps it.
        menu->gameObject().SetActive(false);
        menu->gameObject().SetActive(true);
    });
    ASSERT_TRUE(Finish());
    EXPECT_TRUE(runner->failed()) << f.what;
    EXPECT_EQ(runner->exitStatus(), 1);
    const std::string expectedStart = "script line " + std::to_string(f.line) + ":";
    EXPECT_EQ(Last().rfind(expectedStart, 0), 0u) << Last();
    EXPECT_NE(Last().find(f.message), std::string::npos) << f.what << ": " << Last();
}

// Test names may not contain spaces, so cases are named by index, Case0 onwards, and the readable
// text appears in the failure messages. Inserting a case renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptDriverFails,
    ::testing::Values(
        Failing{"no such button", "wait 0.1\ntap Nowhere\n", 2, "no active button is named \"Nowhere\""},
        Failing{"two reachable buttons", "tap Twin\n", 1,
                "several buttons match: Canvas/Popups/Twin, Canvas/Popups/Twin"},
        Failing{"one button under an object, then a label that is not there",
                "tap slot_2003\ntext slot_2003\n", 2, "no active label"},
        Failing{"several buttons under an object", "tap Bottom\n", 1, "several buttons match"},
        Failing{"a disabled button", "tap Ads\n", 1, "Canvas/Menu/MainUI/Bottom/Ads is not interactable"},
        Failing{"a label showing something else", "expect Gold 1,000\n", 1, "the label shows \"200\""},
        Failing{"several labels", "text Top_Left\n", 1, "several labels match"}),
    [](const ::testing::TestParamInfo<Failing>& info) { return "Case" + std::to_string(info.index); });

TEST_F(ScriptDriverTest, AButtonUnderAPopupCannotBeTapped) {
    Start("tap Ads\ntap Character\n");
    ASSERT_TRUE(Finish());
    EXPECT_TRUE(runner->failed());
    // The whole message is compared: it gives the full path that the short name resolved to, and
    // the object found at the button's centre instead.
    EXPECT_EQ(
        Last(),
        "script line 2: tap Character: Canvas/Menu/MainUI/Bottom/Character cannot be reached: at its centre "
        "is Canvas/Popups/adsPopup");
}

TEST_F(ScriptDriverTest, ATapOnASlotReachesTheOneButtonItHolds) {
    // Declared outside the setup because the listener holds a reference to it and fires during
    // Finish, after the setup has returned.
    int clicks = 0;
    Start("tap slot_2003\n", [&] {
        GameObject* popups = h->Find("Canvas/Popups");
        GameObject* holder = GameObject::Create("slot_2003");
        holder->transform().SetParent(&popups->transform(), false);
        holder->AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {0, 400}, {200, 200});
        MakeButton("btnSlot", holder, {0, 0})->onClick.AddListener([&] { ++clicks; });
    });
    ASSERT_TRUE(Finish());
    EXPECT_FALSE(runner->failed()) << Last();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptDriverTest, TextPrintsALabelAndRecordPrintsTheRecordAsOneJsonLine) {
    // Setting the field does not change the label by itself, so Refresh has to follow for the
    // script to read the new amount.
    Start("text Gold\nrecord\n", [] {
        UserData::Instance()->mGold = 4321;
        UIManager::Instance()->mainUI->Refresh();
    });
    ASSERT_TRUE(Finish());
    // Exactly one line for each of the two commands. The label groups digits as "4,321", while the
    // record holds the plain number 4321.
    ASSERT_EQ(printed.size(), 2u) << Last();
    EXPECT_EQ(printed[0], "4,321");
    const std::string& json = printed[1];
    EXPECT_EQ(json.find('\n'), std::string::npos);
    // Values are given only where the test depends on them. For keys such as mGem, presence is
    // enough.
    for (const char* key :
         {"\"mDataVersion\":2", "\"mGold\":4321", "\"mGem\":", "\"mBestScore\":", "\"entries\":[",
          "\"mKey_Object\":", "\"ignoredBytes\":0", "\"verdict\":\"sound\""})
        EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
}

TEST_F(ScriptDriverTest, ADragSteersLikeAFinger) {
    float startX = 0;
    // The wait leaves time for the run to begin before the drag. The drag moves from 0.5 to 0.9
    // across at an unchanged 0.7, so it steers sideways only.
    Start("tap StartButton\nwait 4\ndrag 0.5 0.7 0.9 0.7 0.5\n");
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm);
    // The start position must be read once the player can move but before the drag begins, so this
    // has to come true within the script's wait.
    ASSERT_TRUE(
        h->RunUntil([&] { return gm->playerMovement && gm->playerMovement->isActiveAndEnabled(); }, 10.f))
        << Last();
    startX = gm->player->transform().position().x;
    ASSERT_TRUE(Finish());
    EXPECT_FALSE(runner->failed()) << Last();
    // The margin of 0.5 demands a clear move to greater x, not a slight drift.
    EXPECT_GT(gm->player->transform().position().x, startX + 0.5f);
}

TEST_F(ScriptDriverTest, AGameThatQuitsFirstFailsTheLineThatDidNotRun) {
    Start("key Escape\nkey Escape\nwait 2\n");
    // The game quits while the third line is still waiting, so the test watches for the quit
    // instead of calling Finish, which needs a finished script.
    ASSERT_TRUE(h->RunUntil([&] { return h->engine->quitRequested(); }, 10.f));
    // The test itself tells the runner that the game is over, and the runner blames the line that
    // was pending.
    runner->GameEnded("the game quit before this line had run");
    EXPECT_TRUE(runner->failed());
    EXPECT_EQ(Last().rfind("script line 3:", 0), 0u) << Last();
}

// `until` lets the game run until a button can be tapped, then taps land on it; one that never comes
// fails the line once its time is up.
TEST_F(ScriptDriverTest, UntilWaitsForAButtonOrFailsWhenItNeverComes) {
    // The first until has to succeed for the tap after it to land. The second names a button that
    // never becomes active, so its 0.5 runs out.
    Start("tap StartButton\nuntil PauseButton 10\ntap PauseButton\nuntil btnFree 0.5\n");
    ASSERT_TRUE(Finish());
    EXPECT_TRUE(runner->failed());
    EXPECT_EQ(Last().rfind("script line 4: until btnFree 0.5: not ready in time: no active button", 0), 0u)
        << Last();
    // The last until still timed out with the run paused, so its time limit must not depend on the
    // scaled game time.
    EXPECT_EQ(Time::timeScale(), 0.f) << "the tap after the wait paused the run";
}

}  // namespace
