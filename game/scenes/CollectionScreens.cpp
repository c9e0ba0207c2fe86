/*
 * Builds the character and projectile screens and the purchase popup in code, and binds the
 * created widgets to the fields of their UI components. Both screens come from one template and
 * share the same panel layout, with an empty slot grid below it. Buttons reach their components by
 * method name, so a handler's name here must match the one in its class. Build registers the slot
 * templates first, then makes the screens and the popup and returns pointers to them.
 */
#include "game/scenes/CollectionScreens.h"

#include <string>

#include "engine/assets/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/CollectionTemplates.h"
#include "game/scenes/MainMenu.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/UiFactory.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/CharacterUI.h"
#include "game/ui/CollectionSlot.h"
#include "game/ui/PopupUI_Purchase.h"
#include "game/ui/ProjectileUI.h"

using namespace engine;

namespace {

constexpr float kPanelTop = 120.f;  // below the screen's title
constexpr float kPanelHeight = 560.f;

// Long texts shrink to fit the box, down to two thirds of the given size: 60 may drop to 40, and
// 54 to 36.
Text* FittedLine(GameObject* parent, const char* name, int size, Vector2 anchor, Vector2 pos, Vector2 box,
                 TextAnchor align, Color color) {
    Text* t = UiFactory::Label(parent, name, "", size, anchor, pos, box, align, color);
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = size * 2 / 3;
    return t;
}

// A horizontal bar image (track or fill): stretched sideways only.
AtlasImage* Bar(GameObject* go, const char* sprite) {
    AtlasImage* image = UiFactory::Decor(go, UiFactory::UiAtlas(), sprite);
    image->type = Image::Type::Sliced;
    // The 24 at the left and right keeps the rounded ends from stretching when the bar changes
    // width.
    image->border = {24.f, 0.f, 24.f, 0.f};
    return image;
}

// The cost on a button: a dark pill with the currency icon and the amount.
void CostPill(GameObject* button, Vector2 pos, Vector2 size, AtlasImage*& icon, Text*& amount) {
    // Hands the icon and the amount back through the reference parameters, so the owner can change
    // the currency and price later. The coin and the "0" are only starting values.
    auto ui = UiFactory::UiAtlas();
    GameObject* cost = UiFactory::Element("Cost", button, {0.5f, 0.5f}, pos, size);
    UiFactory::Decor(cost, ui, "panel", ScenePalette::kSlotPill, 30.f);
    const float iconSize = size.y * 0.66f;
    GameObject* iconObj = UiFactory::Element("Currency", cost, {0.f, 0.5f}, {iconSize * 0.5f + 20.f, 0.f},
                                             {iconSize, iconSize});
    icon = UiFactory::Decor(iconObj, ui, "icon_coin");
    // The amount takes the width left beside the icon. For a 360 by 110 pill the icon is 72.6
    // wide, so the text starts at 100.6 and gets 360 - 100.6 - 16 = 243.4, centred at 222.3.
    const float left = iconSize + 28.f;
    amount = FittedLine(cost, "Price", 54, {0.f, 0.5f}, {left + (size.x - left - 16.f) * 0.5f, 4.f},
                        {size.x - left - 16.f, size.y * 0.86f}, TextAnchor::MiddleCenter, Color::white());
    amount->setText("0");
}

// The equipped object's panel: icon on the left; name, level, bar and stat on the right; the upgrade
// button (or the maximum-level label) along the bottom.
void BuildPanel(CollectionUI& screen, GameObject* content) {
    // Takes the base CollectionUI, so one layout serves both screens. Most elements hang from the
    // panel's top left corner, where a more negative y is lower; the upgrade controls are measured
    // up from the bottom edge.
    auto ui = UiFactory::UiAtlas();
    GameObject* panel = UiFactory::Element("Panel", content, {0.5f, 1.f}, {0.f, -kPanelTop},
                                           {1016.f, kPanelHeight}, {0.5f, 1.f});
    UiFactory::Picture(panel, ui, "panel", ScenePalette::kPanel, 32.f);

    GameObject* frame = UiFactory::Element("IconFrame", panel, {0.f, 1.f}, {196.f, -196.f}, {300.f, 300.f});
    UiFactory::Decor(frame, ui, "slot_bg_equip", ScenePalette::kIconFrame, 48.f);
    GameObject* icon = UiFactory::Element("EquipIcon", frame, {0.5f, 0.5f}, {0.f, 0.f}, {236.f, 236.f});
    screen.imgEquipIcon = UiFactory::Decor(icon, UiFactory::ObjectAtlas(), "");

    // The icon frame ends at 196 + 150 = 346, so the column starts 34 to its right and ends at 980
    // of the panel's 1016. Text boxes are placed by their centre, hence the added half width,
    // while the track below is placed by its left edge.
    constexpr float kLeft = 380.f, kWidth = 600.f;
    auto line = [&](const char* name, int size, float y, Color color) {
        return FittedLine(panel, name, size, {0.f, 1.f}, {kLeft + kWidth / 2, y}, {kWidth, 76.f},
                          TextAnchor::MiddleLeft, color);
    };
    screen.txtName = line("Name", 60, -82.f, ScenePalette::kGold);
    screen.txtMaxLv = line("MaxLv", 44, -156.f, ScenePalette::kSoftText);
    screen.txtCurrentLv = line("CurrentLv", 44, -156.f, ScenePalette::kSoftText);
    screen.txtCurrentLv->gameObject().SetActive(false);  // bound, never shown

    GameObject* track =
        UiFactory::Element("Track", panel, {0.f, 1.f}, {kLeft, -222.f}, {kWidth, 44.f}, {0.f, 0.5f});
    Bar(track, "bar_bg");
    screen.slideParentTransfrom = track->GetComponent<RectTransform>();
    // Starts empty, at zero width. The left pivot makes it grow to the right only, and the 4 inset
    // matches the gap above and below (36 high in a 44 track), so a full bar would be 592 wide.
    GameObject* fill = UiFactory::Element("Fill", track, {0.f, 0.5f}, {4.f, 0.f}, {0.f, 36.f}, {0.f, 0.5f});
    Bar(fill, "bar_fill");
    screen.slideTransform = fill->GetComponent<RectTransform>();

    screen.txtAbility = line("Ability", 46, -296.f, ScenePalette::kText);

    Button* upgrade =
        UiFactory::MakeButton(panel, "btnUpgrade", ui, "button_green", {0.5f, 0.f}, {0.f, 104.f},
                              {940.f, 150.f}, &screen.gameObject(), "OnClick_Upgrade");
    screen.btnUpgrade = upgrade;
    GameObject& button = upgrade->gameObject();
    // Its text ("Upgrade", or "Watch to upgrade" for an ad-paid level) is set with the panel.
    screen.txtUpgrade =
        UiFactory::Label(&button, "Label", "", 58, {0.5f, 0.5f}, {-190.f, 6.f}, {480.f, 110.f});
    screen.txtUpgrade->resizeTextForBestFit = true;
    screen.txtUpgrade->resizeTextMinSize = 36;
    // The label spans -430 to 50 and the pill 70 to 430 across the button, so they stay 20 apart.
    // Widening one means moving the other.
    CostPill(&button, {250.f, 4.f}, {360.f, 110.f}, screen.imgCurrencyIcon, screen.txtCurrency);

    // The ad lock: a cover with the time left over the button (not in it: a button that is off is drawn
    // dimmed, the countdown should not be).
    GameObject* lock = UiFactory::Element("AdLock", panel, {0.5f, 0.f}, {0.f, 104.f}, {940.f, 150.f});
    // Has the same position and size as the upgrade button and is created after it, so it lies on
    // top. Keep the two rectangles equal if either changes.
    screen.imgUpgradeAds = UiFactory::Picture(lock, ui, "panel", ScenePalette::kLockCover, 30.f);
    UiFactory::Icon(lock, ui, "icon_ads", {-120.f, 2.f}, 84.f);
    screen.txtUpgradeAds = UiFactory::Label(lock, "Time", "", 60, {0.5f, 0.5f}, {50.f, 4.f}, {240.f, 100.f});
    lock->SetActive(false);
    screen.badgeObject = UiFactory::Badge(&button, "Badge", {1.f, 1.f}, {-18.f, -18.f});

    // Occupies the button's place too. It is hidden by disabling the text component, whereas the
    // ad lock is hidden by deactivating its object, so code that shows them must use the matching
    // switch.
    screen.txtMax = UiFactory::LocaleLabel(panel, "Max", "Upgrade_Max", 64, {0.5f, 0.f}, {0.f, 104.f},
                                           {940.f, 150.f}, TextAnchor::MiddleCenter, ScenePalette::kGold);
    screen.txtMax->setEnabled(false);
}

}  // namespace

