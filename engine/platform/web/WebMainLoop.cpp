#include "engine/platform/web/WebMainLoop.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {
std::function<bool()> frame_;
std::function<int()> end_;

EM_JS(void, skorbit_game_ended, (int status), {
    if (Module['onGameEnd']) Module['onGameEnd'](status);
});

void OneFrame() {
    if (frame_()) return;
    emscripten_cancel_main_loop();
    WebMainLoop::Ended(end_());
}
}  // namespace

void WebMainLoop::Ended(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    skorbit_game_ended(status);
}

void WebMainLoop::Run(std::function<bool()> frame, std::function<int()> end) {
    frame_ = std::move(frame);
    end_ = std::move(end);
    // 0 frames a second: the browser's own pace (requestAnimationFrame). True: unwinds to the browser.
    emscripten_set_main_loop(&OneFrame, 0, 1);
    std::abort();  // never reached
}

}  // namespace engine
