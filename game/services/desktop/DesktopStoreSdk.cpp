/*
 * Acts as a billing store over a local purchase file. Queries, consumes and acknowledgements are
 * posted to the ServiceQueue, and the connection is checked when the posted work runs, not only
 * when it is asked for. A purchase goes from LaunchBillingFlow through the StoreSheet to Pay,
 * which writes the entry before reporting it; Finish later marks that entry consumed or
 * acknowledged. The order matters to callers: StartConnection must have succeeded, and
 * QueryProductDetails must have delivered a product, before LaunchBillingFlow will sell it. What
 * is owned is read from the file for each operation, never cached here.
 */
#include "game/services/desktop/DesktopStoreSdk.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Ticks.h"
#include "game/services/desktop/DesktopGamesSdk.h"
#include "game/services/desktop/ServiceQueue.h"
#include "game/services/desktop/StandInTexts.h"
#include "game/services/desktop/StoreSheet.h"
#include "game/ui/NumberFormat.h"

using namespace engine;
using T = StandInTexts::Id;
using Entry = StorePurchaseFile::Entry;
using FileState = StorePurchaseFile::State;

namespace {

// Milliseconds since 1970 of the platform's clock.
std::int64_t NowMillis() {
    // The division by ticks per millisecond comes last and drops whatever is below one
    // millisecond.
    return (Application::utcNowTicks() - Ticks::FromDate(1970, 1, 1)) / (Ticks::kPerSecond / 1000);
}

// The pointer stays valid for the whole run, because it points into the static catalogue, which is
// const. Null means the store does not sell the id.
const DesktopStoreSdk::CatalogEntry* Find(const std::string& id) {
    for (const auto& e : DesktopStoreSdk::Catalog())
        if (id == e.id) return &e;
    return nullptr;
}

}  // namespace

const std::vector<DesktopStoreSdk::CatalogEntry>& DesktopStoreSdk::Catalog() {
    static const std::vector<CatalogEntry> catalog{
        {"gem_pack_1", "보석 한 줌", "Handful of Gems", 1200, 99, "shop_gem_1"},
        {"gem_pack_2", "보석 주머니", "Pouch of Gems", 5900, 499, "shop_gem_2"},
        {"gem_pack_3", "보석 상자", "Chest of Gems", 12000, 999, "shop_gem_3"},
        {"no_ads", "광고 제거", "No Ads", 3900, 299, "shop_noads"},
    };
    return catalog;
}

// Won are whole units, while dollars come from cents: 99 gives 0 and 99, so "$0.99". The two-digit
// padding keeps 1205 cents from reading "$12.5" instead of "$12.05".
std::string DesktopStoreSdk::FormatPrice(const CatalogEntry& entry, bool korean) {
    if (korean) return "₩" + NumberFormat::Grouped(static_cast<std::int32_t>(entry.won));
    return fmt::format("${}.{:02}", entry.cents / 100, entry.cents % 100);
}

// Matches the exact lower-case names; anything else is nullopt, which leaves the choice of a
// default to the caller.
std::optional<DesktopStoreSdk::Mode> DesktopStoreSdk::ParseMode(std::string_view name) {
    if (name == "ok") return Mode::Ok;
    if (name == "cancel") return Mode::Cancel;
    if (name == "fail") return Mode::Fail;
    if (name == "pending") return Mode::Pending;
    if (name == "none") return Mode::None;
    return std::nullopt;
}

DesktopStoreSdk::DesktopStoreSdk(ServiceQueue& queue, Mode mode, const DesktopGamesSdk& games)
    : queue_(queue), mode_(mode), games_(games) {}

// Built from the current account on each call, so after a change of account the next operation
// works on the other account's file.
std::optional<StorePurchaseFile> DesktopStoreSdk::File() const {
    if (!games_.account()) return std::nullopt;
    return StorePurchaseFile(Application::persistentDataPath() + "/store", *games_.account());
}

