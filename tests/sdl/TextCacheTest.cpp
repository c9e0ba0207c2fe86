// Rendered texts are kept within a pixel budget, however many come (every new score makes one), while a
// label keeps the texture it holds.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextCache.h"

using namespace engine;

TEST(TextCache, KeepsWithinItsPixelBudgetWhileLabelsKeepTheirOwn) {
    SdlOffscreenTarget target(200, 100);
    ASSERT_TRUE(target.ok());
    TextCache& cache = Graphics::textCache();
    cache.Clear();
    const size_t budget = 200 * 100;
    cache.SetPixelBudget(budget);
    TextCache::Request r;
    r.pixelSize = 40;
    r.text = "held";
    const auto held = cache.Get(r);
    ASSERT_TRUE(held->texture);
    for (int i = 0; i < 300; ++i) {
        r.text = std::to_string(i);
        cache.Get(r);
        ASSERT_LE(cache.pixels(), budget) << i;
    }
    EXPECT_LT(cache.size(), 300u);
    EXPECT_GT(held->texture->width(), 0) << "a label's own text stays";
    const uint64_t renders = cache.renders();
    r.text = "299";  // the newest is still there
    cache.Get(r);
    EXPECT_EQ(cache.renders(), renders);
    r.text = "0";  // dropped long ago: rendered again
    cache.Get(r);
    EXPECT_EQ(cache.renders(), renders + 1);
    cache.Clear();
    cache.SetPixelBudget(TextCache::kDefaultPixelBudget);
}
