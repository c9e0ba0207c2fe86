/*
 * Builds a small but complete play scene in code and steps the engine by hand, so that tests
 * decide how much time passes. The constructor gives each test a fresh process state, a screen
 * size and a fixed random seed; Load then registers the scene's builder and ticks until the scene
 * has started. The builder stores the objects it makes in the RunWorld's members, which is how
 * tests reach them, and a reload of the scene runs it again and replaces those pointers. Templates
 * come first and the controller last, since each step refers to objects made before it.
 */
#include "RunWorld.h"

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/run/Bullet.h"
#include "game/run/CameraResolution.h"
#include "game/run/ColorManager.h"
#include "game/run/DirectMoving.h"
#include "game/run/GameManager.h"
#include "game/run/MemoryPool.h"
#include "game/run/ObjPool.h"
#include "game/run/ObjectDestroyer.h"
#include "game/run/Obstacle.h"
#include "game/run/PlayerIntro.h"
#include "game/run/PlayerMovement.h"
#include "game/run/PlayerSkin.h"
#include "game/run/PowerUp.h"
#include "game/run/ScoreManager.h"
#include "game/run/Shoot.h"
#include "game/run/Spawner.h"
#include "game/run/Token.h"
#include "game/scenes/ProcessState.h"
#include "game/services/AudioManager.h"
#include "game/ui/MainUI.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

// The parent is set before the position, so the offset is relative to the parent and shares its
// scale.
GameObject* Child(GameObject* parent, const std::string& name, Vector3 local = {}) {
    GameObject* obj = GameObject::Create(name);
    obj->transform().SetParent(&parent->transform(), false);
    obj->transform().setLocalPosition(local);
    return obj;
}

// For panels and effects that start hidden: they are switched off while the scene is being built,
// before it starts.
GameObject* Inactive(const std::string& name) {
    GameObject* obj = GameObject::Create(name);
    obj->SetActive(false);
    return obj;
}

}  // namespace

RunWorld::RunWorld() : RunWorld(Options{}) {}

RunWorld::RunWorld(Options opts) : options(opts) {
    // Every test starts as a new process would, whatever a quit or an earlier test left behind.
    ResetProcessState();
    // The screen size is set before the engine is created, so the engine starts out with the size
    // the test asked for.
    platform.setScreen(options.screenWidth, options.screenHeight);
    engine = std::make_unique<Engine>(platform);
    // A fixed seed makes the same steps draw the same random numbers each time a test runs.
    Random::InitState(12345);
}

RunWorld::~RunWorld() {
    // The engine goes first, while the platform and the other members that its scene may still use
    // are alive.
    engine.reset();
}

void RunWorld::Load(const std::function<void(RunWorld&)>& extra) {
    // The extra step runs right after the standard scene is built and before it starts, so a test
    // can add or change objects in time. It is captured by value because the builder outlives this
    // call and runs again on a reload; an empty function is skipped.
    LoadBare([extra](RunWorld& w) {
        w.BuildRunScene();
        if (extra) extra(w);
    });
}

void RunWorld::LoadBare(const std::function<void(RunWorld&)>& build) {
    // The counter gives each load its own scene name (RunTest0, RunTest1 and so on), so a second
    // load in one test does not register over the first.
    const std::string name = "RunTest" + std::to_string(mLoads++);
    // The registered builder holds this RunWorld's address, so the scene must not be loaded again
    // once the object is gone. The two ticks below have zero length, which lets the scene start
    // without moving any timer.
    SceneManager::Register(name, [this, build](Scene&) { build(*this); });
    SceneManager::LoadScene(name);
    Tick(0.f);  // the scene is built at the end of this frame
    Tick(0.f);  // and starts in this one
}

void RunWorld::Tick(float dt) {
    engine->Tick(dt);
}

void RunWorld::Run(float seconds, float dt) {
    // Rounds to the nearest whole number of frames, as plain truncation could lose one when the
    // division falls just below an integer. For 1 second at a step of 0.3 it gives 3.33 + 0.5, cut
    // to 3 frames, or 0.9 seconds. A time under half a step runs no frame, and dt must not be
    // zero.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) Tick(dt);
}

int RunWorld::CountTag(const std::string& tag) const {
    return static_cast<int>(FindGameObjectsWithTag(tag).size());
}

// Needs the block template, so the standard scene must have been built. The new curve is set on
// the copy alone, and the template keeps its own.
GameObject* RunWorld::MakeBlock(Vector3 pos, float curveValue) {
    GameObject* block = Instantiate(*blockTemplate, pos, 0.f);
    block->GetComponent<Obstacle>()->hpCurve = FloatCurve{{0.f, curveValue}};
    return block;
}

