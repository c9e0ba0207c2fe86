#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
}

// The boot: while the intro animation plays, brings the game into a playable state one step a frame
// (preferences, tables, sign-in, the choice of the player record, the store's purchases, the account's
// record, analytics, advertising), then asks for "MainScene" in the background once both are done.
//
// The record comes from the local save file unless the account signed in now differs from the one
// recorded at the end of the previous boot; then the cloud copy of that account replaces it and is
// written to the local file at once. A cloud copy that is not a sound record never replaces it.
class StartScene : public engine::Cloneable<StartScene> {
public:
    static constexpr const char* kMainScene = "MainScene";
    static inline const std::string KEY_ACCOUNT = "KeyAccount";
    // Set once the loading routine has finished; once per process.
    static inline bool isLoadComplete = false;

    engine::Animation* mAniBI = nullptr;  // the intro animation, set by the scene
    std::uint8_t nStep = 0;               // 0 before the boot, 1 loading, 2 main scene requested
    std::int8_t isLink = -1;              // -1 pending, 0 failed or cancelled, 10 signed in
    std::int8_t isCloudLoadSuccess = -1;  // -1 pending, 0 failed or nothing, 1 not needed, 10 loaded

    void CB_LinkAccount(bool isLogin);
    void CB_LoadCloud(bool isSuccess, std::vector<std::uint8_t> loadData);
    // Stores the signed-in account's id under "KeyAccount" (the empty text when signed out) and saves
    // the preferences.
    void RecordAccount();

    void Start() override;
    void Update() override;

private:
    engine::Routine Co_Load();
};
