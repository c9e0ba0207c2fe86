/*
 * Sells shop entries through the current store and turns what the store reports as paid into gold,
 * gems or the no-ads flag. A connection leads to two queries, for the products and for the owned
 * purchases; owned purchases and purchase updates meet in Deliver, which goes through Grant and
 * MarkGranted to Finish. A token's ledger entry moves from Granting to Granted once the record is
 * saved, and to Finished once the store has consumed or acknowledged the purchase; that order must
 * hold. Callbacks keep an ObjectRef and test it, so an answer that comes after the manager is gone
 * does nothing.
 */
#include "game/services/StoreManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/data/Globals.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/services/GPGSMgr.h"
#include "game/ui/MainUI.h"
#include "game/ui/UIManager.h"

using namespace engine;
using Purchase = StoreSdk::Purchase;

namespace {

// Set by Awake and cleared by OnDestroy, so Instance gives nullptr before the first and after the
// second.
ObjectRef<StoreManager> gInstance;

// What the grant changes in the record, to be put back exactly.
struct Balances {
    std::int32_t gold;
    std::int32_t gem;
    bool noAds;
};

Balances Take(const UserData& user) {
    return {user.mGold, user.mGem, user.mIsBuyNoAds};
}

// Writes the fields directly instead of adding negative amounts. Whatever Apply can change has to
// be in Balances too: Grant applies the reward twice with a Restore between, and a field left out
// would keep both.
void Restore(UserData& user, const Balances& b) {
    user.mGold = b.gold;
    user.mGem = b.gem;
    user.mIsBuyNoAds = b.noAds;
}

// The reward number picks the field: 1 adds gold, 2 adds gems, 4 sets the no-ads flag, and other
// numbers change nothing. Setting the flag again is harmless, while gold and gems add up with each
// call, so callers must settle first whether the token was granted.
void Apply(UserData& user, const TData_Shop& record) {
    switch (record.reward_no) {
        case 1:
            user.AddGold(record.reward_qty);
            break;
        case 2:
            user.AddGem(record.reward_qty);
            break;
        case 4:
            user.mIsBuyNoAds = true;
            break;
        default:
            break;
    }
}

// For the log only. A token of 30 bytes shows its first 24 and an ellipsis; one of exactly 24 is
// shown whole.
std::string Describe(const Purchase& p) {
    const std::string token = p.token.size() > 24 ? p.token.substr(0, 24) + "…" : p.token;
    return p.productId + " (" + token + ")";
}

std::string Why(const StoreSdk::Result& result) {
    return std::string(StoreSdk::CodeName(result.code)) +
           (result.message.empty() ? "" : ": " + result.message);
}

}  // namespace

StoreManager* StoreManager::Instance() {
    return gInstance.get();
}

// The last line relies on AddComponent having run Awake, which fills the slot that Instance reads.
StoreManager* StoreManager::CreateKept() {
    if (StoreManager* live = Instance()) return live;
    GameObject* object = GameObject::Create("StoreManager");
    DontDestroyOnLoad(object);
    object->AddComponent<StoreManager>();
    return Instance();
}

std::string StoreManager::LedgerPath() {
    return Application::persistentDataPath() + "/" + kLedgerFile;
}

bool StoreManager::SoldInStore(const TData_Shop& record) {
    return record.cost_type == 0 && !record.product_id.empty();
}

// Both the price list and the grants go by this match. The first matching entry wins, so two
// entries naming one product would both be granted as the first. The pointer belongs to the shop
// table and is not the caller's to free.
const TData_Shop* StoreManager::EntryFor(const std::string& productId) {
    if (productId.empty()) return nullptr;
    for (const auto& record : TableDataMgr::_DatShop.mArrayData)
        if (record && SoldInStore(*record) && record->product_id == productId) return record.get();
    return nullptr;
}

// A second manager does not take the slot from the first, and OnDestroy clears it only for the one
// that holds it.
void StoreManager::Awake() {
    if (!gInstance) gInstance = ObjectRef<StoreManager>(this);
}

void StoreManager::OnDestroy() {
    if (gInstance.get() == this) gInstance = {};
}

void StoreManager::Init() {
    ledger_ = PurchaseLedger(LedgerPath());
    ledger_.Load();
    ledgerLoaded_ = true;
    // Has to come before Connect: a Granting entry left by an ended process is not in
    // appliedUnsaved_, so Deliver would leave that purchase waiting.
    ResolveInterrupted();
    Connect();
}

