/*
 * Registers the UI as a render pass and hooks up three frame hooks, the intake last; the
 * destructor removes them in reverse order while the members are still alive.
 */
#include "engine/runtime/ScreenRuntime.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/runtime/Engine.h"

namespace engine {

ScreenRuntime::ScreenRuntime(Engine& engine) : engine_(engine) {
    render_.AddPass(&ui_);
    engine_.AddFrameHook(&ui_);
    engine_.AddFrameHook(&render_);
    engine_.AddFrameHook(&intake_);
}

ScreenRuntime::~ScreenRuntime() {
    engine_.RemoveFrameHook(&intake_);
    engine_.RemoveFrameHook(&render_);
    engine_.RemoveFrameHook(&ui_);
}

void ScreenRuntime::Intake::Render() {
    SpriteAtlas::TakeFinished();
}

}  // namespace engine
