/*
 * Feeds known frame times into the statistics and checks the printed line and the summary values.
 * Percentiles use the nearest rank and come from steps that grow coarser for longer frames, while
 * the maximum is kept exactly. Both tests choose their counts so that the rank falls clearly on
 * one side of the slow frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/FrameStats.h"

using engine::FrameStats;

namespace {

struct Case {
    const char* name;
    std::vector<double> frames;
    const char* line;
};

TEST(FrameStats, SummaryLine) {
    std::vector<double> hundred;  // 1 .. 100 ms
    for (int i = 1; i <= 100; ++i) hundred.push_back(i);
    // With 1000 frames the p99 is rank 990, still among the 995 steady ones, so the five slow
    // frames show only in the maximum.
    std::vector<double> tail(995, 2.0);  // a steady 2 ms with five slow frames
    for (double slow : {9.0, 11.0, 13.0, 250.0, 4000.5}) tail.push_back(slow);
    const Case cases[] = {
        {"no frames", {}, "frames: n=0 median=0.00 p90=0.00 p99=0.00 max=0.00"},
        {"one frame", {3.456}, "frames: n=1 median=3.46 p90=3.46 p99=3.46 max=3.46"},
        // Nearest rank: the median of an even count is the lower middle.
        {"two frames", {1, 2}, "frames: n=2 median=1.00 p90=2.00 p99=2.00 max=2.00"},
        {"order does not matter", {5, 1, 4, 2, 3}, "frames: n=5 median=3.00 p90=5.00 p99=5.00 max=5.00"},
        {"one to a hundred", hundred, "frames: n=100 median=50.00 p90=90.00 p99=99.00 max=100.00"},
        // Past 100 ms the steps are whole milliseconds; the maximum stays exact.
        {"a tail", tail, "frames: n=1000 median=2.00 p90=2.00 p99=2.00 max=4000.50"},
        {"bad times count as 0",
         {-1, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()},
         "frames: n=3 median=0.00 p90=0.00 p99=0.00 max=0.00"},
        {"beyond ten seconds", {1, 60000}, "frames: n=2 median=1.00 p90=60000.00 p99=60000.00 max=60000.00"},
    };
    for (const Case& c : cases) {
        FrameStats stats;
        for (double ms : c.frames) stats.Add(ms);
        EXPECT_EQ(stats.Format(), c.line) << c.name;
        // Bad times are counted as well, so the count equals the number of values added.
        EXPECT_EQ(stats.count(), c.frames.size()) << c.name;
    }
}

TEST(FrameStats, TailPercentilesSeeTheSlowFrames) {
    FrameStats stats;
    for (int i = 0; i < 980; ++i) stats.Add(2.0);
    // The slow frames hold ranks 981 to 1000: p99 at rank 990 falls among them, p90 at rank 900
    // does not. Their 150.4 ms is reported as 150 by the percentile and unrounded by the maximum.
    for (int i = 0; i < 20; ++i) stats.Add(150.4);  // 2 % of the frames
    const FrameStats::Summary s = stats.Summarise();
    EXPECT_DOUBLE_EQ(s.median, 2.0);
    EXPECT_DOUBLE_EQ(s.p90, 2.0);
    EXPECT_DOUBLE_EQ(s.p99, 150.0) << "the 1 ms step the slow frames fell into";
    EXPECT_DOUBLE_EQ(s.max, 150.4);
}

}  // namespace
