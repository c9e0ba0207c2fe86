#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "game/run/PoolData.h"
#include "game/run/Singleton.h"

// The scene-wide object pool, one bucket per template. Copies are handed out inactive and come back by
// being set inactive; the pool never shrinks and never limits a bucket.
class MemoryPool : public engine::Cloneable<MemoryPool, Singleton<MemoryPool>> {
public:
    void Awake() override;

    // A free copy of the template, still inactive: the caller places it and activates it before it asks
    // for another copy of the same template. Never returns nothing.
    engine::GameObject* GetObject(engine::GameObject* goSource);
    // Files a copy back under the pool at local origin with identity rotation.
    void SetChild(engine::Transform* tr);

    // Buckets are shared so that the component stays copyable; only one pool exists per scene.
    std::unordered_map<const engine::GameObject*, std::shared_ptr<PoolData>> m_mapPool;
};
