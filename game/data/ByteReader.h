#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Reads little-endian integers from a byte image. A read past the end fails, leaves its target
// untouched and does not move the position, so the caller can tell where the image ended.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : mBytes(bytes) {}

    bool ReadInt32(std::int32_t& out) {
        std::uint64_t v = 0;
        if (!ReadLE(4, v)) return false;
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return true;
    }
    bool ReadInt64(std::int64_t& out) {
        std::uint64_t v = 0;
        if (!ReadLE(8, v)) return false;
        out = static_cast<std::int64_t>(v);
        return true;
    }
    bool ReadUInt8(std::uint8_t& out) {
        std::uint64_t v = 0;
        if (!ReadLE(1, v)) return false;
        out = static_cast<std::uint8_t>(v);
        return true;
    }
    // Any byte but 0 reads as true.
    bool ReadBool(bool& out) {
        std::uint64_t v = 0;
        if (!ReadLE(1, v)) return false;
        out = v != 0;
        return true;
    }

    std::size_t position() const { return mPos; }
    std::size_t remaining() const { return mBytes.size() - mPos; }

private:
    bool ReadLE(std::size_t size, std::uint64_t& out) {
        if (remaining() < size) return false;
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(mBytes[mPos + i]) << (8 * i);
        mPos += size;
        out = v;
        return true;
    }

    std::span<const std::uint8_t> mBytes;
    std::size_t mPos = 0;
};
