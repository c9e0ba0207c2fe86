/*
 * Loads and shows rewarded and interstitial ads by calling the AppLovin MAX Java SDK through JNI.
 * The constructor looks up the classes and methods and registers the native callback;
 * InitializeSdk then starts the SDK, and Load and Show work on one cached Java ad per unit. Events
 * come back through OnAdEvent, which copies them into plain data and posts them to the main
 * thread, where Dispatch picks the handler. Java listeners carry a numeric target instead of a
 * pointer, so an event for a destroyed bridge finds no one.
 */
#include "game/services/android/AndroidAdsSdk.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/platform/android/JavaError.h"
#include "engine/platform/android/JavaStrings.h"
#include "engine/platform/android/JavaVm.h"
#include "engine/platform/android/LocalFrame.h"
#include "engine/platform/android/MainThreadQueue.h"
#include "engine/platform/android/NativeTargets.h"

using namespace engine;
using namespace engine::jni;

namespace {

// What the native method reads from the SDK's objects, looked up with the bridge; the event numbers
// are the listener's own constants.
struct EventIds {
    JavaClass ad, error, reward;
    jmethodID adUnitId = nullptr, code = nullptr, label = nullptr, amount = nullptr;
    jint initialized = 0, loaded = 1, loadFailed = 2, displayed = 3, clicked = 4, displayFailed = 5,
         hidden = 6, rewarded = 7;
    bool ok = false;
};

// A function static is built on first use, and C++ makes that safe when two threads arrive
// together; targets works the same way.
EventIds& events() {
    static EventIds e;
    return e;
}

// The events both kinds of ad have, to their handlers.
template <class Handlers>
void DeliverAdEvent(const Handlers& h, const AndroidAdsSdk::Event& event, const EventIds& e) {
    const std::string& unit = event.unit;
    if (event.kind == e.loaded && h.onLoaded) h.onLoaded(unit);
    if (event.kind == e.loadFailed && h.onLoadFailed) h.onLoadFailed(unit, event.code);
    if (event.kind == e.displayed && h.onDisplayed) h.onDisplayed(unit);
    if (event.kind == e.clicked && h.onClicked) h.onClicked(unit);
    if (event.kind == e.displayFailed && h.onDisplayFailed) h.onDisplayFailed(unit, event.code);
    if (event.kind == e.hidden && h.onHidden) h.onHidden(unit);
}

NativeTargets<AndroidAdsSdk>& targets() {
    static NativeTargets<AndroidAdsSdk> t;
    return t;
}

// May run on a thread of the SDK, so it calls no handler itself. The Java arguments are local
// references, valid only on this thread and during this call, so everything needed is copied into
// the event before it is posted.
void JNICALL OnAdEvent(JNIEnv* env, jclass, jlong target, jboolean rewarded, jint kind, jstring unit,
                       jobject ad, jobject error, jobject reward) {
    const EventIds& e = events();
    AndroidAdsSdk::Event event;
    event.rewarded = rewarded;
    event.kind = kind;
    LocalFrame frame(env);
    // The unit passed as a string wins; the ad object is asked only when there is none. If that
    // call throws, the unit stays empty.
    if (unit) {
        event.unit = ToUtf8(env, unit);
    } else if (ad) {
        auto id = static_cast<jstring>(env->CallObjectMethod(ad, e.adUnitId));
        if (!Failed(env, "MaxAd.getAdUnitId")) event.unit = ToUtf8(env, id);
    }
    if (error) {
        event.code = env->CallIntMethod(error, e.code);
        // After an exception the returned number means nothing, so it is replaced. The check also
        // has to come before the next JNI call, since most of them are not allowed while an
        // exception is pending.
        if (Failed(env, "MaxError.getCode")) event.code = AndroidAdsSdk::kBridgeError;
    }
    if (reward) {
        auto label = static_cast<jstring>(env->CallObjectMethod(reward, e.label));
        if (!Failed(env, "MaxReward.getLabel")) event.reward.label = ToUtf8(env, label);
        event.reward.amount = env->CallIntMethod(reward, e.amount);
        if (Failed(env, "MaxReward.getAmount")) event.reward.amount = 0;
    }
    // The target is looked up when the task runs, not now: the bridge may be destroyed while the
    // event waits in the queue.
    MainThreadQueue::Get().Post([target, event] {
        if (AndroidAdsSdk* sdk = targets().Find(target)) sdk->Dispatch(event);
    });
}

}  // namespace

