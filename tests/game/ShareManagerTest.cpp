// Sharing: what reaches the device's share sheet, when, and the desktop's clipboard notice.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/services/ProductLinks.h"
#include "game/services/ShareManager.h"

using namespace engine;

namespace {

// Builds a small scene with one ShareManager and its notice, and runs it against a fake platform
// that records each share request and answers with a chosen outcome. A press is carried out only
// when a frame is ticked, so the tests press, call Frame and then look at the recorded requests
// and the notice. The ProductLinks test at the end needs no scene and checks how the addresses are
// put together.
class ShareManagerTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        LoadTables();
        Globals::s_CurLanguage = SystemLanguage::English;
        SceneManager::Register("ShareTest", [this](Scene&) {
            GameObject* go = GameObject::Create("ShareManager");
            share = go->AddComponent<ShareManager>();
            share->notice = GameObject::Create("ShareNotice");
            share->noticeText = share->notice->AddComponent<Text>();
            // Hidden at the start, so a test that finds the notice active knows that a share
            // caused it.
            share->notice->SetActive(false);
        });
        SceneManager::LoadScene("ShareTest");
        Frame();
        Frame();
    }
    void Frame(float dt = 0.02f) { engine->Tick(dt); }

    // Set by the scene's builder; the component belongs to its game object, so the fixture does
    // not delete it.
    ShareManager* share = nullptr;
};

TEST_F(ShareManagerTest, ThePressSharesAtTheEndOfItsFrameWithTheStoreLinkOfThisApp) {
    platform.setPackageId("com.example.skorbit.beta");
    ASSERT_EQ(ShareManager::Instance(), share);
    share->OnShareSimpleText();
    EXPECT_TRUE(platform.shares.empty()) << "nothing before the frame ends";
    Frame();
    ASSERT_EQ(platform.shares.size(), 1u);
    const ShareRequest& sent = platform.shares[0];
    EXPECT_EQ(sent.subject, "Skorbit!!");
    EXPECT_EQ(sent.title, "Skorbit!!");
    EXPECT_EQ(sent.text, std::string(SKORBIT_STORE_URL) + "/store/apps/details?id=com.example.skorbit.beta");
    EXPECT_EQ(sent.chooserTitle, "Share Via");
    EXPECT_EQ(sent.mimeType, "text/*");
}

TEST_F(ShareManagerTest, TwoPressesInOneFrameShareTwice) {
    share->OnShareSimpleText();
    share->OnShareSimpleText();
    Frame();
    EXPECT_EQ(platform.shares.size(), 2u);
    // The extra frame shows that a request is sent once and not repeated on later frames.
    Frame();
    EXPECT_EQ(platform.shares.size(), 2u);
}

TEST_F(ShareManagerTest, TheDesktopCopyIsAnnouncedForAMomentEvenOverAPause) {
    share->OnShareSimpleText();
    Frame();
    ASSERT_TRUE(share->notice->activeSelf());
    EXPECT_EQ(share->noticeText->text(), "Share link copied to the clipboard.");
    // Scaled time now stands still, so the notice can end only by counting real time. After 120
    // frames of 0.02 s, 2.4 s, it is still up; ten more bring 2.6 s and it is gone.
    Time::setTimeScale(0.f);
    for (int i = 0; i < 120; ++i) Frame();  // 2.4 s
    EXPECT_TRUE(share->notice->activeSelf());
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(share->notice->activeSelf());
    // The scale is global state, so it is put back before the next test.
    Time::setTimeScale(1.f);
}

// ChooserOpened leaves the notice hidden, while Unavailable shows it with a failure text.
TEST_F(ShareManagerTest, APhonesChooserIsItsOwnAnswerAndAFailureSaysSo) {
    platform.shareOutcome = ShareOutcome::ChooserOpened;
    share->OnShareSimpleText();
    Frame();
    EXPECT_FALSE(share->notice->activeSelf());
    platform.shareOutcome = ShareOutcome::Unavailable;
    share->OnShareSimpleText();
    Frame();
    EXPECT_TRUE(share->notice->activeSelf());
    EXPECT_EQ(share->noticeText->text(), "Sharing is not available on this device.");
}

TEST_F(ShareManagerTest, ANewManagerReplacesTheEarlierOne) {
    auto* second = GameObject::Create("Second")->AddComponent<ShareManager>();
    EXPECT_EQ(ShareManager::Instance(), second);
    Destroy(&second->gameObject());
    Frame();
    // The first manager is still in the scene, yet Instance() does not fall back to it.
    EXPECT_EQ(ShareManager::Instance(), nullptr) << "no stale pointer to a destroyed manager";
}

TEST(ProductLinks, PagesAreBuiltFromTheSettingsAndTheQueryIsEncoded) {
    EXPECT_EQ(ProductLinks::AppPage("com.skorbit.game"),
              std::string(SKORBIT_STORE_URL) + "/store/apps/details?id=com.skorbit.game");
    EXPECT_EQ(ProductLinks::DeveloperPage(),
              std::string(SKORBIT_STORE_URL) + "/store/apps/dev?id=" + SKORBIT_DEVELOPER_ID);
    EXPECT_EQ(ProductLinks::SocialPage(), SKORBIT_SOCIAL_URL);
    EXPECT_EQ(ProductLinks::HomePage(), SKORBIT_HOMEPAGE_URL);
    // A package id is letters, digits, '.' and '_'; anything else cannot change the address.
    EXPECT_EQ(ProductLinks::QueryValue("a b&c=d#e/\xED\x95\x9C"), "a%20b%26c%3Dd%23e%2F%ED%95%9C");
}

}  // namespace
