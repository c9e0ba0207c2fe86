#pragma once

namespace engine {

// Where text sits in its box (UI) or around its position (TextMesh).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 across (left to right) and down (top to bottom).
inline float AnchorX(TextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
inline float AnchorY(TextAnchor a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

}  // namespace engine
