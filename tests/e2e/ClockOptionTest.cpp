// --clock through the real executable: the UTC time a headless run's clock starts at (a fixed date
// unless asked), "now" for the system clock, and a clear refusal of anything else. The analytics
// stand-in stamps the boot's app activation with the clock, so its first line shows where it started.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "Executable.h"

namespace fs = std::filesystem;

namespace {

class ClockOption : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ExecutableBuilt()) GTEST_SKIP() << "the skorbit executable is not built";
        dir = fs::temp_directory_path() / ("skorbit_clock_" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The time of the first analytics line of a short headless run with these options.
    std::string StartTime(const std::string& options) {
        fs::remove_all(dir);
        int status = -1;
        RunExecutable(
            "--headless --frames 200 --fixed-dt 0.016666667 --data-dir " + dir.string() + " " + options, "",
            status);
        EXPECT_EQ(status, 0) << options;
        std::ifstream in(dir / "analytics.jsonl");
        std::string line;
        std::getline(in, line);
        std::smatch m;
        if (!std::regex_search(line, m, std::regex(R"re("time":"([^"]+)")re")))
            return "<no time in: " + line + ">";
        return m[1];
    }

    fs::path dir;
};

TEST_F(ClockOption, AHeadlessRunsClockStartsAtAFixedDateOrTheOneAskedFor) {
    EXPECT_EQ(StartTime(""), "2024-01-01T00:00:00Z");
    EXPECT_EQ(StartTime("--clock 2027-01-01T12:00:00Z"), "2027-01-01T12:00:00Z");
    EXPECT_EQ(StartTime("--clock 2028-02-29T23:59:50Z").substr(0, 18), "2028-02-29T23:59:5") << "a leap day";

    const std::string now = StartTime("--clock now");
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::string year = std::to_string(static_cast<int>(std::chrono::year_month_day(today).year()));
    EXPECT_EQ(now.substr(0, 4), year) << now;
}

TEST_F(ClockOption, AnythingElseIsRefusedWithTheReason) {
    for (const char* bad :
         {"2027-02-29T00:00:00Z", "2027-01-01 12:00:00", "2027-01-01T12:00:00", "2027-13-01T00:00:00Z",
          "2027-01-01T24:00:00Z", "0000-01-01T00:00:00Z", "yesterday", "+2027-01-01T12:00:00Z"}) {
        SCOPED_TRACE(bad);
        const CommandOutcome out =
            RunCommand(ExecutableCommand() + " --headless --frames 1 --clock '" + bad + "'");
        EXPECT_EQ(out.status, 2);
        EXPECT_NE(out.output.find("--clock takes now or a UTC time such as 2027-01-01T12:00:00Z"),
                  std::string::npos)
            << out.output;
    }
    const CommandOutcome window =
        RunCommand(ExecutableCommand() + " --frames 1 --clock 2027-01-01T12:00:00Z");
    EXPECT_EQ(window.status, 2);
    EXPECT_NE(window.output.find("a window keeps the system clock"), std::string::npos) << window.output;
}

}  // namespace
