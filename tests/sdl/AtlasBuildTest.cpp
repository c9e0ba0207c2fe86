// Building atlases on worker threads: large sprites get textures of their own, rasterised in bands
// that add up to the whole picture; a prefetch serves a later load made for the same screen only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetFiles.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/SvgInfo.h"
#include "engine/core/Debug.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/platform/sdl/SdlSvgRasterizer.h"
#include "engine/platform/sdl/SdlTexture.h"
#include "engine/render/Graphics.h"

using namespace engine;

namespace {
const std::filesystem::path kFixtures = std::filesystem::path(SKORBIT_SOURCE_DIR) / "tests/sdl/fixtures";

TEST(SvgFit, SetsThePictureToFillItsPixelsOrRefuses) {
    const std::string plain =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 400 200"><rect x="1" y="2" width="3" height="4"/></svg>)";
    auto band = SvgInfo::Fit(plain, 137, 70, 35, 20);  // rows 35 .. 55 of a 137 × 70 picture
    ASSERT_TRUE(band);
    auto info = SvgInfo::Parse(*band);
    ASSERT_TRUE(info);
    EXPECT_FLOAT_EQ(info->width, 137);
    EXPECT_FLOAT_EQ(info->height, 20);
    // The whole overfills its pixels by a tenth of one at each edge; a band is its share of those rows.
    float vb[4] = {};
    const size_t at = band->find("viewBox=\"");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(std::sscanf(band->c_str() + at, "viewBox=\"%f %f %f %f\"", &vb[0], &vb[1], &vb[2], &vb[3]), 4)
        << *band;
    const float perRow = 200.f * (1 - 0.2f / 70) / 70;
    EXPECT_NEAR(vb[0], 0.1f * 400 / 137, 1e-3f);
    EXPECT_NEAR(vb[1], 0.1f * 200 / 70 + 35 * perRow, 1e-3f);
    EXPECT_NEAR(vb[2], 400 * (1 - 0.2f / 137), 1e-3f);
    EXPECT_NEAR(vb[3], 20 * perRow, 1e-3f);
    EXPECT_NE(band->find(R"(preserveAspectRatio="none")"), std::string::npos) << *band;
    EXPECT_NE(band->find(R"(<rect x="1" y="2")"), std::string::npos) << "the content stays as it was";
    auto noViewBox = SvgInfo::Fit(R"(<svg width="30" height="20"><rect/></svg>)", 31, 21);
    ASSERT_TRUE(noViewBox);
    EXPECT_NE(noViewBox->find(R"(viewBox="0.0967)"), std::string::npos) << *noViewBox;
    EXPECT_TRUE(
        SvgInfo::Fit(R"(<svg width="200" height="100"><rect width="100%" height="10"/></svg>)", 20, 10))
        << "the whole picture keeps its viewport";

    struct Case {
        const char* name;
        const char* svg;
        int rows;
    } refused[] = {
        {"aspect kept its own way",
         R"(<svg width="200" height="100" viewBox="0 0 200 100" preserveAspectRatio="xMinYMin"></svg>)", 10},
        {"stretched viewBox", R"(<svg width="200" height="100" viewBox="0 0 200 300"></svg>)", 10},
        {"a cut of a shape sized against the viewport",
         R"(<svg width="200" height="100" viewBox="0 0 200 100"><rect width="100%" height="10"/></svg>)", 5},
        {"no svg at all", "<html></html>", 10},
    };
    for (const Case& c : refused) EXPECT_FALSE(SvgInfo::Fit(c.svg, 20, 10, 0, c.rows)) << c.name;
    EXPECT_FALSE(SvgInfo::Fit(plain, 20, 10, 5, 6)) << "rows past the picture";
}

TEST(AtlasBuild, LargeSpritesGetTexturesOfTheirOwnRasterisedInBandsAsAWhole) {
    SdlOffscreenTarget target(64, 64);
    ASSERT_TRUE(target.ok());
    const float scale = 0.6f;  // the sky: 648 × 1152, past the size for a texture of its own
    auto atlas = SpriteAtlas::Build(kFixtures / "atlas_big", scale);
    EXPECT_EQ(atlas->textureCount(), 2);
    auto sky = atlas->GetSprite("sky");
    auto dot = atlas->GetSprite("dot");
    ASSERT_TRUE(sky && dot && sky->texture);
    EXPECT_NE(sky->texture, atlas->texture());
    EXPECT_EQ(dot->texture, atlas->texture());
    EXPECT_EQ(sky->texture->width(), 648);
    EXPECT_EQ(sky->texture->height(), 1152);
    EXPECT_FLOAT_EQ(sky->textureRect.x, 0);
    EXPECT_FLOAT_EQ(sky->textureRect.width, 648);

    // The bands add up to what rasterising the whole picture at once gives.
    auto text = AssetFiles::ReadText(kFixtures / "atlas_big/sky.svg");
    ASSERT_TRUE(text);
    auto fitted = SvgInfo::Fit(*text, 648, 1152);
    ASSERT_TRUE(fitted);
    auto whole = SdlSvgRasterizer().Rasterize(*fitted, 648, 1152);
    ASSERT_TRUE(whole);
    const auto* tex = static_cast<const SdlTexture*>(sky->texture.get());
    ASSERT_TRUE(tex->pixels());
    int worst = 0;
    long long sum = 0;
    for (int y = 0; y < 1152; ++y)
        for (int x = 0; x < 648; ++x) {
            const uint32_t p = tex->pixels()[y * tex->pitch() + x];
            const Rgba8 q = whole->at(x, y);
            const int d = std::max({std::abs(static_cast<int>((p >> 16) & 0xff) - q.r),
                                    std::abs(static_cast<int>((p >> 8) & 0xff) - q.g),
                                    std::abs(static_cast<int>(p & 0xff) - q.b),
                                    std::abs(static_cast<int>(p >> 24) - q.a)});
            worst = std::max(worst, d);
            sum += d;
        }
    EXPECT_LE(worst, 16) << "at most a shade at a band's edge";
    EXPECT_LT(static_cast<double>(sum) / (648.0 * 1152.0), 0.05);
}

// Sizes rounded up to whole pixels differ a little in aspect from the picture; it is stretched to fill
// them, so a picture without a transparent pixel stays opaque to its very edge (and a background made of
// it covers the screen).
TEST(AtlasBuild, AnOpaquePictureIsOpaqueToItsEdges) {
    SdlOffscreenTarget target(64, 64);
    ASSERT_TRUE(target.ok());
    for (float scale : {0.6013f, 0.7771f, 1.0007f, 1.3521f}) {
        auto atlas = SpriteAtlas::Build(kFixtures / "atlas_big", scale);
        auto sky = atlas->GetSprite("sky");
        ASSERT_TRUE(sky && sky->texture) << scale;
        const auto* tex = static_cast<const SdlTexture*>(sky->texture.get());
        const PixelRegion& all = tex->Region(0, 0, tex->width(), tex->height());
        EXPECT_TRUE(all.opaque && all.w == tex->width() && all.h == tex->height()) << scale;
    }
}

class AtlasPrefetch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(target.ok());
        oldRoot = Resources::root();
        Resources::SetRoot(kFixtures.string());
        SpriteAtlas::ClearCache();
    }
    void TearDown() override {
        SpriteAtlas::ClearCache();
        Graphics::SetDisplayScale(0);
        Resources::SetRoot(oldRoot);
    }
    SdlOffscreenTarget target{64, 64};
    std::string oldRoot;
};

