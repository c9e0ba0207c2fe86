/*
 * Passes the atlas and sprite name to SetSprite on a new name or on enabling; without an atlas the
 * name is stored and nothing is drawn from it.
 */
#include "game/ui/AtlasImage.h"

#include <utility>

#include "engine/assets/SpriteAtlas.h"

void AtlasImage::setAtlas(std::shared_ptr<engine::SpriteAtlas> atlas) {
    if (atlas == m_Atlas) return;
    m_Atlas = std::move(atlas);
}

void AtlasImage::setSpriteName(const std::string& name) {
    if (name == m_SpriteName) return;
    m_SpriteName = name;
    if (m_Atlas) SetSprite(m_Atlas, m_SpriteName);
}

void AtlasImage::OnEnable() {
    engine::Image::OnEnable();
    if (m_Atlas) SetSprite(m_Atlas, m_SpriteName);
}