// Screen must derive from CollectionUI, as BuildPanel fills its fields through that base.
template <class Screen>
Screen* CollectionScreens::BuildScreen(GameObject* parent, const char* name, const char* titleKey) {
    // The backdrop fills the screen (the start panel below takes no tap); the content keeps to the safe
    // area between the main menu's top bar and tabs.
    GameObject* root = UiFactory::Stretch(name, parent);
    UiFactory::Picture(root, SpriteAtlas::Load("Atlas/atlas_game"), "bg_tile", ScenePalette::kScreenBack);
    auto* screen = root->AddComponent<Screen>();
    GameObject* safe = UiFactory::SafeArea("SafeArea", root);
    GameObject* content = UiFactory::Stretch("Content", safe);
    // Insets run left, bottom, right, top, so the content stops above the tabs and below the top
    // bar.
    content->GetComponent<RectTransform>()->SetStretch(0.f, MainMenu::kTabBarHeight, 0.f,
                                                       MainMenu::kTopBarHeight);

    Text* title = UiFactory::LocaleLabel(content, "Title", titleKey, 70, {0.5f, 1.f}, {0.f, -60.f},
                                         {900.f, 100.f}, TextAnchor::MiddleCenter, ScenePalette::kGold);
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 44;
    BuildPanel(*screen, content);

    GameObject* area = UiFactory::Stretch("Grid", content);
    // The top inset is 120 + 560 + 12 = 692, which starts the grid 12 below the panel. It follows
    // the two panel constants, so resizing the panel moves the grid with it.
    area->GetComponent<RectTransform>()->SetStretch(0.f, 0.f, 0.f, kPanelTop + kPanelHeight + 12.f);
    const UiFactory::ScrollGrid grid = UiFactory::MakeScrollGrid(
        area, {CollectionTemplates::kSlotWidth, CollectionTemplates::kSlotHeight}, {36.f, 36.f}, 3, 24.f);
    grid.content->setName("Slots");
    // The slots' parent is the scrolling content, not the fixed area around it, so they move with
    // the scroll.
    screen->mParentSlot = &grid.content->transform();
    // The screen starts closed, with its widgets already bound when it is first opened.
    root->SetActive(false);
    return screen;
}

