// The shop and the settings popup through the real executable and its screen scripts, in Korean and
// English: a gem pack from the store and then a gold pack bought with those gems, the no-ads pass, the
// language switch and the cloud save without a network; each checked on the screen and in the dat.bin
// the game saved.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Executable.h"
#include "ScriptFixture.h"
#include "game/data/SaveImage.h"

namespace fs = std::filesystem;

namespace {

// Plays the shop and settings through scripted taps, waits and expectations handed to Run, then
// checks the printed output and the save that Saved reads back. Status 0 means the whole script
// went through; a step that cannot be done ends it with 1 and a last line naming the script line.
// Runs within one test share dir, so a later Run carries on from what the earlier one saved unless
// dir is removed in between. Seed therefore has to come before Run, and tests that skip it begin
// with 0 gems and 200 gold.
class ShopScript : public ScriptFixture {
protected:
    // A player with the two starters equipped, `gems` and 200 gold.
    void Seed(std::int32_t gems) const {
        SaveImage image = StarterSave();
        image.mGold = 200;
        image.mGem = gems;
        // The qualifier is needed: this class's Seed hides the base one, and a plain call would
        // look for a conversion from SaveImage to a gem count and not compile.
        ScriptFixture::Seed(image);
    }
};

// What one language is expected to show; lang is also the language handed to Run, so a row has to
// stay consistent within itself.
struct Words {
    const char* lang;
    const char* shop;
    const char* gems;
    const char* coins;
    const char* price;  // the store's, in the language's currency
};
const Words kWords[] = {{"en", "Shop", "Handful of Gems", "Stack of Coins", "$0.99"},
                        {"ko", "상점", "보석 한 줌", "동전 한 무더기", "₩1,200"}};

TEST_F(ShopScript, AGoldPackIsBoughtWithGemsFromTheShop) {
    for (const Words& w : kWords) {
        SCOPED_TRACE(w.lang);
        // The second language must not inherit the first one's purchases: with 70 gems left over,
        // the pack would bring the count to 170 and "expect Gem 100" would fail.
        fs::remove_all(dir);
        // The empty std::string comes first because two char pointers cannot be added. The gem
        // pack goes through the store's sheet, hence StoreBuy and the wait; the gold pack is paid
        // in gems and settles on btnPurchase alone. The sums are 0 + 100 = 100 gems, then 100 - 30
        // = 70, and 200 + 300 = 500 gold.
        const std::string script = std::string() +
                                   "tap Shop\n"
                                   "expect UI_Shop/Title " +
                                   w.shop +
                                   "\n"
                                   "expect slot_3002/Name " +
                                   w.gems +
                                   "\n"
                                   "expect slot_3002/Price/Label " +
                                   w.price +
                                   "\n"
                                   "tap slot_3002\n"
                                   "expect PopupUI_Confirm/Name " +
                                   w.gems +
                                   "\n"
                                   "tap btnPurchase\n"
                                   "tap StoreBuy\n"
                                   "wait 2\n"
                                   "expect Gem 100\n"
                                   "expect slot_4001/Price/Label 30\n"
                                   "tap slot_4001\n"
                                   "expect PopupUI_Confirm/Name " +
                                   w.coins +
                                   "\n"
                                   "expect PopupUI_Confirm/Cost 30\n"
                                   "tap btnPurchase\n"
                                   "expect Gem 70\n"
                                   "expect Gold 500\n"
                                   "shot " +
                                   (dir / "after.png").string() + "\n";
        int status = -1;
        const std::string out = Run(script, w.lang, status);
        ASSERT_EQ(status, 0) << out;
        // Read only after the process has ended, so these values come from the file and not from
        // the labels the script already checked.
        const SaveImage saved = Saved();
        EXPECT_EQ(saved.mGem, 70);
        EXPECT_EQ(saved.mGold, 500);
        EXPECT_FALSE(saved.mIsBuyNoAds);
    }
}

TEST_F(ShopScript, ACostThePlayerCannotPayCannotBeBought) {
    int status = -1;
    const std::string out = Run("tap Shop\ntap slot_4001\ntap btnPurchase\n", "en", status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(LastLine(out).find("script line 3: "), std::string::npos) << out;
    EXPECT_NE(LastLine(out).find("is not interactable"), std::string::npos) << out;
    EXPECT_EQ(Saved().mGem, 0);
    EXPECT_EQ(Saved().mGold, 200);
}

TEST_F(ShopScript, TheNoAdsPassIsKeptAndTheOtherGoodsAreGone) {
    // The drag scrolls the list up by half the screen height to bring slot_5001 within reach, and
    // the wait lets it settle before the tap. Going Home and back reopens the shop, so the listing
    // shows it as built after the purchase.
    const std::string script =
        "tap Shop\n"
        "drag 0.5 0.75 0.5 0.25 0.4\n"
        "wait 1\n"
        "tap slot_5001\n"
        "expect PopupUI_Confirm/Name No Ads\n"
        "tap btnPurchase\n"
        "tap StoreBuy\n"
        "wait 2\n"
        "tap Home\n"
        "tap Shop\n"
        "list\n";
    int status = -1;
    const std::string out = Run(script, "en", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("slot_5001"), std::string::npos) << "the pass left the shop:\n" << out;
    // Guards the check above: an empty or unopened shop would also lack slot_5001, but it would
    // lack slot_4003 too.
    EXPECT_NE(out.find("slot_4003"), std::string::npos) << out;
    EXPECT_TRUE(Saved().mIsBuyNoAds);
}

TEST_F(ShopScript, TheLanguageSwitchChangesTheLabelsOnScreenAndIsKept) {
    // The labels are checked in the open popup, on the screen behind it, and in the shop opened
    // afterwards, so both text already showing and text shown later must follow the switch.
    const std::string script =
        "tap Setting\n"
        "expect PopupUI_Setting/Title Settings\n"
        "expect Music/Caption Music\n"
        "expect Shop/Label Shop\n"
        "tap Language\n"
        "expect PopupUI_Setting/Title 설정\n"
        "expect Music/Caption 배경 음악\n"
        "expect Achieve/Label 업적\n"
        "expect Review/Caption 평가하기\n"
        "expect Shop/Label 상점\n"
        "expect Character/Label 캐릭터\n"
        "tap PopupUI_Setting/Close\n"
        "expect Shop/Label 상점\n"
        "tap Shop\n"
        "expect UI_Shop/Title 상점\n"
        "expect slot_4001/Name 동전 한 무더기\n";
    int status = -1;
    const std::string out = Run(script, "en", status);
    ASSERT_EQ(status, 0) << out;
    // The next start keeps the language.
    const std::string again = Run("expect Shop/Label 상점\n", "en", status);
    // This run is again started with "en" on the same dir, so the Korean label can only come from
    // the choice the first run saved.
    EXPECT_EQ(status, 0) << again;
}

TEST_F(ShopScript, TheCloudSaveWithoutANetworkShowsTheDisconnectedNotice) {
    const std::string script =
        "tap Setting\n"
        "tap SaveData\n"
        "wait 0.5\n"
        "expect DisconnectedPopup/Text 인터넷에 연결되어 있지 않아요. 연결을 확인해 주세요.\n";
    int status = -1;
    const std::string out = Run(script, "ko", status, "--offline");
    ASSERT_EQ(status, 0) << out;
    // The notice on screen says nothing about the local save, so that is looked up in the game's
    // log.
    std::ifstream log(dir / "data" / "skorbit.log");
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("Save To Cloud Data"), std::string::npos) << "the local save still came first";
}

// The lines a script printed with `text` and `list`, after the game's own output.
std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t end = out.find('\n', at);
        // An unterminated last line is kept, and a final newline adds no empty entry: "a\nb" and
        // "a\nb\n" both give a and b, while "a\n\nb" keeps the empty line in the middle.
        lines.push_back(out.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

TEST_F(ShopScript, ARunRevivedForAnAdThenForGemsEndsInANewBestDoubledGoldAndAReplay) {
    // 30 gems cover the second revive at 20 and leave 10. The first offer also shows a gem price,
    // 10, but is taken through the ad, so it costs nothing.
    Seed(30);
    // Standing still in the middle, the character meets a block within 25 seconds each time (seed 6),
    // and picks up a few tokens on the way.
    const std::string script =
        "tap StartButton\n"
        "wait 25\n"
        "expect btnGem/Price/Cost 10\n"
        "tap btnFree\n"
        "wait 6\n"  // the ad's five seconds
        "tap AdClose\n"
        "wait 25\n"
        "expect btnGem/Price/Cost 20\n"
        "tap btnGem\n"
        "wait 25\n"
        "wait 4\n"  // the first game over's interstitial
        "tap AdClose\n"
        "expect NewBest/Label New record!\n"
        "text UI_GameOver/Score\n"
        "text UI_GameOver/Best\n"
        "text UI_GameOver/Gold/Count\n"
        "tap btnGold2x\n"
        "wait 6\n"
        "tap AdClose\n"
        "text UI_GameOver/Gold/Count\n"
        "expect Gold2xDone/Label Gold doubled!\n"
        "record\n"
        "tap Replay\n"
        "wait 2\n"
        "expect ScoreText 0\n";
    int status = -1;
    // The seed and the fixed time step make the run repeat itself, which the script's fixed waits
    // depend on; changing either can move the collisions away from them.
    const std::string out = Run(script, "en", status, "--seed 6 --fixed-dt 0.05");
    ASSERT_EQ(status, 0) << out;
    const std::vector<std::string> lines = Lines(out);
    // Gives the first line that starts with the prefix, or an empty string if there is none. The
    // record is the line starting with "{".
    auto after = [&](const std::string& prefix) {
        for (const std::string& line : lines)
            if (line.rfind(prefix, 0) == 0) return line;
        return std::string();
    };
    // The last lines printed: score, best, gold, doubled gold, the record.
    std::vector<std::string> printed;
    // Keeps lines starting with a digit or "BEST ", which drops the record. The cast matters
    // because isdigit is undefined for negative values, and bytes of non-ASCII text can be
    // negative as plain char.
    for (const std::string& line : lines)
        if (!line.empty() &&
            (std::isdigit(static_cast<unsigned char>(line[0])) || line.rfind("BEST ", 0) == 0))
            printed.push_back(line);
    // Has to be an ASSERT: with fewer than four entries the unsigned subtraction below would wrap
    // and index far outside the vector.
    ASSERT_GE(printed.size(), 4u) << out;
    // Counted from the end, since earlier output of the game may also start with a digit.
    const std::string score = printed[printed.size() - 4];
    EXPECT_EQ(printed[printed.size() - 3], "BEST " + score);
    const int tokens = std::stoi(printed[printed.size() - 2]);
    EXPECT_GT(tokens, 0) << "the run picked up tokens";
    EXPECT_EQ(std::stoi(printed.back()), 2 * tokens);
    EXPECT_NE(after("{").find("\"mBestScore\":" + score), std::string::npos) << after("{");

    const SaveImage saved = Saved();
    EXPECT_EQ(saved.mBestScore, std::stoi(score));
    EXPECT_EQ(saved.mGem, 10) << "the ad paid the first revive, 20 gems the second";
    // With 5 tokens the panel shows 5 and then 10, and the save holds 200 + 10 = 210.
    EXPECT_EQ(saved.mGold, 200 + 2 * tokens) << "each token once as it was caught, once more for the ad";
}

TEST_F(ShopScript, TheNoAdsPassEndsTheGameOverInterstitials) {
    // Shared by both halves so that the pass is the only intended difference between them; btnNext
    // passes over the revive offer and leads on to the game over.
    const std::string gameOver =
        "tap StartButton\n"
        "wait 25\n"
        "tap btnNext\n"
        "wait 4\n"
        "list\n";
    int status = -1;
    std::string out = Run(gameOver, "en", status, "--seed 6 --fixed-dt 0.05");
    ASSERT_EQ(status, 0) << out;
    // Shows that this script does bring up an ad without the pass; otherwise its absence in the
    // second half would prove nothing.
    EXPECT_NE(out.find("AdOverlay/Area/AdClose"), std::string::npos) << "the first game over shows an ad:\n"
                                                                     << out;

    // Starts the second half from a fresh save, so its game over is again the first one.
    fs::remove_all(dir);
    out = Run(
        "tap Shop\ndrag 0.5 0.75 0.5 0.25 0.4\nwait 1\ntap slot_5001\ntap btnPurchase\ntap StoreBuy\nwait 2\n"
        "tap Home\n" +
            gameOver,
        "en", status, "--seed 6 --fixed-dt 0.05");
    ASSERT_EQ(status, 0) << out;
    // Proves the game over screen was reached, so the missing overlay below is not just a run that
    // had not ended yet.
    EXPECT_NE(out.find("UI_GameOver/Panel/Replay"), std::string::npos) << out;
    EXPECT_EQ(out.find("AdOverlay"), std::string::npos) << "no interstitial with the pass:\n" << out;
}

}  // namespace
