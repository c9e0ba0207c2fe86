#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
constexpr int kFine = 10000;   // 0.01 ms steps: 0 .. 100 ms
constexpr int kCoarse = 9900;  // 1 ms steps: 100 ms .. 10 s

size_t BucketOf(double ms) {
    if (ms < 100.0) return static_cast<size_t>(std::min<long>(kFine - 1, std::lround(ms * 100.0)));
    return static_cast<size_t>(kFine + std::min<long>(kCoarse - 1, std::lround(ms - 100.0)));
}

double ValueOf(size_t bucket) {
    const int b = static_cast<int>(bucket);
    return b < kFine ? b / 100.0 : 100.0 + (b - kFine);
}
}  // namespace

FrameStats::FrameStats() : buckets_(kFine + kCoarse, 0) {}

void FrameStats::Add(double ms) {
    if (!std::isfinite(ms) || ms < 0) ms = 0;
    ++buckets_[BucketOf(ms)];
    max_ = n_ == 0 ? ms : std::max(max_, ms);
    ++n_;
}

double FrameStats::Percentile(double p) const {
    if (n_ == 0) return 0;
    // The smallest value with at least p percent of the frames at or below it.
    const auto rank = static_cast<size_t>(std::max(1.0, std::ceil(p / 100.0 * static_cast<double>(n_))));
    size_t seen = 0;
    for (size_t b = 0; b < buckets_.size(); ++b) {
        seen += buckets_[b];
        // The last step holds everything longer: the maximum says more than its lower edge.
        if (seen >= rank) return b + 1 == buckets_.size() ? max_ : std::min(ValueOf(b), max_);
    }
    return max_;
}

FrameStats::Summary FrameStats::Summarise() const {
    Summary s;
    s.n = n_;
    s.median = Percentile(50);
    s.p90 = Percentile(90);
    s.p99 = Percentile(99);
    s.max = max_;
    return s;
}

std::string FrameStats::Format() const {
    const Summary s = Summarise();
    char line[160];
    std::snprintf(line, sizeof line, "frames: n=%zu median=%.2f p90=%.2f p99=%.2f max=%.2f", s.n, s.median,
                  s.p90, s.p99, s.max);
    return line;
}

}  // namespace engine
