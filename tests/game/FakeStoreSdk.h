#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/services/StoreSdk.h"

// A store under a test's control. Answers wait in a queue until the test calls Flush (never inside the
// call that asked, as a real store). A connection succeeds unless `connect` says otherwise; the products
// are the shipped shop's four; a purchase flow answers as `flow` says: bought, pending, cancelled,
// failed, already owned, twice (the same purchase answered two times), late (only when the test calls
// AnswerLate) or never. The owned purchases are the store's side: bought and not consumed.
class FakeStoreSdk : public StoreSdk {
public:
    enum class Flow { Buy, Pending, Cancel, Fail, AlreadyOwned, Twice, Late, Never };

    Result connect{};  // the answer to StartConnection
    Flow flow = Flow::Buy;
    Result consumeResult{};
    std::map<std::string, std::string> prices{
        {"gem_pack_1", "$0.99"}, {"gem_pack_2", "$4.99"}, {"gem_pack_3", "$9.99"}, {"no_ads", "$2.99"}};

    std::vector<Purchase> owned;
    std::vector<std::string> launches, consumed, acknowledged;
    int connects = 0, productQueries = 0, purchaseQueries = 0;
    PurchasesHandler onPurchases;

    // Runs the answers waiting now (those they queue wait for the next Flush).
    void Flush() {
        auto due = std::move(queued);
        queued.clear();
        for (auto& answer : due) answer();
    }
    // The answer of a flow held with Flow::Late.
    void AnswerLate() {
        for (auto& answer : late) Post(std::move(answer));
        late.clear();
    }
    // A purchase the store holds already (bought earlier, its answer lost), or a pending one paid.
    Purchase& Own(const std::string& product, PurchaseState state = PurchaseState::Purchased,
                  bool isAcknowledged = false) {
        Purchase p;
        p.productId = product;
        p.token = "tok-" + product + "-" + std::to_string(++made);
        p.orderId = state == PurchaseState::Purchased ? "GPA." + std::to_string(made) : "";
        p.state = state;
        p.acknowledged = isAcknowledged;
        owned.push_back(p);
        return owned.back();
    }
    // A pending purchase is paid: the store says so unasked.
    void Pay(const std::string& token) {
        for (Purchase& p : owned)
            if (p.token == token) {
                p.state = PurchaseState::Purchased;
                Post([this, p] { Updated({}, {p}); });
            }
    }
    bool Owns(const std::string& token) const {
        return std::any_of(owned.begin(), owned.end(), [&](const Purchase& p) { return p.token == token; });
    }

    void SetPurchasesUpdatedHandler(PurchasesHandler handler) override { onPurchases = std::move(handler); }
    void StartConnection(ResultHandler onSetupFinished, std::function<void()>) override {
        ++connects;
        Post([this, onSetupFinished] {
            ready = connect.ok();
            if (onSetupFinished) onSetupFinished(connect);
        });
    }
    bool IsReady() const override { return ready; }
    void EndConnection() override { ready = false; }
    void QueryProductDetails(const std::vector<std::string>& ids, ProductsHandler handler) override {
        ++productQueries;
        Post([this, ids, handler] {
            std::vector<Product> products;
            for (const std::string& id : ids)
                if (prices.count(id)) products.push_back({id, id, "", prices[id], 0, "USD"});
            handler({}, products);
        });
    }
    Result LaunchBillingFlow(const std::string& productId) override {
        if (!ready) return {Code::ServiceDisconnected, "not connected"};
        launches.push_back(productId);
        switch (flow) {
            case Flow::Buy:
            case Flow::Twice: {
                const Purchase p = Own(productId);
                Post([this, p] { Updated({}, {p}); });
                if (flow == Flow::Twice) Post([this, p] { Updated({}, {p}); });
                break;
            }
            case Flow::Late: {
                const Purchase p = Own(productId);
                late.push_back([this, p] { Updated({}, {p}); });
                break;
            }
            case Flow::Pending: {
                const Purchase p = Own(productId, PurchaseState::Pending);
                Post([this, p] { Updated({}, {p}); });
                break;
            }
            case Flow::Cancel:
                Post([this] { Updated({Code::UserCanceled, ""}, {}); });
                break;
            case Flow::Fail:
                Post([this] { Updated({Code::Error, "declined"}, {}); });
                break;
            case Flow::AlreadyOwned:
                Post([this] { Updated({Code::ItemAlreadyOwned, "owned"}, {}); });
                break;
            case Flow::Never:
                break;
        }
        return {};
    }
    void Consume(const std::string& token, ConsumeHandler handler) override {
        Post([this, token, handler] {
            if (consumeResult.ok()) {
                if (!Owns(token)) return handler({Code::ItemNotOwned, "not owned"}, token);
                consumed.push_back(token);
                owned.erase(std::remove_if(owned.begin(), owned.end(),
                                           [&](const Purchase& p) { return p.token == token; }),
                            owned.end());
            }
            handler(consumeResult, token);
        });
    }
    void Acknowledge(const std::string& token, ResultHandler handler) override {
        Post([this, token, handler] {
            for (Purchase& p : owned)
                if (p.token == token) p.acknowledged = true;
            acknowledged.push_back(token);
            handler({});
        });
    }
    void QueryPurchases(PurchasesHandler handler) override {
        ++purchaseQueries;
        Post([this, handler] { handler({}, owned); });
    }

private:
    void Post(std::function<void()> answer) { queued.push_back(std::move(answer)); }
    void Updated(const Result& result, const std::vector<Purchase>& purchases) {
        if (onPurchases) onPurchases(result, purchases);
    }

    bool ready = false;
    int made = 0;
    std::vector<std::function<void()>> queued, late;
};
