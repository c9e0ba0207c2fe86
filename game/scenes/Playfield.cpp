/*
 * Creates the objects of the run's world: camera, scrolling background, managers, player, spawner
 * and clean-up zones. Build runs one function for each part and returns the pointers that the
 * scene has to wire further; the managers and zones are created and not returned. Sizes, speeds
 * and positions come mostly from SceneTuning and drawing order from SceneOrder, while bullets,
 * obstacle rows and power-ups come from the templates passed in. Within the player, child objects
 * are made before the components that keep pointers to them.
 */
#include "game/scenes/Playfield.h"

#include <memory>
#include <string>

#include "engine/assets/SpriteAtlas.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/run/CameraResolution.h"
#include "game/run/ColorManager.h"
#include "game/run/DirectMoving.h"
#include "game/run/MemoryPool.h"
#include "game/run/ObjectDestroyer.h"
#include "game/run/PlayerIntro.h"
#include "game/run/PlayerMovement.h"
#include "game/run/PlayerSkin.h"
#include "game/run/RepeatingBackground.h"
#include "game/run/Shoot.h"
#include "game/run/Spawner.h"
#include "game/scenes/RunTemplates.h"
#include "game/scenes/SceneOrder.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/SceneTuning.h"

using namespace engine;

namespace {

// Parenting without keeping the world position makes `local` relative to the parent, so the
// parent's scale applies to it. The fire point at 0.5 under the player, scaled by 1.1, therefore
// sits 0.55 above the player's centre.
GameObject* ChildOf(GameObject* parent, const std::string& name, Vector3 local = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    go->transform().setLocalPosition(local);
    return go;
}

// A mover with four stacked tiles of one background sprite; each tile jumps up once it is far below.
DirectMoving* Layer(const std::shared_ptr<SpriteAtlas>& game, const char* sprite, int order, float normal,
                    float fast) {
    GameObject* layer = GameObject::Create(std::string("Background_") + sprite);
    auto* mover = layer->AddComponent<DirectMoving>();
    // The current speed and the normal speed start out equal, so the layer moves at its normal
    // pace from the start.
    mover->speed = mover->normalSpeed = normal;
    mover->festSpeed = fast;
    const SpriteRef art = game->GetSprite(sprite);
    // The tile height in world units is the pixel height over the pixels per unit: 1920 pixels at
    // 100 per unit give 19.2. The same 19.2 stands in when the sprite is missing, so the tiles
    // still get a usable spacing instead of a null access.
    const float height = art ? art->size.y / art->pixelsPerUnit : 19.2f;
    for (int i = 0; i < 4; ++i) {
        // Tiles start one height below the centre and go up: with 19.2 they sit at -19.2, 0, 19.2
        // and 38.4. One is thus already below the view's centre and two are waiting above.
        GameObject* tile =
            ChildOf(layer, "Tile" + std::to_string(i), {0.f, (static_cast<float>(i) - 1.f) * height, 0.f});
        auto* sr = tile->AddComponent<SpriteRenderer>();
        sr->setSprite(art);
        sr->setSortingOrder(order);
        // The tile is told the same height that spaces the stack. A different value would open
        // gaps or overlaps once tiles begin to jump.
        tile->AddComponent<RepeatingBackground>()->verticalSize = height;
    }
    return mover;
}

}  // namespace

// The templates are needed only by the player and the spawner. The spawner is built without
// reference to the player, so the two are linked only through what the caller does with the
// result.
Playfield Playfield::Build(const RunTemplates& templates) {
    Playfield field;
    field.camera = BuildCamera();
    field.background = BuildBackground();
    BuildManagers();
    field.player = BuildPlayer(templates);
    field.spawner = BuildSpawner(templates);
    BuildZones();
    return field;
}

