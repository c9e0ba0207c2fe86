#pragma once

#include <jni.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/android/GlobalRef.h"
#include "engine/platform/android/JavaClass.h"
#include "game/services/StoreSdk.h"

// StoreSdk on Google Play Billing (8), over JNI: one BillingClient for the bridge, built with our
// StoreListener as its purchases listener and with pending one-time purchases enabled. Every answer
// (the connection, product details, purchases, consume and acknowledge results) is read on the thread
// Play calls the listener on, crosses as plain fields, and reaches its handler on the frame loop's
// thread at a later drain, never inside the call that asked. A Java exception on the way is logged and
// answered as Error with the exception's text. The launch answers at once, as Play's does; a product
// must come from the last product query. Made on the frame loop's thread after jni::JavaVm::Init; when
// the package lacks a class or method, every call is answered BillingUnavailable.
class AndroidStoreSdk : public StoreSdk {
public:
    AndroidStoreSdk();
    ~AndroidStoreSdk() override;
    AndroidStoreSdk(const AndroidStoreSdk&) = delete;
    AndroidStoreSdk& operator=(const AndroidStoreSdk&) = delete;

    bool ok() const { return ok_; }

    void SetPurchasesUpdatedHandler(PurchasesHandler handler) override { updated_ = std::move(handler); }
    void StartConnection(ResultHandler onSetupFinished, std::function<void()> onDisconnected) override;
    bool IsReady() const override;
    void EndConnection() override;
    void QueryProductDetails(const std::vector<std::string>& productIds, ProductsHandler handler) override;
    Result LaunchBillingFlow(const std::string& productId) override;
    void Consume(const std::string& purchaseToken, ConsumeHandler handler) override;
    void Acknowledge(const std::string& purchaseToken, ResultHandler handler) override;
    void QueryPurchases(PurchasesHandler handler) override;

    // A product as the listener read it: its fields and the Java object a launch needs.
    struct ReadProduct {
        Product product;
        engine::jni::GlobalRef details;
    };
    // Answers of the client's own listener (not of one request), on the frame loop's thread.
    void OnSetupFinished(const Result& result);
    void OnDisconnected();
    void OnPurchasesUpdated(const Result& result, const std::vector<Purchase>& purchases);

private:
    // A listener for one request (token) or for the client as a whole (0); a local reference or null.
    jobject Listener(JNIEnv* env, jlong request) const;
    void Later(std::function<void()> answer) const;
    static Result Unavailable();
    static Result Thrown(JNIEnv* env, const char* what);

    struct Ids {
        engine::jni::JavaClass client, clientBuilder, pendingParams, pendingBuilder, listener, productParams,
            productParamsBuilder, product, productBuilder, flowParams, flowBuilder, detailsParams,
            detailsBuilder, consumeParams, consumeBuilder, ackParams, ackBuilder, purchasesParams,
            purchasesBuilder, arrayList;
        jmethodID newBuilder = nullptr, setListener = nullptr, enablePending = nullptr, build = nullptr;
        jmethodID pendingNewBuilder = nullptr, enableOneTime = nullptr, pendingBuild = nullptr;
        jmethodID startConnection = nullptr, isReady = nullptr, endConnection = nullptr,
                  queryDetails = nullptr, launch = nullptr, consume = nullptr, acknowledge = nullptr,
                  queryPurchases = nullptr;
        jmethodID listenerCtor = nullptr;
        jmethodID productNewBuilder = nullptr, setProductId = nullptr, setProductType = nullptr,
                  productBuild = nullptr;
        jmethodID paramsNewBuilder = nullptr, setProductList = nullptr, paramsBuild = nullptr;
        jmethodID flowNewBuilder = nullptr, setDetailsList = nullptr, flowBuild = nullptr;
        jmethodID detailsNewBuilder = nullptr, setDetails = nullptr, detailsBuild = nullptr;
        jmethodID consumeNewBuilder = nullptr, consumeToken = nullptr, consumeBuild = nullptr;
        jmethodID ackNewBuilder = nullptr, ackToken = nullptr, ackBuild = nullptr;
        jmethodID purchasesNewBuilder = nullptr, purchasesType = nullptr, purchasesBuild = nullptr;
        jmethodID listCtor = nullptr, listAdd = nullptr;
        engine::jni::GlobalRef inApp;
    };

    Ids ids_;
    engine::jni::GlobalRef client_;
    bool ok_ = false;
    jlong target_ = 0;
    PurchasesHandler updated_;
    ResultHandler setupFinished_;
    std::function<void()> disconnected_;
    std::map<std::string, engine::jni::GlobalRef> details_;  // of the last product query, by product id
};
