/*
 * Connects a parsed script to the running game. Load comes first because it creates the runner;
 * Wrap then puts an auto-playing platform in front of the real one, Attach and SetCheck hand the
 * runner its UI and check, and AfterFrame answers its requests for pixels. With no script loaded,
 * Wrap returns the real platform and the others do nothing.
 */
#include "ScriptSession.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/platform/sdl/SdlImageIO.h"
#include "game/automation/ScriptParser.h"
#include "game/automation/SessionChecks.h"

bool ScriptSession::Load(const std::string& file, int screenWidth, int screenHeight) {
    ScriptParser::Result parsed = ScriptParser::ParseFile(file);
    if (!parsed.ok() && parsed.errorLine == 0) {
        std::fprintf(stderr, "skorbit: cannot read the script %s: %s\n", file.c_str(), parsed.error.c_str());
        return false;
    }
    if (!parsed.ok()) {
        std::fprintf(stderr, "skorbit: %s line %d: %s\n", file.c_str(), parsed.errorLine,
                     parsed.error.c_str());
        std::printf("script line %d: %s\n", parsed.errorLine, parsed.error.c_str());
        std::fflush(stdout);
        return false;
    }
    // This scan has to come before the commands are moved into the runner.
    for (const ScriptCommand& c : parsed.commands)
        wantsShots_ =
            wantsShots_ || c.kind == ScriptCommand::Kind::Shot || c.kind == ScriptCommand::Kind::Hash;
    runner_ = std::make_unique<ScriptRunner>(std::move(parsed.commands), screenWidth, screenHeight, nullptr,
                                             [](const std::string& line) {
                                                 std::fflush(stderr);
                                                 std::printf("%s\n", line.c_str());
                                                 std::fflush(stdout);
                                             });
    return true;
}

engine::Platform& ScriptSession::Wrap(engine::Platform& real) {
    if (!runner_) return real;
    // The wrapper belongs to this session, so the returned reference ends with it or with another
    // Wrap call.
    platform_ = std::make_unique<AutoPlayPlatform>(real, *runner_);
    return *platform_;
}

void ScriptSession::Attach(engine::UISystem& ui) {
    if (runner_) runner_->setUi(&ui);
}

void ScriptSession::SetCheck(ScriptRunner::Check check) {
    if (runner_) runner_->setCheck(std::move(check));
}

void ScriptSession::AfterFrame(bool lastFrame, bool quitting,
                               const std::function<std::optional<engine::PixelImage>()>& readPixels) {
    if (!runner_) return;
    const std::string& file = runner_->pendingShot();
    if (!file.empty() || runner_->pendingHash()) {
        // One read serves a shot and a hash together; no reader or no image counts as a failed
        // shot.
        const std::optional<engine::PixelImage> img = readPixels ? readPixels() : std::nullopt;
        bool ok = img.has_value();
        if (ok && !file.empty()) {
            ok = engine::SdlImageIO::SavePng(*img, file);
            if (ok) engine::Debug::Log("[script] shot " + file);
        }
        if (ok) {
            const std::string hash = session::PixelsHash(*img);
            if (runner_->pendingHash()) {
                std::fflush(stderr);
                std::printf("%s\n", hash.c_str());
                std::fflush(stdout);
            }
            // The check gets the hash for a shot as well, though only a hash request prints it. A
            // PNG that could not be saved skips both.
            if (runner_->check()) runner_->check()("pixels", "", hash);
        }
        // The runner is told of failures too.
        runner_->ShotTaken(ok);
    }
    // Tested after ShotTaken, so a request answered in the last frame is settled before the script
    // is judged unfinished.
    if (lastFrame && !runner_->finished())
        runner_->GameEnded(quitting ? "the game quit before this line had run"
                                    : "the frame limit ended the game before this line had run");
}
