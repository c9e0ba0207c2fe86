#include "game/scenes/Hud.h"

#include <memory>
#include <string>

#include "engine/assets/SpriteAtlas.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/data/TableDataMgr.h"
#include "game/run/GoAniEnd.h"
#include "game/run/ThresholdController.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/TextShadow.h"
#include "game/scenes/UiFactory.h"
#include "game/services/AudioManager.h"
#include "game/ui/MainUI.h"

using namespace engine;

namespace {

std::string Txt(const char* key) {
    return TableDataMgr::_DatText.GetText(key);
}

std::shared_ptr<SpriteAtlas> UiAtlas() {
    return SpriteAtlas::Load("UI/Atlas/atlas_ui");
}

AnimationClipRef Pulse(const char* name, float peak, float seconds) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLocalScale(
        "", {{0.f, {1.f, 1.f, 1.f}}, {seconds * 0.35f, {peak, peak, 1.f}}, {seconds, {1.f, 1.f, 1.f}}},
        AnimationClip::Ease::Smooth);
    return clip;
}

// A rounded pill with a currency icon and its count, left-aligned from the icon.
Text* CurrencyPill(GameObject* parent, const std::string& name, const char* icon, Vector2 pos,
                   Color textColor) {
    auto ui = UiAtlas();
    GameObject* pill = UiFactory::Element(name, parent, {0.f, 1.f}, pos, {300.f, 96.f}, {0.f, 1.f});
    UiFactory::Picture(pill, ui, "panel", ScenePalette::kPanel, 32.f)->raycastTarget = false;
    GameObject* iconObj = UiFactory::Element("Icon", pill, {0.f, 0.5f}, {52.f, 0.f}, {84.f, 84.f});
    UiFactory::Picture(iconObj, ui, icon)->raycastTarget = false;
    return UiFactory::Label(pill, "Count", "0", 50, {0.f, 0.5f}, {190.f, 2.f}, {190.f, 80.f},
                            TextAnchor::MiddleLeft, textColor);
}

// A wide coloured button with a glyph at its left and a label.
GameObject* WideButton(GameObject* parent, const std::string& name, const char* sprite, const char* glyph,
                       const std::string& label, Vector2 pos, GameObject* receiver,
                       const std::string& method) {
    auto ui = UiAtlas();
    Button* b =
        UiFactory::MakeButton(parent, name, ui, sprite, {0.5f, 0.5f}, pos, {560.f, 140.f}, receiver, method);
    GameObject& go = b->gameObject();
    if (glyph) UiFactory::Icon(&go, ui, glyph, {-200.f, 4.f}, 84.f);
    UiFactory::Label(&go, "Label", label, 54, {0.5f, 0.5f}, {glyph ? 40.f : 0.f, 6.f}, {420.f, 100.f});
    return &go;
}

}  // namespace

Hud Hud::Build(GameObject* controller) {
    Hud hud;
    auto* events = GameObject::Create("EventSystem");
    auto* es = events->AddComponent<EventSystem>();
    events->AddComponent<ThresholdController>()->eventSystem = es;
    // A tap on a switched-off control answers with the soft not-enough sound.
    es->onDeniedClick.AddListener([] {
        if (auto* audio = AudioManager::Instance()) audio->NotEnoughTokenSound();
    });

    hud.canvas = GameObject::Create("Canvas");
    hud.canvas->AddComponent<Canvas>();
    hud.canvas->AddComponent<RectTransform>();

    hud.BuildScore();
    hud.BuildMenu();
    hud.BuildStartPanel(controller);
    hud.BuildPause(controller);
    hud.BuildIntroBlock();
    hud.BuildGoEffect();
    hud.overlays = UiFactory::Stretch("Screens", hud.canvas);
    hud.BuildNotices();
    return hud;
}

void Hud::BuildScore() {
    Text* shade = UiFactory::Label(canvas, "ScoreShadow", "0", 130, {0.5f, 1.f}, {6.f, -208.f},
                                   {760.f, 170.f}, TextAnchor::MiddleCenter, {0.03f, 0.03f, 0.12f, 0.7f});
    scoreText = UiFactory::Label(canvas, "ScoreText", "0", 130, {0.5f, 1.f}, {0.f, -200.f}, {760.f, 170.f});
    auto* follow = scoreText->gameObject().AddComponent<TextShadow>();
    follow->source = scoreText;
    follow->shadow = shade;
    auto* anim = scoreText->gameObject().AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(Pulse("ScorePulse", 1.16f, 0.16f));
}

