// The settings and pause popups through the real main scene: the switches and what they commit on
// close, the cloud save's answers, the links, sharing, and retry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ScreensFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/run/Spawner.h"
#include "game/services/ProductLinks.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/LocaleReplace.h"
#include "game/ui/PopupUI_Pause.h"
#include "game/ui/PopupUI_Setting.h"

using namespace engine;

namespace {

// Taps the settings and pause popups' buttons in the booted main scene and reads the outcome from
// sprites, texts, globals, the preference file and the fake platform and games services. The
// settings tests open the popup, act, close it and then look at what the close committed.
// ForgetPrefs removes the preference file in between, so a file found later proves a save made
// after that point. The pause fixture builds on the settings one, reusing its boot and
// ForgetPrefs, and first brings a run under way.
class SettingPopupsTest : public ScreensFixture {
protected:
    // Boots before each test body runs, so a test here cannot prepare anything that has to be in
    // place before the boot. The base set-up must come first.
    void SetUp() override {
        ScreensFixture::SetUp();
        Boot();
    }
    void OpenSettings() {
        ui().UIOnOff(eUI_Category::PopupUI_Setting, ui().PopupUI_Setting);
        Frame();
    }
    void CloseSettings() {
        setting().OnClick_Close();
        Frame();
    }
    // Looks the component up on each call and dereferences it unchecked, so it needs the booted
    // scene.
    PopupUI_Setting& setting() const { return *ui().PopupUI_Setting->GetComponent<PopupUI_Setting>(); }
    std::filesystem::path PrefsFile() const { return DataPath("playerprefs.txt"); }
    // Forgets the preference file, so the next save shows.
    void ForgetPrefs() {
        // Saving first writes out whatever is pending, so a file that appears after the removal
        // can only come from a later save. The values stay readable through PlayerPrefs.
        PlayerPrefs::Save();
        std::filesystem::remove(PrefsFile());
    }
};

// The save and the relabelling hang on different conditions. Two taps go from English to Korean
// and back, so the close still saves because the switch was used, but leaves the labels alone
// because the language ends where it started.
TEST_F(SettingPopupsTest, LanguageTwiceSavesThePreferencesOnceOnCloseAndReSetsNoLabelThen) {
    OpenSettings();
    ForgetPrefs();
    Tap("PopupUI_Setting/Panel/Language");
    EXPECT_EQ(Globals::s_CurLanguage, SystemLanguage::Korean);
    EXPECT_EQ(setting().imgLanguage->spriteName(), "btn_popup_Ko");
    EXPECT_EQ(TextAt("PopupUI_Setting/Panel/Title"), "설정") << "each switch re-sets the labels at once";
    Tap("PopupUI_Setting/Panel/Language");
    EXPECT_EQ(setting().imgLanguage->spriteName(), "btn_popup_En");
    EXPECT_FALSE(std::filesystem::exists(PrefsFile())) << "nothing saved while open";
    // A label changed behind the popup's back shows whether the close re-sets it.
    Text* title = Find("PopupUI_Setting/Panel/Title")->GetComponent<Text>();
    title->setText("marker");
    CloseSettings();
    EXPECT_TRUE(std::filesystem::exists(PrefsFile()));
    EXPECT_EQ(title->text(), "marker") << "the language is back to the old one";
}

TEST_F(SettingPopupsTest, ClosingUntouchedSavesNothingAndOneChangedLanguageReSetsEveryLabel) {
    OpenSettings();
    ForgetPrefs();
    CloseSettings();
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));

    // No second ForgetPrefs is needed, since the untouched close above left no file behind.
    OpenSettings();
    Tap("PopupUI_Setting/Panel/Language");
    Text* title = Find("PopupUI_Setting/Panel/Title")->GetComponent<Text>();
    title->setText("marker");
    CloseSettings();
    EXPECT_TRUE(std::filesystem::exists(PrefsFile()));
    EXPECT_EQ(PlayerPrefs::GetInt("KeyLanguage"), static_cast<int>(SystemLanguage::Korean));
    // Checks a label of the main UI, outside the popup, to show that the change reaches the whole
    // screen.
    EXPECT_EQ(TextAt("MainUI/Bottom/Shop/Label"), "상점");
}

