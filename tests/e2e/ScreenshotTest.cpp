// The real game drawn by SDL: in a window under SDL's offscreen video driver and headless into memory,
// saved as PNG screenshots of the expected size that show the game's pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Executable.h"
#include "engine/platform/sdl/SdlImageIO.h"

namespace fs = std::filesystem;
using engine::PixelImage;
using engine::SdlImageIO;

namespace {

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ExecutableBuilt()) GTEST_SKIP() << "the skorbit executable is not built";
        dir = fs::temp_directory_path() / ("skorbit_shot_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::optional<PixelImage> Take(const std::string& args, const std::string& name) {
        const fs::path file = dir / name;
        RunExecutable(args + " --fixed-dt 0.016666667 --seed 3 --data-dir " + (dir / "data").string() +
                          " --screenshot " + file.string(),
                      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
        if (!fs::exists(file) || fs::file_size(file) == 0) return std::nullopt;
        return SdlImageIO::LoadPng(file);
    }

    static int DistinctColours(const PixelImage& img) {
        std::set<uint32_t> seen;
        for (const auto& p : img.pixels()) seen.insert((p.r << 16) | (p.g << 8) | p.b);
        return static_cast<int>(seen.size());
    }
    // Pixels close to the title's and the coins' gold.
    static int GoldPixels(const PixelImage& img) {
        int n = 0;
        for (const auto& p : img.pixels())
            if (p.r > 220 && p.g > 170 && p.g < 235 && p.b < 120) ++n;
        return n;
    }

    fs::path dir;
};

TEST_F(Screenshot, WindowUnderTheOffscreenDriverShowsTheStartPanel) {
    auto img = Take("--frames 140", "start.png");  // past the boot's intro
    ASSERT_TRUE(img) << "no screenshot";
    EXPECT_EQ(img->width(), 540);
    EXPECT_EQ(img->height(), 960);
    EXPECT_GT(DistinctColours(*img), 500) << "the starry background, the logo and the character";
    EXPECT_GT(GoldPixels(*img), 2000) << "the gold title and coin";
}

TEST_F(Screenshot, HeadlessMidRunAtAnotherSize) {
    auto img = Take("--headless --autoplay --frames 330 --size 360x640", "run.png");
    ASSERT_TRUE(img) << "no screenshot";
    EXPECT_EQ(img->width(), 360);
    EXPECT_EQ(img->height(), 640);
    EXPECT_GT(DistinctColours(*img), 500);
}

}  // namespace
