/*
 * Keeps the purchases in a map by token and mirrors that map to a JSON file. Load fills the map
 * from the file and its backup through Parse, which skips unusable items and keeps the rest. Put
 * goes the other way: it changes a copy, turns the copy into JSON with Text, writes it and only
 * then adopts it. Because Put rewrites the whole file from memory, Load has to run first, or the
 * purchases already on disk would be left out.
 */
#include "game/services/PurchaseLedger.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/FileBytes.h"
#include "game/run/GLog.h"

using Json = nlohmann::json;

namespace {

constexpr int kVersion = 1;

// Compares against StateName, so reading and writing share one spelling of each state. An unknown
// name returns false and leaves out untouched.
bool StateFrom(const std::string& name, PurchaseLedger::State& out) {
    for (auto s :
         {PurchaseLedger::State::Granting, PurchaseLedger::State::Granted, PurchaseLedger::State::Finished})
        if (name == PurchaseLedger::StateName(s)) {
            out = s;
            return true;
        }
    return false;
}

Json FingerprintJson(const PurchaseLedger::Fingerprint& f) {
    return Json{{"crc", f.crc}, {"size", f.size}};
}

// Writes to out only after both numbers have passed, so a failed call leaves it as it was.
bool FingerprintFrom(const Json& j, PurchaseLedger::Fingerprint& out) {
    if (!j.is_object() || !j.contains("crc") || !j.contains("size")) return false;
    const Json& crc = j["crc"];
    const Json& size = j["size"];
    if (!crc.is_number_unsigned() || !size.is_number_unsigned()) return false;
    // The cast below would cut a larger number down without notice: 4294967296 would become 0.
    if (crc.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) return false;
    out.crc = static_cast<std::uint32_t>(crc.get<std::uint64_t>());
    out.size = size.get<std::uint64_t>();
    return true;
}

}  // namespace

PurchaseLedger::Fingerprint PurchaseLedger::Fingerprint::Of(std::span<const std::uint8_t> bytes) {
    uLong crc = ::crc32(0L, Z_NULL, 0);
    // zlib takes at most 4 GiB a call; a record is a few kilobytes.
    crc = ::crc32(crc, bytes.data(), static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30)));
    // The size is the full length, even where the checksum stopped at the first 1 GiB. Empty input
    // gives crc 0 and size 0.
    return {static_cast<std::uint32_t>(crc), bytes.size()};
}

const char* PurchaseLedger::StateName(State state) {
    switch (state) {
        case State::Granting:
            return "granting";
        case State::Granted:
            return "granted";
        case State::Finished:
            return "finished";
    }
    // Reached only by a value outside the enum, since the switch returns for all three states.
    return "granting";
}

void PurchaseLedger::Load() {
    entries_.clear();
    if (path_.empty()) return;
    // Both files are parsed into the same map, the main file first, so it wins where both hold a
    // token at the same state.
    for (const std::string& file : {path_, engine::AtomicFile::BackupPath(path_)}) {
        const engine::FileBytes::Result read = engine::FileBytes::Read(file, kMaxBytes);
        if (read.status == engine::FileBytes::Status::Missing) continue;
        if (!read.ok()) {
            GLog::Log("[Store] the purchase ledger " + file + " cannot be read: " + read.error);
            continue;
        }
        // A false answer does not mean nothing was read: the usable entries are already in the
        // map.
        if (!Parse(read.bytes, entries_)) GLog::Log("[Store] the purchase ledger " + file + " is damaged");
    }
}

