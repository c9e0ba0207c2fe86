#include "game/scenes/BootScene.h"

#include <memory>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/UiFactory.h"
#include "game/services/AdsManager.h"
#include "game/services/PlayfabFacebook.h"
#include "game/services/StartScene.h"
#include "game/services/StoreManager.h"
#include "game/ui/TableText.h"

using namespace engine;

namespace {

using Ease = AnimationClip::Ease;

// The logo grows in with a small overshoot and fades in.
AnimationClipRef IntroClip() {
    const float t = BootScene::kIntroSeconds;
    auto clip = std::make_shared<AnimationClip>("Intro");
    clip->SetLocalScale(
        "Logo", {{0.f, {0.35f, 0.35f, 1.f}}, {t * 0.45f, {1.08f, 1.08f, 1.f}}, {t * 0.62f, {1.f, 1.f, 1.f}}},
        Ease::Smooth);
    clip->SetCurve("Logo", AnimationClip::Property::ColorA, {{0.f, 0.f, Ease::Smooth}, {t * 0.35f, 1.f}});
    // The title and its shadow rise and fade in together once the logo has nearly grown.
    for (const char* path : {"Title", "TitleShadow"}) {
        const float dy = path[5] == 'S' ? -10.f : 0.f;
        clip->SetCurve(path, AnimationClip::Property::LocalPositionY,
                       {{0.f, -200.f + dy}, {t * 0.3f, -200.f + dy, Ease::Smooth}, {t * 0.75f, -300.f + dy}});
        clip->SetCurve(path, AnimationClip::Property::ColorA,
                       {{0.f, 0.f}, {t * 0.3f, 0.f, Ease::Smooth}, {t * 0.7f, path[5] == 'S' ? 0.75f : 1.f}});
    }
    clip->setLength(t);
    return clip;
}

}  // namespace

void BootScene::Build(Scene&) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0.f, 0.f, -10.f});
    cam->AddComponent<Camera>()->setBackgroundColor(ScenePalette::kSpace);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();

    auto game = SpriteAtlas::Load("Atlas/atlas_game");
    auto ui = SpriteAtlas::Load("UI/Atlas/atlas_ui");
    GameObject* back = UiFactory::Stretch("Background", canvas);
    UiFactory::Picture(back, game, "bg_tile")->raycastTarget = false;
    GameObject* stars = UiFactory::Stretch("Stars", canvas);
    UiFactory::Picture(stars, game, "bg_stars")->raycastTarget = false;

    GameObject* intro = UiFactory::Stretch("Intro", canvas);
    GameObject* logo = UiFactory::Element("Logo", intro, {0.5f, 0.5f}, {0.f, 220.f}, {620.f, 620.f});
    UiFactory::Picture(logo, ui, "logo")->raycastTarget = false;
    // The home screen's title in the player's language, as soon as the boot has loaded the texts (before
    // the title fades in).
    Text* shadow = UiFactory::Label(intro, "TitleShadow", "SKORBIT", 150, {0.5f, 0.5f}, {8.f, -310.f},
                                    {1000.f, 200.f}, TextAnchor::MiddleCenter, {0.03f, 0.03f, 0.12f, 0.75f});
    Text* title = UiFactory::Label(intro, "Title", "SKORBIT", 150, {0.5f, 0.5f}, {0.f, -300.f},
                                   {1000.f, 200.f}, TextAnchor::MiddleCenter, ScenePalette::kGold);
    for (Text* label : {shadow, title}) label->gameObject().AddComponent<TableText>()->key = "Main_Title";
    auto* animation = intro->AddComponent<Animation>();
    animation->playAutomatically = false;
    animation->AddClip(IntroClip());
    IntroClip()->Sample(*intro, 0.f);  // the first frame already shows the start of the animation

    GameObject* boot = GameObject::Create("StartScene");
    boot->AddComponent<StartScene>()->mAniBI = animation;

    // Kept across scenes: the ad manager must live when the boot's last step runs and stay in the main
    // scene; the social activation acts at creation and on every return to the foreground.
    AdsManager::CreateKept();
    StoreManager::CreateKept();  // the store answers for as long as the app runs
    if (!FindObjectOfType<PlayfabFacebook>()) {
        GameObject* social = GameObject::Create("PlayfabFacebook");
        DontDestroyOnLoad(social);
        social->AddComponent<PlayfabFacebook>();
    }
}

std::string BootScene::Register() {
    SceneManager::Register(kName, Build);
    SceneManager::Register(MainScene::kName, MainScene::Build);
    return kName;
}
