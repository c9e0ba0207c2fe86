#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"

namespace engine {

class WorldRenderContext;

// Base of everything drawn in the world through the camera. Drawn in increasing sortingOrder, then
// farther (greater z) first, then in the order they were enabled.
class Renderer : public Behaviour {
public:
    Renderer() = default;
    Renderer(const Renderer& o) : Behaviour(o), sortingOrder_(o.sortingOrder_) {}
    ~Renderer() override;

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    virtual void Emit(WorldRenderContext& ctx) = 0;

    // Live renderers (enabled, on active objects), unordered.
    static const std::vector<Renderer*>& all();
    // Changes whenever a renderer joins or leaves all().
    static uint64_t generation();
    uint64_t enableSequence() const { return sequence_; }

protected:
    void OnEnableInternal() override;
    void OnDisableInternal() override;

private:
    int sortingOrder_ = 0;
    int32_t index_ = -1;
    uint64_t sequence_ = 0;
};

}  // namespace engine