// Decides by fingerprint whether a grant reached the saved record. Say the ledger was written with
// 50 gems in the record and a pack of 100 to come: a record still matching "before" gets the pack
// now, while one that no longer matches is taken to hold it and only the ledger moves on.
void StoreManager::ResolveInterrupted() {
    UserData* user = UserData::Instance();
    if (!user) return;
    for (const PurchaseLedger::Entry& e : ledger_.Entries()) {
        if (e.state != PurchaseLedger::State::Granting) continue;
        // Taken anew for each entry, because a grant made earlier in this loop changes the record.
        const PurchaseLedger::Fingerprint now = PurchaseLedger::Fingerprint::Of(user->SaveDataToBytes());
        const TData_Shop* record = EntryFor(e.productId);
        if (now == e.before && record) {
            // The process ended between the ledger and the record: the record is as it was before.
            GLog::Log("[Store] the grant of " + e.productId + " did not reach the saved record: granted now");
            Apply(*user, *record);
            if (user->SaveToFile())
                MarkGranted(e.token);
            else
                appliedUnsaved_.insert(e.token);
        } else {
            MarkGranted(e.token);
        }
    }
}

// Moves only a Granting entry, so a call for an unknown, Granted or Finished token leaves the
// ledger alone and cannot set a Finished one back.
void StoreManager::MarkGranted(const std::string& token) {
    appliedUnsaved_.erase(token);
    const PurchaseLedger::Entry* found = ledger_.Find(token);
    if (!found || found->state != PurchaseLedger::State::Granting) return;
    PurchaseLedger::Entry e = *found;
    e.state = PurchaseLedger::State::Granted;
    std::string error;
    // Not written: the next boot finds the record saved with the grant and says so itself.
    if (!ledger_.Put(e, error)) GLog::Log("[Store] " + error);
}

// Goes on from Off and from Unavailable, so a store that failed once is tried again by the next
// Buy or return to the foreground. The ledger is loaded here if Init has not done it, since the
// answers need it to recognise tokens already granted.
void StoreManager::Connect() {
    if (state_ == State::Connecting || state_ == State::Ready) return;
    if (!ledgerLoaded_) {
        ledger_ = PurchaseLedger(LedgerPath());
        ledger_.Load();
        ledgerLoaded_ = true;
    }
    StoreSdk& sdk = StoreSdk::Current();
    ObjectRef<StoreManager> self(this);
    if (!handlerSet_) {
        handlerSet_ = true;
        sdk.SetPurchasesUpdatedHandler(
            [self](const StoreSdk::Result& result, const std::vector<Purchase>& purchases) {
                if (StoreManager* me = self.get()) me->OnPurchasesUpdated(result, purchases);
            });
    }
    // Set before the call, because a store may answer inside it, as the unavailable one does; set
    // afterwards, it would overwrite the state that OnSetupFinished chose and block later
    // attempts.
    state_ = State::Connecting;
    sdk.StartConnection(
        [self](const StoreSdk::Result& result) {
            if (StoreManager* me = self.get()) me->OnSetupFinished(result);
        },
        [self] {
            StoreManager* me = self.get();
            if (!me) return;
            GLog::Log("[Store] the store went away; connecting again when it is needed");
            // Only the state changes: the products and prices already read stay, and Off lets
            // Connect run again.
            me->state_ = State::Off;
        });
}

void StoreManager::OnSetupFinished(const StoreSdk::Result& result) {
    if (!result.ok()) {
        state_ = State::Unavailable;
        reason_ = result.message;
        GLog::Log("[Store] the store is not available (" + Why(result) + ")");
        Changed();
        return;
    }
    // Ready comes before the queries, whose answers may refresh the screens, and the screens read
    // the state.
    state_ = State::Ready;
    reason_.clear();
    GLog::Log("[Store] connected");
    QueryProducts();
    QueryOwned();
    Changed();
}

