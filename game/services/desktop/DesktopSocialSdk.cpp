/*
 * Initialises through the shared queue, then counts and logs app activations, which are accepted
 * only once that completion has run.
 */
#include "game/services/desktop/DesktopSocialSdk.h"

#include "engine/core/Debug.h"
#include "game/services/desktop/AnalyticsLog.h"
#include "game/services/desktop/ServiceQueue.h"

void DesktopSocialSdk::Init(std::function<void()> onInitComplete) {
    queue_.Post(0.05f, [this, onInitComplete = std::move(onInitComplete)] {
        // Set before the callback runs, so the callback itself can already activate the app.
        initialized_ = true;
        if (onInitComplete) onInitComplete();
    });
}

void DesktopSocialSdk::ActivateApp() {
    if (!initialized_) {
        engine::Debug::LogWarning("[social] an app activation before the SDK is initialised is dropped");
        return;
    }
    ++activations_;
    AnalyticsLog::Append({{"event", "activate_app"}});
}
