/*
 * Hands out copies from one bucket per template, created on first request, and takes returned
 * copies back under its own transform.
 */
#include "game/run/MemoryPool.h"

#include "engine/core/Transform.h"
#include "game/run/ObjPool.h"

using namespace engine;

void MemoryPool::Awake() {
    transform().setPosition({0.f, 0.f, 0.f});
}

GameObject* MemoryPool::GetObject(GameObject* goSource) {
    auto it = m_mapPool.find(goSource);
    if (it != m_mapPool.end()) {
        if (it->second) return it->second->GetObject();
        // An empty entry must go first, because emplace does not replace an existing key.
        m_mapPool.erase(it);
    }
    auto bucket = std::make_shared<PoolData>(goSource);
    m_mapPool.emplace(goSource, bucket);
    return bucket->GetObject();
}

void MemoryPool::SetChild(Transform* tr) {
    if (m_ShuttingDown) return;
    if (!tr || tr->gameObject().destroyed()) return;
    // A copy still marked as in use stays where it is, so a late return cannot pull it out of
    // play.
    if (auto* pooled = tr->gameObject().GetComponent<ObjPool>(); pooled && pooled->IsUse) return;
    tr->SetParent(&transform());
    tr->setLocalPosition({0.f, 0.f, 0.f});
    tr->setRotationZ(0.f);
}
