/*
 * Drives Play Billing's BillingClient over JNI. The constructor looks up classes and method ids
 * and builds the client; queries, Consume and Acknowledge store their handler under a request
 * number, build Play's parameter objects and pass a StoreListener carrying that number. Play's
 * answers enter through OnResult, OnPurchases or OnProducts, which copy the Java data into C++
 * values and post them; the drain on the frame loop then finds the handler, or the bridge itself
 * when the number is 0. LaunchBillingFlow needs an earlier QueryProductDetails, whose Java objects
 * it reuses.
 */
#include "game/services/android/AndroidStoreSdk.h"

#include <initializer_list>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/platform/android/JavaError.h"
#include "engine/platform/android/JavaStrings.h"
#include "engine/platform/android/JavaVm.h"
#include "engine/platform/android/LocalFrame.h"
#include "engine/platform/android/MainThreadQueue.h"
#include "engine/platform/android/NativeTargets.h"
#include "engine/platform/android/PendingAnswers.h"

using namespace engine;
using namespace engine::jni;
using Code = StoreSdk::Code;

namespace {

constexpr const char* kApi = "com/android/billingclient/api/";

// Gives a class path in the slash form JNI uses: Api("Purchase") is
// com/android/billingclient/api/Purchase. Nested classes are named with a dollar sign, as in
// Purchase$PurchaseState.
std::string Api(const char* name) {
    return std::string(kApi) + name;
}
// "Lcom/android/billingclient/api/<name>;"
std::string Type(const char* name) {
    return "L" + Api(name) + ";";
}

// What the native methods read on Play's thread, looked up with the bridge.
struct ReadIds {
    // The classes are kept beside their method ids because a jmethodID is valid only while its
    // class stays loaded.
    JavaClass result, list, purchase, productsResult, details, offer;
    jmethodID responseCode = nullptr, debugMessage = nullptr, size = nullptr, get = nullptr;
    jmethodID products = nullptr, token = nullptr, orderId = nullptr, state = nullptr, acknowledged = nullptr,
              time = nullptr;
    jmethodID detailsList = nullptr, productId = nullptr, title = nullptr, description = nullptr,
              offerOf = nullptr, price = nullptr, micros = nullptr, currency = nullptr;
    jint purchased = 1, pending = 2;
    jint setupFinished = 0, disconnected = 1;
    std::map<jint, Code> codes;
    // Set when the lookup is complete and the native methods are registered. From then on nothing
    // writes to this struct, which lets Play's thread read it without a lock.
    bool ok = false;
};

ReadIds& reads() {
    static ReadIds r;
    return r;
}

// Bridges by number. Java holds the number instead of a pointer, so for a message that arrives
// after the destructor has removed the bridge, Find gives null and the message is dropped.
NativeTargets<AndroidStoreSdk>& targets() {
    static NativeTargets<AndroidStoreSdk> t;
    return t;
}

// One registry per shape of answer. A request number has meaning only in the registry that gave it
// out, so each native method must deliver to the one its call used: Consume and Acknowledge use
// this one, QueryPurchases and QueryProductDetails the two below.
PendingAnswers<StoreSdk::Result, std::string>& waitingResults() {
    static PendingAnswers<StoreSdk::Result, std::string> w;
    return w;
}
PendingAnswers<StoreSdk::Result, std::vector<StoreSdk::Purchase>>& waitingPurchases() {
    static PendingAnswers<StoreSdk::Result, std::vector<StoreSdk::Purchase>> w;
    return w;
}
PendingAnswers<StoreSdk::Result, std::vector<AndroidStoreSdk::ReadProduct>>& waitingProducts() {
    static PendingAnswers<StoreSdk::Result, std::vector<AndroidStoreSdk::ReadProduct>> w;
    return w;
}

// Copies one Java string property. A getter that throws gives an empty string, which the callers
// judge by field: ReadPurchases drops a purchase without token or product id and ReadProducts a
// product without id, while an empty title or order id is let through. The local reference is
// freed at once, since several strings are read per element.
std::string ReadString(JNIEnv* env, jobject obj, jmethodID method, const char* what) {
    auto text = static_cast<jstring>(env->CallObjectMethod(obj, method));
    if (Failed(env, what)) return {};
    std::string out = ToUtf8(env, text);
    env->DeleteLocalRef(text);
    return out;
}

// Turns a BillingResult into the game's Result. The number is looked up in the table built from
// Play's named constants; a code outside that table becomes Code::Error, with Play's debug message
// still attached. A null or unreadable result is an error too, never a success.
StoreSdk::Result ReadResult(JNIEnv* env, jobject result) {
    const ReadIds& r = reads();
    if (!result) return {Code::Error, "no billing result"};
    const jint code = env->CallIntMethod(result, r.responseCode);
    if (Failed(env, "BillingResult.getResponseCode")) return {Code::Error, "unreadable billing result"};
    auto it = r.codes.find(code);
    StoreSdk::Result out{it == r.codes.end() ? Code::Error : it->second, {}};
    out.message = ReadString(env, result, r.debugMessage, "BillingResult.getDebugMessage");
    return out;
}

// Calls each(element) for the elements of a java.util.List, one local frame each.
template <class Each>
void ForEach(JNIEnv* env, jobject list, const char* what, Each each) {
    const ReadIds& r = reads();
    if (!list) return;
    const jint n = env->CallIntMethod(list, r.size);
    if (Failed(env, what)) return;
    // A frame per element keeps a long list from filling the local reference table, so a reference
    // that must outlive the callback has to be made global. A getter that throws ends the walk,
    // but elements already handled stay handled.
    for (jint i = 0; i < n; ++i) {
        LocalFrame frame(env);
        jobject element = env->CallObjectMethod(list, r.get, i);
        if (Failed(env, what)) return;
        if (element) each(element);
    }
}

// Keeps the purchases the game can act on. A return inside the lambda skips one purchase, not the
// rest: one in another state, or one whose state or products cannot be read. One left without
// token or product id is not added either. From three purchases that are purchased, unspecified
// and pending, the result holds the first and the third.
std::vector<StoreSdk::Purchase> ReadPurchases(JNIEnv* env, jobject list) {
    const ReadIds& r = reads();
    std::vector<StoreSdk::Purchase> out;
    ForEach(env, list, "List<Purchase>", [&](jobject p) {
        StoreSdk::Purchase purchase;
        const jint state = env->CallIntMethod(p, r.state);
        if (Failed(env, "Purchase.getPurchaseState")) return;
        if (state != r.purchased && state != r.pending) return;  // neither paid nor on its way
        purchase.state =
            state == r.purchased ? StoreSdk::PurchaseState::Purchased : StoreSdk::PurchaseState::Pending;
        jobject products = env->CallObjectMethod(p, r.products);
        if (Failed(env, "Purchase.getProducts")) return;
        // The game sells one product per purchase: the first names it.
        ForEach(env, products, "Purchase.getProducts", [&](jobject id) {
            if (purchase.productId.empty()) purchase.productId = ToUtf8(env, static_cast<jstring>(id));
        });
        purchase.token = ReadString(env, p, r.token, "Purchase.getPurchaseToken");
        purchase.orderId = ReadString(env, p, r.orderId, "Purchase.getOrderId");
        // From here on an unreadable field does not cost the purchase: the flag falls back to not
        // acknowledged and the time to 0.
        purchase.acknowledged = env->CallBooleanMethod(p, r.acknowledged);
        if (Failed(env, "Purchase.isAcknowledged")) purchase.acknowledged = false;
        purchase.purchaseTimeMillis = env->CallLongMethod(p, r.time);
        if (Failed(env, "Purchase.getPurchaseTime")) purchase.purchaseTimeMillis = 0;
        if (!purchase.token.empty() && !purchase.productId.empty()) out.push_back(std::move(purchase));
    });
    return out;
}

// Copies what the shop shows and keeps the Java object needed to sell it. A product without a
// one-time offer, such as a subscription, is skipped, and so is one without an id, because the id
// is the key LaunchBillingFlow looks it up by.
std::vector<AndroidStoreSdk::ReadProduct> ReadProducts(JNIEnv* env, jobject result) {
    const ReadIds& r = reads();
    std::vector<AndroidStoreSdk::ReadProduct> out;
    if (!result) return out;
    jobject list = env->CallObjectMethod(result, r.detailsList);
    if (Failed(env, "QueryProductDetailsResult.getProductDetailsList")) return out;
    ForEach(env, list, "List<ProductDetails>", [&](jobject d) {
        AndroidStoreSdk::ReadProduct read;
        read.product.id = ReadString(env, d, r.productId, "ProductDetails.getProductId");
        read.product.title = ReadString(env, d, r.title, "ProductDetails.getTitle");
        read.product.description = ReadString(env, d, r.description, "ProductDetails.getDescription");
        jobject offer = env->CallObjectMethod(d, r.offerOf);
        if (Failed(env, "ProductDetails.getOneTimePurchaseOfferDetails") || !offer)
            return;  // not a one-time product
        read.product.formattedPrice =
            ReadString(env, offer, r.price, "OneTimePurchaseOfferDetails.getFormattedPrice");
        // In millionths of the currency unit: a price of 1.99 reads as 1990000.
        read.product.priceMicros = env->CallLongMethod(offer, r.micros);
        if (Failed(env, "OneTimePurchaseOfferDetails.getPriceAmountMicros")) read.product.priceMicros = 0;
        read.product.currencyCode =
            ReadString(env, offer, r.currency, "OneTimePurchaseOfferDetails.getPriceCurrencyCode");
        // The local reference d ends with this element's frame, but LaunchBillingFlow needs the
        // same ProductDetails object later and on another thread. The global reference carries it
        // there.
        read.details = GlobalRef(env, d);
        if (!read.product.id.empty()) out.push_back(std::move(read));
    });
    return out;
}

// Receives setup, disconnect, consume and acknowledge events. The Java objects are read here,
// while their local references are valid, and plain values go into the queue. A nonzero request
// belongs to a waiting Consume or Acknowledge. 0 marks the listener of the client or its
// connection; then the event number picks the method to call on the bridge, if that still exists.
void JNICALL OnResult(JNIEnv* env, jclass, jlong target, jlong request, jint event, jobject result,
                      jstring token) {
    LocalFrame frame(env);
    // A disconnect skips ReadResult, which would turn a null result into an error; OnDisconnected
    // takes no result anyway.
    const StoreSdk::Result read =
        event == reads().disconnected ? StoreSdk::Result{} : ReadResult(env, result);
    const std::string purchaseToken = ToUtf8(env, token);
    MainThreadQueue::Get().Post([target, request, event, read, purchaseToken] {
        if (request) {
            waitingResults().Deliver(request, read, purchaseToken);
            return;
        }
        AndroidStoreSdk* sdk = targets().Find(target);
        if (!sdk) return;
        if (event == reads().setupFinished) sdk->OnSetupFinished(read);
        if (event == reads().disconnected) sdk->OnDisconnected();
    });
}

// Serves two paths: an answer to QueryPurchases carries its request number, while news for the
// client's own listener carries 0 and goes to OnPurchasesUpdated. Play may pass a null list when a
// purchase did not succeed; ForEach then yields nothing, and the result code tells the handler
// why.
void JNICALL OnPurchases(JNIEnv* env, jclass, jlong target, jlong request, jobject result, jobject list) {
    LocalFrame frame(env);
    const StoreSdk::Result read = ReadResult(env, result);
    std::vector<StoreSdk::Purchase> purchases = ReadPurchases(env, list);
    MainThreadQueue::Get().Post([target, request, read, purchases] {
        if (request) {
            waitingPurchases().Deliver(request, read, purchases);
        } else if (AndroidStoreSdk* sdk = targets().Find(target)) {
            sdk->OnPurchasesUpdated(read, purchases);
        }
    });
}

// The target is left unnamed because product details come only as the answer to a request, and the
// handler stored under that request reaches the bridge through its own capture.
void JNICALL OnProducts(JNIEnv* env, jclass, jlong, jlong request, jobject result, jobject details) {
    LocalFrame frame(env);
    const StoreSdk::Result read = ReadResult(env, result);
    std::vector<AndroidStoreSdk::ReadProduct> products = ReadProducts(env, details);
    MainThreadQueue::Get().Post(
        [request, read, products] { waitingProducts().Deliver(request, read, products); });
}

// newBuilder(), then each setter with its one argument, then build(); null (logged) if a step throws.
jobject Build(JNIEnv* env, const JavaClass& cls, jmethodID newBuilder,
              std::initializer_list<std::pair<jmethodID, jobject>> setters, jmethodID build,
              const char* what) {
    // The setters' return values are ignored because Play's builders change in place and return
    // themselves. When null comes back, the exception has already been logged and cleared, so
    // callers may go on with JNI calls but find no exception left to describe.
    jobject builder = env->CallStaticObjectMethod(cls.get(), newBuilder);
    if (Failed(env, std::string(what) + ".newBuilder") || !builder) return nullptr;
    for (const auto& [setter, value] : setters) {
        env->CallObjectMethod(builder, setter, value);
        if (Failed(env, std::string(what) + " builder")) return nullptr;
    }
    jobject built = env->CallObjectMethod(builder, build);
    if (Failed(env, std::string(what) + ".build")) return nullptr;
    return built;
}

}  // namespace

