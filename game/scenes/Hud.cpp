/*
 * Builds the whole interface of the main scene in code and hands back its parts in a Hud. Build
 * makes the event system and the canvas first, then runs the builders in an order that is also the
 * layering: a child added later lies over the earlier ones. Pieces that react to play are built
 * hidden and kept in fields for other code to show. Buttons report to the controller by method
 * name, and clips report their end through named events to a component on the same object.
 */
#include "game/scenes/Hud.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SpriteAtlas.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/data/TableDataMgr.h"
#include "game/run/GoAniEnd.h"
#include "game/run/SteerHint.h"
#include "game/run/ThresholdController.h"
#include "game/scenes/MainMenu.h"
#include "game/scenes/RunTemplates.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/TextShadow.h"
#include "game/scenes/UiFactory.h"
#include "game/services/AudioManager.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/BuffIcons.h"
#include "game/ui/MainUI.h"
#include "game/ui/NoAds.h"
#include "game/ui/SaveFailNotice.h"
#include "game/ui/VersionText.h"

using namespace engine;

namespace {

// Keeps the atlas path in one place for the builders below.
std::shared_ptr<SpriteAtlas> UiAtlas() {
    return SpriteAtlas::Load("UI/Atlas/atlas_ui");
}

// Swells to the peak in the first 35% of the time and settles back over the rest. The score's
// pulse of 0.16 s reaches 1.16 at 0.056 s. Starting and ending at scale 1 leaves no lasting change
// of size.
AnimationClipRef Pulse(const char* name, float peak, float seconds) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLocalScale(
        "", {{0.f, {1.f, 1.f, 1.f}}, {seconds * 0.35f, {peak, peak, 1.f}}, {seconds, {1.f, 1.f, 1.f}}},
        AnimationClip::Ease::Smooth);
    return clip;
}

}  // namespace

Hud Hud::Build(GameObject* controller) {
    Hud hud;
    auto* events = GameObject::Create("EventSystem");
    auto* es = events->AddComponent<EventSystem>();
    events->AddComponent<ThresholdController>()->eventSystem = es;
    // A tap on a switched-off control answers with the soft not-enough sound.
    es->onDeniedClick.AddListener([] {
        // Looked up at each tap rather than kept, so a tap made while there is no AudioManager is
        // simply silent.
        if (auto* audio = AudioManager::Instance()) audio->NotEnoughTokenSound();
    });

    hud.canvas = GameObject::Create("Canvas");
    hud.canvas->AddComponent<Canvas>();
    hud.canvas->AddComponent<RectTransform>();
    hud.safe = UiFactory::SafeArea("SafeArea", hud.canvas);

    // The builders from here on hang their parts under canvas and safe, so both must exist by now.
    hud.BuildScore();
    hud.BuildSteerHint();
    hud.BuildStartPanel(controller);
    hud.BuildPause(controller);
    hud.BuildIntroBlock();
    hud.BuildGoEffect();
    // The order of these layers matters: opened screens lie under the menu, whose bar and tabs
    // stay visible, while results and popups cover both. The popup layer is made before
    // MainMenu::Build because the menu is given it as a parent.
    hud.overlays = UiFactory::Stretch("Screens", hud.canvas);
    GameObject* menuLayer = UiFactory::Stretch("Menu", hud.canvas);
    hud.results = UiFactory::Stretch("Results", hud.canvas);
    hud.popups = UiFactory::Stretch("Popups", hud.canvas);
    const MainMenu menu = MainMenu::Build(menuLayer, hud.popups);
    hud.mainUI = menu.mainUI;
    hud.tabBadges = menu.tabBadges;
    // Comes last, so that a notice lies over the popups as well.
    hud.BuildNotices();
    return hud;
}

