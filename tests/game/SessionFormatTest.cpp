// The session recording's text: what a writer writes reads back the same, a recording cut short reads
// as far as it goes, and anything else is refused with its line and the reason.
#include <gtest/gtest.h>

#include <string>

#include "game/automation/SessionFormat.h"

using engine::InputEvent;
using session::Event;
using session::Line;

namespace {

// Leaves kind at its default, the one that marks an event as player input.
Event Input(InputEvent e) {
    Event ev;
    ev.input = e;
    return ev;
}

// For the events that are not plain input. The caller then fills the field its kind uses, such as
// ticks for Clock or notice for Notice; Hide needs nothing more.
Event Of(Event::Kind kind) {
    Event ev;
    ev.kind = kind;
    return ev;
}

// The smallest header the parser accepts: the game version is set and the rest keeps its defaults.
// A header without a game version is refused, as a case below shows.
std::string Header() {
    session::Header h;
    h.game = "0.1.0";
    return session::FormatHeader(h);
}

// Builds one recording of five frames that uses each piece of the format, then checks field by
// field what Parse returns.
TEST(SessionFormat, WhatIsWrittenReadsBackTheSame) {
    session::Header h;
    h.game = "0.1.0";
    h.seed = 7;
    h.clock = 638396640000000000;
    h.language = "ko";
    h.screen = {1080, 2340, 440, {0, 90, 1080, 2160}};
    h.offline = true;
    h.options = {{"ads", "slow"}, {"account", "none"}};
    h.renderer = "software";
    // The bytes include a NUL and 0xff, so the length is given by hand. They travel as hex inside
    // the header's JSON, which keeps them on one line.
    h.files = {{"dat.bin", std::string("\x02\x00\xff", 3)}, {"cloud/local/game_data", "x"}};

    std::vector<Event> first{Input(InputEvent::Finger(InputEvent::Type::TouchDown, 9, {270.25f, 480})),
                             Input(InputEvent::Key(engine::KeyCode::Escape, true)),
                             Input(InputEvent::Mouse(InputEvent::Type::MouseUp, 2, {1, 2})),
                             Input(InputEvent::Mouse(InputEvent::Type::MouseMove, 0, {-3, 4.5f}))};
    // A wheel event is split over two places: the pointer's position sits in input, the amount
    // turned in notches on the event itself.
    Event wheel = Of(Event::Kind::Scroll);
    wheel.input.position = {10, 20};
    wheel.notches = -1.5f;
    Event clock = Of(Event::Kind::Clock);
    clock.ticks = 638396640100000000;
    Event notice = Of(Event::Kind::Notice);
    notice.notice = engine::PlatformNotices::Kind::Resume;
    Event screen = Of(Event::Kind::ScreenChange);
    screen.screen = {540, 960, 96, {0, 0, 540, 960}};
    // The order here is the order expected back: these five become events 4 to 8, after the four
    // of the first frame.
    std::vector<Event> second{screen, clock, wheel, notice, Of(Event::Kind::Hide)};

    Line log;
    log.kind = Line::Kind::Log;
    // A line's frame is the number of frames written before it. This one follows the first frame,
    // so it is 1; the label and the share follow the second and carry 2. Parse refuses a line
    // whose number does not fit its place.
    log.frame = 1;
    log.level = 'w';
    // The newline, the backslash and the trailing space each need escaping, or the value would
    // break the line or lose its end.
    log.value = "FilePath : $DATA/dat.bin\n\t\\ 끝 ";
    Line answer;
    answer.kind = Line::Kind::Answer;
    answer.frame = 1;
    answer.order = 12;
    answer.what = "DesktopAdsSdk::Load";
    Line label;
    label.kind = Line::Kind::Check;
    label.frame = 2;
    label.what = "text";
    label.name = "Top Bar/Gold";
    label.value = "1,200";
    Line share;
    share.kind = Line::Kind::Outside;
    share.frame = 2;
    share.what = "share";
    share.value = "clipboard";

    // 1/60 has no exact float value, so the text must carry enough digits to give back the very
    // same float. The run's step is therefore compared with EXPECT_EQ below, not with a tolerance.
    const float dt = 1.f / 60;
    // FormatFrame's third argument is the step of the frame before, nullopt for the first. The
    // fifth frame repeats 0.05 and has no events, so its line is a lone dot. The fourth follows a
    // frame of 1/60 and has to write 0.05 out.
    std::string text =
        session::FormatHeader(h) + session::FormatFrame(dt, false, std::nullopt, first) +
        session::FormatLine(log) + session::FormatLine(answer) + session::FormatFrame(dt, false, dt, second) +
        session::FormatLine(label) + session::FormatLine(share) + session::FormatFrame(dt, true, dt, {}) +
        session::FormatFrame(0.05f, false, dt, {}) + session::FormatFrame(0.05f, false, 0.05f, {}) +
        session::FormatEnd({5, "0123456789abcdef", "-"});
    EXPECT_NE(text.find("\n.\n"), std::string::npos) << "a repeated step is written as '.':\n" << text;

    const session::ParseResult r = session::Parse(text);
    ASSERT_TRUE(r.ok()) << r.errorLine << ": " << r.error << "\n" << text;
    const session::Session& s = r.session;
    EXPECT_EQ(s.header.game, "0.1.0");
    EXPECT_EQ(s.header.seed, 7u);
    EXPECT_EQ(s.header.clock, h.clock);
    EXPECT_EQ(s.header.deviceLanguage, engine::SystemLanguage::Korean);
    EXPECT_EQ(s.header.screen, h.screen);
    EXPECT_TRUE(s.header.offline);
    ASSERT_NE(s.header.option("ads"), nullptr);
    EXPECT_EQ(*s.header.option("ads"), "slow");
    ASSERT_EQ(s.header.files.size(), 2u);
    // Files are matched by path, so the test does not depend on the order in which the header
    // lists them.
    for (const session::DataFile& f : s.header.files)
        EXPECT_EQ(f.bytes, f.path == "dat.bin" ? h.files[0].bytes : h.files[1].bytes) << f.path;

    EXPECT_EQ(s.frames, 5u);
    // Events of all frames lie in one flat list, 4 + 5 = 9 here.
    ASSERT_EQ(s.events.size(), first.size() + second.size());
    EXPECT_EQ(s.events[0].input.type, InputEvent::Type::TouchDown);
    EXPECT_EQ(s.events[0].input.id, 9);
    EXPECT_FLOAT_EQ(s.events[0].input.position.x, 270.25f);
    EXPECT_EQ(s.events[1].input.key, engine::KeyCode::Escape);
    EXPECT_EQ(s.events[2].input.id, 2);
    EXPECT_FLOAT_EQ(s.events[3].input.position.x, -3.f);
    EXPECT_EQ(s.events[4].screen, screen.screen);
    EXPECT_EQ(s.events[5].ticks, clock.ticks);
    EXPECT_FLOAT_EQ(s.events[6].notches, -1.5f);
    EXPECT_EQ(s.events[7].notice, engine::PlatformNotices::Kind::Resume);
    EXPECT_EQ(s.events[8].kind, Event::Kind::Hide);

    // The two steps of 0.05 s without input are one run of two frames.
    ASSERT_EQ(s.runs.size(), 4u);
    EXPECT_EQ(s.runs[0].dt, dt) << "the step reads back exactly";
    EXPECT_TRUE(s.runs[2].suspended);
    EXPECT_EQ(s.runs[3].count, 2u);

    ASSERT_EQ(s.lines.size(), 4u);
    EXPECT_EQ(s.lines[0].value, log.value);
    EXPECT_EQ(s.lines[0].level, 'w');
    EXPECT_EQ(s.lines[1].order, 12u);
    EXPECT_EQ(s.lines[1].what, answer.what);
    EXPECT_EQ(s.lines[2].name, "Top Bar/Gold") << "a space in the name is written escaped";
    EXPECT_EQ(s.lines[2].value, "1,200");
    EXPECT_EQ(s.lines[3].value, "clipboard");
    ASSERT_TRUE(s.end);
    EXPECT_EQ(s.end->frames, 5u);
    EXPECT_EQ(s.end->record, "0123456789abcdef");
}

// The text holds a step, a repeat, a log line for frame 2, a repeat with a touch, and a last dot
// without a newline. That dot alone would be a valid frame, but a line counts only once its
// newline is there, which leaves three.
TEST(SessionFormat, ARecordingCutShortReadsAsFarAsItsLastWholeLine) {
    const std::string text = Header() + "0.016666668\n.\nl 2 i a line\n. td0:1,2\n.";
    const session::ParseResult r = session::Parse(text);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.session.frames, 3u) << "the half-written last frame is left out";
    EXPECT_FALSE(r.session.end) << "no end line: the session crashed, was killed or hit the size limit";
}

