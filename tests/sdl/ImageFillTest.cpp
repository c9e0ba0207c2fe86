// A filled image shows a pie of itself from twelve o'clock, clockwise: the countdown rings.
#include <algorithm>

#include "UiFixture.h"

using namespace engine;
using sdltest::UiFixture;

class ImageFill : public UiFixture {};

TEST_F(ImageFill, APieFromTwelveOClockClockwise) {
    // A 200 x 100 image at the centre of the 1080 x 1920 screen: pixels x 440..640, y 910..1010.
    GameObject* go = Element("ring", 0, 0, 200, 100);
    auto* img = go->AddComponent<Image>();
    img->type = Image::Type::Filled;
    struct Case {
        float amount;
        int commands;                  // 0: nothing drawn
        float minX, maxX, minY, maxY;  // where the fan's corners lie
        float area;                    // pixels covered
    } cases[] = {
        {0.f, 0, 0, 0, 0, 0, 0},
        {0.25f, 1, 540, 640, 910, 960, 100 * 50},  // the top right quarter by angle
        {0.5f, 1, 540, 640, 910, 1010, 100 * 100},
        {0.75f, 1, 440, 640, 910, 1010, 100 * 100 + 100 * 50},
        {1.f, 1, 440, 640, 910, 1010, 200 * 100},
    };
    for (const auto& c : cases) {
        img->fillAmount = c.amount;
        Frames(1);
        const DrawList& frame = screen->render().lastFrame();
        ASSERT_EQ(static_cast<int>(frame.commands.size()), c.commands) << c.amount;
        if (!c.commands) continue;
        const auto& cmd = frame.commands[0];
        if (c.amount >= 1.f) {
            EXPECT_EQ(cmd.kind, DrawList::Command::Kind::Quad);
            continue;
        }
        ASSERT_EQ(cmd.kind, DrawList::Command::Kind::Triangles) << c.amount;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, area = 0;
        for (uint32_t i = 0; i < cmd.vertexCount; i += 3) {
            const auto* v = &frame.vertices[cmd.firstVertex + i];
            for (int k = 0; k < 3; ++k) {
                minX = std::min(minX, v[k].x), maxX = std::max(maxX, v[k].x);
                minY = std::min(minY, v[k].y), maxY = std::max(maxY, v[k].y);
            }
            area +=
                std::fabs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y)) / 2;
        }
        EXPECT_NEAR(minX, c.minX, 0.5f) << c.amount;
        EXPECT_NEAR(maxX, c.maxX, 0.5f) << c.amount;
        EXPECT_NEAR(minY, c.minY, 0.5f) << c.amount;
        EXPECT_NEAR(maxY, c.maxY, 0.5f) << c.amount;
        EXPECT_NEAR(area, c.area, 1.f) << c.amount;
    }
}