void Hud::BuildScore() {
    // The backing goes in first, then the shadow, the rim and the score itself, so each is drawn
    // over the one before.
    BuildBacking();
    Text* shade = UiFactory::Label(safe, "ScoreShadow", "0", 130, {0.5f, 1.f}, {6.f, -208.f}, {760.f, 170.f},
                                   TextAnchor::MiddleCenter, {0.03f, 0.03f, 0.12f, 0.7f});
    // A dark rim around every digit, so the score reads over a block and its number passing under it.
    std::vector<Text*> outline;
    constexpr float kRim = 5.f;
    // Eight copies of the label, shifted to the sides and corners. The straight ones sit 5 units
    // away and the diagonal ones about 7, which closes the rim at the corners of the digits.
    for (const Vector2 d :
         {Vector2{-kRim, 0.f}, Vector2{kRim, 0.f}, Vector2{0.f, -kRim}, Vector2{0.f, kRim},
          Vector2{-kRim, -kRim}, Vector2{kRim, -kRim}, Vector2{-kRim, kRim}, Vector2{kRim, kRim}})
        outline.push_back(UiFactory::Label(safe, "ScoreOutline", "0", 130, {0.5f, 1.f}, {d.x, -200.f + d.y},
                                           {760.f, 170.f}, TextAnchor::MiddleCenter,
                                           {0.03f, 0.03f, 0.12f, 0.85f}));
    scoreText = UiFactory::Label(safe, "ScoreText", "0", 130, {0.5f, 1.f}, {0.f, -200.f}, {760.f, 170.f});
    // The shadow and rim are separate labels with texts of their own. TextShadow gets them by
    // pointer, with the score as the source, so the eight rims can share one name.
    auto* follow = scoreText->gameObject().AddComponent<TextShadow>();
    follow->source = scoreText;
    follow->shadow = shade;
    follow->outline = outline;
    auto* anim = scoreText->gameObject().AddComponent<Animation>();
    // Nothing pulses when the HUD appears; the clip waits to be played.
    anim->playAutomatically = false;
    anim->AddClip(Pulse("ScorePulse", 1.16f, 0.16f));
    BuildBuffs();
}

// A soft shade over the top of the playfield, so the score, the gold pill and the buffs never mix with
// the blocks and numbers passing under them. Solid above the safe area (the notch strip), fading out
// below the buff row.
void Hud::BuildBacking() {
    auto ui = UiAtlas();
    GameObject* shade =
        UiFactory::Element("HudShade", safe, {0.5f, 1.f}, {0.f, 0.f}, {0.f, 470.f}, {0.5f, 1.f});
    auto* rt = shade->GetComponent<RectTransform>();
    // Anchors at both top corners stretch the shade across the safe area. Its width of 0 is then
    // an addition to the parent's width, so it is exactly as wide, and the top pivot lets its 470
    // units hang downwards.
    rt->anchorMin = {0.f, 1.f};
    rt->anchorMax = {1.f, 1.f};
    UiFactory::Decor(shade, ui, "hud_top_shade");
    // The pivot here is at the bottom, so the strip stands on the shade's upper edge and reaches
    // 400 units up, out of the safe area. As a child of the shade it moves and hides with it.
    GameObject* notch =
        UiFactory::Element("Notch", shade, {0.5f, 1.f}, {0.f, 0.f}, {0.f, 400.f}, {0.5f, 0.f});
    auto* nrt = notch->GetComponent<RectTransform>();
    nrt->anchorMin = {0.f, 1.f};
    nrt->anchorMax = {1.f, 1.f};
    UiFactory::Decor(notch, nullptr, "", ScenePalette::kHudShade);
}

