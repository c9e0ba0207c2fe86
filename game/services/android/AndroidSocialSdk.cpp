/*
 * Starts the Facebook SDK and reports app activation through JNI calls on method ids looked up
 * once. Init stores its completion under a token and gives that token to a Java listener;
 * OnInitialized gets it back and posts to the main-thread queue, whose next drain runs the
 * completion. Unless the constructor found all it needs, the calls return without reaching the
 * SDK.
 */
#include "game/services/android/AndroidSocialSdk.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/platform/android/JavaError.h"
#include "engine/platform/android/JavaVm.h"
#include "engine/platform/android/LocalFrame.h"
#include "engine/platform/android/MainThreadQueue.h"
#include "engine/platform/android/PendingAnswers.h"

using namespace engine;
using namespace engine::jni;

namespace {

// Shared by all bridges: Java carries back a token, not a pointer, so an answer that comes after
// its bridge is gone touches no freed object.
PendingAnswers<>& waiting() {
    static PendingAnswers<> w;
    return w;
}

// The completion does not run here, since this may be a Java thread; just the token crosses the
// queue.
void JNICALL OnInitialized(JNIEnv*, jclass, jlong token) {
    MainThreadQueue::Get().Post([token] { waiting().Deliver(token); });
}

}  // namespace

AndroidSocialSdk::AndroidSocialSdk() {
    JNIEnv* env = JavaVm::Env();
    if (!env) return;
    LocalFrame frame(env);
    sdk_ = JavaClass(env, "com/facebook/FacebookSdk");
    isInitialized_ = sdk_.StaticMethod(env, "isInitialized", "()Z");
    sdkInitialize_ = sdk_.StaticMethod(
        env, "sdkInitialize", "(Landroid/content/Context;Lcom/facebook/FacebookSdk$InitializeCallback;)V");
    logger_ = JavaClass(env, "com/facebook/appevents/AppEventsLogger");
    activateApp_ = logger_.StaticMethod(env, "activateApp", "(Landroid/app/Application;)V");
    activity_ = JavaClass(env, "android/app/Activity");
    getApplication_ = activity_.Method(env, "getApplication", "()Landroid/app/Application;");
    listener_ = JavaClass(env, "com/skorbit/game/SocialListener");
    listenerCtor_ = listener_.Method(env, "<init>", "(J)V");
    static const JNINativeMethod natives[] = {
        {const_cast<char*>("nativeOnInitialized"), const_cast<char*>("(J)V"),
         reinterpret_cast<void*>(&OnInitialized)},
    };
    // Registration comes last, once the checks before it have passed.
    ok_ = JavaVm::activity() && sdk_.ok() && logger_.ok() && activity_.ok() && listener_.ok() &&
          RegisterNatives(env, listener_, natives, 1);
    if (!ok_) Debug::LogWarning("[social] the Facebook SDK is not available: it never initialises");
}

AndroidSocialSdk::~AndroidSocialSdk() {
    waiting().Forget(this);
}

bool AndroidSocialSdk::IsInitialized() const {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) return false;
    const bool initialized = env->CallStaticBooleanMethod(sdk_.get(), isInitialized_);
    // Failed comes first: after a Java exception the returned boolean means nothing, and the
    // exception must be cleared before further JNI calls.
    return !Failed(env, "FacebookSdk.isInitialized") && initialized;
}

void AndroidSocialSdk::Init(std::function<void()> onInitComplete) {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) return;
    LocalFrame frame(env);
    // Stored before the Java call because the listener's constructor takes the token.
    const jlong token = waiting().Add(this, std::move(onInitComplete));
    jobject application = env->CallObjectMethod(JavaVm::activity(), getApplication_);
    jobject listener = nullptr;
    if (!Failed(env, "Activity.getApplication")) {
        listener = env->NewObject(listener_.get(), listenerCtor_, token);
        if (Failed(env, "new SocialListener")) listener = nullptr;
    }
    if (listener) {
        env->CallStaticVoidMethod(sdk_.get(), sdkInitialize_, application, listener);
        if (!Failed(env, "FacebookSdk.sdkInitialize")) return;
    }
    waiting().Drop(token);  // it will not come: the activation it would lead to is lost
}

void AndroidSocialSdk::ActivateApp() {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) return;
    LocalFrame frame(env);
    jobject application = env->CallObjectMethod(JavaVm::activity(), getApplication_);
    if (Failed(env, "Activity.getApplication")) return;
    env->CallStaticVoidMethod(logger_.get(), activateApp_, application);
    // Called for its effect alone: it logs a pending exception and clears it.
    Failed(env, "AppEventsLogger.activateApp");
}