// Works in three stages: the ids shared with the native methods, this bridge's own ids, then the
// BillingClient itself. ok_ ends up true only when all three succeed. Looking everything up here
// makes a missing class show at start instead of in the middle of a purchase.
AndroidStoreSdk::AndroidStoreSdk() {
    JNIEnv* env = JavaVm::Env();
    if (!env) return;
    LocalFrame frame(env, 64);
    Ids& i = ids_;
    i.listener = JavaClass(env, "com/skorbit/game/StoreListener");
    i.listenerCtor = i.listener.Method(env, "<init>", "(JJ)V");
    const std::string result = Type("BillingResult");
    // What the native methods read is looked up with the first bridge only: Play's thread may be reading
    // it while a later bridge is made.
    ReadIds& r = reads();
    // Runs until one bridge has succeeded: a failed attempt leaves r.ok false, and the next bridge
    // looks everything up again. The listener class must be found first, because its constants are
    // read below and the native methods are registered on it.
    if (!r.ok && i.listener.ok()) {
        r.result = JavaClass(env, Api("BillingResult").c_str());
        r.responseCode = r.result.Method(env, "getResponseCode", "()I");
        r.debugMessage = r.result.Method(env, "getDebugMessage", "()Ljava/lang/String;");
        r.list = JavaClass(env, "java/util/List");
        r.size = r.list.Method(env, "size", "()I");
        r.get = r.list.Method(env, "get", "(I)Ljava/lang/Object;");
        r.purchase = JavaClass(env, Api("Purchase").c_str());
        r.products = r.purchase.Method(env, "getProducts", "()Ljava/util/List;");
        r.token = r.purchase.Method(env, "getPurchaseToken", "()Ljava/lang/String;");
        r.orderId = r.purchase.Method(env, "getOrderId", "()Ljava/lang/String;");
        r.state = r.purchase.Method(env, "getPurchaseState", "()I");
        r.acknowledged = r.purchase.Method(env, "isAcknowledged", "()Z");
        r.time = r.purchase.Method(env, "getPurchaseTime", "()J");
        JavaClass state(env, Api("Purchase$PurchaseState").c_str());
        r.purchased = state.StaticInt(env, "PURCHASED", 1);
        r.pending = state.StaticInt(env, "PENDING", 2);
        r.productsResult = JavaClass(env, Api("QueryProductDetailsResult").c_str());
        r.detailsList = r.productsResult.Method(env, "getProductDetailsList", "()Ljava/util/List;");
        r.details = JavaClass(env, Api("ProductDetails").c_str());
        r.productId = r.details.Method(env, "getProductId", "()Ljava/lang/String;");
        r.title = r.details.Method(env, "getTitle", "()Ljava/lang/String;");
        r.description = r.details.Method(env, "getDescription", "()Ljava/lang/String;");
        r.offerOf = r.details.Method(env, "getOneTimePurchaseOfferDetails",
                                     ("()" + Type("ProductDetails$OneTimePurchaseOfferDetails")).c_str());
        r.offer = JavaClass(env, Api("ProductDetails$OneTimePurchaseOfferDetails").c_str());
        r.price = r.offer.Method(env, "getFormattedPrice", "()Ljava/lang/String;");
        r.micros = r.offer.Method(env, "getPriceAmountMicros", "()J");
        r.currency = r.offer.Method(env, "getPriceCurrencyCode", "()Ljava/lang/String;");
        JavaClass codes(env, Api("BillingClient$BillingResponseCode").c_str());
        const std::pair<const char*, Code> named[] = {
            {"OK", Code::Ok},
            {"USER_CANCELED", Code::UserCanceled},
            {"SERVICE_UNAVAILABLE", Code::ServiceUnavailable},
            {"BILLING_UNAVAILABLE", Code::BillingUnavailable},
            {"ITEM_UNAVAILABLE", Code::ItemUnavailable},
            {"DEVELOPER_ERROR", Code::DeveloperError},
            {"ERROR", Code::Error},
            {"ITEM_ALREADY_OWNED", Code::ItemAlreadyOwned},
            {"ITEM_NOT_OWNED", Code::ItemNotOwned},
            {"NETWORK_ERROR", Code::NetworkError},
            {"SERVICE_DISCONNECTED", Code::ServiceDisconnected},
            {"FEATURE_NOT_SUPPORTED", Code::FeatureNotSupported},
        };
        // The map runs from Play's number to Code, the direction ReadResult needs. The numbers are
        // read from Play's class by name so that the table need not repeat them.
        for (const auto& [name, code] : named) r.codes[codes.StaticInt(env, name, -1000)] = code;

        // The event numbers come from StoreListener itself, so the Java side and OnResult agree on
        // them.
        r.setupFinished = i.listener.StaticInt(env, "SETUP_FINISHED");
        r.disconnected = i.listener.StaticInt(env, "DISCONNECTED");
        // A descriptor must match its native function exactly. In this one J, J, I, BillingResult
        // and String are the target, request, event, result and token of OnResult, which follow
        // the env and class that JNI adds. The strings are static because the static table below
        // keeps pointers into them.
        static const std::string onResult = "(JJI" + result + "Ljava/lang/String;)V";
        static const std::string onPurchases = "(JJ" + result + "Ljava/util/List;)V";
        static const std::string onProducts = "(JJ" + result + Type("QueryProductDetailsResult") + ")V";
        static const JNINativeMethod natives[] = {
            {const_cast<char*>("nativeOnResult"), const_cast<char*>(onResult.c_str()),
             reinterpret_cast<void*>(&OnResult)},
            {const_cast<char*>("nativeOnPurchases"), const_cast<char*>(onPurchases.c_str()),
             reinterpret_cast<void*>(&OnPurchases)},
            {const_cast<char*>("nativeOnProducts"), const_cast<char*>(onProducts.c_str()),
             reinterpret_cast<void*>(&OnProducts)},
        };
        // The && chain makes registration the last step, reached only when the classes before it
        // are ok, so a listener does not enter native code while the shared ids are incomplete.
        r.ok = r.result.ok() && r.list.ok() && r.purchase.ok() && state.ok() && r.productsResult.ok() &&
               r.details.ok() && r.offer.ok() && codes.ok() && i.listener.ok() &&
               RegisterNatives(env, i.listener, natives, 3);
    }

    // Fills in a parameter class and its nested builder and returns the static newBuilder method.
    // For ConsumeParams the builder is ConsumeParams$Builder and the descriptor is
    // ()Lcom/android/billingclient/api/ConsumeParams$Builder; with no parameters.
    auto builderOf = [&](JavaClass& cls, JavaClass& builder, const char* name) {
        cls = JavaClass(env, Api(name).c_str());
        builder = JavaClass(env, Api((std::string(name) + "$Builder").c_str()).c_str());
        return cls.StaticMethod(env, "newBuilder",
                                ("()" + Type((std::string(name) + "$Builder").c_str())).c_str());
    };
    // The return type is part of a JNI descriptor, and these setters return their own builder. An
    // empty argument describes a method without parameters, as enableOneTimeProducts needs.
    auto setter = [&](JavaClass& builder, const char* name, const char* argument) {
        return builder.Method(env, name, ("(" + std::string(argument) + ")L" + builder.name() + ";").c_str());
    };
    auto buildOf = [&](JavaClass& builder, const char* product) {
        return builder.Method(env, "build", ("()" + Type(product)).c_str());
    };

    i.client = JavaClass(env, Api("BillingClient").c_str());
    // Looked up by hand because this newBuilder takes a Context, while builderOf describes one
    // without parameters.
    i.newBuilder = i.client.StaticMethod(
        env, "newBuilder", ("(Landroid/content/Context;)" + Type("BillingClient$Builder")).c_str());
    i.clientBuilder = JavaClass(env, Api("BillingClient$Builder").c_str());
    i.setListener = setter(i.clientBuilder, "setListener", Type("PurchasesUpdatedListener").c_str());
    i.enablePending =
        setter(i.clientBuilder, "enablePendingPurchases", Type("PendingPurchasesParams").c_str());
    i.build = buildOf(i.clientBuilder, "BillingClient");
    i.pendingNewBuilder = builderOf(i.pendingParams, i.pendingBuilder, "PendingPurchasesParams");
    i.enableOneTime = setter(i.pendingBuilder, "enableOneTimeProducts", "");
    i.pendingBuild = buildOf(i.pendingBuilder, "PendingPurchasesParams");
    i.startConnection =
        i.client.Method(env, "startConnection", ("(" + Type("BillingClientStateListener") + ")V").c_str());
    i.isReady = i.client.Method(env, "isReady", "()Z");
    i.endConnection = i.client.Method(env, "endConnection", "()V");
    i.queryDetails = i.client.Method(
        env, "queryProductDetailsAsync",
        ("(" + Type("QueryProductDetailsParams") + Type("ProductDetailsResponseListener") + ")V").c_str());
    i.launch =
        i.client.Method(env, "launchBillingFlow",
                        ("(Landroid/app/Activity;" + Type("BillingFlowParams") + ")" + result).c_str());
    i.consume = i.client.Method(
        env, "consumeAsync", ("(" + Type("ConsumeParams") + Type("ConsumeResponseListener") + ")V").c_str());
    i.acknowledge = i.client.Method(
        env, "acknowledgePurchase",
        ("(" + Type("AcknowledgePurchaseParams") + Type("AcknowledgePurchaseResponseListener") + ")V")
            .c_str());
    i.queryPurchases = i.client.Method(
        env, "queryPurchasesAsync",
        ("(" + Type("QueryPurchasesParams") + Type("PurchasesResponseListener") + ")V").c_str());

    i.productNewBuilder = builderOf(i.product, i.productBuilder, "QueryProductDetailsParams$Product");
    i.setProductId = setter(i.productBuilder, "setProductId", "Ljava/lang/String;");
    i.setProductType = setter(i.productBuilder, "setProductType", "Ljava/lang/String;");
    i.productBuild = buildOf(i.productBuilder, "QueryProductDetailsParams$Product");
    i.paramsNewBuilder = builderOf(i.productParams, i.productParamsBuilder, "QueryProductDetailsParams");
    i.setProductList = setter(i.productParamsBuilder, "setProductList", "Ljava/util/List;");
    i.paramsBuild = buildOf(i.productParamsBuilder, "QueryProductDetailsParams");
    i.flowNewBuilder = builderOf(i.flowParams, i.flowBuilder, "BillingFlowParams");
    i.setDetailsList = setter(i.flowBuilder, "setProductDetailsParamsList", "Ljava/util/List;");
    i.flowBuild = buildOf(i.flowBuilder, "BillingFlowParams");
    i.detailsNewBuilder =
        builderOf(i.detailsParams, i.detailsBuilder, "BillingFlowParams$ProductDetailsParams");
    i.setDetails = setter(i.detailsBuilder, "setProductDetails", Type("ProductDetails").c_str());
    i.detailsBuild = buildOf(i.detailsBuilder, "BillingFlowParams$ProductDetailsParams");
    i.consumeNewBuilder = builderOf(i.consumeParams, i.consumeBuilder, "ConsumeParams");
    i.consumeToken = setter(i.consumeBuilder, "setPurchaseToken", "Ljava/lang/String;");
    i.consumeBuild = buildOf(i.consumeBuilder, "ConsumeParams");
    i.ackNewBuilder = builderOf(i.ackParams, i.ackBuilder, "AcknowledgePurchaseParams");
    i.ackToken = setter(i.ackBuilder, "setPurchaseToken", "Ljava/lang/String;");
    i.ackBuild = buildOf(i.ackBuilder, "AcknowledgePurchaseParams");
    i.purchasesNewBuilder = builderOf(i.purchasesParams, i.purchasesBuilder, "QueryPurchasesParams");
    i.purchasesType = setter(i.purchasesBuilder, "setProductType", "Ljava/lang/String;");
    i.purchasesBuild = buildOf(i.purchasesBuilder, "QueryPurchasesParams");
    JavaClass productType(env, Api("BillingClient$ProductType").c_str());
    // INAPP is Play's type for one-time products. Both the product query and the purchase query
    // pass it, so subscriptions stay out of either answer.
    i.inApp = productType.StaticObject(env, "INAPP", "Ljava/lang/String;");
    i.arrayList = JavaClass(env, "java/util/ArrayList");
    i.listCtor = i.arrayList.Method(env, "<init>", "()V");
    i.listAdd = i.arrayList.Method(env, "add", "(Ljava/lang/Object;)Z");

    // The activity serves as the client's context here and as the screen LaunchBillingFlow starts
    // from, so the bridge cannot work without one.
    ok_ = r.ok && i.listener.ok() && JavaVm::activity();
    // One class that is not ok turns the whole bridge off, because calling through a null method
    // id is undefined in JNI.
    for (const JavaClass* c :
         {&i.client,         &i.clientBuilder,   &i.pendingParams,        &i.pendingBuilder, &i.product,
          &i.productBuilder, &i.productParams,   &i.productParamsBuilder, &i.flowParams,     &i.flowBuilder,
          &i.detailsParams,  &i.detailsBuilder,  &i.consumeParams,        &i.consumeBuilder, &i.ackParams,
          &i.ackBuilder,     &i.purchasesParams, &i.purchasesBuilder,     &productType,      &i.arrayList})
        ok_ = ok_ && c->ok();
    if (ok_) {
        // Must come before the first listener is made: Listener passes target_ to Java, and events
        // are matched to this bridge by that number.
        target_ = targets().Add(this);
        // Pending purchases of one-time products: a purchase paid later (cash at a shop) is no purchase yet.
        jobject pendingBuilder = env->CallStaticObjectMethod(i.pendingParams.get(), i.pendingNewBuilder);
        if (Failed(env, "PendingPurchasesParams.newBuilder")) pendingBuilder = nullptr;
        jobject pending = nullptr;
        if (pendingBuilder) {
            env->CallObjectMethod(pendingBuilder, i.enableOneTime);
            if (!Failed(env, "PendingPurchasesParams.Builder.enableOneTimeProducts")) {
                pending = env->CallObjectMethod(pendingBuilder, i.pendingBuild);
                if (Failed(env, "PendingPurchasesParams.Builder.build")) pending = nullptr;
            }
        }
        // Request 0 marks the client's own listener, whose purchase updates go to the bridge
        // rather than to a stored handler. From here on a failed step leaves a null that makes the
        // later steps fall away; client_ then stays empty and ok_ becomes false.
        jobject listener = pending ? Listener(env, 0) : nullptr;
        jobject builder = listener
                              ? env->CallStaticObjectMethod(i.client.get(), i.newBuilder, JavaVm::activity())
                              : nullptr;
        if (Failed(env, "BillingClient.newBuilder")) builder = nullptr;
        if (builder) {
            env->CallObjectMethod(builder, i.setListener, listener);
            if (!Failed(env, "BillingClient.Builder.setListener")) {
                env->CallObjectMethod(builder, i.enablePending, pending);
                if (!Failed(env, "BillingClient.Builder.enablePendingPurchases")) {
                    // The built client is a local reference that ends with the constructor's
                    // frame, so it is kept as a global one for the later calls.
                    jobject client = env->CallObjectMethod(builder, i.build);
                    if (!Failed(env, "BillingClient.Builder.build")) client_ = GlobalRef(env, client);
                }
            }
        }
        ok_ = static_cast<bool>(client_);
    }
    if (!ok_)
        Debug::LogWarning("[store] Play Billing is not available: the store answers BillingUnavailable");
}

