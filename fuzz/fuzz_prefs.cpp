// The preference-file parser on any text: it keeps what it finds sound, and whatever it keeps is written
// back as a whole file that gives exactly the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/core/PrefsStore.h"

namespace {

bool Same(const engine::PrefsStore::Value& a, const engine::PrefsStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::PrefsStore::Parsed parsed = engine::PrefsStore::Parse(text);
    const std::string written = engine::PrefsStore::Serialize(parsed.values);
    const engine::PrefsStore::Parsed again = engine::PrefsStore::Parse(written);
    if (!again.whole || again.values.size() != parsed.values.size()) std::abort();
    for (const auto& [key, value] : parsed.values) {
        auto it = again.values.find(key);
        if (it == again.values.end() || !Same(value, it->second)) std::abort();
    }
    return 0;
}
