#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/automation/InputDriver.h"
#include "game/automation/ScriptCommand.h"

namespace engine {
class GameObject;
class UISystem;
}  // namespace engine

// Plays a parsed screen script against the running game, one command after the other between frames,
// with a finger and keys fed in like a person's (see AutoPlayPlatform). It starts once the main scene's
// screens are up. A tap is a press in one frame and the release in the next; taps, drags and keys are
// followed by a third of a second, as a person takes (and as buttons, which ignore presses in their
// first quarter second on screen, need). After the last command, or at the first failure, it asks the
// app to quit through the normal quit path, so the record is saved.
//
// What it prints goes to `print`, one line at a time: list lines, texts, record lines and, on failure,
// "script line N: ...".
class ScriptRunner : public InputDriver {
public:
    using Print = std::function<void(const std::string&)>;
    // What a `text`, `expect`, `record`, `shot` or `hash` line saw: ("text", label, its text), ("record",
    // "", the JSON) or ("pixels", "", the hash, told by the app once the frame is drawn). A session
    // recording keeps them as its checks.
    using Check =
        std::function<void(const std::string& kind, const std::string& name, const std::string& value)>;

    ScriptRunner(std::vector<ScriptCommand> commands, int screenWidth, int screenHeight, engine::UISystem* ui,
                 Print print);

    void Step(float dt, std::vector<engine::InputEvent>& out) override;
    // The UI that decides what a finger reaches; without one every matching button counts as reachable.
    void setUi(engine::UISystem* ui) { ui_ = ui; }
    void setCheck(Check check) { check_ = std::move(check); }
    const Check& check() const { return check_; }

    // The file of a `shot` waiting to be saved: the app saves the frame this Step's frame draws, then
    // tells the outcome.
    const std::string& pendingShot() const { return pendingShot_; }
    // A `hash` waits for the frame this Step's frame draws.
    bool pendingHash() const { return pendingHash_; }
    void ShotTaken(bool ok);

    // The game ended before the script did (a quit of its own, a frame limit): the script fails.
    void GameEnded(const std::string& why);

    bool finished() const { return done_; }
    bool failed() const { return failed_; }
    // 0 when every line ran, 1 otherwise.
    int exitStatus() const { return done_ && !failed_ ? 0 : 1; }

    static constexpr int kFinger = 9;
    static constexpr float kSettleSeconds = 0.35f;
    static constexpr float kStartSeconds = 0.5f;

    // The object's path from its scene root, names joined by '/'.
    static std::string PathOf(const engine::GameObject& go);
    // Whether NAME means the object at `path`: its last part is the object's name and any parts before
    // it name ancestors in that order, levels between them allowed ("PopupUI_Purchase/Close" is the
    // Close somewhere under PopupUI_Purchase; a whole path names one object).
    static bool Matches(const std::string& path, const std::string& name);
    // The text of the one active label NAME means (as `text` finds it); false with the reason.
    static bool LabelText(const std::string& name, std::string& text, std::string& why);
    // The live player record as one line of the save tool's JSON; none without a record.
    static std::optional<std::string> RecordJson();

private:
    enum class Phase { Starting, Ready, TapUp, Dragging, KeyUp, Waiting, Settling, Shooting, Until };

    void Run(std::vector<engine::InputEvent>& out);
    // Runs the current command; false when it needs more frames (phase set) or the script stopped.
    bool Execute(const ScriptCommand& c, std::vector<engine::InputEvent>& out);
    void Fail(const ScriptCommand& c, const std::string& why);
    void Finish();

    bool Tap(const ScriptCommand& c, std::vector<engine::InputEvent>& out);
    // The one button NAME means that a finger can tap now, or none with the reason.
    engine::GameObject* Tappable(const std::string& name, std::string& why) const;
    void List();
    bool ReadLabel(const ScriptCommand& c, std::string& text);
    bool Record(const ScriptCommand& c);

    engine::Vector2 Size() const;
    engine::Vector2 ScreenPoint(const engine::GameObject& go) const;
    engine::Vector2 Fraction(float x, float y) const;

    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    int width_, height_;
    engine::UISystem* ui_;
    Print print_;

    Phase phase_ = Phase::Starting;
    float left_ = kStartSeconds;  // seconds of the current wait, settle or start
    float dragTime_ = 0;
    const ScriptCommand* current_ = nullptr;
    engine::Vector2 finger_{};
    std::string pendingShot_;
    bool pendingHash_ = false;
    bool shotDone_ = false, shotOk_ = false;
    Check check_;
    bool done_ = false, failed_ = false;
};
