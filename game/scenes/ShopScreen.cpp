/*
 * Builds the shop's interface in code: the scrolling screen with its gem, coin and other sections,
 * the purchase popup, and the template of one goods card. Build runs the steps in order and
 * returns the pointers in a ShopScreen: the card is registered first, then the screen is made,
 * then the popup. The section grids are left empty here, and ShopUI gets their transforms as the
 * parents for slots. PopupUI_Confirm is handed pointers to its parts, while ShopUI_slot gets none,
 * so the card's parts are told apart by their object names and places in the tree.
 */
#include "game/scenes/ShopScreen.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/scenes/MainMenu.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/UiFactory.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/PopupUI_Confirm.h"
#include "game/ui/ShopUI.h"
#include "game/ui/ShopUI_slot.h"

using namespace engine;

namespace {

// The part of the screen the main menu leaves free: below the top bar, above the tabs.
constexpr float kTopBar = MainMenu::kTopBarHeight + 20.f;
// Both values are insets for the shop's area, each a little larger than the bar it clears. They
// derive from the menu's own heights, so the panel follows when a bar is resized.
constexpr float kTabs = MainMenu::kTabBarHeight + 14.f;

// Three cards and two gaps take 3 * 310 + 2 * 26 = 982 units, which just fits the 1000-wide
// sections. A wider card or gap needs a wider section or fewer columns.
constexpr Vector2 kSlotSize{310.f, 400.f};
constexpr Vector2 kSlotSpacing{26.f, 30.f};

constexpr Color kSlotFace{0.20f, 0.22f, 0.48f, 1.f};
constexpr Color kPriceFace{0.07f, 0.08f, 0.22f, 0.92f};
constexpr Color kBlockFace{0.03f, 0.03f, 0.12f, 0.86f};

// A section's title with its currency mark at the left.
GameObject* Heading(GameObject* content, const std::string& name, const char* icon, const std::string& key) {
    GameObject* heading = UiFactory::Element(name, content, {0.5f, 1.f}, {0.f, 0.f}, {1000.f, 96.f});
    // The column in BuildScreen sets its children's heights, so the heading has to state its own
    // 96 here as well as in its rectangle.
    heading->AddComponent<LayoutElement>()->preferredHeight = 96.f;
    GameObject* mark = UiFactory::Element("Icon", heading, {0.f, 0.5f}, {74.f, -4.f}, {72.f, 72.f});
    UiFactory::Decor(mark, UiFactory::UiAtlas(), icon);
    Text* label = UiFactory::LocaleLabel(heading, "Label", key, 54, {0.f, 0.5f}, {446.f, -2.f}, {640.f, 90.f},
                                         TextAnchor::MiddleLeft, ScenePalette::kGold);
    // A long translation shrinks to stay in its box, but not below size 34.
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 34;
    return heading;
}

// A section's grid of slots, three to a row; its height follows its slots. Every section keeps its three
// columns, so a short row starts at the left under every heading alike (a lone slot too).
Transform* Section(GameObject* content, const std::string& name) {
    // The height starts at 0 because the layout decides it. Four slots, for example, make two
    // rows: 2 * 400 + 30 = 830 units before the padding.
    GameObject* grid = UiFactory::Element(name, content, {0.5f, 1.f}, {0.f, 0.f}, {1000.f, 0.f});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = kSlotSize;
    layout->spacing = kSlotSpacing;
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    layout->keepColumns = true;
    layout->childAlignment = TextAnchor::UpperCenter;
    layout->padding = {0.f, 0.f, 6.f, 24.f};
    return &grid->transform();
}

}  // namespace

ShopScreen ShopScreen::Build(GameObject* screens, GameObject* popups) {
    ShopScreen out;
    // Called for its side effect, so the result is dropped: the card is registered under
    // ShopUI::kSlotTemplate before the ShopUI component is created.
    SlotTemplate();
    out.screen = BuildScreen(screens, out);
    out.confirm = BuildConfirm(popups);
    return out;
}

