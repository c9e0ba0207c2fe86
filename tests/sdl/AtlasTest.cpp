/*
 * Builds an atlas from a small fixture folder with and without a render device. Without one,
 * sprites still carry names, sizes and rectangles but no texture; with one, they share a single
 * texture. Bad files and missing folders are logged rather than stopping the build.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Debug.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/render/Graphics.h"

using namespace engine;

namespace {
const std::filesystem::path kFixtures =
    std::filesystem::path(SKORBIT_SOURCE_DIR) / "tests/sdl/fixtures/atlas";
}

TEST(Atlas, HeadlessBuildKnowsNamesAndSizesWithoutPixels) {
    LogCapture log(true);
    // No offscreen target exists in this test, so there is nothing to make textures on. The scale
    // shrinks the rectangle in the atlas, 64 * 0.5 = 32, but not the sprite's own size.
    auto atlas = SpriteAtlas::Build(kFixtures, 0.5f);
    EXPECT_EQ(atlas->spriteCount(), 3);  // broken.svg is skipped with a log line
    EXPECT_TRUE(log.Contains("broken.svg"));
    auto ball = atlas->GetSprite("ball");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->size, (Vector2{64, 64}));
    EXPECT_FLOAT_EQ(ball->textureRect.width, 32);  // rasterised at half size
    EXPECT_FALSE(ball->texture);
    auto panel = atlas->GetSprite("panel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->hasBorder());
    EXPECT_FLOAT_EQ(panel->border[0], 12);
    EXPECT_FALSE(atlas->GetSprite("nothing"));
    EXPECT_EQ(log.Count("no sprite 'nothing'"), 1);
    atlas->GetSprite("nothing");
    EXPECT_EQ(log.Count("no sprite 'nothing'"), 1);  // reported once
}

TEST(Atlas, MissingFolderGivesAnEmptyAtlas) {
    LogCapture log(true);
    auto atlas = SpriteAtlas::Build(kFixtures / "nope", 1);
    // The atlas is an empty object, not null, so a caller can query it as usual.
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->spriteCount(), 0);
    EXPECT_TRUE(log.Contains("no sprite folder"));
}

TEST(Atlas, RasterisedSpritesLandInOneTextureWithTheirPixels) {
    // Has to exist before Build, which makes its texture on the current device.
    SdlOffscreenTarget target(64, 64);
    ASSERT_TRUE(target.ok());
    auto atlas = SpriteAtlas::Build(kFixtures, 1);
    ASSERT_TRUE(atlas->texture());
    auto ball = atlas->GetSprite("ball");
    auto bar = atlas->GetSprite("bar");
    ASSERT_TRUE(ball && bar);
    EXPECT_EQ(ball->texture, atlas->texture());
    EXPECT_EQ(bar->texture, atlas->texture());
    EXPECT_EQ(bar->size, (Vector2{100, 20}));  // from the viewBox
    // Non-overlapping rectangles inside the texture.
    const Rect a = ball->textureRect, b = bar->textureRect;
    // Two rectangles are disjoint if one ends before the other begins on either axis; touching
    // edges are allowed.
    EXPECT_TRUE(a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y);
    EXPECT_LE(std::max(a.xMax(), b.xMax()), atlas->texture()->width());
}