TEST_F(AtlasPrefetch, ALoadForTheSameScreenTakesItsWork) {
    LogCapture log(true);
    Graphics::SetDisplayScale(0.5f);
    SpriteAtlas::Prefetch("atlas");
    SpriteAtlas::Prefetch("atlas");  // asked twice, built once
    auto atlas = SpriteAtlas::Load("atlas");
    EXPECT_EQ(log.Count("[atlas] atlas: 3 sprites"), 1) << "one build, logged when it is taken";
    EXPECT_FALSE(log.Contains("built again"));
    EXPECT_FLOAT_EQ(atlas->scale(), 0.5f);
    EXPECT_EQ(atlas->spriteCount(), 3);
    EXPECT_TRUE(log.Contains("broken.svg")) << "the workers' warnings reach the log";
    auto built = SpriteAtlas::Build(kFixtures / "atlas", 0.5f);
    for (const auto& name : built->spriteNames()) {
        const SpriteRef a = atlas->GetSprite(name), b = built->GetSprite(name);
        ASSERT_TRUE(a && b) << name;
        EXPECT_EQ(a->textureRect.x, b->textureRect.x) << name;
        EXPECT_EQ(a->textureRect.width, b->textureRect.width) << name;
    }
    EXPECT_EQ(SpriteAtlas::Load("atlas"), atlas) << "then cached";
}

