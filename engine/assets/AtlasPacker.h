#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Places rectangles into one page with shelf packing: tallest first, left to right, a new shelf when a
// row is full. Each rectangle keeps `padding` free pixels on every side (filled by edge extrusion) so
// neighbours never bleed into each other when scaled.
class AtlasPacker {
public:
    struct Item {
        std::string name;
        int width = 0, height = 0;
    };
    struct Placement {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;  // the item's own pixels, padding excluded
    };
    struct Result {
        int width = 0, height = 0;
        std::vector<Placement> placements;  // in the order of the input items
    };

    // nullopt when the items cannot fit within maxSize x maxSize.
    static std::optional<Result> Pack(const std::vector<Item>& items, int padding, int maxSize);
};

}  // namespace engine
