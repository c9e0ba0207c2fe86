#pragma once
// A headless engine with the screen runtime (UI layout, events, world rendering into a recording
// device), on a 1080 x 1920 screen so one canvas unit is one pixel.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ScreenRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace sdltest {

class UiFixture : public ::testing::Test {
protected:
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::ScreenRuntime> screen;
    engine::GameObject* canvas = nullptr;
    engine::EventSystem* events = nullptr;

    void SetUp() override {
        platform.setScreen(1080, 1920, 440);
        engine = std::make_unique<engine::Engine>(platform);
        screen = std::make_unique<engine::ScreenRuntime>(*engine);
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        screen.reset();
        engine.reset();
    }

    void Frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) engine->Tick(dt);
    }

    // A UI element under `parent` (the canvas by default) centred at (x, y) canvas units from the
    // canvas centre.
    engine::GameObject* Element(const std::string& name, float x, float y, float w, float h,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetParent(&(parent ? parent : canvas)->transform(), false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetFixed({0.5f, 0.5f}, {x, y}, {w, h});
        return go;
    }
    // A button that takes taps at once: the guard against presses older than the button has tests of
    // its own (guarded = true keeps it).
    engine::Button* MakeButton(const std::string& name, float x, float y, float w, float h, int* clicks,
                               engine::GameObject* parent = nullptr, bool guarded = false) {
        engine::GameObject* go = Element(name, x, y, w, h, parent);
        go->AddComponent<engine::Image>();
        auto* b = go->AddComponent<engine::Button>();
        if (!guarded) b->inputGuardSeconds = 0;
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Colours of the last frame's draw commands, in drawing order.
    std::vector<engine::Rgba8> DrawnColours() const {
        std::vector<engine::Rgba8> out;
        for (const auto& c : screen->render().lastFrame().commands) out.push_back(c.color);
        return out;
    }
    // Canvas units (origin at the centre, y up) to screen pixels (origin bottom left).
    static engine::Vector2 Screen(float x, float y) { return {540 + x, 960 + y}; }

    void Tap(float x, float y) {
        platform.TouchDown(0, Screen(x, y));
        Frames(1);
        platform.TouchUp(0, Screen(x, y));
        Frames(1);
    }
};

}  // namespace sdltest
