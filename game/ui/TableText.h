#pragma once

#include <string>

#include "engine/core/Cloneable.h"

// A label drawn before the text table is loaded (the boot scene's title): it shows its authored text
// until the table holds its key, then that entry in the current language, once.
class TableText : public engine::Cloneable<TableText> {
public:
    std::string key;

    void Update() override;
};