// The first obstacle found is the one reported: no store at all, then no network, then no account.
// Nullopt means the store can be used.
std::optional<StoreSdk::Result> DesktopStoreSdk::Unavailable() const {
    if (mode_ == Mode::None) return Result{Code::BillingUnavailable, StandInTexts::Get(T::StoreNoStore)};
    if (Application::internetReachability() == NetworkReachability::NotReachable)
        return Result{Code::ServiceUnavailable, StandInTexts::Get(T::StoreOffline)};
    if (!games_.account()) return Result{Code::BillingUnavailable, StandInTexts::Get(T::StoreNoAccount)};
    return std::nullopt;
}

StoreSdk::Purchase DesktopStoreSdk::ToPurchase(const Entry& e) {
    Purchase p;
    p.productId = e.productId;
    p.token = e.token;
    p.orderId = e.orderId;
    // Anything but Pending becomes Purchased, Consumed included, so callers must leave consumed
    // entries out, as QueryPurchases does.
    p.state = e.state == FileState::Pending ? PurchaseState::Pending : PurchaseState::Purchased;
    p.acknowledged = e.acknowledged;
    p.purchaseTimeMillis = e.timeMillis;
    return p;
}

// connected_ is cleared before the report is posted, so a second call returns false and one loss
// is reported once. The handler is looked up at delivery, so a StartConnection in between replaces
// the one that is told.
bool DesktopStoreSdk::Lost() {
    if (!connected_ || !Unavailable()) return false;
    connected_ = false;
    Debug::Log("[store] the connection is lost");
    queue_.Post(0.f, [this] {
        if (onDisconnected_) onDisconnected_();
    });
    return true;
}

// The disconnect handler is stored at once, but availability is judged only after kConnectDelay,
// so a network or account that changes meanwhile counts as it stands then.
void DesktopStoreSdk::StartConnection(ResultHandler onSetupFinished, std::function<void()> onDisconnected) {
    onDisconnected_ = std::move(onDisconnected);
    queue_.Post(kConnectDelay, [this, onSetupFinished = std::move(onSetupFinished)] {
        if (const auto why = Unavailable()) {
            connected_ = false;
            Debug::Log("[store] not available: " + why->message);
            if (onSetupFinished) onSetupFinished(*why);
            return;
        }
        connected_ = true;
        // Payments left pending when the game last quit have gone through since.
        if (!pendingFromEarlierPaid_) {
            // Set on the first successful connection, so a reconnect in the same run does not
            // settle payments begun in this run; those wait for CompletePending. A failed write is
            // logged and the setup still reports success.
            pendingFromEarlierPaid_ = true;
            if (auto file = File()) {
                StorePurchaseFile::Contents c = file->Read();
                bool paid = false;
                for (Entry& e : c.purchases)
                    if (e.state == FileState::Pending) {
                        e.state = FileState::Purchased;
                        e.orderId = fmt::format("DSK.{:04}", c.made);
                        paid = true;
                    }
                std::string error;
                if (paid && !file->Write(c, error)) Debug::LogWarning("[store] " + error);
            }
        }
        if (onSetupFinished) onSetupFinished(Result{});
    });
}

void DesktopStoreSdk::QueryProductDetails(const std::vector<std::string>& productIds,
                                          ProductsHandler handler) {
    // The result can be ignored: after a loss connected_ is false, so the work posted below
    // answers "not connected". The loss itself is posted with no delay and so falls due before
    // that answer.
    Lost();
    queue_.Post(kQueryDelay, [this, productIds, handler = std::move(handler)] {
        if (!connected_) {
            if (handler) handler(Result{Code::ServiceDisconnected, "not connected"}, {});
            return;
        }
        const bool korean = StandInTexts::Korean();
        std::vector<Product> products;
        // Products come back in the order asked for. Ids outside the catalogue are skipped without
        // an error, so the answer can be shorter than the request.
        for (const std::string& id : productIds)
            if (const CatalogEntry* e = Find(id)) {
                Product p;
                p.id = e->id;
                p.title = korean ? e->titleKo : e->titleEn;
                p.formattedPrice = FormatPrice(*e, korean);
                // Micros are millionths of the currency unit: 1200 won become 1200000000, and 99
                // cents become 990000, which is 0.99 dollars.
                p.priceMicros = korean ? e->won * 1000000 : e->cents * 10000;
                p.currencyCode = korean ? "KRW" : "USD";
                products.push_back(std::move(p));
                // LaunchBillingFlow refuses any id that has not passed through here.
                queried_.insert(id);
            }
        if (handler) handler(Result{}, products);
    });
}

