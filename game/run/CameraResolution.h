#pragma once

#include "engine/core/Cloneable.h"

namespace engine {
class Camera;
}

// Fits the orthographic camera to the screen's aspect: the visible width stays that of mBaseOthoSize on a
// 16:9 portrait screen, taller screens see more height. Refits whenever the base size changes.
class CameraResolution : public engine::Cloneable<CameraResolution> {
public:
    engine::Camera* mCam = nullptr;
    float mBaseOthoSize = 7.1f;
    float mOldBaseOthoSize = 0.f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Init();
    void CheckResolution();

    // The component on the object tagged "MainCamera", or nothing.
    static CameraResolution* FindMain();
};