bool PurchaseLedger::Parse(const std::vector<std::uint8_t>& bytes, std::map<std::string, Entry>& into) const {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    const Json doc = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("purchases") || !doc["purchases"].is_array())
        return false;
    // Turns false at the first bad item, but the loop goes on, so one damaged purchase does not
    // cost the others.
    bool whole = true;
    for (const Json& item : doc["purchases"]) {
        Entry e;
        const bool ok = item.is_object() && item.contains("token") && item["token"].is_string() &&
                        item.contains("state") && item["state"].is_string() &&
                        StateFrom(item["state"].get<std::string>(), e.state);
        if (!ok) {
            whole = false;
            continue;
        }
        e.token = item["token"].get<std::string>();
        if (e.token.empty() || e.token.size() > kMaxTokenLength) {
            whole = false;
            continue;
        }
        // Product, shop and time are optional: when absent or of the wrong type they keep their
        // defaults and the file still counts as whole.
        if (item.contains("product") && item["product"].is_string())
            e.productId = item["product"].get<std::string>();
        if (item.contains("shop") && item["shop"].is_number_integer()) {
            const auto key = item["shop"].get<std::int64_t>();
            if (key >= std::numeric_limits<std::int32_t>::min() &&
                key <= std::numeric_limits<std::int32_t>::max())
                e.shopKey = static_cast<std::int32_t>(key);
        }
        if (item.contains("time") && item["time"].is_number_integer())
            e.time = item["time"].get<std::int64_t>();
        // A grant not yet known to be saved needs its fingerprints; without them it is taken as saved
        // (never granted twice).
        if (e.state == State::Granting &&
            (!item.contains("before") || !FingerprintFrom(item["before"], e.before) ||
             !item.contains("after") || !FingerprintFrom(item["after"], e.after))) {
            e.state = State::Granted;
            whole = false;
        }
        // emplace leaves an existing token alone, and the next line replaces it only with a later
        // state, by the order of the enum. If the main file says Granted (1) and the backup
        // Granting (0), Granted stays; with Finished (2) in the backup, the backup's entry is
        // taken. Reordering the enum would change this.
        auto [it, added] = into.emplace(e.token, e);
        if (!added && static_cast<int>(e.state) > static_cast<int>(it->second.state)) it->second = e;
    }
    return whole;
}

std::string PurchaseLedger::Text(const std::map<std::string, Entry>& entries) const {
    Json list = Json::array();
    for (const auto& [token, e] : entries) {
        Json item{{"token", e.token},
                  {"product", e.productId},
                  {"shop", e.shopKey},
                  {"state", StateName(e.state)},
                  {"time", e.time}};
        // Parse asks for the fingerprints only in this state, so later states are written without
        // them.
        if (e.state == State::Granting) {
            item["before"] = FingerprintJson(e.before);
            item["after"] = FingerprintJson(e.after);
        }
        list.push_back(std::move(item));
    }
    return Json{{"version", kVersion}, {"purchases", std::move(list)}}.dump(1) + "\n";
}

// The pointer leads into the map, so it must not be used after a later Load or successful Put,
// which replace the contents.
const PurchaseLedger::Entry* PurchaseLedger::Find(const std::string& token) const {
    const auto it = entries_.find(token);
    return it == entries_.end() ? nullptr : &it->second;
}

// Returns copies in token order, so a caller can call Put while going through them.
std::vector<PurchaseLedger::Entry> PurchaseLedger::Entries() const {
    std::vector<Entry> out;
    out.reserve(entries_.size());
    for (const auto& [token, e] : entries_) out.push_back(e);
    return out;
}

// Replaces the token's old entry as a whole, whatever its state. Callers should only move a state
// forward, because Load would take a later state still held by the backup.
bool PurchaseLedger::Put(const Entry& entry, std::string& error) {
    if (entry.token.empty() || entry.token.size() > kMaxTokenLength) {
        error = "not a usable purchase token";
        return false;
    }
    if (path_.empty()) {
        error = "the ledger has no file";
        return false;
    }
    std::map<std::string, Entry> next = entries_;
    next[entry.token] = entry;
    const std::string text = Text(next);
    // Load reads with the same limit of 8388608 bytes, so the ledger never writes a file too large
    // for its own reader.
    if (text.size() > kMaxBytes) {
        error = "the ledger would be larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    engine::AtomicFile::RemoveStaleTemporaries(path_);
    if (!engine::AtomicFile::Write(path_, std::string_view(text), error)) return false;
    // Adopted only after the write succeeded, so every failure above leaves memory as it was.
    entries_ = std::move(next);
    return true;
}
