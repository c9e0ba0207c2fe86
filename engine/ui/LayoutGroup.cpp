/*
 * Computes how much room UI children ask for and writes their anchors, positions and sizes in a
 * row, a column or a grid. PreferredSize only measures and leaves the children untouched, while
 * Arrange works out the offsets and writes them through Place. Rows and columns measure through
 * ChildPreferredSize, which calls PreferredSize again on a nested group, so sizes are gathered
 * from the innermost group outwards. Grids ignore what their children ask for and use cellSize.
 * Offsets are measured downwards from the parent's top-left corner until Place turns them into
 * anchored positions.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Starts from the weakest source and lets stronger ones overwrite it, one axis at a time. A
// LayoutElement with preferredWidth 200 and preferredHeight -1 therefore fixes the width and keeps
// the height found before it.
Vector2 LayoutGroup::ChildPreferredSize(const RectTransform& child, float availableWidth) {
    GameObject& go = child.gameObject();
    // The rectangle comes from the last layout. While both of its sides are zero, sizeDelta stands
    // in for it.
    Vector2 size = child.rect().width > 0 || child.rect().height > 0
                       ? Vector2{child.rect().width, child.rect().height}
                       : child.sizeDelta;
    // An enabled group wins over a graphic on the same object, so a background image does not
    // decide the size of a panel that has a layout. A disabled group falls through to the graphic.
    if (auto* group = go.GetComponent<LayoutGroup>(); group && group->enabled()) {
        std::vector<RectTransform*> kids;
        for (int i = 0; i < go.transform().childCount(); ++i) {
            GameObject& k = go.transform().GetChild(i)->gameObject();
            auto* rt = k.GetComponent<RectTransform>();
            auto* le = k.GetComponent<LayoutElement>();
            if (rt && k.activeSelf() && !(le && le->ignoreLayout)) kids.push_back(rt);
        }
        size = group->PreferredSize(availableWidth, kids);
    } else if (auto* g = go.GetComponent<Graphic>(); g && g->enabled()) {
        const float pw = g->preferredWidth();
        // With no available width, wrapping is measured at the child's current width, because
        // size.x is replaced by the preferred width only afterwards. A negative answer means no
        // preference on that axis.
        const float ph = g->preferredHeight(availableWidth > 0 ? availableWidth : size.x);
        if (pw >= 0) size.x = pw;
        if (ph >= 0) size.y = ph;
    }
    if (auto* le = go.GetComponent<LayoutElement>()) {
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
    }
    return size;
}

void LayoutGroup::Place(RectTransform& child, float x, float yFromTop, float w, float h) {
    // With both anchors on one point, sizeDelta is the whole size. The y axis points up, hence the
    // minus sign: a 100 by 40 child with a centred pivot at offset (10, 20) gets the position (60,
    // -40).
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = {w, h};
    child.anchoredPosition = {x + w * child.pivot.x, -(yFromTop + h * (1 - child.pivot.y))};
}

// Measures every child first, because the leftover room must be known before the first one can be
// placed.
void HorizontalOrVerticalLayoutGroup::Arrange(const RectTransform& self,
                                              const std::vector<RectTransform*>& children) {
    const Rect r = self.rect();
    const float innerW = r.width - padding.left - padding.right;
    const float innerH = r.height - padding.top - padding.bottom;
    const size_t n = children.size();
    if (n == 0) return;
    std::vector<Vector2> sizes(n);
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 pref = ChildPreferredSize(*children[i], vertical_ ? innerW : -1);
        // On an axis the group does not control, the child keeps the size it already has.
        Vector2 own{children[i]->rect().width, children[i]->rect().height};
        if (own.x == 0 && own.y == 0) own = children[i]->sizeDelta;
        float w = childControlWidth ? pref.x : own.x;
        float h = childControlHeight ? pref.y : own.y;
        if (vertical_) {
            // Across the axis, forced expansion applies even when the group does not control that
            // side. Along the axis it needs both flags, as `expand` below shows.
            if (childForceExpandWidth) w = innerW;
        } else {
            if (childForceExpandHeight) h = innerH;
        }
        sizes[i] = {w, h};
        along += vertical_ ? h : w;
    }
    // There is one gap fewer than there are children. The early return for an empty list keeps n -
    // 1 from wrapping around.
    along += spacing * static_cast<float>(n - 1);
    // Leftover room along the axis is shared out when expanding, or shifts the block by the alignment.
    const float room = (vertical_ ? innerH : innerW) - along;
    const bool expand =
        vertical_ ? childForceExpandHeight && childControlHeight : childForceExpandWidth && childControlWidth;
    float extraEach = 0, start = 0;
    // In a column with 300 of inner height, two children of 100 and a spacing of 20 leave a room
    // of 80: expanding adds 40 to each, and otherwise an alignment factor of 0.5 starts the block
    // at 40. Without spare room nothing shrinks, and the children run past the end.
    if (room > 0 && expand)
        extraEach = room / static_cast<float>(n);
    else if (room > 0)
        start = room * (vertical_ ? AnchorY(childAlignment) : AnchorX(childAlignment));
    float cursor = start;
    for (size_t i = 0; i < n; ++i) {
        Vector2 s = sizes[i];
        if (vertical_) {
            s.y += extraEach;
            const float x = padding.left + (innerW - s.x) * AnchorX(childAlignment);
            Place(*children[i], x, padding.top + cursor, s.x, s.y);
            cursor += s.y + spacing;
        } else {
            s.x += extraEach;
            const float y = padding.top + (innerH - s.y) * AnchorY(childAlignment);
            Place(*children[i], padding.left + cursor, y, s.x, s.y);
            cursor += s.x + spacing;
        }
    }
}

// Adds up the sizes along the axis and takes the largest across it. The force-expand flags play no
// part, since they only share out room the parent already has. An inner width of zero or less
// counts as unknown further down.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize(float width,
                                                       const std::vector<RectTransform*>& children) const {
    const float innerW = width > 0 ? width - padding.left - padding.right : -1;
    float along = 0, across = 0;
    for (const RectTransform* c : children) {
        const Vector2 pref = ChildPreferredSize(*c, vertical_ ? innerW : -1);
        Vector2 own{c->rect().width, c->rect().height};
        if (own.x == 0 && own.y == 0) own = c->sizeDelta;
        const float w = childControlWidth ? pref.x : own.x;
        const float h = childControlHeight ? pref.y : own.y;
        along += vertical_ ? h : w;
        across = std::max(across, vertical_ ? w : h);
    }
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    if (vertical_) return {across + padding.left + padding.right, along + padding.top + padding.bottom};
    return {along + padding.left + padding.right, across + padding.top + padding.bottom};
}

int GridLayoutGroup::ColumnsFor(float width, int childCount) const {
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case Constraint::FixedRowCount: {
            const int rows = std::max(1, constraintCount);
            // Rounds up, so the constraint is a limit on rows: 5 children in at most 4 rows give 2
            // columns, which fill only 3 rows.
            return std::max(1, (childCount + rows - 1) / rows);
        }
        case Constraint::Flexible:
            break;
    }
    const float inner = width - padding.left - padding.right;
    // n cells have n - 1 gaps, so one extra spacing is added before dividing: an inner width of
    // 320 with cells of 100 and a spacing of 10 gives 330 / 110 = 3. The small bias keeps float
    // rounding from losing a column that fits exactly.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x) + 1e-4f)));
}

void GridLayoutGroup::Arrange(const RectTransform& self, const std::vector<RectTransform*>& children) {
    const Rect r = self.rect();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const int cols = ColumnsFor(r.width, n);
    const int rows = (n + cols - 1) / cols;
    // The alignment moves the block as a whole, so a partly filled last row still starts in the
    // first column.
    const int usedCols = keepColumns ? cols : std::min(cols, n);
    const float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float x0 =
        padding.left + (r.width - padding.left - padding.right - blockW) * AnchorX(childAlignment);
    const float y0 =
        padding.top + (r.height - padding.top - padding.bottom - blockH) * AnchorY(childAlignment);
    for (int i = 0; i < n; ++i) {
        const int col = i % cols, row = i / cols;
        Place(*children[static_cast<size_t>(i)], x0 + col * (cellSize.x + spacing.x),
              y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

Vector2 GridLayoutGroup::PreferredSize(float width, const std::vector<RectTransform*>& children) const {
    const int n = static_cast<int>(children.size());
    const int cols = ColumnsFor(width > 0 ? width : cellSize.x * constraintCount, std::max(1, n));
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    // An empty grid still reports the width of at least one column, but no height beyond its
    // padding.
    const int usedCols = keepColumns ? cols : std::min(cols, std::max(1, n));
    return {padding.left + padding.right + usedCols * cellSize.x + (usedCols - 1) * spacing.x,
            padding.top + padding.bottom + (rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.f)};
}

}  // namespace engine
