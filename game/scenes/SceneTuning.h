#pragma once

#include <array>

#include "engine/core/Math.h"

// The main scene's tuning values in one place: what a designer would set on the scene's objects.
// World units: the camera sees 14.2 units of height at 16:9 (about 8 wide), 18 after the zoom-out.
struct SceneTuning {
    // Everything that falls shares one pace, so tokens and power-ups stay between the rows.
    static constexpr float kFallSpeed = 350.f;  // factor: 7 units per second
    static constexpr float kBulletSpeed = 1100.f;

    // Player.
    static constexpr float kPlayerY = -4.f;
    static constexpr float kNormalGain = 0.3f;
    static constexpr float kSmallGain = 0.4f;  // festSpeed: a small character steers quicker
    static constexpr float kBigGain = 0.22f;   // slowSpeed
    static constexpr float kKeyboardSpeed = 9.f;
    static constexpr float kMapWidth = 3.5f;
    static constexpr float kBigSize = 1.5f;
    static constexpr float kSmallSize = 0.6f;
    // The booster trail's points sink this fast (units per second), so its ten points trace about
    // three units behind the character even while it stands still.
    static constexpr float kTrailSink = 16.f;
    // The magnet pulls every pickup at this over its distance, in units per second: a coin six units
    // away drifts 2.5 units a second toward the character, faster as it nears.
    static constexpr float kMagnetPower = 15.f;
    static constexpr float kPlayerRadius = 0.34f;  // before the character's scale
    static constexpr float kSkinScale = 0.4f;      // the 256 px character art to about one unit
    static constexpr engine::Vector3 kIntroOut{0.f, 10.5f, 0.f};
    static constexpr engine::Vector3 kIntroIn{0.f, kPlayerY, 0.f};

    // Camera.
    static constexpr float kBaseOrtho = 7.1f;
    static constexpr float kZoomedOrtho = 9.f;
    static constexpr float kZoomSeconds = 1.2f;

    // Spawner and clean-up, above and below the tallest view.
    static constexpr float kSpawnerY = 11.5f;
    static constexpr float kBulletZoneY = 11.f;
    static constexpr float kBottomZoneY = -12.5f;
    static constexpr int kSecondLevelScore = 60;
    static constexpr int kThirdLevelScore = 300;
    static constexpr int kFourthLevelScore = 1000;

    // Rows: six lanes; level 1 fills the first view, later levels the zoomed-out one.
    static constexpr float kNarrowPitch = 1.333f;
    static constexpr float kNarrowBlock = 1.24f;
    static constexpr float kWidePitch = 1.6f;
    static constexpr float kWideBlock = 1.48f;
    static constexpr float kRowSeconds = 6.f;  // an emptied row's holder goes after this (rows pass in 3.5 s)

    // Blocks: the base number over the run's progress (score / 10000).
    static constexpr std::array<std::array<float, 2>, 8> kHpCurve{{{0.f, 1.5f},
                                                                   {0.02f, 3.f},
                                                                   {0.05f, 6.f},
                                                                   {0.1f, 10.f},
                                                                   {0.2f, 18.f},
                                                                   {0.4f, 35.f},
                                                                   {0.7f, 70.f},
                                                                   {1.f, 110.f}}};
    // Numbers up to 10 blend through the first band; every later band shows its own colour.
    static constexpr float kColorTransition = 10.f;

    // Power-ups in PowerupType order: seconds and percent weight.
    static constexpr std::array<float, 9> kPowerUpSeconds{6.f, 5.f, 7.f, 3.f, 5.f, 6.f, 6.f, 5.f, 8.f};
    static constexpr std::array<float, 9> kPowerUpWeights{16.f, 14.f, 12.f, 8.f, 4.f, 8.f, 8.f, 10.f, 12.f};

    // Background: far nebula and near stars; the booster speeds up the stars.
    static constexpr float kNebulaSpeed = -0.6f;
    static constexpr float kStarsSpeed = -1.8f;
    static constexpr float kStarsBoostSpeed = -9.f;
};
