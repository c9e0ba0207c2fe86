#pragma once

#include <string>

#include "engine/core/KeyCode.h"

// One line of a screen script (see ScriptParser for the language).
struct ScriptCommand {
    enum class Kind { Tap, Drag, Key, Wait, List, Text, Shot, Record, Expect, Hash, Until };

    Kind kind = Kind::Wait;
    int line = 0;        // 1-based line in the script
    std::string source;  // the line as written, for messages
    std::string name;    // Tap, Text, Expect, Until: the object's name or path suffix; Key: the key's name
    std::string text;    // Expect: the text the label must show; Shot: the file
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Drag: screen fractions, (0, 0) top left
    float seconds = 0;                     // Drag, Wait, Until (the longest wait)
    engine::KeyCode key = engine::KeyCode::None;
};
