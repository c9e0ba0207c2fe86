#include "engine/platform/web/WebStorage.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <string>

#include "engine/core/FileSync.h"

namespace engine {

namespace {
EM_JS(void, skorbit_files_changed, (int durable), {
    if (Module['skorbitStorage']) Module['skorbitStorage'].changed(!!durable);
});

void ChangedOnMainThread(int durable) {
    skorbit_files_changed(durable);
}

void OnStored(const std::string&, bool durable) {
    if (emscripten_is_main_runtime_thread()) {
        skorbit_files_changed(durable ? 1 : 0);
        return;
    }
    // A worker thread (a line it logged): the page's thread stores the folder, after what it has queued.
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, reinterpret_cast<void*>(&ChangedOnMainThread),
                                                durable ? 1 : 0);
}
}  // namespace

void WebStorage::Install() {
    FileSync::onStored = &OnStored;
}

}  // namespace engine
