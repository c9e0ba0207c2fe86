/*
 * Poll moves the clock first, then hands over the queued input, the queued notices and last a
 * change of suspension, emptying each queue as it goes. The data folder is made on demand by a
 * const getter, and a flag records whether this object made it and so may delete it.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/InputState.h"
#include "engine/platform/Ticks.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform() : utcTicks_(Ticks::FromDate(2024, 1, 1)) {
    pending_.reserve(64);
}

HeadlessPlatform::~HeadlessPlatform() {
    if (ownsDataFolder_ && !keepDataFolder) {
        // With an error_code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataFolder_, ec);
    }
}

void HeadlessPlatform::Poll(float realDt, InputState& input, PlatformNotices& notices) {
    if (clockFollowsTicks) advanceUtc(realDt);
    for (const InputEvent& e : pending_) input.Apply(e);
    pending_.clear();
    for (int i = 0; i < notices_.count; ++i) notices.Push(notices_.items[static_cast<size_t>(i)]);
    notices_.count = 0;
    // Only the last request before a poll counts, and only if it changes the state: minimise then
    // restore between two polls gives no notice at all.
    if (pendingSuspend_ >= 0 && (pendingSuspend_ == 1) != suspended_) {
        suspended_ = pendingSuspend_ == 1;
        notices.Push(suspended_ ? PlatformNotices::Kind::Pause : PlatformNotices::Kind::Resume);
    }
    pendingSuspend_ = -1;
}

void HeadlessPlatform::advanceUtc(double seconds) {
    utcTicks_ += Ticks::FromSeconds(seconds);
}

Rect HeadlessPlatform::safeArea() const {
    if (hasSafeArea_) return safeArea_;
    return Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

void HeadlessPlatform::setDataFolder(std::string path) {
    if (ownsDataFolder_ && !keepDataFolder) {
        std::error_code ec;
        std::filesystem::remove_all(dataFolder_, ec);
    }
    // A folder given by the caller is not owned, so the destructor leaves it in place.
    ownsDataFolder_ = false;
    dataFolder_ = std::move(path);
    std::error_code ec;
    std::filesystem::create_directories(dataFolder_, ec);
}

std::string HeadlessPlatform::persistentDataPath() const {
    if (dataFolder_.empty()) {
        std::error_code ec;
        std::string pattern = std::filesystem::temp_directory_path(ec).string();
        pattern.append("/skorbit-headless-XXXXXX");
        if (::mkdtemp(pattern.data())) {  // fills in the X's in place
            dataFolder_ = std::move(pattern);
            ownsDataFolder_ = true;
        } else {
            // Ownership stays false here; otherwise the cleanup would delete the working folder.
            dataFolder_.assign(1, '.');
            Debug::LogError("[Platform] Cannot make a temporary data folder; using the working folder");
        }
    }
    return dataFolder_;
}

}  // namespace engine