// Looks everything up once, so that later calls only use stored ids. If a needed class, the
// activity or the native registration is missing, ok_ stays false, no target is added, and Load,
// Show and InitializeSdk return without doing anything.
AndroidAdsSdk::AndroidAdsSdk() {
    JNIEnv* env = JavaVm::Env();
    if (!env) return;
    LocalFrame frame(env, 32);
    listener_ = JavaClass(env, "com/skorbit/game/AdListener");
    // The signature stands for a long and a boolean: the target and whether the ad is a rewarded
    // one. The NewObject calls below must pass them in that order.
    listenerCtor_ = listener_.Method(env, "<init>", "(JZ)V");
    // What the native method reads is looked up with the first bridge only: the SDK's thread may be
    // reading it while a later bridge is made.
    EventIds& e = events();
    if (!e.ok && listener_.ok()) {
        e.ad = JavaClass(env, "com/applovin/mediation/MaxAd");
        e.adUnitId = e.ad.Method(env, "getAdUnitId", "()Ljava/lang/String;");
        e.error = JavaClass(env, "com/applovin/mediation/MaxError");
        e.code = e.error.Method(env, "getCode", "()I");
        e.reward = JavaClass(env, "com/applovin/mediation/MaxReward");
        e.label = e.reward.Method(env, "getLabel", "()Ljava/lang/String;");
        e.amount = e.reward.Method(env, "getAmount", "()I");

        e.initialized = listener_.StaticInt(env, "INITIALIZED");
        e.loaded = listener_.StaticInt(env, "LOADED");
        e.loadFailed = listener_.StaticInt(env, "LOAD_FAILED");
        e.displayed = listener_.StaticInt(env, "DISPLAYED");
        e.clicked = listener_.StaticInt(env, "CLICKED");
        e.displayFailed = listener_.StaticInt(env, "DISPLAY_FAILED");
        e.hidden = listener_.StaticInt(env, "HIDDEN");
        e.rewarded = listener_.StaticInt(env, "REWARDED");
        static const JNINativeMethod natives[] = {
            {const_cast<char*>("nativeOnAdEvent"),
             const_cast<char*>(
                 "(JZILjava/lang/String;Lcom/applovin/mediation/MaxAd;Lcom/applovin/mediation/MaxError;"
                 "Lcom/applovin/mediation/MaxReward;)V"),
             reinterpret_cast<void*>(&OnAdEvent)},
        };
        // Set last, and registration is tried only when all the classes were found, so true means
        // the table is complete and the callback is in place.
        e.ok = e.ad.ok() && e.error.ok() && e.reward.ok() && listener_.ok() &&
               RegisterNatives(env, listener_, natives, 1);
    }

    sdk_ = JavaClass(env, "com/applovin/sdk/AppLovinSdk");
    getInstance_ =
        sdk_.StaticMethod(env, "getInstance", "(Landroid/content/Context;)Lcom/applovin/sdk/AppLovinSdk;");
    initialize_ = sdk_.Method(env, "initialize",
                              "(Lcom/applovin/sdk/AppLovinSdkInitializationConfiguration;"
                              "Lcom/applovin/sdk/AppLovinSdk$SdkInitializationListener;)V");
    config_ = JavaClass(env, "com/applovin/sdk/AppLovinSdkInitializationConfiguration");
    builderOf_ = config_.StaticMethod(env, "builder",
                                      "(Ljava/lang/String;Landroid/content/Context;)"
                                      "Lcom/applovin/sdk/AppLovinSdkInitializationConfiguration$Builder;");
    builder_ = JavaClass(env, "com/applovin/sdk/AppLovinSdkInitializationConfiguration$Builder");
    setProvider_ = builder_.Method(
        env, "setMediationProvider",
        "(Ljava/lang/String;)Lcom/applovin/sdk/AppLovinSdkInitializationConfiguration$Builder;");
    build_ = builder_.Method(env, "build", "()Lcom/applovin/sdk/AppLovinSdkInitializationConfiguration;");
    provider_ = JavaClass(env, "com/applovin/sdk/AppLovinMediationProvider");
    providerMax_ = provider_.StaticObject(env, "MAX", "Ljava/lang/String;");

    // The two kinds are made differently: a rewarded ad comes from a static getInstance, an
    // interstitial from its constructor. AdFor has to choose the matching JNI call for the id in
    // make.
    rewardedKind_.cls = JavaClass(env, "com/applovin/mediation/ads/MaxRewardedAd");
    rewardedKind_.make = rewardedKind_.cls.StaticMethod(
        env, "getInstance",
        "(Ljava/lang/String;Landroid/app/Activity;)Lcom/applovin/mediation/ads/MaxRewardedAd;");
    rewardedKind_.setListener =
        rewardedKind_.cls.Method(env, "setListener", "(Lcom/applovin/mediation/MaxRewardedAdListener;)V");
    interstitialKind_.cls = JavaClass(env, "com/applovin/mediation/ads/MaxInterstitialAd");
    interstitialKind_.make =
        interstitialKind_.cls.Method(env, "<init>", "(Ljava/lang/String;Landroid/app/Activity;)V");
    interstitialKind_.setListener =
        interstitialKind_.cls.Method(env, "setListener", "(Lcom/applovin/mediation/MaxAdListener;)V");
    // The names and signatures are the same for both kinds, but a method id belongs to the class
    // it was looked up on, so each kind gets its own.
    for (Kind* kind : {&rewardedKind_, &interstitialKind_}) {
        kind->loadAd = kind->cls.Method(env, "loadAd", "()V");
        kind->isReady = kind->cls.Method(env, "isReady", "()Z");
        kind->showAd = kind->cls.Method(env, "showAd", "()V");
    }

    ok_ = JavaVm::activity() && e.ok && listener_.ok() && sdk_.ok() && config_.ok() && builder_.ok() &&
          provider_.ok() && rewardedKind_.cls.ok() && interstitialKind_.cls.ok();
    if (!ok_) {
        Debug::LogWarning("[ads] the ad SDK is not available: no ad will be ready");
        return;
    }
    target_ = targets().Add(this);
}