// The samples cover control bytes, a backslash, a NUL, a trailing space and UTF-8 text. None is
// empty, because back() needs at least one character.
TEST(SessionFormat, EscapesKeepEveryByteOnOneLine) {
    for (const std::string& text :
         {std::string("plain"), std::string("a\nb\r\tc\\d"), std::string("\x01\x7f", 2),
          std::string("ends in a space "), std::string("\0", 1), std::string("한글")}) {
        const std::string escaped = session::Escape(text);
        EXPECT_EQ(escaped.find('\n'), std::string::npos);
        EXPECT_NE(escaped.back(), ' ');
        std::string back;
        ASSERT_TRUE(session::Unescape(escaped, back)) << escaped;
        EXPECT_EQ(back, text);
    }
    std::string out;
    // In turn: a backslash with nothing after it, an unknown letter, a hex escape one digit short,
    // and one whose digits are not hex.
    for (const char* broken : {"a\\", "\\q", "\\x4", "\\xzz"})
        EXPECT_FALSE(session::Unescape(broken, out)) << broken;
}

struct Bad {
    std::string text;
    int line;
    const char* why;  // a part of the message
};

class SessionFormatRefuses : public ::testing::TestWithParam<Bad> {};

// Unlike a cut recording, a broken one loses its good part as well: in the "l 5 i late" case the
// first frame is fine, yet frames is 0.
TEST_P(SessionFormatRefuses, NamesTheLineAndTheReason) {
    const Bad& b = GetParam();
    const session::ParseResult r = session::Parse(b.text);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.errorLine, b.line) << r.error;
    EXPECT_NE(r.error.find(b.why), std::string::npos) << r.error;
    EXPECT_EQ(r.session.frames, 0u) << "nothing of a broken recording is kept";
}

