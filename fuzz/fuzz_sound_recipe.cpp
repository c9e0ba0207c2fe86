// The sound-recipe reader on any text, as an effect recipe and as a music recipe.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/MusicRecipe.h"
#include "engine/audio/SoundRecipe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const engine::MusicRecipe music = engine::MusicRecipe::Parse(text, problems);
    (void)music.loopSteps();
    (void)engine::SoundRecipe::Parse(text, problems);
    return 0;
}