// Cuts the ways a late answer could reach this object: its number for listener events, its
// handlers in the three registries, and the closures posted by Later, some of which capture this.
// target_ is tested instead of ok_ because the number is given out before the client is built and
// exists even when that build failed.
AndroidStoreSdk::~AndroidStoreSdk() {
    if (target_) targets().Remove(target_);
    waitingResults().Forget(this);
    waitingPurchases().Forget(this);
    waitingProducts().Forget(this);
    MainThreadQueue::Get().Forget(this);
}

StoreSdk::Result AndroidStoreSdk::Unavailable() {
    return {Code::BillingUnavailable, "Play Billing is not available"};
}

// Describes a failed call for its handler. A pending exception is cleared and logged, and its text
// becomes the message. With none pending, an earlier step has already logged its own, so the
// message is general, such as "BillingClient.consumeAsync failed". Callers test with
// ExceptionCheck and not Failed, which would clear the exception before it could be described
// here.
StoreSdk::Result AndroidStoreSdk::Thrown(JNIEnv* env, const char* what) {
    std::string description;
    if (!Cleared(env, &description)) return {Code::Error, std::string(what) + " failed"};
    Debug::LogWarning("[jni] " + std::string(what) + ": " + description);
    return {Code::Error, description};
}

// Posts with this bridge as the owner, so that the destructor can withdraw the closure. Failures
// noticed during a call take this way too: a handler runs at a drain, like one answered by Play,
// and never inside the call that was given it.
void AndroidStoreSdk::Later(std::function<void()> answer) const {
    MainThreadQueue::Get().Post(this, std::move(answer));
}