// The numbers in xs are offsets from the row's centre, one block for each, named Block0, Block1
// and so on. All blocks of a row get the same curve value.
GameObject* RunWorld::MakeRowTemplate(const std::string& name, std::initializer_list<float> xs,
                                      float curveValue) {
    GameObject* row = GameObject::CreateTemplate(name);
    int i = 0;
    for (float x : xs) {
        GameObject* block = GameObject::Create("Block" + std::to_string(i++));
        block->transform().SetParent(&row->transform(), false);
        block->transform().setLocalPosition({x, 0.f, 0.f});
        FillBlock(*block, curveValue);
    }
    return row;
}

// Shared by the single block and the row templates, so both kinds behave alike. The explosion
// template must exist by now, as its pointer is stored here.
void RunWorld::FillBlock(GameObject& block, float curveValue) {
    block.setTag("Obstacle");
    block.AddComponent<Rigidbody2D>();
    block.AddComponent<BoxCollider2D>()->size = {1.f, 1.f};
    block.AddComponent<SpriteRenderer>();
    auto* ob = block.AddComponent<Obstacle>();
    ob->explosionParticle = explosionTemplate;
    ob->movementSpeed = 250.f;
    ob->hpCurve = FloatCurve{{0.f, curveValue}};
    // The label is a child object, so it moves and disappears together with its block.
    GameObject* label = GameObject::Create("Hp");
    label->transform().SetParent(&block.transform(), false);
    label->AddComponent<TextMesh>();
}

// The number is cast to the enum unchecked. Only kinds 0 and 1 get a tag, and the rest stay
// untagged, which matters to code that looks pickups up by tag.
GameObject* RunWorld::MakePowerUpTemplate(int type, float duration) {
    GameObject* tmpl = GameObject::CreateTemplate("PowerUp" + std::to_string(type));
    auto* pu = tmpl->AddComponent<PowerUp>();
    pu->type = static_cast<PowerUp::PowerupType>(type);
    pu->duration = duration;
    if (type == 0) tmpl->setTag("ThreeBullets");
    if (type == 1) tmpl->setTag("FasterShoot");
    tmpl->AddComponent<CircleCollider2D>()->radius = 0.4f;
    tmpl->AddComponent<SpriteRenderer>();
    return tmpl;
}

