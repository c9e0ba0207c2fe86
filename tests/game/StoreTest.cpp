// Purchases through the store, in the real main scene with a scriptable store: the gem packs and the
// no-ads pass priced and paid through it, each purchase granted once whatever the store does (answers
// twice, late, never, pending, fails) and whatever the disk does, the owned purchases asked for at
// every start and return, and the pass restored from the store.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "FakeStoreSdk.h"
#include "ScreensFixture.h"
#include "engine/core/AtomicFile.h"
#include "game/services/StoreManager.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/PopupUI_Confirm.h"
#include "game/ui/ShopUI.h"

using namespace engine;
using Answer = StoreManager::Answer;

namespace {

class StoreTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        StoreSdk::Install(&store);
    }
    void TearDown() override {
        AtomicFile::injectError = nullptr;
        ScreensFixture::TearDown();
        StoreSdk::Install(nullptr);
    }
    // The main scene, then the store as the boot starts it, and its first answers.
    void BootWithStore() {
        Boot();
        StoreManager::CreateKept()->Init();
        Settle();
    }
    // The store's answers and the frames they lead to, until nothing more is asked.
    void Settle() {
        for (int i = 0; i < 8; ++i) {
            store.Flush();
            Frame();
        }
    }
    StoreManager& manager() const { return *StoreManager::Instance(); }
    PopupUI_Confirm& confirm() const { return *ui().PopupUI_Confirm->GetComponent<PopupUI_Confirm>(); }
    bool ConfirmOpen() const { return ui().IsActiveUI(eUI_Category::PopupUI_Confirm); }
    static const TData_Shop& Entry(int key) { return *TableDataMgr::_DatShop.GetData(key); }
    static int Gems(int key) { return Entry(key).reward_qty; }
    void OpenConfirm(int key) {
        ui().UIOnOff(eUI_Category::UI_Shop, ui().UI_Shop);
        Frame();
        ui().UIOnOff(eUI_Category::PopupUI_Confirm, ui().PopupUI_Confirm);
        confirm().SetData(Entry(key), eUI_Category::UI_Shop);
        Frame();
    }
    std::string State() const { return confirm().txtStore->text(); }
    // The token's state in the ledger file, or nullopt.
    std::optional<PurchaseLedger::State> Ledgered(const std::string& token) const {
        PurchaseLedger ledger(StoreManager::LedgerPath());
        ledger.Load();
        const PurchaseLedger::Entry* e = ledger.Find(token);
        return e ? std::optional(e->state) : std::nullopt;
    }

    FakeStoreSdk store;
};

TEST_F(StoreTest, AGemPackShowsTheStorePriceIsPaidOnceGrantedSavedAndConsumed) {
    BootWithStore();
    ui().UIOnOff(eUI_Category::UI_Shop, ui().UI_Shop);
    Frame();
    EXPECT_EQ(TextAt("slot_3002/btnSlot/Price/Label"), "$0.99");
    EXPECT_EQ(TextAt("slot_3004/btnSlot/Price/Label"), "$9.99");
    EXPECT_EQ(TextAt("slot_4001/btnSlot/Price/Label"), std::to_string(Entry(4001).cost_qty))
        << "gems as before";
    Tap("slot_3002/btnSlot");
    ASSERT_TRUE(ConfirmOpen());
    EXPECT_EQ(confirm().txtCurrency->text(), "$0.99");
    EXPECT_FALSE(confirm().imgCurrency->gameObject().activeSelf());
    EXPECT_TRUE(confirm().btnPurchase->interactable());

    Tap("PopupUI_Confirm/Panel/btnPurchase");
    EXPECT_EQ(user().mGem, 0) << "nothing before the store answers";
    EXPECT_EQ(State(), "Finish the purchase in the store.");
    EXPECT_FALSE(confirm().btnPurchase->interactable());
    Settle();
    EXPECT_EQ(store.launches, std::vector<std::string>{"gem_pack_1"});
    EXPECT_EQ(user().mGem, Gems(3002));
    EXPECT_EQ(Saved().mGem, Gems(3002));
    EXPECT_FALSE(ConfirmOpen());
    ASSERT_EQ(store.consumed.size(), 1u);
    EXPECT_TRUE(store.owned.empty());
    EXPECT_EQ(Ledgered(store.consumed[0]), PurchaseLedger::State::Finished);
    EXPECT_TRUE(store.acknowledged.empty());
}

