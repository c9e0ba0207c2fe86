#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The desktop store's side of the purchases: what each local account has bought, in
// <data dir>/store/<ID>/purchases.json, as a real store keeps it on its servers. Written crash-safely
// before the store answers; a file that cannot be read back as what it should hold is logged, kept aside
// as ".broken" and read as empty.
class StorePurchaseFile {
public:
    enum class State { Pending, Purchased, Consumed };
    struct Entry {
        std::string token;
        std::string productId;
        std::string orderId;  // given when paid
        State state = State::Purchased;
        bool acknowledged = false;
        std::int64_t timeMillis = 0;  // since 1970, when bought
    };
    struct Contents {
        std::vector<Entry> purchases;  // in the order they were made
        std::uint64_t made = 0;        // purchases ever made, for order numbers and tokens
    };

    static constexpr std::size_t kMaxBytes = 4 << 20;

    // root: the folder holding the account folders (normally <data dir>/store).
    StorePurchaseFile(std::string root, std::string account)
        : root_(std::move(root)), account_(std::move(account)) {}

    std::string path() const { return root_ + "/" + account_ + "/purchases.json"; }
    Contents Read() const;
    bool Write(const Contents& contents, std::string& error) const;

    static const char* StateName(State state);

private:
    std::string root_;
    std::string account_;
};