CameraResolution* Playfield::BuildCamera() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    // The camera stands ten units back from the z = 0 plane on which the player and the spawner
    // are placed.
    cam->transform().setPosition({0.f, 0.f, -10.f});
    auto* camera = cam->AddComponent<Camera>();
    camera->setOrthographicSize(SceneTuning::kBaseOrtho);
    camera->setBackgroundColor(ScenePalette::kSpace);
    auto* fit = cam->AddComponent<CameraResolution>();
    fit->mCam = camera;

    // The first level rise widens the view: the fit applies the new base size on the next frame.
    auto zoom = std::make_shared<AnimationClip>("ZoomOutAnim");
    // The curve writes the base size of CameraResolution and not the camera's own size, so the
    // zoom still goes through the fit to the screen. The empty path means the animated object
    // itself, and the null check makes the curve do nothing on an object without the fit.
    zoom->SetCustomCurve("",
                         [](GameObject& target, float size) {
                             if (auto* r = target.GetComponent<CameraResolution>()) r->mBaseOthoSize = size;
                         },
                         {{0.f, SceneTuning::kBaseOrtho, AnimationClip::Ease::Smooth},
                          {SceneTuning::kZoomSeconds, SceneTuning::kZoomedOrtho}});
    auto* anim = cam->AddComponent<Animation>();
    // Without this the view would widen as soon as the scene starts; the clip waits to be played
    // under the name given on the next line.
    anim->playAutomatically = false;
    anim->AddClip(zoom, "ZoomOutAnim");
    return fit;
}

DirectMoving* Playfield::BuildBackground() {
    auto game = SpriteAtlas::Load("Atlas/atlas_game");
    // The far nebula drifts slowly and keeps its pace; the near stars are what the booster speeds up.
    Layer(game, "bg_tile", SceneOrder::kNebula, SceneTuning::kNebulaSpeed, SceneTuning::kNebulaSpeed);
    // Only the stars' mover is returned, so a speed change made through the result leaves the
    // nebula alone.
    return Layer(game, "bg_stars", SceneOrder::kStars, SceneTuning::kStarsSpeed,
                 SceneTuning::kStarsBoostSpeed);
}

void Playfield::BuildManagers() {
    GameObject::Create("MemoryPool")->AddComponent<MemoryPool>();
    auto* colors = GameObject::Create("ColorManager")->AddComponent<ColorManager>();
    // The palette is copied into the component's own list, so changes made there do not touch the
    // shared constants.
    colors->colors.assign(ScenePalette::kBlockColors.begin(), ScenePalette::kBlockColors.end());
    colors->transition = SceneTuning::kColorTransition;
}

