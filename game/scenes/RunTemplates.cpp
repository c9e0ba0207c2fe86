/*
 * Builds the objects a run copies in code and registers each under a path, so later loads can
 * fetch them instead of making them again. Get is the way in: it looks for the token's path, runs
 * Build when nothing is there, then has Lookup collect the whole set by path. Build makes the
 * explosion before the rows, because every block keeps a pointer to it, and registers the token
 * last as the mark of a finished set. Build and Lookup share the path constants and the name
 * helpers, so a path changed in one place stays in step in the other.
 */
#include "game/scenes/RunTemplates.h"

#include <array>

#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/run/Bullet.h"
#include "game/run/DestroyTime.h"
#include "game/run/ObjPool.h"
#include "game/run/Obstacle.h"
#include "game/run/PowerUp.h"
#include "game/run/Token.h"
#include "game/scenes/SceneOrder.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/SceneTuning.h"

using namespace engine;

namespace {

// This path has a second job: Get tests it to decide whether the set exists.
constexpr const char* kTokenPath = "Object/Token";
constexpr const char* kBombPath = "Object/Bullet/bullet_bomb";
constexpr const char* kExplosionPath = "Object/Effect/Burst";

// Lanes filled per row (1 = a block), left to right. Row 0 is level 1 in the first view; the others use
// the zoomed-out view's wider lanes. Rows 2-4 are drawn from level 3, rows 2-7 at level 4.
constexpr std::array<std::array<int, 6>, RunTemplates::kRows> kRowLanes{{
    {1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1},
    {1, 1, 0, 1, 1, 1},
    {1, 1, 1, 1, 0, 1},
    {0, 1, 1, 1, 1, 0},
    {1, 0, 1, 1, 0, 1},
    {1, 0, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1},
}};

// This table and kPowerUpPaths are read with the same index, the PowerupType value, so a new kind
// needs an entry at the same position in both, and in kPowerUpSeconds too.
constexpr std::array<const char*, RunTemplates::kPowerUps> kPowerUpSprites{
    "pu_three_bullets", "pu_faster_shoot", "pu_power", "pu_booster", "pu_booster_mega",
    "pu_big",           "pu_small",        "pu_bomb",  "pu_magnet"};
constexpr std::array<const char*, RunTemplates::kPowerUps> kPowerUpPaths{
    "Object/PowerUp/ThreeBullet", "Object/PowerUp/FesterShoot",  "Object/PowerUp/PowerUp",
    "Object/PowerUp/Booster",     "Object/PowerUp/SuperBooster", "Object/PowerUp/Bigger",
    "Object/PowerUp/Smaller",     "Object/PowerUp/Bomb",         "Object/PowerUp/magnatic"};

// Turns a zero-based index into a one-based name: 0 gives "Object/Row/row_01" and 7 gives
// "Object/Row/row_08". The zero is a fixed character, so an index of 9 would give "row_010".
std::string RowPath(int index) {
    return "Object/Row/row_0" + std::to_string(index + 1);
}

// The parent must not be null, since it is dereferenced at once. Callers place the child
// afterwards with a local position when it should not sit at its parent's origin.
GameObject* ChildOf(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    return go;
}

SpriteRenderer* AddSprite(GameObject* go, const std::shared_ptr<SpriteAtlas>& atlas, const char* name,
                          int order) {
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->setSprite(atlas->GetSprite(name));
    sr->setSortingOrder(order);
    return sr;
}

}  // namespace

// One name serves as the end of the registered path, the object's name and the sprite's name in
// the object atlas, so the art has to follow the same numbering.
std::string RunTemplates::BulletName(int index) {
    return "proj_0" + std::to_string(index + 1);
}

// There is no range check: type must be 0 to 8, and a negative value would turn into a huge index
// in the cast.
const char* RunTemplates::PowerUpSprite(int type) {
    return kPowerUpSprites[static_cast<size_t>(type)];
}

const char* RunTemplates::PowerUpTemplate(int type) {
    return kPowerUpPaths[static_cast<size_t>(type)];
}

// Safe to call on each scene load as far as cost goes: once the token is registered, this only
// performs the lookups.
RunTemplates RunTemplates::Get() {
    // Templates live as long as their engine; a new engine (or the first load) builds them again.
    if (Resources::LoadAllTemplates(kTokenPath).empty()) Build();
    return Lookup();
}

// Rows and power-ups are appended in index order, so rows[i] is the row made for index i and
// powerUps[t] belongs to PowerupType t. The set holds plain pointers to the registered templates,
// not copies of them.
RunTemplates RunTemplates::Lookup() {
    RunTemplates set;
    set.explosion = Resources::LoadTemplate(kExplosionPath);
    for (int i = 0; i < kProjectiles; ++i)
        set.bullets[static_cast<size_t>(i)] = Resources::LoadTemplate(kBulletFolder + BulletName(i));
    set.bomb = Resources::LoadTemplate(kBombPath);
    set.token = Resources::LoadTemplate(kTokenPath);
    for (int i = 0; i < kRows; ++i) set.rows.push_back(Resources::LoadTemplate(RowPath(i)));
    for (int t = 0; t < kPowerUps; ++t) set.powerUps.push_back(Resources::LoadTemplate(PowerUpTemplate(t)));
    return set;
}

