/*
 * Turns save images into CRC-32 and length pairs and keeps them as text lines beside the save
 * file. Write stores what Format produces, and Read accepts it back through Parse, which is
 * strict: one bad line makes Read return no sums at all.
 */
#include "game/data/SaveChecksums.h"

#include <zlib.h>

#include <charconv>

#include <fmt/format.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/FileBytes.h"

SaveChecksums::Sum SaveChecksums::Of(std::span<const std::uint8_t> bytes) {
    uLong crc = ::crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt per call; a save image is far below that (SaveCheck caps it at 1 MiB).
    crc = ::crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    return Sum{static_cast<std::uint32_t>(crc), bytes.size()};
}

std::string SaveChecksums::Format(const std::vector<Sum>& sums) {
    std::string text;
    // The CRC is padded to eight digits because Parse expects fixed columns: 0x1a2b with length 94
    // becomes "crc32 00001a2b 94".
    for (const Sum& s : sums) text += fmt::format("crc32 {:08x} {}\n", s.crc, s.length);
    return text;
}

bool SaveChecksums::Parse(std::string_view text, std::vector<Sum>& out, std::string& problem) {
    out.clear();
    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        const std::size_t nl = text.find('\n');
        // A last line without its newline is refused, since a length cut from 94 to 9 would
        // otherwise still parse.
        if (nl == std::string_view::npos) {
            problem = fmt::format("line {} does not end", lineNo);
            return false;
        }
        const std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl + 1);
        Sum s;
        const char* const end = line.data() + line.size();
        // Columns 6 to 13 hold the CRC, 14 a space, and the length starts at 15. The size test
        // comes first so that the indexing stays inside the line.
        bool ok = line.size() > 15 && line.substr(0, 6) == "crc32 " && line[14] == ' ';
        if (ok) {
            const auto crc = std::from_chars(line.data() + 6, line.data() + 14, s.crc, 16);
            const auto length = std::from_chars(line.data() + 15, end, s.length);
            // from_chars stops at the first character it can't use, so the end pointers must match
            // to rule out stray characters.
            ok = crc.ec == std::errc() && crc.ptr == line.data() + 14 && length.ec == std::errc() &&
                 length.ptr == end;
        }
        if (!ok || out.size() == kKept) {
            problem = fmt::format("line {} is not a checksum", lineNo);
            return false;
        }
        out.push_back(s);
    }
    return true;
}

std::vector<SaveChecksums::Sum> SaveChecksums::Read(const std::string& savePath, std::string* problem) {
    std::vector<Sum> sums;
    std::string text, error;
    const std::string path = PathFor(savePath);
    const engine::FileBytes::Status status = engine::FileBytes::ReadText(path, kMaxFileBytes, text, error);
    if (status == engine::FileBytes::Status::Missing) return sums;
    if (status != engine::FileBytes::Status::Read) {
        // A missing file returned above without setting problem; only a failed read or parse gives
        // a reason.
        if (problem) *problem = error;
        return sums;
    }
    if (!Parse(text, sums, error)) {
        if (problem) *problem = path + ": " + error;
        sums.clear();
    }
    return sums;
}

// Sums are written as given, without trimming, so pass at most kKept: Parse refuses a fourth line.
bool SaveChecksums::Write(const std::string& savePath, const std::vector<Sum>& sums, std::string& error) {
    return engine::AtomicFile::Write(PathFor(savePath), Format(sums), error,
                                     engine::AtomicFile::Backup::None);
}