TEST_F(SettingPopupsTest, TheLanguageSwitchChangesEveryTranslatedLabelOnScreen) {
    // The shop is opened first so that its labels are among those collected below.
    ui().UIOnOff(eUI_Category::UI_Shop, ui().UI_Shop);
    Frame();
    OpenSettings();
    struct Shown {
        LocaleReplace* label;
        std::string korean;
    };
    // Holds each label with the Korean text it should get, gathered before the tap. The same label
    // objects are read again afterwards, so they must have changed in place.
    std::vector<Shown> labels;
    for (LocaleReplace* label : FindObjectsOfType<LocaleReplace>()) {
        const TData_Text* record = TableDataMgr::_DatText.GetData(label->strKey);
        // Stops the test on an unknown key, because the record is dereferenced next.
        ASSERT_NE(record, nullptr) << label->strKey;
        EXPECT_EQ(label->txtLocale()->text(), record->text_en) << label->strKey;
        labels.push_back({label, record->text_kr});
    }
    // Without a minimum the loops would pass on an empty list.
    ASSERT_GT(labels.size(), 20u) << "the menu, the shop and the settings popup are on screen";
    Tap("PopupUI_Setting/Panel/Language");
    for (const Shown& s : labels) EXPECT_EQ(s.label->txtLocale()->text(), s.korean) << s.label->strKey;
    // The lists' own texts (names, badges) follow at once too.
    EXPECT_EQ(TextAt("slot_4001/btnSlot/Name"), "동전 한 무더기");
    EXPECT_EQ(TextAt("slot_3003/btnSlot/EventBadge/Label"), "인기");
}

TEST_F(SettingPopupsTest, MusicAndSoundSwitchesActAtOnce) {
    auto* audio = AudioManager::Instance();
    ASSERT_NE(audio->backgroundMusic, nullptr);
    OpenSettings();
    Tap("PopupUI_Setting/Panel/Music");
    // The tap must reach three places: the global flag, the audio manager's own flag and the
    // playing source.
    EXPECT_FALSE(Globals::s_BGM_IsOn);
    EXPECT_FALSE(audio->bgmIsOn);
    EXPECT_FALSE(audio->backgroundMusic->isPlaying());
    EXPECT_EQ(setting().imgMusic->spriteName(), "btn_popup_musicoff");
    Tap("PopupUI_Setting/Panel/Music");
    EXPECT_TRUE(audio->backgroundMusic->isPlaying());
    Tap("PopupUI_Setting/Panel/EFSound");
    EXPECT_FALSE(audio->soundIsOn);
    EXPECT_EQ(setting().imgSound->spriteName(), "btn_popup_soundoff");
    // The default of 1 differs from the expected 0, so a key that was never stored fails here. The
    // popup is still open, so the value is set before any close.
    EXPECT_EQ(PlayerPrefs::GetInt("KeyEFSoundIsON", 1), 0);
}

