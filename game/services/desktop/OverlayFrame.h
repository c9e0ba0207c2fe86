#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

// The frame of a stand-in's screen over the game: its own canvas above every screen of the game, a dim
// layer that takes every touch, and a panel with a gold title and a round close button. Kept across
// scene loads until it is closed.
struct OverlayFrame {
    static constexpr int kSortingOrder = 900;

    engine::GameObject* root = nullptr;   // destroy it to close
    engine::GameObject* panel = nullptr;  // the content goes here
    engine::Text* title = nullptr;
    engine::GameObject* close = nullptr;

    // The close button is named closeName and sends closeMethod to the root's behaviours.
    static OverlayFrame Make(const std::string& name, engine::Vector2 panelSize, const std::string& title,
                             const std::string& closeName, const std::string& closeMethod);
};
