/*
 * Checks Google Play services and sends events to Firebase Analytics over JNI. The constructor
 * looks up the Java classes, methods and status constants once, and the other methods work from
 * what it stored. Two flags split the work: ok_ opens the event and collection calls, checkable_
 * opens the dependency check, so one half can work when the other cannot. The check runs a Play
 * services task, then asks for the availability and turns its code into a status in StatusFor. Its
 * answers are registered under this object, and the destructor withdraws them.
 */
#include "game/services/android/AndroidAnalyticsSdk.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/platform/android/JavaError.h"
#include "engine/platform/android/JavaStrings.h"
#include "engine/platform/android/JavaVm.h"
#include "engine/platform/android/LocalFrame.h"
#include "engine/platform/android/MainThreadQueue.h"
#include "game/services/android/PlayTasks.h"

using namespace engine;
using namespace engine::jni;

AndroidAnalyticsSdk::AndroidAnalyticsSdk() {
    JNIEnv* env = JavaVm::Env();
    if (!env) return;
    LocalFrame frame(env, 32);
    analytics_ = JavaClass(env, "com/google/firebase/analytics/FirebaseAnalytics");
    jmethodID getInstance = analytics_.StaticMethod(env, "getInstance",
                                                    "(Landroid/content/Context;)"
                                                    "Lcom/google/firebase/analytics/FirebaseAnalytics;");
    setCollection_ = analytics_.Method(env, "setAnalyticsCollectionEnabled", "(Z)V");
    logEvent_ = analytics_.Method(env, "logEvent", "(Ljava/lang/String;Landroid/os/Bundle;)V");
    bundle_ = JavaClass(env, "android/os/Bundle");
    bundleCtor_ = bundle_.Method(env, "<init>", "()V");
    putString_ = bundle_.Method(env, "putString", "(Ljava/lang/String;Ljava/lang/String;)V");
    putLong_ = bundle_.Method(env, "putLong", "(Ljava/lang/String;J)V");
    if (analytics_.ok() && JavaVm::activity()) {
        jobject instance = env->CallStaticObjectMethod(analytics_.get(), getInstance, JavaVm::activity());
        if (!Failed(env, "FirebaseAnalytics.getInstance")) instance_ = GlobalRef(env, instance);
    }
    ok_ = analytics_.ok() && bundle_.ok() && instance_;

    availability_ = JavaClass(env, "com/google/android/gms/common/GoogleApiAvailability");
    jmethodID availabilityInstance = availability_.StaticMethod(
        env, "getInstance", "()Lcom/google/android/gms/common/GoogleApiAvailability;");
    isAvailable_ = availability_.Method(env, "isGooglePlayServicesAvailable", "(Landroid/content/Context;)I");
    makeAvailable_ = availability_.Method(env, "makeGooglePlayServicesAvailable",
                                          "(Landroid/app/Activity;)Lcom/google/android/gms/tasks/Task;");
    connection_ = JavaClass(env, "com/google/android/gms/common/ConnectionResult");
    success_ = connection_.StaticInt(env, "SUCCESS");
    const std::pair<const char*, DependencyStatus> codes[] = {
        {"SERVICE_MISSING", DependencyStatus::UnavailableMissing},
        {"SERVICE_VERSION_UPDATE_REQUIRED", DependencyStatus::UnavailableUpdateRequired},
        {"SERVICE_UPDATING", DependencyStatus::UnavailableUpdating},
        {"SERVICE_DISABLED", DependencyStatus::UnavailableDisabled},
        {"SERVICE_INVALID", DependencyStatus::UnavailableInvalid},
        {"SERVICE_MISSING_PERMISSION", DependencyStatus::UnavailablePermission},
    };
    // The numbers are read from ConnectionResult itself, so the table that StatusFor searches
    // follows the library in the package.
    for (const auto& [name, status] : codes) statuses_[connection_.StaticInt(env, name, -1000)] = status;
    if (availability_.ok()) {
        jobject instance = env->CallStaticObjectMethod(availability_.get(), availabilityInstance);
        if (!Failed(env, "GoogleApiAvailability.getInstance"))
            availabilityInstance_ = GlobalRef(env, instance);
    }
    // Held apart from ok_: a missing Firebase class leaves the dependency check working, and
    // missing Play services classes leave events working.
    checkable_ = PlayTasks::Init(env) && availability_.ok() && connection_.ok() && availabilityInstance_ &&
                 JavaVm::activity();
    if (!ok_) Debug::LogWarning("[analytics] Firebase Analytics is not available: events go nowhere");
}

