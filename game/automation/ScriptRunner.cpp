/*
 * Plays a parsed script against the running game, a phase at a time. Step is called once a frame:
 * it first finishes what the current command is waiting for (a finger or key to lift, a drag, a
 * delay, a button, a saved frame), and once the phase is Ready it lets Run take further commands.
 * Execute either completes a command at once or sets a phase that later Steps carry on, with left_
 * and finger_ holding the state between frames. Names in commands are resolved against the live
 * scene when they are needed, so nothing found in one frame is kept for the next. A failure or the
 * end of the script sets done_ and asks the application to quit.
 */
#include "game/automation/ScriptRunner.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/data/SaveCheck.h"
#include "game/data/SaveImageJson.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/ui/UIManager.h"

using namespace engine;
using Kind = ScriptCommand::Kind;

namespace {

// The lambda captures nothing, so the vector reaches it through the context pointer.
template <class T>
void ActiveComponents(std::vector<T*>& out) {
    ForEachGameObject(
        false,
        [](GameObject& go, void* ctx) {
            if (T* t = go.GetComponent<T>(); t && t->isActiveAndEnabled())
                static_cast<std::vector<T*>*>(ctx)->push_back(t);
            return false;
        },
        &out);
}

// The components of type T that NAME means: those on objects so named (or whose path ends so), else
// those under the objects so named.
template <class T>
std::vector<T*> Resolve(const std::string& name) {
    std::vector<T*> all;
    ActiveComponents(all);
    // Direct matches win over matches by ancestor. With a button "Popup/Ok" and its label
    // "Popup/Ok/Label", the name "Ok" finds the button directly, but for labels no path ends in
    // "Ok", so the label below it is taken.
    std::vector<T*> direct, under;
    for (T* t : all) {
        const std::string path = ScriptRunner::PathOf(t->gameObject());
        if (ScriptRunner::Matches(path, name)) {
            direct.push_back(t);
            continue;
        }
        // Some ancestor is so named: the path up to that ancestor matches.
        for (size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
             slash = path.rfind('/', slash - 1)) {
            if (ScriptRunner::Matches(path.substr(0, slash), name)) {
                // One matching ancestor is enough; going on could add the same component twice and
                // make the name look ambiguous.
                under.push_back(t);
                break;
            }
        }
    }
    return direct.empty() ? under : direct;
}

template <class T>
std::string Names(const std::vector<T*>& list) {
    std::string out;
    for (T* t : list) out += (out.empty() ? "" : ", ") + ScriptRunner::PathOf(t->gameObject());
    return out;
}

// The button a press at this object would reach: the nearest enabled one from it upward.
Button* PressTarget(GameObject* hit) {
    for (GameObject* o = hit; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (auto* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, int screenWidth, int screenHeight,
                           UISystem* ui, Print print)
    : commands_(std::move(commands)),
      width_(screenWidth),
      height_(screenHeight),
      ui_(ui),
      print_(std::move(print)) {}

// Walks from the object to its root, putting each parent's name in front, so the root comes first.
std::string ScriptRunner::PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// The last names must be equal, and the earlier ones must appear above in the same order, with
// gaps allowed. "A/C" matches "A/X/B/C": from C the search passes B and X, finds A and has no
// names left. "B/A/C" does not match, as nothing stands above A. Names are compared whole, so "Ok"
// does not match "OkButton".
bool ScriptRunner::Matches(const std::string& path, const std::string& name) {
    if (name.empty()) return false;
    auto split = [](const std::string& s) {
        std::vector<std::string_view> parts;
        std::string_view rest = s;
        for (size_t slash; (slash = rest.find('/')) != std::string_view::npos; rest.remove_prefix(slash + 1))
            parts.push_back(rest.substr(0, slash));
        parts.push_back(rest);
        return parts;
    };
    const std::vector<std::string_view> p = split(path), n = split(name);
    if (n.size() > p.size() || n.back() != p.back()) return false;
    // The other names are ancestors in that order, with any levels between them.
    size_t at = p.size() - 1;
    // Starts at the name before the last, which was compared above. at is the index of the last
    // matched part, so each search looks strictly above it. Taking the nearest match leaves the
    // most ancestors for the names still to come.
    for (size_t i = n.size() - 1; i-- > 0;) {
        while (at > 0 && p[at - 1] != n[i]) --at;
        if (at == 0) return false;
        --at;
    }
    return true;
}

Vector2 ScriptRunner::Size() const {
    // The window may have been resized since the script started.
    const int w = Screen::width() > 0 ? Screen::width() : width_;
    const int h = Screen::height() > 0 ? Screen::height() : height_;
    return {static_cast<float>(w), static_cast<float>(h)};
}

// The canvas rectangle is measured from the middle of the screen in canvas units, so its centre is
// scaled to pixels and moved by half the screen. A centre of (100, -50) at scale 2 on a 1000 by
// 2000 screen gives (700, 900). An object without a RectTransform gives (0, 0).
Vector2 ScriptRunner::ScreenPoint(const GameObject& go) const {
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) return {};
    const Rect r = rt->canvasRect();
    const float s = rt->canvasScale();
    const Vector2 size = Size();
    return {r.center().x * s + size.x * 0.5f, r.center().y * s + size.y * 0.5f};
}

// Scripts count y down from the top and input events count it up from the bottom, hence the flip:
// (0.25, 0.25) on a 1000 by 2000 screen becomes (250, 1500).
Vector2 ScriptRunner::Fraction(float x, float y) const {
    const Vector2 size = Size();
    return {x * size.x, (1.f - y) * size.y};
}

// Only notes the outcome; the next Step in the Shooting phase acts on it.
void ScriptRunner::ShotTaken(bool ok) {
    shotDone_ = true;
    shotOk_ = ok;
}

// Decides whether the game's end cuts the script short. If a command was under way or still to
// come, the script fails on that command; if the last one was already settling, it ends without
// failure.
void ScriptRunner::GameEnded(const std::string& why) {
    if (done_) return;
    // A command that has had its effect (now settling) is done; the next one is what did not run.
    const bool between = phase_ == Phase::Starting || phase_ == Phase::Ready || phase_ == Phase::Settling;
    // Run advances next_ as it takes a command, so next_ is the first one not started, while
    // current_ is the one a phase such as Dragging or Waiting belongs to.
    const ScriptCommand* c = between ? (next_ < commands_.size() ? &commands_[next_] : nullptr) : current_;
    if (c)
        Fail(*c, why);
    else
        done_ = true;
}

// The message goes out before Finish asks the application to quit. Callers must return after this
// without starting another phase or command.
void ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
    failed_ = true;
    const std::string line = "script line " + std::to_string(c.line) + ": " + c.source + ": " + why;
    GLog::Log(line);
    if (print_) print_(line);
    Finish();
}

// The check on done_ keeps Quit from being asked for twice.
void ScriptRunner::Finish() {
    if (done_) return;
    done_ = true;
    Application::Quit();
}

// In the switch, break means that the phase is over and commands may run in this same frame;
// return means that this frame's work is done.
void ScriptRunner::Step(float dt, std::vector<InputEvent>& out) {
    if (done_) return;
    switch (phase_) {
        case Phase::Starting:
            // The home screen first: the loader and the main scene's first frames.
            if (!UIManager::Instance()) return;
            // The delay starts to count only once the UIManager exists, so slow loading does not
            // use it up.
            left_ -= dt;
            if (left_ > 0) return;
            phase_ = Phase::Ready;
            break;
        // The finger lifts one Step after it went down, at the stored point, so the game has a
        // frame with the finger held and the release does not follow a button that has moved.
        case Phase::TapUp:
            out.push_back(InputEvent::Finger(InputEvent::Type::TouchUp, kFinger, finger_));
            phase_ = Phase::Settling;
            left_ = kSettleSeconds;
            return;
        case Phase::KeyUp:
            out.push_back(InputEvent::Key(current_->key, false));
            phase_ = Phase::Settling;
            left_ = kSettleSeconds;
            return;
        case Phase::Dragging: {
            dragTime_ += dt;
            // The finger's place comes from the time passed, not from the number of frames: 0.2
            // seconds into a drag of 0.5, t is 0.4. A drag of 0 seconds has t = 1 at once, which
            // also avoids dividing by zero.
            const float t = current_->seconds > 0 ? std::min(1.f, dragTime_ / current_->seconds) : 1.f;
            // The ends are worked out anew each frame, so a resize during the drag is followed.
            const Vector2 a = Fraction(current_->x1, current_->y1), b = Fraction(current_->x2, current_->y2);
            finger_ = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            if (t < 1.f) {
                out.push_back(InputEvent::Finger(InputEvent::Type::TouchMove, kFinger, finger_));
                return;
            }
            // The lift carries the end point itself, so no move is sent in the last frame.
            out.push_back(InputEvent::Finger(InputEvent::Type::TouchUp, kFinger, finger_));
            phase_ = Phase::Settling;
            left_ = kSettleSeconds;
            return;
        }
        case Phase::Settling:
        case Phase::Waiting:
            left_ -= dt;
            // Taking dt away again and again leaves rounding errors; without the small margin a
            // tiny remainder would cost one more frame.
            if (left_ > 1e-6f) return;
            phase_ = Phase::Ready;
            break;
        case Phase::Until: {
            std::string why;
            if (Tappable(current_->name, why)) {
                // As after a tap: a button just shown takes no press in its first quarter second.
                phase_ = Phase::Settling;
                left_ = kSettleSeconds;
                return;
            }
            // The time is checked after the look at the button, so one that becomes ready in the
            // last frame still counts, and "until NAME 0" gets one look. why holds the latest
            // reason and ends up in the message.
            left_ -= dt;
            if (left_ < -1e-6f) Fail(*current_, "not ready in time: " + why);
            return;
        }
        case Phase::Shooting:
            if (!shotDone_) return;  // the app saves after the frame is drawn
            // The requests stay set until the result is in, and are cleared before the next
            // command, which may be another shot or hash.
            pendingShot_.clear();
            pendingHash_ = false;
            phase_ = Phase::Ready;
            if (!shotOk_) {
                Fail(*current_, "the frame could not be saved");
                return;
            }
            break;
        case Phase::Ready:
            break;
    }
    Run(out);
}

// Commands that finish at once, such as list or text, run one after another in a single frame; the
// loop stops at the first that needs more frames or fails.
void ScriptRunner::Run(std::vector<InputEvent>& out) {
    while (!done_ && phase_ == Phase::Ready) {
        if (next_ >= commands_.size()) {
            Finish();
            return;
        }
        // current_ points into commands_ and is used by later Steps, so the vector must not change
        // while the script runs.
        current_ = &commands_[next_++];
        if (!Execute(*current_, out)) return;
    }
}

// Returns true when the command is complete and the next may run in the same frame. False means
// that it has set a phase for later Steps or has failed.
bool ScriptRunner::Execute(const ScriptCommand& c, std::vector<InputEvent>& out) {
    switch (c.kind) {
        case Kind::Tap:
            return Tap(c, out);
        case Kind::Drag:
            // Only the press is sent here; the moves start with the next Step, whose dt is the
            // first to count toward the drag.
            finger_ = Fraction(c.x1, c.y1);
            dragTime_ = 0;
            out.push_back(InputEvent::Finger(InputEvent::Type::TouchDown, kFinger, finger_));
            phase_ = Phase::Dragging;
            return false;
        case Kind::Key:
            out.push_back(InputEvent::Key(c.key, true));
            phase_ = Phase::KeyUp;
            return false;
        case Kind::Wait:
            if (c.seconds <= 0) return true;
            phase_ = Phase::Waiting;
            left_ = c.seconds;
            return false;
        case Kind::List:
            List();
            return true;
        case Kind::Text: {
            std::string text;
            if (!ReadLabel(c, text)) return false;
            if (print_) print_(text);
            if (check_) check_("text", c.name, text);
            return true;
        }
        case Kind::Expect: {
            std::string text;
            if (!ReadLabel(c, text)) return false;
            // The text found is handed on before it is compared, so check_ receives it for a
            // failed expect as well. The comparison is exact, with case and spaces counting.
            if (check_) check_("text", c.name, text);
            if (text != c.text) {
                Fail(c, "the label shows \"" + text + "\"");
                return false;
            }
            return true;
        }
        case Kind::Record:
            return Record(c);
        case Kind::Shot:
        case Kind::Hash:
            if (c.kind == Kind::Shot)
                pendingShot_ = c.text;
            else
                pendingHash_ = true;
            // Forgets the previous result, or Step would take it as the answer to this request.
            shotDone_ = false;
            phase_ = Phase::Shooting;
            return false;
        case Kind::Until:
            phase_ = Phase::Until;
            left_ = c.seconds;
            return false;
    }
    return true;
}

// Finds the one button that a tap on this name would press, or returns null and says in why what
// stands in the way. It sends no input, so until can call it every frame.
GameObject* ScriptRunner::Tappable(const std::string& name, std::string& why) const {
    const std::vector<Button*> candidates = Resolve<Button>(name);
    if (candidates.empty()) {
        why = "no active button is named \"" + name + "\" or lies under an object so named";
        return nullptr;
    }
    // A finger reaches only what is on top at the button's centre: of several buttons of one name, the
    // one a popup does not cover.
    std::vector<Button*> reachable;
    std::string coveredBy;
    for (Button* b : candidates) {
        // The button counts when the press target of what lies at its centre is the button itself,
        // so an icon or label drawn on top of it as its child does not block it. With no UI system
        // to ask, every candidate counts as reachable.
        GameObject* hit = ui_ ? ui_->Raycast(ScreenPoint(b->gameObject())) : nullptr;
        if (!ui_ || PressTarget(hit) == b)
            reachable.push_back(b);
        else if (coveredBy.empty())
            coveredBy = hit ? PathOf(*hit) : "nothing (it is off the screen or clipped)";
    }
    if (reachable.size() > 1) {
        why = "several buttons match: " + Names(reachable);
        return nullptr;
    }
    // coveredBy keeps the first obstacle only, which is enough because it is named only when there
    // was a single candidate.
    if (reachable.empty()) {
        if (candidates.size() > 1)
            why = "several buttons match and none can be reached: " + Names(candidates);
        else
            why = PathOf(candidates.front()->gameObject()) + " cannot be reached: at its centre is " +
                  coveredBy;
        return nullptr;
    }
    Button* b = reachable.front();
    // Tested after the choice, so a disabled button that can be reached still makes a second
    // reachable one ambiguous instead of being passed over.
    if (!b->IsInteractable()) {
        why = PathOf(b->gameObject()) + " is not interactable";
        return nullptr;
    }
    return &b->gameObject();
}

// Sends only the press; the TapUp phase lifts the finger at the same point, and the settling time
// then passes before the next command.
bool ScriptRunner::Tap(const ScriptCommand& c, std::vector<InputEvent>& out) {
    std::string why;
    GameObject* button = Tappable(c.name, why);
    if (!button) {
        Fail(c, why);
        return false;
    }
    finger_ = ScreenPoint(*button);
    out.push_back(InputEvent::Finger(InputEvent::Type::TouchDown, kFinger, finger_));
    phase_ = Phase::TapUp;
    return false;
}

// Covered buttons are listed too, so "interactable" here does not yet mean that a tap would reach
// the button.
void ScriptRunner::List() {
    std::vector<Button*> buttons;
    ActiveComponents(buttons);
    for (Button* b : buttons)
        if (print_) print_(PathOf(b->gameObject()) + (b->IsInteractable() ? " interactable" : " disabled"));
}

// Several matches are an error and not a choice of the first, so a script cannot read the wrong
// label unnoticed. text is written only on success and why only on failure.
bool ScriptRunner::LabelText(const std::string& name, std::string& text, std::string& why) {
    const std::vector<Text*> labels = Resolve<Text>(name);
    if (labels.empty()) {
        why = "no active label is named \"" + name + "\" or lies under an object so named";
        return false;
    }
    if (labels.size() > 1) {
        why = "several labels match: " + Names(labels);
        return false;
    }
    text = labels.front()->text();
    return true;
}

// On false the script has already failed, so the caller only has to return.
bool ScriptRunner::ReadLabel(const ScriptCommand& c, std::string& text) {
    std::string why;
    if (LabelText(c.name, text, why)) return true;
    Fail(c, why);
    return false;
}

// Works on the record held in memory, not on a saved file, and gives nothing when the scene has no
// UserData.
std::optional<std::string> ScriptRunner::RecordJson() {
    auto* user = FindObjectOfType<UserData>(true);
    if (!user) return std::nullopt;
    // Judged as the save tool judges a file, so the line has the same keys as its dump.
    return SaveImageJson::ToJson(SaveCheck::Judge(user->SaveDataToBytes(), TableDataMgr::_DatObject));
}

bool ScriptRunner::Record(const ScriptCommand& c) {
    const std::optional<std::string> json = RecordJson();
    if (!json) {
        Fail(c, "there is no player record");
        return false;
    }
    if (print_) print_(*json);
    // Gets the same string that was printed, with an empty name because a record belongs to no
    // scene object.
    if (check_) check_("record", "", *json);
    return true;
}
