#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/TextAnchor.h"

namespace engine {
class SpriteAtlas;
class Text;
class Image;
class Button;
}  // namespace engine

// Small builders for the main scene's screens: elements placed by anchor, labels, images and buttons
// whose click sends a method by name to a receiver. Sizes are canvas units (the canvas is 1080 wide).
class UiFactory {
public:
    // An element under parent, anchored at `anchor` of the parent with its pivot `pos` away from it.
    static engine::GameObject* Element(const std::string& name, engine::GameObject* parent,
                                       engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                                       engine::Vector2 pivot = {0.5f, 0.5f});
    // An element filling its parent.
    static engine::GameObject* Stretch(const std::string& name, engine::GameObject* parent);

    static engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                               int fontSize, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 box,
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                               engine::Color color = engine::Color::white());

    // An image of an atlas sprite on the element; a positive border makes it nine-sliced.
    static engine::Image* Picture(engine::GameObject* go, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                  const std::string& sprite, engine::Color tint = engine::Color::white(),
                                  float border = 0.f);

    // A button drawn with an atlas sprite; a click plays the click sound and sends `method` to every
    // behaviour of `receiver`.
    static engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                                      const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                      const std::string& sprite, engine::Vector2 anchor, engine::Vector2 pos,
                                      engine::Vector2 size, engine::GameObject* receiver,
                                      const std::string& method, float border = 32.f);

    // Adds the click sound to a button.
    static void ClickSound(engine::Button* button);

    // A white glyph centred on a button (icons of the UI atlas).
    static engine::Image* Icon(engine::GameObject* parent, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                               const std::string& sprite, engine::Vector2 pos, float size);
};