void Hud::BuildMenu() {
    GameObject* root = UiFactory::Stretch("MainUI", canvas);
    mainUI = root->AddComponent<MainUI>();

    // Gold stays during a run; gems and the best score belong to the menu.
    GameObject* top = UiFactory::Stretch("Top", root);
    mainUI->Top = &top->transform();
    mainUI->TextGold = CurrencyPill(top, "Gold", "icon_gold", {36.f, -44.f}, ScenePalette::kGold);
    auto* goldPill = mainUI->TextGold->transform().parent();
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->SetLocalScale("", {{0.f, {1.f, 1.f, 1.f}}});
    auto* animator = goldPill->gameObject().AddComponent<Animator>();
    animator->AddState("Idle", idle);
    animator->AddState("coinGetTextAni", Pulse("coinGetTextAni", 1.12f, 0.22f));
    animator->setDefaultState("Idle");
    mainUI->goldGetAni = animator;

    GameObject* topLeft = UiFactory::Stretch("Top_Left", root);
    mainUI->Top_Left = &topLeft->transform();
    mainUI->TextGem = CurrencyPill(topLeft, "Gem", "icon_gem", {356.f, -44.f}, ScenePalette::kGem);
    // Under the title of the start panel.
    mainUI->BestScore = UiFactory::Label(topLeft, "BestScore", "", 56, {0.5f, 0.5f}, {0.f, 20.f},
                                         {700.f, 80.f}, TextAnchor::MiddleCenter, ScenePalette::kSoftText);

    GameObject* bottom = UiFactory::Stretch("Bottom", root);
    mainUI->Bottom = &bottom->transform();
}

void Hud::BuildStartPanel(GameObject* controller) {
    auto ui = UiAtlas();
    startPanel = UiFactory::Stretch("StartPanel", canvas);
    // The whole screen is the start control: "tap to start".
    auto* tapArea = UiFactory::Picture(startPanel, nullptr, "", Color::clear());
    tapArea->raycastTarget = true;
    auto* start = startPanel->AddComponent<Button>();
    UiFactory::ClickSound(start);
    start->onClick.AddListener(controller, "StartButton");

    GameObject* logo = UiFactory::Element("Logo", startPanel, {0.5f, 0.5f}, {0.f, 420.f}, {430.f, 430.f});
    UiFactory::Picture(logo, ui, "logo")->raycastTarget = false;
    auto* bob = logo->AddComponent<Tween>();
    bob->kind = Tween::Kind::Scale;
    bob->style = Tween::Style::PingPong;
    bob->method = Tween::Method::EaseInOut;
    bob->fromVector = {1.f, 1.f, 1.f};
    bob->toVector = {1.05f, 1.05f, 1.f};
    bob->duration = 1.4f;
    bob->playOnStart = true;

    UiFactory::Label(startPanel, "Title", Txt("Main_Title"), 132, {0.5f, 0.5f}, {0.f, 130.f}, {1000.f, 170.f},
                     TextAnchor::MiddleCenter, ScenePalette::kGold);
    Text* hint = UiFactory::Label(startPanel, "TapToStart", Txt("Main_Start"), 64, {0.5f, 0.5f},
                                  {0.f, -210.f}, {1000.f, 100.f});
    auto* blink = hint->gameObject().AddComponent<Tween>();
    blink->kind = Tween::Kind::Alpha;
    blink->style = Tween::Style::PingPong;
    blink->fromAlpha = 1.f;
    blink->toAlpha = 0.3f;
    blink->duration = 0.8f;
    blink->playOnStart = true;
}

