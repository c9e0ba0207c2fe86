// The recorder between the engine and its platform: what each poll delivered goes into the frame's line,
// the clock the game reads is the one written down, the game's own log lines are kept with their frame,
// and a recording stops growing at its limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Ticks.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "game/automation/SessionRecorder.h"

namespace fs = std::filesystem;
using engine::InputEvent;
using session::Event;

namespace {

// inner plays the device, and each test puts a recorder between it and the engine. The recording
// is written into the same data folder whose files it stores as its start.
class SessionRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("skorbit-recorder-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "cloud" / "local");
        // Holds a NUL byte, so the length 3 is given. The temporary stream closes at the end of
        // the statement, so the bytes are on disk before a recorder looks.
        std::ofstream(dir / "dat.bin", std::ios::binary) << std::string("\x02\x00\x01", 3);
        std::ofstream(dir / "cloud" / "local" / "game_data") << "cloud";
        std::ofstream(dir / "skorbit.log") << "only written to";
        inner.setDataFolder(dir.string());
        inner.clockFollowsTicks = true;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Reads in binary so that no byte is changed on the way. A failed parse is reported with the
    // full text but does not stop the test; the session then has no frames.
    session::Session Read() {
        std::ifstream in(dir / "s.rec", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        session::ParseResult r = session::Parse(text);
        EXPECT_TRUE(r.ok()) << r.errorLine << ": " << r.error << "\n" << text;
        return r.session;
    }

    fs::path dir;
    engine::HeadlessPlatform inner;
};

// Six ticks: a touch and a key, a clock jump, a minimise, a hidden frame, a restore, and a plain
// one. The events must come back in that order.
TEST_F(SessionRecorderTest, WritesWhatEachPollDeliveredAndTheClockTheGameRead) {
    SessionRecorder recorder(inner);
    std::string error;
    session::Header h;
    h.game = "test";
    ASSERT_TRUE(recorder.Start((dir / "s.rec").string(), 1 << 20, h, error)) << error;
    {
        // The engine gets the recorder as its platform while the test feeds inner. The block
        // destroys the engine before Finish closes the recording.
        engine::Engine engine(recorder);
        const float dt = 1.f / 60;
        inner.TouchDown(3, {10, 20});
        inner.PressKey(engine::KeyCode::Escape);
        engine.Tick(dt);
        const std::int64_t seen = engine::Application::utcNowTicks();
        // Moves the device's clock between two ticks. The game must keep reading the value taken
        // at the last poll, as that is the value a recording can hold.
        inner.advanceUtc(0.1);
        EXPECT_EQ(engine::Application::utcNowTicks(), seen) << "the clock stands still within a frame";
        engine::Debug::Log("Gold : 200");
        engine::Debug::Log("[app] a line of the app, not of the game");
        inner.advanceUtc(30);  // the device's clock jumps: the game follows it
        engine.Tick(dt);
        EXPECT_EQ(engine::Application::utcNowTicks(), inner.utcNowTicks());
        inner.SendMinimise();
        engine.Tick(dt);
        engine.Tick(dt);  // out of sight: nothing runs
        inner.SendRestore();
        engine.Tick(dt);
        engine.Tick(dt);
    }
    recorder.Finish("-");

    const session::Session s = Read();
    ASSERT_EQ(s.frames, 6u);
    EXPECT_EQ(s.header.game, "test");
    // The test left h.clock alone; Start filled it in from the device's clock.
    EXPECT_EQ(s.header.clock, engine::Ticks::FromDate(2024, 1, 1));
    std::vector<std::string> files;
    for (const session::DataFile& f : s.header.files) files.push_back(f.path + "=" + f.bytes);
    // 11 is the eight characters of "dat.bin=" plus the three bytes of the file. skorbit.log and
    // s.rec lie in the same folder and must be missing here.
    EXPECT_EQ(files, (std::vector<std::string>{"cloud/local/game_data=cloud",
                                               std::string("dat.bin=\x02\x00\x01", 11)}))
        << "the log and the recordings are not part of the start";

    ASSERT_GE(s.events.size(), 7u);
    EXPECT_EQ(s.events[0].input.type, InputEvent::Type::TouchDown);
    EXPECT_EQ(s.events[0].input.id, 3);
    EXPECT_EQ(s.events[1].input.key, engine::KeyCode::Escape);
    EXPECT_EQ(s.events[2].kind, Event::Kind::Clock);
    EXPECT_EQ(s.events[3].notice, engine::PlatformNotices::Kind::Pause);
    EXPECT_EQ(s.events[4].kind, Event::Kind::Hide);
    EXPECT_EQ(s.events[5].notice, engine::PlatformNotices::Kind::Resume);
    EXPECT_EQ(s.events[6].kind, Event::Kind::Show);
    int suspended = 0;
    // Equal frames may share one run, so the frames are summed by count instead of counting runs.
    for (const session::FrameRun& run : s.runs) suspended += run.suspended ? static_cast<int>(run.count) : 0;
    EXPECT_EQ(suspended, 2) << "the frame of the minimise's poll and the one after it";

    int logged = 0;
    for (const session::Line& l : s.lines)
        if (l.kind == session::Line::Kind::Log) {
            EXPECT_EQ(l.value, "Gold : 200");
            EXPECT_EQ(l.frame, 1u);
            ++logged;
        }
    EXPECT_EQ(logged, 1);
    ASSERT_TRUE(s.end);
    // The end line carries a hash of dat.bin, which nothing changed during the test.
    EXPECT_EQ(s.end->record, session::Hash(std::string("\x02\x00\x01", 3)));
}

TEST_F(SessionRecorderTest, StopsGrowingAtItsLimitAndReadsAsCutShort) {
    SessionRecorder recorder(inner);
    std::string error;
    session::Header h;
    h.game = "test";
    // Leaves 2,400 bytes beyond this header, and the data files that Start adds to it come out of
    // them too. 2,000 frame lines need at least two bytes each, 4,000 in all, so the limit is sure
    // to be reached.
    const std::uint64_t limit = session::FormatHeader(h).size() + 400 + 2 * 1000;
    ASSERT_TRUE(recorder.Start((dir / "s.rec").string(), limit, h, error)) << error;
    {
        engine::Engine engine(recorder);
        for (int i = 0; i < 2000; ++i) {
            // A new position each time gives every frame an event, so no frame can fold into the
            // one before and each costs bytes.
            inner.TouchMove(0, {static_cast<float>(i), 1});
            engine.Tick(1.f / 60);
        }
    }
    recorder.Finish("-");
    // The file may run a little over the limit, by at most 100 bytes.
    EXPECT_LE(fs::file_size(dir / "s.rec"), limit + 100);
    const session::Session s = Read();
    EXPECT_GT(s.frames, 100u);
    EXPECT_LT(s.frames, 2000u);
    // Finish writes no end line once the limit was hit, so the recording reads like one cut short,
    // and Read still accepts it.
    EXPECT_FALSE(s.end);
}

}  // namespace