TEST_F(StoreTest, TwoTapsOneFlowAndAStoreThatAnswersTwiceGrantOnce) {
    BootWithStore();
    store.flow = FakeStoreSdk::Flow::Twice;
    OpenConfirm(3003);
    confirm().OnClick_Purchase();
    confirm().OnClick_Purchase();  // the second tap of a double tap, in the same frame
    EXPECT_FALSE(manager().Buy(Entry(3004), {})) << "one flow at a time";
    EXPECT_EQ(store.launches.size(), 1u);
    Settle();
    EXPECT_EQ(user().mGem, Gems(3003));
    EXPECT_EQ(Saved().mGem, Gems(3003));
    // Asked for again (a return to the foreground): still once.
    manager().OnApplicationPause(false);
    Settle();
    EXPECT_EQ(user().mGem, Gems(3003));
}

TEST_F(StoreTest, ALateAnswerIsGrantedOnceAfterThePopupClosed) {
    BootWithStore();
    store.flow = FakeStoreSdk::Flow::Late;
    OpenConfirm(3002);
    confirm().OnClick_Purchase();
    Settle();
    confirm().OnClick_Close();
    Frame();
    EXPECT_EQ(user().mGem, 0);
    store.AnswerLate();
    Settle();
    EXPECT_EQ(user().mGem, Gems(3002));
    EXPECT_FALSE(ConfirmOpen());
    EXPECT_FALSE(manager().FlowOpen());
}

TEST_F(StoreTest, AStoreThatNeverAnswersGrantsNothingAndTheGameGoesOn) {
    BootWithStore();
    store.flow = FakeStoreSdk::Flow::Never;
    OpenConfirm(3002);
    confirm().OnClick_Purchase();
    Settle();
    EXPECT_EQ(State(), "Finish the purchase in the store.");
    confirm().OnClick_Close();
    Frame();
    // Back in the popup: the flow still waits, so no second purchase opens.
    OpenConfirm(3003);
    EXPECT_FALSE(confirm().btnPurchase->interactable());
    confirm().OnClick_Purchase();
    EXPECT_EQ(store.launches.size(), 1u);
    confirm().OnClick_Close();
    // A gold pack for gems is bought as ever.
    user().mGem = Entry(4001).cost_qty;
    OpenConfirm(4001);
    confirm().OnClick_Purchase();
    EXPECT_EQ(user().mGem, 0);
    // Long after, the unanswered flow no longer stands in the way.
    Run(StoreManager::kFlowGiveUpSeconds + 2.0, 1.f / 3);  // frames as long as the engine takes them
    store.flow = FakeStoreSdk::Flow::Buy;
    OpenConfirm(3002);
    EXPECT_TRUE(confirm().btnPurchase->interactable()) << State();
    confirm().OnClick_Purchase();
    Settle();
    EXPECT_EQ(store.launches.size(), 2u);
    EXPECT_EQ(user().mGem, Gems(3002));
}

TEST_F(StoreTest, CancelledOrFailedChangesNothingAndSaysWhy) {
    BootWithStore();
    store.flow = FakeStoreSdk::Flow::Cancel;
    OpenConfirm(3002);
    confirm().OnClick_Purchase();
    Settle();
    EXPECT_TRUE(ConfirmOpen());
    EXPECT_EQ(State(), "");
    EXPECT_TRUE(confirm().btnPurchase->interactable());

    store.flow = FakeStoreSdk::Flow::Fail;
    confirm().OnClick_Purchase();
    Settle();
    EXPECT_EQ(State(), "The purchase did not go through: declined");
    EXPECT_TRUE(confirm().btnPurchase->interactable());
    EXPECT_EQ(user().mGem, 0);
    EXPECT_EQ(Saved().mGem, 0);
    EXPECT_TRUE(store.owned.empty());
}

TEST_F(StoreTest, APendingPurchaseGrantsNothingUntilItIsPaidThenOnce) {
    BootWithStore();
    store.flow = FakeStoreSdk::Flow::Pending;
    OpenConfirm(3004);
    confirm().OnClick_Purchase();
    Settle();
    EXPECT_EQ(user().mGem, 0);
    EXPECT_TRUE(ConfirmOpen());
    EXPECT_EQ(State(), "Payment pending: it arrives as soon as it is paid.");
    EXPECT_FALSE(confirm().btnPurchase->interactable());
    manager().OnApplicationPause(false);  // asked again: still pending
    Settle();
    EXPECT_EQ(user().mGem, 0);
    EXPECT_TRUE(store.consumed.empty());

    store.Pay(store.owned.at(0).token);
    Settle();
    EXPECT_EQ(user().mGem, Gems(3004));
    EXPECT_EQ(Saved().mGem, Gems(3004));
    EXPECT_EQ(store.consumed.size(), 1u);
    EXPECT_TRUE(confirm().btnPurchase->interactable()) << "paid: it can be bought again";
}

