/*
 * Assembles the main scene and then connects its parts. Builders for the playfield, HUD, screens
 * and popups each return a small bundle of pointers, and the end of the build copies these into
 * the managers and components that need them. Nothing is looked up by name here, so a reference
 * left out of that wiring stays as its owner initialised it. Preloading is a separate, earlier
 * step that only requests pictures and sounds and builds no objects.
 */
#include "game/scenes/MainScene.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "game/run/Shoot.h"
#include "game/run/SteerHint.h"
#include "game/scenes/CollectionScreens.h"
#include "game/scenes/CollectionTemplates.h"
#include "game/scenes/Hud.h"
#include "game/scenes/MenuPopups.h"
#include "game/scenes/Playfield.h"
#include "game/scenes/ResultScreens.h"
#include "game/scenes/RunTemplates.h"
#include "game/scenes/ShopScreen.h"
#include "game/scenes/SoundSlots.h"
#include "game/ui/BuffIcons.h"
#include "game/ui/CharacterUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/ProjectileUI.h"
#include "game/ui/ShopUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

void MainScene::Preload() {
    Preload(SpriteAtlas::CurrentTarget());
}

// The atlases are requested for the given target, so it has to describe the screen the scene will
// really be shown on for Build to profit from the work.
void MainScene::Preload(const SpriteAtlas::Target& atlases) {
    // The two the boot scene shows first.
    for (const char* atlas : {"Atlas/atlas_game", "UI/Atlas/atlas_ui", "UI/Atlas/atlas_object"})
        SpriteAtlas::Prefetch(atlas, atlases);
    SoundSlots::Preload();
}

// Hud comes before the screens because it supplies the layers they are built under: overlays,
// results, popups and notices. Its own buttons need the controller, so that object comes earlier
// still.
void MainScene::Build(Scene&) {
    // Every template is registered before anything that may ask for one is built.
    const RunTemplates templates = RunTemplates::Get();
    CollectionTemplates::Register();
    // Called for its side effect of creating the slot template; the result is not needed here.
    ShopScreen::SlotTemplate();
    const Playfield field = Playfield::Build(templates);
    SoundSlots::Build();

    // The controller's object comes first so the controls can name it as their receiver.
    GameObject* controller = GameObject::Create("GameManager");
    auto* gm = controller->AddComponent<GameManager>();

    // The screen manager wakes before the main menu, whose first refresh reaches the screens through it
    // (the tab badges of an affordable upgrade show from the first frame).
    auto* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();

    const Hud hud = Hud::Build(controller);
    const CollectionScreens collections = CollectionScreens::Build(hud.overlays, hud.popups);
    const ResultScreens screens = ResultScreens::Build(hud.results);
    const ShopScreen shop = ShopScreen::Build(hud.overlays, hud.popups);
    const MenuPopups popups = MenuPopups::Build(hud.popups, hud.notices);
    // The marker belongs to the tab bar but is switched by the shop, so the shop is handed the
    // pointer. The index must be a tab whose badge is built, as the other slots are null.
    shop.shopUI->mainBadge = hud.tabBadges[static_cast<size_t>(MainUI::eBottomBtn::Shop)];

    auto* score = GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    // The manager is created before it has its text, so its start-up must not count on scoreText
    // being there while the component is being added.
    score->scoreText = hud.scoreText;

    // From here on only pointers are copied. The screen manager learns the screens as whole
    // objects, while GameManager further down also gets components it drives directly.
    ui->mainUI = hud.mainUI;
    ui->UI_Revive = screens.revive;
    ui->UI_GameOver = screens.gameOver;
    ui->UI_Shop = shop.screen;
    ui->PopupUI_Confirm = shop.confirm;
    ui->PopupUI_Setting = popups.setting;
    ui->UI_Character = collections.character;
    ui->UI_Projectile = collections.projectile;
    ui->PopupUI_Purchase = collections.purchase;
    ui->noAdsPopUp = hud.noAdsPopUp;
    ui->loadingPopUp = hud.loadingPopUp;

    gm->startPanel = hud.startPanel;
    gm->pausedPanel = popups.pause;
    gm->shopUI = shop.shopUI;
    gm->pauseButton = hud.pauseButton;
    gm->twIntroBlock = hud.introTween;
    gm->player = field.player;
    // Playfield and Hud do not know each other, so the components that show the player's firing
    // and steering are joined to the player here, once both exist.
    hud.buffs->shoot = field.player->GetComponent<Shoot>();
    hud.steerHint->movement = field.player->GetComponent<PlayerMovement>();
    gm->spawner = field.spawner;
    gm->background = field.background;
    gm->gameStartEffect = hud.goEffect;
    gm->escapePopUp = hud.escapePopUp;
    gm->disconnectedPopup = hud.disconnectedPopup;
    gm->characterUi = collections.characterUI;
    gm->projectileUI = collections.projectileUI;
    // The two collection screens switch the markers on their own tabs, in the same way as the
    // shop.
    collections.characterUI->menuBadgeObject =
        hud.tabBadges[static_cast<size_t>(MainUI::eBottomBtn::Character)];
    collections.projectileUI->menuBadgeObject = hud.tabBadges[static_cast<size_t>(MainUI::eBottomBtn::Egg)];
}
