#include "engine/platform/Application.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Ticks.h"

namespace engine {

namespace {
Platform* platform() {
    Engine* e = Engine::Current();
    if (!e) {
        Debug::LogError("[Application] No engine is running");
        return nullptr;
    }
    return &e->platform();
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
void Application::Quit() {
    if (Engine* e = Engine::Current()) e->RequestQuit();
}
bool Application::isQuitting() {
    Engine* e = Engine::Current();
    return e && e->quitRequested();
}
int Application::AddQuitConfirmation(std::function<bool()> handler) {
    Engine* e = Engine::Current();
    return e ? e->AddQuitConfirmation(std::move(handler)) : 0;
}
void Application::RemoveQuitConfirmation(int id) {
    if (Engine* e = Engine::Current()) e->RemoveQuitConfirmation(id);
}

}  // namespace engine
