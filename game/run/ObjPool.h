#pragma once

#include "engine/core/Cloneable.h"

// Carried by every pooled copy: files the copy back under the pool when it is disabled, and can hide it
// by itself a set time after each enable.
class ObjPool : public engine::Cloneable<ObjPool> {
public:
    bool IsUse = false;
    float m_fHideTimer = 0.f;

    void SetHideTimer(float seconds) { m_fHideTimer = seconds; }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Co_HideTimer();
};
