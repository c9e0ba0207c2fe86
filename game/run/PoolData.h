#pragma once

#include <vector>

#include "engine/core/GameObject.h"

// One bucket of the object pool: a template and every copy made from it, oldest first. The list owns
// nothing; copies live under the pool's scene object and are free while inactive.
class PoolData {
public:
    explicit PoolData(engine::GameObject* source);

    engine::GameObject* GetObject();
    engine::GameObject* AddObject();

    engine::GameObject* m_goSource = nullptr;
    std::vector<engine::ObjectRef<engine::GameObject>> m_lstObject;
};