// Two kinds of waiting task need two steps. Events from Java hold the target number and find
// nothing once it is removed; tasks posted by Later hold this pointer and must be dropped from the
// queue.
AndroidAdsSdk::~AndroidAdsSdk() {
    if (target_) targets().Remove(target_);
    MainThreadQueue::Get().Forget(this);
}

// Builds the configuration, gets the SDK for the activity and hands it a listener, giving up at
// the first Java error. The flag is set only at the end, so a failed attempt can be repeated,
// while a call after a successful one does nothing.
void AndroidAdsSdk::InitializeSdk() {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env || initializing_) return;
    LocalFrame frame(env);
    jobject activity = JavaVm::activity();
    jstring key = NewJavaString(env, key_);
    if (Failed(env, "ad SDK key")) return;
    jobject builder = env->CallStaticObjectMethod(config_.get(), builderOf_, key, activity);
    if (Failed(env, "AppLovinSdkInitializationConfiguration.builder") || !builder) return;
    env->CallObjectMethod(builder, setProvider_, providerMax_.get());
    if (Failed(env, "Builder.setMediationProvider")) return;
    jobject config = env->CallObjectMethod(builder, build_);
    if (Failed(env, "Builder.build")) return;
    jobject sdk = env->CallStaticObjectMethod(sdk_.get(), getInstance_, activity);
    if (Failed(env, "AppLovinSdk.getInstance") || !sdk) return;
    // The start-up listener passes false for rewarded, which has no effect, as Dispatch tests for
    // the initialized event first.
    jobject listener = env->NewObject(listener_.get(), listenerCtor_, target_, JNI_FALSE);
    if (Failed(env, "new AdListener")) return;
    env->CallVoidMethod(sdk, initialize_, config, listener);
    // A start-up that throws never initialises: no ad loads, and every show request gives up in time.
    if (Failed(env, "AppLovinSdk.initialize")) return;
    initializing_ = true;
}

