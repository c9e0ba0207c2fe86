#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "AppOptions.h"
#include "AppRunner.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebMainLoop.h"
#endif

namespace {
int Main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pixel buffers (atlas pages, rasterised pictures, sprite copies) go back to the system when freed.
    // By default glibc raises this threshold after the first large free and from then on keeps such
    // buffers in its heap: tens of MB of freed pages stayed resident.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "skorbit: %s\n%s", error.c_str(), AppOptions::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    return RunApp(options);
}
}  // namespace

int main(int argc, char** argv) {
    const int status = Main(argc, argv);
#ifdef __EMSCRIPTEN__
    // Reached in a browser only when the game ran no frame loop of the page's (a command line it cannot
    // follow, --help, --headless): the page is told, as at the end of a game.
    engine::WebMainLoop::Ended(status);
#endif
    return status;
}
