#pragma once

class AtlasImage;

// The music and effect-sound switches as the settings and pause popups show them: each press flips the
// setting (kept in the preferences), tells the audio manager and turns the icon.
class SoundToggles {
public:
    // Flips the music; it starts or stops at once.
    static void ToggleMusic(AtlasImage* icon);
    static void ToggleEffects(AtlasImage* icon);
    // Icons from the current switches.
    static void ShowMusic(AtlasImage* icon);
    static void ShowEffects(AtlasImage* icon);
};
