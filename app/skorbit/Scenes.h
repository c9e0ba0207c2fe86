#pragma once

#include <string>

// Registers every scene the executable can open, in build order, and returns the one it starts in.
std::string RegisterScenes();