// Returns the screen's root and also writes out.shopUI, so the caller gets the component without
// searching the tree for it.
GameObject* ShopScreen::BuildScreen(GameObject* parent, ShopScreen& out) {
    auto ui = UiFactory::UiAtlas();
    GameObject* screen = UiFactory::Stretch("UI_Shop", parent);
    auto* shop = screen->AddComponent<ShopUI>();
    out.shopUI = shop;

    // The home screen behind stays out of sight: a dim over all of it, an opaque panel for the list.
    UiFactory::Picture(screen, nullptr, "", ScenePalette::kDim);
    GameObject* safe = UiFactory::SafeArea("Safe", screen);
    GameObject* area = UiFactory::Stretch("Area", safe);
    // The insets go left, bottom, right, top, so the tabs' value comes second and the top bar's
    // last.
    area->GetComponent<RectTransform>()->SetStretch(18.f, kTabs, 18.f, kTopBar);
    // kPanel has an alpha of 0.96, so its colour is rebuilt here with alpha 1 to keep the home
    // screen from showing through.
    UiFactory::Picture(area, ui, "panel",
                       {ScenePalette::kPanel.r, ScenePalette::kPanel.g, ScenePalette::kPanel.b, 1.f}, 32.f);
    // The same sprite and border width as the panel, so the outline follows its corners. With the
    // centre unfilled, only the rim is tinted.
    GameObject* edge = UiFactory::Stretch("Edge", area);
    UiFactory::Decor(
        edge, ui, "panel",
        {ScenePalette::kPanelEdge.r, ScenePalette::kPanelEdge.g, ScenePalette::kPanelEdge.b, 0.35f}, 32.f)
        ->fillCenter = false;
    Text* title = UiFactory::LocaleLabel(area, "Title", "Shop_Title", 76, {0.5f, 1.f}, {0.f, -74.f},
                                         {800.f, 110.f}, TextAnchor::MiddleCenter, ScenePalette::kGold);
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 40;

    // The sections scroll together under the title.
    GameObject* view = UiFactory::Stretch("List", area);
    // Placed by its centre, the title reaches 74 + 55 = 129 units down, so the top inset of 140
    // keeps the list clear of it. A taller title needs a larger inset.
    view->GetComponent<RectTransform>()->SetStretch(12.f, 16.f, 12.f, 140.f);
    // Clips the cards to the list's rectangle; without it, scrolled rows would be drawn over the
    // title and past the panel.
    view->AddComponent<RectMask2D>();
    UiFactory::Picture(view, nullptr, "", Color::clear());  // drags between the slots scroll too
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content =
        UiFactory::Element("Content", view, {0.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 1.f});
    auto* contentRect = content->GetComponent<RectTransform>();
    // Element anchors the content to a single point, the top left. Moving the maximum anchor to
    // the top right makes it span the view, and a width of 0 then means exactly the view's width.
    // The pivot at the top lets it grow downwards as slots are added.
    contentRect->anchorMax = {1.f, 1.f};
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->padding = {0.f, 0.f, 12.f, 30.f};
    // The content's height follows the column's total, headings and grids together. The scroll
    // range depends on it, so a fixed height would cut off sections or leave empty space.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->setContent(contentRect);

    // The column stacks its children in the order they are created, so the order of these calls is
    // the order on the screen.
    Heading(content, "GemHeading", "icon_gem", "Shop_Section_Gem");
    shop->mParentGemSlot = Section(content, "GemSlots");
    Heading(content, "CoinHeading", "icon_coin", "Shop_Section_Coin");
    shop->mParentCoinSlot = Section(content, "CoinSlots");
    // This keeps the whole heading object, mark and label together, not just the text its name
    // suggests.
    shop->txtETC = Heading(content, "EtcHeading", "icon_star", "Shop_Section_Other");
    shop->mParentEtcSlot = Section(content, "EtcSlots");

    screen->SetActive(false);
    return screen;
}

// Makes the card only when none is registered under the path. Later builds get the same template
// back, so an edit to MakeSlotTemplate has no effect while an earlier card is still registered.
GameObject* ShopScreen::SlotTemplate() {
    if (Resources::HasTemplate(ShopUI::kSlotTemplate)) return Resources::LoadTemplate(ShopUI::kSlotTemplate);
    GameObject* tmpl = MakeSlotTemplate();
    Resources::RegisterTemplate(ShopUI::kSlotTemplate, tmpl);
    return tmpl;
}