TEST_F(SettingPopupsTest, TheCloudSaveSaysHowItWentOrThatThereIsNoNetwork) {
    struct Case {
        const char* name;
        bool signedIn;
        GamesSdk::SavedGameStatus commit;
        NetworkReachability net;
        const char* message;  // nullptr: the disconnected notice instead
    };
    // Each row isolates one cause. "refused" changes only the commit's answer, "signed out" keeps
    // Success so that the missing sign-in must cause the failure, and "offline" differs from
    // "saved" only in the network. Carrier data counts as connected.
    const Case cases[] = {
        {"saved", true, GamesSdk::SavedGameStatus::Success, NetworkReachability::ReachableViaLocalAreaNetwork,
         "Saved to the cloud."},
        {"refused", true, GamesSdk::SavedGameStatus::InternalError,
         NetworkReachability::ReachableViaLocalAreaNetwork,
         "Cloud save failed. Your progress is saved on this device."},
        {"signed out", false, GamesSdk::SavedGameStatus::Success,
         NetworkReachability::ReachableViaCarrierDataNetwork,
         "Cloud save failed. Your progress is saved on this device."},
        {"offline", true, GamesSdk::SavedGameStatus::Success, NetworkReachability::NotReachable, nullptr},
    };
    // The cases share one scene, so each round sets the services' answers anew and hides the
    // notice before it starts.
    for (const Case& c : cases) {
        games.signedIn = c.signedIn;
        games.commitStatus = c.commit;
        platform.setInternetReachability(c.net);
        gm().disconnectedPopup->SetActive(false);
        // With the old file gone, the gold read back below can only come from the save that this
        // tap makes.
        std::filesystem::remove(DataPath("dat.bin"));
        OpenSettings();
        user().mGold = 4321;
        Tap("PopupUI_Setting/Panel/SaveData");
        EXPECT_TRUE(log.Contains("Save To Cloud Data"));
        EXPECT_EQ(Saved().mGold, 4321) << c.name << ": the local save comes first";
        if (c.message) {
            EXPECT_TRUE(setting().dataSevePopUp->activeSelf()) << c.name;
            EXPECT_EQ(setting().dataSavePopUpText->text(), c.message) << c.name;
            EXPECT_FALSE(gm().disconnectedPopup->activeSelf()) << c.name;
            // The message stays until its own button closes it, whereas the disconnected notice
            // below times out.
            Tap("PopupUI_Setting/DataSavePopUp/Box/DataSaveClose");
            EXPECT_FALSE(setting().dataSevePopUp->activeSelf());
        } else {
            EXPECT_FALSE(setting().dataSevePopUp->activeSelf()) << c.name;
            EXPECT_TRUE(gm().disconnectedPopup->activeSelf()) << c.name;
            Run(3.f);
            EXPECT_FALSE(gm().disconnectedPopup->activeSelf()) << "the notice goes by itself";
        }
        CloseSettings();
    }
}