void RunTemplates::Build() {
    // Only the eight projectile bullets take their art from the object atlas; the bomb, token,
    // burst, blocks and power-ups all use the game atlas.
    auto game = SpriteAtlas::Load("Atlas/atlas_game");
    auto objects = SpriteAtlas::Load("UI/Atlas/atlas_object");

    // Kept in a local because MakeRow needs the pointer further down; all blocks of all rows share
    // this one burst template.
    GameObject* explosion = MakeExplosion(game);
    Resources::RegisterTemplate(kExplosionPath, explosion);
    for (int i = 0; i < kProjectiles; ++i)
        Resources::RegisterTemplate(kBulletFolder + BulletName(i), MakeBullet(objects, i));
    Resources::RegisterTemplate(kBombPath, MakeBomb(game));
    for (int i = 0; i < kRows; ++i) Resources::RegisterTemplate(RowPath(i), MakeRow(game, i, explosion));
    for (int t = 0; t < kPowerUps; ++t) Resources::RegisterTemplate(PowerUpTemplate(t), MakePowerUp(game, t));
    // The token last: its presence says the whole set is in place.
    Resources::RegisterTemplate(kTokenPath, MakeToken(game));
}

GameObject* RunTemplates::MakeBullet(const std::shared_ptr<SpriteAtlas>& objects, int index) {
    const std::string name = BulletName(index);
    GameObject* bullet = GameObject::CreateTemplate(name);
    bullet->setTag("Bullet");
    // The collider is given in unscaled units, so at 0.22 the 2.56 unit art becomes about 0.56
    // units wide and the 1.1 by 1.6 box about 0.24 by 0.35. Changing the scale changes both.
    bullet->transform().setLocalScale({0.22f, 0.22f, 1.f});
    AddSprite(bullet, objects, name.c_str(), SceneOrder::kBullet);
    // The 256 px art is 2.56 units before the scale; the hit box is its bright core.
    bullet->AddComponent<BoxCollider2D>()->size = {1.1f, 1.6f};
    bullet->AddComponent<Bullet>()->bulletSpeed = SceneTuning::kBulletSpeed;
    bullet->AddComponent<ObjPool>();
    return bullet;
}

// Built like an ordinary bullet, with the same Bullet component, speed and pooling; the "Bomb"
// tag, the art and the larger square hit box set it apart.
GameObject* RunTemplates::MakeBomb(const std::shared_ptr<SpriteAtlas>& game) {
    GameObject* bomb = GameObject::CreateTemplate("bullet_bomb");
    bomb->setTag("Bomb");
    bomb->transform().setLocalScale({0.26f, 0.26f, 1.f});
    AddSprite(bomb, game, "bullet_bomb", SceneOrder::kBullet);
    bomb->AddComponent<BoxCollider2D>()->size = {1.3f, 1.3f};
    bomb->AddComponent<Bullet>()->bulletSpeed = SceneTuning::kBulletSpeed;
    bomb->AddComponent<ObjPool>();
    return bomb;
}

GameObject* RunTemplates::MakeToken(const std::shared_ptr<SpriteAtlas>& game) {
    GameObject* token = GameObject::CreateTemplate("Token");
    token->setTag("Token");
    token->transform().setLocalScale({0.22f, 0.22f, 1.f});
    AddSprite(token, game, "token", SceneOrder::kPickup);
    // About 0.23 units after the 0.22 scale.
    token->AddComponent<CircleCollider2D>()->radius = 1.05f;
    token->AddComponent<Token>()->speed = SceneTuning::kFallSpeed;
    token->AddComponent<ObjPool>();

    // The sparks sit on a child of their own, which keeps the particle system apart from the
    // token's sprite and collider.
    GameObject* fx = ChildOf(token, "Pickup");
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Off, so that a token appearing does not set off its pickup burst; something has to play it
    // explicitly.
    ps->playOnAwake = false;
    ps->burstCount = 14;
    ps->startLifetimeMin = 0.3f;
    ps->startLifetimeMax = 0.6f;
    ps->startSpeedMin = 1.5f;
    ps->startSpeedMax = 3.5f;
    ps->startSizeMin = 0.1f;
    ps->startSizeMax = 0.22f;
    ps->endSizeMultiplier = 0.2f;
    ps->setStartColor(ScenePalette::kGold);
    ps->sprite = game->GetSprite("particle_spark");
    ps->setSortingOrder(SceneOrder::kEffect);
    return token;
}

// Unlike the token's sparks, this one leaves playOnAwake at its default, and it carries neither a
// collider nor a pool component.
GameObject* RunTemplates::MakeExplosion(const std::shared_ptr<SpriteAtlas>& game) {
    GameObject* burst = GameObject::CreateTemplate("Burst");
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->burstCount = 22;
    ps->startLifetimeMin = 0.35f;
    ps->startLifetimeMax = 0.7f;
    ps->startSpeedMin = 2.5f;
    ps->startSpeedMax = 6.5f;
    ps->startSizeMin = 0.12f;
    ps->startSizeMax = 0.3f;
    ps->gravityModifier = 0.4f;
    ps->shapeRadius = 0.35f;
    ps->endSizeMultiplier = 0.3f;
    ps->sprite = game->GetSprite("particle_spark");
    ps->setSortingOrder(SceneOrder::kEffect);
    return burst;
}