TEST_F(StoreTest, OwnedPurchasesAreGrantedAtTheStartAndOnEveryReturnOnlyWhenTheLedgerLacksThem) {
    // A purchase whose answer the game never saw, and one it granted and saved but did not consume
    // (the process ended in between).
    store.Own("gem_pack_1");
    const std::string known = store.Own("gem_pack_2").token;
    PurchaseLedger ledger(DataPath(StoreManager::kLedgerFile));
    std::string error;
    ASSERT_TRUE(ledger.Put({known, "gem_pack_2", 3003, PurchaseLedger::State::Granted, {}, {}, 0}, error));
    BootWithStore();
    EXPECT_EQ(user().mGem, Gems(3002));
    EXPECT_EQ(store.consumed.size(), 2u) << "both consumed, the known one without a second grant";

    // Bought elsewhere while the game was in the background.
    store.Own("gem_pack_3");
    manager().OnApplicationPause(true);
    Settle();
    EXPECT_EQ(user().mGem, Gems(3002));
    manager().OnApplicationPause(false);
    Settle();
    EXPECT_EQ(user().mGem, Gems(3002) + Gems(3004));
    EXPECT_EQ(store.purchaseQueries, 2);
}

// The ledger's entry was written, then the process ended before (false) or after (true) the record
// was saved with the grant: the record on disk tells which, at the next boot.
class InterruptedGrant : public StoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InterruptedGrant, IsFinishedAtTheNextBootByWhatTheRecordHolds) {
    Boot();
    const std::string token = store.Own("gem_pack_1").token;
    user().SaveToFile();
    PurchaseLedger::Entry e{token, "gem_pack_1", 3002, PurchaseLedger::State::Granting, {}, {}, 0};
    e.before = PurchaseLedger::Fingerprint::Of(user().SaveDataToBytes());
    user().AddGem(Gems(3002));
    e.after = PurchaseLedger::Fingerprint::Of(user().SaveDataToBytes());
    if (GetParam())
        user().SaveToFile();
    else
        user().AddGem(-Gems(3002));
    PurchaseLedger ledger(StoreManager::LedgerPath());
    std::string error;
    ASSERT_TRUE(ledger.Put(e, error)) << error;
    StoreManager::CreateKept()->Init();
    Settle();
    EXPECT_EQ(user().mGem, Gems(3002));
    EXPECT_EQ(Saved().mGem, Gems(3002));
    EXPECT_TRUE(store.owned.empty());
    EXPECT_EQ(Ledgered(token), PurchaseLedger::State::Finished);
}

INSTANTIATE_TEST_SUITE_P(RecordSaved, InterruptedGrant, ::testing::Bool());

TEST_F(StoreTest, AFullDiskGrantsNothingAndConsumesNothingUntilTheGrantCanBeKept) {
    BootWithStore();
    AtomicFile::injectError = [](AtomicFile::Op op) { return op == AtomicFile::Op::WriteTemp ? ENOSPC : 0; };
    OpenConfirm(3002);
    confirm().OnClick_Purchase();
    Settle();
    EXPECT_EQ(user().mGem, 0);
    EXPECT_TRUE(store.consumed.empty());
    EXPECT_EQ(store.owned.size(), 1u) << "still the store's, to be granted later";
    manager().OnApplicationPause(false);
    Settle();
    EXPECT_EQ(user().mGem, 0);

    AtomicFile::injectError = nullptr;
    manager().OnApplicationPause(false);
    Settle();
    EXPECT_EQ(user().mGem, Gems(3002));
    EXPECT_EQ(Saved().mGem, Gems(3002));
    EXPECT_EQ(store.consumed.size(), 1u);
}

TEST_F(StoreTest, TheNoAdsPassComesBackFromTheStoreAndIsAcknowledgedNeverConsumed) {
    // A new device: the record knows nothing, the store holds the acknowledged pass.
    store.Own("no_ads", StoreSdk::PurchaseState::Purchased, true);
    BootWithStore();
    EXPECT_TRUE(user().mIsBuyNoAds);
    EXPECT_TRUE(Saved().mIsBuyNoAds);
    EXPECT_TRUE(store.consumed.empty());
    EXPECT_TRUE(store.acknowledged.empty()) << "acknowledged already";
    EXPECT_EQ(store.owned.size(), 1u);

    // The record loses the flag (an old copy); buying again meets "already owned", which restores it.
    user().mIsBuyNoAds = false;
    store.flow = FakeStoreSdk::Flow::AlreadyOwned;
    OpenConfirm(5001);
    ASSERT_TRUE(confirm().btnPurchase->interactable());
    confirm().OnClick_Purchase();
    Settle();
    EXPECT_TRUE(user().mIsBuyNoAds);
    EXPECT_TRUE(Saved().mIsBuyNoAds);
    EXPECT_FALSE(ConfirmOpen());
    EXPECT_FALSE(Shown("slot_5001")) << "the other goods are gone";
}

