#pragma once

// Puts every process-wide value of the game back as a new process starts with it: no manager shut
// down, the settings not yet read, no tables, the boot not done, no game over, revive, free-gems ad or
// pause save yet. A program that plays the game more than once in one process (the tests, the
// benchmarks, the economy report) calls it before each start; the game itself never needs to.
void ResetProcessState();
