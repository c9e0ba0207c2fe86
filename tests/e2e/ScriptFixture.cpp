/*
 * Gives each test a private temporary folder, and runs the executable against the data folder
 * inside it. A test can put a save there with Seed before Run, and read back what the game wrote
 * with Saved or SavedAsRead afterwards. Both directions go through SaveImageCodec, so tests work
 * with SaveImage fields rather than bytes. The folder stays between several runs of one test, so a
 * later run finds the earlier one's save unless the test removes it.
 */
#include "ScriptFixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "Executable.h"
#include "engine/platform/Ticks.h"
#include "game/data/SaveImageCodec.h"

namespace fs = std::filesystem;

namespace {
// A file that cannot be opened gives an empty vector, because the stream iterator is at its end
// from the start.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

void ScriptFixture::SetUp() {
    // The skip returns from SetUp before dir is set, which is why TearDown checks for an empty
    // path.
    if (!ExecutableBuilt()) GTEST_SKIP() << "the skorbit executable is not built";
    // The process id keeps ctest's parallel runs apart; a parameterised name has a '/' in it.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        "skorbit_" + std::to_string(::getpid()) + "_" + test->test_suite_name() + "_" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
}

void ScriptFixture::TearDown() {
    // With an error code remove_all reports a failure there instead of throwing out of TearDown.
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
}

std::string ScriptFixture::Run(const std::string& script, const std::string& lang, int& status,
                               const std::string& extra) const {
    fs::create_directories(dir);  // a test may have cleared it between runs
    const fs::path file = dir / "script.txt";
    // The unnamed stream closes at the end of this statement, so the whole script is on disk
    // before the executable opens it.
    std::ofstream(file) << script;
    return RunExecutable("--headless --lang " + lang + " --data-dir " + data().string() + " --script " +
                             file.string() + (extra.empty() ? "" : " " + extra),
                         "", status);
}

SaveImage ScriptFixture::StarterSave() {
    SaveImage image;
    image.version = 2;
    image.mInstallTime = engine::Ticks::FromDate(2024, 1, 1);
    image.mSaveTime = image.mInstallTime;
    image.mLevel = 1;
    image.entries = {{2001, 1, 0, true, true, 0}, {1001, 1, 0, true, true, 0}};
    // The count is taken from the list, so the two agree at 2 here; a test that changes the
    // entries has to set it again.
    image.count = static_cast<std::int32_t>(image.entries.size());
    return image;
}

void ScriptFixture::Seed(const SaveImage& image) const {
    fs::create_directories(data());
    const std::vector<std::uint8_t> bytes = SaveImageCodec::Encode(image);
    std::ofstream(data() / "dat.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

SaveImage ScriptFixture::Saved() const {
    SaveImage image;
    // A failed check marks the test as failed but still returns the image, since ASSERT cannot be
    // used in a function that returns a value.
    EXPECT_EQ(SaveImageCodec::Decode(ReadBytes(data() / "dat.bin"), image).status,
              SaveReadResult::Status::Complete);
    return image;
}

SaveImage ScriptFixture::SavedAsRead() const {
    SaveImage image;
    SaveImageCodec::Decode(ReadBytes(data() / "dat.bin"), image);
    return image;
}
