#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

// The store purchases this data folder has granted, by purchase token, kept durably beside the save file
// ("purchases.ledger", written through AtomicFile, so the previous one stays as ".bak"). A token is
// written here, and synced, before its grant reaches the record; so a purchase the store delivers again
// (a kill before it was consumed, a store that answers twice) is never granted twice.
//
// The record is saved after the ledger, so an entry starts as Granting with a fingerprint of the record
// just before the grant (saved a moment earlier) and just after it. Should the process end before the
// record with the grant was saved, the next boot finds the record still as it was before and grants it
// again; any other record already holds it. Granted once the record is saved; Finished once the store
// has consumed or acknowledged it.
class PurchaseLedger {
public:
    enum class State { Granting, Granted, Finished };
    struct Fingerprint {
        std::uint32_t crc = 0;
        std::uint64_t size = 0;
        bool operator==(const Fingerprint&) const = default;
        static Fingerprint Of(std::span<const std::uint8_t> bytes);
    };
    struct Entry {
        std::string token;
        std::string productId;
        std::int32_t shopKey = 0;
        State state = State::Granting;
        Fingerprint before, after;
        std::int64_t time = 0;  // UTC ticks of the grant
    };

    static constexpr std::size_t kMaxBytes = 8 << 20;
    static constexpr std::size_t kMaxTokenLength = 1024;

    explicit PurchaseLedger(std::string path = {}) : path_(std::move(path)) {}

    // Reads the file and its backup (every entry of either, each at the furthest state either holds, so
    // a damaged file costs nothing its backup knows); a missing one is empty. Logs what it could not read.
    void Load();
    const Entry* Find(const std::string& token) const;
    std::vector<Entry> Entries() const;
    // Adds or replaces the token's entry and writes the file; false (with error, the entry as it was)
    // when it could not be written and synced.
    bool Put(const Entry& entry, std::string& error);

    const std::string& path() const { return path_; }
    static const char* StateName(State state);

private:
    bool Parse(const std::vector<std::uint8_t>& bytes, std::map<std::string, Entry>& into) const;
    std::string Text(const std::map<std::string, Entry>& entries) const;

    std::string path_;
    std::map<std::string, Entry> entries_;
};
