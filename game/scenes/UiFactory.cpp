/*
 * Assembles UI objects in layers: Element and Stretch create and place a bare rectangle, Picture,
 * Decor and Label put a graphic on it, and ButtonOn adds the click behaviour. The larger builders
 * combine these and derive icon, font and label sizes from the size they are given. Decor and
 * Label switch off raycasts, while Picture leaves them as the image has them, so the choice
 * between them decides what receives touches. Nothing is kept here between calls. Popups and
 * badges come back inactive, and the caller has to activate them.
 */
#include "game/scenes/UiFactory.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/scenes/ScenePalette.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/LocaleReplace.h"
#include "game/ui/SafeAreaPanel.h"

using namespace engine;

std::shared_ptr<SpriteAtlas> UiFactory::UiAtlas() {
    return SpriteAtlas::Load("UI/Atlas/atlas_ui");
}

std::shared_ptr<SpriteAtlas> UiFactory::ObjectAtlas() {
    return SpriteAtlas::Load("UI/Atlas/atlas_object");
}

// The position is that of the pivot, measured from the anchor with y pointing up, so elements hung
// from a top edge take a negative y. A null parent leaves the object unparented.
GameObject* UiFactory::Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                               Vector2 size, Vector2 pivot) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(&parent->transform(), false);
    go->AddComponent<RectTransform>()->SetFixed(anchor, pos, size, pivot);
    return go;
}

GameObject* UiFactory::Stretch(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(&parent->transform(), false);
    go->AddComponent<RectTransform>()->SetStretch();
    return go;
}

GameObject* UiFactory::SafeArea(const std::string& name, GameObject* parent) {
    GameObject* go = Stretch(name, parent);
    go->AddComponent<SafeAreaPanel>();
    return go;
}

Text* UiFactory::Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                       Vector2 anchor, Vector2 pos, Vector2 box, TextAnchor align, Color color) {
    GameObject* go = Element(name, parent, anchor, pos, box);
    auto* t = go->AddComponent<Text>();
    t->setText(text);
    t->fontSize = fontSize;
    t->alignment = align;
    t->setColor(color);
    // Text lies over buttons and panels, and as a raycast target it would take the touches meant
    // for them.
    t->raycastTarget = false;
    return t;
}

Text* UiFactory::LocaleLabel(GameObject* parent, const std::string& name, const std::string& key,
                             int fontSize, Vector2 anchor, Vector2 pos, Vector2 box, TextAnchor align,
                             Color color) {
    // The key is stored with a leading "#", so "shop" becomes "#shop". The text is set before
    // LocaleReplace is added, so the component finds the key already in place.
    Text* t = Label(parent, name, "#" + key, fontSize, anchor, pos, box, align, color);
    t->gameObject().AddComponent<LocaleReplace>();
    return t;
}

AtlasImage* UiFactory::Picture(GameObject* go, const std::shared_ptr<SpriteAtlas>& atlas,
                               const std::string& sprite, Color tint, float border) {
    auto* img = go->AddComponent<AtlasImage>();
    img->setAtlas(atlas);
    img->setSpriteName(sprite);
    // One value serves all four sides. At zero or below, the image keeps its own type and border
    // and is not sliced.
    if (border > 0) {
        img->type = Image::Type::Sliced;
        img->border = {border, border, border, border};
    }
    img->setColor(tint);
    return img;
}

AtlasImage* UiFactory::Decor(GameObject* go, const std::shared_ptr<SpriteAtlas>& atlas,
                             const std::string& sprite, Color tint, float border) {
    AtlasImage* img = Picture(go, atlas, sprite, tint, border);
    img->raycastTarget = false;
    return img;
}

Button* UiFactory::ButtonOn(GameObject* go, GameObject* receiver, const std::string& method) {
    // The sound comes first, so it is judged before the click's own work changes the button.
    go->AddComponent<ButtonSound>();
    auto* button = go->AddComponent<Button>();
    // Without a receiver or a method the button only plays its sound, and the caller can still add
    // listeners to onClick.
    if (receiver && !method.empty()) button->onClick.AddListener(receiver, method);
    return button;
}

