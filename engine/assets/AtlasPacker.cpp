/*
 * Sorts rectangles by height and lays them out on shelves, trying power-of-two page widths from an
 * area estimate upwards until the page height fits too. Pack sorts and chooses the width;
 * PackAtWidth makes one layout over the sorted indices. Placements are written at each item's
 * original index, so callers can match them to their input by position.
 */
#include "engine/assets/AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {
// Shelf packing at a fixed page width; returns the page height used, or -1 if an item is too wide.
int PackAtWidth(const std::vector<AtlasPacker::Item>& items, const std::vector<size_t>& order, int padding,
                int width, std::vector<AtlasPacker::Placement>& out) {
    int x = 0, y = 0, shelf = 0;
    for (size_t idx : order) {
        const auto& it = items[idx];
        const int w = it.width + 2 * padding, h = it.height + 2 * padding;
        if (w > width) return -1;
        if (x + w > width) {
            // The next shelf starts below the tallest item of this one, which is its first because
            // the order is by falling height.
            y += shelf;
            x = 0;
            shelf = 0;
        }
        out[idx] = {it.name, x + padding, y + padding, it.width, it.height};
        x += w;
        shelf = std::max(shelf, h);
    }
    return y + shelf;
}
}  // namespace

std::optional<AtlasPacker::Result> AtlasPacker::Pack(const std::vector<Item>& items, int padding,
                                                     int maxSize) {
    Result r;
    // No items is a success with a 0 x 0 page, not nullopt.
    if (items.empty()) return r;
    padding = std::max(0, padding);
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (items[a].height != items[b].height) return items[a].height > items[b].height;
        return items[a].width > items[b].width;
    });
    double area = 0;
    int widest = 0;
    for (const auto& it : items) {
        if (it.width < 0 || it.height < 0) return std::nullopt;
        area += double(it.width + 2 * padding) * double(it.height + 2 * padding);
        widest = std::max(widest, it.width + 2 * padding);
    }
    // Start near a square page and widen until the height fits too.
    int width = 64;
    while (width < widest || double(width) * width < area * 1.15) width *= 2;
    for (; width <= maxSize; width *= 2) {
        std::vector<Placement> placed(items.size());
        const int height = PackAtWidth(items, order, padding, width, placed);
        if (height >= 0 && height <= maxSize) {
            r.width = width;
            r.height = std::max(1, height);
            r.placements = std::move(placed);
            return r;
        }
    }
    // The power-of-two steps may jump past maxSize; give the exact maximum one try.
    std::vector<Placement> placed(items.size());
    // Also reached when the starting width is already above maxSize.
    const int height = PackAtWidth(items, order, padding, maxSize, placed);
    if (height < 0 || height > maxSize) return std::nullopt;
    r.width = maxSize;
    r.height = std::max(1, height);
    r.placements = std::move(placed);
    return r;
}

}  // namespace engine
