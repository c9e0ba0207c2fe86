#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline of world points (or points local to the object when useWorldSpace is off) drawn as a
// band whose width and colour run from the start values at the first point to the end values at the
// last.
class LineRenderer : public Cloneable<LineRenderer, Renderer> {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void setPositionCount(int n) { positions_.resize(static_cast<size_t>(std::max(0, n))); }
    Vector3 GetPosition(int i) const;
    void SetPosition(int i, Vector3 p);
    void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
    const std::vector<Vector3>& positions() const { return positions_; }

    float startWidth() const { return startWidth_; }
    void setStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void setEndWidth(float w) { endWidth_ = w; }
    void setWidthMultiplier(float w) { startWidth_ = endWidth_ = w; }
    Color startColor() const { return startColor_; }
    void setStartColor(Color c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void setEndColor(Color c) { endColor_ = c; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void setUseWorldSpace(bool w) { useWorldSpace_ = w; }

    void Emit(WorldRenderContext& ctx) override;

private:
    std::vector<Vector3> positions_;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::white(), endColor_ = Color::white();
    bool useWorldSpace_ = true;
};

}  // namespace engine
