/*
 * Holds which store is current and turns the store's codes into flow outcomes and log names. The
 * current pointer is never null, because it starts at the unavailable store and Install puts that
 * back for nullptr, so callers use Current without a test.
 */
#include "game/services/StoreSdk.h"

#include "game/services/UnavailableStoreSdk.h"

namespace {

UnavailableStoreSdk gUnavailable;
StoreSdk* gCurrent = &gUnavailable;

}  // namespace

StoreSdk& StoreSdk::Current() {
    return *gCurrent;
}

void StoreSdk::Install(StoreSdk* sdk) {
    gCurrent = sdk ? sdk : &gUnavailable;
}

// With Ok, one paid purchase among pending ones is enough for Purchased; only pending ones give
// Pending, and an empty list counts as Failed. With other codes the list is not looked at.
StoreSdk::Outcome StoreSdk::OutcomeOf(const Result& result, const std::vector<Purchase>& purchases) {
    switch (result.code) {
        case Code::Ok:
            for (const Purchase& p : purchases)
                if (p.state == PurchaseState::Purchased) return Outcome::Purchased;
            return purchases.empty() ? Outcome::Failed : Outcome::Pending;
        case Code::UserCanceled:
            return Outcome::Cancelled;
        case Code::ItemAlreadyOwned:
            return Outcome::AlreadyOwned;
        default:
            return Outcome::Failed;
    }
}

// The last return is for a value outside the enumerators.
const char* StoreSdk::CodeName(Code code) {
    switch (code) {
        case Code::Ok:
            return "OK";
        case Code::UserCanceled:
            return "USER_CANCELED";
        case Code::ServiceUnavailable:
            return "SERVICE_UNAVAILABLE";
        case Code::BillingUnavailable:
            return "BILLING_UNAVAILABLE";
        case Code::ItemUnavailable:
            return "ITEM_UNAVAILABLE";
        case Code::DeveloperError:
            return "DEVELOPER_ERROR";
        case Code::Error:
            return "ERROR";
        case Code::ItemAlreadyOwned:
            return "ITEM_ALREADY_OWNED";
        case Code::ItemNotOwned:
            return "ITEM_NOT_OWNED";
        case Code::NetworkError:
            return "NETWORK_ERROR";
        case Code::ServiceDisconnected:
            return "SERVICE_DISCONNECTED";
        case Code::FeatureNotSupported:
            return "FEATURE_NOT_SUPPORTED";
    }
    return "ERROR";
}
