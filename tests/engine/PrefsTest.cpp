#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Application.h"

using namespace engine;
using enginetest::EngineFixture;

class PrefsTest : public EngineFixture {
protected:
    std::string file() { return platform.persistentDataPath() + "/playerprefs.txt"; }
    void Restart() {
        engine.reset();
        engine = std::make_unique<Engine>(platform);
    }
};

TEST_F(PrefsTest, RoundTripThroughTheFile) {
    PlayerPrefs::SetInt("KeyBGMIsON", 1);
    PlayerPrefs::SetFloat("f", 0.1f);
    PlayerPrefs::SetString("KeyAccount", "tab\there\nnew line \\ back");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("KeyBGMIsON"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("KeyAccount"), "tab\there\nnew line \\ back");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("KeyAccount", 3), 3);  // another type reads as the fallback
}

TEST_F(PrefsTest, CorruptFileLoadsEmptyAndStaysUntilSave) {
    {
        std::ofstream out(file());
        out << "garbage that is not ours";
    }
    LogCapture capture(true);
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("KeyLanguage"));
    EXPECT_EQ(capture.Count("not a valid preference file"), 1);
    PlayerPrefs::SetInt("KeyLanguage", 23);
    std::ifstream in(file());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "garbage that is not ours");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("KeyLanguage"), 23);
}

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

TEST_F(PrefsTest, TruncatedFileCountsAsCorrupt) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    std::string text;
    {
        std::ifstream in(file());
        text.assign((std::istreambuf_iterator<char>(in)), {});
    }
    {
        std::ofstream out(file(), std::ios::trunc);
        out << text.substr(0, text.size() - 5);
    }
    LogCapture capture(true);
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(capture.Count("not a valid preference file"), 1);
}
