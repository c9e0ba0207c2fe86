/*
 * Checks what preferences survive a restart: values are set and saved, or files are written by
 * hand, then Restart builds a new engine and the values are read back. Damaged, foreign and
 * unreadable files show where each value comes from and what is kept aside in the ".broken" copy.
 * Files must be in place before Restart, because that is when the store loads them, and a
 * LogCapture must exist by then to catch the messages.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/PrefsStore.h"
#include "engine/platform/Application.h"

using namespace engine;
using enginetest::EngineFixture;

class PrefsTest : public EngineFixture {
protected:
    std::string file() { return platform.persistentDataPath() + "/playerprefs.txt"; }
    void Restart() {
        // Destroys the old engine before building the next, so two engines never share the
        // platform.
        engine.reset();
        engine = std::make_unique<Engine>(platform);
        PlayerPrefs::HasKey("");  // the store reads its file on first use
    }
    // Binary mode keeps bytes and line endings as they are on disk, which the exact comparisons
    // need. A file that cannot be opened reads as an empty string.
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
};

TEST_F(PrefsTest, RoundTripThroughTheFile) {
    PlayerPrefs::SetInt("KeyBGMIsON", 1);
    PlayerPrefs::SetFloat("f", 0.1f);
    // Tab, newline and backslash would break a file of tab-separated lines unless they are escaped
    // on saving and restored on loading.
    PlayerPrefs::SetString("KeyAccount", "tab\there\nnew line \\ back");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("KeyBGMIsON"), 1);
    // Compared exactly, so the saved form must give back the very same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("KeyAccount"), "tab\there\nnew line \\ back");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("KeyAccount", 3), 3);  // another type reads as the fallback
}

TEST_F(PrefsTest, ForeignFileLoadsEmptyAndIsKeptAside) {
    {
        std::ofstream out(file());
        // The enclosing block closes the stream, so the text is on disk before Restart reads it.
        out << "garbage that is not ours";
    }
    LogCapture capture(true);
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("KeyLanguage"));
    EXPECT_EQ(capture.Count("not a preference file"), 1);
    EXPECT_EQ(ReadText(file() + ".broken"), "garbage that is not ours");
    PlayerPrefs::SetInt("KeyLanguage", 23);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("KeyLanguage"), 23);
    // Saving and loading again must leave the copy of the foreign file untouched.
    EXPECT_EQ(ReadText(file() + ".broken"), "garbage that is not ours");
}

// Save is never called here: the quit handled in the single Tick has to write the changed value.
TEST_F(PrefsTest, QuitSavesChangedPreferencesAndLogGoesToDataFolder) {
    PlayerPrefs::SetString("KeyAccount", "player-1");
    Debug::Log("hello from the test");
    Application::Quit();
    engine->Tick(0.02f);
    ASSERT_TRUE(engine->quitRequested());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("KeyAccount"), "player-1");
    std::ifstream in(platform.persistentDataPath() + "/skorbit.log");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("[Info] hello from the test"), std::string::npos);
}

// Damage costs only the lines it touches: every sound line stays, the rest comes from the backup, the
// damaged file is kept aside and a whole one written in its place.
TEST_F(PrefsTest, DamagedFileKeepsEverySoundLine) {
    PlayerPrefs::SetInt("KeyBGMIsON", 1);
    PlayerPrefs::SetString("KeyAccount", "player-1");
    PlayerPrefs::SetInt("KeyLanguage", 23);
    PlayerPrefs::SetInt("KeyScoreLevel", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string whole = ReadText(file());

    auto damage = [&](const std::string& name) {
        std::string t = whole;
        // Changes one character inside the value and keeps the line's length and layout, so the
        // line still looks well formed. The account must then come from the backup, as "player-0".
        if (name == "flipped byte in a value") t[t.find("player-1") + 2] ^= 0x01;
        if (name == "CRLF") {
            std::string crlf;
            for (char c : t) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
            t = crlf;
        }
        // Takes the final newline and two more characters. No entry is lost, as all four values
        // still come from the file, but the file counts as damaged.
        if (name == "cut in the last line") t.resize(t.size() - 3);
        if (name == "cut after the third line")
            t.resize(t.find('\n', t.find('\n', t.find('\n') + 1) + 1) + 1);
        return t;
    };
    // Each expected value is the file's (23, player-1, 3) or, where its line is lost, the backup's.
    struct Case {
        const char* name;
        int language;
        std::string account;
        int scoreLevel;
        bool keptAside;
    };
    const Case cases[] = {
        {"CRLF", 23, "player-1", 3, false},
        {"flipped byte in a value", 23, "player-0", 3, true},
        {"cut in the last line", 23, "player-1", 3, true},
        {"cut after the third line", 10, "player-1", 2, true},  // header, KeyAccount, KeyBGMIsON
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy left by the case before, so that its existence below speaks for this
        // case alone.
        std::filesystem::remove(file() + ".broken");
        {
            std::ofstream out(file(), std::ios::binary | std::ios::trunc);
            out << damage(c.name);
        }
        {
            std::ofstream out(file() + ".bak", std::ios::binary | std::ios::trunc);
            // Written anew for each case. Its values differ from the file's except for KeyBGMIsON,
            // so a result shows which of the two files it came from.
            out << PrefsStore::Serialize({{"KeyLanguage", 10},
                                          {"KeyBGMIsON", 1},
                                          {"KeyAccount", std::string("player-0")},
                                          {"KeyScoreLevel", 2}});
        }
        LogCapture capture(true);
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("KeyLanguage"), c.language);
        EXPECT_EQ(PlayerPrefs::GetInt("KeyBGMIsON"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("KeyAccount"), c.account);
        EXPECT_EQ(PlayerPrefs::GetInt("KeyScoreLevel"), c.scoreLevel);
        EXPECT_EQ(std::filesystem::exists(file() + ".broken"), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(ReadText(file() + ".broken"), damage(c.name));
            EXPECT_EQ(capture.CountLevel(LogLevel::Warning), 1);
            EXPECT_TRUE(PrefsStore::Parse(ReadText(file())).whole) << "written whole again at once";
        }
    }
}

TEST_F(PrefsTest, FirstFormatFilesStillLoad) {
    // The earlier format: entries without checksums, one CRC32 over the whole file in the END line.
    const std::string body = "SKORBIT-PREFS 1\ni\tKeyLanguage\t23\ns\tKeyAccount\tp\\t1\n";
    char end[64];
    // The END line carries the entry count, 2, and the checksum of all the text before it, as
    // eight hex digits.
    std::snprintf(end, sizeof end, "END\t2\t%08lx\n",
                  ::crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    {
        std::ofstream out(file(), std::ios::binary);
        out << body << end;
    }
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("KeyLanguage"), 23);
    EXPECT_EQ(PlayerPrefs::GetString("KeyAccount"), "p\t1");
}

TEST_F(PrefsTest, UnreadableFileFallsBackToTheBackup) {
    PlayerPrefs::SetInt("KeyLanguage", 23);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Saved twice so that the backup holds 23 as well as the file.
    ASSERT_TRUE(PlayerPrefs::Save());
    std::filesystem::remove(file());
    // A folder now stands under the file's name, so the path exists but cannot be read as a file.
    // The message expected below is the system's own text for that error.
    std::filesystem::create_directories(file() + "/x");  // reading it fails
    LogCapture capture(true);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("KeyLanguage"), 23);
    EXPECT_TRUE(capture.Contains("Is a directory"));
}
