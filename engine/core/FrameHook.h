#pragma once
// Lets a subsystem outside the core (renderer, UI event system, audio) run at fixed points of the frame
// without being a component. Register with Engine::AddFrameHook; the engine does not own hooks.

namespace engine {

class FrameHook {
public:
    virtual ~FrameHook() = default;
    // After the platform poll (input for this frame is in place), before the fixed steps.
    virtual void EarlyUpdate() {}
    // After LateUpdate: draw the frame. End-of-frame waits resume after every hook has rendered.
    virtual void Render() {}
};

}  // namespace engine