// One Java class stands in for all the listener types Play asks for; target_ and the request
// number tell its calls apart on their way back. The caller's frame owns the returned local
// reference. On null the exception is already logged and cleared.
jobject AndroidStoreSdk::Listener(JNIEnv* env, jlong request) const {
    jobject listener = env->NewObject(ids_.listener.get(), ids_.listenerCtor, target_, request);
    if (Failed(env, "new StoreListener")) return nullptr;
    return listener;
}

// Answers setup once per StartConnection. The handler is moved out and the member emptied before
// the call, so a handler that calls StartConnection again stores a new one that is not wiped
// afterwards, and a repeated setup event finds nothing to run.
void AndroidStoreSdk::OnSetupFinished(const Result& result) {
    if (setupFinished_) {
        ResultHandler once = std::move(setupFinished_);
        setupFinished_ = nullptr;
        once(result);
    }
}

// Unlike the setup handler, this one stays in place: it runs at each lost connection until the
// next StartConnection replaces it.
void AndroidStoreSdk::OnDisconnected() {
    if (disconnected_) disconnected_();
}

// Takes purchase news that answers no request, such as the outcome of a flow opened by
// LaunchBillingFlow. Pending purchases arrive here as well, so the handler must look at the state
// before treating one as paid.
void AndroidStoreSdk::OnPurchasesUpdated(const Result& result, const std::vector<Purchase>& purchases) {
    if (updated_) updated_(result, purchases);
}

