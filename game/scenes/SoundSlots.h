#pragma once

class AudioManager;

// The audio manager of the main scene with its twelve sound slots, one audio source each, their clips
// made from the recipes under "Sound/".
class SoundSlots {
public:
    static AudioManager* Build();
    // Starts synthesising the twelve clips on worker threads, so Build finds them made.
    static void Preload();
};
