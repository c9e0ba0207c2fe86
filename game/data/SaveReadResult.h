#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What reading a save image found, beside the values themselves.
struct SaveReadResult {
    enum class Status {
        Complete,        // every field the version holds was read
        Truncated,       // the image ended before a field; fields before it were read
        UnknownVersion,  // not version 1 or 2: nothing after the version was read
    };

    // The leading fields of the image, in file order; scalarsRead counts how many of them were read.
    enum Field {
        Version,
        InstallTime,
        SaveTime,
        Level,
        Gold,
        Gem,
        BestScore,
        LastWatchingFreeAds,
        IsBuyNoAds,
        Count
    };
    static constexpr int kScalarCount = Count + 1;

    Status status = Status::Complete;
    std::int32_t version = 0;  // as read (0 when not even the version was there)
    int scalarsRead = 0;
    bool firstPlayRead = false;
    std::size_t bytesRead = 0;
    std::size_t ignoredBytes = 0;             // bytes after the last field that the version reads
    std::string missingField;                 // for Truncated: the first field that is missing
    std::size_t missingOffset = 0;            // ... and where it should have started
    std::vector<std::int32_t> duplicateKeys;  // later entries whose key an earlier entry already has
    bool negativeCount = false;               // a count below 0: no entries were read

    bool HasRead(Field field) const { return scalarsRead > field; }

    // A one-line reason when the image is not sound, empty when it is: truncated, unknown version,
    // duplicate key, or a negative entry count.
    std::string Problem() const;
};