void StoreManager::QueryProducts() {
    std::vector<std::string> ids;
    for (const auto& record : TableDataMgr::_DatShop.mArrayData)
        if (record && SoldInStore(*record)) ids.push_back(record->product_id);
    if (ids.empty()) return;
    productsAsked_ = true;
    // The language at the time of asking is kept with the answer. If the player switches while the
    // query runs, the stored language differs from the current one and the next PriceOf asks
    // again.
    const SystemLanguage language = Globals::s_CurLanguage;
    ObjectRef<StoreManager> self(this);
    StoreSdk::Current().QueryProductDetails(
        ids,
        [self, language](const StoreSdk::Result& result, const std::vector<StoreSdk::Product>& products) {
            StoreManager* me = self.get();
            if (!me) return;
            // Cleared on failure too, so that a later query is not held back; the old products
            // stay in place then.
            me->productsAsked_ = false;
            if (!result.ok()) {
                GLog::Log("[Store] the products could not be read (" + Why(result) + ")");
                return;
            }
            me->products_.clear();
            for (const StoreSdk::Product& p : products) me->products_[p.id] = p;
            me->productsLanguage_ = language;
            me->Changed();
        });
}

void StoreManager::QueryOwned() {
    ObjectRef<StoreManager> self(this);
    StoreSdk::Current().QueryPurchases(
        [self](const StoreSdk::Result& result, const std::vector<Purchase>& owned) {
            StoreManager* me = self.get();
            if (!me) return;
            if (!result.ok()) {
                GLog::Log("[Store] the owned purchases could not be read (" + Why(result) + ")");
                return;
            }
            // A successful answer is the full list, so the set is rebuilt from it: a pending
            // purchase the store no longer lists drops out, and Deliver puts back those still
            // waiting. A failed answer leaves the set as it was.
            me->pending_.clear();
            for (const Purchase& p : owned) me->Deliver(p);
            me->Changed();
        });
}

// The lookup follows the query because an answer given inside the call would replace the map. The
// productsAsked_ test keeps a screen that asks for many prices from starting a query for each.
std::string StoreManager::PriceOf(const TData_Shop& record) {
    if (!SoldInStore(record)) return {};
    if (state_ == State::Ready && !productsAsked_ && !products_.empty() &&
        productsLanguage_ != Globals::s_CurLanguage)
        QueryProducts();  // the prices in the language's currency; until they come, the old ones
    const auto it = products_.find(record.product_id);
    return it == products_.end() ? std::string() : it->second.formattedPrice;
}

bool StoreManager::Offered(const TData_Shop& record) const {
    return SoldInStore(record) && products_.count(record.product_id) > 0;
}

// With a flow opened at 100 seconds, 399 still counts as open (299 < 300) and 400 does not.
// Unscaled time keeps a paused or slowed game from stretching the wait.
bool StoreManager::FlowOpen() const {
    return !flowProduct_.empty() && Time::unscaledTimeAsDouble() - flowOpenedAt_ < kFlowGiveUpSeconds;
}

// The order of the checks matters: a lost connection is started again first, then an expired flow
// is answered as cancelled, so its handler is not replaced unanswered. The new handler is stored
// only once the screen has opened, which is why a false return never calls it.
bool StoreManager::Buy(const TData_Shop& record, AnswerHandler onAnswer) {
    if (!SoldInStore(record)) return false;
    if (state_ != State::Ready) {
        Connect();
        return false;
    }
    if (FlowOpen()) {
        GLog::Log("[Store] a purchase flow is open already: " + record.product_id + " waits");
        return false;
    }
    if (!flowProduct_.empty()) {
        // A flow the store never answered: what it came to, if anything, the owned purchases will say.
        GLog::Log("[Store] the purchase of " + flowProduct_ + " never answered: given up");
        AnswerFlow(Answer::Cancelled, "");
    }
    if (!Offered(record) || IsPending(record.product_id)) return false;
    const StoreSdk::Result opened = StoreSdk::Current().LaunchBillingFlow(record.product_id);
    if (!opened.ok()) {
        GLog::Log("[Store] the purchase of " + record.product_id + " did not open (" + Why(opened) + ")");
        // Without this the state would stay Ready, and Connect would return without doing anything
        // on the next tap.
        if (opened.code == StoreSdk::Code::ServiceDisconnected) state_ = State::Off;
        return false;
    }
    GLog::Log("[Store] purchase of " + record.product_id + " opened");
    flowProduct_ = record.product_id;
    flowAnswer_ = std::move(onAnswer);
    flowOpenedAt_ = Time::unscaledTimeAsDouble();
    return true;
}

