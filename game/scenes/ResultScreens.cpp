#include "game/scenes/ResultScreens.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/UiFactory.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/ReviveUI.h"

using namespace engine;

namespace {

// A dimmed full screen (it takes every touch) with a framed panel; returns the panel.
GameObject* Backdrop(GameObject* screen, Vector2 panelSize, float y) {
    // The dimming goes on the screen object itself and the panel is its child, so switching the
    // screen off hides both. `y` moves the panel up from the screen's centre.
    auto ui = UiFactory::UiAtlas();
    UiFactory::Picture(screen, nullptr, "", ScenePalette::kDim);
    GameObject* panel = UiFactory::Element("Panel", screen, {0.5f, 0.5f}, {0.f, y}, panelSize);
    UiFactory::Picture(panel, ui, "panel", ScenePalette::kPanel, 32.f);
    // The frame stretches with the panel, so it follows a later change of size. BuildRevive looks
    // it up by the name "Edge", which must therefore stay as it is.
    GameObject* edge = UiFactory::Stretch("Edge", panel);
    UiFactory::Decor(
        edge, ui, "panel",
        {ScenePalette::kPanelEdge.r, ScenePalette::kPanelEdge.g, ScenePalette::kPanelEdge.b, 0.35f}, 32.f)
        ->fillCenter = false;
    return panel;
}

Text* Caption(GameObject* parent, const std::string& name, const std::string& key, int size, Vector2 pos,
              Vector2 box, Color color) {
    // Captions hang from the parent's top centre. Inside a layout column the position is set by
    // the layout, so callers there pass an empty one.
    Text* t = UiFactory::LocaleLabel(parent, name, key, size, {0.5f, 1.f}, pos, box, TextAnchor::MiddleCenter,
                                     color);
    t->resizeTextForBestFit = true;
    // The smallest size is half the full one, by integer division: 92 may shrink to 46, and an odd
    // size rounds down.
    t->resizeTextMinSize = size / 2;
    return t;
}

// A round button with a glyph and its caption under it (added to captions).
Button* RoundButton(GameObject* parent, const std::string& name, const char* sprite, const char* glyph,
                    const std::string& captionKey, Vector2 pos, GameObject* receiver, const char* method,
                    std::vector<Text*>& captions) {
    Button* b = UiFactory::IconButton(parent, name, sprite, glyph, {0.5f, 1.f}, pos, 132.f, receiver, method);
    Text* caption =
        UiFactory::LocaleLabel(&b->gameObject(), "Caption", captionKey, 30, {0.5f, 0.f}, {0.f, -34.f},
                               {200.f, 46.f}, TextAnchor::MiddleCenter, ScenePalette::kSoftText);
    caption->resizeTextForBestFit = true;
    caption->resizeTextMinSize = 18;
    captions.push_back(caption);
    return b;
}

}  // namespace

ResultScreens ResultScreens::Build(GameObject* parent) {
    ResultScreens screens;
    screens.revive = BuildRevive(parent);
    screens.gameOver = BuildGameOver(parent);
    return screens;
}

