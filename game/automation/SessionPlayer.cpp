/*
 * Replays a parsed session by standing between the game and the real platform, and stops at the
 * first difference from what was recorded. For a frame, Step picks the run and its step, Poll
 * delivers the recorded events, the game then runs, and AfterFrame compares what happened with
 * that frame's lines; Finish handles the rest once the frames are over. Answers and device calls
 * are ticked off in matched_ while the frame runs, and game logs pile up in logged_. RunLines
 * later walks the same lines in file order, moving line_ forward, so it must come after the
 * frame's work.
 */
#include "game/automation/SessionPlayer.h"

#include "engine/core/Debug.h"
#include "engine/platform/Ticks.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/PointerScroll.h"
#include "game/automation/ScriptRunner.h"
#include "game/automation/SessionChecks.h"
#include "game/services/desktop/ServiceQueue.h"

using namespace engine;
using session::Event;
using session::Line;

// matched_ holds one flag for each recorded line. dataPath_ is filled before the sink is added,
// because the sink reads it for each line it keeps.
SessionPlayer::SessionPlayer(Platform& inner, const session::Session& session)
    : ForwardingPlatform(inner),
      s_(session),
      mainThread_(std::this_thread::get_id()),
      clock_(session.header.clock),
      screen_(session.header.screen),
      matched_(session.lines.size(), false) {
    dataPath_ = inner_.persistentDataPath();
    sink_ = Debug::AddSink([this](LogLevel level, std::string_view text) {
        // Only the main thread's lines count: logged_ has no lock here, and lines from other
        // threads have no fixed place among the frames.
        if (std::this_thread::get_id() != mainThread_ || !session::IsGameLine(text)) return;
        const char l = level == LogLevel::Error ? 'e' : level == LogLevel::Warning ? 'w' : 'i';
        // Stored in the form RunLines builds from a recorded line: "l 40 i Set Language : English"
        // is compared as "i Set Language : English".
        logged_.push_back(std::string(1, l) + " " + session::WithoutDataPath(text, dataPath_));
    });
}

SessionPlayer::~SessionPlayer() {
    // The sink holds `this`, so it must not outlive the player.
    if (sink_) Debug::RemoveSink(sink_);
}

void SessionPlayer::Fail(std::string what) {
    // The first failure wins; later ones are usually only its consequences.
    if (!failure_.empty()) return;
    // A recording without its end was cut inside its last frame (a crash, a kill, the size limit):
    // what that frame did after the cut is not in the file, so it cannot differ.
    if (!s_.end && frame_ >= s_.frames) return;
    failure_ = std::move(what);
    failedFrame_ = frame_;
}

// Text for failure messages: "o 41 share clipboard" reads "the device call share clipboard".
std::string SessionPlayer::Describe(const Line& l) const {
    switch (l.kind) {
        case Line::Kind::Answer:
            return "the stand-ins' answer #" + std::to_string(l.order) + " (" + l.what + ")";
        case Line::Kind::Outside:
            return "the device call " + l.what + " " + l.value;
        default:
            return l.value;
    }
}

void SessionPlayer::Attach(ServiceQueue& queue) {
    ServiceQueue::Tap tap;
    // Hands the queue the numbers of the answers recorded for the current frame and not yet
    // delivered, in file order. The search starts at line_, the first line RunLines has not
    // passed, and can stop at a later frame because lines are sorted by frame.
    tap.plan = [this](std::uint64_t, std::vector<std::uint64_t>& orders) {
        for (std::size_t i = line_; i < s_.lines.size() && s_.lines[i].frame <= frame_; ++i)
            if (s_.lines[i].frame == frame_ && s_.lines[i].kind == Line::Kind::Answer && !matched_[i])
                orders.push_back(s_.lines[i].order);
    };
    tap.delivered = [this](std::uint64_t order, const std::string& name) {
        for (std::size_t i = line_; i < s_.lines.size() && s_.lines[i].frame <= frame_; ++i) {
            const Line& l = s_.lines[i];
            if (l.frame != frame_ || l.kind != Line::Kind::Answer || l.order != order || matched_[i])
                continue;
            // Marked before the name is compared, so a wrong name is reported once and RunLines
            // does not also see the answer as absent. A "?" on either side matches any name.
            matched_[i] = true;
            if (l.what != name && l.what != "?" && name != "?")
                Fail("the stand-ins' answer #" + std::to_string(order) + " comes from " + name +
                     " where the recording has " + l.what);
            return;
        }
        // Also reached when the same number is delivered twice, since its line is already matched.
        Fail("the stand-ins' answer #" + std::to_string(order) + " (" + name +
             ") is not in the recording here");
    };
    tap.missing = [this](std::uint64_t order) {
        for (std::size_t i = line_; i < s_.lines.size() && s_.lines[i].frame <= frame_; ++i)
            if (s_.lines[i].kind == Line::Kind::Answer && s_.lines[i].order == order) {
                matched_[i] = true;
                Fail(Describe(s_.lines[i]) +
                     " came in this frame of the recording; the game never asked for it");
                return;
            }
    };
    queue.SetTap(std::move(tap));
}