// The tree has two branches under the root: the card, which is the button, and the cooldown cover.
// Keep the objects' names and nesting when changing the looks, since no pointers to them are
// stored here.
GameObject* ShopScreen::MakeSlotTemplate() {
    auto ui = UiFactory::UiAtlas();
    auto objects = UiFactory::ObjectAtlas();
    GameObject* root = GameObject::CreateTemplate("UI_Shop_slot");
    // The same size as the grid's cells, so the card's inner offsets hold once a section lays it
    // out.
    root->AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {0.f, 0.f}, kSlotSize);
    root->AddComponent<ShopUI_slot>();

    // The whole card is the button.
    GameObject* card = UiFactory::Stretch("btnSlot", root);
    UiFactory::Picture(card, ui, "slot_bg_normal", kSlotFace, 48.f);
    UiFactory::ButtonOn(card);

    GameObject* icon = UiFactory::Element("Icon", card, {0.5f, 1.f}, {0.f, -128.f}, {196.f, 196.f});
    UiFactory::Decor(icon, objects, "shop_gem_1");
    Text* name = UiFactory::Label(card, "Name", "", 36, {0.5f, 1.f}, {0.f, -264.f}, {282.f, 56.f});
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 22;

    // The price in a dark pill: currency mark and amount, centred together.
    GameObject* price = UiFactory::Element("Price", card, {0.5f, 0.f}, {0.f, 58.f}, {256.f, 74.f});
    UiFactory::Decor(price, ui, "panel", kPriceFace, 30.f);
    auto* row = price->AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleCenter;
    // The row sets widths but leaves heights alone. The mark takes its preferred 58 and the amount
    // takes the width of its text: with a text 100 wide, the pair spans 58 + 8 + 100 = 166 of the
    // pill's 256.
    row->childControlWidth = true;
    row->childControlHeight = false;
    row->childForceExpandHeight = false;
    row->spacing = 8.f;
    GameObject* currency = UiFactory::Element("Currency", price, {0.5f, 0.5f}, {0.f, 0.f}, {58.f, 58.f});
    UiFactory::Decor(currency, ui, "icon_coin");
    auto* currencySize = currency->AddComponent<LayoutElement>();
    currencySize->preferredWidth = 58.f;
    currencySize->preferredHeight = 58.f;
    Text* amount = UiFactory::Label(price, "Label", "", 42, {0.5f, 0.5f}, {0.f, 0.f}, {170.f, 64.f},
                                    TextAnchor::MiddleCenter, ScenePalette::kText);
    // Keeps a long amount on one line instead of wrapping it inside the pill.
    amount->horizontalOverflow = Text::HorizontalOverflow::Overflow;

    // Marketing ribbon at the top left, bonus burst at the top right.
    GameObject* ribbon = UiFactory::Element("EventBadge", card, {0.f, 1.f}, {70.f, -30.f}, {132.f, 52.f});
    AtlasImage* ribbonImage = UiFactory::Decor(ribbon, ui, "badge", Color::white(), 24.f);
    // This replaces the even border of 24 passed to Decor, so it must come after that call. Two
    // borders of 24 would use up all 48 units of height, while two of 20 leave 48 - 40 = 8 for the
    // band that stretches.
    ribbonImage->border = {24.f, 20.f, 24.f, 20.f};  // a middle band left in the 48-high sprite
    ribbon->transform().setLocalRotationZ(8.f);
    Text* ribbonLabel = UiFactory::Label(ribbon, "Label", "", 30, {0.5f, 0.5f}, {0.f, 1.f}, {124.f, 46.f});
    ribbonLabel->resizeTextForBestFit = true;
    ribbonLabel->resizeTextMinSize = 18;
    // The ribbon starts hidden, as do the bonus burst and the cooldown cover below, so a fresh
    // copy shows a plain card.
    ribbon->SetActive(false);

    GameObject* bonus = UiFactory::Element("Bonus", card, {1.f, 1.f}, {-52.f, -58.f}, {112.f, 112.f});
    UiFactory::Decor(bonus, ui, "bonus_mark");
    bonus->transform().setLocalRotationZ(-10.f);
    // Inside the burst's disc (70 units across at this size), so "+2000" shrinks rather than spill over.
    Text* bonusLabel = UiFactory::Label(bonus, "Label", "", 30, {0.5f, 0.5f}, {0.f, 1.f}, {64.f, 40.f},
                                        TextAnchor::MiddleCenter, ScenePalette::kText);
    bonusLabel->resizeTextForBestFit = true;
    bonusLabel->resizeTextMinSize = 12;
    bonus->SetActive(false);

    // The cooldown cover, over the whole card but not part of its button (a blocked button is drawn
    // dimmed; the time left must stay bright).
    GameObject* block = UiFactory::Stretch("Block", root);
    // Uses the card's own sprite and border, so the corners line up. The alpha of 0.86 leaves the
    // goods faintly visible underneath.
    UiFactory::Decor(block, ui, "slot_bg_normal", kBlockFace, 48.f);
    GameObject* lock = UiFactory::Element("Lock", block, {0.5f, 0.5f}, {0.f, 56.f}, {104.f, 104.f});
    UiFactory::Decor(lock, ui, "icon_lock");
    GameObject* pill = UiFactory::Element("Time", block, {0.5f, 0.5f}, {0.f, -54.f}, {220.f, 76.f});
    UiFactory::Decor(pill, ui, "panel", kPriceFace, 30.f);
    // A sibling of the pill rather than its child, and created after it so that the digits are
    // drawn on top. Move the two together.
    UiFactory::Label(block, "Countdown", "", 50, {0.5f, 0.5f}, {0.f, -52.f}, {220.f, 70.f},
                     TextAnchor::MiddleCenter, ScenePalette::kGold);
    block->SetActive(false);

    // The ready mark goes last, over everything.
    UiFactory::Badge(card, "ReadyBadge", {1.f, 1.f}, {-22.f, -22.f});
    return root;
}

