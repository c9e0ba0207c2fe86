/*
 * Packs values back to back with no padding, tags or lengths, so a reader must ask for the same
 * widths in the same order.
 */
#pragma once

#include <cstdint>
#include <vector>

// Appends little-endian integers to a growing buffer, whatever the host's byte order.
class ByteWriter {
public:
    void WriteInt32(std::int32_t value) { WriteLE(static_cast<std::uint32_t>(value), 4); }
    void WriteInt64(std::int64_t value) { WriteLE(static_cast<std::uint64_t>(value), 8); }
    void WriteUInt8(std::uint8_t value) { mBytes.push_back(value); }
    void WriteBool(bool value) { mBytes.push_back(value ? 1 : 0); }

    void Reserve(std::size_t size) { mBytes.reserve(size); }
    const std::vector<std::uint8_t>& bytes() const { return mBytes; }
    // Moves the buffer out without copying, leaving the writer empty.
    std::vector<std::uint8_t> Take() { return std::move(mBytes); }

private:
    // The lowest byte goes first: WriteInt32(-2) appends FE FF FF FF.
    void WriteLE(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) mBytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    std::vector<std::uint8_t> mBytes;
};
