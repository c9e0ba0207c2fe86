/*
 * Forwards each static preference call to the store of the engine that is current at that moment.
 * No store pointer is kept here, so every call looks it up afresh through one helper. Without an
 * engine the helper logs an error and yields null, on which reads give the caller's fallback,
 * writes and deletes do nothing, and HasKey and Save answer false.
 */
#include "engine/core/PlayerPrefs.h"

#include "engine/core/CoreServices.h"
#include "engine/core/Debug.h"
#include "engine/core/PrefsStore.h"

namespace engine {

namespace {
PrefsStore* store() {
    CoreServices* e = CoreServices::Current();
    if (!e) {
        Debug::LogError("[PlayerPrefs] No engine is running");
        return nullptr;
    }
    return &e->prefs();
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    PrefsStore* s = store();
    return s ? s->GetInt(key, fallback) : fallback;
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (PrefsStore* s = store()) s->SetInt(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    PrefsStore* s = store();
    return s ? s->GetFloat(key, fallback) : fallback;
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (PrefsStore* s = store()) s->SetFloat(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    PrefsStore* s = store();
    return s ? s->GetString(key, fallback) : std::string(fallback);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PrefsStore* s = store()) s->SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsStore* s = store();
    return s && s->HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    if (PrefsStore* s = store()) s->DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    if (PrefsStore* s = store()) s->DeleteAll();
}
bool PlayerPrefs::Save() {
    PrefsStore* s = store();
    // False therefore covers both a failed write and the lack of an engine, so a caller must not
    // take it as a disk error alone.
    return s && s->Save();
}

}  // namespace engine
