/*
 * Lays out the main menu in code and hands the pieces to a MainUI component, which is created
 * first on the safe-area root. Each build step makes objects under that root, or under the popups
 * layer, and stores the ones that must change later in MainUI's fields. Buttons carry an
 * operation's name and that same root object as receiver, so tapping a tab leads back to the
 * component there. The builder itself is a plain value: the objects live in the scene, and the
 * caller gets back only pointers to them.
 */
#include "game/scenes/MainMenu.h"

#include <memory>
#include <string>

#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/UiFactory.h"
#include "game/ui/AtlasImage.h"

using namespace engine;
using Tab = MainUI::eBottomBtn;

namespace {

// Swells to `peak` at 35% of the time and spends the rest settling, so the rise is quicker than
// the fall. With peak 1.12 and 0.22 s the top comes at 0.077 s. The last key is exactly 1, so the
// object is not left enlarged when the clip ends.
AnimationClipRef Pulse(const char* name, float peak, float seconds) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLocalScale(
        "", {{0.f, {1.f, 1.f, 1.f}}, {seconds * 0.35f, {peak, peak, 1.f}}, {seconds, {1.f, 1.f, 1.f}}},
        AnimationClip::Ease::Smooth);
    return clip;
}

// `tab` decides both the place along the bar and the slot in tabBadges and mBottomBtn, so
// reordering rows does not move a tab. `method` is the operation's name as the button sends it, so
// it has to change together with the handler's name.
struct TabLook {
    Tab tab;
    const char* icon;
    const char* labelKey;
    const char* method;
    bool badge;
};

// BuildBottom fills one button slot per row: a tab left out here gets no button, and a repeated
// one replaces the earlier button's pointer while both buttons stay on the bar.
constexpr TabLook kTabs[] = {
    {Tab::Character, "icon_tab_character", "Tab_Character", "OnClick_Player", true},
    {Tab::Egg, "icon_tab_projectile", "Tab_Egg", "OnClick_Egg", true},
    {Tab::Home, "icon_tab_home", "Tab_Home", "OnClick_Home", false},
    {Tab::Shop, "icon_tab_shop", "Tab_Shop", "OnClick_Shop", true},
    {Tab::Ads, "icon_ads", "Tab_FreeGems", "OnClick_Ads_PopUp", false},
};

// Ads is reached through the default branch, so a tab added to the enum would also be named "Ads"
// until it has a case of its own.
const char* TabName(Tab tab) {
    switch (tab) {
        case Tab::Character:
            return "Character";
        case Tab::Egg:
            return "Egg";
        case Tab::Home:
            return "Home";
        case Tab::Shop:
            return "Shop";
        default:
            return "Ads";
    }
}

}  // namespace

// mainUI has to be set before the three steps run, since each of them writes through it without a
// check.
MainMenu MainMenu::Build(GameObject* parent, GameObject* popups) {
    MainMenu menu;
    GameObject* root = UiFactory::SafeArea("MainUI", parent);
    menu.mainUI = root->AddComponent<MainUI>();
    menu.BuildTop(root);
    menu.BuildBottom(root);
    menu.BuildAdsPopup(popups);
    return menu;
}

