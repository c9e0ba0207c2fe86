#pragma once

#include "engine/core/Cloneable.h"

// Shows the app's version on the label of its element: "Ver.{0}".
class VersionText : public engine::Cloneable<VersionText> {
public:
    void Awake() override;
};
