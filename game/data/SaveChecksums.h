#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The checksums of the last save images the game wrote, kept in a small text file beside the save file
// ("dat.bin.sum"), since the save file's own layout has no room for one. Each line is
// "crc32 <8 hex digits> <length>", newest first, at most kKept lines: the image being written, the one
// under "dat.bin" and the one under "dat.bin.bak", so both copies on disk stay known while a save
// replaces one of them.
//
// The save writes this file first and the image after it, so a kill between the two leaves a file that
// still knows the image under the name; the boot lets a sound backup win over a file whose checksum
// matches none of them (a bit that flipped on the disk). A folder without the file (an older game's, or
// one whose file is damaged) has no checksums, and its save file loads as it always did.
class SaveChecksums {
public:
    struct Sum {
        std::uint32_t crc = 0;
        std::size_t length = 0;
        bool operator==(const Sum&) const = default;
    };

    static constexpr std::size_t kKept = 3;
    static constexpr std::size_t kMaxFileBytes = 4096;

    static Sum Of(std::span<const std::uint8_t> bytes);
    static std::string PathFor(const std::string& savePath) { return savePath + ".sum"; }

    // The sums of the file beside savePath; empty when there is none, or it cannot be read or parsed
    // (then problem, when given, says why).
    static std::vector<Sum> Read(const std::string& savePath, std::string* problem = nullptr);
    static std::string Format(const std::vector<Sum>& sums);
    // False with a reason when the text is not a list of sums as Format writes them.
    static bool Parse(std::string_view text, std::vector<Sum>& out, std::string& problem);
    // Replaces the file (AtomicFile, no backup).
    static bool Write(const std::string& savePath, const std::vector<Sum>& sums, std::string& error);

    static bool Contains(const std::vector<Sum>& sums, std::span<const std::uint8_t> image) {
        const Sum s = Of(image);
        for (const Sum& k : sums)
            if (k == s) return true;
        return false;
    }
};
