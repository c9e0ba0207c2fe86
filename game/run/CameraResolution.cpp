/*
 * Refits the camera only when the base size differs from the one last applied, so Update can ask
 * every frame for the price of one comparison.
 */
#include "game/run/CameraResolution.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/data/Globals.h"

using namespace engine;

void CameraResolution::Awake() {
    if (!mCam) mCam = GetComponent<Camera>();
}

void CameraResolution::Start() {
    CheckResolution();
}

void CameraResolution::Update() {
    CheckResolution();
}

void CameraResolution::Init() {
    mBaseOthoSize = 7.1f;
    // Zero differs from 7.1, so the check below refits even when the base size was already 7.1.
    mOldBaseOthoSize = 0.f;
    CheckResolution();
}

void CameraResolution::CheckResolution() {
    if (mOldBaseOthoSize == mBaseOthoSize) return;
    if (mCam) mCam->setOrthographicSize(Globals::GetResolutionOrtho(mBaseOthoSize));
    mOldBaseOthoSize = mBaseOthoSize;
}

CameraResolution* CameraResolution::FindMain() {
    for (GameObject* obj : FindGameObjectsWithTag("MainCamera")) {
        if (auto* fit = obj->GetComponent<CameraResolution>()) return fit;
    }
    return nullptr;
}