void MainMenu::BuildTop(GameObject* root) {
    auto ui = UiFactory::UiAtlas();
    // Gold stays during a run (tokens count up there); gems, the best score and settings are the menu's.
    GameObject* top = UiFactory::Stretch("Top", root);
    mainUI->Top = &top->transform();
    mainUI->TextGold = UiFactory::CurrencyPill(top, "Gold", "icon_gold", {0.f, 1.f}, {24.f, -28.f},
                                               {250.f, 96.f}, ScenePalette::kGold);
    // The returned text is a child of the pill, so its parent is the pill itself. The animator
    // goes there to make icon, backing and number swell as one.
    auto* goldPill = mainUI->TextGold->transform().parent();
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->SetLocalScale("", {{0.f, {1.f, 1.f, 1.f}}});
    auto* animator = goldPill->gameObject().AddComponent<Animator>();
    // The resting state holds scale 1 and is the default, so the pill does not pulse on its own
    // when the menu appears; the pulse has to be asked for by its state name.
    animator->AddState("Idle", idle);
    animator->AddState("coinGetTextAni", Pulse("coinGetTextAni", 1.12f, 0.22f));
    animator->setDefaultState("Idle");
    mainUI->goldGetAni = animator;

    GameObject* topLeft = UiFactory::Stretch("Top_Left", root);
    mainUI->Top_Left = &topLeft->transform();
    mainUI->TextGem = UiFactory::CurrencyPill(topLeft, "Gem", "icon_gem", {0.f, 1.f}, {288.f, -28.f},
                                              {230.f, 96.f}, ScenePalette::kGem);
    // The three pills sit side by side from the left edge: gold covers 24 to 274, gems 288 to 518
    // and the best score 532 to 904, with 14 units between them. Widening one means shifting those
    // after it.
    mainUI->BestScore = UiFactory::CurrencyPill(topLeft, "Best", "icon_achievement", {0.f, 1.f},
                                                {532.f, -28.f}, {372.f, 96.f}, ScenePalette::kSoftText);
    mainUI->BestScore->gameObject().setName("BestScore");
    mainUI->BestScore->fontSize = 42;
    UiFactory::IconButton(topLeft, "Setting", "button", "icon_settings", {1.f, 1.f}, {-80.f, -76.f}, 108.f,
                          &root->transform().gameObject(), "OnClick_Setting")
        ->targetGraphic()
        ->setColor(ScenePalette::kPanelEdge);
}

void MainMenu::BuildBottom(GameObject* root) {
    auto ui = UiFactory::UiAtlas();
    GameObject* bottom = UiFactory::Stretch("Bottom", root);
    mainUI->Bottom = &bottom->transform();

    GameObject* bar =
        UiFactory::Element("TabBar", bottom, {0.5f, 0.f}, {0.f, 0.f}, {1080.f, 196.f}, {0.5f, 0.f});
    auto* barRt = bar->GetComponent<RectTransform>();
    // With the anchors at both sides, the width in sizeDelta is added to the parent's, so 24 makes
    // the bar overhang by 12 at each side and hides its rounded ends.
    barRt->anchorMin = {0.f, 0.f};
    barRt->anchorMax = {1.f, 0.f};
    // The backing reaches on below the safe area, down to the screen's edge under a home bar.
    barRt->sizeDelta = {24.f, 196.f + 400.f};
    // The 400 units added to the height are taken off the position again, so the top edge stays
    // put: -412 + 596 puts it 184 units above the safe area's bottom.
    barRt->anchoredPosition = {0.f, -12.f - 400.f};
    UiFactory::Picture(bar, ui, "panel", ScenePalette::kPanel, 32.f);  // touches between tabs stop here

    // Five tabs across the 1080-unit width: the outer ones, raised to 1.2 when selected (221 units),
    // keep clear of the screen's edges and of their neighbours at 0.8.
    constexpr float kTabStep = 210.f;
    // At full reach an outer tab ends at 420 + 110.4 = 530.4, inside the half width of 540. A
    // raised tab and its neighbour leave 210 - 110.4 - 73.6 = 26 units between them.
    constexpr float kTabSize = 184.f;
    for (const TabLook& look : kTabs) {
        // Subtracting 2 centres the five values: tab 0 stands at -420, tab 2 at 0 and tab 4 at
        // 420. A sixth tab would need a new offset and step.
        const float x = (static_cast<float>(look.tab) - 2.f) * kTabStep;
        const bool ads = look.tab == Tab::Ads;
        Button* b = UiFactory::MakeButton(bottom, TabName(look.tab), ui, "button", {0.5f, 0.f}, {x, 118.f},
                                          {kTabSize, kTabSize}, &root->transform().gameObject(), look.method);
        b->targetGraphic()->setColor(ads ? Color{1.f, 0.78f, 0.25f, 1.f} : ScenePalette::kPanelEdge);
        UiFactory::Icon(&b->gameObject(), ui, look.icon, {0.f, 22.f}, 104.f);
        Text* label = UiFactory::LocaleLabel(&b->gameObject(), "Label", look.labelKey, 36, {0.5f, 0.f},
                                             {0.f, 34.f}, {kTabSize - 12.f, 48.f}, TextAnchor::MiddleCenter,
                                             ads ? ScenePalette::kNumber : ScenePalette::kText);
        // A long translation shrinks from 36 down to 22 rather than spilling over the tab's edge.
        label->resizeTextForBestFit = true;
        label->resizeTextMinSize = 22;
        if (look.badge)
            tabBadges[static_cast<size_t>(look.tab)] =
                UiFactory::Badge(&b->gameObject(), "Badge", {1.f, 1.f}, {-18.f, -18.f});
        if (ads) {
            UiFactory::Icon(&b->gameObject(), ui, "icon_gem", {46.f, -4.f}, 56.f)
                ->gameObject()
                .setName("Gem");
            // While the button rests after a reward, the time left stands where its caption was.
            mainUI->adsCaption = &label->gameObject();
            // It takes the very place and box of the caption, so only one of the two may be
            // visible at a time; the caption starts shown and the countdown hidden.
            mainUI->adsCountdown =
                UiFactory::Label(&b->gameObject(), "Time", "", 40, {0.5f, 0.f}, {0.f, 34.f},
                                 {kTabSize - 12.f, 48.f}, TextAnchor::MiddleCenter, Color::white());
            mainUI->adsCountdown->gameObject().SetActive(false);
        }
        // Unselected tabs sit at 0.8; the menu raises the selected one to 1.2.
        b->transform().setLocalScale({0.8f, 0.8f, 1.f});
        mainUI->mBottomBtn[static_cast<size_t>(look.tab)] = b;
    }
}

