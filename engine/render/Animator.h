#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/render/AnimationPlayback.h"

namespace engine {

// Plays animation states by name, in the manner of an animator controller: Play("coinGetTextAni")
// starts that state. Asking for the state that is already running lets it run on; a state that has
// finished, or another state, starts from its beginning. The default state plays when enabled.
class Animator : public Cloneable<Animator> {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    void AddState(std::string name, AnimationClipRef clip);
    bool HasState(std::string_view name) const;
    const std::string& defaultState() const { return defaultState_; }
    void setDefaultState(std::string name) { defaultState_ = std::move(name); }
    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1;

    // normalizedTime < 0: as described above; 0..1: start at that point of the state.
    bool Play(std::string_view state, float normalizedTime = -1);
    const std::string& currentState() const { return current_; }
    bool isPlaying() const { return playback_.playing(); }
    float normalizedTime() const { return playback_.normalizedTime(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    AnimationClipRef Find(std::string_view name) const;

    std::vector<std::pair<std::string, AnimationClipRef>> states_;
    std::string defaultState_;
    std::string current_;
    AnimationPlayback playback_;
};

}  // namespace engine
