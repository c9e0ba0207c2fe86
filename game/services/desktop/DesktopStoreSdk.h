#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/StoreSdk.h"
#include "game/services/desktop/StorePurchaseFile.h"

class ServiceQueue;
class DesktopGamesSdk;

// A store a desktop player can really use. It sells the stand-in's catalogue (the gem packs and the
// no-ads pass) at prices in the game's language's currency (won in Korean, dollars otherwise), to the
// signed-in games-services account, whose purchases it keeps in <data dir>/store/<ID>/purchases.json.
// A purchase opens a StoreSheet; Buy is answered after a short processing wait as the mode says:
// purchased (Ok), cancelled (Cancel), declined (Fail) or pending (Pending: paid a few seconds later, or
// at the next start when the game has quit by then). None: there is no store; offline or with nobody
// signed in it is unavailable too, and a connection made before the network went is lost. Every answer
// comes through the queue, a frame or more later.
class DesktopStoreSdk : public StoreSdk {
public:
    enum class Mode { Ok, Cancel, Fail, Pending, None };

    static constexpr float kConnectDelay = 0.1f;
    static constexpr float kQueryDelay = 0.05f;
    static constexpr float kProcessingSeconds = 1.5f;
    static constexpr float kPendingSeconds = 5.f;

    struct CatalogEntry {
        const char* id;
        const char* titleKo;
        const char* titleEn;
        std::int64_t won;
        std::int64_t cents;
        const char* icon;
    };
    static const std::vector<CatalogEntry>& Catalog();
    // "₩1,200" or "$0.99".
    static std::string FormatPrice(const CatalogEntry& entry, bool korean);

    DesktopStoreSdk(ServiceQueue& queue, Mode mode, const DesktopGamesSdk& games);

    static std::optional<Mode> ParseMode(std::string_view name);

    void SetPurchasesUpdatedHandler(PurchasesHandler handler) override { onPurchases_ = std::move(handler); }
    void StartConnection(ResultHandler onSetupFinished, std::function<void()> onDisconnected) override;
    bool IsReady() const override { return connected_; }
    void EndConnection() override { connected_ = false; }
    void QueryProductDetails(const std::vector<std::string>& productIds, ProductsHandler handler) override;
    Result LaunchBillingFlow(const std::string& productId) override;
    void Consume(const std::string& purchaseToken, ConsumeHandler handler) override;
    void Acknowledge(const std::string& purchaseToken, ResultHandler handler) override;
    void QueryPurchases(PurchasesHandler handler) override;

    Mode mode() const { return mode_; }
    // What the next Buy comes to (the look book shows each).
    void SetMode(Mode mode) { mode_ = mode; }
    // Back on an open sheet does what its cancel button does (nothing while it processes); false when
    // no sheet is open.
    bool BackPressed();
    // The file of the signed-in account, or nullopt with nobody signed in.
    std::optional<StorePurchaseFile> File() const;

private:
    std::optional<Result> Unavailable() const;
    // A connection the network or the account left: dropped, and the disconnection reported.
    bool Lost();
    void Pay(const std::string& productId);
    void CompletePending(const std::string& token);
    // Consume or acknowledge: `change` made to the paid purchase under the token, and the file written.
    Result Finish(const std::string& purchaseToken,
                  const std::function<void(StorePurchaseFile::Entry&)>& change);
    static Purchase ToPurchase(const StorePurchaseFile::Entry& e);

    ServiceQueue& queue_;
    Mode mode_;
    const DesktopGamesSdk& games_;
    bool connected_ = false;
    bool pendingFromEarlierPaid_ = false;
    PurchasesHandler onPurchases_;
    std::function<void()> onDisconnected_;
    std::set<std::string> queried_;  // the product ids of the last product query
};
