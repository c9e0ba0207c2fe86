#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "DataFixture.h"
#include "engine/core/AtomicFile.h"
#include "engine/platform/Ticks.h"
#include "game/data/SaveCheck.h"
#include "game/data/SaveImageCodec.h"

namespace {

using engine::AtomicFile;

using Bytes = std::vector<std::uint8_t>;

// Appends the low size bytes of v, lowest first: Put(b, 200, 4) adds 200, 0, 0, 0. The value is 64
// bits wide so that the shift by 56 for the eighth byte stays defined.
void Put(Bytes& b, std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The image of a new player with the shipped starting objects (character 2001, then projectile 1001).
Bytes NewPlayerImage() {
    // Written out by hand and not with SaveImageCodec, so a change of layout in the codec cannot
    // change the expected bytes along with it.
    Bytes b;
    Put(b, 2, 4);
    Put(b, 0, 8);
    Put(b, 0, 8);
    b.push_back(1);
    // The gold, at offsets 21 to 24 after 4 + 8 + 8 + 1 bytes.
    Put(b, 200, 4);
    Put(b, 0, 4);
    Put(b, 0, 4);
    Put(b, 0, 8);
    b.push_back(0);
    // The entry count at offset 42. The entries follow at 46 and 62, and the last byte is at 78,
    // 79 bytes in all.
    Put(b, 2, 4);
    for (std::uint32_t key : {2001u, 1001u}) {
        Put(b, key, 4);
        // Bytes 4 to 7 of an entry: level 1, a zero, then the unlocked and equipped flags.
        b.insert(b.end(), {1, 0, 1, 1});
        Put(b, 0, 8);
    }
    b.push_back(0);
    return b;
}

// Gives the header fields values that differ from a new player's, so a field that was skipped on
// loading stands out. The version is stored as given, even one the loader refuses, such as 3 or 7.
SaveImage Sample(std::int32_t version, std::vector<HasObjectInfo> entries) {
    SaveImage image;
    image.version = version;
    image.mInstallTime = 11;
    image.mSaveTime = 22;
    image.mLevel = 3;
    image.mGold = 4321;
    image.mGem = 55;
    image.mBestScore = 777;
    image.mLastWatchingFreeAds = 638000000000000000;
    image.mIsBuyNoAds = true;
    image.entries = std::move(entries);
    return image;
}

const HasObjectInfo kComet{2002, 4, 0, true, true, 0};                   // character, equipped
// Used alone, this gives a record that decodes well but has nothing equipped, which a boot counts
// as unsound.
const HasObjectInfo kRookie{2001, 1, 0, true, false, 0};                 // character, not equipped
const HasObjectInfo kLaser{1002, 3, 2, true, true, 637000000000000000};  // projectile, equipped

class UserDataTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        LoadTables();
        user = UserData::Instance();
        // Setup may log as well; the tests that count lines must start from an empty log.
        log.Clear();
    }
    UserData* user = nullptr;
};

TEST_F(UserDataTest, NewPlayerSavedAtOnceIsByteExact) {
    user->LoadToFile();
    ASSERT_TRUE(user->SaveToFile());
    const Bytes bytes = ReadData("dat.bin");
    // 47 + 16 * 2 = 79 bytes.
    EXPECT_EQ(bytes.size(), 47u + 16u * 2);
    EXPECT_EQ(bytes, NewPlayerImage());
    EXPECT_EQ(user->SaveDataToBytes(), bytes);
    EXPECT_TRUE(log.Contains("=========== Data Save To Device Start ==========="));
    EXPECT_TRUE(log.Contains("FilePath : " + DataPath("dat.bin")));
}

