/*
 * Judges a save image in stages: decode it, look for structural problems and a missing equipped
 * pair, then for leftover bytes, then for values out of range. The first problem found settles
 * both verdict and text, so each stage can rely on the ones before it. JudgeFile reads a file and
 * hands its bytes to Judge, while the object table supplies types and maximum levels.
 */
#include "game/data/SaveCheck.h"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/FileBytes.h"
#include "game/data/SaveImageCodec.h"
#include "game/data/TableData_Object.h"

namespace {

// The length that the fields the image declares take: header, entries and, in version 2, first-play.
std::size_t OwnLength(const SaveImage& image) {
    // A count below 0 is taken as 0, since the cast would turn it into a huge length. Version 2
    // with 3 entries gives 46 + 48 + 1 = 95 bytes.
    const std::size_t entries = image.count > 0 ? static_cast<std::size_t>(image.count) : 0;
    return SaveImageCodec::kHeaderSize + SaveImageCodec::kEntrySize * entries + (image.version == 2 ? 1 : 0);
}

// The type of the first equipped entry of each key that is missing, or empty when both are there.
std::string MissingEquip(const SaveImage& image, const TableData_Object& objects) {
    bool equipped[3] = {false, false, false};
    std::unordered_set<std::int32_t> seen;
    for (const HasObjectInfo& e : image.entries) {
        if (!seen.insert(e.mKey_Object).second || !e.mEquip) continue;  // the first entry of a key counts
        auto it = objects.mDicData.find(e.mKey_Object);
        // The type indexes the array, so the range test keeps it in bounds. Unknown keys are
        // passed over here and left to OutOfRange.
        if (it != objects.mDicData.end() && it->second->type >= 1 && it->second->type <= 2)
            equipped[it->second->type] = true;
    }
    if (!equipped[2]) return "no equipped character";
    if (!equipped[1]) return "no equipped projectile";
    return {};
}

bool TimeInRange(std::int64_t ticks) {
    return ticks >= 0 && ticks <= SaveCheck::kMaxTicks;
}

// The first value that no game writes, or empty: the keys the object table knows, the levels its
// objects reach, currencies and times within their ranges.
std::string OutOfRange(const SaveImage& image, const TableData_Object& objects) {
    if (image.mGold < 0) return fmt::format("negative gold {}", image.mGold);
    if (image.mGem < 0) return fmt::format("negative gems {}", image.mGem);
    if (image.mBestScore < 0) return fmt::format("negative best score {}", image.mBestScore);
    if (!TimeInRange(image.mInstallTime))
        return fmt::format("install time {} out of range", image.mInstallTime);
    if (!TimeInRange(image.mSaveTime)) return fmt::format("save time {} out of range", image.mSaveTime);
    if (!TimeInRange(image.mLastWatchingFreeAds))
        return fmt::format("last free-ad time {} out of range", image.mLastWatchingFreeAds);
    for (const HasObjectInfo& e : image.entries) {
        auto it = objects.mDicData.find(e.mKey_Object);
        if (it == objects.mDicData.end()) return fmt::format("object key {} is in no table", e.mKey_Object);
        if (e.mLevel == 0) return fmt::format("level 0 of object {}", e.mKey_Object);
        if (e.mLevel > it->second->max_level)
            return fmt::format("level {} of object {} is above its maximum {}", e.mLevel, e.mKey_Object,
                               it->second->max_level);
        if (!TimeInRange(e.mLastWatchingAds))
            return fmt::format("ad time {} of object {} out of range", e.mLastWatchingAds, e.mKey_Object);
    }
    return {};
}

}  // namespace

SaveCheck::Result SaveCheck::Judge(std::vector<std::uint8_t> bytes, const TableData_Object& objects) {
    Result r;
    r.readable = true;
    r.bytes = std::move(bytes);
    r.read = SaveImageCodec::Decode(r.bytes, r.image);
    // scalarsRead includes the version, hence the minus 1; max keeps an image too short for even a
    // version at 0. A full version 2 image with 3 entries gives 9 + 3 + 1 = 13.
    if (r.read.status != SaveReadResult::Status::UnknownVersion)
        r.fieldsGiven = std::max(0, r.read.scalarsRead - 1) + static_cast<int>(r.image.entries.size()) +
                        (r.read.firstPlayRead ? 1 : 0);
    r.problem = r.read.Problem();
    // An image with a count of 0 skips the equip test, so an empty record can still be sound.
    if (r.problem.empty() && r.image.count != 0) r.problem = MissingEquip(r.image, objects);
    if (!r.problem.empty()) {
        r.verdict = Verdict::Unsound;
        return r;
    }
    const std::size_t own = OwnLength(r.image);
    // The comparison keeps the unsigned subtraction from wrapping: a version 2 image with count 0
    // may hold 46 bytes while its own length is 47. If the count of a 94-byte version 1 image
    // changes from 3 to 2, own is 78 and 16 bytes are left over.
    r.unexplainedBytes = r.bytes.size() > own ? r.bytes.size() - own : 0;
    if (r.unexplainedBytes > 0) {
        r.verdict = Verdict::Doubtful;
        r.problem =
            fmt::format("{} bytes after the record that its version does not explain", r.unexplainedBytes);
        return r;
    }
    // Only a version the reader fully knows gets here, and every field was read.
    r.problem = OutOfRange(r.image, objects);
    if (!r.problem.empty()) {
        r.verdict = Verdict::Doubtful;
        // Tells this case from leftover bytes, which are doubtful too but return earlier with the
        // flag still false.
        r.valueOutOfRange = true;
        return r;
    }
    r.verdict = Verdict::Sound;
    return r;
}

SaveCheck::Result SaveCheck::JudgeFile(const std::string& path, const TableData_Object& objects) {
    engine::FileBytes::Result file = engine::FileBytes::Read(path, kMaxFileBytes);
    if (file.ok()) return Judge(std::move(file.bytes), objects);
    Result r;
    if (file.status == engine::FileBytes::Status::Missing) {
        r.problem = "missing";
        return r;
    }
    // Any other failed read is unsound; readable stays false and image keeps its defaults.
    r.verdict = Verdict::Unsound;
    r.problem = file.error;
    return r;
}

const char* SaveCheck::VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Missing:
            return "missing";
        case Verdict::Unsound:
            return "unsound";
        case Verdict::Doubtful:
            return "doubtful";
        case Verdict::Sound:
            break;
    }
    return "sound";
}
