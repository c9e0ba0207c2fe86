// A purchase the store has charged, delivered at a boot, with the process ended at every durable step of
// its grant (each step of every ledger and record write), and once more at a random step of the boot
// after: the next clean boot has granted it exactly once, saved, and the store has it consumed (a gem
// pack) or acknowledged (the no-ads pass). Each boot is a child process of the test, the desktop store's
// files and the data folder all that passes from one to the next.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>

#include "DataFixture.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/GameObject.h"
#include "game/data/SaveImageCodec.h"
#include "game/services/StoreManager.h"
#include "game/services/desktop/DesktopGamesSdk.h"
#include "game/services/desktop/DesktopStoreSdk.h"
#include "game/services/desktop/ServiceQueue.h"

namespace {

using engine::AtomicFile;
namespace fs = std::filesystem;

constexpr std::int32_t kGems = 7;

struct Shared {
    int steps;  // durable steps the child has made
};

class StoreKillTest : public DataFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        LoadTables();
        shared = static_cast<Shared*>(
            ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        ASSERT_NE(shared, MAP_FAILED);
    }
    void TearDown() override {
        ::munmap(shared, sizeof(Shared));
        DataFixture::TearDown();
    }

    const TData_Shop& Entry() const { return *StoreManager::EntryFor(GetParam()); }

    // A player with kGems gems, and the store holding one paid purchase of the product, not yet granted.
    void Fresh() {
        for (const auto& item : fs::directory_iterator(platform.persistentDataPath()))
            fs::remove_all(item.path());
        SaveImage image;
        image.version = 2;
        image.mLevel = 1;
        image.mGold = 200;
        image.mGem = kGems;
        image.entries = {{2001, 1, 0, true, true, 0}, {1001, 1, 0, true, true, 0}};
        image.count = 2;
        WriteData("dat.bin", SaveImageCodec::Encode(image));
        StorePurchaseFile::Contents bought;
        bought.made = 1;
        bought.purchases.push_back(
            {"tok-1", GetParam(), "DSK.0001", StorePurchaseFile::State::Purchased, false, 0});
        std::string error;
        ASSERT_TRUE(StoreFile().Write(bought, error)) << error;
    }
    StorePurchaseFile StoreFile() const { return {platform.persistentDataPath() + "/store", "local"}; }

    // A boot in a child process: the record, the store manager and its answers; ended by SIGKILL at the
    // durable step killAt (0: never). True when it ran to its end.
    bool Boot(int killAt) {
        shared->steps = 0;
        const pid_t pid = ::fork();
        if (pid == 0) {
            AtomicFile::onStep = [this, killAt](AtomicFile::Step) {
                if (++shared->steps == killAt) ::raise(SIGKILL);
            };
            ServiceQueue queue;
            DesktopGamesSdk games(queue, std::string("local"));
            DesktopStoreSdk store(queue, DesktopStoreSdk::Mode::Ok, games);
            StoreSdk::Install(&store);
            UserData::Instance()->LoadToFile();
            StoreManager::CreateKept()->Init();
            for (int frame = 1; frame <= 40; ++frame) queue.Pump(frame, frame);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    SaveImage Record() const {
        SaveImage image;
        SaveImageCodec::Decode(ReadData("dat.bin"), image);
        return image;
    }
    // What the player got for the purchase (gems, or the pass), against what they had.
    bool Granted(const SaveImage& r) const {
        return StoreManager::IsEntitlement(Entry()) ? r.mIsBuyNoAds : r.mGem == kGems + Entry().reward_qty;
    }
    bool Untouched(const SaveImage& r) const { return !r.mIsBuyNoAds && r.mGem == kGems; }
    bool StoreFinished() const {
        const auto c = StoreFile().Read();
        if (c.purchases.size() != 1) return false;
        const StorePurchaseFile::Entry& e = c.purchases[0];
        return StoreManager::IsEntitlement(Entry()) ? e.acknowledged
                                                    : e.state == StorePurchaseFile::State::Consumed;
    }

    Shared* shared = nullptr;
};

TEST_P(StoreKillTest, EveryDurableStepOfAGrantEndsInOneGrant) {
    Fresh();
    ASSERT_TRUE(Boot(0));
    const int steps = shared->steps;
    ASSERT_GE(steps, 15) << "the record saved twice, the ledger written three times";
    EXPECT_TRUE(Granted(Record()));
    EXPECT_TRUE(StoreFinished());

    std::mt19937 rng(20241117);
    for (int at = 1; at <= steps; ++at) {
        SCOPED_TRACE("killed at durable step " + std::to_string(at));
        Fresh();
        EXPECT_FALSE(Boot(at));
        const SaveImage killed = Record();
        EXPECT_TRUE(Granted(killed) || Untouched(killed)) << "never more than once, never half";
        if (StoreFinished()) {
            EXPECT_TRUE(Granted(killed)) << "consumed only once granted and saved";
        }
        // The next boot may end early too; the one after that runs through.
        Boot(1 + static_cast<int>(rng() % static_cast<unsigned>(steps)));
        ASSERT_TRUE(Boot(0));
        EXPECT_TRUE(Granted(Record()));
        EXPECT_TRUE(StoreFinished());
        // And further boots change nothing.
        ASSERT_TRUE(Boot(0));
        EXPECT_TRUE(Granted(Record()));
    }
}

INSTANTIATE_TEST_SUITE_P(Products, StoreKillTest, ::testing::Values("gem_pack_1", "no_ads"));

}  // namespace