// Inside the panel, creation order is row order from top to bottom: title, score caption, score,
// gap, offers, second gap, then the way out. Moving a block of code therefore moves the row on
// screen.
GameObject* ResultScreens::BuildRevive(GameObject* parent) {
    auto ui = UiFactory::UiAtlas();
    GameObject* screen = UiFactory::Stretch("UI_Revive", parent);
    GameObject* panel = Backdrop(screen, {860.f, 1060.f}, 120.f);
    auto* revive = screen->AddComponent<ReviveUI>();

    // The panel is a column that fits its content: when the ad offer hides, the gem offer moves up and
    // the panel closes around it, so no hole is left where a button was.
    auto* column = panel->AddComponent<VerticalLayoutGroup>();
    // The padding and rows add up to 972 with both offers shown (96 + 116 + 60 + 150 + 30 + 330 +
    // 40 + 110 + 40). With one offer hidden the offers shrink from 330 to 150 and the panel to
    // 792.
    column->padding = {0.f, 0.f, 96.f, 40.f};
    column->childAlignment = TextAnchor::UpperCenter;
    // Widths are left to the children, so each row keeps the width it was created with; only
    // heights are driven by the column.
    column->childControlWidth = false;
    column->childForceExpandWidth = false;
    column->childControlHeight = true;
    // The fitter takes over the panel's height, so the 1060 passed to Backdrop is just the size
    // before the first layout.
    panel->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Since the column controls heights, a row's own size is not enough: its height must also be
    // given as a preferred height, or the column cannot reserve room for it.
    auto tall = [](GameObject* go, float height) {
        go->AddComponent<LayoutElement>()->preferredHeight = height;
    };
    // The frame is a child of the panel too. Unless it ignores the layout, it would be treated as
    // a row instead of surrounding the others.
    panel->transform().Find("Edge")->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;

    GameObject* heart = UiFactory::Element("Heart", panel, {0.5f, 1.f}, {0.f, 0.f}, {150.f, 150.f});
    // The heart is an ornament at the panel's top edge, so it also stays out of the column and
    // adds nothing to its height.
    heart->AddComponent<LayoutElement>()->ignoreLayout = true;
    UiFactory::Decor(heart, ui, "icon_heart");
    tall(&Caption(panel, "Title", "Revive_Title", 84, {}, {760.f, 116.f}, ScenePalette::kGold)->gameObject(),
         116.f);
    tall(&Caption(panel, "ScoreCaption", "Revive_Score", 44, {}, {600.f, 60.f}, ScenePalette::kSoftText)
              ->gameObject(),
         60.f);
    revive->txtScore = UiFactory::Label(panel, "Score", "0", 120, {0.5f, 1.f}, {}, {700.f, 150.f});
    tall(&revive->txtScore->gameObject(), 150.f);
    // An empty element serves as a spacer, which gives this one place a gap without adding spacing
    // between all the rows.
    tall(UiFactory::Element("Gap", panel, {0.5f, 1.f}, {}, {10.f, 30.f}), 30.f);

    // The two offers have a stack of their own so that the 30 between them goes away together with
    // a hidden button: 150 + 30 + 150 = 330 for both, 150 for one.
    GameObject* offers = UiFactory::Element("Offers", panel, {0.5f, 1.f}, {}, {640.f, 330.f});
    auto* stack = offers->AddComponent<VerticalLayoutGroup>();
    stack->spacing = 30.f;
    stack->childAlignment = TextAnchor::UpperCenter;
    stack->childControlWidth = false;
    stack->childForceExpandWidth = false;

    revive->btnFree = UiFactory::WideButton(offers, "btnFree", "button_green", "icon_ads", "Revive_Ad",
                                            {0.5f, 1.f}, {0.f, 0.f}, {640.f, 150.f}, screen, "ReviveFree");
    revive->btnGem = UiFactory::WideButton(offers, "btnGem", "button_blue", "icon_heart", "Revive_Gem",
                                           {0.5f, 1.f}, {0.f, 0.f}, {640.f, 150.f}, screen, "ReviveGem");
    // The gem price at the right of the gem button.
    GameObject& gem = revive->btnGem->gameObject();
    // WideButton's label is narrowed and moved left to leave the right end of the button for the
    // price. The lookup depends on the child being named "Label".
    auto* label = gem.transform().Find("Label")->gameObject().GetComponent<RectTransform>();
    label->sizeDelta.x = 300.f;
    label->anchoredPosition.x = -40.f;
    // The price is a child of the gem button, so it hides and moves with it.
    GameObject* price = UiFactory::Element("Price", &gem, {1.f, 0.5f}, {-112.f, 4.f}, {176.f, 96.f});
    UiFactory::Decor(price, ui, "panel", {0.05f, 0.10f, 0.35f, 0.55f}, 30.f);
    UiFactory::Icon(price, ui, "icon_gem", {-46.f, 0.f}, 66.f);
    revive->txtGem = UiFactory::Label(price, "Cost", "10", 50, {0.5f, 0.5f}, {34.f, 2.f}, {96.f, 84.f},
                                      TextAnchor::MiddleCenter, ScenePalette::kText);
    tall(UiFactory::Element("Gap2", panel, {0.5f, 1.f}, {}, {10.f, 40.f}), 40.f);

    // Giving up is quiet text at the foot of the panel.
    Button* next =
        UiFactory::MakeButton(panel, "btnNext", nullptr, "", {0.5f, 1.f}, {}, {520.f, 110.f}, screen, "Next");
    tall(&next->gameObject(), 110.f);
    // The face is made clear but not removed: the button keeps its target graphic, and only the
    // label is seen.
    next->targetGraphic()->setColor(Color::clear());
    UiFactory::LocaleLabel(&next->gameObject(), "Label", "Revive_Next", 46, {0.5f, 0.5f}, {0.f, 0.f},
                           {500.f, 100.f}, TextAnchor::MiddleCenter, ScenePalette::kSoftText);
    revive->btnNext = next;
    // The screen is hidden after everything is wired; the returned pointer is what the scene hands
    // on so that it can be shown.
    screen->SetActive(false);
    return screen;
}

