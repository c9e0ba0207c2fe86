#pragma once

#include <string_view>

// The game's single logging call: an ordinary information line in the engine's debug log.
class GLog {
public:
    static void Log(std::string_view message);
};