// Delivers before it answers, so the handler of the flow finds the reward already in the record
// when the grant went through. An update that is not Ok carries no product to match, so while a
// flow is open it is taken as that flow's answer.
void StoreManager::OnPurchasesUpdated(const StoreSdk::Result& result,
                                      const std::vector<Purchase>& purchases) {
    for (const Purchase& p : purchases) Deliver(p);
    const StoreSdk::Outcome outcome = StoreSdk::OutcomeOf(result, purchases);
    // An update that names none of the open flow's product is another purchase completing (a pending
    // one paid), not the flow's answer.
    bool forFlow = !flowProduct_.empty();
    if (forFlow && result.ok()) {
        forFlow = false;
        for (const Purchase& p : purchases) forFlow = forFlow || p.productId == flowProduct_;
    }
    if (forFlow) {
        switch (outcome) {
            case StoreSdk::Outcome::Purchased:
                AnswerFlow(Answer::Purchased, "");
                break;
            case StoreSdk::Outcome::Pending:
                GLog::Log("[Store] the purchase of " + flowProduct_ + " is pending its payment");
                AnswerFlow(Answer::Pending, "");
                break;
            case StoreSdk::Outcome::Cancelled:
                GLog::Log("[Store] the purchase of " + flowProduct_ + " was cancelled");
                AnswerFlow(Answer::Cancelled, "");
                break;
            case StoreSdk::Outcome::AlreadyOwned:
                GLog::Log("[Store] " + flowProduct_ + " is owned already: the owned purchases are asked for");
                AnswerFlow(Answer::AlreadyOwned, "");
                // Delivers the purchase the store still holds: one never granted is granted now,
                // and a granted pack whose consume did not go through is consumed, which frees the
                // product to be bought again.
                QueryOwned();
                break;
            case StoreSdk::Outcome::Failed:
                GLog::Log("[Store] the purchase of " + flowProduct_ + " failed (" + Why(result) + ")");
                AnswerFlow(Answer::Failed, result.message);
                break;
        }
    } else if (!result.ok()) {
        GLog::Log("[Store] an update of the purchases came with " + Why(result));
    }
    Changed();
}

// Clears the flow before calling out, so the handler may call Buy at once without finding a flow
// open. The explicit nullptr is needed because a moved-from std::function is not guaranteed to be
// empty.
void StoreManager::AnswerFlow(Answer answer, const std::string& reason) {
    flowProduct_.clear();
    AnswerHandler answerTo = std::move(flowAnswer_);
    flowAnswer_ = nullptr;
    if (answerTo) answerTo(answer, reason);
}

// Takes the same purchase as often as the store reports it. What happens depends on the token's
// ledger entry: none means grant, Granting means only the save is tried again, and a later state
// means the reward is not added again. An early return leaves the purchase unfinished at the
// store, so a later query of the owned purchases brings it back.
void StoreManager::Deliver(const Purchase& purchase) {
    if (purchase.state == StoreSdk::PurchaseState::Pending) {
        pending_.insert(purchase.productId);
        return;
    }
    pending_.erase(purchase.productId);
    const TData_Shop* record = EntryFor(purchase.productId);
    if (!record) {
        GLog::Log("[Store] a purchase of " + Describe(purchase) +
                  " sells nothing in the shop: left as it is");
        return;
    }
    if (purchase.token.empty() || purchase.token.size() > PurchaseLedger::kMaxTokenLength) {
        GLog::Log("[Store] a purchase of " + purchase.productId +
                  " came without a usable token: left as it is");
        return;
    }
    UserData* user = UserData::Instance();
    if (!user) return;
    const PurchaseLedger::Entry* entry = ledger_.Find(purchase.token);
    if (!entry) {
        if (!Grant(purchase, *record)) return;
    } else if (entry->state == PurchaseLedger::State::Granting) {
        // Granted in this process, the record not saved yet: try the save again.
        if (!appliedUnsaved_.count(purchase.token) || !user->SaveToFile()) return;
        MarkGranted(purchase.token);
    } else if (IsEntitlement(*record) && !user->mIsBuyNoAds) {
        GLog::Log("[Store] " + record->product_id + " is owned: restored");
        Apply(*user, *record);
        user->SaveToFile();
        if (auto* games = GPGSMgr::Instance()) games->SaveToCloud(user->SaveDataToBytes(), nullptr);
    }
    Finish(purchase, *record);
}