// The handlers live in the bridge and not in a registry, since the connection's listener carries
// request 0 and OnResult calls the bridge directly. A new call replaces the handlers of the one
// before. When billing is unavailable, neither is stored and the setup handler alone gets an
// answer.
void AndroidStoreSdk::StartConnection(ResultHandler onSetupFinished, std::function<void()> onDisconnected) {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) {
        Later([onSetupFinished] {
            if (onSetupFinished) onSetupFinished(Unavailable());
        });
        return;
    }
    setupFinished_ = std::move(onSetupFinished);
    disconnected_ = std::move(onDisconnected);
    LocalFrame frame(env);
    if (jobject listener = Listener(env, 0)) {
        env->CallVoidMethod(client_.get(), ids_.startConnection, listener);
        // Without an exception, the setup result is left to the listener. A throw, or a listener
        // that could not be made, falls through to the failure below, which reaches the same
        // stored handler through OnSetupFinished.
        if (!env->ExceptionCheck()) return;
    }
    const Result failed = Thrown(env, "BillingClient.startConnection");
    Later([this, failed] { OnSetupFinished(failed); });
}

bool AndroidStoreSdk::IsReady() const {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) return false;
    const bool ready = env->CallBooleanMethod(client_.get(), ids_.isReady);
    // Failed is evaluated first, because a value returned alongside an exception means nothing.
    return !Failed(env, "BillingClient.isReady") && ready;
}

