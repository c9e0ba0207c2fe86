#include "game/services/desktop/DurableFile.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/FileBytes.h"

using engine::AtomicFile;

bool DurableFile::Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    return AtomicFile::Write(path, bytes, error, AtomicFile::Backup::None);
}

bool DurableFile::WriteText(const std::string& path, const std::string& text, std::string& error) {
    return AtomicFile::Write(path, std::string_view(text), error, AtomicFile::Backup::None);
}

void DurableFile::RemoveStaleTemporaries(const std::string& path) {
    AtomicFile::RemoveStaleTemporaries(path);
}

std::optional<std::vector<std::uint8_t>> DurableFile::Read(const std::string& path, std::size_t maxBytes,
                                                           std::string& error, bool* missing) {
    engine::FileBytes::Result file = engine::FileBytes::Read(path, maxBytes);
    // Set on every call that passes it, to false as well, so callers need not clear it first.
    if (missing) *missing = file.status == engine::FileBytes::Status::Missing;
    if (file.ok()) return std::move(file.bytes);
    // On success error is left as it was, so test the optional, not the text.
    error =
        file.status == engine::FileBytes::Status::Missing ? "cannot open " + path + ": missing" : file.error;
    return std::nullopt;
}
