#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Frame times in milliseconds gathered into a fixed histogram, so a run of any length costs the same
// memory and no allocation per frame: 0.01 ms steps up to 100 ms, 1 ms steps up to 10 s, longer frames
// in the last step. The maximum is kept exactly.
class FrameStats {
public:
    struct Summary {
        size_t n = 0;
        double median = 0, p90 = 0, p99 = 0, max = 0;
    };

    FrameStats();

    // A negative or non-finite time counts as 0.
    void Add(double ms);
    size_t count() const { return n_; }
    // Percentiles by nearest rank, each the histogram step the frame fell into.
    Summary Summarise() const;
    // "frames: n=1200 median=2.31 p90=3.10 p99=3.95 max=12.40" (milliseconds).
    std::string Format() const;

private:
    double Percentile(double p) const;

    std::vector<uint32_t> buckets_;
    size_t n_ = 0;
    double max_ = 0;
};

}  // namespace engine
