// The renderer a phone draws with, SDL's OpenGL ES 2 (Mesa's under xvfb here), against the software
// renderer: screens of the real game drawn by both agree within a stated tolerance. And a renderer that
// loses its textures (a phone's GL context goes with the app to the background) makes each again from
// its source on SDL's reset events, so the next frame is the one it would have drawn.
//
// The GPU cases need a display: CTest runs them as GpuRenderer under xvfb-run with SDL_VIDEODRIVER=x11
// (and leaves them out of the other runs); without one they are skipped. The software renderer's reset
// case runs everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/sdl/SdlEventInjector.h"
#include "engine/platform/sdl/SdlImageIO.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/platform/sdl/SdlTexture.h"
#include "engine/ui/RectTransform.h"
#include "game/automation/AutoPlayer.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/run/PowerUp.h"
#include "game/run/Shoot.h"
#include "game/ui/ReviveUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// What may differ between the renderers, and what may not. Blending (SDL's software arithmetic rounds
// down at each step, GL blends in floats) and bilinear filtering (other sample positions) differ by a
// few levels; the edges of turned sprites, of the countdown rings and particles (triangles) and of
// scaled pictures may lie a pixel apart. So a pixel is compared with the closest of the other frame's
// pixels within one pixel of it, and each 8 x 8 block of the frame by its mean: a sprite, a glyph or a
// clipping edge that is missing or more than a pixel off makes the blocks it covers differ by tens of
// levels, which the renderers' own differences never do.
constexpr int kBlock = 8;
constexpr double kBlockMeanLevels = 32;    // the most any block's mean channel difference may be
constexpr double kNoisyBlockLevels = 8;    // blocks differing by more than this on average...
constexpr double kNoisyBlockShare = 0.03;  // ...may be at most this share of the frame's blocks

struct Difference {
    int largest = 0;             // the largest difference of a channel
    double worstBlock = 0;       // the largest mean channel difference of a block
    int blockX = 0, blockY = 0;  // where that block is
    double noisyShare = 0;       // the share of blocks beyond kNoisyBlockLevels
    std::string Describe() const {
        return "largest difference " + std::to_string(largest) + ", worst 8x8 block's mean " +
               std::to_string(worstBlock) + " at " + std::to_string(blockX) + "," + std::to_string(blockY) +
               ", " + std::to_string(noisyShare * 100) + "% of the blocks beyond " +
               std::to_string(kNoisyBlockLevels);
    }
    bool Within() const { return worstBlock <= kBlockMeanLevels && noisyShare <= kNoisyBlockShare; }
};

// The largest channel difference between a's pixel at (x, y) and the closest pixel of b within one pixel.
int Nearest(const PixelImage& a, const PixelImage& b, int x, int y) {
    const Rgba8 p = a.at(x, y);
    int best = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int u = x + dx, v = y + dy;
            if (u < 0 || v < 0 || u >= b.width() || v >= b.height()) continue;
            const Rgba8 q = b.at(u, v);
            best = std::min(best, std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}));
        }
    return best;
}

Difference Compare(const PixelImage& a, const PixelImage& b) {
    Difference d;
    long blocks = 0, noisy = 0;
    for (int by = 0; by < a.height(); by += kBlock)
        for (int bx = 0; bx < a.width(); bx += kBlock) {
            long sum = 0, n = 0;
            for (int y = by; y < std::min(by + kBlock, a.height()); ++y)
                for (int x = bx; x < std::min(bx + kBlock, a.width()); ++x) {
                    // Both ways: what one frame shows that the other lacks nearby.
                    const int m = std::max(Nearest(a, b, x, y), Nearest(b, a, x, y));
                    d.largest = std::max(d.largest, m);
                    sum += m;
                    ++n;
                }
            const double mean = static_cast<double>(sum) / static_cast<double>(n);
            ++blocks;
            noisy += mean > kNoisyBlockLevels;
            if (mean > d.worstBlock) {
                d.worstBlock = mean;
                d.blockX = bx;
                d.blockY = by;
            }
        }
    d.noisyShare = static_cast<double>(noisy) / static_cast<double>(std::max(1L, blocks));
    return d;
}

bool Same(const PixelImage& a, const PixelImage& b) {
    return a.width() == b.width() && a.height() == b.height() && a.pixels() == b.pixels();
}

// Where the pictures of a failed comparison go ($SKORBIT_GPU_DIR, default the temporary folder).
std::string PictureDir() {
    const char* env = std::getenv("SKORBIT_GPU_DIR");
    return env && *env ? env : ::testing::TempDir();
}