// One slot per power-up kind, shown while its buff runs: the kind's tile inside a ring of its colour
// that empties as the time runs out.
void Hud::BuildBuffs() {
    auto ui = UiAtlas();
    auto game = SpriteAtlas::Load("Atlas/atlas_game");
    GameObject* row = UiFactory::Element("Buffs", safe, {0.5f, 1.f}, {0.f, -345.f}, {1000.f, 112.f});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->spacing = 16.f;
    buffs = row->AddComponent<BuffIcons>();
    buffs->visibleWith = scoreText;
    // The same number picks the colour, the sprite and the PowerupType, so those three must keep
    // one order. A new kind has to be added at the same place in each.
    for (int kind = 0; kind < RunTemplates::kPowerUps; ++kind) {
        const Color tint = ScenePalette::kPowerUpColors[static_cast<size_t>(kind)];
        GameObject* slot = UiFactory::Element(std::string("Buff_") + RunTemplates::PowerUpSprite(kind), row,
                                              {0.5f, 0.5f}, {0.f, 0.f}, {104.f, 104.f});
        // The layout group places the slots by this width and leaves out hidden ones, so the
        // running buffs close up around the middle. Eight slots would take 8 * 104 + 7 * 16 = 944
        // of the row's 1000 units.
        auto* size = slot->AddComponent<LayoutElement>();
        size->preferredWidth = size->preferredHeight = 104.f;
        UiFactory::Decor(slot, ui, "buff_ring", {1.f, 1.f, 1.f, 0.2f});  // the empty track
        GameObject* fill = UiFactory::Stretch("Ring", slot);
        AtlasImage* ring = UiFactory::Decor(fill, ui, "buff_ring", tint);
        // A filled image can be drawn in part, which is what lets the ring empty over the faint
        // track.
        ring->type = Image::Type::Filled;
        GameObject* icon = UiFactory::Element("Icon", slot, {0.5f, 0.5f}, {0.f, 0.f}, {74.f, 74.f});
        UiFactory::Decor(icon, game, RunTemplates::PowerUpSprite(kind));
        buffs->slots.push_back({static_cast<PowerUp::PowerupType>(kind), slot, ring});
        slot->SetActive(false);
    }
}

// The first runs' "drag to steer": a finger sliding from side to side above the character, over a line
// of text, until the player first steers (beyond the design, which has no such hint).
void Hud::BuildSteerHint() {
    auto ui = UiAtlas();
    // The camera keeps the character the same distance below the middle of any screen: the hint sits
    // just above it.
    GameObject* root = UiFactory::Element("SteerHint", canvas, {0.5f, 0.5f}, {0.f, -260.f}, {1000.f, 320.f});
    // The component sits on the root and switches only the child "Hint". On the hint itself it
    // would stop getting Update once hidden and could never show it again.
    steerHint = root->AddComponent<SteerHint>();
    GameObject* hint = UiFactory::Stretch("Hint", root);
    // The way the fingertip slides, faint behind it.
    GameObject* track = UiFactory::Element("Track", hint, {0.5f, 0.5f}, {0.f, 112.f}, {480.f, 20.f});
    UiFactory::Decor(track, ui, "bar_bg", {1.f, 1.f, 1.f, 0.3f}, 10.f);
    // SteerHint rewrites only x, so the height set here stays. With its default swing the centre
    // runs from -160 to 160, inside the track's -240 to 240.
    GameObject* finger = UiFactory::Element("Finger", hint, {0.5f, 0.5f}, {0.f, 50.f}, {170.f, 170.f});
    UiFactory::Decor(finger, ui, "hint_finger");
    Text* shade = UiFactory::Label(hint, "TextShadow", "", 56, {0.5f, 0.5f}, {4.f, -100.f}, {1000.f, 90.f},
                                   TextAnchor::MiddleCenter, {0.03f, 0.03f, 0.12f, 0.7f});
    Text* label =
        UiFactory::LocaleLabel(hint, "Text", "Hint_Steer", 56, {0.5f, 0.5f}, {0.f, -96.f}, {1000.f, 90.f});
    auto* follow = label->gameObject().AddComponent<TextShadow>();
    follow->source = label;
    follow->shadow = shade;
    // The finger and both texts let touches through, so they do not catch the very drag they ask
    // for.
    for (GameObject* part : {finger, &label->gameObject(), &shade->gameObject()})
        if (auto* g = part->GetComponent<Graphic>()) g->raycastTarget = false;
    // The movement field is not set here. As long as it is null, SteerHint counts the run as not
    // being played and keeps the hint hidden.
    steerHint->hint = hint;
    steerHint->finger = finger->GetComponent<RectTransform>();
    hint->SetActive(false);
}