TEST_F(SettingPopupsTest, ASecondCloudSaveWhileTheDisconnectedNoticeShowsStartsItsTimeAgain) {
    games.signedIn = true;
    platform.setInternetReachability(NetworkReachability::NotReachable);
    OpenSettings();
    GameObject* notice = gm().disconnectedPopup;
    Tap("PopupUI_Setting/Panel/SaveData");
    ASSERT_TRUE(notice->activeSelf());
    Run(2.f);
    Tap("PopupUI_Setting/Panel/SaveData");  // 2.3 s after the first: the notice has not faded yet
    // More than 4 s have now passed since the first press. The notice is gone within 3 s of a
    // single press, so it can only still show if the second press restarted its time.
    Run(2.f);
    EXPECT_TRUE(notice->activeSelf()) << "the second press shows the notice for its whole time";
    // At least 2.7 s since the second press, which is enough for the restarted time to run out.
    Run(0.7f);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(SettingPopupsTest, TheLinksOpenTheStoreAndTheMakersPages) {
    platform.setPackageId("com.example.skorbit");
    // Built from the same package id that the platform was given, so the buttons must use the
    // running app's id and not a fixed one.
    const std::string app = ProductLinks::AppPage("com.example.skorbit");
    const std::pair<const char*, std::string> links[] = {
        {"Review", app},
        {"MarketButton", app},
        {"MoreGameButton", ProductLinks::DeveloperPage()},
        {"FaceBookButton", ProductLinks::SocialPage()},
        {"HompageButton", ProductLinks::HomePage()},
    };
    OpenSettings();
    for (const auto& [button, url] : links) {
        // Cleared before each tap because the comparison is with the whole list: a button must
        // open exactly one page, the right one.
        platform.openedUrls.clear();
        Tap(std::string("PopupUI_Setting/Panel/") + button);
        EXPECT_EQ(platform.openedUrls, (std::vector<std::string>{url})) << button;
    }
    // These three open no page of their own in this check; they are counted by the fake games
    // service and the platform's list of shares.
    Tap("PopupUI_Setting/Panel/Achieve");
    Tap("PopupUI_Setting/Panel/Leaderboard");
    Tap("PopupUI_Setting/Panel/ShareButton");
    EXPECT_EQ(games.achievementsShown, 1);
    EXPECT_EQ(games.leaderboardsShown, 1);
    EXPECT_EQ(platform.shares.size(), 1u);
    EXPECT_TRUE(Shown("ShareNotice"));
}

class PausePopupTest : public SettingPopupsTest {
protected:
    // Starts a run and lets it go on for a second before pausing, so the tests meet a pause in the
    // middle of play.
    void Pause() {
        gm().GameStart();
        Frame();
        Run(1.f);
        gm().PauseButton();
        Frame();
    }
    PopupUI_Pause& pause() const { return *gm().pausedPanel->GetComponent<PopupUI_Pause>(); }
};

TEST_F(PausePopupTest, MusicOffStopsTheMusicAtOnceAndIsKeptWithTheNextSave) {
    Pause();
    ASSERT_TRUE(gm().pausedPanel->activeSelf());
    auto* music = AudioManager::Instance()->backgroundMusic;
    gm().ResumeButton();
    Frame();
    gm().PauseButton();
    Frame();
    // Done after the second pause, so that a save made while starting, pausing or resuming is not
    // taken for one by the popup.
    ForgetPrefs();
    // The pause stops the music, so start it as a switch on the popup would, then switch it off.
    Tap("PopupUI_Pause/Panel/Music");
    // The first tap turned the setting off; this one turns it on again, which starts the source
    // although the game is still paused.
    Tap("PopupUI_Pause/Panel/Music");
    ASSERT_TRUE(Globals::s_BGM_IsOn);
    ASSERT_TRUE(music->isPlaying());
    Tap("PopupUI_Pause/Panel/Music");
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(pause().imgMusic->spriteName(), "btn_popup_musicoff");
    Tap("PopupUI_Pause/Panel/Play");
    EXPECT_FALSE(gm().pausedPanel->activeSelf());
    EXPECT_FALSE(music->isPlaying()) << "resuming keeps the music off";
    EXPECT_FALSE(std::filesystem::exists(PrefsFile())) << "the pause popup does not save the preferences";
    // The switch is stored in memory as 0 while no file exists yet, so whichever save comes next
    // will write it.
    EXPECT_EQ(PlayerPrefs::GetInt("KeyBGMIsON", 1), 0);
}

TEST_F(PausePopupTest, RetryStartsANewRunAtOnce) {
    Pause();
    // The score and the revive count get values other than their starting ones, so that the zeros
    // expected below prove a reset.
    ScoreManager::Instance()->score = 480;
    user().mGem = 50;
    ReviveUI::mReviveCount = 1;
    const GameManager* run = &gm();
    // Cleared so that the counts below cover only what the retry itself logs.
    log.Clear();
    Tap("PopupUI_Pause/Panel/Retry");
    const auto lines = log.lines();
    // Compares the whole text, so a longer line such as "OnClick_Home" does not count.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.text == "OnClick"; }), 1)
        << "the retry's own line, not another OnClick_ handler's";
    EXPECT_EQ(GameManager::Instance(), run) << "in place, not through a scene reload";
    EXPECT_FALSE(gm().startPanel->activeSelf()) << "no start panel: the new run is under way";
    EXPECT_EQ(log.Count("=========== Data Save To Device Start ==========="), 1) << "the replay's save";
    EXPECT_FALSE(gm().pausedPanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(ScoreManager::Instance()->score, 0);
    EXPECT_EQ(ReviveUI::mReviveCount, 0);
    // Checked straight after the tap, before the new run has had time to bring rows of its own.
    EXPECT_EQ(static_cast<int>(FindGameObjectsWithTag("Obstacle").size()), 0);
    // Play comes back through the intro's closing half and the "go" effect, with one row chain.
    Run(4.f);
    EXPECT_TRUE(gm().playerMovement->isActiveAndEnabled());
    EXPECT_FALSE(gm().gameIsOver);
    EXPECT_TRUE(gm().spawner->IsInvoking("Spawn")) << "the rows come again";
}

TEST_F(PausePopupTest, HomeAndCloseAnswerAsTheRunSays) {
    Pause();
    Tap("PopupUI_Pause/Panel/Close");
    EXPECT_FALSE(gm().pausedPanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
    // Close has ended the pause, so the game must be paused again before Home can be tapped.
    gm().PauseButton();
    Frame();
    Tap("PopupUI_Pause/Panel/Home");
    EXPECT_TRUE(log.Contains("OnClick_Home"));
    // The start panel is looked for only after two more frames, not at the tap itself.
    Frame();
    Frame();
    EXPECT_TRUE(gm().startPanel->activeSelf());
}

}  // namespace
