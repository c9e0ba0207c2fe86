#pragma once

#include "engine/core/Cloneable.h"

namespace engine {
class Text;
}

// A darker copy of a label drawn just behind it, so a white number stays readable over bright blocks.
// It follows the label's text and visibility every frame.
class TextShadow : public engine::Cloneable<TextShadow> {
public:
    engine::Text* source = nullptr;
    engine::Text* shadow = nullptr;

    void LateUpdate() override;
};