void Hud::BuildStartPanel(GameObject* controller) {
    auto ui = UiAtlas();
    startPanel = UiFactory::Stretch("StartPanel", canvas);
    // The whole screen is the start control, "tap to start"; the menu's bar and tabs lie above it.
    GameObject* tapArea = UiFactory::Stretch("StartButton", startPanel);
    // A button needs a graphic to receive touches, so a fully transparent one covers the screen.
    UiFactory::Picture(tapArea, nullptr, "", Color::clear());
    UiFactory::ButtonOn(tapArea, controller, "StartButton");
    // The version in a corner of the home screen only, clear of the tabs; screens opened over the home
    // screen cover it.
    GameObject* corner = UiFactory::SafeArea("Safe", startPanel);
    Text* version = UiFactory::Label(
        corner, "VersionText", "", 30, {1.f, 0.f}, {-170.f, 262.f}, {300.f, 44.f}, TextAnchor::MiddleRight,
        {ScenePalette::kSoftText.r, ScenePalette::kSoftText.g, ScenePalette::kSoftText.b, 0.55f});
    version->gameObject().AddComponent<VersionText>();

    GameObject* logo = UiFactory::Element("Logo", startPanel, {0.5f, 0.5f}, {0.f, 420.f}, {430.f, 430.f});
    // The logo lies over the tap area; as a raycast target it would swallow taps meant to start
    // the run.
    UiFactory::Picture(logo, ui, "logo")->raycastTarget = false;
    auto* bob = logo->AddComponent<Tween>();
    bob->kind = Tween::Kind::Scale;
    // Ping-pong runs there and back, 1.4 s each way, so one full breath of the logo takes 2.8 s.
    bob->style = Tween::Style::PingPong;
    bob->method = Tween::Method::EaseInOut;
    bob->fromVector = {1.f, 1.f, 1.f};
    bob->toVector = {1.05f, 1.05f, 1.f};
    bob->duration = 1.4f;
    bob->playOnStart = true;

    UiFactory::LocaleLabel(startPanel, "Title", "Main_Title", 132, {0.5f, 0.5f}, {0.f, 130.f},
                           {1000.f, 170.f}, TextAnchor::MiddleCenter, ScenePalette::kGold);
    Text* hint = UiFactory::LocaleLabel(startPanel, "TapToStart", "Main_Start", 64, {0.5f, 0.5f},
                                        {0.f, -210.f}, {1000.f, 100.f});
    auto* blink = hint->gameObject().AddComponent<Tween>();
    blink->kind = Tween::Kind::Alpha;
    blink->style = Tween::Style::PingPong;
    blink->fromAlpha = 1.f;
    // Stops at 0.3 rather than 0, so the line stays readable at the faintest point of its 1.6 s
    // cycle.
    blink->toAlpha = 0.3f;
    blink->duration = 0.8f;
    blink->playOnStart = true;
}

void Hud::BuildPause(GameObject* controller) {
    auto ui = UiAtlas();
    // Placed in the safe area, unlike the start control, so that a notch or rounded corner does
    // not cover it.
    Button* pause = UiFactory::MakeButton(safe, "PauseButton", ui, "button", {1.f, 1.f}, {-100.f, -92.f},
                                          {124.f, 124.f}, controller, "PauseButton");
    pause->targetGraphic()->setColor(ScenePalette::kPanelEdge);
    UiFactory::Icon(&pause->gameObject(), ui, "icon_pause", {0.f, 4.f}, 84.f);
    pauseButton = &pause->gameObject();
}

