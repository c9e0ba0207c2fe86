#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/FrameHook.h"
#include "game/services/InstalledSdks.h"
#include "game/services/desktop/DesktopAdsSdk.h"
#include "game/services/desktop/DesktopAnalyticsSdk.h"
#include "game/services/desktop/DesktopGamesSdk.h"
#include "game/services/desktop/DesktopSocialSdk.h"
#include "game/services/desktop/DesktopStoreSdk.h"
#include "game/services/desktop/ServiceQueue.h"

namespace engine {
class Engine;
}

// The outside SDKs of a desktop run: made current for as long as this lives, with their completions
// delivered once a frame on the frame loop's thread, and Back taken by an open stand-in screen (the
// ad, the store's purchase sheet, the achievements, the leaderboard) before the game sees it.
class DesktopServices : public engine::FrameHook {
public:
    struct Options {
        DesktopAdsSdk::Mode ads = DesktopAdsSdk::Mode::Fill;
        std::optional<std::string> account = std::string("local");  // nullopt: every sign-in fails
        std::uint32_t seed = 1;                                     // of the ads' load times
        DesktopStoreSdk::Mode store = DesktopStoreSdk::Mode::Ok;
    };

    DesktopServices(engine::Engine& engine, Options options);
    ~DesktopServices() override;
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    void EarlyUpdate() override;

    DesktopAdsSdk& ads() { return ads_; }
    DesktopGamesSdk& games() { return games_; }
    DesktopAnalyticsSdk& analytics() { return analytics_; }
    DesktopSocialSdk& social() { return social_; }
    DesktopStoreSdk& store() { return store_; }
    ServiceQueue& queue() { return queue_; }

private:
    engine::Engine& engine_;
    ServiceQueue queue_;
    DesktopAdsSdk ads_;
    DesktopGamesSdk games_;
    DesktopAnalyticsSdk analytics_;
    DesktopSocialSdk social_;
    DesktopStoreSdk store_;
    InstalledSdks installed_;  // after the SDKs: they are current while they live
};
