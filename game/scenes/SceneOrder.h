#pragma once

// Drawing order of the world's sprites, back to front.
struct SceneOrder {
    static constexpr int kNebula = -20;
    static constexpr int kStars = -19;
    static constexpr int kPickup = 3;
    static constexpr int kBlock = 4;
    static constexpr int kBlockNumber = 5;
    static constexpr int kBullet = 6;
    static constexpr int kTrail = 8;
    static constexpr int kPlayer = 10;
    static constexpr int kEffect = 12;
};
