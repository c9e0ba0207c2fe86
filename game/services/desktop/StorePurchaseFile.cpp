/*
 * Converts one account's purchase list to JSON and back. Reading is all or nothing: a single bad
 * entry rejects the whole list, so a caller never works from half of one. Write replaces the file
 * with exactly the contents it is given, so to change one purchase a caller reads the list, edits
 * it and writes all of it back, with the running count.
 */
#include "game/services/desktop/StorePurchaseFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "game/services/desktop/DurableFile.h"

using Json = nlohmann::json;

namespace {

// Compares against StateName, so reading and writing share one spelling of each state. A new state
// has to be added to this list as well as to the switch there; otherwise an entry saved with it
// would make Read reject the file.
bool StateFrom(const std::string& name, StorePurchaseFile::State& out) {
    for (auto s : {StorePurchaseFile::State::Pending, StorePurchaseFile::State::Purchased,
                   StorePurchaseFile::State::Consumed})
        if (name == StorePurchaseFile::StateName(s)) {
            out = s;
            return true;
        }
    return false;
}

// A missing or non-string value becomes an empty string, which leaves it to Read to decide which
// fields are required.
std::string Text(const Json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

}  // namespace

const char* StorePurchaseFile::StateName(State state) {
    switch (state) {
        case State::Pending:
            return "pending";
        case State::Purchased:
            return "purchased";
        case State::Consumed:
            return "consumed";
    }
    return "pending";
}

StorePurchaseFile::Contents StorePurchaseFile::Read() const {
    Contents out;
    std::string error;
    bool missing = false;
    const auto bytes = DurableFile::Read(path(), kMaxBytes, error, &missing);
    if (!bytes) {
        // A missing file is normal for an account that has bought nothing, so only other read
        // failures are logged.
        if (!missing) engine::Debug::LogWarning("[store] " + error + "; read as no purchases");
        return out;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // check below catches.
    const Json doc = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    bool sound =
        !doc.is_discarded() && doc.is_object() && doc.contains("purchases") && doc["purchases"].is_array();
    if (sound) {
        if (doc.contains("made") && doc["made"].is_number_unsigned())
            out.made = doc["made"].get<std::uint64_t>();
        for (const Json& item : doc["purchases"]) {
            Entry e;
            if (!item.is_object() || !item.contains("state") || !item["state"].is_string() ||
                !StateFrom(item["state"].get<std::string>(), e.state)) {
                sound = false;
                break;
            }
            e.token = Text(item, "token");
            e.productId = Text(item, "product");
            e.orderId = Text(item, "order");
            e.acknowledged = item.contains("acknowledged") && item["acknowledged"].is_boolean() &&
                             item["acknowledged"].get<bool>();
            if (item.contains("time") && item["time"].is_number_integer())
                e.timeMillis = item["time"].get<std::int64_t>();
            // The order number may be empty, since a pending purchase has none until it is paid.
            if (e.token.empty() || e.productId.empty()) {
                sound = false;
                break;
            }
            out.purchases.push_back(std::move(e));
        }
        // Keeps the count from falling below the list: a stored 3 with 5 entries becomes 5, as
        // does a missing count.
        if (out.made < out.purchases.size()) out.made = out.purchases.size();
    }
    if (!sound) {
        const std::string aside = path() + ".broken";
        std::rename(path().c_str(), aside.c_str());
        engine::Debug::LogWarning("[store] " + path() + " is not a purchase list; kept aside as " + aside);
        // Returns fresh contents because out may already hold the entries before the bad one.
        return {};
    }
    return out;
}

bool StorePurchaseFile::Write(const Contents& contents, std::string& error) const {
    Json list = Json::array();
    for (const Entry& e : contents.purchases)
        list.push_back(Json{{"token", e.token},
                            {"product", e.productId},
                            {"order", e.orderId},
                            {"state", StateName(e.state)},
                            {"acknowledged", e.acknowledged},
                            {"time", e.timeMillis}});
    const std::string text = Json{{"made", contents.made}, {"purchases", std::move(list)}}.dump(2) + "\n";
    // Read is given the same limit, so a list too large to be read back is refused before the
    // existing file is touched.
    if (text.size() > kMaxBytes) {
        error = path() + " would be larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    std::error_code ec;
    // Folders that already exist are not an error here.
    std::filesystem::create_directories(root_ + "/" + account_, ec);
    if (ec) {
        error = "cannot create " + root_ + "/" + account_ + ": " + ec.message();
        return false;
    }
    DurableFile::RemoveStaleTemporaries(path());
    return DurableFile::WriteText(path(), text, error);
}
