// Every nine-sliced picture of the main scene is sliced so its sprite keeps a middle to stretch: borders
// that meet inside the sprite leave the stretched middle nothing to show (the image then shrinks them,
// but the look is no longer the one authored).
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "engine/ui/Image.h"

using namespace engine;

TEST(SlicedImages, EveryBorderLeavesItsSpriteAMiddle) {
    GameHarness h;
    h.Boot();
    int sliced = 0;
    for (Image* img : FindObjectsOfType<Image>(true)) {
        if (img->type != Image::Type::Sliced || !img->sprite()) continue;
        const auto& own = img->border;
        const bool set = own[0] || own[1] || own[2] || own[3];
        const auto& b = set ? own : img->sprite()->border;
        const Vector2 size = img->sprite()->size;
        const std::string where = img->gameObject().name() + " (" + img->sprite()->name + ")";
        EXPECT_LT(b[0] + b[2], size.x) << where;
        EXPECT_LT(b[1] + b[3], size.y) << where;
        ++sliced;
    }
    EXPECT_GT(sliced, 20) << "the scene's panels, buttons, slots and badges";
}
