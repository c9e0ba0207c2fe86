// Steering, the intro flights, the shuttle, the camera fit and the drag threshold.
#include <gtest/gtest.h>

#include "RunWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/data/Globals.h"
#include "game/run/CameraResolution.h"
#include "game/run/Movements.h"
#include "game/run/PlayerIntro.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ThresholdController.h"

using namespace engine;

namespace {

// Covers how the player and other movers travel, starting with steering. This fixture switches on
// PlayerMovement alone, without GameStart, so no row and no shot gets in the way. Tests feed
// touches, keys or the pointer into the fake platform and then call Tick, because input reaches
// the player just when a frame runs. X() reads the result. Movement follows the difference between
// successive finger positions, and the result is held inside mapWidth.
class RunSteeringTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Load();
        world.movement->setEnabled(true);
        world.Tick();
    }
    float X() const { return world.player->transform().position().x; }

    RunWorld world;
};

// A drag needs two positions, so the first touch stores its place and moves nothing. Then 100 px
// gives 100 × 0.3 × 40 / 1080 = 1.11 units. The still frame keeps 640 as the reference, so going
// back to 590 takes off 50 px and leaves 0.56.
TEST_F(RunSteeringTest, FirstTouchOnlyRecords_LaterMovesFollowTheFinger) {
    world.platform.TouchDown(0, {540.f, 300.f});
    world.Tick();
    EXPECT_FLOAT_EQ(X(), 0.f);
    EXPECT_TRUE(world.movement->touching);

    world.platform.TouchMove(0, {640.f, 300.f});
    world.Tick();
    // 100 px × 0.3 × 40 / 1080
    EXPECT_NEAR(X(), 100.f * 0.3f * 40.f / 1080.f, 1e-4f);

    // A frame without motion neither moves nor moves the reference.
    world.Tick();
    world.platform.TouchMove(0, {590.f, 300.f});
    world.Tick();
    EXPECT_NEAR(X(), 50.f * 0.3f * 40.f / 1080.f, 1e-4f);
}

// Exact equality is intended: the position is set to the edge itself, so even a huge step leaves
// no overshoot in either direction.
TEST_F(RunSteeringTest, DragFarBeyondTheBandStopsExactlyAtItsEdge) {
    world.platform.TouchDown(0, {540.f, 300.f});
    world.Tick();
    world.platform.TouchMove(0, {99999.f, 300.f});
    world.Tick();
    EXPECT_EQ(X(), 3.5f);
    world.platform.TouchMove(0, {-99999.f, 300.f});
    world.Tick();
    EXPECT_EQ(X(), -3.5f);
}

// If the old reference at 540 survived the lift, the new touch at 1000 would count as a drag of
// 460 px, about 5.1 units, and throw the player to the edge.
TEST_F(RunSteeringTest, LiftingEndsTheDragSoANewTouchDoesNotJump) {
    world.platform.TouchDown(0, {540.f, 300.f});
    world.Tick();
    world.platform.TouchUp(0, {540.f, 300.f});
    world.Tick();
    world.Tick();
    EXPECT_FALSE(world.movement->touching);
    world.platform.TouchDown(0, {1000.f, 300.f});
    world.Tick();
    EXPECT_FLOAT_EQ(X(), 0.f);
}

// The limit is applied every frame and not just after a drag, so a player outside a band that has
// become narrower is moved in at once.
TEST_F(RunSteeringTest, ANarrowerBandPullsThePlayerInWithoutInput) {
    world.player->transform().setPosition({4.3f, -4.f, 0.f});
    world.movement->mapWidth = 2.f;
    world.Tick();
    EXPECT_EQ(X(), 2.f);
}

// At 6 units per second, half a second gives 3. After 1.5 s it would be 9, but the band stops it
// at 3.5.
TEST_F(RunSteeringTest, TheAxisSteersAtComputerSpeed) {
    world.platform.PressKey(KeyCode::RightArrow);
    world.Run(0.5f);
    EXPECT_NEAR(X(), 6.f * 0.5f, 0.07f);
    world.Run(1.f);
    EXPECT_EQ(X(), 3.5f);
}

