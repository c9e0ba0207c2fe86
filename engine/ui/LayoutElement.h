#pragma once

#include "engine/core/Cloneable.h"

namespace engine {

// Overrides the size an element reports to layout groups and size fitters (-1: not set).
class LayoutElement : public Cloneable<LayoutElement> {
public:
    float preferredWidth = -1, preferredHeight = -1;
    bool ignoreLayout = false;
};

// Sizes its own element to the preferred size of its content (a layout group's children or a text).
class ContentSizeFitter : public Cloneable<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
