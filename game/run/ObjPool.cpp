#include "game/run/ObjPool.h"

#include "engine/core/GameObject.h"
#include "game/run/MemoryPool.h"

using namespace engine;

void ObjPool::OnEnable() {
    if (m_fHideTimer > 0.f) StartCoroutine(Co_HideTimer());
}

void ObjPool::OnDisable() {
    IsUse = false;
    if (gameObject().activeSelf()) gameObject().SetActive(false);
    // A copy that is being torn down with its scene is not filed back: that would reach (or even create)
    // a pool in a scene that is going away.
    if (Singleton<MemoryPool>::m_ShuttingDown || gameObject().destroyed()) return;
    if (auto* pool = MemoryPool::Instance()) pool->SetChild(&transform());
}

Routine ObjPool::Co_HideTimer() {
    co_await WaitForSeconds(m_fHideTimer);
    gameObject().SetActive(false);
}