const std::string kGoodHeader = Header();

INSTANTIATE_TEST_SUITE_P(
    Recordings, SessionFormatRefuses,
    ::testing::Values(
        Bad{"", 1, "before its header"}, Bad{"\x89PNG\r\n\x1a\n", 1, "not a session recording"},
        Bad{"skorbit-session 2\nh {}\n", 1, "format 2"}, Bad{"skorbit-session 1\n", 2, "before its header"},
        Bad{"skorbit-session 1\nh {\"game\":", 2, "inside its header"},
        Bad{"skorbit-session 1\nh [1,2]\n", 2, "not a JSON object"},
        Bad{"skorbit-session 1\nh {\"language\":\"en\"}\n", 2, "no game version"},
        Bad{"skorbit-session 1\nh "
            "{\"game\":\"1\",\"language\":\"fr\",\"clock\":0,\"screen\":\"1,1,1,0,0,1,1\"}\n",
            2, "language"},
        Bad{"skorbit-session 1\nh "
            "{\"game\":\"1\",\"language\":\"en\",\"clock\":-5,\"screen\":\"1,1,1,0,0,1,1\"}\n",
            2, "clock"},
        Bad{"skorbit-session 1\nh "
            "{\"game\":\"1\",\"language\":\"en\",\"clock\":99999999999999999999,\"screen\":"
            "\"1,1,1,0,0,1,1\"}\n",
            2, "clock"},
        Bad{"skorbit-session 1\nh "
            "{\"game\":\"1\",\"language\":\"en\",\"clock\":0,\"screen\":\"0,1,1,0,0,1,1\"}\n",
            2, "screen"},
        Bad{"skorbit-session 1\nh "
            "{\"game\":\"1\",\"language\":\"en\",\"clock\":0,\"screen\":\"9,9,9,0,0,9,9\","
            "\"files\":{\"../../etc/passwd\":\"00\"}}\n",
            2, "outside the data folder"},
        Bad{"skorbit-session 1\nh "
            "{\"game\":\"1\",\"language\":\"en\",\"clock\":0,\"screen\":\"9,9,9,0,0,9,9\","
            "\"files\":{\"dat.bin\":\"0g\"}}\n",
            2, "not in hex"},
        Bad{kGoodHeader + "0.016 xx:1\n", 3, "unknown event \"xx:1\""},
        Bad{kGoodHeader + "0.016 warp\n", 3, "unknown event"},
        Bad{kGoodHeader + "0.016 kd:Enter\n", 3, "unknown key"},
        Bad{kGoodHeader + "0.016 td999:1,2\n", 3, "a finger is 0 to"},
        Bad{kGoodHeader + "0.016 td0:1e30,2\n", 3, "a position"},
        Bad{kGoodHeader + "0.016 td0:nan,2\n", 3, "a position"}, Bad{kGoodHeader + "0.016 @-1\n", 3, "clock"},
        Bad{kGoodHeader + "1e30\n", 3, "step"}, Bad{kGoodHeader + "9e9999\n", 3, "step"},
        Bad{kGoodHeader + ".\n", 3, "there is none"}, Bad{kGoodHeader + "0.016  td0:1,2\n", 3, "two spaces"},
        Bad{kGoodHeader + "0.016\nl 5 i late\n", 4, "belongs to frame 5"},
        Bad{kGoodHeader + "l 99999999999999999999999 i x\n", 3, "frame number"},
        Bad{kGoodHeader + "l 0 z what\n", 3, "level"}, Bad{kGoodHeader + "z 0\n", 3, "unknown line"},
        Bad{kGoodHeader + "l 0 i broken\\\n", 3, "escape"},
        Bad{kGoodHeader + "c 0 colour red\n", 3, "unknown check"},
        Bad{kGoodHeader + "c 0 pixels 123\n", 3, "16 hex digits"},
        Bad{kGoodHeader + "o 0 share maybe\n", 3, "outcome"},
        Bad{kGoodHeader + "o 0 launch x\n", 3, "unknown device call"},
        Bad{kGoodHeader + "a 0 1\n", 3, "name"},
        Bad{kGoodHeader + "0.016\ne 2 record=none pixels=-\n", 4, "counts 2 frames"},
        Bad{kGoodHeader + "e 0 record=none pixels=-\n0.016\n", 4, "nothing may follow"},
        Bad{kGoodHeader + std::string(session::kMaxLineBytes + 1, '#') + "\n", 3, "too long"}));

}  // namespace
