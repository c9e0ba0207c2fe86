/*
 * Static calls for game code, passed on to whichever Platform or CoreServices is current at the
 * moment of the call. Device queries and actions go to the Platform, while quitting goes through
 * CoreServices. No pointer is kept between calls, so each one looks its target up again and falls
 * back to a harmless answer, or does nothing, when there is none.
 */
#include "engine/platform/Application.h"

#include "engine/core/Binding.h"
#include "engine/core/CoreServices.h"
#include "engine/core/Debug.h"
#include "engine/platform/Ticks.h"

namespace engine {

namespace {
// Logs on each failed lookup, so code that polls without an engine repeats the error; callers
// still have to test the result for null.
Platform* platform() {
    Platform* p = Binding<Platform>::current();
    if (!p) Debug::LogError("[Application] No engine is running");
    return p;
}
}  // namespace

std::string Application::persistentDataPath() {
    Platform* p = platform();
    return p ? p->persistentDataPath() : std::string(".");
}
SystemLanguage Application::systemLanguage() {
    Platform* p = platform();
    return p ? p->systemLanguage() : SystemLanguage::Unknown;
}
NetworkReachability Application::internetReachability() {
    Platform* p = platform();
    return p ? p->internetReachability() : NetworkReachability::NotReachable;
}
std::string Application::version() {
    Platform* p = platform();
    return p ? p->appVersion() : std::string();
}
std::string Application::identifier() {
    Platform* p = platform();
    return p ? p->packageId() : std::string();
}
// The fallback is the real system clock rather than 0, so the result is still a present-day time.
int64_t Application::utcNowTicks() {
    Platform* p = platform();
    return p ? p->utcNowTicks() : Ticks::SystemNow();
}
void Application::OpenURL(std::string_view url) {
    if (Platform* p = platform()) p->OpenURL(url);
}
ShareOutcome Application::Share(const ShareRequest& request) {
    Platform* p = platform();
    return p ? p->Share(request) : ShareOutcome::Unavailable;
}
void Application::Vibrate(int milliseconds) {
    if (Platform* p = platform()) p->Vibrate(milliseconds);
}
// Only files a request. Without services it does nothing and, unlike the Platform calls, logs
// nothing.
void Application::Quit() {
    if (CoreServices* c = CoreServices::Current()) c->RequestQuit();
}
bool Application::isQuitting() {
    CoreServices* c = CoreServices::Current();
    return c && c->quitRequested();
}
// Without services the handler is dropped and the id is 0.
int Application::AddQuitConfirmation(std::function<bool()> handler) {
    CoreServices* c = CoreServices::Current();
    return c ? c->AddQuitConfirmation(std::move(handler)) : 0;
}
void Application::RemoveQuitConfirmation(int id) {
    if (CoreServices* c = CoreServices::Current()) c->RemoveQuitConfirmation(id);
}

}  // namespace engine
