// The collection screens through the real executable and its screen scripts, in Korean and English:
// a character bought with gold, equipped and upgraded, and a projectile bought with the ad stand-in's
// ads, each step checked on the screen and then in the dat.bin the game saved on its way out.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "Executable.h"
#include "ScriptFixture.h"
#include "game/data/SaveImage.h"

namespace fs = std::filesystem;

namespace {

// Drives the real executable with a text script and then reads the save it leaves behind. Each
// test seeds a save, passes one script to Run, and looks up entries by key in what Saved returns,
// so the order is Seed, Run, Saved. The script's expect lines check labels during play, while the
// gtest checks cover what was stored.
class CollectionScript : public ScriptFixture {
protected:
    // A player with the two starters equipped and `gold` to spend.
    void Seed(std::int32_t gold) const {
        SaveImage image = StarterSave();
        image.mGold = gold;
        // Qualified because this Seed hides the base one; unqualified, the call would look only at
        // the overload taking gold and not compile.
        ScriptFixture::Seed(image);
    }

    // Returns a pointer into the image's own entries, or null when the key has none, so the image
    // must outlive the pointer. That is why callers keep Saved() in a local before reading fields.
    static const HasObjectInfo* Entry(const SaveImage& image, std::int32_t key) {
        for (const HasObjectInfo& e : image.entries)
            if (e.mKey_Object == key) return &e;
        return nullptr;
    }

