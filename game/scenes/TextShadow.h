#pragma once

#include <vector>

#include "engine/core/Cloneable.h"

namespace engine {
class Text;
}

// Darker copies of a label drawn just behind it (a drop shadow, and an outline of copies around it), so
// a white number stays readable over bright blocks and their own numbers. They follow the label's text,
// visibility and scale (its pulse) every frame.
class TextShadow : public engine::Cloneable<TextShadow> {
public:
    engine::Text* source = nullptr;
    engine::Text* shadow = nullptr;
    std::vector<engine::Text*> outline;

    void LateUpdate() override;
};
