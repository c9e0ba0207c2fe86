/*
 * Runs the boot as one coroutine, Co_Load, that waits on flags polled once a frame. The sign-in
 * and cloud callbacks only record their outcome in isLink and isCloudLoadSuccess, and Co_Load
 * picks it up on a later pass. Update separately watches isLoadComplete and the intro animation,
 * and changes scene when both allow it.
 */
#include "game/services/StartScene.h"

#include <fmt/format.h>

#include "engine/core/ObjectRef.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Animation.h"
#include "game/data/Globals.h"
#include "game/data/SaveCheck.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/services/AdsManager.h"
#include "game/services/FcmMgr.h"
#include "game/services/GPGSMgr.h"
#include "game/services/StoreManager.h"

using namespace engine;

namespace {

// Values of isLink and isCloudLoadSuccess. kPending must equal the -1 both fields start with, or
// Co_Load would not wait for the answers.
constexpr std::int8_t kPending = -1;
constexpr std::int8_t kFailed = 0;
constexpr std::int8_t kSameAccount = 1;
constexpr std::int8_t kDone = 10;

}  // namespace

void StartScene::Start() {
    if (mAniBI) mAniBI->Play();
    nStep = 1;
    StartCoroutine(Co_Load());
}

void StartScene::Update() {
    const bool animating = mAniBI && mAniBI->isPlaying();
    // A scene without an animation counts as finished. Moving nStep to 2 keeps later frames from
    // requesting the scene again.
    if (nStep <= 1 && !animating && isLoadComplete) {
        SceneManager::LoadSceneAsync(kMainScene);
        nStep = 2;
    }
}

Routine StartScene::Co_Load() {
    EndOfFrame frame;  // one wait, reused

    Globals::InitSetting();
    co_await frame;

    if (TableDataMgr* tables = TableDataMgr::Instance()) tables->Load();
    co_await frame;

    // The answer may come after this object is gone, so the callbacks hold a reference they can
    // test instead of this.
    ObjectRef<StartScene> self(this);
    Globals::Link_Account([self](bool isLogin) {
        if (StartScene* me = self.get()) me->CB_LinkAccount(isLogin);
    });
    while (isLink == kPending) co_await frame;

    if (isLink == kDone) {
        GPGSMgr* gpgs = GPGSMgr::Instance();
        const std::string stored = PlayerPrefs::GetString(KEY_ACCOUNT, "");
        const std::string current = gpgs ? gpgs->GetUserID() : std::string();
        GLog::Log(fmt::format("[Account] compare {}, {}", stored, current));
        // The stored id is empty after a boot that ended signed out, so signing in as "A" then
        // differs from "" and asks for the cloud copy.
        if (stored == current) {
            isCloudLoadSuccess = kSameAccount;
        } else if (gpgs) {
            // No other cloud operation may be running here: the request would be ignored, its
            // callback would not come and the wait below would not end.
            gpgs->LoadFromCloud([self](bool isSuccess, std::vector<std::uint8_t> data) {
                if (StartScene* me = self.get()) me->CB_LoadCloud(isSuccess, std::move(data));
            });
            while (isCloudLoadSuccess == kPending) co_await frame;
        } else {
            isCloudLoadSuccess = kFailed;
        }
    }

    // Only 10 skips the local file, because CB_LoadCloud has then filled the record already. The
    // same account (1) and a failed read (0) both load it.
    if (isLink == kFailed || isCloudLoadSuccess != kDone) {
        if (UserData* user = UserData::Instance()) user->LoadToFile();
        co_await frame;
    }

    GLog::Log("==========================로드 성공");
    // The store's purchases go into the record just chosen, before anything else saves it.
    if (StoreManager* store = StoreManager::Instance()) store->Init();
    // Comes after the record is settled: if the process ends earlier, the old id remains and the
    // next boot compares again.
    RecordAccount();
    GLog::Log("==========================계정 연동 기록");
    if (FcmMgr* fcm = FcmMgr::Instance()) fcm->Init();
    co_await frame;

    GLog::Log("==========================애널리틱스 초기화");
    if (AdsManager* ads = AdsManager::Instance())
        ads->Init();
    else
        GLog::Log("[Boot] no AdsManager in the scene: advertising stays off");
    // From here on Update may leave the scene, so boot steps belong above this line.
    isLoadComplete = true;
    GLog::Log("==========================광고 초기화");
}

void StartScene::CB_LinkAccount(bool isLogin) {
    if (isLogin) {
        const GPGSMgr* gpgs = GPGSMgr::Instance();
        GLog::Log("GPGS 로그인 성공 " + (gpgs ? gpgs->GetUserID() : std::string()));
        isLink = kDone;
    } else {
        GLog::Log("GPGS 로그인 실패 or 취소");
        isLink = kFailed;
    }
}

// Every path must set isCloudLoadSuccess, since Co_Load waits until it is no longer pending.
void StartScene::CB_LoadCloud(bool isSuccess, std::vector<std::uint8_t> loadData) {
    if (!isSuccess) {
        isCloudLoadSuccess = kFailed;
        return;
    }
    // A copy the save tool would reject (cut short, of an unknown version, nothing equipped, ...) must
    // not take the place of the record on this device.
    const SaveCheck::Result check = SaveCheck::Judge(loadData, TableDataMgr::_DatObject);
    if (!check.sound()) {
        GLog::Log(
            fmt::format("[Account] the cloud copy is not a sound record ({}); the local save file is kept",
                        check.problem));
        isCloudLoadSuccess = kFailed;
        return;
    }
    UserData* user = UserData::Instance();
    if (!user) {
        isCloudLoadSuccess = kFailed;
        return;
    }
    user->LoadDataAtBytes(loadData);
    // Saved before RecordAccount stores the new id. Otherwise a process that ended in between
    // could next find matching ids and load the previous account's file.
    user->SaveToFile();
    isCloudLoadSuccess = kDone;
}

void StartScene::RecordAccount() {
    const GPGSMgr* gpgs = GPGSMgr::Instance();
    PlayerPrefs::SetString(KEY_ACCOUNT, gpgs && gpgs->IsLogin() ? gpgs->GetUserID() : std::string());
    PlayerPrefs::Save();
}
