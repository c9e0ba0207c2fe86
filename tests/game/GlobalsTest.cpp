/*
 * Checks the language and sound settings, which live in static members of Globals and are stored
 * through PlayerPrefs. InitSetting reads the stored values once, and the toggles change both the
 * static and the stored value. Tests that depend on stored settings therefore write them before
 * the first InitSetting.
 */
#include "DataFixture.h"
#include "engine/core/GameObject.h"

namespace {

using engine::SystemLanguage;

class GlobalsTest : public DataFixture {};

TEST_F(GlobalsTest, BeforeTheSettingsAreRead) {
    EXPECT_EQ(Globals::s_CurLanguage, SystemLanguage::Unknown);
    EXPECT_TRUE(Globals::s_BGM_IsOn);
    EXPECT_TRUE(Globals::s_EFSound_IsOn);
}

TEST_F(GlobalsTest, FirstStartStoresTheDeviceLanguage) {
    struct Case {
        SystemLanguage device;
        int stored;
    };
    for (Case c : {Case{SystemLanguage::Korean, 23}, Case{SystemLanguage::English, 10},
                   Case{SystemLanguage::Japanese, 22}}) {
        // A stored language would win over the device's, and InitSetting works only once, so both
        // the stored values and the statics are reset for each round.
        engine::PlayerPrefs::DeleteAll();
        Globals::ResetToDefaults();
        platform.setSystemLanguage(c.device);
        log.Clear();
        Globals::InitSetting();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("KeyLanguage", -1), c.stored);
        EXPECT_EQ(static_cast<int>(Globals::s_CurLanguage), c.stored);
        EXPECT_TRUE(log.Contains(std::string("Set Language : ") + Globals::LanguageName(c.device)));
    }
    EXPECT_TRUE(log.Contains("Set Language : Japanese"));
}

TEST_F(GlobalsTest, SecondInitChangesNothing) {
    platform.setSystemLanguage(SystemLanguage::Korean);
    Globals::InitSetting();
    // Changes the stored values behind the statics; the second InitSetting must not pick them up.
    engine::PlayerPrefs::SetInt("KeyLanguage", 10);
    engine::PlayerPrefs::SetInt("KeyBGMIsON", 0);
    Globals::InitSetting();
    EXPECT_EQ(Globals::s_CurLanguage, SystemLanguage::Korean);
    EXPECT_TRUE(Globals::s_BGM_IsOn);
}

TEST_F(GlobalsTest, StoredLanguageWinsOverTheDevice) {
    engine::PlayerPrefs::SetInt("KeyLanguage", 23);
    platform.setSystemLanguage(SystemLanguage::English);
    Globals::InitSetting();
    EXPECT_EQ(Globals::s_CurLanguage, SystemLanguage::Korean);
}

TEST_F(GlobalsTest, ToggleLanguageCycles) {
    struct Case {
        int from, to;
    };
    // 23 and 10 alternate, and any other starting value tried here, 22 or 42, leads to 23.
    for (Case c : {Case{22, 23}, Case{23, 10}, Case{10, 23}, Case{42, 23}}) {
        Globals::s_CurLanguage = static_cast<SystemLanguage>(c.from);
        Globals::ToggleLanguage();
        EXPECT_EQ(static_cast<int>(Globals::s_CurLanguage), c.to);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("KeyLanguage", -1), c.to);
    }
}

TEST_F(GlobalsTest, SoundSwitches) {
    // Any nonzero value counts as on, so 5 does too; toggling afterwards stores plain 0 or 1.
    engine::PlayerPrefs::SetInt("KeyBGMIsON", 5);
    engine::PlayerPrefs::SetInt("KeyEFSoundIsON", 0);
    Globals::InitSetting();
    EXPECT_TRUE(Globals::s_BGM_IsOn);
    EXPECT_FALSE(Globals::s_EFSound_IsOn);
    Globals::ToggleBGM();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KeyBGMIsON", -1), 0);
    EXPECT_FALSE(Globals::s_BGM_IsOn);
    Globals::ToggleBGM();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KeyBGMIsON", -1), 1);
    Globals::ToggleEFSound();
    EXPECT_TRUE(Globals::s_EFSound_IsOn);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KeyEFSoundIsON", -1), 1);
}

// Counts the ReSet calls it receives, which shows whether a registered widget was refreshed.
class ReSetCounter : public engine::Cloneable<ReSetCounter> {
public:
    int count = 0;
    void ReSet() { ++count; }
    SK_METHODS(ReSetCounter, ReSet)
};

TEST_F(GlobalsTest, ToggleLanguageRefreshesTheRegisteredWidgets) {
    auto* a = engine::GameObject::Create("a")->AddComponent<ReSetCounter>();
    auto* gone = engine::GameObject::Create("gone")->AddComponent<ReSetCounter>();
    auto* b = engine::GameObject::Create("b")->AddComponent<ReSetCounter>();
    // The destroyed widget stays registered between two live ones, so b is refreshed only if the
    // loop skips it and carries on.
    Globals::languages = {a, gone, b};
    engine::Destroy(&gone->gameObject());
    engine->Tick(0.02f);
    Globals::ToggleLanguage();
    EXPECT_EQ(a->count, 1);
    EXPECT_EQ(b->count, 1);
}

TEST_F(GlobalsTest, LinkAccountAsksTheGamesServices) {
    bool result = false;
    Globals::Link_Account([&](bool ok) { result = ok; });
    // One frame of 0.05 s covers the wait before the first sign-in, so the result has arrived by
    // the checks below.
    engine->Tick(0.05f);  // the first sign-in starts once the services are set up
    EXPECT_EQ(games.loginCalls, 1);
    EXPECT_TRUE(result);
}

}  // namespace