// The popup lives under another parent than the menu, so its buttons are given MainUI's object as
// receiver explicitly.
void MainMenu::BuildAdsPopup(GameObject* popups) {
    auto ui = UiFactory::UiAtlas();
    GameObject* receiver = &mainUI->gameObject();
    UiFactory::Popup p = UiFactory::MakePopup(popups, "adsPopup", {840.f, 860.f}, "Ads_Popup_Title", receiver,
                                              "OnClick_Ads_PopUp_Close");
    p.close->gameObject().setName("Ads_PopUp_Close");

    // The glow is created before the gem at the same spot so that it lies behind it.
    GameObject* glow = UiFactory::Element("Glow", p.panel, {0.5f, 1.f}, {0.f, -330.f}, {330.f, 330.f});
    UiFactory::Decor(glow, ui, "bonus_mark", {1.f, 1.f, 1.f, 0.55f});
    GameObject* gem = UiFactory::Element("Reward", p.panel, {0.5f, 1.f}, {0.f, -330.f}, {250.f, 250.f});
    UiFactory::Decor(gem, UiFactory::ObjectAtlas(), "shop_gem_ad");
    // The amount is written from MainUI::kFreeGems, so the offer's text follows that constant when
    // it changes.
    UiFactory::Label(p.panel, "Amount", "x" + std::to_string(MainUI::kFreeGems), 72, {0.5f, 1.f},
                     {150.f, -430.f}, {200.f, 100.f}, TextAnchor::MiddleCenter, ScenePalette::kGem);
    Text* desc = UiFactory::LocaleLabel(p.panel, "Desc", "Ads_Popup_Desc", 46, {0.5f, 1.f}, {0.f, -560.f},
                                        {720.f, 120.f}, TextAnchor::MiddleCenter, ScenePalette::kSoftText);
    desc->resizeTextForBestFit = true;
    desc->resizeTextMinSize = 30;
    UiFactory::WideButton(p.panel, "Ads", "button_green", "icon_ads", "Ads_Popup_Watch", {0.5f, 0.f},
                          {0.f, 130.f}, {560.f, 140.f}, receiver, "OnClick_Ads");
    mainUI->adsPopup = p.root;
}
