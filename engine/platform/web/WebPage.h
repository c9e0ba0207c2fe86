#pragma once

#include "engine/platform/ShareRequest.h"

namespace engine {

// What the page around the game offers it.
class WebPage {
public:
    // The browser's share sheet where it has one (the Web Share API, on phones), else its clipboard:
    // the text goes out as the platform's share would send it.
    static ShareOutcome Share(const ShareRequest& request);
};

}  // namespace engine
