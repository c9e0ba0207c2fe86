#include "game/scenes/ResultScreens.h"

#include <memory>
#include <string>

#include "engine/assets/SpriteAtlas.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/TableDataMgr.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/UiFactory.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/ReviveUI.h"

using namespace engine;

namespace {

std::string Txt(const char* key) {
    return TableDataMgr::_DatText.GetText(key);
}

// A dimmed full screen (it takes every touch) with a centred panel; returns the panel.
GameObject* Backdrop(GameObject* screen, Vector2 panelSize) {
    auto ui = SpriteAtlas::Load("UI/Atlas/atlas_ui");
    UiFactory::Picture(screen, nullptr, "", ScenePalette::kDim);
    GameObject* panel = UiFactory::Element("Panel", screen, {0.5f, 0.5f}, {0.f, 40.f}, panelSize);
    UiFactory::Picture(panel, ui, "panel", ScenePalette::kPanel, 32.f);
    return panel;
}

Button* WideButton(GameObject* panel, const std::string& name, const char* sprite, const char* glyph,
                   const std::string& label, Vector2 pos, GameObject* receiver, const char* method) {
    auto ui = SpriteAtlas::Load("UI/Atlas/atlas_ui");
    Button* b =
        UiFactory::MakeButton(panel, name, ui, sprite, {0.5f, 1.f}, pos, {600.f, 140.f}, receiver, method);
    if (glyph) UiFactory::Icon(&b->gameObject(), ui, glyph, {-220.f, 4.f}, 84.f);
    Text* t = UiFactory::Label(&b->gameObject(), "Label", label, 54, {0.5f, 0.5f}, {glyph ? 40.f : 0.f, 6.f},
                               {440.f, 100.f});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 30;
    return b;
}

}  // namespace

ResultScreens ResultScreens::Build(GameObject* parent) {
    ResultScreens screens;
    screens.revive = BuildRevive(parent);
    screens.gameOver = BuildGameOver(parent);
    return screens;
}

GameObject* ResultScreens::BuildRevive(GameObject* parent) {
    auto ui = SpriteAtlas::Load("UI/Atlas/atlas_ui");
    GameObject* screen = UiFactory::Stretch("UI_Revive", parent);
    GameObject* panel = Backdrop(screen, {820.f, 1000.f});
    auto* revive = screen->AddComponent<ReviveUI>();

    UiFactory::Label(panel, "Title", Txt("Revive_Title"), 86, {0.5f, 1.f}, {0.f, -110.f}, {760.f, 120.f},
                     TextAnchor::MiddleCenter, ScenePalette::kGold);
    UiFactory::Label(panel, "ScoreCaption", Txt("Revive_Score"), 44, {0.5f, 1.f}, {0.f, -220.f},
                     {600.f, 60.f}, TextAnchor::MiddleCenter, ScenePalette::kSoftText);
    revive->txtScore = UiFactory::Label(panel, "Score", "0", 120, {0.5f, 1.f}, {0.f, -320.f}, {700.f, 150.f});

    revive->btnFree = WideButton(panel, "Free", "button_green", "icon_play", Txt("Revive_Free"),
                                 {0.f, -500.f}, screen, "ReviveFree");
    revive->btnGem = WideButton(panel, "Gem", "button_blue", nullptr, Txt("Revive_Gem"), {0.f, -670.f},
                                screen, "ReviveGem");
    // The gem price at the right of the gem button.
    GameObject& gem = revive->btnGem->gameObject();
    gem.transform().Find("Label")->gameObject().GetComponent<Text>()->alignment = TextAnchor::MiddleLeft;
    UiFactory::Icon(&gem, ui, "icon_gem", {150.f, 4.f}, 70.f);
    revive->txtGem = UiFactory::Label(&gem, "Cost", "10", 52, {0.5f, 0.5f}, {240.f, 6.f}, {110.f, 90.f},
                                      TextAnchor::MiddleLeft);

    Button* next = UiFactory::MakeButton(panel, "Next", nullptr, "", {0.5f, 1.f}, {0.f, -850.f},
                                         {500.f, 110.f}, screen, "Next");
    next->targetGraphic()->setColor(Color::clear());
    UiFactory::Label(&next->gameObject(), "Label", Txt("Revive_Next"), 46, {0.5f, 0.5f}, {0.f, 0.f},
                     {480.f, 100.f}, TextAnchor::MiddleCenter, ScenePalette::kSoftText);
    revive->btnNext = next;
    screen->SetActive(false);
    return screen;
}

