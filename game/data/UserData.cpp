/*
 * Keeps the player's progress in memory and moves it to and from a device file and a cloud copy.
 * On the way out the fields go into a SaveImage that is encoded to bytes, and the device save
 * records that image's checksum before writing it. At boot LoadToFile judges the file, and its
 * backup when needed, feeds the chosen bytes through LoadDataAtBytes into the fields, and then
 * equips a starting object where none is equipped. The object tables must be loaded by then, since
 * judging, starting objects and abilities read them. Quitting saves first and, when signed in, is
 * held by flags shared with the cloud callback.
 */
#include "game/data/UserData.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fmt/format.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/FileBytes.h"
#include "engine/platform/Application.h"
#include "engine/platform/Ticks.h"
#include "game/data/SaveCheck.h"
#include "game/data/SaveChecksums.h"
#include "game/data/SaveImageCodec.h"
#include "game/data/TableDataMgr.h"
#include "game/run/GLog.h"
#include "game/services/GPGSMgr.h"

namespace {

// Six minutes in ticks, the unit of utcNowTicks and lastSaveTime, so the three can be added and
// compared directly.
constexpr std::int64_t kCloudSaveOnPauseInterval = 6 * 60 * engine::Ticks::kPerSecond;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

std::string UserData::FilePath() {
    return fmt::format("{0}/dat.bin", engine::Application::persistentDataPath());
}

// TryAdd refuses a key that is already held, so the first entry of a key wins and a repeated one
// in a save image is logged and dropped.
void UserData::AddObjectInfo(const HasObjectInfo& info) {
    if (!dicHasObjectInfo.TryAdd(info.mKey_Object, info)) GLog::Log("[Error] Invalid Has ObjecInfo.");
}

bool UserData::SaveToFile() {
    GLog::Log("=========== Data Save To Device Start ===========");
    const std::string path = FilePath();
    const std::vector<std::uint8_t> image = SaveDataToBytes();
    std::string error;
    // The checksum first: a kill between the two writes leaves a checksum file that still knows the
    // image under the name, so the boot never prefers the backup to it.
    if (!RecordChecksum(path, image, error) || !engine::AtomicFile::Write(path, image, error)) {
        GLog::Log("[Error] Data Save To Device Fail. " + error);
        // The notice is raised on the change from working to failing. Three failed saves in a row
        // raise it once; a success followed by another failure raises it again.
        if (!mSaveFailing) {
            mSaveFailing = true;
            mSaveFailureToTell = true;
        }
        return false;
    }
    if (mSaveFailing) GLog::Log("[Save] saving works again");
    mSaveFailing = false;
    // A success also withdraws a notice nobody has collected yet, so the player is not told about
    // a problem that has already passed.
    mSaveFailureToTell = false;
    GLog::Log("FilePath : " + path);
    return true;
}

// Reading the notice clears it, so whoever calls this has to show the message; a second call
// returns false until a new stretch of failures begins.
bool UserData::TakeSaveFailureNotice() {
    const bool tell = mSaveFailureToTell;
    mSaveFailureToTell = false;
    return tell;
}

// Builds the list of up to three checksums that the next boot will accept: the new image, the
// current file and its backup. The old copies stay listed because the image write comes after this
// and may fail, leaving them as the files on disk.
bool UserData::RecordChecksum(const std::string& path, std::span<const std::uint8_t> image,
                              std::string& error) {
    // The new image, and of the two copies on disk those the file knew already (a copy it does not
    // know, damaged or an older game's, must not become known by being on disk).
    const std::vector<SaveChecksums::Sum> known = SaveChecksums::Read(path);
    std::vector<SaveChecksums::Sum> sums{SaveChecksums::Of(image)};
    for (const std::string& copy : {path, engine::AtomicFile::BackupPath(path)}) {
        const engine::FileBytes::Result onDisk = engine::FileBytes::Read(copy, SaveCheck::kMaxFileBytes);
        // An unreadable copy is skipped as well, so on a first save, with neither file there, the
        // list holds just the new image's sum.
        if (!onDisk.ok() || !SaveChecksums::Contains(known, onDisk.bytes)) continue;
        const SaveChecksums::Sum sum = SaveChecksums::Of(onDisk.bytes);
        // Saving an unchanged record gives the same sum as the file on disk; it is listed once.
        if (std::find(sums.begin(), sums.end(), sum) == sums.end()) sums.push_back(sum);
    }
    std::string reason;
    if (SaveChecksums::Write(path, sums, reason)) return true;
    // A checksum file left as it was would disown the image about to be written. Without one the boot
    // judges the copies as an older game's.
    const std::string sumPath = SaveChecksums::PathFor(path);
    // Three outcomes are good enough: the checksum file was deleted, it did not exist, or it
    // yields no sums when read. In each case LoadToFile finds an empty list and skips the
    // comparison. errno is meaningful here because it is looked at only after unlink has failed.
    if (::unlink(sumPath.c_str()) == 0 || errno == ENOENT || SaveChecksums::Read(path).empty()) {
        GLog::Log("[Save] no checksum kept: " + reason);
        return true;
    }
    error = "cannot bring the checksum file up to date: " + reason;
    return false;
}

// Takes a snapshot from memory, so the device file and the cloud copy can be made independently of
// each other. mShootPower and mShootSpeed are left out because loading works them out again from
// the equipped objects. Entries keep the order of the map. A new saved field has to be added here
// and in LoadData.
std::vector<std::uint8_t> UserData::SaveDataToBytes() const {
    SaveImage image;
    image.version = mDataVersion;
    image.mInstallTime = mInstallTime;
    image.mSaveTime = mSaveTime;
    image.mLevel = mLevel;
    image.mGold = mGold;
    image.mGem = mGem;
    image.mBestScore = mBestScore;
    image.mLastWatchingFreeAds = mLastWatchingFreeAds;
    image.mIsBuyNoAds = mIsBuyNoAds;
    image.entries.reserve(dicHasObjectInfo.size());
    for (const auto& [key, info] : dicHasObjectInfo) image.entries.push_back(info);
    image.firstPlay = firstPlay;
    return SaveImageCodec::Encode(image);
}

void UserData::LoadToFile() {
    using Verdict = SaveCheck::Verdict;
    const std::string path = FilePath();
    const std::string backupPath = engine::AtomicFile::BackupPath(path);
    engine::AtomicFile::RemoveStaleTemporaries(path);
    engine::AtomicFile::RemoveStaleTemporaries(SaveChecksums::PathFor(path));

    const TableData_Object& objects = TableDataMgr::_DatObject;
    SaveCheck::Result primary = SaveCheck::JudgeFile(path, objects);
    std::optional<SaveCheck::Result> judgedBackup;
    // Reads and judges the backup on first use and remembers the result, so a boot with a good
    // dat.bin that needs no comparison does not touch it. The optional is filled once, which keeps
    // the returned references, and the pointer taken from them below, valid to the end of the
    // method.
    auto backupResult = [&]() -> SaveCheck::Result& {
        if (!judgedBackup) judgedBackup = SaveCheck::JudgeFile(backupPath, objects);
        return *judgedBackup;
    };

    // The checksums of the images this game wrote decide between two copies that both look sound.
    std::string sumProblem;
    const std::vector<SaveChecksums::Sum> sums = SaveChecksums::Read(path, &sumProblem);
    if (!sumProblem.empty()) GLog::Log("[Load] checksums not used: " + sumProblem);
    // With no usable checksums the verdict of JudgeFile stands unchanged.
    if (!sums.empty() && primary.readable) {
        if (SaveChecksums::Contains(sums, primary.bytes)) {
            // Exactly what the game wrote: a value the table no longer allows is not damage.
            if (primary.valueOutOfRange) {
                GLog::Log("[Load] dat.bin " + primary.problem + ", as the game wrote it; loaded");
                primary.verdict = Verdict::Sound;
            }
        } else if (primary.sound()) {
            SaveCheck::Result& backup = backupResult();
            // An unlisted but sound dat.bin is demoted only when the backup is both sound and
            // listed. Without such a rival it is loaded as it is, since a missing checksum alone
            // is no reason to give up progress.
            if (backup.sound() && SaveChecksums::Contains(sums, backup.bytes)) {
                primary.verdict = Verdict::Doubtful;
                primary.problem = "does not match the checksum of any save the game wrote";
            }
        }
    }

    if (primary.sound()) {
        LoadDataAtBytes(primary.bytes);
    } else {
        SaveCheck::Result& backup = backupResult();
        // A sound backup first; then a copy that loads but holds unexplained bytes (the primary before
        // the backup); then whichever unsound copy gives more of the record, the newer on a tie.
        const SaveCheck::Result* chosen = nullptr;
        // The last case compares fieldsGiven: with 5 fields in dat.bin and 9 in the backup the
        // backup is taken, with 9 in both dat.bin is. If neither copy can be read, chosen stays
        // null and the player starts anew.
        if (backup.sound())
            chosen = &backup;
        else if (primary.verdict == Verdict::Doubtful)
            chosen = &primary;
        else if (backup.verdict == Verdict::Doubtful)
            chosen = &backup;
        else if (primary.readable || backup.readable)
            chosen = !backup.readable || (primary.readable && primary.fieldsGiven >= backup.fieldsGiven)
                         ? &primary
                         : &backup;
        const char* chosenName = chosen == &primary ? "dat.bin" : "dat.bin.bak";

        if (!primary.present() && backup.sound())
            GLog::Log("[Load] dat.bin missing; loaded dat.bin.bak");
        else if (backup.sound())
            GLog::Log(fmt::format("[Load] dat.bin {}; loaded dat.bin.bak", primary.problem));
        else if (chosen)
            GLog::Log(fmt::format("[Load] dat.bin {}; dat.bin.bak {}; loaded what {} holds", primary.problem,
                                  backup.problem, chosenName));
        else if (primary.present() || backup.present())
            GLog::Log(fmt::format("[Load] dat.bin {}; dat.bin.bak {}; a new player", primary.problem,
                                  backup.problem));

        // The newest copy that was not sound goes out of the way, so that the next saves cannot rotate
        // it over the backup and then delete it.
        const bool backupAside = !primary.present() && backup.present() && !backup.sound();
        // At most one file is moved: dat.bin whenever it exists, otherwise an unsound backup. A
        // sound backup stays in place, so it is still there if the game ends before the next save.
        if (primary.present() || backupAside) {
            const std::string& from = primary.present() ? path : backupPath;
            const std::string aside = BrokenPath();
            // Moving the file before loading is fine because its bytes are already in memory. The
            // rename replaces an earlier .broken file, so the latest one is kept.
            if (std::rename(from.c_str(), aside.c_str()) == 0)
                GLog::Log("[Load] kept the unsound file as " + aside);
            else
                GLog::Log(fmt::format("[Load] cannot move {} aside: {}", from, std::strerror(errno)));
        }

        if (chosen)
            LoadDataAtBytes(chosen->bytes);
        else
            AddBaseObject();  // a new player
    }
    // Runs after every way of loading, including a truncated image that ended before its entries.
    EquipStartersWhereNothingIsEquipped();
    LogDump();
}

// Merges into the current record instead of resetting it: fields the image does not give keep
// their values, and keys already held keep their entries.
void UserData::LoadDataAtBytes(std::span<const std::uint8_t> bytes) {
    SaveImage image;
    const SaveReadResult read = SaveImageCodec::Decode(bytes, image);
    if (read.status == SaveReadResult::Status::Truncated)
        GLog::Log(fmt::format("[Error] Data Load Fail. {}", read.Problem()));
    // Without a version there is no telling how to take the rest, so the record stays untouched.
    // An unknown version likewise changes nothing, but is logged.
    if (!read.HasRead(SaveReadResult::Version)) return;
    if (image.version == 1)
        LoadData_1(image, read);
    else if (image.version == 2)
        LoadData_2(image, read);
    else
        GLog::Log(fmt::format("[Error] Data Load Fail. {}", read.Problem()));
}

// Version 1 leaves firstPlay at its present value; otherwise both versions load alike.
void UserData::LoadData_1(const SaveImage& image, const SaveReadResult& read) {
    LoadData(image, read, false);
}

void UserData::LoadData_2(const SaveImage& image, const SaveReadResult& read) {
    LoadData(image, read, true);
}

void UserData::LoadData(const SaveImage& image, const SaveReadResult& read, bool withFirstPlay) {
    using F = SaveReadResult::Field;
    // Fields read before the image ended take their values; the rest keep theirs.
    if (read.HasRead(F::InstallTime)) mInstallTime = image.mInstallTime;
    if (read.HasRead(F::SaveTime)) mSaveTime = image.mSaveTime;
    if (read.HasRead(F::Level)) mLevel = image.mLevel;
    if (read.HasRead(F::Gold)) mGold = image.mGold;
    if (read.HasRead(F::Gem)) mGem = image.mGem;
    if (read.HasRead(F::BestScore)) mBestScore = image.mBestScore;
    if (read.HasRead(F::LastWatchingFreeAds)) mLastWatchingFreeAds = image.mLastWatchingFreeAds;
    if (read.HasRead(F::IsBuyNoAds)) mIsBuyNoAds = image.mIsBuyNoAds;
    // An image cut off before the entry count says nothing about owned objects, which differs from
    // a count of zero: no starting set is granted here.
    if (!read.HasRead(F::Count)) return;

    if (image.count == 0) {
        AddBaseObject();
        return;
    }
    for (const HasObjectInfo& entry : image.entries) {
        AddObjectInfo(entry);
        CalculateEquipAbility(entry, nullptr);  // as it comes in, the earlier entry of a key or not
    }
    if (withFirstPlay && read.firstPlayRead) firstPlay = image.firstPlay;
}

void UserData::AddBaseObject() {
    // Goes through the table in order, so if several free objects carry the same ability, the last
    // one sets its value.
    for (const auto& record : TableDataMgr::_DatObject.mArrayData) {
        if (record->cost_qty != 0) continue;
        HasObjectInfo info;
        info.mKey_Object = record->key;
        info.mLevel = 1;
        info.mUnLock = true;
        info.mEquip = true;
        AddObjectInfo(info);
        CalculateEquipAbility(info, record.get());
    }
}

void UserData::EquipStartersWhereNothingIsEquipped() {
    // Indexed directly by object type, 1 for projectiles and 2 for characters; slot 0 is unused.
    bool equipped[3] = {false, false, false};
    for (const auto& [key, info] : dicHasObjectInfo) {
        if (!info.mEquip) continue;
        auto it = TableDataMgr::_DatObject.mDicData.find(key);
        // An equipped entry whose key is not in the table, or whose type is neither 1 nor 2, does
        // not count. The range check also keeps the index inside the array.
        if (it != TableDataMgr::_DatObject.mDicData.end() && it->second->type >= 1 && it->second->type <= 2)
            equipped[it->second->type] = true;
    }
    for (std::uint8_t type : {std::uint8_t{2}, std::uint8_t{1}}) {
        if (equipped[type]) continue;
        for (const auto& record : TableDataMgr::_DatObject.mArrayData) {
            if (record->cost_qty != 0 || record->type != type) continue;
            // An object already owned keeps its level and is merely unlocked and equipped; a
            // missing one is added at level 1.
            HasObjectInfo* info = GetObjectInfo(record->key);
            if (!info) {
                HasObjectInfo starter;
                starter.mKey_Object = record->key;
                starter.mLevel = 1;
                info = &dicHasObjectInfo.Set(record->key, starter);
            }
            info->mUnLock = true;
            info->mEquip = true;
            GLog::Log(fmt::format("[Load] no equipped {}: equipped the starting object {}",
                                  type == 2 ? "character" : "projectile", record->key));
            // Must follow the setting of mEquip, since CalculateEquipAbility ignores an unequipped
            // entry.
            CalculateEquipAbility(*info, record.get());
            // The first free object of the type is enough; going on would equip several at once.
            break;
        }
    }
}

// Overwrites the ability instead of adding to it, so calling it again for the same object does not
// pile up, and among several equipped objects with one ability the last call wins. An object
// without a table row changes nothing.
void UserData::CalculateEquipAbility(const HasObjectInfo& equipObject, const TData_Object* datObject) {
    if (!equipObject.mEquip) return;
    if (!datObject) datObject = TableDataMgr::_DatObject.GetData(equipObject.mKey_Object);
    if (!datObject) return;
    auto stack = [&]() -> const TData_Object_Enchant* {
        // Level 1 is the plain table value; enchant rows count from level 2.
        if (equipObject.mLevel < 2) return nullptr;
        return TableDataMgr::_DatObjectEnchant.GetData(datObject->enchant_cost_type, equipObject.mLevel,
                                                       datObject->type);
    };
    if (datObject->ability == 1) {
        // Table values of any size: the sum stops at the 32-bit bounds.
        mShootPower = engine::Saturating::Trunc(datObject->ability_value);
        // A base value of 3 with a stack of 2 gives a power of 5.
        if (const TData_Object_Enchant* row = stack())
            mShootPower = engine::Saturating::Add(mShootPower, engine::Saturating::Trunc(row->ability_stack));
        GLog::Log(fmt::format("ShootPower : {}", mShootPower));
    } else if (datObject->ability == 2) {
        mShootSpeed = datObject->ability_value;
        // The stack is subtracted because the value is the time between shots: 0.2 with a stack of
        // 0.05 gives 0.15 seconds, which is faster fire.
        if (const TData_Object_Enchant* row = stack()) mShootSpeed -= row->ability_stack;
        GLog::Log(fmt::format("ShootSpeed : {}", mShootSpeed));
    }
}

void UserData::LogDump() const {
    GLog::Log("=========== Data Load Start ===========");
    GLog::Log(fmt::format("mDataVersion : {}", mDataVersion));
    GLog::Log(fmt::format("mInstallTime : {}", mInstallTime));
    GLog::Log(fmt::format("mSaveTime : {}", mSaveTime));
    GLog::Log(fmt::format("mLevel : {}", mLevel));
    GLog::Log(fmt::format("mGold : {}", mGold));
    GLog::Log(fmt::format("mGem : {}", mGem));
    GLog::Log(fmt::format("mBestScore : {}", mBestScore));
    GLog::Log(fmt::format("mLastWatchingFreeAds : {}", mLastWatchingFreeAds));
    GLog::Log(fmt::format("mIsBuyNoAds : {}", TrueFalse(mIsBuyNoAds)));
    GLog::Log(fmt::format("lstHasObjectEnchant Count : {}", dicHasObjectInfo.size()));
    int n = 0;
    for (const auto& [key, info] : dicHasObjectInfo) {
        // With 103 entries, 100 are listed and the line below reports 3 more.
        if (++n > kDumpedEntries) {
            // A record this big is not a real one; listing all of it would flood the log.
            GLog::Log(
                fmt::format("... {} more entries not listed", dicHasObjectInfo.size() - kDumpedEntries));
            break;
        }
        GLog::Log(fmt::format("{} mKey_Object : {}", n, info.mKey_Object));
        GLog::Log(fmt::format("{} mLevel : {}", n, info.mLevel));
        GLog::Log(fmt::format("{} mRemainAds : {}", n, info.mRemainAds));
        GLog::Log(fmt::format("{} mUnLock : {}", n, TrueFalse(info.mUnLock)));
        GLog::Log(fmt::format("{} mEquip : {}", n, TrueFalse(info.mEquip)));
        GLog::Log(fmt::format("{} mLastWatchingAds : {}", n, info.mLastWatchingAds));
    }
    GLog::Log("=========== Data Load End ============");
}

void UserData::QuitGame(bool save) {
    if (!save) {
        mQuitWithoutSave = true;  // lets a quit held for the cloud go through now
        engine::Application::Quit();
        return;
    }
    // The engine's quit leads back here through OnApplicationQuit. Once a saving quit has run,
    // later ones stop at this point, so the cloud upload is not started again.
    if (isQuitSave) return;
    GLog::Log("=========== Data Save Start ===========");
    SaveToFile();
    GLog::Log("=========== Data Save Cloud Start ===========");
    GPGSMgr* gpgs = GPGSMgr::Instance();
    if (gpgs && gpgs->IsLogin()) {
        // The cloud may answer after this object is gone, so the callbacks hold a reference they
        // can test instead of a bare this.
        engine::ObjectRef<UserData> self(this);
        // An id of 0 means no confirmation is registered. It is added before the upload starts, so
        // the quit is already held while the answer is pending.
        if (mQuitConfirmationId == 0)
            mQuitConfirmationId = engine::Application::AddQuitConfirmation([self] {
                UserData* user = self.get();
                // The quit may proceed when the record no longer exists, the cloud has answered,
                // or a quit without saving was asked for.
                return !user || user->WantsToQuit() || user->mQuitWithoutSave;
            });
        gpgs->SaveToCloud(SaveDataToBytes(), [self](bool ok) {
            if (UserData* user = self.get()) user->CB_CloudSave(ok);
        });
    } else {
        engine::Application::Quit();
    }
    GLog::Log("=========== Data Save End ============");
    isQuitSave = true;
}

void UserData::CB_CloudSave(bool isSuccess) {
    GLog::Log(fmt::format("CB Cloud Save : {}", TrueFalse(isSuccess)));
    // Set for a failed upload too, otherwise the app could never close without a connection. It
    // has to come before Quit, because the confirmation reads it through WantsToQuit.
    isResponseCloudSave = true;
    // The phone build ends the process through its runtime here; the engine's quit does it elsewhere.
    engine::Application::Quit();
}

// Clears the files but not the fields in memory, so a SaveToFile after this would write the
// current record back.
void UserData::Init() {
    const std::string path = FilePath();
    std::remove(path.c_str());
    std::remove(
        engine::AtomicFile::BackupPath(path).c_str());  // else the boot would bring the record back from it
    std::remove(SaveChecksums::PathFor(path).c_str());
}

void UserData::OnApplicationQuit() {
    // A quit asked for without saving (another account signed in) must not write this record after all.
    if (!mQuitWithoutSave) QuitGame(true);
}

void UserData::OnApplicationPause(bool paused) {
    if (!paused) return;
    const std::int64_t now = engine::Application::utcNowTicks();
    // After a save at 12:00 a pause at 12:05 is skipped and one at 12:06 saves. lastSaveTime
    // starts at 0, so the first pause of a run is not held back.
    if (lastSaveTime + kCloudSaveOnPauseInterval > now) return;
    if (GPGSMgr* gpgs = GPGSMgr::Instance()) gpgs->SaveToCloud(SaveDataToBytes(), nullptr);
    lastSaveTime = now;
}

void UserData::OnDestroy() {
    // The engine would otherwise keep asking a confirmation whose record is gone; resetting the id
    // makes a second call harmless.
    if (mQuitConfirmationId != 0) engine::Application::RemoveQuitConfirmation(mQuitConfirmationId);
    mQuitConfirmationId = 0;
}
