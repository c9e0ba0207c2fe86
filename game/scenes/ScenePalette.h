#pragma once

#include <array>

#include "engine/core/Math.h"

// Colours of the main scene: the block bands (light to hot as the numbers grow, all light enough for a
// dark number), the screens' panels and texts.
struct ScenePalette {
    static constexpr std::array<engine::Color, 11> kBlockColors{{
        {0.55f, 0.95f, 0.62f, 1.f},  // mint: numbers near 0
        {0.40f, 0.84f, 1.00f, 1.f},  // sky: 10
        {0.56f, 0.66f, 1.00f, 1.f},  // periwinkle: 11 to 20
        {0.75f, 0.58f, 1.00f, 1.f},  // lavender: 21 to 30
        {0.95f, 0.55f, 0.92f, 1.f},  // orchid: 31 to 40
        {1.00f, 0.50f, 0.62f, 1.f},  // coral: 41 to 60
        {1.00f, 0.62f, 0.32f, 1.f},  // orange: 61 to 80
        {1.00f, 0.80f, 0.28f, 1.f},  // amber: 81 to 100
        {1.00f, 0.95f, 0.50f, 1.f},  // lemon: 101 to 130
        {1.00f, 0.40f, 0.42f, 1.f},  // rose: above 130
        {1.00f, 1.00f, 1.00f, 1.f},  // white sparks for bursts
    }};

    static constexpr engine::Color kNumber{0.09f, 0.10f, 0.22f, 1.f};
    static constexpr engine::Color kSpace{0.04f, 0.05f, 0.17f, 1.f};
    static constexpr engine::Color kPanel{0.13f, 0.14f, 0.34f, 0.96f};
    static constexpr engine::Color kPanelEdge{0.36f, 0.32f, 0.78f, 1.f};
    static constexpr engine::Color kDim{0.02f, 0.02f, 0.08f, 0.62f};
    static constexpr engine::Color kHudShade{0.02f, 0.024f, 0.10f, 0.9f};  // the top of hud_top_shade
    static constexpr engine::Color kText{1.f, 1.f, 1.f, 1.f};
    static constexpr engine::Color kSoftText{0.74f, 0.78f, 1.f, 1.f};
    static constexpr engine::Color kGold{1.f, 0.84f, 0.32f, 1.f};
    static constexpr engine::Color kGem{1.f, 0.55f, 0.85f, 1.f};
    static constexpr engine::Color kTrailEnd{0.6f, 0.8f, 1.f, 0.f};
    // The power-up kinds' own colours (their tiles' and their buff rings'), by PowerupType; none is
    // the coins' gold.
    static constexpr std::array<engine::Color, 9> kPowerUpColors{{
        {0.18f, 0.80f, 0.45f, 1.f},  // three bullets: green
        {0.55f, 0.82f, 0.10f, 1.f},  // fast fire: lime
        {1.00f, 0.23f, 0.33f, 1.f},  // more power: red
        {0.23f, 0.53f, 1.00f, 1.f},  // booster: blue
        {0.94f, 0.24f, 0.75f, 1.f},  // super booster: magenta
        {0.61f, 0.36f, 0.90f, 1.f},  // bigger: purple
        {0.12f, 0.78f, 0.75f, 1.f},  // smaller: teal
        {1.00f, 0.48f, 0.11f, 1.f},  // bomb: orange
        {0.79f, 0.83f, 0.90f, 1.f},  // magnet: steel
    }};
    // Collection screens: the tint of the space backdrop, a slot's cost pill, the covers of a blocked
    // slot and of a locked button, and the frame behind the equipped object's icon.
    static constexpr engine::Color kScreenBack{0.62f, 0.64f, 0.78f, 1.f};
    static constexpr engine::Color kSlotPill{0.03f, 0.04f, 0.14f, 0.55f};
    static constexpr engine::Color kSlotCover{0.02f, 0.02f, 0.08f, 0.72f};
    static constexpr engine::Color kLockCover{0.05f, 0.06f, 0.16f, 0.94f};
    static constexpr engine::Color kIconFrame{0.f, 80 / 255.f, 100 / 255.f, 1.f};
};