void Hud::BuildIntroBlock() {
    GameObject* block = UiFactory::Stretch("IntroBlock", canvas);
    // Starts as the target colour with alpha 0. The colour tween then changes only the opacity,
    // and the screen fades to kSpace without passing through another tint.
    auto* img = UiFactory::Picture(
        block, nullptr, "", {ScenePalette::kSpace.r, ScenePalette::kSpace.g, ScenePalette::kSpace.b, 0.f});
    img->raycastTarget = false;
    introTween = block->AddComponent<Tween>();
    introTween->kind = Tween::Kind::Color;
    introTween->method = Tween::Method::EaseInOut;
    introTween->fromColor = img->color();
    introTween->toColor = ScenePalette::kSpace;
    introTween->duration = 0.9f;
    // The block stays off until the fade is wanted; introTween is kept so that other code can
    // reach it.
    block->SetActive(false);
}

void Hud::BuildGoEffect() {
    auto game = SpriteAtlas::Load("Atlas/atlas_game");
    goEffect = UiFactory::Element("GoEffect", canvas, {0.5f, 0.5f}, {0.f, 120.f}, {760.f, 285.f});
    UiFactory::Picture(goEffect, game, "go_text_bg")->raycastTarget = false;
    UiFactory::Label(goEffect, "Label", "GO!", 150, {0.5f, 0.5f}, {0.f, 8.f}, {700.f, 220.f});
    // Receives the clip's "GameStart" event, so it has to be on the same object as the Animation.
    goEffect->AddComponent<GoAniEnd>();

    // Pops in, holds, bursts away; its last moment starts play.
    auto clip = std::make_shared<AnimationClip>("GoAni");
    // Overshoots to 1.15 at 0.18 s, settles at 0.3, holds until 0.75 and grows to 1.6 while the
    // alpha below runs out.
    clip->SetLocalScale("",
                        {{0.f, {0.2f, 0.2f, 1.f}},
                         {0.18f, {1.15f, 1.15f, 1.f}},
                         {0.3f, {1.f, 1.f, 1.f}},
                         {0.75f, {1.f, 1.f, 1.f}},
                         {0.95f, {1.6f, 1.6f, 1.f}}},
                        AnimationClip::Ease::Smooth);
    // Children inherit scale but not a graphic's alpha, so the label needs its own curve beside
    // the background's.
    for (const char* path : {"", "Label"})
        clip->SetCurve(path, AnimationClip::Property::ColorA,
                       {{0.f, 0.f}, {0.15f, 1.f}, {0.75f, 1.f}, {0.95f, 0.f}});
    // Set at the last key, when the effect has just become invisible. If the curves are made
    // longer or shorter, this time must move with them, or play starts early or late.
    clip->AddEvent(0.95f, "GameStart");
    auto* anim = goEffect->AddComponent<Animation>();
    anim->AddClip(clip);
    goEffect->SetActive(false);
}

