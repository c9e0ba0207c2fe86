/*
 * Sets up, drives and photographs the game for the picture tests. Boot makes the harness and the
 * bot that the other Book methods use, so it comes first; Steer then advances frames and Shot
 * saves the latest one. DrawOn and Place serve callers that build their own harness.
 */
#include "Lookbook.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"

using namespace engine;

namespace lookbook {

namespace {
const char* Code(Lang lang) {
    return lang == Lang::Ko ? "ko" : "en";
}
}  // namespace

std::string Dir() {
    const char* env = std::getenv("SKORBIT_LOOK_DIR");
    // A variable that is set but empty counts as unset.
    std::string dir = env && *env ? env : "/tmp/skorbit_look";
    std::filesystem::create_directories(dir);
    return dir + "/";
}

GameHarness::Options DrawOn(const Screen& screen) {
    GameHarness::Options o;
    o.width = screen.width;
    o.height = screen.height;
    o.dpi = screen.dpi;
    o.draw = true;
    return o;
}

void Place(GameHarness& h, const Screen& screen, SystemLanguage language) {
    h.platform.setSystemLanguage(language);
    // The rectangle is measured from the bottom: 1080x2340 with 80 rows off each end gives {0, 80,
    // 1080, 2180}.
    if (screen.safeTop || screen.safeBottom)
        h.platform.setSafeArea({0.f, static_cast<float>(screen.safeBottom), static_cast<float>(screen.width),
                                static_cast<float>(screen.height - screen.safeTop - screen.safeBottom)});
}

std::string Name(const ::testing::TestParamInfo<Lang>& info) {
    return Code(info.param);
}

void Book::Boot(int width, int height) {
    GameHarness::Options o;
    o.width = width;
    o.height = height;
    o.dpi = 160;
    o.seed = 11;
    o.draw = true;
    o.language = GetParam() == Lang::Ko ? SystemLanguage::Korean : SystemLanguage::English;
    h = std::make_unique<GameHarness>(o);
    bot = std::make_unique<AutoPlayer>(width, height);
    h->Boot();
}

void Book::Shot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(Dir()) / Code(GetParam());
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / (name + ".png");
    // A failed save marks the test as failed but lets the later pictures still be taken.
    EXPECT_TRUE(h->Save(file.string())) << file;
}

void Book::Steer(float seconds) {
    std::vector<InputEvent> events;
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none; 0
    // seconds runs no frame.
    for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) {
        GameManager& gm = h->gm();
        const bool playing = !gm.gameIsOver && gm.playerMovement && gm.playerMovement->isActiveAndEnabled();
        events.clear();
        // Releases pass even off play, so a finger put down during the run is lifted after it
        // ends.
        bot->Step(1.f / 60.f, events);
        // Off play the bot would tap the screens itself; the pictures decide those taps.
        for (const InputEvent& e : events)
            if (playing || e.type == InputEvent::Type::TouchUp) h->platform.Inject(e);
        h->Tick();
    }
}

void Book::Untouchable(bool on) {
    // Inverted: on disables the collider.
    if (auto* c = h->gm().player->GetComponent<Collider2D>()) c->setEnabled(!on);
}

void Book::StartPlaying() {
    h->Tap(h->gm().startPanel);
    h->RunUntil([&] { return h->gm().playerMovement->isActiveAndEnabled(); }, 8.f);
}

}  // namespace lookbook
