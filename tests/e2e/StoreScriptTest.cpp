// Store purchases through the real executable, its screen scripts and the desktop store (--store): a gem
// pack bought (the gems rise by the table's amount, saved), cancelled, declined, pending and paid at the
// next start, two taps on Buy, the store offline, Back on the store's sheet, and the no-ads pass back in
// a fresh data folder of the same account. The store's side is read from its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "Executable.h"
#include "ScriptFixture.h"
#include "game/data/TableDataMgr.h"

namespace fs = std::filesystem;

namespace {

class StoreScript : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        if (TableDataMgr::_DatShop.mArrayData.empty()) TableDataMgr::_DatShop.Load();
    }
    static int Gems(int key) {
        const TData_Shop* entry = TableDataMgr::_DatShop.GetData(key);
        return entry ? entry->reward_qty : -1;
    }
    // The desktop store's purchases of the account: "product:state" in order, e.g. "gem_pack_1:consumed".
    std::vector<std::string> StorePurchases(const std::string& account = "local") const {
        std::ifstream in(data() / "store" / account / "purchases.json");
        const auto doc =
            nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
        std::vector<std::string> out;
        if (doc.is_discarded() || !doc.contains("purchases")) return out;
        for (const auto& p : doc["purchases"])
            out.push_back(p.value("product", "") + ":" + p.value("state", "") +
                          (p.value("acknowledged", false) ? "+ack" : ""));
        return out;
    }
    static constexpr const char* kOpenGemPack =
        "tap Shop\n"
        "tap slot_3002\n"
        "tap btnPurchase\n";
    static constexpr const char* kOpenPass =
        "tap Shop\n"
        "drag 0.5 0.75 0.5 0.25 0.4\n"
        "wait 1\n"
        "tap slot_5001\n"
        "tap btnPurchase\n";
};

TEST_F(StoreScript, AGemPackBoughtInTheStoreRaisesTheGemsByTheTablesAmountInBothLanguagesAndSizes) {
    struct Case {
        const char* lang;
        const char* price;
        const char* sheetTitle;
        const char* buy;
        const char* screen;  // more arguments: a tall phone with a notch and a home bar
    };
    const Case cases[] = {{"en", "$0.99", "Handful of Gems", "Buy", ""},
                          {"ko", "₩1,200", "보석 한 줌", "구매", ""},
                          {"en", "$0.99", "Handful of Gems", "Buy", "--size 1080x2340 --safe-area 80,80"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.screen);
        fs::remove_all(dir);
        const std::string script = std::string("tap Shop\n") + "expect slot_3002/Price/Label " + c.price +
                                   "\ntap slot_3002\nexpect PopupUI_Confirm/Cost " + c.price +
                                   "\ntap btnPurchase\nexpect StoreSheet/Title " + c.sheetTitle +
                                   "\nexpect StoreSheet/Price " + c.price + "\nexpect StoreBuy/Label " +
                                   c.buy + "\ntap StoreBuy\nwait 2\nexpect Gem " +
                                   std::to_string(Gems(3002)) + "\nlist\n";
        int status = -1;
        const std::string out = Run(script, c.lang, status, c.screen);
        ASSERT_EQ(status, 0) << out;
        EXPECT_EQ(out.find("PopupUI_Confirm"), std::string::npos) << "the popup closed:\n" << out;
        EXPECT_EQ(Saved().mGem, Gems(3002));
        EXPECT_EQ(StorePurchases(), std::vector<std::string>{"gem_pack_1:consumed"});
    }
}

TEST_F(StoreScript, ACancelledOrDeclinedPaymentChangesNothing) {
    int status = -1;
    // Cancelled on the sheet, then by the store itself (--store cancel) after Buy; the popup's Buy works
    // again after each.
    std::string out = Run(std::string(kOpenGemPack) +
                              "tap StoreCancel\nexpect Gem 0\ntap btnPurchase\ntap StoreBuy\nwait 2\n"
                              "expect Gem 0\ntap btnPurchase\ntap StoreCancel\n",
                          "en", status, "--store cancel");
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(Saved().mGem, 0);
    EXPECT_TRUE(StorePurchases().empty());

    fs::remove_all(dir);  // a first start, in Korean
    out = Run(
        std::string(kOpenGemPack) +
            "tap StoreBuy\nwait 2\nexpect PopupUI_Confirm/StoreState 구매하지 못했어요: 결제가 거절되었어요\n"
            "expect Gem 0\n",
        "ko", status, "--store fail");
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(Saved().mGem, 0);
    EXPECT_TRUE(StorePurchases().empty());
}

