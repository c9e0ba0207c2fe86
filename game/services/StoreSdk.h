#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The platform's store, shaped like a phone's billing library (the calls and answers of Google Play
// Billing): connect; query products (id, title, the price formatted in the player's currency); launch
// the purchase flow of a product, answered later through the purchases handler (purchased, with a
// purchase token; pending; cancelled; failed, with a reason; already owned); consume a token (a
// consumable, which can then be bought again) or acknowledge it (a product owned for good); list the
// owned purchases. Answers come on the frame loop's thread, never inside the call that asked; the
// purchases handler also runs unasked when a pending purchase completes. One implementation is current
// at a time: the desktop stand-in, the phone bridge or a test's fake. Until one is installed the store
// is unavailable (the harmless default answers every call at once with BillingUnavailable).
class StoreSdk {
public:
    // The billing library's response codes.
    enum class Code {
        Ok,
        UserCanceled,
        ServiceUnavailable,  // no network, the store does not answer
        BillingUnavailable,  // no store here, or this account cannot pay
        ItemUnavailable,
        DeveloperError,
        Error,
        ItemAlreadyOwned,
        ItemNotOwned,
        NetworkError,
        ServiceDisconnected,
        FeatureNotSupported,
    };
    struct Result {
        Code code = Code::Ok;
        std::string message;  // the store's reason, in a few words (may be empty)
        bool ok() const { return code == Code::Ok; }
    };

    struct Product {
        std::string id;
        std::string title;
        std::string description;
        std::string formattedPrice;  // "₩1,200", "$0.99": as the store shows it to this player
        std::int64_t priceMicros = 0;
        std::string currencyCode;  // ISO 4217
    };

    enum class PurchaseState { Pending, Purchased };
    struct Purchase {
        std::string productId;
        std::string token;    // the purchase's identity: the same in every answer that names it
        std::string orderId;  // empty while pending
        PurchaseState state = PurchaseState::Purchased;
        bool acknowledged = false;
        std::int64_t purchaseTimeMillis = 0;  // since 1970-01-01 UTC
    };

    // What a purchases update says of the flow it answers.
    enum class Outcome { Purchased, Pending, Cancelled, Failed, AlreadyOwned };
    static Outcome OutcomeOf(const Result& result, const std::vector<Purchase>& purchases);
    static const char* CodeName(Code code);

    using ResultHandler = std::function<void(const Result&)>;
    using PurchasesHandler = std::function<void(const Result&, const std::vector<Purchase>&)>;
    using ProductsHandler = std::function<void(const Result&, const std::vector<Product>&)>;
    using ConsumeHandler = std::function<void(const Result&, const std::string& purchaseToken)>;

    virtual ~StoreSdk() = default;

    // The purchases listener: the answer of every purchase flow, and purchases that change state later
    // (a pending one paid), with the result and the purchases concerned. Set before connecting.
    virtual void SetPurchasesUpdatedHandler(PurchasesHandler handler) = 0;
    // Connects; onSetupFinished gets Ok or why not, once. onDisconnected runs when a connection that
    // was made is lost; the caller may connect again.
    virtual void StartConnection(ResultHandler onSetupFinished, std::function<void()> onDisconnected) = 0;
    virtual bool IsReady() const = 0;
    virtual void EndConnection() = 0;

    // The products the store sells among these ids (unknown ids are left out).
    virtual void QueryProductDetails(const std::vector<std::string>& productIds, ProductsHandler handler) = 0;
    // Opens the store's own purchase screen for a product of the last product query. The result says
    // whether it opened; what the flow came to arrives through the purchases handler.
    virtual Result LaunchBillingFlow(const std::string& productId) = 0;
    // Uses up a purchased consumable, so the product can be bought again.
    virtual void Consume(const std::string& purchaseToken, ConsumeHandler handler) = 0;
    // Confirms a purchase kept for good; the store refunds one left unacknowledged for days.
    virtual void Acknowledge(const std::string& purchaseToken, ResultHandler handler) = 0;
    // The owned purchases: bought and not consumed (acknowledged or not), and pending ones.
    virtual void QueryPurchases(PurchasesHandler handler) = 0;

    static StoreSdk& Current();
    // Makes sdk current (not owned; it must outlive its use); nullptr restores the unavailable one.
    static void Install(StoreSdk* sdk);
};
