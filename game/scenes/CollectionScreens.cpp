#include "game/scenes/CollectionScreens.h"

#include <memory>
#include <string>

#include "engine/assets/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/TableDataMgr.h"
#include "game/scenes/CollectionTemplates.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/UiFactory.h"
#include "game/ui/CharacterUI.h"
#include "game/ui/CollectionSlot.h"
#include "game/ui/PopupUI_Purchase.h"
#include "game/ui/ProjectileUI.h"

using namespace engine;

namespace {

std::string Txt(const char* key) {
    return TableDataMgr::_DatText.GetText(key);
}

std::shared_ptr<SpriteAtlas> UiAtlas() {
    return SpriteAtlas::Load("UI/Atlas/atlas_ui");
}

// The red burst that says "an upgrade is ready" on a button's corner.
GameObject* Badge(GameObject* parent) {
    GameObject* badge = UiFactory::Element("Badge", parent, {1.f, 1.f}, {-16.f, -14.f}, {84.f, 84.f});
    UiFactory::Picture(badge, UiAtlas(), "bonus_mark")->raycastTarget = false;
    UiFactory::Label(badge, "Mark", "!", 50, {0.5f, 0.5f}, {0.f, 2.f}, {70.f, 70.f});
    badge->SetActive(false);
    return badge;
}

// The equipped object's panel: icon on the left; name, level, bar and stat on the right; the upgrade
// button (or the maximum-level label) along the bottom.
void BuildPanel(CollectionUI& screen, GameObject* root) {
    auto ui = UiAtlas();
    auto objects = SpriteAtlas::Load("UI/Atlas/atlas_object");
    GameObject* panel =
        UiFactory::Element("Panel", root, {0.5f, 1.f}, {0.f, -120.f}, {1016.f, 560.f}, {0.5f, 1.f});
    UiFactory::Picture(panel, ui, "panel", ScenePalette::kPanel, 32.f);

    GameObject* frame = UiFactory::Element("IconFrame", panel, {0.f, 1.f}, {196.f, -196.f}, {300.f, 300.f});
    UiFactory::Picture(frame, ui, "slot_bg_equip", ScenePalette::kIconFrame, 48.f)->raycastTarget = false;
    GameObject* icon = UiFactory::Element("EquipIcon", frame, {0.5f, 0.5f}, {0.f, 0.f}, {236.f, 236.f});
    screen.imgEquipIcon = UiFactory::Picture(icon, objects, "");
    screen.imgEquipIcon->raycastTarget = false;

    constexpr float kLeft = 380.f, kWidth = 600.f;
    auto line = [&](const char* name, int size, float y, Color color) {
        Text* t = UiFactory::Label(panel, name, "", size, {0.f, 1.f}, {kLeft + kWidth / 2, y}, {kWidth, 76.f},
                                   TextAnchor::MiddleLeft, color);
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = size * 2 / 3;
        return t;
    };
    screen.txtName = line("Name", 60, -82.f, ScenePalette::kGold);
    screen.txtMaxLv = line("MaxLv", 44, -156.f, ScenePalette::kSoftText);
    screen.txtCurrentLv = line("CurrentLv", 44, -156.f, ScenePalette::kSoftText);
    screen.txtCurrentLv->gameObject().SetActive(false);

    GameObject* track =
        UiFactory::Element("Track", panel, {0.f, 1.f}, {kLeft, -222.f}, {kWidth, 44.f}, {0.f, 0.5f});
    auto* trackImage = UiFactory::Picture(track, ui, "bar_bg");
    trackImage->type = Image::Type::Sliced;
    trackImage->border = {24.f, 0.f, 24.f, 0.f};
    trackImage->raycastTarget = false;
    screen.slideParentTransfrom = track->GetComponent<RectTransform>();
    GameObject* fill = UiFactory::Element("Fill", track, {0.f, 0.5f}, {4.f, 0.f}, {0.f, 36.f}, {0.f, 0.5f});
    auto* fillImage = UiFactory::Picture(fill, ui, "bar_fill");
    fillImage->type = Image::Type::Sliced;
    fillImage->border = {24.f, 0.f, 24.f, 0.f};
    fillImage->raycastTarget = false;
    screen.slideTransform = fill->GetComponent<RectTransform>();

    screen.txtAbility = line("Ability", 46, -296.f, ScenePalette::kText);

    Button* upgrade =
        UiFactory::MakeButton(panel, "btnUpgrade", ui, "button_green", {0.5f, 0.f}, {0.f, 104.f},
                              {940.f, 150.f}, &screen.gameObject(), "OnClick_Upgrade");
    screen.btnUpgrade = upgrade;
    GameObject& button = upgrade->gameObject();
    screen.txtUpgrade = UiFactory::Label(&button, "Label", Txt("Upgrade_Button"), 58, {0.5f, 0.5f},
                                         {-190.f, 6.f}, {480.f, 110.f});
    screen.txtUpgrade->resizeTextForBestFit = true;
    screen.txtUpgrade->resizeTextMinSize = 36;
    GameObject* cost = UiFactory::Element("Cost", &button, {0.5f, 0.5f}, {250.f, 4.f}, {360.f, 110.f});
    UiFactory::Picture(cost, ui, "panel", ScenePalette::kSlotPill, 30.f)->raycastTarget = false;
    GameObject* costIcon = UiFactory::Element("Currency", cost, {0.f, 0.5f}, {60.f, 0.f}, {72.f, 72.f});
    screen.imgCurrencyIcon = UiFactory::Picture(costIcon, ui, "icon_coin");
    screen.imgCurrencyIcon->raycastTarget = false;
    screen.txtCurrency = UiFactory::Label(cost, "Price", "0", 54, {0.f, 0.5f}, {220.f, 4.f}, {240.f, 96.f},
                                          TextAnchor::MiddleCenter);
    screen.txtCurrency->resizeTextForBestFit = true;
    screen.txtCurrency->resizeTextMinSize = 34;

    // The ad lock: a cover over the button with the time left.
    GameObject* lock = UiFactory::Stretch("AdLock", &button);
    screen.imgUpgradeAds = UiFactory::Picture(lock, ui, "panel", ScenePalette::kSlotCover, 30.f);
    UiFactory::Icon(lock, ui, "icon_ads", {-120.f, 2.f}, 84.f);
    screen.txtUpgradeAds = UiFactory::Label(lock, "Time", "", 60, {0.5f, 0.5f}, {50.f, 4.f}, {240.f, 100.f});
    lock->SetActive(false);
    screen.badgeObject = Badge(&button);

    screen.txtMax = UiFactory::Label(panel, "Max", Txt("Upgrade_Max"), 64, {0.5f, 0.f}, {0.f, 104.f},
                                     {940.f, 150.f}, TextAnchor::MiddleCenter, ScenePalette::kGold);
    screen.txtMax->setEnabled(false);
}

// The grid of slots under the panel, scrolled by dragging; the slots are made by the screen itself.
void BuildGrid(CollectionUI& screen, GameObject* root) {
    GameObject* view = UiFactory::Stretch("Grid", root);
    view->GetComponent<RectTransform>()->SetStretch(0.f, 0.f, 0.f, 120.f + 560.f + 24.f);
    UiFactory::Picture(view, nullptr, "", Color::clear());  // drags on the gaps move the list too
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();

    GameObject* content = UiFactory::Element("Slots", view, {0.5f, 1.f}, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 1.f});
    auto* rt = content->GetComponent<RectTransform>();
    rt->anchorMin = {0.f, 1.f};
    rt->anchorMax = {1.f, 1.f};
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {CollectionTemplates::kSlotWidth, CollectionTemplates::kSlotHeight};
    grid->spacing = {36.f, 36.f};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding.top = 12.f;
    grid->padding.bottom = 48.f;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->setContent(rt);
    screen.mParentSlot = &content->transform();
}

}  // namespace

