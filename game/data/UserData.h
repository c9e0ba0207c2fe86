#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Saturating.h"
#include "game/data/HasObjectInfo.h"
#include "game/data/InsertionOrderedMap.h"
#include "game/data/SaveImage.h"
#include "game/data/SaveReadResult.h"
#include "game/data/TData_Object.h"
#include "game/run/Singleton.h"

// The player's whole persistent state, kept in dat.bin in the data folder (the same bytes are the cloud
// copy), plus the two run abilities that follow from the equipped objects.
class UserData : public engine::Cloneable<UserData, Singleton<UserData>> {
public:
    std::int32_t mDataVersion = 2;  // the version this record writes; loading does not change it
    std::int64_t mInstallTime = 0;
    std::int64_t mSaveTime = 0;
    std::uint8_t mLevel = 1;
    std::int32_t mGold = 200;
    std::int32_t mGem = 0;
    std::int32_t mBestScore = 0;
    std::int64_t mLastWatchingFreeAds = 0;  // UTC ticks of the last rewarded shop ad
    bool mIsBuyNoAds = false;
    // Owned (or partly paid) objects by key, in the order they arrived; entries are never removed.
    InsertionOrderedMap<std::int32_t, HasObjectInfo> dicHasObjectInfo;
    bool firstPlay = false;
    float mShootSpeed = 0.2f;      // seconds between shots; not saved
    std::int32_t mShootPower = 1;  // damage per bullet; not saved
    bool isQuitSave = false;
    bool isResponseCloudSave = false;
    static inline std::int64_t lastSaveTime = 0;  // UTC ticks of the last cloud save made on pause

    // A negative value spends; callers check that the player can afford a cost before spending. The
    // balance stops at the 32-bit bounds rather than wrapping round to a negative one.
    void AddGold(std::int32_t value) { mGold = engine::Saturating::Add(mGold, value); }
    void AddGem(std::int32_t value) { mGem = engine::Saturating::Add(mGem, value); }

    // The entry for the object key, or nullptr. Valid while this record lives.
    HasObjectInfo* GetObjectInfo(std::int32_t key) { return dicHasObjectInfo.Find(key); }
    // Adds the entry under its key; a key already present keeps its entry (logged).
    void AddObjectInfo(const HasObjectInfo& info);

    // Replaces dat.bin crash-safely, after recording the new image's checksum in dat.bin.sum
    // (SaveChecksums). A failure logs and leaves the previous file; returns false then.
    bool SaveToFile();
    // True once after saving began to fail (until a save works again): the screens tell the player
    // that progress cannot be saved, once per such stretch.
    bool TakeSaveFailureNotice();
    bool saveFailing() const { return mSaveFailing; }
    std::vector<std::uint8_t> SaveDataToBytes() const;

    // The boot's loading: dat.bin when it is sound, else the better of it and its backup (SaveCheck), or
    // a new player's starting objects; then the diagnostic dump. A sound-looking dat.bin whose checksum
    // matches none the game wrote loses to a backup whose checksum matches. A file that was not sound is
    // kept aside as dat.bin.broken, so later saves cannot rotate it away.
    void LoadToFile();
    // Fills the record from a byte image (the file or the cloud copy), field by field in file order.
    void LoadDataAtBytes(std::span<const std::uint8_t> bytes);
    void LoadData_1(const SaveImage& image, const SaveReadResult& read);
    void LoadData_2(const SaveImage& image, const SaveReadResult& read);

    // Grants every object that costs nothing: level 1, unlocked and equipped.
    void AddBaseObject();
    // Sets mShootPower or mShootSpeed from an equipped object (nothing for an unequipped one). A null
    // datObject is looked up by key.
    void CalculateEquipAbility(const HasObjectInfo& equipObject, const TData_Object* datObject);

    // Ends the app, saving to the file and (when signed in) to the cloud first when save is true; the quit
    // is then held until the cloud answers. Without save the app ends at once.
    void QuitGame(bool save);
    bool WantsToQuit() const { return isResponseCloudSave; }
    void CB_CloudSave(bool isSuccess);
    // Deletes the save file (and its backup).
    void Init();

    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    static std::string FilePath();
    static std::string BrokenPath() { return FilePath() + ".broken"; }
    // The diagnostic dump lists at most this many entries (a real record has a few dozen).
    static constexpr int kDumpedEntries = 100;

private:
    void LoadData(const SaveImage& image, const SaveReadResult& read, bool withFirstPlay);
    // Writes dat.bin.sum for the image about to be written; false (with error) when a checksum file
    // that would disown that image is left in place.
    static bool RecordChecksum(const std::string& path, std::span<const std::uint8_t> image,
                               std::string& error);
    // Gives the starting objects of a type that has nothing equipped.
    void EquipStartersWhereNothingIsEquipped();
    void LogDump() const;

    bool mQuitWithoutSave = false;
    bool mSaveFailing = false;        // the last save failed
    bool mSaveFailureToTell = false;  // ... and the player has not been told yet
    int mQuitConfirmationId = 0;
};