void RunWorld::BuildRunScene() {
    // Templates, kept outside the scene.
    explosionTemplate = GameObject::CreateTemplate("Explosion");
    explosionTemplate->AddComponent<ParticleSystem>();

    bulletTemplate = GameObject::CreateTemplate("bullet_test");
    bulletTemplate->setTag("Bullet");
    bulletTemplate->AddComponent<SpriteRenderer>();
    bulletTemplate->AddComponent<BoxCollider2D>()->size = {0.2f, 0.4f};
    bulletTemplate->AddComponent<Bullet>()->bulletSpeed = 750.f;

    bombTemplate = GameObject::CreateTemplate("bomb_test");
    bombTemplate->setTag("Bomb");
    bombTemplate->AddComponent<SpriteRenderer>();
    bombTemplate->AddComponent<BoxCollider2D>()->size = {0.3f, 0.3f};
    bombTemplate->AddComponent<Bullet>()->bulletSpeed = 750.f;

    tokenTemplate = GameObject::CreateTemplate("Token");
    tokenTemplate->setTag("Token");
    tokenTemplate->AddComponent<SpriteRenderer>();
    tokenTemplate->AddComponent<CircleCollider2D>()->radius = 0.3f;
    tokenTemplate->AddComponent<Token>();
    tokenTemplate->AddComponent<ObjPool>();
    {
        GameObject* fx = GameObject::Create("Pickup");
        fx->transform().SetParent(&tokenTemplate->transform(), false);
        // The effect must not start by itself when a token becomes active; it waits until it is
        // played.
        fx->AddComponent<ParticleSystem>()->playOnAwake = false;
    }

    blockTemplate = GameObject::CreateTemplate("Block");
    FillBlock(*blockTemplate, 5.f);

    // Camera.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    // The replay test expects the camera back at exactly this position, so the two have to change
    // together.
    cam->transform().setPosition({0.f, 0.f, -10.f});
    camera = cam->AddComponent<CameraResolution>();
    camera->mCam = cam->AddComponent<Camera>();
    cam->AddComponent<Animation>();

    // Managers.
    pool = GameObject::Create("MemoryPool")->AddComponent<MemoryPool>();
    colors = GameObject::Create("ColorManager")->AddComponent<ColorManager>();
    // Ten distinct colours, red rising as green falls: entry 3 is (0.3, 0.7, 0.5). The divisor is
    // a float, as integer division would give 0 for every entry.
    for (int i = 0; i < 10; ++i) colors->colors.push_back(Color{i / 10.f, 1.f - i / 10.f, 0.5f, 1.f});
    colors->transition = 30.f;

    GameObject* scoreObj = GameObject::Create("Score");
    score = scoreObj->AddComponent<ScoreManager>();
    GameObject* scoreTextObj = GameObject::Create("ScoreText");
    score->scoreText = scoreTextObj->AddComponent<Text>();
    scoreTextObj->AddComponent<Animation>();

    GameObject* uiObj = GameObject::Create("UIManager");
    ui = uiObj->AddComponent<UIManager>();
    ui->mainUI = GameObject::Create("MainUI")->AddComponent<MainUI>();
    // Both screens are empty objects without their UI components, enough to check which one is
    // shown.
    ui->UI_Revive = Inactive("UI_Revive");
    ui->UI_GameOver = Inactive("UI_GameOver");

    // Background.
    GameObject* bg = GameObject::Create("Background");
    background = bg->AddComponent<DirectMoving>();
    background->speed = background->normalSpeed = -1.f;
    background->festSpeed = -3.f;

    // Player.
    player = GameObject::Create("Player");
    player->setTag("Player");
    // The same place as the end of the intro set below, so the player stands where a finished
    // intro would leave it.
    player->transform().setPosition({0.f, -4.f, 0.f});
    // The scale applies to the collider and the children too: the 0.8 box becomes 0.96 wide, and
    // the fire point at 0.6 lies 0.72 above the player's centre.
    player->transform().setLocalScale({1.2f, 1.2f, 1.f});
    player->AddComponent<Rigidbody2D>();
    player->AddComponent<BoxCollider2D>()->size = {0.8f, 0.8f};
    movement = player->AddComponent<PlayerMovement>();
    movement->normalSpeed = 0.3f;
    movement->festSpeed = 0.4f;
    movement->slowSpeed = 0.2f;
    movement->computerSpeed = 6.f;
    // The replay test checks that the width returns to this value.
    movement->mapWidth = 3.5f;
    shoot = player->AddComponent<Shoot>();
    shoot->bullet = bulletTemplate;
    shoot->bombBullet = bombTemplate;
    shoot->bigSize = 1.5f;
    shoot->smallSize = 0.6f;
    shoot->firePositionTransform = &Child(player, "FirePoint", {0.f, 0.6f, 0.f})->transform();
    intro = player->AddComponent<PlayerIntro>();
    intro->introStart_EndPos = {0.f, 9.f, 0.f};
    intro->introEnd_EndPos = {0.f, -4.f, 0.f};
    skin = player->AddComponent<PlayerSkin>();
    skin->shoot = shoot;
    skin->sprPlayerSkin = Child(player, "Skin")->AddComponent<SpriteRenderer>();
    Child(player, "Burst")->AddComponent<ParticleSystem>()->playOnAwake = false;
    {
        GameObject* trail = Child(player, "Trail");
        shoot->line = trail->AddComponent<LineRenderer>();
        shoot->line->setEnabled(false);
    }
    // By option a test can have steering and firing on before any run; otherwise the start of play
    // turns them on.
    movement->setEnabled(options.playerComponentsEnabled);
    shoot->setEnabled(options.playerComponentsEnabled);

    // Spawner.
    GameObject* spawnerObj = GameObject::Create("Spawner");
    spawnerObj->transform().setPosition({0.f, 8.5f, 0.f});
    spawner = spawnerObj->AddComponent<Spawner>();
    // The eight templates differ in name only, so whichever one the spawner picks, the row is the
    // same. Blocks 1 wide at a spacing of 1.5 leave gaps of 0.5.
    for (int i = 0; i < 8; ++i)
        spawner->obstacles.push_back(
            MakeRowTemplate("Row" + std::to_string(i), {-3.f, -1.5f, 0.f, 1.5f, 3.f}, 5.f));
    spawner->token = tokenTemplate;

    // Clean-up zones.
    GameObject* bottom = GameObject::Create("BottomZone");
    // The box spans y -10.5 to -9.5 and is far wider than a row, so no block can pass beside it.
    bottom->transform().setPosition({0.f, -10.f, 0.f});
    bottom->AddComponent<BoxCollider2D>()->size = {30.f, 1.f};
    bottom->AddComponent<ObjectDestroyer>()->destroyObstacle = true;
    GameObject* top = GameObject::Create("TopZone");
    // The lower edge is at y 10, above the spawner at 8.5. Each zone gets only its own flag:
    // blocks at the bottom, bullets here.
    top->transform().setPosition({0.f, 10.5f, 0.f});
    top->AddComponent<BoxCollider2D>()->size = {30.f, 1.f};
    top->AddComponent<ObjectDestroyer>()->destroyBullet = true;

    // The controller last, with its references.
    GameObject* gmObj = GameObject::Create("GameManager");
    // The controller's references are set by hand and point to objects made above, which is why it
    // has to come last.
    gm = gmObj->AddComponent<GameManager>();
    gm->player = player;
    gm->startPanel = GameObject::Create("StartPanel");
    gm->pausedPanel = Inactive("PausedPanel");
    // Left active, unlike the panels around it, so a test that needs it hidden has to get there
    // through the controller.
    gm->pauseButton = GameObject::Create("PauseButton");
    gm->escapePopUp = Inactive("EscapePopUp");
    gm->gameStartEffect = Inactive("GoEffect");
    gm->disconnectedPopup = Inactive("Disconnected");
    gm->spawner = spawner;
    gm->background = background;
}