// Expects a block that is already parented and positioned, and turns it into a full obstacle. The
// width is the wanted size in world units; everything else is set in the art's own units and
// follows the scale.
void RunTemplates::FillBlock(GameObject& block, const std::shared_ptr<SpriteAtlas>& game, float width,
                             GameObject* explosion) {
    block.setTag("Obstacle");
    // A narrow block gives 1.24 / 1.28 = 0.969 and a wide one 1.48 / 1.28 = 1.156, so the 1.22
    // collider ends up about 1.18 or 1.41 units across, slightly inside the visible block.
    const float s = width / 1.28f;  // the block art is 128 px
    block.transform().setLocalScale({s, s, 1.f});
    block.AddComponent<Rigidbody2D>();
    block.AddComponent<BoxCollider2D>()->size = {1.22f, 1.22f};
    AddSprite(&block, game, "block", SceneOrder::kBlock);
    auto* ob = block.AddComponent<Obstacle>();
    ob->explosionParticle = explosion;
    ob->movementSpeed = SceneTuning::kFallSpeed;
    // Each key pairs progress with a base number: the pair 0.1 and 10 means a base of 10 at a
    // score of 1000.
    FloatCurve curve;
    for (const auto& key : SceneTuning::kHpCurve) curve.AddKey(key[0], key[1]);
    ob->hpCurve = curve;

    // The number, first child (the block finds it there); a little above centre, over the art's lip.
    GameObject* label = ChildOf(&block, "Hp");
    label->transform().setLocalPosition({0.f, 0.05f, 0.f});
    auto* text = label->AddComponent<TextMesh>();
    text->setFontSize(64);
    text->setCharacterSize(0.082f);
    text->setColor(ScenePalette::kNumber);
    text->setSortingOrder(SceneOrder::kBlockNumber);
}

// Makes an empty holder and one child block per filled lane. Index 0 takes the narrow sizes of the
// first view, and the other indexes take the wide ones.
GameObject* RunTemplates::MakeRow(const std::shared_ptr<SpriteAtlas>& game, int index,
                                  GameObject* explosion) {
    GameObject* row = GameObject::CreateTemplate("row_0" + std::to_string(index + 1));
    const bool narrow = index == 0;
    const float pitch = narrow ? SceneTuning::kNarrowPitch : SceneTuning::kWidePitch;
    const float width = narrow ? SceneTuning::kNarrowBlock : SceneTuning::kWideBlock;
    const auto& lanes = kRowLanes[static_cast<size_t>(index)];
    for (int lane = 0; lane < 6; ++lane) {
        // An empty lane gets no object at all, and the names keep the lane number: the third row
        // holds Block0, Block1, Block3, Block4 and Block5.
        if (!lanes[static_cast<size_t>(lane)]) continue;
        GameObject* block = ChildOf(row, "Block" + std::to_string(lane));
        // Subtracting 2.5 centres six lanes on the holder: with the wide pitch of 1.6, lane 0
        // lands at -4, lane 2 at -0.8 and lane 5 at 4. A pitch of 1.6 with blocks of 1.48 leaves a
        // gap of 0.12.
        block->transform().setLocalPosition({(static_cast<float>(lane) - 2.5f) * pitch, 0.f, 0.f});
        FillBlock(*block, game, width, explosion);
    }
    // The holder outlives its blocks (they leave the screen within four seconds), then goes.
    row->AddComponent<DestroyTime>()->mDestroyTime = SceneTuning::kRowSeconds;
    return row;
}

GameObject* RunTemplates::MakePowerUp(const std::shared_ptr<SpriteAtlas>& game, int type) {
    GameObject* tmpl = GameObject::CreateTemplate(PowerUpSprite(type));
    // The plain cast relies on the enum's values running in the same order as the tables above.
    const auto kind = static_cast<PowerUp::PowerupType>(type);
    // The run clears these two kinds from the screen at death.
    if (kind == PowerUp::PowerupType::ThreeBullet) tmpl->setTag("ThreeBullets");
    if (kind == PowerUp::PowerupType::FesterShoot) tmpl->setTag("FasterShoot");
    tmpl->transform().setLocalScale({0.27f, 0.27f, 1.f});
    AddSprite(tmpl, game, PowerUpSprite(type), SceneOrder::kPickup);
    // About 0.31 units after the 0.27 scale, a little wider than the token's reach.
    tmpl->AddComponent<CircleCollider2D>()->radius = 1.15f;
    auto* pu = tmpl->AddComponent<PowerUp>();
    pu->type = kind;
    // Looked up by the same index as the sprite and path, so type 0 lasts 6 seconds and type 8
    // lasts 8.
    pu->duration = SceneTuning::kPowerUpSeconds[static_cast<size_t>(type)];
    pu->speed = SceneTuning::kFallSpeed;
    return tmpl;
}
