#pragma once

#include <memory>
#include <string>

#include "engine/core/Cloneable.h"

namespace engine {
class SpriteRenderer;
class SpriteAtlas;
}  // namespace engine
class Shoot;

// Gives the character the look of the equipped character and makes the bullets those of the equipped
// projectile.
class PlayerSkin : public engine::Cloneable<PlayerSkin> {
public:
    engine::SpriteRenderer* sprPlayerSkin = nullptr;
    Shoot* shoot = nullptr;
    std::shared_ptr<engine::SpriteAtlas> mAtlas;

    void Start() override;

    void ChangePlayerSkin(const std::string& sprName);
    void ChangeBulletSkin(const std::string& prefName);
};