GameObject* ResultScreens::BuildGameOver(GameObject* parent) {
    auto ui = UiFactory::UiAtlas();
    GameObject* screen = UiFactory::Stretch("UI_GameOver", parent);
    GameObject* panel = Backdrop(screen, {880.f, 1256.f}, 60.f);
    auto* over = screen->AddComponent<GameOverUI>();

    Caption(panel, "Title", "GameOver_Title", 92, {0.f, -104.f}, {560.f, 130.f}, ScenePalette::kGold);
    Caption(panel, "ScoreCaption", "GameOver_Score", 44, {0.f, -214.f}, {600.f, 60.f},
            ScenePalette::kSoftText);
    over->txtScore = UiFactory::Label(panel, "Score", "0", 130, {0.5f, 1.f}, {0.f, -320.f}, {700.f, 160.f});

    // The new-record badge over the score's corner, with its own pop.
    GameObject* badge = UiFactory::Element("NewBest", panel, {0.5f, 1.f}, {236.f, -236.f}, {290.f, 86.f});
    // The badge sprite is 48 high: its caps keep their shape above and below a middle band that stretches.
    UiFactory::Decor(badge, ui, "badge", {1.f, 0.33f, 0.45f, 1.f}, 24.f)->border = {24.f, 20.f, 24.f, 20.f};
    Text* badgeLabel = UiFactory::LocaleLabel(badge, "Label", "GameOver_NewBest", 38, {0.5f, 0.5f},
                                              {0.f, 2.f}, {276.f, 76.f});
    badgeLabel->resizeTextForBestFit = true;
    badgeLabel->resizeTextMinSize = 22;
    badge->transform().setLocalRotationZ(-8.f);
    auto pop = std::make_shared<AnimationClip>("bestScoreAnimation");
    pop->SetLocalScale("", {{0.f, {0.3f, 0.3f, 1.f}}, {0.2f, {1.25f, 1.25f, 1.f}}, {0.4f, {1.f, 1.f, 1.f}}},
                       AnimationClip::Ease::Smooth);
    auto* animator = badge->AddComponent<Animator>();
    animator->AddState("bestScoreAnimation", pop);
    over->newIcon = badge;
    over->ani = animator;
    badge->SetActive(false);

    over->txtBestScore = UiFactory::Label(panel, "Best", "", 48, {0.5f, 1.f}, {0.f, -440.f}, {700.f, 70.f},
                                          TextAnchor::MiddleCenter, ScenePalette::kSoftText);

    // The run's gold, and the offer to double it.
    GameObject* goldRow = UiFactory::Element("Gold", panel, {0.5f, 1.f}, {0.f, -560.f}, {700.f, 110.f});
    UiFactory::Decor(goldRow, ui, "panel", {0.08f, 0.09f, 0.24f, 1.f}, 32.f);
    Text* goldCaption =
        UiFactory::LocaleLabel(goldRow, "Caption", "GameOver_Gold", 42, {0.f, 0.5f}, {290.f, 2.f},
                               {330.f, 80.f}, TextAnchor::MiddleLeft, ScenePalette::kSoftText);
    goldCaption->resizeTextForBestFit = true;
    goldCaption->resizeTextMinSize = 26;
    UiFactory::Icon(goldRow, ui, "icon_gold", {-280.f, 0.f}, 76.f);
    over->txtGetGold = UiFactory::Label(goldRow, "Count", "0", 60, {1.f, 0.5f}, {-110.f, 2.f}, {180.f, 90.f},
                                        TextAnchor::MiddleRight, ScenePalette::kGold);
    over->btnGold2x =
        UiFactory::WideButton(panel, "btnGold2x", "button_yellow", "icon_ads", "GameOver_Gold2x", {0.5f, 1.f},
                              {0.f, -700.f}, {560.f, 130.f}, screen, "OnClick_Gold2x");
    // Once taken, the offer's place says so: the band is not left empty, and Replay stays where it was
    // under the finger that just pressed the offer.
    GameObject* doubled = UiFactory::Element("Gold2xDone", panel, {0.5f, 1.f}, {0.f, -700.f}, {560.f, 110.f});
    UiFactory::Decor(doubled, ui, "panel",
                     {ScenePalette::kGold.r, ScenePalette::kGold.g, ScenePalette::kGold.b, 0.16f}, 32.f);
    UiFactory::Icon(doubled, ui, "icon_gold", {-206.f, 0.f}, 72.f);
    Text* doubledLabel =
        UiFactory::LocaleLabel(doubled, "Label", "GameOver_Gold2xDone", 46, {0.5f, 0.5f}, {36.f, 2.f},
                               {420.f, 90.f}, TextAnchor::MiddleCenter, ScenePalette::kGold);
    doubledLabel->resizeTextForBestFit = true;
    doubledLabel->resizeTextMinSize = 26;
    doubled->SetActive(false);
    over->goldDoubled = doubled;
    // A run that earned no gold has no offer: its place says why rather than standing empty.
    GameObject* none = UiFactory::Element("NoGold", panel, {0.5f, 1.f}, {0.f, -700.f}, {560.f, 110.f});
    UiFactory::Decor(none, ui, "panel", {0.08f, 0.09f, 0.24f, 0.6f}, 32.f);
    Text* noneLabel =
        UiFactory::LocaleLabel(none, "Label", "GameOver_NoGold", 42, {0.5f, 0.5f}, {0.f, 2.f}, {500.f, 90.f},
                               TextAnchor::MiddleCenter, ScenePalette::kSoftText);
    noneLabel->resizeTextForBestFit = true;
    noneLabel->resizeTextMinSize = 26;
    none->SetActive(false);
    over->noGold = none;

    // The main way on, then the small ones under it. Home is the panel's corner button, far from where
    // the revive screen's "No thanks" was, so a tap meant for that never lands on it.
    UiFactory::WideButton(panel, "Replay", "button_green", "icon_retry", "GameOver_Replay", {0.5f, 1.f},
                          {0.f, -878.f}, {640.f, 156.f}, screen, "OnClick_Replay");
    UiFactory::IconButton(panel, "Home", "button_blue", "icon_home", {0.f, 1.f}, {24.f, -24.f}, 112.f, screen,
                          "OnClick_Home");
    // The three captions share one size, so the longest does not look smaller than its neighbours.
    std::vector<Text*> captions;
    RoundButton(panel, "Achieve", "button", "icon_achievement", "GameOver_Achieve", {-210.f, -1080.f}, screen,
                "OnClick_Achieve", captions)
        ->targetGraphic()
        ->setColor(ScenePalette::kPanelEdge);
    RoundButton(panel, "Leaderboard", "button", "icon_leaderboard", "GameOver_Leaderboard", {0.f, -1080.f},
                screen, "OnClick_Leaderboard", captions)
        ->targetGraphic()
        ->setColor(ScenePalette::kPanelEdge);
    RoundButton(panel, "ShareButton", "button", "icon_share", "GameOver_Share", {210.f, -1080.f}, screen,
                "ShareButton", captions)
        ->targetGraphic()
        ->setColor(ScenePalette::kPanelEdge);
    Text::FitTogether(captions);
    screen->SetActive(false);
    return screen;
}