PopupUI_Purchase* CollectionScreens::BuildPurchase(GameObject* parent) {
    auto ui = UiFactory::UiAtlas();
    UiFactory::Popup p = UiFactory::MakePopup(parent, "PopupUI_Purchase", {860.f, 1120.f}, "Purchase_Title",
                                              nullptr, "OnClick_Close");
    auto* popup = p.root->AddComponent<PopupUI_Purchase>();
    // The click target is the popup's own root, which exists only once MakePopup has returned, so
    // the listener is added here.
    p.close->onClick.AddListener(p.root, "OnClick_Close");

    // The frame covers 190 to 510 below the panel's top, which leaves 28 before the name line's
    // box begins at 538.
    GameObject* frame = UiFactory::Element("IconFrame", p.panel, {0.5f, 1.f}, {0.f, -350.f}, {320.f, 320.f});
    UiFactory::Decor(frame, ui, "slot_bg_normal", CollectionSlot::colBGNormal, 48.f);
    GameObject* icon = UiFactory::Element("Icon", frame, {0.5f, 0.5f}, {0.f, 0.f}, {250.f, 250.f});
    popup->imgIcon = UiFactory::Decor(icon, UiFactory::ObjectAtlas(), "");

    auto line = [&](const char* name, int size, float y, Color color) {
        return FittedLine(p.panel, name, size, {0.5f, 1.f}, {0.f, y}, {760.f, 84.f}, TextAnchor::MiddleCenter,
                          color);
    };
    popup->txtName = line("Name", 64, -580.f, ScenePalette::kText);
    popup->txtMaxLv = line("MaxLv", 46, -664.f, ScenePalette::kSoftText);
    popup->txtAbility = line("Ability", 50, -740.f, ScenePalette::kSoftText);

    Button* buy = UiFactory::MakeButton(p.panel, "btnPurchase", ui, "button_green", {0.5f, 0.f}, {0.f, 150.f},
                                        {700.f, 160.f}, p.root, "OnClick_Purchase");
    popup->btnPurchase = buy;
    // The label ends at x = 30, exactly where the cost pill begins (180 - 150), so neither can
    // grow inward without covering the other.
    popup->txtPurchase = FittedLine(&buy->gameObject(), "Label", 56, {0.5f, 0.5f}, {-150.f, 6.f},
                                    {360.f, 110.f}, TextAnchor::MiddleCenter, Color::white());
    CostPill(&buy->gameObject(), {180.f, 4.f}, {300.f, 110.f}, popup->imgCurrency, popup->txtCurrency);
    return popup;
}

CollectionScreens CollectionScreens::Build(GameObject* screens, GameObject* popups) {
    // Comes first so the slot templates are registered before either screen exists to use them.
    CollectionTemplates::Register();
    CollectionScreens built;
    built.characterUI = BuildScreen<CharacterUI>(screens, "UI_Character", "Character_Title");
    built.projectileUI = BuildScreen<ProjectileUI>(screens, "UI_Projectile", "Projectile_Title");
    built.purchaseUI = BuildPurchase(popups);
    built.character = &built.characterUI->gameObject();
    built.projectile = &built.projectileUI->gameObject();
    built.purchase = &built.purchaseUI->gameObject();
    return built;
}
