#pragma once

#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Math.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class RectTransform;

// Places the active children of its element (those without LayoutElement.ignoreLayout). The children's
// anchors are set to the parent's top left and their positions and sizes written, every layout pass.
class LayoutGroup : public Behaviour {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Positions the children inside `self`'s rectangle.
    virtual void Arrange(const RectTransform& self, const std::vector<RectTransform*>& children) = 0;
    // The size the children need, for a parent `width` wide.
    virtual Vector2 PreferredSize(float width, const std::vector<RectTransform*>& children) const = 0;

    // What a child asks for: its LayoutElement, else a nested group's or its graphic's preferred size,
    // else its current size.
    static Vector2 ChildPreferredSize(const RectTransform& child, float availableWidth);

protected:
    // Writes a child's placement given its top-left offset from the parent's top-left corner.
    static void Place(RectTransform& child, float x, float yFromTop, float w, float h);
};

// Children in a column (vertical) or a row (horizontal), `spacing` apart.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = false;

    void Arrange(const RectTransform& self, const std::vector<RectTransform*>& children) override;
    Vector2 PreferredSize(float width, const std::vector<RectTransform*>& children) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() : Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>(true) {}
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup() : Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>(false) {
        childControlWidth = false;
        childControlHeight = true;
        childForceExpandWidth = false;
        childForceExpandHeight = true;
    }
};

// Children in equal cells, filled row by row from the top left.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    // The block of cells is as wide as all its columns even when fewer children fill them, so a lone
    // child sits in the first column, as the first of a full row does, rather than alone in the middle.
    bool keepColumns = false;

    int ColumnsFor(float width, int childCount) const;
    void Arrange(const RectTransform& self, const std::vector<RectTransform*>& children) override;
    Vector2 PreferredSize(float width, const std::vector<RectTransform*>& children) const override;
};

}  // namespace engine