// The order matters here: the skin renderer, fire point and trail come before Shoot and
// PlayerSkin, which store pointers to them, and PlayerSkin comes after Shoot because it keeps a
// pointer to that as well.
GameObject* Playfield::BuildPlayer(const RunTemplates& templates) {
    auto game = SpriteAtlas::Load("Atlas/atlas_game");
    GameObject* player = GameObject::Create("Player");
    player->setTag("Player");
    player->transform().setPosition({0.f, SceneTuning::kPlayerY, 0.f});
    player->transform().setLocalScale({1.1f, 1.1f, 1.f});
    player->AddComponent<Rigidbody2D>();
    player->AddComponent<CircleCollider2D>()->radius = SceneTuning::kPlayerRadius;

    // The death burst comes first: the run plays the first particle effect it finds on the player.
    auto* burst = ChildOf(player, "DeathBurst")->AddComponent<ParticleSystem>();
    // The burst must wait for the death; left to play on awake, it would go off when the scene
    // appears.
    burst->playOnAwake = false;
    burst->burstCount = 40;
    burst->startLifetimeMin = 0.5f;
    burst->startLifetimeMax = 1.1f;
    burst->startSpeedMin = 2.f;
    burst->startSpeedMax = 7.f;
    burst->startSizeMin = 0.15f;
    burst->startSizeMax = 0.4f;
    // Sparks shrink over their life: one that starts at 0.4 ends at 0.08.
    burst->endSizeMultiplier = 0.2f;
    burst->setStartColor({1.f, 0.66f, 0.3f, 1.f});
    burst->sprite = game->GetSprite("particle_spark");
    burst->setSortingOrder(SceneOrder::kEffect);

    // The picture has its own child so that its scale does not reach the collider, the fire point
    // or the trail. No sprite is set here; PlayerSkin receives the renderer below.
    GameObject* skinObj = ChildOf(player, "Skin");
    skinObj->transform().setLocalScale({SceneTuning::kSkinScale, SceneTuning::kSkinScale, 1.f});
    auto* skinSprite = skinObj->AddComponent<SpriteRenderer>();
    skinSprite->setSortingOrder(SceneOrder::kPlayer);

    GameObject* firePoint = ChildOf(player, "FirePoint", {0.f, 0.5f, 0.f});

    auto* trail = ChildOf(player, "Trail", {0.f, -0.4f, 0.f})->AddComponent<LineRenderer>();
    trail->setStartWidth(0.55f);
    trail->setEndWidth(0.05f);
    trail->setStartColor({0.f, 0.f, 1.f, 1.f});
    trail->setEndColor(ScenePalette::kTrailEnd);
    trail->setSortingOrder(SceneOrder::kTrail);
    // The trail starts switched off, and Shoot gets the pointer with which to turn it on.
    trail->setEnabled(false);

    auto* movement = player->AddComponent<PlayerMovement>();
    // The three gains go by the player's size: the small size uses festSpeed and the big one
    // slowSpeed.
    movement->normalSpeed = SceneTuning::kNormalGain;
    movement->festSpeed = SceneTuning::kSmallGain;
    movement->slowSpeed = SceneTuning::kBigGain;
    movement->computerSpeed = SceneTuning::kKeyboardSpeed;
    movement->mapWidth = SceneTuning::kMapWidth;
    movement->setEnabled(false);  // the run switches steering and firing on at the start of play

    auto* shoot = player->AddComponent<Shoot>();
    // The first bullet template is the starting one, so the templates must hold at least one
    // bullet.
    shoot->bullet = templates.bullets[0];
    shoot->bombBullet = templates.bomb;
    shoot->bigSize = SceneTuning::kBigSize;
    shoot->smallSize = SceneTuning::kSmallSize;
    // This is the same constant that placed the player above. If the start height changes, both
    // must change together.
    shoot->originYPosition = SceneTuning::kPlayerY;
    // The address points into the child object, so FirePoint must live as long as Shoot does.
    shoot->firePositionTransform = &firePoint->transform();
    shoot->line = trail;
    shoot->lineLangth = SceneTuning::kTrailSink;
    shoot->magnagicPower = SceneTuning::kMagnetPower;
    shoot->setEnabled(false);

    auto* intro = player->AddComponent<PlayerIntro>();
    intro->introStart_EndPos = SceneTuning::kIntroOut;
    intro->introEnd_EndPos = SceneTuning::kIntroIn;

    auto* skin = player->AddComponent<PlayerSkin>();
    skin->sprPlayerSkin = skinSprite;
    skin->shoot = shoot;
    return player;
}

// The spawner takes its rows, power-ups and token from the templates and creates none itself here.
// The thresholds below are scores, not times, in rising level order.
Spawner* Playfield::BuildSpawner(const RunTemplates& templates) {
    GameObject* obj = GameObject::Create("Spawner");
    obj->transform().setPosition({0.f, SceneTuning::kSpawnerY, 0.f});
    auto* spawner = obj->AddComponent<Spawner>();
    spawner->obstacles = templates.rows;
    spawner->powerUps = templates.powerUps;
    spawner->genPercent.assign(SceneTuning::kPowerUpWeights.begin(), SceneTuning::kPowerUpWeights.end());
    spawner->token = templates.token;
    spawner->secondObstacleAfter = SceneTuning::kSecondLevelScore;
    spawner->thirdObstacleAfter = SceneTuning::kThirdLevelScore;
    spawner->forthObstacleAfter = SceneTuning::kFourthLevelScore;
    return spawner;
}

// Two strips, 40 wide and 1 high, lie across the field from x = -20 to 20. Both use the same
// component, and the flag set on each decides what it removes: obstacles at the bottom, bullets at
// the top.
void Playfield::BuildZones() {
    GameObject* bottom = GameObject::Create("BottomZone");
    bottom->transform().setPosition({0.f, SceneTuning::kBottomZoneY, 0.f});
    bottom->AddComponent<BoxCollider2D>()->size = {40.f, 1.f};
    bottom->AddComponent<ObjectDestroyer>()->destroyObstacle = true;

    GameObject* top = GameObject::Create("TopZone");
    top->transform().setPosition({0.f, SceneTuning::kBulletZoneY, 0.f});
    top->AddComponent<BoxCollider2D>()->size = {40.f, 1.f};
    top->AddComponent<ObjectDestroyer>()->destroyBullet = true;
}
