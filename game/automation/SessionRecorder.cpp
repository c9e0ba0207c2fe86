/*
 * Turns a played session into a text recording while passing the platform's calls through to the
 * wrapped platform. Poll writes a frame's line before the game runs that frame; log lines,
 * answers, device calls and checks that follow are written by WriteLine under the number of frames
 * polled so far. Every recorded piece goes through Write, which holds the size limit and the
 * failure state. Start has to open the file first, since Write drops text while there is none, and
 * Finish writes the end line and closes it.
 */
#include "game/automation/SessionRecorder.h"

#include <cstdlib>

#include "engine/core/CoreServices.h"
#include "engine/core/Debug.h"
#include "engine/core/FileBytes.h"
#include "engine/platform/Ticks.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/PointerScroll.h"
#include "game/automation/ScriptRunner.h"
#include "game/automation/SessionChecks.h"
#include "game/automation/SessionFolder.h"
#include "game/services/desktop/AnalyticsLog.h"
#include "game/services/desktop/ServiceQueue.h"

using namespace engine;
using session::Event;
using session::Line;

SessionRecorder::SessionRecorder(Platform& inner)
    : ForwardingPlatform(inner), mainThread_(std::this_thread::get_id()) {
    clock_ = inner_.utcNowTicks();
    suspended_ = inner_.suspended();
    events_.reserve(64);
}

// Covers a recorder that was never finished: the file is closed without an end line. The sink
// captures this, so it must not outlive the recorder.
SessionRecorder::~SessionRecorder() {
    if (sink_) Debug::RemoveSink(sink_);
    if (file_) std::fclose(file_);
}

bool SessionRecorder::Start(const std::string& file, std::uint64_t maxBytes, session::Header header,
                            std::string& error) {
    dataPath_ = inner_.persistentDataPath();
    // The header and the clock handed to the game start from the same reading; a second reading
    // could differ.
    header.clock = clock_ = inner_.utcNowTicks();
    header.started = AnalyticsLog::IsoTime(clock_);
    header.language = session::LanguageName(inner_.systemLanguage());
    header.screen = screen_ = CurrentScreen();
    header.offline = inner_.internetReachability() == NetworkReachability::NotReachable;
    header.cpu = session::ThisCpu();
    std::vector<std::string> skipped;
    header.files = session::SnapshotDataFolder(dataPath_, skipped);
    file_ = std::fopen(file.c_str(), "wb");
    if (!file_) {
        error = "cannot write " + file;
        return false;
    }
    path_ = file;
    maxBytes_ = maxBytes;
    Write(session::FormatHeader(header));
    for (const std::string& s : skipped)
        Write("# " + session::Escape(s) +
              " is not in the recording (too large, or a name it cannot carry)\n");
    // Added after the header is written, so no log line can come before it. A failed open has
    // returned by now and leaves no sink behind.
    sink_ = Debug::AddSink([this](LogLevel level, std::string_view text) {
        OnLog(level == LogLevel::Error ? 'e' : level == LogLevel::Warning ? 'w' : 'i', text);
    });
    return !failed_;
}

void SessionRecorder::Attach(ServiceQueue& queue) {
    ServiceQueue::Tap tap;
    // The tap holds a bare this: the queue must not deliver through it once the recorder is gone.
    tap.delivered = [this](std::uint64_t order, const std::string& name) {
        Line l;
        l.kind = Line::Kind::Answer;
        l.order = order;
        l.what = name;
        WriteLine(std::move(l));
    };
    queue.SetTap(std::move(tap));
}

session::Screen SessionRecorder::CurrentScreen() const {
    return {inner_.screenWidth(), inner_.screenHeight(), inner_.dpi(), inner_.safeArea()};
}

void SessionRecorder::Write(const std::string& text) {
    if (!file_ || full_ || failed_) return;
    // A piece that does not fit is dropped whole, so the limit never cuts a line in half. The note
    // below is not counted, so the file can end slightly above maxBytes_.
    if (written_ + text.size() > maxBytes_) {
        // Bounded: the rest of the session goes unrecorded and the recording reads as cut short.
        full_ = true;
        const std::string note = "# the recording stops here: it reached its limit of " +
                                 std::to_string(maxBytes_ >> 20) + " MiB\n";
        std::fwrite(note.data(), 1, note.size(), file_);
        std::fflush(file_);
        return;
    }
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
        failed_ = true;
    written_ += text.size();
}

void SessionRecorder::WriteLine(Line line) {
    // frames_ goes up at the end of Poll: lines from before the first poll carry 0, those of the
    // first frame's run carry 1.
    line.frame = frames_;
    Write(session::FormatLine(line));
}

void SessionRecorder::OnInput(const InputEvent& e) {
    Event ev;
    ev.input = e;
    events_.push_back(ev);
}

void SessionRecorder::OnLog(char level, std::string_view text) {
    // Only the frame loop's thread: a worker's line (the analytics check's answer) comes at no fixed
    // point of the frames. The recording's own troubles are logged outside this sink.
    if (std::this_thread::get_id() != mainThread_ || !session::IsGameLine(text)) return;
    Line l;
    l.kind = Line::Kind::Log;
    l.level = level;
    l.value = session::WithoutDataPath(text, dataPath_);
    WriteLine(std::move(l));
}

