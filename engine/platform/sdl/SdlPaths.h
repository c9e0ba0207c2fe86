#pragma once

#include <string>

namespace engine {

// Folders SDL knows without a window.
class SdlPaths {
public:
    // The folder of the running executable (with a trailing separator), or "" when SDL cannot tell.
    static std::string BasePath();
};

}  // namespace engine