// 54 px on a screen 540 wide moves the player 54 × 0.3 × 40 / 540 = 1.2, the same as 108 px on one
// 1080 wide. The gain is divided by the width, so a drag over the same share of the screen has the
// same effect.
TEST_F(RunSteeringTest, GainIsIndependentOfTheScreenWidth) {
    RunWorld narrow(RunWorld::Options{false, 540, 960});
    narrow.Load();
    narrow.movement->setEnabled(true);
    narrow.Tick();
    EXPECT_FLOAT_EQ(narrow.movement->speedControll, 1600.f / 540.f);
    narrow.platform.TouchDown(0, {100.f, 100.f});
    narrow.Tick();
    narrow.platform.TouchMove(0, {154.f, 100.f});  // a tenth of the screen
    narrow.Tick();
    EXPECT_NEAR(narrow.player->transform().position().x, 4.f * 0.3f, 1e-4f) << "a full width is 40 × speed";
}

// Drives the pointer variant in place of the touch path.
class PointerDriver : public engine::Cloneable<PointerDriver> {
public:
    // Has to be set before the first Update, which uses it without a check.
    PlayerMovement* movement = nullptr;
    void Update() override { movement->IosControll(); }
};

// PlayerMovement is disabled so that its own Update does not also move the player; the driver
// calls IosControll in its place. The pointer keeps moving after the button is released, so the
// last move shows that the drag has ended.
TEST_F(RunSteeringTest, PointerVariantSteersWhileTheButtonIsHeld) {
    world.movement->setEnabled(false);
    world.player->AddComponent<PointerDriver>()->movement = world.movement;
    world.Tick();
    world.platform.MouseDown(0, {540.f, 300.f});
    world.Tick();
    EXPECT_FLOAT_EQ(X(), 0.f);
    world.platform.MouseMove({640.f, 300.f});
    world.Tick();
    EXPECT_NEAR(X(), 100.f * 0.3f * 40.f / 1080.f, 1e-4f);
    world.platform.MouseUp(0, {640.f, 300.f});
    world.Tick();
    world.platform.MouseMove({1000.f, 300.f});
    world.Tick();
    EXPECT_NEAR(X(), 100.f * 0.3f * 40.f / 1080.f, 1e-4f);
}

// The callback is separate from the arrival: at 1.28 s the player is exactly at the end position
// but nothing has been called, and by 1.44 s it has. The extra second proves that it comes once
// and is not repeated on later frames.
TEST(RunIntroTest, ClosingFlightStartsBelowTheScreenAndCallsBackAfterArriving) {
    RunWorld world;
    world.Load();
    int calls = 0;
    world.intro->PlayIntroEnd([&] { ++calls; });
    EXPECT_EQ(world.player->transform().localScale(), (Vector3{1.1f, 1.1f, 1.f}));
    EXPECT_LT(world.player->transform().position().y, -9.8f);
    EXPECT_FLOAT_EQ(world.player->transform().position().x, 0.f);
    world.Run(1.28f);  // 1.25 s of flight
    EXPECT_EQ(world.player->transform().position(), world.intro->introEnd_EndPos);
    EXPECT_EQ(calls, 0);
    world.Run(0.16f);
    EXPECT_EQ(calls, 1);
    world.Run(1.f);
    EXPECT_EQ(calls, 1);
}