GameObject* ResultScreens::BuildGameOver(GameObject* parent) {
    auto ui = SpriteAtlas::Load("UI/Atlas/atlas_ui");
    GameObject* screen = UiFactory::Stretch("UI_GameOver", parent);
    GameObject* panel = Backdrop(screen, {820.f, 1080.f});
    auto* over = screen->AddComponent<GameOverUI>();

    UiFactory::Label(panel, "Title", Txt("GameOver_Title"), 92, {0.5f, 1.f}, {0.f, -110.f}, {760.f, 130.f},
                     TextAnchor::MiddleCenter, ScenePalette::kGold);
    UiFactory::Label(panel, "ScoreCaption", Txt("GameOver_Score"), 44, {0.5f, 1.f}, {0.f, -225.f},
                     {600.f, 60.f}, TextAnchor::MiddleCenter, ScenePalette::kSoftText);
    over->txtScore = UiFactory::Label(panel, "Score", "0", 130, {0.5f, 1.f}, {0.f, -330.f}, {700.f, 160.f});

    // The new-record badge over the score's corner, with its own pop.
    GameObject* badge = UiFactory::Element("NewBest", panel, {0.5f, 1.f}, {250.f, -250.f}, {280.f, 84.f});
    UiFactory::Picture(badge, ui, "badge", {1.f, 0.33f, 0.45f, 1.f}, 24.f)->raycastTarget = false;
    UiFactory::Label(badge, "Label", Txt("GameOver_NewBest"), 38, {0.5f, 0.5f}, {0.f, 2.f}, {270.f, 76.f});
    badge->transform().setLocalRotationZ(-8.f);
    auto pop = std::make_shared<AnimationClip>("bestScoreAnimation");
    pop->SetLocalScale("", {{0.f, {0.3f, 0.3f, 1.f}}, {0.2f, {1.25f, 1.25f, 1.f}}, {0.4f, {1.f, 1.f, 1.f}}},
                       AnimationClip::Ease::Smooth);
    auto* animator = badge->AddComponent<Animator>();
    animator->AddState("bestScoreAnimation", pop);
    over->newIcon = badge;
    over->ani = animator;
    badge->SetActive(false);

    over->txtBestScore = UiFactory::Label(panel, "Best", "", 48, {0.5f, 1.f}, {0.f, -450.f}, {700.f, 70.f},
                                          TextAnchor::MiddleCenter, ScenePalette::kSoftText);

    GameObject* goldRow = UiFactory::Element("Gold", panel, {0.5f, 1.f}, {0.f, -560.f}, {640.f, 100.f});
    UiFactory::Picture(goldRow, ui, "panel", {0.08f, 0.09f, 0.24f, 1.f}, 32.f)->raycastTarget = false;
    UiFactory::Label(goldRow, "Caption", Txt("GameOver_Gold"), 42, {0.f, 0.5f}, {190.f, 2.f}, {340.f, 80.f},
                     TextAnchor::MiddleLeft, ScenePalette::kSoftText);
    UiFactory::Icon(goldRow, ui, "icon_gold", {150.f, 0.f}, 72.f);
    over->txtGetGold = UiFactory::Label(goldRow, "Count", "0", 56, {0.5f, 0.5f}, {250.f, 2.f}, {120.f, 90.f},
                                        TextAnchor::MiddleLeft, ScenePalette::kGold);

    WideButton(panel, "Replay", "button_green", "icon_retry", Txt("GameOver_Replay"), {0.f, -740.f}, screen,
               "OnClick_Replay");
    WideButton(panel, "Home", "button_blue", "icon_home", Txt("GameOver_Home"), {0.f, -910.f}, screen,
               "OnClick_Home");
    screen->SetActive(false);
    return screen;
}
