// A sliced image covers its whole element, pixel for pixel, whatever borders it is given.
#include <memory>
#include <string>

#include "UiFixture.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlRenderDevice.h"

using namespace engine;
using sdltest::UiFixture;

namespace {

// Real pixels: SDL's software renderer draws the frames (it is the graphics device while it lives, so it
// is made before the fixture's engine).
class ImageSlice : public UiFixture {
protected:
    SdlOffscreenTarget target{1080, 1920};
};

}  // namespace

TEST_F(ImageSlice, BordersThatLeaveNoMiddleStillFillTheElement) {
    ASSERT_TRUE(target.ok());
    // An opaque 96 x 48 picture, as the badge sprite is, at twice its size in texels.
    const Rgba8 face{220, 40, 60, 255};
    PixelImage pixels(192, 96);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) pixels.at(x, y) = face;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = target.device().CreateTexture(pixels);
    ASSERT_TRUE(sprite->texture);
    sprite->textureRect = {0, 0, 192, 96};
    sprite->size = {96, 48};

    struct Case {
        const char* name;
        std::array<float, 4> border;  // left, bottom, right, top
    } cases[] = {
        {"borders meeting in the middle (24 of 48 each)", {24, 24, 24, 24}},
        {"borders crossing each other", {60, 40, 60, 40}},
        {"one border as wide as the sprite", {96, 0, 0, 48}},
        {"a negative border", {-10, 12, 12, 12}},
        {"borders with room between", {24, 16, 24, 16}},
    };
    // 290 x 86 at the centre of the screen: pixels x 395..685, y 917..1003.
    GameObject* go = Element("ribbon", 0, 0, 290, 86);
    auto* img = go->AddComponent<Image>();
    img->setSprite(sprite);
    img->type = Image::Type::Sliced;
    for (const auto& c : cases) {
        img->border = c.border;
        Frames(1);
        const auto frame = target.ReadPixels();
        ASSERT_TRUE(frame) << c.name;
        int holes = 0;
        std::string first;
        for (int y = 919; y <= 1001; ++y)
            for (int x = 397; x <= 683; x += 2) {
                const Rgba8 p = frame->at(x, y);
                if (p.r == face.r && p.g == face.g && p.b == face.b) continue;
                if (!holes++) first = std::to_string(x) + "," + std::to_string(y);
            }
        EXPECT_EQ(holes, 0) << c.name << ": pixels not of the picture, the first at " << first;
    }
    img->setSprite(nullptr);
}
