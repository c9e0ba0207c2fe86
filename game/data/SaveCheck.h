#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/SaveImage.h"
#include "game/data/SaveReadResult.h"

class TableData_Object;

// Decides whether a save image is sound: the one judgement that the boot (which copy to load) and the
// skorbit-save tool (check) share.
//   Unsound:  unreadable, larger than any real record, truncated, of another data version, a negative
//             entry count, a duplicate object key, or no equipped character or projectile;
//   Doubtful: loads, but holds bytes that its own version does not explain (a flipped entry count leaves
//             the entries unread), or a value no game writes: an object key that no table knows, a level
//             of 0 or above the object's maximum, negative gold, gems or best score, a time below 0 or
//             beyond the last tick of year 9999; the boot prefers a sound backup to it;
//   Sound:    everything else.
class SaveCheck {
public:
    // A record with every object of a large table is a few kilobytes; no real one reaches this.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    // The last tick of 9999-12-31, the end of the tick range.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    enum class Verdict { Missing, Unsound, Doubtful, Sound };

    struct Result {
        Verdict verdict = Verdict::Missing;
        std::string problem;  // why it is not sound, one line
        std::vector<std::uint8_t> bytes;
        SaveImage image;
        SaveReadResult read;
        std::size_t unexplainedBytes = 0;  // after the record's own length
        bool valueOutOfRange = false;      // doubtful for a value no game writes (problem names it)
        bool readable = false;             // the bytes could be read at all
        // How much of a record the bytes give: the scalar fields read after the version, the entries
        // and the first-play flag; 0 when the version is unknown or nothing could be read.
        int fieldsGiven = 0;

        bool present() const { return verdict != Verdict::Missing; }
        bool sound() const { return verdict == Verdict::Sound; }
    };

    // objects tells characters from projectiles, for the equipped test.
    static Result Judge(std::vector<std::uint8_t> bytes, const TableData_Object& objects);
    static Result JudgeFile(const std::string& path, const TableData_Object& objects);

    static const char* VerdictName(Verdict verdict);
};