TEST_F(StoreTest, ABoughtPassIsAcknowledged) {
    BootWithStore();
    store.flow = FakeStoreSdk::Flow::Buy;
    OpenConfirm(5001);
    confirm().OnClick_Purchase();
    Settle();
    EXPECT_TRUE(Saved().mIsBuyNoAds);
    ASSERT_EQ(store.acknowledged.size(), 1u);
    EXPECT_TRUE(store.consumed.empty());
    EXPECT_TRUE(store.owned.at(0).acknowledged);
}

TEST_F(StoreTest, AnUnavailableStoreSaysSoAndChargesNothing) {
    store.connect = {StoreSdk::Code::BillingUnavailable, "no store"};
    BootWithStore();
    EXPECT_EQ(manager().state(), StoreManager::State::Unavailable);
    ui().UIOnOff(eUI_Category::UI_Shop, ui().UI_Shop);
    Frame();
    EXPECT_EQ(TextAt("slot_3002/btnSlot/Price/Label"), "—");
    OpenConfirm(3002);
    Settle();  // the popup tried the store again
    EXPECT_EQ(store.connects, 2);
    EXPECT_EQ(State(), "The store is not available right now.");
    EXPECT_FALSE(confirm().btnPurchase->interactable());
    confirm().OnClick_Purchase();  // as a tap that slipped past the button would: it only asks again
    Settle();
    EXPECT_TRUE(store.launches.empty());

    platform.setInternetReachability(NetworkReachability::NotReachable);
    confirm().RefreshStore();
    EXPECT_EQ(State(), "No internet connection: the store cannot be reached.");
}

TEST_F(StoreTest, ALanguageSwitchAsksForThePricesAgain) {
    BootWithStore();
    EXPECT_EQ(store.productQueries, 1);
    Globals::ToggleLanguage();
    ui().mainUI->Refresh();
    store.prices["gem_pack_1"] = "₩1,200";
    Settle();
    EXPECT_EQ(store.productQueries, 2);
    EXPECT_EQ(manager().PriceOf(Entry(3002)), "₩1,200");
    ui().mainUI->Refresh();
    EXPECT_EQ(store.productQueries, 2) << "once per switch";
}

}  // namespace

namespace {

TEST(PurchaseLedgerTest, ADamagedLedgerKeepsWhatItsBackupKnowsAndStatesOnlyGoForward) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skorbit_ledger_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "purchases.ledger").string();
    PurchaseLedger ledger(path);
    std::string error;
    using State = PurchaseLedger::State;
    ASSERT_TRUE(ledger.Put({"a", "gem_pack_1", 3002, State::Finished, {}, {}, 1}, error)) << error;
    ASSERT_TRUE(ledger.Put({"b", "gem_pack_2", 3003, State::Granted, {}, {}, 2}, error)) << error;
    // A flipped byte in the file: the backup (the ledger before "b") still knows "a".
    std::string text;
    {
        std::ifstream in(path);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    text[text.find('{')] = '#';
    std::ofstream(path, std::ios::trunc) << text;
    PurchaseLedger reread(path);
    reread.Load();
    ASSERT_NE(reread.Find("a"), nullptr);
    EXPECT_EQ(reread.Find("a")->state, State::Finished);
    // Each token at the furthest state either file holds; a "granting" entry without its fingerprints is
    // taken as granted (never twice).
    std::ofstream(path, std::ios::trunc)
        << R"({"version":1,"purchases":[{"token":"a","state":"granted"},{"token":"d","state":"granting"}]})";
    std::ofstream(path + ".bak", std::ios::trunc)
        << R"({"version":1,"purchases":[{"token":"a","state":"finished"}]})";
    PurchaseLedger mixed(path);
    mixed.Load();
    ASSERT_NE(mixed.Find("a"), nullptr);
    EXPECT_EQ(mixed.Find("a")->state, State::Finished);
    ASSERT_NE(mixed.Find("d"), nullptr);
    EXPECT_EQ(mixed.Find("d")->state, State::Granted);
    std::filesystem::remove_all(dir);
}

}  // namespace
