/*
 * Hands out an inactive copy of one template, making a new one only when none is free. GetObject
 * searches from the oldest entry and drops destroyed ones on the way. The caller must enable the
 * copy it receives, or the next call can return the same one.
 */
#include "game/run/PoolData.h"

#include "game/run/MemoryPool.h"
#include "game/run/ObjPool.h"

using namespace engine;

PoolData::PoolData(GameObject* source) : m_goSource(source) {}

GameObject* PoolData::GetObject() {
    for (size_t i = 0; i < m_lstObject.size();) {
        GameObject* obj = m_lstObject[i].get();
        if (!obj || obj->destroyed()) {
            // Destroyed elsewhere: forget it; the next entry moves into this index.
            m_lstObject.erase(m_lstObject.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (obj->activeSelf()) {
            ++i;
            continue;
        }
        if (auto* pooled = obj->GetComponent<ObjPool>()) pooled->IsUse = true;
        return obj;
    }
    return AddObject();
}

GameObject* PoolData::AddObject() {
    GameObject* copy = Instantiate(*m_goSource);
    // Switched off so that new and reused copies reach the caller in the same state.
    copy->SetActive(false);
    if (!copy->GetComponent<ObjPool>()) copy->AddComponent<ObjPool>();
    if (auto* pool = MemoryPool::Instance()) copy->transform().SetParent(&pool->transform());
    m_lstObject.push_back(copy->ref());
    return copy;
}
