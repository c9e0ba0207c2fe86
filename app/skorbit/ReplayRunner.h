#pragma once

#include "AppOptions.h"

// `skorbit --replay FILE`: plays a recorded session back frame for frame, headless or in a window, in
// a fresh data folder made from the recording's start (or in --data-dir, which must be empty), and
// compares as it goes. Prints "replay: frames=N record=HASH pixels=HASH" and returns 0 when everything
// held; "replay: frame N: what differs" and 1 at the first difference; a clear message and 2 for a
// recording it cannot read, another game version (unless --force) or one cut short (after playing the
// frames it has).
int RunReplay(const AppOptions& options);