bool SessionPlayer::Step(float& dt) {
    if (frame_ >= s_.frames || run_ > s_.runs.size()) return false;
    // inRun_ counts from 0 within a run, while frame_ counts from 1. With runs of 1 and 3 frames,
    // frame 1 has inRun_ 0, and frames 2, 3 and 4 have 0, 1 and 2; the next call needs a third
    // run.
    if (!current_ || inRun_ + 1 >= current_->count) {
        if (run_ >= s_.runs.size()) return false;
        current_ = &s_.runs[run_++];
        inRun_ = 0;
    } else {
        ++inRun_;
    }
    ++frame_;
    dt = current_->dt;
    return true;
}

void SessionPlayer::Poll(float realDt, InputState& input, PlatformNotices& notices) {
    // The window's own events keep it alive and are ignored, all but its close.
    PlatformNotices own;
    scratch_.BeginFrame();
    inner_.Poll(realDt, scratch_, own);
    for (int i = 0; i < own.count; ++i)
        if (own.items[static_cast<size_t>(i)] == PlatformNotices::Kind::Quit) closed_ = true;
    // Empties the scroll the real window has just gathered, so it cannot mix with the recorded
    // scroll added below.
    Vector2 at;
    float notches = 0;
    PointerScroll::Take(at, notches);

    // The clock advances by the step, then a recorded Clock event replaces it outright, so the
    // order matters.
    clock_ += Ticks::FromSeconds(realDt);
    // Only the first frame of a run carries events; without this test a run of 3 would deliver
    // them three times.
    if (!current_ || inRun_ != 0) return;
    for (std::uint32_t i = 0; i < current_->eventCount; ++i) {
        const Event& e = s_.events[current_->firstEvent + i];
        switch (e.kind) {
            case Event::Kind::Input:
                input.Apply(e.input);
                break;
            case Event::Kind::Notice:
                notices.Push(e.notice);
                break;
            case Event::Kind::Scroll:
                PointerScroll::Add(e.input.position, e.notches);
                break;
            case Event::Kind::Hide:
                suspended_ = true;
                break;
            case Event::Kind::Show:
                suspended_ = false;
                break;
            case Event::Kind::Clock:
                clock_ = e.ticks;
                break;
            case Event::Kind::ScreenChange:
                screen_ = e.screen;
                break;
        }
    }
}

// Finds the first unused line of this kind in the current frame and uses it up, so two equal calls
// in one frame need two recorded lines. An empty `what` matches any; null means the recording has
// none left.
const Line* SessionPlayer::Take(Line::Kind kind, std::string_view what) {
    for (std::size_t i = line_; i < s_.lines.size() && s_.lines[i].frame <= frame_; ++i) {
        const Line& l = s_.lines[i];
        if (l.frame == frame_ && l.kind == kind && !matched_[i] && (what.empty() || l.what == what)) {
            matched_[i] = true;
            return &l;
        }
    }
    return nullptr;
}

// The address is only compared, never passed on to the real platform.
void SessionPlayer::OpenURL(std::string_view url) {
    const Line* l = Take(Line::Kind::Outside, "url");
    if (!l)
        Fail("the game opened " + std::string(url) + "; the recording opened nothing here");
    else if (l->value != url)
        Fail("the game opened " + std::string(url) + " where the recording opened " + l->value);
}

// Nothing is really shared: the game gets the recorded outcome, so it carries on as it did then.
ShareOutcome SessionPlayer::Share(const ShareRequest&) {
    const Line* l = Take(Line::Kind::Outside, "share");
    ShareOutcome outcome = ShareOutcome::Unavailable;
    if (!l || !session::ShareOutcomeByName(l->value, outcome))
        Fail("the game shared; the recording did not share here");
    return outcome;
}