    // Returns void because gtest's ASSERT macros need it; a failed one leaves only this helper,
    // and the tests calling it do nothing afterwards.
    void BuyTheOrbWithAds(const char* lang, const char* orb);
};

TEST_F(CollectionScript, ACharacterBoughtWithGoldIsEquippedUpgradedAndSaved) {
    const struct {
        const char* lang;
        const char* starter;
        const char* comet;
    } cases[] = {{"en", "Rookie Rocket", "Comet"}, {"ko", "루키 로켓", "혜성"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // Both languages use the same folder, so it is emptied to keep the English run's files out
        // of the Korean one.
        fs::remove_all(dir);
        Seed(2000);
        // The gold goes 2000 - 150 = 1850 for the purchase, then 1850 - 30 = 1820 for the upgrade.
        // A slot's Price label shows the cost until the object is owned and its level after that.
        // The leading std::string() lets the literals and the const char* names be joined with +.
        const std::string script = std::string() +
                                   "tap Character\n"
                                   "expect Content/Panel/Name " +
                                   c.starter +
                                   "\n"
                                   "expect slot_2002/btnSlot/CoinBox/Price 150\n"
                                   "tap slot_2002\n"
                                   "expect btnPurchase/Cost/Price 150\n"
                                   "tap btnPurchase\n"
                                   "expect Gold 1,850\n"
                                   "expect Content/Panel/Name " +
                                   c.comet +
                                   "\n"
                                   "expect Content/Panel/MaxLv Lv.1 / 20\n"
                                   "expect slot_2002/btnSlot/CoinBox/Price Lv. 1\n"
                                   "expect slot_2001/btnSlot/CoinBox/Price Lv. 1\n"
                                   "expect btnUpgrade/Cost/Price 30\n"
                                   "tap btnUpgrade\n"
                                   "expect Content/Panel/MaxLv Lv.2 / 20\n"
                                   "expect slot_2002/btnSlot/CoinBox/Price Lv. 2\n"
                                   "expect Gold 1,820\n";
        int status = -1;
        const std::string out = Run(script, c.lang, status);
        ASSERT_EQ(status, 0) << out;

        const SaveImage saved = Saved();
        EXPECT_EQ(saved.mGold, 1820);
        const HasObjectInfo* comet = Entry(saved, 2002);
        ASSERT_NE(comet, nullptr);
        // Compares the whole entry: level 2 after one upgrade, and no ads left or ad time, since
        // gold paid for it.
        EXPECT_EQ(*comet, (HasObjectInfo{2002, 2, 0, true, true, 0}));
        ASSERT_NE(Entry(saved, 2001), nullptr);
        EXPECT_FALSE(Entry(saved, 2001)->mEquip);
        ASSERT_NE(Entry(saved, 1001), nullptr);
        EXPECT_TRUE(Entry(saved, 1001)->mEquip) << "the projectile stays equipped";
    }
}

// The plasma orb takes three ads with five minutes between them; each ad of the stand-in loads within
// 1.5 s and can be closed with its reward after 5 s. Frames of 0.1 s keep the waits short to run.
void CollectionScript::BuyTheOrbWithAds(const char* lang, const char* orb) {
    Seed(200);
    // The 8 s wait covers 1.5 s of loading plus 5 s until the reward, with 1.5 s to spare.
    const std::string watch = "tap btnPurchase\nwait 8\ntap AdClose\n";
    // The slot's label counts the ads still owed, 3, 2, 1, and then turns into the level. Waiting
    // 301 s passes the 300 s between ads by one second.
    const std::string script =
        "tap Egg\n"
        "tap slot_1003\n"
        "expect btnPurchase/Cost/Price 3\n" +
        watch +
        "expect slot_1003/btnSlot/CoinBox/Price 2\n"
        "wait 301\n"
        "tap slot_1003\n"
        "expect btnPurchase/Cost/Price 2\n" +
        watch +
        "expect slot_1003/btnSlot/CoinBox/Price 1\n"
        "wait 301\n"
        "tap slot_1003\n" +
        watch + "expect Content/Panel/Name " + orb +
        "\n"
        "expect slot_1003/btnSlot/CoinBox/Price Lv. 1\n";
    int status = -1;
    // The waits add up to 3 * 8 + 2 * 301 = 626 s of game time, about 6260 frames at this step.
    const std::string out = Run(script, lang, status, "--fixed-dt 0.1");
    ASSERT_EQ(status, 0) << out;

    const SaveImage saved = Saved();
    const HasObjectInfo* bought = Entry(saved, 1003);
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->mLevel, 1);
    EXPECT_EQ(bought->mRemainAds, 0);
    EXPECT_TRUE(bought->mUnLock);
    EXPECT_TRUE(bought->mEquip);
    // Only checked to be set, as its value depends on the clock when the last ad was watched.
    EXPECT_GT(bought->mLastWatchingAds, 0);
    ASSERT_NE(Entry(saved, 1001), nullptr);
    EXPECT_FALSE(Entry(saved, 1001)->mEquip);
    EXPECT_TRUE(Entry(saved, 2001)->mEquip) << "the character stays equipped";
    EXPECT_EQ(saved.mGold, 200) << "ads cost no gold";
}

TEST_F(CollectionScript, AProjectileBoughtWithThreeAdsIsEquippedAndSavedEnglish) {
    BuyTheOrbWithAds("en", "Plasma Orb");
}
TEST_F(CollectionScript, AProjectileBoughtWithThreeAdsIsEquippedAndSavedKorean) {
    BuyTheOrbWithAds("ko", "플라즈마 구슬");
}

TEST_F(CollectionScript, AnObjectThePlayerCannotPayCannotBeBought) {
    // One gold short of the comet's price of 150.
    Seed(149);
    int status = -1;
    const std::string out = Run("tap Character\ntap slot_2002\ntap btnPurchase\n", "en", status);
    EXPECT_EQ(status, 1);
    // The first two taps succeed, so the offer still opens; it is the third line, the purchase
    // button, that stops the script.
    EXPECT_NE(LastLine(out).find("script line 3: "), std::string::npos) << out;
    EXPECT_NE(LastLine(out).find("is not interactable"), std::string::npos) << out;
    EXPECT_EQ(Saved().mGold, 149);
    // Null means that no entry was added at all, not merely that it stayed locked.
    EXPECT_EQ(Entry(Saved(), 2002), nullptr);
}

}  // namespace
