#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/platform/SystemLanguage.h"
#include "game/data/TData_Shop.h"
#include "game/services/PurchaseLedger.h"
#include "game/services/StoreSdk.h"

// The game's one entry point to the store (StoreSdk::Current()): sells the shop entries that have no
// in-game cost and name a store product (the gem packs, the no-ads pass), and grants what the store says
// was paid, exactly once whatever happens.
//
// A purchase is granted when the store reports it purchased: when its flow answers, when a pending one
// is paid later, and whenever the owned purchases are asked for (at every start and every return to the
// foreground), so one whose answer was lost is granted still. The token goes into the ledger (written
// and synced) first, then the grant into the record, which is saved, and only then is the purchase
// consumed (a gem pack) or acknowledged (the no-ads pass); a token the ledger knows is never granted
// again. The no-ads pass is an entitlement: whenever the store says it is owned, the record gets the
// flag (a new device, a reset record, "already owned"). A pending purchase grants nothing until paid.
//
// Kept across scene loads; the boot makes it and calls Init once the record is loaded.
class StoreManager : public engine::Cloneable<StoreManager> {
public:
    enum class State { Off, Connecting, Ready, Unavailable };
    // What a purchase came to, as the shop's popup shows it.
    enum class Answer { Purchased, Pending, Cancelled, Failed, AlreadyOwned, Unavailable };
    using AnswerHandler = std::function<void(Answer, const std::string& reason)>;

    static constexpr const char* kLedgerFile = "purchases.ledger";
    // A purchase flow unanswered for this long (real seconds) no longer keeps another from opening.
    static constexpr double kFlowGiveUpSeconds = 300.0;

    // The one live manager, or nullptr.
    static StoreManager* Instance();
    // Makes the kept object that carries the manager unless one lives; returns the live one.
    static StoreManager* CreateKept();
    static std::string LedgerPath();

    // Sold through the store: no in-game cost and a product named.
    static bool SoldInStore(const TData_Shop& record);
    // The shop entry that sells the product, or nullptr.
    static const TData_Shop* EntryFor(const std::string& productId);
    // Kept for good (acknowledged) rather than used up (consumed).
    static bool IsEntitlement(const TData_Shop& record) { return record.reward_no == 4; }

    // The boot, once the record is loaded: finishes a grant that an ended process left unsaved, then
    // connects and asks for the products and the owned purchases.
    void Init();
    // Connects again when not connected (or connecting).
    void Connect();

    State state() const { return state_; }
    // Why the store is unavailable (the store's words), or empty.
    const std::string& reason() const { return reason_; }
    // The entry's price as the store formats it ("₩1,200", "$0.99"), or empty while it is not known.
    // Asks again for the products when the game's language changed since they came.
    std::string PriceOf(const TData_Shop& record);
    // The store sells the entry's product now.
    bool Offered(const TData_Shop& record) const;
    // A purchase of the product waits for its payment.
    bool IsPending(const std::string& productId) const { return pending_.count(productId) > 0; }
    // A purchase flow was opened and has not answered (for less than kFlowGiveUpSeconds).
    bool FlowOpen() const;

    // Opens the store's purchase flow for the entry; onAnswer (may be empty) gets what it came to, once.
    // False, answering nothing, when the store is not ready, does not sell it, a purchase of it is
    // pending or a flow is open already (a second tap; a flow unanswered for kFlowGiveUpSeconds is given
    // up instead).
    bool Buy(const TData_Shop& record, AnswerHandler onAnswer);

    const PurchaseLedger& ledger() const { return ledger_; }

    void Awake() override;
    void OnDestroy() override;
    // Back in the foreground: the owned purchases again (or a new connection).
    void OnApplicationPause(bool paused) override;

private:
    void OnSetupFinished(const StoreSdk::Result& result);
    void QueryProducts();
    void QueryOwned();
    void OnPurchasesUpdated(const StoreSdk::Result& result, const std::vector<StoreSdk::Purchase>& purchases);
    void Deliver(const StoreSdk::Purchase& purchase);
    // Ledger, grant, save. False when the grant could not be made safely (it waits for the next delivery).
    bool Grant(const StoreSdk::Purchase& purchase, const TData_Shop& record);
    void ResolveInterrupted();
    void MarkGranted(const std::string& token);
    void Finish(const StoreSdk::Purchase& purchase, const TData_Shop& record);
    void AnswerFlow(Answer answer, const std::string& reason);
    // The screens show what changed: balances, prices, the popup's state.
    void Changed();

    State state_ = State::Off;
    std::string reason_;
    bool handlerSet_ = false;
    std::map<std::string, StoreSdk::Product> products_;
    engine::SystemLanguage productsLanguage_ = engine::SystemLanguage::Unknown;
    bool productsAsked_ = false;
    std::set<std::string> pending_;
    std::string flowProduct_;
    AnswerHandler flowAnswer_;
    double flowOpenedAt_ = 0;
    std::set<std::string> appliedUnsaved_;  // granted in this process, the record not yet saved with it
    std::set<std::string> finishing_;       // a consume or acknowledge under way
    PurchaseLedger ledger_;
    bool ledgerLoaded_ = false;
};
