// The store's files on any bytes: the purchase ledger beside the save file (and its backup) as the store
// manager reads it, and the desktop store's purchase list. Loading never fails outright, and what the
// ledger is told afterwards it keeps (a token put is found at its state after a reload).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "fuzz/FuzzFiles.h"
#include "game/services/PurchaseLedger.h"
#include "game/services/desktop/StorePurchaseFile.h"

using fuzzfiles::Put;

namespace {

std::string gRoot;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetStderrEnabled(false);
    gRoot = fuzzfiles::ScratchFolder("purchases");
    std::filesystem::create_directories(gRoot + "/store/player");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = gRoot + "/purchases.ledger";
    Put(path, data, size);
    Put(path + ".bak", data, size / 2);
    PurchaseLedger ledger(path);
    ledger.Load();
    for (const PurchaseLedger::Entry& e : ledger.Entries())
        if (e.token.empty() || e.token.size() > PurchaseLedger::kMaxTokenLength) std::abort();
    PurchaseLedger::Entry entry{"fuzz-token", "gem_pack_1", 3002, PurchaseLedger::State::Granted, {}, {}, 1};
    std::string error;
    if (ledger.Put(entry, error)) {
        PurchaseLedger again(path);
        again.Load();
        const PurchaseLedger::Entry* found = again.Find("fuzz-token");
        if (!found || found->state < PurchaseLedger::State::Granted) std::abort();
    }

    const StorePurchaseFile store(gRoot + "/store", "player");
    Put(store.path(), data, size);
    const StorePurchaseFile::Contents contents = store.Read();
    if (contents.made < contents.purchases.size()) std::abort();
    if (store.Write(contents, error) && store.Read().purchases.size() != contents.purchases.size())
        std::abort();
    return 0;
}
