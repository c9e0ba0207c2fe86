#pragma once

#include <functional>

namespace engine {

// The browser's frame loop. A page may not block, so the frames run from the browser's callback (one
// per frame it shows, which paces them). Run never returns: the calling function's stack stays as it
// is, so what lives there stays valid for the frames.
//   WebMainLoop::Run([&] { return loop.Frame(...); },   // false once the game is over
//                    [&] { return loop.Finish(...); });  // the exit status, handed to the page
class WebMainLoop {
public:
    [[noreturn]] static void Run(std::function<bool()> frame, std::function<int()> end);
    // Tells the page that the game has ended with this exit status (Run does it after `end`).
    static void Ended(int status);
};

}  // namespace engine
