#pragma once

#include "engine/core/Cloneable.h"

// Nudges its element 0.1 to the right each time it is enabled, which makes a layout that only
// recomputes on change recompute. Our UI lays out every frame and ignores transform positions, so the
// nudge is harmless here; it is kept for elements authored with it.
class ContentSizeFiterSuport : public engine::Cloneable<ContentSizeFiterSuport> {
public:
    void OnEnable() override;
};
