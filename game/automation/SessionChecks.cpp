/*
 * Reduces frames, log lines and recorded values to plain text that a recording and its replay can
 * compare. A frame becomes a short hash, a log line is judged by its leading tag and has its
 * folder path replaced, and a mismatch is cut down to the stretch around the first differing byte.
 */
#include "game/automation/SessionChecks.h"

#include <algorithm>
#include <array>

#include "engine/render/PixelImage.h"
#include "game/automation/SessionFormat.h"

namespace session {

std::string PixelsHash(const engine::PixelImage& image) {
    std::string bytes;
    bytes.reserve(8 + image.pixels().size() * 4);
    // Each side goes in as four bytes, lowest first, so a 2x3 and a 3x2 frame with equal pixels
    // still hash differently.
    for (const int v : {image.width(), image.height()})
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((v >> shift) & 0xff);
    for (const engine::Rgba8& p : image.pixels()) {
        bytes += static_cast<char>(p.r);
        bytes += static_cast<char>(p.g);
        bytes += static_cast<char>(p.b);
        bytes += static_cast<char>(p.a);
    }
    return Hash(bytes);
}

bool IsGameLine(std::string_view text) {
    static constexpr std::array<std::string_view, 12> kNotTheGame{
        "[app]",     "[sdl]",      "[atlas]",  "[audio]",      "[render]",  "[share]",
        "[vibrate]", "[AutoPlay]", "[script]", "script line ", "[session]", "[replay]"};
    return std::none_of(kNotTheGame.begin(), kNotTheGame.end(),
                        [&](std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; });
}

std::string WithoutDataPath(std::string_view text, const std::string& dataPath) {
    std::string out(text);
    // An empty path would be found at each position, and the loop below would grow the text
    // without end.
    if (dataPath.empty()) return out;
    for (size_t at = 0; (at = out.find(dataPath, at)) != std::string::npos; at += 5)
        out.replace(at, dataPath.size(), "$DATA");
    return out;
}

std::string Difference(std::string_view got, std::string_view want) {
    size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    constexpr size_t kAround = 40;
    auto excerpt = [&](std::string_view s) {
        // Texts that part at byte 100 are shown from byte 60 through 139, with dots at a cut end.
        const size_t from = at > kAround ? at - kAround : 0;
        std::string e = (from > 0 ? "..." : "") + std::string(s.substr(from, 2 * kAround));
        if (from + 2 * kAround < s.size()) e += "...";
        return "\"" + e + "\"";
    };
    return excerpt(got) + " where the recording has " + excerpt(want);
}

}  // namespace session
