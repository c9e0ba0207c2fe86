#pragma once

#include <string>
#include <string_view>

namespace engine {
class PixelImage;
}

// What a recorded session and its replay compare, computed the same way on both sides.
namespace session {

// Hash of a frame's pixels (its size and its RGBA bytes).
std::string PixelsHash(const engine::PixelImage& image);

// Whether a log line is the game's own, which a replay must log again: not the lines of the app and
// its backends (window, audio device, timings, atlas loading), nor those of the drivers that stand in
// for a person (the bot, a script), nor of the recording itself.
bool IsGameLine(std::string_view text);
// The line with the data folder's path written "$DATA", so a replay in another folder logs the same.
std::string WithoutDataPath(std::string_view text, const std::string& dataPath);

// Where two texts part, with some of each around it: `... "mGold":210 ...` against `... "mGold":200 ...`.
std::string Difference(std::string_view got, std::string_view want);

}  // namespace session