template <class Screen>
Screen* CollectionScreens::BuildScreen(GameObject* parent, const char* name, const char* titleKey) {
    GameObject* root = UiFactory::Stretch(name, parent);
    root->GetComponent<RectTransform>()->SetStretch(0.f, kBottomInset, 0.f, kTopInset);
    UiFactory::Picture(root, nullptr, "", ScenePalette::kScreenBack);  // the start panel below takes no tap
    auto* screen = root->AddComponent<Screen>();
    UiFactory::Label(root, "Title", Txt(titleKey), 70, {0.5f, 1.f}, {0.f, -60.f}, {900.f, 100.f},
                     TextAnchor::MiddleCenter, ScenePalette::kGold);
    BuildPanel(*screen, root);
    BuildGrid(*screen, root);
    root->SetActive(false);
    return screen;
}

PopupUI_Purchase* CollectionScreens::BuildPurchase(GameObject* parent) {
    auto ui = UiAtlas();
    auto objects = SpriteAtlas::Load("UI/Atlas/atlas_object");
    GameObject* root = UiFactory::Stretch("PopupUI_Purchase", parent);
    UiFactory::Picture(root, nullptr, "", ScenePalette::kDim);  // blocks touches to what lies beneath
    auto* popup = root->AddComponent<PopupUI_Purchase>();

    GameObject* panel = UiFactory::Element("Panel", root, {0.5f, 0.5f}, {0.f, 40.f}, {860.f, 1120.f});
    UiFactory::Picture(panel, ui, "panel", ScenePalette::kPanel, 32.f);
    UiFactory::Label(panel, "Title", Txt("Purchase_Title"), 80, {0.5f, 1.f}, {0.f, -100.f}, {640.f, 120.f},
                     TextAnchor::MiddleCenter, ScenePalette::kGold);
    Button* close = UiFactory::MakeButton(panel, "Close", ui, "button_red", {1.f, 1.f}, {-86.f, -86.f},
                                          {120.f, 120.f}, root, "OnClick_Close");
    UiFactory::Icon(&close->gameObject(), ui, "icon_close", {0.f, 4.f}, 76.f);

    GameObject* frame = UiFactory::Element("IconFrame", panel, {0.5f, 1.f}, {0.f, -350.f}, {320.f, 320.f});
    UiFactory::Picture(frame, ui, "slot_bg_normal", CollectionSlot::colBGNormal, 48.f)->raycastTarget = false;
    GameObject* icon = UiFactory::Element("Icon", frame, {0.5f, 0.5f}, {0.f, 0.f}, {250.f, 250.f});
    popup->imgIcon = UiFactory::Picture(icon, objects, "");
    popup->imgIcon->raycastTarget = false;

    auto line = [&](const char* name, int size, float y, Color color) {
        Text* t = UiFactory::Label(panel, name, "", size, {0.5f, 1.f}, {0.f, y}, {760.f, 84.f},
                                   TextAnchor::MiddleCenter, color);
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = size * 2 / 3;
        return t;
    };
    popup->txtName = line("Name", 64, -580.f, ScenePalette::kText);
    popup->txtMaxLv = line("MaxLv", 46, -664.f, ScenePalette::kSoftText);
    popup->txtAbility = line("Ability", 50, -740.f, ScenePalette::kSoftText);

    Button* buy = UiFactory::MakeButton(panel, "btnPurchase", ui, "button_green", {0.5f, 0.f}, {0.f, 150.f},
                                        {700.f, 160.f}, root, "OnClick_Purchase");
    popup->btnPurchase = buy;
    GameObject& button = buy->gameObject();
    popup->txtPurchase =
        UiFactory::Label(&button, "Label", "", 56, {0.5f, 0.5f}, {-150.f, 6.f}, {360.f, 110.f});
    popup->txtPurchase->resizeTextForBestFit = true;
    popup->txtPurchase->resizeTextMinSize = 34;
    GameObject* cost = UiFactory::Element("Cost", &button, {0.5f, 0.5f}, {180.f, 4.f}, {300.f, 110.f});
    UiFactory::Picture(cost, ui, "panel", ScenePalette::kSlotPill, 30.f)->raycastTarget = false;
    GameObject* costIcon = UiFactory::Element("Currency", cost, {0.f, 0.5f}, {56.f, 0.f}, {70.f, 70.f});
    popup->imgCurrency = UiFactory::Picture(costIcon, ui, "icon_coin");
    popup->imgCurrency->raycastTarget = false;
    popup->txtCurrency = UiFactory::Label(cost, "Price", "0", 54, {0.f, 0.5f}, {184.f, 4.f}, {200.f, 96.f},
                                          TextAnchor::MiddleCenter);
    popup->txtCurrency->resizeTextForBestFit = true;
    popup->txtCurrency->resizeTextMinSize = 32;
    root->SetActive(false);
    return popup;
}

CollectionScreens CollectionScreens::Build(GameObject* parent) {
    CollectionTemplates::Register();
    CollectionScreens screens;
    screens.characterUI = BuildScreen<CharacterUI>(parent, "UI_Character", "Character_Title");
    screens.projectileUI = BuildScreen<ProjectileUI>(parent, "UI_Projectile", "Projectile_Title");
    screens.purchaseUI = BuildPurchase(parent);
    screens.character = &screens.characterUI->gameObject();
    screens.projectile = &screens.projectileUI->gameObject();
    screens.purchase = &screens.purchaseUI->gameObject();
    return screens;
}