void AndroidStoreSdk::EndConnection() {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) return;
    env->CallVoidMethod(client_.get(), ids_.endConnection);
    Failed(env, "BillingClient.endConnection");
}

// Stores the handler, builds one Product per id, gathers them in an ArrayList, wraps that in the
// params and sends it. If a step fails, an error is delivered under the same request number, so
// the handler hears of it either way. An empty id list is answered with no products and without
// asking Play.
void AndroidStoreSdk::QueryProductDetails(const std::vector<std::string>& productIds,
                                          ProductsHandler handler) {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env || productIds.empty()) {
        const Result result = ok_ ? Result{} : Unavailable();
        Later([handler, result] {
            if (handler) handler(result, {});
        });
        return;
    }
    const jlong request =
        waitingProducts().Add(this, [this, handler](const Result& result, std::vector<ReadProduct> products) {
            std::vector<Product> out;
            // A successful answer replaces the stored details; a failed one leaves them alone.
            // After a query for "coins" and a successful one for "gems", LaunchBillingFlow knows
            // "gems" only; had the second query failed, "coins" could still be bought.
            if (result.ok()) details_.clear();
            for (ReadProduct& p : products) {
                details_[p.product.id] = std::move(p.details);
                out.push_back(std::move(p.product));
            }
            if (handler) handler(result, out);
        });
    const Ids& i = ids_;
    LocalFrame frame(env);
    jobject list = env->NewObject(i.arrayList.get(), i.listCtor);
    bool built = !Failed(env, "new ArrayList");
    for (const std::string& id : productIds) {
        if (!built) break;
        // Releases the text, builder and product after each id. The product itself lives on
        // because the Java list refers to it.
        LocalFrame each(env);
        jstring text = NewJavaString(env, id);
        if (Failed(env, "product id")) {
            built = false;
            break;
        }
        jobject product = Build(env, i.product, i.productNewBuilder,
                                {{i.setProductId, text}, {i.setProductType, i.inApp.get()}}, i.productBuild,
                                "QueryProductDetailsParams.Product");
        if (!product) {
            built = false;
            break;
        }
        env->CallBooleanMethod(list, i.listAdd, product);
        built = !Failed(env, "ArrayList.add");
    }
    jobject params = built ? Build(env, i.productParams, i.paramsNewBuilder, {{i.setProductList, list}},
                                   i.paramsBuild, "QueryProductDetailsParams")
                           : nullptr;
    // With no params no listener is made, and the code goes on to the failure answer just as it
    // does when the call throws.
    if (jobject listener = params ? Listener(env, request) : nullptr) {
        env->CallVoidMethod(client_.get(), i.queryDetails, params, listener);
        if (!env->ExceptionCheck()) return;
    }
    const Result failed = Thrown(env, "BillingClient.queryProductDetailsAsync");
    Later([request, failed] { waitingProducts().Deliver(request, failed, {}); });
}

