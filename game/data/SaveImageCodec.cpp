/*
 * Converts between a SaveImage and its bytes, with both directions going through the fields in the
 * same order. Encode and Decode must therefore be changed together, along with the size constants.
 * Decode does not throw away a damaged image: it keeps what came before the break and records in
 * SaveReadResult how far it got and what it noticed. Judging those findings is left to the caller.
 */
#include "game/data/SaveImageCodec.h"

#include <unordered_set>

#include <fmt/format.h>

#include "game/data/ByteReader.h"
#include "game/data/ByteWriter.h"

std::vector<std::uint8_t> SaveImageCodec::Encode(const SaveImage& image) {
    ByteWriter w;
    // The extra byte is for firstPlay.
    w.Reserve(kHeaderSize + kEntrySize * image.entries.size() + 1);
    w.WriteInt32(image.version);
    w.WriteInt64(image.mInstallTime);
    w.WriteInt64(image.mSaveTime);
    w.WriteUInt8(image.mLevel);
    w.WriteInt32(image.mGold);
    w.WriteInt32(image.mGem);
    w.WriteInt32(image.mBestScore);
    w.WriteInt64(image.mLastWatchingFreeAds);
    w.WriteBool(image.mIsBuyNoAds);
    // Taken from the list itself; image.count is not consulted, so the two may differ.
    w.WriteInt32(static_cast<std::int32_t>(image.entries.size()));
    for (const HasObjectInfo& e : image.entries) {
        w.WriteInt32(e.mKey_Object);
        w.WriteUInt8(e.mLevel);
        w.WriteUInt8(e.mRemainAds);
        w.WriteBool(e.mUnLock);
        w.WriteBool(e.mEquip);
        w.WriteInt64(e.mLastWatchingAds);
    }
    w.WriteBool(image.firstPlay);
    return w.Take();
}

// Entries are appended to out and fields not reached keep their old values, so it should be given
// a fresh SaveImage.
SaveReadResult SaveImageCodec::Decode(std::span<const std::uint8_t> bytes, SaveImage& out) {
    SaveReadResult result;
    ByteReader r(bytes);

    // Marks the image as ended at the field that could not be read.
    auto read = [&](bool ok, std::string_view field) {
        // Only the first failure is recorded, while the status is still Complete.
        if (!ok && result.status == SaveReadResult::Status::Complete) {
            result.status = SaveReadResult::Status::Truncated;
            result.missingField = field;
            result.missingOffset = r.position();
        }
        return ok;
    };
    // Counts the leading fields only. As they are read strictly in order, the count alone tells
    // which were read, and HasRead relies on that.
    auto scalar = [&](bool ok, std::string_view field) {
        if (!read(ok, field)) return false;
        ++result.scalarsRead;
        return true;
    };
    auto finish = [&]() {
        result.bytesRead = r.position();
        // A truncated image has no bytes past its last field. A 47-byte version 2 image with a
        // count of 0 stops at byte 46 and reports 1 ignored byte.
        result.ignoredBytes =
            result.status == SaveReadResult::Status::Truncated ? 0 : bytes.size() - result.bytesRead;
        return result;
    };

    if (!scalar(r.ReadInt32(out.version), "mDataVersion")) return finish();
    result.version = out.version;
    if (out.version != 1 && out.version != 2) {
        result.status = SaveReadResult::Status::UnknownVersion;
        return finish();
    }
    // The || chain keeps the file order and stops at the first failure: an image of 20 bytes
    // yields three scalars and reports mLevel missing at offset 20.
    if (!scalar(r.ReadInt64(out.mInstallTime), "mInstallTime") ||
        !scalar(r.ReadInt64(out.mSaveTime), "mSaveTime") || !scalar(r.ReadUInt8(out.mLevel), "mLevel") ||
        !scalar(r.ReadInt32(out.mGold), "mGold") || !scalar(r.ReadInt32(out.mGem), "mGem") ||
        !scalar(r.ReadInt32(out.mBestScore), "mBestScore") ||
        !scalar(r.ReadInt64(out.mLastWatchingFreeAds), "mLastWatchingFreeAds") ||
        !scalar(r.ReadBool(out.mIsBuyNoAds), "mIsBuyNoAds") || !scalar(r.ReadInt32(out.count), "count"))
        return finish();

    if (out.count == 0) return finish();
    result.negativeCount = out.count < 0;

    std::unordered_set<std::int32_t> seen;
    // A negative count skips the loop. A count larger than the data ends at the first field that
    // is not there.
    for (std::int32_t i = 0; i < out.count; ++i) {
        HasObjectInfo e;
        // The entry's field name is only spelled out for the one field that is missing.
        const char* missing = !r.ReadInt32(e.mKey_Object)        ? "mKey_Object"
                              : !r.ReadUInt8(e.mLevel)           ? "mLevel"
                              : !r.ReadUInt8(e.mRemainAds)       ? "mRemainAds"
                              : !r.ReadBool(e.mUnLock)           ? "mUnLock"
                              : !r.ReadBool(e.mEquip)            ? "mEquip"
                              : !r.ReadInt64(e.mLastWatchingAds) ? "mLastWatchingAds"
                                                                 : nullptr;
        // An entry cut off partway is dropped; the whole ones before it stay in out.
        if (missing) {
            read(false, fmt::format("entries[{}].{}", i, missing));
            return finish();
        }
        // A repeated entry is noted but still kept, so out.entries mirrors the file.
        if (!seen.insert(e.mKey_Object).second) result.duplicateKeys.push_back(e.mKey_Object);
        out.entries.push_back(e);
    }

    if (out.version == 2) {
        if (!read(r.ReadBool(out.firstPlay), "firstPlay")) return finish();
        result.firstPlayRead = true;
    }
    return finish();
}
