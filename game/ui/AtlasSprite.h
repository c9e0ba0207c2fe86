#pragma once

#include <string_view>

#include "engine/assets/SpriteAtlas.h"
#include "engine/ui/Image.h"

// Until the atlas image widget is in: an image's sprite by name from the atlas at `atlasPath`.
inline void SetAtlasSprite(engine::Image* image, std::string_view atlasPath, std::string_view sprite) {
    if (!image) return;
    if (image->sprite() && image->sprite()->name == sprite) return;
    image->SetSprite(engine::SpriteAtlas::Load(atlasPath), sprite);
}