// Opens Play's purchase screen for a product from the last successful query. The returned Result
// tells only whether the flow could start; what the player then did comes later through
// OnPurchasesUpdated. An id missing from details_ is refused as DeveloperError before any JNI call
// is made on the client, so the answer to QueryProductDetails has to be in first.
StoreSdk::Result AndroidStoreSdk::LaunchBillingFlow(const std::string& productId) {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) return Unavailable();
    auto it = details_.find(productId);
    if (it == details_.end())
        return {Code::DeveloperError, "\"" + productId + "\" was not among the products asked for"};
    const Ids& i = ids_;
    LocalFrame frame(env);
    jobject detailsParams =
        Build(env, i.detailsParams, i.detailsNewBuilder, {{i.setDetails, it->second.get()}}, i.detailsBuild,
              "BillingFlowParams.ProductDetailsParams");
    jobject list = detailsParams ? env->NewObject(i.arrayList.get(), i.listCtor) : nullptr;
    // Failed runs before the null test so that an exception is cleared in any case. A null
    // detailsParams ends here as well, its own error already logged by Build.
    if (Failed(env, "new ArrayList") || !list) return {Code::Error, "the purchase could not be set up"};
    env->CallBooleanMethod(list, i.listAdd, detailsParams);
    if (Failed(env, "ArrayList.add")) return {Code::Error, "the purchase could not be set up"};
    jobject params = Build(env, i.flowParams, i.flowNewBuilder, {{i.setDetailsList, list}}, i.flowBuild,
                           "BillingFlowParams");
    if (!params) return {Code::Error, "the purchase could not be set up"};
    jobject result = env->CallObjectMethod(client_.get(), i.launch, JavaVm::activity(), params);
    if (env->ExceptionCheck()) return Thrown(env, "BillingClient.launchBillingFlow");
    return ReadResult(env, result);
}