Button* UiFactory::MakeButton(GameObject* parent, const std::string& name,
                              const std::shared_ptr<SpriteAtlas>& atlas, const std::string& sprite,
                              Vector2 anchor, Vector2 pos, Vector2 size, GameObject* receiver,
                              const std::string& method, float border) {
    GameObject* go = Element(name, parent, anchor, pos, size);
    Picture(go, atlas, sprite, Color::white(), border);
    return ButtonOn(go, receiver, method);
}

Button* UiFactory::WideButton(GameObject* parent, const std::string& name, const std::string& sprite,
                              const std::string& glyph, const std::string& labelKey, Vector2 anchor,
                              Vector2 pos, Vector2 size, GameObject* receiver, const std::string& method) {
    auto ui = UiAtlas();
    Button* b = MakeButton(parent, name, ui, sprite, anchor, pos, size, receiver, method);
    GameObject& go = b->gameObject();
    // All inner sizes follow from the button's. At 400 by 100 with a glyph, the glyph is 60 wide
    // and centred at x -136, left is 54, and the label box moves 27 to the right and narrows to
    // 298. Without a glyph, left is 0 and the label stays centred with a width of 352.
    const float glyphSize = size.y * 0.6f;
    const float left = glyph.empty() ? 0.f : glyphSize * 0.9f;
    if (!glyph.empty()) Icon(&go, ui, glyph, {-size.x * 0.5f + glyphSize * 0.5f + 34.f, 4.f}, glyphSize);
    Text* label = LocaleLabel(&go, "Label", labelKey, static_cast<int>(size.y * 0.38f), {0.5f, 0.5f},
                              {left * 0.5f, 6.f}, {size.x - left - 48.f, size.y * 0.72f});
    // Translations differ in length, so the text may shrink to fit its box, down to 22 units on a
    // button 100 high, from a normal size of 38.
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = static_cast<int>(size.y * 0.22f);
    return b;
}

Button* UiFactory::IconButton(GameObject* parent, const std::string& name, const std::string& sprite,
                              const std::string& glyph, Vector2 anchor, Vector2 pos, float size,
                              GameObject* receiver, const std::string& method) {
    auto ui = UiAtlas();
    Button* b = MakeButton(parent, name, ui, sprite, anchor, pos, {size, size}, receiver, method);
    // At size 112 the glyph is about 76 units wide and sits about 3 units above the centre.
    Icon(&b->gameObject(), ui, glyph, {0.f, size * 0.03f}, size * 0.68f);
    return b;
}

void UiFactory::ClickSound(Button* button) {
    // Accepts null, and calling it again does not add a second ButtonSound.
    if (button && !button->GetComponent<ButtonSound>()) button->gameObject().AddComponent<ButtonSound>();
}

AtlasImage* UiFactory::Icon(GameObject* parent, const std::shared_ptr<SpriteAtlas>& atlas,
                            const std::string& sprite, Vector2 pos, float size) {
    GameObject* go = Element("Icon", parent, {0.5f, 0.5f}, pos, {size, size});
    return Decor(go, atlas, sprite);
}

Text* UiFactory::CurrencyPill(GameObject* parent, const std::string& name, const std::string& icon,
                              Vector2 anchor, Vector2 pos, Vector2 size, Color textColor, Vector2 pivot) {
    auto ui = UiAtlas();
    GameObject* pill = Element(name, parent, anchor, pos, size, pivot);
    Decor(pill, ui, "panel", ScenePalette::kPanel, 32.f);
    // Worked for a pill of 300 by 100: the icon is 86 wide and spans x 6 to 92, the text starts at
    // 100, and its box is 184 wide and ends at 284, 16 short of the right edge. The label's pivot
    // is its centre, which is why half the box width is added to textLeft.
    const float iconSize = size.y * 0.86f;
    GameObject* iconObj =
        Element("Icon", pill, {0.f, 0.5f}, {iconSize * 0.5f + 6.f, 0.f}, {iconSize, iconSize});
    Decor(iconObj, ui, icon);
    const float textLeft = iconSize + 14.f;
    Text* count = Label(pill, "Count", "0", static_cast<int>(size.y * 0.5f), {0.f, 0.5f},
                        {textLeft + (size.x - textLeft - 16.f) * 0.5f, 2.f},
                        {size.x - textLeft - 16.f, size.y * 0.84f}, TextAnchor::MiddleLeft, textColor);
    count->resizeTextForBestFit = true;
    count->resizeTextMinSize = static_cast<int>(size.y * 0.28f);
    return count;
}

