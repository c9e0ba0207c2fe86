#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A named picture inside an atlas texture. Sizes are in the sprite's own pixels (its SVG's pixels),
// which are canvas reference pixels in the UI and 1/pixelsPerUnit world units in the scene; the
// texture may hold it at another resolution (the display scale).
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;  // null in headless runs
    Rect textureRect;                  // pixels in the texture, origin top left
    Vector2 size;                      // own pixels
    std::array<float, 4> border{};     // nine-slice borders: left, bottom, right, top (own pixels)
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    bool hasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
