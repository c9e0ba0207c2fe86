#pragma once

#include <utility>

namespace engine {

// Window sizes for a display: a window asked for larger than the room on the display is scaled down,
// both sides by the same factor, so it keeps its shape (a 9:19.5 phone stays 9:19.5) and shows whole.
class WindowFit {
public:
    // The asked-for size when it fits, else the largest size of its aspect inside room; at least 1 x 1.
    // A room without area (unknown display) leaves the size as asked.
    static std::pair<int, int> Fit(int wantW, int wantH, int roomW, int roomH);
};

}  // namespace engine
