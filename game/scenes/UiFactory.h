#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/TextAnchor.h"
#include "game/ui/AtlasImage.h"

namespace engine {
class SpriteAtlas;
class Text;
class Button;
class ScrollRect;
class RectTransform;
class GridLayoutGroup;
}  // namespace engine

// Small builders for the main scene's screens: elements placed by anchor, labels (fixed or from the
// text table), atlas images and buttons whose click plays the click sound and sends a method by name to
// a receiver; popup frames, scrolling grids, badges and safe-area panels. Sizes are canvas units (the
// canvas is 1080 wide and at least 1920 high). Every builder names its objects so scripts can find them.
class UiFactory {
public:
    // The UI atlas ("UI/Atlas/atlas_ui") and the object atlas ("UI/Atlas/atlas_object").
    static std::shared_ptr<engine::SpriteAtlas> UiAtlas();
    static std::shared_ptr<engine::SpriteAtlas> ObjectAtlas();

    // An element under parent, anchored at `anchor` of the parent with its pivot `pos` away from it.
    static engine::GameObject* Element(const std::string& name, engine::GameObject* parent,
                                       engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                                       engine::Vector2 pivot = {0.5f, 0.5f});
    // An element filling its parent.
    static engine::GameObject* Stretch(const std::string& name, engine::GameObject* parent);
    // An element filling the part of its parent that the screen's notch and system bars leave free
    // (a SafeAreaPanel on it). Backgrounds go outside it, content inside.
    static engine::GameObject* SafeArea(const std::string& name, engine::GameObject* parent);

    // A label showing `text` as it stands.
    static engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                               int fontSize, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 box,
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                               engine::Color color = engine::Color::white());
    // A label showing the text table's entry for `key` in the current language, again after a language
    // switch (a LocaleReplace on it).
    static engine::Text* LocaleLabel(engine::GameObject* parent, const std::string& name,
                                     const std::string& key, int fontSize, engine::Vector2 anchor,
                                     engine::Vector2 pos, engine::Vector2 box,
                                     engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                                     engine::Color color = engine::Color::white());

    // An atlas image on the element (no atlas and no sprite: a plain coloured rectangle); a positive
    // border makes it nine-sliced.
    static AtlasImage* Picture(engine::GameObject* go, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                               const std::string& sprite, engine::Color tint = engine::Color::white(),
                               float border = 0.f);
    // A picture that touches pass through.
    static AtlasImage* Decor(engine::GameObject* go, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                             const std::string& sprite, engine::Color tint = engine::Color::white(),
                             float border = 0.f);

    // A button drawn with an atlas sprite (darker while pressed, dimmed while not interactable); a click
    // plays the click sound (ButtonSound) and sends `method` to every behaviour of `receiver`.
    static engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                                      const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                      const std::string& sprite, engine::Vector2 anchor, engine::Vector2 pos,
                                      engine::Vector2 size, engine::GameObject* receiver,
                                      const std::string& method, float border = 32.f);
    // Makes an element with a graphic a button with the click sound, as MakeButton does.
    static engine::Button* ButtonOn(engine::GameObject* go, engine::GameObject* receiver = nullptr,
                                    const std::string& method = "");
    // A wide coloured button (sprite "button_green" etc.) with an optional white glyph at its left and a
    // label from the text table.
    static engine::Button* WideButton(engine::GameObject* parent, const std::string& name,
                                      const std::string& sprite, const std::string& glyph,
                                      const std::string& labelKey, engine::Vector2 anchor,
                                      engine::Vector2 pos, engine::Vector2 size, engine::GameObject* receiver,
                                      const std::string& method);
    // A round-cornered square button with a white glyph of the UI atlas (settings, close, pause).
    static engine::Button* IconButton(engine::GameObject* parent, const std::string& name,
                                      const std::string& sprite, const std::string& glyph,
                                      engine::Vector2 anchor, engine::Vector2 pos, float size,
                                      engine::GameObject* receiver, const std::string& method);

    // A white glyph centred on a button (icons of the UI atlas); touches pass through it.
    static AtlasImage* Icon(engine::GameObject* parent, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                            const std::string& sprite, engine::Vector2 pos, float size);

    // A dark rounded pill with a currency icon ("icon_gold", "icon_gem") and its count, left-aligned
    // after the icon. Returns the count's label; the pill is its parent.
    static engine::Text* CurrencyPill(engine::GameObject* parent, const std::string& name,
                                      const std::string& icon, engine::Vector2 anchor, engine::Vector2 pos,
                                      engine::Vector2 size, engine::Color textColor,
                                      engine::Vector2 pivot = {0.f, 1.f});

    // A small red marker with "!" at the corner of a tab or button (inactive until a screen sets it).
    static engine::GameObject* Badge(engine::GameObject* parent, const std::string& name,
                                     engine::Vector2 anchor, engine::Vector2 pos);

    // A popup: a full-screen dim layer that takes every touch (named `name`, inactive), a panel of `size`
    // at the centre with a gold title from the text table and a round close button ("Close") at its top
    // right sending `closeMethod` to `receiver` (no close button when closeMethod is empty).
    struct Popup {
        engine::GameObject* root = nullptr;
        engine::GameObject* panel = nullptr;
        engine::Text* title = nullptr;
        engine::Button* close = nullptr;
    };
    static Popup MakePopup(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                           const std::string& titleKey, engine::GameObject* receiver,
                           const std::string& closeMethod, float yOffset = 0.f);

    // A vertically scrolling grid filling `area` (an element the caller placed): a clipping viewport, and
    // content whose height follows its children, laid out in `columns` cells of `cell` size.
    struct ScrollGrid {
        engine::ScrollRect* scroll = nullptr;
        engine::GameObject* content = nullptr;
        engine::GridLayoutGroup* grid = nullptr;
    };
    static ScrollGrid MakeScrollGrid(engine::GameObject* area, engine::Vector2 cell, engine::Vector2 spacing,
                                     int columns, float padding = 24.f);

    // Adds the click sound to a button that was made without one.
    static void ClickSound(engine::Button* button);
};
