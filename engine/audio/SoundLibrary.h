#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips made from the recipes under the asset root, once per path: Load("Sound/token") reads
// Sound/token.sfx (an effect) or Sound/token.music (a looping tune) and synthesises it. A missing or
// broken recipe gives nullptr and a log line (problems in a readable recipe are logged and skipped).
class SoundLibrary {
public:
    static std::shared_ptr<const AudioClip> Load(std::string_view path);
    // Starts reading and synthesising the clip on a worker thread, so a later Load finds it made.
    static void Prefetch(std::string_view path);
    static std::shared_ptr<const AudioClip> FromRecipeText(std::string name, std::string_view text,
                                                           bool music);
    // Forgets the clips, after any prefetch still under way has finished.
    static void ClearCache();
};

}  // namespace engine
