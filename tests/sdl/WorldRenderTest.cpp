/*
 * Checks how world objects become draw commands and, at the end, real pixels. The fixture puts a
 * recording device in place of a screen, so after a Tick the last frame's commands and vertices
 * can be read from it. Its camera shows a 540 x 960 screen at 60 pixels per unit with the world
 * origin at (270, 480), and the expected numbers follow from that. The last test builds its own
 * engine over an offscreen target and reads the picture back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ScreenRuntime.h"

using namespace engine;

namespace {
class WorldRender : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScreenRuntime> screen;
    RecordingRenderDevice device;
    Camera* camera = nullptr;

    void SetUp() override {
        platform.setScreen(540, 960);
        // The device is global and set before the engine exists. TearDown goes the other way:
        // screen, engine, then the device is unset, so no pointer to this fixture's member
        // outlives the test.
        Graphics::SetDevice(&device);
        engine = std::make_unique<Engine>(platform);
        screen = std::make_unique<ScreenRuntime>(*engine);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        // The size is half the visible height: 960 / (2 * 8) = 60.
        camera->setOrthographicSize(8);  // 60 pixels per unit on 960
    }
    void TearDown() override {
        screen.reset();
        engine.reset();
        Graphics::SetDevice(nullptr);
    }
    // At 100 sprite pixels per unit, Square(100) is one unit wide and covers 60 screen pixels. It
    // has no texture, only a size and a rectangle.
    std::shared_ptr<Sprite> Square(float px) {
        auto s = std::make_shared<Sprite>();
        s->size = {px, px};
        s->textureRect = {0, 0, px, px};
        return s;
    }
};
}  // namespace

TEST_F(WorldRender, CameraMapsWorldToScreenBothWays) {
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 60);
    const Vector3 s = camera->WorldToScreenPoint({1, -2, 0});
    EXPECT_FLOAT_EQ(s.x, 270 + 60);
    EXPECT_FLOAT_EQ(s.y, 480 - 120);
    // The 10 is the distance from the camera at z = -10 to the plane z = 0; with it the point
    // comes back to where it started.
    const Vector3 w = camera->ScreenToWorldPoint({s.x, s.y, 10});
    EXPECT_FLOAT_EQ(w.x, 1);
    EXPECT_FLOAT_EQ(w.y, -2);
    // The mapping must follow a camera that moves after it was first used.
    camera->transform().setPosition({0, 5, -10});
    EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({0, 5, 0}).y, 480);
}

TEST_F(WorldRender, SpritesSortByOrderThenDepthAndSkipHiddenOnes) {
    auto sq = Square(100);  // one unit at 100 pixels per unit
    auto make = [&](const char* name, int order, float z, Vector3 pos) {
        GameObject* go = GameObject::Create(name);
        go->transform().setPosition({pos.x, pos.y, z});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->setSprite(sq);
        sr->setSortingOrder(order);
        return go;
    };
    // Made in an order unlike the expected one, so drawing in order of creation would fail.
    make("front", 5, 0, {0, 0, 0});
    make("back", -1, 0, {1, 0, 0});
    make("far", 5, 3, {2, 0, 0});
    make("hidden", 0, 0, {0, 0, 0})->SetActive(false);
    // The view reaches 4.5 units to each side, so x = 50 is far outside and gives no command.
    make("offscreen", 0, 0, {50, 0, 0});
    engine->Tick(1.f / 60);
    const auto& cmds = device.last.commands;
    ASSERT_EQ(cmds.size(), 3u);
    // dx is the left edge: the centre at 270 + 60, less half of the 60 pixel width.
    EXPECT_FLOAT_EQ(cmds[0].dx, 270 + 60 - 30);   // back
    EXPECT_FLOAT_EQ(cmds[1].dx, 270 + 120 - 30);  // far (same order, greater z first)
    EXPECT_FLOAT_EQ(cmds[2].dx, 270 - 30);        // front
    EXPECT_FLOAT_EQ(cmds[2].dw, 60);
}

TEST_F(WorldRender, RotationScaleAndFlipReachTheQuad) {
    GameObject* go = GameObject::Create("s");
    go->transform().setRotationZ(30);
    // The negative scale comes out as a flip and a positive width: 0.5 units * 2 * 60 = 60 pixels.
    go->transform().setLocalScale({-2, 1, 1});
    go->AddComponent<SpriteRenderer>()->setSprite(Square(50));
    engine->Tick(1.f / 60);
    ASSERT_EQ(device.last.commands.size(), 1u);
    const auto& c = device.last.commands[0];
    EXPECT_FLOAT_EQ(c.angle, -30);  // clockwise on a y-down screen
    EXPECT_FLOAT_EQ(c.dw, 60);
    EXPECT_TRUE(c.flipX);
}

TEST_F(WorldRender, LineBecomesTrianglesWithFadingColour) {
    GameObject* go = GameObject::Create("trail");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, -1, 0}, {0, -2, 0}});
    line->setStartWidth(0.5f);
    line->setEndWidth(0);
    line->setStartColor({1, 0, 0, 1});
    line->setEndColor({1, 0, 0, 0});
    engine->Tick(1.f / 60);
    ASSERT_EQ(device.last.commands.size(), 1u);
    const auto& c = device.last.commands[0];
    EXPECT_EQ(c.kind, DrawList::Command::Kind::Triangles);
    // Stops the test if the count is wrong, since vertex 11 is read below.
    ASSERT_EQ(c.vertexCount, 12u);  // two segments, two triangles each
    const auto& v0 = device.last.vertices[c.firstVertex];
    // The line runs straight down at x = 270, so its width shows as an offset in x: 0.5 * 60 / 2 =
    // 15.
    EXPECT_NEAR(std::fabs(v0.x - 270), 15, 1e-3);  // half of 0.5 units
    EXPECT_EQ(v0.color.a, 255);
    // The last vertex belongs to the far end, where the colour has faded out.
    EXPECT_EQ(device.last.vertices[c.firstVertex + 11].color.a, 0);
}

TEST_F(WorldRender, ParticleBurstLivesAndFades) {
    GameObject* go = GameObject::Create("burst");
    auto* ps = go->AddComponent<ParticleSystem>();  // plays on enable: 20 particles living 0.6 to 1 s
    EXPECT_EQ(ps->particleCount(), 20);
    // Half a second, less than the shortest life of 0.6 s, so none has died yet.
    for (int i = 0; i < 30; ++i) engine->Tick(1.f / 60);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->isPlaying());
    // 66 frames in all make 1.1 s, past the longest life of 1 s.
    for (int i = 0; i < 36; ++i) engine->Tick(1.f / 60);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->setStartColor({0, 1, 0, 1});
    ps->Play();
    // A step of zero draws the new burst without ageing it.
    engine->Tick(0.f);
    ASSERT_FALSE(device.last.commands.empty());
    EXPECT_EQ(device.last.commands[0].color.g, 255);
}

TEST(WorldRenderPixels, LineAndTextShowUpWithTheSoftwareRenderer) {
    HeadlessPlatform platform;
    platform.setScreen(200, 200);
    SdlOffscreenTarget target(200, 200);
    ASSERT_TRUE(target.ok());
    {
        Engine engine(platform);
        ScreenRuntime screen(engine);
        GameObject* cam = GameObject::Create("cam");
        cam->AddComponent<Camera>()->setBackgroundColor({0, 0, 0, 1});
        GameObject* trail = GameObject::Create("trail");
        auto* line = trail->AddComponent<LineRenderer>();
        // Spans x = 40 to 160 in pixels, so the pixel checked at x = 100 is in its middle.
        line->SetPositions({{-3, 2, 0}, {3, 2, 0}});
        line->setWidthMultiplier(0.5f);
        line->setStartColor({1, 0, 0, 1});
        line->setEndColor({1, 0, 0, 1});
        GameObject* num = GameObject::Create("num");
        num->transform().setPosition({0, -2, 0});
        auto* tm = num->AddComponent<TextMesh>();
        tm->setText("88");
        tm->setFontSize(20);
        tm->setColor({0, 1, 0, 1});
        engine.Tick(1.f / 60);
        auto img = target.ReadPixels();
        // Checked before use, as the pixels are read through it below.
        ASSERT_TRUE(img);
        // Camera size 5: 20 pixels per unit; y = 2 is row 60, y = -2 row 140.
        EXPECT_GT(img->at(100, 60).r, 200);
        EXPECT_LT(img->at(100, 60).g, 50);
        // Counts clearly green pixels in a box of 80 x 40 around the text's centre at (100, 140).
        // A single point could fall in a gap of the glyphs, and their soft edges are not fully
        // green.
        int green = 0;
        for (int y = 120; y < 160; ++y)
            for (int x = 60; x < 140; ++x) green += img->at(x, y).g > 150 && img->at(x, y).r < 100;
        EXPECT_GT(green, 30);
    }
}
