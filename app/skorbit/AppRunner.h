#pragma once

#include "AppOptions.h"

// Runs the game with these options until it quits or has run its frames; returns the exit code.
int RunApp(const AppOptions& options);