// Halfway the player is above the centre and the callback is still waiting; at 1.06 s it has been
// called and the flight has reached its end height.
TEST(RunIntroTest, OpeningFlightTakesAboutASecond) {
    RunWorld world;
    world.Load();
    int calls = 0;
    world.intro->PlayIntroStart([&] { ++calls; });
    world.Run(0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(world.player->transform().position().y, 0.f);
    world.Run(0.56f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(world.player->transform().position().y, world.intro->introStart_EndPos.y, 1e-4f);
}

// Each end is hit exactly and not overshot, which the numbers depend on. From 1.94, 65 steps of
// 0.06 lead to -1.96, and the 66th stops at -2 instead of -2.02. Four steps back give -1.76. The
// flag movedHorizontal tells which way it is heading: true on the way back to returnPositionX.
TEST(RunMovementsTest, ShuttlesBetweenItsTwoEnds) {
    RunWorld world;
    Movements* mover = nullptr;
    world.LoadBare([&](RunWorld&) {
        mover = GameObject::Create("Mover")->AddComponent<Movements>();
        mover->targetPositionX = 2.f;
        mover->returnPositionX = -2.f;
        mover->horizontalMovementEnabled = true;
        mover->transform().setPosition({0.f, 1.f, 0.f});
    });
    world.Run(0.7f);  // 0.06 per frame: at x = 2 on the 34th frame, one step back on the 35th
    EXPECT_TRUE(mover->movedHorizontal);
    EXPECT_NEAR(mover->transform().position().x, 1.94f, 1e-4f);
    world.Run(1.4f);  // at -2 on the 66th frame, then four steps back out
    EXPECT_FALSE(mover->movedHorizontal);
    EXPECT_NEAR(mover->transform().position().x, -1.76f, 1e-4f);
    EXPECT_FLOAT_EQ(mover->transform().position().y, 1.f);
}

struct ScreenCase {
    int width, height;
    // The orthographic size expected for this screen, worked out from the base of 7.1 for a ratio
    // of 16 to 9.
    float ortho;
};

class RunCameraTest : public ::testing::TestWithParam<ScreenCase> {};

// The orthographic size is half the visible height, so a taller screen needs a larger one to show
// the same width. For 1080 by 2340 that is 7.1 × 2.1667 / 1.7778 = 8.65. 1440 by 2560 has the same
// ratio as the base and stays at 7.1, whatever its pixel count. The camera and the helper in
// Globals must agree.
TEST_P(RunCameraTest, OrthographicSizeKeepsTheVisibleWidth) {
    RunWorld world(RunWorld::Options{false, GetParam().width, GetParam().height});
    world.Load();
    EXPECT_NEAR(world.camera->mCam->orthographicSize(), GetParam().ortho, 1e-3f);
    EXPECT_NEAR(Globals::GetResolutionOrtho(7.1f), GetParam().ortho, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, RunCameraTest,
                         ::testing::Values(ScreenCase{1080, 1920, 7.1f},
                                           ScreenCase{1080, 2340, 7.1f * (2340.f / 1080.f) / 1.7777778f},
                                           ScreenCase{1440, 2560, 7.1f}));

TEST(RunCameraFitTest, RefitsOnlyWhenTheBaseSizeChanges) {
    RunWorld world;
    world.Load();
    // Serves as a marker: a refit on the next Tick would overwrite the 3, so finding it unchanged
    // proves that none took place.
    world.camera->mCam->setOrthographicSize(3.f);
    world.camera->mBaseOthoSize = 7.1f;  // the size last applied: no refit
    world.Tick();
    EXPECT_FLOAT_EQ(world.camera->mCam->orthographicSize(), 3.f);
    world.camera->mBaseOthoSize = 8.f;
    world.Tick();
    EXPECT_NEAR(world.camera->mCam->orthographicSize(), 8.f, 1e-4f);
    // Init goes back to the base of 7.1 and applies it at once, although the size last used was 8.
    world.camera->Init();
    EXPECT_NEAR(world.camera->mCam->orthographicSize(), 7.1f, 1e-4f);
}

TEST(RunThresholdTest, DragThresholdFollowsTheDensity) {
    RunWorld world;
    // The density is set before the scene loads, so that it is already in place when the
    // controller works out the threshold.
    world.platform.setScreen(1080, 1920, 440.f);
    EventSystem* events = nullptr;
    world.LoadBare([&](RunWorld&) {
        GameObject* obj = GameObject::Create("EventSystem");
        events = obj->AddComponent<EventSystem>();
        obj->AddComponent<ThresholdController>()->eventSystem = events;
    });
    // The threshold is a whole number of pixels, and the fraction is cut off, not rounded, so 86.6
    // gives 86.
    EXPECT_EQ(events->pixelDragThreshold, 86);  // 0.5 × 440 / 2.54 = 86.6
}

}  // namespace
