#pragma once

#include <jni.h>

#include <map>

#include "engine/platform/android/GlobalRef.h"
#include "engine/platform/android/JavaClass.h"
#include "game/services/AnalyticsSdk.h"

// AnalyticsSdk on Firebase Analytics, over JNI. The dependency check is Google Play services' own
// (make it available, then ask whether it is); its answer comes on the frame loop's thread at a later
// drain, like every other SDK's. Events go to FirebaseAnalytics.logEvent with their parameters in a
// Bundle (text as strings, numbers as longs), under the names given, which are Firebase's own. The
// collection switch may be flipped from any thread (a thread the VM does not know is attached). Made on
// the frame loop's thread after jni::JavaVm::Init and PlayTasks::Init; when the package lacks a class
// or method, the check answers "unavailable (other)" and events go nowhere.
class AndroidAnalyticsSdk : public AnalyticsSdk {
public:
    AndroidAnalyticsSdk();
    ~AndroidAnalyticsSdk() override;
    AndroidAnalyticsSdk(const AndroidAnalyticsSdk&) = delete;
    AndroidAnalyticsSdk& operator=(const AndroidAnalyticsSdk&) = delete;

    bool ok() const { return ok_; }

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;

private:
    DependencyStatus StatusFor(jint code) const;

    engine::jni::JavaClass analytics_, bundle_, availability_, connection_;
    jmethodID setCollection_ = nullptr, logEvent_ = nullptr, bundleCtor_ = nullptr, putString_ = nullptr,
              putLong_ = nullptr, isAvailable_ = nullptr, makeAvailable_ = nullptr;
    engine::jni::GlobalRef instance_, availabilityInstance_;
    std::map<jint, DependencyStatus> statuses_;
    jint success_ = 0;
    bool ok_ = false;
    bool checkable_ = false;
};
