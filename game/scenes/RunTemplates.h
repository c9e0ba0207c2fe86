#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class SpriteAtlas;
}

// The templates a run copies: the eight projectiles' bullets (registered under "Object/Bullet/" by
// their icon names), the bomb bullet, the token, the block bursts, the row templates in spawner order
// and the nine power-ups in PowerupType order. They are made once per engine and registered by path,
// so reloading the scene reuses them.
class RunTemplates {
public:
    static constexpr int kProjectiles = 8;
    static constexpr int kRows = 8;
    static constexpr int kPowerUps = 9;
    static constexpr const char* kBulletFolder = "Object/Bullet/";

    engine::GameObject* explosion = nullptr;
    std::array<engine::GameObject*, kProjectiles> bullets{};
    engine::GameObject* bomb = nullptr;
    engine::GameObject* token = nullptr;
    std::vector<engine::GameObject*> rows;
    std::vector<engine::GameObject*> powerUps;

    // The registered set, made first if this engine has none yet.
    static RunTemplates Get();

    static std::string BulletName(int index);      // "proj_01".."proj_08"
    static const char* PowerUpSprite(int type);    // the atlas sprite of a PowerupType
    static const char* PowerUpTemplate(int type);  // its registered path

private:
    static RunTemplates Lookup();
    static void Build();
    static engine::GameObject* MakeBullet(const std::shared_ptr<engine::SpriteAtlas>& objects, int index);
    static engine::GameObject* MakeBomb(const std::shared_ptr<engine::SpriteAtlas>& game);
    static engine::GameObject* MakeToken(const std::shared_ptr<engine::SpriteAtlas>& game);
    static engine::GameObject* MakeExplosion(const std::shared_ptr<engine::SpriteAtlas>& game);
    static engine::GameObject* MakeRow(const std::shared_ptr<engine::SpriteAtlas>& game, int index,
                                       engine::GameObject* explosion);
    static engine::GameObject* MakePowerUp(const std::shared_ptr<engine::SpriteAtlas>& game, int type);
    static void FillBlock(engine::GameObject& block, const std::shared_ptr<engine::SpriteAtlas>& game,
                          float width, engine::GameObject* explosion);
};
