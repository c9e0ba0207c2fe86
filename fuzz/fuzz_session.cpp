// The session recording's reader (--replay) on any bytes: a recording either fails with a line and a
// reason, or reads into frames and lines that keep to the format's bounds and write back into a
// recording that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/automation/SessionFormat.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// The session written out again, frame by frame with each frame's lines after it.
std::string Write(const session::Session& s) {
    std::string out = session::FormatHeader(s.header);
    std::size_t line = 0;
    auto linesOf = [&](std::uint64_t frame) {
        for (; line < s.lines.size() && s.lines[line].frame == frame; ++line)
            out += session::FormatLine(s.lines[line]);
    };
    linesOf(0);
    std::uint64_t frame = 0;
    std::optional<float> previous;
    for (const session::FrameRun& run : s.runs) {
        for (std::uint32_t i = 0; i < run.count; ++i) {
            std::vector<session::Event> events;
            if (i == 0)
                events.assign(s.events.begin() + run.firstEvent,
                              s.events.begin() + run.firstEvent + run.eventCount);
            out += session::FormatFrame(run.dt, run.suspended, previous, events);
            if (!run.suspended) previous = run.dt;
            linesOf(++frame);
        }
    }
    if (s.end) out += session::FormatEnd(*s.end);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const session::ParseResult r = session::Parse(text);
    if (!r.ok()) {
        Check(r.errorLine > 0);  // a failure always says where
        return 0;
    }
    const session::Session& s = r.session;
    Check(s.frames <= session::kMaxFrames);
    std::uint64_t frames = 0;
    for (const session::FrameRun& run : s.runs) {
        Check(run.count > 0 &&
              run.firstEvent + static_cast<std::uint64_t>(run.eventCount) <= s.events.size());
        Check(run.dt >= 0 && run.dt <= 10);
        frames += run.count;
    }
    Check(frames == s.frames);
    std::uint64_t last = 0;
    for (const session::Line& l : s.lines) {
        Check(l.frame >= last && l.frame <= s.frames);
        last = l.frame;
    }
    if (s.end) Check(s.end->frames == s.frames);
    for (const session::DataFile& f : s.header.files) Check(session::SafeDataPath(f.path));

    const session::ParseResult again = session::Parse(Write(s));
    Check(again.ok());
    const session::Session& t = again.session;
    Check(t.frames == s.frames && t.events.size() == s.events.size() && t.lines.size() == s.lines.size());
    Check(t.header.files.size() == s.header.files.size() && t.header.clock == s.header.clock);
    for (std::size_t i = 0; i < s.lines.size(); ++i)
        Check(t.lines[i].value == s.lines[i].value && t.lines[i].name == s.lines[i].name &&
              t.lines[i].what == s.lines[i].what && t.lines[i].frame == s.lines[i].frame);
    for (std::size_t i = 0; i < s.events.size(); ++i)
        Check(t.events[i].kind == s.events[i].kind && t.events[i].input.type == s.events[i].input.type &&
              t.events[i].input.id == s.events[i].input.id && t.events[i].ticks == s.events[i].ticks);
    return 0;
}