void Hud::BuildNotices() {
    auto ui = UiAtlas();
    // Full-screen: the loading notice must cover the notch strips too.
    loadingPopUp = UiFactory::Stretch("loadingPopUp", canvas);
    // Nothing is tapped while waiting.
    UiFactory::Picture(loadingPopUp, nullptr, "",
                       {ScenePalette::kDim.r, ScenePalette::kDim.g, ScenePalette::kDim.b, 0.8f});
    GameObject* card = UiFactory::Element("Card", loadingPopUp, {0.5f, 0.5f}, {0.f, 40.f}, {520.f, 380.f});
    UiFactory::Decor(card, ui, "panel", ScenePalette::kPanel, 32.f);
    GameObject* ring = UiFactory::Element("Ring", card, {0.5f, 0.5f}, {0.f, 50.f}, {170.f, 170.f});
    UiFactory::Decor(ring, ui, "progress_ring", ScenePalette::kGold);
    // One clockwise turn a second. The angles 0 and -360 look the same, so the loop shows no jump.
    auto spin = std::make_shared<AnimationClip>("Spin", WrapMode::Loop);
    spin->SetCurve("", AnimationClip::Property::RotationZ, {{0.f, 0.f}, {1.f, -360.f}});
    auto* spinner = ring->AddComponent<Animation>();
    // Keeps the ring turning even when the game's time scale is 0.
    spinner->useUnscaledTime = true;
    spinner->AddClip(spin);
    UiFactory::LocaleLabel(card, "Text", "Notice_Loading", 50, {0.5f, 0.5f}, {0.f, -110.f}, {480.f, 80.f});
    loadingPopUp->SetActive(false);

    GameObject* area = UiFactory::SafeArea("Notices", canvas);
    notices = area;
    // Builds a hidden notice near the bottom of the safe area. The text may shrink from 42 to 26
    // to fit its box, which leaves room for longer translations.
    auto notice = [&](const char* name, const char* key) {
        GameObject* go = UiFactory::Element(name, area, {0.5f, 0.f}, {0.f, 330.f}, {920.f, 150.f});
        UiFactory::Decor(go, ui, "panel", ScenePalette::kPanel, 32.f);
        Text* t = UiFactory::LocaleLabel(go, "Text", key, 42, {0.5f, 0.5f}, {0.f, 0.f}, {860.f, 130.f});
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 26;
        go->SetActive(false);
        return go;
    };
    // Gets no clip and no NoAds, unlike the two below, so whoever shows it must also hide it.
    escapePopUp = notice("EscapePopUp", "Notice_Escape");
    disconnectedPopup = notice("DisconnectedPopup", "Notice_Disconnected");

    // These fade in, stay a moment and hide themselves at the end of their clip.
    noAdsPopUp = notice("noAdsPopUp", "Notice_NoAds");
    // Each gets a clip of its own: 0.2 s to fade in, 2 s at full strength, 0.4 s to fade out. The
    // event falls on the last key, once nothing is visible any more.
    for (GameObject* passing : {noAdsPopUp, disconnectedPopup}) {
        auto fade = std::make_shared<AnimationClip>("NoAdsNotice");
        for (const char* path : {"", "Text"})
            fade->SetCurve(path, AnimationClip::Property::ColorA,
                           {{0.f, 0.f}, {0.2f, 1.f}, {2.2f, 1.f}, {2.6f, 0.f}});
        fade->AddEvent(2.6f, "EndAnimation");
        auto* anim = passing->AddComponent<Animation>();
        anim->useUnscaledTime = true;
        anim->AddClip(fade);
        passing->AddComponent<NoAds>();
    }
    BuildSaveFailNotice(area);
}

void Hud::BuildSaveFailNotice(GameObject* area) {
    // Above the other notices, longer on screen: saving has stopped working (SaveFailNotice).
    auto ui = UiAtlas();
    // At 500 against the others' 330, it leaves them clear, so both can be read at once.
    saveFailedPopUp = UiFactory::Element("SaveFailedPopUp", area, {0.5f, 0.f}, {0.f, 500.f}, {920.f, 170.f});
    UiFactory::Decor(saveFailedPopUp, ui, "panel", ScenePalette::kPanel, 32.f);
    Text* t = UiFactory::LocaleLabel(saveFailedPopUp, "Text", "Notice_SaveFailed", 40, {0.5f, 0.5f},
                                     {0.f, 0.f}, {860.f, 150.f});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 24;
    auto fade = std::make_shared<AnimationClip>("SaveFailedNotice");
    // Full strength lasts from 0.2 to 4.6 s, 4.4 s against the 2 s of the passing notices.
    for (const char* path : {"", "Text"})
        fade->SetCurve(path, AnimationClip::Property::ColorA,
                       {{0.f, 0.f}, {0.2f, 1.f}, {4.6f, 1.f}, {5.f, 0.f}});
    fade->AddEvent(5.f, "EndAnimation");
    auto* anim = saveFailedPopUp->AddComponent<Animation>();
    anim->useUnscaledTime = true;
    anim->AddClip(fade);
    // The same component as on the passing notices, here to receive this clip's "EndAnimation".
    saveFailedPopUp->AddComponent<NoAds>();
    saveFailedPopUp->SetActive(false);
    // Sits on the area, which stays active, and not on the notice, which is switched off just
    // above.
    area->AddComponent<SaveFailNotice>()->notice = saveFailedPopUp;
}