// Uses up a purchase so that the product can be bought again. The token goes back with the answer,
// which lets one handler tell several purchases apart: Play's listener returns it, and the failure
// paths here pass on the argument.
void AndroidStoreSdk::Consume(const std::string& purchaseToken, ConsumeHandler handler) {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) {
        Later([handler, purchaseToken] {
            if (handler) handler(Unavailable(), purchaseToken);
        });
        return;
    }
    const jlong request =
        waitingResults().Add(this, [handler](const Result& result, const std::string& token) {
            if (handler) handler(result, token);
        });
    LocalFrame frame(env);
    jstring token = NewJavaString(env, purchaseToken);
    // Build must not make JNI calls with an exception pending, so one left by the string
    // conversion is cleared first and params becomes null.
    jobject params = Failed(env, "purchase token")
                         ? nullptr
                         : Build(env, ids_.consumeParams, ids_.consumeNewBuilder,
                                 {{ids_.consumeToken, token}}, ids_.consumeBuild, "ConsumeParams");
    if (jobject listener = params ? Listener(env, request) : nullptr) {
        env->CallVoidMethod(client_.get(), ids_.consume, params, listener);
        if (!env->ExceptionCheck()) return;
    }
    const Result failed = Thrown(env, "BillingClient.consumeAsync");
    Later([request, failed, purchaseToken] { waitingResults().Deliver(request, failed, purchaseToken); });
}

// Confirms a purchase without using it up; Play refunds one that is not acknowledged in time. It
// shares the registry of Consume because both are answered through OnResult. The token that comes
// along is ignored, so the failure path can deliver an empty one.
void AndroidStoreSdk::Acknowledge(const std::string& purchaseToken, ResultHandler handler) {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) {
        Later([handler] {
            if (handler) handler(Unavailable());
        });
        return;
    }
    const jlong request = waitingResults().Add(this, [handler](const Result& result, const std::string&) {
        if (handler) handler(result);
    });
    LocalFrame frame(env);
    jstring token = NewJavaString(env, purchaseToken);
    jobject params = Failed(env, "purchase token")
                         ? nullptr
                         : Build(env, ids_.ackParams, ids_.ackNewBuilder, {{ids_.ackToken, token}},
                                 ids_.ackBuild, "AcknowledgePurchaseParams");
    if (jobject listener = params ? Listener(env, request) : nullptr) {
        env->CallVoidMethod(client_.get(), ids_.acknowledge, params, listener);
        if (!env->ExceptionCheck()) return;
    }
    const Result failed = Thrown(env, "BillingClient.acknowledgePurchase");
    Later([request, failed] { waitingResults().Deliver(request, failed, {}); });
}

// Asks for the purchases Play still holds for the player, which leaves out those already consumed.
// Pending ones are included, so the handler has to check the state before handing anything over.
void AndroidStoreSdk::QueryPurchases(PurchasesHandler handler) {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) {
        Later([handler] {
            if (handler) handler(Unavailable(), {});
        });
        return;
    }
    const jlong request =
        waitingPurchases().Add(this, [handler](const Result& result, const std::vector<Purchase>& purchases) {
            if (handler) handler(result, purchases);
        });
    LocalFrame frame(env);
    jobject params =
        Build(env, ids_.purchasesParams, ids_.purchasesNewBuilder, {{ids_.purchasesType, ids_.inApp.get()}},
              ids_.purchasesBuild, "QueryPurchasesParams");
    if (jobject listener = params ? Listener(env, request) : nullptr) {
        env->CallVoidMethod(client_.get(), ids_.queryPurchases, params, listener);
        if (!env->ExceptionCheck()) return;
    }
    // If Build gave null, its exception is already cleared and Thrown finds none: the handler gets
    // Code::Error with "BillingClient.queryPurchasesAsync failed" and an empty list, which must
    // not be read as a player who owns nothing.
    const Result failed = Thrown(env, "BillingClient.queryPurchasesAsync");
    Later([request, failed] { waitingPurchases().Deliver(request, failed, {}); });
}