StoreSdk::Result DesktopStoreSdk::LaunchBillingFlow(const std::string& productId) {
    // Lost runs only while connected, and turns a connection that has just gone into this error as
    // well as a posted disconnection.
    if (!connected_ || Lost()) return {Code::ServiceDisconnected, "not connected"};
    if (StoreSheet::Current()) return {Code::DeveloperError, "a purchase is open already"};
    const CatalogEntry* entry = Find(productId);
    if (!entry || !queried_.count(productId)) return {Code::DeveloperError, productId + " was not queried"};
    auto file = File();
    if (!file) return {Code::BillingUnavailable, StandInTexts::Get(T::StoreNoAccount)};
    // One purchase of a product at a time: a consumable until it is consumed, the pass for good.
    const StorePurchaseFile::Contents c = file->Read();
    // A pending payment counts as owned too, so a product cannot be bought again while its first
    // payment is open.
    const bool owned = std::any_of(c.purchases.begin(), c.purchases.end(), [&](const Entry& e) {
        return e.productId == productId && e.state != FileState::Consumed;
    });
    if (owned) {
        // The launch itself returns success here; the refusal arrives through the purchases
        // handler, as the outcome of an opened sheet would.
        queue_.Post(0.f, [this] {
            if (onPurchases_) onPurchases_(Result{Code::ItemAlreadyOwned, "owned already"}, {});
        });
        return {};
    }
    StoreSheet::Offer offer{productId, StandInTexts::Korean() ? entry->titleKo : entry->titleEn,
                            FormatPrice(*entry, StandInTexts::Korean()), entry->icon, *games_.account()};
    StoreSheet::Open(
        offer,
        [this, productId] {
            // Runs once the player confirms. The id is captured by value because the caller's
            // reference may be gone when the wait ends, and the sheet is looked up again rather
            // than kept as a pointer.
            queue_.Post(kProcessingSeconds, [this, productId] {
                if (StoreSheet* sheet = StoreSheet::Current()) sheet->Close();
                Pay(productId);
            });
        },
        [this] {
            // Cancelling skips Pay, so nothing is written; only the handler hears of it.
            queue_.Post(0.f, [this] {
                if (onPurchases_) onPurchases_(Result{Code::UserCanceled, ""}, {});
            });
        });
    return {};
}

// mode_ is read here, after the processing wait, so a SetMode made while the sheet is open still
// decides this purchase. Cancel and Fail return before the file is touched.
void DesktopStoreSdk::Pay(const std::string& productId) {
    auto answer = [this](Result result, std::vector<Purchase> purchases) {
        if (onPurchases_) onPurchases_(result, purchases);
    };
    if (mode_ == Mode::Cancel) return answer({Code::UserCanceled, ""}, {});
    if (mode_ == Mode::Fail) return answer({Code::Error, StandInTexts::Get(T::StoreDeclined)}, {});
    auto file = File();
    if (!file) return answer({Code::BillingUnavailable, StandInTexts::Get(T::StoreNoAccount)}, {});
    StorePurchaseFile::Contents c = file->Read();
    ++c.made;
    Entry e;
    e.productId = productId;
    // The purchase number and the clock in hex keep tokens apart: the third purchase of account
    // "local" starts with "dsk.local.3.". Finish and CompletePending find the entry by this token.
    e.token = fmt::format("dsk.{}.{}.{:x}", *games_.account(), c.made, Application::utcNowTicks());
    e.timeMillis = NowMillis();
    const bool pending = mode_ == Mode::Pending;
    e.state = pending ? FileState::Pending : FileState::Purchased;
    // A pending purchase has no order id until it is paid. The number is padded to four digits, so
    // a count of 7 gives "DSK.0007".
    if (!pending) e.orderId = fmt::format("DSK.{:04}", c.made);
    c.purchases.push_back(e);
    std::string error;
    // The store keeps the purchase before it says so.
    if (!file->Write(c, error)) {
        Debug::LogWarning("[store] " + error);
        return answer({Code::Error, error}, {});
    }
    Debug::Log("[store] " + productId + (pending ? " pending its payment, " : " bought, ") + e.token);
    // If the game quits before this runs, the entry stays Pending in the file and the next run's
    // first connection settles it.
    if (pending) queue_.Post(kPendingSeconds, [this, token = e.token] { CompletePending(token); });
    answer({}, {ToPurchase(e)});
}