// Under CTest's GpuRenderer the renderer must be there (the packages are in scripts/install-deps.sh);
// a run elsewhere without a display skips.
void NoRenderer(const std::string& renderer, const std::string& why) {
    const char* required = std::getenv("SKORBIT_REQUIRE_GPU");
    if (required && *required == '1')
        FAIL() << "no " << renderer << " renderer: " << why;
    else
        GTEST_SKIP() << "no " << renderer << " renderer here: " << why;
}

GameHarness::Options Drawn(const std::string& renderer) {
    GameHarness::Options o;
    o.width = kWidth;
    o.height = kHeight;
    o.dpi = 160;
    o.seed = 11;
    o.draw = true;
    o.renderer = renderer;
    return o;
}

// The real game through a set of screens, each frame kept: home, the shop, the settings popup, a run
// with three power-ups running, the game over.
class Tour {
public:
    explicit Tour(const std::string& renderer) : h(Drawn(renderer)), bot(kWidth, kHeight) {}

    bool ok() const { return h.device() != nullptr; }
    std::string error() const { return h.window ? h.window->error() : "no offscreen target"; }

    std::vector<std::pair<std::string, PixelImage>> Screens() {
        h.Boot();
        h.Run(0.5f);
        Keep("home");
        title = OnScreen(h.Find("Canvas/StartPanel/Title"));
        logo = OnScreen(h.Find("Canvas/StartPanel/Logo"));
        h.Tap(h.Find("Canvas/Menu/MainUI/Bottom/Shop"));
        Keep("shop");
        h.Tap(h.Find("Canvas/Menu/MainUI/Bottom/Home"));
        h.Tap(h.Find("Canvas/Menu/MainUI/Top_Left/Setting"));
        Keep("settings_popup");
        UIManager::Instance()->DeActiveUI(eUI_Category::PopupUI_Setting,
                                          UIManager::Instance()->PopupUI_Setting);
        h.Run(0.5f);
        GameManager& gm = h.gm();
        h.Tap(gm.startPanel);
        h.RunUntil([&] { return gm.playerMovement->isActiveAndEnabled(); }, 8.f);
        Untouchable(true);
        Steer(3.f);
        PowerUp::Apply(*gm.playerShoot, PowerUp::PowerupType::ThreeBullet, 6.f);
        Steer(1.f);
        PowerUp::Apply(*gm.playerShoot, PowerUp::PowerupType::Bomb, 6.f);
        Steer(1.f);
        PowerUp::Apply(*gm.playerShoot, PowerUp::PowerupType::magnatic, 6.f);
        Steer(0.5f);
        Keep("run_with_power_ups", 0);
        Untouchable(false);
        gm.EndPanelActivation();
        h.Run(0.6f);
        UIManager::Instance()->UI_Revive->GetComponent<ReviveUI>()->Next();
        Keep("game_over");
        return std::move(frames_);
    }

    // A run with power-ups, held still: frames drawn again without time passing are the same.
    void IntoARun() {
        h.Boot();
        GameManager& gm = h.gm();
        h.Tap(gm.startPanel);
        h.RunUntil([&] { return gm.playerMovement->isActiveAndEnabled(); }, 8.f);
        Untouchable(true);
        Steer(2.f);
        PowerUp::Apply(*gm.playerShoot, PowerUp::PowerupType::ThreeBullet, 6.f);
        PowerUp::Apply(*gm.playerShoot, PowerUp::PowerupType::Bigger, 6.f);
        Steer(1.f);
    }

    PixelImage Still() {
        h.Tick(0.f);
        return *h.Frame();
    }

    // An element's rectangle in the frame's pixels (rows from the top).
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Box OnScreen(GameObject* element) const {
        auto* rt = element ? element->GetComponent<RectTransform>() : nullptr;
        if (!rt) return {};
        const Vector2 c = h.ScreenPoint(element);
        const float s = rt->canvasScale();
        const int w = static_cast<int>(rt->canvasRect().width * s),
                  hh = static_cast<int>(rt->canvasRect().height * s);
        return {static_cast<int>(c.x) - w / 2, kHeight - static_cast<int>(c.y) - hh / 2, w, hh};
    }

    GameHarness h;
    Box title, logo;  // on the home screen

private:
    void Keep(const std::string& name, float settle = 0.45f) {
        if (settle > 0) h.Run(settle);  // animations settle
        frames_.emplace_back(name, *h.Frame());
    }
    void Untouchable(bool on) {
        if (auto* c = h.gm().player->GetComponent<Collider2D>()) c->setEnabled(!on);
    }
    void Steer(float seconds) {
        std::vector<InputEvent> events;
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) {
            events.clear();
            bot.Step(1.f / 60.f, events);
            for (const InputEvent& e : events) h.platform.Inject(e);
            h.Tick();
        }
    }

    AutoPlayer bot;
    std::vector<std::pair<std::string, PixelImage>> frames_;
};