void SessionPlayer::Vibrate(int milliseconds) {
    const Line* l = Take(Line::Kind::Outside, "vibrate");
    if (!l || l->value != std::to_string(milliseconds))
        Fail("the game vibrated for " + std::to_string(milliseconds) + " ms; the recording " +
             (l ? "for " + l->value + " ms" : std::string("did not vibrate here")));
}

// Checks the lines of one frame in file order, starting at line_. On the last frame it may stop
// early and leave line_ and logged_ as they are, for Finish to resume with `finishing` set.
bool SessionPlayer::RunLines(std::uint64_t frame, bool finishing,
                             const std::function<std::optional<PixelImage>()>& readPixels,
                             const std::function<void()>& loopQuit) {
    const bool last = frame == s_.frames;
    for (; !failed() && line_ < s_.lines.size() && s_.lines[line_].frame == frame; ++line_) {
        const Line& l = s_.lines[line_];
        switch (l.kind) {
            case Line::Kind::Answer:
            case Line::Kind::Outside:
                // The game's calls and the queue's tap have already set the flag during the frame;
                // an unset one means the event never came.
                if (!matched_[line_])
                    Fail(Describe(l) + " came in this frame of the recording, not in the replay");
                break;
            case Line::Kind::Log: {
                // The last frame's lines end with what the game logs as it shuts down, after the frames.
                if (logged_.empty() && last && !finishing) return true;
                const std::string want = std::string(1, l.level) + " " + l.value;
                if (logged_.empty())
                    Fail("the game did not log \"" + want + "\"");
                else if (logged_.front() != want)
                    Fail("the game logged \"" + logged_.front() + "\" where the recording has \"" + want +
                         "\"");
                else
                    logged_.pop_front();
                break;
            }
            case Line::Kind::LoopQuit:
                // Called at its recorded place among the lines, after the checks written before
                // it.
                if (loopQuit) loopQuit();
                break;
            case Line::Kind::Check: {
                if (l.what == "record") {
                    const std::optional<std::string> json = ScriptRunner::RecordJson();
                    if (!json)
                        Fail("there is no player record to check");
                    else if (*json != l.value)
                        Fail("the record differs: " + session::Difference(*json, l.value));
                } else if (l.what == "text") {
                    std::string text, why;
                    if (!ScriptRunner::LabelText(l.name, text, why))
                        Fail("the label " + l.name + ": " + why);
                    else if (text != l.value)
                        Fail("the label " + l.name + " shows \"" + text + "\" where the recording has \"" +
                             l.value + "\"");
                } else if (l.what == "pixels" && comparePixels_ && readPixels) {
                    // When no image can be read, the check is passed over rather than failed.
                    if (const std::optional<PixelImage> image = readPixels()) {
                        const std::string hash = session::PixelsHash(*image);
                        if (hash != l.value)
                            Fail("the frame's pixels hash to " + hash + " where the recording has " +
                                 l.value);
                    }
                }
                break;
            }
        }
    }
    // Whatever is still in logged_ has no recorded line. On the last frame before finishing it is
    // kept, since its lines may be matched by Finish.
    if (!failed() && !logged_.empty() && !(last && !finishing))
        Fail("the game logged \"" + logged_.front() + "\", which the recording does not have here");
    return !failed();
}

bool SessionPlayer::AfterFrame(const std::function<std::optional<PixelImage>()>& readPixels,
                               const std::function<void()>& loopQuit) {
    if (failed()) return false;
    return RunLines(frame_, false, readPixels, loopQuit);
}

// To be called once the game has shut down and logged its last lines. Callbacks are empty here, so
// a pixel check left for this pass is skipped and a quit line does nothing.
bool SessionPlayer::Finish(const std::string& recordHash, const std::string& pixelsHash) {
    if (failed()) return false;
    if (!RunLines(frame_, true, {}, {})) return false;
    // A recording that was cut short has no final hashes to compare.
    if (!s_.end) return true;
    if (recordHash != s_.end->record) {
        Fail("the final dat.bin hashes to " + recordHash + " where the recording's hashed to " +
             s_.end->record);
        return false;
    }
    // An empty hash or "-" on the replay's side, or "-" in the recording, means there is no last
    // frame to compare, so only two real hashes can differ.
    if (comparePixels_ && !pixelsHash.empty() && pixelsHash != "-" && s_.end->pixels != "-" &&
        pixelsHash != s_.end->pixels) {
        Fail("the last frame's pixels hash to " + pixelsHash + " where the recording's hashed to " +
             s_.end->pixels);
        return false;
    }
    return true;
}
