/*
 * Ties the desktop SDKs to the frame loop: the constructor hooks the object in, each EarlyUpdate
 * pumps the shared queue and then settles Back, and the destructor unhooks it before the members
 * go.
 */
#include "game/services/desktop/DesktopServices.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "game/services/desktop/AdOverlay.h"
#include "game/services/desktop/StoreSheet.h"

using namespace engine;

DesktopServices::DesktopServices(Engine& engine, Options options)
    : engine_(engine),
      ads_(queue_, options.ads, options.seed),
      games_(queue_, std::move(options.account)),
      social_(queue_),
      store_(queue_, options.store, games_),
      installed_(ads_, games_, analytics_, social_, store_) {
    engine_.AddFrameHook(this);
}

DesktopServices::~DesktopServices() {
    engine_.RemoveFrameHook(this);
    analytics_.Join();
}

void DesktopServices::EarlyUpdate() {
    queue_.Pump(Time::frameCount(), Time::unscaledTimeAsDouble());
    // Back belongs to the screen in front: the ad first, then the store's sheet, then the achievements
    // or leaderboard.
    const bool released = Input::GetKeyUp(KeyCode::Escape);
    if (AdOverlay::Current() || StoreSheet::Current() || games_.overlay()) {
        // A true from BackPressed stops the chain, so one release reaches one screen.
        if (released && !ads_.BackPressed() && !store_.BackPressed()) games_.CloseOverlay();
        // Used up on each frame a screen is open, released or not.
        Input::UseKey(KeyCode::Escape);
    }
}