// The frame with a rectangle of it moved by (dx, dy) (what lay under it left as it was), or, with no
// offset, filled with the colour around it: a sprite or a label drawn in the wrong place, or not at all.
PixelImage Broken(PixelImage frame, const Tour::Box& box, int dx, int dy) {
    const PixelImage was = frame;
    const Rgba8 around = was.at(std::max(0, box.x - 2), std::max(0, box.y - 2));
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            const int u = x + dx, v = y + dy;
            if (u < 0 || v < 0 || u >= frame.width() || v >= frame.height()) continue;
            frame.at(u, v) = dx == 0 && dy == 0 ? around : was.at(x, y);
        }
    return frame;
}

TEST(GpuRenderer, TheGameLooksTheSameAsWithTheSoftwareRenderer) {
    std::vector<std::pair<std::string, PixelImage>> software, gpu;
    Tour::Box title, logo;
    {
        Tour tour("");
        ASSERT_TRUE(tour.ok());
        software = tour.Screens();
        title = tour.title;
        logo = tour.logo;
    }
    {
        Tour tour("opengles2");
        if (!tour.ok()) return NoRenderer("OpenGL ES 2", tour.error());
        gpu = tour.Screens();
    }
    ASSERT_EQ(gpu.size(), software.size());
    for (size_t i = 0; i < gpu.size(); ++i) {
        const auto& [name, picture] = gpu[i];
        ASSERT_EQ(picture.width(), kWidth);
        ASSERT_EQ(picture.height(), kHeight);
        const Difference d = Compare(picture, software[i].second);
        std::printf("%s: %s\n", name.c_str(), d.Describe().c_str());
        if (!d.Within()) {
            SdlImageIO::SavePng(picture, PictureDir() + "/gpu_" + name + ".png");
            SdlImageIO::SavePng(software[i].second, PictureDir() + "/software_" + name + ".png");
        }
        EXPECT_TRUE(d.Within()) << name << ": " << d.Describe() << " (pictures in " << PictureDir() << ")";
    }
    // The tolerance lets through what the renderers differ by, not what a fault looks like.
    ASSERT_GT(title.w * title.h, 1000);
    ASSERT_GT(logo.w * logo.h, 1000);
    const PixelImage& home = software[0].second;
    const PixelImage& gpuHome = gpu[0].second;
    struct Fault {
        const char* name;
        PixelImage frame;
        bool caught;
    } faults[] = {
        {"the title missing", Broken(home, title, 0, 0), true},
        {"the title 4 pixels lower", Broken(home, title, 0, 4), true},
        {"the logo 3 pixels to the right", Broken(home, logo, 3, 0), true},
        {"the logo a pixel to the right", Broken(home, logo, 1, 0), false},
    };
    for (const Fault& f : faults) {
        const Difference d = Compare(gpuHome, f.frame);
        EXPECT_EQ(!d.Within(), f.caught) << f.name << ": " << d.Describe();
    }
}

// Every texture filled with magenta, as lost textures may show anything.
void Spoil(SdlRenderDevice& device) {
    device.ForEachTexture([](SdlTexture& t) { t.FillWith(0xffff00ffu); });
}

void ResetMakesEveryTextureAgain(const std::string& renderer) {
    Tour tour(renderer);
    if (!tour.ok()) return NoRenderer(renderer, tour.error());
    tour.IntoARun();
    SdlRenderDevice& device = *tour.h.device();
    const PixelImage before = tour.Still();
    ASSERT_TRUE(Same(tour.Still(), before)) << "a frame drawn again without time passing differs";
    ASSERT_GT(device.textureCount(), 3u) << "atlases, texts and the particles' dot";
    using Render = SdlEventInjector::Render;
    for (Render event : {Render::DeviceReset, Render::TargetsReset}) {
        SCOPED_TRACE(event == Render::DeviceReset ? "device reset" : "targets reset");
        const int restores = device.restores();
        Spoil(device);
        EXPECT_FALSE(Same(tour.Still(), before)) << "the spoiled textures do not show";
        ASSERT_TRUE(SdlEventInjector::RenderEvent(event));
        const PixelImage after = tour.Still();
        EXPECT_EQ(device.restores(), restores + 1);
        EXPECT_TRUE(Same(after, before)) << Compare(after, before).Describe();
    }
}

TEST(GpuRenderer, ResetEventsMakeEveryTextureAgainFromItsSource) {
    ResetMakesEveryTextureAgain("opengles2");
}

TEST(SoftwareRendererReset, ResetEventsMakeEveryTextureAgainFromItsSource) {
    ResetMakesEveryTextureAgain("");
}

}  // namespace
