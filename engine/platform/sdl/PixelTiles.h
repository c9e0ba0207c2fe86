#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Which square tiles of a picture show anything, and which are opaque: a large picture that is mostly
// see-through (a layer of stars) is drawn tile run by tile run, skipping the blank ones.
class PixelTiles {
public:
    static constexpr int kSize = 32;
    enum State : uint8_t { Blank, Mixed, Opaque };

    // Of a w × h ARGB8888 picture with `pitch` pixels a row.
    static PixelTiles Measure(const uint32_t* argb, int pitch, int w, int h);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    State at(int column, int row) const { return states_[static_cast<size_t>(row * columns_ + column)]; }
    // Share of the tiles that are blank, 0 .. 1.
    float blankShare() const;

private:
    int columns_ = 0, rows_ = 0;
    std::vector<State> states_;
};

}  // namespace engine
