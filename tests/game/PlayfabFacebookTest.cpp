/*
 * Checks when app activations are reported to the social SDK, with a fake that counts the calls.
 * The fake is installed after the base set-up and the component is created later, by the test.
 * Initialisation ends at once or by hand, and each pause or resume is followed by an engine tick
 * before counting.
 */
#include "DataFixture.h"
#include "FakeSocialSdk.h"
#include "game/services/PlayfabFacebook.h"

namespace {

class PlayfabFacebookTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        SocialSdk::Install(&social);
    }
    void TearDown() override {
        // The base is torn down while the fake is still installed, so a late call would still find
        // it.
        DataFixture::TearDown();
        SocialSdk::Install(nullptr);
    }
    void Create() { engine::GameObject::Create("PlayfabFacebook")->AddComponent<PlayfabFacebook>(); }
    FakeSocialSdk social;
};

TEST_F(PlayfabFacebookTest, CreationInitialisesThenReportsAnActivation) {
    social.initializeAtOnce = false;
    Create();
    EXPECT_EQ(social.inits, 1);
    EXPECT_EQ(social.activations, 0);  // not before the SDK is up
    social.FinishInit();
    EXPECT_EQ(social.activations, 1);
}

TEST_F(PlayfabFacebookTest, ResumeReportsOneActivationAndPauseNone) {
    Create();
    ASSERT_EQ(social.activations, 1);
    platform.SendPause();
    engine->Tick(0.02f);
    EXPECT_EQ(social.activations, 1);
    platform.SendResume();
    engine->Tick(0.02f);
    EXPECT_EQ(social.activations, 2);
    EXPECT_EQ(social.inits, 1);  // initialised once
}

}  // namespace