// Applies the reward twice on purpose. The first time is a trial that yields the "after"
// fingerprint and is undone; the second follows once the ledger is written. With 50 gems and a
// pack of 100 the count goes 50, 150, 50, 150. True means the reward is in the record in memory,
// even if the save failed.
bool StoreManager::Grant(const Purchase& purchase, const TData_Shop& record) {
    UserData* user = UserData::Instance();
    // The record goes to disk first, so that "before" below is what the file holds.
    if (!user->SaveToFile()) {
        GLog::Log("[Store] the record cannot be saved: " + Describe(purchase) + " waits to be granted");
        return false;
    }
    const Balances kept = Take(*user);
    PurchaseLedger::Entry entry;
    entry.token = purchase.token;
    entry.productId = purchase.productId;
    entry.shopKey = record.key;
    entry.state = PurchaseLedger::State::Granting;
    entry.time = Application::utcNowTicks();
    entry.before = PurchaseLedger::Fingerprint::Of(user->SaveDataToBytes());
    Apply(*user, record);
    entry.after = PurchaseLedger::Fingerprint::Of(user->SaveDataToBytes());
    Restore(*user, kept);
    std::string error;
    if (!ledger_.Put(entry, error)) {
        GLog::Log("[Store] the purchase ledger cannot be written (" + error + "): " + Describe(purchase) +
                  " waits to be granted");
        return false;
    }
    Apply(*user, record);
    GLog::Log(fmt::format("[Store] granted {}: reward {} x{}", Describe(purchase), record.reward_no,
                          record.reward_qty));
    if (user->SaveToFile()) {
        MarkGranted(purchase.token);
    } else {
        // Keeps the entry at Granting, so Finish holds the purchase back until Deliver gets the
        // record saved.
        appliedUnsaved_.insert(purchase.token);
        GLog::Log("[Store] the record with " + purchase.productId + " is not saved yet; tried again later");
    }
    if (auto* games = GPGSMgr::Instance()) games->SaveToCloud(user->SaveDataToBytes(), nullptr);
    return true;
}

// Runs again on each delivery until the store stops listing the purchase or, for the pass, reports
// it acknowledged. A Granting entry stops it: a consumed pack is no longer listed as owned, so a
// reward not yet on disk could not be recovered from the store.
void StoreManager::Finish(const Purchase& purchase, const TData_Shop& record) {
    const PurchaseLedger::Entry* entry = ledger_.Find(purchase.token);
    if (!entry || entry->state == PurchaseLedger::State::Granting) return;  // the record first
    const bool entitlement = IsEntitlement(record);
    if (entitlement && purchase.acknowledged) {
        if (entry->state != PurchaseLedger::State::Finished) {
            PurchaseLedger::Entry e = *entry;
            e.state = PurchaseLedger::State::Finished;
            std::string error;
            if (!ledger_.Put(e, error)) GLog::Log("[Store] " + error);
        }
        return;
    }
    // The same purchase can be delivered again while the store is still working on it; the set
    // lets one request per token through. It is filled before the call because the answer may come
    // inside it.
    if (!finishing_.insert(purchase.token).second) return;
    ObjectRef<StoreManager> self(this);
    const std::string token = purchase.token;
    auto done = [self, token](const StoreSdk::Result& result) {
        StoreManager* me = self.get();
        if (!me) return;
        me->finishing_.erase(token);
        if (!result.ok()) {
            GLog::Log("[Store] the store did not finish a purchase (" + Why(result) + "); asked again later");
            return;
        }
        // Looked up again by token, since the ledger may have been written to between the request
        // and its answer.
        const PurchaseLedger::Entry* found = me->ledger_.Find(token);
        if (!found || found->state == PurchaseLedger::State::Finished) return;
        PurchaseLedger::Entry e = *found;
        e.state = PurchaseLedger::State::Finished;
        std::string error;
        if (!me->ledger_.Put(e, error)) GLog::Log("[Store] " + error);
    };
    if (entitlement)
        StoreSdk::Current().Acknowledge(token, done);
    else
        StoreSdk::Current().Consume(
            token, [done](const StoreSdk::Result& result, const std::string&) { done(result); });
}

// Needs no guard against a connection already under way, as Connect returns at once then; a new
// connection asks for the owned purchases itself.
void StoreManager::OnApplicationPause(bool paused) {
    if (paused) return;
    // (A phone's purchase screen sends the game to the background too: an open flow still answers.)
    if (state_ == State::Ready)
        QueryOwned();
    else
        Connect();
}

// The popup is told by message name, so the name here and the method that receives it have to
// change together.
void StoreManager::Changed() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (ui->mainUI) ui->mainUI->Refresh();
    if (ui->PopupUI_Confirm && ui->IsActiveUI(eUI_Category::PopupUI_Confirm))
        ui->PopupUI_Confirm->SendMessage("RefreshStore");
}