void Hud::BuildPause(GameObject* controller) {
    auto ui = UiAtlas();
    Button* pause = UiFactory::MakeButton(canvas, "PauseButton", ui, "button", {1.f, 1.f}, {-100.f, -92.f},
                                          {124.f, 124.f}, controller, "PauseButton");
    pause->targetGraphic()->setColor(ScenePalette::kPanelEdge);
    UiFactory::Icon(&pause->gameObject(), ui, "icon_pause", {0.f, 4.f}, 84.f);
    pauseButton = &pause->gameObject();

    pausedPanel = UiFactory::Stretch("PausedPanel", canvas);
    UiFactory::Picture(pausedPanel, nullptr, "", ScenePalette::kDim);  // blocks touches to the game
    GameObject* panel = UiFactory::Element("Panel", pausedPanel, {0.5f, 0.5f}, {0.f, 40.f}, {760.f, 640.f});
    UiFactory::Picture(panel, ui, "panel", ScenePalette::kPanel, 32.f);
    UiFactory::Label(panel, "Title", Txt("Pause_Title"), 84, {0.5f, 1.f}, {0.f, -110.f}, {700.f, 120.f},
                     TextAnchor::MiddleCenter, ScenePalette::kGold);
    WideButton(panel, "Resume", "button_green", "icon_play", Txt("Pause_Resume"), {0.f, -10.f}, controller,
               "ResumeButton");
    WideButton(panel, "Home", "button_blue", "icon_home", Txt("Pause_Home"), {0.f, -190.f}, controller,
               "HomeButton");
    pausedPanel->SetActive(false);
}

void Hud::BuildIntroBlock() {
    GameObject* block = UiFactory::Stretch("IntroBlock", canvas);
    auto* img = UiFactory::Picture(
        block, nullptr, "", {ScenePalette::kSpace.r, ScenePalette::kSpace.g, ScenePalette::kSpace.b, 0.f});
    img->raycastTarget = false;
    introTween = block->AddComponent<Tween>();
    introTween->kind = Tween::Kind::Color;
    introTween->method = Tween::Method::EaseInOut;
    introTween->fromColor = img->color();
    introTween->toColor = ScenePalette::kSpace;
    introTween->duration = 0.9f;
    block->SetActive(false);
}

void Hud::BuildGoEffect() {
    auto game = SpriteAtlas::Load("Atlas/atlas_game");
    goEffect = UiFactory::Element("GoEffect", canvas, {0.5f, 0.5f}, {0.f, 120.f}, {760.f, 285.f});
    UiFactory::Picture(goEffect, game, "go_text_bg")->raycastTarget = false;
    UiFactory::Label(goEffect, "Label", "GO!", 150, {0.5f, 0.5f}, {0.f, 8.f}, {700.f, 220.f});
    goEffect->AddComponent<GoAniEnd>();

    // Pops in, holds, bursts away; its last moment starts play.
    auto clip = std::make_shared<AnimationClip>("GoAni");
    clip->SetLocalScale("",
                        {{0.f, {0.2f, 0.2f, 1.f}},
                         {0.18f, {1.15f, 1.15f, 1.f}},
                         {0.3f, {1.f, 1.f, 1.f}},
                         {0.75f, {1.f, 1.f, 1.f}},
                         {0.95f, {1.6f, 1.6f, 1.f}}},
                        AnimationClip::Ease::Smooth);
    for (const char* path : {"", "Label"})
        clip->SetCurve(path, AnimationClip::Property::ColorA,
                       {{0.f, 0.f}, {0.15f, 1.f}, {0.75f, 1.f}, {0.95f, 0.f}});
    clip->AddEvent(0.95f, "GameStart");
    auto* anim = goEffect->AddComponent<Animation>();
    anim->AddClip(clip);
    goEffect->SetActive(false);
}

void Hud::BuildNotices() {
    auto ui = UiAtlas();
    auto notice = [&](const char* name, const char* key) {
        GameObject* go = UiFactory::Element(name, canvas, {0.5f, 0.f}, {0.f, 260.f}, {920.f, 150.f});
        UiFactory::Picture(go, ui, "panel", ScenePalette::kPanel, 32.f)->raycastTarget = false;
        Text* t = UiFactory::Label(go, "Text", Txt(key), 42, {0.5f, 0.5f}, {0.f, 0.f}, {860.f, 130.f});
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 26;
        go->SetActive(false);
        return go;
    };
    escapePopUp = notice("EscapePopUp", "Notice_Escape");
    disconnectedPopup = notice("DisconnectedPopup", "Notice_Disconnected");
}
