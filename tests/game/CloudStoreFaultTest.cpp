// The desktop games services' JSON files when they are not what the store wrote: found by fuzzing
// (fuzz/fuzz_cloud_store.cpp, whose inputs are kept in fuzz/regressions/fuzz_cloud_store).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "game/services/desktop/CloudStore.h"

namespace fs = std::filesystem;

namespace {

class CloudStoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("skorbit_cloudfault_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "local");
    }
    void TearDown() override { fs::remove_all(root); }
    void Put(const std::string& file, const std::string& text) {
        std::ofstream(root / "local" / file, std::ios::binary) << text;
    }
    fs::path root;
    engine::LogCapture log{true};
};

// A pretty-printed rewrite grows with the square of the depth: 2000 levels gave 4 MB that the store
// could not read back (the progress just reported was lost), 30 000 levels gigabytes (out of memory).
TEST_F(CloudStoreFaultTest, DeeplyNestedFilesAreBrokenAndReportsStillLand) {
    const CloudStore store(root.string());
    for (int depth : {2000, 30000}) {
        SCOPED_TRACE(depth);
        const std::string nested =
            "{\"achievements\": {}, \"x\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
        Put("achievements.json", nested);
        Put("leaderboard.json", nested);
        EXPECT_TRUE(store.Achievements("local").empty());
        EXPECT_TRUE(fs::exists(root / "local" / "achievements.json.broken")) << "kept aside";
        std::string error;
        ASSERT_TRUE(store.ReportProgress("local", "a", 50.0, error)) << error;
        EXPECT_EQ(store.Achievements("local")["a"], 50.0);
        ASSERT_TRUE(store.ReportScore("local", "board", 123, error)) << error;
        EXPECT_EQ(store.BestScore("local", "board"), 123);
        EXPECT_LT(fs::file_size(root / "local" / "achievements.json"), 1000u);
    }
}

// A file of the right shape whose rewrite would not fit the size limit is refused, not written
// unreadable: the report fails with a reason and what the file held stays readable.
TEST_F(CloudStoreFaultTest, AReportThatWouldNotReadBackIsRefused) {
    std::string many = "{\"achievements\":{";
    // 1E14 is written back as 100000000000000.0: the file grows by half even written compactly.
    for (int i = 0; i < 30000; ++i) many += (i ? ",\"" : "\"") + std::to_string(i) + "\":{\"progress\":1E14}";
    many += "}}";
    ASSERT_LT(many.size(), CloudStore::kMaxJsonBytes);
    Put("achievements.json", many);
    const CloudStore store(root.string());
    ASSERT_EQ(store.Achievements("local").size(), 30000u);
    std::string error;
    EXPECT_FALSE(store.ReportProgress("local", "new", 50.0, error));
    EXPECT_NE(error.find("would be larger than"), std::string::npos) << error;
    EXPECT_EQ(store.Achievements("local").size(), 30000u) << "still readable";
}

}  // namespace
