#include "game/data/UserData.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/platform/Application.h"
#include "engine/platform/Ticks.h"
#include "game/data/AtomicFile.h"
#include "game/data/SaveImageCodec.h"
#include "game/data/TableDataMgr.h"
#include "game/run/GLog.h"
#include "game/services/GPGSMgr.h"

namespace {

constexpr std::int64_t kCloudSaveOnPauseInterval = 6 * 60 * engine::Ticks::kPerSecond;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

int TruncToInt(float value) {
    // Whole part towards zero, kept inside int32 so a wild table value cannot overflow.
    if (!(value > -2147483648.f)) return value != value ? 0 : INT32_MIN;
    if (!(value < 2147483648.f)) return INT32_MAX;
    return static_cast<int>(value);
}

}  // namespace

std::string UserData::FilePath() {
    return fmt::format("{0}/dat.bin", engine::Application::persistentDataPath());
}

void UserData::AddObjectInfo(const HasObjectInfo& info) {
    if (!dicHasObjectInfo.TryAdd(info.mKey_Object, info)) GLog::Log("[Error] Invalid Has ObjecInfo.");
}

bool UserData::SaveToFile() {
    GLog::Log("=========== Data Save To Device Start ===========");
    const std::string path = FilePath();
    std::string error;
    if (!AtomicFile::Write(path, SaveDataToBytes(), error)) {
        GLog::Log("[Error] Data Save To Device Fail. " + error);
        return false;
    }
    GLog::Log("FilePath : " + path);
    return true;
}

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

std::string UserData::Unsoundness(std::span<const std::uint8_t> bytes) const {
    SaveImage image;
    const SaveReadResult read = SaveImageCodec::Decode(bytes, image);
    if (read.status != SaveReadResult::Status::Complete) return read.Problem();
    if (image.count == 0) return {};  // a new player's grant follows
    bool equipped[3] = {false, false, false};
    InsertionOrderedMap<std::int32_t, bool> seen;
    for (const HasObjectInfo& e : image.entries) {
        if (!seen.TryAdd(e.mKey_Object, true) || !e.mEquip) continue;  // the first entry of a key counts
        auto it = TableDataMgr::_DatObject.mDicData.find(e.mKey_Object);
        if (it != TableDataMgr::_DatObject.mDicData.end() && it->second->type >= 1 && it->second->type <= 2)
            equipped[it->second->type] = true;
    }
    if (!equipped[2]) return "no equipped character";
    if (!equipped[1]) return "no equipped projectile";
    return {};
}

void UserData::LoadToFile() {
    const std::string path = FilePath();
    const std::string backupPath = AtomicFile::BackupPath(path);
    AtomicFile::RemoveStaleTemporaries(path);

    const auto primary = ReadFileBytes(path);
    const std::string primaryProblem = primary ? Unsoundness(*primary) : std::string("missing");
    if (primary && primaryProblem.empty()) {
        LoadDataAtBytes(*primary);
    } else {
        const auto backup = ReadFileBytes(backupPath);
        const std::string backupProblem = backup ? Unsoundness(*backup) : std::string("missing");
        if (backup && backupProblem.empty()) {
            GLog::Log(fmt::format("[Load] dat.bin {}; loaded dat.bin.bak", primaryProblem));
            if (primary) {
                // Keep the unsound file out of the way, so the next save does not push it over the good
                // backup.
                const std::string aside = path + ".broken";
                if (std::rename(path.c_str(), aside.c_str()) == 0)
                    GLog::Log("[Load] kept the unsound file as " + aside);
                else
                    GLog::Log(fmt::format("[Load] cannot move {} aside: {}", path, std::strerror(errno)));
            }
            LoadDataAtBytes(*backup);
        } else if (primary || backup) {
            GLog::Log(fmt::format("[Load] dat.bin {}; dat.bin.bak {}; loaded what {} holds", primaryProblem,
                                  backupProblem, primary ? "dat.bin" : "dat.bin.bak"));
            LoadDataAtBytes(primary ? *primary : *backup);
        } else {
            AddBaseObject();  // a new player
        }
    }
    EquipStartersWhereNothingIsEquipped();
    LogDump();
}

