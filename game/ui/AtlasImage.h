#pragma once

#include <memory>
#include <string>

#include "engine/core/Cloneable.h"
#include "engine/ui/Image.h"

namespace engine {
class SpriteAtlas;
}

// An image whose sprite is picked by name from a sprite atlas. Screens set icons, backgrounds and
// currency marks through spriteName; the name is kept even while no atlas is set, and the sprite is
// looked up again whenever the image is enabled.
class AtlasImage : public engine::Cloneable<AtlasImage, engine::Image> {
public:
    const std::shared_ptr<engine::SpriteAtlas>& atlas() const { return m_Atlas; }
    // A different atlas is kept (the image redraws every frame anyway); the same one changes nothing.
    void setAtlas(std::shared_ptr<engine::SpriteAtlas> atlas);

    const std::string& spriteName() const { return m_SpriteName; }
    // A different name is kept and, with an atlas, shown at once; the same name does nothing at all.
    void setSpriteName(const std::string& name);

    void OnEnable() override;

private:
    std::shared_ptr<engine::SpriteAtlas> m_Atlas;
    std::string m_SpriteName;
};