// Builds the popup and fills the component's pointers as each part is made. A part that is
// replaced must be assigned to its field again.
GameObject* ShopScreen::BuildConfirm(GameObject* parent) {
    auto ui = UiFactory::UiAtlas();
    auto objects = UiFactory::ObjectAtlas();
    // The popup's operations are on its own root.
    UiFactory::Popup p =
        UiFactory::MakePopup(parent, "PopupUI_Confirm", {860.f, 1080.f}, "Confirm_Title", nullptr, "", 40.f);
    auto* confirm = p.root->AddComponent<PopupUI_Confirm>();
    // The close button is added separately because its target is the popup's root, which exists
    // only once MakePopup has returned. The handler is named by a string, so renaming the method
    // means changing it here too.
    p.close = UiFactory::IconButton(p.panel, "Close", "button_red", "icon_close", {1.f, 1.f}, {-24.f, -24.f},
                                    112.f, p.root, "OnClick_Close");

    // The goods on a soft halo.
    GameObject* halo = UiFactory::Element("Halo", p.panel, {0.5f, 1.f}, {0.f, -350.f}, {360.f, 360.f});
    UiFactory::Decor(halo, ui, "panel", {0.30f, 0.28f, 0.70f, 0.55f}, 60.f);
    GameObject* icon = UiFactory::Element("Icon", halo, {0.5f, 0.5f}, {0.f, 0.f}, {300.f, 300.f});
    confirm->imgIcon = UiFactory::Decor(icon, objects, "shop_gem_1");

    confirm->txtName = UiFactory::Label(p.panel, "Name", "", 60, {0.5f, 1.f}, {0.f, -600.f}, {760.f, 84.f},
                                        TextAnchor::MiddleCenter, ScenePalette::kGold);
    confirm->txtName->resizeTextForBestFit = true;
    confirm->txtName->resizeTextMinSize = 34;
    confirm->txtDesc = UiFactory::Label(p.panel, "Desc", "", 40, {0.5f, 1.f}, {0.f, -718.f}, {720.f, 140.f},
                                        TextAnchor::UpperCenter, ScenePalette::kSoftText);

    // Where a purchase through the store stands, just above the button.
    confirm->txtStore = UiFactory::Label(p.panel, "StoreState", "", 34, {0.5f, 0.f}, {0.f, 252.f},
                                         {780.f, 76.f}, TextAnchor::MiddleCenter, ScenePalette::kSoftText);
    confirm->txtStore->resizeTextForBestFit = true;
    confirm->txtStore->resizeTextMinSize = 22;

    // The purchase button: the word, then the cost (mark and amount) when there is one.
    Button* buy = UiFactory::MakeButton(p.panel, "btnPurchase", ui, "button_green", {0.5f, 0.f}, {0.f, 130.f},
                                        {600.f, 156.f}, p.root, "OnClick_Purchase");
    confirm->btnPurchase = buy;
    GameObject* row = UiFactory::Element("Row", &buy->gameObject(), {0.5f, 0.5f}, {0.f, 6.f}, {560.f, 110.f});
    // Word, mark and cost are centred as one group. The mark and two gaps take 76 + 2 * 18 = 112
    // units, which leaves 448 of the row's 560 for the two texts.
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->childControlWidth = true;
    layout->childControlHeight = false;
    layout->childForceExpandHeight = false;
    layout->spacing = 18.f;
    Text* word =
        UiFactory::LocaleLabel(row, "Label", "Confirm_Buy", 56, {0.5f, 0.5f}, {0.f, 0.f}, {220.f, 96.f});
    word->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    GameObject* mark = UiFactory::Element("Currency", row, {0.5f, 0.5f}, {0.f, 0.f}, {76.f, 76.f});
    confirm->imgCurrency = UiFactory::Decor(mark, ui, "icon_coin");
    auto* markSize = mark->AddComponent<LayoutElement>();
    markSize->preferredWidth = 76.f;
    markSize->preferredHeight = 76.f;
    confirm->txtCurrency = UiFactory::Label(row, "Cost", "", 56, {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 96.f});
    // Neither text in this row wraps or shrinks, so a very long word or cost runs past its box
    // instead.
    confirm->txtCurrency->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    return p.root;
}