TEST_F(StoreScript, APendingPaymentIsGrantedOnceAtTheNextStart) {
    int status = -1;
    // The game quits before the payment goes through.
    std::string out =
        Run(std::string(kOpenGemPack) +
                "tap StoreBuy\nwait 2\n"
                "expect PopupUI_Confirm/StoreState Payment pending: it arrives as soon as it is paid.\n"
                "expect Gem 0\n",
            "en", status, "--store pending");
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(Saved().mGem, 0);
    EXPECT_EQ(StorePurchases(), std::vector<std::string>{"gem_pack_1:pending"});

    out = Run("wait 1\nexpect Gem " + std::to_string(Gems(3002)) + "\n", "en", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(Saved().mGem, Gems(3002));
    EXPECT_EQ(StorePurchases(), std::vector<std::string>{"gem_pack_1:consumed"});
    out = Run("wait 1\nexpect Gem " + std::to_string(Gems(3002)) + "\n", "en", status);
    EXPECT_EQ(status, 0) << "granted once: " << out;

    // Paid while the game runs: a few seconds later.
    fs::remove_all(dir);
    out = Run(std::string(kOpenGemPack) + "tap StoreBuy\nwait 2\nexpect Gem 0\nwait 5\nexpect Gem " +
                  std::to_string(Gems(3002)) + "\n",
              "en", status, "--store pending");
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(Saved().mGem, Gems(3002));
}

TEST_F(StoreScript, TwoTapsOnBuyMakeOnePurchase) {
    // Taps by position, as a hurried finger: twice on the popup's Buy (the second lands on the store's
    // sheet), twice on the sheet's Buy (the second lands on its wait).
    int status = -1;
    const std::string out =
        Run("tap Shop\ntap slot_3002\n"
            "drag 0.5 0.7 0.5 0.7 0.05\ndrag 0.5 0.7 0.5 0.7 0.05\n"
            "drag 0.7315 0.92 0.7315 0.92 0.05\ndrag 0.7315 0.92 0.7315 0.92 0.05\n"
            "wait 2\nexpect Gem " +
                std::to_string(Gems(3002)) + "\n",
            "en", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(Saved().mGem, Gems(3002));
    EXPECT_EQ(StorePurchases(), std::vector<std::string>{"gem_pack_1:consumed"});
}

TEST_F(StoreScript, OfflineTheStoreIsUnavailableAndNothingIsCharged) {
    int status = -1;
    const std::string out =
        Run("tap Shop\nexpect slot_3002/Price/Label —\ntap slot_3002\nwait 0.5\n"
            "expect PopupUI_Confirm/StoreState 인터넷에 연결되어 있지 않아 스토어를 열 수 없어요.\nlist\n",
            "ko", status, "--offline");
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("btnPurchase disabled"), std::string::npos) << out;
    EXPECT_TRUE(StorePurchases().empty());
    EXPECT_EQ(Saved().mGem, 0);
}

TEST_F(StoreScript, BackClosesTheStoresSheetBeforeTheGameSeesIt) {
    int status = -1;
    const std::string out = Run(std::string(kOpenGemPack) +
                                    "key Escape\nwait 0.3\nlist\ntap btnPurchase\ntap StoreBuy\nwait 2\n" +
                                    "expect Gem " + std::to_string(Gems(3002)) + "\n",
                                "en", status);
    ASSERT_EQ(status, 0) << out;
    const std::string listed = out.substr(0, out.find("StoreBuy interactable"));
    EXPECT_NE(listed.find("btnPurchase interactable"), std::string::npos) << "the popup stayed:\n" << out;
    EXPECT_EQ(Saved().mGem, Gems(3002));
}

TEST_F(StoreScript, TheNoAdsPassComesBackInAFreshDataFolderOfTheSameAccount) {
    int status = -1;
    std::string out = Run(std::string(kOpenPass) + "tap StoreBuy\nwait 2\n", "en", status);
    ASSERT_EQ(status, 0) << out;
    ASSERT_TRUE(Saved().mIsBuyNoAds);
    EXPECT_EQ(StorePurchases(), std::vector<std::string>{"no_ads:purchased+ack"});

    // A new phone: nothing of the game's files, the store's account as it was.
    for (const auto& item : fs::directory_iterator(data()))
        if (item.path().filename() != "store") fs::remove_all(item.path());
    out = Run("wait 1\nrecord\n", "en", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_TRUE(Saved().mIsBuyNoAds);
    // Another account has not bought it.
    for (const auto& item : fs::directory_iterator(data()))
        if (item.path().filename() != "store") fs::remove_all(item.path());
    out = Run("wait 1\n", "en", status, "--account amy");
    ASSERT_EQ(status, 0) << out;
    EXPECT_FALSE(Saved().mIsBuyNoAds);
}

}  // namespace