void SessionRecorder::Poll(float realDt, InputState& input, PlatformNotices& notices) {
    // failed_ is already set, so if this warning comes back through the sink, Write drops it.
    if (failed_ && !failureLogged_) {
        failureLogged_ = true;
        Debug::LogWarning("[session] cannot write the recording " + path_ + " any further");
    }
    const bool wasSuspended = suspended_;
    events_.clear();
    CoreServices* core = CoreServices::Current();
    // Read before the inner poll, so that only a quit asked for during this poll becomes a notice;
    // one already pending is not added again.
    const bool quitting = core && core->quitPending();
    // Observed only during the inner poll, so events_ holds just what the platform delivered in
    // this frame.
    input.setObserver(this);
    inner_.Poll(realDt, input, notices);
    input.setObserver(nullptr);
    // A driver that ends the session (a script's last line) asks for the quit itself: to the game it
    // is the same as the platform's quit notice.
    if (core && core->quitPending() && !quitting) notices.Push(PlatformNotices::Kind::Quit);
    std::vector<Event> frame;
    frame.reserve(events_.size() + 4);
    if (const session::Screen now = CurrentScreen(); !(now == screen_)) {
        screen_ = now;
        Event e;
        e.kind = Event::Kind::ScreenChange;
        e.screen = now;
        frame.push_back(e);
    }
    // The clock follows the frames; a real clock that went its own way (a stall, time out of sight) is
    // followed with a jump.
    clock_ += Ticks::FromSeconds(realDt);
    const std::int64_t real = inner_.utcNowTicks();
    if (real - clock_ > kClockSlack || clock_ - real > kClockSlack) {
        clock_ = real;
        Event e;
        e.kind = Event::Kind::Clock;
        e.ticks = real;
        frame.push_back(e);
    }
    frame.insert(frame.end(), events_.begin(), events_.end());
    for (int i = 0; i < notices.count; ++i) {
        Event e;
        e.kind = Event::Kind::Notice;
        e.notice = notices.items[static_cast<size_t>(i)];
        frame.push_back(e);
    }
    Vector2 at;
    float notches = 0;
    // Take removes the pending wheel turn, so it is put back for the game to use.
    if (PointerScroll::Take(at, notches)) {
        PointerScroll::Add(at, notches);
        Event e;
        e.kind = Event::Kind::Scroll;
        e.input.position = at;
        e.notches = notches;
        frame.push_back(e);
    }
    if (inner_.suspended() != suspended_) {
        suspended_ = inner_.suspended();
        Event e;
        e.kind = suspended_ ? Event::Kind::Hide : Event::Kind::Show;
        frame.push_back(e);
    }
    // The line gets the state from before the poll, since suspended_ may just have changed.
    Write(session::FormatFrame(realDt, wasSuspended, lastDt_, frame));
    // Stays empty until a first frame that began in sight, and keeps its value through suspended
    // ones.
    if (!wasSuspended) lastDt_ = realDt;
    ++frames_;
}

void SessionRecorder::WriteOutside(std::string what, std::string value) {
    Line l;
    l.kind = Line::Kind::Outside;
    l.what = std::move(what);
    l.value = std::move(value);
    WriteLine(std::move(l));
}

void SessionRecorder::OpenURL(std::string_view url) {
    // Written before the call, so the line is in the file even if the call never returns. Share
    // has to write afterwards, because it records the outcome.
    WriteOutside("url", std::string(url));
    inner_.OpenURL(url);
}

ShareOutcome SessionRecorder::Share(const ShareRequest& request) {
    const ShareOutcome outcome = inner_.Share(request);
    WriteOutside("share", session::ShareOutcomeName(outcome));
    return outcome;
}

void SessionRecorder::Vibrate(int milliseconds) {
    WriteOutside("vibrate", std::to_string(milliseconds));
    inner_.Vibrate(milliseconds);
}

void SessionRecorder::Check(const std::string& kind, const std::string& name, const std::string& value) {
    Line l;
    l.kind = Line::Kind::Check;
    l.what = kind;
    l.name = name;
    l.value = value;
    // A record of the wildest size is checked by its hash alone (the end line has it too).
    if (kind == "record" && value.size() > session::kMaxLineBytes / 2) return;
    WriteLine(std::move(l));
}

void SessionRecorder::AfterFrame(const std::function<std::optional<PixelImage>()>& readPixels) {
    // Zero or less turns the periodic checks off and also keeps the remainder from dividing by
    // zero. frames_ already counts the frame just run, so with 600 the first check follows the
    // 600th frame.
    if (!file_ || checkEvery_ <= 0 || frames_ % static_cast<std::uint64_t>(checkEvery_) != 0) return;
    if (const std::optional<std::string> json = ScriptRunner::RecordJson()) Check("record", "", *json);
    if (!readPixels) return;
    if (const std::optional<PixelImage> image = readPixels())
        Check("pixels", "", session::PixelsHash(*image));
}

void SessionRecorder::LoopQuit() {
    Line l;
    l.kind = Line::Kind::LoopQuit;
    WriteLine(std::move(l));
}

void SessionRecorder::Finish(const std::string& pixelsHash) {
    if (sink_) Debug::RemoveSink(sink_);
    sink_ = 0;
    // Makes a second call, or one without a successful open, do nothing.
    if (!file_) return;
    session::End end;
    end.frames = frames_;
    const FileBytes::Result r = FileBytes::Read(dataPath_ + "/dat.bin", session::kMaxDataFileBytes);
    end.record =
        r.ok()
            ? session::Hash(std::string_view(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size()))
            : "none";
    end.pixels = pixelsHash.empty() ? "-" : pixelsHash;
    // Goes through Write like the rest, so a recording that is full or failed gets no end line.
    Write(session::FormatEnd(end));
    std::fclose(file_);
    file_ = nullptr;
    if (failed_) Debug::LogWarning("[session] the recording " + path_ + " could not be written whole");
}