// The task callback captures this, so both the listeners and the posted answers must be dropped
// before the members go.
AndroidAnalyticsSdk::~AndroidAnalyticsSdk() {
    PlayTasks::Forget(this);
    MainThreadQueue::Get().Forget(this);
}

// Success is tested before the table, and a code the table does not hold becomes UnavailableOther.
AnalyticsSdk::DependencyStatus AndroidAnalyticsSdk::StatusFor(jint code) const {
    if (code == success_) return DependencyStatus::Available;
    auto it = statuses_.find(code);
    return it == statuses_.end() ? DependencyStatus::UnavailableOther : it->second;
}

void AndroidAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion) {
    JNIEnv* env = JavaVm::Env();
    if (!checkable_ || !env) {
        // Posted rather than called here, so the caller gets its answer after this method has
        // returned, as it does on the normal path.
        MainThreadQueue::Get().Post(this, [completion] {
            if (completion) completion(DependencyStatus::UnavailableOther);
        });
        return;
    }
    LocalFrame frame(env);
    jobject task = env->CallObjectMethod(availabilityInstance_.get(), makeAvailable_, JavaVm::activity());
    // A null task still goes to Listen, so a call that threw ends in the same callback as a task
    // that failed.
    if (Failed(env, "GoogleApiAvailability.makeGooglePlayServicesAvailable")) task = nullptr;
    // Whether the fix worked or not, the availability asked afterwards is the answer.
    PlayTasks::Listen(env, task, this, [this, completion](PlayTasks::Outcome outcome) {
        if (!outcome.success)
            Debug::Log("[analytics] Google Play services could not be fixed: " + outcome.error);
        JNIEnv* env = JavaVm::Env();
        const jint code = env->CallIntMethod(availabilityInstance_.get(), isAvailable_, JavaVm::activity());
        const DependencyStatus status = Failed(env, "GoogleApiAvailability.isGooglePlayServicesAvailable")
                                            ? DependencyStatus::UnavailableOther
                                            : StatusFor(code);
        if (completion) completion(status);
    });
}

// No local frame is needed, since the call takes a boolean and returns nothing. It reads only
// members that the constructor set and that do not change afterwards, which is what lets other
// threads call it.
void AndroidAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) return;
    env->CallVoidMethod(instance_.get(), setCollection_, enabled ? JNI_TRUE : JNI_FALSE);
    Failed(env, "FirebaseAnalytics.setAnalyticsCollectionEnabled");
}

void AndroidAnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    JNIEnv* env = JavaVm::Env();
    if (!ok_ || !env) return;
    // Each parameter makes two strings: room for all of them, whatever their number.
    LocalFrame frame(env, static_cast<jint>(8 + 2 * std::min<std::size_t>(parameters.size(), 1000)));
    // Three parameters, for example, ask for 8 + 2 * 3 = 14 references. Without the frame the
    // event is dropped before its Java objects are made.
    if (!frame.ok()) return;
    jobject bundle = env->NewObject(bundle_.get(), bundleCtor_);
    if (Failed(env, "new Bundle")) return;
    // A failure on one parameter returns from the method, so an event goes out with its whole
    // Bundle or not at all. When two parameters share a name, the later one replaces the earlier
    // in the Bundle.
    for (const Parameter& p : parameters) {
        jstring key = NewJavaString(env, p.name);
        if (Failed(env, "event parameter name")) return;
        if (const auto* text = std::get_if<std::string>(&p.value)) {
            jstring value = NewJavaString(env, *text);
            if (Failed(env, "event parameter")) return;
            env->CallVoidMethod(bundle, putString_, key, value);
            env->DeleteLocalRef(value);
        } else {
            env->CallVoidMethod(bundle, putLong_, key, static_cast<jlong>(std::get<std::int64_t>(p.value)));
        }
        if (Failed(env, "Bundle.put")) return;
        // Releasing the key here, and the text value above, keeps the count of live references
        // from growing with the parameters.
        env->DeleteLocalRef(key);
    }
    jstring event = NewJavaString(env, name);
    if (Failed(env, "event name")) return;
    env->CallVoidMethod(instance_.get(), logEvent_, event, bundle);
    Failed(env, "FirebaseAnalytics.logEvent");
}