TEST_F(UserDataTest, NewPlayerGetsTheStartingObjectsAndTheirAbilities) {
    user->LoadToFile();
    ASSERT_EQ(user->dicHasObjectInfo.size(), 2u);
    EXPECT_EQ(*user->GetObjectInfo(2001), (HasObjectInfo{2001, 1, 0, true, true, 0}));
    EXPECT_EQ(*user->GetObjectInfo(1001), (HasObjectInfo{1001, 1, 0, true, true, 0}));
    EXPECT_EQ(user->mGold, 200);
    EXPECT_EQ(user->mShootPower, 1);
    EXPECT_FLOAT_EQ(user->mShootSpeed, 0.2f);
    for (const char* line :
         {"=========== Data Load Start ===========", "mDataVersion : 2", "mGold : 200", "mIsBuyNoAds : False",
          "lstHasObjectEnchant Count : 2", "1 mKey_Object : 2001", "2 mKey_Object : 1001", "2 mEquip : True",
          "2 mLastWatchingAds : 0", "=========== Data Load End ============"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(UserDataTest, VersionOneFileIsWrittenBackAsVersionTwo) {
    // Encode adds the last byte whatever the version, so it is taken off to get a true version 1
    // file of 46 + 16 * 2 = 78 bytes.
    Bytes v1 = SaveImageCodec::Encode(Sample(1, {kComet, kLaser}));
    v1.pop_back();
    ASSERT_EQ(v1.size(), 46u + 32u);
    WriteData("dat.bin", v1);
    user->LoadToFile();
    EXPECT_EQ(user->mGold, 4321);
    EXPECT_EQ(user->mLevel, 3);
    EXPECT_TRUE(user->mIsBuyNoAds);
    EXPECT_EQ(user->mDataVersion, 2);
    ASSERT_TRUE(user->SaveToFile());
    Bytes expected = v1;
    // The upgrade touches two places only: the low byte of the version, and one added last byte, 0
    // because version 1 has no value for it. Any other difference would mean that the load or the
    // save altered the player's data.
    expected[0] = 2;
    expected.push_back(0);
    EXPECT_EQ(ReadData("dat.bin"), expected);
}

TEST_F(UserDataTest, ZeroEntriesGrantTheStartersAndIgnoreTheLastByte) {
    SaveImage image = Sample(2, {});
    // The last byte is stored as 1, yet firstPlay must come out false: with a count of 0 the load
    // gives the starting objects and does not take that byte.
    image.firstPlay = true;
    user->LoadDataAtBytes(SaveImageCodec::Encode(image));
    EXPECT_EQ(user->mGold, 4321);
    EXPECT_EQ(user->dicHasObjectInfo.size(), 2u);
    EXPECT_FALSE(user->firstPlay);
}

TEST_F(UserDataTest, VersionThreeChangesNothing) {
    // A value that is neither the default 200 nor the 4321 in the record, so both a reset and a
    // partial load would be noticed.
    user->mGold = 5;
    user->LoadDataAtBytes(SaveImageCodec::Encode(Sample(3, {kComet})));
    EXPECT_EQ(user->mGold, 5);
    EXPECT_EQ(user->dicHasObjectInfo.size(), 0u);
}

TEST_F(UserDataTest, DuplicateKeyKeepsTheFirstAndLogsOnce) {
    HasObjectInfo again = kComet;
    // The level is the only difference between the two entries with key 2002, so reading 4
    // afterwards proves that the first one stayed.
    again.mLevel = 9;
    user->LoadDataAtBytes(SaveImageCodec::Encode(Sample(2, {kComet, kLaser, again})));
    EXPECT_EQ(user->GetObjectInfo(2002)->mLevel, 4);
    EXPECT_EQ(log.Count("[Error] Invalid Has ObjecInfo."), 1);
    EXPECT_EQ(user->dicHasObjectInfo.size(), 2u);
}

TEST_F(UserDataTest, BoolBytesTwoAnd255ReadTrueAndWriteOne) {
    Bytes bytes = SaveImageCodec::Encode(Sample(2, {kComet}));
    // Offset 41 is the no-ads flag, 46 + 6 and 46 + 7 are the unlocked and equipped flags of the
    // first entry, and the last byte is firstPlay. Any value but 0 reads as true, and saving
    // brings each back to 1.
    bytes[41] = 2;
    bytes[46 + 6] = 255;
    bytes[46 + 7] = 2;
    bytes.back() = 255;
    user->LoadDataAtBytes(bytes);
    EXPECT_TRUE(user->mIsBuyNoAds);
    EXPECT_TRUE(user->GetObjectInfo(2002)->mUnLock);
    EXPECT_TRUE(user->firstPlay);
    const Bytes again = user->SaveDataToBytes();
    EXPECT_EQ(again[41], 1);
    EXPECT_EQ(again[46 + 6], 1);
    EXPECT_EQ(again[46 + 7], 1);
    EXPECT_EQ(again.back(), 1);
}

TEST_F(UserDataTest, EquippedEntriesSetTheAbilitiesAsTheyLoad) {
    user->LoadDataAtBytes(SaveImageCodec::Encode(Sample(2, {kComet, kLaser})));
    // Comet at level 4: 6 shots a second and 0.2 more a level, so 1 / 6.6 s between shots; Laser at
    // level 3: 3 + 2.
    EXPECT_NEAR(user->mShootSpeed, 1.f / 6.6f, 1e-6);
    EXPECT_EQ(user->mShootPower, 5);
}

TEST_F(UserDataTest, TruncationAtEveryOffsetLeavesASoundRecordAndTheBootEquipsStarters) {
    const Bytes full = SaveImageCodec::Encode(Sample(2, {kComet, kLaser}));
    for (std::size_t n = 0; n < full.size(); ++n) {
        UserData fresh;
        fresh.LoadDataAtBytes({full.data(), n});
        // The gold ends at offset 24, so 25 is the shortest length that holds it whole. At 24
        // bytes the default of 200 must stay, not a number made from three bytes.
        EXPECT_EQ(fresh.mGold, n >= 25 ? 4321 : 200) << n;
        EXPECT_LE(fresh.dicHasObjectInfo.size(), 2u);

        WriteData("dat.bin", {full.begin(), full.begin() + static_cast<long>(n)});
        // A backup lying in the folder could be loaded in place of the cut file and hide what the
        // cut file gives.
        std::filesystem::remove(DataPath("dat.bin.bak"));
        UserData booted;
        booted.LoadToFile();
        int equipped = 0;
        for (const auto& [key, info] : booted.dicHasObjectInfo) equipped += info.mEquip;
        // One character and one projectile at least, even for the empty file at n = 0 where both
        // have to be given.
        EXPECT_GE(equipped, 2) << n;
    }
}

TEST_F(UserDataTest, BootTakesTheBackupWhenTheFileIsUnsound) {
    const Bytes good = SaveImageCodec::Encode(Sample(2, {kComet, kLaser}));
    struct Case {
        const char* name;
        std::optional<Bytes> primary;
    };
    const Bytes good2 = good;
    std::vector<Case> cases = {
        {"truncated", Bytes(good.begin(), good.begin() + 50)},
        {"other version", SaveImageCodec::Encode(Sample(7, {kComet, kLaser}))},
        {"nothing equipped", SaveImageCodec::Encode(Sample(2, {kRookie}))},
        {"missing", std::nullopt},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(DataPath("dat.bin"));
        std::filesystem::remove(DataPath("dat.bin.broken"));
        WriteData("dat.bin.bak", good2);
        if (c.primary) WriteData("dat.bin", *c.primary);
        log.Clear();
        UserData booted;
        booted.LoadToFile();
        EXPECT_EQ(booted.mGold, 4321) << c.name;
        EXPECT_EQ(booted.dicHasObjectInfo.size(), 2u) << c.name;
        EXPECT_TRUE(log.Contains("loaded dat.bin.bak")) << c.name;
        // The unsound file is kept aside, so the next save cannot push it over the good backup.
        EXPECT_EQ(std::filesystem::exists(DataPath("dat.bin.broken")), c.primary.has_value()) << c.name;
        // The backup is loaded into memory only; dat.bin does not come back until the next save.
        // That save then finds no previous file to keep, which is why the backup is still byte for
        // byte the good one below.
        EXPECT_FALSE(std::filesystem::exists(DataPath("dat.bin"))) << c.name;
        ASSERT_TRUE(booted.SaveToFile());
        EXPECT_EQ(ReadData("dat.bin.bak"), good) << c.name;
    }
}

TEST_F(UserDataTest, BootWithNoSoundCopyKeepsWhatTheFileHoldsAndEquipsStarters) {
    // Covers both repairs at once: character 2001 is owned but not equipped, and projectile 1001
    // is not owned at all.
    WriteData("dat.bin", SaveImageCodec::Encode(Sample(2, {kRookie})));
    user->LoadToFile();
    EXPECT_EQ(user->mGold, 4321);
    EXPECT_TRUE(user->GetObjectInfo(2001)->mEquip);  // the owned starter is equipped again
    EXPECT_EQ(user->GetObjectInfo(2001)->mLevel, 1);
    ASSERT_NE(user->GetObjectInfo(1001), nullptr);  // and the missing one given
    EXPECT_TRUE(user->GetObjectInfo(1001)->mEquip);
    EXPECT_TRUE(log.Contains("no equipped projectile: equipped the starting object 1001"));
    EXPECT_TRUE(log.Contains("no equipped character: equipped the starting object 2001"));
}

// Values no game writes make a file doubtful, so a sound backup wins and the file is kept aside.
TEST_F(UserDataTest, BootPrefersASoundBackupToAFileWithImpossibleValues) {
    const Bytes good = SaveImageCodec::Encode(Sample(2, {kComet, kLaser, kRookie}));
    struct Case {
        const char* problem;
        std::function<void(SaveImage&)> change;
    };
    const Case cases[] = {
        {"object key 2011 is in no table", [](SaveImage& i) { i.entries[2].mKey_Object = 2011; }},
        {"level 0 of object 2002", [](SaveImage& i) { i.entries[0].mLevel = 0; }},
        {"level 21 of object 2002 is above its maximum 20", [](SaveImage& i) { i.entries[0].mLevel = 21; }},
        {"negative gold", [](SaveImage& i) { i.mGold = -1; }},
        {"negative gems", [](SaveImage& i) { i.mGem = -5; }},
        {"negative best score", [](SaveImage& i) { i.mBestScore = INT32_MIN; }},
        {"install time -1 out of range", [](SaveImage& i) { i.mInstallTime = -1; }},
        {"last free-ad time", [](SaveImage& i) { i.mLastWatchingFreeAds = SaveCheck::kMaxTicks + 1; }},
        {"ad time", [](SaveImage& i) { i.entries[1].mLastWatchingAds = INT64_MIN; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        SaveImage bad = Sample(2, {kComet, kLaser, kRookie});
        c.change(bad);
        const SaveCheck::Result judged =
            SaveCheck::Judge(SaveImageCodec::Encode(bad), TableDataMgr::_DatObject);
        EXPECT_EQ(judged.verdict, SaveCheck::Verdict::Doubtful);
        EXPECT_NE(judged.problem.find(c.problem), std::string::npos) << judged.problem;

        std::filesystem::remove(DataPath("dat.bin.broken"));
        WriteData("dat.bin", SaveImageCodec::Encode(bad));
        WriteData("dat.bin.bak", good);
        log.Clear();
        UserData booted;
        booted.LoadToFile();
        EXPECT_EQ(booted.SaveDataToBytes(), good);
        EXPECT_TRUE(log.Contains("loaded dat.bin.bak"));
        EXPECT_EQ(ReadData("dat.bin.broken"), SaveImageCodec::Encode(bad));
    }
    // The last tick of year 9999 and level 20 of a 20-level object are still sound.
    SaveImage edge = Sample(2, {kComet, kLaser});
    edge.mLastWatchingFreeAds = SaveCheck::kMaxTicks;
    edge.entries[0].mLevel = 20;
    EXPECT_TRUE(SaveCheck::Judge(SaveImageCodec::Encode(edge), TableDataMgr::_DatObject).sound());
}

// The checksum beside the save catches a flip that no rule sees: the file loses to its backup. The
// example: byte 78 of a record is the low byte of its third entry's key.
TEST_F(UserDataTest, AFlipNoRuleSeesLosesToTheBackupByItsChecksum) {
    // Every object of the table, in its order, the starters equipped: the save of a long-played record.
    user->LoadToFile();
    user->dicHasObjectInfo = {};
    for (const auto& record : TableDataMgr::_DatObject.mArrayData)
        user->AddObjectInfo({record->key, 2, 0, true, record->cost_qty == 0, 0});
    user->mGold = 5000;
    ASSERT_TRUE(user->SaveToFile());
    ASSERT_TRUE(user->SaveToFile());  // the same image under both names, both known
    const Bytes real = ReadData("dat.bin");
    ASSERT_EQ(real[78] | (real[79] << 8), 2003);
    struct Flip {
        std::size_t byte;
        std::uint8_t mask;
        const char* what;
    };
    for (const Flip& f : {Flip{78, 8, "key 2003 becomes 2011"}, Flip{22, 1, "gold 5000 becomes 4744"},
                          Flip{78 + 16 + 4, 1, "a level 2 becomes 3"}}) {
        SCOPED_TRACE(f.what);
        Bytes flipped = real;
        flipped[f.byte] ^= f.mask;
        WriteData("dat.bin", flipped);
        WriteData("dat.bin.bak", real);
        std::filesystem::remove(DataPath("dat.bin.broken"));
        log.Clear();
        UserData booted;
        booted.LoadToFile();
        EXPECT_EQ(booted.SaveDataToBytes(), real);
        EXPECT_TRUE(log.Contains("loaded dat.bin.bak"));
        ASSERT_TRUE(booted.SaveToFile());
        EXPECT_EQ(ReadData("dat.bin"), real);
        EXPECT_EQ(ReadData("dat.bin.bak"), real) << "the flipped copy never becomes the backup";
        EXPECT_EQ(ReadData("dat.bin.broken"), flipped);
    }

    // Without a checksum file (an older game's folder, a file copied in by hand) it loads as before.
    Bytes flipped = real;
    flipped[22] ^= 1;
    WriteData("dat.bin", flipped);
    WriteData("dat.bin.bak", real);
    std::filesystem::remove(DataPath("dat.bin.sum"));
    UserData older;
    older.LoadToFile();
    EXPECT_EQ(older.mGold, 4744);
}

// A value the table no longer allows (an object taken out, a lower maximum level) in an image the game
// wrote itself, as its checksum shows, is not damage: the newest image loads.
TEST_F(UserDataTest, AnImageTheGameWroteLoadsWhateverTheTableNowSays) {
    user->LoadToFile();
    user->mGold = 300;
    ASSERT_TRUE(user->SaveToFile());
    user->AddObjectInfo({2099, 1, 0, true, false, 0});  // an object a later table no longer has
    user->mGold = 400;
    ASSERT_TRUE(user->SaveToFile());
    log.Clear();
    UserData booted;
    booted.LoadToFile();
    EXPECT_EQ(booted.mGold, 400);
    EXPECT_NE(booted.GetObjectInfo(2099), nullptr);
    EXPECT_TRUE(log.Contains("as the game wrote it"));
    EXPECT_FALSE(std::filesystem::exists(DataPath("dat.bin.broken")));
}

TEST_F(UserDataTest, FailedSaveLogsAndLeavesTheOldFile) {
    user->LoadToFile();
    ASSERT_TRUE(user->SaveToFile());
    const Bytes before = ReadData("dat.bin");
    // The folder is made after the first save, so dat.bin already exists and the next save has to
    // keep it as the backup. That step comes before the replacement, so its failure must leave
    // dat.bin as it was.
    std::filesystem::create_directories(DataPath("dat.bin.bak") + "/x");  // the backup cannot be replaced
    user->mGold = 999;
    log.Clear();
    EXPECT_FALSE(user->SaveToFile());
    EXPECT_TRUE(log.Contains("[Error] Data Save To Device Fail. "));
    EXPECT_FALSE(log.Contains("FilePath : "));
    EXPECT_EQ(ReadData("dat.bin"), before);
}

TEST_F(UserDataTest, InitDeletesTheFileAndItsBackup) {
    user->LoadToFile();
    user->SaveToFile();
    // The first save creates dat.bin and only the second leaves a dat.bin.bak. Without it the
    // check on the backup would pass with nothing to delete.
    user->SaveToFile();
    user->Init();
    EXPECT_FALSE(std::filesystem::exists(DataPath("dat.bin")));
    EXPECT_FALSE(std::filesystem::exists(DataPath("dat.bin.bak")));
}

TEST_F(UserDataTest, PauseSavesToTheCloudAtMostEverySixMinutes) {
    games.signedIn = true;
    const std::int64_t t0 = engine::Ticks::FromDate(2024, 5, 1, 12);
    platform.setUtcNow(t0);
    const std::int64_t sixMinutes = engine::Ticks::FromSeconds(6 * 60);
    user->OnApplicationPause(true);
    platform.setUtcNow(t0 + sixMinutes - 1);  // one tick short of the six minutes
    user->OnApplicationPause(true);
    user->OnApplicationPause(false);
    EXPECT_EQ(games.cloudSaves.size(), 1u);
    platform.setUtcNow(t0 + sixMinutes);  // six minutes to the tick
    user->OnApplicationPause(true);
    EXPECT_EQ(games.cloudSaves.size(), 2u);
    EXPECT_EQ(games.cloudSaves.back(), user->SaveDataToBytes());
    // The next six minutes count from that save.
    platform.setUtcNow(t0 + 2 * sixMinutes - 1);
    user->OnApplicationPause(true);
    EXPECT_EQ(games.cloudSaves.size(), 2u);
    platform.setUtcNow(t0 + 2 * sixMinutes);
    user->OnApplicationPause(true);
    EXPECT_EQ(games.cloudSaves.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(DataPath("dat.bin")));  // the file is not written on pause
}

TEST_F(UserDataTest, QuitWhileSignedOutSavesOnceAndQuits) {
    user->LoadToFile();
    user->QuitGame(true);
    // A second request while a quit is already under way must not start another save, so the save
    // line is counted once.
    user->QuitGame(true);
    EXPECT_EQ(log.Count("=========== Data Save Start ==========="), 1);
    EXPECT_TRUE(std::filesystem::exists(DataPath("dat.bin")));
    engine->Tick(0.02f);
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(UserDataTest, QuitWhileSignedInWaitsForTheCloudAnswer) {
    games.signedIn = true;
    games.cloudAnswer = FakeGamesSdk::Answer::Later;
    user->LoadToFile();
    engine::Application::Quit();  // the app's own quit runs the save on quit
    engine->Tick(0.02f);
    EXPECT_FALSE(engine->quitRequested());
    ASSERT_EQ(games.opens.size(), 1u);  // the cloud save has started
    EXPECT_TRUE(user->isQuitSave);
    // While the answer is outstanding the record holds the quit back, and a further tick must not
    // let it through either.
    EXPECT_FALSE(user->WantsToQuit());
    engine->Tick(0.02f);
    EXPECT_FALSE(engine->quitRequested());

    // Even a failed cloud save has to release the quit, or a player without a connection could not
    // leave the game.
    games.AnswerSave(false);  // success or not, the app ends
    engine->Tick(0.02f);      // the answer reaches the record at the end of the frame
    EXPECT_EQ(games.cloudSaves, std::vector<Bytes>{user->SaveDataToBytes()});
    EXPECT_TRUE(log.Contains("CB Cloud Save : False"));
    EXPECT_TRUE(user->WantsToQuit());
    engine->Tick(0.02f);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(log.Count("=========== Data Save Start ==========="), 1);
}

TEST_F(UserDataTest, QuitWithoutSaveEndsAtOnceEvenWhileTheCloudIsAwaited) {
    games.signedIn = true;
    games.cloudAnswer = FakeGamesSdk::Answer::Later;
    user->LoadToFile();
    user->QuitGame(true);
    engine->Tick(0.02f);
    EXPECT_FALSE(engine->quitRequested());
    // The quit without saving overrides the one that is waiting; the fake cloud does not answer at
    // any point in this test.
    user->QuitGame(false);
    engine->Tick(0.02f);
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(UserDataTest, QuitWithoutSaveWritesNothing) {
    user->LoadToFile();
    user->QuitGame(false);
    engine->Tick(0.02f);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_FALSE(std::filesystem::exists(DataPath("dat.bin")));
}

// A process killed at any moment of a save, among saves that follow one another: the next boot loads
// the image under the name, the record last saved until the new one has replaced it and the new one
// from then on, never a broken one and never by falling back. The child stops itself (SIGKILL) at a
// chosen moment of a chosen save rather than being killed after a guessed time, so every moment is met
// on every run, however busy the machine: before each operation of a file's replacement and after each
// of its steps, for every file a save writes. A kill inside a system call leaves what the call did or
// had not yet done, as one of these moments does.
TEST_F(UserDataTest, KillDuringRepeatedSavesNeverLosesTheRecord) {
    user->LoadToFile();
    user->mGold = 0;
    ASSERT_TRUE(user->SaveToFile());
    std::int32_t onDisk = 0;
    int round = 0;
    for (const int killedSave : {1, 2, 3}) {  // of the saves a child makes in a row
        int moments = 0;
        bool replaced = false;
        for (int at = 1;; ++at) {
            SCOPED_TRACE("moment " + std::to_string(at) + " of save " + std::to_string(killedSave));
            const std::int32_t first = 1000 * ++round;
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                engine::Debug::SetStderrEnabled(false);
                int save = 0, moment = 0;
                auto stopHere = [&] {
                    if (save == killedSave && ++moment == at) ::raise(SIGKILL);
                };
                AtomicFile::injectError = [&](AtomicFile::Op) {
                    stopHere();
                    return 0;
                };
                AtomicFile::onStep = [&](AtomicFile::Step) { stopHere(); };
                for (save = 1; save <= killedSave; ++save) {
                    user->mGold = first + save;
                    user->SaveToFile();
                }
                ::_exit(3);  // the save had fewer moments
            }
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 3) break;
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
            moments = at;

            const std::int32_t saved = killedSave > 1 ? first + killedSave - 1 : onDisk;
            const std::int32_t underWay = first + killedSave;
            SaveImage image;
            SaveImageCodec::Decode(ReadData("dat.bin"), image);
            ASSERT_TRUE(image.mGold == saved || image.mGold == underWay) << image.mGold;
            if (replaced) {
                EXPECT_EQ(image.mGold, underWay) << "once in place, the new image stays for later moments";
            }
            replaced = image.mGold == underWay;
            log.Clear();
            UserData booted;
            booted.LoadToFile();
            EXPECT_EQ(booted.mGold, image.mGold)
                << "the last save " << saved << ", the one under way " << underWay;
            EXPECT_FALSE(log.Contains("[Load] dat.bin")) << "a boot fell back";
            EXPECT_EQ(booted.dicHasObjectInfo.size(), 2u);
            if (replaced) {
                SaveImage backup;
                SaveImageCodec::Decode(ReadData("dat.bin.bak"), backup);
                EXPECT_EQ(backup.mGold, saved) << "the file it replaced is the backup";
            }
            std::filesystem::remove(DataPath("dat.bin.broken"));
            onDisk = booted.mGold;
        }
        EXPECT_GE(moments, 8) << "every operation and step of a save was met";
    }
}

// The same, deterministic: the process ends right after each step of a save, the checksum file's
// writing included. The boot then loads the image under the name, whichever it is: the old one until the
// new one has replaced it, the new one from then on; never the backup (no fall-back at all).
TEST_F(UserDataTest, EndAfterAnySaveStepKeepsTheOldOrTheNewRecord) {
    user->LoadToFile();
    user->mGold = 500;
    ASSERT_TRUE(user->SaveToFile());
    int steps = 0;
    for (int endAt = 1;; ++endAt) {
        SCOPED_TRACE("ended after step " + std::to_string(endAt));
        user->mGold = 1000;
        ASSERT_TRUE(user->SaveToFile());
        const pid_t pid = ::fork();
        if (pid == 0) {
            int step = 0;
            AtomicFile::onStep = [&step, endAt](AtomicFile::Step) {
                if (++step == endAt) ::_exit(0);
            };
            user->mGold = 2000;
            user->SaveToFile();
            ::_exit(step < endAt ? 2 : 1);  // 2: the save had fewer steps
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 2) break;
        steps = endAt;
        SaveImage onDisk;
        SaveImageCodec::Decode(ReadData("dat.bin"), onDisk);
        log.Clear();
        UserData booted;
        booted.LoadToFile();
        EXPECT_EQ(booted.mGold, onDisk.mGold) << "the image under the name is the one that loads";
        EXPECT_TRUE(booted.mGold == 1000 || booted.mGold == 2000);
        EXPECT_FALSE(log.Contains("[Load] dat.bin")) << "a boot fell back";
        std::filesystem::remove(DataPath("dat.bin.broken"));
    }
    EXPECT_GE(steps, 10) << "both files are written step by step";
}

}  // namespace
