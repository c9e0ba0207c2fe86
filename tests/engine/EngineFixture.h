#pragma once
// A fresh headless engine per test, driven frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"

namespace enginetest {

class EngineFixture : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the engine, which may still call recorders when torn down
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(platform);

    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine->Tick(dt);
    }
};

// Records every callback into a shared log as "name:Callback".
class Recorder : public engine::Cloneable<Recorder> {
public:
    std::vector<std::string>* log = nullptr;
    std::string id = "r";
    void Note(const char* what) {
        if (log) log->push_back(id + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace enginetest