TEST_F(AtlasPrefetch, AScaleChangedSinceIsBuiltAfresh) {
    LogCapture log(true);
    Graphics::SetDisplayScale(0.5f);
    SpriteAtlas::Prefetch("atlas");
    Graphics::SetDisplayScale(0.75f);
    EXPECT_FLOAT_EQ(SpriteAtlas::Load("atlas")->scale(), 0.75f);
    EXPECT_TRUE(log.Contains("[atlas] atlas: prefetched for another screen, built again"));
}

// Made before the window: the scale it will have, textures of at most 4096, a rasteriser of its own.
TEST_F(AtlasPrefetch, AFetchForTheScreenToComeServesTheDeviceThatFitsIt) {
    LogCapture log(true);
    Graphics::SetDisplayScale(0.5f);
    SpriteAtlas::Prefetch("atlas", {0.5f, 4096, std::make_shared<SdlSvgRasterizer>()});
    SpriteAtlas::Prefetch("atlas");  // the device's own target: the one under way fits it
    auto atlas = SpriteAtlas::Load("atlas");
    EXPECT_FALSE(log.Contains("built again"));
    EXPECT_EQ(log.Count("[atlas] atlas: 3 sprites"), 1);
    ASSERT_NE(atlas->GetSprite("ball"), nullptr);
    EXPECT_TRUE(atlas->GetSprite("ball")->texture) << "textures made on the device of the load";
    SpriteAtlas::ClearCache();

    // Sizes only (no rasteriser) or textures larger than the device takes: built again for it.
    for (const SpriteAtlas::Target& other : {SpriteAtlas::Target{0.5f, 4096, nullptr},
                                             SpriteAtlas::Target{0.5f, target.device().maxTextureSize() + 1,
                                                                 std::make_shared<SdlSvgRasterizer>()}}) {
        LogCapture again(true);
        SpriteAtlas::Prefetch("atlas", other);
        EXPECT_TRUE(SpriteAtlas::Load("atlas")->GetSprite("ball")->texture);
        EXPECT_TRUE(again.Contains("prefetched for another screen, built again"));
        SpriteAtlas::ClearCache();
    }
}

TEST_F(AtlasPrefetch, ClearingWaitsForWorkUnderWay) {
    Graphics::SetDisplayScale(0.6f);
    SpriteAtlas::Prefetch("atlas_big");
    SpriteAtlas::Prefetch("nothing here");
    SpriteAtlas::ClearCache();  // the sanitizers would see a job outliving what it writes
    LogCapture log(true);
    auto missing = SpriteAtlas::Load("nothing here");
    EXPECT_EQ(missing->spriteCount(), 0);
    EXPECT_TRUE(log.Contains("no sprite folder"));
}

}  // namespace