// Returns the cached ad of this unit or makes one. The two kinds have separate maps, so the same
// unit id under both gives two ads. An ad is stored only after its listener is set, so a failure
// on the way leaves nothing behind and the next Load starts afresh.
jobject AndroidAdsSdk::AdFor(JNIEnv* env, bool rewarded, const std::string& unit) {
    auto& ads = rewarded ? rewardedAds_ : interstitials_;
    if (auto it = ads.find(unit); it != ads.end()) return it->second.get();
    const Kind& kind = rewarded ? rewardedKind_ : interstitialKind_;
    LocalFrame frame(env);
    jstring id = NewJavaString(env, unit);
    if (Failed(env, "ad unit id")) return nullptr;
    jobject ad = rewarded ? env->CallStaticObjectMethod(kind.cls.get(), kind.make, id, JavaVm::activity())
                          : env->NewObject(kind.cls.get(), kind.make, id, JavaVm::activity());
    if (Failed(env, rewarded ? "MaxRewardedAd.getInstance" : "new MaxInterstitialAd") || !ad) return nullptr;
    jobject listener =
        env->NewObject(listener_.get(), listenerCtor_, target_, rewarded ? JNI_TRUE : JNI_FALSE);
    if (Failed(env, "new AdListener")) return nullptr;
    env->CallVoidMethod(ad, kind.setListener, listener);
    if (Failed(env, "setListener")) return nullptr;
    // The global reference keeps the ad alive after the local frame ends. The map owns it, and the
    // caller gets the stored reference, not the local one.
    return ads.emplace(unit, GlobalRef(env, ad)).first->second.get();
}

// Reports a failure of the bridge from the queue, so a handler does not run inside the Load or
// Show that failed. Posting under this pointer lets the destructor drop the task.
void AndroidAdsSdk::Later(Event event) {
    MainThreadQueue::Get().Post(this, [this, event] { Dispatch(event); });
}

// An ad that cannot be made and a loadAd that throws end alike: a load-failed event with
// kBridgeError. For a rewarded unit it goes through Dispatch to onLoadFailed of the rewarded
// handlers, as a failure from the SDK would.
void AndroidAdsSdk::Load(bool rewarded, const std::string& unit) {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) return;
    const Kind& kind = rewarded ? rewardedKind_ : interstitialKind_;
    jobject ad = AdFor(env, rewarded, unit);
    if (ad) {
        env->CallVoidMethod(ad, kind.loadAd);
        if (!Failed(env, rewarded ? "MaxRewardedAd.loadAd" : "MaxInterstitialAd.loadAd")) return;
    }
    Later({rewarded, events().loadFailed, unit, kBridgeError, {}});
}

// Only looks in the map and makes no ad, so a unit never loaded is simply not ready.
bool AndroidAdsSdk::Ready(bool rewarded, const std::string& unit) const {
    JNIEnv* env = JavaVm::Env();
    const auto& ads = rewarded ? rewardedAds_ : interstitials_;
    auto it = ads.find(unit);
    if (!ok_ || !env || it == ads.end()) return false;
    const Kind& kind = rewarded ? rewardedKind_ : interstitialKind_;
    const bool ready = env->CallBooleanMethod(it->second.get(), kind.isReady);
    // The exception check comes first, because the boolean means nothing after a call that threw.
    return !Failed(env, rewarded ? "MaxRewardedAd.isReady" : "MaxInterstitialAd.isReady") && ready;
}

// Unlike Load, it does not create a missing ad: showing a unit that was never loaded gives a
// display-failed event with kBridgeError.
void AndroidAdsSdk::Show(bool rewarded, const std::string& unit) {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) return;
    const auto& ads = rewarded ? rewardedAds_ : interstitials_;
    if (auto it = ads.find(unit); it != ads.end()) {
        const Kind& kind = rewarded ? rewardedKind_ : interstitialKind_;
        env->CallVoidMethod(it->second.get(), kind.showAd);
        if (!Failed(env, rewarded ? "MaxRewardedAd.showAd" : "MaxInterstitialAd.showAd")) return;
    }
    Later({rewarded, events().displayFailed, unit, kBridgeError, {}});
}

// The initialized event is handled first because it belongs to no ad unit. After that the rewarded
// flag, set when the listener was made, chooses the handler set, and the reward itself is passed
// on only for rewarded ads.
void AndroidAdsSdk::Dispatch(const Event& event) {
    const EventIds& e = events();
    const std::string& unit = event.unit;
    if (event.kind == e.initialized) {
        if (initialized_) initialized_();
        return;
    }
    if (event.rewarded) {
        DeliverAdEvent(rewarded_, event, e);
        if (event.kind == e.rewarded && rewarded_.onReceivedReward)
            rewarded_.onReceivedReward(unit, event.reward);
        return;
    }
    DeliverAdEvent(interstitial_, event, e);
}