GameObject* UiFactory::Badge(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos) {
    auto ui = UiAtlas();
    GameObject* badge = Element(name, parent, anchor, pos, {56.f, 56.f});
    Decor(badge, ui, "panel", {0.93f, 0.16f, 0.27f, 1.f}, 26.f);
    Label(badge, "Mark", "!", 40, {0.5f, 0.5f}, {0.f, 1.f}, {56.f, 56.f});
    // The mark is a child of the badge, so switching the badge alone shows or hides both.
    badge->SetActive(false);
    return badge;
}

// The title and close fields stay null when titleKey or closeMethod is empty, so callers must
// check them before use. Content belongs under panel, while root is what gets switched on and off.
UiFactory::Popup UiFactory::MakePopup(GameObject* parent, const std::string& name, Vector2 size,
                                      const std::string& titleKey, GameObject* receiver,
                                      const std::string& closeMethod, float yOffset) {
    auto ui = UiAtlas();
    Popup p;
    p.root = Stretch(name, parent);
    Picture(p.root, nullptr, "", ScenePalette::kDim);  // takes the touches meant for what lies beneath
    p.panel = Element("Panel", p.root, {0.5f, 0.5f}, {0.f, yOffset}, size);
    Picture(p.panel, ui, "panel", ScenePalette::kPanel, 32.f);
    // Made before the title and the close button, so it precedes them among the panel's children.
    // With fillCenter off only the sliced rim is drawn and the panel's own colour remains visible
    // inside it.
    GameObject* edge = Stretch("Edge", p.panel);
    Decor(edge, ui, "panel",
          {ScenePalette::kPanelEdge.r, ScenePalette::kPanelEdge.g, ScenePalette::kPanelEdge.b, 0.35f}, 32.f)
        ->fillCenter = false;
    if (!titleKey.empty()) {
        // The title leaves 110 units free on each side. The close button is centred 24 units in
        // from the corner and is 112 wide, so it reaches 80 units into the panel and 32 beyond it,
        // which keeps 30 units between the two.
        p.title = LocaleLabel(p.panel, "Title", titleKey, 76, {0.5f, 1.f}, {0.f, -88.f},
                              {size.x - 220.f, 110.f}, TextAnchor::MiddleCenter, ScenePalette::kGold);
        p.title->resizeTextForBestFit = true;
        p.title->resizeTextMinSize = 40;
    }
    if (!closeMethod.empty())
        p.close = IconButton(p.panel, "Close", "button_red", "icon_close", {1.f, 1.f}, {-24.f, -24.f}, 112.f,
                             receiver, closeMethod);
    p.root->SetActive(false);
    return p;
}

UiFactory::ScrollGrid UiFactory::MakeScrollGrid(GameObject* area, Vector2 cell, Vector2 spacing, int columns,
                                                float padding) {
    ScrollGrid g;
    area->AddComponent<RectMask2D>();
    // The viewport takes drags anywhere inside it, also between the cells.
    Picture(area, nullptr, "", Color::clear());
    g.scroll = area->AddComponent<ScrollRect>();
    // The pivot lies on the top edge, so the content grows downwards and its first row stays in
    // place when cells are added.
    g.content = Element("Content", area, {0.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 1.f});
    auto* rt = g.content->GetComponent<RectTransform>();
    // Moving only the right anchor stretches the content across the area. Its width of 0 then
    // means no difference from the area's width, and its height of 0 is replaced by the fitter
    // below.
    rt->anchorMax = {1.f, 1.f};
    g.grid = g.content->AddComponent<GridLayoutGroup>();
    g.grid->cellSize = cell;
    g.grid->spacing = spacing;
    // The columns are fixed and the rows follow from the number of children. Seven cells in 3
    // columns make 3 rows; with cells 200 high, spacing 20 and padding 24, the content is 24 + 600
    // + 40 + 24 = 688 high.
    g.grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.grid->constraintCount = columns;
    g.grid->childAlignment = TextAnchor::UpperCenter;
    g.grid->padding = {padding, padding, padding, padding};
    // Only the height is fitted; fitting the width as well would work against the stretched
    // anchors.
    g.content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    g.scroll->setContent(rt);
    return g;
}