// Reads the file again, since it may have changed during the wait. An entry that is no longer
// Pending is passed over, and with no match nothing is reported.
void DesktopStoreSdk::CompletePending(const std::string& token) {
    auto file = File();
    if (!file) return;
    StorePurchaseFile::Contents c = file->Read();
    for (Entry& e : c.purchases) {
        if (e.token != token || e.state != FileState::Pending) continue;
        e.state = FileState::Purchased;
        e.orderId = fmt::format("DSK.{:04}", c.made);
        std::string error;
        if (!file->Write(c, error)) {
            Debug::LogWarning("[store] " + error);
            return;
        }
        Debug::Log("[store] the pending " + e.productId + " is paid");
        if (onPurchases_) onPurchases_(Result{}, {ToPurchase(e)});
        return;
    }
}

// Only a Purchased entry matches, so a pending payment cannot be consumed or acknowledged, and
// consuming twice gives ItemNotOwned. The change is made to a copy in memory and counts as done
// only once the file is written.
StoreSdk::Result DesktopStoreSdk::Finish(const std::string& purchaseToken,
                                         const std::function<void(Entry&)>& change) {
    auto file = File();
    if (!connected_ || !file) return {Code::ServiceDisconnected, "not connected"};
    StorePurchaseFile::Contents c = file->Read();
    for (Entry& e : c.purchases)
        if (e.token == purchaseToken && e.state == FileState::Purchased) {
            change(e);
            std::string error;
            return file->Write(c, error) ? Result{} : Result{Code::Error, error};
        }
    return {Code::ItemNotOwned, "no such purchase"};
}

void DesktopStoreSdk::Consume(const std::string& purchaseToken, ConsumeHandler handler) {
    Lost();
    queue_.Post(kQueryDelay, [this, purchaseToken, handler = std::move(handler)] {
        // The entry is kept and only marked, which is enough for LaunchBillingFlow to sell the
        // product again.
        const Result result = Finish(purchaseToken, [](Entry& e) { e.state = FileState::Consumed; });
        if (handler) handler(result, purchaseToken);
    });
}

void DesktopStoreSdk::Acknowledge(const std::string& purchaseToken, ResultHandler handler) {
    Lost();
    queue_.Post(kQueryDelay, [this, purchaseToken, handler = std::move(handler)] {
        const Result result = Finish(purchaseToken, [](Entry& e) { e.acknowledged = true; });
        if (handler) handler(result);
    });
}

void DesktopStoreSdk::QueryPurchases(PurchasesHandler handler) {
    Lost();
    queue_.Post(kQueryDelay, [this, handler = std::move(handler)] {
        auto file = File();
        if (!connected_ || !file) {
            if (handler) handler(Result{Code::ServiceDisconnected, "not connected"}, {});
            return;
        }
        // Pending purchases are included, with their state, so the caller must check it before
        // granting anything.
        std::vector<Purchase> owned;
        for (const Entry& e : file->Read().purchases)
            if (e.state != FileState::Consumed) owned.push_back(ToPurchase(e));
        if (handler) handler(Result{}, owned);
    });
}

// True whenever a sheet is open, even if Cancel changes nothing while it processes, so Back goes
// no further.
bool DesktopStoreSdk::BackPressed() {
    StoreSheet* sheet = StoreSheet::Current();
    if (!sheet) return false;
    sheet->Cancel();
    return true;
}