void UserData::LoadDataAtBytes(std::span<const std::uint8_t> bytes) {
    SaveImage image;
    const SaveReadResult read = SaveImageCodec::Decode(bytes, image);
    if (read.status == SaveReadResult::Status::Truncated)
        GLog::Log(fmt::format("[Error] Data Load Fail. {}", read.Problem()));
    if (!read.HasRead(SaveReadResult::Version)) return;
    if (image.version == 1)
        LoadData_1(image, read);
    else if (image.version == 2)
        LoadData_2(image, read);
    else
        GLog::Log(fmt::format("[Error] Data Load Fail. {}", read.Problem()));
}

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
    bool equipped[3] = {false, false, false};
    for (const auto& [key, info] : dicHasObjectInfo) {
        if (!info.mEquip) continue;
        auto it = TableDataMgr::_DatObject.mDicData.find(key);
        if (it != TableDataMgr::_DatObject.mDicData.end() && it->second->type >= 1 && it->second->type <= 2)
            equipped[it->second->type] = true;
    }
    for (std::uint8_t type : {std::uint8_t{2}, std::uint8_t{1}}) {
        if (equipped[type]) continue;
        for (const auto& record : TableDataMgr::_DatObject.mArrayData) {
            if (record->cost_qty != 0 || record->type != type) continue;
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
            CalculateEquipAbility(*info, record.get());
            break;
        }
    }
}

void UserData::CalculateEquipAbility(const HasObjectInfo& equipObject, const TData_Object* datObject) {
    if (!equipObject.mEquip) return;
    if (!datObject) datObject = TableDataMgr::_DatObject.GetData(equipObject.mKey_Object);
    if (!datObject) return;
    auto stack = [&]() -> const TData_Object_Enchant* {
        if (equipObject.mLevel < 2) return nullptr;
        return TableDataMgr::_DatObjectEnchant.GetData(datObject->enchant_cost_type, equipObject.mLevel,
                                                       datObject->type);
    };
    if (datObject->ability == 1) {
        mShootPower = TruncToInt(datObject->ability_value);
        if (const TData_Object_Enchant* row = stack()) mShootPower += TruncToInt(row->ability_stack);
        GLog::Log(fmt::format("ShootPower : {}", mShootPower));
    } else if (datObject->ability == 2) {
        mShootSpeed = datObject->ability_value;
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
        ++n;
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
    if (isQuitSave) return;
    GLog::Log("=========== Data Save Start ===========");
    SaveToFile();
    GLog::Log("=========== Data Save Cloud Start ===========");
    GPGSMgr* gpgs = GPGSMgr::Instance();
    if (gpgs && gpgs->IsLogin()) {
        engine::ObjectRef<UserData> self(this);
        if (mQuitConfirmationId == 0)
            mQuitConfirmationId = engine::Application::AddQuitConfirmation([self] {
                UserData* user = self.get();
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
    isResponseCloudSave = true;
    // The phone build ends the process through its runtime here; the engine's quit does it elsewhere.
    engine::Application::Quit();
}

void UserData::Init() {
    const std::string path = FilePath();
    std::remove(path.c_str());
    std::remove(AtomicFile::BackupPath(path).c_str());  // else the boot would bring the record back from it
}

void UserData::OnApplicationQuit() {
    // A quit asked for without saving (another account signed in) must not write this record after all.
    if (!mQuitWithoutSave) QuitGame(true);
}

void UserData::OnApplicationPause(bool paused) {
    if (!paused) return;
    const std::int64_t now = engine::Application::utcNowTicks();
    if (lastSaveTime + kCloudSaveOnPauseInterval > now) return;
    if (GPGSMgr* gpgs = GPGSMgr::Instance()) gpgs->SaveToCloud(SaveDataToBytes(), nullptr);
    lastSaveTime = now;
}

void UserData::OnDestroy() {
    if (mQuitConfirmationId != 0) engine::Application::RemoveQuitConfirmation(mQuitConfirmationId);
    mQuitConfirmationId = 0;
}
