// The APK's assets copied to files once per install, through Android's AssetManager.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "JniFixture.h"
#include "engine/platform/android/AssetExtractor.h"

namespace fs = std::filesystem;
using engine::jni::AssetExtractor;

namespace jnitest {
namespace {

class AssetExtractorTest : public JniTest {
protected:
    void SetUp() override {
        JniTest::SetUp();
        root = fs::temp_directory_path() /
               ("skorbit-assets-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed may have left this folder behind, and an old copy with its stamp
        // would make the extractor skip its work.
        fs::remove_all(root);
        apk = root / "apk";
        Write(apk / "DataTable" / "shop.xml", "<shop/>");
        // The length is given because the text holds a zero byte: 5 + 1 + 1 + 6 = 13. Built
        // without it, the string would end after "<svg>".
        Write(apk / "UI" / "Atlas" / "atlas_ui" / "logo.svg", std::string("<svg>\0\xff</svg>", 13));
        Write(apk / "UI" / "스코빗.txt", "한글");
        // A folder without files adds nothing to the count, so the tests still expect three files.
        fs::create_directories(apk / "Empty");
        Script("assets.folder", apk.c_str());
        Script("filesDir", (root / "files").c_str());
    }
    void TearDown() override {
        fs::remove_all(root);
        JniTest::TearDown();
    }
    // Makes the parent folders and overwrites an existing file, so the same call serves for the
    // first version and for an update.
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A missing file reads as an empty string, so comparing with the expected text also checks
    // that the file exists.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path root;
    fs::path apk;
    fs::path Copy() const { return root / "copy"; }
};

TEST_F(AssetExtractorTest, EveryFileIsCopiedOncePerInstall) {
    ASSERT_TRUE(AssetExtractor::ExtractTo(Copy().string(), "1000"));
    EXPECT_EQ(Read(Copy() / "DataTable" / "shop.xml"), "<shop/>");
    EXPECT_EQ(Read(Copy() / "UI" / "Atlas" / "atlas_ui" / "logo.svg"), std::string("<svg>\0\xff</svg>", 13));
    EXPECT_EQ(Read(Copy() / "UI" / "스코빗.txt"), "한글");
    // One recorded call per file. Reading the record empties it, so the check after the second
    // extraction sees that extraction alone.
    EXPECT_EQ(Calls().size(), 3u);
    EXPECT_TRUE(log.Contains("[assets] 3 files copied"));

    ASSERT_TRUE(AssetExtractor::ExtractTo(Copy().string(), "1000"));  // the same install: nothing to do
    EXPECT_TRUE(Calls().empty());

    // One file is dropped and another changed, to show that an update replaces the copy instead of
    // merging into it.
    fs::remove(apk / "UI" / "스코빗.txt");
    Write(apk / "DataTable" / "shop.xml", "<shop version=\"2\"/>");
    ASSERT_TRUE(AssetExtractor::ExtractTo(Copy().string(), "2000"));  // an update: copied afresh
    EXPECT_EQ(Read(Copy() / "DataTable" / "shop.xml"), "<shop version=\"2\"/>");
    EXPECT_FALSE(fs::exists(Copy() / "UI" / "스코빗.txt"));
}

TEST_F(AssetExtractorTest, ACopyCutShortLeavesTheLastWholeOneInPlace) {
    ASSERT_TRUE(AssetExtractor::ExtractTo(Copy().string(), "1000"));
    Write(apk / "DataTable" / "shop.xml", "<shop version=\"2\"/>");
    Script("assets.broken", "UI/스코빗.txt");
    EXPECT_FALSE(AssetExtractor::ExtractTo(Copy().string(), "2000"));
    EXPECT_TRUE(log.Contains("[assets] cannot open \"UI/스코빗.txt\": java.io.IOException"));
    // Whether or not the new shop.xml was reached before the failure, the copy in place must still
    // be the first version, complete.
    EXPECT_EQ(Read(Copy() / "DataTable" / "shop.xml"), "<shop/>");
    EXPECT_FALSE(fs::exists(root / "copy.partial"));
    Script("assets.broken", nullptr);
    // The same stamp works again because the failed attempt did not count as done.
    EXPECT_TRUE(AssetExtractor::ExtractTo(Copy().string(), "2000"));  // tried again at the next start
    EXPECT_EQ(Read(Copy() / "DataTable" / "shop.xml"), "<shop version=\"2\"/>");
}

TEST_F(AssetExtractorTest, TheAppsCopyGoesToItsFilesFolderUnderItsInstallStamp) {
    // The stamp is larger than a 32-bit integer can hold, so a narrowing on the way from Java
    // would show in the digits.
    Script("package.lastUpdateTime", "1767225600123");
    EXPECT_EQ(AssetExtractor::InstallStamp(), "1767225600123");
    const std::string folder = AssetExtractor::Extract();
    EXPECT_EQ(folder, (root / "files" / "assets").string());
    EXPECT_EQ(Read(fs::path(folder) / AssetExtractor::kStampFile), "1767225600123");
    EXPECT_EQ(Read(fs::path(folder) / "DataTable" / "shop.xml"), "<shop/>");
}

}  // namespace
}  // namespace jnitest
