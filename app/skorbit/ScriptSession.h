#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/PixelImage.h"
#include "game/automation/AutoPlayPlatform.h"
#include "game/automation/ScriptRunner.h"

namespace engine {
class Platform;
class UISystem;
}  // namespace engine

// The game's side of `skorbit --script FILE`: reads and parses the script before the game starts, puts
// the script driver's finger on the platform, saves the frames its `shot` lines ask for and gives the
// exit status. Without --script it does nothing.
class ScriptSession {
public:
    // False (with the reason on stderr) when the script cannot be read or parsed; nothing should run.
    bool Load(const std::string& file, int screenWidth, int screenHeight);
    bool active() const { return runner_ != nullptr; }
    bool wantsShots() const { return wantsShots_; }

    // The platform the engine should use: the real one, or the driver's wrapped around it.
    engine::Platform& Wrap(engine::Platform& real);
    void Attach(engine::UISystem& ui);
    // Where the script's `text`, `expect`, `record`, `shot` and `hash` lines report what they saw.
    void SetCheck(ScriptRunner::Check check);
    // After each frame is drawn and before it is presented: saves a frame a shot asked for (and prints
    // the hash a `hash` asked for); at the last frame, a script that has not finished fails.
    void AfterFrame(bool lastFrame, bool quitting,
                    const std::function<std::optional<engine::PixelImage>()>& readPixels);
    // 0 when every line ran (or there is no script).
    int exitStatus() const { return runner_ ? runner_->exitStatus() : 0; }

private:
    std::unique_ptr<ScriptRunner> runner_;
    std::unique_ptr<AutoPlayPlatform> platform_;
    bool wantsShots_ = false;
};
