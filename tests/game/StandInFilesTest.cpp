// The desktop stand-ins' files when something else sits under their names: a pipe never holds the game
// (each call that reads or writes one ends at once), and a file that cannot be read is kept aside, never
// overwritten. The analytics lines rotate like the log.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "DataFixture.h"
#include "game/services/desktop/AnalyticsLog.h"
#include "game/services/desktop/CloudStore.h"
#include "tests/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using skorbittest::ExitOfChild;

std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class StandInFilesTest : public DataFixture {
protected:
    fs::path Account() const { return fs::path(DataPath("cloud")) / "local"; }
    CloudStore Store() const { return CloudStore(DataPath("cloud")); }
};

TEST_F(StandInFilesTest, APipeUnderAnyFileNameEndsTheCallAtOnce) {
    fs::create_directories(Account());
    const CloudStore store = Store();
    struct Case {
        fs::path file;
        std::function<void()> call;
    };
    const Case cases[] = {
        {Account() / "achievements.json", [&] { store.Achievements("local"); }},
        {Account() / "achievements.json",
         [&] {
             std::string error;
             store.ReportProgress("local", "a", 100.0, error);
         }},
        {Account() / "leaderboard.json", [&] { store.Scores("board"); }},
        {Account() / "leaderboard.json",
         [&] {
             std::string error;
             store.ReportScore("local", "board", 5, error);
         }},
        {Account() / "game_data",
         [&] {
             CloudStore::Bytes bytes;
             std::string error;
             if (store.ReadSavedGame("local", "game_data", bytes, error)) ::_exit(3);
         }},
        {DataPath(AnalyticsLog::kFileName),
         [] {
             AnalyticsLog::Append({{"event", "x"}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        fs::remove_all(c.file.string() + ".broken");
        fs::remove_all(c.file);
        ASSERT_EQ(::mkfifo(c.file.c_str(), 0600), 0);
        EXPECT_EQ(ExitOfChild(c.call), 0);
    }
}

// A well-formed file over the size limit (a long-played account) is kept aside whole, never cut to
// the one report that came after it; so is one that cannot be read at all.
TEST_F(StandInFilesTest, AFileThatCannotBeReadIsKeptAsideNotOverwritten) {
    std::string big = "{\"achievements\":{";
    for (int i = 0; big.size() <= CloudStore::kMaxJsonBytes; ++i)
        big += (i ? ",\"" : "\"") + std::to_string(i) + "\":{\"progress\":100.0,\"unlocked\":true}";
    big += "}}";
    fs::create_directories(Account());
    std::ofstream(Account() / "achievements.json", std::ios::binary) << big;
    fs::create_directories(Account() / "leaderboard.json" / "inside");  // a folder where the file should be
    const CloudStore store = Store();
    std::string error;
    ASSERT_TRUE(store.ReportProgress("local", "a", 100.0, error)) << error;
    ASSERT_TRUE(store.ReportScore("local", "board", 7, error)) << error;
    EXPECT_EQ(Text(Account() / "achievements.json.broken"), big);
    EXPECT_TRUE(fs::exists(Account() / "leaderboard.json.broken" / "inside"));
    EXPECT_EQ(store.Achievements("local").size(), 1u);
    EXPECT_EQ(store.BestScore("local", "board"), 7);
    EXPECT_TRUE(log.Contains("larger than"));

    // When it cannot even be moved aside, nothing is written over it.
    fs::remove(Account() / "achievements.json");
    fs::remove(Account() / "achievements.json.broken");
    fs::create_directories(Account() / "achievements.json" / "inside");
    fs::create_directories(Account() / "achievements.json.broken" / "full");
    EXPECT_FALSE(store.ReportProgress("local", "b", 100.0, error));
    EXPECT_TRUE(fs::exists(Account() / "achievements.json" / "inside"));
}

TEST_F(StandInFilesTest, AnalyticsLinesRotateLikeTheLog) {
    const std::string path = DataPath(AnalyticsLog::kFileName);
    std::ofstream(path, std::ios::binary) << std::string(AnalyticsLog::kMaxBytes - 10, 'x') << "\n";
    AnalyticsLog::Append({{"event", "first"}});   // still fits: the file passes its limit
    AnalyticsLog::Append({{"event", "second"}});  // a new file begins
    EXPECT_NE(Text(path + ".1").find("\"first\""), std::string::npos);
    EXPECT_EQ(Text(path).find("\"first\""), std::string::npos);
    EXPECT_NE(Text(path).find("\"second\""), std::string::npos);
    EXPECT_LT(fs::file_size(path), 200u);
}

}  // namespace
