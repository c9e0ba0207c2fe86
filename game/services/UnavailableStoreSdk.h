/*
 * Answers inside the call itself, with an empty list where one is due, so a caller must have its
 * own state set before it calls in.
 */
#pragma once

#include "game/services/StoreSdk.h"

// A store that is not there: every call is answered at once with BillingUnavailable, nothing is sold,
// nothing is owned.
class UnavailableStoreSdk : public StoreSdk {
public:
    // Dropped, since no flow opens here and no purchase can change later.
    void SetPurchasesUpdatedHandler(PurchasesHandler) override {}
    void StartConnection(ResultHandler onSetupFinished, std::function<void()>) override {
        if (onSetupFinished) onSetupFinished(Unavailable());
    }
    bool IsReady() const override { return false; }
    void EndConnection() override {}
    void QueryProductDetails(const std::vector<std::string>&, ProductsHandler handler) override {
        if (handler) handler(Unavailable(), {});
    }
    // The refusal is the returned result; no update follows it, so a caller must not wait for one.
    Result LaunchBillingFlow(const std::string&) override { return Unavailable(); }
    // Hands the token back with the refusal, as the handler's signature asks.
    void Consume(const std::string& token, ConsumeHandler handler) override {
        if (handler) handler(Unavailable(), token);
    }
    void Acknowledge(const std::string&, ResultHandler handler) override {
        if (handler) handler(Unavailable());
    }
    void QueryPurchases(PurchasesHandler handler) override {
        if (handler) handler(Unavailable(), {});
    }

private:
    static Result Unavailable() { return {Code::BillingUnavailable, "no store on this device"}; }
};
