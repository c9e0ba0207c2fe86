// An effect recipe read from any text and synthesised: whatever the reader lets through must render
// within the synthesiser's length cap without undefined arithmetic. Slow (a clip per input), so apart
// from the reader's own target.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SfxrSynth.h"
#include "engine/audio/SoundRecipe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    (void)engine::SfxrSynth::Render(engine::SoundRecipe::Parse(text, problems));
    return 0;
}
